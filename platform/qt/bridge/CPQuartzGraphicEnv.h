#pragma once
// The one drawing environment over a QPainter. Windows, images, printed
// pages and PDF files all draw through it, so that a pane draws the same
// wherever it goes. This header names Qt types: it is for the other sources
// of platform/qt, never for the framework.
//
// Coordinates are the environment's own, in points (pixels on a screen),
// the vertical axis downwards; the frame's top-left corner sits at the
// painter's origin. Shapes are placed by the conversions below: a filled
// rectangle covers its left column to one short of its right edge and one
// below its top to one short of its bottom (the frame of (10, 20, 30, 50)
// is x 20, y 11, 29 × 19); no half-pixel offset is applied anywhere.
// Colours are the 16-bit components divided by 65536. Text styles are font
// numbers (CPQtBridge.h), sizes in pixels and face bits (1 bold, 2 italic,
// 4 underline); text is placed with its baseline at v. Pictures are the
// application's images (Qt resources), image data Qt can read, or stored
// pictures that carry such an image.
//
// By design: SetClipRect only remembers the rectangle (the painter's own
// clip applies), SetDrawMode has no effect, EraseArc and FrameArc draw
// nothing, and SetShadow draws a translucent offset copy under each later
// fill, blurred by its radius. The vector drawing works on the painter itself (its clip, opacity
// and saved states) and keeps its own clip path; its drop shadow is an offset copy in the shadow's
// colour under each fill, stroke and text, blurred by the shadow's radius
// (QtShadowBlur.h), and shadings cast none. Shadings are sampled at 64 points, enough to follow
// where their function clamps within a level of colour, and keep the stops
// where the colour's course bends.

#include "framework/drawing/CPGraphicEnv.h"
#include "system/Visibility.h"

#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QPolygonF>
#include <QRectF>
#include <QSize>
#include <QSizeF>

#include <cstdint>
#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

class QBrush;
class QFont;
class QFontMetricsF;
class QPainter;
class QPen;
class QString;

// Conversions between the framework's integer geometry and the painter's
// space. A flipped space grows downwards like the framework's; an upright
// one grows upwards from the frame's bottom edge.
float QDHPosToCGXPos(short h);
float QDVPosToCGYPos(short v, bool flipped, std::int64_t frameBottom);
short CGXPosToQDHPos(float x);
short CGYPosToQDVPos(float y, bool flipped, std::int64_t frameBottom);
// The area a shape of r covers: one short on the right and bottom, one down
// from the top in a flipped space.
QRectF QDRectToCGFrame(const Rect& r, bool flipped, std::int64_t frameBottom);
QRectF QDRectToCGRect(const Rect& r, bool flipped, std::int64_t frameBottom);
Rect CGRectToQDRect(const QRectF& c, bool flipped, std::int64_t frameBottom);

// A PDF opened for drawing its pages (the framework only passes it). The
// reader is the PDF module's (system/Modules.h), loaded by the first Open or
// Read: a program that draws no PDF never maps it.
class CPPDFDocument {
public:
    virtual ~CPPDFDocument() = default;
    // Null when the file is no readable PDF or the PDF module is missing
    // (said once on the error output).
    static std::unique_ptr<CPPDFDocument> Open(const CPFileSpec& file);
    // The PDF of the bytes, which the document copies; null when they are
    // no PDF of at least one page, or the PDF module is missing.
    static std::unique_ptr<CPPDFDocument> Read(const unsigned char* bytes, std::size_t size);

    virtual int PageCount() const = 0;
    // The size of the page (from 0) in points; empty when there is none.
    virtual QSizeF PagePointSize(int page) const = 0;
    // The page drawn on an image of the given pixels; null when it fails.
    virtual QImage Render(int page, QSize pixels) = 0;
    // The page's words drawn invisible over `target`, where its image was
    // drawn, so that paper that takes text (a PDF file, a print job) keeps
    // them to find and copy. Nothing here.
    virtual void DrawTextLayer(int, QPainter&, const QRectF&) {}
};

// The PDF module's entries, by these names.
using CPOpenPdfFileEntry = CPPDFDocument* (*)(const QString& path);
using CPReadPdfBytesEntry = CPPDFDocument* (*)(const unsigned char* bytes, std::size_t size);
inline constexpr const char* kOpenPdfFileEntry = "ORVOpenPdfFile";
inline constexpr const char* kReadPdfBytesEntry = "ORVReadPdfBytes";

class ORV_EXPORTED CPQuartzGraphicEnv : public CPGraphicEnv {
public:
    // The painter is not owned and outlives the environment. On an active
    // painter the frame's corner is moved to the origin at once, from the
    // painter's current transform; an output that begins its painter later
    // calls PlaceDrawingRect at each page. The dark mode is asked once, for
    // screens and images; a printer or PDF page is never dark.
    CPQuartzGraphicEnv(QPainter& painter, Rect frame);
    CPQuartzGraphicEnv(QPainter& painter, CPLongRect frame);

    // At the start of each page or paint: places the frame from the
    // painter's identity, forgets the clips and applies the anti-aliasing
    // switch.
    void PlaceDrawingRect();
    // Whoever changes the painter's state through it first has the saved
    // graphic states put on the painter.
    QPainter& Painter()
    {
        SavePainterStates();
        return mPainter;
    }
    CPLongRect Frame() const { return mFrame; }
    CPLongRect ClipRect() const { return mClip; }
    // What the next fill and stroke use.
    QColor FillColor() const { return mFill; }
    QColor StrokeColor() const { return mStroke; }

    // The conversions in this environment's space.
    QRectF QDRectToCGFrame(const Rect& r) const;
    QRectF QDRectToCGRect(const Rect& r) const;
    Rect CGRectToQDRect(const QRectF& c) const;

    // Text at (h, v), the baseline at v; nothing for an empty text.
    virtual void DrawStringAtPosition(const QString& s, long h, long v);
    void DrawStringAtPosition(const unsigned char* s, long h, long v);

    void* GetContext() override;
    void GetPenLocation(short* h, short* v) override;
    void SetPenLocation(short h, short v) override;
    void Move(short dh, short dv) override;
    void MoveTo(short h, short v) override;
    void SetClipRect(Rect r) override;
    bool CanUseColors() override { return true; }
    short GetColorDepth() override { return 24; }
    bool IsDarkMode() override { return mDarkMode; }
    void SetForeColor(const RGBColor& c) override;
    void SetBackColor(const RGBColor& c) override { mBackColor = c; }
    bool SetAntiAliasing(bool on) override;
    void SetShadow(bool on, float dx, float dy, float blur) override;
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
    // Blends the selection blue (56, 117, 215) at 0.4 over the rectangle,
    // one line taller at the top; the fore colour is left as it was.
    void HiliteRect(Rect r) override;
    void EraseArc(Rect, short, short) override {}
    void PaintArc(Rect r, short start, short extent) override;
    void FrameArc(Rect, short, short) override {}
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

    // The application image of that name (":/images/<name>"; a ".tiff"
    // name finds the PNG of the same stem), scaled into r.
    void DrawPicture(const unsigned char* pictureName, Rect& r) override;
    using CPGraphicEnv::DrawPicture;
    void DrawPictureData(const void* data, long size, Rect& r) override;
    // Page 1 of the file, or the given page of an opened document, scaled to
    // fit the frame of r; nothing for a page that is not in the document.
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
    void DrawAxialShading(CPFloatPoint from, CPFloatPoint to, const CPShading& shading) override;
    void DrawRadialShading(CPFloatPoint fromCentre, double fromRadius, CPFloatPoint toCentre, double toRadius,
                           const CPShading& shading) override;
    void SetDropShadow(double dx, double dy, double blur, const CPRGBAColor& color) override;
    void ClearDropShadow() override;
    // On an image without a vector clip, the face, its outline's shadow and
    // its outline painted by one step of the drawing, their parts cut once.
    void DrawOutlinedFace(const CPOutlinedFace& face) override;
    void DrawTextAtAngle(const std::string& text, CPFloatPoint at, double degrees, const CPTextFont& font,
                         bool outline) override;
    CPTextMetrics MeasureText(const std::string& text, const CPTextFont& font) override;
    void DrawNamedImage(const std::string& name, const CPFloatRect& r, double opacity) override;
    void DrawOffscreenImage(CPOffscreenImage& image, const CPFloatRect& destination, const CPFloatRect& source,
                            double opacity, CPImageCompositing compositing) override;
    // On an image, taken down and played into bands of its rows on threads
    // of Qt's global pool while the caller waits (a small image: run on one
    // of them, where Qt paints each fill itself instead of handing its parts
    // to that pool). Elsewhere (a widget, a printer) at once.
    void DrawAtOnce(const std::function<void()>& drawing) override;

    // The font a vector text is drawn in, the family replaced when the
    // system lacks it.
    QFont VectorFont(const CPTextFont& font) const;

protected:
    QFont Font() const;
    QFontMetricsF Metrics() const;

private:
    QPen Stroke() const;
    void FillPath(const QPainterPath& path, const QColor& color);
    void StrokePath(const QPainterPath& path);
    void DrawPage(CPPDFDocument& document, int page, const Rect& r);
    // The page rendered on the device's own pixels over `target`; false
    // when the painter's space is turned or the page too large for that.
    bool DrawPageOnPixels(CPPDFDocument& document, int page, const QRectF& target);

    QPainter& mPainter;
    bool mFlipped = true;
    bool mDarkMode = false;
    CPLongRect mFrame;
    CPLongRect mClip;
    Point mPen{};
    unsigned short mFont = 0;
    unsigned char mFace = 0;
    unsigned short mSize = 12;
    unsigned short mMode = 0;
    bool mAntiAliasing = true;
    RGBColor mForeColor{0, 0, 0};
    RGBColor mBackColor{0xFFFF, 0xFFFF, 0xFFFF};
    QColor mFill = Qt::black;
    QColor mStroke = Qt::black;
    float mPenWidth = 1.0f;
    bool mShadow = false;
    QPointF mShadowOffset;
    float mShadowBlur = 0.0f;

    // What SaveGraphicState keeps beside the painter's own state.
    struct VectorState {
        QColor fill = Qt::black;
        QColor stroke = Qt::black;
        double lineWidth = 1.0;
        bool shadow = false;
        QPointF shadowOffset;
        QColor shadowColor;
        double shadowBlur = 0.0;
        // The vector clip, kept as a path and put on the painter only for
        // the drawing it cuts: a shading fills the path itself.
        bool clipped = false;
        QPainterPath clip;
        // Whether the clip is one convex polygon, and its corners (none when
        // it hides everything): figures are then cut to it before filling.
        bool convexClip = false;
        QPolygonF clipCorners;
    };
    void PaintShading(const QBrush& brush, const QPainterPath& bounds);
    // The figure, made when it is first painted, cut to the convex vector
    // clip; figureBounds holds it.
    void FillInsideConvexClip(std::function<QPainterPath()> figure, const QRectF& figureBounds, const QBrush& brush);
    // Paints at once, or takes the painting down while DrawAtOnce records,
    // `bounds` (in the painter's space) holding what it inks.
    // `prepare`, when given, is work the painting needs done once (it calls
    // it too): a recorded drawing shares it out among its bands before they
    // paint, instead of having them wait while the first does it.
    void Draw(const QRectF& bounds, std::function<void(QPainter&)> paint, std::function<void()> prepare = {});
    // Draws the drop shadow that `figure` paints (offset, in the shadow's
    // colour, inking within `bounds`), blurred by the shadow's radius and
    // kept inside the convex polygon `inside` when it has corners.
    void DrawShadow(const QRectF& bounds, std::function<void(QPainter&)> figure, const QPolygonF& inside = {});
    // Plays what was taken down so far, before the pixels are read or
    // painted some other way.
    void FlushRecording();
    class Recording;
    Recording* mRecording = nullptr;
    // While a drawing is recorded, the shadows of a run of chart faces are
    // blurred as one layer, laid over them once the run ends (before any
    // other step); a face joins the run unless the painter's state or the
    // shadow differs, or the run has grown too large.
    class FaceShadows;
    std::shared_ptr<FaceShadows> mFaceShadows;
    bool mAddingFace = false;
    void EndFaceShadowsUnlessJoined(double blur, QPointF offset, const QColor& color, const QRectF& bounds);
    void AddToFaceShadows(const QPolygonF& face, double width, double blur, QPointF offset, const QColor& color,
                          const QRectF& bounds);
    void EndFaceShadows();
    class ClipScope;
    VectorState mVector;
    std::vector<VectorState> mVectorStates;
    // How many of the saved states are on the painter too, the oldest
    // first; the others are put there before its state changes.
    std::size_t mPainterSaves = 0;
    void SavePainterStates();
    QPainterPath mVectorPath;
};

// The environment of a PDF file's pages (a painter on a QPdfWriter). Text
// is placed as everywhere, baseline at v; a page is never dark.
class CPQuartzPDFGraphicEnv : public CPQuartzGraphicEnv {
public:
    CPQuartzPDFGraphicEnv(QPainter& painter, Rect frame) : CPQuartzGraphicEnv(painter, frame) {}
    CPQuartzPDFGraphicEnv(QPainter& painter, CPLongRect frame) : CPQuartzGraphicEnv(painter, frame) {}
};

// An environment of width × height drawing on a transparent image it owns:
// what a view or a dialog gives to draw outside a paint.
std::unique_ptr<CPGraphicEnv> CPMakeImageGraphicEnv(short width, short height);
