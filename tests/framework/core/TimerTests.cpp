#include "framework/core/CPTimer.h"

#include "system/RunLoopTimer.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

class CountingTimer : public CPTimer {
public:
    void Timer() override
    {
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
    struct Case {
        unsigned seconds;
        bool repeats;
        unsigned advance;
        int ticks;
    } const cases[] = {{2, false, 1, 0}, {2, false, 10, 1}, {2, true, 1, 0}, {2, true, 7, 3}, {5, true, 5, 1}};
    for (const auto& c : cases) {
        CountingTimer timer;
        timer.StartTimer(c.seconds, c.repeats);
        clock->Advance(c.advance);
        EXPECT_EQ(c.ticks, timer.ticks) << c.seconds << (c.repeats ? " repeating" : " once") << " after "
                                        << c.advance;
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
    restarting.onTick = [&] { restarting.StartTimer(3, false); };
    restarting.StartTimer(1, true);
    CountingTimer stopping;
    stopping.onTick = [&] { stopping.StopTimer(); };
    stopping.StartTimer(1, true);

    clock->Advance(7);
    EXPECT_EQ(3, restarting.ticks);  // at 1, then 4 and 7 as a one-shot restarted each time
    EXPECT_EQ(1, stopping.ticks);
}

}  // namespace
