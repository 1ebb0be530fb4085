/*
 * Drives the container through GetCommandState and DoCommand and checks which commands are
 * enabled, which handler each one reaches and what the call reports as handled. DispatchContainer
 * replaces the handlers with labels pushed onto a list, and PassingMainWindow sends commands back
 * to the container to exercise the routing between the two. Tests set the globals gUserPrefs and
 * gFrontMainWindow to local objects to stand for an open group and a front window. The fixture
 * clears both after each test.
 */
#include "app/application/ORVPreferencesForm.h"
#include "framework/accounting/CPLaunchCalculator.h"
#include "system/ProcessLauncher.h"
#include "tests/app/application/ContainerTestSupport.h"
#include "tests/system/RecordingSystemDoubles.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// A container whose command handlers note their calls instead of running.
class DispatchContainer : public TestContainer {
public:
    using ORVContainer::DoImportNewComptes;
    using ORVContainer::DoMakeNewComptes;
    using ORVContainer::DoNewUserPreferences;

    std::vector<std::string> calls;

    void DoAbout() override { calls.push_back("about"); }
    void DoNewCompte() override { calls.push_back("new account"); }
    bool OpenDocument() override
    {
        // The false returned here does not reach the caller of DoCommand: command 3 is still
        // expected to count as handled.
        calls.push_back("open account");
        return false;
    }
    void DoNewUserPreferences() override { calls.push_back("new group"); }
    bool DoOpenUserPreferences() override
    {
        calls.push_back("open group");
        return false;
    }
    void DoMakeNewComptes() override { calls.push_back("first accounts"); }
    void DoImportNewComptes() override { calls.push_back("import accounts"); }
    void CloseAllComptes() override
    {
        calls.push_back("close accounts");
        // Unlike the other handlers, this one also runs the inherited version after noting the
        // call.
        TestContainer::CloseAllComptes();
    }
    // Returns true, yet command 2900 is expected to report false: what DoCommand answers is not
    // this result. The same holds for the two loaders below.
    bool LoadLastUserPrefs() override
    {
        calls.push_back("last group");
        return true;
    }
    bool LoadUserUserPrefs() override
    {
        calls.push_back("user group");
        return true;
    }
    bool LoadSampleUserPrefs(int n) override
    {
        calls.push_back("sample " + std::to_string(n));
        return true;
    }
    void DoUserPreferencesShow() override { calls.push_back("show group"); }
    void DoUserNewMainWindow() override { calls.push_back("new main window"); }
    void DoUserOpenManuelPDF() override { calls.push_back("manual"); }
    void DoUserOpenManuelHTML() override { calls.push_back("help"); }
    void DoGetSupportInfos() override { calls.push_back("support"); }
    void DoPreferences() override { calls.push_back("preferences"); }
};

// A main window that notes what it is asked and passes the commands it does
// not handle back to the container, as main windows do.
class PassingMainWindow : public ORVMainWindowInterface {
public:
    std::vector<std::pair<short, bool>> displays;
    std::vector<unsigned long> commands;
    // Chooses the way back: true names this window as the source through DoCommandFrom, false uses
    // plain DoCommand, which is not told where the command came from.
    bool throughDoCommandFrom = true;

    bool SelectDocumentItem(short, bool, bool) override { return true; }
    void SelectDisplay(short display, bool show) override { displays.emplace_back(display, show); }
    void GoHome() override {}
    void GoAssistance() override {}
    bool DoCommand(unsigned long command) override
    {
        // Noted before it is passed on, so a command that came round a second time would show up
        // as a second entry.
        commands.push_back(command);
        return throughDoCommandFrom ? gContainer->DoCommandFrom(*this, command) : gContainer->DoCommand(command);
    }
};

class Commands : public ContainerFixture {
protected:
    void SetUp() override
    {
        ContainerFixture::SetUp();
        container.IContainer();
        // Drops what IContainer logged, so that a test can compare the whole log with what it
        // caused itself.
        container.log.clear();
    }
    void TearDown() override
    {
        // Both globals may point to locals of the test body, which are gone by now. They are
        // cleared before the base teardown so that nothing there can follow them.
        gFrontMainWindow = nullptr;
        gUserPrefs = nullptr;
        ContainerFixture::TearDown();
    }

    // The enabled state; fails when the container does not know the command
    // or touches the check mark.
    bool Enabled(unsigned long command)
    {
        // The result starts as the opposite of the check mark, and both swap at each call: true
        // and false on the first, false and true on the second. A command that left the enabled
        // state unset would thus give alternating answers over a list and fail a uniform
        // expectation.
        bool enabled = !mFlip;
        bool checkMark = mFlip;
        mFlip = !mFlip;
        EXPECT_TRUE(container.GetCommandState(command, &enabled, &checkMark)) << command;
        // mFlip has already been turned over, so its negation is the value the check mark started
        // with.
        EXPECT_EQ(checkMark, !mFlip) << "check mark of " << command;
        return enabled;
    }

    DispatchContainer container;

private:
    bool mFlip = false;  // both values of the check mark are seen untouched
};

// Disabled while gUserPrefs is null, enabled as soon as a group is set.
const std::vector<unsigned long> kGroupCommands = {2, 3, 1026, 1031, 1032, 9301, 9302, 9310};
// Expected to be enabled even with no group open. Some of them, such as 1030 and 1036, still
// depend on an installed service.
const std::vector<unsigned long> kAlwaysCommands = {1,    10,   1024, 1025, 1030, 1036, 2900, 2901, 2902,
                                                    2903, 8100, 8104, 8200, 8206, 9391, 9600, 9601, 9602,
                                                    9603, 9605, 9606, 9800, 9901, 9903, 99999};
// Disabled even with a group open, and refused by DoCommand; the container knows them but leaves
// them to others.
const std::vector<unsigned long> kDocumentCommands = {5, 6, 8, 9, 18, 500, 501, 930, 1027, 1033, 1034, 1115};

}  // namespace

TEST_F(Commands, EnablingFollowsTheGroupAndTheOpenAccounts)
{
    for (unsigned long command : kGroupCommands)
        EXPECT_FALSE(Enabled(command)) << command;
    for (unsigned long command : kAlwaysCommands)
        EXPECT_TRUE(Enabled(command)) << command;
    // Command 1035 is in none of the lists because it follows the open accounts: it is enabled
    // only between CompteOpened and CompteBeingClosed.
    EXPECT_FALSE(Enabled(1035));

    TestGroup group;
    gUserPrefs = &group;
    for (unsigned long command : kGroupCommands)
        EXPECT_TRUE(Enabled(command)) << command;

    TestCompte compte("Courant", nullptr);
    container.CompteOpened(compte);
    EXPECT_TRUE(Enabled(1035));
    container.CompteBeingClosed(compte);
    EXPECT_FALSE(Enabled(1035));
}

// A command whose window comes through a service the program has not
// installed is disabled, whatever its own rule says, until the service is
// there.
TEST_F(Commands, CommandsOfAMissingServiceAreDisabled)
{
    // With a group open the commands' own rules are met, so a disabled result below can only come
    // from the missing service.
    TestGroup group;
    gUserPrefs = &group;
    const struct {
        const char* service;
        std::function<void(bool)> install;
        std::vector<unsigned long> commands;
    } services[] = {
        {"assistants",
         [this](bool on) { ORVSetAssistantService(on ? &assistants : nullptr); },
         {2, 1030, 1036}},
        {"record dialogs",
         [this](bool on) { ORVSetRecordDialogs(on ? &recordDialogs : nullptr); },
         {1026, 1031, 1032}},
    };
    for (const auto& entry : services) {
        SCOPED_TRACE(entry.service);
        entry.install(false);
        for (unsigned long command : entry.commands)
            EXPECT_FALSE(Enabled(command)) << command;
        // The others keep their own rule.
        EXPECT_TRUE(Enabled(3));
        EXPECT_TRUE(Enabled(1024));
        // Put back before the next entry, so that one service at a time is missing.
        entry.install(true);
        for (unsigned long command : entry.commands)
            EXPECT_TRUE(Enabled(command)) << command;
    }
}

TEST_F(Commands, DocumentCommandsAreKnownDisabledAndNotHandled)
{
    TestGroup group;
    gUserPrefs = &group;
    for (unsigned long command : kDocumentCommands) {
        // Enabled also checks that the container recognises the command, which sets these apart
        // from the unknown ones.
        EXPECT_FALSE(Enabled(command)) << command;
        EXPECT_FALSE(container.DoCommand(command)) << command;
    }
    EXPECT_TRUE(container.calls.empty());
}

TEST_F(Commands, UnknownCommandsAreLeftAlone)
{
    // Several of these sit right beside known numbers: 8099 before 8100, 8400 after 8399, 9604
    // between 9603 and 9605, 100000 after 99999. A range test that is off by one would catch them.
    for (unsigned long command : {11ul, 4ul, 8099ul, 8400ul, 9604ul, 100000ul}) {
        bool enabled = true;
        bool checkMark = true;
        EXPECT_FALSE(container.GetCommandState(command, &enabled, &checkMark)) << command;
        // Both flags went in as true, so a false here means the container wrote to the state of a
        // command it does not know.
        EXPECT_TRUE(enabled && checkMark) << command;
        EXPECT_FALSE(container.DoCommand(command)) << command;
    }
    EXPECT_TRUE(container.calls.empty());
}

// No group or account is open here, yet 2, 3 and 1035 still reach their handlers: DoCommand does
// not check the enabled state, so callers must do that themselves.
TEST_F(Commands, EachCommandRunsItsHandler)
{
    struct Case {
        unsigned long command;
        const char* call;  // null: nothing is called
        bool handled;
    };
    const Case cases[] = {
        {1, "about", true},
        {2, "new account", true},
        {3, "open account", true},
        {10, nullptr, false},
        {1024, "new group", true},
        {1025, "open group", true},
        {1030, "first accounts", true},
        {1035, "close accounts", true},
        {1036, "import accounts", true},
        {2900, "last group", false},
        {2901, "user group", false},
        {2902, "sample 1", false},
        {2903, "sample 2", false},
        {9301, nullptr, true},
        {9302, nullptr, true},
        {9310, "show group", true},
        {9391, "new main window", true},
        {9600, nullptr, true},
        {9601, nullptr, true},
        {9602, "manual", true},
        {9603, "help", true},
        {9903, "support", true},
        {99999, "preferences", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        container.calls.clear();
        EXPECT_EQ(container.DoCommand(c.command), c.handled);
        // Compares the whole list, so a second handler called by the same command fails as well as
        // a missing one.
        EXPECT_EQ(container.calls, c.call ? std::vector<std::string>{c.call} : std::vector<std::string>{});
    }
    // Covers the whole table: no case may have opened a dialog, including those that are handled
    // without a noted call.
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_TRUE(recordDialogs.empruntPlacementDialogs.empty());

    EXPECT_TRUE(container.DoCommand(9901));
    // The log must hold this single entry, so the cases above, even 1035 with its inherited close,
    // must have logged nothing.
    EXPECT_EQ(container.log, std::vector<std::string>{"forced update check"});
}

TEST_F(Commands, CalculatorsShowTheirDisplayInTheFrontMainWindow)
{
    // The pairs are listed because no fixed offset links them: 8101 gives 9005 but 8102 gives
    // 9011, and 8103 goes back to 9006.
    const std::pair<unsigned long, short> calculators[] = {
        {8100, 9004}, {8101, 9005}, {8102, 9011}, {8103, 9006}, {8104, 9007}, {8200, 9009},
        {8201, 9010}, {8202, 9012}, {8203, 9013}, {8204, 9014}, {8205, 9015}, {8206, 9016},
    };
    for (const auto& [command, display] : calculators)
        EXPECT_TRUE(container.DoCommand(command)) << "no window: nothing happens";

    PassingMainWindow window;
    gFrontMainWindow = &window;
    std::vector<std::pair<short, bool>> expected;
    for (const auto& [command, display] : calculators) {
        EXPECT_TRUE(container.DoCommand(command)) << command;
        expected.emplace_back(display, false);
    }
    EXPECT_EQ(window.displays, expected);
    // The window is asked for a display directly and never receives the command itself.
    EXPECT_TRUE(window.commands.empty());
}

TEST_F(Commands, WindowCommandsGoToTheFrontMainWindowButNeverBackToItsSource)
{
    // Without a front window these commands are both disabled and unhandled, whereas the
    // calculators above count as handled.
    EXPECT_FALSE(Enabled(8300));
    EXPECT_FALSE(container.DoCommand(8300));

    PassingMainWindow window;
    gFrontMainWindow = &window;
    EXPECT_TRUE(Enabled(8350));

    // From the window itself: the container does not hand it back.
    EXPECT_FALSE(window.DoCommand(8300));
    // One entry: the window notes 8300 and passes it to DoCommandFrom, and the container sees that
    // the source is the window it would have chosen and answers false.
    EXPECT_EQ(window.commands, std::vector<unsigned long>{8300});

    // From elsewhere: handed on once; what the window passes back, even by
    // the plain route, goes no further.
    window.commands.clear();
    window.throughDoCommandFrom = false;
    // The container hands 8399 to the window, which calls DoCommand again without naming itself.
    // The container must notice that it is already handing the command on, or the two would call
    // each other without end.
    EXPECT_FALSE(container.DoCommand(8399));
    EXPECT_EQ(window.commands, std::vector<unsigned long>{8399});
}

TEST_F(Commands, TheLoanEditorKeepsTheUsersValuesAndNewRecordsHaveTheirKind)
{
    TestGroup group;
    gUserPrefs = &group;
    PlacementEmprunt answer;
    answer.montant = 250000;
    answer.duree = 20;
    // The first dialog gets this answer and the second, cancelled one gets the empty answer queued
    // below.
    recordDialogs.empruntPlacementAnswers.push_back(answer);
    EXPECT_TRUE(container.DoCommand(1026));
    recordDialogs.empruntPlacementAnswers.push_back(std::nullopt);  // cancelled
    EXPECT_TRUE(container.DoCommand(1026));
    EXPECT_TRUE(container.DoCommand(1031));
    EXPECT_TRUE(container.DoCommand(1032));

    const auto& shown = recordDialogs.empruntPlacementDialogs;
    ASSERT_EQ(shown.size(), 4u);
    // Same address both times, so 1026 edits one lasting record rather than a fresh copy.
    EXPECT_EQ(shown[0].record, shown[1].record) << "the container's own record";
    EXPECT_FALSE(shown[0].showItem2);
    // Packed fields are copied out before they are compared.
    const double defaultMontant = PlacementEmprunt().montant;
    // The values are those at the moment the dialog opened: this entry still has the default
    // amount although the same record later held 250000.
    EXPECT_EQ(double(shown[0].values.montant), defaultMontant);
    EXPECT_EQ(double(shown[1].values.montant), 250000);
    EXPECT_EQ(int(shown[1].values.duree), 20);
    // Commands 1031 and 1032 differ in the type they preset, 0 and 3, and both start from the
    // default amount, not from the 250000 kept by the editor.
    EXPECT_EQ(int(shown[2].values.type), 0);
    EXPECT_EQ(int(shown[3].values.type), 3);
    EXPECT_EQ(double(shown[2].values.montant), defaultMontant);
    EXPECT_NE(shown[2].record, shown[0].record);
}

TEST_F(Commands, TheCalculatorCommandStartsTheConfiguredProgram)
{
    auto recording = std::make_unique<RecordingProcessLauncher>();
    // Kept because the installation takes ownership; it must not be used after the previous
    // launcher is put back at the end.
    RecordingProcessLauncher* launcher = recording.get();
    auto previous = InstallProcessLauncher(std::move(recording));
    PreferenceValue program;
    program.text = "galculator";
    // Stored before the command runs, since the program to start comes from this setting.
    ASSERT_TRUE(settings->SetValue(kCPCalculatorProgramKey, program));

    launcher->startable = {"galculator"};
    EXPECT_TRUE(container.DoCommand(9800));
    ASSERT_EQ(launcher->starts.size(), 1u);
    EXPECT_EQ(launcher->starts[0].program, "galculator");
    EXPECT_TRUE(dialogs.shown.empty());

    // One that cannot start: the user is told.
    launcher->startable.clear();
    // A failed start still counts as handled; the failure is reported by the dialog alone.
    EXPECT_TRUE(container.DoCommand(9800));
    // Attempts are counted, not successes, so the start that failed makes the second entry.
    EXPECT_EQ(launcher->starts.size(), 2u);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    // The literal is split after the last escape because a hexadecimal escape takes in every hex
    // digit that follows, and the next letter, e, is one.
    EXPECT_EQ(dialogs.shown[0].message,
              "Aucune calculatrice n'a pu \x90tre lanc\x8E"
              "e.");
    InstallProcessLauncher(std::move(previous));
}
