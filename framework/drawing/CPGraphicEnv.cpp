/*
 * Gives the drawing surface its default text and colour behaviour, built on the few operations
 * each environment must supply. Placed text is measured with GetStringWidth, turned into a left
 * edge and baseline, and handed to DrawLeftString. The single-member style setters read the whole
 * style, change one part and write it back through SetTextStyle. The fitting operations shorten
 * the caller's length-prefixed buffer in place and hand the same pointer back, replacing a figure
 * that is too wide with marks.
 */
#include "framework/drawing/CPGraphicEnv.h"

#include "framework/core/CPStringUtils.h"
#include "framework/drawing/CPThemedDrawing.h"

#include <algorithm>

namespace {

// "..." and the one-character ellipsis of Mac Roman.
const unsigned char kThreeDots[] = {3, '.', '.', '.'};
const unsigned char kEllipsisChar = 0xC9;
// What a figure too wide for its room shows instead: cut, it would read as
// another figure.
const unsigned char kFigureMark = '#';

// Mac Roman: non-breaking space, right single quote (a thousands mark),
// pound, yen, euro.
bool IsFigureMark(unsigned char c)
{
    switch (c) {
        case ' ': case 0xCA: case '-': case '+': case '.': case ',': case '\'': case 0xD5: case '(': case ')':
        case '%': case '$': case 0xA3: case 0xB4: case 0xDB: case '/': case ':':
            return true;
        default: return false;
    }
}

// The marks that fill `width`, at least one and never more than the text had.
unsigned char* FigureMarks(CPGraphicEnv& env, unsigned char* s, short width)
{
    // The text must hold at least one character, or the clamp below would have an upper bound
    // under its lower one. CPIsFigureText ensures this, since it demands a digit.
    const unsigned char one[] = {1, kFigureMark};
    // A mark measured as 0 wide counts as 1, which keeps the division below defined. With a width
    // of 50 and marks 8 wide, "1234567" becomes six marks; a width of 5, or a negative one, still
    // gives one.
    const int markWidth = std::max<int>(1, env.GetStringWidth(one));
    // Never more marks than the text had characters: its buffer may hold no more.
    const int count = std::clamp(width / markWidth, 1, static_cast<int>(s[0]));
    s[0] = static_cast<unsigned char>(count);
    std::fill(s + 1, s + 1 + count, kFigureMark);
    return s;
}

struct TextStyle {
    unsigned short font = 0;
    unsigned short size = 12;
    unsigned char face = 0;
    unsigned short mode = 0;
};

// Goes through the virtual GetTextStyle, so the environment stays the only keeper of the style and
// nothing is cached here.
TextStyle currentStyle(CPGraphicEnv& env)
{
    TextStyle style;
    env.GetTextStyle(&style.font, &style.size, &style.face, &style.mode);
    return style;
}

void applyStyle(CPGraphicEnv& env, const TextStyle& style)
{
    env.SetTextStyle(style.font, style.size, style.face, style.mode);
}

}  // namespace

void CPGraphicEnv::ClearGraphicMode()
{
    SetForeColor(GetDefaultTextColor());
    SetBackColor(GetDefaultBackColor());
}

RGBColor CPGraphicEnv::GetDefaultBackColor()
{
    return IsDarkMode() ? kCPBlackColor : kCPWhiteColor;
}

RGBColor CPGraphicEnv::GetDefaultTextColor()
{
    return IsDarkMode() ? kCPWhiteColor : kCPBlackColor;
}

RGBColor CPGraphicEnv::GetDefaultHilitedTextColor()
{
    return kCPWhiteColor;
}

void CPGraphicEnv::ClearTextFont()
{
    SetTextStyle(0, 12, 0, 0);
}

void CPGraphicEnv::SetTextFont(unsigned short font)
{
    TextStyle style = currentStyle(*this);
    style.font = font;
    applyStyle(*this, style);
}

void CPGraphicEnv::SetTextSize(unsigned short size)
{
    TextStyle style = currentStyle(*this);
    style.size = size;
    applyStyle(*this, style);
}

void CPGraphicEnv::SetTextFace(unsigned char face)
{
    TextStyle style = currentStyle(*this);
    style.face = face;
    applyStyle(*this, style);
}

void CPGraphicEnv::SetTextMode(unsigned short mode)
{
    TextStyle style = currentStyle(*this);
    style.mode = mode;
    applyStyle(*this, style);
}

void CPGraphicEnv::DrawChar(unsigned char c)
{
    const unsigned char s[] = {1, c};
    DrawString(s);
}

void CPGraphicEnv::DrawChar(unsigned int) {}

bool CPIsFigureText(const unsigned char* s)
{
    bool digit = false;
    // One character outside the marks settles the answer: "12:30" and "(1 250.00)" are figures,
    // "12 kg" is not and gets cut like ordinary text.
    for (int i = 1; i <= s[0]; ++i) {
        if (s[i] >= '0' && s[i] <= '9')
            digit = true;
        else if (!IsFigureMark(s[i]))
            return false;
    }
    // Marks alone, such as "-", and the empty text are not figures.
    return digit;
}

// With the ellipsis the result can be up to two characters longer than the text was, as at least
// one goes and three dots come; the buffer needs that room.
unsigned char* CPGraphicEnv::SizeOnWidthString(unsigned char* s, short width, bool, bool ellipsis)
{
    // A text that fits is left whole: the dots only replace what is cut.
    if (GetStringWidth(s) <= width)
        return s;
    if (CPIsFigureText(s))
        return FigureMarks(*this, s, width);
    // The room for the dots is reserved before cutting. With a width of 100 and dots 12 wide,
    // characters go from the end until the rest measures 88 or less.
    const int dotsWidth = ellipsis ? GetStringWidth(kThreeDots) : 0;
    bool removed = false;
    while (s[0] > 0 && width < GetStringWidth(s) + dotsWidth) {
        --s[0];
        removed = true;
    }
    // An empty text loses nothing and so gets no dots, even when the width is negative.
    if (removed && ellipsis) {
        // The dots must not carry the text past 255 characters.
        if (s[0] > 255 - kThreeDots[0])
            s[0] = 255 - kThreeDots[0];
        CPStrConcat(s, kThreeDots);
    }
    return s;
}

unsigned char* CPGraphicEnv::TruncString(unsigned char* s, short width, bool, bool ellipsis)
{
    if (GetStringWidth(s) <= width)
        return s;
    if (CPIsFigureText(s))
        return FigureMarks(*this, s, width);
    if (ellipsis) {
        const unsigned char oneChar[] = {1, kEllipsisChar};
        // The single-character ellipsis takes the place of a removed character, so a text that was
        // not empty never grows, unlike with the three dots of SizeOnWidthString.
        const int ellipsisWidth = GetStringWidth(oneChar);
        while (s[0] > 0 && GetStringWidth(s) + ellipsisWidth > width)
            --s[0];
        // A character went (or the text was empty), so this one fits.
        CPStrConcat(s, kEllipsisChar);
    } else {
        while (s[0] > 0 && GetStringWidth(s) > width)
            --s[0];
    }
    return s;
}

unsigned char* CPGraphicEnv::TruncStrLeft(unsigned char* s, short width)
{
    if (GetStringWidth(s) > width && CPIsFigureText(s))
        return FigureMarks(*this, s, width);
    // Characters go from the front, so the end of the text stays visible; no ellipsis shows the
    // cut.
    while (s[0] > 0 && GetStringWidth(s) > width)
        CPStrDelete(s, 1);
    return s;
}

// Starts at the pen, which DrawLeftString leaves at the end of the text, so successive calls
// continue on the same line.
void CPGraphicEnv::DrawString(const unsigned char* s)
{
    short h, v;
    GetPenLocation(&h, &v);
    DrawLeftString(h, v, s);
}

void CPGraphicEnv::DrawCenterString(short left, short right, short v, const unsigned char* s)
{
    // The sum is worked out in int and narrowed only at the end. Between 10 and 110, a text 40
    // wide starts at 40; one wider than the room sticks out on both sides.
    const int w = GetStringWidth(s);
    DrawLeftString(static_cast<short>((left + right - w) / 2), v, s);
}

void CPGraphicEnv::DrawRightString(short right, short v, const unsigned char* s)
{
    DrawLeftString(static_cast<short>(right - GetStringWidth(s)), v, s);
}

void CPGraphicEnv::DrawJustifString(CPHJustif hj, short left, short right, CPVJustif vj, short top, short bottom,
                                    const unsigned char* s)
{
    if (s[0] == 0)
        return;
    const int w = GetStringWidth(s);
    // Left is what remains when neither other case matches, as bottom is for the vertical
    // placement below.
    int h = left;
    if (hj == kCPHJustifRight)
        h = right - w;
    else if (hj == kCPHJustifCenter)
        h = (left + right) / 2 - w / 2;

    // The text size stands for the height of the line, not the font's ascent or descent. Centred
    // between top 10 and bottom 40 at size 12, the baseline is (40 + 10 + 12) / 2 = 31.
    const int size = currentStyle(*this).size;
    int v = bottom;
    if (vj == kCPVJustifTop)
        v = top + size;
    else if (vj == kCPVJustifCenter)
        v = (bottom + top + size) / 2;
    DrawLeftString(static_cast<short>(h), static_cast<short>(v), s);
}

void CPGraphicEnv::DrawIcon(unsigned int, short, short, short) {}

void CPGraphicEnv::DrawIcon(const unsigned char* pictureName, short h, short v, short size)
{
    // Rect takes top, left, bottom, right, so v comes before h: h 20, v 10 and size 16 give 10,
    // 20, 26, 36.
    Rect r{v, h, static_cast<short>(v + size), static_cast<short>(h + size)};
    DrawPicture(pictureName, r);
}

void CPGraphicEnv::DrawHilitedIcon(unsigned int, short, short, short) {}
void CPGraphicEnv::DrawDisabledIcon(unsigned int, short, short, short) {}
void CPGraphicEnv::DrawSmallIcon(CPSmallIcon, short, short) {}
void CPGraphicEnv::DrawPicture(CPFileSpec&, Rect&) {}
void CPGraphicEnv::DrawPictureData(const void*, long, Rect&) {}
void CPGraphicEnv::DrawDocument(CPFileSpec&, Rect&) {}
void CPGraphicEnv::DrawDocument(CPPDFDocument*, Rect&, short) {}

void CPGraphicEnv::DrawOutlinedFace(const CPOutlinedFace& face)
{
    // The clip, line width, stroke colour and shadow set below all end with the matching restore,
    // so nothing leaks into later drawing.
    SaveGraphicState();
    BeginPath();
    MoveToPoint(face.corners[0]);
    for (int i = 1; i < 4; ++i)
        AddLineToPoint(face.corners[i]);
    ClosePath();
    ClipToPath();
    DrawAxialShading(face.axisFrom, face.axisTo, face.shading);

    // Clipping used up the first path, so the corners are traced again for the stroke. The clip
    // still holds, so the part of the line outside the corners is not painted.
    BeginPath();
    MoveToPoint(face.corners[0]);
    for (int i = 1; i < 4; ++i)
        AddLineToPoint(face.corners[i]);
    AddLineToPoint(face.corners[0]);
    SetLineWidth(face.outlineWidth);
    // Set only after the shading, so that the shadow falls under the outline and not under the
    // filled face.
    SetDropShadow(face.shadowDx, face.shadowDy, face.shadowBlur, face.shadowColor);
    SetStrokeColor(face.outline);
    StrokePath();
    RestoreGraphicState();
}

unsigned char* CPImplSizeOnWidthString(CPGraphicEnv* env, unsigned char* s, short width, bool b, bool ellipsis)
{
    return env->SizeOnWidthString(s, width, b, ellipsis);
}

bool CPImpCanUseColors(CPGraphicEnv* env)
{
    return env->CanUseColors();
}

short CPImpGetColorDepth(CPGraphicEnv* env)
{
    return env->GetColorDepth();
}

// Pictures and polygons are drawn through the environment's own operations.
void CPImpDrawPicture(CPGraphicEnv*, const unsigned char*, const Rect&) {}
void CPImpFramePoly(CPGraphicEnv*, Point*, short) {}
void CPImpPaintPoly(CPGraphicEnv*, Point*, short) {}
