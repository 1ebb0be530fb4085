/*
 * Runs the send-balances assistant as a set of panels over one shared form, whose working copy of
 * the settings they read and change. When Suite is pushed, a panel first writes its choices into
 * that copy, and sends if its step is the one that sends. It then calls the base handler, and the
 * form's GetNextPanel picks the following step from the same copy. A sending leaves its outcome in
 * the form's sendFailed, which the mail, contacts and calendar result panels read while they are
 * built. So settings and outcome must be in place before the base handler is called. DoQuit hands
 * the copy back to the group when the assistant is finished.
 */
#include "app/group/assistants/ORVUserSendSoldesAssistant.h"

#include "app/application/ORVContainer.h"
#include "app/application/ORVGlobalPreferences.h"
#include "app/group/assistants/ORVUserSendSoldes.h"
#include "app/group/document/ORVGroupAccess.h"
#include "app/group/document/ORVGroupPreferenceBlocks.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPString.h"
#include "framework/core/CPStringUtils.h"
#include "framework/core/CPSystemInfo.h"
#include "framework/internet/CPWebBrowser.h"

#include <algorithm>

namespace {

// The constants below are positions in this text list, so they must follow its order; position 35
// is not used here.
constexpr short kSendTexts = 429;
constexpr short kSendTitle = 1;
constexpr short kSendMainTitle = 2;
constexpr short kSendMainComment = 3;
constexpr short kSendMainQuestion = 4;
constexpr short kSendMainEmail = 5;
constexpr short kSendMainAddressBook = 6;
constexpr short kSendMainCalendar = 7;
constexpr short kSendMainPhone = 8;
constexpr short kSendMainGoOn = 9;
constexpr short kSendAddressBookTitle = 10;
constexpr short kSendAddressBookComment = 11;
constexpr short kSendAddressBookNote = 12;
constexpr short kSendAddressBookBox = 13;
constexpr short kSendAddressBookFailedTitle = 14;
constexpr short kSendAddressBookFailedComment = 15;
constexpr short kSendCalendarTitle = 16;
constexpr short kSendCalendarComment = 17;
constexpr short kSendCalendarNote = 18;
constexpr short kSendCalendarBox = 19;
constexpr short kSendCalendarFailedTitle = 20;
constexpr short kSendCalendarFailedComment = 21;
constexpr short kSendEmailTitle = 22;
constexpr short kSendEmailComment = 23;
constexpr short kSendEmailAddress = 24;
constexpr short kSendEmailServer = 25;
constexpr short kSendEmailGoOn = 26;
constexpr short kSendEmailDoneTitle = 27;
constexpr short kSendEmailDoneComment = 28;
constexpr short kSendEmailDoneBox = 29;
constexpr short kSendEmailDoneNextDate = 30;
constexpr short kSendEmailDoneEvery = 31;
constexpr short kSendEmailDoneDays = 32;
constexpr short kSendEmailDoneFailedTitle = 33;
constexpr short kSendOptionHint = 34;
constexpr short kSendPhoneTitle = 36;
constexpr short kSendPhoneComment = 37;
constexpr short kSendPhoneInstall = 38;
constexpr short kSendPhoneNote = 39;
constexpr short kSendPhoneNoKey = 40;
constexpr short kSendPhoneGoOn = 41;
constexpr short kSendReceiveTitle = 42;
constexpr short kSendReceiveComment = 43;
constexpr short kSendReceiveValidate = 44;
constexpr short kSendReceiveNote = 45;
constexpr short kSendReceiveBox = 46;

// Heights the panels pass to their base constructor for the comment area; the first step and the
// phone code step take more than the common 36.
constexpr short kSendMainCommentHeight = 72;
constexpr short kSendCommentHeight = 36;
constexpr short kSendReceiveCommentHeight = 54;
constexpr short kSendMethodGroup = 1;
// Mask tested against the keyboard modifiers in the phone step: held while Suite is pushed, it
// asks for a new key even when the saved one is usable.
constexpr unsigned short kSendOptionKey = 0x0800;
// Dates are counted in seconds, so adding this to the current date gives the same time tomorrow.
constexpr CPDate kSendSecondsPerDay = 86400;

// The item may be null, which counts as not being Suite. The event's kind is not looked at, so the
// panels act on whatever event arrives for that item.
bool SoldesIsNext(CPFormViewItem* item)
{
    return item && item->GetID() == kCPAssistantNextItem;
}

bool SoldesIsOn(CPFormViewRadioButton* button)
{
    return button->GetValue() != 0;
}

// The field's text into a settings text of at most 255 characters.
void SoldesReadField(CPFormViewTextField& field, unsigned char* out)
{
    CPSetPascalBytes(out, field.GetText());
}

// A key the relay knows is a code of decimal digits.
bool SoldesIsDigitsOnly(const unsigned char* key)
{
    return std::all_of(key + 1, key + 1 + key[0], [](unsigned char c) { return c >= '0' && c <= '9'; });
}

// SendSoldes takes its method from the working copy, so sendMethod and the fields that method
// needs must be set before this call. The calendar's task identifier comes back into the same copy
// and reaches the group with the rest of it. The flag is overwritten by each sending, so a success
// after a failure clears it.
void SoldesSendAndNote(ORVUserSendSoldesAssistantForm& form)
{
    form.sendFailed = !SendSoldes(form.GetGroup(), form.prefs);
}

}  // namespace

ORVUserSendSoldesAssistantForm::ORVUserSendSoldesAssistantForm(ORVUserPreferences& group)
    : CPAssistantForm(ORVGroupWindowOwnerOf(group), CPString(kSendTexts, kSendTitle)), mGroup(&group)
{
    // The settings must be loaded before Start, since the first panel turns on its radio button
    // from prefs.sendMethod. Start stays last for that reason. Virtual calls made during
    // construction reach this class's overrides, not those of a class derived from it.
    ORVGroupPreferenceBlocksOf(group).Get(&prefs);
    sendFailed = false;
    Start(true);
}

// Builds a fresh panel on each call, so a panel's constructor shows the working copy as it stands
// at that moment. An unknown number, 2 included, gives null.
CPFormView* ORVUserSendSoldesAssistantForm::GetPanel(short id)
{
    switch (id) {
        case kMainPanel: return new ORVUserSendSoldesMainPanel(this);
        case kEmailPanel: return new ORVUserSendSoldesEmailPanel(this);
        case kEmailDonePanel: return new ORVUserSendSoldesEmailDonePanel(this);
        case kAddressBookDonePanel: return new ORVUserSendSoldesAddressBookDonePanel(this);
        case kCalendarDonePanel: return new ORVUserSendSoldesCalendarDonePanel(this);
        case kPhoneSendPanel: return new ORVUserSendSoldesiPhoneSendPanel(this);
        case kPhoneReceivePanel: return new ORVUserSendSoldesiPhoneReceivePanel(this);
        default: return nullptr;
    }
}

// `id` comes in as the current step and goes out as the next one; -1 with true means that Suite
// ends the assistant. With the mail method the path is 1, 3, 4, -1, and with the phone 1, 7, 8,
// -1. Contacts and calendar go straight from 1 to their result, because step 1 has already done
// the sending.
bool ORVUserSendSoldesAssistantForm::GetNextPanel(short& id)
{
    switch (id) {
        case kMainPanel:
            // The method is read from the working copy and not from the radio buttons, so the
            // first panel has to store the choice before it calls its base handler.
            switch (prefs.sendMethod) {
                case kSendSoldesEmail: id = kEmailPanel; return true;
                case kSendSoldesAddressBook: id = kAddressBookDonePanel; return true;
                case kSendSoldesCalendar: id = kCalendarDonePanel; return true;
                case kSendSoldesPhone: id = kPhoneSendPanel; return true;
                // No step for it: Suite ends the assistant, saving. (Answering
                // none would disable Suite, and the buttons the user then
                // turns on decide only once Suite is pushed.)
                default: id = -1; return true;
            }
        case kEmailPanel: id = kEmailDonePanel; return true;
        case kPhoneSendPanel: id = kPhoneReceivePanel; return true;
        case kEmailDonePanel:
        case kAddressBookDonePanel:
        case kCalendarDonePanel:
        case kPhoneReceivePanel: id = -1; return true;
        default: return false;
    }
}

// Walks the same paths backwards; step 1 has nothing before it and falls to the default. Going
// back undoes no sending: from 4 the user returns to 3, where pushing Suite sends another mail.
bool ORVUserSendSoldesAssistantForm::GetPreviousPanel(short& id)
{
    switch (id) {
        case kEmailPanel:
        case kAddressBookDonePanel:
        case kCalendarDonePanel:
        case kPhoneSendPanel: id = kMainPanel; return true;
        case kEmailDonePanel: id = kEmailPanel; return true;
        case kPhoneReceivePanel: id = kPhoneSendPanel; return true;
        default: return false;
    }
}

void ORVUserSendSoldesAssistantForm::DoQuit(bool finished)
{
    // The copy is a member of the form, so it must be written to the group before the base call
    // destroys the form. When the assistant is left unfinished, the group's settings are not
    // touched here.
    if (finished)
        ORVGroupPreferenceBlocksOf(*mGroup).Set(prefs);
    // The form is gone after this.
    CPAssistantForm::DoQuit(finished);
}

// Panel 1 -----------------------------------------------------------------------------------

ORVUserSendSoldesMainPanel::ORVUserSendSoldesMainPanel(ORVUserSendSoldesAssistantForm* form)
    : CPAssistantFormPanel(form, kSendMainCommentHeight), mForm(form)
{
    SetTitle(CPString(kSendTexts, kSendMainTitle));
    SetComment(CPString(kSendTexts, kSendMainComment));
    // A saved method outside the four leaves all the buttons off. If the user then turns none on,
    // Suite keeps that value and GetNextPanel ends the assistant.
    const ORVSendSoldesMethod method = form->prefs.sendMethod;
    new CPAssistantFormStaticText(this, 2, 0, 0, 10, 5, 18, CPString(kSendTexts, kSendMainQuestion));
    mPhone = new CPAssistantFormRadioBtn(this, 2, 0, 0, 10, 10, 20, CPString(kSendTexts, kSendMainPhone), kSendMethodGroup,
                                         method == kSendSoldesPhone);
    mEmail = new CPAssistantFormRadioBtn(this, 2, 0, 0, 10, 8, 20, CPString(kSendTexts, kSendMainEmail), kSendMethodGroup,
                                         method == kSendSoldesEmail);
    mAddressBook = new CPAssistantFormRadioBtn(this, 2, 0, 0, 10, 8, 20, CPString(kSendTexts, kSendMainAddressBook),
                                               kSendMethodGroup, method == kSendSoldesAddressBook);
    mCalendar = new CPAssistantFormRadioBtn(this, 2, 0, 0, 10, 8, 20, CPString(kSendTexts, kSendMainCalendar), kSendMethodGroup,
                                            method == kSendSoldesCalendar);
    new CPAssistantFormStaticText(this, 2, 0, 0, 6, 0, 18, CPString(kSendTexts, kSendMainGoOn));
}

// Contacts and calendar need nothing more from the user, so they are sent here, and the result
// panel that follows can show the outcome. Mail and phone only record the method, because the
// address and server or the key are dealt with in their own step, which does the sending.
void ORVUserSendSoldesMainPanel::HandleItemEvent(CPFormView* form, CPFormViewItem* item, CPFormViewEvent event)
{
    if (SoldesIsNext(item)) {
        ORVUserSendSoldesPrefs& prefs = mForm->prefs;
        if (SoldesIsOn(mEmail)) {
            prefs.sendMethod = kSendSoldesEmail;
        } else if (SoldesIsOn(mAddressBook)) {
            prefs.sendMethod = kSendSoldesAddressBook;
            SoldesSendAndNote(*mForm);
        } else if (SoldesIsOn(mCalendar)) {
            prefs.sendMethod = kSendSoldesCalendar;
            SoldesSendAndNote(*mForm);
        } else if (SoldesIsOn(mPhone)) {
            prefs.sendMethod = kSendSoldesPhone;
        }
    }
    // Called last and for other items too: moving on depends on the sendMethod and sendFailed set
    // above.
    CPAssistantFormPanel::HandleItemEvent(form, item, event);
}

// Panel 3 -----------------------------------------------------------------------------------

ORVUserSendSoldesEmailPanel::ORVUserSendSoldesEmailPanel(ORVUserSendSoldesAssistantForm* form)
    : CPAssistantFormPanel(form, kSendCommentHeight), mForm(form)
{
    SetTitle(CPString(kSendTexts, kSendEmailTitle));
    SetComment(CPString(kSendTexts, kSendEmailComment));
    new CPAssistantFormStaticText(this, 3, 5, 120, 10, 36, 18, CPString(kSendTexts, kSendEmailAddress));
    mEmail = new CPAssistantFormEditText(this, 14, 10, 220, 12, 1, 22, form->prefs.email, true);
    new CPAssistantFormStaticText(this, 3, 5, 120, 10, 18, 18, CPString(kSendTexts, kSendEmailServer));
    mServer = new CPAssistantFormEditText(this, 14, 10, 220, 12, 1, 22, form->prefs.emailSMTP, false);
    new CPAssistantFormStaticText(this, 2, 0, 0, 6, 0, 18, CPString(kSendTexts, kSendEmailGoOn));
    // The saved address and server may already be filled in, so the state of Suite is settled once
    // before the first event.
    UpdateNext();
}

void ORVUserSendSoldesEmailPanel::UpdateNext()
{
    SetButtonState(kCPAssistantNextItem, !mEmail->GetText().empty() && !mServer->GetText().empty());
}

// Suite's state is brought up to date on each event, so it follows the typing in both fields.
void ORVUserSendSoldesEmailPanel::HandleItemEvent(CPFormView* form, CPFormViewItem* item, CPFormViewEvent event)
{
    UpdateNext();
    if (SoldesIsNext(item)) {
        // Checked again at the push itself; returning without the base call keeps the user on this
        // step, with nothing stored or sent.
        if (mEmail->GetText().empty() || mServer->GetText().empty())
            return;
        // Both fields go into the working copy before the sending, which reads them from there and
        // not from the panel.
        SoldesReadField(*mEmail, mForm->prefs.email);
        SoldesReadField(*mServer, mForm->prefs.emailSMTP);
        SoldesSendAndNote(*mForm);
    }
    CPAssistantFormPanel::HandleItemEvent(form, item, event);
}

// Panel 4 -----------------------------------------------------------------------------------

ORVUserSendSoldesEmailDonePanel::ORVUserSendSoldesEmailDonePanel(ORVUserSendSoldesAssistantForm* form)
    : CPAssistantFormPanel(form, kSendCommentHeight), mForm(form)
{
    const ORVUserSendSoldesPrefs& prefs = form->prefs;
    // Only the title tells success from failure; the comment and the schedule are the same in both
    // cases.
    SetTitle(CPString(kSendTexts, form->sendFailed ? kSendEmailDoneFailedTitle : kSendEmailDoneTitle));
    SetComment(CPString(kSendTexts, kSendEmailDoneComment));
    mAuto = new CPAssistantFormCheckBox(this, 2, 0, 0, 10, 36, 20, CPString(kSendTexts, kSendEmailDoneBox),
                                        prefs.emailAuto != 0);
    new CPAssistantFormStaticText(this, 3, 0, 120, 10, 17, 17, CPString(kSendTexts, kSendEmailDoneNextDate));
    // A date of 0 means that none has been set, and tomorrow at the present time is proposed.
    // Nothing is stored until Suite is pushed.
    const CPDate next = prefs.emailNextDate != 0 ? prefs.emailNextDate : CPGetDate() + kSendSecondsPerDay;
    mNextDate = new CPAssistantFormDateEditText(this, 14, 5, 70, 12, 1, 22, next, false, false);
    new CPAssistantFormStaticText(this, 14, 10, 70, 12, 0, 17, CPString(kSendTexts, kSendEmailDoneEvery));
    mDelay = new CPAssistantFormLongEditText(this, 14, 0, 20, 12, 1, 22, prefs.emailDelay, false);
    new CPAssistantFormStaticText(this, 14, 10, 40, 12, 0, 17, CPString(kSendTexts, kSendEmailDoneDays));
    new CPAssistantFormStaticText(this, 2, 0, 0, 6, 0, 54, CPString(kSendTexts, kSendOptionHint));
}

void ORVUserSendSoldesEmailDonePanel::HandleItemEvent(CPFormView* form, CPFormViewItem* item, CPFormViewEvent event)
{
    if (SoldesIsNext(item)) {
        ORVUserSendSoldesPrefs& prefs = mForm->prefs;
        // The date and the delay are stored whether or not the box is ticked, so they are offered
        // again if the option is turned on later.
        prefs.emailAuto = mAuto->IsTicked() ? 1 : 0;
        prefs.emailNextDate = mNextDate->GetDate();
        // The record keeps the days in a short.
        prefs.emailDelay = static_cast<short>(std::clamp(mDelay->GetLong(), 0L, 32767L));
    }
    CPAssistantFormPanel::HandleItemEvent(form, item, event);
}

// Panels 5 and 6 ----------------------------------------------------------------------------

ORVUserSendSoldesAutoDonePanel::ORVUserSendSoldesAutoDonePanel(ORVUserSendSoldesAssistantForm* form,
                                                               const Texts& texts, Boolean& flag)
    : CPAssistantFormPanel(form, kSendCommentHeight), mFlag(&flag)
{
    // The sending was done by step 1 before this panel was built, so the outcome is already known
    // and picks both the title and the comment.
    SetTitle(CPString(kSendTexts, form->sendFailed ? texts.failedTitle : texts.title));
    SetComment(CPString(kSendTexts, form->sendFailed ? texts.failedComment : texts.comment));
    new CPAssistantFormStaticText(this, 2, 0, 0, 10, 15, 36, CPString(kSendTexts, texts.note));
    mAuto = new CPAssistantFormCheckBox(this, 2, 0, 0, 10, 10, 18, CPString(kSendTexts, texts.box), flag != 0);
    new CPAssistantFormStaticText(this, 2, 0, 0, 6, 0, 54, CPString(kSendTexts, kSendOptionHint));
}

void ORVUserSendSoldesAutoDonePanel::HandleItemEvent(CPFormView* form, CPFormViewItem* item, CPFormViewEvent event)
{
    // Writes through the pointer into the working copy, so this one handler serves both methods
    // without knowing which flag it sets.
    if (SoldesIsNext(item))
        *mFlag = mAuto->IsTicked() ? 1 : 0;
    CPAssistantFormPanel::HandleItemEvent(form, item, event);
}

// The braces fill Texts by position, title, failed title, comment, failed comment, note, box. All
// are shorts, so a swapped pair would compile and show the wrong text.
ORVUserSendSoldesAddressBookDonePanel::ORVUserSendSoldesAddressBookDonePanel(ORVUserSendSoldesAssistantForm* form)
    : ORVUserSendSoldesAutoDonePanel(form,
                                     {kSendAddressBookTitle, kSendAddressBookFailedTitle, kSendAddressBookComment,
                                      kSendAddressBookFailedComment, kSendAddressBookNote, kSendAddressBookBox},
                                     form->prefs.addressUpdateAuto)
{
}

// Same order of texts as for the contacts card; the flag is the calendar's own, so the two
// automatic options are kept apart.
ORVUserSendSoldesCalendarDonePanel::ORVUserSendSoldesCalendarDonePanel(ORVUserSendSoldesAssistantForm* form)
    : ORVUserSendSoldesAutoDonePanel(form,
                                     {kSendCalendarTitle, kSendCalendarFailedTitle, kSendCalendarComment,
                                      kSendCalendarFailedComment, kSendCalendarNote, kSendCalendarBox},
                                     form->prefs.taskUpdateAuto)
{
}

// Panel 7 -----------------------------------------------------------------------------------

ORVUserSendSoldesiPhoneSendPanel::ORVUserSendSoldesiPhoneSendPanel(ORVUserSendSoldesAssistantForm* form)
    : CPAssistantFormPanel(form, kSendCommentHeight), mForm(form)
{
    SetTitle(CPString(kSendTexts, kSendPhoneTitle));
    SetComment(CPString(kSendTexts, kSendPhoneComment));
    mStore = new CPAssistantFormButton(this, 1, 0, 220, 10, 20, 24, CPString(kSendTexts, kSendPhoneInstall));
    new CPAssistantFormStaticText(this, 2, 0, 0, 10, 20, 54, CPString(kSendTexts, kSendPhoneNote));
    new CPAssistantFormStaticText(this, 2, 0, 0, 6, 0, 36, CPString(kSendTexts, kSendPhoneGoOn));
    // The store page is a setting: without one there is nowhere to go.
    unsigned char address[256] = {0};
    mStore->SetEnabled(gGlobalPrefs && gGlobalPrefs->GetSoldesStoreAddress(address));
}

void ORVUserSendSoldesiPhoneSendPanel::HandleItemEvent(CPFormView* form, CPFormViewItem* item, CPFormViewEvent event)
{
    // The null test comes first, so that an event without an item is not taken for the store
    // button. The address is read again at the push, and no browser is opened if there is none.
    if (item && item == mStore) {
        unsigned char address[256] = {0};
        if (gGlobalPrefs && gGlobalPrefs->GetSoldesStoreAddress(address))
            CPDisplayWebBrowser(address);
    } else if (SoldesIsNext(item)) {
        ORVUserSendSoldesPrefs& prefs = mForm->prefs;
        // A new key is asked for when the saved one is empty, holds anything but digits, or the
        // modifier key is held. The length test is needed because SoldesIsDigitsOnly accepts an
        // empty key. So "1234" is used again, while "12a4" is replaced.
        const bool newKey =
            prefs.phoneKey[0] == 0 || !SoldesIsDigitsOnly(prefs.phoneKey) || (CPGetKeyModifiers() & kSendOptionKey) != 0;
        if (newKey) {
            unsigned char key[256] = {0};
            // A missing container is treated like a refused key: the user is told, the old key
            // stays in the working copy, and the return skips the base call so that the step
            // remains on screen.
            if (!gContainer || !gContainer->GetiPhoneSoldesKEY(key)) {
                CPAlertDialog(kSendTexts, kSendPhoneNoKey);
                return;
            }
            // The source comes first and the destination second. Set is then given the whole
            // working copy, so the method chosen in step 1 is stored in the group along with the
            // key.
            CPStrCopy(key, prefs.phoneKey);
            // Kept at once, even if the assistant is then left.
            ORVGroupPreferenceBlocksOf(mForm->GetGroup()).Set(prefs);
        }
        // Covers a key request that succeeds but leaves the buffer empty: nothing is sent then.
        // The key must be in the working copy by now, since the sending and the next panel both
        // take it from there.
        if (prefs.phoneKey[0] != 0)
            SoldesSendAndNote(*mForm);
    }
    CPAssistantFormPanel::HandleItemEvent(form, item, event);
}

// Panel 8 -----------------------------------------------------------------------------------

ORVUserSendSoldesiPhoneReceivePanel::ORVUserSendSoldesiPhoneReceivePanel(ORVUserSendSoldesAssistantForm* form)
    : CPAssistantFormPanel(form, kSendReceiveCommentHeight), mForm(form)
{
    SetTitle(CPString(kSendTexts, kSendReceiveTitle));
    SetComment(CPString(kSendTexts, kSendReceiveComment));
    // Shows the key as step 7 left it in the working copy. Coming back here after a new key was
    // obtained shows the new one, because the panel is built again.
    mKey = new CPAssistantFormStaticText(this, 1, 0, 140, 10, 0, 18, form->prefs.phoneKey);
    new CPAssistantFormStaticText(this, 2, 0, 0, 10, 15, 54, CPString(kSendTexts, kSendReceiveValidate));
    new CPAssistantFormStaticText(this, 2, 0, 0, 10, 15, 36, CPString(kSendTexts, kSendReceiveNote));
    mAuto = new CPAssistantFormCheckBox(this, 2, 0, 0, 10, 10, 18, CPString(kSendTexts, kSendReceiveBox),
                                        form->prefs.phoneUpdateAuto != 0);
    new CPAssistantFormStaticText(this, 2, 0, 0, 6, 0, 54, CPString(kSendTexts, kSendOptionHint));
}

void ORVUserSendSoldesiPhoneReceivePanel::HandleItemEvent(CPFormView* form, CPFormViewItem* item,
                                                          CPFormViewEvent event)
{
    // Only the working copy changes here; the option reaches the group when the assistant
    // finishes, which is what Suite does on this last step.
    if (SoldesIsNext(item))
        mForm->prefs.phoneUpdateAuto = mAuto->IsTicked() ? 1 : 0;
    CPAssistantFormPanel::HandleItemEvent(form, item, event);
}

void DisplayUserSendSoldesAssistant(ORVUserPreferences& group)
{
    // It starts itself and deletes itself when it ends.
    new ORVUserSendSoldesAssistantForm(group);
}
