#pragma once
// The user order: records shown in an order the user chooses by dragging and
// may ask to sort, kept as an array of items saved as one record of another
// set (the index set, shared by several lists, each under its own ID). On
// loading, the saved order is reconciled with the records that exist:
// vanished records drop out, new ones are appended.
//
// Saved order record, in the index set's storage encoding, no format number:
//   offset 0  2 bytes  item count n (4 bytes in older records: the width is
//                      the record size modulo 8)
//   offset 2  n x 8    CPHierResourceItem
// The record is named with the owner's set name.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "framework/core/CPCollections.h"
#include "framework/persistence/CPResourceSetIndex.h"

#pragma pack(push, 1)
// An item of the user order and of the tree order. The item with level 0 and
// ID 0 is the divider: records stay before it; in the tree order the
// sub-records without parent follow it.
struct CPHierResourceItem {
    std::int16_t level = 0;  // 0 a record of the owner, 1 a sub-record
    std::int16_t id = 0;
    std::int32_t extra = 0;  // 100 on the sub-record items a tree build keeps; never read
};
#pragma pack(pop)
static_assert(sizeof(CPHierResourceItem) == 8);
static_assert(offsetof(CPHierResourceItem, level) == 0);
static_assert(offsetof(CPHierResourceItem, id) == 2);
static_assert(offsetof(CPHierResourceItem, extra) == 4);

// The array of items. It keeps track of which (level, ID) pairs it holds, so
// that reconciling an order with its records never scans the array once per
// record, and of where the records stand, rebuilt after a change.
class CPHierResourceItemArray : public CPArray_T<CPHierResourceItem> {
public:
    CPHierResourceItemArray() : CPArray_T<CPHierResourceItem>(5) {}

    using CPArray_T<CPHierResourceItem>::AddItem;
    using CPArray_T<CPHierResourceItem>::InsertItem;
    using CPArray_T<CPHierResourceItem>::SetArrayItem;

    void Clear() override;
    unsigned int SetNumItems(unsigned int count) override;
    void LoadItems(unsigned int count, const void* data) override;
    void LoadItems(unsigned int count, const void* data, const CPDataEncoding& encoding) override;
    void LoadStoredItems(unsigned int count, const void* items, const CPDataEncoding* encoding) override;
    void SetArrayItem(unsigned int index, const void* item) override;
    void AddItem(const void* item, unsigned int* index = nullptr) override;
    void InsertItem(unsigned int index, const void* item) override;
    void DeleteItem(unsigned int index) override;
    void MoveItemToIndex(unsigned int from, unsigned int to) override;
    void SwapItems(unsigned int a, unsigned int b) override;

    bool Contains(short level, short id);
    // Item `place` (1-based, unchecked).
    const CPHierResourceItem& ItemAt(unsigned int place) const
    {
        return *static_cast<const CPHierResourceItem*>(ItemAddress(place));
    }
    // Places of the level-0 items other than the divider, in order.
    const std::vector<unsigned int>& RecordPlaces();
    // Keeps only the items `keep` accepts, in one pass.
    template <class Keep>
    void Filter(Keep keep);
    // Replaces every item.
    void Replace(const std::vector<CPHierResourceItem>& items);

private:
    static std::uint32_t Key(short level, short id)
    {
        return (std::uint32_t(std::uint16_t(level)) << 16) | std::uint16_t(id);
    }
    void Count(const void* item, int delta);
    void Changed(bool membership);

    std::unordered_map<std::uint32_t, int> mKeys;
    bool mKeysStale = false;
    std::vector<unsigned int> mRecordPlaces;
    bool mPlacesStale = true;
};

template <class Keep>
void CPHierResourceItemArray::Filter(Keep keep)
{
    std::vector<CPHierResourceItem> kept;
    kept.reserve(GetNumItems());
    for (unsigned int place = 1; place <= GetNumItems(); ++place)
        if (keep(ItemAt(place)))
            kept.push_back(ItemAt(place));
    if (kept.size() != GetNumItems())
        Replace(kept);
}

class CPSortableResourceIndex : public CPResourceSetIndex, public CPHierResourceItemArray {
public:
    // Loads the saved order from `indexSet` (not owned; it must outlive the
    // index), reconciles it and attaches itself to the owner.
    CPSortableResourceIndex(CPResourceSet& owner, CPResourceSet& indexSet, short indexID);
    // Writes nothing: an order its owner did not save (SaveOrder) before
    // deleting the set is not kept.
    ~CPSortableResourceIndex() override;

    // Saves the order for the last time, named with the owner's set name,
    // by the owner's closing while the set is whole; a failure is thrown,
    // and the order is still to be saved by another call. Once it is saved,
    // it is not saved again.
    virtual void SaveOrder();
    // The order is never saved from here on: for an owner whose opening was
    // refused, which leaves its file as it was.
    void ForgetOrder() { mClosed = true; }
    // The record the order's save writes now: the index set's type, the
    // ID, the name and the bytes; false when no save is to come.
    bool GetOrderRecord(unsigned int* type, short* id, unsigned char* name, unsigned int* size);

    using CPResourceSetIndex::GetCount;
    using CPResourceSetIndex::GetIndex;
    using CPResourceSetIndex::GetNth;

    void Load() override;
    void Save() override;
    void Build() override;
    void Check() override;
    short GetCount() override;
    // CPException 7 out of range.
    short GetNth(short n) override;
    short GetIndex(short id) override;
    short Add(short id, const unsigned char* name, short position, short* newPosition) override;
    void Remove(short id) override;
    bool CanMove() override { return true; }
    void MoveTo(short from, short to) override;
    bool CanSort() override { return true; }
    void Sort() override;

    virtual short Compare(const unsigned char* name1, const void* record1, unsigned int size1,
                          const unsigned char* name2, const void* record2, unsigned int size2);
    using CPHierResourceItemArray::DecodeItem;
    using CPHierResourceItemArray::EncodeItem;
    void EncodeItem(CPHierResourceItem* item, const CPDataEncoding& encoding) const override;
    void DecodeItem(CPHierResourceItem* item, const CPDataEncoding& encoding) const override;
    virtual long long CompareItems(CPHierResourceItem* item1, CPHierResourceItem* item2, short);

    // The 1-based place of item (0, id), or of (level, id).
    bool GetIndexOnID(short id, short* position);
    bool GetIndexOnID(short level, short id, short* position);

protected:
    // For the tree order, which loads and attaches itself.
    struct Deferred {};
    CPSortableResourceIndex(CPResourceSet& owner, CPResourceSet& indexSet, short indexID, Deferred);

    short IndexID() const { return mIndexID; }
    CPResourceSet& IndexSet() const { return *mIndexSet; }
    void SaveUnder(unsigned char* name);
    bool IsClosed() const { return mClosed; }
    // The owner's records (storage order) that the items do not hold yet,
    // each added with the virtual Add.
    void AddMissingRecords();

private:
    // Whether the index set already holds this order under `name`, as a
    // save would write it: the items are the ones it was loaded with or
    // last saved as. A closing that changed nothing then writes nothing.
    bool IsStoredAs(const unsigned char* name);
    bool HoldsItems(const std::vector<CPHierResourceItem>& items) const;
    std::vector<CPHierResourceItem> Items() const;

    short mIndexID;
    CPResourceSet* mIndexSet;
    bool mClosed = false;
    // The items of the index set's record, as loaded or last saved; none
    // while it holds no readable record.
    std::optional<std::vector<CPHierResourceItem>> mStoredItems;
    // Set once saved from here: the record is then exactly the items'
    // encoding, named mStoredName.
    bool mSavedHere = false;
    unsigned char mStoredName[256] = {};
};

class CPSortableResourceSet : public CPResourceSet, public CPSortableResourceIndex {
public:
    CPSortableResourceSet(CPResourceStorage& storage, unsigned int type, CPResourceSet& indexSet, short indexID,
                          unsigned int recordSize)
        : CPResourceSet(storage, type, recordSize),
          CPSortableResourceIndex(static_cast<CPResourceSet&>(*this), indexSet, indexID)
    {
    }

    using CPResourceSet::CheckIndex;
    using CPResourceSet::GetIndex;
    using CPResourceSet::LoadArray;
};

// Records read as T for comparison (defaults first, so a short stored record
// keeps the defaults of its tail); ordered by the owner's CompareResources.
template <class T, class Index>
long long CPCompareTypedItems(CPResourceSet& owner, Index& index, const CPHierResourceItem& item1,
                              const CPHierResourceItem& item2)
{
    T record1{}, record2{};
    owner.GetResource(item1.id, &record1, sizeof(T));
    owner.GetResource(item2.id, &record2, sizeof(T));
    unsigned char name1[256], name2[256];
    owner.GetResourceName(item1.id, name1);
    owner.GetResourceName(item2.id, name2);
    return index.Compare(name1, &record1, sizeof(T), name2, &record2, sizeof(T));
}

// A typed set of T kept in the order of `Index`: the user order by default,
// the tree order with CPHierarchicResourceIndex (CPTreeOrderedResourceSet.h).
template <class T, class Index = CPSortableResourceIndex>
class CPSortableResourceSet_T : public CPResourceSet_T<T>, public Index {
public:
    CPSortableResourceSet_T(CPResourceStorage& storage, unsigned int type, CPResourceSet& indexSet, short indexID)
        : CPResourceSet_T<T>(storage, type), Index(static_cast<CPResourceSet&>(*this), indexSet, indexID)
    {
    }

    using CPResourceSet::CheckIndex;
    using CPResourceSet::GetIndex;
    using CPResourceSet::LoadArray;

    long long CompareItems(CPHierResourceItem* item1, CPHierResourceItem* item2, short) override
    {
        return CPCompareTypedItems<T>(*this, *this, *item1, *item2);
    }
};
