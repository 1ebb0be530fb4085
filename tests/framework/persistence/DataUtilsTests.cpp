/*
 * Checks the conversions of dates, strings and single characters between storage encodings, given
 * either as whole encodings or as one date or string choice. Strings are Pascal strings, a length
 * byte followed by the characters, converted in their own buffer; both helpers build such a
 * buffer, check that the same pointer comes back and cut the result by the new length. Encode goes
 * from the Mac form to the stored one and Decode the other way, while the forms with two encodings
 * name source and target.
 */
#include "framework/persistence/CPDataUtils.h"
#include "tests/system/ByteVectorTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

namespace {

// The source may be in any of the encodings, whatever the parameter's name says, and must not pass
// 255 bytes. The buffer has the full 256 because a conversion can lengthen the text: CR becomes CR
// LF, and é takes two bytes in UTF-8.
ByteVector encodeString(const ByteVector& mac, CPDataStringEncoding from, CPDataStringEncoding to)
{
    std::array<unsigned char, 256> text{};
    text[0] = static_cast<unsigned char>(mac.size());
    std::copy(mac.begin(), mac.end(), text.begin() + 1);
    EXPECT_EQ(CPEncodeString(text.data(), from, to), text.data());
    return ByteVector(text.begin() + 1, text.begin() + 1 + text[0]);
}

constexpr unsigned char CR = 13, LF = 10;
const CPMacPowerPCEncoding kBigEndian;
const CPMacIntelEncoding kLittleEndian;
const CPWindowsEncoding kWindows;

}  // namespace

TEST(DataUtils, DatesMoveBetweenOrigins)
{
    // The seconds from 1 January 1904 to 1 January 1970: 24107 days of 86400.
    constexpr CPDate offset = 2082844800u;
    const CPDate cases[] = {1u, offset + 43200u, offset + 86400u * 365, 4000000000u};
    for (const CPDate date : cases) {
        const CPDate unix = CPEncodeDate(date, kWindows);
        // Arithmetic is modulo 2^32, so dates before 1970 survive too: 1 becomes 2212122497, and
        // adding the offset again wraps back to 1.
        EXPECT_EQ(unix, static_cast<CPDate>(date - offset)) << date;
        EXPECT_EQ(CPDecodeDate(unix, kWindows), date) << date;
        EXPECT_EQ(CPEncodeDate(date, kCP1904Dates, kCP1970Dates), unix) << date;
        EXPECT_EQ(CPEncodeDate(unix, kCP1970Dates, kCP1904Dates), date) << date;
        EXPECT_EQ(CPEncodeDate(date, kBigEndian), date) << date;
        EXPECT_EQ(CPDecodeDate(date, kCP1904Dates), date) << date;
        EXPECT_EQ(CPEncodeDate(date, kWindows, kWindows), date) << date;
    }
    // 1 January 2000 00:00 UTC.
    EXPECT_EQ(CPEncodeDate(3029529600u, kCP1970Dates), 946684800u);

    // No date stays no date under both origins.
    EXPECT_EQ(CPEncodeDate(0, kWindows), 0u);
    // Zero is passed through without the shift; otherwise a missing date would decode to 1 January
    // 1970.
    EXPECT_EQ(CPDecodeDate(0, kWindows), 0u);
    EXPECT_EQ(CPEncodeDate(0, kCP1970Dates, kCP1904Dates), 0u);
}

TEST(DataUtils, StringsConvertOnlyFromMacRomanOrWindows)
{
    const ByteVector mac = {'R', 142, 's', CR, 219};  // "Rés", CR, "€"
    struct Case {
        CPDataStringEncoding from, to;
        ByteVector source, expected;
    };
    // Windows and Unicode texts end lines with CR LF, UTF-8 and Mac texts here with CR alone.
    // Unicode is stored low byte first, so the euro sign, 0x20AC, becomes 0xAC, 0x20.
    const Case cases[] = {
        {kCPMacRomanStrings, kCPWindowsStrings, mac, {'R', 233, 's', CR, LF, 128}},
        {kCPMacRomanStrings, kCPUTF8Strings, mac, {'R', 0xC3, 0xA9, 's', CR, 0xE2, 0x82, 0xAC}},
        {kCPMacRomanStrings, kCPUnicodeStrings, mac, {'R', 0, 0xE9, 0, 's', 0, CR, 0, LF, 0, 0xAC, 0x20}},
        {kCPWindowsStrings, kCPMacRomanStrings, {'R', 233, 's', CR, LF, 128}, mac},
        {kCPWindowsStrings, kCPUTF8Strings, {233, 128}, {0xC3, 0xA9, 0xE2, 0x82, 0xAC}},
        {kCPWindowsStrings, kCPUnicodeStrings, {233}, {0xE9, 0}},
        // Every other pair leaves the text as it is.
        {kCPMacRomanStrings, kCPMacRomanStrings, mac, mac},
        {kCPUTF8Strings, kCPMacRomanStrings, {0xC3, 0xA9}, {0xC3, 0xA9}},
        {kCPUnicodeStrings, kCPWindowsStrings, {0xE9, 0}, {0xE9, 0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(encodeString(c.source, c.from, c.to), c.expected) << int(c.from) << " to " << int(c.to);
}

TEST(DataUtils, StringAndCharacterFormsTakeTheRelevantByte)
{
    auto run = [](ByteVector bytes, auto conversion) {
        std::array<unsigned char, 256> text{};
        text[0] = static_cast<unsigned char>(bytes.size());
        std::copy(bytes.begin(), bytes.end(), text.begin() + 1);
        EXPECT_EQ(conversion(text.data()), text.data());
        return ByteVector(text.begin() + 1, text.begin() + 1 + text[0]);
    };
    // 165 is the bullet in Mac Roman. It goes to Windows as an asterisk and comes back as one, so
    // this round trip loses it, while UTF-8 keeps it as three bytes.
    const ByteVector mac = {142, CR, 165};
    const ByteVector windows = {233, CR, LF, '*'};
    EXPECT_EQ(run(mac, [](unsigned char* t) { return CPEncodeString(t, kWindows); }), windows);
    EXPECT_EQ(run(windows, [](unsigned char* t) { return CPDecodeString(t, kWindows); }), (ByteVector{142, CR, '*'}));
    EXPECT_EQ(run(mac, [](unsigned char* t) { return CPEncodeString(t, kBigEndian); }), mac);
    EXPECT_EQ(run(mac, [](unsigned char* t) { return CPDecodeString(t, kLittleEndian); }), mac);
    // Source first, then target: swapping the two arguments would treat Windows bytes as Mac
    // Roman.
    EXPECT_EQ(run(windows, [](unsigned char* t) { return CPEncodeString(t, kWindows, kBigEndian); }),
              (ByteVector{142, CR, '*'}));
    EXPECT_EQ(run(mac, [](unsigned char* t) { return CPEncodeString(t, kBigEndian, kWindows); }), windows);
    EXPECT_EQ(run(mac, [](unsigned char* t) { return CPEncodeString(t, kCPUTF8Strings); }),
              (ByteVector{0xC3, 0xA9, CR, 0xE2, 0x80, 0xA2}));
    EXPECT_EQ(run(windows, [](unsigned char* t) { return CPDecodeString(t, kCPWindowsStrings); }),
              (ByteVector{142, CR, '*'}));
    // A UTF-8 text is left as it was stored.
    EXPECT_EQ(run({0xC3, 0xA9}, [](unsigned char* t) { return CPDecodeString(t, kCPUTF8Strings); }),
              (ByteVector{0xC3, 0xA9}));

    EXPECT_EQ(CPEncodeChar(142, kWindows), 233);
    EXPECT_EQ(CPDecodeChar(233, kWindows), 142);
    EXPECT_EQ(CPEncodeChar(142, kBigEndian), 142);
    EXPECT_EQ(CPDecodeChar(142, kBigEndian), 142);
    EXPECT_EQ(CPEncodeChar(233, kWindows, kBigEndian), 142);
    EXPECT_EQ(CPEncodeChar(142, kLittleEndian, kWindows), 233);
    // é needs two bytes in UTF-8 and one character cannot hold them, so it is left as it is.
    EXPECT_EQ(CPEncodeChar(142, kCPMacRomanStrings, kCPUTF8Strings), 142);
    EXPECT_EQ(CPEncodeChar(142, kCPWindowsStrings), 233);
    // The no-break space is 160 in Windows characters and 202 in Mac Roman.
    EXPECT_EQ(CPDecodeChar(160, kCPWindowsStrings), 202);
    EXPECT_EQ(CPDecodeChar(160, kCPUnicodeStrings), 160);
}
