#pragma once
// The one-panel assistants of the receipts book and the purchases register:
// the period and which member accounts to read (every one, or those with
// the Pro option). Each starts from the settings the group keeps for both
// books, runs modally, deletes itself when it ends and then tells its
// owner how it ended, with its copy of the settings. Storing them in the
// group is the owner's part.

#include "app/business/bookkeeping/ORVReportAssistants.h"
#include "app/records/ORVComptaRecords.h"

class ORVUserPreferences;

// What the two assistants share; `list` is the book's string list.
class ORVUserLivreAssistantForm : public ORVReportAssistantForm_T<ORVLivreComptesInfos> {
public:
    CPFormView* GetPanel(short id) override;
    short GetList() const { return mList; }

protected:
    ORVUserLivreAssistantForm(ORVUserPreferences& group, CPDialogOwner_T<ORVLivreComptesInfos>& owner, long id,
                              CPPlateformWindowOwnerSupervisor& supervisor, short list);

private:
    short mList;
};

class ORVUserLivreRecettesAssistantForm : public ORVUserLivreAssistantForm {
public:
    ORVUserLivreRecettesAssistantForm(ORVUserPreferences& group, CPDialogOwner_T<ORVLivreComptesInfos>& owner,
                                      long id, CPPlateformWindowOwnerSupervisor& supervisor);
};

class ORVUserLivreAchatsAssistantForm : public ORVUserLivreAssistantForm {
public:
    ORVUserLivreAchatsAssistantForm(ORVUserPreferences& group, CPDialogOwner_T<ORVLivreComptesInfos>& owner, long id,
                                    CPPlateformWindowOwnerSupervisor& supervisor);
};

// The panel: "Suite" takes the two dates and the choice of accounts, 1
// with the Pro option, else 2; the settings' `type` stays as loaded.
class ORVUserLivreAssistantInfosPanel : public CPAssistantFormPanel {
public:
    explicit ORVUserLivreAssistantInfosPanel(ORVUserLivreAssistantForm* assistant);
    void HandleItemEvent(CPFormView* form, CPFormViewItem* item, CPFormViewEvent event) override;

    CPAssistantFormDateEditText* GetDebutField() const { return mDebut; }
    CPAssistantFormDateEditText* GetFinField() const { return mFin; }
    CPAssistantFormRadioBtn* GetTousButton() const { return mTous; }
    CPAssistantFormRadioBtn* GetProButton() const { return mPro; }

private:
    void UpdateNextButton();

    ORVUserLivreAssistantForm* mAssistant;  // not owned
    CPAssistantFormDateEditText* mDebut;    // items of the panel
    CPAssistantFormDateEditText* mFin;
    CPAssistantFormRadioBtn* mTous;
    CPAssistantFormRadioBtn* mPro;
};
using ORVUserLivreRecettesAssistantInfosPanel = ORVUserLivreAssistantInfosPanel;
using ORVUserLivreAchatsAssistantInfosPanel = ORVUserLivreAssistantInfosPanel;

// Each opens its assistant, which lives until it ends and then tells
// `owner` (DialogClosed(id, settings, ok)).
void ORVDisplayUserLivreRecettesAssistantForm(ORVUserPreferences& group, CPDialogOwner_T<ORVLivreComptesInfos>& owner,
                                              long id, CPPlateformWindowOwnerSupervisor& supervisor);
void ORVDisplayUserLivreAchatsAssistantForm(ORVUserPreferences& group, CPDialogOwner_T<ORVLivreComptesInfos>& owner,
                                            long id, CPPlateformWindowOwnerSupervisor& supervisor);
