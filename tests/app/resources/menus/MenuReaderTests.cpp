// The transcribed menus read by the framework's readers over the Qt hosts
// (offscreen): the menu bar as start-up and the displays fill it, the keys
// it gives, context menus, dialog pop-ups and combo boxes; and context menus
// and the text-size sub-menu over hosts kept in memory.
#include "app/resources/menus/ORVMenuDescriptions.h"

#include "framework/core/CPBridge.h"
#include "framework/core/CPCommand.h"
#include "framework/core/CPMenuBar.h"
#include "framework/core/CPMenuDescription.h"
#include "framework/dialogs/CPDialog.h"
#include "framework/dialogs/CPDialogDescription.h"
#include "framework/dialogs/CPDialogHost.h"
#include "framework/dialogs/CPDialogLog.h"
#include "framework/dialogs/CPDialogPopUpItems.h"
#include "framework/ui/CPControlHosts.h"
#include "framework/ui/CPMenu.h"
#include "framework/ui/CPPaneHost.h"
#include "platform/qt/host/QtHost.h"
#include "tests/platform/qt/host/QtHostServices.h"
#include "system/MacRoman.h"
#include "tests/framework/ui/CPRecordingControlHosts.h"
#include "tests/framework/ui/CPRecordingHosts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

// One application object for the whole program, with the Qt hosts
// installed; it lives until the process ends.
void EnsureQtHost()
{
    // Qt requires argc and argv to outlive its application object, so the arguments are static
    // like the host that takes them. The name is a writable array because argv holds char*, not
    // const char*.
    static int argc = 1;
    static char name[] = "app_resources_menus_tests";
    static char* argv[] = {name, nullptr};
    // The static pointer builds the host on the first call only; later fixtures find it in place.
    // It is never deleted, so no Qt teardown runs among the destructors of other statics at exit.
    static QtHost* host = new QtHost(argc, argv, QtHostServicesForTesting());
    (void)host;
}

// These are bits of one mask, so a shortcut with two modifiers is their sum: Command with Option
// is 0x100 | 0x800 = 0x900. The tests compare the whole mask, so an extra modifier fails as surely
// as a missing one.
constexpr short kCommandKey = 0x100, kShiftKey = 0x200, kOptionKey = 0x800;

// What the bar reports for one item. An item without a shortcut has 0 in both shortcut and
// modifiers, as "Effacer" does.
struct Key {
    unsigned long command;
    unsigned char shortcut;
    short modifiers;
};

class QtMenus : public ::testing::Test {
protected:
    // The description provider has to be installed before the first SetMenuItems, because the bar
    // is given only a description number and gets the items through the provider. The previous
    // provider is kept for the destructor.
    QtMenus()
    {
        EnsureQtHost();
        mPrevious = CPSetMenuDescriptionProvider(&ORVMenuDescriptionProvider());
        // What start-up does: the two fixed menus take their items.
        for (auto [menu, description] : {std::pair<long, short>{1, 129}, {2, 130}}) {
            long ref = 0;
            // EXPECT and not ASSERT: the fatal assertions of GoogleTest return from the function
            // and cannot be used in a constructor.
            EXPECT_TRUE(bar.GetMenuByID(menu, &ref));
            bar.SetMenuItems(ref, description);
        }
    }
    // The Qt host outlives the fixture, so what a test put into the bar is taken out again here,
    // while the menu provider is still the one the menus were built with. A menu that the test
    // removed itself is still in mInserted, and its reference is passed to RemoveMenu once more.
    ~QtMenus() override
    {
        for (long ref : mInserted)
            bar.RemoveMenu(ref);
        // Menus 1 and 2 belong to the bar itself: they are emptied and stay, where inserted menus
        // are removed.
        for (long fixed : {1L, 2L}) {
            long ref = 0;
            if (bar.GetMenuByID(fixed, &ref))
                bar.ClearMenu(ref);
        }
        CPSetMenuDescriptionProvider(mPrevious);
    }

    // Inserts the description before fixed menu 3, as the displays do.
    long Insert(short description)
    {
        // The number serves both as the description to load and as the menu id it is later found
        // by. Since each call inserts directly before menu 3, successive calls stand in call
        // order: 1000 and then 1100 give 1, 2, 1000, 1100, 3, 4.
        const long ref = bar.InsertMenu(description, description, 3);
        EXPECT_NE(ref, 0) << description;
        mInserted.push_back(ref);
        return ref;
    }
    // Turns a menu id into the reference that the other bar calls take. It finds inserted menus as
    // well, as with Fixed(1100); an unknown id records a failure and gives 0.
    long Fixed(long id)
    {
        long ref = 0;
        EXPECT_TRUE(bar.GetMenuByID(id, &ref));
        return ref;
    }
    // The marker for a missing item differs from the empty string on purpose: a separator exists
    // and reads as "", while a position past the end reads as "(no item)".
    std::string Name(long ref, int n)
    {
        // A Pascal string: byte 0 is the length and at most 255 characters follow, hence 256
        // bytes.
        unsigned char title[256] = {0};
        if (!bar.GetMenuItemName(ref, n, title))
            return "(no item)";
        return CPPStringToUtf8(title);
    }
    Key KeyOf(long ref, int n)
    {
        // Starts at zero, so that a field the bar does not write compares as no command and no
        // key.
        Key key{0, 0, 0};
        bar.GetMenuItem(ref, n, &key.command, &key.shortcut, &key.modifiers);
        return key;
    }
    // The item of that title: its key.
    Key KeyOf(long ref, const std::string& title)
    {
        // Positions count from 1. The first item with the title wins, so this overload suits
        // titles that stand once in their menu.
        for (int n = 1; n <= bar.GetNbOfMenuItems(ref); ++n)
            if (Name(ref, n) == title)
                return KeyOf(ref, n);
        // The failure is not fatal, so the caller goes on with zeros; the message names the
        // missing title, which the comparisons that follow could not.
        ADD_FAILURE() << "no item \"" << title << "\"";
        return {0, 0, 0};
    }

    CPMenuBar bar;

private:
    CPMenuDescriptionProvider* mPrevious;
    std::vector<long> mInserted;
};

TEST_F(QtMenus, StartUpFillsTheFixedMenusUnderTheirOwnTitles)
{
    const long file = Fixed(1);
    const long edit = Fixed(2);
    EXPECT_EQ(bar.GetNbOfMenuItems(file), 28);
    EXPECT_EQ(bar.GetNbOfMenuItems(edit), 7);
    // Loading descriptions 129 and 130 must not change the ids: the menus are still found as 1 and
    // 2, not under the numbers of their descriptions.
    EXPECT_EQ(bar.GetMenuID(file), 1);
    EXPECT_EQ(bar.GetMenuID(edit), 2);

    const CPMenuDescription* description = GetCocoaMenuDescription(129);
    ASSERT_NE(description, nullptr);
    for (int n = 1; n <= 28; ++n) {
        // Menu positions count from 1 and the description's vector from 0, so position 1 is
        // compared with items[0]. The same shift recurs wherever a menu is checked against its
        // description.
        const CPMenuDescriptionItem& item = description->items[n - 1];
        // Separators read with an empty title.
        EXPECT_EQ(Name(file, n), item.title) << n;
        EXPECT_EQ(KeyOf(file, n).command, item.command) << n;
    }
    const Key open = KeyOf(file, "Ouvrir un compte…");
    EXPECT_EQ(open.command, 3u);
    EXPECT_EQ(open.shortcut, 'o');
    EXPECT_EQ(open.modifiers, kCommandKey);
    EXPECT_EQ(KeyOf(file, "Imprimer…").shortcut, 'p');

    const Key clear = KeyOf(edit, "Effacer");
    EXPECT_EQ(clear.command, 15u);
    EXPECT_EQ(clear.shortcut, 0);
    EXPECT_EQ(clear.modifiers, 0);
    EXPECT_EQ(KeyOf(edit, "Annuler").shortcut, 'z');
}

TEST_F(QtMenus, TheRegisterMenusGiveTheirKeys)
{
    // SetMenuItems replaces what the menu held and does not append: the seven items of description
    // 130 are gone, and the 37 counted below come from 2150 alone.
    bar.SetMenuItems(Fixed(2), 2150);
    const long list = Insert(2100);
    const long edit = Fixed(2);
    EXPECT_EQ(bar.GetNbOfMenuItems(list), 20);
    EXPECT_EQ(bar.GetNbOfMenuItems(edit), 37);

    // Key and modifiers have to be read together: 'n' and '=' both stand twice here and differ
    // only in Option. The last row has no shortcut and must therefore report no modifiers either.
    const struct {
        const char* title;
        unsigned long command;
        unsigned char key;
        short modifiers;
    } cases[] = {
        {"Nouvelles opérations…", 3100, 'n', kCommandKey},
        {"Nouvelles sous-opérations…", 3101, 'n', kCommandKey | kOptionKey},
        {"Montrer…", 3104, 'm', kCommandKey | kShiftKey},
        {"Afficher les soldes", 3105, '=', kCommandKey | kOptionKey},
        {"Afficher les totaux", 3106, '=', kCommandKey},
        {"Tout montrer", 3103, '+', kCommandKey},
        {"Nouveau chèque annulé", 3120, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        const Key key = KeyOf(list, c.title);
        EXPECT_EQ(key.command, c.command);
        EXPECT_EQ(key.shortcut, c.key);
        EXPECT_EQ(key.modifiers, c.modifiers);
    }
    const Key hide = KeyOf(edit, "Masquer la sélection");
    EXPECT_EQ(std::tie(hide.command, hide.shortcut, hide.modifiers), std::make_tuple(3008ul, '-', kCommandKey));
    const Key rest = KeyOf(edit, "Masquer le reste");
    EXPECT_EQ(std::tie(rest.command, rest.shortcut, rest.modifiers),
              std::make_tuple(3021ul, '-', short(kCommandKey | kShiftKey)));
}

// The two register menus give the same key to different commands. With menu 2100 Command-N runs
// 3100; with 2110 it runs 3102, and 3100 moves to Command-Shift-N. "Montrer…" likewise loses its
// Shift, and "Afficher les soldes" its key.
TEST_F(QtMenus, TheSecuritiesRegisterGivesCommandNToPurchasesAndSales)
{
    const long list = Insert(2110);
    const Key trade = KeyOf(list, "Achat-vente de titres…");
    EXPECT_EQ(std::tie(trade.command, trade.shortcut, trade.modifiers), std::make_tuple(3102ul, 'n', kCommandKey));
    const Key cash = KeyOf(list, "Opérations sur liquidités…");
    EXPECT_EQ(std::tie(cash.command, cash.shortcut, cash.modifiers),
              std::make_tuple(3100ul, 'n', short(kCommandKey | kShiftKey)));
    EXPECT_EQ(KeyOf(list, "Montrer…").modifiers, kCommandKey);
    EXPECT_EQ(KeyOf(list, "Afficher les soldes").shortcut, 0);
}

TEST_F(QtMenus, AMenuNamingItselfLoadsOnceAndListsAddNothingToTheBar)
{
    const long import = Insert(139);
    ASSERT_EQ(bar.GetNbOfMenuItems(import), 4);
    EXPECT_EQ(Name(import, 1), "Import texte…");
    // A sub-menu's reference is its parent's times 100 plus its rank among the parent's sub-menus,
    // counted from 1; this is the first one. It exists but is empty, which shows that loading
    // stopped there and did not nest the menu in itself without end.
    const long sub = import * 100 + 1;
    EXPECT_EQ(bar.GetNbOfMenuItems(sub), 0);
    EXPECT_EQ(KeyOf(import, 4).command, 1027u);

    // The bar takes nothing from a description made of plain list entries. The menu still gets a
    // reference, but with 0 items, although the same description 14 gives twelve entries when
    // CPMenu reads it.
    const long months = Insert(14);
    EXPECT_EQ(bar.GetNbOfMenuItems(months), 0);
    const long none = Insert(20);
    EXPECT_EQ(bar.GetNbOfMenuItems(none), 0);
}

// Within the menu bar of the register no two items share a key and its
// modifiers, whichever register menu stands there.
TEST(MenuKeys, TheRegistersMenuBarHasNoKeyTwice)
{
    for (int list : {2100, 2110}) {
        // Starts empty for each register menu, because 2100 and 2110 are alternatives that never
        // stand in the bar together in this check; keys that those two share are no clash.
        std::map<std::pair<std::string, long>, std::string> taken;
        for (int id : {129, 2150, 2000, list}) {
            const std::optional<CPMenuDescription> menu = ORVMenuDescription(id);
            ASSERT_TRUE(menu) << id;
            for (const CPMenuDescriptionItem& item : menu->items) {
                // Separators, sub-menu titles and lines without a shortcut claim no key. Without
                // this test two lines with an empty shortcut would count as a clash.
                if (item.type != "line" || item.shortcut.empty())
                    continue;
                // When the pair is already in the map, emplace inserts nothing, fresh is false and
                // at points to the earlier item, so the message can name both titles. The modifier
                // is part of the map's key: 'n' with Command and 'n' with Command-Option do not
                // clash.
                const auto [at, fresh] = taken.emplace(std::pair{item.shortcut, item.modifier}, item.title);
                EXPECT_TRUE(fresh) << list << ": \"" << item.title << "\" and \"" << at->second << "\"";
            }
        }
    }
}

TEST_F(QtMenus, AContextMenuShowsTheEntriesTitlesWithTagZero)
{
    CPMenu months(14, false, false);
    ASSERT_EQ(months.GetNbOfItems(), 12);
    CPMenuHost* host = months.GetMenuHost();
    ASSERT_NE(host, nullptr);
    unsigned char title[256];
    months.GetItem(1, title);
    EXPECT_EQ(CPPStringToUtf8(title), "Janvier");
    months.GetItem(12, title);
    EXPECT_EQ(CPPStringToUtf8(title), "Décembre");
    // The tag is read by position, counted from 1 like GetItem. It is 0 throughout, so a choice in
    // such a menu can be told only by its position.
    for (int n = 1; n <= 12; ++n)
        EXPECT_EQ(host->TagForItemAtPosition(n), 0) << n;

    CPMenu kinds(31, false, false);
    ASSERT_NE(kinds.GetDescription(), nullptr);
    EXPECT_EQ(kinds.GetDescription()->title, "");
    ASSERT_EQ(kinds.GetNbOfItems(), 6);
    kinds.GetItem(1, title);
    EXPECT_EQ(CPPStringToUtf8(title), "Autres");
    kinds.GetItem(6, title);
    EXPECT_EQ(CPPStringToUtf8(title), "Remise");
}

// The command that a key runs in the bar: the Qt bar gives a key that two
// items share to the first one met menu by menu from the left and down each
// menu, into its sub-menus (its own tests prove that); this walk finds that
// item among the menus the real tables put there. 0 when no item has it.
class BarKeys {
public:
    // Keeps a reference and reads the bar anew on every RunBy, so one object can be made before
    // menus are inserted, refilled or removed and still answers for the bar as it stands.
    explicit BarKeys(CPMenuBar& bar) : mBar(bar) {}

    // The first menu from the left with a match ends the search. Since 0 stands for "not found", a
    // menu that yields 0 simply hands over to the next one on the right.
    unsigned long RunBy(unsigned char key, short modifiers)
    {
        for (int n = 1; n <= mBar.GetNbOfMenus(); ++n) {
            long ref = 0;
            mBar.GetNthMenu(n, &ref);
            if (const unsigned long command = FirstIn(ref, key, modifiers))
                return command;
        }
        return 0;
    }

private:
    unsigned long FirstIn(long ref, unsigned char key, short modifiers)
    {
        // Counts the sub-menus met so far, not item positions. In menu 1000 the items 4 and 6 open
        // the first two sub-menus, so they lead to ref * 100 + 1 and ref * 100 + 2.
        int subMenus = 0;
        for (int n = 1; n <= mBar.GetNbOfMenuItems(ref); ++n) {
            unsigned long command = 0;
            unsigned char shortcut = 0;
            short mask = 0;
            mBar.GetMenuItem(ref, n, &command, &shortcut, &mask);
            unsigned char title[256] = {0};
            mBar.GetMenuItemName(ref, n, title);
            // A titled item without a command opens the next sub-menu.
            if (command == 0 && title[0] != 0 && mBar.GetNbOfMenuItems(ref * 100 + subMenus + 1) >= 0) {
                // The count goes up whether or not the key is found inside; otherwise the next
                // title would search the same sub-menu again. Separators never get here, as their
                // title is empty, and the test for a count of at least 0 keeps the walk out of
                // sub-menus that do not exist.
                if (const unsigned long found = FirstIn(ref * 100 + ++subMenus, key, modifiers))
                    return found;
                // An item that opens a sub-menu runs no command, so its own shortcut is not
                // compared.
                continue;
            }
            // The mask must be equal, not merely contain the modifiers: asking for Command-N
            // passes over an item with Command-Option-N.
            if (shortcut == key && mask == modifiers)
                return command;
        }
        return 0;
    }

    CPMenuBar& mBar;
};

TEST_F(QtMenus, TheGroupMenuShowsEachSubMenuUnderItsOwnItemsTitle)
{
    const long group = Insert(1000);
    ASSERT_EQ(bar.GetNbOfMenuItems(group), 22);
    const struct {
        int item;
        const char* title;
        short description;
    } subMenus[] = {{4, "Articles", 209},  {6, "Clients", 200},     {7, "Fournisseurs", 201},
                    {8, "Tiers", 202},     {10, "Recettes", 203},   {11, "Dépenses", 204},
                    {12, "Résultat", 206}, {13, "Trésorerie", 211}, {15, "Livres", 213}};
    // Rises by one for each row, so the rows must stay in menu order. "Articles" at item 4 is
    // sub-menu 1, "Clients" at item 6 is sub-menu 2, and "Livres" at item 15 is sub-menu 9.
    int k = 0;
    for (const auto& c : subMenus) {
        SCOPED_TRACE(c.title);
        const long sub = group * 100 + ++k;
        EXPECT_EQ(Name(group, c.item), c.title);
        const CPMenuDescription* description = GetCocoaMenuDescription(c.description);
        ASSERT_NE(description, nullptr);
        ASSERT_EQ(bar.GetNbOfMenuItems(sub), static_cast<int>(description->items.size()));
        for (int n = 1; n <= bar.GetNbOfMenuItems(sub); ++n) {
            EXPECT_EQ(Name(sub, n), description->items[n - 1].title) << n;
            EXPECT_EQ(KeyOf(sub, n).command, description->items[n - 1].command) << n;
        }
    }
    // The books stand under "Livres", never under the title of their own
    // description.
    const long books = group * 100 + 9;
    EXPECT_EQ(Name(group, 15), "Livres");
    EXPECT_EQ(Name(books, 1), "Livre des recettes");
    EXPECT_EQ(Name(books, 2), "Livre des achats");
    // Reading one past the end shows that the menu holds two books and no third entry.
    EXPECT_EQ(Name(books, 3), "(no item)");
    EXPECT_EQ(GetCocoaMenuDescription(213)->title, "Trésorerie");

    const Key invoices = KeyOf(group, "Factures");
    EXPECT_EQ(std::tie(invoices.command, invoices.shortcut, invoices.modifiers),
              std::make_tuple(2023ul, 'r', kCommandKey));
    const Key accounts = KeyOf(group, "Liste des comptes");
    EXPECT_EQ(std::tie(accounts.command, accounts.shortcut, accounts.modifiers),
              std::make_tuple(2028ul, 'k', kCommandKey));
}

TEST_F(QtMenus, TheAccountsListsBarHoldsGroupThenAccountsBeforeTheFixedMenus)
{
    // As the accounts list installs itself: its Edit items, then the group
    // menu and its own, each before fixed menu 3.
    const long edit = Fixed(2);
    bar.SetMenuItems(edit, 1101);
    Insert(1000);
    Insert(1100);
    // Collects menu ids and not references, so that the order can be compared with known numbers.
    // The inserted menus must stand between fixed menus 2 and 3.
    std::vector<long> order;
    for (int n = 1; n <= bar.GetNbOfMenus(); ++n) {
        long ref = 0;
        bar.GetNthMenu(n, &ref);
        order.push_back(bar.GetMenuID(ref));
    }
    EXPECT_EQ(order, (std::vector<long>{1, 2, 1000, 1100, 3, 4}));

    EXPECT_EQ(bar.GetNbOfMenuItems(edit), 11);
    int clear = 0;
    // Command 15 is "Effacer" of the standard Edit menu, which description 1101 does not have. Its
    // absence shows that the items loaded by the fixture were replaced.
    EXPECT_FALSE(bar.FindMenuItem(edit, 15, &clear));
    const Key info = KeyOf(edit, "Informations…");
    EXPECT_EQ(std::tie(info.command, info.shortcut, info.modifiers), std::make_tuple(2001ul, 'i', kCommandKey));
    EXPECT_EQ(bar.GetNbOfMenuItems(Fixed(1100)), 11);
}

TEST_F(QtMenus, TheDetailAndPreviewMenusGiveTheirKeys)
{
    const long edit = Fixed(2);
    bar.SetMenuItems(edit, 9001);
    ASSERT_EQ(bar.GetNbOfMenuItems(edit), 13);
    const CPMenuDescription* standard = GetCocoaMenuDescription(130);
    ASSERT_NE(standard, nullptr);
    // Description 9001 begins with the seven standard Edit items of 130 and adds six of its own,
    // 13 in all. If 130 changes, 9001 has to change with it.
    for (int n = 1; n <= 7; ++n) {
        EXPECT_EQ(Name(edit, n), standard->items[n - 1].title) << n;
        EXPECT_EQ(KeyOf(edit, n).command, standard->items[n - 1].command) << n;
    }
    const Key show = KeyOf(edit, "Voir dans la Liste");
    EXPECT_EQ(std::tie(show.command, show.shortcut, show.modifiers), std::make_tuple(9001ul, 'm', kCommandKey));

    const long preview = Insert(9100);
    const struct {
        const char* title;
        unsigned long command;
        unsigned char key;
    } cases[] = {{"200 %", 937, '2'},      {"100 %", 938, '1'},        {"50 %", 939, '5'},       {"25 %", 940, '4'},
                 {"Zoom avant", 935, '+'}, {"Zoom arrière", 936, '-'}, {"Première page", 931, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        const Key key = KeyOf(preview, c.title);
        EXPECT_EQ(key.command, c.command);
        EXPECT_EQ(key.shortcut, c.key);
        // "Première page" has no key and so no modifiers; the other rows all use Command alone.
        EXPECT_EQ(key.modifiers, c.key ? kCommandKey : 0);
    }
}

TEST_F(QtMenus, TheAccountDisplaysMenusGiveTheirTitlesAndKeys)
{
    const long edit = Fixed(2);
    bar.SetMenuItems(edit, 2401);
    EXPECT_EQ(Name(edit, 7), "Tout sélectionner…");
    EXPECT_EQ(KeyOf(edit, 7).shortcut, 'a');
    const Key direct = KeyOf(edit, "Ajouter directement");
    EXPECT_EQ(std::tie(direct.command, direct.shortcut, direct.modifiers),
              std::make_tuple(3407ul, 'n', short(kCommandKey | kOptionKey)));

    // Refills the same Edit menu, so position 9 now belongs to 2202 and no longer to 2401.
    bar.SetMenuItems(edit, 2202);
    EXPECT_EQ(Name(edit, 9), "Editer…");
    const Key security = KeyOf(edit, 9);
    EXPECT_EQ(std::tie(security.command, security.shortcut, security.modifiers),
              std::make_tuple(3206ul, '\0', short(0)));

    const long treasury = Insert(2300);
    const struct {
        const char* title;
        unsigned long command;
        unsigned char key;
    } cases[] = {{"Agrandir", 3305, '+'}, {"Réduire", 3306, '-'},   {"Grille", 3300, 'g'}, {"Final", 1900, '1'},
                 {"Réel", 1901, '2'},     {"En banque", 1902, '3'}, {"Tout", 1903, '0'}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        const Key key = KeyOf(treasury, c.title);
        // The three values are compared as one tuple, so a failure shows command, key and
        // modifiers side by side.
        EXPECT_EQ(std::tie(key.command, key.shortcut, key.modifiers), std::make_tuple(c.command, c.key, kCommandKey));
    }
}

// A key two menus of the bar share runs the item of the menu further left.
TEST_F(QtMenus, ASharedKeyRunsTheItemOfTheMenuFurtherLeft)
{
    BarKeys keys(bar);
    const long edit = Fixed(2);
    Insert(1000);
    EXPECT_EQ(keys.RunBy('r', kCommandKey), 2023u);
    // The online reconciliation's Edit items stand left of "Groupe".
    bar.SetMenuItems(edit, 2401);
    // Only the Edit menu has changed. Its "r" now hides that of menu 1000, which is still in the
    // bar and ran 2023 a moment ago.
    EXPECT_EQ(keys.RunBy('r', kCommandKey), 3403u);
    EXPECT_EQ(keys.RunBy('n', kCommandKey | kOptionKey), 3407u);
}

// Every tracking menu stands left of the chart menu, so the keys both give
// run the tracking's items while the chart is shown.
TEST_F(QtMenus, TheTrackingMenusTakeTheKeysTheyShareWithTheChartMenu)
{
    BarKeys keys(bar);
    const struct {
        short id;
        unsigned long secondMode;  // what Command-6 runs there
    } trackings[] = {{5100, 9101}, {5700, 9101}, {5800, 9101}, {6500, 9101}, {6600, 9101}, {6000, 9115}};
    for (const auto& c : trackings) {
        SCOPED_TRACE("menu " + std::to_string(c.id));
        // The order of these two calls is what the test depends on: the tracking is inserted first
        // and so stands left of the chart. The other way round the chart would win the shared
        // keys.
        const long tracking = Insert(c.id);
        const long chart = Insert(133);
        const struct {
            unsigned char key;
            unsigned long command;
        } shared[] = {{'1', 1900}, {'2', 1901}, {'3', 1902}, {'5', 9100}, {'6', c.secondMode}};
        for (const auto& k : shared)
            EXPECT_EQ(keys.RunBy(k.key, kCommandKey), k.command) << k.key;
        EXPECT_EQ(keys.RunBy('4', kCommandKey), 913u);  // only the chart has it

        // With the tracking gone the same keys reach the chart: '1' now runs 910 where it ran
        // 1900. This proves that the chart does have these keys and was only hidden behind the
        // tracking.
        bar.RemoveMenu(tracking);
        EXPECT_EQ(keys.RunBy('1', kCommandKey), 910u);
        EXPECT_EQ(keys.RunBy('6', kCommandKey), 915u);
        // Taken out so that the next round can insert menu 133 again, to the right of its own
        // tracking menu.
        bar.RemoveMenu(chart);
    }
}

// The keys each menu gives in the bar, every one with Command alone, and no
// other key.
TEST_F(QtMenus, TheGroupDisplaysMenusGiveTheirKeysAndNoOthers)
{
    using Keys = std::map<unsigned char, unsigned long>;
    const Keys tracking = {{'5', 9100}, {'6', 9101}, {'7', 9102}, {'8', 9103}, {'9', 9104},
                           {'1', 1900}, {'2', 1901}, {'3', 1902}, {'0', 1903}, {'d', 900}};
    const Keys standard = {{'z', 11}, {'x', 12}, {'c', 13}, {'v', 14}, {'a', 16}};
    // Takes its map by value, so the caller's keys are copied and the five standard ones added to
    // the copy. Insert does not overwrite: a key given in more keeps its command even if the
    // standard set has it too. One extra key, as for 6401, makes six.
    const auto with = [&](Keys more) {
        more.insert(standard.begin(), standard.end());
        return more;
    };
    // An empty map, as for 6700 and 6800, is a claim of its own: the menu has items, but none of
    // them may carry a key.
    const struct {
        short id;
        bool edit;  // loaded into the Edit menu rather than inserted
        Keys keys;
    } menus[] = {
        {6500, false, tracking},
        {6600, false, tracking},
        {6700, false, {}},
        {6800, false, {}},
        {6000,
         false,
         {{'5', 9100},
          {'6', 9115},
          {'8', 9103},
          {'9', 9104},
          {'1', 1900},
          {'2', 1901},
          {'3', 1902},
          {'0', 1903},
          {'d', 900}}},
        {6300, false, {{'4', 7000}, {'5', 7001}, {'6', 7002}, {'7', 9100}, {'8', 9103}, {'9', 9104}, {'d', 900}}},
        {6100, false, {{'n', 6100}, {'+', 6113}, {'m', 6114}}},
        {9200, false, {{'n', 950}, {'+', 958}}},
        {6101, true, with({{'e', 6101}, {'d', 6102}, {'f', 6103}, {'g', 6104}})},
        {6401, true, with({{'e', 8002}})},
        {9204, true, with({{'e', 951}, {'d', 953}})},
        {5801, true, standard},
    };
    for (const auto& c : menus) {
        SCOPED_TRACE("menu " + std::to_string(c.id));
        // Starts as the Edit menu and is replaced by the inserted menu's reference in the rows
        // that are not for Edit.
        long ref = Fixed(2);
        if (c.edit)
            bar.SetMenuItems(ref, c.id);
        else
            ref = Insert(c.id);
        ASSERT_EQ(bar.GetNbOfMenuItems(ref), static_cast<int>(GetCocoaMenuDescription(c.id)->items.size()));
        Keys keys;
        for (int n = 1; n <= bar.GetNbOfMenuItems(ref); ++n) {
            const Key key = KeyOf(ref, n);
            if (key.shortcut == 0)
                continue;
            EXPECT_EQ(key.modifiers, kCommandKey) << key.shortcut;
            // A map would silently drop a second item with the same key, so the result of emplace
            // is checked; a key given twice within one menu fails here.
            EXPECT_TRUE(keys.emplace(key.shortcut, key.command).second) << key.shortcut << " twice";
        }
        // Compares whole maps, so a key too many fails just as a missing key or a wrong command
        // does.
        EXPECT_EQ(keys, c.keys);
        // Inserted menus go before the next row. The Edit menu can stay filled, because the next
        // SetMenuItems replaces its items.
        if (!c.edit)
            bar.RemoveMenu(ref);
    }
}

// The article catalogue takes the reference lists' Edit items without the
// detail and the carrying into the accounts, each with the separator before
// it, as its display removes them.
TEST_F(QtMenus, TheArticleCatalogueEndsTheListsEditMenuWithDelete)
{
    const long edit = Fixed(2);
    bar.SetMenuItems(edit, 9201);
    ASSERT_EQ(bar.GetNbOfMenuItems(edit), 16);
    for (unsigned long command : {9050ul, 9051ul}) {
        int n = 0;
        ASSERT_TRUE(bar.FindMenuItem(edit, command, &n)) << command;
        // The separator is addressed as n - 1, so the item must not be the first one.
        ASSERT_GT(n, 1) << command;
        EXPECT_EQ(Name(edit, n - 1), "") << command << ": the separator before it";
        // The same position is removed twice on purpose. With the item at 14 its separator is at
        // 13; removing 13 moves the item up to 13, where the second call removes it. Two commands
        // with their separators take 16 items down to 12.
        bar.RemoveMenuItem(edit, n - 1);
        bar.RemoveMenuItem(edit, n - 1);
    }
    ASSERT_EQ(bar.GetNbOfMenuItems(edit), 12);
    const CPMenuDescription* lists = GetCocoaMenuDescription(9201);
    ASSERT_NE(lists, nullptr);
    // The first twelve items still match the description one by one, so what was removed stood at
    // the end and nothing else has moved.
    for (int n = 1; n <= 12; ++n) {
        EXPECT_EQ(Name(edit, n), lists->items[n - 1].title) << n;
        EXPECT_EQ(KeyOf(edit, n).command, lists->items[n - 1].command) << n;
    }
    EXPECT_EQ(Name(edit, 12), "Supprimer");
    int none = 0;
    EXPECT_FALSE(bar.FindMenuItem(edit, 9050, &none));
    EXPECT_FALSE(bar.FindMenuItem(edit, 9051, &none));

    // The next list loads the whole description again.
    bar.SetMenuItems(edit, 9201);
    EXPECT_EQ(bar.GetNbOfMenuItems(edit), 16);
}

// A list display renames its list menu after the list; the description
// keeps its own title for the next one.
TEST_F(QtMenus, TheListMenuTakesTheListsNameAndTheDescriptionKeepsItsOwn)
{
    const long list = Insert(9200);
    CPMenuBarHost* host = CPGetMenuBarHost();
    ASSERT_NE(host, nullptr);
    unsigned char name[256];
    // The title is set on the host and not through the description, so only the menu standing in
    // the bar is renamed. Its id stays, and the lookup by 9200 still finds the same reference.
    EXPECT_TRUE(host->SetMenuTitle(list, CPUtf8ToPString("Catégories", name)));
    long found = 0;
    ASSERT_TRUE(bar.GetMenuByID(9200, &found));
    EXPECT_EQ(found, list);
    EXPECT_EQ(bar.GetNbOfMenuItems(list), 5);
    EXPECT_EQ(Name(list, 1), "Nouveau…");

    EXPECT_EQ(GetCocoaMenuDescription(9200)->title, "Paramètres");
    EXPECT_EQ(ORVMenuDescription(9200)->title, "Paramètres");
    unsigned char title[256];
    // Reads the title of the description, not of the menu in the bar, and so still gives
    // "Paramètres" after the renaming.
    bar.GetCocoaMenuTitle(9200, title);
    EXPECT_EQ(CPPStringToUtf8(title), "Paramètres");
}

// Every described menu built by the reader that fits it: the menu bar for
// menus of commands, the menu class for lists; each title comes back whole
// from Mac Roman in at most 49 bytes.
TEST_F(QtMenus, EveryDescribedMenuBuildsWithItsReader)
{
    const std::vector<int> numbers = ORVMenuNumbers();
    // Adding or removing a described menu changes this number, which has to be kept up by hand.
    ASSERT_EQ(numbers.size(), 150u);
    std::size_t commandMenus = 0;
    for (int id : numbers) {
        SCOPED_TRACE("menu " + std::to_string(id));
        const CPMenuDescription* description = GetCocoaMenuDescription(id);
        ASSERT_NE(description, nullptr);
        const auto has = [&](auto test) {
            return std::any_of(description->items.begin(), description->items.end(), test);
        };
        // One line or sub-menu is enough to make it a menu of commands. List entries are known by
        // their empty type, and a description may not hold both kinds, since it is sent to one
        // reader only.
        const bool commands =
            has([](const CPMenuDescriptionItem& item) { return item.type == "line" || item.type == "sub"; });
        EXPECT_FALSE(commands && has([](const CPMenuDescriptionItem& item) { return item.type.empty(); }))
            << "commands and list entries in one menu";
        unsigned char title[256] = {0};
        bar.GetCocoaMenuTitle(static_cast<short>(id), title);
        // Byte 0 of the Pascal string is its length in Mac Roman, where a character takes one
        // byte; an accented letter counts once here though it takes two bytes in UTF-8.
        EXPECT_LE(title[0], 49);
        EXPECT_EQ(CPPStringToUtf8(title), description->title);

        const int size = static_cast<int>(description->items.size());
        if (commands) {
            ++commandMenus;
            // Called on the bar directly and not through Insert, so the fixture does not know this
            // menu and the removal below is the only one.
            const long ref = bar.InsertMenu(static_cast<short>(id), id, 3);
            ASSERT_NE(ref, 0);
            ASSERT_EQ(bar.GetNbOfMenuItems(ref), size);
            for (int n = 1; n <= size; ++n) {
                const CPMenuDescriptionItem& item = description->items[n - 1];
                unsigned char name[256] = {0};
                ASSERT_TRUE(bar.GetMenuItemName(ref, n, name)) << n;
                EXPECT_LE(name[0], 49) << n;
                EXPECT_EQ(CPPStringToUtf8(name), item.type == "sep" ? "" : item.title) << n;
                if (item.type != "line")
                    continue;
                const Key key = KeyOf(ref, n);
                // The bar reports shortcuts in lower case whatever the description holds: a stored
                // "N" is expected as 'n'. The modifier is expected only along with a shortcut, so
                // one stored for an item without a key must not show.
                const unsigned char shortcut =
                    item.shortcut.empty() ? 0 : static_cast<unsigned char>(std::tolower(item.shortcut[0]));
                EXPECT_EQ(key.command, item.command) << n;
                EXPECT_EQ(key.shortcut, shortcut) << n;
                EXPECT_EQ(key.modifiers, shortcut ? static_cast<short>(item.modifier) : 0) << n;
            }
            bar.RemoveMenu(ref);
            long gone = 0;
            EXPECT_FALSE(bar.GetMenuByID(id, &gone));
        } else {
            CPMenu menu(static_cast<short>(id), false, false);
            ASSERT_EQ(menu.GetNbOfItems(), size);
            for (int n = 1; n <= size; ++n) {
                const CPMenuDescriptionItem& item = description->items[n - 1];
                // Skipped for the title only; the separator still counts as a position, as the
                // comparison with size has shown.
                if (item.title == "-")
                    continue;  // a separator in a menu
                unsigned char name[256] = {0};
                menu.GetItem(static_cast<short>(n), name);
                EXPECT_LE(name[0], 49) << n;
                EXPECT_EQ(CPPStringToUtf8(name), item.title) << n;
            }
        }
    }
    // Both counts together make sure that the two branches have each run at least once.
    EXPECT_GT(commandMenus, 0u);
    EXPECT_LT(commandMenus, numbers.size());
}

// The cross table puts its "Suivi" menu where the balance sheets put
// theirs, under menu id 2500.
TEST_F(QtMenus, ADescriptionInsertedUnderAnotherIdIsFoundAndRemovedByThatId)
{
    // The first number is the description and the second the menu id. Everything that looks the
    // menu up afterwards must use 2500; 3000 is not known to the bar, though it still names the
    // description.
    const long cross = bar.InsertMenu(short(3000), 2500, 3);
    ASSERT_NE(cross, 0);
    long found = 0;
    ASSERT_TRUE(bar.GetMenuByID(2500, &found));
    EXPECT_EQ(found, cross);
    EXPECT_EQ(bar.GetMenuID(cross), 2500);
    const CPMenuDescription* description = GetCocoaMenuDescription(3000);
    ASSERT_NE(description, nullptr);
    ASSERT_EQ(bar.GetNbOfMenuItems(cross), 22);
    for (int n = 1; n <= 22; ++n)
        EXPECT_EQ(Name(cross, n), description->items[n - 1].title) << n;
    EXPECT_EQ(Name(cross, 4), "Montants algébriques");
    long none = 0;
    EXPECT_FALSE(bar.GetMenuByID(3000, &none));

    bar.RemoveMenu(cross);
    EXPECT_FALSE(bar.GetMenuByID(2500, &none));
}

// A run-time title of the undo item lives in the bar only: each refill from
// a description reads the stored title again.
TEST_F(QtMenus, RefillingTheEditMenuBringsBackTheStoredTitles)
{
    // The smallest handler that can be created: the three overrides do nothing, and only
    // SetCommandName, inherited from the base class, is used.
    struct Handler final : CPCommandHandler {
        void BecomeTheTarget() override {}
        bool GetCommandState(unsigned long, bool*, bool*) override { return false; }
        bool DoCommand(unsigned long) override { return false; }
    } handler;
    CPMenuBar* previous = gMenuBar;
    // The handler is given no bar of its own; the global pointer makes its renaming reach the bar
    // that this test reads.
    gMenuBar = &bar;

    const long edit = Fixed(2);
    bar.SetMenuItems(edit, 2501);
    ASSERT_EQ(bar.GetNbOfMenuItems(edit), 10);
    EXPECT_EQ(Name(edit, 10), "Supprimer la categorie");
    bar.SetMenuItems(edit, 130);
    ASSERT_EQ(bar.GetNbOfMenuItems(edit), 7);
    EXPECT_EQ(Name(edit, 1), "Annuler");

    unsigned char name[256];
    // The item is named by its command and not its position: 11 is the command of "Annuler", the
    // first item of description 130.
    handler.SetCommandName(11, CPUtf8ToPString("Annuler la saisie", name));
    EXPECT_EQ(Name(edit, 1), "Annuler la saisie");
    bar.SetMenuItems(edit, 130);
    EXPECT_EQ(Name(edit, 1), "Annuler");
    EXPECT_EQ(GetCocoaMenuDescription(130)->items[0].title, "Annuler");

    gMenuBar = previous;
}

// Menus built by the framework's menu class and the text-size sub-menu,
// over hosts kept in memory that tell separators, checks and choices.
class RecordedMenus : public ::testing::Test {
protected:
    RecordedMenus()
        : mPreviousHosts(CPSetHostFactory(&mHosts)),
          mPreviousMenus(CPSetMenuDescriptionProvider(&ORVMenuDescriptionProvider()))
    {
    }
    // Both previous settings come back before mHosts is destroyed, so the global factory pointer
    // never refers to a dead object.
    ~RecordedMenus() override
    {
        CPSetMenuDescriptionProvider(mPreviousMenus);
        CPSetHostFactory(mPreviousHosts);
    }

    static CPRecordingPlatformMenu& Items(CPMenu& menu)
    {
        // The cast is unchecked. It holds because the menus of these tests are created while the
        // recording factory is installed, so their hosts are recording hosts.
        return static_cast<CPRecordingMenuHost*>(menu.GetMenuHost())->Items();
    }
    static std::vector<std::string> Titles(CPMenu& menu)
    {
        std::vector<std::string> titles;
        // Separators get a marker of their own, so they cannot be mistaken for an entry with an
        // empty title. The recorded titles are in Mac Roman and are converted for comparison with
        // the UTF-8 literals.
        for (const CPRecordingPlatformMenu::Item& item : Items(menu).items)
            titles.push_back(item.separator ? "(separator)" : MacRomanToUtf8(item.title));
        return titles;
    }
    // Gives positions counted from 1, as the menu class counts them, though the recorded vector
    // counts from 0.
    static std::vector<int> Checked(CPMenu& menu)
    {
        std::vector<int> checked;
        const auto& items = Items(menu).items;
        for (std::size_t i = 0; i < items.size(); ++i)
            if (items[i].checked)
                checked.push_back(static_cast<int>(i) + 1);
        return checked;
    }

private:
    // Must stay declared before the two pointers: members are initialised in the order of
    // declaration, and the constructor's first initialiser already hands out the address of this
    // factory.
    CPRecordingHostFactory mHosts;
    CPHostFactory* mPreviousHosts;
    CPMenuDescriptionProvider* mPreviousMenus;
};

TEST_F(RecordedMenus, TheTextSizesMenuFollowsTheDescribedSizesWithItsOwn)
{
    CPTextSizesMenu sizes;
    // The first eight sizes come from the description and the ten from 9 to 18 are the menu's own,
    // so several sizes stand twice.
    EXPECT_EQ(Titles(sizes), (std::vector<std::string>{"6", "9", "10", "11", "12", "14", "18", "24", "9", "10", "11",
                                                       "12", "13", "14", "15", "16", "17", "18"}));
    // Size 12 stands at positions 5 and 12, and only the first is checked; 18 likewise checks 7
    // and not 18. Size 13 is missing from the described part and so checks position 13. A size
    // found nowhere, such as 8, also clears the earlier check.
    sizes.SetTextSize(12);
    EXPECT_EQ(Checked(sizes), (std::vector<int>{5}));
    sizes.SetTextSize(18);
    EXPECT_EQ(Checked(sizes), (std::vector<int>{7}));
    sizes.SetTextSize(13);
    EXPECT_EQ(Checked(sizes), (std::vector<int>{13}));
    sizes.SetTextSize(8);
    EXPECT_TRUE(Checked(sizes).empty());
    EXPECT_EQ(sizes.GetTextSize(8), 24);
    EXPECT_EQ(sizes.GetTextSize(1), 6);
    EXPECT_EQ(sizes.GetTextSize(9), 9);
}

TEST_F(RecordedMenus, ContextMenusMakeSeparatorsOfTheDashEntries)
{
    const struct {
        short id;
        std::size_t entries;
        std::set<std::size_t> separators;  // 1-based
        const char* last;
    } menus[] = {{45, 6, {5}, "Masque la colonne"},
                 {46, 8, {4, 7}, "Masquer les soldes"},
                 {47, 4, {3}, "Masquer les totaux"},
                 {48, 8, {6}, "Copie"}};
    for (const auto& c : menus) {
        SCOPED_TRACE("menu " + std::to_string(c.id));
        CPMenu menu(c.id, false, false);
        CPRecordingPlatformMenu& items = Items(menu);
        ASSERT_EQ(items.items.size(), c.entries);
        for (std::size_t n = 1; n <= c.entries; ++n) {
            const bool separator = c.separators.count(n) != 0;
            EXPECT_EQ(items.items[n - 1].separator, separator) << n;
            // Choose counts from 0, hence n - 1, and must refuse a separator; its result is
            // therefore the opposite of the separator flag.
            EXPECT_EQ(items.Choose(static_cast<int>(n - 1)), !separator) << n;
        }
        EXPECT_EQ(Titles(menu).back(), c.last);
    }
}

class QtDialogLists : public ::testing::Test {
protected:
    static constexpr int kDialog = 30001;
    static constexpr short kPopUp = 1, kCombo = 2;

    QtDialogLists()
    {
        EnsureQtHost();
        mPreviousMenus = CPSetMenuDescriptionProvider(&ORVMenuDescriptionProvider());
        mPreviousDialogs = CPSetDialogDescriptionProvider(&mDialogs);
        // Installs a sink that discards the dialog log, keeping it out of the test output.
        mPreviousSink = CPSetDialogLogSink([](const std::string&) {});
        CPDialogDescription d;
        d.count = 2;
        d.width = 300;
        d.height = 120;
        d.items = {Entry(kPopUp, kItemTypePopUpItem, 10), Entry(kCombo, kItemTypeComboItem, 50)};
        mDialogs.Add(kDialog, d);
        // Comes last because the dialog is built from its number: the description must already be
        // in the table and the table installed as provider.
        dialog = std::make_unique<CPDialog>(kDialog, nullptr, nullptr, 1, 2, 0, 0, 0);
    }
    ~QtDialogLists() override
    {
        // The dialog is destroyed explicitly, before the providers are put back. Left to the
        // members' own order it would go last, after the table mDialogs that describes it, since
        // members are destroyed in reverse order of declaration.
        dialog.reset();
        CPSetDialogLogSink(mPreviousSink);
        CPSetDialogDescriptionProvider(mPreviousDialogs);
        CPSetMenuDescriptionProvider(mPreviousMenus);
    }

    static CPDialogItemDescription Entry(short index, short type, short top)
    {
        CPDialogItemDescription item;
        item.index = index;
        item.type = type;
        item.left = 10;
        item.top = top;
        item.width = 200;
        item.height = 20;
        return item;
    }

    std::unique_ptr<CPDialog> dialog;

private:
    CPDialogDescriptionTable mDialogs;
    CPMenuDescriptionProvider* mPreviousMenus;
    CPDialogDescriptionProvider* mPreviousDialogs;
    CPDialogLogSink mPreviousSink;
};

TEST_F(QtDialogLists, APopUpTakesTheSeparatorsAsPositions)
{
    // Takes its entries from menu description 61 and starts with value 5. Values count from 1 and
    // include separators: three quotes, a separator at 4, then "BL" at 5, which is the title read
    // back at the end.
    CPDialogPopUpItem state(dialog.get(), kPopUp, 61, 5);
    CPDialogItemHost* control = state.GetCocoaControl();
    ASSERT_NE(control, nullptr);
    ASSERT_EQ(control->EntryCount(), 7);
    EXPECT_EQ(state.GetNbOfFixedItems(), 7);
    const std::vector<std::string> titles = {"Devis en cours", "Devis accepté", "Devis refusé", "", "BL", "",
                                             "Facture"};
    for (int n = 0; n < 7; ++n) {
        // The control counts from 0, so the separators at positions 4 and 6 are entries 3 and 5.
        // They read as empty titles and are disabled.
        const bool separator = n == 3 || n == 5;
        EXPECT_EQ(MacRomanToUtf8(control->EntryTitle(n)), titles[n]) << n + 1;
        EXPECT_EQ(control->IsEntryEnabled(n), !separator) << n + 1;
    }
    unsigned char shown[256];
    state.GetValue(shown);
    EXPECT_EQ(CPPStringToUtf8(shown), "BL");
}

// In a dialog pop-up an entry titled "-" is an entry like the others.
TEST_F(QtDialogLists, APopUpKeepsADashEntryAsAnEntry)
{
    CPDialogPopUpItem selections(dialog.get(), kPopUp, 42, 1);
    CPDialogItemHost* control = selections.GetCocoaControl();
    ASSERT_NE(control, nullptr);
    ASSERT_EQ(control->EntryCount(), 4);
    // CPMenu makes a separator of an entry titled "-", but here it keeps its title and stays
    // enabled. The pop-up of description 61 therefore shows separators that come from something
    // other than this title.
    const std::vector<std::string> titles = {"Tout", "Personnalisée", "Supprimer…", "-"};
    for (int n = 0; n < 4; ++n) {
        EXPECT_EQ(MacRomanToUtf8(control->EntryTitle(n)), titles[n]) << n + 1;
        EXPECT_TRUE(control->IsEntryEnabled(n)) << n + 1;
    }
}

TEST_F(QtDialogLists, AComboShowsEveryTitle)
{
    // The entries come from menu description 17 and are read back through the combo item itself,
    // again counted from 1.
    CPDialogComboItem direction(dialog.get(), kCombo, 0, 17, 1, nullptr, false);
    ASSERT_EQ(direction.GetNbOfItems(), 2);
    unsigned char title[256];
    direction.GetItem(1, title);
    EXPECT_EQ(CPPStringToUtf8(title), "Dépense");
    direction.GetItem(2, title);
    EXPECT_EQ(CPPStringToUtf8(title), "Recette");
}

}  // namespace
