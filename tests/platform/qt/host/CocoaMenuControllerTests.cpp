// The pop-up menu controller over real QMenus.

#include "platform/qt/views/CocoaMenuController.h"
#include "platform/qt/host/QtHostFactory.h"

#include "tests/framework/ui/ControlTestSupport.h"
#include "tests/platform/qt/bridge/QtTestSupport.h"

#include "framework/core/CPMenuDescription.h"
#include "framework/ui/CPMenu.h"
#include "framework/ui/CPView.h"
#include "system/MacRoman.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

namespace {

using ::testing::ElementsAre;

// Records the positions the menu reports as chosen, in order, and lets a test supply the state of
// each item through a callback.
class ListeningMenu : public CPMenu {
public:
    using CPMenu::CPMenu;
    std::vector<short> actions;
    std::function<bool(short, bool*)> states;

    bool DoMenuItemAction(short item) override
    {
        actions.push_back(item);
        return true;
    }
    // With no callback set, the answer is false and the caller's flag is left untouched. The third
    // argument, unnamed here, is never written.
    bool GetMenuItemState(short item, bool* enabled, bool*) override { return states && states(item, enabled); }
};

// Menus built in a test body get their hosts from the Qt factory installed here. They are locals
// of that body, so they are gone before the destructor restores the previous factory and deletes
// the released widgets, and hosts, a member, still exists at that point.
class CocoaMenuControllerTest : public ::testing::Test {
protected:
    CocoaMenuControllerTest() : mPrevious(CPSetHostFactory(&hosts)) {}
    ~CocoaMenuControllerTest() override
    {
        CPSetHostFactory(mPrevious);
        DeleteReleasedWidgets();
    }

    static CocoaMenuController& Controller(const CPMenu& menu)
    {
        // The cast is unchecked: the menu must have been created while the fixture's Qt factory
        // was installed.
        return static_cast<CocoaMenuController&>(*menu.GetMenuHost());
    }
    static QMenu* QtMenuOf(const CPMenu& menu) { return Controller(menu).QtMenu(); }
    // Separators read as "-", other items as Qt's raw text, so an ampersand in a title would
    // appear doubled.
    static std::vector<std::string> Titles(const CPMenu& menu)
    {
        std::vector<std::string> titles;
        for (QAction* action : QtMenuOf(menu)->actions())
            titles.push_back(action->isSeparator() ? "-" : action->text().toStdString());
        return titles;
    }

private:
    // The comma expression runs for its effect. Members are initialised in declaration order, so
    // the application exists before the factory and the fixtures.
    bool mApplication = (EnsureQtApplication(), true);
    CPHostFactory* mPrevious;

protected:
    QtHostFactory hosts;
    MenuFixtures fixtures;
};

TEST_F(CocoaMenuControllerTest, AdditionsAnswerTheCountAndRemovalsKeepTheFirstItems)
{
    ListeningMenu menu(false);
    CocoaMenuController& controller = Controller(menu);
    EXPECT_EQ(controller.AddItem("Un", true, false, 0, false, false, false), 1);
    EXPECT_EQ(controller.AddItem("Deux", true, false, 0, true, true, true), 2);
    for (const char* title : {"Trois", "Quatre", "Cinq"})
        controller.AddItem(title, true, false, 0, false, false, false);
    // A negative count removes nothing: all five items stay. Otherwise the argument is how many to
    // keep, so 2 leaves "Un" and "Deux", and 0 empties the menu.
    controller.RemoveItems(-1);
    EXPECT_EQ(controller.NbOfItems(), 5);
    controller.RemoveItems(2);
    EXPECT_THAT(Titles(menu), ElementsAre("Un", "Deux"));
    controller.RemoveItems(0);
    EXPECT_EQ(controller.NbOfItems(), 0);

    controller.AddItem("A", true, false, 7, false, false, false);
    // Positions start at 1: the separator goes in front and pushes "A" to position 2, where its
    // tag 7 follows it. Position 3 is then past the end and gives tag 0 and no text.
    EXPECT_EQ(controller.InsertSeparatorAtPosition(1), 2);
    EXPECT_TRUE(QtMenuOf(menu)->actions().front()->isSeparator());
    EXPECT_EQ(controller.TagForItemAtPosition(2), 7);
    EXPECT_EQ(controller.TagForItemAtPosition(3), 0);
    std::string title;
    EXPECT_FALSE(controller.ItemText(3, &title));
}

TEST_F(CocoaMenuControllerTest, DescriptionsGiveItemsAndSeparatorsOfTagZero)
{
    CPMenu months(300, false, false);
    EXPECT_THAT(Titles(months), ElementsAre("Janvier", "-", "Février"));
    for (int position = 1; position <= 3; ++position)
        EXPECT_EQ(Controller(months).TagForItemAtPosition(position), 0);
    // The style menu's "sep" entries have no title: separators too.
    CPTextStylesMenu styles;
    // These indexes start at 0, so they are menu positions 2 and 8, while GetItem below counts
    // from 1.
    EXPECT_EQ(Titles(styles)[1], "-");
    EXPECT_EQ(Titles(styles)[7], "-");
    unsigned char title[256] = {0};
    EXPECT_EQ(FromPString(styles.GetItem(5, title)), Utf8ToMacRoman("Souligné"));
}

TEST_F(CocoaMenuControllerTest, ChoosingAnItemReportsItsPositionAndKeepsItsMark)
{
    ListeningMenu menu(false);
    for (const char* title : {"A", "B", "C&D"})
        menu.AddItem(PString(title), true, false, false);
    menu.CheckItem(2);
    QList<QAction*> actions = QtMenuOf(menu)->actions();
    // The actions are indexed from 0, the reported positions from 1: actions 2 then 1 arrive as 3
    // then 2.
    actions[2]->trigger();
    actions[1]->trigger();
    EXPECT_THAT(menu.actions, ElementsAre(3, 2));
    EXPECT_EQ(CocoaMenuController::SelectedItem(), actions[1]);
    // Qt flips a checkable action's mark when it is triggered, so the mark set by CheckItem has to
    // survive the choice of "B".
    EXPECT_TRUE(actions[1]->isChecked());
    EXPECT_FALSE(actions[2]->isChecked());
    unsigned char title[256] = {0};
    EXPECT_EQ(FromPString(menu.GetItem(3, title)), "C&D");
    // Qt takes a single ampersand as a mnemonic marker, so the action holds it doubled while
    // GetItem gives back the original title.
    EXPECT_EQ(actions[2]->text(), QStringLiteral("C&&D"));
}

TEST_F(CocoaMenuControllerTest, OnlyAMenuOverAnotherMenuValidatesWhenItOpens)
{
    QMenu foreign;
    QtPlatformMenu platformMenu(&foreign);
    ListeningMenu served(&platformMenu, false);
    // Item 1 is enabled, item 2 is disabled, and item 3 answers false; it must end up disabled
    // too, though all three are added enabled.
    served.states = [](short item, bool* enabled) {
        *enabled = item == 1;
        return item != 3;
    };
    for (const char* title : {"A", "B", "C"})
        served.AddItem(PString(title), true, false, false);
    // Emitting the signal runs the validation without opening a popup.
    emit foreign.aboutToShow();
    std::vector<bool> enabled;
    for (QAction* action : foreign.actions())
        enabled.push_back(action->isEnabled());
    EXPECT_THAT(enabled, ElementsAre(true, false, false));

    ListeningMenu own(false);
    // This callback would disable the item if it were consulted, so an item still enabled after
    // the signal shows that a menu of its own doesn't validate on opening.
    own.states = [](short, bool* enabled) {
        *enabled = false;
        return true;
    };
    own.AddItem(PString("A"), true, false, false);
    own.EnableItem(1, true);
    emit QtMenuOf(own)->aboutToShow();
    EXPECT_TRUE(QtMenuOf(own)->actions().front()->isEnabled());
}

TEST_F(CocoaMenuControllerTest, ChooseItemAnswersZeroWhenDismissed)
{
    ListeningMenu menu(false);
    menu.AddItem(PString("A"), true, false, false);
    CPView view(nullptr, nullptr, 1, 0, 0, 100, 100, 0);
    // ChooseItem blocks until the popup closes, so the key press is queued beforehand and runs
    // from the popup's event loop.
    QTimer::singleShot(0, [] {
        if (QWidget* popup = QApplication::activePopupWidget())
            QTest::keyClick(popup, Qt::Key_Escape);
    });
    // Starting from 5 shows that a dismissed menu writes zeros rather than leaving the variables
    // alone.
    short tag = 5;
    short item = 5;
    EXPECT_EQ(menu.ChooseItem(0, view, Point{}, &tag, &item), 0);
    EXPECT_EQ(tag, 0);
    EXPECT_EQ(item, 0);
    EXPECT_TRUE(menu.actions.empty());
}

TEST_F(CocoaMenuControllerTest, ChooseItemLocatesAChoiceInASubMenu)
{
    ListeningMenu menu(false);
    CPTextSizesMenu sizes;
    menu.AddItem(PString("Couper"), true, false, false);
    menu.AddSeparator(false);
    menu.AddSubMenuItem(PString("Taille"), true, sizes);
    CPView view(nullptr, nullptr, 1, 0, 0, 100, 100, 0);
    QMenu* top = QtMenuOf(menu);
    // The separator counts as an item, so "Taille" is at index 2. Triggering an action from code
    // doesn't close the popup, hence the explicit close that lets ChooseItem return.
    QTimer::singleShot(0, [top] {
        QMenu* sub = top->actions().at(2)->menu();
        sub->actions().at(4)->trigger();
        top->close();
    });
    short tag = 0;
    short item = 0;
    // The result is the position of "Taille" in the top menu, while tag and item describe the
    // choice inside the submenu: index 4 there is item 5, the size 12.
    EXPECT_EQ(menu.ChooseItem(0, view, Point{}, &tag, &item), 3);
    EXPECT_EQ(tag, 251);
    EXPECT_EQ(item, 5);
    EXPECT_EQ(sizes.GetTextSize(item), 12);

    QTimer::singleShot(0, [top] {
        top->actions().at(0)->trigger();
        top->close();
    });
    // A choice in the top menu itself answers its own position and resets tag and item, which
    // still held 251 and 5.
    EXPECT_EQ(menu.ChooseItem(0, view, Point{}, &tag, &item), 1);
    EXPECT_EQ(tag, 0);
    EXPECT_EQ(item, 0);
    // Only "Couper" reached this menu's action handler; the earlier choice in the submenu did not.
    EXPECT_THAT(menu.actions, ElementsAre(1));
}

}  // namespace
