// The pie chart view composed into a recording environment, over images
// that record what the scene draws into them: image sizes and label fonts
// for a view's size, labels, titles and when the scene is rendered again.

#include "framework/charts/CPChartNotificationCenter.h"
#include "framework/charts/camembert.h"
#include "framework/drawing/CPDrawingPlatform.h"
#include "tests/framework/charts/ChartTestEnv.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace {

// Every image owns its own ChartTestEnv, so what the scene draws into the picture is kept apart
// from what the view draws into the environment passed to drawInEnvironment. The pixels stay zero
// whatever is drawn.
class RecordedImage final : public CPOffscreenImage {
public:
    // Only one row of pixels is allocated, 4 bytes each; the cast to size_t comes before the
    // multiplication so that it isn't done in int.
    RecordedImage(int width, int height) : mWidth(width), mHeight(height), mPixels(std::size_t(width) * 4, 0) {}
    int Width() const override { return mWidth; }
    int Height() const override { return mHeight; }
    CPGraphicEnv& Environment() override { return env; }
    // One transparent row for every row.
    const unsigned char* Pixels() override { return mPixels.data(); }
    // With a stride of zero every row starts at the same address, which keeps a reader inside the
    // single row allocated by the constructor. A real stride would lead past the buffer from row 1
    // on.
    long BytesPerRow() const override { return 0; }
    ChartTestEnv env;

private:
    int mWidth;
    int mHeight;
    std::vector<unsigned char> mPixels;
};

// Installs itself as the drawing platform for its lifetime and puts the previous one back at the
// end. Each test declares it before the view, so it is there for every drawing and is destroyed
// after the view.
class RecordedImages final : public CPDrawingPlatform {
public:
    RecordedImages() : mPrevious(CPSetDrawingPlatform(this)) {}
    ~RecordedImages() override { CPSetDrawingPlatform(mPrevious); }
    void SetCursor(CPPlatformCursor) override {}
    void PushCursor(CPPlatformCursor) override {}
    void PopCursor() override {}
    bool GetMainScreenFrame(double*, double*, double*, double*) override { return false; }
    bool WaitForLeftDragOrRelease() override { return false; }
    void GetMousePosition(double*, double*) override {}
    unsigned short GetFontNumber(const unsigned char*) override { return 0; }
    bool GetFontName(unsigned short, unsigned char*) override { return false; }
    // Whatever the view asks for here is a RecordedImage; the static_cast in sceneOf depends on
    // that.
    std::unique_ptr<CPOffscreenImage> MakeOffscreenImage(int width, int height) override
    {
        return std::make_unique<RecordedImage>(width, height);
    }

private:
    CPDrawingPlatform* mPrevious;
};

const CPRGBAColor kPieColors[3] = {{0.8f, 0.1f, 0.1f, 0.8f}, {0.1f, 0.2f, 0.8f, 0.8f}, {0.1f, 0.7f, 0.2f, 0.8f}};

// One serie: each value's slice follows the one before from angle 0.
void addPieSerie(camembert& view, const std::vector<std::pair<std::string, float>>& entries)
{
    // Magnitudes are summed, so a negative value would still take up its share of the circle. At
    // least one entry must be non-zero, because total is the divisor of every angle.
    float total = 0.0f;
    for (const auto& e : entries)
        total += std::fabs(e.second);
    float before = 0.0f;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        auto element = std::make_unique<graphicElementsCamemberts>();
        // The start angle has to be taken before the running sum grows; the end angle below uses
        // the sum after it. With 10, 20, 70 the second slice runs from 2π * 0.1 to 2π * 0.3.
        const float from = float(2 * std::numbers::pi) * before / total;
        before += std::fabs(entries[i].second);
        element->createOnePortionOfCamembertWithName(entries[i].first, entries[i].second, kPieColors[i % 3], from,
                                                     float(2 * std::numbers::pi) * before / total, 0, 0, 0);
        element->setPrecision(2);
        // The percentage keeps the sign of the value, unlike the angles, which come from
        // magnitudes.
        element->setPourcentage1(100.0f * entries[i].second / total);
        // The view takes ownership here, so tests that need the element later go through
        // elements() or keep a raw pointer taken before the move.
        view.addElement(std::move(element));
    }
}

// Valid only once the view has been drawn, since getImage() is dereferenced unchecked. The tests
// call it anew after each drawing instead of keeping the reference.
ChartTestEnv& sceneOf(const camembert& view)
{
    return static_cast<RecordedImage*>(view.getImage())->env;
}

TEST(PieChartView, TheImageSideAndLabelSizeFollowTheViewAndTheImageFillsTheCentredSquare)
{
    RecordedImages images;
    struct Case {
        double width, height;
        int imageSide;
        double labelSize;
        const char* square;
    };
    // The square's side is the longer side of the view, centred on the shorter one: for 800x500 it
    // starts at y = (500 - 800) / 2 = -150. A side of 800 gets an image of twice that, 1600, with
    // 18-point labels, while 1200 is used as it is with 12-point labels.
    const Case cases[] = {
        {800, 500, 1600, 18, ",0:-150:800x800,0:0:1600x1600,1,\"copy\")"},
        {1200, 600, 1200, 12, ",0:-300:1200x1200,0:0:1200x1200,1,\"copy\")"},
        {500, 800, 1600, 18, ",-150:0:800x800,0:0:1600x1600,1,\"copy\")"},
    };
    for (const Case& c : cases) {
        camembert view(CPFloatRect{0, 0, c.width, c.height});
        addPieSerie(view, {{"Loyer", 10}, {"Courses", 20}, {"Voyages", 70}});
        ChartTestEnv env;
        view.drawInEnvironment(env, view.bounds());
        ASSERT_NE(view.getImage(), nullptr);
        EXPECT_EQ(view.getImage()->Width(), c.imageSide) << c.width;
        // sizeImage() is the side of the square in the view, 800 in the first case, and not the
        // 1600 pixels of the image.
        EXPECT_EQ(view.sizeImage(), float(std::max(c.width, c.height)));
        const std::vector<std::string> draws = env.Calls({"DrawOffscreenImage"});
        ASSERT_FALSE(draws.empty());
        // The expected text begins at a comma, so what the record holds before the destination
        // rectangle is left open.
        EXPECT_NE(draws[0].find(c.square), std::string::npos) << draws[0];
        const ChartText* label = sceneOf(view).FindText("20 : Courses");
        ASSERT_NE(label, nullptr) << c.width;
        EXPECT_EQ(label->font.size, c.labelSize);
        EXPECT_EQ(label->font.family, "Helvetica");
    }
}

TEST(PieChartView, LabelsShowValueOrPercentageAndNameAndAZeroValueOnlyTheSeparator)
{
    RecordedImages images;
    camembert view(CPFloatRect{0, 0, 800, 500});
    // The total is 60, which gives 12.5 / 60 = 20.83 % and 37.5 / 60 = 62.5 % in the second half
    // of the test.
    addPieSerie(view, {{"Loyer", 12.5f}, {"Rien", 0}, {"Voyages", 37.5f}, {std::string(300, 'x'), 10}});
    ChartTestEnv env;
    view.drawInEnvironment(env, view.bounds());
    EXPECT_NE(sceneOf(view).FindText("12.5 : Loyer"), nullptr);
    // For the zero value neither the number nor the name "Rien" is written, but the label itself
    // is still drawn.
    EXPECT_NE(sceneOf(view).FindText(" : "), nullptr);
    // A long name is cut with its label at 254 bytes.
    EXPECT_NE(sceneOf(view).FindText("10 : " + std::string(249, 'x')), nullptr);

    // The switch shows up in the labels only after another drawing, hence the second
    // drawInEnvironment before the texts are looked up.
    view.setPourcentages(true);
    view.drawInEnvironment(env, view.bounds());
    EXPECT_NE(sceneOf(view).FindText("21 % : Loyer"), nullptr);
    // 62.5 %, a half held exactly, is rounded away from zero as amounts are.
    EXPECT_NE(sceneOf(view).FindText("63 % : Voyages"), nullptr);
}

TEST(PieChartView, TheSceneIsRenderedAgainOnlyWhenWhatItShowsChanges)
{
    RecordedImages images;
    camembert view(CPFloatRect{0, 0, 800, 500});
    addPieSerie(view, {{"Loyer", 10}, {"Courses", 20}});
    ChartTestEnv env;
    view.drawInEnvironment(env, view.bounds());
    view.drawInEnvironment(env, view.bounds());
    view.setTitle("2026");
    view.drawInEnvironment(env, view.bounds());
    // Three drawings, one rendering: an unchanged view reuses its image, and a title doesn't count
    // as a change because titles are drawn into the view's environment and not into the image.
    EXPECT_EQ(view.renderings(), 1);

    // From here each change is followed by one drawing and the counter must rise by exactly one:
    // first for the selection, then for the longer side going from 800 to 1200, then for
    // percentages.
    view.selectElement(view.elements()[1].get(), 1);
    view.drawInEnvironment(env, view.bounds());
    EXPECT_EQ(view.renderings(), 2);
    view.setFrameSize(CPFloatSize{1200, 500});
    view.drawInEnvironment(env, view.bounds());
    EXPECT_EQ(view.renderings(), 3);
    view.setPourcentages(true);
    view.drawInEnvironment(env, view.bounds());
    EXPECT_EQ(view.renderings(), 4);
}

TEST(PieChartView, ASelectedSliceIsPulledOutAlongItsMiddleUnlessThatIsAngleZero)
{
    RecordedImages images;
    camembert view(CPFloatRect{0, 0, 1200, 1200});
    // Raw pointers kept for selectElement; the view owns the elements once they are added.
    graphicElementsCamemberts* elements[2];
    for (int k = 0; k < 2; ++k) {
        auto element = std::make_unique<graphicElementsCamemberts>();
        // The second slice's middle is angle 0.
        element->createOnePortionOfCamembertWithName(k ? "Milieu" : "Haut", 1, kPieColors[k], k ? -0.5f : 1.0f,
                                                     k ? 0.5f : 2.0f, 0, 0, 0);
        elements[k] = element.get();
        view.addElement(std::move(element));
    }
    ChartTestEnv env;
    view.drawInEnvironment(env, view.bounds());
    // Both labels are copied by value, so the comparisons don't depend on the recording surviving
    // the renderings that follow.
    const ChartText before = *sceneOf(view).FindText("1 : Haut");
    const ChartText centred = *sceneOf(view).FindText("1 : Milieu");

    view.selectElement(elements[0], 1);
    view.drawInEnvironment(env, view.bounds());
    const ChartText after = *sceneOf(view).FindText("1 : Haut");
    // Middle angle 1.5: out and up, mostly up.
    EXPECT_GT(after.at.x, before.at.x);
    // Rows run downwards, so moving up lowers y. At angle 1.5 the sine is about 14 times the
    // cosine; asking for a factor of 3 leaves room for the flattening by the tilted camera.
    EXPECT_LT(after.at.y, before.at.y - 3 * (after.at.x - before.at.x));

    view.selectElement(elements[1], 1);
    view.drawInEnvironment(env, view.bounds());
    // Compared exactly and not with a tolerance: a slice whose middle is angle 0 must get no
    // offset at all, even though it is now the selected one.
    EXPECT_EQ(sceneOf(view).FindText("1 : Milieu")->at.x, centred.at.x);
    EXPECT_EQ(sceneOf(view).FindText("1 : Milieu")->at.y, centred.at.y);
}

// The white boxes behind the titles, as (centre x, top y) in the
// environment's space.
std::vector<CPFloatPoint> titleBoxes(const ChartTestEnv& env)
{
    std::vector<CPFloatPoint> boxes;
    // A box is recognised by being filled and having four points, with points 0 and 1 on its top
    // edge. This works on the view's environment, as the slices' faces go into the image's own
    // environment.
    for (const ChartPath& path : env.paths)
        if (path.filled && path.points.size() == 4)
            boxes.push_back(CPFloatPoint{(path.points[0].x + path.points[1].x) / 2, path.points[0].y});
    return boxes;
}

TEST(PieChartTitles, OneBoxAPeriodAcrossTheTopAndNoneWithoutTheFirstTitle)
{
    RecordedImages images;
    struct Case {
        const char* titles[3];
        std::vector<double> centres;
    };
    // A box stands 6 right of its title's place.
    const Case cases[] = {
        {{"", "2025", "2026"}, {}},
        {{"2024", "", "2026"}, {200 + 6, 600 + 6}},
        {{"2024", "2025", ""}, {200 + 6, 600 + 6}},
        {{"2024", "2025", "2026"}, {800.0 / 6 + 6, 400 + 6, 4000.0 / 6 + 6}},
        {{"2024", "", ""}, {400 + 6}},
    };
    for (const Case& c : cases) {
        camembert view(CPFloatRect{0, 0, 800, 500});
        view.setTitle3(c.titles[2]);
        view.setTitle2(c.titles[1]);
        view.setTitle(c.titles[0]);
        ChartTestEnv env;
        view.drawInEnvironment(env, view.bounds());
        const std::vector<CPFloatPoint> boxes = titleBoxes(env);
        // Stops the test on a wrong count, since the loop below indexes c.centres by the boxes
        // found.
        ASSERT_EQ(boxes.size(), c.centres.size()) << c.titles[0] << "/" << c.titles[1] << "/" << c.titles[2];
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            EXPECT_NEAR(boxes[i].x, c.centres[i], 1e-3);
            // Around the top margin, 50 from the top: from e + 5 below the
            // middle of the 12-point line to 1.5 lines above that.
            EXPECT_NEAR(boxes[i].y, 50 - 12 + 0.45 * 12 + 5, 1e-3);
        }
        // The shadow is set exactly when there are boxes to draw, so the case without the first
        // title must not leave a shadow call behind.
        EXPECT_EQ(env.Calls({"SetDropShadow"}).empty(), c.centres.empty());
    }
}

TEST(PieChartTitles, TheSelectedPeriodsTitleIsBold)
{
    RecordedImages images;
    camembert view(CPFloatRect{0, 0, 900, 500});
    view.setTitle3("2026");
    view.setTitle2("2025");
    view.setTitle("2024");
    auto element = std::make_unique<graphicElementsCamemberts>();
    element->createThreePortionOfCamembertWithName1("Loyer", "Loyer", "Loyer", 1, 2, 3, 0, 6, 0, 6, 0, 6,
                                                    kPieColors[0]);
    graphicElementsCamemberts* loyer = element.get();
    view.addElement(std::move(element));
    // The second argument is the period, counted from 1; 2 must make the second title bold and
    // leave the other two plain.
    view.selectElement(loyer, 2);
    ChartTestEnv env;
    view.drawInEnvironment(env, view.bounds());
    EXPECT_FALSE(env.FindText("2024")->font.bold);
    EXPECT_TRUE(env.FindText("2025")->font.bold);
    EXPECT_FALSE(env.FindText("2026")->font.bold);
    EXPECT_EQ(env.FindText("2025")->font.family, "Times");
    EXPECT_EQ(view.type(), 3);

    // After a reset the bold title still follows the period.
    view.resetGraph();
    // Only two titles are set after the reset, so type() falls from 3 to 2, yet "B" is bold
    // because period 2 is still the selected one.
    view.setTitle2("B");
    view.setTitle("A");
    // A fresh environment, so that texts recorded before the reset can't be found by mistake.
    ChartTestEnv again;
    view.drawInEnvironment(again, view.bounds());
    EXPECT_TRUE(again.FindText("B")->font.bold);
    EXPECT_EQ(view.type(), 2);
}

TEST(PieChartSelection, SelectingByNameAndAPressOnNothingPostNothing)
{
    RecordedImages images;
    camembert view(CPFloatRect{0, 0, 800, 500});
    addPieSerie(view, {{"Loyer", 10}, {"Courses", 20}});
    // Declared before the observation, whose callback holds a reference to it, so the counter
    // outlives the callback.
    int posted = 0;
    CPChartObservation observation(CPChartNotificationCenter::DefaultCenter(), kBNRDateChange,
                                   [&](const CPChartNotification&) { ++posted; });
    view.rechercherName("Courses");
    EXPECT_EQ(view.selectedElement(), view.elements()[1].get());
    EXPECT_TRUE(view.elements()[1]->select1());
    // The recorded picking image is transparent black: no slice there.
    view.mouseDown(CPFloatPoint{400, 250}, 1);
    // The press reads a zero pixel, takes it for a hit on no slice and drops the selection made by
    // name.
    EXPECT_FALSE(view.elements()[1]->select1());
    view.rechercherName("Ailleurs");
    EXPECT_EQ(view.selectedElement(), nullptr);
    // Checked once at the end, so it covers the selection by name, the press and the search for an
    // unknown name together.
    EXPECT_EQ(posted, 0);
}

}  // namespace
