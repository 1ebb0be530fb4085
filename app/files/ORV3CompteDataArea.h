#pragma once
// The live area of an open account file in memory: the bytes of its blocks,
// read from the file in one go when the account opens and then kept equal
// to the file by the store.
//
// Unlike a byte vector it grows without zero-filling, and a large area takes
// large pages where the system has them, so that an account of many
// thousand operations opens without a page fault for every 4 KB of it. A
// large area read from a file is a private view of the file's bytes rather
// than a copy (see FileMapping): nothing is read into fresh memory, a
// change stays in memory, and the first append moves the area to memory of
// its own.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "system/FileMapping.h"

class CPStream;

class ORV3CompteDataArea {
public:
    using value_type = std::uint8_t;
    using const_iterator = const std::uint8_t*;
    using iterator = const_iterator;

    ORV3CompteDataArea() = default;
    ORV3CompteDataArea(const ORV3CompteDataArea&) = delete;
    ORV3CompteDataArea& operator=(const ORV3CompteDataArea&) = delete;
    ORV3CompteDataArea(ORV3CompteDataArea&& other) noexcept;
    ORV3CompteDataArea& operator=(ORV3CompteDataArea&& other) noexcept;
    ~ORV3CompteDataArea();

    std::size_t size() const { return mSize; }
    bool empty() const { return mSize == 0; }
    const std::uint8_t* data() const { return mBytes; }
    std::uint8_t* data() { return mBytes; }
    const std::uint8_t* begin() const { return mBytes; }
    const std::uint8_t* end() const { return mBytes + mSize; }
    std::uint8_t operator[](std::size_t offset) const { return mBytes[offset]; }

    // `size` bytes whose content the caller writes next (a read from the
    // file): nothing is kept and nothing is zero-filled. Throws
    // std::bad_alloc when the memory is not there.
    std::uint8_t* Reset(std::size_t size);
    // The `size` bytes of `stream` from `offset`: a large area of a file
    // is mapped, anything else read. Throws the stream's error.
    void ReadFrom(CPStream& stream, std::uint32_t offset, std::uint32_t size);
    // Whether the file was cut short under the area while it was mapped:
    // what was cut off now reads as zeros.
    bool LostFileBytes() const { return mLost || mMapping.LostBytes(); }
    void Append(const std::uint8_t* bytes, std::size_t count);
    // Room for `capacity` bytes in all, the bytes kept: appends up to it
    // move nothing.
    void Reserve(std::size_t capacity);
    // Keeps the first `size` bytes (no more than there are).
    void Truncate(std::size_t size);
    // Drops the first `count` bytes (no more than there are).
    void EraseFront(std::size_t count);
    void Clear() { Truncate(0); }

    operator std::vector<std::uint8_t>() const { return std::vector<std::uint8_t>(begin(), end()); }
    friend bool operator==(const ORV3CompteDataArea& area, const std::vector<std::uint8_t>& bytes);

private:
    // New memory of `capacity` bytes, the first mSize kept.
    void Reallocate(std::size_t capacity, bool keep);
    void Release();

    std::uint8_t* mBytes = nullptr;
    std::size_t mSize = 0;
    std::size_t mCapacity = 0;
    bool mBulk = false;    // from AllocateBulkMemory rather than the heap
    FileMapping mMapping;  // the file's bytes, when the area is a view of them
    bool mLost = false;    // a view the area has left had lost bytes
};
