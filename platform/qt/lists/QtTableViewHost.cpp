#include "platform/qt/lists/QtTableViewHost.h"

#include "framework/lists/CPTableView.h"
#include "framework/ui/CPDroppingErrors.h"
#include "platform/qt/bridge/QtKeys.h"
#include "system/MacRoman.h"

#include <QtCore/QMimeData>
#include <QtGui/QDrag>
#include <QtGui/QGuiApplication>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QScrollBar>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

double Room(double size)
{
    return std::max(0.0, size);
}

std::int32_t Clamp32(std::int64_t value)
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

// The largest position along one axis: the cells beyond the visible part,
// made a whole number of cells by taking the visible part in whole cells
// (a zero cell size takes it as it is), and never less than `keep`.
std::int32_t MaxPosition(std::int64_t extent, std::int64_t visible, short cell, std::int32_t keep)
{
    visible = std::max<std::int64_t>(0, visible);
    if (extent - visible < keep)
        return keep;
    const std::int64_t whole = cell > 0 ? visible / cell * cell : visible;
    return Clamp32(std::max<std::int64_t>(0, extent - whole));
}

// Snapped down to a whole cell, in single precision as the scroll view
// constrains its points; clamped to [0, max].
std::int32_t Constrain(std::int32_t proposed, short cell, bool magnetized, std::int32_t max)
{
    float position = static_cast<float>(proposed);
    if (magnetized && cell > 0)
        position = std::trunc(position / static_cast<float>(cell)) * static_cast<float>(cell);
    if (position < 0)
        position = 0;
    if (position >= static_cast<float>(max))
        position = static_cast<float>(max);
    return static_cast<std::int32_t>(position);
}

}  // namespace

// Watches the mouse over the part views: where the last press fell (a
// header starts a resize drag from inside its press), then the moves and
// the release that reach the header holding the mouse while the drag runs.
class QtTableViewHost::DragFollower final : public QObject {
public:
    explicit DragFollower(QtTableViewHost& host) : mHost(&host) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease)
            return false;
        QtTableViewHost* host = mHost.Get();
        QWidget* area = host ? host->ScrollArea() : nullptr;
        if (!area || !watched->isWidgetType())
            return false;
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const QPointF position = area->mapFromGlobal(mouse->globalPosition());
        if (type == QEvent::MouseButtonPress)
            host->mLastMouse = position;
        else if (type == QEvent::MouseMove)
            host->DragTo(position);
        else if (mouse->button() == Qt::LeftButton)
            host->EndDrag();
        return false;
    }

private:
    CPGuardedHost<QtTableViewHost> mHost;
};

// ---------------------------------------------------------------------------
// The scroll area

QtTableScrollArea::QtTableScrollArea()
{
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setFocusPolicy(Qt::StrongFocus);
    // Light grey where no part covers the viewport.
    QPalette palette = viewport()->palette();
    palette.setColor(QPalette::Window, QColor(0xD3, 0xD3, 0xD3));
    viewport()->setPalette(palette);
    viewport()->setBackgroundRole(QPalette::Window);
    viewport()->setAutoFillBackground(true);
}

bool QtTableScrollArea::viewportEvent(QEvent* event)
{
    const bool handled = QAbstractScrollArea::viewportEvent(event);
    if (event->type() == QEvent::Resize && mHost)
        mHost->ViewportResized();
    return handled;
}

void QtTableScrollArea::scrollContentsBy(int, int)
{
    // The parts draw the table at the host's position: nothing to move.
    if (mHost)
        mHost->ScrollBarsMoved();
}

void QtTableScrollArea::keyPressEvent(QKeyEvent* event)
{
    const unsigned char code = getChar(*event);
    if (code != 0 && mHost && mHost->KeyDown(code, keyModifier(event->modifiers()))) {
        event->accept();
        return;
    }
    QAbstractScrollArea::keyPressEvent(event);
}

// ---------------------------------------------------------------------------
// The host

QtTableViewHost::QtTableViewHost(CPPane& pane, CPTableViewClient& client, const CPHostRect& frame)
    : QtPaneHost_T<CPTableViewHost>(&pane, new QtTableScrollArea, frame), mClient(client)
{
    ScrollArea()->Bind(this);
    mFollower = new DragFollower(*this);
    mFollower->setParent(ScrollArea());
    HostView().SetResizeHook([this] { ViewportResized(); });
}

QtTableViewHost::~QtTableViewHost() = default;

QtTableScrollArea* QtTableViewHost::ScrollArea() const
{
    return static_cast<QtTableScrollArea*>(const_cast<QtTableViewHost*>(this)->HostView().Widget());
}

CPTableView* QtTableViewHost::Table() const
{
    return dynamic_cast<CPTableView*>(Pane());
}

void QtTableViewHost::CellSize(short* width, short* height) const
{
    *width = *height = 0;
    if (CPTableView* table = Table())
        CPDroppingErrors([&] {
            *width = table->GetCellWidth(1);
            *height = table->GetCellHeight(1);
        });
}

std::int32_t QtTableViewHost::MaxScrollX() const
{
    QtTableScrollArea* area = ScrollArea();
    if (!area || !Pane())
        return 0;
    short rowHeaderWidth = 0, columnHeaderHeight = 0, cellWidth = 0, cellHeight = 0;
    std::int32_t width = 0, height = 0;
    const_cast<CPTableViewClient&>(mClient).TableBandSizes(&rowHeaderWidth, &columnHeaderHeight);
    const_cast<CPTableViewClient&>(mClient).TableCellsExtent(&width, &height);
    CellSize(&cellWidth, &cellHeight);
    return MaxPosition(width, area->viewport()->width() - rowHeaderWidth, cellWidth, mKeepX);
}

std::int32_t QtTableViewHost::MaxScrollY() const
{
    QtTableScrollArea* area = ScrollArea();
    if (!area || !Pane())
        return 0;
    short rowHeaderWidth = 0, columnHeaderHeight = 0, cellWidth = 0, cellHeight = 0;
    std::int32_t width = 0, height = 0;
    const_cast<CPTableViewClient&>(mClient).TableBandSizes(&rowHeaderWidth, &columnHeaderHeight);
    const_cast<CPTableViewClient&>(mClient).TableCellsExtent(&width, &height);
    CellSize(&cellWidth, &cellHeight);
    return MaxPosition(height, area->viewport()->height() - columnHeaderHeight, cellHeight, 0);
}

void QtTableViewHost::SetAllViews(bool add)
{
    QtTableScrollArea* area = ScrollArea();
    if (!area || !Pane())
        return;
    ++mLayouts;
    mInLayout = true;
    CPHostView* corner = mClient.TablePartView(CPTableViewPart::corner);
    CPHostView* columns = mClient.TablePartView(CPTableViewPart::columnHeader);
    CPHostView* rows = mClient.TablePartView(CPTableViewPart::rowHeader);
    CPHostView* cells = mClient.TablePartView(CPTableViewPart::cells);
    if (add) {
        for (CPHostView* view : {corner, columns, rows, cells})
            if (view) {
                HostView().AddSubview(*view);
                if (auto* part = dynamic_cast<QtHostView*>(view); part && part->Widget())
                    part->Widget()->installEventFilter(mFollower.data());
            }
        area->setFocus(Qt::OtherFocusReason);
    }
    // Laying the parts out may show or hide a scroll bar, which changes the
    // visible area: lay out again until it holds.
    for (int pass = 0; pass < 3; ++pass) {
        const QSize visible = area->viewport()->size();
        short rowHeaderWidth = 0, columnHeaderHeight = 0;
        mClient.TableBandSizes(&rowHeaderWidth, &columnHeaderHeight);
        const double w = rowHeaderWidth, h = columnHeaderHeight;
        if (corner)
            corner->SetFrame(CPHostRect{0, 0, w, h});
        if (columns)
            columns->SetFrame(CPHostRect{w, 0, Room(visible.width() - w), h});
        if (rows)
            rows->SetFrame(CPHostRect{0, h, w, Room(visible.height() - h)});
        if (cells)
            cells->SetFrame(CPHostRect{w, h, Room(visible.width() - w), Room(visible.height() - h)});
        UpdateScrollBars();
        if (area->viewport()->size() == visible)
            break;
    }
    mInLayout = false;
    ApplyPosition(mScrollX, mScrollY, true);
}

void QtTableViewHost::UpdateScrollBars()
{
    QtTableScrollArea* area = ScrollArea();
    if (!area)
        return;
    const QSize visible = area->viewport()->size();
    short rowHeaderWidth = 0, columnHeaderHeight = 0;
    mClient.TableBandSizes(&rowHeaderWidth, &columnHeaderHeight);
    mSettingBars = true;
    area->horizontalScrollBar()->setRange(0, MaxScrollX());
    area->horizontalScrollBar()->setPageStep(std::max(1, visible.width() - rowHeaderWidth));
    area->verticalScrollBar()->setRange(0, MaxScrollY());
    area->verticalScrollBar()->setPageStep(std::max(1, visible.height() - columnHeaderHeight));
    area->horizontalScrollBar()->setValue(mScrollX);
    area->verticalScrollBar()->setValue(mScrollY);
    mSettingBars = false;
}

void QtTableViewHost::ViewportResized()
{
    if (mInLayout || !Pane())
        return;
    // The visible area changed size: lay out, then put the position through
    // the constraint again.
    const std::int32_t x = mScrollX, y = mScrollY;
    SetAllViews(false);
    ScrollTo(x, y);
}

void QtTableViewHost::Refresh()
{
    HostView().SetNeedsDisplay();
    if (!Pane())
        return;
    for (CPTableViewPart part :
         {CPTableViewPart::corner, CPTableViewPart::columnHeader, CPTableViewPart::rowHeader, CPTableViewPart::cells})
        if (CPHostView* view = mClient.TablePartView(part))
            view->SetNeedsDisplay();
}

void QtTableViewHost::MarkScrolledParts()
{
    if (!Pane())
        return;
    for (CPTableViewPart part : {CPTableViewPart::columnHeader, CPTableViewPart::rowHeader, CPTableViewPart::cells})
        if (CPHostView* view = mClient.TablePartView(part))
            view->SetNeedsDisplay();
}

void QtTableViewHost::ScrollPosition(std::int32_t* x, std::int32_t* y) const
{
    *x = mScrollX;
    *y = mScrollY;
}

void QtTableViewHost::ApplyPosition(std::int32_t x, std::int32_t y, bool fromLayout)
{
    short cellWidth = 0, cellHeight = 0;
    CellSize(&cellWidth, &cellHeight);
    const std::int32_t nx = Constrain(x, cellWidth, mMagnetized, MaxScrollX());
    const std::int32_t ny = Constrain(y, cellHeight, mMagnetized, MaxScrollY());
    const bool moved = nx != mScrollX || ny != mScrollY;
    mScrollX = nx;
    mScrollY = ny;
    UpdateScrollBars();
    if (fromLayout || mInLayout)
        return;
    // A scroll: the range keeps room for this position; back at the left
    // edge the whole table is laid out again (the range may shrink).
    mKeepX = mScrollX;
    if (mScrollX == 0)
        SetAllViews(false);
    if (moved)
        MarkScrolledParts();
}

void QtTableViewHost::ScrollTo(std::int32_t x, std::int32_t y)
{
    if (Pane())
        ApplyPosition(x, y, false);
}

void QtTableViewHost::ScrollToOffset(std::int32_t dx, std::int32_t dy)
{
    if (!Pane())
        return;
    const std::int32_t x = Clamp32(std::clamp<std::int64_t>(std::int64_t(mScrollX) + dx, 0, MaxScrollX()));
    const std::int32_t y = Clamp32(std::clamp<std::int64_t>(std::int64_t(mScrollY) + dy, 0, MaxScrollY()));
    ScrollTo(x, y);
}

void QtTableViewHost::ScrollBarsMoved()
{
    QtTableScrollArea* area = ScrollArea();
    if (mSettingBars || !area)
        return;
    ScrollTo(area->horizontalScrollBar()->value(), area->verticalScrollBar()->value());
}

void QtTableViewHost::SetHorizontalLine(double line)
{
    if (QtTableScrollArea* area = ScrollArea(); area && line >= 1)
        area->horizontalScrollBar()->setSingleStep(static_cast<int>(line));
}

void QtTableViewHost::SetVerticalLine(double line)
{
    if (QtTableScrollArea* area = ScrollArea(); area && line >= 1)
        area->verticalScrollBar()->setSingleStep(static_cast<int>(line));
}

std::unique_ptr<QMimeData> QtTableDragData(const std::string& macRomanText)
{
    auto data = std::make_unique<QMimeData>();
    data->setText(QString::fromStdString(MacRomanToUtf8(macRomanText)));
    return data;
}

void QtTableViewHost::DragText(const std::string& text)
{
    QtTableScrollArea* area = ScrollArea();
    // A drag follows the held button; one already let go drags nothing.
    if (!area || !(QGuiApplication::mouseButtons() & Qt::LeftButton))
        return;
    // Qt releases the drag once it has ended.
    auto* drag = new QDrag(area->viewport());
    drag->setMimeData(QtTableDragData(text).release());
    drag->exec(Qt::CopyAction);
}

bool QtTableViewHost::KeyDown(unsigned char key, short modifiers)
{
    CPPane* pane = Pane();
    bool taken = false;
    if (pane)
        CPDroppingErrors([&] { taken = pane->HandleKeyDown(key, modifiers); });
    return taken;
}

void QtTableViewHost::BeginResizeDrag(bool horizontal, int index)
{
    if (!Pane() || !ScrollArea())
        return;
    mDragging = true;
    mDragHorizontal = horizontal;
    mDragIndex = index;
    // The scroll that keeps the separator under the mouse is not snapped.
    mMagnetized = false;
}

void QtTableViewHost::DragTo(QPointF position)
{
    if (!mDragging || !Pane())
        return;
    // The size follows the mouse by its moves: the new size is the size now
    // plus the distance moved (a move seen twice moves nothing the second
    // time). Past the limits the table stops the size, and the next moves
    // start from where the mouse is.
    const double along = mDragHorizontal ? position.x() : position.y();
    const double last = mDragHorizontal ? mLastMouse.x() : mLastMouse.y();
    mLastMouse = position;
    const std::int64_t delta = static_cast<std::int64_t>(std::trunc(along - last));
    if (delta == 0)
        return;
    short rowHeaderWidth = 0, columnHeaderHeight = 0, cellWidth = 0, cellHeight = 0;
    mClient.TableBandSizes(&rowHeaderWidth, &columnHeaderHeight);
    CellSize(&cellWidth, &cellHeight);
    // The table reads the position from where the entry starts.
    std::int64_t start = 0, size = 0;
    if (mDragIndex < 1) {
        size = mDragHorizontal ? rowHeaderWidth : columnHeaderHeight;
    } else if (mDragHorizontal) {
        start = rowHeaderWidth + std::int64_t(mDragIndex - 1) * cellWidth - mScrollX;
        size = cellWidth;
    } else {
        start = columnHeaderHeight + std::int64_t(mDragIndex - 1) * cellHeight - mScrollY;
        size = cellHeight;
    }
    const CPGuardedHost<QtTableViewHost> self(this);
    CPDroppingErrors([&] { mClient.TableResizeDragged(mDragHorizontal, mDragIndex, double(start + size + delta)); });
    if (!self || !Pane() || !mDragHorizontal || mDragIndex < 1)
        return;
    // Every column shares the width: the columns before the dragged one
    // changed too, and scrolling by what they gained keeps the separator
    // under the mouse. Rows do not scroll.
    short widthAfter = 0, heightAfter = 0;
    CellSize(&widthAfter, &heightAfter);
    const std::int64_t shift = std::int64_t(mDragIndex - 1) * (widthAfter - cellWidth);
    if (shift == 0)
        return;
    const std::int32_t x = Clamp32(std::max<std::int64_t>(0, mScrollX + shift));
    mKeepX = std::max(mKeepX, x);
    ScrollTo(x, mScrollY);
}

void QtTableViewHost::EndDrag()
{
    mDragging = false;
    mMagnetized = true;
}
