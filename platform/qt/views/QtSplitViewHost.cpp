/*
 * Lays out and animates a divided view: the layout decisions are left to mLogic, and the Qt side
 * is done here. Collapsing, restoring and dragging change mLogic first and then bring the handle
 * up to date; mouse moves arrive from DividerHandle through DragDivider. An animated change goes
 * through StartCollapseAnimation, which hands mLogic a callback to RunAnimation, and that blocks
 * in a local event loop. The host can be destroyed while that loop runs, so the code after it
 * tests a guarded reference before it uses a member.
 */
#include "platform/qt/views/QtSplitViewHost.h"

#include "framework/ui/CPSplitView.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QEventLoop>
#include <QtCore/QTimer>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QWidget>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// A frame of the animation every this many milliseconds.
constexpr int kAnimationStepMilliseconds = 15;

// Shared by all split views; a negative value means that each animation keeps the duration it was
// asked for.
double gAnimationSecondsForTesting = -1;

// Left and top rounded down, the size rounded up.
QRect RoundedPixelRect(const CPHostRect& r)
{
    // For example x 10.6 with width 1.2 gives pixel 10 and a width of 2; a negative size becomes
    // 0.
    return QRect(static_cast<int>(std::floor(r.x)), static_cast<int>(std::floor(r.y)),
                 std::max(0, static_cast<int>(std::ceil(r.width))), std::max(0, static_cast<int>(std::ceil(r.height))));
}

CPHostRect Between(const CPHostRect& from, const CPHostRect& to, double t)
{
    const auto mix = [t](double a, double b) { return a + (b - a) * t; };
    return CPHostRect{mix(from.x, to.x), mix(from.y, to.y), mix(from.width, to.width), mix(from.height, to.height)};
}

// A rectangle without width or height counts as absent; otherwise its origin would stretch the
// result. For example x 100 width 1 and x 101 width 4, with equal heights, join to x 100 width 5.
CPHostRect Union(const CPHostRect& a, const CPHostRect& b)
{
    if (a.width <= 0 || a.height <= 0)
        return b;
    if (b.width <= 0 || b.height <= 0)
        return a;
    const double left = std::min(a.x, b.x);
    const double top = std::min(a.y, b.y);
    const double right = std::max(a.x + a.width, b.x + b.width);
    const double bottom = std::max(a.y + a.height, b.y + b.height);
    return CPHostRect{left, top, right - left, bottom - top};
}

class SplitWidget final : public QWidget {
public:
    void Bind(QtSplitViewHost* host) { mHost = CPGuardedHost<QtSplitViewHost>(host); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (!mHost)
            return;
        const CPDeviceColor grey = kCPSplitDividerColor;
        QPainter painter(this);
        painter.fillRect(RoundedPixelRect(mHost->DividerRect()),
                         QColor::fromRgbF(float(grey.red), float(grey.green), float(grey.blue), float(grey.alpha)));
    }

    void childEvent(QChildEvent* event) override
    {
        QWidget::childEvent(event);
        // The platform tiles a split view again once a sub-view came in.
        if (event->type() == QEvent::ChildAdded && mHost) {
            // Qt sends ChildAdded while the child may still be under construction, so the layout
            // waits for the next pass of the event loop. The timer is dropped if this widget goes
            // first, and the guarded copy covers a host that goes first.
            const CPGuardedHost<QtSplitViewHost> host = mHost;
            QTimer::singleShot(0, this, [host] {
                if (host)
                    host->RepositionSubViews();
            });
        }
    }

private:
    CPGuardedHost<QtSplitViewHost> mHost;
};

// Turns mouse positions into positions in the split widget. The handle itself moves during a drag,
// so its own coordinates would shift under the pointer.
class DividerHandle final : public QWidget {
public:
    DividerHandle(QtSplitViewHost* host, bool stacked) : mHost(host), mStacked(stacked)
    {
        setCursor(stacked ? Qt::SplitVCursor : Qt::SplitHCursor);
    }

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() != Qt::LeftButton || !mHost) {
            event->ignore();
            return;
        }
        // Where in the divider it was taken, so that it does not jump.
        const CPHostRect divider = mHost->DividerRect();
        const QPointF inSplit = mapToParent(event->position());
        // With the divider at 200 and a press at 203 the offset is 3, so a move to 250 asks for
        // position 247.
        mGrabOffset = mStacked ? inSplit.y() - divider.y : inSplit.x() - divider.x;
        mDragging = true;
        event->accept();
    }

    void mouseMoveEvent(QMouseEvent* event) override
    {
        if (!mDragging || !mHost)
            return;
        const QPointF inSplit = mapToParent(event->position());
        mHost->DragDivider((mStacked ? inSplit.y() : inSplit.x()) - mGrabOffset);
    }

    void mouseReleaseEvent(QMouseEvent*) override { mDragging = false; }

private:
    CPGuardedHost<QtSplitViewHost> mHost;
    bool mStacked;
    bool mDragging = false;
    double mGrabOffset = 0;
};

}  // namespace

QtSplitViewHost::QtSplitViewHost(CPPane& pane, const CPHostRect& frame, bool stacked)
    : QtPaneHost_T<CPSplitViewHost>(&pane, new SplitWidget, frame),
      mLogic(stacked),
      mHandle(new DividerHandle(this, stacked))
{
    static_cast<SplitWidget*>(HostView().Widget())->Bind(this);
    mHandle->setParent(HostView().Widget());
    mHandle->hide();
    // The platform's own resizing of the sub-views is not used.
    HostView().SetResizeHook([this] { RepositionSubViews(); });
}

QtSplitViewHost::~QtSplitViewHost()
{
    // Ends a local loop that is still on the stack; RunAnimation then finds its guarded reference
    // empty and returns false.
    StopCollapseAnimation();
}

void QtSplitViewHost::SetAnimationSecondsForTesting(double seconds)
{
    gAnimationSecondsForTesting = seconds;
}

QWidget* QtSplitViewHost::Handle() const
{
    return mHandle.Get();
}

void QtSplitViewHost::SetDividerPosition(int position, int index)
{
    mLogic.SetDividerPosition(Pane(), HostView(), position, index);
}

void QtSplitViewHost::RepositionSubViews()
{
    mLogic.RepositionSubViews(Pane(), HostView());
    PlaceHandle();
}

void QtSplitViewHost::CollapseSubView(int index, bool animate)
{
    mLogic.SetSubviewCollapsed(true, index);
    if (animate)
        StartCollapseAnimation(index, true, kCPSplitAnimationSeconds);
    else
        RepositionSubViews();
}

void QtSplitViewHost::UncollapseSubView(int index, bool animate)
{
    mLogic.SetSubviewCollapsed(false, index);
    if (animate)
        StartCollapseAnimation(index, false, kCPSplitAnimationSeconds);
    else
        RepositionSubViews();
}

void QtSplitViewHost::StartCollapseAnimation(int index, bool collapsing, double seconds)
{
    // An animation that is still running is told to end before the next one is planned.
    StopCollapseAnimation();
    if (gAnimationSecondsForTesting >= 0)
        seconds = gAnimationSecondsForTesting;
    const CPGuardedHost<QtSplitViewHost> host(this);
    // The call can last as long as the animation and can outlive this host, hence the test of both
    // the result and the guard before members are used again.
    const bool alive =
        mLogic.StartCollapseAnimation(Pane(), HostView(), index, collapsing, seconds,
                                      [this](const std::vector<CPHostView*>& views, const CPSplitAnimationPlan& plan,
                                             double duration) { return RunAnimation(views, plan, duration); });
    if (!alive || !host)
        return;
    PlaceHandle();
    HostView().SetNeedsDisplay();
}

bool QtSplitViewHost::RunAnimation(const std::vector<CPHostView*>& views, const CPSplitAnimationPlan& plan,
                                   double seconds)
{
    const CPGuardedHost<QtSplitViewHost> host(this);
    mHandle->hide();
    // Setting the end frames directly also keeps a zero duration out of the division by
    // milliseconds below.
    if (seconds <= 0) {
        views[0]->SetFrame(plan.end.first);
        views[1]->SetFrame(plan.end.second);
        return true;
    }
    views[0]->SetFrame(plan.start.first);
    views[1]->SetFrame(plan.start.second);

    QEventLoop loop;
    QTimer timer;
    QElapsedTimer clock;
    clock.start();
    const double milliseconds = seconds * 1000;
    QObject::connect(&timer, &QTimer::timeout, &loop, [&] {
        // The views are asked for again: a sub-pane may have gone meanwhile.
        CPPane* split = host.Pane();
        // The raw pointers in views are only good while the pane still lists the same sub-views;
        // on any difference the loop ends without touching them.
        if (!split || CPHostSplitSubViews(*split) != views) {
            loop.quit();
            return;
        }
        // Progress follows the clock, not the number of ticks, so late ticks do not lengthen the
        // animation. With 200 ms in all, 50 ms gives t 0.25 and eased about 0.146: a width going
        // from 100 to 0 is then about 85.
        const double t = std::min(1.0, double(clock.elapsed()) / milliseconds);
        const double eased = 0.5 - std::cos(t * std::numbers::pi) / 2;  // ease in and out
        views[0]->SetFrame(Between(plan.start.first, plan.end.first, eased));
        views[1]->SetFrame(Between(plan.start.second, plan.end.second, eased));
        if (t >= 1)
            loop.quit();
    });
    timer.start(kAnimationStepMilliseconds);
    mAnimationLoop = &loop;
    // Blocks here until quit. Mouse and key events stay queued meanwhile, so a drag cannot start
    // in the middle of the animation.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (!host)
        return false;
    // The loop is a local variable, so the pointer must not outlive this call.
    mAnimationLoop = nullptr;
    return true;
}

void QtSplitViewHost::StopCollapseAnimation()
{
    // quit only asks the loop to end; RunAnimation goes on once control is back in its exec.
    if (mAnimationLoop)
        mAnimationLoop->quit();
    mAnimationLoop = nullptr;
}

void QtSplitViewHost::SetDisplayCollapsedDivider(bool display)
{
    mLogic.SetDisplayCollapsedDivider(display);
    RepositionSubViews();
}

void QtSplitViewHost::DragDivider(double position)
{
    mLogic.DragDivider(Pane(), HostView(), position, 0);
    PlaceHandle();
    HostView().SetNeedsDisplay();
}

void QtSplitViewHost::PlaceHandle()
{
    QWidget* handle = mHandle.Get();
    CPPane* split = Pane();
    if (!handle)
        return;
    // While an animation runs the handle stays away, as the divider has no settled place;
    // PlaceHandle is called again after it.
    if (!split || mLogic.IsAnimating() || CPHostSplitSubViews(*split).size() != 2) {
        handle->hide();
        return;
    }
    const CPHostRect area = Union(mLogic.DividerRect(split, HostView()), mLogic.GrabArea(split));
    handle->setGeometry(RoundedPixelRect(area));
    handle->show();
    // Sub-views added later would lie above the handle and take its mouse events.
    handle->raise();
}
