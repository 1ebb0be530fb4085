// The group's securities portfolio over member accounts in memory and the
// group totals engine: which securities it lists, the figures of a row by
// the statuses shown, the quote's emphasis and the latent gain's percentage,
// the number texts, the splits and currencies, the quotes from the
// internet, the commands, the cell details and the settings record.

#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <vector>
#include <memory>
#include <string>

#include "app/account/treasury/ORVCompteTitresTable.h"
#include "app/details/ORVCompteDetailFilters.h"
#include "app/details/ORVUserDetailFilters.h"
#include "app/group/planning/ORVUserTitres.h"
#include "framework/core/CPBridge.h"
#include "framework/internet/CPStockExchange.h"
#include "framework/lists/CPTableSelection.h"
#include "system/LocaleFormat.h"
#include "system/MacRoman.h"
#include "tests/app/application/ORVRecordingRecordDialogs.h"
#include "tests/app/group/planning/PlanningTestSupport.h"
#include "tests/app/group/planning/PortfolioTestSupport.h"
#include "app/group/document/ORVUserModuleRegistry.h"

namespace {

// Answers no currency menu control, so the module runs without one and the tests choose the
// currency through SetDeviseCode. The inherited constructors keep the registration flag, which
// decides whether the module may store its settings and enable its commands.
class TestUserTitres : public ORVUserTitres {
public:
    using ORVUserTitres::ORVUserTitres;
    CPMenuControlController* GetDeviseMenuControl() override { return nullptr; }
};

// The container answers a quotes script address, so that the accounts ask
// the quotes service.
class QuotesContainer : public MemberContainer {
public:
    using MemberContainer::MemberContainer;
    // Always answers true, so whether a security is asked for depends on its code alone.
    bool GetTitreUpdateScriptURL(unsigned char* url) override
    {
        CPUtf8ToPString("https://cours.example/titres.txt", url);
        return true;
    }
};

// A quotes service whose every answer is a failure naming the security.
class FailingQuotes : public CPStockExchangeService {
public:
    // Installs itself as the global service and puts the former one back when destroyed. A test
    // declares it before its module, so that the service is still there when the module goes.
    FailingQuotes() : mPrevious(CPSetStockExchangeService(this)) {}
    ~FailingQuotes() override { CPSetStockExchangeService(mPrevious); }
    bool GetRate(CPCommandHandler*, CPFileContainer*, const unsigned char*, CPFileSpec*, long, bool,
                 const unsigned char*, const unsigned char* isin, double*, unsigned char* error, CPStream*) override
    {
        ++asked;
        // The message carries the code, so a test can tell which security's failure was reported.
        CPUtf8ToPString("pas de cours pour " + Bytes(isin), error);
        return false;
    }
    bool GetInfos(CPCommandHandler*, CPFileContainer*, const unsigned char*, CPFileSpec*, long, const unsigned char*,
                  const unsigned char*, unsigned char*, CPWebView*, CPStream*) override
    {
        return false;
    }
    // Counts calls, which shows that securities without a code never reach the service.
    int asked = 0;

private:
    CPStockExchangeService* mPrevious;
};

// The security dialog accepts the name it is given, renamed.
class RenamingTitreDialogs : public ORVRecordingRecordDialogs {
public:
    // The name is both input and output: it is recorded first, then overwritten. The new price and
    // the true result let a test check that both the record and the name are stored.
    bool EditCompteTitre(ORVCompteInterface*, unsigned char* name, Titre* titre, bool) override
    {
        edited.push_back(Bytes(name));
        titre->coursVente = 99;
        CPUtf8ToPString("Renommé", name);
        return true;
    }
    std::vector<std::string> edited;
};

// Puts accounts holding securities in a group in memory and reads the portfolio through the
// module's table. An account is filled while the test owns it, then handed to Open, and Make comes
// after. Rows follow the accounts and, within each, the order in which the securities were added;
// the total is the last row.
class UserTitres : public PortfolioFixture {
protected:
    void SetUp() override
    {
        // Fixes the comma as decimal separator and the space between thousands, so expected texts
        // such as "122,50" do not depend on the machine. The reset follows so that separators
        // already read are not kept, and both come before the base class prepares the group.
        SetLocaleSeparatorsForTesting({",", " "});
        CPResetSystemSeparatorsForTesting();
        PortfolioFixture::SetUp();
    }
    // The group is passed in, so it must exist by the time this is called.
    void MakeContainer() override { container = std::make_unique<QuotesContainer>(group.get()); }

    // A registered module over 2024 and a view over its table.
    struct Made {
        // The module is declared before the view that refers to it, so the view is destroyed
        // first.
        std::unique_ptr<TestUserTitres> module;
        std::unique_ptr<PlanningSheetView<TestUserTitres>> view;
    };
    Made Make(bool registered = true)
    {
        Made made;
        made.module = std::make_unique<TestUserTitres>(*group, registered);
        // A fixed year, set before initialisation, keeps the figures independent of the day the
        // tests run.
        made.module->GetPeriod() = CPMonthPeriod(1, 2024, 12, 2024);
        made.module->IUserTitres(nullptr);
        made.view = std::make_unique<PlanningSheetView<TestUserTitres>>(*made.module);
        made.module->GetTable().CellsChanged();
        return made;
    }
    static double Cell(TestUserTitres& module, int row, int column)
    {
        return module.GetTable().GetNumData(row, column, 1, nullptr, nullptr, nullptr);
    }
    static std::string Text(TestUserTitres& module, int row, int column)
    {
        unsigned char text[256] = {0};
        module.GetTable().GetStringData(row, column, 1, text, nullptr, nullptr, nullptr);
        return Bytes(text);
    }
    static std::string TotalText(TestUserTitres& module, int column)
    {
        unsigned char text[256] = {0};
        module.GetTable().GetStringTotal(column, 1, text, nullptr, nullptr, nullptr);
        return Bytes(text);
    }
    static bool Bold(TestUserTitres& module, int row, int column)
    {
        // Starts at 0 so that a cell that sets no face counts as not bold.
        unsigned char face = 0;
        module.GetTable().GetNumData(row, column, 1, nullptr, &face, nullptr);
        return face == kCPTableBoldFace;
    }
    static int Rows(TestUserTitres& module) { return module.GetRows().GetNbOfHeaders(); }
    // The alerts shown, in order.
    std::vector<std::string> Alerts() const
    {
        std::vector<std::string> alerts;
        for (const CPRecordingDialogs::Shown& shown : dialogs.shown)
            if (shown.kind == CPRecordingDialogs::Kind::Alert)
                alerts.push_back(MacRomanToUtf8(shown.message));
        // The messages were turned from Mac Roman into UTF-8 above, so they can be compared with
        // the accented literals of this file.
        return alerts;
    }
    // The progress dialog of the quotes update.
    const CPRecordingDialogs::Progress* QuotesProgress() const
    {
        // Found by its message, since other progress dialogs may have been recorded. The pointer
        // leads into the recorder's own list, so it should be used before another dialog is shown;
        // null means the update showed none.
        for (const CPRecordingDialogs::Progress& progress : dialogs.progress)
            if (MacRomanToUtf8(progress.message) == "Récupération des cours sur Internet")
                return &progress;
        return nullptr;
    }
};

// The rows ------------------------------------------------------------------------------

TEST_F(UserTitres, WithoutSecuritiesOnlyTheEmptyTotalShowsAndAClosedAccountsSecuritiesComeWhenItOpens)
{
    // The account exists and holds a security but is not open yet, so it adds no row.
    auto titres = Member("Titres.cpt", kORVUserTitresKind);
    AddTitre(*titres, "Action A", 10, 5, 6);
    Made made = Make();
    TestUserTitres& module = *made.module;
    ASSERT_EQ(Rows(module), 1);  // the total alone
    for (int column = 1; column <= kTitresColumns; ++column)
        EXPECT_EQ(TotalText(module, column), "") << column;

    MemoryCompte* open = Open(std::move(titres));
    module.GetTable().CellsChanged();
    ASSERT_EQ(Rows(module), 2);
    unsigned char name[256] = {0};
    EXPECT_EQ(Bytes(module.GetRows().GetHeaderName(1, name, nullptr, nullptr)), "Action A");
    EXPECT_DOUBLE_EQ(Cell(module, 1, kTitresColQteInitiale), 10);
    // The quantity times the quote, 10 × 6. The 5 is the purchase price and plays no part.
    EXPECT_DOUBLE_EQ(Cell(module, 1, kTitresColValorisation), 60);
    // Closed again, it goes from the list.
    delete open;
    module.GetTable().CellsChanged();
    EXPECT_EQ(Rows(module), 1);
}

TEST_F(UserTitres, AnAccountThatTakesNoPartInThePortfolioListsNothing)
{
    auto courant = Member("Courant.cpt", kORVUserSoldesModule);
    // The position is looked up before the move below, which leaves courant empty.
    group->CheckModule(PositionOf(*courant), kORVUserTitresKind, false);
    AddTitre(*courant, "Action B", 3, 1, 1);
    Open(std::move(courant));
    Made made = Make();
    // The account is open and holds a security, so its unticked membership is the only thing that
    // keeps the row out.
    EXPECT_EQ(Rows(*made.module), 1);
}

// The figures ------------------------------------------------------------------------------

TEST_F(UserTitres, HidingPlannedAmountsChangesTheShownColumnsButNotTheValuationOfTheFinalQuantity)
{
    auto titres = Member("Titres.cpt", kORVUserTitresKind);
    // 10 shares bought at 10 and quoted at 20.
    const short action = AddTitre(*titres, "Action", 10, 10, 20);
    AddMovement(*titres, action, 2, 60, Day(10, 12, 2023), kOpPrevue);  // before the period, planned
    AddMovement(*titres, action, 5, 100, Day(10, 3), kOpEngagee);  // bought at 20
    AddMovement(*titres, action, 5, 150, Day(10, 4), kOpPrevue);   // bought at 30, planned
    AddMovement(*titres, action, 4, -120, Day(10, 6), kOpPrevue);  // sold, planned
    Open(std::move(titres));
    Made made = Make();
    TestUserTitres& module = *made.module;

    const int changed[] = {kTitresColQteInitiale, kTitresColPampInitial, kTitresColQteAchetee,
                           kTitresColTotalAchats, kTitresColQteVendue,  kTitresColTotalVentes,
                           kTitresColGainFiscal,  kTitresColGainFiscalPercent, kTitresColQteFinale,
                           kTitresColPampFinal};
    // Read in full before the flags change, because every later read gives the new figures.
    std::map<int, double> all;
    for (int column = 1; column <= kTitresColumns; ++column)
        all[column] = Cell(module, 1, column);
    // With all statuses the purchases are 5 + 5 = 10, the opening quantity is 10 + 2 = 12 and the
    // final one is 12 + 10 - 4 = 18.
    EXPECT_DOUBLE_EQ(all[kTitresColQteAchetee], 10);
    EXPECT_DOUBLE_EQ(all[kTitresColQteVendue], 4);
    EXPECT_DOUBLE_EQ(all[kTitresColQteInitiale], 12);
    EXPECT_DOUBLE_EQ(all[kTitresColQteFinale], 18);
    EXPECT_DOUBLE_EQ(all[kTitresColValorisation], 18 * 20);

    // The flags stand for planned, committed and cleared, in that order. No refresh follows, so
    // the module has to renew its cells by itself.
    module.SetShowStatus(false, true, true);
    // The planned movements touch an opening quantity, a purchase and a sale, so each of these ten
    // columns has to move. One that kept its value would still be counting hidden amounts.
    for (int column : changed)
        EXPECT_NE(Cell(module, 1, column), all[column]) << column;
    EXPECT_DOUBLE_EQ(Cell(module, 1, kTitresColQteAchetee), 5);
    // 10 + 5 = 15: the planned opening shares, purchase and sale have all dropped out.
    EXPECT_DOUBLE_EQ(Cell(module, 1, kTitresColQteFinale), 15);
    EXPECT_DOUBLE_EQ(Cell(module, 1, kTitresColQteInitiale), 10);
    EXPECT_DOUBLE_EQ(Cell(module, 1, kTitresColPampInitial), 10);
    // The valuation and the latent gain keep the final quantity of all
    // three statuses, at the planned-less average price.
    EXPECT_DOUBLE_EQ(Cell(module, 1, kTitresColValorisation), 18 * 20);
    // Taken from the cell, so the two checks below verify how the gain is built from this price
    // and not the price itself.
    const double pampEnd = Cell(module, 1, kTitresColPampFinal);
    EXPECT_NEAR(Cell(module, 1, kTitresColGainLatent), 18 * 20 - 18 * pampEnd, 1e-6);
    // The gain as a percentage of the cost, with a wider tolerance than the amount above.
    EXPECT_NEAR(Cell(module, 1, kTitresColGainLatentPercent), (18 * 20 - 18 * pampEnd) / (18 * pampEnd) * 100, 1e-3);
    // The settings keep the flags.
    ORVCompteTitresPrefs prefs;
    module.GetPrefs(&prefs);
    // A hidden status is stored as 0 and a shown one as 1.
    EXPECT_EQ(prefs.showPrevu, 0);
    EXPECT_EQ(prefs.showEngage, 1);
}

TEST_F(UserTitres, AQuoteOfTodayIsBoldAndALatentGainOverANearZeroCostHasNoPercentage)
{
    auto titres = Member("Titres.cpt", kORVUserTitresKind);
    const short today = AddTitre(*titres, "Du jour", 10, 5, 6);
    // The tiny purchase price gives a cost that is not zero yet far too small to divide by
    // sensibly.
    const short yesterday = AddTitre(*titres, "D'hier", 10, 0.000001, 6);
    // Both securities get a quote date, today's and one exactly a day older, so the date is what
    // separates the two bold checks. It is done before Open, while the test still owns the
    // account.
    for (auto [id, date] : {std::pair{today, CPGetDate()}, std::pair{yesterday, CPGetDate() - kCPSecondsPerDay}}) {
        Titre titre;
        titres->GetTitres().GetResource(id, &titre, sizeof titre);
        titre.dateMAJ = date;
        titres->GetTitres().SetResource(id, &titre, sizeof titre);
    }
    Open(std::move(titres));
    Made made = Make();
    TestUserTitres& module = *made.module;
    EXPECT_TRUE(Bold(module, 1, kTitresColCours));
    EXPECT_FALSE(Bold(module, 2, kTitresColCours));
    // The final quantity is bold whatever the quote's age, and the valuation is not, so the date
    // affects the quote column alone.
    EXPECT_TRUE(Bold(module, 2, kTitresColQteFinale));
    EXPECT_FALSE(Bold(module, 2, kTitresColValorisation));
    // 10 × 0.000001 lies within ±0.0001: no percentage, an empty cell.
    EXPECT_DOUBLE_EQ(Cell(module, 2, kTitresColGainLatentPercent), 0);
    EXPECT_EQ(Text(module, 2, kTitresColGainLatentPercent), "");
    // Worth 10 × 6 = 60 for a cost of 10 × 5 = 50: a gain of 10, or 20%.
    EXPECT_NEAR(Cell(module, 1, kTitresColGainLatentPercent), 20, 1e-4);
}

TEST_F(UserTitres, QuantitiesLoseTheirTrailingZerosPercentagesGetTheirSignAndTheTotalRowSkipsPrices)
{
    auto titres = Member("Titres.cpt", kORVUserTitresKind);
    AddTitre(*titres, "Demi", 12.5, 4, 5);
    AddTitre(*titres, "Entier", 12, 4, 5);
    Open(std::move(titres));
    // Up to three decimals, so "12,5" and not "12,500" shows that trailing zeros are removed, and
    // "12" that the separator goes with them.
    group->SetTitresQtyDecimals(3);
    Made made = Make();
    TestUserTitres& module = *made.module;
    EXPECT_EQ(Text(module, 1, kTitresColQteInitiale), "12,5");
    EXPECT_EQ(Text(module, 2, kTitresColQteInitiale), "12");
    // 5 against a price of 4 gives 25% whatever the quantity.
    EXPECT_EQ(Text(module, 1, kTitresColGainLatentPercent), "25%");
    EXPECT_EQ(TotalText(module, kTitresColQteInitiale), "24,5");
    // Adding up prices or percentages of different securities means nothing, so these totals stay
    // empty.
    for (int column : {kTitresColPampInitial, kTitresColGainFiscalPercent, kTitresColPampFinal, kTitresColCours,
                       kTitresColGainLatentPercent})
        EXPECT_EQ(TotalText(module, column), "") << column;
    // 24.5 shares at 5 make 122.5. Amounts keep their two decimals, where quantities lose their
    // zeros.
    EXPECT_EQ(TotalText(module, kTitresColValorisation), "122,50");

    // The number of decimals also decides on the percent sign: with none, the text must not
    // contain it.
    group->SetTitresQtyDecimals(0);
    module.GetTable().CellsChanged();
    EXPECT_EQ(Text(module, 1, kTitresColGainLatentPercent).find('%'), std::string::npos);
}

TEST_F(UserTitres, ASplitAfterThePeriodRescalesThePricesAndAForeignAccountsAmountsAreConvertedOnce)
{
    AddDevise(2, "USD", 2);  // one dollar is worth two euros
    auto titres = Member("Dollars.cpt", kORVUserTitresKind);
    // The account's own currency, set before Open, so its amounts have to be converted for
    // display.
    titres->devise = Code("USD");
    const short action = AddTitre(*titres, "Action", 10, 5, 8);
    AddMovement(*titres, action, 2, 30, Day(10, 3));
    Titre titre;
    titres->GetTitres().GetResource(action, &titre, sizeof titre);
    // The quote is later than the split, so its 8 dollars are the price of a share already
    // divided. The period ends in December 2024, when shares were still whole, hence a price of 16
    // for that period.
    titre.dateMAJ = Day(20, 2, 2025);
    titre.nbOfSplits = 1;
    titre.splits[0] = {Day(15, 1, 2025), 1, 2};  // one share became two
    titres->GetTitres().SetResource(action, &titre, sizeof titre);
    Open(std::move(titres));
    Made made = Make();
    TestUserTitres& module = *made.module;
    // 8 dollars, doubled by the split, in euros.
    EXPECT_DOUBLE_EQ(Cell(module, 1, kTitresColCours), 8 * 2 * 2);
    EXPECT_DOUBLE_EQ(Cell(module, 1, kTitresColTotalAchats), 30 * 2);
    // 10 + 2 shares at the converted price of 32 euros, 384 in all. Converting the result again
    // would double it.
    EXPECT_DOUBLE_EQ(Cell(module, 1, kTitresColValorisation), 12 * 32);

    // Shown in dollars, converted back from the reference currency.
    module.SetDeviseCode(Code("USD"));
    // 32 euros at 2 euros a dollar. Going back to exactly 16 shows that the rate was applied once
    // in each direction.
    EXPECT_DOUBLE_EQ(Cell(module, 1, kTitresColCours), 16);
    EXPECT_DOUBLE_EQ(Cell(module, 1, kTitresColTotalAchats), 30);
    EXPECT_DOUBLE_EQ(Cell(module, 1, kTitresColQteAchetee), 2);  // never converted

    // A period ending after the split leaves the prices as they are.
    module.GetPeriod() = CPMonthPeriod(1, 2025, 3, 2025);
    module.GetTable().CellsChanged();
    // The quote needs no rescaling now, and the display is still in dollars.
    EXPECT_DOUBLE_EQ(Cell(module, 1, kTitresColCours), 8);
}

// Quotes from the internet -----------------------------------------------------------------------

TEST_F(UserTitres, UpdatingEveryQuoteReportsTheLastFailureOfTheSecuritiesWithCodesOnly)
{
    // Declared first, so the former service comes back only after the module and its view are
    // gone.
    FailingQuotes quotes;
    auto titres = Member("Titres.cpt", kORVUserTitresKind);
    AddTitre(*titres, "Premier", 1, 1, 1, "FR0000000001");
    // Placed between the two securities with codes, so the update has to go past it and carry on.
    AddTitre(*titres, "Sans code", 1, 1, 1);
    AddTitre(*titres, "Second", 1, 1, 1, "FR0000000002");
    Open(std::move(titres));
    Made made = Make();
    TestUserTitres& module = *made.module;
    bool enabled = false, checked = false;
    ASSERT_TRUE(module.GetCommandState(3203, &enabled, &checked));
    EXPECT_TRUE(enabled);

    module.DoCommand(3203);
    // Three securities but two requests: the one without a code is skipped.
    EXPECT_EQ(quotes.asked, 2);
    // Two failures give a single alert, in the plural wording, that quotes the last one.
    EXPECT_EQ(Alerts(),
              std::vector<std::string>{"Plusieurs erreurs sont intervenues dont : pas de cours pour FR0000000002"});
    const CPRecordingDialogs::Progress* progress = QuotesProgress();
    // Fatal checks, since the lines below use the pointer and the last value.
    ASSERT_NE(progress, nullptr);
    ASSERT_FALSE(progress->values.empty());
    EXPECT_EQ(progress->values.back(), 100);
    EXPECT_TRUE(progress->closed);

    // One security without a code selected: its failure says nothing.
    made.view->Selection().SelectRow(2, 0);
    ASSERT_TRUE(module.GetCommandState(3205, &enabled, &checked));
    EXPECT_TRUE(enabled);
    module.DoCommand(3205);
    // Still the one alert of the full update; the list of alerts keeps growing through the test.
    EXPECT_EQ(Alerts().size(), 1u);
    made.view->Selection().SelectRow(1, 0);
    module.DoCommand(3205);
    ASSERT_EQ(Alerts().size(), 2u);
    // A single failure has a wording of its own, with the message in brackets.
    EXPECT_EQ(Alerts()[1], "Une erreur est intervenue (pas de cours pour FR0000000001)");
}

TEST_F(UserTitres, AnUpdateWithoutFailuresShowsNoAlert)
{
    FailingQuotes quotes;
    auto titres = Member("Titres.cpt", kORVUserTitresKind);
    AddTitre(*titres, "Sans code", 1, 1, 1);
    Open(std::move(titres));
    Made made = Make();
    made.module->DoCommand(3203);
    // The service fails every request, so the absence of an alert below goes with its never having
    // been asked.
    EXPECT_EQ(quotes.asked, 0);
    EXPECT_TRUE(Alerts().empty());
    // The progress dialog shows even when no security can be updated.
    EXPECT_NE(QuotesProgress(), nullptr);
}

// Commands -------------------------------------------------------------------------------------

TEST_F(UserTitres, CommandStatesFollowTheRegistrationTheSelectionAndTheNumberOfMonths)
{
    auto titres = Member("Titres.cpt", kORVUserTitresKind);
    AddTitre(*titres, "Action", 1, 1, 1);
    Open(std::move(titres));
    // Starts at true, so that a call that does not write the flag cannot pass for a disabled
    // command.
    bool enabled = true, checked = false;
    {
        // In a block of its own, so the unregistered module is gone before the registered one is
        // made.
        Made unregistered = Make(false);
        ASSERT_TRUE(unregistered.module->GetCommandState(3203, &enabled, &checked));
        EXPECT_FALSE(enabled);
        ASSERT_TRUE(unregistered.module->GetCommandState(3201, &enabled, &checked));
        EXPECT_FALSE(enabled);
    }

    Made made = Make();
    TestUserTitres& module = *made.module;
    struct Case {
        short months;
        unsigned long checkedCommand;  // 0: none
    };
    // 3, 12 and 24 months each tick one command of the range, while 5 has no command and must tick
    // none. Checking the whole range for every length also catches a tick left over from the
    // length before.
    for (Case c : {Case{3, 9110}, Case{5, 0}, Case{12, 9113}, Case{24, 9114}}) {
        module.DoCmdDefinePeriodLength(c.months);
        for (unsigned long command = 9110; command <= 9114; ++command) {
            ASSERT_TRUE(module.GetCommandState(command, &enabled, &checked));
            EXPECT_TRUE(enabled);
            EXPECT_EQ(checked, command == c.checkedCommand) << c.months << " " << command;
        }
    }
    // Nothing, then the total row, then a security selected.
    for (unsigned long command : {3204ul, 3205ul, 3206ul}) {
        ASSERT_TRUE(module.GetCommandState(command, &enabled, &checked));
        EXPECT_FALSE(enabled);
    }
    // Row 2 is the total: something is selected, but it is not a security.
    made.view->Selection().SelectRow(2, 0);
    EXPECT_FALSE(module.TitreSelected());
    made.view->Selection().SelectRow(1, 0);
    ORVCompte* holder = nullptr;
    short position = 0;
    ASSERT_TRUE(module.GetSelectedTitre(&holder, &position));
    // The position counts from 1 within the account that holds the security.
    EXPECT_EQ(position, 1);
    EXPECT_NE(holder, nullptr);
}

TEST_F(UserTitres, ThePeriodStepsByItsLengthAndTheColumnsKeepTheirTitlesBoldFacesAndSeparators)
{
    Made made = Make();
    TestUserTitres& module = *made.module;
    // The step is the whole length of the period, so twelve months from January 2024 lead to
    // January 2025, and 9108 goes back by as much.
    module.DoCommand(9109);
    EXPECT_EQ(module.GetPeriod().GetBeginDate(), Day(1, 1, 2025));
    EXPECT_EQ(module.GetPeriod().GetNbOfMonths(), 12);
    module.DoCommand(9108);
    EXPECT_EQ(module.GetPeriod().GetBeginDate(), Day(1, 1, 2024));
    module.DoCommand(9111);
    EXPECT_EQ(module.GetPeriod().GetNbOfMonths(), 6);
    // A shorter length keeps the beginning and moves the end: six months from January end in June.
    EXPECT_EQ(CPGetMonth(module.GetPeriod().GetEndDate()), 6);
    unsigned char name[256] = {0};
    unsigned char face = 0;
    module.GetColumns().GetHeaderName(kTitresColQteFinale, name, &face, nullptr);
    EXPECT_EQ(CPPStringToUtf8(name), "Qté finale");
    EXPECT_EQ(face, kCPTableBoldFace);
    EXPECT_EQ(module.GetColumns().GetNbOfHeaders(), 14);
    EXPECT_TRUE(module.GetColumns().HasSeparator(kTitresColCours));
    EXPECT_FALSE(module.GetColumns().HasSeparator(kTitresColValorisation));
}

TEST_F(UserTitres, EditingASecurityStoresTheDialogsRecordAndNameInItsAccount)
{
    RenamingTitreDialogs records;
    ORVRecordingRecordDialogs::Scope scope(records);
    auto titres = Member("Titres.cpt", kORVUserTitresKind);
    AddTitre(*titres, "Autre", 1, 1, 1);
    // Added second, so that its row is not the first and a wrong row would show in the recorded
    // name.
    const short action = AddTitre(*titres, "Action", 1, 1, 1);
    MemoryCompte* open = Open(std::move(titres));
    Made made = Make();
    // Row 3 is the total, so nothing is edited; the single recorded name further down confirms
    // that no dialog was shown for it.
    EXPECT_FALSE(made.module->EditTitre(3));
    ASSERT_TRUE(made.module->EditTitre(2));
    ASSERT_EQ(records.edited.size(), 1u);
    EXPECT_EQ(records.edited[0], "Action");
    unsigned char name[256] = {0};
    // Read from the open account itself, which proves that the edit went past the portfolio's own
    // rows.
    EXPECT_EQ(CPPStringToUtf8(open->GetTitres().GetResourceName(action, name)), "Renommé");
    Titre stored;
    open->GetTitres().GetResource(action, &stored, sizeof stored);
    EXPECT_DOUBLE_EQ(stored.coursVente, 99);
}

// Cells ------------------------------------------------------------------------------------------

TEST_F(UserTitres, ACellOpensTheDetailOfItsOwnRowsSecurityWhateverRowIsSelected)
{
    auto premier = Member("Premier.cpt", kORVUserTitresKind);
    AddTitre(*premier, "Action A", 1, 1, 1);
    auto second = Member("Second.cpt", kORVUserTitresKind);
    AddTitre(*second, "Autre", 1, 1, 1);
    const short action = AddTitre(*second, "Action B", 1, 1, 1);
    Open(std::move(premier));
    MemoryCompte* secondOpen = Open(std::move(second));
    Made made = Make();
    TestUserTitres& module = *made.module;
    // Action A is row 1, Autre row 2, Action B row 3 and the total row 4.
    ASSERT_EQ(Rows(module), 4);
    // Deliberately another row than the one opened below: a cell that followed the selection would
    // give Action A.
    made.view->Selection().SelectRow(1, 0);

    std::unique_ptr<CPCellViewer> opened = module.GetTable().OpenCell(3, kTitresColQteAchetee, 1, false);
    auto* filter = dynamic_cast<ORVCompteTitresDetailFilter*>(opened.get());
    ASSERT_NE(filter, nullptr);
    EXPECT_EQ(&filter->compte, secondOpen);
    // The filter takes the security's ID in its account, not its row in the portfolio.
    EXPECT_EQ(filter->titreID, action);
    // Purchases are filtered on credits and sales on debits, since quantities come in with the
    // first and go out with the second. The latent gain depends on both.
    EXPECT_EQ(filter->montantType, kMontantCredit);
    EXPECT_EQ(filter->statusMask, 7);

    struct Case {
        int column;
        bool opens;
        MontantType type;
    };
    for (Case c : {Case{kTitresColTotalVentes, true, kMontantDebit}, Case{kTitresColGainLatent, true, kMontantBoth},
                   Case{kTitresColPampInitial, false, kMontantBoth}, Case{kTitresColCours, false, kMontantBoth}}) {
        std::unique_ptr<CPCellViewer> cell = module.GetTable().OpenCell(1, c.column, 1, false);
        auto* found = dynamic_cast<ORVCompteTitresDetailFilter*>(cell.get());
        EXPECT_EQ(found != nullptr, c.opens) << c.column;
        // Columns that open nothing give null here, so the type is checked only when there is a
        // filter.
        if (found) {
            EXPECT_EQ(found->montantType, c.type) << c.column;
        }
    }
    EXPECT_EQ(module.GetTable().OpenCell(4, kTitresColQteFinale, 1, false), nullptr);  // the total
}

// Settings ----------------------------------------------------------------------------------------

TEST_F(UserTitres, TheSettingsRecordKeepsItsOtherFieldsAndTakesThePeriodAndCurrencyBack)
{
    AddDevise(2, "USD", 2);
    ORVCompteTitresPrefs stored;
    stored.showFisc = 1;
    stored.autoUpdate = 1;
    stored.autoFileRefID = 321;
    // Six whole months, March to August, so the period read back differs from the one Make would
    // set.
    stored.period = {Day(1, 3, 2023), Day(31, 8, 2023)};
    group->SetPrefs(stored);
    {
        // Built directly and not through Make, which would replace the stored period with 2024.
        TestUserTitres module(*group, true);
        EXPECT_EQ(group->GetModuleRegistry().titres, &module);
        // Checked before IUserTitres, so the constructor alone has to take up the stored period.
        EXPECT_EQ(module.GetPeriod().GetNbOfMonths(), 6);
        module.IUserTitres(nullptr);
        module.DoCmdDefinePeriodLength(3);
        module.SetDeviseCode(Code("USD"));
        // Writes the settings back, and so comes after the changes and before the module is
        // destroyed.
        module.Ending();
    }
    EXPECT_EQ(group->GetModuleRegistry().titres, nullptr);
    ORVCompteTitresPrefs read;
    group->GetPrefs(&read);
    // The module works on the period and currency. The other fields must come through unchanged,
    // which a record written from scratch would not allow.
    EXPECT_EQ(read.showFisc, 1);
    EXPECT_EQ(read.autoUpdate, 1);
    EXPECT_EQ(read.autoFileRefID, 321);
    EXPECT_EQ(read.period.begin, Day(1, 3, 2023));
    // Three months from the stored 1 March end on 31 May.
    EXPECT_EQ(read.period.end, Day(31, 5, 2023));
    EXPECT_EQ(read.devise, Code("USD"));

    // A module that is not registered writes nothing.
    {
        TestUserTitres module(*group, false);
        // Would lengthen the stored period if Ending wrote it, so the unchanged end below shows
        // that nothing was stored.
        module.DoCmdDefinePeriodLength(12);
        module.Ending();
    }
    group->GetPrefs(&read);
    EXPECT_EQ(read.period.end, Day(31, 5, 2023));
}

}  // namespace
