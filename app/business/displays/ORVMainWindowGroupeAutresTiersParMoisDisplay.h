#pragma once
// The group's other third parties by month in a main window (3059), under
// the other parties' bar; "Tiers…" shows the other parties' list (3058).

#include "app/business/displays/ORVMainWindowGroupeSubTiersParMoisDisplay.h"

class ORVMainWindowRegistry;

class ORVMainWindowGroupeAutresTiersParMoisDisplay
    : public ORVMainWindowGroupeSubTiersParMoisDisplay_T<ORVUserAutresTiers, 3058> {
public:
    using ORVMainWindowGroupeSubTiersParMoisDisplay_T::ORVMainWindowGroupeSubTiersParMoisDisplay_T;
};

void ORVRegisterGroupeAutresTiersParMoisDisplay(ORVMainWindowRegistry& registry);
