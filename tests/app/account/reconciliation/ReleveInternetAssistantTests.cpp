// The statement import assistant: the bank's address and the user's
// identifier, then the format and the downloaded file; only a finished
// assistant stores the settings and loads the file.

#include "app/account/reconciliation/ORVReleveInternetAssistantForm.h"
#include "framework/core/CPBridge.h"
#include "framework/forms/CPFormViewItems.h"
#include "framework/ui/CPWindow.h"
#include "tests/app/account/reconciliation/ReconciliationTestSupport.h"
#include "tests/framework/core/CPRecordingDialogs.h"
#include "tests/framework/persistence/CPRecordingFilePanels.h"

namespace {

// Drives the assistant through its own fields and buttons, then compares the settings kept by the
// account and the calls noted by the loader. StoreSettings gives the account a known start, Start
// opens the assistant and fills in its first step, FormatPanel moves on to the second, and Stored
// reads back what the account holds. FormatPanel needs a form still on its first step, so it
// follows Start. The file dialog that ends the assistant takes its answer from the recorded
// panels, and no queued answer means a cancel.
class ReleveInternetAssistantTest : public ReconciliationTest {
protected:
    void SetUp() override
    {
        ReconciliationTest::SetUp();
        MakeModule();
    }
    // Reads the present settings first and writes the whole record back, so that the fields not
    // set here, such as the login, keep their values.
    void StoreSettings(PointageTelematiqueType type, const std::string& url)
    {
        ORVComptePointagePrefs settings;
        compte->GetPrefs(&settings);
        settings.type = type;
        SetPascal(settings.url, url);
        compte->SetPrefs(settings);
    }
    ORVComptePointagePrefs Stored() const
    {
        ORVComptePointagePrefs settings;
        compte->GetPrefs(&settings);
        return settings;
    }
    // Opens the assistant and types into the first step's two fields.
    ORVReleveInternetAssistantForm* Start(const std::string& url, const std::string& login)
    {
        ORVReleveInternetAssistantForm* form = DisplayCompteReleveInternetAssistantForm(*module);
        EXPECT_EQ(CPWindow::sModalWindow, form->GetWindow());
        auto* welcome = dynamic_cast<ORVReleveInternetAssistantFormWelcomePanel*>(form->GetCurrentPanel());
        EXPECT_TRUE(welcome);
        unsigned char text[256];
        SetPascal(text, url);
        welcome->GetUrlField()->EnterText(text);
        SetPascal(text, login);
        welcome->GetLoginField()->EnterText(text);
        return form;
    }
    // Gives null when Next leads to some other step, because the cast then fails; the tests stop
    // on that with ASSERT_TRUE before they touch a button.
    static ORVReleveInternetAssistantFormFormatPanel* FormatPanel(ORVReleveInternetAssistantForm* form)
    {
        EXPECT_TRUE(form->GetNavigationButton(kCPAssistantNextItem)->Push());
        return dynamic_cast<ORVReleveInternetAssistantFormFormatPanel*>(form->GetCurrentPanel());
    }

    // Each recorder is declared before its scope. Members are destroyed in reverse order, so a
    // scope ends while the recorder it refers to still exists.
    CPRecordingDialogs dialogs;
    CPRecordingDialogs::Scope dialogsScope{dialogs};
    CPRecordingFilePanels panels;
    CPRecordingFilePanels::Scope panelsScope{panels};
    AppendingStatementLoader loader;
};

TEST_F(ReleveInternetAssistantTest, AFormatSetElsewhereLeavesBothButtonsOffAndNextDisabled)
{
    // Type 1 belongs to neither button: type 0 turns the standard one on, and the American one
    // stores 2, as the tests below show.
    StoreSettings(1, "");
    ORVReleveInternetAssistantForm* form = Start("", "");
    ORVReleveInternetAssistantFormFormatPanel* panel = FormatPanel(form);
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->GetStandardFormat()->GetValue(), 0);
    EXPECT_EQ(panel->GetAmericanFormat()->GetValue(), 0);
    EXPECT_FALSE(form->GetNavigationButton(kCPAssistantNextItem)->IsEnabled());
    panel->GetAmericanFormat()->Click();
    EXPECT_TRUE(form->GetNavigationButton(kCPAssistantNextItem)->IsEnabled());
    EXPECT_TRUE(form->GetNavigationButton(kCPAssistantQuitItem)->Push());
    // The click on the American format changed the form only; after Quit the account still holds
    // 1, not 2.
    EXPECT_EQ(Stored().type, 1);
}

TEST_F(ReleveInternetAssistantTest, QuittingOrCancellingTheFileStoresNothing)
{
    StoreSettings(0, "https://old.example");
    ORVReleveInternetAssistantForm* form = Start("https://bank.example", "jdupont");
    EXPECT_TRUE(form->GetNavigationButton(kCPAssistantQuitItem)->Push());
    EXPECT_EQ(Text(Stored().url), "https://old.example");

    form = Start("https://bank.example", "jdupont");
    ORVReleveInternetAssistantFormFormatPanel* panel = FormatPanel(form);
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->GetStandardFormat()->GetValue(), 1);
    panel->GetAmericanFormat()->Click();
    EXPECT_TRUE(form->GetNavigationButton(kCPAssistantNextItem)->Push());  // the file dialog, cancelled
    // A cancelled file dialog ends the assistant too: no modal window is left behind.
    EXPECT_EQ(CPWindow::sModalWindow, nullptr);
    const ORVComptePointagePrefs settings = Stored();
    EXPECT_EQ(settings.type, 0);
    EXPECT_EQ(Text(settings.url), "https://old.example");
    // No login was ever stored, so an empty one proves that the typed name did not reach the
    // account.
    EXPECT_EQ(Text(settings.login), "");
    EXPECT_TRUE(loader.calls.empty());
}

TEST_F(ReleveInternetAssistantTest, FinishingStoresTheSettingsAndLoadsTheFileWithItsDates)
{
    const std::filesystem::path statement = root / "releve.qif";
    // One line, with tabs between its fields and a carriage return at its end. 05/06/24 is a valid
    // date in either order, 5 June or 6 May, so the text alone cannot tell the format; the flag
    // checked below does.
    std::ofstream(statement, std::ios::binary) << "OPER\t05/06/24\tPRLV\t-42\t\t\r";
    // Queued before the last Next, since the dialog asks for its answer while that push is
    // running.
    panels.answers.push_back(CPFileSpec(statement));
    ORVReleveInternetAssistantForm* form = Start("https://bank.example", "jdupont");
    ORVReleveInternetAssistantFormFormatPanel* panel = FormatPanel(form);
    ASSERT_TRUE(panel);
    panel->GetAmericanFormat()->Click();
    EXPECT_TRUE(form->GetNavigationButton(kCPAssistantNextItem)->Push());

    const ORVComptePointagePrefs settings = Stored();
    EXPECT_EQ(settings.type, 2);
    EXPECT_EQ(Text(settings.url), "https://bank.example");
    EXPECT_EQ(Text(settings.login), "jdupont");
    ASSERT_EQ(loader.calls.size(), 1u);
    EXPECT_EQ(loader.calls[0].file, "releve.qif");
    EXPECT_TRUE(loader.calls[0].american);
    EXPECT_EQ(module->GetShownLines().GetNumItems(), 1u);
}

}  // namespace
