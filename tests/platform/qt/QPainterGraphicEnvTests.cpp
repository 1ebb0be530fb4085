// The shared QPainter environment on an image, as a window paints: the
// drawing rectangle's corner at the painter's origin, outlines inside their
// rectangles, the clip forgotten at each new page or paint.

#include "platform/qt/QPainterGraphicEnv.h"

#include "tests/platform/qt/QtTestSupport.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace {

constexpr QRgb kWhite = 0xFFFFFFFF;
constexpr QRgb kRed = 0xFFFF0000;

class OnAnImage : public ::testing::Test {
protected:
    OnAnImage()
    {
        EnsureQtApplication();
        image.fill(Qt::white);
    }
    QImage image{100, 100, QImage::Format_ARGB32};
};

TEST_F(OnAnImage, TheDrawingRectanglesCornerIsTheOrigin)
{
    QPainter painter(&image);
    // Top 10, left 20: the point (h 20, v 10) lands on pixel (0, 0).
    QPainterGraphicEnv env(painter, Rect{10, 20, 110, 120});
    env.PlaceDrawingRect();
    env.SetForeColor(RGBColor{0xFFFF, 0, 0});
    env.SetAntiAliasing(false);
    env.PaintRect(Rect{20, 30, 40, 60});  // pixels x 10..39, y 10..29
    painter.end();

    EXPECT_EQ(image.pixel(10, 10), kRed);
    EXPECT_EQ(image.pixel(39, 29), kRed);
    EXPECT_EQ(image.pixel(40, 29), kWhite);
    EXPECT_EQ(image.pixel(39, 30), kWhite);
    EXPECT_EQ(image.pixel(9, 9), kWhite);
}

TEST_F(OnAnImage, OutlinesStayInsideAndTheClipLastsUntilTheNextPlacement)
{
    QPainter painter(&image);
    QPainterGraphicEnv env(painter, Rect{0, 0, 100, 100});
    env.PlaceDrawingRect();
    env.SetForeColor(RGBColor{0xFFFF, 0, 0});
    env.SetPenWidth(2);
    env.FrameRect(Rect{10, 10, 30, 30});
    env.SetClipRect(Rect{50, 50, 60, 60});
    env.PaintRect(Rect{40, 40, 70, 70});
    env.PlaceDrawingRect();
    env.PaintRect(Rect{80, 80, 90, 90});
    painter.end();

    EXPECT_EQ(image.pixel(10, 20), kRed);  // the outline's first pixel
    EXPECT_EQ(image.pixel(29, 20), kRed);  // and its last, inside the rectangle
    EXPECT_EQ(image.pixel(9, 20), kWhite);
    EXPECT_EQ(image.pixel(30, 20), kWhite);
    EXPECT_EQ(image.pixel(20, 20), kWhite);  // not filled
    EXPECT_EQ(image.pixel(55, 55), kRed);
    EXPECT_EQ(image.pixel(45, 45), kWhite);  // clipped away
    EXPECT_EQ(image.pixel(85, 85), kRed);    // no clip any more
}

}  // namespace
