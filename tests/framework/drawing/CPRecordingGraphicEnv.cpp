/*
 * Turns calls on a drawing environment into lines of text and keeps just enough state for later
 * calls and tests to read back. An override first hands its name and arguments to record, which
 * formats them through AppendArgument and appends one string to mLog. Depending on the call, it
 * then stops, reads or updates fields, or runs the CPGraphicEnv body, whose virtual calls come
 * back through these overrides and add their own entries. Recording has to come first, or a nested
 * call would be logged ahead of the call that caused it.
 */
#include "tests/framework/drawing/CPRecordingGraphicEnv.h"

#include <algorithm>
#include <cstdio>
#include <type_traits>

#include "framework/drawing/CPCoordinateNarrowing.h"

namespace {

// A polygon argument: its points in order.
struct PointList {
    // Borrowed from the caller and read only while record runs; nothing keeps the pointer
    // afterwards.
    const Point* points;
    // Not negative when built by ListPoints, and 0 when points is null, so the loop that prints
    // the points needs no checks of its own.
    short count;
};

// Picks the log form at compile time from the exact type T, so const unsigned char* prints as text
// while unsigned char* prints as ptr. The floating-point point, rectangle, colour and font types
// call it again for their parts.
template <typename T>
void AppendArgument(std::string& out, const T& value)
{
    // bool must be tested before the integral branch: it is an integral type too and would
    // otherwise log as 1 or 0.
    if constexpr (std::is_same_v<T, bool>) {
        out += value ? "true" : "false";
    } else if constexpr (std::is_enum_v<T> || std::is_integral_v<T>) {
        // Enums log as their number and characters as their code, so drawing the character 'A'
        // gives DrawChar(65).
        out += std::to_string(static_cast<long long>(value));
    } else if constexpr (std::is_floating_point_v<T>) {
        // %g keeps six significant digits and drops trailing zeros: 1.0 logs as 1, 0.5 as 0.5 and
        // 1234567.0 as 1.23457e+06. The longest such result fits well inside 32 bytes.
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(value));
        out += buffer;
    } else if constexpr (std::is_same_v<T, RGBColor>) {
        out += "(" + std::to_string(value.red) + "," + std::to_string(value.green) + "," + std::to_string(value.blue) +
               ")";
    } else if constexpr (std::is_same_v<T, Rect>) {
        out += std::to_string(value.top) + "," + std::to_string(value.left) + "," + std::to_string(value.bottom) + "," +
               std::to_string(value.right);
    } else if constexpr (std::is_same_v<T, PointList>) {
        // Points are written h:v with spaces between them, since commas already separate
        // arguments. Two points at h 10, v 20 and h 30, v 40 give [10:20 30:40], and no points
        // give [].
        out += "[";
        for (short i = 0; i < value.count; ++i) {
            if (i > 0)
                out += " ";
            out += std::to_string(value.points[i].h) + ":" + std::to_string(value.points[i].v);
        }
        out += "]";
    } else if constexpr (std::is_same_v<T, CPFloatPoint>) {
        AppendArgument(out, value.x);
        out += ":";
        AppendArgument(out, value.y);
    } else if constexpr (std::is_same_v<T, CPFloatRect>) {
        // A rectangle at 1,2 that is 30 wide and 40 high logs as 1:2:30x40, a single argument
        // without commas.
        AppendArgument(out, value.x);
        out += ":";
        AppendArgument(out, value.y);
        out += ":";
        AppendArgument(out, value.width);
        out += "x";
        AppendArgument(out, value.height);
    } else if constexpr (std::is_same_v<T, CPRGBAColor>) {
        out += "(";
        AppendArgument(out, value.red);
        out += ",";
        AppendArgument(out, value.green);
        out += ",";
        AppendArgument(out, value.blue);
        out += ",";
        AppendArgument(out, value.alpha);
        out += ")";
    } else if constexpr (std::is_same_v<T, CPTextFont>) {
        // The family is not quoted, and the weight is written only when bold: size 12 Times gives
        // "Times 12" or "Times 12 bold".
        out += value.family + " ";
        AppendArgument(out, value.size);
        if (value.bold)
            out += " bold";
    } else if constexpr (std::is_same_v<T, std::string>) {
        out += '"' + value + '"';
    } else if constexpr (std::is_same_v<T, const unsigned char*>) {
        // Byte 0 holds the length and the text starts at byte 1, so no terminator is needed. A
        // null pointer logs as "", the same as an empty string.
        out += '"';
        if (value)
            out.append(reinterpret_cast<const char*>(value + 1), value[0]);
        out += '"';
    } else {
        // Other pointers log only whether they are null, because an address can change from run to
        // run and could not be compared in a test. The assertion depends on T, so it fires only
        // when an unsupported type is actually passed.
        static_assert(std::is_pointer_v<T>, "no log form for this argument");
        out += value ? "ptr" : "null";
    }
}

// Turns a null pointer or a negative count into an empty list, so the points are not read in
// either case. FramePoly(nullptr, 3) therefore logs FramePoly([]).
PointList ListPoints(const Point* points, short count)
{
    return PointList{points, points ? std::max<short>(count, 0) : short(0)};
}

// Adds const to the pointer type. record deduces the exact type of each argument, so a plain
// unsigned char* would miss the string branch of AppendArgument and log as ptr.
const unsigned char* AsText(const unsigned char* s)
{
    return s;
}

}  // namespace

// Formats the arguments from left to right and appends the finished entry to mLog. It relies on
// helpers private to this source file, so calls to it belong here. An argument type needs a branch
// in AppendArgument, or the call does not compile.
template <typename... Args>
void CPRecordingGraphicEnv::record(const char* name, const Args&... args)
{
    std::string entry = name;
    entry += "(";
    // The fold adds the comma, then the argument, then clears the flag, so a comma precedes every
    // argument but the first. With no arguments it expands to nothing and leaves the flag unused,
    // hence maybe_unused; the entry is then Name().
    [[maybe_unused]] bool first = true;
    ((entry += first ? "" : ",", AppendArgument(entry, args), first = false), ...);
    entry += ")";
    mLog.push_back(std::move(entry));
}

// Starts with the clip equal to the frame and with colours that suit the mode: white on black when
// dark, black on white otherwise. ClearDrawingMode repeats this colour choice, so change both
// together.
CPRecordingGraphicEnv::CPRecordingGraphicEnv(Rect frame, bool darkMode)
    : mFrame(frame), mClip(frame), mDarkMode(darkMode)
{
    // -1 marks a character with no width of its own; 0 could not serve as the mark because it is a
    // valid width.
    std::fill(std::begin(mCharWidths), std::end(mCharWidths), short(-1));
    mForeColor = darkMode ? RGBColor{65535, 65535, 65535} : RGBColor{0, 0, 0};
    mBackColor = darkMode ? RGBColor{0, 0, 0} : RGBColor{65535, 65535, 65535};
}

// Any unsigned char value is a valid index into the table. A negative width puts the character
// back on the default, since the methods that read the table accept only widths of 0 or more.
void CPRecordingGraphicEnv::SetCharWidth(unsigned char c, short width)
{
    mCharWidths[c] = width;
}

// Compares whole names, the part before the first parenthesis, so asking for DrawIcon does not
// return DrawHilitedIcon entries. Use the logged name where it differs from the method's, such as
// DrawWideChar or DrawPictureFile. The result holds copies and stays valid after ClearLog; an
// empty list of names gives an empty result.
std::vector<std::string> CPRecordingGraphicEnv::Calls(std::initializer_list<std::string_view> names) const
{
    std::vector<std::string> calls;
    for (const std::string& entry : mLog) {
        const std::string_view name = std::string_view(entry).substr(0, entry.find('('));
        if (std::find(names.begin(), names.end(), name) != names.end())
            calls.push_back(entry);
    }
    return calls;
}

// There is no native context behind this environment, so the answer is null.
void* CPRecordingGraphicEnv::GetContext()
{
    record("GetContext");
    return nullptr;
}

// Changes no field itself: a field of this class changes here only if the base body calls back
// into an override that sets it.
void CPRecordingGraphicEnv::ClearGraphicMode()
{
    record("ClearGraphicMode");
    CPGraphicEnv::ClearGraphicMode();
}

void CPRecordingGraphicEnv::GetPenLocation(short* h, short* v)
{
    // Unlike GetPen, this query leaves an entry, so code that asks for the pen position shows up
    // in the log.
    record("GetPenLocation");
    *h = mPen.h;
    *v = mPen.v;
}

void CPRecordingGraphicEnv::SetPenLocation(short h, short v)
{
    record("SetPenLocation", h, v);
    // Point holds v before h, the reverse of the parameters: SetPenLocation(10, 20) logs 10,20 and
    // stores Point{20, 10}.
    mPen = Point{v, h};
}

void CPRecordingGraphicEnv::Move(short dh, short dv)
{
    record("Move", dh, dv);
    // The sums are computed as int, and brace initialisation does not accept an implicit narrowing
    // to short, so each one is converted explicitly.
    mPen = Point{CPNarrowToShort(mPen.v + dv), CPNarrowToShort(mPen.h + dh)};
}

void CPRecordingGraphicEnv::MoveTo(short h, short v)
{
    record("MoveTo", h, v);
    mPen = Point{v, h};
}

void CPRecordingGraphicEnv::SetClipRect(Rect r)
{
    record("SetClipRect", r);
    // Replaces the old clip instead of intersecting with it, and does not limit the new one to the
    // frame.
    mClip = r;
}

bool CPRecordingGraphicEnv::CanUseColors()
{
    record("CanUseColors");
    return true;
}

short CPRecordingGraphicEnv::GetColorDepth()
{
    record("GetColorDepth");
    // A fixed answer, like that of CanUseColors, so the log does not depend on the display the
    // tests run on.
    return 24;
}

bool CPRecordingGraphicEnv::IsDarkMode()
{
    record("IsDarkMode");
    return mDarkMode;
}

RGBColor CPRecordingGraphicEnv::GetDefaultBackColor()
{
    record("GetDefaultBackColor");
    // The colour comes from the base body, not from mBackColor, so an earlier SetBackColor does
    // not show here unless that body looks for it.
    return CPGraphicEnv::GetDefaultBackColor();
}

RGBColor CPRecordingGraphicEnv::GetDefaultTextColor()
{
    record("GetDefaultTextColor");
    return CPGraphicEnv::GetDefaultTextColor();
}

RGBColor CPRecordingGraphicEnv::GetDefaultHilitedTextColor()
{
    record("GetDefaultHilitedTextColor");
    return CPGraphicEnv::GetDefaultHilitedTextColor();
}

void CPRecordingGraphicEnv::SetForeColor(const RGBColor& c)
{
    record("SetForeColor", c);
    mForeColor = c;
}

void CPRecordingGraphicEnv::SetBackColor(const RGBColor& c)
{
    record("SetBackColor", c);
    mBackColor = c;
}

// Returns the old setting so that a caller can put it back afterwards. The first call returns
// true, the initial value.
bool CPRecordingGraphicEnv::SetAntiAliasing(bool on)
{
    record("SetAntiAliasing", on);
    const bool previous = mAntiAliasing;
    mAntiAliasing = on;
    return previous;
}

void CPRecordingGraphicEnv::SetShadow(bool on, float dx, float dy, float blur)
{
    record("SetShadow", on, dx, dy, blur);
}

void CPRecordingGraphicEnv::SetPenWidth(float width)
{
    record("SetPenWidth", width);
    mPenWidth = width;
}

// Restores the pen, both colours and the text style by writing the fields directly, so it adds one
// entry and no nested ones. The draw mode, pen width, antialiasing and clip keep their values.
void CPRecordingGraphicEnv::ClearDrawingMode()
{
    record("ClearDrawingMode");
    mPen = Point{};
    mForeColor = mDarkMode ? RGBColor{65535, 65535, 65535} : RGBColor{0, 0, 0};
    mBackColor = mDarkMode ? RGBColor{0, 0, 0} : RGBColor{65535, 65535, 65535};
    mFont = 0;
    mSize = 12;
    mFace = 0;
    mMode = 0;
}

void CPRecordingGraphicEnv::SetDrawMode(unsigned int mode)
{
    record("SetDrawMode", mode);
    mDrawMode = mode;
}

// Moves the pen by the offset just as Move does, so consecutive calls chain: from h 10, v 10,
// Line(5, 0) and then Line(0, 5) end at h 15, v 15.
void CPRecordingGraphicEnv::Line(short dh, short dv)
{
    record("Line", dh, dv);
    mPen = Point{CPNarrowToShort(mPen.v + dv), CPNarrowToShort(mPen.h + dh)};
}

void CPRecordingGraphicEnv::LineTo(short h, short v)
{
    record("LineTo", h, v);
    mPen = Point{v, h};
}

// This and the other shape calls down to PaintPoly only log; the pen, colours and clip stay as
// they are.
void CPRecordingGraphicEnv::EraseRect(Rect r)
{
    record("EraseRect", r);
}

void CPRecordingGraphicEnv::PaintRect(Rect r)
{
    record("PaintRect", r);
}

void CPRecordingGraphicEnv::PaintRoundRect(Rect r, short radius)
{
    record("PaintRoundRect", r, radius);
}

void CPRecordingGraphicEnv::PaintOval(Rect r)
{
    record("PaintOval", r);
}

void CPRecordingGraphicEnv::FrameRect(Rect r)
{
    record("FrameRect", r);
}

void CPRecordingGraphicEnv::FrameRoundRect(Rect r, short radius)
{
    record("FrameRoundRect", r, radius);
}

void CPRecordingGraphicEnv::FrameOval(Rect r)
{
    record("FrameOval", r);
}

void CPRecordingGraphicEnv::HiliteRect(Rect r)
{
    record("HiliteRect", r);
}

void CPRecordingGraphicEnv::EraseArc(Rect r, short start, short extent)
{
    record("EraseArc", r, start, extent);
}

void CPRecordingGraphicEnv::PaintArc(Rect r, short start, short extent)
{
    record("PaintArc", r, start, extent);
}

void CPRecordingGraphicEnv::FrameArc(Rect r, short start, short extent)
{
    record("FrameArc", r, start, extent);
}

void CPRecordingGraphicEnv::FramePoly(Point* points, short count)
{
    // The coordinates are copied into the entry as text during the call, so the caller may reuse
    // the array afterwards.
    record("FramePoly", ListPoints(points, count));
}

void CPRecordingGraphicEnv::PaintPoly(Point* points, short count)
{
    record("PaintPoly", ListPoints(points, count));
}

void CPRecordingGraphicEnv::ClearTextFont()
{
    record("ClearTextFont");
    CPGraphicEnv::ClearTextFont();
}

// Apart from ClearDrawingMode, this is the only method that writes the four text fields.
void CPRecordingGraphicEnv::SetTextStyle(unsigned short font, unsigned short size, unsigned char face,
                                         unsigned short mode)
{
    record("SetTextStyle", font, size, face, mode);
    mFont = font;
    mSize = size;
    mFace = face;
    mMode = mode;
}

// Does not set mFont itself. The field changes only if the base body calls an override that writes
// it, such as SetTextStyle, whose entry then follows this one. The size, face and mode setters
// below work the same way.
void CPRecordingGraphicEnv::SetTextFont(unsigned short font)
{
    record("SetTextFont", font);
    CPGraphicEnv::SetTextFont(font);
}

void CPRecordingGraphicEnv::SetTextSize(unsigned short size)
{
    record("SetTextSize", size);
    CPGraphicEnv::SetTextSize(size);
}

void CPRecordingGraphicEnv::SetTextFace(unsigned char face)
{
    record("SetTextFace", face);
    CPGraphicEnv::SetTextFace(face);
}

void CPRecordingGraphicEnv::SetTextMode(unsigned short mode)
{
    record("SetTextMode", mode);
    CPGraphicEnv::SetTextMode(mode);
}

// All four pointers must be valid, since each is written.
void CPRecordingGraphicEnv::GetTextStyle(unsigned short* font, unsigned short* size, unsigned char* face,
                                         unsigned short* mode)
{
    record("GetTextStyle");
    *font = mFont;
    *size = mSize;
    *face = mFace;
    *mode = mMode;
}

// The pen moves only if the base body calls an override that moves it.
void CPRecordingGraphicEnv::DrawChar(unsigned char c)
{
    record("DrawChar", c);
    CPGraphicEnv::DrawChar(c);
}

void CPRecordingGraphicEnv::DrawChar(unsigned int c)
{
    // Logged under its own name so that Calls can tell this overload from the unsigned char one.
    // No base body runs and the pen stays put.
    record("DrawWideChar", c);
}

// Logs the query and returns the sum from textWidth. DrawLeftString calls textWidth directly, so
// its own measuring adds no entry.
short CPRecordingGraphicEnv::GetStringWidth(const unsigned char* s)
{
    record("GetStringWidth", AsText(s));
    return textWidth(s);
}

// Sums the widths of the s[0] characters that start at s[1]. With the default of 6 and 'i' set to
// 3, "hit" gives 6 + 3 + 6 = 15; an empty string gives 0. The pointer must not be null, because
// the length byte is read first.
short CPRecordingGraphicEnv::textWidth(const unsigned char* s) const
{
    int width = 0;
    for (int i = 1; i <= s[0]; ++i) {
        const short w = mCharWidths[s[i]];
        width += w >= 0 ? w : mDefaultCharWidth;
    }
    // 255 characters at 200 each add up to 51000, more than a short can hold, so the total is
    // capped. The int sum itself cannot overflow: 255 times 32767 is about 8.4 million.
    return CPNarrowToShort(std::min(width, 32767));
}

unsigned char* CPRecordingGraphicEnv::SizeOnWidthString(unsigned char* s, short width, bool b, bool ellipsis)
{
    // The entry is formatted before the base body runs, so it holds the text as passed in even if
    // the body changes the buffer. AsText is needed because s is not const here; TruncString and
    // TruncStrLeft follow the same pattern.
    record("SizeOnWidthString", AsText(s), width, b, ellipsis);
    return CPGraphicEnv::SizeOnWidthString(s, width, b, ellipsis);
}

unsigned char* CPRecordingGraphicEnv::TruncString(unsigned char* s, short width, bool b, bool ellipsis)
{
    record("TruncString", AsText(s), width, b, ellipsis);
    return CPGraphicEnv::TruncString(s, width, b, ellipsis);
}

unsigned char* CPRecordingGraphicEnv::TruncStrLeft(unsigned char* s, short width)
{
    record("TruncStrLeft", AsText(s), width);
    return CPGraphicEnv::TruncStrLeft(s, width);
}

void CPRecordingGraphicEnv::DrawString(const unsigned char* s)
{
    record("DrawString", s);
    CPGraphicEnv::DrawString(s);
}

// Logs the text and moves the pen to its right end. DrawLeftString(10, 20, "abc") at the default
// width leaves the pen at h 28, v 20.
void CPRecordingGraphicEnv::DrawLeftString(short h, short v, const unsigned char* s)
{
    record("DrawLeftString", h, v, s);
    // An empty string is logged but leaves the pen where it was, not at h, v.
    if (s[0] == 0)
        return;
    mPen = Point{v, CPNarrowToShort(h + textWidth(s))};
}

void CPRecordingGraphicEnv::DrawCenterString(short left, short right, short v, const unsigned char* s)
{
    record("DrawCenterString", left, right, v, s);
    // The position is worked out by the base body, so any measuring or drawing it does through
    // virtual calls is logged after this entry. DrawRightString and DrawJustifString do the same.
    CPGraphicEnv::DrawCenterString(left, right, v, s);
}

void CPRecordingGraphicEnv::DrawRightString(short right, short v, const unsigned char* s)
{
    record("DrawRightString", right, v, s);
    CPGraphicEnv::DrawRightString(right, v, s);
}

void CPRecordingGraphicEnv::DrawJustifString(CPHJustif hj, short left, short right, CPVJustif vj, short top,
                                             short bottom, const unsigned char* s)
{
    // hj and vj log as numbers, so changing the values of their enumerators changes the expected
    // log text.
    record("DrawJustifString", hj, left, right, vj, top, bottom, s);
    CPGraphicEnv::DrawJustifString(hj, left, right, vj, top, bottom, s);
}

short CPRecordingGraphicEnv::CurrentFontHeight()
{
    record("CurrentFontHeight");
    return CPNarrowToShort(mSize);
}

short CPRecordingGraphicEnv::CurrentFontAscent()
{
    record("CurrentFontAscent");
    // Subtracting the truncated quarter keeps ascent plus descent equal to the height: size 12
    // gives 9 + 3 and size 10 gives 8 + 2, where three quarters of 10 rounded down would give 7.
    return CPNarrowToShort(mSize - mSize / 4);
}

short CPRecordingGraphicEnv::CurrentFontDescent()
{
    record("CurrentFontDescent");
    return CPNarrowToShort(mSize / 4);
}

void CPRecordingGraphicEnv::DrawIcon(unsigned int icon, short h, short v, short size)
{
    record("DrawIcon", icon, h, v, size);
}

void CPRecordingGraphicEnv::DrawIcon(const unsigned char* pictureName, short h, short v, short size)
{
    // Shares its log name with the numbered icon overload; the first argument tells them apart,
    // quoted text here and a number there. Only this overload goes on to the base body.
    record("DrawIcon", pictureName, h, v, size);
    CPGraphicEnv::DrawIcon(pictureName, h, v, size);
}

void CPRecordingGraphicEnv::DrawHilitedIcon(unsigned int icon, short h, short v, short size)
{
    record("DrawHilitedIcon", icon, h, v, size);
}

void CPRecordingGraphicEnv::DrawDisabledIcon(unsigned int icon, short h, short v, short size)
{
    record("DrawDisabledIcon", icon, h, v, size);
}

void CPRecordingGraphicEnv::DrawSmallIcon(CPSmallIcon icon, short h, short v)
{
    record("DrawSmallIcon", icon, h, v);
}

// Apart from DrawDragLine, the calls from here to DrawHierarchicDisclosure run the base body. A
// test sees this entry first and then the virtual calls that body makes, so a change to the base
// drawing can change the log even when nothing here does.
void CPRecordingGraphicEnv::Draw3DRect(const Rect& r, bool active, bool pushed)
{
    record("Draw3DRect", r, active, pushed);
    CPGraphicEnv::Draw3DRect(r, active, pushed);
}

void CPRecordingGraphicEnv::Draw3DSubRect(const Rect& r, bool active)
{
    record("Draw3DSubRect", r, active);
    CPGraphicEnv::Draw3DSubRect(r, active);
}

void CPRecordingGraphicEnv::DrawDragLine(short h1, short v1, short h2, short v2, short h3, short v3, short h4, short v4)
{
    record("DrawDragLine", h1, v1, h2, v2, h3, v3, h4, v4);
}

void CPRecordingGraphicEnv::Draw3DWindowHeaderBackground(const Rect& r, bool active, bool b)
{
    record("Draw3DWindowHeaderBackground", r, active, b);
    CPGraphicEnv::Draw3DWindowHeaderBackground(r, active, b);
}

void CPRecordingGraphicEnv::Draw3DPlacardBackground(const Rect& r, bool active, bool b, bool c)
{
    record("Draw3DPlacardBackground", r, active, b, c);
    CPGraphicEnv::Draw3DPlacardBackground(r, active, b, c);
}

void CPRecordingGraphicEnv::Draw3DSubPlacardBackground(const Rect& r, bool active)
{
    record("Draw3DSubPlacardBackground", r, active);
    CPGraphicEnv::Draw3DSubPlacardBackground(r, active);
}

void CPRecordingGraphicEnv::Draw3DListHeaderBackground(const Rect& r, bool active, bool b, bool pushed, bool d, bool e)
{
    record("Draw3DListHeaderBackground", r, active, b, pushed, d, e);
    CPGraphicEnv::Draw3DListHeaderBackground(r, active, b, pushed, d, e);
}

void CPRecordingGraphicEnv::Draw3DListLinesBackground(const Rect& r, bool b)
{
    record("Draw3DListLinesBackground", r, b);
    CPGraphicEnv::Draw3DListLinesBackground(r, b);
}

void CPRecordingGraphicEnv::Draw3DListLineBackground(const Rect& r, bool b, bool hilited, bool striped, short line)
{
    record("Draw3DListLineBackground", r, b, hilited, striped, line);
    CPGraphicEnv::Draw3DListLineBackground(r, b, hilited, striped, line);
}

void CPRecordingGraphicEnv::Draw3DLineSeparator(const Rect& r, bool active, bool b)
{
    record("Draw3DLineSeparator", r, active, b);
    CPGraphicEnv::Draw3DLineSeparator(r, active, b);
}

void CPRecordingGraphicEnv::Draw3DTableHeaderBackground(const Rect& r, CPTablePart part, bool b, bool c, bool hilited,
                                                        bool flat)
{
    record("Draw3DTableHeaderBackground", r, part, b, c, hilited, flat);
    CPGraphicEnv::Draw3DTableHeaderBackground(r, part, b, c, hilited, flat);
}

void CPRecordingGraphicEnv::Draw3DPopUpTarget(short h, short v, short width, bool b)
{
    record("Draw3DPopUpTarget", h, v, width, b);
    CPGraphicEnv::Draw3DPopUpTarget(h, v, width, b);
}

void CPRecordingGraphicEnv::Draw3DToolBarSlider(Rect r, bool vertical, short count, bool b, bool c)
{
    record("Draw3DToolBarSlider", r, vertical, count, b, c);
    CPGraphicEnv::Draw3DToolBarSlider(r, vertical, count, b, c);
}

void CPRecordingGraphicEnv::DrawHierarchicDisclosure(Rect r, bool b, bool open)
{
    record("DrawHierarchicDisclosure", r, b, open);
    CPGraphicEnv::DrawHierarchicDisclosure(r, b, open);
}

// r arrives by non-const reference but is left unchanged, here and in the other picture and
// document calls.
void CPRecordingGraphicEnv::DrawPicture(const unsigned char* pictureName, Rect& r)
{
    record("DrawPicture", pictureName, r);
}

void CPRecordingGraphicEnv::DrawPicture(CPFileSpec& file, Rect& r)
{
    // The file logs as ptr, which says nothing about which file it names. The separate entry name
    // lets Calls pick out this overload.
    record("DrawPictureFile", &file, r);
}

void CPRecordingGraphicEnv::DrawPictureData(const void*, long size, Rect& r)
{
    // The bytes are neither read nor logged; a test can check only the size and the rectangle.
    record("DrawPictureData", size, r);
}

void CPRecordingGraphicEnv::DrawDocument(CPFileSpec& file, Rect& r)
{
    record("DrawDocument", &file, r);
}

void CPRecordingGraphicEnv::DrawDocument(CPPDFDocument* document, Rect& r, short page)
{
    // The document is not dereferenced, so a null one simply logs as null. The page number is
    // logged as given, without a range check.
    record("DrawDocumentPage", document, r, page);
}

// ---------------------------------------------------------------------------
// Vector drawing

void CPRecordingGraphicEnv::BeginPath()
{
    // No path is built: the path calls only log, so their order in mLog is the sole record of the
    // shape.
    record("BeginPath");
}

void CPRecordingGraphicEnv::MoveToPoint(CPFloatPoint p)
{
    record("MoveToPoint", p);
}

void CPRecordingGraphicEnv::AddLineToPoint(CPFloatPoint p)
{
    record("AddLineToPoint", p);
}

void CPRecordingGraphicEnv::AddOvalInRect(const CPFloatRect& r)
{
    record("AddOvalInRect", r);
}

void CPRecordingGraphicEnv::ClosePath()
{
    record("ClosePath");
}

void CPRecordingGraphicEnv::SetLineWidth(double width)
{
    // Separate from SetPenWidth: mPenWidth does not change.
    record("SetLineWidth", width);
}

void CPRecordingGraphicEnv::SetStrokeColor(const CPRGBAColor& c)
{
    record("SetStrokeColor", c);
}

void CPRecordingGraphicEnv::SetFillColor(const CPRGBAColor& c)
{
    record("SetFillColor", c);
}

void CPRecordingGraphicEnv::StrokePath()
{
    record("StrokePath");
}

void CPRecordingGraphicEnv::FillPath()
{
    record("FillPath");
}

void CPRecordingGraphicEnv::ClipToPath()
{
    // mClip does not change either, so GetClipRect still reports the rectangle it held before.
    record("ClipToPath");
}

void CPRecordingGraphicEnv::SaveGraphicState()
{
    // No state is stacked, so the matching RestoreGraphicState puts no field back. A test can
    // check from the log that the two calls are paired.
    record("SaveGraphicState");
}

void CPRecordingGraphicEnv::RestoreGraphicState()
{
    record("RestoreGraphicState");
}

void CPRecordingGraphicEnv::SetGlobalAlpha(double alpha)
{
    record("SetGlobalAlpha", alpha);
}

void CPRecordingGraphicEnv::DrawAxialShading(CPFloatPoint from, CPFloatPoint to, const CPShading& shading)
{
    // The shading is sampled only at start and end. Both samples are arguments of one call, so C++
    // does not fix which is taken first, and color must not depend on that order.
    record("DrawAxialShading", from, to, shading.color(shading.start), shading.color(shading.end));
}

void CPRecordingGraphicEnv::DrawRadialShading(CPFloatPoint fromCentre, double fromRadius, CPFloatPoint toCentre,
                                              double toRadius, const CPShading& shading)
{
    record("DrawRadialShading", fromCentre, fromRadius, toCentre, toRadius, shading.color(shading.start),
           shading.color(shading.end));
}

void CPRecordingGraphicEnv::SetDropShadow(double dx, double dy, double blur, const CPRGBAColor& color)
{
    record("SetDropShadow", dx, dy, blur, color);
}

void CPRecordingGraphicEnv::ClearDropShadow()
{
    record("ClearDropShadow");
}

void CPRecordingGraphicEnv::DrawTextAtAngle(const std::string& text, CPFloatPoint at, double degrees,
                                            const CPTextFont& font, bool outline)
{
    // Drawing "Hi" at 10,20, turned by 90 degrees in size 12 Times without outline, logs
    // DrawTextAtAngle("Hi",10:20,90,Times 12,false).
    record("DrawTextAtAngle", text, at, degrees, font, outline);
}

// Uses the same width table as textWidth but adds in double, without a cap. The loop counts bytes,
// so a two-byte UTF-8 character counts twice. The font affects only the ascent and descent: size
// 10 gives 7.5 and 2.5, where the short metrics give 8 and 2.
CPTextMetrics CPRecordingGraphicEnv::MeasureText(const std::string& text, const CPTextFont& font)
{
    record("MeasureText", text, font);
    double width = 0.0;
    // unsigned char keeps bytes of 128 and above from becoming negative indexes where char is
    // signed.
    for (unsigned char c : text)
        width += mCharWidths[c] >= 0 ? mCharWidths[c] : mDefaultCharWidth;
    return CPTextMetrics{width, font.size * 0.75, font.size * 0.25};
}

void CPRecordingGraphicEnv::DrawNamedImage(const std::string& name, const CPFloatRect& r, double opacity)
{
    record("DrawNamedImage", name, r, opacity);
}

void CPRecordingGraphicEnv::DrawOffscreenImage(CPOffscreenImage& image, const CPFloatRect& destination,
                                               const CPFloatRect& source, double opacity,
                                               CPImageCompositing compositing)
{
    // The names are wrapped in std::string because AppendArgument has no form for a bare character
    // array. Any value other than Copy logs as "over".
    record("DrawOffscreenImage", &image, destination, source, opacity,
           compositing == CPImageCompositing::Copy ? std::string("copy") : std::string("over"));
}
