// A table display in the program, on the offscreen platform: a cell shows
// its detail and a header line its chart in the display's sub-view, through
// the detail service the program installs, and a chart window of two
// series shows the chart on the left and the legend column on the right.
// No table display of the program is built yet: the display is the test's,
// in the real application's main window.

#include "app/details/ORVDetailDisplays.h"
#include "app/details/ORVDetailFilter.h"
#include "app/details/ORVDetailListView.h"
#include "app/displays/ORVDisplayDetails.h"
#include "app/displays/ORVGraph.h"
#include "app/displays/ORVMainWindowCellViewer.h"
#include "app/displays/ORVSubDisplays.h"
#include "app/main/ORVWiring.h"
#include "app/mainwindow/ORVMainWindowRegistry.h"
#include "app/resources/menus/ORVMenuDescriptions.h"
#include "framework/lists/CPTableSelection.h"
#include "platform/qt/bridge/QtHostView.h"
#include "platform/qt/windows/QtApplicationMenu.h"
#include "tests/app/displays/TableDisplayTestSupport.h"
#include "tests/app/shell/ApplicationTestSupport.h"
#include "tests/program/ProgramRunSupport.h"

#include <QApplication>
#include <QImage>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

namespace {

class TablesApplication : public ORVCocoaApplication {
public:
    explicit TablesApplication(const CPFileSpec& applicationFile) : ORVCocoaApplication(applicationFile) {}
    void CheckApplicationVersion(bool) override {}
};

class BudgetCell : public ORVDetailFilter {
public:
    BudgetCell() : ORVDetailFilter(false, false, kORVStatusAll, kMontantBoth, kTvaFilterTTC) {}
    unsigned char* GetOwnerName(unsigned char* name) override { return CPUtf8ToPString("Budget", name); }
};

struct TableSets {
    CPMemoryResourceStorage storage{CPMacPowerPCEncoding()};
    ORVWindowPosSet positions{storage};
    ORVPageSetupSet pageSetups{storage};
    ORVTablePrefsSet tablePrefs{storage};
};

// A table display of months by two rows over the table, its sub-view below.
class BudgetDisplay : public ORVMainWindowDisplay, public ORVMainWindowCellViewer {
public:
    static constexpr short kTableHeight = 250;

    BudgetDisplay(const ORVDisplayMakeArgs& args, TableSets& sets)
        : ORVMainWindowDisplay(&args.window, args.documentID, args.displayID, args.container),
          ORVMainWindowCellViewer(&module),
          module(args.window.GetSupervisor(), nullptr, 3000, sets.positions, sets.pageSetups)
    {
        table.makeViewer = [] { return std::make_unique<BudgetCell>(); };
        CPWindow* window = args.window.GetWindow();
        module.IModule(window);
        Rect frame{};
        args.container->GetFrame(&frame);
        top = std::make_unique<CPContainerView>(window, args.container, 1, 0, 0, frame.right - frame.left,
                                                kTableHeight, 16);
        bottom = std::make_unique<CPContainerView>(window, args.container, 2, 0, kTableHeight,
                                                   frame.right - frame.left,
                                                   frame.bottom - frame.top - kTableHeight, 48);
        view = std::make_unique<ORVMainWindowTableView>(this, module, table, sets.tablePrefs, 1, sets.positions,
                                                        sets.pageSetups, corner, columns, rows, window, top.get(), 1,
                                                        0, 0, -1, -1, 48);
        view->ITableView();
    }
    ~BudgetDisplay() override
    {
        sub.reset();
        view.reset();
    }

    bool ViewCell(CPPlateformWindowOwnerSupervisor& supervisor, CPModelObject* model, ORVDetailFilter& filter,
                  DeviseCode mainCurrency, DeviseCode currency, ListTotauxViewMode mode, ORVWindowPosSet& positions,
                  ORVPageSetupSet& pageSetups, bool flag) override
    {
        sub.reset();
        sub = ORVGetDisplayDetailService().MakeDetailSubDisplay(GetMainWindow(), mDocumentID, 0, bottom.get(),
                                                                supervisor, model, filter, mainCurrency, currency,
                                                                mode, positions, pageSetups, flag);
        return true;
    }
    bool ViewHeader(CPPlateformWindowOwnerSupervisor& supervisor, CPTableView& shown, CPTableHeaderKind kind,
                    CPGraphicType type, unsigned char* name, ORVWindowPosSet& positions) override
    {
        sub.reset();
        sub = std::make_unique<ORVMainWindowGraphSubDisplay>(GetMainWindow(), mDocumentID, 0, bottom.get(), supervisor,
                                                             shown, kind, type, name, positions);
        return true;
    }

    TableModule module;
    FixedTable table;
    MonthsHeader columns{table, true};
    IndexedHeader rows{table, false, 2, 'C'};
    CPTableTopLeft corner{table};
    std::unique_ptr<CPContainerView> top;
    std::unique_ptr<CPContainerView> bottom;
    std::unique_ptr<ORVMainWindowTableView> view;
    std::unique_ptr<ORVMainWindowDisplay> sub;
};

QWidget* WidgetOf(CPPane* pane)
{
    auto* view = pane ? dynamic_cast<QtHostView*>(pane->GetCocoaView()) : nullptr;
    return view ? view->Widget() : nullptr;
}

// The pane's place in the top-level widget it shows in.
QRect PlaceOf(CPPane* pane)
{
    QWidget* widget = WidgetOf(pane);
    return widget ? QRect(widget->mapTo(widget->window(), QPoint(0, 0)), widget->size()) : QRect();
}

int CountPixels(const QImage& image, const QRect& area, const std::function<bool(QRgb)>& counted)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.valid(x, y) && counted(image.pixel(x, y)))
                ++count;
    return count;
}

bool Blue(QRgb pixel)
{
    return qBlue(pixel) > 150 && qRed(pixel) < 100 && qGreen(pixel) < 100;
}

bool Red(QRgb pixel)
{
    return qRed(pixel) > 150 && qBlue(pixel) < 100 && qGreen(pixel) < 100;
}

class TableDrillDownInTheProgram : public ApplicationFixture {
protected:
    void SetUp() override
    {
        ApplicationFixture::SetUp();
        CPSetMenuDescriptionProvider(&ORVMenuDescriptionProvider());
        mPreviousRegistry = ORVSetMainWindowRegistryForTesting(&registry);
        // The program's own row of the wiring table installs the details.
        for (const ORVWiringRow& row : ORVWiringTable())
            if (std::string(row.seam) == "ORVSetDisplayDetailService")
                row.install();
    }
    void TearDown() override
    {
        ORVSetDisplayDetailService(nullptr);
        ORVSetMainWindowRegistryForTesting(mPreviousRegistry);
        ApplicationFixture::TearDown();
    }

    int Run(const std::function<void(ORVMainWindow&)>& started)
    {
        return RunOnFrontMainWindow(
            [this] { return std::make_unique<TablesApplication>(CPFileSpec(root / "bin" / "orvalis")); }, started, alerts);
    }

    ORVMainWindowRegistry registry;
    std::vector<std::string> alerts;
    TableSets sets;

private:
    ORVMainWindowRegistry* mPreviousRegistry = nullptr;
};

TEST_F(TableDrillDownInTheProgram, ACellShowsItsDetailAndAHeaderItsChartAndAChartWindowItsLegendOnTheRight)
{
    ASSERT_TRUE(ORVHasDisplayDetailService());
    BudgetDisplay* made = nullptr;
    registry.RegisterDisplays(205, 205, [&](const ORVDisplayMakeArgs& args) {
        made = new BudgetDisplay(args, sets);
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
        QWidget* list = WidgetOf(detail->GetListView());
        ASSERT_NE(list, nullptr);
        QTest::qWait(50);
        EXPECT_TRUE(list->isVisible());
        EXPECT_GE(PlaceOf(detail->GetListView()).top(), PlaceOf(made->bottom.get()).top())
            << "the detail shows under the table";

        // A header line: its chart in the sub-view.
        view.GetSelection()->SelectRow(1, 0);
        view.GetSelection()->SelectRow(2, 0x0100);  // the command key adds it
        unsigned char name[256];
        view.GetGraphName(kCPTableRowHeaderKind, 1, name);
        ASSERT_TRUE(view.MakeGraph(view, kCPTableRowHeaderKind, kCPGraphBars, name, false));
        auto* chart = dynamic_cast<ORVMainWindowGraphSubDisplay*>(made->sub.get());
        ASSERT_NE(chart, nullptr) << "the header's chart is not in the sub-view";
        QTest::qWait(50);
        ASSERT_NE(WidgetOf(chart->GetGraphView()), nullptr);
        EXPECT_TRUE(WidgetOf(chart->GetGraphView())->isVisible());
        EXPECT_EQ(chart->GetNbOfSeries(), 2);

        // The same in a window of its own.
        const QWidgetList before = QApplication::topLevelWidgets();
        ASSERT_TRUE(view.MakeGraph(view, kCPTableRowHeaderKind, kCPGraphBars, name, true));
        QWidget* own = nullptr;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (!before.contains(widget) && widget->isVisible())
                own = widget;
        ASSERT_NE(own, nullptr) << "no chart window";
        QTest::qWait(100);
        chartImage = own->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // The panes of the window's chart: found by their place in it.
        for (QWidget* widget : own->findChildren<QWidget*>()) {
            if (!widget->isVisible())
                continue;
            const QRect place(widget->mapTo(own, QPoint(0, 0)), widget->size());
            if (place.left() == 0 && place.width() > 500 && place.width() < own->width() - 200)
                chartPlace = chartPlace.isNull() || place.height() > chartPlace.height() ? place : chartPlace;
            if (place.width() == ORVGraph::kLegendWidth)
                legendPlace = place;
        }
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
    EXPECT_GT(CountPixels(chartImage, chartPlace, Blue), 200);
    EXPECT_GT(CountPixels(chartImage, chartPlace, Red), 200);
    EXPECT_GT(CountPixels(chartImage, legendPlace, [](QRgb pixel) { return qGray(pixel) < 128; }), 20);
}

}  // namespace
