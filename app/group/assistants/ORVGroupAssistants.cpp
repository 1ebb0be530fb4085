/*
 * Passes four requests of the assistant service on to the free functions that open the assistants,
 * handing over the group or the window owner unchanged. Nothing is kept between calls.
 */
#include "app/group/assistants/ORVGroupAssistants.h"

#include "app/account/settings/ORVNewCompteAssistant.h"
#include "app/group/assistants/ORVNewGroupAssistant.h"
#include "app/group/assistants/ORVUserImportComptesAssistant.h"
#include "app/group/assistants/ORVUserNewComptesAssistant.h"

void ORVGroupAssistants::DisplayNewCompteAssistantForm(ORVUserDocumentInterface& group)
{
    ORVOpenNewCompteAssistant(group);
}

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
    // Built on the first call, then the same object for later ones; C++ guarantees a single
    // construction even if threads meet here.
    static ORVGroupAssistants service;
    return service;
}
