// A table display in the program, on the offscreen platform: a cell shows
// its detail and a header line its chart in the display's sub-view, through
// the detail service the program installs, and a chart window of two
// series shows the chart on the left and the legend column on the right.
// No table display of the program is built yet: the display is the test's,
// in the real application's main window.

#include "tests/program/TableDisplayProgramSupport.h"

#include <QApplication>
#include <QImage>
#include <QTest>
#include <QWidget>

#include <string>

namespace {

using TableDrillDownInTheProgram = TableDisplay::TableDisplayProgramTest;

TEST_F(TableDrillDownInTheProgram, ACellShowsItsDetailAndAHeaderItsChartAndAChartWindowItsLegendOnTheRight)
{
    ASSERT_TRUE(ORVHasDisplayDetailService());
    TableDisplay::BudgetDisplay* made = nullptr;
    registry.RegisterDisplays(205, 205, [&](const ORVDisplayMakeArgs& args) {
        made = new TableDisplay::BudgetDisplay(args, sets);
        return static_cast<ORVMainWindowDisplay*>(made);
    });
    QImage chartImage;
    QRect chartPlace;
    QRect legendPlace;
    const int code = Run([&](ORVMainWindow& window) {
        window.SelectDisplay(205, false);
        ASSERT_NE(made, nullptr);
        ORVMainWindowTableView& view = *made->view;

        // A click on a cell: its detail in the sub-view.
        view.ViewCell(3, 1, 1, false);
        auto* detail = dynamic_cast<ORVMainWindowDetailSubDisplay*>(made->sub.get());
        ASSERT_NE(detail, nullptr) << "the cell's detail is not in the sub-view";
        ASSERT_NE(detail->GetListView(), nullptr);
        QWidget* list = TableDisplay::WidgetOf(detail->GetListView());
        ASSERT_NE(list, nullptr);
        DeliverQueuedEvents();
        EXPECT_TRUE(list->isVisible());
        EXPECT_GE(TableDisplay::PlaceOf(detail->GetListView()).top(), TableDisplay::PlaceOf(made->bottom.get()).top())
            << "the detail shows under the table";

        // A header line: its chart in the sub-view.
        unsigned char name[256];
        TableDisplay::SelectTheTwoRows(view, name);
        ASSERT_TRUE(view.MakeGraph(view, kCPTableRowHeaderKind, kCPGraphBars, name, false));
        auto* chart = dynamic_cast<ORVMainWindowGraphSubDisplay*>(made->sub.get());
        ASSERT_NE(chart, nullptr) << "the header's chart is not in the sub-view";
        DeliverQueuedEvents();
        ASSERT_NE(TableDisplay::WidgetOf(chart->GetGraphView()), nullptr);
        EXPECT_TRUE(TableDisplay::WidgetOf(chart->GetGraphView())->isVisible());
        EXPECT_EQ(chart->GetNbOfSeries(), 2);

        // The same in a window of its own.
        QWidget* own = TableDisplay::MakeChartWindow(view, name);
        ASSERT_NE(own, nullptr) << "no chart window";
        DeliverQueuedEvents();
        chartImage = own->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // The panes of the window's chart: found by their place in it.
        chartPlace = TableDisplay::ChartPlaceIn(own);
        for (QWidget* widget : own->findChildren<QWidget*>())
            if (widget->isVisible() && widget->width() == ORVGraph::kLegendWidth)
                legendPlace = QRect(widget->mapTo(own, QPoint(0, 0)), widget->size());
        window.SelectDisplay(1, false);
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(alerts.empty()) << alerts.front();
    ASSERT_FALSE(chartImage.isNull());
    ASSERT_FALSE(chartPlace.isNull()) << "no chart pane on the left";
    ASSERT_FALSE(legendPlace.isNull()) << "no legend column";
    EXPECT_EQ(legendPlace.right(), chartImage.width() - 1) << "the legend column ends the window";
    EXPECT_GT(legendPlace.left(), chartPlace.right());
    // The chart's two series, blue and red, are drawn on the left; the
    // legend column holds the entries' texts.
    EXPECT_GT(TableDisplay::CountPixels(chartImage, chartPlace, TableDisplay::Blue), 200);
    EXPECT_GT(TableDisplay::CountPixels(chartImage, chartPlace, TableDisplay::Red), 200);
    EXPECT_GT(TableDisplay::CountPixels(chartImage, legendPlace, [](QRgb pixel) { return qGray(pixel) < 128; }), 20);
}

}  // namespace
