#pragma once
// What the account displays give the main windows: the account's entries
// in the displays column and the displays they build.

#include "app/account/document/ORVCompteAccess.h"
#include "app/mainwindow/ORVMainWindowRegistry.h"

class ORVCompte;
class ORVCompteDocumentInterface;

// Registers the account's document item and its displays.
void ORVRegisterCompteDisplays(ORVMainWindowRegistry& registry);
// Each part of it: the account's entries in the displays column, and the
// register display (2001).
void ORVRegisterCompteItem(ORVMainWindowRegistry& registry);
void ORVRegisterCompteListDisplay(ORVMainWindowRegistry& registry);
// The treasury curve (2002), bank web page (2003), online statements
// (2004), bank statements (2005) and notes (2500) displays.
void ORVRegisterCompteTreasuryDisplays(ORVMainWindowRegistry& registry);
// The portfolio (2400) and preferences (2901) displays.
void ORVRegisterComptePagesDisplays(ORVMainWindowRegistry& registry);

// Registers display `Display` (its id Display::kDisplayID), made with
// (window, document, id, container, account); none without an account.
template <class Display>
void ORVRegisterCompteRefDisplay(ORVMainWindowRegistry& registry)
{
    registry.RegisterDisplays(
        Display::kDisplayID, Display::kDisplayID, [](const ORVDisplayMakeArgs& args) -> ORVMainWindowDisplay* {
            ORVCompte* compte = ORVCompteOf(args.compte);
            if (!compte)
                return nullptr;
            return new Display(&args.window, args.documentID, args.displayID, args.container, *compte);
        });
}
