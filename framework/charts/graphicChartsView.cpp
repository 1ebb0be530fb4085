/*
 * Draws a perspective bar chart and turns clicks on it into selections. drawRect paints the base
 * layer, the bars and the title in that order, inside the print set-up. drawCharts gives the
 * elements equal slots from left to right and stores on each element the hit rectangle returned
 * for each of its bars. mouseDown depends on that pass, because the bar numbers it offers for hit
 * testing are the ones drawCharts stored. The drawing helpers take positions and colours as plain
 * arguments and work out the value scale again from the rectangle and range they are given.
 */
#include "framework/charts/graphicChartsView.h"

#include "framework/drawing/CPGraphicEnv.h"

#include <cstdio>

namespace {

constexpr float kSelectedDarkening = 0.3f;
constexpr float kLabelRise = 10.0f;

// Adding the same amount to x and y makes depth run up and to the right at 45 degrees, for boxes
// and slabs alike.
CPFloatPoint shifted(CPFloatPoint p, float by)
{
    return CPFloatPoint{p.x + by, p.y + by};
}

// Straight labels fit a bar whose width exceeds 1.5 times their height.
float labelAngle(double labelHeight, float width)
{
    // The comparison is strict: text 12 high needs more than 18, so a bar 20 wide gets 65 degrees
    // and one exactly 18 wide gets 90.
    return 1.5 * labelHeight < width ? 65.0f : 90.0f;
}

struct Bar {
    float value;
    float share;
    CPRGBAColor color;
    bool selected;
};

// Series numbers start at 1 here, as they do in the hit rectangles and selection flags.
Bar barOf(const graphicElementsCharts& element, int n)
{
    return Bar{element.seriesValue(n), element.seriesShare(n), element.seriesColor(n), element.seriesSelected(n)};
}

}  // namespace

void graphicChartsView::drawRect(const CPFloatRect& r)
{
    setPrinting(r);
    {
        // The inner block ends the life of fitted before resetPrinting runs, so the two set-ups
        // are undone in the reverse of the order they were made.
        const PaneFit fitted(*this, r);
        graphicBaseView::drawRect(r);
        drawCharts(r);
        drawTitle(r);
    }
    resetPrinting(r);
}

void graphicChartsView::drawCharts(const CPFloatRect& r)
{
    ChartFrame frame;
    if (!beginChart(r, &frame))
        return;
    const float lowest = frame.ymin;
    const float highest = frame.ymax;

    const float dx = (frame.xr - frame.xl) / float(mElements.size());
    const float indent = dx / retraitDefautlt;
    float left = frame.xl;
    for (const auto& owned : mElements) {
        graphicElementsCharts& element = *owned;
        const float right = left + dx;
        drawSlotTick(frame, left);
        const short type = element.type();
        if (type >= kChartElementOneBar && type <= kChartElementThreeBars) {
            // The constant's own value serves as the bar count, here and in mouseDown, so
            // renumbering the element types would change how many bars are drawn.
            const int bars = type;
            // The indent is taken off both ends before sharing: a slot 60 wide with an indent of 6
            // gives three bars of (60 - 12) / 3 = 16.
            const float width = (dx - 2.0f * indent) / float(bars);
            for (int n = 1; n <= bars; ++n) {
                const Bar bar = barOf(element, n);
                const float xl = bars == 1 ? left + indent : left + indent + width * float(n - 1);
                const float xr = bars == 1 ? right - indent : xl + width;
                // A lone bar stands on the heights of its slot's edges.
                const float oldY = bars == 1 ? frame.baseY(left) : frame.baseY(xl);
                const float y = bars == 1 ? frame.baseY(right) : frame.baseY(xr);
                element.setSeriesRect(n, drawOneBar(bar.value, bar.share, xl, oldY, xr, y, frame.xl, frame.xr, lowest,
                                                    highest, r, bar.color.red, bar.color.green, bar.color.blue,
                                                    bar.color.alpha, bar.selected, element.precision()));
            }
        } else if (type == kChartElementSteps) {
            // Back to front.
            for (int n = 3; n >= 1; --n) {
                const Bar bar = barOf(element, n);
                element.setSeriesRect(
                    n, drawOneBarSteps(bar.value, bar.share, n, left, frame.baseY(left), right, frame.baseY(right),
                                       frame.xl, frame.xr, indent, lowest, highest, r, bar.color.red, bar.color.green,
                                       bar.color.blue, bar.color.alpha, bar.selected));
            }
        }
        drawSlotName(frame, element, left, right);
        left = right;
    }
}

// Depth goes up and to the right, so the front, right and top faces are the visible ones and are
// painted last, over the hidden three. The top lies at the value for a positive bar but at zero
// for a negative one, which is why the two orders differ. The side faces also change their corner
// order, so that their fourth corner is at the lower end in both cases.
void graphicChartsView::drawBox(CPFloatPoint a, CPFloatPoint b, CPFloatPoint c, CPFloatPoint d, float backShift,
                                float frontShift, bool positive, const CPRGBAColor& color)
{
    const CPFloatPoint fa = shifted(a, frontShift), fb = shifted(b, frontShift), fc = shifted(c, frontShift),
                       fd = shifted(d, frontShift);
    const CPFloatPoint ba = shifted(a, backShift), bb = shifted(b, backShift), bc = shifted(c, backShift),
                       bd = shifted(d, backShift);
    auto face = [&](CPFloatPoint p1, CPFloatPoint p2, CPFloatPoint p3, CPFloatPoint p4) {
        drawPlan(p1, p2, p3, p4, color.red, color.green, color.blue, color.alpha);
    };
    if (positive) {
        face(fa, ba, bd, fd);
        face(bb, fb, fa, ba);
        face(ba, bb, bc, bd);
        face(fa, fb, fc, fd);
        face(bc, fc, fd, bd);
        face(fb, bb, bc, fc);
    } else {
        face(fb, bb, bc, fc);
        face(ba, fa, fb, bb);
        face(ba, bb, bc, bd);
        face(fa, fb, fc, fd);
        face(bd, fd, fc, bc);
        face(fa, ba, bd, fd);
    }
}

CPFloatRect graphicChartsView::drawOneBar(float value, float pourcentage, float xl, float oldY, float xr, float y,
                                          float, float, float ymin, float ymax, const CPFloatRect& r, float red,
                                          float green, float blue, float alpha, bool select, int precision)
{
    if (select) {
        red *= kSelectedDarkening;
        green *= kSelectedDarkening;
        blue *= kSelectedDarkening;
    }
    // The frame is rebuilt from the same rectangle and range as the caller's, so heights agree
    // only if ymin and ymax are passed on unchanged.
    const ChartFrame frame = chartFrame(r, ymin, ymax);
    const float depth = float(profondeur());
    const float f0 = frame.offset(0.0f);
    const float fv = frame.offset(value);
    const CPFloatPoint a{xl, oldY + f0}, b{xl, oldY + fv}, c{xr, y + fv}, d{xr, y + f0};
    // Zero counts as not positive; its box is flat, with all front corners on the zero line.
    const bool positive = value > 0.0f;
    drawBox(a, b, c, d, depth, 0.0f, positive, CPRGBAColor{red, green, blue, alpha});

    // For a positive bar this spans the right foot to the left top, plus the depth. With d.y 96,
    // b.y 150 and depth 12 the height is 66. The width stays that of the front face, so bars side
    // by side do not overlap.
    const CPFloatRect hit = positive ? CPFloatRect{a.x, d.y, xr - xl, b.y - d.y + depth}
                                     : CPFloatRect{a.x, b.y, xr - xl, d.y - b.y + depth};
    if (displayValues() && environment()) {
        const std::string text =
            pourcentages() ? double2char_precision(0, pourcentage) + " %" : double2char_precision(precision, value);
        const double labelHeight = environment()->MeasureText(text, attributes()).height();
        // Steep text spreads sideways by about its height, hence the half height added to the
        // middle. The label of a negative bar starts above the zero line, clear of the bar hanging
        // below it.
        drawTextAngle(text,
                      CPFloatPoint{(xl + xr) / 2.0f + float(labelHeight) / 2.0f,
                                   oldY + kLabelRise + (positive ? fv : f0)},
                      labelAngle(labelHeight, xr - xl));
    }
    return hit;
}

CPFloatRect graphicChartsView::drawOneBarSteps(float value, float, int place, float slotLeft, float oldY,
                                               float slotRight, float y, float, float, float retrait, float ymin,
                                               float ymax, const CPFloatRect& r, float red, float green, float blue,
                                               float alpha, bool select)
{
    if (select) {
        red *= kSelectedDarkening;
        green *= kSelectedDarkening;
        blue *= kSelectedDarkening;
    }
    const int depth = profondeur();
    // Whole-number division: a depth of 20 gives bands of 6, so place 1 covers 0 to 6, place 2
    // covers 6 to 12 and place 3 covers 12 to 18.
    const int band = depth / 3;
    const float front = place == -1 ? 0.0f : float(band * (place - 1));
    const float back = place == -1 ? float(depth) : float(band * place);
    const float thickness = 10.0f * line_width;
    const ChartFrame frame = chartFrame(r, ymin, ymax);
    const float fv = frame.offset(value);
    const bool positive = value > 0.0f;
    // The slab has a fixed thickness and its outer face at the value: it hangs below a positive
    // value and lies above a zero or negative one, instead of reaching to the zero line.
    const float other = positive ? fv - thickness : fv + thickness;
    const float xl = slotLeft + retrait;
    const float xr = slotRight - retrait;
    const CPFloatPoint a{xl, oldY + other}, b{xl, oldY + fv}, c{xr, y + fv}, d{xr, y + other};
    drawBox(a, b, c, d, back, front, positive, CPRGBAColor{red, green, blue, alpha});

    const CPFloatPoint fa = shifted(a, front), fb = shifted(b, front), fd = shifted(d, front);
    const float width = slotRight - slotLeft;
    const CPFloatRect hit = positive ? CPFloatRect{fa.x, fd.y, width, fb.y - fd.y + float(depth)}
                                     : CPFloatRect{fa.x, fb.y, width, fd.y - fb.y + float(depth)};
    if (environment()) {
        const std::string text = double2char(value);
        const double labelHeight = environment()->MeasureText(text, attributes()).height();
        const float rise = positive ? thickness + fv - retrait + front : thickness + fv + retrait + front;
        drawTextAngle(text,
                      CPFloatPoint{(slotLeft + slotRight) / 2.0f + retrait + front + float(labelHeight) / 2.0f,
                                   oldY + rise},
                      labelAngle(labelHeight, width));
    }
    return hit;
}

void graphicChartsView::mouseDown(CPFloatPoint location, int clickCount)
{
    // An element of no kind was never drawn and has nothing to hit.
    auto bars = [](const graphicElementsCharts& element) {
        const short type = element.type();
        // These counts must match the rectangles drawCharts stores; a larger one would offer
        // selectAt a bar that was never drawn.
        return type < kChartElementOneBar || type > kChartElementSteps ? 0
               : type == kChartElementSteps                            ? 3
                                                                       : int(type);
    };
    int n = 0;
    if (graphicElementsCharts* element = selectAt(fromClick(location), clickCount, bars, &n))
        matchPoint(element, n);
    else
        setNeedsDisplay();
}

// A null element is accepted and only causes a redraw. The redraw is asked for after the selection
// has been posted.
void graphicChartsView::matchPoint(graphicElementsCharts* element, int pos)
{
    if (element && pos == 1)
        std::fprintf(stderr, "name : %s, value : %f period : %d\n", element->name1().c_str(), double(element->value1()),
                     1);
    if (element)
        postSelection(*element, pos);
    setNeedsDisplay();
}

void graphicChartsView::rechercherName(const std::string& name)
{
    // Clearing comes before the search, so a name that is not found leaves nothing selected.
    clearSelectionFlags();
    mSelectedElement = nullptr;
    int n = 0;
    if (graphicElementsCharts* element = elementNamed(name, &n))
        selectElement(element, n);
}
