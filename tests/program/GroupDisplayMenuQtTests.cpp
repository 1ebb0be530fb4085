// The group's displays in the running program, with the sample group open
// in its main window: while a display of the group is current the
// "Groupe" menu stands on the Qt menu bar, its "Liste des comptes" ticked
// on the accounts list, and it leaves with the display; from the account's
// register the same menu's items switch the window to the group's
// displays.

#include "app/group/window/ORVMainWindowGroupeDisplay.h"
#include "app/mainwindow/ORVMainWindowRegistry.h"
#include "framework/core/CPCommand.h"
#include "tests/program/SampleAccountSupport.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTest>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// A group module answering nothing: what a group display shows is its
// own; the menu and the routing are the base's.
class QuietGroupeModule : public CPCommandHandler {
public:
    void BecomeTheTarget() override {}
    bool GetCommandState(unsigned long, bool*, bool*) override { return false; }
    bool DoCommand(unsigned long) override { return false; }
};

class QuietGroupeDisplay : public QuietGroupeModule, public ORVMainWindowGroupeDisplay_T<QuietGroupeModule> {
public:
    explicit QuietGroupeDisplay(const ORVDisplayMakeArgs& args)
        : ORVMainWindowGroupeDisplay_T(&args.window, args.documentID, args.displayID, args.container, args.group,
                                       this)
    {
    }
};

class GroupDisplayMenuTest : public SampleAccountProgramTest {
protected:
    void SetUp() override
    {
        SampleAccountProgramTest::SetUp();
        // The program's makers, and the accounts list (1001 to 1003) as a
        // group display over a quiet module.
        registry = ORVMainWindowMakers();
        registry.RegisterDisplays(1001, 1003, [](const ORVDisplayMakeArgs& args) -> ORVMainWindowDisplay* {
            return new QuietGroupeDisplay(args);
        });
        previousRegistry = ORVSetMainWindowRegistryForTesting(&registry);
    }
    void TearDown() override
    {
        ORVRemoveGroupeDisplayCommands();
        ORVSetMainWindowRegistryForTesting(previousRegistry);
        SampleAccountProgramTest::TearDown();
    }

    // The titles of the visible menu bar's menus.
    static std::vector<std::string> BarMenus()
    {
        std::vector<std::string> titles;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* bar = top->isVisible() ? top->findChild<QMenuBar*>() : nullptr)
                for (QAction* menu : bar->actions())
                    if (menu->menu())
                        titles.push_back(menu->text().remove(QLatin1Char('&')).toStdString());
        return titles;
    }
    // Opens the bar's menu of that title and closes it, as a user looking
    // at it; its items then show their states.
    // The menu is found first: waiting runs the events, which may delete
    // widgets of the list walked.
    static void LookAtMenu(const QString& title)
    {
        QPointer<QMenu> found;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* bar = top->isVisible() ? top->findChild<QMenuBar*>() : nullptr)
                for (QAction* menu : bar->actions())
                    if (menu->menu() && menu->text().remove(QLatin1Char('&')) == title)
                        found = menu->menu();
        if (!found)
            return;
        found->popup(QPoint(0, 0));
        QTest::qWait(20);
        if (found)
            found->hide();
    }
    static bool Holds(const std::vector<std::string>& titles, const std::string& title)
    {
        return std::find(titles.begin(), titles.end(), title) != titles.end();
    }

    ORVMainWindowRegistry registry;
    ORVMainWindowRegistry* previousRegistry = nullptr;
};

TEST_F(GroupDisplayMenuTest, TheGroupMenuStandsOnTheBarWithAGroupDisplayAndItsItemsSwitchTheWindowFromTheRegister)
{
    std::vector<std::string> onHome;
    std::vector<std::string> onGroup;
    std::vector<std::string> afterGroup;
    bool listEnabled = false;
    bool listTicked = false;
    bool groupDisplayShown = false;
    bool listEnabledFromRegister = false;
    bool listTickedFromRegister = true;
    short fromRegister = 0;
    bool groupDisplayFromRegister = false;
    bool menuWithRegister = false;
    const int code = Run([&] {
        InstallRows({"ORVSetGroupeDisplayCommands"});
        ORVRegisterCompteDisplays(registry);
        MakeSampleGroup();
        ORVMainWindow* window = Window();
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(window->SelectDocumentItem(ORVMainWindow::kFirstSampleDocument, false, true));
        ASSERT_NE(window->GetUserPreferences(), nullptr) << "the sample group is open in the window";
        window->SelectDisplay(ORVMainWindow::kHomeDisplay, false);
        QTest::qWait(50);
        onHome = BarMenus();

        // The accounts list, a group display, made current.
        window->SelectDisplay(1001, false);
        QTest::qWait(50);
        groupDisplayShown = dynamic_cast<QuietGroupeDisplay*>(window->GetCurrentDisplay()) != nullptr;
        onGroup = BarMenus();
        LookAtMenu(QStringLiteral("Groupe"));
        if (QAction* list = MenuBarItem(QStringLiteral("Liste des comptes"))) {
            listEnabled = list->isEnabled();
            listTicked = list->isChecked();
        }
        window->SelectDisplay(ORVMainWindow::kHomeDisplay, false);
        QTest::qWait(50);
        afterGroup = BarMenus();

        // The account's register: its "Groupe" menu answers by the group's
        // routing, and "Liste des comptes" brings the accounts list back.
        ASSERT_TRUE(window->SelectDocumentItem(ORVMainWindow::kFirstMember, false, true));
        QTest::qWait(50);
        menuWithRegister = Holds(BarMenus(), "Groupe");
        LookAtMenu(QStringLiteral("Groupe"));
        if (QAction* list = MenuBarItem(QStringLiteral("Liste des comptes"))) {
            listEnabledFromRegister = list->isEnabled();
            listTickedFromRegister = list->isChecked();
            list->trigger();
            QTest::qWait(50);
        }
        fromRegister = window->GetSelectedDisplayItem();
        groupDisplayFromRegister = dynamic_cast<QuietGroupeDisplay*>(window->GetCurrentDisplay()) != nullptr;
        window->SelectDocumentItem(ORVMainWindow::kHomeDocument, false, true);
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(alerts.empty()) << alerts.front();
    EXPECT_FALSE(Holds(onHome, "Groupe"));
    EXPECT_TRUE(groupDisplayShown);
    ASSERT_GE(onGroup.size(), 3u);
    EXPECT_EQ(onGroup[2], "Groupe") << "before the third menu";
    std::vector<std::string> withoutGroupe = onGroup;
    withoutGroupe.erase(withoutGroupe.begin() + 2);
    EXPECT_EQ(withoutGroupe, onHome) << "the bar's other menus stay";
    EXPECT_TRUE(listEnabled);
    EXPECT_TRUE(listTicked);
    EXPECT_FALSE(Holds(afterGroup, "Groupe")) << "it leaves with the display";
    EXPECT_EQ(afterGroup, onHome);
    EXPECT_TRUE(menuWithRegister);
    EXPECT_TRUE(listEnabledFromRegister);
    EXPECT_FALSE(listTickedFromRegister);
    EXPECT_EQ(fromRegister, 1001);
    EXPECT_TRUE(groupDisplayFromRegister);
}

}  // namespace
