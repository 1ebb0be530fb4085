#pragma once
// The one drawing environment over a QPainter. Windows, printed pages and
// PDF files all draw through it, so that a pane draws the same wherever it
// goes; an output overrides only what its device lacks (a PDF page has no
// selection to show). This header names Qt types: it is for the other
// sources of platform/qt, never for the framework.
//
// Coordinates are the environment's own, in points (pixels on a screen),
// the vertical axis downwards; the drawing rectangle's top-left corner sits
// at the painter's origin. Text styles are font numbers, sizes in points
// and face bits (1 bold, 2 italic, 4 underline). Pictures are image data Qt
// can read (PNG, JPEG …), or stored pictures that carry such an image; other
// picture data draws nothing.

#include "framework/drawing/CPGraphicEnv.h"

#include <QColor>

class QFont;
class QFontMetricsF;
class QPainter;
class QPen;
class QRectF;

class QPainterGraphicEnv : public CPGraphicEnv {
public:
    // `drawingRect` is placed at the painter's origin; the painter is not
    // owned and outlives the environment.
    QPainterGraphicEnv(QPainter& painter, Rect drawingRect);

    // At the start of each page or paint: places the drawing rectangle,
    // forgets the clip and applies the anti-aliasing switch.
    void PlaceDrawingRect();
    QPainter& Painter() { return mPainter; }

    void* GetContext() override;
    void GetPenLocation(short* h, short* v) override;
    void SetPenLocation(short h, short v) override;
    void Move(short dh, short dv) override;
    void MoveTo(short h, short v) override;
    void SetClipRect(Rect r) override;
    bool CanUseColors() override { return true; }
    short GetColorDepth() override { return 32; }
    bool IsDarkMode() override { return false; }
    void SetForeColor(const RGBColor& c) override;
    void SetBackColor(const RGBColor& c) override;
    bool SetAntiAliasing(bool on) override;
    // Shadows, exclusive-or drawing and selection highlights are not drawn
    // (a page has no selection to show).
    void SetShadow(bool, float, float, float) override {}
    void SetPenWidth(float width) override { mPenWidth = width; }
    void ClearDrawingMode() override;
    void SetDrawMode(unsigned int) override {}

    void Line(short dh, short dv) override;
    void LineTo(short h, short v) override;
    void EraseRect(Rect r) override;
    void PaintRect(Rect r) override;
    void PaintRoundRect(Rect r, short radius) override;
    void PaintOval(Rect r) override;
    void FrameRect(Rect r) override;
    void FrameRoundRect(Rect r, short radius) override;
    void FrameOval(Rect r) override;
    void HiliteRect(Rect) override {}
    void EraseArc(Rect r, short start, short extent) override;
    void PaintArc(Rect r, short start, short extent) override;
    void FrameArc(Rect r, short start, short extent) override;
    void FramePoly(Point* points, short count) override;
    void PaintPoly(Point* points, short count) override;

    void SetTextStyle(unsigned short font, unsigned short size, unsigned char face, unsigned short mode) override;
    void GetTextStyle(unsigned short* font, unsigned short* size, unsigned char* face, unsigned short* mode) override;
    short GetStringWidth(const unsigned char* s) override;
    void DrawLeftString(short h, short v, const unsigned char* s) override;
    short CurrentFontHeight() override;
    short CurrentFontAscent() override;
    short CurrentFontDescent() override;

    // The themed drawings take the framework's bodies.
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

    // The application's named images are not drawn here yet.
    void DrawPicture(const unsigned char*, Rect&) override {}
    using CPGraphicEnv::DrawPicture;
    void DrawPictureData(const void* data, long size, Rect& r) override;
    // Page 1 of the file, as an image of at most three pixels a point.
    void DrawDocument(CPFileSpec& file, Rect& r) override;
    using CPGraphicEnv::DrawDocument;

private:
    QPen Stroke() const;
    void Fill();
    void Outline();
    // Outlines stay inside their rectangle.
    QRectF Inside(const Rect& r) const;
    QFont Font() const;
    QFontMetricsF Metrics() const;

    QPainter& mPainter;
    Rect mDrawingRect;
    Point mPen{};
    QColor mFore = Qt::black;
    QColor mBack = Qt::white;
    float mPenWidth = 1.0f;
    bool mAntiAliasing = true;
    unsigned short mFont = 0;
    unsigned short mSize = 12;
    unsigned char mFace = 0;
    unsigned short mMode = 0;
};
