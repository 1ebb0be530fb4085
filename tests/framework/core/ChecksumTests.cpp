#include "framework/core/CPDataChecksum.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(CRC16, MatchesTheCatalogueOfCrc16Arc)
{
    struct Case {
        std::string bytes;
        int crc;
    } const cases[] = {
        {"123456789", 0xBB3D},  // the catalogue's check value
        {"", 0x0000},          {"A", 0x30C0}, {std::string("\xFF\xFF", 2), 0xB001}, {std::string(1, '\0'), 0x0000},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.crc, CPCRC16(c.bytes.data(), unsigned(c.bytes.size()))) << c.bytes;
}

TEST(CRC16, ContinuesOverMoreBytes)
{
    const std::string text = "123456789";
    for (size_t cut = 0; cut <= text.size(); ++cut) {
        const int first = CPCRC16(text.data(), unsigned(cut));
        EXPECT_EQ(0xBB3D, CPCRC16(first, text.data() + cut, unsigned(text.size() - cut))) << cut;
    }
}

}  // namespace
