// A timer's ticks wait while a menu is open, whoever opened it, and come
// once it has closed.

#include "platform/qt/bridge/QtMenuTicks.h"
#include "system/RunLoop.h"
#include "system/RunLoopTimer.h"
#include "tests/platform/qt/bridge/QtTestSupport.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QThread>
#include <QtWidgets/QMenu>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Turns the main loop until `done` holds; whether it did before a limit
// that only a test that hangs reaches.
template <class Done>
bool TurnMainLoopUntil(Done done)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > 60000)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(10);
    }
    return true;
}

class MenuTicks : public testing::Test {
protected:
    void SetUp() override
    {
        EnsureQtApplication();
        mPrevious = InstallRunLoopTimerFactory(nullptr);  // the real timers
        HoldTimerTicksWhileMenusShow();
        HoldTimerTicksWhileMenusShow();  // a second call adds no second filter
    }
    void TearDown() override { InstallRunLoopTimerFactory(std::move(mPrevious)); }

private:
    std::unique_ptr<RunLoopTimerFactory> mPrevious;
};

TEST_F(MenuTicks, ARealTimerDoesNotTickWhileAPopUpMenuIsOpen)
{
    QMenu menu;
    menu.addAction(QStringLiteral("Un"));
    menu.addAction(QStringLiteral("Deux"));
    menu.popup(QPoint(20, 20));
    ASSERT_TRUE(menu.isVisible());
    EXPECT_TRUE(InModalRun());

    int ticks = 0;
    const std::unique_ptr<RunLoopTimer> timer = RunLoopTimers().Start(1, true, [&ticks] { ++ticks; });
    // The timer's second falls while the menu is up: its tick waits.
    EXPECT_TRUE(TurnMainLoopUntil([] { return HeldTimerTicks() > 0; }));
    EXPECT_EQ(HeldTimerTicks(), 1u);
    EXPECT_EQ(0, ticks);
    EXPECT_TRUE(menu.isVisible());

    menu.hide();
    EXPECT_FALSE(InModalRun());
    EXPECT_EQ(HeldTimerTicks(), 0u);
    EXPECT_TRUE(TurnMainLoopUntil([&ticks] { return ticks > 0; }));
    EXPECT_GE(ticks, 1);
}

TEST_F(MenuTicks, AMenuDeletedWhileOpenHoldsTheTicksNoLonger)
{
    {
        QMenu outer;
        QMenu* inner = outer.addMenu(QStringLiteral("Plus"));
        inner->addAction(QStringLiteral("Un"));
        outer.popup(QPoint(20, 20));
        inner->popup(QPoint(60, 20));
        ASSERT_TRUE(inner->isVisible());
        EXPECT_TRUE(InModalRun());
        inner->hide();
        EXPECT_TRUE(InModalRun());  // the outer menu is still open
        inner->popup(QPoint(60, 20));
        delete inner;
        EXPECT_TRUE(InModalRun());
    }
    EXPECT_FALSE(InModalRun());
}

}  // namespace
