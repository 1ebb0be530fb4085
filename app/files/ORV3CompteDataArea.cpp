/*
 * Keeps one run of bytes in heap memory, bulk memory or a mapped view of a file. Reset and
 * ReadFrom replace the content, while Append and Reserve grow it through Reallocate, which fills
 * the new memory before Release gives back the old. Release chooses how to free from mMapping and
 * mBulk, so both must describe mBytes whenever it runs. Truncate and EraseFront change the size
 * and leave the memory in place.
 */
#include "app/files/ORV3CompteDataArea.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

#include "app/files/ORVForkAccess.h"
#include "framework/persistence/CPFileStream.h"
#include "system/BulkMemory.h"

namespace {

// Below it an area lives on the heap: a large page would mostly be waste.
constexpr std::size_t kBulkFrom = std::size_t(2) << 20;
// Below it an area is read: a view costs more to make than the read.
constexpr std::size_t kMapFrom = std::size_t(256) << 10;

}  // namespace

ORV3CompteDataArea::~ORV3CompteDataArea()
{
    Release();
}

ORV3CompteDataArea::ORV3CompteDataArea(ORV3CompteDataArea&& other) noexcept
{
    *this = std::move(other);
}

ORV3CompteDataArea& ORV3CompteDataArea::operator=(ORV3CompteDataArea&& other) noexcept
{
    if (this != &other) {
        // With this side emptied first, the swaps leave `other` without memory, so no block is
        // freed twice.
        Release();
        std::swap(mBytes, other.mBytes);
        std::swap(mSize, other.mSize);
        std::swap(mCapacity, other.mCapacity);
        std::swap(mBulk, other.mBulk);
        std::swap(mMapping, other.mMapping);
        std::swap(mLost, other.mLost);
    }
    return *this;
}

std::uint8_t* ORV3CompteDataArea::Reset(std::size_t size)
{
    mSize = 0;
    mLost = false;
    if (size > mCapacity || mMapping.IsMapped())
        Reallocate(size, false);
    // Cleared again because Reallocate may have left a view, and Release then records that view's
    // loss, which says nothing about the new content.
    mLost = false;
    mSize = size;
    return mBytes;
}

void ORV3CompteDataArea::ReadFrom(CPStream& stream, std::uint32_t offset, std::uint32_t size)
{
    if (size >= kMapFrom) {
        if (auto* file = dynamic_cast<CPFileStream*>(&stream)) {
            FileMapping view;
            if (file->GetFileAccess().Map(&view, file->GetFileRef(), offset, size)) {
                Release();
                mMapping = std::move(view);
                mLost = false;
                mBytes = mMapping.data();
                mSize = mCapacity = size;
                return;
            }
        }
    }
    // Reached for small areas, for streams that are not files and when the mapping fails.
    ORVForkAccess::ReadAt(stream, offset, Reset(size), size);
}

void ORV3CompteDataArea::Append(const std::uint8_t* bytes, std::size_t count)
{
    if (count == 0)
        return;
    // A view of the file has no room past the file's bytes.
    if (count > mCapacity - mSize || mMapping.IsMapped()) {
        // Keeps mSize + count from wrapping. Doubling spares later appends a move: a full area of
        // 1024 bytes given 256 more grows to 2048, not 1280.
        if (count > SIZE_MAX / 2 - mSize)
            throw std::bad_alloc();
        Reallocate(std::max(mSize + count, mCapacity * 2), true);
    }
    std::memcpy(mBytes + mSize, bytes, count);
    mSize += count;
}

void ORV3CompteDataArea::Truncate(std::size_t size)
{
    mSize = std::min(size, mSize);
}

void ORV3CompteDataArea::EraseFront(std::size_t count)
{
    count = std::min(count, mSize);
    if (count != 0)
        std::memmove(mBytes, mBytes + count, mSize - count);
    mSize -= count;
}

void ORV3CompteDataArea::Reserve(std::size_t capacity)
{
    // A view takes no appends, so its capacity does not count as room, even after Truncate has
    // made mSize smaller.
    if (capacity > (mMapping.IsMapped() ? mSize : mCapacity))
        Reallocate(capacity, true);
}

void ORV3CompteDataArea::Reallocate(std::size_t capacity, bool keep)
{
    if (capacity == 0) {
        Release();
        return;
    }
    const bool bulk = capacity >= kBulkFrom;
    auto* bytes = static_cast<std::uint8_t*>(bulk ? AllocateBulkMemory(capacity) : std::malloc(capacity));
    // Thrown before anything is changed: the area still has its old memory.
    if (!bytes)
        throw std::bad_alloc();
    if (keep && mSize != 0)
        std::memcpy(bytes, mBytes, mSize);
    // Release sets mSize to 0, so the size is saved first.
    const std::size_t size = keep ? mSize : 0;
    Release();
    mBytes = bytes;
    mCapacity = capacity;
    mBulk = bulk;
    mSize = size;
}

void ORV3CompteDataArea::Release()
{
    if (mMapping.IsMapped()) {
        // Asked while the view still exists; LostFileBytes answers from mLost afterwards.
        mLost = mLost || mMapping.LostBytes();
        mMapping.Release();
    } else if (mBulk) {
        ReleaseBulkMemory(mBytes, mCapacity);
    } else {
        std::free(mBytes);
    }
    mBytes = nullptr;
    mCapacity = 0;
    mSize = 0;
    mBulk = false;
}

bool operator==(const ORV3CompteDataArea& area, const std::vector<std::uint8_t>& bytes)
{
    // The sizes go first because std::equal would read past a shorter vector.
    return area.size() == bytes.size() && std::equal(area.begin(), area.end(), bytes.begin());
}
