/*
 * Checks the packing of a currency name into a 32-bit code and the lookup of that code among the
 * former euro currencies, which yields a fixed rate per euro.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "framework/accounting/CPDeviseZoneEuro.h"

namespace {

// Builds the length-prefixed name by hand. The length must fit in one byte, so the text may not
// exceed 255 characters.
std::uint32_t Code(const char* text)
{
    unsigned char name[256];
    name[0] = static_cast<unsigned char>(std::strlen(text));
    std::memcpy(name + 1, text, name[0]);
    return CPDeviseCodeFromName(name);
}

TEST(DeviseZoneEuro, CodesPutTheFirstCharacterLowAndPadWithBlanks)
{
    EXPECT_EQ(Code("FRF"), 'F' | 'R' << 8 | 'F' << 16 | std::uint32_t(' ') << 24);
    // Four characters fill the code, so anything after them is ignored.
    EXPECT_EQ(Code("Dollar"), Code("Doll"));
    EXPECT_EQ(Code(""), 0x20202020u);
}

TEST(DeviseZoneEuro, FormerEuroCurrenciesGiveTheirFixedRate)
{
    const struct {
        const char* name;
        double rate;
    } cases[] = {{"FRF", 6.55957}, {"BEF", 40.3399},  {"DEM", 1.95583}, {"GRD", 340.75},
                 {"ESP", 166.386}, {"IEP", 0.787564}, {"ITL", 1936.27}, {"LUF", 40.3399},
                 {"NLG", 2.20371}, {"ATS", 13.7603},  {"PTE", 200.482}, {"FIM", 5.94573}};
    for (const auto& c : cases) {
        double rate = 0;
        EXPECT_TRUE(CPIsDeviseZoneEuro(Code(c.name), &rate)) << c.name;
        EXPECT_DOUBLE_EQ(rate, c.rate) << c.name;
    }
}

TEST(DeviseZoneEuro, OtherCurrenciesAreNotEuroZoneAndLeaveTheRate)
{
    for (const char* name : {"USD", "EUR", "XEU", "CHF", "frf", ""}) {
        // The impossible rate of -1 shows that a failed lookup writes nothing. Lower-case "frf"
        // fails because the codes are compared as they stand.
        double rate = -1;
        EXPECT_FALSE(CPIsDeviseZoneEuro(Code(name), &rate)) << name;
        EXPECT_EQ(rate, -1) << name;
    }
}

}  // namespace
