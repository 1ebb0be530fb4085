// The chart view drawn by the QPainter environment of a real widget: the
// bars land in their slots in their serie's colour, with the grey grid
// showing above the shorter ones.

#include "framework/core/CPString.h"
#include "framework/drawing/CPGraph.h"
#include "framework/drawing/views/CPGraphView.h"
#include "platform/qt/host/QtHostFactory.h"
#include "tests/platform/qt/bridge/QtTestSupport.h"

#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

#include <memory>

namespace {

const RGBColor kRedSerie{0xFFFF, 0, 0};
const RGBColor kBlueSerie{0, 0, 0xFFFF};

// The grid's grey (204), alone or blended with the window's background.
bool IsNeutralGrey(const QColor& c)
{
    return c.red() == c.green() && c.green() == c.blue() && c.red() >= 180 && c.red() <= 225;
}

class GraphViewRender : public ::testing::Test {
protected:
    GraphViewRender() : mPrevious(CPSetHostFactory(&hosts)) {}
    ~GraphViewRender() override
    {
        view.reset();
        CPSetHostFactory(mPrevious);
        DeleteReleasedWidgets();
    }

private:
    bool mApplication = (EnsureQtApplication(), true);
    CPHostFactory* mPrevious;

protected:
    QtHostFactory hosts;
    CPGraph graph{2};
    std::unique_ptr<CPGraphView> view;
};

TEST_F(GraphViewRender, BarsFillTheirSlotsInTheirSerieColourOverTheGreyGrid)
{
    graph.ClearEntries();
    graph.SetSerieName(1, CPString("Recettes"), kRedSerie);
    graph.SetSerieName(2, CPString("Depenses"), kBlueSerie);
    const double values[2][3] = {{2, 4, 6}, {1, 3, 5}};
    for (short s = 1; s <= 2; ++s)
        for (short e = 1; e <= 3; ++e) {
            graph.SetEntryName(e, CPString(e == 1 ? "janv." : e == 2 ? "fevr." : "mars"));
            graph.SetValue(s, e, values[s - 1][e - 1], s == 1 ? kRedSerie : kBlueSerie);
        }
    view = std::make_unique<CPGraphView>(&graph, nullptr, nullptr, 1, 0, 0, 420, 320, 0);
    // The values would write over the bars; the bars and grid are what count here.
    view->ShowItemValue(false);

    const QImage image = WidgetOf(*view)->grab().toImage();
    ASSERT_EQ(image.size(), QSize(420, 320));
    ASSERT_TRUE(image.save(QString::fromStdString(TestOutputPath("bars.png"))));

    const CPGraphView::Layout& l = view->GetLayout();
    ASSERT_GT(l.barWidth, 8);
    ASSERT_EQ(l.slotWidth, 2 * l.barWidth);
    ASSERT_EQ(l.upperMantissa, 6);
    const int axisX = l.drawRect.left + l.scaleWidth;

    for (int s = 1; s <= 2; ++s)
        for (int e = 1; e <= 3; ++e) {
            SCOPED_TRACE(::testing::Message() << "serie " << s << ", entry " << e);
            // The bar as drawn: its pixels, framed in black, then 2 more of
            // margin for the frame's spread.
            const int left = axisX + (e - 1) * l.slotWidth + (s - 1) * l.barWidth;
            const int right = left + l.barWidth + 1;
            const int top = static_cast<int>(l.zeroLine - l.pixelsPerValue * values[s - 1][e - 1]);
            const int bottom = l.zeroLine + 1;
            const QColor expected = s == 1 ? QColor(255, 0, 0) : QColor(0, 0, 255);
            int wrong = 0;
            for (int y = top + 3; y <= bottom - 3; ++y)
                for (int x = left + 2; x <= right - 4; ++x)
                    wrong += image.pixelColor(x, y) != expected;
            EXPECT_EQ(wrong, 0);
            // The slot holds both bars side by side.
            EXPECT_LE(right - 1, axisX + e * l.slotWidth);
        }

    // Above the shortest bars the grid line of 5 and 6 units shows grey, in
    // the middle of serie 1's bar of the first entry and serie 2's of the second.
    for (int mantissa : {5, 6})
        for (int x : {axisX + l.barWidth / 2, axisX + l.slotWidth + l.barWidth + l.barWidth / 2}) {
            const int y = l.zeroLine - mantissa * l.pixelsPerUnit;
            bool grey = false;
            for (int dy = -1; dy <= 1; ++dy)
                grey = grey || IsNeutralGrey(image.pixelColor(x, y + dy));
            EXPECT_TRUE(grey) << "grid " << mantissa << " at " << x << "," << y;
        }
    // Between grid lines, above the bars, the view leaves the background as
    // it is in its corner.
    const int between = l.zeroLine - 5 * l.pixelsPerUnit + l.pixelsPerUnit / 2;
    EXPECT_EQ(image.pixelColor(axisX + l.barWidth / 2, between), image.pixelColor(0, 0));
    EXPECT_FALSE(IsNeutralGrey(image.pixelColor(0, 0)));
}

}  // namespace
