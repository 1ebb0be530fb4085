/*
 * Checks tables whose values come from overridden hooks and whose entries come from two headers,
 * one built with true for the columns and one with false for the rows. A buffer, when attached,
 * keeps computed values for the data entries, followed by the total and the cumulated one. A
 * change in the source values reaches a valid buffer once the table is told of it, and the table
 * then sends a numbered message to its listeners. Texts are fetched between BeforeGettingData and
 * AfterGettingData. The later tests draw the entries from resource sets, whose own changes reach
 * the table through the header.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "framework/core/CPCollaborators.h"
#include "framework/core/CPStringUtils.h"
#include "framework/lists/CPTable.h"
#include "framework/persistence/CPMemoryResourceStorage.h"
#include "framework/persistence/CPResourceSet.h"
#include "system/LocaleFormat.h"
#include "tests/framework/core/StringTestSupport.h"

namespace {

// A header of computed entries: `data` entries, then total and cumulated
// entries when asked.
class CountHeader : public CPTableHeader {
public:
    // The flags are set after the base constructor, and virtual calls made inside that one do not
    // reach this class, so the counts hold from the end of construction.
    CountHeader(CPTable& table, bool first, int data, bool total, bool cumul)
        : CPTableHeader(table, first), data(data), total(total), cumul(cumul)
    {
    }
    int GetNbOfDataHeaders() override { return data; }
    bool HasTotalHeader() override { return total; }
    bool HasCumulHeader() override { return cumul; }

    int data;
    bool total;
    bool cumul;
};

// Three doubles per cell, as the application's buffers hold them.
class ThreeLineBuffer : public CPTableBuffer {
public:
    // The base gets both addresses before the items behind them are built; their zeros are written
    // after the base constructor has finished.
    ThreeLineBuffer() : CPTableBuffer(sizeof(Item), &mDefault, &mScratch) {}
    short GetNbOfLines() override { return 3; }
    double ItemToValue(const void* item, short line) override
    {
        return line >= 1 && line <= 3 ? static_cast<const Item*>(item)->values[line - 1] : 0;
    }
    void ValueToItem(void* item, short line, double value) override
    {
        if (line >= 1 && line <= 3)
            static_cast<Item*>(item)->values[line - 1] = value;
    }

private:
    struct Item {
        double values[3] = {0, 0, 0};
    };
    Item mDefault;
    Item mScratch;
};

// Values come from a map keyed by (column, row); line 2 is ten times line 1.
class MapTable : public CPTable {
public:
    double EvaluateNumData(int column, int row, short line, RGBColor*, unsigned char*, CPHJustif*) override
    {
        ++evaluations;
        auto found = values.find({column, row});
        const double value = found == values.end() ? 0 : found->second;
        return line == 1 ? value : line == 2 ? 10 * value : 0;
    }
    unsigned char* GetLineName(short line, unsigned char* name, RGBColor*) override
    {
        return CPStrCopy(PStr(line <= int(lineNames.size()) ? lineNames[line - 1] : ""), name);
    }

    std::map<std::pair<int, int>, double> values;
    std::vector<std::string> lineNames;
    int evaluations = 0;
};

class TableMessages : public CPListener {
public:
    void ListenTo(CPBroadcaster*, unsigned int message, unsigned int code, void*) override
    {
        if (message == kCPTableMessage)
            codes.push_back(code);
    }
    std::vector<unsigned int> codes;
};

// Two data columns with total and cumulated entries, two data rows with a
// total row; (1, 2) in row 1, (3, 4) in row 2.
class SmallTable : public testing::Test {
protected:
    SmallTable()
    {
        // The values have to be in the map before UseBuffer, after which the buffer already counts
        // as valid and would not see them arrive.
        table.values = {{{1, 1}, 1}, {{2, 1}, 2}, {{1, 2}, 3}, {{2, 2}, 4}};
        table.UseBuffer(&buffer);
    }
    double Cell(int column, int row, short line = 1) { return buffer.GetItemValue(CPArrayCell(column, row), line); }
    // The text the views read, through the first header.
    std::string Text(int column, int row, short line = 1)
    {
        // The preset text would survive in the result if GetStringData wrote nothing.
        PStr text("untouched");
        CPHJustif justif = kCPHJustifLeft;
        columns.BeforeGettingData(column);
        columns.GetStringData(column, row, line, text, nullptr, nullptr, &justif);
        columns.AfterGettingData(column);
        return text.Text();
    }

    MapTable table;
    CountHeader columns{table, true, 2, true, true};
    CountHeader rows{table, false, 2, true, false};
    ThreeLineBuffer buffer;
};

TEST_F(SmallTable, TotalsAndCumulatedValues)
{
    ASSERT_TRUE(table.IsBufferValid());
    ASSERT_EQ(buffer.GetNbOfColumns(), 4);
    ASSERT_EQ(buffer.GetNbOfRows(), 3);
    EXPECT_EQ(Cell(3, 1), 3);  // total column
    EXPECT_EQ(Cell(3, 2), 7);
    EXPECT_EQ(Cell(4, 1), 3);  // cumulated column
    // The cumulated column adds up row totals: 3 after row 1, then 3 + 7 = 10 after row 2.
    EXPECT_EQ(Cell(4, 2), 10);
    EXPECT_EQ(Cell(1, 3), 4);  // total row
    EXPECT_EQ(Cell(2, 3), 6);
    EXPECT_EQ(Cell(3, 3), 10);  // corner
    EXPECT_EQ(Cell(4, 3), 0);   // the cumulated column at the total row is not computed
    EXPECT_EQ(Cell(4, 2, 2), 100);
    EXPECT_EQ(buffer.GetRowTotal(2, 1), 7);
    EXPECT_EQ(buffer.GetRowCumul(2, 1), 10);
    EXPECT_EQ(buffer.GetColumnTotal(2, 1), 6);
}

TEST_F(SmallTable, TextsOfValues)
{
    // Sets a decimal comma and a no-break space, so the expected texts do not hang on the
    // machine's locale.
    SetLocaleSeparatorsForTesting({",", "\xC2\xA0"});
    CPResetSystemSeparatorsForTesting();
    table.values[{1, 1}] = 1234.5;
    // The buffer is not aware of a change in the map; CellChanged brings the totals along, 1234.5
    // + 2 = 1236.5 in row 1 and 1236.5 + 7 = 1243.5 cumulated in row 2.
    table.CellChanged(CPCell(1, 1));

    EXPECT_EQ(Text(1, 1), "1234,50");
    EXPECT_EQ(Text(3, 1), "1236,50");  // the total entry
    EXPECT_EQ(Text(4, 2), "1243,50");  // the cumulated entry
    CPHJustif justif = kCPHJustifCenter;
    PStr text("x");
    table.GetStringData(1, 1, 1, text, nullptr, nullptr, &justif);
    EXPECT_EQ(justif, kCPHJustifRight);

    // Zero gives an empty text and keeps the justification.
    table.values[{2, 2}] = 0;
    table.CellChanged(CPCell(2, 2));
    justif = kCPHJustifCenter;
    table.GetStringData(2, 2, 1, text, nullptr, nullptr, &justif);
    EXPECT_EQ(text.Text(), "");
    EXPECT_EQ(justif, kCPHJustifCenter);

    ResetLocaleSeparators();
    CPResetSystemSeparatorsForTesting();
}

TEST_F(SmallTable, EntryAndLineNames)
{
    // The name goes in as "A" and comes back as "A" for a data entry, which shows that such an
    // entry's name is left alone by this header. The number after the slash is the face, 1 for
    // computed entries.
    auto name = [&](CPTableHeader& header, int index, short line = 0) {
        PStr text("A");
        unsigned char face = 0;
        if (line == 0)
            header.GetHeaderName(index, text, &face, nullptr);
        else
            header.GetHeaderName(index, line, text, &face, nullptr);
        return text.Text() + "/" + std::to_string(face);
    };
    EXPECT_EQ(name(columns, 3), "Total/1");
    EXPECT_EQ(name(columns, 4), "Cumul/1");
    EXPECT_EQ(name(columns, 2), "A/0");
    EXPECT_EQ(name(rows, 3), "Total/1");

    columns.total = false;
    EXPECT_EQ(name(columns, 3), "Cumul/1");
    EXPECT_EQ(name(columns, 2), "A/0");  // a data entry before the cumulated one

    table.lineNames = {"B", ""};
    // A named line is added in brackets; a line with an empty name adds nothing and has 0 as its
    // symbol.
    EXPECT_EQ(name(columns, 1, 1), "A (B)/0");
    EXPECT_EQ(name(columns, 1, 2), "A/0");
    EXPECT_EQ(table.GetLineSymbol(1, nullptr), 'B');
    EXPECT_EQ(table.GetLineSymbol(2, nullptr), 0);
}

TEST_F(SmallTable, ClearedCellsReadZeroUntilTheNextFetch)
{
    TableMessages messages;
    table.AddListener(&messages, true);
    table.values[{1, 1}] = 5;
    table.CellsCleared();
    EXPECT_FALSE(table.IsBufferValid());
    // Cell (1, 2) held 3, and its 0 shows that neither the old value is given out nor the hook
    // asked.
    EXPECT_EQ(table.GetNumData(1, 2, 1, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(table.GetNumTotal(1, 1, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(table.GetNumCumul(2, 1, nullptr, nullptr, nullptr), 0);

    columns.BeforeGettingData(3);  // the total entry: recomputes
    EXPECT_TRUE(table.IsBufferValid());
    EXPECT_EQ(table.GetNumData(1, 1, 1, nullptr, nullptr, nullptr), 5);
    // With the new 5, row 1 totals 5 + 2 = 7, and the cumulated value of row 2 is 7 + 7 = 14.
    EXPECT_EQ(table.GetNumTotal(1, 1, nullptr, nullptr, nullptr), 7);
    EXPECT_EQ(table.GetNumCumul(2, 1, nullptr, nullptr, nullptr), 14);

    table.CellChanged(CPCell(2, 2));
    table.CellsChanged();
    // CellsCleared and CellsChanged both send 6 and CellChanged sends 5; the recomputation in
    // between sends nothing.
    EXPECT_EQ(messages.codes, (std::vector<unsigned int>{6, 5, 6}));
}

TEST_F(SmallTable, AShrinkingHeaderDropsTheFirstColumns)
{
    // Buffer alone: five columns cut to three keep the last three.
    ThreeLineBuffer grid;
    grid.AdjustSize(5, false, false, 5, 1, false, false, 1);
    for (int c = 1; c <= 5; ++c)
        grid.SetItemValue(CPArrayCell(c, 1), 1, c);
    grid.AdjustSize(3, false, false, 3, 0, false, false, 0);  // rows below 1 stay
    ASSERT_EQ(grid.GetNbOfColumns(), 3);
    ASSERT_EQ(grid.GetNbOfRows(), 1);
    EXPECT_EQ(grid.GetItemValue(CPArrayCell(1, 1), 1), 3);
    EXPECT_EQ(grid.GetItemValue(CPArrayCell(3, 1), 1), 5);

    // Through the table: the header's change recomputes everything.
    TableMessages messages;
    table.AddListener(&messages, true);
    columns.data = 1;
    // With one data column left the columns are data, total and cumulated, 3 in all, and the
    // cumulated value of row 2 is 1 + 3 = 4.
    table.NbOfHeadersChanged(columns);
    EXPECT_EQ(buffer.GetNbOfColumns(), 3);
    EXPECT_EQ(Cell(1, 2), 3);
    EXPECT_EQ(Cell(2, 2), 3);  // total column
    EXPECT_EQ(Cell(3, 2), 4);  // cumulated column
    rows.data = 3;
    table.values[{1, 3}] = 8;
    table.HeaderChanged(rows);
    // The total has moved to row 4, below three data rows: 1 + 3 + 8 = 12.
    EXPECT_EQ(Cell(1, 4), 12);  // total row
    EXPECT_EQ(messages.codes, (std::vector<unsigned int>{1, 4}));
}

TEST(Table, WithoutBufferTheHooksAnswer)
{
    MapTable table;
    CountHeader columns(table, true, 2, false, false);
    CountHeader rows(table, false, 2, false, false);
    table.values = {{{2, 1}, 4}};
    EXPECT_EQ(table.GetNbOfColumns(), 2);
    EXPECT_EQ(table.GetNumData(2, 1, 1, nullptr, nullptr, nullptr), 4);
    EXPECT_EQ(table.GetNumData(2, 1, 2, nullptr, nullptr, nullptr), 40);
    // Without a buffer no value is kept: two reads, two calls of the hook.
    EXPECT_EQ(table.evaluations, 2);
    table.UpdateBuffer();  // nothing to do without a buffer
    EXPECT_FALSE(table.IsBufferValid());
    CPTableBuffer* buffer = nullptr;
    EXPECT_FALSE(table.GetBuffer(&buffer));
}

// Logs the hooks a fetch through the first header reaches.
class HookLog : public CPTable {
public:
    // Overriding one of several functions of the same name hides the rest, which the using
    // declarations below bring back into view.
    void BeforeEvaluatingData(int column) override { log += "B" + std::to_string(column) + " "; }
    void AfterEvaluatingData(int column) override { log += "A" + std::to_string(column) + " "; }
    void BeforeEvaluatingTotal() override { log += "Bt "; }
    void AfterEvaluatingTotal() override { log += "At "; }
    void BeforeEvaluatingCumul() override { log += "Bc "; }
    void AfterEvaluatingCumul() override { log += "Ac "; }
    double EvaluateNumData(int column, int row, short, RGBColor*, unsigned char*, CPHJustif*) override
    {
        return column * 10 + row;
    }
    // The 100 and 200 tell in the fetched text which hook supplied it.
    double EvaluateNumTotal(int row, short, RGBColor*, unsigned char*, CPHJustif*) override { return 100 + row; }
    double EvaluateNumCumul(int row, short, RGBColor*, unsigned char*, CPHJustif*) override { return 200 + row; }
    using CPTable::AfterEvaluatingData;
    using CPTable::BeforeEvaluatingData;
    std::string log;
};

TEST(Table, FetchingThroughTheHeaderReachesDataTotalAndCumul)
{
    SetLocaleSeparatorsForTesting({",", ""});
    CPResetSystemSeparatorsForTesting();
    HookLog table;
    CountHeader columns(table, true, 2, true, true);
    CountHeader rows(table, false, 3, false, false);
    std::string texts;
    // Entries 1 and 2 are data, 3 is the total and 4 the cumulated one; the pair of hooks called
    // around a fetch depends on that kind.
    for (int c = 1; c <= 4; ++c) {
        columns.BeforeGettingData(c);
        PStr text;
        columns.GetStringData(c, 3, 1, text, nullptr, nullptr, nullptr);
        texts += text.Text() + " ";
        columns.AfterGettingData(c);
    }
    EXPECT_EQ(table.log, "B1 A1 B2 A2 Bt At Bc Ac ");
    EXPECT_EQ(texts, "13,00 23,00 103,00 203,00 ");
    ResetLocaleSeparators();
    CPResetSystemSeparatorsForTesting();
}

// ---------------------------------------------------------------------------
// Resource headers

// Records 1..n of a set, and sub-records listed per parent.
class ParentSet : public CPResourceSet {
public:
    explicit ParentSet(CPResourceStorage& storage) : CPResourceSet(storage, 'PRNT', kCPVariableSize) {}
    // subs[id] makes an empty list for an unknown ID, so the count is then 0.
    short GetSubResourcesCount(short id) override { return short(subs[id].size()); }
    short GetNthSubResource(short id, short n) override { return subs[id][n - 1]; }
    // The position, from 1, is written on a hit; on a miss it stays as it was.
    bool GetSubResourceIndex(short id, short subID, short* position) override
    {
        for (std::size_t i = 0; i < subs[id].size(); ++i)
            if (subs[id][i] == subID) {
                *position = short(i + 1);
                return true;
            }
        return false;
    }
    std::map<short, std::vector<short>> subs;
};

class WithUndefined : public CPResourceTableHeader {
public:
    using CPResourceTableHeader::CPResourceTableHeader;
    bool HasUndefinedHeader() override { return true; }
    bool HasTotalHeader() override { return true; }
};

TEST(ResourceTableHeader, EntriesAreTheRecordsThenTheUndefinedEntry)
{
    CPMemoryResourceStorage storage;
    CPResourceSet set(storage, 'CATG', kCPVariableSize);
    // The records keep the order in which they were added, 12 before 7, and the header follows it
    // rather than the IDs.
    set.AddResource(12, PStr("Loyer"), "", 0, nullptr);
    set.AddResource(7, PStr("Salaire"), "", 0, nullptr);
    MapTable table;
    WithUndefined header(table, set, true);
    TableMessages messages;
    table.AddListener(&messages, true);

    EXPECT_EQ(header.GetNbOfHeaders(), 4);
    EXPECT_EQ(header.GetHeaderID(2), 7);
    EXPECT_EQ(header.GetHeaderID(3), 0);  // undefined entry
    EXPECT_EQ(header.GetHeaderIndex(7), 2);
    EXPECT_EQ(header.GetHeaderIndex(0), 3);
    // 0 as an index means no such entry, whereas 0 as an ID names the undefined entry.
    EXPECT_EQ(header.GetHeaderIndex(99), 0);
    PStr name;
    header.GetHeaderName(2, name, nullptr, nullptr);
    EXPECT_EQ(name.Text(), "Salaire");
    header.GetHeaderName(3, name, nullptr, nullptr);
    // The byte 8E is e acute in Mac Roman. The literal is split because the f after it would be
    // read as a further hex digit.
    EXPECT_EQ(name.Text(),
              "Non d\x8E"
              "fini");
    header.GetHeaderName(4, name, nullptr, nullptr);
    EXPECT_EQ(name.Text(), "Total");

    // The header is not called here; the set's own change makes it 5 entries and sends the
    // message.
    set.AddResource(3, PStr("Impots"), "", 0, nullptr);
    EXPECT_EQ(header.GetNbOfHeaders(), 5);
    EXPECT_EQ(messages.codes, (std::vector<unsigned int>{3}));
}

TEST(SubResourceTableHeader, ADeletedParentLeavesNoDataEntries)
{
    CPMemoryResourceStorage storage;
    ParentSet parents(storage);
    CPResourceSet subs(storage, 'SUBS', kCPVariableSize);
    parents.AddResource(1, PStr("Maison"), "", 0, nullptr);
    subs.AddResource(21, PStr("Travaux"), "", 0, nullptr);
    subs.AddResource(22, PStr("Chauffage"), "", 0, nullptr);
    // The order in this list is the order of the entries, whatever the IDs: 22 is entry 1.
    parents.subs[1] = {22, 21};

    MapTable table;
    CountHeader columns(table, true, 1, false, false);
    CPSubResourceTableHeader header(table, parents, subs, false);
    TableMessages messages;
    table.AddListener(&messages, true);
    header.SetSupResID(1);
    EXPECT_EQ(header.GetNbOfDataHeaders(), 2);
    EXPECT_EQ(header.GetHeaderID(1), 22);
    EXPECT_EQ(header.GetHeaderIndex(21), 2);
    EXPECT_EQ(header.GetHeaderIndex(5), 0);
    PStr name;
    header.GetHeaderName(1, name, nullptr, nullptr);
    EXPECT_EQ(name.Text(), "Chauffage");

    subs.AddResource(23, PStr("Jardin"), "", 0, nullptr);  // a count change
    // parents.subs[1] still lists two records, so the 0 comes from the parent being gone and not
    // from an empty list.
    parents.RemoveResource(1);
    EXPECT_EQ(header.GetNbOfDataHeaders(), 0);
    EXPECT_EQ(header.GetHeaderID(1), 0);
    EXPECT_EQ(messages.codes, (std::vector<unsigned int>{2, 2}));
}

}  // namespace
