/*
 * Drives a CPListView through its public calls and checks selection, scrolling, row moves, hit
 * testing, printing and drag data against worked values. The test lists override the view's hooks:
 * MoveLine reorders a vector, DrawLine logs lines instead of painting, and the drag calls keep
 * their bytes in memory. The fixture installs a recording host factory before a test body builds
 * its lists, and those lists are destroyed before TearDown puts the previous factory back. Rows
 * count from 0 in selections and moves, but from 1 in the print log and in drag item references.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

#include "framework/core/CPCollaborators.h"
#include "framework/core/CPCommand.h"
#include "framework/drawing/CPPrint.h"
#include "framework/lists/CPListView.h"
#include "tests/framework/drawing/CPRecordingGraphicEnv.h"
#include "tests/framework/ui/CPRecordingHosts.h"

namespace {

// A list over a vector of item numbers; MoveLine reorders the vector.
class ItemsList : public CPListView {
public:
    // The default pane is 200 high, so it shows ten lines of height 20; the paging and End
    // expectations depend on that.
    explicit ItemsList(long height = 200) : CPListView(nullptr, nullptr, 1, 0, 0, 300, height, 0, nullptr) {}

    // Renumbers from scratch, so items[i] == i afterwards and a value names the row where the item
    // started. The vector and the view's line count must change together, because MoveLine indexes
    // the vector with the view's rows.
    void SetItems(int count)
    {
        items.resize(static_cast<std::size_t>(count));
        std::iota(items.begin(), items.end(), 0);
        SetNbOfLines(static_cast<unsigned long>(count));
    }
    // The destination counts rows after the moved one has been taken out. On 0..5, moving 0 to 3
    // erases it first and gives 1, 2, 3, 0, 4, 5.
    void MoveLine(long from, long to) override
    {
        const int item = items[static_cast<std::size_t>(from)];
        items.erase(items.begin() + from);
        items.insert(items.begin() + to, item);
    }
    void DrawLine(CPGraphicEnv*, long line, Rect rect, bool) override { drawn.emplace_back(line, rect.top); }

    // The cast to a reference throws std::bad_cast if the list was built on some other kind of
    // host, so a wrong setup fails at once.
    CPRecordingListViewHost& Recording() { return dynamic_cast<CPRecordingListViewHost&>(*Host()); }

    std::vector<int> items;
    std::vector<std::pair<long, short>> drawn;
};

class SelectionCounter : public CPListener {
public:
    void ListenTo(CPBroadcaster*, unsigned int message, unsigned int code, void*) override
    {
        // Both the message and its code must match, so other broadcasts from the list are not
        // counted.
        if (message == kCPCommandsChangedMessage && code == kCPCommandStatesChanged)
            ++count;
    }
    int count = 0;
};

std::vector<long> Selection(CPListView& list)
{
    std::vector<long> rows;
    list.GetSelection(rows);
    return rows;
}

class ListViewTest : public ::testing::Test {
protected:
    void SetUp() override { previous = CPSetHostFactory(&hosts); }
    void TearDown() override { CPSetHostFactory(previous); }

    CPRecordingHostFactory hosts;
    CPHostFactory* previous = nullptr;
};

TEST_F(ListViewTest, PageKeysMoveByTheLinesThePaneShows)
{
    ItemsList list;
    list.SetItems(50);
    list.SetLineHeight(20);
    struct Case {
        long from;
        unsigned char key;
        long expected;
    };
    // A page is ten lines: 5 goes to 15 and back. Moves that would leave the list stop at its
    // ends, so 45 goes to 49 and 3 goes to 0, and a key pressed at an end is still handled.
    const Case cases[] = {
        {45, kCPListKeyPageDown, 49}, {5, kCPListKeyPageDown, 15}, {49, kCPListKeyPageDown, 49},
        {15, kCPListKeyPageUp, 5},    {3, kCPListKeyPageUp, 0},    {0, kCPListKeyPageUp, 0},
    };
    for (const Case& c : cases) {
        list.SelectOneLine(c.from);
        EXPECT_TRUE(list.HandleKeyDown(c.key, 0));
        EXPECT_EQ(Selection(list), std::vector<long>{c.expected}) << "from " << c.from << " key " << int(c.key);
        // The newly selected line must also have been scrolled into the pane.
        EXPECT_LE(list.GetFirstVisibleLine(), c.expected);
        EXPECT_GE(list.GetLastVisibleLine(), c.expected);
    }
}

TEST_F(ListViewTest, ArrowsWithoutSelectionAndShiftExtension)
{
    ItemsList list;
    list.SetItems(50);
    list.SetLineHeight(20);

    // With nothing selected, Down picks the last line and Up the first.
    EXPECT_TRUE(list.HandleKeyDown(kCPListKeyDown, 0));
    EXPECT_EQ(Selection(list), std::vector<long>{49});
    list.SelectAllLines(false);
    EXPECT_TRUE(list.HandleKeyDown(kCPListKeyUp, 0));
    EXPECT_EQ(Selection(list), std::vector<long>{0});

    // Row 9 is the last one visible at the top position, so the two extensions reach rows 10 and
    // 11 below the pane.
    list.ScrollToTop();
    list.SelectOneLine(9);
    EXPECT_TRUE(list.HandleKeyDown(kCPListKeyDown, kCPListShiftKey));
    EXPECT_TRUE(list.HandleKeyDown(kCPListKeyDown, kCPListShiftKey));
    EXPECT_EQ(Selection(list), (std::vector<long>{9, 10, 11}));
    EXPECT_EQ(list.GetFirstVisibleLine(), 0);  // growing the selection does not scroll
    // Shift-Up grows the block at its top instead of shrinking it from the bottom.
    EXPECT_TRUE(list.HandleKeyDown(kCPListKeyUp, kCPListShiftKey));
    EXPECT_EQ(Selection(list), (std::vector<long>{8, 9, 10, 11}));

    // A plain arrow starts from the first selected row: 8 gives 9, not 12. Row 9 is already
    // visible, so nothing scrolls.
    list.HandleKeyDown(kCPListKeyDown, 0);
    EXPECT_EQ(Selection(list), std::vector<long>{9});
    EXPECT_EQ(list.GetFirstVisibleLine(), 0);

    // There is no row after 49 to add, yet the key still counts as handled.
    list.SelectOneLine(49);
    EXPECT_TRUE(list.HandleKeyDown(kCPListKeyDown, kCPListShiftKey));
    EXPECT_EQ(Selection(list), std::vector<long>{49});

    EXPECT_TRUE(list.HandleKeyDown(kCPListKeyHome, 0));
    EXPECT_EQ(list.GetFirstVisibleLine(), 0);
    EXPECT_TRUE(list.HandleKeyDown(kCPListKeyEnd, 0));
    // Fifty lines less the ten that fit leaves row 40 at the top.
    EXPECT_EQ(list.GetFirstVisibleLine(), 40);
    EXPECT_FALSE(list.HandleKeyDown('a', 0));
}

TEST_F(ListViewTest, MovingRowsKeepsThemTogetherInTheirOrder)
{
    struct Case {
        std::vector<long> rows;
        long before;
        std::vector<int> expected;
    };
    // The target is a row number from before the move: rows 0 and 1 dropped before 4 land between
    // 3 and 4. A target equal to the line count, 6 here, appends.
    const Case cases[] = {
        {{2, 5}, 0, {2, 5, 0, 1, 3, 4}}, {{0, 1}, 4, {2, 3, 0, 1, 4, 5}}, {{1, 3}, 6, {0, 2, 4, 5, 1, 3}},
        {{2}, 2, {0, 1, 2, 3, 4, 5}},    {{0, 4}, 7, {0, 1, 2, 3, 4, 5}},  // past the last line: nothing
    };
    for (const Case& c : cases) {
        ItemsList list;
        list.SetItems(6);
        list.Recording().DropRows(c.rows, c.before);
        EXPECT_EQ(list.items, c.expected) << "before " << c.before;
    }

    ItemsList five;
    five.SetItems(5);
    five.SetSelection({0, 1});
    // Moves the current selection by the same rule as a drop, then clears it.
    five.SelectionMoved(4);
    EXPECT_EQ(five.items, (std::vector<int>{2, 3, 0, 1, 4}));
    EXPECT_FALSE(five.HasSelectedLines());
}

TEST_F(ListViewTest, LineCountsAndSelectionWalks)
{
    ItemsList list;
    // The result follows from the requested position, 10 + 3 - 1 = 12, although the empty list
    // ends up with just three lines.
    EXPECT_EQ(list.AddLines(3, 10), 12u);
    EXPECT_EQ(list.GetNbOfLines(), 3u);
    EXPECT_EQ(list.RemoveLines(7, 0), 0u);

    list.SetItems(8);
    SelectionCounter counter;
    list.AddListener(&counter, true);
    list.SetSelection({1, 4, 6});
    // Selecting three rows is expected to broadcast four times, one more than the number of rows.
    EXPECT_EQ(counter.count, 4);
    long row = 0;
    std::vector<long> walked;
    // The next search starts one past the row just found, hence the ++row before each call. From 1
    // it passes 2 and finds 4.
    for (bool more = list.GetFirstSelectedLine(&row); more; ++row, more = list.GetNextSelectedLine(&row))
        walked.push_back(row);
    EXPECT_EQ(walked, (std::vector<long>{1, 4, 6}));
    // The row before the start must itself be selected for the walk to go on. Otherwise the call
    // fails and leaves the argument alone, even though 4 and 6 lie ahead.
    row = 3;  // row 2 is not selected
    EXPECT_FALSE(list.GetNextSelectedLine(&row));
    EXPECT_EQ(row, 3);

    std::vector<long> inverted;
    list.GetInvertedSelection(inverted);
    EXPECT_EQ(inverted, (std::vector<long>{0, 2, 3, 5, 7}));

    list.SetSelectionMode(true, false);
    // In single selection mode, adding a row replaces the earlier three.
    list.SelectLine(2, true);
    EXPECT_TRUE(list.HasOnlyOneSelectedLine());

    bool enabled = false;
    EXPECT_TRUE(list.GetCommandState(kCPSelectAllCommand, &enabled, nullptr));
    EXPECT_TRUE(enabled);
    EXPECT_FALSE(list.GetCommandState(17, &enabled, nullptr));
    // Multiple selection has to be back on before the command is expected to take all eight rows.
    list.SetSelectionMode(false, false);
    EXPECT_TRUE(list.DoCommand(kCPSelectAllCommand));
    EXPECT_EQ(Selection(list).size(), 8u);
    // The counter is declared after the list and so is destroyed first; it must be detached while
    // it still exists.
    list.RemoveListener(&counter);
}

TEST_F(ListViewTest, HitTestingFollowsTheScrolledRows)
{
    ItemsList list;
    list.SetItems(50);
    list.SetLineHeight(20);
    list.ScrollTo(10);
    long row = -7;
    EXPECT_TRUE(list.PointToLine(Point{5, 5}, &row));
    EXPECT_EQ(row, 10);
    Rect rect;
    // Rectangles are relative to the scrolled pane: row 11 is one line below the top row 10, so it
    // spans 20 to 40.
    list.LineToRect(11, &rect);
    EXPECT_EQ(rect.top, 20);
    EXPECT_EQ(rect.bottom, 40);
    list.ScrollTo(0);
    list.SetItems(3);
    row = -7;
    // At height 100 the point would fall on row 5 of a three-line list; a miss leaves the caller's
    // row unchanged.
    EXPECT_FALSE(list.PointToLine(Point{100, 5}, &row));
    EXPECT_EQ(row, -7);
    list.MouseWheel(nullptr, Point{}, true, -2, 0);
    EXPECT_EQ(list.GetScrollPosition(), 0);  // three lines fit: nothing to scroll
}

TEST_F(ListViewTest, PaginatesWholeLinesAndCarriesTheNextLineAcrossPages)
{
    ItemsList list;
    list.SetLineHeight(10);
    const Rect page{0, 0, 100, 200};
    short across = 0;
    short down = -1;
    bool acrossFirst = true;
    // An empty list needs no pages down but still reports one across.
    list.Paginate(page, &across, &down, &acrossFirst);
    EXPECT_EQ(across, 1);
    EXPECT_EQ(down, 0);
    EXPECT_FALSE(acrossFirst);

    list.SetItems(25);
    // The page is 100 high and holds ten lines of 10, so 25 lines need three pages, the last with
    // five.
    list.Paginate(page, &across, &down, &acrossFirst);
    EXPECT_EQ(down, 3);

    CPPrintFormat format;
    CPPrintHandler handler(list, format);
    CPPrintSession session(handler, format);
    CPPrintDoc doc(session, format, 1, 3, 1, 3);
    CPPrintPage printPage(session, doc, format, 1, 1, 1);
    CPRecordingGraphicEnv env;
    std::vector<std::pair<long, long>> printed;
    for (short p = 1; p <= 3; ++p) {
        printPage.SetPageNbr(p, 1, p);
        // Cleared for each page so that front and back are that page's first and last lines. Each
        // page starts again at height 0.
        list.drawn.clear();
        list.PrintContents(doc, printPage, &env, page);
        ASSERT_FALSE(list.drawn.empty());
        printed.emplace_back(list.drawn.front().first, list.drawn.back().first);
        EXPECT_EQ(list.drawn.front().second, 0);
    }
    EXPECT_EQ(printed, (std::vector<std::pair<long, long>>{{1, 10}, {11, 20}, {21, 25}}));
    EXPECT_EQ(list.drawn[1].second, 10);
    list.drawn.clear();
    list.DrawContents(&env, page, page);  // on screen the table draws
    EXPECT_TRUE(list.drawn.empty());
    // A zero line height must give zero lines per page rather than a division by zero.
    list.SetLineHeight(0);
    EXPECT_EQ(list.GetNbOfLinesInPage(page), 0);
}

// A list whose drags keep their data here: what FillDragData adds is what
// a drop of the same drag reads.
class DraggingList : public ItemsList {
public:
    void AddDragData(OpaqueDragRef*, void* item, unsigned int type, unsigned int size, void* data, bool) override
    {
        added.push_back(
            {item, type,
             std::vector<unsigned char>(static_cast<unsigned char*>(data), static_cast<unsigned char*>(data) + size)});
    }
    bool GetDropItemDataSize(OpaqueDragRef*, void* item, unsigned int type, unsigned int* size) override
    {
        for (const Flavour& f : dropped)
            if (f.item == item && f.type == type) {
                *size = static_cast<unsigned int>(f.data.size());
                return true;
            }
        return false;
    }
    bool GetDropItemData(OpaqueDragRef* drag, void* item, unsigned int type, unsigned int size, void* data) override
    {
        unsigned int have = 0;
        // The caller must ask for the exact stored size; this check also keeps the copy below
        // within its buffer.
        if (!GetDropItemDataSize(drag, item, type, &have) || have != size)
            return false;
        for (const Flavour& f : dropped)
            if (f.item == item && f.type == type)
                std::copy(f.data.begin(), f.data.end(), static_cast<unsigned char*>(data));
        return true;
    }

    struct Flavour {
        void* item;
        unsigned int type;
        std::vector<unsigned char> data;
    };
    std::vector<Flavour> added;
    std::vector<Flavour> dropped;
};

// Drag items are small numbers carried in a pointer, counted from 1 over the selected rows; they
// are never dereferenced.
void* DragItem(std::uintptr_t n)
{
    return reinterpret_cast<void*>(n);
}

TEST_F(ListViewTest, DraggedLinesNameTheirListAndOnlyThatListTakesThem)
{
    DraggingList list, other;
    list.SetItems(10);
    other.SetItems(10);
    list.SetSelection({2, 5});

    list.FillDragData(nullptr, DragItem(2));
    ASSERT_EQ(list.added.size(), 1u);
    EXPECT_EQ(list.added[0].type, kCPListSelfFlavor);
    EXPECT_EQ(list.added[0].data.size(), 8u);
    list.FillDragData(nullptr, DragItem(3));  // only two lines are dragged
    EXPECT_EQ(list.added.size(), 1u);

    list.dropped = list.added;
    // Both lists get the same bytes and the same settings, so the different answers below can come
    // only from which list the data names.
    other.dropped = list.added;
    EXPECT_FALSE(list.AcceptDrop(nullptr, DragItem(2)));  // the list cannot move lines
    list.SetCanMoveLines(true);
    other.SetCanMoveLines(true);
    EXPECT_TRUE(list.AcceptDrop(nullptr, DragItem(2)));
    EXPECT_FALSE(other.AcceptDrop(nullptr, DragItem(2)));
    EXPECT_FALSE(list.AcceptDrop(nullptr, DragItem(1)));  // an item without the flavour
    EXPECT_FALSE(list.Drop(nullptr, DragItem(2), false, false, false));
}

TEST_F(ListViewTest, DragOutlinesFrameTheVisibleDraggedLines)
{
    // A pane 100 high shows rows 0 to 9 at this line height, which leaves row 15 outside.
    ItemsList list(100);
    list.SetItems(20);
    list.SetLineHeight(10);
    list.SetSelection({1, 2, 4, 15});
    CPRecordingGraphicEnv env;

    list.SetDragItemsGrouped(true);
    list.DrawDragItem(nullptr, Rect{}, DragItem(1), nullptr, &env);
    std::vector<std::string> frames = env.Calls({"FrameRect"});
    ASSERT_EQ(frames.size(), 2u);  // rows 1 and 2 as one run, row 4; row 15 is out of view
    // The run covers rows 1 and 2, from 10 to 30; the logged numbers start with top, left, bottom.
    EXPECT_NE(frames[0].find("10,0,30,"), std::string::npos) << frames[0];
    EXPECT_NE(frames[1].find("40,0,50,"), std::string::npos) << frames[1];

    env.ClearLog();
    list.SetDragItemsGrouped(false);
    // Ungrouped, an item stands for one line: item 3 is the third selected row, 4, and item 4 is
    // row 15.
    list.DrawDragItem(nullptr, Rect{}, DragItem(3), nullptr, &env);
    frames = env.Calls({"FrameRect"});
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_NE(frames[0].find("40,0,50,"), std::string::npos) << frames[0];
    env.ClearLog();
    list.DrawDragItem(nullptr, Rect{}, DragItem(4), nullptr, &env);  // row 15, not visible
    EXPECT_TRUE(env.Calls({"FrameRect"}).empty());
}

}  // namespace
