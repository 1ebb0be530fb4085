/*
 * Forwards each request for an account assistant to the function that opens it, and keeps no state
 * of its own, so one shared object can serve every caller.
 */
#include "app/account/settings/ORVCompteAssistants.h"

#include "app/account/settings/ORVCompteHistoriqueAssistant.h"
#include "app/account/settings/ORVCompteSetupAssistant.h"

void ORVCompteAssistants::DisplayConvertDeviseAssistant(ORVCompte& compte, CPPlateformWindowOwnerSupervisor& supervisor)
{
    ORVOpenCompteConvertDeviseAssistant(compte, supervisor);
}

void ORVCompteAssistants::DisplayHistoriqueAssistant(ORVCompte& compte, CPPlateformWindowOwnerSupervisor& supervisor)
{
    ORVOpenCompteHistoriqueAssistant(compte, supervisor);
}

void ORVCompteAssistants::DisplaySetupAssistant(ORVCompte& compte)
{
    ORVOpenCompteSetupAssistant(compte);
}

ORVCompteAssistants& ORVTheCompteAssistants()
{
    // Built on the first call; later calls get the same object.
    static ORVCompteAssistants service;
    return service;
}
