#include "app/group/assistants/ORVUserConvertDeviseAssistant.h"

#include "app/group/document/ORVUserPreferences.h"
#include "app/group/lists/ORVUserResourceSets.h"
#include "framework/core/CPStringUtils.h"
#include "framework/core/CPString.h"

#include <memory>

namespace {

constexpr short kConvertTexts = 426;
constexpr short kConvertTitle = 1;
constexpr short kConvertHeading = 2;
constexpr short kConvertComment = 3;
constexpr short kConvertEuroNote = 4;
constexpr short kConvertUseConverted = 5;
constexpr short kConvertAccountsNote = 6;
constexpr short kConvertCommentHeight = 54;
// The group's reference currency.
constexpr short kReferenceDeviseID = 1;

}  // namespace

ORVUserConvertDeviseAssistantForm::ORVUserConvertDeviseAssistantForm(ORVUserPreferences* group,
                                                                     CPPlateformWindowOwnerSupervisor& supervisor)
    : CPAssistantForm(supervisor, CPString(kConvertTexts, kConvertTitle)), mGroup(group)
{
    Start(true);
}

CPFormView* ORVUserConvertDeviseAssistantForm::GetPanel(short id)
{
    return id == kWelcomePanel ? new ORVUserConvertDeviseAssistantWelcomePanel(this) : nullptr;
}

bool ORVUserConvertDeviseAssistantForm::GetNextPanel(short& id)
{
    if (id != kWelcomePanel)
        return false;
    // Suite ends the assistant.
    id = -1;
    return true;
}

bool ORVUserConvertDeviseAssistantForm::GetPreviousPanel(short&)
{
    return false;
}

void ORVUserConvertDeviseAssistantForm::DoQuit(bool finished)
{
    ORVUserPreferences* const group = mGroup;
    const DeviseCode code = deviseCode;
    const bool reopen = useConverted;
    // The form is gone after this.
    CPAssistantForm::DoQuit(finished);
    if (finished && group && code != 0)
        group->DoUserConvertToDevise(code, reopen);
}

ORVUserConvertDeviseAssistantWelcomePanel::ORVUserConvertDeviseAssistantWelcomePanel(
    ORVUserConvertDeviseAssistantForm* form)
    : CPAssistantFormPanel(form, kConvertCommentHeight), mForm(form), mDevisesCount(0)
{
    SetTitle(CPString(kConvertTexts, kConvertHeading));
    SetComment(CPString(kConvertTexts, kConvertComment));
    new CPAssistantFormStaticText(this, 2, 0, 0, 10, 10, 36, CPString(kConvertTexts, kConvertEuroNote));
    mPopUp = new CPAssistantFormPopUp(this, 1, 0, 200, 10, 20, 24);
    mUseConverted = new CPAssistantFormCheckBox(this, 2, 0, 0, 10, 20, 20,
                                                CPString(kConvertTexts, kConvertUseConverted), form->useConverted);
    new CPAssistantFormStaticText(this, 2, 0, 0, 6, 0, 36, CPString(kConvertTexts, kConvertAccountsNote));
    // The currencies of the form's own group, in the set's order.
    if (ORVUserPreferences* group = form->GetGroup()) {
        ORVUserDevisesSet& devises = group->GetDevises();
        mDevisesCount = devises.GetResourcesCount();
        for (short n = 1; n <= mDevisesCount; ++n) {
            const short id = devises.GetNthResource(n, true);
            if (id == kReferenceDeviseID)
                continue;
            unsigned char name[256] = {0};
            mPopUp->AppendMenuItem(devises.GetResourceName(id, name));
        }
    }
    if (mPopUp->GetNbOfMenuItems() > 0)
        mPopUp->SetValue(1);
    // Nothing to convert to: Suite stays disabled.
    SetButtonState(kCPAssistantNextItem, mPopUp->GetValue() > 0);
}

void ORVUserConvertDeviseAssistantWelcomePanel::HandleItemEvent(CPFormView* form, CPFormViewItem* item,
                                                                CPFormViewEvent event)
{
    const short chosen = short(mPopUp->GetValue());
    if (item && item->GetID() == kCPAssistantNextItem) {
        ORVUserPreferences* group = mForm->GetGroup();
        if (chosen <= 0 || !group)
            return;
        unsigned char name[256] = {0};
        CPSetPascalBytes(name, mPopUp->GetMenuItemText(chosen));
        mForm->deviseCode = group->DeviseIdToCode(group->GetDevises().GetResourceID(name));
        mForm->useConverted = mUseConverted->IsTicked();
    }
    SetButtonState(kCPAssistantNextItem, chosen > 0);
    CPAssistantFormPanel::HandleItemEvent(form, item, event);
}

void ORVDisplayUserConvertDeviseAssistantForm(ORVUserPreferences& group, CPPlateformWindowOwnerSupervisor& supervisor)
{
    // It starts itself and deletes itself when it ends.
    new ORVUserConvertDeviseAssistantForm(&group, supervisor);
}
