/*
 * Builds, stores and converts length-prefixed texts on top of the CPStr primitives: byte 0 of the
 * buffer is the length and the characters start at byte 1. Constructors with a maximum settle it
 * first, because the copy that follows is cut to it. Both assignments go through SetString and so
 * keep the target's maximum, while writes through the raw buffer pointer bypass it.
 */
#include "framework/core/CPString.h"

#include <algorithm>
#include <cstring>

namespace {

// A negative maximum becomes 0, which leaves the string always empty when stored to; 255 is the
// most the length byte can express.
short ClampMax(short max)
{
    return std::clamp<short>(max, 0, kCPStrMaxLength);
}

}  // namespace

CPString::CPString() : mMaxLength(kCPStrMaxLength)
{
    mString[0] = 0;
}

CPString::CPString(const unsigned char* text) : mMaxLength(kCPStrMaxLength)
{
    CPStrCopy(text, mString);
}

CPString::CPString(const unsigned char* text, short max) : mMaxLength(ClampMax(max))
{
    CPStrCopy(text, mString, mMaxLength);
}

CPString::CPString(const unsigned char* text, short from, short max) : mMaxLength(ClampMax(max))
{
    CPStrCopy(text, from, mString, mMaxLength);
}

CPString::CPString(const char* text) : CPString(text, kCPStrMaxLength) {}

CPString::CPString(const char* text, short max) : mMaxLength(ClampMax(max))
{
    // The scan stops at the maximum, so a longer text is cut there and needs no terminator within
    // that range.
    const std::size_t n = strnlen(text, mMaxLength);
    std::memcpy(mString + 1, text, n);
    mString[0] = static_cast<unsigned char>(n);
}

CPString::CPString(unsigned char c) : mMaxLength(kCPStrMaxLength)
{
    mString[0] = 1;
    mString[1] = c;
}

CPString::CPString(unsigned int value) : mMaxLength(4)
{
    mString[0] = 4;
    std::memcpy(mString + 1, &value, 4);
}

CPString::CPString(short list, short index) : mMaxLength(kCPStrMaxLength)
{
    CPStrGet(list, index, mString);
}

CPString::CPString(const CPString& a, const CPString& b) : CPString(a)
{
    // The delegated copy brought along the maximum of `a`, which could be shorter than the joined
    // text.
    mMaxLength = kCPStrMaxLength;
    CPStrConcat(mString, b.mString);
}

CPString::CPString(const CPString& a, const CPString& b, short max) : mMaxLength(ClampMax(max))
{
    CPStrCopy(a.mString, mString, mMaxLength);
    // The maximum bounds the whole result: "abc" and "defg" with 5 give "abcde".
    CPStrConcat(mString, b.mString, mMaxLength);
}

short CPString::SetLength(short n)
{
    // The maximum is not applied, but the length byte cannot say more than
    // the buffer holds.
    mString[0] = static_cast<unsigned char>(std::clamp<short>(n, 0, kCPStrMaxLength));
    return mString[0];
}

void CPString::SetMaxLength(short max)
{
    mMaxLength = ClampMax(max);
    // Only the length byte changes; the characters past it stay in the buffer.
    if (mString[0] > mMaxLength)
        mString[0] = static_cast<unsigned char>(mMaxLength);
}

unsigned char* CPString::GetString(unsigned char* out) const
{
    return CPStrCopy(mString, out);
}

const unsigned char* CPString::SetString(const unsigned char* text)
{
    CPStrCopy(text, mString, mMaxLength);
    return text;
}

CPString& CPString::operator=(const CPString& other)
{
    if (this != &other)
        SetString(other.mString);
    return *this;
}

CPString& CPString::operator=(const unsigned char* text)
{
    SetString(text);
    return *this;
}

CPString::operator unsigned int() const
{
    // "AB" yields the bytes 'A', 'B', space, space.
    unsigned char bytes[4] = {' ', ' ', ' ', ' '};
    std::memcpy(bytes, mString + 1, std::min<int>(mString[0], 4));
    unsigned int value;
    std::memcpy(&value, bytes, 4);
    return value;
}

CPString::operator long() const
{
    return CPStringToLong(mString);
}

CPDataTypeString::CPDataTypeString(unsigned int code) : CPString()
{
    // Shifting puts the high byte first whatever the machine's byte order, unlike the memcpy in
    // the CPString constructor from an integer.
    const unsigned char text[5] = {4, static_cast<unsigned char>(code >> 24), static_cast<unsigned char>(code >> 16),
                                   static_cast<unsigned char>(code >> 8), static_cast<unsigned char>(code)};
    CPStrCopy(text, static_cast<unsigned char*>(*this));
    SetMaxLength(4);
}
