/*
 * Checks that bulk blocks are writable from end to end, stay apart from each other and are refused
 * for impossible sizes.
 */
#include "system/BulkMemory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

TEST(BulkMemory, BlocksOfEverySizeHoldWhatIsWrittenAndDoNotOverlap)
{
    // Below, at and past a large page.
    const std::size_t sizes[] = {1, 4096, (std::size_t(2) << 20) - 1, std::size_t(2) << 20, (std::size_t(5) << 20) + 3};
    void* blocks[std::size(sizes)] = {};
    for (std::size_t i = 0; i < std::size(sizes); ++i) {
        blocks[i] = AllocateBulkMemory(sizes[i]);
        ASSERT_NE(blocks[i], nullptr) << sizes[i];
        std::memset(blocks[i], int(0x11 * (i + 1)), sizes[i]);
    }
    // Checking starts only once all blocks are filled, each with its own value (0x11 to 0x55), so
    // a later block overlapping the first or last byte of an earlier one shows.
    for (std::size_t i = 0; i < std::size(sizes); ++i) {
        const auto* bytes = static_cast<const std::uint8_t*>(blocks[i]);
        EXPECT_EQ(bytes[0], 0x11 * (i + 1)) << sizes[i];
        EXPECT_EQ(bytes[sizes[i] - 1], 0x11 * (i + 1)) << sizes[i];
        ReleaseBulkMemory(blocks[i], sizes[i]);
    }
}

TEST(BulkMemory, NoBlockForNothingOrTooMuch)
{
    EXPECT_EQ(AllocateBulkMemory(0), nullptr);
    // Adding even one byte to SIZE_MAX wraps to zero.
    EXPECT_EQ(AllocateBulkMemory(SIZE_MAX), nullptr);
    ReleaseBulkMemory(nullptr, 0);  // nothing to do
}
