#pragma once
// The drawing platform of the framework over Qt: the cursors, the main screen, the mouse and its left button, and the font
// registry of CPQtBridge.h. InstallQtDrawingPlatform() puts it in place at
// start-up (it needs the Qt application object) and
// RemoveQtDrawingPlatform() takes it out before the application object
// goes.

#include "framework/drawing/CPDrawingPlatform.h"

#include <vector>

class QtDrawingPlatform : public CPDrawingPlatform {
public:
    ~QtDrawingPlatform() override;

    // The arrow is the widgets' own cursor; every other cursor (busy: the
    // wait cursor; moving a column: the open hand; resizing a column: the
    // horizontal split) overrides every widget's until the arrow comes back.
    void SetCursor(CPPlatformCursor cursor) override;
    void PushCursor(CPPlatformCursor cursor) override;
    // Nothing when nothing was pushed.
    void PopCursor() override;
    bool GetMainScreenFrame(double* x, double* y, double* width, double* height) override;
    // Runs a local event loop until the next move with the left button down
    // (true) or the left button's release (false), and takes that event from
    // the queue. A button found released without an event (let go outside
    // the application) ends the wait with false.
    bool WaitForLeftDragOrRelease() override;
    void GetMousePosition(double* x, double* y) override;
    unsigned short GetFontNumber(const unsigned char* name) override;
    bool GetFontName(unsigned short font, unsigned char* name) override;
    // A QtOffscreenImage.
    std::unique_ptr<CPOffscreenImage> MakeOffscreenImage(int width, int height) override;
    // Into the images the draw calls paint (QtImages.h).
    void HoldPicture(const unsigned char* name) override;

private:
    void Apply(CPPlatformCursor cursor);

    CPPlatformCursor mCursor = CPPlatformCursor::Arrow;
    bool mOverriding = false;
    std::vector<CPPlatformCursor> mPushed;
};

// The one platform of the process.
QtDrawingPlatform& TheQtDrawingPlatform();
void InstallQtDrawingPlatform();
void RemoveQtDrawingPlatform();
