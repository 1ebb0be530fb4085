/*
 * Pins the conversions between doubles and decimal digit strings, in both directions, with tables
 * of literal cases. A result is a sign, a digit string and an exponent that places the point in
 * front of the first digit: "2675" with exponent 1 is 0.2675 times ten, or 2.675. Two tests fix
 * the digits produced, one reads digits back to doubles, and the last lists input that must end in
 * an exception.
 */
#include "system/DecimalConversion.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace {

// The checks do not stop at the first mismatch, so one bad case reports its sign, exponent and
// digits together.
void expectDigits(const DecimalDigits& d, bool negative, int exponent, const char* digits, const char* what)
{
    EXPECT_EQ(d.negative, negative) << what;
    EXPECT_EQ(d.exponent, exponent) << what;
    EXPECT_EQ(d.digits, digits) << what;
}

}  // namespace

TEST(DecimalConversion, DoublesGiveTheirShortestDigits)
{
    // maxDigits is a ceiling, as trailing zeros are dropped. 9.9999 cut to 3 digits rounds to
    // 10.0, which moves the exponent from 1 to 2 and leaves "1". The halfway values 0.125 and
    // 0.375 go to the even digit, 12 and 38. Zero has no digits and loses its sign.
    const struct {
        double value;
        int maxDigits;
        bool negative;
        int exponent;
        const char* digits;
    } cases[] = {
        {2.675, 17, false, 1, "2675"},
        {1.005, 17, false, 1, "1005"},
        {0.1, 17, false, 0, "1"},
        {1e-7, 17, false, -6, "1"},
        {-2.5, 17, true, 1, "25"},
        {-1234567.891, 17, true, 7, "1234567891"},
        {0.1 + 0.2, 17, false, 0, "30000000000000004"},
        {1.0 / 3, 36, false, 0, "3333333333333333"},
        {0.0, 17, false, 0, ""},
        {-0.0, 17, false, 0, ""},
        {5e-324, 17, false, -323, "5"},
        // Fewer digits than the shortest form: the double's own value rounded.
        {1.0 / 3, 5, false, 0, "33333"},
        {2.675, 3, false, 1, "267"},
        {9.9999, 3, false, 2, "1"},
        {0.125, 2, false, 0, "12"},
        {-0.375, 2, true, 0, "38"},
    };
    for (const auto& c : cases)
        expectDigits(DoubleToDecimal(c.value, c.maxDigits), c.negative, c.exponent, c.digits,
                     std::to_string(c.value).c_str());
}

TEST(DecimalConversion, ExactDigitsShowTheBinaryValue)
{
    // The last digit kept is rounded: 2.675 continues ...82236, so 20 digits end in 8224.
    const struct {
        double value;
        int maxDigits;
        bool negative;
        int exponent;
        const char* digits;
    } cases[] = {
        {2.675, 36, false, 1, "267499999999999982236431605997495353"},
        {1.005, 36, false, 1, "100499999999999989341858963598497212"},
        {0.1, 36, false, 0, "100000000000000005551115123125782702"},
        {-0.3, 36, true, 0, "299999999999999988897769753748434596"},
        {2.675, 20, false, 1, "26749999999999998224"},
        {0.5, 36, false, 0, "5"},
        {1e-7, 1, false, -6, "1"},
    };
    for (const auto& c : cases)
        expectDigits(DoubleToExactDecimal(c.value, c.maxDigits), c.negative, c.exponent, c.digits,
                     std::to_string(c.value).c_str());
}

TEST(DecimalConversion, DigitsReadBackToTheNearestDouble)
{
    for (const double value :
         {2.675, 1.005, 0.1, 1e-7, -2.5, -0.3, 1.0 / 3, 5e-324, DBL_MAX, -DBL_MIN, 123456789.125}) {
        EXPECT_EQ(DecimalToDouble(DoubleToDecimal(value)), value) << value;
        EXPECT_EQ(DecimalToDouble(DoubleToExactDecimal(value)), value) << value;
    }

    // The tie lies exactly between 1.0 and the next double, and one more nonzero digit at the far
    // end tips it upwards, so no digit may be ignored.
    const struct {
        bool negative;
        int exponent;
        const char* digits;
        double value;
    } cases[] = {
        {false, 1, "100000000000000011102230246251565404236316680908203125", 1.0},  // tie: to even
        {false, 1, "1000000000000000111022302462515654042363166809082031251", 1.0 + DBL_EPSILON},
        {false, 0, "100000000000000005551115123125782702", 0.1},
        {true, 1, "0025", -0.025},  // leading zeros
        {false, 7, "", 0.0},
        {false, 400, "1", HUGE_VAL},
        {true, 400, "1", -HUGE_VAL},
        {false, -400, "1", 0.0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DecimalToDouble({c.negative, c.exponent, c.digits}), c.value) << c.digits << "e" << c.exponent;
    // -0.0 equals 0.0 in a comparison, so the sign kept on underflow needs its own check.
    EXPECT_TRUE(std::signbit(DecimalToDouble({true, -400, "1"})));
}

TEST(DecimalConversion, RefusesWhatHasNoDecimalForm)
{
    EXPECT_THROW(DoubleToDecimal(std::numeric_limits<double>::infinity()), std::domain_error);
    EXPECT_THROW(DoubleToExactDecimal(std::numeric_limits<double>::quiet_NaN()), std::domain_error);
    EXPECT_THROW(DoubleToDecimal(1.5, 0), std::invalid_argument);
    EXPECT_THROW(DoubleToExactDecimal(1.5, 37), std::invalid_argument);
    EXPECT_THROW(DecimalToDouble({false, 1, "1a"}), std::invalid_argument);
    EXPECT_THROW(DecimalToDouble({false, 1, "-1"}), std::invalid_argument);
}
