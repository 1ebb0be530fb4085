// Split views on the recording hosts, and the split geometry every host
// shares: clamping of the wanted size, the layout of two sub-views, the
// collapse and restore frames and the grab area.

#include "framework/ui/CPSplitView.h"

#include "framework/ui/CPSplitLayout.h"
#include "framework/ui/CPView.h"
#include "tests/framework/ui/UiTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Compares exactly, which suits the whole numbers used here. A failure is reported at the line in
// this helper, so the failing call has to be told from the values.
void ExpectFrame(const CPHostRect& r, double x, double y, double width, double height)
{
    EXPECT_EQ(r.x, x);
    EXPECT_EQ(r.y, y);
    EXPECT_EQ(r.width, width);
    EXPECT_EQ(r.height, height);
}

// The wanted size is capped at the extent less the second's minimum, 1000 - 100 = 900, and the
// divider's point is then taken from the second: 1000 - 900 - 1 = 99. A wanted 30 is left as it is
// and gives 969. When 150 points cannot hold two minima of 100, each size wanted here ends as 75
// and 74.
TEST(SplitLayout, TheWantedSizeIsLaidOutWithinTheMinima)
{
    struct Case {
        bool stacked;
        double width, height;
        bool collapsingMode;
        int wanted;
        double first;   // its size along the split
        double second;  // the second's size along the split
    };
    const Case cases[] = {
        // Minima that do not fit share the extent: 150 × 100 / 200.
        {true, 300, 150, false, 10, 75, 74},
        {true, 300, 150, false, 140, 75, 74},
        {true, 300, 150, false, 5000, 75, 74},
        // The second keeps its minimum of 100 beside a 1-point divider.
        {false, 1000, 500, false, 900, 900, 99},
        {false, 1000, 500, false, 950, 900, 99},
        // The first is not raised to its minimum.
        {false, 1000, 500, false, 30, 30, 969},
        // In collapsing mode the minima count as 0.
        {false, 1000, 500, true, 950, 950, 49},
    };
    for (const Case& c : cases) {
        CPSplitState state;
        state.stacked = c.stacked;
        state.width = c.width;
        state.height = c.height;
        state.collapsingMode = c.collapsingMode;
        state.minimum1 = 100;
        state.minimum2 = 100;
        // The last argument is the second pane's present frame. Its 7s differ from anything the
        // layout would compute, so the check on the other coordinate shows that it is carried
        // over.
        const CPSplitFrames frames = CPLayoutSplit(state, c.wanted, CPHostRect{7, 7, 10, 10});
        SCOPED_TRACE(testing::Message() << "wanted " << c.wanted << (c.stacked ? " stacked" : " side by side"));
        EXPECT_EQ(c.stacked ? frames.first.height : frames.first.width, c.first);
        EXPECT_EQ(c.stacked ? frames.second.height : frames.second.width, c.second);
        EXPECT_EQ(c.stacked ? frames.second.y : frames.second.x, c.first + 1);
        // Across the split both fill the view; the second keeps its other
        // coordinate.
        EXPECT_EQ(c.stacked ? frames.first.width : frames.first.height, c.stacked ? c.width : c.height);
        EXPECT_EQ(c.stacked ? frames.second.x : frames.second.y, 7);
    }
}

TEST(SplitLayout, ACollapsedPaneGivesAllTheRoomToTheOther)
{
    CPSplitState state;
    state.width = 1000;
    state.height = 500;
    state.firstCollapsed = true;
    CPSplitFrames frames = CPLayoutSplit(state, 300, CPHostRect{});
    // The collapsed pane has no width and the divider vanishes with it, so the other gets all 1000
    // points; the wanted 300 plays no part.
    ExpectFrame(frames.first, 0, 0, 0, 500);
    ExpectFrame(frames.second, 0, 0, 1000, 500);

    state.firstCollapsed = false;
    state.secondCollapsed = true;
    // Showing the divider of a collapsed pane costs the other pane one point, and the collapsed
    // one sits at the far edge with width 0.
    state.displayCollapsedDivider = true;
    frames = CPLayoutSplit(state, 300, CPHostRect{});
    ExpectFrame(frames.first, 0, 0, 999, 500);
    ExpectFrame(frames.second, 1000, 0, 0, 500);
}

TEST(SplitLayout, CollapsesSlideOutAtTheirSizeAndRestoresStartAtTheirFinalSize)
{
    CPSplitState state;
    state.width = 1000;
    state.height = 500;
    const CPSplitFrames present{CPHostRect{0, 0, 300, 500}, CPHostRect{301, 0, 699, 500}};

    // Pane 0 collapses by moving to -300 with its width kept at 300, so its content is not
    // squeezed on the way out, while the other grows to the full width.
    CPSplitAnimationPlan plan = CPPlanSplitAnimation(state, 300, 0, true, present);
    ExpectFrame(plan.end.first, -300, 0, 300, 500);
    ExpectFrame(plan.end.second, 0, 0, 1000, 500);

    plan = CPPlanSplitAnimation(state, 300, 1, true, present);
    ExpectFrame(plan.end.first, 0, 0, 1000, 500);
    ExpectFrame(plan.end.second, 1000, 0, 699, 500);

    // After a collapse the first pane has width 0 at -300. The restore gives it its final width
    // before it moves, so that only its position changes on the way in.
    const CPSplitFrames collapsed{CPHostRect{-300, 0, 0, 500}, CPHostRect{0, 0, 1000, 500}};
    plan = CPPlanSplitAnimation(state, 300, 0, false, collapsed);
    ExpectFrame(plan.start.first, -300, 0, 300, 500);
    ExpectFrame(plan.end.first, 0, 0, 300, 500);
    ExpectFrame(plan.end.second, 301, 0, 699, 500);

    // The same along the other axis: with 200 wanted, the second is 500 - 200 - 1 = 299 high,
    // starts just below the view at 500 and ends at 201.
    state.stacked = true;
    plan = CPPlanSplitAnimation(state, 200, 1, false,
                                CPSplitFrames{CPHostRect{0, 0, 1000, 500}, CPHostRect{0, 500, 1000, 0}});
    ExpectFrame(plan.start.second, 0, 500, 1000, 299);
    ExpectFrame(plan.end.first, 0, 0, 1000, 200);
    ExpectFrame(plan.end.second, 0, 201, 1000, 299);
}

// The area is centred on the edge: 300 - 2 = 298 side by side, 120 - 2 = 118 stacked. A collapsed
// pane gives it no width, so there is nothing to grab.
TEST(SplitLayout, TheGrabAreaIsFourPointsAcrossTheFirstPanesEdgeUnlessCollapsed)
{
    ExpectFrame(CPSplitGrabArea(CPHostRect{0, 0, 300, 500}, false, false), 298, 0, 4, 500);
    ExpectFrame(CPSplitGrabArea(CPHostRect{0, 0, 500, 120}, true, false), 0, 118, 500, 4);
    EXPECT_EQ(CPSplitGrabArea(CPHostRect{0, 0, 0, 500}, false, true).width, 0);
}

// A 1000 x 500 split whose panes already fill it: 300, a divider of 1 and 699. The panes are
// declared after the split and in this order, since the first one added is sub-view 1.
class SplitViewTest : public RecordingHostsTest {
protected:
    CPRecordingSplitViewHost& Host(CPSplitView& split)
    {
        return *static_cast<CPRecordingSplitViewHost*>(split.GetCocoaController());
    }

    CPContainerView root{nullptr, nullptr, 1, 0, 0, 2000, 1000, 0};
    CPSplitView split{nullptr, &root, 2, 0, 0, 1000, 500, 0, false, 0};
    CPContainerView left{nullptr, &split, 1, 0, 0, 300, 500, 0};
    CPContainerView right{nullptr, &split, 2, 301, 0, 699, 500, 0};
};

TEST_F(SplitViewTest, DividerNumbersReachTheHostMinusOne)
{
    // Building the fixture may already have laid the panes out, so only the difference is checked.
    const int before = Host(split).Repositions();
    split.SetPosition(1, 250);
    EXPECT_EQ(Host(split).DividerPositionAtIndex(0), 250);
    EXPECT_EQ(split.GetPosition(1), 250);
    EXPECT_EQ(Host(split).Repositions(), before + 1);
    ExpectFrame(FrameOf(left), 0, 0, 250, 500);
    ExpectFrame(FrameOf(right), 251, 0, 749, 500);

    split.CollapseSubView(2, false);
    // Sub-views are numbered from 1 at the split and from 0 at the host, just like the dividers.
    EXPECT_TRUE(Host(split).IsSubviewCollapsed(1));
    EXPECT_TRUE(split.IsSubViewCollapsed(2));
    split.StartCollapseAnimation(1, true);
    ASSERT_EQ(Host(split).Animations().size(), 1u);
    EXPECT_EQ(Host(split).Animations()[0].index, 0);
    EXPECT_EQ(Host(split).Animations()[0].seconds, 2.0);

    split.SetCollapsing(true);
    EXPECT_TRUE(Host(split).CollapsingMode());
    EXPECT_FALSE(Host(split).IsStacked());
    // Nothing in the fixture sets these limits: 100 and 10000 are what a new split view starts
    // with, and the clamping tests below rely on them.
    EXPECT_EQ(split.GetMinimumSize(1), 100);
    EXPECT_EQ(split.GetMaximumSize(2), 10000);
}

// SetPosition stores the clamped value, so 950 becomes 1000 - 100 = 900. A drag is held only to
// the first pane's own limits, 100 and 10000, so the stored position can exceed what the layout
// shows, and even the view's width.
TEST_F(SplitViewTest, APositionSetIsClampedAndADraggedOneStoredAsItIs)
{
    split.SetPosition(1, 950);
    EXPECT_EQ(split.GetPosition(1), 900);

    // A drag past the second's minimum keeps its value; the layout holds it.
    Host(split).DragDivider(950, 0);
    EXPECT_EQ(split.GetPosition(1), 950);
    EXPECT_EQ(FrameOf(left).width, 900);
    EXPECT_EQ(FrameOf(right).width, 99);

    // Drags stop at the first pane's minimum and maximum.
    Host(split).DragDivider(30, 0);
    EXPECT_EQ(split.GetPosition(1), 100);
    Host(split).DragDivider(20000, 0);
    EXPECT_EQ(split.GetPosition(1), 10000);

    // In collapsing mode positions are stored unclamped and laid out so.
    split.SetCollapsing(true);
    split.SetPosition(1, 950);
    EXPECT_EQ(split.GetPosition(1), 950);
    EXPECT_EQ(FrameOf(left).width, 950);
}

TEST_F(SplitViewTest, OnlyOnePaneIsEverCollapsed)
{
    split.SetPosition(1, 300);
    split.CollapseSubView(1, false);
    ExpectFrame(FrameOf(left), 0, 0, 0, 500);
    EXPECT_EQ(Host(split).GrabArea().width, 0);

    // Collapsing the second pane brings the first one back, which then has the whole width.
    split.CollapseSubView(2, false);
    EXPECT_FALSE(split.IsSubViewCollapsed(1));
    EXPECT_TRUE(split.IsSubViewCollapsed(2));
    ExpectFrame(FrameOf(left), 0, 0, 1000, 500);

    split.UncollapseSubView(2, false);
    // The position of 300 was kept through both collapses and is used again here.
    ExpectFrame(FrameOf(left), 0, 0, 300, 500);
    ExpectFrame(Host(split).GrabArea(), 298, 0, 4, 500);
}

// The recording host finishes an animation at once, so the end frames can be read right after the
// call. An animated collapse leaves the pane at -300 with its width of 300, whereas the unanimated
// one above leaves it at 0 with no width.
TEST_F(SplitViewTest, AnAnimatedCollapseEndsWithItsEndFrames)
{
    split.SetPosition(1, 300);
    split.CollapseSubView(1, true);
    EXPECT_TRUE(split.IsSubViewCollapsed(1));
    ExpectFrame(FrameOf(left), -300, 0, 300, 500);
    ExpectFrame(FrameOf(right), 0, 0, 1000, 500);

    split.UncollapseSubView(1, true);
    EXPECT_FALSE(split.IsSubViewCollapsed(1));
    ExpectFrame(FrameOf(left), 0, 0, 300, 500);
    ExpectFrame(FrameOf(right), 301, 0, 699, 500);
    EXPECT_EQ(Host(split).Animations().size(), 2u);
}

TEST_F(SplitViewTest, ASizeChangeLaysTheSubViewsOutAgain)
{
    split.SetPosition(1, 800);
    split.ResizeTo(600, 400, false);
    // 800 no longer leaves the second its 100.
    ExpectFrame(FrameOf(left), 0, 0, 500, 400);
    ExpectFrame(FrameOf(right), 501, 0, 99, 400);
    EXPECT_EQ(split.GetPosition(1), 800);
}

TEST_F(SplitViewTest, ThreeSubViewsShareTheExtentAndPositionsAreStillStored)
{
    CPContainerView third(nullptr, &split, 3, 0, 0, 100, 500, 0);
    split.SetPosition(1, 250);
    // With three panes the position is only stored: the first pane gets its share of about 272
    // points, not 250. The second divider has no position and answers -1.
    EXPECT_EQ(split.GetPosition(1), 250);
    EXPECT_EQ(split.GetPosition(2), -1);
    // In proportion to their sizes: 300, 699 and 100 of 998 points.
    const double total = FrameOf(left).width + FrameOf(right).width + FrameOf(third).width;
    // Two dividers of one point each leave 998 of the 1000 points, shared in the ratio of the old
    // sizes, whose sum is 1099.
    EXPECT_DOUBLE_EQ(total, 998);
    EXPECT_DOUBLE_EQ(FrameOf(right).x, FrameOf(left).width + 1);
    EXPECT_NEAR(FrameOf(third).width, 100 * 998.0 / 1099, 1e-9);
}

TEST_F(SplitViewTest, AStackedSplitStacksItsSubViews)
{
    CPOldSplitView stacked(nullptr, &root, 3, 0, 0, 300, 150, 0, true, 0);
    CPContainerView top(nullptr, &stacked, 1, 0, 0, 300, 100, 0);
    CPContainerView bottom(nullptr, &stacked, 2, 0, 101, 300, 49, 0);
    EXPECT_TRUE(stacked.IsHorizontal());
    // Two minima of 100 do not fit into 150, so the wanted 140 ends as 75, and the second starts
    // after the divider at 76 with 74 left.
    stacked.SetPosition(1, 140);
    ExpectFrame(FrameOf(top), 0, 0, 300, 75);
    ExpectFrame(FrameOf(bottom), 0, 76, 300, 74);
}

}  // namespace
