// The balance sheet of an account in a window of its own on the offscreen
// platform: three categories over the twelve months of 2024, its table view
// painted and grabbed; the texts the view shows name the months and the
// Total, and the negative cells are drawn in the group's colour 1.

#include "app/account/analyses/ORVCompteBilan.h"
#include "app/account/analyses/ORVCompteBilanTable.h"
#include "framework/lists/CPTableView.h"
#include "framework/persistence/CPFormattedStream.h"
#include "framework/persistence/CPStream.h"
#include "platform/qt/host/QtHostFactory.h"
#include "platform/qt/windows/QtWindowHost.h"
#include "tests/app/account/analyses/BilanTestSupport.h"
#include "tests/platform/qt/bridge/QtTestSupport.h"

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

class BalanceSheetOnQt : public BilanFixture {
protected:
    void SetUp() override
    {
        BilanFixture::SetUp();
        mPrevious = CPSetHostFactory(&hosts);
    }
    void TearDown() override
    {
        CPSetHostFactory(mPrevious);
        DeleteReleasedWidgets();
        BilanFixture::TearDown();
    }

    ScopedQtApplication application;
    QtHostFactory hosts;

private:
    CPHostFactory* mPrevious = nullptr;
};

TEST_F(BalanceSheetOnQt, AWindowOfItsOwnShowsTheMonthsTheTotalAndNegativeCellsInTheExpenseColour)
{
    // Colours no anti-aliasing of black text comes near.
    const RGBColor red{0xFFFF, 0, 0}, green{0, 0xC000, 0};
    group->ColorTable().items[1].color = red;
    group->ColorTable().items[2].color = green;
    Feed(kAlimentation, 1, 2024, -420.5);
    Feed(kLoyer, 2, 2024, -800);
    Feed(kSalaire, 1, 2024, 2500);
    Feed(kSalaire, 2, 2024, 2500);

    auto bilan = MakeBilan();
    CPWindow* window = bilan->GetWindow();
    ASSERT_NE(window, nullptr);
    auto* view = new CPTableView(bilan->GetTable(), bilan->GetTopLeft(), bilan->GetColumns(), bilan->GetRows(), window,
                                 nullptr, 1, 0, 0, 1000, 420, 0);
    view->ITableView();
    bilan->SetTableView(view);
    QWidget* top = static_cast<QtWindowHost*>(window->GetCocoaController())->Widget();
    top->resize(1000, 420);
    top->show();
    QCoreApplication::processEvents();

    const QImage image = top->grab().toImage();
    image.save(QString::fromStdString(TestOutputPath("balance_sheet.png")));
    ASSERT_FALSE(image.isNull());
    int redPixels = 0, greenPixels = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            redPixels += ColourNear(image.pixelColor(x, y), red, 40);
            greenPixels += ColourNear(image.pixelColor(x, y), green, 40);
        }
    EXPECT_GT(redPixels, 20);
    EXPECT_GT(greenPixels, 20);

    CPHandleStream memory(true, true);
    CPTabCrStream stream(&memory, true);
    view->SelectionToText(1, stream, true);
    Handle handle = memory;
    const std::string shown = handle ? std::string(*handle, std::size_t(CPGetHandleSize(handle))) : std::string();
    EXPECT_NE(shown.find("Janvier 24"), std::string::npos);
    EXPECT_NE(shown.find("Total"), std::string::npos);
    EXPECT_NE(shown.find("Alimentation"), std::string::npos);

    bilan->SetTableView(nullptr);
    delete view;
}

}  // namespace
