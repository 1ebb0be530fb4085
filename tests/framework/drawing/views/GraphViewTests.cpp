/*
 * Checks a chart view's commands, layout, drawing, hit tests and messages against the log of a
 * recording environment. Make fills one shared chart and builds a new view on it; Draw then runs
 * the whole drawing into a fresh environment and returns its calls. Tests that call the item
 * drawing methods directly lay the view out first with UpdateDrawingData, since positions come
 * from that layout. Rectangles are written top, left, bottom, right and points vertical first, and
 * expected coordinates follow from characters 6 pixels wide.
 */
#include "tests/framework/core/StringTestSupport.h"
#include "tests/framework/drawing/views/GraphTestSupport.h"
#include "tests/framework/ui/UiTestSupport.h"

#include "framework/core/CPString.h"
#include "framework/drawing/CPGraph.h"
#include "framework/drawing/CPThemedDrawing.h"
#include "framework/drawing/views/CPGraphView.h"
#include "tests/framework/drawing/CPRecordingGraphicEnv.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

const RGBColor kGreen{0, 65535, 0};
// The shade expected for both bar shadows and grid lines.
const RGBColor kGrey{52428, 52428, 52428};

// Gives the whole logged call, so it can be compared directly with what ColourAt returns.
std::string Colour(const RGBColor& c)
{
    return "SetForeColor((" + std::to_string(c.red) + "," + std::to_string(c.green) + "," + std::to_string(c.blue) +
           "))";
}

// The fore colour in force when `call` was logged, or "" when the call is absent.
std::string ColourAt(const Calls& log, const std::string& call)
{
    const auto at = std::find(log.begin(), log.end(), call);
    if (at == log.end())
        return "";
    // A reverse iterator made from `at` points to the element before it, so the search starts with
    // the call just ahead of the drawing. Only the first occurrence of `call` is looked at. "none"
    // means it was drawn before a colour was set, which keeps that case apart from an absent call.
    for (auto it = std::make_reverse_iterator(at); it != log.rend(); ++it)
        if (it->rfind("SetForeColor", 0) == 0)
            return *it;
    return "none";
}

// rfind with position 0 can match only at the start, so a name in the middle of a call does not
// count.
long CountStarting(const Calls& log, const std::string& prefix)
{
    return std::count_if(log.begin(), log.end(), [&](const std::string& s) { return s.rfind(prefix, 0) == 0; });
}

// A chart that remembers the items it was asked to open, and what the view
// highlighted at that moment.
// It also counts the reads of values and sums, which cost one item and one
// whole serie each.
class OpeningGraph : public CPGraph {
public:
    using CPGraph::CPGraph;
    using CPGraph::GetSerieSum;
    using CPGraph::GetValue;
    // Must be set before an item can be opened, since OpenGraphItem reads the highlight through
    // it; Make does this.
    CPGraphView* view = nullptr;
    std::vector<std::vector<short>> opened;
    long valueReads = 0;
    long sumReads = 0;

    double GetValue(short serie, short entry, double* value) override
    {
        ++valueReads;
        return CPGraph::GetValue(serie, entry, value);
    }
    double GetSerieSum(short serie, bool absolute) override
    {
        ++sumReads;
        return CPGraph::GetSerieSum(serie, absolute);
    }
    double GetSerieSum(short serie, short lastEntry, bool absolute) override
    {
        ++sumReads;
        return CPGraph::GetSerieSum(serie, lastEntry, absolute);
    }
    void OpenGraphItem(short serie, short entry) override
    {
        // Each row holds the requested serie and entry, then the highlighted ones, so a test can
        // see that the highlight was set before the opening.
        opened.push_back({serie, entry, view->GetHighlightedSerie(), view->GetHighlightedEntry()});
    }
};

// Writes each message as "code:data". The data type depends on the code: a highlight change
// carries a CPGraphItemRef, while the other codes tested here carry a single byte. A message of
// another family fails the test and is not decoded.
class ViewMessages : public CPListener {
public:
    std::vector<std::string> log;
    void ListenTo(CPBroadcaster*, unsigned int message, unsigned int code, void* data) override
    {
        ASSERT_EQ(message, kCPGraphViewMessage);
        if (code == kCPGraphViewHighlightChanged) {
            auto* ref = static_cast<CPGraphItemRef*>(data);
            log.push_back("3:" + std::to_string(ref->serie) + "," + std::to_string(ref->entry));
        } else {
            log.push_back(std::to_string(code) + ":" + std::to_string(*static_cast<unsigned char*>(data)));
        }
    }
};

class GraphViews : public RecordingHostsTest {
protected:
    // The view is declared last and so destroyed first, while the chart and the container it was
    // given still exist.
    CPContainerView root{nullptr, nullptr, 0, 0, 0, 2000, 2000, 0};
    OpeningGraph graph{0};
    std::unique_ptr<CPGraphView> view;

    // `series` lists each serie's values; serie i is named "S<i>" and its
    // items take colour i of `colours`, entry k is named "E<k>".
    CPGraphView& Make(short width, short height, const std::vector<std::vector<double>>& series,
                      const std::vector<RGBColor>& colours = {kBlue, kGreen, kBlue})
    {
        graph.SetNbOfSeries(static_cast<short>(series.size()));
        graph.ClearEntries();
        for (short s = 1; s <= static_cast<short>(series.size()); ++s) {
            const RGBColor& colour = colours[(s - 1) % colours.size()];
            graph.SetSerieName(s, CPString(("S" + std::to_string(s)).c_str()), colour);
            short entry = 1;
            for (double v : series[s - 1]) {
                graph.SetEntryName(entry, CPString(("E" + std::to_string(entry)).c_str()));
                graph.SetValue(s, entry++, v, colour);
            }
        }
        view = std::make_unique<CPGraphView>(&graph, nullptr, &root, 1, 0, 0, width, height, 0);
        graph.view = view.get();
        return *view;
    }

    Calls Draw(short width, short height)
    {
        CPRecordingGraphicEnv env(Rect{0, 0, height, width});
        // The same rectangle serves as the whole area and as the part to redraw, so the size
        // passed here decides the layout even if the view was made with another.
        view->DrawContents(&env, Rect{0, 0, height, width}, Rect{0, 0, height, width});
        return env.Log();
    }
};

TEST_F(GraphViews, DefaultsAndChartTypeCommandsSetTheColourMode)
{
    CPGraphView& v = Make(200, 100, {{1}});
    ViewMessages messages;
    v.AddListener(&messages, false);
    EXPECT_EQ(v.GetGraphicType(), kCPGraphBars);
    EXPECT_EQ(v.GetColorMode(), kCPGraphModelColors);
    EXPECT_TRUE(v.LegendVisible() && v.ItemValueVisible() && v.GridVisible());
    EXPECT_FALSE(v.ValueAsPerCent());

    bool enabled = false;
    bool checked = false;
    // Choosing the pie also switches to automatic colours, and choosing areas switches back to the
    // model colours.
    ASSERT_TRUE(v.DoCommand(kCPCmdGraphPie));
    EXPECT_EQ(v.GetColorMode(), kCPGraphAutomaticColors);
    for (unsigned long command = kCPCmdGraphLines; command <= kCPCmdGraphPie; ++command) {
        ASSERT_TRUE(v.GetCommandState(command, &enabled, &checked));
        EXPECT_TRUE(enabled);
        EXPECT_EQ(checked, command == kCPCmdGraphPie) << command;
    }
    ASSERT_TRUE(v.DoCommand(kCPCmdGraphAreas));
    EXPECT_EQ(v.GetGraphicType(), kCPGraphAreas);
    EXPECT_EQ(v.GetColorMode(), kCPGraphModelColors);

    // 923 toggles between the two modes and checks the automatic one.
    ASSERT_TRUE(v.DoCommand(kCPCmdGraphColorMode));
    ASSERT_TRUE(v.GetCommandState(kCPCmdGraphColorMode, &enabled, &checked));
    EXPECT_TRUE(checked);
    ASSERT_TRUE(v.DoCommand(kCPCmdGraphColorMode));
    EXPECT_EQ(v.GetColorMode(), kCPGraphModelColors);

    for (unsigned long unknown : {909ul, 916ul, 919ul, 926ul}) {
        EXPECT_FALSE(v.GetCommandState(unknown, &enabled, &checked)) << unknown;
        EXPECT_FALSE(v.DoCommand(unknown)) << unknown;
    }
    // Two type changes, then two toggles. The colour mode that a type command brings along sends
    // no message of its own: only the explicit toggles give the entries starting with 2.
    EXPECT_EQ(messages.log, (Calls{"1:5", "1:1", "2:0", "2:1"}));
}

TEST_F(GraphViews, OptionCommandsToggleTheirFlags)
{
    CPGraphView& v = Make(200, 100, {{1}});
    bool enabled = false;
    // Starts as true so that the false expected below shows the query really wrote its answer.
    bool checked = true;

    // 922 is known, but this view has no values list to show.
    ASSERT_TRUE(v.DoCommand(kCPCmdGraphValuesList));
    ASSERT_TRUE(v.GetCommandState(kCPCmdGraphValuesList, &enabled, &checked));
    EXPECT_TRUE(enabled);
    EXPECT_FALSE(checked);

    struct Toggle {
        unsigned long command;
        bool (CPGraphView::*flag)();
    } toggles[] = {{kCPCmdGraphGrid, &CPGraphView::GridVisible},
                   {kCPCmdGraphLegend, &CPGraphView::LegendVisible},
                   {kCPCmdGraphItemValues, &CPGraphView::ItemValueVisible},
                   {kCPCmdGraphPercentages, &CPGraphView::ValueAsPerCent}};
    // Item values are switched off just before percentages, so the percentages command runs while
    // it is disabled and must still flip its flag. For these commands the loop checks only the
    // tick, not the enabled state.
    for (const Toggle& t : toggles) {
        const bool before = (v.*t.flag)();
        ASSERT_TRUE(v.DoCommand(t.command));
        EXPECT_NE((v.*t.flag)(), before) << t.command;
        ASSERT_TRUE(v.GetCommandState(t.command, &enabled, &checked));
        EXPECT_EQ(checked, (v.*t.flag)()) << t.command;
    }

    // Percentages only make sense while values are shown, whatever their flag.
    v.ShowValueAsPerCent(true);
    v.ShowItemValue(false);
    ASSERT_TRUE(v.GetCommandState(kCPCmdGraphPercentages, &enabled, &checked));
    EXPECT_FALSE(enabled);
    EXPECT_TRUE(checked);
    v.ShowItemValue(true);
    ASSERT_TRUE(v.GetCommandState(kCPCmdGraphPercentages, &enabled, &checked));
    EXPECT_TRUE(enabled);
}

TEST_F(GraphViews, HighlightingAnnouncesAndRefreshesOnlyOnChange)
{
    CPGraphView& v = Make(200, 100, {{1, 2}});
    ViewMessages messages;
    v.AddListener(&messages, false);
    CPRecordingView* host = CPRecordingViewOf(v);

    v.ShowGraphItem(1, 2);
    EXPECT_TRUE(host->NeedsDisplay());
    // The mark stays until cleared, so without this the repeated highlight could not be shown to
    // cause no refresh.
    host->ClearNeedsDisplay();
    v.ShowGraphItem(1, 2);
    EXPECT_FALSE(host->NeedsDisplay());
    EXPECT_EQ(messages.log, (Calls{"3:1,2"}));

    // Any change of the chart redraws the view.
    graph.SetValue(1, 1, 5.0);
    EXPECT_TRUE(host->NeedsDisplay());
    host->ClearNeedsDisplay();
    graph.SetEntryName(1, CPString("x"));
    EXPECT_TRUE(host->NeedsDisplay());

    v.UnShowGraphItem();
    EXPECT_EQ(v.GetHighlightedSerie(), 0);
    EXPECT_EQ(v.GetHighlightedEntry(), 0);
}

TEST_F(GraphViews, ColourQueries)
{
    CPGraphView& v = Make(200, 100, {{1, 2}, {3}});
    CPRecordingGraphicEnv env;
    // A starting value that is not black shows that the queries for serie 0 and for the unknown
    // serie 9 do write black.
    RGBColor colour{1, 1, 1};
    v.GetGraphicSerieColor(&env, 0, &colour);
    EXPECT_EQ(colour, kCPBlackColor);
    v.GetGraphicSerieColor(&env, 2, &colour);
    EXPECT_EQ(colour, kGreen);
    v.GetGraphicSerieColor(&env, 9, &colour);
    EXPECT_EQ(colour, kCPBlackColor);

    // The model colour leaves the environment alone; the palette sets it.
    v.GetGraphicItemColor(&env, 2, 1, &colour);
    EXPECT_EQ(colour, kGreen);
    EXPECT_TRUE(env.Log().empty());
    RGBColor palette;
    CPImpGetAutomaticColor(2, &palette);
    // Serie 2 has only one item, so entry 2 has none and takes the palette colour even in model
    // mode. The palette is indexed by the entry, not by the serie: entry 1 of serie 2 takes colour
    // 1 further down.
    v.GetGraphicItemColor(&env, 2, 2, &colour);
    EXPECT_EQ(colour, palette);
    EXPECT_EQ(env.GetForeColor(), palette);

    // Serie 0 leaves the current fore colour as it was, whereas the matching query answers black.
    v.SetGraphicSerieColor(&env, 0);
    EXPECT_EQ(env.GetForeColor(), palette);
    v.SetColorMode(kCPGraphAutomaticColors);
    v.SetGraphicItemColor(&env, 2, 1);
    CPImpGetAutomaticColor(1, &palette);
    EXPECT_EQ(env.GetForeColor(), palette);
    // A mode outside the two known ones falls back to black.
    v.SetColorMode(static_cast<CPGraphicColor>(7));
    v.SetGraphicItemColor(&env, 2, 1);
    EXPECT_EQ(env.GetForeColor(), kCPBlackColor);
}

TEST_F(GraphViews, LayoutShareOfEntriesBarsAndSlots)
{
    // 418 wide: 6 of inset each side and 22 of scale labels leave 384.
    std::vector<double> values(12, 2.0);
    CPGraphView& v = Make(418, 300, {values, values, values});
    v.UpdateDrawingData(Rect{0, 0, 300, 418});
    const CPGraphView::Layout& l = v.GetLayout();
    EXPECT_EQ(l.drawRect.left, 6);
    EXPECT_EQ(l.scaleWidth, 22);
    EXPECT_EQ(l.entriesWidth, 384);
    EXPECT_EQ(l.barWidth, 10);
    EXPECT_EQ(l.slotWidth, 30);
    EXPECT_FALSE(l.verticalLabels);
    EXPECT_EQ(l.labelBandHeight, 15);

    // Slots narrower than "abc" (18 pixels here) get vertical names.
    Make(418, 300, {std::vector<double>(30, 2.0)});
    view->UpdateDrawingData(Rect{0, 0, 300, 418});
    EXPECT_EQ(view->GetLayout().slotWidth, 12);
    EXPECT_TRUE(view->GetLayout().verticalLabels);
    EXPECT_EQ(view->GetLayout().labelBandHeight, 77);

    // Values that are all zero leave no range to scale, so the layout must supply non-zero scales
    // instead of dividing by the range.
    Make(418, 300, {{0, 0, 0}});
    view->UpdateDrawingData(Rect{0, 0, 300, 418});
    const CPGraphView::Layout& zero = view->GetLayout();
    EXPECT_EQ(zero.lowerMantissa, 0);
    EXPECT_EQ(zero.upperMantissa, 0);
    EXPECT_EQ(zero.pixelsPerUnit, 10);
    EXPECT_EQ(zero.pixelsPerValue, 1.0);
    EXPECT_EQ(zero.axisHeight, 0);
}

TEST_F(GraphViews, VerticalNamesShowAtMostSevenCharacters)
{
    Make(418, 300, {std::vector<double>(30, 2.0)});
    graph.SetEntryName(1, CPString("septembre"));
    const Calls log = Draw(418, 300);
    const CPGraphView::Layout& l = view->GetLayout();
    // Letters go one below the other, 11 pixels apart, each centred in the first slot from 28 (6
    // of inset and 22 of scale) to 40. Of the nine letters of "septembre", "septemb" is left.
    const int base = l.drawRect.top + 5 + l.axisHeight + 12;
    Calls expected;
    for (int c = 0; c < 7; ++c)
        expected.push_back("DrawCenterString(28,40," + std::to_string(base + c * 11) + ",\"" +
                           std::string(1, "septembre"[c]) + "\")");
    Calls names;
    for (const std::string& call : log)
        if (call.rfind("DrawCenterString(28,40,", 0) == 0)
            names.push_back(call);
    EXPECT_EQ(names, expected);
}

TEST_F(GraphViews, BarsAreDrawnInTheirSlotsWithShadowLegendAndHighlight)
{
    // Bounds 0 to 6; 418 x 300 with the legend: zero line 275, 39 pixels a unit,
    // bars of 64 in slots of 128 from h 28.
    Make(418, 300, {{2, 4, 6}, {1, 3, 5}});
    view->ShowGraphItem(2, 3);
    const Calls log = Draw(418, 300);
    const CPGraphView::Layout& l = view->GetLayout();
    ASSERT_EQ(l.zeroLine, 275);
    ASSERT_EQ(l.pixelsPerUnit, 39);
    ASSERT_EQ(l.slotWidth, 128);

    // Legend band and swatches.
    EXPECT_EQ(ColourAt(log, "FrameRect(5,5,25,413)"), Colour(kCPBlackColor));
    EXPECT_EQ(ColourAt(log, "PaintRect(11,10,19,18)"), Colour(kBlue));
    EXPECT_EQ(ColourAt(log, "PaintRect(11,214,19,222)"), Colour(kGreen));
    EXPECT_NE(std::find(log.begin(), log.end(), "DrawLeftString(229,19,\"S2\")"), log.end());

    // Bars, their shadows (5 right and up) and the value above each.
    EXPECT_EQ(ColourAt(log, "PaintRect(197,28,276,93)"), Colour(kBlue));
    EXPECT_EQ(ColourAt(log, "PaintRect(192,33,271,98)"), Colour(kGrey));
    EXPECT_EQ(ColourAt(log, "PaintRect(80,348,276,413)"), Colour(kGreen));
    EXPECT_NE(std::find(log.begin(), log.end(), "DrawCenterString(60,60,187,\"2\")"), log.end());
    // Only the highlighted bar gets the thick frame.
    const auto thick = std::find(log.begin(), log.end(), "SetPenWidth(3)");
    ASSERT_NE(thick, log.end());
    // The first frame after the pen is widened must be the highlighted bar's own; the count below
    // shows the pen is widened just once.
    EXPECT_EQ(*std::find_if(thick, log.end(), [](const std::string& s) { return s.rfind("FrameRect", 0) == 0; }),
              "FrameRect(80,348,276,413)");
    EXPECT_EQ(CountStarting(log, "SetPenWidth(3)"), 1);
    // Entry names centred in their slots under the axis.
    EXPECT_NE(std::find(log.begin(), log.end(), "DrawCenterString(156,284,287,\"E2\")"), log.end());
}

TEST_F(GraphViews, ScaleTicksGridAndZeroLine)
{
    // Bounds 0 to 6: whole ticks always, halves above 20 pixels a unit,
    // quarters above 60.
    struct Case {
        short height;
        short pixelsPerUnit;
        long labels;
    } cases[] = {{150, 14, 7}, {200, 23, 13}, {500, 73, 25}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        Make(418, c.height, {{6}});
        view->ShowItemValue(false);
        const Calls withGrid = Draw(418, c.height);
        EXPECT_EQ(view->GetLayout().pixelsPerUnit, c.pixelsPerUnit);
        EXPECT_EQ(CountStarting(withGrid, "DrawRightString"), c.labels);
        view->ShowGrid(false);
        const Calls withoutGrid = Draw(418, c.height);
        // Six grid lines at each of the three sizes: they follow the whole units above zero, even
        // where halves and quarters have ticks.
        EXPECT_EQ(CountStarting(withGrid, "LineTo") - CountStarting(withoutGrid, "LineTo"), 6);
    }
    // The grid lines are grey.
    view->ShowGrid(true);
    const Calls grid = Draw(418, 300);
    const CPGraphView::Layout& l = view->GetLayout();
    const std::string firstGridLine = "LineTo(412," + std::to_string(l.zeroLine - l.pixelsPerUnit) + ")";
    EXPECT_EQ(ColourAt(grid, firstGridLine), Colour(kGrey));
}

TEST_F(GraphViews, LinesAndAreasJoinOnlyNeighboursThatExist)
{
    for (CPGraphicType type : {kCPGraphLines, kCPGraphAreas, kCPGraphJoinedPoints}) {
        SCOPED_TRACE(int(type));
        Make(418, 300, {{1, 2, 3, 4}, {4, 3}});
        view->SetGraphicType(type);
        // Starts at 30 to leave the room of the legend band, which ends at 25.
        view->UpdateDrawingData(Rect{30, 0, 300, 418});
        long joins = 0;
        for (short serie = 1; serie <= 2; ++serie)
            for (short entry = 1; entry <= 4; ++entry) {
                CPRecordingGraphicEnv env;
                view->DrawGraphItem(&env, serie, entry, false);
                const long here = CountStarting(env.Log(), type == kCPGraphAreas ? "PaintPoly" : "LineTo");
                // An item draws the join back to the entry before it, so entry 1 has none, and
                // serie 2 joins only at entry 2. The total is 3 + 1 = 4.
                EXPECT_EQ(here, entry > 1 && (serie == 1 || entry == 2) ? 1 : 0) << serie << "," << entry;
                if (serie == 2 && entry > 2) {
                    // A missing item draws nothing, but the drawing mode is still reset at the
                    // end.
                    EXPECT_EQ(env.Log(), (Calls{"ClearDrawingMode()"}));
                }
                joins += here;
            }
        EXPECT_EQ(joins, 4);
    }
}

TEST_F(GraphViews, ValuesSitAboveOrBelowTheirItemWhereThereIsRoom)
{
    // Bounds -3 to 6: zero line 197, 26 pixels a unit and a value.
    Make(418, 300, {{6, 0.2, -3, -0.1, 0}});
    view->UpdateDrawingData(Rect{30, 0, 300, 418});
    ASSERT_EQ(view->GetLayout().zeroLine, 197);
    ASSERT_EQ(view->GetLayout().pixelsPerValue, 26.0);
    struct Case {
        short entry;
        short v;
        std::string call;
    } cases[] = {
        {1, 41, "DrawCenterString(100,100,56,\"6\")"},     // no room above: inside the bar
        {2, 191, "DrawCenterString(100,100,181,\"0\")"},   // room above
        {3, 275, "DrawCenterString(100,100,265,\"-3\")"},  // no room below: inside the bar
        {4, 199, "DrawCenterString(100,100,214,\"0\")"},   // room below
        {5, 197, ""},                                      // a zero value is not written
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        CPRecordingGraphicEnv env;
        double value = 0;
        graph.GetValue(1, c.entry, &value);
        view->DrawGraphValue(&env, 1, c.entry, 100, c.v, value);
        const Calls drawn = env.Calls({"DrawCenterString"});
        EXPECT_EQ(drawn, c.call.empty() ? Calls{} : Calls{c.call});
    }

    // As a share of the serie's absolute sum (9.3), truncated.
    view->ShowValueAsPerCent(true);
    CPRecordingGraphicEnv env;
    double six = 6;
    view->DrawGraphValue(&env, 1, 1, 100, 41, six);
    EXPECT_EQ(env.Calls({"DrawCenterString"}), (Calls{"DrawCenterString(100,100,56,\"64%\")"}));
    view->ShowItemValue(false);
    CPRecordingGraphicEnv hidden;
    view->DrawGraphValue(&hidden, 1, 1, 100, 41, six);
    EXPECT_TRUE(hidden.Log().empty());
}

TEST_F(GraphViews, PointsAreSquaresAndTheHighlightedOneIsLargerAndFramed)
{
    Make(418, 300, {{2, 4}});
    view->SetGraphicType(kCPGraphPoints);
    view->ShowItemValue(false);
    view->ShowGraphItem(1, 2);
    view->UpdateDrawingData(Rect{30, 0, 300, 418});
    const CPGraphView::Layout& l = view->GetLayout();
    CPRecordingGraphicEnv env;
    view->DrawGraphItem(&env, 1, 2, false);
    const short h1 = short(28 + l.slotWidth / 2);
    const short h2 = short(28 + l.slotWidth + l.slotWidth / 2);
    const short v1 = short(l.zeroLine - 2 * l.pixelsPerValue);
    const short v2 = short(l.zeroLine - 4 * l.pixelsPerValue);
    // Builds the argument text of a square centred on a point, closing parenthesis included; the
    // caller adds the call's name and the opening one.
    auto square = [](short h, short v, short side) {
        return std::to_string(v - side / 2) + "," + std::to_string(h - side / 2) + "," +
               std::to_string(v - side / 2 + side) + "," + std::to_string(h - side / 2 + side) + ")";
    };
    // Drawing entry 2 also paints the square of entry 1 before its own, so a single call shows
    // both sizes: 8 for a plain point and 10 for the highlighted one. The pen must return to 1, or
    // later lines would come out thick.
    EXPECT_EQ(env.Calls({"PaintRect", "FrameRect", "SetPenWidth"}),
              (Calls{"PaintRect(" + square(h1, v1, 8), "PaintRect(" + square(h2, v2, 10), "SetPenWidth(2)",
                     "FrameRect(" + square(h2, v2, 10), "SetPenWidth(1)"}));

    // Lines mark only the highlighted item, with a ring.
    view->SetGraphicType(kCPGraphLines);
    CPRecordingGraphicEnv lines;
    view->DrawGraphItem(&lines, 1, 2, false);
    EXPECT_EQ(lines.Calls({"FrameOval", "PaintRect"}), (Calls{"FrameOval(" + square(h2, v2, 8)}));
}

TEST_F(GraphViews, HitTestByChartType)
{
    Make(418, 300, {{2, 4, 6}, {1, 3, 5}});
    CPGraphView& v = *view;
    short serie = 0;
    short entry = 0;
    // Bars: anywhere in the slot, above or below the bar.
    for (short where : {short(40), short(200), short(295)}) {
        ASSERT_TRUE(v.FindGraphItem(Point{where, short(28 + 128 + 64 + 10)}, &serie, &entry)) << where;
        EXPECT_EQ(serie, 2);
        EXPECT_EQ(entry, 2);
    }
    EXPECT_FALSE(v.FindGraphItem(Point{200, 27}, &serie, &entry));

    // Points: the slot's column and within half a point of the value.
    v.SetGraphicType(kCPGraphPoints);
    // The result does not matter: the call brings the layout up to date for the new type before it
    // is read.
    v.FindGraphItem(Point{0, 0}, &serie, &entry);
    const CPGraphView::Layout& l = v.GetLayout();
    const short h = short(28 + 128 + 10);
    const short atFour = short(l.zeroLine - l.pixelsPerValue * 4);
    // With points of 8 pixels, a distance of 3 hits and 4 misses. The column is the whole slot: at
    // the same horizontal position, inside what would be serie 1's bar, the height alone decides
    // between serie 1 at 4 and serie 2 at 3.
    ASSERT_TRUE(v.FindGraphItem(Point{short(atFour + 3), h}, &serie, &entry));
    EXPECT_EQ(serie, 1);
    EXPECT_EQ(entry, 2);
    EXPECT_FALSE(v.FindGraphItem(Point{short(atFour + 4), h}, &serie, &entry));
    const short atThree = short(l.zeroLine - l.pixelsPerValue * 3);
    ASSERT_TRUE(v.FindGraphItem(Point{atThree, h}, &serie, &entry));
    EXPECT_EQ(serie, 2);
}

TEST_F(GraphViews, ClicksHighlightAndDoubleClicksOpen)
{
    Make(418, 300, {{2, 4, 6}, {1, 3, 5}});
    CPRecordingGraphicEnv env;
    // The click returns false even though it changed the highlight, so the result does not tell
    // whether an item was hit.
    EXPECT_FALSE(view->ClickInside(&env, Point{200, 30}, 1, 1, 0));
    EXPECT_EQ(view->GetHighlightedSerie(), 1);
    EXPECT_EQ(view->GetHighlightedEntry(), 1);
    // Empty area: the highlight stays.
    view->ClickInside(&env, Point{200, 5}, 1, 1, 0);
    EXPECT_EQ(view->GetHighlightedEntry(), 1);
    EXPECT_TRUE(graph.opened.empty());

    // The slot of entry 3 starts at 28 + 256, and 70 pixels into it lies past the first bar of 64,
    // so serie 2 is hit. The last two numbers of the row show the item was already highlighted
    // when it was opened.
    view->ClickInside(&env, Point{200, 28 + 256 + 70}, 1, 2, 0);
    EXPECT_EQ(graph.opened, (std::vector<std::vector<short>>{{2, 3, 2, 3}}));
}

TEST_F(GraphViews, HelpNamesTheItemAndItsSlot)
{
    Make(418, 300, {{2, 4, 6}, {1, 3, 5}});
    unsigned char text[256];
    CPStrCopy(CPString("avant"), text);
    // Known contents let the next checks see that a point outside the chart changes neither the
    // text nor the rectangle, though the call returns true.
    Rect r{1, 2, 3, 4};
    EXPECT_TRUE(view->GetHelpTag(Point{200, 5}, text, &r, false));
    EXPECT_EQ(Bytes(text), "avant");
    EXPECT_EQ(r.top + r.left + r.bottom + r.right, 10);

    // The rectangle covers the whole slot from top to bottom, 156 to 284, and not only the bar
    // under the point.
    ASSERT_TRUE(view->GetHelp(Point{100, 28 + 128 + 5}, text, &r));
    EXPECT_EQ(Bytes(text), "S1,E2 : 4");
    EXPECT_EQ(r.top, 0);
    EXPECT_EQ(r.left, 28 + 128);
    EXPECT_EQ(r.bottom, 300);
    EXPECT_EQ(r.right, 28 + 256);

    // A bar slot past the last entry has no value.
    ASSERT_TRUE(view->GetHelp(Point{100, 28 + 384 + 1}, text, &r));
    EXPECT_EQ(Bytes(text), "S1, : 0");

    Rect cursor{};
    view->UpdateCursor(Point{5, 5}, &cursor);
    EXPECT_EQ(cursor.bottom, 300);
    EXPECT_EQ(cursor.right, 418);
}

// Takes the last two arguments, start and sweep in degrees, from each arc call of the given name
// by dropping the four rectangle values: an arc ending in ",36,72)" gives "36,72".
std::vector<std::string> ArcAngles(const Calls& log, const std::string& name)
{
    std::vector<std::string> angles;
    for (const std::string& call : log)
        if (call.rfind(name + "(", 0) == 0) {
            std::string args = call.substr(name.size() + 1, call.size() - name.size() - 2);
            for (int skip = 0; skip < 4; ++skip)
                args = args.substr(args.find(',') + 1);
            angles.push_back(args);
        }
    return angles;
}

TEST_F(GraphViews, PieSlicesLabelsAndHits)
{
    struct Case {
        std::vector<double> values;
        Calls frames;
    } cases[] = {
        {{10, 20, 70}, {"0,36", "36,72", "108,252"}},
        {{-10, 20, -70}, {"0,36", "36,72", "108,252"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.values));
        Make(300, 335, {c.values});
        view->SetGraphicType(kCPGraphPie);
        const Calls log = Draw(300, 335);
        EXPECT_EQ(ArcAngles(log, "FrameArc"), c.frames);
        // Every slice first in grey, moved 5 right and up.
        EXPECT_EQ(ArcAngles(log, "PaintArc").size(), 6u);
        EXPECT_EQ(CountStarting(log, "DrawCenterString"), 1 + 3 * 2);

        const CPGraphView::Layout& l = view->GetLayout();
        short serie = 0;
        short entry = 0;
        // Angles run clockwise from the top. Just above the centre is angle 0, in the first slice;
        // below is 180 and left is 270, both in the third slice from 108 to 360. The centre itself
        // belongs to no slice.
        ASSERT_TRUE(view->FindGraphItem(Point{short(l.pieCentreV - 20), l.pieCentreH}, &serie, &entry));
        EXPECT_EQ(entry, 1);
        ASSERT_TRUE(view->FindGraphItem(Point{short(l.pieCentreV + 20), l.pieCentreH}, &serie, &entry));
        EXPECT_EQ(entry, 3);
        EXPECT_EQ(serie, 1);
        ASSERT_TRUE(view->FindGraphItem(Point{short(l.pieCentreV), short(l.pieCentreH - 20)}, &serie, &entry));
        EXPECT_EQ(entry, 3);
        EXPECT_FALSE(view->FindGraphItem(Point{l.pieCentreV, l.pieCentreH}, &serie, &entry));
    }

    // A slice under 10 degrees gets no label: 2 of 100 is 7 degrees.
    Make(300, 335, {{2, 98}});
    view->SetGraphicType(kCPGraphPie);
    const Calls log = Draw(300, 335);
    Calls labels;
    for (const std::string& call : log)
        if (call.rfind("DrawCenterString", 0) == 0)
            labels.push_back(call.substr(call.rfind(',') + 1));
    EXPECT_EQ(labels, (Calls{"\"S1\")", "\"E2\")", "\"98\")"}));
}

TEST_F(GraphViews, PieCellsFillTheAreaInRowsAndColumns)
{
    Make(300, 300, {{1}, {1}, {1}});
    Rect cells[3];
    for (short i = 0; i < 3; ++i)
        view->GetSecteurPosition(Rect{0, 0, 300, 300}, short(i + 1), &cells[i]);
    for (short i = 0; i < 3; ++i) {
        EXPECT_EQ(cells[i].top, 0);
        EXPECT_EQ(cells[i].bottom, 300);
        EXPECT_EQ(cells[i].left, 100 * i);
        EXPECT_EQ(cells[i].right, 100 * (i + 1));
    }

    Make(300, 300, {{1}, {1}});
    // Very flat, very narrow and tiny areas: dividing them into rows and columns must not round a
    // cell down to nothing or push it outside the area.
    for (const Rect& area : {Rect{0, 0, 1000, 10}, Rect{0, 0, 10, 1000}, Rect{0, 0, 31, 3}}) {
        for (short serie = 1; serie <= 2; ++serie) {
            Rect cell{};
            view->GetSecteurPosition(area, serie, &cell);
            EXPECT_GT(cell.bottom - cell.top, 0);
            EXPECT_GT(cell.right - cell.left, 0);
            EXPECT_LE(cell.bottom, area.bottom);
            EXPECT_LE(cell.right, area.right);
        }
    }

    // One serie: the largest centred square; an empty area leaves the cell alone.
    Make(300, 300, {{1}});
    Rect cell{};
    view->GetSecteurPosition(Rect{0, 0, 100, 300}, 1, &cell);
    EXPECT_EQ(cell.left, 100);
    EXPECT_EQ(cell.right, 200);
    // Top and bottom of the area are equal here, so it has no height and the cell must keep its
    // former values.
    Rect untouched{1, 2, 3, 4};
    view->GetSecteurPosition(Rect{5, 5, 5, 50}, 1, &untouched);
    EXPECT_EQ(untouched.right, 4);
}

TEST_F(GraphViews, DrawingAndHitTestsReadEachItemAFewTimesOnly)
{
    // Pies and percentages need running sums: one pass per serie, not one
    // per item.
    const int entries = 300;
    std::vector<double> values(entries, 1.0);
    for (CPGraphicType type : {kCPGraphBars, kCPGraphPie}) {
        SCOPED_TRACE(int(type));
        Make(600, 600, {values, values});
        view->SetGraphicType(type);
        view->ShowValueAsPerCent(true);
        // Reset after the chart is filled and the options are set, so that only the drawing and
        // the two hit tests count.
        graph.valueReads = 0;
        graph.sumReads = 0;
        Draw(600, 600);
        short serie = 0;
        short entry = 0;
        view->FindGraphItem(Point{300, 150}, &serie, &entry);
        view->FindGraphItem(Point{300, 450}, &serie, &entry);
        // The bound is 4800 reads, eight for each of the 600 items. Summing again from the first
        // entry for each item would take about 45000 reads per serie. Two whole sums per serie are
        // allowed across all three calls.
        EXPECT_LE(graph.valueReads, 8L * 2 * entries);
        EXPECT_LE(graph.sumReads, 4);
    }
}

TEST_F(GraphViews, AnEmptyChartDrawsOnlyItsLegend)
{
    // Two series exist, so the legend has something to show, but there are no entries: no scale
    // label may be drawn and no point may hit an item.
    Make(418, 300, {{}, {}});
    const Calls log = Draw(418, 300);
    // The band and the two swatches.
    EXPECT_EQ(CountStarting(log, "FrameRect"), 3);
    EXPECT_EQ(CountStarting(log, "DrawRightString"), 0);
    short serie = 0;
    short entry = 0;
    EXPECT_FALSE(view->FindGraphItem(Point{100, 100}, &serie, &entry));
}

}  // namespace
