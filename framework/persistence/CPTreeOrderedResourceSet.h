#pragma once
// The tree order: records in a user order, each followed by the records of a
// second set that belong to it (its sub-records). The second set is the
// owner's sub-resource set; without one the tree is a plain user order. The
// whole tree is one flat list of CPHierResourceItem, saved like a user order:
//   (0, record) followed by (1, sub-record) for each of its sub-records, in
//   order; then, when a sub-resource set is attached, the divider (0, 0)
//   followed by the sub-records that belong to no record.
// Record IDs and sub-record IDs are separate spaces, told apart by level.

#include "framework/persistence/CPUserOrderedResourceSet.h"

class CPHierarchicResourceIndex : public CPSortableResourceIndex {
public:
    // Loads and reconciles the saved list (sub-records are completed once
    // the sub-resource set is attached) and attaches itself to the owner.
    CPHierarchicResourceIndex(CPResourceSet& owner, CPResourceSet& indexSet, short indexID);
    // The last save drops the divider group first: the list is saved
    // without the divider and the sub-records without parent.
    void SaveOrder() override;

    using CPSortableResourceIndex::GetCount;
    using CPSortableResourceIndex::GetIndex;
    using CPSortableResourceIndex::GetNth;
    using CPSortableResourceIndex::GetSubIndex;

    // The whole list, divider group included, named with the owner's set
    // name.
    void Save() override;
    void Build() override;
    void Check() override;
    short GetCount() override;
    short GetNth(short n) override;
    short GetIndex(short id) override;
    // The record's sub-records go to the group without parent.
    void Remove(short id) override;
    // A tree with sub-records is never sorted.
    bool CanSort() override;
    short GetSubCount(short id) override;
    short GetNthSub(short id, short n) override;
    bool GetSubIndex(short id, short subID, short* position) override;
    bool GetSupID(short subID, short* parentID) override;
    bool GetSupIndex(short subID, short* position) override;
    short GetCount(bool withSubs) override;
    short GetIndex(short id, bool withSubs) override;
    short GetNth(short n, bool withSubs, bool* isSub) override;
    bool GetSubIndex(short subID, short* position) override;

private:
    bool HasSubs();
    // The place of item (0, id); the bare short 1 when absent.
    unsigned int RecordPlace(short id);
    // The parent and rank of a sub-record filed under a record.
    bool FindParent(short subID, short* parentID, short* position);
    // What the last save keeps: the items before the divider.
    void DropDividerGroup();
};

class CPHierarchicResourceSet : public CPResourceSet, public CPHierarchicResourceIndex {
public:
    CPHierarchicResourceSet(CPResourceStorage& storage, unsigned int type, CPResourceSet& indexSet, short indexID,
                            unsigned int recordSize)
        : CPResourceSet(storage, type, recordSize),
          CPHierarchicResourceIndex(static_cast<CPResourceSet&>(*this), indexSet, indexID)
    {
    }

    using CPResourceSet::CheckIndex;
    using CPResourceSet::GetIndex;
    using CPResourceSet::LoadArray;
};

// Typed records in the tree order; the records of a second set may hang under
// them (SetSubResources).
template <class T>
using CPHierResourceSet_T = CPSortableResourceSet_T<T, CPHierarchicResourceIndex>;
