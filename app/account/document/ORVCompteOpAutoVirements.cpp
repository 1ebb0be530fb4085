// Scheduled transfers between accounts, which the account's scheduled
// transfers (ORVScheduledTransfers) hold.

#include "app/account/document/ORVCompte.h"
#include "app/account/document/ORVScheduledTransfers.h"
#include "app/account/document/ORVTransfers.h"

// Handles, removes, creates and updates automatic transfers by passing each call to
// mScheduledTransfers. Handling and removal come in two forms, one that reports success and one
// that drops the result. The two target methods run on the account that receives the transfer and
// take the other account as `source`.
bool ORVCompte::HandleOperationAutomatiqueVirement(const unsigned char* name, const OperationAuto* before,
                                                   OperationAuto* after, bool ask, bool open)
{
    return mScheduledTransfers->HandleOperationAutomatiqueVirement(name, before, after, ask, open);
}

// For callers that have an earlier state. Taking its address selects the pointer form above, so
// the call does not come back here; the result is dropped.
void ORVCompte::HandleOperationAutomatiqueVirement(const unsigned char* name, const OperationAuto& before,
                                                   OperationAuto* after, bool ask, bool open)
{
    HandleOperationAutomatiqueVirement(name, &before, after, ask, open);
}

void ORVCompte::DeleteOperationAutomatiqueVirement(const unsigned char* name, short targetId, short mirrorId, bool ask,
                                                   bool open)
{
    RemoveOperationAutomatiqueVirement(name, targetId, mirrorId, ask, open);
}

bool ORVCompte::RemoveOperationAutomatiqueVirement(const unsigned char* name, short targetId, short mirrorId, bool ask,
                                                   bool open)
{
    return mScheduledTransfers->RemoveOperationAutomatiqueVirement(name, targetId, mirrorId, ask, open);
}

void ORVCompte::CreateTargetOpAutomatique(ORVCompte& source, OperationAuto& from, OperationAuto* mirror)
{
    // The work is done by this account's own transfers object; the source lends only its
    // mTransferAccount, which must be set because it is dereferenced here.
    mScheduledTransfers->CreateTargetOpAutomatique(*source.mTransferAccount, from, mirror);
}

void ORVCompte::UpdateTargetOpAutomatique(ORVCompte& source, OperationAuto& before, OperationAuto& after,
                                          OperationAuto* mirror)
{
    mScheduledTransfers->UpdateTargetOpAutomatique(*source.mTransferAccount, before, after, mirror);
}
