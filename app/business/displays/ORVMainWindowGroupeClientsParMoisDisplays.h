#pragma once
// The group's customers (3032) and suppliers (3042) by month in a main
// window, each under its section's bar; "Tiers…" shows the section's list
// (3031, 3041) in its place. Both keep the layout record of every table of
// third parties.

#include "app/business/displays/ORVMainWindowGroupeSubTiersParMoisDisplay.h"

class ORVMainWindowRegistry;

class ORVMainWindowGroupeClientsParMoisDisplay
    : public ORVMainWindowGroupeSubTiersParMoisDisplay_T<ORVUserClients, 3031> {
public:
    using ORVMainWindowGroupeSubTiersParMoisDisplay_T::ORVMainWindowGroupeSubTiersParMoisDisplay_T;
};

class ORVMainWindowGroupeFournisseursParMoisDisplay
    : public ORVMainWindowGroupeSubTiersParMoisDisplay_T<ORVUserFournisseurs, 3041> {
public:
    using ORVMainWindowGroupeSubTiersParMoisDisplay_T::ORVMainWindowGroupeSubTiersParMoisDisplay_T;
};

// The two tables' makers for their display ids.
void ORVRegisterGroupeClientsParMoisDisplays(ORVMainWindowRegistry& registry);
