#pragma once
// Host coordinates (doubles) as the whole pixels of Qt's widgets.

#include "framework/ui/CPPaneHost.h"

#include <QtCore/QRect>

#include <algorithm>
#include <cmath>

// Truncated toward zero and kept within a billion either way; 0 for what is
// not a finite number.
inline int Pixels(double value)
{
    return std::isfinite(value) ? static_cast<int>(std::clamp(value, -1e9, 1e9)) : 0;
}

// Each coordinate as Pixels gives it, the size never negative.
inline QRect PixelRect(const CPHostRect& r)
{
    return QRect(Pixels(r.x), Pixels(r.y), std::max(0, Pixels(r.width)), std::max(0, Pixels(r.height)));
}
