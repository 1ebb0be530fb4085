#pragma once
// What the drawing unit needs of the platform (cursor, screen, mouse, font
// registry), and the free functions every pane calls. The platform layer
// installs its implementation at start-up; tests install a scripted one.
// Without one, the cursor calls do nothing, the screen and the mouse are at
// zero, the button reads as released and no font name is registered.

#include "framework/core/CPGeometry.h"

#include <memory>

class CPOffscreenImage;

// Busy stands for every cursor number without a shape of its own; MoveColumn
// is shown over a list column's title, which a drag moves, and
// ResizeColumn over a column's edge, which a drag resizes.
enum class CPPlatformCursor { Arrow, Busy, MoveColumn, ResizeColumn };

class CPDrawingPlatform {
public:
    virtual ~CPDrawingPlatform() = default;

    virtual void SetCursor(CPPlatformCursor cursor) = 0;
    virtual void PushCursor(CPPlatformCursor cursor) = 0;
    virtual void PopCursor() = 0;
    // The main screen's frame; false when there is no main screen.
    virtual bool GetMainScreenFrame(double* x, double* y, double* width, double* height) = 0;
    // Waits for the next drag or release of the left button and takes it
    // from the queue: true for a drag, false for the release or when none
    // comes. Callers loop on it while they track the mouse.
    virtual bool WaitForLeftDragOrRelease() = 0;
    // Screen coordinates, origin at the bottom left of the main screen.
    virtual void GetMousePosition(double* x, double* y) = 0;
    // The font registry. Names are length-prefixed Mac Roman; a name that is
    // not registered answers 0; a number without a family answers false.
    virtual unsigned short GetFontNumber(const unsigned char* name) = 0;
    virtual bool GetFontName(unsigned short font, unsigned char* name) = 0;
    // A transparent image of that many pixels (CPOffscreenImage.h checks
    // the size first); null from a platform that makes none or when the
    // memory cannot be had.
    virtual std::unique_ptr<CPOffscreenImage> MakeOffscreenImage(int width, int height);
    // Reads the picture of a name (length-prefixed Mac Roman, as the draw
    // calls take it) and holds it for them, so that its first drawing reads
    // nothing; nothing for a platform that holds none.
    virtual void HoldPicture(const unsigned char* name);
};

// Not owned; null removes it. Answers the previous one.
CPDrawingPlatform* CPSetDrawingPlatform(CPDrawingPlatform* platform);
CPDrawingPlatform* CPGetDrawingPlatform();

// Cursor 1 is the arrow, 5 the column-moving cursor, 7 the column-resizing
// cursor; every other number the busy cursor.
void CPSetCursor(int cursor);
void CPPushCursor(int cursor);
void CPPopCursor();
// The main screen's frame, all zero without a main screen.
void CPGetScreenRect(Rect* r);
void CPGetMainScreenRect(Rect* r);
// False as soon as the button is released (the release is consumed).
bool CPButtonStillDown();
void CPGetMousePos(Point* p);
// A pane that will draw a picture has it read when it is made, not while it
// draws; nothing without a platform or for an empty name.
void CPHoldPicture(const unsigned char* name);

// Fonts 0 "System", 3 "Geneva" and 5 "Arial" are fixed; others come from
// the platform's registry. An unknown name is 0, the user's default font.
unsigned short CPImpGetTextFont(const unsigned char* name);
// An empty name for a number without a family.
void CPImpGetTextFontName(unsigned short font, unsigned char* name);
// Text sizes as decimal text; a text that is no size from 1 to 65535 is 0.
unsigned short CPImpGetTextSize(const unsigned char* text);
void CPImpGetTextSizeName(unsigned short size, unsigned char* text);
