#include "app/displays/ORVMainWindowCellViewer.h"

#include "app/application/ORVContainer.h"
#include "app/application/ORVModule.h"
#include "app/displays/ORVDisplayDetails.h"
#include "app/displays/ORVGraph.h"
#include "framework/core/CPSystemInfo.h"

#include <memory>

namespace {

constexpr ListTotauxViewMode kCellDetailMode = 1;

}  // namespace

ORVMainWindowCellViewer::ORVMainWindowCellViewer(CPLifeControler* controller) : mLifeController(controller) {}

ORVMainWindowCellViewer::~ORVMainWindowCellViewer() = default;

bool ORVMainWindowCellViewer::OpenCell(CPPlateformWindowOwnerSupervisor& supervisor, CPModelObject* model,
                                       ORVDetailFilter& filter, DeviseCode mainCurrency, DeviseCode currency,
                                       ListTotauxViewMode mode, ORVWindowPosSet& positions,
                                       ORVPageSetupSet& pageSetups, bool flag)
{
    ORVGetDisplayDetailService().OpenDetail(mLifeController, supervisor, model, filter, mainCurrency, currency, mode,
                                            positions, pageSetups, flag);
    return true;
}

bool ORVMainWindowCellViewer::OpenHeader(CPPlateformWindowOwnerSupervisor& supervisor, CPTableView& table,
                                         CPTableHeaderKind kind, CPGraphicType type, unsigned char* name,
                                         ORVWindowPosSet& positions)
{
    // The chart reads the table view: bound to the view when the view binds
    // lives (it goes no later than the display's module), so that it never
    // outlives it.
    CPLifeControler* controller = dynamic_cast<CPLifeControler*>(&table);
    if (!controller)
        controller = mLifeController;
    std::unique_ptr<ORVGraph> chart;
    if (controller)
        chart = std::make_unique<ORVLifeDependantGraph>(*controller, supervisor, table, kind, type, name, positions);
    else
        chart = std::make_unique<ORVGraph>(supervisor, table, kind, type, name, positions);
    chart->IGraph(nullptr, nullptr);
    (void)chart.release();  // its window's now
    return true;
}

// -----------------------------------------------------------------------------

ORVMainWindowTableView::ORVMainWindowTableView(ORVMainWindowCellViewer* cellViewer, ORVModule& module, CPTable& table,
                                               CPResourceSet_T<CPTableDisplayInfos>& displaySettings,
                                               short displaySettingsID, ORVWindowPosSet& positions,
                                               ORVPageSetupSet& pageSetups, CPTableTopLeft& topLeft,
                                               CPTableHeader& columnHeader, CPTableHeader& rowHeader,
                                               CPPaneContainer* window, CPPane* parent, unsigned int paneId,
                                               long left, long top, long width, long height, long resizing)
    : ORVTableView(module, table, displaySettings, displaySettingsID, positions, pageSetups, topLeft, columnHeader,
                   rowHeader, window, parent, paneId, left, top, width, height, resizing),
      mCellViewer(cellViewer)
{
}

ORVMainWindowTableView::ORVMainWindowTableView(ORVModule& module, CPTable& table,
                                               CPResourceSet_T<CPTableDisplayInfos>& displaySettings,
                                               short displaySettingsID, ORVWindowPosSet& positions,
                                               ORVPageSetupSet& pageSetups, CPTableTopLeft& topLeft,
                                               CPTableHeader& columnHeader, CPTableHeader& rowHeader,
                                               CPPaneContainer* window, CPPane* parent, unsigned int paneId,
                                               long left, long top, long width, long height, long resizing)
    : ORVMainWindowTableView(nullptr, module, table, displaySettings, displaySettingsID, positions, pageSetups,
                             topLeft, columnHeader, rowHeader, window, parent, paneId, left, top, width, height,
                             resizing)
{
}

bool ORVMainWindowTableView::ViewCell(CPCellViewer& cell, bool open)
{
    if (!mCellViewer) {
        CPBeep();
        return false;
    }
    ORVDetailFilter& filter = ORVGetDisplayDetailService().GetCellFilter(cell);
    std::unique_ptr<CPCellViewer> held;
    const bool owns = TakeOverCellViewer(cell, &held);
    ORVModule& module = GetModule();
    auto* model = static_cast<CPModelObject*>(gContainer);
    const bool taken =
        open ? mCellViewer->OpenCell(*this, model, filter, module.GetMainDeviseCode(), module.GetDeviseCode(),
                                     kCellDetailMode, GetWindowPositions(), GetPageSetups(), owns)
             : mCellViewer->ViewCell(*this, model, filter, module.GetMainDeviseCode(), module.GetDeviseCode(),
                                     kCellDetailMode, GetWindowPositions(), GetPageSetups(), owns);
    if (taken && owns)
        (void)held.release();  // the detail's now
    return taken;
}

bool ORVMainWindowTableView::MakeGraph(CPPlateformWindowOwnerSupervisor& supervisor, CPTableHeaderKind kind,
                                       CPGraphicType type, unsigned char* name, bool open)
{
    if (!mCellViewer) {
        CPBeep();
        return false;
    }
    if (open)
        return mCellViewer->OpenHeader(supervisor, *this, kind, type, name, GetWindowPositions());
    return mCellViewer->ViewHeader(supervisor, *this, kind, type, name, GetWindowPositions());
}
