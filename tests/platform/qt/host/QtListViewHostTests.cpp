// The line list's host on a real table view: lines, scrolling and the
// scroller rule, the columns rebuilt from a list header and the user's
// changes sent back to it, clicks, keys and drops reaching the list, and
// the cells the list draws.

#include "platform/qt/lists/QtListViewHost.h"
#include "platform/qt/windows/CocoaMenuBar.h"
#include "platform/qt/windows/QtApplicationMenu.h"
#include "platform/qt/host/QtHostFactory.h"
#include "platform/qt/lists/QtListTableView.h"

#include "tests/platform/qt/bridge/QtTestSupport.h"

#include "framework/core/CPMenuBar.h"
#include "framework/core/CPMenuDescription.h"
#include "framework/core/CPString.h"
#include "framework/drawing/CPGraphicEnv.h"
#include "framework/lists/CPListHeader.h"
#include "framework/lists/CPListWithHeaderView.h"
#include "tests/framework/core/StringTestSupport.h"

#include <QtCore/QMimeData>
#include <QtGui/QDropEvent>
#include <QtGui/QAction>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QScrollBar>

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr short kRowHeight = 20;

// One shape serves four callbacks. `row` is the line for "click" and "long", the key code for
// "key", and for "moved" the row before which the lines land. "key" leaves `selection` empty, and
// "moved" stores the dragged rows there.
struct Call {
    std::string what;  // "click", "long", "key", "moved"
    long row = 0;
    bool doubleClick = false;
    short modifiers = 0;
    std::vector<long> selection;  // the host's selection at the call
};

// `line` is the number the list was given, counted from 1, whereas the host's rows count from 0.
// `column` is the header's column id for an "item" and stays 0 for the other kinds.
struct Drawn {
    std::string what;  // "background", "item", "line"
    long line = 0;
    Rect rect{};
    short column = 0;
};

// top, left, bottom, right
std::array<short, 4> Edges(const Rect& r)
{
    // Arrays compare in EXPECT_EQ and print their four numbers when they differ.
    return {r.top, r.left, r.bottom, r.right};
}

// One byte more than the text for the length in front: "Date" takes 5 bytes, the first being 4.
// Where data() is called on the returned vector, the pointer is good only until the end of that
// statement.
std::vector<unsigned char> Pascal(const std::string& text)
{
    std::vector<unsigned char> p(text.size() + 1);
    SetPascal(p.data(), p.size(), text);
    return p;
}

// What a list records of the host's calls; ClickInLine answers `answer`.
template <class Base>
class Recording : public Base {
public:
    using Base::Base;

    // The base is a template parameter, so its members are found only through `this->`. The
    // unchecked cast relies on the list having been made under QtHostFactory.
    QtListViewHost& HostOf() { return *static_cast<QtListViewHost*>(this->GetCocoaController()); }

    bool ClickInLine(long row, Point, bool doubleClick, short modifiers) override
    {
        // The selection is copied at the moment of the call, which lets a test tell whether the
        // host changed it before or after asking the list.
        calls.push_back({"click", row, doubleClick, modifiers, HostOf().SelectedRows()});
        return answer;
    }
    void LongClickInLine(long row, Point) override
    {
        calls.push_back({"long", row, false, 0, HostOf().SelectedRows()});
    }
    bool HandleKeyDown(unsigned char key, short modifiers) override
    {
        // The key code goes into `row`; 'a' is stored as 97.
        calls.push_back({"key", key, false, modifiers, {}});
        return true;
    }
    void SelectionMoved(const std::vector<long>& rows, long before) override
    {
        calls.push_back({"moved", before, false, 0, rows});
    }
    void SelectionChanged() override { ++selectionChanges; }
    void DrawLineBackGround(CPGraphicEnv* env, long line, Rect rect, bool highlighted) override
    {
        drawn.push_back({"background", line, rect, 0});
        if (!highlighted && line >= 1 && static_cast<std::size_t>(line) <= colours.size()) {
            env->SetForeColor(colours[static_cast<std::size_t>(line - 1)]);
            env->PaintRect(rect);
        }
    }
    void DrawLine(CPGraphicEnv*, long line, Rect rect, bool) override { drawn.push_back({"line", line, rect, 0}); }
    // The answer covers an area 40 high and 100 wide, from the top left. Points 25 and 30 pixels
    // down share it, while one at 45 lies outside and calls for a new question.
    bool GetHelp(Point where, unsigned char* text, Rect* area) override
    {
        helpAsked.push_back(where);
        // Five letters after their length byte make the 6 bytes copied below; the literal's
        // closing zero is left out.
        static const unsigned char kHelp[] = "\x05Ligne";
        std::copy(kHelp, kHelp + 6, text);
        *area = Rect{0, 0, 40, 100};
        return true;
    }

    std::vector<Call> calls;
    std::vector<Drawn> drawn;
    std::vector<RGBColor> colours;
    std::vector<Point> helpAsked;
    int selectionChanges = 0;
    bool answer = true;
};

using PlainList = Recording<CPListView>;

// A header whose sort state is set by the test and which records what the
// table sends back.
class TestHeader : public CPListHeader {
public:
    CPListView* GetList() override { return list; }
    // A `sortId` of 0 stands for no sort, and the outputs are then left untouched. The second pair
    // of outputs is never filled.
    bool GetSortColumn(CPListHeaderColumnID* id, bool* ascending, CPListHeaderColumnID*, bool*) override
    {
        if (sortId == 0)
            return false;
        *id = sortId;
        *ascending = sortAscending;
        return true;
    }
    // The click is recorded but `sortId` and `sortAscending` keep their values, so GetSortColumn
    // goes on answering what the test set, however many titles are clicked.
    bool SortChanged(CPListHeaderColumnID id, bool ascending) override
    {
        sorts.emplace_back(id, ascending);
        return true;
    }
    // Unlike the resizes, a move is also carried out by the base, because the table rebuilds its
    // columns from the header's new order.
    void MoveColumn(unsigned int from, unsigned int to) override
    {
        moves.emplace_back(from, to);
        CPListHeader::MoveColumn(from, to);
    }
    // Recorded only: the base is not called, so the width given to AddColumn is not changed
    // through here.
    void ResizeColumn(unsigned int position, short width) override { resizes.emplace_back(position, width); }
    bool LongClick(CPListHeaderView*, CPGraphicEnv* env, unsigned int position, Point) override
    {
        // The header must be handed a drawing environment along with the click.
        EXPECT_NE(env, nullptr);
        longClicks.push_back(position);
        return true;
    }

    CPListView* list = nullptr;
    CPListHeaderColumnID sortId = 0;
    bool sortAscending = true;
    std::vector<std::pair<CPListHeaderColumnID, bool>> sorts;
    std::vector<std::pair<unsigned int, unsigned int>> moves;
    std::vector<std::pair<unsigned int, short>> resizes;
    std::vector<unsigned int> longClicks;
};

class ColumnListBase : public CPListWithHeaderView {
public:
    ColumnListBase(CPPaneContainer* window, TestHeader* header)
        : CPListWithHeaderView(window, nullptr, 1, 0, 0, 300, 200, 0, header), mHeader(header)
    {
        // This runs once the base is built. For a first list, GetList() answers null until then,
        // so nothing during the base's construction can reach the list through the header.
        header->list = this;
    }
    CPListHeader* GetHeader() override { return mHeader; }

private:
    TestHeader* mHeader;
};

class ColumnList : public Recording<ColumnListBase> {
public:
    using Recording<ColumnListBase>::Recording;
    // The id from the header is recorded, not the position of the column, so hidden or moved
    // columns do not change what a test compares.
    void DrawLineItem(CPGraphicEnv*, long line, CPListHeaderColumnID id, Rect rect, CPListHeaderStyle, bool) override
    {
        drawn.push_back({"item", line, rect, id});
    }
};

class QtListViewHostTest : public ::testing::Test {
protected:
    // The window is shown at once, because visibility, geometry and focus are checked on real
    // widgets.
    QtListViewHostTest() : mPrevious(CPSetHostFactory(&hosts)) { window.Widget()->show(); }
    ~QtListViewHostTest() override
    {
        // Left to the members' own destruction, the lists would go after the factory had been put
        // back. Resetting them here keeps the test's factory installed until both are gone.
        columnList.reset();
        plainList.reset();
        CPSetHostFactory(mPrevious);
        DeleteReleasedWidgets();
    }

    // Runs the pending events. Layout and the rebuild after a column move happen there, not in the
    // call that caused them.
    static void Settle() { QCoreApplication::processEvents(); }

    PlainList& MakePlain(long lines)
    {
        // A second call builds the new list before the old one is destroyed, and references to the
        // old one are invalid from then on. The null header gives a list without titles.
        plainList = std::make_unique<PlainList>(&window, nullptr, 1, 0, 0, 300, 200, 0, nullptr);
        plainList->SetLineHeight(kRowHeight);
        plainList->SetNbOfLines(static_cast<unsigned long>(lines));
        Settle();
        return *plainList;
    }

    // Columns: id, title, style; all visible unless the title starts "-".
    ColumnList& MakeColumns(const std::vector<std::tuple<short, std::string, CPListHeaderStyle>>& columns,
                            long lines = 10)
    {
        for (const auto& [id, title, style] : columns) {
            const bool visible = title.empty() || title[0] != '-';
            // The numbers are width, minimum and maximum. 0x100 is added to the style of every
            // column made here, and the caller's low bits pass through. A leading "-" stays in the
            // title.
            header.AddColumn(id, visible, 50, 20, 400, Pascal(title).data(),
                             static_cast<CPListHeaderStyle>(style | 0x100));
        }
        columnList = std::make_unique<ColumnList>(&window, &header);
        columnList->SetLineHeight(kRowHeight);
        columnList->SetNbOfLines(static_cast<unsigned long>(lines));
        // The columns went into the header before the list existed, so the table is told to build
        // its own from them.
        columnList->HostOf().ResetAllColumns();
        Settle();
        return *columnList;
    }

    static QtListTableView& Table(CPListView& list)
    {
        return *static_cast<QtListViewHost*>(list.GetCocoaController())->Table();
    }
    static QtListViewHost& Host(CPListView& list) { return *static_cast<QtListViewHost*>(list.GetCocoaController()); }
    // The middle of a row in an unscrolled viewport: row 2 gives y = 2 * 20 + 10 = 50.
    static QPoint RowPoint(long row, int x = 30) { return QPoint(x, int(row) * kRowHeight + kRowHeight / 2); }
    static QString Title(CPListView& list, int section)
    {
        return Table(list).model()->headerData(section, Qt::Horizontal, Qt::DisplayRole).toString();
    }

private:
    // Has to come before the members that create widgets, since Qt wants its application first.
    bool mApplication = (EnsureQtApplication(), true);
    CPHostFactory* mPrevious;

protected:
    QtHostFactory hosts;
    QtTestWindow window;
    // Declared before `columnList`, which keeps a pointer to it, so the header is built first and
    // destroyed last.
    TestHeader header;
    std::unique_ptr<PlainList> plainList;
    std::unique_ptr<ColumnList> columnList;
};

// --- Lines and scrolling ---------------------------------------------------------------------

TEST_F(QtListViewHostTest, LineCountsNeverGoBelowZero)
{
    PlainList& list = MakePlain(5);
    QtListViewHost& host = Host(list);
    // Removing 9 of 5 lines stops at 0 instead of reaching -4, and the table's model must agree
    // with the host's count.
    host.RemoveLines(9);
    EXPECT_EQ(host.NumberOfLines(), 0);
    EXPECT_EQ(Table(list).model()->rowCount(), 0);
    host.SetNumberOfLines(7);
    host.SetNumberOfLines(-3);
    EXPECT_EQ(host.NumberOfLines(), 0);
    EXPECT_EQ(Table(list).model()->rowCount(), 0);
}

TEST_F(QtListViewHostTest, VisibleLinesFollowTheScrollAndAreZeroWithoutARowHeight)
{
    PlainList& list = MakePlain(100);
    QtListViewHost& host = Host(list);
    host.ScrollRowToTop(10);
    EXPECT_EQ(host.FirstVisibleRow(), 10);
    // The division drops a partly shown row. A viewport 200 pixels high would give 10 + 10 = 20,
    // one past the last whole row, 19.
    EXPECT_EQ(host.LastVisibleRow(), 10 + Table(list).viewport()->height() / kRowHeight);
    host.ScrollToBottom();
    // The 100 rows run from 0 to 99, so the last visible row is again given as one past the end.
    EXPECT_EQ(host.LastVisibleRow(), 100);
    host.ScrollRowToVisible(3);
    // Row 3 lies above the view, so the list scrolls just far enough to put it at the top.
    EXPECT_EQ(host.FirstVisibleRow(), 3);

    // Without a row height there is nothing to divide by, and both answers must be 0.
    host.SetRowHeight(0);
    EXPECT_EQ(host.FirstVisibleRow(), 0);
    EXPECT_EQ(host.LastVisibleRow(), 0);
}

TEST_F(QtListViewHostTest, TheVerticalScrollerShowsOnlyWhenTheLinesAreTallerThanTheView)
{
    // Three lines of 20 pixels take 60 of the view's 200, so no scroller is needed.
    PlainList& list = MakePlain(3);
    QtListTableView& table = Table(list);
    Settle();
    EXPECT_FALSE(table.verticalScrollBar()->isVisible());
    list.SetNbOfLines(50);  // 1000 pixels in a view of 200
    Settle();
    // The policy is switched to always on, not left to Qt's own "as needed".
    EXPECT_EQ(table.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_TRUE(table.verticalScrollBar()->isVisible());
    list.SetNbOfLines(4);
    Settle();
    EXPECT_FALSE(table.verticalScrollBar()->isVisible());
}

// --- Columns -------------------------------------------------------------------------------------

TEST_F(QtListViewHostTest, TitlesAreTruncatedOnlyWhenTheHeaderSaysSo)
{
    struct Case {
        std::string name;
        bool truncate;
        std::string title;
    };
    // When truncating, the text inside the brackets replaces the whole title, and a parenthesis is
    // cut off together with the space before it. The last character of a bracketed text is dropped
    // even if it is no closing bracket, so "[Short" gives "Shor".
    const std::vector<Case> cases = {
        {"Date de pointage [Date \xC3]", true, "Date \u221A"},  // Mac Roman 0xC3 is the square root
        {"Mois (fin)", true, "Mois"},
        {"Long [Short", true, "Shor"},
        {"Date de pointage [Date \xC3]", false, "Date de pointage [Date \u221A]"},
        {"Mois (fin)", false, "Mois (fin)"},
    };
    MakeColumns({{1, "x", 0}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name + (c.truncate ? " truncated" : " whole"));
        header.SetColumn(1, Pascal(c.name).data());
        header.SetAutoTruncateNames(c.truncate);
        // A new name or truncation setting shows in the table after its columns are rebuilt.
        Host(*columnList).ResetAllColumns();
        EXPECT_EQ(Title(*columnList, 0), QString::fromUtf8(c.title.c_str()));
    }
}

TEST_F(QtListViewHostTest, TheStyleLowBitsAlignTheTitle)
{
    MakeColumns({{1, "Left", 0}, {2, "Right", 1}, {3, "Centre", 2}});
    const QAbstractItemModel& model = *Table(*columnList).model();
    auto alignment = [&](int section) {
        // The mask removes any vertical flag the model adds, leaving the side chosen by the style:
        // 0 left, 1 right, 2 centre.
        return model.headerData(section, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>() &
               Qt::AlignHorizontal_Mask;
    };
    EXPECT_EQ(alignment(0), Qt::AlignLeft);
    EXPECT_EQ(alignment(1), Qt::AlignRight);
    EXPECT_EQ(alignment(2), Qt::AlignHCenter);
}

TEST_F(QtListViewHostTest, ATitleClickReportsTheSortAndAnUnsortableColumnLeavesIt)
{
    // Set before the columns are made, because building them is what places the sort indicator.
    header.sortId = 1;
    header.sortAscending = false;
    MakeColumns({{1, "Sorted", 0}, {2, "Other", 0}, {3, "Fixed", 0x20}});
    QHeaderView* titles = Table(*columnList).horizontalHeader();
    ASSERT_EQ(titles->sortIndicatorSection(), 0);
    auto click = [&](int section) {
        // The middle of a title is clicked: near an edge Qt would take the press for a resize.
        const QPoint where(titles->sectionViewportPosition(section) + titles->sectionSize(section) / 2,
                           titles->height() / 2);
        QTest::mouseClick(titles->viewport(), Qt::LeftButton, Qt::NoModifier, where);
    };

    click(2);
    ASSERT_EQ(header.sorts.size(), 1u);
    EXPECT_EQ(header.sorts[0], std::make_pair(CPListHeaderColumnID(3), false));  // the first descriptor's direction
    // Qt moves its indicator to a clicked title by itself. For a column of style 0x20 it must be
    // back on the sorted column, with its old direction, although the header was told of the
    // click.
    EXPECT_EQ(titles->sortIndicatorSection(), 0);
    EXPECT_EQ(titles->sortIndicatorOrder(), Qt::DescendingOrder);

    click(0);  // the sort column again: the other way
    ASSERT_EQ(header.sorts.size(), 2u);
    EXPECT_EQ(header.sorts[1], std::make_pair(CPListHeaderColumnID(1), true));
    click(1);  // another column: the header's direction
    ASSERT_EQ(header.sorts.size(), 3u);
    EXPECT_EQ(header.sorts[2], std::make_pair(CPListHeaderColumnID(2), false));
    EXPECT_EQ(titles->sortIndicatorSection(), 1);
}

TEST_F(QtListViewHostTest, ARebuildKeepsSelectionAndScrollAndReportsNoChange)
{
    ColumnList& list = MakeColumns({{1, "A", 0}, {2, "B", 0}}, 100);
    QtListViewHost& host = Host(list);
    host.SelectRow(3, false);
    // The flag extends the selection. With false, row 40 would replace row 3.
    host.SelectRow(40, true);
    host.ScrollRowToTop(30);
    // Counted after the selecting and scrolling, so the comparison below covers the rebuild alone.
    const int changes = list.selectionChanges;
    host.ResetAllColumns();
    EXPECT_EQ(host.SelectedRows(), (std::vector<long>{3, 40}));
    EXPECT_EQ(host.FirstVisibleRow(), 30);
    EXPECT_EQ(list.selectionChanges, changes);
}

TEST_F(QtListViewHostTest, DraggingTheThirdVisibleColumnFirstMovesItBeforeTheFirst)
{
    // Header positions 1 to 6; position 3 is hidden, so the third visible
    // column is position 4.
    MakeColumns({{10, "A", 0}, {20, "B", 0}, {25, "-hidden", 0}, {30, "C", 0}, {40, "D", 0}, {50, "E", 0}});
    QHeaderView* titles = Table(*columnList).horizontalHeader();
    // Moves the section as a drag of the title does. The indexes are those of the visible columns:
    // 0 to 4 for A to E.
    titles->moveSection(2, 0);
    ASSERT_EQ(header.moves.size(), 1u);
    // Header positions count from 1 and include the hidden column: C, section 2, is position 4,
    // and A is position 1.
    EXPECT_EQ(header.moves[0], std::make_pair(4u, 1u));
    // The columns are rebuilt from the header's new order once Qt is done.
    Settle();
    EXPECT_EQ(Title(*columnList, 0), "C");
    EXPECT_EQ(Title(*columnList, 1), "A");
    // After the rebuild C is section 0 and stands first. Had Qt's own move been kept on top of the
    // new order, the sections would be shuffled twice.
    EXPECT_EQ(titles->visualIndex(0), 0);
}

TEST_F(QtListViewHostTest, OnlyTheUsersResizesGoBackToTheHeader)
{
    // Fixed columns narrower than the view: the table widens the last one.
    header.AddColumn(1, true, 60, 20, 400, Pascal("A").data(), 0);
    header.AddColumn(2, true, 60, 20, 400, Pascal("B").data(), 0);
    columnList = std::make_unique<ColumnList>(&window, &header);
    QtListViewHost& host = Host(*columnList);
    host.ResetAllColumns();
    QHeaderView* titles = host.Table()->horizontalHeader();
    // Two columns of 60 cover 120 pixels, and the table stretches the last one to fill its
    // viewport.
    EXPECT_EQ(titles->length(), host.Table()->viewport()->width());
    columnList->ResizeTo(280, 150, true);  // the table sizes its columns again
    Settle();
    // Neither the first layout nor the one after the resize may reach the header, or the stretched
    // width would be taken for the user's choice.
    EXPECT_TRUE(header.resizes.empty());

    titles->resizeSection(0, 81);  // as the user's drag does
    ASSERT_EQ(header.resizes.size(), 1u);
    // A section includes the room between columns, so 81 pixels in the table go back as a width of
    // 80.
    EXPECT_EQ(header.resizes[0], std::make_pair(1u, short(80)));
    titles->resizeSection(0, 10);  // below the column's minimum
    ASSERT_EQ(header.resizes.size(), 2u);
    // The request for 10 is raised to the minimum of 20, and the header is told that size less the
    // spacing. The section itself stays at 20.
    EXPECT_EQ(header.resizes[1].second, 20 - host.ColumnSpacing());
    EXPECT_EQ(titles->sectionSize(0), 20);
}

TEST_F(QtListViewHostTest, ColumnSeparatorsAndSpacingReachTheHost)
{
    ColumnList& list = MakeColumns({{1, "A", 0}});
    list.SetColumnsSep(true);
    EXPECT_TRUE(Host(list).ColumnSeparator());
    // The list and its host must agree on the spacing while the separators are on.
    EXPECT_EQ(list.GetColumnsInterval(), Host(list).ColumnSpacing());
    list.SetColumnsSep(false);
    EXPECT_FALSE(Host(list).ColumnSeparator());
}

TEST_F(QtListViewHostTest, TheCornerViewSitsBesideTheTitlesAndOutlivesTheList)
{
    // Fifty lines make the vertical scroller appear; the corner takes its width from it.
    ColumnList& list = MakeColumns({{1, "A", 0}}, 50);
    auto corner = std::make_unique<CPListWithHeaderDisplayView>(&list, nullptr, nullptr, 9, 0, 0, 0, 0, 0);
    Settle();
    QtListTableView& table = Table(list);
    // A QPointer turns null when its widget is deleted, so the test can ask whether the widget is
    // still there without touching freed memory.
    const QPointer<QWidget> widget = WidgetOf(*corner);
    ASSERT_EQ(widget->parentWidget(), &table);
    EXPECT_TRUE(widget->isVisible());
    const QRect titles = table.horizontalHeader()->geometry();
    // QRect::right() is the last pixel inside: a viewport at 0 that is 285 wide ends at 284, and
    // the corner begins at 285.
    EXPECT_EQ(widget->geometry(), QRect(table.viewport()->geometry().right() + 1, titles.top(),
                                        table.verticalScrollBar()->width(), titles.height()));

    // The list goes first: the table does not take the corner's widget along.
    columnList.reset();
    DeleteReleasedWidgets();
    ASSERT_FALSE(widget.isNull());
    // A Qt parent deletes its children. The widget therefore has to be taken out of the table
    // before the table goes, or the corner view would be left with a deleted widget.
    EXPECT_EQ(widget->parentWidget(), nullptr);
    corner.reset();
}

// --- Clicks and keys ---------------------------------------------------------------------------

void DoubleClick(QWidget* viewport, QPoint where)
{
    // In Qt's order a double click is press, release, double-click event, release. The
    // double-click event takes the place of the second press, so none is sent between them.
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, where);
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, where);
    QMouseEvent second(QEvent::MouseButtonDblClick, where, viewport->mapToGlobal(where), Qt::LeftButton, Qt::LeftButton,
                       Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &second);
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, where);
}

TEST_F(QtListViewHostTest, ASingleClickSelectsTheLineBeforeTheListHearsOfIt)
{
    PlainList& list = MakePlain(10);
    QTest::mouseClick(Table(list).viewport(), Qt::LeftButton, Qt::NoModifier, RowPoint(2));
    ASSERT_EQ(list.calls.size(), 1u);
    EXPECT_EQ(list.calls[0].what, "click");
    EXPECT_EQ(list.calls[0].row, 2);
    EXPECT_FALSE(list.calls[0].doubleClick);
    // The row is already selected at the time of the call, so a list can act on its selection from
    // ClickInLine.
    EXPECT_EQ(list.calls[0].selection, std::vector<long>{2});
}

TEST_F(QtListViewHostTest, OnASelectedLineTheListAnswersBeforeQtTakesThePress)
{
    // The answer decides whether Qt gets the press. With false the selection stays at rows 1 and
    // 2; with true Qt reduces it to row 2. Either way the list is asked while both are still
    // selected.
    for (bool answer : {false, true}) {
        SCOPED_TRACE(answer ? "the list answers true" : "the list answers false");
        PlainList& list = MakePlain(10);
        list.answer = answer;
        Host(list).SelectRow(1, false);
        Host(list).SelectRow(2, true);
        QTest::mouseClick(Table(list).viewport(), Qt::LeftButton, Qt::NoModifier, RowPoint(2));
        ASSERT_EQ(list.calls.size(), 1u);
        EXPECT_EQ(list.calls[0].selection, (std::vector<long>{1, 2}));
        // Qt's click on a selected line of several makes it the only one.
        EXPECT_EQ(Host(list).SelectedRows(), answer ? std::vector<long>{2} : (std::vector<long>{1, 2}));
    }
}

TEST_F(QtListViewHostTest, ModifiedAndContextClicks)
{
    PlainList& list = MakePlain(10);
    QWidget* viewport = Table(list).viewport();
    QtListViewHost& host = Host(list);

    // Ctrl (Command) on a selected line deselects it first.
    host.SelectRow(1, false);
    host.SelectRow(2, true);
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::ControlModifier, RowPoint(2));
    ASSERT_EQ(list.calls.size(), 1u);
    EXPECT_EQ(list.calls[0].what, "click");
    // Qt's Ctrl arrives as 0x100, the framework's modifier bit, not as Qt's own value.
    EXPECT_EQ(list.calls[0].modifiers, 0x100);
    EXPECT_EQ(list.calls[0].selection, std::vector<long>{1});

    // Meta (Control) is a context click, never a click.
    list.calls.clear();
    // A left button with Meta takes the same path as a right click and is recorded as "long".
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::MetaModifier, RowPoint(4));
    ASSERT_EQ(list.calls.size(), 1u);
    EXPECT_EQ(list.calls[0].what, "long");
    EXPECT_EQ(list.calls[0].row, 4);

    // A right click on an unselected line selects only it.
    host.SelectRow(1, false);
    host.SelectRow(2, true);
    list.calls.clear();
    QTest::mouseClick(viewport, Qt::RightButton, Qt::NoModifier, RowPoint(6));
    ASSERT_EQ(list.calls.size(), 1u);
    EXPECT_EQ(list.calls[0].what, "long");
    EXPECT_EQ(list.calls[0].selection, std::vector<long>{6});
    // On a selected line the selection stays.
    host.SelectRow(7, true);
    // Cleared after the selection is set up, so that only the coming click is counted.
    list.calls.clear();
    QTest::mouseClick(viewport, Qt::RightButton, Qt::NoModifier, RowPoint(7));
    ASSERT_EQ(list.calls.size(), 1u);
    EXPECT_EQ(list.calls[0].selection, (std::vector<long>{6, 7}));

    // Below the last line nothing reaches the list.
    list.calls.clear();
    // The lines are rows 0 to 9 and end at y = 200. RowPoint(10) is y = 210, which belongs to no
    // row.
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, RowPoint(10));
    QTest::mouseClick(viewport, Qt::RightButton, Qt::NoModifier, RowPoint(10));
    DoubleClick(viewport, RowPoint(11));
    EXPECT_TRUE(list.calls.empty());
}

TEST_F(QtListViewHostTest, ADoubleClickIsReportedOnTheSecondRelease)
{
    PlainList& list = MakePlain(10);
    DoubleClick(Table(list).viewport(), RowPoint(3));
    // The first release already reports a plain click, so a list hears a single click before every
    // double click made this way.
    ASSERT_EQ(list.calls.size(), 2u);
    EXPECT_FALSE(list.calls[0].doubleClick);
    EXPECT_TRUE(list.calls[1].doubleClick);
    EXPECT_EQ(list.calls[1].row, 3);
}

TEST_F(QtListViewHostTest, KeysReachTheListAsFrameworkCodes)
{
    PlainList& list = MakePlain(10);
    QtListTableView& table = Table(list);
    // The keys are sent to the table, not to its viewport as the clicks are.
    QTest::keyClick(&table, Qt::Key_Down);
    QTest::keyClick(&table, Qt::Key_Backspace);
    QTest::keyClick(&table, Qt::Key_A, Qt::NoModifier);
    QTest::keyClick(&table, Qt::Key_Home, Qt::ShiftModifier);
    ASSERT_EQ(list.calls.size(), 4u);
    // For "key" records `row` holds the code: Down is 31, Backspace 8 and Home 1. The letter
    // arrives as the character typed, a small 'a', and Shift as 0x200.
    EXPECT_EQ(list.calls[0].row, 31);
    EXPECT_EQ(list.calls[1].row, 8);
    EXPECT_EQ(list.calls[2].row, 'a');
    EXPECT_EQ(list.calls[3].row, 1);
    EXPECT_EQ(list.calls[3].modifiers, 0x200);
}

TEST_F(QtListViewHostTest, MenuCommandsAndHelpGoThroughTheList)
{
    PlainList& list = MakePlain(4);
    QtListViewHost& host = Host(list);
    bool enabled = false;
    bool checked = false;
    // The return value says whether the list knows the command, while `enabled` says whether it
    // can be used now.
    EXPECT_TRUE(host.CommandState(kCPSelectAllCommand, &enabled, &checked));
    EXPECT_TRUE(enabled);
    EXPECT_FALSE(host.CommandState(9999, &enabled, &checked));  // left to the window
    EXPECT_TRUE(host.DoCommand(kCPSelectAllCommand));
    EXPECT_EQ(host.SelectedRows(), (std::vector<long>{0, 1, 2, 3}));

    // The help of an area is asked once while the mouse stays in it.
    QString text;
    QRect area;
    // Both the first and the second point fall in the area the list gave with its answer, so the
    // second is answered from what the host kept.
    EXPECT_TRUE(host.Help(QPoint(10, 25), &text, &area));
    EXPECT_EQ(text, "Ligne");
    EXPECT_TRUE(host.Help(QPoint(60, 30), &text, &area));
    ASSERT_EQ(list.helpAsked.size(), 1u);
    // In the pane's coordinates: the view's frame around the rows included.
    const QPoint offset = Table(list).viewport()->pos();
    // Help takes a point in the viewport, and the host adds the viewport's place in the table
    // before asking the list.
    EXPECT_EQ(list.helpAsked[0].v, 25 + offset.y());
    EXPECT_EQ(list.helpAsked[0].h, 10 + offset.x());
    EXPECT_TRUE(host.Help(QPoint(10, 45), &text, &area));
    EXPECT_EQ(list.helpAsked.size(), 2u);
}

// --- Drops -------------------------------------------------------------------------------------------

// A drag entering the list, then dropped: true when the drop was taken.
bool SendMoveDropAt(QWidget* viewport, const QMimeData& data, QPoint where)
{
    // Only a move is offered, as when lines are reordered within a list.
    QDragEnterEvent enter(where, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &enter);
    QDropEvent drop(where, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    // Clears the accepted state first, so the result tells what the table decided about the drop.
    drop.setAccepted(false);
    QCoreApplication::sendEvent(viewport, &drop);
    return drop.isAccepted();
}

TEST_F(QtListViewHostTest, LinesAreDroppedOnlyOnTheListTheyCameFrom)
{
    PlainList& list = MakePlain(10);
    // The second list has the same type, window and number of lines, so a refusal can only rest on
    // which list the rows came from.
    PlainList other(&window, nullptr, 2, 0, 0, 300, 200, 0, nullptr);
    other.SetNbOfLines(10);
    QWidget* viewport = Table(list).viewport();

    const std::unique_ptr<QMimeData> foreign = Host(other).DragData({1, 2});
    EXPECT_FALSE(SendMoveDropAt(viewport, *foreign, RowPoint(4, 10) - QPoint(0, 5)));

    QMimeData anonymous;  // rows naming no source
    // Rows in the right format are not enough: without a source the drop must be refused like one
    // from another list.
    anonymous.setData(QString::fromLatin1(kQtListRowsMimeType), "1\n2\n");
    EXPECT_FALSE(SendMoveDropAt(viewport, anonymous, RowPoint(4) - QPoint(0, 5)));
    EXPECT_TRUE(list.calls.empty());

    // The rows are given out of order and come back sorted, as 1, 2, 7.
    const std::unique_ptr<QMimeData> own = Host(list).DragData({7, 1, 2});
    EXPECT_TRUE(SendMoveDropAt(viewport, *own, RowPoint(4) - QPoint(0, 5)));
    ASSERT_EQ(list.calls.size(), 1u);
    EXPECT_EQ(list.calls[0].what, "moved");
    // RowPoint(4) is y = 90, and 5 less is 85, in the upper half of row 4 (80 to 100). The lines
    // therefore go before row 4.
    EXPECT_EQ(list.calls[0].row, 4);
    EXPECT_EQ(list.calls[0].selection, (std::vector<long>{1, 2, 7}));

    // The data names this list as its source, but row 12 is beyond rows 0 to 9.
    const std::unique_ptr<QMimeData> stale = Host(list).DragData({12});  // no such row
    EXPECT_FALSE(SendMoveDropAt(viewport, *stale, RowPoint(4)));
}

// --- Cells ---------------------------------------------------------------------------------------------

std::vector<Drawn> OfKind(const std::vector<Drawn>& drawn, const std::string& what)
{
    // Keeps the order of drawing and returns copies, so a result stays valid after the list's
    // records are cleared.
    std::vector<Drawn> found;
    for (const Drawn& d : drawn)
        if (d.what == what)
            found.push_back(d);
    return found;
}

TEST_F(QtListViewHostTest, WithTitlesTheFirstCellOfARowDrawsTheWholeRowsBackground)
{
    ColumnList& list = MakeColumns({{1, "A", 0}, {2, "B", 0}, {3, "C", 0}}, 3);
    QtListTableView& table = Table(list);
    // Drops what was painted when the list was first shown; the grab then paints the viewport once
    // more.
    list.drawn.clear();
    (void)table.viewport()->grab();
    const std::vector<Drawn> backgrounds = OfKind(list.drawn, "background");
    const std::vector<Drawn> items = OfKind(list.drawn, "item");
    ASSERT_EQ(backgrounds.size(), 3u);  // once a row, not once a cell
    ASSERT_EQ(items.size(), 9u);
    // The background is as wide as all the columns together, which need not be the width of the
    // viewport.
    const short width = static_cast<short>(table.horizontalHeader()->length());
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(backgrounds[i].line, long(i + 1));
        // Rectangles are relative to their row: the top is 0 for the third row too, not 40.
        EXPECT_EQ(Edges(backgrounds[i].rect), Edges(Rect{0, 0, kRowHeight, width}));
    }
    // Each cell in its column, less the room between two cells.
    const QHeaderView* titles = table.horizontalHeader();
    const short spacing = Host(list).ColumnSpacing();
    // The second record is the second cell of the first row, so cells are drawn from left to right
    // within a row.
    EXPECT_EQ(items[1].column, 2);
    // For a section at 50 that is 50 wide, with a spacing of 1, the cell would run from 50 to 99.
    EXPECT_EQ(Edges(items[1].rect), Edges(Rect{0, short(titles->sectionPosition(1)), kRowHeight,
                                               short(titles->sectionPosition(1) + titles->sectionSize(1) - spacing)}));
}

TEST_F(QtListViewHostTest, WithoutTitlesTheBackgroundIsTheCellsAndARowRepaintedAloneGetsItAgain)
{
    PlainList& list = MakePlain(3);
    QtListTableView& table = Table(list);
    list.drawn.clear();
    (void)table.viewport()->grab();
    ASSERT_EQ(OfKind(list.drawn, "background").size(), 3u);
    const Drawn line = OfKind(list.drawn, "line")[0];
    // A list without titles has one cell a row, and its background stops where the cell does,
    // leaving out the spacing.
    EXPECT_EQ(Edges(OfKind(list.drawn, "background")[0].rect), Edges(line.rect));
    EXPECT_EQ(Edges(line.rect),
              Edges(Rect{0, 0, kRowHeight, short(table.viewport()->width() - Host(list).ColumnSpacing())}));

    // The second row alone, twice: its background each time.
    for (int pass = 0; pass < 2; ++pass) {
        list.drawn.clear();
        QImage image(table.viewport()->size(), QImage::Format_ARGB32);
        // The region covers y 20 to 40, the second row alone, as in a partial repaint by Qt.
        table.viewport()->render(&image, QPoint(), QRegion(0, kRowHeight, 100, kRowHeight));
        const std::vector<Drawn> backgrounds = OfKind(list.drawn, "background");
        // The first row is not painted here, and the second pass repeats the row of the first. A
        // host that merely remembered the last row it had filled would miss the background the
        // second time.
        ASSERT_EQ(backgrounds.size(), 1u);
        EXPECT_EQ(backgrounds[0].line, 2);
    }
}

TEST_F(QtListViewHostTest, ARightClickOnTheTitlesGoesToTheHeaderWithTheColumnUnderTheMouse)
{
    MakeColumns({{10, "A", 0}, {15, "-hidden", 0}, {20, "B", 0}, {30, "C", 0}, {40, "D", 0}});
    QHeaderView* titles = Table(*columnList).horizontalHeader();
    // Section 2 is C, the third visible column. The 5 pixels keep the point inside the title, away
    // from its left edge.
    const QPoint third(titles->sectionViewportPosition(2) + 5, titles->height() / 2);
    QTest::mouseClick(titles->viewport(), Qt::RightButton, Qt::NoModifier, third);
    QTest::mouseClick(titles->viewport(), Qt::LeftButton, Qt::MetaModifier, third);
    EXPECT_EQ(header.longClicks, (std::vector<unsigned int>{4, 4}));  // the hidden column counts
    // The left click with Meta counts as a context click too, so it must not sort.
    EXPECT_TRUE(header.sorts.empty());
}

TEST_F(QtListViewHostTest, EachRowShowsItsColourAndTheSelectedOneTheSelectionColour)
{
    PlainList& list = MakePlain(3);
    // Components have 16 bits, so 0xFFFF is full strength. The green of the second line must not
    // show, because that line is selected.
    list.colours = {RGBColor{0xFFFF, 0, 0}, RGBColor{0, 0xFFFF, 0}, RGBColor{0, 0, 0xFFFF}};
    Host(list).SelectRow(1, false);
    QtListTableView& table = Table(list);
    const QImage image = table.viewport()->grab().toImage();
    ASSERT_TRUE(image.save(QString::fromStdString(TestOutputPath("rows.png"))));
    // Samples the middle of a row. DrawLine only records and paints no text, so the pixel is pure
    // background.
    auto at = [&](long row) { return image.pixelColor(QPoint(50, int(row) * kRowHeight + kRowHeight / 2)); };
    EXPECT_EQ(at(0), QColor(Qt::red));
    EXPECT_EQ(at(2), QColor(Qt::blue));
    const QPalette palette = table.palette();
    // The selection colour depends on the focus, which the platform may or may not grant to a test
    // window. The active colour is accepted in both cases.
    const QColor selection =
        palette.color(table.hasFocus() ? QPalette::Active : QPalette::Inactive, QPalette::Highlight);
    EXPECT_TRUE(at(1) == selection || at(1) == palette.color(QPalette::Active, QPalette::Highlight))
        << at(1).name().toStdString();
}

}  // namespace

TEST_F(QtListViewHostTest, TheMenuBarOffersItsCommandsToTheFocusedListFirst)
{
    // An edit menu with select all (16) and a command of the application (42).
    struct Fallback final : QtMenuCommandFallback {
        // Every command is allowed here, so an item that does nothing cannot be blamed on the
        // fallback having disabled it.
        bool ValidateMenuCommand(unsigned long) override { return true; }
        void HandleMenuCommand(unsigned long command) override { handled.push_back(command); }
        std::vector<unsigned long> handled;
    } fallback;
    CocoaMenuBar menus;
    // Each setter returns what was installed before, and the end of the test puts the three back
    // in reverse order.
    CPMenuBarHost* previousHost = CPSetMenuBarHost(&menus);
    CPMenuDescriptionTable tables;
    CPMenuDescriptionProvider* previousProvider = CPSetMenuDescriptionProvider(&tables);
    QtMenuCommandFallback* previousFallback = QtSetMenuCommandFallback(&fallback);
    CPMenuDescription edit;
    edit.id = 130;
    edit.title = "Edition";
    for (auto [title, command] : {std::pair{"Tout", kCPSelectAllCommand}, {"Autre", 42ul}}) {
        CPMenuDescriptionItem item;
        item.type = "line";
        item.title = title;
        item.command = command;
        edit.items.push_back(item);
    }
    // The description has to be in the table before SetMenuItems asks for it by its id, 130.
    tables.Add(edit);
    {
        // The inner block destroys the menu bar while its host and the descriptions are still
        // installed.
        CPMenuBar bar;
        long menu = 0;
        bar.GetMenuByID(2, &menu);
        bar.SetMenuItems(menu, 130);

        PlainList& list = MakePlain(4);
        QtListViewHost& host = Host(list);
        // Qt gives the keyboard focus only within the active window, so the window is activated
        // before the table asks for it.
        QApplication::setActiveWindow(window.Widget());
        Table(list).setFocus();
        Settle();
        ASSERT_EQ(QtFocusedListView(), &host);
        // Menu items count from 1: item 1 is "Tout" and item 2 is "Autre".
        menus.ItemAction(menu, 1)->trigger();
        EXPECT_EQ(host.SelectedRows(), (std::vector<long>{0, 1, 2, 3}));
        menus.ItemAction(menu, 2)->trigger();  // unknown to the list: goes on
        // Holding only 42 also proves that select all stopped at the list and was not passed on as
        // well.
        EXPECT_EQ(fallback.handled, std::vector<unsigned long>{42});

        // Without the focus the list is not asked.
        Table(list).clearFocus();
        Settle();
        EXPECT_EQ(QtFocusedListView(), nullptr);
        menus.ItemAction(menu, 1)->trigger();
        // The same menu item now ends in the fallback, since there is no focused list to take it.
        EXPECT_EQ(fallback.handled, (std::vector<unsigned long>{42, kCPSelectAllCommand}));
    }
    QtSetMenuCommandFallback(previousFallback);
    CPSetMenuDescriptionProvider(previousProvider);
    CPSetMenuBarHost(previousHost);
}
