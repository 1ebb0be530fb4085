#pragma once
// The one-panel assistants that ask a printed report's settings: the fees
// paid, the totals by category, the totals by third party and the VAT. Each starts
// from the settings the group keeps for its report, runs modally, deletes
// itself when it ends and then tells its owner how it ended, with its own
// copy of the settings (the whole copy, as loaded, when the user quit).
// Writing the settings back into the group is the owner's part.

#include "app/records/ORVComptaRecords.h"
#include "framework/dialogs/CPDialogOwner.h"
#include "framework/forms/CPAssistantForm.h"

class ORVUserPreferences;

// What the report assistants share (the reports' and the micro-enterprise
// books'); `Infos` is the report's settings.
template <class Infos>
class ORVReportAssistantForm_T : public CPAssistantForm, public CPDialogOwned_T<Infos> {
public:
    // Titled `title`, the group's kept settings loaded; the derived
    // assistant starts itself once whole.
    ORVReportAssistantForm_T(ORVUserPreferences* group, CPDialogOwner_T<Infos>& owner, long id,
                             CPPlateformWindowOwnerSupervisor& supervisor, const unsigned char* title);

    // Quits, then tells the owner, the assistant gone.
    void DoQuit(bool ok) override;
    // Panel 1 is the only one: its next step ends the assistant ("Suite").
    bool GetNextPanel(short& id) override;
    bool GetPreviousPanel(short& id) override;

    ORVUserPreferences* GetGroup() const { return mGroup; }

private:
    ORVUserPreferences* mGroup;  // not owned
};

// A report panel's dates: "Suite" is allowed exactly when both hold a date.
class ORVReportAssistantPanel : public CPAssistantFormPanel {
public:
    CPAssistantFormDateEditText* GetDebutField() const { return mDebut; }
    CPAssistantFormDateEditText* GetFinField() const { return mFin; }

protected:
    ORVReportAssistantPanel(CPAssistantForm* assistant, short commentHeight, short list, CPDate debut, CPDate fin);
    // Handled last by the panels' own HandleItemEvent.
    void UpdateNextButton();
    static bool IsNextButton(const CPFormViewItem* item);

    CPAssistantFormDateEditText* mDebut;  // items of the panel
    CPAssistantFormDateEditText* mFin;
};

// Fees paid ---------------------------------------------------------------------------------------

class ORVHonorairesReportAssistantForm : public ORVReportAssistantForm_T<ORVHonorairesReportInfos> {
public:
    ORVHonorairesReportAssistantForm(ORVUserPreferences* group, CPDialogOwner_T<ORVHonorairesReportInfos>& owner,
                                     long id, CPPlateformWindowOwnerSupervisor& supervisor);
    CPFormView* GetPanel(short id) override;
};

class ORVHonorairesReportAssistantFormPanel : public ORVReportAssistantPanel {
public:
    explicit ORVHonorairesReportAssistantFormPanel(ORVHonorairesReportAssistantForm* assistant);
    // "Suite" takes the dates and the professional accounts.
    void HandleItemEvent(CPFormView* form, CPFormViewItem* item, CPFormViewEvent event) override;

private:
    ORVHonorairesReportAssistantForm* mAssistant;  // not owned
};

// Totals by category ------------------------------------------------------------------------------

class ORVCategoriesReportAssistantForm : public ORVReportAssistantForm_T<ORVCategoriesReportInfos> {
public:
    ORVCategoriesReportAssistantForm(ORVUserPreferences* group, CPDialogOwner_T<ORVCategoriesReportInfos>& owner,
                                     long id, CPPlateformWindowOwnerSupervisor& supervisor);
    CPFormView* GetPanel(short id) override;
};

class ORVCategoriesReportAssistantFormPanel : public ORVReportAssistantPanel {
public:
    explicit ORVCategoriesReportAssistantFormPanel(ORVCategoriesReportAssistantForm* assistant);
    // "Suite" takes the dates, the professional accounts and the date kind.
    void HandleItemEvent(CPFormView* form, CPFormViewItem* item, CPFormViewEvent event) override;

    CPAssistantFormRadioBtn* GetDateOperationButton() const { return mDateOperation; }
    CPAssistantFormRadioBtn* GetDatePointageButton() const { return mDatePointage; }

private:
    ORVCategoriesReportAssistantForm* mAssistant;  // not owned
    CPAssistantFormRadioBtn* mDateOperation;       // items of the panel
    CPAssistantFormRadioBtn* mDatePointage;
};

// Totals by third party ---------------------------------------------------------------------------

class ORVTiersReportAssistantForm : public ORVReportAssistantForm_T<ORVTiersReportInfos> {
public:
    ORVTiersReportAssistantForm(ORVUserPreferences* group, CPDialogOwner_T<ORVTiersReportInfos>& owner, long id,
                                CPPlateformWindowOwnerSupervisor& supervisor);
    CPFormView* GetPanel(short id) override;
};

class ORVTiersReportAssistantFormPanel : public ORVReportAssistantPanel {
public:
    explicit ORVTiersReportAssistantFormPanel(ORVTiersReportAssistantForm* assistant);
    void HandleItemEvent(CPFormView* form, CPFormViewItem* item, CPFormViewEvent event) override;

    CPAssistantFormRadioBtn* GetDateOperationButton() const { return mDateOperation; }
    CPAssistantFormRadioBtn* GetDatePointageButton() const { return mDatePointage; }

private:
    ORVTiersReportAssistantForm* mAssistant;  // not owned
    CPAssistantFormRadioBtn* mDateOperation;  // items of the panel
    CPAssistantFormRadioBtn* mDatePointage;
};

// Totals of VAT -----------------------------------------------------------------------------------

class ORVTVAReportAssistantForm : public ORVReportAssistantForm_T<ORVTVAReportInfos> {
public:
    ORVTVAReportAssistantForm(ORVUserPreferences* group, CPDialogOwner_T<ORVTVAReportInfos>& owner, long id,
                              CPPlateformWindowOwnerSupervisor& supervisor);
    CPFormView* GetPanel(short id) override;
};

class ORVTVAReportAssistantFormPanel : public ORVReportAssistantPanel {
public:
    explicit ORVTVAReportAssistantFormPanel(ORVTVAReportAssistantForm* assistant);
    // "Suite" takes the dates, the professional accounts and the sort.
    void HandleItemEvent(CPFormView* form, CPFormViewItem* item, CPFormViewEvent event) override;

    CPAssistantFormRadioBtn* GetDateTvaButton() const { return mDateTva; }
    CPAssistantFormRadioBtn* GetDateOperationButton() const { return mDateOperation; }

private:
    ORVTVAReportAssistantForm* mAssistant;    // not owned
    CPAssistantFormRadioBtn* mDateTva;        // items of the panel
    CPAssistantFormRadioBtn* mDateOperation;
};

// Each opens its assistant, which lives until it ends and then tells
// `owner` (DialogClosed(id, settings, ok)).
void DisplayHonorairesReportAssistantForm(ORVUserPreferences& group, CPDialogOwner_T<ORVHonorairesReportInfos>& owner,
                                          long id, CPPlateformWindowOwnerSupervisor& supervisor);
void DisplayCategoriesReportAssistantForm(ORVUserPreferences& group, CPDialogOwner_T<ORVCategoriesReportInfos>& owner,
                                          long id, CPPlateformWindowOwnerSupervisor& supervisor);
void DisplayTiersReportAssistantForm(ORVUserPreferences& group, CPDialogOwner_T<ORVTiersReportInfos>& owner, long id,
                                     CPPlateformWindowOwnerSupervisor& supervisor);
void DisplayTVAReportAssistantForm(ORVUserPreferences& group, CPDialogOwner_T<ORVTVAReportInfos>& owner, long id,
                                   CPPlateformWindowOwnerSupervisor& supervisor);
