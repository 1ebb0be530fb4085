// A bar chart drawn off screen by the Qt environment and saved as a PNG:
// where its bars, background and legend land in the picture.

#include "framework/charts/graphicChartsView.h"
#include "framework/drawing/CPGraphicEnv.h"
#include "platform/qt/bridge/QtDrawingPlatform.h"
#include "platform/qt/bridge/QtOffscreenImage.h"
#include "tests/platform/qt/bridge/QtTestSupport.h"
#include "tests/system/FileSystemTestSupport.h"

#include <QImage>
#include <QString>

#include <gtest/gtest.h>

namespace {

// Renders charts and named pictures through Qt without a window, then checks single pixels against
// positions worked out from the layout. The bar chart test saves to a PNG and samples the reloaded
// picture, while the other two read pixels straight from memory. Views measure y upwards and
// images count rows downwards, so chart heights are subtracted from kHeight before sampling.
constexpr int kWidth = 800;
constexpr int kHeight = 500;
const CPRGBAColor kSpending{0.8f, 0.1f, 0.1f, 0.8f};
const CPRGBAColor kIncome{0.1f, 0.2f, 0.8f, 0.8f};

// Over white, kSpending at 0.8 opacity comes to about (214, 71, 71), a lead well above 60; white,
// grey and black have equal channels and fail.
bool RedDominates(const QColor& c)
{
    return c.red() > c.blue() + 60 && c.red() > c.green() + 60;
}

bool BlueDominates(const QColor& c)
{
    return c.blue() > c.red() + 60 && c.blue() > c.green() + 60;
}

using ChartPicture = TemporaryFolderTest;

TEST_F(ChartPicture, ABarChartDrawnOffScreenShowsEachSerieInItsSlotAndTheLegendTopRight)
{
    EnsureQtApplication();
    graphicChartsView view(CPFloatRect{0, 0, kWidth, kHeight});
    view.setTitle2("Recettes");
    view.setTitle("Dépenses");
    view.setColor(kSpending);
    view.setColor2(kIncome);
    // The largest value, 1500, sets the vertical scale, so changing it means changing the divisor
    // in the height formula below.
    const float values[3][2] = {{1200, 800}, {600, 1500}, {900, 300}};
    const char* names[3] = {"Janvier", "Février", "Mars"};
    for (int k = 0; k < 3; ++k) {
        auto element = std::make_unique<graphicElementsCharts>();
        element->createTwoBarsWithName1(names[k], names[k], values[k][0], kSpending, values[k][1], kIncome);
        view.addElement(std::move(element));
    }
    std::unique_ptr<QtOffscreenImage> image = QtOffscreenImage::Make(kWidth, kHeight);
    ASSERT_TRUE(image);
    view.drawInEnvironment(image->Environment(), view.bounds());

    const QString file = QString::fromStdString((root / "chart.png").string());
    ASSERT_TRUE(image->Image().save(file, "PNG"));
    QImage picture(file);
    ASSERT_EQ(picture.size(), QSize(kWidth, kHeight));

    // The front face of each bar, at the middle of its height, from the
    // layout: plot from 65 to 720, slots 655 / 3 wide indented by a
    // twentieth, two bars a slot; baseline from 60 down to 50; 390 high
    // for 1500.
    const double slot = 655.0 / 3;
    // For k = 0, n = 0: indent 10.9 and bar 98.25 give x = 125.0, base 59.1 and y = 59.1 + 156 =
    // 215.1, so pixel (125, 284) is read.
    const double indent = slot / 20;
    const double bar = (slot - 2 * indent) / 2;
    for (int k = 0; k < 3; ++k) {
        for (int n = 0; n < 2; ++n) {
            const double x = 65 + k * slot + indent + n * bar + bar / 2;
            const double base = 60 - 10 * (x - 65) / 655;
            const double y = base + values[k][n] / 1500 * 390 / 2;
            const QColor pixel = picture.pixelColor(int(x), int(kHeight - y));
            EXPECT_TRUE(n == 0 ? RedDominates(pixel) : BlueDominates(pixel))
                << "entry " << k << " serie " << n + 1 << ": " << pixel.name().toStdString();
        }
    }

    EXPECT_EQ(picture.pixelColor(20, kHeight - 20), QColor(Qt::white));
    EXPECT_EQ(picture.pixelColor(400, 10), QColor(Qt::white));

    // The legend: the swatches left of the titles, the titles' ink right of them.
    CPGraphicEnv& env = image->Environment();
    const double widest = env.MeasureText("Dépenses", view.attributesTitle()).width;
    const double line = env.MeasureText("Dépenses", view.attributesTitle()).height();
    const double swatchX = kWidth - widest - 80 - 4 - line + 0.45 * line;
    EXPECT_TRUE(RedDominates(picture.pixelColor(int(swatchX), int(1.5 * line - 0.45 * line))));
    EXPECT_TRUE(BlueDominates(picture.pixelColor(int(swatchX), int(2.5 * line - 0.45 * line))));
    // Only dark pixels count: the swatches lie left of this area, and the bar colours over white
    // have a lightness near 142.
    int ink = 0;
    for (int y = 0; y < int(2.5 * line); ++y)
        for (int x = int(kWidth - widest - 80); x < kWidth - 80; ++x)
            if (picture.pixelColor(x, y).lightness() < 100)
                ++ink;
    EXPECT_GT(ink, 20);
}

// At 72 points to the inch, 72 by 36 points make 300 by 150 pixels.
TEST(ChartImage, AViewDrawnAt300DpiFillsAnImageOfThatManyPixels)
{
    EnsureQtApplication();
    InstallQtDrawingPlatform();
    graphicChartsView view(CPFloatRect{0, 0, 72, 36});
    ASSERT_TRUE(view.createImage());
    ASSERT_NE(view.getImage(), nullptr);
    EXPECT_EQ(view.getImage()->Width(), 300);
    EXPECT_EQ(view.getImage()->Height(), 150);
    // The last pixel of the last row; BytesPerRow allows for padded rows.
    const unsigned char* corner = view.getImage()->Pixels() + 149 * view.getImage()->BytesPerRow() + 299 * 4;
    // The sum reaches 1020 only when all four bytes are 255, whatever the channel order.
    EXPECT_EQ(corner[0] + corner[1] + corner[2] + corner[3], 4 * 255);
    EXPECT_EQ(view.profondeur(), 50);
    RemoveQtDrawingPlatform();
}

TEST(ChartImage, NamedPicturesAreDrawnAtTheirOpacity)
{
    EnsureQtApplication();
    std::unique_ptr<QtOffscreenImage> full = QtOffscreenImage::Make(40, 40);
    std::unique_ptr<QtOffscreenImage> half = QtOffscreenImage::Make(40, 40);
    full->Environment().DrawNamedImage("app_chart.png", CPFloatRect{0, 0, 40, 40}, 1.0);
    half->Environment().DrawNamedImage("app_chart.png", CPFloatRect{0, 0, 40, 40}, 0.5);
    // An unknown name must draw nothing: any paint here would raise the alpha checked below.
    half->Environment().DrawNamedImage("no such picture", CPFloatRect{0, 0, 40, 40}, 1.0);
    int opaque = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            if (full->Image().pixelColor(x, y).alpha() == 255) {
                ++opaque;
                // Half of 255 is 127.5, hence 128 with a little room for rounding.
                EXPECT_NEAR(half->Image().pixelColor(x, y).alpha(), 128, 2);
            }
    // Without this, a picture that drew nothing would pass, as the loop would compare no pixels.
    EXPECT_GT(opaque, 100);
}

}  // namespace
