#pragma once
// The quote update assistant of the securities portfolio: one panel that
// offers, for an account not linked to a rates file, to create or read one
// (keeping a link or not), and for a linked account to update from the
// linked file, open it, change it or stop the link. The chosen operation
// runs on the portfolio module once the assistant has gone.

#include "framework/forms/CPAssistantForm.h"

class ORVCompteTitres;

class ORVTitresUpdateAssistantForm : public CPAssistantForm {
public:
    // Titled "Assistant de mise à jour des titres"; starts itself, modal.
    ORVTitresUpdateAssistantForm(ORVCompteTitres& module, CPPlateformWindowOwnerSupervisor& supervisor);

    // Ends the assistant, then, when it finished, runs the chosen operation.
    void DoQuit(bool finished) override;
    CPFormView* GetPanel(short id) override;
    bool GetNextPanel(short& id) override;
    bool GetPreviousPanel(short&) override { return false; }

    ORVCompteTitres& GetModule() const { return *mModule; }
    short GetChoice() const { return mChoice; }
    void SetChoice(short choice) { mChoice = choice; }

private:
    ORVCompteTitres* mModule;  // not owned
    short mChoice = 0;
};

class ORVTitresUpdateAssistantPanel : public CPAssistantFormPanel {
public:
    ORVTitresUpdateAssistantPanel(ORVCompteTitres& module, ORVTitresUpdateAssistantForm* form);

    // Going forward records the operation the buttons choose.
    void HandleItemEvent(CPFormView* form, CPFormViewItem* item, CPFormViewEvent event) override;
    // The operation the buttons choose now.
    short ChosenOperation() const;

    // The buttons, in the order they show (a linked account has no check
    // box).
    CPAssistantFormRadioBtn* GetChoice(int n) const { return n >= 0 && n < mCount ? mChoices[n] : nullptr; }
    CPAssistantFormCheckBox* GetLinkBox() const { return mLinkBox; }

private:
    ORVTitresUpdateAssistantForm* mForm;  // not owned
    bool mLinked;
    CPAssistantFormRadioBtn* mChoices[4] = {};  // items of the panel
    int mCount = 0;
    CPAssistantFormCheckBox* mLinkBox = nullptr;
};

// Opens the assistant on the module; it runs and ends by itself.
void DisplayTitresUpdateAssistantForm(ORVCompteTitres& module);
