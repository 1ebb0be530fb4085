/*
 * Walks the user through the creation of a first account group, one panel at a time, and hands the
 * answers to the container. The form picks the panel to show from the create flags in itsComptes.
 * The welcome and account panels write their answers into the form's statics on the Next item and
 * pass the event to the base class only afterwards, because the choice of the next step reads
 * those statics. When the run is finished, DoQuit takes the definitions and the place from the
 * statics and calls DoMakeNewComptes. The texts and the default names come from string list 423.
 */
#include "app/group/assistants/ORVUserNewComptesAssistant.h"

#include "framework/core/CPBridge.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPString.h"
#include "framework/core/CPStringUtils.h"

namespace {

// The constants below are entry numbers in this list, so they have to change together with it. The
// name entries serve twice, as the title of an account panel and as the default name of its
// account.
constexpr short kNewComptesTexts = 423;
constexpr short kNewComptesTitle = 1;
constexpr short kNewComptesChequeName = 2;
constexpr short kNewComptesChequeComment = 3;
constexpr short kNewComptesCaisseName = 4;
constexpr short kNewComptesCaisseComment = 5;
constexpr short kNewComptesTitresName = 6;
constexpr short kNewComptesTitresComment = 7;
constexpr short kNewComptesWelcomeTitle = 10;
constexpr short kNewComptesWelcomeComment = 11;
constexpr short kNewComptesWelcomeGroup = 12;
constexpr short kNewComptesWelcomeCompte = 13;
constexpr short kNewComptesWelcomeChoice = 17;
constexpr short kNewComptesGoOn = 18;
constexpr short kNewComptesCompteName = 19;
constexpr short kNewComptesBalanceLabel = 20;
constexpr short kNewComptesCashLabel = 21;
constexpr short kNewComptesDoItTitle = 22;
constexpr short kNewComptesDoItComment = 23;
constexpr short kNewComptesDefaultGroupName = 28;

constexpr short kNewComptesWelcomeCommentHeight = 54;
constexpr short kNewComptesCommentHeight = 36;

// The default name of each definition, by its entry of list 423.
constexpr short kNewComptesDefaultNames[] = {kNewComptesChequeName, kNewComptesCaisseName, kNewComptesTitresName};

}  // namespace

// Entry n belongs to panel n + kChequePanel: itsComptes[0] to panel 2, itsComptes[2] to panel 4.
// Both step methods rely on this when they subtract kChequePanel from a panel id.
ORVUserNewCompteDef ORVUserNewComptesAssistantForm::itsComptes[3];
unsigned char ORVUserNewComptesAssistantForm::itsFolderName[256];
unsigned char ORVUserNewComptesAssistantForm::itsGroupName[256];
CPFileSpec ORVUserNewComptesAssistantForm::itsFileSpec;
bool ORVUserNewComptesAssistantForm::itsLiberal = false;

ORVUserNewComptesAssistantForm::ORVUserNewComptesAssistantForm(CPPlateformWindowOwnerSupervisor& supervisor)
    : CPAssistantForm(supervisor, CPString(kNewComptesTexts, kNewComptesTitle))
{
    // The statics still hold what an earlier opening left, so they are reset before Start: the
    // panels read them while they are built.
    itsDefaultFolder = true;
    CPUtf8ToPString(kORVProfessionalFolderName, itsFolderName);
    CPStrGet(kNewComptesTexts, kNewComptesDefaultGroupName, itsGroupName);
    for (ORVUserNewCompteDef& def : itsComptes) {
        def.create = false;
        // An empty name makes the account panel fetch its default. The balance is not touched
        // here.
        CPStrClear(def.name);
    }
    // The cheque account has no box on the welcome panel, so it is switched on here and again when
    // that panel is left.
    itsComptes[kCheque].create = true;
    Start(true);
}

void ORVUserNewComptesAssistantForm::ResetStaticsForTesting()
{
    // Assigning a fresh definition resets the balance too, which the constructor of the form does
    // not do.
    for (ORVUserNewCompteDef& def : itsComptes)
        def = ORVUserNewCompteDef();
    CPStrClear(itsFolderName);
    CPStrClear(itsGroupName);
    itsFileSpec = CPFileSpec();
    itsLiberal = false;
}

// Makes a new panel at each call. The panel takes its starting values from the statics, so one
// built again shows what was stored before. An id outside the five steps gives null.
CPFormView* ORVUserNewComptesAssistantForm::GetPanel(short id)
{
    switch (id) {
        case kWelcomePanel: return new ORVUserNewComptesAssistantWelcomePanel(this);
        case kChequePanel: return new ORVUserNewComptesAssistantCompteChequeSetupPanel(this);
        case kCaissePanel: return new ORVUserNewComptesAssistantCompteCaisseSetupPanel(this);
        case kTitresPanel: return new ORVUserNewComptesAssistantsCompteTitresSetupPanel(this);
        case kDoItPanel: return new ORVUserNewComptesAssistantDoItPanel(this);
        default: return nullptr;
    }
}

// Replaces id by the step that follows and returns true, or returns false and leaves id alone when
// it is not a step of this assistant.
bool ORVUserNewComptesAssistantForm::GetNextPanel(short& id)
{
    if (id < kWelcomePanel || id > kDoItPanel)
        return false;
    if (id == kDoItPanel) {
        // The place is the last step; -1 is an id for which GetPanel has no panel.
        id = -1;
        return true;
    }
    // The first account step after this one that is to be created, else
    // the place.
    short next = id + 1;
    // The bound is tested first, so the index stays within 0 to 2. With cash off and securities
    // on, leaving panel 2 tries 3, finds itsComptes[1].create false and stops at 4; with both off
    // it stops at 5.
    while (next < kDoItPanel && !itsComptes[next - kChequePanel].create)
        ++next;
    id = next;
    return true;
}

// Mirror of GetNextPanel: it skips the same steps going back, and returns false on the welcome
// panel, which has nothing before it.
bool ORVUserNewComptesAssistantForm::GetPreviousPanel(short& id)
{
    if (id <= kWelcomePanel || id > kDoItPanel)
        return false;
    short previous = id - 1;
    // From panel 5 with only the cheque account wanted, 4 and 3 are skipped and 2 is kept. The
    // test against kWelcomePanel comes first because panel 1 has no definition and would give
    // index -1.
    while (previous > kWelcomePanel && !itsComptes[previous - kChequePanel].create)
        --previous;
    id = previous;
    return true;
}

void ORVUserNewComptesAssistantForm::DoQuit(bool finished)
{
    // The form may be gone after this: only the statics are used.
    CPAssistantForm::DoQuit(finished);
    if (finished && gContainer) {
        // Local copies, so that a change to the statics while the container works cannot alter the
        // place or the definitions it was given.
        CPFileSpec place = itsFileSpec;
        ORVUserNewCompteDef comptes[3] = {itsComptes[0], itsComptes[1], itsComptes[2]};
        gContainer->DoMakeNewComptes(place, comptes, itsLiberal);
    }
}

// Welcome ---------------------------------------------------------------------------------------

ORVUserNewComptesAssistantWelcomePanel::ORVUserNewComptesAssistantWelcomePanel(ORVUserNewComptesAssistantForm* form)
    : CPAssistantFormPanel(form, kNewComptesWelcomeCommentHeight)
{
    SetTitle(CPString(kNewComptesTexts, kNewComptesWelcomeTitle));
    SetComment(CPString(kNewComptesTexts, kNewComptesWelcomeComment));
    using Form = ORVUserNewComptesAssistantForm;
    new CPAssistantFormStaticText(this, 2, 0, 0, 10, 0, 18, CPString(kNewComptesTexts, kNewComptesWelcomeGroup));
    new CPAssistantFormStaticText(this, 2, 0, 0, 10, 0, 18, CPString(kNewComptesTexts, kNewComptesWelcomeCompte));
    new CPAssistantFormStaticText(this, 2, 0, 0, 10, 20, 36, CPString(kNewComptesTexts, kNewComptesWelcomeChoice));
    // The ticks start from the stored flags, so coming back to a rebuilt welcome panel shows the
    // earlier choice. After a fresh opening both boxes are clear.
    mCaisse =
        new CPAssistantFormCheckBox(this, 3, 10, 140, 10, 5, 20, CPString(kNewComptesTexts, kNewComptesCaisseName),
                                    Form::itsComptes[Form::kCaisse].create);
    mTitres =
        new CPAssistantFormCheckBox(this, 14, 10, 150, 19, 0, 20, CPString(kNewComptesTexts, kNewComptesTitresName),
                                    Form::itsComptes[Form::kTitres].create);
    new CPAssistantFormStaticText(this, 2, 0, 0, 11, 0, 18, CPString(kNewComptesTexts, kNewComptesGoOn));
}

void ORVUserNewComptesAssistantWelcomePanel::HandleItemEvent(CPFormView* form, CPFormViewItem* item,
                                                             CPFormViewEvent event)
{
    // Any event may arrive without an item, hence the null test.
    if (item && item->GetID() == kCPAssistantNextItem) {
        using Form = ORVUserNewComptesAssistantForm;
        // The flags are stored before the base class gets the event, since GetNextPanel reads them
        // to decide which account steps to show.
        Form::itsLiberal = false;
        Form::itsComptes[Form::kCheque].create = true;
        Form::itsComptes[Form::kCaisse].create = mCaisse->IsTicked();
        Form::itsComptes[Form::kTitres].create = mTitres->IsTicked();
    }
    CPAssistantFormPanel::HandleItemEvent(form, item, event);
}

// Accounts --------------------------------------------------------------------------------------

ORVUserNewComptesAssistantCompteSetupPanel::ORVUserNewComptesAssistantCompteSetupPanel(
    ORVUserNewComptesAssistantForm* form, int compte, short title, short comment, short balanceLabel)
    : CPAssistantFormPanel(form, kNewComptesCommentHeight), mDef(&ORVUserNewComptesAssistantForm::itsComptes[compte])
{
    // mDef points into the form's static array, so what this panel stores outlives both the panel
    // and the form.
    SetTitle(CPString(kNewComptesTexts, title));
    SetComment(CPString(kNewComptesTexts, comment));
    // The first byte is the length of the name, so 0 means empty. For compte 1 the default is
    // entry 4 of the list; a name typed earlier in this run of the assistant is kept.
    if (mDef->name[0] == 0)
        CPStrGet(kNewComptesTexts, kNewComptesDefaultNames[compte], mDef->name);
    new CPAssistantFormStaticText(this, 3, 10, 115, 10, 30, 18, CPString(kNewComptesTexts, kNewComptesCompteName));
    mName = new CPAssistantFormEditText(this, 3, 130, 220, 12, 1, 22, mDef->name, true);
    new CPAssistantFormStaticText(this, 3, 10, 230, 10, 20, 18, CPString(kNewComptesTexts, balanceLabel));
    mBalance = new CPAssistantFormNumEditText(this, 3, 250, 100, 12, 1, 22, mDef->balance, 2, false, false);
}

// Stores the name and balance on the Next item, and on the events it lets through keeps that
// button enabled only while there is a name.
void ORVUserNewComptesAssistantCompteSetupPanel::HandleItemEvent(CPFormView* form, CPFormViewItem* item,
                                                                 CPFormViewEvent event)
{
    if (item && item->GetID() == kCPAssistantNextItem) {
        // A balance that is not a number keeps the panel, with the field's
        // message, rather than going on with 0 or part of the text.
        unsigned char message[256] = {};
        // Returning here keeps the event from the base class, which is what holds the panel in
        // place.
        if (!mBalance->IsValid(message)) {
            CPAlertDialog(message);
            mBalance->SelectAllText();
            return;
        }
        // Reached only with a valid balance, so a refused entry changes neither the name nor the
        // balance already stored. The name is limited to 255 characters, the most that its length
        // byte can express.
        CPStrCopy(CPString(mName->GetText().c_str(), 255), mDef->name);
        mDef->balance = mBalance->GetNum();
    }
    SetButtonState(kCPAssistantNextItem, !mName->GetText().empty());
    CPAssistantFormPanel::HandleItemEvent(form, item, event);
}

// The three account panels share all their behaviour with the base class and differ only in the
// definition they edit and in their texts.
ORVUserNewComptesAssistantCompteChequeSetupPanel::ORVUserNewComptesAssistantCompteChequeSetupPanel(
    ORVUserNewComptesAssistantForm* form)
    : ORVUserNewComptesAssistantCompteSetupPanel(form, ORVUserNewComptesAssistantForm::kCheque, kNewComptesChequeName,
                                                 kNewComptesChequeComment, kNewComptesBalanceLabel)
{
}

ORVUserNewComptesAssistantCompteCaisseSetupPanel::ORVUserNewComptesAssistantCompteCaisseSetupPanel(
    ORVUserNewComptesAssistantForm* form)
    : ORVUserNewComptesAssistantCompteSetupPanel(form, ORVUserNewComptesAssistantForm::kCaisse, kNewComptesCaisseName,
                                                 kNewComptesCaisseComment, kNewComptesBalanceLabel)
{
}

// Here the amount is labelled as cash rather than as a balance, but it goes into the same balance
// member of the definition.
ORVUserNewComptesAssistantsCompteTitresSetupPanel::ORVUserNewComptesAssistantsCompteTitresSetupPanel(
    ORVUserNewComptesAssistantForm* form)
    : ORVUserNewComptesAssistantCompteSetupPanel(form, ORVUserNewComptesAssistantForm::kTitres, kNewComptesTitresName,
                                                 kNewComptesTitresComment, kNewComptesCashLabel)
{
}

// The place -------------------------------------------------------------------------------------

ORVUserNewComptesAssistantDoItPanel::ORVUserNewComptesAssistantDoItPanel(ORVUserNewComptesAssistantForm* form)
    : CPAssistantFormPanel(form, kNewComptesCommentHeight),
      mLocation(this, ORVUserNewComptesAssistantForm::itsFolderName, ORVUserNewComptesAssistantForm::itsGroupName,
                form->GetDefaultFolder())
{
    // By now mLocation has been built on this panel from the folder name, the group name and the
    // form's default folder choice.
    SetTitle(CPString(kNewComptesTexts, kNewComptesDoItTitle));
    SetComment(CPString(kNewComptesTexts, kNewComptesDoItComment));
}

void ORVUserNewComptesAssistantDoItPanel::HandleItemEvent(CPFormView* form, CPFormViewItem* item, CPFormViewEvent event)
{
    // A false result ends the handling, so the base class never sees that event and the assistant
    // does not move on. The itsFileSpec passed here is the place that DoQuit later gives to the
    // container.
    if (!mLocation.HandleItemEvent(item, ORVUserNewComptesAssistantForm::itsGroupName,
                                   ORVUserNewComptesAssistantForm::itsFileSpec))
        return;
    CPAssistantFormPanel::HandleItemEvent(form, item, event);
}

void ORVDisplayUserNewComptesAssistant(CPPlateformWindowOwnerSupervisor& supervisor)
{
    // It starts itself and deletes itself when it ends; a failure while it
    // is made frees it and goes on to the caller.
    new ORVUserNewComptesAssistantForm(supervisor);
}
