// The business dashboard over a group of the tests' own whose dashboard
// totals are months made by hand, today being 15 June 2024: its settings
// and commands, its period and columns, the values of its eighteen rows in
// each display mode, the details its cells open, and its settings kept by
// the group from one opening to the next.

#include "app/application/ORVWindow.h"
#include "app/business/vat/ORVProUserTdB.h"
#include "app/group/document/ORVUserTotaux.h"
#include "app/details/ORVUserDetailFilters.h"
#include "app/business/parties/ORVUserTiersFilters.h"
#include "app/records/ORVUserInterface.h"
#include "app/resources/strings/ORVStrings.h"
#include "app/totals/ORVTotaux.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPDate.h"
#include "framework/lists/CPTableView.h"
#include "framework/persistence/CPMemoryResourceStorage.h"
#include "system/Calendar.h"
#include "tests/app/group/document/MemoryGroup.h"
#include "tests/framework/core/CPRecordingDialogs.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/framework/dialogs/DialogTestSupport.h"
#include "tests/framework/dialogs/ListTestSupport.h"
#include "tests/framework/ui/CPRecordingHosts.h"
#include "tests/system/FileSystemTestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// Dashboard totals of the tests' making, month by month; every fetch is
// counted.
class HandMadeTdBTotaux : public ORVUserTotaux {
public:
    // The key counts months from year 0, so consecutive months have consecutive keys even across a
    // year end. March 2024 is 2024 * 12 + 2 = 24290, and 24290 % 12 + 1 and 24290 / 12 give back 3
    // and 2024.
    std::map<int, TdBTotalItem> months;
    int fetches = 0;

    TdBTotalItem& Month(unsigned short month, unsigned short year)
    {
        // try_emplace leaves an existing month as it is, so a test can call Month again to change
        // one field and keep the others. Map nodes do not move, so the returned reference stays
        // valid while further months are added.
        auto [it, made] = months.try_emplace(year * 12 + month - 1, TdBTotalItem(month, year));
        return it->second;
    }
    // Gives one item for each month of the range, in order, and their sum in total, which must not
    // be null. Both outputs are reset first, so nothing is left over from an earlier call. A range
    // that ends before it begins yields no items and a blank total.
    void TdBTotauxToArray(unsigned short m1, unsigned short y1, unsigned short m2, unsigned short y2,
                          CPArray_T<TdBTotalItem>& out, TdBTotalItem* total) override
    {
        // One call counts once however many months it covers, which lets a test count the periods
        // fetched.
        ++fetches;
        out.Clear();
        *total = TdBTotalItem();
        // From July 2024 to June 2025 the keys run from 24294 to 24305, twelve months with no
        // special case at January.
        for (int key = y1 * 12 + m1 - 1; key <= y2 * 12 + m2 - 1; ++key) {
            // A month the test never made becomes a blank item carrying its own month and year, so
            // positions in the array still match the months. Using find rather than Month keeps a
            // fetch from adding entries to the map.
            const auto found = months.find(key);
            const TdBTotalItem item = found != months.end()
                                          ? found->second
                                          : TdBTotalItem(static_cast<unsigned short>(key % 12 + 1),
                                                         static_cast<unsigned short>(key / 12));
            out.AddItem(item);
            *total = *total + item;
        }
    }
};

class TdBGroup : public MemoryGroup {
public:
    using MemoryGroup::MemoryGroup;
    ORVUserTotaux* GetTotaux() const override { return totaux; }
    // Not owned: it points at the fixture's totals and is null until Reopen sets it, which it does
    // before the group is used.
    ORVUserTotaux* totaux = nullptr;
};

// The arguments of one ShowFactures call, in the order of its parameters, because both the
// recorder and the tests fill it by position. Each year comes before its month, unlike in the
// totals calls.
struct FacturesCall {
    EtatFacture kind;
    bool fromDevis, unpaid, overdue;
    short article, client;
    bool byMonth;
    unsigned short firstYear, firstMonth, lastYear, lastMonth;
    bool operator==(const FacturesCall&) const = default;
};

class TestTdB : public ORVUserTdB {
public:
    using ORVUserTdB::ORVUserTdB;
    // No currency menu is provided, so the tests choose the currency by calling SetDeviseCode
    // directly.
    CPMenuControlController* GetDeviseMenuControl() override { return nullptr; }
    // Records the request instead of opening an invoice window, so a test can check both that a
    // cell asked for invoices and with which arguments.
    void ShowFactures(EtatFacture kind, bool fromDevis, bool unpaid, bool overdue, short article, short client,
                      bool byMonth, unsigned short firstYear, unsigned short firstMonth, unsigned short lastYear,
                      unsigned short lastMonth) override
    {
        factures.push_back(
            {kind, fromDevis, unpaid, overdue, article, client, byMonth, firstYear, firstMonth, lastYear, lastMonth});
    }
    std::vector<FacturesCall> factures;
};

// Module windows as the main window frame makes them.
class TdBWindows : public ORVWindowFactory {
public:
    CPWindow* MakeWindow(ORVWindowPosSet& positions, short windowID, CPWindowOwner& owner, CPWindowKind kind,
                         const unsigned char* title, long attributes, CPWindowPos* position) override
    {
        return new ORVWindow(positions, windowID, owner, kind, title, attributes, position);
    }
};

// Receipts and expenses of every status in one set.
void Put(ExtMontantSet& set, MontantSet recette, MontantSet depense = {})
{
    // Both sides are replaced. A call that leaves out depense therefore also clears any expenses
    // the set held. The three amounts of a MontantSet are planned, committed and reconciled, in
    // that order.
    set.recette = recette;
    set.depense = depense;
}

// The group in memory, made current, beside a group file in a temporary
// folder: no account and no container.
class UserTdBTest : public TemporaryFolderTest {
protected:
    void SetUp() override
    {
        // Zone, locale and clock are fixed before any dashboard opens, because a new group's
        // period depends on today: 15 June 2024 gives January to December 2024.
        SetTimeZoneForTesting("Europe/Paris");
        SetCalendarLocaleForTesting("fr_FR");
        SetClockForTesting(LocalInstant(2024, 6, 15, 10, 0, 0));
        TemporaryFolderTest::SetUp();
        ORVInstallApplicationStringTable();
        Write(root / "Groupe.grp", "group");
        Reopen(false);
        previousHosts = CPSetHostFactory(&hosts);
        previousWindows = ORVSetWindowFactory(&windows);
    }
    void TearDown() override
    {
        // The dashboard goes first, since it and its view work on the group. gUserPrefs is cleared
        // before the group is destroyed because it points into it.
        Close();
        ORVSetWindowFactory(previousWindows);
        CPSetHostFactory(previousHosts);
        gUserPrefs = nullptr;
        group.reset();
        TemporaryFolderTest::TearDown();
        SetClockForTesting(std::nullopt);
        SetTimeZoneForTesting("");
        SetCalendarLocaleForTesting("");
    }

    // The group over its storage again, its preferences read back when
    // `load`.
    void Reopen(bool load)
    {
        // Cleared before the old group goes, so that the global never points into a destroyed
        // document. It is set again once the new group is ready.
        gUserPrefs = nullptr;
        // The old group is closed before another is built over the same storage, so the two are
        // never open on it together.
        if (group)
            group->Close();
        // Kept as a TdBGroup until its totals are set, because group holds it as a MemoryGroup,
        // through which the totaux member cannot be reached.
        auto made = std::make_unique<TdBGroup>(groupStorage);
        made->totaux = &totaux;
        group = std::move(made);
        group->groupFile = CPFileSpec(root / "Groupe.grp");
        if (load)
            group->LoadPreferences();
        gUserPrefs = &group->AsUserDocument();
    }

    // Builds the dashboard registered with the group, then a view over its table, headers and
    // corner, and attaches the view before IUserTdB runs. Call Close before opening again:
    // replacing tdb while the old view exists would destroy the objects that view was built on.
    TestTdB& Open()
    {
        tdb = std::make_unique<TestTdB>(*group, true);
        view = std::make_unique<CPTableView>(tdb->GetTable(), tdb->GetTopLeft(), tdb->GetColumns(), tdb->GetRows(),
                                             nullptr, nullptr, 1, 0, 0, 600, 300, 0);
        view->ITableView();
        tdb->SetTableView(view.get());
        tdb->IUserTdB(nullptr);
        return *tdb;
    }
    // As the user closes it: the module ends, then goes.
    void Close()
    {
        // Does nothing when no dashboard is open, so TearDown can call it after a test that has
        // already closed its own.
        if (tdb) {
            tdb->Ending();
            tdb->SetTableView(nullptr);
        }
        // The view goes before the dashboard, which owns the table and headers the view was made
        // from.
        view.reset();
        tdb.reset();
    }

    // Reads one cell as the view would; line picks the series within the row, counting from 1. The
    // buffer is refilled only when it is invalid, so stale values stay visible to the tests and
    // repeated reads cost no extra fetch.
    double Value(int row, int column, short line = 1)
    {
        ORVUserTdBTable& table = tdb->GetTable();
        if (!table.IsBufferValid())
            table.UpdateBuffer();
        return table.GetNumData(row, column, line, nullptr, nullptr, nullptr);
    }
    std::string Title(int column)
    {
        // 256 bytes hold the longest Pascal string: one length byte and 255 characters.
        unsigned char name[256] = {0};
        return CPPStringToUtf8(tdb->GetColumns().GetHeaderName(column, name, nullptr, nullptr));
    }
    std::string RowTitle(int row, bool* bold = nullptr)
    {
        unsigned char name[256] = {0};
        unsigned char face = 0;
        tdb->GetRows().GetHeaderName(row, name, &face, nullptr);
        if (bold)
            *bold = face == kCPTableBoldFace;
        return CPPStringToUtf8(name);
    }
    void ExpectPeriod(unsigned short m1, unsigned short y1, int months)
    {
        unsigned short month = 0, year = 0;
        tdb->GetPeriod().GetBeginMonthYear(&month, &year);
        EXPECT_EQ(month, m1);
        EXPECT_EQ(year, y1);
        EXPECT_EQ(tdb->GetPeriod().GetNbOfMonths(), months);
    }
    bool Checked(unsigned long command)
    {
        bool enabled = false, checked = false;
        // These checks do not stop the test. An unknown or disabled command is reported with its
        // number, and the checked state is still returned.
        EXPECT_TRUE(tdb->GetCommandState(command, &enabled, &checked)) << command;
        EXPECT_TRUE(enabled) << command;
        return checked;
    }
    void SetPeriod(unsigned short m1, unsigned short y1, int months)
    {
        // The start month goes through the date dialog, whose answer is queued first, and the
        // month is padded to two digits: July 2024 is typed as 01/07/2024. The length is then set
        // directly, without its dialog.
        dialogs.typed = {"01/" + std::string(m1 < 10 ? "0" : "") + std::to_string(m1) + "/" + std::to_string(y1)};
        tdb->DoCommand(kTdBDebutPeriodeCommand);
        tdb->DoCmdDefinePeriodLength(months);
    }

    // Outlives each group built over it, which is how settings pass from one Reopen to the next.
    // It is declared before group so that it is also destroyed after it.
    CPMemoryResourceStorage groupStorage;
    std::unique_ptr<MemoryGroup> group;
    CPRecordingDialogs dialogs;
    // Declared after dialogs because it is built from it, and members are initialised in order of
    // declaration.
    CPRecordingDialogs::Scope dialogsScope{dialogs};
    HandMadeTdBTotaux totaux;
    std::unique_ptr<TestTdB> tdb;
    std::unique_ptr<CPTableView> view;
    CPRecordingHostFactory hosts;
    CPHostFactory* previousHosts = nullptr;
    TdBWindows windows;
    ORVWindowFactory* previousWindows = nullptr;
};

TEST_F(UserTdBTest, ANewGroupShowsTheYearInAmountsAndItsCommandsShapeModeAndPeriod)
{
    Open();
    EXPECT_EQ(tdb->GetDisplayMode(), 1);
    ExpectPeriod(1, 2024, 12);
    EXPECT_TRUE(tdb->ShowPrevu() && tdb->ShowEngage() && tdb->ShowPointe());
    EXPECT_FALSE(tdb->GetShowMoyenne());
    EXPECT_EQ(tdb->GetDeviseCode(), 0u);
    EXPECT_EQ(tdb->GetModuleType(), static_cast<unsigned int>('eTdB'));
    EXPECT_EQ(group->GetUserTdB(), tdb.get());
    EXPECT_TRUE(Checked(kTdBMontantsCommand));
    EXPECT_EQ(view->GetNbOfLines(), 1);

    EXPECT_TRUE(tdb->DoCommand(kTdBPeriodesN2Command));
    // The number of lines in a row follows the display mode: three for the period and the two
    // years before it, two for amounts with quantities, one for amounts alone.
    EXPECT_EQ(view->GetNbOfLines(), 3);
    EXPECT_TRUE(Checked(kTdBPeriodesN2Command));
    EXPECT_FALSE(Checked(kTdBMontantsCommand));
    tdb->DoCommand(kTdBQuantitesCommand);
    EXPECT_EQ(view->GetNbOfLines(), 2);
    tdb->DoCommand(kTdBMontantsCommand);
    EXPECT_EQ(view->GetNbOfLines(), 1);

    // The period commands show the current length as their check mark: 9113 is checked at twelve
    // months and 9112 at nine.
    EXPECT_TRUE(Checked(9113));
    tdb->DoCommand(9112);
    ExpectPeriod(1, 2024, 9);
    EXPECT_TRUE(Checked(9112));
    EXPECT_FALSE(Checked(9113));
    // Nine months and the Total column.
    EXPECT_EQ(tdb->GetColumns().GetNbOfHeaders(), 10);

    // A day in the middle of a month starts the period at that month.
    dialogs.typed = {"15/03/2024"};
    tdb->DoCommand(kTdBDebutPeriodeCommand);
    ASSERT_FALSE(dialogs.shown.empty());
    EXPECT_EQ(CPPStringToUtf8(PStr(dialogs.shown.back().message).bytes), "Date de début de période ?");
    ExpectPeriod(3, 2024, 9);
    // No date: nothing changes.
    dialogs.typed = {"pas une date"};
    tdb->DoCommand(kTdBDebutPeriodeCommand);
    ExpectPeriod(3, 2024, 9);

    // A number of months outside 1 to 120 is refused with an alert.
    for (const char* typed : {"0", "121", "-3"}) {
        SCOPED_TRACE(typed);
        // A fresh fixture for each value, so the count of alerts starts again from zero. The
        // script types into item 4 and then clicks item 1.
        ListDialogFixture asked;
        asked.table.Add(901, QuestionDescription("Demander", kItemTypeEditText));
        asked.factory.scripts.push_back({[typed](CPRecordingDialogHost& h) {
            h.Item(4)->SetText(typed);
            h.ButtonClick(*h.Item(1));
        }});
        tdb->DoCommand(kTdBNombreMoisCommand);
        ExpectPeriod(3, 2024, 9);
        ASSERT_EQ(asked.alerts.shown.size(), 1u);
        EXPECT_EQ(asked.alerts.shown[0].kind, CPRecordingDialogs::Kind::Alert);
    }
    {
        ListDialogFixture asked;
        asked.table.Add(901, QuestionDescription("Demander", kItemTypeEditText));
        asked.factory.scripts.push_back({[](CPRecordingDialogHost& h) {
            h.Item(4)->SetText("120");
            h.ButtonClick(*h.Item(1));
        }});
        tdb->DoCommand(kTdBNombreMoisCommand);
        ExpectPeriod(3, 2024, 120);
    }
    // The previous period starts a whole length earlier: 120 months before March 2024 is March
    // 2014.
    tdb->DoCommand(kTdBPrevPeriodCommand);
    ExpectPeriod(3, 2014, 120);
}

TEST_F(UserTdBTest, AYearFromJulyIsTitledMonthByMonthAndTheAverageIsTheTotalOverTheMonths)
{
    totaux.Month(7, 2024).facturesAmount = 1200;
    Put(totaux.Month(8, 2024).sums[1], MontantSet(0, 0, 1200));
    // Converted quotes are 200 of 800 by amount and 1 of 4 by number, so either way the rate is 25
    // percent. The test on quantities uses figures that tell the two apart.
    totaux.Month(9, 2024).devis = 4;
    totaux.Month(9, 2024).devisAmount = 800;
    totaux.Month(9, 2024).devisConvertis = 1;
    totaux.Month(9, 2024).devisConvertisAmount = 200;
    Open();
    SetPeriod(7, 2024, 12);
    // Twelve months and Total. With the period starting in July, column 1 is July, column 3
    // September and column 13 the total.
    EXPECT_EQ(tdb->GetColumns().GetNbOfHeaders(), 13);
    EXPECT_EQ(Title(1), "Juillet 24");
    EXPECT_EQ(Title(6), "Décembre 24");
    EXPECT_EQ(Title(7), "Janvier 25");
    EXPECT_EQ(Title(12), "Juin 25");
    EXPECT_EQ(Title(13), "Total");
    EXPECT_NEAR(Value(kTdBChiffreAffaires, 13), 1200, 1e-9);
    EXPECT_NEAR(Value(kTdBRecettes, 2), 1200, 1e-9);
    EXPECT_NEAR(Value(kTdBDevisConcretises, 3), 25, 1e-9);

    tdb->DoCommand(kTdBMoyennesCommand);
    EXPECT_TRUE(Checked(kTdBMoyennesCommand));
    EXPECT_EQ(tdb->GetColumns().GetNbOfHeaders(), 14);
    EXPECT_EQ(Title(14), "Moyenne");
    // 1200 over the twelve months of the period, empty ones included, gives 100.
    EXPECT_NEAR(Value(kTdBChiffreAffaires, 14), 100, 1e-9);
    EXPECT_NEAR(Value(kTdBRecettes, 14), 100, 1e-9);
    EXPECT_NEAR(Value(kTdBDevisConcretises, 13), 25, 1e-9);
    // A percentage is not divided by the number of months: the average column repeats the 25 of
    // the Total column, not 25 / 12.
    EXPECT_NEAR(Value(kTdBDevisConcretises, 14), 25, 1e-9);
    EXPECT_EQ(Value(kTdBSuiviCumule, 14), 0);

    // The titles and cells of six rows are bold, and the Total column's.
    const std::vector<int> bold = {4, 5, 10, 13, 14, 18};
    for (int row = 1; row <= kTdBNbOfRows; ++row) {
        bool isBold = false;
        EXPECT_FALSE(RowTitle(row, &isBold).empty()) << row;
        const bool expected = std::find(bold.begin(), bold.end(), row) != bold.end();
        EXPECT_EQ(isBold, expected) << row;
        unsigned char face = 0;
        tdb->GetTable().GetNumData(row, 2, 1, nullptr, &face, nullptr);
        EXPECT_EQ(face == kCPTableBoldFace, expected) << row;
    }
    EXPECT_EQ(RowTitle(1), "Suivi des recettes");
    EXPECT_EQ(RowTitle(18), "Encours factures échues");
    unsigned char face = 0;
    tdb->GetTable().GetNumData(kTdBRecettes, 13, 1, nullptr, &face, nullptr);
    EXPECT_EQ(face, kCPTableBoldFace);
    for (int row : {6, 11, 14, 17})
        EXPECT_TRUE(tdb->GetRows().HasSeparator(row)) << row;
    EXPECT_FALSE(tdb->GetRows().HasSeparator(5));
}

TEST_F(UserTdBTest, TheStatusesShownShapeEveryRowButTheCategorisedOnesAndTheRunningTotal)
{
    // Each month: receipts, customers, suppliers, categorised, all parties,
    // with planned 100, committed 10, reconciled 1.
    for (unsigned short month = 1; month <= 3; ++month) {
        TdBTotalItem& item = totaux.Month(month, 2024);
        // Scaling by the month makes the columns differ, so a value read from the wrong month
        // shows up: receipts are 111, 222 and 333.
        const double k = month;
        Put(item.sums[1], MontantSet(100 * k, 10 * k, 1 * k));
        Put(item.sums[0], {}, MontantSet(-200 * k, -20 * k, -2 * k));
        Put(item.sums[2], MontantSet(300, 30, 3));
        Put(item.sums[3], MontantSet(100 * k, 10 * k, 1 * k), MontantSet(-50, -5, 0));
        Put(item.sums[4], MontantSet(1000, 100, 10));
        Put(item.sums[5], {}, MontantSet(-400, -40, -4));
        Put(item.sums[6], MontantSet(7, 0, 0));
        Put(item.sums[7], MontantSet(9, 0, 0));
        Put(item.sums[8], MontantSet(2000, 200, 20));
    }
    Open();
    // Takes one column as a vector in which row r is at index r - 1.
    auto all = [&](int column) {
        std::vector<double> values;
        for (int row = 1; row <= kTdBNbOfRows; ++row)
            values.push_back(Value(row, column));
        return values;
    };
    EXPECT_NEAR(Value(kTdBRecettes, 2), 222, 1e-9);
    EXPECT_NEAR(Value(kTdBDepenses, 2), -444, 1e-9);
    // Month 1 of the categorised set: receipts of 111 less expenses of 55.
    EXPECT_NEAR(Value(kTdBSuivi, 1), 56, 1e-9);
    EXPECT_NEAR(Value(kTdBEncoursClients, 1), 1100, 1e-9) << "never the reconciled";
    EXPECT_NEAR(Value(kTdBEncoursFournisseurs, 1), -440, 1e-9);
    EXPECT_NEAR(Value(kTdBTousTiers, 13), 3 * 2220, 1e-9);

    // Taken before the command, since hiding a status changes the cells and the old values could
    // no longer be read.
    const std::vector<double> before2 = all(2);
    const std::vector<double> beforeTotal = all(13);
    const std::vector<double> before3 = all(3);
    tdb->DoCommand(1900);
    EXPECT_FALSE(tdb->ShowPrevu());
    for (int column : {2, 13}) {
        const std::vector<double> before = column == 2 ? before2 : beforeTotal;
        const std::vector<double> after = all(column);
        for (int row : {1, 2, 3, 6, 7, 8, 9, 10, 11, 12, 13})
            EXPECT_NE(after[row - 1], before[row - 1]) << "row " << row << " column " << column;
        for (int row : {4, 5})
            EXPECT_EQ(after[row - 1], before[row - 1]) << "row " << row << " column " << column;
    }
    // The running total: rows 4 of months 1 to 3; none in the Total column.
    EXPECT_NEAR(Value(kTdBSuiviCumule, 3), Value(kTdBSuivi, 1) + Value(kTdBSuivi, 2) + Value(kTdBSuivi, 3), 1e-9);
    EXPECT_NEAR(Value(kTdBSuiviCumule, 3), before3[kTdBSuiviCumule - 1], 1e-9);
    EXPECT_EQ(Value(kTdBSuiviCumule, 13), 0);
    // Supplier amounts are negative, so the difference is a sum. With all statuses shown, month 1
    // would give 1100 + (-440) = 660.
    for (int column = 1; column <= 13; ++column)
        EXPECT_NEAR(Value(kTdBDifferenceEncours, column),
                    Value(kTdBEncoursClients, column) + Value(kTdBEncoursFournisseurs, column), 1e-9)
            << column;
}

TEST_F(UserTdBTest, QuantitiesCountTheInvoicesAndQuotesAndADisplayCurrencyConvertsOnlyTheAmounts)
{
    auto& devises = group->GetDevises();
    devises.AddResource(1, PStr("EUR"), Devise(), nullptr);
    Devise dollar;
    // Amounts are divided by the rate when shown in this currency: 50 becomes 50 / 0.5 = 100.
    dollar.taux = 0.5;  // a euro is two dollars
    devises.AddResource(2, PStr("USD"), dollar, nullptr);
    const DeviseCode usd = group->DeviseNameToCode(PStr("USD"));
    TdBTotalItem& may = totaux.Month(5, 2024);
    may.devis = 3;
    may.devisAmount = 900;
    may.devisConvertis = 2;
    may.devisConvertisAmount = 300;
    may.factures = 4;
    may.facturesAmount = 1000;
    Put(may.sums[1], MontantSet(50, 0, 0));
    Open();
    tdb->DoCommand(kTdBQuantitesCommand);
    // The second line rates by number, 2 of 3, and drops the decimals: 66.67 becomes 66. The first
    // line rates by amount, 300 of 900.
    EXPECT_EQ(Value(kTdBDevisConcretises, 5, 2), 66);
    EXPECT_NEAR(Value(kTdBDevisConcretises, 5, 1), 100.0 / 3, 1e-9);
    EXPECT_EQ(Value(kTdBTotalDevis, 5, 2), 3);
    EXPECT_EQ(Value(kTdBChiffreAffaires, 13, 2), 4);
    for (int row = 1; row <= 13; ++row)
        EXPECT_EQ(Value(row, 5, 2), 0) << row;
    EXPECT_EQ(tdb->GetTable().GetLineSymbol(2, nullptr), 'Q');

    const double recettes = Value(kTdBRecettes, 5);
    const double ca = Value(kTdBChiffreAffaires, 5);
    tdb->SetDeviseCode(usd);
    EXPECT_EQ(tdb->GetDeviseCode(), usd);
    EXPECT_NEAR(Value(kTdBRecettes, 5), 2 * recettes, 1e-9);
    EXPECT_NEAR(Value(kTdBChiffreAffaires, 5), 2 * ca, 1e-9);
    // A rate is a ratio of two amounts in the same currency, so conversion must leave it alone,
    // like the counts on the second line.
    EXPECT_NEAR(Value(kTdBDevisConcretises, 5, 1), 100.0 / 3, 1e-9);
    EXPECT_EQ(Value(kTdBDevisConcretises, 5, 2), 66);
    EXPECT_EQ(Value(kTdBChiffreAffaires, 5, 2), 4);
}

TEST_F(UserTdBTest, ThreePeriodsAreFetchedOncePerRefreshAndTheCellsOpenTheirDetails)
{
    Put(totaux.Month(3, 2024).sums[0], {}, MontantSet(0, 0, -30));
    Put(totaux.Month(3, 2023).sums[0], {}, MontantSet(0, 0, -20));
    Put(totaux.Month(3, 2022).sums[0], {}, MontantSet(0, 0, -10));
    Open();
    tdb->DoCommand(kTdBPeriodesN2Command);
    const int before = totaux.fetches;
    // Empties the buffer so that the loop starts with a refill. Its 18 * 13 * 3 = 702 reads must
    // then cost three fetches, one for each period.
    tdb->GetTable().CellsChanged();
    for (int row = 1; row <= kTdBNbOfRows; ++row)
        for (int column = 1; column <= 13; ++column)
            for (short line = 1; line <= 3; ++line)
                Value(row, column, line);
    EXPECT_EQ(totaux.fetches - before, 3);
    EXPECT_NEAR(Value(kTdBDepenses, 3, 1), -30, 1e-9);
    EXPECT_NEAR(Value(kTdBDepenses, 3, 2), -20, 1e-9);
    EXPECT_NEAR(Value(kTdBDepenses, 3, 3), -10, 1e-9);
    EXPECT_EQ(tdb->GetTable().GetLineSymbol(3, nullptr), '2');
    tdb->DoCommand(kTdBPeriodesN1Command);
    EXPECT_EQ(Value(kTdBDepenses, 3, 3), 0) << "no third series in mode 3";

    tdb->DoCommand(kTdBPeriodesN2Command);
    ORVUserTdBTable& table = tdb->GetTable();
    {
        auto cell = table.OpenCell(kTdBDepenses, 3, 3, false);
        auto* filter = dynamic_cast<ORVUserBilanCatsMonthDetailFilter*>(cell.get());
        ASSERT_NE(filter, nullptr);
        EXPECT_EQ(filter->month, 3);
        EXPECT_EQ(filter->year, 2022);
    }
    {
        auto cell = table.OpenCell(kTdBDepenses, 3, 0, false);
        auto* filter = dynamic_cast<ORVUserBilanCatsMonthDetailFilter*>(cell.get());
        ASSERT_NE(filter, nullptr);
        EXPECT_EQ(filter->month, 3);
        EXPECT_EQ(filter->year, 2024);
    }
    {
        // A running total covers all months from the start of the period, so April opens January
        // to April and not one month.
        auto cell = table.OpenCell(kTdBSuiviCumule, 4, 1, false);
        auto* filter = dynamic_cast<ORVUserBilanCatsMonthsDetailFilter*>(cell.get());
        ASSERT_NE(filter, nullptr);
        EXPECT_EQ(filter->firstMonth, 1);
        EXPECT_EQ(filter->lastMonth, 4);
    }
    EXPECT_NE(dynamic_cast<ORVUserTiersAllTiersMonthsDetailFilter*>(table.OpenCell(kTdBClients, 13, 2, false).get()),
              nullptr);
    EXPECT_NE(dynamic_cast<ORVUserTiersAllTiersMonthDetailFilter*>(table.OpenCell(kTdBEncoursClients, 2, 1, false).get()),
              nullptr);
    // These two cells open nothing even with the open flag set: a difference between parties, and
    // the running total in the Total column, where it has no value.
    EXPECT_EQ(table.OpenCell(kTdBDifferenceEncours, 3, 1, true), nullptr);
    EXPECT_EQ(table.OpenCell(kTdBSuiviCumule, 13, 1, true), nullptr);
    EXPECT_EQ(table.OpenCell(kTdBChiffreAffaires, 3, 1, false), nullptr);
    EXPECT_TRUE(tdb->factures.empty()) << "an invoice row without the open flag shows nothing";
    EXPECT_EQ(table.OpenCell(kTdBChiffreAffaires, 13, 1, true), nullptr);
    EXPECT_TRUE(tdb->factures.empty());
    EXPECT_EQ(table.OpenCell(kTdBChiffreAffaires, 3, 1, true), nullptr);
    EXPECT_EQ(table.OpenCell(kTdBFacturesEchues, 3, 1, true), nullptr);
    ASSERT_EQ(tdb->factures.size(), 2u);
    // The two requests differ only in the overdue flag. A single month is asked for, so the last
    // year and month stay 0.
    EXPECT_EQ(tdb->factures[0], (FacturesCall{3, false, false, false, 0, 0, false, 2024, 3, 0, 0}));
    EXPECT_EQ(tdb->factures[1], (FacturesCall{3, false, false, true, 0, 0, false, 2024, 3, 0, 0}));
}

TEST_F(UserTdBTest, TheTotalsMessagesEmptyOrRefreshTheCells)
{
    totaux.Month(2, 2024).facturesAmount = 500;
    Open();
    EXPECT_NEAR(Value(kTdBChiffreAffaires, 2), 500, 1e-9);
    // Changes the source behind the dashboard's back; the cell must keep 500 until a message
    // announces the change.
    totaux.Month(2, 2024).facturesAmount = 700;
    EXPECT_NEAR(Value(kTdBChiffreAffaires, 2), 500, 1e-9) << "no refresh without a message";
    totaux.BroadcastMessage(kORVTotauxMessage, kTotauxTdBChanged, nullptr);
    EXPECT_NEAR(Value(kTdBChiffreAffaires, 2), 700, 1e-9);
    totaux.BroadcastMessage(kORVTotauxMessage, kTotauxModulesReset, nullptr);
    EXPECT_FALSE(tdb->GetTable().IsBufferValid());
    // Each round uses a new amount, 900 and then 1000, so a value left from the round before would
    // fail the check.
    double expected = 900;
    for (unsigned int code : {kTotauxPreloadDone, kTotauxCompteLoaded}) {
        totaux.Month(2, 2024).facturesAmount = expected;
        totaux.BroadcastMessage(kORVTotauxMessage, code, nullptr);
        EXPECT_NEAR(Value(kTdBChiffreAffaires, 2), expected, 1e-9) << code;
        expected += 100;
    }
    // The statuses shown refresh the cells through the module's 'MODU' 2.
    Put(totaux.Month(2, 2024).sums[1], MontantSet(10, 0, 0));
    // All three statuses are already shown, so this changes no setting, yet the cells must be
    // fetched again for the new 10 to appear.
    tdb->SetShowStatus(true, true, true);
    EXPECT_NEAR(Value(kTdBRecettes, 2), 10, 1e-9);
}

TEST_F(UserTdBTest, TheSettingsComeBackWithTheGroupAndTheCurrencyIsApplied)
{
    auto& devises = group->GetDevises();
    devises.AddResource(1, PStr("EUR"), Devise(), nullptr);
    Devise dollar;
    dollar.taux = 0.5;  // a euro is two dollars
    devises.AddResource(2, PStr("USD"), dollar, nullptr);
    const DeviseCode usd = group->DeviseNameToCode(PStr("USD"));
    // Only a reconciled amount, so hiding the committed ones with command 1901 below does not
    // alter it. April is column 1 once the period starts there, and 40 / 0.5 gives 80 dollars.
    Put(totaux.Month(4, 2024).sums[1], MontantSet(0, 0, 40));
    Open();
    tdb->DoCommand(kTdBPeriodesN1Command);
    SetPeriod(4, 2024, 6);
    tdb->DoCommand(1901);
    tdb->DoCommand(kTdBMoyennesCommand);
    tdb->SetDeviseCode(usd);
    EXPECT_NEAR(Value(kTdBRecettes, 1), 80, 1e-9);
    Close();
    EXPECT_EQ(group->GetUserTdB(), nullptr);

    // A new group object over the same storage, so the settings checked below can only come from
    // what was stored.
    Reopen(true);
    Open();
    EXPECT_EQ(tdb->GetDisplayMode(), 3);
    EXPECT_EQ(view->GetNbOfLines(), 2);
    ExpectPeriod(4, 2024, 6);
    EXPECT_TRUE(tdb->ShowPrevu());
    EXPECT_FALSE(tdb->ShowEngage());
    EXPECT_TRUE(tdb->ShowPointe());
    EXPECT_TRUE(tdb->GetShowMoyenne());
    EXPECT_EQ(tdb->GetDeviseCode(), usd);
    EXPECT_NEAR(Value(kTdBRecettes, 1), 80, 1e-9) << "the stored currency is the one shown";

    // A dashboard built without registering neither registers nor saves.
    Close();
    {
        TestTdB other(*group, false);
        EXPECT_EQ(group->GetUserTdB(), nullptr);
        // Three months differs from the stored six, so a save by this unregistered dashboard would
        // show when the next one opens.
        other.DoCmdDefinePeriodLength(3);
    }
    Open();
    ExpectPeriod(4, 2024, 6);
}

}  // namespace
