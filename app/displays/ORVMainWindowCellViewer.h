#pragma once
// The drill-down of the main window's table displays. A table display is
// also an ORVMainWindowCellViewer: a click on a cell shows the operations
// behind it (a detail), a click on a header line a chart of that line,
// either in the display's sub-view (ViewCell, ViewHeader, which the display
// implements) or in a window of their own (OpenCell, OpenHeader). Windows
// opened with a life controller (the display's module) close when it goes.
//
// ORVMainWindowTableView is the table pane of such displays: it hands the
// table's cell and header drill-downs to the display's cell viewer.

#include "app/displays/ORVTableView.h"
#include "app/records/ORVCompteViewPrefs.h"
#include "app/records/ORVRecordLayout.h"

class CPLifeControler;
class CPModelObject;
class ORVDetailFilter;

class ORVMainWindowCellViewer {
public:
    // The controller (not owned, may be null) binds the windows opened.
    explicit ORVMainWindowCellViewer(CPLifeControler* controller);
    virtual ~ORVMainWindowCellViewer();
    ORVMainWindowCellViewer(const ORVMainWindowCellViewer&) = delete;
    ORVMainWindowCellViewer& operator=(const ORVMainWindowCellViewer&) = delete;

    // Each answers whether a detail took the filter; with `flag` that
    // detail owns it.
    virtual bool ViewCell(CPPlateformWindowOwnerSupervisor& supervisor, CPModelObject* model, ORVDetailFilter& filter,
                          DeviseCode mainCurrency, DeviseCode currency, ListTotauxViewMode mode,
                          ORVWindowPosSet& positions, ORVPageSetupSet& pageSetups, bool flag) = 0;
    // The detail in a window of its own, bound to the controller when there
    // is one.
    virtual bool OpenCell(CPPlateformWindowOwnerSupervisor& supervisor, CPModelObject* model, ORVDetailFilter& filter,
                          DeviseCode mainCurrency, DeviseCode currency, ListTotauxViewMode mode,
                          ORVWindowPosSet& positions, ORVPageSetupSet& pageSetups, bool flag);
    virtual bool ViewHeader(CPPlateformWindowOwnerSupervisor& supervisor, CPTableView& table, CPTableHeaderKind kind,
                            CPGraphicType type, unsigned char* name, ORVWindowPosSet& positions) = 0;
    // The chart in a window of its own, bound to the table view it reads
    // when the view binds lives (an ORVTableView), else to the controller.
    virtual bool OpenHeader(CPPlateformWindowOwnerSupervisor& supervisor, CPTableView& table, CPTableHeaderKind kind,
                            CPGraphicType type, unsigned char* name, ORVWindowPosSet& positions);

    CPLifeControler* GetLifeController() const { return mLifeController; }

private:
    CPLifeControler* mLifeController;
};

class ORVMainWindowTableView : public ORVTableView {
public:
    // The cell viewer (not owned, may be null) is the display's.
    ORVMainWindowTableView(ORVMainWindowCellViewer* cellViewer, ORVModule& module, CPTable& table,
                           CPResourceSet_T<CPTableDisplayInfos>& displaySettings, short displaySettingsID,
                           ORVWindowPosSet& positions, ORVPageSetupSet& pageSetups, CPTableTopLeft& topLeft,
                           CPTableHeader& columnHeader, CPTableHeader& rowHeader, CPPaneContainer* window,
                           CPPane* parent, unsigned int paneId, long left, long top, long width, long height,
                           long resizing);
    ORVMainWindowTableView(ORVModule& module, CPTable& table, CPResourceSet_T<CPTableDisplayInfos>& displaySettings,
                           short displaySettingsID, ORVWindowPosSet& positions, ORVPageSetupSet& pageSetups,
                           CPTableTopLeft& topLeft, CPTableHeader& columnHeader, CPTableHeader& rowHeader,
                           CPPaneContainer* window, CPPane* parent, unsigned int paneId, long left, long top,
                           long width, long height, long resizing);

    // The cell the table opened goes to the cell viewer: in a window of its
    // own when `open`, else in the display's sub-view. Without a cell
    // viewer: a beep, and false.
    bool ViewCell(CPCellViewer& cell, bool open) override;
    using ORVTableView::ViewCell;
    // The same for a header line's chart.
    bool MakeGraph(CPPlateformWindowOwnerSupervisor& supervisor, CPTableHeaderKind kind, CPGraphicType type,
                   unsigned char* name, bool open) override;

    ORVMainWindowCellViewer* GetCellViewer() const { return mCellViewer; }

private:
    ORVMainWindowCellViewer* mCellViewer;
};
