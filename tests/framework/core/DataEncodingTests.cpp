/*
 * Checks how numbers are converted between the machine's byte order and a stored encoding, and
 * when a conversion is needed at all. An encoding is three one-byte choices, for integers, strings
 * and dates, and the presets are fixed combinations of them. CPNeedEncoding looks at the whole
 * combination, CPNeedByteSwapping at the integers alone. The expected bytes assume a little-endian
 * machine.
 */
#include "framework/core/CPDataEncoding.h"

#include "tests/system/ByteVectorTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// Copying the object's bytes with memcpy allows a float or an encoding to be compared exactly as
// it lies in memory.
template <class T>
ByteVector memoryBytes(const T& value)
{
    ByteVector bytes(sizeof(T));
    std::memcpy(bytes.data(), &value, sizeof(T));
    return bytes;
}

const CPMacPowerPCEncoding kBigEndian;
const CPMacIntelEncoding kLittleEndian;
const CPWindowsEncoding kWindows;

}  // namespace

TEST(DataEncoding, PresetsAndTheNativeForm)
{
    const CPDataEncoding native;
    EXPECT_EQ(memoryBytes(native), (ByteVector{1, 1, 1}));
    // The cast makes T the base type, whose three bytes are compared; the size check below shows
    // that the presets add nothing to them.
    EXPECT_EQ(memoryBytes(static_cast<const CPDataEncoding&>(kBigEndian)), (ByteVector{2, 1, 1}));
    EXPECT_EQ(memoryBytes(static_cast<const CPDataEncoding&>(kLittleEndian)), (ByteVector{1, 1, 1}));
    EXPECT_EQ(memoryBytes(static_cast<const CPDataEncoding&>(kWindows)), (ByteVector{1, 2, 2}));
    static_assert(sizeof(CPMacPowerPCEncoding) == 3 && sizeof(CPWindowsEncoding) == 3);

    EXPECT_FALSE(CPNeedEncoding(kLittleEndian));
    EXPECT_TRUE(CPNeedEncoding(kBigEndian));
    // Windows integers have the native order, yet its string and date choices differ, so encoding
    // is needed while byte swapping is not.
    EXPECT_TRUE(CPNeedEncoding(kWindows));
    // Two separate objects with equal choices need no conversion between them.
    EXPECT_FALSE(CPNeedEncoding(kBigEndian, CPMacPowerPCEncoding()));
    EXPECT_TRUE(CPNeedEncoding(kBigEndian, kWindows));
}

TEST(DataEncoding, ByteSwappingIsNeededOnlyForBigEndian)
{
    // Zero is neither of the named orders and counts as no swapping, also inside a full encoding.
    EXPECT_FALSE(CPNeedByteSwapping(static_cast<CPDataIntegerEncoding>(0)));
    EXPECT_FALSE(CPNeedByteSwapping(kCPLittleEndianIntegers));
    EXPECT_TRUE(CPNeedByteSwapping(kCPBigEndianIntegers));
    EXPECT_TRUE(CPNeedByteSwapping(kBigEndian));
    EXPECT_FALSE(CPNeedByteSwapping(kWindows));
    EXPECT_FALSE(
        CPNeedByteSwapping(CPDataEncoding(static_cast<CPDataIntegerEncoding>(0), kCPMacRomanStrings, kCP1904Dates)));
    EXPECT_TRUE(CPNeedByteSwapping(true));
    EXPECT_FALSE(CPNeedByteSwapping(false));
}

template <class T>
class ValueByteOrder : public ::testing::Test {
};

using ValueTypes = ::testing::Types<std::int16_t, std::uint16_t, std::int32_t, std::uint32_t, std::int64_t,
                                    std::uint64_t, float, double>;
TYPED_TEST_SUITE(ValueByteOrder, ValueTypes);

TYPED_TEST(ValueByteOrder, RoundTripsThroughBothByteOrders)
{
    // A value whose bytes all differ, so any misplaced byte shows.
    ByteVector pattern(sizeof(TypeParam));
    // A four-byte type gets 11 22 33 44 in hexadecimal, an eight-byte type goes on to 88. Neither
    // this order nor its reverse is a NaN for float or double, whose bits might not survive being
    // passed by value.
    for (std::size_t i = 0; i < pattern.size(); ++i)
        pattern[i] = static_cast<unsigned char>(0x11 * (i + 1));
    TypeParam value;
    std::memcpy(&value, pattern.data(), sizeof value);

    const TypeParam big = CPEncodeNumber(value, kBigEndian);
    EXPECT_EQ(memoryBytes(big), ByteVector(pattern.rbegin(), pattern.rend()));
    EXPECT_EQ(memoryBytes(CPDecodeNumber(big, kBigEndian)), pattern);

    const TypeParam little = CPEncodeNumber(value, kLittleEndian);
    EXPECT_EQ(memoryBytes(little), pattern);
    EXPECT_EQ(memoryBytes(CPDecodeNumber(little, kLittleEndian)), pattern);
}

TEST(DataEncoding, NumbersAreStoredMostSignificantByteFirstInBigEndian)
{
    EXPECT_EQ(memoryBytes(CPEncodeNumber(std::uint32_t{0x43505433}, kBigEndian)), (ByteVector{'C', 'P', 'T', '3'}));
    // As 16 bits, -2 is 0xFFFE: FF comes first in big-endian, FE first in the Windows form.
    EXPECT_EQ(memoryBytes(CPEncodeNumber(std::int16_t{-2}, kBigEndian)), (ByteVector{0xFF, 0xFE}));
    EXPECT_EQ(memoryBytes(CPEncodeNumber(std::int16_t{-2}, kWindows)), (ByteVector{0xFE, 0xFF}));
    const double amount = 1234.5;
    // Exact equality is right here, since swapping moves bytes without rounding.
    EXPECT_EQ(EndianNum_Swap(EndianNum_Swap(amount)), amount);
    ByteVector swapped = memoryBytes(amount);
    std::reverse(swapped.begin(), swapped.end());
    EXPECT_EQ(memoryBytes(EndianNum_Swap(amount)), swapped);
    // A single byte has no order to reverse.
    EXPECT_EQ(CPByteSwap(static_cast<unsigned char>(7)), 7);
}
