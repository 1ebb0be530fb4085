/*
 * Checks a table buffer that keeps three numbers in each cell, first by itself and then as the
 * store behind a table. Alone, the buffer is given its column and row before a cell is written or
 * read. Attached to a table, it is filled from the table's computed cells, and its row totals are
 * added up separately for the three values.
 */
#include "app/application/ORVTableBuffer.h"

#include <gtest/gtest.h>

namespace {

// A header of `data` computed entries, with a total entry when asked.
class CountHeader : public CPTableHeader {
public:
    // Fixed counts stand in for real headers, so the table's size is known without data behind it.
    CountHeader(CPTable& table, bool first, int data, bool total)
        : CPTableHeader(table, first), mData(data), mTotal(total)
    {
    }
    int GetNbOfDataHeaders() override { return mData; }
    bool HasTotalHeader() override { return mTotal; }

private:
    int mData;
    bool mTotal;
};

// Every cell holds 2, 20 and 200.
class ConstantTable : public CPTable {
public:
    double EvaluateNumData(int, int, short line, RGBColor*, unsigned char*, CPHJustif*) override
    {
        // Lines count from 1; another line gives 0.
        return line == 1 ? 2 : line == 2 ? 20 : line == 3 ? 200 : 0;
    }
};

TEST(TableBufferTest, CellsHoldThreeValuesAndIgnoreOtherIndexes)
{
    ORVTableBuffer buffer;
    EXPECT_EQ(buffer.GetNbOfLines(), 3);
    // Cell (1, 1) exists once there is both a column and a row.
    buffer.AddColumn();
    buffer.AddRow();
    const CPArrayCell cell(1, 1);
    for (short line : {1, 2, 3})
        EXPECT_EQ(buffer.GetItemValue(cell, line), 0) << line;

    buffer.SetItemValue(cell, 1, 1.5);
    buffer.SetItemValue(cell, 2, -2.25);
    buffer.SetItemValue(cell, 3, 1e9);
    buffer.SetItemValue(cell, 4, 99);  // changes nothing
    buffer.SetItemValue(cell, 0, 99);
    EXPECT_EQ(buffer.GetItemValue(cell, 1), 1.5);
    EXPECT_EQ(buffer.GetItemValue(cell, 2), -2.25);
    EXPECT_EQ(buffer.GetItemValue(cell, 3), 1e9);
    EXPECT_EQ(buffer.GetItemValue(cell, 0), 0);
    EXPECT_EQ(buffer.GetItemValue(cell, 4), 0);

    ORVTableBufferItem item;
    item.value2 = 7;
    // These two conversions work on a bare item, with no cell involved. Index 4 names no value, so
    // writing 8 there leaves all three as they were.
    EXPECT_EQ(buffer.ItemToValue(&item, 2), 7);
    buffer.ValueToItem(&item, 4, 8);
    EXPECT_EQ(item.value1, 0);
    EXPECT_EQ(item.value2, 7);
    EXPECT_EQ(item.value3, 0);

    // A cell added later starts at zero too.
    buffer.AddColumn();
    EXPECT_EQ(buffer.GetItemValue(CPArrayCell(2, 1), 1), 0);
}

TEST(TableBufferTest, ATableTotalsEachValueOfARow)
{
    ConstantTable table;
    CountHeader columns(table, true, 3, true);
    CountHeader rows(table, false, 1, false);
    ORVTableBuffer buffer;
    // Attached after the headers, which give the table its three columns and one row.
    table.UseBuffer(&buffer);
    EXPECT_EQ(buffer.GetRowTotal(1, 1), 6);
    EXPECT_EQ(buffer.GetRowTotal(1, 2), 60);
    EXPECT_EQ(buffer.GetRowTotal(1, 3), 600);
}

}  // namespace
