#pragma once
// Whether a point of a pane falls in one of its 16-bit rectangles, as the
// hosts test the area a tool tip stays valid in.

#include "framework/core/CPGeometry.h"

// The top and left edges are inside, the bottom and right ones outside.
inline bool RectContains(const Rect& r, Point p)
{
    return p.v >= r.top && p.v < r.bottom && p.h >= r.left && p.h < r.right;
}
