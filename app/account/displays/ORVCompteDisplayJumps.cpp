#include "app/account/displays/ORVCompteDisplayJumps.h"

#include "app/account/document/ORVCompte.h"
#include "app/application/ORVDocumentInterfaces.h"
#include "app/mainwindow/ORVMainWindow.h"

bool ORVShowCompteDisplay(ORVMainWindow& window, ORVCompte& compte, short displayID)
{
    ORVUserDocumentInterface* group = ORVCurrentUserDocument();
    short compteID = 0;
    short documentID = 0;
    if (!group || !group->GetCompteID(compte.AsDocument(), &compteID) ||
        !window.FindCompteDocumentID(compteID, &documentID))
        return false;
    window.SelectDocumentItem(documentID, false, true);
    window.SelectDisplay(displayID, false);
    return true;
}

CPWindow* ORVDisplayWindowOf(ORVMainWindow* window)
{
    return window ? window->GetWindow() : nullptr;
}
