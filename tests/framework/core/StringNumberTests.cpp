/*
 * Checks the conversions between numbers and text: doubles written with the locale's separators,
 * typed texts and file texts read back, and the cent and two-word integer forms. The fixture
 * installs a pair of separators before a test and restores the defaults after it, and a test may
 * switch them midway. Table tests send a text through ReadOrRefuse, which turns a refusal into
 * NaN, and then through ExpectReading, which knows how to compare that NaN. The random tests build
 * texts from constant seeds and hold the results against std::from_chars or CPArrondi, so most of
 * their expected values are computed rather than listed.
 */
#include "framework/core/CPDefines.h"
#include "framework/core/CPStringUtils.h"
#include "system/LocaleFormat.h"
#include "tests/framework/core/NumberTextSupport.h"
#include "tests/framework/core/StringTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <iomanip>
#include <string>
#include <system_error>
#include <limits>
#include <utility>
#include <vector>

// Runs a test under given separators; French (decimal comma, no-break space
// grouping) by default.
class Locale : public ::testing::Test {
protected:
    // The separators are given in UTF-8, where the no-break space is the two bytes C2 A0. The
    // texts under test are Mac Roman, where the same character is the single byte CA.
    void SetUp() override { Use(",", "\xC2\xA0"); }
    void TearDown() override
    {
        // The separators outlive the fixture object, so without these two calls a later test would
        // run under whatever the last Use left behind.
        ResetLocaleSeparators();
        CPResetSystemSeparatorsForTesting();
    }
    // Static and callable at any point of a test. The locale's pair is set first and the system
    // separators are reset second, the same order as in TearDown.
    static void Use(const char* decimal, const char* grouping)
    {
        SetLocaleSeparatorsForTesting({decimal, grouping});
        CPResetSystemSeparatorsForTesting();
    }
};

namespace {

// Bytes copies the characters into a std::string before the local buffer goes away, so the result
// can be kept and compared by content. A negative count of decimals asks for the automatic form.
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
    // Changing the pair after a first read shows that the system characters follow the new setting
    // and do not stay at the values already returned.
    Use(".", ",");
    EXPECT_EQ(MacGetSystemDecimalChar(), '.');
    EXPECT_EQ(MacGetSystemThousandSepChar(), ',');
}

TEST_F(Locale, NumbersAreWrittenWithTheLocaleSeparators)
{
    // The rows cover the edges of the layout. -123 has exactly three digits, so no separator may
    // slip in between the sign and the 1. -0.004 at two decimals rounds to zero and loses its
    // sign. Small values are written out in full, 1e-7 at seven decimals as 0,0000001, never with
    // an exponent.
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
        {2.675, 2, false, "2,68"},  // rounded on its decimal digits, as CPArrondi rounds it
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

namespace {

// One text and what it reads as under each case's rule; refused is NaN.
constexpr double kRefused = std::numeric_limits<double>::quiet_NaN();
// An empty text legitimately reads as 0, so zero cannot stand for a refusal. NaN can, because no
// accepted text in these tables reads as NaN ("inf" and the like are refused).
struct Reading {
    const char* text;
    double first;   // French locale, or the first file rule
    double second;  // English locale, or the second file rule
};

// Far beyond the fifteen integer digits the readers accept, so it has to be refused rather than
// rounded to a nearby double.
const char kFortyDigits[] = "1234567890123456789012345678901234567890";

// The value read, or NaN when the text is refused; a refusal leaves the
// value alone.
template <class Read>
double ReadOrRefuse(const char* text, Read read)
{
    // No row expects 99, so a reader that reports success without storing anything fails the
    // comparison instead of passing by luck.
    double value = 99;
    if (read(text, &value))
        return value;
    // Catches a reader that stores a partial result before it discovers the bad character: "12a"
    // must leave 99 in place, not 12.
    EXPECT_EQ(value, 99) << text;
    return kRefused;
}

void ExpectReading(const char* text, double expected, double got, const char* rule)
{
    // NaN is unequal to everything, itself included, so an expected refusal needs its own test.
    // Accepted values are compared with EXPECT_DOUBLE_EQ, which tolerates a few units in the last
    // place and treats -0 and 0 as equal; the random tests below check bits and signs.
    if (std::isnan(expected))
        EXPECT_TRUE(std::isnan(got)) << rule << " \"" << text << "\" read as " << got;
    else
        EXPECT_DOUBLE_EQ(got, expected) << rule << " \"" << text << "\"";
}

}  // namespace

// The same text can be valid in both locales with different values: "1,234" is 1.234 in French and
// 1234 in English. Blanks group digits under either locale, but groups after the first must have
// three digits, so "1 2345" and "12 34" are refused. Outer blanks are dropped, which is why " 234"
// reads as 234.
TEST_F(Locale, ATypedNumberIsTheWholeTextInTheUserLocale)
{
    // French: decimal comma, no-break space grouping. English: decimal
    // point, comma grouping.
    const Reading cases[] = {
        {"", 0, 0},
        {"   ", 0, 0},
        {"12,50", 12.5, kRefused},
        {"12.50", kRefused, 12.5},
        {"1 234,56", 1234.56, kRefused},
        {"1 234.56", kRefused, 1234.56},
        {"1.234,56", kRefused, kRefused},
        {"1,234.56", kRefused, 1234.56},
        {"1,234", 1.234, 1234},
        {"1000,50", 1000.5, kRefused},
        {"1\xCA"
         "234,5",
         1234.5, kRefused},
        {" 1 234,5 ", 1234.5, kRefused},
        {"1234,56", 1234.56, kRefused},
        {"-12,5x", kRefused, kRefused},
        {"12-50", kRefused, kRefused},
        {"12-", kRefused, kRefused},
        {"--5", kRefused, kRefused},
        {"+-5", kRefused, kRefused},
        {"12a", kRefused, kRefused},
        {"12a4", kRefused, kRefused},
        {"12\xDB", kRefused, kRefused},
        {"12 EUR", kRefused, kRefused},
        {"abc", kRefused, kRefused},
        {"-", kRefused, kRefused},
        {"+", kRefused, kRefused},
        {",", kRefused, kRefused},
        {"-.", kRefused, kRefused},
        {",5", 0.5, kRefused},
        {".5", kRefused, 0.5},
        {"-,5", -0.5, kRefused},
        {"12,", 12, kRefused},
        {"1e3", kRefused, kRefused},
        {kFortyDigits, kRefused, kRefused},
        {"123456789012345", 123456789012345.0, 123456789012345.0},
        {"0000000000000000012", 12, 12},
        {"+3", 3, 3},
        {"-7", -7, -7},
        {"-0", 0, 0},
        {"1 234 567", 1234567, 1234567},
        {"12 34", kRefused, kRefused},
        {"1 2345", kRefused, kRefused},
        {" 234", 234, 234},
        {"1,2,3", kRefused, kRefused},
        {"1,234,567.5", kRefused, 1234567.5},
        {"1.234.567", kRefused, kRefused},
        {"12,5,0", kRefused, kRefused},
        {"0x10", kRefused, kRefused},
        {"inf", kRefused, kRefused},
        {"\t12", kRefused, kRefused},
    };
    for (const auto& c : cases) {
        const auto typed = [](const char* text, double* value) { return MacStrToNum(PStr(text), value); };
        // The pair is set again for every row because the English reading at the end of the
        // previous pass is still in force.
        Use(",", "\xC2\xA0");
        ExpectReading(c.text, c.first, ReadOrRefuse(c.text, typed), "French");
        Use(".", ",");
        ExpectReading(c.text, c.second, ReadOrRefuse(c.text, typed), "English");
    }
}

// Here the caller's rule decides. "12.50" reads as 12.5 under both rules even while the locale is
// French, where the typed form refuses it. "1,234" is 1.234 under the first rule, since commas are
// not among its grouping marks, and 1234 under the second, where they are.
TEST_F(Locale, ANumberFromAFileFollowsTheFormatNotTheLocale)
{
    // First rule: the file decides ("." or ","), blanks may group digits.
    // Second rule: the format names the decimal point and groups with commas.
    const Reading cases[] = {
        {"", 0, 0},
        {"12,50", 12.5, kRefused},
        {"12.50", 12.5, 12.5},
        {"-200,00", -200, kRefused},
        {"-200.00", -200, -200},
        {"1 234,56", 1234.56, kRefused},
        {"1 234.56", 1234.56, kRefused},
        {"1.234,56", kRefused, kRefused},
        {"1,234.56", kRefused, 1234.56},
        {"1,234", 1.234, 1234},
        {"10.125", 10.125, 10.125},
        {"1\xCA"
         "234,5",
         1234.5, kRefused},
        {" 1 234,5 ", 1234.5, kRefused},
        {"-12,5x", kRefused, kRefused},
        {"12-50", kRefused, kRefused},
        {"12a", kRefused, kRefused},
        {"12\xDB", kRefused, kRefused},
        {"-", kRefused, kRefused},
        {",5", 0.5, kRefused},
        {".5", 0.5, 0.5},
        {"-.5", -0.5, -0.5},
        {"1e3", kRefused, kRefused},
        {kFortyDigits, kRefused, kRefused},
        {"+3", 3, 3},
        {"-7", -7, -7},
        {"1,2", 1.2, kRefused},
        {"1,234,567.5", kRefused, 1234567.5},
        {"1,234,567", kRefused, 1234567},
        {"1.2.3", kRefused, kRefused},
        {"12 34,5", kRefused, kRefused},
        {"12.", 12, 12},
        {"00012.5", 12.5, 12.5},
        {"12,50-", kRefused, kRefused},
        {"(12.50)", kRefused, kRefused},
    };
    // Whatever the locale says.
    for (const auto& locale : {std::pair<const char*, const char*>{",", "\xC2\xA0"}, {".", ","}}) {
        // The expected columns stay the same on both passes. A reader that consulted the locale
        // would fail on one of them.
        Use(locale.first, locale.second);
        for (const auto& c : cases) {
            ExpectReading(c.text, c.first, ReadOrRefuse(c.text,
                                                        [](const char* text, double* value) {
                                                            return CPFileStrToNum(text, value, CPFileDecimalSign::either,
                                                                                  kCPFileBlankGrouping);
                                                        }),
                          "either");
            ExpectReading(c.text, c.second, ReadOrRefuse(c.text,
                                                         [](const char* text, double* value) {
                                                             // This call hands over a length-prefixed text where
                                                             // the one above hands over a plain C string, so both
                                                             // forms of input are exercised.
                                                             return CPFileStrToNum(PStr(text), value,
                                                                                   CPFileDecimalSign::point, ",");
                                                         }),
                          "point");
        }
    }
}

// With both signs allowed as grouping marks, the digits after the last sign settle its role.
// "1.234" ends in a full group of three and reads as 1234, while "12,5" ends in one digit and
// reads as 12.5. When both signs occur, the last is the decimal one: "-1.234.567,8" gives
// -1234567.8. "1.23.45" fits neither reading and is refused.
TEST_F(Locale, AFileThatGroupsWithTheOtherSignIsReadByTheLastDecimals)
{
    // Just one rule is tested here, so the second column repeats the first and is not used.
    const Reading cases[] = {
        {"1.234,56", 1234.56, 1234.56},
        {"1,234.56", 1234.56, 1234.56},
        {"1.234", 1234, 1234},
        {"1,234", 1234, 1234},
        {"-1.234.567,8", -1234567.8, -1234567.8},
        {"12,5", 12.5, 12.5},
        {"1.23.45", kRefused, kRefused},
    };
    for (const auto& c : cases) {
        double value = 0;
        ExpectReading(c.text, c.first,
                      CPFileStrToNum(c.text, &value, CPFileDecimalSign::either, ".,") ? value : kRefused, "either");
    }
}

TEST_F(Locale, OtherLocalesReadTheirOwnGrouping)
{
    double value = 0;
    // Under this pair the point groups and the comma marks the decimals, the reverse of English.
    Use(",", ".");
    EXPECT_TRUE(MacStrToNum(PStr("1.234,56"), &value));
    EXPECT_DOUBLE_EQ(value, 1234.56);
    // A point that stands where no group of three ends is no grouping mark.
    EXPECT_FALSE(MacStrToNum(PStr("12.5"), &value));
    // The comma has already opened the decimals, so the point after it can no longer group
    // anything.
    EXPECT_FALSE(MacStrToNum(PStr("1,234.56"), &value));
}

// Amounts whose digits end in a half at the decimals written, and values
// just off a half: each is written as CPArrondi rounds it, halves away from
// zero on the digits, though most of these doubles lie just below their
// half (152101.215 is held as 152101.21499999...).
TEST_F(Locale, AnAmountEndingInAHalfIsWrittenAsItIsRounded)
{
    // Some rows carry into a longer integer part: 99999.995 becomes 100000,00. 2.67499999 falls
    // short of the half in its digits and goes down to 2,67. -0.005 reaches -0,01 and keeps its
    // sign, while -0.004 ends as an unsigned zero.
    struct Case {
        double value;
        int decimals;
        const char* text;
    } cases[] = {
        {152101.215, 2, "152101,22"},  {99999.995, 2, "100000,00"},   {2.675, 2, "2,68"},
        {1.005, 2, "1,01"},            {-1.005, 2, "-1,01"},          {-9.995, 2, "-10,00"},
        {0.125, 2, "0,13"},            {0.045, 2, "0,05"},            {8.345, 2, "8,35"},
        {3 * 0.835, 2, "2,51"},        {1234567.895, 2, "1234567,90"}, {1.45, 1, "1,5"},
        {0.5, 0, "1"},                 {-2.5, 0, "-3"},               {1.0005, 3, "1,001"},
        {0.00015, 4, "0,0002"},        {123456789.125, 2, "123456789,13"}, {99999999999.995, 2, "100000000000,00"},
        {2.67499999, 2, "2,67"},       {-0.004, 2, "0,00"},           {-0.005, 2, "-0,01"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Format(c.value, c.decimals, false), c.text) << c.value << " at " << c.decimals;
        std::string point = c.text;
        // CPFixedDecimalText writes a point whatever the locale. Grouping was turned off in
        // Format, so the one comma a text can hold is its decimal mark.
        std::replace(point.begin(), point.end(), ',', '.');
        EXPECT_EQ(CPFixedDecimalText(c.value, c.decimals), point) << c.value << " at " << c.decimals;
    }
}

// Every amount's text reads back as the amount CPArrondi rounds it to, with
// exactly the decimals asked for and no sign on a zero: amounts of every
// size, cents and halves of a cent, and the doubles beside them.
TEST_F(Locale, NumbersAreWrittenAsCPArrondiRoundsThem)
{
    // The seed is constant, so a failing value turns up again on the next run.
    TestRandom random(0x2545F4914F6CDD1Du);
    const auto next = [&random] { return random.Next(); };
    std::vector<double> values = {0.125, -0.125, 2.675, 1.005, 0.5, -0.5, 1.5, 2.5, -0.001, 0.004999, 1e12 + 0.5,
                                  1099511627775.5, 1099511627776.25, 123456789.125, -9.995, 0.045, 1e-9};
    for (int n = 0; n < 20000; ++n) {
        // The exponent runs from -3 to 10, and the next line multiplies that power of ten by a
        // fraction below 1, so these amounts stay under ten thousand million.
        const double magnitude = std::pow(10.0, static_cast<double>(next() % 14) - 3);
        const double value = (static_cast<double>(next() % 1000000007) / 1000000007.0) * magnitude;
        values.push_back(next() % 2 ? -value : value);
        // Cents and halves of a cent, as amounts are, and their neighbours.
        const double half = static_cast<double>(static_cast<std::int64_t>(next() % 20000001) - 10000000) / 200.0;
        values.insert(values.end(), {half, std::nextafter(half, 0.0), std::nextafter(half, 1e300)});
    }
    for (const double value : values) {
        for (int decimals : {0, 1, 2, 3, 4, 6}) {
            // CPArrondi takes a value this close to zero for zero, which a
            // text of many decimals still shows.
            if (std::fabs(value) < 0.0001 && decimals > 3)
                continue;
            const std::string text = Format(value, decimals, false);
            const std::size_t comma = text.find(',');
            // Counts the characters behind the comma: "12,50" has five characters and its comma at
            // index 2, so two decimals. A text without a comma has none.
            const std::size_t written = comma == std::string::npos ? 0 : text.size() - comma - 1;
            ASSERT_EQ(written, static_cast<std::size_t>(decimals)) << value << " " << decimals << ": " << text;
            std::string plain = text;
            // std::from_chars accepts only a point, whatever the locale, so the French comma is
            // replaced before the text is read.
            if (comma != std::string::npos)
                plain[comma] = '.';
            double read = 0;
            ASSERT_EQ(std::from_chars(plain.data(), plain.data() + plain.size(), read).ec, std::errc()) << text;
            const double rounded = CPArrondi(value, static_cast<unsigned short>(decimals));
            // Exact equality, not nearness: the written text has to name the very double that
            // CPArrondi returns.
            ASSERT_EQ(read, rounded) << std::setprecision(17) << value << " at " << decimals << ": " << text;
            // Comparing with 0 also catches a rounded -0, so the text of either zero must start
            // without a sign.
            if (rounded == 0) {
                ASSERT_NE(text[0], '-') << value << " " << decimals;
            }
        }
    }
}

TEST_F(Locale, WrittenNumbersReadBack)
{
    // None of these values has more than two decimals, so writing them at two loses nothing.
    // Grouping is on, so the reader also has to accept the separators the writer put in.
    for (double v : {0.0, 1.5, -1234567.25, 999.99, 1e9, -0.01}) {
        PStr text;
        MacNumToStr(v, text, 2, true);
        double back = 0;
        ASSERT_TRUE(MacStrToNum(text, &back)) << Bytes(text);
        EXPECT_DOUBLE_EQ(back, v) << Bytes(text);
    }
}

// Texts of every length up to more digits than a double holds, integer and
// fraction parts shared out every way, each read to the double nearest its
// value, bit for bit what the standard reading gives.
TEST(StringNumber, NumbersOfAnyLengthReadToTheNearestDouble)
{
    TestRandom random(0x9E3779B97F4A7C15u);
    int compared = 0;
    for (int digits = 1; digits <= 18; ++digits) {
        // Stopping short of the digit count leaves at least one integer digit in every text.
        for (int fraction = 0; fraction < digits; ++fraction) {
            for (int round = 0; round < 40; ++round) {
                const std::string text = RandomDecimalText(random, digits, fraction);
                double standard = 0;
                const auto [end, error] =
                    std::from_chars(text.data(), text.data() + text.size(), standard, std::chars_format::fixed);
                ASSERT_EQ(error, std::errc()) << text;
                // Looks idle but is not: -0.0 equals 0, so the assignment replaces a negative zero
                // by a positive one. The reader is expected to drop that sign, and the signbit
                // comparison below would otherwise fail on "-0.0".
                if (standard == 0)
                    standard = 0;
                double read = -1;
                // More than fifteen integer digits, leading zeros aside, are
                // refused.
                const std::string integer = text.substr(text[0] == '-' ? 1 : 0, digits - fraction);
                // Leading zeros do not count towards the limit. "0012" has its first significant
                // digit at index 2 and counts as two digits; an integer part made of zeros gives
                // npos and holds.
                const std::size_t significant = integer.find_first_not_of('0');
                const bool holds = significant == std::string::npos || integer.size() - significant <= 15;
                const bool reads = CPFileStrToNum(text, &read, CPFileDecimalSign::point, "");
                ASSERT_EQ(reads, holds) << text;
                if (!reads)
                    continue;
                // EXPECT_EQ takes -0 and 0 as equal, so the sign is checked separately.
                EXPECT_EQ(std::signbit(read), std::signbit(standard)) << text;
                EXPECT_EQ(read, standard) << text;
                ++compared;
            }
        }
    }
    // Guards against a loop that passes because it compared nothing. There are 171 splits of 40
    // texts, 6840 in all, and at most 240 of them have more than fifteen integer digits.
    EXPECT_GT(compared, 5000);
}

// The same numbers grouped as files and users write them, a sign or blanks
// around them: each reads bit for bit as its plain digits do, by a file's
// rule and as typed, and a separator out of place refuses the whole text.
TEST_F(Locale, GroupedNumbersReadAsTheirPlainDigits)
{
    TestRandom random(0xD1B54A32D192ED03u);
    int compared = 0;
    // A blank, the Mac Roman no-break space and an apostrophe. The first two also serve for the
    // typed reading; the apostrophe is a grouping mark only in the file rule used below.
    const char separators[] = {' ', '\xCA', '\''};
    for (int digits = 1; digits <= 18; ++digits) {
        for (int fraction = 0; fraction < digits; ++fraction) {
            for (int round = 0; round < 20; ++round) {
                const std::string plain = RandomDecimalText(random, digits, fraction);
                const bool negative = plain[0] == '-';
                const std::string integer = plain.substr(negative ? 1 : 0, digits - fraction);
                const char separator = separators[random.Next() % 3];
                std::string grouped = random.Next() % 2 ? " " : "";
                grouped += negative ? "-" : (random.Next() % 2 ? "+" : "");
                for (std::size_t d = 0; d < integer.size(); ++d) {
                    // Groups are counted from the right: in a seven-digit number separators fall
                    // before indexes 1 and 4, giving 1 234 567. The test on d keeps a six-digit
                    // number from starting with a separator.
                    if (d > 0 && (integer.size() - d) % 3 == 0)
                        grouped += separator;
                    grouped += integer[d];
                }
                if (fraction > 0)
                    grouped += "," + plain.substr(plain.size() - static_cast<std::size_t>(fraction));
                grouped += random.Next() % 2 ? "\xCA" : "";
                double standard = 0;
                ASSERT_EQ(std::from_chars(plain.data(), plain.data() + plain.size(), standard).ec, std::errc()) << plain;
                if (standard == 0)
                    standard = 0;
                const std::size_t significant = integer.find_first_not_of('0');
                const bool holds = significant == std::string::npos || integer.size() - significant <= 15;
                // The grouping set holds neither comma nor point, so the one comma in a text can
                // only be the decimal sign and both rules must agree.
                for (const CPFileDecimalSign sign : {CPFileDecimalSign::comma, CPFileDecimalSign::either}) {
                    double read = -1;
                    ASSERT_EQ(CPFileStrToNum(grouped, &read, sign, " \xCA'"), holds) << grouped;
                    if (!holds)
                        continue;
                    EXPECT_EQ(std::signbit(read), std::signbit(standard)) << grouped;
                    EXPECT_EQ(read, standard) << grouped;
                    ++compared;
                }
                if (separator == '\'')
                    continue;
                double typed = -1;
                // Typed under the French separators from SetUp, with the same fifteen-digit limit
                // as the file reader.
                ASSERT_EQ(MacStrToNum(PStr(grouped), &typed), holds) << grouped;
                if (holds) {
                    EXPECT_EQ(typed, standard) << grouped;
                }
            }
        }
    }
    EXPECT_GT(compared, 5000);

    // Here the two columns stand for the comma rule and the either rule. Beside the misplaced
    // separators are a few accepted edges: "1 234," may end in its decimal sign, and fifteen
    // integer digits with a decimal are read where sixteen are refused.
    const Reading misplaced[] = {
        {"1 23", kRefused, kRefused},
        {"1 23 456", kRefused, kRefused},
        {"1234 567", kRefused, kRefused},
        {"1  234", kRefused, kRefused},
        {"'234", kRefused, kRefused},
        {"1'234'", kRefused, kRefused},
        {"1 234 ,5", kRefused, kRefused},
        {"1 234, 5", kRefused, kRefused},
        {"1 234,5,6", kRefused, kRefused},
        {"+-5", kRefused, kRefused},
        {"- 5", kRefused, kRefused},
        {"1 234,", 1234, 1234},
        {"-0,00", 0, 0},
        {"9'999'999'999'999'999,9", kRefused, kRefused},
        {"999'999'999'999'999,9", 999999999999999.9, 999999999999999.9},
        {"1 234 567 890 123 456", kRefused, kRefused},
    };
    for (const auto& c : misplaced)
        for (const CPFileDecimalSign sign : {CPFileDecimalSign::comma, CPFileDecimalSign::either})
            ExpectReading(c.text, sign == CPFileDecimalSign::comma ? c.first : c.second,
                          ReadOrRefuse(c.text, [sign](const char* text, double* value) {
                              return CPFileStrToNum(text, value, sign, " \xCA'");
                          }), sign == CPFileDecimalSign::comma ? "comma" : "either");
    // Starts negative so that the signbit check below proves the reader stored an unsigned zero.
    double read = -1;
    ASSERT_TRUE(CPFileStrToNum("-0 000,00", &read, CPFileDecimalSign::comma, " "));
    EXPECT_FALSE(std::signbit(read));
    // The length is given explicitly because the text contains a zero byte; taken as a C string it
    // would end there and read as 1. The literal is split because "\05" would be a single octal
    // escape.
    EXPECT_FALSE(CPFileStrToNum(std::string_view("1\0"
                                                 "5",
                                                 3),
                                &read, CPFileDecimalSign::either, kCPFileBlankGrouping));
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
    // The fraction is cut towards zero, leaving -5. As a 64-bit two's complement number that is a
    // high word of all ones, -1, and a low word of 2^32 - 5.
    const comp minusFive = NumToComp(-5.9);
    EXPECT_EQ(minusFive.hi, -1);
    EXPECT_EQ(minusFive.lo, 0xFFFFFFFBu);
    // Two of these need more than 32 bits: 2^33 + 7 splits into 2 and 7, and -2^40 into -256 and
    // 0, so losing either word or the sign shows.
    for (double v : {-1250.0, std::ldexp(1.0, 33) + 7, -std::ldexp(1.0, 40)})
        EXPECT_EQ(CompToNum(NumToComp(v)), v);
}
