/*
 * Checks a set of free functions: decimal rounding, three-way comparison, separators, country
 * data, text replacement in a block and system identity. Rounding is tested twice, first against a
 * table of expected results, then by running the quick path and the digit-based one over many
 * generated amounts and requiring identical bits. The separator test changes settings that outlast
 * it, so it restores them before it ends.
 */
#include "framework/core/CPDefines.h"
#include "framework/core/CPString.h"
#include "framework/core/CPStringUtils.h"
#include "framework/core/CPSystemInfo.h"

#include "system/LocaleFormat.h"
#include "tests/framework/core/DateTestSupport.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iomanip>
#include <limits>
#include <random>
#include <vector>

namespace {

TEST(RoundingTest, AmountsRoundOnTheirDecimalDigitsHalfAwayFromZero)
{
    // The digits a person would write decide, not the exact binary value. The double for 1.005
    // lies slightly below it, so plain binary rounding would give 1.00 where 1.01 is expected.
    // Ties go away from zero: -2.5 becomes -3.
    struct Case {
        double value;
        unsigned short decimals;
        double expected;
    } cases[] = {
        {2.675, 2, 2.68},     {1.005, 2, 1.01},    {-2.5, 0, -3},      {0.125, 2, 0.13},
        {0.05, 0, 0},         {0.004, 2, 0},       {0.005, 2, 0.01},   {0.00009, 4, 0},
        {-1.005, 2, -1.01},   {2.5, 0, 3},         {0.5, 0, 1},        {1.499, 0, 1},
        {0.12499, 2, 0.12},   {9.995, 2, 10},      {-9.9999, 3, -10},  {1234567.895, 2, 1234567.9},
        {1.2, 2, 1.2},        {100, 0, 100},       {0.0006, 3, 0.001}, {0.06, 1, 0.1},
        {3 * 0.835, 2, 2.51}, {0.1 + 0.2, 1, 0.3}, {1e20, 2, 1e20},    {0.123456785, 8, 0.12345679},
    };
    for (const Case& c : cases) {
        double rounded = CPArrondi(c.value, c.decimals, false);
        // Exactly the double nearest the decimal result.
        EXPECT_EQ(rounded, c.expected) << c.value << " to " << c.decimals;
    }
    // NaN is unequal even to itself, so it needs isnan; infinity comes back unchanged and can be
    // compared.
    EXPECT_TRUE(std::isnan(CPArrondi(std::nan(""), 2, false)));
    EXPECT_EQ(CPArrondi(std::numeric_limits<double>::infinity(), 2, false), std::numeric_limits<double>::infinity());
}

TEST(RoundingTest, RoundingWithoutTheDigitsGivesWhatTheDigitsGive)
{
    // Amounts as a program makes them: whole units of a place, halves of
    // one and the doubles around them, running sums of rounded amounts,
    // products, and values near the largest a scaling may take; both signs.
    std::mt19937_64 random(331);
    // The seed is fixed and the standard defines the sequence of mt19937_64, so a mismatch can be
    // reproduced.
    std::vector<double> values;
    const double scales[] = {1, 10, 100, 1e3, 1e4};
    for (double scale : scales)
        for (int n = 0; n < 4000; ++n) {
            // Odd n give whole numbers below 2e12, even n give values below 2e6 with up to six
            // decimals.
            const double units = double(random() % 2000000000000ULL) / (n % 2 ? 1 : 1e6);
            // With scale 100, units of 1234 give 12.34 and the tie 12.345. Each is joined by the
            // neighbouring double on either side, where a shortcut would most easily round the
            // wrong way.
            for (double v : {units / scale, (std::floor(units) + 0.5) / scale})
                values.insert(values.end(), {v, std::nextafter(v, 0.0), std::nextafter(v, 1e300)});
        }
    double sum = 0;
    for (int n = 0; n < 20000; ++n) {
        // Each step adds between -1000.00 and 1000.00. The cast to a signed type must come before
        // the subtraction, which would otherwise wrap for small draws. The sum is never rounded,
        // so it gathers binary error as a real running total does.
        sum += double(std::int64_t(random() % 200001) - 100000) / 100;
        values.insert(values.end(), {sum, sum * 3, sum / 7, sum * 0.835});
    }
    // Multiplied back by scale, these values go down from 1e13 in steps of a third, over about a
    // thousand units.
    for (double scale : scales)
        for (int n = 0; n < 3000; ++n)
            values.push_back(1e13 / scale - n / scale / 3);
    int mismatches = 0;
    for (double value : values)
        for (double signed_ : {value, -value})
            for (unsigned short decimals : {0, 1, 2, 3, 4, 7}) {
                const double quick = CPArrondi(signed_, decimals);
                const double digits = CPArrondiByDigits(signed_, decimals);
                // Comparing the bytes also tells -0.0 from 0.0, which == would take as equal.
                // Every mismatch is counted, but only the first five are printed.
                if (std::memcmp(&quick, &digits, sizeof quick) != 0 && ++mismatches <= 5)
                    ADD_FAILURE() << std::setprecision(17) << signed_ << " to " << decimals << ": " << quick
                                  << " against " << digits;
            }
    // Each value is tried with 2 signs and 6 numbers of decimals, hence the 12.
    EXPECT_EQ(mismatches, 0) << "of " << values.size() * 12;
}

TEST(RoundingTest, IntegersCompareThreeWays)
{
    // A comparison made by subtracting would fail here: 1u - UINT_MAX wraps to 2 and would look
    // greater.
    EXPECT_EQ(CPCompare(1u, UINT_MAX), -1);
    EXPECT_EQ(CPCompare(1, -1), 1);
    EXPECT_EQ(CPCompare(uint64_t{1}, UINT64_MAX), -1);
    EXPECT_EQ(CPCompare(int64_t{1}, int64_t{-1}), 1);
    EXPECT_EQ(CPCompare(static_cast<unsigned short>(1), static_cast<unsigned short>(USHRT_MAX)), -1);
    EXPECT_EQ(CPCompare(static_cast<short>(1), static_cast<short>(-1)), 1);
    EXPECT_EQ(CPCompare(7L, 7L), 0);
}

TEST(RoundingTest, SeparatorsAndCharacterSets)
{
    // Each change of the locale separators is followed by a reset of the framework's own, so that
    // the getters answer from the new pair.
    SetLocaleSeparatorsForTesting({",", "\u00A0"});
    CPResetSystemSeparatorsForTesting();
    EXPECT_EQ(CPGetDecimalChar(), ',');
    EXPECT_EQ(CPGetThousandSep(), ' ');
    EXPECT_TRUE(CPHasThousandSep());
    // An empty thousands separator means that digits are not grouped.
    SetLocaleSeparatorsForTesting({".", ""});
    CPResetSystemSeparatorsForTesting();
    EXPECT_EQ(CPGetDecimalChar(), '.');
    EXPECT_FALSE(CPHasThousandSep());
    ResetLocaleSeparators();
    CPResetSystemSeparatorsForTesting();

    // The set is counted, not ended by a zero: the 0 in the middle is an ordinary member, and the
    // character after it counts only when the length reaches it.
    const unsigned char set[] = {'a', 'b', 0, 'c'};
    EXPECT_TRUE(CPCharInSet('b', set, 4));
    EXPECT_TRUE(CPCharInSet(0, set, 4));
    EXPECT_FALSE(CPCharInSet('c', set, 3));  // only the first n bytes
    EXPECT_FALSE(CPCharInSet('a', set, 0));
}

TEST(RoundingTest, CountriesAndCurrencies)
{
    unsigned char text[256];
    struct Case {
        CPCountry country;
        const char* name;
        const char* code;
        const char* currency;
        const char* symbol;
    } cases[] = {
        {kCPFrance, "France", "EUR ", "Euro", "\xDB"},
        {kCPSwitzerland, "Suisse", "CHF ", "Franc suisse", "FS"},
        {kCPBelgium, "Belgique", "EUR ", "Euro", "\xDB"},
        {kCPCanada, "Canada", "CAD ", "Dollar canadien", "$"},
        {kCPUnitedStates, "Etats-Unis", "USD ", "Dollar US", "$"},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(CPGetCountryName(c.country, text));
        EXPECT_EQ(PText(text), c.name);
        unsigned int code = 0;
        EXPECT_TRUE(CPGetCountryDeviseCode(c.country, &code));
        // The four characters as they lie in memory.
        unsigned int expected = 0;
        // Copying the bytes gives the number in the machine's own order. On a little-endian
        // machine "EUR " becomes 0x20525545, which differs from the multi-character literal as GCC
        // builds it.
        std::memcpy(&expected, c.code, 4);
        EXPECT_EQ(code, expected) << c.name;
        EXPECT_TRUE(CPGetCountryDeviseName(c.country, text));
        EXPECT_EQ(PText(text), c.currency);
        EXPECT_TRUE(CPGetCountryDeviseSymbol(c.country, text));
        EXPECT_EQ(PText(text), c.symbol);
    }
    for (CPCountry unknown : {CPCountry(0), CPCountry(6)}) {
        unsigned int code = 0;
        EXPECT_FALSE(CPGetCountryName(unknown, text));
        EXPECT_FALSE(CPGetCountryDeviseCode(unknown, &code));
        EXPECT_FALSE(CPGetCountryDeviseName(unknown, text));
        EXPECT_FALSE(CPGetCountryDeviseSymbol(unknown, text));
    }
    // A refused query leaves the caller's country as it was.
    CPCountry country = kCPCanada;
    EXPECT_FALSE(CPGetCountry(&country));
    EXPECT_EQ(country, kCPCanada);
}

TEST(RoundingTest, ReplacingTextInABlock)
{
    // The search goes from left to right and resumes after each replacement: in "aaa" the first
    // two letters become b and the last stays, giving "ba". An empty search text changes nothing.
    struct Case {
        const char* block;
        const char* find;
        const char* replace;
        const char* expected;
    } cases[] = {
        {"abab", "ab", "abab", "abababab"},  // what was inserted is not searched again
        {"xabyab", "ab", "", "xy"},         {"aaa", "aa", "b", "ba"}, {"hello", "zz", "y", "hello"},
        {"hello", "", "y", "hello"},        {"ab", "abc", "y", "ab"}, {"ab", "ab", "cd", "cd"},
    };
    for (const Case& c : cases) {
        std::string block(c.block);
        // The result is read through the handle and its new size, not from block, because the text
        // may grow: "abab" goes from 4 to 8 bytes.
        CPStackHandle handle(block.data(), static_cast<long>(block.size()));
        CPTextReplaceString(handle, PBuffer(c.find).bytes, PBuffer(c.replace).bytes);
        Handle h = handle;
        EXPECT_EQ(std::string(*h, static_cast<size_t>(CPGetHandleSize(h))), c.expected) << c.block;
    }
}

TEST(RoundingTest, SystemAndApplicationIdentity)
{
    unsigned char text[256];
    EXPECT_EQ(PText(CPGetSystemName(text)), "Linux");
    // The major number 10 is packed as 16, hexadecimal 10, while 14 and 6 go in as plain bytes, so
    // 10.14.6 gives 0x100E06.
    EXPECT_EQ(CPMakeSystemVersion(10, 14, 6), 16u * 65536 + 14 * 256 + 6);
    EXPECT_GE(CPMakeSystemVersion(11, 0, 0), CPMakeSystemVersion(10, 10, 0));
    // The text and the number tell the same running version.
    std::string version = PText(CPGetSystemVersion(text));
    unsigned major = 0, minor = 0, patch = 0;
    // The text must hold all three numbers. The assertion stops the test here, since the
    // comparison below needs each of them.
    ASSERT_EQ(std::sscanf(version.c_str(), "%u.%u.%u", &major, &minor, &patch), 3) << version;
    EXPECT_GT(major, 0u);
    EXPECT_EQ(CPGetSystemVersion(), CPMakeSystemVersion(major, minor, patch));

    // Without an application object there is no identifier nor version.
    EXPECT_FALSE(CPGetApplicationStringID(text));
    // Even without a version the buffer is set to an empty text, so it can be used afterwards.
    EXPECT_EQ(PText(CPGetApplicationVersion(text)), "");
    EXPECT_FALSE(CPApplicationIsInFront());
    EXPECT_EQ(CPBringApplicationToFront(), 0);
    EXPECT_EQ(PText(CPGetUserName(text, false)), "");

    // A negative or far-off position comes back unchanged; it is not moved onto a screen.
    Point point{-5, 3000};
    Point checked = CPCheckWindowPos(point);
    EXPECT_EQ(checked.v, -5);
    EXPECT_EQ(checked.h, 3000);
    EXPECT_FALSE(CPDisplayApplicationHelp());
}

}  // namespace
