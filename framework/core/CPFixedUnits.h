#pragma once
// Amounts written from a whole number of units of their last decimal, as
// MacNumToStr writes them: inline, since a statement's load writes every
// one of its amounts this way.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "framework/core/CPDecimalRounding.h"

// The digits MacNumToStr gives `value` at `decimals` (0 to 6) as a whole
// number of units of the last one, and whether its text has a "-", where
// they are told without the exact reading (most values: those far enough
// from halfway between two texts). False otherwise: MacNumToStr tells.
inline bool CPFixedUnits(double value, long decimals, std::uint64_t* units, bool* negative)
{
    // As MacNumToStr takes it.
    if (value > -1e-7 && value < 1e-7)
        value = 0;
    if (decimals < 0 || decimals > 6 || !CPRoundedUnitsByScaling(value, static_cast<unsigned short>(decimals), units))
        return false;
    *negative = value < 0 && *units != 0;
    return true;
}

// The text of `units` of the last of `decimals` digits (0 to 6): "-" when
// `negative`, at least one integer digit, then `point` and the decimals
// when there are any; written to `out`, which has room for 32 bytes, and
// its length returned.
inline std::size_t CPFixedUnitsText(std::uint64_t units, bool negative, int decimals, char point, char* out)
{
    // "00" to "99", two characters each.
    static constexpr char kPairs[] =
        "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
        "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
        "8081828384858687888990919293949596979899";
    static constexpr std::uint64_t kPowers[] = {1ull,
                                                10ull,
                                                100ull,
                                                1000ull,
                                                10000ull,
                                                100000ull,
                                                1000000ull,
                                                10000000ull,
                                                100000000ull,
                                                1000000000ull,
                                                10000000000ull,
                                                100000000000ull,
                                                1000000000000ull,
                                                10000000000000ull,
                                                100000000000000ull,
                                                1000000000000000ull,
                                                10000000000000000ull,
                                                100000000000000000ull,
                                                1000000000000000000ull,
                                                10000000000000000000ull};
    // The length told first, so that the digits go straight to their place,
    // from the last back, two at a time. The count of digits from that of
    // bits: 1233/4096 is just below log10(2), so `guess` is the count or
    // one less.
    const int bits = 64 - std::countl_zero(units | 1);
    const int guess = (bits * 1233) >> 12;
    int digits = guess + (units >= kPowers[guess] ? 1 : 0);
    if (digits < decimals + 1)
        digits = decimals + 1;
    const std::size_t length =
        static_cast<std::size_t>(digits) + (decimals > 0 ? 1 : 0) + (negative ? 1 : 0);
    char* at = out + length;
    // Most amounts' units fit 32 bits, whose divisions by 100 cost less.
    const auto write = [&](auto rest) {
        const auto pair = [&](unsigned two) {
            at -= 2;
            std::memcpy(at, kPairs + 2 * two, 2);
        };
        int written = 0;
        for (; written + 2 <= decimals; written += 2, rest /= 100)
            pair(static_cast<unsigned>(rest % 100));
        if (written < decimals) {
            *--at = static_cast<char>('0' + rest % 10);
            rest /= 10;
        }
        if (decimals > 0)
            *--at = point;
        for (; rest >= 100; rest /= 100)
            pair(static_cast<unsigned>(rest % 100));
        if (rest >= 10)
            pair(static_cast<unsigned>(rest));
        else
            *--at = static_cast<char>('0' + rest);
    };
    if (units <= UINT32_MAX)
        write(static_cast<std::uint32_t>(units));
    else
        write(units);
    if (negative)
        *--at = '-';
    return length;
}
