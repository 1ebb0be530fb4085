#pragma once
// Relocatable memory blocks reached through handles (a pointer to a master
// pointer). An unlocked block may move when it is resized; a locked one
// never moves. Every failure throws a CPException (list 258).

#include "framework/core/CPException.h"

using Handle = char**;

Handle CPNewHandle();
// `size` bytes, all zero.
Handle CPNewHandle(long size);
Handle CPNewHandle(const void* data, long size);
// A copy of the whole block `h`.
Handle CPNewHandle(Handle h);
// Frees the block and sets the caller's variable to null.
void CPDisposeHandle(Handle& h);
// 0 for a null handle.
long CPGetHandleSize(Handle h);
// Contents kept up to the smaller size; a null handle is returned untouched.
// A locked block that would have to move to grow throws.
Handle CPSetHandleSize(Handle h, long size);
void CPAddToHandle(Handle h, const void* data, long size);
// `other` is locked while it is copied.
void CPAddToHandle(Handle h, Handle other);

// Lock state.
using CPHandleState = unsigned char;
inline constexpr CPHandleState kCPHandleLocked = 0x80;
void CPLockHandle(Handle h);
void CPUnlockHandle(Handle h);
bool CPIsHandleLocked(Handle h);
CPHandleState CPGetHandleState(Handle h);
void CPSetHandleState(Handle h, CPHandleState state);

// Owns one handle and disposes it.
class CPStackHandle {
public:
    CPStackHandle();
    explicit CPStackHandle(long size);
    CPStackHandle(const void* data, long size);
    // Takes over `h` (may be null).
    explicit CPStackHandle(Handle h);
    virtual ~CPStackHandle();
    CPStackHandle(const CPStackHandle&) = delete;
    CPStackHandle& operator=(const CPStackHandle&) = delete;

    operator Handle() const { return mHandle; }

private:
    Handle mHandle;
};

// Owns one block, locked for the holder's whole life.
class CPStackPtr {
public:
    explicit CPStackPtr(long size);
    CPStackPtr(const void* data, long size);
    virtual ~CPStackPtr();
    CPStackPtr(const CPStackPtr&) = delete;
    CPStackPtr& operator=(const CPStackPtr&) = delete;

    operator char*() const { return *mHandle; }

private:
    Handle mHandle;
};

// Locks a handle for its scope and restores the lock state it had before,
// so a block that was already locked stays locked.
class CPStackHandleLock {
public:
    explicit CPStackHandleLock(Handle h);
    ~CPStackHandleLock();
    CPStackHandleLock(const CPStackHandleLock&) = delete;
    CPStackHandleLock& operator=(const CPStackHandleLock&) = delete;

    operator char*() const { return mHandle ? *mHandle : nullptr; }

private:
    Handle mHandle;
    CPHandleState mSavedState;
};

// Disposes a handle at the end of its scope.
class CPHandleKiller {
public:
    explicit CPHandleKiller(Handle h) : mHandle(h) {}
    ~CPHandleKiller();
    CPHandleKiller(const CPHandleKiller&) = delete;
    CPHandleKiller& operator=(const CPHandleKiller&) = delete;

private:
    Handle mHandle;
};
