/*
 * Holds a user-chosen order as an array of (level, ID) items with 1-based places and keeps it in
 * step with the records of the owner set. The array half maintains two caches, a count of each
 * pair and the places of the records, which are marked stale by changes and rebuilt when next
 * asked for. The index half loads the saved items, remembers them in mStoredItems and then runs
 * Build, so whatever reconciling alters shows up as a difference. Saving compares the items and
 * the name with that memory and writes only when they differ. Lookups, Add, Remove and MoveTo find
 * places through GetIndexOnID.
 */
#include "framework/persistence/CPUserOrderedResourceSet.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "framework/core/CPException.h"
#include "framework/core/CPStringUtils.h"
#include "framework/core/CPSystemInfo.h"
#include "framework/persistence/CPResourceErrors.h"

namespace {

constexpr short kIndexOutOfRange = 7;

}  // namespace

// ---------------------------------------------------------------------------
// The item array

void CPHierResourceItemArray::Changed(bool membership)
{
    // Any change may shift places, so the place list is dropped each time. The keys are dropped
    // only for bulk changes; single-item methods pass false because they have already adjusted the
    // counts themselves.
    mPlacesStale = true;
    if (membership)
        mKeysStale = true;
}

// Keeps a number per pair instead of a mere flag, so that deleting one of two equal items leaves
// the other still found.
void CPHierResourceItemArray::Count(const void* item, int delta)
{
    const auto& it = *static_cast<const CPHierResourceItem*>(item);
    std::uint32_t key = Key(it.level, it.id);
    // A new key starts at 0 and becomes 1. Erasing at 0 matters because Contains tests only
    // whether the key is present.
    if ((mKeys[key] += delta) <= 0)
        mKeys.erase(key);
}

void CPHierResourceItemArray::Clear()
{
    CPArray_T<CPHierResourceItem>::Clear();
    mKeys.clear();
    // An empty map describes an empty array exactly, so no recount is due.
    mKeysStale = false;
    mPlacesStale = true;
}

unsigned int CPHierResourceItemArray::SetNumItems(unsigned int count)
{
    unsigned int previous = CPArray_T<CPHierResourceItem>::SetNumItems(count);
    Changed(true);
    return previous;
}

void CPHierResourceItemArray::LoadItems(unsigned int count, const void* data)
{
    CPArray_T<CPHierResourceItem>::LoadItems(count, data);
    Changed(true);
}

void CPHierResourceItemArray::LoadItems(unsigned int count, const void* data, const CPDataEncoding& encoding)
{
    CPArray_T<CPHierResourceItem>::LoadItems(count, data, encoding);
    Changed(true);
}

void CPHierResourceItemArray::LoadStoredItems(unsigned int count, const void* items, const CPDataEncoding* encoding)
{
    CPArray_T<CPHierResourceItem>::LoadStoredItems(count, items, encoding);
    Changed(true);
}

void CPHierResourceItemArray::SetArrayItem(unsigned int index, const void* item)
{
    // The index is checked here because the old item is read for the count before the base class
    // is called.
    CheckIndex(index);
    if (!mKeysStale)
        Count(ItemAddress(index), -1);
    CPArray::SetArrayItem(index, item);
    if (!mKeysStale)
        Count(item, +1);
    Changed(false);
}

void CPHierResourceItemArray::AddItem(const void* item, unsigned int* index)
{
    CPArray::AddItem(item, index);
    // Counted after the base class has taken the item, so an exception there leaves the counts as
    // they were. While the keys are stale nothing is counted, as the next Contains recounts
    // everything.
    if (!mKeysStale)
        Count(item, +1);
    Changed(false);
}

void CPHierResourceItemArray::InsertItem(unsigned int index, const void* item)
{
    CPArray::InsertItem(index, item);
    if (!mKeysStale)
        Count(item, +1);
    Changed(false);
}

void CPHierResourceItemArray::DeleteItem(unsigned int index)
{
    CheckIndex(index);
    // The pair must be uncounted while the item is still at this place; after the deletion the
    // address would show its successor.
    if (!mKeysStale)
        Count(ItemAddress(index), -1);
    CPArray_T<CPHierResourceItem>::DeleteItem(index);
    Changed(false);
}

void CPHierResourceItemArray::MoveItemToIndex(unsigned int from, unsigned int to)
{
    CPArray_T<CPHierResourceItem>::MoveItemToIndex(from, to);
    // The same pairs stay in the array, so the counts hold and only the places go stale.
    Changed(false);
}

void CPHierResourceItemArray::SwapItems(unsigned int a, unsigned int b)
{
    CPArray_T<CPHierResourceItem>::SwapItems(a, b);
    Changed(false);
}

void CPHierResourceItemArray::Replace(const std::vector<CPHierResourceItem>& items)
{
    Clear();
    LoadItems(static_cast<unsigned int>(items.size()), items.data());
}

bool CPHierResourceItemArray::Contains(short level, short id)
{
    // After a bulk load the pairs are counted in one pass at the first question, and later
    // questions cost one hash lookup.
    if (mKeysStale) {
        mKeys.clear();
        for (unsigned int place = 1; place <= GetNumItems(); ++place)
            Count(ItemAddress(place), +1);
        mKeysStale = false;
    }
    return mKeys.count(Key(level, id)) != 0;
}

const std::vector<unsigned int>& CPHierResourceItemArray::RecordPlaces()
{
    if (mPlacesStale) {
        mRecordPlaces.clear();
        // With items (0,5), (1,3), (0,0), (0,9) the result is places 1 and 4: the sub-record and
        // the divider are passed over.
        for (unsigned int place = 1; place <= GetNumItems(); ++place)
            if (ItemAt(place).level == 0 && ItemAt(place).id != 0)
                mRecordPlaces.push_back(place);
        mPlacesStale = false;
    }
    return mRecordPlaces;
}

// ---------------------------------------------------------------------------
// The user order

CPSortableResourceIndex::CPSortableResourceIndex(CPResourceSet& owner, CPResourceSet& indexSet, short indexID, Deferred)
    : CPResourceSetIndex(owner), mIndexID(indexID), mIndexSet(&indexSet)
{
}

CPSortableResourceIndex::CPSortableResourceIndex(CPResourceSet& owner, CPResourceSet& indexSet, short indexID)
    : CPSortableResourceIndex(owner, indexSet, indexID, Deferred())
{
    // Virtual calls made while this constructor runs reach this class's Build and Add, not an
    // override in a derived class. The owner is given the index only once the order is complete.
    Load();
    owner.SetIndex(*this);
}

CPSortableResourceIndex::~CPSortableResourceIndex() = default;

void CPSortableResourceIndex::SaveOrder()
{
    if (mClosed)
        return;
    Save();
    mClosed = true;
}

void CPSortableResourceIndex::Load()
{
    mSavedHere = false;
    mStoredItems.reset();
    // The copy is taken before Build, so records dropped or added by reconciling make the order
    // differ from the stored one and the next save writes it.
    if (mIndexSet->LoadArray(mIndexID, *this))
        mStoredItems = Items();
    Build();
}

void CPSortableResourceIndex::Save()
{
    unsigned char name[256];
    Owner().GetResourceSetName(name);
    SaveUnder(name);
}

bool CPSortableResourceIndex::GetOrderRecord(unsigned int* type, short* id, unsigned char* name, unsigned int* size)
{
    if (mClosed || mIndexID == 0)
        return false;
    *type = mIndexSet->GetType();
    *id = mIndexID;
    Owner().GetResourceSetName(name);
    *size = CPResourceSet::ArraySaveSize(*this);
    return true;
}

void CPSortableResourceIndex::SaveUnder(unsigned char* name)
{
    // ID 0 names no record: such an order is never kept.
    if (mIndexID == 0 || IsStoredAs(name))
        return;
    mIndexSet->SaveArray(mIndexID, name, *this);
    // Remembered only after SaveArray returns: if it throws, the old memory stays and the next
    // save tries again.
    mStoredItems = Items();
    mSavedHere = true;
    // The first byte is the length, so a name of 5 characters copies 6 bytes.
    std::memcpy(mStoredName, name, std::size_t(name[0]) + 1);
}

std::vector<CPHierResourceItem> CPSortableResourceIndex::Items() const
{
    std::vector<CPHierResourceItem> items(GetNumItems());
    for (unsigned int place = 1; place <= items.size(); ++place)
        items[place - 1] = ItemAt(place);
    return items;
}

bool CPSortableResourceIndex::HoldsItems(const std::vector<CPHierResourceItem>& items) const
{
    // Comparing raw bytes works because the item is packed to 8 bytes without padding. The empty
    // case is settled first, so the address of place 1 is not asked of an empty array.
    return items.size() == GetNumItems() &&
           (items.empty() || std::memcmp(items.data(), ItemAddress(1), items.size() * sizeof items[0]) == 0);
}

bool CPSortableResourceIndex::IsStoredAs(const unsigned char* name)
{
    if (!mStoredItems || !HoldsItems(*mStoredItems))
        return false;
    // The name test is the one a write makes before it renames a record.
    if (mSavedHere)
        return CPStrEqual(name, mStoredName, false);
    // As loaded: an older record (a wider count) is written anew in the
    // current form, and one under another name is renamed; one that is
    // gone or unreadable is written again.
    try {
        // With three items the current form takes 2 + 3 x 8 = 26 bytes, while an older record with
        // a 4-byte count takes 28 and so fails this test.
        if (mIndexSet->GetResourceSize(mIndexID) != GetSaveSize(kCPArrayShortCount))
            return false;
        unsigned char stored[256];
        return CPStrEqual(name, mIndexSet->GetResourceName(mIndexID, stored), false);
    } catch (...) {
        return false;
    }
}

void CPSortableResourceIndex::AddMissingRecords()
{
    // The records the order holds, one bit an ID: a pass over the items,
    // where the array's own keys would file each one.
    std::vector<bool> held(std::size_t(1) << 16);
    for (unsigned int place = 1; place <= GetNumItems(); ++place)
        if (ItemAt(place).level == 0)
            held[std::uint16_t(ItemAt(place).id)] = true;
    CPResourceSet& owner = Owner();
    short count = owner.GetResourcesCount();
    for (short i = 1; i <= count; ++i) {
        short id = owner.GetNthResource(i, false);
        if (held[std::uint16_t(id)])
            continue;  // records already present keep their place
        held[std::uint16_t(id)] = true;
        unsigned char name[256];
        short place = 0;
        // Position 0 leaves the choice of place to Add: before the divider if there is one,
        // otherwise at the end.
        Add(id, owner.GetResourceName(id, name), 0, &place);
    }
}

void CPSortableResourceIndex::Build()
{
    CPResourceSet& owner = Owner();
    // Keeps the saved sequence of the surviving records and drops sub-record items. A saved order
    // 4, 2, 9 with records 2, 4 and 7 becomes 4, 2 here, and the next step makes it 4, 2, 7.
    Filter([&owner](const CPHierResourceItem& item) { return item.level == 0 && owner.ResourceExists(item.id); });
    AddMissingRecords();
}

void CPSortableResourceIndex::Check()
{
    // Compares only the two counts, which is cheap enough for each GetNth; a change that leaves
    // the count equal does not start a Build.
    if (GetNumItems() != static_cast<unsigned int>(Owner().GetResourcesCount()))
        Build();
}

short CPSortableResourceIndex::GetCount()
{
    return static_cast<short>(GetNumItems());
}

short CPSortableResourceIndex::GetNth(short n)
{
    // Must come before the range test, since Build can change the number of items.
    Check();
    if (n < 1 || static_cast<unsigned int>(n) > GetNumItems())
        throw CPException(kIndexOutOfRange);
    return ItemAt(static_cast<unsigned int>(n)).id;
}

short CPSortableResourceIndex::GetIndex(short id)
{
    short position = 0;
    if (!GetIndexOnID(id, &position))
        throw kCPNoSuchRecord;
    return position;
}

short CPSortableResourceIndex::Add(short id, const unsigned char*, short position, short* newPosition)
{
    short place = 0;
    CPHierResourceItem item;
    item.id = id;
    // An ID that is already held keeps its place, whatever position is asked for, and that place
    // is reported back.
    if (GetIndexOnID(id, &place)) {
        // already there
    } else if (position >= 1) {
        place = position;
        InsertItem(static_cast<unsigned int>(position), item);
    } else if (GetIndexOnID(0, 0, &place)) {
        InsertItem(static_cast<unsigned int>(place), item);  // just before the divider
    } else {
        AddItem(item);
        place = static_cast<short>(GetNumItems());
    }
    if (newPosition)
        *newPosition = place;
    return place;
}

void CPSortableResourceIndex::Remove(short id)
{
    short place = 0;
    if (GetIndexOnID(id, &place))
        DeleteItem(static_cast<unsigned int>(place));
}

void CPSortableResourceIndex::MoveTo(short from, short to)
{
    if (from == to)
        return;
    unsigned int count = GetNumItems();
    // For example -1 becomes 65535, which the next test brings down to the count.
    unsigned int target = static_cast<unsigned short>(to);  // a negative place counts as past the end
    if (target > count)
        target = count;
    CPHierResourceItem item;
    GetArrayItem(static_cast<unsigned int>(from), &item);  // CPException 7 for a bad place
    if ((item.level > 0 && target == 1) || (item.level == 0 && item.id == 0)) {
        CPBeep();  // a sub-record cannot come first; the divider does not move
        return;
    }
    short divider = 0;
    // With the divider at place 4, a record sent to place 6 gets target 3. Sub-records are not
    // held back by the divider.
    if (item.level == 0 && GetIndexOnID(0, 0, &divider) && target >= static_cast<unsigned int>(divider))
        target = static_cast<unsigned int>(divider - 1);  // records stay before the divider
    MoveItemToIndex(static_cast<unsigned int>(from), target);
}

void CPSortableResourceIndex::Sort()
{
    // The context comes back as a void pointer, so the cast must name the very type of the pointer
    // passed in; with several base classes another type could mean another address. The copies are
    // needed because CompareItems takes non-const items, and being virtual it lets typed sets
    // compare in their own way.
    SortArray(this, [](const CPHierResourceItem& a, const CPHierResourceItem& b, unsigned int, void* context) {
        CPHierResourceItem first = a, second = b;
        return static_cast<std::int64_t>(
            static_cast<CPSortableResourceIndex*>(context)->CompareItems(&first, &second, 0));
    });
}

short CPSortableResourceIndex::Compare(const unsigned char* name1, const void* record1, unsigned int size1,
                                       const unsigned char* name2, const void* record2, unsigned int size2)
{
    return Owner().CompareResources(name1, record1, size1, name2, record2, size2);
}

void CPSortableResourceIndex::EncodeItem(CPHierResourceItem* item, const CPDataEncoding& encoding) const
{
    if (!CPNeedByteSwapping(encoding))
        return;
    item->level = CPByteSwap(item->level);
    item->id = CPByteSwap(item->id);
    item->extra = CPByteSwap(item->extra);
}

void CPSortableResourceIndex::DecodeItem(CPHierResourceItem* item, const CPDataEncoding& encoding) const
{
    // Swapping bytes twice restores them, so decoding is the same operation as encoding.
    EncodeItem(item, encoding);
}

long long CPSortableResourceIndex::CompareItems(CPHierResourceItem* item1, CPHierResourceItem* item2, short)
{
    CPResourceSet& owner = Owner();
    struct Read {
        std::vector<unsigned char> record;
        unsigned int size = 0;
        unsigned char name[256];
    } read[2];
    const short ids[2] = {item1->id, item2->id};
    for (int k = 0; k < 2; ++k) {
        // The true size is kept apart from the buffer's size: the buffer may be larger and
        // zero-filled, but Compare is told only the record's own length. The minimum of 1 gives
        // even an empty record a real buffer.
        read[k].size = owner.GetResourceSize(ids[k]);
        // Never smaller than what the owner reads for a whole record.
        read[k].record.assign(std::max({read[k].size, owner.MinimumRecordBuffer(), 1u}), 0);
        owner.GetResource(ids[k], read[k].record.data(), read[k].size);
        owner.GetResourceName(ids[k], read[k].name);
    }
    return Compare(read[0].name, read[0].record.data(), read[0].size, read[1].name, read[1].record.data(),
                   read[1].size);
}

bool CPSortableResourceIndex::GetIndexOnID(short id, short* position)
{
    return GetIndexOnID(0, id, position);
}

bool CPSortableResourceIndex::GetIndexOnID(short level, short id, short* position)
{
    // Absent pairs are answered by the key lookup, so only a pair that is present costs a scan. On
    // false the position is left untouched; with duplicates the first place is given.
    if (!Contains(level, id))
        return false;
    for (unsigned int place = 1; place <= GetNumItems(); ++place) {
        const CPHierResourceItem& item = ItemAt(place);
        if (item.level == level && item.id == id) {
            if (position)
                *position = static_cast<short>(place);
            return true;
        }
    }
    return false;
}
