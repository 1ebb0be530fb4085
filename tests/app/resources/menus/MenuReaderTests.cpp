// The transcribed menus read by the framework's readers over the Qt hosts
// (offscreen): the menu bar as start-up and the register fill it, context
// menus, dialog pop-ups and combo boxes.
#include "app/resources/menus/ORVMenuDescriptions.h"

#include "framework/core/CPBridge.h"
#include "framework/core/CPMenuBar.h"
#include "framework/core/CPMenuDescription.h"
#include "framework/dialogs/CPDialog.h"
#include "framework/dialogs/CPDialogDescription.h"
#include "framework/dialogs/CPDialogHost.h"
#include "framework/dialogs/CPDialogLog.h"
#include "framework/dialogs/CPDialogPopUpItems.h"
#include "framework/ui/CPControlHosts.h"
#include "framework/ui/CPMenu.h"
#include "platform/qt/QtHost.h"
#include "system/MacRoman.h"

#include <gtest/gtest.h>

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
    static int argc = 1;
    static char name[] = "app_resources_menus_tests";
    static char* argv[] = {name, nullptr};
    static QtHost* host = new QtHost(argc, argv);
    (void)host;
}

constexpr short kCommandKey = 0x100, kShiftKey = 0x200, kOptionKey = 0x800;

struct Key {
    unsigned long command;
    unsigned char shortcut;
    short modifiers;
};

class QtMenus : public ::testing::Test {
protected:
    QtMenus()
    {
        EnsureQtHost();
        mPrevious = CPSetMenuDescriptionProvider(&ORVMenuDescriptionProvider());
        // What start-up does: the two fixed menus take their items.
        for (auto [menu, description] : {std::pair<long, short>{1, 129}, {2, 130}}) {
            long ref = 0;
            EXPECT_TRUE(bar.GetMenuByID(menu, &ref));
            bar.SetMenuItems(ref, description);
        }
    }
    ~QtMenus() override
    {
        for (long ref : mInserted)
            bar.RemoveMenu(ref);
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
        const long ref = bar.InsertMenu(description, description, 3);
        EXPECT_NE(ref, 0) << description;
        mInserted.push_back(ref);
        return ref;
    }
    long Fixed(long id)
    {
        long ref = 0;
        EXPECT_TRUE(bar.GetMenuByID(id, &ref));
        return ref;
    }
    std::string Name(long ref, int n)
    {
        unsigned char title[256] = {0};
        if (!bar.GetMenuItemName(ref, n, title))
            return "(no item)";
        return CPPStringToUtf8(title);
    }
    Key KeyOf(long ref, int n)
    {
        Key key{0, 0, 0};
        bar.GetMenuItem(ref, n, &key.command, &key.shortcut, &key.modifiers);
        return key;
    }
    // The item of that title: its key.
    Key KeyOf(long ref, const std::string& title)
    {
        for (int n = 1; n <= bar.GetNbOfMenuItems(ref); ++n)
            if (Name(ref, n) == title)
                return KeyOf(ref, n);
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
    EXPECT_EQ(bar.GetMenuID(file), 1);
    EXPECT_EQ(bar.GetMenuID(edit), 2);

    const CPMenuDescription* description = GetCocoaMenuDescription(129);
    ASSERT_NE(description, nullptr);
    for (int n = 1; n <= 28; ++n) {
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
    bar.SetMenuItems(Fixed(2), 2150);
    const long list = Insert(2100);
    const long edit = Fixed(2);
    EXPECT_EQ(bar.GetNbOfMenuItems(list), 20);
    EXPECT_EQ(bar.GetNbOfMenuItems(edit), 37);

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
    const long sub = import * 100 + 1;
    EXPECT_EQ(bar.GetNbOfMenuItems(sub), 0);
    EXPECT_EQ(KeyOf(import, 4).command, 1027u);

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
        std::map<std::pair<std::string, long>, std::string> taken;
        for (int id : {129, 2150, 2000, list}) {
            const std::optional<CPMenuDescription> menu = ORVMenuDescription(id);
            ASSERT_TRUE(menu) << id;
            for (const CPMenuDescriptionItem& item : menu->items) {
                if (item.type != "line" || item.shortcut.empty())
                    continue;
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

class QtDialogLists : public ::testing::Test {
protected:
    static constexpr int kDialog = 30001;
    static constexpr short kPopUp = 1, kCombo = 2;

    QtDialogLists()
    {
        EnsureQtHost();
        mPreviousMenus = CPSetMenuDescriptionProvider(&ORVMenuDescriptionProvider());
        mPreviousDialogs = CPSetDialogDescriptionProvider(&mDialogs);
        mPreviousSink = CPSetDialogLogSink([](const std::string&) {});
        CPDialogDescription d;
        d.count = 2;
        d.width = 300;
        d.height = 120;
        d.items = {Entry(kPopUp, kItemTypePopUpItem, 10), Entry(kCombo, kItemTypeComboItem, 50)};
        mDialogs.Add(kDialog, d);
        dialog = std::make_unique<CPDialog>(kDialog, nullptr, nullptr, 1, 2, 0, 0, 0);
    }
    ~QtDialogLists() override
    {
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
    CPDialogPopUpItem state(dialog.get(), kPopUp, 61, 5);
    CPDialogItemHost* control = state.GetCocoaControl();
    ASSERT_NE(control, nullptr);
    ASSERT_EQ(control->EntryCount(), 7);
    EXPECT_EQ(state.GetNbOfFixedItems(), 7);
    const std::vector<std::string> titles = {"Devis en cours", "Devis accepté", "Devis refusé", "", "BL", "",
                                             "Facture"};
    for (int n = 0; n < 7; ++n) {
        const bool separator = n == 3 || n == 5;
        EXPECT_EQ(MacRomanToUtf8(control->EntryTitle(n)), titles[n]) << n + 1;
        EXPECT_EQ(control->IsEntryEnabled(n), !separator) << n + 1;
    }
    unsigned char shown[256];
    state.GetValue(shown);
    EXPECT_EQ(CPPStringToUtf8(shown), "BL");
}

TEST_F(QtDialogLists, AComboShowsEveryTitle)
{
    CPDialogComboItem direction(dialog.get(), kCombo, 0, 17, 1, nullptr, false);
    ASSERT_EQ(direction.GetNbOfItems(), 2);
    unsigned char title[256];
    direction.GetItem(1, title);
    EXPECT_EQ(CPPStringToUtf8(title), "Dépense");
    direction.GetItem(2, title);
    EXPECT_EQ(CPPStringToUtf8(title), "Recette");
}

}  // namespace
