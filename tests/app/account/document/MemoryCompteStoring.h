#pragma once
// The account's storing path over an account's store in memory, for a role
// that stores what it changes (ORVCompteStoring.h) built with no account:
// each store checks the account's lock rule under `lockDate` (a refusal is
// thrown and nothing is written), writes the record in the store as the
// memory account of CompteTestSupport.h does, then has the change booked by
// the account's bookkeeping, which keeps the sums and sends the 'CPTE'
// messages through `account`. `writes` counts the records written, as the
// memory account counts them.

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
