/*
 * Tests CPTimer against a clock that moves only when told to. The fixture installs a manual timer
 * factory before the test body runs, and each test starts timers, advances the clock and compares
 * the number of ticks. Ticks that fall inside a modal run are held, and they are delivered on a
 * later turn of the loop, which Advance(0) stands for.
 */
#include "framework/core/CPTimer.h"

#include "framework/core/CPDialogs.h"
#include "system/RunLoop.h"
#include "system/RunLoopTimer.h"
#include "tests/framework/core/StringTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

class CountingTimer : public CPTimer {
public:
    void Timer() override
    {
        // Counted before the callback runs, so a callback that stops or restarts the timer cannot
        // affect the count of its own tick.
        ++ticks;
        if (onTick)
            onTick();
    }
    int ticks = 0;
    std::function<void()> onTick;
};

class TimerTest : public ::testing::Test {
protected:
    TimerTest()
    {
        auto manual = std::make_unique<ManualRunLoopTimers>();
        // The pointer is taken before ownership moves to the installed factory. It stays usable
        // until the destructor puts the previous factory back.
        clock = manual.get();
        mPrevious = InstallRunLoopTimerFactory(std::move(manual));
    }
    ~TimerTest() override { InstallRunLoopTimerFactory(std::move(mPrevious)); }

    ManualRunLoopTimers* clock;

private:
    std::unique_ptr<RunLoopTimerFactory> mPrevious;
};

TEST_F(TimerTest, StartingTwiceLeavesOneRepeatingTimer)
{
    CountingTimer timer;
    timer.StartTimer(1, true);
    timer.StartTimer(1, true);
    EXPECT_EQ(1, clock->ActiveTimers());
    clock->Advance(3);
    EXPECT_EQ(3, timer.ticks);
}

TEST_F(TimerTest, OneShotAndRepeatingTimersTickAtTheirInterval)
{
    // A tick due exactly at the end of the advance counts, as in {5, true, 5, 1}. With {2, true,
    // 7, 3} the ticks come at 2, 4 and 6.
    struct Case {
        unsigned seconds;
        bool repeats;
        unsigned advance;
        int ticks;
    } const cases[] = {{2, false, 1, 0}, {2, false, 10, 1}, {2, true, 1, 0}, {2, true, 7, 3}, {5, true, 5, 1}};
    for (const auto& c : cases) {
        // A new timer for each case: its destruction at the end of the pass stops it, so later
        // advances of the shared clock reach only the current one.
        CountingTimer timer;
        timer.StartTimer(c.seconds, c.repeats);
        clock->Advance(c.advance);
        EXPECT_EQ(c.ticks, timer.ticks) << c.seconds << (c.repeats ? " repeating" : " once") << " after " << c.advance;
    }
}

TEST_F(TimerTest, AStoppedOrDestroyedTimerNeverTicks)
{
    CountingTimer stopped;
    stopped.StartTimer(1, true);
    stopped.StopTimer();
    stopped.StopTimer();  // stopping twice does nothing more
    {
        CountingTimer destroyed;
        destroyed.StartTimer(1, true);
    }
    EXPECT_EQ(0, clock->ActiveTimers());
    clock->Advance(5);
    EXPECT_EQ(0, stopped.ticks);
}

TEST_F(TimerTest, ATickMayRestartOrStopItsOwnTimer)
{
    CountingTimer restarting;
    // Replaces the repeating one-second timer from within its own tick. Had the old one survived,
    // it would tick every second and push the count past 3.
    restarting.onTick = [&] { restarting.StartTimer(3, false); };
    restarting.StartTimer(1, true);
    CountingTimer stopping;
    stopping.onTick = [&] { stopping.StopTimer(); };
    stopping.StartTimer(1, true);

    clock->Advance(7);
    EXPECT_EQ(3, restarting.ticks);  // at 1, then 4 and 7 as a one-shot restarted each time
    EXPECT_EQ(1, stopping.ticks);
}

TEST_F(TimerTest, ATickFallingDuringAModalRunWaitsForItsEnd)
{
    CountingTimer once;
    once.StartTimer(2, false);
    CountingTimer repeating;
    repeating.StartTimer(2, true);
    {
        ModalRun modal;
        clock->Advance(7);
        EXPECT_EQ(0, once.ticks);
        EXPECT_EQ(0, repeating.ticks);
        EXPECT_EQ(2, clock->ActiveTimers());  // held, not spent
    }
    // Ending the modal run delivers nothing by itself; the held ticks wait for the loop to turn.
    EXPECT_EQ(0, once.ticks);
    clock->Advance(0);  // the loop turns after the run
    EXPECT_EQ(1, once.ticks);
    EXPECT_EQ(1, repeating.ticks);  // the ticks it missed come as one
    EXPECT_EQ(1, clock->ActiveTimers());
    clock->Advance(1);
    EXPECT_EQ(2, repeating.ticks);  // then its own pace again (due at 8)
}

TEST_F(TimerTest, ATimerStoppedWhileItsTickIsHeldNeverTicks)
{
    CountingTimer timer;
    timer.StartTimer(1, false);
    {
        ModalRun modal;
        clock->Advance(2);
        // The tick due at 1 is already held at this point, so stopping has to discard it as well
        // as the timer.
        timer.StopTimer();
    }
    clock->Advance(5);
    EXPECT_EQ(0, timer.ticks);
}

// An alert whose user takes a while to answer.
class SlowDialogs : public CPDialogService {
public:
    explicit SlowDialogs(ManualRunLoopTimers* clock) : mClock(clock) {}
    bool RunAlert(const unsigned char*, const unsigned char*, const unsigned char*) override
    {
        // Time passes inside the call, so the ticks fall due while the alert is still up.
        mClock->Advance(10);
        return true;
    }
    bool RunAsk(const unsigned char*, unsigned char*, const unsigned char*, const unsigned char*) override
    {
        mClock->Advance(10);
        return true;
    }
    std::unique_ptr<CPProgressView> OpenProgress(const unsigned char*, short, short) override { return nullptr; }

private:
    ManualRunLoopTimers* mClock;
};

TEST_F(TimerTest, AlertsAndQuestionsHoldTheTicksThatFallWhileTheyAreUp)
{
    SlowDialogs dialogs(clock);
    // The service is shared beyond this test and dialogs is a local object, so the previous one
    // must be restored before the test returns.
    CPDialogService* previous = CPSetDialogService(&dialogs);
    CountingTimer timer;
    timer.StartTimer(3, true);

    // No ModalRun is opened in this test, so the hold has to come from the dialog functions
    // themselves. The two calls take 20 seconds, and the ticks due at 3, 6 and so on up to 18
    // arrive as one.
    CPAlertDialog(PStr("Fin"));
    EXPECT_EQ(0, timer.ticks);
    unsigned char answer[256] = {0};
    CPAskDialog(PStr("Nom ?"), answer);
    EXPECT_EQ(0, timer.ticks);
    clock->Advance(0);
    EXPECT_EQ(1, timer.ticks);

    CPSetDialogService(previous);
}

}  // namespace
