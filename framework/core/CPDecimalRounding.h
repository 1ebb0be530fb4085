#pragma once
// The one rounding of amounts to a number of decimal places, shared by
// CPArrondi and by every text written with fixed decimals (MacNumToStr), so
// that an amount is written as it is rounded: the value is read to 15
// significant digits, then rounded half away from zero on those digits.

#include <cmath>
#include <cstdint>
#include <iterator>
#include <string>

// The units of the last of `decimals` places (0 to 6) that |value| rounds
// to, told from the value scaled to those units alone: where that scaled
// value lies far enough from a half (and below 1e13), its binary value
// decides as its digits would. False where the digits must tell. Inline:
// every amount a statement's load writes passes here.
inline bool CPRoundedUnitsByScaling(double value, unsigned short decimals, std::uint64_t* units)
{
    static constexpr double kScales[] = {1, 10, 100, 1e3, 1e4, 1e5, 1e6};
    if (decimals >= std::size(kScales))
        return false;
    // The digits' rounding reads the value to 15 significant digits, which
    // may move it by up to 5e-15 of itself, and the scaling adds at most
    // half an ulp: a scaled value that far or more from a half rounds the
    // same both ways.
    const double scaled = std::fabs(value) * kScales[decimals];
    if (!(scaled < 1e13))
        return false;
    // Below 1e13 the integer part is exact as a 64-bit integer: its cast is
    // the floor, without a call.
    const double whole = static_cast<double>(static_cast<std::int64_t>(scaled));
    const double fraction = scaled - whole;
    if (std::fabs(fraction - 0.5) <= scaled * 1e-14 + 1e-9)
        return false;
    *units = static_cast<std::uint64_t>(whole) + (fraction > 0.5 ? 1 : 0);
    return true;
}

// The units of the last of `decimals` places that a finite `value` rounds
// to on its digits, as decimal digits without leading zeros (empty when it
// rounds to zero), and whether the value is below zero.
std::string CPRoundedUnitsByDigits(double value, unsigned short decimals, bool* negative);
