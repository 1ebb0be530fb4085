#pragma once
// What the group's window gives the main windows: the group's entries in
// the displays column and the group displays built so far.

class ORVMainWindowRegistry;

// The group's document item and its accounts list (1001 to 1003).
void ORVRegisterGroupeDisplays(ORVMainWindowRegistry& registry);
void ORVRegisterGroupeItem(ORVMainWindowRegistry& registry);
void ORVRegisterGroupeComptesDisplay(ORVMainWindowRegistry& registry);
