// The stored page formats the fuzz target once failed on, replayed as a
// document's page-setup record is read: refused whole, or taken with a paper
// and a printable area that rectangles hold.

#include "framework/core/CPMemory.h"
#include "framework/drawing/CPPrint.h"
#include "framework/drawing/CPPrintSystem.h"
#include "framework/drawing/CPStoredPageFormat.h"
#include "system/ByteOrder.h"
#include "tests/framework/drawing/CPDefaultsPrintSystem.h"
#include "tests/system/FuzzInputsSupport.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

class StoredPageFormats : public ::testing::Test {
protected:
    void SetUp() override { mPrevious = CPSetPrintSystem(&mSystem); }
    void TearDown() override { CPSetPrintSystem(mPrevious); }

    // Whether the format took the block; its rectangles are drawn either way.
    static bool Take(const std::vector<unsigned char>& block)
    {
        CPPrintFormat format;
        Handle h = CPNewHandle(block.data(), static_cast<long>(block.size()));
        const bool valid = format.ValidateFormat(h);
        EXPECT_EQ(format.SetFormatHandle(h), valid);
        const Rect paper = format.GetPaperRect();
        const Rect page = format.GetDrawingRect();
        EXPECT_TRUE(paper.bottom > 0 && paper.right > 0);
        EXPECT_TRUE(page.bottom > page.top && page.right > page.left);
        return valid;
    }

private:
    CPDefaultsPrintSystem mSystem;
    CPPrintSystem* mPrevious = nullptr;
};

// A portrait block with the given paper and margins, in thousandths of a point.
std::vector<unsigned char> Block(std::int32_t width, std::int32_t height, std::int32_t top, std::int32_t bottom)
{
    std::vector<unsigned char> b(sizeof(CPStoredPageFormat), 0);
    ByteOrder::WriteBig(b.data() + offsetof(CPStoredPageFormat, tag), kCPStoredPageFormatTag, 4);
    ByteOrder::WriteBig(b.data() + offsetof(CPStoredPageFormat, version), kCPStoredPageFormatVersion, 2);
    ByteOrder::WriteBig(b.data() + offsetof(CPStoredPageFormat, orientation), kCPPortrait, 2);
    const std::int32_t lengths[] = {width, height, top, 0, bottom, 0};
    for (std::size_t i = 0; i < 6; ++i)
        ByteOrder::WriteBig(b.data() + offsetof(CPStoredPageFormat, paperWidth) + 4 * i,
                            static_cast<std::uint32_t>(lengths[i]), 4);
    ByteOrder::WriteBig(b.data() + offsetof(CPStoredPageFormat, copies), 1, 2);
    ByteOrder::WriteBig(b.data() + offsetof(CPStoredPageFormat, firstPage), 1, 4);
    ByteOrder::WriteBig(b.data() + offsetof(CPStoredPageFormat, lastPage), static_cast<std::uint32_t>(-1), 4);
    return b;
}

TEST_F(StoredPageFormats, APaperBeyondSixteenBitsIsRefusedEvenWhenItsPageFits)
{
    // Margins bring the page down to 800 points on a paper of 40,000.
    EXPECT_TRUE(Take(Block(600'000, 800'000, 0, 0)));
    EXPECT_TRUE(Take(Block(600'000, 32'767'000, 0, 0)));
    EXPECT_FALSE(Take(Block(600'000, 40'000'000, 20'000'000, 19'200'000)));
    EXPECT_FALSE(Take(Block(40'000'000, 800'000, 0, 0)));
}

TEST_F(StoredPageFormats, FuzzInputsAreRefusedOrTakenWhole)
{
    const std::set<std::string> refused = {"paper-beyond-16-bits"};
    for (const FuzzInput& input : FuzzInputs("page_format_fuzz")) {
        SCOPED_TRACE(input.name);
        const bool taken = Take(input.bytes);
        if (refused.count(input.name)) {
            EXPECT_FALSE(taken);
        }
    }
}

}  // namespace
