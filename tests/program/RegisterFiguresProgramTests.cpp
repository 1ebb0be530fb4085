// The register's figures in the running program: an account opened from
// the documents column whose operation is too large for the "Montant"
// column shows the amount whole or as marks, never its first digits, on
// the operation's line and on its day's line.

#include "app/account/document/ORVCompte.h"
#include "app/records/ORVOperation.h"
#include "framework/core/CPDate.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/program/ColumnRowSupport.h"
#include "tests/program/DrawnTextSupport.h"
#include "tests/program/GroupProgramSupport.h"
#include "tests/program/RegisterProgramSupport.h"

#include <QHeaderView>
#include <QTableView>

#include <algorithm>
#include <string>
#include <vector>

namespace {

class RegisterFiguresProgram : public GroupProgramTest {};

TEST_F(RegisterFiguresProgram, AnAmountTooLargeForItsColumnIsNeverShownWithDigitsCut)
{
    constexpr CPListHeaderColumnID kAmountColumn = 20;
    const double amount = -123456789012.34;
    std::vector<std::string> shown;  // drawn in the amount column
    std::vector<std::string> held;   // by the lines, whole
    int columnWidth = 0;
    const int code = Run([&] {
        InstallRows({"ORVSetGroupeDisplayCommands", "ORVMainWindowRegistry::RegisterDisplays 1001-1003",
                     "ORVMainWindowRegistry::RegisterDisplays 1500-1501",
                     "ORVMainWindowRegistry::RegisterDocumentItem group"});
        ORVRegisterCompteDisplays(registry);
        ORVMainWindow* window =
            OpenSampleGroupsAccounts({"Courant"}, [amount](ORVCompteDocumentInterface& made, ORVUserPreferences&, short) {
                auto* compte = ORVCompteOf(&made);
                if (!compte)
                    return false;
                Operation op;
                op.date = CPGetDate(12, 3, 2025);
                op.montant = amount;
                SetPascal(op.libelle, "Achat");
                unsigned int index = 0;
                compte->AddOperation(op, &index, false);
                return true;
            });
        ASSERT_NE(window, nullptr);
        // From the group's page, the account as the user opens it.
        ASSERT_TRUE(window->SelectDocumentItem(ORVMainWindow::kGroupDocument, false, true));
        DeliverQueuedEvents();
        ASSERT_EQ(dynamic_cast<ORVMainWindowCompteListDisplay*>(window->GetCurrentDisplay()), nullptr);
        ASSERT_TRUE(ClickColumnRow(*window->GetDocumentsView(), QStringLiteral("Courant")));
        ASSERT_TRUE(WaitForEvent([&] {
            return dynamic_cast<ORVMainWindowCompteListDisplay*>(window->GetCurrentDisplay()) != nullptr;
        }));
        DeliverQueuedEvents();
        ORVMainWindowCompteListDisplay* display = ShownRegister(window);
        ASSERT_NE(display, nullptr);
        auto* table = qobject_cast<QTableView*>(RegisterTable(*display));
        ASSERT_NE(table, nullptr);
        QHeaderView* titles = table->horizontalHeader();
        int section = -1;
        for (int n = 0; n < titles->count(); ++n)
            if (titles->model()->headerData(n, Qt::Horizontal).toString() == QStringLiteral("Montant"))
                section = n;
        ASSERT_GE(section, 0);
        columnWidth = titles->sectionSize(section);
        const int left = titles->sectionViewportPosition(section);
        for (const DrawnText& drawn : TextsDrawnBy(*table->viewport()))
            if (drawn.at.x() >= left && drawn.at.x() < left + columnWidth)
                shown.push_back(drawn.text.toStdString());
        // What the lines hold: the operation's amount and its day's total.
        ORVCompteListView& lines = *display->GetListPane();
        for (long line = 1; line <= static_cast<long>(lines.GetNbOfLines()); ++line) {
            unsigned char text[256] = {0};
            lines.GetLineString(line, kAmountColumn, text);
            held.push_back(CPPStringToUtf8(text));
        }
        window->SelectDocumentItem(ORVMainWindow::kHomeDocument, false, true);
        DeliverQueuedEvents();
        gContainer->CloseAllComptes();
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(alerts.empty()) << alerts.front();
    EXPECT_EQ(held, (std::vector<std::string>{"-123456789012.34", "-123456789012.34"}));
    EXPECT_EQ(shown.size(), held.size()) << "each line draws its amount";
    for (const std::string& text : shown) {
        const bool whole = std::find(held.begin(), held.end(), text) != held.end();
        const bool marks = !text.empty() && text.find_first_not_of('#') == std::string::npos;
        EXPECT_TRUE(whole || marks) << "\"" << text << "\" in a column " << columnWidth << " wide";
    }
}

}  // namespace
