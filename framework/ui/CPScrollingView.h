#pragma once
// Scrolling views and the scroller that shows them.
//
// A CPScrollingView is a view whose image may be larger than the view; it
// keeps the image's size and answers scroll questions. Placed in a
// CPScrollerView, whose host owns the platform scroll view, it scrolls
// through its scroller (GetScrollerView, overridden by the views that live
// in one); without a scroller its scroll position is its view's bounds
// origin, in top-left coordinates, read and written alike.
//
// The first pane added to a scroller is its main scrolling pane; the later
// ones are secondary (row headers, rulers) and follow the main one
// vertically only. Scroll units are single pixels.

#include "framework/ui/CPView.h"

class CPScrollerView;

class CPScrollingView : public CPView {
public:
    // The image frame starts as the view's frame in its parent.
    CPScrollingView(CPPaneContainer* window, CPPane* parent, unsigned int paneId, long left, long top, long width,
                    long height, long resizing);
    ~CPScrollingView() override = default;

    // The frame in the parent's coordinates, not the bounds.
    void GetFrame(Rect* frame) override;
    void GetImageOffset(short* h, short* v) override;
    bool MakeFastDrawingImage(CPGraphicEnv* env) override;
    bool DrawFastDrawingImage(CPGraphicEnv* env, Rect imageRect, Rect area) override;
    void SetClipRect(Rect& r) override;
    // The part of the view not hidden by the scroll view's clipping, in the
    // view's own coordinates.
    void GetClipRect(Rect* r) override;
    void GetImageSize(short* width, short* height) override;

    // (0, 0, image height, image width).
    virtual void GetImageFrame(Rect* frame);
    virtual long GetImageHeight();
    virtual long GetImageWidth();
    virtual void GetImageSize(long* width, long* height);
    // With refresh, the whole view is marked for redrawing, even while
    // printing.
    virtual void SetImageFrame(Rect& frame, bool refresh);
    // A new size makes the scroller lay its panes out again; ResizeImageTo
    // also scrolls it back to the origin.
    virtual void ResizeImageTo(long width, long height, bool refresh);
    virtual void ResizeImageBy(long dw, long dh, bool refresh);
    // Null: only views placed in a scroller override it.
    virtual CPScrollerView* GetScrollerView();
    // Units are one pixel and cannot be changed.
    virtual void SetScrollUnits(long h, long v);
    virtual void GetScrollUnits(short* h, short* v);
    virtual void GetScrollUnits(long* h, long* v);
    virtual void GetScrollPosition(short* h, short* v);
    virtual void GetScrollPosition(long* h, long* v);
    // Then Refresh() when asked, then the hook.
    virtual void ScrollTo(long h, long v, bool refresh);
    // Nothing at all for (0, 0).
    virtual void ScrollBy(long dh, long dv, bool refresh);
    // Hooks run after a scroll, for views whose headers follow.
    virtual void ScrolledTo(short h, short v, bool refresh);
    virtual void ScrolledBy(short dh, short dv, bool refresh);
    // Image size, the view's size and the unit along each axis.
    virtual void GetHScrollInfos(short* imageWidth, short* viewWidth, short* unit);
    virtual void GetHScrollInfos(long* imageWidth, long* viewWidth, short* unit);
    virtual void GetVScrollInfos(short* imageHeight, short* viewHeight, short* unit);
    virtual void GetVScrollInfos(long* imageHeight, long* viewHeight, short* unit);

private:
    Rect mImageFrame{};
};

class CPScrollerView : public CPPane, public CPPlatformScrollerView {
public:
    CPScrollerView(CPPaneContainer* window, CPPane* parent, unsigned int paneId, long left, long top, long width,
                   long height, long resizing);
    ~CPScrollerView() override;

    // Into the document; -1 sizes run to the clip view's edges. The first
    // pane becomes the main scrolling pane, later ones secondary.
    void AddSubPane(CPPane* pane, unsigned int paneId, long left, long top, long width, long height,
                    long resizing) override;
    void RemoveSubPane(CPPane* pane) override;
    // The host lays the document out itself.
    void SizeChanged(short width, short height) override;
    // Scrolls by minus the delta along the wheel's axis.
    void MouseWheel(CPGraphicEnv* env, Point where, bool vertical, long delta, short modifiers) override;

    virtual void IScrollerView();
    // Not owned; the pane whose extents size the document.
    virtual void SetScrollingView(CPScrollingView* view);
    virtual CPScrollingView* GetScrollingView();
    // The frame less 15 at the right and at the bottom, for the scroll bars.
    virtual void GetInsideFrame(Rect* frame);
    // The clip view's origin in the document.
    virtual void GetScrollPosition(short* h, short* v);
    virtual void GetScrollPosition(long* h, long* v);
    virtual void ScrollBy(long dh, long dv, bool refresh);
    virtual void ScrollTo(long h, long v, bool refresh);
    // The host sizes and places its panes again.
    virtual void AdjustScroll();
    // Given to the host with each component divided by 65536.
    virtual void SetBackgroundColor(const RGBColor& color);
    virtual void GetScrollArea(Rect* area);
    // The scrolling view's; outputs untouched without one.
    virtual void GetHScrollInfos(short* imageWidth, short* viewWidth, short* unit);
    virtual void GetHScrollInfos(long* imageWidth, long* viewWidth, short* unit);
    virtual void GetVScrollInfos(short* imageHeight, short* viewHeight, short* unit);
    virtual void GetVScrollInfos(long* imageHeight, long* viewHeight, short* unit);

    RGBColor GetBackgroundColor() const { return mBackgroundColor; }

private:
    CPScrollerViewHost* Host() const;

    CPScrollingView* mScrollingView = nullptr;
    RGBColor mBackgroundColor{};
};

// What scroller hosts call; each drops what the framework throws.
// The image extents of the scroller's scrolling view; 0 without one.
void CPHostScrollerImageSize(CPPane& scroller, long* width, long* height);
// The scroller's scrolling view, which receives the document's clicks.
CPView* CPHostScrollingPane(CPPane& scroller);
