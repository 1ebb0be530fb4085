#pragma once
// Value types shared by everything that draws: colours, wide rectangles and
// the justification codes of placed text.

#include <cstdint>

// 0 is none of a component, 65535 all of it.
struct RGBColor {
    unsigned short red = 0;
    unsigned short green = 0;
    unsigned short blue = 0;

    bool operator==(const RGBColor&) const = default;
};
static_assert(sizeof(RGBColor) == 6);

// For images taller or wider than 32767.
struct CPLongRect {
    std::int64_t top = 0;
    std::int64_t left = 0;
    std::int64_t bottom = 0;
    std::int64_t right = 0;
};

enum CPHJustif : short { kCPHJustifLeft = 1, kCPHJustifRight = 2, kCPHJustifCenter = 3 };
enum CPVJustif : short { kCPVJustifTop = 1, kCPVJustifBottom = 2, kCPVJustifCenter = 3 };

// Parts of a table's header area.
enum CPTablePart : unsigned char { kCPTableCorner = 0, kCPTableColumnHeader = 1, kCPTableRowHeader = 2 };

// Draw modes: normal drawing and the exclusive-or of drag feedback.
inline constexpr unsigned int kCPDrawModeCopy = 8;
inline constexpr unsigned int kCPDrawModeXor = 10;

using CPSmallIcon = short;
