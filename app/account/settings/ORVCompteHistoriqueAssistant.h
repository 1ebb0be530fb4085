#pragma once
// The account's history date assistant: a welcome step, then the date from
// which operations are loaded, or none. The account applies the date once
// the assistant has gone.

#include "framework/core/CPDate.h"
#include "framework/forms/CPAssistantForm.h"

class ORVCompte;

class ORVCompteHistoriqueAssistantForm : public CPAssistantForm {
public:
    // Titled 433/1, with the account's history date; starts, modal.
    ORVCompteHistoriqueAssistantForm(ORVCompte* compte, CPPlateformWindowOwnerSupervisor& supervisor);

    // Copies the date out, quits, then (finished) hands it to the account.
    void DoQuit(bool finished) override;
    CPFormView* GetPanel(short id) override;
    bool GetNextPanel(short& id) override;
    bool GetPreviousPanel(short& id) override;

    CPDate mHistoriqueDate;

private:
    ORVCompte* mCompte;  // not owned
};

class ORVCompteHistoriqueAssistantWelcomePanel : public CPAssistantFormPanel {
public:
    ORVCompteHistoriqueAssistantWelcomePanel(ORVCompte* compte, ORVCompteHistoriqueAssistantForm* form);
};

class ORVCompteHistoriqueAssistantDatePanel : public CPAssistantFormPanel {
public:
    // The radio buttons start on the state opposite to the assistant's date.
    ORVCompteHistoriqueAssistantDatePanel(ORVCompte* compte, ORVCompteHistoriqueAssistantForm* form);
    void HandleItemEvent(CPFormView* form, CPFormViewItem* item, CPFormViewEvent event) override;

    CPAssistantFormRadioBtn* GetDateButton() const { return mWithDate; }
    CPAssistantFormRadioBtn* GetNoDateButton() const { return mNoDate; }
    CPAssistantFormDateEditText* GetDateField() const { return mDate; }

private:
    ORVCompteHistoriqueAssistantForm* mForm;  // not owned
    CPAssistantFormRadioBtn* mWithDate;       // items of the panel
    CPAssistantFormDateEditText* mDate;
    CPAssistantFormRadioBtn* mNoDate;
};

// The account's currency conversion assistant: one step, the group's
// currency to convert into and whether the copy replaces the account in the
// group. The account converts once the assistant has gone.
class ORVCompteConvertDeviseAssistantForm : public CPAssistantForm {
public:
    // Titled 433/10; no currency yet, replace off, open on; starts, modal.
    ORVCompteConvertDeviseAssistantForm(ORVCompte* compte, CPPlateformWindowOwnerSupervisor& supervisor);

    void DoQuit(bool finished) override;
    CPFormView* GetPanel(short id) override;
    bool GetNextPanel(short& id) override;
    bool GetPreviousPanel(short& id) override;

    unsigned int mDevise = 0;
    bool mReplaceInGroup = false;
    bool mOpenCopy = true;

private:
    ORVCompte* mCompte;  // not owned
};

class ORVCompteConvertDeviseAssistantWelcomePanel : public CPAssistantFormPanel {
public:
    // The group's currencies in the set's order, the account's own left out.
    ORVCompteConvertDeviseAssistantWelcomePanel(ORVCompte* compte, ORVCompteConvertDeviseAssistantForm* form);
    void HandleItemEvent(CPFormView* form, CPFormViewItem* item, CPFormViewEvent event) override;

    CPAssistantFormPopUp* GetDevisePopUp() const { return mDevises; }
    CPAssistantFormCheckBox* GetReplaceBox() const { return mReplace; }

private:
    ORVCompteConvertDeviseAssistantForm* mForm;  // not owned
    CPAssistantFormPopUp* mDevises;              // items of the panel
    CPAssistantFormCheckBox* mReplace;
};

// Open the assistants on `compte`; each deletes itself when it ends.
void ORVOpenCompteHistoriqueAssistant(ORVCompte& compte, CPPlateformWindowOwnerSupervisor& supervisor);
void ORVOpenCompteConvertDeviseAssistant(ORVCompte& compte, CPPlateformWindowOwnerSupervisor& supervisor);
