#pragma once
// The table of the group's balance sheet: the categories of the sheet's
// rows down (with a Total and a Cumul row), the months of the period and
// the summary columns across. Values come from the group totals' category
// family, kept in the group's main currency, summed over the shown
// statuses, rounded to the group's decimals for results and converted into
// the sheet's display currency. A cell opens the detail of its category
// (or, on the Total and Cumul rows, of the sheet's kind of category) over
// its month, its months or the months up to it; the Objectif cell of a
// category asks its objective instead.

#include <memory>

#include "app/group/analyses/ORVUserListSheet.h"
#include "framework/ui/CPStandardViews.h"

class ORVUserBilan;
class ORVUserPreferences;

class ORVUserBilanTable : public ORVUserListSheetTable {
public:
    // Listens to the group, the module and the group's totals.
    ORVUserBilanTable(ORVUserPreferences& group, ORVUserBilan& module);

    // A new detail filter the caller owns, or null for a cell that opens
    // nothing (the Ecart column, the summary columns of the Cumul row, rows
    // past the Cumul row); the Objectif cell of a category edits its
    // objective and opens nothing.
    std::unique_ptr<CPCellViewer> OpenCell(int row, int column, short line, bool flag) override;

private:
    ORVUserBilan* mBilan;  // not owned
};

// The corner and the view above the table: nothing of their own.
class ORVUserBilanTopLeft : public CPTableTopLeft {
public:
    using CPTableTopLeft::CPTableTopLeft;
};

class ORVUserBilanTopView : public CPWindowHeaderView {
public:
    using CPWindowHeaderView::CPWindowHeaderView;
};
