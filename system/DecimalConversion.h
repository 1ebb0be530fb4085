#pragma once

// Exact conversion between doubles and decimal digits.

#include <string>

// value = (negative ? -1 : 1) * 0.d1d2d3... * 10^exponent, where digits
// holds d1d2d3... with no leading or trailing zeros. Zero has empty digits
// and exponent 0. Infinities and NaNs have no decimal form: the conversions
// throw std::domain_error for them, and std::invalid_argument for a digit
// count out of range or digits other than '0' to '9'.
struct DecimalDigits {
    bool negative = false;
    int exponent = 0;
    std::string digits;
};

// The largest number of significant digits the conversions give.
inline constexpr int kMaxDecimalDigits = 36;

// The shortest decimal digits that read back to the same double, or when
// that needs more than maxDigits (1 to kMaxDecimalDigits), the double's
// exact value rounded to nearest (ties to even) at maxDigits digits.
// 2.675 gives "2675" with exponent 1, though the double is 2.67499999...
DecimalDigits DoubleToDecimal(double value, int maxDigits = 17);

// The double's exact binary value in decimal, rounded to nearest (ties to
// even) at maxDigits (1 to kMaxDecimalDigits) significant digits: 2.675
// gives "267499999999999982236431605997495353" at 36 digits.
DecimalDigits DoubleToExactDecimal(double value, int maxDigits = kMaxDecimalDigits);

// The double nearest to the decimal value (round half-even); out-of-range
// values give zero or infinity with the sign.
double DecimalToDouble(const DecimalDigits& decimal);
