// The group's balance sheet by category over member accounts in memory:
// its period and settings record, its columns and values from the group
// totals, the cells it opens, the categories it types and the category
// commands.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "app/details/ORVUserDetailFilters.h"
#include "app/group/analyses/ORVUserBilan.h"
#include "app/group/analyses/ORVUserBilanTable.h"
#include "app/group/lists/ORVUserResourceSets.h"
#include "framework/core/CPDate.h"
#include "framework/lists/CPTableSelection.h"
#include "framework/lists/CPTableView.h"
#include "system/MacRoman.h"
#include "tests/app/displays/PeriodTableTestSupport.h"
#include "tests/app/group/analyses/CellViewTestSupport.h"
#include "tests/app/group/analyses/UserTotauxTestSupport.h"
#include "tests/app/group/document/ScriptedChooser.h"
#include "tests/framework/dialogs/DialogTestSupport.h"
#include "tests/framework/dialogs/ListTestSupport.h"
#include "tests/framework/ui/CPRecordingHosts.h"
#include "tests/system/FileSystemTestSupport.h"

namespace user_bilan_testing {

using UserBilanSheet = TestSheet<ORVUserBilan>;
using UserSubBilanSheet = TestSheet<ORVUserSubBilan>;

// These IDs belong to the member account's own set. The group has its own IDs, so the tests find
// those by name through GroupID; only Spend and the checks on the member's own set use these
// constants.
constexpr short kLoyer = 1;    // the member's expense category
constexpr short kSalaire = 2;  // the member's receipt category
constexpr short kDivers = 3;   // of no kind
constexpr short kCharges = 4;  // another expense

// The group is built on the temporary folder with one open member, "Courant". The tests add
// operations to that member with Spend, build a sheet over the group with MakeSheet, drive it
// through DoCommand as a menu would, and read back its columns, cells, opened details or stored
// settings. Amounts therefore reach the table by way of the member and the group totals; no test
// writes a value into the table itself.
class UserBilan : public TemporaryFolderTest {
protected:
    void SetUp() override
    {
        // The base comes first because the next line hands its root folder to the group.
        TemporaryFolderTest::SetUp();
        world = std::make_unique<EngineGroup>(root);
        member = &world->AddMember("Courant");
        // The member gets its categories before it is opened. Once Open has run, the same names
        // are found in the group's own set, which is what SetType relies on, so the SetType calls
        // have to stay after Open.
        FakeCompte::AddNamed(member->GetCategories(), kLoyer, "Loyer");
        FakeCompte::AddNamed(member->GetCategories(), kSalaire, "Salaire");
        FakeCompte::AddNamed(member->GetCategories(), kDivers, "Divers");
        FakeCompte::AddNamed(member->GetCategories(), kCharges, "Charges");
        world->Open("Courant");
        // Type 1 is the expense kind and type 2 the receipt kind. Divers and Charges get no type
        // here; a test that needs one sets it, or lets the sheet work it out.
        SetType("Loyer", 1);
        SetType("Salaire", 2);
    }
    void TearDown() override
    {
        // The group is destroyed before the base tears down the folder it was built on.
        world.reset();
        TemporaryFolderTest::TearDown();
    }

    ORVUserPreferences& Group() { return *world->group; }
    ORVUserCategoriesSet& Categories() { return Group().GetCategories(); }
    short GroupID(const char* name) { return Categories().GetResourceID(PStr(name)); }
    // Reads the whole record, changes two fields and writes it back, so the other fields survive.
    // The objective is written every time: a call without the third argument puts it back to 0.
    void SetType(const char* name, TypeOfCategorie type, double objectif = 0)
    {
        Categorie categorie;
        Categories().GetResource(GroupID(name), &categorie);
        categorie.type = type;
        categorie.objectif = objectif;
        Categories().SetResource(GroupID(name), categorie);
    }
    TypeOfCategorie TypeOf(const char* name)
    {
        Categorie categorie;
        Categories().GetResource(GroupID(name), &categorie);
        return categorie.type;
    }
    // An operation of the member, announced.
    void Spend(double amount, short categorie, unsigned short month, unsigned short year, OpStatus status = kOpEngagee)
    {
        // The date is the 15th of the month, well away from the month's edges. Because the
        // operation is announced as well as added, a sheet that is already open shows it at its
        // next read.
        member->AddAndSend(MakeOperation(amount, categorie, month, CPGetDate(15, month, year), status));
    }
    // A sheet is made in two steps: the constructor, then IUserBilan, which must run before any
    // command or read. With `registered` true the group returns the sheet from GetUserBilan and
    // the sheet stores its settings when it ends.
    std::unique_ptr<UserBilanSheet> MakeSheet(bool registered = true, CPWindow* window = nullptr)
    {
        auto sheet = std::make_unique<UserBilanSheet>(Group(), kBilanResultat, Categories(), registered);
        sheet->IUserBilan(window);
        return sheet;
    }
    // Rows are addressed by position, so a test turns the group's category ID into its row on the
    // sheet at hand instead of assuming an order.
    static int RowOf(ORVUserBilan& sheet, short id) { return sheet.GetRows().GetHeaderIndex(id); }
    // `line` selects one of the amounts stacked in a cell, counted from 1. The three null
    // arguments are outputs the caller does not want; the middle one would receive the text face.
    static double Cell(ORVUserBilan& sheet, int row, int column, short line = 1)
    {
        return sheet.GetTable().GetNumData(row, column, line, nullptr, nullptr, nullptr);
    }
    // GetHeaderName is given a real address for the face even when the caller does not ask for it;
    // ownFace takes the value in that case.
    static std::string ColumnName(ORVUserBilan& sheet, int column, unsigned char* face = nullptr)
    {
        unsigned char name[256] = {0};
        unsigned char ownFace = 0;
        sheet.GetColumns().GetHeaderName(column, name, face ? face : &ownFace, nullptr);
        return Bytes(name);
    }
    static void ExpectPeriod(ORVUserBilan& sheet, int beginMonth, int beginYear, int months)
    {
        unsigned short month = 0, year = 0;
        sheet.GetPeriod().GetBeginMonthYear(&month, &year);
        EXPECT_EQ(month, beginMonth);
        EXPECT_EQ(year, beginYear);
        EXPECT_EQ(sheet.GetPeriod().GetNbOfMonths(), months);
    }
    // Reads the record under kBilanResultat whatever kind of sheet wrote it, which lets a test
    // show that all the kinds share one record.
    ORVCompteBilanPrefs Stored()
    {
        ORVCompteBilanPrefs prefs;
        Group().GetPrefs(kBilanResultat, &prefs);
        return prefs;
    }

    // Members are built in the order of declaration, and the next two are initialised from this
    // one, so it has to stay above them.
    PeriodTableEnvironment environment;
    HeldKeysAndBeeps* feedback = environment.feedback;
    SheetWindows& windows = environment.windows;
    std::unique_ptr<EngineGroup> world;
    GroupMemberCompte* member = nullptr;
    CPRecordingDialogs dialogs;
    // Declared after the dialogs it refers to, so that it is destroyed first, while they still
    // exist.
    CPRecordingDialogs::Scope dialogsScope{dialogs};
};

// The period -------------------------------------------------------------------------

TEST_F(UserBilan, ThePeriodCommandsStepAndSizeThePeriodAndRefuseNoMonth)
{
    struct StepCase {
        unsigned short keys;
        unsigned long command;
        int before[3];  // first month, year, months
        int after[3];
    };
    // Command 9114 takes 12 months to 24. Shift changes the length: next makes 12 into 13, while
    // previous leaves a single month at one, so the period never becomes empty. Option moves by
    // one month and crosses the year, January 2024 going back to December 2023. With no key, next
    // moves the twelve-month period on by twelve, to January 2025.
    const StepCase cases[] = {
        {0, 9114, {3, 2024, 12}, {3, 2024, 24}},
        {kModifierShift, kBilanPreviousPeriodCommand, {3, 2024, 1}, {3, 2024, 1}},
        {kModifierShift, kBilanNextPeriodCommand, {1, 2024, 12}, {1, 2024, 13}},
        {kModifierOption, kBilanPreviousPeriodCommand, {1, 2024, 12}, {12, 2023, 12}},
        {0, kBilanNextPeriodCommand, {1, 2024, 12}, {1, 2025, 12}},
    };
    auto sheet = MakeSheet();
    for (const StepCase& c : cases) {
        SCOPED_TRACE(c.command);
        const auto month = static_cast<unsigned short>(c.before[0]), year = static_cast<unsigned short>(c.before[1]);
        // The period starts as one single month and is then stretched to the wanted length, which
        // leaves its beginning where it is.
        sheet->GetPeriod() = CPMonthPeriod(month, year, month, year);
        sheet->GetPeriod().SetNbOfMonths(c.before[2]);
        feedback->keys = c.keys;
        // The count is taken after the period has been set by hand, so that only the command is
        // measured. Each command announces exactly one change, even the Shift case that leaves the
        // period as it was.
        const int changes = sheet->periodChanges;
        ASSERT_TRUE(sheet->DoCommand(c.command));
        ExpectPeriod(*sheet, c.after[0], c.after[1], c.after[2]);
        EXPECT_EQ(sheet->periodChanges, changes + 1);
        // There is one column for each month and one for the total: 12 months give 13 headers.
        EXPECT_EQ(sheet->GetColumns().GetNbOfHeaders(), c.after[2] + 1);
    }
    EXPECT_EQ(ColumnName(*sheet, 1), "Janvier 25");
    EXPECT_EQ(feedback->beeps, 0);

    // No month, typed or given, or a last month past February 2040: a
    // beep, the period stays.
    sheet->GetPeriod() = CPMonthPeriod(1, 2024, 12, 2024);
    {
        // The command asks for the length in a dialog, where the script types 0 in item 4 and
        // clicks item 1. The block ends the fixture before the direct calls that follow, which ask
        // nothing.
        ListDialogFixture asked;
        asked.table.Add(901, QuestionDescription("Demander", kItemTypeEditText));
        asked.factory.scripts.push_back({[](CPRecordingDialogHost& h) {
            h.Item(4)->SetText("0");
            h.ButtonClick(*h.Item(1));
        }});
        sheet->DoCommand(kBilanPeriodLengthCommand);
        ExpectPeriod(*sheet, 1, 2024, 12);
        EXPECT_EQ(feedback->beeps, 1);
    }
    // Called without the dialog, the method still refuses 0, so the check does not depend on where
    // the number came from. This is the second beep.
    sheet->DoCmdDefinePeriodLength(0);
    ExpectPeriod(*sheet, 1, 2024, 12);
    // From January 2039, 24 months would end in December 2040, past the last month allowed. The
    // period keeps its twelve months and the third beep sounds.
    sheet->GetPeriod() = CPMonthPeriod(1, 2039, 12, 2039);
    sheet->DoCmdDefinePeriodLength(24);
    ExpectPeriod(*sheet, 1, 2039, 12);
    EXPECT_EQ(feedback->beeps, 3);
}

TEST_F(UserBilan, OnlyARegisteredSheetWritesTheOneRecordAndTheLastToEndDecidesForEveryKind)
{
    const ORVCompteBilanPrefs before = Stored();
    {
        // An unregistered sheet obeys the same commands and is ended in the same way, but the
        // group does not return it and the stored record must not move.
        auto unregistered = MakeSheet(false);
        EXPECT_EQ(Group().GetUserBilan(kBilanResultat), nullptr);
        unregistered->DoCommand(9102);
        unregistered->DoCommand(kBilanObjectifsCommand);
        unregistered->DoCommand(kBilanNextPeriodCommand);
        unregistered->Ending();
    }
    ORVCompteBilanPrefs after = Stored();
    // Comparing the raw bytes covers every field of the record at once, so a single changed
    // setting is enough to fail.
    EXPECT_EQ(std::memcmp(&after, &before, sizeof after), 0);

    // Two registered sheets of different kinds are open together and are given different modes.
    // Both write to the same record when they end.
    auto result = MakeSheet();
    auto expenses = std::make_unique<UserSubBilanSheet>(Group(), kBilanDepenses, true);
    expenses->IUserBilan(nullptr);
    EXPECT_EQ(Group().GetUserBilan(kBilanResultat), result.get());
    EXPECT_EQ(Group().GetUserBilan(kBilanDepenses), expenses.get());
    result->DoCommand(9103);  // mode 4
    expenses->DoCommand(9101);
    expenses->DoCommand(kBilanObjectifsCommand);
    expenses->DoCommand(kBilanNextPeriodCommand);
    // The order of these two calls decides the outcome. The result sheet writes mode 4 first, then
    // the expenses sheet writes over it with its own mode, its objectives and its period moved on
    // to 2025. Ended the other way round, the record would hold the result sheet's settings.
    result->Ending();
    expenses->Ending();
    result.reset();
    expenses.reset();
    // Once the sheet is ended and destroyed the group must no longer return it, since the pointer
    // would dangle.
    EXPECT_EQ(Group().GetUserBilan(kBilanDepenses), nullptr);
    after = Stored();
    EXPECT_EQ(after.displayMode, kBilanModeRecettesDepenses);
    EXPECT_EQ(after.showObjectifs, 1);
    EXPECT_EQ(CPGetYear(after.period.begin), 2025);
    // Registration governs writing, not reading: this unregistered sheet of a third kind still
    // starts from the mode and the objectives that the expenses sheet left.
    auto income = std::make_unique<UserSubBilanSheet>(Group(), kBilanRecettes, false);
    income->IUserBilan(nullptr);
    EXPECT_EQ(income->GetDisplayMode(), kBilanModeRecettesDepenses);
    EXPECT_TRUE(income->GetShowObjectifs());
}

// Columns and values -------------------------------------------------------------------

TEST_F(UserBilan, TheSummaryColumnsFollowTheObjectivesAndTheCumulRowIsZeroUnderThem)
{
    Spend(-30, kLoyer, 1, 2024);
    Spend(-20, kLoyer, 2, 2024);
    auto sheet = MakeSheet();
    // Twelve months and the total. Showing the objectives adds the average, the objective and the
    // gap as columns 14 to 16, hence 16 headers further down.
    EXPECT_EQ(sheet->GetColumns().GetNbOfHeaders(), 13);
    unsigned char face = 0;
    EXPECT_EQ(ColumnName(*sheet, 13, &face), "Total");
    EXPECT_EQ(face, kCPTableBoldFace);

    sheet->DoCommand(kBilanObjectifsCommand);
    EXPECT_EQ(sheet->GetColumns().GetNbOfHeaders(), 16);
    const char* names[] = {"Moyenne", "Objectif", "Ecart"};
    const unsigned char faces[] = {0, 0, kCPTableBoldFace};
    for (int extra = 0; extra < 3; ++extra) {
        face = 0;
        EXPECT_EQ(ColumnName(*sheet, 14 + extra, &face), names[extra]);
        EXPECT_EQ(face, faces[extra]) << names[extra];
    }
    const int loyer = RowOf(*sheet, GroupID("Loyer"));
    // Asks the table for the face alone. The cells must match their headers: bold under Total and
    // Ecart, plain under Moyenne.
    const auto cellFace = [&](int column) {
        unsigned char f = 0;
        sheet->GetTable().GetNumData(loyer, column, 1, nullptr, &f, nullptr);
        return f;
    };
    EXPECT_EQ(cellFace(13), kCPTableBoldFace);
    EXPECT_EQ(cellFace(16), kCPTableBoldFace);
    EXPECT_EQ(cellFace(14), 0);
    // The cumulative row adds the months up to its own column: -30 in January and -20 in February
    // give -50 in column 2. Columns 13 to 16 are not months, so there is nothing to run up and the
    // row gives 0 there, whereas the total row does show -50 under Total.
    EXPECT_EQ(sheet->GetTable().GetNumCumul(2, 1, nullptr, nullptr, nullptr), -50);
    for (int column = 13; column <= 16; ++column)
        EXPECT_EQ(sheet->GetTable().GetNumCumul(column, 1, nullptr, nullptr, nullptr), 0) << column;
    EXPECT_EQ(sheet->GetTable().GetNumTotal(13, 1, nullptr, nullptr, nullptr), -50);

    // Mode 1 colours by the sign: 0 takes the receipts colour, -1 the
    // expenses colour.
    RGBColor recette{}, depense{};
    Group().GetColor(2, &recette, nullptr);
    Group().GetColor(1, &depense, nullptr);
    // If the two colours were the same, the comparisons below would pass whichever one the table
    // picked.
    ASSERT_FALSE(recette.red == depense.red && recette.green == depense.green && recette.blue == depense.blue);
    RGBColor color{};
    sheet->GetTable().SetupCellStyle(1, 0, &color, nullptr, nullptr);
    EXPECT_EQ(color.red, recette.red);
    EXPECT_EQ(color.green, recette.green);
    sheet->GetTable().SetupCellStyle(1, -1, &color, nullptr, nullptr);
    EXPECT_EQ(color.red, depense.red);
    EXPECT_EQ(color.green, depense.green);
}

TEST_F(UserBilan, TheObjectiveCountsAsReconciledAndTheGapIsTheAverageLessIt)
{
    // The objective is a monthly amount with the sign of an expense, -1000. The operations add
    // twelve reconciled lines of -200 and one planned line of -120 in March, so each choice of
    // statuses gives a different average.
    SetType("Loyer", 1, -1000);
    for (unsigned short month = 1; month <= 12; ++month)
        Spend(-200, kLoyer, month, 2024, kOpPointee);
    Spend(-120, kLoyer, 3, 2024, kOpPrevue);
    auto sheet = MakeSheet();
    sheet->DoCommand(kBilanObjectifsCommand);
    const int loyer = RowOf(*sheet, GroupID("Loyer"));
    // Reconciled only: 2,400 over 12 months.
    sheet->SetShowStatus(false, false, true);
    // The last flag of SetShowStatus is the reconciled one. The total is 12 times -200, or -2400,
    // and the average -2400 / 12 = -200. The gap is -200 - (-1000) = 800, positive because less
    // was spent than the objective allows.
    EXPECT_DOUBLE_EQ(Cell(*sheet, loyer, 13), -2400);
    EXPECT_DOUBLE_EQ(Cell(*sheet, loyer, 14), -200);
    EXPECT_DOUBLE_EQ(Cell(*sheet, loyer, 15), -1000);
    EXPECT_DOUBLE_EQ(Cell(*sheet, loyer, 16), 800);
    // Reconciled amounts hidden: no objective, the gap is the average.
    sheet->SetShowStatus(true, true, false);
    // Only the planned -120 is left, and -120 / 12 = -10. The objective is shown with the
    // reconciled amounts, so it reads 0 here and the gap is -10 - 0 = -10.
    EXPECT_DOUBLE_EQ(Cell(*sheet, loyer, 14), -10);
    EXPECT_DOUBLE_EQ(Cell(*sheet, loyer, 15), 0);
    EXPECT_DOUBLE_EQ(Cell(*sheet, loyer, 16), -10);

    // A change of an operation reaches the table at its next read.
    Spend(-60, kLoyer, 4, 2024, kOpPrevue);
    // April also holds a reconciled -200, which is still hidden, so the cell shows the new planned
    // amount alone. No refresh is asked of the sheet.
    EXPECT_DOUBLE_EQ(Cell(*sheet, loyer, 4), -60);
}

// Opening cells ------------------------------------------------------------------------

TEST_F(UserBilan, ACellOpensTheDetailOfItsLineAndTheGapAndTheCumulSummaryOpenNothing)
{
    auto sheet = MakeSheet();
    sheet->DoCommand(kBilanObjectifsCommand);
    sheet->DoCommand(9104);  // mode 5
    ORVUserBilanTable& table = sheet->GetTable();
    const short loyerID = GroupID("Loyer");
    const int loyer = RowOf(*sheet, loyerID);

    std::unique_ptr<CPCellViewer> opened = table.OpenCell(loyer, 5, 3, false);  // May, line N-2
    auto* month = dynamic_cast<ORVUserBilanCatMonthDetailFilter*>(opened.get());
    ASSERT_NE(month, nullptr);
    EXPECT_EQ(month->month, 5);
    EXPECT_EQ(month->year, 2022);
    EXPECT_EQ(month->categorieID, loyerID);
    EXPECT_EQ(month->statusMask, 7);

    // The total column covers every month of the line's year, so it opens a filter over a span of
    // months and not the single-month one.
    opened = table.OpenCell(loyer, 13, 2, false);  // Total, line N-1
    auto* months = dynamic_cast<ORVUserBilanCatMonthsDetailFilter*>(opened.get());
    ASSERT_NE(months, nullptr);
    EXPECT_EQ(months->firstYear, 2023);
    EXPECT_EQ(months->lastMonth, 12);

    EXPECT_EQ(table.OpenCell(loyer, 16, 1, false), nullptr);  // Ecart
    const int categories = sheet->GetRowsSet().GetResourcesCount();
    // The cumulative row lies two rows past the last category and has no category of its own. Its
    // March cell therefore opens all the categories from January to March, the same months its
    // amount adds up.
    auto cumul = table.OpenCell(categories + 2, 3, 1, false);
    auto* upToMarch = dynamic_cast<ORVUserBilanCatsMonthsDetailFilter*>(cumul.get());
    ASSERT_NE(upToMarch, nullptr);
    EXPECT_EQ(upToMarch->firstMonth, 1);
    EXPECT_EQ(upToMarch->lastMonth, 3);
    for (int column = 13; column <= 16; ++column)
        EXPECT_EQ(table.OpenCell(categories + 2, column, 1, false), nullptr) << column;
    EXPECT_EQ(table.OpenCell(categories + 3, 1, 1, false), nullptr);

    // Mode 3: a line keeps its own status; mode 2: its own direction.
    sheet->DoCommand(9102);
    opened = table.OpenCell(loyer, 1, 2, false);
    EXPECT_EQ(dynamic_cast<ORVDetailFilter&>(*opened).statusMask, 2);
    sheet->DoCommand(9101);
    opened = table.OpenCell(loyer, 1, 1, false);
    EXPECT_EQ(dynamic_cast<ORVDetailFilter&>(*opened).montantType, kMontantDebit);
}

TEST_F(UserBilan, ACellChosenInTheViewOpensItsCategorysMonthInEitherOrientation)
{
    CPRecordingHostFactory hosts;
    // The host factory is global, so the earlier one is kept and put back at the end. The inner
    // block destroys the view and the sheet before that happens.
    CPHostFactory* previous = CPSetHostFactory(&hosts);
    {
        auto sheet = MakeSheet();
        CellChoosingTableView view(sheet->GetTable(), sheet->GetTopLeft(), sheet->GetColumns(), sheet->GetRows());
        // The sheet is given a plain pointer to a view on the stack. The view is declared later
        // and so destroyed first, which is why the pointer is set back to null before the block
        // ends.
        sheet->SetTableView(&view);
        short categorie = 0;
        unsigned short month = 0;
        // Copies the category and the month out of the viewer and keeps no pointer to it. A viewer
        // of another type leaves both values at 0, and the checks then fail.
        view.seen = [&](CPCellViewer& viewer) {
            if (auto* opened = dynamic_cast<ORVUserBilanCatMonthDetailFilter*>(&viewer)) {
                categorie = opened->categorieID;
                month = opened->month;
            }
        };
        // The swap is made once and stays in force, so the plain orientation has to come first.
        for (bool swapped : {false, true}) {
            if (swapped)
                view.DoSwapRowsAndColumns();
            for (const auto& [name, chosenMonth] : {std::pair<const char*, int>{"Loyer", 5}, {"Salaire", 3}}) {
                // Cleared before each choice, so that a value left by the one before cannot pass
                // for a new answer.
                categorie = 0;
                month = 0;
                // The month and the category row are passed in the same order in both passes; only
                // the flag tells Choose that the axes are exchanged. The category and month opened
                // must not change with the orientation.
                EXPECT_NE(view.Choose(chosenMonth, RowOf(*sheet, GroupID(name)), 1, swapped), 0)
                    << name << " swapped " << swapped;
                EXPECT_EQ(categorie, GroupID(name)) << name << " swapped " << swapped;
                EXPECT_EQ(month, chosenMonth) << name << " swapped " << swapped;
            }
        }
        sheet->SetTableView(nullptr);
    }
    CPSetHostFactory(previous);
}

TEST_F(UserBilan, TheObjectiveCellAsksAFormulaAndTextThatIsNoneBeeps)
{
    auto sheet = MakeSheet();
    sheet->DoCommand(kBilanObjectifsCommand);
    const int loyer = RowOf(*sheet, GroupID("Loyer"));
    dialogs.shown.clear();  // the walk's progress
    // Each opening of the cell uses up one typed text and one answer. The first text is a formula,
    // -100 * 12 = -1200; the second is no number at all.
    dialogs.typed = {"-100*12", "douze"};
    dialogs.answers = {true, true};
    // The objective cell stores what is typed instead of opening a detail, so null is the expected
    // result even when it succeeds.
    EXPECT_EQ(sheet->GetTable().OpenCell(loyer, 15, 1, false), nullptr);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].message, "Objectif mensuel pour Loyer (ex: -1000) ?");
    Categorie categorie;
    Categories().GetResource(GroupID("Loyer"), &categorie);
    EXPECT_DOUBLE_EQ(categorie.objectif, -1200);
    // The second text cannot be evaluated: the cell beeps once and the category keeps -1200.
    sheet->GetTable().OpenCell(loyer, 15, 1, false);
    Categories().GetResource(GroupID("Loyer"), &categorie);
    EXPECT_DOUBLE_EQ(categorie.objectif, -1200);
    EXPECT_EQ(feedback->beeps, 1);
}

// Categories ------------------------------------------------------------------------------

TEST_F(UserBilan, CategoriesOfNoKindTakeOneFromTheirLastTwoYears)
{
    SetType("Divers", 0);
    SetType("Salaire", 0);
    // Both Divers lines must be counted: -40 + 40 = 0, and a sum of zero gives the expense kind.
    // If the line of August 2022 were left out, the sum would be +40 and the kind 2. Salaire has
    // only its +10 and becomes a receipt.
    Spend(-40, kDivers, 8, 2022);
    Spend(40, kDivers, 5, 2024);  // exactly 0 over the 24 months
    Spend(10, kSalaire, 5, 2023);
    auto sheet = MakeSheet();
    // Making the sheet is what gives the categories their kinds; nothing else is asked of it.
    // Loyer has no operations and keeps the kind it had.
    EXPECT_EQ(TypeOf("Divers"), 1);
    EXPECT_EQ(TypeOf("Salaire"), 2);
    EXPECT_EQ(TypeOf("Loyer"), 1);
}

TEST_F(UserBilan, EachKindHasItsTitleModuleTypeAndWindowCommand)
{
    // Titles are written in UTF-8 and converted for the comparison, since the window's name is
    // held in Mac Roman.
    const struct {
        TypeOfBilan kind;
        const char* title;  // UTF-8
        unsigned int type;
        unsigned long command;
    } kinds[] = {
        {kBilanResultat, "Groupe (Suivi du résultat par mois)", 'eBil', 2012},
        {kBilanDepenses, "Groupe (Suivi des dépenses par mois)", 'eBiD', 2017},
        {kBilanRecettes, "Groupe (Suivi des recettes par mois)", 'eBiR', 2018},
        {kBilanEpargne, "Groupe (Suivi de l'épargne par mois)", 'eBiE', 2019},
    };
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.title);
        std::unique_ptr<ORVUserBilan> sheet;
        // The result kind is the only one built from the general class with the group's categories
        // passed in. The other three go through the sub-sheet class, which is told only its kind.
        if (k.kind == kBilanResultat)
            sheet = std::make_unique<UserBilanSheet>(Group(), k.kind, Categories(), true);
        else
            sheet = std::make_unique<UserSubBilanSheet>(Group(), k.kind, true);
        sheet->IUserBilan(nullptr);
        EXPECT_EQ(Group().GetUserBilan(k.kind), sheet.get());
        EXPECT_EQ(sheet->GetModuleType(), k.type);
        ASSERT_NE(windows.made, nullptr);
        unsigned char title[256] = {0};
        EXPECT_EQ(Bytes(windows.made->GetName(title)), Utf8ToMacRoman(k.title));
        // The answer is false for all four commands, so the test looks at `enabled`. It starts
        // true, which means that the three commands of the other kinds pass only if the sheet
        // turns them off.
        for (unsigned long command : {2012UL, 2017UL, 2018UL, 2019UL}) {
            bool enabled = true, checked = true;
            EXPECT_FALSE(sheet->GetCommandState(command, &enabled, &checked));
            EXPECT_EQ(enabled, command == k.command) << command;
        }
    }
}

TEST_F(UserBilan, GroupingSelectedCategoriesMergesThemAndTheMembersLinesFollowTheChosenRow)
{
    Spend(-30, kLoyer, 2, 2024);
    Spend(-12, kCharges, 2, 2024);
    SetType("Charges", 1);
    CPRecordingHostFactory hosts;
    CPHostFactory* previous = CPSetHostFactory(&hosts);
    {
        auto sheet = MakeSheet();
        CPTableView view(sheet->GetTable(), sheet->GetTopLeft(), sheet->GetColumns(), sheet->GetRows(), nullptr,
                         nullptr, 1, 0, 0, 600, 300, 0);
        view.ITableView();
        sheet->SetTableView(&view);
        const short loyer = GroupID("Loyer"), charges = GroupID("Charges");
        bool enabled = true, checked = false;
        // The sheet knows the command, hence the true answer, but has it disabled while no row is
        // selected.
        ASSERT_TRUE(sheet->GetCommandState(kUserSheetGroupCommand, &enabled, &checked));
        EXPECT_FALSE(enabled);
        // The first click, with no key, selects Loyer alone; the second adds Charges because the
        // Command key is held. Two selected categories are enough to enable the command.
        view.GetSelection()->SelectRow(RowOf(*sheet, loyer), 0);
        view.GetSelection()->SelectRow(RowOf(*sheet, charges), kModifierCommand);
        ASSERT_TRUE(sheet->GetCommandState(kUserSheetGroupCommand, &enabled, &checked));
        EXPECT_TRUE(enabled);
        // The command asks which category to keep, and the script answers with Loyer's group ID.
        // Nothing passes the chooser to the sheet, so it must exist before the command runs.
        ScriptedChooser chooser;
        chooser.picks = {loyer};
        ASSERT_TRUE(sheet->DoCommand(kUserSheetGroupCommand));
        // The category that was not chosen leaves the group's set. The same merge has to reach
        // each member's set, checked next by the member's own IDs.
        EXPECT_FALSE(Categories().ResourceExists(charges));
        // The member merged its own "Charges" into its "Loyer" (a removal
        // alone would have kept it, used as it is, and its lines would have
        // left the table under no group category).
        EXPECT_FALSE(member->GetCategories().ResourceExists(kCharges));
        EXPECT_TRUE(member->GetCategories().ResourceExists(kLoyer));
        sheet->SetTableView(nullptr);
    }
    CPSetHostFactory(previous);
}

}  // namespace user_bilan_testing
