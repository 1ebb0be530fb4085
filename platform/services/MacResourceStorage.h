#pragma once
// The resource storage of documents: each set is one resource type of an
// open resource file, each record one resource (ID, name and bytes exactly as
// the set encoded them, big-endian). Added, changed and removed records are
// on disk when the call returns; renames reach it with the next write or when
// the file is closed.
//
// The storage only uses the file: the forked file stream opens and closes it
// and hands over its reference number, possibly after the storage exists.
// A missing record throws the bare short 1 (a removal: a CPException with
// the resource error, which is 0); a failed resource call or write throws a
// CPException with its code, and a refused addition leaves no record.

#include "framework/persistence/CPResourceStorage.h"
#include "platform/services/MacResources.h"

class MacResourceStorage : public CPResourceStorage {
public:
    explicit MacResourceStorage(ResFileRefNum resRefnum = kNoResourceFile) : mResRefnum(resRefnum) {}

    void SetResRefnum(ResFileRefNum resRefnum) { mResRefnum = resRefnum; }
    ResFileRefNum GetResRefnum() const { return mResRefnum; }

    // The reference is the type; a stray record of ID 0 is dropped.
    unsigned long long OpenResourceSet(unsigned int type) override;
    void CloseResourceSet(unsigned long long ref) override;
    void GetEncoding(CPDataEncoding* encoding) override;
    short GetUniqueID(unsigned long long ref) override;
    bool ResourceExists(unsigned long long ref, short id) override;
    bool ResourceExists(unsigned long long ref, const unsigned char* name) override;
    // The position receives the type's count after the addition: the new
    // record is the last.
    void AddResource(unsigned long long ref, short id, const CPDataEncoding& encoding, const unsigned char* name,
                     const void* data, unsigned int size, short* position) override;
    void RemoveResource(unsigned long long ref, short id) override;
    short GetResourcesCount(unsigned long long ref) override;
    unsigned int GetResourceSize(unsigned long long ref, short id) override;
    // A length of 0xFFFFFFFF copies the whole record.
    unsigned int GetResource(unsigned long long ref, short id, CPDataEncoding* encoding, void* buffer,
                             unsigned int length) override;
    // Leaves the buffer as it was when the record is missing.
    unsigned char* GetResourceName(unsigned long long ref, short id, unsigned char* name) override;
    short GetResourceID(unsigned long long ref, const unsigned char* name) override;
    short GetNthResource(unsigned long long ref, short n) override;
    void SetResource(unsigned long long ref, short id, const CPDataEncoding& encoding, const void* data,
                     unsigned int size) override;
    void SetResourceName(unsigned long long ref, short id, const unsigned char* name) override;
    bool GetUniqueIDs(unsigned long long ref, std::span<short> ids) override;
    // All the records, or none: an ID the type holds already or twice among
    // them, or a type that cannot take them all, refuses every one.
    void AddResources(unsigned long long ref, const CPDataEncoding& encoding,
                      std::span<const CPStoredResource> records) override;

private:
    // The record's handle; throws as a lookup does.
    Handle Lookup(unsigned long long ref, short id);
    // The record's size, up to `length` of its bytes copied into `buffer`
    // (none when it is null); throws as a lookup does.
    unsigned int Read(unsigned long long ref, short id, void* buffer, unsigned int length);
    void Update();

    ResFileRefNum mResRefnum;
};

// Holds the writes of a storage's resource file while it lives: the records
// added, changed and removed meanwhile stay in the file's map and reach the
// file in one write, Write's, where each of them would write the whole file.
// Left without Write (on the way out of a failure) the hold is only let go:
// what it held goes with the file's next write or its closing. A storage of
// another kind, or none, holds nothing and writes nothing.
class HeldResourceWrites {
public:
    explicit HeldResourceWrites(CPResourceStorage* storage);
    ~HeldResourceWrites();
    HeldResourceWrites(const HeldResourceWrites&) = delete;
    HeldResourceWrites& operator=(const HeldResourceWrites&) = delete;

    // Lets the hold go and writes what it held (nothing while an outer hold
    // of the same file lasts); a failure throws as a failed write of the
    // storage does.
    void Write();
    // Lets the hold go without writing: what it held reaches the file with
    // the file's next write or its closing, and before any data of its
    // document is written, which may name it. For records the next opening
    // makes again when they are lost (what a group's lists lend a member).
    void LetWaitForData();

private:
    ResFileRefNum mFile = kNoResourceFile;
    bool mHeld = false;
};
