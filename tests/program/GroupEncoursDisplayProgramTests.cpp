// The group's outstanding receipts in the running program: the sample
// group with a business account holding two planned fees and a committed
// one under a receipts category; the group's command "Encours des
// recettes" shows, in the main window, the totals strip and the list of
// the two planned fees, the detail's status line in the window's bottom
// band. The grab is kept for a look. "Liste des affaires" shows the deals
// in the main window, under the deals' bar, whose selected deal's lines
// show below; "Catégories de recettes" shows the receipt categories.

#include "app/account/document/ORVCompte.h"
#include "app/business/displays/ORVMainWindowGroupeEncoursDisplays.h"
#include "app/business/displays/ORVMainWindowGroupeRecettesDisplays.h"
#include "app/business/parties/ORVUserAffairesFilters.h"
#include "app/details/ORVDetailDisplays.h"
#include "framework/lists/CPDataViewerViews.h"
#include "app/details/ORVDetailListView.h"
#include "app/group/analyses/ORVUserCategorieDetailFilters.h"
#include "app/group/document/ORVUserPreferences.h"
#include "app/group/document/ORVUserServices.h"
#include "framework/core/CPDate.h"
#include "framework/ui/CPView.h"
#include "platform/qt/bridge/QtHostView.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/platform/qt/bridge/QtTestSupport.h"
#include "tests/program/GroupProgramSupport.h"

#include <QApplication>
#include <QImage>
#include <QWidget>

namespace {

// Place of the pane's widget in the coordinates of its top-level window, so that places of
// different panes can be compared with each other and cut out of a grab of that window. A null
// pane, a pane not backed by a QtHostView and a hidden widget all give the empty QRect, so a
// non-empty result also means that the pane is visible.
QRect EncoursPlaceOf(CPPane* pane)
{
    auto* view = pane ? dynamic_cast<QtHostView*>(pane->GetCocoaView()) : nullptr;
    QWidget* widget = view ? view->Widget() : nullptr;
    return widget && widget->isVisible() ? QRect(widget->mapTo(widget->window(), QPoint(0, 0)), widget->size())
                                         : QRect();
}

using GroupEncoursDisplayProgram = GroupProgramTest;

TEST_F(GroupEncoursDisplayProgram, TheOutstandingReceiptsCommandShowsThePlannedFeesWithTotalsAndStatusLine)
{
    // Filled inside the run and checked after it. An ASSERT inside the lambda only leaves the
    // lambda, so these starting values are chosen to fail the checks below if the run stops early.
    short shown = 0;
    unsigned int lines = 0;
    double planned = 0;
    int totalsInk = 0, listInk = 0, statusInk = 0;
    QRect totals, list, status, band;
    const int code = Run([&] {
        InstallRows({"ORVSetWindowFactory", "ORVSetUserCommandServices", "CPSetMenuDescriptionProvider",
                     "CPSetApplicationStringTable", "ORVSetGroupeDisplayCommands", "ORVSetDisplayDetailService",
                     "CPSetLocalMenuItemSource", "ORVMainWindowRegistry::RegisterDisplays 1001-1003",
                     "ORVMainWindowRegistry::RegisterDocumentItem group", "ORVMainWindowRegistry::RegisterSegmentBar",
                     "ORVMainWindowRegistry::RegisterDisplays 3011-3902", "ORVSetUserServices"});
        ORVRegisterCompteDisplays(registry);
        const unsigned short year = CPGetCurrentYear();
        // Handed to OpenSampleGroupsAccounts to fill the account it makes; false when the document
        // holds no ORVCompte to fill.
        const auto fill = [&](ORVCompteDocumentInterface& made, ORVUserPreferences& group, short position) {
            auto* compte = ORVCompteOf(&made);
            if (!compte)
                return false;
            // The receipts category goes under the same number, 40, into both the group and the
            // account, since the operations name their category by that number alone. Its type is
            // set before either copy is added.
            Categorie honoraires;
            honoraires.type = kCategorieRecette;
            group.GetCategories().AddResource(40, PStr("Honoraires"), honoraires, nullptr);
            compte->GetCategories().AddResource(40, PStr("Honoraires"), &honoraires, sizeof honoraires, nullptr);
            // Two planned fees, 600 and 250, and one committed of 100. The third tells a filtered
            // list from an unfiltered one: were it counted, there would be 3 lines and a total of
            // 950 instead of 2 and 850.
            for (const auto& [day, amount, status] : {std::tuple<unsigned short, double, OpStatus>{5, 600, kOpPrevue},
                                                      {12, 250, kOpPrevue},
                                                      {20, 100, kOpEngagee}}) {
                Operation op;
                op.mois = 4;
                op.date = CPGetDate(day, 4, year);
                op.montant = amount;
                op.categorie = 40;
                op.status = status;
                SetPascal(op.libelle, "Honoraires");
                unsigned int index = 0;
                compte->AddOperation(op, &index, false);
            }
            group.CheckModule(position, kORVUserProComptesModule, true);
            return true;
        };
        ORVMainWindow* window = OpenSampleGroupsAccounts({"Pro"}, fill);
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(window->SelectDocumentItem(ORVMainWindow::kGroupDocument, false, true));
        DeliverQueuedEvents();
        // A fixed window size gives the panes room to draw whatever size the window opened at. The
        // events delivered next let the new layout settle before any place is read.
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->isVisible() && top->windowTitle().startsWith(QStringLiteral("Orvalis")))
                top->resize(1400, 900);
        DeliverQueuedEvents();

        // "Groupe > Recettes > Encours des recettes".
        window->DoCommand(2139);
        DeliverQueuedEvents();
        // The cast checks the kind of display as well as finding it: another current display, or
        // none, gives null and ends the run here.
        auto* encours = dynamic_cast<ORVMainWindowGroupeEncoursDisplay*>(window->GetCurrentDisplay());
        ASSERT_NE(encours, nullptr);
        shown = encours->GetDisplayID();
        // The wait accepts two lines or more, so a wrongly listed third line does not hang it but
        // reaches the exact check on the count after the run.
        ASSERT_TRUE(WaitForEvent([&] { return encours->GetNbOfItems() >= 2; }));
        lines = encours->GetNbOfItems();
        // Read once the lines are there, so the sums and the count describe the same content.
        ExtMontantSet sums;
        encours->GetTotaux(&sums);
        planned = sums.recette.Total();
        DeliverQueuedEvents();

        // The four places are taken together, just before the grab, so that they belong to the
        // layout the image shows. The last two differ: one is the display's own status line, the
        // other the window's band expected to hold it.
        totals = EncoursPlaceOf(encours->GetTotauxView());
        list = EncoursPlaceOf(encours->GetListView());
        status = EncoursPlaceOf(encours->GetBottomView());
        band = EncoursPlaceOf(window->GetBottomView());
        // The list's widget leads to the top-level window. Grabbing that whole window gives the
        // image the same origin as the places above.
        auto* side = dynamic_cast<QtHostView*>(encours->GetListView()->GetCocoaView());
        ASSERT_NE(side, nullptr);
        QWidget* top = side->Widget()->window();
        const QImage grab = top->grab().toImage();
        grab.save(QString::fromStdString(TestOutputPath("outstanding_receipts.png")));
        // Widget places are in logical pixels and the grab in device pixels, which differ on a
        // dense screen. For a 1400 wide window grabbed 2800 wide the ratio is 2, and a pane at x
        // 100, 300 wide, is looked for at x 200, 600 wide.
        const double ratio = grab.width() / double(top->width());
        const auto scaled = [&](const QRect& r) {
            return QRect(int(r.x() * ratio), int(r.y() * ratio), int(r.width() * ratio), int(r.height() * ratio));
        };
        totalsInk = InkIn(grab, scaled(totals));
        listInk = InkIn(grab, scaled(list));
        statusInk = InkIn(grab, scaled(status));

        // The window goes back to the home entry before the accounts are closed, so the group's
        // display is no longer current when they go. The user services installed for this run are
        // cleared last.
        window->SelectDocumentItem(ORVMainWindow::kHomeDocument, false, true);
        DeliverQueuedEvents();
        gContainer->CloseAllComptes();
        ORVSetUserServices(nullptr);
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(alerts.empty()) << alerts.front();
    EXPECT_EQ(shown, 3086);
    EXPECT_EQ(lines, 2u) << "the planned fees, not the committed one";
    EXPECT_DOUBLE_EQ(planned, 850);
    // The totals over the list, the status line in the bottom band.
    ASSERT_FALSE(totals.isEmpty());
    // The places must be non-empty before they are compared: a hidden pane's empty QRect has its
    // bottom at -1, which would pass as lying above the list.
    ASSERT_FALSE(list.isEmpty());
    ASSERT_FALSE(status.isEmpty());
    // QRect::bottom() is the last row inside the rectangle, so panes that touch pass: totals from
    // row 0, 40 high, end at 39 and the list starts at 40.
    EXPECT_LE(totals.bottom(), list.top());
    EXPECT_TRUE(band.contains(status)) << "status line in the window's bottom band";
    // The ink limits are low on purpose in all three checks: they tell a drawn pane from a blank
    // one without depending on the exact font or text.
    EXPECT_GT(totalsInk, 50) << "the totals' figures";
    EXPECT_GT(listInk, 100) << "the list's lines";
    EXPECT_GT(statusInk, 20) << "the status line's text";
}

TEST_F(GroupEncoursDisplayProgram, TheDealsListShowsInTheMainWindowWithTheSelectedDealsLinesBelow)
{
    short shown = 0;
    unsigned int deals = 0;
    unsigned int lines = 0;
    short categories = 0;
    const int code = Run([&] {
        InstallRows({"ORVSetWindowFactory", "ORVSetUserCommandServices", "CPSetMenuDescriptionProvider",
                     "CPSetApplicationStringTable", "ORVSetGroupeDisplayCommands", "ORVSetDisplayDetailService",
                     "CPSetLocalMenuItemSource", "ORVMainWindowRegistry::RegisterDisplays 1001-1003",
                     "ORVMainWindowRegistry::RegisterDocumentItem group", "ORVMainWindowRegistry::RegisterSegmentBar",
                     "ORVMainWindowRegistry::RegisterDisplays 3011-3902", "ORVSetUserServices"});
        ORVRegisterCompteDisplays(registry);
        // The deal is added under number 7 to both the group and the account, and the operations
        // refer to it by that number.
        const auto fill = [&](ORVCompteDocumentInterface& made, ORVUserPreferences& group, short position) {
            auto* compte = ORVCompteOf(&made);
            if (!compte)
                return false;
            UserAffaire deal;
            group.GetAffaires().AddResource(7, PStr("Chantier"), &deal, sizeof deal, nullptr);
            compte->GetAffaires().AddResource(7, PStr("Chantier"), &deal, sizeof deal, nullptr);
            // One negative and one positive amount, both committed, so the deal's detail has to
            // show lines of either sign.
            for (double amount : {-120.0, 480.0}) {
                Operation op;
                op.date = CPGetDate(3, 5, CPGetCurrentYear());
                op.mois = 5;
                op.montant = amount;
                op.affaire = 7;
                op.status = kOpEngagee;
                SetPascal(op.libelle, "Chantier");
                unsigned int index = 0;
                compte->AddOperation(op, &index, false);
            }
            group.CheckModule(position, kORVUserAffairesModule, true);
            return true;
        };
        ORVMainWindow* window = OpenSampleGroupsAccounts({"Pro"}, fill);
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(window->SelectDocumentItem(ORVMainWindow::kGroupDocument, false, true));
        DeliverQueuedEvents();

        ASSERT_TRUE(ChooseMenuPath({"Groupe", "Affaires", "Liste des affaires"}));
        auto* affaires = dynamic_cast<ORVMainWindowGroupeAffairesDisplay*>(window->GetCurrentDisplay());
        ASSERT_NE(affaires, nullptr);
        shown = affaires->GetDisplayID();
        deals = affaires->GetLines().GetNumItems();
        // Row 0 is the only deal. UserSelectionChanged is called by hand after the selection is
        // set, and the events are delivered before the sub-display is read.
        affaires->GetListView()->SetSelection({0});
        affaires->UserSelectionChanged();
        DeliverQueuedEvents();
        // The lines below the list belong to a sub-display of the deals display, which stays the
        // window's current display.
        auto* detail = dynamic_cast<ORVMainWindowDetailSubDisplay*>(affaires->GetSubDisplay());
        ASSERT_NE(detail, nullptr);
        ASSERT_TRUE(WaitForEvent([&] { return detail->GetNbOfItems() >= 2; }));
        lines = detail->GetNbOfItems();

        // "Groupe > Recettes > Catégories de recettes": the receipt
        // categories under the receipts' bar.
        window->DoCommand(2135);
        DeliverQueuedEvents();
        // A plain test instead of an ASSERT: with another display current, categories stays 0 and
        // fails its check after the run, while the closing steps below are still carried out.
        if (auto* recettes = dynamic_cast<ORVMainWindowGroupeRecettesDisplay*>(window->GetCurrentDisplay()))
            categories = recettes->GetDisplayID();

        window->SelectDocumentItem(ORVMainWindow::kHomeDocument, false, true);
        DeliverQueuedEvents();
        gContainer->CloseAllComptes();
        ORVSetUserServices(nullptr);
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(alerts.empty()) << alerts.front();
    EXPECT_EQ(shown, 3061);
    // One line, although the deal was added to the group and to the account: the shared number 7
    // makes it a single deal.
    EXPECT_EQ(deals, 1u);
    // Both operations of the deal, -120 and 480.
    EXPECT_EQ(lines, 2u);
    EXPECT_EQ(categories, 3081);
}

}  // namespace
