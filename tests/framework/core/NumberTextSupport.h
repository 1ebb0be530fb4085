#pragma once
// Numbers as texts for the tests that hold a reading or a writing of
// numbers to the standard one: a generator of steady pseudo-random numbers,
// and decimal texts of a given number of digits made from it.

#include <cstdint>
#include <string>

// The same numbers for the same seed on every machine (xorshift).
class TestRandom {
public:
    explicit TestRandom(std::uint64_t seed) : mState(seed) {}
    std::uint64_t Next()
    {
        mState ^= mState << 13;
        mState ^= mState >> 7;
        mState ^= mState << 17;
        return mState;
    }

private:
    std::uint64_t mState;
};

// A text of `digits` decimal digits, `fraction` of them after a ".", half
// of them negative; all zeros when `zeros`.
inline std::string RandomDecimalText(TestRandom& random, int digits, int fraction, bool zeros = false)
{
    std::string text = random.Next() % 2 ? "-" : "";
    for (int d = 0; d < digits; ++d) {
        if (d == digits - fraction && fraction > 0)
            text += '.';
        text += static_cast<char>('0' + (zeros ? 0 : random.Next() % 10));
    }
    return text;
}
