#pragma once

// The form of stored and exchanged data: byte order of integers, text
// encoding of length-prefixed strings and origin of dates, as three one-byte
// codes written with the data they describe. In memory the program always
// works in the native form (little-endian integers, Mac Roman text, seconds
// since 1 January 1904). Swapping numbers needs nothing more; converting
// texts and dates is done by framework/persistence/CPDataUtils.h.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

enum CPDataIntegerEncoding : unsigned char {
    kCPLittleEndianIntegers = 1,  // 0 is read as 1
    kCPBigEndianIntegers = 2
};

enum CPDataStringEncoding : unsigned char {
    kCPMacRomanStrings = 1,
    kCPWindowsStrings = 2,  // Windows Latin 1
    kCPUTF8Strings = 3,
    kCPUnicodeStrings = 4  // two-byte units, low byte first
};

enum CPDataDateEncoding : unsigned char {
    kCP1904Dates = 1,  // seconds since 1 January 1904
    kCP1970Dates = 2   // seconds since 1 January 1970
};

// Three one-byte fields, in this order, as the encoding is written with the
// data it describes. The default is the native form.
struct CPDataEncoding {
    CPDataEncoding() = default;
    CPDataEncoding(CPDataIntegerEncoding integers, CPDataStringEncoding strings, CPDataDateEncoding dates)
        : fIntegerEncoding(integers), fStringEncoding(strings), fDateEncoding(dates)
    {
    }

    CPDataIntegerEncoding fIntegerEncoding = kCPLittleEndianIntegers;
    CPDataStringEncoding fStringEncoding = kCPMacRomanStrings;
    CPDataDateEncoding fDateEncoding = kCP1904Dates;
};
static_assert(sizeof(CPDataEncoding) == 3);
static_assert(offsetof(CPDataEncoding, fIntegerEncoding) == 0);
static_assert(offsetof(CPDataEncoding, fStringEncoding) == 1);
static_assert(offsetof(CPDataEncoding, fDateEncoding) == 2);

// Resource-fork storage, account file streams, file packs.
struct CPMacPowerPCEncoding : CPDataEncoding {
    CPMacPowerPCEncoding() : CPDataEncoding(kCPBigEndianIntegers, kCPMacRomanStrings, kCP1904Dates) {}
};

// Property-list resource storage, saved form archives.
struct CPMacIntelEncoding : CPDataEncoding {
    CPMacIntelEncoding() : CPDataEncoding(kCPLittleEndianIntegers, kCPMacRomanStrings, kCP1904Dates) {}
};

// File packs written for the Windows version.
struct CPWindowsEncoding : CPDataEncoding {
    CPWindowsEncoding() : CPDataEncoding(kCPLittleEndianIntegers, kCPWindowsStrings, kCP1970Dates) {}
};

// True when the two encodings differ in any of their three bytes; the one
// argument form compares with the native encoding.
bool CPNeedEncoding(const CPDataEncoding& a, const CPDataEncoding& b);
bool CPNeedEncoding(const CPDataEncoding& encoding);

// True when integers of that encoding are big-endian (0 counts as
// little-endian); the bool form returns its argument.
bool CPNeedByteSwapping(CPDataIntegerEncoding encoding);
bool CPNeedByteSwapping(const CPDataEncoding& encoding);
bool CPNeedByteSwapping(bool swap);

// Byte order of numbers. CPByteSwap reverses the bytes of any 2, 4 or 8-byte
// number (or a one-byte value, which it returns as it is); CPEncodeNumber
// and CPDecodeNumber swap only when the encoding's integers need it.
template <class T>
T CPByteSwap(T value)
{
    static_assert(std::is_arithmetic_v<T> || std::is_enum_v<T>);
    static_assert(sizeof(T) == 1 || sizeof(T) == 2 || sizeof(T) == 4 || sizeof(T) == 8);
    if constexpr (sizeof(T) == 1) {
        return value;
    } else {
        using Bits = std::conditional_t<sizeof(T) == 2, std::uint16_t,
                                        std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>>;
        Bits bits;
        std::memcpy(&bits, &value, sizeof bits);
        if constexpr (sizeof(T) == 2)
            bits = __builtin_bswap16(bits);
        else if constexpr (sizeof(T) == 4)
            bits = __builtin_bswap32(bits);
        else
            bits = __builtin_bswap64(bits);
        std::memcpy(&value, &bits, sizeof bits);
        return value;
    }
}

template <class T>
T CPEncodeNumber(T value, const CPDataEncoding& to)
{
    return CPNeedByteSwapping(to) ? CPByteSwap(value) : value;
}

template <class T>
T CPDecodeNumber(T value, const CPDataEncoding& from)
{
    return CPNeedByteSwapping(from) ? CPByteSwap(value) : value;
}

// The double with its eight bytes in reverse order.
double EndianNum_Swap(double value);
