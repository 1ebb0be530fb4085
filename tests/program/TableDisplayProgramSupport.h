#pragma once
// A table display of the test's in the real application's main window, on
// the offscreen platform: months by two rows over a table, its sub-view
// below, with the detail service the program installs. No table display of
// the program is built yet. Also: where a pane shows and how many pixels of
// a kind an area of a grab holds.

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

#include <functional>

#include <QApplication>
#include <QImage>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

// Named, so that no program test batched with another meets these names.
namespace TableDisplay {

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
        top = std::make_unique<CPContainerView>(window, args.container, 1, 0, 0, frame.right - frame.left, kTableHeight,
                                                16);
        bottom = std::make_unique<CPContainerView>(window, args.container, 2, 0, kTableHeight, frame.right - frame.left,
                                                   frame.bottom - frame.top - kTableHeight, 48);
        view = std::make_unique<ORVMainWindowTableView>(this, module, table, sets.tablePrefs, 1, sets.positions,
                                                        sets.pageSetups, corner, columns, rows, window, top.get(), 1, 0,
                                                        0, -1, -1, 48);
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
                                                                supervisor, model, filter, mainCurrency, currency, mode,
                                                                positions, pageSetups, flag);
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

inline QWidget* WidgetOf(CPPane* pane)
{
    auto* view = pane ? dynamic_cast<QtHostView*>(pane->GetCocoaView()) : nullptr;
    return view ? view->Widget() : nullptr;
}

// The pane's place in the top-level widget it shows in.
inline QRect PlaceOf(CPPane* pane)
{
    QWidget* widget = WidgetOf(pane);
    return widget ? QRect(widget->mapTo(widget->window(), QPoint(0, 0)), widget->size()) : QRect();
}

inline int CountPixels(const QImage& image, const QRect& area, const std::function<bool(QRgb)>& counted)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.valid(x, y) && counted(image.pixel(x, y)))
                ++count;
    return count;
}

inline bool Blue(QRgb pixel)
{
    return qBlue(pixel) > 150 && qRed(pixel) < 100 && qGreen(pixel) < 100;
}

inline bool Red(QRgb pixel)
{
    return qRed(pixel) > 150 && qBlue(pixel) < 100 && qGreen(pixel) < 100;
}

// Selects the table's rows 1 and 2 (the second with the command key, which
// adds it) and gives row 1's chart name.
inline void SelectTheTwoRows(ORVMainWindowTableView& view, unsigned char* name)
{
    view.GetSelection()->SelectRow(1, 0);
    view.GetSelection()->SelectRow(2, 0x0100);
    view.GetGraphName(kCPTableRowHeaderKind, 1, name);
}

// The rows' bar chart in a window of its own: the window it shows, or null.
inline QWidget* MakeChartWindow(ORVMainWindowTableView& view, unsigned char* name)
{
    const TopLevelWindows before;
    if (!view.MakeGraph(view, kCPTableRowHeaderKind, kCPGraphBars, name, true))
        return nullptr;
    QWidget* own = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (!before.contains(widget) && widget->isVisible())
            own = widget;
    return own;
}

// The chart pane of a chart window: the tallest widget at its left edge,
// wider than 500 and leaving the legend's room.
inline QRect ChartPlaceIn(QWidget* own, QWidget** found = nullptr)
{
    QRect chartPlace;
    for (QWidget* widget : own->findChildren<QWidget*>()) {
        if (!widget->isVisible())
            continue;
        const QRect place(widget->mapTo(own, QPoint(0, 0)), widget->size());
        if (place.left() == 0 && place.width() > 500 && place.width() < own->width() - 200 &&
            (chartPlace.isNull() || place.height() > chartPlace.height())) {
            chartPlace = place;
            if (found)
                *found = widget;
        }
    }
    return chartPlace;
}

class TableDisplayProgramTest : public ApplicationFixture {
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
            [this] { return std::make_unique<TablesApplication>(CPFileSpec(root / "bin" / "orvalis")); }, started,
            alerts);
    }

    ORVMainWindowRegistry registry;
    std::vector<std::string> alerts;
    TableSets sets;

private:
    ORVMainWindowRegistry* mPreviousRegistry = nullptr;
};

}  // namespace TableDisplay
