// A first start with files on the command line: the files are what the user
// asked for, so the first-accounts assistant stays away and nothing but the
// files' own messages comes up; the main window then has the focus, and the
// menu keys reach their commands without a click first.

#include "app/group/assistants/ORVUserNewComptesAssistant.h"
#include "app/mainwindow/ORVMainWindow.h"
#include "app/shell/MainController.h"
#include "framework/persistence/CPFileStream.h"
#include "tests/program/FilePanelSupport.h"
#include "tests/program/SampleAccountSupport.h"

#include <QApplication>
#include <QGuiApplication>
#include <QTest>
#include <QWindow>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

const QString kFirstStartAssistant = QStringLiteral("Assistant de création de comptes");

class CommandLineStartProgram : public SampleAccountProgramTest {
protected:
    void SetUp() override
    {
        SampleAccountProgramTest::SetUp();
        // The sample group, made by a run of its own without assistants;
        // no group is remembered after it, so the next run is a first start.
        const int code = Run([&] { MakeSampleGroup(); });
        ASSERT_EQ(code, 0);
        ASSERT_TRUE(std::filesystem::is_regular_file(examples / "Exemple"));
        alerts.clear();
        ORVUserNewComptesAssistantForm::ResetStaticsForTesting();
        InstallRows({"ORVSetAssistantService"});
    }
    void TearDown() override
    {
        ORVSetAssistantService(nullptr);
        SampleAccountProgramTest::TearDown();
    }

    // A run that only makes the group `name`, beside the examples, the group
    // of the last run. It is a first start when no group is remembered yet,
    // so it runs without the assistants: the first-accounts assistant would
    // come up, and the run would quit with it still up, its modal run asked
    // for, at the head of the modal windows of every later run in this
    // process.
    void RememberGroup(const char* name)
    {
        ORVSetAssistantService(nullptr);
        ASSERT_EQ(Run([&] {
                      CPFileSpec last(examples / name);
                      ASSERT_TRUE(gContainer->ChangeUserPreferences(last, true, false));
                      gContainer->CloseAllComptes();
                      gContainer->CloseUserPreferences(&gUserPrefs);
                  }),
                  0);
        InstallRows({"ORVSetAssistantService"});
    }
};

struct CommandLineCase {
    const char* file;  // beside the examples, or missing
    bool groupOpened;
    std::vector<std::string> alerts;
};

TEST_F(CommandLineStartProgram, AFileOnTheCommandLineKeepsTheFirstStartAssistantAway)
{
    const CommandLineCase cases[] = {
        {"Exemple", true, {}},
        {"Absent", false, {"Impossible d'ouvrir « " + (examples / "Absent").string() + " » : ce fichier n'existe pas."}},
    };
    for (const CommandLineCase& c : cases) {
        SCOPED_TRACE(c.file);
        alerts.clear();
        bool assistant = true;
        bool group = false;
        const int code = Run(
            [&] {
                // What the start-up and the files bring comes up at once.
                QCoreApplication::processEvents();
                assistant = WindowTitled(kFirstStartAssistant) != nullptr;
                group = ORVCurrentUserDocument() != nullptr;
            },
            {(examples / c.file).string()});
        EXPECT_EQ(code, 0);
        EXPECT_FALSE(assistant);
        EXPECT_EQ(group, c.groupOpened);
        EXPECT_EQ(alerts, c.alerts);
    }
}

TEST_F(CommandLineStartProgram, AfterACommandLineOpenTheMainWindowHasTheFocusAndCtrlQQuits)
{
    bool mainActive = false;
    bool group = false;
    bool focused = false;
    bool quitByKey = false;
    const int code = Run(
        [&] {
            // The main window, titled after the group it shows.
            QWidget* main = nullptr;
            for (QWidget* top : QApplication::topLevelWidgets())
                if (top->isVisible() && top->windowTitle().startsWith(QStringLiteral("Orvalis Mirolda")))
                    main = top;
            ASSERT_NE(main, nullptr);
            // Active from the launch on, before any event of the user's.
            QWidget* active = QApplication::activeWindow();
            mainActive = active == main;
            group = ORVCurrentUserDocument() != nullptr;
            // The system's focus follows the activation asked for.
            focused = QTest::qWaitFor([&] { return QGuiApplication::focusWindow() == main->windowHandle(); }, kProgramEventLimitMs);
            QWindow* focus = QGuiApplication::focusWindow();
            // The key as the system hands it: to the window with the focus.
            if (focus)
                QTest::keyClick(focus, Qt::Key_Q, Qt::ControlModifier);
            quitByKey = gCocoaApplication == nullptr;
        },
        {(examples / "Exemple").string()});
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(group);
    EXPECT_TRUE(mainActive);
    EXPECT_TRUE(focused);
    EXPECT_TRUE(quitByKey) << "Ctrl+Q did not end the run";
    EXPECT_EQ(alerts, std::vector<std::string>{});
}

TEST_F(CommandLineStartProgram, AnAccountGivenBesideItsGroupOpensOnceWithoutAnAlert)
{
    // The examples folder is reached through a second name as well: the
    // group and the account may name the same file in two ways.
    const std::filesystem::path link = examples.parent_path() / "Lien vers Exemples";
    std::filesystem::create_directory_symlink(examples, link);
    struct Case {
        const char* remembered;  // the group of the last run, beside the examples
        std::vector<std::filesystem::path> files;
    };
    // An account given first opens the last group before it.
    const Case cases[] = {
        {"Exemple", {examples / "Exemple", examples / "Courant"}},
        {"Exemple", {examples / "Courant", examples / "Exemple"}},
        {"Exemple", {examples / "Exemple", examples / "Courant", examples / "Courant"}},
        {"Exemple", {link / "Exemple", examples / "Courant"}},
        {"Exemple", {examples / "Exemple", link / "Courant"}},
        {"Exemple", {examples / "Courant", link / "Courant"}},
        {"Autre", {examples / "Courant", examples / "Exemple"}},
        {"Autre", {examples / "Courant", link / "Exemple"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> arguments;
        for (const std::filesystem::path& file : c.files)
            arguments.push_back(file.string());
        SCOPED_TRACE(std::string(c.remembered) + " remembered, " + ::testing::PrintToString(arguments));
        RememberGroup(c.remembered);
        if (HasFatalFailure())
            return;
        alerts.clear();
        bool group = false;
        short open = -1;
        const int code = Run(
            [&] {
                QCoreApplication::processEvents();
                group = ORVCurrentUserDocument() != nullptr;
                open = gContainer ? gContainer->GetNbOfComptes() : -1;
            },
            arguments);
        EXPECT_EQ(code, 0);
        EXPECT_TRUE(group);
        EXPECT_EQ(open, 1) << "the account is open once";
        EXPECT_EQ(alerts, std::vector<std::string>{});
    }
    std::filesystem::remove(link);
}

// A first start, no group remembered, with an account named before its
// group: the group named opens first, with no panel asking for one, and the
// account opens into it.
TEST_F(CommandLineStartProgram, OnAFirstStartAnAccountNamedBeforeItsGroupOpensIntoIt)
{
    int panels = 0;
    std::unique_ptr<FilePanelCancel> panelWatch;
    bool group = false;
    bool courant = false;
    const int code = RunProgramClosingAlerts(
        {(examples / "Courant").string(), (examples / "Exemple").string()},
        [&] {
            // Up before the command line's files are opened.
            panelWatch = std::make_unique<FilePanelCancel>([&](QFileDialog&) { ++panels; });
            return std::make_unique<ExamplesApplication>(CPFileSpec(root / "bin" / "orvalis"));
        },
        [&](MainController&) {
            StartProgramRunFailSafe();
            QCoreApplication::processEvents();
            if (ORVUserDocumentInterface* current = ORVCurrentUserDocument()) {
                CPFileSpec file;
                current->GetFileSpec(&file);
                group = file.GetPath().filename() == "Exemple";
            }
            ORVCompteDocumentInterface* open = nullptr;
            courant = gContainer && gContainer->GetCompte(CPFileSpec(examples / "Courant"), &open);
            panelWatch.reset();
            QtGetApplicationActions()->DoApplicationAction(QtApplicationAction::Quit);
        },
        alerts);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(panels, 0) << "a panel asked for a group";
    EXPECT_TRUE(group);
    EXPECT_TRUE(courant) << "the account did not open";
    EXPECT_EQ(alerts, std::vector<std::string>{});
}

// A group another running instance holds, named on the command line with
// its account or remembered from the last run: the instance's hold is told
// once, no panel asks for another group, and the window stays on its home
// page with no group open.
TEST_F(CommandLineStartProgram, AGroupHeldByAnotherInstanceIsToldOnceAndTheHomePageStays)
{
    const std::string group = (examples / "Exemple").string();
    const std::string compte = (examples / "Courant").string();
    struct Case {
        const char* how;
        bool remembered;  // the group of the last run
        std::vector<std::string> files;
    };
    const Case cases[] = {
        {"a first start, the group and its account named", false, {group, compte}},
        {"a first start, the account named before its group", false, {compte, group}},
        {"the group remembered and named with its account", true, {group, compte}},
        {"the group remembered, its account named", true, {compte}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        if (c.remembered) {
            RememberGroup("Exemple");
            if (HasFatalFailure())
                return;
        }
        alerts.clear();
        // The other instance's hold on the group's file.
        CPFileStream other(CPFileSpec(examples / "Exemple"));
        other.Open(kCPReadWriteAccess);
        int panels = 0;
        std::unique_ptr<FilePanelCancel> panelWatch;
        short display = 0;
        bool groupOpen = true;
        const int code = RunProgramClosingAlerts(
            c.files,
            [&] {
                // Up before the command line's files are opened.
                panelWatch = std::make_unique<FilePanelCancel>([&](QFileDialog&) { ++panels; });
                return std::make_unique<ExamplesApplication>(CPFileSpec(root / "bin" / "orvalis"));
            },
            [&](MainController&) {
                StartProgramRunFailSafe();
                QCoreApplication::processEvents();
                if (auto* window = dynamic_cast<ORVMainWindow*>(gFrontMainWindow))
                    display = window->GetDisplayID();
                groupOpen = ORVCurrentUserDocument() != nullptr;
                panelWatch.reset();
                QtGetApplicationActions()->DoApplicationAction(QtApplicationAction::Quit);
            },
            alerts);
        EXPECT_EQ(code, 0);
        EXPECT_EQ(panels, 0) << "a panel asked for another group";
        EXPECT_EQ(alerts, std::vector<std::string>{"Le groupe de comptes est déjà ouvert par une autre application !"});
        EXPECT_EQ(display, 1) << "the window left its home page";
        EXPECT_FALSE(groupOpen);
    }
}

}  // namespace
