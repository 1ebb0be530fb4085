// The filters table of an account in a window of its own on the offscreen
// platform: a sheet of three filters over the twelve months of 2024, its
// table view painted and grabbed; the texts the view shows name the
// filters, the Total and Cumul rows and, when it is on, the average column.

#include "app/account/analyses/ORVCompteFiltres.h"
#include "app/account/analyses/ORVCompteFiltresTable.h"
#include "app/account/datasets/ORVSelectionMask.h"
#include "framework/lists/CPTableView.h"
#include "framework/persistence/CPFormattedStream.h"
#include "framework/persistence/CPStream.h"
#include "platform/qt/host/QtHostFactory.h"
#include "platform/qt/windows/QtWindowHost.h"
#include "tests/app/account/analyses/BilanTestSupport.h"
#include "tests/platform/qt/bridge/QtTestSupport.h"

#include <QApplication>
#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Checks the filters table twice over, by the pixels its window paints and by the text its view
// gives out. WindowFiltres returns null for four menu controls, so the module runs here without
// them. The fixture holds the Qt application and the host factory, and puts that factory in place
// for the length of a test. The account gets its sheet, filters and operations first, then the
// module opens its window, and the view is attached last and detached before it is deleted.
class WindowFiltres : public ORVCompteFiltres {
public:
    using ORVCompteFiltres::ORVCompteFiltres;
    CPMenuControlController* GetFiltersSetsMenuControl() override { return nullptr; }
    CPPopUpButton* GetFiltersSetPopUpMenu() override { return nullptr; }
    CPMenuControlController* GetActionsMenuControl() override { return nullptr; }
    CPMenuControlController* GetDeviseMenuControl() override { return nullptr; }
};

class FiltersTableOnQt : public BilanFixture {
protected:
    void SetUp() override
    {
        BilanFixture::SetUp();
        mPrevious = CPSetHostFactory(&hosts);
    }
    // Undoes SetUp in reverse: the earlier factory goes back while hosts, a member of this
    // fixture, still exists, so the global setting doesn't outlast it. Released widgets are
    // deleted while the application object is still alive.
    void TearDown() override
    {
        CPSetHostFactory(mPrevious);
        DeleteReleasedWidgets();
        BilanFixture::TearDown();
    }
    // The mask holds one category, so each filter stands for one. The filter is filed under sheet
    // 1, which the test adds beforehand.
    void AddFilter(short id, const std::string& name, short categorie)
    {
        ORVSelectionMask mask;
        mask.categories.SetIds({categorie});
        dynamic_cast<CPResourceSet_T<ORVSelectionMask>&>(compte->GetFilters())
            .AddResource(id, PStr(name), mask, nullptr);
        compte->GetFiltersSets().SetSupResourceID(id, 1);
    }
    // Copies the text by the handle's size, not up to a zero byte; a null handle gives an empty
    // string, in which no text is found.
    std::string Shown(CPTableView& view)
    {
        CPHandleStream memory(true, true);
        CPTabCrStream stream(&memory, true);
        view.SelectionToText(1, stream, true);
        Handle handle = memory;
        return handle ? std::string(*handle, std::size_t(CPGetHandleSize(handle))) : std::string();
    }

    // Declared before the factory, so the application is built first and destroyed after it.
    ScopedQtApplication application;
    QtHostFactory hosts;

private:
    CPHostFactory* mPrevious = nullptr;
};

TEST_F(FiltersTableOnQt, AWindowOfItsOwnShowsTheFiltersOfTheSheetTheTotalAndCumulRowsAndTheAverage)
{
    compte->GetFiltersSets().AddResource(1, PStr("Charges"), nullptr, 0, nullptr);
    AddFilter(1, "[1]Courses", kAlimentation);
    AddFilter(2, "Loyer", kLoyer);
    AddFilter(3, "Salaire", kSalaire);
    Feed(kAlimentation, 1, 2024, -420.5);
    // Loyer gets -800 in February, month and date agreeing; Salaire gets no operation, yet its
    // name is still looked for in the table.
    Operation op;
    op.montant = -800;
    op.categorie = kLoyer;
    op.mois = 2;
    op.date = CPGetDate(5, 2, 2024);
    compte->AddOperation(op, nullptr, false);

    WindowFiltres module(*compte, true);
    module.ICompteFiltres(nullptr);
    module.SelectFiltersSet(1);
    CPWindow* window = module.GetWindow();
    ASSERT_NE(window, nullptr);
    unsigned char title[256] = {0};
    EXPECT_EQ(Bytes(window->GetName(title)), "Courant (Filtres)");
    auto* view = new CPTableView(module.GetTable(), module.GetTopLeft(), module.GetColumns(), module.GetRows(), window,
                                 nullptr, 1, 0, 0, 1100, 360, 0);
    view->ITableView();
    module.SetTableView(view);
    module.SetShowAverage(true);
    QWidget* top = static_cast<QtWindowHost*>(window->GetCocoaController())->Widget();
    top->resize(1100, 360);
    top->show();
    QCoreApplication::processEvents();

    const QImage image = top->grab().toImage();
    image.save(QString::fromStdString(TestOutputPath("filters_table.png")));
    ASSERT_FALSE(image.isNull());
    // Counts pixels darker than a lightness of 100, so a blank light window fails.
    int dark = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            dark += image.pixelColor(x, y).lightness() < 100;
    EXPECT_GT(dark, 200);  // texts are drawn

    const std::string shown = Shown(*view);
    for (const char* text : {"Courses", "Loyer", "Salaire", "Total", "Cumul", "Moyenne", "Janvier 24"})
        EXPECT_NE(shown.find(text), std::string::npos) << text << "\n" << shown;
    // The filter was added as "[1]Courses": the bracketed prefix must not reach the shown text.
    EXPECT_EQ(shown.find("[1]"), std::string::npos);
    EXPECT_NE(shown.find("-800"), std::string::npos) << shown;

    module.SetShowAverage(false);
    EXPECT_EQ(Shown(*view).find("Moyenne"), std::string::npos);
    // Detached first, so the module doesn't keep a pointer to the deleted view.
    module.SetTableView(nullptr);
    delete view;
}

}  // namespace
