#pragma once
// Helpers for the tests of stored records: layouts, raw bytes, texts set from
// UTF-8, the round trip of a record through an encoding, and the dates and
// comparison results that messages and checks show.

#include "framework/core/CPBridge.h"
#include "framework/core/CPDate.h"
#include "framework/persistence/CPDataUtils.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

// A stored size or offset with what it is the size or offset of.
struct LayoutCase {
    const char* what;
    std::size_t actual;
    std::size_t expected;
};

template <std::size_t N>
void ExpectLayout(const LayoutCase (&cases)[N])
{
    for (const LayoutCase& c : cases)
        EXPECT_EQ(c.actual, c.expected) << c.what;
}

// The bytes of a record as stored.
template <class R>
const unsigned char* RawBytes(const R& record)
{
    return reinterpret_cast<const unsigned char*>(&record);
}

// The bytes of a record, to compare whole records.
template <class R>
std::vector<unsigned char> BytesOf(const R& record)
{
    const auto* p = reinterpret_cast<const unsigned char*>(&record);
    return {p, p + sizeof record};
}

template <class R>
bool SameBytes(const R& a, const R& b)
{
    return std::memcmp(&a, &b, sizeof(R)) == 0;
}

inline unsigned BigEndian16At(const unsigned char* bytes, std::size_t offset)
{
    return unsigned{bytes[offset]} << 8 | bytes[offset + 1];
}

inline std::uint32_t BigEndian32At(const unsigned char* bytes, std::size_t offset)
{
    return std::uint32_t{bytes[offset]} << 24 | std::uint32_t{bytes[offset + 1]} << 16 |
           std::uint32_t{bytes[offset + 2]} << 8 | bytes[offset + 3];
}

// Stores a UTF-8 text as Mac Roman into a text field of `Size` bytes.
template <std::size_t Size>
void SetText(unsigned char (&field)[Size], const char* utf8)
{
    unsigned char text[256];
    CPUtf8ToPString(utf8, text);
    ASSERT_LT(text[0], Size) << utf8;
    std::memcpy(field, text, text[0] + 1u);
}

template <std::size_t Size>
std::string TextOf(const unsigned char (&field)[Size])
{
    return CPPStringToUtf8(field);
}

// The record encoded for `encoding`.
template <class R>
R Encoded(R record, const CPDataEncoding& encoding)
{
    record.Encode(encoding);
    return record;
}

// Encoding then decoding gives back every byte of the record.
template <class R>
void ExpectRoundTrip(const R& sample, const CPDataEncoding& encoding)
{
    R record = Encoded(sample, encoding);
    record.Decode(encoding);
    EXPECT_EQ(std::memcmp(&record, &sample, sizeof(R)), 0)
        << "integers " << int(encoding.fIntegerEncoding) << ", texts " << int(encoding.fStringEncoding);
}

// Both byte orders, with Mac Roman and Windows texts and both date origins.
// (Texts written as UTF-8 are not read back: that conversion goes one way.)
template <class R>
void ExpectRoundTrips(const R& sample)
{
    ExpectRoundTrip(sample, CPMacPowerPCEncoding());
    ExpectRoundTrip(sample, CPMacIntelEncoding());
    ExpectRoundTrip(sample, CPWindowsEncoding());
    ExpectRoundTrip(sample, CPDataEncoding(kCPBigEndianIntegers, kCPWindowsStrings, kCP1970Dates));
}

// Big-endian integers, Mac Roman texts, dates counted from 1970.
inline const CPDataEncoding kBigEndian1970{kCPBigEndianIntegers, kCPMacRomanStrings, kCP1970Dates};

// The sign of a three-way comparison, whatever its magnitude.
inline int Sign(long long x)
{
    return (x > 0) - (x < 0);
}

// A day as day/month/year, for messages.
inline std::string DayText(CPDate date)
{
    return std::to_string(CPGetDayOfMonth(date)) + "/" + std::to_string(CPGetMonth(date)) + "/" +
           std::to_string(CPGetYear(date));
}
