/*
 * Runs two assistants on an account, one for its history date and one for converting its currency.
 * Each form holds the answers; its panels read their starting values from the form and write the
 * choices back when Next is pressed. GetNextPanel and GetPreviousPanel set the order of the steps
 * by number, and GetPanel builds the panel for a number. DoQuit copies the answers out before the
 * base quits, and hands them to the account only when the assistant was finished.
 */
#include "app/account/settings/ORVCompteHistoriqueAssistant.h"

#include "app/account/document/ORVCompte.h"
#include "app/application/ORVDocumentInterfaces.h"
#include "framework/core/CPString.h"
#include "framework/core/CPStringUtils.h"
#include "framework/persistence/CPResourceSet.h"

namespace {

constexpr short kHistoriqueTexts = 433;
constexpr short kHistoriqueDateGroup = 1;

}  // namespace

// History date ------------------------------------------------------------------------------------

ORVCompteHistoriqueAssistantForm::ORVCompteHistoriqueAssistantForm(ORVCompte* compte,
                                                                   CPPlateformWindowOwnerSupervisor& supervisor)
    : CPAssistantForm(supervisor, CPString(kHistoriqueTexts, 1)),
      mHistoriqueDate(compte->GetHistoriqueDate()),
      mCompte(compte)
{
    // Comes last, so that a panel built from here on finds the date and the account already set.
    Start(true);
}

// Each call builds a new panel, so what must outlast a panel has to be kept in the form.
CPFormView* ORVCompteHistoriqueAssistantForm::GetPanel(short id)
{
    switch (id) {
        case 1: return new ORVCompteHistoriqueAssistantWelcomePanel(mCompte, this);
        case 2: return new ORVCompteHistoriqueAssistantDatePanel(mCompte, this);
        default: return nullptr;
    }
}

bool ORVCompteHistoriqueAssistantForm::GetNextPanel(short& id)
{
    switch (id) {
        case 1: id = 2; return true;
        // The date step is the last one: -1 is the number of no panel, and GetPanel gives null for
        // it.
        case 2: id = -1; return true;
        default: return false;
    }
}

bool ORVCompteHistoriqueAssistantForm::GetPreviousPanel(short& id)
{
    // Only the date step has a step before it; for other numbers `id` is left unchanged.
    if (id != 2)
        return false;
    id = 1;
    return true;
}

void ORVCompteHistoriqueAssistantForm::DoQuit(bool finished)
{
    // Nothing of the assistant is touched once the base has quit; the
    // account rebuilds itself later, as a job of its own.
    ORVCompte* compte = mCompte;
    const CPDate date = mHistoriqueDate;
    CPAssistantForm::DoQuit(finished);
    // A cancelled assistant drops the copied date and leaves the account's own as it was.
    if (finished)
        compte->DoUserSetHistoriqueDate(date);
}

ORVCompteHistoriqueAssistantWelcomePanel::ORVCompteHistoriqueAssistantWelcomePanel(
    ORVCompte*, ORVCompteHistoriqueAssistantForm* form)
    : CPAssistantFormPanel(form, 36)
{
    SetTitle(CPString(kHistoriqueTexts, 2));
    SetComment(CPString(kHistoriqueTexts, 3));
    new CPAssistantFormStaticText(this, 2, 0, 0, 10, 10, 54, CPString(kHistoriqueTexts, 4));
    new CPAssistantFormStaticText(this, 2, 0, 0, 10, 10, 54, CPString(kHistoriqueTexts, 5));
}

ORVCompteHistoriqueAssistantDatePanel::ORVCompteHistoriqueAssistantDatePanel(
    ORVCompte*, ORVCompteHistoriqueAssistantForm* form)
    : CPAssistantFormPanel(form, 36), mForm(form)
{
    SetTitle(CPString(kHistoriqueTexts, 6));
    SetComment(CPString(kHistoriqueTexts, 7));
    // A date of 0 stands for no history date, here and when the answer is stored.
    const bool none = form->mHistoriqueDate == 0;
    mWithDate = new CPAssistantFormRadioBtn(this, 3, 0, 160, 10, 20, 20, CPString(kHistoriqueTexts, 9),
                                            kHistoriqueDateGroup, none);
    // Filled from the form and not from the account, so a panel built again shows the date last
    // kept by Next.
    mDate = new CPAssistantFormDateEditText(this, 14, 10, 80, 12, 1, 22, form->mHistoriqueDate, false, false);
    mNoDate = new CPAssistantFormRadioBtn(this, 2, 0, 200, 10, 10, 20, CPString(kHistoriqueTexts, 8),
                                          kHistoriqueDateGroup, !none);
}

void ORVCompteHistoriqueAssistantDatePanel::HandleItemEvent(CPFormView* form, CPFormViewItem* item,
                                                           CPFormViewEvent event)
{
    const bool noDate = mNoDate->GetValue() != 0;
    // The answer is stored before the base handles the event, because the base may then leave the
    // panel. The radio button wins over the field: with no date chosen, 0 is kept even if the
    // field still holds a date. `item` can be null, so it is tested first.
    if (item && item->GetID() == kCPAssistantNextItem)
        mForm->mHistoriqueDate = noDate ? 0 : mDate->GetDate();
    // Worked out again at each event: Next is open when no date is wanted, or once the field holds
    // a date other than 0.
    SetButtonState(kCPAssistantNextItem, noDate || mDate->GetDate() != 0);
    CPAssistantFormPanel::HandleItemEvent(form, item, event);
}

// Currency conversion -------------------------------------------------------------------------------

ORVCompteConvertDeviseAssistantForm::ORVCompteConvertDeviseAssistantForm(ORVCompte* compte,
                                                                         CPPlateformWindowOwnerSupervisor& supervisor)
    : CPAssistantForm(supervisor, CPString(kHistoriqueTexts, 10)), mCompte(compte)
{
    Start(true);
}

CPFormView* ORVCompteConvertDeviseAssistantForm::GetPanel(short id)
{
    // The single step; -1, set by GetNextPanel after it, gives null here.
    return id == 1 ? new ORVCompteConvertDeviseAssistantWelcomePanel(mCompte, this) : nullptr;
}

bool ORVCompteConvertDeviseAssistantForm::GetNextPanel(short& id)
{
    if (id != 1)
        return false;
    id = -1;
    return true;
}

bool ORVCompteConvertDeviseAssistantForm::GetPreviousPanel(short&)
{
    return false;
}

void ORVCompteConvertDeviseAssistantForm::DoQuit(bool finished)
{
    // The choices are copied to locals because the form may no longer exist once the base has
    // quit; after that call only the locals may be used.
    ORVCompte* compte = mCompte;
    const unsigned int devise = mDevise;
    const bool replace = mReplaceInGroup;
    const bool open = mOpenCopy;
    CPAssistantForm::DoQuit(finished);
    if (finished)
        compte->DoUserConvertToDevise(devise, replace, open);
}

ORVCompteConvertDeviseAssistantWelcomePanel::ORVCompteConvertDeviseAssistantWelcomePanel(
    ORVCompte* compte, ORVCompteConvertDeviseAssistantForm* form)
    : CPAssistantFormPanel(form, 36), mForm(form)
{
    SetTitle(CPString(kHistoriqueTexts, 11));
    SetComment(CPString(kHistoriqueTexts, 12));
    mDevises = new CPAssistantFormPopUp(this, 1, 0, 200, 10, 20, 24);
    new CPAssistantFormStaticText(this, 2, 0, 0, 10, 20, 36, CPString(kHistoriqueTexts, 14));
    mReplace = new CPAssistantFormCheckBox(this, 2, 0, 0, 10, 10, 20, CPString(kHistoriqueTexts, 13),
                                           form->mReplaceInGroup);
    new CPAssistantFormStaticText(this, 2, 0, 0, 6, 0, 36, CPString(kHistoriqueTexts, 15));

    ORVUserDocumentInterface* group = ORVCurrentUserDocument();
    // Without a current group there are no currencies to offer, and the popup stays empty.
    if (!group)
        return;
    CPResourceSet& devises = group->GetDevises();
    // The account holds a currency code while the set works with resource ids, so the code is
    // converted once for the comparison in the loop.
    const short own = group->DeviseCodeToId(compte->GetCompteDevise());
    const short count = devises.GetResourcesCount();
    for (short i = 1; i <= count; ++i) {
        const short id = devises.GetNthResource(i, true);
        if (id == own)
            continue;
        unsigned char name[256];
        mDevises->AppendMenuItem(devises.GetResourceName(id, name));
    }
    // Preselects the first currency; a group with no currency but the account's own leaves nothing
    // to select.
    if (mDevises->GetNbOfMenuItems() > 0)
        mDevises->SetValue(1);
}

void ORVCompteConvertDeviseAssistantWelcomePanel::HandleItemEvent(CPFormView* form, CPFormViewItem* item,
                                                                 CPFormViewEvent event)
{
    const int chosen = mDevises->GetValue();
    if (item && item->GetID() == kCPAssistantNextItem) {
        // Next without a currency is swallowed here: the base never sees the event, so the step
        // stays.
        if (chosen < 1)
            return;
        ORVUserDocumentInterface* group = ORVCurrentUserDocument();
        // The group is asked for again, as the current one may have changed since the panel was
        // built.
        if (!group)
            return;
        // The currency is found by its name, not its position, because the list skips the
        // account's own. If that is second of three in the set, item 2 of the popup is the set's
        // third. The id found is then turned into the code the account expects.
        const CPString name(mDevises->GetMenuItemText(static_cast<short>(chosen)).c_str());
        mForm->mDevise = group->DeviseIdToCode(group->GetDevises().GetResourceID(name));
        // The panel has no item for mOpenCopy, which keeps the value the form gave it.
        mForm->mReplaceInGroup = mReplace->IsTicked();
    }
    SetButtonState(kCPAssistantNextItem, chosen > 0);
    CPAssistantFormPanel::HandleItemEvent(form, item, event);
}

// Opening -------------------------------------------------------------------------------------

void ORVOpenCompteHistoriqueAssistant(ORVCompte& compte, CPPlateformWindowOwnerSupervisor& supervisor)
{
    new ORVCompteHistoriqueAssistantForm(&compte, supervisor);
}

void ORVOpenCompteConvertDeviseAssistant(ORVCompte& compte, CPPlateformWindowOwnerSupervisor& supervisor)
{
    new ORVCompteConvertDeviseAssistantForm(&compte, supervisor);
}
