#include "framework/core/CPStringUtils.h"
#include "system/LocaleFormat.h"
#include "tests/framework/core/StringTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

// Runs a test under given separators; French (decimal comma, no-break space
// grouping) by default.
class Locale : public ::testing::Test {
protected:
    void SetUp() override { Use(",", "\xC2\xA0"); }
    void TearDown() override
    {
        ResetLocaleSeparators();
        CPResetSystemSeparatorsForTesting();
    }
    static void Use(const char* decimal, const char* grouping)
    {
        SetLocaleSeparatorsForTesting({decimal, grouping});
        CPResetSystemSeparatorsForTesting();
    }
};

namespace {

std::string Format(double value, long decimals, bool thousands)
{
    PStr out;
    return Bytes(MacNumToStr(value, out, decimals, thousands));
}

}  // namespace

TEST_F(Locale, SeparatorsAreReadAsMacRoman)
{
    EXPECT_EQ(MacGetSystemDecimalChar(), ',');
    EXPECT_EQ(MacGetSystemThousandSepChar(), ' ');  // the no-break space reads as a space
    Use(".", ",");
    EXPECT_EQ(MacGetSystemDecimalChar(), '.');
    EXPECT_EQ(MacGetSystemThousandSepChar(), ',');
}

TEST_F(Locale, NumbersAreWrittenWithTheLocaleSeparators)
{
    struct Case {
        double value;
        long decimals;
        bool thousands;
        const char* text;
    } cases[] = {
        {1234567.891, 2, true, "1 234 567,89"},
        {1234567.891, 2, false, "1234567,89"},
        {-1234, 0, true, "-1 234"},
        {-123, 0, true, "-123"},
        {-123456.5, 1, true, "-123 456,5"},
        {0.00000005, 2, true, "0,00"},
        {1e-7, 7, false, "0,0000001"},
        {-0.004, 2, false, "0,00"},
        {2.675, 2, false, "2,67"},  // rounded on the exact binary value
        // Automatic decimals: the fewest that read back.
        {12.5, -1, false, "12,5"},
        {12, -1, false, "12"},
        {0.125, -1, false, "0,125"},
        {1234.25, -1, true, "1 234,25"},
        {0.1234567, -1, false, "0,1234567"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Format(c.value, c.decimals, c.thousands), c.text) << c.value << " " << c.decimals;
}

TEST_F(Locale, NoGroupingWithoutALocaleSeparator)
{
    Use(",", "");
    EXPECT_EQ(Format(1234567.5, 1, true), "1234567,5");
}

TEST_F(Locale, TextsAreReadWithTheLocaleSeparators)
{
    const std::pair<const char*, double> accepted[] = {
        {"", 0},
        {" 1 234,5 ", 1234.5},
        {"1234,56", 1234.56},
        {".5", 0.5},
        {",5", 0.5},
        {"+3", 3},
        {"12a", 12},
        {"12\xDB", 12},
        {"-7,25", -7.25},
        {"1\xCA"
         "234",
         1234},
        {"   ", 0},
    };
    for (const auto& [text, expected] : accepted) {
        double value = -1;
        EXPECT_TRUE(MacStrToNum(PStr(text), &value)) << text;
        EXPECT_DOUBLE_EQ(value, expected) << text;
    }
}

TEST_F(Locale, BadTextsAreRefusedAndLeaveTheValueAlone)
{
    const char* refused[] = {
        "-",
        "12a4",
        "12 EUR",
        "abc",
        "-.",
        // Separators the other way round are refused rather than misread.
        "1,234.56",
        "1.234,56",
        "1.234.567",
    };
    for (const char* text : refused) {
        double value = 99;
        EXPECT_FALSE(MacStrToNum(PStr(text), &value)) << text;
        EXPECT_EQ(value, 99) << text;
    }
}

TEST_F(Locale, OtherLocalesReadTheirOwnGrouping)
{
    double value = 0;
    Use(".", ",");
    EXPECT_TRUE(MacStrToNum(PStr("1,234.56"), &value));
    EXPECT_DOUBLE_EQ(value, 1234.56);
    EXPECT_FALSE(MacStrToNum(PStr("1.234,56"), &value));

    Use(",", ".");
    EXPECT_TRUE(MacStrToNum(PStr("12.5"), &value));  // the point is a grouping mark here
    EXPECT_DOUBLE_EQ(value, 125);
    EXPECT_FALSE(MacStrToNum(PStr("1,234.56"), &value));
}

TEST_F(Locale, WrittenNumbersReadBack)
{
    for (double v : {0.0, 1.5, -1234567.25, 999.99, 1e9, -0.01}) {
        PStr text;
        MacNumToStr(v, text, 2, true);
        double back = 0;
        ASSERT_TRUE(MacStrToNum(text, &back)) << Bytes(text);
        EXPECT_DOUBLE_EQ(back, v) << Bytes(text);
    }
}

TEST(StringNumber, CentsAreExact)
{
    // Rounded on the exact binary value: 1.005 lies just below, 12.345 just above.
    const std::pair<double, double> toCents[] = {{1.005, 100}, {2.675, 267},    {12.345, 1235},
                                                 {-0.5, -50},  {0.1 + 0.2, 30}, {19.99, 1999}};
    for (const auto& [amount, cents] : toCents)
        EXPECT_EQ(FrancsToCents(amount), cents) << amount;
    const std::pair<double, double> toFrancs[] = {{1250, 12.5}, {1, 0.01}, {1234.6, 12.35}, {-5, -0.05}};
    for (const auto& [cents, amount] : toFrancs)
        EXPECT_EQ(CentsToFrancs(cents), amount) << cents;
}

TEST(StringNumber, CompWords)
{
    const comp zero = NumToComp(0);
    EXPECT_EQ(zero.hi, 0);
    EXPECT_EQ(zero.lo, 0u);
    const comp minusFive = NumToComp(-5.9);
    EXPECT_EQ(minusFive.hi, -1);
    EXPECT_EQ(minusFive.lo, 0xFFFFFFFBu);
    for (double v : {-1250.0, std::ldexp(1.0, 33) + 7, -std::ldexp(1.0, 40)})
        EXPECT_EQ(CompToNum(NumToComp(v)), v);
}
