// The register's amount column sorted from its title in the running
// program: a click on "Montant" sorts the operations by the amount order
// (the expenses first, the smallest first, then the receipts, the smallest
// first), and the title carries the platform's sort indicator.

#include "app/account/document/ORVCompte.h"
#include "app/account/register/ORVCompteListView.h"
#include "app/records/ORVOperation.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPDate.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/program/GroupProgramSupport.h"
#include "tests/program/RegisterProgramSupport.h"

#include <QHeaderView>
#include <QTableView>
#include <QTest>

#include <string>
#include <vector>

namespace {

class RegisterAmountSortProgram : public GroupProgramTest {};

// The results are gathered inside the lambda given to Run and checked after it returns. An ASSERT
// in the lambda leaves only the lambda, so the checks at the end still run, on the starting values
// declared here.
TEST_F(RegisterAmountSortProgram, TheAmountTitleSortsByTheAmountOrderAndShowsTheSortIndicator)
{
    // The identifier GetLineString takes for the amount column. It is not the header's section
    // index, which is looked up by title below.
    constexpr CPListHeaderColumnID kAmountColumn = 20;
    bool indicatorShown = false;
    int indicatorSection = -1, amountSection = -1;
    std::vector<std::string> amounts;
    const int code = Run([&] {
        ORVRegisterCompteDisplays(registry);
        ORVMainWindow* window =
            OpenSampleGroupsAccounts({"Courant"}, [](ORVCompteDocumentInterface& made, ORVUserPreferences&, short) {
                auto* compte = ORVCompteOf(&made);
                if (!compte)
                    return false;
                short day = 1;
                // Signs and sizes are mixed while the dates rise from 1 to 7 March, so neither the
                // entry order nor the date order can pass for the expected one.
                for (double montant : {50.0, -120.0, 2000.0, -5.0, -1000.0, -45.0, -300.0}) {
                    Operation op;
                    op.date = CPGetDate(day++, 3, 2024);
                    op.montant = montant;
                    SetPascal(op.libelle, "Op");
                    unsigned int index = 0;
                    compte->AddOperation(op, &index, false);
                }
                return true;
            });
        ASSERT_NE(window, nullptr);
        ORVMainWindowCompteListDisplay* display = ShownRegister(window);
        ASSERT_NE(display, nullptr);
        auto* table = qobject_cast<QTableView*>(RegisterTable(*display));
        ASSERT_NE(table, nullptr);
        QHeaderView* titles = table->horizontalHeader();
        for (int section = 0; section < titles->count(); ++section)
            if (titles->model()->headerData(section, Qt::Horizontal).toString() == QStringLiteral("Montant"))
                amountSection = section;
        ASSERT_GE(amountSection, 0);
        // Section positions are relative to the header's viewport, so the click goes there. The
        // middle of the section keeps clear of its edges, where a press would start a resize.
        QTest::mouseClick(
            titles->viewport(), Qt::LeftButton, Qt::NoModifier,
            QPoint(titles->sectionViewportPosition(amountSection) + titles->sectionSize(amountSection) / 2,
                   titles->height() / 2));
        DeliverQueuedEvents();
        indicatorShown = titles->isSortIndicatorShown();
        indicatorSection = titles->sortIndicatorSection();
        ORVCompteListView& lines = *display->GetListPane();
        // Lines count from 1, the last one included.
        for (long line = 1; line <= static_cast<long>(lines.GetNbOfLines()); ++line) {
            // A Pascal string: a length byte, then up to 255 characters.
            unsigned char text[256] = {0};
            lines.GetLineString(line, kAmountColumn, text);
            amounts.push_back(CPPStringToUtf8(text));
        }
    });
    EXPECT_EQ(code, 0);
    // The message is evaluated only on failure, so front() is never called on an empty list.
    EXPECT_TRUE(alerts.empty()) << alerts.front();
    EXPECT_TRUE(indicatorShown) << "the titles show no sort indicator";
    EXPECT_EQ(indicatorSection, amountSection);
    // Expenses go by size without their sign: -5.00 comes before -1000.00, where a plain ascending
    // sort would start with -1000.00. Comparing whole vectors also catches a missing or extra
    // line.
    const std::vector<std::string> order{"-5.00", "-45.00", "-120.00", "-300.00", "-1000.00", "50.00", "2000.00"};
    EXPECT_EQ(amounts, order);
}

}  // namespace
