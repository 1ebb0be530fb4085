#include "framework/persistence/CPResourceSetIndex.h"

#include "framework/core/CPStringUtils.h"
#include "framework/persistence/CPResourceErrors.h"

short CPResourceSetIndex::Add(short, const unsigned char*, short position, short*)
{
    return position;
}

bool CPResourceSetIndex::FindSup(short subID, short* parentID, short* position)
{
    CPResourceSet& owner = Owner();
    if (!owner.HasSubResources())
        return false;
    short count = owner.GetResourcesCount();
    for (short i = 1; i <= count; ++i) {
        short id = owner.GetNthResource(i, true);
        short subs = GetSubCount(id);
        for (short j = 1; j <= subs; ++j) {
            if (GetNthSub(id, j) != subID)
                continue;
            if (parentID)
                *parentID = id;
            if (position)
                *position = j;
            return true;
        }
    }
    return false;
}

bool CPResourceSetIndex::GetSupID(short subID, short* parentID)
{
    return FindSup(subID, parentID, nullptr);
}

bool CPResourceSetIndex::GetSupIndex(short subID, short* position)
{
    return FindSup(subID, nullptr, position);
}

short CPResourceSetIndex::GetCount(bool withSubs)
{
    CPResourceSet& owner = Owner();
    short count = owner.GetResourcesCount();
    if (!withSubs || !owner.HasSubResources())
        return count;
    long total = count;
    for (short i = 1; i <= count; ++i)
        total += GetSubCount(owner.GetNthResource(i, true));
    return static_cast<short>(total);
}

short CPResourceSetIndex::GetIndex(short id, bool withSubs)
{
    CPResourceSet& owner = Owner();
    if (!withSubs || !owner.HasSubResources())
        return owner.GetResourceIndex(id);
    short count = owner.GetResourcesCount();
    long subs = 0;
    for (short i = 1; i <= count; ++i) {
        short record = owner.GetNthResource(i, true);
        if (record == id)
            return static_cast<short>(i + subs);
        subs += GetSubCount(record);
    }
    throw kCPNoSuchRecord;
}

short CPResourceSetIndex::GetNth(short n, bool withSubs, bool* isSub)
{
    CPResourceSet& owner = Owner();
    if (isSub)
        *isSub = false;
    if (!withSubs || !owner.HasSubResources())
        return owner.GetNthResource(n, true);
    if (n < 1)
        throw kCPNoSuchRecord;
    short count = owner.GetResourcesCount();
    long place = 1;
    for (short i = 1; i <= count; ++i) {
        short id = owner.GetNthResource(i, true);
        if (n == place)
            return id;
        short subs = GetSubCount(id);
        if (n <= place + subs) {
            if (isSub)
                *isSub = true;
            return GetNthSub(id, static_cast<short>(n - place));
        }
        place += subs + 1;
    }
    throw kCPNoSuchRecord;
}

// Name order.

CPSortedResourceIndex::CPSortedResourceIndex(CPResourceSet& owner) : CPResourceSetIndex(owner), CPArray_T<short>(5)
{
    Build();
    owner.SetIndex(*this);
}

void CPSortedResourceIndex::Build()
{
    Clear();
    mMembers.clear();
    CPResourceSet& owner = Owner();
    short count = owner.GetResourcesCount();
    for (short i = 1; i <= count; ++i) {
        short id = owner.GetNthResource(i, false);
        unsigned char name[256];
        short place = 0;
        Add(id, owner.GetResourceName(id, name), 0, &place);
    }
}

void CPSortedResourceIndex::Check()
{
    if (GetNumItems() != static_cast<unsigned int>(Owner().GetResourcesCount()))
        Build();
}

short CPSortedResourceIndex::GetCount()
{
    return static_cast<short>(GetNumItems());
}

short CPSortedResourceIndex::GetNth(short n)
{
    short id = 0;
    GetArrayItem(static_cast<unsigned int>(n), &id);  // CPException 7 out of range, n < 1 included
    return id;
}

short CPSortedResourceIndex::GetIndex(short id)
{
    unsigned int place = Find(id);
    if (place == 0)
        throw kCPNoSuchRecord;
    return static_cast<short>(place);
}

short CPSortedResourceIndex::Add(short id, const unsigned char* name, short, short* newPosition)
{
    if (mMembers.count(id))
        return 0;
    unsigned int place = PlaceAfter(name);
    InsertItem(place, id);
    mMembers.insert(id);
    if (newPosition)
        *newPosition = static_cast<short>(place);
    return static_cast<short>(place);
}

void CPSortedResourceIndex::Remove(short id)
{
    unsigned int place = Find(id);
    if (place == 0)
        return;
    DeleteItem(place);
    mMembers.erase(id);
}

short CPSortedResourceIndex::Compare(const unsigned char* name1, const unsigned char* name2)
{
    return CPStrCompare(name1, name2);
}

short CPSortedResourceIndex::IDAt(unsigned int place) const
{
    return *static_cast<const short*>(ItemAddress(place));
}

unsigned int CPSortedResourceIndex::PlaceAfter(const unsigned char* name)
{
    CPResourceSet& owner = Owner();
    unsigned int low = 1, high = GetNumItems() + 1;
    unsigned char other[256];
    while (low < high) {
        unsigned int middle = low + (high - low) / 2;
        if (Compare(name, owner.GetResourceName(IDAt(middle), other)) < 0)
            high = middle;
        else
            low = middle + 1;
    }
    return low;
}

unsigned int CPSortedResourceIndex::Find(short id)
{
    if (!mMembers.count(id))
        return 0;
    CPResourceSet& owner = Owner();
    unsigned int count = GetNumItems();
    try {
        // The first place whose name does not sort before the record's,
        // then the run of equal names.
        unsigned char name[256], other[256];
        owner.GetResourceName(id, name);
        unsigned int low = 1, high = count + 1;
        while (low < high) {
            unsigned int middle = low + (high - low) / 2;
            if (Compare(owner.GetResourceName(IDAt(middle), other), name) < 0)
                low = middle + 1;
            else
                high = middle;
        }
        for (unsigned int place = low; place <= count; ++place) {
            if (IDAt(place) == id)
                return place;
            if (Compare(name, owner.GetResourceName(IDAt(place), other)) != 0)
                break;
        }
    } catch (...) {
        // A name that cannot be read: the scan below still finds the place.
    }
    // A rename has left the order out of step with the names.
    for (unsigned int place = 1; place <= count; ++place)
        if (IDAt(place) == id)
            return place;
    return 0;
}
