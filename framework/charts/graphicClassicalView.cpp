/*
 * Plots up to three series over equal slots, either as shaded ribbons set one behind the other in
 * a box or as flat curves with optional circles, and turns clicks into selections. drawClassical
 * sorts the series back to front and hands each to the drawing methods for the mode held in mType.
 * Those methods build the same SeriesGeometry from the same arguments, which is what keeps faces,
 * walls, labels and markers on the same points. The contour and curve passes also store a hit
 * rectangle per point on the elements, so a click is matched against the last drawing. mPeriod
 * names the series that is drawn in front.
 */
#include "framework/charts/graphicClassicalView.h"

#include "framework/drawing/CPGraphicEnv.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

const CPRGBAColor kLineBlack{0.0f, 0.0f, 0.0f, 1.0f};
constexpr float kLineHitSide = 30.0f;
constexpr double kLineMarkerSide = 16.0;

// Checked by the series drawing methods before they ask an element for a value, since series are
// numbered 1 to 3.
bool isLinePlace(int place)
{
    return place >= 1 && place <= 3;
}

}  // namespace

// Where the points of one series lie: the slots' centres (their edges found
// by adding the slot width again and again), the tilted baseline and the
// mapping of values to heights, all in single precision.
struct graphicClassicalView::SeriesGeometry {
    // Added to both x and y of every point, which moves the series back into the box along a 45
    // degree diagonal.
    float depth = 0.0f;
    float slotWidth = 0.0f;
    float slope = 0.0f;
    float intercept = 0.0f;
    float height = 0.0f;
    float ymin = 0.0f;
    // Never left at zero by seriesGeometry, because level divides by it.
    float range = 1.0f;
    // One per element in the order of mElements, without the depth shift.
    std::vector<float> centres;

    float base(float x) const { return slope * x + intercept; }
    // Maps ymin to 0 and ymax to the full height. With ymin -50, ymax 150 and height 200, the
    // value 50 lies at 100 and zero at 50.
    float level(float value) const { return (value - ymin) / range * height; }
    CPFloatPoint point(float value, std::size_t i) const
    {
        // The baseline is read at the unshifted centre and the depth added afterwards, so a series
        // keeps its height above the baseline at whatever depth it is drawn.
        const float c = centres[i];
        return CPFloatPoint{c + depth, base(c) + level(value) + depth};
    }
    CPFloatPoint zero(std::size_t i) const { return point(0.0f, i); }
};

graphicClassicalView::SeriesGeometry graphicClassicalView::seriesGeometry(float depth, float xmin, float xmax,
                                                                          float ymin, float ymax,
                                                                          const CPFloatRect& r) const
{
    SeriesGeometry g;
    const float tilt = decrochageValue();
    g.depth = depth;
    // The baseline falls by the tilt from left to right. With tilt 20, xmin 40 and xmax 240 the
    // slope is -0.1, giving margin_bottom + 20 at the left and margin_bottom at the right. Equal
    // ends would divide by zero and get a level line.
    g.slope = xmin != xmax ? tilt / (xmin - xmax) : 0.0f;
    g.intercept = margin_bottom + tilt - g.slope * xmin;
    // The tilt is taken off as well, since the baseline starts that much higher at the left; the
    // largest value there then just reaches the top margin, before any depth shift.
    g.height = float(r.height) - (margin_top + margin_bottom + tilt);
    g.ymin = ymin;
    // All values zero: every point on the baseline, as the frame does.
    g.range = ymax != ymin ? ymax - ymin : 1.0f;
    const std::size_t n = mElements.size();
    g.slotWidth = n ? (xmax - xmin) / float(n) : 0.0f;
    g.centres.reserve(n);
    float left = xmin;
    // Edges are summed exactly as drawClassical sums them for the ticks and names, so both round
    // alike; computing xmin + i * slotWidth could drift slightly from the ticks.
    for (std::size_t i = 0; i < n; ++i) {
        const float right = left + g.slotWidth;
        g.centres.push_back((left + right) / 2.0f);
        left = right;
    }
    return g;
}

// Subtracting the smallest component leaves the hue without its grey part, and the glow then adds
// white near t = 50. For (0.8, 0.5, 0.2) most of the range gives (0.6, 0.3, 0); at 50 the glow is
// 1, and by 48 it has dropped to about 0.018. Results may exceed 1, and the alpha given is
// ignored.
CPRGBAColor InterpolateBuble(double t, const CPRGBAColor& color)
{
    const double m = std::min({10.0, double(color.red), double(color.green), double(color.blue)});
    const double glow = std::exp(-(50.0 - t) * (50.0 - t));
    return CPRGBAColor{float(color.red - m + glow), float(color.green - m + glow), float(color.blue - m + glow), 1.0f};
}

graphicClassicalView::graphicClassicalView(const CPFloatRect& frame) : graphicBaseView(frame) {}

graphicClassicalView::~graphicClassicalView()
{
    // Within a destructor this runs the purgeMemory of this class, never an override in a derived
    // one.
    purgeMemory();
}

void graphicClassicalView::purgeMemory()
{
    graphicBaseView::purgeMemory();
}

void graphicClassicalView::drawRect(const CPFloatRect& r)
{
    setPrinting(r);
    {
        // The block closes fitted before resetPrinting, so the fitting is undone while the print
        // set-up still holds.
        const PaneFit fitted(*this, r);
        graphicBaseView::drawRect(r);
        drawClassical(r);
        drawTitle(r);
    }
    resetPrinting(r);
}

// The argument is not read: any call selects ribbons and replaces all of mType, dropping the curve
// and circle settings.
void graphicClassicalView::setGraphic3D(bool)
{
    mType = kClassicalRibbons;
    setNeedsDisplay();
}

// Coming from ribbons, either value of on leads to a plain curve. Otherwise only the curve bit
// changes and circles keep their setting; with that bit clear drawClassical draws no series,
// circles included. The constant is widened before its complement is taken so that the mask covers
// the upper bits too.
void graphicClassicalView::setGraphic2D(bool on)
{
    if (mType & kClassicalRibbons)
        mType = kClassicalCurve;
    else
        mType = on ? (mType | kClassicalCurve) : (mType & ~std::int64_t(kClassicalCurve));
    setNeedsDisplay();
}

// Leaving ribbons sets the curve bit along with the circles, because drawClassical tests the curve
// bit before it draws either.
void graphicClassicalView::setGraphic2D_Pointe(bool on)
{
    if (mType & kClassicalRibbons)
        mType = kClassicalCurve | kClassicalCircles;
    else
        mType = on ? (mType | kClassicalCircles) : (mType & ~std::int64_t(kClassicalCircles));
    setNeedsDisplay();
}

// With the line off, drawCourbe2D puts a circle at each point even if circles were not asked for,
// so the series stays visible.
void graphicClassicalView::setLine(bool on)
{
    mLine = on;
    setNeedsDisplay();
}

// Used by the curve mode only, and there only when the box has some depth to cast the shadow
// across.
void graphicClassicalView::setShadow(bool on)
{
    mShadow = on;
    setNeedsDisplay();
}

// ---------------------------------------------------------------------------
// Drawing

void graphicClassicalView::drawClassical(const CPFloatRect& r)
{
    ChartFrame frame;
    if (!beginChart(r, &frame))
        return;
    const float lowest = frame.ymin;
    const float highest = frame.ymax;

    const float dx = (frame.xr - frame.xl) / float(mElements.size());
    float left = frame.xl;
    // Ticks and names go first, so the series are painted over them.
    for (const auto& element : mElements) {
        const float right = left + dx;
        drawSlotTick(frame, left);
        drawSlotName(frame, *element, left, right);
        left = right;
    }

    // The others from the highest number down, the selected series last, in
    // front.
    const int count = std::clamp(typeOfGraph(), 1, 3);
    int order[3];
    int drawn = 0;
    // With three series and mPeriod 2 the order is 3, 1, 2. An mPeriod outside the range matches
    // nothing and gives 3, 2, 1, so drawn equals count either way.
    for (int s = count; s >= 1; --s)
        if (s != mPeriod)
            order[drawn++] = s;
    if (mPeriod >= 1 && mPeriod <= count)
        order[drawn++] = mPeriod;

    const int depth = profondeur();
    // Whole-number division: a depth of 20 gives 6 for t1 and 40 / 3 = 13 for t2.
    const float t1 = float(depth / 3);
    const float t2 = float(2 * depth / 3);
    const graphicElementsCharts& first = *mElements.front();
    // Each series has one colour throughout, taken from the first element; colours set on later
    // elements play no part here.
    const CPRGBAColor colors[3] = {first.color1(), first.color2(), first.color3()};

    if (mType == kClassicalRibbons) {
        // Back and front depth of each ribbon's third of the box.
        struct Slot {
            float back;
            float front;
        };
        const Slot back{float(depth), t2}, middle{t2, t1}, front{t1, 0.0f};
        // The row is chosen by how many series are drawn and the column by drawing order, back
        // first. A single ribbon takes the middle third.
        const Slot slots[3][3] = {{middle}, {back, front}, {back, middle, front}};
        for (int k = 0; k < drawn; ++k) {
            const int s = order[k];
            const CPRGBAColor& c = colors[s - 1];
            const Slot& slot = slots[drawn - 1][k];
            // The far face, the walls, the near face and then labels and markers: each step may
            // cover the one before, so changing the order would show hidden surfaces through the
            // front.
            drawFaceArriereAvantProfondeur(slot.back, s, frame.xl, frame.xr, t1, lowest, highest, r, c.red, c.green,
                                           c.blue, c.alpha, true);
            drawContour(slot.front, s, frame.xl, frame.xr, t1, lowest, highest, r, c.red, c.green, c.blue, c.alpha,
                        true);
            drawFaceArriereAvantProfondeur(slot.front, s, frame.xl, frame.xr, t1, lowest, highest, r, c.red, c.green,
                                           c.blue, c.alpha, true);
            drawAllPoints(slot.front, s, frame.xl, frame.xr, t1, lowest, highest, r, c.red, c.green, c.blue, c.alpha,
                          true);
        }
    } else if (mType & kClassicalCurve) {
        // A curve has no thickness and needs one depth only. Entries left out are zero and are not
        // read, as k stays below drawn.
        const float offsets[3][3] = {{t1}, {t2, t1}, {t2, t1, 0.0f}};
        for (int k = 0; k < drawn; ++k) {
            const int s = order[k];
            const CPRGBAColor& c = colors[s - 1];
            drawCourbe2D(offsets[drawn - 1][k], s, frame.xl, frame.xr, t1, lowest, highest, r, c.red, c.green, c.blue,
                         c.alpha, true);
        }
    }
}

void graphicClassicalView::drawFaceArriereAvantProfondeur(float depth, int place, float xmin, float xmax, float,
                                                          float ymin, float ymax, const CPFloatRect& r, float red,
                                                          float green, float blue, float alpha, bool)
{
    CPGraphicEnv* env = environment();
    if (!env || mElements.empty() || !isLinePlace(place))
        return;
    const SeriesGeometry g = seriesGeometry(depth, xmin, xmax, ymin, ymax, r);
    const std::size_t n = mElements.size();
    env->SetGlobalAlpha(1.0);
    // The clip set below would otherwise cut off everything drawn afterwards; the matching restore
    // removes it.
    env->SaveGraphicState();
    env->BeginPath();
    // The outline starts on the zero line at the first centre, follows the values and returns to
    // the zero line at the last centre. Closing it runs back along that line, so the area between
    // curve and zero is what gets shaded.
    env->MoveToPoint(toEnvironment(g.zero(0)));
    for (std::size_t i = 0; i < n; ++i)
        env->AddLineToPoint(toEnvironment(g.point(mElements[i]->seriesValue(place), i)));
    env->AddLineToPoint(toEnvironment(g.zero(n - 1)));
    env->ClosePath();
    env->ClipToPath();
    const CPRGBAColor series{red, green, blue, alpha};
    CPShading shading;
    shading.start = -1.0;
    shading.end = 1.0;
    shading.color = [series](double t) { return Interpolate(t, series); };
    // Along x over the plot, whatever the depth.
    env->DrawAxialShading(toEnvironment(CPFloatPoint{xmin, 0.0}), toEnvironment(CPFloatPoint{xmax, 0.0}), shading);
    env->RestoreGraphicState();
}

void graphicClassicalView::drawContour(float depth, int place, float xmin, float xmax, float, float ymin, float ymax,
                                       const CPFloatRect& r, float red, float green, float blue, float alpha, bool)
{
    if (!environment() || mElements.empty() || !isLinePlace(place))
        return;
    const SeriesGeometry g = seriesGeometry(depth, xmin, xmax, ymin, ymax, r);
    const float third = float(profondeur() / 3);
    // Each wall is a strip from a to b pushed back by a third of the box, the thickness of one
    // ribbon. The caller passes the near depth, so the strip reaches back to the far face.
    auto wall = [&](CPFloatPoint a, CPFloatPoint b, float wallAlpha) {
        drawPlan(a, b, CPFloatPoint{b.x + third, b.y + third}, CPFloatPoint{a.x + third, a.y + third}, red, green, blue,
                 wallAlpha);
    };
    const std::size_t n = mElements.size();
    // Starting on the zero line makes the first wall the ribbon's upright left end.
    CPFloatPoint previous = g.zero(0);
    float previousValue = 0.0f;
    for (std::size_t i = 0; i < n; ++i) {
        graphicElementsCharts& element = *mElements[i];
        const float v = element.seriesValue(place);
        const CPFloatPoint p = g.point(v, i);
        // A strip that changes sign is split at the zero line, so each piece lies wholly on one
        // side of it. A value of exactly zero needs no split, as the strip already ends on the
        // line.
        if ((previousValue < 0.0f && v > 0.0f) || (previousValue > 0.0f && v < 0.0f)) {
            // The first value is compared with 0, so i is at least 1 here.
            const float crossing =
                float(abscisseAuPointDordonne0PointAX(g.centres[i - 1], previousValue, g.centres[i], v));
            const CPFloatPoint q{crossing + depth, g.base(crossing) + g.level(0.0f) + depth};
            wall(previous, q, alpha);
            wall(q, p, alpha);
        } else {
            wall(previous, p, alpha);
        }
        // Points are stored at the ribbon's near depth, where drawAllPoints also puts the markers.
        element.setSeriesRect(place, getRectFromPoint(p));
        previous = p;
        previousValue = v;
    }
    // The upright right end comes after the loop, then a half-transparent strip along the zero
    // line whatever the alpha of the series.
    wall(g.zero(n - 1), g.point(mElements[n - 1]->seriesValue(place), n - 1), alpha);
    wall(g.zero(0), g.zero(n - 1), 0.5f);
}

void graphicClassicalView::drawValueLabel(const graphicElementsCharts& element, int place, float slotWidth,
                                          CPFloatPoint p, float dx, float riseAbove, float riseBelow)
{
    if (!displayValues() || !environment())
        return;
    const float shown = pourcentages() ? element.seriesShare(place) : element.seriesValue(place);
    const std::string text =
        pourcentages() ? double2char_precision(0, shown) + " %" : double2char_precision(element.precision(), shown);
    const double textHeight = environment()->MeasureText(text, attributes()).height();
    // Text 12 high turns upright in a slot of 18 or less and leans at 65 degrees in a wider one.
    // Negative numbers take the opposite angle and riseBelow, so their text heads away from the
    // curve.
    float angle = 1.5 * textHeight >= slotWidth ? 90.0f : 65.0f;
    if (shown < 0.0f)
        angle = -angle;
    drawTextAngle(text, CPFloatPoint{p.x + dx, p.y + (shown < 0.0f ? riseBelow : riseAbove)}, angle);
}

void graphicClassicalView::drawAllPoints(float depth, int place, float xmin, float xmax, float, float ymin, float ymax,
                                         const CPFloatRect& r, float, float, float, float, bool)
{
    if (!environment() || mElements.empty() || !isLinePlace(place))
        return;
    const SeriesGeometry g = seriesGeometry(depth, xmin, xmax, ymin, ymax, r);
    // Half a ribbon's thickness: a box 24 deep has ribbons 8 deep, and labels move 4 right and 4
    // up, to the middle of the ribbon's top.
    const float sixth = float(profondeur() / 6);
    for (std::size_t i = 0; i < mElements.size(); ++i) {
        const graphicElementsCharts& element = *mElements[i];
        const CPFloatPoint p = g.point(element.seriesValue(place), i);
        drawValueLabel(element, place, g.slotWidth, p, sixth, sixth, sixth);
        drawPoint(p, place, element.seriesSelected(place));
    }
}

void graphicClassicalView::drawCourbe2D(float depth, int place, float xmin, float xmax, float, float ymin, float ymax,
                                        const CPFloatRect& r, float red, float green, float blue, float, bool)
{
    CPGraphicEnv* env = environment();
    if (!env || mElements.empty() || !isLinePlace(place))
        return;
    const SeriesGeometry g = seriesGeometry(depth, xmin, xmax, ymin, ymax, r);
    const int boxDepth = profondeur();
    const bool circles = (mType & kClassicalCircles) != 0;
    const float sixth = float(boxDepth / 6);
    // Extra clearance for labels, larger with circles so that the text does not run into them. It
    // is added for values of zero or more and subtracted for negative ones.
    const float k = (circles ? 10.0f : 2.0f) * line_width;
    const float circleSide = 7.0f * line_width;
    const float radius = 3.5f * line_width;

    env->SaveGraphicState();
    if (boxDepth > 0 && mShadow) {
        // Cast right and upwards onto the back of the box.
        const double offset = double(float(boxDepth) - depth);
        env->SetDropShadow(offset, -offset, 25.0 * line_width, CPRGBAColor{0.0f, 0.0f, 0.0f, 0.8f});
    }
    // All circles and segments are gathered in one path and stroked once at the end, so the shadow
    // belongs to the whole curve and not to each piece.
    env->BeginPath();
    env->SetLineWidth(2.0 * line_width);
    env->SetStrokeColor(CPRGBAColor{red, green, blue, 1.0f});

    bool marked = false;
    CPFloatPoint markedPoint;
    CPFloatPoint previous;
    for (std::size_t i = 0; i < mElements.size(); ++i) {
        graphicElementsCharts& element = *mElements[i];
        const CPFloatPoint p = g.point(element.seriesValue(place), i);
        // Circles and the continuous line never share a path: that line is drawn only when circles
        // is false and mLine is true. It continues from the path's current point, which an oval
        // would move.
        if (circles || !mLine) {
            // The rectangle's corner is its top left in the environment, hence half a side is
            // added to y before the flip.
            const CPFloatPoint corner = toEnvironment(CPFloatPoint{p.x - circleSide / 2.0f, p.y + circleSide / 2.0f});
            env->AddOvalInRect(CPFloatRect{corner.x, corner.y, circleSide, circleSide});
        }
        if (mLine) {
            if (i == 0) {
                if (!circles)
                    env->MoveToPoint(toEnvironment(p));
            } else if (!circles) {
                env->AddLineToPoint(toEnvironment(p));
            } else {
                // From the edge of the previous circle to the edge of this one.
                const double a = coeffeDirPointAX(previous.x, previous.y, p.x, p.y);
                const double b = ordonneeALorigineAX(previous.x, previous.y, p.x, p.y);
                CPFloatPoint low, high, ignored;
                // The second result has the larger x, so it is the right-hand edge of the previous
                // circle; the next call keeps the first result, the left-hand edge of this one.
                // The segment therefore stays out of both circles.
                rechercherIntersectionAffine_a(a, b, previous.x, previous.y, radius, &ignored, &high);
                rechercherIntersectionAffine_a(a, b, p.x, p.y, radius, &low, &ignored);
                env->MoveToPoint(toEnvironment(high));
                env->AddLineToPoint(toEnvironment(low));
            }
        }
        drawValueLabel(element, place, g.slotWidth, p, sixth + k, sixth + k, sixth - k);
        // Any selected series marks the element, and the last marked one wins. The check after the
        // loop then limits the marker to the series that is selected.
        if (element.select1() || element.select2() || element.select3()) {
            marked = true;
            markedPoint = p;
        }
        element.setSeriesRect(place, getRectFromPoint(p));
        previous = p;
    }
    // Stroked before the marker is drawn, because drawPoint begins a path of its own, and so that
    // the marker lies on top.
    env->StrokePath();
    if (mSelectedElement && marked)
        drawPoint(markedPoint, place, mSelectedElement->seriesSelected(place));
    env->RestoreGraphicState();
}

// Draws a pin: a stem from the point to a head 5 to the right and 15 up, with the picture centred
// on the head. Nothing is drawn for an unselected point, so callers pass every point through. The
// saved state keeps the pin's shadow and stroke from later drawing.
void graphicClassicalView::drawPoint(CPFloatPoint p, int, bool selected)
{
    CPGraphicEnv* env = environment();
    if (!selected || !env)
        return;
    const CPFloatPoint head{p.x + 5.0, p.y + 15.0};
    env->SaveGraphicState();
    env->SetDropShadow(5.0, 15.0, 13.0, kLineBlack);
    env->BeginPath();
    env->SetLineWidth(2.0 * line_width);
    env->SetStrokeColor(kLineBlack);
    env->MoveToPoint(toEnvironment(p));
    env->AddLineToPoint(toEnvironment(head));
    env->StrokePath();
    const CPFloatPoint corner =
        toEnvironment(CPFloatPoint{head.x - kLineMarkerSide / 2.0, head.y + kLineMarkerSide / 2.0});
    env->DrawNamedImage(kClassicalMarkerPicture, CPFloatRect{corner.x, corner.y, kLineMarkerSide, kLineMarkerSide},
                        1.0);
    env->RestoreGraphicState();
}

void graphicClassicalView::drawPoint(CPFloatPoint p, float red, float green, float blue, float)
{
    CPGraphicEnv* env = environment();
    if (!env)
        return;
    env->SetGlobalAlpha(1.0);
    // The clip stays with the dot.
    env->SaveGraphicState();
    env->BeginPath();
    const CPFloatPoint corner = toEnvironment(CPFloatPoint{p.x - 1.0, p.y + 1.0});
    env->AddOvalInRect(CPFloatRect{corner.x, corner.y, 2.0, 2.0});
    env->ClipToPath();
    const CPRGBAColor color{red, green, blue, 1.0f};
    CPShading shading;
    // The range matches InterpolateBuble, whose glow peaks at 50, the rim of the dot; the centre,
    // at -50, shows the plain hue.
    shading.start = -50.0;
    shading.end = 50.0;
    shading.color = [color](double t) { return InterpolateBuble(t, color); };
    const CPFloatPoint centre = toEnvironment(p);
    env->DrawRadialShading(centre, 0.0, centre, 1.0, shading);
    env->RestoreGraphicState();
}

// A square centred on the point and far larger than the drawn mark: (100, 80) gives 85 to 115
// across and 65 to 95 up.
CPFloatRect graphicClassicalView::getRectFromPoint(CPFloatPoint p)
{
    const float half = kLineHitSide / 2.0f;
    return CPFloatRect{float(p.x) - half, float(p.y) - half, kLineHitSide, kLineHitSide};
}

// ---------------------------------------------------------------------------
// Line geometry

double graphicClassicalView::coeffeDirPointAX(double ax, double ay, double bx, double by)
{
    return (ay - by) / (ax - bx);
}

// Also needs different x values. Through (2, 5) and (4, 9) it gives (20 - 18) / 2 = 1, which fits
// the slope of 2.
double graphicClassicalView::ordonneeALorigineAX(double ax, double ay, double bx, double by)
{
    return (ay * bx - by * ax) / (bx - ax);
}

// Where the line through both points meets y = 0; ay and by must differ.
double graphicClassicalView::abscisseAuPointDordonne0PointAX(double ax, double ay, double bx, double by)
{
    return (by * ax - ay * bx) / (by - ay);
}

// Puts y = a x + b into the circle's equation and solves the quadratic: g is the square term, f
// half the linear term and e a quarter of the discriminant. As g is at least 1 the division is
// sound, and the first point never has the larger x. For a = b = 0, centre (10, 0) and radius 3.5,
// e is 12.25 and the points lie at 6.5 and 13.5.
void graphicClassicalView::rechercherIntersectionAffine_a(double a, double b, double x0, double y0, double rayon,
                                                          CPFloatPoint* pointInter1, CPFloatPoint* pointInter2)
{
    const double f = a * b - x0 - a * y0;
    const double g = 1.0 + a * a;
    const double e = f * f - g * (b * b + x0 * x0 + y0 * y0 - 2.0 * b * y0 - rayon * rayon);
    // If the line misses the circle, both results stay at the centre, so the caller still gets
    // usable points.
    CPFloatPoint first{x0, y0};
    CPFloatPoint second{x0, y0};
    if (e >= 0.0) {
        const double root = std::sqrt(e);
        first.x = (-f - root) / g;
        first.y = a * first.x + b;
        second.x = (-f + root) / g;
        second.y = a * second.x + b;
    }
    // Either result may be declined with a null pointer.
    if (pointInter1)
        *pointInter1 = first;
    if (pointInter2)
        *pointInter2 = second;
}

// ---------------------------------------------------------------------------
// Selection

void graphicClassicalView::mouseDown(CPFloatPoint location, int clickCount)
{
    // Every element was drawn in series 1, whatever its kind.
    auto points = [](const graphicElementsCharts& element) {
        const short kind = element.type();
        return kind == kChartElementTwoBars                                   ? 2
               : kind == kChartElementThreeBars || kind == kChartElementSteps ? 3
                                                                              : 1;
    };
    int n = 0;
    // On a hit n holds the series number, which matchPoint passes on; a miss only redraws.
    if (graphicElementsCharts* element = selectAt(fromClick(location), clickCount, points, &n))
        matchPoint(element, n);
    else
        setNeedsDisplay();
}

void graphicClassicalView::matchPoint(graphicElementsCharts* element, int pos)
{
    if (element)
        postSelection(*element, pos);
    setNeedsDisplay();
}

void graphicClassicalView::rechercherName(const std::string& name)
{
    // Old flags go first, so a name that is not found leaves no selection, while mPeriod keeps its
    // value.
    clearSelectionFlags();
    mSelectedElement = nullptr;
    int s = 0;
    graphicElementsCharts* element = elementNamed(name, &s);
    if (!element)
        return;
    // Both the flag and mSelectedElement are needed: the ribbon markers read the flag alone, the
    // curve marker goes through mSelectedElement. Setting mPeriod brings the found series to the
    // front at the next drawing.
    element->setSeriesSelected(s, true);
    mSelectedElement = element;
    mPeriod = s;
    setNeedsDisplay();
}
