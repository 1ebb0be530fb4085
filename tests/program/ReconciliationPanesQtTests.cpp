// The reconciliation's balances strip on Qt widgets (offscreen): with the
// bank balance above the reconciled one, a grab shows the three totals of
// the first panel side by side, the two balances in the reconciled colour
// and the difference in the expense colour, each inside its own box.

#include "app/account/reconciliation/ORVInternetPanes.h"
#include "app/mainwindow/ORVSlidingPanels.h"
#include "platform/qt/host/QtHostFactory.h"
#include "tests/app/account/reconciliation/WindowlessCompteTel.h"
#include "tests/program/EditorQtSupport.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QWidget>

#include <climits>
#include <memory>

namespace {

constexpr int kTelStripWidth = 600;
constexpr int kTelStripHeight = 50;

// A strongly red (hue 0) or blue (hue 2) pixel.
bool IsStrongHue(const QColor& c, int hue)
{
    const int channels[] = {c.red(), c.green(), c.blue()};
    return channels[hue] > 150 && channels[(hue + 1) % 3] < 110 && channels[(hue + 2) % 3] < 110;
}

class ReconciliationPanesQt : public EditorQtTest {
protected:
    void SetUp() override
    {
        EditorQtTest::SetUp();
        mPrevious = CPSetHostFactory(&hosts);
        window = std::make_unique<QtTestWindow>();
        window->Widget()->resize(kTelStripWidth, kTelStripHeight);
        window->Widget()->show();
    }
    void TearDown() override
    {
        strip.reset();
        module.reset();
        window.reset();
        CPSetHostFactory(mPrevious);
        DeleteReleasedWidgets();
        EditorQtTest::TearDown();
    }

    QtHostFactory hosts;
    std::unique_ptr<QtTestWindow> window;
    std::unique_ptr<WindowlessCompteTel> module;
    std::unique_ptr<ORVInternetSoldesView> strip;

private:
    CPHostFactory* mPrevious = nullptr;
};

TEST_F(ReconciliationPanesQt, TheBalancesShowInTheReconciledColourAndANegativeDifferenceInRed)
{
    group->ColorTable().items[1].color = RGBColor{0xFFFF, 0, 0};
    group->ColorTable().items[2].color = RGBColor{0, 0xFFFF, 0};
    group->ColorTable().items[5].color = RGBColor{0, 0, 0xFFFF};
    compte->sums = MontantSet(0, 0, 100);
    module = std::make_unique<WindowlessCompteTel>(*compte);
    module->SetSolde(CPGetDate(), 150);
    strip = std::make_unique<ORVInternetSoldesView>(*compte, *module, window.get(), nullptr, 1, 0, 0, kTelStripWidth,
                                                    kTelStripHeight, 0x14);
    const QImage image = WidgetOf(*strip)->grab().toImage();
    image.save(QString::fromStdString(TestOutputPath("reconciliation-balances.png")));
    ASSERT_EQ(image.size(), QSize(kTelStripWidth, kTelStripHeight));

    const Rect panel{6, 8, short(kTelStripHeight - 6), short(kTelStripWidth - 8)};
    Rect boxes[3]{};
    for (short index = 1; index <= 3; ++index)
        ORVSlidingPanels::GetNthRect(panel, index, 3, &boxes[index - 1]);
    auto inBox = [](const Rect& box, int x, int y) {
        return x >= box.left && x < box.right && y >= box.top && y < box.bottom;
    };
    for (int index = 0; index < 3; ++index) {
        SCOPED_TRACE(index + 1);
        const Rect& box = boxes[index];
        const int hue = index == 2 ? 0 : 2;
        const int other = index == 2 ? 2 : 0;
        int titlePixels = 0, valuePixels = 0, wrongPixels = 0;
        for (int y = box.top; y < box.bottom; ++y) {
            for (int x = box.left; x < box.right; ++x) {
                const QColor c = image.pixelColor(x, y);
                // The title above the box's middle band, the value below.
                if (IsStrongHue(c, hue))
                    ++(y < box.top + 20 ? titlePixels : valuePixels);
                else if (IsStrongHue(c, other))
                    ++wrongPixels;
            }
        }
        EXPECT_GT(titlePixels, 20);
        EXPECT_GT(valuePixels, 20);
        EXPECT_EQ(wrongPixels, 0);
    }
    // No coloured text strays out of the three boxes.
    int stray = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((IsStrongHue(image.pixelColor(x, y), 0) || IsStrongHue(image.pixelColor(x, y), 2)) &&
                !inBox(boxes[0], x, y) && !inBox(boxes[1], x, y) && !inBox(boxes[2], x, y))
                ++stray;
    EXPECT_EQ(stray, 0);
}

}  // namespace
