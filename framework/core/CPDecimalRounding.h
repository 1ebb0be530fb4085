#pragma once
// The one rounding of amounts to a number of decimal places, shared by
// CPArrondi and by every text written with fixed decimals (MacNumToStr), so
// that an amount is written as it is rounded: the value is read to 15
// significant digits, then rounded half away from zero on those digits.

#include <cstdint>
#include <string>

// The units of the last of `decimals` places (0 to 6) that |value| rounds
// to, told from the value scaled to those units alone: where that scaled
// value lies far enough from a half (and below 1e13), its binary value
// decides as its digits would. False where the digits must tell.
bool CPRoundedUnitsByScaling(double value, unsigned short decimals, std::uint64_t* units);

// The units of the last of `decimals` places that a finite `value` rounds
// to on its digits, as decimal digits without leading zeros (empty when it
// rounds to zero), and whether the value is below zero.
std::string CPRoundedUnitsByDigits(double value, unsigned short decimals, bool* negative);
