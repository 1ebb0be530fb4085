// Relocatable blocks. A handle points at the master pointer, the first
// member of a block header; the bytes live in a separate buffer that moves
// when an unlocked block outgrows its capacity.
#include "framework/core/CPMemory.h"

#include "framework/core/CPFrameworkMessages.h"

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

struct Block {
    char* bytes;  // the master pointer: must stay the first member
    long size;
    long capacity;
    bool locked;
};
static_assert(offsetof(Block, bytes) == 0);

Block* BlockOf(Handle h)
{
    return reinterpret_cast<Block*>(h);
}

[[noreturn]] void ThrowMemoryError(short listIndex = kCPMemoryErrorMessage)
{
    throw CPException(kCPMemFullErr, kCPFrameworkErrorList, listIndex);
}

// Never null, so a master pointer can always be dereferenced.
char* AllocateBytes(long capacity)
{
    void* bytes = std::malloc(static_cast<std::size_t>(std::max(capacity, 1L)));
    if (!bytes)
        ThrowMemoryError();
    return static_cast<char*>(bytes);
}

Handle NewBlock(long size)
{
    if (size < 0)
        ThrowMemoryError();
    auto* block = new (std::nothrow) Block{nullptr, size, size, false};
    if (!block)
        ThrowMemoryError();
    try {
        block->bytes = AllocateBytes(size);
    } catch (...) {
        delete block;
        throw;
    }
    return reinterpret_cast<Handle>(block);
}

// Makes room for `size` bytes; grows the capacity geometrically so repeated
// appends stay linear.
void Resize(Handle h, long size, short listIndex)
{
    Block* block = BlockOf(h);
    if (size < 0)
        ThrowMemoryError(listIndex);
    if (size > block->capacity) {
        if (block->locked)
            ThrowMemoryError(listIndex);
        const long capacity = std::max(size, block->capacity + block->capacity / 2);
        char* bytes = AllocateBytes(capacity);
        std::memcpy(bytes, block->bytes, static_cast<std::size_t>(block->size));
        std::free(block->bytes);
        block->bytes = bytes;
        block->capacity = capacity;
    }
    block->size = size;
}

}  // namespace

Handle CPNewHandle()
{
    return NewBlock(0);
}

Handle CPNewHandle(long size)
{
    Handle h = NewBlock(size);
    std::memset(*h, 0, static_cast<std::size_t>(size));
    return h;
}

Handle CPNewHandle(const void* data, long size)
{
    Handle h = NewBlock(size);
    if (size > 0)
        std::memcpy(*h, data, static_cast<std::size_t>(size));
    return h;
}

Handle CPNewHandle(Handle h)
{
    const long size = CPGetHandleSize(h);
    Handle copy = nullptr;
    try {
        copy = NewBlock(size);
    } catch (const CPException& e) {
        throw CPException(e.GetError(), kCPFrameworkErrorList, kCPGenericErrorMessage);
    }
    if (size > 0)
        std::memcpy(*copy, *h, static_cast<std::size_t>(size));
    return copy;
}

void CPDisposeHandle(Handle& h)
{
    if (!h)
        return;
    Block* block = BlockOf(h);
    std::free(block->bytes);
    delete block;
    h = nullptr;
}

long CPGetHandleSize(Handle h)
{
    return h ? BlockOf(h)->size : 0;
}

Handle CPSetHandleSize(Handle h, long size)
{
    if (h)
        Resize(h, size, kCPMemoryErrorMessage);
    return h;
}

void CPAddToHandle(Handle h, const void* data, long size)
{
    if (!h || size <= 0)
        return;
    const long old = BlockOf(h)->size;
    // `data` may point into the block itself, which may move.
    const char* begin = static_cast<const char*>(data);
    const bool inside = begin >= *h && begin < *h + old;
    const long offset = inside ? begin - *h : 0;
    Resize(h, old + size, kCPGenericErrorMessage);
    std::memmove(*h + old, inside ? *h + offset : begin, static_cast<std::size_t>(size));
}

void CPAddToHandle(Handle h, Handle other)
{
    if (!other)
        return;
    CPStackHandleLock lock(other);
    CPAddToHandle(h, *other, CPGetHandleSize(other));
}

void CPLockHandle(Handle h)
{
    if (h)
        BlockOf(h)->locked = true;
}

void CPUnlockHandle(Handle h)
{
    if (h)
        BlockOf(h)->locked = false;
}

bool CPIsHandleLocked(Handle h)
{
    return h && BlockOf(h)->locked;
}

CPHandleState CPGetHandleState(Handle h)
{
    return CPIsHandleLocked(h) ? kCPHandleLocked : 0;
}

void CPSetHandleState(Handle h, CPHandleState state)
{
    if (h)
        BlockOf(h)->locked = (state & kCPHandleLocked) != 0;
}

// ---------------------------------------------------------------- holders

CPStackHandle::CPStackHandle() : mHandle(CPNewHandle()) {}

CPStackHandle::CPStackHandle(long size) : mHandle(CPNewHandle(size)) {}

CPStackHandle::CPStackHandle(const void* data, long size) : mHandle(CPNewHandle(data, size)) {}

CPStackHandle::CPStackHandle(Handle h) : mHandle(h) {}

CPStackHandle::~CPStackHandle()
{
    CPDisposeHandle(mHandle);
}

CPStackPtr::CPStackPtr(long size) : mHandle(CPNewHandle(size))
{
    CPLockHandle(mHandle);
}

CPStackPtr::CPStackPtr(const void* data, long size) : mHandle(CPNewHandle(data, size))
{
    CPLockHandle(mHandle);
}

CPStackPtr::~CPStackPtr()
{
    CPUnlockHandle(mHandle);
    CPDisposeHandle(mHandle);
}

CPStackHandleLock::CPStackHandleLock(Handle h) : mHandle(h), mSavedState(0)
{
    if (mHandle) {
        mSavedState = CPGetHandleState(mHandle);
        CPLockHandle(mHandle);
    }
}

CPStackHandleLock::~CPStackHandleLock()
{
    if (mHandle)
        CPSetHandleState(mHandle, mSavedState);
}

CPHandleKiller::~CPHandleKiller()
{
    CPDisposeHandle(mHandle);
}
