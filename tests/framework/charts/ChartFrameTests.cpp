/*
 * Draws bar charts into a recording environment and picks the frame's parts out of the record:
 * graduations by their tick position and label angle, element names by their slant of 45 degrees.
 * Graduations does the drawing and pairs ticks with labels, and ExpectGraduations compares the
 * result with a list in drawing order. The environment stays with the test, which can go on to
 * check its paths and texts.
 */
#include "framework/charts/graphicChartsView.h"
#include "tests/framework/charts/ChartTestEnv.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>

namespace {

struct Graduation {
    std::string label;
    double width;
};

// The graduations of a bar chart of one-bar elements of those values, in
// drawing order: each tick (a stroke that starts 6 points left of the value
// axis) with the label drawn after it.
std::vector<Graduation> Graduations(ChartTestEnv& env, std::initializer_list<float> values)
{
    graphicChartsView view(CPFloatRect{0, 0, 500, 400});
    // Values written at the bars would otherwise be recorded too and could be taken for graduation
    // labels, which are told apart only by their angle of 0.
    view.setDisplayValues(false);
    for (float value : values) {
        auto element = std::make_unique<graphicElementsCharts>();
        element->createOneBarWithName("x", value, CPRGBAColor{0.0f, 0.5f, 0.0f, 0.8f});
        view.addElement(std::move(element));
    }
    view.drawInEnvironment(env, view.bounds());

    std::vector<Graduation> ticks;
    for (const ChartPath& p : env.paths)
        if (!p.filled && p.points.size() == 4 && p.points[0].x == margin_left - 6.0)
            ticks.push_back(Graduation{"", p.width});
    std::vector<std::string> labels;
    for (const ChartText& t : env.texts)
        if (t.angle == 0.0)
            labels.push_back(t.text);
    // A function that returns a value cannot use ASSERT, so a mismatch is only recorded here and
    // the loop below stops at the shorter list.
    EXPECT_EQ(ticks.size(), labels.size());
    for (std::size_t i = 0; i < ticks.size() && i < labels.size(); ++i)
        ticks[i].label = labels[i];
    return ticks;
}

void ExpectGraduations(const std::vector<Graduation>& actual, const std::vector<Graduation>& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(actual[i].label, expected[i].label) << i;
        EXPECT_FLOAT_EQ(float(actual[i].width), float(expected[i].width)) << expected[i].label;
    }
}

TEST(ChartFrame, ThePowerOfTenBelowTheLargestValueStepsTheScale)
{
    ChartTestEnv env;
    // The step is 1000, the power of ten below 4500. Four whole steps fit, numbered from 0, so the
    // labels end at 3000.
    ExpectGraduations(Graduations(env, {4500.0f, 0.0f}),
                      {{"0", 1.0}, {"1000", 0.2}, {"2000", 0.2}, {"3000", 0.2}});
}

TEST(ChartFrame, NegativeGraduationsMirrorThePositiveOnesWithinTheRange)
{
    ChartLayoutGuard guard;
    line_width = 2.0f;
    ChartTestEnv env;
    // With a line_width of 2, positive ticks are 0.2 and negative ones 0.3 of it, while -5 gets
    // the full 2 and zero stays at 1. The largest magnitude, 7, gives steps 0 to 6; each is drawn
    // on both sides until the range ends, so after 3 only negative ones follow.
    ExpectGraduations(Graduations(env, {-7.0f, 3.0f}),
                      {{"0", 1.0}, {"1", 0.4}, {"-1", 0.6}, {"2", 0.4}, {"-2", 0.6}, {"3", 0.4}, {"-3", 0.6},
                       {"-4", 0.6}, {"-5", 2.0}, {"-6", 0.6}});
}

TEST(ChartFrame, ValuesBelowOneInMagnitudeGetNoGraduation)
{
    ChartTestEnv env;
    EXPECT_TRUE(Graduations(env, {0.5f, -0.25f}).empty());
    EXPECT_FALSE(env.paths.empty());
}

TEST(ChartFrame, AllValuesZeroDrawTheFrameWithEveryValueOnTheBaseline)
{
    ChartTestEnv env;
    EXPECT_TRUE(Graduations(env, {0.0f, 0.0f}).empty());
    ASSERT_FALSE(env.paths.empty());
    // A range of 0 to 0 has no height to scale by, and a division by it would show up here as an
    // infinite or undefined coordinate.
    for (const ChartPath& p : env.paths)
        for (const CPFloatPoint& point : p.points)
            ASSERT_TRUE(std::isfinite(point.x) && std::isfinite(point.y));
    for (const std::string& call : env.Log())
        ASSERT_EQ(call.find("nan"), std::string::npos) << call;
    // The baseline runs from (65, 60) to (420, 50) upwards, 400 high.
    EXPECT_DOUBLE_EQ(env.paths[1].points[0].y, 340.0);
    EXPECT_DOUBLE_EQ(env.paths[1].points[1].y, 350.0);
}

TEST(ChartFrame, NothingButBackgroundWithoutElements)
{
    ChartTestEnv env;
    EXPECT_TRUE(Graduations(env, {}).empty());
    EXPECT_EQ(env.paths.size(), 1u);
    EXPECT_TRUE(env.texts.empty());
}

TEST(ChartFrame, NamesOfTheSelectedElementAreBoldUnderEverySlotThatShowsThem)
{
    graphicChartsView view(CPFloatRect{0, 0, 500, 400});
    for (const char* name : {"Loyer", "Courses", "Loyer"}) {
        auto element = std::make_unique<graphicElementsCharts>();
        element->createOneBarWithName(name, 10.0f, CPRGBAColor{});
        view.addElement(std::move(element));
    }
    view.selectElement(view.elements()[0].get(), 1);
    ChartTestEnv env;
    view.drawInEnvironment(env, view.bounds());
    std::vector<std::pair<std::string, bool>> names;
    for (const ChartText& t : env.texts)
        if (t.angle == 45.0)
            names.emplace_back(t.text, t.outline);
    // The third element is not the selected one, but it bears the same name, and boldness goes by
    // the name.
    const std::vector<std::pair<std::string, bool>> expected = {{"Loyer", true}, {"Courses", false}, {"Loyer", true}};
    EXPECT_EQ(names, expected);
}

}  // namespace
