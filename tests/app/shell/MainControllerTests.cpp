// The delegate and the application object without a display: start-up,
// the application's standard items, the container's fallback, activation,
// files from the system and the end of the run.

#include "app/shell/MainController.h"
#include "framework/core/CPBridge.h"
#include "tests/app/shell/ApplicationTestSupport.h"
#include "tests/framework/core/CPRecordingMenuBarHost.h"
#include "tests/framework/ui/CPRecordingHosts.h"

namespace {

class MainControllerTest : public ApplicationFixture {
protected:
    void SetUp() override
    {
        ApplicationFixture::SetUp();
        mPreviousHosts = CPSetHostFactory(&hosts);
        mPreviousMenuBar = CPSetMenuBarHost(&menuBar);
        controller = std::make_unique<MainController>([this] { return MakeApplication(); });
    }
    void TearDown() override
    {
        controller.reset();
        CPSetMenuBarHost(mPreviousMenuBar);
        CPSetHostFactory(mPreviousHosts);
        ApplicationFixture::TearDown();
    }

    void Start(std::function<void()> quit = {})
    {
        controller->AwakeFromNib(std::move(quit));
        ASSERT_NE(made, nullptr);
        ASSERT_EQ(gCocoaApplication, made);
    }
    // Closes every main window as the user would.
    void CloseMainWindows()
    {
        while (ORVMainWindow* window = ORVFrontMainWindow())
            window->DoCommand(kCPCloseCommand);
        ASSERT_EQ(ORVMainWindow::sMainWindowCount, 0);
    }

    CPRecordingHostFactory hosts;
    CPRecordingMenuBarHost menuBar;
    std::unique_ptr<MainController> controller;

private:
    CPHostFactory* mPreviousHosts = nullptr;
    CPMenuBarHost* mPreviousMenuBar = nullptr;
};

TEST_F(MainControllerTest, StartUpFillsMenusOneAndTwoThenInitialisesThenMakesOneMainWindow)
{
    Start();
    EXPECT_EQ(menuBar.Commands(1), (std::vector<unsigned long>{2, 3}));
    EXPECT_EQ(menuBar.Commands(2), (std::vector<unsigned long>{14}));
    EXPECT_EQ(log, (std::vector<std::string>{"IContainer with 2 items in menu 1 and 0 main windows", "update check"}));
    EXPECT_EQ(gContainer, made);
    EXPECT_TRUE(made->IsInited());
    EXPECT_EQ(ORVMainWindow::sMainWindowCount, 1);
    EXPECT_EQ(made->GetNbOfMainWindows(), 1u);
    ASSERT_NE(ORVFrontMainWindow(), nullptr);
    // The first window is given no context: it stays on its home display.
    EXPECT_EQ(ORVFrontMainWindow()->GetSelectedDocumentItem(), 1);
    EXPECT_EQ(ORVFrontMainWindow()->GetUserPreferences(), nullptr);
    // The delegate answers the menu bar host's application items.
    EXPECT_EQ(QtGetApplicationActions(), controller.get());
    EXPECT_EQ(QtGetMenuCommandFallback(), controller.get());
}

TEST_F(MainControllerTest, AMainWindowMadeDuringInitialisationIsTheOnlyOne)
{
    configure = [](RecordingApplication& application) { application.windowDuringInit = true; };
    Start();
    EXPECT_EQ(ORVMainWindow::sMainWindowCount, 1);
}

// The documents close while the windows that show them are there, then the
// windows go, first to last.
TEST_F(MainControllerTest, TerminatingClosesTheDocumentsThenKillsTheMainWindowsFirstToLast)
{
    Start();
    CloseMainWindows();
    new NotingMainWindow(*made, "first", log);
    new NotingMainWindow(*made, "second", log);
    new NotingMainWindow(*made, "third", log);
    made->CompteOpened(*new TestCompte("Banque", &log));
    log.clear();

    EXPECT_TRUE(controller->ApplicationShouldTerminate());
    EXPECT_EQ(log, (std::vector<std::string>{"Banque", "application deleted", "first deleted", "second deleted",
                                             "third deleted"}));
    EXPECT_EQ(ORVMainWindow::sMainWindowCount, 0);
    EXPECT_EQ(gCocoaApplication, nullptr);
    EXPECT_EQ(gContainer, nullptr);
    EXPECT_EQ(gMenuBar, nullptr);
}

TEST_F(MainControllerTest, ActivationMakesAMainWindowOnlyWhenInitialisedWithNoneLeft)
{
    // Nothing before the application object exists.
    controller->ApplicationDidBecomeActive();
    EXPECT_EQ(ORVMainWindow::sMainWindowCount, 0);

    Start();
    controller->ApplicationDidBecomeActive();
    EXPECT_EQ(ORVMainWindow::sMainWindowCount, 1);

    CloseMainWindows();
    TestGroup group;
    gUserPrefs = &group;
    EXPECT_TRUE(controller->ApplicationShouldHandleReopen(true));
    ASSERT_EQ(ORVMainWindow::sMainWindowCount, 1);
    // A window made now gets its context: the current group.
    EXPECT_EQ(ORVFrontMainWindow()->GetUserPreferences(), &group);
    ORVFrontMainWindow()->SetUserPreferences(nullptr, true);
    gUserPrefs = nullptr;
}

TEST_F(MainControllerTest, ActivationBeforeTheApplicationIsInitialisedMakesNoWindow)
{
    configure = [](RecordingApplication& application) { application.initialise = false; };
    Start();
    ASSERT_FALSE(made->IsInited());
    CloseMainWindows();
    controller->ApplicationDidBecomeActive();
    EXPECT_TRUE(controller->ApplicationShouldHandleReopen(false));
    EXPECT_EQ(ORVMainWindow::sMainWindowCount, 0);
}

TEST_F(MainControllerTest, CommandsNoWindowTakesReachTheContainerWhichDisablesWhatItDoesNotKnow)
{
    // Without an application object every command is disabled and goes
    // nowhere.
    EXPECT_FALSE(controller->ValidateMenuItem(42));
    controller->HandleMenuAction(42);

    Start();
    CloseMainWindows();
    log.clear();
    QtMenuCommandFallback* fallback = QtGetMenuCommandFallback();
    ASSERT_NE(fallback, nullptr);
    EXPECT_TRUE(fallback->ValidateMenuCommand(42));
    EXPECT_FALSE(fallback->ValidateMenuCommand(43));  // known, disabled
    EXPECT_FALSE(fallback->ValidateMenuCommand(77));  // unknown
    fallback->HandleMenuCommand(42);
    fallback->HandleMenuCommand(77);
    EXPECT_EQ(log, (std::vector<std::string>{"command 42", "command 77"}));
}

TEST_F(MainControllerTest, TheApplicationItemsActOnTheFrontMainWindow)
{
    Start();
    QtApplicationActions* actions = QtGetApplicationActions();
    ASSERT_NE(actions, nullptr);
    ORVMainWindow* window = ORVFrontMainWindow();
    ASSERT_NE(window, nullptr);
    log.clear();

    // About follows the window's command 1 and selects the about display.
    EXPECT_TRUE(actions->ValidateApplicationAction(QtApplicationAction::About));
    made->enabled.erase(1);
    EXPECT_FALSE(actions->ValidateApplicationAction(QtApplicationAction::About));
    dialogs.shown.clear();
    actions->DoApplicationAction(QtApplicationAction::About);
    EXPECT_EQ(window->GetDisplayID(), ORVMainWindow::kAboutDisplay);
    // Until the web displays come, the about display builds nothing and is
    // a message naming the program.
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].message.rfind("Orvalis", 0), 0u) << dialogs.shown[0].message;

    // Preferences and the update check are the window's commands, which it
    // passes on to the container; the support information is the window's.
    EXPECT_TRUE(actions->ValidateApplicationAction(QtApplicationAction::Preferences));
    actions->DoApplicationAction(QtApplicationAction::Preferences);
    actions->DoApplicationAction(QtApplicationAction::CheckUpdate);
    dialogs.shown.clear();
    actions->DoApplicationAction(QtApplicationAction::SupportInfos);
    EXPECT_EQ(window->GetDisplayID(), ORVMainWindow::kSupportDisplay);
    // And the support display the program and the system it runs on.
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_NE(dialogs.shown[0].message.find("Orvalis"), std::string::npos) << dialogs.shown[0].message;
    EXPECT_NE(dialogs.shown[0].message.find("Linux"), std::string::npos) << dialogs.shown[0].message;
    controller->PerformStandardAction(MainController::StandardAction::Print);
    EXPECT_EQ(log, (std::vector<std::string>{"command 99999", "command 9901", "command 9"}));

    // Without a main window they do nothing and are disabled, but the
    // support information, which the container validates.
    CloseMainWindows();
    log.clear();
    for (auto action : {QtApplicationAction::Preferences, QtApplicationAction::About, QtApplicationAction::CheckUpdate})
        EXPECT_FALSE(actions->ValidateApplicationAction(action));
    EXPECT_TRUE(actions->ValidateApplicationAction(QtApplicationAction::SupportInfos));
    EXPECT_TRUE(actions->ValidateApplicationAction(QtApplicationAction::Quit));
    actions->DoApplicationAction(QtApplicationAction::Preferences);
    actions->DoApplicationAction(QtApplicationAction::SupportInfos);
    EXPECT_TRUE(log.empty());
}

TEST_F(MainControllerTest, OnlyExistingFilesAreOpenedFromTheSystem)
{
    Start();
    std::filesystem::create_directories(root / "Dossier");
    Write(root / "Notes", "text");
    CPSetFileType(Spec("Notes"), 'TEXT');
    dialogs.shown.clear();
    // Each refusal is told, with the path as it was given.
    const std::pair<std::string, std::string> refused[] = {
        {"Dossier", "c'est un dossier, pas un document."},
        {"Absent", "ce fichier n'existe pas."},
        {"Notes", "ce n'est ni un groupe de comptes ni un compte."},
    };
    for (const auto& [name, why] : refused) {
        SCOPED_TRACE(name);
        dialogs.shown.clear();
        EXPECT_FALSE(controller->OpenFile((root / name).string()));
        ASSERT_EQ(dialogs.shown.size(), 1u);
        unsigned char expected[256];
        CPUtf8ToPString("Impossible d'ouvrir « " + (root / name).string() + " » : " + why, expected);
        EXPECT_EQ(dialogs.shown[0].kind, CPRecordingDialogs::Kind::Alert);
        EXPECT_EQ(dialogs.shown[0].message, std::string(reinterpret_cast<const char*>(expected + 1), expected[0]));
    }
    // A path longer than a length-prefixed text is used whole.
    const std::filesystem::path deep = root / std::string(200, 'a') / std::string(100, 'b');
    std::filesystem::create_directories(deep.parent_path());
    Write(deep, "text");
    CPSetFileType(CPFileSpec(deep), 'SOC3');
    CloseMainWindows();
    log.clear();
    // A group file: a main window comes first, and stays though the group
    // does not open.
    EXPECT_TRUE(controller->OpenFile(deep.string()));
    EXPECT_EQ(log,
              (std::vector<std::string>{"open group bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb"
                                        "bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb with 1 main windows"}));
    EXPECT_EQ(ORVMainWindow::sMainWindowCount, 1);
}

// Only the run's end closes the documents (and asks when one cannot be
// written): a controller deleted without it closes and asks nothing.
TEST_F(MainControllerTest, AControllerDeletedWithoutTheRunsEndClosesAndAsksNothing)
{
    Start();
    std::vector<std::string> closings;
    auto* compte = new TestCompte("Banque", &log);
    compte->closings = &closings;
    compte->failingClosings = 1;  // the closing's write would meet a full disk
    made->CompteOpened(*compte);
    log.clear();
    controller.reset();
    EXPECT_TRUE(closings.empty());
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(gCocoaApplication, nullptr);
    EXPECT_EQ(ORVMainWindow::sMainWindowCount, 0);
    EXPECT_EQ(log.front(), "application deleted");
}

TEST_F(MainControllerTest, QuittingEndsTheRunOnceThroughTheTerminatePath)
{
    int quits = 0;
    Start([&] { ++quits; });
    log.clear();
    QtGetApplicationActions()->DoApplicationAction(QtApplicationAction::Quit);
    controller->Terminate();
    EXPECT_EQ(quits, 1);
    EXPECT_TRUE(controller->IsTerminated());
    EXPECT_EQ(log, std::vector<std::string>{"application deleted"});
    EXPECT_EQ(gCocoaApplication, nullptr);
    EXPECT_EQ(ORVMainWindow::sMainWindowCount, 0);
}

}  // namespace
