/*
 * Checks the bar chart view: where bars are hit, how their labels are placed, and how clicks and
 * name searches change the selection. Drawing into a recording environment also stores each bar's
 * hit rectangle in its element, so a test draws before it clicks on a bar, or sets the rectangles
 * by hand. A click on a bar updates the selection and posts a notification through the shared
 * default centre, which the tests watch with a scoped observation.
 */
#include "framework/charts/CPChartNotificationCenter.h"
#include "framework/charts/graphicChartsView.h"
#include "tests/framework/charts/ChartTestEnv.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

const CPRGBAColor kGreen{0.0f, 0.6f, 0.0f, 0.8f};

std::unique_ptr<graphicElementsCharts> OneBar(const std::string& name, float value)
{
    auto element = std::make_unique<graphicElementsCharts>();
    element->createOneBarWithName(name, value, kGreen);
    return element;
}

// A click at a point of the view's upward space, as the host gives it.
void ClickAt(graphicChartsView& view, CPFloatPoint p, int count)
{
    // Hit rectangles measure y upwards while mouseDown takes it downwards, so y is flipped: in a
    // view 300 high, 60 becomes 240.
    view.mouseDown(CPFloatPoint{p.x, view.bounds().height - p.y}, count);
}

CPFloatPoint Centre(const CPFloatRect& r)
{
    return CPFloatPoint{r.x + r.width / 2, r.y + r.height / 2};
}

TEST(BarChartView, ABarIsHitOverItsFrontFaceAndItsDepthAboveIt)
{
    // 400 × 300 with margins 65 and 80, depth 50, tilt 10: one slot from 65
    // to 320, indented by 12.75; baseline 60 at the left, 50 at the right;
    // 190 of plot height.
    struct Case {
        float value;
        CPFloatRect hit;
    };
    // The single bar takes the full 190 of plot height whatever its value. The positive one is hit
    // from y 50 to 300; the negative one works out at y 60 with a height of 50 - 60 + 190 + 50 =
    // 230. The width is the slot's 255 less two indents of 12.75.
    const Case cases[] = {
        {100.0f, {77.75, 50, 229.5, 190 + 10 + 50}},  // from D up to B, plus the depth
        {-100.0f, {77.75, 60 - 190 + 190, 229.5, 50 - 60 + 190 + 50}},
    };
    for (const Case& c : cases) {
        graphicChartsView view(CPFloatRect{0, 0, 400, 300});
        view.addElement(OneBar("Loyer", c.value));
        ChartTestEnv env;
        view.drawInEnvironment(env, view.bounds());
        // The rectangle is read after drawing because drawing computes it.
        const CPFloatRect hit = view.elements()[0]->rect1();
        EXPECT_FLOAT_EQ(float(hit.x), float(c.hit.x)) << c.value;
        EXPECT_FLOAT_EQ(float(hit.y), float(c.hit.y)) << c.value;
        EXPECT_FLOAT_EQ(float(hit.width), float(c.hit.width)) << c.value;
        EXPECT_FLOAT_EQ(float(hit.height), float(c.hit.height)) << c.value;
        // Six shaded faces.
        EXPECT_EQ(env.Calls({"DrawAxialShading"}).size(), 6u);
    }
}

// Draws one bar from x 0 to `width` in a chart of range 0 to 100.
class OneBarView : public graphicChartsView {
public:
    OneBarView() : graphicChartsView(CPFloatRect{0, 0, 400, 300}) {}
    // Replacing the whole drawing leaves out axes and names, so the bar's label is the one text
    // recorded.
    void drawRect(const CPFloatRect& r) override
    {
        drawOneBar(value, share, 0.0f, 0.0f, width, 0.0f, 0.0f, 0.0f, 0.0f, 100.0f, r, 0.5f, 0.5f, 0.5f, 1.0f,
                   false, 2);
    }
    float value = 50.0f;
    float share = 0.0f;
    float width = 100.0f;
};

TEST(BarChartView, ValueLabelsStandAtAnAngleOrUpright)
{
    // Labels are 10 high (size 10).
    struct Case {
        float value;
        float share;
        bool percentages;
        float width;
        const char* label;
        double angle;
        double rise;  // above the baseline, upwards
    };
    // The label leans at 65 degrees on a bar wider than 15 and stands upright at 15 or less. With
    // percentages on, the text shows the rounded share, 12.6 giving "13 %", but the height still
    // follows the value. A value of 50 in the range of 100 rises 190 × 50 / 100 = 95. The float
    // 1.255f lies just below 1.255, hence "1.25".
    const Case cases[] = {
        {50.0f, 0.0f, false, 15.1f, "50", 65.0, 10 + 95},
        {50.0f, 0.0f, false, 15.0f, "50", 90.0, 10 + 95},
        {12.345f, 12.6f, true, 100.0f, "13 %", 65.0, 10 + 190 * 12.345 / 100},
        {0.0f, 0.0f, false, 100.0f, "0", 65.0, 10},
        {1.255f, 0.0f, false, 100.0f, "1.25", 65.0, 10 + 190 * 1.255 / 100},
    };
    for (const Case& c : cases) {
        OneBarView view;
        view.value = c.value;
        view.share = c.share;
        view.width = c.width;
        view.setPourcentages(c.percentages);
        ChartTestEnv env;
        view.drawInEnvironment(env, view.bounds());
        ASSERT_EQ(env.texts.size(), 1u) << c.label;
        EXPECT_EQ(env.texts[0].text, c.label);
        EXPECT_EQ(env.texts[0].angle, c.angle) << c.label;
        EXPECT_FLOAT_EQ(float(env.texts[0].at.x), c.width / 2 + 5.0f) << c.label;
        // The recorded y runs downwards from the top of the 300-high view, so it is turned round
        // before the comparison.
        EXPECT_NEAR(300 - env.texts[0].at.y, c.rise, 1e-3) << c.label;
    }

    OneBarView hidden;
    hidden.setDisplayValues(false);
    ChartTestEnv env;
    hidden.drawInEnvironment(env, hidden.bounds());
    EXPECT_TRUE(env.texts.empty());
}

TEST(BarChartView, OverlappingBarsGoToTheEarlierElement)
{
    graphicChartsView view(CPFloatRect{0, 0, 400, 300});
    view.addElement(OneBar("first", 1.0f));
    view.addElement(OneBar("second", 1.0f));
    // Drawing would place the bars side by side, so the rectangles are set by hand. They overlap
    // from 50 to 110 both ways, and the click at 60, 60 lies in both.
    view.elements()[0]->setRect1(CPFloatRect{10, 10, 100, 100});
    view.elements()[1]->setRect1(CPFloatRect{50, 50, 100, 100});
    std::vector<std::string> posted;
    // The handler refers to the vector, so the observation is declared after it and is destroyed
    // first.
    CPChartObservation observation(CPChartNotificationCenter::DefaultCenter(), kBNRDateChange,
                                   [&](const CPChartNotification& n) { posted.push_back(n.object); });
    ClickAt(view, CPFloatPoint{60, 60}, 1);
    EXPECT_EQ(view.selectedElement(), view.elements()[0].get());
    EXPECT_EQ(posted, std::vector<std::string>{"first"});
}

TEST(BarChartView, AClickOutsideEveryBarClearsTheFlagsAndPostsNothing)
{
    graphicChartsView view(CPFloatRect{0, 0, 400, 300});
    view.addElement(OneBar("Loyer", 100.0f));
    ChartTestEnv env;
    view.drawInEnvironment(env, view.bounds());
    graphicElementsCharts* element = view.elements()[0].get();
    // The bar starts selected so that the click has a flag to clear. The redraw handler is set
    // after this, so it counts the click's redraw alone.
    view.selectElement(element, 1);
    int redraws = 0;
    view.setRedrawHandler([&redraws] { ++redraws; });
    int posts = 0;
    CPChartObservation observation(CPChartNotificationCenter::DefaultCenter(), kBNRDateChange,
                                   [&](const CPChartNotification&) { ++posts; });

    ClickAt(view, CPFloatPoint{5, 5}, 1);
    EXPECT_FALSE(element->select1());
    // A click beside the bars clears the flag but keeps the selected element, unlike a search that
    // finds nothing.
    EXPECT_EQ(view.selectedElement(), element);
    EXPECT_EQ(posts, 0);
    EXPECT_EQ(redraws, 1);
}

TEST(BarChartView, ADoubleClickSelectsTheBarAndNotifiesInsideTheClick)
{
    graphicChartsView view(CPFloatRect{0, 0, 600, 400});
    for (int i = 1; i <= 3; ++i) {
        auto element = std::make_unique<graphicElementsCharts>();
        element->createTwoBarsWithName1("name1-" + std::to_string(i), "name2-" + std::to_string(i), 10.0f * i,
                                        kGreen, 20.0f * i, kGreen);
        view.addElement(std::move(element));
    }
    ChartTestEnv env;
    view.drawInEnvironment(env, view.bounds());
    graphicElementsCharts* third = view.elements()[2].get();

    // True just while mouseDown runs, which lets the handler prove that the notification arrives
    // inside the click and not later.
    bool clicking = false;
    struct Heard {
        std::string object;
        const void* sender;
        bool duringClick;
        bool selected;
        int clicks;
    };
    std::vector<Heard> heard;
    CPChartObservation observation(CPChartNotificationCenter::DefaultCenter(), kBNRDateChange,
                                   [&](const CPChartNotification& n) {
                                       // The state is sampled in the handler: the flag and the
                                       // click count must be set before the notification goes out,
                                       // since observers read them.
                                       heard.push_back({n.object, n.sender, clicking, third->select2(),
                                                        third->nbOfClicks()});
                                   });
    clicking = true;
    ClickAt(view, Centre(third->rect2()), 2);
    clicking = false;

    // The period follows the bar that was hit, here the second of its element.
    EXPECT_EQ(view.period(), 2);
    EXPECT_EQ(view.selectedElement(), third);
    EXPECT_TRUE(third->select2());
    EXPECT_FALSE(third->select1());
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].object, "name2-3");
    EXPECT_EQ(heard[0].sender, &view);
    EXPECT_TRUE(heard[0].duringClick);
    EXPECT_TRUE(heard[0].selected);
    EXPECT_EQ(heard[0].clicks, 2);

    // The second names now stand under every slot.
    ChartTestEnv again;
    // A new environment keeps the texts of the first drawing out of the search; the old one still
    // holds the first names.
    view.drawInEnvironment(again, view.bounds());
    EXPECT_NE(again.FindText("name2-1"), nullptr);
    EXPECT_EQ(again.FindText("name1-1"), nullptr);
}

TEST(BarChartView, SteppedSlabsTakeTheirDepthBandsAndTheWholeSlotWidth)
{
    graphicChartsView view(CPFloatRect{0, 0, 400, 300});
    auto element = std::make_unique<graphicElementsCharts>();
    element->createStepsWithName1("a", "b", "c", 30.0f, kGreen, 60.0f, kGreen, 90.0f, kGreen);
    view.addElement(std::move(element));
    ChartTestEnv env;
    view.drawInEnvironment(env, view.bounds());
    const graphicElementsCharts& steps = *view.elements()[0];
    // Bands 0-16, 16-32, 32-48: the slabs' hit rectangles start that far right.
    EXPECT_FLOAT_EQ(float(steps.rect2().x - steps.rect1().x), 16.0f);
    EXPECT_FLOAT_EQ(float(steps.rect3().x - steps.rect1().x), 32.0f);
    // The slabs span the slot's full 400 - 65 - 80 = 255, without the indent of a plain bar.
    EXPECT_FLOAT_EQ(float(steps.rect1().width), 255.0f);
    // Every slab's label, whatever the display options.
    EXPECT_NE(env.FindText("30"), nullptr);
    EXPECT_NE(env.FindText("90"), nullptr);
    // Three slabs of six shaded faces each.
    EXPECT_EQ(env.Calls({"DrawAxialShading"}).size(), 18u);
}

TEST(BarChartView, ASearchByNameSelectsTheFirstBarOfThatName)
{
    graphicChartsView view(CPFloatRect{0, 0, 400, 300});
    view.addElement(OneBar("Loyer", 1.0f));
    auto two = std::make_unique<graphicElementsCharts>();
    two->createTwoBarsWithName1("Gaz", "Eau", 1.0f, kGreen, 2.0f, kGreen);
    view.addElement(std::move(two));
    // The name belongs to the second bar of the second element, so the search sets the period to 2
    // as well as the selection.
    view.rechercherName("Eau");
    EXPECT_EQ(view.selectedElement(), view.elements()[1].get());
    EXPECT_EQ(view.period(), 2);
    EXPECT_TRUE(view.elements()[1]->select2());

    view.rechercherName("Électricité");
    // A name that no bar has drops the previous selection completely, both the element and its
    // flag.
    EXPECT_EQ(view.selectedElement(), nullptr);
    EXPECT_FALSE(view.elements()[1]->select2());
}

}  // namespace
