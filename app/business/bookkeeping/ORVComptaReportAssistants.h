#pragma once
// The two-step assistants that ask the settings of the printed journals,
// general ledger and trial balance: the period, journal codes and account
// numbers (ORVComptaInfosPanels.h), then how the opening entries are
// obtained. Each works on the group's accounting settings, checked, hands
// its copy back to its owner once it has gone (DialogClosed(id, settings,
// ok)), and never writes the settings into the group itself.
//
// The opening-entries step's "Modifier" and "Montrer" work on the text file
// of the period's first day in the group's "A Nouveaux" folder: made, with
// its one header line, only when missing (never rewritten), then opened
// with its application or shown in the file browser. A failure to make it
// is shown.

#include "app/records/ORVComptaRecords.h"
#include "framework/dialogs/CPDialogOwner.h"
#include "framework/forms/CPAssistantForm.h"

class ORVCompte;
class ORVUserPreferences;

// What the three assistants share.
class ORVComptaReportAssistantForm : public CPAssistantForm, public CPDialogOwned_T<ORVExportComptableInfos> {
public:
    // Quits, then tells the owner, the assistant gone.
    void DoQuit(bool ok) override;
    // 1 then 2, then the end.
    bool GetNextPanel(short& id) override;
    bool GetPreviousPanel(short& id) override;

    ORVUserPreferences* GetGroup() const { return mPreferences; }

    // The members a report reads by `whichComptes`: 0 and 2 every member,
    // 1 the professional ones, any other none.
    static short GetNbOfComptes(ORVUserPreferences& group, ORVExportComptableInfos& infos);
    // The open account of the n-th of them; false when it is not open.
    static bool GetNthCompte(ORVUserPreferences& group, ORVExportComptableInfos& infos, short n,
                             ORVCompte** compte);

protected:
    // Titled `title`; the group's kept settings, checked. The derived
    // assistant starts itself once whole.
    ORVComptaReportAssistantForm(ORVUserPreferences* group, CPDialogOwner_T<ORVExportComptableInfos>& owner, long id,
                                 CPPlateformWindowOwnerSupervisor& supervisor, const unsigned char* title);

    ORVUserPreferences* mPreferences;  // not owned
};

// The opening-entries step, texts of list `list`.
class ORVComptaANouveauxPanel : public CPAssistantFormPanel {
public:
    void HandleItemEvent(CPFormView* form, CPFormViewItem* item, CPFormViewEvent event) override;

    CPAssistantFormRadioBtn* GetOperationsButton() const { return mOperations; }
    CPAssistantFormRadioBtn* GetFichierButton() const { return mFichier; }
    CPAssistantFormButton* GetModifierButton() const { return mModifier; }
    CPAssistantFormButton* GetMontrerButton() const { return mMontrer; }

protected:
    ORVComptaANouveauxPanel(ORVUserPreferences* preferences, CPAssistantForm* assistant,
                            ORVExportComptableInfos* infos, short list, short commentHeight);

private:
    // The period's file, made when missing; false when there is none.
    bool GetFile(CPFileSpec* file);

    ORVUserPreferences* mPreferences;  // not owned
    ORVExportComptableInfos* mInfos;   // the assistant's
    CPAssistantFormRadioBtn* mOperations;  // items of the panel
    CPAssistantFormRadioBtn* mFichier;
    CPAssistantFormButton* mModifier;
    CPAssistantFormButton* mMontrer;
};

class ORVUserJournauxComptablesANouveauxPanel : public ORVComptaANouveauxPanel {
public:
    ORVUserJournauxComptablesANouveauxPanel(ORVUserPreferences* preferences, CPAssistantForm* assistant,
                                            ORVExportComptableInfos* infos);
};

class ORVUserGrandLivreANouveauxPanel : public ORVComptaANouveauxPanel {
public:
    ORVUserGrandLivreANouveauxPanel(ORVUserPreferences* preferences, CPAssistantForm* assistant,
                                    ORVExportComptableInfos* infos);
};

class ORVUserBalanceANouveauxPanel : public ORVComptaANouveauxPanel {
public:
    ORVUserBalanceANouveauxPanel(ORVUserPreferences* preferences, CPAssistantForm* assistant,
                                 ORVExportComptableInfos* infos);
};

class ORVUserJournauxComptablesAssistantForm : public ORVComptaReportAssistantForm {
public:
    // Titled "Journaux"; starts, modal.
    ORVUserJournauxComptablesAssistantForm(ORVUserPreferences* group, CPDialogOwner_T<ORVExportComptableInfos>& owner,
                                           long id, CPPlateformWindowOwnerSupervisor& supervisor);
    CPFormView* GetPanel(short id) override;
};

class ORVUserGrandLivreAssistantForm : public ORVComptaReportAssistantForm {
public:
    // Titled "Grand Livre"; starts, modal.
    ORVUserGrandLivreAssistantForm(ORVUserPreferences* group, CPDialogOwner_T<ORVExportComptableInfos>& owner,
                                   long id, CPPlateformWindowOwnerSupervisor& supervisor);
    CPFormView* GetPanel(short id) override;
};

class ORVUserBalanceAssistantForm : public ORVComptaReportAssistantForm {
public:
    // Titled "Balance"; starts, modal.
    ORVUserBalanceAssistantForm(ORVUserPreferences* group, CPDialogOwner_T<ORVExportComptableInfos>& owner, long id,
                                CPPlateformWindowOwnerSupervisor& supervisor);
    CPFormView* GetPanel(short id) override;
};

// Each opens its assistant, which lives until it ends and then tells
// `owner`.
void ORVDisplayUserJournauxComptablesAssistantForm(ORVUserPreferences& group,
                                                   CPDialogOwner_T<ORVExportComptableInfos>& owner, long id,
                                                   CPPlateformWindowOwnerSupervisor& supervisor);
void ORVDisplayUserGrandLivreAssistantForm(ORVUserPreferences& group, CPDialogOwner_T<ORVExportComptableInfos>& owner,
                                           long id, CPPlateformWindowOwnerSupervisor& supervisor);
void ORVDisplayUserBalanceAssistantForm(ORVUserPreferences& group, CPDialogOwner_T<ORVExportComptableInfos>& owner,
                                        long id, CPPlateformWindowOwnerSupervisor& supervisor);
