#pragma once
// The change of a group's reference currency: one step choosing the new
// currency among the group's others and whether to go on with the
// converted group. The group writes the converted copy once the form is
// gone.

#include "app/records/ORVRecordLayout.h"
#include "framework/forms/CPAssistantForm.h"

class ORVUserPreferences;

class ORVUserConvertDeviseAssistantForm : public CPAssistantForm {
public:
    static constexpr short kWelcomePanel = 1;

    // Titled 426/1; starts, modal.
    ORVUserConvertDeviseAssistantForm(ORVUserPreferences* group, CPPlateformWindowOwnerSupervisor& supervisor);

    CPFormView* GetPanel(short id) override;
    bool GetNextPanel(short& id) override;
    bool GetPreviousPanel(short& id) override;
    // With `finished`, the group converts itself to the chosen currency
    // after the form is gone.
    void DoQuit(bool finished) override;

    ORVUserPreferences* GetGroup() const { return mGroup; }

    DeviseCode deviseCode = 0;
    bool useConverted = true;

private:
    ORVUserPreferences* mGroup;  // not owned
};

// The group's currencies but its reference one, the first chosen.
class ORVUserConvertDeviseAssistantWelcomePanel : public CPAssistantFormPanel {
public:
    explicit ORVUserConvertDeviseAssistantWelcomePanel(ORVUserConvertDeviseAssistantForm* form);
    void HandleItemEvent(CPFormView* form, CPFormViewItem* item, CPFormViewEvent event) override;

    CPAssistantFormPopUp* GetPopUp() const { return mPopUp; }
    CPAssistantFormCheckBox* GetCheckBox() const { return mUseConverted; }

private:
    ORVUserConvertDeviseAssistantForm* mForm;  // not owned
    short mDevisesCount;                       // in the group when the panel was built
    CPAssistantFormPopUp* mPopUp;              // items of the panel
    CPAssistantFormCheckBox* mUseConverted;
};

// Opens the assistant over `group`; it deletes itself when it ends.
void ORVDisplayUserConvertDeviseAssistantForm(ORVUserPreferences& group, CPPlateformWindowOwnerSupervisor& supervisor);
