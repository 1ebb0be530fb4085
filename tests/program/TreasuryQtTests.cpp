// The treasury forecast of an account in a window of its own on the
// offscreen platform: a year of operations, its header, scroller, rule and
// graph painted and grabbed; the three curves come out in the group's
// colours 3, 4 and 5 beside the black zero axis and month names, and the
// header names the bank balance of the cursor day.

#include "app/account/treasury/ORVCompteTresor.h"
#include "app/account/treasury/ORVCompteTresorViews.h"
#include "platform/qt/host/QtHostFactory.h"
#include "platform/qt/windows/QtWindowHost.h"
#include "system/MacRoman.h"
#include "tests/app/account/treasury/TresorTestSupport.h"
#include "tests/platform/qt/bridge/QtTestSupport.h"

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace {

class TreasuryOnQt : public TresorFixture {
protected:
    void SetUp() override
    {
        // A year of movements on every status.
        operations = {{-400, 10, 2, kOpPointee}, {2500, 5, 4, kOpPointee},  {-1200, 3, 5, kOpEngagee},
                      {1800, 28, 7, kOpEngagee}, {-3000, 20, 9, kOpPrevue}, {4200, 15, 11, kOpPrevue},
                      {-900, 30, 1, kOpPointee}, {-700, 12, 8, kOpEngagee}};
        TresorFixture::SetUp();
        mPrevious = CPSetHostFactory(&qtHosts);
    }
    void TearDown() override
    {
        CPSetHostFactory(mPrevious);
        DeleteReleasedWidgets();
        TresorFixture::TearDown();
    }

    ScopedQtApplication application;
    QtHostFactory qtHosts;

private:
    CPHostFactory* mPrevious = nullptr;
};

TEST_F(TreasuryOnQt, AWindowOfItsOwnShowsTheThreeCurvesInTheGroupColoursTheAxisAndTheHeader)
{
    // Colours no anti-aliasing of black text comes near.
    const RGBColor red{0xFFFF, 0, 0}, green{0, 0xC000, 0}, blue{0, 0, 0xFFFF};
    group->ColorTable().items[3].color = red;
    group->ColorTable().items[4].color = green;
    group->ColorTable().items[5].color = blue;

    auto module = MakeModule();
    module->GetPrefs()->horizZoom = 2;
    module->ICompteTresor(nullptr);
    CPWindow* window = module->GetWindow();
    ASSERT_NE(window, nullptr);
    unsigned char title[256] = {0};
    window->GetName(title);
    EXPECT_EQ(MacRomanToUtf8(std::string(reinterpret_cast<char*>(title + 1), title[0])), "Courant (Trésorerie)");

    // The views as the treasury display builds them.
    auto* header = new ORVCompteTresorHeaderView(*compte, *module, window, nullptr, 1, 0, 0, 900, 40, 0);
    auto* scroller = new ORVCompteTresorScrollView(*compte, *module, window, nullptr, 2, 0, 40, 900, 460, 0);
    auto* graph = new ORVCompteTresorView(*compte, *module, window, scroller, 3, 80, 0, 820, 445, 0);
    auto* rule = new ORVCompteTresorRuleView(*compte, *module, window, scroller, 4, 0, 0,
                                             ORVCompteTresorRuleView::kWidth, 445, 0);
    module->Calibrate();
    graph->MoveCursorToDate(Day(15, 6));
    module->SelectionChanged();

    QWidget* top = static_cast<QtWindowHost*>(window->GetCocoaController())->Widget();
    top->resize(900, 500);
    top->show();
    QCoreApplication::processEvents();

    const QImage image = top->grab().toImage();
    image.save(QString::fromStdString(TestOutputPath("treasury.png")));
    ASSERT_FALSE(image.isNull());
    int redPixels = 0, greenPixels = 0, bluePixels = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            redPixels += ColourNear(pixel, red, 40);
            greenPixels += ColourNear(pixel, green, 40);
            bluePixels += ColourNear(pixel, blue, 40);
        }
    EXPECT_GT(redPixels, 50);
    EXPECT_GT(greenPixels, 50);
    EXPECT_GT(bluePixels, 50);

    // The zero axis: a dark grey or black row across the graph (a line of
    // one pixel may spread over two rows, each half dark).
    TresorDrawingData data;
    module->GetDrawingData(&data);
    const QPoint graphOrigin(80, 40);
    const int graphRight = std::min(image.width(), graphOrigin.x() + int(graph->GetImageWidth()) - 10);
    auto dark = [](const QColor& c) {
        const int high = std::max({c.red(), c.green(), c.blue()});
        const int low = std::min({c.red(), c.green(), c.blue()});
        return high < 180 && high - low < 24;
    };
    int longestBlackRun = 0;
    for (int dy = -1; dy <= 1; ++dy) {
        const int y = graphOrigin.y() + data.zeroOffset + dy;
        if (y < 0 || y >= image.height())
            continue;
        int run = 0;
        for (int x = graphOrigin.x(); x < graphRight; ++x) {
            run = dark(image.pixelColor(x, y)) ? run + 1 : 0;
            longestBlackRun = std::max(longestBlackRun, run);
        }
    }
    EXPECT_GT(longestBlackRun, 300);

    // The header and the month names, as drawn.
    CPRecordingGraphicEnv env;
    header->DrawContents(&env, Rect{0, 0, 40, 900}, Rect{0, 0, 40, 900});
    std::string headerText;
    for (const std::string& call : env.Log())
        if (call.rfind("DrawString(", 0) == 0)
            headerText += MacRomanToUtf8(call);
    EXPECT_NE(headerText.find("Solde en banque : "), std::string::npos);
    env.ClearLog();
    Rect frame{};
    graph->GetImageFrame(&frame);
    graph->DrawContents(&env, frame, frame);
    std::string months;
    for (const std::string& call : env.Log())
        if (call.rfind("DrawCenterString(", 0) == 0)
            months += MacRomanToUtf8(call);
    EXPECT_NE(months.find("Juin"), std::string::npos) << months;

    delete rule;
    delete graph;
    delete scroller;
    delete header;
    module->CloseCompteTresor();
}

}  // namespace
