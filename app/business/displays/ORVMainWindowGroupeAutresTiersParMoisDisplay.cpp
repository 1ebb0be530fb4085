/*
 * Registers the maker for the other third parties' month table under its single display id; the
 * class is defined wholly in its header.
 */
#include "app/business/displays/ORVMainWindowGroupeAutresTiersParMoisDisplay.h"

#include "app/mainwindow/ORVGroupeDisplayIDs.h"
#include "app/business/displays/ORVBusinessDisplayMaker.h"

void ORVRegisterGroupeAutresTiersParMoisDisplay(ORVMainWindowRegistry& registry)
{
    ORVRegisterGroupeBusinessDisplay<ORVMainWindowGroupeAutresTiersParMoisDisplay>(
        registry, kORVGroupeSuiviAutresTiersDisplay, kORVGroupeSuiviAutresTiersDisplay);
}
