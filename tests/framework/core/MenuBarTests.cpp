/*
 * Checks the menu bar from description to displayed menu. Descriptions come from an installed
 * provider or from the caller, CPMenuBar turns their entries into items and sub-menus, and a
 * recording host stands in for the platform's menus so the tests can read the result. Host and
 * provider are process-wide settings, so each test installs its own and puts the former ones back.
 * Menus are handled by reference, which is distinct from the menu's id; a sub-menu's reference is
 * its parent's times 100 plus a running number.
 */
#include "framework/core/CPCommand.h"
#include "framework/core/CPMenuBar.h"
#include "framework/core/CPMenuDescription.h"
#include "tests/framework/core/CPRecordingMenuBarHost.h"
#include "tests/framework/core/StringTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

const unsigned char* P(const char* text)
{
    // The menu bar takes Pascal strings, so the text passed here must begin with its own length
    // byte, as in "\x02" followed by "Xy".
    return reinterpret_cast<const unsigned char*>(text);
}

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

CPMenuDescriptionItem Entry(std::string type, std::string title = "", long menu = 0)
{
    CPMenuDescriptionItem item;
    item.type = std::move(type);
    item.title = std::move(title);
    item.menu = menu;
    return item;
}

CPMenuDescription Describe(long id, std::string title, std::vector<CPMenuDescriptionItem> items)
{
    CPMenuDescription description;
    description.id = id;
    description.title = std::move(title);
    // The count is taken before the move below, which leaves the parameter in an unspecified
    // state.
    description.count = long(items.size());
    description.items = std::move(items);
    return description;
}

// A recording menu bar host, the fixtures' descriptions and a menu bar,
// installed for the test.
class MenuBarTest : public ::testing::Test {
protected:
    // Members are initialised in the order they are declared, not the order written here: host,
    // tables and bar exist before the two previous pointers are set, so the addresses installed
    // are those of finished objects.
    MenuBarTest() : mPreviousHost(CPSetMenuBarHost(&host)), mPreviousProvider(CPSetMenuDescriptionProvider(&tables))
    {
        // Titles and shortcuts are written in UTF-8 here and reach the host as Mac Roman. The
        // entries cover each kind the reader has to tell apart, including ones it must skip.
        tables.Add(Describe(500, "Édition",
                            {
                                Line("Nouveau", 10, "N", 0x300),
                                Line("Sans raccourci", 11, ""),
                                Line("Sans commande", 0),
                                Entry("sep"),
                                Line("", 12, "X", 0x100),  // untitled: a separator
                                Entry("bogus", "Inconnu"),
                                Entry("", "Sans type"),
                                Line("Flèche", 14, "→", 0x100),  // no Mac Roman form: no key
                                Entry("sub", "Sous-menu", 501),
                                Line("Après", 13, "é", 0x100),
                            }));
        tables.Add(Describe(501, "Sous-menu", {Line("Dans le sous-menu", 99), Entry("sub", "Plus bas", 502)}));
        tables.Add(Describe(502, "Plus bas", {Line("Tout en bas", 98)}));
        // A menu that names itself, and two that name each other.
        tables.Add(Describe(139, "Importer", {Entry("sub", "Import texte…", 139), Line("Import QIF", 1027)}));
        tables.Add(Describe(600, "A", {Entry("sub", "Vers B", 601)}));
        tables.Add(Describe(601, "B", {Line("Dans B", 7), Entry("sub", "Vers A", 600)}));
    }
    ~MenuBarTest() override
    {
        // Runs before the members are destroyed, so the global settings do not keep pointing at
        // this fixture's host and tables.
        CPSetMenuDescriptionProvider(mPreviousProvider);
        CPSetMenuBarHost(mPreviousHost);
    }

    long Ref(long id)
    {
        long ref = 0;
        // A missing menu marks the test as failed but still returns 0, so the caller goes on.
        EXPECT_TRUE(bar.GetMenuByID(id, &ref)) << id;
        return ref;
    }

    CPRecordingMenuBarHost host;
    CPMenuDescriptionTable tables;
    CPMenuBar bar;

private:
    CPMenuBarHost* mPreviousHost;
    CPMenuDescriptionProvider* mPreviousProvider;
};

TEST_F(MenuBarTest, ReadsEachKindOfEntry)
{
    const long ref = Ref(2);
    bar.LoadCocoaMenu(500, ref);
    const auto* menu = host.Find(ref);
    ASSERT_NE(nullptr, menu);
    // Nouveau, Sans raccourci, Sans commande, sep, sep (untitled line),
    // Flèche, Sous-menu, Après: the unknown and untyped entries add nothing.
    ASSERT_EQ(8u, menu->items.size());

    // What the host should hold after reading: 'N' is kept as 'n' with its modifiers, and 'é'
    // becomes byte 0x8E. The arrow has no Mac Roman byte, so its key and its modifiers are both 0.
    struct Expected {
        const char* title;  // Mac Roman
        unsigned long command;
        unsigned char shortcut;
        short modifiers;
        bool separator;
    };
    // Some titles are split because a hex escape takes in every hex digit that follows: "\x8Fche"
    // would read the c as part of the number.
    const Expected expected[] = {
        {"Nouveau", 10, 'n', 0x300, false},
        {"Sans raccourci", 11, 0, 0, false},
        {"Sans commande", 0, 0, 0, false},
        {"", 0, 0, 0, true},
        {"", 0, 0, 0, true},
        {"Fl\x8F"
         "che",
         14, 0, 0, false},
        {"Sous-menu", 0, 0, 0, false},
        {"Apr\x8F"
         "s",
         13, 0x8E, 0x100, false},
    };
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        const auto& item = menu->items[i];
        EXPECT_EQ(expected[i].title, item.title);
        EXPECT_EQ(expected[i].command, item.command);
        EXPECT_EQ(expected[i].shortcut, item.shortcut);
        EXPECT_EQ(expected[i].modifiers, item.modifiers);
        EXPECT_EQ(expected[i].separator, item.separator);
    }

    // The sub-menu is filled from its own description, to any depth.
    ASSERT_EQ(201, menu->items[6].subMenu);
    // 201 is the first sub-menu of menu 2 (2 * 100 + 1), and 20101 the first of 201. The 0 after
    // 99 is the entry that opens the lower sub-menu and has no command of its own.
    EXPECT_EQ((std::vector<unsigned long>{99, 0}), host.Commands(201));
    EXPECT_EQ((std::vector<unsigned long>{98}), host.Commands(20101));

    // Positions through the menu bar are 1-based; GetMenuItem reads the key.
    unsigned long command = 0;
    unsigned char shortcut = 0;
    // A result the caller does not need may be passed as null, here the modifiers.
    bar.GetMenuItem(ref, 1, &command, &shortcut, nullptr);
    EXPECT_EQ(10u, command);
    EXPECT_EQ('n', shortcut);
}

TEST_F(MenuBarTest, FindsItemsOfTheMenusNotOfTheirSubMenus)
{
    const long ref = Ref(2);
    bar.SetMenuItems(ref, 500);
    long menu = 0;
    int n = 0;
    EXPECT_TRUE(bar.FindMenuItem(13ul, &menu, &n));
    EXPECT_EQ(ref, menu);
    // The position counts the items made, not the entries described: the two skipped entries leave
    // "Après", the tenth described, in eighth place.
    EXPECT_EQ(8, n);
    EXPECT_FALSE(bar.FindMenuItem(99ul, &menu, &n));  // only in the sub-menu
    EXPECT_TRUE(bar.FindMenuItem(201, 99, &n));       // found when the sub-menu is searched itself
    EXPECT_EQ(1, n);

    // Command names go through the menu bar.
    struct Handler : CPCommandHandler {
        void BecomeTheTarget() override {}
        bool GetCommandState(unsigned long, bool*, bool*) override { return false; }
        bool DoCommand(unsigned long) override { return false; }
    } handler;
    // Command names are looked up through the global menu bar, so it is swapped for the fixture's
    // and put back below. The checks between are EXPECT, which do not leave the test early.
    CPMenuBar* previous = gMenuBar;
    gMenuBar = &bar;
    handler.SetCommandName(10, P("\x05"
                                 "Cr\x8E"
                                 "er"));
    // One length byte and up to 255 characters.
    unsigned char name[256];
    EXPECT_EQ(
        "Cr\x8E"
        "er",
        Bytes(handler.GetCommandName(10, name)));
    gMenuBar = previous;
}

TEST_F(MenuBarTest, SetMenuItemsReplacesWhatTheMenuHeld)
{
    const long ref = Ref(1);
    bar.SetMenuItems(ref, 501);
    // Setting the same description again must not double the items, whereas AddMenuItems below
    // appends to what is there.
    bar.SetMenuItems(ref, 501);
    EXPECT_EQ((std::vector<unsigned long>{99, 0}), host.Commands(ref));
    bar.AddMenuItems(ref, 502);
    EXPECT_EQ((std::vector<unsigned long>{99, 0, 98}), host.Commands(ref));
    // Loading an unknown description or into no menu changes nothing.
    bar.AddMenuItems(ref, 777);
    // Reference 0 means no menu. With the unknown 777 before it, the count stays at the three
    // items already loaded.
    bar.LoadCocoaMenu(501, 0);
    EXPECT_EQ(3, bar.GetNbOfMenuItems(ref));
}

// The menu as a user finds it: each item's title, command, key, state, and
// the sub-menus it opens, whatever their references.
std::string Shown(const CPRecordingMenuBarHost& host, long ref)
{
    const CPRecordingMenuBarHost::Menu* menu = host.Find(ref);
    if (!menu)
        return "?";
    // A reference the host does not know gives "?", which keeps it apart from an empty menu, "[]".
    std::string shown = "[";
    for (const auto& item : menu->items) {
        shown += " " + item.title + "/" + std::to_string(item.command) + "/" + std::to_string(item.shortcut) + "/" +
                 std::to_string(item.modifiers) + "/" + std::to_string(item.separator) + std::to_string(item.enabled) +
                 std::to_string(item.checked);
        if (item.subMenu)
            shown += Shown(host, item.subMenu);
    }
    return shown + "]";
}

TEST_F(MenuBarTest, SetMenuItemsLoadsAgainOnlyAMenuThatChanged)
{
    // What happens between two loads of description 500 into menu 2 (item 7
    // opens the sub-menu, whose item 2 opens another), and whether the second
    // load keeps the items the first made.
    struct Case {
        const char* what;
        std::function<void(long menu, long sub, long subSub)> between;
        // True when the second load should find the menu unchanged and leave its items alone.
        bool kept;
    };
    // A change anywhere in the tree forces a new load, even in the lowest sub-menu, and so does a
    // new description for a sub-menu. Work on another menu does not. The fixture is captured by
    // reference because these functions run later, in the loop.
    const Case cases[] = {
        {"nothing", [](long, long, long) {}, true},
        {"another menu loaded", [&](long, long, long) { bar.SetMenuItems(Ref(1), 501); }, true},
        {"another description loaded", [&](long menu, long, long) { bar.SetMenuItems(menu, 502); }, false},
        {"an item added",
         [&](long menu, long, long) {
             bar.AddMenuItem(menu,
                             P("\x02"
                               "Xy"),
                             77, 0, 0);
         },
         false},
        {"an item added to the sub-menu", [&](long, long sub, long) { bar.AddMenuItem(sub, P("\0"), 0, 0, 0); }, false},
        {"an item of the lowest sub-menu renamed",
         [&](long, long, long subSub) {
             bar.SetMenuItemName(subSub, 1,
                                 P("\x02"
                                   "Zz"));
         },
         false},
        {"an item removed", [&](long menu, long, long) { bar.RemoveMenuItem(menu, 1); }, false},
        {"an item's command changed", [&](long menu, long, long) { bar.SetMenuItem(menu, 1, 55, 'k', 0x100); }, false},
        {"an item disabled and checked", [&](long menu, long, long) { bar.SetMenuItemEnabled(menu, 1, false, true); },
         false},
        {"the menu emptied", [&](long menu, long, long) { bar.ClearMenu(menu); }, false},
        {"a sub-menu added",
         [&](long menu, long, long) {
             bar.AddSubMenu(menu, P("\x01"
                                    "S"));
         },
         false},
        {"the host installed again", [&](long, long, long) { CPSetMenuBarHost(&host); }, false},
        // Last: it changes the sub-menu's description for what follows.
        {"a description replaced",
         [&](long, long, long) { tables.Add(Describe(501, "Sous-menu", {Line("Autre", 97)})); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CPSetMenuBarHost(&host);  // forgets earlier loads
        const long menu = Ref(2);
        bar.SetMenuItems(menu, 500);
        // Looked up afresh on each turn, since a reload may have replaced the sub-menus. Item
        // index 6 is "Sous-menu" and index 1 inside it is "Plus bas".
        const long sub = host.Find(menu)->items[6].subMenu;
        const long subSub = host.Find(sub)->items[1].subMenu;
        c.between(menu, sub, subSub);
        // The counter is read just before the second load; an equal value afterwards proves that
        // no item was made again. The text alone could not show it, because a rebuilt menu looks
        // the same.
        const int made = host.ItemsMade();
        bar.SetMenuItems(menu, 500);
        EXPECT_EQ(c.kept, host.ItemsMade() == made);
        // Taken before the host is changed below, and compared with what an untouched host shows
        // after one load.
        const std::string shown = Shown(host, menu);

        // Whether kept or made anew, the menu shows what a first load shows.
        CPRecordingMenuBarHost fresh;
        CPSetMenuBarHost(&fresh);
        bar.SetMenuItems(Ref(2), 500);
        EXPECT_EQ(Shown(fresh, Ref(2)), shown);
        // Puts the fixture's host back before the fresh one is destroyed at the end of this turn.
        CPSetMenuBarHost(&host);
    }
}

TEST_F(MenuBarTest, ASubMenuAlreadyBeingFilledIsNotFollowed)
{
    const long own = bar.InsertMenu(139, 139, 3);
    ASSERT_NE(0, own);
    // The self-naming entry gives its item and an empty sub-menu; reading goes on.
    EXPECT_EQ((std::vector<unsigned long>{0, 1027}), host.Commands(own));
    // 0 means the sub-menu exists and is empty; a missing menu would answer -1.
    EXPECT_EQ(0, bar.GetNbOfMenuItems(own * 100 + 1));

    // A opens B and B names A again. Filling goes A, then B with its command 7 and its entry for
    // A, and stops there; without that check the two would fill each other endlessly.
    const long loop = bar.InsertMenu(600, 600, 3);
    const long b = loop * 100 + 1;
    EXPECT_EQ((std::vector<unsigned long>{7, 0}), host.Commands(b));
    EXPECT_EQ(0, bar.GetNbOfMenuItems(b * 100 + 1));  // A is being filled: not again

    // The same description twice side by side is no loop.
    const long twice = bar.InsertMenu(P("\x01"
                                        "T"),
                                      700, 3);
    // What counts is whether a description is being filled at this moment, not whether it was used
    // before. Description 502 is finished after the first call, so the second sub-menu gets its
    // item too.
    bar.AddSubMenu(twice,
                   P("\x01"
                     "a"),
                   502);
    bar.AddSubMenu(twice,
                   P("\x01"
                     "b"),
                   502);
    EXPECT_EQ((std::vector<unsigned long>{98}), host.Commands(twice * 100 + 1));
    EXPECT_EQ((std::vector<unsigned long>{98}), host.Commands(twice * 100 + 2));
}

TEST_F(MenuBarTest, InsertsMenusFromDescriptions)
{
    const long ref = bar.InsertMenu(500, 500, 3);
    // The bar starts with references 1 to 4, so the new menu gets 5, although it is placed third,
    // in front of the menu with id 3.
    EXPECT_EQ(5, ref);
    EXPECT_EQ((std::vector<long>{1, 2, 500, 3, 4}), host.MenuIds());
    unsigned char title[256];
    bar.GetCocoaMenuTitle(500, title);
    EXPECT_EQ(
        "\x83"
        "dition",
        Bytes(title));  // Mac Roman
    EXPECT_EQ(
        "\x83"
        "dition",
        host.Find(ref)->title);
    EXPECT_EQ(500, bar.GetMenuID(ref));
    EXPECT_EQ(0, bar.GetMenuID(201));  // sub-menus are not top-level menus

    // An unknown description gives an empty, untitled menu; an absent place
    // gives nothing at all.
    const long empty = bar.InsertMenu(777, 777, 4);
    ASSERT_NE(0, empty);
    EXPECT_EQ("", host.Find(empty)->title);
    EXPECT_EQ(0, bar.GetNbOfMenuItems(empty));
    // No menu has the id 12345, so there is nowhere to insert and the answer is reference 0.
    EXPECT_EQ(0, bar.InsertMenu(500, 501, 12345));
    // Four menus at the start plus the two that were inserted; the refused one left nothing
    // behind.
    EXPECT_EQ(6, bar.GetNbOfMenus());
    bar.GetCocoaMenuTitle(777, title);
    // The buffer still held the previous title, so the length must be written as 0 for an unknown
    // description.
    EXPECT_EQ(0, title[0]);
}

// A description of the caller's making: titled and filled as a looked-up
// one, its sub-menus from the descriptions they name; its id stands for
// its own number, which a sub-menu entry that names it never follows.
TEST_F(MenuBarTest, InsertsAMenuFromADescriptionOfTheCallersMaking)
{
    // The table also holds a description 600, titled "A". The title and commands checked below
    // come from the one passed in, so it is used directly and not looked up by its id.
    const long ref = bar.InsertMenu(Describe(600, "Composé",
                                             {Line("Premier", 21, "K", 0x100), Entry("sep"),
                                              Entry("sub", "Sous-menu", 501), Entry("sub", "Vers B", 601)}),
                                    600, 3);
    ASSERT_NE(0, ref);
    EXPECT_EQ((std::vector<long>{1, 2, 600, 3, 4}), host.MenuIds());
    EXPECT_EQ("Compos\x8E", host.Find(ref)->title);
    // The line gives 21; the separator and the two sub-menu entries have no command and give 0
    // each.
    EXPECT_EQ((std::vector<unsigned long>{21, 0, 0, 0}), host.Commands(ref));
    EXPECT_EQ((std::vector<unsigned long>{99, 0}), host.Commands(ref * 100 + 1));
    EXPECT_EQ((std::vector<unsigned long>{98}), host.Commands((ref * 100 + 1) * 100 + 1));
    // B's entry back to A (600, the composed menu's number) is not followed.
    EXPECT_EQ((std::vector<unsigned long>{7, 0}), host.Commands(ref * 100 + 2));
    EXPECT_EQ(0, bar.GetNbOfMenuItems((ref * 100 + 2) * 100 + 1));
    // An absent place gives nothing.
    EXPECT_EQ(0, bar.InsertMenu(Describe(601, "B", {Line("Dans B", 7)}), 601, 12345));
}

TEST_F(MenuBarTest, ClearMenuBarKeepsTheMenusBelow128)
{
    bar.InsertMenu(P("\x01"
                     "X"),
                   1000, 3);
    bar.InsertMenu(P("\x01"
                     "Y"),
                   9200, 4);
    bar.InsertMenu(P("\x01"
                     "Z"),
                   128, 1);
    // Each insertion names the id it goes in front of: 1000 before 3, 9200 before 4 and 128 before
    // 1. Removed menus thus lie at the front and between the ones that stay.
    EXPECT_EQ((std::vector<long>{128, 1, 2, 1000, 3, 9200, 4}), host.MenuIds());
    bar.ClearMenuBar();
    // 128 itself is removed, so the limit belongs to the menus that go.
    EXPECT_EQ((std::vector<long>{1, 2, 3, 4}), host.MenuIds());
}

TEST_F(MenuBarTest, NumbersMenusAsThePlatformHostDoes)
{
    EXPECT_EQ(4, bar.GetNbOfMenus());
    for (long id = 1; id <= 4; ++id)
        EXPECT_EQ(id, Ref(id));
    long ref = -1;
    EXPECT_FALSE(bar.GetMenuByID(99, &ref));
    EXPECT_EQ(-1, ref);  // nothing written
    // Unlike the lookup by id, asking for a position past the end returns true and writes 0, so a
    // caller has to look at the reference and not just at the result.
    EXPECT_TRUE(bar.GetNthMenu(9, &ref));
    EXPECT_EQ(0, ref);

    EXPECT_EQ(5, bar.AddMenu(P("\x01"
                               "A"),
                             200));
    bar.RemoveMenu(5);
    const long six = bar.AddMenu(P("\x01"
                                   "B"),
                                 200);
    // The menu with reference 5 is gone, yet its number is not given out again, even though the
    // new menu has the same id.
    EXPECT_EQ(6, six);
    // Sub-menus are numbered within their parent: 6 * 100 + 1 and then + 2, and one level down 601
    // * 100 + 1.
    EXPECT_EQ(601, bar.AddSubMenu(six, P("\x01"
                                         "a")));
    EXPECT_EQ(602, bar.AddSubMenu(six, P("\x01"
                                         "b")));
    EXPECT_EQ(60101, bar.AddSubMenu(601, P("\x01"
                                           "c")));
    EXPECT_EQ(60102, bar.AddSubMenu(601, P("\x01"
                                           "d")));
    // AddMenuItem answers with the position counted from 0, so the first item gives 0 and the next
    // 1. A menu that does not exist gives -1.
    EXPECT_EQ(0, bar.AddMenuItem(60102,
                                 P("\x01"
                                   "e"),
                                 5, 0, 0));
    EXPECT_EQ(1, bar.AddMenuItem(60102, P(""), 5, 'E', 0x100));  // a separator
    EXPECT_EQ(-1, bar.AddMenuItem(60103,
                                  P("\x01"
                                    "f"),
                                  5, 0, 0));

    // Clearing a menu drops its sub-menus, so numbering starts again.
    bar.ClearMenu(six);
    // The cleared menu remains and holds nothing, while the sub-menus under it no longer exist and
    // answer -1.
    EXPECT_EQ(0, bar.GetNbOfMenuItems(six));
    EXPECT_EQ(-1, bar.GetNbOfMenuItems(60102));
    EXPECT_EQ(601, bar.AddSubMenu(six, P("\x01"
                                         "g")));
}

TEST_F(MenuBarTest, UpdateMenuItemsTakesTheHandlersStates)
{
    const long ref = bar.InsertMenu(500, 500, 3);
    // The title starts disabled so that the update can be seen to turn it on.
    bar.SetMenuEnabled(ref, false);
    ASSERT_FALSE(host.Find(ref)->enabled);

    struct Handler : CPCommandHandler {
        void BecomeTheTarget() override {}
        bool GetCommandState(unsigned long command, bool* enabled, bool* checked) override
        {
            // A command missing from the map returns false and leaves both outputs unwritten,
            // which tells the menu bar to keep the item as it is.
            const auto found = states.find(command);
            if (found == states.end())
                return false;
            *enabled = found->second.first;
            *checked = found->second.second;
            return true;
        }
        bool DoCommand(unsigned long) override { return false; }
        std::map<unsigned long, std::pair<bool, bool>> states;
    } handler;
    handler.states = {{10, {false, false}}, {13, {true, true}}};
    // Item 2 has command 11, which the handler does not know. It gets a state unlike the default,
    // so a reset during the update would be noticed.
    bar.SetMenuItemEnabled(ref, 2, false, true);
    bar.UpdateMenuItems(handler);

    const auto& items = host.Find(ref)->items;
    EXPECT_FALSE(items[0].enabled);  // 10: disabled by the handler
    EXPECT_FALSE(items[1].enabled);  // 11: unknown, left as it was
    EXPECT_TRUE(items[1].checked);
    // Index 7 is "Après", command 13, which the handler wants enabled and checked.
    EXPECT_TRUE(items[7].enabled);  // 13
    EXPECT_TRUE(items[7].checked);
    EXPECT_TRUE(host.Find(ref)->enabled);  // an enabled item enables the title

    // Command 10 is no longer answered for and 13 is now disabled, yet the title keeps its state.
    handler.states = {{13, {false, false}}};
    bar.UpdateMenuItems(handler);
    EXPECT_TRUE(host.Find(ref)->enabled);  // never disabled here
}

TEST(MenuBarWithoutHost, AnswersNoSuchMenu)
{
    CPMenuBarHost* previous = CPSetMenuBarHost(nullptr);
    CPMenuBar bar;
    // The outputs start with values that no successful call would give, and title holds a valid
    // three-character string.
    long ref = -1;
    int n = -1;
    unsigned char title[256] = {3, 'a', 'b', 'c'};
    // Without a host a count of menus is 0, while questions about a given menu's items answer -1,
    // and inserting gives reference 0.
    EXPECT_EQ(0, bar.GetNbOfMenus());
    EXPECT_FALSE(bar.GetMenuByID(1, &ref));
    EXPECT_EQ(0, bar.InsertMenu(P("\x01"
                                  "A"),
                                5, 1));
    EXPECT_EQ(-1, bar.AddMenuItem(1,
                                  P("\x01"
                                    "A"),
                                  1, 0, 0));
    EXPECT_EQ(-1, bar.GetNbOfMenuItems(1));
    EXPECT_FALSE(bar.FindMenuItem(1ul, &ref, &n));
    EXPECT_FALSE(bar.GetMenuItemName(1, 1, title));
    // Clearing has to stop by itself when there is no menu to remove.
    bar.ClearMenuBar();  // ends
    CPSetMenuBarHost(previous);
}

TEST(MenuDescriptions, ComeFromTheInstalledProvider)
{
    CPMenuDescriptionTable tables;
    tables.Add(Describe(129, "Fichier", {Line("Ouvrir", 3)}));
    tables.Add(Describe(129, "Fichier", {Line("Ouvrir", 3), Line("Fermer", 4)}));  // replaces
    CPMenuDescriptionProvider* previous = CPSetMenuDescriptionProvider(&tables);
    const CPMenuDescription* found = GetCocoaMenuDescription(129);
    ASSERT_NE(nullptr, found);
    // Two items show that the second description with id 129 took the place of the first; the
    // earlier one had one.
    EXPECT_EQ(2u, found->items.size());
    EXPECT_EQ(nullptr, GetCocoaMenuDescription(250));
    CPSetMenuDescriptionProvider(nullptr);
    // The table still holds 129, but with no provider installed nothing is looked up in it.
    EXPECT_EQ(nullptr, GetCocoaMenuDescription(129));
    CPSetMenuDescriptionProvider(previous);
}

}  // namespace
