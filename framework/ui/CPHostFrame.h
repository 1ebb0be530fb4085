#pragma once
// Frames of host views from and to the panes' 16-bit rectangles.

#include "framework/core/CPGeometry.h"
#include "framework/ui/CPPaneHost.h"

inline CPHostRect CPHostFrame(long left, long top, long width, long height)
{
    return CPHostRect{double(left), double(top), double(width), double(height)};
}

// Each side truncated toward zero to 16 bits.
inline Rect CPHostFrameToRect(const CPHostRect& frame)
{
    return Rect{CPHostCoordinate(frame.y), CPHostCoordinate(frame.x), CPHostCoordinate(frame.y + frame.height),
                CPHostCoordinate(frame.x + frame.width)};
}
