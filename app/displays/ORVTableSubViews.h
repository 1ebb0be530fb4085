#pragma once
// What the table displays of a main window (an account's analyses, the
// group's budget, filters and portfolio) do with the sub-view under their
// table: which sub-view the table's selection asks for, the hint shown when
// it asks for none, and the sub-display a drill-down of the table leaves
// in the sub-view with its menu.

#include "app/displays/ORVMainWindowCellViewer.h"

class CPContainerView;
class CPModelObject;
class CPPlateformWindowOwnerSupervisor;
class CPTableView;
class ORVDetailFilter;
class ORVMainWindow;
class ORVMainWindowDisplay;
class ORVPageSetupSet;
class ORVWindowPosSet;

// The sub-view a table's selection asks for: 1 the first selected cell's
// detail, 2 the selected column's chart, 3 the selected line's chart; 0 the
// hint, also while the sub-view is hidden or nothing is selected.
short ORVTableSubViewOf(CPTableView* table, bool subViewVisible);

// The hint under a table, three lines of 30 points for a width of 1024, or
// `text` instead when it is not empty.
ORVMainWindowDisplay* ORVMakeTableHint(ORVMainWindow* window, short documentID, CPContainerView& container,
                                       const unsigned char* text = nullptr);

// What a cell or a header of the table makes in the sub-view being built:
// the sub-display replaces `made` (one left before goes), and while the
// sub-view shows, `menu` (9000 "Détail" for a cell, 133 "Graphique" for a
// header) goes into the menu bar before menu 3 unless a sub-view menu
// stands there already (`subViewMenu`, removed by the next sub-view).
struct ORVTableSubViewPlace {
    CPContainerView* container;  // the new sub-view's
    ORVMainWindowDisplay*& made;
    long& subViewMenu;
    bool visible;
};
bool ORVViewCellBelow(ORVTableSubViewPlace place, ORVMainWindow* window, short documentID,
                      CPPlateformWindowOwnerSupervisor& supervisor, CPModelObject* model, ORVDetailFilter& filter,
                      DeviseCode mainCurrency, DeviseCode currency, ListTotauxViewMode mode,
                      ORVWindowPosSet& positions, ORVPageSetupSet& pageSetups, bool flag);
bool ORVViewHeaderBelow(ORVTableSubViewPlace place, ORVMainWindow* window, short documentID,
                        CPPlateformWindowOwnerSupervisor& supervisor, CPTableView& table, CPTableHeaderKind kind,
                        CPGraphicType type, unsigned char* name, ORVWindowPosSet& positions);
