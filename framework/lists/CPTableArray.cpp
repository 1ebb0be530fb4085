/*
 * Keeps a grid of equal-sized items in the inherited one-dimensional array, column after column,
 * so a column is one contiguous run and a row is scattered with one item per column. The column
 * and row counts live here, while the items live in the base array. Each change must therefore
 * leave the array holding columns times rows items, and the loops update the count only after the
 * items have moved.
 */
#include "framework/lists/CPTableArray.h"

#include <cstring>
#include <vector>

#include "framework/core/CPException.h"
#include "framework/lists/CPIndexOutOfRange.h"

CPTableArray::CPTableArray(unsigned int itemSize, const void* defaultItem)
    : CPArray(itemSize, 5), mDefaultItem(defaultItem)
{
    // Without a caller's item the pointer aims at this object's own zeroed bytes, so the rest of
    // the code can copy a default without testing for null.
    if (!mDefaultItem) {
        mZeroItem.assign(itemSize, 0);
        mDefaultItem = mZeroItem.data();
    }
}

CPTableArray::~CPTableArray() = default;

unsigned int CPTableArray::PositionOf(int column, int row) const
{
    // With 4 rows, cell (3, 2) is item 2 + 2 * 4 = 10. The product is taken in 64 bits before it
    // is narrowed.
    return static_cast<unsigned int>(row + std::int64_t(column - 1) * mRows);
}

bool CPTableArray::SetTableItem(CPArrayCell cell, const void* item)
{
    if (cell.fColumn < 1 || cell.fRow < 1)
        throw CPException(kCPIndexOutOfRange);
    if (cell.fColumn > mColumns || cell.fRow > mRows)
        return false;
    SetArrayItem(PositionOf(cell.fColumn, cell.fRow), item);
    return true;
}

bool CPTableArray::GetTableItem(CPArrayCell cell, void* item) const
{
    if (cell.fColumn < 1 || cell.fRow < 1)
        throw CPException(kCPIndexOutOfRange);
    if (cell.fColumn > mColumns || cell.fRow > mRows)
        return false;
    GetArrayItem(PositionOf(cell.fColumn, cell.fRow), item);
    return true;
}

int CPTableArray::AddColumn()
{
    InsertColumn(mColumns + 1);
    return mColumns;
}

void CPTableArray::InsertColumn(int column)
{
    if (column < 1 || column > mColumns + 1)
        throw CPException(kCPIndexOutOfRange);
    // Each new item lands just after the previous one, so the column fills from top to bottom.
    for (int i = 1; i <= mRows; ++i)
        InsertItem(static_cast<unsigned int>(i + std::int64_t(column - 1) * mRows), mDefaultItem);
    ++mColumns;
}

void CPTableArray::RemoveColumn(int column)
{
    if (column < 1 || column > mColumns)
        throw CPException(kCPIndexOutOfRange);
    // The position stays fixed because the items behind close up after each deletion.
    const unsigned int first = PositionOf(column, 1);
    for (int i = 1; i <= mRows; ++i)
        DeleteItem(first);
    --mColumns;
}

int CPTableArray::GetNbOfColumns() const
{
    return mColumns;
}

int CPTableArray::AddRow()
{
    InsertRow(mRows + 1);
    return mRows;
}

void CPTableArray::InsertRow(int row)
{
    if (row < 1 || row > mRows + 1)
        throw CPException(kCPIndexOutOfRange);
    // Row `row` of column i, once the columns before it have grown by one.
    for (int i = 1; i <= mColumns; ++i)
        InsertItem(static_cast<unsigned int>(std::int64_t(i - 1) * mRows + row + (i - 1)), mDefaultItem);
    // In a grid of 2 columns and 3 rows, inserting row 2 uses positions 2 and 6. The formula needs
    // the old row count throughout the loop.
    ++mRows;
}

void CPTableArray::RemoveRow(int row)
{
    if (row < 1 || row > mRows)
        throw CPException(kCPIndexOutOfRange);
    // Row `row` of column i, once the columns before it have shrunk by one.
    for (int i = 1; i <= mColumns; ++i)
        DeleteItem(static_cast<unsigned int>(std::int64_t(i - 1) * mRows + row - (i - 1)));
    --mRows;
}

int CPTableArray::GetNbOfRows() const
{
    return mRows;
}

void CPTableArray::Resize(int columns, int rows, int dropColumns, int dropRows)
{
    if (columns < 0 || rows < 0 || dropColumns < 0 || dropRows < 0)
        throw CPException(kCPIndexOutOfRange);
    const std::uint64_t cells = std::uint64_t(columns) * std::uint64_t(rows);
    const unsigned int itemSize = GetItemSize();
    if (cells > 0xFFFFFFFFu || cells * itemSize > 0x7FFFFFFFu)
        throw CPException(kCPIndexOutOfRange);

    // The new grid is built aside because its items are read from the old array, which has to stay
    // intact until the copy ends.
    std::vector<unsigned char> grid(std::size_t(cells) * itemSize);
    unsigned char* out = grid.data();
    for (int c = 1; c <= columns; ++c) {
        const int oldColumn = c + dropColumns;
        for (int r = 1; r <= rows; ++r, out += itemSize) {
            const int oldRow = r + dropRows;
            if (oldColumn <= mColumns && oldRow <= mRows)
                std::memcpy(out, ItemAddress(PositionOf(oldColumn, oldRow)), itemSize);
            else
                std::memcpy(out, mDefaultItem, itemSize);
        }
    }
    // The counts stay at 0 x 0 until the load returns, so they never promise items that a throwing
    // load did not store.
    Clear();
    mColumns = 0;
    mRows = 0;
    if (cells > 0)
        LoadItems(static_cast<unsigned int>(cells), grid.data());
    mColumns = columns;
    mRows = rows;
}
