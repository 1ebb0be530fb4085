// One account's end of its transfers: the storing through the account's
// storing path, the alias records in the account's alias storage, the rows
// of the event text and the reference mapping over its store, the rest
// answered by the account.

#include "app/account/document/ORVTransferSide.h"

#include "app/account/document/ORVCompteStore.h"
#include "app/account/document/ORVCompteStoring.h"
#include "framework/persistence/CPAliasResource.h"

// Routes each request to the part that can answer it: changes to the storing path, mirrors to the
// two transfer objects, rows to the text export, and the account's own decisions to `mAnswers`.
// The transfer objects receive `*this`, so their requests come back through these methods, while
// the other account calls in through ORVTransferPeer. Members are built in the order the class
// declares them; `mScheduledTransfers` takes `mTransfers` and must stay declared after it. Both
// get `*this` before construction is complete, so their constructors must not call back into it.
ORVTransferSide::ORVTransferSide(ORVCompteStore& store, ORVCompteStoring& storing, ORVCompteContext& context,
                                 ORVCompteInterface& dialogs, ORVTransferAnswers& answers)
    : mStore(store),
      mStoring(storing),
      mAnswers(answers),
      mReferenceLists(store),
      mTextExport(store, dialogs),
      mTransfers(store, context, dialogs, *this),
      mScheduledTransfers(mTransfers, *this)
{
}

void ORVTransferSide::AddOperation(Operation& op, unsigned int* position, bool keepNumber)
{
    // Nothing is caught here or in the next three methods, so an exception from the storing path
    // reaches the transfer that asked for the change.
    mStoring.AddOperation(op, position, keepNumber);
}

void ORVTransferSide::ModifyOperation(unsigned int position, Operation& changed)
{
    mStoring.ModifyOperation(position, changed);
}

void ORVTransferSide::DeleteOperation(unsigned int position)
{
    mStoring.DeleteOperation(position);
}

void ORVTransferSide::AddSousOperation(unsigned int opPosition, SousOperation& line, unsigned int* linePosition)
{
    // The operation is given by position here, whereas the store's split-line walk takes the
    // operation's number; the two must not be swapped.
    mStoring.AddSousOperation(opPosition, line, linePosition);
}

bool ORVTransferSide::FindTargetOperation(unsigned int key, unsigned int* position, Operation* mirror)
{
    // The search runs in this account's own `mTransfers`: the caller is the account at the other
    // end, looking for its mirror here.
    return mTransfers.FindTargetOperation(key, position, mirror);
}

bool ORVTransferSide::CreateTargetOperation(ORVTransferPeer& source, Operation& op, Operation* mirror, bool opposite)
{
    // This account is the target and `source` the one that holds `op`. The mirror is therefore
    // built by the target's transfers, over the target's store.
    return mTransfers.CreateTargetOperation(source, op, mirror, opposite);
}

bool ORVTransferSide::UpdateTargetOperation(ORVTransferPeer& source, Operation& op, Operation* mirror, bool opposite)
{
    return mTransfers.UpdateTargetOperation(source, op, mirror, opposite);
}

bool ORVTransferSide::CreateTargetSousOperation(ORVTransferPeer& source, SousOperation& line, SousOperation* mirror,
                                                bool opposite)
{
    return mTransfers.CreateTargetSousOperation(source, line, mirror, opposite);
}

void ORVTransferSide::CreateTargetOpAutomatique(ORVTransferPeer& source, OperationAuto& from, OperationAuto* mirror)
{
    // Scheduled mirrors have their own object, but it was built over `mTransfers`, so both kinds
    // of transfer share one instance per account.
    mScheduledTransfers.CreateTargetOpAutomatique(source, from, mirror);
}

void ORVTransferSide::UpdateTargetOpAutomatique(ORVTransferPeer& source, OperationAuto& before, OperationAuto& after,
                                                OperationAuto* mirror)
{
    mScheduledTransfers.UpdateTargetOpAutomatique(source, before, after, mirror);
}

bool ORVTransferSide::AutoToOperation(OperationAuto& schedule, short id, Operation* op, OpStatus status,
                                      bool interactive)
{
    // Goes to the account rather than to `mScheduledTransfers`, so that an answer overridden by
    // the file class or the owner is respected.
    return mAnswers.AutoToOperation(schedule, id, op, status, interactive);
}

double ORVTransferSide::CalculateTVA(double amount, short tvaId, bool amountExcludesVat)
{
    return mAnswers.CalculateTVA(amount, tvaId, amountExcludesVat);
}

short ORVTransferSide::CopyReferenceTo(ORVReferenceFamily list, short id, ORVTransferPeer& target, bool create)
{
    // The roles turn round here: this account is the source, and `target` lends its store just for
    // the call. Ids belong to one account, so the entry's name makes the link: if category 7 here
    // has the name of category 3 there, the result is 3. Without a match it is 0, or the new
    // entry's id when `create` is set.
    const ORVReferenceLists targetLists(target.Store());
    return mReferenceLists.CopyOut(list, id, targetLists.Set(list), create, false);
}

ORVTransferPeer* ORVTransferSide::OpenPeer(const CPFileSpec& file, bool open)
{
    // The account answers with a side, returned here as its peer base; a null answer stays null,
    // so callers must test it before use.
    return mAnswers.OpenPeer(file, open);
}

bool ORVTransferSide::LocateTarget(CompteTarget& target, unsigned char* name, CPFileSpec* file, bool ask)
{
    return mTransfers.CompteTargetToCompteID(target, name, file, ask);
}

bool ORVTransferSide::ResolveAlias(short id, bool ask, unsigned char* prompt, unsigned int* types, short typeCount,
                                   CPFileSpec* from, CPFileSpec* out)
{
    // The alias handler and version are both read from this account's store at each call, so `id`
    // has a meaning only within this account and must not be resolved through another side.
    return CPResolveAliasResource(mStore.GetAliasHandler(), id, ask, prompt, types, typeCount, from, out,
                                  mStore.GetAliasVersion());
}

bool ORVTransferSide::MakeAlias(CPFileSpec* from, CPFileSpec& target, short* id)
{
    // The id given back is for this account's alias storage; ResolveAlias on the same side reads
    // it with the same handler and version.
    return CPMakeAliasResource(from, target, mStore.GetAliasHandler(), id, mStore.GetAliasVersion());
}

bool ORVTransferSide::ChooseTarget(short* targetId, Point* where, bool ask)
{
    return mAnswers.ChooseTarget(targetId, where, ask);
}

bool ORVTransferSide::PostCreateEvent(CPFileSpec& file, unsigned int position, Operation& op, bool opposite)
{
    // The event methods serve a mirror whose account is closed, when there is no peer to call
    // directly. The answer is passed back unchanged: nothing is retried or recorded here when the
    // event does not get through.
    return mAnswers.PostCreateEvent(file, position, op, opposite);
}

bool ORVTransferSide::PostUpdateEvent(CPFileSpec& file, unsigned int position, Operation& op, bool opposite)
{
    return mAnswers.PostUpdateEvent(file, position, op, opposite);
}

bool ORVTransferSide::PostConvertEvent(CPFileSpec& file, Operation& op, bool opposite)
{
    return mAnswers.PostConvertEvent(file, op, opposite);
}

bool ORVTransferSide::PostDeleteEvent(CPFileSpec& file, Operation& op)
{
    return mAnswers.PostDeleteEvent(file, op);
}

bool ORVTransferSide::PostKillEvent(CPFileSpec& file, Operation& op)
{
    return mAnswers.PostKillEvent(file, op);
}

bool ORVTransferSide::WriteOperation(Operation& op, const CPImExStructure& columns, CPFormattedStream& stream)
{
    // Event text uses the same row writer as the file export, so a property reads alike in both.
    // The result tells whether the columns include the split-line count, and so whether split
    // lines are expected after the row.
    return mTextExport.WriteOperation(op, columns, stream);
}

void ORVTransferSide::WriteSousOperation(SousOperation& line, const CPImExStructure& columns,
                                         CPFormattedStream& stream)
{
    mTextExport.WriteSousOperation(line, columns, stream);
}

void ORVTransferSide::ConvertVirementToOperation(Operation& from, Operation* to, unsigned int fromCurrency)
{
    mTransfers.ConvertVirementToOperation(from, to, fromCurrency);
}
