#include "framework/drawing/CPDrawingPlatform.h"

#include "framework/core/CPString.h"
#include "framework/core/CPStringUtils.h"
#include "framework/drawing/CPOffscreenImage.h"

#include <cmath>
#include <cstring>

namespace {

CPDrawingPlatform* gDrawingPlatform = nullptr;

CPPlatformCursor cursorOfNumber(int cursor)
{
    switch (cursor) {
        case 1: return CPPlatformCursor::Arrow;
        case 5: return CPPlatformCursor::MoveColumn;
        case 7: return CPPlatformCursor::ResizeColumn;
        default: return CPPlatformCursor::Busy;
    }
}

// The platform gives floating coordinates; ours are 16-bit, truncated.
short truncated(double value)
{
    if (!std::isfinite(value))
        return 0;
    if (value > 32767.0)
        return 32767;
    if (value < -32768.0)
        return -32768;
    return static_cast<short>(value);
}

struct FixedFont {
    unsigned short number;
    const char* name;
};
constexpr FixedFont kFixedFonts[] = {{0, "System"}, {3, "Geneva"}, {5, "Arial"}};

bool sameName(const unsigned char* pascal, const char* name)
{
    const std::size_t n = std::strlen(name);
    return pascal[0] == n && std::memcmp(pascal + 1, name, n) == 0;
}

}  // namespace

std::unique_ptr<CPOffscreenImage> CPDrawingPlatform::MakeOffscreenImage(int, int)
{
    return nullptr;
}

void CPDrawingPlatform::HoldPicture(const unsigned char*) {}

CPDrawingPlatform* CPGetDrawingPlatform()
{
    return gDrawingPlatform;
}

CPDrawingPlatform* CPSetDrawingPlatform(CPDrawingPlatform* platform)
{
    CPDrawingPlatform* previous = gDrawingPlatform;
    gDrawingPlatform = platform;
    return previous;
}

void CPSetCursor(int cursor)
{
    if (gDrawingPlatform)
        gDrawingPlatform->SetCursor(cursorOfNumber(cursor));
}

void CPPushCursor(int cursor)
{
    if (gDrawingPlatform)
        gDrawingPlatform->PushCursor(cursorOfNumber(cursor));
}

void CPPopCursor()
{
    if (gDrawingPlatform)
        gDrawingPlatform->PopCursor();
}

void CPGetScreenRect(Rect* r)
{
    double x = 0, y = 0, width = 0, height = 0;
    *r = Rect{};
    if (!gDrawingPlatform || !gDrawingPlatform->GetMainScreenFrame(&x, &y, &width, &height))
        return;
    r->top = truncated(y);
    r->left = truncated(x);
    r->bottom = truncated(y + height);
    r->right = truncated(x + width);
}

void CPGetMainScreenRect(Rect* r)
{
    CPGetScreenRect(r);
}

bool CPButtonStillDown()
{
    return gDrawingPlatform && gDrawingPlatform->WaitForLeftDragOrRelease();
}

void CPGetMousePos(Point* p)
{
    double x = 0, y = 0;
    if (gDrawingPlatform)
        gDrawingPlatform->GetMousePosition(&x, &y);
    p->h = truncated(x);
    p->v = truncated(y);
}

void CPHoldPicture(const unsigned char* name)
{
    if (gDrawingPlatform && name && name[0] != 0)
        gDrawingPlatform->HoldPicture(name);
}

unsigned short CPImpGetTextFont(const unsigned char* name)
{
    for (const FixedFont& font : kFixedFonts)
        if (sameName(name, font.name))
            return font.number;
    return gDrawingPlatform ? gDrawingPlatform->GetFontNumber(name) : 0;
}

void CPImpGetTextFontName(unsigned short font, unsigned char* name)
{
    CPStrClear(name);
    for (const FixedFont& fixed : kFixedFonts) {
        if (fixed.number == font) {
            CPStrCopy(CPString(fixed.name), name);
            return;
        }
    }
    if (!gDrawingPlatform || !gDrawingPlatform->GetFontName(font, name))
        CPStrClear(name);
}

unsigned short CPImpGetTextSize(const unsigned char* text)
{
    const long size = CPStringToLong(text);
    return (size >= 1 && size <= 65535) ? static_cast<unsigned short>(size) : 0;
}

void CPImpGetTextSizeName(unsigned short size, unsigned char* text)
{
    CPLongToString(size, text);
}
