#pragma once
// A selection block read once, each of its parameters decoded, for the
// tests of many operations: the filters of the totals engine test every
// operation they load and every change. It answers exactly as the
// account's test of the block itself
// (ORVTotauxCompteInterface::OperationIsSelected) would; the masks that
// write the blocks make it (ORVFiltreMasksInterface::PrepareSelection).

#include <deque>

#include "framework/persistence/CPResourceSet.h"

class ORVTotauxCompteInterface;
struct Operation;
struct SousOperation;

// The names an account's lists give the references of what is tested,
// looked up once for the tests of several selections in a row. They hold
// only while no list of the account changes: keep one for the tests of one
// operation, with nothing done in between.
class ORVSelectionNames {
public:
    // The name of `reference` in `set`, null when the set has none.
    const unsigned char* Get(CPResourceSet* set, short reference)
    {
        for (const Entry& entry : mEntries)
            if (entry.set == set && entry.reference == reference)
                return entry.exists ? entry.name : nullptr;
        Entry& entry = mEntries.emplace_back();
        entry.set = set;
        entry.reference = reference;
        entry.exists = set && set->ResourceExists(reference);
        if (entry.exists)
            set->GetResourceName(reference, entry.name);
        return entry.exists ? entry.name : nullptr;
    }

private:
    struct Entry {
        CPResourceSet* set;
        short reference;
        bool exists;
        unsigned char name[256];
    };
    std::deque<Entry> mEntries;  // a few, which stay in place: one for each list the tests read
};

class ORVPreparedSelection {
public:
    virtual ~ORVPreparedSelection() = default;
    // `names` (may be null) is shared with the tests of other selections.
    virtual bool OperationIsSelected(ORVTotauxCompteInterface& compte, const Operation& op,
                                     ORVSelectionNames* names) const = 0;
    virtual bool SousOperationIsSelected(ORVTotauxCompteInterface& compte, const Operation& op,
                                         const SousOperation& sous, ORVSelectionNames* names) const = 0;
};
