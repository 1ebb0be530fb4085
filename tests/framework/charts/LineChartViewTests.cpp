/*
 * Draws a line chart view into a recording environment and compares what was recorded with
 * positions worked out by hand. Small subclasses of graphicClassicalView override drawRect to run
 * a single drawing primitive, or override the primitives themselves to log the order of layers.
 * Expected points are written in the view's upward space, while recorded points run downwards, so
 * helpers flip y in both directions. The click tests draw the chart first, because they aim at the
 * hit squares that a draw leaves in the elements. Layout values such as the margins are globals,
 * which the fixture sets before each of its tests and a guard puts back afterwards.
 */
#include "framework/charts/CPChartNotificationCenter.h"
#include "framework/charts/graphicClassicalView.h"
#include "tests/framework/charts/ChartTestEnv.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

const CPRGBAColor kLineSerie1{0.8f, 0.1f, 0.1f, 1.0f};
const CPRGBAColor kLineSerie2{0.1f, 0.2f, 0.8f, 1.0f};
const CPRGBAColor kLineSerie3{0.1f, 0.7f, 0.2f, 1.0f};
// Height shared by the views whose recorded points go through LineViewPoint. The flip is right for
// a view of this height alone, so a test using another height needs its own conversion.
constexpr double kLineViewHeight = 300;

std::unique_ptr<graphicElementsCharts> LinePoint(const std::string& name, float value)
{
    auto element = std::make_unique<graphicElementsCharts>();
    element->createOneBarWithName(name, value, kLineSerie1);
    return element;
}

// Gives one element a value for each of three series. The suffixes -1, -2 and -3 tell the series
// apart by name, so a test can look for "b-2" to learn that series 2 of element "b" was named in
// the drawing.
std::unique_ptr<graphicElementsCharts> LineThreePoints(const std::string& name, float v1, float v2, float v3,
                                                       const CPRGBAColor& c1 = kLineSerie1,
                                                       const CPRGBAColor& c2 = kLineSerie2,
                                                       const CPRGBAColor& c3 = kLineSerie3)
{
    auto element = std::make_unique<graphicElementsCharts>();
    element->createThreeBarsWithName1(name + "-1", name + "-2", name + "-3", v1, c1, v2, c2, v3, c3);
    return element;
}

// From the environment's downward space back to the view's.
CPFloatPoint LineViewPoint(CPFloatPoint p)
{
    return CPFloatPoint{p.x, kLineViewHeight - p.y};
}

CPFloatPoint LineRectCentre(const CPFloatRect& r)
{
    return CPFloatPoint{r.x + r.width / 2, r.y + r.height / 2};
}

// Takes the point in the view's upward space, as rect1 and rect2 give it, and flips it because
// mouseDown expects y downwards. With a height of 300, a point at y 200 is sent as 100. `count` is
// the number of clicks carried by this single event.
void ClickLineView(graphicClassicalView& view, CPFloatPoint p, int count)
{
    view.mouseDown(CPFloatPoint{p.x, view.bounds().height - p.y}, count);
}

// Puts the view in mode 1, 2, 6, 4 or 0 through the setters.
void SetLineMode(graphicClassicalView& view, int mode)
{
    // A new view is in mode 1, and the first call of a 2D or circle setter leaves that mode by
    // setting its bits whatever the flag. So false gives 2 here, not 0.
    if (mode == 2 || mode == 0)
        view.setGraphic2D(false);
    // From mode 1 the circle setter brings in the 2D bit as well, which gives 6 at once.
    if (mode == 6 || mode == 4)
        view.setGraphic2D_Pointe(true);
    // The view has left mode 1 by now, so the flag counts and clears bit 2: 6 becomes 4, and the 2
    // set above becomes 0. This step must come last, since the same call made first would set the
    // bit.
    if (mode == 4 || mode == 0)
        view.setGraphic2D(false);
}

// A 400 × 300 chart with margins of 50 above and below and no tilt.
class LineChartTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // These are globals read by the chart code, so they must be set before a view is drawn. On
        // a 400 wide view they leave the plot between x 65 and x 320, and on a 300 high view
        // between y 50 and y 250.
        margin_left = 65;
        margin_right = 80;
        margin_top = 50;
        margin_bottom = 50;
        line_width = 1;
    }
    // Built with the fixture, before SetUp runs, so it captures the values that were there before
    // the test. Its destructor restores them when the fixture is destroyed, even if an assertion
    // ended the test early. Moving the assignments of SetUp into a member initialised before it
    // would make it save the wrong values.
    ChartLayoutGuard guard;
};

TEST_F(LineChartTest, TheModeSettersCombineTheirBitsOnlyOutsideTheRibbons)
{
    enum Setter { k3D, k2D, kCircles };
    struct Step {
        Setter setter;
        bool flag;
    };
    struct Case {
        std::vector<Step> steps;
        std::int64_t type;
    };
    // Bit 1 is the ribbon mode, 2 the flat curve and 4 the circles. While the type is 1, a setter
    // ignores its flag: circles set to false gives 6. Afterwards the flags work on single bits:
    // circles true gives 6, 2D false then gives 4, and 2D true gives 6 again. The 3D setter
    // returns to 1 even with false, dropping the other bits.
    const Case cases[] = {
        {{}, 1},
        {{{k3D, false}}, 1},
        {{{k2D, false}}, 2},
        {{{k2D, false}, {kCircles, true}}, 6},
        {{{k2D, true}, {kCircles, false}}, 2},
        {{{kCircles, false}}, 6},
        {{{kCircles, true}, {k2D, false}}, 4},
        {{{kCircles, true}, {k2D, false}, {k2D, true}}, 6},
        {{{kCircles, true}, {k3D, false}}, 1},
    };
    for (const Case& c : cases) {
        // A fresh view for each case, since the result of a setter depends on the type left by the
        // calls before it.
        graphicClassicalView view(CPFloatRect{0, 0, 400, 300});
        int redraws = 0;
        view.setRedrawHandler([&] { ++redraws; });
        for (const Step& step : c.steps) {
            if (step.setter == k3D)
                view.setGraphic3D(step.flag);
            else if (step.setter == k2D)
                view.setGraphic2D(step.flag);
            else
                view.setGraphic2D_Pointe(step.flag);
        }
        EXPECT_EQ(view.type(), c.type) << c.steps.size();
        EXPECT_EQ(view.graphic3D(), (c.type & 1) != 0);
        // The 2D and circle getters return the masked bit, 2 or 4, and not a truth value, so they
        // are compared with the mask itself. graphic3D is compared as a boolean.
        EXPECT_EQ(view.graphic2D(), c.type & 2);
        EXPECT_EQ(view.graphic2D_Pointe(), c.type & 4);
        // One redraw per setter call, even when the type does not change: 3D set to false on a new
        // view stays at 1 and still asks for a redraw.
        EXPECT_EQ(redraws, int(c.steps.size()));
    }
    graphicClassicalView view(CPFloatRect{0, 0, 400, 300});
    EXPECT_TRUE(view.line());
    EXPECT_TRUE(view.shadow());
}

// The line helpers take two points as x1, y1, x2, y2: slope (5 - 1) / (3 - 1) = 2, intercept 1 - 2
// × 1 = -1, and zero reached at x = 1 / 2. The circle helper takes slope, intercept, centre and
// radius, and writes both crossings through its pointers.
TEST(LineChartGeometry, LinesThroughTwoPointsAndTheirCrossingsWithACircle)
{
    // Through (1, 1) and (3, 5): y = 2x - 1.
    EXPECT_DOUBLE_EQ(graphicClassicalView::coeffeDirPointAX(1, 1, 3, 5), 2.0);
    EXPECT_DOUBLE_EQ(graphicClassicalView::ordonneeALorigineAX(1, 1, 3, 5), -1.0);
    EXPECT_DOUBLE_EQ(graphicClassicalView::abscisseAuPointDordonne0PointAX(1, 1, 3, 5), 0.5);

    // y = x through the circle of radius √2 around (1, 1): (0, 0) then (2, 2).
    CPFloatPoint first, second;
    // Putting y = x into the circle gives 2(x - 1)² = 2, so x is 0 or 2. The root makes the
    // results inexact, hence the tolerance.
    graphicClassicalView::rechercherIntersectionAffine_a(1, 0, 1, 1, std::sqrt(2.0), &first, &second);
    EXPECT_NEAR(first.x, 0.0, 1e-9);
    EXPECT_NEAR(first.y, 0.0, 1e-9);
    EXPECT_NEAR(second.x, 2.0, 1e-9);
    EXPECT_NEAR(second.y, 2.0, 1e-9);
    // A falling line: still the smaller x first.
    graphicClassicalView::rechercherIntersectionAffine_a(-1, 0, 0, 0, std::sqrt(2.0), &first, &second);
    EXPECT_NEAR(first.x, -1.0, 1e-9);
    EXPECT_NEAR(first.y, 1.0, 1e-9);
    EXPECT_NEAR(second.x, 1.0, 1e-9);

    // y = 10 misses the unit circle around (4, 2): the centre twice.
    graphicClassicalView::rechercherIntersectionAffine_a(0, 10, 4, 2, 1, &first, &second);
    // Compared exactly, as no root enters the result: without a crossing both outputs are set to
    // the centre, so the caller gets finite points rather than the root of a negative number.
    EXPECT_EQ(first.x, 4.0);
    EXPECT_EQ(first.y, 2.0);
    EXPECT_EQ(second.x, 4.0);
    EXPECT_EQ(second.y, 2.0);
}

// Draws series 1 through one primitive over slots of `slot` points from
// x 0, for values from -10 to 10 (or the range given).
class LineLayerView : public graphicClassicalView {
public:
    enum Layer { kWalls, kLabels, kCurve };
    // The offset is set to 0 so that the positions expected by the tests follow from the slot
    // width and the value range alone.
    LineLayerView() : graphicClassicalView(CPFloatRect{0, 0, 400, kLineViewHeight}) { setDecrochage(0); }
    void drawRect(const CPFloatRect& r) override
    {
        // The plot grows with the number of elements, so each slot keeps its width: point i lies
        // at slot × (i + 0.5). Two elements with the default slot of 100 give centres at 50 and
        // 150.
        const float xmax = slot * float(elements().size());
        if (layer == kWalls)
            drawContour(0, 1, 0, xmax, 0, lowest, highest, r, 0.2f, 0.4f, 0.9f, 1.0f, true);
        else if (layer == kLabels)
            drawAllPoints(0, 1, 0, xmax, 0, lowest, highest, r, 0.2f, 0.4f, 0.9f, 1.0f, true);
        else
            drawCourbe2D(0, 1, 0, xmax, 0, lowest, highest, r, 0.2f, 0.4f, 0.9f, 1.0f, true);
    }
    Layer layer = kWalls;
    float slot = 100;
    float lowest = -10;
    float highest = 10;
};

// The expected order is the wall at the first point, the ribbon from point to point, the wall at
// the last point, then the floor at zero height. For 5 then -5 the ribbon is cut halfway, at (100,
// 150), into two walls, which makes five outlines. For 5, 0, -5 the middle point itself lies at
// 150, so the two ribbon pieces meet there without an extra cut.
TEST_F(LineChartTest, RibbonWallsSplitWhereTheSeriesCrossesZeroAndEndOnAFloor)
{
    // Slots 100 wide centred on 50, 150, 250; 200 of height for -10 to 10
    // above a baseline at 50, so zero lies at 150 and ±5 at 200 and 100.
    struct Wall {
        // The two ends of a wall's front edge in the view's upward space. The order matters, since
        // the check compares the first recorded point with `from` and the second with `to`.
        CPFloatPoint from;
        CPFloatPoint to;
    };
    struct Case {
        std::vector<float> values;
        std::vector<Wall> walls;
    };
    const Case cases[] = {
        {{5, -5},
         {{{50, 150}, {50, 200}},
          {{50, 200}, {100, 150}},
          {{100, 150}, {150, 100}},
          {{150, 150}, {150, 100}},
          {{50, 150}, {150, 150}}}},
        // The first value is measured against 0: no split before it.
        {{-5, 5},
         {{{50, 150}, {50, 100}},
          {{50, 100}, {100, 150}},
          {{100, 150}, {150, 200}},
          {{150, 150}, {150, 200}},
          {{50, 150}, {150, 150}}}},
        // A value of exactly 0 is on neither side.
        {{5, 0, -5},
         {{{50, 150}, {50, 200}},
          {{50, 200}, {150, 150}},
          {{150, 150}, {250, 100}},
          {{250, 150}, {250, 100}},
          {{50, 150}, {250, 150}}}},
    };
    for (const Case& c : cases) {
        LineLayerView view;
        view.setProfondeur(30);
        for (float v : c.values)
            view.addElement(LinePoint("p", v));
        ChartTestEnv env;
        view.drawInEnvironment(env, view.bounds());

        // Wall outlines are picked out by being stroked with a width of 0.5, so other paths do not
        // shift the indices. The pointers refer into env.paths, which must not change while they
        // are in use.
        std::vector<const ChartPath*> outlines;
        for (const ChartPath& path : env.paths)
            if (!path.filled && path.width == 0.5)
                outlines.push_back(&path);
        // Fatal on a mismatch, because the loop below uses the same index for both lists.
        ASSERT_EQ(outlines.size(), c.walls.size()) << c.values.size();
        for (std::size_t i = 0; i < outlines.size(); ++i) {
            const ChartPath& path = *outlines[i];
            // A move and four lines. The first two points are the front edge, and the third is the
            // end of that edge moved back by the depth, which is drawn as a shift right and up.
            ASSERT_EQ(path.points.size(), 5u);
            const CPFloatPoint a = LineViewPoint(path.points[0]), b = LineViewPoint(path.points[1]),
                               back = LineViewPoint(path.points[2]);
            EXPECT_FLOAT_EQ(float(a.x), float(c.walls[i].from.x)) << "wall " << i;
            EXPECT_FLOAT_EQ(float(a.y), float(c.walls[i].from.y)) << "wall " << i;
            EXPECT_FLOAT_EQ(float(b.x), float(c.walls[i].to.x)) << "wall " << i;
            EXPECT_FLOAT_EQ(float(b.y), float(c.walls[i].to.y)) << "wall " << i;
            // A third of the depth deep, truncated: 10.
            EXPECT_FLOAT_EQ(float(back.x - b.x), 10.0f);
            EXPECT_FLOAT_EQ(float(back.y - b.y), 10.0f);
        }

        // Every wall at the series alpha, the floor at one half.
        const std::vector<std::string> shadings = env.Calls({"DrawAxialShading"});
        ASSERT_EQ(shadings.size(), c.walls.size());
        // Written as i + 1 < size so that the floor, the last shading, is left out and an empty
        // list cannot wrap around. The searched text is the alpha that closes the first colour,
        // followed by the start of the second colour.
        for (std::size_t i = 0; i + 1 < shadings.size(); ++i)
            EXPECT_NE(shadings[i].find(",1),("), std::string::npos) << shadings[i];
        EXPECT_NE(shadings.back().find(",0.5),("), std::string::npos) << shadings.back();

        // The hit squares around the points.
        const CPFloatRect hit = view.elements()[0]->rect1();
        EXPECT_FLOAT_EQ(float(hit.x), 35.0f);
        EXPECT_FLOAT_EQ(float(hit.y), c.values[0] > 0 ? 185.0f : 85.0f);
        EXPECT_FLOAT_EQ(float(hit.width), 30.0f);
        EXPECT_FLOAT_EQ(float(hit.height), 30.0f);
    }
}

TEST_F(LineChartTest, AFaceIsShadedAlongThePlotFromLighterToDarker)
{
    class FaceView : public graphicClassicalView {
    public:
        FaceView() : graphicClassicalView(CPFloatRect{0, 0, 400, kLineViewHeight}) {}
        void drawRect(const CPFloatRect& r) override
        {
            // Depth 20 with the plot from x 65 to 320. The recorded shading must still run from 65
            // to 320, so a depth added to the ends of the gradient would show up here.
            drawFaceArriereAvantProfondeur(20, 1, 65, 320, 0, -10, 10, r, 0.8f, 0.5f, 0.05f, 0.8f, true);
        }
    };
    FaceView view;
    view.addElement(LinePoint("a", 5));
    view.addElement(LinePoint("b", 8));
    ChartTestEnv env;
    view.drawInEnvironment(env, view.bounds());
    // From xmin to xmax whatever the depth; 0.37 lighter at the left end,
    // 0.0929 darker at the right, clamped to 0 to 1.
    const std::vector<std::string> shadings = env.Calls({"DrawAxialShading"});
    ASSERT_EQ(shadings.size(), 1u);
    // The text is cut at the first ",(", where the colours begin, leaving the two end points. Both
    // have the same y, so the gradient is horizontal; 300 in the downward space is 0 in the
    // view's.
    EXPECT_EQ(shadings[0].substr(0, shadings[0].find(",(")), "DrawAxialShading(65:300,320:300");
    // Calls Interpolate directly at both ends of its range. At -1 the red 0.8 + 0.37 is clamped to
    // 1 and the green 0.1 + 0.37 gives 0.47. At 1 the blue 0.05 - 0.0929 is clamped to 0, while
    // alpha passes through unchanged.
    const CPRGBAColor left = Interpolate(-1, kLineSerie1);
    const CPRGBAColor right = Interpolate(1, CPRGBAColor{0.8f, 0.5f, 0.05f, 0.8f});
    EXPECT_FLOAT_EQ(left.red, 1.0f);
    EXPECT_FLOAT_EQ(left.green, 0.47f);
    EXPECT_FLOAT_EQ(right.red, float(0.8f - 0.092929475587704));
    EXPECT_FLOAT_EQ(right.blue, 0.0f);
    EXPECT_FLOAT_EQ(right.alpha, 0.8f);
    // No outline.
    EXPECT_TRUE(env.paths.empty());
    EXPECT_EQ(env.Calls({"SetGlobalAlpha"}), std::vector<std::string>{"SetGlobalAlpha(1)"});
}

// The slot width picks the angle: 90 degrees at 15, 65 at 16. The sign turns it, giving -65 for a
// negative number. On the curve the label moves by a further 2 to the right, and by 2 up for a
// positive number or down for a negative one, hence (10, 10) and (10, 6).
TEST_F(LineChartTest, ValueLabelsTurnWithTheSlotWidthAndTheSignAndSitOffTheirPoint)
{
    // Text 10 high; depth 50 puts labels 8 off, k is 2 on a plain curve.
    // The point of 5 lies at 200, that of -5 at 100, centred in the slot.
    struct Case {
        LineLayerView::Layer layer;
        float slot;
        float value;
        // Percentage given to the element, shown in place of the value when `percentages` is set.
        // It is rounded to a whole number, 12.6 to "13 %", and its sign then decides the angle: a
        // value of 5 with a share of -12.6 turns to -65, though the point stays at the height of
        // 5.
        float share;
        bool percentages;
        std::string text;
        double angle;
        CPFloatPoint at;  // from the point
    };
    const Case cases[] = {
        {LineLayerView::kLabels, 15, 5, 0, false, "5", 90, {8, 8}},
        {LineLayerView::kLabels, 16, 5, 0, false, "5", 65, {8, 8}},
        {LineLayerView::kLabels, 15, -5, 0, false, "-5", -90, {8, 8}},
        {LineLayerView::kCurve, 16, 5, 0, false, "5", 65, {10, 10}},
        {LineLayerView::kCurve, 16, -5, 0, false, "-5", -65, {10, 6}},
        {LineLayerView::kCurve, 16, 5, 12.6f, true, "13 %", 65, {10, 10}},
        {LineLayerView::kLabels, 16, 5, -12.6f, true, "-13 %", -65, {8, 8}},
    };
    for (const Case& c : cases) {
        LineLayerView view;
        view.layer = c.layer;
        view.slot = c.slot;
        view.setPourcentages(c.percentages);
        auto element = LinePoint("p", c.value);
        // Set before the element is moved into the view, since the local pointer is null
        // afterwards.
        element->setPourcentage1(c.share);
        view.addElement(std::move(element));
        ChartTestEnv env;
        view.drawInEnvironment(env, view.bounds());
        ASSERT_EQ(env.texts.size(), 1u) << c.text;
        const ChartText& label = env.texts[0];
        EXPECT_EQ(label.text, c.text);
        EXPECT_EQ(label.angle, c.angle) << c.text;
        const CPFloatPoint at = LineViewPoint(label.at);
        const float pointY = c.value > 0 ? 200.0f : 100.0f;
        // With one element the point lies at half the slot: for a slot of 16 on the curve, the
        // label is expected at x 8 + 10 = 18.
        EXPECT_FLOAT_EQ(float(at.x), c.slot / 2 + float(c.at.x)) << c.text;
        EXPECT_FLOAT_EQ(float(at.y), pointY + float(c.at.y)) << c.text;
    }

    LineLayerView hidden;
    hidden.setDisplayValues(false);
    hidden.addElement(LinePoint("p", 5));
    ChartTestEnv env;
    hidden.drawInEnvironment(env, hidden.bounds());
    EXPECT_TRUE(env.texts.empty());
}

// Both values are 0 in a range of -10 to 10, so the points lie at mid-height, 150, which is the
// same in both spaces. A circle of side 7 reaches 3.5 to each side: from 46.5 to 53.5 around 50.
// With slots of 5 the centres are 2.5 and 7.5, so trimming gives 2.5 + 3.5 = 6 and 7.5 - 3.5 = 4,
// and the reversed segment is the expected result.
TEST_F(LineChartTest, ACurveWithCirclesJoinsThemBySegmentsTrimmedAtTheirEdges)
{
    // Points at (50, 150) and (150, 150): circles of side 7, segment from
    // x 53.5 to 146.5; without circles one polyline; without lines circles
    // alone. Points 5 apart: the segment runs back from 6 to 4.
    struct Case {
        float slot;
        bool circles;
        bool line;
        std::vector<std::string> path;
    };
    const Case cases[] = {
        {100,
         true,
         true,
         {"AddOvalInRect(46.5:146.5:7x7)", "AddOvalInRect(146.5:146.5:7x7)", "MoveToPoint(53.5:150)",
          "AddLineToPoint(146.5:150)"}},
        {100, false, true, {"MoveToPoint(50:150)", "AddLineToPoint(150:150)"}},
        {100, false, false, {"AddOvalInRect(46.5:146.5:7x7)", "AddOvalInRect(146.5:146.5:7x7)"}},
        {5,
         true,
         true,
         {"AddOvalInRect(-1:146.5:7x7)", "AddOvalInRect(4:146.5:7x7)", "MoveToPoint(6:150)", "AddLineToPoint(4:150)"}},
    };
    for (const Case& c : cases) {
        LineLayerView view;
        view.layer = LineLayerView::kCurve;
        view.slot = c.slot;
        view.setDisplayValues(false);
        view.setProfondeur(0);
        if (c.circles)
            view.setGraphic2D_Pointe(true);
        view.setLine(c.line);
        view.addElement(LinePoint("a", 0));
        view.addElement(LinePoint("b", 0));
        ChartTestEnv env;
        view.drawInEnvironment(env, view.bounds());
        EXPECT_EQ(env.Calls({"AddOvalInRect", "MoveToPoint", "AddLineToPoint"}), c.path);
        // Circles and segments share one path: a single stroke of width 2 in the colour passed by
        // drawRect is expected in all the cases. Stroking each piece apart would break this check.
        EXPECT_EQ(env.Calls({"SetLineWidth", "SetStrokeColor", "StrokePath"}),
                  (std::vector<std::string>{"SetLineWidth(2)", "SetStrokeColor((0.2,0.4,0.9,1))", "StrokePath()"}));
        // Depth 0: no shadow, whatever `shadow` says.
        EXPECT_TRUE(env.Calls({"SetDropShadow"}).empty());
    }

    // With depth, the shadow is cast up and right by the depth less the offset.
    LineLayerView shaded;
    shaded.layer = LineLayerView::kCurve;
    shaded.addElement(LinePoint("a", 1));
    ChartTestEnv env;
    shaded.drawInEnvironment(env, shaded.bounds());
    // The vertical shift is negative because the environment's y runs downwards, so -50 casts the
    // shadow up. The primitive is called with offset 0, which leaves the whole depth of 50.
    EXPECT_EQ(env.Calls({"SetDropShadow"}), std::vector<std::string>{"SetDropShadow(50,-50,25,(0,0,0,0.8))"});
}

// Writes down which layer primitive drew which series at which depth, in
// which colour, instead of drawing it.
class LineLayersWatcher : public graphicClassicalView {
public:
    LineLayersWatcher() : graphicClassicalView(CPFloatRect{0, 0, 400, kLineViewHeight}) {}
    void drawFaceArriereAvantProfondeur(float d, int place, float, float, float, float, float, const CPFloatRect&,
                                        float red, float, float, float, bool) override
    {
        note("F", d, place, red);
    }
    void drawContour(float d, int place, float, float, float, float, float, const CPFloatRect&, float red, float, float,
                     float, bool) override
    {
        note("C", d, place, red);
    }
    void drawAllPoints(float d, int place, float, float, float, float, float, const CPFloatRect&, float red, float,
                       float, float, bool) override
    {
        note("A", d, place, red);
    }
    void drawCourbe2D(float d, int place, float, float, float, float, float, const CPFloatRect&, float red, float,
                      float, float, bool) override
    {
        note("2D", d, place, red);
    }
    std::string layers;
    std::vector<int> places;
    std::vector<float> reds;

private:
    // Appends one token per call, such as "F33s2" for a face at depth 33 of series 2. The depth is
    // truncated, so a fraction would not be seen. Series number and red go into parallel lists,
    // where index i belongs to the i-th token.
    void note(const char* kind, float d, int place, float red)
    {
        layers +=
            (layers.empty() ? "" : " ") + std::string(kind) + std::to_string(int(d)) + "s" + std::to_string(place);
        places.push_back(place);
        reds.push_back(red);
    }
};

// Unselected series come first, in falling order, and the selected one last: with 3 selected the
// order is 2, 1, 3. Depths are whole thirds, 50 × 2 / 3 = 33 and 50 / 3 = 16. A ribbon has a face
// at the back of its third, then walls, front face and labels at the front. Two ribbons take the
// rear and front thirds, at 33 and 0, but two curves lie at 33 and 16; a single series takes the
// middle. Depth 2 truncates to 1 and 0. Modes 4 and 0 have neither bit 1 nor 2, so no layer is
// drawn.
TEST_F(LineChartTest, TheSelectedSeriesIsDrawnLastInFrontAndEachSeriesInItsThirdOfTheDepth)
{
    struct Case {
        int series;
        int period;
        int mode;
        int depth;
        std::string layers;
    };
    const Case cases[] = {
        {3, 3, 1, 50, "F50s2 C33s2 F33s2 A33s2 F33s1 C16s1 F16s1 A16s1 F16s3 C0s3 F0s3 A0s3"},
        {3, 2, 2, 50, "2D33s3 2D16s1 2D0s2"},
        {3, 1, 6, 50, "2D33s3 2D16s2 2D0s1"},
        {2, 2, 1, 50, "F50s1 C33s1 F33s1 A33s1 F16s2 C0s2 F0s2 A0s2"},
        {2, 1, 2, 50, "2D33s2 2D16s1"},
        {1, 1, 1, 50, "F33s1 C16s1 F16s1 A16s1"},
        {1, 1, 2, 50, "2D16s1"},
        {2, 1, 1, 2, "F2s2 C1s2 F1s2 A1s2 F0s1 C0s1 F0s1 A0s1"},
        {2, 1, 2, 0, "2D0s2 2D0s1"},
        {3, 1, 4, 50, ""},
        {3, 1, 0, 50, ""},
    };
    for (const Case& c : cases) {
        LineLayersWatcher view;
        // The titles decide how many series are drawn. The elements hold three values in all the
        // cases, yet with two titles the third series does not appear among the layers.
        view.setTitle("un");
        if (c.series >= 2)
            view.setTitle2("deux");
        if (c.series == 3)
            view.setTitle3("trois");
        // Only the first element's colours count.
        view.addElement(LineThreePoints("a", 1, 2, 3));
        // Reds of 0.01 to 0.03 differ from those of the first element, so a colour taken from this
        // one would fail the comparison below.
        view.addElement(LineThreePoints("b", 4, 5, 6, CPRGBAColor{0.01f, 0, 0, 1}, CPRGBAColor{0.02f, 0, 0, 1},
                                        CPRGBAColor{0.03f, 0, 0, 1}));
        // Selection needs the element as held by the view, so it comes after both have been added.
        // The period is the series number, counted from 1.
        view.selectElement(view.elements()[1].get(), c.period);
        view.setProfondeur(c.depth);
        SetLineMode(view, c.mode);
        ASSERT_EQ(view.type(), c.mode);
        ChartTestEnv env;
        view.drawInEnvironment(env, view.bounds());
        EXPECT_EQ(view.layers, c.layers) << c.series << " series, " << c.period << " selected, mode " << c.mode;
        const float firstReds[3] = {kLineSerie1.red, kLineSerie2.red, kLineSerie3.red};
        for (std::size_t i = 0; i < view.reds.size(); ++i)
            EXPECT_EQ(view.reds[i], firstReds[view.places[i] - 1]) << i;
        // The frame and names are drawn in every mode.
        EXPECT_NE(env.FindText("b-" + std::to_string(c.period)), nullptr);
    }
}

// A flat curve chart (depth 0, so every series lies at offset 0).
std::unique_ptr<graphicClassicalView> DrawnLineCurves(std::vector<std::unique_ptr<graphicElementsCharts>> elements,
                                                      int series)
{
    auto view = std::make_unique<graphicClassicalView>(CPFloatRect{0, 0, 400, kLineViewHeight});
    view->setTitle("un");
    if (series >= 2)
        view->setTitle2("deux");
    view->setGraphic2D(true);
    view->setProfondeur(0);
    for (auto& element : elements)
        view->addElement(std::move(element));
    ChartTestEnv env;
    // Drawing once places the hit squares in the elements. Without it the tests would aim at
    // squares that had not been laid out. The environment is needed for this draw alone and ends
    // with the function, while the view is handed to the caller.
    view->drawInEnvironment(env, view->bounds());
    return view;
}

TEST_F(LineChartTest, AClickSelectsTheFirstPointWhoseSquareHoldsIt)
{
    std::vector<std::unique_ptr<graphicElementsCharts>> spread;
    spread.push_back(LinePoint("a", 10));
    spread.push_back(LinePoint("b", 20));
    spread.push_back(LinePoint("c", 30));
    std::unique_ptr<graphicClassicalView> view = DrawnLineCurves(std::move(spread), 1);
    const CPFloatPoint b = LineRectCentre(view->elements()[1]->rect1());
    // The square reaches 15 from its centre and its edge counts as inside: 15 to the right still
    // selects, 15.5 misses and clears the flag.
    ClickLineView(*view, CPFloatPoint{b.x + 15, b.y}, 1);
    EXPECT_EQ(view->selectedElement(), view->elements()[1].get());
    ClickLineView(*view, CPFloatPoint{b.x + 15.5, b.y}, 1);
    EXPECT_FALSE(view->elements()[1]->select1());

    // Slots narrower than the squares: the earlier element wins.
    std::vector<std::unique_ptr<graphicElementsCharts>> crowded;
    for (int i = 0; i < 20; ++i)
        crowded.push_back(LinePoint("p" + std::to_string(i), 10));
    view = DrawnLineCurves(std::move(crowded), 1);
    const CPFloatPoint p4 = LineRectCentre(view->elements()[4]->rect1());
    const CPFloatPoint p5 = LineRectCentre(view->elements()[5]->rect1());
    // Twenty points share at most 400 - 65 - 80 = 255, so neighbours are less than 13 apart. The
    // midpoint between two of them is therefore well within 15 of both, and the order of the
    // search decides.
    ClickLineView(*view, CPFloatPoint{(p4.x + p5.x) / 2, p4.y}, 1);
    EXPECT_EQ(view->selectedElement(), view->elements()[4].get());

    // One point for both series: series 1 wins. An element of one value is
    // tried on its first square only, though the second series drew it too.
    std::vector<std::unique_ptr<graphicElementsCharts>> twins;
    auto both = std::make_unique<graphicElementsCharts>();
    // Equal values at depth 0 put both squares in the same place, so aiming at rect2 also hits
    // rect1, which is tried first.
    both->createTwoBarsWithName1("x1", "x2", 30, kLineSerie1, 30, kLineSerie2);
    twins.push_back(std::move(both));
    twins.push_back(LinePoint("lone", 50));
    view = DrawnLineCurves(std::move(twins), 2);
    ClickLineView(*view, LineRectCentre(view->elements()[0]->rect2()), 1);
    EXPECT_EQ(view->period(), 1);
    EXPECT_TRUE(view->elements()[0]->select1());
    graphicElementsCharts* lone = view->elements()[1].get();
    // This click finds no square it may use and counts as a miss: the earlier element stays
    // selected, and neither flag of the lone one is set.
    ClickLineView(*view, LineRectCentre(lone->rect2()), 1);
    EXPECT_EQ(view->selectedElement(), view->elements()[0].get());
    EXPECT_FALSE(lone->select1() || lone->select2());
}

TEST_F(LineChartTest, ADoubleClickOnAPointOfSeries2SelectsItAndNotifiesOnce)
{
    // Series 1 rises 10, 20, 30 while series 2 falls 90, 80, 70. The two points of the second
    // element, 20 and 80, lie far apart, so a click on rect2 cannot fall into a square of series
    // 1.
    std::vector<std::unique_ptr<graphicElementsCharts>> elements;
    for (int i = 1; i <= 3; ++i) {
        auto element = std::make_unique<graphicElementsCharts>();
        element->createTwoBarsWithName1("janv-" + std::to_string(i), "fév-" + std::to_string(i), 10.0f * i, kLineSerie1,
                                        100.0f - 10.0f * i, kLineSerie2);
        elements.push_back(std::move(element));
    }
    std::unique_ptr<graphicClassicalView> view = DrawnLineCurves(std::move(elements), 2);
    int redraws = 0;
    view->setRedrawHandler([&] { ++redraws; });
    std::vector<std::string> heard;
    // Declared after `heard`, which its callback captures by reference, so it is destroyed first
    // and the callback does not outlive the list.
    CPChartObservation observation(CPChartNotificationCenter::DefaultCenter(), kBNRDateChange,
                                   [&](const CPChartNotification& n) { heard.push_back(n.object); });
    graphicElementsCharts* second = view->elements()[1].get();
    ClickLineView(*view, LineRectCentre(second->rect2()), 2);
    EXPECT_EQ(view->period(), 2);
    EXPECT_EQ(view->selectedElement(), second);
    EXPECT_TRUE(second->select2());
    EXPECT_FALSE(second->select1());
    EXPECT_EQ(second->nbOfClicks(), 2);
    // The notification carries the name of the clicked point in its series, not that of the
    // element's first value. One mouseDown with a count of 2 sends it once.
    EXPECT_EQ(heard, std::vector<std::string>{"fév-2"});
    EXPECT_GE(redraws, 1);

    // Beside every point: flags cleared, the element and series kept, a
    // redraw and no notification.
    redraws = 0;
    // Left of the margin of 65 and below the baseline at 50, out of reach of the squares around
    // the points.
    ClickLineView(*view, CPFloatPoint{5, 5}, 1);
    EXPECT_EQ(view->selectedElement(), second);
    EXPECT_EQ(view->period(), 2);
    EXPECT_FALSE(second->select2());
    EXPECT_EQ(heard.size(), 1u);
    EXPECT_EQ(redraws, 1);

    // By name: the first element and series bearing it.
    redraws = 0;
    view->rechercherName("fév-3");
    EXPECT_EQ(view->selectedElement(), view->elements()[2].get());
    EXPECT_EQ(view->period(), 2);
    EXPECT_TRUE(view->elements()[2]->select2());
    EXPECT_EQ(redraws, 1);
    // An unknown name clears the selection and asks for no redraw.
    redraws = 0;
    // Differs from a click beside the points, which keeps the selected element: here the pointer
    // itself becomes null. Neither search by name has sent a notification, so `heard` still holds
    // the one entry from the double click.
    view->rechercherName("mars");
    EXPECT_EQ(view->selectedElement(), nullptr);
    EXPECT_FALSE(view->elements()[2]->select2());
    EXPECT_EQ(redraws, 0);
    EXPECT_EQ(heard.size(), 1u);
}

// Keeps where named pictures were drawn.
class LineMarkerEnv : public ChartTestEnv {
public:
    // Passes the call on first, so the picture still appears in the ordinary recording. Names and
    // rectangles are kept in step, index by index.
    void DrawNamedImage(const std::string& name, const CPFloatRect& r, double opacity) override
    {
        ChartTestEnv::DrawNamedImage(name, r, opacity);
        pictures.push_back(name);
        places.push_back(r);
    }
    std::vector<std::string> pictures;
    std::vector<CPFloatRect> places;
};

TEST_F(LineChartTest, TheMarkerStandsOnTheSelectedPointOfItsSeriesOnly)
{
    // Two series, series 2 of the second element selected: the marker is
    // drawn once, its picture centred 5 right and 15 above that point.
    for (int mode : {1, 2, 6}) {
        graphicClassicalView view(CPFloatRect{0, 0, 400, kLineViewHeight});
        view.setTitle("un");
        view.setTitle2("deux");
        SetLineMode(view, mode);
        for (int i = 0; i < 3; ++i) {
            auto element = std::make_unique<graphicElementsCharts>();
            element->createTwoBarsWithName1("a", "b" + std::to_string(i), 10.0f + i, kLineSerie1, 40.0f - i,
                                            kLineSerie2);
            view.addElement(std::move(element));
        }
        graphicElementsCharts* second = view.elements()[1].get();
        view.selectElement(second, 2);
        LineMarkerEnv env;
        view.drawInEnvironment(env, view.bounds());
        // Comparing the whole list also proves the count: a marker on series 1 or on another
        // element would add an entry. It is fatal, because places[0] is read next.
        ASSERT_EQ(env.pictures, std::vector<std::string>{"onYellow"}) << mode;
        // Read after the draw, so the point already includes the shift its series has in this
        // mode, and one formula serves all three.
        const CPFloatPoint point = LineRectCentre(second->rect2());
        const CPFloatRect& r = env.places[0];
        // The picture is 16 by 16, so its left edge is 8 before the centre. r.y is its top edge in
        // the downward space; flipped, that is 8 above the centre, which itself stands 15 above
        // the point.
        EXPECT_FLOAT_EQ(float(r.x), float(point.x + 5 - 8)) << mode;
        EXPECT_FLOAT_EQ(float(kLineViewHeight - r.y), float(point.y + 15 + 8)) << mode;
        EXPECT_EQ(r.width, 16.0);
        EXPECT_EQ(r.height, 16.0);
    }
}

TEST_F(LineChartTest, AllValuesZeroLieOnTheBaselineAndAnEmptyViewDrawsNothing)
{
    graphicClassicalView empty(CPFloatRect{0, 0, 400, kLineViewHeight});
    ChartTestEnv nothing;
    // Called outside drawInEnvironment, on a view that has not been given an environment yet. With
    // no elements it must simply return.
    empty.drawClassical(empty.bounds());
    empty.drawInEnvironment(nothing, empty.bounds());
    // Only the white background.
    EXPECT_EQ(nothing.paths.size(), 1u);

    for (int mode : {1, 2}) {
        graphicClassicalView view(CPFloatRect{0, 0, 400, kLineViewHeight});
        view.setDecrochage(0);
        SetLineMode(view, mode);
        view.addElement(LinePoint("a", 0));
        view.addElement(LinePoint("b", 0));
        ChartTestEnv env;
        view.drawInEnvironment(env, view.bounds());
        for (const auto& element : view.elements()) {
            const CPFloatPoint p = LineRectCentre(element->rect1());
            // With all values zero the value range could collapse to nothing, and dividing by it
            // would give infinite or undefined places. This check catches that before the exact
            // height is compared.
            EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << mode;
            // The baseline at 50, moved up by the series' depth of 16.
            EXPECT_FLOAT_EQ(float(p.y), 66.0f) << mode;
        }
    }
}

}  // namespace
