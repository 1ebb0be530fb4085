// The business dashboard as a display of a main window of recording hosts,
// over a group in memory whose dashboard totals are months made by hand:
// its split and the group's layout record, the sub-view that follows the
// table's selection with its menu, the table's place kept across displays,
// the currency pop-up, its menus, and the invoices an invoice figure shows.

#include "app/business/displays/ORVBusinessDisplays.h"
#include "app/business/displays/ORVMainWindowGroupeTableauDeBordDisplay.h"
#include "app/displays/ORVSubDisplays.h"
#include "app/details/ORVDetailDisplays.h"
#include "app/details/ORVDetailFilter.h"
#include "app/displays/ORVDisplayDetails.h"
#include "app/group/window/ORVGroupeDisplays.h"
#include "app/mainwindow/ORVDisplayState.h"
#include "app/mainwindow/ORVDisplayToolbarControls.h"
#include "app/records/ORVDisplayPrefs.h"
#include "app/resources/menus/ORVMenuDescriptions.h"
#include "app/resources/strings/ORVStrings.h"
#include "app/totals/ORVTotaux.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPDate.h"
#include "framework/lists/CPTableSelection.h"
#include "framework/lists/CPTableView.h"
#include "framework/ui/CPMenuControls.h"
#include "framework/ui/CPSplitView.h"
#include "system/Calendar.h"
#include "system/SystemFeedback.h"
#include "tests/app/group/window/GroupeWindowTestSupport.h"
#include "tests/app/mainwindow/MenuBarScope.h"
#include "app/group/document/ORVUserTotaux.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// Empty months: what the display does, not the figures, is looked at.
class MonthlyTotaux : public ORVUserTotaux {
public:
    void TdBTotauxToArray(unsigned short m1, unsigned short y1, unsigned short m2, unsigned short y2,
                          CPArray_T<TdBTotalItem>& out, TdBTotalItem* total) override
    {
        out.Clear();
        *total = TdBTotalItem();
        for (int key = y1 * 12 + m1 - 1; key <= y2 * 12 + m2 - 1; ++key) {
            TdBTotalItem item(static_cast<unsigned short>(key % 12 + 1), static_cast<unsigned short>(key / 12));
            out.AddItem(item);
            *total = *total + item;
        }
    }
};

class TdBDisplayGroup : public MemoryGroup {
public:
    using MemoryGroup::MemoryGroup;
    ORVUserTotaux* GetTotaux() const override { return &totaux; }
    mutable MonthlyTotaux totaux;
};

class TdBDisplay : public GroupeWindowFixture {
protected:
    void SetUp() override
    {
        SetTimeZoneForTesting("Europe/Paris");
        SetCalendarLocaleForTesting("fr_FR");
        SetClockForTesting(LocalInstant(2024, 6, 15, 10, 0, 0));
        GroupeWindowFixture::SetUp();
        // The fixture's group over the same storage (its euro), with
        // dashboard totals.
        group.reset();
        group = std::make_unique<TdBDisplayGroup>(storage);
        gUserPrefs = &group->AsUserDocument();
        previousDetails = ORVSetDisplayDetailService(&details);
        ORVInstallApplicationStringTable();
        CPSetMenuDescriptionProvider(&ORVMenuDescriptionProvider());
        RecordDisplays(1, 1003);
        ORVRegisterGroupeItem(registry);
        ORVRegisterBusinessSegmentBars(registry);
        ORVRegisterBusinessDisplays(registry);
        OpenWindow();
        ShowGroup();
    }
    void TearDown() override
    {
        GroupeWindowFixture::TearDown();
        ORVSetDisplayDetailService(previousDetails);
        SetClockForTesting(std::nullopt);
        SetTimeZoneForTesting("");
        SetCalendarLocaleForTesting("");
    }
    ORVMainWindowGroupeTableauDeBordDisplay* Show()
    {
        window->SelectDisplay(ORVMainWindowGroupeTableauDeBordDisplay::kDisplayID, false);
        return dynamic_cast<ORVMainWindowGroupeTableauDeBordDisplay*>(window->GetCurrentDisplay());
    }
    void Leave() { window->SelectDisplay(1001, false); }
    void StoreLayout(std::uint8_t shown, std::int32_t divider)
    {
        ORVModuleDisplayPrefs prefs;
        prefs.showSecondPane = shown;
        prefs.dividerPos = divider;
        unsigned char noName[1] = {0};
        group->GetModuleDisplayPrefs().WriteResource(kORVUserTdBPrintFormat, noName, &prefs, sizeof prefs);
    }
    ORVModuleDisplayPrefs StoredLayout()
    {
        ORVModuleDisplayPrefs prefs;
        EXPECT_TRUE(group->GetModuleDisplayPrefs().ReadResource(kORVUserTdBPrintFormat, &prefs, sizeof prefs));
        return prefs;
    }
    static int SplitHeight(ORVMainWindowDisplay& display)
    {
        Rect frame{};
        display.GetSplitView()->GetFrame(&frame);
        return frame.bottom - frame.top;
    }
    // What the sub-view shows.
    static std::string Below(ORVMainWindowDisplay& display)
    {
        ORVMainWindowDisplay* sub = display.GetSubDisplay();
        if (!sub)
            return "nothing";
        if (dynamic_cast<ORVMainWindowMessageSubDisplay*>(sub))
            return "hint";
        if (dynamic_cast<ORVMainWindowDetailSubDisplay*>(sub))
            return "detail";
        if (dynamic_cast<ORVMainWindowGraphSubDisplay*>(sub))
            return "chart";
        return "other";
    }
    // The name of what the detail below shows: its cell's filter.
    static std::string DetailOf(ORVMainWindowDisplay& display)
    {
        auto* detail = dynamic_cast<ORVMainWindowDetailSubDisplay*>(display.GetSubDisplay());
        if (!detail)
            return "no detail";
        unsigned char name[256] = {0};
        return CPPStringToUtf8(detail->GetFilter().GetName(name));
    }
    long Count(long menu)
    {
        const std::vector<long> ids = MenuIDs(menus.bar);
        return std::count(ids.begin(), ids.end(), menu);
    }

    MenuBarScope menus;
    ORVDetailsDisplayService details;
    ORVDisplayDetailService* previousDetails = nullptr;
};

TEST_F(TdBDisplay, TheSplitFollowsTheGroupsLayoutRecordWithinItsBoundsAndLeavingWritesItBack)
{
    auto* display = Show();
    ASSERT_NE(display, nullptr);
    const int height = SplitHeight(*display);
    ASSERT_GT(height, 150);
    // No record: two thirds to the table, the hint below, no sub-view menu.
    EXPECT_EQ(display->GetSplitView()->GetPosition(1), height * 2 / 3);
    EXPECT_EQ(Below(*display), "hint");
    EXPECT_EQ(Count(9000) + Count(133), 0);

    // Hidden at 120: collapsed without animation, and written back as it was.
    StoreLayout(0, 120);
    Leave();
    StoreLayout(0, 120);
    display = Show();
    ASSERT_NE(display, nullptr);
    EXPECT_TRUE(display->GetSplitView()->IsSubViewCollapsed(2));
    EXPECT_EQ(display->GetSplitView()->GetDividerPosition(), 120);
    Leave();
    EXPECT_EQ(StoredLayout().showSecondPane, 0);
    EXPECT_EQ(std::int32_t(StoredLayout().dividerPos), 120);

    // At least 50, at most the split's height: a stored 70,000 would
    // otherwise wrap below zero.
    const struct {
        std::int32_t stored;
        int shown;
    } cases[] = {{51, 51}, {50, 50}, {0, 50}, {-1, 50}, {40000, height}, {70000, height}};
    for (const auto& c : cases) {
        StoreLayout(1, c.stored);
        display = Show();
        ASSERT_NE(display, nullptr);
        const int shown = display->GetSplitView()->GetPosition(1);
        if (c.shown == height) {
            // As far down as the split lets the divider go.
            display->GetSplitView()->SetPosition(1, static_cast<short>(height));
            EXPECT_EQ(shown, display->GetSplitView()->GetPosition(1));
            EXPECT_GT(shown, 50);
        } else {
            EXPECT_EQ(shown, c.shown) << c.stored;
        }
        EXPECT_FALSE(display->GetSplitView()->IsSubViewCollapsed(2));
        Leave();
    }
}

TEST_F(TdBDisplay, TheSubViewFollowsTheSelectionWithOneMenuOfItsKind)
{
    auto* display = Show();
    ASSERT_NE(display, nullptr);
    CPTableSelection& selection = *display->GetTableView()->GetSelection();

    // A cell: its detail and one "Détail" menu; another cell, a new detail.
    selection.SelectCell(2, kTdBRecettes, 0);
    EXPECT_EQ(Below(*display), "detail");
    const std::string first = DetailOf(*display);
    EXPECT_EQ(Count(9000), 1);
    selection.SelectCell(3, kTdBRecettes, 0);
    EXPECT_EQ(Below(*display), "detail");
    EXPECT_NE(DetailOf(*display), first) << "the other cell's detail";
    EXPECT_EQ(Count(9000), 1);

    // A column, then a line: their charts, "Graphique" in place of "Détail".
    selection.SelectColumn(2, 0);
    EXPECT_EQ(Below(*display), "chart");
    EXPECT_EQ(Count(9000), 0);
    EXPECT_EQ(Count(133), 1);
    selection.SelectRow(kTdBRecettes, 0);
    EXPECT_EQ(Below(*display), "chart");
    EXPECT_EQ(Count(133), 1);

    // An invoice figure opens nothing below: the pane stays empty.
    selection.SelectCell(2, kTdBTotalDevis, 0);
    EXPECT_EQ(Below(*display), "nothing");
    EXPECT_EQ(Count(9000) + Count(133), 0);

    // Nothing selected: the hint, no menu.
    selection.SelectAll();
    EXPECT_EQ(Below(*display), "hint");
    EXPECT_EQ(Count(9000) + Count(133), 0);

    // Collapsed: the hint whatever is chosen; shown again, the selection's.
    display->GetSplitView()->CollapseSubView(2, false);
    selection.SelectCell(2, kTdBRecettes, 0);
    EXPECT_EQ(Below(*display), "hint");
    EXPECT_EQ(Count(9000), 0);
    display->GetSplitView()->UncollapseSubView(2, false);
    EXPECT_EQ(Below(*display), "detail");

    // Kinds the table has no drill-down for show the hint.
    for (short kind : {short(4), short(-1)}) {
        CPContainerView container(window->GetWindow(), display->GetSplitView(), 9, 0, 0, 10, 10, 0);
        std::unique_ptr<ORVMainWindowDisplay> made(display->MakeSubView(kind, container));
        EXPECT_NE(dynamic_cast<ORVMainWindowMessageSubDisplay*>(made.get()), nullptr) << kind;
        made.reset();
        container.DetachFromParent();
    }
}

TEST_F(TdBDisplay, TheTablesPlaceComesBackOnTheNextShowingAndThePeriodTextIsRewritten)
{
    auto* display = Show();
    ASSERT_NE(display, nullptr);
    CPTableView& table = *display->GetTableView();
    table.GetSelection()->SelectRow(kTdBRecettes, 0);
    table.GetSelection()->SelectRow(kTdBEpargne, kModifierCommand);
    // Past 16 bits of pixels.
    table.ScrollToOrigin(0, 40000);
    std::unique_ptr<ORVDisplayState> state(display->GetState());
    std::int32_t h = 0, v = 0;
    table.GetScrollOrigin(&h, &v);
    EXPECT_EQ(state->tableScroll.v, v);
    EXPECT_EQ(state->tableSelection.GetNumItems(), 2);
    Leave();

    display = Show();
    ASSERT_NE(display, nullptr);
    display->GetPeriodText()->SetTitle(PStr("?"));
    display->SetState(*state);
    CPTableView& again = *display->GetTableView();
    std::int32_t h2 = 0, v2 = 0;
    again.GetScrollOrigin(&h2, &v2);
    EXPECT_EQ(v2, v);
    EXPECT_EQ(h2, h);
    EXPECT_EQ(again.GetSelection()->GetNbOfItems(), 2);
    CPArray_T<CPTableSelectionItem> items(5);
    CPTableSelectionItem last;
    again.GetSelection()->SaveSelection(items, &last);
    EXPECT_EQ(std::memcmp(&last, &state->tableSelectionItem, sizeof last), 0);
    EXPECT_EQ(Below(*display), "chart");
    unsigned char text[256] = {0};
    EXPECT_NE(CPPStringToUtf8(display->GetPeriodText()->GetTitle(text)), "?");
}

TEST_F(TdBDisplay, ANewCurrencyIsInThePopUpBeforeTheDashboardChoosesItsOwn)
{
    auto* display = Show();
    ASSERT_NE(display, nullptr);
    ASSERT_NE(display->GetDeviseMenuControl(), nullptr);
    // The lines, period and period text on the left, the pop-up and the
    // sizes button on the right, in the panes of the business tables' strip.
    ASSERT_NE(display->GetToolbar(), nullptr);
    EXPECT_EQ(StripIDs(*display->GetToolbar()), (std::vector<std::string>{"1", "1", "1", "|", "1", "4"}));
    Devise dollar;
    CPStrCopy(PStr("Dollar"), dollar.monnaie);
    group->GetDevises().AddResource(2, PStr("USD"), dollar, nullptr);
    const DeviseCode code = group->DeviseIdToCode(2);
    display->SetDeviseCode(code);
    display->DevisesChanged();
    EXPECT_EQ(display->GetMenuDevise(), code);
}

TEST_F(TdBDisplay, ItsMenusStandBeforeMenu3AndGoWithItAndAnInvoiceFigureShowsTheInvoicesDisplay)
{
    auto* display = Show();
    ASSERT_NE(display, nullptr);
    // Under the result section's bar.
    EXPECT_NE(window->GetSegmentBar(), nullptr);
    std::vector<long> ids = MenuIDs(menus.bar);
    // After "Groupe", "Activité" and "Comptabilité".
    const auto group = std::find(ids.begin(), ids.end(), 1103);
    ASSERT_NE(group, ids.end());
    ASSERT_LT(group + 2, ids.end());
    EXPECT_EQ(*(group + 1), 5100);
    EXPECT_EQ(*(group + 2), 3);
    EXPECT_EQ(ItemsOf(menus.bar, 5100).front(), "Début de période…");
    EXPECT_EQ(ItemsOf(menus.bar, 2).back(), "Regrouper…");

    // A mode chosen from the menu shows on the lines control.
    EXPECT_EQ(display->GetLinesControl()->GetSelectedSegment(), 1);
    EXPECT_TRUE(display->DoCommand(kTdBPeriodesN1Command));
    EXPECT_EQ(display->GetLinesControl()->GetSelectedSegment(), 3);

    display->ShowFactures(kEtatFacture, true, false, true, 7, 9, true, 2024, 2, 2024, 5);
    EtatFacture kind = 0;
    bool flags[4] = {};
    short article = 0, client = 0;
    unsigned short values[4] = {};
    ASSERT_TRUE(window->GetFacturesDetail(&kind, &flags[0], &flags[1], &flags[2], &article, &client, &flags[3],
                                          &values[0], &values[1], &values[2], &values[3]));
    EXPECT_EQ(kind, kEtatFacture);
    EXPECT_TRUE(flags[0] && !flags[1] && flags[2] && flags[3]);
    EXPECT_EQ(article, 7);
    EXPECT_EQ(client, 9);
    EXPECT_EQ(std::vector<unsigned short>(values, values + 4), (std::vector<unsigned short>{2024, 2, 2024, 5}));
    window->selections.clear();
    window->RunNextDocumentAndDisplay();
    ASSERT_FALSE(window->selections.empty());
    EXPECT_EQ(window->selections.front().first, ORVMainWindowGroupeTableauDeBordDisplay::kFacturesDisplayID);

    // Gone: menu 2 back to its plain items, neither its menu nor the
    // group's.
    Leave();
    ids = MenuIDs(menus.bar);
    EXPECT_EQ(std::count(ids.begin(), ids.end(), 5100), 0);
    EXPECT_EQ(ItemsOf(menus.bar, 2).size(), 7u);
}

}  // namespace
