// The group's deal window over a group in memory and a totals double fed
// per deal and month: the table's columns and values, the objectives by
// mode, the cells opened, the objective typed, the selected deals by rows
// or by columns, the merge, rename and delete of deals, the period
// commands and the settings the next window opens on.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/business/parties/ORVProUserAffaires.h"
#include "app/group/document/ORVUserTotaux.h"
#include "app/resources/strings/ORVStrings.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPStringUtils.h"
#include "framework/lists/CPTableSelection.h"
#include "framework/lists/CPTableView.h"
#include "system/LocaleFormat.h"
#include "system/MacRoman.h"
#include "system/SystemFeedback.h"
#include "tests/app/displays/PeriodTableTestSupport.h"
#include "tests/app/group/document/IntegrityTestSupport.h"
#include "tests/app/group/document/MemoryGroup.h"
#include "tests/app/group/document/ScriptedChooser.h"
#include "tests/app/totals/TotauxTestSupport.h"
#include "tests/framework/core/CPRecordingDialogs.h"
#include "tests/framework/ui/CPRecordingHosts.h"

namespace pro_user_affaires_testing {

// The group's totals per deal, fed by the test.
class AffairesTotauxDouble : public ORVUserTotaux {
public:
    // The totals start without VAT, which the window's title tells as HT until the TTC command is
    // given.
    AffairesTotauxDouble()
    {
        SetAffairesTTC(false);
        LoadAffaires();
    }
    // An amount of the deal in that month (negative: an expense).
    void Put(short affaire, unsigned short month, unsigned short year, double amount, OpStatus status = kOpPointee)
    {
        // The entry is dated the 15th of its month, and the sign is passed beside the amount to
        // tell receipts from expenses. Amounts add up: 300 then 50 for the same deal and month
        // read as 350.
        AddToAffaireTotaux(compte, status, affaire, CPGetDate(15, month, year), month, amount > 0, amount, false);
    }
    CPResourceSet* GetAffaires() override { return affaires; }
    FakeTotauxCompte compte{"Courant"};
    // Points at the group's own set, given by the fixture's SetUp, so a deal merged or renamed in
    // the group is the same deal for the totals. Not owned.
    CPResourceSet* affaires = nullptr;
};

class TotauxGroup : public MemoryGroup {
public:
    using MemoryGroup::MemoryGroup;
    // Hands the window the fixture's totals in place of the group's own. The pointer is not owned
    // and stays null until SetUp fills it.
    ORVUserTotaux* GetTotaux() const override { return totaux; }
    ORVUserTotaux* totaux = nullptr;
};

using Deals = TestSheet<ORVUserAffaires>;

// A group with three deals, of which Chantier alone has an objective, -1000 a month, so a planned
// expense. The fixture owns the table view while each test owns its window, so the tests build
// both through MakeDeals.
class ProUserAffaires : public ::testing::Test {
protected:
    void SetUp() override
    {
        ORVInstallApplicationStringTable();
        group = std::make_unique<TotauxGroup>(storage);
        group->totaux = &totaux;
        // Must follow the creation of the group, whose set it points at, and precede the windows,
        // which read the totals through the group.
        totaux.affaires = &group->GetAffaires();
        chantier = AddDeal("Chantier", -1000);
        salon = AddDeal("Salon", 0);
        vitrine = AddDeal("Vitrine", 0);
        // Windows get recording hosts for the length of the test. The previous factory is kept
        // because TearDown has to put it back.
        previousHosts = CPSetHostFactory(&hosts);
    }
    void TearDown() override
    {
        // The view goes first, then the group, then the host factory they were made under.
        view.reset();
        group.reset();
        CPSetHostFactory(previousHosts);
        // One test sets its own separators. They are put back after every test so that amounts
        // typed or printed elsewhere do not depend on the order of the tests.
        ResetLocaleSeparators();
        CPResetSystemSeparatorsForTesting();
    }

    CPResourceSet_T<UserAffaire>& GroupDeals()
    {
        // The cast is to a reference, so a set of another type throws std::bad_cast and fails the
        // test at once instead of giving a null pointer.
        return dynamic_cast<CPResourceSet_T<UserAffaire>&>(group->GetAffaires());
    }
    short AddDeal(const std::string& name, double objectif)
    {
        UserAffaire record;
        record.objectif = objectif;
        // The id is asked from the set before the deal is added and is returned, as tests find the
        // deal's row by it. Names are written in UTF-8 here and stored as Mac Roman Pascal
        // strings.
        const short id = GroupDeals().GetUniqueID();
        GroupDeals().AddResource(id, PStr(Utf8ToMacRoman(name)), record, nullptr);
        return id;
    }
    double Objectif(short id)
    {
        // Reads the stored record, so tests can tell a change made in the group from one merely
        // shown in the table.
        UserAffaire record;
        GroupDeals().GetResource(id, &record);
        return record.objectif;
    }
    // Over January to March 2024, with a table view the window follows.
    std::unique_ptr<Deals> MakeDeals(bool registered = true)
    {
        auto window = std::make_unique<Deals>(*group, registered);
        // The order counts: the window is initialised, its period set, the view built on its table
        // and headers and then attached. The cells are refreshed last, when both the period and
        // the view are in place.
        window->IUserAffaires(nullptr);
        window->GetPeriod() = CPMonthPeriod(1, 2024, 3, 2024);
        view = std::make_unique<CPTableView>(window->GetTable(), window->GetTopLeft(), window->GetColumns(),
                                             window->GetRows(), nullptr, nullptr, 1, 0, 0, 600, 300, 0);
        view->ITableView();
        window->SetTableView(view.get());
        window->GetTable().CellsChanged();
        return window;
    }
    static int RowOf(ORVUserAffaires& window, short id) { return window.GetRows().GetHeaderIndex(id); }
    // Row comes before column here, while CPCell and SelectCell take the column first. Lines count
    // from 1 and stand for the several values that a display mode puts in one cell.
    static double Cell(ORVUserAffaires& window, int row, int column, short line = 1)
    {
        return window.GetTable().GetNumData(row, column, line, nullptr, nullptr, nullptr);
    }
    static std::string Header(ORVUserAffaires& window, int index)
    {
        unsigned char name[256] = {0};
        return MacRomanToUtf8(Bytes(window.GetColumns().GetHeaderName(index, name, nullptr, nullptr)));
    }
    static bool Enabled(ORVUserAffaires& window, unsigned long command)
    {
        // Both flags start false, so a command whose state the window leaves untouched reads as
        // disabled and unchecked.
        bool enabled = false, checked = false;
        window.GetCommandState(command, &enabled, &checked);
        return enabled;
    }
    static bool Checked(ORVUserAffaires& window, unsigned long command)
    {
        bool enabled = false, checked = false;
        window.GetCommandState(command, &enabled, &checked);
        return checked;
    }
    std::string LastMessage() const
    {
        // An empty text when no dialog was shown makes the comparison fail cleanly, where back()
        // on an empty list would be undefined.
        return dialogs.shown.empty() ? std::string() : MacRomanToUtf8(dialogs.shown.back().message);
    }

    PeriodTableEnvironment environment;
    CPRecordingDialogs dialogs;
    // Declared after the dialogs it refers to, so it is destroyed before them.
    CPRecordingDialogs::Scope dialogsScope{dialogs};
    CPRecordingHostFactory hosts;
    CPHostFactory* previousHosts = nullptr;
    AffairesTotauxDouble totaux;
    CPMemoryResourceStorage storage;
    std::unique_ptr<TotauxGroup> group;
    std::unique_ptr<CPTableView> view;  // goes before the window's group
    short chantier = 0, salon = 0, vitrine = 0;
};

TEST_F(ProUserAffaires, TheObjectiveColumnsComeWithoutChangingTheMonthsAndFollowTheReconciledAmounts)
{
    for (unsigned short month = 1; month <= 3; ++month)
        totaux.Put(chantier, month, 2024, -1000);
    auto window = MakeDeals();
    const int row = RowOf(*window, chantier);
    // Three months and their total. The command adds three columns on the right and leaves the
    // first four in place.
    ASSERT_EQ(window->GetColumns().GetNbOfHeaders(), 4);
    EXPECT_EQ(Header(*window, 1), "Janvier 24");
    EXPECT_EQ(Header(*window, 4), "Total");
    EXPECT_DOUBLE_EQ(Cell(*window, row, 4), -3000);

    ASSERT_TRUE(window->DoCommand(kBilanObjectifsCommand));
    ASSERT_EQ(window->GetColumns().GetNbOfHeaders(), 7);
    EXPECT_EQ(Header(*window, 5), "Moyenne");
    EXPECT_EQ(Header(*window, 6), "Objectif");
    EXPECT_EQ(Header(*window, 7), "Ecart");
    // Over three months the average is -3000 / 3 = -1000, and the gap is the average less the
    // objective: -1000 - (-1000) = 0.
    const double expected[] = {-1000, -1000, -1000, -3000, -1000, -1000, 0};
    for (int column = 1; column <= 7; ++column)
        EXPECT_DOUBLE_EQ(Cell(*window, row, column), expected[column - 1]) << column;
    // The running total has a meaning for the months alone. From the total column on it stays 0.
    for (int column = 4; column <= 7; ++column)
        EXPECT_DOUBLE_EQ(window->GetTable().GetNumCumul(column, 1, nullptr, nullptr, nullptr), 0) << column;

    // Without the reconciled amounts the objective counts for nothing.
    totaux.Put(chantier, 2, 2024, -600, kOpEngagee);  // 'TOTO' 10
    window->SetShowStatus(true, true, false);
    EXPECT_DOUBLE_EQ(Cell(*window, row, 4), -600);
    EXPECT_DOUBLE_EQ(Cell(*window, row, 6), 0);
    // With the reconciled amounts hidden only the -600 of February is left. Its average is -600 /
    // 3 = -200, and as the objective now counts as 0 the gap is -200 as well.
    EXPECT_DOUBLE_EQ(Cell(*window, row, 7), -200);
    EXPECT_EQ(window->GetModuleType(), static_cast<unsigned int>('eAff'));
}

TEST_F(ProUserAffaires, InModeTwoTheObjectiveShowsOnTheExpensesOrTheReceiptsLineByItsSign)
{
    UserAffaire record;
    // The whole record is read before its objective is changed, so that writing it back keeps the
    // other fields. This is done before the window is made.
    GroupDeals().GetResource(salon, &record);
    record.objectif = 500;
    GroupDeals().SetResource(salon, record);
    auto window = MakeDeals();
    window->DoCommand(kBilanObjectifsCommand);
    window->DoCommand(9101);  // mode 2
    EXPECT_EQ(view->GetNbOfLines(), 2);
    EXPECT_DOUBLE_EQ(Cell(*window, RowOf(*window, chantier), 6, 1), -1000);
    EXPECT_DOUBLE_EQ(Cell(*window, RowOf(*window, chantier), 6, 2), 0);
    EXPECT_DOUBLE_EQ(Cell(*window, RowOf(*window, salon), 6, 1), 0);
    EXPECT_DOUBLE_EQ(Cell(*window, RowOf(*window, salon), 6, 2), 500);
}

TEST_F(ProUserAffaires, CellsOpenTheirDealOrEveryDealOverTheLinesMonthsAndStatuses)
{
    auto window = MakeDeals();
    window->DoCommand(kBilanObjectifsCommand);
    ORVUserAffairesTable& table = window->GetTable();
    const int row = RowOf(*window, salon);

    window->DoCommand(9103);  // mode 4
    auto opened = table.OpenCell(row, 2, 2, false);
    auto* lastYear = dynamic_cast<ORVUserAffairesAffaireMonthDetailFilter*>(opened.get());
    ASSERT_NE(lastYear, nullptr);
    EXPECT_EQ(lastYear->month, 2);
    EXPECT_EQ(lastYear->year, 2023);

    window->DoCommand(9102);  // mode 3
    opened = table.OpenCell(row, 2, 2, false);
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(dynamic_cast<ORVDetailFilter&>(*opened).statusMask, 2);

    window->DoCommand(9100);
    // After the rows of the deals come the total at count + 1 and the running total at count + 2.
    // Neither belongs to a deal, so their cells open on a range of months over every deal.
    const int count = window->GetRows().GetNbOfDataHeaders();
    EXPECT_NE(dynamic_cast<ORVUserAffairesMonthsDetailFilter*>(table.OpenCell(count + 1, 4, 0, false).get()),
              nullptr);
    // The filter is kept in a variable because the pointer below looks into it. In column 2 the
    // running total covers January to February, not February alone.
    auto cumul = table.OpenCell(count + 2, 2, 0, false);
    auto* upToFebruary = dynamic_cast<ORVUserAffairesMonthsDetailFilter*>(cumul.get());
    ASSERT_NE(upToFebruary, nullptr);
    EXPECT_EQ(upToFebruary->firstMonth, 1);
    EXPECT_EQ(upToFebruary->lastMonth, 2);
    EXPECT_EQ(dynamic_cast<ORVDetailFilter&>(*cumul).tvaFilter, 0);
    // The total line's Objectif and Ecart open nothing and ask nothing.
    for (int column : {6, 7})
        EXPECT_EQ(table.OpenCell(count + 1, column, 0, false), nullptr) << column;
    // On a deal's row the objective cell asks for a number. On the total line there is no deal to
    // write it to, so no question may appear.
    EXPECT_TRUE(dialogs.shown.empty());

    // The window's title tells the amounts: without VAT as stored, then
    // with it, then without it again.
    unsigned char title[256] = {0};
    EXPECT_EQ(Bytes(window->GetWindow()->GetName(title)), "Groupe (Suivi des affaires par mois) - HT");
    window->DoCommand(kUserSuiviTTCCommand);
    // The filter follows the window's choice of amounts: 2 with VAT, where the running total
    // opened without it gave 0. The temporary filter lives until the end of this statement, long
    // enough for the check.
    EXPECT_EQ(dynamic_cast<ORVDetailFilter&>(*table.OpenCell(row, 1, 0, false)).tvaFilter, 2);
    EXPECT_EQ(Bytes(window->GetWindow()->GetName(title)), "Groupe (Suivi des affaires par mois) - TTC");
    window->DoCommand(kUserSuiviHTCommand);
    EXPECT_EQ(Bytes(window->GetWindow()->GetName(title)), "Groupe (Suivi des affaires par mois) - HT");
}

TEST_F(ProUserAffaires, TheObjectiveCellReadsATypedNumberOrBeeps)
{
    // The separators are fixed because the typed "2 000" reads as 2000 only where a space groups
    // the digits.
    SetLocaleSeparatorsForTesting({",", " "});
    CPResetSystemSeparatorsForTesting();
    auto window = MakeDeals();
    window->DoCommand(kBilanObjectifsCommand);
    const int row = RowOf(*window, chantier);
    // Answers are given in this order, one for each opening of the cell. "mille" is no number: the
    // objective stays at -1000 and one beep is heard.
    dialogs.typed = {"mille", "2 000"};
    // Column 6 is the objective. Opening it returns no detail even when the number is accepted, as
    // the cell is edited and not opened.
    EXPECT_EQ(window->GetTable().OpenCell(row, 6, 0, false), nullptr);
    EXPECT_DOUBLE_EQ(Objectif(chantier), -1000);
    EXPECT_EQ(environment.feedback->beeps, 1);
    EXPECT_EQ(LastMessage(), "Objectif mensuel pour Chantier (ex: -1000) ?");
    window->GetTable().OpenCell(row, 6, 0, false);
    EXPECT_DOUBLE_EQ(Objectif(chantier), 2000);
    // The table shows the new objective at once, without being built again.
    EXPECT_DOUBLE_EQ(Cell(*window, row, 6), 2000);
}

TEST_F(ProUserAffaires, OnlyWholeDealRowsOrColumnsAreSelectedDealsAndAMergeKeepsTheChosenOne)
{
    auto window = MakeDeals();
    // These four commands act on whole deals and must be enabled or disabled together as the
    // selection changes.
    const unsigned long onDeals[] = {kUserSuiviDeleteCommand, kUserSuiviEditCommand, kUserSuiviRenameCommand,
                                     kUserSuiviGroupCommand};
    // A month's header, then cells: no deal.
    view->GetSelection()->SelectColumn(2, 0);
    for (unsigned long command : onDeals)
        EXPECT_FALSE(Enabled(*window, command)) << command;
    view->GetSelection()->SelectCell(2, RowOf(*window, salon), 0);
    for (unsigned long command : onDeals)
        EXPECT_FALSE(Enabled(*window, command)) << command;

    // The deals across: a deal's column header selects it.
    view->DoSwapRowsAndColumns();
    ASSERT_EQ(view->GetMainHeaderKind(), kCPTableColumnHeaderKind);
    // After the swap the deals are shown as columns, but they keep the header index that GetRows
    // gives them, so RowOf serves for a column here.
    view->GetSelection()->SelectColumn(RowOf(*window, vitrine), 0);
    short id = 0;
    ASSERT_TRUE(window->GetSelectedAffaire(&id));
    EXPECT_EQ(id, vitrine);
    // Swapped back so that the rows selected below are deals again.
    view->DoSwapRowsAndColumns();

    ScriptedChooser chooser;
    chooser.picks = {salon};
    view->GetSelection()->SelectRow(RowOf(*window, chantier), 0);
    // The command key adds the row to the selection. Without it the first deal would be dropped
    // and the merge would have fewer deals to join.
    view->GetSelection()->SelectRow(RowOf(*window, salon), kModifierCommand);
    view->GetSelection()->SelectRow(RowOf(*window, vitrine), kModifierCommand);
    for (unsigned long command : onDeals)
        EXPECT_TRUE(Enabled(*window, command)) << command;
    ASSERT_TRUE(window->DoCommand(kUserSuiviGroupCommand));
    // The chooser picked Salon, so that deal keeps its id and the two others leave the group. Of
    // the three rows one is left.
    EXPECT_FALSE(GroupDeals().ResourceExists(chantier));
    EXPECT_FALSE(GroupDeals().ResourceExists(vitrine));
    EXPECT_TRUE(GroupDeals().ResourceExists(salon));
    EXPECT_EQ(window->GetRows().GetNbOfDataHeaders(), 1);
    ASSERT_FALSE(chooser.prompts.empty());
    EXPECT_EQ(chooser.prompts.back(), "Regrouper avec quelle affaire ?");
}

TEST_F(ProUserAffaires, PeriodCommandsAreMarkedAndEveryCellFollowsTheModeAndTheTotals)
{
    totaux.Put(salon, 1, 2023, 300);
    totaux.Put(salon, 1, 2024, 100);
    auto window = MakeDeals();
    const int row = RowOf(*window, salon);
    window->DoCommand(9103);  // mode 4: line 2 is one year earlier
    EXPECT_EQ(view->GetNbOfLines(), 2);
    EXPECT_DOUBLE_EQ(Cell(*window, row, 1, 1), 100);
    EXPECT_DOUBLE_EQ(Cell(*window, row, 1, 2), 300);
    totaux.Put(salon, 1, 2023, 50);  // 'TOTO' 10
    // The open window shows 300 + 50 = 350: cells read the totals when asked and keep no copy of
    // their own.
    EXPECT_DOUBLE_EQ(Cell(*window, row, 1, 2), 350);
    window->DoCommand(9102);  // mode 3
    EXPECT_EQ(view->GetNbOfLines(), 3);

    // A cell's month and deal and back; no row stands for no deal.
    ORVUserAffairesTable& table = window->GetTable();
    unsigned short cellMonth = 0, cellYear = 0;
    short id = 0;
    // The -2 shifts the year: column 3 is March 2024 and becomes March 2022. The month and the
    // deal are unchanged.
    ASSERT_TRUE(table.CellToData(CPCell(3, row), -2, &cellMonth, &cellYear, &id));
    EXPECT_EQ(cellMonth, 3);
    EXPECT_EQ(cellYear, 2022);
    EXPECT_EQ(id, salon);
    const int count = window->GetRows().GetNbOfDataHeaders();
    // The row after the last deal is the total, which gives no deal back. DataToCell goes the
    // other way and finds that row for the id 0.
    EXPECT_FALSE(table.CellToData(CPCell(1, count + 1), 0, &cellMonth, &cellYear, &id));
    CPCell cell;
    ASSERT_TRUE(table.DataToCell(2, 2024, salon, &cell));
    EXPECT_EQ(cell.fColumn, 2);
    EXPECT_EQ(cell.fRow, row);
    // April lies outside January to March, so there is no column to return, with a deal or without
    // one.
    EXPECT_FALSE(table.DataToCell(4, 2024, salon, &cell));
    // No deal: the row after the last deal, in a month of the period only.
    ASSERT_TRUE(table.DataToCell(1, 2024, 0, &cell));
    EXPECT_EQ(cell.fColumn, 1);
    EXPECT_EQ(cell.fRow, count + 1);
    EXPECT_FALSE(table.DataToCell(4, 2024, 0, &cell));

    window->GetPeriod() = CPMonthPeriod(4, 2024, 3, 2025);
    // April 2024 to March 2025 makes twelve months, and the mark is worked out from the period
    // itself, which was assigned here without any command.
    EXPECT_TRUE(Checked(*window, 9113));
    ASSERT_TRUE(window->DoCommand(9111));
    // The command keeps the first month, April 2024, and shortens the period to six months. The
    // mark moves with it, so a single length is marked.
    EXPECT_EQ(window->GetPeriod().GetNbOfMonths(), 6);
    unsigned short month = 0, year = 0;
    window->GetPeriod().GetBeginMonthYear(&month, &year);
    EXPECT_EQ(month, 4);
    EXPECT_EQ(year, 2024);
    EXPECT_FALSE(Checked(*window, 9113));
    EXPECT_TRUE(Checked(*window, 9111));
}

TEST_F(ProUserAffaires, TheWindowClosedLastDecidesThePeriodAndModeTheNextOneOpensOn)
{
    {
        auto window = MakeDeals();
        // A registered window is known to its group while it lives. The group must have forgotten
        // it once the block has destroyed it.
        EXPECT_EQ(group->GetUserAffaires(), window.get());
        window->GetPeriod() = CPMonthPeriod(7, 2022, 12, 2022);
        window->DoCommand(9104);  // mode 5
        // Ending stores the period and the mode in the group. The view is then released while the
        // window whose table it shows is still there.
        window->Ending();
        view.reset();
    }
    EXPECT_EQ(group->GetUserAffaires(), nullptr);
    {
        // An unregistered window still opens on the stored settings, July to December 2022 in mode
        // 5, but the group does not take it as its current window.
        Deals next(*group, false);
        unsigned short month = 0, year = 0;
        next.GetPeriod().GetBeginMonthYear(&month, &year);
        EXPECT_EQ(month, 7);
        EXPECT_EQ(year, 2022);
        EXPECT_EQ(next.GetPeriod().GetNbOfMonths(), 6);
        EXPECT_EQ(next.GetDisplayMode(), 5);
        EXPECT_EQ(group->GetUserAffaires(), nullptr);
        // A period of one month, easy to tell from the six stored. If Ending had saved it, the
        // next window would open on 1 month instead of 6.
        next.GetPeriod() = CPMonthPeriod(1, 2020, 1, 2020);
        next.Ending();
    }
    // The unregistered window stored nothing.
    Deals again(*group, false);
    EXPECT_EQ(again.GetPeriod().GetNbOfMonths(), 6);
}

// The window over a group whose deals are used for real: by the
// operations of a member account.
class ProUserAffairesInUse : public IntegrityTest {
protected:
    // The base makes the group first, as the member account is added to it and opened there.
    void SetUp() override
    {
        IntegrityTest::SetUp();
        previousHosts = CPSetHostFactory(&hosts);
        member = AddOpenMember("Courant.cpt");
    }
    void TearDown() override
    {
        // Here the window belongs to the fixture too, so the order has to be written out: the view
        // before the window it shows, both before the base takes the group away.
        view.reset();
        window.reset();
        CPSetHostFactory(previousHosts);
        IntegrityTest::TearDown();
    }
    void Open()
    {
        // Unregistered, and left on the period it opens with: these tests look at the deals and
        // not at the amounts.
        window = std::make_unique<Deals>(*group, false);
        window->IUserAffaires(nullptr);
        view = std::make_unique<CPTableView>(window->GetTable(), window->GetTopLeft(), window->GetColumns(),
                                             window->GetRows(), nullptr, nullptr, 1, 0, 0, 600, 300, 0);
        view->ITableView();
        window->SetTableView(view.get());
    }
    void Select(short id)
    {
        // Cleared first, so that the command which follows acts on this one deal.
        view->GetSelection()->ClearSelection();
        view->GetSelection()->SelectRow(window->GetRows().GetHeaderIndex(id), 0);
    }

    PeriodTableEnvironment environment;
    CPRecordingHostFactory hosts;
    CPHostFactory* previousHosts = nullptr;
    // Not owned: the account belongs to the group's side of the base fixture.
    FakeMemberCompte* member = nullptr;
    std::unique_ptr<Deals> window;
    std::unique_ptr<CPTableView> view;
};

TEST_F(ProUserAffairesInUse, AUsedDealIsNeverDeletedAndARenameOntoAnotherAsksBeforeTheGroupMerges)
{
    const short chantier = AddEntry(group->GetAffaires(), "Chantier");
    const short salon = AddEntry(group->GetAffaires(), "Salon");
    // The operation uses the id that Chantier has in the account's own set. The group's deal
    // counts as used because the names match, not the ids.
    member->operations = {OperationWith(&Operation::affaire, AddEntry(member->GetAffaires(), "Chantier"))};
    Open();
    Select(chantier);
    // The command counts as handled even though the deal stays. The refusal is the one dialog
    // shown, with no question before it, and it names the account that uses the deal.
    ASSERT_TRUE(window->DoCommand(kUserSuiviDeleteCommand));
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(MacRomanToUtf8(dialogs.shown.back().message),
              "Impossible de supprimer cette affaire, elle est utilisée dans Courant.cpt !");
    EXPECT_TRUE(group->GetAffaires().ResourceExists(chantier));

    // Onto Chantier's name: refused, both stay; accepted, the group merges.
    Select(salon);
    dialogs.typed = {"Chantier", "Chantier"};
    // The first rename takes two answers, the name accepted and the merge refused. The second
    // takes the other two, both accepted.
    dialogs.answers = {true, false, true, true};  // each name asked, then the merge question
    window->DoCommand(kUserSuiviRenameCommand);
    EXPECT_EQ(MacRomanToUtf8(dialogs.shown.back().message),
              "Attention, cette affaire existe déjà, regrouper les deux affaires ensemble ?");
    EXPECT_TRUE(group->GetAffaires().ResourceExists(salon));
    window->DoCommand(kUserSuiviRenameCommand);
    // The deal that was renamed disappears, and the one that already bore the name keeps its id.
    EXPECT_FALSE(group->GetAffaires().ResourceExists(salon));
    EXPECT_TRUE(group->GetAffaires().ResourceExists(chantier));
}

}  // namespace pro_user_affaires_testing
