/*
 * Turns the selection in the portfolio's table into the content of the lower pane. MakeSubView
 * lets the column of a single selected cell choose between the hint, the quote page and the
 * operations, and leaves other selections to DrillDown. MakeDetail and ViewHeader test
 * mNewSubViewContainer to know whether a pane is being filled; when it is null, the first opens a
 * window and the second declines. A display being made goes into mNewSubDisplay, while
 * DisplayTitreInfos replaces the current one in mSubDisplay.
 */
#include "app/account/displays/ORVMainWindowComptePortefeuilleDisplay.h"

#include <memory>
#include <utility>

#include "app/account/displays/ORVCompteDisplayJumps.h"
#include "app/account/document/ORVCompteAccess.h"
#include "app/account/document/ORVCompteStore.h"
#include "app/account/document/ORVSecurityQuotes.h"
#include "app/account/treasury/ORVCompteTitresTable.h"
#include "app/application/ORVContainer.h"
#include "app/details/ORVDetailFilter.h"
#include "app/displays/ORVMainWindowWebDisplay.h"
#include "app/mainwindow/ORVDisplayToolbarControls.h"
#include "app/mainwindow/ORVMainWindow.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPMenuBar.h"
#include "framework/core/CPStringUtils.h"
#include "framework/lists/CPTableSelection.h"
#include "framework/ui/CPButtons.h"
#include "framework/ui/CPViewToolbarView.h"
#include "framework/ui/CPWindow.h"

namespace {

// The settings record, the menus, the table's pane and the securities list.
constexpr ORVCompteTableDisplayValues kPortefeuilleValues{ORVCompteTitres::kModuleID, 2200, 2202, 1, 2401, true};
constexpr long kPortefeuilleKeepsItsPlace = 12;
constexpr ListTotauxViewMode kPortefeuilleDetailMode = 1;
// The one sub view id for which MakeSubView looks at the column; any other id goes straight to
// DrillDown.
constexpr short kPortefeuilleCellSubView = 1;

// What the lower pane shows for a single selected cell of that column.
enum class CellContent { kHint, kQuote, kOperations };

// Sorts the columns by what explains their figures. A column added to the table falls into the
// operations case unless it is listed here.
CellContent ContentOfColumn(int column)
{
    switch (column) {
        case kTitresColQteInitiale:
        case kTitresColPampInitial:
        case kTitresColGainFiscal:
        case kTitresColGainFiscalPercent:
        case kTitresColPampFinal: return CellContent::kHint;
        case kTitresColCours:
        case kTitresColValorisation:
        case kTitresColGainLatent:
        case kTitresColGainLatentPercent: return CellContent::kQuote;
        // Also taken for column 0, which MakeSubView passes when no single cell is selected, so
        // that DrillDown gets its chance with a selected header.
        default: return CellContent::kOperations;
    }
}

}  // namespace

ORVMainWindowComptePortefeuilleDisplay::ORVMainWindowComptePortefeuilleDisplay(ORVMainWindow* window, short documentID,
                                                                               short displayID,
                                                                               CPContainerView* container,
                                                                               ORVCompte* account)
    : ORVMainWindowCompteTableDisplay_T<ORVCompteTitres>(kPortefeuilleValues, window, documentID, displayID, container,
                                                         *account, true)
{
    // Called from this body and not from the base's constructor, where virtual calls would not yet
    // reach this class's AddToolbarItems and InitModule.
    Build();
}

void ORVMainWindowComptePortefeuilleDisplay::AddToolbarItems(CPViewToolbarView& toolbar)
{
    CPCommandHandler* module = static_cast<ORVCompteTitres*>(this);
    CPBroadcaster* broadcaster = static_cast<ORVCompteTitres*>(this);
    unsigned char image[256];
    unsigned char toolTip[256];
    mUpdateButton = new CPImageButton(
        CPUtf8ToPString("vtb_update_devises.tiff", image),
        CPUtf8ToPString("Mettre à jour les cours des titres", toolTip), module, broadcaster, kTitresUpdateAllCommand,
        ORVDisplayWindowOf(mMainWindow), &toolbar, 1, 0, CPViewToolbarButtonTop(), CPViewToolbarImageButtonWidth(),
        CPViewToolbarButtonHeight(), kPortefeuilleKeepsItsPlace, kCPMomentaryButton, nullptr, 0);
    toolbar.AddControl(mUpdateButton, kORVViewToolbarLeft);
    // The numbering goes on from the button's pane 1: the period control, the dates and the
    // currency from 2, then the table sizes at 5.
    AddPeriodAndCurrencyItems(toolbar, module, 2);
    AddTableSizesItem(toolbar, 5);
}

// Lower pane --------------------------------------------------------------------------

ORVMainWindowDisplay* ORVMainWindowComptePortefeuilleDisplay::MakeHint(CPContainerView& container)
{
    unsigned char hint[256];
    return MakeMessage(container, CPUtf8ToPString(kHint, hint));
}

std::unique_ptr<ORVMainWindowWebDisplay> ORVMainWindowComptePortefeuilleDisplay::MakeWebDisplay(
    CPContainerView& container)
{
    unsigned char noPage[1] = {0};
    // The portfolio module, seen as a window owner, supervises the web display; the cast names the
    // path through ORVCompteTitres.
    CPPlateformWindowOwnerSupervisor& supervisor = static_cast<CPWindowOwner&>(static_cast<ORVCompteTitres&>(*this));
    return std::make_unique<ORVMainWindowWebDisplay>(mMainWindow, mDocumentID, 0, &container, supervisor, noPage, true);
}

void ORVMainWindowComptePortefeuilleDisplay::ShowSelectedTitreInfos(ORVMainWindowWebDisplay& web)
{
    // A page that cannot be had leaves the pane empty, without a word.
    short id = 0;
    unsigned char error[256] = {0};
    if (GetSelectedTitre(&id))
        ORVSecurityQuotesOf(GetTitresCompte()).DisplayTitreInfosOnInternet(id, web.GetWebView(), error);
}

ORVMainWindowDisplay* ORVMainWindowComptePortefeuilleDisplay::MakeQuoteDisplay(CPContainerView& container)
{
    if (!TitreSelected())
        return MakeHint(container);
    // Held by a unique_ptr until the page has been asked for, so an exception on the way frees it;
    // release then gives it to the caller.
    std::unique_ptr<ORVMainWindowWebDisplay> web = MakeWebDisplay(container);
    ShowSelectedTitreInfos(*web);
    return web.release();
}

ORVMainWindowDisplay* ORVMainWindowComptePortefeuilleDisplay::MakeSubView(short subViewID, CPContainerView& container)
{
    ORVMainWindowTableView* table = GetTableView();
    CPTableSelection* selection = table ? table->GetSelection() : nullptr;
    // Stays 0 unless exactly one cell is selected. With two cells or a header selected,
    // ContentOfColumn(0) answers kOperations and the choice falls to DrillDown.
    int column = 0;
    if (selection && selection->GetSelectionKind() == kCPTableCellSelection && selection->GetNbOfItems() == 1) {
        CPTableSelectionItem cell;
        selection->GetNthItem(1, &cell);
        column = cell.fColumn;
    }
    if (subViewID == kPortefeuilleCellSubView) {
        switch (ContentOfColumn(column)) {
            case CellContent::kHint: return MakeHint(container);
            case CellContent::kQuote: return MakeQuoteDisplay(container);
            case CellContent::kOperations: break;
        }
    }
    // A null result means there is nothing to drill into, and the hint fills the pane instead.
    if (ORVMainWindowDisplay* made = DrillDown(subViewID))
        return made;
    return MakeHint(container);
}

void ORVMainWindowComptePortefeuilleDisplay::MakeDetail(ORVDetailFilter* filter)
{
    // Takes the filter at once, so each early return, and a detail that is refused, deletes it.
    // The caller must not use or delete it afterwards.
    std::unique_ptr<ORVDetailFilter> owned(filter);
    ORVMainWindowTableView* table = GetTableView();
    if (!owned || !table)
        return;
    const ORVCompteStore& compte = ORVCompteStoreOf(GetTitresCompte());
    auto* model = static_cast<CPModelObject*>(gContainer);
    const bool taken = mNewSubViewContainer
                           ? ViewCell(*table, model, *owned, GetMainDeviseCode(), GetDeviseCode(),
                                      kPortefeuilleDetailMode, compte.GetWindowPos(), compte.GetPageSetup(), true)
                           : OpenCell(*table, model, *owned, GetMainDeviseCode(), GetDeviseCode(),
                                      kPortefeuilleDetailMode, compte.GetWindowPos(), compte.GetPageSetup(), true);
    if (taken)
        (void)owned.release();  // the detail's now
}

// The kind and type of header are ignored: whichever header is selected, the pane shows the
// selected security. True is returned even when that gives the hint, since the pane has been
// filled.
bool ORVMainWindowComptePortefeuilleDisplay::ViewHeader(CPPlateformWindowOwnerSupervisor&, CPTableView&,
                                                        CPTableHeaderKind, CPGraphicType, unsigned char*,
                                                        ORVWindowPosSet&)
{
    if (!mNewSubViewContainer)
        return false;
    ORVMainWindowDisplay* made = MakeQuoteDisplay(*mNewSubViewContainer);
    // The new display is made and stored before the old one is deleted, so mNewSubDisplay never
    // points to a deleted display, and a failure while making the new one leaves the old in place.
    delete std::exchange(mNewSubDisplay, made);
    return true;
}

bool ORVMainWindowComptePortefeuilleDisplay::OpenHeader(CPPlateformWindowOwnerSupervisor&, CPTableView&,
                                                        CPTableHeaderKind, CPGraphicType, unsigned char*,
                                                        ORVWindowPosSet&)
{
    short id = 0;
    if (!GetSelectedTitre(&id))
        return false;
    EditTitre(id);
    return true;
}

void ORVMainWindowComptePortefeuilleDisplay::DisplayTitreInfos()
{
    // The old content's menu and display go before a new page is built in the same container.
    // Without a container the method stops there, with the pane emptied.
    ORVRemoveMenu(mSubViewMenu);
    mSubDisplay.reset();
    if (!mSubViewContainer)
        return;
    std::unique_ptr<ORVMainWindowWebDisplay> web = MakeWebDisplay(*mSubViewContainer);
    // Taken before the move, which leaves `web` null; the page is then loaded into a display that
    // mSubDisplay already owns. With no security selected the web display stays empty, and no hint
    // replaces it.
    ORVMainWindowWebDisplay& shown = *web;
    mSubDisplay = std::move(web);
    ShowSelectedTitreInfos(shown);
}

void ORVMainWindowComptePortefeuilleDisplay::DoCmdTitres()
{
    ShowListDisplay();
}
