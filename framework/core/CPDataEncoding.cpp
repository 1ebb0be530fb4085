/*
 * Tells whether data in a given encoding differs from the native form or needs its numbers
 * swapped.
 */
#include "framework/core/CPDataEncoding.h"

#include <bit>
#include <cstring>

// The native form is the processor's: CPEncodeNumber swaps only for
// big-endian encodings.
static_assert(std::endian::native == std::endian::little);

bool CPNeedEncoding(const CPDataEncoding& a, const CPDataEncoding& b)
{
    // The three one-byte fields leave no padding to compare; integer codes 0 and 1 differ here,
    // though neither swaps.
    return std::memcmp(&a, &b, sizeof(CPDataEncoding)) != 0;
}

bool CPNeedEncoding(const CPDataEncoding& encoding)
{
    return CPNeedEncoding(encoding, CPDataEncoding());
}

bool CPNeedByteSwapping(CPDataIntegerEncoding encoding)
{
    // Any code other than 0 and 1 swaps, not just 2.
    return encoding != 0 && encoding != kCPLittleEndianIntegers;
}

bool CPNeedByteSwapping(const CPDataEncoding& encoding)
{
    return CPNeedByteSwapping(encoding.fIntegerEncoding);
}

bool CPNeedByteSwapping(bool swap)
{
    return swap;
}

double EndianNum_Swap(double value)
{
    return CPByteSwap(value);
}
