/*
 * Draws themed interface parts (bevelled boxes, list and table backgrounds, sliders, disclosure
 * marks) and drag feedback, building them from the primitives of a CPGraphicEnv. Most of the
 * bevelled backgrounds end in Draw3DRect or Draw3DSubRect, so a change there shows in headers,
 * placards and separators alike. The CPImpl free forms mostly call the CPGraphicEnv body by
 * qualified name, while the sub-rectangle, table header and disclosure forms draw in their own
 * way. Nothing is kept here between calls: colour, pen position, draw mode and anti-aliasing all
 * live in the environment, which must not be null, and several operations leave it changed on
 * return.
 */
#include "framework/drawing/CPThemedDrawing.h"

#include "framework/core/CPString.h"
#include "framework/core/CPStringUtils.h"
#include "framework/drawing/CPCoordinateNarrowing.h"

namespace {

// Draws a sunken outline without filling the inside: dark left and top, light right and bottom, or
// a plain black frame when inactive. With keepAntiAliasing false, anti-aliasing is still off on
// return.
void DrawSubRectSides(CPGraphicEnv* env, const Rect& r, bool active, bool keepAntiAliasing)
{
    const bool oldAntiAliasing = env->SetAntiAliasing(false);
    env->ClearDrawingMode();
    if (active) {
        env->SetForeColor(k3DDarkSideColor);
        env->MoveTo(r.left, r.bottom);
        env->LineTo(r.left, r.top);
        env->LineTo(r.right, r.top);
        env->SetForeColor(k3DLightSideColor);
        // The light stroke starts one below the top and ends one right of the left side, so it
        // does not paint over the ends of the dark stroke at the top right and bottom left
        // corners.
        env->MoveTo(r.right, CPNarrowToShort(r.top + 1));
        env->LineTo(r.right, r.bottom);
        env->LineTo(CPNarrowToShort(r.left + 1), r.bottom);
    } else {
        env->SetForeColor(kCPBlackColor);
        env->FrameRect(r);
    }
    env->ClearDrawingMode();
    if (keepAntiAliasing)
        env->SetAntiAliasing(oldAntiAliasing);
}

// Answers the picture for a header part, or null for any other part value. The corner has no
// highlighted picture, so hilited makes no difference there.
const char* TableHeaderPicture(CPTablePart part, bool hilited)
{
    switch (part) {
        case kCPTableCorner: return "table_topleft_header_bkg.tiff";
        case kCPTableColumnHeader:
            return hilited ? "table_hilited_column_header_bkg.tiff" : "table_column_header_bkg.tiff";
        case kCPTableRowHeader: return hilited ? "table_hilited_row_header_bkg.tiff" : "table_row_header_bkg.tiff";
    }
    return nullptr;
}

void DrawNamedPicture(CPGraphicEnv* env, const char* name, Rect r)
{
    CPString text(name);
    env->DrawPicture(text, r);
}

// Feedback is drawn in exclusive-or over the scheme's text colour.
class FeedbackDrawing {
public:
    // Exclusive-or undoes itself: drawing the same shape twice at the same place restores what was
    // beneath. Callers therefore erase feedback by drawing it again with the same coordinates.
    explicit FeedbackDrawing(CPGraphicEnv* env) : mEnv(env)
    {
        mEnv->ClearGraphicMode();
        mEnv->SetDrawMode(kCPDrawModeXor);
    }
    // Sets copy mode rather than the mode found at construction, so a caller that was using
    // another mode must set it again.
    ~FeedbackDrawing() { mEnv->SetDrawMode(kCPDrawModeCopy); }
    FeedbackDrawing(const FeedbackDrawing&) = delete;
    FeedbackDrawing& operator=(const FeedbackDrawing&) = delete;

private:
    CPGraphicEnv* mEnv;
};

void DrawFeedbackLine(CPGraphicEnv* env, short h1, short v1, short h2, short v2)
{
    env->MoveTo(h1, v1);
    env->LineTo(h2, v2);
}

// Red, green and blue percentages.
constexpr unsigned char kAutomaticPalette[kCPAutomaticColorCount][3] = {
    {35, 9, 73}, {9, 13, 80}, {18, 55, 13}, {100, 92, 9}, {100, 46, 9}, {93, 9, 12},  {42, 9, 69},
    {27, 9, 78}, {9, 46, 20}, {36, 64, 20}, {100, 80, 9}, {100, 57, 9}, {94, 12, 11},
};

// Maps 0..100 to 0..65535, rounding down. Multiplying before dividing keeps the precision: 35
// gives 2293725 / 100 = 22937. The product is computed as int, since it would not fit an unsigned
// short.
unsigned short PercentToComponent(unsigned char percent)
{
    return static_cast<unsigned short>(percent * 65535 / 100);
}

}  // namespace

// Default bodies of the themed operations.

void CPGraphicEnv::Draw3DRect(const Rect& r, bool active, bool pushed)
{
    const bool oldAntiAliasing = SetAntiAliasing(false);
    // Fill, inner edges and black frame must come in this order, as the fill covers the whole
    // rectangle. For a rectangle 20 high and 50 wide at 0, 0, the pushed look has its dark edge
    // along h 1 and v 1 and its content-coloured edge along h 48 and v 18. Inactive boxes have no
    // inner edges: they are filled black when pushed and white otherwise.
    if (pushed && active) {
        SetForeColor(k3DPushedContentColor);
        PaintRect(r);
        SetForeColor(k3DContentColor);
        MoveTo(CPNarrowToShort(r.right - 2), CPNarrowToShort(r.top + 1));
        LineTo(CPNarrowToShort(r.right - 2), CPNarrowToShort(r.bottom - 2));
        LineTo(CPNarrowToShort(r.left + 1), CPNarrowToShort(r.bottom - 2));
        SetForeColor(k3DDarkSideColor);
        MoveTo(CPNarrowToShort(r.left + 1), CPNarrowToShort(r.bottom - 1));
        LineTo(CPNarrowToShort(r.left + 1), CPNarrowToShort(r.top + 1));
        LineTo(r.right, CPNarrowToShort(r.top + 1));
    } else if (pushed) {
        SetBackColor(kCPBlackColor);
        EraseRect(r);
    } else if (active) {
        SetForeColor(k3DContentColor);
        PaintRect(r);
        SetForeColor(k3DLightSideColor);
        MoveTo(CPNarrowToShort(r.left + 1), CPNarrowToShort(r.bottom - 1));
        LineTo(CPNarrowToShort(r.left + 1), CPNarrowToShort(r.top + 1));
        LineTo(r.right, CPNarrowToShort(r.top + 1));
    } else {
        SetBackColor(kCPWhiteColor);
        EraseRect(r);
    }
    SetForeColor(kCPBlackColor);
    FrameRect(r);
    SetAntiAliasing(oldAntiAliasing);
    ClearDrawingMode();
}

void CPGraphicEnv::Draw3DSubRect(const Rect& r, bool active)
{
    DrawSubRectSides(this, r, active, true);
}

// The default draws nothing. CPImpDrawDragLine does the drawing for two lines, but this body does
// not call it.
void CPGraphicEnv::DrawDragLine(short, short, short, short, short, short, short, short) {}

void CPGraphicEnv::Draw3DWindowHeaderBackground(const Rect& r, bool active, bool)
{
    Draw3DRect(r, active, false);
}

void CPGraphicEnv::Draw3DPlacardBackground(const Rect& r, bool active, bool, bool)
{
    Draw3DRect(r, active, false);
}

void CPGraphicEnv::Draw3DSubPlacardBackground(const Rect& r, bool active)
{
    Draw3DSubRect(r, active);
}

void CPGraphicEnv::Draw3DListHeaderBackground(const Rect& r, bool active, bool, bool pushed, bool, bool)
{
    Draw3DRect(r, active, pushed);
}

void CPGraphicEnv::Draw3DListLinesBackground(const Rect& r, bool)
{
    SetBackColor(kCPWhiteColor);
    EraseRect(r);
}

void CPGraphicEnv::Draw3DListLineBackground(const Rect& r, bool, bool hilited, bool striped, short line)
{
    RGBColor back = kCPWhiteColor;
    if (striped) {
        if (hilited)
            back = kCPListHiliteLineColor;
        else
            back = (line % 2 != 0) ? kCPListBlueLineColor : kCPListWhiteLineColor;
    }
    SetBackColor(back);
    EraseRect(r);
}

void CPGraphicEnv::Draw3DLineSeparator(const Rect& r, bool active, bool)
{
    Draw3DRect(r, active, false);
}

void CPGraphicEnv::Draw3DTableHeaderBackground(const Rect& r, CPTablePart part, bool, bool, bool hilited, bool flat)
{
    // The flat look is drawn with primitives and returns before any picture is used; the other
    // look comes entirely from a picture.
    if (flat) {
        ClearDrawingMode();
        const bool oldAntiAliasing = SetAntiAliasing(false);
        SetForeColor(kCPLightGrayColor);
        PaintRect(r);
        SetForeColor(kCPDarkGrayColor);
        Rect frame = r;
        // A column header's frame reaches one unit into its left neighbour and a row header's one
        // unit into the row above, so a column starting at 50 is framed from 49. The fill keeps to
        // r, and the corner's frame is not moved.
        if (part == kCPTableColumnHeader)
            frame.left = CPNarrowToShort(frame.left - 1);
        else if (part == kCPTableRowHeader)
            frame.top = CPNarrowToShort(frame.top - 1);
        FrameRect(frame);
        SetAntiAliasing(oldAntiAliasing);
        return;
    }
    // A part without a picture draws nothing.
    if (const char* name = TableHeaderPicture(part, hilited))
        DrawNamedPicture(this, name, r);
}

// Draws a triangle pointing down, with its top left corner at h, v. Each row starts one further
// right and is two shorter: width 7 gives line lengths 7, 5, 3 and 1, width 8 gives 8, 6, 4 and 2.
// A width of zero or less draws nothing.
void CPGraphicEnv::Draw3DPopUpTarget(short h, short v, short width, bool)
{
    SetForeColor(kCPBlackColor);
    for (int i = 0; i < (width + 1) / 2; ++i) {
        MoveTo(CPNarrowToShort(h + i), CPNarrowToShort(v + i));
        Line(CPNarrowToShort(width - 2 * i), 0);
    }
}

// Draws count ridges, each three units thick: upright ones side by side when vertical, otherwise
// lying ones stacked downwards. r is a copy that moves along from ridge to ridge, so the caller's
// right side (vertical) or bottom (otherwise) has no effect. Two vertical ridges from left 10
// cover 10 to 13 and 13 to 16.
void CPGraphicEnv::Draw3DToolBarSlider(Rect r, bool vertical, short count, bool, bool)
{
    ClearDrawingMode();
    for (int i = 0; i < count; ++i) {
        // Set again for each ridge, because the previous one ended in the dark colour.
        SetForeColor(k3DContentColor);
        if (vertical) {
            r.right = CPNarrowToShort(r.left + 3);
            PaintRect(r);
            SetForeColor(kCPWhiteColor);
            MoveTo(r.left, r.bottom);
            LineTo(r.left, r.top);
            LineTo(CPNarrowToShort(r.left + 1), r.top);
            SetForeColor(k3DDarkSideColor);
            MoveTo(CPNarrowToShort(r.left + 2), r.top);
            LineTo(CPNarrowToShort(r.left + 2), r.bottom);
            LineTo(CPNarrowToShort(r.left + 1), r.bottom);
            r.left = CPNarrowToShort(r.left + 3);
        } else {
            r.bottom = CPNarrowToShort(r.top + 3);
            PaintRect(r);
            SetForeColor(kCPWhiteColor);
            MoveTo(r.left, r.top);
            LineTo(r.right, r.top);
            LineTo(r.right, CPNarrowToShort(r.top + 1));
            SetForeColor(k3DDarkSideColor);
            MoveTo(r.right, CPNarrowToShort(r.top + 2));
            LineTo(r.left, CPNarrowToShort(r.top + 2));
            LineTo(r.left, CPNarrowToShort(r.top + 1));
            r.top = CPNarrowToShort(r.top + 3);
        }
    }
    ClearDrawingMode();
}

void CPGraphicEnv::DrawHierarchicDisclosure(Rect r, bool, bool open)
{
    // Centres a 12 by 12 square vertically at the left of r: top 10 and bottom 30 give 40 / 2 - 6
    // = 14, so it spans 14 to 26. The rectangle's width is not considered.
    const short top = CPNarrowToShort((r.top + r.bottom) / 2 - 6);
    const Rect square{top, r.left, CPNarrowToShort(top + 12), CPNarrowToShort(r.left + 12)};
    DrawNamedPicture(this, open ? "list_disclosure_open.tiff" : "list_disclosure_closed.tiff", square);
}

// Drag feedback and caret.

void CPImpDrawCaret(CPGraphicEnv* env, short h, short v, short height)
{
    // A second call with the same values erases the caret, so calls must come in pairs with
    // unchanged position and height.
    env->ClearGraphicMode();
    env->SetDrawMode(kCPDrawModeXor);
    env->MoveTo(h, v);
    env->Line(0, height);
    env->ClearGraphicMode();
}

// Either rectangle may be null and is then skipped. Passing the old and the new rectangle together
// moves the feedback in one call; two equal rectangles cancel out.
void CPImpDrawDragRect(CPGraphicEnv* env, const Rect* a, const Rect* b)
{
    FeedbackDrawing feedback(env);
    if (a)
        env->FrameRect(*a);
    if (b)
        env->FrameRect(*b);
}

// A position of zero or less means no line. Thus (0, 40) shows a line at 40, (40, 55) moves it to
// 55 and (55, 0) removes it. A line at 0 cannot be shown.
void CPImpDrawDragVertLine(CPGraphicEnv* env, short firstH, short secondH, short top, short bottom)
{
    FeedbackDrawing feedback(env);
    for (short h : {firstH, secondH})
        if (h > 0)
            DrawFeedbackLine(env, h, top, h, bottom);
}

// Follows the same rule as the vertical form, with zero or less meaning no line.
void CPImpDrawDragHoriLine(CPGraphicEnv* env, short firstV, short secondV, short left, short right)
{
    FeedbackDrawing feedback(env);
    for (short v : {firstV, secondV})
        if (v > 0)
            DrawFeedbackLine(env, left, v, right, v);
}

// Here a line is absent when its four coordinates are all zero, so one that merely starts at 0, 0
// is still drawn.
void CPImpDrawDragLine(CPGraphicEnv* env, short h1, short v1, short h2, short v2, short h3, short v3, short h4,
                       short v4)
{
    FeedbackDrawing feedback(env);
    if (h1 != 0 || v1 != 0 || h2 != 0 || v2 != 0)
        DrawFeedbackLine(env, h1, v1, h2, v2);
    if (h3 != 0 || v3 != 0 || h4 != 0 || v4 != 0)
        DrawFeedbackLine(env, h3, v3, h4, v4);
}

// Fills r with nine pictures, so that corners keep their size while the sides and centre take up
// the rest. bh is the height of the top and bottom rows, bw the width of the left and right
// columns.
void CPDrawPictureWithBorders(CPGraphicEnv* env, const unsigned char* name, const Rect& r, short bh, short bw)
{
    const short dot = CPStrPos(name, '.', true);
    unsigned char base[256];
    unsigned char extension[256];
    // Splits the name so that the suffix goes before the extension: "frame.tiff" becomes "frame"
    // and ".tiff", and its top left piece is "frame_tl.tiff". A name without a dot just gets the
    // suffix at its end.
    if (dot > 0) {
        CPStrCopy(name, base, static_cast<short>(dot - 1));
        CPStrCopy(name, dot, extension);
    } else {
        CPStrCopy(name, base);
        CPStrClear(extension);
    }

    const short T = r.top, L = r.left, B = r.bottom, R = r.right;
    Rect centre = r;
    CPInsetRect(centre, bw, bh);
    // With r {0, 0, 40, 100}, bh 8 and bw 10, "_tl" is {0, 0, 8, 10}, "_t" {0, 10, 8, 90}, "_r"
    // {8, 90, 32, 100} and the centre {8, 10, 32, 90}. The pieces meet without overlapping as long
    // as r is at least twice bw wide and twice bh high.
    const struct {
        const char* suffix;
        Rect rect;
    } pieces[] = {
        {"_tl", {T, L, CPNarrowToShort(T + bh), CPNarrowToShort(L + bw)}},
        {"_t", {T, CPNarrowToShort(L + bw), CPNarrowToShort(T + bh), CPNarrowToShort(R - bw)}},
        {"_tr", {T, CPNarrowToShort(R - bw), CPNarrowToShort(T + bh), R}},
        {"_r", {CPNarrowToShort(T + bh), CPNarrowToShort(R - bw), CPNarrowToShort(B - bh), R}},
        {"_br", {CPNarrowToShort(B - bh), CPNarrowToShort(R - bw), B, R}},
        {"_b", {CPNarrowToShort(B - bh), CPNarrowToShort(L + bw), B, CPNarrowToShort(R - bw)}},
        {"_bl", {CPNarrowToShort(B - bh), L, B, CPNarrowToShort(L + bw)}},
        {"_l", {CPNarrowToShort(T + bh), L, CPNarrowToShort(B - bh), CPNarrowToShort(L + bw)}},
        {"_c", centre},
    };
    for (const auto& piece : pieces) {
        unsigned char pictureName[256];
        CPStrCopy(base, pictureName);
        for (const char* c = piece.suffix; *c != 0; ++c)
            CPStrConcat(pictureName, *c);
        CPStrConcat(pictureName, extension);
        Rect rect = piece.rect;
        env->DrawPicture(pictureName, rect);
    }
}

void CPImpGetAutomaticColor(short n, RGBColor* out)
{
    // Wraps n into the palette in both directions. The remainder of a negative n is negative in
    // C++, hence the added count and second remainder: -1 picks the last entry, and n equal to the
    // count the first.
    const int index = ((n % kCPAutomaticColorCount) + kCPAutomaticColorCount) % kCPAutomaticColorCount;
    const unsigned char* percent = kAutomaticPalette[index];
    *out = {PercentToComponent(percent[0]), PercentToComponent(percent[1]), PercentToComponent(percent[2])};
}

void CPImpAutomaticColor(CPGraphicEnv* env, short n, RGBColor* out)
{
    // out is written without a test, so it must be given even when just the foreground colour is
    // wanted.
    CPImpGetAutomaticColor(n, out);
    env->SetForeColor(*out);
}

// Free forms of the themed drawings.

void CPImplDraw3DRect(CPGraphicEnv* env, const Rect& r, bool active, bool pushed)
{
    // The qualified name picks this body even when the environment's class overrides it, so an
    // override can call this form without calling itself again.
    env->CPGraphicEnv::Draw3DRect(r, active, pushed);
}

void CPImplDraw3DSubRect(CPGraphicEnv* env, const Rect& r, bool active)
{
    // Unlike the method, this leaves anti-aliasing off, so a caller that needs it must turn it on
    // again.
    DrawSubRectSides(env, r, active, false);
}

void CPImplDraw3DWindowHeaderBackground(CPGraphicEnv* env, const Rect& r, bool active, bool b)
{
    env->CPGraphicEnv::Draw3DWindowHeaderBackground(r, active, b);
}

void CPImplDraw3DPlacardBackground(CPGraphicEnv* env, const Rect& r, bool active, bool b, bool c)
{
    env->CPGraphicEnv::Draw3DPlacardBackground(r, active, b, c);
}

void CPImplDraw3DSubPlacardBackground(CPGraphicEnv* env, const Rect& r, bool active)
{
    env->CPGraphicEnv::Draw3DSubPlacardBackground(r, active);
}

void CPImplDraw3DListHeaderBackground(CPGraphicEnv* env, const Rect& r, bool active, bool b, bool pushed, bool d,
                                      bool e)
{
    env->CPGraphicEnv::Draw3DListHeaderBackground(r, active, b, pushed, d, e);
}

void CPImplDraw3DListLinesBackground(CPGraphicEnv* env, const Rect& r, bool b)
{
    env->CPGraphicEnv::Draw3DListLinesBackground(r, b);
}

void CPImplDraw3DListLineBackground(CPGraphicEnv* env, const Rect& r, bool b, bool hilited, bool striped, short line)
{
    env->CPGraphicEnv::Draw3DListLineBackground(r, b, hilited, striped, line);
}

void CPImplDraw3DLineSeparator(CPGraphicEnv* env, const Rect& r, bool active, bool b)
{
    env->CPGraphicEnv::Draw3DLineSeparator(r, active, b);
}

void CPImplDraw3DTableHeaderBackground(CPGraphicEnv* env, const Rect& r, CPTablePart, bool active, bool, bool hilited,
                                       bool)
{
    // Ignores the part and the flat look and uses no picture: a highlighted header is drawn as a
    // pushed box.
    env->CPGraphicEnv::Draw3DRect(r, active, hilited);
}

void CPImplDraw3DPopUpTarget(CPGraphicEnv* env, short h, short v, short width, bool b)
{
    env->CPGraphicEnv::Draw3DPopUpTarget(h, v, width, b);
}

void CPImplDraw3DToolBarSlider(CPGraphicEnv* env, Rect r, bool vertical, short count, bool b, bool c)
{
    env->CPGraphicEnv::Draw3DToolBarSlider(r, vertical, count, b, c);
}

void CPImplDrawHierarchicDisclosure(CPGraphicEnv* env, Rect r, bool, bool open)
{
    // Uses an icon placed from the bottom of r instead of the method's centred picture: a bottom
    // of 30 puts it at v 18, whatever the top is.
    env->DrawIcon(open ? 10014u : 10010u, CPNarrowToShort(r.left + 2), CPNarrowToShort(r.bottom - 12), 16);
}
