#pragma once
// What the display tests share.

#include "framework/core/CPGeometry.h"
#include "framework/ui/CPPaneHost.h"

#include <vector>

// A rectangle as its top, left, bottom and right, for comparisons.
inline std::vector<short> RectSides(const Rect& r)
{
    return {r.top, r.left, r.bottom, r.right};
}

// A platform frame as its x, y, width and height.
inline std::vector<double> FrameSides(const CPHostRect& r)
{
    return {r.x, r.y, r.width, r.height};
}
