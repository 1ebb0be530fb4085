#pragma once
// The host of a line list (for the sources and tests of platform/qt): a
// table view over a model of NumberOfLines rows that holds no data; every
// cell is drawn by the list through a drawing environment. With a header
// the columns are rebuilt from the list's column header (titles, widths,
// limits, alignment, sortability, the sort indicator) and the user's sort
// clicks, column moves and resizes go back to that header; without one the
// table has a single column as wide as the view.
//
// Rows count from 0 here and at the list's click, key and selection calls;
// the drawing hooks get the row + 1. Points handed to the list's clicks are
// in the table's coordinates (the scroll offsets included). Dragged rows
// travel under a MIME type of our own, with the number of the host they
// came from: a drop of rows is taken only from this very host. A data
// viewer's list also exchanges its lines as plain text.

#include "framework/core/CPGeometry.h"
#include "framework/lists/CPListHeaderItem.h"
#include "platform/qt/bridge/QtHostView.h"

#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtGui/QImage>

#include <cstdint>
#include <memory>
#include <vector>

class CPListHeader;
class CPListView;
class CPListWithHeaderView;
class QMimeData;
class QPainter;
class QPoint;
class QStyleOptionViewItem;
class QtListModel;
class QtListTableView;

// The MIME types of a drag of rows: the rows as decimal numbers, one a
// line, and the decimal number of the host they came from.
inline constexpr const char* kQtListRowsMimeType = "application/x-orvalis-list-rows";
inline constexpr const char* kQtListSourceMimeType = "application/x-orvalis-list-source";

// One column of the table, made from a header item at the last rebuild.
struct QtListColumn {
    CPListHeaderColumnID id = 0;
    QString title;
    QImage image;  // when the title names an application image
    int width = 0;
    int minimum = 0;
    int maximum = 0;
    CPListHeaderStyle style = 0;
    bool sortable = true;
    bool ascending = true;
};

class QtListViewHost final : public QtPaneHost_T<CPListViewHost> {
public:
    QtListViewHost(CPPane& pane, CPListViewClient& client, const CPHostRect& frame, bool withHeader);
    ~QtListViewHost() override;

    long NumberOfLines() const override { return mLines; }
    void SetNumberOfLines(long count) override;
    void AddLines(long count) override { SetNumberOfLines(mLines + count); }
    void RemoveLines(long count) override { SetNumberOfLines(mLines - count); }
    void Refresh() override;
    short RowHeight() const override { return mRowHeight; }
    void SetRowHeight(short height) override;

    bool AllowsMultipleSelection() const override;
    void SetAllowsMultipleSelection(bool allow) override;
    void SelectRow(long row, bool extend) override;
    void DeselectRow(long row) override;
    void SelectAllRows(bool select) override;
    std::vector<long> SelectedRows() const override;

    long FirstVisibleRow() const override;
    long LastVisibleRow() const override;
    void ScrollToTop() override;
    void ScrollToBottom() override;
    void ScrollRowToTop(long row) override;
    void ScrollRowToVisible(long row) override;
    long RowAtPoint(double x, double y) const override;
    CPHostRect RectOfRow(long row) const override;

    void SetGridLines(bool on) override;
    void SetColumnSeparator(bool on) override;
    short ColumnSpacing() const override { return kColumnSpacing; }
    void SetAlternatingRows(bool on) override;
    void SetFocusRing(bool on) override;
    void CursorChanged() override;

    void ResetAllColumns() override;
    void SetSortIndicator(long id, bool ascending) override;
    void SetCornerView(CPHostView* view) override;

    // The list's menu commands (the focused list answers before its window);
    // DoCommand lets what the list throws through to the menu bar.
    bool CommandState(unsigned long command, bool* enabled, bool* checked);
    bool DoCommand(unsigned long command);

    // For the widgets and the tests.
    QtListTableView* Table() const;
    bool HasHeader() const { return mHasHeader; }
    // Null once unbound.
    CPListView* List() const;
    CPListWithHeaderView* ListWithHeader() const;
    CPListHeader* Header() const;
    const std::vector<QtListColumn>& Columns() const { return mColumns; }
    bool LineSeparator() const { return mLineSeparator; }
    bool ColumnSeparator() const { return mColumnSeparator; }
    // The row whose background was drawn last in the current paint pass.
    long CurrentDrawingLine() const { return mCurrentDrawingLine; }
    std::uint64_t DragSourceNumber() const { return mSourceNumber; }
    // The drag data of rows of this list.
    std::unique_ptr<QMimeData> DragData(const std::vector<long>& rows) const;

    // What the widgets report.
    void PaintPassStarts() { mCurrentDrawingLine = -1; }
    void PaintCell(QPainter& painter, const QStyleOptionViewItem& option, int row, int column);
    void TableSelectionChanged();
    void HeaderClicked(int section);
    void HeaderMoved(int oldVisual, int newVisual);
    void HeaderResized(int section, int size);
    void HeaderLongClick(const QPoint& position);
    void ViewportResized();
    // Whether the data may be dropped (a drag of rows of this list), and the
    // drop itself before row `before`: true when the list took the rows.
    // A data viewer's list also takes text (text/plain, UTF-8) and local
    // files from elsewhere, as its 'TEXT' drop data and dropped files.
    bool CanDrop(const QMimeData* data) const;
    bool Drop(const QMimeData* data, long before);
    // A press, a double click's second press, a release; the context click.
    void MousePress(class QMouseEvent* event, int clickCount);
    void MouseRelease(class QMouseEvent* event);
    void RightMousePress(class QMouseEvent* event);
    bool KeyDown(unsigned char key, short modifiers);
    void MouseMoved(const QPoint& viewportPosition);
    // The help of the point; false for none.
    bool Help(const QPoint& viewportPosition, QString* text, QRect* area);

private:
    static constexpr short kColumnSpacing = 1;

    void ApplyScrollerRule();
    void RebuildColumns();
    void SizeLastColumnToFit();
    void PlaceCornerView();
    void RestoreSelection(const std::vector<long>& rows);
    Point TablePoint(const QPoint& viewportPosition) const;
    bool CanDropForeign(const QMimeData* data) const;
    bool DropForeign(const QMimeData* data);
    int SectionOfId(long id) const;

    CPListViewClient& mClient;
    bool mHasHeader;
    QtListModel* mModel;  // owned by the table
    long mLines = 0;
    short mRowHeight = 17;
    std::vector<QtListColumn> mColumns;
    long mSortId = 0;
    bool mSortAscending = true;
    long mCurrentDrawingLine = -1;
    bool mLineSeparator = false;
    bool mColumnSeparator = false;
    bool mObserveSelection = true;
    bool mDontResize = false;
    int mResizingLastColumn = 0;
    int mInHeaderSignal = 0;
    bool mRebuildPending = false;
    int mClickCount = 0;
    Rect mValidToolTipRect{-1, -1, -1, -1};
    QString mToolTip;
    QPointer<QWidget> mCorner;
    std::uint64_t mSourceNumber;
};

// The list host whose table holds the keyboard focus, or null: the menu bar
// offers it the menu's commands before the window's owner.
QtListViewHost* QtFocusedListView();
