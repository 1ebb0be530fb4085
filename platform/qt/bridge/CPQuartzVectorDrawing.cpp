// The vector drawing of the QPainter environment.

#include "framework/drawing/CPOffscreenImage.h"
#include "platform/qt/bridge/CPQuartzGraphicEnv.h"
#include "platform/qt/bridge/QtImages.h"
#include "platform/qt/bridge/QtPolygonFill.h"
#include "platform/qt/bridge/QtShadowBlur.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGradient>
#include <QLineF>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPathStroker>
#include <QMutex>
#include <QPen>
#include <QPolygonF>
#include <QSemaphore>
#include <QThread>
#include <QThreadPool>
#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <exception>
#include <map>
#include <memory>
#include <mutex>
#include <condition_variable>
#include <deque>

namespace {

constexpr int kShadingSamples = 64;
// Paths of more elements are filled and stroked in strips (fillInStrips).
constexpr int kLongPath = 64;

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
    std::array<float, 4> samples[kShadingSamples];
    for (int i = 0; i < kShadingSamples; ++i) {
        const double position = double(i) / (kShadingSamples - 1);
        const CPRGBAColor c = shading.color(shading.start + (shading.end - shading.start) * position);
        samples[i] = {unitComponent(c.red), unitComponent(c.green), unitComponent(c.blue), unitComponent(c.alpha)};
    }
    // A chart shades its faces in a few colours: the stops of the last
    // samples are kept.
    struct LastStops {
        std::array<float, 4> samples[kShadingSamples];
        QGradientStops stops;
    };
    thread_local LastStops last;
    if (!last.stops.isEmpty() && std::equal(std::begin(samples), std::end(samples), std::begin(last.samples)))
        return last.stops;
    auto bends = [&samples](int i) {
        for (int n = 0; n < 4; ++n)
            if (std::abs((samples[i - 1][n] + samples[i + 1][n]) / 2.0f - samples[i][n]) > 0.5f / 255.0f)
                return true;
        return false;
    };
    auto colour = [&samples](int i) {
        return QColor::fromRgbF(samples[i][0], samples[i][1], samples[i][2], samples[i][3]);
    };
    QGradientStops stops;
    stops.append({0.0, colour(0)});
    for (int i = 1; i < kShadingSamples - 1; ++i)
        if (bends(i))
            stops.append({double(i) / (kShadingSamples - 1), colour(i)});
    stops.append({1.0, colour(kShadingSamples - 1)});
    std::copy(std::begin(samples), std::end(samples), std::begin(last.samples));
    last.stops = stops;
    return stops;
}

// The part of a closed polygon on the side of a line where `inside` is not
// negative (a line of the polygon along it stays).
template <typename Inside>
QPolygonF insideHalfPlane(const QPolygonF& polygon, Inside inside)
{
    QPolygonF output;
    const int m = int(polygon.size());
    // Most figures cross the line twice at most.
    output.reserve(m + 2);
    for (int i = 0; i < m; ++i) {
        const QPointF p = polygon[i], q = polygon[(i + 1) % m];
        const double dp = inside(p), dq = inside(q);
        if (dp >= 0.0)
            output.append(p);
        if ((dp >= 0.0) != (dq >= 0.0))
            output.append(p + (q - p) * (dp / (dp - dq)));
    }
    return output;
}

// The part of a closed polygon between two heights.
QPolygonF betweenHeights(const QPolygonF& polygon, double top, double bottom)
{
    const QPolygonF below = insideHalfPlane(polygon, [top](QPointF p) { return p.y() - top; });
    return insideHalfPlane(below, [bottom](QPointF p) { return bottom - p.y(); });
}

double cross(QPointF a, QPointF b)
{
    return a.x() * b.y() - a.y() * b.x();
}

// The part of a closed polygon inside a convex one, whose corners turn
// either way. Each contour of a figure cut alone keeps, inside the convex
// polygon, the winding of every point: the figure's fill there is the same.
QPolygonF insideConvex(QPolygonF polygon, const QPolygonF& convex)
{
    const int n = int(convex.size());
    double area = 0.0;
    for (int i = 0; i < n; ++i)
        area += cross(convex[i], convex[(i + 1) % n]);
    const double turn = area < 0.0 ? -1.0 : 1.0;
    for (int i = 0; i < n && !polygon.isEmpty(); ++i) {
        const QPointF from = convex[i], side = convex[(i + 1) % n] - from;
        polygon = insideHalfPlane(polygon, [&](QPointF p) { return turn * cross(side, p - from); });
    }
    return polygon;
}

// The corners of a path that is one closed convex polygon of lines (none
// when it is flat: it hides everything), or false.
template <typename Points, typename Corners>
bool convexPolygonCorners(const Points& polygon, Corners& corners);

bool convexCorners(const QPainterPath& path, QPolygonF& corners)
{
    for (int i = 0; i < path.elementCount(); ++i)
        if (path.elementAt(i).isCurveTo())
            return false;
    const QList<QPolygonF> polygons = path.toSubpathPolygons();
    if (polygons.size() > 1)
        return false;
    corners.clear();
    if (polygons.isEmpty())
        return true;
    return convexPolygonCorners(polygons.front(), corners);
}

// The same for one closed polygon of lines, into a QPolygonF or a list of
// the same members.
template <typename Points, typename Corners>
bool convexPolygonCorners(const Points& polygon, Corners& corners)
{
    corners.clear();
    for (const QPointF& p : polygon)
        if (corners.isEmpty() || p != corners.back())
            corners.append(p);
    while (corners.size() > 1 && corners.front() == corners.back())
        corners.removeLast();
    const int n = int(corners.size());
    if (n < 3) {
        corners.clear();
        return true;
    }
    // Every turn the same way, once round in all.
    double sign = 0.0, angles = 0.0;
    for (int i = 0; i < n; ++i) {
        const QPointF a = corners[(i + 1) % n] - corners[i], b = corners[(i + 2) % n] - corners[(i + 1) % n];
        const double c = cross(a, b);
        if (c != 0.0) {
            if (sign * c < 0.0)
                return false;
            sign = c;
        }
        angles += std::atan2(c, a.x() * b.x() + a.y() * b.y());
    }
    if (sign == 0.0) {
        corners.clear();
        return true;
    }
    return std::abs(std::abs(angles) - 2.0 * M_PI) < 1e-6;
}

// Appends the end points of a cubic curve's flat enough pieces, halving it
// as the painter does when it fills a curve (a tolerance of a quarter of a
// pixel, nine halvings at most).
void addFlattenedCurve(QPolygonF& polygon, QPointF p1, QPointF p2, QPointF p3, QPointF p4)
{
    struct Curve {
        double x1, y1, x2, y2, x3, y3, x4, y4;
    };
    constexpr double kFlatness = 0.25;
    Curve curves[10];
    int levels[10];
    curves[0] = Curve{p1.x(), p1.y(), p2.x(), p2.y(), p3.x(), p3.y(), p4.x(), p4.y()};
    levels[0] = 9;
    int top = 0;
    while (top >= 0) {
        Curve* b = &curves[top];
        const double y4y1 = b->y4 - b->y1;
        const double x4x1 = b->x4 - b->x1;
        double l = std::abs(x4x1) + std::abs(y4y1);
        double d;
        if (l > 1.) {
            d = std::abs((x4x1) * (b->y1 - b->y2) - (y4y1) * (b->x1 - b->x2)) +
                std::abs((x4x1) * (b->y1 - b->y3) - (y4y1) * (b->x1 - b->x3));
        } else {
            d = std::abs(b->x1 - b->x2) + std::abs(b->y1 - b->y2) + std::abs(b->x1 - b->x3) + std::abs(b->y1 - b->y3);
            l = 1.;
        }
        if (d < kFlatness * l || levels[top] == 0) {
            polygon.append(QPointF(b->x4, b->y4));
            --top;
            continue;
        }
        // The first half on top, the second in place.
        Curve* first = b + 1;
        Curve* second = b;
        const Curve c = *b;
        const double cx = (c.x2 + c.x3) * .5, cy = (c.y2 + c.y3) * .5;
        first->x2 = (c.x1 + c.x2) * .5;
        second->x3 = (c.x3 + c.x4) * .5;
        first->x1 = c.x1;
        second->x4 = c.x4;
        first->x3 = (first->x2 + cx) * .5;
        second->x2 = (second->x3 + cx) * .5;
        first->x4 = second->x1 = (first->x3 + second->x2) * .5;
        first->y2 = (c.y1 + c.y2) * .5;
        second->y3 = (c.y3 + c.y4) * .5;
        first->y1 = c.y1;
        second->y4 = c.y4;
        first->y3 = (first->y2 + cy) * .5;
        second->y2 = (second->y3 + cy) * .5;
        first->y4 = second->y1 = (first->y3 + second->y2) * .5;
        levels[top + 1] = --levels[top];
        ++top;
    }
}

// The figures of a path in device space, curves flattened as the painter
// flattens them.
QList<QPolygonF> devicePolygons(const QPainterPath& path, const QTransform& toDevice)
{
    QList<QPolygonF> polygons;
    QPolygonF current;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element& e = path.elementAt(i);
        if (e.isMoveTo()) {
            if (current.size() > 1)
                polygons.append(current);
            current.clear();
            current.append(toDevice.map(QPointF(e)));
        } else if (e.isLineTo()) {
            current.append(toDevice.map(QPointF(e)));
        } else if (e.isCurveTo() && i + 2 < path.elementCount()) {
            const QPointF start = current.isEmpty() ? QPointF() : current.back();
            addFlattenedCurve(current, start, toDevice.map(QPointF(e)), toDevice.map(QPointF(path.elementAt(i + 1))),
                              toDevice.map(QPointF(path.elementAt(i + 2))));
            i += 2;
        }
    }
    if (current.size() > 1)
        polygons.append(current);
    return polygons;
}

// The figures moved by a transformation.
QList<QPolygonF> movedFigures(const QList<QPolygonF>& figures, const QTransform& by)
{
    QList<QPolygonF> moved;
    moved.reserve(figures.size());
    for (const QPolygonF& figure : figures)
        moved.append(by.map(figure));
    return moved;
}

// Fills a long outline in strips of whole device rows, each a path of the
// figures' parts in it: the painter's rasterizer takes a time that grows
// with the product of a path's edges and its height, so a curve of hundreds
// of points over a tall image costs many times its strips; the rows and
// their coverage stay those of one fill.
void fillInStrips(QPainter& painter, const QPainterPath& outline, const QBrush& brush)
{
    const QTransform toDevice = painter.worldTransform();
    QList<QPolygonF> polygons = devicePolygons(outline, toDevice);
    QRectF all;
    std::vector<QRectF> bounds;
    bounds.reserve(polygons.size());
    for (const QPolygonF& p : polygons) {
        bounds.push_back(p.boundingRect());
        all = all.united(bounds.back());
    }
    constexpr int kRows = 64;
    // The brush stays where the painter's space puts it.
    QBrush placed = brush;
    if (!toDevice.isIdentity())
        placed.setTransform(brush.transform() * toDevice);
    painter.save();
    painter.resetTransform();
    for (double top = std::floor(all.top()); top < all.bottom(); top += kRows) {
        const double bottom = top + kRows;
        QPainterPath strip;
        strip.setFillRule(outline.fillRule());
        for (qsizetype i = 0; i < polygons.size(); ++i) {
            if (bounds[i].bottom() < top || bounds[i].top() > bottom)
                continue;
            if (bounds[i].top() >= top && bounds[i].bottom() <= bottom) {
                strip.addPolygon(polygons[i]);
                continue;
            }
            const QPolygonF part = betweenHeights(polygons[i], top, bottom);
            if (part.size() >= 3)
                strip.addPolygon(part);
        }
        if (!strip.isEmpty())
            painter.fillPath(strip, placed);
    }
    painter.restore();
}

// A path of its own for a drawing played on several threads at once: the
// painter keeps a converted copy in the path's shared data the first time
// it fills, strokes or clips to it.
QPainterPath unshared(const QPainterPath& path)
{
    QPainterPath copy;
    copy.addPath(path);
    copy.setFillRule(path.fillRule());
    return copy;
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

namespace {

// The fonts of the vector texts and their measures, kept by the thread that
// records a drawing: a chart draws thousands of labels in a few fonts, and
// measures most of them just before it draws them.
struct KeptFont {
    std::string family;
    double size;
    bool bold;
    int dpi;
    QFont font;
    std::shared_ptr<const QFontMetricsF> metrics;
};
struct KeptMeasure {
    std::string text;
    const KeptFont* font;
    qreal advance;
};
struct KeptTexts {
    std::vector<std::unique_ptr<KeptFont>> fonts;
    std::vector<KeptMeasure> measures;
    std::size_t nextMeasure = 0;
};
constexpr std::size_t kKeptFonts = 16;
constexpr std::size_t kKeptMeasures = 8;

KeptTexts& keptTexts()
{
    thread_local KeptTexts kept;
    return kept;
}

const KeptFont& keptFont(const CPTextFont& font, const QPaintDevice* device)
{
    const int dpi = device && device->logicalDpiY() > 0 ? device->logicalDpiY() : 72;
    KeptTexts& kept = keptTexts();
    for (const auto& f : kept.fonts)
        if (f->size == font.size && f->bold == font.bold && f->dpi == dpi && f->family == font.family)
            return *f;
    QString family = QString::fromStdString(font.family);
    if (family.isEmpty() || !systemHasFamily(family))
        family = family.contains(QLatin1String("Times"), Qt::CaseInsensitive) ? QStringLiteral("serif")
                                                                              : QStringLiteral("sans-serif");
    QFont qfont(family);
    // Sizes are in the environment's points, whatever the device's resolution.
    qfont.setPointSizeF(std::max(0.1, font.size) * 72.0 / dpi);
    qfont.setBold(font.bold);
    if (kept.fonts.size() >= kKeptFonts) {
        // Measures of the font let go go with it.
        kept.measures.clear();
        kept.nextMeasure = 0;
        kept.fonts.erase(kept.fonts.begin());
    }
    auto entry = std::make_unique<KeptFont>(KeptFont{font.family, font.size, font.bold, dpi, qfont, nullptr});
    entry->metrics = std::make_shared<const QFontMetricsF>(qfont, const_cast<QPaintDevice*>(device));
    kept.fonts.push_back(std::move(entry));
    return *kept.fonts.back();
}

qreal keptAdvance(const std::string& text, const KeptFont& font)
{
    KeptTexts& kept = keptTexts();
    for (const KeptMeasure& m : kept.measures)
        if (m.font == &font && m.text == text)
            return m.advance;
    const qreal advance = font.metrics->horizontalAdvance(QString::fromStdString(text));
    if (kept.measures.size() < kKeptMeasures)
        kept.measures.push_back(KeptMeasure{text, &font, advance});
    else
        kept.measures[kept.nextMeasure] = KeptMeasure{text, &font, advance};
    kept.nextMeasure = (kept.nextMeasure + 1) % kKeptMeasures;
    return advance;
}

}  // namespace

QFont CPQuartzGraphicEnv::VectorFont(const CPTextFont& font) const
{
    return keptFont(font, mPainter.device()).font;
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

// Whether the painter fills a path of this many elements faster in strips:
// on pixels (a printer or PDF page keeps its curves), in a space only moved
// or scaled.
bool fillsInStrips(QPainter& painter, int elements)
{
    return elements > kLongPath && painter.paintEngine() && painter.paintEngine()->type() == QPaintEngine::Raster &&
           painter.worldTransform().type() <= QTransform::TxScale;
}

// Fills the path with the scan converter of the charts where it can (its
// curves flattened as the painter flattens them), else as below.
bool fillDevicePath(QPainter& painter, const QPainterPath& path, const QBrush& brush)
{
    return path.fillRule() == Qt::WindingFill && QtFillsOnPainter(painter) &&
           QtFillDevicePolygons(painter, devicePolygons(path, painter.worldTransform()), brush);
}

// The path is read only: the painter's own fill gets a copy of it unless
// the path is painted by one thread alone.
void fillVectorPath(QPainter& painter, const QPainterPath& path, const QBrush& brush, bool alone)
{
    if (fillDevicePath(painter, path, brush))
        return;
    if (fillsInStrips(painter, path.elementCount()))
        fillInStrips(painter, path, brush);
    else
        painter.fillPath(alone ? path : unshared(path), brush);
}

namespace {

// A figure's parts inside a convex clip, both in the pixels of toDevice.
struct CutFigure {
    QList<QPolygonF> parts;
    Qt::FillRule rule = Qt::WindingFill;
};

CutFigure cutToConvex(const QPainterPath& path, const QTransform& toDevice, const QPolygonF& corners)
{
    CutFigure cut;
    const QPolygonF clip = toDevice.map(corners);
    cut.rule = path.fillRule();
    for (const QPolygonF& contour : path.toSubpathPolygons(toDevice)) {
        QPolygonF part = insideConvex(contour, clip);
        if (part.size() >= 3)
            cut.parts.append(std::move(part));
    }
    return cut;
}

// Fills the parts cut in the pixels of toDevice where the painter's space
// puts them now (a band of a recorded drawing only moves them).
void fillCutFigure(QPainter& painter, const CutFigure& cut, const QTransform& toDevice, const QBrush& brush)
{
    if (cut.parts.isEmpty())
        return;
    const QTransform there = toDevice.inverted() * painter.worldTransform();
    // Moved as they are filled.
    if (there.type() <= QTransform::TxTranslate && cut.rule == Qt::WindingFill &&
        QtFillDevicePolygons(painter, cut.parts, brush, QPointF(there.dx(), there.dy())))
        return;
    const QList<QPolygonF> placed = there.isIdentity() ? cut.parts : movedFigures(cut.parts, there);
    if (cut.rule == Qt::WindingFill && QtFillDevicePolygons(painter, placed, brush))
        return;
    QPainterPath cutPath;
    cutPath.setFillRule(cut.rule);
    for (const QPolygonF& part : placed)
        cutPath.addPolygon(part);
    painter.save();
    painter.resetTransform();
    painter.fillPath(cutPath, brush);
    painter.restore();
}

}  // namespace

// Fills a figure cut to the vector clip, one convex polygon, without the
// painter's clip, whose spans cost many times the figure's.
void CPQuartzGraphicEnv::FillInsideConvexClip(std::function<QPainterPath()> figure, const QRectF& figureBounds,
                                              const QBrush& brush)
{
    if (mVector.clipCorners.size() < 3)
        return;
    const QRectF bounds = figureBounds.intersected(mVector.clipCorners.boundingRect());
    // Made and cut once, by the first band of a recorded drawing that
    // paints it, in the pixels of the painter's space as it is now; each
    // band only moves the parts.
    struct Cut {
        std::once_flag once;
        CutFigure figure;
    };
    auto cut = std::make_shared<Cut>();
    const QTransform toDevice = mPainter.worldTransform();
    auto made = [cut, figure = std::move(figure), toDevice, corners = mVector.clipCorners] {
        std::call_once(cut->once, [&] { cut->figure = cutToConvex(figure(), toDevice, corners); });
    };
    Draw(
        bounds,
        [cut, made, toDevice, brush](QPainter& painter) {
            made();
            fillCutFigure(painter, cut->figure, toDevice, brush);
        },
        made);
}

namespace {

// A chart face as a recorded drawing paints it: what the drawing thread
// gives, plain values, and what the first band to reach it makes.
struct OutlinedFace {
    std::array<QPointF, 5> closed;
    QVarLengthArray<QPointF, 5> corners;
    QPointF axisFrom;
    QPointF axisTo;
    CPShading shading;
    double width = 0.0;
    QColor outlineColor;
    QPointF shadowOffset;
    QColor shadowColor;
    QTransform toDevice;
    std::once_flag once;
    QBrush brush;
    CutFigure shadow;
    CutFigure stroke;
    // A blurred shadow: the outline's offset copy, blurred whole and laid
    // inside the face.
    std::unique_ptr<QtBlurredShadow> blurred;
    QPainterPath shadowPath;
    // The shadow is its run's (CPQuartzGraphicEnv::FaceShadows).
    bool shadowInRun = false;
};

// The shading's brush, the outline and its shadow cut to the face.
void prepareFace(OutlinedFace& face)
{
    std::call_once(face.once, [&face] {
        QLinearGradient gradient(face.axisFrom, face.axisTo);
        gradient.setStops(sampledStops(face.shading));
        gradient.setSpread(QGradient::PadSpread);
        face.brush = QBrush(gradient);
        QPainterPath path;
        path.reserve(5);
        path.moveTo(face.closed[0]);
        for (std::size_t i = 1; i < 5; ++i)
            path.lineTo(face.closed[i]);
        const QPen pen(face.outlineColor, face.width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
        const QPainterPath outline = QPainterPathStroker(pen).createStroke(path);
        const QPolygonF corners(QList<QPointF>(face.corners.begin(), face.corners.end()));
        if (face.shadowInRun) {
        } else if (face.blurred) {
            face.shadowPath = outline.translated(face.shadowOffset);
            face.blurred->Make();
        } else {
            face.shadow = cutToConvex(outline.translated(face.shadowOffset), face.toDevice, corners);
        }
        face.stroke = cutToConvex(outline, face.toDevice, corners);
    });
}

void paintFace(QPainter& painter, OutlinedFace& face)
{
    prepareFace(face);
    // The face in the painter's pixels, as the clip's path gives it.
    thread_local QList<QPolygonF> figures(1);
    QPolygonF& device = figures[0];
    device.resize(5);
    const QTransform& toDevice = painter.worldTransform();
    for (std::size_t i = 0; i < 5; ++i)
        device[qsizetype(i)] = toDevice.map(face.closed[i]);
    if (!QtFillDevicePolygons(painter, figures, face.brush)) {
        QPainterPath clip;
        clip.setFillRule(Qt::WindingFill);
        clip.moveTo(face.closed[0]);
        for (std::size_t i = 1; i < 4; ++i)
            clip.lineTo(face.closed[i]);
        clip.closeSubpath();
        painter.fillPath(clip, face.brush);
    }
    if (face.shadowInRun) {
    } else if (face.blurred) {
        painter.save();
        QPainterPath inside;
        inside.addPolygon(QPolygonF(QList<QPointF>(face.corners.begin(), face.corners.end())));
        inside.closeSubpath();
        painter.setClipPath(inside, painter.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
        face.blurred->Paint(painter);
        painter.restore();
    } else {
        fillCutFigure(painter, face.shadow, face.toDevice, face.shadowColor);
    }
    fillCutFigure(painter, face.stroke, face.toDevice, face.outlineColor);
}

}  // namespace

void CPQuartzGraphicEnv::DrawOutlinedFace(const CPOutlinedFace& face)
{
    auto job = std::make_shared<OutlinedFace>();
    // The corners back to the first, as the clip's path holds them.
    for (int i = 0; i < 4; ++i)
        job->closed[std::size_t(i)] = vectorPoint(face.corners[i]);
    job->closed[4] = job->closed[0];
    job->axisFrom = vectorPoint(face.axisFrom);
    job->axisTo = vectorPoint(face.axisTo);
    const double length = QLineF(job->axisFrom, job->axisTo).length();
    job->width = std::isfinite(face.outlineWidth) ? std::max(0.0, face.outlineWidth) : 0.0;
    // Elsewhere, or for a face the painter clips, through the steps the face
    // stands for.
    if (mVector.clipped || !QtFillsOnPainter(mPainter) || !face.shading.color || !face.shading.extendStart ||
        !face.shading.extendEnd || !(length > 0.0) || !std::isfinite(length) || !(job->width > 0.0) ||
        !convexPolygonCorners(job->closed, job->corners) || job->corners.size() < 3) {
        CPGraphicEnv::DrawOutlinedFace(face);
        return;
    }
    job->shading = face.shading;
    job->outlineColor = vectorColor(face.outline);
    job->shadowOffset = QPointF(face.shadowDx, face.shadowDy);
    job->shadowColor = vectorColor(face.shadowColor);
    job->toDevice = mPainter.worldTransform();
    const double sigma = QtShadowSigma(face.shadowBlur, job->toDevice);
    const QPolygonF polygon(QList<QPointF>(job->closed.begin(), job->closed.end()));
    const QRectF faceBounds = polygon.boundingRect().adjusted(-job->width, -job->width, job->width, job->width);
    job->shadowInRun = QtShadowBlurs(sigma) && mRecording;
    if (job->shadowInRun)
        EndFaceShadowsUnlessJoined(face.shadowBlur, job->shadowOffset, job->shadowColor, faceBounds);
    if (QtShadowBlurs(sigma) && !job->shadowInRun) {
        OutlinedFace* made = job.get();
        job->blurred = std::make_unique<QtBlurredShadow>(
            [made](QPainter& painter) { painter.fillPath(made->shadowPath, made->shadowColor); },
            // The outline's offset copy reaches no further than its width
            // beyond the face moved by the offset.
            QPolygonF(QList<QPointF>(job->closed.begin(), job->closed.end()))
                .boundingRect()
                .translated(job->shadowOffset)
                .adjusted(-job->width, -job->width, job->width, job->width),
            job->toDevice, sigma, job->shadowColor, mPainter.device()->devicePixelRatioF());
    }
    double left = job->closed[0].x(), right = left, top = job->closed[0].y(), bottom = top;
    for (const QPointF& p : job->closed) {
        left = std::min(left, p.x());
        right = std::max(right, p.x());
        top = std::min(top, p.y());
        bottom = std::max(bottom, p.y());
    }
    mAddingFace = job->shadowInRun;
    Draw(
        QRectF(left, top, right - left, bottom - top), [job](QPainter& painter) { paintFace(painter, *job); },
        [job] { prepareFace(*job); });
    mAddingFace = false;
    if (job->shadowInRun)
        AddToFaceShadows(polygon, job->width, face.shadowBlur, job->shadowOffset, job->shadowColor, faceBounds);
    mVectorPath = QPainterPath();
}

void CPQuartzGraphicEnv::StrokePath()
{
    QPen pen(mVector.stroke, mVector.lineWidth, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    if (mVector.clipped && mVector.convexClip && mVector.lineWidth > 0.0) {
        // The outline is made once, when first painted, for the stroke and
        // its shadow; a miter reaches no further than the width.
        struct Outline {
            std::once_flag once;
            QPainterPath path;
        };
        auto outline = std::make_shared<Outline>();
        auto made = [outline, path = mVectorPath, pen]() -> const QPainterPath& {
            std::call_once(outline->once, [&] { outline->path = QPainterPathStroker(pen).createStroke(path); });
            return outline->path;
        };
        const double reach = 2.0 * mVector.lineWidth + 1.0;
        const QRectF bounds = mVectorPath.boundingRect().adjusted(-reach, -reach, reach, reach);
        if (mVector.shadow) {
            const QPointF offset = mVector.shadowOffset;
            if (QtShadowBlurs(QtShadowSigma(mVector.shadowBlur, mPainter.worldTransform())))
                DrawShadow(
                    bounds.translated(offset),
                    [made, offset, color = mVector.shadowColor](QPainter& painter) {
                        painter.fillPath(made().translated(offset), color);
                    },
                    mVector.clipCorners);
            else
                FillInsideConvexClip([made, offset] { return made().translated(offset); },
                                     bounds.translated(offset), mVector.shadowColor);
        }
        FillInsideConvexClip([made] { return made(); }, bounds, mVector.stroke);
        mVectorPath = QPainterPath();
        return;
    }
    const ClipScope clip(mPainter, mVector);
    // A long path wider than a pixel (thinner ones the painter draws as
    // hairlines of its own) is stroked as the painter strokes it, its
    // outline filled in strips.
    const QTransform& toDevice = mPainter.worldTransform();
    if (fillsInStrips(mPainter, mVectorPath.elementCount()) &&
        std::min(std::abs(toDevice.m11()), std::abs(toDevice.m22())) * mVector.lineWidth > 1.0) {
        const QPainterPath outline = QPainterPathStroker(pen).createStroke(mVectorPath);
        if (mVector.shadow) {
            const QPainterPath shadow = outline.translated(mVector.shadowOffset);
            DrawShadow(shadow.boundingRect(), [shadow, color = mVector.shadowColor](QPainter& painter) {
                if (!fillDevicePath(painter, shadow, color))
                    fillInStrips(painter, shadow, color);
            });
        }
        Draw(outline.boundingRect(),
             [outline, color = mVector.stroke](QPainter& painter) {
                 if (!fillDevicePath(painter, outline, color))
                     fillInStrips(painter, outline, color);
             });
        mVectorPath = QPainterPath();
        return;
    }
    const double reach = mVector.lineWidth * 4.0 + 1.0;
    if (mVector.shadow) {
        QPen shadowPen = pen;
        shadowPen.setColor(mVector.shadowColor);
        const QPainterPath shadow = mVectorPath.translated(mVector.shadowOffset);
        DrawShadow(shadow.boundingRect().adjusted(-reach, -reach, reach, reach),
                   [shadow, shadowPen](QPainter& painter) { painter.strokePath(unshared(shadow), shadowPen); });
    }
    Draw(mVectorPath.boundingRect().adjusted(-reach, -reach, reach, reach),
         [path = mVectorPath, pen](QPainter& painter) { painter.strokePath(unshared(path), pen); });
    mVectorPath = QPainterPath();
}

void CPQuartzGraphicEnv::FillPath()
{
    mVectorPath.setFillRule(Qt::WindingFill);
    if (mVector.clipped && mVector.convexClip) {
        const QPainterPath path = mVectorPath;
        if (mVector.shadow) {
            const QPointF offset = mVector.shadowOffset;
            if (QtShadowBlurs(QtShadowSigma(mVector.shadowBlur, mPainter.worldTransform())))
                DrawShadow(
                    path.boundingRect().translated(offset),
                    [shadow = path.translated(offset), color = mVector.shadowColor](QPainter& painter) {
                        painter.fillPath(unshared(shadow), color);
                    },
                    mVector.clipCorners);
            else
                FillInsideConvexClip([path, offset] { return path.translated(offset); },
                                     path.boundingRect().translated(offset), mVector.shadowColor);
        }
        FillInsideConvexClip([path] { return path; }, path.boundingRect(), mVector.fill);
        mVectorPath = QPainterPath();
        return;
    }
    const ClipScope clip(mPainter, mVector);
    if (mVector.shadow) {
        const QPainterPath shadow = mVectorPath.translated(mVector.shadowOffset);
        DrawShadow(shadow.boundingRect(), [shadow, color = mVector.shadowColor](QPainter& painter) {
            fillVectorPath(painter, shadow, color, false);
        });
    }
    Draw(mVectorPath.boundingRect(), [path = mVectorPath, color = mVector.fill, alone = !mRecording](QPainter& painter) {
        fillVectorPath(painter, path, color, alone);
    });
    mVectorPath = QPainterPath();
}

void CPQuartzGraphicEnv::ClipToPath()
{
    mVectorPath.setFillRule(Qt::WindingFill);
    QPolygonF corners;
    const bool convex = convexCorners(mVectorPath, corners);
    if (!mVector.clipped) {
        mVector.convexClip = convex;
        mVector.clipCorners = corners;
    } else if (mVector.convexClip && convex) {
        mVector.clipCorners = mVector.clipCorners.isEmpty() ? QPolygonF() : insideConvex(corners, mVector.clipCorners);
    } else {
        mVector.convexClip = false;
    }
    mVector.clip = mVector.clipped ? mVector.clip.intersected(mVectorPath) : mVectorPath;
    mVector.clipped = true;
    mVectorPath = QPainterPath();
}

// The painter's own state is saved only once something is to change it: a
// chart saves and restores around each of its thousands of labels.
void CPQuartzGraphicEnv::SaveGraphicState()
{
    mVectorStates.push_back(mVector);
}

void CPQuartzGraphicEnv::RestoreGraphicState()
{
    if (mVectorStates.empty())
        return;
    if (mPainterSaves == mVectorStates.size()) {
        mPainter.restore();
        --mPainterSaves;
    }
    mVector = mVectorStates.back();
    mVectorStates.pop_back();
}

void CPQuartzGraphicEnv::SavePainterStates()
{
    for (; mPainterSaves < mVectorStates.size(); ++mPainterSaves)
        mPainter.save();
}

void CPQuartzGraphicEnv::SetGlobalAlpha(double alpha)
{
    SavePainterStates();
    mPainter.setOpacity(std::isfinite(alpha) ? std::clamp(alpha, 0.0, 1.0) : 1.0);
}

// Paints the brush over the frame inside the painter's clip and `bounds`.
// Paints the brush over the frame inside the clips and `bounds` (none when
// empty).
void CPQuartzGraphicEnv::PaintShading(const QBrush& brush, const QPainterPath& bounds)
{
    if (mVector.clipped && bounds.isEmpty()) {
        Draw(mVector.clip.boundingRect(),
             [clip = mVector.clip, brush, alone = !mRecording](QPainter& painter) {
                 fillVectorPath(painter, clip, brush, alone);
             });
        return;
    }
    const ClipScope clip(mPainter, mVector);
    if (!bounds.isEmpty()) {
        Draw(bounds.boundingRect(), [bounds, brush](QPainter& painter) { painter.fillPath(unshared(bounds), brush); });
    } else {
        const QRectF frame(double(mFrame.left), double(mFrame.top), double(mFrame.right - mFrame.left),
                           double(mFrame.bottom - mFrame.top));
        Draw(frame, [frame, brush](QPainter& painter) { painter.fillRect(frame, brush); });
    }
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
        band.addPolygon(
            QPolygonF({first + across * far, last + across * far, last - across * far, first - across * far}));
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

void CPQuartzGraphicEnv::SetDropShadow(double dx, double dy, double blur, const CPRGBAColor& color)
{
    mVector.shadow = true;
    mVector.shadowOffset = QPointF(dx, dy);
    mVector.shadowColor = vectorColor(color);
    mVector.shadowBlur = std::isfinite(blur) ? std::max(0.0, blur) : 0.0;
}

void CPQuartzGraphicEnv::DrawShadow(const QRectF& bounds, std::function<void(QPainter&)> figure,
                                    const QPolygonF& inside)
{
    const QTransform toDevice = mPainter.worldTransform();
    const double sigma = QtShadowSigma(mVector.shadowBlur, toDevice);
    QPainterPath clip;
    if (inside.size() >= 3) {
        clip.addPolygon(inside);
        clip.closeSubpath();
    }
    if (!QtShadowBlurs(sigma)) {
        Draw(bounds, [figure = std::move(figure), clip](QPainter& painter) {
            if (clip.isEmpty())
                return figure(painter);
            painter.save();
            painter.setClipPath(unshared(clip), painter.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
            figure(painter);
            painter.restore();
        });
        return;
    }
    // Made once, by the first band of a recorded drawing that reaches it.
    auto shadow = std::make_shared<QtBlurredShadow>(std::move(figure), bounds, toDevice, sigma,
                                                    mVector.shadowColor, mPainter.device()->devicePixelRatioF());
    Draw(
        shadow->Reach(),
        [shadow, clip](QPainter& painter) {
            if (clip.isEmpty())
                return shadow->Paint(painter);
            painter.save();
            painter.setClipPath(unshared(clip), painter.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
            shadow->Paint(painter);
            painter.restore();
        },
        [shadow] { shadow->Make(); });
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
    const KeptFont& kept = keptFont(font, mPainter.device());
    const QFont qfont = kept.font;
    const ClipScope clip(mPainter, mVector);
    const double width = mVector.lineWidth;
    // Where the glyphs may ink: the line of text, with room for what a
    // glyph reaches beyond its advance and the outline's width.
    const double room = width + 2.0 + 0.25 * (kept.metrics->ascent() + kept.metrics->descent());
    const QRectF ink = QRectF(0.0, -kept.metrics->ascent(), keptAdvance(text, kept),
                              kept.metrics->ascent() + kept.metrics->descent())
                           .adjusted(-room, -room, room, room);
    auto drawAt = [&](QPointF origin, const QColor& color, bool shadow) {
        // Counterclockwise as seen, in a space that grows downwards.
        const QTransform placed = QTransform::fromTranslate(origin.x(), origin.y()).rotate(-degrees);
        auto paint = [=](QPainter& painter) {
            painter.save();
            painter.setTransform(placed, true);
            if (outline) {
                QPainterPath glyphs;
                glyphs.addText(QPointF(0, 0), qfont, string);
                painter.strokePath(glyphs, QPen(color, width));
            } else {
                painter.setFont(qfont);
                painter.setPen(color);
                painter.drawText(QPointF(0, 0), string);
            }
            painter.restore();
        };
        if (shadow)
            DrawShadow(placed.mapRect(ink), paint);
        else
            Draw(placed.mapRect(ink), paint);
    };
    if (mVector.shadow)
        drawAt(vectorPoint(at) + mVector.shadowOffset, mVector.shadowColor, true);
    drawAt(vectorPoint(at), outline ? mVector.stroke : mVector.fill, false);
}

CPTextMetrics CPQuartzGraphicEnv::MeasureText(const std::string& text, const CPTextFont& font)
{
    const KeptFont& kept = keptFont(font, mPainter.device());
    return CPTextMetrics{keptAdvance(text, kept), kept.metrics->ascent(), kept.metrics->descent()};
}

void CPQuartzGraphicEnv::DrawNamedImage(const std::string& name, const CPFloatRect& r, double opacity)
{
    if (name.empty() || !(r.width > 0.0) || !(r.height > 0.0))
        return;
    const QImage image = QtPaintedImage(QString::fromStdString(name));
    if (image.isNull())
        return;
    FlushRecording();
    const ClipScope clip(mPainter, mVector);
    mPainter.save();
    mPainter.setOpacity(mPainter.opacity() * std::clamp(opacity, 0.0, 1.0));
    mPainter.drawImage(vectorRect(r), image);
    mPainter.restore();
}

void CPQuartzGraphicEnv::DrawOffscreenImage(CPOffscreenImage& image, const CPFloatRect& destination,
                                            const CPFloatRect& source, double opacity, CPImageCompositing compositing)
{
    if (!(destination.width > 0.0) || !(destination.height > 0.0))
        return;
    // What was taken down is on the pixels before they are read or covered.
    FlushRecording();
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

namespace {

// Rows of an image a band at the least, played on a thread of its own.
constexpr int kBandRows = 64;

// Runs the jobs on the pool and waits for them all; the first failure is
// thrown again.
void runOnPool(QThreadPool& pool, int count, const std::function<void(int)>& job)
{
    QSemaphore done;
    QMutex lock;
    std::exception_ptr failure;
    for (int i = 0; i < count; ++i)
        pool.start([&, i] {
            try {
                job(i);
            } catch (...) {
                const QMutexLocker locked(&lock);
                if (!failure)
                    failure = std::current_exception();
            }
            done.release();
        });
    done.acquire(count);
    if (failure)
        std::rethrow_exception(failure);
}

}  // namespace

// A drawing taken down while DrawAtOnce runs it: each step its painting and
// the painter's state it was asked in, played into bands of rows of the
// image, a thread each, where it reaches them. A fill costs the painter its
// rows, and the bands share none. The steps go to the bands by chunks as
// they are taken down, so that the bands paint while the drawing goes on;
// each band plays its chunks in their order.
class CPQuartzGraphicEnv::Recording {
public:
    Recording(QImage& image, int bands, QThreadPool& pool) : mImage(image), mPool(pool), mBandCount(bands)
    {
        mChunk = NextChunk();
    }
    ~Recording() { Wait(); }
    Recording(const Recording&) = delete;
    Recording& operator=(const Recording&) = delete;

    // The painter's state a step is played in.
    struct State {
        QTransform transform;
        qreal opacity = 1.0;
        QPainter::CompositionMode mode = QPainter::CompositionMode_SourceOver;
        QPainter::RenderHints hints;
        bool clipped = false;
        QPainterPath clip;
        bool operator==(const State& other) const
        {
            return transform == other.transform && opacity == other.opacity && mode == other.mode &&
                   hints == other.hints && !clipped && !other.clipped;
        }
    };
    static State StateOf(QPainter& painter)
    {
        State state;
        state.transform = painter.worldTransform();
        state.opacity = painter.opacity();
        state.mode = painter.compositionMode();
        state.hints = painter.renderHints();
        state.clipped = painter.hasClipping();
        if (state.clipped)
            state.clip = state.transform.map(painter.clipPath());
        return state;
    }

    void Add(QPainter& painter, const QRectF& bounds, std::function<void(QPainter&)> paint,
             std::function<void()> prepare)
    {
        Add(StateOf(painter), bounds, std::move(paint), std::move(prepare));
    }
    // A step played in a state taken earlier.
    void Add(const State& state, const QRectF& bounds, std::function<void(QPainter&)> paint,
             std::function<void()> prepare)
    {
        Step step;
        static_cast<State&>(step) = state;
        // Smoothed edges reach a pixel beyond a figure.
        step.reach = step.transform.mapRect(bounds).adjusted(-2.0, -2.0, 2.0, 2.0);
        step.paint = std::move(paint);
        if (prepare)
            mChunk->prepares.push_back(std::move(prepare));
        mChunk->steps.push_back(std::move(step));
        if (mChunk->steps.size() >= kChunkSteps)
            Publish();
    }

    // Plays what was taken down and waits for it; the first failure of a
    // band is thrown again.
    void Play(QThreadPool&)
    {
        Publish();
        Wait();
        std::exception_ptr failure;
        {
            const std::lock_guard<std::mutex> locked(mLock);
            std::swap(failure, mFailure);
        }
        if (failure)
            std::rethrow_exception(failure);
    }

private:
    struct Step : State {
        QRectF reach;
        std::function<void(QPainter&)> paint;
    };
    struct Chunk {
        std::vector<Step> steps;
        // The steps' work to do once, shared out among the bands before
        // they paint: the next one to take.
        std::vector<std::function<void()>> prepares;
        mutable std::atomic<std::size_t> nextPrepare{0};
    };
    // Steps a chunk: few enough that the bands begin soon and end soon after
    // the drawing does.
    static constexpr std::size_t kChunkSteps = 256;
    // Rows a band at the least where the steps crowd.
    static constexpr int kMinBandRows = 16;
    struct Band {
        QImage part;
        QRectF seen;
        QTransform shift;
        // Chunks to play, and whether a thread plays them.
        std::deque<std::shared_ptr<const Chunk>> queue;
        bool playing = false;
    };

    // The chunk so far goes to every band, and a band no thread plays gets
    // one.
    // The bands, cut where the steps of the first chunk fall: each gets
    // about as many of the rows they reach, a step counting once a row, as
    // the others (a chart's bars crowd about its baseline), every row
    // counting a little for what comes later.
    void CutBands(const std::vector<Step>& steps)
    {
        const int rows = mImage.height();
        const double ratio = mImage.devicePixelRatio();
        std::vector<double> reached(std::size_t(rows) + 1, 0.0);
        double total = 0.0;
        for (const Step& step : steps) {
            const double top = std::clamp(std::floor(step.reach.top() * ratio), 0.0, double(rows));
            const double bottom = std::clamp(std::ceil(step.reach.bottom() * ratio), 0.0, double(rows));
            if (bottom > top) {
                reached[std::size_t(top)] += 1.0;
                reached[std::size_t(bottom)] -= 1.0;
                total += bottom - top;
            }
        }
        const double floor = 0.25 * total / rows + 1.0;
        total += floor * rows;
        std::vector<int> tops{0};
        double running = 0.0, sum = 0.0;
        for (int r = 0; r < rows; ++r) {
            running += reached[std::size_t(r)];
            sum += running + floor;
            const int begun = int(tops.size());
            if (begun < mBandCount && sum >= total * begun / mBandCount && r + 1 - tops.back() >= kMinBandRows &&
                rows - (r + 1) >= kMinBandRows * (mBandCount - begun))
                tops.push_back(r + 1);
        }
        tops.push_back(rows);
        mBands.resize(tops.size() - 1);
        uchar* const bits = mImage.bits();
        const qsizetype stride = mImage.bytesPerLine();
        for (std::size_t band = 0; band < mBands.size(); ++band) {
            Band& b = mBands[band];
            const int top = tops[band];
            const int bottom = tops[band + 1];
            b.part = QImage(bits + stride * top, mImage.width(), bottom - top, stride, mImage.format());
            b.part.setDevicePixelRatio(ratio);
            b.part.setDotsPerMeterX(mImage.dotsPerMeterX());
            b.part.setDotsPerMeterY(mImage.dotsPerMeterY());
            b.seen = QRectF(0.0, top / ratio, mImage.width() / ratio, (bottom - top) / ratio);
            b.shift = QTransform::fromTranslate(0.0, -top / ratio);
        }
    }

    void Publish()
    {
        if (mChunk->steps.empty())
            return;
        if (mBands.empty())
            CutBands(mChunk->steps);
        std::shared_ptr<const Chunk> chunk = mChunk;
        mPublished.push_back(std::move(mChunk));
        mChunk = NextChunk();
        const std::lock_guard<std::mutex> locked(mLock);
        for (std::size_t i = 0; i < mBands.size(); ++i) {
            Band& band = mBands[i];
            band.queue.push_back(chunk);
            if (!band.playing) {
                band.playing = true;
                mPool.start([this, i] { PlayBand(i); });
            }
        }
    }

    // A chunk every band has played, emptied here (what its steps hold is
    // let go by the thread that made most of it) and filled again; or a new
    // one.
    std::shared_ptr<Chunk> NextChunk()
    {
        for (auto it = mPublished.begin(); it != mPublished.end(); ++it) {
            if (it->use_count() != 1)
                continue;
            // What the bands did with it happened before they let it go.
            std::atomic_thread_fence(std::memory_order_acquire);
            std::shared_ptr<Chunk> chunk = std::move(*it);
            mPublished.erase(it);
            chunk->steps.clear();
            chunk->prepares.clear();
            chunk->nextPrepare = 0;
            return chunk;
        }
        auto chunk = std::make_shared<Chunk>();
        chunk->steps.reserve(kChunkSteps);
        return chunk;
    }

    void PlayBand(std::size_t i)
    {
        Band& band = mBands[i];
        for (;;) {
            std::shared_ptr<const Chunk> chunk;
            {
                const std::lock_guard<std::mutex> locked(mLock);
                if (band.queue.empty()) {
                    band.playing = false;
                    mIdle.notify_all();
                    return;
                }
                chunk = std::move(band.queue.front());
                band.queue.pop_front();
            }
            try {
                for (std::size_t k = chunk->nextPrepare++; k < chunk->prepares.size(); k = chunk->nextPrepare++)
                    chunk->prepares[k]();
                PlaySteps(band, chunk->steps);
            } catch (...) {
                const std::lock_guard<std::mutex> locked(mLock);
                if (!mFailure)
                    mFailure = std::current_exception();
            }
        }
    }

    void PlaySteps(Band& band, const std::vector<Step>& steps)
    {
        QPainter painter(&band.part);
        // The painter's state is set where it changes from the step
        // before: most steps of a drawing share it.
        const Step* last = nullptr;
        for (const Step& step : steps) {
            if (!step.reach.intersects(band.seen))
                continue;
            if (!last || step.clipped || last->clipped) {
                painter.setWorldTransform(band.shift);
                if (step.clipped)
                    painter.setClipPath(unshared(step.clip));
                else
                    painter.setClipping(false);
                painter.setWorldTransform(step.transform * band.shift);
            } else if (step.transform != last->transform) {
                painter.setWorldTransform(step.transform * band.shift);
            }
            if (!last || step.opacity != last->opacity)
                painter.setOpacity(step.opacity);
            if (!last || step.mode != last->mode)
                painter.setCompositionMode(step.mode);
            if (!last || step.hints != last->hints) {
                painter.setRenderHints(~step.hints, false);
                painter.setRenderHints(step.hints, true);
            }
            step.paint(painter);
            last = &step;
        }
    }

    // Until every band has played all it was given.
    void Wait()
    {
        std::unique_lock<std::mutex> locked(mLock);
        mIdle.wait(locked, [this] {
            return std::all_of(mBands.begin(), mBands.end(), [](const Band& b) { return !b.playing; });
        });
    }

    QImage& mImage;
    QThreadPool& mPool;
    int mBandCount;
    std::vector<Band> mBands;
    std::shared_ptr<Chunk> mChunk;
    // The chunks given to the bands, until they are used again.
    std::vector<std::shared_ptr<Chunk>> mPublished;
    std::mutex mLock;
    std::condition_variable mIdle;
    std::exception_ptr mFailure;
};

// The faces of a run and their shadow's values, in the state their steps
// were taken in.
class CPQuartzGraphicEnv::FaceShadows {
public:
    // Few enough pixels that the run's layer is blurred about as soon as a
    // band reaches it, many enough for the faces of some hundred bars.
    static constexpr double kLargestArea = 512.0 * 512.0;
    static constexpr std::size_t kMostFaces = 1024;

    Recording::State state;
    double blur = 0.0;
    QPointF offset;
    QColor color;
    qreal pixelRatio = 1.0;
    QRectF bounds;
    std::vector<std::pair<QPolygonF, double>> faces;  // each with its outline's width
};

void CPQuartzGraphicEnv::EndFaceShadowsUnlessJoined(double blur, QPointF offset, const QColor& color,
                                                    const QRectF& bounds)
{
    if (!mFaceShadows)
        return;
    const FaceShadows& run = *mFaceShadows;
    const QRectF device = run.state.transform.mapRect(run.bounds.united(bounds));
    if (run.blur != blur || run.offset != offset || run.color != color || run.faces.size() >= FaceShadows::kMostFaces ||
        device.width() * device.height() > FaceShadows::kLargestArea || !(Recording::StateOf(mPainter) == run.state))
        EndFaceShadows();
}

void CPQuartzGraphicEnv::AddToFaceShadows(const QPolygonF& face, double width, double blur, QPointF offset,
                                          const QColor& color, const QRectF& bounds)
{
    if (!mFaceShadows) {
        mFaceShadows = std::make_shared<FaceShadows>();
        mFaceShadows->state = Recording::StateOf(mPainter);
        mFaceShadows->blur = blur;
        mFaceShadows->offset = offset;
        mFaceShadows->color = color;
        mFaceShadows->pixelRatio = mPainter.device()->devicePixelRatioF();
        mFaceShadows->bounds = bounds;
    }
    mFaceShadows->bounds = mFaceShadows->bounds.united(bounds);
    mFaceShadows->faces.emplace_back(face, width);
}

void CPQuartzGraphicEnv::EndFaceShadows()
{
    std::shared_ptr<const FaceShadows> run = std::move(mFaceShadows);
    mFaceShadows.reset();
    if (!run || !mRecording || run->faces.empty())
        return;
    // Each face's outline moved by the offset, blurred, and kept inside
    // the faces.
    auto figure = [run](QPainter& painter) {
        for (const auto& [face, width] : run->faces) {
            QPainterPath path;
            path.addPolygon(face);
            const QPen pen(Qt::black, width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
            QPainterPath outline = QPainterPathStroker(pen).createStroke(path).translated(run->offset);
            outline.setFillRule(Qt::WindingFill);
            fillVectorPath(painter, outline, run->color, true);
        }
    };
    auto inside = [run](QPainter& painter) {
        for (const auto& [face, width] : run->faces) {
            QPainterPath path;
            path.setFillRule(Qt::WindingFill);
            path.addPolygon(face);
            fillVectorPath(painter, path, QColor(Qt::white), true);
        }
    };
    auto shadow = std::make_shared<QtBlurredShadow>(figure, run->bounds, run->state.transform,
                                                    QtShadowSigma(run->blur, run->state.transform), run->color,
                                                    run->pixelRatio, inside);
    mRecording->Add(
        run->state, shadow->Reach(), [shadow](QPainter& painter) { shadow->Paint(painter); },
        [shadow] { shadow->Make(); });
}

void CPQuartzGraphicEnv::Draw(const QRectF& bounds, std::function<void(QPainter&)> paint,
                              std::function<void()> prepare)
{
    if (mFaceShadows && !mAddingFace)
        EndFaceShadows();
    if (mRecording)
        mRecording->Add(mPainter, bounds, std::move(paint), std::move(prepare));
    else
        paint(mPainter);
}

void CPQuartzGraphicEnv::FlushRecording()
{
    EndFaceShadows();
    if (mRecording)
        mRecording->Play(*QThreadPool::globalInstance());
}

void CPQuartzGraphicEnv::DrawAtOnce(const std::function<void()>& drawing)
{
    QThreadPool* const pool = QThreadPool::globalInstance();
    QPaintDevice* const device = mPainter.device();
    if (mRecording || !pool || !device || device->devType() != QInternal::Image ||
        pool->contains(QThread::currentThread())) {
        drawing();
        return;
    }
    QImage& image = *static_cast<QImage*>(device);
    const int bands = std::min(std::max(1, std::min(pool->maxThreadCount(), QThread::idealThreadCount())),
                               image.height() / kBandRows);
    if (bands < 2) {
        // On a thread of the pool Qt paints each fill itself instead of
        // handing its parts of more than 96 spans to that pool and waiting
        // for them, which costs many times the fill.
        runOnPool(*pool, 1, [&](int) { drawing(); });
        return;
    }
    Recording recording(image, bands, *pool);
    mRecording = &recording;
    try {
        drawing();
    } catch (...) {
        mFaceShadows.reset();
        mRecording = nullptr;
        recording.Play(*pool);
        throw;
    }
    EndFaceShadows();
    mRecording = nullptr;
    recording.Play(*pool);
}
