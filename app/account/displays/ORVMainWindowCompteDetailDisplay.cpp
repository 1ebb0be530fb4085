/*
 * Shows the account's detail as a main window display, built over a filter that the display may
 * own. The constructor draws currency, window position and page setup from the account's store,
 * the registered maker supplies a fresh filter, and FilterMustDie ends the display when its filter
 * goes.
 */
#include "app/account/displays/ORVMainWindowCompteDetailDisplay.h"

#include "app/account/displays/ORVCompteDisplays.h"
#include "app/account/document/ORVCompteAccess.h"
#include "app/account/document/ORVCompteStore.h"
#include "app/application/ORVDocumentInterfaces.h"
#include "app/details/ORVDetailFilter.h"
#include "app/mainwindow/ORVMainWindowRegistry.h"

ORVMainWindowCompteDetailDisplay::ORVMainWindowCompteDetailDisplay(ORVMainWindow* window, short documentID,
                                                                   short displayID, CPContainerView* container,
                                                                   ORVCompte& compte, ORVDetailFilter& filter,
                                                                   ListTotauxViewMode mode, bool ownsFilter)
    : ORVMainWindowDetailDisplay_T(window, documentID, displayID, container, &compte, ORVCurrentUserDocument(),
                                   "Ouvrir une nouvelle fenêtre de Détail", compte, ORVCompteWindowOwnerOf(compte),
                                   &ORVCompteModelObjectOf(compte), filter, ORVCompteStoreOf(compte).GetCompteDevise(),
                                   ORVCompteStoreOf(compte).GetCompteDevise(), mode,
                                   ORVCompteStoreOf(compte).GetWindowPos(), ORVCompteStoreOf(compte).GetPageSetup(),
                                   ownsFilter)
{
}

void ORVMainWindowCompteDetailDisplay::FilterMustDie()
{
    // Deleting here as well would destroy the display twice, since the window deletes those it has
    // left.
    if (mMainWindow && mMainWindow->HoldsLeftDisplay(*this))
        return;
    if (mMainWindow)
        mMainWindow->RemoveDisplay(*this);
    // Nothing may touch the object after this, the caller included, and it must have been created
    // with new, as the maker below does.
    delete this;
}

void ORVRegisterCompteDetailDisplay(ORVMainWindowRegistry& registry)
{
    constexpr short id = ORVMainWindowCompteDetailDisplay::kDisplayID;
    registry.RegisterDisplays(id, id, [](const ORVDisplayMakeArgs& args) -> ORVMainWindowDisplay* {
        ORVCompte* compte = ORVCompteOf(args.compte);
        // Tested before the filter is made, so that this early return leaves no filter without an
        // owner.
        if (!compte)
            return nullptr;
        // The display's detail owns it from its construction.
        ORVDetailFilter& owned = ORVMakePlainDetailFilter(true);
        // The final true is ownsFilter, which must go with a filter made just for this display.
        return new ORVMainWindowCompteDetailDisplay(&args.window, args.documentID, args.displayID, args.container,
                                                    *compte, owned, kTotauxBySign, true);
    });
}
