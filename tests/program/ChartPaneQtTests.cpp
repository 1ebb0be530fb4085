// The chart pane in the program, on the offscreen platform: the header
// lines of a table make a chart whose pane loads the bar chart view from
// the chart, draws its bars in the series' colours, and a double click on a
// bar of the chart window opens that bar's cell. No table display of the
// program is built yet: the display is the test's, in the real
// application's main window.

#include "framework/charts/CocoaGraphView.h"
#include "framework/charts/graphicChartsView.h"
#include "tests/program/TableDisplayProgramSupport.h"

#include <QApplication>
#include <QImage>
#include <QTest>
#include <QWidget>

#include <string>

namespace {

using ChartPaneInTheProgram = TableDisplay::TableDisplayProgramTest;

TEST_F(ChartPaneInTheProgram, AHeadersChartLoadsItsBarsAndADoubleClickOnABarOpensItsCell)
{
    TableDisplay::BudgetDisplay* made = nullptr;
    registry.RegisterDisplays(205, 205, [&](const ORVDisplayMakeArgs& args) {
        made = new TableDisplay::BudgetDisplay(args, sets);
        return static_cast<ORVMainWindowDisplay*>(made);
    });
    std::size_t bars = 0;
    std::string secondName;
    int red = 0, blue = 0;
    std::vector<FixedTable::Opened> opened;
    const int code = Run([&](ORVMainWindow& window) {
        window.SelectDisplay(205, false);
        ASSERT_NE(made, nullptr);
        ORVMainWindowTableView& view = *made->view;
        unsigned char name[256];
        TableDisplay::SelectTheTwoRows(view, name);

        // In the sub-view: the pane holds the bar view the loading made.
        ASSERT_TRUE(view.MakeGraph(view, kCPTableRowHeaderKind, kCPGraphBars, name, false));
        auto* chart = dynamic_cast<ORVMainWindowGraphSubDisplay*>(made->sub.get());
        ASSERT_NE(chart, nullptr);
        CocoaGraphView* pane = chart->GetGraphView();
        ASSERT_NE(pane, nullptr);
        auto* barsView = dynamic_cast<graphicChartsView*>(pane->GetChartView());
        ASSERT_NE(barsView, nullptr) << "the pane loaded no bar chart view";
        bars = barsView->elements().size();
        if (bars > 1)
            secondName = barsView->elements()[1]->name1();

        // In a window of its own: its bars on screen, and a double click on one.
        QWidget* own = TableDisplay::MakeChartWindow(view, name);
        ASSERT_NE(own, nullptr) << "no chart window";
        DeliverQueuedEvents();
        QWidget* chartWidget = nullptr;
        TableDisplay::ChartPlaceIn(own, &chartWidget);
        ASSERT_NE(chartWidget, nullptr) << "no chart pane on the left";
        const QImage image = chartWidget->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QRect all(QPoint(0, 0), image.size());
        red = TableDisplay::CountPixels(image, all, TableDisplay::Red);
        blue = TableDisplay::CountPixels(image, all, TableDisplay::Blue);
        // The front face of the first red bar: the first column from the
        // left with a long run of red, a few pixels further in.
        QPoint bar;
        int tallest = 0;
        for (int x = 0; x < image.width() && tallest <= 50; ++x) {
            int run = 0;
            for (int y = 0; y < image.height(); ++y) {
                run = TableDisplay::Red(image.pixel(x, y)) ? run + 1 : 0;
                if (run > tallest) {
                    tallest = run;
                    bar = QPoint(x + 4, y - run / 2);
                }
            }
        }
        ASSERT_GT(tallest, 50) << "no red bar";
        made->table.opened.clear();
        QTest::mouseDClick(chartWidget, Qt::LeftButton, Qt::NoModifier, bar);
        DeliverQueuedEvents();
        opened = made->table.opened;
        window.SelectDisplay(1, false);
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(alerts.empty()) << alerts.front();
    EXPECT_EQ(bars, 12u) << "one element a month";
    EXPECT_EQ(secondName.rfind("Février", 0), 0u) << "the month's name in UTF-8: " << secondName;
    EXPECT_GT(red, 200);
    EXPECT_GT(blue, 200);
    ASSERT_EQ(opened.size(), 1u) << "the double click opened no cell";
    EXPECT_TRUE(opened[0].flag);
}

}  // namespace
