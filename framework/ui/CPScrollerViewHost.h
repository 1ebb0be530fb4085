#pragma once
// The host of one kind of pane (see framework/ui/CPPaneHost.h for what
// every host is and does).

#include "framework/ui/CPPaneHost.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// A scroll view (CPScrollerView). Its view holds a clip view that shows a
// part of a flipped document view; the document is ContentView() and
// receives the sub-panes. The first pane placed is the main scrolling pane:
// the host sizes the document to the scroller's image extents plus the main
// pane's place, never smaller than the clip view, and scrolls the main pane
// on both axes; the other panes (row headers) scroll only vertically and
// stay in place horizontally. Left clicks on the document's background and
// on the main pane reach the scroller's scrolling pane (ClickInside, kind 1)
// in that pane's coordinates.
class CPScrollerViewHost : public CPPaneHost {
public:
    // In the scroll view's coordinates: the scroll view less its visible
    // scroll bars.
    virtual CPHostRect ClipFrame() const = 0;
    // The clip view's bounds origin in the document's coordinates.
    virtual void ScrollPosition(double* x, double* y) const = 0;
    // Brings the document's point (x, y) to the clip's top-left corner, as
    // far as the document allows.
    virtual void ScrollPoint(double x, double y) = 0;
    virtual void ScrollToOrigin() = 0;
    // `pane`'s view is in the document, placed at (x, y).
    virtual void SetMainScrollingView(CPPane& pane, double x, double y) = 0;
    virtual void AddOtherScrollingView(CPPane& pane, double x, double y) = 0;
    // The pane left the scroller: the host no longer places it.
    virtual void ForgetScrollingView(CPPane& pane) = 0;
    // Sizes the document and the panes from the extents, then repositions.
    virtual void SetAllViews() = 0;
    // Places the panes for the scroll position.
    virtual void RepositionViews() = 0;
    // Painted behind the panes; none until set.
    virtual void SetBackgroundColor(const CPDeviceColor& color) = 0;
    virtual void Refresh() = 0;
};
