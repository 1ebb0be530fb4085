/*
 * Tests the chart built from a table view's selected lines, and the commands and header menus that
 * ask for one. The fake table computes each cell from its column, row and value line, so a figure
 * such as 142 tells which cell was read, and it logs the brackets around reads and the cells
 * opened. A chart takes its series from the selection when it is constructed and reads the table
 * again on later messages, so the tests select first, build the chart, then change the table
 * before announcing the change. Charts and menus are flattened into strings and compared whole.
 */
#include "framework/drawing/views/CPTableGraph.h"

#include "framework/lists/CPTable.h"
#include "framework/lists/CPTableHeaderViews.h"
#include "framework/lists/CPTableSelection.h"
#include "framework/lists/CPTableView.h"
#include "framework/ui/CPMenu.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/framework/ui/CPRecordingControlHosts.h"
#include "tests/framework/ui/CPRecordingHosts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr short kCommand = 0x0100;

// Writes a Pascal string: the length byte first, then the characters, with no terminator. The
// length byte holds at most 255, and the field needs room for one byte more than the text.
void SetText(unsigned char* field, const std::string& text)
{
    field[0] = static_cast<unsigned char>(text.size());
    std::memcpy(field + 1, text.data(), text.size());
}

std::string Str(const unsigned char* text)
{
    return Bytes(text);
}

// Data entries named "<prefix><id>" with ids that move when the entries are
// sorted, optionally followed by the total and cumulated entries.
class IdHeader : public CPTableHeader {
public:
    IdHeader(CPTable& table, bool first, std::vector<int> ids, char prefix, bool total, bool cumul)
        : CPTableHeader(table, first), ids(std::move(ids)), prefix(prefix), total(total), cumul(cumul)
    {
    }
    using CPTableHeader::GetHeaderName;
    int GetNbOfDataHeaders() override { return static_cast<int>(ids.size()); }
    // Indexes start at 1, so index 2 of {4, 5, 6} with prefix 'R' gives R5. Total and cumulated
    // entries lie past the ids and get their name from the base class.
    unsigned char* GetHeaderName(int index, unsigned char* name, unsigned char* face, RGBColor* color) override
    {
        if (index >= 1 && index <= GetNbOfDataHeaders()) {
            SetText(name, prefix + std::to_string(ids[std::size_t(index - 1)]));
            return name;
        }
        return CPTableHeader::GetHeaderName(index, name, face, color);
    }
    int GetHeaderID(int index) override
    {
        return index >= 1 && index <= GetNbOfDataHeaders() ? ids[std::size_t(index - 1)] : 0;
    }
    // The inverse of GetHeaderID: once ids is {6, 4, 5}, id 4 is at index 2. An id no longer in
    // the list gives 0, which is no valid index as entries count from 1.
    int GetHeaderIndex(int id) override
    {
        const auto at = std::find(ids.begin(), ids.end(), id);
        return at == ids.end() ? 0 : int(at - ids.begin()) + 1;
    }
    bool HasTotalHeader() override { return total; }
    bool HasCumulHeader() override { return cumul; }

    // The id of a data entry, 8 for the total entry and 9 for the cumulated one.
    int Code(int index)
    {
        // With three column ids, index 4 is the total and gives 8, and index 5 gives 9. The ids
        // used in these tests stay below 8, which keeps the codes distinct.
        if (index <= GetNbOfDataHeaders())
            return GetHeaderID(index);
        return total && index == GetNbOfDataHeaders() + 1 ? 8 : 9;
    }

    std::vector<int> ids;
    char prefix;
    bool total;
    bool cumul;
};

// A cell's value on line l is column code × 100 + row code × 10 + l, in
// red 1000 × l. Lines are named "L<l>".
class FigureTable : public CPTable {
public:
    double GetNumData(int first, int second, short line, RGBColor* color, unsigned char*, CPHJustif*) override
    {
        // The failure comes before a colour or value is given, and for every value line of that
        // cell. The default pair {0, 0} matches no cell, as indexes start at 1.
        if (first == throwAt.first && second == throwAt.second)
            throw short(7);
        *color = RGBColor{static_cast<unsigned short>(1000 * line), 0, 0};
        return columns->Code(first) * 100 + rows->Code(second) * 10 + line;
    }
    void BeforeGettingData(int index) override { brackets.push_back("B" + std::to_string(index)); }
    void AfterGettingData(int index) override { brackets.push_back("A" + std::to_string(index)); }
    unsigned char* GetLineName(short line, unsigned char* name, RGBColor*) override
    {
        SetText(name, "L" + std::to_string(line));
        return name;
    }
    unsigned char GetLineSymbol(short line, RGBColor*) override
    {
        return line >= 1 && line <= short(symbols.size()) ? symbols[std::size_t(line - 1)] : 0;
    }
    std::unique_ptr<CPCellViewer> OpenCell(int first, int second, short line, bool flag) override
    {
        opened.push_back({first, second, line, flag ? 1 : 0});
        return std::make_unique<CPCellViewer>();
    }

    IdHeader* columns = nullptr;
    IdHeader* rows = nullptr;
    std::pair<int, int> throwAt{0, 0};
    std::string symbols = "1B";
    std::vector<std::string> brackets;
    std::vector<std::vector<int>> opened;
};

class RecordingGraphTableView : public CPGraphTableView {
public:
    using CPGraphTableView::CPGraphTableView;
    unsigned char* GetGraphName(CPTableHeaderKind kind, int index, unsigned char* name) override
    {
        SetText(name, "G" + std::to_string(kind) + ":" + std::to_string(index));
        return name;
    }
    bool MakeGraph(CPPlateformWindowOwnerSupervisor& supervisor, CPTableHeaderKind kind, CPGraphicType type,
                   unsigned char* name, bool flag) override
    {
        // Kind and type go in as numbers, so a chart of rows reads "kind 0". A supervisor other
        // than the fixture's adds "by a stranger", which makes the comparison with the expected
        // string fail.
        made.push_back("kind " + std::to_string(kind) + " type " + std::to_string(type) + " " + Str(name) +
                       (flag ? " shown" : "") + (&supervisor == expectedSupervisor ? "" : " by a stranger"));
        return flag;
    }
    void DoCopy(short line) override { copied.push_back(line); }

    CPPlateformWindowOwnerSupervisor* expectedSupervisor = nullptr;
    std::vector<std::string> made;
    std::vector<short> copied;
};

// The cast holds only for a menu created while the recording host factory is installed. Separators
// are listed too, as "-", so positions in the result match the menu's item numbers less one.
std::vector<std::string> MenuItems(CPMenu& menu)
{
    std::vector<std::string> items;
    for (const auto& item : static_cast<CPRecordingPlatformMenu*>(menu.GetCocoaMenu())->items)
        items.push_back(item.separator ? "-" : (item.checked ? "[x] " : "") + item.title);
    return items;
}

// "name [symbol] v1 v2 ..." for each serie of the chart.
std::vector<std::string> Series(CPGraph& graph)
{
    std::vector<std::string> series;
    for (short serie = 1; serie <= graph.GetNbOfSeries(); ++serie) {
        unsigned char name[256] = {};
        unsigned char symbol[256] = {};
        graph.GetSerieName(serie, name);
        graph.GetSerieSymbol(serie, symbol);
        std::string text = Str(name) + " [" + Str(symbol) + "]";
        double value = 0;
        RGBColor color;
        // GetValue ends the loop by returning false past the last item, so a serie cut short by a
        // failed read simply shows fewer values.
        for (short entry = 1; graph.GetValue(serie, entry, &value, &color); ++entry)
            text += " " + std::to_string(static_cast<int>(value));
        series.push_back(text);
    }
    return series;
}

// Columns C1 to C3 with total and cumulated columns (the table's first
// header), rows R4 to R6 with a total row; a table view of two value lines.
class TableGraphTest : public ::testing::Test {
protected:
    // mPrevious is declared last, so the factory is switched once the other members exist and
    // before the body creates the view. hosts comes first among the members and so outlives the
    // others.
    TableGraphTest() : mPrevious(CPSetHostFactory(&hosts))
    {
        table.columns = &columns;
        table.rows = &rows;
        view = std::make_unique<RecordingGraphTableView>(supervisor, table, corner, columns, rows, nullptr, nullptr, 1,
                                                         0, 0, 500, 300, 0);
        view->ITableView();
        view->expectedSupervisor = &supervisor;
        view->SetNbOfLines(2);
    }
    ~TableGraphTest() override
    {
        // The view goes while the recording factory is still installed; left to the member
        // destructors, it would go after the previous factory had been put back.
        view.reset();
        CPSetHostFactory(mPrevious);
    }

    CPTableSelection& Selection() { return *view->GetSelection(); }
    void SelectRows(std::initializer_list<int> selected)
    {
        for (int row : selected)
            Selection().SelectRow(row, kCommand);
    }
    bool Enabled(unsigned long command, bool* checked = nullptr)
    {
        bool enabled = false;
        bool mark = false;
        EXPECT_TRUE(view->GetCommandState(command, &enabled, &mark));
        if (checked)
            *checked = mark;
        return enabled;
    }

    CPRecordingHostFactory hosts;
    FigureTable table;
    IdHeader columns{table, true, {1, 2, 3}, 'C', true, true};
    IdHeader rows{table, false, {4, 5, 6}, 'R', true, false};
    CPTableTopLeft corner{table};
    CPPlateformWindowOwnerSupervisor supervisor;
    std::unique_ptr<RecordingGraphTableView> view;

private:
    CPHostFactory* mPrevious;
};

// ---------------------------------------------------------------------------
// The table chart

TEST_F(TableGraphTest, TwoWholeRowsGiveOneSeriePerValueLine)
{
    SelectRows({1, 2});
    CPTableGraph chart(*view);
    EXPECT_EQ(chart.GetSerieHeader(), &rows);
    EXPECT_EQ(chart.GetEntryHeader(), &columns);
    EXPECT_EQ(Series(chart), (std::vector<std::string>{"R4 (L1) [-1] 141 241 341", "R4 (L2) [B] 142 242 342",
                                                       "R5 (L1) [-1] 151 251 351", "R5 (L2) [B] 152 252 352"}));
    // Each item has its cell's colour.
    double value = 0;
    RGBColor color;
    ASSERT_TRUE(chart.GetValue(2, 3, &value, &color));
    EXPECT_EQ(color.red, 2000);

    // The entries are the data columns: no total, no cumulated column.
    EXPECT_EQ(chart.GetNbOfEntries(), 3);
    std::vector<std::string> names;
    for (short entry = 1; entry <= 4; ++entry) {
        unsigned char name[256] = {};
        names.push_back(Str(chart.GetEntryName(entry, name)));
    }
    EXPECT_EQ(names, (std::vector<std::string>{"C1", "C2", "C3", ""}));

    // Rows are lines of the second header: each value within its column's
    // brackets.
    table.brackets.clear();
    table.CellsChanged();
    // Two rows, two lines and three columns give 12 values, each with one B and one A. The list
    // was emptied after the chart was built, so these come from the rebuild alone.
    ASSERT_EQ(table.brackets.size(), 24u);
    EXPECT_EQ(std::vector<std::string>(table.brackets.begin(), table.brackets.begin() + 6),
              (std::vector<std::string>{"B1", "A1", "B2", "A2", "B3", "A3"}));
}

TEST_F(TableGraphTest, ColumnsAreReadWithinOneBracketOfTheFirstHeader)
{
    Selection().SelectColumn(2, 0);
    view->SetNbOfLines(1);
    table.brackets.clear();
    CPTableGraph chart(*view);
    EXPECT_EQ(chart.GetSerieHeader(), &columns);
    // The total row is not an entry.
    EXPECT_EQ(Series(chart), (std::vector<std::string>{"C2 (L1) [-1] 241 251 261"}));
    // One pair covers the three values of the column. Series has run by then, so asking the chart
    // for its values does not go back to the table each time.
    EXPECT_EQ(table.brackets, (std::vector<std::string>{"B2", "A2"}));
}

TEST_F(TableGraphTest, DataLinesAreFollowedByIdAndTheTotalLineStaysTheTotal)
{
    view->SetNbOfLines(1);
    SelectRows({1, 4});  // R4 and the total row
    CPTableGraph chart(*view);
    const std::vector<std::string> before{"R4 (L1) [-1] 141 241 341", "Total (L1) [-1] 181 281 381"};
    EXPECT_EQ(Series(chart), before);

    // Sorted: R4 is now the second row.
    rows.ids = {6, 4, 5};
    // The ids change before the message, as the chart reads the table again in answer to it. R4
    // moves from index 1 to 2 and its values stay 141, 241, 341.
    table.HeaderChanged(rows);
    EXPECT_EQ(Series(chart), before);

    // R4 deleted: its serie goes at the rebuild, the total row is still read.
    rows.ids = {6, 5};
    table.NbOfHeadersChanged(rows);
    // With two ids left the total row moves from index 4 to 3, and Code(3) gives 8: 100 + 80 + 1 =
    // 181. A chart holding on to index 4 would get code 9 and read 191.
    EXPECT_EQ(Series(chart), (std::vector<std::string>{"Total (L1) [-1] 181 281 381"}));
}

TEST_F(TableGraphTest, FollowsTheNumberOfValueLinesOfItsView)
{
    SelectRows({1, 3});
    CPTableGraph chart(*view);
    ASSERT_EQ(chart.GetNbOfSeries(), 4);
    table.symbols = "1B3";
    // symbols is lengthened first because the rebuild caused by the new number of lines asks for
    // the third line's symbol. Two rows then give six series in place of four.
    view->SetNbOfLines(3);
    EXPECT_EQ(Series(chart), (std::vector<std::string>{"R4 (L1) [-1] 141 241 341", "R4 (L2) [B] 142 242 342",
                                                       "R4 (L3) [-3] 143 243 343", "R6 (L1) [-1] 161 261 361",
                                                       "R6 (L2) [B] 162 262 362", "R6 (L3) [-3] 163 263 363"}));
    // A later selection is not followed.
    Selection().SelectRow(2, 0);
    // Forces a rebuild after the selection has changed. Following the new selection, row 2 alone,
    // would give three series; six shows that the chart still has its own rows 1 and 3.
    table.CellsChanged();
    EXPECT_EQ(chart.GetNbOfSeries(), 6);
}

TEST_F(TableGraphTest, ASerieWhoseReadFailsKeepsWhatItRead)
{
    SelectRows({1, 2});
    table.throwAt = {3, 2};  // column 3 of row R5
    CPTableGraph chart(*view);
    EXPECT_EQ(Series(chart), (std::vector<std::string>{"R4 (L1) [-1] 141 241 341", "R4 (L2) [B] 142 242 342",
                                                       "R5 (L1) [-1] 151 251", "R5 (L2) [B] 152 252"}));
    // Every bracket opened was closed.
    const auto opened =
        std::count_if(table.brackets.begin(), table.brackets.end(), [](const std::string& b) { return b[0] == 'B'; });
    // The list holds only B and A entries, so a bracket left open by the exception would make the
    // total smaller than twice the openings.
    EXPECT_EQ(opened * 2, long(table.brackets.size()));
}

TEST_F(TableGraphTest, OpensTheCellBehindAnItem)
{
    SelectRows({1, 2});
    {
        CPTableGraph chart(*view);
        chart.OpenGraphItem(99, 1);
        chart.OpenGraphItem(0, 1);
        EXPECT_TRUE(table.opened.empty());
        chart.OpenGraphItem(2, 3);  // R4, line 2, column C3
        EXPECT_EQ(table.opened, (std::vector<std::vector<int>>{{3, 1, 2, 1}}));
    }

    // With the first header along the rows, a row serie is a first-header line.
    table.opened.clear();
    // The first chart has gone out of scope, so it plays no part in the swap. Afterwards row 2 of
    // the view is column C2, and item 3 is row R6: the cell is still asked for as first 2, second
    // 3.
    view->DoSwapRowsAndColumns();
    ASSERT_EQ(view->GetMainHeaderKind(), kCPTableRowHeaderKind);
    Selection().ClearSelection();
    Selection().SelectRow(2, 0);
    CPTableGraph swapped(*view);
    EXPECT_EQ(swapped.GetSerieHeader(), &columns);
    EXPECT_EQ(Series(swapped)[0], "C2 (L1) [-1] 241 251 261");
    swapped.OpenGraphItem(1, 3);
    EXPECT_EQ(table.opened, (std::vector<std::vector<int>>{{2, 3, 1, 1}}));
}

TEST_F(TableGraphTest, OtherMessagesDoNotRebuild)
{
    SelectRows({1});
    CPTableGraph chart(*view);
    table.brackets.clear();
    table.BroadcastMessage(kCPTableMessage, 7, nullptr);
    table.BroadcastMessage('ABCD', kCPTableCellsChanged, nullptr);
    static_cast<CPBroadcaster&>(*view).BroadcastMessage(kCPTableViewMessage, kCPTableViewSelectionChanged, nullptr);
    // The table logs a bracket around its reads, so an empty list shows that none of the three
    // messages made the chart read again: a table message numbered 7, the cells-changed number
    // under another message, and the view's selection change.
    EXPECT_TRUE(table.brackets.empty());
}

// ---------------------------------------------------------------------------
// The chart table view

TEST_F(TableGraphTest, ChartTypeCommandsNeedWholeLinesAndMarkTheLastType)
{
    struct Case {
        const char* selection;
        std::function<void()> select;
        bool enabled;
    };
    const Case cases[] = {
        {"nothing", [] {}, false},
        {"a cell", [&] { Selection().SelectCell(1, 1, 0); }, false},
        {"rows", [&] { Selection().SelectRow(2, 0); }, true},
        {"columns", [&] { Selection().SelectColumn(1, 0); }, true},
    };
    for (const Case& c : cases) {
        Selection().ClearSelection();
        c.select();
        // The loop needs the chart commands to be consecutive numbers from lines to pie. Before
        // any chart is made the mark is on lines, even while the commands are disabled.
        for (unsigned long command = kCPCmdGraphLines; command <= kCPCmdGraphPie; ++command) {
            bool checked = false;
            EXPECT_EQ(Enabled(command, &checked), c.enabled) << c.selection << " " << command;
            EXPECT_EQ(checked, command == kCPCmdGraphLines) << c.selection << " " << command;
        }
    }

    Selection().SelectRow(2, 0);
    EXPECT_TRUE(view->DoCommand(kCPCmdGraphBars));
    EXPECT_EQ(view->made, (std::vector<std::string>{"kind 0 type 4 G0:2 shown"}));
    bool checked = false;
    Enabled(kCPCmdGraphBars, &checked);
    EXPECT_TRUE(checked);
    Enabled(kCPCmdGraphLines, &checked);
    EXPECT_FALSE(checked);

    // Viewing a column header makes the chart of the columns.
    Selection().SelectColumn(3, 0);
    EXPECT_TRUE(view->DoCommand(kCPCmdGraphPie));
    EXPECT_EQ(view->made.back(), "kind 1 type 5 G1:3 shown");
    // The table view's own commands are still its.
    EXPECT_TRUE(Enabled(kCPTableViewColumnCommand));
}

TEST_F(TableGraphTest, HeaderMenusEndWithTheChartItem)
{
    CPTableHeaderView& header = *view->GetHeaderView(kCPTableRowHeaderKind);
    // 0x8E is é in Mac Roman. Each escape ends where it should because the n and r after it are
    // not hexadecimal digits.
    const std::string chartItem = "G\x8En\x8Erer un graphique";

    view->SetNbOfLines(0);
    CPMenu bare(false);
    EXPECT_EQ(view->AddMenuItems(header, 2, bare), 1);
    EXPECT_EQ(MenuItems(bare), (std::vector<std::string>{chartItem}));

    view->SetNbOfLines(1);
    CPMenu menu(false);
    const short count = view->AddMenuItems(header, 2, menu);
    const std::vector<std::string> items = MenuItems(menu);
    // Both checks must stop the test, as the indexes below, count - 2 among them, are valid only
    // if the menu holds as many items as were counted. The separator counts as an item.
    ASSERT_GE(count, 3);
    ASSERT_EQ(short(items.size()), count);
    EXPECT_NE(items[0], "-");
    EXPECT_EQ(items[std::size_t(count - 2)], "-");
    EXPECT_EQ(items.back(), chartItem);

    // The table view's items stay its own; the last one makes the chart of
    // the selected rows.
    Selection().SelectRow(2, 0);
    view->HandleMenuItem(header, 2, true, menu, 0, 1);
    EXPECT_EQ(view->copied, (std::vector<short>{1}));
    EXPECT_TRUE(view->made.empty());
    // Item numbers count from 1, so count is the last item. No chart command has run in this test,
    // and the chart gets type 0.
    view->HandleMenuItem(header, 2, true, menu, 0, count);
    EXPECT_EQ(view->made, (std::vector<std::string>{"kind 0 type 0 G0:2 shown"}));

    // Nothing to chart while a cell is selected.
    Selection().SelectCell(1, 1, 0);
    view->HandleMenuItem(header, 2, true, menu, 0, count);
    EXPECT_EQ(view->made.size(), 1u);
}

}  // namespace
