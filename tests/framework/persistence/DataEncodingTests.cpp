#include "framework/persistence/CPDataUtils.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

template <class T>
Bytes memoryBytes(const T& value) {
  Bytes bytes(sizeof(T));
  std::memcpy(bytes.data(), &value, sizeof(T));
  return bytes;
}

Bytes encodeString(const Bytes& mac, CPDataStringEncoding from, CPDataStringEncoding to) {
  std::array<unsigned char, 256> text{};
  text[0] = static_cast<unsigned char>(mac.size());
  std::copy(mac.begin(), mac.end(), text.begin() + 1);
  EXPECT_EQ(CPEncodeString(text.data(), from, to), text.data());
  return Bytes(text.begin() + 1, text.begin() + 1 + text[0]);
}

constexpr unsigned char CR = 13, LF = 10;
const CPMacPowerPCEncoding kBigEndian;
const CPMacIntelEncoding kLittleEndian;
const CPWindowsEncoding kWindows;

}  // namespace

TEST(DataEncoding, PresetsAndTheNativeForm) {
  const CPDataEncoding native;
  EXPECT_EQ(memoryBytes(native), (Bytes{1, 1, 1}));
  EXPECT_EQ(memoryBytes(static_cast<const CPDataEncoding&>(kBigEndian)), (Bytes{2, 1, 1}));
  EXPECT_EQ(memoryBytes(static_cast<const CPDataEncoding&>(kLittleEndian)), (Bytes{1, 1, 1}));
  EXPECT_EQ(memoryBytes(static_cast<const CPDataEncoding&>(kWindows)), (Bytes{1, 2, 2}));
  static_assert(sizeof(CPMacPowerPCEncoding) == 3 && sizeof(CPWindowsEncoding) == 3);

  EXPECT_FALSE(CPNeedEncoding(kLittleEndian));
  EXPECT_TRUE(CPNeedEncoding(kBigEndian));
  EXPECT_TRUE(CPNeedEncoding(kWindows));
  EXPECT_FALSE(CPNeedEncoding(kBigEndian, CPMacPowerPCEncoding()));
  EXPECT_TRUE(CPNeedEncoding(kBigEndian, kWindows));
}

TEST(DataEncoding, ByteSwappingIsNeededOnlyForBigEndian) {
  EXPECT_FALSE(CPNeedByteSwapping(static_cast<CPDataIntegerEncoding>(0)));
  EXPECT_FALSE(CPNeedByteSwapping(kCPLittleEndianIntegers));
  EXPECT_TRUE(CPNeedByteSwapping(kCPBigEndianIntegers));
  EXPECT_TRUE(CPNeedByteSwapping(kBigEndian));
  EXPECT_FALSE(CPNeedByteSwapping(kWindows));
  EXPECT_FALSE(CPNeedByteSwapping(CPDataEncoding(static_cast<CPDataIntegerEncoding>(0), kCPMacRomanStrings,
                                                 kCP1904Dates)));
  EXPECT_TRUE(CPNeedByteSwapping(true));
  EXPECT_FALSE(CPNeedByteSwapping(false));
}

template <class T>
class ValueByteOrder : public ::testing::Test {};

using ValueTypes = ::testing::Types<std::int16_t, std::uint16_t, std::int32_t, std::uint32_t, std::int64_t,
                                    std::uint64_t, float, double>;
TYPED_TEST_SUITE(ValueByteOrder, ValueTypes);

TYPED_TEST(ValueByteOrder, RoundTripsThroughBothByteOrders) {
  // A value whose bytes all differ, so any misplaced byte shows.
  Bytes pattern(sizeof(TypeParam));
  for (std::size_t i = 0; i < pattern.size(); ++i) pattern[i] = static_cast<unsigned char>(0x11 * (i + 1));
  TypeParam value;
  std::memcpy(&value, pattern.data(), sizeof value);

  const TypeParam big = CPEncodeNumber(value, kBigEndian);
  EXPECT_EQ(memoryBytes(big), Bytes(pattern.rbegin(), pattern.rend()));
  EXPECT_EQ(memoryBytes(CPDecodeNumber(big, kBigEndian)), pattern);

  const TypeParam little = CPEncodeNumber(value, kLittleEndian);
  EXPECT_EQ(memoryBytes(little), pattern);
  EXPECT_EQ(memoryBytes(CPDecodeNumber(little, kLittleEndian)), pattern);
}

TEST(DataEncoding, NumbersAreStoredMostSignificantByteFirstInBigEndian) {
  EXPECT_EQ(memoryBytes(CPEncodeNumber(std::uint32_t{0x43505433}, kBigEndian)), (Bytes{'C', 'P', 'T', '3'}));
  EXPECT_EQ(memoryBytes(CPEncodeNumber(std::int16_t{-2}, kBigEndian)), (Bytes{0xFF, 0xFE}));
  EXPECT_EQ(memoryBytes(CPEncodeNumber(std::int16_t{-2}, kWindows)), (Bytes{0xFE, 0xFF}));
  const double amount = 1234.5;
  EXPECT_EQ(EndianNum_Swap(EndianNum_Swap(amount)), amount);
  Bytes swapped = memoryBytes(amount);
  std::reverse(swapped.begin(), swapped.end());
  EXPECT_EQ(memoryBytes(EndianNum_Swap(amount)), swapped);
  EXPECT_EQ(CPByteSwap(static_cast<unsigned char>(7)), 7);
}

TEST(DataEncoding, DatesMoveBetweenOrigins) {
  constexpr CPDate offset = 2082844800u;
  const CPDate cases[] = {1u, offset + 43200u, offset + 86400u * 365, 4000000000u};
  for (const CPDate date : cases) {
    const CPDate unix = CPEncodeDate(date, kWindows);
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
  EXPECT_EQ(CPDecodeDate(0, kWindows), 0u);
  EXPECT_EQ(CPEncodeDate(0, kCP1970Dates, kCP1904Dates), 0u);
}

TEST(DataEncoding, StringsConvertOnlyFromMacRomanOrWindows) {
  const Bytes mac = {'R', 142, 's', CR, 219};  // "Rés", CR, "€"
  struct Case {
    CPDataStringEncoding from, to;
    Bytes source, expected;
  };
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

TEST(DataEncoding, StringAndCharacterFormsTakeTheRelevantByte) {
  auto run = [](Bytes bytes, auto conversion) {
    std::array<unsigned char, 256> text{};
    text[0] = static_cast<unsigned char>(bytes.size());
    std::copy(bytes.begin(), bytes.end(), text.begin() + 1);
    EXPECT_EQ(conversion(text.data()), text.data());
    return Bytes(text.begin() + 1, text.begin() + 1 + text[0]);
  };
  const Bytes mac = {142, CR, 165};
  const Bytes windows = {233, CR, LF, '*'};
  EXPECT_EQ(run(mac, [](unsigned char* t) { return CPEncodeString(t, kWindows); }), windows);
  EXPECT_EQ(run(windows, [](unsigned char* t) { return CPDecodeString(t, kWindows); }), (Bytes{142, CR, '*'}));
  EXPECT_EQ(run(mac, [](unsigned char* t) { return CPEncodeString(t, kBigEndian); }), mac);
  EXPECT_EQ(run(mac, [](unsigned char* t) { return CPDecodeString(t, kLittleEndian); }), mac);
  EXPECT_EQ(run(windows, [](unsigned char* t) { return CPEncodeString(t, kWindows, kBigEndian); }),
            (Bytes{142, CR, '*'}));
  EXPECT_EQ(run(mac, [](unsigned char* t) { return CPEncodeString(t, kBigEndian, kWindows); }), windows);
  EXPECT_EQ(run(mac, [](unsigned char* t) { return CPEncodeString(t, kCPUTF8Strings); }),
            (Bytes{0xC3, 0xA9, CR, 0xE2, 0x80, 0xA2}));
  EXPECT_EQ(run(windows, [](unsigned char* t) { return CPDecodeString(t, kCPWindowsStrings); }),
            (Bytes{142, CR, '*'}));
  // A UTF-8 text is left as it was stored.
  EXPECT_EQ(run({0xC3, 0xA9}, [](unsigned char* t) { return CPDecodeString(t, kCPUTF8Strings); }),
            (Bytes{0xC3, 0xA9}));

  EXPECT_EQ(CPEncodeChar(142, kWindows), 233);
  EXPECT_EQ(CPDecodeChar(233, kWindows), 142);
  EXPECT_EQ(CPEncodeChar(142, kBigEndian), 142);
  EXPECT_EQ(CPDecodeChar(142, kBigEndian), 142);
  EXPECT_EQ(CPEncodeChar(233, kWindows, kBigEndian), 142);
  EXPECT_EQ(CPEncodeChar(142, kLittleEndian, kWindows), 233);
  EXPECT_EQ(CPEncodeChar(142, kCPMacRomanStrings, kCPUTF8Strings), 142);
  EXPECT_EQ(CPEncodeChar(142, kCPWindowsStrings), 233);
  EXPECT_EQ(CPDecodeChar(160, kCPWindowsStrings), 202);
  EXPECT_EQ(CPDecodeChar(160, kCPUnicodeStrings), 160);
}
