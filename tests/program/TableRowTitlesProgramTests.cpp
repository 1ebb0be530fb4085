// The row titles of the group's tables in the running program, in a main
// window of 1400 x 900: the dashboard ("Activité > Tableau de bord"), the
// budget ("Activité > Budget"), the receipts by month (from the displays
// column) and the chart of accounts ("Comptabilité > Plan comptable", in
// its own window) each draw every row title whole, however long: the row
// header takes the room its titles need.

#include "app/account/document/ORVCompte.h"
#include "app/business/displays/ORVBusinessTables.h"
#include "app/business/displays/ORVMainWindowGroupeTableauDeBordDisplay.h"
#include "app/business/vat/ORVProUserPlan.h"
#include "app/group/document/ORVUserPreferences.h"
#include "app/group/document/ORVUserPreferencesOf.h"
#include "app/group/window/ORVMainWindowGroupeBudgetDisplay.h"
#include "app/records/ORVCategorie.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPDate.h"
#include "framework/lists/CPTableHeaderViews.h"
#include "framework/lists/CPTableView.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/platform/qt/bridge/QtTestSupport.h"
#include "tests/program/DrawnTextSupport.h"
#include "tests/program/GroupProgramSupport.h"

#include <QApplication>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// What a table's row header showed: the titles it holds, those it drew at
// their left edge, and its width.
struct RowTitles {
    // Label of the table, used to name it when a check on it fails.
    std::string table;
    // Titles in header order, read from the table's header model whether or not they were painted.
    std::vector<std::string> held;
    // Texts as painted, so a shortened title appears here in its shortened form and matches no
    // entry of held.
    std::vector<std::string> drawn;
    // Width the view gives its row header, kept for the failure message.
    short width = 0;
};

// Reads the titles from two independent sources, the header model and the texts the header's
// widget paints, so that the test can compare them. A view without a row header gives back empty
// lists, which the test later reports as a failure because drawn is empty.
RowTitles RowTitlesOf(const char* table, CPTableView& view)
{
    RowTitles titles{table};
    CPTableHeaderView* band = view.GetHeaderView(kCPTableRowHeaderKind);
    if (!band || !band->GetTableHeader())
        return titles;
    CPTableHeader& header = *band->GetTableHeader();
    // Headers are numbered from 1, so the loop includes GetNbOfHeaders() itself.
    for (int index = 1; index <= header.GetNbOfHeaders(); ++index) {
        // The name is a Pascal string, a length byte followed by up to 255 bytes, hence the 256
        // bytes. The face and the colour are required by the call and not used afterwards.
        unsigned char name[256] = {0}, face = 0;
        RGBColor colour{};
        titles.held.push_back(CPPStringToUtf8(header.GetHeaderName(index, name, &face, &colour)));
    }
    // The line symbols are drawn at the right; the titles start at the left.
    for (const DrawnText& text : TextsDrawnBy(*WidgetOf(*band)))
        if (text.at.x() < 10)
            titles.drawn.push_back(text.text.toStdString());
    titles.width = view.GetHeaderSize(kCPTableRowHeaderKind);
    return titles;
}

using TableRowTitlesProgram = GroupProgramTest;

// Seeds one account and its group with long titles, visits four tables in turn and records the row
// header of each. The comparisons wait until the program has stopped running.
TEST_F(TableRowTitlesProgram, EachTableOfTheGroupDrawsItsRowTitlesWhole)
{
    // Filled inside the run and checked after it. A failed ASSERT inside the lambda leaves just
    // the lambda, so the tables reached before it stay recorded and the size check below notices
    // the missing ones.
    std::vector<RowTitles> tables;
    const int code = Run([&] {
        InstallRows({"ORVSetWindowFactory", "ORVSetUserCommandServices", "CPSetMenuDescriptionProvider",
                     "CPSetApplicationStringTable", "ORVSetGroupeDisplayCommands", "ORVSetDisplayDetailService",
                     "CPSetDialogDescriptionProvider", "CPSetLocalMenuItemSource",
                     "ORVMainWindowRegistry::RegisterDisplays 1001-1003",
                     "ORVMainWindowRegistry::RegisterDisplays 1500-1501",
                     "ORVMainWindowRegistry::RegisterDocumentItem group", "ORVMainWindowRegistry::RegisterSegmentBar",
                     "ORVMainWindowRegistry::RegisterDisplays 1207 1301-1399 3110-3111",
                     "ORVMainWindowRegistry::RegisterDisplays 3011-3902", "ORVSetUserServices"});
        ORVRegisterCompteDisplays(registry);
        const unsigned short year = CPGetCurrentYear();
        // Puts the data in place before the window shows it. Returning false tells the opener that
        // the made document is not an account.
        const auto fill = [&](ORVCompteDocumentInterface& made, ORVUserPreferences& group, short position) {
            auto* compte = ORVCompteOf(&made);
            if (!compte)
                return false;
            // This long name is the row title expected in the receipts table. Its number, 40,
            // links it to the operation below, so the two must change together.
            Categorie conseil;
            conseil.type = kCategorieRecette;
            compte->GetCategories().AddResource(40, PStr("Honoraires de conseil et de formation"), &conseil,
                                                sizeof conseil, nullptr);
            // A receipt of 600 dated 5 February of the current year, with mois set to the same
            // month as the date.
            Operation op;
            op.mois = 2;
            op.date = CPGetDate(5, 2, year);
            op.montant = 600;
            op.categorie = 40;
            op.status = kOpPointee;
            SetPascal(op.libelle, "Honoraires");
            unsigned int index = 0;
            compte->AddOperation(op, &index, false);
            group.CheckModule(position, kORVUserTdBKind, true);
            CPArray_T<BudgetItem> months(5);
            // The budget line whose name is the long title expected in the budget table. Its
            // number comes from GetUniqueID, so it takes no number already in use.
            group.GetPostes().AddResource(group.GetPostes().GetUniqueID(),
                                          PStr("Assurances de la maison et de la voiture"), Poste(), months, nullptr);
            return true;
        };
        ORVMainWindow* window = OpenSampleGroupsAccounts({"Courant"}, fill);
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(window->SelectDocumentItem(ORVMainWindow::kGroupDocument, false, true));
        DeliverQueuedEvents();
        // The size is set before a table is chosen, so the row headers are laid out and painted in
        // a window of known size. The events delivered afterwards let the resize take effect.
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->isVisible() && top->windowTitle().startsWith(QStringLiteral("Orvalis")))
                top->resize(1400, 900);
        DeliverQueuedEvents();

        ASSERT_TRUE(ChooseMenuPath({"Activité", "Tableau de bord"}));
        // The cast proves that the menu led to the expected kind of display. It gives null for
        // another kind, and the test stops before using it.
        auto* tdb = dynamic_cast<ORVMainWindowGroupeTableauDeBordDisplay*>(window->GetCurrentDisplay());
        ASSERT_NE(tdb, nullptr);
        // Pending layout and paint work is done before the header is read. The same order is kept
        // for the tables that follow.
        DeliverQueuedEvents();
        tables.push_back(RowTitlesOf("dashboard", *tdb->GetTableView()));

        ASSERT_TRUE(ChooseMenuPath({"Activité", "Budget"}));
        auto* budget = dynamic_cast<ORVMainWindowGroupeBudgetDisplay*>(window->GetCurrentDisplay());
        ASSERT_NE(budget, nullptr);
        DeliverQueuedEvents();
        tables.push_back(RowTitlesOf("budget", *budget->GetTableView()));

        ASSERT_TRUE(ClickDisplayEntry(*window, 3080));
        auto* receipts = dynamic_cast<ORVMainWindowGroupeRecettesParMoisDisplay*>(window->GetCurrentDisplay());
        ASSERT_NE(receipts, nullptr);
        DeliverQueuedEvents();
        tables.push_back(RowTitlesOf("receipts by month", *receipts->GetTableView()));

        ASSERT_TRUE(ChooseMenuPath({"Comptabilité", "Plan comptable"}));
        auto* group = ORVUserPreferencesOf(window->GetUserPreferences());
        ASSERT_NE(group, nullptr);
        ORVUserPlan* chart = nullptr;
        // The chart of accounts is reached through the group instead of the window's current
        // display, and may not exist right after the menu command. The wait ends once both the
        // plan and its front table view are there.
        ASSERT_TRUE(WaitForEvent([&] {
            chart = dynamic_cast<ORVUserPlan*>(group->GetUserPlan());
            return chart && chart->GetFrontTableView();
        }));
        DeliverQueuedEvents();
        tables.push_back(RowTitlesOf("chart of accounts", *chart->GetFrontTableView()));

        // The window goes back to the home document before the accounts are closed, and the user
        // services are taken away last, after the closing.
        window->SelectDocumentItem(ORVMainWindow::kHomeDocument, false, true);
        DeliverQueuedEvents();
        gContainer->CloseAllComptes();
        ORVSetUserServices(nullptr);
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(alerts.empty()) << alerts.front();
    // Must stay fatal: the loop below indexes longest with the same n, so a different number of
    // tables would pair titles wrongly or read past the array.
    ASSERT_EQ(tables.size(), 4u);
    // In the order the tables were recorded: index 0 is the dashboard, 1 the budget, 2 the
    // receipts by month and 3 the chart of accounts. A table added above needs its title at the
    // same place here.
    const char* const longest[] = {"Encours fournisseurs (comptes)", "Assurances de la maison et de la voiture",
                                   "Honoraires de conseil et de formation", "Compte de banque"};
    for (std::size_t n = 0; n < tables.size(); ++n) {
        const RowTitles& table = tables[n];
        SCOPED_TRACE(table.table);
        // Without this check a header that painted nothing would pass the loop below, which would
        // have nothing to compare.
        EXPECT_FALSE(table.drawn.empty());
        // A painted text must equal a held title exactly. "Honoraires de conseil…" drawn for
        // "Honoraires de conseil et de formation" would be found nowhere in held and fail.
        for (const std::string& drawn : table.drawn)
            EXPECT_NE(std::find(table.held.begin(), table.held.end(), drawn), table.held.end())
                << "\"" << drawn << "\" drawn in a row header " << table.width << " wide";
        // The loop above accepts a header that leaves a title out, so the long title itself must
        // also be among the painted ones.
        EXPECT_NE(std::find(table.drawn.begin(), table.drawn.end(), longest[n]), table.drawn.end());
    }
}

}  // namespace
