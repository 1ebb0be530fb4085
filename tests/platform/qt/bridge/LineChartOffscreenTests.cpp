// Line charts drawn off screen by the Qt environment and saved as PNGs:
// where each serie's ribbon or curve lands and where the marker of the
// selected point stands.

#include "framework/charts/graphicClassicalView.h"
#include "platform/qt/bridge/QtOffscreenImage.h"
#include "tests/platform/qt/bridge/QtTestSupport.h"
#include "tests/system/FileSystemTestSupport.h"

#include <QImage>
#include <QString>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

constexpr int kLinePictureWidth = 800;
constexpr int kLinePictureHeight = 500;
const CPRGBAColor kRibbonRed{0.8f, 0.1f, 0.1f, 0.8f};
const CPRGBAColor kRibbonBlue{0.1f, 0.2f, 0.8f, 0.8f};
const CPRGBAColor kCurveGreen{0.1f, 0.7f, 0.2f, 0.8f};

// Plot from 65 to 720 in three slots; baseline from 60 at the left down to
// 50 at the right; 390 of height for the largest value, 900.
constexpr double kLineSlot = 655.0 / 3;
double LineSlotCentre(int k)
{
    return 65 + (k + 0.5) * kLineSlot;
}
double LineBaseAt(double x)
{
    return 60 - 10 * (x - 65) / 655;
}
double LineLevelOf(double value)
{
    return value / 900 * 390;
}

bool LineReddish(const QColor& c)
{
    return c.red() > c.blue() + 60 && c.red() > c.green() + 60;
}
bool LineBluish(const QColor& c)
{
    return c.blue() > c.red() + 60 && c.blue() > c.green() + 60;
}
bool LineGreenish(const QColor& c)
{
    return c.green() > c.red() + 60 && c.green() > c.blue() + 60;
}
bool LineMarkerYellow(const QColor& c)
{
    return c.red() > 200 && c.green() > 150 && c.blue() < 90;
}

// Some pixel within two of the view point (y upwards) passes.
bool NearLinePoint(const QImage& picture, double x, double y, const std::function<bool(const QColor&)>& test)
{
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx)
            if (test(picture.pixelColor(int(x) + dx, int(kLinePictureHeight - y) + dy)))
                return true;
    return false;
}

class LineChartPicture : public TemporaryFolderTest {
protected:
    void SetUp() override
    {
        TemporaryFolderTest::SetUp();
        EnsureQtApplication();
        margin_left = 65;
        margin_right = 80;
        margin_top = 50;
        margin_bottom = 50;
        line_width = 1;
    }
    void TearDown() override
    {
        margin_left = mSaved[0];
        margin_right = mSaved[1];
        margin_top = mSaved[2];
        margin_bottom = mSaved[3];
        line_width = mSaved[4];
        TemporaryFolderTest::TearDown();
    }

    // The view drawn into an image, saved as a PNG and read back.
    QImage Picture(graphicClassicalView& view, const std::string& name)
    {
        std::unique_ptr<QtOffscreenImage> image = QtOffscreenImage::Make(kLinePictureWidth, kLinePictureHeight);
        EXPECT_TRUE(image);
        if (!image)
            return QImage();
        view.drawInEnvironment(image->Environment(), view.bounds());
        const QString file = QString::fromStdString((root / name).string());
        EXPECT_TRUE(image->Image().save(file, "PNG"));
        return QImage(file);
    }

private:
    float mSaved[5] = {margin_left, margin_right, margin_top, margin_bottom, line_width};
};

TEST_F(LineChartPicture, TwoRibbonsLieInTheirThirdsWithTheMarkerOnTheSelectedPoint)
{
    graphicClassicalView view(CPFloatRect{0, 0, kLinePictureWidth, kLinePictureHeight});
    view.setTitle2("Recettes");
    view.setTitle("Dépenses");
    view.setColor(kRibbonRed);
    view.setColor2(kRibbonBlue);
    const float values[3][2] = {{400, 800}, {600, 900}, {500, 700}};
    const char* names[3] = {"Janvier", "Février", "Mars"};
    for (int k = 0; k < 3; ++k) {
        auto element = std::make_unique<graphicElementsCharts>();
        element->createTwoBarsWithName1(names[k], names[k], values[k][0], kRibbonRed, values[k][1], kRibbonBlue);
        view.addElement(std::move(element));
    }
    view.selectElement(view.elements()[1].get(), 1);
    const QImage picture = Picture(view, "ribbons.png");
    ASSERT_EQ(picture.size(), QSize(kLinePictureWidth, kLinePictureHeight));

    // Series 1, selected, in front at depth 0; series 2 at the back, its
    // front face 33 up and right, seen above the red one.
    for (int k = 0; k < 3; ++k) {
        const double x = LineSlotCentre(k);
        EXPECT_TRUE(NearLinePoint(picture, x, LineBaseAt(x) + LineLevelOf(values[k][0]) / 2, LineReddish))
            << "slot " << k;
        const double bx = x + 33;
        const double top = LineLevelOf(values[k][1]);
        EXPECT_TRUE(
            NearLinePoint(picture, bx, LineBaseAt(x) + (LineLevelOf(values[k][0]) + 16 + top) / 2 + 33, LineBluish))
            << "slot " << k;
    }
    // Left of the axis: white.
    EXPECT_EQ(picture.pixelColor(30, 10), QColor(Qt::white));
    EXPECT_EQ(picture.pixelColor(20, kLinePictureHeight - 200), QColor(Qt::white));

    // The marker's picture, 5 right of and 15 above the selected point.
    const double x = LineSlotCentre(1);
    EXPECT_TRUE(NearLinePoint(picture, x + 5, LineBaseAt(x) + LineLevelOf(600) + 15, LineMarkerYellow));
}

TEST_F(LineChartPicture, ACurveWithCirclesRunsThroughItsPointsWithTheMarkerOnTheSelectedOne)
{
    graphicClassicalView view(CPFloatRect{0, 0, kLinePictureWidth, kLinePictureHeight});
    view.setTitle("Épargne");
    view.setColor(kCurveGreen);
    view.setGraphic2D_Pointe(true);
    const float values[3] = {300, 900, 600};
    for (int k = 0; k < 3; ++k) {
        auto element = std::make_unique<graphicElementsCharts>();
        element->createOneBarWithName("mois " + std::to_string(k + 1), values[k], kCurveGreen);
        view.addElement(std::move(element));
    }
    view.selectElement(view.elements()[2].get(), 1);
    const QImage picture = Picture(view, "curve.png");
    ASSERT_EQ(picture.size(), QSize(kLinePictureWidth, kLinePictureHeight));

    // One serie: drawn 16 up and right. The circles' rims and the middle of
    // each trimmed segment are green.
    auto pointOf = [&](int k) {
        const double x = LineSlotCentre(k);
        return CPFloatPoint{x + 16, LineBaseAt(x) + LineLevelOf(values[k]) + 16};
    };
    for (int k = 0; k < 3; ++k) {
        const CPFloatPoint p = pointOf(k);
        EXPECT_TRUE(NearLinePoint(picture, p.x - 3.5, p.y, LineGreenish)) << "point " << k;
        if (k > 0) {
            const CPFloatPoint q = pointOf(k - 1);
            EXPECT_TRUE(NearLinePoint(picture, (p.x + q.x) / 2, (p.y + q.y) / 2, LineGreenish)) << "segment " << k;
        }
    }
    // Away from the curve, below it: white.
    const CPFloatPoint middle = pointOf(1);
    EXPECT_EQ(picture.pixelColor(int(middle.x), int(kLinePictureHeight - (LineBaseAt(middle.x) + 100))),
              QColor(Qt::white));

    const CPFloatPoint selected = pointOf(2);
    EXPECT_TRUE(NearLinePoint(picture, selected.x + 5, selected.y + 15, LineMarkerYellow));
}

}  // namespace
