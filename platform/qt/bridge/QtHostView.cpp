/*
 * Keeps a tree of views whose frames are doubles and mirrors it into Qt widgets measured in
 * pixels. A size change, whether from SetFrame or from Qt through ResizeWatcher, ends in
 * SizeChangedFrom, which resizes the subviews, runs the resize hook and then tells the pane. Scale
 * and bounds origin act downwards: a view's widget is placed by its superview's values, not its
 * own. Qt may delete a widget before its view, so methods that use it fetch it through Widget()
 * and test for null. The cursor area shared by all views and the idle timer are at the end.
 */
#include "platform/qt/bridge/QtHostView.h"

#include "platform/qt/bridge/CPQtBridge.h"
#include "platform/qt/bridge/CPQuartzGraphicEnv.h"
#include "platform/qt/bridge/QtPixels.h"

#include <QCursor>
#include <QEvent>
#include <QFont>
#include <QPainter>
#include <QTimer>
#include <QVariant>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace {

// The widget's font at `scale` times the size it has at scale 1, which it
// keeps from the first scaling on.
void ScaleWidgetFont(QWidget& widget, double scale)
{
    static const char* const kUnscaledSize = "orvUnscaledPointSize";
    const QVariant kept = widget.property(kUnscaledSize);
    // A widget that was never scaled keeps its font untouched at scale 1.
    if (!kept.isValid() && scale == 1)
        return;
    QFont font = widget.font();
    // Scaling starts from the kept size so that it doesn't compound: 12 points shown at scale 2 is
    // 24, and going on to scale 3 gives 36, not 72.
    const double unscaled = kept.isValid() ? kept.toDouble() : font.pointSizeF();
    if (!kept.isValid())
        widget.setProperty(kUnscaledSize, unscaled);
    // Qt reports -1 for a font whose size was set in pixels; such a font isn't scaled.
    if (unscaled <= 0)
        return;
    font.setPointSizeF(unscaled * scale);
    widget.setFont(font);
}

}  // namespace

// Tells the view when Qt resized its widget (a window's content follows its
// window, a tab's page its tab view). A child of the widget, so that it
// lives as long as the widget; the view forgets it when it goes.
class QtHostView::ResizeWatcher : public QObject {
public:
    ResizeWatcher(QtHostView* view, QWidget* widget) : QObject(widget), mView(view)
    {
        widget->installEventFilter(this);
    }
    // The widget, and this watcher with it, may outlast the view, so the view clears the pointer
    // before it goes.
    void Forget() { mView = nullptr; }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (mView && event->type() == QEvent::Resize && watched == parent())
            mView->WidgetResized();
        // The widget still handles its own resize event.
        return false;
    }

private:
    QtHostView* mView;
};

QtHostView::QtHostView(QWidget* widget, const CPHostRect& frame, CPPaneHost* host)
    : mWidget(widget), mFrame(frame), mHost(host)
{
    // No leak: the widget is the watcher's parent and deletes it.
    new ResizeWatcher(this, widget);
    ApplyGeometry();
}

QtHostView::~QtHostView()
{
    // Takes this view out of its superview's list, which would otherwise hold a dangling pointer.
    RemoveFromSuperview();
    for (QtHostView* subview : mSubviews) {
        subview->mSuperview = nullptr;
        if (QWidget* widget = subview->Widget())
            widget->setParent(nullptr);
    }
    if (QWidget* widget = Widget()) {
        // ResizeWatcher has no Q_OBJECT macro, so qobject_cast can't be used to find it among the
        // children.
        for (QObject* child : widget->children())
            if (auto* watcher = dynamic_cast<ResizeWatcher*>(child))
                watcher->Forget();
    }
}

void QtHostView::ApplyGeometry()
{
    QWidget* widget = Widget();
    if (!widget)
        return;
    // A widget outside any other is a window of its own: the frame's origin
    // is not its place on the screen.
    const double scale = SuperviewScale();
    // Example: x 10 and width 100 in a superview of scale 2 and bounds origin 20 give pixel x 20
    // and width 200; the translation by -40 then puts the widget at -20.
    QRect r = PixelRect(CPHostRect{mFrame.x * scale, mFrame.y * scale, mFrame.width * scale, mFrame.height * scale});
    if (mSuperview)
        r.translate(-Pixels(mSuperview->mBoundsX * scale), -Pixels(mSuperview->mBoundsY * scale));
    if (widget->isWindow())
        widget->resize(r.size());
    else
        widget->setGeometry(r);
    ScaleWidgetFont(*widget, scale);
}

void QtHostView::ApplySubviewGeometry()
{
    // Only widgets and fonts change here. The frames stay as they are, so no pane is told of a new
    // size.
    for (QtHostView* subview : mSubviews) {
        subview->ApplyGeometry();
        subview->ApplySubviewGeometry();
    }
}

double QtHostView::DrawingScale() const
{
    return SuperviewScale() * mScale;
}

void QtHostView::ScaleUnitSquare(double ratio)
{
    // Written as a negated comparison so that NaN is rejected along with zero and negative ratios.
    // A bad ratio would spoil mScale for good, as later ones multiply into it.
    if (!(ratio > 0) || !std::isfinite(ratio) || ratio == 1)
        return;
    mScale *= ratio;
    // This view's own widget depends on the superview's scale alone, so only those below are
    // placed again.
    ApplySubviewGeometry();
    SetNeedsDisplay();
}

void QtHostView::SetBoundsOrigin(double x, double y)
{
    if (x == mBoundsX && y == mBoundsY)
        return;
    mBoundsX = x;
    mBoundsY = y;
    // One level is enough, since deeper widgets move along with their parents.
    for (QtHostView* subview : mSubviews)
        subview->ApplyGeometry();
    SetNeedsDisplay();
}

void QtHostView::SetFrame(const CPHostRect& frame)
{
    const CPHostRect old = mFrame;
    mFrame = frame;
    ApplyGeometry();
    // Compares the doubles, not the pixels: going from 100.2 to 100.4 is still passed on, while a
    // mere move is not.
    if (old.width != frame.width || old.height != frame.height)
        SizeChangedFrom(old.width, old.height);
}

void QtHostView::WidgetResized()
{
    QWidget* widget = Widget();
    if (!widget)
        return;
    const QRect geometry = widget->geometry();
    const double scale = widget->isWindow() ? 1.0 : SuperviewScale();
    const CPHostRect shown{0, 0, mFrame.width * scale, mFrame.height * scale};
    // Also protects fractions: a width of 100.7 shows as 100 pixels, and reading that back would
    // cut the frame to 100.
    if (geometry.size() == PixelRect(shown).size())
        return;  // our own SetFrame, or a resize Qt had kept for later
    const CPHostRect old = mFrame;
    if (!widget->isWindow()) {
        // The inverse of ApplyGeometry: pixel x -20 at scale 2 with bounds origin 20 gives -10 +
        // 20 = 10.
        mFrame.x = geometry.x() / scale + (mSuperview ? mSuperview->mBoundsX : 0);
        mFrame.y = geometry.y() / scale + (mSuperview ? mSuperview->mBoundsY : 0);
    }
    mFrame.width = geometry.width() / scale;
    mFrame.height = geometry.height() / scale;
    SizeChangedFrom(old.width, old.height);
}

void QtHostView::SizeChangedFrom(double oldWidth, double oldHeight)
{
    // A subview's pane may change this view's subviews, or end this view,
    // from its size change.
    const std::weak_ptr<const bool> alive = mAlive;
    // Iterates over a copy, because the calls below may add or remove subviews and invalidate
    // iterators into mSubviews.
    const std::vector<QtHostView*> subviews = mSubviews;
    for (QtHostView* subview : subviews) {
        if (alive.expired())
            return;
        // A subview taken out meanwhile may already be destroyed. Its pointer is only compared
        // here, not followed.
        if (std::find(mSubviews.begin(), mSubviews.end(), subview) == mSubviews.end())
            continue;
        subview->SetFrame(
            CPAutoresizeFrame(subview->mFrame, subview->mMask, oldWidth, oldHeight, mFrame.width, mFrame.height));
    }
    if (alive.expired())
        return;
    if (mResizeHook)
        mResizeHook();
    // The hook may end this view (a window closed from its own resize).
    if (alive.expired() || !mHost)
        return;
    if (CPPane* pane = mHost->Pane())
        CPHostSizeChanged(*pane, mFrame.width, mFrame.height);
}

void QtHostView::SetHidden(bool hidden)
{
    mHidden = hidden;
    QWidget* widget = Widget();
    // Showing a widget without a parent would open it as a window of its own. The flag is kept and
    // AddSubview applies it later.
    if (widget && widget->parentWidget())
        widget->setVisible(!hidden);
}

void QtHostView::AddSubview(CPHostView& subview)
{
    // Every view of the Qt hosts is a QtHostView.
    auto& view = static_cast<QtHostView&>(subview);
    QWidget* widget = Widget();
    QWidget* child = view.Widget();
    if (!widget || !child || &view == this || view.mSuperview == this)
        return;
    // A view has one superview at most, so it leaves the old one's list before joining this one.
    view.RemoveFromSuperview();
    child->setParent(widget);
    mSubviews.push_back(&view);
    view.mSuperview = this;
    view.ApplyGeometry();
    if (DrawingScale() != 1)
        view.ApplySubviewGeometry();  // the views inside it show at this scale too
    // Qt hides a widget when its parent changes, so it has to be shown again explicitly.
    child->setVisible(!view.mHidden);
}

void QtHostView::RemoveFromSuperview()
{
    if (!mSuperview)
        return;
    auto& siblings = mSuperview->mSubviews;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    mSuperview = nullptr;
    if (QWidget* widget = Widget())
        widget->setParent(nullptr);  // hidden by Qt; our flag stays as it was
}

void QtHostView::SetNeedsDisplay()
{
    if (QWidget* widget = Widget())
        widget->update();
}

void QtHostView::DisplayNow()
{
    if (QWidget* widget = Widget(); widget && widget->isVisible())
        widget->repaint();
}

void QtHostView::SetNeedsDisplayInRect(const CPHostRect& r)
{
    QWidget* widget = Widget();
    if (!widget)
        return;
    // The rectangle is in the view's own units, which match pixels in size only at scale 1; at
    // other scales the whole widget is repainted.
    if (DrawingScale() != 1) {
        widget->update();
        return;
    }
    // Whole pixels that cover the rectangle.
    const int left = Pixels(std::floor(r.x));
    const int top = Pixels(std::floor(r.y));
    // Edges are rounded outwards: x 1.2 with width 2.5 ends at 3.7, giving left 1, right 4 and
    // three pixels.
    const int right = Pixels(std::ceil(r.x + r.width));
    const int bottom = Pixels(std::ceil(r.y + r.height));
    if (right > left && bottom > top)
        widget->update(QRect(left, top, right - left, bottom - top));
}

bool QtHostView::IsFirstResponder() const
{
    QWidget* widget = Widget();
    // Asks for the focus widget of this widget's window, so the answer can be true while another
    // window is active.
    return widget && widget->window()->focusWidget() == widget;
}

bool QtHostView::IsDarkMode() const
{
    return CPQtIsDarkMode();
}

void QtHostView::CursorChanged()
{
    QtCursorArea::Forget();
}

void QtHostView::MouseLocation(double* x, double* y) const
{
    QWidget* widget = Widget();
    // With the widget gone the point is (0, 0), and the caller gets the bounds origin.
    const QPointF where = widget ? widget->mapFromGlobal(QCursor::pos()).toPointF() : QPointF();
    const double scale = DrawingScale();
    *x = where.x() / scale + mBoundsX;
    *y = where.y() / scale + mBoundsY;
}

std::unique_ptr<CPContentImage> QtHostView::CacheDisplay()
{
    QWidget* widget = Widget();
    if (!widget || widget->width() <= 0 || widget->height() <= 0)
        return nullptr;
    QImage image = widget->grab().toImage();
    if (image.isNull())
        return nullptr;
    return std::make_unique<QtContentImage>(std::move(image));
}

std::unique_ptr<CPGraphicEnv> QtHostView::MakeGraphicEnv()
{
    return CPMakeImageGraphicEnv(CPHostCoordinate(mFrame.width), CPHostCoordinate(mFrame.height));
}

// ---------------------------------------------------------------------------
// QtCursorArea

namespace {

// A QPointer turns null when its widget is deleted, so a later widget at the same address can't
// match by accident.
QPointer<QWidget> gValidCursorWidget;
Rect gValidCursorRect;

}  // namespace

bool QtCursorArea::Holds(const QWidget* widget, Point where)
{
    // The null test matters after Forget, when a null widget would otherwise equal the stored one.
    // Right and bottom are outside: left 10 and right 20 hold 10 to 19.
    return widget && gValidCursorWidget.data() == widget && where.v >= gValidCursorRect.top &&
           where.v < gValidCursorRect.bottom && where.h >= gValidCursorRect.left && where.h < gValidCursorRect.right;
}

void QtCursorArea::Set(QWidget* widget, Rect area)
{
    gValidCursorWidget = widget;
    gValidCursorRect = area;
}

void QtCursorArea::Forget()
{
    // The old rectangle can stay, since Holds fails without a widget.
    gValidCursorWidget = nullptr;
}

// ---------------------------------------------------------------------------
// QtIdleTimer

QtIdleTimer::~QtIdleTimer()
{
    if (QTimer* timer = mTimer.data()) {
        // The tick's lambda captures this object, so no further tick may come once it is gone.
        timer->stop();
        timer->deleteLater();
    }
}

void QtIdleTimer::Start()
{
    if (!mTimer) {
        mTimer = new QTimer;
        // The timer is its own context object because QtIdleTimer is not a QObject.
        QObject::connect(mTimer.data(), &QTimer::timeout, mTimer.data(), [this] { mTick(); });
    }
    mTimer->start(100);  // a running timer restarts: still one
}

void QtIdleTimer::Stop()
{
    if (QTimer* timer = mTimer.data())
        timer->stop();
}

bool QtIdleTimer::IsRunning() const
{
    return mTimer && mTimer->isActive();
}
