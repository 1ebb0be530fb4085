#pragma once
// Value types shared by everything that draws: colours, wide rectangles and
// the justification codes of placed text.

#include <cstdint>
#include <functional>
#include <string>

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

// Vector drawing works in the environment's own space (vertical axis
// downwards) with double coordinates.
struct CPFloatPoint {
    double x = 0.0;
    double y = 0.0;
};

struct CPFloatSize {
    double width = 0.0;
    double height = 0.0;
};

struct CPFloatRect {
    double x = 0.0;
    double y = 0.0;
    double width = 0.0;
    double height = 0.0;
};

// Components from 0 to 1.
struct CPRGBAColor {
    float red = 0.0f;
    float green = 0.0f;
    float blue = 0.0f;
    float alpha = 1.0f;

    bool operator==(const CPRGBAColor&) const = default;
};

// A shading: its colour at each parameter t from `start` (at the first
// point or circle) to `end` (at the second). Components the function puts
// outside 0 to 1 are clamped where they are painted. Without an extension
// nothing is painted beyond that end.
struct CPShading {
    std::function<CPRGBAColor(double t)> color;
    double start = 0.0;
    double end = 1.0;
    bool extendStart = true;
    bool extendEnd = true;
};

// A convex quadrilateral shaded along an axis and outlined: the outline's
// stroke and its drop shadow are cut to the quadrilateral, so only their
// inner parts show.
struct CPOutlinedFace {
    CPFloatPoint corners[4];
    CPFloatPoint axisFrom;
    CPFloatPoint axisTo;
    CPShading shading;
    double outlineWidth = 1.0;
    CPRGBAColor outline;
    double shadowDx = 0.0;
    double shadowDy = 0.0;
    double shadowBlur = 0.0;
    CPRGBAColor shadowColor;
};

// A font by family name. A family the system lacks is drawn with the
// default of its kind (sans serif, or serif for the Times family).
struct CPTextFont {
    std::string family;
    double size = 12.0;
    bool bold = false;
};

// A text's advance and the line it stands on: height is ascent plus descent.
struct CPTextMetrics {
    double width = 0.0;
    double ascent = 0.0;
    double descent = 0.0;
    double height() const { return ascent + descent; }
};

// How an image meets what is under it: replacing it, or over it.
enum class CPImageCompositing { Copy, Over };

// Parts of a table's header area.
enum CPTablePart : unsigned char { kCPTableCorner = 0, kCPTableColumnHeader = 1, kCPTableRowHeader = 2 };

// Draw modes: normal drawing and the exclusive-or of drag feedback.
inline constexpr unsigned int kCPDrawModeCopy = 8;
inline constexpr unsigned int kCPDrawModeXor = 10;

using CPSmallIcon = short;
