// The group's commands whose display the program does not build yet, in the
// running program: each item is greyed in the menu bar and, chosen all the
// same, leaves the window as it was: the display shown and the "Groupe" menu
// stay.

#include "app/group/window/ORVMainWindowGroupeDisplay.h"
#include "tests/program/GroupProgramSupport.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <functional>

namespace {

class UnbuiltDisplayCommands : public GroupProgramTest {
protected:
    static QAction* ValidatedItem(const QString& text) { return ValidatedMenuBarItem(text); }
    static bool BarHolds(const QString& title)
    {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* bar = top->isVisible() ? top->findChild<QMenuBar*>() : nullptr)
                for (QAction* menu : bar->actions())
                    if (menu->isVisible() && menu->text().remove(QLatin1Char('&')) == title)
                        return true;
        return false;
    }
};

TEST_F(UnbuiltDisplayCommands, EachIsGreyedAndLeavesTheWindowAsItWas)
{
    struct Case {
        const char* item;
        short display;  // which the program does not build yet
    };
    const Case cases[] = {
        {"Suivi du résultat par mois", 3102},
        {"Suivi des fournisseurs par mois", 3042},
    };
    struct Seen {
        bool found = false, enabled = true, displayKept = false, menuKept = false, unbuilt = false;
    };
    std::vector<Seen> seen;
    const int code = Run([&] {
        ORVMainWindow* window = ShowSampleGroup();
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activeWindow() != nullptr; }, kProgramEventLimitMs));
        for (const Case& c : cases) {
            Seen now;
            now.unbuilt = ORVMainWindowMakers().FindDisplayMaker(c.display) == nullptr;
            const short before = window->GetDisplayID();
            const ORVMainWindowDisplay* shown = window->GetCurrentDisplay();
            QAction* item = ValidatedItem(QString::fromUtf8(c.item));
            now.found = item != nullptr;
            if (item) {
                now.enabled = item->isEnabled();
                // Chosen all the same, as a script or a stale menu might.
                unsigned long command = 0;
                for (const auto& route : ORVMainWindowGroupeDisplay::Routes())
                    if (route.displayID == c.display)
                        command = route.command;
                window->DoCommand(command);
                DeliverQueuedEvents();
            }
            now.displayKept = window->GetDisplayID() == before && window->GetCurrentDisplay() == shown && shown;
            now.menuKept = BarHolds(QStringLiteral("Groupe"));
            seen.push_back(now);
        }
    });
    EXPECT_EQ(code, 0);
    ASSERT_EQ(seen.size(), std::size(cases));
    for (std::size_t n = 0; n < seen.size(); ++n) {
        SCOPED_TRACE(cases[n].item);
        EXPECT_TRUE(seen[n].unbuilt) << "the program builds that display now: choose another";
        EXPECT_TRUE(seen[n].found) << "not in the menu bar";
        EXPECT_FALSE(seen[n].enabled);
        EXPECT_TRUE(seen[n].displayKept) << "the right side changed";
        EXPECT_TRUE(seen[n].menuKept) << "the group's menu went";
    }
    EXPECT_TRUE(alerts.empty()) << alerts.front();
}

}  // namespace
