/*
 * Turns the framework's drawing calls, with their integer coordinates, Mac Roman strings and
 * clockwise angles, into QPainter calls. Pen location, colours, pen width and text style are kept
 * in the environment and reach the painter only when something is drawn, mostly through Fill,
 * Outline, Stroke and Font. Transform, clip and render hint live in the painter itself, so
 * PlaceDrawingRect must run on an active painter before a page is drawn. Measuring and drawing
 * text both build their font with Font, which keeps widths and glyphs in step.
 */
#include "platform/qt/QPainterGraphicEnv.h"

#include "framework/drawing/CPDrawingPlatform.h"
#include "framework/drawing/CPThemedDrawing.h"
#include "framework/persistence/CPFileUtils.h"
#include "system/MacRoman.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPdfDocument>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

namespace {

// Pages of other PDF files are drawn as images of this many pixels a point
// at most, enough for print and still small enough to embed many tiles.
constexpr double kDocumentPixelsPerPoint = 3.0;

// Takes a length-prefixed string: byte 0 is the count, so 255 characters at most and no
// terminator. The bytes 2, 'O', 'K' give "OK".
QString ToQString(const unsigned char* text)
{
    const std::string utf8 = MacRomanToUtf8(std::string_view(reinterpret_cast<const char*>(text + 1), text[0]));
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

QColor ToQColor(const RGBColor& c)
{
    return QColor::fromRgba64(c.red, c.green, c.blue);
}

QRectF ToQRectF(const Rect& r)
{
    return QRectF(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

// Clockwise from twelve o'clock to Qt's counter-clockwise from three, in
// sixteenths of a degree.
int QtAngle(short degrees)
{
    // Twelve o'clock (0) gives 1440, three o'clock (90) gives 0 and six o'clock (180) gives -1440.
    // Callers negate the extent too, because a positive span runs counter-clockwise in Qt.
    return (90 - degrees) * 16;
}

QPolygonF Polygon(const Point* points, short count)
{
    QPolygonF polygon;
    // Null points or a count of 0 leave the polygon empty.
    for (short i = 0; points && i < count; ++i)
        polygon << QPointF(points[i].h, points[i].v);
    return polygon;
}

// The first image Qt can read inside the data: the data itself, or an image
// file stored within a picture (JPEG or PNG data after its own opcodes).
QImage ReadPicture(const unsigned char* data, std::size_t size)
{
    QImage image = QImage::fromData(data, int(size));
    if (!image.isNull())
        return image;
    static const std::string_view kSignatures[] = {std::string_view("\xFF\xD8\xFF", 3),
                                                   std::string_view("\x89PNG\r\n\x1A\n", 8)};
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    // Only the first occurrence of each signature is tried, JPEG before PNG, with all the data
    // from there to the end. If neither decodes, the image returned is null and DrawPictureData
    // draws nothing.
    for (std::string_view signature : kSignatures) {
        const std::size_t at = bytes.find(signature);
        if (at != std::string_view::npos) {
            image = QImage::fromData(data + at, int(size - at));
            if (!image.isNull())
                return image;
        }
    }
    return image;
}

}  // namespace

QPainterGraphicEnv::QPainterGraphicEnv(QPainter& painter, Rect drawingRect)
    : mPainter(painter), mDrawingRect(drawingRect)
{
}

void QPainterGraphicEnv::PlaceDrawingRect()
{
    // Translations add up, so without the reset a second page would be shifted twice. With left 20
    // and top 30, the point (20, 30) lands on the painter's origin.
    mPainter.resetTransform();
    mPainter.translate(-mDrawingRect.left, -mDrawingRect.top);
    // Beginning a painter resets its hints, so the stored switch has to be applied again.
    mPainter.setRenderHint(QPainter::Antialiasing, mAntiAliasing);
    mPainter.setClipping(false);
}

void* QPainterGraphicEnv::GetContext()
{
    return &mPainter;
}

void QPainterGraphicEnv::GetPenLocation(short* h, short* v)
{
    *h = mPen.h;
    *v = mPen.v;
}

void QPainterGraphicEnv::SetPenLocation(short h, short v)
{
    // Point holds the vertical coordinate first, the reverse of the parameter order here.
    mPen = Point{v, h};
}

void QPainterGraphicEnv::Move(short dh, short dv)
{
    mPen = Point{short(mPen.v + dv), short(mPen.h + dh)};
}

void QPainterGraphicEnv::MoveTo(short h, short v)
{
    mPen = Point{v, h};
}

void QPainterGraphicEnv::SetClipRect(Rect r)
{
    // Replaces the earlier clip instead of narrowing it, and lasts until the next call or
    // PlaceDrawingRect.
    mPainter.setClipRect(ToQRectF(r));
}

void QPainterGraphicEnv::SetForeColor(const RGBColor& c)
{
    mFore = ToQColor(c);
}

void QPainterGraphicEnv::SetBackColor(const RGBColor& c)
{
    mBack = ToQColor(c);
}

bool QPainterGraphicEnv::SetAntiAliasing(bool on)
{
    const bool previous = mAntiAliasing;
    mAntiAliasing = on;
    mPainter.setRenderHint(QPainter::Antialiasing, on);
    return previous;
}

void QPainterGraphicEnv::ClearDrawingMode()
{
    mPen = Point{};
    ClearGraphicMode();
    ClearTextFont();
}

void QPainterGraphicEnv::Line(short dh, short dv)
{
    // LineTo also moves the pen: from (10, 20), Line(5, 0) draws to (15, 20) and the next line
    // starts there.
    LineTo(short(mPen.h + dh), short(mPen.v + dv));
}

void QPainterGraphicEnv::LineTo(short h, short v)
{
    mPainter.setPen(Stroke());
    mPainter.drawLine(QPointF(mPen.h, mPen.v), QPointF(h, v));
    mPen = Point{v, h};
}

void QPainterGraphicEnv::EraseRect(Rect r)
{
    mPainter.fillRect(ToQRectF(r), mBack);
}

void QPainterGraphicEnv::PaintRect(Rect r)
{
    mPainter.fillRect(ToQRectF(r), mFore);
}

void QPainterGraphicEnv::PaintRoundRect(Rect r, short radius)
{
    Fill();
    // The framework's value acts as a corner diameter, so 8 gives Qt a radius of 4.
    mPainter.drawRoundedRect(ToQRectF(r), radius / 2.0, radius / 2.0);
}

void QPainterGraphicEnv::PaintOval(Rect r)
{
    Fill();
    mPainter.drawEllipse(ToQRectF(r));
}

void QPainterGraphicEnv::FrameRect(Rect r)
{
    Outline();
    mPainter.drawRect(Inside(r));
}

void QPainterGraphicEnv::FrameRoundRect(Rect r, short radius)
{
    Outline();
    mPainter.drawRoundedRect(Inside(r), radius / 2.0, radius / 2.0);
}

void QPainterGraphicEnv::FrameOval(Rect r)
{
    Outline();
    mPainter.drawEllipse(Inside(r));
}

void QPainterGraphicEnv::EraseArc(Rect r, short start, short extent)
{
    // Fill would set the foreground colour, so the background brush is set here directly.
    mPainter.setPen(Qt::NoPen);
    mPainter.setBrush(mBack);
    mPainter.drawPie(ToQRectF(r), QtAngle(start), -extent * 16);
}

void QPainterGraphicEnv::PaintArc(Rect r, short start, short extent)
{
    Fill();
    mPainter.drawPie(ToQRectF(r), QtAngle(start), -extent * 16);
}

void QPainterGraphicEnv::FrameArc(Rect r, short start, short extent)
{
    Outline();
    // Draws the curve alone, whereas the pies of PaintArc and EraseArc reach to the centre.
    mPainter.drawArc(Inside(r), QtAngle(start), -extent * 16);
}

void QPainterGraphicEnv::FramePoly(Point* points, short count)
{
    Outline();
    // Qt joins the last point to the first. The stroke is centred on the points, so unlike the
    // framed rectangles it extends half a pen width outside them.
    mPainter.drawPolygon(Polygon(points, count));
}

void QPainterGraphicEnv::PaintPoly(Point* points, short count)
{
    Fill();
    mPainter.drawPolygon(Polygon(points, count));
}

void QPainterGraphicEnv::SetTextStyle(unsigned short font, unsigned short size, unsigned char face, unsigned short mode)
{
    // Nothing reaches the painter yet; Font reads these values whenever text is measured or drawn.
    mFont = font;
    mSize = size;
    mFace = face;
    mMode = mode;
}

void QPainterGraphicEnv::GetTextStyle(unsigned short* font, unsigned short* size, unsigned char* face,
                                      unsigned short* mode)
{
    *font = mFont;
    *size = mSize;
    *face = mFace;
    *mode = mMode;
}

short QPainterGraphicEnv::GetStringWidth(const unsigned char* s)
{
    return short(std::lround(Metrics().horizontalAdvance(ToQString(s))));
}

void QPainterGraphicEnv::DrawLeftString(short h, short v, const unsigned char* s)
{
    if (s[0] == 0)
        return;
    const QString text = ToQString(s);
    mPainter.setPen(mFore);
    mPainter.setFont(Font());
    mPainter.drawText(QPointF(h, v), text);
    // The point given is the left end of the baseline. The pen moves on by the same rounded
    // advance that GetStringWidth reports, so text can be continued from it.
    mPen = Point{v, short(h + std::lround(Metrics().horizontalAdvance(text)))};
}

short QPainterGraphicEnv::CurrentFontHeight()
{
    const QFontMetricsF metrics = Metrics();
    // Rounded once, after adding, so it can differ from the sum of the two methods below: 9.4 and
    // 2.4 give 12 here, but 9 and 2 there.
    return short(std::lround(metrics.ascent() + metrics.descent()));
}

short QPainterGraphicEnv::CurrentFontAscent()
{
    return short(std::lround(Metrics().ascent()));
}

short QPainterGraphicEnv::CurrentFontDescent()
{
    return short(std::lround(Metrics().descent()));
}

void QPainterGraphicEnv::Draw3DWindowHeaderBackground(const Rect& r, bool active, bool b)
{
    // The class name in the call matters, here and in the forwarding methods below: without it the
    // override would call itself without end.
    CPGraphicEnv::Draw3DWindowHeaderBackground(r, active, b);
}

void QPainterGraphicEnv::Draw3DPlacardBackground(const Rect& r, bool active, bool b, bool c)
{
    CPGraphicEnv::Draw3DPlacardBackground(r, active, b, c);
}

void QPainterGraphicEnv::Draw3DSubPlacardBackground(const Rect& r, bool active)
{
    CPGraphicEnv::Draw3DSubPlacardBackground(r, active);
}

void QPainterGraphicEnv::Draw3DListHeaderBackground(const Rect& r, bool active, bool b, bool pushed, bool d, bool e)
{
    CPGraphicEnv::Draw3DListHeaderBackground(r, active, b, pushed, d, e);
}

void QPainterGraphicEnv::Draw3DListLinesBackground(const Rect& r, bool b)
{
    CPGraphicEnv::Draw3DListLinesBackground(r, b);
}

void QPainterGraphicEnv::Draw3DListLineBackground(const Rect& r, bool b, bool hilited, bool striped, short line)
{
    CPGraphicEnv::Draw3DListLineBackground(r, b, hilited, striped, line);
}

void QPainterGraphicEnv::Draw3DLineSeparator(const Rect& r, bool active, bool b)
{
    CPGraphicEnv::Draw3DLineSeparator(r, active, b);
}

void QPainterGraphicEnv::Draw3DTableHeaderBackground(const Rect& r, CPTablePart part, bool b, bool c, bool hilited,
                                                     bool flat)
{
    CPGraphicEnv::Draw3DTableHeaderBackground(r, part, b, c, hilited, flat);
}

void QPainterGraphicEnv::Draw3DPopUpTarget(short h, short v, short width, bool b)
{
    CPGraphicEnv::Draw3DPopUpTarget(h, v, width, b);
}

void QPainterGraphicEnv::Draw3DToolBarSlider(Rect r, bool vertical, short count, bool b, bool c)
{
    CPGraphicEnv::Draw3DToolBarSlider(r, vertical, count, b, c);
}

void QPainterGraphicEnv::DrawHierarchicDisclosure(Rect r, bool b, bool open)
{
    CPGraphicEnv::DrawHierarchicDisclosure(r, b, open);
}

void QPainterGraphicEnv::DrawPictureData(const void* data, long size, Rect& r)
{
    if (!data || size <= 0 || r.right <= r.left || r.bottom <= r.top)
        return;
    const QImage image = ReadPicture(static_cast<const unsigned char*>(data), std::size_t(size));
    // The image is stretched to fill the rectangle; its own proportions are not kept.
    if (!image.isNull())
        mPainter.drawImage(ToQRectF(r), image);
}

void QPainterGraphicEnv::DrawDocument(CPFileSpec& file, Rect& r)
{
    if (file.IsEmpty() || r.right <= r.left || r.bottom <= r.top)
        return;
    QPdfDocument document;
    if (document.load(QString::fromStdString(file.GetUtf8Path())) != QPdfDocument::Error::None ||
        document.pageCount() < 1 || document.pagePointSize(0).isEmpty())
        return;
    // Aims at 2000 pixels on the longer side, within 1 to 3 pixels a point: a side of 500 asks for
    // 4 and gets 3, 1000 gets 2, and 4000 asks for 0.5 and gets 1.
    const double scale =
        std::min(kDocumentPixelsPerPoint, std::max(1.0, 2000.0 / std::max<double>(r.right - r.left, r.bottom - r.top)));
    const QSize pixels(std::max(1, int(std::lround((r.right - r.left) * scale))),
                       std::max(1, int(std::lround((r.bottom - r.top) * scale))));
    const QImage image = document.render(0, pixels);
    if (!image.isNull())
        mPainter.drawImage(ToQRectF(r), image);
}

QPen QPainterGraphicEnv::Stroke() const
{
    QPen pen(mFore);
    // A width of 0 makes Qt's cosmetic pen, one device pixel wide at any scale.
    pen.setWidthF(mPenWidth);
    pen.setCapStyle(Qt::SquareCap);
    return pen;
}

void QPainterGraphicEnv::Fill()
{
    // Without this, a pen left by an earlier line or text would outline the shape and make it
    // larger.
    mPainter.setPen(Qt::NoPen);
    mPainter.setBrush(mFore);
}

void QPainterGraphicEnv::Outline()
{
    mPainter.setPen(Stroke());
    // Clears the brush of an earlier Fill, which would otherwise colour the inside of the frame.
    mPainter.setBrush(Qt::NoBrush);
}

QRectF QPainterGraphicEnv::Inside(const Rect& r) const
{
    // A stroke is centred on its path. With a pen 2 wide, a rectangle from 10 to 20 is drawn along
    // 11 to 19, and the ink covers exactly 10 to 20.
    const double half = mPenWidth / 2.0;
    return ToQRectF(r).adjusted(half, half, -half, -half);
}

QFont QPainterGraphicEnv::Font() const
{
    // Room for the length byte and the longest name, 255 characters.
    unsigned char name[256];
    CPImpGetTextFontName(mFont, name);
    QFont font;
    const QString family = ToQString(name);
    // The system font and the classic default stand for the sans serif.
    if (family.isEmpty() || family == QLatin1String("System") || family == QLatin1String("Geneva")) {
        font.setStyleHint(QFont::SansSerif);
        font.setFamily(QStringLiteral("Sans Serif"));
    } else {
        font.setFamily(family);
    }
    // Pixel size ties the text to the painter's units, so size 12 is 12 units high at any device
    // resolution. Qt rejects a pixel size of 0, hence the minimum of 1.
    font.setPixelSize(std::max<int>(mSize, 1));
    // The face bits combine: 5 is bold and underlined.
    font.setBold(mFace & 1);
    font.setItalic(mFace & 2);
    font.setUnderline(mFace & 4);
    return font;
}

QFontMetricsF QPainterGraphicEnv::Metrics() const
{
    // Measured for the painter's own device, so that widths agree with what is drawn there.
    return QFontMetricsF(Font(), mPainter.device());
}
