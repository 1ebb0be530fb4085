/*
 * Registers the customers' and the suppliers' by-month tables through one shared maker template;
 * each passes its own id for both id arguments, so neither maker answers for the other's table.
 */
#include "app/business/displays/ORVMainWindowGroupeClientsParMoisDisplays.h"

#include "app/mainwindow/ORVGroupeDisplayIDs.h"
#include "app/business/displays/ORVBusinessDisplayMaker.h"

void ORVRegisterGroupeClientsParMoisDisplays(ORVMainWindowRegistry& registry)
{
    ORVRegisterGroupeBusinessDisplay<ORVMainWindowGroupeClientsParMoisDisplay>(registry, kORVGroupeSuiviClientsDisplay,
                                                                               kORVGroupeSuiviClientsDisplay);
    ORVRegisterGroupeBusinessDisplay<ORVMainWindowGroupeFournisseursParMoisDisplay>(
        registry, kORVGroupeSuiviFournisseursDisplay, kORVGroupeSuiviFournisseursDisplay);
}
