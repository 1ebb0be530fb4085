/*
 * Shows a pane's document in a Qt scroll area. The viewport holds mClip, whose bounds origin is
 * the scroll position, and mClip holds mDocument, which is sized to the content. The scroll bars
 * settle the position: ScrollPoint sets them, and ScrollBarsMoved copies their values to the clip
 * and repositions the views. A new viewport size goes through ViewportResized to SetAllViews,
 * which sizes the document and then the bars. Wheel turns and presses on the background go to
 * framework functions that may take the pane away, so the host is looked up again afterwards.
 */
#include "platform/qt/views/QtScrollerViewHost.h"

#include "framework/ui/CPScrollingView.h"
#include "platform/qt/bridge/CPQuartzGraphicEnv.h"
#include "platform/qt/bridge/QtKeys.h"

#include <QtGui/QImage>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QWheelEvent>
#include <QtWidgets/QAbstractScrollArea>
#include <QtWidgets/QScrollBar>

#include <algorithm>
#include <cmath>

namespace {

// Wheel notches come in eighths of a degree, 120 a notch.
constexpr int kAngleUnitsPerNotch = 120;
constexpr int kPixelsPerNotch = 3 * 16;
// The document's size until the scroller lays it out.
constexpr double kInitialDocumentSize = 3000;

// A pixel distance, when the device gives one, is used as it is. Otherwise an angle of 120 gives
// 48 pixels and -60 gives -24. Multiplying first keeps parts of a notch, but an angle under 3
// units still rounds to 0.
long WheelDelta(int angle, int pixels)
{
    if (pixels != 0)
        return pixels;
    return long(angle) * kPixelsPerNotch / kAngleUnitsPerNotch;
}

class ScrollerArea final : public QAbstractScrollArea {
public:
    ScrollerArea()
    {
        setFrameShape(QFrame::NoFrame);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    }

    void Bind(QtScrollerViewHost* host) { mHost = CPGuardedHost<QtScrollerViewHost>(host); }

protected:
    // The distances are not needed, since ScrollBarsMoved reads the bars themselves. mHost is
    // empty until Bind and again once the host is gone.
    void scrollContentsBy(int, int) override
    {
        if (mHost)
            mHost->ScrollBarsMoved();
    }

    void resizeEvent(QResizeEvent* event) override
    {
        QAbstractScrollArea::resizeEvent(event);
        if (mHost)
            mHost->ViewportResized();
    }

    void wheelEvent(QWheelEvent* event) override
    {
        CPPane* pane = mHost.Pane();
        if (!pane) {
            // An ignored wheel event goes on to the parent widget.
            event->ignore();
            return;
        }
        event->accept();
        const QPointF position = event->position();
        // A Point takes the vertical coordinate first.
        const Point where{CPHostCoordinate(position.y()), CPHostCoordinate(position.x())};
        const short modifiers = keyModifier(event->modifiers());
        const long vertical = WheelDelta(event->angleDelta().y(), event->pixelDelta().y());
        const long horizontal = WheelDelta(event->angleDelta().x(), event->pixelDelta().x());
        // A diagonal turn makes two calls, the vertical one first.
        if (vertical != 0)
            CPHostMouseWheel(*pane, where, true, vertical, modifiers);
        pane = mHost.Pane();  // the wheel may have taken it away
        if (pane && horizontal != 0)
            CPHostMouseWheel(*pane, where, false, horizontal, modifiers);
    }

private:
    CPGuardedHost<QtScrollerViewHost> mHost;
};

// An environment over an image, for what a click draws as feedback: it
// holds the image it draws on.
struct ClickSurface {
    // An empty size would give a null image, on which a painter cannot begin, hence the minimum of
    // one pixel each way.
    explicit ClickSurface(QSize size) : image(size.expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied)
    {
        // A new QImage has undefined contents until it is filled.
        image.fill(Qt::transparent);
        painter.begin(&image);
    }
    // The image is declared before the painter, so it is destroyed after it; a painter must not
    // outlive what it paints on.
    QImage image;
    QPainter painter;
};

// ClickSurface has to stay the first base: bases are built in order, and the environment's
// constructor is given the painter that ClickSurface has just set up.
class ClickGraphicEnv final : private ClickSurface, public CPQuartzGraphicEnv {
public:
    // `visible` is the part of the view shown, in the view's coordinates.
    explicit ClickGraphicEnv(const Rect& visible)
        : ClickSurface(QSize(visible.right - visible.left, visible.bottom - visible.top)),
          CPQuartzGraphicEnv(painter, visible)
    {
        PlaceDrawingRect();
    }
};

class ScrollerBackground final : public QWidget {
public:
    void Bind(QtScrollerViewHost* host) { mHost = CPGuardedHost<QtScrollerViewHost>(host); }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        // Without a colour nothing is painted, and what lies behind shows through.
        if (mHost && mHost->BackgroundColor()) {
            QPainter painter(this);
            painter.fillRect(event->rect(), *mHost->BackgroundColor());
        }
    }

    void mousePressEvent(QMouseEvent* event) override { Press(event, 1); }
    // Qt sends the first press of a double click as an ordinary press, so the target gets a click
    // with count 1 and then one with count 2.
    void mouseDoubleClickEvent(QMouseEvent* event) override { Press(event, 2); }

private:
    void Press(QMouseEvent* event, short clickCount)
    {
        CPPane* scroller = mHost.Pane();
        CPView* target = scroller && event->button() == Qt::LeftButton ? CPHostScrollingPane(*scroller) : nullptr;
        auto* view = target ? static_cast<QtHostView*>(target->GetCocoaView()) : nullptr;
        QWidget* widget = view ? view->Widget() : nullptr;
        if (widget) {
            // The press is on the background, so it goes through global coordinates to the
            // target's widget and may fall outside it. Adding the bounds origin gives the view's
            // own coordinates: 30 down in a view whose bounds start at 100 is 130.
            const QPointF local = widget->mapFromGlobal(mapToGlobal(event->position()));
            const CPHostRect bounds = view->Bounds();
            const Point where{CPHostCoordinate(local.y() + bounds.y), CPHostCoordinate(local.x() + bounds.x)};
            const CPHostRect visible = CPHostVisibleRect(*view);
            // A Rect is top, left, bottom, right: a visible part at x 10, y 20, 300 wide and 200
            // high becomes 20, 10, 220, 310, and the image is 300 by 200.
            ClickGraphicEnv env(Rect{CPHostCoordinate(visible.y), CPHostCoordinate(visible.x),
                                     CPHostCoordinate(visible.y + visible.height),
                                     CPHostCoordinate(visible.x + visible.width)});
            const CPGuardedHost<QtScrollerViewHost> host = mHost;
            CPHostClickInside(*target, &env, where, 1, clickCount, keyModifier(event->modifiers()));
            if (!host)
                return;  // the click took the scroller away, and this widget goes later
            update();
        }
        QWidget::mousePressEvent(event);
    }

    CPGuardedHost<QtScrollerViewHost> mHost;
};

}  // namespace

QtScrollerViewHost::QtScrollerViewHost(CPPane& pane, const CPHostRect& frame)
    : QtPaneHost_T<CPScrollerViewHost>(&pane, new ScrollerArea, frame),
      mClip(new QWidget, CPHostRect{0, 0, frame.width, frame.height}),
      mDocument(new ScrollerBackground, CPHostRect{0, 0, kInitialDocumentSize, kInitialDocumentSize})
{
    auto* area = static_cast<ScrollerArea*>(HostView().Widget());
    mClip.Widget()->setParent(area->viewport());
    // setParent hides a widget, so it has to be shown again.
    mClip.Widget()->show();
    mClip.AddSubview(mDocument);
    static_cast<ScrollerBackground*>(mDocument.Widget())->Bind(this);
    area->Bind(this);
    // Resizes that came before Bind were not passed on, so the clip is fitted to the viewport once
    // by hand.
    ViewportResized();
}

QAbstractScrollArea* QtScrollerViewHost::ScrollArea() const
{
    return static_cast<QAbstractScrollArea*>(const_cast<QtScrollerViewHost*>(this)->HostView().Widget());
}

CPHostRect QtScrollerViewHost::ClipFrame() const
{
    QAbstractScrollArea* area = ScrollArea();
    if (!area)
        return CPHostRect{};
    const QRect r = area->viewport()->geometry();
    return CPHostRect{double(r.x()), double(r.y()), double(r.width()), double(r.height())};
}

void QtScrollerViewHost::ScrollPosition(double* x, double* y) const
{
    const CPHostRect bounds = mClip.Bounds();
    *x = bounds.x;
    *y = bounds.y;
}

void QtScrollerViewHost::ScrollPoint(double x, double y)
{
    QAbstractScrollArea* area = ScrollArea();
    if (!area)
        return;
    // The bars hold the document's limits; their own signals would come
    // back here, once, after both are set.
    QScrollBar* horizontal = area->horizontalScrollBar();
    QScrollBar* vertical = area->verticalScrollBar();
    const bool blockedH = horizontal->blockSignals(true);
    const bool blockedV = vertical->blockSignals(true);
    // Fractions are cut off, and the bar then clamps to its range: 10.7 becomes 10, and -3.2
    // becomes -3 and then 0.
    horizontal->setValue(static_cast<int>(std::trunc(x)));
    vertical->setValue(static_cast<int>(std::trunc(y)));
    horizontal->blockSignals(blockedH);
    vertical->blockSignals(blockedV);
    // The blocked signals never reach scrollContentsBy, so the move is carried out here.
    ScrollBarsMoved();
}

void QtScrollerViewHost::ScrollBarsMoved()
{
    QAbstractScrollArea* area = ScrollArea();
    if (!area)
        return;
    const double x = area->horizontalScrollBar()->value();
    const double y = area->verticalScrollBar()->value();
    const CPHostRect bounds = mClip.Bounds();
    // Bars that have not really moved cause no repositioning or repaint.
    if (bounds.x == x && bounds.y == y)
        return;
    mClip.SetBoundsOrigin(x, y);
    RepositionViews();
}

void QtScrollerViewHost::ViewportResized()
{
    QAbstractScrollArea* area = ScrollArea();
    if (!area)
        return;
    const QSize size = area->viewport()->size();
    const CPHostRect old = mClip.Frame();
    // Bars shown as needed change the viewport's size when they appear or go, which leads back
    // here during a layout; an unchanged size ends the round.
    if (old.width == size.width() && old.height == size.height())
        return;
    mClip.SetFrame(CPHostRect{0, 0, double(size.width()), double(size.height())});
    if (Pane() && mViews.MainPane())
        SetAllViews();
    else
        UpdateScrollBars();
}

void QtScrollerViewHost::UpdateScrollBars()
{
    QAbstractScrollArea* area = ScrollArea();
    if (!area)
        return;
    const CPHostRect clip = mClip.Frame();
    const CPHostRect document = mDocument.Frame();
    QScrollBar* horizontal = area->horizontalScrollBar();
    QScrollBar* vertical = area->verticalScrollBar();
    // A document 1000 wide in a clip of 300 scrolls from 0 to 700. One that fits gets the range 0
    // to 0, and its bar is hidden.
    horizontal->setRange(0, std::max(0, static_cast<int>(document.width - clip.width)));
    horizontal->setPageStep(std::max(1, static_cast<int>(clip.width)));
    vertical->setRange(0, std::max(0, static_cast<int>(document.height - clip.height)));
    vertical->setPageStep(std::max(1, static_cast<int>(clip.height)));
    // A shrinking range moves the bars, which scrolls through ScrollBarsMoved.
}

void QtScrollerViewHost::SetAllViews()
{
    CPPane* scroller = Pane();
    if (!scroller)
        return;
    // While this is set, bars moved by their new ranges still shift the clip, but RepositionViews
    // does nothing; the views are placed once, at the end, when all sizes are final.
    mDontChangeBounds = true;
    long imageWidth = 0, imageHeight = 0;
    CPHostScrollerImageSize(*scroller, &imageWidth, &imageHeight);
    // Asking for the image size may have taken the pane away. The flag has to be cleared on this
    // way out too, or repositioning would stay off.
    if (!Pane()) {
        mDontChangeBounds = false;
        return;
    }
    const CPHostRect clip = mClip.Frame();
    double width = 0, height = 0;
    mViews.DocumentSize(double(imageWidth), double(imageHeight), clip.width, clip.height, &width, &height);
    mViews.SizeViews(mDocument, width, height);
    // The ranges come from the frames of the document and the clip, so this has to follow
    // SizeViews.
    UpdateScrollBars();
    mDontChangeBounds = false;
    RepositionViews();
}

void QtScrollerViewHost::RepositionViews()
{
    if (mDontChangeBounds || !Pane() || !mViews.MainPane())
        return;
    // Only the horizontal offset is passed on.
    mViews.Reposition(mClip.Bounds().x);
    Refresh();
}

void QtScrollerViewHost::SetBackgroundColor(const CPDeviceColor& color)
{
    mBackground = QColor::fromRgbF(float(color.red), float(color.green), float(color.blue), float(color.alpha));
    // The document's widget is the one that paints the colour.
    mDocument.SetNeedsDisplay();
}

void QtScrollerViewHost::Refresh()
{
    if (QAbstractScrollArea* area = ScrollArea())
        area->viewport()->update();
}
