// The group's month tables and cross tables as displays of a main window of
// recording hosts over a group in memory: their split and the layout
// records they share, the list each list command shows in their place,
// their menus' list items, and what the menus change in the table.

#include "app/business/displays/ORVBusinessDisplays.h"
#include "app/business/displays/ORVBusinessTables.h"
#include "app/details/ORVDetailDisplays.h"
#include "app/displays/ORVDisplayDetails.h"
#include "app/displays/ORVSubDisplays.h"
#include "app/group/window/ORVGroupeDisplays.h"
#include "app/records/ORVDisplayPrefs.h"
#include "app/resources/menus/ORVMenuDescriptions.h"
#include "app/resources/strings/ORVStrings.h"
#include "framework/lists/CPTableSelection.h"
#include "framework/ui/CPSplitView.h"
#include "system/Calendar.h"
#include "tests/app/group/window/GroupeWindowTestSupport.h"
#include "tests/app/mainwindow/MenuBarScope.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

// Fixture that opens the window on the group with the business displays registered, so that a test
// only switches displays by number. Layout records live in the group and outlast the display that
// wrote them, which is how one table's split can be read back through another.
class BusinessTables : public GroupeWindowFixture {
protected:
    void SetUp() override
    {
        // Time zone, locale and clock are global to the process, so they are set before the base
        // fixture builds the group, and TearDown puts them back.
        SetTimeZoneForTesting("Europe/Paris");
        SetCalendarLocaleForTesting("fr_FR");
        SetClockForTesting(LocalInstant(2024, 6, 15, 10, 0, 0));
        GroupeWindowFixture::SetUp();
        // One customer with id 1, so that the receipts by customer table has a column to select in
        // the last test.
        UserTiers client;
        client.type = kTiersClient;
        group->GetTiers().AddResource(1, PStr("Durand"), &client, sizeof client, nullptr);
        previousDetails = ORVSetDisplayDetailService(&details);
        ORVInstallApplicationStringTable();
        CPSetMenuDescriptionProvider(&ORVMenuDescriptionProvider());
        // The recording displays cover 1 to 1003, which includes 1001, the display Leave() goes
        // to.
        RecordDisplays(1, 1003);
        ORVRegisterGroupeItem(registry);
        ORVRegisterBusinessSegmentBars(registry);
        ORVRegisterBusinessDisplays(registry);
        OpenWindow();
        ShowGroup();
    }
    void TearDown() override
    {
        // The window goes first, while the detail service and the fixed clock it was opened with
        // are still in place. The service must be swapped back before the fixture's members are
        // destroyed, as details is one of them.
        GroupeWindowFixture::TearDown();
        ORVSetDisplayDetailService(previousDetails);
        SetClockForTesting(std::nullopt);
        SetTimeZoneForTesting("");
        SetCalendarLocaleForTesting("");
    }
    ORVMainWindowDisplay* Show(short displayID)
    {
        window->SelectDisplay(displayID, false);
        return window->GetCurrentDisplay();
    }
    // Tests that change a split call this before showing another table, and count on the layout
    // being in the group's record by then. Pointers got from Show() are not used after it.
    void Leave() { window->SelectDisplay(1001, false); }
    // Writes a layout record straight into the group, as if a display had left it there. Fields
    // other than these two keep their defaults.
    void StoreLayout(short id, std::uint8_t shown, std::int32_t divider)
    {
        ORVModuleDisplayPrefs prefs;
        prefs.showSecondPane = shown;
        prefs.dividerPos = divider;
        unsigned char noName[1] = {0};
        group->GetModuleDisplayPrefs().WriteResource(id, noName, &prefs, sizeof prefs);
    }
    static int SplitHeight(ORVMainWindowDisplay& display)
    {
        Rect frame{};
        display.GetSplitView()->GetFrame(&frame);
        return frame.bottom - frame.top;
    }
    // Goes by the type of the sub-display, not its text; no sub-display at all also gives false.
    static bool ShowsTheHint(ORVMainWindowDisplay& display)
    {
        return dynamic_cast<ORVMainWindowMessageSubDisplay*>(display.GetSubDisplay()) != nullptr;
    }
    // The display the window goes to at its next idle time.
    short Next()
    {
        // Cleared first, so that front() is the selection made by this run and not an earlier one.
        // 0 means that no display was asked for.
        window->selections.clear();
        window->RunNextDocumentAndDisplay();
        return window->selections.empty() ? 0 : window->selections.front().first;
    }
    std::string Item(long menu, std::size_t index)
    {
        // The index counts from 0. An index past the end gives an empty text, so a missing item
        // fails the comparison instead of reading out of bounds.
        const std::vector<std::string> items = ItemsOf(menus.bar, menu);
        return index < items.size() ? items[index] : std::string();
    }

    MenuBarScope menus;
    ORVDetailsDisplayService details;
    ORVDisplayDetailService* previousDetails = nullptr;
};

TEST_F(BusinessTables, TheMonthTablesShareTheirLayoutAndShowTheirCategoriesInTheirPlace)
{
    auto* recettes = dynamic_cast<ORVMainWindowGroupeRecettesParMoisDisplay*>(Show(3082));
    ASSERT_NE(recettes, nullptr);
    const int height = SplitHeight(*recettes);
    // Multiplied before dividing, in whole pixels: a height of 500 gives 333.
    EXPECT_EQ(recettes->GetSplitView()->GetPosition(1), height * 2 / 3);
    EXPECT_TRUE(ShowsTheHint(*recettes));
    EXPECT_EQ(Item(5100, 9), "Catégories…");
    // Collapsed here, collapsed in the expenses and the result by month.
    recettes->GetSplitView()->CollapseSubView(2, false);
    Leave();
    // Nothing is expanded again in this loop, so the collapse made in 3082 must survive each of
    // the three displays reading the record and being left.
    for (short id : {short(3092), short(3102), short(3080)}) {
        ORVMainWindowDisplay* display = Show(id);
        ASSERT_NE(display, nullptr) << id;
        EXPECT_TRUE(display->GetSplitView()->IsSubViewCollapsed(2)) << id;
        EXPECT_TRUE(ShowsTheHint(*display)) << id;
        Leave();
    }
    StoreLayout(kORVUserBilanPrintFormat, 1, 20);
    ORVMainWindowDisplay* display = Show(3102);
    ASSERT_NE(display, nullptr);
    // The record says 20 but the split opens at 50: a divider stored too near the top is not taken
    // as it is.
    EXPECT_EQ(display->GetSplitView()->GetPosition(1), 50);

    // "Catégories…" shows the table's categories at the next idle time.
    for (auto [id, categories] : {std::pair{short(3082), short(3081)}, std::pair{short(3092), short(3091)},
                                  std::pair{short(3102), short(3101)}}) {
        display = Show(id);
        ASSERT_NE(display, nullptr) << id;
        // The command only leaves a request with the window; Next() carries it out and reports
        // where it led.
        EXPECT_TRUE(display->DoCommand(4110)) << id;
        EXPECT_EQ(Next(), categories) << id;
    }
}

TEST_F(BusinessTables, EachCrossTableNamesItsListsAndShowsThemInItsPlace)
{
    // The rows list follows the kind of table and the columns list the other axis. For 3094,
    // expenses by "Affaires", the rows lead to 3091 and the columns to 3061.
    const struct {
        short display;
        const char* rows;
        const char* columns;
        short rowsList;
        short columnsList;
    } cases[] = {
        {3083, "Recettes", "Affectations", 3081, 3071}, {3084, "Recettes", "Affaires", 3081, 3061},
        {3085, "Recettes", "Clients", 3081, 3031},      {3093, "Dépenses", "Affectations", 3091, 3071},
        {3094, "Dépenses", "Affaires", 3091, 3061},     {3095, "Dépenses", "Fournisseurs", 3091, 3041},
        {3103, "Catégories", "Affectations", 3101, 3071}, {3104, "Catégories", "Affaires", 3101, 3061},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.display);
        ORVMainWindowDisplay* display = Show(c.display);
        ASSERT_NE(display, nullptr);
        // Neither flag is read afterwards; the calls are made for their effect on the item texts,
        // so they must come before the first Item(6600, ...).
        bool enabled = false, marked = false;
        // The items are named as their state is asked.
        for (unsigned long command : {4610ul, 4611ul, 4612ul, 4613ul})
            display->GetCommandState(command, &enabled, &marked);
        EXPECT_EQ(Item(6600, 9), c.rows);
        EXPECT_EQ(Item(6600, 10), std::string("Trier les ") + c.rows);
        EXPECT_EQ(Item(6600, 12), c.columns);
        EXPECT_EQ(Item(6600, 13), std::string("Trier les ") + c.columns);
        EXPECT_EQ(Item(2, 8), "Editer…");
        EXPECT_TRUE(display->DoCommand(4610));
        EXPECT_EQ(Next(), c.rowsList);
        // Next() has moved the window to the list, so the table is shown afresh before its second
        // command.
        display = Show(c.display);
        ASSERT_NE(display, nullptr);
        EXPECT_TRUE(display->DoCommand(4612));
        EXPECT_EQ(Next(), c.columnsList);
    }
}

TEST_F(BusinessTables, ReceiptsAndExpensesCrossTablesGiveTheirTableTwoThirdsAndShareTheirKindsLayout)
{
    auto* display = dynamic_cast<ORVMainWindowGroupeRecettesParAffectationsDisplay*>(Show(3083));
    ASSERT_NE(display, nullptr);
    const int height = SplitHeight(*display);
    Rect area{};
    // Measured on the top container's frame here, whereas the result's table below is checked by
    // its divider position.
    display->GetTopContainer()->GetFrame(&area);
    EXPECT_EQ(area.bottom - area.top, height * 2 / 3);
    // The result's tables lay out as the month tables.
    Leave();
    ORVMainWindowDisplay* result = Show(3103);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->GetSplitView()->GetPosition(1), height * 2 / 3);
    Leave();

    display = dynamic_cast<ORVMainWindowGroupeRecettesParAffectationsDisplay*>(Show(3083));
    ASSERT_NE(display, nullptr);
    display->GetSplitView()->CollapseSubView(2, false);
    Leave();
    // A collapse in 3083 reaches the two other receipts tables, but neither the expenses table
    // 3093 nor the result's 3103, which keep records of their own.
    for (auto [id, collapsed] : {std::pair{short(3084), true}, std::pair{short(3085), true},
                                 std::pair{short(3093), false}, std::pair{short(3103), false}}) {
        ORVMainWindowDisplay* other = Show(id);
        ASSERT_NE(other, nullptr) << id;
        EXPECT_EQ(other->GetSplitView()->IsSubViewCollapsed(2), collapsed) << id;
        Leave();
    }
}

TEST_F(BusinessTables, TheMenusModeMovesTheLinesControlAndACustomersColumnShowsItsChart)
{
    auto* display = dynamic_cast<ORVMainWindowGroupeRecettesParClientsDisplay*>(Show(3085));
    ASSERT_NE(display, nullptr);
    EXPECT_TRUE(display->DoCommand(9102));
    EXPECT_EQ(display->GetLinesControl()->GetSelectedSegment(), 3);
    // The value is noted first, so that the test holds whichever way the planned amounts start.
    const bool planned = display->ShowPrevu();
    EXPECT_TRUE(display->DoCommand(1900));
    EXPECT_NE(display->ShowPrevu(), planned);

    display->GetTableView()->GetSelection()->SelectColumn(1, 0);
    EXPECT_NE(dynamic_cast<ORVMainWindowGraphSubDisplay*>(display->GetSubDisplay()), nullptr);
    const std::vector<long> ids = MenuIDs(menus.bar);
    // Counted rather than searched for, so that a menu inserted twice fails as well as a missing
    // one.
    EXPECT_EQ(std::count(ids.begin(), ids.end(), 133), 1);
}

}  // namespace
