#pragma once
// Coordinates are computed in int and handed to the drawing environment in
// short, which keeps the low 16 bits.

inline short CPNarrowToShort(int value)
{
    return static_cast<short>(value);
}
