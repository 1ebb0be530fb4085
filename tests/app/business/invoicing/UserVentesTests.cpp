// The sales by article and by customer over a group of the tests' own
// whose sales totals are months made by hand, today being 15 June 2024:
// the rows, the month columns with Total and Moyenne, the values and
// colours of each display mode, the commands, the invoices a cell opens,
// and the customer twin's differences.

#include "app/business/invoicing/ORVUserVentes.h"
#include "app/records/ORVUserRecords.h"
#include "app/records/ORVPaletteRoles.h"
#include "framework/core/CPBridge.h"
#include "framework/lists/CPTableView.h"
#include "tests/app/business/invoicing/HandMadeVentes.h"
#include "tests/app/business/invoicing/InvoicingTestSupport.h"
#include "tests/framework/core/CPRecordingDialogs.h"
#include "tests/framework/ui/CPRecordingHosts.h"

#include <map>
#include <tuple>

namespace {

// The arguments of one ShowFactures call, in their order, so that the braces in the tests line up
// with the signature. A zero article or client stands for no restriction, and zero end dates go
// with a single month or with no dates at all.
struct ShownFactures {
    EtatFacture kind;
    bool fromDevis, unpaid, overdue;
    short article, client;
    bool bySalesMonth;
    unsigned short year, month, endYear, endMonth;
    bool operator==(const ShownFactures&) const = default;
};

// A template because the article and customer modules are separate classes that need the same two
// replacements: no currency menu, and invoices noted in shown where they would be opened.
template <class Base>
class Recording : public Base {
public:
    using Base::Base;
    CPMenuControlController* GetDeviseMenuControl() override { return nullptr; }
    void ShowFactures(EtatFacture kind, bool fromDevis, bool unpaid, bool overdue, short article, short client,
                      bool bySalesMonth, unsigned short year, unsigned short month, unsigned short endYear,
                      unsigned short endMonth) override
    {
        shown.push_back(
            {kind, fromDevis, unpaid, overdue, article, client, bySalesMonth, year, month, endYear, endMonth});
    }
    std::vector<ShownFactures> shown;
};

// The fixture for both modules. Sales are written straight into ventes, and Open builds the module
// when the test is ready, so the test decides what exists before the first evaluation.
template <class Module>
class VentesTest : public InvoicingTest {
protected:
    VentesTest()
    {
        // From here the group's sales totals are the hand-made months, which have to be in place
        // before Open builds a module on the group.
        group->engine = &ventes;
        previousHosts = CPSetHostFactory(&hosts);
    }
    ~VentesTest() override
    {
        // The module and its view must go while the test's host factory is still installed.
        Close();
        CPSetHostFactory(previousHosts);
    }

    // Builds the module, then a table view over the module's own table, columns and rows, and
    // introduces the view to the module before IUserVentes starts it. The tests may call Open
    // again after Close.
    Recording<Module>& Open()
    {
        ventesModule = std::make_unique<Recording<Module>>(*group, true);
        tableView = std::make_unique<CPTableView>(ventesModule->GetTable(), ventesModule->GetTopLeft(),
                                                  ventesModule->GetColumns(), ventesModule->GetRows(), nullptr,
                                                  nullptr, 1, 0, 0, 600, 300, 0);
        tableView->ITableView();
        ventesModule->SetTableView(tableView.get());
        ventesModule->IUserVentes(nullptr);
        return *ventesModule;
    }
    // Detaches the view before deleting it, so that the module does not keep a pointer to a view
    // that is gone. It does nothing when no module is open, so a test may close by itself before
    // the destructor does. Ending is not called here, which matters to the test of the settings.
    void Close()
    {
        if (ventesModule)
            ventesModule->SetTableView(nullptr);
        tableView.reset();
        ventesModule.reset();
    }
    short AddArticle(const char* name)
    {
        Article article;
        return AddRecord(group->GetArticles(), name, &article, sizeof article);
    }
    // Reads a cell as a row number on screen: the records first, then Total, then Cumul. With two
    // articles, rows 1 and 2 are data, 3 is Total and 4 is Cumul, each read by a different method
    // of the table.
    double Value(int row, int column, short line = 1, RGBColor* color = nullptr, unsigned char* face = nullptr)
    {
        auto& table = ventesModule->GetTable();
        // The buffer is rebuilt just when the module has marked it invalid. A change that does not
        // invalidate it therefore leaves the old value readable, and the test of the messages
        // relies on this.
        if (!table.IsBufferValid())
            table.UpdateBuffer();
        const int count = ventesModule->GetRowSet().GetResourcesCount();
        if (row == count + 1)
            return table.GetNumTotal(column, line, color, face, nullptr);
        if (row == count + 2)
            return table.GetNumCumul(column, line, color, face, nullptr);
        return table.GetNumData(row, column, line, color, face, nullptr);
    }
    std::string Title(int column)
    {
        unsigned char name[256] = {0};
        return CPPStringToUtf8(ventesModule->GetColumns().GetHeaderName(column, name, nullptr, nullptr));
    }
    // Returns whether the command is enabled and gives its check mark through the pointer. A
    // command the module does not answer fails the test with its number.
    bool State(unsigned long command, bool* checked = nullptr)
    {
        bool enabled = false, marked = false;
        EXPECT_TRUE(ventesModule->GetCommandState(command, &enabled, &marked)) << command;
        if (checked)
            *checked = marked;
        return enabled;
    }
    // Colours are looked up in the group's palette, so the tests name a role and do not depend on
    // the actual shade.
    RGBColor Palette(short entry)
    {
        RGBColor color{};
        EXPECT_TRUE(group->GetColor(entry, &color, nullptr));
        return color;
    }

    HandMadeVentes ventes;
    std::unique_ptr<Recording<Module>> ventesModule;
    std::unique_ptr<CPTableView> tableView;
    CPRecordingHostFactory hosts;
    CPHostFactory* previousHosts = nullptr;
    CPRecordingDialogs dialogs;
    CPRecordingDialogs::Scope dialogsScope{dialogs};
};

bool SameColor(const RGBColor& a, const RGBColor& b)
{
    return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

using UserVentesParArticlesTest = VentesTest<ORVUserVentesParArticles>;
using UserVentesParClientsTest = VentesTest<ORVUserVentesParClients>;

TEST_F(UserVentesParArticlesTest, TheRowsAreTheArticlesThenTotalAndCumulAgainstTheMonthsOfTheYear)
{
    const short vis = AddArticle("Vis");
    AddArticle("Clou");
    // The key is article, year and month; the value is the quantity and then the amount.
    ventes.articles[{vis, 2024, 3}] = {10, 150};
    Open();
    EXPECT_EQ(ventesModule->GetModuleType(), static_cast<unsigned int>('eVTA'));
    EXPECT_EQ(group->GetUserVentesParArticles(), ventesModule.get());
    // Two articles plus the Total and Cumul rows make 4. The columns are twelve months plus Total,
    // 13, of which GetNbOfDataHeaders counts the months alone.
    EXPECT_EQ(ventesModule->GetRows().GetNbOfHeaders(), 4);
    EXPECT_EQ(ventesModule->GetColumns().GetNbOfDataHeaders(), 12);
    EXPECT_EQ(ventesModule->GetColumns().GetNbOfHeaders(), 13);
    EXPECT_EQ(Title(1), "Janvier 24");
    EXPECT_EQ(Title(12), "Décembre 24");
    unsigned char name[256] = {0}, face = 0;
    ventesModule->GetColumns().GetHeaderName(13, name, &face, nullptr);
    EXPECT_EQ(CPPStringToUtf8(name), "Total");
    EXPECT_EQ(face, kCPTableBoldFace);
    // Cleared before each reading, so that a bold face found afterwards was set by that call and
    // is not left from the one before.
    face = 0;
    ventesModule->GetRows().GetHeaderName(4, name, &face, nullptr);
    EXPECT_EQ(CPPStringToUtf8(name), "Cumul");
    EXPECT_EQ(face, kCPTableBoldFace);

    EXPECT_EQ(Value(1, 3), 150);
    face = 0;
    EXPECT_EQ(Value(1, 13, 1, nullptr, &face), 150);
    EXPECT_EQ(face, kCPTableBoldFace);
    // An article with no sales: the whole row empty, its total too.
    for (int column = 1; column <= 13; ++column)
        EXPECT_EQ(Value(2, column), 0) << column;
    EXPECT_EQ(Value(3, 3), 150) << "the Total row";
    // Nothing was sold in May: the 150 of March is carried on by the running sum.
    EXPECT_EQ(Value(4, 5), 150) << "the Cumul row runs on";
}

TEST_F(UserVentesParArticlesTest, ANegativeQuantityLowersTheMonthAndDrawsInTheExpenseColourInModes1To3)
{
    const short vis = AddArticle("Vis");
    ventes.articles[{vis, 2024, 2}] = {-2, -30};
    ventes.articles[{vis, 2024, 4}] = {5, 75};
    Open();
    for (short mode : {1, 2, 3}) {
        SCOPED_TRACE(mode);
        ventesModule->SetDisplayMode(mode);
        const short line = mode == 3 ? 2 : 1;  // the quantities' line
        RGBColor color{};
        const double value = Value(1, 2, mode == 1 ? 1 : line, &color);
        EXPECT_EQ(value, mode == 1 ? -30 : -2);
        EXPECT_TRUE(SameColor(color, Palette(kColorDepense)));
        Value(1, 4, 1, &color);
        EXPECT_TRUE(SameColor(color, Palette(kColorRecette)));
        // The negative month is taken off the row's total: -30 + 75 = 45 for the amounts, -2 + 5 =
        // 3 for the quantities.
        EXPECT_EQ(Value(1, 13, mode == 1 ? 1 : line), mode == 1 ? 45 : 3);
    }
    // The loop leaves the module in mode 3, hence two lines.
    EXPECT_EQ(tableView->GetNbOfLines(), 2);
    // With several years shown, the colour tells the period and no longer the sign. The third line
    // takes the third entry counted from kColorPeriodeN, even for a month without sales as here.
    ventesModule->SetDisplayMode(6);
    RGBColor color{};
    Value(1, 2, 3, &color);
    EXPECT_TRUE(SameColor(color, Palette(kColorPeriodeN + 2)));
}

TEST_F(UserVentesParArticlesTest, Mode6ShowsTwoYearsBeforeOnItsThirdLineAndOpensThatMonthsInvoices)
{
    const short vis = AddArticle("Vis");
    // The same month in three years with different amounts, so that a line reading the wrong year
    // cannot give the right value.
    ventes.articles[{vis, 2024, 3}] = {1, 100};
    ventes.articles[{vis, 2023, 3}] = {2, 200};
    ventes.articles[{vis, 2022, 3}] = {3, 300};
    Open();
    ventesModule->DoCommand(kVentesPeriodesN2Command);
    EXPECT_EQ(ventesModule->GetDisplayMode(), 6);
    EXPECT_EQ(tableView->GetNbOfLines(), 3);
    EXPECT_EQ(Value(1, 3, 1), 100);
    EXPECT_EQ(Value(1, 3, 2), 200);
    EXPECT_EQ(Value(1, 3, 3), 300);
    unsigned char name[256] = {0};
    EXPECT_EQ(CPPStringToUtf8(ventesModule->GetTable().GetLineName(3, name, nullptr)), "Montants N-2");
    EXPECT_EQ(ventesModule->GetTable().GetLineSymbol(3, nullptr), '2');

    ventesModule->GetTable().OpenCell(1, 3, 3, true);
    ASSERT_EQ(ventesModule->shown.size(), 1u);
    EXPECT_EQ(ventesModule->shown[0], (ShownFactures{3, false, false, false, vis, 0, true, 2022, 3, 0, 0}));
}

TEST_F(UserVentesParArticlesTest, AveragesShareTheTotalAndTheTotalAndCumulCellsOpenTheirRanges)
{
    const short vis = AddArticle("Vis");
    ventes.articles[{vis, 2024, 1}] = {1, 120};
    ventes.articles[{vis, 2024, 7}] = {1, 240};
    Open();
    ventesModule->DoCommand(kVentesMoyennesCommand);
    EXPECT_TRUE(ventesModule->GetShowMoyenne());
    EXPECT_EQ(ventesModule->GetColumns().GetNbOfHeaders(), 14);
    EXPECT_EQ(Title(14), "Moyenne");
    // The total is shared over all twelve months of the period, with or without sales: (120 + 240)
    // / 12 = 30. Dividing by the two months that have sales would give 180.
    EXPECT_EQ(Value(1, 14), 30);
    EXPECT_EQ(Value(2, 14), 30) << "the Total row's average";
    EXPECT_EQ(Value(3, 12), 360) << "the Cumul row at the last month";
    EXPECT_EQ(Value(3, 13), 0) << "no Cumul in the Total column";
    EXPECT_EQ(Value(3, 14), 0) << "nor in the average column";

    auto& table = ventesModule->GetTable();
    table.OpenCell(1, 13, 1, true);  // the article's Total: every date
    table.OpenCell(1, 14, 1, true);
    table.OpenCell(3, 5, 1, true);  // Cumul of May: from January on
    table.OpenCell(2, 7, 1, true);  // Total row of July: that month
    table.OpenCell(3, 13, 1, true);  // nothing
    // Five cells are opened but four calls are expected, as the Cumul row has nothing under the
    // Total column. The Total and Cumul rows pass article 0, for all articles, and just the Cumul
    // cell fills in the end of the range.
    EXPECT_EQ(ventesModule->shown,
              (std::vector<ShownFactures>{{3, false, false, false, vis, 0, true, 0, 0, 0, 0},
                                          {3, false, false, false, vis, 0, true, 0, 0, 0, 0},
                                          {3, false, false, false, 0, 0, true, 2024, 1, 2024, 5},
                                          {3, false, false, false, 0, 0, true, 2024, 7, 0, 0}}));
}

TEST_F(UserVentesParArticlesTest, AnEmptyCatalogueOpensNothingFromTheTotalOrCumulRow)
{
    Open();
    EXPECT_EQ(ventesModule->GetRows().GetNbOfHeaders(), 2);
    // Without articles, rows 1 and 2 are already Total and Cumul, the rows that open invoices of
    // all articles when there are some.
    ventesModule->GetTable().OpenCell(1, 3, 1, true);
    ventesModule->GetTable().OpenCell(2, 3, 1, true);
    EXPECT_TRUE(ventesModule->shown.empty());
}

TEST_F(UserVentesParArticlesTest, TheModeCommandsKeepTheKindOrThePeriodsAsTheyShould)
{
    AddArticle("Vis");
    Open();
    struct Case {
        short from;
        unsigned long command;
        short to;
    };
    // Modes 4 and 5 add the year before to amounts and to quantities, 6 and 7 add two years
    // before. A kind command keeps the periods (4 to 5, 7 to 6) and a period command keeps the
    // kind (5 to 2, 2 to 5). Mode 3 has both kinds, and asking it for two years before gives the
    // amounts, mode 6.
    const Case cases[] = {
        {1, kVentesMontantsCommand, 1},   {4, kVentesMontantsCommand, 4},   {7, kVentesMontantsCommand, 6},
        {3, kVentesQuantitesCommand, 2},  {4, kVentesQuantitesCommand, 5},  {6, kVentesQuantitesCommand, 7},
        {5, kVentesPeriodeNCommand, 2},   {4, kVentesPeriodeNCommand, 1},   {2, kVentesPeriodesN1Command, 5},
        {3, kVentesPeriodesN2Command, 6}, {1, kVentesMontantsQuantitesCommand, 3},
    };
    for (const Case& c : cases) {
        // The starting mode is set directly, so no case depends on the result of the one before.
        ventesModule->SetDisplayMode(c.from);
        EXPECT_TRUE(ventesModule->DoCommand(c.command));
        EXPECT_EQ(ventesModule->GetDisplayMode(), c.to) << c.from << " " << c.command;
    }
    for (short mode = 1; mode <= 7; ++mode) {
        ventesModule->SetDisplayMode(mode);
        bool marked = false;
        // Amounts with quantities can be chosen from modes 1 and 2 only. In mode 3 the command is
        // checked but disabled, and with several years shown it is disabled and not checked.
        EXPECT_EQ(State(kVentesMontantsQuantitesCommand, &marked), mode <= 2) << mode;
        EXPECT_EQ(marked, mode == 3);
        State(kVentesMontantsCommand, &marked);
        EXPECT_EQ(marked, mode == 1 || mode == 4 || mode == 6) << mode;
    }
}

TEST_F(UserVentesParArticlesTest, ShiftWithNextLengthensThePeriodAndTheLengthIsKeptWithinTenYears)
{
    AddArticle("Vis");
    Open();
    environment.feedback->keys = 0x200;
    ventesModule->DoCommand(kVentesNextPeriodCommand);
    // The keys are released before the next command, which must be a plain one.
    environment.feedback->keys = 0;
    unsigned short month = 0, year = 0;
    ventesModule->GetPeriod().GetBeginMonthYear(&month, &year);
    EXPECT_EQ(month, 1);
    EXPECT_EQ(year, 2024);
    // The start stays in January 2024 and one month is added at the end, 12 + 1 = 13.
    EXPECT_EQ(ventesModule->GetPeriod().GetNbOfMonths(), 13);
    EXPECT_EQ(ventesModule->GetColumns().GetNbOfDataHeaders(), 13);
    // Without the key, the period moves by its whole length: 13 months after January 2024 is
    // February 2025.
    ventesModule->DoCommand(kVentesNextPeriodCommand);
    ventesModule->GetPeriod().GetBeginMonthYear(&month, &year);
    EXPECT_EQ(month, 2);
    EXPECT_EQ(year, 2025);

    // One month more than the 120 allowed is refused, not cut down: the length stays 13 and a
    // message gives the limit.
    ventesModule->DoCmdDefinePeriodLength(121);
    EXPECT_EQ(ventesModule->GetPeriod().GetNbOfMonths(), 13);
    ASSERT_FALSE(dialogs.shown.empty());
    EXPECT_NE(dialogs.shown.back().message.find("120"), std::string::npos);
    ventesModule->DoCommand(kVentes3MoisCommand + 1);  // 6 months
    EXPECT_EQ(ventesModule->GetPeriod().GetNbOfMonths(), 6);
}

TEST_F(UserVentesParArticlesTest, ADisplayCurrencyConvertsTheAmountsAndNotTheQuantities)
{
    auto& devises = group->GetDevises();
    devises.AddResource(1, PStr("EUR"), Devise(), nullptr);
    Devise dollar;
    dollar.taux = 0.5;  // a euro is two dollars
    devises.AddResource(2, PStr("USD"), dollar, nullptr);
    const DeviseCode usd = group->DeviseNameToCode(PStr("USD"));
    // The conversion goes through the current group.
    gUserPrefs = &group->AsUserDocument();
    const short vis = AddArticle("Vis");
    ventes.articles[{vis, 2024, 5}] = {4, 100};
    Open();
    ventesModule->SetDisplayMode(3);
    EXPECT_EQ(Value(1, 5, 1), 100);
    ventesModule->SetDeviseCode(usd);
    EXPECT_EQ(ventesModule->GetDeviseCode(), usd);
    EXPECT_NEAR(Value(1, 5, 1), 200, 1e-9);
    EXPECT_EQ(Value(1, 5, 2), 4);
    // The module is closed while the current group is still set. The global is then cleared so
    // that it does not reach the next test.
    Close();
    gUserPrefs = nullptr;
}

// Deleted without its ending (a teardown), the module writes nothing.
TEST_F(UserVentesParArticlesTest, TheSettingsGoBackToTheGroupAsTheModuleEndsAndNotAsItIsDeleted)
{
    AddArticle("Vis");
    // The pass without Ending has to come first. After the other one the group would hold the
    // changed settings, and the module would open with them even if nothing had been written.
    for (const bool ended : {false, true}) {
        Open();
        ventesModule->SetDisplayMode(5);
        ventesModule->SetShowMoyenne(true);
        ventesModule->DoCmdDefinePeriodLength(6);
        if (ended)
            ventesModule->Ending();
        Close();
        EXPECT_EQ(group->GetUserVentesParArticles(), nullptr);
        Open();
        // Each setting must be found again exactly when the module was ended, so one comparison
        // serves both passes.
        EXPECT_EQ(ventesModule->GetDisplayMode() == 5, ended) << ended;
        EXPECT_EQ(ventesModule->GetShowMoyenne(), ended) << ended;
        EXPECT_EQ(ventesModule->GetPeriod().GetNbOfMonths() == 6, ended) << ended;
        Close();
    }
}

TEST_F(UserVentesParArticlesTest, ASalesChangeOfTheTotalsReEvaluatesTheTableAndTheGroupsMessagesDoNot)
{
    const short vis = AddArticle("Vis");
    ventes.articles[{vis, 2024, 5}] = {1, 10};
    Open();
    // This first reading fills the buffer. Without it, the value after the group's message would
    // be computed afresh from the changed sales and the next check would fail.
    EXPECT_EQ(Value(1, 5), 10);
    ventes.articles[{vis, 2024, 5}] = {2, 20};
    static_cast<CPBroadcaster&>(*group).BroadcastMessage(kORVUserMessage, 2, nullptr);
    EXPECT_EQ(Value(1, 5), 10) << "the group's message is not the totals'";
    // The change names the month, year and article that moved. Sent by the totals, it makes the
    // module drop its buffer, and Value then reads the new amount.
    VentesItemChange change(5, 2024, vis);
    static_cast<CPBroadcaster&>(ventes).BroadcastMessage(kORVTotauxMessage, kTotauxVentesChanged, &change);
    EXPECT_EQ(Value(1, 5), 20);
}

TEST_F(UserVentesParClientsTest, TheTwinShowsTheCustomersAndOpensTheirInvoices)
{
    const short dupont = AddTiers("Dupont");
    // A supplier among the group's third parties, which must not get a row.
    auto supplier = std::make_unique<UserTiers>();
    supplier->type = kTiersFournisseur;
    AddRecord(group->GetTiers(), "Fournil", supplier.get(), sizeof(UserTiers));
    ventes.clients[{dupont, 2024, 2}] = {1, 500};
    Open();
    EXPECT_EQ(ventesModule->GetModuleType(), static_cast<unsigned int>('eVTC'));
    EXPECT_EQ(ORVUserVentesParClients::kPrintFormat, 1074);
    EXPECT_EQ(group->GetUserVentesParClients(), ventesModule.get());
    // Each twin registers with the group in its own place, so opening the customers leaves the
    // articles' one empty.
    EXPECT_EQ(group->GetUserVentesParArticles(), nullptr);
    EXPECT_EQ(ventesModule->GetRows().GetNbOfDataHeaders(), 1) << "the customers only";
    unsigned char name[256] = {0};
    EXPECT_EQ(CPPStringToUtf8(ventesModule->GetRows().GetHeaderName(1, name, nullptr, nullptr)), "Dupont");
    EXPECT_EQ(Value(1, 2), 500);
    ventesModule->GetTable().OpenCell(1, 2, 1, true);
    ASSERT_EQ(ventesModule->shown.size(), 1u);
    // The record goes in the client argument and the article stays 0, the reverse of what the
    // article module passes.
    EXPECT_EQ(ventesModule->shown[0], (ShownFactures{3, false, false, false, 0, dupont, true, 2024, 2, 0, 0}));
}

}  // namespace
