// The cross table of categories by assignments over an account whose
// operations are written through it: its rows and columns, the three
// totalizers' months, VAT and currency, its title, the selection rule and
// the commands' states, what its cells open and the filters' names, and
// the maintenance of categories and assignments from its headers.

#include "tests/app/account/analyses/AffectationsTestSupport.h"
#include "tests/framework/ui/CPRecordingHosts.h"

#include "app/account/analyses/ORVCompteBilanCroise.h"
#include "app/account/analyses/ORVCompteBilanCroiseFilters.h"
#include "framework/lists/CPTableSelection.h"
#include "framework/lists/CPTableView.h"
#include "framework/persistence/CPResourceSet.h"

#include <deque>

namespace {

// The display's part: no currency pop-up; the module's own PeriodChanged.
class Croise : public ORVCompteBilanCroise {
public:
    using ORVCompteBilanCroise::ORVCompteBilanCroise;
    CPMenuControlController* GetDeviseMenuControl() override { return nullptr; }
};

// Fixture of the cross table tests. The static helpers turn a category or assignment id into a
// header index before a cell is read, so a test doesn't depend on the order in which the headers
// are sorted.
class BilanCroise : public AffectationsFixture {
protected:
    // The module is handed out after ICompteBilanCroise has run, so a test starts from an
    // initialised one and can read its headers and cells at once.
    std::unique_ptr<Croise> MakeCroise(bool registered = true)
    {
        auto module = std::make_unique<Croise>(*compte, registered);
        module->ICompteBilanCroise(nullptr);
        return module;
    }
    // Reads the value alone. The three null arguments are the optional outputs, the colour, the
    // type face and a last one these tests leave out. Rows, columns and lines count from 1.
    static double At(ORVCompteBilanCroise& module, int row, int column, short line = 1)
    {
        return module.GetTable().GetNumData(row, column, line, nullptr, nullptr, nullptr);
    }
    static double TotalRow(ORVCompteBilanCroise& module, int column, short line = 1)
    {
        return module.GetTable().GetNumTotal(column, line, nullptr, nullptr, nullptr);
    }
    static int Row(ORVCompteBilanCroise& module, short categorie) { return module.GetRows().GetHeaderIndex(categorie); }
    static int Column(ORVCompteBilanCroise& module, short affectation)
    {
        return module.GetColumns().GetHeaderIndex(affectation);
    }
    // Both flags start false and the result of GetCommandState is dropped, so a command the module
    // leaves unanswered reads as disabled and unmarked.
    static bool Enabled(ORVCompteBilanCroise& module, unsigned long command, bool* checked = nullptr)
    {
        bool enabled = false, marked = false;
        module.GetCommandState(command, &enabled, &marked);
        if (checked)
            *checked = marked;
        return enabled;
    }
};

TEST_F(BilanCroise, WithoutCategoriesOrAssignmentsTheCrossingOfTheUndefinedHeadersHoldsTheOperationsOfNeither)
{
    // Both sets are emptied before the module is made. Each axis is then left with the undefined
    // header at index 1 and Total at index 2.
    for (short id : {kAlimentation, kLoyer, kSalaire, kLivret, kDivers})
        compte->GetCategories().RemoveResource(id);
    for (short id : {kVacances, kTravaux, kVoiture})
        compte->GetAffectations().RemoveResource(id);
    Write(-50, 0, 3);
    Write(-70, 0, 4);
    // The period is January to December 2024, so this amount must stay out: -50 and -70 give the
    // -120 expected below, not -1120.
    Write(-1000, 0, 3, 2023);  // before the period
    auto module = MakeCroise();
    EXPECT_EQ(module->GetModuleType(), static_cast<unsigned int>('eBiA'));
    ASSERT_EQ(module->GetRows().GetNbOfHeaders(), 2);
    ASSERT_EQ(module->GetColumns().GetNbOfHeaders(), 2);
    unsigned char name[256] = {0};
    module->GetRows().GetHeaderName(1, name, nullptr, nullptr);
    EXPECT_EQ(Bytes(name), Utf8ToMacRoman("Non défini"));
    module->GetRows().GetHeaderName(2, name, nullptr, nullptr);
    EXPECT_EQ(Bytes(name), "Total");
    EXPECT_EQ(At(*module, 1, 1), -120);
    EXPECT_EQ(At(*module, 1, 2), -120) << "the Total column";
    EXPECT_EQ(TotalRow(*module, 2), -120);
}

TEST_F(BilanCroise, EachCellCrossesItsCategoryWithItsAssignmentAndUnknownIdsShowNowhere)
{
    // The arguments of Write are the amount, the assignment, the month, the year, the status and
    // the category. A seventh, used further down, is the VAT part of the amount.
    Write(-100, kVacances, 3, 2024, kOpEngagee, kAlimentation);
    Write(-40, kVacances, 5, 2024, kOpPrevue, kLoyer);
    Write(-25, 0, 6, 2024, kOpEngagee, kAlimentation);
    Write(-7, 99, 6, 2024, kOpEngagee, kAlimentation);  // an assignment the set lacks
    auto module = MakeCroise();
    const int food = Row(*module, kAlimentation), rent = Row(*module, kLoyer);
    // The undefined header is the last of the data headers, so their count is also its index, and
    // Total comes right after it.
    const int trip = Column(*module, kVacances), none = module->GetColumns().GetNbOfDataHeaders();
    const int total = none + 1;
    EXPECT_EQ(At(*module, food, trip), -100);
    EXPECT_EQ(At(*module, rent, trip), -40);
    EXPECT_EQ(At(*module, food, none), -25);
    // -100 under the trip and -25 without assignment make -125. The -7 written on assignment 99
    // has no column and isn't added to the Total column either.
    EXPECT_EQ(At(*module, food, total), -125) << "the unknown assignment shows in no cell";
    ExtMontantSet counted;
    // The totalizer is asked directly by its pair of ids, without going through headers, which is
    // how an amount that no cell shows can still be read.
    module->GetTotaux().GetTotaux(kAlimentation, 99, &counted);
    EXPECT_EQ(static_cast<double>(counted), -7) << "though the totalizer counts it";
    // The Total row adds the categories of one column: -100 for food and -40 for rent.
    EXPECT_EQ(TotalRow(*module, trip), -140);

    // Bold totals.
    unsigned char face = 0;
    module->GetTable().GetNumData(food, total, 1, nullptr, &face, nullptr);
    EXPECT_EQ(face, kCPTableBoldFace);
    face = 0;
    module->GetTable().GetNumTotal(trip, 1, nullptr, &face, nullptr);
    EXPECT_EQ(face, kCPTableBoldFace);

    // Mode 3, planned hidden: the planned line is empty.
    module->SetDisplayMode(3);
    module->SetShowStatus(false, true, true);
    EXPECT_EQ(At(*module, rent, trip, 1), 0);
    module->SetShowStatus(true, true, true);
    EXPECT_EQ(At(*module, rent, trip, 1), -40);
    EXPECT_EQ(At(*module, rent, trip, 2), 0);
}

TEST_F(BilanCroise, TheEarlierYearsTotalizersCountTheSameMonthsAndVatChangesEveryLine)
{
    // Each amount includes its VAT, given last: -120 with -20 counts as -100 before tax. The four
    // dates fall on both sides of a new year, because the period set below runs from November to
    // February.
    Write(-120, kTravaux, 11, 2022, kOpEngagee, kLoyer, -20);
    Write(-60, kTravaux, 2, 2023, kOpEngagee, kLoyer, -10);
    Write(-12, kTravaux, 12, 2023, kOpEngagee, kLoyer, -2);
    Write(-24, kTravaux, 1, 2025, kOpEngagee, kLoyer, -4);
    auto module = MakeCroise();
    // The period is changed in place through the reference, which by itself announces nothing
    // here, so PeriodChanged is called right after it.
    module->GetPeriod() = CPMonthPeriod(11, 2024, 2, 2025);
    module->PeriodChanged();
    unsigned short m1 = 0, y1 = 0, m2 = 0, y2 = 0;
    // Totalizers 1 and 2 keep the same months and go back one and two years. Both ends move, so a
    // period lying over two calendar years still does so: November 2024 to February 2025 becomes
    // November 2023 to February 2024.
    module->GetTotaux(1).GetPeriod(&m1, &y1, &m2, &y2);
    EXPECT_EQ(std::vector<int>({m1, y1, m2, y2}), std::vector<int>({11, 2023, 2, 2024}));
    module->GetTotaux(2).GetPeriod(&m1, &y1, &m2, &y2);
    EXPECT_EQ(std::vector<int>({m1, y1, m2, y2}), std::vector<int>({11, 2022, 2, 2023}));

    module->SetDisplayMode(5);
    const int row = Row(*module, kLoyer), column = Column(*module, kTravaux);
    // Before tax, January 2025 gives -24 + 4 = -20, December 2023 gives -12 + 2 = -10, and
    // November 2022 with February 2023 gives -100 - 50 = -150.
    EXPECT_EQ(At(*module, row, column, 1), -20);
    EXPECT_EQ(At(*module, row, column, 2), -10);
    EXPECT_EQ(At(*module, row, column, 3), -150);
    // With VAT included the amounts count in full. The third line becomes -120 - 60 = -180, which
    // shows that the command reaches the earlier years' totalizers as well as the current one.
    ASSERT_TRUE(module->DoCommand(kAffectationsTTCCommand));
    EXPECT_EQ(At(*module, row, column, 1), -24);
    EXPECT_EQ(At(*module, row, column, 2), -12);
    EXPECT_EQ(At(*module, row, column, 3), -180);
    bool checked = false;
    EXPECT_TRUE(Enabled(*module, kAffectationsTTCCommand, &checked));
    EXPECT_TRUE(checked);
}

TEST_F(BilanCroise, WithoutADisplayCurrencyNothingConvertsAndAChosenOneConvertsFromTheAccountsCurrency)
{
    const DeviseCode euro = AddDevise(1, "EUR", "Euro", 1);
    const DeviseCode dollar = AddDevise(2, "USD", "Dollar", 2);
    // The account itself is kept in dollars, so showing it in euros needs a conversion, while the
    // module without a chosen currency must give back the amount as it was written.
    compte->devise = dollar;
    Write(-30, kVacances, 3, 2024, kOpEngagee, kLoyer);
    auto module = MakeCroise();
    auto sheet = MakeBilan();
    const int row = Row(*module, kLoyer), column = Column(*module, kVacances);
    EXPECT_EQ(At(*module, row, column), -30);
    module->SetDeviseCode(euro);
    // This has to be checked before the next cell is read, since reading a value refills the
    // buffer and makes it valid again.
    EXPECT_FALSE(module->GetTable().IsBufferValid()) << "'MODU' 1 makes the cells stale";
    sheet->SetDeviseCode(euro);
    // The expected value comes from the balance sheet over the same account, not from a written
    // number, so the two tables must convert alike. Column 3 is March.
    const double sheetValue = BilanFixture::Cell(*sheet, sheet->GetRows().GetHeaderIndex(kLoyer), 3);
    // Guards the comparison below: if neither module converted, both would give -30 and the
    // equality would hold for nothing.
    EXPECT_NE(sheetValue, -30);
    EXPECT_DOUBLE_EQ(At(*module, row, column), sheetValue);
}

TEST_F(BilanCroise, TheTitleNamesTheMonthsAndTheYearOnceOrEachMonthsYear)
{
    auto module = MakeCroise();
    EXPECT_EQ(Title(*module), Utf8ToMacRoman("Courant (Suivi croisé) - Janvier/Décembre 2024"));
    module->GetPeriod() = CPMonthPeriod(10, 2024, 3, 2025);
    module->PeriodChanged();
    EXPECT_EQ(Title(*module), Utf8ToMacRoman("Courant (Suivi croisé) - Octobre 2024/Mars 2025"));
    // The period of October to March is six months long, and the next one starts where it ended:
    // April to September 2025. Both ends are in one year again, so the title goes back to writing
    // the year once.
    module->GoToNextPeriod();
    EXPECT_EQ(Title(*module), Utf8ToMacRoman("Courant (Suivi croisé) - Avril/Septembre 2025"));

    // 9107 is marked by the settings and changes nothing.
    bool checked = true;
    EXPECT_TRUE(Enabled(*module, kBilanObjectifsCommand, &checked));
    EXPECT_FALSE(checked);
    const int columns = module->GetColumns().GetNbOfHeaders();
    // The command is accepted, hence the true result, yet neither the number of columns nor the
    // flag moves.
    ASSERT_TRUE(module->DoCommand(kBilanObjectifsCommand));
    EXPECT_EQ(module->GetColumns().GetNbOfHeaders(), columns);
    EXPECT_FALSE(module->GetShowObjectifs());
}

TEST_F(BilanCroise, ARowIsACategoryAColumnAnAssignmentAndTheUndefinedOrTotalHeadersNeither)
{
    auto module = MakeCroise();
    ModuleView<ORVCompteBilanCroise> shown(*module);
    // These four commands all need a real category or assignment under the selection, so one list
    // serves for the refused and the accepted cases.
    const unsigned long commands[] = {kBilanDeleteCommand, kBilanCroiseEditCommand, kBilanCroiseRenameCommand,
                                      kBilanCroiseGroupCommand};
    // The last data header is the undefined one and the next is Total. Neither stands for a
    // resource that could be edited, renamed, grouped or deleted.
    const int undefinedRow = module->GetRows().GetNbOfDataHeaders();
    for (int row : {undefinedRow, undefinedRow + 1}) {
        shown.Select(kCPTableRowsSelection, {row});
        for (unsigned long command : commands)
            EXPECT_FALSE(Enabled(*module, command)) << command << " on row " << row;
    }
    const int undefinedColumn = module->GetColumns().GetNbOfDataHeaders();
    shown.Select(kCPTableColumnsSelection, {undefinedColumn + 1});
    for (unsigned long command : commands)
        EXPECT_FALSE(Enabled(*module, command)) << command << " on the Total column";

    short id = 0;
    shown.Select(kCPTableRowsSelection, {Row(*module, kSalaire)});
    ASSERT_TRUE(module->GetSelectedCategorie(&id));
    EXPECT_EQ(id, kSalaire);
    // A selected row gives a category and leaves no assignment selected, which is what tells the
    // commands which of the two sets to work on.
    EXPECT_FALSE(module->AffectationSelected());
    shown.Select(kCPTableColumnsSelection, {Column(*module, kTravaux)});
    ASSERT_TRUE(module->GetSelectedAffectation(&id));
    EXPECT_EQ(id, kTravaux);
    for (unsigned long command : commands)
        EXPECT_TRUE(Enabled(*module, command)) << command;

    // Swapped: a selected column is a category, a row an assignment.
    shown.view.DoSwapRowsAndColumns();
    // Row still returns the category's header index. After the swap the same index is used to
    // select a column, because the headers keep their numbering and only change sides.
    shown.Select(kCPTableColumnsSelection, {Row(*module, kLoyer)});
    ASSERT_TRUE(module->GetSelectedCategorie(&id));
    EXPECT_EQ(id, kLoyer);
    shown.Select(kCPTableRowsSelection, {Column(*module, kVoiture)});
    ASSERT_TRUE(module->GetSelectedAffectation(&id));
    EXPECT_EQ(id, kVoiture);
}

template <class Filter>
std::vector<int> MonthsOf(const Filter* filter)
{
    // Begin month, begin year, end month and end year, in the order CPMonthPeriod takes them. The
    // filter is read without a check, so a cell that opened with another type of filter must not
    // reach this point.
    return {filter->firstMonth, filter->firstYear, filter->lastMonth, filter->lastYear};
}

TEST_F(BilanCroise, CellsOpenTheirPairTheirCategoryTheirAssignmentOrEverythingOverTheirYears)
{
    auto module = MakeCroise();
    ORVCompteBilanCroiseTable& table = module->GetTable();
    const int food = Row(*module, kAlimentation), trip = Column(*module, kVacances);
    const int undefinedRow = module->GetRows().GetNbOfDataHeaders(), totalRow = undefinedRow + 1;
    const int undefinedColumn = module->GetColumns().GetNbOfDataHeaders(), totalColumn = undefinedColumn + 1;

    auto pair = table.OpenCell(food, trip, 0, true);
    // The type of the filter tells which case the cell fell in, so the cast is checked before its
    // fields are read.
    auto* both = As<ORVCompteBilanCroiseDetailFilter>(pair);
    ASSERT_NE(both, nullptr);
    EXPECT_EQ(both->categorieID, kAlimentation);
    EXPECT_EQ(both->affectationID, kVacances);
    EXPECT_EQ(MonthsOf(both), std::vector<int>({1, 2024, 12, 2024}));
    EXPECT_EQ(both->filterKind, kORVCompteBilanFilterKind);
    EXPECT_TRUE(both->ht);
    EXPECT_TRUE(both->sousOpsSeparees);

    // Under the undefined and Total columns there is no assignment to narrow by, and the cell
    // opens its category alone. The rows below follow the same rule for the assignment.
    for (int column : {undefinedColumn, totalColumn}) {
        auto categorie = table.OpenCell(food, column, 0, false);
        ASSERT_NE(As<ORVCompteBilanCroiseCategorieDetailFilter>(categorie), nullptr) << column;
        EXPECT_EQ(As<ORVCompteBilanCroiseCategorieDetailFilter>(categorie)->categorieID, kAlimentation);
    }
    for (int row : {undefinedRow, totalRow}) {
        auto affectation = table.OpenCell(row, trip, 0, false);
        ASSERT_NE(As<ORVCompteBilanCroiseAffectationDetailFilter>(affectation), nullptr) << row;
        EXPECT_EQ(As<ORVCompteBilanCroiseAffectationDetailFilter>(affectation)->affectationID, kVacances);
    }
    // When neither header names a resource, all four crossings open the filter without category or
    // assignment.
    for (int row : {undefinedRow, totalRow})
        for (int column : {undefinedColumn, totalColumn})
            EXPECT_NE(As<ORVCompteBilanCroiseTotalDetailFilter>(table.OpenCell(row, column, 0, false)), nullptr);

    module->SetDisplayMode(4);
    EXPECT_EQ(MonthsOf(As<ORVCompteBilanCroiseDetailFilter>(table.OpenCell(food, trip, 2, false))),
              std::vector<int>({1, 2023, 12, 2023}));
    module->SetDisplayMode(5);
    EXPECT_EQ(MonthsOf(As<ORVCompteBilanCroiseDetailFilter>(table.OpenCell(food, trip, 3, false))),
              std::vector<int>({1, 2022, 12, 2022}));
    module->SetDisplayMode(3);
    EXPECT_EQ(As<ORVCompteBilanCroiseDetailFilter>(table.OpenCell(food, trip, 2, false))->statusMask, 2);
    module->SetShowStatus(true, false, true);
    EXPECT_EQ(As<ORVCompteBilanCroiseDetailFilter>(table.OpenCell(food, trip, 2, false))->statusMask, 0);
    module->SetDisplayMode(2);
    EXPECT_EQ(As<ORVCompteBilanCroiseDetailFilter>(table.OpenCell(food, trip, 1, false))->montantType, kMontantDebit);
    module->SetDisplayTTC(true);
    auto withVat = table.OpenCell(food, trip, 2, false);
    EXPECT_EQ(As<ORVCompteBilanCroiseDetailFilter>(withVat)->montantType, kMontantCredit);
    EXPECT_EQ(As<ORVCompteBilanCroiseDetailFilter>(withVat)->tvaFilter, kTvaFilterTTC);
    EXPECT_FALSE(As<ORVCompteBilanCroiseDetailFilter>(withVat)->ht);
}

TEST_F(BilanCroise, AnOpenCrossDetailsNameFollowsItsCategorysRenameAndLosesItWhenItGoes)
{
    ORVBilanCroiseFilterSpan span{true, 7, kMontantBoth, kTvaFilterHT, 1, 2024, 12, 2024};
    // The filter is built straight from the account and the two ids, without a table, and the same
    // object is asked for its name before the rename, after it and after the removal.
    ORVCompteBilanCroiseDetailFilter filter(*compte, kLoyer, kTravaux, span);
    unsigned char name[256] = {0};
    EXPECT_NE(Bytes(filter.GetFilterName(name)).find("Loyer, Travaux"), std::string::npos) << Bytes(name);
    // A Pascal string: the length byte 5, then five letters. The literal is cut in two because B
    // and a are hexadecimal digits, and a single literal would take them into the \x escape.
    unsigned char renamed[] =
        "\x05"
        "Bails";
    compte->GetCategories().SetResourceName(kLoyer, renamed);
    EXPECT_NE(Bytes(filter.GetFilterName(name)).find("Bails, Travaux"), std::string::npos) << Bytes(name);
    compte->GetCategories().RemoveResource(kLoyer);
    const std::string left = Bytes(filter.GetFilterName(name));
    EXPECT_EQ(left.find("Bails"), std::string::npos) << left;
    EXPECT_NE(left.find("Travaux"), std::string::npos) << left;
}

TEST_F(BilanCroise, MaintenanceGroupsRenamesAndDeletesTheSelectedCategoryElseTheSelectedAssignment)
{
    // Write returns the operation's position, kept so that the category and assignment of that
    // very operation can be read again after each merge.
    const unsigned int food = Write(-10, kVacances, 3, 2024, kOpEngagee, kAlimentation);
    const unsigned int rent = Write(-20, kTravaux, 3, 2024, kOpEngagee, kLoyer);
    // Livret is used by a split line alone.
    const unsigned int shared = Write(-50, kVoiture, 3, 2024, kOpEngagee, kDivers);
    // A split line of -5 inside the -50 operation, whose own category is another. Looking at the
    // operations' categories alone would find Livret unused.
    SousOperation line;
    line.montant = -5;
    line.mois = 3;
    line.categorie = kLivret;
    unsigned int linePosition = 0;
    compte->AddSousOperation(shared, line, &linePosition);
    auto module = MakeCroise();
    ModuleView<ORVCompteBilanCroise> shown(*module);

    shown.Select(kCPTableRowsSelection, {Row(*module, kLivret)});
    // The command counts as handled even when the deletion is refused, so the proof lies in the
    // category still being there and in the single message shown.
    ASSERT_TRUE(module->DoCommand(kBilanDeleteCommand));
    EXPECT_TRUE(compte->GetCategories().ResourceExists(kLivret));
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].message,
              Utf8ToMacRoman("Impossible de supprimer cette catégorie, elle est utilisée dans Courant !"));

    // Grouped into the chosen one of the selection.
    shown.Select(kCPTableRowsSelection, {Row(*module, kAlimentation), Row(*module, kLoyer)});
    // The pick is queued before the command, which asks for it while it runs. The chosen category
    // stays, the other selected one goes, and its operations take the chosen id.
    chooser.picks.push_back(kLoyer);
    ASSERT_TRUE(module->DoCommand(kBilanCroiseGroupCommand));
    EXPECT_FALSE(compte->GetCategories().ResourceExists(kAlimentation));
    EXPECT_EQ(Refs().At(food).categorie, kLoyer);
    EXPECT_EQ(Refs().At(rent).categorie, kLoyer);
    EXPECT_EQ(At(*module, Row(*module, kLoyer), Column(*module, kVacances)), -10) << "the table follows";

    // Another category's name, once confirmed, merges.
    shown.Select(kCPTableRowsSelection, {Row(*module, kSalaire)});
    // Typing a name that already belongs to Loyer makes the rename a merge: Salaire disappears
    // instead of two categories sharing one name.
    dialogs.typed = {"Loyer"};
    ASSERT_TRUE(module->DoCommand(kBilanCroiseRenameCommand));
    EXPECT_FALSE(compte->GetCategories().ResourceExists(kSalaire));

    // The same for assignments.
    shown.Select(kCPTableColumnsSelection, {Column(*module, kVoiture)});
    dialogs.typed = {"Travaux"};
    ASSERT_TRUE(module->DoCommand(kBilanCroiseRenameCommand));
    EXPECT_FALSE(compte->GetAffectations().ResourceExists(kVoiture));
    EXPECT_EQ(Refs().At(shared).affectation, kTravaux);
    shown.Select(kCPTableColumnsSelection, {Column(*module, kVacances), Column(*module, kTravaux)});
    // This time the pick is Vacances, so Travaux goes. The rent operation, written on Travaux,
    // must have followed to Vacances.
    chooser.picks.push_back(kVacances);
    ASSERT_TRUE(module->DoCommand(kBilanCroiseGroupCommand));
    EXPECT_TRUE(compte->GetAffectations().ResourceExists(kVacances));
    EXPECT_FALSE(compte->GetAffectations().ResourceExists(kTravaux));
    EXPECT_EQ(Refs().At(rent).affectation, kVacances);
}

}  // namespace
