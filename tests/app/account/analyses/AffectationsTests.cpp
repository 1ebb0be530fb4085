// The assignments analysis over an account whose operations are written
// through it: the totalizer following the account, the module's settings
// and title, the values of its rows and extra columns, the display
// currency, what its cells open, the objective edit, the assignment
// commands, and the filters' names.

#include "tests/app/account/analyses/AffectationsTestSupport.h"
#include "tests/framework/ui/CPRecordingHosts.h"

#include "app/account/analyses/ORVCompteAffectationFilters.h"
#include "app/totals/ORVTotaux.h"
#include "framework/lists/CPTableSelection.h"
#include "framework/lists/CPTableView.h"
#include "framework/persistence/CPResourceSet.h"

#include <deque>

namespace {

// Exercises the assignments analysis on an account whose operations are written through it, so
// that figures change by the account's own notices. Results are read either from the totalizer,
// with March, or from the table, with Cell, Total and Cumul. With the usual period of January to
// December 2024, columns 1 to 12 are the months, followed by the total in 13, the average in 14,
// the objective in 15 and the gap in 16. Rows hold the assignments first, then the undefined one,
// the total and the running total. Operations written before the module is built test its loading,
// and later ones test its updating.
class AffectationsAnalysis : public AffectationsFixture {
protected:
    // March's total of an assignment in the module's totalizer.
    static double March(ORVCompteAffectations& module, short id)
    {
        ExtMontantSet amounts;
        module.GetTotaux().GetTotaux(id, 3, 2024, &amounts);
        return static_cast<double>(amounts);
    }
};

TEST_F(AffectationsAnalysis, TheTotalizerFollowsTheAccountsOperationsAndSplitLinesByTheirOwnAssignment)
{
    // Written before the module exists, so this amount can reach the totalizer only through the
    // load at construction; the next one arrives through a notice.
    const unsigned int before = Write(-40, kVoiture, 3);
    auto module = MakeAffectations();
    EXPECT_EQ(March(*module, kVoiture), -40) << "loaded when built";

    const unsigned int op = Write(-100, kVacances, 3);
    EXPECT_EQ(March(*module, kVacances), -100);
    // A copy is changed and handed back through ModifyOperation, so the totalizer has to take -100
    // away from the old assignment as well as add it to the new one.
    Operation changed = Refs().At(op);
    changed.affectation = kTravaux;
    compte->ModifyOperation(op, changed);  // one 'CPTE' 7
    EXPECT_EQ(March(*module, kVacances), 0);
    EXPECT_EQ(March(*module, kTravaux), -100);

    // The split line takes its share out of the operation: -100 less -30 leaves -70 under the
    // operation's own assignment, and the two still add up to -100.
    SousOperation line;
    line.montant = -30;
    line.mois = 3;
    line.affectation = kVacances;
    unsigned int linePosition = 0;
    compte->AddSousOperation(op, line, &linePosition);
    EXPECT_EQ(March(*module, kVacances), -30) << "the split line under its own assignment";
    EXPECT_EQ(March(*module, kTravaux), -70) << "the operation's own keeps the rest";

    // A bulk load's notices change nothing here.
    for (unsigned int code : {20u, 21u})
        compte->BroadcastMessage(kORVCompteMessage, code, nullptr);
    // A notice that loaded the account a second time on top of the totals held would show -140
    // here.
    EXPECT_EQ(March(*module, kTravaux), -70);
    EXPECT_EQ(March(*module, kVoiture), -40);
    // This operation predates the module, so its removal also shows that loaded amounts are
    // followed like the others.
    compte->DeleteOperation(before);
    EXPECT_EQ(March(*module, kVoiture), 0);
}

TEST_F(AffectationsAnalysis, ANewAccountShowsModeOneOverTheYearNetOfVatAndTheTitleFollowsTheVatSwitch)
{
    // The amount includes its VAT: -120 with -20 of VAT is shown as -100 while the analysis is
    // net.
    Write(-120, kVacances, 3, 2024, kOpEngagee, 0, -20);
    auto module = MakeAffectations();
    ExpectPeriod(*module, 1, 2024, 12);
    EXPECT_EQ(module->GetDisplayMode(), 1);
    EXPECT_TRUE(module->ShowPrevu() && module->ShowEngage() && module->ShowPointe());
    EXPECT_FALSE(module->GetShowObjectifs());
    EXPECT_FALSE(module->GetDisplayTTC());
    // The module type is a four-character constant, which has type int in C++, hence the cast
    // before the comparison.
    EXPECT_EQ(module->GetModuleType(), static_cast<unsigned int>('eBiA'));
    EXPECT_EQ(compte->GetCompteAffectations(), module.get());
    EXPECT_EQ(Title(*module), "Courant (Suivi des affectations) - HT");
    // The period starts in January, so column 3 is March.
    EXPECT_EQ(Cell(*module, RowOf(*module, kVacances), 3), -100);

    bool enabled = false, checked = false;
    ASSERT_TRUE(module->GetCommandState(kAffectationsHTCommand, &enabled, &checked));
    EXPECT_TRUE(enabled && checked);
    ASSERT_TRUE(module->DoCommand(kAffectationsTTCCommand));
    EXPECT_EQ(Title(*module), "Courant (Suivi des affectations) - TTC");
    EXPECT_EQ(Cell(*module, RowOf(*module, kVacances), 3), -120) << "the totals reloaded with their VAT";
    ASSERT_TRUE(module->GetCommandState(kAffectationsTTCCommand, &enabled, &checked));
    EXPECT_TRUE(checked);

    // Kept in the account's record 1038 as the registered one ends, with
    // the period shown; its deletion writes nothing.
    module->DoCommand(kBilanModeFirstCommand + 2);
    // One step moves by the length of the period, here twelve months, from January 2024 to January
    // 2025: that is the year expected in the record below.
    module->GoToNextPeriod();
    ORVCompteAffectationsPrefs stored;
    compte->GetPrefs(&stored);
    EXPECT_EQ(stored.display_ttc, 0) << "written only as it ends";
    // Ending is what writes the settings, so it has to come before the deletion. The record read
    // just above still holds the old VAT switch although the module already shows the new one.
    module->Ending();
    module.reset();
    compte->GetPrefs(&stored);
    EXPECT_EQ(stored.display_ttc, 1);
    EXPECT_EQ(stored.displayMode, 3);
    EXPECT_EQ(CPGetYear(stored.period.begin), 2025);
    EXPECT_EQ(compte->GetCompteAffectations(), nullptr);
    // The switch is set to the opposite of what is stored, so a write by the destructor would be
    // visible as 0.
    auto deleted = MakeAffectations();
    deleted->SetDisplayTTC(false);
    deleted.reset();
    compte->GetPrefs(&stored);
    EXPECT_EQ(stored.display_ttc, 1) << "deleted without its ending, an analysis writes nothing";
    // An unregistered analysis still reads the stored settings, as its title shows, but does not
    // store its own even when it is ended properly.
    auto again = MakeAffectations(false);
    EXPECT_EQ(Title(*again), "Courant (Suivi des affectations) - TTC");
    again->SetDisplayTTC(false);
    again->Ending();
    again.reset();
    compte->GetPrefs(&stored);
    EXPECT_EQ(stored.display_ttc, 1) << "an unregistered analysis writes nothing";
}

TEST_F(AffectationsAnalysis, WithoutAssignmentsTheUndefinedRowIsTheTotalAndTheCumulRowStopsAfterTheMonths)
{
    // The assignments are removed before the module is built, so it starts with no row but the
    // undefined one, which then has index 1.
    compte->GetAffectations().RemoveResource(kVacances);
    compte->GetAffectations().RemoveResource(kTravaux);
    compte->GetAffectations().RemoveResource(kVoiture);
    Write(-50, 0, 3);
    Write(20, 0, 5);
    auto module = MakeAffectations();
    ASSERT_EQ(module->GetRows().GetNbOfDataHeaders(), 1);
    unsigned char name[256] = {0};
    module->GetRows().GetHeaderName(1, name, nullptr, nullptr);
    EXPECT_EQ(Bytes(name), Utf8ToMacRoman("Non défini"));
    EXPECT_EQ(Cell(*module, 1, 3), -50);
    EXPECT_EQ(Total(*module, 3), -50);
    // Column 13 is the total of the period: -50 + 20 = -30. The running total reaches the same
    // figure in May, the month of the second operation.
    EXPECT_EQ(Total(*module, 13), -30);
    EXPECT_EQ(Cumul(*module, 5), -30);
    // Showing the objectives adds columns 15 and 16. A running total has no meaning from the
    // period's total onwards, so that row gives 0 in all four columns after the months.
    module->SetShowObjectifs(true);
    for (int column = 13; column <= 16; ++column)
        EXPECT_EQ(Cumul(*module, column), 0) << column;
}

TEST_F(AffectationsAnalysis, ObjectivesShowInTheirColumnOnTheirLineAndOnlyWhileReconciledAmountsCount)
{
    // This assignment has an objective and no amount in the period, so its row must give zeros for
    // the months and the total and yet still show the objective.
    AddAffectation(4, "Noel", -1000);
    Write(-300, 4, 3, 2023);  // outside the period
    // Spread over the twelve months, -240 gives the average of -20 expected further down.
    Write(-240, kVacances, 7);
    auto module = MakeAffectations();
    module->SetShowObjectifs(true);
    const int noel = RowOf(*module, 4);
    for (int month = 1; month <= 13; ++month)
        EXPECT_EQ(Cell(*module, noel, month), 0) << month;
    EXPECT_EQ(Cell(*module, noel, 15), -1000);
    // The average is 0, so the gap is 0 - (-1000) = 1000.
    EXPECT_EQ(Cell(*module, noel, 16), 1000) << "Ecart: the average less the objective";

    // Mode 2 splits a cell into an expenses line and an income line. The sign of the objective
    // decides where it goes, so it is not counted on both.
    module->SetDisplayMode(2);
    EXPECT_EQ(Cell(*module, noel, 15, 1), -1000) << "an expense objective on the expenses line";
    EXPECT_EQ(Cell(*module, noel, 15, 2), 0);
    module->SetDisplayMode(1);

    const int vacances = RowOf(*module, kVacances);
    // The third switch is the reconciled status. With it off the objective counts as 0, so the gap
    // is the average itself, -20; the operation is only committed and stays in the figures.
    module->SetShowStatus(true, true, false);
    EXPECT_EQ(Cell(*module, noel, 15), 0);
    EXPECT_EQ(Cell(*module, vacances, 16), Cell(*module, vacances, 14)) << "Ecart = Moyenne";
    EXPECT_EQ(Cell(*module, vacances, 14), -20);

    module->DoCmdDefinePeriodLength(1);
    module->GoToNextPeriod();  // July alone... from January: February
    module->DoCommand(kBilanPeriodBeginCommand);
    // Answers the date dialog opened by the next call, day first: the period then starts on 1 July
    // 2024.
    dialogs.typed = {"01/07/24"};
    module->DoCmdDefinePeriodBegin();
    ExpectPeriod(*module, 7, 2024, 1);
    // With a single month in the period the total moves to column 2 and the average to column 3:
    // the extra columns follow the last month and have no fixed index. -240 divided by one month
    // is -240 again.
    EXPECT_EQ(Cell(*module, vacances, 2), Cell(*module, vacances, 3)) << "one month: Moyenne = Total";
    EXPECT_EQ(Cell(*module, vacances, 2), -240);
}

TEST_F(AffectationsAnalysis, AChosenDisplayCurrencyConvertsFromTheAccountsCurrencyAsTheBalanceSheetDoes)
{
    const DeviseCode euro = AddDevise(1, "EUR", "Euro", 1);
    const DeviseCode dollar = AddDevise(2, "USD", "Dollar", 2);
    // The account's currency is set before either module is built, so both start from dollars.
    compte->devise = dollar;
    // The operation has a category as well as an assignment, so the same amount appears in a row
    // of the balance sheet and can be compared there.
    Write(-30, kVacances, 3, 2024, kOpEngagee, kLoyer);
    auto module = MakeAffectations();
    auto sheet = MakeBilan();
    const int row = RowOf(*module, kVacances);
    EXPECT_EQ(Cell(*module, row, 3), -30) << "no display currency: as the account holds it";

    module->SetDeviseCode(euro);
    sheet->SetDeviseCode(euro);
    // The fixture's own Cell hides the inherited one, so the version for the balance sheet has to
    // be named with its class.
    const double sheetValue = BilanFixture::Cell(*sheet, sheet->GetRows().GetHeaderIndex(kLoyer), 3);
    // Without this check the comparison below would also succeed if neither analysis converted
    // anything.
    EXPECT_NE(sheetValue, -30) << "the balance sheet converts the dollars";
    EXPECT_DOUBLE_EQ(Cell(*module, row, 3), sheetValue);
}

TEST_F(AffectationsAnalysis, CellsOpenTheirAssignmentTheUndefinedOperationsOrEveryOperationOverTheirMonths)
{
    auto module = MakeAffectations();
    ORVCompteAffectationsTable& table = module->GetTable();
    // Three assignments take rows 1 to 3, so the undefined row is 4, and the total and the running
    // total come after the data rows.
    const int undefined = 4, total = 5, cumul = 6;
    ASSERT_EQ(module->GetRows().GetNbOfDataHeaders(), 4);

    auto none = table.OpenCell(undefined, 3, 0, true);
    auto* march = As<ORVCompteAffectationsAffectationMonthDetailFilter>(none);
    ASSERT_NE(march, nullptr);
    // An id of 0 alone could mean either no assignment or no filtering; allAffectations separates
    // the two, being false here and true for the total row.
    EXPECT_EQ(march->affectationID, 0);
    EXPECT_FALSE(march->allAffectations);
    EXPECT_EQ(std::vector<int>({march->month, march->year}), std::vector<int>({3, 2024}));
    EXPECT_TRUE(march->ht);
    EXPECT_EQ(march->tvaFilter, kTvaFilterHT);
    // Split lines count under their own assignment in the totals, so the opened list must treat
    // them separately to show what the cell adds up.
    EXPECT_TRUE(march->sousOpsSeparees);
    module->SetShowObjectifs(true);
    EXPECT_EQ(table.OpenCell(undefined, 15, 0, true), nullptr);
    EXPECT_TRUE(dialogs.shown.empty()) << "no objective for the undefined row";
    EXPECT_EQ(table.OpenCell(1, 16, 0, true), nullptr) << "Ecart";

    auto every = table.OpenCell(total, 3, 0, false);
    ASSERT_NE(As<ORVCompteAffectationsMonthDetailFilter>(every), nullptr);
    EXPECT_TRUE(As<ORVCompteAffectationsMonthDetailFilter>(every)->allAffectations);
    auto soFar = table.OpenCell(cumul, 3, 0, false);
    auto* months = As<ORVCompteAffectationsMonthsDetailFilter>(soFar);
    // A running total covers everything from the start of the period, so March opens January to
    // March, not March alone.
    ASSERT_NE(months, nullptr);
    EXPECT_EQ(std::vector<int>({months->firstMonth, months->firstYear, months->lastMonth, months->lastYear}),
              std::vector<int>({1, 2024, 3, 2024}));
    EXPECT_EQ(table.OpenCell(cumul, 13, 0, false), nullptr);
    EXPECT_EQ(table.OpenCell(total, 15, 0, true), nullptr);

    // In mode 4 the second line of a cell is the previous year: the same month opens one year
    // earlier, and the total column opens all twelve months of 2023.
    module->SetDisplayMode(4);
    const int vacances = RowOf(*module, kVacances);
    auto lastYear = table.OpenCell(vacances, 3, 2, false);
    auto* previous = As<ORVCompteAffectationsAffectationMonthDetailFilter>(lastYear);
    ASSERT_NE(previous, nullptr);
    EXPECT_EQ(previous->affectationID, kVacances);
    EXPECT_EQ(std::vector<int>({previous->month, previous->year}), std::vector<int>({3, 2023}));
    auto lastYearTotal = table.OpenCell(vacances, 13, 2, false);
    auto* span = As<ORVCompteAffectationsAffectationMonthsDetailFilter>(lastYearTotal);
    ASSERT_NE(span, nullptr);
    EXPECT_EQ(std::vector<int>({span->firstMonth, span->firstYear, span->lastMonth, span->lastYear}),
              std::vector<int>({1, 2023, 12, 2023}));

    module->SetDisplayMode(3);
    // The third line is then the one whose status has just been switched off, so no status is left
    // to match and the mask is 0.
    module->SetShowStatus(true, true, false);
    EXPECT_EQ(As<ORVCompteAffectationsAffectationMonthDetailFilter>(table.OpenCell(vacances, 3, 3, false))->statusMask,
              0);
    module->SetDisplayMode(2);
    // Both the amount type and the VAT choice are taken when the cell is opened: the expenses line
    // gives debits only, and the switch just made turns the filter to amounts with VAT.
    module->SetDisplayTTC(true);
    auto expenses = table.OpenCell(vacances, 3, 1, false);
    ASSERT_NE(As<ORVCompteAffectationsAffectationMonthDetailFilter>(expenses), nullptr);
    EXPECT_EQ(As<ORVCompteAffectationsAffectationMonthDetailFilter>(expenses)->montantType, kMontantDebit);
    EXPECT_FALSE(As<ORVCompteAffectationsAffectationMonthDetailFilter>(expenses)->ht);
    EXPECT_EQ(As<ORVCompteAffectationsAffectationMonthDetailFilter>(expenses)->tvaFilter, kTvaFilterTTC);
}

TEST_F(AffectationsAnalysis, AFiltersNameCarriesItsAssignmentAsTheSetNamesItNow)
{
    ORVCompteAffectationsAffectationMonthDetailFilter filter(*compte, true, 7, kMontantBoth, kTvaFilterHT, kVacances, 3,
                                                             2024);
    unsigned char name[256] = {0};
    const std::string shown = Bytes(filter.GetFilterName(name));
    // The position is kept so that the month is looked for after the assignment, which checks the
    // order of the two and not merely their presence.
    const std::size_t at = shown.find(", Vacances");
    ASSERT_NE(at, std::string::npos) << shown;
    EXPECT_NE(shown.find("Mars", at), std::string::npos) << "the month after it: " << shown;

    // A Pascal string: the first byte is its length, 7 for "Voyages".
    unsigned char renamed[] =
        "\x07"
        "Voyages";
    compte->GetAffectations().SetResourceName(kVacances, renamed);
    // The filter object is the same one as before the renaming, so its name has to be looked up at
    // each call, not kept from construction.
    EXPECT_NE(Bytes(filter.GetFilterName(name)).find(", Voyages"), std::string::npos);
    compte->GetAffectations().RemoveResource(kVacances);
    EXPECT_EQ(Bytes(filter.GetFilterName(name)).find("Voyages"), std::string::npos);
    EXPECT_EQ(filter.affectationID, kVacances) << "it keeps filtering by the old id";

    // Every operation: the month's name alone.
    ORVCompteAffectationsMonthDetailFilter every(*compte, true, 7, kMontantBoth, kTvaFilterHT, 3, 2024);
    // The plain filter of the account serves as the reference, so the test does not depend on how
    // a month's name is worded.
    ORVCompteMonthDetailFilter plain(*compte, true, true, 7, kMontantBoth, kTvaFilterHT, 3, 2024);
    unsigned char plainName[256] = {0};
    EXPECT_EQ(Bytes(every.GetFilterName(name)), Bytes(plain.GetFilterName(plainName)));
}

TEST_F(AffectationsAnalysis, TheObjectifCellStoresTheFormulasResultAndABadFormulaBeepsAndKeepsIt)
{
    auto module = MakeAffectations();
    module->SetShowObjectifs(true);
    const int row = RowOf(*module, kTravaux);
    // The dialog takes a formula: -1000 / 12 = -83.3333. The full result is stored, and rounding
    // happens only when the cell is shown.
    dialogs.typed = {"-1000/12"};
    // The objective cell is edited in place, so even a successful edit returns no filter to open.
    EXPECT_EQ(module->GetTable().OpenCell(row, 15, 0, true), nullptr);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].message, "Objectif mensuel pour Travaux (ex: -1000) ?");
    EXPECT_NEAR(ReadAffectation(kTravaux).objectif, -83.333333, 1e-5);
    short decimals = 0;
    module->GetTable().GetNumContext(&decimals, nullptr);
    EXPECT_DOUBLE_EQ(Cell(*module, row, 15), ORVRoundResult(-1000.0 / 12, decimals))
        << "shown with the results' decimals";

    // The beeps are counted from here, so that earlier ones do not matter.
    const int beeps = feedback->beeps;
    dialogs.typed = {"beaucoup"};
    module->GetTable().OpenCell(row, 15, 0, true);
    EXPECT_EQ(feedback->beeps, beeps + 1);
    // One dialog for each edit: a formula that cannot be read is answered by the beep alone, and
    // the stored value stays as it was.
    EXPECT_EQ(dialogs.shown.size(), 2u) << "no other dialog";
    EXPECT_NEAR(ReadAffectation(kTravaux).objectif, -83.333333, 1e-5);
}

TEST_F(AffectationsAnalysis, TheAssignmentCommandsRenameMergeAndDeleteThroughTheAccount)
{
    // The positions are kept to find both operations again after the merge.
    const unsigned int trip = Write(-500, kVacances, 4);
    const unsigned int works = Write(-200, kTravaux, 4);
    auto module = MakeAffectations();
    // The commands act on the table's selection, so the module needs a view here, unlike in the
    // other tests.
    ModuleView<ORVCompteAffectations> shown(*module);
    bool enabled = true;
    shown.Select(kCPTableRowsSelection, {4});  // the undefined row
    // enabled starts as true, so the false expected next can come only from the command's state.
    // The undefined row stands for no record and cannot be renamed.
    module->GetCommandState(kBilanRenameCommand, &enabled, nullptr);
    EXPECT_FALSE(enabled);
    shown.Select(kCPTableRowsSelection, {RowOf(*module, kVacances)});
    module->GetCommandState(kBilanRenameCommand, &enabled, nullptr);
    EXPECT_TRUE(enabled);

    // The name typed is already in the set, here that of the selected assignment itself, and this
    // is enough to raise the question. The first dialog asks for the name and the second offers
    // the merge; the three assignments are still there afterwards.
    dialogs.typed = {"Vacances"};
    ASSERT_TRUE(module->DoCommand(kBilanRenameCommand));
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(dialogs.shown[1].message,
              Utf8ToMacRoman("Attention, cette affectation existe déjà, regrouper les deux affectations ensemble ?"));
    EXPECT_EQ(compte->GetAffectations().GetResourcesCount(), 3);

    // A used one stays, the alert naming the account.
    dialogs.shown.clear();
    // The selection is still the assignment used by the April trip. The refusal is the only
    // dialog, so no confirmation is asked before the use is checked.
    ASSERT_TRUE(module->DoCommand(kBilanDeleteCommand));
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].message,
              Utf8ToMacRoman("Impossible de supprimer cette affectation, elle est utilisée dans Courant !"));
    EXPECT_TRUE(compte->GetAffectations().ResourceExists(kVacances));

    // Merged into the chosen one among the selection, which stays.
    shown.Select(kCPTableRowsSelection,
                 {RowOf(*module, kVacances), RowOf(*module, kTravaux), RowOf(*module, kVoiture)});
    // Queued before the command because the chooser takes its answer from this list, and an empty
    // list would cancel the merge.
    chooser.picks.push_back(kTravaux);
    ASSERT_TRUE(module->DoCommand(kBilanGroupCommand));
    EXPECT_TRUE(compte->GetAffectations().ResourceExists(kTravaux));
    EXPECT_FALSE(compte->GetAffectations().ResourceExists(kVacances));
    EXPECT_FALSE(compte->GetAffectations().ResourceExists(kVoiture));
    // The operations are rewritten in the account itself, including the one whose assignment has
    // gone; the one already under the target is left with it.
    EXPECT_EQ(Refs().At(trip).affectation, kTravaux);
    EXPECT_EQ(Refs().At(works).affectation, kTravaux);
    // The row is looked up again because removing assignments shifts the indexes. April now holds
    // both operations: -500 - 200 = -700.
    EXPECT_EQ(Cell(*module, RowOf(*module, kTravaux), 4), -700) << "the table follows";
}

}  // namespace
