// The treasury forecast with its simulation panel in a window of its own on
// the offscreen platform: a scheduled operation and a category objective
// switched on draw the simulation curve in the group's colour 6 over the
// other curves, and the simulation list under the graph shows the check
// marks of the items in force in its "S" column.

#include "app/account/treasury/ORVCompteTresor.h"
#include "app/account/treasury/ORVCompteTresorSimuViews.h"
#include "app/account/treasury/ORVCompteTresorViews.h"
#include "app/records/ORVCategorie.h"
#include "platform/qt/host/QtHostFactory.h"
#include "platform/qt/windows/QtWindowHost.h"
#include "tests/app/account/treasury/TresorTestSupport.h"
#include "tests/platform/qt/bridge/QtTestSupport.h"

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

class TreasurySimulationOnQt : public TresorFixture {
protected:
    void SetUp() override
    {
        operations = {{-400, 10, 2, kOpPointee}, {2500, 5, 4, kOpEngagee}, {-3000, 20, 9, kOpPrevue}};
        TresorFixture::SetUp();
        mPrevious = CPSetHostFactory(&qtHosts);
    }
    void TearDown() override
    {
        CPSetHostFactory(mPrevious);
        DeleteReleasedWidgets();
        TresorFixture::TearDown();
    }

    short AddRecord(CPResourceSet& set, const char* name, const void* record, unsigned int size)
    {
        const short id = set.GetUniqueID();
        unsigned char text[256];
        text[0] = static_cast<unsigned char>(std::strlen(name));
        std::memcpy(text + 1, name, text[0]);
        set.AddResource(id, text, record, size, nullptr);
        return id;
    }

    ScopedQtApplication application;
    QtHostFactory qtHosts;

private:
    CPHostFactory* mPrevious = nullptr;
};

TEST_F(TreasurySimulationOnQt, TheSimulationCurveLiesOverTheOthersAndTheListShowsItsCheckMarks)
{
    const RGBColor magenta{0xFFFF, 0, 0xFFFF};
    group->ColorTable().items[6].color = magenta;

    // A monthly salary from July and a weekly spending objective.
    OperationAuto salary;
    salary.next = Day(1, 7);
    salary.debCred = kMontantCredit;
    salary.montant[0] = 4;
    std::memcpy(salary.montant + 1, "2000", 4);
    const short salaryID = AddRecord(compte->GetOpAutomatiques(), "Salaire", &salary, sizeof salary);
    Categorie food;
    food.objectif = -600;
    AddRecord(compte->GetCategories(), "Courses", &food, sizeof food);

    auto module = MakeModule();
    module->GetPrefs()->horizZoom = 2;
    module->ICompteTresor(nullptr);
    CPWindow* window = module->GetWindow();
    ASSERT_NE(window, nullptr);
    auto* header = new ORVCompteTresorHeaderView(*compte, *module, window, nullptr, 1, 0, 0, 900, 40, 0);
    auto* scroller = new ORVCompteTresorScrollView(*compte, *module, window, nullptr, 2, 0, 40, 900, 360, 0);
    auto* graph = new ORVCompteTresorView(*compte, *module, window, scroller, 3, 80, 0, 820, 345, 0);
    auto* rule = new ORVCompteTresorRuleView(*compte, *module, window, scroller, 4, 0, 0,
                                             ORVCompteTresorRuleView::kWidth, 345, 0);
    // The panel, as the treasury display makes it when the simulation shows.
    module->DoCommand(kTresorShowSimulationCommand);
    ASSERT_TRUE(module->HasSimulation());
    auto* list = new ORVCompteTresorSimuListView(*compte, *module, window, nullptr, 5, 0, 400, 900, 100, 0,
                                                 &module->GetSimuHeader());
    ASSERT_EQ(list->GetNbOfLines(), 2u);
    short index = 0;
    ASSERT_TRUE(module->FindSimulation(kTresorSimuAuto, salaryID, &index));
    // Switched on by a double click on its "S".
    list->ClickInLineItem(index - 1, kSimuColumnEnabled, Point{}, false, 0);
    list->ClickInLineItem(index - 1, kSimuColumnEnabled, Point{}, true, 0);
    EXPECT_TRUE(module->GetSimuItems().GetNumItems() == 2);
    module->Calibrate();
    graph->MoveCursorToDate(Day(15, 6));
    module->SelectionChanged();

    QWidget* top = static_cast<QtWindowHost*>(window->GetCocoaController())->Widget();
    top->resize(900, 500);
    top->show();
    QCoreApplication::processEvents();
    const QImage image = top->grab().toImage();
    image.save(QString::fromStdString(TestOutputPath("treasury-simulation.png")));
    ASSERT_FALSE(image.isNull());

    // The simulation curve in colour 6 across the graph (its one-pixel lines
    // spread over two rows, so a quarter lighter).
    int magentaPixels = 0;
    for (int y = 40; y < 400 && y < image.height(); ++y)
        for (int x = 80; x < image.width(); ++x)
            magentaPixels += ColourNear(image.pixelColor(x, y), magenta, 80);
    EXPECT_GT(magentaPixels, 400);

    // A check mark in the "S" column: dark pixels within its 17 first
    // columns, which leave when the item is switched off again.
    auto darkInMarks = [&](const QImage& grabbed) {
        int dark = 0;
        for (int y = 400; y < grabbed.height(); ++y)
            for (int x = 0; x < 17; ++x)
                dark += grabbed.pixelColor(x, y).lightness() < 90;
        return dark;
    };
    // (The column's title "S" is dark too, and stays.)
    const int withMark = darkInMarks(image);
    list->ClickInLineItem(index - 1, kSimuColumnEnabled, Point{}, true, 0);
    QCoreApplication::processEvents();
    EXPECT_GT(withMark, darkInMarks(top->grab().toImage()) + 20);

    delete list;
    delete rule;
    delete graph;
    delete scroller;
    delete header;
    module->CloseCompteTresor();
}

}  // namespace
