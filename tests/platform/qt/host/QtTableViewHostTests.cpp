// The table host on a real scroll area, under a real table view: the
// magnetised scrolling and its range, the parts that stay in place, the
// resize drags started by the header bands, clicks and keys.

#include "platform/qt/lists/QtTableViewHost.h"
#include "platform/qt/host/QtHostFactory.h"

#include "tests/platform/qt/bridge/QtTestSupport.h"

#include "framework/lists/CPTable.h"
#include "framework/lists/CPTableCellsView.h"
#include "framework/lists/CPTableHeaderViews.h"
#include "framework/lists/CPTableView.h"

#include <QtCore/QMimeData>
#include <QtTest/QTest>
#include <QtWidgets/QScrollBar>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class CountedHeader : public CPTableHeader {
public:
    CountedHeader(CPTable& table, bool first, int count) : CPTableHeader(table, first), count(count) {}
    int GetNbOfDataHeaders() override { return count; }
    int count;
};

class RecordingTableView : public CPTableView {
public:
    using CPTableView::CPTableView;
    bool HandleKeyDown(unsigned char key, short) override
    {
        keys.push_back(key);
        return true;
    }
    short AddMenuItems(CPMenu&) override
    {
        ++cornerClicks;
        return 0;
    }
    std::vector<int> keys;
    int cornerClicks = 0;
};

void Release(QWidget* widget, QPointF where)
{
    QMouseEvent release(QEvent::MouseButtonRelease, where, widget->mapToGlobal(where), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &release);
}

// A table of 300 x 200 with no scroll bars: a row header 50 wide, a column
// header 20 high and cells 100 x 20, so the cells show 250 x 180 of 20
// columns (2000) and 30 rows (600).
class QtTableViewHostTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureQtApplication(); }
    QtTableViewHostTest() : mPrevious(CPSetHostFactory(&hosts))
    {
        window.Widget()->show();
        view =
            std::make_unique<RecordingTableView>(table, corner, columns, rows, &window, nullptr, 1, 0, 0, 300, 200, 0);
        view->ITableView();
        Area()->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        Area()->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view->SetCellsSizeLimits(20, 200, 10, 100);
        view->SetHeaderSizeLimits(kCPTableRowHeaderKind, 20, 150);
        view->SetHeaderSizeLimits(kCPTableColumnHeaderKind, 10, 60);
        view->SetHeaderSize(kCPTableRowHeaderKind, 50);
        view->SetHeaderSize(kCPTableColumnHeaderKind, 20);
        view->SetCellWidth(0, 100);
        view->SetCellHeight(0, 20);
        QCoreApplication::processEvents();
    }
    ~QtTableViewHostTest() override
    {
        view.reset();
        CPSetHostFactory(mPrevious);
        DeleteReleasedWidgets();
    }

    QtTableViewHost& Host() { return static_cast<QtTableViewHost&>(*view->Host()); }
    QtTableScrollArea* Area() { return Host().ScrollArea(); }
    std::pair<int, int> Position()
    {
        std::int32_t x = 0, y = 0;
        Host().ScrollPosition(&x, &y);
        return {x, y};
    }
    QWidget* Part(CPTableViewPart part)
    {
        switch (part) {
            case CPTableViewPart::corner: return WidgetOf(*view->GetTopLeftView());
            case CPTableViewPart::columnHeader: return WidgetOf(*view->GetHeaderView(kCPTableColumnHeaderKind));
            case CPTableViewPart::rowHeader: return WidgetOf(*view->GetHeaderView(kCPTableRowHeaderKind));
            case CPTableViewPart::cells: return WidgetOf(*view->GetCellsView());
        }
        return nullptr;
    }
    std::vector<QRect> Frames()
    {
        std::vector<QRect> frames;
        for (CPTableViewPart part : {CPTableViewPart::corner, CPTableViewPart::columnHeader, CPTableViewPart::rowHeader,
                                     CPTableViewPart::cells})
            frames.push_back(Part(part)->geometry());
        return frames;
    }

    QtTestWindow window;
    QtHostFactory hosts;
    CPTable table;
    CountedHeader columns{table, true, 20};
    CountedHeader rows{table, false, 30};
    CPTableTopLeft corner{table};
    std::unique_ptr<RecordingTableView> view;

private:
    CPHostFactory* mPrevious;
};

TEST_F(QtTableViewHostTest, MagnetisedScrollingStopsOnWholeCells)
{
    ASSERT_EQ(Area()->viewport()->size(), QSize(300, 200));
    const std::vector<QRect> before = Frames();
    EXPECT_EQ(before, (std::vector<QRect>{QRect(0, 0, 50, 20), QRect(50, 0, 250, 20), QRect(0, 20, 50, 180),
                                          QRect(50, 20, 250, 180)}));

    Host().ScrollTo(250, 50);  // 2.5 columns, 2.5 rows
    EXPECT_EQ(Position(), std::make_pair(200, 40));
    // Past the end: the last position, whole cells thanks to the remainder
    // (without it the last would be 1750 and 420).
    Host().ScrollTo(100000, 100000);
    EXPECT_EQ(Position(), std::make_pair(1800, 420));
    EXPECT_EQ(Area()->horizontalScrollBar()->maximum(), 1800);
    Host().ScrollToOffset(-350, -10);
    EXPECT_EQ(Position(), std::make_pair(1400, 400));
    view->ScrollBy(-100, 0);
    EXPECT_EQ(Position(), std::make_pair(0, 400));

    // The parts never move: they draw the table at the scroll position.
    EXPECT_EQ(Frames(), before);

    // Only a scroll back to x = 0 lays everything out again.
    Host().ScrollTo(300, 0);
    const int layouts = Host().LayoutCount();
    Host().ScrollTo(500, 100);
    EXPECT_EQ(Host().LayoutCount(), layouts);
    Host().ScrollTo(0, 100);
    EXPECT_EQ(Host().LayoutCount(), layouts + 1);

    // The user's scroll bar snaps as well.
    Area()->horizontalScrollBar()->setValue(730);
    EXPECT_EQ(Position().first, 700);
}

TEST_F(QtTableViewHostTest, AColumnResizeKeepsTheSeparatorUnderTheMouse)
{
    Host().ScrollTo(100, 0);
    QWidget* header = Part(CPTableViewPart::columnHeader);
    // The separator after column 3: 50 + 300 - 100 in the table, 200 in the
    // band.
    SendPress(header, Qt::LeftButton, QPointF(200, 10));
    ASSERT_TRUE(Host().IsDragging());
    EXPECT_FALSE(Host().IsMagnetized());
    SendMove(header, QPointF(205, 10));
    EXPECT_EQ(view->GetCellWidth(3), 105);
    // Columns 1 and 2 gained 5 each: scrolled right by 10, not snapped.
    EXPECT_EQ(Position(), std::make_pair(110, 0));

    // Beyond the limit the width stops; the mouse is still followed, and
    // the next moves count from where it is.
    SendMove(header, QPointF(600, 10));
    EXPECT_EQ(view->GetCellWidth(3), 200);
    SendMove(header, QPointF(590, 10));
    EXPECT_EQ(view->GetCellWidth(3), 190);
    SendMove(header, QPointF(590, 10));  // the same move seen again
    EXPECT_EQ(view->GetCellWidth(3), 190);

    Release(header, QPointF(590, 10));
    EXPECT_FALSE(Host().IsDragging());
    EXPECT_TRUE(Host().IsMagnetized());
    Host().ScrollTo(Position().first + 1, 0);
    EXPECT_EQ(Position().first % view->GetCellWidth(1), 0);
}

TEST_F(QtTableViewHostTest, RowAndBandResizes)
{
    // A row resize does not scroll.
    Host().ScrollTo(0, 40);
    QWidget* rowHeader = Part(CPTableViewPart::rowHeader);
    SendPress(rowHeader, Qt::LeftButton, QPointF(10, 20));  // the bottom of row 3
    ASSERT_TRUE(Host().IsDragging());
    SendMove(rowHeader, QPointF(10, 25));
    EXPECT_EQ(view->GetCellHeight(3), 25);
    EXPECT_EQ(Position(), std::make_pair(0, 40));
    Release(rowHeader, QPointF(10, 25));

    // Index 0 of the column header is the row header's width.
    Host().ScrollTo(0, 0);
    QWidget* columnHeader = Part(CPTableViewPart::columnHeader);
    SendPress(columnHeader, Qt::LeftButton, QPointF(0, 10));
    SendMove(columnHeader, QPointF(30, 10));
    Release(columnHeader, QPointF(30, 10));
    EXPECT_EQ(view->GetHeaderSize(kCPTableRowHeaderKind), 80);
    EXPECT_EQ(Part(CPTableViewPart::cells)->geometry().left(), 80);

    // Index 0 of the row header is the column header's height.
    rowHeader = Part(CPTableViewPart::rowHeader);
    SendPress(rowHeader, Qt::LeftButton, QPointF(10, 0));
    SendMove(rowHeader, QPointF(10, 12));
    Release(rowHeader, QPointF(10, 12));
    EXPECT_EQ(view->GetHeaderSize(kCPTableColumnHeaderKind), 32);
    EXPECT_EQ(view->GetHeaderSize(kCPTableRowHeaderKind), 80);
}

TEST_F(QtTableViewHostTest, ClicksGoToThePartUnderTheMouseAndKeysToTheTable)
{
    // Through the window, as the platform delivers it.
    QTest::mouseClick(window.Widget()->windowHandle(), Qt::LeftButton, {},
                      Area()->mapTo(window.Widget(), QPoint(10, 10)));
    EXPECT_EQ(view->cornerClicks, 1);
    EXPECT_EQ(Area()->childAt(QPoint(49, 10)), Part(CPTableViewPart::corner));
    EXPECT_EQ(Area()->childAt(QPoint(50, 10)), Part(CPTableViewPart::columnHeader));
    EXPECT_EQ(Area()->childAt(QPoint(10, 20)), Part(CPTableViewPart::rowHeader));
    EXPECT_EQ(Area()->childAt(QPoint(50, 20)), Part(CPTableViewPart::cells));

    struct Case {
        Qt::Key key;
        int code;
    };
    for (const Case c :
         {Case{Qt::Key_Home, 1}, Case{Qt::Key_End, 4}, Case{Qt::Key_PageUp, 11}, Case{Qt::Key_PageDown, 12},
          Case{Qt::Key_Left, 28}, Case{Qt::Key_Right, 29}, Case{Qt::Key_Up, 30}, Case{Qt::Key_Down, 31}}) {
        view->keys.clear();
        QTest::keyClick(Area(), c.key);
        EXPECT_EQ(view->keys, std::vector<int>{c.code}) << c.code;
    }
}

TEST_F(QtTableViewHostTest, AZeroCellWidthLaysOutAndScrolls)
{
    view->SetCellsSizeLimits(0, 200, 10, 100);
    view->SetCellWidth(0, 0);
    Host().ScrollTo(123, 45);
    EXPECT_EQ(Position(), std::make_pair(0, 40));
    Host().ScrollToOffset(10, 0);
    EXPECT_EQ(Position().first, 0);
    view->SetCellHeight(0, 0);
    Host().ScrollTo(5, 5);
    EXPECT_EQ(Position(), std::make_pair(0, 0));
}

TEST(QtTableDragDataTest, CellsTravelAsPlainText)
{
    const std::unique_ptr<QMimeData> data = QtTableDragData("Caf\x8E\t12,5\r");
    ASSERT_TRUE(data->hasText());
    EXPECT_EQ(data->text(), QString::fromUtf8("Caf\u00E9\t12,5\r"));
}

}  // namespace
