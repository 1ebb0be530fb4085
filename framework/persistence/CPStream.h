#pragma once
// The framework's sequential byte channel: a position (the marker), a length,
// and two raw primitives, with typed helpers on top. Integers, doubles and
// four-character codes are moved in the processor's order (callers swap them
// with CPNeedByteSwapping beforehand); only handle sizes and version words
// are swapped here, by the encoding given.
//
// The typed helpers never hand back short data: a read or write that moves
// fewer bytes than asked throws CPException(kCPStreamEndError).
//
// A subclass overriding ReadData/WriteData hides the helpers of the same
// name; it brings them back with `using CPStream::ReadData;` and
// `using CPStream::WriteData;`.

#include "framework/core/CPMemory.h"

struct CPDataEncoding;
class CPString;
class CPStream;
class CPHandleStream;

// Raised when a stream ends before the bytes asked for were moved.
inline constexpr short kCPStreamEndError = -39;

// Everything that writes itself to a stream.
class CPPersistent {
public:
    virtual ~CPPersistent() = default;
    virtual void GetFrom(CPStream& stream, const CPDataEncoding& encoding) = 0;
    virtual void PutTo(CPStream& stream, const CPDataEncoding& encoding) = 0;
};

// Origin of SetMarker; any other value leaves the position alone.
enum CPStreamFrom : unsigned char {
    kCPFromStart = 1,
    kCPFromEnd = 2,     // the offset counts back from the end
    kCPFromMarker = 3,  // relative to the current position
};

class CPStream {
public:
    virtual ~CPStream() = default;

    virtual void SetMarker(int offset, CPStreamFrom from) = 0;
    virtual unsigned int GetMarker() = 0;
    virtual void SetLength(unsigned int length) = 0;
    virtual unsigned int GetLength() = 0;
    // `count` in: bytes asked; out: bytes moved. The position advances by them.
    virtual void WriteData(const void* data, unsigned int* count) = 0;
    virtual void ReadData(void* data, unsigned int* count) = 0;

    void WriteData(const void* data, unsigned int count);
    void ReadData(void* data, unsigned int count);
    // The whole content of the handle, without a size in front.
    void WriteData(Handle handle);
    // A new handle (the caller's) holding the rest of the stream, from the
    // position to the end.
    Handle ReadData();
    // Reads like ReadData, then puts the position back.
    void PeekData(void* data, unsigned int* count);

    void WriteLong(int value) { WriteData(&value, 4); }
    void WriteLong(unsigned int value) { WriteData(&value, 4); }
    void ReadLong(int* value) { ReadData(value, 4); }
    void ReadLong(unsigned int* value) { ReadData(value, 4); }
    void WriteShort(short value) { WriteData(&value, 2); }
    void WriteShort(unsigned short value) { WriteData(&value, 2); }
    void ReadShort(short* value) { ReadData(value, 2); }
    void WriteDouble(double value) { WriteData(&value, 8); }
    void ReadDouble(double* value) { ReadData(value, 8); }
    void ReadFourCharCode(unsigned int* code) { ReadData(code, 4); }

    void WriteBool(bool value);
    // Any non-zero byte is true.
    void ReadBool(bool* value);
    void ReadBool(unsigned char* value) { ReadData(value, 1); }
    void WriteChar(char c) { WriteData(&c, 1); }
    void ReadChar(char* c) { ReadData(c, 1); }

    // Length byte, then that many characters.
    void WriteString(const unsigned char* text);
    void WriteString(const CPString& text);
    // `text` holds 256 bytes.
    void ReadPString(unsigned char* text);
    void ReadString(CPString& text);

    // A 32-bit size in the encoding's order, then the bytes; a null handle
    // writes size 0 only.
    void WriteHandle(Handle handle, const CPDataEncoding& encoding);
    // Resizes *handle, or makes one when it is null, then reads the bytes.
    // A size larger than what is left of the stream throws before anything
    // is allocated.
    void ReadHandle(Handle* handle, const CPDataEncoding& encoding);

    // Versioned forms begin with a 32-bit version word in the encoding's
    // order; a reader that meets a version above its own throws the bare
    // short 6.
    void WriteVersion(unsigned int version, const CPDataEncoding& encoding);
    void ReadVersion(unsigned int* version, const CPDataEncoding& encoding);

    void WriteObject(CPPersistent& object, const CPDataEncoding& encoding) { object.PutTo(*this, encoding); }
    void ReadObject(CPPersistent& object, const CPDataEncoding& encoding) { object.GetFrom(*this, encoding); }

    // The whole content of the other stream's handle, whatever its position.
    void WriteHandleStream(CPHandleStream& other);

    // Bytes between the position and the end (0 past the end).
    unsigned int GetRemainingLength();
};

// A stream over a fixed block that it does not own. It never writes past
// the block, and SetLength does nothing.
class CPPtrStream : public CPStream {
public:
    CPPtrStream(void* block, unsigned int length) : mBlock(static_cast<unsigned char*>(block)), mLength(length) {}

    using CPStream::ReadData;
    using CPStream::WriteData;

    void SetMarker(int offset, CPStreamFrom from) override;
    unsigned int GetMarker() override { return mPosition; }
    void SetLength(unsigned int) override {}
    unsigned int GetLength() override { return mLength; }
    void WriteData(const void* data, unsigned int* count) override;
    void ReadData(void* data, unsigned int* count) override;

    // The block, for a reader that reads it where it stands.
    const unsigned char* Block() const { return mBlock; }

private:
    unsigned char* mBlock;
    unsigned int mLength;
    unsigned int mPosition = 0;
};

// A stream over a growable memory handle. It owns the handle only when told
// so, and disposes only a handle it owns. Writing needs a handle: a stream
// made without one gets it from SetLength (also through SetMarker beyond
// the end) or SetHandle.
class CPHandleStream : public CPStream {
public:
    // With `allocate`, starts on a new empty handle; `owned` says whether the
    // stream disposes it.
    CPHandleStream(bool allocate, bool owned);
    CPHandleStream(Handle handle, bool owned);
    CPHandleStream(const CPHandleStream&) = delete;
    CPHandleStream& operator=(const CPHandleStream&) = delete;
    ~CPHandleStream() override;

    using CPStream::ReadData;
    using CPStream::WriteData;

    // Disposes the current handle when owned and different from `handle`;
    // the position goes back to 0.
    virtual void SetHandle(Handle handle, bool owned);
    // A copy of the content (the caller's), or null without a handle.
    virtual Handle GetHandleCopy();
    operator Handle() const { return mHandle; }

    // Beyond the end from the start, the handle first grows to the offset;
    // the bytes in between are zero.
    void SetMarker(int offset, CPStreamFrom from) override;
    unsigned int GetMarker() override { return mPosition; }
    // Resizes the handle (or makes one); a position beyond the new length
    // moves back to it.
    void SetLength(unsigned int length) override;
    unsigned int GetLength() override;
    void WriteData(const void* data, unsigned int* count) override;
    void ReadData(void* data, unsigned int* count) override;

private:
    void Resize(unsigned int length);

    Handle mHandle = nullptr;
    bool mOwned;
    unsigned int mPosition = 0;
};

// Puts the bytes of the stream's handle on the clipboard under the type, as
// CPPutToScrap does for a handle (framework/core/CPScrapBook.h).
void CPPutToScrap(unsigned int type, CPHandleStream& stream);
