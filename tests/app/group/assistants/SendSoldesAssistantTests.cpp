// The send-balances assistant over a group in memory, headless: the step
// each method leads to, the mail's fields, the texts of success and
// failure, the phone's key, and what is saved when it ends or is left.

#include "app/application/ORVGlobalPreferences.h"
#include "app/group/assistants/ORVUserSendSoldesAssistant.h"
#include "framework/core/CPBridge.h"
#include "system/PreferencesDomain.h"
#include "system/SystemFeedback.h"
#include "system/WebBrowser.h"
#include "tests/app/group/assistants/SendSoldesTestSupport.h"
#include "tests/framework/core/CPRecordingDialogs.h"
#include "tests/framework/forms/AssistantDriver.h"
#include "tests/framework/ui/CPRecordingHosts.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// Lets a test hold modifier keys down by setting keys, which KeyModifiers reads afresh at each
// call, so a change counts even though the double is already installed.
class SendKeys : public SystemFeedback {
public:
    void AlertSound() override {}
    unsigned short KeyModifiers() override { return keys; }
    unsigned short keys = 0;
};

class SendGlobalPreferences : public ORVGlobalPreferences {
public:
    void IGlobalPreferences() override {}
};

// The assistant, saying when it is gone.
class WatchedSendAssistant : public ORVUserSendSoldesAssistantForm {
public:
    // The flag is kept by address, so it must outlive the assistant. The tests never delete the
    // assistant, which goes away by itself when it ends or is left; the destructor's write is how
    // they learn that their pointer is dead.
    WatchedSendAssistant(ORVUserPreferences& group, bool& open) : ORVUserSendSoldesAssistantForm(group), mOpen(&open)
    {
    }
    ~WatchedSendAssistant() override { *mOpen = false; }

private:
    bool* mOpen;
};

constexpr unsigned short kOption = 0x0800;

// Opens the assistant over the group of SendSoldesFixture and steps through it with
// AssistantDriver. The doubles it adds are installed process-wide, so each previous one is kept
// and put back for the next test.
class SendSoldesAssistant : public SendSoldesFixture, protected AssistantDriver {
protected:
    void SetUp() override
    {
        SendSoldesFixture::SetUp();
        mPreviousHosts = CPSetHostFactory(&hosts);
        mPreviousDomain = InstallPreferencesDomain(MakeMemoryPreferencesDomain());
        auto held = std::make_unique<SendKeys>();
        keys = held.get();
        mPreviousFeedback = InstallSystemFeedback(std::move(held));
        mPreviousBrowser = InstallWebBrowser(std::make_unique<RecordingWebBrowser>(browsed));
        gGlobalPrefs = &globals;
    }
    void TearDown() override
    {
        // Must come before anything is put back: after a failed ASSERT the assistant may still be
        // open, and it was built on the group that the base's TearDown destroys, under the doubles
        // removed below.
        QuitIfOpen();
        gGlobalPrefs = nullptr;
        InstallWebBrowser(std::move(mPreviousBrowser));
        InstallSystemFeedback(std::move(mPreviousFeedback));
        InstallPreferencesDomain(std::move(mPreviousDomain));
        CPSetHostFactory(mPreviousHosts);
        SendSoldesFixture::TearDown();
    }

    // Saves those settings, then opens the assistant on them.
    void Open(const ORVUserSendSoldesPrefs& saved)
    {
        group->SetPrefs(saved);
        open = true;
        assistant = new WatchedSendAssistant(*group, open);
    }
    static ORVUserSendSoldesPrefs Method(ORVSendSoldesMethod method)
    {
        ORVUserSendSoldesPrefs prefs;
        prefs.sendMethod = method;
        return prefs;
    }
    ORVUserSendSoldesPrefs Saved() const
    {
        ORVUserSendSoldesPrefs prefs;
        group->GetPrefs(&prefs);
        return prefs;
    }
    // The title's bytes pass through a Pascal string so that CPPStringToUtf8 can bring them to
    // UTF-8, the form of the accented texts the tests expect.
    std::string Heading() const
    {
        unsigned char text[256];
        CPSetPascalBytes(text, assistant->GetTitle());
        return CPPStringToUtf8(text);
    }
    std::string Comment() const
    {
        unsigned char text[256];
        auto* panel = dynamic_cast<CPAssistantFormPanel*>(assistant->GetCurrentPanel());
        CPSetPascalBytes(text, panel ? panel->GetComment() : std::string());
        return CPPStringToUtf8(text);
    }
    std::vector<std::string> Alerts() const { return TextsOf(dialogs); }
    // What a panel, its items and a first event make of its Suite button.
    bool NextEnabledAfterAnEvent()
    {
        // A null item and a default event stand for no particular action, so the answer depends on
        // what the fields hold and not on what was pressed.
        assistant->GetCurrentPanel()->HandleItemEvent(assistant->GetCurrentPanel(), nullptr, CPFormViewEvent{});
        return NextEnabled();
    }

    CPRecordingHostFactory hosts;
    CPRecordingDialogs dialogs;
    // Declared after dialogs because members are built in order and destroyed in reverse: the
    // scope needs the recorder before it starts and until it ends.
    CPRecordingDialogs::Scope dialogsScope{dialogs};
    SendGlobalPreferences globals;
    SendKeys* keys = nullptr;  // installed
    std::vector<std::string> browsed;

private:
    CPHostFactory* mPreviousHosts = nullptr;
    std::unique_ptr<PreferencesDomain> mPreviousDomain;
    std::unique_ptr<SystemFeedback> mPreviousFeedback;
    std::unique_ptr<WebBrowser> mPreviousBrowser;
};

TEST_F(SendSoldesAssistant, TheMethodStepLeadsToEachMethodsStep)
{
    // next is the step that one Next reaches from the method step. Mail and phone have a step of
    // their own first, while the address book and the calendar do their work at once and land on a
    // done step; the address book's expected heading is its failure text.
    struct Case {
        ORVSendSoldesMethod saved;
        short next;
        std::string heading;
    };
    const Case cases[] = {
        {kSendSoldesEmail, ORVUserSendSoldesAssistantForm::kEmailPanel, "Envoi des soldes par email"},
        {kSendSoldesAddressBook, ORVUserSendSoldesAssistantForm::kAddressBookDonePanel,
         "Erreur lors de la mise à jour du répertoire !"},
        {kSendSoldesCalendar, ORVUserSendSoldesAssistantForm::kCalendarDonePanel,
         "Le calendrier a été mis à jour avec succès."},
        {kSendSoldesPhone, ORVUserSendSoldesAssistantForm::kPhoneSendPanel,
         "Envoi des soldes vers votre iPhone ou iPod touch"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.saved));
        Open(Method(c.saved));
        ASSERT_EQ(Step(), ORVUserSendSoldesAssistantForm::kMainPanel);
        EXPECT_EQ(Heading(), "Où que vous soyez, gardez un oeil sur vos soldes !");
        auto& panel = Current<ORVUserSendSoldesMainPanel>();
        // The comparison runs both ways: the saved method's button must be on and the three others
        // off. With kSendSoldesCalendar saved, only GetCalendar may give a value other than 0.
        EXPECT_EQ(panel.GetEmail()->GetValue() != 0, c.saved == kSendSoldesEmail);
        EXPECT_EQ(panel.GetAddressBook()->GetValue() != 0, c.saved == kSendSoldesAddressBook);
        EXPECT_EQ(panel.GetCalendar()->GetValue() != 0, c.saved == kSendSoldesCalendar);
        EXPECT_EQ(panel.GetPhone()->GetValue() != 0, c.saved == kSendSoldesPhone);
        EXPECT_FALSE(Button(kCPAssistantBackItem).IsEnabled());
        Next();
        EXPECT_EQ(Step(), c.next);
        EXPECT_EQ(Heading(), c.heading);
        Back();
        EXPECT_EQ(Step(), ORVUserSendSoldesAssistantForm::kMainPanel);
        Button(kCPAssistantQuitItem).Push();
        EXPECT_FALSE(open);
    }
    // The calendar row writes its task on reaching the done step; neither the Back nor the Quitter
    // that follow take it out of the store.
    EXPECT_EQ(store->tasks.size(), 1u) << "the calendar step wrote its task";
    // Each Open stored its own row's method, so the last row's is what remains. The unary plus
    // promotes the value to an integer, which a failure message prints as a number.
    EXPECT_EQ(+Saved().sendMethod, kSendSoldesPhone) << "Quitter saved nothing";
}

TEST_F(SendSoldesAssistant, TheButtonTheUserTurnsOnDecidesAndAMethodWithoutStepEndsSaving)
{
    Open(Method(kSendSoldesPhone));
    // The click overrides the phone's button, set from the saved settings; without it Next would
    // lead to kPhoneSendPanel.
    Current<ORVUserSendSoldesMainPanel>().GetEmail()->Click();
    Next();
    EXPECT_EQ(Step(), ORVUserSendSoldesAssistantForm::kEmailPanel);
    Button(kCPAssistantQuitItem).Push();

    // No button on: the saved method stays and, having no step, ends.
    Open(Method(9));
    Next();
    EXPECT_FALSE(open);
    EXPECT_EQ(+Saved().sendMethod, 9);
}

TEST_F(SendSoldesAssistant, TheMailStepGoesOnOnlyWithBothFieldsThenSendsAndTellsHowItWent)
{
    AddOpen("Courant", 1250.4, 1100, 980.6);
    Open(Method(kSendSoldesEmail));
    Next();
    auto& panel = Current<ORVUserSendSoldesEmailPanel>();
    EXPECT_FALSE(NextEnabledAfterAnEvent());
    Type(*panel.GetEmail(), "moi@exemple.fr");
    EXPECT_FALSE(NextEnabledAfterAnEvent());
    // One letter is enough: the step asks that the server be filled in, not that it look like one.
    Type(*panel.GetServer(), "s");
    EXPECT_TRUE(NextEnabledAfterAnEvent());
    Type(*panel.GetEmail(), "");
    EXPECT_FALSE(NextEnabledAfterAnEvent());
    EXPECT_FALSE(Next());
    EXPECT_EQ(Step(), ORVUserSendSoldesAssistantForm::kEmailPanel);
    EXPECT_TRUE(mail.mails.empty());

    Type(*panel.GetEmail(), "moi@exemple.fr");
    Type(*panel.GetServer(), "smtp.exemple.fr");
    // The last event left the button off, so another is needed after the typing before Next can go
    // on.
    NextEnabledAfterAnEvent();
    Next();
    ASSERT_EQ(Step(), ORVUserSendSoldesAssistantForm::kEmailDonePanel);
    EXPECT_EQ(Heading(), "L'email a été envoyé avec succès.");
    ASSERT_EQ(mail.mails.size(), 1u);
    EXPECT_EQ(mail.mails[0].to, "moi@exemple.fr");
    EXPECT_EQ(mail.mails[0].server, "smtp.exemple.fr");

    // Entering the done step again sends again, so the refusal is met without reopening the
    // assistant. The step is reached either way, and the heading tells the outcome.
    mail.answer = false;
    Back();
    Next();
    EXPECT_EQ(Heading(), "Une erreur est intervenue lors de l'envoi de l'email !");
}

TEST_F(SendSoldesAssistant, TheMailsScheduleProposesTomorrowAndIsSavedAtTheEnd)
{
    ORVUserSendSoldesPrefs saved = Method(kSendSoldesEmail);
    CPSetPascalBytes(saved.email, std::string_view("moi@exemple.fr"));
    CPSetPascalBytes(saved.emailSMTP, std::string_view("smtp.exemple.fr"));
    Open(saved);
    Next();
    Next();
    auto& done = Current<ORVUserSendSoldesEmailDonePanel>();
    // Dividing by 86400 drops the time of day: two instants in the same 86400-second day give the
    // same number, so the panel's hour need not match the clock's.
    EXPECT_EQ(done.GetNextDate()->GetDate() / 86400, (CPGetDate() + 86400) / 86400) << "tomorrow";
    EXPECT_EQ(done.GetDelay()->GetLong(), 8);
    EXPECT_FALSE(done.GetAuto()->IsTicked());
    done.GetAuto()->Click();
    Type(*done.GetDelay(), "15");
    // This ends the assistant and destroys its panels, so done must not be used from here on; the
    // checks read the stored settings.
    Next();
    EXPECT_FALSE(open);
    const ORVUserSendSoldesPrefs now = Saved();
    EXPECT_EQ(+now.sendMethod, kSendSoldesEmail);
    EXPECT_EQ(now.emailAuto, 1);
    EXPECT_EQ(now.emailDelay, 15);
    EXPECT_EQ(now.emailNextDate / 86400, (CPGetDate() + 86400) / 86400);

    // A date already saved is shown as it is.
    Open(now);
    Next();
    Next();
    EXPECT_EQ(Current<ORVUserSendSoldesEmailDonePanel>().GetNextDate()->GetDate() / 86400, now.emailNextDate / 86400);
}

TEST_F(SendSoldesAssistant, TheContactsCardAlwaysEndsOnItsErrorTextsAndTheCalendarOnSuccess)
{
    Open(Method(kSendSoldesAddressBook));
    Next();
    EXPECT_EQ(Heading(), "Erreur lors de la mise à jour du répertoire !");
    EXPECT_EQ(Comment(), "Un contact portant le nom du groupe de comptes n'a pu être créé ou mis à jour.");
    Current<ORVUserSendSoldesAddressBookDonePanel>().GetAuto()->Click();
    Next();
    EXPECT_FALSE(open);
    EXPECT_EQ(Saved().addressUpdateAuto, 1);
    EXPECT_EQ(+Saved().sendMethod, kSendSoldesAddressBook);

    Open(Method(kSendSoldesCalendar));
    Next();
    EXPECT_EQ(Comment(), "Une tâche a été créée ou mise à jour dans votre calendrier, vous pouvez synchroniser "
                         "votre téléphone ou PDA.");
    Current<ORVUserSendSoldesCalendarDonePanel>().GetAuto()->Click();
    Next();
    EXPECT_EQ(Saved().taskUpdateAuto, 1);
    EXPECT_FALSE(Utf8(Saved().taskID).empty()) << "the task's identifier is kept";

    // With no calendar left and the saving of a new one refused, the step has nowhere to put its
    // task, which brings out the failure heading.
    store->refuseCalendarSaves = true;
    store->calendars.clear();
    Open(Method(kSendSoldesCalendar));
    Next();
    EXPECT_EQ(Heading(), "Erreur lors de la mise à jour du calendrier !");
}

TEST_F(SendSoldesAssistant, APhoneKeyOfDigitsSendsAtOnceAndALetterOrOptionAsksForANewKey)
{
    // keysAsked is how often the web service is asked for a key, and shown is the key on the
    // receive step. 123456 without modifiers is reused with 0 requests; 12a456, an empty key, or
    // 123456 with Option held each cost 1 and end on 777000.
    struct Case {
        const char* name;
        const char* saved;
        unsigned short keys;
        int keysAsked;
        const char* shown;
    };
    const Case cases[] = {
        {"digits", "123456", 0, 0, "123456"},
        {"a letter", "12a456", 0, 1, "777000"},
        {"none", "", 0, 1, "777000"},
        {"option", "123456", kOption, 1, "777000"},
    };
    container->newKey = "777000";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        container->keysAsked = 0;
        posted.clear();
        ORVUserSendSoldesPrefs saved = Method(kSendSoldesPhone);
        CPSetPascalBytes(saved.phoneKey, std::string_view(c.saved));
        Open(saved);
        Next();
        ASSERT_EQ(Step(), ORVUserSendSoldesAssistantForm::kPhoneSendPanel);
        // The keys are held just for the Next that leaves the send step, where the choice between
        // the old key and a new one is made.
        keys->keys = c.keys;
        Next();
        keys->keys = 0;
        ASSERT_EQ(Step(), ORVUserSendSoldesAssistantForm::kPhoneReceivePanel);
        EXPECT_EQ(container->keysAsked, c.keysAsked);
        EXPECT_EQ(posted.size(), 1u);
        auto& receive = Current<ORVUserSendSoldesiPhoneReceivePanel>();
        EXPECT_EQ(receive.GetKey()->GetText(), c.shown);
        receive.GetAuto()->Click();
        Next();
        EXPECT_FALSE(open);
        EXPECT_EQ(Utf8(Saved().phoneKey), c.shown);
        EXPECT_EQ(Saved().phoneUpdateAuto, 1);
    }
}

TEST_F(SendSoldesAssistant, ARefusedKeyIsToldAndThePanelStaysWhileAKeyObtainedSurvivesQuitter)
{
    Open(Method(kSendSoldesPhone));
    Next();
    // The container's newKey is still empty, so GetiPhoneSoldesKEY refuses; the step then neither
    // posts nor moves on.
    Next();
    EXPECT_EQ(Step(), ORVUserSendSoldesAssistantForm::kPhoneSendPanel);
    EXPECT_EQ(Alerts(), std::vector<std::string>{"Désolé, impossible d'obtenir la clé, veuillez réessayer plus tard."});
    EXPECT_TRUE(posted.empty());
    Button(kCPAssistantQuitItem).Push();
    EXPECT_TRUE(Utf8(Saved().phoneKey).empty());

    // Another method saved; the key obtained is kept with the phone's method
    // though the assistant is left on the next step.
    ORVUserSendSoldesPrefs saved = Method(kSendSoldesEmail);
    CPSetPascalBytes(saved.email, std::string_view("moi@exemple.fr"));
    Open(saved);
    Current<ORVUserSendSoldesMainPanel>().GetPhone()->Click();
    Next();
    container->newKey = "424242";
    Next();
    ASSERT_EQ(Step(), ORVUserSendSoldesAssistantForm::kPhoneReceivePanel);
    // The key and the method were stored when the send step was left, before this tick; Quitter
    // then drops the tick, which Next would have stored.
    Current<ORVUserSendSoldesiPhoneReceivePanel>().GetAuto()->Click();
    Button(kCPAssistantQuitItem).Push();
    EXPECT_FALSE(open);
    const ORVUserSendSoldesPrefs now = Saved();
    EXPECT_EQ(Utf8(now.phoneKey), "424242");
    EXPECT_EQ(+now.sendMethod, kSendSoldesPhone);
    EXPECT_EQ(now.phoneUpdateAuto, 0) << "Quitter kept nothing else";
}

TEST_F(SendSoldesAssistant, TheStorePageButtonOpensTheSettingsAddressAndIsDisabledWithoutOne)
{
    Open(Method(kSendSoldesPhone));
    Next();
    // globals has no store address yet. The disabled button also refuses Push, by giving false, so
    // the browser is not reached.
    EXPECT_FALSE(Current<ORVUserSendSoldesiPhoneSendPanel>().GetStoreButton()->IsEnabled());
    EXPECT_FALSE(Current<ORVUserSendSoldesiPhoneSendPanel>().GetStoreButton()->Push());
    Button(kCPAssistantQuitItem).Push();
    EXPECT_TRUE(browsed.empty());

    unsigned char address[256];
    // Set before the second Open, so that the new panel finds an address. The buffer takes a
    // Pascal string: one length byte and up to 255 bytes of text.
    ASSERT_TRUE(globals.SetSoldesStoreAddress(CPUtf8ToPString("https://store.example.org/soldes", address)));
    Open(Method(kSendSoldesPhone));
    Next();
    auto& panel = Current<ORVUserSendSoldesiPhoneSendPanel>();
    EXPECT_TRUE(panel.GetStoreButton()->IsEnabled());
    EXPECT_TRUE(panel.GetStoreButton()->Push());
    EXPECT_EQ(browsed, std::vector<std::string>{"https://store.example.org/soldes"});
    EXPECT_EQ(Step(), ORVUserSendSoldesAssistantForm::kPhoneSendPanel);
}

}  // namespace
