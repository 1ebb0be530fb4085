/*
 * Drives the Qt menu bar host through the numbers it gives to menus, the QMenu and QAction objects
 * it builds and the commands its items send. The fixture installs the host, a table of menu
 * descriptions and two recorders standing for the application, so a triggered item ends up in a
 * window owner's log, in the fallback or in the actions. An item's state is settled by validation,
 * which happens on ValidateMenu, on opening the menu or on a shortcut. Popups are deleted late, so
 * the tests flush released widgets before checking that one is gone.
 */
#include "platform/qt/windows/CocoaMenuBar.h"

#include "tests/platform/qt/host/QtWindowTestSupport.h"

#include "framework/core/CPException.h"
#include "framework/core/CPMenuBar.h"
#include "framework/core/CPMenuDescription.h"
#include "tests/framework/core/CPRecordingDialogs.h"
#include "tests/framework/ui/ControlTestSupport.h"

#include <QPointer>
#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMenuBar>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// The application level of the command route, recording what reaches it.
struct RecordingFallback final : QtMenuCommandFallback {
    // Notes the question whatever the answer; a command absent from the enabled set is disabled.
    bool ValidateMenuCommand(unsigned long command) override
    {
        validated.push_back(command);
        return enabled.count(command) != 0;
    }
    // The command is noted before fail runs, so one that throws still counts as handled. The test
    // on exceptions relies on this order.
    void HandleMenuCommand(unsigned long command) override
    {
        handled.push_back(command);
        if (fail)
            fail();
    }

    // Empty by default, which means that commands succeed; a test sets it to make them throw.
    std::function<void()> fail;
    std::set<unsigned long> enabled;
    std::vector<unsigned long> validated;
    std::vector<unsigned long> handled;
};

// Records the application's own items the same way, except that questions about their state leave
// no trace: done holds only the actions that were run.
struct RecordingActions final : QtApplicationActions {
    bool ValidateApplicationAction(QtApplicationAction action) override { return enabled.count(action) != 0; }
    void DoApplicationAction(QtApplicationAction action) override
    {
        done.push_back(action);
        if (fail)
            fail();
    }

    std::function<void()> fail;
    std::set<QtApplicationAction> enabled;
    std::vector<QtApplicationAction> done;
};

// Builds one entry of a menu description. The modifier uses the classic word, where 0x100 is Ctrl,
// so "N" with 0x100 is Ctrl+N; without a shortcut the entry has an empty key and no modifier.
CPMenuDescriptionItem Line(std::string title, unsigned long command, std::string shortcut = "", long modifier = 0)
{
    CPMenuDescriptionItem item;
    item.type = "line";
    item.title = std::move(title);
    item.command = command;
    item.shortcut = std::move(shortcut);
    item.modifier = modifier;
    return item;
}

// The menu bar host made before any window, installed with a menu bar,
// descriptions, the application's fallback and actions.
class CocoaMenuBarTest : public QtWindowFixture {
protected:
    // Each setter returns what it replaces, so saving and installing are one step. The saved
    // pointers are declared after the objects being installed, so the host, table and recorders
    // are already built when their addresses are handed over.
    CocoaMenuBarTest()
        : mPreviousHost(CPSetMenuBarHost(&menus)),
          mPreviousProvider(CPSetMenuDescriptionProvider(&tables)),
          mPreviousFallback(QtSetMenuCommandFallback(&fallback)),
          mPreviousActions(QtSetApplicationActions(&actions))
    {
        CPMenuDescription file;
        file.id = 129;
        file.title = "Fichier";
        file.items = {Line("Nouveau", 42, "N", 0x100), Line("Ouvrir", 43)};
        tables.Add(file);
    }
    // Puts the hooks back in the reverse order of their installation. This runs before the members
    // are destroyed, so no global is left pointing to them.
    ~CocoaMenuBarTest() override
    {
        QtSetApplicationActions(mPreviousActions);
        QtSetMenuCommandFallback(mPreviousFallback);
        CPSetMenuDescriptionProvider(mPreviousProvider);
        CPSetMenuBarHost(mPreviousHost);
    }

    // The titles of a menu's visible actions, separators as "-".
    static std::vector<std::string> Shown(QMenu* menu)
    {
        // Hidden actions are skipped because the host may keep its own items in a menu without
        // showing them, as with the separator once the menu has been cleared.
        std::vector<std::string> titles;
        for (QAction* action : menu->actions())
            if (action->isVisible())
                titles.push_back(action->isSeparator() ? "-" : action->text().toStdString());
        return titles;
    }
    // Returns the action objects and not their titles, so that comparing the lists of two bars
    // tells whether they hold the very same actions.
    static std::vector<QAction*> VisibleMenus(QMenuBar* bar)
    {
        std::vector<QAction*> shown;
        for (QAction* action : bar->actions())
            if (action->isVisible())
                shown.push_back(action);
        return shown;
    }

    CocoaMenuBar menus;
    CPMenuBar bar;
    CPMenuDescriptionTable tables;
    RecordingFallback fallback;
    RecordingActions actions;

private:
    CPMenuBarHost* mPreviousHost;
    CPMenuDescriptionProvider* mPreviousProvider;
    QtMenuCommandFallback* mPreviousFallback;
    QtApplicationActions* mPreviousActions;
};

TEST_F(CocoaMenuBarTest, NumbersMenusAndSubMenus)
{
    EXPECT_EQ(&menus, CocoaMenuBar::Shared());
    EXPECT_EQ(4, menus.NumberOfMenus());
    for (long id = 1; id <= 4; ++id)
        EXPECT_EQ(id, menus.GetMenuRef(id));
    // These are Pascal strings: a length byte, then the text. The literal is split in two because
    // "\x01A" would be read as the single character 0x1A, A being a hexadecimal digit.
    EXPECT_EQ(5, menus.AddMenu(reinterpret_cast<const unsigned char*>("\x01"
                                                                      "A"),
                               200));
    EXPECT_TRUE(menus.RemoveMenu(5));
    EXPECT_FALSE(menus.RemoveMenu(5));
    // The reference 5 is not given again after its removal: the next menu gets 6.
    EXPECT_EQ(6, menus.AddMenu(P("\x01"
                                 "B"),
                               201));
    // Inserting before a menu that does not exist returns 0 and adds nothing. Four start-up menus
    // and the one numbered 6 make the five counted next.
    EXPECT_EQ(0, menus.InsertMenu(P("\x01"
                                    "C"),
                                  202, 12345));
    EXPECT_EQ(5, menus.NumberOfMenus());

    // A sub-menu's number is its parent's times 100 plus its rank: the first two under 6 are 601
    // and 602, and those under 601 are 60101 and 60102.
    EXPECT_EQ(601, menus.AddSubMenu(6, P("\x01"
                                         "a")));
    EXPECT_EQ(602, menus.AddSubMenu(6, P("\x01"
                                         "b")));
    EXPECT_EQ(60101, menus.AddSubMenu(601, P("\x01"
                                             "c")));
    EXPECT_EQ(60102, menus.AddSubMenu(601, P("\x01"
                                             "d")));
    // Returns the position of the new item, counted from 1.
    EXPECT_EQ(1, menus.AddMenuItem(60102,
                                   P("\x01"
                                     "e"),
                                   7, 0, 0));
    EXPECT_EQ(QStringLiteral("e"), menus.Menu(60102)->actions().value(0)->text());
    // The sub-menu items open the sub-menus' popups.
    EXPECT_EQ(menus.Menu(601), menus.ItemAction(6, 1)->menu());
    EXPECT_EQ(menus.Menu(60102), menus.ItemAction(601, 2)->menu());

    // Clearing takes the sub-menus away with the items: their numbers are
    // given again.
    EXPECT_TRUE(menus.ClearMenu(6));
    EXPECT_EQ(0, menus.NumberOfMenuItems(6));
    EXPECT_EQ(nullptr, menus.Menu(601));
    // A menu that is gone gives -1, unlike an empty one, which gave 0 above. 60102 was nested two
    // levels below the cleared menu, so the release has to go down through the sub-menus.
    EXPECT_EQ(-1, menus.NumberOfMenuItems(60102));
    EXPECT_EQ(601, menus.AddSubMenu(6, P("\x01"
                                         "f")));
    EXPECT_FALSE(menus.ClearMenu(601));  // not a top-level menu
    EXPECT_EQ(-1, menus.AddMenuItem(99,
                                    P("\x01"
                                      "g"),
                                    1, 0, 0));
    EXPECT_EQ(9901, menus.AddSubMenu(99, P("\x01"
                                           "h")));  // attached nowhere
}

// A menu cleared and filled again many times (as a description is loaded
// into it) keeps no sub-menu of an earlier filling: none is found by its
// number and its popup is deleted. Past a hundred fillings, the number of
// the next menu's sub-menu still finds that sub-menu.
TEST_F(CocoaMenuBarTest, ClearingAMenuReleasesItsSubMenus)
{
    // The first menu added to a fresh host gets 5 and the second 6, so the sub-menu kept under the
    // second is 601. If the fillings of menu 5 counted on without starting again, the 101st would
    // be 5 * 100 + 101 = 601, the same number.
    const long filled = menus.AddMenu(P("\x01"
                                        "A"),
                                      200);
    const long next = menus.AddMenu(P("\x01"
                                      "B"),
                                    201);
    const long kept = menus.AddSubMenu(next, P("\x01"
                                               "k"));
    ASSERT_EQ(1, menus.AddMenuItem(kept,
                                   P("\x01"
                                     "k"),
                                   60, 0, 0));
    QMenu* keptMenu = menus.Menu(kept);
    long sub = 0;
    long nested = 0;
    // A QPointer becomes null when its popup is deleted, which a plain pointer could not show.
    QPointer<QMenu> previous;
    for (int round = 0; round < 120; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(menus.ClearMenu(filled));
        // In the first round both numbers are still 0 and previous is null, so these checks have
        // something to test from the second round on.
        EXPECT_EQ(nullptr, menus.Menu(sub));
        EXPECT_EQ(nullptr, menus.Menu(nested));
        // Clearing the menu only releases the popup; the deletion comes later, so it has to be
        // carried out before the pointer is checked.
        DeleteReleasedWidgets();
        EXPECT_TRUE(previous.isNull());

        sub = menus.AddSubMenu(filled, P("\x01"
                                         "a"));
        nested = menus.AddSubMenu(sub, P("\x01"
                                         "n"));
        // The position is 2 because the item opening the nested sub-menu is already the first one.
        ASSERT_EQ(2, menus.AddMenuItem(sub,
                                       P("\x01"
                                         "i"),
                                       61, 0, 0));
        previous = menus.Menu(sub);
        ASSERT_NE(nullptr, previous.data());
        EXPECT_EQ(previous.data(), menus.ItemAction(filled, 1)->menu());
        EXPECT_EQ(menus.Menu(nested), menus.ItemAction(sub, 1)->menu());
        // The kept sub-menu must still be the same popup object, not merely one found under the
        // same number.
        ASSERT_EQ(keptMenu, menus.Menu(kept));
        EXPECT_EQ(1, menus.NumberOfMenuItems(kept));
    }
}

// Removing the item that opens a sub-menu takes the sub-menu away with it:
// it is no longer found by its number, its popup and its own sub-menus are
// deleted, and the items around it stay.
TEST_F(CocoaMenuBarTest, RemovingASubMenuItemReleasesItsSubMenu)
{
    const long menu = menus.AddMenu(P("\x01"
                                      "A"),
                                    200);
    ASSERT_EQ(1, menus.AddMenuItem(menu,
                                   P("\x01"
                                     "x"),
                                   80, 0, 0));
    const long sub = menus.AddSubMenu(menu, P("\x01"
                                              "s"));
    const long nested = menus.AddSubMenu(sub, P("\x01"
                                                "n"));
    ASSERT_EQ(1, menus.AddMenuItem(nested,
                                   P("\x01"
                                     "i"),
                                   81, 0, 0));
    ASSERT_EQ(3, menus.AddMenuItem(menu,
                                   P("\x01"
                                     "y"),
                                   82, 0, 0));
    // Both popups are watched before the removal, since their numbers find nothing afterwards. The
    // nested one has no item in the menu being changed, so it must go through its parent's
    // release.
    const QPointer<QMenu> popup = menus.Menu(sub);
    const QPointer<QMenu> nestedPopup = menus.Menu(nested);
    ASSERT_NE(nullptr, popup.data());

    // Position 2 is the item that opens the sub-menu, between the commands 80 and 82.
    menus.RemoveMenuItem(menu, 2);
    EXPECT_EQ(nullptr, menus.Menu(sub));
    EXPECT_EQ(nullptr, menus.Menu(nested));
    EXPECT_EQ(-1, menus.NumberOfMenuItems(sub));
    // The number of the nested sub-menu must refuse new items too, or they would land in a popup
    // that is about to be deleted.
    EXPECT_EQ(-1, menus.AddMenuItem(nested,
                                    P("\x01"
                                      "j"),
                                    83, 0, 0));
    DeleteReleasedWidgets();
    EXPECT_TRUE(popup.isNull());
    EXPECT_TRUE(nestedPopup.isNull());
    EXPECT_EQ(2, menus.NumberOfMenuItems(menu));
    // Command 82 moves up from position 3 to 2, now that the item before it is gone.
    EXPECT_EQ(1, menus.FindMenuItem(menu, 80));
    EXPECT_EQ(2, menus.FindMenuItem(menu, 82));

    // Its number is free again, and a new sub-menu under it is its own.
    const long again = menus.AddSubMenu(menu, P("\x01"
                                                "t"));
    // Unlike the reference of a top-level menu, a sub-menu's number is given again once it is
    // free. The count of 0 that follows shows that nothing of the old content came back with it.
    EXPECT_EQ(sub, again);
    EXPECT_EQ(0, menus.NumberOfMenuItems(again));
    EXPECT_EQ(menus.Menu(again), menus.ItemAction(menu, 3)->menu());
}

// Menus come and go as the displays switch; the references they take never
// meet the number of a live sub-menu, nor a new sub-menu the reference of a
// live menu, and items go to the menu they are meant for.
TEST_F(CocoaMenuBarTest, NoTwoLiveMenusShareANumber)
{
    // The first sub-menu of menu 1 is 1 * 100 + 1 = 101, a number that top-level references also
    // reach if enough menus are added.
    const long recent = menus.AddSubMenu(1, P("\x01"
                                              "r"));
    ASSERT_EQ(1, menus.AddMenuItem(recent,
                                   P("\x01"
                                     "r"),
                                   70, 0, 0));
    long ref = 0;
    // Menus are added and removed so that the references climb from 5 towards 101, which must be
    // passed over while the sub-menu lives. The first menu numbered above it ends the loop and is
    // left in place for the checks below.
    while (ref <= recent) {
        ref = menus.AddMenu(P("\x01"
                              "D"),
                            300);
        ASSERT_NE(recent, ref);
        ASSERT_EQ(1, menus.AddMenuItem(ref,
                                       P("\x01"
                                         "d"),
                                       71, 0, 0));
        EXPECT_EQ(1, menus.FindMenuItem(ref, 71));
        // The item just added must not have gone to the sub-menu, which keeps its single item
        // throughout.
        EXPECT_EQ(1, menus.NumberOfMenuItems(recent));
        if (ref <= recent) {
            ASSERT_TRUE(menus.RemoveMenu(ref));
        }
    }

    // The live menu holds a number in menu 1's range: the next sub-menu of
    // menu 1 goes past it.
    const long second = menus.AddSubMenu(1, P("\x01"
                                              "s"));
    EXPECT_NE(ref, second);
    ASSERT_EQ(1, menus.AddMenuItem(second,
                                   P("\x01"
                                     "s"),
                                   72, 0, 0));
    EXPECT_EQ(menus.Menu(second), menus.ItemAction(1, 2)->menu());
    EXPECT_EQ(1, menus.FindMenuItem(ref, 71));
    EXPECT_EQ(1, menus.NumberOfMenuItems(ref));
    // FindMenuItem gives 0 when the menu has no such command, so the new item did not reach the
    // older sub-menu.
    EXPECT_EQ(0, menus.FindMenuItem(recent, 72));
}

TEST_F(CocoaMenuBarTest, ARetitledMenuShowsItsNewTitleAndKeepsItsItems)
{
    // The titles are Mac Roman: 0x8F is è and 0x8E is é. The length byte 0x0a counts one byte per
    // letter, ten for both words, where UTF-8 would need eleven.
    const long ref = menus.AddMenu(P("\x0a"
                                     "Param\x8Ftres"),
                                   9200);
    menus.AddMenuItem(ref,
                      P("\x01"
                        "x"),
                      42, 0, 0);
    EXPECT_TRUE(menus.SetMenuTitle(ref, P("\x0a"
                                          "Cat\x8Egories")));
    EXPECT_EQ(menus.Menu(ref)->title(), QString::fromUtf8("Catégories"));
    // The menu is still found by the id it was added with, so a new title changes neither its
    // reference nor its id. An unknown reference is refused by the last check.
    EXPECT_EQ(menus.GetMenuRef(9200), ref);
    EXPECT_EQ(menus.Menu(ref)->actions().size(), 1);
    EXPECT_FALSE(menus.SetMenuTitle(12345, P("\x01"
                                             "z")));
}

TEST_F(CocoaMenuBarTest, KeysAreLowerCasedWithTheirModifierMask)
{
    struct Case {
        unsigned char shortcut;
        short modifiers;
        QKeySequence keys;
        unsigned char key;
        short readBack;
    };
    // Lower-casing has to follow Mac Roman: É is 0x83 and é is 0x8E, which the ASCII offset of
    // 0x20 would miss (0x83 + 0x20 = 0xA3). Shift stays in the mask although the letter becomes
    // small. With no key the modifier is dropped, so 0x100 reads back as 0.
    const Case cases[] = {
        {'N', 0x100, QKeySequence(Qt::CTRL | Qt::Key_N), 'n', 0x100},
        {'N', 0x300, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N), 'n', 0x300},
        {'p', 0x900, QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_P), 'p', 0x900},
        {'K', 0x1000, QKeySequence(Qt::META | Qt::Key_K), 'k', 0x1000},
        {'x', 0, QKeySequence(Qt::Key_X), 'x', 0},
        {0x83, 0x100, QKeySequence(Qt::CTRL | Qt::Key_Eacute), 0x8E, 0x100},  // É
        {0, 0x100, QKeySequence(), 0, 0},
    };
    const long ref = menus.GetMenuRef(3);
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.shortcut));
        // The items pile up in the same menu from one case to the next, so the returned position
        // is used instead of a fixed one.
        const int n = menus.AddMenuItem(ref,
                                        P("\x01"
                                          "i"),
                                        10, c.shortcut, c.modifiers);
        EXPECT_EQ(c.keys, menus.ItemAction(ref, n)->shortcut());
        unsigned long command = 0;
        // Key and modifiers start at 1, a value that no case expects, so an output left unwritten
        // would fail the comparison, even in the case that expects 0.
        unsigned char key = 1;
        short modifiers = 1;
        ASSERT_TRUE(menus.GetMenuItem(ref, n, &command, &key, &modifiers));
        EXPECT_EQ(10u, command);
        EXPECT_EQ(c.key, key);
        EXPECT_EQ(c.readBack, modifiers);

        // Changing the item lower-cases its key too.
        menus.SetMenuItem(ref, n, 11, c.shortcut, c.modifiers);
        EXPECT_EQ(c.keys, menus.ItemAction(ref, n)->shortcut());
        // The modifiers are not asked for this time: a null output is accepted.
        ASSERT_TRUE(menus.GetMenuItem(ref, n, &command, &key, nullptr));
        EXPECT_EQ(11u, command);
        EXPECT_EQ(c.key, key);
    }
}

TEST_F(CocoaMenuBarTest, ApplicationItemsStayBelowTheItemsOfTheModel)
{
    long file = 0;
    ASSERT_TRUE(bar.GetMenuByID(1, &file));
    // Loaded twice on purpose: the second loading must replace the first, and "Quitter" must
    // neither be doubled nor end up above the new items.
    bar.SetMenuItems(file, 129);
    bar.SetMenuItems(file, 129);
    EXPECT_EQ((std::vector<std::string>{"Nouveau", "Ouvrir", "-", "Quitter"}), Shown(menus.Menu(file)));
    EXPECT_EQ(QKeySequence(Qt::CTRL | Qt::Key_Q), menus.ApplicationItem(QtApplicationAction::Quit)->shortcut());
    bar.ClearMenu(file);
    // The separator disappears with the items above it, while "Quitter" stays. The count of 0 that
    // follows shows that the model does not count the application's own items.
    EXPECT_EQ((std::vector<std::string>{"Quitter"}), Shown(menus.Menu(file)));
    EXPECT_EQ(0, bar.GetNbOfMenuItems(file));

    EXPECT_EQ((std::vector<std::string>{"Préférences…"}), Shown(menus.Menu(2)));
    EXPECT_EQ((std::vector<std::string>{"À propos d'Orvalis…", "Rechercher une mise à jour…",
                                        "Informations pour l'assistance…"}),
              Shown(menus.Menu(4)));

    // The about item takes its title from the application menu's description.
    CPMenuDescription application;
    application.id = 128;
    application.title = "\x14";
    // "de" before a vowel is elided, as French writes it.
    for (const auto& [title, shown] : std::vector<std::pair<std::string, QString>>{
             {"À propos de Orvalis & Cie…", QStringLiteral("À propos d'Orvalis && Cie…")},
             {"À propos de Élan", QStringLiteral("À propos d'Élan")},
             {"À propos de Calderis", QStringLiteral("À propos de Calderis")},
             {"Fonds de Orvalis de Ouest", QStringLiteral("Fonds d'Orvalis d'Ouest")},
             {"Code Orvalis", QStringLiteral("Code Orvalis")}}) {
        // The title is read again on validation, so changing the description is enough. A single &
        // would mark a mnemonic in Qt, so it is doubled to show as written. "Code Orvalis" stays
        // as it is: its "de" ends a word and is not a word by itself.
        application.items = {Line(title, 1)};
        tables.Add(application);
        menus.ValidateMenu(4);
        EXPECT_EQ(shown, menus.ApplicationItem(QtApplicationAction::About)->text()) << title;
    }

    // Validated and run through the application's actions.
    actions.enabled = {QtApplicationAction::Preferences};
    menus.ValidateMenu(2);
    menus.ValidateMenu(4);
    EXPECT_TRUE(menus.ApplicationItem(QtApplicationAction::Preferences)->isEnabled());
    EXPECT_FALSE(menus.ApplicationItem(QtApplicationAction::About)->isEnabled());
    menus.ApplicationItem(QtApplicationAction::Preferences)->trigger();
    EXPECT_EQ((std::vector<QtApplicationAction>{QtApplicationAction::Preferences}), actions.done);
}

TEST_F(CocoaMenuBarTest, DocumentWindowsShowTheSameMenusAndPanelsNone)
{
    TestWindow* a = MakeWindow(1, 14);
    TestWindow* b = MakeWindow(1, 14);
    TestWindow* panel = MakeWindow(2, 0);
    QMenuBar* barA = HostOf(*a).MenuBar();
    QMenuBar* barB = HostOf(*b).MenuBar();
    ASSERT_NE(nullptr, barA);
    ASSERT_NE(nullptr, barB);
    EXPECT_EQ(nullptr, HostOf(*panel).MenuBar());

    // "Fenêtres" has no item yet: not shown.
    const std::vector<QAction*> start = VisibleMenus(barA);
    // Three of the four start-up menus are visible, as the empty one is left out. The second bar
    // must hold the same action objects, not copies with equal titles.
    ASSERT_EQ(3u, start.size());
    EXPECT_EQ(QStringLiteral("Fichier"), start[0]->text());
    EXPECT_EQ(QStringLiteral("Édition"), start[1]->text());
    EXPECT_EQ(QStringLiteral("Aide"), start[2]->text());
    EXPECT_EQ(start, VisibleMenus(barB));

    // A menu inserted, an item added: every window shows it at once.
    const long account = bar.InsertMenu(P("\x06"
                                          "Compte"),
                                        2000, 3);
    bar.AddMenuItem(account,
                    P("\x05"
                      "Solde"),
                    50, 0, 0);
    // The first item of menu 3 makes it appear, so the bar goes from three menus to five with the
    // inserted one. "Compte" was inserted before menu 3 and therefore comes third.
    bar.AddMenuItem(3,
                    P("\x07"
                      "Fen\x90tre"),
                    51, 0, 0);
    const std::vector<QAction*> after = VisibleMenus(barA);
    ASSERT_EQ(5u, after.size());
    EXPECT_EQ(QStringLiteral("Compte"), after[2]->text());
    EXPECT_EQ(QStringLiteral("Fenêtres"), after[3]->text());
    EXPECT_EQ(after, VisibleMenus(barB));
    // Disabling a menu that was added disables it in every bar; the
    // start-up menus have no title of their own to disable.
    bar.SetMenuEnabled(account, false);
    EXPECT_FALSE(after[2]->isEnabled());
    bar.SetMenuEnabled(3, false);
    EXPECT_TRUE(after[3]->isEnabled());

    bar.RemoveMenu(account);
    EXPECT_EQ(4u, VisibleMenus(barA).size());
    EXPECT_EQ(VisibleMenus(barA), VisibleMenus(barB));

    // The content keeps its size below the menu bar.
    EXPECT_EQ(500, HostOf(*a).ContentWidget()->height());
}

TEST_F(CocoaMenuBarTest, ItemsRunTheActiveWindowOwnersCommand)
{
    Log& logA = NewLog();
    Log& logB = NewLog();
    TestWindow* a = MakeWindow(1, 14, &logA);
    TestWindow* b = MakeWindow(1, 14, &logB);
    a->Show();
    b->Show();
    // The first owner knows both commands and disables 43; the second knows only 42. The
    // difference between disabled and unknown decides whether the application is asked.
    OwnerOf(*a).states = {{42, true}, {43, false}};
    OwnerOf(*b).states = {{42, true}};
    long file = 0;
    ASSERT_TRUE(bar.GetMenuByID(1, &file));
    bar.SetMenuItems(file, 129);
    QAction* create = menus.ItemAction(file, 1);
    QAction* open = menus.ItemAction(file, 2);

    // The active window decides which owner is asked, so it is set before validation and left
    // alone until the item is triggered.
    QApplication::setActiveWindow(HostOf(*a).Widget());
    menus.ValidateMenu(file);
    EXPECT_TRUE(create->isEnabled());
    EXPECT_FALSE(open->isEnabled());  // the owner knows it and disables it
    create->trigger();
    EXPECT_EQ((std::vector<unsigned long>{42}), logA.commands);
    EXPECT_TRUE(logB.commands.empty());

    // The other window active: its owner gets the command; one that it
    // does not know goes to the application, which decides its state.
    QApplication::setActiveWindow(HostOf(*b).Widget());
    fallback.enabled = {43};
    menus.ValidateMenu(file);
    EXPECT_TRUE(open->isEnabled());
    create->trigger();
    // 43 is unknown to this owner and goes to the fallback, while 42 stays with the owner. The
    // first window's log must not grow, as it is no longer active.
    open->trigger();
    EXPECT_EQ((std::vector<unsigned long>{42}), logB.commands);
    EXPECT_EQ((std::vector<unsigned long>{43}), fallback.handled);
    EXPECT_EQ((std::vector<unsigned long>{42}), logA.commands);

    // Opening the menu validates it as well.
    OwnerOf(*b).states = {{42, false}};
    // Emitting the signal stands for opening the menu, without a popup that would wait for the
    // user.
    emit menus.Menu(file)->aboutToShow();
    EXPECT_FALSE(create->isEnabled());
}

TEST_F(CocoaMenuBarTest, WithNoWindowCommandsGoToTheApplication)
{
    // Without an active window there is no owner to ask, so the fallback alone decides both the
    // state and the handling.
    QApplication::setActiveWindow(nullptr);
    long file = 0;
    ASSERT_TRUE(bar.GetMenuByID(1, &file));
    bar.SetMenuItems(file, 129);
    fallback.enabled = {42};
    menus.ValidateMenu(file);
    EXPECT_TRUE(menus.ItemAction(file, 1)->isEnabled());
    EXPECT_FALSE(menus.ItemAction(file, 2)->isEnabled());  // unknown to the application
    menus.ItemAction(file, 1)->trigger();
    EXPECT_EQ((std::vector<unsigned long>{42}), fallback.handled);
}

// What the application's commands and items throw is told once, with its
// message; a cancellation tells nothing.
TEST_F(CocoaMenuBarTest, WhatTheApplicationsCommandsThrowIsToldOnce)
{
    CPRecordingDialogs dialogs;
    CPRecordingDialogs::Scope scope{dialogs};
    QApplication::setActiveWindow(nullptr);
    long file = 0;
    ASSERT_TRUE(bar.GetMenuByID(1, &file));
    bar.SetMenuItems(file, 129);
    fallback.enabled = {42};
    actions.enabled = {QtApplicationAction::Preferences};
    menus.ValidateMenu(file);
    menus.ValidateMenu(2);
    QAction* items[] = {menus.ItemAction(file, 1), menus.ApplicationItem(QtApplicationAction::Preferences)};
    for (const bool cancelled : {false, true}) {
        const std::function<void()> fail = [cancelled] {
            // An exception with code 0 is a cancellation. The other has code -34 and a text, and
            // both must appear in the message shown.
            throw cancelled ? CPException(0) : CPException(short(-34), PString("Le disque est plein"));
        };
        fallback.fail = actions.fail = fail;
        for (QAction* item : items) {
            // Cleared for each item, so a list of exactly one message shows that the error was
            // told once for that item and not a second time on its way up.
            dialogs.shown.clear();
            ASSERT_TRUE(item->isEnabled());
            item->trigger();
            std::vector<std::string> told;
            for (const CPRecordingDialogs::Shown& shown : dialogs.shown)
                told.push_back(shown.message);
            EXPECT_EQ(told, cancelled ? std::vector<std::string>{}
                                      : std::vector<std::string>{"Erreur : -34, Le disque est plein"})
                << item->text().toStdString();
        }
    }
    // One call from the round with the error and one from the cancelled round: a throw does not
    // stop the item from being run again.
    EXPECT_EQ((std::vector<unsigned long>{42, 42}), fallback.handled);
    EXPECT_EQ(actions.done.size(), 2u);
}

TEST_F(CocoaMenuBarTest, AShortcutIsValidatedBeforeItRuns)
{
    Log& log = NewLog();
    TestWindow* window = MakeWindow(1, 14, &log);
    window->Show();
    QMainWindow* widget = HostOf(*window).Widget();
    QApplication::setActiveWindow(widget);
    // Qt delivers shortcuts to the active window, so the keys must wait until the window really is
    // active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(widget));
    long file = 0;
    ASSERT_TRUE(bar.GetMenuByID(1, &file));
    bar.SetMenuItems(file, 129);

    // Disabled since the menu was last shown, enabled by the owner now.
    bar.SetMenuItemEnabled(file, 1, false, false);
    OwnerOf(*window).states = {{42, true}};
    QTest::keyClick(widget, Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ((std::vector<unsigned long>{42}), log.commands);

    // And the other way round.
    OwnerOf(*window).states = {{42, false}};
    QTest::keyClick(widget, Qt::Key_N, Qt::ControlModifier);
    // The log still holds the single 42 of the first key press, so the second one ran nothing.
    EXPECT_EQ((std::vector<unsigned long>{42}), log.commands);

    // Ctrl+Q asks the application whether it may quit.
    QTest::keyClick(widget, Qt::Key_Q, Qt::ControlModifier);
    EXPECT_TRUE(actions.done.empty());
    actions.enabled = {QtApplicationAction::Quit};
    QTest::keyClick(widget, Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ((std::vector<QtApplicationAction>{QtApplicationAction::Quit}), actions.done);
}

// Two items of the bar with the same key: the one of the menu further left
// runs, as when the bar was searched menu by menu; once that menu goes, the
// other one takes the key.
TEST_F(CocoaMenuBarTest, ASharedKeyRunsTheItemOfTheMenuFurtherLeft)
{
    CPMenuDescription list;
    list.id = 2110;
    list.title = "Liste";
    list.items = {Line("Montrer…", 3104, "M", 0x100)};
    tables.Add(list);
    CPMenuDescription chart;
    chart.id = 133;
    chart.title = "Graphique";
    chart.items = {Line("Afficher les montants", 924, "M", 0x100), Line("Légende", 921, "L", 0x100)};
    tables.Add(chart);

    Log& log = NewLog();
    TestWindow* window = MakeWindow(1, 14, &log);
    window->Show();
    QMainWindow* widget = HostOf(*window).Widget();
    QApplication::setActiveWindow(widget);
    ASSERT_TRUE(QTest::qWaitForWindowActive(widget));
    // The owner enables the three commands, which leaves the order of the menus to decide which
    // item runs.
    OwnerOf(*window).states = {{3104, true}, {924, true}, {921, true}};

    // Both menus are inserted before menu 3, so the second lands between the first and menu 3, and
    // "Liste" is the one further left.
    const long listRef = bar.InsertMenu(short(2110), 2110, 3);
    const long chartRef = bar.InsertMenu(short(133), 133, 3);
    ASSERT_NE(listRef, 0);
    ASSERT_NE(chartRef, 0);
    // Qt treats a key shared by two enabled actions as ambiguous and triggers neither, so just one
    // of the two items may carry Ctrl+M in the bar.
    QTest::keyClick(widget, Qt::Key_M, Qt::ControlModifier);
    EXPECT_EQ((std::vector<unsigned long>{3104}), log.commands);
    // The other item keeps its key in the model.
    unsigned char key = 0;
    // The model gives the key in its lower-cased form, and the outputs that are not needed are
    // null.
    bar.GetMenuItem(chartRef, 1, nullptr, &key, nullptr);
    EXPECT_EQ(key, 'm');

    bar.RemoveMenu(listRef);
    // With "Liste" gone, the same key must now run 924. Ctrl+L then shows that the menu's other
    // key still works as well.
    QTest::keyClick(widget, Qt::Key_M, Qt::ControlModifier);
    QTest::keyClick(widget, Qt::Key_L, Qt::ControlModifier);
    EXPECT_EQ((std::vector<unsigned long>{3104, 924, 921}), log.commands);
    bar.RemoveMenu(chartRef);
}

}  // namespace
