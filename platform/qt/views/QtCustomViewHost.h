#pragma once
// The host of a view that draws itself (for the sources and tests of
// platform/qt). Its widget draws the whole image of the view at every
// paint, turns presses into clicks (kind 1 primary, 2 contextual, with the
// click count and the modifier word), keys into the codes of QtKeys.h, and
// mouse moves into cursor questions, asked again only when the mouse leaves
// the area the view gave last; tool tips come from the view's help. After a
// primary press that reached the view, the moves of the held button and
// its release go to the view instead. The wheel reaches the view's
// MouseWheel in whole notches, positive upwards or leftwards, unless the
// view lies in a scroller, which scrolls. The
// widget takes the keyboard focus when the view accepts it. Whatever the
// view leaves unhandled goes on to Qt.

#include "framework/ui/CPPaneHost.h"
#include "platform/qt/bridge/QtHostView.h"

class CPView;

class QtCustomViewHost final : public QtPaneHost_T<CPCustomViewHost> {
public:
    QtCustomViewHost(CPView& view, const CPHostRect& frame);

    // True: left presses go to Qt (the parent widget), not to the view.
    void SetHandleMouseDown(bool flag) override { mHandleMouseDown = flag; }
    bool HandlesMouseDown() const { return mHandleMouseDown; }
    // Null once unbound.
    CPView* BoundView() const;

private:
    bool mHandleMouseDown = false;
};
