/*
 * Implements a growable array of fixed-size items numbered from 1, and an array of object pointers
 * on top of it. The items lie end to end in a CPArrayBytes block; mCount tells how many are in use
 * and mCapacity how many have room, and the count stays within the capacity. Items are moved as
 * plain bytes, with no constructor or destructor run, so their type must allow that. An operation
 * that adds items makes room first, which can move the block, so an item address must not be kept
 * across it. Lack of memory surfaces as a CPException, a refused memory block as a thrown short.
 */
#include "framework/core/CPCollections.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>
#include <stdexcept>
#include <utility>

#include "framework/core/CPException.h"
#include "framework/core/CPFrameworkMessages.h"

namespace {

constexpr short kIndexOutOfRange = 7;
constexpr short kUnsupportedCountWidth = 8;

[[noreturn]] void ThrowOutOfMemory()
{
    throw CPException(kCPMemFullErr, kCPFrameworkErrorList, kCPMemoryErrorMessage);
}

// Capacity arithmetic that refuses to wrap: an array never holds more than
// 2^32 - 1 items.
unsigned int CheckedSum(unsigned int a, unsigned int b)
{
    // Compared by subtraction because the sum itself would wrap: 4294967295 + 1 would give 0, and
    // far too small a block would be made.
    if (a > std::numeric_limits<unsigned int>::max() - b)
        ThrowOutOfMemory();
    return a + b;
}

std::uint32_t ReadCount(const unsigned char* p, unsigned int width, bool swap)
{
    // Any width but 2 is read as 4; CountWidthOfBlock lets only these two through. memcpy is used
    // because p need not be aligned.
    if (width == 2) {
        std::uint16_t v;
        std::memcpy(&v, p, 2);
        return swap ? __builtin_bswap16(v) : v;
    }
    std::uint32_t v;
    std::memcpy(&v, p, 4);
    return swap ? __builtin_bswap32(v) : v;
}

void WriteCount(unsigned char* p, unsigned int width, std::uint32_t count, bool swap)
{
    if (width == 2) {
        // Nothing is lost here: CountWidthForSave has already refused a count above 0xFFFF for
        // this width.
        auto v = static_cast<std::uint16_t>(count);
        if (swap)
            v = __builtin_bswap16(v);
        std::memcpy(p, &v, 2);
        return;
    }
    if (swap)
        count = __builtin_bswap32(count);
    std::memcpy(p, &count, 4);
}

}  // namespace

// ---------------------------------------------------------------------------
// Construction and copy

CPArray::CPArray(unsigned int itemSize, unsigned int blockSize)
    : mItemSize(itemSize), mBlockSize(std::max(1u, blockSize))
{
}

CPArray::CPArray(const CPArray& other) : CPCollection(other), mItemSize(other.mItemSize), mBlockSize(other.mBlockSize)
{
    Clone(other);
}

CPArray& CPArray::operator=(const CPArray& other)
{
    if (this != &other)
        Clone(other);
    return *this;
}

CPArray::~CPArray() = default;

void CPArray::Clone(const CPArray& other)
{
    if (this == &other)
        return;
    // The bytes are copied aside first, so running out of memory leaves this array as it was.
    CPArrayBytes copy;
    try {
        copy = other.mBlock;
    } catch (const std::bad_alloc&) {
        ThrowOutOfMemory();
    }
    mBlock = std::move(copy);
    mCount = other.mCount;
    mItemSize = other.mItemSize;
    mBlockSize = other.mBlockSize;
    mCapacity = other.mCapacity;
}

// ---------------------------------------------------------------------------
// The bytes

CPArrayBytes::CPArrayBytes(const CPArrayBytes& other)
{
    // An empty source may have no block, and memcpy must not be given a null pointer.
    if (other.mSize == 0)
        return;
    Reallocate(other.mSize);
    std::memcpy(mData, other.mData, other.mSize);
    mSize = other.mSize;
}

CPArrayBytes::CPArrayBytes(CPArrayBytes&& other) noexcept
    : mData(std::exchange(other.mData, nullptr)),
      mSize(std::exchange(other.mSize, 0)),
      mCapacity(std::exchange(other.mCapacity, 0))
{
}

// The parameter is already a copy or a moved value, so any failure happens before the swap. Its
// destructor then frees the block this object held.
CPArrayBytes& CPArrayBytes::operator=(CPArrayBytes other) noexcept
{
    std::swap(mData, other.mData);
    std::swap(mSize, other.mSize);
    std::swap(mCapacity, other.mCapacity);
    return *this;
}

CPArrayBytes::~CPArrayBytes()
{
    std::free(mData);
}

void CPArrayBytes::Reallocate(std::size_t capacity)
{
    // Handled apart because what realloc does with size 0 depends on the platform.
    if (capacity == 0) {
        std::free(mData);
        mData = nullptr;
        mCapacity = 0;
        return;
    }
    // When realloc fails the old block stays valid and mData still points to it, so the throw
    // loses nothing.
    void* moved = std::realloc(mData, capacity);
    if (moved == nullptr)
        throw std::bad_alloc();
    mData = static_cast<unsigned char*>(moved);
    mCapacity = capacity;
}

void CPArrayBytes::resize(std::size_t size)
{
    if (size > mCapacity) {
        // Geometric growth keeps a run of appends amortised.
        const std::size_t doubled = mCapacity > SIZE_MAX / 2 ? SIZE_MAX : mCapacity * 2;
        // The larger of the two wins: going from 40 to 48 bytes reserves 80, going from 40 to 200
        // reserves 200.
        Reallocate(std::max(size, doubled));
    }
    // Also clears bytes that were in use before an earlier shrink, since shrinking keeps the
    // memory.
    if (size > mSize)
        std::memset(mData + mSize, 0, size - mSize);
    mSize = size;
}

// Grows as resize does but leaves the new bytes unset, so the caller must write them before
// reading them.
void CPArrayBytes::resize_for_overwrite(std::size_t size)
{
    if (size > mCapacity) {
        const std::size_t doubled = mCapacity > SIZE_MAX / 2 ? SIZE_MAX : mCapacity * 2;
        Reallocate(std::max(size, doubled));
    }
    mSize = size;
}

void CPArrayBytes::shrink_to_fit()
{
    if (mCapacity != mSize)
        Reallocate(mSize);
}

// ---------------------------------------------------------------------------
// The block

void CPArray::SetCapacity(unsigned int capacity, bool forOverwrite)
{
    // Widened before multiplying: 70000 items of 70000 bytes would overflow 32 bits.
    const std::size_t bytes = std::size_t(capacity) * mItemSize;
    try {
        if (forOverwrite)
            mBlock.resize_for_overwrite(bytes);
        else
            mBlock.resize(bytes);
    } catch (const std::bad_alloc&) {
        ThrowOutOfMemory();
    } catch (const std::length_error&) {
        ThrowOutOfMemory();
    }
    // Give memory back when the array has shrunk well below what it held.
    if (mBlock.capacity() > 4096 && mBlock.capacity() / 4 > bytes)
        mBlock.shrink_to_fit();
    // Set after the resize, so that a failed one leaves mCapacity describing the old block. The
    // block may hold more than this, since CPArrayBytes reserves ahead.
    mCapacity = capacity;
}

void CPArray::EnsureBlock()
{
    // An array takes no memory until its first use, then room for a whole block of items.
    if (mCapacity == 0)
        SetCapacity(mBlockSize);
}

void CPArray::GrowForOneMore()
{
    EnsureBlock();
    // With a block size of 5, a full array of 5 items gets room for 10.
    if (mCount == mCapacity)
        SetCapacity(CheckedSum(mCount, mBlockSize));
}

void CPArray::CheckIndex(unsigned int index) const
{
    if (index == 0 || index > mCount)
        throw CPException(kIndexOutOfRange);
}

// One item at a time grows by the block size; a bulk load grows to exactly
// what it needs.
void CPArray::AppendItems(unsigned int count, const void* data, bool byBlock)
{
    // With nothing to add, data is not looked at and may be null.
    if (count == 0)
        return;
    // The source may lie inside our own block, which growing can move.
    std::vector<unsigned char> inside;
    const auto* bytes = static_cast<const unsigned char*>(data);
    if (IsInsideBlock(bytes)) {
        inside.assign(bytes, bytes + std::size_t(count) * mItemSize);
        bytes = inside.data();
    }
    // Checked before anything grows, so a refusal changes nothing. With byBlock, room is made for
    // one more item only, so count must then be 1, as AddItem and InsertItem pass it.
    const unsigned int total = CheckedSum(mCount, count);
    if (byBlock)
        GrowForOneMore();
    else if (EnsureBlock(); total > mCapacity)
        SetCapacity(total);
    std::memcpy(ItemAddress(mCount + 1), bytes, std::size_t(count) * mItemSize);
    mCount = total;
}

bool CPArray::IsInsideBlock(const void* p) const
{
    const auto* b = static_cast<const unsigned char*>(p);
    // Tests the whole block, places beyond mCount included, because growing moves them all.
    return !mBlock.empty() && b >= mBlock.data() && b < mBlock.data() + mBlock.size();
}

// ---------------------------------------------------------------------------
// Whole-array operations

void CPArray::Clear()
{
    // Keeps room for one block of items rather than freeing everything; an array that has no block
    // yet stays without one.
    mCount = 0;
    if (mCapacity != 0)
        SetCapacity(mBlockSize);
}

// Returns the previous count. Places that already had room keep the bytes they held, such as those
// of deleted items; only newly added room is zeroed.
unsigned int CPArray::SetNumItems(unsigned int count)
{
    EnsureBlock();
    if (mCapacity < count)
        SetCapacity(count);
    return std::exchange(mCount, count);
}

unsigned int CPArray::SetNumItemsForOverwrite(unsigned int count)
{
    // The capacity SetNumItems gives, at least a block.
    const unsigned int wanted = mCapacity == 0 ? std::max(count, mBlockSize) : count;
    // The new room is not zeroed, so the caller must fill the added items before they are read.
    if (mCapacity < wanted)
        SetCapacity(wanted, true);
    return std::exchange(mCount, count);
}

void CPArray::LoadItems(unsigned int count, const void* data)
{
    AppendItems(count, data, false);
}

void CPArray::LoadItems(unsigned int count, const void* data, const CPDataEncoding& encoding)
{
    // Taken before the append changes mCount, so only the new items are decoded: 2 items loaded
    // after 3 are places 4 and 5.
    const unsigned int first = mCount + 1;
    AppendItems(count, data, false);
    for (unsigned int i = first; i <= mCount; ++i)
        DecodeItem(ItemAddress(i), encoding);
}

// Appends the items of other to those already here. An empty source gives false, just as a
// different item size does.
bool CPArray::LoadArray(const CPArray& other)
{
    if (other.mItemSize != mItemSize || other.mCount == 0)
        return false;
    LoadItems(other.mCount, other.ItemAddress(1));
    return true;
}

bool CPArray::TakeItems(CPArray& other)
{
    if (&other == this || other.mItemSize != mItemSize)
        return false;
    // No item is copied. The other array gets this one's old block and capacity with a count of 0,
    // and each keeps its own block size.
    std::swap(mBlock, other.mBlock);
    std::swap(mCapacity, other.mCapacity);
    mCount = std::exchange(other.mCount, 0);
    return true;
}

void CPArray::SaveItems(void* dest) const
{
    // An empty array may have no block to copy from; dest is then left untouched.
    if (mCount != 0)
        std::memcpy(dest, ItemAddress(1), std::size_t(mCount) * mItemSize);
}

void CPArray::EncodeItem(void*, const CPDataEncoding&) const {}
void CPArray::DecodeItem(void*, const CPDataEncoding&) const {}

void CPArray::EncodeArray(const CPDataEncoding& encoding)
{
    // Converts the items in place, so they stay in encoded form until DecodeArray is called with
    // the same encoding.
    for (unsigned int i = 1; i <= mCount; ++i)
        EncodeItem(ItemAddress(i), encoding);
}

void CPArray::DecodeArray(const CPDataEncoding& encoding)
{
    for (unsigned int i = 1; i <= mCount; ++i)
        DecodeItem(ItemAddress(i), encoding);
}

// Replaces the content, where LoadItems adds to it. The items must not lie in this array's own
// block, which is emptied and resized before they are copied.
void CPArray::LoadStoredItems(unsigned int count, const void* items, const CPDataEncoding* encoding)
{
    Clear();
    if (count == 0) {
        EnsureBlock();
        return;
    }
    SetCapacity(count);
    std::memcpy(ItemAddress(1), items, std::size_t(count) * mItemSize);
    mCount = count;
    if (encoding)
        for (unsigned int i = 1; i <= mCount; ++i)
            DecodeItem(ItemAddress(i), *encoding);
}

// ---------------------------------------------------------------------------
// Memory-block form

unsigned int CPArray::GetSaveSize(CPArraySavedSize savedSize) const
{
    // For example, 3 items of 8 bytes take 26 bytes with a short count and 28 with a long one.
    return mCount * mItemSize + (savedSize == kCPArrayShortCount ? 2 : 4);
}

unsigned int CPArray::CountWidthOfBlock(unsigned int size) const
{
    if (mItemSize == 0)
        throw kUnsupportedCountWidth;
    // The block does not say how wide its count is, so what is left beside whole items tells: for
    // 8-byte items, 26 bytes leave 2 and 28 leave 4. With no rest the count is as wide as an item:
    // 16 bytes of 4-byte items are a 4-byte count and 3 items.
    const unsigned int rest = size % mItemSize;
    const unsigned int width = rest == 0 ? mItemSize : rest;
    if (width != 2 && width != 4)
        throw kUnsupportedCountWidth;
    return width;
}

void CPArray::LoadFromBlock(const void* block, unsigned int size, bool swapCount, const CPDataEncoding* encoding)
{
    if (size == 0)
        return;
    // The size is not zero here, so the width found is at most the size and size - width cannot
    // wrap.
    const unsigned int width = CountWidthOfBlock(size);
    const auto* bytes = static_cast<const unsigned char*>(block);
    const std::uint32_t count = ReadCount(bytes, width, swapCount);
    // A count that claims more items than the block holds is refused before
    // anything is read.
    if (std::uint64_t(count) * mItemSize > size - width)
        throw kUnsupportedCountWidth;
    // Both calls add to the items already present; a block is not a replacement of the content.
    if (encoding)
        LoadItems(count, bytes + width, *encoding);
    else
        LoadItems(count, bytes + width);
}

// Never write past the block, and never cut a count to a width too narrow.
unsigned int CPArray::CountWidthForSave(unsigned int size) const
{
    // The size given decides the width, so it should come from GetSaveSize for this same array.
    const unsigned int width = CountWidthOfBlock(size);
    if (std::uint64_t(mCount) * mItemSize > size - width)
        throw kUnsupportedCountWidth;
    // A count of 65536 cut to two bytes would be stored as 0.
    if (width == 2 && mCount > 0xFFFF)
        throw kUnsupportedCountWidth;
    return width;
}

void CPArray::SaveToBlock(void* block, unsigned int size, bool swapCount, const CPDataEncoding* encoding) const
{
    // Throws before the first byte is written, so a refused block is left as it was.
    const unsigned int width = CountWidthForSave(size);
    auto* bytes = static_cast<unsigned char*>(block);
    WriteCount(bytes, width, mCount, swapCount);
    if (encoding)
        SaveEncodedItems(bytes + width, *encoding);
    else
        SaveItems(bytes + width);
}

// Each item is encoded in an aligned scratch place: the destination (after a
// 2-byte count, say) may not suit the item type's alignment.
void CPArray::SaveEncodedItems(void* dest, const CPDataEncoding& encoding) const
{
    std::vector<unsigned char> scratch(mItemSize);
    auto* bytes = static_cast<unsigned char*>(dest);
    for (unsigned int i = 1; i <= mCount; ++i) {
        std::memcpy(scratch.data(), ItemAddress(i), mItemSize);
        EncodeItem(scratch.data(), encoding);
        std::memcpy(bytes + std::size_t(i - 1) * mItemSize, scratch.data(), mItemSize);
    }
}

void CPArray::LoadFromPtr(const void* block, unsigned int size)
{
    LoadFromBlock(block, size, false, nullptr);
}

void CPArray::SaveToPtr(void* block, unsigned int size) const
{
    SaveToBlock(block, size, false, nullptr);
}

void CPArray::LoadFromHandle(Handle handle)
{
    LoadFromHandleBlock(handle, false, nullptr);
}

void CPArray::SaveToHandle(Handle* handle, CPArraySavedSize savedSize) const
{
    SaveToHandleBlock(handle, savedSize, false, nullptr);
}

void CPArray::LoadFromHandleBlock(Handle handle, bool swapCount, const CPDataEncoding* encoding)
{
    if (!handle)
        return;
    // The raw pointer *handle is used through the whole load, so the block is held still until it
    // ends.
    CPStackHandleLock lock(handle);
    LoadFromBlock(*handle, static_cast<unsigned int>(CPGetHandleSize(handle)), swapCount, encoding);
}

void CPArray::SaveToHandleBlock(Handle* handle, CPArraySavedSize savedSize, bool swapCount,
                                const CPDataEncoding* encoding) const
{
    const unsigned int size = GetSaveSize(savedSize);
    CountWidthForSave(size);  // refuse before touching the handle
    // A handle passed in is resized and reused; a null one is replaced by a new handle for the
    // caller.
    if (*handle)
        CPSetHandleSize(*handle, long(size));
    else
        *handle = CPNewHandle(long(size));
    // Locked and dereferenced only after the resize, so the address belongs to the block at its
    // final size.
    CPStackHandleLock lock(*handle);
    SaveToBlock(**handle, size, swapCount, encoding);
}

// ---------------------------------------------------------------------------
// Element operations

void CPArray::SetArrayItem(unsigned int index, const void* item)
{
    CheckIndex(index);
    // memmove, because item may point into this array, even at the same place.
    std::memmove(ItemAddress(index), item, mItemSize);
}

void CPArray::GetArrayItem(unsigned int index, void* item) const
{
    CheckIndex(index);
    std::memmove(item, ItemAddress(index), mItemSize);
}

void CPArray::AddItem(const void* item, unsigned int* index)
{
    AppendItems(1, item, true);
    if (index)
        *index = mCount;
}

void CPArray::InsertItem(unsigned int index, const void* item)
{
    // 0 is refused, while an index past the end appends: asking for place 9 in an array of 3 puts
    // the item at 4.
    if (index == 0)
        throw CPException(kIndexOutOfRange);
    if (index > mCount) {
        AppendItems(1, item, true);
        return;
    }
    std::vector<unsigned char> inside;
    const auto* bytes = static_cast<const unsigned char*>(item);
    // An item of this array must be copied out first: growing can free its old place and the shift
    // below can overwrite it.
    if (IsInsideBlock(bytes)) {
        inside.assign(bytes, bytes + mItemSize);
        bytes = inside.data();
    }
    GrowForOneMore();
    // Opens a gap: inserting at 2 among 5 items moves the 4 items from 2 to 5 one place up.
    std::memmove(ItemAddress(index + 1), ItemAddress(index), std::size_t(mCount - index + 1) * mItemSize);
    std::memcpy(ItemAddress(index), bytes, mItemSize);
    ++mCount;
}

void CPArray::DeleteItem(unsigned int index)
{
    CheckIndex(index);
    // Closes the gap; for the last item there are zero bytes to move.
    std::memmove(ItemAddress(index), ItemAddress(index + 1), std::size_t(mCount - index) * mItemSize);
    --mCount;
    // Gives room back once more than a block is free, but leaves a block of slack so that the next
    // additions need no growth. With a block size of 5 and room for 15, falling to 9 items leaves
    // room for 14. The first test keeps the subtraction from wrapping.
    if (mCapacity > mBlockSize && mCount < mCapacity - mBlockSize)
        SetCapacity(mCount + mBlockSize);
}

void CPArray::MoveItemToIndex(unsigned int from, unsigned int to)
{
    CheckIndex(from);
    CheckIndex(to);
    if (from == to)
        return;
    // The place after the last item serves as scratch.
    if (mCount == mCapacity)
        SetCapacity(CheckedSum(mCapacity, 1));
    // The moved item is set aside, those between shift by one towards its old place, and it goes
    // into the place freed: moving 2 to 4 in A B C D E gives A C D B E.
    std::memcpy(ItemAddress(mCount + 1), ItemAddress(from), mItemSize);
    if (from < to)
        std::memmove(ItemAddress(from), ItemAddress(from + 1), std::size_t(to - from) * mItemSize);
    else
        std::memmove(ItemAddress(to + 1), ItemAddress(to), std::size_t(from - to) * mItemSize);
    std::memcpy(ItemAddress(to), ItemAddress(mCount + 1), mItemSize);
}

void CPArray::SwapItems(unsigned int a, unsigned int b)
{
    CheckIndex(a);
    CheckIndex(b);
    if (a == b)
        return;
    auto* pa = static_cast<unsigned char*>(ItemAddress(a));
    // Exchanges the bytes in place; nothing grows here, so both addresses stay good.
    std::swap_ranges(pa, pa + mItemSize, static_cast<unsigned char*>(ItemAddress(b)));
}

// ---------------------------------------------------------------------------
// Search, walk and sort

bool CPArray::Search(const void* key, void* context, CPArraySearchFunc func, unsigned int* index) const
{
    // Tries the items in order and stops at the first one func accepts; index is written only on a
    // match.
    for (unsigned int i = 1; i <= mCount; ++i) {
        if (func(key, ItemAddress(i), i, context)) {
            if (index)
                *index = i;
            return true;
        }
    }
    return false;
}

bool CPArray::DoForEachItem(void* context, CPArrayVisitFunc func)
{
    return DoForEachItem(context, 1, mCount, func);
}

bool CPArray::DoForEachItem(void* context, unsigned int from, unsigned int to, CPArrayVisitFunc func)
{
    // A range is clipped rather than refused: 0 starts at 1, and an end past the last item stops
    // there.
    from = std::max(from, 1u);
    bool stop = false;
    // The count is read again at each step: a visitor may delete items.
    for (unsigned int i = from; i <= std::min(to, mCount); ++i) {
        func(ItemAddress(i), i, context, stop);
        if (stop)
            return false;
    }
    return true;
}

// Returns false for an empty array. A positive result of func means that its first argument
// belongs after the second. Items that compare equal may change their order.
bool CPArray::SortArray(void* context, CPArrayCompareFunc func)
{
    if (mCount == 0)
        return false;
    // Quicksort over places lo..hi with the middle item as pivot, lower half
    // first; an explicit stack keeps deep partitions off the call stack.
    std::vector<unsigned char> pivot(mItemSize);
    std::vector<std::pair<unsigned int, unsigned int>> ranges{{1u, mCount}};
    while (!ranges.empty()) {
        const auto [lo, hi] = ranges.back();
        ranges.pop_back();
        // Copied, because the swaps below can move the pivot item away from its place.
        std::memcpy(pivot.data(), ItemAddress(lo + (hi - lo) / 2), mItemSize);
        // Signed and wider than the item numbers, so i can pass hi and j can fall below lo without
        // wrapping.
        std::int64_t i = lo;
        std::int64_t j = hi;
        auto compare = [&](std::int64_t place) {
            const auto p = static_cast<unsigned int>(place);
            return func(pivot.data(), ItemAddress(p), p, context);
        };
        do {
            // The bounds only matter for a comparison that contradicts itself.
            while (i < hi && compare(i) > 0)
                ++i;
            while (j > lo && compare(j) < 0)
                --j;
            if (j >= i) {
                // Done even for equal places, so that i and j always step on and the loop ends.
                // With 3 1 2 the pivot is 1: places 1 and 2 are swapped, giving 1 3 2, and only
                // the range 2 to 3 is left to sort.
                SwapItems(static_cast<unsigned int>(i), static_cast<unsigned int>(j));
                ++i;
                --j;
            }
        } while (j >= i);
        // Pushed first so that the lower range is taken off the stack first. A range of one item
        // is not pushed.
        if (i < hi)
            ranges.emplace_back(static_cast<unsigned int>(i), hi);
        if (lo < j)
            ranges.emplace_back(lo, static_cast<unsigned int>(j));
    }
    return true;
}

// Needs items sorted by the same func. It finds an item equal to the key or, failing that, the
// first one after it, and returns false when the array is empty or the key belongs after the last
// item. In 10 20 30, the key 25 gives place 3, not exact, and 35 gives false.
bool CPArray::FindSortedItem(const void* key, void* context, CPArrayCompareFunc func, unsigned int* index,
                             bool* exact) const
{
    if (mCount == 0)
        return false;
    auto found = [&](unsigned int place, bool isExact) {
        if (index)
            *index = place;
        if (exact)
            *exact = isExact;
        return true;
    };
    // Both ends are tested before the halving, which needs a key strictly between the first and
    // the last item.
    const std::int64_t last = func(key, ItemAddress(mCount), mCount, context);
    if (last > 0)
        return false;
    if (last == 0)
        return found(mCount, true);
    const std::int64_t first = func(key, ItemAddress(1), 1, context);
    if (first <= 0)
        return found(1, first == 0);
    unsigned int lo = 1;
    unsigned int hi = mCount;
    // The key stays after the item at lo and before the one at hi; once they are neighbours, hi is
    // the place where it belongs.
    while (hi > lo + 1) {
        const unsigned int mid = lo + (hi - lo) / 2;
        const std::int64_t c = func(key, ItemAddress(mid), mid, context);
        if (c == 0)
            return found(mid, true);
        if (c > 0)
            lo = mid;
        else
            hi = mid;
    }
    return found(hi, func(key, ItemAddress(hi), hi, context) == 0);
}

void CPArray::InsertSortedItem(const void* item, void* context, CPArrayCompareFunc func, unsigned int* index)
{
    // In 10 20 30, 25 goes to place 3, 20 goes after its equal, also to place 3, and 40 is added
    // at the end.
    unsigned int place = 0;
    bool exact = false;
    if (FindSortedItem(item, context, func, &place, &exact)) {
        if (exact)
            ++place;
        InsertItem(place, item);
    } else {
        AddItem(item, &place);
    }
    if (index)
        *index = place;
}

// ---------------------------------------------------------------------------
// Object arrays

CPObjectArray::CPObjectArray(unsigned int blockSize) : CPArray(sizeof(void*), blockSize)
{
    // The block stores the pointers themselves, never the objects, so removing an entry does not
    // delete what it points to.
    static_assert(sizeof(void*) == 8, "object arrays store 8-byte pointers");
}

unsigned int CPObjectArray::SetNumItems(unsigned int count)
{
    const unsigned int previous = CPArray::SetNumItems(count);
    // Room left by removed entries still holds their old pointers, so the added places are cleared
    // to null. The loop does nothing when the count shrinks.
    for (unsigned int i = previous + 1; i <= count; ++i)
        std::memset(ItemAddress(i), 0, sizeof(void*));
    return previous;
}

void* CPObjectArray::GetObject(unsigned int index) const
{
    // An index outside 1 to the count throws in GetArrayItem, so a null result means the place
    // itself is empty.
    void* object = nullptr;
    GetArrayItem(index, &object);
    return object;
}

void CPObjectArray::SetObject(unsigned int index, void* object)
{
    SetArrayItem(index, &object);
}

void CPObjectArray::AddObject(void* object)
{
    // Null is silently left out here; only SetObject can empty a place.
    if (object)
        AddItem(&object);
}

bool CPObjectArray::AddUniqueObject(void* object)
{
    // False means nothing was added, either because the object is null or because it is already
    // there.
    if (!object || FindObject(object, nullptr))
        return false;
    AddItem(&object);
    return true;
}

// Compares addresses, not contents, and gives the first match. A null object finds the first empty
// place.
bool CPObjectArray::FindObject(const void* object, unsigned int* index) const
{
    for (unsigned int i = 1; i <= mCount; ++i) {
        void* stored;
        std::memcpy(&stored, ItemAddress(i), sizeof stored);
        if (stored == object) {
            if (index)
                *index = i;
            return true;
        }
    }
    return false;
}

bool CPObjectArray::RemoveObject(const void* object)
{
    unsigned int index = 0;
    // Null is refused first, since FindObject would otherwise match an empty place and delete it.
    // Only the first entry of an object added twice goes.
    if (!object || !FindObject(object, &index))
        return false;
    DeleteItem(index);
    return true;
}

void CPObjectArray::RemoveObject(unsigned int index)
{
    DeleteItem(index);
}

bool CPObjectArray::SearchObject(const void* key, void* context, ObjectSearchFunc func, unsigned int* index) const
{
    for (unsigned int i = 1; i <= mCount; ++i) {
        void* stored;
        std::memcpy(&stored, ItemAddress(i), sizeof stored);
        // func gets the stored pointer, where Search passes the address of the place that holds
        // it.
        if (func(key, stored, i, context)) {
            if (index)
                *index = i;
            return true;
        }
    }
    return false;
}

bool CPObjectArray::DoForEachObject(void* context, ObjectVisitFunc func)
{
    bool stop = false;
    // The count is read again at each step, so the walk stays in range when func removes entries.
    for (unsigned int i = 1; i <= mCount; ++i) {
        void* stored;
        std::memcpy(&stored, ItemAddress(i), sizeof stored);
        func(stored, i, context, stop);
        if (stop)
            return false;
    }
    return true;
}
