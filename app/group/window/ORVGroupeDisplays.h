#pragma once
// What the group's window gives the main windows: the group's entries in
// the displays column and the group displays built so far.

class ORVMainWindowRegistry;

// The group's document item, its accounts list (1001 to 1003), detail and
// search, budget and filters.
void ORVRegisterGroupeDisplays(ORVMainWindowRegistry& registry);
void ORVRegisterGroupeItem(ORVMainWindowRegistry& registry);
void ORVRegisterGroupeComptesDisplay(ORVMainWindowRegistry& registry);
// The group's detail (1500) and operation search (1501).
void ORVRegisterGroupeDetailDisplays(ORVMainWindowRegistry& registry);
// The group's budget (1207, and 3110 and 3111 of the business budget bar)
// and its totals per filter sheet (1301 to 1399).
void ORVRegisterGroupeBudgetDisplays(ORVMainWindowRegistry& registry);
void ORVRegisterGroupeFiltresDisplays(ORVMainWindowRegistry& registry);
// The group's schedule (1004) and treasury forecast (1005).
void ORVRegisterGroupePlanningDisplays(ORVMainWindowRegistry& registry);
// The group's settings (1901).
void ORVRegisterGroupePrefsDisplay(ORVMainWindowRegistry& registry);
// The group's reference lists: currencies (1902), categories (1903, 3101,
// 3112), budget items (1905, 3113), payment modes (1907), colours (1908)
// and assignments (3071).
void ORVRegisterGroupeListeDisplays(ORVMainWindowRegistry& registry);
// The update of the group's exchange rates (1909).
void ORVRegisterUpdateDevisesDisplay(ORVMainWindowRegistry& registry);
