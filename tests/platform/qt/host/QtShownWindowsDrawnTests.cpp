// Work that waits for the windows on the screen: a task runs one event
// later, once every window shown has been drawn, a window a task shows is
// drawn before the task after it runs, and a task whose context went never
// runs.
#include "platform/qt/host/QtShownWindowsDrawn.h"

#include "tests/platform/qt/bridge/QtTestSupport.h"

#include <QtCore/QObject>
#include <QtGui/QWindow>
#include <QtTest/QTest>
#include <QtWidgets/QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

bool Drawn(const QWidget& window)
{
    return window.windowHandle() != nullptr && window.windowHandle()->isExposed();
}

TEST(QtShownWindowsDrawn, ATaskWaitsUntilTheWindowShownIsDrawn)
{
    EnsureQtApplication();
    QObject context;
    QWidget window;
    window.resize(120, 80);
    window.show();
    bool ran = false;
    bool drawnThen = false;
    QtRunOnceShownWindowsDrawn(&context, [&] {
        ran = true;
        drawnThen = Drawn(window);
    });
    EXPECT_FALSE(ran);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ran; }));
    EXPECT_TRUE(drawnThen);
    EXPECT_TRUE(QtShownWindowsDrawn());
}

TEST(QtShownWindowsDrawn, AWindowATaskShowsIsDrawnBeforeTheNextTaskRuns)
{
    EnsureQtApplication();
    QObject context;
    auto later = std::make_unique<QWidget>();
    later->resize(120, 80);
    bool nextRan = false;
    bool drawnThen = false;
    QtRunOnceShownWindowsDrawn(&context, [&] { later->show(); });
    QtRunOnceShownWindowsDrawn(&context, [&] {
        nextRan = true;
        drawnThen = Drawn(*later);
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return nextRan; }));
    EXPECT_TRUE(later->isVisible());
    EXPECT_TRUE(drawnThen);
}

TEST(QtShownWindowsDrawn, ATaskRunsOneEventLaterAndNeverOnceItsContextWent)
{
    EnsureQtApplication();
    bool ran = false;
    auto context = std::make_unique<QObject>();
    QtRunOnceShownWindowsDrawn(context.get(), [&] { ran = true; });
    EXPECT_FALSE(ran);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ran; }));

    bool gone = false;
    QtRunOnceShownWindowsDrawn(context.get(), [&] { gone = true; });
    context.reset();
    bool after = false;
    QObject witness;
    QtRunOnceShownWindowsDrawn(&witness, [&] { after = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return after; }));
    EXPECT_FALSE(gone);
}

}  // namespace
