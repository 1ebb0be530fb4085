// The frame the bar and line charts share: baseline, value axis, floor and
// ceiling outlines, graduations and the slots of the elements.

#include "framework/charts/graphicBaseView.h"

#include "framework/drawing/CPGraphicEnv.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

const CPRGBAColor kFrameGrey{0.5f, 0.5f, 0.5f, 1.0f};

}  // namespace

// Maps ymin to 0 and ymax to plotHeight in a straight line. With ymin -50, ymax 150 and a plot
// height of 200, the value 0 comes out at 50. When both ends are equal the divisor becomes 1, so
// ymin itself still gives 0 and nothing divides by zero.
float graphicBaseView::ChartFrame::offset(float value) const
{
    const float range = ymax - ymin;
    return (value - ymin) / (range != 0.0f ? range : 1.0f) * plotHeight;
}

graphicBaseView::ChartFrame graphicBaseView::chartFrame(const CPFloatRect& r, float lowest, float highest) const
{
    ChartFrame frame;
    frame.xl = margin_left;
    frame.xr = float(r.width) - margin_right;
    const float leftY = margin_bottom + mDecrochage;
    const float rightY = margin_bottom;
    // The baseline is the line through (xl, leftY) and (xr, rightY). With xl 50, xr 450, a bottom
    // margin of 30 and a tilt of 20, the slope is 20 / -400 = -0.05 and the intercept 52.5, so
    // baseY(450) is 30 again. Equal ends would divide by zero, hence the flat line.
    frame.slope = frame.xl != frame.xr ? (leftY - rightY) / (frame.xl - frame.xr) : 0.0f;
    frame.intercept = leftY - frame.slope * frame.xl;
    // The tilt is taken off because the left end of the baseline is raised by it; the plot's left
    // edge then ends exactly margin_top below the top of r.
    frame.plotHeight = float(r.height) - (margin_top + margin_bottom + mDecrochage);
    frame.ymin = lowest;
    frame.ymax = highest;
    return frame;
}

bool graphicBaseView::beginChart(const CPFloatRect& r, ChartFrame* frame)
{
    if (!mEnv || mElements.empty())
        return false;
    const float lowest = ymin();
    const float highest = ymax();
    *frame = chartFrame(r, lowest, highest);
    drawFrame(*frame);
    return true;
}

void graphicBaseView::strokeGreyLine(std::initializer_list<CPFloatPoint> points, float width)
{
    if (!mEnv || points.size() == 0)
        return;
    mEnv->BeginPath();
    mEnv->SetLineWidth(width);
    bool first = true;
    for (CPFloatPoint p : points) {
        // Points arrive in the view's upward space and are flipped here, so callers must not
        // convert them first.
        if (first)
            mEnv->MoveToPoint(toEnvironment(p));
        else
            mEnv->AddLineToPoint(toEnvironment(p));
        first = false;
    }
    mEnv->SetStrokeColor(kFrameGrey);
    mEnv->StrokePath();
}

void graphicBaseView::drawFrame(const ChartFrame& frame)
{
    const float lw = line_width;
    const float depth = float(mProfondeur);
    const float xl = frame.xl;
    const float xr = frame.xr;
    strokeGreyLine({{xl, frame.baseY(xl)}, {xr, frame.baseY(xr)}}, lw);

    // The scale: the leading digit of the largest magnitude gives the
    // number of steps, its power of ten the step.
    const double largest = std::max(std::fabs(double(frame.ymin)), std::fabs(double(frame.ymax)));
    // Converting a double beyond the 64-bit range is undefined, so larger magnitudes are capped.
    const std::int64_t whole = largest < 9.2e18 ? std::int64_t(largest) : INT64_MAX;
    std::int64_t step = 1;
    // For 347, rest runs 34, 3, 0 and step ends at 100, which gives 3 steps. A magnitude below 1
    // leaves whole at 0, so there are no steps and no graduations.
    for (std::int64_t rest = whole / 10; rest != 0; rest /= 10)
        step *= 10;
    const std::int64_t steps = whole / step;

    strokeGreyLine({{xl, frame.baseY(xl)}, {xl, frame.baseY(xl) + frame.plotHeight}}, lw);
    // Draws one level as a single path: the tick left of the axis, the slanted edge going back by
    // the depth, then a line parallel to the baseline.
    auto levelOutline = [&](float value, float tick, float width) {
        const float left = frame.y(value, xl);
        const float right = frame.y(value, xr);
        strokeGreyLine({{xl - tick, left}, {xl, left}, {xl + depth, left + depth}, {xr + depth, right + depth}},
                       width);
    };
    levelOutline(frame.ymin, 4.0f * lw, lw);
    levelOutline(frame.ymax, 4.0f * lw, lw);

    // Labels every `every` graduations, so that each has its height.
    const float range = frame.ymax - frame.ymin;
    const float spacing = range > 0.0f ? frame.plotHeight * float(step) / range : 0.0f;
    // mEnv is used unchecked from here on; beginChart has tested it before calling.
    const float labelHeight = float(mEnv->MeasureText("0", attributes()).height());
    // With a spacing of 10 and labels 12 high, ceil(14 / 10) = 2, so every second graduation is
    // labelled. A zero range leaves the spacing at 0 and skips the division.
    const std::int64_t every =
        spacing > 0.0f && spacing < labelHeight + 2.0f ? std::int64_t(std::ceil((labelHeight + 2.0f) / spacing)) : 1;

    float v = 0.0f;
    for (std::int64_t i = 0; i < steps; ++i) {
        const bool major = i % 5 == 0;
        const bool labelled = i % every == 0;
        // Each side is tested on its own because steps come from the larger magnitude: with ymin
        // -347 and ymax 20, only 0 is drawn on the positive side.
        if (v <= frame.ymax) {
            levelOutline(v, 6.0f, major ? 1.0f : 0.2f * lw);
            if (labelled) {
                const std::string label = double2char(v);
                const CPTextMetrics size = mEnv->MeasureText(label, attributes());
                // The label ends 3 points left of the 6-point tick, and half its height is taken
                // off to centre it on the level.
                drawTextAtPoint(
                    label,
                    CPFloatPoint{xl - 6.0f - float(size.width) - 3.0f, frame.y(v, xl) - float(size.height()) / 2.0f},
                    attributes());
            }
        }
        // Zero was handled above; without this test it would be drawn twice, the second time
        // labelled with a minus sign.
        if (v != 0.0f && -v >= frame.ymin) {
            levelOutline(-v, 6.0f, major ? lw : 0.3f * lw);
            if (labelled) {
                const std::string label = "-" + double2char(v);
                const CPTextMetrics size = mEnv->MeasureText(label, attributes());
                drawTextAtPoint(
                    label,
                    CPFloatPoint{xl - 6.0f - float(size.width) - 3.0f, frame.y(-v, xl) - float(size.height()) / 2.0f},
                    attributes());
            }
        }
        v += float(step);
    }
}

void graphicBaseView::drawSlotTick(const ChartFrame& frame, float x)
{
    strokeGreyLine({{x, frame.baseY(x)}, {x, frame.baseY(x) - 6.0f * line_width}}, line_width);
}

void graphicBaseView::drawSlotName(const ChartFrame& frame, const graphicElementsCharts& element, float left,
                                   float right)
{
    if (!mEnv)
        return;
    const std::string* name = mPeriod == 1   ? &element.name1()
                              : mPeriod == 2 ? &element.name2()
                              : mPeriod == 3 ? &element.name3()
                                             : nullptr;
    // An element without that name shows none.
    if (!name || name->empty())
        return;
    const float width = float(mEnv->MeasureText(*name, attributes()).width);
    // Names are compared, not elements, so another element sharing a name with the selected one is
    // bold too.
    const bool bold = mSelectedElement && (*name == mSelectedElement->name1() || *name == mSelectedElement->name2() ||
                                           *name == mSelectedElement->name3());
    // Turned text rises by at most its own length, so starting a full width below the middle of
    // the slot's baseline keeps a plain name under it.
    drawTextAngle(*name,
                  CPFloatPoint{(left + right) / 2.0f - width / 2.0f,
                               (frame.baseY(left) + frame.baseY(right)) / 2.0f - width},
                  defaultAngle, bold);
}
