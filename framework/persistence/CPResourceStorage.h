#pragma once
// A resource storage holds, for each four-character type, a table of records:
// a signed 16-bit ID (never 0), a name (length-prefixed, up to 255
// characters) and a block of bytes. Resource sets reach their records only
// through this interface, so the same sets work over every concrete storage.
//
// A storage never converts record contents: the set encodes a record into
// the storage's encoding before handing it over and decodes what it reads.
// Missing records are reported as the concrete storage chooses (most throw
// the bare short 1); failed writes throw.

#include <cstddef>
#include <span>

#include "framework/persistence/CPDataUtils.h"

// A record's ID inside its type; 0 never names a record.
using CPResID = short;

// A record handed to a storage with others in one call: its ID, its name
// (length-prefixed) and `size` bytes already in the call's encoding.
struct CPStoredResource {
    short id = 0;
    const unsigned char* name = nullptr;
    const void* data = nullptr;
    unsigned int size = 0;
};

class CPResourceStorage {
public:
    virtual ~CPResourceStorage() = default;

    // The reference a set passes to every later call; opaque to callers.
    // Several sets may be open at once, of the same type or not.
    virtual unsigned long long OpenResourceSet(unsigned int type);
    // Called once for each reference, when its set is destroyed.
    virtual void CloseResourceSet(unsigned long long ref);
    // The encoding new and replaced records must be written in.
    virtual void GetEncoding(CPDataEncoding* encoding);

    // An ID no record of the set uses, never 0.
    virtual short GetUniqueID(unsigned long long ref) = 0;
    virtual bool ResourceExists(unsigned long long ref, short id) = 0;
    virtual bool ResourceExists(unsigned long long ref, const unsigned char* name) = 0;
    // Stores `size` bytes already in `encoding`. When `position` is not null
    // it may receive the record's 1-based place in the storage's own order.
    virtual void AddResource(unsigned long long ref, short id, const CPDataEncoding& encoding,
                             const unsigned char* name, const void* data, unsigned int size, short* position) = 0;
    virtual void RemoveResource(unsigned long long ref, short id) = 0;
    virtual short GetResourcesCount(unsigned long long ref) = 0;
    virtual unsigned int GetResourceSize(unsigned long long ref, short id) = 0;
    // Copies `length` bytes of the record (never more than stored), writes
    // the encoding they are stored in and returns the count copied.
    virtual unsigned int GetResource(unsigned long long ref, short id, CPDataEncoding* encoding, void* buffer,
                                     unsigned int length) = 0;
    // Into the caller's 256-byte buffer, which is returned.
    virtual unsigned char* GetResourceName(unsigned long long ref, short id, unsigned char* name) = 0;
    virtual short GetResourceID(unsigned long long ref, const unsigned char* name) = 0;
    // The ID at 1-based position `n` in the storage's own order.
    virtual short GetNthResource(unsigned long long ref, short n) = 0;
    // Replaces the bytes (their size may change); the name stays.
    virtual void SetResource(unsigned long long ref, short id, const CPDataEncoding& encoding, const void* data,
                             unsigned int size) = 0;
    // Replaces the name; the bytes stay.
    virtual void SetResourceName(unsigned long long ref, short id, const unsigned char* name) = 0;

    // Many records at once. `ids` receives the IDs GetUniqueID would answer
    // one after another were each record added in between; false when the
    // storage gives them only one at a time (the default), `ids` then
    // unspecified.
    virtual bool GetUniqueIDs(unsigned long long ref, std::span<short> ids);
    // Stores the records as AddResource stores each, in order; a storage
    // that can refuses them all when it cannot take them all. The default
    // adds them one by one.
    virtual void AddResources(unsigned long long ref, const CPDataEncoding& encoding,
                              std::span<const CPStoredResource> records);
};

// Forwards every operation to another storage, unchanged; a base for
// storages that change a few operations of an existing one. The target is
// not owned.
class CPResourceStoragePatcher : public CPResourceStorage {
public:
    explicit CPResourceStoragePatcher(CPResourceStorage& target) : mTarget(target) {}

    unsigned long long OpenResourceSet(unsigned int type) override;
    void CloseResourceSet(unsigned long long ref) override;
    void GetEncoding(CPDataEncoding* encoding) override;
    short GetUniqueID(unsigned long long ref) override;
    bool ResourceExists(unsigned long long ref, short id) override;
    bool ResourceExists(unsigned long long ref, const unsigned char* name) override;
    void AddResource(unsigned long long ref, short id, const CPDataEncoding& encoding, const unsigned char* name,
                     const void* data, unsigned int size, short* position) override;
    void RemoveResource(unsigned long long ref, short id) override;
    short GetResourcesCount(unsigned long long ref) override;
    unsigned int GetResourceSize(unsigned long long ref, short id) override;
    unsigned int GetResource(unsigned long long ref, short id, CPDataEncoding* encoding, void* buffer,
                             unsigned int length) override;
    unsigned char* GetResourceName(unsigned long long ref, short id, unsigned char* name) override;
    short GetResourceID(unsigned long long ref, const unsigned char* name) override;
    short GetNthResource(unsigned long long ref, short n) override;
    void SetResource(unsigned long long ref, short id, const CPDataEncoding& encoding, const void* data,
                     unsigned int size) override;
    void SetResourceName(unsigned long long ref, short id, const unsigned char* name) override;
    bool GetUniqueIDs(unsigned long long ref, std::span<short> ids) override;
    void AddResources(unsigned long long ref, const CPDataEncoding& encoding,
                      std::span<const CPStoredResource> records) override;

protected:
    CPResourceStorage& Target() { return mTarget; }

private:
    CPResourceStorage& mTarget;
};
