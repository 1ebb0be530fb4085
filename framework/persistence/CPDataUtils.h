#pragma once

// The binary form of stored and exchanged data: byte order of integers, text
// encoding of length-prefixed strings and origin of dates. In memory the
// program always works in the native form (little-endian integers, Mac Roman
// text, seconds since 1 January 1904); the functions below convert single
// values between that form and a given encoding.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "framework/core/CPBase64.h"
#include "framework/core/CPDate.h"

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
      : fIntegerEncoding(integers), fStringEncoding(strings), fDateEncoding(dates) {}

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

// Length-prefixed strings (at most 255 bytes), converted in place; the same
// pointer is returned. Only Mac Roman and Windows sources convert (to
// Windows or Mac Roman, UTF-8 and two-byte Unicode); every other pair leaves
// the text as it is.
unsigned char* CPEncodeString(unsigned char* text, CPDataStringEncoding from, CPDataStringEncoding to);
unsigned char* CPEncodeString(unsigned char* text, CPDataStringEncoding to);
unsigned char* CPDecodeString(unsigned char* text, CPDataStringEncoding from);
unsigned char* CPEncodeString(unsigned char* text, const CPDataEncoding& from, const CPDataEncoding& to);
unsigned char* CPEncodeString(unsigned char* text, const CPDataEncoding& to);
unsigned char* CPDecodeString(unsigned char* text, const CPDataEncoding& from);

// Single characters: only Mac Roman and Windows convert, either way.
unsigned char CPEncodeChar(unsigned char c, CPDataStringEncoding from, CPDataStringEncoding to);
unsigned char CPEncodeChar(unsigned char c, CPDataStringEncoding to);
unsigned char CPDecodeChar(unsigned char c, CPDataStringEncoding from);
unsigned char CPEncodeChar(unsigned char c, const CPDataEncoding& from, const CPDataEncoding& to);
unsigned char CPEncodeChar(unsigned char c, const CPDataEncoding& to);
unsigned char CPDecodeChar(unsigned char c, const CPDataEncoding& from);

// Dates: 0 means no date and stays 0; otherwise the origin moves by
// kCPDateUnixOffset seconds, modulo 2^32, so a date before 1970 written with
// the 1970 origin comes back unchanged when read.
CPDate CPEncodeDate(CPDate date, CPDataDateEncoding from, CPDataDateEncoding to);
CPDate CPEncodeDate(CPDate date, CPDataDateEncoding to);
CPDate CPDecodeDate(CPDate date, CPDataDateEncoding from);
CPDate CPEncodeDate(CPDate date, const CPDataEncoding& from, const CPDataEncoding& to);
CPDate CPEncodeDate(CPDate date, const CPDataEncoding& to);
CPDate CPDecodeDate(CPDate date, const CPDataEncoding& from);

// Byte order of numbers. CPByteSwap reverses the bytes of any 2, 4 or 8-byte
// number (or a one-byte value, which it returns as it is); CPEncodeNumber
// and CPDecodeNumber swap only when the encoding's integers need it.
template <class T>
T CPByteSwap(T value) {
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
T CPEncodeNumber(T value, const CPDataEncoding& to) {
  return CPNeedByteSwapping(to) ? CPByteSwap(value) : value;
}

template <class T>
T CPDecodeNumber(T value, const CPDataEncoding& from) {
  return CPNeedByteSwapping(from) ? CPByteSwap(value) : value;
}

// The double with its eight bytes in reverse order.
double EndianNum_Swap(double value);
