// The group's windows of third parties over a group in memory and a totals
// double fed per third party and month: the table's columns and values,
// the targets, the cells opened, the target edit, the display modes and
// period commands, the shared settings record, and the commands on the
// parties.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/business/parties/ORVProUserTiers.h"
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
#include "tests/framework/dialogs/ListTestSupport.h"
#include "tests/framework/ui/CPRecordingHosts.h"

namespace pro_user_tiers_testing {

// The group's totals per third party, fed by the test.
class TiersTotauxDouble : public ORVUserTotaux {
public:
    // Amounts without VAT, as the windows start.
    TiersTotauxDouble()
    {
        // The member initialisers have run by now, so the totals are loaded while tiers is still
        // null. SetUp points it at the group's parties afterwards.
        SetTiersTTC(false);
        LoadTiers();
    }
    // An amount of the party in that month (negative: an expense).
    void Put(short tiers, unsigned short month, unsigned short year, double amount, OpStatus status = kOpPointee)
    {
        // The date is the 15th of the month, well away from either end. The sign of the amount
        // gives the income flag: 400 goes in as income, -1000 as an expense, and 0 would count as
        // an expense.
        AddToTiersTotaux(compte, status, tiers, CPGetDate(15, month, year), month, amount > 0, amount, false);
    }
    // The group's parties: the totals keep the entries of these only.
    CPResourceSet* GetTiers() override { return tiers; }
    FakeTotauxCompte compte{"Courant"};
    CPResourceSet* tiers = nullptr;
};

// A group in memory whose totals are whatever the test plugs in. The pointer is borrowed, so the
// totals have to outlive the use the group makes of them.
class TotauxGroup : public MemoryGroup {
public:
    using MemoryGroup::MemoryGroup;
    ORVUserTotaux* GetTotaux() const override { return totaux; }
    ORVUserTotaux* totaux = nullptr;
};

template <class Kind>
class TestTiers : public TestSheet<Kind> {
public:
    using TestSheet<Kind>::TestSheet;
};
using Clients = TestTiers<ORVUserClients>;
using Fournisseurs = TestTiers<ORVUserFournisseurs>;

// Sets up one group with two customers and one supplier. Tests feed amounts through totaux, open a
// window with MakeClients and read the table back by row and column. Rows are looked up from the
// party's id with RowOf, because their position depends on what the group holds.
class ProUserTiers : public ::testing::Test {
protected:
    void SetUp() override
    {
        ORVInstallApplicationStringTable();
        group = std::make_unique<TotauxGroup>(storage);
        // The links run both ways: the group hands out the totals, and the totals keep entries for
        // the group's parties. Both must be in place before a test calls Put.
        group->totaux = &totaux;
        totaux.tiers = &group->GetTiers();
        // Dupont alone has a monthly target, -1000, so its target and gap columns can be told from
        // those of a party without one.
        dupont = AddTiers("Dupont", kTiersClient, -1000);
        martin = AddTiers("Martin", kTiersClient, 0);
        AddTiers("Grossiste", kTiersFournisseur, 0);
    }
    void TearDown() override
    {
        // The group goes first, while the totals and the storage it was built on still exist.
        // totaux.tiers points into the group and must not be followed after this.
        group.reset();
        // One test changes the separators, which outlive the fixture. Left as they are, a later
        // test would read typed numbers with a decimal comma.
        ResetLocaleSeparators();
        CPResetSystemSeparatorsForTesting();
    }

    // The cast to a reference throws std::bad_cast if the group's set holds another record type,
    // so a wrong set fails the test at once.
    CPResourceSet_T<UserTiers>& GroupTiers() { return dynamic_cast<CPResourceSet_T<UserTiers>&>(group->GetTiers()); }
    short AddTiers(const std::string& name, TypeOfTiers type, double objectif)
    {
        UserTiers record;
        record.type = type;
        record.objectif = objectif;
        // The id is taken before the record is added and returned to the caller, as tests name
        // parties by id. The name goes in as Mac Roman, hence the conversion back in Header.
        const short id = GroupTiers().GetUniqueID();
        GroupTiers().AddResource(id, PStr(Utf8ToMacRoman(name)), record, nullptr);
        return id;
    }
    // Over January to March 2024.
    std::unique_ptr<Clients> MakeClients(bool registered = true)
    {
        auto window = std::make_unique<Clients>(*group, registered);
        window->IUserTiers(nullptr);
        // The period is replaced through the reference the window returns, and CellsChanged
        // follows at once so that the cells are worked out for January to March rather than for
        // the period the window opened on.
        window->GetPeriod() = CPMonthPeriod(1, 2024, 3, 2024);
        window->GetTable().CellsChanged();
        return window;
    }
    static int RowOf(ORVUserTiers& window, short id) { return window.GetRows().GetHeaderIndex(id); }
    // Rows, columns and lines count from 1. The line picks one of the values stacked in a cell in
    // the display modes that show two or three, and by default the first is read.
    static double Cell(ORVUserTiers& window, int row, int column, short line = 1)
    {
        return window.GetTable().GetNumData(row, column, line, nullptr, nullptr, nullptr);
    }
    static std::string Header(ORVUserTiers& window, int index)
    {
        unsigned char name[256] = {0};
        return MacRomanToUtf8(Bytes(window.GetColumns().GetHeaderName(index, name, nullptr, nullptr)));
    }

    PeriodTableEnvironment environment;
    CPRecordingDialogs dialogs;
    // Declared after dialogs, so it is destroyed before the recorder it refers to. For the same
    // reason the group comes after the totals and the storage.
    CPRecordingDialogs::Scope dialogsScope{dialogs};
    TiersTotauxDouble totaux;
    CPMemoryResourceStorage storage;
    std::unique_ptr<TotauxGroup> group;
    short dupont = 0, martin = 0;
};

TEST_F(ProUserTiers, TheTargetColumnsComeWithoutChangingTheMonthsAndFollowTheReconciledAmounts)
{
    for (unsigned short month = 1; month <= 3; ++month)
        totaux.Put(dupont, month, 2024, -1000);
    // Martin's amount has another status than Dupont's and falls in February, so the February
    // total mixes two parties and two statuses.
    totaux.Put(martin, 2, 2024, 250, kOpEngagee);
    auto window = MakeClients();
    const int row = RowOf(*window, dupont);
    // Three months and the Total column.
    ASSERT_EQ(window->GetColumns().GetNbOfHeaders(), 4);
    EXPECT_EQ(Header(*window, 4), "Total");
    // Kept from before the command, to compare with the same cells once the target columns are
    // there.
    const double months[] = {Cell(*window, row, 1), Cell(*window, row, 2), Cell(*window, row, 3)};
    EXPECT_DOUBLE_EQ(months[0], -1000);
    EXPECT_DOUBLE_EQ(Cell(*window, row, 4), -3000);

    ASSERT_TRUE(window->DoCommand(kBilanObjectifsCommand));
    ASSERT_EQ(window->GetColumns().GetNbOfHeaders(), 7);
    EXPECT_EQ(Header(*window, 5), "Moyenne");
    EXPECT_EQ(Header(*window, 6), "Objectif");
    EXPECT_EQ(Header(*window, 7), "Ecart");
    for (int column = 1; column <= 3; ++column)
        EXPECT_DOUBLE_EQ(Cell(*window, row, column), months[column - 1]) << column;
    EXPECT_DOUBLE_EQ(Cell(*window, row, 4), -3000);
    // The average is the total over the number of months: -3000 / 3 = -1000. The gap is the
    // average less the target: -1000 - (-1000) = 0.
    EXPECT_DOUBLE_EQ(Cell(*window, row, 5), -1000);
    EXPECT_DOUBLE_EQ(Cell(*window, row, 6), -1000);
    EXPECT_DOUBLE_EQ(Cell(*window, row, 7), 0);
    // February over both parties: -1000 + 250 = -750.
    EXPECT_DOUBLE_EQ(window->GetTable().GetNumTotal(2, 1, nullptr, nullptr, nullptr), -750);
    // The Cumul row shows nothing past the months.
    for (int column = 4; column <= 7; ++column)
        EXPECT_DOUBLE_EQ(window->GetTable().GetNumCumul(column, 1, nullptr, nullptr, nullptr), 0) << column;
    // The Cumul row adds up the monthly totals as far as its column: -1000 - 750 - 1000 = -2750 at
    // March.
    EXPECT_DOUBLE_EQ(window->GetTable().GetNumCumul(3, 1, nullptr, nullptr, nullptr), -2750);

    // Without the reconciled amounts the target counts for nothing.
    totaux.Put(dupont, 1, 2024, -300, kOpEngagee);
    // With the last flag off, Dupont's three reconciled amounts drop out and the -300 just added
    // is left. The average becomes -300 / 3 = -100, and with the target at 0 the gap equals the
    // average.
    window->SetShowStatus(true, true, false);
    EXPECT_DOUBLE_EQ(Cell(*window, row, 4), -300);
    EXPECT_DOUBLE_EQ(Cell(*window, row, 6), 0);
    EXPECT_DOUBLE_EQ(Cell(*window, row, 7), Cell(*window, row, 5));
    EXPECT_DOUBLE_EQ(Cell(*window, row, 7), -100);
}

TEST_F(ProUserTiers, OnlyThePartiesOfTheKindAreRowsAndATotalsChangeRefreshesTheCells)
{
    auto window = MakeClients();
    EXPECT_EQ(window->GetRows().GetNbOfDataHeaders(), 2);  // Dupont and Martin, not the supplier
    // Reading the cell before the amount arrives matters: a value kept from this first read would
    // show up as a stale 0 in the second one.
    EXPECT_DOUBLE_EQ(Cell(*window, RowOf(*window, martin), 2), 0);
    totaux.Put(martin, 2, 2024, 400);  // 'TOTO' 9
    EXPECT_DOUBLE_EQ(Cell(*window, RowOf(*window, martin), 2), 400);
    // A party turning supplier leaves the customers at once.
    UserTiers record;
    // The stored record is read first and only its type altered, so that its other fields go back
    // unchanged. The window is not told anything here; it has to learn of the change from the
    // party set.
    GroupTiers().GetResource(martin, &record);
    record.type = kTiersFournisseur;
    GroupTiers().SetResource(martin, record);
    EXPECT_EQ(window->GetRows().GetNbOfDataHeaders(), 1);
    EXPECT_EQ(window->GetModuleType(), static_cast<unsigned int>('eTiC'));
}

TEST_F(ProUserTiers, CellsOpenTheirPartyOrTheKindOverTheLinesMonthsAndStatuses)
{
    auto window = MakeClients();
    window->DoCommand(kBilanObjectifsCommand);
    ORVUserTiersTable& table = window->GetTable();
    const int row = RowOf(*window, dupont);

    window->DoCommand(9103);  // mode 4
    auto opened = table.OpenCell(row, 2, 2, false);
    auto* lastYear = dynamic_cast<ORVUserTiersTiersMonthDetailFilter*>(opened.get());
    ASSERT_NE(lastYear, nullptr);
    EXPECT_EQ(lastYear->month, 2);
    EXPECT_EQ(lastYear->year, 2023);
    EXPECT_EQ(lastYear->tiersID, dupont);

    window->DoCommand(9102);  // mode 3
    opened = table.OpenCell(row, 2, 2, false);
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(dynamic_cast<ORVDetailFilter&>(*opened).statusMask, 2);

    const int count = window->GetRows().GetNbOfDataHeaders();
    window->DoCommand(9100);
    // Below the party rows come the Total row at count + 1 and the Cumul row at count + 2. A Cumul
    // cell opens the months from the first of the period to its own column, here 1 to 3, for the
    // whole kind.
    auto cumul = table.OpenCell(count + 2, 3, 0, false);
    auto* upToMarch = dynamic_cast<ORVUserTiersAllTiersMonthsDetailFilter*>(cumul.get());
    ASSERT_NE(upToMarch, nullptr);
    EXPECT_EQ(upToMarch->firstMonth, 1);
    EXPECT_EQ(upToMarch->lastMonth, 3);
    EXPECT_EQ(upToMarch->typeOfTiers, kTiersClient);
    // The details follow the stored VAT choice.
    EXPECT_EQ(dynamic_cast<ORVDetailFilter&>(*cumul).tvaFilter, 0);
    unsigned char title[256] = {0};
    EXPECT_EQ(Bytes(window->GetWindow()->GetName(title)), "Groupe (Suivi des clients par mois) - HT");
    window->DoCommand(kUserTiersTTCCommand);
    // The Total row under the Total column is opened afresh, since the VAT choice is put in the
    // filter when the cell is opened: 0 without VAT, 2 with it.
    EXPECT_EQ(dynamic_cast<ORVDetailFilter&>(*table.OpenCell(count + 1, 4, 0, false)).tvaFilter, 2);
    EXPECT_EQ(Bytes(window->GetWindow()->GetName(title)), "Groupe (Suivi des clients par mois) - TTC");
    window->DoCommand(kUserTiersHTCommand);
    EXPECT_EQ(Bytes(window->GetWindow()->GetName(title)), "Groupe (Suivi des clients par mois) - HT");
    window->DoCommand(kUserTiersTTCCommand);

    // The target cell of the Total row opens and asks nothing.
    dialogs.shown.clear();
    // On a party's row column 6 asks for a new target. The Total and Cumul rows belong to no
    // single party, so there is nothing to edit.
    EXPECT_EQ(table.OpenCell(count + 1, 6, 0, false), nullptr);
    EXPECT_EQ(table.OpenCell(count + 2, 6, 0, false), nullptr);
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(ProUserTiers, TheTargetCellReadsATypedNumberOrBeeps)
{
    // A decimal comma and a space between thousands, so that "-1 500,50" reads as -1500.5.
    SetLocaleSeparatorsForTesting({",", " "});
    CPResetSystemSeparatorsForTesting();
    auto window = MakeClients();
    window->DoCommand(kBilanObjectifsCommand);
    const int row = RowOf(*window, dupont);
    // One entry is used up per question: "abc" answers the first OpenCell, the number the second.
    dialogs.typed = {"abc", "-1 500,50"};
    // The result is null even though the cell does something: a target is edited in place and
    // there are no details to open. The text is no number, so the stored -1000 stays and one beep
    // is heard.
    EXPECT_EQ(window->GetTable().OpenCell(row, 6, 0, false), nullptr);
    UserTiers record;
    GroupTiers().GetResource(dupont, &record);
    EXPECT_DOUBLE_EQ(record.objectif, -1000);
    EXPECT_EQ(environment.feedback->beeps, 1);
    ASSERT_FALSE(dialogs.shown.empty());
    EXPECT_EQ(dialogs.shown.back().message, "Objectif mensuel pour Dupont (ex: -1000) ?");
    window->GetTable().OpenCell(row, 6, 0, false);
    GroupTiers().GetResource(dupont, &record);
    EXPECT_DOUBLE_EQ(record.objectif, -1500.5);
    // Shown at the group's decimals for results.
    EXPECT_DOUBLE_EQ(Cell(*window, row, 6), ORVRoundResult(-1500.5, group->GetResultsDecimals()));
}

TEST_F(ProUserTiers, ModesSetTheLinesPerRowAndThePeriodCommandsAreMarked)
{
    CPRecordingHostFactory hosts;
    // The former factory is put back at the end, because hosts is a local object and must not stay
    // installed after the test. The inner block makes the window and the view go before that.
    CPHostFactory* previous = CPSetHostFactory(&hosts);
    {
        auto window = MakeClients();
        // The view works on the window's own table, columns and rows. It is declared after the
        // window and so destroyed before it.
        CPTableView view(window->GetTable(), window->GetTopLeft(), window->GetColumns(), window->GetRows(), nullptr,
                         nullptr, 1, 0, 0, 600, 300, 0);
        view.ITableView();
        window->SetTableView(&view);
        // Lines per row for modes 1 to 5. Modes 2 and 4 both show two, modes 3 and 5 both show
        // three.
        const short lines[] = {1, 2, 3, 2, 3};
        for (short mode = 1; mode <= 5; ++mode) {
            // Commands 9100 to 9104 choose modes 1 to 5, so mode 4 is 9103.
            ASSERT_TRUE(window->DoCommand(9100 + static_cast<unsigned long>(mode) - 1));
            EXPECT_EQ(view.GetNbOfLines(), lines[mode - 1]) << mode;
            EXPECT_EQ(window->GetDisplayMode(), mode);
        }
        bool enabled = false, checked = false;
        window->DoCommand(9113);
        ASSERT_TRUE(window->GetCommandState(9113, &enabled, &checked));
        EXPECT_TRUE(checked);
        environment.feedback->keys = kModifierShift;
        window->DoCommand(kBilanNextPeriodCommand);
        // With Shift held the command changes the length of the period, not just its place.
        // Thirteen months no longer match command 9113, so its mark goes.
        EXPECT_EQ(window->GetPeriod().GetNbOfMonths(), 13);
        window->GetCommandState(9113, &enabled, &checked);
        EXPECT_FALSE(checked);
        // The double reports the keys as held until told otherwise, and the commands below must
        // run without Shift.
        environment.feedback->keys = 0;

        // The party commands need a whole party row.
        window->GetCommandState(kUserTiersDeleteCommand, &enabled, &checked);
        EXPECT_FALSE(enabled);
        view.GetSelection()->SelectRow(RowOf(*window, martin), 0);
        window->GetCommandState(kUserTiersDeleteCommand, &enabled, &checked);
        EXPECT_TRUE(enabled);
        short id = 0;
        EXPECT_TRUE(window->GetSelectedTiers(&id));
        EXPECT_EQ(id, martin);

        // A name the group holds already asks to merge; no keeps both.
        dialogs.typed = {"Dupont"};
        dialogs.answers = {true, false};
        window->DoCommand(kUserTiersRenameCommand);
        ASSERT_FALSE(dialogs.shown.empty());
        EXPECT_EQ(MacRomanToUtf8(dialogs.shown.back().message),
                  "Attention, ce tiers existe déjà, regrouper les deux tiers ensemble ?");
        EXPECT_TRUE(GroupTiers().ResourceExists(martin));
        // The window outlives the view by a moment, so it is made to forget the view first.
        window->SetTableView(nullptr);
    }
    CPSetHostFactory(previous);
}

TEST_F(ProUserTiers, MergingTheSelectedPartiesRemovesThemButNeverTheOneChosen)
{
    const short leroy = AddTiers("Leroy", kTiersClient, 0);
    const short petit = AddTiers("Petit", kTiersClient, 0);
    ScriptedChooser chooser;
    CPRecordingHostFactory hosts;
    CPHostFactory* previous = CPSetHostFactory(&hosts);
    {
        auto window = MakeClients();
        CPTableView view(window->GetTable(), window->GetTopLeft(), window->GetColumns(), window->GetRows(), nullptr,
                         nullptr, 1, 0, 0, 600, 300, 0);
        view.ITableView();
        window->SetTableView(&view);
        // Dupont's row starts the selection and the Command key adds the second one. Rows are
        // looked up on each call, since a merge removes rows and shifts those below.
        const auto selectBoth = [&](short second) {
            view.GetSelection()->ClearSelection();
            view.GetSelection()->SelectRow(RowOf(*window, dupont), 0);
            view.GetSelection()->SelectRow(RowOf(*window, second), kModifierCommand);
        };
        // Cancelling the choice changes nothing.
        selectBoth(martin);
        // A pick of 0 stands for a cancelled choice.
        chooser.picks = {0};
        window->DoCommand(kUserTiersGroupCommand);
        EXPECT_TRUE(GroupTiers().ResourceExists(dupont));
        EXPECT_TRUE(GroupTiers().ResourceExists(martin));
        // Into one of them: that one stays.
        selectBoth(martin);
        chooser.picks = {dupont};
        window->DoCommand(kUserTiersGroupCommand);
        EXPECT_TRUE(GroupTiers().ResourceExists(dupont));
        EXPECT_FALSE(GroupTiers().ResourceExists(martin));
        // Into a third: both go.
        selectBoth(petit);
        chooser.picks = {leroy};
        window->DoCommand(kUserTiersGroupCommand);
        EXPECT_FALSE(GroupTiers().ResourceExists(dupont));
        EXPECT_FALSE(GroupTiers().ResourceExists(petit));
        EXPECT_TRUE(GroupTiers().ResourceExists(leroy));
        // Of four customers, Martin went in the first merge and Dupont and Petit in the second,
        // which leaves Leroy.
        EXPECT_EQ(window->GetRows().GetNbOfDataHeaders(), 1);
        ASSERT_FALSE(chooser.prompts.empty());
        EXPECT_EQ(chooser.prompts.back(), "Regrouper avec quelle tiers ?");
        window->SetTableView(nullptr);
    }
    CPSetHostFactory(previous);
}

TEST_F(ProUserTiers, TheWindowClosedLastDecidesThePeriodTheNextOneOpensOn)
{
    {
        auto window = MakeClients();
        EXPECT_EQ(group->GetUserTiers(kTiersClient), window.get());
        window->GetPeriod() = CPMonthPeriod(4, 2023, 9, 2023);
        // Ending is what stores the period, so it is called before the window is destroyed. Once
        // the window is gone, the group no longer gives it out for customers.
        window->Ending();
    }
    EXPECT_EQ(group->GetUserTiers(kTiersClient), nullptr);
    {
        // A window of the other kind opens on the customers' period, April to September 2023,
        // which shows that the settings record is shared between kinds.
        auto suppliers = std::make_unique<Fournisseurs>(*group, false);
        unsigned short month = 0, year = 0;
        suppliers->GetPeriod().GetBeginMonthYear(&month, &year);
        EXPECT_EQ(month, 4);
        EXPECT_EQ(year, 2023);
        EXPECT_EQ(suppliers->GetPeriod().GetNbOfMonths(), 6);
        EXPECT_EQ(group->GetUserTiers(kTiersFournisseur), nullptr);
        suppliers->GetPeriod() = CPMonthPeriod(1, 2020, 1, 2020);
        suppliers->Ending();
    }
    // The unregistered window stored nothing.
    Clients again(*group, false);
    // Still the six months of the first window, not the single month of January 2020 that the
    // supplier window ended on.
    EXPECT_EQ(again.GetPeriod().GetNbOfMonths(), 6);
}

TEST_F(ProUserTiers, TheNumberOfMonthsTypedLiesBetweenOneAndOneHundredTwenty)
{
    auto window = MakeClients();
    struct Case {
        const char* typed;
        int months;  // after it
        int beeps;   // so far
    };
    // The cases share one window, so both counts carry over from one to the next. A refused number
    // beeps and leaves the three months as they were; 120 and 1, the two limits, are accepted
    // without a beep.
    const Case cases[] = {{"0", 3, 1}, {"-2", 3, 2}, {"121", 3, 3}, {"100000", 3, 4}, {"120", 120, 4}, {"1", 1, 4}};
    for (const Case& c : cases) {
        ListDialogFixture asked;
        asked.table.Add(901, QuestionDescription("Demander", kItemTypeEditText));
        const std::string typed = c.typed;
        // The script runs later, inside DoCommand, so it holds its own copy of the text. It fills
        // item 4 and then clicks item 1, in that order, for the click to take the new text.
        asked.factory.scripts.push_back({[typed](CPRecordingDialogHost& h) {
            h.Item(4)->SetText(typed);
            h.ButtonClick(*h.Item(1));
        }});
        ASSERT_TRUE(window->DoCommand(kBilanPeriodLengthCommand));
        EXPECT_EQ(window->GetPeriod().GetNbOfMonths(), c.months) << c.typed;
        EXPECT_EQ(environment.feedback->beeps, c.beeps) << c.typed;
    }
    // The last number accepted was 1, so one month and the Total column remain.
    EXPECT_EQ(window->GetColumns().GetNbOfHeaders(), 2);
}

TEST_F(ProUserTiers, ACellGivesItsMonthAndPartyAndBackOnlyTheWindowOfEveryKindHasARowForNoParty)
{
    auto clients = MakeClients();
    ORVUserTiersTable& table = clients->GetTable();
    const int row = RowOf(*clients, martin);
    const int count = clients->GetRows().GetNbOfDataHeaders();
    unsigned short month = 0, year = 0;
    short id = 0;
    // CPCell takes the column before the row. The next argument shifts the year: 0 gives February
    // 2024, and -1 below turns March 2024 into 2023.
    ASSERT_TRUE(table.CellToData(CPCell(2, row), 0, &month, &year, &id));
    EXPECT_EQ(month, 2);
    EXPECT_EQ(year, 2024);
    EXPECT_EQ(id, martin);
    ASSERT_TRUE(table.CellToData(CPCell(3, row), -1, &month, &year, &id));
    EXPECT_EQ(year, 2023);
    EXPECT_FALSE(table.CellToData(CPCell(4, row), 0, &month, &year, &id));  // Total
    EXPECT_FALSE(table.CellToData(CPCell(1, count + 1), 0, &month, &year, &id));
    CPCell cell;
    // The way back from month and party to a cell. It fails for a month on either side of the
    // period, as with April 2024 and December 2023, and for party 0, which has no row among the
    // customers.
    ASSERT_TRUE(table.DataToCell(3, 2024, martin, &cell));
    EXPECT_EQ(cell.fColumn, 3);
    EXPECT_EQ(cell.fRow, row);
    EXPECT_FALSE(table.DataToCell(4, 2024, martin, &cell));
    EXPECT_FALSE(table.DataToCell(12, 2023, martin, &cell));
    EXPECT_FALSE(table.DataToCell(1, 2024, 0, &cell));

    // The period crosses the new year, so columns 1 to 4 are November, December, January and
    // February, and column 3 has to come out as January 2024.
    TestSheet<ORVUserTiers> every(*group, kTiersTous, GroupTiers(), false);
    every.GetPeriod() = CPMonthPeriod(11, 2023, 2, 2024);
    const int parties = every.GetRows().GetNbOfDataHeaders();
    ASSERT_EQ(parties, 3);
    // Any value but 0, so that the 0 checked below can only come from the call.
    id = 5;
    // The row for no party comes right after the party rows, though it is not counted among them,
    // and pushes the Total row down to parties + 2.
    ASSERT_TRUE(every.GetTable().CellToData(CPCell(3, parties + 1), 0, &month, &year, &id));
    EXPECT_EQ(id, 0);
    EXPECT_EQ(month, 1);
    EXPECT_EQ(year, 2024);
    EXPECT_FALSE(every.GetTable().CellToData(CPCell(3, parties + 2), 0, &month, &year, &id));
    ASSERT_TRUE(every.GetTable().DataToCell(12, 2023, 0, &cell));
    EXPECT_EQ(cell.fColumn, 2);
    EXPECT_EQ(cell.fRow, parties + 1);
    EXPECT_EQ(every.GetModuleType(), static_cast<unsigned int>('eTie'));
}

// The window over a group whose parties are used for real: by its invoices
// and by the operations of a member account.
class ProUserTiersInUse : public IntegrityTest {
protected:
    void SetUp() override
    {
        // The base class goes first, since the member account and the window rely on the group it
        // prepares.
        IntegrityTest::SetUp();
        previousHosts = CPSetHostFactory(&hosts);
        member = AddOpenMember("Courant.cpt");
    }
    void TearDown() override
    {
        // Taken down in the reverse order: the view refers to the window's parts, the window to
        // the group. The group belongs to the base class, so its TearDown comes last.
        view.reset();
        window.reset();
        CPSetHostFactory(previousHosts);
        IntegrityTest::TearDown();
    }
    short AddClient(const char* name)
    {
        UserTiers record;
        record.type = kTiersClient;
        auto& set = dynamic_cast<CPResourceSet_T<UserTiers>&>(group->GetTiers());
        const short id = set.GetUniqueID();
        // The name is stored as given, without conversion to Mac Roman, so it should be plain
        // ASCII.
        set.AddResource(id, PStr(name), record, nullptr);
        return id;
    }
    // An operation of the member names the party, through its own copy.
    void UseInMember(const char* name)
    {
        // This id belongs to the account's own list and may differ from the group's id for the
        // same party. What the two have in common is the name.
        const short own = AddEntry(member->GetTiers(), name);
        member->operations.push_back(OperationWith(&Operation::tiers, own));
    }
    void Open()
    {
        window = std::make_unique<TestSheet<ORVUserClients>>(*group, false);
        window->IUserTiers(nullptr);
        view = std::make_unique<CPTableView>(window->GetTable(), window->GetTopLeft(), window->GetColumns(),
                                             window->GetRows(), nullptr, nullptr, 1, 0, 0, 600, 300, 0);
        view->ITableView();
        window->SetTableView(view.get());
    }
    void Select(std::initializer_list<short> ids)
    {
        view->GetSelection()->ClearSelection();
        bool first = true;
        for (const short id : ids) {
            // The first row is clicked plainly and the others with the Command key, which adds
            // them to the selection.
            view->GetSelection()->SelectRow(window->GetRows().GetHeaderIndex(id), first ? 0 : kModifierCommand);
            first = false;
        }
    }
    std::string LastMessage() const
    {
        return dialogs.shown.empty() ? std::string() : MacRomanToUtf8(dialogs.shown.back().message);
    }

    PeriodTableEnvironment environment;
    CPRecordingHostFactory hosts;
    CPHostFactory* previousHosts = nullptr;
    FakeMemberCompte* member = nullptr;
    std::unique_ptr<TestSheet<ORVUserClients>> window;
    std::unique_ptr<CPTableView> view;
};

TEST_F(ProUserTiersInUse, APartyAnAccountUsesIsNeverDeletedAndTheAlertNamesTheAccount)
{
    const short used = AddClient("Durand");
    const short unused = AddClient("Leroy");
    UseInMember("Durand");
    Open();
    Select({used});
    // Both answers are yes, so if the party survives it is because of the check and not of a
    // refusal.
    dialogs.answers = {true, true};
    ASSERT_TRUE(window->DoCommand(kUserTiersDeleteCommand));
    EXPECT_EQ(LastMessage(), "Impossible de supprimer ce tiers, il est utilisé dans Courant.cpt !");
    EXPECT_EQ(dialogs.shown.size(), 1u) << "no confirmation was asked";
    EXPECT_TRUE(group->GetTiers().ResourceExists(used));

    // An unused one goes once confirmed; refused, it stays.
    Select({unused});
    // Consumed over two commands: the first deletion is refused, the second confirmed.
    dialogs.answers = {false, true};
    window->DoCommand(kUserTiersDeleteCommand);
    EXPECT_EQ(LastMessage(), "Confirmez-vous la suppression du tiers Leroy ?");
    EXPECT_TRUE(group->GetTiers().ResourceExists(unused));
    window->DoCommand(kUserTiersDeleteCommand);
    EXPECT_FALSE(group->GetTiers().ResourceExists(unused));
    EXPECT_EQ(window->GetRows().GetNbOfDataHeaders(), 1);
}

TEST_F(ProUserTiersInUse, AMergeMovesTheInvoicesToTheChosenPartyAndLeavesOneAnAccountUsesWhole)
{
    const short dupont = AddClient("Dupont");
    const short martin = AddClient("Martin");
    const short petit = AddClient("Petit");
    const short durand = AddClient("Durand");
    UseInMember("Durand");
    const auto invoiceOf = [&](unsigned number, short client) {
        FactureHeader header;
        header.client = client;
        AddInvoice(number, header);
    };
    invoiceOf(1, dupont);
    invoiceOf(2, martin);
    invoiceOf(3, martin);
    invoiceOf(4, durand);
    invoiceOf(5, petit);
    Open();
    ScriptedChooser chooser;
    chooser.picks = {petit};
    // The chosen party, Petit, is not in the selection, so all three selected ones are candidates
    // for removal.
    Select({dupont, martin, durand});
    ASSERT_TRUE(window->DoCommand(kUserTiersGroupCommand));

    EXPECT_FALSE(group->GetTiers().ResourceExists(dupont));
    EXPECT_FALSE(group->GetTiers().ResourceExists(martin));
    EXPECT_TRUE(group->GetTiers().ResourceExists(petit));
    // Invoice 5 was Petit's from the start and must not have been disturbed; 1, 2 and 3 have
    // moved.
    for (unsigned number : {1u, 2u, 3u, 5u})
        EXPECT_EQ(group->invoices[number].header.client, petit) << number;
    // The party an account uses stays with its invoice, named in the alert.
    EXPECT_TRUE(group->GetTiers().ResourceExists(durand));
    EXPECT_EQ(group->invoices[4].header.client, durand);
    // The space before the exclamation mark is a non-breaking one, and the comparison is exact.
    EXPECT_EQ(LastMessage(), "Impossible de supprimer Durand\u00a0!");
    // Petit and Durand are left of the four.
    EXPECT_EQ(window->GetRows().GetNbOfDataHeaders(), 2);
}

}  // namespace pro_user_tiers_testing
