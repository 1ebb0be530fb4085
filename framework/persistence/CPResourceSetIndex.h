#pragma once
// Indexes give the records of a resource set an order of their own beside
// the storage's. Attached to a set, an index answers which record stands at
// a position, where a record stands and how many there are, and is told of
// every addition and removal. The base class gives every operation a
// harmless default and the walk over records and their sub-records that the
// name and user orders share. An index reads records only through its owner
// set's virtual operations. Positions are 1-based.

#include <unordered_set>

#include "framework/core/CPCollections.h"
#include "framework/persistence/CPResourceSet.h"

class CPResourceSetIndex {
public:
    // Stores the owner (not owned); the kinds of index attach themselves.
    explicit CPResourceSetIndex(CPResourceSet& owner) : mOwner(&owner) {}
    virtual ~CPResourceSetIndex() = default;
    CPResourceSetIndex(const CPResourceSetIndex&) = delete;
    CPResourceSetIndex& operator=(const CPResourceSetIndex&) = delete;

    virtual void Load() {}
    virtual void Save() {}
    // Brings the order up to date with the owner's records.
    virtual void Build() {}
    // Rebuilds when the order is visibly out of date.
    virtual void Check() {}
    // Positions without sub-records.
    virtual short GetCount() { return 0; }
    virtual short GetNth(short) { return 0; }
    virtual short GetIndex(short) { return 0; }
    // A record was added (it is not yet in the storage): `position` >= 1
    // asks for that place, 0 lets the index choose; the place goes to
    // `newPosition`.
    virtual short Add(short id, const unsigned char* name, short position, short* newPosition);
    // A record is about to be removed.
    virtual void Remove(short) {}
    virtual bool CanMove() { return false; }
    virtual void MoveTo(short, short) {}
    virtual bool CanSort() { return false; }
    virtual void Sort() {}
    virtual short GetSubCount(short) { return 0; }
    virtual short GetNthSub(short, short) { return 0; }
    virtual bool GetSubIndex(short, short, short*) { return false; }
    // Walks the records in order and their sub-records.
    virtual bool GetSupID(short subID, short* parentID);
    virtual bool GetSupIndex(short subID, short* position);
    // The flat list of records and sub-records.
    virtual short GetCount(bool withSubs);
    virtual short GetIndex(short id, bool withSubs);
    virtual short GetNth(short n, bool withSubs, bool* isSub);
    virtual bool GetSubIndex(short, short*) { return false; }

protected:
    CPResourceSet& Owner() const { return *mOwner; }

private:
    // Finds the parent and rank of a sub-record; false when it has none.
    bool FindSup(short subID, short* parentID, short* position);

    CPResourceSet* mOwner;
};

// The name order: the IDs of all the owner's records sorted by name, never
// saved. Equal names keep the order in which they were added. The order
// follows additions and removals made through the owner, not renames.
// Finding a place reads O(log n) names: the order is searched by name and
// scanned only when a rename has left it out of order.
class CPSortedResourceIndex : public CPResourceSetIndex, public CPArray_T<short> {
public:
    // Builds the order and attaches itself to the owner.
    explicit CPSortedResourceIndex(CPResourceSet& owner);

    using CPResourceSetIndex::GetCount;
    using CPResourceSetIndex::GetIndex;
    using CPResourceSetIndex::GetNth;

    void Build() override;
    void Check() override;
    short GetCount() override;
    // CPException 7 out of range.
    short GetNth(short n) override;
    // The bare short 1 for an absent ID.
    short GetIndex(short id) override;
    // An ID already in the order is ignored.
    short Add(short id, const unsigned char* name, short position, short* newPosition) override;
    void Remove(short id) override;

    // Case-sensitive order of the names: negative, 0 or positive.
    virtual short Compare(const unsigned char* name1, const unsigned char* name2);

private:
    short IDAt(unsigned int place) const;
    // The first place whose name sorts after `name`, assuming sorted order.
    unsigned int PlaceAfter(const unsigned char* name);
    // The place holding `id`, 0 when absent.
    unsigned int Find(short id);

    std::unordered_set<short> mMembers;  // the IDs in the order
};

class CPSortedResourceSet : public CPResourceSet, public CPSortedResourceIndex {
public:
    CPSortedResourceSet(CPResourceStorage& storage, unsigned int type, unsigned int recordSize)
        : CPResourceSet(storage, type, recordSize), CPSortedResourceIndex(static_cast<CPResourceSet&>(*this))
    {
    }

    using CPResourceSet::CheckIndex;
    using CPResourceSet::GetIndex;
    using CPResourceSet::LoadArray;
};

template <class T>
class CPSortedResourceSet_T : public CPResourceSet_T<T>, public CPSortedResourceIndex {
public:
    CPSortedResourceSet_T(CPResourceStorage& storage, unsigned int type)
        : CPResourceSet_T<T>(storage, type), CPSortedResourceIndex(static_cast<CPResourceSet&>(*this))
    {
    }

    using CPResourceSet::CheckIndex;
    using CPResourceSet::GetIndex;
    using CPResourceSet::LoadArray;
};
