/*
 * Pins down the chart data model: values per serie, entry names, cached extremes, power-of-ten
 * axis bounds and the change messages sent to listeners. Tests drive a graph through its setters
 * and read it back through its getters, often with a log attached that turns each message into a
 * short text. Series and entries are numbered from 1, and index 0 raises an error, whereas a serie
 * above the count is ignored yet still announced. The extremes are cached, so the order of
 * appends, replacements and clears affects the results.
 */
#include "framework/core/CPException.h"
#include "framework/core/CPString.h"
#include "framework/drawing/CPGraph.h"
#include "tests/framework/core/StringTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

const RGBColor kRed{65535, 0, 0};
const RGBColor kBlack{0, 0, 0};

std::string Text(const unsigned char* s)
{
    return Bytes(s);
}

// Writes down each 'GRAF' message with its data decoded as the code says.
class MessageLog : public CPListener {
public:
    // The log hears only what happens after it is built, so a test constructs it once the changes
    // it wants to leave out are done.
    explicit MessageLog(CPGraph& graph) { graph.AddListener(this, false); }
    std::vector<std::string> messages;

    void ListenTo(CPBroadcaster*, unsigned int message, unsigned int code, void* data) override
    {
        // A fatal assertion returns from this function, so data of an unknown message is never
        // cast below.
        ASSERT_EQ(message, kCPGraphMessage);
        std::string line = std::to_string(code) + ":";
        // The code alone tells what data points to: a short, a 32-bit count, a length-prefixed
        // string or an item reference. A case in the wrong group would read the wrong type.
        switch (code) {
            case kCPGraphSeriesCountChanged:
            case kCPGraphSerieChanged:
            case kCPGraphSerieNameChanged: line += std::to_string(*static_cast<short*>(data)); break;
            case kCPGraphEntriesCleared: line += std::to_string(*static_cast<std::uint32_t*>(data)); break;
            case kCPGraphEntryNameChanged: line += Text(static_cast<unsigned char*>(data)); break;
            case kCPGraphValueChanged: {
                auto* ref = static_cast<CPGraphItemRef*>(data);
                line += std::to_string(ref->serie) + "," + std::to_string(ref->entry);
                break;
            }
            default: line += "?";
        }
        messages.push_back(line);
    }
};

struct Bounds {
    short lower = 0;
    short upper = 0;
    short exponent = 0;
    double lowerValue = 0;
    double upperValue = 0;
};

// Reads both ends of the axis and checks that they report the same exponent, since lower and upper
// are multiples of one shared power of ten.
Bounds BoundsOf(CPGraph& graph)
{
    Bounds b;
    short exponent = 0;
    b.lowerValue = graph.GetMinPow10Value(&b.lower, &exponent);
    b.upperValue = graph.GetMaxPow10Value(&b.upper, &b.exponent);
    EXPECT_EQ(exponent, b.exponent);
    return b;
}

TEST(Graph, ANewChartHasUnitBoundsAndClearingEntriesZeroesThemButKeepsTheNames)
{
    CPGraph graph(2);
    // With no data yet the extremes are -1 and 1, whereas clearing the entries below sets both to
    // 0.
    EXPECT_EQ(graph.GetMinValue(), -1.0);
    EXPECT_EQ(graph.GetMaxValue(), 1.0);
    Bounds b = BoundsOf(graph);
    EXPECT_EQ(b.lower, -1);
    EXPECT_EQ(b.upper, 1);
    EXPECT_EQ(b.exponent, 0);

    graph.SetEntryName(1, CPString("janvier"));
    graph.SetValue(1, 3, 42.0, kRed);
    graph.ClearEntries();
    EXPECT_EQ(graph.GetNbOfEntries(), 0);
    EXPECT_EQ(graph.GetMinValue(), 0.0);
    EXPECT_EQ(graph.GetMaxValue(), 0.0);
    b = BoundsOf(graph);
    EXPECT_EQ(b.lower, 0);
    EXPECT_EQ(b.upper, 0);
    EXPECT_EQ(b.exponent, 0);
    unsigned char name[256];
    EXPECT_EQ(Text(graph.GetEntryName(1, name)), "janvier");
    double value = 0;
    // The result is a number used as a flag: 1.0 when the item exists and 0.0 when it does not.
    // The value itself comes back through the pointer.
    EXPECT_EQ(graph.GetValue(1, 1, &value), 0.0);
}

TEST(Graph, PowerOfTenBounds)
{
    // The larger magnitude sets the exponent, and each end is rounded away from zero to a whole
    // multiple. For -2500 and 30 the exponent is 3: -2.5 becomes -3, so -3000, and 0.03 becomes 1,
    // so 1000. An exact multiple is not pushed further: 10 is 1 at exponent 1.
    struct Case {
        std::vector<double> values;
        short lower, upper, exponent;
        double lowerValue, upperValue;
    } cases[] = {
        {{0, 5.5}, 0, 6, 0, 0, 6},
        // A positive axis of a larger order still reaches one step below zero.
        {{0, 250}, -1, 3, 2, -100, 300},
        {{-250, 370}, -3, 4, 2, -300, 400},
        {{-2500, 30}, -3, 1, 3, -3000, 1000},
        {{-10, 0}, -1, 1, 1, -10, 10},
        {{0, 10}, -1, 1, 1, -10, 10},
        {{-3, -1}, -3, 0, 0, -3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.values));
        CPGraph graph(1);
        // Without this the -1 and 1 of a new chart would stay in the cache and widen the bounds of
        // small cases such as 0 to 5.5.
        graph.ClearEntries();
        short entry = 1;
        for (double v : c.values)
            graph.SetValue(1, entry++, v, kRed);
        const Bounds b = BoundsOf(graph);
        EXPECT_EQ(b.lower, c.lower);
        EXPECT_EQ(b.upper, c.upper);
        EXPECT_EQ(b.exponent, c.exponent);
        EXPECT_DOUBLE_EQ(b.lowerValue, c.lowerValue);
        EXPECT_DOUBLE_EQ(b.upperValue, c.upperValue);
    }
}

TEST(Graph, AppendsWidenTheCachedExtremesWhileReplacementsRescan)
{
    CPGraph graph(1);
    // Appended onto a new chart: the cached -1 stays, only the maximum moves.
    graph.SetValue(1, 1, 5.0, kRed);
    EXPECT_EQ(graph.GetMinValue(), -1.0);
    EXPECT_EQ(graph.GetMaxValue(), 5.0);
    graph.SetValue(1, 2, 12.0, kRed);
    // 12 has exponent 1, and 1.2 rounds up to 2, for an axis end of 20.
    EXPECT_EQ(BoundsOf(graph).upper, 2);

    // Replacing the largest value recomputes from every item and from 0.
    graph.SetValue(1, 2, 3.0, kRed);
    // The items are now 5 and 3, yet the minimum is 0 because the rescan starts from 0. The
    // initial -1 is gone as well.
    EXPECT_EQ(graph.GetMinValue(), 0.0);
    EXPECT_EQ(graph.GetMaxValue(), 5.0);
    const Bounds b = BoundsOf(graph);
    EXPECT_EQ(b.upper, 5);
    EXPECT_EQ(b.exponent, 0);
}

TEST(Graph, SettingAValuePastTheEndFillsTheGapWithBlackZeros)
{
    CPGraph graph(2);
    MessageLog log(graph);
    // Entries 1 to 3 are created as filler, but the log expects a single message, for entry 4.
    graph.SetValue(1, 4, 7.5, kRed);
    EXPECT_EQ(graph.GetNbOfEntries(), 4);
    for (short entry = 1; entry <= 3; ++entry) {
        // The outputs start with values the graph should not return, so a getter that left them
        // untouched would fail the checks.
        double value = -1;
        RGBColor color{1, 1, 1};
        ASSERT_TRUE(graph.GetValue(1, entry, &value, &color));
        EXPECT_EQ(value, 0.0);
        EXPECT_EQ(color, kBlack);
    }
    double value = 0;
    RGBColor color;
    ASSERT_TRUE(graph.GetValue(1, 4, &value, &color));
    EXPECT_EQ(value, 7.5);
    EXPECT_EQ(color, kRed);
    EXPECT_FALSE(graph.GetValue(1, 5, &value, &color));
    // Each serie has its own length: serie 2 is still empty although the chart counts 4 entries.
    // The later value at entry 2 of serie 2 does not change that count either.
    EXPECT_EQ(graph.GetValue(2, 1, &value), 0.0);
    EXPECT_EQ(graph.GetValue(1, 4, &value), 1.0);

    // Without a colour: an existing item keeps its own, a new one is black.
    graph.SetValue(1, 4, 9.0);
    ASSERT_TRUE(graph.GetValue(1, 4, &value, &color));
    EXPECT_EQ(value, 9.0);
    EXPECT_EQ(color, kRed);
    graph.SetValue(2, 2, 3.0);
    ASSERT_TRUE(graph.GetValue(2, 2, &value, &color));
    EXPECT_EQ(color, kBlack);
    EXPECT_EQ(graph.GetNbOfEntries(), 4);

    // A serie above the count stores nothing and is still announced.
    graph.SetValue(3, 9, 1.0, kRed);
    // A negative serie behaves like one above the count, dropped but announced as 6:-1,9. Only 0
    // raises an error.
    graph.SetValue(-1, 9, 1.0, kRed);
    EXPECT_EQ(graph.GetNbOfEntries(), 4);
    EXPECT_EQ(graph.GetValue(3, 9, &value), 0.0);
    EXPECT_EQ(log.messages, (std::vector<std::string>{"6:1,4", "6:1,4", "6:2,2", "6:3,9", "6:-1,9"}));
}

TEST(Graph, EntryNamesFillTheGapAndAreCutTo32Characters)
{
    CPGraph graph(1);
    MessageLog log(graph);
    graph.SetEntryName(1, CPString("un"));
    graph.SetEntryName(2, CPString("deux"));
    // Names 3 and 4 are created empty to reach 5, and only the name that was set is announced.
    graph.SetEntryName(5, CPString("cinq"));
    unsigned char name[256];
    EXPECT_EQ(Text(graph.GetEntryName(3, name)), "");
    EXPECT_EQ(Text(graph.GetEntryName(4, name)), "");
    EXPECT_EQ(Text(graph.GetEntryName(5, name)), "cinq");
    // 40 characters go in and 32 are kept. The message carries the shortened name, not the one
    // passed in.
    graph.SetEntryName(2, CPString("0123456789012345678901234567890123456789"));
    EXPECT_EQ(Text(graph.GetEntryName(2, name)), "01234567890123456789012345678901");
    // Past the stored names the buffer is emptied.
    EXPECT_EQ(Text(graph.GetEntryName(6, name)), "");
    // Names are stored apart from values, so naming five entries leaves the entry count at 0.
    EXPECT_EQ(graph.GetNbOfEntries(), 0);
    EXPECT_EQ(log.messages,
              (std::vector<std::string>{"5:un", "5:deux", "5:cinq", "5:01234567890123456789012345678901"}));
}

TEST(Graph, SeriesKeepTheirNameSymbolAndColour)
{
    CPGraph graph(2);
    MessageLog log(graph);
    graph.SetSerieName(2, CPString("Depenses de la maison et du jardin, 2026"), kRed);
    graph.SetSerieSymbol(2, CPString("$"));
    graph.SetSerieName(7, CPString("absente"), kRed);
    unsigned char text[256];
    EXPECT_EQ(Text(graph.GetSerieName(2, text)), "Depenses de la maison et du jard");
    EXPECT_EQ(Text(graph.GetSerieSymbol(2, text)), "$");
    RGBColor color{1, 2, 3};
    graph.GetSerieColor(2, &color);
    EXPECT_EQ(color, kRed);
    graph.GetSerieColor(1, &color);
    EXPECT_EQ(color, kBlack);
    // A serie above the count leaves the outputs alone.
    color = RGBColor{1, 2, 3};
    graph.GetSerieColor(3, &color);
    EXPECT_EQ(color, (RGBColor{1, 2, 3}));
    CPString kept("garde");
    graph.GetSerieName(3, kept);
    EXPECT_EQ(Text(kept), "garde");
    // Setting a name, which also sets the colour, sends code 2 and then code 3; setting a symbol
    // sends code 2 alone. Serie 7 does not exist but is announced all the same.
    EXPECT_EQ(log.messages, (std::vector<std::string>{"2:2", "3:2", "2:2", "2:7", "3:7"}));
}

TEST(Graph, SumsSignedAbsoluteAndPartial)
{
    CPGraph graph(1);
    const double values[] = {10, -20, 70};
    for (short i = 0; i < 3; ++i)
        graph.SetValue(1, static_cast<short>(i + 1), values[i], kRed);
    // The last argument chooses absolute values: 10 - 20 + 70 = 60 signed, 10 + 20 + 70 = 100
    // absolute. The three-argument form sums only the first entries, so 2 gives 30 or -10. A count
    // of zero or less gives 0, and one past the end gives the whole sum.
    EXPECT_EQ(graph.GetSerieSum(1, false), 60.0);
    EXPECT_EQ(graph.GetSerieSum(1, true), 100.0);
    EXPECT_EQ(graph.GetSerieSum(1, 0, true), 0.0);
    EXPECT_EQ(graph.GetSerieSum(1, -3, true), 0.0);
    EXPECT_EQ(graph.GetSerieSum(1, 2, true), 30.0);
    EXPECT_EQ(graph.GetSerieSum(1, 2, false), -10.0);
    EXPECT_EQ(graph.GetSerieSum(1, 99, true), graph.GetSerieSum(1, true));
    EXPECT_EQ(graph.GetSerieSum(2, true), 0.0);
    EXPECT_EQ(graph.GetSerieSum(2, 3, false), 0.0);
}

TEST(Graph, SerieOrEntryZeroRaisesTheArrayIndexError)
{
    CPGraph graph(1);
    graph.SetValue(1, 1, 1.0, kRed);
    double value = 0;
    RGBColor color;
    // Zeroed because the name setters below read it: a zero length byte makes it a valid empty
    // string.
    unsigned char text[256] = {};
    const std::vector<std::pair<const char*, std::function<void()>>> calls = {
        {"SetValue serie 0", [&] { graph.SetValue(0, 1, 1.0, kRed); }},
        {"SetValue entry 0", [&] { graph.SetValue(1, 0, 1.0, kRed); }},
        {"SetValue short form", [&] { graph.SetValue(0, 1, 1.0); }},
        {"GetValue serie 0", [&] { graph.GetValue(0, 1, &value, &color); }},
        {"GetValue entry 0", [&] { graph.GetValue(1, 0, &value); }},
        {"ClearEntries serie 0", [&] { graph.ClearEntries(0); }},
        {"SetSerieName", [&] { graph.SetSerieName(0, text, kRed); }},
        {"GetSerieSymbol", [&] { graph.GetSerieSymbol(0, text); }},
        {"GetSerieColor", [&] { graph.GetSerieColor(0, &color); }},
        {"GetSerieSum", [&] { graph.GetSerieSum(0, true); }},
        {"SetEntryName", [&] { graph.SetEntryName(0, text); }},
        {"SetNbOfSeries negative", [&] { graph.SetNbOfSeries(-1); }},
    };
    for (const auto& [what, call] : calls) {
        SCOPED_TRACE(what);
        try {
            call();
            // Non-fatal, so the remaining calls are still tried after one fails to throw.
            ADD_FAILURE() << "no exception";
        } catch (const CPException& e) {
            EXPECT_EQ(e.GetError(), 7);
        }
    }
    // The failed calls must have left the one serie and its value of 1.0 as they were.
    EXPECT_EQ(graph.GetNbOfSeries(), 1);
    EXPECT_EQ(graph.GetSerieSum(1, true), 1.0);
}

TEST(Graph, AValueThatIsNoFiniteNumberIsRefusedAndChangesNothing)
{
    CPGraph graph(1);
    graph.SetValue(1, 1, 2.0, kRed);
    // Attached after the valid value is stored, so any message logged comes from a refused call.
    MessageLog log(graph);
    for (double bad : {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                       std::numeric_limits<double>::quiet_NaN()}) {
        try {
            graph.SetValue(1, 3, bad, kRed);
            ADD_FAILURE() << "accepted " << bad;
        } catch (const CPException& e) {
            EXPECT_EQ(e.GetError(), 1);
            // The first byte is the length of the error text, so this asks for a message that is
            // not empty.
            EXPECT_GT(e.GetErrorStr()[0], 0);
        }
    }
    // The refused calls aimed at entry 3. A count of 1 shows the check comes before any filler is
    // added.
    EXPECT_EQ(graph.GetNbOfEntries(), 1);
    EXPECT_EQ(graph.GetMaxValue(), 2.0);
    EXPECT_TRUE(log.messages.empty());
}

TEST(Graph, SeriesComeAndGoKeepingTheCachedExtremes)
{
    CPGraph graph(3);
    MessageLog log(graph);
    // Resets the cached -1 and 1 so that -4 and 500 come from the values set next.
    graph.ClearEntries();
    graph.SetValue(3, 1, 500.0, kRed);
    graph.SetValue(1, 1, -4.0, kRed);
    graph.SetNbOfSeries(1);
    EXPECT_EQ(graph.GetNbOfSeries(), 1);
    // The 500 belonged to serie 3, which has just been removed. Changing the number of series does
    // not rescan, so the cached maximum outlives its item.
    EXPECT_EQ(graph.GetMaxValue(), 500.0);
    EXPECT_EQ(graph.GetMinValue(), -4.0);
    graph.SetNbOfSeries(2);
    double value = 0;
    EXPECT_EQ(graph.GetValue(2, 1, &value), 0.0);
    unsigned char name[256];
    EXPECT_EQ(Text(graph.GetSerieName(2, name)), "");

    // Clearing one serie forces a rescan; Clear and ClearSeries announce nothing.
    graph.ClearEntries(1);
    EXPECT_EQ(graph.GetMaxValue(), 0.0);
    graph.ClearSeries();
    EXPECT_EQ(graph.GetNbOfSeries(), 0);
    graph.SetNbOfSeries(1);
    graph.SetEntryName(1, CPString("a"));
    graph.SetValue(1, 2, 3.0, kRed);
    // Unlike ClearEntries, this drops the series and the entry names too.
    graph.Clear();
    EXPECT_EQ(graph.GetNbOfSeries(), 0);
    EXPECT_EQ(graph.GetNbOfEntries(), 0);
    EXPECT_EQ(Text(graph.GetEntryName(1, name)), "");
    EXPECT_EQ(BoundsOf(graph).upper, 0);
    // The clears differ in what they announce: all entries give 4:0, while a single serie appears
    // as a value change at entry 0, here 6:1,0.
    EXPECT_EQ(log.messages,
              (std::vector<std::string>{"4:0", "6:3,1", "6:1,1", "1:1", "1:2", "6:1,0", "1:1", "5:a", "6:1,2"}));
}

}  // namespace
