#include "app/account/settings/ORVCompteAssistants.h"

#include "app/account/settings/ORVCompteSetupAssistant.h"

void ORVCompteAssistants::DisplayConvertDeviseAssistant(ORVCompte&, CPPlateformWindowOwnerSupervisor&) {}

void ORVCompteAssistants::DisplayHistoriqueAssistant(ORVCompte&, CPPlateformWindowOwnerSupervisor&) {}

void ORVCompteAssistants::DisplaySetupAssistant(ORVCompte& compte)
{
    ORVOpenCompteSetupAssistant(compte);
}

ORVCompteAssistants& ORVTheCompteAssistants()
{
    static ORVCompteAssistants service;
    return service;
}
