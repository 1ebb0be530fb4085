/*
 * Turns two virtual primitives, which report how many bytes they moved, into typed reads and
 * writes that throw when the count falls short, and supplies those primitives for a fixed block
 * and for a resizable handle. Data passes from a typed helper through the counted overload to the
 * subclass's primitive, which copies at the position and advances it. Both subclasses share the
 * 64-bit position arithmetic at the top. They differ at the end of their storage: the block stream
 * cuts a write short there, while the handle stream grows.
 */
#include "framework/persistence/CPStream.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>

#include "framework/core/CPException.h"
#include "framework/core/CPScrapBook.h"
#include "framework/core/CPString.h"
#include "framework/persistence/CPDataUtils.h"

namespace {

[[noreturn]] void ThrowStreamEnd()
{
    throw CPException(kCPStreamEndError);
}

// The position an origin and an offset give, counted in 64 bits so that
// nothing wraps; `current` and `length` are those of the stream.
std::int64_t TargetPosition(int offset, CPStreamFrom from, std::uint32_t current, std::uint32_t length, bool* valid)
{
    *valid = true;
    switch (from) {
        case kCPFromStart: return offset;
        // The offset is subtracted: in a stream of 100 bytes an offset of 10 gives 90, and a
        // negative offset lands past the end.
        case kCPFromEnd: return std::int64_t(length) - offset;
        case kCPFromMarker: return std::int64_t(current) + offset;
    }
    *valid = false;
    return current;
}

std::uint32_t ClampPosition(std::int64_t position)
{
    // From position 5 an offset of -8 gives -3, which becomes 0; a bare cast would turn it into a
    // position near 4 GB.
    return static_cast<std::uint32_t>(std::clamp<std::int64_t>(position, 0, std::numeric_limits<std::uint32_t>::max()));
}

}  // namespace

// ---------------------------------------------------------------------------
// Typed helpers

void CPStream::WriteData(const void* data, unsigned int count)
{
    // Passing a pointer selects the virtual primitive, which replaces `moved` with the bytes it
    // transferred. Those bytes stay written even when the shortfall then throws.
    unsigned int moved = count;
    WriteData(data, &moved);
    if (moved != count)
        ThrowStreamEnd();
}

void CPStream::ReadData(void* data, unsigned int count)
{
    unsigned int moved = count;
    ReadData(data, &moved);
    if (moved != count)
        ThrowStreamEnd();
}

void CPStream::WriteData(Handle handle)
{
    if (!handle)
        return;
    CPStackHandleLock lock(handle);
    WriteData(*handle, static_cast<unsigned int>(CPGetHandleSize(handle)));
}

unsigned int CPStream::GetRemainingLength()
{
    const unsigned int length = GetLength();
    const unsigned int position = GetMarker();
    // A block stream's position may stand past its end: with length 10 and position 12 the plain
    // unsigned subtraction would wrap to a huge number.
    return position < length ? length - position : 0;
}

Handle CPStream::ReadData()
{
    const unsigned int size = GetRemainingLength();
    Handle handle = CPNewHandle(long(size));
    try {
        CPStackHandleLock lock(handle);
        ReadData(*handle, size);
    } catch (...) {
        // The caller has not received the handle yet, so it is released here before the error goes
        // on.
        CPDisposeHandle(handle);
        throw;
    }
    return handle;
}

void CPStream::PeekData(void* data, unsigned int* count)
{
    const unsigned int position = GetMarker();
    // This is the pointer form, so a short read near the end is reported in `count` instead of
    // throwing.
    ReadData(data, count);
    SetMarker(static_cast<int>(position), kCPFromStart);
}

void CPStream::WriteBool(bool value)
{
    const unsigned char byte = value ? 1 : 0;
    WriteData(&byte, 1);
}

void CPStream::ReadBool(bool* value)
{
    unsigned char byte = 0;
    ReadData(&byte, 1);
    *value = byte != 0;
}

void CPStream::WriteString(const unsigned char* text)
{
    // The text "abc" takes 4 bytes: the length 3, then the three characters.
    WriteData(text, 1u + text[0]);
}

void CPStream::WriteString(const CPString& text)
{
    unsigned char buffer[256];
    WriteString(text.GetString(buffer));
}

void CPStream::ReadPString(unsigned char* text)
{
    ReadData(text, 1);
    if (text[0] > 0)
        ReadData(text + 1, text[0]);
}

void CPStream::ReadString(CPString& text)
{
    unsigned char buffer[256];
    ReadPString(buffer);
    text.SetString(buffer);
}

void CPStream::WriteHandle(Handle handle, const CPDataEncoding& encoding)
{
    const auto size = static_cast<std::uint32_t>(CPGetHandleSize(handle));
    WriteLong(CPEncodeNumber(size, encoding));
    if (size > 0)
        WriteData(handle);
}

void CPStream::ReadHandle(Handle* handle, const CPDataEncoding& encoding)
{
    std::uint32_t size = 0;
    ReadLong(&size);
    size = CPDecodeNumber(size, encoding);
    // The decoded size is checked before *handle is touched: a size of 500 with 20 bytes left
    // throws and leaves the caller's handle as it was.
    if (size > GetRemainingLength())
        ThrowStreamEnd();
    if (*handle)
        CPSetHandleSize(*handle, long(size));
    else
        *handle = CPNewHandle(long(size));
    if (size > 0) {
        // Locked after the resize, because resizing may move the block.
        CPStackHandleLock lock(*handle);
        ReadData(**handle, size);
    }
}

void CPStream::WriteVersion(unsigned int version, const CPDataEncoding& encoding)
{
    WriteLong(CPEncodeNumber(version, encoding));
}

void CPStream::ReadVersion(unsigned int* version, const CPDataEncoding& encoding)
{
    ReadLong(version);
    *version = CPDecodeNumber(*version, encoding);
}

void CPStream::WriteHandleStream(CPHandleStream& other)
{
    // The cast picks the overload that writes a whole handle; a stream without a handle therefore
    // adds nothing.
    WriteData(static_cast<Handle>(other));
}

// ---------------------------------------------------------------------------
// Stream over a fixed block

void CPPtrStream::SetMarker(int offset, CPStreamFrom from)
{
    bool valid = false;
    // A position past the block is accepted and kept; reads and writes there move 0 bytes.
    const std::int64_t target = TargetPosition(offset, from, mPosition, mLength, &valid);
    if (valid)
        mPosition = ClampPosition(target);
}

void CPPtrStream::WriteData(const void* data, unsigned int* count)
{
    // With length 10, position 8 and a count of 5, 2 bytes move. Testing the position first keeps
    // the subtraction from wrapping.
    const unsigned int moved = mPosition < mLength ? std::min(*count, mLength - mPosition) : 0;
    if (moved > 0)
        std::memcpy(mBlock + mPosition, data, moved);
    mPosition += moved;
    *count = moved;
}

void CPPtrStream::ReadData(void* data, unsigned int* count)
{
    const unsigned int moved = mPosition < mLength ? std::min(*count, mLength - mPosition) : 0;
    if (moved > 0)
        std::memcpy(data, mBlock + mPosition, moved);
    mPosition += moved;
    *count = moved;
}

// ---------------------------------------------------------------------------
// Stream over a handle

CPHandleStream::CPHandleStream(bool allocate, bool owned) : mOwned(owned)
{
    if (allocate)
        mHandle = CPNewHandle();
}

CPHandleStream::CPHandleStream(Handle handle, bool owned) : mHandle(handle), mOwned(owned) {}

CPHandleStream::~CPHandleStream()
{
    if (mOwned)
        CPDisposeHandle(mHandle);
}

void CPHandleStream::SetHandle(Handle handle, bool owned)
{
    // Setting the handle already held must not dispose it; such a call changes the ownership and
    // rewinds the position.
    if (handle != mHandle && mOwned)
        CPDisposeHandle(mHandle);
    mHandle = handle;
    mOwned = owned;
    mPosition = 0;
}

Handle CPHandleStream::GetHandleCopy()
{
    return mHandle ? CPNewHandle(mHandle) : nullptr;
}

unsigned int CPHandleStream::GetLength()
{
    return static_cast<unsigned int>(CPGetHandleSize(mHandle));
}

// New bytes are zero, so nothing left over in memory reaches a file.
void CPHandleStream::Resize(unsigned int length)
{
    if (!mHandle) {
        mHandle = CPNewHandle(long(length));
        return;
    }
    const unsigned int old = GetLength();
    CPSetHandleSize(mHandle, long(length));
    // Growing from 10 to 16 bytes clears bytes 10 to 15.
    if (length > old)
        std::memset(*mHandle + old, 0, length - old);
}

void CPHandleStream::SetLength(unsigned int length)
{
    Resize(length);
    mPosition = std::min(mPosition, length);
}

void CPHandleStream::SetMarker(int offset, CPStreamFrom from)
{
    bool valid = false;
    const std::int64_t target = TargetPosition(offset, from, mPosition, GetLength(), &valid);
    if (!valid)
        return;
    const std::uint32_t position = ClampPosition(target);
    // The stream grows at once, not at the next write, so GetLength already includes the gap.
    if (position > GetLength())
        SetLength(position);
    mPosition = position;
}

void CPHandleStream::WriteData(const void* data, unsigned int* count)
{
    // Nothing is moved and nothing is allocated; the typed helpers turn this into an exception
    // when the count was not 0.
    if (!mHandle) {
        *count = 0;
        return;
    }
    // Compared by subtraction because the sum could wrap: at position 4294967290 a count of 5
    // passes and 6 throws.
    if (*count > std::numeric_limits<unsigned int>::max() - mPosition)
        ThrowStreamEnd();  // 4 GB at most
    const unsigned int end = mPosition + *count;
    if (end > GetLength())
        Resize(end);
    // *mHandle is read after Resize, which may have moved the block.
    if (*count > 0)
        std::memcpy(*mHandle + mPosition, data, *count);
    mPosition = end;
}

void CPHandleStream::ReadData(void* data, unsigned int* count)
{
    const unsigned int length = GetLength();
    const unsigned int moved = mPosition < length ? std::min(*count, length - mPosition) : 0;
    if (moved > 0)
        std::memcpy(data, *mHandle + mPosition, moved);
    mPosition += moved;
    *count = moved;
}

void CPPutToScrap(unsigned int type, CPHandleStream& stream)
{
    // Without the cast this call would match its own signature and recurse without end.
    CPPutToScrap(type, static_cast<Handle>(stream));
}
