// The group's securities portfolio in the running program: the sample
// group open in its main window, its account "Courant" open with two
// securities and a purchase of the first this year. "Portefeuille global"
// (the group command 2015) shows the portfolio display: its strip over the
// table of the two securities and the total, the hint below; a cell of the
// purchased quantity shows the purchase's detail in the lower pane with the
// "Détail" menu, a cell of the average price the hint again, a security's
// row header and a price cell its quote page, the total row the hint,
// several cells the first one's detail; collapsing the lower pane shows
// the hint and showing it again brings the detail back; opening a row
// header opens the security's dialog and no chart window. The grab is
// written for a look.

#include "app/account/document/ORVCompte.h"
#include "app/account/treasury/ORVCompteTitresTable.h"
#include "app/details/ORVDetailDisplays.h"
#include "app/displays/ORVMainWindowWebDisplay.h"
#include "app/displays/ORVSubDisplays.h"
#include "app/group/document/ORVUserPreferences.h"
#include "app/group/document/ORVUserPreferencesOf.h"
#include "app/group/lists/ORVUserResourceSets.h"
#include "app/group/window/ORVMainWindowGroupePortefeuilleDisplay.h"
#include "app/records/ORVTitre.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPStringUtils.h"
#include "framework/lists/CPTableSelection.h"
#include "framework/ui/CPViewToolbarView.h"
#include "platform/qt/bridge/QtHostView.h"
#include "tests/app/application/ORVRecordingRecordDialogs.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/platform/qt/bridge/QtTestSupport.h"
#include "tests/program/GroupProgramSupport.h"

#include <QApplication>
#include <QImage>
#include <QTest>
#include <QWidget>

#include <cstddef>
#include <cstdio>
#include <cstdlib>

#include <string>
#include <vector>

namespace {

// The windows shown, program windows and dialogs: not the widgets released
// and waiting for their deletion, nor the hints that come and go.
std::size_t ShownWindows()
{
    std::size_t shown = 0;
    for (const QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible() && (widget->windowType() == Qt::Window || widget->windowType() == Qt::Dialog))
            ++shown;
    return shown;
}

// The security dialog, recorded and cancelled.
class RecordedTitreDialogs : public ORVRecordingRecordDialogs {
public:
    bool EditCompteTitre(ORVCompteInterface*, unsigned char* name, Titre*, bool) override
    {
        edited.push_back(CPPStringToUtf8(name));
        return false;
    }
    std::vector<std::string> edited;
};

class GroupPortfolioProgram : public GroupProgramTest {
protected:
    // The sample group with "Courant" open holding two securities, 100
    // shares of the first held at 20 and 10 bought at 25 in March, both
    // quoted 30; then "Portefeuille global", as the "Trésorerie" menu sends
    // it. The display shown, or null with a failure.
    ORVMainWindowGroupePortefeuilleDisplay* ShowPortfolio(ORVMainWindow** shownIn)
    {
        InstallRows({"ORVSetWindowFactory", "ORVSetUserServices", "ORVSetDisplayDetailService",
                     "ORVMainWindowRegistry::RegisterDisplays 1600"});
        ORVMainWindow* window = ShowSampleGroup();
        auto* group = ORVUserPreferencesOf(ORVCurrentUserDocument());
        auto* compte = window && group ? ORVCompteOf(group->OpenCompte(1, false, false)) : nullptr;
        if (!compte) {
            ADD_FAILURE() << "the sample group's account does not open";
            return nullptr;
        }
        unsigned char name[256] = {0};
        Titre titre;
        titre.initialQuantity = 100;
        titre.initialPAMP = 20;
        titre.initialSolde = 2000;
        titre.coursVente = titre.coursAchat = 30;
        compte->GetTitres().AddResource(1, CPUtf8ToPString("Action Orvalis", name), &titre, sizeof titre, nullptr);
        titre.initialQuantity = 5;
        compte->GetTitres().AddResource(2, CPUtf8ToPString("Obligation", name), &titre, sizeof titre, nullptr);
        Operation op;
        op.date = CPGetDate(15, 3, CPGetYear(CPGetDate()));
        op.isATitre = true;
        op.titre = 1;
        op.quantity = 10;
        op.montant = 250;
        SetPascal(op.libelle, "Achat");
        unsigned int position = 0;
        compte->AddOperation(op, &position, false);
        if (!window->GetCurrentDisplay()->DoCommand(2015))
            ADD_FAILURE() << "2015 is not taken";
        DeliverQueuedEvents();
        *shownIn = window;
        return dynamic_cast<ORVMainWindowGroupePortefeuilleDisplay*>(window->GetCurrentDisplay());
    }
};

TEST_F(GroupPortfolioProgram, PortefeuilleGlobalShowsTheOpenAccountsSecuritiesAndTheDetailOfACell)
{
    bool portfolioShown = false;
    int securities = 0;
    std::string firstName, firstColumn;
    double bought = 0, valuation = 0, total = 0;
    bool hintFirst = false, detailShown = false, detailMenu = false, hintForPamp = false;
    bool menuInstalled = false;
    bool totalHint = false, firstOfSeveral = false, noChartWindow = false;
    bool hintCollapsed = false, detailBack = false;
    int tableInk = 0;
    RecordedTitreDialogs titreDialogs;
    ORVRecordingRecordDialogs::Scope titreDialogsScope(titreDialogs);
    const int code = Run([&] {
        ORVMainWindow* window = nullptr;
        ORVMainWindowGroupePortefeuilleDisplay* display = ShowPortfolio(&window);
        ASSERT_NE(display, nullptr);
        portfolioShown = display->GetDisplayID() == 1600;
        menuInstalled = MenuBarItem(QStringLiteral("Actualiser les cours par Internet")) != nullptr;
        hintFirst = dynamic_cast<ORVMainWindowMessageSubDisplay*>(display->GetSubDisplay()) != nullptr;
        ORVUserTitresTable& table = display->GetTable();
        unsigned char name[256] = {0};
        securities = display->GetRows().GetNbOfDataHeaders();
        firstName = CPPStringToUtf8(display->GetRows().GetHeaderName(1, name, nullptr, nullptr));
        firstColumn = CPPStringToUtf8(display->GetColumns().GetHeaderName(kTitresColQteAchetee, name, nullptr, nullptr));
        bought = table.GetNumData(1, kTitresColQteAchetee, 1, nullptr, nullptr, nullptr);
        valuation = table.GetNumData(1, kTitresColValorisation, 1, nullptr, nullptr, nullptr);
        total = table.GetNumTotal(kTitresColValorisation, 1, nullptr, nullptr, nullptr);

        CPTableSelection* selection = display->GetTableView()->GetSelection();
        ASSERT_NE(selection, nullptr);
        selection->SelectCell(kTitresColQteAchetee, 1, 0);
        DeliverQueuedEvents();
        detailShown = dynamic_cast<ORVMainWindowDetailSubDisplay*>(display->GetSubDisplay()) != nullptr;
        detailMenu = MenuBarItem(QStringLiteral("Nouvelle recherche")) != nullptr;
        if (auto* view = dynamic_cast<QtHostView*>(window->GetRightContainer()->GetCocoaView())) {
            const QImage image = view->Widget()->grab().toImage();
            image.save(QString::fromStdString(TestOutputPath("group_portfolio.png")));
            tableInk = InkIn(image, QRect(0, 40, image.width(), image.height() / 3));
        }
        // Collapsed, the lower pane shows the hint; shown again, the detail
        // of the selected cell comes back.
        display->GetSplitView()->CollapseSubView(2, false);
        hintCollapsed = dynamic_cast<ORVMainWindowMessageSubDisplay*>(display->GetSubDisplay()) != nullptr;
        display->GetSplitView()->UncollapseSubView(2, false);
        DeliverQueuedEvents();
        detailBack = dynamic_cast<ORVMainWindowDetailSubDisplay*>(display->GetSubDisplay()) != nullptr;
        selection->SelectCell(kTitresColPampInitial, 1, 0);
        DeliverQueuedEvents();
        hintForPamp = dynamic_cast<ORVMainWindowMessageSubDisplay*>(display->GetSubDisplay()) != nullptr;
        selection->SelectRow(3, 0);  // the total
        DeliverQueuedEvents();
        totalHint = dynamic_cast<ORVMainWindowMessageSubDisplay*>(display->GetSubDisplay()) != nullptr;
        // A purchase total and a price, as a Command-click leaves them.
        CPArray_T<CPTableSelectionItem> cells;
        cells.AddItem(CPTableSelectionItem(kTitresColTotalAchats, 1));
        CPTableSelectionItem last(kTitresColCours, 1);
        cells.AddItem(last);
        selection->LoadSelection(cells, last);
        DeliverQueuedEvents();
        firstOfSeveral = selection->GetNbOfItems() == 2 &&
                         dynamic_cast<ORVMainWindowDetailSubDisplay*>(display->GetSubDisplay()) != nullptr;
        // Opening the first security's row header edits it; the lower pane
        // is collapsed first, so that no quote page loads.
        display->GetSplitView()->CollapseSubView(2, false);
        selection->SelectRow(1, 0);
        DeliverQueuedEvents();
        const std::size_t windowsBefore = ShownWindows();
        display->GetTableView()->DoCommand(902);
        DeliverQueuedEvents();
        noChartWindow = ShownWindows() == windowsBefore;
        window->SelectDocumentItem(ORVMainWindow::kHomeDocument, false, true);
        DeliverQueuedEvents();
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(portfolioShown);
    EXPECT_TRUE(menuInstalled);
    EXPECT_TRUE(hintFirst);
    EXPECT_EQ(securities, 2);
    EXPECT_EQ(firstName, "Action Orvalis");
    EXPECT_EQ(firstColumn, "Qté achetée");
    EXPECT_DOUBLE_EQ(bought, 10);
    EXPECT_DOUBLE_EQ(valuation, 110 * 30);
    EXPECT_DOUBLE_EQ(total, 110 * 30 + 5 * 30);
    EXPECT_TRUE(detailShown);
    EXPECT_TRUE(detailMenu);
    EXPECT_GT(tableInk, 100);
    EXPECT_TRUE(hintCollapsed);
    EXPECT_TRUE(detailBack);
    EXPECT_TRUE(hintForPamp);
    EXPECT_TRUE(totalHint);
    EXPECT_TRUE(firstOfSeveral);
    EXPECT_EQ(titreDialogs.edited, std::vector<std::string>{"Action Orvalis"});
    EXPECT_TRUE(noChartWindow);
}

// The web engine starts once a process and cannot start again after its
// application is gone: this test runs the program in a process of its own
// and reports from there.
TEST_F(GroupPortfolioProgram, ASecuritysRowHeaderAndItsPriceCellShowItsQuotePage)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            bool rowPage = false;
            bool pricePage = false;
            const int code = Run([&] {
                ORVMainWindow* window = nullptr;
                ORVMainWindowGroupePortefeuilleDisplay* display = ShowPortfolio(&window);
                if (!display)
                    return;
                CPTableSelection* selection = display->GetTableView()->GetSelection();
                selection->SelectRow(2, 0);
                DeliverQueuedEvents();
                rowPage = dynamic_cast<ORVMainWindowWebDisplay*>(display->GetSubDisplay()) != nullptr;
                selection->SelectCell(kTitresColCours, 1, 0);
                DeliverQueuedEvents();
                pricePage = dynamic_cast<ORVMainWindowWebDisplay*>(display->GetSubDisplay()) != nullptr;
                window->SelectDocumentItem(ORVMainWindow::kHomeDocument, false, true);
                DeliverQueuedEvents();
            });
            std::string problems;
            if (code != 0)
                problems += "the run ended with " + std::to_string(code) + "\n";
            if (!rowPage)
                problems += "a security's row header shows no quote page\n";
            if (!pricePage)
                problems += "a price cell shows no quote page\n";
            std::fputs(problems.c_str(), stderr);
            std::fflush(stderr);
            std::_Exit(problems.empty() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
