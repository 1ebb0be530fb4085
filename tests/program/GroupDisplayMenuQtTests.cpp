// The group's displays in the running program, with the sample group open
// in its main window: while the group's accounts list is current the
// "Groupe" menu stands on the Qt menu bar, its "Liste des comptes" ticked,
// with "Activité" and "Comptabilité" after it, and they leave with the
// display; from the account's register the same menu's items switch the
// window to the group's accounts list.

#include "app/group/window/ORVMainWindowGroupeComptesDisplay.h"
#include "app/group/window/ORVMainWindowGroupeDisplay.h"
#include "app/mainwindow/ORVMainWindowRegistry.h"
#include "framework/core/CPCommand.h"
#include "tests/program/GroupProgramSupport.h"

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

class GroupDisplayMenuTest : public GroupProgramTest {
protected:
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
        DeliverQueuedEvents();
        if (found)
            found->hide();
    }
    static bool Holds(const std::vector<std::string>& titles, const std::string& title)
    {
        return std::find(titles.begin(), titles.end(), title) != titles.end();
    }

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
        InstallRows({"ORVSetGroupeDisplayCommands", "ORVMainWindowRegistry::RegisterDisplays 1001-1003",
                     "ORVMainWindowRegistry::RegisterDocumentItem group"});
        ORVRegisterCompteDisplays(registry);
        MakeSampleGroup();
        ORVMainWindow* window = Window();
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(window->SelectDocumentItem(ORVMainWindow::kFirstSampleDocument, false, true));
        ASSERT_NE(window->GetUserPreferences(), nullptr) << "the sample group is open in the window";
        window->SelectDisplay(ORVMainWindow::kHomeDisplay, false);
        DeliverQueuedEvents();
        onHome = BarMenus();

        // The accounts list, a group display, made current.
        window->SelectDisplay(1001, false);
        DeliverQueuedEvents();
        groupDisplayShown = dynamic_cast<ORVMainWindowGroupeComptesDisplay*>(window->GetCurrentDisplay()) != nullptr;
        onGroup = BarMenus();
        LookAtMenu(QStringLiteral("Groupe"));
        if (QAction* list = MenuBarItem(QStringLiteral("Liste des comptes"))) {
            listEnabled = list->isEnabled();
            listTicked = list->isChecked();
        }
        window->SelectDisplay(ORVMainWindow::kHomeDisplay, false);
        DeliverQueuedEvents();
        afterGroup = BarMenus();

        // The account's register: its "Groupe" menu answers by the group's
        // routing, and "Liste des comptes" brings the accounts list back.
        ASSERT_TRUE(window->SelectDocumentItem(ORVMainWindow::kFirstMember, false, true));
        DeliverQueuedEvents();
        menuWithRegister = Holds(BarMenus(), "Groupe");
        LookAtMenu(QStringLiteral("Groupe"));
        if (QAction* list = MenuBarItem(QStringLiteral("Liste des comptes"))) {
            listEnabledFromRegister = list->isEnabled();
            listTickedFromRegister = list->isChecked();
            list->trigger();
            DeliverQueuedEvents();
        }
        fromRegister = window->GetSelectedDisplayItem();
        groupDisplayFromRegister = dynamic_cast<ORVMainWindowGroupeComptesDisplay*>(window->GetCurrentDisplay()) != nullptr;
        window->SelectDocumentItem(ORVMainWindow::kHomeDocument, false, true);
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(alerts.empty()) << alerts.front();
    EXPECT_FALSE(Holds(onHome, "Groupe"));
    EXPECT_TRUE(groupDisplayShown);
    ASSERT_GE(onGroup.size(), 6u);
    EXPECT_EQ(onGroup[2], "Groupe") << "before the third menu";
    EXPECT_EQ(onGroup[3], "Activité") << "the group's analyses after it";
    EXPECT_EQ(onGroup[4], "Comptabilité") << "then its bookkeeping";
    EXPECT_EQ(onGroup[5], "Comptes") << "the accounts list's own menu after the group's";
    std::vector<std::string> withoutGroupe = onGroup;
    withoutGroupe.erase(withoutGroupe.begin() + 2, withoutGroupe.begin() + 6);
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
