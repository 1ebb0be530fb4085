#pragma once
// The host of one kind of pane (see framework/ui/CPPaneHost.h for what
// every host is and does).

#include "framework/ui/CPPaneHost.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// The pane side of a line list, called by its host. Rows count from 0.
class CPListViewClient {
public:
    virtual ~CPListViewClient() = default;
    // The table's selection changed (by the user or by the host).
    virtual void ListSelectionChanged() = 0;
    // Selected rows of this list were dropped before row `before`.
    virtual void ListRowsMoved(const std::vector<long>& rows, long before) = 0;
    // A translated key (1 Home, 4 End, 11/12 Page Up/Down, 28-31 arrows, 8
    // delete); true when handled.
    virtual bool ListKeyDown(unsigned char key, short modifiers) = 0;
};

// A table of equal-height lines in a scroll view, with an optional column
// header. The host keeps the number of lines and the selection; the pane
// draws the lines. Rows count from 0; rectangles are in the pane's
// coordinates.
class CPListViewHost : public CPPaneHost {
public:
    virtual long NumberOfLines() const = 0;
    virtual void SetNumberOfLines(long count) = 0;
    // Never fewer than 0 lines.
    virtual void AddLines(long count) = 0;
    virtual void RemoveLines(long count) = 0;
    // Reload the rows.
    virtual void Refresh() = 0;
    virtual short RowHeight() const = 0;
    virtual void SetRowHeight(short height) = 0;

    virtual bool AllowsMultipleSelection() const = 0;
    virtual void SetAllowsMultipleSelection(bool allow) = 0;
    // With `extend`, adds the row to the selection; otherwise makes it the
    // only one. Rows out of range are ignored.
    virtual void SelectRow(long row, bool extend) = 0;
    virtual void DeselectRow(long row) = 0;
    virtual void SelectAllRows(bool select) = 0;
    // In increasing order.
    virtual std::vector<long> SelectedRows() const = 0;

    // Top and bottom of the visible area divided by the row height; 0 when
    // the row height is 0.
    virtual long FirstVisibleRow() const = 0;
    virtual long LastVisibleRow() const = 0;
    virtual void ScrollToTop() = 0;
    virtual void ScrollToBottom() = 0;
    // The row's top at the top of the visible area.
    virtual void ScrollRowToTop(long row) = 0;
    virtual void ScrollRowToVisible(long row) = 0;
    // -1 when no row is at the point.
    virtual long RowAtPoint(double x, double y) const = 0;
    virtual CPHostRect RectOfRow(long row) const = 0;

    // Horizontal lines between the rows.
    virtual void SetGridLines(bool on) = 0;
    // Vertical lines between the columns, drawn in the room the table
    // leaves between two cells (ColumnSpacing, in pixels).
    virtual void SetColumnSeparator(bool on) = 0;
    virtual short ColumnSpacing() const = 0;
    virtual void SetAlternatingRows(bool on) = 0;
    virtual void SetFocusRing(bool on) = 0;
    // The cursor of the view is no longer valid.
    virtual void CursorChanged() = 0;

    // Columns: rebuilt from the list's header; the sort indicator on column
    // `id` (none for 0); a view in the corner above the vertical scroller.
    virtual void ResetAllColumns() = 0;
    virtual void SetSortIndicator(long id, bool ascending) = 0;
    virtual void SetCornerView(CPHostView* view) = 0;
};
