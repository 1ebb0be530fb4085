#pragma once
// Screen geometry in 16-bit coordinates: the vertical axis first, as stored
// records and the drawing code have it.

struct Point {
    short v = 0;
    short h = 0;
};

struct Rect {
    short top = 0;
    short left = 0;
    short bottom = 0;
    short right = 0;
};

static_assert(sizeof(Point) == 4);
static_assert(sizeof(Rect) == 8);

// Left and right move inwards by dh, top and bottom by dv; negative values
// enlarge the rectangle.
inline void CPInsetRect(Rect& r, short dh, short dv)
{
    r.left = static_cast<short>(r.left + dh);
    r.right = static_cast<short>(r.right - dh);
    r.top = static_cast<short>(r.top + dv);
    r.bottom = static_cast<short>(r.bottom - dv);
}

inline void CPOffsetRect(Rect& r, short dh, short dv)
{
    r.left = static_cast<short>(r.left + dh);
    r.right = static_cast<short>(r.right + dh);
    r.top = static_cast<short>(r.top + dv);
    r.bottom = static_cast<short>(r.bottom + dv);
}
