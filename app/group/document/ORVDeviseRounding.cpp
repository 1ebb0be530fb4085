#include "app/group/document/ORVDeviseRounding.h"

#include <cmath>
#include <iterator>
#include <string>

#include "system/DecimalConversion.h"

namespace {

// Decimals up to which a dropped 5 rounds up.
constexpr int kRoundedDecimals = 4;

// Powers of ten a double holds exactly.
constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                   1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
// Below this every integer is a double, and so is every whole count of
// units of the last decimal that the quick path makes.
constexpr double kExactIntegers = 4503599627370496.0;  // 2^52
// How far, relative to its size, the binary product |value| x 10^places may
// lie from the exact one (half a unit in the last place, with room).
constexpr double kProductError = 1e-15;

// The rounding without decimal digits, for the many amounts whose scaled
// value lies clearly away from where the rule turns (a dropped 5 when
// rounding, a whole unit when cutting): false when it cannot say.
// The units kept are then an exact integer, and dividing it by the exact
// power of ten gives the double nearest the decimal result, as the digit
// path does.
bool RoundQuickly(double magnitude, int places, double* result)
{
    if (places >= static_cast<int>(std::size(kPowersOfTen)))
        return false;
    const double power = kPowersOfTen[places];
    const double scaled = magnitude * power;
    if (!(scaled < kExactIntegers))
        return false;
    const double units = std::floor(scaled);
    const double fraction = scaled - units;  // exact: scaled holds few integer bits
    const double margin = scaled * kProductError;
    const bool rounds = places <= kRoundedDecimals;
    // Rounding turns at a half; near a whole unit either side gives the
    // same result. Cutting turns at the whole unit.
    if (rounds ? std::fabs(fraction - 0.5) <= margin : fraction < margin || fraction > 1 - margin)
        return false;
    const double kept = rounds && fraction > 0.5 ? units + 1 : units;
    *result = kept / power;
    return true;
}

}  // namespace

double ORVRoundDeviseAmount(double value, short decimals)
{
    if (!std::isfinite(value) || value == 0)
        return value;
    const int places = decimals < 0 ? 0 : decimals;

    if (double quick = 0; RoundQuickly(std::fabs(value), places, &quick))
        return value < 0 ? -quick : quick;

    // |value| = 0.d1d2d3... x 10^exponent, the double's digits to 36
    // significant ones. A double that is not itself a number of at most 18
    // decimals lies farther from every such number than 10^-35 of its
    // magnitude, so those 36 digits give the kept digits and the first
    // dropped one exactly.
    const DecimalDigits exact = DoubleToExactDecimal(std::fabs(value));
    if (exact.exponent <= -(places + 1))
        return 0;

    // The digits up to the last decimal kept.
    const std::size_t kept = static_cast<std::size_t>(exact.exponent + places);
    if (kept >= exact.digits.size())
        return value;
    std::string units = exact.digits.substr(0, kept);
    if (places <= kRoundedDecimals && exact.digits[kept] >= '5') {
        std::size_t i = units.size();
        while (i > 0 && units[i - 1] == '9')
            units[--i] = '0';
        if (i > 0)
            ++units[i - 1];
        else
            units.insert(units.begin(), '1');
    }

    const std::size_t end = units.find_last_not_of('0');
    if (end == std::string::npos)
        return 0;
    DecimalDigits rounded;
    rounded.negative = value < 0;
    rounded.exponent = static_cast<int>(units.size()) - places;
    rounded.digits = units.substr(0, end + 1);
    return DecimalToDouble(rounded);
}
