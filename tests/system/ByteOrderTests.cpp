/*
 * Checks writing, appending and reading integers of a given byte width in both byte orders,
 * against byte lists spelled out by hand.
 */
#include "system/ByteOrder.h"

#include <gtest/gtest.h>

#include <vector>

TEST(ByteOrder, EachWidthReadsBackWhatItWroteInBothOrders)
{
    const struct {
        unsigned int width;
        std::uint64_t value;
        std::vector<unsigned char> big;
    } cases[] = {
        {1, 0xA5, {0xA5}},
        {2, 0x1234, {0x12, 0x34}},
        {3, 0xABCDEF, {0xAB, 0xCD, 0xEF}},
        {4, 0x00051607, {0x00, 0x05, 0x16, 0x07}},
        {8, 0x0102030405060708, {1, 2, 3, 4, 5, 6, 7, 8}},
    };
    for (const auto& c : cases) {
        // One byte more than the width, so that a write running too far changes the 0xEE.
        std::vector<unsigned char> bytes(c.width + 1, 0xEE);
        ByteOrder::WriteBig(bytes.data(), c.value, c.width);
        EXPECT_EQ(std::vector<unsigned char>(bytes.begin(), bytes.begin() + c.width), c.big) << c.width;
        EXPECT_EQ(bytes[c.width], 0xEE) << "nothing written past the width";
        EXPECT_EQ(ByteOrder::ReadBig(bytes.data(), c.width), c.value);

        // Starts with one byte already there: the value must go after it, not over it.
        std::vector<unsigned char> appended{0x00};
        ByteOrder::AppendBig(appended, c.value, c.width);
        EXPECT_EQ(std::vector<unsigned char>(appended.begin() + 1, appended.end()), c.big);

        // Reuses the buffer holding the big-endian bytes. The expected bytes are the same list
        // reversed: 0x1234 in two bytes becomes 34 12.
        ByteOrder::WriteLittle(bytes.data(), c.value, c.width);
        EXPECT_EQ(std::vector<unsigned char>(bytes.begin(), bytes.begin() + c.width),
                  std::vector<unsigned char>(c.big.rbegin(), c.big.rend()));
        EXPECT_EQ(ByteOrder::ReadLittle(bytes.data(), c.width), c.value);
    }
    // Wider values keep only their low bytes.
    unsigned char two[2];
    // The two high bytes, FF FF, are dropped and 12 34 is stored.
    ByteOrder::WriteBig(two, 0xFFFF1234, 2);
    EXPECT_EQ(ByteOrder::ReadBig16(two), 0x1234);
}
