/*
 * Converts between doubles and digit strings through std::to_chars and std::from_chars, which do
 * all the rounding and ignore the locale. Towards decimal, the arguments are checked, zero is
 * answered directly, and the scientific text is taken apart into digits and exponent. The way back
 * writes the digits as an integer with a power of ten and parses that.
 */
#include "system/DecimalConversion.h"

#include <charconv>
#include <cmath>
#include <stdexcept>
#include <string_view>
#include <system_error>

namespace {

void checkConvertible(double value, int maxDigits)
{
    if (!std::isfinite(value))
        throw std::domain_error("an infinity or NaN has no decimal form");
    if (maxDigits < 1 || maxDigits > kMaxDecimalDigits)
        throw std::invalid_argument("decimal digit count out of range");
}

// Writes |value| (non-zero, finite) in scientific form, "d.ddde+x", with
// the shortest round-tripping digits or, given a precision, that many
// digits after the first, and reads the form back into digits and exponent.
DecimalDigits scientificDigits(double value, int precision = -1)
{
    // Ample: the longest text has 36 digits, a point, an 'e', a sign and three exponent digits, 42
    // characters.
    char buffer[64];
    const double magnitude = std::fabs(value);
    const std::to_chars_result written =
        precision < 0
            ? std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific)
            : std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific, precision);
    if (written.ec != std::errc())
        throw std::runtime_error("decimal conversion failed");
    const std::string_view text(buffer, static_cast<std::size_t>(written.ptr - buffer));
    const std::size_t e = text.find('e');

    DecimalDigits result;
    result.negative = std::signbit(value);
    for (const char c : text.substr(0, e))
        if (c != '.')
            result.digits += c;
    // A fixed precision pads with zeros: 2.5 at four digits is "2.500e+00" and becomes "25". The
    // value is non-zero, so its first digit stops the loop.
    while (!result.digits.empty() && result.digits.back() == '0')
        result.digits.pop_back();

    int exponent10 = 0;
    std::string_view exponentText = text.substr(e + 1);
    // from_chars accepts a minus sign but no plus.
    if (!exponentText.empty() && exponentText.front() == '+')
        exponentText.remove_prefix(1);
    std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent10);
    // d.ddd x 10^x is 0.dddd x 10^(x+1).
    result.exponent = exponent10 + 1;
    return result;
}

}  // namespace

DecimalDigits DoubleToDecimal(double value, int maxDigits)
{
    checkConvertible(value, maxDigits);
    // Also true for -0.0, whose sign is dropped. Zero must not go further: trimming would empty
    // its digits but leave exponent 1.
    if (value == 0)
        return {};
    DecimalDigits shortest = scientificDigits(value);
    if (static_cast<int>(shortest.digits.size()) <= maxDigits)
        return shortest;
    // Rounds the double again, not the shortest digits, which would round twice. At three digits
    // 2.675 gives "267", since the double lies just below; "2675" rounded to even would give
    // "268".
    return scientificDigits(value, maxDigits - 1);
}

DecimalDigits DoubleToExactDecimal(double value, int maxDigits)
{
    checkConvertible(value, maxDigits);
    if (value == 0)
        return {};
    return scientificDigits(value, maxDigits - 1);
}

double DecimalToDouble(const DecimalDigits& decimal)
{
    std::string_view digits = decimal.digits;
    for (const char c : digits)
        if (c < '0' || c > '9')
            throw std::invalid_argument("decimal digits must be 0 to 9");
    long long exponent = decimal.exponent;
    // Each zero dropped after the point costs one power of ten: "0025" with exponent 3 becomes
    // "25" with exponent 1, both 2.5.
    while (!digits.empty() && digits.front() == '0') {
        digits.remove_prefix(1);
        --exponent;
    }
    if (digits.empty())
        return 0.0;

    // 0.d1...dn x 10^e is the integer d1...dn x 10^(e-n).
    const std::string text =
        std::string(digits) + 'e' + std::to_string(exponent - static_cast<long long>(digits.size()));
    double value = 0;
    const std::from_chars_result read = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars leaves the value untouched here. With a non-zero first digit the number is at
    // least 10^(exponent-1) and below 10^exponent, so a positive exponent means overflow and any
    // other underflow.
    if (read.ec == std::errc::result_out_of_range)
        value = exponent > 0 ? HUGE_VAL : 0.0;
    else if (read.ec != std::errc() || read.ptr != text.data() + text.size())
        throw std::invalid_argument("decimal value cannot be read");
    return decimal.negative ? -value : value;
}
