#include "app/business/displays/ORVMainWindowGroupeAutresTiersParMoisDisplay.h"

#include "app/business/displays/ORVBusinessDisplayMaker.h"

void ORVRegisterGroupeAutresTiersParMoisDisplay(ORVMainWindowRegistry& registry)
{
    ORVRegisterGroupeBusinessDisplay<ORVMainWindowGroupeAutresTiersParMoisDisplay>(registry, 3059, 3059);
}
