/*
 * Draws the framework's integer rectangles, points, strings, pictures and PDF pages on a QPainter.
 * Lines, ovals, polygons and arcs are converted to the painter's space, built as paths and handed
 * to FillPath or StrokePath, which use the colours, pen width and shadow set by earlier calls.
 * Painting straight on the painter is preceded by FlushRecording, so that steps taken down earlier
 * land underneath. SavePainterStates comes before lasting changes to the painter's transform, clip
 * or hints, so that pending saved states keep the old values. PDF pages go first to the device's
 * own pixels, and otherwise to an image scaled into place. The end of the code makes an
 * environment that owns the image it draws on.
 */
#include "platform/qt/bridge/CPQuartzGraphicEnv.h"

#include "framework/drawing/CPThemedDrawing.h"
#include "framework/persistence/CPFileUtils.h"
#include "platform/qt/bridge/QtImages.h"
#include "platform/qt/bridge/CPQtBridgeQt.h"
#include "platform/qt/bridge/QtShadowBlur.h"
#include "system/Modules.h"

#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>

namespace {

// Pages of PDF files are drawn as images of this many pixels a point at
// most, enough for print and still small enough to embed many tiles.
constexpr double kDocumentPixelsPerPoint = 3.0;
// A page shown on screen larger than this along a side is resampled from a
// smaller rendering instead.
constexpr int kMostScreenPagePixels = 6000;
// A page shown smaller than a pixel a point is rendered finer, at least
// 1.5 pixels a point, then reduced keeping its ink: rendered on so coarse
// a grid, a thin stroke (a minus sign, a rule) would fall between the
// pixels and vanish.
constexpr double kCoarsestPixelsPerPoint = 1.0;
constexpr double kFineInkPixelsPerPoint = 1.5;
// The cap is reached below 0.1875 pixels a point (1.5 / 8). At 0.1 pixels a point 15 samples would
// be wanted, 8 are taken, and the fine rendering has only 0.8 pixels a point. It bounds the fine
// image to 8 times the final size along each side.
constexpr int kMostInkSamples = 8;

// The selection blue of HiliteRect and its opacity.
const QColor kHiliteColor(56, 117, 215);
constexpr double kHiliteOpacity = 0.4;

// The platform's default shadow: black at a third.
const QColor kShadowColor(0, 0, 0, 85);

CPLongRect Widened(const Rect& r)
{
    return CPLongRect{r.top, r.left, r.bottom, r.right};
}

short Truncated16(double value)
{
    // Converting a NaN or an out-of-range double to short is undefined in C++, so the first
    // becomes 0 and the second is clamped before the cast. The fraction is dropped towards zero:
    // 12.9 gives 12, -3.7 gives -3, and 40000 gives 32767.
    if (!std::isfinite(value))
        return 0;
    return short(std::clamp(std::trunc(value), -32768.0, 32767.0));
}

// Screens and the images drawn for them follow the interface's dark mode;
// paper does not.
bool ShowsOnScreen(const QPainter& painter)
{
    // A painter that has not begun has no device and counts as not on screen. An environment built
    // on one therefore keeps its dark mode off, even if the painter later begins on a widget.
    const QPaintDevice* device = painter.device();
    if (!device)
        return false;
    const int type = device->devType();
    return type == QInternal::Widget || type == QInternal::Image || type == QInternal::Pixmap;
}

// The first image Qt can read inside the data: the data itself, or an image
// file stored within a picture (JPEG or PNG data after its own opcodes).
QImage ReadPicture(const unsigned char* data, std::size_t size)
{
    QImage image = QImage::fromData(data, int(size));
    if (!image.isNull())
        return image;
    // The lengths are explicit so that the signatures are compared as raw bytes. JPEG is looked
    // for before PNG, and only the first occurrence of each is tried; if it does not decode, the
    // search passes to the next signature.
    static const std::string_view kSignatures[] = {std::string_view("\xFF\xD8\xFF", 3),
                                                   std::string_view("\x89PNG\r\n\x1A\n", 8)};
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    for (std::string_view signature : kSignatures) {
        const std::size_t at = bytes.find(signature);
        if (at != std::string_view::npos) {
            // The length of the embedded image is not known here, so everything from its signature
            // to the end of the data is handed to Qt.
            image = QImage::fromData(data + at, int(size - at));
            if (!image.isNull())
                return image;
        }
    }
    // Still a null image when nothing could be read; the caller tests for that before drawing.
    return image;
}

// `fine` (premultiplied), `samples` pixels a side for each of `size`:
// each pixel gets the average of those it covers, but at least two thirds
// of the darkness (over white paper) and of the opacity of the darkest of
// them, so that a stroke thinner than a pixel still shows.
QImage ReducedKeepingInk(const QImage& fine, int samples, QSize size)
{
    // With 2 samples a side, one opaque black pixel among three white ones gives an alpha of 255.
    // The average darkness is 255 / 4 = 63, but two thirds of the darkest is 170, so the result is
    // grey 85 where a plain average would leave a faint 192. The rows of `fine` are read as 32-bit
    // QRgb values, so the caller must convert it first.
    QImage reduced(size, QImage::Format_ARGB32_Premultiplied);
    const int count = samples * samples;
    for (int y = 0; y < size.height(); ++y) {
        auto* out = reinterpret_cast<QRgb*>(reduced.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            int alphaSum = 0, alphaMost = 0;
            int darkSum[3] = {0, 0, 0}, darkMost[3] = {0, 0, 0};
            for (int dy = 0; dy < samples; ++dy) {
                // The row and the column are held inside `fine`, so that a rendering smaller than
                // asked repeats its last row or column instead of being read past its end.
                const int row = std::min(fine.height() - 1, y * samples + dy);
                const auto* in = reinterpret_cast<const QRgb*>(fine.constScanLine(row));
                for (int dx = 0; dx < samples; ++dx) {
                    const QRgb pixel = in[std::min(fine.width() - 1, x * samples + dx)];
                    const int alpha = qAlpha(pixel);
                    alphaSum += alpha;
                    alphaMost = std::max(alphaMost, alpha);
                    const int channels[3] = {qRed(pixel), qGreen(pixel), qBlue(pixel)};
                    for (int c = 0; c < 3; ++c) {
                        // Premultiplied: what the pixel takes off white.
                        const int dark = alpha - channels[c];
                        darkSum[c] += dark;
                        darkMost[c] = std::max(darkMost[c], dark);
                    }
                }
            }
            // Opacity follows the same rule as darkness: a single opaque pixel among transparent
            // ones keeps 255 * 2 / 3 = 170, however many samples surround it.
            const int alpha = std::max(alphaSum / count, alphaMost * 2 / 3);
            int channel[3];
            for (int c = 0; c < 3; ++c)
                channel[c] = std::clamp(alpha - std::max(darkSum[c] / count, darkMost[c] * 2 / 3), 0, alpha);
            // The channels are already premultiplied and were clamped to at most alpha, as the
            // image format requires, so they are stored without another multiplication.
            out[x] = qRgba(channel[0], channel[1], channel[2], alpha);
        }
    }
    return reduced;
}

// The page on an image of `pixels`, rendered finer and reduced when it is
// shown smaller than a pixel a point.
QImage RenderKeepingInk(CPPDFDocument& document, int page, QSize pixels, const QSizeF& pageSize)
{
    // The smaller of the two ratios decides, so the side shown most coarsely sets how fine the
    // rendering must be. The page size must not be empty, since it divides here; DrawPage checks
    // that first.
    const double perPoint = std::min(pixels.width() / pageSize.width(), pixels.height() / pageSize.height());
    if (perPoint >= kCoarsestPixelsPerPoint)
        return document.Render(page, pixels);
    // A page of 612 × 792 points shown on 306 × 396 pixels has 0.5 pixels a point. That takes 1.5
    // / 0.5 = 3 samples, so it is rendered on 918 × 1188 pixels and each 3 × 3 block becomes one
    // pixel.
    const int samples = std::clamp(int(std::ceil(kFineInkPixelsPerPoint / perPoint)), 2, kMostInkSamples);
    const QImage fine = document.Render(page, pixels * samples);
    if (fine.isNull())
        return fine;
    // ReducedKeepingInk subtracts each channel from alpha, which gives the ink over white only for
    // premultiplied pixels.
    return ReducedKeepingInk(fine.convertToFormat(QImage::Format_ARGB32_Premultiplied), samples, pixels);
}

// The largest rectangle of the page's proportions centred in `area`.
QRectF Fitted(const QSizeF& page, const QRectF& area)
{
    // The smaller scale makes both sides fit, and the space left over is split evenly. A page of
    // 600 × 800 in an area of 300 × 300 takes the scale 0.375, measures 225 × 300 and starts 37.5
    // from the left edge.
    const double scale = std::min(area.width() / page.width(), area.height() / page.height());
    const QSizeF size(page.width() * scale, page.height() * scale);
    return QRectF(area.x() + (area.width() - size.width()) / 2, area.y() + (area.height() - size.height()) / 2,
                  size.width(), size.height());
}

}  // namespace

// ---------------------------------------------------------------------------
// Conversions

float QDHPosToCGXPos(short h)
{
    return h;
}

float QDVPosToCGYPos(short v, bool flipped, std::int64_t frameBottom)
{
    // In an upright space the position is the distance above the frame's bottom: with the bottom
    // at 100, v 30 becomes 70.
    return flipped ? float(v) : float(frameBottom - v);
}

short CGXPosToQDHPos(float x)
{
    return Truncated16(x);
}

short CGYPosToQDVPos(float y, bool flipped, std::int64_t frameBottom)
{
    return Truncated16(flipped ? double(y) : double(frameBottom) - y);
}

QRectF QDRectToCGFrame(const Rect& r, bool flipped, std::int64_t frameBottom)
{
    // An upright space needs no shift, because y is then the lower edge. With the frame's bottom
    // at 100, the rectangle (10, 20, 30, 50) gets y 70 and height 19, reaching 89, which is v 11
    // just as in the flipped form. An empty rectangle comes out with a width or height of -1, so
    // callers that need an area must test for it.
    const double y = flipped ? r.top + 1.0 : double(frameBottom - r.bottom);
    return QRectF(r.left, y, r.right - r.left - 1.0, r.bottom - r.top - 1.0);
}

QRectF QDRectToCGRect(const Rect& r, bool flipped, std::int64_t frameBottom)
{
    // The whole rectangle without the one-point reduction, which is what images are scaled into:
    // (10, 20, 30, 50) gives 30 × 20.
    const double y = flipped ? double(r.top) : double(frameBottom - r.bottom);
    return QRectF(r.left, y, r.right - r.left, r.bottom - r.top);
}

Rect CGRectToQDRect(const QRectF& c, bool flipped, std::int64_t frameBottom)
{
    // Undoes QDRectToCGRect, not QDRectToCGFrame. Each edge is truncated by itself, so the width
    // can differ from the truncated width: x 0.6 with width 1.5 gives left 0 and right 2.
    Rect r;
    r.left = Truncated16(c.x());
    r.right = Truncated16(c.x() + c.width());
    if (flipped) {
        r.top = Truncated16(c.y());
        r.bottom = Truncated16(c.y() + c.height());
    } else {
        // In an upright space y is the lower edge, so the top lies a further height above it.
        r.top = Truncated16(double(frameBottom) - c.y() - c.height());
        r.bottom = Truncated16(double(frameBottom) - c.y());
    }
    return r;
}

namespace {

// The entry of the PDF module, or null after saying once why there is none.
void* PdfEntry(const char* name)
{
    std::string error;
    void* entry = ModuleSymbol("pdf", name, &error);
    // Shared by both entries and kept for the life of the program, so a missing module is reported
    // once however many documents are asked for.
    static bool told = false;
    if (!entry && !told) {
        told = true;
        std::fprintf(stderr, "Orvalis: PDF documents cannot be read: %s\n", error.c_str());
    }
    return entry;
}

}  // namespace

std::unique_ptr<CPPDFDocument> CPPDFDocument::Open(const CPFileSpec& file)
{
    if (file.IsEmpty())
        return nullptr;
    // The cast relies on the entry having exactly the signature of its alias in the header; the
    // compiler cannot check it. The raw pointer the entry returns is owned by the unique_ptr from
    // here on.
    auto open = reinterpret_cast<CPOpenPdfFileEntry>(PdfEntry(kOpenPdfFileEntry));
    return std::unique_ptr<CPPDFDocument>(open ? open(CPQtPathFromFileSpec(file)) : nullptr);
}

std::unique_ptr<CPPDFDocument> CPPDFDocument::Read(const unsigned char* bytes, std::size_t size)
{
    // Tested before the entry is looked up, so empty input neither loads the module nor prints its
    // message.
    if (!bytes || size == 0)
        return nullptr;
    auto read = reinterpret_cast<CPReadPdfBytesEntry>(PdfEntry(kReadPdfBytesEntry));
    return std::unique_ptr<CPPDFDocument>(read ? read(bytes, size) : nullptr);
}

// ---------------------------------------------------------------------------
// The environment

CPQuartzGraphicEnv::CPQuartzGraphicEnv(QPainter& painter, Rect frame) : CPQuartzGraphicEnv(painter, Widened(frame)) {}

// The dark mode is settled here and not asked again, so a later change of the interface needs a
// new environment. The translation adds to whatever transform the painter has, whereas
// PlaceDrawingRect starts again from the identity.
CPQuartzGraphicEnv::CPQuartzGraphicEnv(QPainter& painter, CPLongRect frame)
    : mPainter(painter), mDarkMode(ShowsOnScreen(painter) && CPQtIsDarkMode()), mFrame(frame), mClip(frame)
{
    if (mPainter.isActive()) {
        mPainter.translate(double(-mFrame.left), double(-mFrame.top));
        mPainter.setRenderHint(QPainter::Antialiasing, true);
    }
    SetTextStyle(0, 12, 0, 0);
}

void CPQuartzGraphicEnv::PlaceDrawingRect()
{
    // First of all, so that pending saved states take the transform, hint and clip as they were
    // before this call resets them.
    SavePainterStates();
    mPainter.resetTransform();
    // Starting from the identity keeps the offset from adding up when this is called for page
    // after page.
    mPainter.translate(double(-mFrame.left), double(-mFrame.top));
    mPainter.setRenderHint(QPainter::Antialiasing, mAntiAliasing);
    mPainter.setClipping(false);
    mClip = mFrame;
    // Only the clip part of the vector state is forgotten; its colours, line width and shadow
    // carry over to the next page.
    mVector.clipped = false;
    mVector.clip = QPainterPath();
    mVector.convexClip = false;
    mVector.clipCorners.clear();
}

QRectF CPQuartzGraphicEnv::QDRectToCGFrame(const Rect& r) const
{
    // The leading :: picks the free function; without it the name would find this class's own
    // one-argument member and not compile.
    return ::QDRectToCGFrame(r, mFlipped, mFrame.bottom);
}

QRectF CPQuartzGraphicEnv::QDRectToCGRect(const Rect& r) const
{
    return ::QDRectToCGRect(r, mFlipped, mFrame.bottom);
}

Rect CPQuartzGraphicEnv::CGRectToQDRect(const QRectF& c) const
{
    return ::CGRectToQDRect(c, mFlipped, mFrame.bottom);
}

void* CPQuartzGraphicEnv::GetContext()
{
    SavePainterStates();
    return &mPainter;
}

void CPQuartzGraphicEnv::GetPenLocation(short* h, short* v)
{
    *h = mPen.h;
    *v = mPen.v;
}

void CPQuartzGraphicEnv::SetPenLocation(short h, short v)
{
    // Point holds v before h, the reverse of the parameters here, so the order inside the braces
    // matters.
    mPen = Point{v, h};
}

void CPQuartzGraphicEnv::Move(short dh, short dv)
{
    mPen = Point{short(mPen.v + dv), short(mPen.h + dh)};
}

void CPQuartzGraphicEnv::MoveTo(short h, short v)
{
    mPen = Point{v, h};
}

void CPQuartzGraphicEnv::SetClipRect(Rect r)
{
    mClip = Widened(r);
}

void CPQuartzGraphicEnv::SetForeColor(const RGBColor& c)
{
    mForeColor = c;
    // Fill and stroke change together with the fore colour. EraseRect relies on this to bring all
    // three back with one call.
    mFill = mStroke = CPQtColor(c);
}

bool CPQuartzGraphicEnv::SetAntiAliasing(bool on)
{
    // The former value is returned so that a caller can put it back. The new one is also
    // remembered, because PlaceDrawingRect sets the hint again from it.
    const bool previous = mAntiAliasing;
    mAntiAliasing = on;
    SavePainterStates();
    mPainter.setRenderHint(QPainter::Antialiasing, on);
    return previous;
}

void CPQuartzGraphicEnv::SetShadow(bool on, float dx, float dy, float blur)
{
    // The painter's space already grows downwards, as the offset does.
    mShadow = on;
    mShadowOffset = QPointF(dx, dy);
    // A negative, infinite or NaN radius is kept as 0, so the later blur computation gets a finite
    // number.
    mShadowBlur = std::isfinite(blur) ? std::max(0.0f, blur) : 0.0f;
}

void CPQuartzGraphicEnv::ClearDrawingMode()
{
    mPen = Point{};
    // Through the colour setters, so that what is drawn next is what the
    // environment remembers.
    ClearGraphicMode();
    ClearTextFont();
}

// ---------------------------------------------------------------------------
// Lines and shapes

void CPQuartzGraphicEnv::Line(short dh, short dv)
{
    LineTo(short(mPen.h + dh), short(mPen.v + dv));
}

void CPQuartzGraphicEnv::LineTo(short h, short v)
{
    QPainterPath path;
    path.moveTo(QDHPosToCGXPos(mPen.h), QDVPosToCGYPos(mPen.v, mFlipped, mFrame.bottom));
    // The pen moves only after the path has taken its old position as the start. The path is then
    // closed, so the line runs back to where it began and has no open ends.
    mPen = Point{v, h};
    path.lineTo(QDHPosToCGXPos(h), QDVPosToCGYPos(v, mFlipped, mFrame.bottom));
    path.closeSubpath();
    StrokePath(path);
}

void CPQuartzGraphicEnv::EraseRect(Rect r)
{
    // The rectangle is painted in the back colour through PaintRect, so it covers the same reduced
    // area and also casts the shadow when one is on.
    const RGBColor fore = mForeColor;
    SetForeColor(mBackColor);
    PaintRect(r);
    SetForeColor(fore);
}

void CPQuartzGraphicEnv::PaintRect(Rect r)
{
    QPainterPath path;
    path.addRect(QDRectToCGFrame(r));
    FillPath(path, mFill);
}

void CPQuartzGraphicEnv::FrameRect(Rect r)
{
    QPainterPath path;
    // The same path PaintRect fills; the stroke is centred on it, so half the pen width falls
    // outside the filled area.
    path.addRect(QDRectToCGFrame(r));
    StrokePath(path);
}

void CPQuartzGraphicEnv::PaintRoundRect(Rect r, short radius)
{
    QPainterPath path;
    // A radius of zero or less gives square corners.
    path.addRoundedRect(QDRectToCGFrame(r), radius, radius);
    FillPath(path, mFill);
}

void CPQuartzGraphicEnv::FrameRoundRect(Rect r, short radius)
{
    QPainterPath path;
    path.addRoundedRect(QDRectToCGFrame(r), radius, radius);
    StrokePath(path);
}

void CPQuartzGraphicEnv::PaintOval(Rect r)
{
    QPainterPath path;
    path.addEllipse(QDRectToCGFrame(r));
    FillPath(path, mFill);
}

void CPQuartzGraphicEnv::FrameOval(Rect r)
{
    QPainterPath path;
    path.addEllipse(QDRectToCGFrame(r));
    StrokePath(path);
}

void CPQuartzGraphicEnv::HiliteRect(Rect r)
{
    // Raising the top by one cancels the one-point drop of QDRectToCGFrame: (10, 20, 30, 50) is
    // filled from y 10 to 30 instead of from 11.
    Rect taller = r;
    taller.top = short(taller.top - 1);
    FlushRecording();
    // The save and restore keep the opacity from reaching later drawing. The fill goes straight to
    // the painter and not through FillPath, so it casts no shadow.
    mPainter.save();
    mPainter.setOpacity(kHiliteOpacity);
    mPainter.fillRect(QDRectToCGFrame(taller), kHiliteColor);
    mPainter.restore();
}

void CPQuartzGraphicEnv::PaintArc(Rect r, short start, short extent)
{
    // The wedge from the centre, clockwise from twelve o'clock, cut out of
    // the oval.
    const double centreH = (r.left + r.right) / 2;
    const double centreV = QDVPosToCGYPos(short((r.top + r.bottom) / 2), mFlipped, mFrame.bottom);
    // Half the longer side, in whole points since the division is between integers. The wedge
    // belongs to a circle, so in an oblong rectangle its angles are not stretched with the oval.
    const double radius = std::max(r.right - r.left, r.bottom - r.top) / 2;
    const QRectF square(centreH - radius, centreV - radius, 2 * radius, 2 * radius);
    QPainterPath wedge;
    wedge.moveTo(centreH, centreV);
    // Qt counts angles counter-clockwise from three o'clock, so the start is taken from 90 and the
    // sweep is negated. A start of 0 with an extent of 90 sweeps from twelve to three o'clock, the
    // upper right quarter.
    wedge.arcTo(square, 90.0 - start, -double(extent));
    wedge.closeSubpath();
    QPainterPath oval;
    oval.addEllipse(QDRectToCGFrame(r));
    FillPath(oval.intersected(wedge), mFill);
}

namespace {

QPainterPath PolygonPath(const Point* points, short count, bool flipped, std::int64_t frameBottom)
{
    // The points must be present and count at least 1, which both callers check. Closing the path
    // joins the last point to the first, so a polygon need not repeat its starting point.
    QPolygonF polygon;
    for (short i = 0; i < count; ++i)
        polygon << QPointF(QDHPosToCGXPos(points[i].h), QDVPosToCGYPos(points[i].v, flipped, frameBottom));
    QPainterPath path;
    path.addPolygon(polygon);
    path.closeSubpath();
    return path;
}

}  // namespace

void CPQuartzGraphicEnv::FramePoly(Point* points, short count)
{
    if (!points || count < 1)
        return;
    StrokePath(PolygonPath(points, count, mFlipped, mFrame.bottom));
}

void CPQuartzGraphicEnv::PaintPoly(Point* points, short count)
{
    if (!points || count < 1)
        return;
    FillPath(PolygonPath(points, count, mFlipped, mFrame.bottom), mFill);
}

QPen CPQuartzGraphicEnv::Stroke() const
{
    // Caps and joins are set because a QPen starts with square caps and bevelled joins; mitred
    // joins give framed rectangles sharp corners. A width of 0 makes a Qt cosmetic pen, one pixel
    // wide at any scale.
    QPen pen(mStroke);
    pen.setWidthF(mPenWidth);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

void CPQuartzGraphicEnv::FillPath(const QPainterPath& path, const QColor& color)
{
    // Recorded steps must reach the painter before this fill, or they would be played over it
    // later.
    FlushRecording();
    if (mShadow) {
        // The shadow is the path itself moved by the offset and painted first, so the fill covers
        // it. The lambda below holds it by reference, which works because it outlives the whole
        // statement that blurs and paints.
        const QPainterPath shadow = path.translated(mShadowOffset);
        // The blur is worked out for the current transform; when it is too slight to count, the
        // shadow is filled with sharp edges. The blurred way also asks the device for its pixel
        // ratio, so the painter must be active.
        const double sigma = QtShadowSigma(mShadowBlur, mPainter.worldTransform());
        if (QtShadowBlurs(sigma))
            QtBlurredShadow([&shadow](QPainter& painter) { painter.fillPath(shadow, kShadowColor); },
                            shadow.boundingRect(), mPainter.worldTransform(), sigma, kShadowColor,
                            mPainter.device()->devicePixelRatioF())
                .Paint(mPainter);
        else
            mPainter.fillPath(shadow, kShadowColor);
    }
    mPainter.fillPath(path, color);
}

void CPQuartzGraphicEnv::StrokePath(const QPainterPath& path)
{
    // SetShadow has no effect on strokes: only FillPath looks at mShadow.
    FlushRecording();
    mPainter.strokePath(path, Stroke());
}

// ---------------------------------------------------------------------------
// Text

void CPQuartzGraphicEnv::SetTextStyle(unsigned short font, unsigned short size, unsigned char face, unsigned short mode)
{
    // The values are stored unchecked, and Font() turns them into a font at each use. The mode is
    // only kept for GetTextStyle and plays no part in the font.
    mFont = font;
    mSize = size;
    mFace = face;
    mMode = mode;
}

void CPQuartzGraphicEnv::GetTextStyle(unsigned short* font, unsigned short* size, unsigned char* face,
                                      unsigned short* mode)
{
    *font = mFont;
    *size = mSize;
    *face = mFace;
    *mode = mMode;
}

void CPQuartzGraphicEnv::DrawStringAtPosition(const QString& s, long h, long v)
{
    if (s.isEmpty())
        return;
    FlushRecording();
    // Pen and font are set between a save and a restore, so drawing text leaves the painter's own
    // ones as they were.
    mPainter.save();
    mPainter.setPen(CPQtColor(mForeColor));
    mPainter.setFont(Font());
    mPainter.drawText(QPointF(double(h), QDVPosToCGYPos(short(v), mFlipped, mFrame.bottom)), s);
    mPainter.restore();
}

void CPQuartzGraphicEnv::DrawStringAtPosition(const unsigned char* s, long h, long v)
{
    // The first byte of such a string is its length, so a 0 there means an empty text, not a
    // terminator.
    if (!s || s[0] == 0)
        return;
    DrawStringAtPosition(CPQtStringFromPString(s), h, v);
}

short CPQuartzGraphicEnv::GetStringWidth(const unsigned char* s)
{
    if (!s || s[0] == 0)
        return 0;
    // The fraction of the advance is dropped, so widths of pieces measured apart can add up to
    // less than the width of the whole.
    return Truncated16(Metrics().horizontalAdvance(CPQtStringFromPString(s)));
}

void CPQuartzGraphicEnv::DrawLeftString(short h, short v, const unsigned char* s)
{
    if (!s || s[0] == 0)
        return;
    const QString text = CPQtStringFromPString(s);
    DrawStringAtPosition(text, h, v);
    // The pen ends up on the baseline just after the text, on a whole point: from h 10 with an
    // advance of 25.7 it goes to 35. An empty string returns earlier and leaves the pen alone.
    mPen = Point{v, CGXPosToQDHPos(float(h + Metrics().horizontalAdvance(text)))};
}

short CPQuartzGraphicEnv::CurrentFontHeight()
{
    // The sum of two values rounded apart, so it agrees with the ascent and descent callers get,
    // though not always with the rounded total: 9.5 and 2.5 give 10 + 3 = 13.
    return short(CurrentFontAscent() + CurrentFontDescent());
}

short CPQuartzGraphicEnv::CurrentFontAscent()
{
    return short(std::lround(Metrics().ascent()));
}

short CPQuartzGraphicEnv::CurrentFontDescent()
{
    return short(std::lround(Metrics().descent()));
}

QFont CPQuartzGraphicEnv::Font() const
{
    // A size of 0 is raised to 1. The face is a set of bits, so 5 is bold and underlined together;
    // bits other than 1, 2, 4 and 32 change nothing here.
    QFont font = CPQtFontWithID(mFont, std::max<int>(mSize, 1));
    font.setBold(mFace & 1);
    font.setItalic(mFace & 2);
    font.setUnderline(mFace & 4);
    // Condensed: each character one pixel closer to the next.
    if (mFace & 32)
        font.setLetterSpacing(QFont::AbsoluteSpacing, -1);
    return font;
}

QFontMetricsF CPQuartzGraphicEnv::Metrics() const
{
    // Measured for the painter's device, so that widths match the text drawn on it. The font and
    // metrics are built anew at each call, which a loop measuring many strings pays for each time.
    return QFontMetricsF(Font(), mPainter.device());
}

// ---------------------------------------------------------------------------
// Themed drawings

void CPQuartzGraphicEnv::Draw3DWindowHeaderBackground(const Rect& r, bool active, bool b)
{
    // This and the themed drawings after it pass their arguments on unchanged. The class name
    // before the call is needed: without it the method would call itself.
    CPGraphicEnv::Draw3DWindowHeaderBackground(r, active, b);
}

void CPQuartzGraphicEnv::Draw3DPlacardBackground(const Rect& r, bool active, bool b, bool c)
{
    CPGraphicEnv::Draw3DPlacardBackground(r, active, b, c);
}

void CPQuartzGraphicEnv::Draw3DSubPlacardBackground(const Rect& r, bool active)
{
    CPGraphicEnv::Draw3DSubPlacardBackground(r, active);
}

void CPQuartzGraphicEnv::Draw3DListHeaderBackground(const Rect& r, bool active, bool b, bool pushed, bool d, bool e)
{
    CPGraphicEnv::Draw3DListHeaderBackground(r, active, b, pushed, d, e);
}

void CPQuartzGraphicEnv::Draw3DListLinesBackground(const Rect& r, bool b)
{
    CPGraphicEnv::Draw3DListLinesBackground(r, b);
}

void CPQuartzGraphicEnv::Draw3DListLineBackground(const Rect& r, bool b, bool hilited, bool striped, short line)
{
    CPGraphicEnv::Draw3DListLineBackground(r, b, hilited, striped, line);
}

void CPQuartzGraphicEnv::Draw3DLineSeparator(const Rect& r, bool active, bool b)
{
    CPGraphicEnv::Draw3DLineSeparator(r, active, b);
}

void CPQuartzGraphicEnv::Draw3DTableHeaderBackground(const Rect& r, CPTablePart part, bool b, bool c, bool hilited,
                                                     bool flat)
{
    CPGraphicEnv::Draw3DTableHeaderBackground(r, part, b, c, hilited, flat);
}

void CPQuartzGraphicEnv::Draw3DPopUpTarget(short h, short v, short width, bool b)
{
    CPGraphicEnv::Draw3DPopUpTarget(h, v, width, b);
}

void CPQuartzGraphicEnv::Draw3DToolBarSlider(Rect r, bool vertical, short count, bool b, bool c)
{
    CPGraphicEnv::Draw3DToolBarSlider(r, vertical, count, b, c);
}

void CPQuartzGraphicEnv::DrawHierarchicDisclosure(Rect r, bool b, bool open)
{
    CPGraphicEnv::DrawHierarchicDisclosure(r, b, open);
}

// ---------------------------------------------------------------------------
// Pictures and documents

void CPQuartzGraphicEnv::DrawPicture(const unsigned char* pictureName, Rect& r)
{
    if (!pictureName || r.right <= r.left || r.bottom <= r.top)
        return;
    const QImage image = QtPaintedImage(CPQtStringFromPString(pictureName));
    FlushRecording();
    // The image is stretched over the whole rectangle, without keeping its proportions.
    if (!image.isNull())
        mPainter.drawImage(QDRectToCGRect(r), image);
}

void CPQuartzGraphicEnv::DrawPictureData(const void* data, long size, Rect& r)
{
    // The size is signed and must be above 0 before it is converted to std::size_t, where a
    // negative value would become a huge length.
    if (!data || size <= 0 || r.right <= r.left || r.bottom <= r.top)
        return;
    const QImage image = ReadPicture(static_cast<const unsigned char*>(data), std::size_t(size));
    FlushRecording();
    if (!image.isNull())
        mPainter.drawImage(QDRectToCGRect(r), image);
}

void CPQuartzGraphicEnv::DrawDocument(CPFileSpec& file, Rect& r)
{
    // The file is opened again at each call and closed on return. To draw repeatedly, open the
    // document once and use the other overload.
    std::unique_ptr<CPPDFDocument> document = CPPDFDocument::Open(file);
    if (document)
        DrawDocument(document.get(), r, 1);
}

void CPQuartzGraphicEnv::DrawDocument(CPPDFDocument* document, Rect& r, short page)
{
    // Pages count from 1 here and from 0 in the document, hence the step down in the call below.
    if (!document || page <= 0 || page > document->PageCount())
        return;
    DrawPage(*document, page - 1, r);
}

void CPQuartzGraphicEnv::DrawPage(CPPDFDocument& document, int page, const Rect& r)
{
    const QRectF frame = QDRectToCGFrame(r);
    const QSizeF pageSize = document.PagePointSize(page);
    if (frame.width() <= 0 || frame.height() <= 0 || pageSize.isEmpty())
        return;
    const QRectF target = Fitted(pageSize, frame);
    // True also covers a rendering that failed, so a page that cannot be drawn is not rendered a
    // second time below.
    if (ShowsOnScreen(mPainter) && DrawPageOnPixels(document, page, target))
        return;
    // Aims at 2000 pixels along the longer side, within 1 to 3 pixels a point. A target of 612 ×
    // 792 takes 2000 / 792 = 2.53 and is rendered on 1545 × 2000 pixels; one 400 long would want 5
    // and gets 3; one 2500 long stays at 1.
    const double scale =
        std::min(kDocumentPixelsPerPoint, std::max(1.0, 2000.0 / std::max(target.width(), target.height())));
    // A very thin target could round to 0 pixels, so each side has at least one.
    const QSize pixels(std::max(1, int(std::lround(target.width() * scale))),
                       std::max(1, int(std::lround(target.height() * scale))));
    const QImage image = document.Render(page, pixels);
    FlushRecording();
    if (image.isNull())
        return;
    // Resampled, each pixel takes the average of those it covers: picking
    // one of them would drop a stroke thinner than the step, a minus sign
    // first.
    SavePainterStates();
    // The hint is noted and put back by hand, so later images are drawn as the painter was set up.
    const bool smooth = mPainter.testRenderHint(QPainter::SmoothPixmapTransform);
    mPainter.setRenderHint(QPainter::SmoothPixmapTransform, true);
    mPainter.drawImage(target, image);
    mPainter.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
    // Added only on paper and only once the image is drawn, over the same target, so that the
    // invisible words lie on their pictures. Screens and images have no use for it.
    if (!ShowsOnScreen(mPainter))
        document.DrawTextLayer(page, mPainter, target);
}

bool CPQuartzGraphicEnv::DrawPageOnPixels(CPPDFDocument& document, int page, const QRectF& target)
{
    // A screen shows the page rendered on its own pixels, one for one: the
    // renderer then places every glyph, however thin, on the grid it is
    // seen on, and nothing is resampled afterwards.
    const QTransform toDevice = mPainter.worldTransform();
    // Pixels match one for one only when the transform does no more than move and scale. A turned,
    // sheared or perspective space, or a window and viewport mapping, goes back to DrawPage's
    // resampled image.
    if (mPainter.viewTransformEnabled() || toDevice.type() > QTransform::TxScale)
        return false;
    const QPaintDevice* device = mPainter.device();
    const double ratio = device ? std::max(1.0, device->devicePixelRatio()) : 1.0;
    const QRectF logical = toDevice.mapRect(target);
    // The edges are rounded rather than the size, so that two targets sharing an edge meet without
    // a gap. The second corner of a QRect is inclusive, hence the -1: at ratio 2, a target from
    // 10.3 to 50.1 covers pixels 21 to 99, 79 in all.
    const QRect pixels(QPoint(int(std::lround(logical.left() * ratio)), int(std::lround(logical.top() * ratio))),
                       QPoint(int(std::lround(logical.right() * ratio)) - 1,
                              int(std::lround(logical.bottom() * ratio)) - 1));
    if (pixels.width() < 1 || pixels.height() < 1 ||
        std::max(pixels.width(), pixels.height()) > kMostScreenPagePixels)
        return false;
    QImage image = RenderKeepingInk(document, page, pixels.size(), document.PagePointSize(page));
    FlushRecording();
    if (image.isNull())
        return true;
    // With the ratio set, Qt takes the image's size as its pixels divided by the ratio, which puts
    // each image pixel on one device pixel.
    image.setDevicePixelRatio(ratio);
    SavePainterStates();
    const QTransform world = mPainter.worldTransform();
    // The rectangle is already in device coordinates, so the world transform must be out of the
    // way or it would apply twice. It is put back right after the image.
    mPainter.setWorldTransform(QTransform());
    mPainter.drawImage(QPointF(pixels.left() / ratio, pixels.top() / ratio), image);
    mPainter.setWorldTransform(world);
    return true;
}

namespace {

// Holds the image the environment draws on; a base, so that it is made
// before the environment and goes after it.
struct ImageSurface {
    ImageSurface(int width, int height)
        : image(std::max(1, width), std::max(1, height), QImage::Format_ARGB32_Premultiplied)
    {
        // A new QImage holds undefined pixels, so it is cleared before the painter begins.
        image.fill(Qt::transparent);
        painter.begin(&image);
    }
    // Declared before the painter, so that it is destroyed after it: the painter must end while
    // its device still exists.
    QImage image;
    QPainter painter;
};

class ImageGraphicEnv final : private ImageSurface, public CPQuartzGraphicEnv {
public:
    ImageGraphicEnv(short width, short height)
        : ImageSurface(width, height), CPQuartzGraphicEnv(painter, Rect{0, 0, height, width})
    {
        // Runs on the painter the base has already begun. The frame keeps the width and height
        // asked for, even where the image was raised to one pixel.
        PlaceDrawingRect();
    }
};

}  // namespace

std::unique_ptr<CPGraphicEnv> CPMakeImageGraphicEnv(short width, short height)
{
    // One object holds the image, its painter and the environment, so releasing the pointer ends
    // all three and the drawing must be used before that.
    return std::make_unique<ImageGraphicEnv>(width, height);
}
