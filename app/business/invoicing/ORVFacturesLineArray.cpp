/*
 * Keeps a map from each document to its number of document lines in step with the array. A change
 * of one line adjusts the map by the line put in or taken out, while bulk loads, assignments and
 * visits go through Reload, which counts the whole list again afterwards. Both raise mDepth while
 * the base works, since the base may call these same virtual methods on itself, and only the
 * outermost call touches the count. FindDocumentLine tries the remembered place first and walks
 * the list when that place cannot answer.
 */
#include "app/business/invoicing/ORVFacturesLineArray.h"

#include <unordered_map>

namespace {

bool IsDocumentLine(const FacturesDataItem& item)
{
    return item.kind == kFacturesDocument;
}

}  // namespace

// Keeps mDepth one higher for the life of a single-line change, so the depth also comes back down
// when the base throws. It cannot be copied, as a second destructor would lower the depth twice
// for one raise.
class ORVFacturesLineArray::Change {
public:
    explicit Change(ORVFacturesLineArray& lines) : mLines(lines) { ++mLines.mDepth; }
    ~Change() { --mLines.mDepth; }
    Change(const Change&) = delete;
    Change& operator=(const Change&) = delete;

    // Whether this is the change the caller asked for, not one the base
    // makes on the way.
    bool Outermost() const { return mLines.mDepth == 1; }

private:
    ORVFacturesLineArray& mLines;
};

ORVFacturesLineArray& ORVFacturesLineArray::operator=(const ORVFacturesLineArray& other)
{
    // The cast picks the CPArray overload, so both assignments share one path; without it this
    // operator would call itself without end.
    return *this = static_cast<const CPArray&>(other);
}

ORVFacturesLineArray& ORVFacturesLineArray::operator=(const CPArray& other)
{
    // Assigning the array to itself leaves the lines, the count and the remembered place alone.
    if (this != &other)
        Reload([&] { CPBroadcastArray::operator=(other); });
    return *this;
}

unsigned int ORVFacturesLineArray::CountDocumentLines(DataID document) const
{
    const auto found = mDocuments.find(document);
    return found == mDocuments.end() ? 0 : found->second;
}

unsigned int ORVFacturesLineArray::FindDocumentLine(DataID document) const
{
    // The count chooses the search: 0 answers at once, 1 lets the remembered place answer, and
    // from 2 on the list is walked, as the line last put in need not be the first.
    const unsigned int held = CountDocumentLines(document);
    if (held == 0)
        return 0;
    // The only line of the document, where it was just put: no walk.
    if (held == 1 && mLastPut >= 1 && mLastPut <= GetNumItems()) {
        const FacturesDataItem last = At(mLastPut);
        if (IsDocumentLine(last) && last.facture == document)
            return mLastPut;
    }
    for (unsigned int index = 1; index <= GetNumItems(); ++index) {
        const FacturesDataItem item = At(index);
        if (IsDocumentLine(item) && item.facture == document)
            return index;
    }
    // Reached only when the count names a document that the lines no longer show, as after a write
    // that went round the array's calls.
    return 0;
}

void ORVFacturesLineArray::Recount()
{
    mDocuments.clear();
    // A bulk change may have moved or replaced any line, so the remembered place is dropped with
    // the old count.
    mLastPut = 0;
    for (unsigned int index = 1; index <= GetNumItems(); ++index)
        Count(At(index), 1);
}

// Counts into a fresh map and compares the two. This relies on Count erasing an entry that reaches
// 0: an entry left at 0 would make the maps differ although the lines agree.
bool ORVFacturesLineArray::CountAgrees() const
{
    std::unordered_map<DataID, unsigned int> counted;
    for (unsigned int index = 1; index <= GetNumItems(); ++index) {
        const FacturesDataItem item = At(index);
        const DataID document = item.facture;
        if (IsDocumentLine(item))
            ++counted[document];
    }
    return counted == mDocuments;
}

void ORVFacturesLineArray::Count(const FacturesDataItem& item, int sign)
{
    if (!IsDocumentLine(item))
        return;
    // The id is copied out first because the map takes its key by reference, and a field of a
    // packed item may be unaligned.
    const DataID document = item.facture;
    if (sign > 0) {
        ++mDocuments[document];
        return;
    }
    const auto found = mDocuments.find(document);
    // A count of 2 falls to 1 and stays; a count of 1 falls to 0 and the entry goes. A document
    // not in the map is ignored, so the unsigned count never wraps below 0.
    if (found != mDocuments.end() && --found->second == 0)
        mDocuments.erase(found);
}

void ORVFacturesLineArray::Remember(unsigned int index)
{
    mLastPut = index;
}

// The bulk changes count the lines again once they are done, whether or
// not they went through.

template <class F>
void ORVFacturesLineArray::Reload(const F& change)
{
    // While the depth is raised, single-line calls the base makes to itself leave the map alone;
    // the recount covers them.
    ++mDepth;
    try {
        change();
    } catch (...) {
        if (--mDepth == 0)
            Recount();
        throw;
    }
    // The depth is lowered before it is tested. A Reload nested in AddItem goes from 1 to 2 and
    // back to 1, so it does not recount, and AddItem then counts its own line once.
    if (--mDepth == 0)
        Recount();
}

void ORVFacturesLineArray::Clear()
{
    Reload([this] { CPBroadcastArray::Clear(); });
}

unsigned int ORVFacturesLineArray::SetNumItems(unsigned int count)
{
    unsigned int before = 0;
    // Reload returns nothing, so the base's answer comes out through a captured local.
    Reload([&] { before = CPBroadcastArray::SetNumItems(count); });
    return before;
}

void ORVFacturesLineArray::LoadItems(unsigned int count, const void* data)
{
    Reload([&] { CPBroadcastArray::LoadItems(count, data); });
}

void ORVFacturesLineArray::LoadItems(unsigned int count, const void* data, const CPDataEncoding& encoding)
{
    Reload([&] { CPBroadcastArray::LoadItems(count, data, encoding); });
}

bool ORVFacturesLineArray::LoadArray(const CPArray& other)
{
    bool loaded = false;
    Reload([&] { loaded = CPBroadcastArray::LoadArray(other); });
    return loaded;
}

void ORVFacturesLineArray::LoadFromPtr(const void* block, unsigned int size)
{
    Reload([&] { CPBroadcastArray::LoadFromPtr(block, size); });
}

void ORVFacturesLineArray::LoadFromHandle(Handle handle)
{
    Reload([&] { CPBroadcastArray::LoadFromHandle(handle); });
}

void ORVFacturesLineArray::LoadStoredItems(unsigned int count, const void* items, const CPDataEncoding* encoding)
{
    Reload([&] { CPBroadcastArray::LoadStoredItems(count, items, encoding); });
}

// A visitor may change the lines it is given.
bool ORVFacturesLineArray::DoForEachItem(void* context, CPArrayVisitFunc func)
{
    bool done = false;
    Reload([&] { done = CPBroadcastArray::DoForEachItem(context, func); });
    return done;
}

bool ORVFacturesLineArray::DoForEachItem(void* context, unsigned int from, unsigned int to, CPArrayVisitFunc func)
{
    bool done = false;
    Reload([&] { done = CPBroadcastArray::DoForEachItem(context, from, to, func); });
    return done;
}

// One line changes: the count follows it. The base throws before anything
// moves, and the count is then left as it was.

void ORVFacturesLineArray::SetArrayItem(unsigned int index, const void* item)
{
    const Change change(*this);
    // Copied before the base runs, since `item` may point into the array's own storage, which the
    // change may move or overwrite.
    const FacturesDataItem put = *static_cast<const FacturesDataItem*>(item);
    FacturesDataItem before;
    // The old line must be read before it is overwritten: its document loses one below.
    CPArray::GetArrayItem(index, &before);
    CPBroadcastArray::SetArrayItem(index, item);
    if (change.Outermost()) {
        Count(before, -1);
        Count(put, 1);
        Remember(index);
    }
}

void ORVFacturesLineArray::AddItem(const void* item, unsigned int* index)
{
    const Change change(*this);
    const FacturesDataItem put = *static_cast<const FacturesDataItem*>(item);
    // The place is taken in a local because `index` may be null while Remember still needs it.
    unsigned int place = 0;
    CPBroadcastArray::AddItem(item, &place);
    if (change.Outermost()) {
        Count(put, 1);
        Remember(place);
    }
    if (index)
        *index = place;
}

void ORVFacturesLineArray::InsertItem(unsigned int index, const void* item)
{
    const Change change(*this);
    const FacturesDataItem put = *static_cast<const FacturesDataItem*>(item);
    CPBroadcastArray::InsertItem(index, item);
    // The number of lines is read after the insertion: index 9 on a list of 4 lines leaves 5
    // lines, and 5 is remembered.
    if (change.Outermost()) {
        Count(put, 1);
        // An index past the end appends.
        Remember(index > GetNumItems() ? GetNumItems() : index);
    }
}

void ORVFacturesLineArray::DeleteItem(unsigned int index)
{
    const Change change(*this);
    FacturesDataItem before;
    CPArray::GetArrayItem(index, &before);
    CPBroadcastArray::DeleteItem(index);
    // mLastPut is not shifted here; FindDocumentLine checks the line before it uses the place.
    if (change.Outermost())
        Count(before, -1);
}

void ORVFacturesLineArray::InsertSortedItem(const void* item, void* context, CPArrayCompareFunc func,
                                            unsigned int* index)
{
    const Change change(*this);
    const FacturesDataItem put = *static_cast<const FacturesDataItem*>(item);
    unsigned int place = 0;
    CPBroadcastArray::InsertSortedItem(item, context, func, &place);
    if (change.Outermost()) {
        Count(put, 1);
        Remember(place);
    }
    if (index)
        *index = place;
}
