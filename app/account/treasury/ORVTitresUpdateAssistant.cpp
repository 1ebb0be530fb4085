/*
 * Runs a one-panel assistant that turns a radio button into an operation number and hands it to
 * the portfolio module. The panel picks its controls by the autoUpdate setting and writes the
 * chosen operation into the form when the Next item is hit. The form keeps that number until
 * DoQuit, which passes it on only when the assistant finished.
 */
#include "app/account/treasury/ORVTitresUpdateAssistant.h"

#include "app/account/treasury/ORVCompteTitres.h"
#include "framework/core/CPString.h"

namespace {

constexpr short kUpdateTexts = 439;
constexpr short kUpdateTitle = 1;
constexpr short kUpdatePanelTitle = 2;
constexpr short kUpdateComment = 3;
constexpr short kUpdateIntro = 4;
constexpr short kUpdatePanel = 1;
constexpr short kUpdateGroup = 1;
constexpr short kUpdateCommentHeight = 54;

// The operations of a linked account's buttons, in their order.
constexpr short kLinkedOperations[] = {kTitresUpdateLinkedRatesFile, kTitresOpenLinkedRatesFile,
                                       kTitresReadLinkedRatesFile, kTitresKillLinkedRatesFile};

}  // namespace

ORVTitresUpdateAssistantForm::ORVTitresUpdateAssistantForm(ORVCompteTitres& module,
                                                           CPPlateformWindowOwnerSupervisor& supervisor)
    : CPAssistantForm(supervisor, CPString(kUpdateTexts, kUpdateTitle)), mModule(&module)
{
    // Start runs inside the constructor, after mModule is set, so a GetPanel called from it finds
    // the module and resolves to this class's override.
    Start(true);
}

void ORVTitresUpdateAssistantForm::DoQuit(bool finished)
{
    // The assistant may be gone once the base has ended it.
    ORVCompteTitres& module = *mModule;
    const short choice = mChoice;
    CPAssistantForm::DoQuit(finished);
    // A cancelled assistant passes nothing on. A finished one passes the choice even when it is 0,
    // the value for no button chosen.
    if (finished)
        module.DoCmdUpdateRatesByFile(choice);
}

CPFormView* ORVTitresUpdateAssistantForm::GetPanel(short id)
{
    if (id == kUpdatePanel)
        return new ORVTitresUpdateAssistantPanel(*mModule, this);
    return nullptr;
}

bool ORVTitresUpdateAssistantForm::GetNextPanel(short& id)
{
    if (id != kUpdatePanel)
        return false;
    // The single panel is followed by id -1, for which GetPanel returns null.
    id = -1;
    return true;
}

ORVTitresUpdateAssistantPanel::ORVTitresUpdateAssistantPanel(ORVCompteTitres& module,
                                                             ORVTitresUpdateAssistantForm* form)
    : CPAssistantFormPanel(form, kUpdateCommentHeight), mForm(form)
{
    ORVCompteTitresPrefs prefs;
    module.GetPrefs(&prefs);
    mLinked = prefs.autoUpdate != 0;
    SetTitle(CPString(kUpdateTexts, kUpdatePanelTitle));
    SetComment(CPString(kUpdateTexts, kUpdateComment));
    new CPAssistantFormStaticText(this, 2, 0, 0, 10, 0, 54, CPString(kUpdateTexts, kUpdateIntro));
    if (!mLinked) {
        new CPAssistantFormStaticText(this, 2, 0, 0, 10, 10, 36, CPString(kUpdateTexts, 5));
        mChoices[mCount++] =
            new CPAssistantFormRadioBtn(this, 8, 10, 300, 10, 5, 20, CPString(kUpdateTexts, 6), kUpdateGroup, false);
        mChoices[mCount++] =
            new CPAssistantFormRadioBtn(this, 8, 10, 300, 10, 2, 20, CPString(kUpdateTexts, 7), kUpdateGroup, true);
        new CPAssistantFormStaticText(this, 2, 0, 0, 10, 10, 54, CPString(kUpdateTexts, 8));
        mLinkBox = new CPAssistantFormCheckBox(this, 8, 10, 300, 10, 0, 20, CPString(kUpdateTexts, 9), false);
        return;
    }
    // Buttons n = 0 to 3 take texts 11 to 14 and fill all four slots of mChoices; mLinkBox stays
    // null in this case.
    new CPAssistantFormStaticText(this, 2, 0, 0, 10, 10, 54, CPString(kUpdateTexts, 10));
    for (short n = 0; n < 4; ++n)
        mChoices[mCount++] =
            new CPAssistantFormRadioBtn(this, 8, 10, 300, 10, n == 0 ? 10 : 2, 20,
                                        CPString(kUpdateTexts, static_cast<short>(11 + n)), kUpdateGroup, n == 0);
}

short ORVTitresUpdateAssistantPanel::ChosenOperation() const
{
    if (!mLinked) {
        // The check box selects between two variants of each button's operation: the first button
        // gives kTitresMakeLinkedRatesFile when it is ticked and kTitresMakeRatesFile when it is
        // not.
        const bool link = mLinkBox && mLinkBox->GetValue() != 0;
        if (mChoices[0]->GetValue() != 0)
            return link ? kTitresMakeLinkedRatesFile : kTitresMakeRatesFile;
        if (mChoices[1]->GetValue() != 0)
            return link ? kTitresReadLinkedRatesFile : kTitresReadRatesFile;
        return 0;
    }
    // A button's index is also its index in kLinkedOperations, so the constructor's button order
    // and that table have to change together. The third button, n = 2, gives
    // kTitresReadLinkedRatesFile.
    for (int n = 0; n < mCount; ++n)
        if (mChoices[n]->GetValue() != 0)
            return kLinkedOperations[n];
    return 0;
}

void ORVTitresUpdateAssistantPanel::HandleItemEvent(CPFormView* form, CPFormViewItem* item, CPFormViewEvent event)
{
    // The choice is stored before the base handles the item, because that handling may end the
    // assistant and DoQuit reads the choice then.
    if (item && item->GetID() == kCPAssistantNextItem)
        mForm->SetChoice(ChosenOperation());
    CPAssistantFormPanel::HandleItemEvent(form, item, event);
}

void DisplayTitresUpdateAssistantForm(ORVCompteTitres& module)
{
    // It starts itself and deletes itself when it ends.
    new ORVTitresUpdateAssistantForm(module, module.GetSupervisor());
}
