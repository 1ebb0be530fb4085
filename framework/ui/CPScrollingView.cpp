/*
 * Translates scroll requests and image sizes between the framework's integer coordinates and the
 * platform views' doubles. A request made on a scrolling view goes to its scroller and on to the
 * scroller's host, or straight to the view's own bounds origin when there is no scroller. Sizes
 * travel the other way: the host calls CPHostScrollerImageSize, which asks the scroller, which
 * asks the registered scrolling view for the extents of its image frame. A change of that frame
 * therefore reaches the screen only when the host lays out again.
 */
#include "framework/ui/CPScrollingView.h"
#include "framework/ui/CPDroppingErrors.h"

#include "framework/ui/CPClampedIntegers.h"
#include "framework/ui/CPHostFrame.h"

#include <algorithm>
#include <limits>

namespace {

// Room of the scroll bars at the right and at the bottom.
constexpr short kScrollBarRoom = 15;

}  // namespace

// ---------------------------------------------------------------------------
// CPScrollingView

CPScrollingView::CPScrollingView(CPPaneContainer* window, CPPane* parent, unsigned int paneId, long left, long top,
                                 long width, long height, long resizing)
    : CPView(window, parent, paneId, left, top, width, height, resizing)
{
    // Called from a constructor, this runs this class's GetFrame even if a derived class overrides
    // it. Without a platform view the image starts empty.
    GetFrame(&mImageFrame);
}

// The right and bottom edges are converted from the summed doubles, not from a converted origin
// plus a converted size, so two views that meet at the same sum report the same edge.
void CPScrollingView::GetFrame(Rect* frame)
{
    *frame = Rect{};
    CPHostView* view = GetCocoaView();
    if (!view)
        return;
    const CPHostRect r = view->Frame();
    frame->top = CPHostCoordinate(r.y);
    frame->left = CPHostCoordinate(r.x);
    frame->bottom = CPHostCoordinate(r.y + r.height);
    frame->right = CPHostCoordinate(r.x + r.width);
}

// The offset is the bounds origin negated: content moved 30 to the right in the bounds gives h =
// -30. It reads this view's own bounds even when a scroller holds the scroll position.
void CPScrollingView::GetImageOffset(short* h, short* v)
{
    const CPHostRect bounds = GetCocoaView() ? GetCocoaView()->Bounds() : CPHostRect{};
    *h = CPHostCoordinate(-bounds.x);
    *v = CPHostCoordinate(-bounds.y);
}

bool CPScrollingView::MakeFastDrawingImage(CPGraphicEnv*)
{
    return true;
}

bool CPScrollingView::DrawFastDrawingImage(CPGraphicEnv*, Rect, Rect)
{
    return true;
}

void CPScrollingView::SetClipRect(Rect&) {}

void CPScrollingView::GetClipRect(Rect* r)
{
    *r = Rect{};
    CPHostView* view = GetCocoaView();
    if (!view)
        return;
    const CPHostRect visible = CPHostVisibleRect(*view);
    r->top = CPHostCoordinate(visible.y);
    r->left = CPHostCoordinate(visible.x);
    r->bottom = CPHostCoordinate(visible.y + visible.height);
    r->right = CPHostCoordinate(visible.x + visible.width);
}

void CPScrollingView::GetImageSize(short* width, short* height)
{
    *width = static_cast<short>(mImageFrame.right - mImageFrame.left);
    *height = static_cast<short>(mImageFrame.bottom - mImageFrame.top);
}

void CPScrollingView::GetImageFrame(Rect* frame)
{
    *frame = Rect{0, 0, static_cast<short>(mImageFrame.bottom - mImageFrame.top),
                  static_cast<short>(mImageFrame.right - mImageFrame.left)};
}

// Two short edges can lie up to 65535 apart, so the size is a long: edges at -20000 and 20000 give
// 40000.
long CPScrollingView::GetImageHeight()
{
    return long(mImageFrame.bottom) - mImageFrame.top;
}

long CPScrollingView::GetImageWidth()
{
    return long(mImageFrame.right) - mImageFrame.left;
}

void CPScrollingView::GetImageSize(long* width, long* height)
{
    *width = GetImageWidth();
    *height = GetImageHeight();
}

// Only stores the frame. Unlike the ResizeImage methods it does not tell the scroller, whose
// document keeps its size until the next layout.
void CPScrollingView::SetImageFrame(Rect& frame, bool refresh)
{
    mImageFrame = frame;
    if (refresh && GetCocoaView())
        GetCocoaView()->SetNeedsDisplay();
}

void CPScrollingView::ResizeImageTo(long width, long height, bool refresh)
{
    // The edges are shorts, so the requested size can be cut: with left at 10, a width of 40000
    // asks for an edge at 40010, and GetImageWidth then reports less than was requested.
    mImageFrame.right = CPClampToShort(long(mImageFrame.left) + width);
    mImageFrame.bottom = CPClampToShort(long(mImageFrame.top) + height);
    if (CPScrollerView* scroller = GetScrollerView()) {
        if (auto* host = dynamic_cast<CPScrollerViewHost*>(scroller->GetCocoaController())) {
            // The new edges must be stored before this call, since the host reads the extents back
            // through the scroller. Scrolling comes last, once the document has its new size.
            host->SetAllViews();
            host->ScrollToOrigin();
        }
    }
    if (refresh)
        Refresh();
}

void CPScrollingView::ResizeImageBy(long dw, long dh, bool refresh)
{
    // Each call clamps the edge it stores, so growing past the limit and then shrinking by the
    // same amount does not return to the first size.
    mImageFrame.right = CPClampToShort(long(mImageFrame.right) + dw);
    mImageFrame.bottom = CPClampToShort(long(mImageFrame.bottom) + dh);
    if (CPScrollerView* scroller = GetScrollerView())
        if (auto* host = dynamic_cast<CPScrollerViewHost*>(scroller->GetCocoaController()))
            host->SetAllViews();
    if (refresh)
        Refresh();
}

CPScrollerView* CPScrollingView::GetScrollerView()
{
    return nullptr;
}

void CPScrollingView::SetScrollUnits(long, long) {}

void CPScrollingView::GetScrollUnits(short* h, short* v)
{
    *h = 1;
    *v = 1;
}

void CPScrollingView::GetScrollUnits(long* h, long* v)
{
    *h = 1;
    *v = 1;
}

void CPScrollingView::GetScrollPosition(short* h, short* v)
{
    // The long version does the work, so an override of it also serves callers that use shorts.
    long longH = 0, longV = 0;
    GetScrollPosition(&longH, &longV);
    *h = CPClampToShort(longH);
    *v = CPClampToShort(longV);
}

void CPScrollingView::GetScrollPosition(long* h, long* v)
{
    // The scroller's answer is final; falling through would replace it with this view's bounds
    // origin, which the scroller moves for its own layout.
    if (CPScrollerView* scroller = GetScrollerView()) {
        scroller->GetScrollPosition(h, v);
        return;
    }
    const CPHostRect bounds = GetCocoaView() ? GetCocoaView()->Bounds() : CPHostRect{};
    *h = CPHostCoordinate(bounds.x);
    *v = CPHostCoordinate(bounds.y);
}

void CPScrollingView::ScrollTo(long h, long v, bool refresh)
{
    // The scroller is told to refresh whatever the caller asked; `refresh` governs only this
    // view's own Refresh and the value handed to the hook.
    if (CPScrollerView* scroller = GetScrollerView())
        scroller->ScrollTo(h, v, true);
    else if (CPHostView* view = GetCocoaView())
        view->SetBoundsOrigin(double(h), double(v));
    if (refresh)
        Refresh();
    // The hook receives the requested position, not the one reached: the scroller may stop earlier
    // at the document's edge. An override that needs the real position must ask GetScrollPosition.
    ScrolledTo(CPClampToShort(h), CPClampToShort(v), refresh);
}

void CPScrollingView::ScrollBy(long dh, long dv, bool refresh)
{
    if (dh == 0 && dv == 0)
        return;
    if (CPScrollerView* scroller = GetScrollerView()) {
        scroller->ScrollBy(dh, dv, true);
    } else if (CPHostView* view = GetCocoaView()) {
        // Without a scroller the step is added to the current origin with no check against the
        // image size, so the caller keeps the position in range.
        const CPHostRect bounds = view->Bounds();
        view->SetBoundsOrigin(bounds.x + double(dh), bounds.y + double(dv));
    }
    if (refresh)
        Refresh();
    ScrolledBy(CPClampToShort(dh), CPClampToShort(dv), refresh);
}

void CPScrollingView::ScrolledTo(short, short, bool) {}

void CPScrollingView::ScrolledBy(short, short, bool) {}

void CPScrollingView::GetHScrollInfos(short* imageWidth, short* viewWidth, short* unit)
{
    *imageWidth = CPClampToShort(GetImageWidth());
    *viewWidth = GetWidth();
    *unit = 1;
}

// The scroller host's layout uses these long versions, which keep extents that the short ones
// would clamp.
void CPScrollingView::GetHScrollInfos(long* imageWidth, long* viewWidth, short* unit)
{
    *imageWidth = GetImageWidth();
    *viewWidth = GetWidth();
    *unit = 1;
}

void CPScrollingView::GetVScrollInfos(short* imageHeight, short* viewHeight, short* unit)
{
    *imageHeight = CPClampToShort(GetImageHeight());
    *viewHeight = GetHeight();
    *unit = 1;
}

void CPScrollingView::GetVScrollInfos(long* imageHeight, long* viewHeight, short* unit)
{
    *imageHeight = GetImageHeight();
    *viewHeight = GetHeight();
    *unit = 1;
}

// ---------------------------------------------------------------------------
// CPScrollerView

CPScrollerView::CPScrollerView(CPPaneContainer* window, CPPane* parent, unsigned int paneId, long left, long top,
                               long width, long height, long resizing)
{
    // The host is attached first, so the pane already has one when it is placed in its parent.
    AttachHost(CPGetHostFactory().MakeScrollerViewHost(*this, CPHostFrame(left, top, width, height)));
    PlaceAtConstruction(window, parent, paneId, left, top, width, height, resizing);
}

CPScrollerView::~CPScrollerView()
{
    // The host places the sub-panes; it must not while they leave.
    if (CPPaneHost* host = GetCocoaController())
        host->SetCPPane(nullptr);
}

// The cast relies on the constructor having attached a scroller host. The methods below use the
// result without a null check, so they may be called only while that host is attached.
CPScrollerViewHost* CPScrollerView::Host() const
{
    return static_cast<CPScrollerViewHost*>(GetCocoaController());
}

void CPScrollerView::AddSubPane(CPPane* pane, unsigned int paneId, long left, long top, long width, long height,
                                long resizing)
{
    if (!pane)
        return;
    // The clip excludes the visible scroll bars: in a clip 300 wide, a pane at left 40 with width
    // -1 becomes 260 wide.
    const CPHostRect clip = Host()->ClipFrame();
    if (width == -1)
        width = static_cast<long>(clip.width) - left;
    if (height == -1)
        height = static_cast<long>(clip.height) - top;
    CPPane::AddSubPane(pane, paneId, left, top, width, height, resizing);
    // The count already includes the new pane. If the main pane leaves while others remain, the
    // next pane added is still secondary; only a scroller that has been emptied takes a new main
    // pane.
    if (GetSubPanesCount() == 1)
        Host()->SetMainScrollingView(*pane, double(left), double(top));
    else
        Host()->AddOtherScrollingView(*pane, double(left), double(top));
}

void CPScrollerView::RemoveSubPane(CPPane* pane)
{
    // Done before the base class removes the pane, while its parent can still be compared; a pane
    // belonging to another parent leaves the host's list alone.
    if (pane && pane->GetParent() == this)
        Host()->ForgetScrollingView(*pane);
    // Cleared so that later layouts and clicks do not reach a pane that has left; the image
    // extents then count as 0.
    if (pane == mScrollingView)
        mScrollingView = nullptr;
    CPPane::RemoveSubPane(pane);
}

void CPScrollerView::SizeChanged(short, short) {}

void CPScrollerView::MouseWheel(CPGraphicEnv*, Point, bool vertical, long delta, short)
{
    // A vertical delta of 3 lowers the scroll position by 3, towards the top of the document.
    if (vertical)
        ScrollBy(0, -delta, true);
    else
        ScrollBy(-delta, 0, true);
}

void CPScrollerView::IScrollerView() {}

void CPScrollerView::SetScrollingView(CPScrollingView* view)
{
    mScrollingView = view;
    // The document is sized from the scrolling view's image, so changing that view calls for a new
    // layout.
    AdjustScroll();
}

CPScrollingView* CPScrollerView::GetScrollingView()
{
    return mScrollingView;
}

void CPScrollerView::GetInsideFrame(Rect* frame)
{
    GetFrame(frame);
    // The room is taken off whether or not the bars are showing, unlike the host's ClipFrame.
    frame->right = static_cast<short>(frame->right - kScrollBarRoom);
    frame->bottom = static_cast<short>(frame->bottom - kScrollBarRoom);
}

void CPScrollerView::GetScrollPosition(short* h, short* v)
{
    double x = 0, y = 0;
    Host()->ScrollPosition(&x, &y);
    *h = CPHostCoordinate(x);
    *v = CPHostCoordinate(y);
}

void CPScrollerView::GetScrollPosition(long* h, long* v)
{
    // The casts drop the fraction, so 10.8 is reported as 10; the short version leaves the
    // conversion to CPHostCoordinate.
    double x = 0, y = 0;
    Host()->ScrollPosition(&x, &y);
    *h = static_cast<long>(x);
    *v = static_cast<long>(y);
}

void CPScrollerView::ScrollBy(long dh, long dv, bool refresh)
{
    // The step is added to the host's exact position rather than to the integer one, so fractions
    // survive: 10.5 plus 3 scrolls to 13.5.
    double x = 0, y = 0;
    Host()->ScrollPosition(&x, &y);
    Host()->ScrollPoint(x + double(dh), y + double(dv));
    if (refresh)
        Refresh();
}

void CPScrollerView::ScrollTo(long h, long v, bool refresh)
{
    Host()->ScrollPoint(double(h), double(v));
    if (refresh)
        Refresh();
}

void CPScrollerView::AdjustScroll()
{
    Host()->SetAllViews();
    Host()->RepositionViews();
}

void CPScrollerView::SetBackgroundColor(const RGBColor& color)
{
    mBackgroundColor = color;
    // 65536, not 65535: full components stay just below 1.
    Host()->SetBackgroundColor(CPDeviceColor{color.red / 65536.0, color.green / 65536.0, color.blue / 65536.0, 1.0});
}

void CPScrollerView::GetScrollArea(Rect* area)
{
    GetFrame(area);
}

void CPScrollerView::GetHScrollInfos(short* imageWidth, short* viewWidth, short* unit)
{
    if (mScrollingView)
        mScrollingView->GetHScrollInfos(imageWidth, viewWidth, unit);
}

void CPScrollerView::GetHScrollInfos(long* imageWidth, long* viewWidth, short* unit)
{
    if (mScrollingView)
        mScrollingView->GetHScrollInfos(imageWidth, viewWidth, unit);
}

void CPScrollerView::GetVScrollInfos(short* imageHeight, short* viewHeight, short* unit)
{
    if (mScrollingView)
        mScrollingView->GetVScrollInfos(imageHeight, viewHeight, unit);
}

void CPScrollerView::GetVScrollInfos(long* imageHeight, long* viewHeight, short* unit)
{
    if (mScrollingView)
        mScrollingView->GetVScrollInfos(imageHeight, viewHeight, unit);
}

// ---------------------------------------------------------------------------
// Host calls

void CPHostScrollerImageSize(CPPane& scroller, long* width, long* height)
{
    // Zeros stand wherever no answer comes: the scroller leaves the outputs untouched without a
    // scrolling view, and an error may interrupt the queries. If the second one throws, the width
    // already obtained is still returned.
    long imageWidth = 0, imageHeight = 0, view = 0;
    short unit = 0;
    CPDroppingErrors([&] {
        if (auto* pane = dynamic_cast<CPScrollerView*>(&scroller)) {
            pane->GetHScrollInfos(&imageWidth, &view, &unit);
            pane->GetVScrollInfos(&imageHeight, &view, &unit);
        }
    });
    *width = imageWidth;
    *height = imageHeight;
}

CPView* CPHostScrollingPane(CPPane& scroller)
{
    // Null both for a pane that is not a scroller and for a scroller with no scrolling view set.
    auto* pane = dynamic_cast<CPScrollerView*>(&scroller);
    return pane ? pane->GetScrollingView() : nullptr;
}
