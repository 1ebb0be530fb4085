/*
 * Drives a table view through its sizes, menus, commands, keys, text output, export and page
 * layout, and checks what comes out. The fixture installs a recording host factory, then Make
 * builds a view over a table whose cell texts spell their own coordinates, so a string such as
 * "2,3,1" proves which cell was read. Subclasses and a listener write down what the view opens,
 * copies, exports or broadcasts. Export tests add a temporary folder and a scripted save panel,
 * and both fixtures put the earlier global services back when a test ends.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "framework/core/CPException.h"
#include "framework/core/CPScrapBook.h"
#include "framework/drawing/CPPrint.h"
#include "framework/lists/CPTable.h"
#include "framework/lists/CPTableCellsView.h"
#include "framework/lists/CPTableHeaderViews.h"
#include "framework/lists/CPTableSelection.h"
#include "framework/lists/CPTableView.h"
#include "framework/persistence/CPFilePanels.h"
#include "framework/persistence/CPFileUtils.h"
#include "framework/persistence/CPFormattedStream.h"
#include "framework/persistence/CPStream.h"
#include "framework/ui/CPMenu.h"
#include "system/Clipboard.h"
#include "system/SystemFeedback.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/framework/drawing/CPRecordingGraphicEnv.h"
#include "tests/framework/lists/CPRecordingTableViewHost.h"
#include "tests/framework/lists/TableTestSupport.h"
#include "tests/framework/ui/CPRecordingControlHosts.h"
#include "tests/framework/ui/CPRecordingHosts.h"
#include "tests/system/FileSystemTestSupport.h"
#include "tests/system/FaultyFileAccess.h"

namespace {

// Cell texts "first,other,line", named lines; opening a cell is written
// down and succeeds.
class TwoLineTextTable : public CPTable {
public:
    // The coordinates come in the order first header, other header, line, not column, row. The
    // difference shows once the headers are swapped: column 4, row 1 then reads as "1,4,1".
    void GetStringData(int first, int other, short line, unsigned char* text, RGBColor*, unsigned char*,
                       CPHJustif*) override
    {
        SetPascal(text, 256, std::to_string(first) + "," + std::to_string(other) + "," + std::to_string(line));
    }
    // Names are looked up from 1. A line outside the list gets an empty name, so a view with 3
    // lines can still build its menus although two names are held.
    unsigned char* GetLineName(short line, unsigned char* name, RGBColor*) override
    {
        SetPascal(name, 256, line >= 1 && line <= short(lineNames.size()) ? lineNames[line - 1] : "");
        return name;
    }
    // An entry is {first, other, line, flag}. The returned viewer is not null, which lets the
    // opening commands report success.
    std::unique_ptr<CPCellViewer> OpenCell(int first, int other, short line, bool flag) override
    {
        opened.push_back({first, other, line, flag ? 1 : 0});
        return std::make_unique<CPCellViewer>();
    }

    std::vector<std::string> lineNames{"Budget", "Ecart"};
    std::vector<std::vector<int>> opened;
};

// Writes down what the menus and the commands reach; with `recordLines`
// the copy and the export of a line are only written down.
class RecordingTableView : public CPTableView {
public:
    using CPTableView::CPTableView;

    // Returns the index it was given, which is 1 or more for a real entry and so counts as a
    // success. In the log kind 1 is the column header and kind 0 the row header.
    int ViewHeader(CPTableHeaderKind kind, int index, bool flag) override
    {
        viewed.push_back({kind, index, flag ? 1 : 0});
        return index;
    }
    void DoCopy(short line) override
    {
        if (recordLines)
            lineActions.push_back("copy " + std::to_string(line));
        else
            CPTableView::DoCopy(line);
    }
    void DoExport(short line) override
    {
        if (recordLines)
            lineActions.push_back("export " + std::to_string(line));
        else
            CPTableView::DoExport(line);
    }

    bool recordLines = false;
    std::vector<std::string> lineActions;
    std::vector<std::vector<int>> viewed;
};

// Keeps the view's messages in order of arrival and sorts their data by code. The type behind the
// data pointer depends on the code, so each cast below is valid just for the codes its test lets
// through.
class TableViewMessageLog : public CPListener {
public:
    void ListenTo(CPBroadcaster*, unsigned int message, unsigned int code, void* data) override
    {
        if (message != kCPTableViewMessage)
            return;
        codes.push_back(code);
        // The codes from the row header width to the row height limits form one unbroken range and
        // carry the same record, so two comparisons cover them. Reordering these constants would
        // break the cast.
        if (code >= kCPTableViewRowHeaderWidthChanged && code <= kCPTableViewRowHeightLimitsChanged)
            sizes.push_back(static_cast<CPTableViewSizeChange*>(data)->size);
        // The pointer is kept, not a copy of the record, so that a test can compare it with the
        // address it passed in. It must not be followed once the caller's record is gone.
        if (code == kCPTableViewDisplayInfosChanged)
            passed.push_back(static_cast<CPTableDisplayInfos*>(data));
        // The data is two adjacent shorts, the old count and then the new one: going from 1 line
        // to 3 is logged as {1, 3}.
        if (code == kCPTableViewNbOfLinesChanged) {
            const short* counts = static_cast<short*>(data);
            lines.push_back({counts[0], counts[1]});
        }
    }
    std::vector<unsigned int> codes;
    std::vector<short> sizes;
    std::vector<CPTableDisplayInfos*> passed;
    std::vector<std::pair<short, short>> lines;
};

// The items of a menu as the recording host holds them (Mac Roman): "-" for a
// separator, "[x] " before a checked title, "> " before a sub-menu.
std::vector<std::string> MenuItems(CPMenu& menu)
{
    // The cast below relies on the menu having been created while the recording factory was
    // installed, so the tests make their menus inside the fixture's lifetime.
    std::vector<std::string> items;
    for (const auto& item : static_cast<CPRecordingPlatformMenu*>(menu.GetCocoaMenu())->items) {
        if (item.separator)
            items.push_back("-");
        else
            items.push_back(std::string(item.checked ? "[x] " : "") + (item.subMenu ? "> " : "") + item.title);
    }
    return items;
}

// A table view of 500 x 300, row header 120 wide, column header 20 high,
// cells 100 x 20.
class TableViewCommandsTest : public ::testing::Test {
protected:
    // mPrevious is declared last and is therefore initialised last: the table, the headers and the
    // corner already exist when the recording factory takes over. The view is made later, in Make,
    // and gets the recording hosts.
    TableViewCommandsTest() : mPrevious(CPSetHostFactory(&hosts)) {}
    ~TableViewCommandsTest() override
    {
        // The view goes first, while the recording factory is still in force. Without this line it
        // would outlive the switch back and be destroyed with the other members.
        view.reset();
        CPSetHostFactory(mPrevious);
    }

    // Sets the entry counts before the view exists, so that its setup sees the final table. To
    // call it again within a test, reset the view first: the assignment alone would build the new
    // view while the old one is still alive on the same table and headers.
    void Make(int columnCount, int rowCount)
    {
        columns.count = columnCount;
        rows.count = rowCount;
        view =
            std::make_unique<RecordingTableView>(table, corner, columns, rows, nullptr, nullptr, 1, 0, 0, 500, 300, 0);
        view->ITableView();
    }
    CPTableSelection& Selection() { return *view->GetSelection(); }
    // Returns a copy of the current settings, so a test that has changed something must call it
    // again to see the effect.
    CPTableDisplayInfos Infos()
    {
        CPTableDisplayInfos infos;
        view->GetDisplayInfos(&infos);
        return infos;
    }
    // Items are numbered from 1 and copied out in the selection's own order, which the key test
    // relies on to see that exactly one cell is left.
    std::vector<CPTableSelectionItem> Items()
    {
        std::vector<CPTableSelectionItem> items;
        for (short n = 1; n <= Selection().GetNbOfItems(); ++n) {
            CPTableSelectionItem item;
            Selection().GetNthItem(n, &item);
            items.push_back(item);
        }
        return items;
    }
    // Runs the text writer into memory: the view writes to a tab and return stream, which writes
    // to a handle stream. The bytes are copied with their explicit size, as a handle has no
    // closing zero, and before the streams go out of scope. No handle gives an empty string.
    std::string Text(short line, bool withHeaders)
    {
        CPHandleStream memory(true, true);
        CPTabCrStream stream(&memory, true);
        view->SelectionToText(line, stream, withHeaders);
        Handle handle = memory;
        return handle ? std::string(*handle, std::size_t(CPGetHandleSize(handle))) : std::string();
    }

    // The order of these members matters. They are destroyed from the bottom up, so the view goes
    // before the corner, the headers and the table it refers to, and the factory goes last.
    CPRecordingHostFactory hosts;
    TwoLineTextTable table;
    NamedHeader columns{table, true, 3, 'C'};
    NamedHeader rows{table, false, 4, 'R'};
    CPTableTopLeft corner{table};
    std::unique_ptr<RecordingTableView> view;

private:
    CPHostFactory* mPrevious;
};

// Reduces selection items to (column, row) pairs, which can be compared with a plain list.
std::vector<std::pair<int, int>> Cells(const std::vector<CPTableSelectionItem>& items)
{
    std::vector<std::pair<int, int>> cells;
    for (const CPTableSelectionItem& item : items)
        cells.push_back({item.fColumn, item.fRow});
    return cells;
}

// ---------------------------------------------------------------------------
// Display settings and fitted sizes

TEST_F(TableViewCommandsTest, DisplaySettingsRaiseSizesThatCannotHoldTheText)
{
    // With text of size 12, heights 10 and 12 are raised to 15, but 13 is kept. So 15 is the
    // replacement for a height that does not exceed the text size, not a minimum applied to all
    // heights.
    Make(3, 4);
    TableViewMessageLog log;
    view->AddListener(&log, true);
    for (const auto& [rowHeight, expected] : {std::pair<short, short>{10, 15}, {12, 15}, {13, 13}}) {
        CPTableDisplayInfos infos;
        infos.TextSize = 12;
        infos.RowHeight = rowHeight;
        infos.ColumnHeaderHeight = 40;
        // The pointer from the pass before refers to a record that no longer exists, and the count
        // of one below must cover this call alone.
        log.passed.clear();
        view->SetDisplayInfos(infos);
        EXPECT_EQ(view->GetCellHeight(1), expected) << rowHeight;
        EXPECT_EQ(view->GetHeaderSize(kCPTableColumnHeaderKind), 40);
        // The message carries the caller's record, as it was passed.
        ASSERT_EQ(log.passed.size(), 1u);
        // Compares addresses: listeners get the caller's own record. The raised height goes into
        // the view's settings, and the next check shows that the record still holds the value
        // asked for.
        EXPECT_EQ(log.passed[0], &infos);
        EXPECT_EQ(infos.RowHeight, rowHeight);
    }
}

// The height of one line is kept and multiplied by the new count: 20 for 1 line gives 60 for 3,
// and 40 for 2 lines is again 20 a line, so 3 lines give 60.
TEST_F(TableViewCommandsTest, TheRowHeightFollowsTheNumberOfLines)
{
    Make(3, 4);
    TableViewMessageLog log;
    view->AddListener(&log, true);
    view->SetNbOfLines(3);  // from 1 line at 20
    EXPECT_EQ(view->GetCellHeight(1), 60);
    view->SetNbOfLines(1);
    EXPECT_EQ(view->GetCellHeight(1), 20);
    view->SetNbOfLines(2);
    // Entry 0 stands for all the rows here, since the height is then read back from row 1.
    view->SetCellHeight(0, 40);
    view->SetNbOfLines(3);  // from 2 lines at 40
    EXPECT_EQ(view->GetCellHeight(1), 60);
    EXPECT_EQ(log.lines, (std::vector<std::pair<short, short>>{{1, 3}, {3, 1}, {1, 2}, {2, 3}}));
}

TEST_F(TableViewCommandsTest, FittedSizesStayWithinTheirLimits)
{
    Make(3, 4);
    // Limits far above and far below any measured size, and roomy ones.
    const short limits[][2] = {{400, 450}, {1, 2}, {1, 1000}};
    for (const auto& limit : limits) {
        view->SetHeaderSizeLimits(kCPTableRowHeaderKind, limit[0], limit[1]);
        view->SetHeaderSizeLimits(kCPTableColumnHeaderKind, limit[0], limit[1]);
        view->SetCellsSizeLimits(limit[0], limit[1], limit[0], limit[1]);
        // The four results come back as row header width, column header height, cell width and
        // cell height.
        short r = 0, c = 0, w = 0, h = 0;
        view->GetAdjustValues(&r, &c, &w, &h);
        for (short size : {r, c, w, h}) {
            EXPECT_GE(size, limit[0]);
            EXPECT_LE(size, limit[1]);
        }
        // When the lower limit is above anything measured, the result is that limit exactly. The
        // roomy limits cannot be checked this closely, because the measured sizes depend on the
        // font.
        if (limit[0] == 400) {
            EXPECT_EQ(std::make_tuple(r, c, w, h), std::make_tuple(400, 400, 400, 400));
        }
    }
}

// Equal lower and upper limits pin every fitted size, so the expected numbers do not depend on
// text measuring. The cell height limit applies to one line: 17 times 2 lines gives the row height
// of 34.
TEST_F(TableViewCommandsTest, FittingTheTableAppliesTheFourSizesInOrder)
{
    Make(3, 4);
    view->SetNbOfLines(2);
    view->SetHeaderSizeLimits(kCPTableRowHeaderKind, 44, 44);
    view->SetHeaderSizeLimits(kCPTableColumnHeaderKind, 22, 22);
    view->SetCellsSizeLimits(33, 33, 17, 17);
    TableViewMessageLog log;
    view->AddListener(&log, true);
    view->AdjustTable(true, true, true, true);
    // The order is row header width, column width, column header height, row height, and the sizes
    // on the next line follow it.
    EXPECT_EQ(log.codes, (std::vector<unsigned int>{2, 4, 3, 5}));
    EXPECT_EQ(log.sizes, (std::vector<short>{44, 33, 22, 34}));  // the row holds both lines

    log.codes.clear();
    // 90 lies outside the limits of 44 and 22 set above and is still accepted: the limits bound
    // fitted sizes, not sizes set directly. Both headers now differ from their fitted size, so a
    // fit that touched the wrong one would show.
    view->SetHeaderSize(kCPTableRowHeaderKind, 90);
    view->SetHeaderSize(kCPTableColumnHeaderKind, 90);
    log.codes.clear();
    // Asks for the column header height alone, so one message is sent and the row header stays at
    // 90.
    view->AdjustTable(false, false, true, false);
    EXPECT_EQ(log.codes, (std::vector<unsigned int>{3}));
    EXPECT_EQ(view->GetHeaderSize(kCPTableRowHeaderKind), 90);
}

// ---------------------------------------------------------------------------
// Menus

TEST_F(TableViewCommandsTest, TheTableMenuEndsWithACopyAndAnExportItemPerLine)
{
    Make(3, 4);
    view->SetNbOfLines(2);
    view->recordLines = true;
    CPMenu menu(false);
    // 14 fixed items, then a separator with 2 copy items and a separator with 2 export items make
    // 20.
    EXPECT_EQ(view->AddMenuItems(menu), 20);
    const std::vector<std::string> items = MenuItems(menu);
    ASSERT_EQ(items.size(), 20u);
    EXPECT_EQ(items[0], "Tout s\x8Electionner");
    EXPECT_EQ(items[1], "-");
    EXPECT_EQ(items[2], "> Police");
    EXPECT_EQ(items[3], "> Taille");
    EXPECT_EQ(items[10], "Afficher les s\x8Eparateurs");
    EXPECT_EQ(items[11], "[x] Afficher les symboles des lignes");  // on by default
    // The literal is cut in two because "e" is a hexadecimal digit: written in one piece, the
    // escape would swallow it and no longer be the single byte 8E.
    EXPECT_EQ(items[13],
              "Permuter rang\x8E"
              "es et colonnes");
    EXPECT_EQ(items[14], "-");
    EXPECT_EQ(items[15], "Copier la ligne Budget");
    EXPECT_EQ(items[16], "Copier la ligne Ecart");
    EXPECT_EQ(items[17], "-");
    EXPECT_EQ(items[18], "Exporter la ligne Budget");
    EXPECT_EQ(items[19], "Exporter la ligne Ecart");

    // Menu items count from 1 while the vector counts from 0, so item 16 is items[15]. Item 18 is
    // the separator between copies and exports, and choosing it must add nothing to the log.
    for (short item : {16, 17, 18, 19, 20})
        view->HandleMenuItem(true, menu, menu.GetMenuID(), item);
    EXPECT_EQ(view->lineActions, (std::vector<std::string>{"copy 1", "copy 2", "export 1", "export 2"}));

    // Items 11 and 12 flip a setting: dividers go from 0 to 1, line symbols from their default of
    // 1 to 0.
    view->HandleMenuItem(true, menu, menu.GetMenuID(), 11);
    EXPECT_EQ(Infos().Dividers, 1);
    view->HandleMenuItem(true, menu, menu.GetMenuID(), 12);
    EXPECT_EQ(Infos().LineSymbols, 0);
    // Everything is meant when nothing is selected.
    Selection().SelectRow(2, 0);
    view->HandleMenuItem(true, menu, menu.GetMenuID(), 1);
    EXPECT_EQ(Selection().GetSelectionKind(), kCPTableNoSelection);
}

// With n lines a menu holds n copy items, a separator and n export items, which is 2n + 1: 3 items
// for 1 line, 7 for 3. With no lines the header menu stays empty, while the cell menu still has
// its separator.
TEST_F(TableViewCommandsTest, HeaderAndCellMenusHoldTheLineItems)
{
    Make(3, 4);
    view->recordLines = true;
    CPTableHeaderView& header = *view->GetHeaderView(kCPTableRowHeaderKind);
    struct Case {
        short lines;
        short headerItems;
        short cellItems;
    };
    for (const Case c : {Case{0, 0, 1}, Case{1, 3, 3}, Case{3, 7, 7}}) {
        SCOPED_TRACE(c.lines);
        view->SetNbOfLines(c.lines);
        CPMenu headerMenu(false);
        CPMenu cellMenu(false);
        EXPECT_EQ(view->AddMenuItems(header, 2, headerMenu), c.headerItems);
        EXPECT_EQ(short(MenuItems(headerMenu).size()), c.headerItems);
        EXPECT_EQ(view->AddMenuItems(CPCell(1, 1), cellMenu), c.cellItems);
        const std::vector<std::string> cellItems = MenuItems(cellMenu);
        ASSERT_EQ(short(cellItems.size()), c.cellItems);
        // The separator follows the copy items, so its index counted from 0 equals the number of
        // lines, even when that is 0.
        EXPECT_EQ(cellItems[c.lines], "-");
    }
    // With 3 lines: items 1 to 3 copy, 4 is the separator, 5 to 7 export.
    view->lineActions.clear();
    // This menu is left empty on purpose: the action follows from the item number and the view's
    // line count, not from the menu's contents. Item 4, the separator, logs nothing, so 8 choices
    // give 7 entries.
    CPMenu menu(false);
    for (short item = 1; item <= 7; ++item)
        view->HandleMenuItem(header, 2, true, menu, 0, item);
    view->HandleMenuItem(CPCell(1, 1), true, menu, 0, 7);
    EXPECT_EQ(view->lineActions,
              (std::vector<std::string>{"copy 1", "copy 2", "copy 3", "export 1", "export 2", "export 3", "export 3"}));
}

TEST_F(TableViewCommandsTest, TheSubMenusSetTheFontAndTheSize)
{
    Make(3, 4);
    CPMenu menu(false);
    view->AddMenuItems(menu);
    // Item 1 is size 9 and the sizes rise by one, so item 6 is 14. The sub-menu is recognised by
    // its menu ID, not by the menu object, which is the main one here.
    view->HandleMenuItem(false, menu, kCPTextSizesMenuID, 6);  // sizes run from 9
    EXPECT_EQ(Infos().TextSize, 14);
    view->HandleMenuItem(false, menu, kCPTextFontsMenuID, 1);  // the first family, Geneva
    EXPECT_EQ(Infos().TextFont, 3);
    EXPECT_EQ(Infos().TextSize, 14);
}

// ---------------------------------------------------------------------------
// Commands and keys

TEST_F(TableViewCommandsTest, CommandsNeedASelectionOfTheirKind)
{
    // The opening commands form two series, 900 to 903 and 905 to 908. In each, the first needs a
    // cell, the second a column, the third a row, and the fourth accepts either a row or a column.
    Make(3, 4);
    const unsigned long opening[] = {900, 901, 902, 903, 905, 906, 907, 908};
    struct Case {
        const char* what;
        std::function<void()> select;
        std::set<unsigned long> enabled;
    };
    const Case cases[] = {
        {"nothing", [] {}, {}},
        {"rows", [this] { Selection().SelectRow(3, 0); }, {902, 903, 907, 908}},
        {"columns", [this] { Selection().SelectColumn(2, 0); }, {901, 903, 906, 908}},
        {"a cell", [this] { Selection().SelectCell(2, 3, 0); }, {900, 905}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Selection().ClearSelection();
        c.select();
        for (unsigned long command : opening) {
            // Starts with the opposite of the expected answer, so the check fails if
            // GetCommandState claims the command but leaves the flag unwritten.
            bool enabled = !c.enabled.count(command), checked = false;
            EXPECT_TRUE(view->GetCommandState(command, &enabled, &checked)) << command;
            EXPECT_EQ(enabled, c.enabled.count(command) == 1) << command;
            EXPECT_FALSE(checked);
            table.opened.clear();
            view->viewed.clear();
            // DoCommand must agree with the state just reported: a disabled command returns false
            // and, as checked below, opens nothing. What an enabled one opens is left to the next
            // test.
            EXPECT_EQ(view->DoCommand(command), c.enabled.count(command) == 1) << command;
            if (c.enabled.count(command) == 0) {
                EXPECT_TRUE(table.opened.empty()) << command;
                EXPECT_TRUE(view->viewed.empty()) << command;
            }
        }
        // These commands stay enabled for all four selections, the empty one included.
        for (unsigned long command : {13ul, 501ul, 909ul}) {
            bool enabled = false, checked = false;
            EXPECT_TRUE(view->GetCommandState(command, &enabled, &checked));
            EXPECT_TRUE(enabled) << command;
        }
    }
    bool enabled = false, checked = false;
    // A command the view does not know is declined by both calls, which tells the caller that it
    // was not handled.
    EXPECT_FALSE(view->GetCommandState(14, &enabled, &checked));
    EXPECT_FALSE(view->DoCommand(14));
}

TEST_F(TableViewCommandsTest, OpeningCommandsOpenTheFirstSelectedItem)
{
    Make(3, 4);
    Selection().SelectCell(2, 3, 0);
    EXPECT_TRUE(view->DoCommand(900));
    EXPECT_TRUE(view->DoCommand(905));
    EXPECT_EQ(table.opened, (std::vector<std::vector<int>>{{2, 3, 0, 1}, {2, 3, 0, 0}}));

    Selection().SelectColumn(3, 0);
    // The command key adds column 1 to the selection. The expected index is still 3, so "first"
    // means first selected, not leftmost.
    Selection().SelectColumn(1, kModifierCommand);
    for (unsigned long command : {901ul, 903ul, 906ul, 908ul})
        EXPECT_TRUE(view->DoCommand(command));
    // Without a modifier the row replaces both columns, so 903 and 908 now open a row header (kind
    // 0).
    Selection().SelectRow(4, 0);
    for (unsigned long command : {902ul, 903ul, 907ul, 908ul})
        EXPECT_TRUE(view->DoCommand(command));
    EXPECT_EQ(view->viewed,
              (std::vector<std::vector<int>>{
                  {1, 3, 1}, {1, 3, 1}, {1, 3, 0}, {1, 3, 0}, {0, 4, 1}, {0, 4, 1}, {0, 4, 0}, {0, 4, 0}}));
}

TEST_F(TableViewCommandsTest, DefaultSizesRestoreTheDefaultsThenFitThem)
{
    Make(3, 4);
    CPTableDisplayInfos odd;
    odd.RowHeaderWidth = 250;
    odd.ColumnWidth = 140;
    odd.Dividers = 1;
    // Applied before the listener is added, so that the first message logged comes from the
    // command itself.
    view->SetDisplayInfos(odd);
    TableViewMessageLog log;
    view->AddListener(&log, true);
    EXPECT_TRUE(view->DoCommand(909));
    ASSERT_FALSE(log.codes.empty());
    EXPECT_EQ(log.codes.front(), kCPTableViewDisplayInfosChanged);
    EXPECT_EQ(Infos().Dividers, 0);
    // The fitted sizes depend on text measuring, so they are asked from the view instead of being
    // written as numbers. Asking again after the fit must give the sizes already in place.
    short r = 0, c = 0, w = 0, h = 0;
    view->GetAdjustValues(&r, &c, &w, &h);
    EXPECT_EQ(view->GetHeaderSize(kCPTableRowHeaderKind), r);
    EXPECT_EQ(view->GetCellWidth(1), w);
    EXPECT_EQ(view->GetHeaderSize(kCPTableColumnHeaderKind), c);
    EXPECT_EQ(view->GetCellHeight(1), h);
}

TEST_F(TableViewCommandsTest, KeysMoveTheSelection)
{
    Make(3, 10);
    Selection().SelectCell(2, 8, 0);
    struct Step {
        unsigned char key;
        std::pair<int, int> cell;
    };
    // The steps build on one another. A page is 5 rows here: from row 8 up to 3, then held at row
    // 1 instead of going to -2, then down to 6. Home and End go to the first and last cell of the
    // table, changing the column as well.
    for (const Step& step :
         {Step{kCPTablePageUpKey, {2, 3}}, Step{kCPTablePageUpKey, {2, 1}}, Step{kCPTablePageDownKey, {2, 6}},
          Step{kCPTableRightArrowKey, {3, 6}}, Step{kCPTableDownArrowKey, {3, 7}}, Step{kCPTableLeftArrowKey, {2, 7}},
          Step{kCPTableUpArrowKey, {2, 6}}, Step{kCPTableHomeKey, {1, 1}}, Step{kCPTableEndKey, {3, 10}}}) {
        SCOPED_TRACE(int(step.key));
        EXPECT_TRUE(view->HandleKeyDown(step.key, 0));
        EXPECT_EQ(Cells(Items()), (std::vector<std::pair<int, int>>{step.cell}));
    }
    // An unknown key returns false and leaves the selection where End put it.
    EXPECT_FALSE(view->HandleKeyDown('a', 0));
    EXPECT_EQ(Cells(Items()), (std::vector<std::pair<int, int>>{{3, 10}}));
}

TEST_F(TableViewCommandsTest, SwappingTwiceGivesBackTheHeadersAndTheMainKind)
{
    Make(3, 4);
    CPTableHeaderView& columnView = *view->GetHeaderView(kCPTableColumnHeaderKind);
    CPTableHeaderView& rowView = *view->GetHeaderView(kCPTableRowHeaderKind);
    // The two header views stay and exchange the headers they show. The main kind follows the
    // first header, which is now shown by the row header view, and the counts become 4 columns by
    // 3 rows.
    view->DoSwapRowsAndColumns();
    EXPECT_EQ(columnView.GetTableHeader(), &rows);
    EXPECT_EQ(rowView.GetTableHeader(), &columns);
    EXPECT_EQ(view->GetMainHeaderKind(), kCPTableRowHeaderKind);
    EXPECT_EQ(view->GetNbOfColumns(), 4);
    EXPECT_EQ(view->GetNbOfRows(), 3);
    EXPECT_FALSE(view->HasSwapRowsAndColumns());  // the setting is the owner's
    // The first header's entries are now the rows: cell (4, 1) is entry 1's
    // fourth value.
    Selection().SelectCell(4, 1, 0);
    // A single cell is written bare, even though headers are asked for.
    EXPECT_EQ(Text(1, true), "1,4,1");

    view->DoSwapRowsAndColumns();
    EXPECT_EQ(columnView.GetTableHeader(), &columns);
    EXPECT_EQ(rowView.GetTableHeader(), &rows);
    EXPECT_EQ(view->GetMainHeaderKind(), kCPTableColumnHeaderKind);
    EXPECT_FALSE(view->HasSwapRowsAndColumns());
}

// ---------------------------------------------------------------------------
// Text

TEST_F(TableViewCommandsTest, TheSelectionAsTabSeparatedText)
{
    struct Case {
        const char* what;
        int columns, rows;
        std::function<void(CPTableSelection&)> select;
        short line;
        std::string expected;
    };
    // The titles written depend on the selection. The whole table has both kinds, with an empty
    // corner that gives the leading tab; rows have just their own titles, and columns just theirs.
    // Rows come out in table order, so selecting 4 and then 2 still gives R2 before R4. Except for
    // a single cell, the last line too ends with a return.
    const Case cases[] = {
        {"one cell, bare", 3, 4, [](CPTableSelection& s) { s.SelectCell(2, 3, 0); }, 1, "2,3,1"},
        {"the whole table", 2, 2, [](CPTableSelection&) {}, 1, "\tC1\tC2\rR1\t1,1,1\t2,1,1\rR2\t1,2,1\t2,2,1\r"},
        {"rows 2 and 4", 3, 4,
         [](CPTableSelection& s) {
             s.SelectRow(4, 0);
             s.SelectRow(2, kModifierCommand);
         },
         1, "R2\t1,2,1\t2,2,1\t3,2,1\rR4\t1,4,1\t2,4,1\t3,4,1\r"},
        {"one column", 3, 2, [](CPTableSelection& s) { s.SelectColumn(2, 0); }, 1, "C2\r2,1,1\r2,2,1\r"},
        {"no column", 0, 2, [](CPTableSelection&) {}, 1, "\rR1\rR2\r"},
        {"line 2 of a column", 3, 2, [](CPTableSelection& s) { s.SelectColumn(3, 0); }, 2, "C3\r3,1,2\r3,2,2\r"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Make is called once per case, so the old view is removed before its headers get new
        // counts.
        view.reset();
        Make(c.columns, c.rows);
        view->SetNbOfLines(2);
        c.select(Selection());
        EXPECT_EQ(Text(c.line, true), c.expected);
    }
}

TEST_F(TableViewCommandsTest, WithoutHeadersOnlyTheCellsAreWritten)
{
    Make(2, 2);
    EXPECT_EQ(Text(1, false), "1,1,1\t2,1,1\r1,2,1\t2,2,1\r");
    Selection().SelectColumn(2, 0);
    EXPECT_EQ(Text(1, false), "2,1,1\r2,2,1\r");
}

TEST_F(TableViewCommandsTest, CopyPutsTheTextOnTheClipboardWithoutLineFeeds)
{
    // The clipboard is a global service: an in-memory one stands in for it, and the earlier one is
    // kept to be put back at the end.
    auto previous = InstallClipboard(MakeMemoryClipboard());
    Make(2, 2);
    EXPECT_TRUE(view->DoCommand(kCPTableCopyCommand));
    Handle pasted = nullptr;
    ASSERT_TRUE(CPGetScrapData('TEXT', &pasted));
    const std::string text(*pasted, std::size_t(CPGetHandleSize(pasted)));
    // The handle belongs to the caller, so it is released here, after its bytes have been copied
    // into the string.
    CPDisposeHandle(pasted);
    EXPECT_EQ(text, "\tC1\tC2\rR1\t1,1,1\t2,1,1\rR2\t1,2,1\t2,2,1\r");
    InstallClipboard(std::move(previous));
}

// Columns 3 and 1 are selected in that order, yet the visits go left to right within a row and
// then down: "1,1,2", "3,1,2", "1,2,2". The line number is handed through unchanged.
TEST_F(TableViewCommandsTest, TheWalkOverSelectedCellsGoesRowByRowAndStopsWhenAsked)
{
    Make(3, 3);
    Selection().SelectColumn(3, 0);
    Selection().SelectColumn(1, kModifierCommand);
    struct Walk {
        std::vector<std::string> visits;
        // Well above the 6 cells selected, so the first walk runs to its end.
        std::size_t stopAfter = 100;
    } walk;
    // The lambda captures nothing, so its state travels through the context pointer. Returning
    // false ends the walk: with stopAfter at 3 the third visit returns false, no fourth follows,
    // and the walk itself returns false.
    auto action = [](void* context, CPTableHeader&, short first, short other, short line) {
        auto* w = static_cast<Walk*>(context);
        w->visits.push_back(std::to_string(first) + "," + std::to_string(other) + "," + std::to_string(line));
        return w->visits.size() < w->stopAfter;
    };
    EXPECT_TRUE(view->DoForEachSelectedCells(&walk, 2, action));
    EXPECT_EQ(walk.visits, (std::vector<std::string>{"1,1,2", "3,1,2", "1,2,2", "3,2,2", "1,3,2", "3,3,2"}));
    walk.visits.clear();
    walk.stopAfter = 3;
    EXPECT_FALSE(view->DoForEachSelectedCells(&walk, 1, action));
    EXPECT_EQ(walk.visits.size(), 3u);
}

// ---------------------------------------------------------------------------
// Export

// The save panel answers a fixed file, to be replaced.
class FixedSavePanel : public CPFilePanelService {
public:
    bool RunOpenPanel(const std::string&, const CPFileSpec*, const std::vector<unsigned int>&, CPFileSpec*) override
    {
        return false;
    }
    // The type is noted before the cancel is looked at, so a cancelled panel still counts as one
    // that was shown. Replacement is reported exactly when the file already exists.
    bool RunSavePanel(const unsigned char*, const unsigned char*, const CPFileSpec*, unsigned int type, CPFileSpec* out,
                      bool* replace) override
    {
        types.push_back(type);
        if (cancel)
            return false;
        *out = CPFileSpec(path);
        *replace = std::filesystem::exists(path);
        return true;
    }
    std::filesystem::path path;
    bool cancel = false;
    std::vector<unsigned int> types;
};

// Gives each test a folder of its own holding one old export, and makes the save panel answer with
// that file. The view comes from the base fixture and is destroyed after this class has cleaned
// up.
class ExportTest : public TableViewCommandsTest {
protected:
    ExportTest()
    {
        // The clock value and the test name keep the folders of tests running at the same time
        // apart.
        folder = std::filesystem::temp_directory_path() /
                 ("orv-table-export-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()) +
                  "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        file = folder / "table.txt";
        // The unnamed stream closes at the end of this statement, so the old content is on disk
        // before a test starts.
        std::ofstream(file, std::ios::binary) << kOld;
        panel.path = file;
        mPrevious = CPSetFilePanelService(&panel);
    }
    ~ExportTest() override
    {
        // The panel is a member of this fixture, so the global service must stop pointing to it
        // before it is destroyed.
        CPSetFilePanelService(mPrevious);
        // A test that ends early may leave the folder read-only, and its files could then not be
        // removed.
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all, std::filesystem::perm_options::add);
        std::filesystem::remove_all(folder);
    }
    // Reads in binary so that returns come back as written and the comparison is byte for byte.
    std::string Read()
    {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Directory order is unspecified. The tests can compare the list directly because they expect
    // a single name.
    std::vector<std::string> FolderEntries()
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        return names;
    }

    static constexpr const char* kOld = "old export\r";
    std::filesystem::path folder;
    std::filesystem::path file;
    FixedSavePanel panel;

private:
    CPFilePanelService* mPrevious = nullptr;
};

// A cancel still returns true, since the command was handled. The final folder check shows that a
// successful export leaves no temporary file next to the result.
TEST_F(ExportTest, ExportReplacesTheChosenFileAndACancelLeavesIt)
{
    Make(2, 2);
    panel.cancel = true;
    EXPECT_TRUE(view->DoCommand(kCPTableExportCommand));
    EXPECT_EQ(Read(), kOld);
    panel.cancel = false;
    Selection().SelectRow(2, 0);
    EXPECT_TRUE(view->DoCommand(kCPTableExportCommand));
    EXPECT_EQ(Read(), "R2\t1,2,1\t2,2,1\r");
    EXPECT_EQ(panel.types, (std::vector<unsigned int>{'TEXT', 'TEXT'}));
    EXPECT_EQ(FolderEntries(), (std::vector<std::string>{"table.txt"}));
}

// A write that fails (a folder the temporary file cannot go into, or a
// file size limit the text passes) throws and leaves the old file whole,
// with nothing left beside it.
TEST_F(ExportTest, AFailedExportLeavesTheOldFileByteForByte)
{
    // 40 rows make the text long enough for the size limit of 64 below: the title line takes 10
    // bytes and an early row 21, so the third row would bring it to 73.
    Make(3, 40);
    for (const char* way : {"read-only folder", "file size limit"}) {
        SCOPED_TRACE(way);
        if (std::string(way) == "read-only folder") {
            std::filesystem::permissions(folder, std::filesystem::perms::owner_write,
                                         std::filesystem::perm_options::remove);
            // Permissions do not stop a super-user: nothing to show then.
            const bool stillWritable = std::ofstream(folder / "probe").good();
            // Where permissions have no effect the probe was really created, and it must go before
            // the folder is listed below.
            std::filesystem::remove(folder / "probe");
            if (!stillWritable) {
                EXPECT_THROW(view->DoExport(1), CPException);
            }
            // Write access has to return before the second pass, which would otherwise fail
            // because of the folder and not because of the size limit.
            std::filesystem::permissions(folder, std::filesystem::perms::owner_all, std::filesystem::perm_options::add);
        } else {
            // Declared inside this branch so that its scope closes before the old file is read
            // back.
            FileFaultsScope limit;
            limit.LimitSize(64);
            EXPECT_THROW(view->DoExport(1), CPException);
        }
        EXPECT_EQ(Read(), kOld);
        EXPECT_EQ(FolderEntries(), (std::vector<std::string>{"table.txt"}));
    }
}

// ---------------------------------------------------------------------------
// Printing

std::vector<int> PageOf(const CPTableViewPrintInfos& p)
{
    return {p.fFirstColumn, p.fFirstRow, p.fNbOfColumns, p.fNbOfRows, p.fWidth, p.fHeight};
}

TEST_F(TableViewCommandsTest, ATableThatFitsIsOnePage)
{
    Make(3, 4);
    short h = 0, v = 0;
    bool across = false;
    // A Rect lists top, left, bottom, right, so this page is 500 wide and 200 high. The table
    // needs 120 + 300 = 420 by 20 + 80 = 100, headers included.
    view->Paginate(Rect{0, 0, 200, 500}, &h, &v, &across);
    EXPECT_EQ(h, 1);
    EXPECT_EQ(v, 1);
    EXPECT_TRUE(across);
    ASSERT_EQ(view->GetNbOfPrintPages(), 1);
    EXPECT_EQ(PageOf(view->GetPrintInfos(1)), (std::vector<int>{1, 1, 3, 4, 300, 80}));
}

TEST_F(TableViewCommandsTest, ATableTwoPagesEachWayPrintsAcrossFirst)
{
    // The page used below holds half the table each way with nothing to spare, so it also shows
    // that an exact fit does not push the last row or column to the next page.
    Make(6, 8);
    short h = 0, v = 0;
    bool across = false;
    // Room for 3 columns (120 + 300) and 4 rows (20 + 80).
    view->Paginate(Rect{0, 0, 100, 420}, &h, &v, &across);
    EXPECT_EQ(h, 2);
    EXPECT_EQ(v, 2);
    ASSERT_EQ(view->GetNbOfPrintPages(), 4);
    // Page 2 moves on to columns 4 to 6 with the same rows; rows 5 to 8 start on page 3.
    EXPECT_EQ(PageOf(view->GetPrintInfos(1)), (std::vector<int>{1, 1, 3, 4, 300, 80}));
    EXPECT_EQ(PageOf(view->GetPrintInfos(2)), (std::vector<int>{4, 1, 3, 4, 300, 80}));
    EXPECT_EQ(PageOf(view->GetPrintInfos(3)), (std::vector<int>{1, 5, 3, 4, 300, 80}));
    EXPECT_EQ(PageOf(view->GetPrintInfos(4)), (std::vector<int>{4, 5, 3, 4, 300, 80}));

    CPPrintFormat format;
    CPPrintHandler handler(*view, format);
    CPPrintSession session(handler, format);
    CPPrintDoc doc(session, format, 2, 2, 1, 4);
    // Page 3 is the first across and the second down, so it shows columns 1 to 3 and rows 5 to 8.
    CPPrintPage page(session, doc, format, 3, 1, 2);
    CPRecordingGraphicEnv env;
    view->PrintContents(doc, page, &env, Rect{0, 0, 100, 420});
    EXPECT_EQ(PageOf(view->GetCurrentPrintInfos()), PageOf(view->GetPrintInfos(3)));
    std::set<std::string> texts;
    // Cuts the drawn text out of the recorded call, from the first quote to the last. A set is
    // enough, since the checks ask whether a text was drawn and not how often.
    for (const std::string& call : env.Calls({"DrawJustifString"}))
        texts.insert(call.substr(call.find('"') + 1, call.rfind('"') - call.find('"') - 1));
    // The corners of the page with their titles must be there, while the neighbours just outside,
    // column 4 and row 4, must not. The column titles are repeated although the page starts at row
    // 5.
    for (const char* shown : {"C1", "C3", "R5", "R8", "1,5,1", "3,8,1"})
        EXPECT_EQ(texts.count(shown), 1u) << shown;
    for (const char* hidden : {"C4", "R4", "1,4,1", "4,5,1"})
        EXPECT_EQ(texts.count(hidden), 0u) << hidden;

    // Beyond the last page: nothing printed.
    CPPrintPage beyond(session, doc, format, 5, 1, 3);
    CPRecordingGraphicEnv nothing;
    view->PrintContents(doc, beyond, &nothing, Rect{0, 0, 100, 420});
    EXPECT_TRUE(nothing.Calls({"DrawJustifString"}).empty());
}

// Without the headers this page has room for 300 by 80. A row of 150 or a column of 350 exceeds
// that and gets a page to itself: 4 rows give 4 pages down, 3 columns give 3 across, and both
// together give 12.
TEST_F(TableViewCommandsTest, EntriesLargerThanThePageGetPagesOfTheirOwnAndNoPageIsEmpty)
{
    struct Case {
        const char* what;
        short rowHeight, columnWidth;
        short h, v;
    };
    for (const Case& c :
         {Case{"tall rows", 150, 100, 1, 4}, Case{"wide columns", 20, 350, 3, 1}, Case{"both", 150, 350, 3, 4}}) {
        SCOPED_TRACE(c.what);
        view.reset();
        Make(3, 4);
        view->SetCellHeight(0, c.rowHeight);
        view->SetCellWidth(0, c.columnWidth);
        short h = 0, v = 0;
        bool across = false;
        view->Paginate(Rect{0, 0, 100, 420}, &h, &v, &across);
        EXPECT_EQ(h, c.h);
        EXPECT_EQ(v, c.v);
        ASSERT_EQ(view->GetNbOfPrintPages(), h * v);
        int rowsPrinted = 0;
        for (int p = 1; p <= h * v; ++p) {
            const CPTableViewPrintInfos info = view->GetPrintInfos(p);
            EXPECT_GE(info.fNbOfRows, 1) << p;
            EXPECT_GE(info.fNbOfColumns, 1) << p;
            // Rows are counted on the leftmost pages alone, because the pages beside them repeat
            // the same rows. A total of 4 shows that no row is lost or printed twice.
            if (info.fFirstColumn == 1)
                rowsPrinted += info.fNbOfRows;
        }
        EXPECT_EQ(rowsPrinted, 4);
    }
}

// Page numbers are 16-bit: a table that needs more pages is refused whole
// rather than printed in part, and the pages cut before stay.
TEST_F(TableViewCommandsTest, MorePagesThanPageNumbersAreRefused)
{
    Make(3, 40000);
    short h = 0, v = 0;
    bool across = false;
    view->Paginate(Rect{0, 0, 30000, 420}, &h, &v, &across);
    // (30,000 - 20) / 20 gives the 1,499 rows; 26 such pages hold 38,974 of the 40,000 rows, and
    // the rest need a 27th.
    EXPECT_EQ(v, 27);  // 1,499 rows a page
    ASSERT_EQ(view->GetNbOfPrintPages(), 27);
    view->SetCellHeight(0, 150);  // a page a row: 40,000 pages
    // A row of 150 is taller than the 80 left under the column header, so it takes a whole page.
    // 40,000 is above 32,767, the largest signed 16-bit number.
    EXPECT_THROW(view->Paginate(Rect{0, 0, 100, 420}, &h, &v, &across), CPException);
    EXPECT_EQ(view->GetNbOfPrintPages(), 27);
}

}  // namespace
