/*
 * Fills the main window's registry with makers for the account's item and displays; the lambdas
 * passed here build nothing until they are called. A display maker turns the request's account
 * into an ORVCompte, gives back null when there is none, and otherwise creates the display with
 * the request's window, ids and container. ORVRegisterCompteDisplays runs the whole set, one call
 * per group, and some groups are defined beside their own displays. The makers here capture
 * nothing, so what a display needs has to come through the maker's arguments.
 */
#include "app/account/displays/ORVCompteDisplays.h"

#include "app/account/displays/ORVMainWindowCompteBilanAffectationsDisplay.h"
#include "app/account/displays/ORVMainWindowCompteBilanDisplay.h"
#include "app/account/displays/ORVMainWindowCompteDetailDisplay.h"
#include "app/account/displays/ORVMainWindowCompteFiltresDisplay.h"
#include "app/account/displays/ORVMainWindowCompteInternetDisplay.h"
#include "app/account/displays/ORVMainWindowCompteItem.h"
#include "app/account/displays/ORVMainWindowCompteListeDisplays.h"
#include "app/account/displays/ORVMainWindowCompteListDisplay.h"
#include "app/account/displays/ORVMainWindowCompteNotesDisplay.h"
#include "app/account/displays/ORVMainWindowComptePortefeuilleDisplay.h"
#include "app/account/displays/ORVMainWindowComptePrefsDisplay.h"
#include "app/account/displays/ORVMainWindowCompteRelevesDisplay.h"
#include "app/account/displays/ORVMainWindowCompteTresoDisplay.h"
#include "app/account/displays/ORVMainWindowCompteWebDisplay.h"
#include "app/account/document/ORVCompteFacets.h"
#include "app/mainwindow/ORVMainWindow.h"
#include "app/mainwindow/ORVMainWindowRegistry.h"

void ORVRegisterCompteDisplays(ORVMainWindowRegistry& registry)
{
    ORVRegisterCompteItem(registry);
    ORVRegisterCompteListDisplay(registry);
    ORVRegisterCompteBilanDisplays(registry);
    ORVRegisterCompteAffectationsDisplays(registry);
    ORVRegisterCompteDetailDisplay(registry);
    ORVRegisterCompteFiltresDisplays(registry);
    ORVRegisterCompteTreasuryDisplays(registry);
    ORVRegisterCompteListeDisplays(registry);
    ORVRegisterComptePagesDisplays(registry);
}

void ORVRegisterCompteItem(ORVMainWindowRegistry& registry)
{
    registry.RegisterDocumentItem(
        ORVDocumentItemKind::kCompteItem, [](ORVMainWindow& window, ORVMainWindowDisplayView& displays) {
            // This maker gets no ORVDisplayMakeArgs, so the account is read from the window at the
            // moment the item is made.
            return new ORVMainWindowCompteItem(window, displays, ORVCompteOf(window.GetCompte()));
        });
}

void ORVRegisterCompteListDisplay(ORVMainWindowRegistry& registry)
{
    constexpr short id = ORVMainWindowCompteListDisplay::kDisplayID;
    registry.RegisterDisplays(id, id, [](const ORVDisplayMakeArgs& args) -> ORVMainWindowDisplay* {
        ORVCompte* compte = ORVCompteOf(args.compte);
        if (!compte)
            return nullptr;
        // The constructor is given the account itself, hence the null test before the dereference.
        // RegisterCompteDisplay below hands over a pointer, which is why this display has a maker
        // of its own.
        return new ORVMainWindowCompteListDisplay(&args.window, args.documentID, args.displayID, args.container,
                                                  *compte);
    });
}

namespace {

// Display `D` of the window's account, made with (window, document, id,
// container, account).
template <class D>
void RegisterCompteDisplay(ORVMainWindowRegistry& registry)
{
    constexpr short id = D::kDisplayID;
    registry.RegisterDisplays(id, id, [](const ORVDisplayMakeArgs& args) -> ORVMainWindowDisplay* {
        ORVCompte* compte = ORVCompteOf(args.compte);
        if (!compte)
            return nullptr;
        // D must derive from ORVMainWindowDisplay and take the account as a pointer in last place;
        // a display that takes a reference goes through ORVRegisterCompteRefDisplay instead. The
        // pointer is not kept here, so the caller alone holds the new display.
        return new D(&args.window, args.documentID, args.displayID, args.container, compte);
    });
}

}  // namespace

void ORVRegisterCompteTreasuryDisplays(ORVMainWindowRegistry& registry)
{
    RegisterCompteDisplay<ORVMainWindowCompteTresoDisplay>(registry);
    RegisterCompteDisplay<ORVMainWindowCompteWebDisplay>(registry);
    RegisterCompteDisplay<ORVMainWindowCompteInternetDisplay>(registry);
    RegisterCompteDisplay<ORVMainWindowCompteRelevesDisplay>(registry);
    RegisterCompteDisplay<ORVMainWindowCompteNotesDisplay>(registry);
}

void ORVRegisterComptePagesDisplays(ORVMainWindowRegistry& registry)
{
    RegisterCompteDisplay<ORVMainWindowComptePortefeuilleDisplay>(registry);
    RegisterCompteDisplay<ORVMainWindowComptePrefsDisplay>(registry);
}
