// A group of an earlier run opened again in the running program, each way
// a user opens one: chosen under "Groupes de comptes récents" with the
// mouse, through "Fichier > Ouvrir un groupe de comptes…", named on the
// command line, or handed over by the file manager. A progress window comes
// and goes while the group opens. The displays column shows the group's sections, with or without
// "Site marchand", and the main window keeps the keyboard: Ctrl+Q quits at
// once.

#include "app/group/window/ORVMainWindowGroupeComptesDisplay.h"
#include "app/group/document/ORVUserPreferences.h"
#include "app/group/document/ORVUserPreferencesOf.h"
#include "app/group/document/ORVUserServices.h"
#include "app/records/ORVProPrefs.h"
#include "framework/core/CPStringUtils.h"
#include "tests/program/ColumnRowSupport.h"
#include "tests/program/FilePanelSupport.h"
#include "tests/program/GroupProgramSupport.h"

#include <QApplication>
#include <QFileOpenEvent>
#include <QGuiApplication>
#include <QTest>
#include <QTreeView>
#include <QWindow>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

enum class Way { kRecentList, kOpenMenu, kCommandLine, kFileManager };

class GroupOpeningWaysProgram : public GroupProgramTest {
protected:
    void SetUp() override
    {
        GroupProgramTest::SetUp();
        // The automatic backup goes under the home folder: one of the test's own.
        if (const char* previous = std::getenv("HOME"))
            mPreviousHome = previous;
        const std::filesystem::path home = root / "home";
        std::filesystem::create_directories(home);
        setenv("HOME", home.c_str(), 1);
        // The starting models the program ships, beside it.
        std::filesystem::copy(std::filesystem::u8path(ORV_PROGRAM_FOLDER) / "Modèles", root / "bin" / "Modèles",
                              std::filesystem::copy_options::recursive);
        // The group's rows of the wiring table, as the program installs
        // them before it starts, and the dialog descriptions that the
        // progress window of the opening is made from.
        InstallRows({"CPSetDialogDescriptionProvider", "ORVSetGroupeDisplayCommands", "ORVMainWindowRegistry::RegisterDisplays 1001-1003",
                     "ORVMainWindowRegistry::RegisterDisplays 1500-1501",
                     "ORVMainWindowRegistry::RegisterDocumentItem group", "ORVSetUserServices",
                     "ORVSetGroupeSyntheseFactory"});
        ORVRegisterCompteDisplays(registry);
    }
    void TearDown() override
    {
        ORVSetUserServices(nullptr);
        ORVSetGroupeSyntheseFactory({});
        if (mPreviousHome)
            setenv("HOME", mPreviousHome->c_str(), 1);
        GroupProgramTest::TearDown();
    }

    std::filesystem::path Folder() const { return examples / "Mes comptes"; }
    std::filesystem::path GroupFile() const { return Folder() / "Mes comptes"; }

    // A run of its own makes a group from the starting models with its
    // cheque account, as the first start does, its web shop link as asked;
    // the next run lists it among the recent groups.
    void MakeRememberedGroup(bool webShop)
    {
        std::filesystem::remove_all(Folder());
        const int code = Run([&] {
            ORVUserNewCompteDef comptes[3];
            comptes[0].create = true;
            CPUtf8ToPString("Compte Chèque", comptes[0].name);
            CPFileSpec folder(Folder());
            gContainer->DoMakeNewComptes(folder, comptes, false);
            auto* group = ORVUserPreferencesOf(ORVCurrentUserDocument());
            ASSERT_NE(group, nullptr);
            ORVUserSiteMarchandPrefs shop;
            group->GetPrefs(&shop);
            shop.divu = webShop ? 1 : 0;
            group->SetPrefs(shop);
        });
        ASSERT_EQ(code, 0);
        ASSERT_TRUE(std::filesystem::is_regular_file(GroupFile()));
        alerts.clear();
    }

    // The displays column's headings, as drawn.
    static std::vector<std::string> Sections(ORVMainWindow& window)
    {
        std::vector<std::string> rows;
        auto* tree = qobject_cast<QTreeView*>(WidgetOf(*window.GetDisplayView()));
        if (!tree)
            return rows;
        const QAbstractItemModel& model = *tree->model();
        for (int top = 0; top < model.rowCount(); ++top)
            if (const QString text = model.index(top, 0).data().toString(); !text.isEmpty())
                rows.push_back(text.toStdString());
        return rows;
    }

    static std::vector<std::string> ExpectedSections(bool webShop)
    {
        std::vector<std::string> sections{"COMPTES", "FACTURATION"};
        if (webShop)
            sections.push_back("SITE MARCHAND");
        for (const char* heading : {"ACTIVITÉ", "TIERS", "DÉCLARATION", "IMPRESSIONS", "PARAMÈTRES DU GROUPE"})
            sections.push_back(heading);
        return sections;
    }

    // Opens the group the way asked (the command line's way is the run's).
    void Open(Way way, ORVMainWindow& window)
    {
        switch (way) {
        case Way::kRecentList:
            EXPECT_TRUE(ClickColumnRow(*window.GetDocumentsView(), QStringLiteral("Mes comptes")));
            break;
        case Way::kOpenMenu: {
            QAction* item = MenuBarItem(QStringLiteral("Ouvrir un groupe de comptes"));
            ASSERT_NE(item, nullptr);
            FilePanelAnswer answer(GroupFile());
            item->trigger();
            EXPECT_TRUE(answer.Seen());
            break;
        }
        case Way::kFileManager:
            QCoreApplication::postEvent(qApp, new QFileOpenEvent(QString::fromStdString(GroupFile().string())));
            break;
        case Way::kCommandLine:
            break;
        }
    }

private:
    std::optional<std::string> mPreviousHome;
};

struct OpeningCase {
    const char* name;
    Way way;
    bool webShop;
};

TEST_F(GroupOpeningWaysProgram, EachWayOfOpeningAGroupShowsItsSectionsAndLeavesTheKeysToTheWindow)
{
    const OpeningCase cases[] = {
        {"recent list", Way::kRecentList, false}, {"recent list, web shop", Way::kRecentList, true},
        {"open menu", Way::kOpenMenu, false},     {"command line", Way::kCommandLine, false},
        {"file manager", Way::kFileManager, true},
    };
    for (const OpeningCase& c : cases) {
        SCOPED_TRACE(c.name);
        MakeRememberedGroup(c.webShop);
        std::vector<std::string> sections;
        bool opened = false, focused = false, quitByKey = false;
        std::vector<std::string> arguments;
        if (c.way == Way::kCommandLine)
            arguments.push_back(GroupFile().string());
        const int code = Run(
            [&] {
                ORVMainWindow* window = Window();
                ASSERT_NE(window, nullptr);
                // The window is up and has the focus before the user acts.
                DeliverQueuedEvents();
                Open(c.way, *window);
                opened = WaitForEvent([&] {
                    return ORVCurrentUserDocument() != nullptr &&
                           window->GetSelectedDocumentItem() == ORVMainWindow::kGroupDocument;
                });
                sections = Sections(*window);
                // What the window system did meanwhile comes in as the
                // event loop takes it, the progress window shown and hidden
                // during the opening among it; then the keyboard's focus is
                // the main window's.
                QCoreApplication::processEvents();
                QWidget* top = WidgetOf(*window->GetDocumentsView())->window();
                focused = WaitForEvent([&] { return QGuiApplication::focusWindow() == top->windowHandle(); });
                // The key as the system hands it: to the window with the focus.
                if (QWindow* focus = QGuiApplication::focusWindow())
                    QTest::keyClick(focus, Qt::Key_Q, Qt::ControlModifier);
                quitByKey = gCocoaApplication == nullptr;
            },
            arguments);
        EXPECT_EQ(code, 0);
        EXPECT_TRUE(opened);
        EXPECT_EQ(sections, ExpectedSections(c.webShop));
        EXPECT_TRUE(focused);
        EXPECT_TRUE(quitByKey) << "Ctrl+Q did not end the run";
        EXPECT_EQ(alerts, std::vector<std::string>{});
    }
}

// A window that comes and goes while the program works, before the event
// loop takes the system's answer to its asking for the focus (a progress
// window of an opening that does not turn the loop): the answer names a
// window that is gone, and the keys must still reach the main window at
// once, its menu keys as its other keys.
TEST_F(GroupOpeningWaysProgram, AWindowGoneBeforeItHadTheFocusLeavesTheKeysToTheMainWindow)
{
    bool focusedFirst = false, activeAfter = false, quitByKey = false;
    const int code = Run([&] {
        ORVMainWindow* window = Window();
        ASSERT_NE(window, nullptr);
        QWidget* top = WidgetOf(*window->GetDocumentsView())->window();
        focusedFirst = WaitForEvent([&] { return QGuiApplication::focusWindow() == top->windowHandle(); });
        {
            QWidget passing;
            passing.setWindowTitle(QStringLiteral("Progression"));
            passing.resize(330, 70);
            passing.show();
        }
        DeliverQueuedEvents();
        activeAfter = QApplication::activeWindow() == top;
        if (QWindow* focus = QGuiApplication::focusWindow())
            QTest::keyClick(focus, Qt::Key_Q, Qt::ControlModifier);
        quitByKey = gCocoaApplication == nullptr;
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(focusedFirst);
    EXPECT_TRUE(activeAfter) << "no window active once the passing window went";
    EXPECT_TRUE(quitByKey) << "Ctrl+Q did not end the run";
    EXPECT_EQ(alerts, std::vector<std::string>{});
}

}  // namespace
