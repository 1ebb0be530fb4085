#pragma once
// The Qt side of a pane's view, and the base of every Qt host (for the
// sources and tests of platform/qt).
//
// A QtHostView owns one widget and keeps the frame in doubles, as the
// framework reads it; the widget gets the frame truncated to whole pixels.
// Qt has no resizing masks, so the view applies them: when its size
// changes, through SetFrame or because Qt resized the widget, each subview
// gets CPAutoresizeFrame and then the pane of the view's host hears of the
// new size. The widget is released, never deleted, with the view
// (QtWidgetRelease.h); the widgets of subviews still inside are taken out
// first, so that Qt never deletes a widget another host owns.

#include "framework/ui/CPPaneHost.h"
#include "platform/qt/bridge/QtWidgetRelease.h"

#include <QtCore/QPointer>
#include <QtCore/QTimer>
#include <QtGui/QImage>

#include <functional>
#include <memory>
#include <vector>

// A capture of a view: an image of its frame's size.
class QtContentImage final : public CPContentImage {
public:
    explicit QtContentImage(QImage image) : mImage(std::move(image)) {}
    const QImage& Image() const { return mImage; }

private:
    QImage mImage;
};

class ORV_EXPORTED QtHostView : public CPHostView {
public:
    // Takes the widget over. The pane of `host` (not owned; null for a view
    // that belongs to no pane, like a box's content) hears of size changes.
    QtHostView(QWidget* widget, const CPHostRect& frame, CPPaneHost* host = nullptr);
    ~QtHostView() override;
    QtHostView(const QtHostView&) = delete;
    QtHostView& operator=(const QtHostView&) = delete;

    // Null once Qt deleted it along with a parent.
    QWidget* Widget() const { return mWidget.Get(); }

    CPHostRect Frame() const override { return mFrame; }
    void SetFrame(const CPHostRect& frame) override;
    CPHostRect Bounds() const override { return CPHostRect{mBoundsX, mBoundsY, mFrame.width, mFrame.height}; }
    // Qt has no bounds origin: the subviews' widgets are placed less it, and
    // the views that draw translate by it.
    void SetBoundsOrigin(double x, double y) override;
    bool IsHidden() const override { return mHidden; }
    // A view outside any superview stays off the screen whatever its flag.
    void SetHidden(bool hidden) override;
    void AddSubview(CPHostView& subview) override;
    void RemoveFromSuperview() override;
    CPHostView* Superview() const override { return mSuperview; }
    void SetAutoresizingMask(unsigned int mask) override { mMask = mask; }
    unsigned int AutoresizingMask() const override { return mMask; }
    void SetNeedsDisplay() override;
    void SetNeedsDisplayInRect(const CPHostRect& r) override;
    // A repaint of the widget, when it is shown.
    void DisplayNow() override;
    bool IsFirstResponder() const override;
    bool IsDarkMode() const override;
    void CursorChanged() override;
    void MouseLocation(double* x, double* y) const override;
    // The widget as it shows now, children included; null for an empty frame.
    std::unique_ptr<CPContentImage> CacheDisplay() override;
    // An environment over an image of the frame's size, which it owns.
    std::unique_ptr<CPGraphicEnv> MakeGraphicEnv() override;

    // Scales the view's own coordinates by `ratio` on both axes, relative to
    // their present scale: its subviews show larger or smaller (their places,
    // sizes and fonts) and so does what it draws; its frame stays.
    void ScaleUnitSquare(double ratio);
    // How many pixels one unit of the view's own coordinates covers: the
    // product of its scale and of every superview's.
    double DrawingScale() const;

    // Runs when the view's size changed, after the subviews followed and
    // before the pane hears of it: for the views a host places itself.
    void SetResizeHook(std::function<void()> hook) { mResizeHook = std::move(hook); }

private:
    class ResizeWatcher;
    friend class ResizeWatcher;

    void ApplyGeometry();
    // ApplyGeometry for every view below this one.
    void ApplySubviewGeometry();
    // The pixels per unit of the superview's coordinates.
    double SuperviewScale() const { return mSuperview ? mSuperview->DrawingScale() : 1.0; }
    // The size went from (oldWidth, oldHeight) to the frame's.
    void SizeChangedFrom(double oldWidth, double oldHeight);
    void WidgetResized();

    QtOwnedWidget<QWidget> mWidget;
    CPHostRect mFrame;
    double mBoundsX = 0;
    double mBoundsY = 0;
    double mScale = 1;
    bool mHidden = false;
    unsigned int mMask = 0;
    QtHostView* mSuperview = nullptr;
    std::vector<QtHostView*> mSubviews;
    CPPaneHost* mHost;
    std::function<void()> mResizeHook;
    // Expires with the view, for the loops that call into the framework.
    std::shared_ptr<const bool> mAlive = std::make_shared<const bool>(true);
};

// The area in which the cursor a custom view set last holds: while the mouse
// moves inside it over the same widget, the view is not asked again. One for
// all views, as there is one cursor; a view's CursorChanged forgets it.
struct QtCursorArea {
    static bool Holds(const QWidget* widget, Point where);
    static void Set(QWidget* widget, Rect area);
    static void Forget();
};

// The idle timer of a host: a repeating tick of 0.1 s while started.
// Starting again restarts the one timer.
class ORV_EXPORTED QtIdleTimer {
public:
    explicit QtIdleTimer(std::function<void()> tick) : mTick(std::move(tick)) {}
    // The timer is stopped now and deleted when the event loop next runs:
    // the host may die inside the timer's own tick.
    ~QtIdleTimer();
    QtIdleTimer(const QtIdleTimer&) = delete;
    QtIdleTimer& operator=(const QtIdleTimer&) = delete;

    void Start();
    void Stop();
    bool IsRunning() const;
    // Null until first started.
    QTimer* Timer() const { return mTimer.data(); }

private:
    std::function<void()> mTick;
    QPointer<QTimer> mTimer;
};

// The host base: the pane it is bound to, its view and the idle timer.
// After unbinding (SetCPPane(nullptr)) no call reaches a pane.
template <class Kind>
class QtPaneHost_T : public Kind {
public:
    QtPaneHost_T(CPPane* pane, QWidget* widget, const CPHostRect& frame)
        : mPane(pane), mView(widget, frame, this), mTimer([this] {
              if (mPane)
                  CPHostSpendIdleTime(*mPane);
          })
    {
    }

    CPHostView& View() override { return mView; }
    CPPane* Pane() const override { return mPane; }
    void SetCPPane(CPPane* pane) override
    {
        if (!pane)
            mTimer.Stop();
        mPane = pane;
    }
    void StartTimer() override { mTimer.Start(); }
    void StopTimer() override { mTimer.Stop(); }

    QtHostView& HostView() { return mView; }
    const QtIdleTimer& IdleTimer() const { return mTimer; }

private:
    CPPane* mPane;
    QtHostView mView;
    QtIdleTimer mTimer;
};
