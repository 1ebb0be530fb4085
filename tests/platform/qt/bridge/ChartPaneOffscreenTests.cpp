// The chart pane drawn off screen by the Qt environment and saved as a PNG,
// as bars, as lines and as a pie: where its colours and titles land.

#include "framework/charts/CocoaGraphView.h"
#include "framework/charts/graphicBaseView.h"
#include "framework/core/CPBridge.h"
#include "framework/drawing/CPGraph.h"
#include "framework/drawing/CPGraphicEnv.h"
#include "platform/qt/bridge/QtDrawingPlatform.h"
#include "platform/qt/bridge/QtOffscreenImage.h"
#include "tests/platform/qt/bridge/QtTestSupport.h"
#include "tests/system/FileSystemTestSupport.h"

#include <QImage>
#include <QString>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

constexpr short kPaneWidth = 800;
constexpr short kPaneHeight = 500;

int CountInPane(const QImage& image, const QRect& area, const std::function<bool(const QColor&)>& counted)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += counted(image.pixelColor(x, y)) ? 1 : 0;
    return count;
}

bool PaneReddish(const QColor& c)
{
    return c.red() > c.blue() + 60 && c.red() > c.green() + 60;
}

bool PaneBluish(const QColor& c)
{
    return c.blue() > c.red() + 60 && c.blue() > c.green() + 60;
}

using ChartPanePicture = TemporaryFolderTest;

TEST_F(ChartPanePicture, BarsLinesAndPieShowTheChartsColoursInThePlotAndItsTitles)
{
    EnsureQtApplication();
    // The layout globals the loading sets, put back for the other tests.
    const float margins[4] = {margin_left, margin_right, margin_top, margin_bottom};
    CPGraph graph(2);
    unsigned char text[256];
    graph.SetSerieName(1, CPUtf8ToPString("Dépenses", text), RGBColor{0xCCCC, 0x1999, 0x1999});
    graph.SetSerieName(2, CPUtf8ToPString("Recettes", text), RGBColor{0x1999, 0x3333, 0xCCCC});
    const double values[2][4] = {{1200, 800, 950, 400}, {600, 1500, 300, 1000}};
    for (short i = 1; i <= 4; ++i) {
        graph.SetEntryName(i, CPUtf8ToPString("Mois " + std::to_string(i), text));
        graph.SetValue(1, i, values[0][i - 1], RGBColor{0xCCCC, 0x1999, 0x1999});
        graph.SetValue(2, i, values[1][i - 1], RGBColor{0x1999, 0x3333, 0xCCCC});
    }
    CocoaGraphView pane(&graph, nullptr, nullptr, 0, 0, 0, kPaneWidth, kPaneHeight, 0);
    const QRect plot(100, 100, 600, 300);
    const QRect top(0, 0, kPaneWidth, 100);
    auto draw = [&](CPGraphicType type, const char* name) {
        pane.SetGraphicType(type);
        std::unique_ptr<QtOffscreenImage> image = QtOffscreenImage::Make(kPaneWidth, kPaneHeight);
        const Rect frame{0, 0, kPaneHeight, kPaneWidth};
        pane.DrawContents(&image->Environment(), frame, frame);
        const QString file = QString::fromStdString((root / name).string());
        EXPECT_TRUE(image->Image().save(file, "PNG"));
        return QImage(file);
    };

    for (CPGraphicType type : {kCPGraphBars, kCPGraphLines}) {
        SCOPED_TRACE(int(type));
        const QImage picture = draw(type, type == kCPGraphBars ? "bars.png" : "lines.png");
        ASSERT_EQ(picture.size(), QSize(kPaneWidth, kPaneHeight));
        EXPECT_GT(CountInPane(picture, plot, PaneReddish), 500);
        EXPECT_GT(CountInPane(picture, plot, PaneBluish), 500);
        // The series' titles in the band above the plot.
        EXPECT_GT(CountInPane(picture, top, [](const QColor& c) { return c.lightness() < 100; }), 20);
        EXPECT_EQ(picture.pixelColor(5, kPaneHeight - 5), QColor(Qt::white));
    }

    // The pie renders its scene into images of the drawing platform.
    InstallQtDrawingPlatform();
    const QImage pie = draw(kCPGraphPie, "pie.png");
    RemoveQtDrawingPlatform();
    ASSERT_EQ(pie.size(), QSize(kPaneWidth, kPaneHeight));
    // The slices in the palette's colours, not white, in the middle.
    EXPECT_GT(CountInPane(pie, QRect(250, 150, 300, 200), [](const QColor& c) { return c.saturation() > 80; }), 2000);

    margin_left = margins[0];
    margin_right = margins[1];
    margin_top = margins[2];
    margin_bottom = margins[3];
}

}  // namespace
