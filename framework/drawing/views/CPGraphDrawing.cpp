// Layout, drawing and hit test of CPGraphView.
//
// Integer divisions truncate toward zero and doubles become coordinates by
// truncation, so that a chart lands on the same pixels everywhere. Angles
// are in degrees, 0 at twelve o'clock, growing clockwise; the conversions
// between degrees and radians use 3.1416 for pi, as the chart's angles
// always have.

#include "framework/drawing/views/CPGraphView.h"

#include "framework/core/CPString.h"
#include "framework/core/CPStringUtils.h"
#include "framework/drawing/CPGraph.h"
#include "framework/drawing/CPThemedDrawing.h"
#include "framework/ui/CPGraphicContextBuilder.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace {

constexpr double kDegreesToRadians = 0.017453333333333335;  // 3.1416 / 180
constexpr double kRadiansToDegrees = 57.29564553093965;     // 180 / 3.1416

constexpr unsigned short kChartFont = 3;
constexpr unsigned short kChartTextSize = 9;
constexpr unsigned short kPieTitleSize = 10;
constexpr unsigned char kPlain = 0;
constexpr unsigned char kBold = 1;
// The style is a bit set: 1 for bold plus 4 for underline.
constexpr unsigned char kBoldUnderlined = 5;
constexpr unsigned short kTextModeOr = 1;

// DrawGraph and FindGraphItem both take this height off the top, so a click is tested against the
// layout that was drawn.
constexpr short kLegendBandHeight = 30;
// Used by DrawSecteurs for drawing and by FindGraphItem for the hit test. Both must take off the
// same height, or the pie centre used for a click would differ from the drawn one.
constexpr short kPieTitleHeight = 35;
// At 11 pixels per character, seven characters make the 77 pixels that UpdateDrawingData reserves
// for vertical labels. Change the three numbers together.
constexpr short kVerticalLabelMaxChars = 7;

// A double as a coordinate: truncated toward zero, kept within 16 bits.
short Coordinate(double value)
{
    // 12.9 gives 12, -12.9 gives -12 and 40000 gives 32767. The clamp comes before the cast
    // because converting an out-of-range double to short is undefined.
    const double truncated = std::trunc(value);
    return static_cast<short>(std::clamp(truncated, double(SHRT_MIN), double(SHRT_MAX)));
}

// Saturates instead of wrapping, so a chart with very many series or entries keeps its coordinates
// at the edge of the range rather than jumping to the other side. Callers do the product in long
// first.
short ToShort(long value)
{
    return static_cast<short>(std::clamp(value, long(SHRT_MIN), long(SHRT_MAX)));
}

bool PointInRect(Point p, const Rect& r)
{
    // The four edges count as inside. A point on the edge shared by two pie cells therefore
    // belongs to the serie that FindGraphItem tries first, the lower one.
    return p.v >= r.top && p.v <= r.bottom && p.h >= r.left && p.h <= r.right;
}

// Drops characters from the end while the text is wider than `width`.
void ShortenFromEnd(CPGraphicEnv* env, unsigned char* text, short width)
{
    // The text is a Pascal string, so lowering its length byte is enough to cut it. The test for a
    // length above 0 ends the loop when even an empty text is wider than a negative width.
    while (text[0] > 0 && env->GetStringWidth(text) > width)
        --text[0];
}

// The width depends on the text style set in env at that moment, so the style must be set before
// the call.
short MeasureText(CPGraphicEnv* env, const char* text)
{
    const CPString string(text);
    return env->GetStringWidth(string);
}

}  // namespace

// ---------------------------------------------------------------------------
// Running sums

class CPGraphView::SumsScope {
public:
    // While a scope is alive, AbsoluteSum keeps the running sums of each serie it is asked for, so
    // drawing many items does not add up the serie again for each of them. Scopes may be nested:
    // just the one that found the flag off owns the sums.
    explicit SumsScope(CPGraphView& view) : mView(view), mOutermost(!view.mSumsActive)
    {
        if (mOutermost)
            mView.mSumsActive = true;
    }
    ~SumsScope()
    {
        // An inner scope leaves the sums alone, since the outer one still uses them. The outermost
        // drops them, so that values changed between two drawings are read afresh.
        if (mOutermost) {
            mView.mSumsActive = false;
            mView.mRunningSums.clear();
            mView.mRunningSumsReady.clear();
        }
    }
    // A copy of an outermost scope would clear the sums while the original is still in use.
    SumsScope(const SumsScope&) = delete;
    SumsScope& operator=(const SumsScope&) = delete;

private:
    CPGraphView& mView;
    bool mOutermost;
};

// SHRT_MAX as last entry stands for the whole serie.
double CPGraphView::AbsoluteSum(short serie)
{
    return AbsoluteSum(serie, SHRT_MAX);
}

// Sum of the absolute values of entries 1 to lastEntry. Absolute values let negative entries have
// a share of a pie or a percentage too.
double CPGraphView::AbsoluteSum(short serie, short lastEntry)
{
    CPGraph* graph = GetGraph();
    if (!graph)
        return 0.0;
    // Outside a SumsScope nothing may be kept, so the chart adds up the serie itself. A serie
    // below 1 also goes there, because it would give no valid index below.
    if (!mSumsActive || serie < 1)
        return lastEntry == SHRT_MAX ? graph->GetSerieSum(serie, true) : graph->GetSerieSum(serie, lastEntry, true);

    const std::size_t index = static_cast<std::size_t>(serie - 1);
    // Both vectors grow together and the new rows start as not ready. The reference to a row is
    // taken after this step, since resizing can move the rows.
    if (index >= mRunningSums.size()) {
        mRunningSums.resize(index + 1);
        mRunningSumsReady.resize(index + 1, false);
    }
    std::vector<double>& sums = mRunningSums[index];
    if (!mRunningSumsReady[index]) {
        // The same additions in the same order as the chart's own sum.
        sums.assign(1, 0.0);
        // sums[k] is the sum of the first k absolute values: 10, -20 and 30 give 0, 10, 30, 60.
        // The loop stops at the first entry for which GetValue returns 0.0. The counter is an int
        // because a short could never exceed SHRT_MAX and the loop might not end.
        double value = 0.0;
        for (int entry = 1; entry <= SHRT_MAX && graph->GetValue(serie, short(entry), &value) != 0.0; ++entry)
            sums.push_back(sums.back() + std::fabs(value));
        mRunningSumsReady[index] = true;
    }
    // The first slice of a pie asks for the sum up to entry 0, which is where its angle starts.
    if (lastEntry < 1)
        return 0.0;
    // An entry past the end gets the total, which is also how SHRT_MAX yields the sum of the whole
    // serie.
    return sums[std::min(static_cast<std::size_t>(lastEntry), sums.size() - 1)];
}

// ---------------------------------------------------------------------------
// Layout

short CPGraphView::EntryCentre(short entry) const
{
    // Entries count from 1, so half a slot is taken off. With the axis at 30 and slots of 40
    // pixels, entry 2 is centred at 30 + 1.5 * 40 = 90.
    return Coordinate(AxisX() + (entry - 0.5) * mLayout.slotWidth);
}

short CPGraphView::ValueHeight(double value) const
{
    // Vertical coordinates grow downward, hence the subtraction: with the zero line at 200 and 0.5
    // pixel per value, 100 lies at 150 and -40 at 220.
    return Coordinate(mLayout.zeroLine - mLayout.pixelsPerValue * value);
}

// Works out the geometry in mLayout that the drawing and the hit test read, so it must run before
// either uses it. Both pass a rectangle reduced in the same way. mLayout holds one chart at a
// time: for pies, each call replaces the layout of the previous serie.
void CPGraphView::UpdateDrawingData(Rect r)
{
    // The hit test has no drawing environment to hand over, so the measuring context comes from
    // the view itself. It gets the style of the labels first, because the widths below depend on
    // it.
    CPGraphicContextBuilder builder(this);
    CPGraphicEnv* measure = builder.GetGraphicContext();
    if (measure)
        measure->SetTextStyle(kChartFont, kChartTextSize, kPlain, kTextModeOr);

    // An empty chart (or a view that cannot measure) keeps no layout from
    // an earlier drawing.
    mLayout = Layout{};
    mLayout.drawRect = r;
    CPGraph* graph = GetGraph();
    const short series = SeriesCount();
    const short entries = EntriesCount();
    if (series < 1 || entries < 1 || !measure)
        return;

    Layout& l = mLayout;
    l.laidOut = true;
    Rect& d = l.drawRect;
    if (GetGraphicType() != kCPGraphPie) {
        // The inset leaves room for the bar shadows, which are shifted by mShadowDepth.
        CPInsetRect(d, static_cast<short>(mShadowDepth + 1), static_cast<short>(mShadowDepth + 1));
        // A bound is its mantissa times ten to the exponent, and both bounds use the same exponent
        // field. Mantissas -1 and 4 with exponent 2 make a scale from -100 to 400.
        l.lowerBound = graph->GetMinPow10Value(&l.lowerMantissa, &l.exponent);
        l.upperBound = graph->GetMaxPow10Value(&l.upperMantissa, &l.exponent);
        // Room for the scale labels, estimated from the width of one digit: with 6 pixels and
        // exponent 2 it is 6 * 4 + 10 = 34.
        l.scaleWidth = ToShort(long(MeasureText(measure, "0")) * (l.exponent + 2) + 10);
        // The widths are rounded down in steps so that bars and slots have whole pixels. For 400
        // pixels, a scale of 34, 5 entries and 2 series, the entries get 5 * 73 = 365, a bar 365 /
        // 10 = 36 and a slot 72.
        l.entriesWidth = ToShort(long(entries) * ((d.right - d.left - l.scaleWidth) / entries));
        l.barWidth = ToShort(l.entriesWidth / (long(series) * entries));
        l.slotWidth = ToShort(long(l.barWidth) * series);
        l.labelBandHeight = 15;
        l.verticalLabels = false;
        // A slot too narrow for about three letters gets its label written downward, one character
        // per line.
        if (MeasureText(measure, "abc") > l.slotWidth) {
            l.verticalLabels = true;
            l.labelBandHeight = 77;
        }
        // Whole pixels per mantissa unit keep the scale lines evenly spaced. With mantissas -1 to
        // 4, exponent 2, a height of 300 and a band of 15, a unit is 280 / 5 = 56 pixels, the zero
        // line lies 5 + 4 * 56 = 229 below the top and a value of 1 takes 280 / 500 = 0.56 pixel.
        // A range of 0 takes fixed figures to avoid dividing by zero.
        const int range = l.upperMantissa - l.lowerMantissa;
        l.pixelsPerUnit = range != 0 ? ToShort((d.bottom - d.top - l.labelBandHeight - 5) / range) : 10;
        l.axisHeight = ToShort(long(range) * l.pixelsPerUnit);
        l.zeroLine = ToShort(d.top + 5 + long(l.upperMantissa) * l.pixelsPerUnit);
        l.pixelsPerValue = range != 0 ? l.axisHeight / (range * std::pow(10.0, l.exponent)) : 1.0;
    } else {
        if (mShadows)
            CPInsetRect(d, mShadowDepth, mShadowDepth);
        // This margin is the distance a highlighted slice moves outward.
        CPInsetRect(d, mPieMargin, mPieMargin);
        l.pieCentreH = static_cast<short>((d.left + d.right) / 2);
        l.pieCentreV = static_cast<short>((d.top + d.bottom) / 2);
        // The longer side is cut to the shorter one around the centre, so that arcs in drawRect
        // are circular. A rectangle of 200 by 120 at the origin gives centre (100, 60), radius 60
        // and sides at 40 and 160.
        if (d.right - d.left > d.bottom - d.top) {
            l.pieRadius = static_cast<short>((d.bottom - d.top) / 2);
            d.left = static_cast<short>(l.pieCentreH - l.pieRadius);
            d.right = static_cast<short>(l.pieCentreH + l.pieRadius);
        } else {
            l.pieRadius = static_cast<short>((d.right - d.left) / 2);
            d.top = static_cast<short>(l.pieCentreV - l.pieRadius);
            d.bottom = static_cast<short>(l.pieCentreV + l.pieRadius);
        }
    }
}

// Gives the cell of a serie's pie in a grid over r, filled row by row. DrawSecteurs and
// FindGraphItem both rely on it, so pies are found where they were drawn. An empty r leaves *cell
// untouched, so callers check for that first.
void CPGraphView::GetSecteurPosition(Rect r, short serie, Rect* cell)
{
    if (r.bottom <= r.top || r.right <= r.left)
        return;
    const int n = SeriesCount();
    const int w = r.right - r.left;
    const int h = r.bottom - r.top;
    if (n <= 1) {
        const int side = std::min(w, h);
        cell->left = static_cast<short>((r.left + r.right - side) / 2);
        cell->right = static_cast<short>((r.left + r.right + side) / 2);
        cell->top = static_cast<short>((r.top + r.bottom - side) / 2);
        cell->bottom = static_cast<short>((r.top + r.bottom + side) / 2);
        return;
    }
    // The ideal counts give nearly square cells and multiply to n. The one with the smaller
    // fraction is rounded down, and the other is computed from it and rounded up so that each
    // serie has a cell. For 5 series in 300 by 200, columns are 2.74 and rows 1.83, so there are 2
    // columns and 3 rows.
    const double ratio = double(w) / double(h);
    double columns = std::sqrt(n * ratio);
    double rows = std::sqrt(n / ratio);
    double whole = 0.0;
    const double rowsFraction = std::modf(rows, &whole);
    const double columnsFraction = std::modf(columns, &whole);
    if (rowsFraction > columnsFraction) {
        // The minimum of 1 prevents a division by zero when a long, narrow rectangle makes the
        // ideal count less than 1.
        columns = std::max(1.0, std::trunc(columns));
        rows = std::ceil(n / columns);
    } else {
        rows = std::max(1.0, std::trunc(rows));
        columns = std::ceil(n / rows);
    }
    const int cellWidth = static_cast<int>(w / columns);
    const int cellHeight = static_cast<int>(h / rows);
    const int i = serie - 1;
    const int columnCount = static_cast<int>(columns);
    // With 2 columns of 150 and rows of 66 pixels, serie 4 has i = 3, so it goes to column 1 and
    // row 1, at 150, 66 from the corner.
    cell->left = ToShort(r.left + (i % columnCount) * cellWidth);
    cell->top = ToShort(r.top + static_cast<int>(i / columns) * cellHeight);
    cell->right = ToShort(cell->left + cellWidth);
    cell->bottom = ToShort(cell->top + cellHeight);
}

// ---------------------------------------------------------------------------
// Drawing

void CPGraphView::DrawScale(CPGraphicEnv* env, double mantissa, short tick)
{
    const Layout& l = mLayout;
    const short axisX = AxisX();
    // The mantissa may be fractional for the ticks between whole units. It is scaled by
    // pixelsPerUnit, not pixelsPerValue, as the power of ten is applied just to the label: 2.5
    // with exponent 2 reads 250.
    const short y = Coordinate(l.zeroLine - mantissa * l.pixelsPerUnit);
    env->MoveTo(static_cast<short>(axisX - tick), y);
    env->LineTo(axisX, y);
    unsigned char label[256];
    MacNumToStr(mantissa * std::pow(10.0, l.exponent), label, 0, false);
    // The 4 extra pixels lower the baseline so that the digits stand level with the tick.
    env->DrawRightString(static_cast<short>(axisX - 5), Coordinate(l.zeroLine - mantissa * l.pixelsPerUnit + 4), label);
}

void CPGraphView::DrawGraph(CPGraphicEnv* env, Rect rect, Rect)
{
    // Each value drawn asks for the sum of its serie, so the sums are kept until the drawing ends.
    SumsScope sums(*this);
    CPGraph* graph = GetGraph();
    const bool colors = IsColorPane(env);
    const short series = SeriesCount();
    const short entries = EntriesCount();

    if (LegendVisible() && series > 0) {
        Rect band = rect;
        band.bottom = static_cast<short>(rect.top + kLegendBandHeight);
        CPInsetRect(band, 5, 5);
        // Items get equal whole widths, and the band's right side is pulled in to drop the
        // remainder so that the frame ends with the last item.
        const short itemWidth = static_cast<short>((band.right - band.left) / series);
        band.right = ToShort(band.left + long(itemWidth) * series);
        env->ClearGraphicMode();
        env->FrameRect(band);
        const CPGraphicType type = GetGraphicType();
        // Bars, and points in model colours, show a filled square. The other cases show a short
        // thick line.
        const bool paintedSwatch = type == kCPGraphBars || ((type == kCPGraphPoints || type == kCPGraphJoinedPoints) &&
                                                            GetColorMode() == kCPGraphModelColors);
        for (int i = 1; i <= series; ++i) {
            Rect swatch;
            swatch.top = static_cast<short>(band.top + 6);
            swatch.bottom = static_cast<short>(band.top + 14);
            swatch.left = ToShort(band.left + long(i - 1) * itemWidth + 5);
            swatch.right = static_cast<short>(swatch.left + 8);
            SetGraphicSerieColor(env, i);
            if (paintedSwatch) {
                env->PaintRect(swatch);
                env->SetForeColor(kCPBlackColor);
                env->FrameRect(swatch);
            } else {
                env->SetPenWidth(2);
                env->MoveTo(swatch.left, static_cast<short>(swatch.top + 4));
                env->LineTo(swatch.right, static_cast<short>(swatch.top + 4));
                env->SetPenWidth(1);
                // The serie's colour was for the swatch; the name that follows is black.
                env->SetForeColor(kCPBlackColor);
            }
            unsigned char name[256] = {};
            graph->GetSerieName(i, name);
            env->SetTextStyle(kChartFont, kChartTextSize, kBold, kTextModeOr);
            // The name starts 15 pixels right of the swatch, so that much of the item width is not
            // available to it.
            ShortenFromEnd(env, name, static_cast<short>(itemWidth - 15));
            env->DrawLeftString(static_cast<short>(swatch.left + 15), static_cast<short>(swatch.top + 8), name);
        }
        // The chart is laid out below the legend. FindGraphItem must lower its frame by the same
        // amount.
        rect.top = static_cast<short>(rect.top + kLegendBandHeight);
    }

    UpdateDrawingData(rect);
    env->ClearGraphicMode();
    env->SetTextStyle(kChartFont, kChartTextSize, kPlain, kTextModeOr);
    // Nothing to scale or name without a serie and an entry.
    if (!mLayout.laidOut)
        return;

    // The shadows have their own pass before the axes and items, so that a bar's shadow cannot
    // cover a neighbouring bar or a scale line.
    if (mShadows && colors)
        for (int serie = 1; serie <= series; ++serie)
            for (int entry = 1; entry <= entries; ++entry)
                DrawGraphItem(env, serie, entry, true);

    const Layout& l = mLayout;
    const short axisX = AxisX();
    // The 5 is the top margin used for the zero line in UpdateDrawingData. With it, the upper
    // bound falls on axisTop and the lower bound on axisBottom.
    const short axisTop = static_cast<short>(l.drawRect.top + 5);
    const short axisBottom = static_cast<short>(axisTop + l.axisHeight);
    const short axisRight = ToShort(axisX + long(entries) * l.slotWidth);

    env->ClearDrawingMode();
    env->MoveTo(axisX, axisTop);
    env->LineTo(axisX, axisBottom);
    env->LineTo(axisRight, axisBottom);

    for (int m = l.lowerMantissa; m <= l.upperMantissa; ++m)
        DrawScale(env, m, 2);
    // Intermediate ticks appear just when their labels have room: halves above 20 pixels per unit,
    // quarters above 60. At 56 pixels the halves are drawn, 28 pixels apart, but not the quarters.
    if (l.pixelsPerUnit > 20)
        for (int m = l.lowerMantissa; m < l.upperMantissa; ++m)
            DrawScale(env, m + 0.5, 2);
    if (l.pixelsPerUnit > 60)
        for (int m = l.lowerMantissa; m < l.upperMantissa; ++m) {
            DrawScale(env, m + 0.25, 1);
            DrawScale(env, m + 0.75, 1);
        }

    if (GridVisible()) {
        env->ClearDrawingMode();
        if (colors)
            env->SetForeColor(k3DContentColor);
        // Starts one unit up because the line of the lower bound would fall on the horizontal
        // axis.
        for (int m = l.lowerMantissa + 1; m <= l.upperMantissa; ++m) {
            const short y = ToShort(l.zeroLine - long(m) * l.pixelsPerUnit);
            env->MoveTo(axisX, y);
            env->LineTo(axisRight, y);
        }
        if (colors)
            env->SetForeColor(kCPBlackColor);
    }

    // Drawn after the grid so that the grey line at zero does not cover it. It differs from the
    // bottom axis when the scale goes below zero.
    env->ClearDrawingMode();
    env->MoveTo(axisX, l.zeroLine);
    env->LineTo(axisRight, l.zeroLine);

    for (int k = 1; k <= entries; ++k) {
        const short slotLeft = ToShort(axisX + long(k - 1) * l.slotWidth);
        const short slotRight = ToShort(axisX + long(k) * l.slotWidth);
        // The previous label may have left its entry's colour set, and the tick must be black.
        env->SetForeColor(kCPBlackColor);
        env->MoveTo(slotRight, axisBottom);
        env->LineTo(slotRight, static_cast<short>(axisBottom + 2));
        unsigned char name[256];
        graph->GetEntryName(k, name);
        env->SetTextStyle(kChartFont, kChartTextSize, k == mHilitedEntry ? kBold : kPlain, kTextModeOr);
        if (colors && GetColorMode() == kCPGraphAutomaticColors)
            SetGraphicItemColor(env, 0, k);
        if (l.verticalLabels) {
            // Each character is drawn as a Pascal string of length 1. Baselines start 12 pixels
            // below the axis and step by 11, so the seventh is at 12 + 6 * 11 = 78.
            const short count = std::min<short>(name[0], kVerticalLabelMaxChars);
            for (int c = 1; c <= count; ++c) {
                const unsigned char character[2] = {1, name[c]};
                env->DrawCenterString(slotLeft, slotRight, static_cast<short>(axisBottom + 12 + (c - 1) * 11),
                                      character);
            }
        } else {
            ShortenFromEnd(env, name, static_cast<short>(l.slotWidth - 2));
            env->DrawCenterString(slotLeft, slotRight, static_cast<short>(axisBottom + 12), name);
        }
    }

    // The items come last so that they lie over the axes and the grid.
    for (int serie = 1; serie <= series; ++serie)
        for (int entry = 1; entry <= entries; ++entry)
            DrawGraphItem(env, serie, entry, false);
}

// Draws one entry of one serie from the current mLayout, so UpdateDrawingData must have run for
// this chart, or for this serie's pie.
void CPGraphView::DrawGraphItem(CPGraphicEnv* env, short serie, short entry, bool shadow)
{
    env->ClearDrawingMode();
    CPGraph* graph = GetGraph();
    double value = 0.0;
    // The return value tells whether there is something to draw, while the number to plot comes
    // back through the pointer. On 0.0 the item is skipped.
    if (!graph || graph->GetValue(serie, entry, &value) == 0.0)
        return;
    double previous = 0.0;
    // A missing neighbour breaks the line or area, and the first entry has none to join to.
    const bool hasPrevious = entry > 1 && graph->GetValue(serie, static_cast<short>(entry - 1), &previous) != 0.0;
    Layout& l = mLayout;

    switch (GetGraphicType()) {
        case kCPGraphLines:
        case kCPGraphAreas:
            if (hasPrevious) {
                SetGraphicSerieColor(env, serie);
                const short h0 = EntryCentre(static_cast<short>(entry - 1));
                const short h1 = EntryCentre(entry);
                if (GetGraphicType() == kCPGraphLines) {
                    env->SetAntiAliasing(true);
                    env->MoveTo(h0, ValueHeight(previous));
                    env->LineTo(h1, ValueHeight(value));
                } else {
                    // A Point holds v before h. The outline goes from the previous value to this
                    // one, down to the zero line, back, and ends on its first point to close the
                    // shape.
                    Point polygon[5] = {{ValueHeight(previous), h0},
                                        {ValueHeight(value), h1},
                                        {l.zeroLine, h1},
                                        {l.zeroLine, h0},
                                        {ValueHeight(previous), h0}};
                    env->PaintPoly(polygon, 5);
                }
                // The new segment has just been painted over the end of the previous mark, so that
                // mark is drawn again on top.
                DrawGraphPoint(env, serie, static_cast<short>(entry - 1), previous);
            }
            DrawGraphPoint(env, serie, entry, value);
            break;

        case kCPGraphPoints:
        case kCPGraphJoinedPoints:
            if (hasPrevious) {
                if (GetGraphicType() == kCPGraphJoinedPoints) {
                    // In model colours the joining line is black and just the marks take the
                    // items' colours.
                    if (GetColorMode() == kCPGraphModelColors)
                        env->SetForeColor(kCPBlackColor);
                    else
                        SetGraphicSerieColor(env, serie);
                    env->SetAntiAliasing(true);
                    env->MoveTo(EntryCentre(static_cast<short>(entry - 1)), ValueHeight(previous));
                    env->LineTo(EntryCentre(entry), ValueHeight(value));
                }
                DrawGraphPoint(env, serie, static_cast<short>(entry - 1), previous);
            }
            DrawGraphPoint(env, serie, entry, value);
            break;

        case kCPGraphBars: {
            Rect bar;
            // The extra pixel on the right makes neighbouring bars share a frame line. With
            // AxisX() at 34, slots of 72 and bars of 36, serie 2 of entry 2 runs from 34 + 72 + 36
            // = 142 to 179.
            bar.left = ToShort(AxisX() + long(entry - 1) * l.slotWidth + long(serie - 1) * l.barWidth);
            bar.right = ToShort(bar.left + l.barWidth + 1);
            // A bar grows up or down from the zero line according to its sign. A value of 0 leaves
            // a strip one pixel high on that line.
            bar.top = value > 0 ? ValueHeight(value) : l.zeroLine;
            bar.bottom = value < 0 ? ValueHeight(value) : static_cast<short>(l.zeroLine + 1);
            // The shadow is shifted right and up, and has neither frame nor value.
            if (shadow) {
                CPOffsetRect(bar, mShadowDepth, static_cast<short>(-mShadowDepth));
                env->SetForeColor(k3DContentColor);
                env->PaintRect(bar);
                env->SetForeColor(kCPBlackColor);
                break;
            }
            SetGraphicItemColor(env, serie, entry);
            env->PaintRect(bar);
            // Smoothing is off while the frame is drawn, which keeps its straight edges sharp. The
            // earlier setting is put back afterwards.
            const bool antiAliasing = env->SetAntiAliasing(false);
            env->SetForeColor(kCPBlackColor);
            const bool highlighted = IsHighlighted(serie, entry);
            if (highlighted)
                env->SetPenWidth(3);
            env->FrameRect(bar);
            if (highlighted)
                env->SetPenWidth(1);
            env->SetAntiAliasing(antiAliasing);
            DrawGraphValue(env, serie, entry, static_cast<short>((bar.left + bar.right) / 2),
                           value > 0 ? bar.top : bar.bottom, value);
            break;
        }

        case kCPGraphPie: {
            const double sum = AbsoluteSum(serie);
            // The negated comparison also catches a sum that is not a number, which would spoil
            // the angles.
            if (value == 0 || !(sum > 0))
                return;
            // Values 10, -20 and 30 sum to 60, so entry 2 runs from 10 * 360 / 60 = 60 to 30 * 360
            // / 60 = 180 degrees. The end of a slice and the start of the next come from the same
            // sum, so truncation leaves no gap between them.
            const double before = AbsoluteSum(serie, static_cast<short>(entry - 1));
            const double after = before + std::fabs(value);
            const short start = Coordinate(before * 360.0 / sum);
            const short end = Coordinate(after * 360.0 / sum);
            const double middle = (start + end) * kDegreesToRadians / 2;
            const bool highlighted = IsHighlighted(serie, entry);
            short dh = 0;
            short dv = 0;
            if (highlighted) {
                // A highlighted slice moves outward along its middle line. The cosine is negated
                // because v grows downward: with a margin of 10 and a middle of 120 degrees, it
                // moves 8 right and 5 down.
                dh = Coordinate(mPieMargin * std::sin(middle));
                dv = Coordinate(-mPieMargin * std::cos(middle));
            }
            if (shadow) {
                dh = static_cast<short>(dh + mShadowDepth);
                dv = static_cast<short>(dv - mShadowDepth);
                env->SetForeColor(k3DContentColor);
            } else {
                SetGraphicItemColor(env, serie, entry);
            }
            // This shifts the shared layout itself, so the same offsets must be taken off after
            // drawing. Returning in between would displace the slices drawn next.
            CPOffsetRect(l.drawRect, dh, dv);
            l.pieCentreH = static_cast<short>(l.pieCentreH + dh);
            l.pieCentreV = static_cast<short>(l.pieCentreV + dv);
            env->PaintArc(l.drawRect, start, static_cast<short>(end - start));
            env->ClearDrawingMode();
            if (!shadow) {
                if (highlighted)
                    env->SetPenWidth(2);
                env->FrameArc(l.drawRect, start, static_cast<short>(end - start));
                // The arc's frame has no sides, so the two radii are drawn from the centre.
                for (const short angle : {start, end}) {
                    const double b = angle * kDegreesToRadians;
                    env->MoveTo(l.pieCentreH, l.pieCentreV);
                    env->LineTo(Coordinate(l.pieCentreH + l.pieRadius * std::sin(b)),
                                Coordinate(l.pieCentreV - l.pieRadius * std::cos(b)));
                }
                if (highlighted)
                    env->SetPenWidth(1);
                // Slices under 10 degrees are too thin for text. The others carry it on their
                // middle line, at 80 percent of the radius.
                if (end - start >= 10)
                    DrawGraphValue(env, serie, entry, Coordinate(l.pieCentreH + 0.8 * l.pieRadius * std::sin(middle)),
                                   Coordinate(l.pieCentreV - 0.8 * l.pieRadius * std::cos(middle)), value);
            }
            CPOffsetRect(l.drawRect, static_cast<short>(-dh), static_cast<short>(-dv));
            l.pieCentreH = static_cast<short>(l.pieCentreH - dh);
            l.pieCentreV = static_cast<short>(l.pieCentreV - dv);
            break;
        }
    }
}

void CPGraphView::DrawGraphPoint(CPGraphicEnv* env, short serie, short entry, double& value)
{
    env->ClearDrawingMode();
    const bool highlighted = IsHighlighted(serie, entry);
    const short h = EntryCentre(entry);
    const short v = ValueHeight(value);
    const bool isPoint = GetGraphicType() == kCPGraphPoints || GetGraphicType() == kCPGraphJoinedPoints;
    // A highlighted point grows to 10 pixels, while lines and areas keep mPointSize and show a
    // ring.
    const short side = isPoint && highlighted ? 10 : mPointSize;
    Rect mark;
    mark.left = static_cast<short>(h - side / 2);
    mark.top = static_cast<short>(v - side / 2);
    // Adding the side to the left edge keeps the full size when it is odd: a side of 5 runs from h
    // - 2 to h + 3.
    mark.right = static_cast<short>(mark.left + side);
    mark.bottom = static_cast<short>(mark.top + side);

    // On lines and areas a plain entry has no mark, though its value is still written below.
    if (!isPoint) {
        if (highlighted) {
            env->SetPenWidth(2);
            env->FrameOval(mark);
            env->SetPenWidth(1);
        }
    } else {
        SetGraphicItemColor(env, serie, entry);
        env->PaintRect(mark);
        if (highlighted) {
            const bool antiAliasing = env->SetAntiAliasing(false);
            env->SetForeColor(kCPBlackColor);
            env->SetPenWidth(2);
            env->FrameRect(mark);
            env->SetPenWidth(1);
            env->SetAntiAliasing(antiAliasing);
        }
    }
    DrawGraphValue(env, serie, entry, static_cast<short>((mark.left + mark.right) / 2),
                   value > 0 ? mark.top : mark.bottom, value);
}

void CPGraphView::DrawGraphValue(CPGraphicEnv* env, short serie, short entry, short h, short v, double& value)
{
    if (!ItemValueVisible())
        return;
    const double sum = AbsoluteSum(serie);
    // A sum of 0 would make the percentage a division by zero. The test applies to plain values as
    // well.
    if (!(sum > 0))
        return;
    env->SetTextStyle(kChartFont, kChartTextSize, kPlain, kTextModeOr);
    unsigned char text[256];
    if (ValueAsPerCent()) {
        // Percentages are truncated, so 20 of 60 reads 33% and three equal shares add up to 99.
        MacNumToStr(std::trunc(100 * std::fabs(value) / sum), text, 0, false);
        CPStrConcat(text, '%');
    } else {
        MacNumToStr(value, text, 0, false);
    }

    const Layout& l = mLayout;
    if (GetGraphicType() == kCPGraphPie) {
        unsigned char name[256];
        GetGraph()->GetEntryName(entry, name);
        // Without colour, the fill could hide the text, so a framed white box is cleared first. It
        // is as wide as the wider of the two lines plus 2 pixels each side.
        if (!IsColorPane(env)) {
            const short w = std::max(env->GetStringWidth(name), env->GetStringWidth(text));
            const Rect box{static_cast<short>(v - 15), static_cast<short>(h - w / 2 - 2), static_cast<short>(v + 10),
                           static_cast<short>(h + w / 2 + 2)};
            env->EraseRect(box);
            env->FrameRect(box);
        }
        env->SetForeColor(kCPBlackColor);
        // Giving h for both limits centres the text on h.
        env->DrawCenterString(h, h, static_cast<short>(v - 6), name);
        env->DrawCenterString(h, h, static_cast<short>(v + 6), text);
        return;
    }

    if (value == 0)
        return;
    if (GetColorMode() == kCPGraphAutomaticColors)
        SetGraphicSerieColor(env, serie);
    // The distances, in pixels, from the value to the two ends of the scale decide whether the
    // text fits outside the item.
    const double scale = std::pow(10.0, l.exponent);
    const double roomAbove = (l.upperMantissa * scale - value) * l.pixelsPerValue;
    const double roomBelow = (value - l.lowerMantissa * scale) * l.pixelsPerValue;
    // Signed: negative for values below zero.
    const int barHeight = static_cast<int>(Coordinate(value * l.pixelsPerValue));
    short baseline = 0;
    if (value > 0) {
        // The text goes above the item if there is room, otherwise inside if the item is tall
        // enough, otherwise above all the same. With an upper bound of 400 and 0.56 pixel per
        // value, 390 leaves 5.6 pixels above but is 218 high, so the text goes inside, at v + 15.
        if (roomAbove > 15)
            baseline = static_cast<short>(v - 10);
        else if (barHeight >= 15)
            baseline = static_cast<short>(v + 15);
        else
            baseline = static_cast<short>(v - 10);
    } else {
        // The mirror case: below the item first, then inside, then below regardless. With a lower
        // bound of -100, -90 leaves 5.6 pixels and has a height of -50, so the text goes inside,
        // at v - 10.
        if (roomBelow > 15)
            baseline = static_cast<short>(v + 15);
        else if (barHeight <= -15)
            baseline = static_cast<short>(v - 10);
        else
            baseline = static_cast<short>(v + 15);
    }
    env->DrawCenterString(h, h, baseline, text);
}

void CPGraphView::DrawSecteurs(CPGraphicEnv* env, Rect rect, Rect)
{
    // GetSecteurPosition would leave the cell unset for an empty rectangle.
    if (rect.bottom <= rect.top || rect.right <= rect.left)
        return;
    SumsScope sums(*this);
    CPGraph* graph = GetGraph();
    const short series = SeriesCount();
    const short entries = EntriesCount();
    for (int i = 1; i <= series; ++i) {
        Rect cell;
        GetSecteurPosition(rect, i, &cell);
        env->SetTextStyle(kChartFont, kPieTitleSize, kBoldUnderlined, kTextModeOr);
        SetGraphicSerieColor(env, i);
        unsigned char name[256] = {};
        graph->GetSerieName(i, name);
        env->DrawCenterString(cell.left, cell.right, static_cast<short>(cell.top + 15), name);
        cell.top = static_cast<short>(cell.top + kPieTitleHeight);
        // mLayout now describes this serie's pie, so its slices must be drawn before the next turn
        // replaces it.
        UpdateDrawingData(cell);
        // Pies always get their shadow, whatever the setting and the device.
        for (int entry = 1; entry <= entries; ++entry)
            DrawGraphItem(env, i, entry, true);
        // A second pass, so that no slice is covered by the shadow of a slice drawn after it.
        for (int entry = 1; entry <= entries; ++entry)
            DrawGraphItem(env, i, entry, false);
    }
}

// ---------------------------------------------------------------------------
// Hit test

bool CPGraphView::FindGraphItem(Point where, short* serie, short* entry)
{
    // Lays the chart out again from the view's frame and inverts the drawing's arithmetic. *serie
    // and *entry are written just when the result is true.
    SumsScope sums(*this);
    CPGraph* graph = GetGraph();
    if (!graph)
        return false;
    Rect frame;
    GetFrame(&frame);
    const CPGraphicType type = GetGraphicType();

    // Relies on the order of the enumeration: a type placed up to kCPGraphJoinedPoints is tested
    // as points on a curve.
    if (type <= kCPGraphJoinedPoints) {
        if (LegendVisible())
            frame.top = static_cast<short>(frame.top + kLegendBandHeight);
        UpdateDrawingData(frame);
        const short axisX = AxisX();
        // A chart that was not laid out has no slot width to divide by. Points left of the axis
        // are refused because truncation toward zero would put those nearest to it in entry 1.
        if (mLayout.slotWidth <= 0 || where.h < axisX)
            return false;
        // With the axis at 34 and slots of 72, h = 110 gives 76 / 72 + 1 = entry 2.
        const short e = static_cast<short>((where.h - axisX) / mLayout.slotWidth + 1);
        const short series = SeriesCount();
        for (int i = 1; i <= series; ++i) {
            double value = 0.0;
            if (graph->GetValue(i, e, &value) == 0.0)
                continue;
            // Just the vertical distance to the value counts, so the whole width of the slot is
            // sensitive. With a point size of 6, the distance must be under 3 pixels. Where points
            // overlap, the lowest serie wins.
            const int distance = Coordinate(where.v - mLayout.zeroLine + mLayout.pixelsPerValue * value);
            if (std::abs(distance) < mPointSize / 2) {
                *serie = i;
                *entry = e;
                return true;
            }
        }
        return false;
    }

    if (type == kCPGraphBars) {
        if (LegendVisible())
            frame.top = static_cast<short>(frame.top + kLegendBandHeight);
        UpdateDrawingData(frame);
        const short axisX = AxisX();
        if (mLayout.barWidth <= 0 || mLayout.slotWidth <= 0 || where.h < axisX)
            return false;
        // Inverts the bar position of DrawGraphItem without looking at the height. With the axis
        // at 34, slots of 72 and bars of 36, h = 150 gives 116 / 72 = 1, so entry 2, and the
        // remaining 44 / 36 = 1, so serie 2.
        const int e = (where.h - axisX) / mLayout.slotWidth;
        *serie = static_cast<short>((where.h - axisX - e * mLayout.slotWidth) / mLayout.barWidth + 1);
        *entry = static_cast<short>(e + 1);
        return true;
    }

    if (type == kCPGraphPie) {
        const short series = SeriesCount();
        const short entries = EntriesCount();
        if (frame.bottom <= frame.top || frame.right <= frame.left)
            return false;
        for (int i = 1; i <= series; ++i) {
            Rect cell{};
            GetSecteurPosition(frame, i, &cell);
            // The cell still includes the title here. It is reduced afterwards as in DrawSecteurs,
            // so that the centre is the drawn one.
            if (!PointInRect(where, cell))
                continue;
            cell.top = static_cast<short>(cell.top + kPieTitleHeight);
            UpdateDrawingData(cell);
            const double sum = AbsoluteSum(i);
            const double dx = where.h - mLayout.pieCentreH;
            // Turned round so that up is positive, to match angles starting at twelve o'clock.
            const double dy = mLayout.pieCentreV - where.v;
            const double d = std::sqrt(dx * dx + dy * dy);
            // The exact centre has no direction, and dividing by d would fail there. A sum of 0
            // means the pie has no slices.
            if (sum == 0 || d == 0)
                return false;
            // The arc cosine covers 0 to 180 degrees, which is the right half. Points on the left
            // are mirrored: dx = -10 with dy = 0 gives 90, then about 270.
            double angle = kRadiansToDegrees * std::acos(dy / d);
            if (dx < 0)
                angle = 360 - angle;
            // The first entry whose running sum reaches the angle is the slice. For sums 10, 30,
            // 60 and 90 degrees, 360 * 10 = 3600 is below 90 * 60 = 5400 but 360 * 30 = 10800 is
            // not, so it is entry 2. The angle alone picks the slice.
            for (int j = 1; j <= entries; ++j)
                if (360 * AbsoluteSum(i, j) >= angle * sum) {
                    *serie = i;
                    *entry = j;
                    return true;
                }
            return false;
        }
    }
    return false;
}
