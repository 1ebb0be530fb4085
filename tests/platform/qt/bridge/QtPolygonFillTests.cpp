// The charts' scan converter against the painter's own fill of the same
// figures, pixel by pixel, and a chart's faces drawn in bands of rows
// against the same drawn at once.

#include "framework/drawing/CPGraphicEnv.h"
#include "platform/qt/bridge/QtOffscreenImage.h"
#include "platform/qt/bridge/QtPolygonFill.h"
#include "tests/platform/qt/bridge/QtTestSupport.h"

#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

namespace {

// Compares images pixel by pixel: the scan converter against QPainter's own smoothed fill, figures
// moved by an offset against figures moved beforehand, and drawings passed through DrawAtOnce
// against the same drawings made directly. Both images of a pair start alike, and the gap between
// two pixels is the largest difference among their four components. One test instead goes through
// what the converter declines, where it must answer false and leave the image as it was.
int ComponentGap(QRgb a, QRgb b)
{
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b)),
                     std::abs(qAlpha(a) - qAlpha(b))});
}

QImage StartingImage()
{
    // A background that is neither empty nor opaque everywhere.
    QImage image(240, 160, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has uninitialised pixels, and the lower right quarter is not painted below, so
    // without this the two images of a pair could differ from the start.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // The left half becomes translucent, the upper right opaque and the lower right stays
    // transparent, so figures that cross the middle are blended over three kinds of background.
    painter.fillRect(QRect(0, 0, 120, 160), QColor(20, 120, 220, 160));
    painter.fillRect(QRect(120, 0, 120, 80), Qt::white);
    return image;
}

QPolygonF Figure(std::initializer_list<QPointF> points)
{
    return QPolygonF(QList<QPointF>(points));
}

}  // namespace

TEST(ChartScanConverter, PaintsWhatThePaintersFillPaints)
{
    EnsureQtApplication();
    // This gradient varies with y only, from row 150 up to row 10, so a whole row has one colour.
    // The slanted one also changes along a row, with the same stops.
    QLinearGradient upright(QPointF(60, 150), QPointF(60, 10));
    upright.setColorAt(0.0, QColor(250, 90, 40, 200));
    upright.setColorAt(0.4, QColor(40, 200, 90, 230));
    upright.setColorAt(1.0, QColor(90, 30, 160, 180));
    QLinearGradient slanted(QPointF(-20, 0), QPointF(250, 90));
    slanted.setStops(upright.stops());
    struct Case {
        const char* name;
        QList<QPolygonF> figures;
        QBrush brush;
        double opacity;
    };
    // The corners lie at fractions of a pixel, so the edges cover pixels in part, which is where
    // two ways of filling can differ.
    const QPolygonF face = Figure({{10.3, 150.2}, {10.3, 20.7}, {60.6, 5.1}, {60.9, 120.4}});
    const Case cases[] = {
        {"translucent face", {face}, QColor(200, 30, 30, 204), 1.0},
        {"opaque thin bar", {Figure({{100.2, 150}, {101.4, 150}, {101.4, 12.3}, {100.2, 12.3}})}, QColor(Qt::black),
         1.0},
        // An outline: the inner figure turns the other way and leaves a hole.
        {"ring",
         {face, Figure({{59.9, 119.9}, {59.7, 6.4}, {10.8, 21.2}, {10.8, 149.5}})},
         QColor(170, 170, 170),
         1.0},
        {"overlapping figures turning the same way", {face, face.translated(17.3, 9.6)}, QColor(0, 90, 0, 150), 1.0},
        {"upright gradient", {face}, upright, 1.0},
        {"slanted gradient under an opacity", {face, face.translated(120.5, 0.25)}, slanted, 0.6},
        {"beyond every side", {Figure({{-30.5, -12}, {270.2, 40.4}, {200, 190.7}, {-8, 130}})}, upright, 1.0},
        {"shallow edges", {Figure({{5, 60}, {235, 64.5}, {235, 66}, {5, 61.2}})}, QColor(255, 0, 0, 255), 1.0},
        // Upright sides over many rows, whose coverage is painted again row
        // after row: until an edge ends, another begins or the colour of a
        // row changes.
        {"upright bar ending within a row", {Figure({{30.4, 5.25}, {80.6, 5.25}, {80.6, 140.7}, {30.4, 140.7}})},
         QColor(30, 160, 60, 220), 1.0},
        {"upright bars joined by another halfway",
         {Figure({{30.4, 5.25}, {80.6, 5.25}, {80.6, 150}, {30.4, 150}}),
          Figure({{50.5, 70.5}, {150.2, 70.5}, {150.2, 100.3}, {50.5, 100.3}})},
         QColor(200, 30, 30, 204), 1.0},
        {"upright bar across the left side", {Figure({{-20.4, 10}, {12.6, 10}, {12.6, 150}, {-20.4, 150}})},
         QColor(20, 20, 200, 180), 1.0},
        {"upright bar across the right side", {Figure({{228.3, 10}, {260, 10}, {260, 150}, {228.3, 150}})},
         QColor(20, 20, 200, 180), 1.0},
        {"upright bar shaded across its rows", {Figure({{100.7, 150.5}, {100.7, 8.2}, {130.1, 8.2}, {130.1, 150.5}})},
         upright, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QImage expected = StartingImage();
        QImage drawn = StartingImage();
        {
            QPainter painter(&expected);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setOpacity(c.opacity);
            QPainterPath path;
            // With the winding rule, figures turning the same way fill their overlap once, while
            // one turning the other way cancels the count: in the ring, 1 - 1 = 0 inside the inner
            // figure, which leaves the hole.
            path.setFillRule(Qt::WindingFill);
            for (const QPolygonF& figure : c.figures) {
                path.addPolygon(figure);
                path.closeSubpath();
            }
            painter.fillPath(path, c.brush);
        }
        {
            QPainter painter(&drawn);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setOpacity(c.opacity);
            ASSERT_TRUE(QtFillDevicePolygons(painter, c.figures, c.brush));
        }
        // Counts the pixels that the painter's fill altered, the largest gap found, and the pixels
        // more than two levels apart.
        int changed = 0, worst = 0, apart = 0;
        const QImage before = StartingImage();
        for (int y = 0; y < expected.height(); ++y)
            for (int x = 0; x < expected.width(); ++x) {
                const QRgb a = drawn.pixel(x, y), b = expected.pixel(x, y);
                changed += b != before.pixel(x, y);
                const int gap = ComponentGap(a, b);
                worst = std::max(worst, gap);
                apart += gap > 2;
            }
        // Keeps a case from passing because there was hardly anything to compare.
        EXPECT_GT(changed, 200);
        // Each pixel within a few levels, nearly all within two: the
        // painter places figures on a grid of 1/64 pixel.
        EXPECT_LE(worst, 8);
        // The allowance grows with the figure: 5000 altered pixels give 50 + 3, so at most 52 may
        // be more than two levels apart. The added 3 leaves some room to small figures.
        EXPECT_LT(apart, changed / 100 + 3);
    }
}

TEST(ChartScanConverter, FiguresMovedByAnOffsetPaintAsTheFiguresMovedFirst)
{
    EnsureQtApplication();
    const QList<QPolygonF> figures{Figure({{10.3, 150.2}, {10.3, 20.7}, {60.6, 5.1}, {60.9, 120.4}}),
                                   Figure({{100.2, 150}, {101.4, 150}, {101.4, 12.3}, {100.2, 12.3}})};
    // Fractions in both directions change how much of each edge pixel is covered. The first
    // figure's top moves from 5.1 to -31.4, so rows above the image are met as well.
    const QPointF offset(17.25, -36.5);
    QList<QPolygonF> moved;
    for (const QPolygonF& figure : figures)
        moved.append(figure.translated(offset));
    QImage byOffset = StartingImage(), translated = StartingImage();
    {
        QPainter painter(&byOffset);
        painter.setRenderHint(QPainter::Antialiasing);
        ASSERT_TRUE(QtFillDevicePolygons(painter, figures, QColor(200, 30, 30, 204), offset));
    }
    {
        QPainter painter(&translated);
        painter.setRenderHint(QPainter::Antialiasing);
        ASSERT_TRUE(QtFillDevicePolygons(painter, moved, QColor(200, 30, 30, 204)));
    }
    // Two untouched images would be equal too, so the offset fill must first be seen to have
    // painted.
    EXPECT_NE(byOffset, StartingImage());
    EXPECT_EQ(byOffset, translated);
}

TEST(ChartScanConverter, LeavesToThePainterWhatItDoesNotPaint)
{
    EnsureQtApplication();
    const QList<QPolygonF> figures{Figure({{10, 10}, {50, 10}, {50, 50}})};
    QImage image = StartingImage();
    // QImage copies share their pixels until one is written to, so this one keeps the state from
    // before any painting.
    const QImage before = image;
    QPainter painter(&image);
    // Not smoothed.
    EXPECT_FALSE(QtFillsOnPainter(painter));
    EXPECT_FALSE(QtFillDevicePolygons(painter, figures, QColor(Qt::red)));
    // Smoothing makes the painter acceptable, as the next line confirms. Each refusal after it
    // then has a single cause: the clip and the composition mode are put back before the next
    // check, and the brush and the figure are passed per call.
    painter.setRenderHint(QPainter::Antialiasing);
    EXPECT_TRUE(QtFillsOnPainter(painter));
    painter.setClipRect(QRect(0, 0, 30, 30));
    EXPECT_FALSE(QtFillDevicePolygons(painter, figures, QColor(Qt::red)));
    painter.setClipping(false);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    EXPECT_FALSE(QtFillDevicePolygons(painter, figures, QColor(Qt::red)));
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    EXPECT_FALSE(QtFillDevicePolygons(painter, figures, QBrush(Qt::red, Qt::Dense4Pattern)));
    QLinearGradient repeated(QPointF(0, 0), QPointF(10, 0));
    repeated.setSpread(QGradient::RepeatSpread);
    EXPECT_FALSE(QtFillDevicePolygons(painter, figures, repeated));
    // Coordinates may lie outside the image, as in the fill cases that reach some 30 pixels beyond
    // it, but one of five million is declined.
    EXPECT_FALSE(QtFillDevicePolygons(painter, {Figure({{0, 0}, {5e6, 0}, {0, 10}})}, QColor(Qt::red)));
    // Ends the painting before the comparison, which covers all the refusals above at once.
    painter.end();
    EXPECT_EQ(image, before);

    // The image's format counts too: this painter is smoothed and unclipped, but its pixels carry
    // no alpha.
    QImage rgb(50, 50, QImage::Format_RGB32);
    rgb.fill(Qt::white);
    QPainter other(&rgb);
    other.setRenderHint(QPainter::Antialiasing);
    EXPECT_FALSE(QtFillDevicePolygons(other, figures, QColor(Qt::red)));
}

TEST(ChartScanConverter, FiguresCutToAClipAreCutOnceForEveryBandTheyReach)
{
    EnsureQtApplication();
    // Tall faces under their own convex clip, shaded, outlined with a
    // shadow, filled: as a chart draws them, across many bands of rows.
    auto drawing = [](CPGraphicEnv& e) {
        for (int i = 0; i < 12; ++i) {
            // Faces are 50 wide at steps of 30, so neighbours overlap by 20 and their translucent
            // colours show the order of painting. The last one ends at 20 + 330 + 50 = 400, the
            // image's width.
            const double x = 20.0 + 30.0 * i;
            const CPFloatPoint corners[4] = {{x, 1950}, {x, 100.0 + 70 * i}, {x + 50, 50.0 + 70 * i}, {x + 50, 1900}};
            // Clips only narrow within a saved state; without the restore at the end, each face
            // would also be cut to the clips of those before it.
            e.SaveGraphicState();
            e.BeginPath();
            e.MoveToPoint(corners[0]);
            for (int k = 1; k < 4; ++k)
                e.AddLineToPoint(corners[k]);
            e.ClosePath();
            e.ClipToPath();
            CPShading shading;
            shading.start = -1.0;
            // Red is 0 at the start, where t = -1, and would reach 1 at t = 1; blue tells the
            // faces apart.
            shading.color = [i](double t) { return CPRGBAColor{float(0.5 + t / 2), 0.2f, float(i) / 12.0f, 0.8f}; };
            e.DrawAxialShading({x, 1950}, {x, 50}, shading);
            e.BeginPath();
            e.MoveToPoint(corners[0]);
            for (int k = 1; k < 4; ++k)
                e.AddLineToPoint(corners[k]);
            e.AddLineToPoint(corners[0]);
            e.SetLineWidth(1.5);
            // The face's clip is still in force, so the outer half of the outline and any shadow
            // beyond the face are cut off.
            e.SetDropShadow(2.0, -2.0, 3.0, CPRGBAColor{1.0f, 1.0f, 1.0f, 0.5f});
            e.SetStrokeColor(CPRGBAColor{0.3f, 0.3f, 0.3f, 1.0f});
            e.StrokePath();
            e.BeginPath();
            // The oval starts 10 to the left of its face, so the clip has to cut it. For the first
            // face that is x = 10, and a lost clip would show in the count of pixels outside.
            e.AddOvalInRect({x - 10, 900, 40, 300});
            e.SetFillColor(CPRGBAColor{0.0f, 0.0f, 1.0f, 0.4f});
            e.FillPath();
            e.RestoreGraphicState();
        }
    };
    auto banded = QtOffscreenImage::Make(400, 2000);
    auto direct = QtOffscreenImage::Make(400, 2000);
    ASSERT_TRUE(banded && direct);
    banded->Environment().DrawAtOnce([&] { drawing(banded->Environment()); });
    drawing(direct->Environment());
    int inked = 0, worst = 0, outside = 0;
    for (int y = 0; y < 2000; ++y)
        for (int x = 0; x < 400; ++x) {
            const QRgb a = banded->Image().pixel(x, y), b = direct->Image().pixel(x, y);
            inked += qAlpha(b) > 0;
            worst = std::max(worst, ComponentGap(a, b));
            // Nothing left of the first face or below the lowest corner.
            outside += (x < 19 || y > 1951) && qAlpha(a) > 0;
        }
    // The image has 800,000 pixels, so a quarter of them must carry ink before the comparison
    // means anything.
    EXPECT_GT(inked, 200000);
    EXPECT_LE(worst, 6);
    EXPECT_EQ(outside, 0);
}

TEST(ChartScanConverter, BandsCutWhereTheFacesCrowdPaintAsTheDrawingDoneAtOnce)
{
    EnsureQtApplication();
    // Hundreds of small faces about one row, as a chart's bars stand on its
    // baseline, and a few tall ones: the bands are narrow there.
    auto drawing = [](CPGraphicEnv& e) {
        for (int i = 0; i < 400; ++i) {
            // The faces advance by less than a unit but are 20 wide, so they overlap heavily, and
            // their base lines vary between 960.25 and 981.25. Every fiftieth is 900 tall, eight
            // in all, and reaches far out of the crowded rows.
            const double x = 10.0 + 0.93 * i, y = 960.25 + (i % 7) * 3.5;
            const double height = i % 50 == 0 ? 900.0 : 12.5;
            CPOutlinedFace face;
            face.corners[0] = {x, y + 20.0};
            face.corners[1] = {x + 20.0, y};
            face.corners[2] = {x + 20.0, y - height};
            face.corners[3] = {x, y + 20.0 - height};
            // The axis runs from the lowest corner to the highest at a single x, so the shading
            // varies with y alone.
            face.axisFrom = {x, y + 20.0};
            face.axisTo = {x, y - height};
            face.shading.start = -1.0;
            face.shading.color = [i](double t) {
                return CPRGBAColor{float(0.5 + t / 2), 0.3f, float(i % 3) / 3.0f, 0.8f};
            };
            face.outlineWidth = 0.5;
            face.outline = CPRGBAColor{0.6f, 0.6f, 0.6f, 1.0f};
            face.shadowDx = 2.0;
            face.shadowDy = -2.0;
            face.shadowColor = CPRGBAColor{1.0f, 1.0f, 1.0f, 0.5f};
            e.DrawOutlinedFace(face);
        }
    };
    auto banded = QtOffscreenImage::Make(400, 2000);
    auto direct = QtOffscreenImage::Make(400, 2000);
    ASSERT_TRUE(banded && direct);
    banded->Environment().DrawAtOnce([&] { drawing(banded->Environment()); });
    drawing(direct->Environment());
    int inked = 0, apart = 0;
    for (int y = 0; y < 2000; ++y)
        for (int x = 0; x < 400; ++x) {
            inked += qAlpha(direct->Image().pixel(x, y)) > 0;
            apart += banded->Image().pixel(x, y) != direct->Image().pixel(x, y);
        }
    EXPECT_GT(inked, 20000);
    // No tolerance here, unlike the clipped faces above: a face that crosses from one band into
    // the next must give exactly the pixels of the direct drawing.
    EXPECT_EQ(apart, 0);
}
