#pragma once
// A resource storage kept in memory, for tests and for callers that need a
// scratch storage. It declares the encoding given at construction (the
// big-endian preset makes it pose as a resource-fork storage, the
// little-endian one as a property-list storage) and, like the property-list
// storage, remembers the encoding each record was written in.
//
// Its rules: the open-set reference is the type code; records keep the
// order in which they were added (AddResource reports the count after the
// addition, the new record being last); names compare byte for byte; a
// missing record or name throws the bare short 1; an ID already present
// throws the bare short 2; unique IDs are handed out from 1 upwards,
// wrapping through the negative IDs, and every ID taken throws.

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "framework/persistence/CPResourceStorage.h"

class CPMemoryResourceStorage : public CPResourceStorage {
public:
    explicit CPMemoryResourceStorage(const CPDataEncoding& encoding = CPDataEncoding());
    ~CPMemoryResourceStorage() override;
    CPMemoryResourceStorage(const CPMemoryResourceStorage&) = delete;
    CPMemoryResourceStorage& operator=(const CPMemoryResourceStorage&) = delete;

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

    // References handed out and not yet closed (tests check the pairing).
    int GetOpenSetsCount() const { return mOpenSets; }

private:
    class Table;
    Table& TableOf(unsigned long long ref);

    CPDataEncoding mEncoding;
    std::unordered_map<unsigned int, std::unique_ptr<Table>> mTables;
    int mOpenSets = 0;
};
