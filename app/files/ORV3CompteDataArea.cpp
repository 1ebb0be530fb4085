#include "app/files/ORV3CompteDataArea.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

#include "system/BulkMemory.h"

namespace {

// Below it an area lives on the heap: a large page would mostly be waste.
constexpr std::size_t kBulkFrom = std::size_t(2) << 20;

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
        Release();
        std::swap(mBytes, other.mBytes);
        std::swap(mSize, other.mSize);
        std::swap(mCapacity, other.mCapacity);
        std::swap(mBulk, other.mBulk);
    }
    return *this;
}

std::uint8_t* ORV3CompteDataArea::Reset(std::size_t size)
{
    mSize = 0;
    if (size > mCapacity)
        Reallocate(size, false);
    mSize = size;
    return mBytes;
}

void ORV3CompteDataArea::Append(const std::uint8_t* bytes, std::size_t count)
{
    if (count == 0)
        return;
    if (count > mCapacity - mSize) {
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
    if (capacity > mCapacity)
        Reallocate(capacity, true);
}

void ORV3CompteDataArea::Reallocate(std::size_t capacity, bool keep)
{
    const bool bulk = capacity >= kBulkFrom;
    auto* bytes = static_cast<std::uint8_t*>(bulk ? AllocateBulkMemory(capacity) : std::malloc(capacity));
    if (!bytes)
        throw std::bad_alloc();
    if (keep && mSize != 0)
        std::memcpy(bytes, mBytes, mSize);
    const std::size_t size = keep ? mSize : 0;
    Release();
    mBytes = bytes;
    mCapacity = capacity;
    mBulk = bulk;
    mSize = size;
}

void ORV3CompteDataArea::Release()
{
    if (mBulk)
        ReleaseBulkMemory(mBytes, mCapacity);
    else
        std::free(mBytes);
    mBytes = nullptr;
    mCapacity = 0;
    mSize = 0;
}

bool operator==(const ORV3CompteDataArea& area, const std::vector<std::uint8_t>& bytes)
{
    return area.size() == bytes.size() && std::equal(area.begin(), area.end(), bytes.begin());
}
