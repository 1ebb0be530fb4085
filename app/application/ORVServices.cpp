// The installable services of the application layer and the globals that
// the container shares with the windows.

#include "app/application/ORVAssistants.h"
#include "app/application/ORVDocumentInterfaces.h"
#include "app/application/ORVRecordDialogs.h"

ORVMainWindowInterface* gFrontMainWindow = nullptr;

namespace {

ORVAssistantService* gAssistants = nullptr;
ORVRecordDialogs* gRecordDialogs = nullptr;

}  // namespace

ORVUserDocumentInterface* ORVCurrentUserDocument()
{
    return dynamic_cast<ORVUserDocumentInterface*>(gUserPrefs);
}

ORVAssistantService* ORVSetAssistantService(ORVAssistantService* service)
{
    ORVAssistantService* previous = gAssistants;
    gAssistants = service;
    return previous;
}

void ORVDisplayNewCompteAssistantForm(ORVUserDocumentInterface& group)
{
    if (gAssistants)
        gAssistants->DisplayNewCompteAssistantForm(group);
}

ORVRecordDialogs* ORVSetRecordDialogs(ORVRecordDialogs* dialogs)
{
    ORVRecordDialogs* previous = gRecordDialogs;
    gRecordDialogs = dialogs;
    return previous;
}

bool ORVChooseCompteDialog(CPObjectArray_T<ORVCompteDocumentInterface>& comptes, ORVCompteDocumentInterface** chosen,
                           bool preselect)
{
    return gRecordDialogs && chosen && gRecordDialogs->ChooseCompte(comptes, chosen, preselect);
}
