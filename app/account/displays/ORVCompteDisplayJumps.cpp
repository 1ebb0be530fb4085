/*
 * Takes the main window to a display of a given account, and swaps the menus that a display brings
 * with it.
 */
#include "app/account/displays/ORVCompteDisplayJumps.h"

#include "app/account/document/ORVCompteAccess.h"
#include "app/application/ORVDocumentInterfaces.h"
#include "app/mainwindow/ORVMainWindow.h"
#include "app/mainwindow/ORVMainWindowDisplay.h"
#include "framework/core/CPMenuBar.h"

bool ORVShowCompteDisplay(ORVMainWindow& window, ORVCompte& compte, short displayID)
{
    ORVUserDocumentInterface* group = ORVCurrentUserDocument();
    short compteID = 0;
    short documentID = 0;
    // Each lookup needs the result of the one before, so the order is fixed. All of them come
    // before the first selection, so a failure leaves the window as it was.
    if (!group || !group->GetCompteID(ORVCompteDocumentOf(compte), &compteID) ||
        !window.FindCompteDocumentID(compteID, &documentID))
        return false;
    // The document item goes first, so that the display is then chosen for this account.
    window.SelectDocumentItem(documentID, false, true);
    window.SelectDisplay(displayID, false);
    return true;
}

CPWindow* ORVDisplayWindowOf(ORVMainWindow* window)
{
    return window ? window->GetWindow() : nullptr;
}

namespace {

constexpr long kDisplaysEditMenu = 2;
constexpr short kDisplaysPlainEditItems = 130;
constexpr long kDisplaysBeforeWindowMenu = 3;

}  // namespace

long ORVInsertDisplayMenus(short editItems, short menu)
{
    if (!gMenuBar)
        return 0;
    ORVFillMenu(*gMenuBar, kDisplaysEditMenu, editItems);
    return gMenuBar->InsertMenu(menu, menu, kDisplaysBeforeWindowMenu);
}

void ORVRemoveDisplayMenus(long& menu)
{
    if (gMenuBar)
        ORVFillMenu(*gMenuBar, kDisplaysEditMenu, kDisplaysPlainEditItems);
    // Runs outside the test, so it also receives the 0 that ORVInsertDisplayMenus returns without
    // a menu bar.
    ORVRemoveMenu(menu);
}
