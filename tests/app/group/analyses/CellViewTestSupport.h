#pragma once
// A table view that keeps what the table opened for a chosen cell, in
// place of showing it; the cell chosen as a click chooses it, in the order
// of the view's first header.

#include "framework/lists/CPCellViewer.h"
#include "framework/lists/CPTableView.h"

#include <functional>

class CellChoosingTableView : public CPTableView {
public:
    CellChoosingTableView(CPTable& table, CPTableTopLeft& topLeft, CPTableHeader& columns, CPTableHeader& rows)
        : CPTableView(table, topLeft, columns, rows, nullptr, nullptr, 1, 0, 0, 600, 300, 0)
    {
        ITableView();
    }
    using CPTableView::ViewCell;
    bool ViewCell(CPCellViewer& viewer, bool) override
    {
        if (seen)
            seen(viewer);
        return true;
    }
    // The cell of that month column and record row, the rows and columns
    // swapped or not.
    long Choose(int month, int row, short line, bool swapped)
    {
        return swapped ? ViewCell(row, month, line, false) : ViewCell(month, row, line, false);
    }

    std::function<void(CPCellViewer&)> seen;
};
