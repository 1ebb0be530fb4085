#include "app/business/displays/ORVMainWindowGroupeClientsParMoisDisplays.h"

#include "app/business/displays/ORVBusinessDisplayMaker.h"

void ORVRegisterGroupeClientsParMoisDisplays(ORVMainWindowRegistry& registry)
{
    ORVRegisterGroupeBusinessDisplay<ORVMainWindowGroupeClientsParMoisDisplay>(registry, 3032, 3032);
    ORVRegisterGroupeBusinessDisplay<ORVMainWindowGroupeFournisseursParMoisDisplay>(registry, 3042, 3042);
}
