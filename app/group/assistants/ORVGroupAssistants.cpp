#include "app/group/assistants/ORVGroupAssistants.h"

#include "app/group/assistants/ORVNewGroupAssistant.h"
#include "app/group/assistants/ORVUserImportComptesAssistant.h"
#include "app/group/assistants/ORVUserNewComptesAssistant.h"

void ORVGroupAssistants::DisplayNewCompteAssistantForm(ORVUserDocumentInterface&) {}

void ORVGroupAssistants::DisplayNewComptesAssistantForm(CPPlateformWindowOwnerSupervisor& supervisor)
{
    ORVDisplayUserNewComptesAssistant(supervisor);
}

void ORVGroupAssistants::DisplayNewGroupAssistantForm(CPPlateformWindowOwnerSupervisor& supervisor)
{
    ORVDisplayNewGroupAssistant(supervisor);
}

void ORVGroupAssistants::DisplayImportComptesAssistantForm(CPPlateformWindowOwnerSupervisor& supervisor)
{
    ORVDisplayUserImportComptesAssistant(supervisor);
}

ORVGroupAssistants& ORVTheGroupAssistants()
{
    static ORVGroupAssistants service;
    return service;
}
