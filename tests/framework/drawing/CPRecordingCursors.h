#pragma once
// A drawing platform that notes the cursors set and answers the rest as
// the framework does without a platform.

#include "framework/drawing/CPDrawingPlatform.h"

#include <vector>

class CPRecordingCursors : public CPDrawingPlatform {
public:
    void SetCursor(CPPlatformCursor cursor) override { cursors.push_back(cursor); }
    void PushCursor(CPPlatformCursor) override {}
    void PopCursor() override {}
    bool GetMainScreenFrame(double*, double*, double*, double*) override { return false; }
    bool WaitForLeftDragOrRelease() override { return false; }
    void GetMousePosition(double* x, double* y) override { *x = *y = 0; }
    unsigned short GetFontNumber(const unsigned char*) override { return 0; }
    bool GetFontName(unsigned short, unsigned char*) override { return false; }

    std::vector<CPPlatformCursor> cursors;
};
