/*
 * Provides the Qt widgets behind a line list: a model that holds counts but no cell data, a
 * delegate and a title header that pass painting and clicks to the host, and the table that
 * receives the events. Mouse presses go to the host when one is bound, and keys are offered to it
 * before Qt handles them. A paint pass is announced to the host, then Qt paints cell by cell
 * through the delegate, and the separator lines come last. Drags carry data the host builds, and a
 * drop becomes the line before which it lands.
 */
#include "platform/qt/lists/QtListTableView.h"

#include "framework/lists/CPListView.h"
#include "platform/qt/bridge/QtKeys.h"
#include "platform/qt/lists/QtListViewHost.h"

#include <QtCore/QMimeData>
#include <QtGui/QDrag>
#include <QtGui/QHelpEvent>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QTextDocument>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QToolTip>

// --- Model -------------------------------------------------------------------------

int QtListModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a cell, and the cells of a flat table have no children; giving the count
    // there would describe a tree.
    return parent.isValid() ? 0 : mRows;
}

int QtListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : mColumns;
}

QVariant QtListModel::data(const QModelIndex&, int) const
{
    return QVariant();  // the cells draw themselves
}

QVariant QtListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (!mHost || orientation != Qt::Horizontal)
        return QVariant();
    const std::vector<QtListColumn>& columns = mHost->Columns();
    // The model keeps one column even when the host has none, so section 0 can be asked for while
    // the vector is empty.
    if (section < 0 || static_cast<std::size_t>(section) >= columns.size())
        return QVariant();
    const QtListColumn& column = columns[static_cast<std::size_t>(section)];
    switch (role) {
        // An image takes the place of the title: of this role and the next one, a column answers
        // one and leaves the other empty.
        case Qt::DisplayRole: return column.image.isNull() ? QVariant(column.title) : QVariant();
        case Qt::DecorationRole: return column.image.isNull() ? QVariant() : QVariant(column.image);
        case Qt::TextAlignmentRole:
            switch (column.style & kCPColumnJustifMask) {
                case 1: return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
                case 2: return QVariant::fromValue(Qt::Alignment(Qt::AlignHCenter | Qt::AlignVCenter));
                case 0: return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
                default: return QVariant();  // the header's default
            }
        // Qt's header takes the order of a first click from this role; the host then sets the
        // indicator itself in HeaderClicked.
        case Qt::InitialSortOrderRole: return int(column.ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
        default: return QVariant();
    }
}

Qt::ItemFlags QtListModel::flags(const QModelIndex& index) const
{
    // The invalid index is the space outside the rows, where a drop is possible too and puts lines
    // after the last one.
    if (!index.isValid())
        return Qt::ItemIsDropEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
}

void QtListModel::SetRowCount(int rows)
{
    // The rows have no content that tells them apart, so the change is made at the end: from 5 to
    // 8 rows inserts 5 to 7, from 8 to 5 removes 5 to 7. The selection of the rows that stay
    // survives, which a model reset would clear.
    if (rows > mRows) {
        beginInsertRows(QModelIndex(), mRows, rows - 1);
        // The count has to change between the begin and the end call, because views read rowCount
        // as soon as the end call signals them.
        mRows = rows;
        endInsertRows();
    } else if (rows < mRows) {
        beginRemoveRows(QModelIndex(), rows, mRows - 1);
        mRows = rows;
        endRemoveRows();
    }
}

void QtListModel::SetColumnCount(int columns)
{
    // Same scheme as for the rows: from 1 to 4 columns inserts 1 to 3. Sections that stay keep
    // their old width and place, so the host sets both again after this call.
    if (columns > mColumns) {
        beginInsertColumns(QModelIndex(), mColumns, columns - 1);
        mColumns = columns;
        endInsertColumns();
    } else if (columns < mColumns) {
        beginRemoveColumns(QModelIndex(), columns, mColumns - 1);
        mColumns = columns;
        endRemoveColumns();
    }
}

void QtListModel::TitlesChanged()
{
    // Without columns the last section would be -1, which is no range to announce.
    if (mColumns > 0)
        emit headerDataChanged(Qt::Horizontal, 0, mColumns - 1);
}

// --- Cells ---------------------------------------------------------------------------

void QtListCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // Qt's own painting is not called, so the highlight of a selected row is up to the host as
    // well. After Unbind the cell stays blank.
    if (mHost)
        mHost->PaintCell(*painter, option, index.row(), index.column());
}

// --- Column titles -----------------------------------------------------------------

QtListHeaderView::QtListHeaderView() : QHeaderView(Qt::Horizontal)
{
    setSectionsMovable(true);
    setSectionsClickable(true);
    setSortIndicatorShown(true);
    setHighlightSections(false);
    setStretchLastSection(false);
    // Each column has its own minimum, which the host applies in HeaderResized; Qt's general one
    // would get in its way.
    setMinimumSectionSize(0);
    setSectionResizeMode(QHeaderView::Interactive);
    setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // The press itself leads to the column menu, so Qt must deliver right clicks as presses and
    // send no context menu event.
    setContextMenuPolicy(Qt::PreventContextMenu);
}

void QtListHeaderView::Bind(QtListViewHost* host)
{
    mHost = CPGuardedHost<QtListViewHost>(host);
}

void QtListHeaderView::mousePressEvent(QMouseEvent* event)
{
    // On macOS Qt reports the Control key as Meta, so a Control-click counts as a right click
    // there.
    const bool contextual = event->button() == Qt::RightButton ||
                            (event->button() == Qt::LeftButton && (event->modifiers() & Qt::MetaModifier));
    if (contextual && mHost) {
        event->accept();
        mHost->HeaderLongClick(event->position().toPoint());
        return;
    }
    QHeaderView::mousePressEvent(event);
}

// --- Table -------------------------------------------------------------------------------

QtListTableView::QtListTableView()
{
    // The table owns the header from here on. The host casts horizontalHeader() to
    // QtListHeaderView without a check, so a header of another type must not be put in its place.
    setHorizontalHeader(new QtListHeaderView);
    // The table hides its header's sort indicator while it does no sorting
    // of its own; the list sorts, and its header shows by what.
    horizontalHeader()->setSortIndicatorShown(true);
    verticalHeader()->hide();
    // With no minimum and a fixed size, the rows take the height the host sets, on which its
    // scroll arithmetic rests.
    verticalHeader()->setMinimumSectionSize(0);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The host divides the scroll bar's value by the row height to find a row, so the bar has to
    // count pixels and not rows.
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // DrawSeparators draws the lines instead, since the host switches row lines and column lines
    // separately.
    setShowGrid(false);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setDragEnabled(true);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    setDefaultDropAction(Qt::MoveAction);
    setDropIndicatorShown(false);
    setContextMenuPolicy(Qt::PreventContextMenu);
    setFocusPolicy(Qt::StrongFocus);
    // Without tracking, moves arrive only while a button is down, and the host could not set the
    // cursor as the mouse passes over.
    viewport()->setMouseTracking(true);
    QFont small = font();
    small.setPointSize(11);
    setFont(small);
}

void QtListTableView::Bind(QtListViewHost* host)
{
    mHost = CPGuardedHost<QtListViewHost>(host);
}

bool QtListTableView::event(QEvent* event)
{
    // Keys with Ctrl or Meta are offered to the list before any shortcut.
    if (event->type() == QEvent::ShortcutOverride && mHost) {
        auto* key = static_cast<QKeyEvent*>(event);
        const unsigned char code = getChar(*key);
        if (code != 0 && (key->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) &&
            mHost->KeyDown(code, keyModifier(key->modifiers()))) {
            // Once the override is accepted, Qt sends the same key again as an ordinary press. The
            // mark lets keyPressEvent swallow it, so that the list does not act twice.
            mKeyTaken = key->key();
            event->accept();
            return true;
        }
    }
    return QTableView::event(event);
}

bool QtListTableView::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        QString text;
        QRect area;
        if (mHost && mHost->Help(help->pos(), &text, &area) && !text.isEmpty()) {
            // A help text is plain (a note, a label): one that reads like
            // markup shows as it was typed.
            QToolTip::showText(help->globalPos(), Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal), viewport(),
                               area);
        } else {
            // A tip still showing from another place must go when there is nothing to say here.
            QToolTip::hideText();
            event->ignore();
        }
        // The event is settled in both cases; passed on, it would make Qt look for a tip in the
        // model.
        return true;
    }
    return QTableView::viewportEvent(event);
}

void QtListTableView::paintEvent(QPaintEvent* event)
{
    // Has to come before Qt's painting, which calls PaintCell for the cells of this pass.
    if (mHost)
        mHost->PaintPassStarts();
    QTableView::paintEvent(event);
    // Last, so that the lines lie over the backgrounds of the cells.
    DrawSeparators();
}

void QtListTableView::DrawSeparators()
{
    if (!mHost || (!mHost->LineSeparator() && !mHost->ColumnSeparator()))
        return;
    QPainter painter(viewport());
    painter.setPen(palette().color(QPalette::Mid));
    const int width = viewport()->width();
    const int height = viewport()->height();
    if (mHost->LineSeparator() && mHost->RowHeight() > 0) {
        const int rowHeight = mHost->RowHeight();
        // Starts at the row cut by the viewport's top: with rows 18 high and an offset of 40,
        // first is 2, and its line falls at 36 - 40 + 18 - 1 = 13.
        const int first = verticalOffset() / rowHeight;
        const int rows = model() ? model()->rowCount() : 0;
        for (int row = first; row < rows; ++row) {
            const int bottom = row * rowHeight - verticalOffset() + rowHeight - 1;
            if (bottom >= height)
                break;
            painter.drawLine(0, bottom, width, bottom);
        }
    }
    if (mHost->ColumnSeparator()) {
        for (int visual = 0; visual < horizontalHeader()->count(); ++visual) {
            // The loop goes by place on the screen, while position and width are asked for by
            // logical index, which a column keeps when it is dragged.
            const int logical = horizontalHeader()->logicalIndex(visual);
            const int right = columnViewportPosition(logical) + columnWidth(logical) - 1;
            if (right >= 0 && right < width)
                painter.drawLine(right, 0, right, height);
        }
    }
}

void QtListTableView::mousePressEvent(QMouseEvent* event)
{
    if (!mHost) {
        QTableView::mousePressEvent(event);
        return;
    }
    if (event->button() == Qt::LeftButton)
        mHost->MousePress(event, 1);
    else if (event->button() == Qt::RightButton)
        mHost->RightMousePress(event);
    else
        QTableView::mousePressEvent(event);
}

void QtListTableView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (!mHost) {
        QTableView::mouseDoubleClickEvent(event);
        return;
    }
    // Qt sends this event in place of the second press. The count of 2 is kept by the host, which
    // tells the list of the double click at the release.
    if (event->button() == Qt::LeftButton)
        mHost->MousePress(event, 2);
    else if (event->button() == Qt::RightButton)
        mHost->RightMousePress(event);
}

void QtListTableView::mouseReleaseEvent(QMouseEvent* event)
{
    if (mHost)
        mHost->MouseRelease(event);
    else
        QTableView::mouseReleaseEvent(event);
}

void QtListTableView::mouseMoveEvent(QMouseEvent* event)
{
    const CPGuardedHost<QtListViewHost> host = mHost;
    if (host)
        host->MouseMoved(event->position().toPoint());
    // Runs after the host's part because Qt starts a drag from here, through startDrag, once the
    // mouse has gone far enough.
    QTableView::mouseMoveEvent(event);
}

void QtListTableView::keyPressEvent(QKeyEvent* event)
{
    // This press was already handled as a shortcut in event(). The mark is cleared so that the
    // next press of the same key is judged anew.
    if (mKeyTaken != 0 && event->key() == mKeyTaken) {
        mKeyTaken = 0;
        event->accept();
        return;
    }
    // Another key came than the one marked; a mark left standing would swallow a later press.
    mKeyTaken = 0;
    const unsigned char code = getChar(*event);
    if (mHost && code != 0 && mHost->KeyDown(code, keyModifier(event->modifiers()))) {
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

void QtListTableView::resizeEvent(QResizeEvent* event)
{
    // Qt goes first, so that the viewport has its new size when the host fits the last column to
    // it.
    QTableView::resizeEvent(event);
    if (mHost)
        mHost->ViewportResized();
}

void QtListTableView::startDrag(Qt::DropActions)
{
    if (!mHost)
        return;
    CPListView* list = mHost->List();
    const std::vector<long> rows = mHost->SelectedRows();
    bool allowed = false;
    // An exception must not travel through Qt's event handling, so a throw counts as a refusal.
    try {
        allowed = list && list->CanMoveSelection();
    } catch (...) {
        allowed = false;
    }
    if (!allowed || rows.empty())
        return;
    // Qt disposes of the drag object itself, and the drag takes over the data, hence the
    // release(). The result of exec is not used: moving the rows is done on the receiving side, in
    // Drop.
    auto* drag = new QDrag(this);
    drag->setMimeData(mHost->DragData(rows).release());
    drag->exec(Qt::MoveAction);
}

// Rows dragged within the list move; what comes from elsewhere (a file, the
// text of another application) is copied, so that its source never takes
// the drop for a move and deletes what it gave.
void QtListTableView::SetDropAction(QDropEvent* event) const
{
    // A drag from another program has a null source and so falls to the branches below.
    if (event->source() == this)
        event->setDropAction(Qt::MoveAction);
    else if (event->possibleActions() & Qt::CopyAction)
        event->setDropAction(Qt::CopyAction);
    else
        event->setDropAction(event->proposedAction());
}

void QtListTableView::dragEnterEvent(QDragEnterEvent* event)
{
    if (mHost && mHost->CanDrop(event->mimeData())) {
        SetDropAction(event);
        event->accept();
    } else {
        event->ignore();
    }
}

void QtListTableView::dragMoveEvent(QDragMoveEvent* event)
{
    if (mHost && mHost->CanDrop(event->mimeData())) {
        // A move event brings its own proposed action, so the choice made on entering is made
        // again.
        SetDropAction(event);
        event->accept();
    } else {
        event->ignore();
    }
}

long QtListTableView::DropRow(const QPoint& position) const
{
    const int row = rowAt(position.y());
    // No row lies at this height: above the viewport means before the first line, under the last
    // row means after the last one.
    if (row < 0)
        return position.y() < 0 ? 0 : (model() ? model()->rowCount() : 0);
    const int top = rowViewportPosition(row);
    // The middle of the row decides: for a row 20 high whose top is at 40, a drop at 49 goes
    // before it and one at 50 after it.
    return position.y() >= top + rowHeight(row) / 2 ? row + 1 : row;
}

void QtListTableView::dropEvent(QDropEvent* event)
{
    if (mHost && mHost->Drop(event->mimeData(), DropRow(event->position().toPoint()))) {
        SetDropAction(event);
        event->accept();
    } else {
        event->ignore();
    }
}
