// The global preferences: defaults of empty settings, the outgoing mail
// server and its password, the browser identification, the window frame and
// the remembered account-group file.

#include "tests/app/application/ContainerTestSupport.h"

#include "framework/internet/CPMailAccounts.h"

#include <gtest/gtest.h>

namespace {

// Browser number 2 must give this text exactly, both from the getter and under the stored key, so
// a change to the identification has to be made here too.
const char* const kFirefox = "Mozilla/5.0 (Macintosh; Intel Mac OS X 10.11; rv:43.0) Gecko/20100101 Firefox/43.0";

// Hands out whatever a test puts in `accounts`. Left alone it answers an empty optional, which is
// not the same as an empty list and is the state in which the defaults are read.
class MailClient : public CPMailAccountSource {
public:
    std::optional<std::vector<CPMailDeliveryAccount>> accounts;
    std::optional<std::vector<CPMailDeliveryAccount>> GetDeliveryAccounts() override { return accounts; }
};

class GlobalPreferences : public ContainerFixture {
protected:
    // The base fixture goes first. The source being replaced is kept because the installed pointer
    // refers to a member of this fixture and would dangle once the test object is gone.
    void SetUp() override
    {
        ContainerFixture::SetUp();
        mPreviousMail = CPSetMailAccountSource(&mailClient);
    }
    // Undone in reverse order: the mail source is put back before the base fixture takes its own
    // things down.
    void TearDown() override
    {
        CPSetMailAccountSource(mPreviousMail);
        ContainerFixture::TearDown();
    }

    void SetText(const std::string& key, const std::string& text)
    {
        PreferenceValue value;
        value.kind = PreferenceValue::Kind::Text;
        value.text = text;
        settings->SetValue(key, value);
    }
    void SetInteger(const std::string& key, int number)
    {
        PreferenceValue value;
        value.kind = PreferenceValue::Kind::Integer;
        value.integer = number;
        settings->SetValue(key, value);
    }
    // A missing key gives nullopt, so a test can tell it from a key that holds an empty text.
    std::optional<std::string> Text(const std::string& key)
    {
        const auto value = settings->Value(key);
        return value ? std::optional<std::string>(value->text) : std::nullopt;
    }

    // The starting port of -1 and authentication of true are values a normal read would replace,
    // so an output that was never written stays visible. With empty settings the port is expected
    // to remain -1.
    struct SMTP {
        bool answer = false;
        std::string server, login, password;
        int port = -1;
        bool authentication = true;
    };
    // The three texts start as "untouched" to separate a cleared output from one left alone: with
    // no server at all, the server comes back "" while the login still reads "untouched".
    SMTP ReadSMTP()
    {
        PStr server("untouched"), login("untouched"), password("untouched");
        SMTP smtp;
        smtp.answer = prefs.GetSMTPPreferences(server, &smtp.port, &smtp.authentication, login, password);
        smtp.server = server.Text();
        smtp.login = login.Text();
        smtp.password = password.Text();
        return smtp;
    }

    MailClient mailClient;
    ORV5GlobalPreferences prefs;

private:
    CPMailAccountSource* mPreviousMail = nullptr;
};

TEST_F(GlobalPreferences, EmptySettingsGiveTheDefaults)
{
    prefs.IGlobalPreferences();
    EXPECT_TRUE(prefs.GetCheckForNewVersion());
    EXPECT_EQ(prefs.GetNewVersionCheckDelay(), 7);
    EXPECT_TRUE(prefs.GetWelcomeSound());
    EXPECT_FALSE(prefs.GetWebViewHasUserAgent());
    EXPECT_EQ(prefs.GetWebViewUserAgentBrowser(), 1);
    EXPECT_TRUE(prefs.GetLoadOnlineWebPages());
    EXPECT_TRUE(prefs.GetLeftViewVisible());
    EXPECT_EQ(prefs.GetLeftSplitterVPosition(), 200);
    EXPECT_EQ(prefs.GetLeftSplitterHPosition(), 220);
    EXPECT_TRUE(prefs.GetShowViewEnabled());
    PStr theme("untouched");
    EXPECT_FALSE(prefs.GetShowViewTheme(theme));
    EXPECT_EQ(theme.Text(), "");
    EXPECT_FALSE(prefs.HasUserFileSpec());

    // All four sides start with values that are not the defaults, which proves that a false answer
    // still fills the whole frame with 10, 10, 500, 800.
    Rect frame{1, 2, 3, 4};
    EXPECT_FALSE(prefs.GetMainWindowPosition(&frame));
    EXPECT_EQ(frame.top, 10);
    EXPECT_EQ(frame.left, 10);
    EXPECT_EQ(frame.bottom, 500);
    EXPECT_EQ(frame.right, 800);

    // No server of our own and no mail account: nothing to send with.
    const SMTP smtp = ReadSMTP();
    EXPECT_FALSE(smtp.answer);
    EXPECT_EQ(smtp.server, "");
    EXPECT_EQ(smtp.port, -1);
    EXPECT_EQ(smtp.login, "untouched");
}

// Each side falls back by itself: 40 and 900 come from the settings, 10 and 500 from the defaults.
// The answer stays false while a side is missing and turns true once the setter has stored all
// four.
TEST_F(GlobalPreferences, MissingFrameKeysKeepTheirDefaults)
{
    SetInteger("ORVMainWindow:Position:Top", 40);
    SetInteger("ORVMainWindow:Position:Right", 900);
    Rect frame;
    EXPECT_FALSE(prefs.GetMainWindowPosition(&frame));
    EXPECT_EQ(frame.top, 40);
    EXPECT_EQ(frame.left, 10);
    EXPECT_EQ(frame.bottom, 500);
    EXPECT_EQ(frame.right, 900);

    // The sides go top, left, bottom, right, so 30 is the left and 600 the bottom in the checks
    // below.
    ASSERT_TRUE(prefs.SetMainWindowPosition(Rect{20, 30, 600, 1000}));
    EXPECT_TRUE(prefs.GetMainWindowPosition(&frame));
    EXPECT_EQ(frame.left, 30);
    EXPECT_EQ(frame.bottom, 600);
}

// The login counts only when the authentication key says so: "paul" is stored, yet an empty login
// is returned. A missing port key gives 25 until 587 is stored.
TEST_F(GlobalPreferences, AStoredServerWithoutAuthenticationKeyIgnoresTheStoredLogin)
{
    SetText("ORVSMTP:Server", "smtp.example.fr");
    SetText("ORVSMTP:Login", "paul");
    SMTP smtp = ReadSMTP();
    EXPECT_TRUE(smtp.answer);
    EXPECT_EQ(smtp.server, "smtp.example.fr");
    EXPECT_EQ(smtp.port, 25);
    EXPECT_FALSE(smtp.authentication);
    EXPECT_EQ(smtp.login, "");
    EXPECT_EQ(smtp.password, "");

    SetInteger("ORVSMTP:Port", 587);
    EXPECT_EQ(ReadSMTP().port, 587);
}

TEST_F(GlobalPreferences, WithoutAServerOfItsOwnTheMailClientServes)
{
    // No server key is set, so the read falls through to this account and takes its server, port
    // 465 and login. Nothing here supplies a password, which is why it comes back empty although
    // authentication is on.
    mailClient.accounts = std::vector<CPMailDeliveryAccount>{
        {"SMTPAccount", "smtp.fai.fr", false, 465, true, "marie"},
    };
    const SMTP smtp = ReadSMTP();
    EXPECT_TRUE(smtp.answer);
    EXPECT_EQ(smtp.server, "smtp.fai.fr");
    EXPECT_EQ(smtp.port, 465);
    EXPECT_TRUE(smtp.authentication);
    EXPECT_EQ(smtp.login, "marie");
    EXPECT_EQ(smtp.password, "");
}

TEST_F(GlobalPreferences, ThePasswordGoesToTheKeyringOnly)
{
    ASSERT_TRUE(prefs.SetSMTPPreferences(PStr("smtp.example.fr"), 587, true, PStr("paul"), PStr("s3cret")));

    // Looks for the secret under the neighbouring keys as well, in case it was written to the
    // wrong one.
    for (const char* key : {"ORVSMTP:Server", "ORVSMTP:Login", "ORVSMTP:Password"})
        EXPECT_NE(Text(key).value_or(""), "s3cret") << key;
    EXPECT_FALSE(settings->Value("ORVSMTP:Password"));
    // The keyring entry is named from the login and the server, so a change to either one leads to
    // another entry.
    EXPECT_EQ(SystemKeyring().Read("Orvalis", "ORVSMTP:paul@smtp.example.fr").value_or(""), "s3cret");

    const SMTP smtp = ReadSMTP();
    EXPECT_TRUE(smtp.answer);
    EXPECT_EQ(smtp.port, 587);
    EXPECT_TRUE(smtp.authentication);
    EXPECT_EQ(smtp.login, "paul");
    EXPECT_EQ(smtp.password, "s3cret");
}

// A password found in the settings is still honoured on reading. Saving the same values then
// writes it to the keyring and removes the settings key, and a later read must give the same
// answer from the new place.
TEST_F(GlobalPreferences, AFormerClearPasswordIsReadThenMovedToTheKeyring)
{
    SetText("ORVSMTP:Server", "smtp.example.fr");
    SetInteger("ORVSMTP:HasAuthentification", 1);
    SetText("ORVSMTP:Login", "paul");
    SetText("ORVSMTP:Password", "ancien");
    EXPECT_EQ(ReadSMTP().password, "ancien");

    ASSERT_TRUE(prefs.SetSMTPPreferences(PStr("smtp.example.fr"), 25, true, PStr("paul"), PStr("ancien")));
    EXPECT_FALSE(settings->Value("ORVSMTP:Password"));
    EXPECT_EQ(SystemKeyring().Read("Orvalis", "ORVSMTP:paul@smtp.example.fr").value_or(""), "ancien");
    EXPECT_EQ(ReadSMTP().password, "ancien");
}

TEST_F(GlobalPreferences, BrowserIdentification)
{
    // A marker: choosing browser 0 or 5 is accepted but gives no identification, and must leave
    // this stored text alone while the caller's text is emptied.
    SetText("ORVWebViewUserAgent", "before");
    for (int browser : {0, 5}) {
        ASSERT_TRUE(prefs.SetWebViewUserAgentBrowser(browser));
        PStr text("untouched");
        EXPECT_FALSE(prefs.GetWebViewUserAgent(text)) << browser;
        EXPECT_EQ(text.Text(), "") << browser;
        EXPECT_EQ(Text("ORVWebViewUserAgent"), "before") << browser;
    }

    ASSERT_TRUE(prefs.SetWebViewUserAgentBrowser(2));
    PStr text;
    EXPECT_TRUE(prefs.GetWebViewUserAgent(text));
    EXPECT_EQ(text.Text(), kFirefox);
    EXPECT_EQ(Text("ORVWebViewUserAgent"), kFirefox);
}

TEST_F(GlobalPreferences, TheLastGroupIsRememberedOnlyWhileItsFileExists)
{
    const CPFileSpec group = Spec("Comptes.soc");
    Write(group.GetPath(), "group");
    ASSERT_TRUE(prefs.SetUserFileSpec(group));

    // A fresh object has nothing in memory, so the file it finds can only come from the settings
    // the first object wrote.
    ORV5GlobalPreferences nextRun;
    nextRun.IGlobalPreferences();
    CPFileSpec found;
    EXPECT_TRUE(nextRun.HasUserFileSpec());
    EXPECT_TRUE(nextRun.GetUserFileSpec(&found));
    EXPECT_EQ(found, group);

    std::filesystem::remove(group.GetPath());
    // Built after the file is gone: the remembered path is still in the settings, but it no longer
    // counts as a group.
    ORV5GlobalPreferences afterRemoval;
    afterRemoval.IGlobalPreferences();
    EXPECT_FALSE(afterRemoval.HasUserFileSpec());
    EXPECT_FALSE(afterRemoval.GetLastUserFileSpec(&found));
}

// All the sources are empty in turn: nothing remembered, no sample in the examples folder, and no
// queued answer, which the panel treats as a cancel. The panel must have been shown exactly once.
TEST_F(GlobalPreferences, NoGroupFileAnywhereAndACancelledPanelGiveNone)
{
    TestContainer container;
    container.examplesFolder = CPFileSpec(root);
    gContainer = &container;
    prefs.IGlobalPreferences();

    CPFileSpec found;
    EXPECT_FALSE(prefs.GetUserFileSpec(&found));
    ASSERT_EQ(panels.shown.size(), 1u);
    EXPECT_EQ(panels.shown[0].types, (std::vector<unsigned int>{'SOC3', 'USR3'}));
    EXPECT_FALSE(prefs.HasUserFileSpec());
}

TEST_F(GlobalPreferences, TheSampleComesBeforeAskingAndTheAskedFileIsRemembered)
{
    TestContainer container;
    container.examplesFolder = CPFileSpec(root);
    gContainer = &container;
    prefs.IGlobalPreferences();

    const CPFileSpec sample = Spec("Exemple.soc");
    Write(sample.GetPath(), "sample");
    CPFileSpec found;
    EXPECT_TRUE(prefs.GetUserFileSpec(&found));
    EXPECT_EQ(found, sample);
    EXPECT_TRUE(panels.shown.empty());
    // One sample file is present, so asking for number 2 finds nothing.
    EXPECT_FALSE(prefs.GetSampleUserFileSpec(2, &found));

    // With the sample gone the search has to reach the panel, whose answer is queued below. That
    // choice is remembered, as the new object further down confirms through the settings.
    std::filesystem::remove(sample.GetPath());
    const CPFileSpec chosen = Spec("Famille.soc");
    Write(chosen.GetPath(), "group");
    panels.answers.push_back(chosen);
    EXPECT_TRUE(prefs.GetUserFileSpec(&found));
    EXPECT_EQ(found, chosen);
    EXPECT_TRUE(prefs.HasUserFileSpec());

    ORV5GlobalPreferences nextRun;
    nextRun.IGlobalPreferences();
    EXPECT_TRUE(nextRun.GetLastUserFileSpec(&found));
    EXPECT_EQ(found, chosen);
}

}  // namespace
