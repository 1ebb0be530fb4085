#include "platform/services/MacResourceStorage.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "framework/core/CPException.h"

namespace {

constexpr short kNoSuchRecord = 1;
constexpr short kDuplicateRecord = 2;  // as the memory storage
constexpr short kErrorList = 258;
constexpr short kGenericMessage = 1;
constexpr short kResourceMessage = 4;
constexpr unsigned int kWholeRecord = 0xFFFFFFFF;

ResourceType TypeOf(unsigned long long ref)
{
    return static_cast<ResourceType>(ref);
}

// The failure of a resource call: the map's reason, when it gave one for
// this error, is what the user reads rather than the bare code's generic
// message. Taken at once: the next call clears the reason.
CPException ResourceFailure(short error)
{
    if (const unsigned char* reason = ResErrorReason(error); reason[0] != 0)
        return CPException(error, reason);
    return CPException(error, kErrorList, kResourceMessage);
}

void CheckResourceCall(short error)
{
    if (error != 0)
        throw ResourceFailure(error);
}

void CopyIntoHandle(Handle handle, const void* data, unsigned int size)
{
    if (size == 0 || data == nullptr)
        return;
    CPStackHandleLock lock(handle);
    std::memcpy(static_cast<char*>(lock), data, size);
}

}  // namespace

Handle MacResourceStorage::Lookup(unsigned long long ref, short id)
{
    Handle handle = Get1ResourceHandle(mResRefnum, TypeOf(ref), id);
    // Read after the wrapper made the previous file current again, so a
    // lookup that merely found nothing reports no error.
    CheckResourceCall(ResError());
    if (!handle)
        throw kNoSuchRecord;
    return handle;
}

void MacResourceStorage::Update()
{
    CheckResourceCall(UpdateResFile(mResRefnum));
}

unsigned long long MacResourceStorage::OpenResourceSet(unsigned int type)
{
    // ID 0 names no record; a stray one is taken out of the map (written
    // with the next update).
    if (Handle stray = Get1ResourceHandle(mResRefnum, type, 0)) {
        if (Remove1Resource(mResRefnum, stray) == 0)
            CPDisposeHandle(stray);
    }
    return type;
}

void MacResourceStorage::CloseResourceSet(unsigned long long) {}

void MacResourceStorage::GetEncoding(CPDataEncoding* encoding)
{
    *encoding = CPMacPowerPCEncoding();
}

short MacResourceStorage::GetUniqueID(unsigned long long ref)
{
    return Get1NotNullUniqueID(mResRefnum, TypeOf(ref));
}

bool MacResourceStorage::ResourceExists(unsigned long long ref, short id)
{
    return Has1Resource(mResRefnum, TypeOf(ref), id);
}

bool MacResourceStorage::ResourceExists(unsigned long long ref, const unsigned char* name)
{
    return Find1NamedResource(mResRefnum, TypeOf(ref), name, nullptr);
}

void MacResourceStorage::AddResource(unsigned long long ref, short id, const CPDataEncoding&, const unsigned char* name,
                                     const void* data, unsigned int size, short* position)
{
    // The fork would take a second record of that ID, which the sets over
    // it cannot tell apart: refused as the memory storage refuses it.
    if (ResourceExists(ref, id))
        throw kDuplicateRecord;
    // A refused addition is reported, never taken for a stored record.
    const short added = Add1ResourceBytes(mResRefnum, TypeOf(ref), id, name, data, size);
    if (added != 0)
        throw ResourceFailure(added);
    const short written = UpdateResFile(mResRefnum);
    if (written != 0) {
        const CPException failure = ResourceFailure(written);
        // Keep memory as the disk is: the record is not there.
        if (Handle handle = Get1ResourceHandle(mResRefnum, TypeOf(ref), id);
            handle && Remove1Resource(mResRefnum, handle) == 0)
            CPDisposeHandle(handle);
        throw failure;
    }
    if (position)
        *position = Get1ResCount(mResRefnum, TypeOf(ref));
}

bool MacResourceStorage::GetUniqueIDs(unsigned long long ref, std::span<short> ids)
{
    const std::size_t given = Get1NotNullUniqueIDs(mResRefnum, TypeOf(ref), ids);
    CheckResourceCall(ResError());
    // A type out of IDs: the rest are 0, which the set refuses as it
    // refuses a 0 from GetUniqueID.
    std::fill(ids.begin() + static_cast<std::ptrdiff_t>(given), ids.end(), short(0));
    return true;
}

void MacResourceStorage::AddResources(unsigned long long ref, const CPDataEncoding&,
                                      std::span<const CPStoredResource> records)
{
    if (records.empty())
        return;
    std::vector<ResourceBytes> resources;
    resources.reserve(records.size());
    std::vector<bool> ids(0x10000, false);
    for (const CPStoredResource& record : records) {
        const auto bit = static_cast<uint16_t>(record.id);
        if (ids[bit] || ResourceExists(ref, record.id))
            throw kDuplicateRecord;
        ids[bit] = true;
        resources.push_back(ResourceBytes{record.id, record.name, record.data, record.size});
    }
    const short added = Add1ResourcesBytes(mResRefnum, TypeOf(ref), resources);
    if (added != 0)
        throw ResourceFailure(added);
    const short written = UpdateResFile(mResRefnum);
    if (written != 0) {
        const CPException failure = ResourceFailure(written);
        // Keep memory as the disk is: the records are not there.
        for (const CPStoredResource& record : records) {
            if (Handle handle = Get1ResourceHandle(mResRefnum, TypeOf(ref), record.id);
                handle && Remove1Resource(mResRefnum, handle) == 0)
                CPDisposeHandle(handle);
        }
        throw failure;
    }
}

void MacResourceStorage::RemoveResource(unsigned long long ref, short id)
{
    Handle handle = Get1ResourceHandle(mResRefnum, TypeOf(ref), id);
    if (!handle)
        throw CPException(ResError(), kErrorList, kGenericMessage);
    CheckResourceCall(Remove1Resource(mResRefnum, handle));
    CPDisposeHandle(handle);
    Update();
}

short MacResourceStorage::GetResourcesCount(unsigned long long ref)
{
    return Get1ResCount(mResRefnum, TypeOf(ref));
}

// A read goes to the map without loading the record: a pass over every
// record of a set (their sizes, then their bytes) copies each once.
unsigned int MacResourceStorage::Read(unsigned long long ref, short id, void* buffer, unsigned int length)
{
    const long size = Read1Resource(mResRefnum, TypeOf(ref), id, buffer, length);
    CheckResourceCall(ResError());
    if (size < 0)
        throw kNoSuchRecord;
    return static_cast<unsigned int>(size);
}

unsigned int MacResourceStorage::GetResourceSize(unsigned long long ref, short id)
{
    return Read(ref, id, nullptr, 0);
}

unsigned int MacResourceStorage::GetResource(unsigned long long ref, short id, CPDataEncoding* encoding, void* buffer,
                                             unsigned int length)
{
    *encoding = CPMacPowerPCEncoding();
    const unsigned int size = Read(ref, id, buffer, length);
    return length == kWholeRecord ? size : std::min(size, length);
}

unsigned char* MacResourceStorage::GetResourceName(unsigned long long ref, short id, unsigned char* name)
{
    ::Get1ResourceName(mResRefnum, TypeOf(ref), id, name);
    return name;
}

short MacResourceStorage::GetResourceID(unsigned long long ref, const unsigned char* name)
{
    short id = 0;
    const bool found = Find1NamedResource(mResRefnum, TypeOf(ref), name, &id);
    CheckResourceCall(ResError());
    if (!found)
        throw kNoSuchRecord;
    return id;
}

short MacResourceStorage::GetNthResource(unsigned long long ref, short n)
{
    const short id = Get1IndResourceID(mResRefnum, TypeOf(ref), n);
    if (id == 0)
        throw CPException(kNoSuchRecord, kErrorList, kGenericMessage);
    return id;
}

void MacResourceStorage::SetResource(unsigned long long ref, short id, const CPDataEncoding&, const void* data,
                                     unsigned int size)
{
    Handle handle = Lookup(ref, id);
    if (static_cast<unsigned long>(CPGetHandleSize(handle)) != size)
        CPSetHandleSize(handle, static_cast<long>(size));
    CopyIntoHandle(handle, data, size);
    ChangedResource(handle);
    CheckResourceCall(ResError());
    WriteResource(handle);
    Update();
}

void MacResourceStorage::SetResourceName(unsigned long long ref, short id, const unsigned char* name)
{
    Handle handle = Lookup(ref, id);
    SetResInfo(handle, id, name);
    CheckResourceCall(ResError());
}

HeldResourceWrites::HeldResourceWrites(CPResourceStorage* storage)
{
    if (auto* resources = dynamic_cast<MacResourceStorage*>(storage);
        resources && resources->GetResRefnum() != kNoResourceFile) {
        mFile = resources->GetResRefnum();
        HoldResFileWrites(mFile, true);
        mHeld = true;
    }
}

HeldResourceWrites::~HeldResourceWrites()
{
    if (mHeld)
        HoldResFileWrites(mFile, false);
}

void HeldResourceWrites::LetWaitForData()
{
    if (!mHeld)
        return;
    mHeld = false;
    HoldResFileWrites(mFile, false);
    LetResFileChangesWaitForData(mFile);
}

void HeldResourceWrites::Write()
{
    if (!mHeld)
        return;
    mHeld = false;
    HoldResFileWrites(mFile, false);
    CheckResourceCall(UpdateResFile(mFile));
}
