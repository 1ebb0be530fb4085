// The pie's slice grids and how the scene sees them: radius and places of
// the pies, angles and heights of the grid, its normals, the camera's
// projection, the culling of faces turned away and the lights.

#include "framework/charts/camembertScene.h"
#include "framework/charts/graphicElementsCamemberts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

namespace {

constexpr float kScale = 3.16f / 14.0f;
const CPRGBAColor kSliceRed{0.8f, 0.1f, 0.1f, 0.8f};

// The radial parameter of row i, accumulated as the grid does.
float rowU(int i)
{
    float u = 0.0f;
    for (int k = 0; k < i; ++k)
        u += 1.57f / 25.0f;
    return u;
}

std::unique_ptr<graphicElementsCamemberts> quarter()
{
    auto e = std::make_unique<graphicElementsCamemberts>();
    e->createOnePortionOfCamembertWithName("Loyer", 25.0f, kSliceRed, 0.0f, float(std::numbers::pi / 2), 0, 0, 0);
    return e;
}

TEST(PieSliceGrid, OneSliceLiesAtItsAnglesOnADomeThatDropsToTheBaseAtRimAndWalls)
{
    const auto quarterSlice = quarter();
    const graphicElementsCamemberts& e = *quarterSlice;
    ASSERT_NE(e.point1(), nullptr);
    EXPECT_EQ(e.point2(), nullptr);
    const graphicSliceGrid& p = *e.point1();
    const float dt = float(std::numbers::pi / 2) / 40.0f;

    // Row 25 is the rim: radius factor 1.65 times the radial parameter.
    const GLPoint rim = p[25][21];
    EXPECT_NEAR(std::hypot(rim.x, rim.y) / kScale / rowU(25), 1.65, 1e-5);
    // Column j lies one step behind: column 21 at 20 steps.
    EXPECT_NEAR(std::atan2(p[10][21].y, p[10][21].x), 20 * dt, 1e-5);
    EXPECT_NEAR(std::atan2(p[10][0].y, p[10][0].x), -dt, 1e-5);
    EXPECT_NEAR(std::atan2(p[10][42].y, p[10][42].x), 41 * dt, 1e-5);
    // Scaled coordinates are the model's times 3.16/14.
    const double u10 = rowU(10);
    EXPECT_NEAR(p[10][21].x, 1.65 * u10 * std::cos(20 * dt) * kScale, 1e-6);
    EXPECT_NEAR(p[10][21].z, std::pow(1.57 - u10, 1.0 / 8) * kScale, 1e-6);
    // Rim and walls at the base; the dome about 0.239 high at the centre.
    for (int j : {0, 10, 42})
        EXPECT_EQ(p[25][j].z, 0.0f) << j;
    for (int i : {0, 12, 24})
        EXPECT_EQ(p[i][0].z, 0.0f) << i;
    EXPECT_EQ(p[12][42].z, 0.0f);
    EXPECT_NEAR(p[0][1].z, 0.239, 0.001);
}

TEST(PieSliceGrid, CentreRowNormalsPointUpExceptBesideTheWalls)
{
    const auto quarterSlice = quarter();
    const graphicElementsCamemberts& e = *quarterSlice;
    const graphicSliceGrid& n = *e.v_normal1();
    for (int j = 1; j <= 40; ++j) {
        EXPECT_EQ(n[0][j].x, 0.0f) << j;
        EXPECT_EQ(n[0][j].y, 0.0f) << j;
        EXPECT_EQ(n[0][j].z, 1.0f) << j;
    }
    for (int j : {0, 41}) {
        EXPECT_NEAR(n[0][j].z, 0.0f, 1e-6) << j;
        EXPECT_NEAR(std::hypot(n[0][j].x, n[0][j].y), 1.0f, 1e-5) << j;
    }
    // The top's normals point away from the viewer above it.
    EXPECT_LT(n[10][20].z, -0.5f);
}

TEST(PieSliceGrid, SeveralPeriodsShrinkThePiesAndSetThemSideBySide)
{
    graphicElementsCamemberts two;
    two.createTwoPortionOfCamembertWithName1("A", "A", 1, 2, 0, 1, 0, 2, kSliceRed);
    graphicElementsCamemberts three;
    three.createThreePortionOfCamembertWithName1("A", "A", "A", 1, 2, 3, 0, 1, 0, 2, 0, 3, kSliceRed);
    struct Case {
        const graphicElementsCamemberts& element;
        int slices;
        float factor;
        float centres[3];
    };
    const Case cases[] = {{two, 2, 1.5f, {-3.5f, 3.5f, 0}}, {three, 3, 1.2f, {-5, 0, 5}}};
    for (const Case& c : cases) {
        EXPECT_EQ(c.element.type(), c.slices);
        EXPECT_EQ(c.element.color2(), kSliceRed);
        for (int k = 1; k <= c.slices; ++k) {
            const graphicSliceGrid& p = *c.element.points(k);
            EXPECT_NEAR(p[0][5].x, c.centres[k - 1] * kScale, 1e-6) << c.slices << " slice " << k;
            EXPECT_EQ(p[0][5].y, 0.0f);
            const GLPoint rim{p[25][5].x - p[0][5].x, p[25][5].y, 0};
            EXPECT_NEAR(std::hypot(rim.x, rim.y) / kScale / rowU(25), c.factor, 1e-4) << c.slices;
        }
        EXPECT_EQ(c.element.points(3) != nullptr, c.slices == 3);
    }
}

TEST(PieSliceGrid, AZeroValueGivesASliceOfNoWidthAndPurgingLetsGoOfTheGrids)
{
    graphicElementsCamemberts e;
    e.createOnePortionOfCamembertWithName("Rien", 0.0f, kSliceRed, 1.0f, 1.0f, 0, 0, 0);
    EXPECT_EQ(e.tmin1(), e.tmax1());
    const graphicSliceGrid& p = *e.point1();
    EXPECT_EQ(p[20][0].x, p[20][42].x);
    EXPECT_EQ(p[20][0].y, p[20][42].y);
    e.purgeMemory();
    EXPECT_EQ(e.point1(), nullptr);
    EXPECT_EQ(e.v_normal1(), nullptr);
}

TEST(PieProjection, TheOriginIsTheImageCentreAndNearerPointsSpreadFartherFromIt)
{
    const PieProjection projection(800, PieCamera{});
    const CPFloatPoint centre = projection.toImage(projection.toEye(GLPoint{}));
    EXPECT_NEAR(centre.x, 400.0, 1e-3);
    EXPECT_NEAR(centre.y, 400.0, 1e-3);
    const CPFloatPoint near = projection.toImage(GLPoint{0.5f, 0.5f, -2.0f});
    const CPFloatPoint far = projection.toImage(GLPoint{0.5f, 0.5f, -4.0f});
    EXPECT_GT(near.x, far.x);
    EXPECT_LT(near.y, far.y);  // rows run downwards
    EXPECT_GT(far.x, 400.0);
    // The camera looks down at the pie, tilted: a point further along y
    // stands higher in the picture.
    EXPECT_LT(projection.toImage(projection.toEye(GLPoint{0, 0.5f, 0})).y, 400.0);
}

TEST(PieProjection, FacesTurnedAwayFromTheCameraAreNotDrawn)
{
    graphicElementsCamemberts disc;
    disc.createOnePortionOfCamembertWithName("Tout", 1, kSliceRed, 0, float(2 * std::numbers::pi), 0, 0, 0);
    const std::vector<PieSliceScene> slices{{disc.point1(), disc.v_normal1(), kSliceRed, 0.0f, ""}};
    const auto above = pieSceneQuads(PieProjection(800, PieCamera{}), slices, true);
    const auto below = pieSceneQuads(PieProjection(800, PieCamera{0.25f, 1.0f, 155.0f}), slices, true);
    // 25 x 42 quadrilaterals of which the top holds 24 x 40.
    EXPECT_GT(above.size(), 960u);
    EXPECT_LT(below.size(), 100u);
    for (std::size_t i = 1; i < above.size(); ++i)
        ASSERT_LE(above[i - 1].depth, above[i].depth) << "drawn back to front";
}

TEST(PieLights, ThreeDirectionalLightsOverAnAmbientFifth)
{
    const CPRGBAColor grey{0.5f, 0.5f, 0.5f, 0.8f};
    struct Case {
        GLPoint normal;
        float expected;
    };
    // Facing the light behind the scene (1), away from every light (0.2),
    // facing each side light (0.2 + 0.2, with no specular worth seeing).
    const Case cases[] = {{{0, 0, -1}, 0.6f}, {{0, 0, 1}, 0.1f}, {{1, 0, 0}, 0.2f}, {{0, 1, 0}, 0.2f}};
    for (const Case& c : cases) {
        const CPRGBAColor lit = pieLitColor(grey, c.normal);
        EXPECT_NEAR(lit.red, c.expected, 1e-4) << c.normal.x << c.normal.y << c.normal.z;
        EXPECT_EQ(lit.alpha, 1.0f);
    }
    EXPECT_EQ(pieLitColor(CPRGBAColor{1, 1, 1, 1}, GLPoint{0, 0, -1}).green, 1.0f);
}

}  // namespace
