// The split view's host on real widgets: the layout by the wanted size,
// collapsing, the divider's handle and its drags, and the animation.

#include "platform/qt/views/QtSplitViewHost.h"
#include "platform/qt/host/QtHostFactory.h"

#include "tests/platform/qt/bridge/QtTestSupport.h"

#include "framework/ui/CPSplitView.h"
#include "framework/ui/CPView.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QTimer>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Drives a split view through its pane, its host and simulated mouse drags, then compares the
// stored divider position with the geometry of the real widgets. Each test calls Make first, since
// the fixture creates no split by itself, and then sets a position so that a layout has run.
// Animations are set to take 0 seconds unless a test asks for a real run. Teardown removes the
// sub-views before their split and restores the previous host factory only after that.
class QtSplitViewHostTest : public ::testing::Test {
protected:
    QtSplitViewHostTest() : mPrevious(CPSetHostFactory(&hosts)) { QtSplitViewHost::SetAnimationSecondsForTesting(0); }
    ~QtSplitViewHostTest() override
    {
        // The setting is static and would carry over to later tests, so it is set again here
        // whatever the test chose.
        QtSplitViewHost::SetAnimationSecondsForTesting(-1);
        second.reset();
        first.reset();
        split.reset();
        CPSetHostFactory(mPrevious);
        DeleteReleasedWidgets();
    }

    // A split of the size with two sub-views, the first `firstSize` along it.
    void Make(bool stacked, long width, long height, long firstSize)
    {
        split = std::make_unique<CPSplitView>(nullptr, nullptr, 1, 0, 0, width, height, 0, stacked, 0);
        WidgetOf(*split)->show();
        first = std::make_unique<CPContainerView>(nullptr, split.get(), 1, 0, 0, stacked ? width : firstSize,
                                                  stacked ? firstSize : height, 0);
        // Starts one point after the first, which leaves room for the divider. It is handed the
        // split's whole size; a layout cuts that down, for example to 1000 - 250 - 1 = 749.
        second = std::make_unique<CPContainerView>(nullptr, split.get(), 2, stacked ? 0 : firstSize + 1,
                                                   stacked ? firstSize + 1 : 0, width, height, 0);
    }
    // The cast relies on the split having been made while the fixture's factory was installed.
    QtSplitViewHost& Host() { return *static_cast<QtSplitViewHost*>(split->GetCocoaController()); }
    static QRect Geometry(CPPane& pane) { return WidgetOf(pane)->geometry(); }

private:
    // Declared first so that the application exists before the other members are initialised.
    bool mApplication = (EnsureQtApplication(), true);
    CPHostFactory* mPrevious;

protected:
    QtHostFactory hosts;
    std::unique_ptr<CPSplitView> split;
    std::unique_ptr<CPContainerView> first;
    std::unique_ptr<CPContainerView> second;
};

TEST_F(QtSplitViewHostTest, SettingDividerOneMovesTheHostsDividerZeroAndLaysOut)
{
    Make(false, 1000, 500, 300);
    split->SetPosition(1, 250);
    // The split counts its dividers from 1 and the host from 0, so both numbers mean the same
    // divider.
    EXPECT_EQ(Host().DividerPositionAtIndex(0), 250);
    EXPECT_EQ(Geometry(*first), QRect(0, 0, 250, 500));
    EXPECT_EQ(Geometry(*second), QRect(251, 0, 749, 500));
}

TEST_F(QtSplitViewHostTest, TheLayoutHoldsTheMinimaWhateverTheWantedSize)
{
    struct Case {
        bool stacked;
        bool collapsingMode;
        bool dragged;  // stored as it is, past the clamping of SetPosition
        int wanted;
        int firstSize;
        int secondSize;
        int stored;
    };
    // The minimum is 75 when stacked and 100 side by side, and the second's share includes the
    // divider. Stacked, 150 - 75 = 75 leaves 74 for the second; side by side, 1000 - 100 = 900
    // leaves 99.
    const Case cases[] = {
        {true, false, false, 10, 75, 74, 75},     {true, false, true, 140, 75, 74, 140},
        {false, false, false, 900, 900, 99, 900}, {false, false, true, 950, 900, 99, 950},
        {false, true, false, 950, 950, 49, 950},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "wanted " << c.wanted);
        if (c.stacked)
            Make(true, 300, 150, 50);
        else
            Make(false, 1000, 500, 300);
        // Set before the position, because SetPosition clamps as it stores. In this mode 950 is
        // not cut to 900, and the second keeps 1000 - 950 - 1 = 49.
        split->SetCollapsing(c.collapsingMode);
        if (c.dragged)
            Host().DragDivider(c.wanted);
        else
            split->SetPosition(1, static_cast<short>(c.wanted));
        // The stored position can differ from the layout: a drag to 140 stays stored as 140 while
        // the first pane is laid out at 75.
        EXPECT_EQ(split->GetPosition(1), c.stored);
        const QRect a = Geometry(*first);
        const QRect b = Geometry(*second);
        EXPECT_EQ(c.stacked ? a.height() : a.width(), c.firstSize);
        EXPECT_EQ(c.stacked ? b.height() : b.width(), c.secondSize);
        EXPECT_EQ(c.stacked ? b.y() : b.x(), c.firstSize + 1);
    }
}

TEST_F(QtSplitViewHostTest, CollapsingTheSecondRestoresTheFirstAndTheGrabAreaFollows)
{
    Make(false, 1000, 500, 300);
    split->SetPosition(1, 300);
    // The handle covers the 1-point divider and 4 points across the edge.
    EXPECT_EQ(Host().Handle()->geometry(), QRect(298, 0, 4, 500));
    EXPECT_EQ(Host().Logic().GrabArea(split.get()).width, 4);

    split->CollapseSubView(1, false);
    EXPECT_EQ(Geometry(*first).width(), 0);
    EXPECT_EQ(Host().Logic().GrabArea(split.get()).width, 0);
    // With the first pane collapsed, the handle shrinks from 4 points to the divider's single one
    // at the left edge.
    EXPECT_EQ(Host().Handle()->geometry(), QRect(0, 0, 1, 500));

    split->CollapseSubView(2, false);
    EXPECT_FALSE(split->IsSubViewCollapsed(1));
    EXPECT_TRUE(split->IsSubViewCollapsed(2));
    // One sub-view at a time is collapsed here, so the first comes back and takes all 1000 points,
    // with none kept for the divider. The second begins at the right edge, out of sight.
    EXPECT_EQ(Geometry(*first), QRect(0, 0, 1000, 500));
    EXPECT_EQ(Geometry(*second).x(), 1000);
}

TEST_F(QtSplitViewHostTest, ThreeSubViewsAreSharedOutAndPositionsStillStored)
{
    Make(false, 1000, 500, 300);
    // A local, so it is destroyed before the fixture removes the split it belongs to.
    CPContainerView third(nullptr, split.get(), 3, 0, 0, 100, 500, 0);
    split->SetPosition(1, 250);
    EXPECT_EQ(split->GetPosition(1), 250);
    // Read as a frame of doubles, because 1000 points shared by three panes need not fall on whole
    // pixels.
    const CPHostRect last = third.GetCocoaView()->Frame();
    EXPECT_DOUBLE_EQ(last.x + last.width, 1000);
    EXPECT_EQ(Geometry(*first).x(), 0);
    EXPECT_FALSE(Host().Handle()->isVisible());
}

TEST_F(QtSplitViewHostTest, DividerDragsStopAtTheFirstPanesMinimumAndMaximum)
{
    // Wide enough for the first pane's maximum of 10000 to be what stops the drag, not the room
    // the second pane needs.
    Make(false, 12000, 300, 500);
    split->SetPosition(1, 500);
    QWidget* handle = Host().Handle();
    ASSERT_TRUE(handle->isVisible());
    const QPoint grip(2, 150);

    QTest::mousePress(handle, Qt::LeftButton, {}, grip);
    // Mouse positions are local to the handle. It was gripped at the divider's 500, so 470 to the
    // left asks for 30, and the minimum of 100 holds.
    QTest::mouseMove(handle, grip + QPoint(-470, 0));  // to 30
    EXPECT_EQ(split->GetPosition(1), 100);
    EXPECT_EQ(Geometry(*first).width(), 100);
    QTest::mouseRelease(WidgetOf(*split), Qt::LeftButton, {}, QPoint(100, 150));

    // The first drag moved the handle, so its new place is read and taken off the target. The
    // pointer ends beyond 10000 but still inside the split.
    const QPoint moved = Host().Handle()->geometry().topLeft();
    QTest::mousePress(handle, Qt::LeftButton, {}, grip);
    QTest::mouseMove(handle, grip + QPoint(11000 - moved.x(), 0));  // to about 11100
    EXPECT_EQ(split->GetPosition(1), 10000);
    EXPECT_EQ(Geometry(*first).width(), 10000);
    QTest::mouseRelease(handle, Qt::LeftButton);
}

TEST_F(QtSplitViewHostTest, AnAnimatedCollapseReturnsWithItsEndFramesAndTheFlagSet)
{
    Make(false, 1000, 500, 300);
    split->SetPosition(1, 300);

    split->CollapseSubView(1, true);
    EXPECT_TRUE(split->IsSubViewCollapsed(1));
    // An animated collapse slides the first pane out at its full width of 300, whereas one without
    // animation leaves it with width 0.
    EXPECT_EQ(Geometry(*first), QRect(-300, 0, 300, 500));
    EXPECT_EQ(Geometry(*second), QRect(0, 0, 1000, 500));
    EXPECT_FALSE(Host().Logic().IsAnimating());

    // A short real run through the local event loop ends the same way.
    QtSplitViewHost::SetAnimationSecondsForTesting(0.03);
    split->UncollapseSubView(1, true);
    EXPECT_FALSE(split->IsSubViewCollapsed(1));
    EXPECT_EQ(Geometry(*first), QRect(0, 0, 300, 500));
    EXPECT_EQ(Geometry(*second), QRect(301, 0, 699, 500));
    EXPECT_TRUE(Host().Handle()->isVisible());
}

TEST_F(QtSplitViewHostTest, ASplitDeletedDuringItsAnimationEndsTheRun)
{
    Make(false, 1000, 500, 300);
    split->SetPosition(1, 300);
    // Far longer than any run of the test: a collapse that waited for its
    // animation's end would show.
    constexpr int kAnimationMs = 120000;
    // The setter takes seconds: 120000 / 1000.0 = 120.
    QtSplitViewHost::SetAnimationSecondsForTesting(kAnimationMs / 1000.0);
    // The split goes once its animation has begun.
    bool goneWhileAnimating = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        // The split is tested first because Host() goes through it. Once it is gone, later
        // timeouts end here.
        if (!split || !Host().Logic().IsAnimating())
            return;
        second.reset();
        first.reset();
        split.reset();
        goneWhileAnimating = true;
    });
    // An interval of 0 fires on each pass of an event loop. The passes come from the loop that
    // runs inside the animated collapse.
    watch.start(0);

    QElapsedTimer clock;
    clock.start();
    // split is emptied while the call runs, so the call is made through a plain pointer, which
    // must not be used afterwards.
    CPSplitView* pane = split.get();
    pane->CollapseSubView(1, true);  // returns at once when the split goes
    watch.stop();
    EXPECT_TRUE(goneWhileAnimating);
    EXPECT_EQ(split, nullptr);
    EXPECT_LT(clock.elapsed(), kAnimationMs);
}

}  // namespace
