/*
 * Google Test cases that drive a table view through clicks, drags, painting, printing and
 * scrolling, then compare what was recorded with expected values. The fixture installs a recording
 * host factory, fills the table and header stubs, and builds a view subclass whose overrides note
 * their calls before passing most of them on. Painting goes to a recording graphic environment,
 * whose call strings are parsed back into texts and boxes. Mouse tracking is fed by a scripted
 * drawing platform that also supplies the clock, so it must exist before the click it serves.
 * Points and rectangles are written vertical first, while mouse locations are horizontal first and
 * in the table view's coordinates.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <deque>
#include <ostream>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "framework/drawing/CPDrawingPlatform.h"
#include "framework/drawing/CPPrint.h"
#include "framework/lists/CPTable.h"
#include "framework/lists/CPTableCellsView.h"
#include "framework/lists/CPTableHeaderViews.h"
#include "framework/lists/CPTableSelection.h"
#include "framework/lists/CPTableView.h"
#include "framework/ui/CPMenu.h"
#include "system/SystemFeedback.h"
#include "system/TickCount.h"
#include "tests/framework/drawing/CPRecordingGraphicEnv.h"
#include "tests/framework/lists/CPRecordingTableViewHost.h"
#include "tests/framework/ui/CPRecordingHosts.h"

#include "tests/framework/core/StringTestSupport.h"
#include "tests/framework/lists/TableTestSupport.h"
#include "tests/framework/ui/FeedbackTestSupport.h"

// Selection items compare on both values; gtest prints them as pairs.
static bool operator==(const CPTableSelectionItem& a, const CPTableSelectionItem& b)
{
    return a.fColumn == b.fColumn && a.fRow == b.fRow;
}

// Must stay in the global namespace with the item type, as must the operator above: gtest and
// std::vector find both by argument-dependent lookup, which would not look inside the unnamed
// namespace below.
static void PrintTo(const CPTableSelectionItem& item, std::ostream* os)
{
    *os << "(" << item.fColumn << ", " << item.fRow << ")";
}

namespace {

// Cell texts "column,row,line" (an empty text where asked), named lines,
// notes where asked; opening a cell is written down and succeeds.
class TextTable : public CPTable {
public:
    void GetStringData(int column, int row, short line, unsigned char* text, RGBColor*, unsigned char*,
                       CPHJustif*) override
    {
        const auto given = texts.find({column, row});
        if (given != texts.end())
            SetPascal(text, 256, given->second);
        else if (empty.count({column, row}) == 0)
            SetPascal(text, 256, std::to_string(column) + "," + std::to_string(row) + "," + std::to_string(line));
    }
    unsigned char* GetLineName(short line, unsigned char* name, RGBColor*) override
    {
        SetPascal(name, 256, line >= 1 && line <= static_cast<short>(lineNames.size()) ? lineNames[line - 1] : "");
        return name;
    }
    bool HasSmallNote(int column, int row) override { return notes.count({column, row}) != 0; }
    // A viewer that counts its end.
    struct CountedViewer : CPCellViewer {
        // The counter is held by reference and must outlive the viewer. It lives in the table,
        // which the fixture destroys after the view, so viewers kept by the view can still count
        // their end.
        explicit CountedViewer(int& ended) : ended(ended) {}
        ~CountedViewer() override { ++ended; }
        int& ended;
    };
    std::unique_ptr<CPCellViewer> OpenCell(int column, int row, short line, bool flag) override
    {
        // Logged before the refusal below, so an attempt on a closed cell is recorded as well.
        opened.push_back({column, row, line, flag ? 1 : 0});
        if (closed.count({column, row}) != 0)
            return nullptr;
        return std::make_unique<CountedViewer>(viewersEnded);
    }

    // Cells that refuse to open: OpenCell gives a null viewer for them. Like the other sets and
    // maps here, it is keyed by column first, then row.
    std::set<std::pair<int, int>> closed;
    int viewersEnded = 0;
    std::set<std::pair<int, int>> empty;
    std::map<std::pair<int, int>, std::string> texts;
    std::set<std::pair<int, int>> notes;
    std::vector<std::string> lineNames;
    // One entry for each OpenCell call: column, row, line, then the flag as 1 or 0.
    std::vector<std::vector<int>> opened;
};

// Writes down the hooks the parts reach; every menu gets one item.
class TestTableView : public CPTableView {
public:
    using CPTableView::CPTableView;

    // Counts the request without calling the base class, so the base's own handling does not run
    // in these tests.
    void BecomeTheTarget() override { ++targets; }
    void DrawBackground(CPGraphicEnv* env, Rect rect, bool colour) override
    {
        // Noted before the base class draws, so the list holds the rectangles as they were asked
        // for, in call order.
        backgrounds.push_back(rect);
        CPTableView::DrawBackground(env, rect, colour);
    }
    short AddMenuItems(CPTableHeaderView& header, int index, CPMenu& menu) override
    {
        headerMenus.push_back({header.GetKind(), index});
        // A Pascal string: the length byte 5, then five characters. The literal is split because C
        // is a hexadecimal digit, and "\x05C" written in one piece would be read as a single
        // escape.
        unsigned char title[] =
            "\x05"
            "Copie";
        return menu.AddItem(title, true, false, false);
    }
    short AddMenuItems(CPCell cell, CPMenu& menu) override
    {
        cellMenus.push_back({cell.fColumn, cell.fRow});
        unsigned char title[] =
            "\x05"
            "Copie";
        return menu.AddItem(title, true, false, false);
    }
    int ViewHeader(CPTableHeaderKind kind, int index, bool) override
    {
        viewedHeaders.push_back({kind, index});
        // A result that depends on the index lets a test see that it travels back through the
        // click: column 2 gives 42.
        return 40 + index;
    }
    using CPTableView::ViewCell;
    // The using declaration above keeps the base's overload taking column, row, line and flag
    // visible; this override would otherwise hide it from the nested call below and from the
    // tests.
    bool ViewCell(CPCellViewer& viewer, bool flag) override
    {
        // The address is kept for comparison. Unless the viewer is taken over, it ends after the
        // hook, so this pointer must not be followed later.
        viewedCells.push_back({&viewer, flag});
        // Taking the viewer moves its ownership into `kept`, so it outlives the call that opened
        // it and ends when `kept` is cleared or the view is destroyed.
        if (keepViewers)
            kept.push_back(TakeCellViewer());
        // The flag is cleared before the nested call, because that call comes back into this same
        // hook; with the flag still set it would open cell (1, 2) without end.
        if (std::exchange(viewInside, false)) {
            ViewCell(1, 2, 0, flag);
            viewedInsideAlive = dynamic_cast<TextTable::CountedViewer*>(&viewer) != nullptr;  // still there to touch
        }
        return CPTableView::ViewCell(viewer, flag);
    }
    void SelectRow(int row, bool on) override
    {
        // Marks are written before the base class acts, so their order is the order of the calls:
        // "r2-" then "r3+" means row 2 was let go before row 3 was taken.
        marks.push_back("r" + std::to_string(row) + (on ? "+" : "-"));
        CPTableView::SelectRow(row, on);
    }
    void SelectColumn(int column, bool on) override
    {
        marks.push_back("c" + std::to_string(column) + (on ? "+" : "-"));
        CPTableView::SelectColumn(column, on);
    }

    int targets = 0;
    std::vector<Rect> backgrounds;
    std::vector<std::pair<int, int>> headerMenus;
    std::vector<std::pair<int, int>> cellMenus;
    std::vector<std::pair<int, int>> viewedHeaders;
    std::vector<std::pair<CPCellViewer*, bool>> viewedCells;
    bool keepViewers = false;
    // Asks the next ViewCell hook to open another cell from inside itself; it works once and then
    // resets.
    bool viewInside = false;
    bool viewedInsideAlive = false;
    std::vector<std::unique_ptr<CPCellViewer>> kept;
    std::vector<std::string> marks;
};

class SizeChangeLog : public CPListener {
public:
    void ListenTo(CPBroadcaster*, unsigned int message, unsigned int code, void* data) override
    {
        if (message != kCPTableViewMessage)
            return;
        codes.push_back(code);
        // The untyped data is read as a size change for codes 2 to 9 alone; other codes may carry
        // something else or nothing. The record is copied, so it stays valid after the broadcast.
        // Positions in `changes` match those in `codes` as long as no code outside that range has
        // been heard.
        if (code >= 2 && code <= 9)
            changes.push_back(*static_cast<CPTableViewSizeChange*>(data));
    }
    std::vector<unsigned int> codes;
    std::vector<CPTableViewSizeChange> changes;
};

// The button held while the mouse goes through the points given (in the
// table view's coordinates), `ticksPerMove` ticks apart, then released.
class HeldMouse : public CPDrawingPlatform {
public:
    // Installs itself as the drawing platform and as the tick source for its lifetime. The tick
    // source captures this object, so the destructor has to remove it, and the previous platform
    // comes back with it. Tests that need several gestures put each one in its own block for that
    // reason.
    HeldMouse(CPRecordingHostFactory& hosts, std::deque<std::pair<double, double>> moves, std::uint32_t ticksPerMove)
        : moves(std::move(moves)), mHosts(hosts), mTicksPerMove(ticksPerMove), mPrevious(CPSetDrawingPlatform(this))
    {
        SetTickCountSourceForTesting([this] { return ticks; });
    }
    ~HeldMouse() override
    {
        SetTickCountSourceForTesting(nullptr);
        CPSetDrawingPlatform(mPrevious);
    }

    void SetCursor(CPPlatformCursor) override {}
    void PushCursor(CPPlatformCursor) override {}
    void PopCursor() override {}
    bool GetMainScreenFrame(double*, double*, double*, double*) override { return false; }
    // Each call stands for one mouse event: it moves the mouse, advances the clock and reports
    // that the button is still down. When the points run out it returns false, which is the
    // release. Three points at 25 ticks take the clock from 1000 to 1075; with no points the
    // button is up at the first question.
    bool WaitForLeftDragOrRelease() override
    {
        if (moves.empty())
            return false;
        mHosts.SetMouseLocation(moves.front().first, moves.front().second);
        moves.pop_front();
        ticks += mTicksPerMove;
        return true;
    }
    // The scripted position goes through the host factory instead, so this one stays at the
    // origin.
    void GetMousePosition(double* x, double* y) override { *x = *y = 0; }
    unsigned short GetFontNumber(const unsigned char*) override { return 0; }
    bool GetFontName(unsigned short, unsigned char*) override { return false; }

    std::deque<std::pair<double, double>> moves;
    std::uint32_t ticks = 1000;

private:
    CPRecordingHostFactory& mHosts;
    std::uint32_t mTicksPerMove;
    CPDrawingPlatform* mPrevious;
};

// The texts drawn, with the vertical edges of their boxes.
struct DrawnText {
    std::string text;
    int justification, left, right, top, bottom;
    bool operator==(const DrawnText&) const = default;
};

// Turns the recorded DrawJustifString calls back into values, in drawing order, so tests can
// compare texts with their boxes.
std::vector<DrawnText> TextsDrawn(const CPRecordingGraphicEnv& env)
{
    std::vector<DrawnText> texts;
    for (const std::string& call : env.Calls({"DrawJustifString"})) {
        DrawnText drawn;
        // Read to step over the fourth number of the call; it is not part of the comparison.
        int vertical = 0;
        char text[300] = {0};
        // The text is read up to the next quote and at most 299 characters, which leaves room for
        // the terminator in the 300 bytes. An empty text matches nothing there, and the zeroed
        // buffer then gives an empty string.
        std::sscanf(call.c_str(), "DrawJustifString(%d,%d,%d,%d,%d,%d,\"%299[^\"]", &drawn.justification, &drawn.left,
                    &drawn.right, &vertical, &drawn.top, &drawn.bottom, text);
        drawn.text = text;
        texts.push_back(drawn);
    }
    return texts;
}

// A table view of 500 x 300 over `columns` x `rows` entries; the row header
// is 120 wide and the column header 20 high, cells 100 x 20: the cells view
// shows 380 x 280 from (120, 20).
class TableViewTest : public ::testing::Test {
protected:
    // The factory must be in place before Make builds a view, so that the view's parts get
    // recording hosts. mPrevious is the last member, so the hosts, table and headers already exist
    // when this runs.
    TableViewTest() : mPrevious(CPSetHostFactory(&hosts)) {}
    ~TableViewTest() override
    {
        // The view has to go while the recording factory is still installed. Left to the member
        // destructors, it would go after the line below had put the old factory back.
        view.reset();
        CPSetHostFactory(mPrevious);
    }

    // Sets the counts before the view is built, since the view lays itself out from them. A second
    // call in one test replaces the view, and with it any sizes and selection, but keeps the table
    // and header stubs as they are.
    void Make(int columnCount, int rowCount)
    {
        columns.count = columnCount;
        rows.count = rowCount;
        view = std::make_unique<TestTableView>(table, corner, columns, rows, nullptr, nullptr, 1, 0, 0, 500, 300, 0);
        // Run as a separate step after construction, so virtual calls made from it reach the test
        // class's overrides; from the base constructor they would not.
        view->ITableView();
    }
    // The cast relies on the recording factory having been installed when the view was made.
    CPRecordingTableViewHost& Host() { return static_cast<CPRecordingTableViewHost&>(*view->Host()); }
    CPTableHeaderView& ColumnHeader() { return *view->GetHeaderView(kCPTableColumnHeaderKind); }
    CPTableHeaderView& RowHeader() { return *view->GetHeaderView(kCPTableRowHeaderKind); }
    CPTableCellsView& Cells() { return *view->GetCellsView(); }
    CPTableSelection& Selection() { return *view->GetSelection(); }
    // Reads the selection in its stored order; items count from 1. A zero marks the missing half:
    // (0, 3) is the whole of row 3, (5, 0) the whole of column 5, and (2, 2) a single cell.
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
    // Paints the whole part in its own coordinates, with the update area equal to the frame. For
    // the cells view of 380 x 280 that is top 0, left 0, bottom 280, right 380.
    void Paint(CPPane& part, CPRecordingGraphicEnv& env)
    {
        const CPHostRect frame = part.GetCocoaView()->Frame();
        const Rect whole{0, 0, short(frame.height), short(frame.width)};
        static_cast<CPView&>(part).DrawContents(&env, whole, whole);
    }

    CPRecordingHostFactory hosts;
    TextTable table;
    // Entry names are the letter followed by the index, such as "C3" or "R2", unless a test puts a
    // name in `names`. The counts given here are overwritten by Make.
    NamedHeader columns{table, true, 3, 'C'};
    NamedHeader rows{table, false, 4, 'R'};
    CPTableTopLeft corner{table};
    std::unique_ptr<TestTableView> view;

private:
    CPHostFactory* mPrevious;
};

using ItemList = std::vector<CPTableSelectionItem>;

// ---------------------------------------------------------------------------
// The parts and their layout

TEST_F(TableViewTest, TheHostLaysThePartsOutFromTheBandSizes)
{
    Make(3, 4);
    EXPECT_EQ(view->GetMainHeaderKind(), kCPTableColumnHeaderKind);
    EXPECT_EQ(view->GetNbOfColumns(), 3);
    EXPECT_EQ(view->GetNbOfRows(), 4);
    auto frameOf = [](CPPane* part) {
        const CPHostRect r = part->GetCocoaView()->Frame();
        return std::vector<double>{r.x, r.y, r.width, r.height};
    };
    EXPECT_EQ(frameOf(view->GetTopLeftView()), (std::vector<double>{0, 0, 120, 20}));
    EXPECT_EQ(frameOf(&ColumnHeader()), (std::vector<double>{120, 0, 380, 20}));
    EXPECT_EQ(frameOf(&RowHeader()), (std::vector<double>{0, 20, 120, 280}));
    EXPECT_EQ(frameOf(&Cells()), (std::vector<double>{120, 20, 380, 280}));
    EXPECT_EQ(CPRecordingViewOf(Cells())->Superview(), CPRecordingViewOf(*view));

    SizeChangeLog log;
    view->AddListener(&log, true);
    view->SetHeaderSize(kCPTableRowHeaderKind, 150);
    view->SetHeaderSize(kCPTableColumnHeaderKind, 30);
    view->SetCellWidth(2, 100);  // unchanged: no message
    // The message names column 2, yet the width holds for all three columns: the document width
    // checked below is 150 + 3 * 200.
    view->SetCellWidth(2, 200);
    view->SetCellHeight(3, 25);
    view->SetHeaderSizeLimits(kCPTableRowHeaderKind, 40, 200);
    view->SetCellsSizeLimits(20, 150, 15, 60);  // only the row limits change
    EXPECT_EQ(log.codes, (std::vector<unsigned int>{2, 3, 4, 5, 6, 9}));
    EXPECT_EQ(log.changes[0].size, 150);
    EXPECT_EQ(log.changes[2].column, 2);
    EXPECT_EQ(log.changes[2].size, 200);
    EXPECT_EQ(log.changes[3].row, 3);
    EXPECT_EQ(log.changes[4].minimum, 40);
    EXPECT_EQ(log.changes[4].maximum, 200);
    EXPECT_EQ(log.changes[5].minimum, 15);
    EXPECT_EQ(frameOf(&Cells()), (std::vector<double>{150, 30, 350, 270}));
    EXPECT_EQ(Host().DocumentWidth(), 150 + 3 * 200);
    // 30 of column header and 4 rows of 25 make 130, less than the view's 300, so the document
    // takes the height of the view.
    EXPECT_EQ(Host().DocumentHeight(), 300);  // the cells are shorter than the view

    // More rows in the table, a larger view: laid out again.
    rows.count = 40;
    // The count is a plain field, so changing it tells nobody; this call announces it. The
    // document then grows to 30 + 40 * 25 = 1030.
    table.NbOfHeadersChanged(rows);
    EXPECT_EQ(Host().DocumentHeight(), 30 + 40 * 25);
    CPRecordingViewOf(*view)->SetFrame(CPHostRect{0, 0, 600, 400});
    // The bands keep their sizes and the cells take the rest: 600 - 150 = 450 wide and 400 - 30 =
    // 370 high.
    EXPECT_EQ(frameOf(&Cells()), (std::vector<double>{150, 30, 450, 370}));
}

// ---------------------------------------------------------------------------
// Selection

TEST_F(TableViewTest, ANewSelectionHoldsNothing)
{
    Make(3, 4);
    EXPECT_EQ(Selection().GetSelectionKind(), kCPTableNoSelection);
    EXPECT_EQ(Selection().GetNbOfItems(), 0);
    // (0, 0) stands for no last item, as columns and rows count from 1.
    EXPECT_EQ(Selection().GetLastItem(), CPTableSelectionItem(0, 0));
    EXPECT_FALSE(Selection().CellIsSelected(1, 1));
}

TEST_F(TableViewTest, CommandClicksToggleRowsAndPlainClicksKeepThem)
{
    Make(3, 6);
    Selection().SelectRow(3, kModifierCommand);
    Selection().SelectRow(5, kModifierCommand);
    EXPECT_EQ(Items(), (ItemList{{0, 3}, {0, 5}}));
    EXPECT_EQ(Selection().GetSelectionKind(), kCPTableRowsSelection);
    EXPECT_EQ(Selection().GetLastItem(), CPTableSelectionItem(0, 5));

    Selection().SelectRow(5, 0);  // a plain click on a selected row
    EXPECT_EQ(Items(), (ItemList{{0, 3}, {0, 5}}));

    Selection().SelectRow(3, kModifierCommand);
    EXPECT_EQ(Items(), (ItemList{{0, 5}}));
    // Taking an entry out resets the last item to none, even though row 5, which had been the
    // last, is still selected.
    EXPECT_EQ(Selection().GetLastItem(), CPTableSelectionItem(0, 0));

    Selection().SelectRow(7, 0);  // beyond the rows
    EXPECT_EQ(Items(), (ItemList{{0, 5}}));
}

TEST_F(TableViewTest, AClickWithoutCommandOnAnUnselectedEntryReplacesTheSelection)
{
    Make(6, 6);
    // Each half starts with whatever the step before it left selected, such as column 5 from the
    // previous round. That does not affect the checks, since the click without Command replaces
    // everything.
    for (short modifiers : {short(0), short(kModifierOption), short(kModifierControl)}) {
        Selection().SelectRow(2, kModifierCommand);
        Selection().SelectRow(4, kModifierCommand);
        Selection().SelectRow(5, modifiers);
        EXPECT_EQ(Items(), (ItemList{{0, 5}})) << modifiers;

        Selection().SelectColumn(2, kModifierCommand);
        Selection().SelectColumn(4, kModifierCommand);
        Selection().SelectColumn(5, modifiers);
        EXPECT_EQ(Items(), (ItemList{{5, 0}})) << modifiers;
    }
}

TEST_F(TableViewTest, SelectingACellClearsTheRowsAndEntriesCoverTheirCells)
{
    Make(8, 6);
    Selection().SelectRow(2, kModifierCommand);
    Selection().SelectRow(4, kModifierCommand);
    // No cell item is stored here: the row item (0, 4) covers cell (7, 4) whatever its column.
    EXPECT_TRUE(Selection().CellIsSelected(7, 4));
    EXPECT_FALSE(Selection().CellIsSelected(7, 3));

    Selection().SelectCell(3, 5, 0);
    EXPECT_EQ(Items(), (ItemList{{3, 5}}));
    EXPECT_EQ(Selection().GetSelectionKind(), kCPTableCellSelection);
    Selection().SelectCell(2, 2, kModifierCommand);  // only one cell at a time
    EXPECT_EQ(Items(), (ItemList{{2, 2}}));
}

TEST_F(TableViewTest, MovingTheSelectionStaysWithinTheTable)
{
    Make(5, 4);
    Selection().SelectColumn(3, 0);
    // Column 3 + 5 would be 8, so the move stops at column 5. In the same way cell (1, 1) cannot
    // go below 1 in either direction, and row 2 + 9 stops at row 4.
    Selection().MoveSelection(5, 0, 0);
    EXPECT_EQ(Items(), (ItemList{{5, 0}}));

    Selection().SelectCell(1, 1, 0);
    Selection().MoveSelection(-1, -1, 0);
    EXPECT_EQ(Items(), (ItemList{{1, 1}}));

    Selection().SelectRow(2, 0);
    Selection().MoveSelection(0, 9, 0);
    EXPECT_EQ(Items(), (ItemList{{0, 4}}));
}

TEST_F(TableViewTest, ALoadedSelectionTakesItsKindFromItsItemsAndReplacesTheOldOne)
{
    Make(5, 5);
    struct Case {
        ItemList saved;
        CPTableSelectionKind kind;
    };
    // The first item alone does not settle the kind: a row item followed by a column item loads as
    // rows, but a column item followed by a cell loads as a cell selection. The items themselves
    // come back unchanged and in order, even when they are mixed.
    for (const Case& c : {Case{{{0, 2}, {3, 0}}, kCPTableRowsSelection}, Case{{{3, 0}, {2, 2}}, kCPTableCellSelection},
                          Case{{{4, 0}}, kCPTableColumnsSelection}}) {
        // Gives the selection something to lose, so the checks below also show that loading
        // replaces and does not add.
        Selection().SelectRow(1, 0);
        CPArray_T<CPTableSelectionItem> saved;
        for (const CPTableSelectionItem& item : c.saved)
            saved.AddItem(item);
        CPTableSelectionItem last = c.saved.back();
        Selection().LoadSelection(saved, last);
        EXPECT_EQ(Selection().GetSelectionKind(), c.kind);
        EXPECT_EQ(Items(), c.saved);
        EXPECT_EQ(Selection().GetLastItem(), last);

        CPArray_T<CPTableSelectionItem> again;
        CPTableSelectionItem lastAgain;
        Selection().SaveSelection(again, &lastAgain);
        EXPECT_EQ(again.GetNumItems(), c.saved.size());
        EXPECT_EQ(lastAgain, last);
    }
}

TEST_F(TableViewTest, ASelectionChangeIsBroadcastWithTheCommandsSignal)
{
    Make(3, 4);
    std::vector<std::pair<unsigned int, unsigned int>> heard;
    class All : public CPListener {
    public:
        explicit All(std::vector<std::pair<unsigned int, unsigned int>>& heard) : heard(heard) {}
        void ListenTo(CPBroadcaster*, unsigned int message, unsigned int code, void*) override
        {
            heard.push_back({message, code});
        }
        std::vector<std::pair<unsigned int, unsigned int>>& heard;
    } all(heard);
    // Added after Make, so messages sent while the view is set up are not in the list.
    view->AddListener(&all, true);
    Selection().SelectCell(2, 2, 0);
    // Guards the index two from the end. Just the last two messages are checked, so others may
    // come before them: the selection change must be next to last and the commands signal last.
    ASSERT_GE(heard.size(), 2u);
    EXPECT_EQ(heard[heard.size() - 2], std::make_pair(kCPTableViewMessage, 11u));
    EXPECT_EQ(heard.back(), std::make_pair(kCPCommandsChangedMessage, kCPCommandStatesChanged));
}

// ---------------------------------------------------------------------------
// Header views

TEST_F(TableViewTest, AnOffsetFindsTheEntryUnderIt)
{
    Make(3, 4);
    int index = 0;
    EXPECT_FALSE(ColumnHeader().OffsetToHeader(-1, &index));
    // With columns 100 wide, an entry includes its first pixel and not its end: 99 is still column
    // 1 and 100 is already column 2. Offsets -1 and 300 fall outside the three columns and find
    // nothing.
    for (auto [offset, entry] : std::vector<std::pair<int, int>>{{0, 1}, {99, 1}, {100, 2}, {299, 3}}) {
        ASSERT_TRUE(ColumnHeader().OffsetToHeader(offset, &index)) << offset;
        EXPECT_EQ(index, entry) << offset;
    }
    EXPECT_FALSE(ColumnHeader().OffsetToHeader(300, &index));
    // The opposite direction gives the start of an entry: two rows of 20 lie before row 3.
    EXPECT_EQ(RowHeader().HeaderToOffset(3), 40);
}

TEST_F(TableViewTest, EdgesResizeOnlyWhatTheLimitsLetChange)
{
    Make(3, 4);
    // Column 2 starts at 100, at x 220 of the table view; its leading edge
    // resizes column 1.
    const Point edge{5, 101};
    // The mouse and the point must name the same spot: 101 within the column header is 221 in the
    // table view, whose row header takes the first 120.
    hosts.SetMouseLocation(120 + 101, 5);
    Rect region;
    ColumnHeader().UpdateCursor(edge, &region);
    EXPECT_EQ(ColumnHeader().LastCursor(), kCPTableColumnEdgeCursor);
    EXPECT_EQ(region.right - region.left, 2);
    CPRecordingGraphicEnv env;
    ColumnHeader().ClickInside(&env, edge, 1, 1, 0);
    EXPECT_TRUE(Host().IsResizing());
    EXPECT_EQ(Host().ResizeIndex(), 1);
    EXPECT_TRUE(Items().empty());
    // The drag has to be ended here; otherwise IsResizing would still be true when the click on
    // the fixed columns is checked.
    Host().EndResizeDrag();

    // Columns of a fixed width have no edges: the click selects.
    view->SetCellsSizeLimits(100, 100, 10, 60);
    ColumnHeader().UpdateCursor(edge, &region);
    EXPECT_EQ(ColumnHeader().LastCursor(), kCPTableEntryCursor);
    EXPECT_EQ(region.right - region.left, 100 + 1 - 4);
    ColumnHeader().ClickInside(&env, edge, 1, 1, 0);
    EXPECT_FALSE(Host().IsResizing());
    EXPECT_EQ(Items(), (ItemList{{2, 0}}));
}

TEST_F(TableViewTest, TheLeadingEdgeOfTheFirstColumnResizesTheRowHeaderWithinItsLimits)
{
    Make(3, 4);
    CPRecordingGraphicEnv env;
    // Index 0 in the column header means the band before the first column, which is the row
    // header. The band starts at x 0 of the table view, so dragging to 150 makes it 150 wide.
    ColumnHeader().ClickInside(&env, Point{5, 1}, 1, 1, 0);
    ASSERT_TRUE(Host().IsResizing());
    EXPECT_EQ(Host().ResizeIndex(), 0);
    EXPECT_TRUE(Host().ResizeIsHorizontal());
    Host().DragResizeTo(150);
    EXPECT_EQ(view->GetHeaderSize(kCPTableRowHeaderKind), 150);
    EXPECT_EQ(view->GetHeaderSize(kCPTableColumnHeaderKind), 20);

    // The same point still hits the edge although the band is now 150 wide, because it is relative
    // to the column header, which has moved along with the edge.
    ColumnHeader().ClickInside(&env, Point{5, 1}, 1, 1, 0);
    Host().DragResizeTo(1000);
    EXPECT_EQ(view->GetHeaderSize(kCPTableRowHeaderKind), 300);  // the maximum

    // The trailing edge of row 2 (at y 60 of the table view) sets the rows'
    // height and the vertical line step.
    RowHeader().ClickInside(&env, Point{39, 10}, 1, 1, 0);
    EXPECT_EQ(Host().ResizeIndex(), 2);
    // Row 2 starts at 40 in the table view, below 20 of column header and 20 of row 1, so dragging
    // its end to 70 makes it 30 high. Row 1 gets the same height, as rows share one.
    Host().DragResizeTo(20 + 20 + 30);
    EXPECT_EQ(view->GetCellHeight(1), 30);
    EXPECT_EQ(Host().VerticalLine(), 30);
}

TEST_F(TableViewTest, TheRowHeaderWidensToItsLongestNameWhereThePaneHasRoomUntilTheUserSizesIt)
{
    // Six units a character, 10 of margins and 14 of line symbols: a name
    // of n characters needs 6n + 24. A cell is 100 wide.
    struct Step {
        const char* what;
        std::size_t characters;  // of row 2's name; 0 keeps it
        short paneWidth;         // 0 keeps it
        bool dragTo150;
        short rowHeader;
    };
    struct Sequence {
        short paneWidth;
        std::vector<Step> steps;
    };
    const Sequence sequences[] = {
        {500,
         {{"short names keep the stored width", 3, 0, false, 120},
          {"a longer name gets its width", 30, 0, false, 6 * 30 + 24},
          {"never more than the maximum", 60, 0, false, 300},
          {"a narrower pane narrows nothing", 0, 250, false, 300}}},
        {250,
         {{"a narrow pane leaves a column of cells", 30, 0, false, 250 - 100},
          {"a wider pane gives the rest", 0, 500, false, 6 * 30 + 24},
          {"the user's width stays", 50, 0, true, 150},
          {"and a wider pane keeps it", 0, 600, false, 150}}},
    };
    for (const Sequence& sequence : sequences) {
        // The row names belong to the fixture and would carry over from the previous sequence; the
        // new view forgets the width the user dragged.
        rows.names.clear();
        Make(3, 4);
        CPRecordingViewOf(*view)->SetFrame(CPHostRect{0, 0, double(sequence.paneWidth), 300});
        for (const Step& step : sequence.steps) {
            if (step.characters > 0) {
                // Thirty characters need 6 * 30 + 24 = 204. Sixty would need 384 and are held to
                // the maximum of 300. In a pane of 250 the same thirty get 150, which leaves one
                // column of 100.
                rows.names[2] = std::string(step.characters, 'x');
                table.HeaderChanged(rows);
            }
            if (step.paneWidth > 0)
                CPRecordingViewOf(*view)->SetFrame(CPHostRect{0, 0, double(step.paneWidth), 300});
            if (step.dragTo150) {
                CPRecordingGraphicEnv env;
                ColumnHeader().ClickInside(&env, Point{5, 1}, 1, 1, 0);
                ASSERT_TRUE(Host().IsResizing());
                Host().DragResizeTo(150);
                Host().EndResizeDrag();
                // Announces the long name again after the drag. Fifty characters would ask for
                // more than 150, so the width checked next shows that the dragged size holds.
                table.HeaderChanged(rows);
            }
            EXPECT_EQ(view->GetHeaderSize(kCPTableRowHeaderKind), step.rowHeader) << step.what;
        }
    }
}

TEST_F(TableViewTest, AFigureWiderThanItsCellShowsMarksInsteadOfItsFirstDigits)
{
    Make(3, 4);
    // 100 wide: 92 of room, fifteen characters at six units.
    table.texts[{1, 1}] = "-123456789012,34";
    // Nine characters take 54 of the 92 available, so this figure is drawn as it is. The one above
    // has sixteen, 96 wide, and is replaced by fifteen marks, the most that fit.
    table.texts[{2, 1}] = "-1 234,50";
    table.texts[{3, 1}] = "Frais de fonctionnement";
    CPRecordingGraphicEnv env;
    Paint(Cells(), env);
    std::set<std::string> drawn;
    for (const DrawnText& text : TextsDrawn(env))
        drawn.insert(text.text);
    EXPECT_EQ(drawn.count(std::string(15, '#')), 1u);
    EXPECT_EQ(drawn.count("-1 234,50"), 1u);
    // This text needs 138, more than the figure that was replaced, but it is not a number, so it
    // is still drawn whole.
    EXPECT_EQ(drawn.count("Frais de fonctionnement"), 1u) << "a text runs on, clipped by its cell";
    for (const std::string& text : drawn)
        EXPECT_EQ(text.find("-12345"), std::string::npos) << text;
}

TEST_F(TableViewTest, AHeldPressOpensTheEntryMenuUnlessTheMouseLeftTheEntry)
{
    Make(3, 6);
    CPRecordingGraphicEnv env;
    // Row 3 is at y 40..60 of the row header, 60..80 of the table view.
    {
        // Three events without leaving row 3 add up to 75 ticks, long enough for the menu. The
        // single event of 25 ticks in the last case is not.
        HeldMouse mouse(hosts, {{10, 70}, {10, 70}, {10, 70}}, 25);
        hosts.SetMouseLocation(10, 70);
        RowHeader().ClickInside(&env, Point{50, 10}, 1, 1, 0);
    }
    EXPECT_EQ(view->headerMenus, (std::vector<std::pair<int, int>>{{kCPTableRowHeaderKind, 3}}));
    EXPECT_EQ(Items(), (ItemList{{0, 3}}));

    view->headerMenus.clear();
    // Without this the next press would land on a row that is already selected, which is handled
    // differently from a press on an unselected one.
    Selection().ClearSelection();
    {
        // The first event is at y 90, in row 4, and the others are back in row 3. The press lasts
        // 100 ticks in all, but leaving the entry once rules the menu out. The selection follows
        // the mouse and ends on row 3 again.
        HeldMouse mouse(hosts, {{10, 90}, {10, 70}, {10, 70}, {10, 70}}, 25);
        hosts.SetMouseLocation(10, 70);
        RowHeader().ClickInside(&env, Point{50, 10}, 1, 1, 0);
    }
    EXPECT_TRUE(view->headerMenus.empty());
    EXPECT_EQ(Items(), (ItemList{{0, 3}}));

    // Released before a second: only the selection.
    Selection().ClearSelection();
    {
        HeldMouse mouse(hosts, {{10, 70}}, 25);
        hosts.SetMouseLocation(10, 70);
        RowHeader().ClickInside(&env, Point{50, 10}, 1, 1, 0);
    }
    EXPECT_TRUE(view->headerMenus.empty());
}

TEST_F(TableViewTest, AControlClickOrASecondButtonClickSelectsAndOpensAtOnce)
{
    Make(3, 6);
    CPRecordingGraphicEnv env;
    // No points: the button counts as released at once, so a menu that opens here cannot come from
    // holding the press.
    HeldMouse mouse(hosts, {}, 0);
    hosts.SetMouseLocation(10, 70);
    {
        // Control is held for this block, so the second-button click further down is made without
        // it.
        KeysHeld control(kModifierControl);
        RowHeader().ClickInside(&env, Point{50, 10}, 1, 1, 0);
    }
    EXPECT_EQ(Items(), (ItemList{{0, 3}}));
    EXPECT_EQ(view->headerMenus, (std::vector<std::pair<int, int>>{{kCPTableRowHeaderKind, 3}}));

    hosts.SetMouseLocation(250, 10);  // column 2
    ColumnHeader().ClickInside(&env, Point{10, 150}, 2, 1, 0);
    EXPECT_EQ(Items(), (ItemList{{2, 0}}));
    EXPECT_EQ(view->headerMenus.back(), std::make_pair(int(kCPTableColumnHeaderKind), 2));
}

TEST_F(TableViewTest, DraggingAcrossRowsSelectsEachInTurn)
{
    Make(3, 6);
    CPRecordingGraphicEnv env;
    HeldMouse mouse(hosts, {{10, 75}, {10, 95}, {10, 115}}, 1);
    hosts.SetMouseLocation(10, 55);  // row 2
    RowHeader().ClickInside(&env, Point{35, 10}, 1, 1, 0);
    // The mouse passes through rows 3, 4 and 5, at y 75, 95 and 115. For each one the old row is
    // deselected before the new one is selected, so a drag moves a single row and does not build a
    // range.
    EXPECT_EQ(view->marks, (std::vector<std::string>{"r2+", "r2-", "r3+", "r3-", "r4+", "r4-", "r5+"}));
    EXPECT_EQ(Items(), (ItemList{{0, 5}}));
    EXPECT_EQ(RowHeader().GetLastClick(), 5);
}

TEST_F(TableViewTest, APressOnASelectedCellDragsTheFirstLineOfTheSelectionAsText)
{
    Make(3, 4);
    view->SetNbOfLines(2);
    Selection().SelectRow(2, 0);
    // Kept for comparison: the drag passes over cell (3, 3), and the selection must come out as it
    // went in.
    const ItemList selected = Items();
    {
        // Two lines make the cells 40 high, so row 2 covers 40 to 80 of the cells view. The press
        // is at 50 and the event at 90 is in row 3.
        HeldMouse mouse(hosts, {{120 + 250, 20 + 2 * 40 + 10}}, 1);  // on to cell (3, 3)
        hosts.SetMouseLocation(120 + 150, 20 + 40 + 10);             // cell (2, 2)
        Point press{10, 50};
        Cells().ClickInCell(press, 2, 2, 1, 1);
    }
    // The selected row covers the pressed cell, so its whole row is dragged: the first line of
    // each column, separated by tabs and closed by a carriage return.
    EXPECT_EQ(Host().DraggedTexts(), std::vector<std::string>{"1,2,1\t2,2,1\t3,2,1\r"});
    EXPECT_EQ(Items(), selected);
}

TEST_F(TableViewTest, ADoubleClickInAnEntryOpensIt)
{
    Make(3, 4);
    CPRecordingGraphicEnv env;
    // Column 2 starts at 100 and is 100 wide; 150 is its middle and 199, below, its last pixel.
    // The final 2 is the click count, and the result 42 is what the ViewHeader hook returned for
    // index 2.
    EXPECT_EQ(ColumnHeader().ClickInHeader(&env, 2, 100, 100, 150, 1, 2), 42);
    EXPECT_EQ(view->viewedHeaders, (std::vector<std::pair<int, int>>{{kCPTableColumnHeaderKind, 2}}));
    // On the trailing edge it fits the columns to the widest name or text:
    // "1,1,1" is 30 wide (6 a character), plus 10.
    ColumnHeader().ClickInHeader(&env, 2, 100, 100, 199, 1, 2);
    EXPECT_EQ(view->GetCellWidth(1), 40);
    // Fitting from the column header changes the width and leaves the row height alone.
    EXPECT_EQ(view->GetCellHeight(1), 20);
}

TEST_F(TableViewTest, LineSymbolsAreDrawnInSlicesOfTheRowEntry)
{
    table.lineNames = {"1er", "2e", "Budget"};
    Make(3, 4);
    view->SetNbOfLines(3);
    ASSERT_EQ(view->GetCellHeight(1), 60);
    CPRecordingGraphicEnv env;
    // The rectangle is row 2's place with rows of 60. The name gets the whole height, and the
    // three symbols get 20 each from 60 to 120, right aligned. The boxes end 5 inside the entry's
    // 120.
    RowHeader().DrawHeaderItem(&env, 2, Rect{60, 0, 120, 120}, true);
    const std::vector<DrawnText> texts = TextsDrawn(env);
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[0], (DrawnText{"R2", kCPHJustifLeft, 5, 115, 60, 120}));
    EXPECT_EQ(texts[1], (DrawnText{"-1", kCPHJustifRight, 5, 115, 60, 80}));
    EXPECT_EQ(texts[2], (DrawnText{"-2", kCPHJustifRight, 5, 115, 80, 100}));
    EXPECT_EQ(texts[3], (DrawnText{"B", kCPHJustifRight, 5, 115, 100, 120}));
}

TEST_F(TableViewTest, HeaderEntriesStopAtTheBandWhenThePaneIsPaintedWider)
{
    // The host paints a band's pane over an image up to its largest size
    // (300 wide, 80 high): the symbols at the entries' far end and the
    // centred names stay within the band's 120 and 20.
    table.lineNames = {"1er", "2e", "Budget"};
    Make(3, 4);
    view->SetNbOfLines(3);
    // This local and `columns` below hide the fixture's headers of the same names for the rest of
    // the test.
    CPRecordingGraphicEnv rows;
    // The area is 300 wide while the band is 120, so a box laid out from the area would end near
    // 300 instead of 115.
    RowHeader().DrawContents(&rows, Rect{0, 0, 280, 300}, Rect{0, 0, 280, 300});
    std::vector<DrawnText> texts = TextsDrawn(rows);
    ASSERT_FALSE(texts.empty());
    for (const DrawnText& text : texts)
        EXPECT_EQ(text.right, 115) << text.text;
    CPRecordingGraphicEnv columns;
    ColumnHeader().DrawContents(&columns, Rect{0, 0, 80, 380}, Rect{0, 0, 80, 380});
    texts = TextsDrawn(columns);
    ASSERT_FALSE(texts.empty());
    for (const DrawnText& text : texts)
        EXPECT_EQ(text.bottom, 20) << text.text;
}

TEST_F(TableViewTest, APrintedColumnHeaderShowsOnlyThePageColumnsUnselected)
{
    Make(5, 4);
    Selection().SelectColumn(3, 0);
    CPTableViewPrintInfos page;
    page.fFirstColumn = 3;
    page.fNbOfColumns = 2;
    // The page's range must be set before printing, because Print takes its columns from it. The
    // rectangle passed below is 460 wide and would have room for four columns, but two are
    // expected.
    view->SetCurrentPrintInfos(page);

    CPPrintFormat format;
    // Each print object takes the earlier ones in its constructor, so they are built in this order
    // and destroyed in the reverse one.
    CPPrintHandler handler(ColumnHeader(), format);
    CPPrintSession session(handler, format);
    CPPrintDoc doc(session, format, 1, 1, 1, 1);
    CPPrintPage printPage(session, doc, format, 1, 1, 1);
    CPRecordingGraphicEnv env;
    ColumnHeader().Print(doc, printPage, &env, Rect{50, 40, 70, 500});

    std::vector<std::string> names;
    for (const DrawnText& text : TextsDrawn(env))
        names.push_back(text.text);
    EXPECT_EQ(names, (std::vector<std::string>{"C3", "C4"}));
    const std::vector<std::string> backgrounds = env.Calls({"Draw3DTableHeaderBackground"});
    ASSERT_EQ(backgrounds.size(), 2u);
    for (const std::string& call : backgrounds)
        EXPECT_NE(call.find("false,true)"), std::string::npos) << call;  // not selected, flat
    // The first printed column starts at the left edge of the print rectangle, not at its place in
    // the table: column 3 goes from 40 to 140.
    EXPECT_NE(backgrounds[0].find("50,40,70,140"), std::string::npos) << backgrounds[0];
}

// ---------------------------------------------------------------------------
// Cells view

TEST_F(TableViewTest, AnEmptyTableDrawsNoCellAndLeavesTheRestToTheBackground)
{
    Make(3, 0);
    CPRecordingGraphicEnv env;
    Paint(Cells(), env);
    EXPECT_TRUE(TextsDrawn(env).empty());
    EXPECT_TRUE(env.Calls({"HiliteRect"}).empty());
    // Stops the test before the first entry is read from a list that may be empty.
    ASSERT_FALSE(view->backgrounds.empty());
    EXPECT_EQ(view->backgrounds[0].top, 1);
    EXPECT_EQ(view->backgrounds[0].bottom, 280);
}

TEST_F(TableViewTest, EachLineOfACellGetsAnEqualStrip)
{
    Make(3, 4);
    view->SetNbOfLines(2);
    // One of the 41 pixels goes to the grid line, and the remaining 40 give two strips of 20. The
    // height is set through index 0 and holds for the rows drawn below.
    view->SetCellHeight(0, 41);
    CPRecordingGraphicEnv env;
    Paint(Cells(), env);
    const std::vector<DrawnText> texts = TextsDrawn(env);
    ASSERT_GE(texts.size(), 2u);
    EXPECT_EQ(texts[0], (DrawnText{"1,1,1", kCPHJustifLeft, 4, 96, 0, 20}));
    EXPECT_EQ(texts[1], (DrawnText{"1,1,2", kCPHJustifLeft, 4, 96, 20, 40}));
    EXPECT_EQ(texts[2].top, 41);  // the next row; pixel 40 is the grid line
}

TEST_F(TableViewTest, AnEmptyTextDrawsNothingAndPrintingShowsNoMarks)
{
    table.empty = {{2, 1}};
    table.notes = {{1, 1}};
    Make(3, 1);
    Selection().SelectCell(1, 1, 0);
    CPRecordingGraphicEnv screen;
    Paint(Cells(), screen);
    std::vector<std::string> names;
    for (const DrawnText& text : TextsDrawn(screen))
        names.push_back(text.text);
    EXPECT_EQ(names, (std::vector<std::string>{"1,1,1", "3,1,1"}));
    EXPECT_EQ(screen.Calls({"HiliteRect"}).size(), 1u);
    EXPECT_FALSE(screen.Calls({"SetForeColor"}).empty());
    // Counts the colour changes that set the note's colour, so the same check serves the screen,
    // where one note is expected, and the paper, where none is.
    auto noteColours = [](const CPRecordingGraphicEnv& env) {
        int count = 0;
        for (const std::string& call : env.Calls({"SetForeColor"}))
            count += call.find("64512") != std::string::npos ? 1 : 0;  // the note's yellow
        return count;
    };
    EXPECT_EQ(noteColours(screen), 1);

    CPTableViewPrintInfos page;
    page.fNbOfColumns = 3;
    page.fNbOfRows = 1;
    page.fWidth = 300;
    page.fHeight = 20;
    // From here the view has a page to print. The selection and the note are still there, so their
    // absence on paper comes from printing and not from a changed table.
    view->SetCurrentPrintInfos(page);
    CPPrintFormat format;
    CPPrintHandler handler(Cells(), format);
    CPPrintSession session(handler, format);
    CPPrintDoc doc(session, format, 1, 1, 1, 1);
    CPPrintPage printPage(session, doc, format, 1, 1, 1);
    CPRecordingGraphicEnv paper;
    Cells().Print(doc, printPage, &paper, Rect{0, 0, 20, 300});
    EXPECT_EQ(TextsDrawn(paper).size(), 2u);
    EXPECT_TRUE(paper.Calls({"HiliteRect"}).empty());
    EXPECT_EQ(noteColours(paper), 0);
}

TEST_F(TableViewTest, AnOpenedCellShowsTheViewerTheTableGives)
{
    Make(3, 4);
    table.closed = {{1, 1}};
    // 0 means the cell did not open. An opened cell returns row * columns + column, as (2, 3) in
    // three columns gives 11; with both counting from 1, that can never be 0.
    EXPECT_EQ(view->ViewCell(1, 1, 0, true), 0);
    EXPECT_TRUE(view->viewedCells.empty());

    // The viewer lives while it is shown, then goes unless the view took it.
    EXPECT_EQ(view->ViewCell(2, 3, 1, false), 3 * 3 + 2);
    ASSERT_EQ(view->viewedCells.size(), 1u);
    EXPECT_FALSE(view->viewedCells[0].second);
    // The count has already gone up when ViewCell returns, because nobody took the viewer.
    EXPECT_EQ(table.viewersEnded, 1);

    view->keepViewers = true;
    EXPECT_EQ(view->ViewCell(3, 1, 0, true), 1 * 3 + 3);
    ASSERT_EQ(view->kept.size(), 1u);
    // Comparing the addresses is sound here because the viewer is still alive in `kept`.
    EXPECT_EQ(view->kept[0].get(), view->viewedCells[1].first);
    EXPECT_TRUE(view->viewedCells[1].second);
    EXPECT_EQ(table.viewersEnded, 1);
    view->kept.clear();
    EXPECT_EQ(table.viewersEnded, 2);

    // A cell viewed from within the hook ends first; the outer one lives on
    // to the end of its own hook.
    view->keepViewers = false;
    view->viewInside = true;
    // Two viewers end during this call, the inner one for cell (1, 2) and the outer one for (2,
    // 2), which takes the count from 2 to 4.
    view->ViewCell(2, 2, 0, true);
    EXPECT_TRUE(view->viewedInsideAlive);
    EXPECT_EQ(table.viewersEnded, 4);
}

TEST_F(TableViewTest, ClicksInTheCells)
{
    Make(3, 4);
    CPRecordingGraphicEnv env;
    // An empty script ends any tracking at once, so the clicks below are plain clicks without a
    // drag.
    HeldMouse mouse(hosts, {}, 0);

    // Right of the last column: nothing, and the view becomes the target.
    EXPECT_FALSE(Cells().ClickInside(&env, Point{10, 350}, 1, 1, 0));
    EXPECT_EQ(view->targets, 1);
    EXPECT_TRUE(Items().empty());

    // A double click opens the cell through the table.
    Point where{30, 150};
    EXPECT_EQ(Cells().ClickInCell(where, 2, 2, 1, 2), 2 * 3 + 2);
    EXPECT_EQ(table.opened, (std::vector<std::vector<int>>{{2, 2, 0, 1}}));

    // A secondary click on an unselected cell selects it, then shows its menu.
    hosts.SetMouseLocation(120 + 250, 20 + 50);  // cell (3, 3)
    Point press{50, 250};
    Cells().ClickInCell(press, 3, 3, 2, 1);
    EXPECT_EQ(Items(), (ItemList{{3, 3}}));
    EXPECT_EQ(view->cellMenus, (std::vector<std::pair<int, int>>{{3, 3}}));
}

TEST_F(TableViewTest, TheMouseHeldAboveTheCellsScrollsOneRowPerEvent)
{
    Make(3, 40);
    // 200 pixels are ten rows of 20, so row 11 is the first in sight, and a press 5 below the top
    // of the cells falls in it.
    view->SetScrollPosition(Point{200, 0});
    CPRecordingGraphicEnv env;
    {
        HeldMouse mouse(hosts, {{200, 5}, {200, 5}}, 1);
        hosts.SetMouseLocation(200, 25);  // inside, on row 11
        Point press{5, 80};
        Cells().ClickInCell(press, 1, 11, 1, 1);
    }
    // The first pass finds the mouse inside; each of the two events above
    // the cells scrolls one row up.
    std::int32_t h = 0, v = 0;
    view->GetScrollOrigin(&h, &v);
    EXPECT_EQ(v, 200 - 2 * 20);
    // The selection follows the scrolling: at 160 eight rows are hidden, which puts row 9 at the
    // top.
    EXPECT_EQ(Items(), (ItemList{{1, 9}}));
}

// ---------------------------------------------------------------------------
// A large table

TEST_F(TableViewTest, ALargeTableDrawsAndFindsOnlyWhatIsInSight)
{
    Make(3, 100000);
    // The largest position a Point can hold, far short of the end of 100000 rows at 20 each.
    // ScrollTo takes the larger values needed to get there.
    view->SetScrollPosition(Point{32767, 0});
    Host().ScrollTo(0, 2000000);  // the end: clamped to the last screenful
    std::int32_t h = 0, v = 0;
    view->GetScrollOrigin(&h, &v);
    EXPECT_EQ(v, 2000000 - 280);

    CPRecordingGraphicEnv env;
    Paint(Cells(), env);
    const std::vector<DrawnText> texts = TextsDrawn(env);
    // 14 rows of 20 pixels fill the 280 in sight, 3 columns each.
    ASSERT_EQ(texts.size(), 14u * 3u);
    // Boxes are relative to what is in sight, so they stay between 0 and 280 although the rows lie
    // almost two million pixels down, beyond the range of a short.
    for (const DrawnText& text : texts) {
        EXPECT_GE(text.top, 0);
        EXPECT_LE(text.bottom, 280);
    }
    EXPECT_EQ(texts.back().text, "3,100000,1");
    EXPECT_EQ(texts.back().bottom, 280);

    CPRecordingGraphicEnv band;
    Paint(RowHeader(), band);
    const std::vector<DrawnText> names = TextsDrawn(band);
    ASSERT_EQ(names.size(), 14u);  // no line names, so no symbols
    // 1999720 / 20 = 99986 rows are hidden above, so the first name in sight is that of row 99987.
    EXPECT_EQ(names.front().text, "R99987");
    EXPECT_EQ(names.back().text, "R100000");

    HeldMouse mouse(hosts, {}, 0);
    // 270 down in the cells is the fourteenth row in sight, the last of the table, and 150 across
    // is column 2.
    hosts.SetMouseLocation(120 + 150, 20 + 270);
    EXPECT_TRUE(Cells().ClickInside(&env, Point{270, 150}, 1, 1, 0));
    EXPECT_EQ(Items(), (ItemList{{2, 100000}}));

    CPRecordingView& cells = *CPRecordingViewOf(Cells());
    // Drops the areas marked by the scrolling and the click, so that the list holds just what
    // selecting the column marks.
    cells.ClearNeedsDisplay();
    Selection().SelectColumn(3, 0);
    ASSERT_EQ(cells.DirtyRects().size(), 2u);  // the cell cleared, then the column
    // The marked height is the 280 in sight, not the two million pixels of the full column.
    const CPHostRect column = cells.DirtyRects()[1];
    EXPECT_EQ((std::vector<double>{column.x, column.y, column.width, column.height}),
              (std::vector<double>{200, 0, 100, 280}));
}

}  // namespace
