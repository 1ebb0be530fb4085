#include "framework/ui/CPMenu.h"

#include "framework/ui/CPView.h"
#include "system/MacRoman.h"
#include "tests/framework/ui/CPRecordingControlHosts.h"
#include "tests/framework/ui/ControlTestSupport.h"
#include "tests/framework/ui/UiTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using ::testing::ElementsAre;

class MenuTest : public RecordingHostsTest {
protected:
    MenuFixtures fixtures;

    static CPRecordingPlatformMenu& Items(const CPMenu& menu) { return CPRecordingMenuHostOf(menu)->Items(); }

    static std::vector<std::string> Titles(const CPMenu& menu)
    {
        std::vector<std::string> titles;
        for (const auto& item : Items(menu).items)
            titles.push_back(item.separator ? "-" : item.title);
        return titles;
    }

    static std::string ItemTitle(CPMenu& menu, short item)
    {
        unsigned char title[256] = {0};
        return FromPString(menu.GetItem(item, title));
    }
};

// Records what the controller reports back.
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
    bool GetMenuItemState(short item, bool* enabled, bool*) override { return states && states(item, enabled); }
};

TEST_F(MenuTest, ATitleItemIsSkippedByItemOperationsButNotByRemoval)
{
    CPMenu menu(true);
    menu.AddItem(PString("Titre"), true, false, false);
    menu.AddItem(PString("A"), true, false, false);
    menu.AddItem(PString("B"), true, false, false);

    EXPECT_EQ(menu.CheckItem(1), 1);
    EXPECT_FALSE(Items(menu).items[0].checked);
    EXPECT_TRUE(Items(menu).items[1].checked);
    EXPECT_EQ(menu.GetNbOfItems(), 2);
    EXPECT_EQ(ItemTitle(menu, 2), "B");

    menu.RemoveItem(1);
    EXPECT_THAT(Titles(menu), ElementsAre("A", "B"));
}

TEST_F(MenuTest, RemoveItemsKeepsTheTitleAndThePermanentItems)
{
    CPMenu menu(true);
    menu.AddItem(PString("Titre"), true, false, false);
    for (const char* title : {"P1", "P2", "P3"})
        menu.AddItem(PString(title), true, false, true);
    EXPECT_EQ(menu.AddItem(PString("V1"), true, false, false), 5);
    menu.AddSeparator(false);
    EXPECT_EQ(menu.GetPermanentItemCount(), 3);

    menu.RemoveItems();
    EXPECT_THAT(Titles(menu), ElementsAre("Titre", "P1", "P2", "P3"));
    // Rebuilding the variable part and clearing again gives the same.
    menu.AddItem(PString("V2"), true, false, false);
    menu.RemoveItems();
    EXPECT_THAT(Titles(menu), ElementsAre("Titre", "P1", "P2", "P3"));
}

TEST_F(MenuTest, FindMenuItemComparesExactly)
{
    CPMenu menu(false);
    for (const char* title : {"ABC", "Ete", "abc"})
        menu.AddItem(PString(title), true, false, false);
    struct Case {
        std::string wanted;
        bool found;
        short position;
    };
    for (const Case& c :
         {Case{"abc", true, 3}, Case{"ABC", true, 1}, Case{Utf8ToMacRoman("Été"), false, 0}, Case{"ab", false, 0}}) {
        short position = 0;
        EXPECT_EQ(menu.FindMenuItem(PString(c.wanted), &position), c.found) << c.wanted;
        EXPECT_EQ(position, c.position) << c.wanted;
    }
}

TEST_F(MenuTest, PositionsPastTheEndAreIgnored)
{
    CPMenu menu(false);
    menu.AddItem(PString("A"), true, false, false);
    unsigned char title[256];
    title[0] = 1;
    title[1] = 'x';
    menu.GetItem(5, title);
    EXPECT_EQ(FromPString(title), "x");
    menu.CheckItem(5);
    menu.EnableItem(5, false);
    menu.SetItem(5, PString("Z"));
    menu.RemoveItem(5);
    EXPECT_THAT(Titles(menu), ElementsAre("A"));
    EXPECT_TRUE(Items(menu).items[0].enabled);
}

TEST_F(MenuTest, ChooseItemAnswersTheChoiceOrZero)
{
    ListeningMenu menu(false);
    CPTextSizesMenu sizes;
    menu.AddItem(PString("Couper"), true, false, false);
    menu.AddSubMenuItem(PString("Taille"), true, sizes);
    CPView view(nullptr, nullptr, 1, 0, 0, 100, 100, 0);
    short tag = 99;
    short item = 99;

    EXPECT_EQ(menu.ChooseItem(0, view, Point{}, &tag, &item), 0);
    EXPECT_EQ(tag, 0);
    EXPECT_EQ(item, 0);

    CPRecordingMenuHostOf(menu)->ChooseOnDisplay(1);
    tag = item = 99;
    EXPECT_EQ(menu.ChooseItem(0, view, Point{}, &tag, &item), 1);
    EXPECT_EQ(tag, 0);
    EXPECT_EQ(item, 0);
    EXPECT_THAT(menu.actions, ElementsAre(1));

    CPRecordingMenuHostOf(menu)->ChooseOnDisplay(2, 5);
    EXPECT_EQ(menu.ChooseItem(0, view, Point{}, &tag, &item), 2);
    EXPECT_EQ(tag, kCPTextSizesMenuID);
    EXPECT_EQ(item, 5);
    EXPECT_EQ(sizes.GetTextSize(item), 12);
    // Null outputs are allowed.
    CPRecordingMenuHostOf(menu)->ChooseOnDisplay(2, 1);
    EXPECT_EQ(menu.ChooseItem(0, view, Point{}, nullptr, nullptr), 2);
}

TEST_F(MenuTest, TextSizesMenuHoldsTheDescribedAndTheAddedSizes)
{
    CPTextSizesMenu sizes;
    EXPECT_EQ(sizes.GetNbOfItems(), 18);
    EXPECT_EQ(sizes.GetMenuID(), 251);
    EXPECT_EQ(sizes.GetPermanentItemCount(), 8);

    sizes.CheckItem(1);
    sizes.SetTextSize(12);
    std::vector<int> checked;
    for (std::size_t n = 0; n < Items(sizes).items.size(); ++n)
        if (Items(sizes).items[n].checked)
            checked.push_back(static_cast<int>(n) + 1);
    EXPECT_THAT(checked, ElementsAre(5));

    EXPECT_EQ(sizes.GetTextSize(7), 18);
    EXPECT_EQ(sizes.GetTextSize(9), 9);
    sizes.SetItem(3, PString(""));
    EXPECT_EQ(sizes.GetTextSize(3), 12);
    EXPECT_EQ(sizes.GetTextSize(40), 12);
}

TEST_F(MenuTest, DescribedEntriesWithoutTitleBecomeSeparators)
{
    CPTextStylesMenu styles;
    EXPECT_THAT(Titles(styles),
                ElementsAre("Normal", "-", "Gras", "Italique", Utf8ToMacRoman("Souligné"), "Relief",
                            Utf8ToMacRoman("Ombré"), "-", Utf8ToMacRoman("Condensé"), Utf8ToMacRoman("Étendu")));
    EXPECT_EQ(styles.GetPermanentItemCount(), 10);

    CPMenu months(300, false, false);
    EXPECT_THAT(Titles(months), ElementsAre("Janvier", "-", Utf8ToMacRoman("Février")));
    for (const auto& entry : Items(months).items)
        EXPECT_EQ(entry.tag, 0);

    CPMenu undescribed(777, false, false);
    EXPECT_EQ(undescribed.GetNbOfItems(), 0);
    EXPECT_EQ(undescribed.GetPermanentItemCount(), 0);
}

TEST_F(MenuTest, FontsMenuListsThePlatformFamilies)
{
    hosts.SetFontFamilies({"Courier", "Geneva"});
    CPTextFontsMenu fonts;
    EXPECT_EQ(fonts.GetMenuID(), 250);
    EXPECT_THAT(Titles(fonts), ElementsAre("Courier", "Geneva"));
    unsigned char title[256] = {0};
    EXPECT_EQ(FromPString(fonts.GetTextFont(2, title)), "Geneva");
    // Font 3 is "Geneva" whatever the platform registers.
    fonts.SetTextFont(3);
    EXPECT_FALSE(Items(fonts).items[0].checked);
    EXPECT_TRUE(Items(fonts).items[1].checked);
    EXPECT_EQ(fonts.GetTextFont(2), 3);
    // A number without a family checks nothing.
    fonts.SetTextFont(4242);
    EXPECT_FALSE(Items(fonts).items[1].checked);
}

TEST_F(MenuTest, AMenuWithoutControllerCountsOnlyItsPermanentItems)
{
    CPMenu menu(false, true);
    EXPECT_EQ(menu.GetCocoaMenu(), nullptr);
    EXPECT_EQ(menu.AddItem(PString("A"), true, false, true), 0);
    EXPECT_EQ(menu.AddSeparator(true), 0);
    EXPECT_EQ(menu.InsertItem(3, PString("B"), true, false, false, false, false), 3);
    EXPECT_EQ(menu.GetNbOfItems(), 0);
    EXPECT_EQ(menu.GetPermanentItemCount(), 2);
    CPSubMenu sub;
    EXPECT_EQ(menu.AddSubMenuItem(PString("S"), true, sub), 1);
    EXPECT_EQ(menu.GetPendingSubMenus().GetNumItems(), 1u);

    // Given a platform menu later, it builds there.
    CPMenu other(false);
    menu.SetCocoaMenu(other.GetCocoaMenu());
    EXPECT_EQ(menu.AddItem(PString("C"), true, false, false), 1);
    EXPECT_THAT(Titles(other), ElementsAre("C"));
}

TEST_F(MenuTest, AMenuOverAButtonsMenuValidatesItsItemsWhenItOpens)
{
    CPMenu owner(false);
    ListeningMenu served(owner.GetCocoaMenu(), false);
    served.states = [](short item, bool* enabled) {
        *enabled = item != 2;
        return item != 3;
    };
    for (const char* title : {"A", "B", "C"})
        served.AddItem(PString(title), true, false, false);
    EXPECT_EQ(served.GetPermanentItemCount(), 0);
    Items(owner).Open();
    std::vector<bool> enabled;
    for (const auto& item : Items(owner).items)
        enabled.push_back(item.enabled);
    EXPECT_THAT(enabled, ElementsAre(true, false, false));

    // A menu of its own keeps the states it was given.
    ListeningMenu own(false);
    own.states = [](short, bool* enabled) {
        *enabled = false;
        return true;
    };
    own.AddItem(PString("A"), true, false, false);
    own.AddItem(PString("B"), false, false, false);
    Items(own).Open();
    EXPECT_TRUE(Items(own).items[0].enabled);
    EXPECT_FALSE(Items(own).items[1].enabled);
}

TEST_F(MenuTest, InsertionsAndTheirAnswers)
{
    CPMenu menu(false);
    menu.AddItem(PString("A"), true, false, false);
    menu.AddItem(PString("C"), true, false, false);
    EXPECT_EQ(menu.InsertItem(2, PString("B"), true, true, false, false, false), 3);
    EXPECT_EQ(menu.InsertSeparator(1), 4);
    CPSubMenu sub(251);
    EXPECT_EQ(menu.InsertSubMenuItem(1, PString("Taille"), false, sub), 5);
    EXPECT_THAT(Titles(menu), ElementsAre("Taille", "-", "A", "B", "C"));
    EXPECT_EQ(Items(menu).items[0].tag, 251);
    EXPECT_FALSE(Items(menu).items[0].enabled);
    EXPECT_TRUE(Items(menu).items[3].checked);
    menu.UnCheckAllItems();
    EXPECT_FALSE(Items(menu).items[3].checked);
}

}  // namespace
