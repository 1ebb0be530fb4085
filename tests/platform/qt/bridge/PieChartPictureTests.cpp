// The pie chart rendered by the Qt environment: the picture saved as a PNG
// (slices in their colours on the background, the reflection under the
// square fading out) and the selection of slices by a press, which reads
// the colour under it in a flat rendering.

#include "framework/charts/CPChartNotificationCenter.h"
#include "framework/charts/camembert.h"
#include "framework/drawing/CPGraphicEnv.h"
#include "framework/drawing/CPThemedDrawing.h"
#include "platform/qt/bridge/QtDrawingPlatform.h"
#include "platform/qt/bridge/QtOffscreenImage.h"
#include "tests/platform/qt/bridge/QtTestSupport.h"
#include "tests/system/FileSystemTestSupport.h"

#include <QImage>
#include <QString>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

constexpr double kPieViewWidth = 800;
constexpr double kPieViewHeight = 500;

CPRGBAColor paletteColor(int n)
{
    RGBColor c;
    CPImpGetAutomaticColor(short(n), &c);
    return CPRGBAColor{c.red / 65536.0f, c.green / 65536.0f, c.blue / 65536.0f, 0.8f};
}

// Entries 10, 20 and 70 in palette colours 1 to 3.
void addSerie(camembert& view)
{
    const float values[3] = {10, 20, 70};
    const char* names[3] = {"Loyer", "Courses", "Voyages"};
    float before = 0.0f;
    for (int i = 0; i < 3; ++i) {
        auto element = std::make_unique<graphicElementsCamemberts>();
        const float from = float(2 * std::numbers::pi) * before / 100.0f;
        before += values[i];
        element->createOnePortionOfCamembertWithName(names[i], values[i], paletteColor(i + 1), from,
                                                     float(2 * std::numbers::pi) * before / 100.0f, 0, 0, 0);
        view.addElement(std::move(element));
    }
}

// Where a grid point of slice `k` of an element shows in an image of that
// side, from its top left.
CPFloatPoint shownAt(const graphicElementsCamemberts& e, int k, int row, int column, int side)
{
    const PieProjection projection(side, PieCamera{});
    return projection.toImage(projection.toEye((*e.points(k))[row][column]));
}

// The nearest of the three palette colours by direction, so that lighting
// (which scales a colour) does not change the answer.
int nearestPaletteColor(const QColor& c)
{
    int best = 0;
    double bestCosine = -1;
    for (int n = 1; n <= 3; ++n) {
        const CPRGBAColor p = paletteColor(n);
        const double dot = p.red * c.redF() + p.green * c.greenF() + p.blue * c.blueF();
        const double cosine = dot / std::sqrt(p.red * p.red + p.green * p.green + p.blue * p.blue) /
                              std::sqrt(c.redF() * c.redF() + c.greenF() * c.greenF() + c.blueF() * c.blueF());
        if (cosine > bestCosine) {
            bestCosine = cosine;
            best = n;
        }
    }
    return best;
}

bool isBackground(const QColor& c)
{
    return std::abs(c.red() - 110) <= 1 && std::abs(c.green() - 120) <= 1 && std::abs(c.blue() - 166) <= 1 &&
           c.alpha() == 255;
}

class PieChartPicture : public TemporaryFolderTest {
protected:
    void SetUp() override
    {
        TemporaryFolderTest::SetUp();
        EnsureQtApplication();
        InstallQtDrawingPlatform();
    }
    void TearDown() override
    {
        RemoveQtDrawingPlatform();
        TemporaryFolderTest::TearDown();
    }
};

TEST_F(PieChartPicture, EachSliceShowsInItsColourOnTheBackgroundWithAReflectionFadingUnderTheSquare)
{
    camembert view(CPFloatRect{0, 0, kPieViewWidth, kPieViewHeight});
    addSerie(view);
    // 500 more rows below the view show what is drawn under it.
    std::unique_ptr<QtOffscreenImage> image = QtOffscreenImage::Make(int(kPieViewWidth), int(kPieViewHeight) + 500);
    ASSERT_TRUE(image);
    view.drawInEnvironment(image->Environment(), CPFloatRect{0, -500, kPieViewWidth, kPieViewHeight + 500});
    const QString file = QString::fromStdString((root / "pie.png").string());
    ASSERT_TRUE(image->Image().save(file, "PNG"));
    const QImage picture(file);
    ASSERT_EQ(picture.size(), QSize(800, 1000));

    // The 1600-pixel picture shows at half size, its top 150 above the view.
    for (int k = 0; k < 3; ++k) {
        const CPFloatPoint at = shownAt(*view.elements()[std::size_t(k)], 1, 10, 20, 1600);
        const QColor pixel = picture.pixelColor(int(at.x / 2), int(at.y / 2 - 150));
        EXPECT_EQ(nearestPaletteColor(pixel), k + 1) << "slice " << k + 1 << ": " << pixel.name().toStdString();
        EXPECT_FALSE(isBackground(pixel));
    }
    for (QPoint corner : {QPoint(3, 3), QPoint(796, 3), QPoint(3, 496), QPoint(796, 496)})
        EXPECT_TRUE(isBackground(picture.pixelColor(corner))) << corner.x() << "," << corner.y();

    // Under the square (from row 650): a half-opaque copy that fades out,
    // with the pies' colours in it.
    auto rowAlpha = [&](int y) {
        int sum = 0;
        for (int x = 0; x < 800; ++x)
            sum += picture.pixelColor(x, y).alpha();
        return sum / 800.0;
    };
    EXPECT_LE(rowAlpha(651), 0.5 * 255 + 2);
    EXPECT_GT(rowAlpha(651), rowAlpha(800));
    EXPECT_GT(rowAlpha(800), rowAlpha(950));
    EXPECT_GT(rowAlpha(950), 0.0);
    int voyages = 0;
    for (int y = 651; y < 1000; ++y)
        for (int x = 0; x < 800; x += 4) {
            const QColor c = picture.pixelColor(x, y);
            if (c.alpha() > 20 && !isBackground(QColor(c.red(), c.green(), c.blue())) && nearestPaletteColor(c) == 3)
                ++voyages;
        }
    EXPECT_GT(voyages, 100);
}

TEST_F(PieChartPicture, APressSelectsTheSliceUnderItAnnouncesItAndPullsItOut)
{
    camembert view(CPFloatRect{0, 0, kPieViewWidth, kPieViewHeight});
    addSerie(view);
    graphicElementsCamemberts* courses = view.elements()[1].get();
    std::vector<std::string> posted;
    int clicksSeen = 0;
    CPChartObservation observation(CPChartNotificationCenter::DefaultCenter(), kBNRDateChange,
                                   [&](const CPChartNotification& n) {
                                       posted.push_back(n.object);
                                       clicksSeen = courses->nbOfClicks();
                                   });
    std::unique_ptr<QtOffscreenImage> screen = QtOffscreenImage::Make(int(kPieViewWidth), int(kPieViewHeight));
    view.drawInEnvironment(screen->Environment(), view.bounds());

    // The picking image is 800 square, its top 150 above the view.
    const CPFloatPoint middle = shownAt(*courses, 1, 10, 20, 800);
    // Just outside the rim, halfway round the slice: background until the
    // slice is pulled out over it.
    const GLPoint rim = (*courses->points(1))[25][21];
    const float angle = (courses->tmin1() + courses->tmax1()) / 2;
    const PieProjection projection(800, PieCamera{});
    const CPFloatPoint beyond = projection.toImage(
        projection.toEye(GLPoint{rim.x + 0.09f * std::cos(angle), rim.y + 0.09f * std::sin(angle), 0.0f}));

    view.mouseDown(CPFloatPoint{beyond.x, beyond.y - 150}, 1);
    EXPECT_EQ(view.selectedElement(), nullptr);
    EXPECT_TRUE(posted.empty());

    view.mouseDown(CPFloatPoint{middle.x, middle.y - 150}, 2);
    EXPECT_EQ(posted, std::vector<std::string>{"Courses"});
    EXPECT_EQ(clicksSeen, 2);
    EXPECT_EQ(view.selectedElement(), courses);
    EXPECT_EQ(view.period(), 1);
    EXPECT_TRUE(courses->select1());

    view.drawInEnvironment(screen->Environment(), view.bounds());
    view.mouseDown(CPFloatPoint{beyond.x, beyond.y - 150}, 1);
    EXPECT_EQ(posted.size(), 2u);
    EXPECT_EQ(view.selectedElement(), courses);
    // The same slice again changes nothing: no rendering, picking or not.
    const int renderings = view.renderings();
    view.mouseDown(CPFloatPoint{middle.x, middle.y - 150}, 1);
    view.drawInEnvironment(screen->Environment(), view.bounds());
    EXPECT_EQ(view.renderings(), renderings);
    EXPECT_EQ(posted.size(), 3u);

    // The background, and the image's last column.
    view.mouseDown(CPFloatPoint{5, 5}, 1);
    view.mouseDown(CPFloatPoint{kPieViewWidth, kPieViewHeight / 2}, 1);
    EXPECT_EQ(posted.size(), 3u);
    EXPECT_FALSE(courses->select1());
}

TEST_F(PieChartPicture, ThePieUnderAPressGivesThePeriod)
{
    // Slices in the background's colour are found on the background too,
    // so any press tells the period from its place.
    const CPRGBAColor background{0.43f, 0.47f, 0.65f, 0.8f};
    struct Case {
        int periods;
        double x;
        int period;
    };
    const Case cases[] = {{2, 400, 1}, {2, 401, 2}, {3, 266, 1}, {3, 267, 2}, {3, 533, 2}, {3, 534, 3}};
    for (const Case& c : cases) {
        camembert view(CPFloatRect{0, 0, kPieViewWidth, kPieViewHeight});
        auto element = std::make_unique<graphicElementsCamemberts>();
        if (c.periods == 2)
            element->createTwoPortionOfCamembertWithName1("A1", "A2", 1, 1, 0, 1, 0, 1, background);
        else
            element->createThreePortionOfCamembertWithName1("A1", "A2", "A3", 1, 1, 1, 0, 1, 0, 1, 0, 1,
                                                            background);
        graphicElementsCamemberts* a = element.get();
        view.addElement(std::move(element));
        std::string posted;
        CPChartObservation observation(CPChartNotificationCenter::DefaultCenter(), kBNRDateChange,
                                       [&](const CPChartNotification& n) { posted = n.object; });
        view.mouseDown(CPFloatPoint{c.x, 30}, 1);
        EXPECT_EQ(view.selectedElement(), a) << c.periods << " at " << c.x;
        EXPECT_EQ(view.period(), c.period) << c.periods << " at " << c.x;
        EXPECT_EQ(posted, "A" + std::to_string(c.period));
    }

    // A press on the middle one of three pies in their own colour.
    camembert view(CPFloatRect{0, 0, kPieViewWidth, kPieViewHeight});
    auto element = std::make_unique<graphicElementsCamemberts>();
    element->createThreePortionOfCamembertWithName1("2024", "2025", "2026", 1, 1, 1, 0, 6, 0, 6, 0, 6,
                                                    paletteColor(1));
    view.addElement(std::move(element));
    view.mouseDown(CPFloatPoint{400, 250}, 1);
    EXPECT_EQ(view.period(), 2);
    EXPECT_TRUE(view.elements()[0]->select2());
}

}  // namespace
