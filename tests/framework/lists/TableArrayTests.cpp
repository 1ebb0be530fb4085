/*
 * Exercises a grid that is stored as one flat array, column after column and counted from 1: cell
 * (c, r) sits at (c - 1) x rows + r. Inserting or removing a row therefore touches one place per
 * column, while a column is one unbroken run. Fill writes values that name their cell, and Items
 * reads the storage back in its own order, so an expected list shows layout and content at once.
 * The last tests cover the byte order of the stored display settings and the ranges a selection
 * item reports.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "framework/core/CPException.h"
#include "framework/lists/CPTableArray.h"
#include "framework/lists/CPTableDisplayInfos.h"
#include "framework/core/CPDataEncoding.h"

namespace {

// Counts the item insertions and deletions a subclass sees.
class CountingGrid : public CPTableArray {
public:
    explicit CountingGrid(const int* defaultItem) : CPTableArray(sizeof(int), defaultItem) {}
    void InsertItem(unsigned int index, const void* item) override
    {
        ++inserted;
        CPTableArray::InsertItem(index, item);
    }
    void DeleteItem(unsigned int index) override
    {
        ++deleted;
        CPTableArray::DeleteItem(index);
    }
    int inserted = 0;
    int deleted = 0;
};

// A grid of `columns` x `rows` whose cell (c, r) holds 10c + r.
void Fill(CPTableArray& grid, int columns, int rows)
{
    // The columns come first and stay empty until a row is added; a row then inserts one item per
    // column.
    for (int c = 0; c < columns; ++c)
        grid.AddColumn();
    for (int r = 0; r < rows; ++r)
        grid.AddRow();
    for (int c = 1; c <= columns; ++c)
        for (int r = 1; r <= rows; ++r) {
            const int value = 10 * c + r;
            grid.SetTableItem(CPArrayCell(c, r), &value);
        }
}

std::vector<int> Items(const CPArray& array)
{
    std::vector<int> items(array.GetNumItems());
    // Array positions start at 1, the vector's at 0.
    for (unsigned int i = 1; i <= array.GetNumItems(); ++i)
        array.GetArrayItem(i, &items[i - 1]);
    return items;
}

// Returns the error code of the exception the call throws, or -1 when it returns normally. A plain
// function pointer takes only lambdas without captures, hence the grid as an argument.
short ExceptionCodeOn(void (*call)(CPTableArray&), CPTableArray& grid)
{
    try {
        call(grid);
    } catch (const CPException& e) {
        return e.GetError();
    }
    return -1;
}

TEST(TableArray, GrowsColumnByColumn)
{
    const int d = -1;
    CountingGrid grid(&d);
    EXPECT_EQ(grid.AddColumn(), 1);
    EXPECT_EQ(grid.GetNumItems(), 0u);
    EXPECT_EQ(grid.AddRow(), 1);
    EXPECT_EQ(Items(grid), (std::vector<int>{d}));

    CountingGrid two(&d);
    Fill(two, 2, 2);
    EXPECT_EQ(Items(two), (std::vector<int>{11, 12, 21, 22}));
    // Fill has already inserted four items, so the count starts afresh here.
    two.inserted = 0;
    two.InsertRow(2);
    EXPECT_EQ(two.inserted, 2);  // one insertion per column, each seen
    EXPECT_EQ(Items(two), (std::vector<int>{11, d, 12, 21, d, 22}));
    EXPECT_EQ(two.GetNbOfRows(), 3);
    int item = 0;
    // The old cell (2, 2) has moved down to row 3, position (2 - 1) x 3 + 3 = 6.
    EXPECT_TRUE(two.GetTableItem(CPArrayCell(2, 3), &item));
    EXPECT_EQ(item, 22);

    two.RemoveRow(1);
    EXPECT_EQ(Items(two), (std::vector<int>{d, 12, d, 22}));
    two.InsertColumn(1);
    EXPECT_EQ(Items(two), (std::vector<int>{d, d, d, 12, d, 22}));
}

TEST(TableArray, RemovingAColumnKeepsTheOthers)
{
    const int d = 0;
    CountingGrid grid(&d);
    Fill(grid, 3, 2);
    grid.RemoveColumn(1);
    EXPECT_EQ(grid.deleted, 2);
    EXPECT_EQ(grid.GetNbOfColumns(), 2);
    EXPECT_EQ(Items(grid), (std::vector<int>{21, 22, 31, 32}));
}

TEST(TableArray, CellsOutsideTheGrid)
{
    const int d = 0;
    CPTableArray grid(sizeof(int), &d);
    Fill(grid, 2, 2);
    int item = 77;
    // Beyond the last column or row the answer is false and the item keeps its 77; no exception is
    // raised.
    EXPECT_FALSE(grid.GetTableItem(CPArrayCell(3, 1), &item));
    EXPECT_EQ(item, 77);
    EXPECT_FALSE(grid.SetTableItem(CPArrayCell(1, 3), &item));

    // Below 1 is an index error, even where the arithmetic would land on a
    // real item ((2, 0) would read (1, 2)); so are positions past the ends.
    EXPECT_EQ(ExceptionCodeOn(
                  [](CPTableArray& g) {
                      int i;
                      g.GetTableItem(CPArrayCell(2, 0), &i);
                  },
                  grid),
              7);
    EXPECT_EQ(ExceptionCodeOn([](CPTableArray& g) { g.InsertColumn(4); }, grid), 7);
    EXPECT_EQ(ExceptionCodeOn([](CPTableArray& g) { g.RemoveRow(3); }, grid), 7);
    EXPECT_EQ(ExceptionCodeOn([](CPTableArray& g) { g.RemoveColumn(0); }, grid), 7);
    // The refused calls have left the grid as it was.
    EXPECT_EQ(Items(grid), (std::vector<int>{11, 12, 21, 22}));
}

TEST(TableArray, PassesThirtyTwoThousandRows)
{
    const int d = 5;
    CPTableArray grid(sizeof(int), &d);
    grid.AddColumn();
    // With rows beyond 32767, a signed 16-bit index would no longer reach the cell set below.
    for (int r = 0; r < 40000; ++r)
        grid.AddRow();
    const int value = 9;
    EXPECT_TRUE(grid.SetTableItem(CPArrayCell(1, 39999), &value));
    int item = 0;
    grid.GetTableItem(CPArrayCell(1, 39999), &item);
    EXPECT_EQ(item, 9);
    EXPECT_EQ(grid.GetNbOfRows(), 40000);
}

// ---------------------------------------------------------------------------

TEST(TableDisplayInfos, DefaultsAndByteOrder)
{
    CPTableDisplayInfos infos;
    EXPECT_EQ(infos.RowHeaderWidth, 120);
    EXPECT_EQ(infos.RowHeaderWidthMax, 300);
    EXPECT_EQ(infos.TextSize, 12);
    EXPECT_EQ(infos.LineSymbols, 1);
    EXPECT_EQ(infos.Dividers, 0);

    // Two different bytes make a swap visible: 0x1234 read the other way round is 0x3412.
    infos.TextFont = 0x1234;
    infos.Dividers = 1;
    infos.SwapRowsAndColumns = 1;
    CPTableDisplayInfos stored = infos;
    stored.Encode(CPMacIntelEncoding());  // written little-endian: unchanged
    EXPECT_EQ(std::memcmp(&stored, &infos, sizeof infos), 0);

    CPTableDisplayInfos read = stored;
    read.Decode(CPMacPowerPCEncoding());  // read big-endian
    const auto* before = reinterpret_cast<const unsigned char*>(&infos);
    const auto* after = reinterpret_cast<const unsigned char*>(&read);
    // The first 30 bytes are fifteen two-byte units whose bytes change places; the last four are
    // left as they are.
    for (int offset = 0; offset < 30; offset += 2) {
        EXPECT_EQ(after[offset], before[offset + 1]) << offset;
        EXPECT_EQ(after[offset + 1], before[offset]) << offset;
    }
    for (int offset = 30; offset < 34; ++offset)
        EXPECT_EQ(after[offset], before[offset]) << offset;
    EXPECT_EQ(read.TextFont, 0x3412);
    // 100 is 0x0064, which swapped gives 0x6400 = 25600.
    EXPECT_EQ(read.ColumnWidth, 100 << 8);
}

TEST(TableSelectionItem, Ranges)
{
    // A cell selection has both numbers but reports the row.
    const CPTableSelectionItem item(7, 40000);
    EXPECT_EQ(item.GetRange(kCPTableColumnHeaderKind), 7);
    EXPECT_EQ(item.GetRange(kCPTableRowHeaderKind), 40000);
    EXPECT_EQ(item.GetRange(kCPTableColumnsSelection), 7);
    EXPECT_EQ(item.GetRange(kCPTableRowsSelection), 40000);
    EXPECT_EQ(item.GetRange(kCPTableCellSelection), 40000);
    const CPTableViewPrintInfos page;
    EXPECT_EQ(page.fFirstColumn, 1);
    EXPECT_EQ(page.fNbOfRows, 0);
}

}  // namespace
