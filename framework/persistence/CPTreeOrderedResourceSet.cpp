/*
 * Keeps a two-level tree as one flat list, in which position alone ties a sub-record to the record
 * above it. Places are 1-based and count sub-records and the divider as well, while a record's
 * rank counts level 0 items only. Several lookups first call Check, which compares the list's
 * length with the owner's sets and runs Build when they differ. They then find the record's place
 * and walk on until the next level 0 item. Removing and saving rewrite the list through Replace,
 * and sub-records left out that way are filed again by a later Build.
 */
#include "framework/persistence/CPTreeOrderedResourceSet.h"

#include <vector>

#include "framework/core/CPException.h"
#include "framework/core/CPStringUtils.h"
#include "framework/persistence/CPResourceErrors.h"

namespace {

// Both fields count: records are at level 0 too, and IDs of records and sub-records are told apart
// only by level.
bool IsDivider(const CPHierResourceItem& item)
{
    return item.level == 0 && item.id == 0;
}

}  // namespace

// Loading is deferred past the base constructor because virtual calls made there would not yet
// reach the overrides of this class. The owner gets the index only after the list is loaded.
CPHierarchicResourceIndex::CPHierarchicResourceIndex(CPResourceSet& owner, CPResourceSet& indexSet, short indexID)
    : CPSortableResourceIndex(owner, indexSet, indexID, Deferred())
{
    Load();
    owner.SetIndex(*this);
}

void CPHierarchicResourceIndex::SaveOrder()
{
    if (IsClosed())
        return;
    DropDividerGroup();
    CPSortableResourceIndex::SaveOrder();
}

// With the divider at place 4, places 1 to 3 are kept. The sub-records cut off are not lost: Build
// appends those it finds in the sub-resource set but not in the list.
void CPHierarchicResourceIndex::DropDividerGroup()
{
    short divider = 0;
    if (GetIndexOnID(0, 0, &divider)) {
        std::vector<CPHierResourceItem> kept;
        for (unsigned int place = 1; place < static_cast<unsigned int>(divider); ++place)
            kept.push_back(ItemAt(place));
        Replace(kept);
    }
}

void CPHierarchicResourceIndex::Save()
{
    unsigned char name[256];
    Owner().GetResourceSetName(name);
    SaveUnder(name);
}

bool CPHierarchicResourceIndex::HasSubs()
{
    return Owner().HasSubResources();
}

void CPHierarchicResourceIndex::Build()
{
    CPResourceSet& owner = Owner();

    // 1. A list cannot start with sub-records; the divider and vanished
    // records go, each with the sub-records that follow it.
    std::vector<CPHierResourceItem> kept;
    kept.reserve(GetNumItems());
    // Stays set from a dropped item until the next level 0 item, so that the sub-records of a
    // vanished record do not slide under the record before it. Step 3 files them after the divider
    // if they still exist.
    bool droppingSubs = false;
    for (unsigned int place = 1; place <= GetNumItems(); ++place) {
        CPHierResourceItem item = ItemAt(place);
        if (droppingSubs && item.level > 0)
            continue;
        droppingSubs = false;
        if ((kept.empty() && item.level > 0) || IsDivider(item) ||
            (item.level == 0 && !owner.ResourceExists(item.id))) {
            droppingSubs = true;
            continue;
        }
        if (item.level != 0)
            item.extra = 100;
        kept.push_back(item);
    }
    Replace(kept);

    // 2. New records, before the divider if any, else at the end.
    AddMissingRecords();

    // Without a sub-resource set the list is left as it is here, so sub-records already under a
    // record keep their place until a set is attached.
    CPResourceSet* subs = owner.GetSubResources();
    if (!subs)
        return;
    // 3. The divider, then the sub-records not yet filed.
    if (!Contains(0, 0))
        AddItem(CPHierResourceItem());
    short count = subs->GetResourcesCount();
    for (short k = 1; k <= count; ++k) {
        CPHierResourceItem item;
        item.level = 1;
        item.id = subs->GetNthResource(k, true);
        if (!Contains(1, item.id))
            AddItem(item);
    }
    // 4. Only records and sub-records that exist.
    Filter([subs](const CPHierResourceItem& item) {
        return item.level == 0 || (item.level == 1 && subs->ResourceExists(item.id));
    });
}

// The extra 1 is the divider: 3 records and 5 sub-records need 9 items. Only the length is
// compared, not the IDs.
void CPHierarchicResourceIndex::Check()
{
    CPResourceSet& owner = Owner();
    long expected = owner.GetResourcesCount();
    if (CPResourceSet* subs = owner.GetSubResources())
        expected += subs->GetResourcesCount() + 1;
    if (static_cast<long>(GetNumItems()) != expected)
        Build();
}

short CPHierarchicResourceIndex::GetCount()
{
    return Owner().GetResourcesCount();
}

short CPHierarchicResourceIndex::GetCount(bool withSubs)
{
    Check();
    return withSubs ? static_cast<short>(GetNumItems()) : Owner().GetResourcesCount();
}

short CPHierarchicResourceIndex::GetNth(short n)
{
    Check();
    if (!HasSubs())
        return CPSortableResourceIndex::GetNth(n);
    const std::vector<unsigned int>& places = RecordPlaces();
    if (n < 1 || static_cast<std::size_t>(n) > places.size())
        throw kCPNoSuchRecord;
    return ItemAt(places[static_cast<std::size_t>(n - 1)]).id;
}

// Counts the level 0 items up to and including the record. In (0,5) (1,9) (0,7), record 7 has rank
// 2, while the form with sub-records gives its place, 3.
short CPHierarchicResourceIndex::GetIndex(short id)
{
    if (!HasSubs())
        return CPSortableResourceIndex::GetIndex(id);
    unsigned int place = RecordPlace(id);
    short rank = 0;
    for (unsigned int p = 1; p <= place; ++p)
        if (ItemAt(p).level == 0)
            ++rank;
    return rank;
}

short CPHierarchicResourceIndex::GetIndex(short id, bool withSubs)
{
    Check();
    if (withSubs && HasSubs())
        return static_cast<short>(RecordPlace(id));
    return GetIndex(id);
}

// With sub-records, n is a place in the whole list, so the divider can come back too, as ID 0 with
// isSub false.
short CPHierarchicResourceIndex::GetNth(short n, bool withSubs, bool* isSub)
{
    if (isSub)
        *isSub = false;
    if (!withSubs || !HasSubs())
        return GetNth(n);
    CPHierResourceItem item;
    GetArrayItem(static_cast<unsigned int>(n), &item);  // CPException 7 for a bad place
    if (isSub)
        *isSub = item.level > 0;
    return item.id;
}

void CPHierarchicResourceIndex::Remove(short id)
{
    short place = 0;
    if (!GetIndexOnID(id, &place))
        return;
    // Deleting a record must not hand its sub-records to the record above:
    // they join the group without parent when there is one.
    std::vector<CPHierResourceItem> items, orphans;
    items.reserve(GetNumItems());
    unsigned int p = 1;
    for (; p < static_cast<unsigned int>(place); ++p)
        items.push_back(ItemAt(p));
    // The first step passes over the removed record itself; the divider, being at level 0, also
    // ends the walk.
    for (++p; p <= GetNumItems() && ItemAt(p).level != 0; ++p)
        orphans.push_back(ItemAt(p));
    for (; p <= GetNumItems(); ++p)
        items.push_back(ItemAt(p));
    // The divider group is last in the list, so appending is enough to join it. Removing 5 from
    // (0,5) (1,9) (0,7) (0,0) (1,4) gives (0,7) (0,0) (1,4) (1,9). Without a divider the orphans
    // leave the list.
    if (Contains(0, 0))
        items.insert(items.end(), orphans.begin(), orphans.end());
    Replace(items);
}

bool CPHierarchicResourceIndex::CanSort()
{
    return !HasSubs();
}

unsigned int CPHierarchicResourceIndex::RecordPlace(short id)
{
    short place = 0;
    if (!GetIndexOnID(id, &place))
        throw kCPNoSuchRecord;
    return static_cast<unsigned int>(place);
}

short CPHierarchicResourceIndex::GetSubCount(short id)
{
    Check();
    unsigned int place = RecordPlace(id);
    short count = 0;
    // The divider stops the count for the last record, so sub-records without parent are not taken
    // for its own.
    for (unsigned int p = place + 1; p <= GetNumItems() && ItemAt(p).level != 0; ++p)
        ++count;
    return count;
}

short CPHierarchicResourceIndex::GetNthSub(short id, short n)
{
    Check();
    unsigned int place = RecordPlace(id);
    // Zero or less stands for the record itself.
    if (n <= 0)
        return id;
    // Each place on the way is tested, so that n cannot reach past the record's own sub-records
    // into those of the next one.
    for (unsigned int p = place + 1; p <= place + static_cast<unsigned int>(n); ++p)
        if (p > GetNumItems() || ItemAt(p).level == 0)
            throw kCPNoSuchRecord;
    return ItemAt(place + static_cast<unsigned int>(n)).id;
}

bool CPHierarchicResourceIndex::GetSubIndex(short id, short subID, short* position)
{
    Check();
    unsigned int place = RecordPlace(id);
    for (unsigned int p = place + 1; p <= GetNumItems() && ItemAt(p).level != 0; ++p) {
        if (ItemAt(p).level == 1 && ItemAt(p).id == subID) {
            if (position)
                *position = static_cast<short>(p - place);
            return true;
        }
    }
    return false;
}

// Gives the place in the whole list, not the rank under a parent, and also finds sub-records in
// the group without parent.
bool CPHierarchicResourceIndex::GetSubIndex(short subID, short* position)
{
    return GetIndexOnID(1, subID, position);
}

// The walk over the records and their sub-records, read from the list in one
// pass: a sub-record's parent is the record item above it; one in the group
// without parent (or above every record) has none.
bool CPHierarchicResourceIndex::FindParent(short subID, short* parentID, short* position)
{
    if (!HasSubs())
        return false;
    Check();
    unsigned int parent = 0;
    for (unsigned int p = 1; p <= GetNumItems(); ++p) {
        const CPHierResourceItem& item = ItemAt(p);
        if (item.level == 0) {
            // Place 0 means no parent, so sub-records after the divider are passed over and the
            // search ends with false.
            parent = IsDivider(item) ? 0 : p;
            continue;
        }
        if (parent == 0 || item.id != subID)
            continue;
        if (parentID)
            *parentID = ItemAt(parent).id;
        // The rank under the parent is 1-based: a parent at place 4 and its sub-record at place 6
        // give 2.
        if (position)
            *position = static_cast<short>(p - parent);
        return true;
    }
    return false;
}

bool CPHierarchicResourceIndex::GetSupID(short subID, short* parentID)
{
    return FindParent(subID, parentID, nullptr);
}

bool CPHierarchicResourceIndex::GetSupIndex(short subID, short* position)
{
    return FindParent(subID, nullptr, position);
}
