// Transfers between accounts, which the account's transfers
// (ORVTransfers) and scheduled transfers (ORVScheduledTransfers) hold; the
// account answers them for itself as the account at either end of a
// transfer (ORVTransferPeer), and as their own account.

#include <memory>

#include "app/account/document/ORVCompte.h"
#include "app/account/document/ORVCompteContext.h"
#include "app/account/document/ORVReferenceLists.h"
#include "app/account/document/ORVScheduledTransfers.h"
#include "app/account/document/ORVTransfers.h"
#include "app/application/ORVContainer.h"

namespace {

// The account open on `file`, or (with `open`) opened on it.
ORVCompte* OpenCompteOf(const CPFileSpec& file, bool open)
{
    // Without a container there is no way to look up or open an account, so each target counts as
    // closed, even with `open`.
    ORVContainer* container = ORVCompte::Context().Container();
    if (!container)
        return nullptr;
    ORVCompteDocumentInterface* document = nullptr;
    // An account already open is preferred, so that transfers work on the live document and no
    // second one is opened on the same file. Both the answer and the pointer are tested before
    // use.
    if (container->GetCompte(file, &document) && document) {
        ORVCompte* compte = ORVCompteOf(document);
        // An account found while it is being closed ends the search with null. It does not fall
        // through to the opening below, even with `open`, so an account on its way out is neither
        // changed nor opened again.
        return compte && !compte->IsBeingClosed() ? compte : nullptr;
    }
    if (!open)
        return nullptr;
    // An account that cannot be opened counts as closed; the container has
    // reported why.
    try {
        // The opening gets a copy of its own, as `file` is const and belongs to the caller.
        CPFileSpec spec = file;
        // Cleared again because the lookup above may have set it and still answered false; a
        // leftover pointer must not pass the test after the opening.
        document = nullptr;
        if (container->OpenCompte(spec, &document, false, false) && document)
            return ORVCompteOf(document);
    } catch (const CPException&) {
    } catch (short) {
    }
    return nullptr;
}

}  // namespace

// The account as its transfers and the other end's see it: each call goes
// to the account's own operation of that name, so that what a file class
// does in its place is done; the mirrors made for a source go to the roles.
class ORVCompte::TransferAccount final : public ORVTransferAccount {
public:
    // Only the reference is stored, so this object must not outlive the account.
    explicit TransferAccount(ORVCompte& compte) : mCompte(compte) {}

    ORVCompteStore& Store() override { return mCompte; }
    void AddOperation(Operation& op, unsigned int* position, bool keepNumber) override
    {
        mCompte.AddOperation(op, position, keepNumber);
    }
    void ModifyOperation(unsigned int position, Operation& changed) override
    {
        mCompte.ModifyOperation(position, changed);
    }
    void DeleteOperation(unsigned int position) override { mCompte.DeleteOperation(position); }
    void AddSousOperation(unsigned int opPosition, SousOperation& line, unsigned int* linePosition) override
    {
        mCompte.AddSousOperation(opPosition, line, linePosition);
    }
    bool FindTargetOperation(unsigned int key, unsigned int* position, Operation* mirror) override
    {
        // Takes the long way, through the account and back to mTransfers. ORVTransfers must
        // therefore not build its own FindTargetOperation on this call for the same account, or
        // the two would call each other without end.
        return mCompte.FindTargetOperation(key, position, mirror);
    }
    bool CreateTargetOperation(ORVTransferPeer& source, Operation& op, Operation* mirror, bool opposite) override
    {
        // Here `this` stands for the target account and `source` for the other end. The call goes
        // straight to the role because `source` is known only as a peer, while the account's
        // operation of the same name takes an ORVCompte. A change made in that operation is thus
        // not seen on this path.
        return mCompte.mTransfers->CreateTargetOperation(source, op, mirror, opposite);
    }
    bool UpdateTargetOperation(ORVTransferPeer& source, Operation& op, Operation* mirror, bool opposite) override
    {
        return mCompte.mTransfers->UpdateTargetOperation(source, op, mirror, opposite);
    }
    bool CreateTargetSousOperation(ORVTransferPeer& source, SousOperation& line, SousOperation* mirror,
                                   bool opposite) override
    {
        return mCompte.mTransfers->CreateTargetSousOperation(source, line, mirror, opposite);
    }
    void CreateTargetOpAutomatique(ORVTransferPeer& source, OperationAuto& from, OperationAuto* mirror) override
    {
        // Mirrors of schedules belong to the scheduled transfers role, those of operations and
        // split lines to mTransfers.
        mCompte.mScheduledTransfers->CreateTargetOpAutomatique(source, from, mirror);
    }
    void UpdateTargetOpAutomatique(ORVTransferPeer& source, OperationAuto& before, OperationAuto& after,
                                   OperationAuto* mirror) override
    {
        mCompte.mScheduledTransfers->UpdateTargetOpAutomatique(source, before, after, mirror);
    }
    bool AutoToOperation(OperationAuto& schedule, short id, Operation* op, OpStatus status, bool interactive) override
    {
        return mCompte.AutoToOperation(schedule, id, op, status, interactive);
    }
    double CalculateTVA(double amount, short tvaId, bool amountExcludesVat) override
    {
        return mCompte.CalculateTVA(amount, tvaId, amountExcludesVat);
    }
    short CopyReferenceTo(ORVReferenceFamily list, short id, ORVTransferPeer& target, bool create) override
    {
        // `id` counts in this account's list, and the target has its own numbering. The target's
        // store is therefore wrapped for the length of the call, and the list of the same family
        // is picked from it to receive the entry.
        const ORVReferenceLists targetLists(target.Store());
        return mCompte.mReferenceLists->CopyOut(list, id, targetLists.Set(list), create, false);
    }

    ORVTransferPeer* OpenPeer(const CPFileSpec& file, bool open) override
    {
        // With `open` false this only finds an account that is already open. Null covers a closed
        // account, one being closed and one that failed to open, so callers must test the result.
        ORVCompte* compte = OpenCompteOf(file, open);
        // The peer stays the property of its account: the pointer is good only while that account
        // exists and must not be deleted or kept beyond it.
        return compte ? compte->mTransferAccount.get() : nullptr;
    }
    bool LocateTarget(CompteTarget& target, unsigned char* name, CPFileSpec* file, bool ask) override
    {
        return mCompte.CompteTargetToCompteID(target, name, file, ask);
    }
    bool ResolveAlias(short id, bool ask, unsigned char* prompt, unsigned int* types, short typeCount, CPFileSpec* from,
                      CPFileSpec* out) override
    {
        return mCompte.ResolveAliasResource(id, ask, prompt, types, typeCount, from, out);
    }
    bool MakeAlias(CPFileSpec* from, CPFileSpec& target, short* id) override
    {
        return mCompte.MakeAliasResource(from, target, id);
    }
    bool ChooseTarget(short* targetId, Point* where, bool ask) override
    {
        // Uses the overload without a mode; the one taking a mode id is not reachable through this
        // interface.
        return mCompte.GetVirementTarget(targetId, where, ask);
    }
    bool PostCreateEvent(CPFileSpec& file, unsigned int position, Operation& op, bool opposite) override
    {
        // In the base account the five event calls do nothing and answer true, so true alone does
        // not prove that an event was left for the other account.
        return mCompte.PostVirementCreateEventToCompte(file, position, op, opposite);
    }
    bool PostUpdateEvent(CPFileSpec& file, unsigned int position, Operation& op, bool opposite) override
    {
        return mCompte.PostVirementUpdateEventToCompte(file, position, op, opposite);
    }
    bool PostConvertEvent(CPFileSpec& file, Operation& op, bool opposite) override
    {
        return mCompte.PostVirementConvertEventToCompte(file, op, opposite);
    }
    bool PostDeleteEvent(CPFileSpec& file, Operation& op) override
    {
        return mCompte.PostVirementDeleteEventToCompte(file, op);
    }
    bool PostKillEvent(CPFileSpec& file, Operation& op) override
    {
        return mCompte.PostVirementKillEventToCompte(file, op);
    }
    bool WriteOperation(Operation& op, const CPImExStructure& columns, CPFormattedStream& stream) override
    {
        // True means that one of the columns is the split-line count, not that the writing
        // succeeded.
        return mCompte.WriteOperation(op, columns, stream);
    }
    void WriteSousOperation(SousOperation& line, const CPImExStructure& columns, CPFormattedStream& stream) override
    {
        // Split lines have no such answer to give: the writer ignores what their row reports.
        mCompte.WriteSousOperation(line, columns, stream);
    }
    void ConvertVirementToOperation(Operation& from, Operation* to, unsigned int fromCurrency) override
    {
        mCompte.ConvertVirementToOperation(from, to, fromCurrency);
    }

private:
    ORVCompte& mCompte;
};

// Hands out the interface only, as the class is known just in this file. Nothing of `compte` is
// read here, only its reference kept, so the account need not be fully set up yet.
std::unique_ptr<ORVTransferAccount> ORVCompte::MakeTransferAccount(ORVCompte& compte)
{
    return std::make_unique<TransferAccount>(compte);
}

// Targets -------------------------------------------------------------------

bool ORVCompte::CompteTargetToCompteID(CompteTarget& target, unsigned char* name, CPFileSpec* file, bool ask)
{
    return mTransfers->CompteTargetToCompteID(target, name, file, ask);
}

bool ORVCompte::GetVirementTarget(short modeId, short* targetId, Point* where, bool ask)
{
    return mTransfers->GetVirementTarget(modeId, targetId, where, ask);
}

bool ORVCompte::GetVirementTarget(short* targetId, Point* where, bool ask)
{
    return mTransfers->GetVirementTarget(targetId, where, ask);
}

bool ORVCompte::AddCompteTarget(CPFileSpec& file, unsigned char* name, short* targetId, CompteTarget* target)
{
    return mTransfers->AddCompteTarget(file, name, targetId, target);
}

bool ORVCompte::CompteIDToTargetID(short compteId, short* targetId, bool ask)
{
    return mTransfers->CompteIDToTargetID(compteId, targetId, ask);
}

// Keys ----------------------------------------------------------------------

std::function<std::uint32_t()> ORVCompte::sSetVirementKeySource(std::function<std::uint32_t()> source)
{
    // Static on both sides: no account takes part, so the key source is not a setting of one
    // account.
    return ORVTransfers::SetKeySource(std::move(source));
}

VirementKey ORVCompte::GetNewVirementKey()
{
    return GetNewVirementKey(nullptr);
}

VirementKey ORVCompte::GetNewVirementKey(ORVCompte* target)
{
    // A null target is allowed and is passed on as a null peer; the test keeps mTransferAccount
    // from being read through a null pointer.
    return mTransfers->GetNewVirementKey(target ? target->mTransferAccount.get() : nullptr);
}

// Mirrors -------------------------------------------------------------------

bool ORVCompte::HandleOperationVirement(unsigned int position, Operation* op, bool opposite, bool convert, bool ask,
                                        bool open)
{
    // Four flags in a row are easy to swap: opposite, convert, ask, open. The due events pass
    // convert as false for a newly created operation and as true for a planned one just committed.
    // When the answer is true they store `op` again, since the call may have changed it.
    return mTransfers->HandleOperationVirement(position, op, opposite, convert, ask, open);
}

bool ORVCompte::HandleOperationVirementDelete(unsigned int position, Operation& op, bool ask, bool open)
{
    return mTransfers->HandleOperationVirementDelete(position, op, ask, open);
}

void ORVCompte::KillOperationVirement(Operation& op, bool ask)
{
    // No position is taken, so the call also works once the operation is gone. The due events
    // delete it first and then pass the copy read before, which must still hold its transfer
    // fields.
    mTransfers->KillOperationVirement(op, ask);
}

// The abstract account posts no event: there is nothing that could fail.
bool ORVCompte::PostVirementCreateEventToCompte(CPFileSpec&, unsigned int, Operation&, bool)
{
    return true;
}
bool ORVCompte::PostVirementUpdateEventToCompte(CPFileSpec&, unsigned int, Operation&, bool)
{
    return true;
}
bool ORVCompte::PostVirementConvertEventToCompte(CPFileSpec&, Operation&, bool)
{
    return true;
}
bool ORVCompte::PostVirementDeleteEventToCompte(CPFileSpec&, Operation&)
{
    return true;
}
bool ORVCompte::PostVirementKillEventToCompte(CPFileSpec&, Operation&)
{
    return true;
}

bool ORVCompte::CreateTargetOperation(ORVCompte& source, Operation& op, Operation* mirror, bool opposite)
{
    // Called on the account that receives the mirror, with the sending one as `source`. The
    // source's peer is dereferenced untested, so it must have been made before; the same holds for
    // the two calls that follow.
    return mTransfers->CreateTargetOperation(*source.mTransferAccount, op, mirror, opposite);
}

bool ORVCompte::UpdateTargetOperation(ORVCompte& source, Operation& op, Operation* mirror, bool opposite)
{
    return mTransfers->UpdateTargetOperation(*source.mTransferAccount, op, mirror, opposite);
}

bool ORVCompte::CreateTargetSousOperation(ORVCompte& source, SousOperation& line, SousOperation* mirror, bool opposite)
{
    return mTransfers->CreateTargetSousOperation(*source.mTransferAccount, line, mirror, opposite);
}

void ORVCompte::ConvertVirementToOperation(Operation& from, Operation* to, unsigned int fromCurrency)
{
    mTransfers->ConvertVirementToOperation(from, to, fromCurrency);
}

void ORVCompte::ConvertVirementToSousOperation(SousOperation& from, SousOperation* to, unsigned int fromCurrency)
{
    mTransfers->ConvertVirementToSousOperation(from, to, fromCurrency);
}

void ORVCompte::ConvertVirementToSousOperation(Operation& from, SousOperation* to, unsigned int fromCurrency)
{
    // Makes a split line out of a whole operation. The due events use it for each further record
    // of a creation event, with the group's reference currency as `fromCurrency`, or the account's
    // own currency when there is no group.
    mTransfers->ConvertVirementToSousOperation(from, to, fromCurrency);
}

bool ORVCompte::FindTargetOperation(unsigned int key, unsigned int* position, Operation* mirror)
{
    // `position` and `mirror` are to be used only after a true answer, as the due events do before
    // they modify, commit or delete the operation found.
    return mTransfers->FindTargetOperation(key, position, mirror);
}

// The event text ------------------------------------------------------------

bool ORVCompte::ConvertVirementToEvent(unsigned int position, Operation& op, bool opposite, CPStream& stream)
{
    // The layout of this text is relied on elsewhere: the due events read split lines from its
    // second record on, each with as many fields as the first record. A change in the order of
    // records or columns must be made on the reading side too.
    return mTransfers->ConvertVirementToEvent(position, op, opposite, stream);
}

bool ORVCompte::ConvertEventToVirement(CPStream& stream, Operation* op)
{
    // Fills one operation; the due events rewind the stream afterwards to read the split lines.
    // They treat a false answer and a thrown CPException or short alike, as a text that cannot be
    // read, and other callers should be ready for both.
    return mTransfers->ConvertEventToVirement(stream, op);
}
