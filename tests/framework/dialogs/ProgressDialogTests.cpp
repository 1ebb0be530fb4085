// The progress window of long operations: shown only after its delay, the
// bar moved in steps of two points within the current stage, the busy
// cursor while it lives and the arrow after; and the window itself (906).

#include "framework/core/CPDialogs.h"
#include "framework/dialogs/CPProgressDialog.h"
#include "tests/framework/core/CPRecordingDialogs.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/framework/dialogs/ListTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

// Above 2,147,483,647, the largest signed 32-bit value, so a clock reading kept as signed would
// show up. The 1000 seconds that a test adds still fit in the unsigned range.
constexpr std::uint32_t kStart = 3'800'000'000u;

// Replaces the clock with the variable now, so that time passes only when a test says so, and
// records the progress windows instead of opening them.
class ProgressTest : public ::testing::Test {
protected:
    ProgressTest()
    {
        CPDialDialog::SetClockForTesting([this] { return now; });
    }
    // The clock function captures this fixture and must be taken out before the fixture goes.
    ~ProgressTest() override { CPDialDialog::SetClockForTesting(nullptr); }

    // The window opened last. At least one must have been opened, since back() on an empty vector
    // is undefined.
    const CPRecordingDialogs::Progress& Window() const { return dialogs.progress.back(); }
    // The eight busy phases are 2 and 100 to 106. The arrow that follows them is 1.
    static bool IsBusy(int cursor) { return cursor == 2 || (cursor >= 100 && cursor <= 106); }

    std::uint32_t now = kStart;
    CPRecordingDialogs dialogs;
    // Declared after the recorder it installs, so it is destroyed first.
    CPRecordingDialogs::Scope scope{dialogs};
};

TEST_F(ProgressTest, AnOperationShorterThanTheDelayShowsNothingButTheBusyCursor)
{
    {
        CPDialDialog dial(PStr("Lecture"), 0, 3);
        for (short p = 0; p <= 100; p += 10)
            dial.SetValue(p);
        // One second has passed out of a delay of three, so even a finished operation shows no
        // window.
        now += 1;
        dial.SetValue(100);
        EXPECT_FALSE(dial.ShowIfTime());
        ASSERT_FALSE(Window().cursors.empty());
        EXPECT_TRUE(IsBusy(Window().cursors.back()));
    }
    EXPECT_FALSE(Window().visible);
    // Ending the dial puts the arrow back and closes the window, even one that was never visible.
    EXPECT_EQ(Window().cursors.back(), 1);
    EXPECT_TRUE(Window().closed);
}

TEST_F(ProgressTest, TheWindowShowsOnceTheDelayHasPassedOrAtOnceWithoutOne)
{
    {
        CPDialDialog dial(PStr("Lecture"), 0, 0);
        EXPECT_TRUE(Window().visible);  // during construction
        EXPECT_TRUE(dial.ShowIfTime());
    }
    {
        CPDialDialog dial(PStr("Lecture"), 0, 2);
        now += 2;
        EXPECT_FALSE(dial.ShowIfTime());  // strictly later than the delay
        now += 1;
        EXPECT_TRUE(dial.ShowIfTime());
        EXPECT_TRUE(Window().visible);
    }
    {
        // A delay of -1 keeps the window hidden however long the operation takes.
        CPDialDialog dial(PStr("Lecture"), 0, -1);
        now += 1000;
        dial.SetValue(50);
        EXPECT_FALSE(dial.ShowIfTime());
        EXPECT_FALSE(Window().visible);
    }
}

TEST_F(ProgressTest, TheBarMovesByAtLeastTwoPointsWithinTheStageLimits)
{
    struct Case {
        const char* what;
        short low, high;
        std::vector<short> reports;
        std::vector<short> shown;  // the values the bar was given
        short last;
    };
    // A report is a percentage of the stage. In the stage 40 to 60 a report of 50 gives 40 + 50 *
    // 20 / 100 = 50; in 0 to 50, reports of 50 and 100 give 25 and 50. In the first row the report
    // of 1 is dropped, as the bar stands at 0 and would move by one point only.
    const Case cases[] = {
        {"one point is too little, two move it", 0, 100, {1, 2}, {2}, 2},
        {"limits beyond 0 and 100 are taken as 0 and 100", -5, 120, {50}, {50}, 50},
        {"values beyond the bar are kept on it", 0, 100, {150, -10}, {100, 0}, 0},
        {"a stage fills its part of the bar", 40, 60, {50}, {50}, 50},
        {"two stages run the bar once", 0, 50, {50, 100}, {25, 50}, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The clock stands still and the delay is 1, so the window stays hidden. The bar values
        // are recorded all the same.
        CPDialDialog dial(PStr("Export"), 0, 1);
        dial.SetLimits(c.low, c.high);
        for (short report : c.reports)
            dial.SetValue(report);
        EXPECT_EQ(Window().values, c.shown);
        EXPECT_EQ(dial.GetValue(), c.last);
    }
    // The second stage of the two.
    CPDialDialog dial(PStr("Export"), 0, 1);
    dial.SetLimits(0, 50);
    dial.SetValue(100);
    dial.SetLimits(50, 100);
    dial.SetValue(0);
    // The first stage ended at 50 and the second starts there, so a report of 0 does not throw the
    // bar back.
    EXPECT_EQ(dial.GetValue(), 50);
    dial.SetValue(100);
    EXPECT_EQ(dial.GetValue(), 100);
}

TEST_F(ProgressTest, TheBusyCursorStepsAtMostOnceASecondThroughItsEightPhases)
{
    CPDialDialog dial(PStr("Calcul"), 0, -1);
    // Each round lasts two seconds and asks twice, but only the second call changes the cursor.
    // The initial cursor and 20 changes make the 21 values expected.
    for (int second = 0; second < 20; ++second) {
        now += 1;
        dial.NextCursor();  // one second after the last change: too soon
        now += 1;
        dial.NextCursor();
    }
    const std::vector<int> expected = {2,   100, 101, 102, 103, 104, 105, 106, 2,   100, 101,
                                       102, 103, 104, 105, 106, 2,   100, 101, 102, 103};
    EXPECT_EQ(Window().cursors, expected);
}

TEST_F(ProgressTest, WithoutAServiceTheOperationRunsAndKeepsCount)
{
    CPDialogService* previous = CPSetDialogService(nullptr);
    {
        CPDialDialog dial(PStr("Export"), 0, 0);
        // The value is still scaled to the stage without any window: 40 + 50 * 20 / 100 = 50.
        dial.SetLimits(40, 60);
        dial.SetValue(50);
        now += 5;
        dial.NextCursor();
        EXPECT_EQ(dial.GetValue(), 50);
    }
    // The service comes back only after the dial has ended, so the dial's whole life passes
    // without one.
    CPSetDialogService(previous);
    EXPECT_TRUE(dialogs.progress.empty());
}

// The window the dialog service opens: message and bar on dialog 906.
class ProgressWindowTest : public ::testing::Test, public ListDialogFixture {
protected:
    ProgressWindowTest()
    {
        CPDialogDescription d;
        d.title = "Progression";
        d.count = 2;
        d.width = 309;
        d.height = 71;
        d.items = {Item(1, kItemTypeStaticText, 10, 10, 288, 31), Item(2, kItemTypeProgressBar, 10, 45, 290, 14)};
        table.Add(906, d);
    }
};

TEST_F(ProgressWindowTest, TheWindowShowsTheMessageAndTheBarAndOpensHidden)
{
    // The second argument is the bar's starting value.
    CPProgressDialog window(PStr("Conversion"), 30);
    CPRecordingDialogHost& host = *HostOf(window);
    EXPECT_EQ(host.WindowTitle(), "Progression");
    EXPECT_EQ(host.Item(1)->Text(), "Conversion");
    EXPECT_EQ(host.Item(2)->max, 100);
    EXPECT_EQ(window.GetBarValue(), 30);
    EXPECT_EQ(host.showCount, 0);
    // The description has no buttons, so neither a default nor a cancel item may be reported.
    EXPECT_FALSE(window.HasDefaultItem());
    EXPECT_FALSE(window.HasCancelItem());

    window.Show();
    window.Show();
    // Showing a window that is already visible does nothing: two calls count as one.
    EXPECT_EQ(host.showCount, 1);
    window.SetValue(140);
    EXPECT_EQ(window.GetBarValue(), 100);
    window.SetMessage(PStr("Fin"));
    EXPECT_EQ(host.Item(1)->Text(), "Fin");
}

}  // namespace
