// The chart window: the look it takes from the open group and gives back,
// the legend column that keeps its width, the values list, printing, and
// the chart in a table display's sub-view.

#include "app/displays/ORVGraph.h"
#include "app/displays/ORVSubDisplays.h"
#include "app/displays/ORVTableView.h"
#include "app/resources/menus/ORVMenuDescriptions.h"
#include "framework/core/CPMenuBar.h"
#include "framework/drawing/CPPrint.h"
#include "framework/lists/CPTableSelection.h"
#include "framework/ui/CPButtons.h"
#include "framework/ui/CPStandardViews.h"
#include "framework/ui/CPViewToolbarView.h"
#include "tests/app/displays/DisplayTestSupport.h"
#include "tests/app/displays/TableDisplayTestSupport.h"
#include "tests/app/mainwindow/MenuBarScope.h"
#include "tests/framework/drawing/CPRecordingGraphicEnv.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr short kCommandKey = 0x0100;

struct Look {
    int type;
    int color;
    bool grid;
    bool legend;
    bool valuesList;
    bool itemValues;
    bool percentages;
    bool operator==(const Look&) const = default;
};

Look LookOf(ORVGraph& chart)
{
    ORVGraphView& view = *chart.GetGraphView();
    return {view.GetGraphicType(), view.GetColorMode(), view.GridVisible(),   view.LegendVisible(),
            chart.ValuesListVisible(), view.ItemValueVisible(), view.ValueAsPerCent()};
}

class ChartWindow : public TableDisplayFixture {
protected:
    void SetUp() override
    {
        TableDisplayFixture::SetUp();
        tableView = std::make_unique<ORVTableView>(*module, table, tablePrefs, 3, positions, pageSetups, corner,
                                                   columns, rows, window->GetWindow(), Pane(800, 400), 1, 0, 0, -1,
                                                   -1, 48);
        tableView->ITableView();
        // Both rows: the chart's two series.
        tableView->GetSelection()->SelectRow(1, 0);
        tableView->GetSelection()->SelectRow(2, kCommandKey);
    }
    void TearDown() override
    {
        gUserPrefs = nullptr;
        tableView.reset();
        TableDisplayFixture::TearDown();
    }

    // A chart in a pane of the main window, `width` pixels wide.
    std::unique_ptr<ORVGraph> Embedded(long width = 1000)
    {
        auto chart = std::make_unique<ORVGraph>(supervisor, *tableView, kCPTableRowHeaderKind, kCPGraphLines,
                                                Title(), positions);
        chart->IGraph(window->GetWindow(), Pane(width, 500));
        return chart;
    }
    unsigned char* Title() { return CPUtf8ToPString("Compte {Graphique : Janvier}", title); }
    static double Width(CPPane* pane) { return CPRecordingViewOf(*pane)->Frame().width; }

    std::unique_ptr<ORVTableView> tableView;
    TestGroup group;
    unsigned char title[256];
};

TEST_F(ChartWindow, WithNoGroupTheChartTakesTheDefaultLookInAWindowOfItsOwn)
{
    auto* chart = new ORVGraph(supervisor, *tableView, kCPTableRowHeaderKind, kCPGraphLines, Title(), positions);
    EXPECT_EQ(chart->IGraph(nullptr, nullptr), chart);
    EXPECT_TRUE(chart->OwnsWindow());
    CPRecordingWindowHost* host = CPRecordingHostOf(*chart->GetWindow());
    EXPECT_EQ(host->Title(), "Compte {Graphique : Janvier}");
    EXPECT_TRUE(host->IsVisible());
    // Bars in the model's colours, no grid (the chart view draws none),
    // legend, values list and item values shown, no percentages: the
    // chart's type argument is not used.
    EXPECT_EQ(LookOf(*chart), (Look{4, 1, false, true, true, true, false}));
    EXPECT_EQ(chart->GetEntryHeader()->GetNbOfDataHeaders(), 12) << "the months of the selected rows";
    EXPECT_EQ(chart->GetNbOfSeries(), 2);

    const CPGuardedHost<CPRecordingWindowHost> guard(host);
    delete chart;
    EXPECT_FALSE(guard) << "its own window goes with it";
}

TEST_F(ChartWindow, TheGroupsSettingsAreReadWhenBuiltAndWrittenWhenItsWindowCloses)
{
    gUserPrefs = &group;
    struct Case {
        ORVGraphViewPrefs stored;
        Look shown;
    };
    const Case cases[] = {
        // The colour mode follows the type; grid and legend are the
        // chart view's, whatever is stored.
        {{5, 1, 1, 0, 1, 0, 1}, {5, 0, false, true, true, false, true}},
        {{0, 0, 1, 1, 0, 1, 0}, {0, 1, false, true, false, true, false}},
        // A type or colour mode no chart has reads as the default one.
        {{9, 7, 1, 1, 1, 1, 0}, {4, 1, false, true, true, true, false}},
    };
    for (const Case& c : cases) {
        group.graphPrefs = c.stored;
        group.graphPrefsWrites = 0;
        auto chart = Embedded();
        EXPECT_EQ(LookOf(*chart), c.shown) << int(c.stored.type);
        EXPECT_FALSE(chart->OwnsWindow());
        EXPECT_EQ(group.graphPrefsWrites, 0);
    }

    // A chart deleted without its window closed (a teardown) writes
    // nothing.
    group.graphPrefs = ORVGraphViewPrefs();
    group.graphPrefsWrites = 0;
    auto embedded = Embedded();
    ASSERT_TRUE(embedded->GetGraphView()->DoCommand(kCPCmdGraphPie));
    embedded.reset();
    EXPECT_EQ(group.graphPrefsWrites, 0);
    EXPECT_EQ(group.graphPrefs.type, 4);

    // The look the user leaves as the window closes is the next chart's.
    auto* chart = new ORVGraph(supervisor, *tableView, kCPTableRowHeaderKind, kCPGraphLines, Title(), positions);
    chart->IGraph(nullptr, nullptr);
    ASSERT_TRUE(chart->GetGraphView()->DoCommand(kCPCmdGraphPie));
    chart->GetGraphView()->ShowGrid(false);
    chart->GetGraphView()->ShowValueAsPerCent(true);
    const Look left = LookOf(*chart);
    chart->CloseAsked();
    EXPECT_EQ(group.graphPrefsWrites, 1);
    EXPECT_EQ(group.graphPrefs.type, 5);
    EXPECT_EQ(group.graphPrefs.color, 0);
    EXPECT_EQ(group.graphPrefs.showGrid, 0);
    EXPECT_EQ(group.graphPrefs.showPerCent, 1);
    EXPECT_EQ(LookOf(*Embedded()), left);
}

// The chart menu's lines answer through the chart window: the legend and
// values list stay marked and beside the chart, amounts and percentages
// change what the chart view shows.
TEST_F(ChartWindow, TheChartMenuKeepsTheLegendAndValuesListAndTogglesTheAmounts)
{
    auto chart = Embedded();
    auto state = [&](unsigned long command) {
        bool enabled = false, marked = false;
        EXPECT_TRUE(chart->GetCommandState(command, &enabled, &marked)) << command;
        return std::make_pair(enabled, marked);
    };
    for (unsigned long command : {kCPCmdGraphLegend, kCPCmdGraphValuesList}) {
        EXPECT_EQ(state(command), std::make_pair(true, true)) << command;
        EXPECT_TRUE(chart->DoCommand(command));
        EXPECT_EQ(state(command), std::make_pair(true, true)) << command;
    }
    EXPECT_FALSE(chart->GetSplitView()->IsSubViewCollapsed(2));
    EXPECT_EQ(state(kCPCmdGraphPercentages), std::make_pair(true, false));
    ASSERT_TRUE(chart->DoCommand(kCPCmdGraphItemValues));
    EXPECT_EQ(state(kCPCmdGraphItemValues), std::make_pair(true, false));
    EXPECT_EQ(state(kCPCmdGraphPercentages), std::make_pair(false, false));
    EXPECT_FALSE(chart->GetGraphView()->GetChartView()->displayValues());
    ASSERT_TRUE(chart->DoCommand(kCPCmdGraphPie));
    EXPECT_EQ(state(kCPCmdGraphPie), std::make_pair(true, true));
    EXPECT_EQ(state(kCPCmdGraphItemValues), std::make_pair(true, true)) << "a new chart view shows its values";
}

TEST_F(ChartWindow, TheLegendKeepsItsWidthAndTheChartTakesEveryChange)
{
    auto chart = Embedded(1000);
    EXPECT_EQ(Width(chart->GetLegendContainer()), ORVGraph::kLegendWidth);
    EXPECT_EQ(Width(chart->GetGraphView()), 1000 - 220);
    for (short width : {1400, 1200, 1000}) {
        chart->GetSplitView()->ResizeTo(width, 500, false);
        EXPECT_EQ(Width(chart->GetLegendContainer()), 219) << width;
        EXPECT_EQ(Width(chart->GetGraphView()), width - 220) << width;
    }
}

TEST_F(ChartWindow, WithoutTheValuesListTheChartTakesTheLegendsRoom)
{
    auto chart = Embedded(1000);
    chart->ShowValuesList(false);
    EXPECT_FALSE(chart->ValuesListVisible());
    EXPECT_TRUE(chart->GetSplitView()->IsSubViewCollapsed(2));
    EXPECT_EQ(Width(chart->GetGraphView()), 1000);
    chart->ShowValuesList(true);
    EXPECT_FALSE(chart->GetSplitView()->IsSubViewCollapsed(2));
    EXPECT_EQ(Width(chart->GetLegendContainer()), 219);
}

TEST_F(ChartWindow, AChartPrintsOnOnePageBetweenTheDefaultHeaderAndFooter)
{
    auto chart = Embedded();
    window->GetWindow()->SetName(Title());
    short across = 0;
    short down = 0;
    bool acrossFirst = false;
    chart->Paginate(Rect{0, 0, 800, 600}, &across, &down, &acrossFirst);
    EXPECT_EQ(across, 1);
    EXPECT_EQ(down, 1);

    CPPrintHandler handler{*chart, *chart};
    CPPrintSession session{handler, *chart};
    CPPrintDoc doc{session, *chart, 1, 1, 1, 1};
    CPPrintPage page{session, doc, *chart, 1, 1, 1};
    CPRecordingGraphicEnv env;
    chart->PrintContents(doc, page, &env, Rect{0, 0, 800, 600});
    const std::vector<std::string> texts = env.Calls({"DrawCenterString"});
    ASSERT_GE(texts.size(), 2u);
    EXPECT_EQ(texts.front().rfind("DrawCenterString(0,600,13,\"Compte {Graphique : Janvier} - ", 0), 0u)
        << texts.front();
    EXPECT_EQ(texts.back(), "DrawCenterString(0,600,797,\"Page 1/1\")");
}

TEST_F(ChartWindow, TheChartMenuComesBeforeMenuThreeWhileTheChartIsInFront)
{
    MenuBarScope scope;
    CPSetMenuDescriptionProvider(&ORVMenuDescriptionProvider());
    unsigned char text[256];
    for (long id : {1, 2, 3})
        scope.bar.AddMenu(CPUtf8ToPString("M" + std::to_string(id), text), id);
    auto chart = Embedded();
    const int before = scope.bar.GetNbOfMenus();
    chart->InstallMenus();
    long ref = 0;
    ASSERT_TRUE(scope.bar.GetNthMenu(3, &ref));
    EXPECT_EQ(scope.bar.GetMenuID(ref), ORVGraph::kGraphMenuID);
    EXPECT_EQ(ref, chart->GetGraphMenu());
    chart->CleanUpMenus();
    EXPECT_FALSE(scope.bar.GetMenuByID(ORVGraph::kGraphMenuID, &ref));
    EXPECT_EQ(scope.bar.GetNbOfMenus(), before);
}

// The chart sub-display -------------------------------------------------------

class ChartSubDisplay : public ChartWindow {
protected:
    std::unique_ptr<ORVMainWindowGraphSubDisplay> Make()
    {
        unsigned char name[256];
        return std::make_unique<ORVMainWindowGraphSubDisplay>(window, 1001, 0, Pane(900, 300), supervisor,
                                                              *tableView, kCPTableRowHeaderKind, kCPGraphBars,
                                                              CPUtf8ToPString("Janvier", name), positions);
    }
};

TEST_F(ChartSubDisplay, TheChartTypeOfTheGroupSelectsItsSegment)
{
    gUserPrefs = &group;
    for (unsigned char type : {0, 3, 5}) {
        group.graphPrefs.type = type;
        auto sub = Make();
        ASSERT_NE(sub->GetChartTypeControl(), nullptr);
        EXPECT_EQ(sub->GetChartTypeControl()->GetNbOfSegments(), 6);
        EXPECT_EQ(sub->GetChartTypeControl()->GetSelectedSegment(), type + 1) << int(type);
        EXPECT_EQ(sub->GetWindow(), window->GetWindow());
        EXPECT_EQ(CPRecordingViewOf(*sub->GetGraphContainer())->Frame().y, 34);
    }
}

// The look is written as the sub-display ends (the next SetSubView, the
// display leaving the window), once; a sub-display deleted without its
// ending (a teardown) writes nothing.
TEST_F(ChartSubDisplay, AnotherHeadersChartKeepsTheLookThePreviousOneLeftAsItEnded)
{
    gUserPrefs = &group;
    for (const bool ended : {false, true}) {
        group.graphPrefs = ORVGraphViewPrefs();
        group.graphPrefsWrites = 0;
        auto sub = Make();
        sub->GetGraphView()->DoCommand(kCPCmdGraphAreas);
        sub->GetGraphView()->ShowItemValue(false);
        if (ended) {
            sub->EndModules();
            sub->EndModules();
        }
        sub.reset();
        EXPECT_EQ(group.graphPrefsWrites, ended ? 1 : 0) << ended;
        sub = Make();
        EXPECT_EQ(sub->GetGraphView()->GetGraphicType(), ended ? kCPGraphAreas : kCPGraphBars) << ended;
        EXPECT_EQ(sub->GetGraphView()->ItemValueVisible(), !ended) << ended;
        EXPECT_EQ(sub->GetChartTypeControl()->GetSelectedSegment(), ended ? 2 : 5) << ended;
    }
}

// The message sub-displays ------------------------------------------------------

TEST_F(ChartWindow, TheButtonOfAMessageSubDisplayStaysCentred)
{
    unsigned char message[256];
    unsigned char button[256];
    struct Case {
        short offset;
        std::vector<double> frame;
    };
    for (const Case& c : {Case{0, {180, 87, 240, 26}}, Case{-40, {180, 47, 240, 26}}}) {
        CPContainerView* pane = Pane(600, 200);
        ORVMainWindowMessageWithButtonSubDisplay sub(window, 1001, 0, pane, CPUtf8ToPString("Aucune ligne", message),
                                                     CPUtf8ToPString("Cr\xC3\xA9" "er", button), nullptr, nullptr, 9000,
                                                     c.offset, 18, 400);
        EXPECT_EQ(CPPStringToUtf8(sub.GetMessageView()->GetMessage()), "Aucune ligne");
        EXPECT_EQ(FrameSides(CPRecordingViewOf(*sub.GetButton())->Frame()), c.frame) << c.offset;
        if (c.offset == 0) {
            pane->ResizeTo(1000, 400, false);
            EXPECT_EQ(FrameSides(CPRecordingViewOf(*sub.GetButton())->Frame()),
                      (std::vector<double>{380, 187, 240, 26}));
        }
        sub.SetMessage(CPUtf8ToPString("Choisissez une cellule", message));
        EXPECT_EQ(CPPStringToUtf8(sub.GetMessageView()->GetMessage()), "Choisissez une cellule");
    }
}

}  // namespace
