// The account's portfolio and preferences displays in a main window on the
// recording hosts: the portfolio's toolbar and menus, its lower pane by the
// selected cell's column, the quote page in place of the lower pane, the
// security's edit from its header, and an account the group does not list. (The preferences' form needs a real
// group: the program's tests show it.)

#include "app/account/displays/ORVMainWindowCompteListeDisplays.h"
#include "app/account/displays/ORVMainWindowComptePortefeuilleDisplay.h"
#include "app/account/document/ORVCompteTotaux.h"
#include "app/account/treasury/ORVCompteTitresTable.h"
#include "app/details/ORVDetailDisplays.h"
#include "app/displays/ORVDisplayDetails.h"
#include "app/displays/ORVMainWindowWebDisplay.h"
#include "app/displays/ORVSubDisplays.h"
#include "app/records/ORVTitre.h"
#include "app/resources/menus/ORVMenuDescriptions.h"
#include "framework/lists/CPTableSelection.h"
#include "framework/ui/CPButtons.h"
#include "framework/ui/CPViewToolbarView.h"
#include "tests/app/account/displays/CompteDisplaysTestSupport.h"
#include "tests/app/application/ORVRecordingRecordDialogs.h"
#include "tests/app/mainwindow/MenuBarScope.h"
#include "tests/framework/core/StringTestSupport.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// Opens the portfolio of the fixture's first account and checks how it reacts to selections,
// commands and header double clicks. SetUp gives that account two securities with one purchase
// each, so table rows 1 and 2 are the securities and row 3 is the total. ShowPortfolio opens the
// display in the fixture's window, and the tests then look at the sub-display below the table, the
// menu bar or the stored record. The account is filled and its totals loaded before a display
// opens.
class ComptePagesDisplaysTest : public CompteFamilyWindowFixture {
protected:
    // The tests leave the portfolio for other displays of the account, such as the securities
    // list, so more than the portfolio's own registration is made.
    void RegisterFamily() override
    {
        ORVRegisterCompteListeDisplays(registry);
        ORVRegisterComptePagesDisplays(registry);
    }
    void SetUp() override
    {
        CompteFamilyWindowFixture::SetUp();
        unsigned char name[256];
        // The loop's number is at once the resource ID and the factor of the price and the amount.
        // Security 2 is held at 100 and bought as 8 units for 800, so its unit cost equals its
        // price, as for security 1 with 50 and 400.
        for (short id = 1; id <= 2; ++id) {
            Titre titre;
            titre.coursVente = 50.0 * id;
            first.GetTitres().AddResource(id, CPUtf8ToPString(id == 1 ? "Air Liquide" : "Vinci", name), &titre,
                                          sizeof titre, nullptr);
            Operation purchase;
            purchase.date = CPGetDate();
            purchase.montant = 400.0 * id;
            purchase.status = kOpEngagee;
            purchase.isATitre = true;
            // The link to the security is its resource ID. Each security gets exactly one
            // purchase, which the lower pane's test counts.
            purchase.titre = id;
            purchase.quantity = 8;
            first.AddMemoryOperation(purchase);
        }
        // Done after the last purchase, so that the totals loaded here count both of them.
        first.GetTotaux()->Reset();
        first.GetTotaux()->Preload();
    }
    // Callers assert the result before using it: a null pointer would crash the test program
    // instead of failing one test.
    ORVMainWindowComptePortefeuilleDisplay* ShowPortfolio()
    {
        return Show<ORVMainWindowComptePortefeuilleDisplay>(ORVMainWindowComptePortefeuilleDisplay::kDisplayID);
    }
};

TEST_F(ComptePagesDisplaysTest, ThePortfolioToolbarHoldsItsFiveControlsAndItsMenusStandWhileItShows)
{
    // Stands before the display opens, so that the menus the display installs are found in
    // scope.menus.
    MenuBarScope scope;
    CPSetMenuDescriptionProvider(&ORVMenuDescriptionProvider());
    ORVMainWindowComptePortefeuilleDisplay* display = ShowPortfolio();
    ASSERT_NE(display, nullptr);
    CPViewToolbarView& toolbar = *display->GetToolbar();
    ASSERT_EQ(toolbar.GetNbOfItems(), 5u);
    // Handlers are compared by address. Going through ORVCompteTitres picks the command handler of
    // that part of the display, whose address may differ from the display's own.
    CPCommandHandler* module = static_cast<ORVCompteTitres*>(display);
    // A command of 0 is not compared, only the side and the handler. The last item is sent to the
    // table view, not to the display's module.
    const struct {
        unsigned long command;
        ORVViewToolbarItemPosition place;
        CPCommandHandler* handler;
    } expected[] = {
        {kTitresUpdateAllCommand, kORVViewToolbarLeft, module},
        {0, kORVViewToolbarLeft, module},  // the period control sends its segments' commands
        {0, kORVViewToolbarLeft, module},
        {kTitresDeviseCommand, kORVViewToolbarRight, module},
        {909, kORVViewToolbarRight, display->GetTableView()},
    };
    // Items count from 1 and the array from 0: item 5 is checked against expected[4]. The pane ID
    // must equal the item's number as well.
    for (unsigned int n = 1; n <= 5; ++n) {
        SCOPED_TRACE(n);
        CPViewToolbarViewItem item;
        ASSERT_TRUE(toolbar.GetItem(n, &item));
        EXPECT_EQ(item.position, expected[n - 1].place);
        EXPECT_EQ(item.control->GetCommandHandler(), expected[n - 1].handler);
        if (expected[n - 1].command != 0) {
            EXPECT_EQ(item.control->GetCommand(), expected[n - 1].command);
        }
        unsigned int pane = 0;
        EXPECT_TRUE(toolbar.GetSubPaneID(*item.control, &pane));
        EXPECT_EQ(pane, n);
    }
    EXPECT_EQ(display->GetUpdateButton()->GetCommand(), kTitresUpdateAllCommand);

    // "Portefeuille" just before menus 3 and 4, "Édition" with the
    // security's items; both gone once the register shows.
    const std::vector<long> ids = scope.menus.MenuIds();
    // The size is unsigned: with two menus, size minus 3 would wrap to a huge index, so the test
    // stops here first.
    ASSERT_GE(ids.size(), 3u);
    EXPECT_EQ(ids[ids.size() - 3], 2200);
    std::vector<unsigned long> edit = scope.menus.Commands(scope.menus.GetMenuRef(2));
    for (unsigned long command : {kTitresEditCommand, kTitresInfosCommand, kTitresUpdateOneCommand})
        EXPECT_NE(std::find(edit.begin(), edit.end(), command), edit.end()) << command;
    window->SelectDisplay(2001, false);
    EXPECT_EQ(scope.menus.GetMenuRef(2200), 0);
    // Read again because edit is a copy taken while the portfolio was showing.
    edit = scope.menus.Commands(scope.menus.GetMenuRef(2));
    EXPECT_EQ(std::find(edit.begin(), edit.end(), kTitresEditCommand), edit.end());
}

TEST_F(ComptePagesDisplaysTest, TheLowerPaneFollowsTheSelectedCellsColumnAndAQuotePageReplacesIt)
{
    ORVMainWindowComptePortefeuilleDisplay* display = ShowPortfolio();
    ASSERT_NE(display, nullptr);
    CPTableSelection& selection = *display->GetTableView()->GetSelection();
    enum Shown { kHint, kQuote, kOperations };
    // Asks the display anew at each call, since a selection can replace the pane. The result is -1
    // for another kind of pane or for none, which matches no expected value.
    auto shown = [&]() -> int {
        ORVMainWindowDisplay* below = display->GetSubDisplay();
        if (dynamic_cast<ORVMainWindowMessageSubDisplay*>(below))
            return kHint;
        if (dynamic_cast<ORVMainWindowWebDisplay*>(below))
            return kQuote;
        if (dynamic_cast<ORVMainWindowDetailSubDisplay*>(below))
            return kOperations;
        return -1;
    };
    EXPECT_EQ(shown(), kHint);
    // The order leads the pane from the hint to the quote, to the operations and back to the hint,
    // so each kind must also give way to the next.
    const struct {
        int column;
        int row;
        int below;
    } cases[] = {
        {kTitresColQteInitiale, 1, kHint},       {kTitresColPampFinal, 2, kHint},
        {kTitresColGainFiscalPercent, 1, kHint}, {kTitresColValorisation, 2, kQuote},
        {kTitresColGainLatent, 1, kQuote},       {kTitresColQteVendue, 1, kOperations},
        {kTitresColTotalVentes, 2, kOperations}, {kTitresColCours, 3, kHint},  // the total: no security
        {kTitresColQteAchetee, 3, kHint},                                      // the total: no detail
    };
    for (const auto& c : cases) {
        // Rows stay below 10, so the number names one case: column 7, row 2 would show as 72.
        SCOPED_TRACE(c.column * 10 + c.row);
        // Nothing else is called after the selection: the display has to follow it by itself.
        selection.SelectCell(c.column, c.row, 0);
        EXPECT_EQ(shown(), c.below);
    }
    // The purchase of the second security.
    selection.SelectCell(kTitresColQteAchetee, 2, 0);
    auto* detail = dynamic_cast<ORVMainWindowDetailSubDisplay*>(display->GetSubDisplay());
    ASSERT_NE(detail, nullptr);
    // The account holds two purchases. A count of 1 shows that the detail keeps to the selected
    // security.
    EXPECT_EQ(detail->GetNbOfItems(), 1u);

    // A security's row: its quote page; a column: the hint. Hidden: the
    // hint; shown again: the selection's content.
    selection.SelectRow(1, 0);
    EXPECT_EQ(shown(), kQuote);
    selection.SelectColumn(kTitresColCours, 0);
    EXPECT_EQ(shown(), kHint);
    // The row stays selected while the pane is hidden, which is how showing it again can bring
    // back the quote page.
    selection.SelectRow(2, 0);
    display->ShowSubView(false);
    EXPECT_EQ(shown(), kHint);
    display->ShowSubView(true);
    EXPECT_EQ(shown(), kQuote);

    // The quote page in place of what the lower pane shows.
    selection.SelectCell(kTitresColQteAchetee, 1, 0);
    ASSERT_EQ(shown(), kOperations);
    display->DisplayTitreInfos();
    EXPECT_EQ(shown(), kQuote);
    EXPECT_EQ(display->GetSubDisplay()->GetMainWindow(), window);
}

// The security's dialog, which renames the security it is given.
class TitreRenamer : public ORVRecordingRecordDialogs {
public:
    bool EditCompteTitre(ORVCompteInterface*, unsigned char* name, Titre* titre, bool) override
    {
        // The name buffer is both input and output, so the name received is kept before it is
        // overwritten.
        edited.push_back(CPPStringToUtf8(name));
        CPUtf8ToPString("Vinci SA", name);
        // SetUp stored 100 for the second security; finding 75 later proves that the dialog's
        // value was written back.
        titre->coursVente = 75;
        return true;
    }
    std::vector<std::string> edited;
};

TEST_F(ComptePagesDisplaysTest, ADoubleClickOnASecuritysHeaderEditsItAndOnTheTotalOpensNothing)
{
    TitreRenamer dialogs;
    // Declared after the dialogs, so it is destroyed before the object it refers to.
    ORVRecordingRecordDialogs::Scope scope(dialogs);
    ORVMainWindowComptePortefeuilleDisplay* display = ShowPortfolio();
    ASSERT_NE(display, nullptr);
    ORVMainWindowTableView& view = *display->GetTableView();
    unsigned char chart[256] = {0};
    // MakeGraph is called directly in place of a double click. The selected row tells it which
    // security is meant, so the selection comes first.
    view.GetSelection()->SelectRow(3, 0);
    EXPECT_FALSE(view.MakeGraph(view, kCPTableRowHeaderKind, kCPGraphBars, chart, true)) << "the total";
    EXPECT_TRUE(dialogs.edited.empty());
    view.GetSelection()->SelectRow(2, 0);
    EXPECT_TRUE(view.MakeGraph(view, kCPTableRowHeaderKind, kCPGraphBars, chart, true));
    // Exactly one entry: the total's row added none, and the dialog was given the name from before
    // the change.
    EXPECT_EQ(dialogs.edited, std::vector<std::string>{"Vinci"});
    unsigned char name[256] = {0};
    first.GetTitres().GetResourceName(2, name);
    EXPECT_EQ(CPPStringToUtf8(name), "Vinci SA");
    Titre stored;
    first.GetTitres().GetResource(2, &stored, sizeof stored);
    // EXPECT_EQ takes references, which cannot bind to a packed field, hence the copy.
    const double quote = stored.coursVente;  // the record is packed
    EXPECT_EQ(quote, 75);
}

TEST_F(ComptePagesDisplaysTest, TitresReachesTheSecuritiesListOfTheSameAccountOnlyWhenTheGroupListsIt)
{
    ORVMainWindowComptePortefeuilleDisplay* display = ShowPortfolio();
    ASSERT_NE(display, nullptr);
    // The group no longer lists the account: nothing happens.
    const auto members = group.members;
    group.members.clear();
    // The command counts as handled even though the display stays, so the display itself is
    // checked next.
    ASSERT_TRUE(display->DoCommand(kTitresSettingsCommand));
    EXPECT_EQ(window->GetCurrentDisplay(), display);
    group.members = members;
    ASSERT_TRUE(display->DoCommand(kTitresSettingsCommand));
    ASSERT_NE(dynamic_cast<ORVMainWindowCompteTitresDisplay*>(window->GetCurrentDisplay()), nullptr);
    EXPECT_EQ(window->GetCompte(), &first.AsDocument());
}

}  // namespace
