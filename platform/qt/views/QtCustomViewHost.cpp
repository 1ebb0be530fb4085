#include "platform/qt/views/QtCustomViewHost.h"

#include "framework/ui/CPDroppingErrors.h"
#include "framework/ui/CPView.h"
#include "platform/qt/bridge/CPQuartzGraphicEnv.h"
#include "platform/qt/bridge/QtKeys.h"
#include "platform/qt/bridge/QtRectContains.h"

#include "system/MacRoman.h"

#include <QAbstractScrollArea>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <QWheelEvent>
#include <QTransform>
#include <QWidget>

#include <string>

namespace {

Point ViewPoint(const QPointF& position)
{
    return Point{CPHostCoordinate(position.y()), CPHostCoordinate(position.x())};
}

class CustomViewWidget final : public QWidget {
public:
    CustomViewWidget()
    {
        setMouseTracking(true);
        setFocusPolicy(Qt::NoFocus);
    }

    void Bind(QtCustomViewHost* host) { mHost = CPGuardedHost<QtCustomViewHost>(host); }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override
    {
        TakeClickFocus();
        Press(event, 1);
    }
    void mouseDoubleClickEvent(QMouseEvent* event) override
    {
        TakeClickFocus();
        Press(event, 2);
    }
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    CPView* View() const { return mHost ? mHost->BoundView() : nullptr; }
    // A widget position in the view's coordinates, shifted by its bounds.
    Point Where(const QPointF& position) const;
    void Press(QMouseEvent* event, short clickCount);
    void ShowHelp(QHelpEvent* event);
    void RefreshFocusPolicy();
    // A press on the view itself (or passed on by a child that leaves it)
    // makes it the keyboard target when it accepts that.
    void TakeClickFocus();
    bool InsideScrollArea() const;

    CPGuardedHost<QtCustomViewHost> mHost;
    // A primary press reached the view: its moves and release follow it.
    bool mPressed = false;
    // Eighths of a degree of the wheel not yet making a whole notch.
    QPoint mWheelRest;
    // The area of the tool tip shown last, and its text.
    Rect mValidToolTipRect{-1, -1, -1, -1};
    QString mToolTip;
};

Point CustomViewWidget::Where(const QPointF& position) const
{
    if (!mHost)
        return ViewPoint(position);
    const CPHostRect bounds = mHost->View().Bounds();
    return ViewPoint(position / mHost->HostView().DrawingScale() + QPointF(bounds.x, bounds.y));
}

bool CustomViewWidget::event(QEvent* event)
{
    switch (event->type()) {
        case QEvent::Polish:
        case QEvent::Show:
        case QEvent::Enter: RefreshFocusPolicy(); break;
        case QEvent::ToolTip: ShowHelp(static_cast<QHelpEvent*>(event)); return true;
        case QEvent::KeyPress: {
            // Tab and back-tab reach the view before Qt moves the focus on.
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab)
                break;
            key->ignore();
            keyPressEvent(key);
            if (!key->isAccepted() && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
                const bool forward = key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier);
                if (focusNextPrevChild(forward))
                    key->accept();
            }
            return true;  // an ignored key still goes on to the parent
        }
        default: break;
    }
    return QWidget::event(event);
}

void CustomViewWidget::RefreshFocusPolicy()
{
    CPView* view = View();
    const bool accepts = view && CPDroppingErrors([&] { return view->AcceptFocus(); });
    // Tab reaches it; a click takes the focus only where it lands on the
    // view (TakeClickFocus): Qt would hand it the focus of a click on a
    // control inside it that keeps none of its own, an image button of a
    // strip, and take it from the field that control acts on.
    setFocusPolicy(accepts ? Qt::TabFocus : Qt::NoFocus);
}

void CustomViewWidget::TakeClickFocus()
{
    if ((focusPolicy() & Qt::TabFocus) && isEnabled() && !hasFocus())
        setFocus(Qt::MouseFocusReason);
}

void CustomViewWidget::paintEvent(QPaintEvent* event)
{
    CPView* view = View();
    if (!view) {
        QWidget::paintEvent(event);
        return;
    }
    const CPHostRect bounds = mHost->View().Bounds();
    const short width = CPHostCoordinate(bounds.width);
    const short height = CPHostCoordinate(bounds.height);
    const short left = CPHostCoordinate(bounds.x);
    const short top = CPHostCoordinate(bounds.y);
    QPainter painter(this);
    // The bounds' corner comes to the widget's.
    CPQuartzGraphicEnv env(painter, Rect{top, left, CPHostCoordinate(bounds.y + bounds.height),
                                         CPHostCoordinate(bounds.x + bounds.width)});
    env.PlaceDrawingRect();
    // A scaled view draws its own coordinates that much larger.
    if (const double scale = mHost->HostView().DrawingScale(); scale != 1) {
        QTransform scaled;
        scaled.scale(scale, scale);
        scaled.translate(-double(left), -double(top));
        painter.setTransform(scaled);
    }
    // The whole image, whatever the dirty area.
    CPHostDrawView(*view, &env, width, height);
}

void CustomViewWidget::Press(QMouseEvent* event, short clickCount)
{
    CPView* view = View();
    const Qt::MouseButton button = event->button();
    const bool contextual = button == Qt::RightButton;
    if (!view || (button != Qt::LeftButton && !contextual) || (!contextual && mHost->HandlesMouseDown())) {
        event->ignore();  // on to the parent widget
        return;
    }
    event->accept();
    mPressed = !contextual;
    const std::unique_ptr<CPGraphicEnv> env = mHost->View().MakeGraphicEnv();
    const CPGuardedHost<QtCustomViewHost> host = mHost;
    CPHostClickInside(*view, env.get(), Where(event->position()), contextual ? 2 : 1, clickCount,
                      keyModifier(event->modifiers()));
    if (!contextual && host)  // unless the click took the host away
        host->View().SetNeedsDisplay();
}

void CustomViewWidget::mouseMoveEvent(QMouseEvent* event)
{
    CPView* view = View();
    if (!view) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    const Point where = Where(event->position());
    if (mPressed && (event->buttons() & Qt::LeftButton)) {
        const std::unique_ptr<CPGraphicEnv> env = mHost->View().MakeGraphicEnv();
        const CPGuardedHost<QtCustomViewHost> host = mHost;
        CPHostMouseDragged(*view, env.get(), where, keyModifier(event->modifiers()));
        if (host)
            event->accept();
        return;
    }
    if (!QtCursorArea::Holds(this, where)) {
        Rect area{-1, -1, -1, -1};
        const CPGuardedHost<QtCustomViewHost> host = mHost;
        CPDroppingErrors([&] {
            view->UpdateCursor(where, &area);
            return true;
        });
        if (!host)
            return;
        QtCursorArea::Set(this, area);
    }
    QWidget::mouseMoveEvent(event);
}

void CustomViewWidget::mouseReleaseEvent(QMouseEvent* event)
{
    CPView* view = View();
    if (!view || !mPressed || event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    mPressed = false;
    event->accept();
    const std::unique_ptr<CPGraphicEnv> env = mHost->View().MakeGraphicEnv();
    CPHostMouseUp(*view, env.get(), Where(event->position()), keyModifier(event->modifiers()));
}

bool CustomViewWidget::InsideScrollArea() const
{
    for (const QWidget* parent = parentWidget(); parent; parent = parent->parentWidget()) {
        if (qobject_cast<const QAbstractScrollArea*>(parent))
            return true;
    }
    return false;
}

void CustomViewWidget::wheelEvent(QWheelEvent* event)
{
    CPView* view = View();
    if (!view || InsideScrollArea()) {
        event->ignore();  // a scroller scrolls its own content
        return;
    }
    event->accept();
    // Whole notches (120 eighths of a degree), positive upwards or leftwards;
    // finer wheels and touchpads add up to them.
    mWheelRest += event->angleDelta();
    const int vertical = mWheelRest.y() / 120;
    const int horizontal = mWheelRest.x() / 120;
    mWheelRest -= QPoint(horizontal * 120, vertical * 120);
    const Point where = Where(event->position());
    const short modifiers = keyModifier(event->modifiers());
    const CPGuardedHost<QtCustomViewHost> host = mHost;
    if (vertical != 0)
        CPHostMouseWheel(*view, where, true, vertical, modifiers);
    view = host ? View() : nullptr;  // the wheel may have taken it away
    if (view && horizontal != 0)
        CPHostMouseWheel(*view, where, false, horizontal, modifiers);
}

void CustomViewWidget::ShowHelp(QHelpEvent* event)
{
    CPView* view = View();
    const Point where = Where(event->pos());
    if (view && !RectContains(mValidToolTipRect, where)) {
        unsigned char text[256] = {0};
        Rect area{-1, -1, -1, -1};
        const CPGuardedHost<QtCustomViewHost> host = mHost;
        const bool shown = CPDroppingErrors([&] { return view->GetHelp(where, text, &area); });
        if (!host)
            return;
        mValidToolTipRect = shown ? area : Rect{-1, -1, -1, -1};
        mToolTip =
            shown
                ? QString::fromStdString(MacRomanToUtf8(std::string(reinterpret_cast<const char*>(text + 1), text[0])))
                : QString();
    }
    if (!view || mToolTip.isEmpty()) {
        QToolTip::hideText();
        event->ignore();
        return;
    }
    const QRect area(mValidToolTipRect.left, mValidToolTipRect.top, mValidToolTipRect.right - mValidToolTipRect.left,
                     mValidToolTipRect.bottom - mValidToolTipRect.top);
    QToolTip::showText(event->globalPos(), mToolTip, this, area);
}

void CustomViewWidget::keyPressEvent(QKeyEvent* event)
{
    CPView* view = View();
    const unsigned char code = getChar(*event);
    if (view && code != 0 && CPHostKeyDown(*view, code, keyModifier(event->modifiers()))) {
        event->accept();
        return;
    }
    event->ignore();  // Qt's own handling: the parent widget, shortcuts
}

}  // namespace

QtCustomViewHost::QtCustomViewHost(CPView& view, const CPHostRect& frame)
    : QtPaneHost_T<CPCustomViewHost>(&view, new CustomViewWidget, frame)
{
    static_cast<CustomViewWidget*>(HostView().Widget())->Bind(this);
}

CPView* QtCustomViewHost::BoundView() const
{
    return dynamic_cast<CPView*>(Pane());
}
