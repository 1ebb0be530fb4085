// Scrolling views and scrollers on the recording hosts: image sizes, scroll
// positions with and without a scroller, the document the host lays out,
// and what reaches the scrolling pane.

#include "framework/ui/CPScrollingView.h"

#include "tests/framework/drawing/CPRecordingGraphicEnv.h"
#include "tests/framework/ui/UiTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// One call of ClickInside as the pane received it, with the point already in the pane's own
// coordinates.
struct Click {
    Point where;
    short kind;
    short count;
};

// A scrolling view that keeps its hooks' calls and its clicks, and names
// the scroller it lives in.
class ProbeScrollingView : public CPScrollingView {
public:
    // The scroller is only pointed to, not owned, and stays null for a view that scrolls by
    // itself. It is set after the base constructor has run, so the base cannot learn of it through
    // GetScrollerView while it is being built.
    ProbeScrollingView(CPPane* parent, long left, long top, long width, long height, CPScrollerView* scroller = nullptr)
        : CPScrollingView(nullptr, parent, 1, left, top, width, height, 0), scroller(scroller)
    {
    }

    CPScrollerView* GetScrollerView() override { return scroller; }
    // Point lists v before h, so the arguments are swapped on the way in; the tests read the
    // fields by name.
    void ScrolledTo(short h, short v, bool) override { scrolledTo.push_back(Point{v, h}); }
    void ScrolledBy(short dh, short dv, bool) override { scrolledBy.push_back(Point{dv, dh}); }
    // Returning true reports the click as handled, which is what ClickBackground passes back in
    // the background click test.
    bool ClickInside(CPGraphicEnv*, Point where, short kind, short count, short) override
    {
        clicks.push_back(Click{where, kind, count});
        return true;
    }

    CPScrollerView* scroller;
    std::vector<Point> scrolledTo;
    std::vector<Point> scrolledBy;
    std::vector<Click> clicks;
};

class ScrollingViewTest : public RecordingHostsTest {
protected:
    CPContainerView root{nullptr, nullptr, 1, 0, 0, 800, 600, 0};
};

TEST_F(ScrollingViewTest, ScrollingByNothingDoesNothingAtAll)
{
    ProbeScrollingView view(&root, 0, 0, 200, 100);
    // A new view may already be marked for display, so the mark is cleared to make sure that
    // anything seen below comes from ScrollBy.
    CPRecordingViewOf(view)->ClearNeedsDisplay();

    view.ScrollBy(0, 0, true);

    EXPECT_FALSE(CPRecordingViewOf(view)->NeedsDisplay());
    EXPECT_TRUE(view.scrolledBy.empty());
}

TEST_F(ScrollingViewTest, WithoutAScrollerThePositionIsTheBoundsOriginReadAndWrittenAlike)
{
    ProbeScrollingView view(&root, 0, 0, 200, 100);

    view.ScrollTo(20, 30, true);
    long h = 0, v = 0;
    view.GetScrollPosition(&h, &v);
    EXPECT_EQ(h, 20);
    EXPECT_EQ(v, 30);
    EXPECT_TRUE(CPRecordingViewOf(view)->NeedsDisplay());
    ASSERT_EQ(view.scrolledTo.size(), 1u);
    EXPECT_EQ(view.scrolledTo[0].h, 20);
    EXPECT_EQ(view.scrolledTo[0].v, 30);

    // The hook receives the step (5, -10), while the position becomes 20 + 5 = 25 and 30 - 10 =
    // 20. This pass also goes through the short overload of GetScrollPosition.
    view.ScrollBy(5, -10, false);
    short sh = 0, sv = 0;
    view.GetScrollPosition(&sh, &sv);
    EXPECT_EQ(sh, 25);
    EXPECT_EQ(sv, 20);
    ASSERT_EQ(view.scrolledBy.size(), 1u);
    EXPECT_EQ(view.scrolledBy[0].v, -10);

    short offsetH = 0, offsetV = 0;
    // The image offset is the scroll position with its sign turned.
    view.GetImageOffset(&offsetH, &offsetV);
    EXPECT_EQ(offsetH, -25);
    EXPECT_EQ(offsetV, -20);
    // The view's own coordinates start at the bounds origin.
    Rect clip;
    // The 200 x 100 view starts at (25, 20) in its own coordinates, so it ends at 225 and 120.
    view.GetClipRect(&clip);
    EXPECT_EQ(clip.left, 25);
    EXPECT_EQ(clip.top, 20);
    EXPECT_EQ(clip.right, 225);
    EXPECT_EQ(clip.bottom, 120);
}

TEST_F(ScrollingViewTest, TheImageFrameStartsAsTheFrameAndReadsFromTheOrigin)
{
    ProbeScrollingView view(&root, 20, 10, 200, 100);

    Rect frame;
    view.GetFrame(&frame);
    EXPECT_EQ(frame.top, 10);
    EXPECT_EQ(frame.left, 20);
    // GetFrame gives the place in the parent, (20, 10); the image frame has the same size but is
    // read from (0, 0).
    view.GetImageFrame(&frame);
    EXPECT_EQ(frame.top, 0);
    EXPECT_EQ(frame.left, 0);
    EXPECT_EQ(frame.bottom, 100);
    EXPECT_EQ(frame.right, 200);

    view.ResizeImageTo(50, 60, false);
    EXPECT_EQ(view.GetImageWidth(), 50);
    EXPECT_EQ(view.GetImageHeight(), 60);
    view.ResizeImageBy(5, 6, false);
    long width = 0, height = 0;
    view.GetImageSize(&width, &height);
    EXPECT_EQ(width, 55);
    EXPECT_EQ(height, 66);

    short imageWidth = 0, viewWidth = 0, unit = 0;
    // Resizing the image leaves the view alone: the image is now 55 wide, the view still 200.
    view.GetHScrollInfos(&imageWidth, &viewWidth, &unit);
    EXPECT_EQ(imageWidth, 55);
    EXPECT_EQ(viewWidth, 200);
    EXPECT_EQ(unit, 1);
}

// Puts a probe pane and a row header into a scroller. Tests that need the scroller to follow the
// main pane call SetScrollingView first, as the fixture leaves that out on purpose for the tests
// of a scroller without one.
class ScrollerTest : public ScrollingViewTest {
protected:
    CPRecordingScrollerViewHost& Host()
    {
        return *static_cast<CPRecordingScrollerViewHost*>(scroller.GetCocoaController());
    }

    // A 400 × 300 scroller with a 40-point row header and the main pane
    // beside it, whose image is 1000 × 800.
    CPScrollerView scroller{nullptr, &root, 2, 0, 0, 400, 300, 0};
    // Declaration order matters here: the scroller must exist before its panes, and the first pane
    // added becomes the main one. Destruction runs backwards, so both panes leave before the
    // scroller goes.
    ProbeScrollingView main{&scroller, 40, 20, 1000, 800, &scroller};
    CPContainerView header{nullptr, &scroller, 3, 0, 0, 40, -1, 0};
};

TEST_F(ScrollerTest, TheFirstPaneIsAnnouncedAsMainAndTheNextOnesAsSecondary)
{
    const auto& announced = Host().Announcements();
    ASSERT_EQ(announced.size(), 2u);
    EXPECT_EQ(announced[0].pane, &main);
    EXPECT_TRUE(announced[0].main);
    EXPECT_EQ(announced[0].x, 40);
    EXPECT_EQ(announced[0].y, 20);
    EXPECT_EQ(announced[1].pane, &header);
    EXPECT_FALSE(announced[1].main);
    // -1 runs to the clip view's edge; the main pane's left clicks go to the
    // document's background.
    EXPECT_EQ(FrameOf(header).height, 300);
    EXPECT_TRUE(static_cast<CPRecordingCustomViewHost*>(main.GetCocoaController())->HandlesMouseDown());
}

TEST_F(ScrollerTest, TheDocumentIsTheImagePlusTheMainPanesPlaceAndNeverSmallerThanTheClip)
{
    scroller.SetScrollingView(&main);
    // The document is 40 + 1000 wide and 20 + 800 high. The main pane is widened to the whole
    // document, while the header takes its height but keeps its own width of 40.
    EXPECT_EQ(Host().Document().Frame().width, 1040);
    EXPECT_EQ(Host().Document().Frame().height, 820);
    EXPECT_EQ(FrameOf(main).width, 1040);
    EXPECT_EQ(FrameOf(header).height, 820);
    EXPECT_EQ(FrameOf(header).width, 40);

    // 40 + 100 and 20 + 50 are both less than the 400 x 300 clip, so the clip's size is used.
    main.ResizeImageTo(100, 50, false);
    EXPECT_EQ(Host().Document().Frame().width, 400);
    EXPECT_EQ(Host().Document().Frame().height, 300);

    // The clip follows the scroller, and the document the clip.
    scroller.ResizeTo(1200, 900, false);
    EXPECT_EQ(Host().Document().Frame().width, 1200);
    EXPECT_EQ(Host().Document().Frame().height, 900);
}

TEST_F(ScrollerTest, ScrollingMovesTheMainPaneOnBothAxesAndLeavesTheRowHeaderInPlace)
{
    scroller.SetScrollingView(&main);
    main.ScrollTo(120, 30, false);

    long h = 0, v = 0;
    scroller.GetScrollPosition(&h, &v);
    EXPECT_EQ(h, 120);
    EXPECT_EQ(v, 30);
    // The main pane's frame moves along with the scroll, 40 + 120 = 160, and its bounds start at
    // 120, so it stays beside the header and shows a later part of the image. The header's frame
    // moves too, but its bounds stay at 0, which keeps it at the visible left edge with the same
    // content.
    EXPECT_EQ(FrameOf(main).x, 160);
    EXPECT_EQ(CPRecordingViewOf(main)->Bounds().x, 120);
    EXPECT_EQ(FrameOf(header).x, 120);
    EXPECT_EQ(CPRecordingViewOf(header)->Bounds().x, 0);
    // The main pane shows its image from 120 across and 30 down, less the
    // header's room.
    Rect clip;
    main.GetClipRect(&clip);
    EXPECT_EQ(clip.left, 120);
    EXPECT_EQ(clip.right, 120 + 360);
    EXPECT_EQ(clip.top, 30);
    EXPECT_EQ(clip.bottom, 330);

    // Held within the document.
    scroller.ScrollTo(5000, -8, false);
    scroller.GetScrollPosition(&h, &v);
    // The furthest position is the document's width less the clip's, 640; the negative vertical
    // position is held at 0.
    EXPECT_EQ(h, 1040 - 400);
    EXPECT_EQ(v, 0);
    // A new image size scrolls back to the origin.
    main.ResizeImageTo(2000, 2000, false);
    scroller.GetScrollPosition(&h, &v);
    EXPECT_EQ(h, 0);
}

TEST_F(ScrollerTest, TheWheelScrollsByMinusItsDelta)
{
    scroller.SetScrollingView(&main);
    scroller.ScrollTo(50, 10, false);

    // The flag picks the axis, true being the vertical one: 10 - 3 = 7. The second turn is
    // horizontal, 50 + 20 = 70, and leaves the vertical position alone.
    CPHostMouseWheel(scroller, Point{0, 0}, true, 3, 0);
    long h = 0, v = 0;
    scroller.GetScrollPosition(&h, &v);
    EXPECT_EQ(h, 50);
    EXPECT_EQ(v, 7);

    CPHostMouseWheel(scroller, Point{0, 0}, false, -20, 0);
    scroller.GetScrollPosition(&h, &v);
    EXPECT_EQ(h, 70);
    EXPECT_EQ(v, 7);
}

TEST_F(ScrollerTest, TheInsideFrameLeavesRoomForTheScrollBars)
{
    // A scroller without any pane, so the 15 points taken from the right and the bottom do not
    // depend on its content.
    CPScrollerView other(nullptr, &root, 4, 0, 0, 400, 300, 0);
    Rect inside;
    other.GetInsideFrame(&inside);
    EXPECT_EQ(inside.top, 0);
    EXPECT_EQ(inside.left, 0);
    EXPECT_EQ(inside.bottom, 285);
    EXPECT_EQ(inside.right, 385);
}

TEST_F(ScrollerTest, TheBackgroundColourIsDividedBy65536)
{
    EXPECT_FALSE(Host().BackgroundColor().has_value());
    scroller.SetBackgroundColor(RGBColor{65535, 0, 32768});
    ASSERT_TRUE(Host().BackgroundColor().has_value());
    // 65535 / 65536 falls just short of 1, so full red never quite reaches it, while 32768 gives
    // exactly 0.5. The alpha is 1 although RGBColor has none.
    EXPECT_NEAR(Host().BackgroundColor()->red, 0.9999847, 1e-7);
    EXPECT_EQ(Host().BackgroundColor()->green, 0);
    EXPECT_EQ(Host().BackgroundColor()->blue, 0.5);
    EXPECT_EQ(Host().BackgroundColor()->alpha, 1);
}

TEST_F(ScrollerTest, WithoutAScrollingViewTheScrollInfosAreLeftUntouched)
{
    // -7 is a value the call would not produce itself, so finding it again shows that nothing was
    // written.
    long image = -7, view = -7;
    short unit = -7;
    scroller.GetHScrollInfos(&image, &view, &unit);
    EXPECT_EQ(image, -7);
    EXPECT_EQ(unit, -7);
    scroller.SetScrollingView(&main);
    scroller.GetVScrollInfos(&image, &view, &unit);
    // The height reported is that of the main pane's image, 800, not the document's 820.
    EXPECT_EQ(image, 800);
    EXPECT_EQ(unit, 1);
}

TEST_F(ScrollerTest, ABackgroundClickReachesTheScrollingPaneInItsCoordinates)
{
    scroller.SetScrollingView(&main);
    scroller.ScrollTo(100, 0, false);
    CPRecordingGraphicEnv env;

    // The document's point (150, 70) lies 10 right of the main pane's left
    // edge, whose bounds start at 100.
    EXPECT_TRUE(Host().ClickBackground(env, 150, 70, 2, 0));
    ASSERT_EQ(main.clicks.size(), 1u);
    EXPECT_EQ(main.clicks[0].kind, 1);
    EXPECT_EQ(main.clicks[0].count, 2);
    EXPECT_EQ(main.clicks[0].where.h, 110);
    EXPECT_EQ(main.clicks[0].where.v, 70);
}

TEST_F(ScrollerTest, APaneLeavingTheScrollerIsNoLongerPlaced)
{
    scroller.SetScrollingView(&main);
    {
        // This pane lives only within the block and is still a child of the scroller when it is
        // destroyed. The scrolls that follow must no longer place it.
        CPContainerView ruler(nullptr, &scroller, 5, 0, 0, 30, 30, 0);
        scroller.ScrollTo(50, 0, false);
        EXPECT_EQ(FrameOf(ruler).x, 50);
    }
    main.DetachFromParent();
    EXPECT_EQ(scroller.GetScrollingView(), nullptr);
    scroller.ScrollTo(60, 0, false);  // nothing dangles
    // With its main pane gone the scroller has no scrolling view, and the header stays at 50,
    // where the last scroll put it.
    EXPECT_EQ(FrameOf(header).x, 50);
}

}  // namespace
