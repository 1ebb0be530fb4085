#pragma once
// The displayed lines of the invoices list, knowing which documents they
// hold: how many document lines each document has, kept in step with
// every change of the lines whoever makes it (the module's rebuilds,
// inserts and removals, the group lines, a bulk load through the array),
// so that "is this document shown?" costs one lookup and not a walk of
// the whole list. The place of the line last put in is remembered too: a
// document just added is then selected without a search.
//
// Every change goes through the array's own calls (all of them virtual);
// writing through ItemAddress, or encoding the items in place, bypasses
// the count: call Recount afterwards.

#include <cstddef>
#include <cstring>
#include <unordered_map>

#include "app/records/ORVListItems.h"
#include "framework/core/CPCollaborators.h"

class ORVFacturesLineArray : public CPBroadcastArray_T<FacturesDataItem> {
public:
    using Typed = CPArray_T<FacturesDataItem, CPBroadcastArray>;
    using Typed::AddItem;
    using Typed::DoForEachItem;
    using Typed::InsertItem;
    using Typed::InsertSortedItem;
    using Typed::SetArrayItem;

    explicit ORVFacturesLineArray(unsigned int blockSize = 5) : CPBroadcastArray_T<FacturesDataItem>(blockSize) {}
    ORVFacturesLineArray(const ORVFacturesLineArray& other) = default;
    ORVFacturesLineArray& operator=(const ORVFacturesLineArray& other);
    ORVFacturesLineArray& operator=(const CPArray& other);

    // How many document lines show `document`.
    unsigned int CountDocumentLines(DataID document) const;
    // The place (1-based) of the first document line of `document`, 0 when
    // none shows it.
    unsigned int FindDocumentLine(DataID document) const;
    // Rebuilds the count from the lines.
    void Recount();
    // Whether the count agrees with the lines, for the tests.
    bool CountAgrees() const;

    void Clear() override;
    unsigned int SetNumItems(unsigned int count) override;
    void LoadItems(unsigned int count, const void* data) override;
    void LoadItems(unsigned int count, const void* data, const CPDataEncoding& encoding) override;
    bool LoadArray(const CPArray& other) override;
    void LoadFromPtr(const void* block, unsigned int size) override;
    void LoadFromHandle(Handle handle) override;
    void LoadStoredItems(unsigned int count, const void* items, const CPDataEncoding* encoding) override;
    void SetArrayItem(unsigned int index, const void* item) override;
    void AddItem(const void* item, unsigned int* index = nullptr) override;
    void InsertItem(unsigned int index, const void* item) override;
    void DeleteItem(unsigned int index) override;
    void InsertSortedItem(const void* item, void* context, CPArrayCompareFunc func, unsigned int* index) override;
    bool DoForEachItem(void* context, CPArrayVisitFunc func) override;
    bool DoForEachItem(void* context, unsigned int from, unsigned int to, CPArrayVisitFunc func) override;

private:
    // The outermost call of a change keeps the count; the calls the base
    // makes to itself on the way do not count twice.
    class Change;

    template <class F>
    void Reload(const F& change);
    void Count(const FacturesDataItem& item, int sign);
    void Remember(unsigned int index);
    // Line `index` (1-based, unchecked), copied: the lines' items are
    // packed, their ids unaligned.
    FacturesDataItem At(unsigned int index) const
    {
        FacturesDataItem item;
        std::memcpy(&item, ItemAddress(index), sizeof item);
        return item;
    }

    std::unordered_map<DataID, unsigned int> mDocuments;
    unsigned int mDepth = 0;
    unsigned int mLastPut = 0;  // place of the line last put in, 0 when unknown
};
