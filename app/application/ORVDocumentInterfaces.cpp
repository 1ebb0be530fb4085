#include "app/application/ORVDocumentInterfaces.h"

#include "framework/core/CPCollaborators.h"

CPBroadcaster* ORVUserDocumentInterface::GetUserBroadcaster()
{
    return dynamic_cast<CPBroadcaster*>(this);
}
