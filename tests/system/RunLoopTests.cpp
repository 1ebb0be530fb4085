#include "system/RunLoop.h"
#include "system/RunLoopTimer.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

// Qt timers need an application object; the test makes one when none is there.
class RunLoopTest : public ::testing::Test {
protected:
    RunLoopTest()
    {
        if (!QCoreApplication::instance())
            mApplication.emplace(mArgc, mArgv);
    }

private:
    int mArgc = 1;
    char mName[8] = "orvalis";
    char* mArgv[2] = {mName, nullptr};
    std::optional<QCoreApplication> mApplication;
};

// A zero-second timer falls due as soon as the loop turns.
TEST_F(RunLoopTest, ATickFallingDuringAModalRunIsDeliveredOnceTheLoopTurnsAfterIt)
{
    int once = 0;
    int repeating = 0;
    const auto oneShot = RunLoopTimers().Start(0, false, [&once] { ++once; });
    const auto repeater = RunLoopTimers().Start(0, true, [&repeating] { ++repeating; });
    {
        ModalRun outer;
        {
            ModalRun inner;  // runs nest: the end of the inner one releases nothing
            RunMainLoopFor(20);
        }
        RunMainLoopFor(20);  // the loop the dialog turns
        EXPECT_TRUE(InModalRun());
        EXPECT_EQ(once, 0);
        EXPECT_EQ(repeating, 0);
    }
    EXPECT_FALSE(InModalRun());
    EXPECT_EQ(once, 0);  // not in the middle of whoever closed the dialog

    RunMainLoopFor(20);
    EXPECT_EQ(once, 1);
    EXPECT_GE(repeating, 2);  // the held tick, then its own pace again
}

TEST_F(RunLoopTest, ATimerDestroyedWhileItsTickIsHeldNeverTicks)
{
    int ticks = 0;
    auto timer = RunLoopTimers().Start(0, false, [&ticks] { ++ticks; });
    {
        ModalRun modal;
        RunMainLoopFor(20);
    }
    timer.reset();  // held and posted, not yet delivered
    auto other = RunLoopTimers().Start(0, false, [&ticks] { ++ticks; });
    {
        ModalRun modal;
        RunMainLoopFor(20);
        other.reset();  // still held
    }
    RunMainLoopFor(20);
    EXPECT_EQ(ticks, 0);
}

}  // namespace
