#pragma once
// A resource storage kept whole inside one stream (a memory block, a plain
// file), so resource sets can live where there is no resource fork.
//
// Stream layout, every integer little-endian, nothing converted:
//   offset 0   12 bytes           CPStreamResStorageHeader
//   offset 12   4 bytes           index entry count
//   offset 16   4 bytes           index entry size (132)
//   offset 20   count x 132 bytes CPStreamResIndex entries, sorted by type
//                                 (unsigned) then ID (signed)
//   after the index               the data blocks, anywhere
//
// An entry of type 0 (ID 0) is a free block: the space a removed or moved
// record left, handed to the next record that fits in it. Every change
// rewrites the header and the index, so the stream is always complete.
//
// A missing record throws the bare short 1, an existing type and ID added
// again the bare short 2. A stream written by a later version (header
// version above 1) opens with no records and refuses every change with the
// bare short 6, so its content is never overwritten. So does a damaged
// index (an entry whose block runs past the stream's end or lies inside the
// index, or whose size exceeds its block), though its records stay readable
// as far as the stream holds them.

#include <cstddef>
#include <cstdint>

#include "framework/core/CPCollections.h"
#include "framework/persistence/CPResourceStorage.h"

class CPStream;
class CPFormattedStream;

inline constexpr std::uint32_t kCPStreamResStorageVersion = 1;
inline constexpr std::uint32_t kCPStreamResIndexMarker = 0xFDB97531;
// Characters a stored name keeps (the length byte and 99 characters).
inline constexpr unsigned int kCPStreamResNameLength = 99;

struct CPStreamResStorageHeader {
    std::uint32_t fVersion = kCPStreamResStorageVersion;
    std::uint32_t fReserved = 0;
    // The smallest offset of any data block; the index end without blocks.
    std::uint32_t fDataOffset = 0;
};
static_assert(sizeof(CPStreamResStorageHeader) == 12);
static_assert(offsetof(CPStreamResStorageHeader, fDataOffset) == 8);

struct __attribute__((packed)) CPStreamResIndex {
    std::uint32_t fMarker;
    std::uint32_t fCreationDate;      // CPDate
    std::uint32_t fModificationDate;  // CPDate
    std::uint32_t fType;              // 0: a free block
    std::int16_t fID;                 // 0 for a free block
    unsigned char fName[kCPStreamResNameLength + 1];
    std::uint32_t fOffset;    // of the data block in the stream
    std::uint32_t fSize;      // the record's byte count
    std::uint32_t fCapacity;  // the bytes the block reserves, at least fSize
    std::uint8_t fChanged;    // 1 after any addition, replacement or removal
    std::uint8_t fFiller;
};
static_assert(sizeof(CPStreamResIndex) == 132);
static_assert(offsetof(CPStreamResIndex, fType) == 12);
static_assert(offsetof(CPStreamResIndex, fID) == 16);
static_assert(offsetof(CPStreamResIndex, fName) == 18);
static_assert(offsetof(CPStreamResIndex, fOffset) == 118);
static_assert(offsetof(CPStreamResIndex, fSize) == 122);
static_assert(offsetof(CPStreamResIndex, fCapacity) == 126);
static_assert(offsetof(CPStreamResIndex, fChanged) == 130);

class CPStreamResourceStorage : public CPResourceStorage {
public:
    // Reads the storage the stream holds, or writes a new empty one when the
    // stream is shorter than a header. The stream is not owned, must outlive
    // the storage and is positioned by it at will.
    explicit CPStreamResourceStorage(CPStream& stream);
    CPStreamResourceStorage(const CPStreamResourceStorage&) = delete;
    CPStreamResourceStorage& operator=(const CPStreamResourceStorage&) = delete;

    // The reference is the type code; records are stored unconverted in the
    // native encoding (GetEncoding is the base's).
    unsigned long long OpenResourceSet(unsigned int type) override;
    void CloseResourceSet(unsigned long long ref) override;
    // Seeded by the tick count; throws CPException 2 when every ID is taken.
    short GetUniqueID(unsigned long long ref) override;
    bool ResourceExists(unsigned long long ref, short id) override;
    // Names compare ignoring case.
    bool ResourceExists(unsigned long long ref, const unsigned char* name) override;
    // The name is cut to 99 characters; `position` is never written.
    void AddResource(unsigned long long ref, short id, const CPDataEncoding& encoding, const unsigned char* name,
                     const void* data, unsigned int size, short* position) override;
    // The block becomes free; its bytes stay in the stream.
    void RemoveResource(unsigned long long ref, short id) override;
    short GetResourcesCount(unsigned long long ref) override;
    unsigned int GetResourceSize(unsigned long long ref, short id) override;
    unsigned int GetResource(unsigned long long ref, short id, CPDataEncoding* encoding, void* buffer,
                             unsigned int length) override;
    // ID 0 gives the empty name.
    unsigned char* GetResourceName(unsigned long long ref, short id, unsigned char* name) override;
    short GetResourceID(unsigned long long ref, const unsigned char* name) override;
    // In ascending ID order, negative IDs first.
    short GetNthResource(unsigned long long ref, short n) override;
    void SetResource(unsigned long long ref, short id, const CPDataEncoding& encoding, const void* data,
                     unsigned int size) override;
    void SetResourceName(unsigned long long ref, short id, const unsigned char* name) override;

    // Writes the header and the index, moving first every block the index
    // would overlap to the end of the stream.
    void Save();
    // A text listing: the header, then one line per index entry.
    void PutTo(CPFormattedStream& stream);

    const CPStreamResStorageHeader& GetHeader() const { return mHeader; }
    // The entries in index order, free blocks included.
    unsigned int GetIndexCount() const { return mIndex.GetNumItems(); }
    CPStreamResIndex GetIndexEntry(unsigned int n) const;

private:
    CPStreamResIndex& Entry(unsigned int n);
    const CPStreamResIndex& Entry(unsigned int n) const;
    // The 1-based place of the entry, or 0.
    unsigned int Find(unsigned int type, short id) const;
    unsigned int Require(unsigned int type, short id) const;
    // The first free block of at least `size` bytes, or 0.
    unsigned int FindFreeBlock(unsigned int size) const;
    unsigned int FindByName(unsigned int type, const unsigned char* name) const;
    void Insert(const CPStreamResIndex& entry);
    // Writes at the offset and returns the count written.
    unsigned int WriteBlock(std::uint32_t offset, const void* data, unsigned int size);
    std::uint32_t EndOfStream();
    // The entry's size; CPException kCPStreamEndError when the stream does
    // not hold that many bytes at its offset.
    std::uint32_t HeldSize(const CPStreamResIndex& entry);
    // Whether every entry's block lies in the stream, past the index, and
    // holds its record.
    bool IndexFitsStream();
    void CheckWritable() const;

    CPStream& mStream;
    CPStreamResStorageHeader mHeader;
    CPArray_T<CPStreamResIndex> mIndex;
    // A storage of a later version, with entries of another size, or with a
    // damaged index.
    bool mReadOnly = false;
};
