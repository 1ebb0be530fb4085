#pragma once
// The host of a scroller (for the sources and tests of platform/qt): a
// scroll area whose viewport holds the clip view, which shows the flipped
// background document from its bounds origin. Scroll bars show when the
// document is larger than the viewport. The wheel reaches the scroller's
// MouseWheel in pixels: a notch is 3 × 16 pixels, a touchpad's pixel delta
// passes as it is. The background paints its colour, when one was given,
// and hands left clicks (its own and the main pane's) to the scrolling
// pane.

#include "framework/ui/CPScrollerViews.h"
#include "platform/qt/bridge/QtHostView.h"

#include <QtGui/QColor>

#include <optional>

class QAbstractScrollArea;

class QtScrollerViewHost final : public QtPaneHost_T<CPScrollerViewHost> {
public:
    QtScrollerViewHost(CPPane& pane, const CPHostRect& frame);

    CPHostView& ContentView() override { return mDocument; }
    CPHostRect ClipFrame() const override;
    void ScrollPosition(double* x, double* y) const override;
    void ScrollPoint(double x, double y) override;
    void ScrollToOrigin() override { ScrollPoint(0, 0); }
    void SetMainScrollingView(CPPane& pane, double x, double y) override { mViews.SetMain(pane, x, y); }
    void AddOtherScrollingView(CPPane& pane, double x, double y) override { mViews.AddOther(pane, x, y); }
    void ForgetScrollingView(CPPane& pane) override { mViews.Forget(pane); }
    void SetAllViews() override;
    void RepositionViews() override;
    void SetBackgroundColor(const CPDeviceColor& color) override;
    void Refresh() override;

    QAbstractScrollArea* ScrollArea() const;
    QtHostView& Document() { return mDocument; }
    const std::optional<QColor>& BackgroundColor() const { return mBackground; }

    // For the widgets: the scroll bars moved; the viewport changed size.
    void ScrollBarsMoved();
    void ViewportResized();

private:
    void UpdateScrollBars();

    QtHostView mClip;
    QtHostView mDocument;
    CPScrollerViews mViews;
    std::optional<QColor> mBackground;
    bool mDontChangeBounds = false;
};
