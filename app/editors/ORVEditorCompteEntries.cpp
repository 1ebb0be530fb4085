// The record-dialog service's entries for the opening events, the account
// choosers, the transfer dialogs and the selection editors.

#include "app/account/document/ORVCompte.h"
#include "app/editors/ORVCompteEventsDialog.h"
#include "app/editors/ORVEditorDialogs.h"

bool ORVEditorDialogs::EditCompteEvents(ORVCompteInterface* compte, CPArray_T<ORVOpenEvent>& events)
{
    auto* account = dynamic_cast<ORVCompte*>(compte);
    return account && ORVRunCompteEventsDialog(account, events);
}
