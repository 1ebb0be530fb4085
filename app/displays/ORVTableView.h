#pragma once
// The application's table pane: a table view that charts its rows and
// columns, bound to a module. It keeps its display settings (sizes, fonts,
// the swap of rows and columns) as one record of a set of the owning
// document, read when its views are built and written as its owner ends it
// (Ending); it adds a "Détail de la ligne" item per table line to a cell's
// menu, names and makes the chart windows of its header lines, and deletes
// what is bound to it (its charts among them) when it goes.

#include "app/application/ORVResourceSets.h"
#include "framework/core/CPLifeControler.h"
#include "framework/drawing/views/CPTableGraph.h"
#include "framework/lists/CPTableCellsView.h"

class ORVModule;
class ORVPageSetupSet;
class ORVWindowPosSet;

class ORVTableView : public CPGraphTableView, public CPLifeControler {
public:
    // The module (its window-owner supervisor is the table's) and the sets
    // are not owned and outlive the view.
    ORVTableView(ORVModule& module, CPTable& table, CPResourceSet_T<CPTableDisplayInfos>& displaySettings,
                 short displaySettingsID, ORVWindowPosSet& positions, ORVPageSetupSet& pageSetups,
                 CPTableTopLeft& topLeft, CPTableHeader& columnHeader, CPTableHeader& rowHeader,
                 CPPaneContainer* window, CPPane* parent, unsigned int paneId, long left, long top, long width,
                 long height, long resizing);
    // Deletes what is bound to the view; it writes nothing.
    ~ORVTableView() override;
    // Its owner ends: the display settings, then what is bound to the view
    // and goes with it (its chart windows' settings), are written; both are
    // tried, the first failure reaches the caller.
    void Ending();

    // The views, then the stored display settings.
    void ITableView() override;
    // The framework's copy and export items, a separator, then one
    // "Détail de la ligne" item per table line.
    short AddMenuItems(CPCell cell, CPMenu& menu) override;
    // A "Détail de la ligne" item chosen in the menu opens the cell for its
    // line in a window; any other item is the framework's.
    void HandleMenuItem(CPCell cell, bool fromMainMenu, CPMenu& menu, short menuID, short item) override;
    using CPTableView::AddMenuItems;
    using CPTableView::HandleMenuItem;
    // "<window name> {Graphique : <line name>}".
    unsigned char* GetGraphName(CPTableHeaderKind kind, int index, unsigned char* name) override;
    // A chart window over this table, bound to it; the flag is not used.
    bool MakeGraph(CPPlateformWindowOwnerSupervisor& supervisor, CPTableHeaderKind kind, CPGraphicType type,
                   unsigned char* name, bool flag) override;

    // The stored record, when there is one, replaces the defaults.
    virtual void LoadDisplayInfos();
    // The present settings, under the view's id with an empty name.
    virtual void SaveDisplayInfos();
    // A detail window of the cell the table opened (its detail filter).
    virtual bool ViewCell(CPCellViewer& viewer);
    using CPGraphTableView::ViewCell;

    ORVModule& GetModule() const { return *mModule; }
    ORVWindowPosSet& GetWindowPositions() const { return *mPositions; }
    ORVPageSetupSet& GetPageSetups() const { return *mPageSetups; }
    short GetDisplaySettingsID() const { return mDisplaySettingsID; }
    // The number of the framework's items in the last cell menu built.
    short GetFrameworkMenuItems() const { return mFrameworkMenuItems; }

protected:
    // During the table's cell opening: whether the view now owns `viewer`
    // (the table handed it over), so that a detail may take it.
    bool TakeOverCellViewer(CPCellViewer& viewer, std::unique_ptr<CPCellViewer>* held);

private:
    ORVModule* mModule;
    CPResourceSet_T<CPTableDisplayInfos>* mDisplaySettings;
    short mDisplaySettingsID;
    ORVPageSetupSet* mPageSetups;
    ORVWindowPosSet* mPositions;
    short mFrameworkMenuItems = 0;
};

// A cells view whose cursor is the arrow wherever the mouse is. Nothing
// builds one today.
class ORVTableCellsView : public CPTableCellsView {
public:
    using CPTableCellsView::CPTableCellsView;
    void UpdateCursor(Point where, Rect* area) override;
};
