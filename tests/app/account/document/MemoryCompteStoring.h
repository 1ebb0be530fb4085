#pragma once
// The account's storing path over an account's store in memory, for a role
// that stores what it changes (ORVCompteStoring.h) built with no account:
// each store checks the account's lock rule under `lockDate` (a refusal is
// thrown and nothing is written), writes the record in the store as the
// memory account of CompteTestSupport.h does, then has the change booked by
// the account's bookkeeping, which keeps the sums and sends the 'CPTE'
// messages through `account`. `writes` counts the records written, as the
// memory account counts them.

#include <algorithm>
#include <stdexcept>

#include "app/account/document/ORVCompteMessages.h"
#include "app/account/document/ORVCompteStoring.h"
#include "app/account/document/ORVOperationBookkeeping.h"
#include "app/records/ORVCompteDefaultValues.h"
#include "framework/core/CPCollaborators.h"
#include "tests/app/account/document/MemoryCompteStore.h"

class MemoryCompteStoring final : public ORVCompteStoring {
public:
    // Not owned.
    explicit MemoryCompteStoring(MemoryCompteStore& store) : bookkeeping(store, account), mStore(store) {}

    bool CanModifyOperation(const Operation& stored, const Operation& changed) const override
    {
        return ORVOperationBookkeeping::CanModify(stored, changed, lockDate);
    }
    bool CanDeleteOperation(const Operation& op) const override
    {
        return ORVOperationBookkeeping::CanAdd(op, lockDate);
    }
    void ModifyOperation(unsigned int position, Operation& changed) override
    {
        Operation* stored = mStore.StoredOperation(position);
        if (!stored)
            throw std::out_of_range("no operation there");
        if (!CanModifyOperation(*stored, changed))
            throw ORVOperationBookkeeping::LockedError(kORVLockedModify, changed);
        Operation old = *stored;
        *stored = changed;
        ++writes;
        bookkeeping.Modified(position, old, changed);
    }
    void ModifySousOperation(unsigned int opPosition, SousOperation& changed, unsigned int position) override
    {
        Operation* op = mStore.StoredOperation(opPosition);
        SousOperation* stored = mStore.StoredLine(position);
        if (!op || !stored)
            throw std::out_of_range("no split line there");
        bookkeeping.LineModified(opPosition, changed, position);
        op->montantSousOp = op->montantSousOp - stored->montant + changed.montant;
        op->montantTvaSousOp = op->montantTvaSousOp - stored->montantTva + changed.montantTva;
        *stored = changed;
        writes += 2;
    }
    // An operation added as the memory account adds one: at the next
    // position, with no split lines yet.
    void AddOperation(Operation& op, unsigned int* position, bool keepNumber) override
    {
        if (!ORVOperationBookkeeping::CanAdd(op, lockDate))
            throw ORVOperationBookkeeping::LockedError(kORVLockedAdd, op);
        const unsigned int at = mStore.NextPosition();
        if (!keepNumber)
            op.header.dataID = at;
        op.header.deleted = 0;
        op.sousOpsNbr = 0;
        op.montantSousOp = 0;
        op.montantTvaSousOp = 0;
        mStore.operations.push_back({at, op});
        mStore.sousOperations[static_cast<unsigned int>(op.header.dataID)];
        ++writes;
        if (position)
            *position = at;
        unsigned int given = at;
        bookkeeping.Added(op, &given);
    }
    // An operation deleted with its split lines (a store alone keeps no
    // other record of it).
    void DeleteOperation(unsigned int position) override
    {
        Operation stored;
        if (!mStore.GetOperation(position, &stored))
            throw std::out_of_range("no operation there");
        if (!CanDeleteOperation(stored))
            throw ORVOperationBookkeeping::LockedError(kORVLockedDelete, stored);
        const unsigned int number = stored.header.dataID;
        auto& lines = mStore.sousOperations[number];
        for (std::size_t index = 0; index < lines.size(); ++index)
            if (!lines[index].header.deleted)
                DeleteSousOperation(position, MemoryCompteStore::SousPosition(number, index));
        mStore.GetOperation(position, &stored);
        bookkeeping.Deleted(position, stored);
        std::erase_if(mStore.operations, [&](const auto& entry) { return entry.first == position; });
        ++writes;
    }
    // A split line added after the operation's last one.
    void AddSousOperation(unsigned int opPosition, SousOperation& line, unsigned int* position) override
    {
        const unsigned int at = mStore.AppendSousOperation(opPosition, line);
        writes += 2;
        if (position)
            *position = at;
        unsigned int given = at;
        bookkeeping.LineAdded(opPosition, line, &given);
    }
    // A split line deleted: marked so in the store, its operation's count
    // and split totals lowered.
    void DeleteSousOperation(unsigned int opPosition, unsigned int position) override
    {
        Operation* op = mStore.StoredOperation(opPosition);
        SousOperation* stored = mStore.StoredLine(position);
        if (!op || !stored || stored->header.deleted)
            throw std::out_of_range("no split line there");
        bookkeeping.LineDeleted(opPosition, position);
        op->sousOpsNbr = static_cast<short>(op->sousOpsNbr - 1);
        op->montantSousOp = op->montantSousOp - stored->montant;
        op->montantTvaSousOp = op->montantTvaSousOp - stored->montantTva;
        stored->header.deleted = 1;
        writes += 2;
    }
    // The default values the account keeps beside its store, announced as
    // the account announces them.
    void GetDefaultValues(ORVCompteDefaultValues* out) const override { *out = defaults; }
    void SetDefaultValues(const ORVCompteDefaultValues& values) override
    {
        defaults = values;
        account.BroadcastMessage(kORVCompteMessage, kORVCompteDefaultValuesChanged, &defaults);
    }

    CPBroadcaster account;
    CPDate lockDate = 0;
    ORVCompteDefaultValues defaults;
    int writes = 0;
    ORVOperationBookkeeping bookkeeping;

private:
    MemoryCompteStore& mStore;
};
