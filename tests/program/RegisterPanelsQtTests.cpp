// The register's balances strip on Qt widgets (offscreen): a grab shows the
// current panel's three boxes side by side, each with its caption above its
// amount in its status's colour.

#include "app/account/register/ORVCompteList.h"
#include "app/account/register/ORVCompteListPanels.h"
#include "app/mainwindow/ORVSlidingPanels.h"
#include "platform/qt/host/QtHostFactory.h"
#include "tests/program/EditorQtSupport.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QWidget>

#include <algorithm>
#include <climits>
#include <memory>

namespace {

constexpr int kStripWidth = 600;
constexpr int kStripHeight = 45;

// The rows and columns where a hue shows inside an area.
struct Extent {
    int top = INT_MAX, bottom = -1, left = INT_MAX, right = -1, count = 0;
};

// A pixel of that channel (0 red, 1 green, 2 blue) and little of the others.
bool IsHue(const QColor& c, int hue)
{
    const int channels[] = {c.red(), c.green(), c.blue()};
    return channels[hue] > 150 && channels[(hue + 1) % 3] < 110 && channels[(hue + 2) % 3] < 110;
}

class RegisterPanelsQt : public EditorQtTest {
protected:
    void SetUp() override
    {
        EditorQtTest::SetUp();
        mPrevious = CPSetHostFactory(&hosts);
        window = std::make_unique<QtTestWindow>();
        window->Widget()->resize(kStripWidth, kStripHeight);
        window->Widget()->show();
    }
    void TearDown() override
    {
        strip.reset();
        list.reset();
        window.reset();
        CPSetHostFactory(mPrevious);
        DeleteReleasedWidgets();
        EditorQtTest::TearDown();
    }

    QtHostFactory hosts;
    std::unique_ptr<QtTestWindow> window;
    std::unique_ptr<ORVCompteList> list;
    std::unique_ptr<ORVCompteListSoldesView> strip;

private:
    CPHostFactory* mPrevious = nullptr;
};

TEST_F(RegisterPanelsQt, TheBalancesStripShowsThreeBoxesEachWithItsCaptionAboveItsAmount)
{
    // Reconciled red, committed green, planned blue.
    group->ColorTable().items[5].color = RGBColor{0xFFFF, 0, 0};
    group->ColorTable().items[4].color = RGBColor{0, 0xFFFF, 0};
    group->ColorTable().items[3].color = RGBColor{0, 0, 0xFFFF};
    compte->sums = MontantSet(1111.11, 2222.22, -3333.33);
    list = std::make_unique<ORVCompteList>(*compte);
    list->GetPrefs().soldesMode = 2;
    strip = std::make_unique<ORVCompteListSoldesView>(*compte, *list, window.get(), nullptr, 1, 0, 0, kStripWidth,
                                                      kStripHeight, 0);
    const QImage image = WidgetOf(*strip)->grab().toImage();
    image.save(QString::fromStdString(TestOutputPath("balances.png")));
    ASSERT_EQ(image.size(), QSize(kStripWidth, kStripHeight));

    const Rect panel{6, 8, short(kStripHeight - 6), short(kStripWidth - 8)};
    for (short box = 1; box <= 3; ++box) {
        SCOPED_TRACE(box);
        Rect frame{};
        ORVSlidingPanels::GetNthRect(panel, box, 3, &frame);
        const int hue = box - 1;
        // The caption's baseline is 14 below the box's top, the amount's 31.
        const int middle = frame.top + 20;
        Extent caption, amount, outside;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (!IsHue(image.pixelColor(x, y), hue))
                    continue;
                Extent& e = (x < frame.left || x >= frame.right) ? outside : y <= middle ? caption : amount;
                e.top = std::min(e.top, y);
                e.bottom = std::max(e.bottom, y);
                e.left = std::min(e.left, x);
                e.right = std::max(e.right, x);
                ++e.count;
            }
        }
        EXPECT_EQ(outside.count, 0);
        EXPECT_GT(caption.count, 20);
        EXPECT_GT(amount.count, 20);
        // The caption stands wholly above the amount, both centred in the
        // box.
        EXPECT_LT(caption.bottom, amount.top);
        EXPECT_LT(std::abs((caption.left + caption.right) - (frame.left + frame.right)), 12);
        EXPECT_LT(std::abs((amount.left + amount.right) - (frame.left + frame.right)), 12);
    }
}

}  // namespace
