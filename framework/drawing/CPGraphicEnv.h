#pragma once
// The abstract drawing surface: every pane draws, prints and tracks the mouse
// through one of these. Integer geometry, vertical axis downwards; the
// environment keeps a pen, a fore and a back colour, a text style, an
// anti-aliasing switch and a clip rectangle.
//
// Texts are length-prefixed Mac Roman strings; the fitting operations shorten
// them in place by lowering the length byte.
//
// Beside that integer drawing, a vector drawing of double coordinates in the
// same space: a current path, filled, stroked or clipped to, and a graphics
// state (fill and stroke colours, line width, global alpha, drop shadow,
// clip) that SaveGraphicState and RestoreGraphicState keep on a stack.

#include "framework/core/CPGeometry.h"
#include "framework/drawing/CPDrawingTypes.h"
#include "system/Visibility.h"

#include <functional>
#include <string>

class CPFileSpec;
class CPOffscreenImage;
// An opened PDF document of the platform layer.
class CPPDFDocument;

class ORV_EXPORTED CPGraphicEnv {
public:
    CPGraphicEnv() = default;
    // Both arguments are ignored.
    CPGraphicEnv(long, Rect) {}
    virtual ~CPGraphicEnv() = default;
    CPGraphicEnv(const CPGraphicEnv&) = delete;
    CPGraphicEnv& operator=(const CPGraphicEnv&) = delete;

    // The platform graphics context, or null.
    virtual void* GetContext() = 0;
    // Fore and back colour of the scheme: black on white, white on black in
    // dark mode.
    virtual void ClearGraphicMode();

    virtual void GetPenLocation(short* h, short* v) = 0;
    virtual void SetPenLocation(short h, short v) = 0;
    virtual void Move(short dh, short dv) = 0;
    virtual void MoveTo(short h, short v) = 0;
    virtual void SetClipRect(Rect r) = 0;
    virtual bool CanUseColors() = 0;
    virtual short GetColorDepth() = 0;
    virtual bool IsDarkMode() = 0;
    virtual RGBColor GetDefaultBackColor();
    virtual RGBColor GetDefaultTextColor();
    virtual RGBColor GetDefaultHilitedTextColor();
    virtual void SetForeColor(const RGBColor& c) = 0;
    virtual void SetBackColor(const RGBColor& c) = 0;
    // Answers the previous setting.
    virtual bool SetAntiAliasing(bool on) = 0;
    virtual void SetShadow(bool on, float dx, float dy, float blur) = 0;
    virtual void SetPenWidth(float width) = 0;
    // Pen to (0, 0), the scheme's colours, text style font 0 size 12.
    virtual void ClearDrawingMode() = 0;
    virtual void SetDrawMode(unsigned int mode) = 0;

    virtual void Line(short dh, short dv) = 0;
    virtual void LineTo(short h, short v) = 0;
    virtual void EraseRect(Rect r) = 0;
    virtual void PaintRect(Rect r) = 0;
    virtual void PaintRoundRect(Rect r, short radius) = 0;
    virtual void PaintOval(Rect r) = 0;
    virtual void FrameRect(Rect r) = 0;
    virtual void FrameRoundRect(Rect r, short radius) = 0;
    virtual void FrameOval(Rect r) = 0;
    virtual void HiliteRect(Rect r) = 0;
    // Angles in degrees, clockwise from twelve o'clock.
    virtual void EraseArc(Rect r, short start, short extent) = 0;
    virtual void PaintArc(Rect r, short start, short extent) = 0;
    virtual void FrameArc(Rect r, short start, short extent) = 0;
    virtual void FramePoly(Point* points, short count) = 0;
    virtual void PaintPoly(Point* points, short count) = 0;

    // Text style. Each single-member setter goes through SetTextStyle.
    virtual void ClearTextFont();
    virtual void SetTextStyle(unsigned short font, unsigned short size, unsigned char face, unsigned short mode) = 0;
    virtual void SetTextFont(unsigned short font);
    virtual void SetTextSize(unsigned short size);
    virtual void SetTextFace(unsigned char face);
    virtual void SetTextMode(unsigned short mode);
    // The current text style, which SetTextStyle keeps.
    virtual void GetTextStyle(unsigned short* font, unsigned short* size, unsigned char* face,
                              unsigned short* mode) = 0;

    virtual void DrawChar(unsigned char c);
    // Wide characters: nothing by default.
    virtual void DrawChar(unsigned int c);
    virtual short GetStringWidth(const unsigned char* s) = 0;
    // Fitting in place; the third argument is not used. A figure that does
    // not fit (CPIsFigureText) is never cut, which would show another
    // figure: it becomes marks ("###") filling the width, at least one.
    virtual unsigned char* SizeOnWidthString(unsigned char* s, short width, bool, bool ellipsis);
    virtual unsigned char* TruncString(unsigned char* s, short width, bool, bool ellipsis);
    virtual unsigned char* TruncStrLeft(unsigned char* s, short width);

    // Placed text; the pen's v is the baseline.
    virtual void DrawString(const unsigned char* s);
    // Nothing for an empty string; the pen ends where the text ended.
    virtual void DrawLeftString(short h, short v, const unsigned char* s) = 0;
    virtual void DrawCenterString(short left, short right, short v, const unsigned char* s);
    virtual void DrawRightString(short right, short v, const unsigned char* s);
    virtual void DrawJustifString(CPHJustif hj, short left, short right, CPVJustif vj, short top, short bottom,
                                  const unsigned char* s);
    // Ascent plus descent, no leading.
    virtual short CurrentFontHeight() = 0;
    virtual short CurrentFontAscent() = 0;
    virtual short CurrentFontDescent() = 0;

    // Icons by number and small icons: nothing by default.
    virtual void DrawIcon(unsigned int icon, short h, short v, short size);
    // The named picture in the size-by-size square at (h, v).
    virtual void DrawIcon(const unsigned char* pictureName, short h, short v, short size);
    virtual void DrawHilitedIcon(unsigned int icon, short h, short v, short size);
    virtual void DrawDisabledIcon(unsigned int icon, short h, short v, short size);
    virtual void DrawSmallIcon(CPSmallIcon icon, short h, short v);

    // Themed drawings. Each has a default body written with the primitives
    // above (CPThemedDrawing.cpp); from Draw3DWindowHeaderBackground on an
    // environment must choose, and may call the default explicitly.
    virtual void Draw3DRect(const Rect& r, bool active, bool pushed);
    virtual void Draw3DSubRect(const Rect& r, bool active);
    virtual void DrawDragLine(short h1, short v1, short h2, short v2, short h3, short v3, short h4, short v4);
    virtual void Draw3DWindowHeaderBackground(const Rect& r, bool active, bool) = 0;
    virtual void Draw3DPlacardBackground(const Rect& r, bool active, bool, bool) = 0;
    virtual void Draw3DSubPlacardBackground(const Rect& r, bool active) = 0;
    virtual void Draw3DListHeaderBackground(const Rect& r, bool active, bool, bool pushed, bool, bool) = 0;
    virtual void Draw3DListLinesBackground(const Rect& r, bool) = 0;
    virtual void Draw3DListLineBackground(const Rect& r, bool, bool hilited, bool striped, short line) = 0;
    virtual void Draw3DLineSeparator(const Rect& r, bool active, bool) = 0;
    virtual void Draw3DTableHeaderBackground(const Rect& r, CPTablePart part, bool, bool, bool hilited, bool flat) = 0;
    virtual void Draw3DPopUpTarget(short h, short v, short width, bool) = 0;
    virtual void Draw3DToolBarSlider(Rect r, bool vertical, short count, bool, bool) = 0;
    virtual void DrawHierarchicDisclosure(Rect r, bool, bool open) = 0;

    // The named application image scaled into the rectangle.
    virtual void DrawPicture(const unsigned char* pictureName, Rect& r) = 0;
    virtual void DrawPicture(CPFileSpec& file, Rect& r);
    // Picture data (a stored picture, or an image file's bytes) scaled into
    // the rectangle; nothing by default and for data the environment cannot read.
    virtual void DrawPictureData(const void* data, long size, Rect& r);
    // Page 1 of a PDF file, or a given page of an opened document.
    virtual void DrawDocument(CPFileSpec& file, Rect& r);
    virtual void DrawDocument(CPPDFDocument* document, Rect& r, short page);

    // Vector drawing. Filling, stroking and clipping use up the current path.
    virtual void BeginPath() = 0;
    virtual void MoveToPoint(CPFloatPoint p) = 0;
    virtual void AddLineToPoint(CPFloatPoint p) = 0;
    // The oval inscribed in the rectangle, as a closed figure of its own.
    virtual void AddOvalInRect(const CPFloatRect& r) = 0;
    virtual void ClosePath() = 0;
    virtual void SetLineWidth(double width) = 0;
    virtual void SetStrokeColor(const CPRGBAColor& c) = 0;
    virtual void SetFillColor(const CPRGBAColor& c) = 0;
    virtual void StrokePath() = 0;
    // Non-zero winding.
    virtual void FillPath() = 0;
    // The clip becomes its intersection with the current path.
    virtual void ClipToPath() = 0;
    virtual void SaveGraphicState() = 0;
    // Nothing without a saved state.
    virtual void RestoreGraphicState() = 0;
    // Multiplies the alpha of everything drawn next, from 0 to 1.
    virtual void SetGlobalAlpha(double alpha) = 0;
    // Paint the clip with the shading along the axis from `from` to `to`,
    // or between the circles (fromCentre, fromRadius) and (toCentre,
    // toRadius). A shading of no extent paints nothing.
    virtual void DrawAxialShading(CPFloatPoint from, CPFloatPoint to, const CPShading& shading) = 0;
    virtual void DrawRadialShading(CPFloatPoint fromCentre, double fromRadius, CPFloatPoint toCentre, double toRadius,
                                   const CPShading& shading) = 0;
    // A shadow under every later fill, stroke and text until cleared; the
    // offset in this space (positive dy is downwards).
    virtual void SetDropShadow(double dx, double dy, double blur, const CPRGBAColor& color) = 0;
    virtual void ClearDropShadow() = 0;
    // The face shaded inside its corners, then its closed outline stroked
    // under its shadow, both cut to the corners, the state left as it was:
    // here through the saved state, the clip, the shading and the stroke
    // above; an environment may paint the three in one pass, and call the
    // shading's function later, on another thread, while DrawAtOnce runs.
    virtual void DrawOutlinedFace(const CPOutlinedFace& face);
    // UTF-8 text with its baseline starting at `at`, turned counterclockwise
    // by `degrees` around that point, filled with the fill colour; with
    // `outline` only the glyphs' outlines, in the stroke colour and width.
    virtual void DrawTextAtAngle(const std::string& text, CPFloatPoint at, double degrees, const CPTextFont& font,
                                 bool outline) = 0;
    virtual CPTextMetrics MeasureText(const std::string& text, const CPTextFont& font) = 0;
    // The named application image scaled into r; nothing for an unknown name.
    virtual void DrawNamedImage(const std::string& name, const CPFloatRect& r, double opacity) = 0;
    // The source rectangle of the image (its pixels, from the top left)
    // scaled into the destination.
    virtual void DrawOffscreenImage(CPOffscreenImage& image, const CPFloatRect& destination, const CPFloatRect& source,
                                    double opacity, CPImageCompositing compositing) = 0;
    // Runs a drawing of many operations on this environment and returns once
    // it is done; an environment may run it where its painting costs least.
    // Here, at once.
    virtual void DrawAtOnce(const std::function<void()>& drawing) { drawing(); }
};

// Whether the length-prefixed Mac Roman text reads as a figure: a digit at
// least, and nothing but digits, signs, spaces, decimal and thousands
// separators, brackets, currency and percent signs and the separators of
// dates and times.
bool CPIsFigureText(const unsigned char* s);

// The free functions of the drawing unit that forward to an environment or
// stand for operations this platform does not have.
unsigned char* CPImplSizeOnWidthString(CPGraphicEnv* env, unsigned char* s, short width, bool b, bool ellipsis);
bool CPImpCanUseColors(CPGraphicEnv* env);
short CPImpGetColorDepth(CPGraphicEnv* env);
void CPImpDrawPicture(CPGraphicEnv* env, const unsigned char* name, const Rect& r);
void CPImpFramePoly(CPGraphicEnv* env, Point* points, short count);
void CPImpPaintPoly(CPGraphicEnv* env, Point* points, short count);
