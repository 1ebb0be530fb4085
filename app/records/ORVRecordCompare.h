#pragma once

// Orders of record fields that the sort keys of several records share:
// answers below zero, zero or above zero as the first comes before, with or
// after the second.

#include <cstddef>

#include "app/records/ORVRecordLayout.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPStringUtils.h"

// Two text fields of one size, by code point.
template <std::size_t N>
long ORVCompareTexts(const unsigned char (&a)[N], const unsigned char (&b)[N])
{
    unsigned char textA[256];
    unsigned char textB[256];
    return CPStrCompare(ORVReadTextField(a, textA), ORVReadTextField(b, textB));
}

// Two dates by local calendar day, the time of day not counting.
long ORVCompareDays(CPDate a, CPDate b);

inline long ORVCompareNumbers(long a, long b)
{
    return a < b ? -1 : (a > b ? 1 : 0);
}
