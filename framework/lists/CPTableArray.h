#pragma once
// A grid of fixed-size items in one growable array, column by column: the
// item of (column c, row r) is item r + (c - 1) * rows. Columns and rows are
// 1-based and 32-bit, so a table may pass 32,767 rows. Inserting and
// removing goes one item at a time through the array's virtual operations,
// so a subclass sees every change; Resize brings the grid to a new size in
// one pass.

#include <cstdint>
#include <vector>

#include "framework/core/CPCollaborators.h"

// Address of one item.
struct CPArrayCell {
    CPArrayCell() = default;
    CPArrayCell(int column, int row) : fColumn(column), fRow(row) {}

    int fColumn = 0;
    int fRow = 0;
};

class CPTableArray : public CPArray, public CPBroadcaster {
public:
    // `defaultItem` (the caller's, of `itemSize` bytes) fills every new cell;
    // without one, new cells are zero.
    CPTableArray(unsigned int itemSize, const void* defaultItem);
    ~CPTableArray() override;

    // False, copying nothing, for a cell beyond the counts; a column or row
    // below 1 throws CPException 7.
    virtual bool SetTableItem(CPArrayCell cell, const void* item);
    virtual bool GetTableItem(CPArrayCell cell, void* item) const;

    // Returns the new number of columns.
    virtual int AddColumn();
    // 1 to count + 1; other positions throw CPException 7 before anything changes.
    virtual void InsertColumn(int column);
    // 1 to count; other positions throw CPException 7 before anything changes.
    virtual void RemoveColumn(int column);
    virtual int GetNbOfColumns() const;
    virtual int AddRow();
    virtual void InsertRow(int row);
    virtual void RemoveRow(int row);
    virtual int GetNbOfRows() const;

protected:
    // The grid becomes `columns` x `rows`: the first `dropColumns` columns and
    // `dropRows` rows go, the others keep their items, new cells get the
    // default item. Linear in the cells; the array is replaced as one load.
    void Resize(int columns, int rows, int dropColumns, int dropRows);
    const void* GetDefaultItem() const { return mDefaultItem; }
    // Array position of a cell within the counts.
    unsigned int PositionOf(int column, int row) const;

private:
    int mColumns = 0;
    int mRows = 0;
    const void* mDefaultItem;
    std::vector<unsigned char> mZeroItem;
};
