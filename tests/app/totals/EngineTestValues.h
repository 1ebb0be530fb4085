#pragma once
// Values the totals engine tests share: the categories they file their
// operations under and the days they date them.

#include "framework/core/CPDate.h"

inline constexpr short kCourses = 7;
inline constexpr short kLoisirs = 8;

// A day of March 2024 unless told otherwise.
inline CPDate Day(unsigned short day, unsigned short month = 3, unsigned short year = 2024)
{
    return CPGetDate(day, month, year);
}
