/*
 * Runs drawing code in memory and makes its calls and the state they leave available for checking.
 * A test constructs the environment with a frame and a mode, sets character widths if layout
 * matters, hands it to the drawing code as a CPGraphicEnv, and then reads Log or Calls and the
 * state getters. Log and state are independent: ClearLog empties the first and leaves the second
 * alone. The plain getters add no entries, while virtual queries such as GetPenLocation do, so
 * checks should use the plain ones.
 */
#pragma once
// A drawing environment that draws nothing and writes down every call, for
// tests of anything that draws. Each call is logged once, as
// "Name(arg,arg,...)", when it is entered; where the base class has a default
// body the environment runs it, so the calls it makes are logged after it.
// Rectangles are logged top,left,bottom,right, colours (red,green,blue),
// flags true/false and texts in double quotes.
//
// Text metrics are fake: each character is as wide as set (6 by default),
// the ascent is three quarters of the text size and the descent the rest.
// Vector points log as x:y, rectangles x:y:widthxheight, colours
// (red,green,blue,alpha), fonts "family size [bold]"; a shading logs its
// colours at both ends.

#include "framework/drawing/CPGraphicEnv.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

// Only calls that reach one of these overrides are logged. Widths are looked up at each
// measurement and not cached, so a test may change them between calls.
class CPRecordingGraphicEnv : public CPGraphicEnv {
public:
    // Rect lists top, left, bottom, right, so the default frame is 768 high and 1024 wide.
    // darkMode stays fixed for the life of the object and picks the starting colours.
    explicit CPRecordingGraphicEnv(Rect frame = Rect{0, 0, 768, 1024}, bool darkMode = false);

    // Fake metrics.
    void SetDefaultCharWidth(short width) { mDefaultCharWidth = width; }
    // Gives one character code its own width; a negative width takes it away again.
    // SetDefaultCharWidth affects only characters without their own width, whichever of the two is
    // called first.
    void SetCharWidth(unsigned char c, short width);

    // Refers to the live log: later drawing adds to it and ClearLog empties it, so take a copy to
    // compare two runs.
    const std::vector<std::string>& Log() const { return mLog; }
    // The logged calls whose name is one of `names`, in order.
    std::vector<std::string> Calls(std::initializer_list<std::string_view> names) const;
    // Call it after setup to leave only the entries of the step being tested. The pen, colours,
    // clip and text style are kept.
    void ClearLog() { mLog.clear(); }

    // State as the calls left it.
    Rect GetFrame() const { return mFrame; }
    // The last rectangle given to SetClipRect, or the frame if there was none. ClipToPath and
    // RestoreGraphicState do not affect it.
    Rect GetClipRect() const { return mClip; }
    // Follows SetPenLocation, the Move and Line calls, and DrawLeftString with non-empty text.
    // ClearDrawingMode sets it back to Point{}.
    Point GetPen() const { return mPen; }
    // The colour last given to SetForeColor, or the one for the light or dark mode after
    // construction or ClearDrawingMode. The vector stroke and fill colours are only logged.
    RGBColor GetForeColor() const { return mForeColor; }
    RGBColor GetBackColor() const { return mBackColor; }
    unsigned int GetDrawMode() const { return mDrawMode; }
    bool GetAntiAliasing() const { return mAntiAliasing; }
    // Follows SetPenWidth alone; the width given to SetLineWidth can be read only from the log.
    float GetPenWidth() const { return mPenWidth; }
    // This and the next three values are written by SetTextStyle and ClearDrawingMode. After
    // SetTextFont or another single setter, they show whatever the base body passed on to those.
    unsigned short GetTextFont() const { return mFont; }
    unsigned short GetTextSize() const { return mSize; }
    unsigned char GetTextFace() const { return mFace; }
    unsigned short GetTextMode() const { return mMode; }

    void* GetContext() override;
    void ClearGraphicMode() override;
    void GetPenLocation(short* h, short* v) override;
    void SetPenLocation(short h, short v) override;
    void Move(short dh, short dv) override;
    void MoveTo(short h, short v) override;
    void SetClipRect(Rect r) override;
    bool CanUseColors() override;
    short GetColorDepth() override;
    bool IsDarkMode() override;
    RGBColor GetDefaultBackColor() override;
    RGBColor GetDefaultTextColor() override;
    RGBColor GetDefaultHilitedTextColor() override;
    void SetForeColor(const RGBColor& c) override;
    void SetBackColor(const RGBColor& c) override;
    bool SetAntiAliasing(bool on) override;
    void SetShadow(bool on, float dx, float dy, float blur) override;
    void SetPenWidth(float width) override;
    void ClearDrawingMode() override;
    void SetDrawMode(unsigned int mode) override;

    void Line(short dh, short dv) override;
    void LineTo(short h, short v) override;
    void EraseRect(Rect r) override;
    void PaintRect(Rect r) override;
    void PaintRoundRect(Rect r, short radius) override;
    void PaintOval(Rect r) override;
    void FrameRect(Rect r) override;
    void FrameRoundRect(Rect r, short radius) override;
    void FrameOval(Rect r) override;
    void HiliteRect(Rect r) override;
    void EraseArc(Rect r, short start, short extent) override;
    void PaintArc(Rect r, short start, short extent) override;
    void FrameArc(Rect r, short start, short extent) override;
    void FramePoly(Point* points, short count) override;
    void PaintPoly(Point* points, short count) override;

    void ClearTextFont() override;
    void SetTextStyle(unsigned short font, unsigned short size, unsigned char face, unsigned short mode) override;
    void SetTextFont(unsigned short font) override;
    void SetTextSize(unsigned short size) override;
    void SetTextFace(unsigned char face) override;
    void SetTextMode(unsigned short mode) override;
    void GetTextStyle(unsigned short* font, unsigned short* size, unsigned char* face, unsigned short* mode) override;

    void DrawChar(unsigned char c) override;
    // Logged as DrawWideChar, which is the name to pass to Calls.
    void DrawChar(unsigned int c) override;
    // Adds up the fake widths and caps the result at 32767.
    short GetStringWidth(const unsigned char* s) override;
    unsigned char* SizeOnWidthString(unsigned char* s, short width, bool b, bool ellipsis) override;
    unsigned char* TruncString(unsigned char* s, short width, bool b, bool ellipsis) override;
    unsigned char* TruncStrLeft(unsigned char* s, short width) override;
    void DrawString(const unsigned char* s) override;
    void DrawLeftString(short h, short v, const unsigned char* s) override;
    void DrawCenterString(short left, short right, short v, const unsigned char* s) override;
    void DrawRightString(short right, short v, const unsigned char* s) override;
    void DrawJustifString(CPHJustif hj, short left, short right, CPVJustif vj, short top, short bottom,
                          const unsigned char* s) override;
    short CurrentFontHeight() override;
    short CurrentFontAscent() override;
    short CurrentFontDescent() override;

    void DrawIcon(unsigned int icon, short h, short v, short size) override;
    void DrawIcon(const unsigned char* pictureName, short h, short v, short size) override;
    void DrawHilitedIcon(unsigned int icon, short h, short v, short size) override;
    void DrawDisabledIcon(unsigned int icon, short h, short v, short size) override;
    void DrawSmallIcon(CPSmallIcon icon, short h, short v) override;

    void Draw3DRect(const Rect& r, bool active, bool pushed) override;
    void Draw3DSubRect(const Rect& r, bool active) override;
    void DrawDragLine(short h1, short v1, short h2, short v2, short h3, short v3, short h4, short v4) override;
    void Draw3DWindowHeaderBackground(const Rect& r, bool active, bool b) override;
    void Draw3DPlacardBackground(const Rect& r, bool active, bool b, bool c) override;
    void Draw3DSubPlacardBackground(const Rect& r, bool active) override;
    void Draw3DListHeaderBackground(const Rect& r, bool active, bool b, bool pushed, bool d, bool e) override;
    void Draw3DListLinesBackground(const Rect& r, bool b) override;
    void Draw3DListLineBackground(const Rect& r, bool b, bool hilited, bool striped, short line) override;
    void Draw3DLineSeparator(const Rect& r, bool active, bool b) override;
    void Draw3DTableHeaderBackground(const Rect& r, CPTablePart part, bool b, bool c, bool hilited, bool flat) override;
    void Draw3DPopUpTarget(short h, short v, short width, bool b) override;
    void Draw3DToolBarSlider(Rect r, bool vertical, short count, bool b, bool c) override;
    void DrawHierarchicDisclosure(Rect r, bool b, bool open) override;

    void DrawPicture(const unsigned char* pictureName, Rect& r) override;
    // Logged as DrawPictureFile, while the overload that takes a name keeps DrawPicture. In the
    // same way, the DrawDocument overload with a page logs as DrawDocumentPage.
    void DrawPicture(CPFileSpec& file, Rect& r) override;
    void DrawPictureData(const void* data, long size, Rect& r) override;
    void DrawDocument(CPFileSpec& file, Rect& r) override;
    void DrawDocument(CPPDFDocument* document, Rect& r, short page) override;

    void BeginPath() override;
    void MoveToPoint(CPFloatPoint p) override;
    void AddLineToPoint(CPFloatPoint p) override;
    void AddOvalInRect(const CPFloatRect& r) override;
    void ClosePath() override;
    void SetLineWidth(double width) override;
    void SetStrokeColor(const CPRGBAColor& c) override;
    void SetFillColor(const CPRGBAColor& c) override;
    void StrokePath() override;
    void FillPath() override;
    void ClipToPath() override;
    void SaveGraphicState() override;
    void RestoreGraphicState() override;
    void SetGlobalAlpha(double alpha) override;
    // Calls shading.color for both ends while logging, so the shading must be usable even though
    // nothing is drawn.
    void DrawAxialShading(CPFloatPoint from, CPFloatPoint to, const CPShading& shading) override;
    void DrawRadialShading(CPFloatPoint fromCentre, double fromRadius, CPFloatPoint toCentre, double toRadius,
                           const CPShading& shading) override;
    void SetDropShadow(double dx, double dy, double blur, const CPRGBAColor& color) override;
    void ClearDropShadow() override;
    void DrawTextAtAngle(const std::string& text, CPFloatPoint at, double degrees, const CPTextFont& font,
                         bool outline) override;
    // The width depends on the bytes of the text and the fake widths, not on the font.
    CPTextMetrics MeasureText(const std::string& text, const CPTextFont& font) override;
    void DrawNamedImage(const std::string& name, const CPFloatRect& r, double opacity) override;
    void DrawOffscreenImage(CPOffscreenImage& image, const CPFloatRect& destination, const CPFloatRect& source,
                            double opacity, CPImageCompositing compositing) override;

private:
    // Defined in the source file, so calls to it belong there. Arguments appear in the log in the
    // order they are passed.
    template <typename... Args>
    void record(const char* name, const Args&... args);
    // Measures without logging, for use inside the class.
    short textWidth(const unsigned char* s) const;

    // Set by the constructor and not changed afterwards; the clip starts equal to it and then goes
    // its own way.
    Rect mFrame;
    Rect mClip;
    bool mDarkMode;
    Point mPen;
    RGBColor mForeColor;
    RGBColor mBackColor;
    // 8 is only the initial value; ClearDrawingMode does not return to it.
    unsigned int mDrawMode = 8;
    bool mAntiAliasing = true;
    float mPenWidth = 1.0f;
    unsigned short mFont = 0;
    // ClearDrawingMode sets the same 12, so keep the two in step. The font height, ascent and
    // descent are derived from this field.
    unsigned short mSize = 12;
    unsigned char mFace = 0;
    unsigned short mMode = 0;
    // Read at each measurement for characters whose table entry is negative.
    short mDefaultCharWidth = 6;
    // One slot for each unsigned char value. It has no initialiser here, so the constructor has to
    // fill it with -1 before a width is read; otherwise characters without their own width would
    // have indeterminate ones.
    short mCharWidths[256];
    // One entry for each recorded call, in the order the calls were entered; it grows until
    // ClearLog.
    std::vector<std::string> mLog;
};
