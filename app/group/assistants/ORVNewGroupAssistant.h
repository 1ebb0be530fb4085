#pragma once
// The assistant that sets up an account group just made: a welcome, the
// step that opens the group settings and insists on an activity, and the
// end. Whichever way it ends, a group without accounts is offered its
// first account.

#include "framework/forms/CPAssistantForm.h"

class ORVNewGroupAssistantForm : public CPAssistantForm {
public:
    static constexpr short kWelcomePanel = 1;
    static constexpr short kIdentityPanel = 2;
    static constexpr short kFinishPanel = 3;

    // Titled 423/31; starts, modal.
    explicit ORVNewGroupAssistantForm(CPPlateformWindowOwnerSupervisor& supervisor);

    CPFormView* GetPanel(short id) override;
    bool GetNextPanel(short& id) override;
    bool GetPreviousPanel(short& id) override;
    // The form is gone once the base has quit; then the first account is
    // offered to a current group without accounts.
    void DoQuit(bool finished) override;
};

class ORVNewGroupAssistantFormWelcomePanel : public CPAssistantFormPanel {
public:
    explicit ORVNewGroupAssistantFormWelcomePanel(ORVNewGroupAssistantForm* form);
};

// "Préférences..." opens the group settings on their activity pane; Suite
// goes on only once an activity is chosen there.
class ORVNewGroupAssistantFormIdentityPanel : public CPAssistantFormPanel {
public:
    ORVNewGroupAssistantFormIdentityPanel(ORVNewGroupAssistantForm* form, short step, short steps);
    void HandleItemEvent(CPFormView* form, CPFormViewItem* item, CPFormViewEvent event) override;

    CPAssistantFormButton* GetPrefsButton() const { return mPrefs; }

private:
    CPAssistantFormButton* mPrefs;  // an item of the panel
};

class ORVNewGroupAssistantFormFinishPanel : public CPAssistantFormPanel {
public:
    ORVNewGroupAssistantFormFinishPanel(ORVNewGroupAssistantForm* form, short step, short steps);
};

// Opens the assistant; it deletes itself when it ends.
void ORVDisplayNewGroupAssistant(CPPlateformWindowOwnerSupervisor& supervisor);
