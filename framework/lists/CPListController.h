#pragma once
// What a column header tells the platform controller of the list that shows
// it. The list host implements it; a header without one sends nothing.

class CPListController {
public:
    virtual ~CPListController() = default;

    // Reload the rows.
    virtual void refresh() = 0;
    // Rebuild the platform columns from the header.
    virtual void resetAllColumns() = 0;
    // Show the column (its id as decimal text) as the one sort column.
    virtual void sortColumn(const unsigned char* columnId, bool ascending) = 0;
};
