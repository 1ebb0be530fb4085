#pragma once
// The four-step assistant that asks the accountant's file's settings: the
// steps to take first, the financial year, the accountancy firm and the
// accountant, and the pages to include. It starts from the settings the
// group keeps, runs modally, deletes itself when it ends and then tells its
// owner how it ended, with its own copy of the settings. Keeping them in
// the group and previewing the file is the owner's part.

#include "app/records/ORVComptaRecords.h"
#include "framework/dialogs/CPDialogOwner.h"
#include "framework/forms/CPAssistantForm.h"

class ORVUserPreferences;

class ORVDossierComptableAssistantForm : public CPAssistantForm, public CPDialogOwned_T<ORVDossierComptableInfos> {
public:
    ORVDossierComptableAssistantForm(ORVUserPreferences* group, CPDialogOwner_T<ORVDossierComptableInfos>& owner,
                                     long id, CPPlateformWindowOwnerSupervisor& supervisor);

    // Quits, then tells the owner, the assistant gone.
    void DoQuit(bool ok) override;
    CPFormView* GetPanel(short id) override;
    // Steps 1 to 4; the fourth's next step ends the assistant ("Fin").
    bool GetNextPanel(short& id) override;
    bool GetPreviousPanel(short& id) override;

    static constexpr short kPanels = 4;
};

// One step; each keeps what it shows in the assistant's settings whenever
// it is left, forward or back.
class ORVDossierComptableAssistantPanel : public CPAssistantFormPanel {
public:
    ORVDossierComptableAssistantPanel(ORVDossierComptableAssistantForm* assistant, short step);
    void HandleItemEvent(CPFormView* form, CPFormViewItem* item, CPFormViewEvent event) override;

private:
    void Keep();

    ORVDossierComptableAssistantForm* mAssistant;  // not owned
    short mStep;
    // Items of the panel, those of its step only.
    CPAssistantFormDateEditText* mDebut = nullptr;
    CPAssistantFormDateEditText* mFin = nullptr;
    CPAssistantFormEditText* mCabinet = nullptr;
    CPAssistantFormEditText* mComptable = nullptr;
    CPAssistantFormCheckBox* mLetter = nullptr;
    CPAssistantFormCheckBox* mListePieces = nullptr;
    CPAssistantFormCheckBox* mModificationsTVA = nullptr;
    CPAssistantFormCheckBox* mEmployes = nullptr;
};

// Opens the assistant, which lives until it ends and then tells `owner`
// (DialogClosed(id, settings, ok)).
void DisplayDossierComptableAssistantForm(ORVUserPreferences& group, CPDialogOwner_T<ORVDossierComptableInfos>& owner,
                                          long id, CPPlateformWindowOwnerSupervisor& supervisor);
