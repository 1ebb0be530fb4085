// The filters module and its table: the sheet shown and its pop-up, the
// columns, modes and marks, the filter under selection, the cells, their
// headers and what a cell opens.

#include "tests/app/account/analyses/FiltresTestSupport.h"

#include "app/details/ORVCompteDetailFilters.h"
#include "app/group/document/ORVCurrentGroup.h"
#include "framework/lists/CPTableSelection.h"

namespace {

// Keeps the ids that sheet-selection broadcasts carry, in order of arrival, so a test can check
// both which sheets were announced and how often.
class FiltresListener : public CPListener {
public:
    void ListenTo(CPBroadcaster*, unsigned int message, unsigned int code, void* data) override
    {
        // The data pointer is read as a short only once both message and code match, since other
        // broadcasts may carry something else or nothing.
        if (message == kORVFiltresMessage && code == kORVFiltresSetSelected)
            heard.push_back(*static_cast<short*>(data));
    }
    std::vector<short> heard;
};

}  // namespace

using FiltresModule = FiltresFixture;

TEST_F(FiltresModule, AStoredSheetThatIsGoneShowsTheBaseSheetAndThePopUpChoosesTheSheets)
{
    AddFilter(1, "Courses", kAlimentation);
    AddFilter(2, "Loyer", kLoyer);
    AddFilter(3, "Salaire", kSalaire);
    AddSet(1, "Fixes");
    AddSet(2, "Vide");
    // The sheet lists its filters in the order they were filed, not by id, so filter 2 has to be
    // filed first for the rows below to read Loyer, Courses.
    FileUnder(2, 1);
    FileUnder(1, 1);  // after Loyer
    ORVCompteFiltresPrefs prefs;
    compte->GetPrefs(&prefs);
    // This has to be stored before MakeFiltres, because the module takes its sheet from the
    // account's record as it opens. No sheet has id 9, so it falls back to 0, the base sheet.
    prefs.setID = 9;  // deleted meanwhile
    compte->SetPrefs(prefs);

    auto module = MakeFiltres();
    EXPECT_EQ(compte->GetCompteFiltres(), module.get());
    EXPECT_EQ(module->GetSetID(), 0);
    EXPECT_EQ(module->GetCurrentSetID(), 0);
    EXPECT_EQ(module->sets->GetValue(), kFiltresBaseSetItem);
    // TestFiltres supplies the first three titles and the module appends the rest. Items count
    // from 1, so sheet 1 is item 6 and sheet 2 is item 7.
    const std::vector<std::string> items = {
        "Nouvelle feuille", "Supprimer la feuille", "Renommer la feuille", "", "Feuille de base", "Fixes", "Vide"};
    EXPECT_EQ(module->Items(), items);
    // Filters 1 and 2 have been filed elsewhere, which leaves only filter 3 in the base sheet.
    EXPECT_EQ(FilterRows(*module), std::vector<std::string>{"Salaire"});
    EXPECT_EQ(module->GetRows().GetNbOfHeaders(), 3);  // with Total and Cumul

    FiltresListener listener;
    module->AddListener(&listener, true);
    // A choice takes two steps: the button gets its new value, then the command makes the module
    // act on it. Item 6 selects sheet 1.
    module->sets->SetValue(6);
    module->DoCommand(kFiltresMenuSelectCommand);
    EXPECT_EQ(module->GetCurrentSetID(), 1);
    EXPECT_EQ(FilterRows(*module), (std::vector<std::string>{"Loyer", "Courses"}));
    EXPECT_EQ(module->GetRows().GetNbOfHeaders(), 4);
    EXPECT_EQ(listener.heard, std::vector<short>{1});
    bool checked = false;
    EXPECT_TRUE(Enabled(*module, kFiltresRenameSetCommand) && Enabled(*module, kFiltresDeleteSetCommand));

    module->sets->SetValue(kFiltresBaseSetItem);
    module->DoCommand(kFiltresMenuSelectCommand);
    EXPECT_EQ(FilterRows(*module), std::vector<std::string>{"Salaire"});
    EXPECT_EQ(listener.heard, (std::vector<short>{1, 0}));
    EXPECT_FALSE(Enabled(*module, kFiltresRenameSetCommand, &checked) || Enabled(*module, kFiltresDeleteSetCommand));

    // The empty sheet shows its Total and Cumul rows alone, at 0.
    module->sets->SetValue(7);
    module->DoCommand(kFiltresMenuSelectCommand);
    EXPECT_TRUE(FilterRows(*module).empty());
    EXPECT_EQ(module->GetRows().GetNbOfHeaders(), 2);
    // Twelve months and the Total column make 13; the average column is off here.
    for (int column = 1; column <= 13; ++column) {
        EXPECT_EQ(module->GetTable().GetNumTotal(column, 1, nullptr, nullptr, nullptr), 0);
        EXPECT_EQ(module->GetTable().GetNumCumul(column, 1, nullptr, nullptr, nullptr), 0);
    }

    // The shown sheet is what goes back to the account.
    module->Ending();
    module.reset();
    compte->GetPrefs(&prefs);
    // Item 7 was the last choice, hence sheet 2.
    EXPECT_EQ(prefs.setID, 2);
    EXPECT_EQ(compte->GetCompteFiltres(), nullptr);
    // Renaming or removing a sheet elsewhere refills the pop-up.
    module = MakeFiltres();
    EXPECT_EQ(module->sets->GetValue(), 7);
    // Removing the sheet on show sends the module back to the base sheet, and the pop-up shrinks
    // from seven items to six.
    Sets().RemoveResource(2);
    EXPECT_EQ(module->GetCurrentSetID(), 0);
    EXPECT_EQ(module->Items().size(), 6u);
}

TEST_F(FiltresModule, TheAverageColumnTheLengthMarksAndTheLinesFollowTheirCommands)
{
    auto module = MakeFiltres();
    // The line counts further down are read from this view, so it has to be attached before the
    // display mode changes.
    auto viewOwner = MakeView(*module);
    CPTableView& view = **viewOwner;

    EXPECT_EQ(module->GetColumns().GetNbOfHeaders(), 13);
    // Starts as true so that the check for false proves that the call wrote it.
    bool checked = true;
    EXPECT_TRUE(Enabled(*module, kFiltresAverageCommand, &checked));
    EXPECT_FALSE(checked);
    module->DoCommand(kFiltresAverageCommand);
    EXPECT_EQ(module->GetColumns().GetNbOfHeaders(), 14);
    EXPECT_EQ(FColumn(*module, 13), "Total");
    EXPECT_EQ(FColumn(*module, 14), "Moyenne");
    Enabled(*module, kFiltresAverageCommand, &checked);
    EXPECT_TRUE(checked);
    module->DoCommand(kFiltresAverageCommand);
    EXPECT_EQ(module->GetColumns().GetNbOfHeaders(), 13);
    Enabled(*module, kFiltresAverageCommand, &checked);
    EXPECT_FALSE(checked);

    // Commands 9110 to 9114 stand for these lengths in this order. The loop also tries 5 and 7,
    // which match none of them, so all five marks must then be off.
    const short lengths[] = {3, 6, 9, 12, 24};
    for (int months : {3, 5, 6, 9, 12, 24, 7}) {
        module->DoCmdDefinePeriodLength(static_cast<short>(months));
        for (int n = 0; n < 5; ++n) {
            Enabled(*module, 9110 + n, &checked);
            EXPECT_EQ(checked, lengths[n] == months) << months << " " << lengths[n];
        }
    }

    // Lines per cell for modes 1 to 5, reached by commands 9100 to 9104. Mode 4, for example,
    // needs two lines, one for the period and one for the year before.
    const short expected[] = {1, 2, 3, 2, 3};
    for (short mode = 1; mode <= 5; ++mode) {
        module->DoCommand(9100 + mode - 1);
        EXPECT_EQ(view.GetNbOfLines(), expected[mode - 1]) << mode;
        Enabled(*module, 9100 + mode - 1, &checked);
        EXPECT_TRUE(checked);
    }
    EXPECT_EQ(module->modeChanges, 6);  // the opening's, then five
}

TEST_F(FiltresModule, TheFilterCommandsNeedASelectedFilterAndTheSheetCommandsANamedSheet)
{
    AddFilter(1, "Courses", kAlimentation);
    AddFilter(2, "Loyer", kLoyer);
    auto module = MakeFiltres();
    auto viewOwner = MakeView(*module);
    CPTableView& view = **viewOwner;
    // Commands 3605 and 3606 need a named sheet as well as a filter, so they are left out of the
    // enabled list after the selection and checked on their own.
    const unsigned long needFilter[] = {3602, 3603, 3604, 3605, 3606, 3612, 3613, 3614};
    for (unsigned long command : needFilter)
        EXPECT_FALSE(Enabled(*module, command)) << command;
    for (unsigned long command : {1105ul, 3600ul, 3601ul, 3607ul, 3608ul, 3611ul, 3615ul})
        EXPECT_TRUE(Enabled(*module, command)) << command;

    const int heard = module->selectionChanges;
    view.GetSelection()->SelectRow(2, 0);
    view.SelectionChanged();
    // Only a rise is required, as one selection may be notified more than once.
    EXPECT_GT(module->selectionChanges, heard);
    short n = 0;
    ASSERT_TRUE(module->GetSelectedFilterIndex(&n));
    EXPECT_EQ(n, 2);
    for (unsigned long command : {3602ul, 3603ul, 3604ul, 3612ul, 3613ul, 3614ul})
        EXPECT_TRUE(Enabled(*module, command)) << command;
    // No named sheet to send it to.
    EXPECT_FALSE(Enabled(*module, 3605) || Enabled(*module, 3606));
    AddSet(1, "Fixes");
    EXPECT_TRUE(Enabled(*module, 3605) && Enabled(*module, 3606));

    // The Total row is no filter.
    view.GetSelection()->SelectRow(3, 0);
    EXPECT_FALSE(module->FilterSelected());

    // Turned, a column is the filter and a row is not.
    view.DoSwapRowsAndColumns();
    // Stops the test if the swap did not take, because the row and column checks below would then
    // mean the opposite.
    ASSERT_NE(view.GetMainHeaderKind(), kCPTableRowHeaderKind);
    view.GetSelection()->SelectRow(1, 0);
    EXPECT_FALSE(module->FilterSelected());
    view.GetSelection()->SelectColumn(1, 0);
    ASSERT_TRUE(module->GetSelectedFilterIndex(&n));
    EXPECT_EQ(n, 1);
}

TEST_F(FiltresModule, CellsSumTheFiltersOperationsByModeWithTheAverageAndTheShownStatuses)
{
    AddFilter(1, "[12]Loyer", kLoyer);
    AddFilter(2, "Courses", kAlimentation);
    AddFilter(3, "Salaire", kSalaire);
    AddSet(1, "Trois");
    for (short filter : {1, 2, 3})
        FileUnder(filter, 1);
    // January for Loyer is -500 and for Courses -120 + 45 = -75, so the January Total is -500 - 75
    // + 2000 = 1425. February adds -500, giving a Cumul of 925. The 2023 operation lies outside
    // the period and counts only in mode 4.
    AddOp(-500, kLoyer, 1, 2024, kOpPointee);
    AddOp(-500, kLoyer, 2, 2024, kOpPrevue);
    AddOp(-120, kAlimentation, 1, 2024);
    AddOp(45, kAlimentation, 1, 2024);  // a refund
    AddOp(2000, kSalaire, 1, 2024);
    AddOp(-300, kLoyer, 1, 2023);

    auto module = MakeFiltres();
    module->SelectFiltersSet(1);
    EXPECT_EQ(FilterRows(*module), (std::vector<std::string>{"Loyer", "Courses", "Salaire"}));
    EXPECT_DOUBLE_EQ(FCell(*module, 1, 1), -500);
    EXPECT_DOUBLE_EQ(FCell(*module, 1, 2), -500);
    EXPECT_DOUBLE_EQ(FCell(*module, 1, 13), -1000);
    EXPECT_DOUBLE_EQ(FCell(*module, 2, 1), -75);
    EXPECT_DOUBLE_EQ(module->GetTable().GetNumTotal(1, 1, nullptr, nullptr, nullptr), 1425);
    EXPECT_DOUBLE_EQ(module->GetTable().GetNumCumul(2, 1, nullptr, nullptr, nullptr), 925);
    // The Cumul runs along the months and has no figure under the Total column.
    EXPECT_DOUBLE_EQ(module->GetTable().GetNumCumul(13, 1, nullptr, nullptr, nullptr), 0);

    // Mode 1 colours a negative cell as an expense, the others as receipts.
    RGBColor expense{}, receipt{}, color{};
    ORVCurrentGroup()->GetColor(1, &expense, nullptr);
    ORVCurrentGroup()->GetColor(2, &receipt, nullptr);
    module->GetTable().GetNumData(1, 1, 1, &color, nullptr, nullptr);
    EXPECT_EQ(color.red, expense.red);
    EXPECT_EQ(color.green, expense.green);
    module->GetTable().GetNumData(3, 1, 1, &color, nullptr, nullptr);
    EXPECT_EQ(color.green, receipt.green);
    // Salaire has nothing in February; a zero takes the receipt colour because only negative
    // amounts count as expenses.
    module->GetTable().GetNumData(3, 2, 1, &color, nullptr, nullptr);  // 0
    EXPECT_EQ(color.green, receipt.green);
    unsigned char face = 0;
    module->GetTable().GetNumData(1, 13, 1, nullptr, &face, nullptr);
    EXPECT_EQ(face, kCPTableBoldFace);

    // The average: the Total over the months, rounded to the decimals of
    // results, in the Total row too.
    module->SetShowAverage(true);
    // -1000 / 12 is -83.33, shown as -83 without decimals. The divisor is the twelve months of the
    // period, not the two that hold operations.
    EXPECT_DOUBLE_EQ(FCell(*module, 1, 14), -83);
    ORVCurrentGroup()->SetResultsDecimals(2);
    // The decimals belong to the group, so the table is told that its cells changed before it is
    // read again.
    module->GetTable().CellsChanged();
    EXPECT_DOUBLE_EQ(FCell(*module, 1, 14), -83.33);
    // The tolerance allows for three filter averages rounded separately, each off by up to 0.005:
    // -83.33 - 6.25 + 166.67 = 77.09, against 925 / 12 = 77.083.
    EXPECT_NEAR(module->GetTable().GetNumTotal(14, 1, nullptr, nullptr, nullptr),
                module->GetTable().GetNumTotal(13, 1, nullptr, nullptr, nullptr) / 12, 0.015);

    // Mode 2: expenses, receipts; mode 3 by status; mode 4 a year earlier.
    module->SetDisplayMode(2);
    // Mode 2 keeps apart the two amounts that mode 1 nets to -75.
    EXPECT_DOUBLE_EQ(FCell(*module, 2, 1, 1), -120);
    EXPECT_DOUBLE_EQ(FCell(*module, 2, 1, 2), 45);
    module->SetDisplayMode(3);
    EXPECT_DOUBLE_EQ(FCell(*module, 1, 13, 1), -500);
    EXPECT_DOUBLE_EQ(FCell(*module, 1, 13, 3), -500);
    module->SetDisplayMode(4);
    EXPECT_DOUBLE_EQ(FCell(*module, 1, 1, 1), -500);
    EXPECT_DOUBLE_EQ(FCell(*module, 1, 1, 2), -300);

    // Planned amounts left out, of the cells and of what they open.
    module->SetDisplayMode(1);
    // The first flag governs planned operations. With it off, February loses its -500 and the
    // Total goes from -1000 to -500; the opened filter's mask is 6, binary 110, with the lowest
    // bit clear.
    module->SetShowStatus(false, true, true);
    EXPECT_DOUBLE_EQ(FCell(*module, 1, 2), 0);
    EXPECT_DOUBLE_EQ(FCell(*module, 1, 13), -500);
    std::unique_ptr<CPCellViewer> opened = module->GetTable().OpenCell(1, 2, 1, false);
    // The cast pointer only borrows from opened, which keeps ownership of the viewer.
    auto* filter = dynamic_cast<ORVDetailFilter*>(opened.get());
    ASSERT_NE(filter, nullptr);
    EXPECT_EQ(filter->statusMask, 6);

    // A new operation shows at the next read.
    AddOp(-80, kAlimentation, 3, 2024);
    // CellsChanged is not called here: the table has to pick up the added operation by itself.
    EXPECT_DOUBLE_EQ(FCell(*module, 2, 3), -80);
}

TEST_F(FiltresModule, HeadersNameTheMonthsAcrossTheYearAndTheRowsHideTheirBracketedIDs)
{
    AddFilter(1, "[12]Loyer", kLoyer);
    AddFilter(2, "Courses [hors promo]", kAlimentation);
    AddFilter(3, "[sans fin", kSalaire);
    auto module = MakeFiltres();
    // The period is assigned in place through the reference, then the length command runs on it.
    // November 2004 to April 2005 is already six months, so the first column must stay November.
    module->GetPeriod() = CPMonthPeriod(11, 2004, 4, 2005);
    module->DoCmdDefinePeriodLength(6);
    // \x8e is an e acute in Mac Roman. The literals are split after it because a hex escape takes
    // in every hex digit that follows, and the "ce" of "cembre" would be read as part of it.
    const char* const names[] = {"Novembre 04",
                                 "D\x8e"
                                 "cembre 04",
                                 "Janvier 05",
                                 "F\x8e"
                                 "vrier 05",
                                 "Mars 05",
                                 "Avril 05"};
    for (int column = 1; column <= 6; ++column)
        EXPECT_EQ(FColumn(*module, column), names[column - 1]) << column;
    EXPECT_EQ(FColumn(*module, 7), "Total");
    // Only a closed bracket pair at the very start of a name is hidden: "[12]Loyer" loses it,
    // while a bracket further on or one never closed stays. The rows are not in id order, as
    // filter 2 comes first.
    EXPECT_EQ(FilterRows(*module), (std::vector<std::string>{"Courses [hors promo]", "Loyer", "[sans fin"}));
}

TEST_F(FiltresModule, ACellOpensItsMonthOrItsPeriodShiftedByItsLineAndTheTotalRowsOpenNothing)
{
    AddFilter(1, "Loyer", kLoyer);
    CPRecordingDialogs alerts;
    // Declared before the module, so alerts are still being recorded while the module is
    // destroyed.
    CPRecordingDialogs::Scope scope(alerts);
    auto module = MakeFiltres();
    module->SetDisplayMode(4);
    auto opened = module->GetTable().OpenCell(1, 3, 2, false);
    auto* month = dynamic_cast<ORVCompteFiltresFiltreMonthDetailFilter*>(opened.get());
    ASSERT_NE(month, nullptr);
    EXPECT_EQ(month->month, 3);
    EXPECT_EQ(month->year, 2023);
    EXPECT_EQ(month->filtreID, 1);

    module->SetDisplayMode(5);
    opened = module->GetTable().OpenCell(1, 13, 3, false);
    auto* months = dynamic_cast<ORVCompteFiltresFiltreMonthsDetailFilter*>(opened.get());
    ASSERT_NE(months, nullptr);
    EXPECT_EQ(months->firstYear, 2022);
    EXPECT_EQ(months->firstMonth, 1);
    EXPECT_EQ(months->lastYear, 2022);
    EXPECT_EQ(months->lastMonth, 12);

    // With a single filter, row 2 is the Total and row 3 the Cumul. Each refusal returns null and
    // shows one alert, which makes two at the end.
    for (int row : {2, 3}) {
        EXPECT_EQ(module->GetTable().OpenCell(row, 1, 1, false), nullptr);
        // Guards the call to back(), which is undefined on an empty vector.
        ASSERT_FALSE(alerts.shown.empty());
        EXPECT_EQ(alerts.shown.back().message,
                  "Impossible d'obtenir le d\x8e"
                  "tail de sommes de filtres, d\x8e"
                  "sol\x8e"
                  " !");
    }
    EXPECT_EQ(alerts.shown.size(), 2u);
}

TEST_F(FiltresModule, AnUnregisteredModuleLeavesTheAccountsRecordAsItWas)
{
    ORVCompteFiltresPrefs before;
    compte->GetPrefs(&before);
    {
        // The inner block destroys the module before the record is read again, so anything written
        // by Ending or by the destructor would show.
        auto module = MakeFiltres(false);
        EXPECT_EQ(compte->GetCompteFiltres(), nullptr);
        module->SetDisplayMode(3);
        module->SetShowAverage(true);
        module->DoCmdDefinePeriodLength(3);
        module->Ending();
    }
    ORVCompteFiltresPrefs after;
    compte->GetPrefs(&after);
    EXPECT_EQ(after.displayMode, before.displayMode);
    EXPECT_EQ(after.showAverage, before.showAverage);
    EXPECT_EQ(after.period.end, before.period.end);
    {
        // The counterpart with a registered module: the same mode change and Ending do reach the
        // record, so the unchanged values above come from the missing registration.
        auto module = MakeFiltres(true);
        module->SetDisplayMode(3);
        module->Ending();
    }
    compte->GetPrefs(&after);
    EXPECT_EQ(after.displayMode, 3);
}
