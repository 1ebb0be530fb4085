#include "app/displays/ORVTableSubViews.h"

#include <memory>
#include <utility>

#include "app/displays/ORVDisplayDetails.h"
#include "app/displays/ORVSubDisplays.h"
#include "framework/core/CPMenuBar.h"
#include "framework/core/CPStringUtils.h"
#include "framework/lists/CPTableSelection.h"
#include "framework/lists/CPTableView.h"

namespace {

constexpr short kCellMenu = 9000;
constexpr short kHeaderMenu = 133;
constexpr short kSubViewMenuBefore = 3;
constexpr unsigned short kHintSize = 30;
constexpr short kHintWidth = 1024;
constexpr const char* kHint =
    "Cliquez sur une cellule pour afficher\rle d\xC3\xA9tail et sur un en-t\xC3\xAAte de ligne ou de colonne\rpour "
    "afficher un graphique.";

bool PutBelow(ORVTableSubViewPlace& place, ORVMainWindowDisplay* made, short menu)
{
    delete std::exchange(place.made, made);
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
    switch (selection->GetSelectionKind()) {
        case kCPTableCellSelection: return 1;
        case kCPTableColumnsSelection: return 2;
        case kCPTableRowsSelection: return 3;
        default: return 0;
    }
}

ORVMainWindowDisplay* ORVMakeTableHint(ORVMainWindow* window, short documentID, CPContainerView& container,
                                       const unsigned char* text)
{
    unsigned char message[256] = {0};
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
    if (!place.container)
        return false;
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
