/*
 * Links a table's selection to what is shown under the table. ORVTableSubViewOf turns the
 * selection into a number and ORVDrillDownBelow turns that number into a table command; the
 * display that answers it calls ORVViewCellBelow or ORVViewHeaderBelow, which both finish in
 * PutBelow. Nothing is kept here between calls: the sub-display and its menu live in the caller's
 * variables, reached through the references in ORVTableSubViewPlace, and the scroll position and
 * selection live in the caller's ORVDisplayState. The menu functions share the global menu bar and
 * do without it when it is null.
 */
#include "app/displays/ORVTableSubViews.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>

#include "app/displays/ORVDisplayDetails.h"
#include "app/displays/ORVSubDisplays.h"
#include "app/mainwindow/ORVDisplayState.h"
#include "app/mainwindow/ORVDisplayToolbarControls.h"
#include "app/mainwindow/ORVMainWindowDisplay.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPMenuBar.h"
#include "framework/core/CPPeriod.h"
#include "framework/core/CPStringUtils.h"
#include "framework/lists/CPTableCellsView.h"
#include "framework/lists/CPTableSelection.h"
#include "framework/lists/CPTableView.h"
#include "framework/ui/CPViewToolbarView.h"

namespace {

constexpr short kCellMenu = 9000;
constexpr unsigned long kViewFirstCell = 905;  // 906 a column header, 907 a line header
constexpr short kHeaderMenu = 133;
constexpr short kSubViewMenuBefore = 3;
constexpr long kTableEditMenu = 2;
constexpr short kTableStandardEditItems = 130;
constexpr long kTableItemsKeepTheirPlace = 12;
constexpr unsigned short kHintSize = 30;
constexpr short kHintWidth = 1024;
// Accents are UTF-8 bytes in hex escapes, each followed by a backslash or a letter that is not a
// hex digit, since the escape would otherwise swallow the next character. The \r marks part the
// three lines.
constexpr const char* kHint =
    "Cliquez sur une cellule pour afficher\rle d\xC3\xA9tail et sur un en-t\xC3\xAAte de ligne ou de colonne\rpour "
    "afficher un graphique.";

// Takes ownership of `made`. The exchange stores the new display before the old one is deleted, so
// place.made never names a deleted object. The callers hold `place` by value, but its `made` and
// `subViewMenu` are references, so the writes reach the display's own variables.
bool PutBelow(ORVTableSubViewPlace& place, ORVMainWindowDisplay* made, short menu)
{
    delete std::exchange(place.made, made);
    // A reference of 0 means no sub-view menu stands yet. A hidden sub-view still gets its
    // display, but leaves the reference at 0.
    if (place.visible && place.subViewMenu == 0 && gMenuBar)
        place.subViewMenu = gMenuBar->InsertMenu(menu, menu, kSubViewMenuBefore);
    return true;
}

}  // namespace

short ORVTableSubViewOf(CPTableView* table, bool subViewVisible)
{
    CPTableSelection* selection = table ? table->GetSelection() : nullptr;
    if (!subViewVisible || !selection || selection->GetNbOfItems() <= 0)
        return 0;
    // These numbers follow the order of the drill-down commands: cell, column, line.
    // ORVDrillDownBelow relies on it, so a kind added here needs a command at the matching offset.
    switch (selection->GetSelectionKind()) {
        case kCPTableCellSelection: return 1;
        case kCPTableColumnsSelection: return 2;
        case kCPTableRowsSelection: return 3;
        default: return 0;
    }
}

bool ORVDrillDownBelow(CPTableView* table, short subViewID)
{
    // The range is checked before the unsigned cast below: 0 would otherwise become command 904
    // and 4 would become 908.
    if (subViewID < 1 || subViewID > 3 || !table)
        return false;
    table->DoCommand(kViewFirstCell + static_cast<unsigned long>(subViewID - 1));
    // True says that the command was sent; whether a sub-display came of it shows only in what the
    // display holds afterwards.
    return true;
}

ORVMainWindowDisplay* ORVMakeTableHint(ORVMainWindow* window, short documentID, CPContainerView& container,
                                       const unsigned char* text)
{
    unsigned char message[256] = {0};
    // These are Pascal strings: the first byte is the length, so a zero there means empty, and 256
    // bytes hold the longest possible text of 255 characters.
    if (text && text[0] != 0)
        CPStrCopy(text, message);
    else
        CPUtf8ToPString(kHint, message);
    return new ORVMainWindowMessageSubDisplay(window, documentID, 0, &container, message, kHintSize, kHintWidth);
}

bool ORVViewCellBelow(ORVTableSubViewPlace place, ORVMainWindow* window, short documentID,
                      CPPlateformWindowOwnerSupervisor& supervisor, CPModelObject* model, ORVDetailFilter& filter,
                      DeviseCode mainCurrency, DeviseCode currency, ListTotauxViewMode mode,
                      ORVWindowPosSet& positions, ORVPageSetupSet& pageSetups, bool flag)
{
    // Without a container nothing is replaced: the earlier sub-display and its menu stay as they
    // were.
    if (!place.container)
        return false;
    // The detail is complete before PutBelow runs, so an exception while making it leaves the
    // earlier sub-display in place.
    std::unique_ptr<ORVMainWindowDisplay> made = ORVGetDisplayDetailService().MakeDetailSubDisplay(
        window, documentID, 0, place.container, supervisor, model, filter, mainCurrency, currency, mode, positions,
        pageSetups, flag);
    return PutBelow(place, made.release(), kCellMenu);
}

bool ORVViewHeaderBelow(ORVTableSubViewPlace place, ORVMainWindow* window, short documentID,
                        CPPlateformWindowOwnerSupervisor& supervisor, CPTableView& table, CPTableHeaderKind kind,
                        CPGraphicType type, unsigned char* name, ORVWindowPosSet& positions)
{
    if (!place.container)
        return false;
    return PutBelow(place,
                    new ORVMainWindowGraphSubDisplay(window, documentID, 0, place.container, supervisor, table, kind,
                                                     type, name, positions),
                    kHeaderMenu);
}

void ORVStoreTablePlace(CPTableView* table, ORVDisplayState& state)
{
    if (!table)
        return;
    table->GetScrollOrigin(&state.tableScroll.h, &state.tableScroll.v);
    // A table without a selection object still has its scroll position stored; the selection
    // fields then keep what they held.
    if (CPTableSelection* selection = table->GetSelection())
        selection->SaveSelection(state.tableSelection, &state.tableSelectionItem);
}

void ORVRestoreTablePlace(CPTableView* table, ORVDisplayState& state)
{
    if (!table)
        return;
    table->ScrollToOrigin(state.tableScroll.h, state.tableScroll.v);
    if (CPTableSelection* selection = table->GetSelection())
        selection->LoadSelection(state.tableSelection, state.tableSelectionItem);
}

void ORVEmptyTableSelection(CPTableView* table)
{
    // A table selection's select-all empties it.
    if (CPTableSelection* selection = table ? table->GetSelection() : nullptr)
        selection->SelectAll();
}

void ORVShowCurrentMonth(CPTableView* table, const CPMonthPeriod& period)
{
    CPTableCellsView* cells = table ? table->GetCellsView() : nullptr;
    if (!cells)
        return;
    unsigned short month = 0, year = 0;
    period.GetBeginMonthYear(&month, &year);
    // Zero-based column of the current month. For a period beginning in October 2023, February
    // 2024 gives 1 * 12 + 2 - 10 = 4, the fifth column. A period that begins later gives a
    // negative number.
    const long shown = (long(CPGetCurrentYear()) - year) * 12 + long(CPGetCurrentMonth()) - month;
    if (shown < 0 || shown >= period.GetNbOfMonths())
        return;
    // The cells are as wide as one another, and the table scrolls by whole
    // cells: the first whole cell from which the month's right edge is in
    // view, or the origin when it is in view from there.
    Rect visible{};
    cells->GetClipRect(&visible);
    // The first column's width stands for all of them. It is held in 64 bits so that the product
    // below has room, and a width of 0 must be turned away before the division.
    const std::int64_t width = table->GetCellWidth(0);
    if (width <= 0)
        return;
    // With cells 80 wide, a view of 500 and column 8, the month's right edge is at 720, so 220 lie
    // out of view. Rounded up to whole cells this is 240, and the view then spans 240 to 740. For
    // column 4 the edge is at 400, hidden is negative and the origin stays 0.
    const std::int64_t hidden = (shown + 1) * width - (visible.right - visible.left);
    const std::int64_t origin = hidden > 0 ? (hidden + width - 1) / width * width : 0;
    std::int32_t h = 0, v = 0;
    table->GetScrollOrigin(&h, &v);
    // Scrolls to the right only, and passes the present vertical position back so that the rows do
    // not move.
    if (origin > h)
        table->ScrollToOrigin(static_cast<std::int32_t>(origin), v);
}

ORVPeriodAndCurrencyItems ORVAddPeriodAndCurrencyItems(CPViewToolbarView& toolbar, CPPaneContainer* window,
                                                       CPCommandHandler* handler, const CPMonthPeriod& period,
                                                       ORVUserDocumentInterface* group, ORVPeriodAndCurrencyPanes panes)
{
    ORVPeriodAndCurrencyItems items;
    items.period = new ORVPeriodSegmentedControl(
        handler, nullptr, window, &toolbar, panes.period, 0, CPViewToolbarSegmentedControlTop(), 250,
        CPViewToolbarSegmentedControlHeight(), kTableItemsKeepTheirPlace, 1, 0, 0);
    toolbar.AddControl(items.period, kORVViewToolbarLeft);
    items.period->SelectPeriod(static_cast<short>(period.GetNbOfMonths()));
    unsigned char empty[1] = {0};
    items.text = new CPMainWindowPeriodStaticText(period, handler, nullptr, 0, window, &toolbar, panes.text, 0,
                                                  CPViewToolbarStaticTextTop(), 1024, CPViewToolbarStaticTextHeight(),
                                                  kTableItemsKeepTheirPlace, empty, 0);
    toolbar.AddControl(items.text, kORVViewToolbarLeft);
    if (group) {
        items.devises = new ORVDevisesPopUpButton(*group, handler, nullptr, kTableDevisesCommand, window, &toolbar,
                                                  panes.devises, 0, CPViewToolbarPopUpButtonTop(), 80,
                                                  CPViewToolbarPopUpButtonHeight(), kTableItemsKeepTheirPlace, 0, 0);
        toolbar.AddControl(items.devises, kORVViewToolbarRight);
    }
    return items;
}

long ORVInstallTableDisplayMenus(short editItems, short menu)
{
    if (!gMenuBar)
        return 0;
    ORVFillMenu(*gMenuBar, kTableEditMenu, editItems);
    return gMenuBar->InsertMenu(menu, menu, kSubViewMenuBefore);
}

// The first reference is the one ORVInstallTableDisplayMenus returned, the second the one PutBelow
// filled in. Both go to ORVRemoveMenu even without a menu bar, when they may be 0.
void ORVUninstallTableDisplayMenus(long& displayMenu, long& subViewMenu)
{
    if (gMenuBar)
        ORVFillMenu(*gMenuBar, kTableEditMenu, kTableStandardEditItems);
    ORVRemoveMenu(displayMenu);
    ORVRemoveMenu(subViewMenu);
}
