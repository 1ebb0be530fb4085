/*
 * Checks handle-based memory blocks, the scoped objects that hold or lock them, and the text block
 * built on them. Blocks are created, resized, appended to and disposed of through free functions
 * that report failure by throwing CPException. The holders release what they own, and the lock
 * guard puts back the earlier state, also when an exception unwinds the stack.
 */
#include "framework/core/CPMemory.h"
#include "framework/core/CPText.h"
#include "tests/framework/core/StringTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <stdexcept>

namespace {

std::string Contents(Handle h)
{
    // The length comes from the handle, not from a terminator, so zero bytes inside the block are
    // kept. The handle must not be null.
    return std::string(*h, static_cast<std::size_t>(CPGetHandleSize(h)));
}

void ExpectMemoryError(const CPException& e)
{
    // The exact code is left open; what matters is that it is not 0, which reporting treats as a
    // cancellation.
    EXPECT_NE(e.GetError(), 0);
    EXPECT_EQ(Bytes(e.GetErrorStr()), "Une erreur de m\x8Emoire est intervenue\xCA!");
}

}  // namespace

TEST(Memory, NullHandles)
{
    EXPECT_EQ(CPGetHandleSize(nullptr), 0);
    EXPECT_EQ(CPSetHandleSize(nullptr, 10), nullptr);
    Handle none = nullptr;
    CPDisposeHandle(none);
    EXPECT_EQ(none, nullptr);
}

TEST(Memory, AllocationCopyAndDisposal)
{
    CPStackHandle empty;
    EXPECT_EQ(CPGetHandleSize(empty), 0);

    Handle zeros = CPNewHandle(8);
    EXPECT_EQ(Contents(zeros), std::string(8, '\0'));
    Handle data = CPNewHandle("abcdef", 6);
    Handle copy = CPNewHandle(data);
    // Changing the source after the copy shows that the two blocks share no bytes.
    std::memcpy(*data, "X", 1);
    EXPECT_EQ(Contents(copy), "abcdef");

    CPDisposeHandle(zeros);
    CPDisposeHandle(data);
    CPDisposeHandle(copy);
    // Disposal takes the handle by reference and nulls it, so the caller is not left with a
    // dangling one.
    EXPECT_EQ(zeros, nullptr);
    EXPECT_EQ(copy, nullptr);
}

TEST(Memory, ResizeAndAppendKeepTheContents)
{
    CPStackHandle h("abc", 3);
    CPSetHandleSize(h, 2);
    EXPECT_EQ(Contents(h), "ab");
    CPAddToHandle(h, "cd", 2);
    EXPECT_EQ(Contents(h), "abcd");
    CPAddToHandle(h, *static_cast<Handle>(h), 4);  // from its own bytes, which may move
    EXPECT_EQ(Contents(h), "abcdabcd");

    CPStackHandle other("xyz", 3);
    CPAddToHandle(h, other);
    EXPECT_EQ(Contents(h), "abcdabcdxyz");
    // Appending from another handle must leave that handle's lock state as it found it.
    EXPECT_FALSE(CPIsHandleLocked(other));

    // Many small appends stay cheap and exact.
    for (int i = 0; i < 10000; ++i)
        CPAddToHandle(h, "-", 1);
    // 11 bytes were there before the loop, and 10000 were added.
    EXPECT_EQ(CPGetHandleSize(h), 10011);
}

TEST(Memory, FailuresThrowTheMemoryMessage)
{
    try {
        CPNewHandle(-1);
        FAIL() << "no exception";
    } catch (const CPException& e) {
        ExpectMemoryError(e);
    }

    // A locked block never moves: growing it past its room fails and leaves
    // it as it was.
    CPStackHandle h("abc", 3);
    CPLockHandle(h);
    char* bytes = *static_cast<Handle>(h);
    try {
        CPSetHandleSize(h, 1 << 20);
        FAIL() << "no exception";
    } catch (const CPException& e) {
        ExpectMemoryError(e);
    }
    EXPECT_EQ(*static_cast<Handle>(h), bytes);
    EXPECT_EQ(Contents(h), "abc");
    CPUnlockHandle(h);
    // The same request that failed under the lock succeeds once the block may move, and the old
    // bytes come along.
    CPSetHandleSize(h, 1 << 20);
    EXPECT_EQ(std::string(*static_cast<Handle>(h), 3), "abc");
}

TEST(Memory, ScopedLockRestoresThePreviousState)
{
    // Starting locked matters as much as starting unlocked: a guard that merely unlocked at the
    // end would pass the second and fail the first.
    for (bool lockedBefore : {false, true}) {
        CPStackHandle h(4);
        if (lockedBefore)
            CPLockHandle(h);
        {
            CPStackHandleLock lock(h);
            EXPECT_TRUE(CPIsHandleLocked(h));
            EXPECT_EQ(static_cast<char*>(lock), *static_cast<Handle>(h));
        }
        EXPECT_EQ(CPIsHandleLocked(h), lockedBefore);

        try {
            CPStackHandleLock lock(h);
            throw std::runtime_error("unwind");
        } catch (const std::runtime_error&) {
        }
        EXPECT_EQ(CPIsHandleLocked(h), lockedBefore) << "after unwinding";
    }
    // A guard on a null handle is allowed and yields a null pointer.
    CPStackHandleLock none(nullptr);
    EXPECT_EQ(static_cast<char*>(none), nullptr);
}

TEST(Memory, HoldersFreeWhatTheyHoldWhenUnwinding)
{
    // Leaks would be reported by the address sanitizer.
    try {
        CPStackPtr bytes("abc", 3);
        EXPECT_EQ(std::string(static_cast<char*>(bytes), 3), "abc");
        CPStackHandle adopted(CPNewHandle(16));
        CPHandleKiller killer(CPNewHandle(16));
        // Thrown while all three holders are alive, so each has to release its block during
        // unwinding.
        throw CPException(3);
    } catch (const CPException& e) {
        EXPECT_EQ(e.GetError(), 3);
    }
}

TEST(Memory, TextBlocks)
{
    CPText none;
    PStr out("x");
    // An empty text block writes a length of 0 over the "x" that was there.
    EXPECT_EQ(none.GetAsString(out)[0], 0);

    CPText note(PStr("Loyer de mars"));
    EXPECT_EQ(Bytes(note.GetAsString(out)), "Loyer de mars");
    EXPECT_NE(note.mStyle, nullptr);

    // A longer text than a string holds gives its first 255 characters.
    CPText longNote;
    // 300 characters, with the change from a to b exactly at the limit, so a result one too long
    // or taken from the wrong end would show a b.
    const std::string text = std::string(255, 'a') + std::string(45, 'b');
    longNote.mText = CPNewHandle(text.data(), static_cast<long>(text.size()));
    EXPECT_EQ(Bytes(longNote.GetAsString(out)), std::string(255, 'a'));

    longNote.Clear();
    EXPECT_EQ(longNote.mText, nullptr);
    EXPECT_EQ(longNote.mStyle, nullptr);
}
