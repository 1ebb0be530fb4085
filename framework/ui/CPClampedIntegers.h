#pragma once
// Wide values narrowed to the 16- and 32-bit integers of panes and tables:
// a value out of range becomes the nearest bound instead of wrapping.

#include <algorithm>
#include <cstdint>
#include <limits>

inline short CPClampToShort(std::int64_t value)
{
    return static_cast<short>(
        std::clamp<std::int64_t>(value, std::numeric_limits<short>::min(), std::numeric_limits<short>::max()));
}

inline std::int32_t CPClampToInt32(std::int64_t value)
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}
