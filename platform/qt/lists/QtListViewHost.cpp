/*
 * Runs a framework list on a Qt table: it keeps the lines, row height and columns, turns Qt's
 * events and coordinates into the framework's, and has the list draw its cells. A call into the
 * framework may end with the host destroyed, so a guarded pointer is asked before the host is used
 * again, and CPDroppingErrors keeps exceptions from Qt's callbacks. mDontResize,
 * mResizingLastColumn and mObserveSelection keep the host's own changes to titles and selection
 * from being reported as the user's. Columns are read from the list's header and rebuilt as a
 * whole; a rebuild asked for during a header signal waits for a later turn of the event loop.
 */
#include "platform/qt/lists/QtListViewHost.h"

#include "framework/core/CPDialogs.h"
#include "framework/core/CPString.h"
#include "framework/lists/CPDataViewerViews.h"
#include "framework/lists/CPListHeader.h"
#include "framework/lists/CPListView.h"
#include "framework/lists/CPListWithHeaderView.h"
#include "platform/qt/bridge/CPQtBridgeQt.h"
#include "platform/qt/bridge/CPQuartzGraphicEnv.h"
#include "framework/ui/CPDroppingErrors.h"
#include "platform/qt/bridge/QtImages.h"
#include "platform/qt/bridge/QtKeys.h"
#include "platform/qt/lists/QtListTableView.h"
#include "platform/qt/bridge/QtRectContains.h"

#include "system/MacRoman.h"
#include "system/SystemFeedback.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMimeData>
#include <QtCore/QUrl>
#include <QtCore/QTimer>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStyleOptionViewItem>

#include <algorithm>
#include <filesystem>
#include <climits>
#include <cmath>

namespace {

int ClampToInt(long value)
{
    // The framework counts in long and Qt in int: a negative count becomes 0 and one too large
    // becomes INT_MAX, where a bare cast could wrap around.
    return static_cast<int>(std::clamp<long>(value, 0, INT_MAX));
}

// Unique to one host of one running program: a drag between two copies of
// the program never names the same source.
std::uint64_t NextSourceNumber()
{
    // A plain counter is enough, because hosts hold widgets and Qt keeps those to one thread.
    static std::uint64_t next = 0;
    return ++next;
}

QByteArray SourceTag(std::uint64_t number)
{
    // The third host of process 4711 gives 4711/3. Another running copy may have a third host too,
    // but not the same process id.
    return QByteArray::number(QCoreApplication::applicationPid()) + '/' + QByteArray::number(number);
}

}  // namespace

QtListViewHost::QtListViewHost(CPPane& pane, CPListViewClient& client, const CPHostRect& frame, bool withHeader)
    : QtPaneHost_T<CPListViewHost>(&pane, new QtListTableView, frame),
      mClient(client),
      mHasHeader(withHeader),
      mSourceNumber(NextSourceNumber())
{
    QtListTableView* table = Table();
    table->Bind(this);
    auto* header = static_cast<QtListHeaderView*>(table->horizontalHeader());
    header->Bind(this);
    mModel = new QtListModel(*this);
    // setModel does not take ownership, so the table becomes the model's parent and deletes it;
    // mModel is a plain pointer that is good while the table lives.
    mModel->setParent(table);
    // The table gets its selection model here, and a later setModel would replace it, so the
    // connection to selectionChanged has to follow this call.
    table->setModel(mModel);
    table->setItemDelegate(new QtListCellDelegate(*this, table));
    table->verticalHeader()->setDefaultSectionSize(mRowHeight);
    if (!withHeader)
        header->hide();

    // The connections belong to the table, which may be deleted after the host, so their functions
    // hold a guarded pointer instead of `this`.
    const CPGuardedHost<QtListViewHost> self(this);
    QObject::connect(table->selectionModel(), &QItemSelectionModel::selectionChanged, table, [self] {
        if (self)
            self->TableSelectionChanged();
    });
    QObject::connect(header, &QHeaderView::sectionClicked, table, [self](int section) {
        if (self)
            self->HeaderClicked(section);
    });
    QObject::connect(header, &QHeaderView::sectionMoved, table, [self](int, int oldVisual, int newVisual) {
        if (self)
            self->HeaderMoved(oldVisual, newVisual);
    });
    QObject::connect(header, &QHeaderView::sectionResized, table, [self](int section, int, int size) {
        if (self)
            self->HeaderResized(section, size);
    });
    HostView().SetResizeHook([this] {
        if (mDontResize)
            return;
        // The scroller comes first: when it appears or goes, the viewport's width changes, and the
        // columns are calculated from that width.
        ApplyScrollerRule();
        ResetAllColumns();
    });
    ApplyScrollerRule();
}

QtListViewHost::~QtListViewHost()
{
    // The model and the delegate go with the table, later (or went with it).
    if (QtListTableView* table = Table()) {
        mModel->Unbind();
        if (auto* delegate = dynamic_cast<QtListCellDelegate*>(table->itemDelegate()))
            delegate->Unbind();
    }
    // The corner view belongs to its own host.
    if (mCorner) {
        // Taken out of the table, which would otherwise delete it as one of its children.
        mCorner->hide();
        mCorner->setParent(nullptr);
    }
}

QtListTableView* QtListViewHost::Table() const
{
    // The cast needs no check because the constructor hands over a QtListTableView. The result can
    // be null once the widget is gone, which the destructor tests for.
    return static_cast<QtListTableView*>(const_cast<QtListViewHost*>(this)->HostView().Widget());
}

CPListView* QtListViewHost::List() const
{
    // Null when the pane is gone or is not a list, so callers test the result before using it.
    return dynamic_cast<CPListView*>(Pane());
}

CPListWithHeaderView* QtListViewHost::ListWithHeader() const
{
    return mHasHeader ? dynamic_cast<CPListWithHeaderView*>(Pane()) : nullptr;
}

CPListHeader* QtListViewHost::Header() const
{
    CPListWithHeaderView* list = ListWithHeader();
    CPListHeader* header = nullptr;
    // When GetHeader throws, header stays null, and callers treat the list as one without titles.
    CPDroppingErrors([&] { header = list ? list->GetHeader() : nullptr; });
    return header;
}

// --- Lines ---------------------------------------------------------------------------

void QtListViewHost::SetNumberOfLines(long count)
{
    // Set before the model changes: removing selected rows makes Qt report a new selection at
    // once, and the client may then ask this host about its lines.
    mLines = std::clamp<long>(count, 0, INT_MAX);
    mModel->SetRowCount(ClampToInt(mLines));
    ApplyScrollerRule();
}

void QtListViewHost::Refresh()
{
    // Forgets the row drawn last, so that its background is drawn again even if the next paint
    // starts with that very row.
    mCurrentDrawingLine = -1;
    if (QtListTableView* table = Table())
        table->viewport()->update();
}

void QtListViewHost::SetRowHeight(short height)
{
    mRowHeight = height;
    // Qt keeps rows at least a pixel high; the list's arithmetic uses the
    // height it asked for.
    Table()->verticalHeader()->setDefaultSectionSize(std::max<int>(1, height));
    ApplyScrollerRule();
}

void QtListViewHost::ApplyScrollerRule()
{
    QtListTableView* table = Table();
    if (!table)
        return;
    // The vertical scroller shows while the lines are taller than the room
    // left to them under the titles; otherwise Qt shows it when it must.
    const long long total = static_cast<long long>(mLines) * mRowHeight;
    // For example, 30 lines of 18 make 540. In a frame 560 high with titles of 24 the room is 536,
    // so the scroller stays on; in one of 564 the room is 540 and Qt decides.
    const int titles = mHasHeader ? table->horizontalHeader()->sizeHint().height() : 0;
    const long long room = static_cast<long long>(std::trunc(View().Frame().height)) - titles;
    table->setVerticalScrollBarPolicy(total > room ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded);
    // Lays out at once, so that code after this call finds the viewport size and scroll range that
    // go with the new policy.
    table->UpdateLayoutNow();
}

// --- Selection -----------------------------------------------------------------------

bool QtListViewHost::AllowsMultipleSelection() const
{
    return Table()->selectionMode() == QAbstractItemView::ExtendedSelection;
}

void QtListViewHost::SetAllowsMultipleSelection(bool allow)
{
    Table()->setSelectionMode(allow ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

void QtListViewHost::SelectRow(long row, bool extend)
{
    if (row < 0 || row >= mLines)
        return;
    // The selection model does not heed the table's selection mode, so a list limited to one line
    // has to replace its selection here even when asked to extend it.
    const auto flags =
        (extend && AllowsMultipleSelection() ? QItemSelectionModel::Select : QItemSelectionModel::ClearAndSelect) |
        QItemSelectionModel::Rows;
    Table()->selectionModel()->select(mModel->index(static_cast<int>(row), 0), flags);
}

void QtListViewHost::DeselectRow(long row)
{
    if (row < 0 || row >= mLines)
        return;
    Table()->selectionModel()->select(mModel->index(static_cast<int>(row), 0),
                                      QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
}

void QtListViewHost::SelectAllRows(bool select)
{
    QItemSelectionModel* selection = Table()->selectionModel();
    // With no lines there is no index to select from, so an empty list is treated like a request
    // to clear.
    if (!select || mLines == 0) {
        selection->clearSelection();
        return;
    }
    // A list limited to one line gets its first; the selection model itself would accept the full
    // range.
    const int last = AllowsMultipleSelection() ? ClampToInt(mLines - 1) : 0;
    selection->select(QItemSelection(mModel->index(0, 0), mModel->index(last, 0)),
                      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

std::vector<long> QtListViewHost::SelectedRows() const
{
    std::vector<long> rows;
    for (const QItemSelectionRange& range : Table()->selectionModel()->selection())
        for (int row = range.top(); row <= range.bottom(); ++row)
            rows.push_back(row);
    // The ranges come in the order they were made, and one row may lie in several of them.
    // RestoreSelection and the callers get the rows ascending and without doubles.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

void QtListViewHost::RestoreSelection(const std::vector<long>& rows)
{
    // Expects rows as SelectedRows gives them. Neighbours are joined into ranges: 2, 3, 4, 9
    // becomes 2 to 4 and 9, which spares Qt a range for each row of a long selection.
    QItemSelection selection;
    for (std::size_t i = 0; i < rows.size();) {
        std::size_t end = i + 1;
        while (end < rows.size() && rows[end] == rows[end - 1] + 1)
            ++end;
        // Lines may have gone since the rows were noted. A range that starts past the end is
        // dropped, and one that reaches past it is cut: 2 to 4 in a list of 4 lines becomes 2 to
        // 3.
        if (rows[i] < mLines)
            selection.select(mModel->index(static_cast<int>(rows[i]), 0),
                             mModel->index(static_cast<int>(std::min(rows[end - 1], mLines - 1)), 0));
        i = end;
    }
    // Replaces what is selected now, so an empty list of rows clears the selection.
    Table()->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

// --- Scrolling -------------------------------------------------------------------------

long QtListViewHost::FirstVisibleRow() const
{
    if (mRowHeight <= 0)
        return 0;
    // The bar counts pixels: a value of 50 with rows of 18 gives row 2, which spans 36 to 54 and
    // so shows in part.
    return Table()->verticalScrollBar()->value() / mRowHeight;
}

long QtListViewHost::LastVisibleRow() const
{
    if (mRowHeight <= 0)
        return 0;
    QtListTableView* table = Table();
    // The row at the pixel just under the viewport, not limited to the count of lines: at the top
    // of a view 180 high with rows of 18 it is 10, however few lines there are.
    return (static_cast<long>(table->verticalScrollBar()->value()) + table->viewport()->height()) / mRowHeight;
}

void QtListViewHost::ScrollToTop()
{
    Table()->UpdateLayoutNow();
    Table()->verticalScrollBar()->setValue(0);
    Table()->horizontalScrollBar()->setValue(0);
}

void QtListViewHost::ScrollToBottom()
{
    // Lines just added may still wait for their layout; without this step the bar's maximum would
    // be the old one and the list would stop short of its end.
    Table()->UpdateLayoutNow();
    QScrollBar* bar = Table()->verticalScrollBar();
    bar->setValue(bar->maximum());
    Table()->horizontalScrollBar()->setValue(0);
}

void QtListViewHost::ScrollRowToTop(long row)
{
    Table()->UpdateLayoutNow();
    QScrollBar* bar = Table()->verticalScrollBar();
    // Multiplied and limited in long long before the cast to int. Rows near the end cannot reach
    // the top, so the bar stops at its maximum for them.
    bar->setValue(static_cast<int>(std::clamp<long long>(static_cast<long long>(row) * mRowHeight, 0, bar->maximum())));
}

void QtListViewHost::ScrollRowToVisible(long row)
{
    if (row < 0 || row >= mLines || mRowHeight <= 0)
        return;
    QtListTableView* table = Table();
    table->UpdateLayoutNow();
    QScrollBar* bar = table->verticalScrollBar();
    const long long top = static_cast<long long>(row) * mRowHeight;
    const int visible = table->viewport()->height();
    // Moves by the least amount: a row above comes to the top edge, a row below to the bottom
    // edge, and a row in full view stays. With rows of 18, a bar at 0 and a view of 100, row 6
    // ends at 126, so the bar goes to 26.
    if (top < bar->value())
        bar->setValue(static_cast<int>(top));
    else if (top + mRowHeight > static_cast<long long>(bar->value()) + visible)
        bar->setValue(static_cast<int>(top + mRowHeight - visible));
}

long QtListViewHost::RowAtPoint(double, double y) const
{
    QtListTableView* table = Table();
    // The point is in the table's coordinates, titles included, while the rows begin where the
    // viewport does; a point on the titles comes out negative.
    const double inViewport = y - table->viewport()->y();
    // Tested before the cast below, which would turn -0.5 into 0 and so find a row under the edge
    // of the titles.
    if (inViewport < 0 || mRowHeight <= 0)
        return -1;
    const long long row = (static_cast<long long>(inViewport) + table->verticalScrollBar()->value()) / mRowHeight;
    return row < mLines ? static_cast<long>(row) : -1;
}

CPHostRect QtListViewHost::RectOfRow(long row) const
{
    QtListTableView* table = Table();
    // The reverse of RowAtPoint, in the same coordinates. The row is not checked, and one that is
    // scrolled away gives a top outside the view.
    const double top =
        table->viewport()->y() + static_cast<double>(row) * mRowHeight - table->verticalScrollBar()->value();
    return CPHostRect{0, top, static_cast<double>(table->viewport()->width()), static_cast<double>(mRowHeight)};
}

// --- Appearance --------------------------------------------------------------------------

void QtListViewHost::SetGridLines(bool on)
{
    mLineSeparator = on;
    Table()->viewport()->update();
}

void QtListViewHost::SetColumnSeparator(bool on)
{
    mColumnSeparator = on;
    Table()->viewport()->update();
}

void QtListViewHost::SetAlternatingRows(bool on)
{
    Table()->setAlternatingRowColors(on);
}

void QtListViewHost::SetFocusRing(bool on)
{
    Table()->setAttribute(Qt::WA_MacShowFocusRect, on);
}

void QtListViewHost::CursorChanged()
{
    // With the remembered area dropped, the next mouse move asks the list for its cursor again
    // instead of stopping at the area in MouseMoved.
    QtCursorArea::Forget();
}

void QtListViewHost::SetCornerView(CPHostView* view)
{
    QWidget* widget = view ? static_cast<QtHostView*>(view)->Widget() : nullptr;
    // The former corner view belongs to its own host, so it leaves the table hidden and without a
    // parent.
    if (mCorner && mCorner != widget) {
        mCorner->hide();
        mCorner->setParent(nullptr);
    }
    mCorner = widget;
    if (widget) {
        // A change of parent hides a widget, so it takes PlaceCornerView to show it again where
        // there is room.
        widget->setParent(Table());
        PlaceCornerView();
    }
}

void QtListViewHost::PlaceCornerView()
{
    // Beside the column titles, above the vertical scroller; Qt's own corner
    // is the one below it.
    QtListTableView* table = Table();
    if (!mCorner || !table)
        return;
    QHeaderView* titles = table->horizontalHeader();
    QScrollBar* scroller = table->verticalScrollBar();
    const QRect viewport = table->viewport()->geometry();
    const bool shown = mHasHeader && scroller->isVisible();
    // QRect::right() is the last pixel inside the viewport, hence the + 1 to start beside it.
    mCorner->setGeometry(viewport.right() + 1, titles->geometry().top(), scroller->width(), titles->height());
    mCorner->setVisible(shown);
    if (shown)
        mCorner->raise();
}

// --- Columns -----------------------------------------------------------------------------

int QtListViewHost::SectionOfId(long id) const
{
    // An id of 0 means no column, and the -1 makes Qt's header show no sort indicator.
    if (id == 0)
        return -1;
    for (std::size_t i = 0; i < mColumns.size(); ++i)
        if (mColumns[i].id == id)
            return static_cast<int>(i);
    return -1;
}

void QtListViewHost::SetSortIndicator(long id, bool ascending)
{
    // Kept here as well as in the header, so that HeaderClicked can put the indicator back after
    // Qt has moved it.
    mSortId = id;
    mSortAscending = ascending;
    Table()->horizontalHeader()->setSortIndicator(SectionOfId(id),
                                                  ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
}

void QtListViewHost::ResetAllColumns()
{
    if (mInHeaderSignal > 0 || mDontResize) {
        // Asked from inside the header's own signal (a move, a resize, a sort
        // click): the header view must finish its event before its columns
        // change under it.
        if (mRebuildPending)
            return;
        // Several requests before the timer fires lead to one rebuild.
        mRebuildPending = true;
        const CPGuardedHost<QtListViewHost> self(this);
        // With the table as context the timer dies with it; the guarded pointer covers the host
        // going first.
        QTimer::singleShot(0, Table(), [self] {
            if (!self)
                return;
            self->mRebuildPending = false;
            // Not RebuildColumns directly: a header signal may still be running, for instance
            // around a menu's own event loop, and then the wait starts over.
            self->ResetAllColumns();
        });
        return;
    }
    RebuildColumns();
}

void QtListViewHost::RebuildColumns()
{
    QtListTableView* table = Table();
    QHeaderView* titles = table->horizontalHeader();
    // Both flags hold for the whole rebuild. Without them, moved and resized sections would be
    // reported to the framework as the user's work, and the client would hear of a selection that
    // is merely taken off and put back.
    mDontResize = true;
    mObserveSelection = false;
    const std::vector<long> selection = SelectedRows();
    const int scrollX = table->horizontalScrollBar()->value();
    const int scrollY = table->verticalScrollBar()->value();

    std::vector<QtListColumn> columns;
    long sortId = 0;
    bool ascending = true;
    // Without a header the columns stay empty. If a call inside throws, the table goes on with the
    // columns gathered up to then.
    if (CPListHeader* header = mHasHeader ? Header() : nullptr) {
        CPDroppingErrors([&] {
            header->CalculateColumns(static_cast<short>(std::min(table->viewport()->width() + 1, SHRT_MAX)));
            CPListHeaderColumnID primary = 0, secondary = 0;
            bool primaryAscending = true, secondaryAscending = true;
            if (header->GetSortColumn(&primary, &primaryAscending, &secondary, &secondaryAscending)) {
                sortId = primary;
                ascending = primaryAscending;
            }
            const bool truncate = header->GetAutoTruncateNames();
            for (unsigned int position = 1; position <= header->GetNbOfColumns(); ++position) {
                CPListHeaderItem item;
                // Hidden columns get no section, so a section's number is not the header's
                // position, which counts from 1: with the second of three hidden, section 1 is
                // position 3. Later calls therefore go by id, through IdToColumn.
                if (!header->GetColumn(position, &item) || !item.visible)
                    continue;
                unsigned char name[256];
                CPListHeaderDisplayName(item.title, truncate, name);
                QtListColumn column;
                column.id = item.columnId;
                column.title = CPQtStringFromPString(name);
                // Of the two image bits, just kCPColumnImageTitle alone makes the title name an
                // image; with kCPColumnImageExtra set too, the title stays text.
                if ((item.style & (kCPColumnImageTitle | kCPColumnImageExtra)) == kCPColumnImageTitle)
                    column.image = QtApplicationImage(column.title);
                // The framework's widths include the spacing and the stored ones do not, so it is
                // added back wherever a section is sized. A column narrower than the spacing
                // becomes 0, not negative.
                column.width = std::max(0, item.width - kColumnSpacing);
                column.minimum = std::max(0, item.min - kColumnSpacing);
                // Left as it falls: a maximum of 0 or less, or one under the minimum, counts as no
                // limit in SizeLastColumnToFit and HeaderResized.
                column.maximum = item.max - kColumnSpacing;
                column.style = item.style;
                column.sortable = (item.style & kCPColumnNoSortMask) == 0;
                columns.push_back(std::move(column));
            }
        });
    }
    // A first click on another column keeps the direction in force: in a list sorted descending,
    // the next column starts descending too.
    for (QtListColumn& column : columns)
        column.ascending = ascending;
    // In place before the model announces anything, since the header then reads its titles from
    // these columns through headerData.
    mColumns = std::move(columns);

    // Without columns the table keeps one, empty, so that rows can be
    // selected all the same.
    const int count = std::max<int>(1, static_cast<int>(mColumns.size()));
    mModel->SetColumnCount(count);
    mModel->TitlesChanged();
    // Drags by the user may have left sections out of order, while the new columns are listed by
    // place. Going from the left, a misplaced section lies further right, so moving it does not
    // disturb those already set.
    for (int logical = 0; logical < count; ++logical)
        if (const int visual = titles->visualIndex(logical); visual != logical)
            titles->moveSection(visual, logical);
    for (std::size_t i = 0; i < mColumns.size(); ++i)
        titles->resizeSection(static_cast<int>(i), mColumns[i].width + kColumnSpacing);
    // An id of 0, when the header gave no sort, takes the indicator away and leaves mSortId at 0.
    SetSortIndicator(sortId, ascending);
    SizeLastColumnToFit();

    RestoreSelection(selection);
    // The scroll range has to fit the new widths before the old positions are put back, or Qt
    // would cut them to the former range.
    table->UpdateLayoutNow();
    table->horizontalScrollBar()->setValue(scrollX);
    table->verticalScrollBar()->setValue(scrollY);
    // Lifted after the last change to sections and selection, so that nothing done above is taken
    // for the user's.
    mObserveSelection = true;
    mDontResize = false;
    Refresh();
}

void QtListViewHost::SizeLastColumnToFit()
{
    QtListTableView* table = Table();
    QHeaderView* titles = table->horizontalHeader();
    const int count = titles->count();
    if (count == 0)
        return;
    // The rightmost section on the screen, which after a drag need not be the one with the highest
    // number.
    const int last = titles->logicalIndex(count - 1);
    const int others = titles->length() - titles->sectionSize(last);
    // The width that fills the view: a viewport of 400 with 250 taken by the others leaves 150.
    int wanted = table->viewport()->width() - others;
    if (mColumns.empty()) {
        // The one column of a list without titles is exactly as wide as the view.
        if (wanted > 0 && wanted != titles->sectionSize(last)) {
            // resizeSection emits sectionResized before it returns, and HeaderResized ignores it
            // while this counter is above zero.
            ++mResizingLastColumn;
            titles->resizeSection(last, wanted);
            --mResizingLastColumn;
        }
        return;
    }
    if (static_cast<std::size_t>(last) < mColumns.size()) {
        const QtListColumn& column = mColumns[static_cast<std::size_t>(last)];
        // The column's own maximum stops the widening; the view then keeps an empty strip at its
        // right.
        if (column.maximum > 0 && column.maximum >= column.minimum)
            wanted = std::min(wanted, column.maximum + kColumnSpacing);
    }
    // Only ever widened: a column the titles gave more room keeps it.
    if (wanted <= titles->sectionSize(last))
        return;
    ++mResizingLastColumn;
    titles->resizeSection(last, wanted);
    --mResizingLastColumn;
}

void QtListViewHost::ViewportResized()
{
    // The corner follows the scroller even during a rebuild; the last column waits, because
    // RebuildColumns fits it itself.
    PlaceCornerView();
    if (mDontResize)
        return;
    SizeLastColumnToFit();
}

void QtListViewHost::HeaderClicked(int section)
{
    // A list without columns still has the table's one empty section, which stands for no column
    // here.
    if (section < 0 || static_cast<std::size_t>(section) >= mColumns.size())
        return;
    // A copy, so that what follows does not depend on mColumns lasting through the framework call.
    const QtListColumn column = mColumns[static_cast<std::size_t>(section)];
    // What a column that cannot be sorted reports: the direction in force, or ascending when
    // nothing is sorted.
    bool direction = mSortId != 0 ? mSortAscending : true;
    if (column.sortable) {
        // A click on the sorted column turns it round, ascending to descending and back; another
        // column starts with its own direction.
        direction = column.id == mSortId ? !mSortAscending : column.ascending;
        SetSortIndicator(column.id, direction);
    } else {
        // The click leaves the sort as it was (Qt has moved its indicator).
        SetSortIndicator(mSortId, mSortAscending);
    }
    CPListHeader* header = Header();
    if (!header)
        return;
    const CPGuardedHost<QtListViewHost> self(this);
    // While this is above zero, ResetAllColumns puts a rebuild off, so SortChanged may ask for new
    // columns without pulling the sections from under Qt's click handling.
    ++mInHeaderSignal;
    CPDroppingErrors([&] { header->SortChanged(column.id, direction); });
    // If the host has gone during the call, its counter has gone with it and must not be touched.
    if (self)
        --mInHeaderSignal;
}

void QtListViewHost::HeaderMoved(int oldVisual, int newVisual)
{
    // RebuildColumns puts sections in order with moveSection, and those moves come through here as
    // well.
    if (mDontResize)
        return;
    QHeaderView* titles = Table()->horizontalHeader();
    // The signal follows the move, so the moved section is already at newVisual, and the one whose
    // place it took has slipped one step towards where it came from. From 3 to 1 or from 1 to 3,
    // that neighbour is now at 2.
    const int moved = titles->logicalIndex(newVisual);
    const int neighbour = titles->logicalIndex(newVisual < oldVisual ? newVisual + 1 : newVisual - 1);
    CPListHeader* header = Header();
    const auto known = [this](int logical) {
        return logical >= 0 && static_cast<std::size_t>(logical) < mColumns.size();
    };
    if (!header || !known(moved) || !known(neighbour))
        return;
    const CPListHeaderColumnID movedId = mColumns[static_cast<std::size_t>(moved)].id;
    const CPListHeaderColumnID neighbourId = mColumns[static_cast<std::size_t>(neighbour)].id;
    const CPGuardedHost<QtListViewHost> self(this);
    ++mInHeaderSignal;
    CPDroppingErrors([&] { header->MoveColumn(header->IdToColumn(movedId), header->IdToColumn(neighbourId)); });
    if (self)
        --mInHeaderSignal;
}

void QtListViewHost::HeaderResized(int section, int size)
{
    if (mDontResize || mResizingLastColumn > 0 || section < 0 || static_cast<std::size_t>(section) >= mColumns.size())
        return;
    QtListColumn& column = mColumns[static_cast<std::size_t>(section)];
    int width = size - kColumnSpacing;
    // Keeps the drag within the column's limits: with a minimum of 30 and a maximum of 200, a drag
    // to 250 gives 200. A maximum under the minimum is left out of account.
    int limited = std::max(width, column.minimum);
    if (column.maximum > 0 && column.maximum >= column.minimum)
        limited = std::min(limited, column.maximum);
    if (limited != width) {
        // The correction resizes the section from within its own signal; the counter keeps that
        // from coming back here as a second resize.
        ++mResizingLastColumn;
        Table()->horizontalHeader()->resizeSection(section, limited + kColumnSpacing);
        --mResizingLastColumn;
        width = limited;
    }
    // Stored even when there is no header to tell, so that the column's width and its section
    // agree.
    column.width = width;
    CPListHeader* header = Header();
    if (!header)
        return;
    // `column` refers into mColumns, so the id is copied out before the framework runs.
    const CPListHeaderColumnID id = column.id;
    const CPGuardedHost<QtListViewHost> self(this);
    ++mInHeaderSignal;
    CPDroppingErrors([&] { header->ResizeColumn(header->IdToColumn(id), static_cast<short>(width)); });
    if (self)
        --mInHeaderSignal;
}

void QtListViewHost::HeaderLongClick(const QPoint& position)
{
    CPListHeader* header = Header();
    QHeaderView* titles = Table()->horizontalHeader();
    if (!header)
        return;
    // A Point takes the vertical first. Adding the offset gives the place along the full width of
    // the titles: a click at 40 with the titles scrolled by 100 becomes 140.
    const Point where{CPHostCoordinate(position.y()), CPHostCoordinate(position.x() + titles->offset())};
    // The image just gives the graphic environment something to draw on and is thrown away
    // afterwards. It is at least one pixel each way, since a painter cannot start on an empty
    // image.
    QImage image(std::max(1, titles->width()), std::max(1, titles->height()), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    CPQuartzGraphicEnv env(painter, Rect{0, 0, CPHostCoordinate(image.height()), CPHostCoordinate(image.width())});
    // The column menu of a list is the header's to show; there is no pane
    // for the platform's own title strip.
    CPDroppingErrors([&] { header->LongClick(nullptr, &env, header->OffsetColumn(where.h), where); });
}

// --- Drawing -------------------------------------------------------------------------------

void QtListViewHost::PaintCell(QPainter& painter, const QStyleOptionViewItem& option, int row, int column)
{
    QtListTableView* table = Table();
    const bool highlighted = (option.state & QStyle::State_Selected) != 0;
    // Filled here because the delegate leaves out Qt's own painting, and first, so that the list
    // draws over it.
    if (highlighted) {
        const QPalette::ColorGroup group =
            (option.state & QStyle::State_Active) ? QPalette::Active : QPalette::Inactive;
        painter.fillRect(option.rect, option.palette.brush(group, QPalette::Highlight));
    }
    CPListView* list = List();
    if (!list)
        return;
    CPListWithHeaderView* withHeader = ListWithHeader();
    // The cell in the row's own space: the row's top at 0 and the columns
    // where the table has them, scrolled or not.
    const int scrollX = table->horizontalOffset();
    // Adding the offset undoes the scrolling: a cell seen at 20 in a table scrolled by 100 starts
    // at 120 in the row. The translate below moves the painter by -100, which puts it back at 20.
    const int cellX = option.rect.x() + scrollX;
    // When the columns end before the viewport does, the line's background still reaches the right
    // edge.
    const int tableWidth = std::max(table->horizontalHeader()->length(), table->viewport()->width());
    const short height = CPHostCoordinate(option.rect.height());
    const Rect cell{0, CPHostCoordinate(cellX), height,
                    CPHostCoordinate(cellX + std::max(0, option.rect.width() - kColumnSpacing))};
    const Rect whole{0, 0, height, CPHostCoordinate(tableWidth)};
    const long line = row + 1;

    // Qt uses one painter for many cells, so the shift and whatever the list sets must not leak
    // into the next one.
    painter.save();
    painter.translate(-scrollX, option.rect.y());
    {
        // No dialog runs while the line draws (CPDialogMayRun).
        const CPPaintScope painting;
        CPQuartzGraphicEnv env(painter, Rect{0, 0, height, CPHostCoordinate(tableWidth)});
        env.SetTextStyle(0, 11, 0, 0);
        const CPGuardedHost<QtListViewHost> self(this);
        if (withHeader) {
            const auto index = static_cast<std::size_t>(column);
            // Qt paints a row cell by cell, but the line's preparation and its background are due
            // once. Remembering the row keeps its later cells from painting the background over
            // the earlier ones.
            if (mCurrentDrawingLine != row) {
                mCurrentDrawingLine = row;
                CPDroppingErrors([&] {
                    list->BeforeDrawingLine(line);
                    list->DrawLineBackGround(&env, line, whole, highlighted);
                });
            }
            // The calls above may have ended the host, so it is asked for before its header and
            // columns are read.
            CPListHeader* header = self ? Header() : nullptr;
            if (header && index < mColumns.size()) {
                const CPListHeaderColumnID id = mColumns[index].id;
                CPDroppingErrors([&] {
                    CPListHeaderColumnID found = 0;
                    bool visible = false;
                    short width = 0;
                    // Starts from the style stored at the last rebuild, and GetColumn gets the
                    // chance to bring it up to date.
                    CPListHeaderStyle style = mColumns[index].style;
                    header->GetColumn(header->IdToColumn(id), &found, &visible, &width, &style);
                    withHeader->SetLineStyle(&env, line);
                    withHeader->DrawLineItem(&env, line, id, cell, style, highlighted);
                });
            }
        } else {
            // A list without titles has the one cell, which serves as the whole line.
            if (mCurrentDrawingLine != row) {
                mCurrentDrawingLine = row;
                CPDroppingErrors([&] {
                    list->BeforeDrawingLine(line);
                    list->DrawLineBackGround(&env, line, cell, highlighted);
                });
            }
            if (self)
                CPDroppingErrors([&] { list->DrawLine(&env, line, cell, highlighted); });
        }
    }
    // The graphic environment draws through this painter, so it goes out of scope before the
    // painter's state is put back.
    painter.restore();
}

// --- Clicks and keys --------------------------------------------------------------------------

Point QtListViewHost::TablePoint(const QPoint& viewportPosition) const
{
    QtListTableView* table = Table();
    // Clicks are given in the scrolled space of the table, where a place in the list keeps its
    // coordinates; MouseMoved and Help use those of the pane instead. With an offset of 100, a
    // click at 30 becomes 130.
    return Point{CPHostCoordinate(viewportPosition.y() + table->verticalOffset()),
                 CPHostCoordinate(viewportPosition.x() + table->horizontalOffset())};
}

void QtListViewHost::MousePress(QMouseEvent* event, int clickCount)
{
    QtListTableView* table = Table();
    const QPoint position = event->position().toPoint();
    const int row = table->rowAt(position.y());
    const int column = table->columnAt(position.x());
    // Read before Qt sees the press, which may change the selection.
    bool wasSelected = row >= 0 && table->selectionModel()->isRowSelected(row, QModelIndex());
    const short modifiers = keyModifier(event->modifiers());
    const Point where = TablePoint(position);
    mClickCount = clickCount;
    const CPGuardedHost<QtListViewHost> self(this);
    if (wasSelected && (modifiers & kModifierCommand)) {
        // Qt would wait for the release (a drag may start); the list hears
        // of the click with the line deselected already.
        DeselectRow(row);
        wasSelected = false;
    } else if (!wasSelected) {
        // Qt selects the line first, so that the list finds it selected when it hears of the
        // click. On a line already selected the press is held back, since Qt could start a drag
        // before the list has answered.
        table->PlatformPress(event);
    }
    // Qt's selection change may have reached the client and ended the host. A press beside the
    // rows or columns is not reported to the list.
    if (!self || row < 0 || column < 0)
        return;
    CPListView* list = List();
    if (!list)
        return;
    // Tested before the click count, so a Control-click counts as a long click on the second press
    // of a double click too.
    if (modifiers & kModifierControl) {
        CPDroppingErrors([&] { list->LongClickInLine(row, where); });
        return;
    }
    // The second press of a double click stops here; MouseRelease reports it.
    if (clickCount != 1)
        return;
    bool answer = false;
    CPDroppingErrors([&] { answer = list->ClickInLine(row, where, false, modifiers); });
    // Now the press may start a drag of the selected lines.
    if (answer && wasSelected && self)
        table->PlatformPress(event);
}

void QtListViewHost::MouseRelease(QMouseEvent* event)
{
    QtListTableView* table = Table();
    const CPGuardedHost<QtListViewHost> self(this);
    // Qt finishes its own press first. That can change the selection and so run the client's code,
    // hence the check of the host afterwards.
    table->PlatformRelease(event);
    if (!self)
        return;
    // Taken and cleared at once, so that a later release without a press on this table is not
    // mistaken for a double click.
    const int clickCount = mClickCount;
    mClickCount = 0;
    const QPoint position = event->position().toPoint();
    const int row = table->rowAt(position.y());
    const int column = table->columnAt(position.x());
    CPListView* list = List();
    if (!list || row < 0 || column < 0 || clickCount != 2 || event->button() != Qt::LeftButton)
        return;
    const short modifiers = keyModifier(event->modifiers());
    CPDroppingErrors([&] { list->ClickInLine(row, TablePoint(position), true, modifiers); });
}

void QtListViewHost::RightMousePress(QMouseEvent* event)
{
    QtListTableView* table = Table();
    const QPoint position = event->position().toPoint();
    const int row = table->rowAt(position.y());
    event->accept();
    const CPGuardedHost<QtListViewHost> self(this);
    // A right click on a selected line keeps the whole selection for the menu; on another line,
    // that line becomes the selection.
    if (row >= 0 && !table->selectionModel()->isRowSelected(row, QModelIndex()))
        SelectRow(row, false);
    // SelectRow tells the client of the new selection, which may have ended the host.
    if (!self || row < 0)
        return;
    if (CPListView* list = List())
        CPDroppingErrors([&] { list->LongClickInLine(row, TablePoint(position)); });
}

bool QtListViewHost::KeyDown(unsigned char key, short modifiers)
{
    if (!Pane())
        return false;
    bool handled = false;
    // If the client throws, handled stays false and the key goes on to Qt's own handling.
    CPDroppingErrors([&] { handled = mClient.ListKeyDown(key, modifiers); });
    return handled;
}

bool QtListViewHost::CommandState(unsigned long command, bool* enabled, bool* checked)
{
    CPListView* list = List();
    bool known = false;
    // A missing list or a throw makes the command unknown; enabled and checked are then not to be
    // relied on.
    CPDroppingErrors([&] { known = list && list->GetCommandState(command, enabled, checked); });
    return known;
}

QtListViewHost* QtFocusedListView()
{
    // Null when the focus is on something else than a list's table, and also when the table has
    // outlived its host.
    auto* table = dynamic_cast<QtListTableView*>(QApplication::focusWidget());
    return table ? table->Host() : nullptr;
}

bool QtListViewHost::DoCommand(unsigned long command)
{
    // What the command throws goes to the menu bar, which tells the user.
    CPListView* list = List();
    return list && list->DoCommand(command);
}

void QtListViewHost::TableSelectionChanged()
{
    // RebuildColumns takes the selection off and restores it, which is no change to tell the
    // client.
    if (!mObserveSelection || !Pane())
        return;
    CPDroppingErrors([&] { mClient.ListSelectionChanged(); });
}

// --- Cursor and help ---------------------------------------------------------------------------

void QtListViewHost::MouseMoved(const QPoint& viewportPosition)
{
    CPListView* list = List();
    QtListTableView* table = Table();
    if (!list)
        return;
    // In the pane's coordinates: the view with its titles.
    const Point where{CPHostCoordinate(viewportPosition.y() + table->viewport()->y()),
                      CPHostCoordinate(viewportPosition.x() + table->viewport()->x())};
    // While the mouse stays in the area the list gave last, the cursor holds and the list is not
    // asked again.
    if (QtCursorArea::Holds(table, where))
        return;
    // An empty area: if UpdateCursor leaves it as it is, it covers no point and the next move asks
    // again.
    Rect area{-1, -1, -1, -1};
    const CPGuardedHost<QtListViewHost> self(this);
    CPDroppingErrors([&] { list->UpdateCursor(where, &area); });
    if (self)
        QtCursorArea::Set(table, area);
}

bool QtListViewHost::Help(const QPoint& viewportPosition, QString* text, QRect* area)
{
    CPListView* list = List();
    QtListTableView* table = Table();
    if (!list)
        return false;
    // The list works in the pane's coordinates, titles included, and Qt in the viewport's: the
    // offset is added to the point going in and taken off the rectangle coming out.
    const QPoint offset = table->viewport()->pos();
    const Point where{CPHostCoordinate(viewportPosition.y() + offset.y()),
                      CPHostCoordinate(viewportPosition.x() + offset.x())};
    // The last answer holds inside its rectangle, so the list is asked again once the mouse has
    // left it.
    if (!RectContains(mValidToolTipRect, where)) {
        // A Pascal string, its length in the first byte: zeroed, it reads as empty if the list
        // writes nothing.
        unsigned char help[256] = {0};
        Rect found{-1, -1, -1, -1};
        bool shown = false;
        const CPGuardedHost<QtListViewHost> self(this);
        CPDroppingErrors([&] { shown = list->GetHelp(where, help, &found); });
        if (!self)
            return false;
        // Without help the rectangle becomes empty, so the next request asks the list anew instead
        // of repeating an old text.
        mValidToolTipRect = shown ? found : Rect{-1, -1, -1, -1};
        mToolTip = shown ? CPQtStringFromPString(help) : QString();
    }
    *text = mToolTip;
    *area = QRect(mValidToolTipRect.left - offset.x(), mValidToolTipRect.top - offset.y(),
                  mValidToolTipRect.right - mValidToolTipRect.left, mValidToolTipRect.bottom - mValidToolTipRect.top);
    return !mToolTip.isEmpty();
}

// --- Dragging lines ------------------------------------------------------------------------------

std::unique_ptr<QMimeData> QtListViewHost::DragData(const std::vector<long>& rows) const
{
    // One row number to a line: rows 2 and 5 travel as 2, newline, 5, newline. Drop splits at the
    // newlines and skips the empty piece after the last.
    QByteArray text;
    for (long row : rows)
        text += QByteArray::number(static_cast<qlonglong>(row)) + '\n';
    auto data = std::make_unique<QMimeData>();
    data->setData(QString::fromLatin1(kQtListRowsMimeType), text);
    // The tag by which CanDrop and Drop know the rows as their own; row numbers mean nothing to
    // another list.
    data->setData(QString::fromLatin1(kQtListSourceMimeType), SourceTag(mSourceNumber));
    // A data viewer's lines also travel as plain text, for other lists and
    // other programs.
    if (auto* viewerList = dynamic_cast<CPDataViewerListView*>(List())) {
        CPListDragData lines;
        CPDroppingErrors([&] { viewerList->FillPlatformDrag(lines); });
        if (lines.hasText)
            data->setText(QString::fromStdString(MacRomanToUtf8(lines.text)));
    }
    return data;
}

namespace {

// The text and local files a drag from elsewhere offers, in the form a data
// viewer's list reads; false when it offers neither.
bool ForeignDragData(const QMimeData* data, CPListDragData* out)
{
    if (!data)
        return false;
    if (data->hasUrls()) {
        // Addresses that do not name a local file are passed over, since the list reads files by
        // path.
        for (const QUrl& url : data->urls())
            if (url.isLocalFile())
                out->files.emplace_back(std::filesystem::path(url.toLocalFile().toStdString()));
    }
    // A drag of files often carries their names as text too, so text counts only when no local
    // file was found.
    if (out->files.empty() && data->hasText()) {
        out->hasText = true;
        out->text = Utf8ToMacRoman(data->text().toStdString());
    }
    return out->hasText || !out->files.empty();
}

}  // namespace

bool QtListViewHost::CanDropForeign(const QMimeData* data) const
{
    auto* viewerList = dynamic_cast<CPDataViewerListView*>(List());
    CPListDragData foreign;
    if (!viewerList || !ForeignDragData(data, &foreign))
        return false;
    bool accepted = false;
    // Asked repeatedly while the drag is over the list, before anything is dropped. A throw leaves
    // the answer at false, a refusal.
    CPDroppingErrors([&] { accepted = viewerList->AcceptPlatformDrop(foreign); });
    return accepted;
}

bool QtListViewHost::DropForeign(const QMimeData* data)
{
    auto* viewerList = dynamic_cast<CPDataViewerListView*>(List());
    CPListDragData foreign;
    if (!viewerList || !ForeignDragData(data, &foreign))
        return false;
    bool dropped = false;
    // The result tells the table whether to accept the event; a throw counts as nothing dropped.
    CPDroppingErrors([&] { dropped = viewerList->DropFromPlatform(foreign); });
    return dropped;
}

bool QtListViewHost::CanDrop(const QMimeData* data) const
{
    // Only rows of this very list: a drag that names no source, or another
    // one, is refused.
    if (data && Pane() && data->hasFormat(QString::fromLatin1(kQtListRowsMimeType)) &&
        data->data(QString::fromLatin1(kQtListSourceMimeType)) == SourceTag(mSourceNumber))
        return true;
    // Text or text files from elsewhere, for a data viewer that pastes.
    return Pane() && CanDropForeign(data);
}

bool QtListViewHost::Drop(const QMimeData* data, long before)
{
    // The same test as in CanDrop, needed again here to choose between moving this list's lines
    // and handing over data from elsewhere.
    const bool ownRows = data && Pane() && data->hasFormat(QString::fromLatin1(kQtListRowsMimeType)) &&
                         data->data(QString::fromLatin1(kQtListSourceMimeType)) == SourceTag(mSourceNumber);
    if (!ownRows)
        return Pane() && DropForeign(data);
    std::vector<long> rows;
    for (const QByteArray& token : data->data(QString::fromLatin1(kQtListRowsMimeType)).split('\n')) {
        if (token.isEmpty())
            continue;
        bool ok = false;
        const qlonglong row = token.toLongLong(&ok);
        // The list may have changed while the drag was under way. One row that does not fit
        // refuses the whole drop, before the client has heard of it, so no part of the selection
        // is moved.
        if (!ok || row < 0 || row >= mLines)
            return false;  // not rows of this list as it is now
        rows.push_back(static_cast<long>(row));
    }
    if (rows.empty())
        return false;
    // The client gets the rows ascending and without doubles, whatever order the data had.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    // Counted in the list as it stands before the rows are taken out: with rows 1 and 3 dropped
    // before 5, the client gets 5, not 3. A value equal to mLines means after the last line.
    before = std::clamp<long>(before, 0, mLines);
    CPDroppingErrors([&] { mClient.ListRowsMoved(rows, before); });
    // The rows were this list's own and were handed on, so the drop counts as taken even if the
    // client threw.
    return true;
}
