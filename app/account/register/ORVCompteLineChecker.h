#pragma once
// Checks kept register lines against the account before they are shown
// again: an operation line, a remainder line and a group title must name a
// live operation, a split line a live split line of its live operation. The
// operation last read is kept, since split and remainder lines follow their
// operation's line.

#include <cstdint>

#include "app/account/document/ORVCompteStore.h"
#include "app/records/ORVListItems.h"

class ORVCompteLineChecker {
public:
    explicit ORVCompteLineChecker(ORVCompteStore& compte) : mCompte(compte) {}

    // The live operation at `position`, or null.
    const Operation* LiveOperation(unsigned int position)
    {
        if (!mChecked || position != mPosition) {
            mChecked = true;
            mPosition = position;
            mLive = position != 0 && mCompte.GetOperation(position, &mOperation) && !mOperation.header.deleted;
        }
        return mLive ? &mOperation : nullptr;
    }

    // Whether `linePosition` holds a live split line of the live operation
    // at `opPosition`.
    bool LiveSousOperation(unsigned int opPosition, unsigned int linePosition)
    {
        const Operation* op = LiveOperation(opPosition);
        if (!op || linePosition == 0)
            return false;
        SousOperation line;
        if (!mCompte.GetSousOperation(linePosition, &line) || line.header.deleted)
            return false;
        const std::uint32_t number = op->header.dataID;
        return line.operation == static_cast<std::uint16_t>(number);
    }

    // Whether a kept line may be shown again.
    bool IsLive(const ListDataItem& item)
    {
        switch (item.type) {
            case kListOperation: return LiveOperation(item.data.op.op) != nullptr;
            case kListSousOperation: return LiveSousOperation(item.data.sousOp.op, item.data.sousOp.sousOp);
            case kListRemainder: return LiveOperation(item.data.sousOp.op) != nullptr;
            case kListGroup: return LiveOperation(item.data.op.op) != nullptr;
            default: return true;
        }
    }

private:
    ORVCompteStore& mCompte;
    Operation mOperation;
    unsigned int mPosition = 0;
    bool mChecked = false;
    bool mLive = false;
};
