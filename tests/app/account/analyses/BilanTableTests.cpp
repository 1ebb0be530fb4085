// The balance sheet's table: the value of each line of a cell by display
// mode, the extra columns, the Total and Cumul rows, the rules a cell opens
// by, the rows of each kind of sheet and how the table follows the totals.

#include "tests/app/account/analyses/BilanTestSupport.h"

#include <algorithm>
#include <random>

#include "framework/core/CPDefines.h"

namespace {

// Turns a category's id into its row. A row's place depends on the kind of sheet and changes with
// the categories, so tests ask for it and don't write it down.
int RowOf(ORVCompteBilan& sheet, short id)
{
    return sheet.GetRows().GetHeaderIndex(id);
}

}  // namespace

using BilanTable = BilanFixture;

TEST_F(BilanTable, ModeOneSumsTheCategoryAndTheTotalAndCumulRowsFollowTheMonths)
{
    // Two categories in March and one of them again in April, so the sums along a row, down a
    // column and over the months all differ.
    Feed(kAlimentation, 3, 2024, -30);
    Feed(kSalaire, 3, 2024, 50);
    Feed(kAlimentation, 4, 2024, -10, kOpPointee);
    auto sheet = MakeBilan();
    const int alimentation = RowOf(*sheet, kAlimentation);
    ASSERT_GT(alimentation, 0);
    EXPECT_EQ(Cell(*sheet, alimentation, 3), -30);
    EXPECT_EQ(Cell(*sheet, alimentation, 13), -40);  // Total
    // March adds -30 and 50, which makes 20. The Cumul row then carries this into April: 20 - 10 =
    // 10.
    EXPECT_EQ(Total(*sheet, 3), 20);
    EXPECT_EQ(Cumul(*sheet, 4), 10);
    EXPECT_EQ(Cumul(*sheet, 13), 0);  // no running total past the months
    // The Total column of the Total row: -40 for food and 50 for the salary.
    EXPECT_EQ(Total(*sheet, 13), 10);

    // Mode 2: expenses on line 1, receipts on line 2.
    sheet->DoCommand(9101);
    const int salaire = RowOf(*sheet, kSalaire);
    // Each amount goes to one line and leaves the other at 0, so a receipt is never mixed into the
    // expenses of its row.
    EXPECT_EQ(Cell(*sheet, alimentation, 3, 1), -30);
    EXPECT_EQ(Cell(*sheet, alimentation, 3, 2), 0);
    EXPECT_EQ(Cell(*sheet, salaire, 3, 1), 0);
    EXPECT_EQ(Cell(*sheet, salaire, 3, 2), 50);
    EXPECT_EQ(Total(*sheet, 3, 2), 50);
}

TEST_F(BilanTable, ModeThreeSplitsTheStatusesAndAHiddenStatusReadsZero)
{
    // Three different amounts in the same cell, so each line shows which status it was read from.
    Feed(kLoyer, 2, 2024, -5, kOpPrevue);
    Feed(kLoyer, 2, 2024, -7, kOpEngagee);
    Feed(kLoyer, 2, 2024, -11, kOpPointee);
    auto sheet = MakeBilan();
    sheet->DoCommand(9102);
    const int loyer = RowOf(*sheet, kLoyer);
    EXPECT_EQ(Cell(*sheet, loyer, 2, 1), -5);
    EXPECT_EQ(Cell(*sheet, loyer, 2, 2), -7);
    EXPECT_EQ(Cell(*sheet, loyer, 2, 3), -11);

    ASSERT_TRUE(sheet->DoCommand(1900));  // planned hidden
    EXPECT_FALSE(sheet->ShowPrevu());
    EXPECT_EQ(Cell(*sheet, loyer, 2, 1), 0);
    EXPECT_EQ(Cell(*sheet, loyer, 2, 2), -7);
    EXPECT_EQ(sheet->GetTable().GetCellOpening(1).statusMask, 0);
    EXPECT_EQ(sheet->GetTable().GetCellOpening(0).statusMask, 6);
}

TEST_F(BilanTable, ModesFourAndFiveReadTheSameMonthsOneAndTwoYearsEarlier)
{
    // The same month in three years with three amounts, so a value tells which year it was read
    // from.
    Feed(kAlimentation, 3, 2024, -4);
    Feed(kAlimentation, 3, 2023, -12);
    Feed(kAlimentation, 3, 2022, -20);
    auto sheet = MakeBilan();
    sheet->DoCommand(9103);
    const int row = RowOf(*sheet, kAlimentation);
    EXPECT_EQ(Cell(*sheet, row, 3, 1), -4);
    EXPECT_EQ(Cell(*sheet, row, 3, 2), -12);
    // Mode 4 shows two lines but reads two years back too.
    EXPECT_EQ(Cell(*sheet, row, 3, 3), -20);
    EXPECT_EQ(Cell(*sheet, row, 13, 2), -12);

    // Without a key held, the step below moves by the whole twelve months. The sheet then shows
    // 2023, and each line reads one year further back than before.
    feedback->keys = 0;
    sheet->DoCommand(kBilanPreviousPeriodCommand);
    EXPECT_EQ(Cell(*sheet, row, 3, 1), -12);
    sheet->DoCommand(9104);
    EXPECT_EQ(Cell(*sheet, row, 3, 2), -20);
}

TEST_F(BilanTable, OverOneMonthTheAverageIsTheTotalAndTheObjectiveShowsWhileReconciledAmountsDo)
{
    // The last argument is the category's objective, positive for the receipt and negative for the
    // expense.
    AddCategorie(6, "Prime", kCategorieRecette, 100);
    AddCategorie(7, "Courses", kCategorieDepense, -80);
    Feed(6, 1, 2024, 30, kOpPointee);
    auto sheet = MakeBilan();
    sheet->DoCmdDefinePeriodLength(1);
    sheet->SetShowObjectifs(true);
    // One month, then Total, Moyenne, Objectif and Ecart.
    ASSERT_EQ(sheet->GetColumns().GetNbOfHeaders(), 5);
    const int prime = RowOf(*sheet, 6), courses = RowOf(*sheet, 7);
    EXPECT_EQ(Cell(*sheet, prime, 2), 30);   // Total
    // The average over one month is 30 / 1, the same as Total. Ecart is then 30 - 100 = -70, so
    // falling short of a receipt's objective shows as a negative number.
    EXPECT_EQ(Cell(*sheet, prime, 3), 30);   // Moyenne
    EXPECT_EQ(Cell(*sheet, prime, 4), 100);  // Objectif
    EXPECT_EQ(Cell(*sheet, prime, 5), -70);  // Ecart

    // Each call of this command flips the reconciled amounts, so the second one below puts them
    // back before mode 2 is tried.
    sheet->DoCommand(1902);  // reconciled hidden
    EXPECT_EQ(Cell(*sheet, prime, 4), 0);
    sheet->DoCommand(1902);

    sheet->DoCommand(9101);
    EXPECT_EQ(Cell(*sheet, prime, 4, 1), 0);
    EXPECT_EQ(Cell(*sheet, prime, 4, 2), 100);
    EXPECT_EQ(Cell(*sheet, courses, 4, 1), -80);
    EXPECT_EQ(Cell(*sheet, courses, 4, 2), 0);
}

TEST_F(BilanTable, ACellOpensWithTheStatusesAmountsAndYearOfItsLine)
{
    struct Case {
        short mode;
        short line;
        unsigned short mask;
        MontantType kind;
        short yearOffset;
    };
    const Case cases[] = {
        {1, 0, 7, kMontantBoth, 0},  {2, 1, 7, kMontantDebit, 0}, {2, 2, 7, kMontantCredit, 0},
        {3, 2, 2, kMontantBoth, 0},  {3, 0, 7, kMontantBoth, 0},  {4, 0, 7, kMontantBoth, 0},
        {4, 2, 7, kMontantBoth, -1}, {5, 3, 7, kMontantBoth, -2},
    };
    auto sheet = MakeBilan();
    for (const Case& c : cases) {
        sheet->SetDisplayMode(c.mode);
        const ORVBilanCellOpening opening = sheet->GetTable().GetCellOpening(c.line);
        EXPECT_EQ(opening.statusMask, c.mask) << c.mode << "/" << c.line;
        EXPECT_EQ(opening.montantType, c.kind) << c.mode << "/" << c.line;
        EXPECT_EQ(opening.yearOffset, c.yearOffset) << c.mode << "/" << c.line;
    }

    // Cell to data: the column's month and year, the row's category.
    unsigned short month = 0, year = 0;
    short id = 0;
    const int row = RowOf(*sheet, kLoyer);
    sheet->DoCmdDefinePeriodLength(24);
    // A cell is given as column, then row. Column 14 is two months past the first twelve, so
    // February 2025.
    EXPECT_TRUE(sheet->GetTable().CellToData(CPCell(14, row), 0, &month, &year, &id));
    EXPECT_EQ(month, 2);
    EXPECT_EQ(year, 2025);
    EXPECT_EQ(id, kLoyer);
    // The year offset is added to the column's year, 2025 - 2 = 2023, and the category stays as it
    // was.
    EXPECT_TRUE(sheet->GetTable().CellToData(CPCell(14, row), -2, &month, &year, &id));
    EXPECT_EQ(year, 2023);
    // With 24 months, column 25 is Total and has no month. Row 99 doesn't exist and column 0 lies
    // before the first month, so these give no data either.
    EXPECT_FALSE(sheet->GetTable().CellToData(CPCell(25, row), 0, &month, &year, &id));
    EXPECT_FALSE(sheet->GetTable().CellToData(CPCell(1, 99), 0, &month, &year, &id));
    EXPECT_FALSE(sheet->GetTable().CellToData(CPCell(0, row), 0, &month, &year, &id));
}

TEST_F(BilanTable, EachKindListsItsCategoriesAndACategoryChangingKindMovesBetweenOpenSheets)
{
    auto expenses = MakeSubBilan(kBilanDepenses);
    auto receipts = MakeSubBilan(kBilanRecettes);
    auto savings = MakeSubBilan(kBilanEpargne);
    EXPECT_EQ(RowNames(*expenses), (std::vector<std::string>{"Alimentation", "Loyer"}));
    // "Divers", of no kind, is in no kind's sheet until the whole sheet
    // opens and gives it one: without movement, an expense.
    auto all = MakeBilan();
    EXPECT_EQ(RowNames(*all).size(), 5u);
    EXPECT_EQ(RowNames(*expenses), (std::vector<std::string>{"Alimentation", "Loyer", "Divers"}));
    SetCategorieType(kDivers, kCategorieEpargne);
    EXPECT_EQ(RowNames(*receipts), (std::vector<std::string>{"Salaire"}));
    std::vector<std::string> savingsRows = RowNames(*savings);
    // Sorted because the test is about which rows a sheet holds, not about the order in which a
    // moved category arrives.
    std::sort(savingsRows.begin(), savingsRows.end());
    EXPECT_EQ(savingsRows, (std::vector<std::string>{"Divers", "Livret"}));

    Feed(kLoyer, 5, 2024, -700);
    EXPECT_EQ(Total(*expenses, 5), -700);
    // Changing the kind moves the row and its amounts between sheets that are already open. The
    // -700 leaves the expenses' total, now 0, and keeps its sign in the receipts'.
    SetCategorieType(kLoyer, kCategorieRecette);
    EXPECT_EQ(RowNames(*expenses), (std::vector<std::string>{"Alimentation"}));
    std::vector<std::string> receiptRows = RowNames(*receipts);
    std::sort(receiptRows.begin(), receiptRows.end());
    EXPECT_EQ(receiptRows, (std::vector<std::string>{"Loyer", "Salaire"}));
    EXPECT_EQ(Total(*expenses, 5), 0);
    EXPECT_EQ(Total(*receipts, 5), -700);
}

TEST_F(BilanTable, OperationsWithoutCategoryCountNowhereAndAReloadShowsTheReloadedTotals)
{
    auto sheet = MakeBilan();
    // Operations are written through the account here, not fed to the totals, so they can be
    // loaded again from it after the reset.
    auto add = [&](double amount, short categorie) {
        Operation op;
        op.date = CPGetDate(10, 3, 2024);
        op.mois = 3;
        op.montant = amount;
        op.categorie = categorie;
        op.status = kOpEngagee;
        unsigned int position = 0;
        compte->AddOperation(op, &position, false);
    };
    add(-10, kAlimentation);
    // Category 0 means none. The -99 has no row, and it isn't added to the Total row or the Total
    // column either, which stay at -10.
    add(-99, 0);
    EXPECT_EQ(Total(*sheet, 3), -10);
    EXPECT_EQ(Total(*sheet, 13), -10);

    // Emptying the totals must show at once in the open sheet, with no command given to it.
    // Loading the account again brings back the same -10.
    compte->GetTotaux()->Reset();
    EXPECT_EQ(Cell(*sheet, RowOf(*sheet, kAlimentation), 3), 0);
    compte->GetTotaux()->LoadCompte(compte->AsTotauxCompte(), false);
    EXPECT_EQ(Cell(*sheet, RowOf(*sheet, kAlimentation), 3), -10);
    EXPECT_EQ(Total(*sheet, 3), -10);
}

TEST_F(BilanTable, ManyChangesRefillTheTableOnceAtTheNextRead)
{
    auto sheet = MakeBilan();
    EXPECT_EQ(Total(*sheet, 3), 0);
    // The first read has filled the table. Without this check, finding it stale after the changes
    // would prove nothing.
    ASSERT_TRUE(sheet->GetTable().IsBufferValid());
    for (int i = 0; i < 10000; ++i)
        Feed(kAlimentation, 3, 2024, -1);
    sheet->DoCommand(9101);
    // The engaged amounts are hidden and then shown again. The two cancel out, so the sum read
    // below still counts every change.
    sheet->DoCommand(1901);
    sheet->DoCommand(1901);
    // No refill ran for any of them...
    EXPECT_FALSE(sheet->GetTable().IsBufferValid());
    // ...and the next read sees them all.
    EXPECT_EQ(Total(*sheet, 3, 1), -10000);
    EXPECT_TRUE(sheet->GetTable().IsBufferValid());
}

TEST_F(BilanTable, TheDisplayCurrencyConvertsAndTheAccountsOwnShowsTheAmountsAsTheyAre)
{
    const DeviseCode euro = AddDevise(1, "EUR", "Euro", 1);
    const DeviseCode dollar = AddDevise(2, "USD", "Dollar", 2);
    Feed(kLoyer, 3, 2024, -30);
    auto sheet = MakeBilan();
    DevisePopUp popUp;
    // The sheet keeps a plain pointer to this local object, so the sheet must go first, which the
    // reset further down sees to.
    sheet->popUp = &popUp;
    const int row = RowOf(*sheet, kLoyer);

    // The value is set before the command, as a choice in the pop-up would do, because the command
    // reads it from there.
    popUp.value = 2;  // the dollar, chosen in the pop-up
    ASSERT_TRUE(sheet->DoCommand(kBilanDeviseCommand));
    EXPECT_EQ(sheet->GetDeviseCode(), dollar);
    EXPECT_EQ(popUp.title, "Dollar");
    // The dollar was added with 2 and the euro with 1, so -30 is shown as -15.
    EXPECT_EQ(Cell(*sheet, row, 3), -15);

    // The other direction: a currency set by code moves the pop-up's value, so the control and the
    // sheet agree.
    sheet->SetDeviseCode(euro);
    EXPECT_EQ(popUp.value, 1);
    EXPECT_EQ(Cell(*sheet, row, 3), -30);
    sheet->Ending();
    sheet.reset();
    ORVCompteBilanPrefs stored;
    compte->GetPrefs(kBilanResultat, &stored);
    EXPECT_EQ(stored.devise, euro);
}

// Every line of every mode by its number, lines past the mode's last
// included: its name and the name's colour, its symbol and the symbol's
// colour, and the colour its values take; then the bold cells.
TEST_F(BilanTable, EachLineIsNamedMarkedAndColouredByTheModeAndTheTotalsAreBold)
{
    // Group colour n is (1000 + n, 2000 + n, 3000 + n); the colour a call
    // leaves alone stays (7, 7, 7).
    for (unsigned short id = 0; id < kUserColorsCount; ++id)
        group->ColorTable().items[id].color =
            RGBColor{static_cast<unsigned short>(1000 + id), static_cast<unsigned short>(2000 + id),
                     static_cast<unsigned short>(3000 + id)};
    const RGBColor untouched{7, 7, 7};
    // Reads a colour back into its number in the group's table, or -1 if the call left it alone.
    // Green and blue are checked against red, so a colour mixed from two entries is caught.
    const auto colourID = [&](const RGBColor& c) {
        if (c.red == untouched.red && c.green == untouched.green && c.blue == untouched.blue)
            return -1;
        EXPECT_EQ(c.green, c.red + 1000);
        EXPECT_EQ(c.blue, c.red + 2000);
        return c.red - 1000;
    };
    Feed(kAlimentation, 3, 2024, -30);
    Feed(kSalaire, 3, 2024, 50);
    auto sheet = MakeBilan();
    // A negative, a positive and an empty cell, to cover each outcome of colouring by sign.
    const int expense = RowOf(*sheet, kAlimentation), receipt = RowOf(*sheet, kSalaire);
    const int empty = RowOf(*sheet, kLoyer);

    struct Case {
        short mode;
        short line;
        const char* name;  // UTF-8
        int nameColour;
        unsigned char symbol;
        int valueColour;  // -1: by sign, 2 at or above 0, else 1
    };
    const Case cases[] = {
        {1, 1, "Montant", 0, ' ', -1},      {1, 2, "Montant", 0, ' ', -1},      {1, 4, "Montant", 0, ' ', -1},
        {2, 1, "Dépense", 1, 'D', 1},       {2, 2, "Recette", 2, 'R', 2},       {2, 3, "Recette", 2, 'R', 2},
        {3, 1, "Prévu", 3, '?', 3},         {3, 2, "Engagé", 4, 0xA5, 4},       {3, 3, "Pointé", 5, 0xC3, 5},
        {3, 4, "Pointé", 5, 0xC3, 5},       {4, 1, "Période N", 8, 'N', 8},     {4, 2, "Période N-1", 9, '1', 9},
        {4, 3, "Période N-1", 9, '1', 9},   {5, 1, "Période N", 8, 'N', 8},     {5, 2, "Période N-1", 9, '1', 9},
        {5, 3, "Période N-2", 10, '2', 10}, {5, 4, "Période N-2", 10, '2', 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " line " << c.line);
        sheet->SetDisplayMode(c.mode);
        ORVCompteBilanTable& table = sheet->GetTable();
        unsigned char name[256] = {0};
        RGBColor colour = untouched;
        table.GetLineName(c.line, name, &colour);
        EXPECT_EQ(Bytes(name), Utf8ToMacRoman(c.name));
        EXPECT_EQ(colourID(colour), c.nameColour);
        // The colour is put back before each call. Otherwise the one left by the call before could
        // pass for an answer.
        colour = untouched;
        EXPECT_EQ(table.GetLineSymbol(c.line, &colour), c.symbol);
        EXPECT_EQ(colourID(colour), c.nameColour) << "the symbol in the name's colour";
        for (const int row : {expense, receipt, empty}) {
            colour = untouched;
            const double value = table.GetNumData(row, 3, c.line, &colour, nullptr, nullptr);
            // Zero counts as positive, so the empty cell takes colour 2 when colouring goes by
            // sign.
            const int byValue = c.valueColour >= 0 ? c.valueColour : (value >= 0 ? 2 : 1);
            EXPECT_EQ(colourID(colour), byValue) << "row " << row << ", " << value;
        }
        colour = untouched;
        table.GetNumTotal(3, c.line, &colour, nullptr, nullptr);
        EXPECT_NE(colourID(colour), -1) << "the Total row in a line's colour";
    }
    // Mode 1 colours by sign: both colours come out.
    sheet->SetDisplayMode(kBilanModeMontants);
    RGBColor colour = untouched;
    EXPECT_LT(sheet->GetTable().GetNumData(expense, 3, 1, &colour, nullptr, nullptr), 0);
    EXPECT_EQ(colourID(colour), 1);
    EXPECT_GT(sheet->GetTable().GetNumData(receipt, 3, 1, &colour, nullptr, nullptr), 0);
    EXPECT_EQ(colourID(colour), 2);

    // Outside the modes: name and colour left as they were, the framework's
    // symbol.
    sheet->SetDisplayMode(6);
    unsigned char name[256] = {0};
    // The name is filled in beforehand, so that a call writing nothing can be told from one that
    // writes an empty name.
    SetPascal(name, "x");
    colour = untouched;
    sheet->GetTable().GetLineName(1, name, &colour);
    EXPECT_EQ(Bytes(name), "x");
    EXPECT_EQ(colourID(colour), -1);
    EXPECT_EQ(sheet->GetTable().GetLineSymbol(1, &colour), 0);
    EXPECT_EQ(colourID(colour), -1);

    // Bold: the Total and Ecart columns and the Total and Cumul rows.
    sheet->SetDisplayMode(kBilanModeMontants);
    sheet->SetShowObjectifs(true);
    ASSERT_EQ(sheet->GetColumns().GetNbOfHeaders(), 16);
    for (int column = 1; column <= 16; ++column) {
        SCOPED_TRACE(column);
        // Total is column 13 and Ecart column 16. The average and the objective between them stay
        // plain.
        const bool bold = column == 13 || column == 16;
        unsigned char face = 0;
        sheet->GetTable().GetNumData(expense, column, 1, nullptr, &face, nullptr);
        EXPECT_EQ(face == kCPTableBoldFace, bold);
        // Cleared before each read so that a bold face left by the previous call doesn't count for
        // this one.
        face = 0;
        unsigned char header[256] = {0};
        sheet->GetColumns().GetHeaderName(column, header, &face, nullptr);
        EXPECT_EQ(face == kCPTableBoldFace, bold) << Bytes(header);
        face = 0;
        sheet->GetTable().GetNumTotal(column, 1, nullptr, &face, nullptr);
        EXPECT_EQ(face, kCPTableBoldFace);
        face = 0;
        sheet->GetTable().GetNumCumul(column, 1, nullptr, &face, nullptr);
        EXPECT_EQ(face, kCPTableBoldFace);
    }
}

// The rounding of results answers what CPArrondi answers, to the bit, on
// sums of amounts and on the averages between them.
TEST(BilanRounding, ResultsRoundAsCPArrondiDoes)
{
    // The fixed seed gives the same draws at each run with a given standard library, so a failure
    // can be seen again.
    std::mt19937 random(5);
    // Whole cents, up to 500,000.00 either way. They are divided by 100 afterwards, so the amounts
    // are like those of an account.
    std::uniform_int_distribution<long long> cents(-50000000, 50000000);
    std::uniform_int_distribution<int> months(1, 24);
    for (short decimals : {0, 1, 2, 3}) {
        for (int i = 0; i < 5000; ++i) {
            // Seven amounts are added as doubles, so the sum carries the small binary errors that
            // rounding has to cope with.
            double sum = 0;
            for (int k = 0; k < 7; ++k)
                sum += cents(random) / 100.0;
            // Besides the sum, its average and its opposite, the fixed values try amounts around a
            // half cent, which a double can't hold exactly, and one so small that it rounds to
            // zero.
            for (const double value : {sum, sum / months(random), -sum, 0.005, -0.015, 1e-7}) {
                const double expected = CPArrondi(value, static_cast<unsigned short>(decimals));
                const double rounded = ORVCompteBilanTable::RoundResult(value, decimals);
                // Results must match to the bit, except for zero: 0 and -0 are equal but differ in
                // their sign bit, so both being zero is accepted.
                ASSERT_EQ(std::memcmp(&expected, &rounded, sizeof expected) == 0 || (expected == 0 && rounded == 0),
                          true)
                    << value << " at " << decimals << ": " << expected << " / " << rounded;
            }
        }
    }
}
