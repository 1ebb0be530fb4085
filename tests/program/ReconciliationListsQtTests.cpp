// The reconciliation display's two lists on the Qt list (offscreen): the
// downloaded lines, one expense and one receipt, grabbed with the expense
// in red under "Dépense" and the receipt in blue under "Recette"; the
// operations list holding the committed operations only while the
// planned ones are not shown.

#include "app/account/reconciliation/ORVInternetHeaders.h"
#include "app/account/reconciliation/ORVInternetLists.h"
#include "platform/qt/host/QtHostFactory.h"
#include "platform/qt/lists/QtListTableView.h"
#include "platform/qt/lists/QtListViewHost.h"
#include "tests/app/account/reconciliation/WindowlessCompteTel.h"
#include "tests/program/EditorQtSupport.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QCoreApplication>
#include <QImage>
#include <QWidget>

#include <memory>

namespace {

constexpr int kTelListsWidth = 640;

// A strongly red (hue 0) or blue (hue 2) pixel.
bool IsStrongListHue(const QColor& c, int hue)
{
    const int channels[] = {c.red(), c.green(), c.blue()};
    return channels[hue] > 150 && channels[(hue + 1) % 3] < 110 && channels[(hue + 2) % 3] < 110;
}

class ReconciliationListsQt : public EditorQtTest {
protected:
    void SetUp() override
    {
        EditorQtTest::SetUp();
        mPrevious = CPSetHostFactory(&hosts);
        window = std::make_unique<QtTestWindow>();
        window->Widget()->resize(kTelListsWidth, 420);
        window->Widget()->show();
    }
    void TearDown() override
    {
        opList.reset();
        dataList.reset();
        module.reset();
        window.reset();
        CPSetHostFactory(mPrevious);
        DeleteReleasedWidgets();
        EditorQtTest::TearDown();
    }
    static Operation Op(double montant, OpStatus status, unsigned short day)
    {
        Operation op;
        op.date = CPGetDate(day, 6, 2024);
        op.montant = montant;
        op.status = status;
        return op;
    }

    QtHostFactory hosts;
    std::unique_ptr<QtTestWindow> window;
    std::unique_ptr<WindowlessCompteTel> module;
    std::unique_ptr<ORVInternetDataListView> dataList;
    std::unique_ptr<ORVInternetOpListView> opList;

private:
    CPHostFactory* mPrevious = nullptr;
};

TEST_F(ReconciliationListsQt, TheDownloadedAmountsShowInTheirColumnsInRedAndBlue)
{
    group->ColorTable().items[1].color = RGBColor{0xFFFF, 0, 0};
    group->ColorTable().items[2].color = RGBColor{0, 0, 0xFFFF};
    const unsigned int committed = compte->AddMemoryOperation(Op(-42, kOpEngagee, 3));
    compte->AddMemoryOperation(Op(-7, kOpPointee, 4));
    compte->AddMemoryOperation(Op(15, kOpPrevue, 5));
    module = std::make_unique<WindowlessCompteTel>(*compte);
    // The planned operations are not shown.
    ORVCompteInternetPrefs prefs;
    module->GetPrefs(&prefs);
    prefs.showPrevu = 0;
    module->SetPrefs(prefs);
    ORVInternetDataItem expense;
    expense.kind = kORVInternetLineKind;
    expense.date = CPGetDate(3, 6, 2024);
    expense.amount = -842.5;
    SetPascal(expense.label, "PRLV");
    ORVInternetDataItem receipt = expense;
    receipt.id = 10;
    receipt.amount = 1234.75;
    SetPascal(receipt.label, "VIR");
    module->GetShownLines().AddItem(expense);
    module->GetShownLines().AddItem(receipt);
    module->Reset();
    module->Preload();

    dataList = std::make_unique<ORVInternetDataListView>(*compte, *module, window.get(), nullptr, 3, 0, 0,
                                                         kTelListsWidth, 200, 0);
    opList = std::make_unique<ORVInternetOpListView>(*compte, *module, window.get(), nullptr, 2, 0, 210, kTelListsWidth,
                                                     200, 0);
    // As the module does once its display is made: the columns go to the
    // platform lists.
    module->GetDataHeader().CheckColumns();
    module->GetOpHeader().CheckColumns();
    QCoreApplication::processEvents();

    // The operations list: the committed operation alone.
    ASSERT_EQ(opList->GetNbOfLines(), 1u);
    ORVStdListData entry;
    ASSERT_TRUE(opList->GetLineData(1, &entry));
    EXPECT_EQ(entry.operation, committed);

    QtListTableView& table = *static_cast<QtListViewHost*>(dataList->GetCocoaController())->Table();
    ASSERT_EQ(table.model()->rowCount(), 2);
    const QImage image = table.viewport()->grab().toImage();
    image.save(QString::fromStdString(TestOutputPath("reconciliation-lines.png")));
    ASSERT_FALSE(image.isNull());

    // Visible columns, left to right: date, number, label, expense,
    // receipt, the empty one.
    CPListHeader& header = module->GetDataHeader();
    const int expenseColumn = static_cast<int>(header.GetVisibleColumnPosition(kORVInternetColDepense)) - 1;
    const int receiptColumn = static_cast<int>(header.GetVisibleColumnPosition(kORVInternetColRecette)) - 1;
    ASSERT_GE(expenseColumn, 0);
    ASSERT_GE(receiptColumn, 0);
    struct Region {
        int row;
        int column;
        int hue;
    };
    auto count = [&](const Region& r, int hue) {
        int n = 0;
        const int top = table.rowViewportPosition(r.row);
        const int left = table.columnViewportPosition(r.column);
        for (int y = top; y < top + table.rowHeight(r.row) && y < image.height(); ++y)
            for (int x = left; x < left + table.columnWidth(r.column) && x < image.width(); ++x)
                n += IsStrongListHue(image.pixelColor(x, y), hue);
        return n;
    };
    // The expense's amount in red under "Dépense", nothing under
    // "Recette"; the receipt's in blue under "Recette".
    EXPECT_GT(count({0, expenseColumn, 0}, 0), 15);
    EXPECT_EQ(count({0, receiptColumn, 0}, 0), 0);
    EXPECT_GT(count({1, receiptColumn, 2}, 2), 15);
    EXPECT_EQ(count({1, expenseColumn, 2}, 2), 0);
    EXPECT_EQ(count({0, expenseColumn, 2}, 2), 0);
    EXPECT_EQ(count({1, receiptColumn, 0}, 0), 0);
}

}  // namespace
