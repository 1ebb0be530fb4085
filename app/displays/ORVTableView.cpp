/*
 * Binds a table pane to a module and opens its cells and header lines as detail and chart windows.
 * Construction only stores pointers, so ITableView must follow to build the views and read the
 * settings, and Ending must come before destruction if anything is to be written. A line item
 * chosen in a cell's menu goes from HandleMenuItem to the framework's cell opening, and the
 * ViewCell taking a viewer makes the detail window. AddMenuItems and HandleMenuItem share the
 * count of framework items, which tells the two kinds of item apart.
 */
#include "app/displays/ORVTableView.h"

#include "app/application/ORVContainer.h"
#include "app/application/ORVModule.h"
#include "app/displays/ORVDisplayDetails.h"
#include "app/displays/ORVGraph.h"
#include "framework/core/CPException.h"
#include "framework/core/CPStringUtils.h"
#include "framework/drawing/CPDrawingPlatform.h"
#include "framework/lists/CPTableHeaderViews.h"
#include "framework/ui/CPMenu.h"
#include "framework/ui/CPWindow.h"

#include <cstring>

namespace {

constexpr int kChartNameList = 360;
constexpr int kChartNameIndex = 73;
constexpr int kLineDetailList = 376;
constexpr int kLineDetailIndex = 16;
constexpr ListTotauxViewMode kTableDetailMode = 1;

}  // namespace

ORVTableView::ORVTableView(ORVModule& module, CPTable& table, CPResourceSet_T<CPTableDisplayInfos>& displaySettings,
                           short displaySettingsID, ORVWindowPosSet& positions, ORVPageSetupSet& pageSetups,
                           CPTableTopLeft& topLeft, CPTableHeader& columnHeader, CPTableHeader& rowHeader,
                           CPPaneContainer* window, CPPane* parent, unsigned int paneId, long left, long top,
                           long width, long height, long resizing)
    : CPGraphTableView(module.GetSupervisor(), table, topLeft, columnHeader, rowHeader, window, parent, paneId, left,
                       top, width, height, resizing),
      CPLifeControler(),
      mModule(&module),
      mDisplaySettings(&displaySettings),
      mDisplaySettingsID(displaySettingsID),
      mPageSetups(&pageSetups),
      mPositions(&positions)
{
}

ORVTableView::~ORVTableView()
{
    // The charts bound to the view read it: they go before it.
    DeleteAllDependants();
}

void ORVTableView::Ending()
{
    // Holds back a failure of the first write until the second has been tried; Rethrow must
    // therefore stay last.
    CPFirstFailure writes;
    writes.Try([this] { SaveDisplayInfos(); });
    writes.Try([this] { EndAllDependants(); });
    writes.Rethrow();
}

void ORVTableView::ITableView()
{
    CPGraphTableView::ITableView();
    // A virtual call: a derived view that overrides LoadDisplayInfos has its own version run here.
    LoadDisplayInfos();
}

void ORVTableView::LoadDisplayInfos()
{
    CPTableDisplayInfos infos;
    if (mDisplaySettings->ReadResource(mDisplaySettingsID, &infos))
        SetDisplayInfos(infos);
}

void ORVTableView::SaveDisplayInfos()
{
    CPTableDisplayInfos infos;
    GetDisplayInfos(&infos);
    // A set that keeps its names unique may write a numbered name back.
    unsigned char noName[256] = {0};
    mDisplaySettings->WriteResource(mDisplaySettingsID, noName, infos);
}

short ORVTableView::AddMenuItems(CPCell cell, CPMenu& menu)
{
    mFrameworkMenuItems = CPTableView::AddMenuItems(cell, menu);
    short count = mFrameworkMenuItems;
    if (count > 0) {
        menu.AddSeparator(false);
        ++count;
    }
    unsigned char text[256];
    unsigned char name[256];
    RGBColor colour{0, 0, 0};
    const short lines = GetNbOfLines();
    for (short line = 1; line <= lines; ++line) {
        // Emptied on each pass so that a line whose name is not filled in does not show the name
        // of the line before.
        name[0] = 0;
        GetLineName(line, name, &colour);
        // The pattern is fetched again for each line because inserting the name changes `text`
        // itself.
        CPStrGet(kLineDetailList, kLineDetailIndex, text);
        CPStrInsertVar(text, 1, name);
        menu.AddItem(text, true, false, false);
        ++count;
    }
    return count;
}

void ORVTableView::HandleMenuItem(CPCell cell, bool fromMainMenu, CPMenu& menu, short menuID, short item)
{
    if (fromMainMenu && item > mFrameworkMenuItems) {
        // Steps over the framework's items and the separator: with 3 framework items, item 5 gives
        // 5 - 3 - 1 = 1. The separator, item 4, gives 0 and is dropped by the range test.
        const short line = static_cast<short>(item - mFrameworkMenuItems - 1);
        if (line >= 1 && line <= GetNbOfLines())
            ViewCell(cell.fColumn, cell.fRow, line, true);
        return;
    }
    CPTableView::HandleMenuItem(cell, fromMainMenu, menu, menuID, item);
}

// Writes into the caller's buffer and returns it. Both parts start out empty, so a module without
// a window or a table without that header view still gets a name, with the part left blank.
unsigned char* ORVTableView::GetGraphName(CPTableHeaderKind kind, int index, unsigned char* name)
{
    unsigned char windowName[256] = {0};
    if (CPWindow* window = mModule->GetWindow())
        window->GetName(windowName);
    unsigned char lineName[256] = {0};
    if (CPTableHeaderView* header = GetHeaderView(kind))
        if (CPTableHeader* model = header->GetTableHeader()) {
            unsigned char face = 0;
            RGBColor colour{0, 0, 0};
            model->GetHeaderName(index, lineName, &face, &colour);
        }
    CPStrGet(kChartNameList, kChartNameIndex, name);
    CPStrInsertVar(name, 1, windowName);
    CPStrInsertVar(name, 2, lineName);
    return name;
}

bool ORVTableView::MakeGraph(CPPlateformWindowOwnerSupervisor& supervisor, CPTableHeaderKind kind, CPGraphicType type,
                             unsigned char* name, bool)
{
    // The chart reads this view: bound to it, it never outlives it.
    auto* chart = new ORVLifeDependantGraph(*this, supervisor, *this, kind, type, name, *mPositions);
    // Until IGraph succeeds the chart is deleted here on failure. Afterwards the pointer is
    // dropped, since the chart is bound to this view and DeleteAllDependants reaches it.
    try {
        chart->IGraph(nullptr, nullptr);
    } catch (...) {
        delete chart;
        throw;
    }
    return true;
}

// Moves whatever viewer the table gives up into `held`, and answers true only if it is the very
// one being opened. On false, `held` may still own another viewer, which is deleted with it.
bool ORVTableView::TakeOverCellViewer(CPCellViewer& viewer, std::unique_ptr<CPCellViewer>* held)
{
    *held = TakeCellViewer();
    return held->get() == &viewer;
}

bool ORVTableView::ViewCell(CPCellViewer& viewer)
{
    ORVDisplayDetailService& details = ORVGetDisplayDetailService();
    ORVDetailFilter& filter = details.GetCellFilter(viewer);
    std::unique_ptr<CPCellViewer> held;
    const bool owns = TakeOverCellViewer(viewer, &held);
    // `owns` tells the detail whether it may keep the viewer the filter came from. If this call
    // throws, `held` still deletes the viewer; it lets go only once the detail exists.
    details.CreateDetail(*this, static_cast<CPModelObject*>(gContainer), filter, mModule->GetMainDeviseCode(),
                         mModule->GetDeviseCode(), kTableDetailMode, *mPositions, *mPageSetups, owns);
    if (owns)
        (void)held.release();  // the detail's now
    return true;
}

void ORVTableCellsView::UpdateCursor(Point, Rect* area)
{
    // Gives the whole frame as the area in which the cursor holds, whatever the mouse position.
    GetFrame(area);
    CPSetCursor(0);
}
