// The sample account's securities portfolio in the main window of the
// running program, on Qt widgets: chosen from the account's entries once it
// holds two securities, the table over the upper half under its toolbar
// with the hint below, grabbed to a PNG; the lower pane following the
// selected cell or column and the collapse of the pane; the currency, the
// table's sizes, the period control and text; "Titres…" reaching the
// securities list; the period's length kept by the account for the next
// opening; and the register once the account holds no securities. (The
// quote pages are web pages, and the engine starts once a process, for the
// web display's test: the recording hosts' tests show them.)

#include "app/account/displays/ORVMainWindowComptePortefeuilleDisplay.h"
#include "app/account/displays/ORVMainWindowCompteListeDisplays.h"
#include "app/account/document/ORVCompte.h"
#include "app/account/treasury/ORVCompteTitresTable.h"
#include "app/details/ORVDetailDisplays.h"
#include "app/displays/ORVMainWindowWebDisplay.h"
#include "app/displays/ORVSubDisplays.h"
#include "app/files/ORV3Compte.h"
#include "app/group/document/ORVUserPreferences.h"
#include "app/group/lists/ORVUserResourceSets.h"
#include "app/group/document/ORVUserPreferencesOf.h"
#include "app/mainwindow/ORVDisplayToolbarControls.h"
#include "app/mainwindow/ORVMainWindowViews.h"
#include "app/records/ORVCompteViewPrefs.h"
#include "app/records/ORVDisplayPrefs.h"
#include "app/records/ORVTitre.h"
#include "app/records/ORVUserRecords.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPPeriod.h"
#include "framework/lists/CPTableSelection.h"
#include "framework/ui/CPSplitView.h"
#include "framework/ui/CPStandardViews.h"
#include "framework/ui/CPViewToolbarView.h"
#include "system/MacRoman.h"
#include "tests/platform/qt/bridge/QtTestSupport.h"
#include "tests/program/SampleAccountSupport.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QLabel>
#include <QTest>

#include <string>
#include <utility>
#include <vector>

namespace {

// Takes the account's portfolio display through a user's path and checks the table, the pane below
// it and what the account remembers. Two securities with a purchase each are added first, since
// the display belongs to an account that holds some. The first test selects cells and columns,
// hides and shows the lower pane, then changes currency, column width and period; the second
// leaves the display and comes back to it. One helper classifies the lower pane; this one gives a
// pane's rectangle in its window's coordinates, empty when there is no pane or widget.
QRect PortfolioPlace(CPPane* pane)
{
    QWidget* widget = pane ? WidgetOf(*pane) : nullptr;
    return widget ? QRect(widget->mapTo(widget->window(), QPoint(0, 0)), widget->size()) : QRect();
}

// Gives an empty string for a null pane and for a widget that is not a QLabel, so a test comparing
// two texts must also check that one is not empty.
std::string PortfolioLabel(CPPane* pane)
{
    auto* label = pane ? qobject_cast<QLabel*>(WidgetOf(*pane)) : nullptr;
    return label ? label->text().toStdString() : std::string();
}

// What the lower pane shows.
enum class PortfolioBelow { kNothing, kHint, kQuote, kOperations, kOther };

// Sorts what is under the table by the type of the sub-display, and a message further by its text.
// Whatever matches none of the cases comes back as kOther, so an unexpected display shows up as a
// mismatch instead of passing for the hint.
PortfolioBelow PortfolioShownBelow(ORVMainWindowDisplay& display)
{
    ORVMainWindowDisplay* shown = display.GetSubDisplay();
    if (!shown)
        return PortfolioBelow::kNothing;
    if (auto* message = dynamic_cast<ORVMainWindowMessageSubDisplay*>(shown)) {
        // The message is a Pascal string in Mac Roman: its first byte is the length and the
        // characters start at the next. It is turned into UTF-8 before being compared with kHint.
        const unsigned char* text = message->GetMessageView()->GetMessage();
        return MacRomanToUtf8(std::string(reinterpret_cast<const char*>(text + 1), text[0])) ==
                       ORVMainWindowComptePortefeuilleDisplay::kHint
                   ? PortfolioBelow::kHint
                   : PortfolioBelow::kOther;
    }
    if (dynamic_cast<ORVMainWindowWebDisplay*>(shown))
        return PortfolioBelow::kQuote;
    if (dynamic_cast<ORVMainWindowDetailSubDisplay*>(shown))
        return PortfolioBelow::kOperations;
    return PortfolioBelow::kOther;
}

class AccountPortfolioDisplay : public SampleAccountProgramTest {
protected:
    // Two securities bought this month, which the account says it holds.
    static void AddTwoSecurities(ORVCompte& compte)
    {
        unsigned char name[256];
        const char* names[] = {"Air Liquide", "Vinci"};
        // The IDs 1 and 2 give prices of 100 and 200 and purchases of 800 and 1600 for ten units,
        // and id - 1 picks the name.
        for (short id = 1; id <= 2; ++id) {
            Titre titre;
            titre.coursVente = 100.0 * id;
            compte.GetTitres().AddResource(id, CPUtf8ToPString(names[id - 1], name), &titre, sizeof titre, nullptr);
            Operation purchase;
            // The day of the run and not a fixed date, so the purchase stays within the recent
            // months as time goes by.
            purchase.date = CPGetDate();
            purchase.montant = 800.0 * id;
            purchase.status = kOpEngagee;
            // The flag marks the operation as a security's, and the ID on the next line ties it to
            // the one added above.
            purchase.isATitre = true;
            purchase.titre = id;
            purchase.quantity = 10;
            unsigned int position = 0;
            compte.AddOperation(purchase, &position, false);
        }
        // Set after the securities and their purchases are in place. The portfolio display depends
        // on this flag: the second test clears it and ends up in the register.
        compte.SetHasTitres(true, true);
        DeliverQueuedEvents();
    }
};

TEST_F(AccountPortfolioDisplay, TheEntryShowsTheTableOverHalfTheDisplayAndTheLowerPaneFollowsTheSelection)
{
    bool listed = false;
    QRect toolbar, table, below, split;
    short divider = 0;
    int columns = 0;
    int rows = 0;
    int tableInk = 0;
    std::vector<std::string> headers;
    PortfolioBelow first = PortfolioBelow::kNothing;
    std::vector<std::pair<int, PortfolioBelow>> byColumn;
    PortfolioBelow byColumnHeader = PortfolioBelow::kNothing, collapsed = PortfolioBelow::kNothing,
                   uncollapsed = PortfolioBelow::kNothing;
    bool detailMenu = false;
    short segment = 0;
    std::string periodBefore, periodAfter;
    short currencies = 0;
    unsigned int deviseBefore = 0, deviseAfter = 0, dollarCode = 0;
    int narrowed = 0, fitted = 0;
    const int code = Run([&] {
        InstallRows({"ORVSetWindowFactory", "CPSetLocalMenuItemSource", "ORVSetDisplayDetailService",
                     "CPSetDialogDescriptionProvider"});
        ORVMainWindow* window = ShowSampleAccount();
        ASSERT_NE(window, nullptr);
        ORVCompte& compte = *dynamic_cast<ORVMainWindowCompteDisplay*>(window->GetCurrentDisplay())->GetCompte();
        AddTwoSecurities(compte);
        // A second currency in the group, for the currency pop-up.
        auto* group = ORVUserPreferencesOf(ORVCurrentUserDocument());
        ASSERT_NE(group, nullptr);
        Devise dollar;
        dollar.taux = 1.1;
        // Hides the outer code within this body, where the run's result does not exist yet.
        unsigned char code[256];
        // The currency's own label, by which its item is found in the pop-up's menu further down;
        // the resource itself is named USD.
        CPUtf8ToPString("Dollar US", dollar.monnaie);
        const short dollarID = group->GetDevises().GetUniqueID();
        group->GetDevises().AddResource(dollarID, CPUtf8ToPString("USD", code), &dollar, sizeof dollar, nullptr);
        // The display speaks of currencies by code and not by resource ID, so the ID is converted
        // for the comparisons.
        dollarCode = group->DeviseIdToCode(dollarID);
        // The securities and the second currency are already there, so the entry can be listed and
        // the pop-up filled with the new currency.
        listed = ClickDisplayEntry(*window, ORVMainWindowComptePortefeuilleDisplay::kDisplayID);
        auto* display = dynamic_cast<ORVMainWindowComptePortefeuilleDisplay*>(window->GetCurrentDisplay());
        ASSERT_NE(display, nullptr);
        ORVMainWindowTableView& view = *display->GetTableView();
        toolbar = PortfolioPlace(display->GetToolbar());
        table = PortfolioPlace(&view);
        below = PortfolioPlace(display->GetSubViewHost());
        split = PortfolioPlace(display->GetSplitView());
        divider = display->GetSplitView()->GetDividerPosition();
        columns = view.GetNbOfColumns();
        rows = view.GetNbOfRows();
        unsigned char name[256];
        unsigned char face = 0;
        RGBColor colour{};
        // Columns first, then the two securities' rows, both counted from 1: sixteen names in all
        // with the fourteen columns expected below. The total's row is not read. The buffer can be
        // reused because each name is converted to a string at once.
        for (int n = 1; n <= kTitresColumns; ++n)
            headers.push_back(CPPStringToUtf8(display->GetColumns().GetHeaderName(n, name, &face, &colour)));
        for (int n = 1; n <= 2; ++n)
            headers.push_back(CPPStringToUtf8(display->GetRows().GetHeaderName(n, name, &face, &colour)));
        first = PortfolioShownBelow(*display);
        segment = display->GetPeriodControl()->GetSelectedSegment();
        const QImage image = WidgetOf(view)->window()->grab().toImage();
        image.save(QString::fromStdString(TestOutputPath("account_portfolio_display.png")));
        tableInk = InkIn(image, table);

        // One cell of the first security, column by column, as a click
        // selects it.
        for (int column : {kTitresColPampInitial, kTitresColGainFiscal, kTitresColQteAchetee, kTitresColTotalAchats,
                           kTitresColQteFinale}) {
            // Row 1 is the first security. The columns go from two that leave the hint to three
            // that bring operations, so the pane has to change within the loop.
            view.GetSelection()->SelectCell(column, 1, 0);
            DeliverQueuedEvents();
            byColumn.emplace_back(column, PortfolioShownBelow(*display));
            // Looked for at the first column expected to show operations, because the menu comes
            // with them.
            if (column == kTitresColQteAchetee)
                detailMenu = MenuBarItem(QStringLiteral("Nouvelle recherche")) != nullptr;
        }
        // The cell before it brought operations, so the hint found here is the effect of the
        // column selection and not a leftover.
        view.GetSelection()->SelectColumn(kTitresColCours, 0);
        DeliverQueuedEvents();
        byColumnHeader = PortfolioShownBelow(*display);
        // Selected before the pane is hidden, so there is something to come back to: hidden, the
        // pane holds the hint, and shown again it must find this cell's operations without a new
        // selection.
        view.GetSelection()->SelectCell(kTitresColQteFinale, 2, 0);
        ASSERT_TRUE(window->DoCommand(981));  // "Une vue"
        DeliverQueuedEvents();
        collapsed = PortfolioShownBelow(*display);
        ASSERT_TRUE(window->DoCommand(980));  // "Deux vues"
        DeliverQueuedEvents();
        uncollapsed = PortfolioShownBelow(*display);

        // Another of the group's currencies chosen in the pop-up, while the
        // lower pane shows operations, which have a currency of their own.
        ORVDevisesPopUpButton& devises = *display->GetDevisesPopUp();
        currencies = devises.GetNbOfItems();
        deviseBefore = display->GetDeviseCode();
        // The pop-up is a button with a menu: its item chosen as a click does.
        auto* button = qobject_cast<QPushButton*>(WidgetOf(devises));
        ASSERT_NE(button, nullptr);
        ASSERT_NE(button->menu(), nullptr);
        // Matched by label without mnemonic marks. When no item matches nothing is triggered, and
        // the currency check after the run fails.
        for (QAction* item : button->menu()->actions())
            if (item->text().remove(QLatin1Char('&')) == QStringLiteral("Dollar US"))
                item->trigger();
        DeliverQueuedEvents();
        deviseAfter = display->GetDeviseCode();
        // "Ajuster les colonnes et les lignes" after a column was narrowed.
        view.SetCellWidth(kTitresColQteAchetee, 4);
        // The width is read back to prove the column was really narrowed, since fitting a column
        // that was already wide would show nothing.
        narrowed = view.GetCellWidth(kTitresColQteAchetee);
        ASSERT_TRUE(display->DoCommand(909));
        DeliverQueuedEvents();
        fitted = view.GetCellWidth(kTitresColQteAchetee);

        periodBefore = PortfolioLabel(display->GetPeriodText());
        ASSERT_TRUE(display->DoCommand(kTitresPreviousPeriodCommand));
        DeliverQueuedEvents();
        periodAfter = PortfolioLabel(display->GetPeriodText());
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(alerts.empty()) << alerts.front();
    EXPECT_TRUE(listed) << "an entry \"Portefeuille\" under \"Suivi de trésorerie\"";
    ASSERT_FALSE(toolbar.isEmpty() || table.isEmpty() || below.isEmpty());
    EXPECT_LE(toolbar.bottom(), table.top());
    EXPECT_LT(table.bottom(), below.top());
    // Two pixels of tolerance around the middle: a split 600 high accepts a divider from 298 to
    // 302.
    EXPECT_NEAR(divider, split.height() / 2, 2) << "the table over the upper half";
    EXPECT_EQ(columns, kTitresColumns);
    EXPECT_EQ(rows, 3) << "two securities and the total";
    const std::vector<std::string> expectedHeaders = {
        "Qté initiale", "PAMP", "Qté achetée", "Total achats", "Qté vendue",  "Total ventes",  "Gain fiscal", "% Gain",
        "Qté finale",   "PAMP", "Cours",       "Valorisation", "Gain latent", "% Gain latent", "Air Liquide", "Vinci"};
    EXPECT_EQ(headers, expectedHeaders);
    EXPECT_GT(tableInk, 500) << "the headers and the figures";
    EXPECT_EQ(first, PortfolioBelow::kHint);
    const std::vector<std::pair<int, PortfolioBelow>> expected = {
        {kTitresColPampInitial, PortfolioBelow::kHint},      {kTitresColGainFiscal, PortfolioBelow::kHint},
        {kTitresColQteAchetee, PortfolioBelow::kOperations}, {kTitresColTotalAchats, PortfolioBelow::kOperations},
        {kTitresColQteFinale, PortfolioBelow::kOperations},
    };
    EXPECT_EQ(byColumn, expected);
    EXPECT_TRUE(detailMenu) << "the \"Détail\" menu with the operations";
    EXPECT_EQ(byColumnHeader, PortfolioBelow::kHint);
    EXPECT_EQ(collapsed, PortfolioBelow::kHint);
    EXPECT_EQ(uncollapsed, PortfolioBelow::kOperations) << "the selected cell's again";
    EXPECT_EQ(segment, 5) << "the 12-month segment";
    EXPECT_GE(currencies, 2) << "the group's currencies";
    // These two rule out a match by accident: a code of 0, or a display already in dollars before
    // the choice.
    EXPECT_NE(dollarCode, 0u);
    EXPECT_NE(deviseBefore, dollarCode);
    EXPECT_EQ(deviseAfter, dollarCode) << "the table in the currency chosen";
    EXPECT_EQ(narrowed, 4);
    EXPECT_GT(fitted, 20) << "the column fitted to its contents";
    EXPECT_FALSE(periodBefore.empty());
    EXPECT_NE(periodBefore, periodAfter);
}

// Follows the account's memory of the display: what is set is left behind, read from the account's
// records, then found again on a new opening.
TEST_F(AccountPortfolioDisplay,
       TitresShowsTheSecuritiesListTheAccountKeepsThePeriodAndTheLowerPaneAndNoSecuritiesGoesToTheRegister)
{
    bool toList = false;
    short segment = 0;
    unsigned int months = 0;
    int storedFlag = -1;
    bool reopened = false;
    int shownMonths = 0;
    bool backToRegister = false;
    const int code = Run([&] {
        InstallRows({"ORVSetWindowFactory", "CPSetLocalMenuItemSource", "ORVSetDisplayDetailService",
                     "CPSetDialogDescriptionProvider"});
        ORVMainWindow* window = ShowSampleAccount();
        ASSERT_NE(window, nullptr);
        auto* compte = dynamic_cast<ORV3Compte*>(
            dynamic_cast<ORVMainWindowCompteDisplay*>(window->GetCurrentDisplay())->GetCompte());
        ASSERT_NE(compte, nullptr);
        AddTwoSecurities(*compte);
        // The account's "Portefeuille" command.
        ASSERT_TRUE(window->DoCommand(kTitresWindowCommand));
        DeliverQueuedEvents();
        auto* display = dynamic_cast<ORVMainWindowComptePortefeuilleDisplay*>(window->GetCurrentDisplay());
        ASSERT_NE(display, nullptr);
        // A length that has no segment of its own, so the reopened control must select the
        // other-period one.
        display->DoCmdDefinePeriodLength(18);
        shownMonths = display->GetPeriod().GetNbOfMonths();
        ASSERT_TRUE(window->DoCommand(981));  // the lower pane hidden
        DeliverQueuedEvents();
        // "Titres…" of the "Portefeuille" menu.
        ASSERT_TRUE(window->DoCommand(kTitresSettingsCommand));
        DeliverQueuedEvents();
        toList = dynamic_cast<ORVMainWindowCompteTitresDisplay*>(window->GetCurrentDisplay()) != nullptr;
        ORVCompteTitresPrefs prefs;
        compte->GetPrefs(&prefs);
        // The months are counted again from the dates the account kept, independently of the
        // display's own period object.
        CPMonthPeriod kept;
        kept.SetBeginDate(prefs.period.begin);
        kept.SetEndDate(prefs.period.end);
        months = static_cast<unsigned int>(kept.GetNbOfMonths());
        ORVModuleDisplayPrefs stored;
        // Read after the securities list has replaced the portfolio, so the flag is what the
        // account kept and not what the display holds.
        compte->GetModuleDisplayPrefs().ReadResource(ORVCompteTitres::kModuleID, &stored);
        storedFlag = stored.showSecondPane;

        ASSERT_TRUE(window->DoCommand(kTitresWindowCommand));
        DeliverQueuedEvents();
        display = dynamic_cast<ORVMainWindowComptePortefeuilleDisplay*>(window->GetCurrentDisplay());
        ASSERT_NE(display, nullptr);
        // Read from the display just opened, like the segment after it, so both show what was
        // restored and not what was set by hand.
        reopened = display->GetSplitView()->IsSubViewCollapsed(2);
        segment = display->GetPeriodControl()->GetSelectedSegment();
        // The account no longer holding securities: the register.
        compte->SetHasTitres(false, true);
        DeliverQueuedEvents();
        backToRegister = window->GetCurrentDisplay() && window->GetCurrentDisplay()->GetDisplayID() == 2001;
    });
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(alerts.empty()) << alerts.front();
    EXPECT_EQ(shownMonths, 18);
    EXPECT_TRUE(toList) << "display 2401 of the same account";
    EXPECT_EQ(months, 18u);
    EXPECT_EQ(storedFlag, 0);
    EXPECT_TRUE(reopened) << "the lower pane stays hidden";
    EXPECT_EQ(segment, 7) << "the other-period segment";
    EXPECT_TRUE(backToRegister);
}

}  // namespace
