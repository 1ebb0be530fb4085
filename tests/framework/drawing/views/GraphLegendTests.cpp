/*
 * Checks a chart's legend list through recorded calls and object state rather than pixels. The
 * fixture wires one chart to a chart view, a legend header and the legend list, and the tests
 * drive either end: a click in the list must reach the chart view, and a highlight made in the
 * chart view must come back as the legend's serie and line. Drawing checks render a single line
 * into a recording environment and pair each string with the fore colour in force. The expected
 * coordinates rest on characters 6 pixels wide.
 */
#include "framework/drawing/CPGraph.h"
#include "framework/drawing/CPThemedDrawing.h"
#include "framework/drawing/views/CPGraphLegend.h"
#include "framework/drawing/views/CPGraphView.h"
#include "tests/framework/drawing/CPRecordingGraphicEnv.h"
#include "tests/framework/ui/CPRecordingControlHosts.h"
#include "tests/framework/ui/CPRecordingHosts.h"

#include "tests/framework/drawing/views/GraphTestSupport.h"
#include "tests/framework/core/StringTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

const RGBColor kRed{65535, 0, 0};

// Turns a C string into a length-prefixed one: "Jan" becomes the byte 3 followed by the three
// letters, with no terminator. The text may have at most 255 characters, as the length must fit
// one byte and the whole a 256-byte buffer. The result lives in one of eight static buffers used
// in turn, so a pointer stays good for seven more calls and is overwritten by the eighth.
const unsigned char* P(const char* text)
{
    static unsigned char buffers[8][256];
    static int next = 0;
    unsigned char* out = buffers[next++ % 8];
    out[0] = static_cast<unsigned char>(std::char_traits<char>::length(text));
    std::char_traits<char>::copy(reinterpret_cast<char*>(out + 1), text, out[0]);
    return out;
}

// Must match the suffix Drawn appends, space and parentheses included, because the tests compare
// whole strings.
std::string In(const RGBColor& c)
{
    return " in (" + std::to_string(c.red) + "," + std::to_string(c.green) + "," + std::to_string(c.blue) + ")";
}

// The strings an environment drew, each with the fore colour in force; the
// left-aligned drawing a right-aligned one makes of itself is left out.
Calls Drawn(const CPRecordingGraphicEnv& env)
{
    Calls drawn;
    std::string colour = "none";
    // True while the latest string call was a right-aligned one, which marks the next left-aligned
    // call as its by-product.
    bool afterRight = false;
    for (const std::string& call : env.Log()) {
        const bool right = call.rfind("DrawRightString", 0) == 0;
        const bool left = call.rfind("DrawLeftString", 0) == 0;
        // Drops the 13 characters of the call's opening and its last parenthesis, 14 in all:
        // "SetForeColor((0,0,65535))" leaves "(0,0,65535)".
        if (call.rfind("SetForeColor", 0) == 0)
            colour = call.substr(std::string("SetForeColor(").size(), call.size() - 14);
        else if (right || (left && !afterRight))
            drawn.push_back(call + " in " + colour);
        // Other calls leave the flag alone, so a colour or pen call between the two string calls
        // does not break the pair. The skipped left-aligned call clears it, so for right, left,
        // left the second left is kept: that is how the entry name gets through after the value.
        if (right || left)
            afterRight = right;
    }
    return drawn;
}

// A chart that writes down the items it is asked to open.
class ItemOpeningGraph : public CPGraph {
public:
    using CPGraph::CPGraph;
    // Does not call the base method; each request only leaves a {serie, entry} row.
    void OpenGraphItem(short serie, short entry) override { opened.push_back({serie, entry}); }
    std::vector<std::vector<short>> opened;
};

// Serie 1 "Ventes": 1000, 2, -998 (absolute sum 2000), blue items.
// Serie 2 "Achats": 0, 0 and no third item, red items.
// Entry 3 has a name longer than the line can show.
class SalesGraph : public ItemOpeningGraph {
public:
    SalesGraph() : ItemOpeningGraph(2)
    {
        SetSerieName(1, P("Ventes"), kBlue);
        SetSerieName(2, P("Achats"), kRed);
        SetEntryName(1, P("Jan"));
        SetEntryName(2, P("Fev"));
        // Naming entry 3 is enough to give the legend a third line for both series, although serie
        // 2 gets no value there.
        SetEntryName(3, P("Un nom d'entree bien trop long"));
        SetValue(1, 1, 1000, kBlue);
        SetValue(1, 2, 2, kBlue);
        SetValue(1, 3, -998, kBlue);
        SetValue(2, 1, 0, kRed);
        SetValue(2, 2, 0, kRed);
    }
};

class GraphLegendTest : public ::testing::Test {
protected:
    GraphLegendTest() : mPrevious(CPSetHostFactory(&hosts)) {}
    ~GraphLegendTest() override { CPSetHostFactory(mPrevious); }

    std::string HeaderTitle()
    {
        unsigned char title[256] = {};
        header.GetColumn(1, title);
        return Bytes(title);
    }
    // The cast is unchecked: it holds only when the legend's host really is a
    // CPRecordingListViewHost.
    CPRecordingListViewHost& ListHost() { return static_cast<CPRecordingListViewHost&>(*legend.Host()); }
    // The strings drawn for one line of a 200-pixel column, each followed by
    // the fore colour in force: "DrawRightString(197,12,"50%") in (r,g,b)".
    Calls DrawLine(long line, bool selected = false)
    {
        CPRecordingGraphicEnv env;
        // A new environment for each call keeps the log to this one line. The rectangle is given
        // as top, left, bottom, right: 20 high and 200 wide.
        legend.DrawLineItem(&env, line, 1, Rect{0, 0, 20, 200}, 0, selected);
        return Drawn(env);
    }

    CPChoosingHostFactory hosts;
    // Keep the chart, view and header declared before the legend: members are built in declaration
    // order and the legend's constructor takes the other three. Destruction runs the other way, so
    // the legend goes first.
    SalesGraph graph;
    CPGraphView view{&graph, nullptr, nullptr, 1, 0, 0, 300, 200, 0};
    CPGraphLegendHeader header{graph};
    CPGraphLegendListView legend{graph, view, header, nullptr, nullptr, 2, 300, 0, 200, 200, 0, &header};

private:
    CPHostFactory* mPrevious;
};

TEST_F(GraphLegendTest, StartsOnTheFirstSerieWithOneSingleSelectionLinePerEntry)
{
    EXPECT_EQ(legend.GetCurrentSerie(), 1);
    EXPECT_EQ(HeaderTitle(), "Ventes");
    EXPECT_EQ(legend.GetNbOfLines(), 3u);
    EXPECT_FALSE(ListHost().AllowsMultipleSelection());
    EXPECT_EQ(header.GetList(), &legend);
    EXPECT_EQ(legend.GetHeader(), &header);
    EXPECT_EQ(legend.GetCurrentEntry(), 0);
}

TEST_F(GraphLegendTest, LinesShowShareValueAndNameInTheItemColour)
{
    // Share at 197 (width - 3), value 5 zeros and 3 pixels further left, the
    // name from 3 and cut to what stays short of the value column
    // (119 pixels: 19 characters of 6).
    const std::string blue = In(kBlue);
    const std::string red = In(kRed);
    const std::string black = In(kCPBlackColor);
    struct Case {
        short serie;
        long line;
        Calls drawn;
    };
    // Shares are truncated, but a share that is not zero shows at least 1: 1000 of 2000 gives 50,
    // 2 of 2000 is 0.1 and gives 1, 998 of 2000 is 49.9 and gives 49. The value keeps its sign
    // while its share does not.
    const Case cases[] = {
        {1,
         1,
         {"DrawRightString(197,12,\"50%\")" + blue, "DrawRightString(164,12,\"1000\")" + blue,
          "DrawLeftString(3,12,\"Jan\")" + blue}},
        // 0.1 % shows as 1 %.
        {1,
         2,
         {"DrawRightString(197,12,\"1%\")" + blue, "DrawRightString(164,12,\"2\")" + blue,
          "DrawLeftString(3,12,\"Fev\")" + blue}},
        // The share is of the absolute value; the long name is cut from the end.
        {1,
         3,
         {"DrawRightString(197,12,\"49%\")" + blue, "DrawRightString(164,12,\"-998\")" + blue,
          "DrawLeftString(3,12,\"Un nom d'entree bie\")" + blue}},
        // A serie whose absolute sum is 0 shows no share.
        {2, 1, {"DrawRightString(164,12,\"0\")" + red, "DrawLeftString(3,12,\"Jan\")" + red}},
        // An entry without an item shows 0 in black, not the palette colour.
        {2, 3, {"DrawRightString(164,12,\"0\")" + black, "DrawLeftString(3,12,\"Un nom d'entree bie\")" + black}},
    };
    for (const Case& c : cases) {
        legend.SetCurrentSerie(c.serie);
        EXPECT_EQ(DrawLine(c.line), c.drawn) << "serie " << c.serie << " line " << c.line;
    }
}

TEST_F(GraphLegendTest, SelectedLinesAreWhiteOnAlternatingRows)
{
    Calls drawn = DrawLine(1, true);
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_EQ(drawn[1], "DrawRightString(164,12,\"1000\")" + In(kCPWhiteColor));
    // White text for a selected line depends on the lines listing: once it is off, the same
    // selected line keeps its item colour.
    legend.SetLinesListing(false);
    drawn = DrawLine(1, true);
    ASSERT_EQ(drawn.size(), 3u);
    EXPECT_EQ(drawn[1], "DrawRightString(164,12,\"1000\")" + In(kBlue));
}

TEST_F(GraphLegendTest, CurrentSerieAboveTheCountChangesNothingAndZeroDrawsMissingItems)
{
    legend.SetCurrentSerie(2);
    // Taken after the valid change, so the next comparison measures only what the out-of-range
    // serie 3 causes.
    const int refreshes = ListHost().Refreshes();
    legend.SetCurrentSerie(3);
    EXPECT_EQ(legend.GetCurrentSerie(), 2);
    EXPECT_EQ(HeaderTitle(), "Achats");
    EXPECT_EQ(ListHost().Refreshes(), refreshes);

    // Zero is accepted, unlike a number above the count. The header then falls back to the first
    // serie's name, while the lines find no item and show 0 in black.
    legend.SetCurrentSerie(0);
    EXPECT_EQ(legend.GetCurrentSerie(), 0);
    EXPECT_EQ(HeaderTitle(), "Ventes");
    EXPECT_GT(ListHost().Refreshes(), refreshes);
    Calls drawn;
    ASSERT_NO_THROW(drawn = DrawLine(1));
    EXPECT_EQ(drawn, (Calls{"DrawRightString(164,12,\"0\")" + In(kCPBlackColor),
                            "DrawLeftString(3,12,\"Jan\")" + In(kCPBlackColor)}));
}

TEST_F(GraphLegendTest, ALegendOfAChartWithoutSeriesDrawsWithoutAsking)
{
    // With no serie at all the legend starts on serie 0. The one entry still has a name, so a line
    // can be drawn for it, and drawing must cope with both a missing item and a missing serie.
    CPGraph empty(0);
    empty.SetEntryName(1, P("Seul"));
    CPGraphView emptyView(&empty, nullptr, nullptr, 3, 0, 0, 300, 200, 0);
    CPGraphLegendHeader emptyHeader(empty);
    CPGraphLegendListView emptyLegend(empty, emptyView, emptyHeader, nullptr, nullptr, 4, 0, 0, 200, 200, 0,
                                      &emptyHeader);
    EXPECT_EQ(emptyLegend.GetCurrentSerie(), 0);
    CPRecordingGraphicEnv env;
    EXPECT_NO_THROW(emptyLegend.DrawLineItem(&env, 1, 1, Rect{0, 0, 20, 200}, 0, false));
    EXPECT_EQ(Drawn(env), (Calls{"DrawRightString(164,12,\"0\")" + In(kCPBlackColor),
                                 "DrawLeftString(3,12,\"Seul\")" + In(kCPBlackColor)}));
}

TEST_F(GraphLegendTest, ClicksHighlightAndOpenInTheChartView)
{
    legend.SetCurrentSerie(2);
    EXPECT_TRUE(legend.ClickInLine(2, Point{5, 5}, false, 0));
    EXPECT_EQ(view.GetHighlightedSerie(), 2);
    EXPECT_EQ(view.GetHighlightedEntry(), 3);
    EXPECT_TRUE(graph.opened.empty());
    // The chart view's announcement selects the line.
    EXPECT_EQ(legend.GetCurrentEntry(), 3);

    EXPECT_TRUE(legend.ClickInLine(0, Point{5, 5}, true, 0));
    EXPECT_EQ(graph.opened, (std::vector<std::vector<short>>{{2, 1}}));
    EXPECT_EQ(legend.GetCurrentEntry(), 1);
}

TEST_F(GraphLegendTest, FollowsTheChartView)
{
    // A highlight made in the chart view becomes the current serie and line.
    view.ShowGraphItem(2, 2);
    EXPECT_EQ(legend.GetCurrentSerie(), 2);
    EXPECT_EQ(HeaderTitle(), "Achats");
    EXPECT_EQ(legend.GetCurrentEntry(), 2);

    // Type and colour mode changes redraw the lines.
    int refreshes = ListHost().Refreshes();
    view.SetGraphicType(kCPGraphPie);
    EXPECT_EQ(ListHost().Refreshes(), refreshes + 1);
    refreshes = ListHost().Refreshes();
    view.SetColorMode(kCPGraphModelColors);
    EXPECT_EQ(ListHost().Refreshes(), refreshes + 1);

    // Messages of another family or from elsewhere change nothing.
    refreshes = ListHost().Refreshes();
    CPBroadcaster stranger;
    stranger.AddListener(&legend, true);
    // Names a serie and line other than the current 2 and 2, so a legend that listened to this
    // sender would visibly move.
    CPGraphItemRef item{1, 1};
    stranger.BroadcastMessage(kCPGraphViewMessage, kCPGraphViewHighlightChanged, &item);
    // Here the sender is the right one and only the message family differs, so the two calls test
    // the two conditions apart.
    static_cast<CPBroadcaster&>(view).BroadcastMessage('ABCD', kCPGraphViewTypeChanged, nullptr);
    EXPECT_EQ(legend.GetCurrentSerie(), 2);
    EXPECT_EQ(legend.GetCurrentEntry(), 2);
    EXPECT_EQ(ListHost().Refreshes(), refreshes);
}

TEST_F(GraphLegendTest, ThePopUpSwitchesTheSerieAndKeepsTheEntry)
{
    // The display joins the chart view, the header and the legend: its choice goes to the chart
    // view's highlight, and the legend follows. The entry is set to 2 beforehand to show that only
    // the serie changes.
    CPGraphLegendListDisplayView display(graph, view, header, legend, nullptr, nullptr, 5, 0, 0, 16, 16, 0);
    Rect frame;
    display.GetFrame(&frame);
    legend.ClickInLine(1, Point{5, 5}, false, 0);
    ASSERT_EQ(view.GetHighlightedSerie(), 1);
    ASSERT_EQ(view.GetHighlightedEntry(), 2);

    // Left of the 15 rightmost pixels: no menu.
    hosts.nextChoice = 2;
    // The choice is already prepared, so a menu opened by this click would switch to serie 2. The
    // column at right - 15 is the first one tested as outside; right - 1 is inside.
    EXPECT_FALSE(display.ClickInside(nullptr, Point{5, short(frame.right - 15)}, 1, 1, 0));
    EXPECT_TRUE(hosts.shownItems.empty());

    EXPECT_TRUE(display.ClickInside(nullptr, Point{5, short(frame.right - 1)}, 1, 1, 0));
    EXPECT_EQ(hosts.shownItems, (std::vector<std::string>{"[x] Ventes", "Achats"}));
    EXPECT_EQ(view.GetHighlightedSerie(), 2);
    EXPECT_EQ(view.GetHighlightedEntry(), 2);
    EXPECT_EQ(legend.GetCurrentSerie(), 2);
    EXPECT_EQ(legend.GetCurrentEntry(), 2);

    // Dismissed: nothing changes.
    hosts.nextChoice = 0;
    // A choice of 0 stands for a menu closed without picking, and the click then reports false.
    EXPECT_FALSE(display.ClickInside(nullptr, Point{5, short(frame.right - 1)}, 1, 1, 0));
    EXPECT_EQ(legend.GetCurrentSerie(), 2);
}

TEST_F(GraphLegendTest, HasNoHeaderViewOfItsOwn)
{
    // The legend is handed its header from outside: GetHeader gives that object, while the base
    // class's own header view stays null.
    CPListWithHeaderView& list = legend;
    EXPECT_EQ(list.GetHeaderView(), nullptr);
}

TEST_F(GraphLegendTest, TheDefaultLayoutKeepsTheSerieColumnOnTheCurrentSerie)
{
    // Both the serie and the width are moved off their starting state, serie 2 and 160 pixels, so
    // the command has something to restore. It must bring the width back to 100 without returning
    // the title or the legend to serie 1.
    legend.ShowGraphItem(2, 1);
    header.ResizeColumn(1, 160);
    bool enabled = false, checked = false;
    ASSERT_TRUE(legend.GetCommandState(kCPDefaultColumnsCommand, &enabled, &checked));
    EXPECT_TRUE(enabled);

    EXPECT_TRUE(legend.DoCommand(kCPDefaultColumnsCommand));
    ASSERT_EQ(header.GetNbOfColumns(), 1u);
    CPListHeaderItem column{};
    ASSERT_TRUE(header.GetColumn(1, &column));
    EXPECT_EQ(column.columnId, 1);
    EXPECT_EQ(column.wantedWidth, 100);
    EXPECT_EQ(HeaderTitle(), "Achats");
    EXPECT_EQ(legend.GetCurrentSerie(), 2);
}

}  // namespace
