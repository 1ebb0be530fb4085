#pragma once
// What the account displays give the main windows: the account's entries
// in the displays column and the displays they build.

class ORVCompte;
class ORVCompteDocumentInterface;
class ORVMainWindowRegistry;

// Registers the account's document item and its displays.
void ORVRegisterCompteDisplays(ORVMainWindowRegistry& registry);
// Each part of it: the account's entries in the displays column, and the
// register display (2001).
void ORVRegisterCompteItem(ORVMainWindowRegistry& registry);
void ORVRegisterCompteListDisplay(ORVMainWindowRegistry& registry);
// The treasury curve (2002), bank web page (2003), online statements
// (2004), bank statements (2005) and notes (2500) displays.
void ORVRegisterCompteTreasuryDisplays(ORVMainWindowRegistry& registry);
// The account behind a window's account document, null for none.
ORVCompte* ORVCompteOf(ORVCompteDocumentInterface* compte);
