#include "app/application/ORVDocumentInterfaces.h"

#include "app/application/ORVContainer.h"
#include "framework/core/CPCollaborators.h"

CPBroadcaster* ORVUserDocumentInterface::GetUserBroadcaster()
{
    return dynamic_cast<CPBroadcaster*>(this);
}

void ORVMainWindowInterface::CloseAllComptes()
{
    if (gContainer)
        gContainer->CloseAllComptes();
}
