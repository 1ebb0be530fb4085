// The vector drawing of the QPainter environment.

#include "framework/drawing/CPOffscreenImage.h"
#include "platform/qt/bridge/CPQuartzGraphicEnv.h"
#include "platform/qt/bridge/QtImages.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGradient>
#include <QLineF>
#include <QPainter>
#include <QPainterPathStroker>
#include <QPen>
#include <QPolygonF>
#include <QSemaphore>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <cmath>
#include <exception>
#include <map>

namespace {

constexpr int kShadingSamples = 64;

float unitComponent(float value)
{
    return std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f;
}

QColor vectorColor(const CPRGBAColor& c)
{
    return QColor::fromRgbF(unitComponent(c.red), unitComponent(c.green), unitComponent(c.blue),
                            unitComponent(c.alpha));
}

QPointF vectorPoint(CPFloatPoint p)
{
    return QPointF(p.x, p.y);
}

QRectF vectorRect(const CPFloatRect& r)
{
    return QRectF(r.x, r.y, r.width, r.height);
}

QGradientStops sampledStops(const CPShading& shading)
{
    // The samples; a stop stays where the course bends (or clamps).
    QColor samples[kShadingSamples];
    for (int i = 0; i < kShadingSamples; ++i) {
        const double position = double(i) / (kShadingSamples - 1);
        samples[i] = vectorColor(shading.color(shading.start + (shading.end - shading.start) * position));
    }
    auto bends = [&samples](int i) {
        const QColor& before = samples[i - 1];
        const QColor& here = samples[i];
        const QColor& after = samples[i + 1];
        auto off = [](float a, float b, float c) { return std::abs((a + c) / 2.0f - b) > 0.5f / 255.0f; };
        return off(before.redF(), here.redF(), after.redF()) || off(before.greenF(), here.greenF(), after.greenF()) ||
               off(before.blueF(), here.blueF(), after.blueF()) || off(before.alphaF(), here.alphaF(), after.alphaF());
    };
    QGradientStops stops;
    stops.append({0.0, samples[0]});
    for (int i = 1; i < kShadingSamples - 1; ++i)
        if (bends(i))
            stops.append({double(i) / (kShadingSamples - 1), samples[i]});
    stops.append({1.0, samples[kShadingSamples - 1]});
    return stops;
}

// Whether the system has the family, asked once a family.
bool systemHasFamily(const QString& family)
{
    static std::map<QString, bool> known;
    auto it = known.find(family);
    if (it == known.end())
        it = known.emplace(family, QFontDatabase::hasFamily(family)).first;
    return it->second;
}

}  // namespace

// The vector clip on the painter for what cannot be cut to a path (text,
// images) while the scope lasts.
class CPQuartzGraphicEnv::ClipScope {
public:
    ClipScope(QPainter& painter, const VectorState& state) : mPainter(painter), mActive(state.clipped)
    {
        if (!mActive)
            return;
        mPainter.save();
        mPainter.setClipPath(state.clip, mPainter.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    }
    ~ClipScope()
    {
        if (mActive)
            mPainter.restore();
    }
    ClipScope(const ClipScope&) = delete;
    ClipScope& operator=(const ClipScope&) = delete;

private:
    QPainter& mPainter;
    bool mActive;
};

QFont CPQuartzGraphicEnv::VectorFont(const CPTextFont& font) const
{
    QString family = QString::fromStdString(font.family);
    if (family.isEmpty() || !systemHasFamily(family))
        family = family.contains(QLatin1String("Times"), Qt::CaseInsensitive) ? QStringLiteral("serif")
                                                                              : QStringLiteral("sans-serif");
    QFont qfont(family);
    // Sizes are in the environment's points, whatever the device's resolution.
    const QPaintDevice* device = mPainter.device();
    const int dpi = device && device->logicalDpiY() > 0 ? device->logicalDpiY() : 72;
    qfont.setPointSizeF(std::max(0.1, font.size) * 72.0 / dpi);
    qfont.setBold(font.bold);
    return qfont;
}

void CPQuartzGraphicEnv::BeginPath()
{
    mVectorPath = QPainterPath();
}

void CPQuartzGraphicEnv::MoveToPoint(CPFloatPoint p)
{
    mVectorPath.moveTo(vectorPoint(p));
}

void CPQuartzGraphicEnv::AddLineToPoint(CPFloatPoint p)
{
    mVectorPath.lineTo(vectorPoint(p));
}

void CPQuartzGraphicEnv::AddOvalInRect(const CPFloatRect& r)
{
    mVectorPath.addEllipse(vectorRect(r));
}

void CPQuartzGraphicEnv::ClosePath()
{
    mVectorPath.closeSubpath();
}

void CPQuartzGraphicEnv::SetLineWidth(double width)
{
    mVector.lineWidth = std::isfinite(width) ? std::max(0.0, width) : 0.0;
}

void CPQuartzGraphicEnv::SetStrokeColor(const CPRGBAColor& c)
{
    mVector.stroke = vectorColor(c);
}

void CPQuartzGraphicEnv::SetFillColor(const CPRGBAColor& c)
{
    mVector.fill = vectorColor(c);
}

void CPQuartzGraphicEnv::StrokePath()
{
    const ClipScope clip(mPainter, mVector);
    QPen pen(mVector.stroke, mVector.lineWidth, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    if (mVector.shadow) {
        QPen shadowPen = pen;
        shadowPen.setColor(mVector.shadowColor);
        mPainter.strokePath(mVectorPath.translated(mVector.shadowOffset), shadowPen);
    }
    mPainter.strokePath(mVectorPath, pen);
    mVectorPath = QPainterPath();
}

void CPQuartzGraphicEnv::FillPath()
{
    const ClipScope clip(mPainter, mVector);
    mVectorPath.setFillRule(Qt::WindingFill);
    if (mVector.shadow)
        mPainter.fillPath(mVectorPath.translated(mVector.shadowOffset), mVector.shadowColor);
    mPainter.fillPath(mVectorPath, mVector.fill);
    mVectorPath = QPainterPath();
}

void CPQuartzGraphicEnv::ClipToPath()
{
    mVectorPath.setFillRule(Qt::WindingFill);
    mVector.clip = mVector.clipped ? mVector.clip.intersected(mVectorPath) : mVectorPath;
    mVector.clipped = true;
    mVectorPath = QPainterPath();
}

void CPQuartzGraphicEnv::SaveGraphicState()
{
    mPainter.save();
    mVectorStates.push_back(mVector);
}

void CPQuartzGraphicEnv::RestoreGraphicState()
{
    if (mVectorStates.empty())
        return;
    mPainter.restore();
    mVector = mVectorStates.back();
    mVectorStates.pop_back();
}

void CPQuartzGraphicEnv::SetGlobalAlpha(double alpha)
{
    mPainter.setOpacity(std::isfinite(alpha) ? std::clamp(alpha, 0.0, 1.0) : 1.0);
}

// Paints the brush over the frame inside the painter's clip and `bounds`.
// Paints the brush over the frame inside the clips and `bounds` (none when
// empty).
void CPQuartzGraphicEnv::PaintShading(const QBrush& brush, const QPainterPath& bounds)
{
    if (mVector.clipped && bounds.isEmpty()) {
        mPainter.fillPath(mVector.clip, brush);
        return;
    }
    const ClipScope clip(mPainter, mVector);
    if (!bounds.isEmpty())
        mPainter.fillPath(bounds, brush);
    else
        mPainter.fillRect(QRectF(double(mFrame.left), double(mFrame.top), double(mFrame.right - mFrame.left),
                                 double(mFrame.bottom - mFrame.top)),
                          brush);
}

void CPQuartzGraphicEnv::DrawAxialShading(CPFloatPoint from, CPFloatPoint to, const CPShading& shading)
{
    const QLineF axis(vectorPoint(from), vectorPoint(to));
    if (!shading.color || axis.length() <= 0.0 || !std::isfinite(axis.length()))
        return;
    QLinearGradient gradient(axis.p1(), axis.p2());
    gradient.setStops(sampledStops(shading));
    gradient.setSpread(QGradient::PadSpread);
    QPainterPath band;
    if (!shading.extendStart || !shading.extendEnd) {
        // The strip across the axis between the ends that do not extend.
        const double far = 4.0 * (std::abs(double(mFrame.right - mFrame.left)) +
                                  std::abs(double(mFrame.bottom - mFrame.top)) + axis.length());
        const QPointF along = (axis.p2() - axis.p1()) / axis.length();
        const QPointF across(-along.y(), along.x());
        const QPointF first = shading.extendStart ? axis.p1() - along * far : axis.p1();
        const QPointF last = shading.extendEnd ? axis.p2() + along * far : axis.p2();
        band.addPolygon(QPolygonF({first + across * far, last + across * far, last - across * far,
                                   first - across * far}));
        band.closeSubpath();
    }
    PaintShading(gradient, band);
}

void CPQuartzGraphicEnv::DrawRadialShading(CPFloatPoint fromCentre, double fromRadius, CPFloatPoint toCentre,
                                           double toRadius, const CPShading& shading)
{
    if (!shading.color || !(toRadius > 0.0 || fromRadius > 0.0))
        return;
    QRadialGradient gradient(vectorPoint(toCentre), std::max(0.0, toRadius), vectorPoint(fromCentre),
                             std::max(0.0, fromRadius));
    gradient.setStops(sampledStops(shading));
    gradient.setSpread(QGradient::PadSpread);
    QPainterPath bounds;
    if (!shading.extendEnd)
        bounds.addEllipse(vectorPoint(toCentre), toRadius, toRadius);
    if (!shading.extendStart && fromRadius > 0.0) {
        if (bounds.isEmpty())
            bounds.addRect(QRectF(double(mFrame.left), double(mFrame.top), double(mFrame.right - mFrame.left),
                                  double(mFrame.bottom - mFrame.top)));
        QPainterPath inner;
        inner.addEllipse(vectorPoint(fromCentre), fromRadius, fromRadius);
        bounds = bounds.subtracted(inner);
    }
    PaintShading(gradient, bounds);
}

void CPQuartzGraphicEnv::SetDropShadow(double dx, double dy, double, const CPRGBAColor& color)
{
    mVector.shadow = true;
    mVector.shadowOffset = QPointF(dx, dy);
    mVector.shadowColor = vectorColor(color);
}

void CPQuartzGraphicEnv::ClearDropShadow()
{
    mVector.shadow = false;
}

void CPQuartzGraphicEnv::DrawTextAtAngle(const std::string& text, CPFloatPoint at, double degrees,
                                         const CPTextFont& font, bool outline)
{
    if (text.empty())
        return;
    const QString string = QString::fromStdString(text);
    const QFont qfont = VectorFont(font);
    const ClipScope clip(mPainter, mVector);
    auto drawAt = [&](QPointF origin, const QColor& color) {
        mPainter.save();
        mPainter.translate(origin);
        // Counterclockwise as seen, in a space that grows downwards.
        mPainter.rotate(-degrees);
        if (outline) {
            QPainterPath glyphs;
            glyphs.addText(QPointF(0, 0), qfont, string);
            mPainter.strokePath(glyphs, QPen(color, mVector.lineWidth));
        } else {
            mPainter.setFont(qfont);
            mPainter.setPen(color);
            mPainter.drawText(QPointF(0, 0), string);
        }
        mPainter.restore();
    };
    if (mVector.shadow)
        drawAt(vectorPoint(at) + mVector.shadowOffset, mVector.shadowColor);
    drawAt(vectorPoint(at), outline ? mVector.stroke : mVector.fill);
}

CPTextMetrics CPQuartzGraphicEnv::MeasureText(const std::string& text, const CPTextFont& font)
{
    const QFontMetricsF metrics(VectorFont(font), mPainter.device());
    return CPTextMetrics{metrics.horizontalAdvance(QString::fromStdString(text)), metrics.ascent(),
                         metrics.descent()};
}

void CPQuartzGraphicEnv::DrawNamedImage(const std::string& name, const CPFloatRect& r, double opacity)
{
    if (name.empty() || !(r.width > 0.0) || !(r.height > 0.0))
        return;
    const QImage image = QtApplicationImage(QString::fromStdString(name));
    if (image.isNull())
        return;
    const ClipScope clip(mPainter, mVector);
    mPainter.save();
    mPainter.setOpacity(mPainter.opacity() * std::clamp(opacity, 0.0, 1.0));
    mPainter.drawImage(vectorRect(r), image);
    mPainter.restore();
}

void CPQuartzGraphicEnv::DrawOffscreenImage(CPOffscreenImage& image, const CPFloatRect& destination,
                                            const CPFloatRect& source, double opacity,
                                            CPImageCompositing compositing)
{
    if (!(destination.width > 0.0) || !(destination.height > 0.0))
        return;
    QImage pixels(image.Pixels(), image.Width(), image.Height(), qsizetype(image.BytesPerRow()),
                  QImage::Format_ARGB32_Premultiplied);
    // An image drawn into itself is read from a copy.
    if (&image.Environment() == this)
        pixels = pixels.copy();
    const ClipScope clip(mPainter, mVector);
    mPainter.save();
    mPainter.setOpacity(mPainter.opacity() * std::clamp(opacity, 0.0, 1.0));
    mPainter.setCompositionMode(compositing == CPImageCompositing::Copy ? QPainter::CompositionMode_Source
                                                                        : QPainter::CompositionMode_SourceOver);
    mPainter.drawImage(vectorRect(destination), pixels, vectorRect(source));
    mPainter.restore();
}

void CPQuartzGraphicEnv::DrawAtOnce(const std::function<void()>& drawing)
{
    QThreadPool* const pool = QThreadPool::globalInstance();
    const QPaintDevice* const device = mPainter.device();
    if (!pool || !device || device->devType() != QInternal::Image || pool->contains(QThread::currentThread())) {
        drawing();
        return;
    }
    QSemaphore done;
    std::exception_ptr failure;
    pool->start([&] {
        try {
            drawing();
        } catch (...) {
            failure = std::current_exception();
        }
        done.release();
    });
    done.acquire();
    if (failure)
        std::rethrow_exception(failure);
}
