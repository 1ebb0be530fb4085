// The chart pane over a chart model: the chart view its loading makes for
// each type, the elements, titles and colours taken from the model, clicks
// shown and opened through the pane's own model, and the model's messages
// loading the chart again once.

#include "framework/charts/CocoaGraphView.h"
#include "framework/charts/camembert.h"
#include "framework/charts/graphicChartsView.h"
#include "framework/charts/graphicClassicalView.h"
#include "framework/charts/graphicElementsCamemberts.h"
#include "framework/core/CPBridge.h"
#include "framework/drawing/CPGraph.h"
#include "framework/drawing/CPThemedDrawing.h"
#include "tests/framework/charts/ChartTestEnv.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

namespace {

// The model's Mac Roman text of a UTF-8 one.
std::vector<unsigned char> Pascal(const std::string& s)
{
    // Room for the length byte and up to 255 characters. Callers pass data() of the returned
    // temporary, which lives until the end of their statement, so the pointer must not be kept
    // beyond it.
    std::vector<unsigned char> p(256);
    CPUtf8ToPString(s, p.data());
    return p;
}

// Notes what the pane asks it to open instead of opening anything, so a test can see which model
// was asked and for which bar.
class OpeningGraph : public CPGraph {
public:
    explicit OpeningGraph(short series) : CPGraph(series) {}
    void OpenGraphItem(short serie, short entry) override { opened.push_back({serie, entry}); }
    std::vector<CPGraphItemRef> opened;
};

struct Heard : CPListener {
    // The type behind data depends on the code: an item for a highlight, a chart type for a type
    // change. Casting before the code is known would read the wrong type, so other codes are kept
    // as numbers and their data is left alone.
    void ListenTo(CPBroadcaster*, unsigned int message, unsigned int code, void* data) override
    {
        if (message != kCPGraphViewMessage)
            return;
        if (code == kCPGraphViewHighlightChanged)
            shown.push_back(*static_cast<CPGraphItemRef*>(data));
        else if (code == kCPGraphViewTypeChanged)
            types.push_back(*static_cast<CPGraphicType*>(data));
        else
            others.push_back(code);
    }
    std::vector<CPGraphItemRef> shown;
    std::vector<CPGraphicType> types;
    std::vector<unsigned int> others;
};

// The chart views' layout globals, put back after each test.
class ChartPane : public ::testing::Test {
protected:
    // Loading a chart changes these globals, margin_left to 100 for instance, and other chart
    // tests read them. The destructor puts them back even when an ASSERT leaves the test early.
    ChartPane() : mMargins{margin_left, margin_right, margin_top, margin_bottom} {}
    ~ChartPane() override
    {
        margin_left = mMargins[0];
        margin_right = mMargins[1];
        margin_top = mMargins[2];
        margin_bottom = mMargins[3];
    }
    // The model counts series and entries from 1 and the vectors from 0, hence the + 1. The graph
    // must have been made with as many series as there are inner vectors. Entry names are shared
    // by the series, so each serie writes the same ones again.
    static void Fill(CPGraph& graph, const std::vector<std::vector<double>>& values)
    {
        for (std::size_t k = 0; k < values.size(); ++k) {
            graph.SetSerieName(short(k + 1), Pascal("Serie " + std::to_string(k + 1)).data(),
                               RGBColor{0x2000, 0x4000, 0xC000});
            for (std::size_t i = 0; i < values[k].size(); ++i) {
                graph.SetEntryName(short(i + 1), Pascal("Mois " + std::to_string(i + 1)).data());
                graph.SetValue(short(k + 1), short(i + 1), values[k][i], RGBColor{0xFFFF, 0, 0});
            }
        }
    }
    // Call it only while the pane shows bars: EXPECT records a failed cast but does not stop, and
    // the result is dereferenced. The view belongs to the pane, so the reference lasts only until
    // the pane makes another one.
    static graphicBaseView& Bars(CocoaGraphView& pane)
    {
        auto* view = dynamic_cast<graphicChartsView*>(pane.GetChartView());
        EXPECT_NE(view, nullptr);
        return *view;
    }

private:
    float mMargins[4];
};

TEST_F(ChartPane, OneSerieLoadsAsBarsWithItsSharesAndAsAPieOfSlicesRoundTheCircle)
{
    CPGraph graph(1);
    Fill(graph, {{10, -30, 60}});
    CocoaGraphView pane(&graph, nullptr, nullptr, 0, 0, 0, 800, 500, 0);
    pane.LoadGraph();
    graphicBaseView& bars = Bars(pane);
    EXPECT_EQ(margin_left, 100.0f);
    ASSERT_EQ(bars.elements().size(), 3u);
    const float values[3] = {10, -30, 60};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(bars.elements()[i]->seriesValue(1), values[i]);
        // The magnitudes 10, 30 and 60 add up to 100, so each share equals its own magnitude, and
        // -30 counts as 30.
        EXPECT_FLOAT_EQ(bars.elements()[i]->seriesShare(1), std::abs(values[i]));
        EXPECT_EQ(bars.elements()[i]->seriesName(1), "Mois " + std::to_string(i + 1));
        EXPECT_EQ(bars.elements()[i]->precision(), 0);
    }
    EXPECT_EQ(bars.title(), "Serie 1");

    pane.SetGraphicType(kCPGraphPie);
    auto* pie = dynamic_cast<camembert*>(pane.GetChartView());
    ASSERT_NE(pie, nullptr);
    ASSERT_EQ(pie->elements().size(), 3u);
    const double pi = std::numbers::pi;
    // The shares as running angles: 10% of the circle is 0.2 pi, 30% more leads to 0.8 pi, and the
    // last 60% closes at 2 pi.
    const double bounds[4] = {0, 0.2 * pi, 0.8 * pi, 2 * pi};
    for (int i = 0; i < 3; ++i) {
        const graphicElementsCamemberts& slice = *pie->elements()[i];
        EXPECT_NEAR(slice.tmin1(), bounds[i], 1e-5);
        EXPECT_NEAR(slice.tmax1(), bounds[i + 1], 1e-5);
        // Fill gives every value the same red, so comparing with the automatic colour of each
        // number shows that the slices do not take the model's colours.
        RGBColor palette{};
        CPImpGetAutomaticColor(short(i + 1), &palette);
        EXPECT_FLOAT_EQ(slice.color1().red, float(palette.red / 65536.0));
        EXPECT_FLOAT_EQ(slice.color1().alpha, 0.8f);
    }
    // 6 is past the last chart type, and the pane then holds no view at all.
    pane.SetGraphicType(CPGraphicType(6));
    EXPECT_EQ(pane.GetChartView(), nullptr);
}

TEST_F(ChartPane, SymbolsNameTheBarsOfSeveralSeriesAndColoursAreTakenOver65536)
{
    CPGraph graph(2);
    Fill(graph, {{5, 6}, {7, 8}});
    // 65535 / 65536 is 0.9999847, so a full component stays just below 1, while 32768 gives
    // exactly 0.5. The symbol set below goes in brackets after the entry's name, for the bar of
    // its own serie only.
    graph.SetSerieName(1, Pascal("Dépenses").data(), RGBColor{65535, 0, 32768});
    graph.SetValue(1, 1, 5, RGBColor{65535, 0, 32768});
    graph.SetSerieSymbol(1, Pascal("€").data());
    CocoaGraphView pane(&graph, nullptr, nullptr, 0, 0, 0, 800, 500, 0);
    pane.LoadGraph();
    graphicBaseView& bars = Bars(pane);
    ASSERT_EQ(bars.elements().size(), 2u);
    EXPECT_EQ(bars.elements()[0]->seriesName(1), "Mois 1 (€)");
    EXPECT_EQ(bars.elements()[0]->seriesName(2), "Mois 1");
    const CPRGBAColor c = bars.elements()[0]->color1();
    EXPECT_FLOAT_EQ(c.red, 0.9999847f);
    EXPECT_FLOAT_EQ(c.green, 0.0f);
    EXPECT_FLOAT_EQ(c.blue, 0.5f);
    EXPECT_FLOAT_EQ(c.alpha, 0.8f);
    EXPECT_EQ(bars.title(), "Dépenses");

    // An element has room for three bars, so a model of four series gives neither elements nor a
    // title.
    CPGraph four(4);
    Fill(four, {{1}, {2}, {3}, {4}});
    CocoaGraphView crowded(&four, nullptr, nullptr, 0, 0, 0, 800, 500, 0);
    crowded.LoadGraph();
    EXPECT_TRUE(Bars(crowded).elements().empty());
    EXPECT_TRUE(Bars(crowded).title().empty());
}

TEST_F(ChartPane, EachTypeGetsItsViewAndANewBarViewItsOwnDefaults)
{
    CPGraph graph(1);
    Fill(graph, {{1, 2}});
    CocoaGraphView pane(&graph, nullptr, nullptr, 0, 0, 0, 800, 500, 0);
    for (CPGraphicType type : {kCPGraphLines, kCPGraphAreas, kCPGraphPoints, kCPGraphJoinedPoints}) {
        pane.SetGraphicType(type);
        auto* lines = dynamic_cast<graphicClassicalView*>(pane.GetChartView());
        ASSERT_NE(lines, nullptr) << int(type);
        EXPECT_EQ(lines->profondeur(), 50);
        EXPECT_EQ(lines->decrochage(), 20);
        EXPECT_EQ(lines->font(), "Lucida Grande");
    }
    // The loop ended on kCPGraphJoinedPoints, so this looks at that type's view.
    EXPECT_NE(dynamic_cast<graphicClassicalView*>(pane.GetChartView())->graphic2D_Pointe(), 0);
    pane.SetGraphicType(kCPGraphBars);
    // Both settings are moved away from their defaults on this bar view. Going to the pie and back
    // makes a new bar view, which must show values and no percentages again rather than take over
    // the old settings.
    pane.ShowValueAsPerCent(true);
    pane.ShowItemValue(false);
    EXPECT_TRUE(Bars(pane).pourcentages());
    pane.SetGraphicType(kCPGraphPie);
    pane.SetGraphicType(kCPGraphBars);
    EXPECT_EQ(Bars(pane).profondeur(), 50);
    EXPECT_EQ(Bars(pane).decrochage(), 20);
    EXPECT_TRUE(Bars(pane).displayValues());
    EXPECT_FALSE(Bars(pane).pourcentages());
}

TEST_F(ChartPane, AClickShowsTheBarAndADoubleClickOpensItInThePanesOwnModelOnly)
{
    OpeningGraph first(2), second(2);
    Fill(first, {{10, 20, 30}, {15, 25, 35}});
    Fill(second, {{10, 20, 30}, {15, 25, 35}});
    CocoaGraphView pane(&first, nullptr, nullptr, 0, 0, 0, 800, 500, 0);
    CocoaGraphView other(&second, nullptr, nullptr, 0, 0, 0, 800, 500, 0);
    Heard heard, heardOther;
    pane.AddListener(&heard, false);
    other.AddListener(&heardOther, false);
    pane.LoadGraph();
    other.LoadGraph();
    ChartTestEnv env;
    // The drawing has to come before the click: it lays out the bars, whose rectangles are read
    // just below.
    pane.DrawContents(&env, Rect{0, 0, 500, 800}, Rect{0, 0, 500, 800});
    other.DrawContents(&env, Rect{0, 0, 500, 800}, Rect{0, 0, 500, 800});

    const CPFloatRect r = Bars(pane).elements()[1]->rect2();
    // The middle of the bar for serie 2, entry 2. The view measures y upwards and the pane
    // downwards from its top, so y is taken from the height of 500; a Point holds the vertical
    // coordinate first.
    const Point where{short(500 - (r.y + r.height / 2)), short(r.x + r.width / 2)};
    pane.ClickInside(&env, where, 0, 1, 0);
    ASSERT_EQ(heard.shown.size(), 1u);
    EXPECT_EQ(heard.shown[0].serie, 2);
    EXPECT_EQ(heard.shown[0].entry, 2);
    EXPECT_TRUE(first.opened.empty());

    pane.ClickInside(&env, where, 0, 2, 0);
    ASSERT_EQ(first.opened.size(), 1u);
    EXPECT_EQ(first.opened[0].serie, 2);
    EXPECT_EQ(first.opened[0].entry, 2);
    EXPECT_TRUE(second.opened.empty());
    EXPECT_TRUE(heardOther.shown.empty());

    // Shown from outside: the bar of the first element, or nothing past the elements.
    heard.shown.clear();
    // Serie 2, entry 1 is the second bar of element 0. The next call asks for entry 4 of three,
    // which sends no message, so the count stays at one.
    pane.ShowGraphItem(2, 1);
    EXPECT_TRUE(Bars(pane).elements()[0]->select2());
    ASSERT_EQ(heard.shown.size(), 1u);
    pane.ShowGraphItem(1, 4);
    EXPECT_EQ(heard.shown.size(), 1u);
}

// What a double click opens may take away the window's part that holds
// the pane (a detail in place of the chart): the pane and its chart view
// are done with the click by then.
TEST_F(ChartPane, ADoubleClickOpensOnceThePaneIsDoneWithTheClick)
{
    struct ClosingGraph : CPGraph {
        ClosingGraph() : CPGraph(1) {}
        void OpenGraphItem(short serie, short entry) override
        {
            opened.push_back({serie, entry});
            // The pane is deleted while its own ClickInside is still running. After OpenGraphItem
            // returns, that method must not use the pane or its chart view again, so the opening
            // has to be its last step.
            delete pane;
            pane = nullptr;
        }
        CocoaGraphView* pane = nullptr;
        std::vector<CPGraphItemRef> opened;
    } graph;
    Fill(graph, {{10, 20}});
    graph.pane = new CocoaGraphView(&graph, nullptr, nullptr, 0, 0, 0, 800, 500, 0);
    graph.pane->LoadGraph();
    ChartTestEnv env;
    graph.pane->DrawContents(&env, Rect{0, 0, 500, 800}, Rect{0, 0, 500, 800});
    const CPFloatRect r = Bars(*graph.pane).elements()[1]->rect1();
    graph.pane->ClickInside(&env, Point{short(500 - (r.y + r.height / 2)), short(r.x + r.width / 2)}, 0, 2, 0);
    ASSERT_EQ(graph.opened.size(), 1u);
    EXPECT_EQ(graph.opened[0].entry, 2);
    EXPECT_EQ(graph.pane, nullptr);
}

TEST_F(ChartPane, AModelFilledValueByValueLoadsOnceAtTheNextDrawing)
{
    CPGraph graph(3);
    CPGraph stranger(1);
    CocoaGraphView pane(&graph, nullptr, nullptr, 0, 0, 0, 800, 500, 0);
    pane.LoadGraph();
    // Taken after the first load, so only the loads that follow are counted. The 1500 SetValue
    // calls below add none; they mark the pane, and the drawing loads once for all of them.
    const long before = pane.GetLoadCount();
    for (short k = 1; k <= 3; ++k)
        for (short i = 1; i <= 500; ++i)
            graph.SetValue(k, i, k * i, RGBColor{});
    EXPECT_EQ(pane.GetLoadCount(), before);
    ChartTestEnv env;
    pane.DrawContents(&env, Rect{0, 0, 500, 800}, Rect{0, 0, 500, 800});
    EXPECT_EQ(pane.GetLoadCount(), before + 1);
    EXPECT_EQ(Bars(pane).elements().size(), 500u);

    // Other codes and other models mark nothing.
    pane.ListenTo(&graph, kCPGraphMessage, 0, nullptr);
    pane.ListenTo(&graph, kCPGraphMessage, 7, nullptr);
    // The code is the one a changed value sends, so it is the sender alone that keeps this message
    // from marking the pane.
    pane.ListenTo(&stranger, kCPGraphMessage, kCPGraphValueChanged, nullptr);
    pane.DrawContents(&env, Rect{0, 0, 500, 800}, Rect{0, 0, 500, 800});
    EXPECT_EQ(pane.GetLoadCount(), before + 1);
}

// Enabled and marked, for every chart command.
using CommandStates = std::map<unsigned long, std::pair<bool, bool>>;

CommandStates StatesOf(CocoaGraphView& pane)
{
    CommandStates states;
    // Walks from 910 to 925. The numbers 916 to 919 belong to no chart command, GetCommandState
    // returns false for them, and they stay out of the map.
    for (unsigned long command = kCPCmdGraphLines; command <= kCPCmdGraphPercentages; ++command) {
        bool enabled = false, marked = false;
        if (pane.GetCommandState(command, &enabled, &marked))
            states[command] = {enabled, marked};
    }
    return states;
}

TEST_F(ChartPane, GridLegendValuesListAndColourCommandsKeepTheirMarksAndChangeNothing)
{
    CPGraph graph(1);
    Fill(graph, {{10, 20}});
    CocoaGraphView pane(&graph, nullptr, nullptr, 0, 0, 0, 800, 500, 0);
    pane.SetGraphicType(kCPGraphBars);
    Heard heard;
    pane.AddListener(&heard, false);
    const CommandStates states = StatesOf(pane);
    // 910 to 915 are the chart types, with only the bars, 914, marked. The marks in the 920s must
    // still be the same after the four commands tried below.
    const CommandStates expected{
        {910, {true, false}}, {911, {true, false}}, {912, {true, false}}, {913, {true, false}},
        {914, {true, true}},  {915, {true, false}}, {920, {true, false}}, {921, {true, true}},
        {922, {true, true}},  {923, {true, false}}, {924, {true, true}},  {925, {true, false}},
    };
    EXPECT_EQ(states, expected);
    // Commands that are not the chart's are left to others, flags untouched.
    bool enabled = true, marked = true;
    EXPECT_FALSE(pane.GetCommandState(916, &enabled, &marked));
    EXPECT_FALSE(pane.DoCommand(930));
    EXPECT_TRUE(enabled && marked);

    graphicChartCommon* view = pane.GetChartView();
    const long loads = pane.GetLoadCount();
    for (unsigned long command : {kCPCmdGraphGrid, kCPCmdGraphLegend, kCPCmdGraphValuesList, kCPCmdGraphColorMode}) {
        // These commands count as handled, so they are not passed on, yet they leave the states,
        // the colour mode, the view, the load count and the listeners as they were.
        EXPECT_TRUE(pane.DoCommand(command)) << command;
        EXPECT_EQ(StatesOf(pane), states) << command;
        EXPECT_EQ(pane.GetColorMode(), kCPGraphModelColors) << command;
    }
    EXPECT_EQ(pane.GetChartView(), view);
    EXPECT_EQ(pane.GetLoadCount(), loads);
    EXPECT_TRUE(heard.types.empty() && heard.others.empty());

    // Percentages only while the values are shown, on the chart view itself.
    ASSERT_TRUE(pane.DoCommand(kCPCmdGraphItemValues));
    EXPECT_FALSE(view->displayValues());
    EXPECT_EQ(StatesOf(pane)[kCPCmdGraphItemValues], std::make_pair(true, false));
    // With the values hidden, the percentages command is disabled as well. Showing the values
    // again is what lets the command below take effect.
    EXPECT_EQ(StatesOf(pane)[kCPCmdGraphPercentages], std::make_pair(false, false));
    ASSERT_TRUE(pane.DoCommand(kCPCmdGraphItemValues));
    ASSERT_TRUE(pane.DoCommand(kCPCmdGraphPercentages));
    EXPECT_TRUE(view->pourcentages());
    EXPECT_EQ(StatesOf(pane)[kCPCmdGraphPercentages], std::make_pair(true, true));
}

TEST_F(ChartPane, TypeCommandsLoadAndMarkTheTypeAndBroadcastItAndThePieTakesThePalette)
{
    CPGraph graph(1);
    Fill(graph, {{10, 20}});
    CocoaGraphView pane(&graph, nullptr, nullptr, 0, 0, 0, 800, 500, 0);
    // What the legend list asks while it hears of the new type.
    struct TypeListener : Heard {
        // Asks the pane for its view in the middle of the broadcast. A pane that broadcast first
        // and loaded afterwards would hand out the view of the previous type here.
        void ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data) override
        {
            Heard::ListenTo(from, message, code, data);
            if (message == kCPGraphViewMessage && code == kCPGraphViewTypeChanged)
                viewOnHearing = pane->GetChartView();
        }
        CocoaGraphView* pane = nullptr;
        graphicChartCommon* viewOnHearing = nullptr;
    } heard;
    heard.pane = &pane;
    pane.AddListener(&heard, false);
    for (unsigned long command = kCPCmdGraphLines; command <= kCPCmdGraphPie; ++command) {
        // Takes the type from the command's distance to the first one, so the type commands and
        // the CPGraphicType values must stay in the same order.
        const auto type = CPGraphicType(command - kCPCmdGraphLines);
        const long loads = pane.GetLoadCount();
        ASSERT_TRUE(pane.DoCommand(command));
        EXPECT_EQ(pane.GetGraphicType(), type);
        EXPECT_EQ(pane.GetLoadCount(), loads + 1) << command;
        ASSERT_FALSE(heard.types.empty());
        EXPECT_EQ(heard.types.back(), type);
        EXPECT_EQ(heard.viewOnHearing, pane.GetChartView()) << "the new type's view is loaded when it is heard";
        const bool pie = type == kCPGraphPie;
        EXPECT_EQ(dynamic_cast<camembert*>(pane.GetChartView()) != nullptr, pie) << command;
        EXPECT_EQ(dynamic_cast<graphicChartsView*>(pane.GetChartView()) != nullptr, type == kCPGraphBars);
        // The pie goes over to automatic colours by itself, and the other types go by the model's
        // colours.
        EXPECT_EQ(pane.GetColorMode(), pie ? kCPGraphAutomaticColors : kCPGraphModelColors) << command;
        const CommandStates states = StatesOf(pane);
        for (unsigned long other = kCPCmdGraphLines; other <= kCPCmdGraphPie; ++other)
            EXPECT_EQ(states.at(other), std::make_pair(true, other == command)) << command << " " << other;
        EXPECT_EQ(states.at(kCPCmdGraphColorMode), std::make_pair(true, pie)) << command;
    }
    EXPECT_EQ(heard.types.size(), 6u);

    // Set directly, as the chart window does from its settings.
    pane.SetGraphicType(kCPGraphPie);
    pane.SetColorMode(kCPGraphModelColors);
    // While the pie is shown the mode set just above does not take hold; the model's colours come
    // back with the next type that is not a pie.
    EXPECT_EQ(pane.GetColorMode(), kCPGraphAutomaticColors);
    pane.SetGraphicType(kCPGraphPoints);
    EXPECT_EQ(pane.GetColorMode(), kCPGraphModelColors);
    EXPECT_EQ(StatesOf(pane).at(kCPCmdGraphColorMode), std::make_pair(true, false));
    EXPECT_EQ(heard.types.back(), kCPGraphPoints);

    // Without a chart view neither values nor percentages are shown.
    pane.SetGraphicType(CPGraphicType(6));
    // The values command stays enabled without a view but has nothing to mark, while percentages,
    // which depend on shown values, are disabled.
    EXPECT_EQ(StatesOf(pane).at(kCPCmdGraphItemValues), std::make_pair(true, false));
    EXPECT_EQ(StatesOf(pane).at(kCPCmdGraphPercentages), std::make_pair(false, false));
}

}  // namespace
