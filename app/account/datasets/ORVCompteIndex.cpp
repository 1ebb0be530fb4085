/*
 * Keeps one entry of date and id per operation, sorted by calendar day and then by id, so that
 * operations can be reached by date with a binary search. The entries come from a walk of the
 * account or from a stream, and then follow the account's operation messages. Additions, removals
 * and searches share one comparison, and bulk loads sort by the same rule; the two must stay in
 * step. A walk over a date range starts with GetFirstOperation, whose position GetNextOperation
 * then advances. Positions count from 1.
 */
#include "app/account/datasets/ORVCompteIndex.h"

#include <algorithm>
#include <vector>

#include "app/account/datasets/ORVCompteModule.h"
#include "framework/core/CPDataEncoding.h"
#include "framework/persistence/CPEncodableArray.h"

namespace {

// A key with its calendar day worked out once for a whole search.
struct SearchKey {
    long day;
    std::uint32_t id;
};

// The sought key comes through `context`, its day already computed, and the first item is ignored.
// The result is negative when the key belongs before the entry: day 100, id 5 against day 100, id
// 9 gives -1.
std::int64_t CompareToEntry(const CompteIndexItem&, const CompteIndexItem& item, unsigned int, void* context)
{
    const SearchKey& key = *static_cast<const SearchKey*>(context);
    const long day = CPGetDayNumber(item.date);
    if (key.day != day)
        return key.day < day ? -1 : 1;
    // The ids are compared, not subtracted: they are unsigned, and 3 - 5 would wrap to a large
    // positive number.
    if (key.id != item.id)
        return key.id < item.id ? -1 : 1;
    return 0;
}

CompteIndexItem MakeItem(CPDate date, std::uint32_t id)
{
    CompteIndexItem item;
    item.date = date;
    item.id = id;
    return item;
}

// The entries' items in index order, appended to `items`.
void AppendItems(const ORVCompteIndexArray& entries, std::vector<CompteIndexItem>& items)
{
    items.reserve(items.size() + entries.GetNumItems());
    for (unsigned int n = 1; n <= entries.GetNumItems(); ++n) {
        CompteIndexItem item;
        entries.GetArrayItem(n, &item);
        items.push_back(item);
    }
}

// Puts `items` in index order (equal ones keep their order) into `entries`;
// items already in order are loaded as they are.
void LoadSorted(ORVCompteIndexArray& entries, const std::vector<CompteIndexItem>& items)
{
    // Holds the day number beside the item so that it is computed once per item and not at each
    // comparison of the sort.
    struct Keyed {
        long day;
        CompteIndexItem item;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(items.size());
    for (const CompteIndexItem& item : items)
        keyed.push_back({CPGetDayNumber(item.date), item});
    auto before = [](const Keyed& a, const Keyed& b) { return a.day != b.day ? a.day < b.day : a.item.id < b.item.id; };
    std::vector<CompteIndexItem> sorted;
    if (!std::is_sorted(keyed.begin(), keyed.end(), before)) {
        std::stable_sort(keyed.begin(), keyed.end(), before);
        sorted.reserve(keyed.size());
        for (const Keyed& k : keyed)
            sorted.push_back(k.item);
    }
    // `sorted` is empty either when the items were already in order or when there are none;
    // `items` is the right list in both cases.
    const std::vector<CompteIndexItem>& result = sorted.empty() ? items : sorted;
    // The list loaded is the whole content wanted, which is why callers first copy the entries
    // they mean to keep into `items`.
    entries.LoadStoredItems(static_cast<unsigned int>(result.size()), result.data(), nullptr);
}

}  // namespace

// Both fields go through the encoding, and DecodeItem must treat the same fields for a stored
// index to read back unchanged.
void ORVCompteIndexArray::EncodeItem(CompteIndexItem* item, const CPDataEncoding& encoding) const
{
    item->date = CPEncodeNumber(item->date, encoding);
    item->id = CPEncodeNumber(item->id, encoding);
}

void ORVCompteIndexArray::DecodeItem(CompteIndexItem* item, const CPDataEncoding& encoding) const
{
    item->date = CPDecodeNumber(item->date, encoding);
    item->id = CPDecodeNumber(item->id, encoding);
}

ORVCompteIndex::ORVCompteIndex(ORVIndexedCompte& compte) : mCompte(&compte)
{
    // Registers for the account's messages but loads no entry; operations already in the account
    // enter through Preload or a stored index.
    compte.GetBroadcaster().AddListener(this, false);
}

void ORVCompteIndex::Reset()
{
    mEntries.Clear();
}

// Does not clear first: entries already held stay and the account's operations are added without a
// check for duplicates, so a rebuild from nothing needs Reset before it.
void ORVCompteIndex::Preload()
{
    std::vector<CompteIndexItem> items;
    AppendItems(mEntries, items);
    Operation op{};
    unsigned int id = 0;
    for (bool more = mCompte->GetFirstOperation(&op, &id); more; more = mCompte->GetNextOperation(&op, &id))
        items.push_back(MakeItem(op.date, id));
    // One stable sort: entries already there stay before equal ones added
    // now, as one insertion after another would leave them.
    LoadSorted(mEntries, items);
}

// A true result alone does not mean that the entry exists; `exact` tells whether date and id both
// matched.
bool ORVCompteIndex::Find(CPDate date, std::uint32_t id, unsigned int* position, bool* exact) const
{
    SearchKey key{CPGetDayNumber(date), id};
    return mEntries.FindSortedItem(MakeItem(date, id), &key, &CompareToEntry, position, exact);
}

void ORVCompteIndex::AddOperation(ORVIndexedCompte&, unsigned int id, const Operation& op, bool)
{
    const CompteIndexItem item = MakeItem(op.date, id);
    SearchKey key{CPGetDayNumber(op.date), id};
    unsigned int position = 0;
    mEntries.InsertSortedItem(item, &key, &CompareToEntry, &position);
}

void ORVCompteIndex::RemoveOperation(ORVIndexedCompte&, unsigned int id, const Operation& op)
{
    unsigned int position = 0;
    bool exact = false;
    // Without the test of `exact`, removing an operation that is not indexed could delete another
    // one's entry.
    if (Find(op.date, id, &position, &exact) && exact)
        mEntries.DeleteItem(position);
}

void ORVCompteIndex::ModifyOperation(ORVIndexedCompte& compte, unsigned int id, const Operation& old,
                                     const Operation& changed)
{
    // The entry is filed under its old date, so it must be removed with `old` before the new one
    // goes in. Moving id 7 from day 30 to day 12 searches day 30, deletes there, then inserts at
    // day 12.
    RemoveOperation(compte, id, old);
    AddOperation(compte, id, changed, false);
}

CompteIndexItem ORVCompteIndex::GetItem(unsigned int position) const
{
    CompteIndexItem item;
    mEntries.GetArrayItem(position, &item);
    return item;
}

// `op` is read as well as written: its date on entry says where the walk starts, and the operation
// found then replaces it. On false, `op`, `id` and `position` are left as they were.
bool ORVCompteIndex::GetFirstOperation(CPDate from, CPDate to, Operation* op, unsigned int* id, std::int32_t* position)
{
    unsigned int found = 0;
    bool exact = false;
    // Ids are unsigned, so id 0 sorts no later than any entry of its day. With entries (10, 4),
    // (12, 1), (12, 6) as day and id, a start on day 12 searches for (12, 0), which falls just
    // before (12, 1).
    if (!Find(op->date, 0, &found, &exact))
        return false;
    const CompteIndexItem item = GetItem(found);
    if (item.date < from || item.date > to)
        return false;
    mCompte->GetOperation(item.id, op);
    *id = item.id;
    *position = static_cast<std::int32_t>(found);
    return true;
}

// `position` is an index and not a key: an entry added or removed before it between two calls
// changes which operation comes next.
bool ORVCompteIndex::GetNextOperation(CPDate from, CPDate to, Operation* op, unsigned int* id, std::int32_t* position)
{
    // Guarantees that position + 1 is a valid index. With three entries, position 2 reads entry 3
    // and position 3 ends the walk; position 0 would read entry 1.
    if (*position < 0 || static_cast<unsigned int>(*position) >= mEntries.GetNumItems())
        return false;
    const CompteIndexItem item = GetItem(static_cast<unsigned int>(*position) + 1);
    if (item.date < from || item.date > to)
        return false;
    mCompte->GetOperation(item.id, op);
    *id = item.id;
    // Moves on only after the operation has been read, so a call that returns false leaves the
    // position where it was.
    ++*position;
    return true;
}

void ORVCompteIndex::GetFrom(CPStream& stream, const CPDataEncoding& encoding)
{
    unsigned int version = 0;
    stream.ReadVersion(&version, encoding);
    // A newer version is refused before the entries are touched, so the index keeps its present
    // content.
    if (version > kCompteIndexVersion)
        throw kCompteIndexUnsupportedVersion;
    CPGetArrayFrom(mEntries, stream, encoding);
    SortEntries();
}

void ORVCompteIndex::SortEntries()
{
    // A stored index out of order would mislead every binary search.
    std::vector<CompteIndexItem> items;
    AppendItems(mEntries, items);
    LoadSorted(mEntries, items);
}

void ORVCompteIndex::PutTo(CPStream& stream, const CPDataEncoding& encoding)
{
    // The version goes before the entries because GetFrom reads them in that order.
    stream.WriteVersion(kCompteIndexVersion, encoding);
    CPPutArrayTo(mEntries, stream, encoding);
}

void ORVCompteIndex::ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data)
{
    if (message != kORVCompteMessage || from != &mCompte->GetBroadcaster() || !data)
        return;
    // The fields are read only under the three operation codes below; other codes of this message,
    // such as those for split lines, carry another record type.
    const auto& change = *static_cast<const ORVCompteModuleOperation*>(data);
    switch (code) {
        case kORVCompteOperationAdded:
            if (change.operation)
                AddOperation(*mCompte, change.id, *change.operation, false);
            break;
        case kORVCompteOperationModified:
            // `operation` is passed as the former state, under which the entry is filed, and
            // `changed` as the new one; both are needed to move it.
            if (change.operation && change.changed)
                ModifyOperation(*mCompte, change.id, *change.operation, *change.changed);
            break;
        case kORVCompteOperationDeleted:
            if (change.operation)
                RemoveOperation(*mCompte, change.id, *change.operation);
            break;
        default: break;
    }
}
