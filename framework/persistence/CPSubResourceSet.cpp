#include "framework/persistence/CPSubResourceSet.h"

#include <algorithm>
#include <vector>

#include "framework/core/CPStringUtils.h"
#include "framework/persistence/CPResourceErrors.h"

namespace {

// A master record read whole (defaults first), into `block`.
unsigned int ReadMasterRecord(CPResourceSet& master, short id, std::vector<unsigned char>& block)
{
    unsigned int size = master.GetResourceSize(id);
    unsigned int capacity = std::max({size, master.MinimumRecordBuffer(), 1u});
    block.assign(capacity, 0);
    master.FillDefaults(id, block.data(), capacity);
    master.GetResource(id, block.data(), size);
    return size;
}

}  // namespace

// ---------------------------------------------------------------------------
// The member table

void CPSubResourceSetArray::CheckArray()
{
    if (!mBuilt)
        BuildArray();
}

void CPSubResourceSetArray::BuildArray()
{
    Clear();
    mBuilt = false;
    std::vector<unsigned char> block;
    short count = mMaster->GetResourcesCount();
    for (short i = 1; i <= count; ++i) {
        short id = mMaster->GetNthResource(i, true);
        unsigned int size = ReadMasterRecord(*mMaster, id, block);
        unsigned char name[256];
        mMaster->GetResourceName(id, name);
        if (mFilter && mFilter->IsConcerned(name, block.data(), size)) {
            CPSubResourceItem item;
            item.id = id;
            item.masterIndex = i;
            AddItem(item);
        }
    }
    mBuilt = true;
}

bool CPSubResourceSetArray::FindIndex(short id, short* position, short* masterIndex)
{
    CheckArray();
    for (unsigned int place = 1; place <= GetNumItems(); ++place) {
        const auto* item = static_cast<const CPSubResourceItem*>(ItemAddress(place));
        if (item->id != id)
            continue;
        if (position)
            *position = static_cast<short>(place);
        if (masterIndex)
            *masterIndex = item->masterIndex;
        return true;
    }
    return false;
}

bool CPSubResourceSetArray::FindIndex(short masterIndex, short* position)
{
    CheckArray();
    for (unsigned int place = 1; place <= GetNumItems(); ++place) {
        if (static_cast<const CPSubResourceItem*>(ItemAddress(place))->masterIndex == masterIndex) {
            if (position)
                *position = static_cast<short>(place);
            return true;
        }
    }
    return false;
}

bool CPSubResourceSetArray::FindName(const unsigned char* name, short* id)
{
    CheckArray();
    unsigned char other[256];
    for (unsigned int place = 1; place <= GetNumItems(); ++place) {
        short member = static_cast<const CPSubResourceItem*>(ItemAddress(place))->id;
        if (CPStrEqual(name, mMaster->GetResourceName(member, other), false)) {
            *id = member;
            return true;
        }
    }
    return false;
}

bool CPSubResourceSetArray::ResourceExists(const unsigned char* name)
{
    short id = 0;
    return FindName(name, &id);
}

short CPSubResourceSetArray::GetResourceID(const unsigned char* name)
{
    short id = 0;
    if (!FindName(name, &id))
        throw kCPNoSuchRecord;
    return id;
}

short CPSubResourceSetArray::GetNthResource(short n)
{
    CheckArray();
    if (n < 1 || static_cast<unsigned int>(n) > GetNumItems())
        throw kCPNoSuchRecord;
    return static_cast<const CPSubResourceItem*>(ItemAddress(static_cast<unsigned int>(n)))->id;
}

unsigned char* CPSubResourceSetArray::GetNthResource(short n, unsigned char* name)
{
    return mMaster->GetResourceName(GetNthResource(n), name);
}

short CPSubResourceSetArray::GetResourceIndex(short id)
{
    short position = 0;
    if (!FindIndex(id, &position, nullptr))
        throw kCPNoSuchRecord;
    return position;
}

// ---------------------------------------------------------------------------
// The message translation

void CPTranslateMasterMessage(CPSubResourceSetArray& members, unsigned int code, void* data,
                              const std::function<bool(short)>& isConcerned,
                              const std::function<void(unsigned int, void*)>& broadcast, bool announceRemoval)
{
    short value = data ? *static_cast<short*>(data) : 0;
    switch (code) {
        case kCPResourcesReplaced:
            members.UnloadArray();
            broadcast(kCPResourcesReplaced, nullptr);
            break;
        case kCPResourcesLoadingStarts: broadcast(kCPResourcesLoadingStarts, nullptr); break;
        case kCPResourcesLoadingEnds:
            members.UnloadArray();
            broadcast(kCPResourcesLoadingEnds, nullptr);
            break;
        case kCPResourceAdded: {
            if (!data)
                break;
            bool concerned = isConcerned(value);
            // Members after the new record have moved in the master's order,
            // whether or not the new record belongs.
            members.UnloadArray();
            if (concerned)
                broadcast(kCPResourceAdded, data);
            break;
        }
        case kCPResourceChanged:
        case kCPResourceRenamed: {
            if (!data)
                break;
            short position = 0;
            bool was = members.FindIndex(value, &position, nullptr);
            bool now = isConcerned(value);
            if (was || now)
                members.UnloadArray();
            if (was && !now)
                broadcast(kCPResourceRemoved, &position);
            else if (now && !was)
                broadcast(kCPResourceAdded, &value);
            else if (was && now)
                broadcast(code, &value);
            break;
        }
        case kCPResourceWillRemove:
            if (!data)
                break;
            // The table must hold the places from before the removal when the
            // removal itself is announced.
            members.CheckArray();
            if (announceRemoval && isConcerned(value))
                broadcast(kCPResourceWillRemove, data);
            break;
        case kCPResourceRemoved: {
            if (!data)
                break;
            short position = 0;
            bool member = members.FindIndex(value, &position);
            members.UnloadArray();  // later members have moved up in the master
            if (member)
                broadcast(kCPResourceRemoved, &position);
            break;
        }
        case kCPResourceMoved:
        case kCPResourcesSorted:
            members.UnloadArray();
            broadcast(kCPResourcesSorted, nullptr);
            break;
        default: break;
    }
}

// ---------------------------------------------------------------------------
// The untyped view

CPSubResourceSet::CPSubResourceSet(CPResourceSet& master)
    : CPSubResourceView<CPResourceSet>(master, *master.GetStorage(), master.GetType(), master.GetResourceSize())
{
    mMembers.SetFilter(*this);
}

bool CPSubResourceSet::IsConcerned(short id)
{
    std::vector<unsigned char> block;
    unsigned int size = ReadMasterRecord(*mMaster, id, block);
    unsigned char name[256];
    mMaster->GetResourceName(id, name);
    return IsConcerned(name, block.data(), size);
}

void CPSubResourceSet::GetDefaultResource(short id, void* record)
{
    mMaster->GetDefaultResource(id, record);
}

void CPSubResourceSet::AddResource(short id, unsigned char* name, const void* record, unsigned int size,
                                   short* position)
{
    mMembers.CheckArray();
    mMaster->AddResource(id, name, record, size, position);
}

void CPSubResourceSet::DuplicateResource(short id, short newID, unsigned char* name, const void* record,
                                         unsigned int size, short* position)
{
    mMembers.CheckArray();
    mMaster->DuplicateResource(id, newID, name, record, size, position);
}

void CPSubResourceSet::GetResource(short id, void* record, unsigned int size)
{
    mMaster->GetResource(id, record, size);
}

void CPSubResourceSet::SetResource(short id, const void* record, unsigned int size)
{
    mMaster->SetResource(id, record, size);
}

void CPSubResourceSet::EncodeResource(short id, void* record, unsigned int size, const CPDataEncoding& encoding)
{
    mMaster->EncodeResource(id, record, size, encoding);
}

void CPSubResourceSet::DecodeResource(short id, void* record, unsigned int size, const CPDataEncoding& encoding)
{
    mMaster->DecodeResource(id, record, size, encoding);
}

bool CPSubResourceSet::ReadResource(short id, void* record, unsigned int size)
{
    return mMaster->ReadResource(id, record, size);
}

void CPSubResourceSet::WriteResource(short id, unsigned char* name, const void* record, unsigned int size)
{
    mMaster->WriteResource(id, name, record, size);
}

short CPSubResourceSet::CompareResources(const unsigned char* name1, const void* record1, unsigned int size1,
                                         const unsigned char* name2, const void* record2, unsigned int size2)
{
    return mMaster->CompareResources(name1, record1, size1, name2, record2, size2);
}

bool CPSubResourceSet::EditResource(unsigned char* name, void* record, unsigned int size)
{
    return mMaster->EditResource(name, record, size);
}

bool CPSubResourceSet::ChooseResource(unsigned char* title, short* id, bool flag)
{
    return mMaster->ChooseResource(title, id, flag);
}

bool CPSubResourceSet::ChooseAndEditResource(unsigned char* title, short* id, bool flag)
{
    return mMaster->ChooseAndEditResource(title, id, flag);
}

bool CPSubResourceSet::AddNewResource(short* id, unsigned char* name, short* position)
{
    return EditThroughMaster([&](short* p) { return mMaster->AddNewResource(id, name, p); }, id, position, false);
}

bool CPSubResourceSet::ModifyResource(short id, unsigned char* name, short* position)
{
    return EditThroughMaster([&](short* p) { return mMaster->ModifyResource(id, name, p); }, &id, position, true);
}

bool CPSubResourceSet::DuplicateResource(short id, unsigned char* name, bool edit, short* newID, short* position)
{
    return EditThroughMaster([&](short* p) { return mMaster->DuplicateResource(id, name, edit, newID, p); }, newID,
                             position, false);
}
