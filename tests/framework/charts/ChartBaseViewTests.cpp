/*
 * Draws chart views into recording environments and checks the numbers that come out: value range,
 * hit tests, selection flags, print scaling, legend layout, face shading and image placement. A
 * drawing test sets up a view, calls drawInEnvironment, then reads back the paths, texts or call
 * strings the environment kept. The margins and line_width are globals that a print pass scales,
 * so setPrinting has to be followed by resetPrinting with the same rectangle before the next
 * screen drawing.
 */
#include "framework/charts/graphicBaseView.h"
#include "framework/charts/graphicChartsView.h"
#include "tests/framework/charts/ChartTestEnv.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

const CPRGBAColor kRed{1.0f, 0.0f, 0.0f, 0.8f};

// A type other than 1, 2 or 3 gives the steps kind. Values 2 and 3 are set again once the bars are
// made, so even a one-bar element carries them: Element(1, -5, 900, 900) holds two values of 900
// that the range must leave out.
std::unique_ptr<graphicElementsCharts> Element(short type, float v1, float v2 = 0.0f, float v3 = 0.0f)
{
    auto element = std::make_unique<graphicElementsCharts>();
    if (type == 1)
        element->createOneBarWithName("a", v1, kRed);
    else if (type == 2)
        element->createTwoBarsWithName1("a", "b", v1, kRed, v2, kRed);
    else if (type == 3)
        element->createThreeBarsWithName1("a", "b", "c", v1, kRed, v2, kRed, v3, kRed);
    else
        element->createStepsWithName1("a", "b", "c", v1, kRed, v2, kRed, v3, kRed);
    element->setValue2(v2);
    element->setValue3(v3);
    return element;
}

TEST(ChartBaseView, TheRangeTakesTheValuesOfEachKindAndAlwaysHoldsZero)
{
    struct Case {
        short type;
        float v1, v2, v3;
        float lowest, highest;
    };
    // Zero is one end of the range when the drawn values share a sign: -5 and -9 give -9 to 0,
    // while 4, 8 and 12 give 0 to 12. The 900 of the two-bar row is a third value, which that kind
    // does not draw.
    const Case cases[] = {
        {1, -5.0f, 900.0f, 900.0f, -5.0f, 0.0f},  // values 2 and 3 of one bar are not drawn
        {2, -5.0f, -9.0f, 900.0f, -9.0f, 0.0f},
        {3, 4.0f, 8.0f, 12.0f, 0.0f, 12.0f},
        {4, -1.0f, -2.0f, -30.0f, -30.0f, 0.0f},
    };
    for (const Case& c : cases) {
        graphicBaseView view(CPFloatRect{0, 0, 400, 300});
        view.addElement(Element(c.type, c.v1, c.v2, c.v3));
        EXPECT_EQ(view.ymin(), c.lowest) << c.type;
        EXPECT_EQ(view.ymax(), c.highest) << c.type;
    }
    const graphicBaseView empty(CPFloatRect{0, 0, 400, 300});
    EXPECT_EQ(empty.ymin(), 0.0f);
    EXPECT_EQ(empty.ymax(), 0.0f);
}

TEST(ChartBaseView, PointsOnTheBordersAreInside)
{
    const graphicBaseView view(CPFloatRect{0, 0, 400, 300});
    const CPFloatRect r{10, 20, 30, 40};
    struct Case {
        CPFloatPoint p;
        bool inside;
    };
    const Case cases[] = {{{25, 60}, true},  {{40, 60}, true},   {{10, 20}, true},
                          {{40.01, 30}, false}, {{25, 60.01}, false}, {{9.99, 30}, false}};
    for (const Case& c : cases)
        EXPECT_EQ(view.pointIsInRect(c.p, r), c.inside) << c.p.x << "," << c.p.y;
}

TEST(ChartBaseView, SelectionKeepsOneFlagAndAddingAnElementClearsIt)
{
    graphicBaseView view(CPFloatRect{0, 0, 400, 300});
    int redraws = 0;
    view.setRedrawHandler([&redraws] { ++redraws; });
    view.addElement(Element(3, 1, 2, 3));
    // The view owns the element through a unique_ptr, so its address holds when a second element
    // is added, and this pointer serves to the end of the test.
    graphicElementsCharts* first = view.elements()[0].get();
    view.selectElement(first, 2);
    EXPECT_TRUE(first->select2());
    EXPECT_FALSE(first->select1() || first->select3());
    EXPECT_EQ(view.period(), 2);
    EXPECT_EQ(redraws, 1);

    // A null element clears the flags and the selection but leaves the period at 2, although 3 is
    // passed with it.
    view.selectElement(nullptr, 3);
    EXPECT_FALSE(first->select2());
    EXPECT_EQ(view.selectedElement(), nullptr);
    EXPECT_EQ(view.period(), 2);

    view.selectElement(first, 1);
    view.addElement(Element(1, 5));
    EXPECT_FALSE(first->select1());
    EXPECT_EQ(view.selectedElement(), nullptr);
}

TEST(ChartBaseView, APrintPassScalesSizesAndPutsBackTheExactValues)
{
    ChartLayoutGuard guard;
    graphicBaseView view(CPFloatRect{0, 0, 400, 300});
    const float margins[] = {margin_left, margin_right, margin_top, margin_bottom, line_width};

    // The scale comes from the widths alone: 400 against 400 gives 1 in spite of the height of
    // 1000, so nothing grows.
    const CPFloatRect sameWidth{0, 0, 400, 1000};
    view.setPrinting(sameWidth);
    EXPECT_EQ(view.profondeur(), 50);
    EXPECT_EQ(margin_left, margins[0]);
    view.resetPrinting(sameWidth);

    // The width of 1666.67 against 400 gives a factor of 4.1667. profondeur goes from 50 to 208.33
    // and is cut to 208; decrochageValue goes from 10 to 41.67, which decrochage gives as 41.
    const CPFloatRect print{0, 0, 400 * 300 / 72.0, 300 * 300 / 72.0};
    view.setPrinting(print);
    EXPECT_EQ(view.profondeur(), 208);
    EXPECT_FLOAT_EQ(view.decrochageValue(), 41.666668f);
    EXPECT_EQ(view.decrochage(), 41);
    EXPECT_FLOAT_EQ(margin_left, margins[0] * 300.0f / 72.0f);
    EXPECT_FLOAT_EQ(view.size(), 10.0f * 300.0f / 72.0f);
    EXPECT_FLOAT_EQ(view.attributesTitle().size, 12.0f * 300.0f / 72.0f);
    view.resetPrinting(print);

    // Dividing by the factor would not bring the old values back: 208 / 4.1667 is 49.92, which
    // would be cut to 49. Hence the exact comparisons from here on.
    EXPECT_EQ(view.profondeur(), 50);
    EXPECT_EQ(view.decrochageValue(), 10.0f);
    EXPECT_EQ(view.size(), 10.0f);
    EXPECT_EQ(view.attributes().size, 10.0);
    const float after[] = {margin_left, margin_right, margin_top, margin_bottom, line_width};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(after[i], margins[i]) << i;
}

TEST(ChartBaseView, TheLegendHasALineForEachNamedSerieInABoxAsWideAsTheWidestTitle)
{
    struct Case {
        const char* title2;
        int lines;
        double widest;
    };
    // A character counts as 6 wide, so "Frais" takes 30 and "Recettes du mois" 96. An empty second
    // title gets no line, and the box then fits the first title alone.
    const Case cases[] = {{"", 1, 5 * 6.0}, {"Recettes du mois", 2, 16 * 6.0}};
    for (const Case& c : cases) {
        graphicChartsView view(CPFloatRect{0, 0, 400, 300});
        view.setTitle2(c.title2);
        view.setTitle("Frais");
        view.setColor(CPRGBAColor{0.0f, 0.0f, 1.0f, 0.3f});
        ChartTestEnv env;
        view.drawInEnvironment(env, view.bounds());

        std::vector<ChartText> titles;
        for (const ChartText& t : env.texts)
            if (t.font.family == "Times")
                titles.push_back(t);
        ASSERT_EQ(int(titles.size()), c.lines) << c.title2;
        EXPECT_EQ(titles[0].text, "Frais");
        EXPECT_TRUE(titles[0].font.bold);  // the period's line
        // Lines 1.5 and 2.5 title heights (12) below the top, on their line's bottom plus the descent.
        EXPECT_DOUBLE_EQ(titles[0].at.y, 1.5 * 12 - 3);
        // The first line is placed from the widest title, not from its own width: 400 - 96 - 80 =
        // 224 with both titles, 290 when "Frais" stands alone.
        EXPECT_DOUBLE_EQ(titles[0].at.x, 400 - c.widest - 80);
        if (c.lines == 2) {
            EXPECT_DOUBLE_EQ(titles[1].at.y, 2.5 * 12 - 3);
        }

        // The box: the first fill after the white background.
        std::vector<ChartPath> fills;
        for (const ChartPath& p : env.paths)
            if (p.filled)
                fills.push_back(p);
        ASSERT_GE(fills.size(), 2u);
        const ChartPath& box = fills[1];
        // With a widest title of 30 the box starts at 270.2 and is 12 + 30 + 10.8 = 52.8 wide.
        EXPECT_NEAR(box.points[1].x - box.points[0].x, 12 + c.widest + 0.9 * 12, 1e-4) << c.title2;
        EXPECT_NEAR(box.points[0].x, 400 - c.widest - 80 - 9 - 0.9 * 12, 1e-4);
    }
}

TEST(ChartBaseView, NoLegendWithoutAFirstTitle)
{
    graphicChartsView view(CPFloatRect{0, 0, 400, 300});
    view.setTitle2("Recettes");
    ChartTestEnv env;
    view.drawInEnvironment(env, view.bounds());
    EXPECT_TRUE(env.texts.empty());
    EXPECT_EQ(env.paths.size(), 1u);  // the white background
}

// Draws one face with the corners and colour it is given.
class FaceView : public graphicBaseView {
public:
    FaceView() : graphicBaseView(CPFloatRect{0, 0, 400, 300}) {}
    void drawRect(const CPFloatRect&) override { drawPlan(p1, p2, p3, p4, 0.5f, 0.2f, 0.9f, 0.8f); }
    CPFloatPoint p1, p2, p3, p4;
};

TEST(ChartBaseView, AFaceIsShadedFromLighterToDarkerAlongAVerticalAxisInsideItself)
{
    struct Case {
        CPFloatPoint p1, p2, p3, p4;
        const char* axis;  // in the environment's downward space
    };
    // The environment measures y downwards in a view 300 high, so in the first case p4 at 30 and
    // p2 at 100 become 270 and 200. The axis stands at x 50, on the side of p3 and p4.
    const Case cases[] = {
        {{10, 10}, {10, 100}, {50, 120}, {50, 30}, "50:270,50:200"},  // p3 above p1: from p4 up to p2
        {{10, 100}, {10, 10}, {50, 5}, {50, 90}, "50:295,50:200"},    // otherwise from p3 up to p1
    };
    for (const Case& c : cases) {
        FaceView view;
        view.p1 = c.p1;
        view.p2 = c.p2;
        view.p3 = c.p3;
        view.p4 = c.p4;
        CPRecordingGraphicEnv env;
        view.drawInEnvironment(env, view.bounds());
        const std::vector<std::string> calls = env.Calls({"ClipToPath", "DrawAxialShading", "StrokePath"});
        ASSERT_EQ(calls.size(), 3u);
        // The lighter end adds 0.37 to each of 0.5, 0.2 and 0.9, and the darker end takes off
        // about 0.093; alpha stays 0.8. The 1.27 shows that components reach the environment
        // without being held to 1.
        EXPECT_EQ(calls[1], std::string("DrawAxialShading(") + c.axis +
                                ",(0.87,0.57,1.27,0.8),(0.407071,0.107071,0.80707,0.8))");
        EXPECT_EQ(env.Calls({"SetDropShadow"}), std::vector<std::string>{"SetDropShadow(2,-2,3,(1,1,1,0.5))"});
    }
}

class FakeImage final : public CPOffscreenImage {
public:
    int Width() const override { return 3000; }
    int Height() const override { return 1500; }
    CPGraphicEnv& Environment() override { return env; }
    const unsigned char* Pixels() override { return nullptr; }
    long BytesPerRow() const override { return 0; }
    CPRecordingGraphicEnv env;
};

TEST(ChartImageView, AnImageMadeAt300DpiShowsScaledToFitAgainstTheTop)
{
    // At 300 dots per inch the image is 720 by 360 points, too wide for 400, so it shrinks to 400
    // by 200 with its proportions kept. The origin 0:0 is the top in the environment's downward
    // space, which leaves the lower 200 empty.
    EPSPDFView view(CPFloatRect{0, 0, 400, 400});
    view.setImage(std::make_unique<FakeImage>());
    CPRecordingGraphicEnv env;
    view.drawInEnvironment(env, CPFloatRect{0, 0, 400, 400});
    const std::vector<std::string> calls = env.Calls({"DrawOffscreenImage"});
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_NE(calls[0].find(",0:0:400x200,0:0:3000x1500,0.9,\"over\")"), std::string::npos) << calls[0];
}

}  // namespace
