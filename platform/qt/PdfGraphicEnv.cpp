#include "platform/qt/PdfGraphicEnv.h"

#include "framework/drawing/CPDrawingPlatform.h"
#include "framework/drawing/CPGraphicEnv.h"
#include "framework/drawing/CPThemedDrawing.h"
#include "framework/persistence/CPFileUtils.h"
#include "system/MacRoman.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfDocument>
#include <QPdfWriter>
#include <QPolygonF>
#include <QSaveFile>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>
#include <vector>

namespace {

// Pages of other PDF files are drawn as images of this many pixels a point
// at most, enough for print and still small enough to embed many tiles.
constexpr double kDocumentPixelsPerPoint = 3.0;

QString ToQString(const unsigned char* text)
{
    const std::string utf8 = MacRomanToUtf8(std::string_view(reinterpret_cast<const char*>(text + 1), text[0]));
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

QString PathOf(const CPFileSpec& file)
{
    return QString::fromStdString(file.GetUtf8Path());
}

QColor ToQColor(const RGBColor& c)
{
    return QColor::fromRgba64(c.red, c.green, c.blue);
}

QRectF ToQRectF(const Rect& r)
{
    return QRectF(r.left, r.top, r.right - r.left, r.bottom - r.top);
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

class PdfGraphicEnv : public CPGraphicEnv {
public:
    PdfGraphicEnv(QPainter& painter, Rect bounds) : mPainter(painter), mBounds(bounds) {}

    // Each page starts with the placement of the drawing rectangle.
    void PreparePage()
    {
        mPainter.resetTransform();
        mPainter.translate(-mBounds.left, -mBounds.top);
        mPainter.setRenderHint(QPainter::Antialiasing, mAntiAliasing);
        mPainter.setClipping(false);
    }

    void* GetContext() override { return &mPainter; }
    void GetPenLocation(short* h, short* v) override
    {
        *h = mPen.h;
        *v = mPen.v;
    }
    void SetPenLocation(short h, short v) override { mPen = Point{v, h}; }
    void Move(short dh, short dv) override { mPen = Point{short(mPen.v + dv), short(mPen.h + dh)}; }
    void MoveTo(short h, short v) override { mPen = Point{v, h}; }
    void SetClipRect(Rect r) override { mPainter.setClipRect(ToQRectF(r)); }
    bool CanUseColors() override { return true; }
    short GetColorDepth() override { return 32; }
    bool IsDarkMode() override { return false; }
    void SetForeColor(const RGBColor& c) override { mFore = ToQColor(c); }
    void SetBackColor(const RGBColor& c) override { mBack = ToQColor(c); }
    bool SetAntiAliasing(bool on) override
    {
        const bool previous = mAntiAliasing;
        mAntiAliasing = on;
        mPainter.setRenderHint(QPainter::Antialiasing, on);
        return previous;
    }
    // Shadows and exclusive-or drawing belong to the screen.
    void SetShadow(bool, float, float, float) override {}
    void SetPenWidth(float width) override { mPenWidth = width; }
    void ClearDrawingMode() override
    {
        mPen = Point{};
        ClearGraphicMode();
        ClearTextFont();
    }
    void SetDrawMode(unsigned int) override {}

    void Line(short dh, short dv) override { LineTo(short(mPen.h + dh), short(mPen.v + dv)); }
    void LineTo(short h, short v) override
    {
        mPainter.setPen(Stroke());
        mPainter.drawLine(QPointF(mPen.h, mPen.v), QPointF(h, v));
        mPen = Point{v, h};
    }
    void EraseRect(Rect r) override { mPainter.fillRect(ToQRectF(r), mBack); }
    void PaintRect(Rect r) override { mPainter.fillRect(ToQRectF(r), mFore); }
    void PaintRoundRect(Rect r, short radius) override
    {
        Fill();
        mPainter.drawRoundedRect(ToQRectF(r), radius / 2.0, radius / 2.0);
    }
    void PaintOval(Rect r) override
    {
        Fill();
        mPainter.drawEllipse(ToQRectF(r));
    }
    void FrameRect(Rect r) override
    {
        Outline();
        mPainter.drawRect(Inside(r));
    }
    void FrameRoundRect(Rect r, short radius) override
    {
        Outline();
        mPainter.drawRoundedRect(Inside(r), radius / 2.0, radius / 2.0);
    }
    void FrameOval(Rect r) override
    {
        Outline();
        mPainter.drawEllipse(Inside(r));
    }
    // A page has no selection to show.
    void HiliteRect(Rect) override {}
    void EraseArc(Rect r, short start, short extent) override
    {
        mPainter.setPen(Qt::NoPen);
        mPainter.setBrush(mBack);
        mPainter.drawPie(ToQRectF(r), QtAngle(start), -extent * 16);
    }
    void PaintArc(Rect r, short start, short extent) override
    {
        Fill();
        mPainter.drawPie(ToQRectF(r), QtAngle(start), -extent * 16);
    }
    void FrameArc(Rect r, short start, short extent) override
    {
        Outline();
        mPainter.drawArc(Inside(r), QtAngle(start), -extent * 16);
    }
    void FramePoly(Point* points, short count) override
    {
        Outline();
        mPainter.drawPolygon(Polygon(points, count));
    }
    void PaintPoly(Point* points, short count) override
    {
        Fill();
        mPainter.drawPolygon(Polygon(points, count));
    }

    void SetTextStyle(unsigned short font, unsigned short size, unsigned char face, unsigned short mode) override
    {
        mFont = font;
        mSize = size;
        mFace = face;
        mMode = mode;
    }
    void GetTextStyle(unsigned short* font, unsigned short* size, unsigned char* face,
                      unsigned short* mode) override
    {
        *font = mFont;
        *size = mSize;
        *face = mFace;
        *mode = mMode;
    }

    short GetStringWidth(const unsigned char* s) override
    {
        return short(std::lround(Metrics().horizontalAdvance(ToQString(s))));
    }
    void DrawLeftString(short h, short v, const unsigned char* s) override
    {
        if (s[0] == 0)
            return;
        const QString text = ToQString(s);
        mPainter.setPen(mFore);
        mPainter.setFont(Font());
        mPainter.drawText(QPointF(h, v), text);
        mPen = Point{v, short(h + std::lround(Metrics().horizontalAdvance(text)))};
    }
    short CurrentFontHeight() override { return short(std::lround(Metrics().ascent() + Metrics().descent())); }
    short CurrentFontAscent() override { return short(std::lround(Metrics().ascent())); }
    short CurrentFontDescent() override { return short(std::lround(Metrics().descent())); }

    void Draw3DWindowHeaderBackground(const Rect& r, bool active, bool b) override
    {
        CPGraphicEnv::Draw3DWindowHeaderBackground(r, active, b);
    }
    void Draw3DPlacardBackground(const Rect& r, bool active, bool b, bool c) override
    {
        CPGraphicEnv::Draw3DPlacardBackground(r, active, b, c);
    }
    void Draw3DSubPlacardBackground(const Rect& r, bool active) override
    {
        CPGraphicEnv::Draw3DSubPlacardBackground(r, active);
    }
    void Draw3DListHeaderBackground(const Rect& r, bool active, bool b, bool pushed, bool d, bool e) override
    {
        CPGraphicEnv::Draw3DListHeaderBackground(r, active, b, pushed, d, e);
    }
    void Draw3DListLinesBackground(const Rect& r, bool b) override { CPGraphicEnv::Draw3DListLinesBackground(r, b); }
    void Draw3DListLineBackground(const Rect& r, bool b, bool hilited, bool striped, short line) override
    {
        CPGraphicEnv::Draw3DListLineBackground(r, b, hilited, striped, line);
    }
    void Draw3DLineSeparator(const Rect& r, bool active, bool b) override
    {
        CPGraphicEnv::Draw3DLineSeparator(r, active, b);
    }
    void Draw3DTableHeaderBackground(const Rect& r, CPTablePart part, bool b, bool c, bool hilited,
                                     bool flat) override
    {
        CPGraphicEnv::Draw3DTableHeaderBackground(r, part, b, c, hilited, flat);
    }
    void Draw3DPopUpTarget(short h, short v, short width, bool b) override
    {
        CPGraphicEnv::Draw3DPopUpTarget(h, v, width, b);
    }
    void Draw3DToolBarSlider(Rect r, bool vertical, short count, bool b, bool c) override
    {
        CPGraphicEnv::Draw3DToolBarSlider(r, vertical, count, b, c);
    }
    void DrawHierarchicDisclosure(Rect r, bool b, bool open) override
    {
        CPGraphicEnv::DrawHierarchicDisclosure(r, b, open);
    }

    // The application's named images are for its windows, not its documents.
    void DrawPicture(const unsigned char*, Rect&) override {}

    void DrawPictureData(const void* data, long size, Rect& r) override
    {
        if (!data || size <= 0 || r.right <= r.left || r.bottom <= r.top)
            return;
        const QImage image = ReadPicture(static_cast<const unsigned char*>(data), std::size_t(size));
        if (!image.isNull())
            mPainter.drawImage(ToQRectF(r), image);
    }

    void DrawDocument(CPFileSpec& file, Rect& r) override
    {
        if (file.IsEmpty() || r.right <= r.left || r.bottom <= r.top)
            return;
        QPdfDocument document;
        if (document.load(PathOf(file)) != QPdfDocument::Error::None || document.pageCount() < 1)
            return;
        const QSizeF page = document.pagePointSize(0);
        const double scale = std::min(kDocumentPixelsPerPoint,
                                      std::max(1.0, 2000.0 / std::max<double>(r.right - r.left, r.bottom - r.top)));
        const QSize pixels(std::max(1, int(std::lround((r.right - r.left) * scale))),
                           std::max(1, int(std::lround((r.bottom - r.top) * scale))));
        if (page.isEmpty())
            return;
        const QImage image = document.render(0, pixels);
        if (!image.isNull())
            mPainter.drawImage(ToQRectF(r), image);
    }

private:
    QPen Stroke() const
    {
        QPen pen(mFore);
        pen.setWidthF(mPenWidth);
        pen.setCapStyle(Qt::SquareCap);
        return pen;
    }
    void Fill()
    {
        mPainter.setPen(Qt::NoPen);
        mPainter.setBrush(mFore);
    }
    void Outline()
    {
        mPainter.setPen(Stroke());
        mPainter.setBrush(Qt::NoBrush);
    }
    // Outlines stay inside their rectangle.
    QRectF Inside(const Rect& r) const
    {
        const double half = mPenWidth / 2.0;
        return ToQRectF(r).adjusted(half, half, -half, -half);
    }
    // Clockwise from twelve o'clock to Qt's counter-clockwise from three, in
    // sixteenths of a degree.
    static int QtAngle(short degrees) { return (90 - degrees) * 16; }
    static QPolygonF Polygon(const Point* points, short count)
    {
        QPolygonF polygon;
        for (short i = 0; points && i < count; ++i)
            polygon << QPointF(points[i].h, points[i].v);
        return polygon;
    }

    QFont Font() const
    {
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
        font.setPixelSize(std::max<int>(mSize, 1));
        font.setBold(mFace & 1);
        font.setItalic(mFace & 2);
        font.setUnderline(mFace & 4);
        return font;
    }
    QFontMetricsF Metrics() const { return QFontMetricsF(Font(), mPainter.device()); }

    QPainter& mPainter;
    Rect mBounds;
    Point mPen;
    QColor mFore = Qt::black;
    QColor mBack = Qt::white;
    float mPenWidth = 1.0f;
    bool mAntiAliasing = true;
    unsigned short mFont = 0;
    unsigned short mSize = 12;
    unsigned char mFace = 0;
    unsigned short mMode = 0;
};

// The file is written through a save file, so it appears whole on Close
// or not at all.
class QtPdfOutput : public CPPdfOutput {
public:
    QtPdfOutput(const QString& path, const CPPdfBox& mediaBox, Rect drawingRect)
        : mFile(path), mEnv(mPainter, drawingRect), mMediaBox(mediaBox)
    {
    }
    ~QtPdfOutput() override
    {
        if (mPainter.isActive())
            mPainter.end();
        // An uncommitted save file leaves the earlier file as it was.
        mFile.cancelWriting();
    }

    bool Open()
    {
        if (mMediaBox.width <= 0 || mMediaBox.height <= 0 || !mFile.open(QIODevice::WriteOnly))
            return false;
        mWriter = std::make_unique<QPdfWriter>(&mFile);
        mWriter->setResolution(72);
        mWriter->setCreator(QStringLiteral("Orvalis"));
        const QPageSize size(QSizeF(mMediaBox.width, mMediaBox.height), QPageSize::Point, QString(),
                             QPageSize::ExactMatch);
        return mWriter->setPageLayout(QPageLayout(size, QPageLayout::Portrait, QMarginsF(), QPageLayout::Point));
    }

    CPGraphicEnv& GetGraphicEnv() override { return mEnv; }

    void BeginPage() override
    {
        if (!mPainter.isActive()) {
            if (mPages > 0 || !mPainter.begin(mWriter.get()))
                return;
        } else if (mPages > 0 && !mWriter->newPage()) {
            return;
        }
        ++mPages;
        mEnv.PreparePage();
    }
    void EndPage() override {}

    bool Close() override
    {
        if (mPages == 0)
            BeginPage();
        if (!mPainter.isActive())
            return false;
        const bool ended = mPainter.end();
        return ended && mFile.commit();
    }

private:
    QSaveFile mFile;
    std::unique_ptr<QPdfWriter> mWriter;
    QPainter mPainter;
    PdfGraphicEnv mEnv;
    CPPdfBox mMediaBox;
    int mPages = 0;
};

}  // namespace

std::unique_ptr<CPPdfOutput> QtPdfService::CreatePdf(const CPFileSpec& file, const CPPdfBox& mediaBox,
                                                     Rect drawingRect)
{
    if (file.IsEmpty())
        return nullptr;
    auto output = std::make_unique<QtPdfOutput>(PathOf(file), mediaBox, drawingRect);
    if (!output->Open())
        return nullptr;
    return output;
}

short QtPdfService::GetPageCount(const CPFileSpec& file)
{
    QPdfDocument document;
    if (file.IsEmpty() || document.load(PathOf(file)) != QPdfDocument::Error::None)
        return 0;
    return short(std::min(document.pageCount(), 32767));
}

bool QtPdfService::GetPageBox(const CPFileSpec& file, short page, CPPdfBox* box)
{
    QPdfDocument document;
    if (file.IsEmpty() || page < 1 || document.load(PathOf(file)) != QPdfDocument::Error::None ||
        page > document.pageCount())
        return false;
    const QSizeF size = document.pagePointSize(page - 1);
    *box = CPPdfBox{0, 0, size.width(), size.height()};
    return true;
}

QtPdfService& TheQtPdfService()
{
    static QtPdfService service;
    return service;
}
