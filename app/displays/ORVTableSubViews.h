#pragma once
// What the table displays of a main window (an account's analyses, the
// group's budget, filters and portfolio) do with the sub-view under their
// table: which sub-view the table's selection asks for, the hint shown when
// it asks for none, and the sub-display a drill-down of the table leaves
// in the sub-view with its menu; the strip's period and currency items and
// the display's menus; and the table's place kept in a display's state.

#include "app/displays/ORVMainWindowCellViewer.h"

class CPCommandHandler;
class CPContainerView;
class CPMainWindowPeriodStaticText;
class CPMonthPeriod;
class CPPaneContainer;
class CPViewToolbarView;
class ORVDevisesPopUpButton;
class ORVPeriodSegmentedControl;
class ORVUserDocumentInterface;
class CPModelObject;
class CPPlateformWindowOwnerSupervisor;
class CPTableView;
class ORVDetailFilter;
class ORVDisplayState;
class ORVMainWindow;
class ORVMainWindowDisplay;
class ORVPageSetupSet;
class ORVWindowPosSet;

// The command of the table displays' currency pop-up: the module's, so the
// table changes currency and not the detail shown below.
constexpr unsigned long kTableDevisesCommand = 9200;

// The sub-view a table's selection asks for: 1 the first selected cell's
// detail, 2 the selected column's chart, 3 the selected line's chart; 0 the
// hint, also while the sub-view is hidden or nothing is selected.
short ORVTableSubViewOf(CPTableView* table, bool subViewVisible);

// Sub-views 1 to 3: the table's drill-down of that kind (905 to 907) is
// sent, which leaves its sub-display through the display's ViewCell or
// ViewHeader; false for another sub-view or no table.
bool ORVDrillDownBelow(CPTableView* table, short subViewID);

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

// The table's scroll position and selection into the state, and back; the
// selection emptied (a first visit). Nothing for a null table.
void ORVStoreTablePlace(CPTableView* table, ORVDisplayState& state);
void ORVRestoreTablePlace(CPTableView* table, ORVDisplayState& state);
void ORVEmptyTableSelection(CPTableView* table);
// For a table of the period's months across: scrolls it so that the
// current month's column is in view, the months before it filling the
// view to its left; nothing when the current month lies outside the period.
void ORVShowCurrentMonth(CPTableView* table, const CPMonthPeriod& period);

// The pane ids of the period control, the period text and the currency
// pop-up of a strip: `firstPane` and the two after it, or each its own.
struct ORVPeriodAndCurrencyPanes {
    ORVPeriodAndCurrencyPanes(unsigned int firstPane) : period(firstPane), text(firstPane + 1), devises(firstPane + 2)
    {
    }
    ORVPeriodAndCurrencyPanes(unsigned int period, unsigned int text, unsigned int devises)
        : period(period), text(text), devises(devises)
    {
    }
    unsigned int period, text, devises;
};

// The period control (its segment of the period's length chosen), the
// period text and, with a group, the group's currency pop-up (command 9200)
// of a table display's strip, in their panes, sending to `handler`; the
// pop-up is null without a group.
struct ORVPeriodAndCurrencyItems {
    ORVPeriodSegmentedControl* period = nullptr;
    CPMainWindowPeriodStaticText* text = nullptr;
    ORVDevisesPopUpButton* devises = nullptr;
};
ORVPeriodAndCurrencyItems ORVAddPeriodAndCurrencyItems(CPViewToolbarView& toolbar, CPPaneContainer* window,
                                                       CPCommandHandler* handler, const CPMonthPeriod& period,
                                                       ORVUserDocumentInterface* group,
                                                       ORVPeriodAndCurrencyPanes panes);

// Menu 2 filled from description `editItems` and the display's menu
// `menu` inserted before menu 3: its reference (0 without a menu bar).
long ORVInstallTableDisplayMenus(short editItems, short menu);
// Menu 2 back to description 130; the display's menu and the sub-view's
// menu taken out.
void ORVUninstallTableDisplayMenus(long& displayMenu, long& subViewMenu);
