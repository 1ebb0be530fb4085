#include "framework/persistence/CPResourceStorage.h"

unsigned long long CPResourceStorage::OpenResourceSet(unsigned int)
{
    return 0;
}

void CPResourceStorage::CloseResourceSet(unsigned long long) {}

void CPResourceStorage::GetEncoding(CPDataEncoding* encoding)
{
    *encoding = CPDataEncoding();
}

bool CPResourceStorage::GetUniqueIDs(unsigned long long, std::span<short>)
{
    return false;
}

void CPResourceStorage::AddResources(unsigned long long ref, const CPDataEncoding& encoding,
                                     std::span<const CPStoredResource> records)
{
    for (const CPStoredResource& record : records)
        AddResource(ref, record.id, encoding, record.name, record.data, record.size, nullptr);
}

unsigned long long CPResourceStoragePatcher::OpenResourceSet(unsigned int type)
{
    return mTarget.OpenResourceSet(type);
}

void CPResourceStoragePatcher::CloseResourceSet(unsigned long long ref)
{
    mTarget.CloseResourceSet(ref);
}

void CPResourceStoragePatcher::GetEncoding(CPDataEncoding* encoding)
{
    mTarget.GetEncoding(encoding);
}

short CPResourceStoragePatcher::GetUniqueID(unsigned long long ref)
{
    return mTarget.GetUniqueID(ref);
}

bool CPResourceStoragePatcher::ResourceExists(unsigned long long ref, short id)
{
    return mTarget.ResourceExists(ref, id);
}

bool CPResourceStoragePatcher::ResourceExists(unsigned long long ref, const unsigned char* name)
{
    return mTarget.ResourceExists(ref, name);
}

void CPResourceStoragePatcher::AddResource(unsigned long long ref, short id, const CPDataEncoding& encoding,
                                           const unsigned char* name, const void* data, unsigned int size,
                                           short* position)
{
    mTarget.AddResource(ref, id, encoding, name, data, size, position);
}

void CPResourceStoragePatcher::RemoveResource(unsigned long long ref, short id)
{
    mTarget.RemoveResource(ref, id);
}

short CPResourceStoragePatcher::GetResourcesCount(unsigned long long ref)
{
    return mTarget.GetResourcesCount(ref);
}

unsigned int CPResourceStoragePatcher::GetResourceSize(unsigned long long ref, short id)
{
    return mTarget.GetResourceSize(ref, id);
}

unsigned int CPResourceStoragePatcher::GetResource(unsigned long long ref, short id, CPDataEncoding* encoding,
                                                   void* buffer, unsigned int length)
{
    return mTarget.GetResource(ref, id, encoding, buffer, length);
}

unsigned char* CPResourceStoragePatcher::GetResourceName(unsigned long long ref, short id, unsigned char* name)
{
    return mTarget.GetResourceName(ref, id, name);
}

short CPResourceStoragePatcher::GetResourceID(unsigned long long ref, const unsigned char* name)
{
    return mTarget.GetResourceID(ref, name);
}

short CPResourceStoragePatcher::GetNthResource(unsigned long long ref, short n)
{
    return mTarget.GetNthResource(ref, n);
}

void CPResourceStoragePatcher::SetResource(unsigned long long ref, short id, const CPDataEncoding& encoding,
                                           const void* data, unsigned int size)
{
    mTarget.SetResource(ref, id, encoding, data, size);
}

void CPResourceStoragePatcher::SetResourceName(unsigned long long ref, short id, const unsigned char* name)
{
    mTarget.SetResourceName(ref, id, name);
}

bool CPResourceStoragePatcher::GetUniqueIDs(unsigned long long ref, std::span<short> ids)
{
    return mTarget.GetUniqueIDs(ref, ids);
}

void CPResourceStoragePatcher::AddResources(unsigned long long ref, const CPDataEncoding& encoding,
                                            std::span<const CPStoredResource> records)
{
    mTarget.AddResources(ref, encoding, records);
}
