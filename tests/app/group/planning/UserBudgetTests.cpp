// The group's budget over a member account in memory: its lines and values
// by mode, the formulas, copies and pastes that change budgeted amounts and
// their undo, the edit field's echo of the selection, the cells' notes and
// the details its cells open.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/details/ORVUserDetailFilters.h"
#include "app/group/lists/ORVUserResourceSets.h"
#include "app/group/planning/ORVBudgetActions.h"
#include "app/group/planning/ORVUserBudget.h"
#include "app/totals/ORVTotaux.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPScrapBook.h"
#include "framework/core/CPStringUtils.h"
#include "framework/lists/CPTableSelection.h"
#include "framework/lists/CPTableView.h"
#include "system/Clipboard.h"
#include "system/LocaleFormat.h"
#include "tests/app/application/ORVRecordingRecordDialogs.h"
#include "tests/app/application/ORVRecordingSmallNoteWindows.h"
#include "tests/app/displays/PeriodTableTestSupport.h"
#include "tests/app/group/planning/PlanningTestSupport.h"
#include "tests/app/group/analyses/UserTotauxTestSupport.h"
#include "tests/framework/core/CPRecordingDialogs.h"
#include "tests/framework/ui/CPRecordingHosts.h"
#include "tests/system/FileSystemTestSupport.h"

namespace user_budget_testing {

using BudgetSheet = TestSheet<ORVUserBudget>;

// Runs the budget's sheet over a group with one open member account and checks what its table,
// commands, edit field and notes do with the amounts. AddPoste ties a budget item to a category,
// Spend supplies the realised side and the totals hold the budgeted side. MakeSheet then builds
// the sheet over the twelve months of 2024. Commands act on the selection of a SheetView, which is
// declared after its sheet so that it goes first. Results are read from the table through Cell, or
// from the group through Budget and Formula, which shows whether a change was really stored.
constexpr short kLoyer = 1;
constexpr short kCourses = 2;
// Budget items have ids in their own set, apart from the member's category ids above.
constexpr short kPosteLogement = 10;
constexpr short kPosteVie = 11;

class UserBudget : public TemporaryFolderTest {
protected:
    void SetUp() override
    {
        TemporaryFolderTest::SetUp();
        // French separators: a comma before the decimals.
        SetLocaleSeparatorsForTesting({",", "\u00A0"});
        // Goes with each change of the locale's separators, in TearDown too. Amounts typed or
        // shown below, such as 42,5 and -20,00, depend on the comma.
        CPResetSystemSeparatorsForTesting();
        // Copies and pastes go through a clipboard in memory, so a test neither reads nor replaces
        // what the user has copied.
        previousClipboard = InstallClipboard(MakeMemoryClipboard());
        world = std::make_unique<EngineGroup>(root);
        member = &world->AddMember("Courant");
        // The account gets its categories before it is opened in the group; its part in the budget
        // is checked only after that.
        FakeCompte::AddNamed(member->GetCategories(), kLoyer, "Loyer");
        FakeCompte::AddNamed(member->GetCategories(), kCourses, "Courses");
        world->Open("Courant");
        world->Check("Courant", kORVUserBudgetKind, true);
    }
    void TearDown() override
    {
        // The sheets are locals of the test bodies, so they are already gone when the group they
        // refer to is deleted.
        world.reset();
        InstallClipboard(std::move(previousClipboard));
        ResetLocaleSeparators();
        CPResetSystemSeparatorsForTesting();
        TemporaryFolderTest::TearDown();
    }

    ORVUserPreferences& Group() { return *world->group; }
    ORVTotaux& Totaux() { return *Group().GetTotaux(); }
    // A budget item grouping the group's category of that name.
    void AddPoste(short id, const char* name, const char* categorie)
    {
        CPArray_T<BudgetItem> months(5);
        Group().GetPostes().AddResource(id, PStr(name), Poste(), months, nullptr);
        // The category is looked up by name in the group's set, because kLoyer and kCourses are
        // the member's ids. With a null name the item groups nothing.
        if (categorie)
            Group().GetPostes().SetSupResourceID(Group().GetCategories().GetResourceID(PStr(categorie)), id);
    }
    // Negative amounts are expenses. Each operation is dated the 15th of its month in 2024, and it
    // is sent on to the group as well as added to the account.
    void Spend(double amount, short categorie, unsigned short month, OpStatus status = kOpEngagee)
    {
        member->AddAndSend(MakeOperation(amount, categorie, month, CPGetDate(15, month, 2024), status));
    }
    std::unique_ptr<BudgetSheet> MakeSheet(bool registered = true)
    {
        // A registered sheet is the one the group returns from GetUserBudget.
        auto sheet = std::make_unique<BudgetSheet>(Group(), registered);
        sheet->IUserBudget(nullptr);
        // Twelve months give twelve columns, with Total as the 13th. The period is written in
        // place through the reference, so the table is told afterwards that its cells changed.
        sheet->GetPeriod() = CPMonthPeriod(1, 2024, 12, 2024);
        sheet->GetTable().CellsChanged();
        return sheet;
    }
    static double Cell(ORVUserBudget& sheet, int row, int column, short line, RGBColor* color = nullptr,
                       unsigned char* face = nullptr)
    {
        return sheet.GetTable().GetNumData(row, column, line, color, face, nullptr);
    }
    // Asks the totals rather than the table, so it sees what was stored whatever the sheet
    // displays.
    double Budget(short poste, unsigned short month) { return Totaux().GetBudgetValue(poste, month, 2024); }
    // Tells a month with nothing kept, which gives the marker text, from one whose kept formula is
    // empty, which gives an empty string.
    std::string Formula(short poste, unsigned short month)
    {
        PosteExtraItem extra(month, 2024);
        if (!Group().GetBudgetExtra(poste, month, 2024, &extra))
            return "<none>";
        return Bytes(extra.formula);
    }
    // One action serves both directions: once undone it is still the last action, and it then
    // supplies the redo text. Without an action the result is empty.
    static std::string UndoText(ORVUserBudget& sheet)
    {
        CPActionHandler& handler = sheet.GetActionHandler();
        unsigned char text[256] = {0};
        if (CPAction* action = handler.GetLastAction()) {
            if (handler.CanUndo())
                action->GetUndoText(text);
            else if (handler.CanRedo())
                action->GetRedoText(text);
        }
        return Bytes(text);
    }
    static bool Enabled(ORVUserBudget& sheet, unsigned long command)
    {
        bool enabled = false, checked = false;
        sheet.GetCommandState(command, &enabled, &checked);
        return enabled;
    }
    // Keeps the alerts alone, in the order shown, so other recorded dialogs do not disturb the
    // counts.
    std::vector<std::string> Alerts() const
    {
        std::vector<std::string> texts;
        for (const CPRecordingDialogs::Shown& shown : dialogs.shown)
            if (shown.kind == CPRecordingDialogs::Kind::Alert)
                texts.push_back(shown.message);
        return texts;
    }

    using SheetView = PlanningSheetView<ORVUserBudget>;

    std::unique_ptr<Clipboard> previousClipboard;
    // Declared before `feedback` and `dialogs`, which point into it.
    PlanningEnvironment planning;
    HeldKeysAndBeeps* feedback = planning.feedback;
    CPRecordingDialogs& dialogs = planning.dialogs;
    std::unique_ptr<EngineGroup> world;
    // Not owned: it points to the account added to `world` and is valid only as long as that
    // lives.
    GroupMemberCompte* member = nullptr;
    ORVRecordingRecordDialogs recordDialogs;
    ORVRecordingRecordDialogs::Scope recordDialogsScope{recordDialogs};
};

// The table ---------------------------------------------------------------------------------

TEST_F(UserBudget, WithoutBudgetItemsOnlyTheTotalAndCumulRowsShow)
{
    auto sheet = MakeSheet();
    EXPECT_EQ(sheet->GetRows().GetNbOfHeaders(), 2);
    // Twelve months and Total.
    EXPECT_EQ(sheet->GetColumns().GetNbOfHeaders(), 13);
    // With no item above it, Total is row 1.
    EXPECT_EQ(Cell(*sheet, 1, 1, 1), 0);
}

TEST_F(UserBudget, TheBudgetModeSetsRealisedAgainstBudgetedWhateverTheStatusesShown)
{
    AddPoste(kPosteLogement, "Logement", "Loyer");
    Spend(-600, kLoyer, 1);
    // The status differs from January's operation, so the mode by status further down can tell the
    // two apart.
    Spend(-240, kLoyer, 2, kOpPointee);
    auto sheet = MakeSheet();
    Totaux().SetBudgetValue(kPosteLogement, 1, 2024, -500);
    // The amount was set on the totals directly, after the sheet was built, so the table has to be
    // told.
    sheet->GetTable().CellsChanged();
    SheetView shown(*sheet);
    EXPECT_EQ(shown.view.GetNbOfLines(), 3);

    RGBColor ecart{}, depense{}, recette{};
    Group().GetColor(1, &depense, nullptr);
    Group().GetColor(2, &recette, nullptr);
    // If both colours were the same, finding the expense colour on the difference would prove
    // nothing.
    ASSERT_FALSE(depense.red == recette.red && depense.green == recette.green && depense.blue == recette.blue);
    EXPECT_EQ(Cell(*sheet, 1, 1, 1), -600);
    EXPECT_EQ(Cell(*sheet, 1, 1, 2), -500);
    // Realised less budgeted: -600 - (-500) = -100. With no status shown the realised part is 0,
    // and the same line gives 0 - (-500) = 500.
    EXPECT_EQ(Cell(*sheet, 1, 1, 3, &ecart), -100);
    EXPECT_TRUE(ecart.red == depense.red && ecart.green == depense.green && ecart.blue == depense.blue);
    // Total: bold; the realised total of both months.
    unsigned char face = 0;
    // Column 13 is Total: -600 and -240 make -840.
    EXPECT_EQ(Cell(*sheet, 1, 13, 1, nullptr, &face), -840);
    EXPECT_EQ(face, kCPTableBoldFace);

    // No status shown: nothing realised, the budget as it is.
    sheet->SetShowStatus(false, false, false);
    EXPECT_EQ(Cell(*sheet, 1, 1, 1), 0);
    EXPECT_EQ(Cell(*sheet, 1, 1, 2), -500);
    EXPECT_EQ(Cell(*sheet, 1, 1, 3), 500);

    // The average: 14 columns, the total over the 12 months; the Cumul row
    // is empty under Total and Moyenne.
    sheet->SetShowStatus(true, true, true);
    sheet->SetShowAverage(true);
    EXPECT_EQ(sheet->GetColumns().GetNbOfHeaders(), 14);
    // Divided by the period's twelve months, not by the two that have operations: -840 / 12 = -70.
    EXPECT_DOUBLE_EQ(Cell(*sheet, 1, 14, 1), -840.0 / 12);
    EXPECT_DOUBLE_EQ(Cell(*sheet, 1, 14, 2), -500.0 / 12);
    // Cumul adds up the months so far, so February holds -600 - 240 = -840.
    EXPECT_EQ(sheet->GetTable().GetNumCumul(2, 1, nullptr, nullptr, nullptr), -840);
    EXPECT_EQ(sheet->GetTable().GetNumCumul(13, 1, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(sheet->GetTable().GetNumCumul(14, 1, nullptr, nullptr, nullptr), 0);

    // Command 9102 is mode 4, by status: the reconciled line alone.
    ASSERT_TRUE(sheet->DoCommand(9102));
    EXPECT_EQ(sheet->GetDisplayMode(), kBudgetModeStatuts);
    EXPECT_EQ(shown.view.GetNbOfLines(), 3);
    EXPECT_EQ(Cell(*sheet, 1, 2, 3), -240);
    EXPECT_EQ(Cell(*sheet, 1, 2, 2), 0);
    ASSERT_TRUE(sheet->DoCommand(9100));
    // This mode has a single line to a row, and the realised amount is on it.
    EXPECT_EQ(shown.view.GetNbOfLines(), 1);
    EXPECT_EQ(Cell(*sheet, 1, 1, 1), -600);
    ASSERT_TRUE(sheet->DoCommand(kBudgetModeCommand));
    EXPECT_EQ(sheet->GetDisplayMode(), kBudgetModeBudget);
}

TEST_F(UserBudget, AMonthCellOpensItsBudgetItemsDetailAndTheCumulRowsSummaryNothing)
{
    AddPoste(kPosteLogement, "Logement", "Loyer");
    auto sheet = MakeSheet();
    // Arguments are column, row, line. With one item, row 1 is the item, row 2 Total and row 3
    // Cumul. The filter's type tells which detail opens: one item or all of them, for one month or
    // several.
    EXPECT_TRUE(dynamic_cast<ORVUserBudgetPosteMonthDetailFilter*>(sheet->GetTable().OpenCell(3, 1, 1, false).get()));
    EXPECT_TRUE(dynamic_cast<ORVUserBudgetPosteMonthsDetailFilter*>(sheet->GetTable().OpenCell(13, 1, 1, false).get()));
    EXPECT_TRUE(dynamic_cast<ORVUserBudgetPostesMonthDetailFilter*>(sheet->GetTable().OpenCell(3, 2, 1, false).get()));
    // A Cumul cell sums several months, so even a month's column opens the detail over months
    // here.
    EXPECT_TRUE(dynamic_cast<ORVUserBudgetPostesMonthsDetailFilter*>(sheet->GetTable().OpenCell(3, 3, 1, false).get()));
    EXPECT_EQ(sheet->GetTable().OpenCell(13, 3, 1, false), nullptr);
    // Row 4 lies past the last row.
    EXPECT_EQ(sheet->GetTable().OpenCell(3, 4, 1, false), nullptr);
}

// Formulas ----------------------------------------------------------------------------------

TEST_F(UserBudget, AFormulaAppliedToARowRaisesEachMonthAndIsKeptWhileAPlainNumberDropsIt)
{
    AddPoste(kPosteLogement, "Logement", "Loyer");
    auto sheet = MakeSheet();
    // A different amount in each month, so the result shows that the formula is worked out cell by
    // cell and not once for the row.
    for (unsigned short month = 1; month <= 12; ++month)
        Totaux().SetBudgetValue(kPosteLogement, month, 2024, -100.0 * month);
    SheetView shown(*sheet);
    // A whole row, so the selection takes in the Total column as well.
    shown.Selection().SelectRow(1, 0);

    // The function reads the cell's own budgeted amount and the decimal comma is the locale's:
    // March goes from -300 to -330.
    ASSERT_TRUE(sheet->ApplyFormula(PStr("Budg\x8Et\x8E()*1,1")));
    for (unsigned short month = 1; month <= 12; ++month) {
        // 1.1 has no exact binary form, so the products are compared within a tolerance.
        EXPECT_NEAR(Budget(kPosteLogement, month), -110.0 * month, 1e-9) << month;
        EXPECT_EQ(Formula(kPosteLogement, month), "Budg\x8Et\x8E()*1,1") << month;
    }
    // The Total column maps no month: nothing is written there.
    EXPECT_EQ(sheet->GetActionHandler().GetLastAction() != nullptr, true);

    ASSERT_TRUE(sheet->ApplyFormula(PStr("0")));
    EXPECT_EQ(Budget(kPosteLogement, 3), 0);
    // Applying 0 leaves an empty formula, whereas the -100 applied next is kept as text.
    EXPECT_EQ(Formula(kPosteLogement, 3), "");

    ASSERT_TRUE(sheet->ApplyFormula(PStr("-100")));
    EXPECT_EQ(Budget(kPosteLogement, 3), -100);
    EXPECT_EQ(Formula(kPosteLogement, 3), "-100");

    // Undo puts back the amounts only: the formula stays as written.
    ASSERT_TRUE(sheet->DoCommand(kCPUndoCommand));
    // Back to the 0 of the apply just before, not to the -330 of the first formula: undo reverses
    // the last action alone.
    EXPECT_EQ(Budget(kPosteLogement, 3), 0);
    EXPECT_EQ(Formula(kPosteLogement, 3), "-100");
}

TEST_F(UserBudget, AWholeColumnTakesTheFormulaOnItsItemsAndNothingSelectedChangesNothing)
{
    AddPoste(kPosteLogement, "Logement", "Loyer");
    AddPoste(kPosteVie, "Vie courante", "Courses");
    auto sheet = MakeSheet();
    Totaux().SetBudgetValue(kPosteLogement, 1, 2024, -70);
    SheetView shown(*sheet);

    // Nothing selected: the clear command clears nothing (the view would
    // walk every cell).
    ASSERT_TRUE(sheet->DoCommand(kBudgetClearCommand));
    EXPECT_EQ(Budget(kPosteLogement, 1), -70);
    EXPECT_EQ(sheet->GetActionHandler().GetLastAction(), nullptr);

    // January's whole column runs through the Total and Cumul rows, which
    // keep nothing.
    shown.Selection().SelectColumn(1, 0);
    ASSERT_TRUE(sheet->ApplyFormula(PStr("-5*2")));
    // Both items get -5*2 = -10, the one that held -70 and the one that held nothing.
    EXPECT_EQ(Budget(kPosteLogement, 1), -10);
    EXPECT_EQ(Budget(kPosteVie, 1), -10);
    EXPECT_EQ(Formula(kPosteVie, 1), "-5*2");
    // Total and Cumul are passed over silently: a cell that cannot keep a formula raises no alert.
    EXPECT_TRUE(Alerts().empty());
}

TEST_F(UserBudget, AFormulaThatFailsAtTheFirstCellChangesNothingYetCanBeUndone)
{
    AddPoste(kPosteLogement, "Logement", "Loyer");
    auto sheet = MakeSheet();
    Totaux().SetBudgetValue(kPosteLogement, 1, 2024, -50);
    SheetView shown(*sheet);
    shown.Selection().SelectRow(1, 0);

    sheet->ApplyFormula(PStr("Inconnue()*2"));
    // One alert for a row of twelve months: the run stops at the first failure instead of
    // reporting it in each cell.
    ASSERT_EQ(Alerts().size(), 1u);
    EXPECT_NE(Alerts()[0].find("Erreur de formule"), std::string::npos) << Alerts()[0];
    EXPECT_EQ(Budget(kPosteLogement, 1), -50);
    // The failure leaves no record for the month, not even one with an empty formula.
    EXPECT_EQ(Formula(kPosteLogement, 1), "<none>");
    // The action is registered although it changed nothing, so the undo that follows has to leave
    // the -50 as it is.
    EXPECT_EQ(UndoText(*sheet), "Annuler Appliquer une formule");
    ASSERT_TRUE(sheet->DoCommand(kCPUndoCommand));
    EXPECT_EQ(Budget(kPosteLogement, 1), -50);
}

// Checks both sides of the limit: 64 characters are refused with an alert that names 63, and
// exactly 63 go through.
TEST_F(UserBudget, AFormulaLongerThanACellKeepsIsRefusedBeforeAnyCellChanges)
{
    AddPoste(kPosteLogement, "Logement", "Loyer");
    auto sheet = MakeSheet();
    SheetView shown(*sheet);
    shown.Selection().SelectCell(1, 1, 0);
    const std::string longFormula = "1+" + std::string(62, '1');  // 64 characters
    EXPECT_FALSE(sheet->ApplyFormula(PStr(longFormula.c_str())));
    ASSERT_EQ(Alerts().size(), 1u);
    EXPECT_NE(Alerts()[0].find("63"), std::string::npos) << Alerts()[0];
    EXPECT_EQ(Budget(kPosteLogement, 1), 0);
    // Refused before an action exists, unlike a formula that fails while it is being worked out.
    EXPECT_EQ(sheet->GetActionHandler().GetLastAction(), nullptr);

    // 63 characters are kept whole.
    const std::string fits = "1+" + std::string(61, '0');
    EXPECT_TRUE(sheet->ApplyFormula(PStr(fits.c_str())));
    EXPECT_EQ(Formula(kPosteLogement, 1), fits);
}

TEST_F(UserBudget, TheClearCommandAndTheFormulaDialogApplyThroughTheSameAction)
{
    AddPoste(kPosteLogement, "Logement", "Loyer");
    auto sheet = MakeSheet();
    SheetView shown(*sheet);
    shown.Selection().SelectCell(2, 1, 0);
    // Queues the answer that the recorded formula dialog will give; the empty optional queued
    // further down stands for a cancel.
    recordDialogs.budgetFormulaAnswers.push_back("(10+20)*2");
    ASSERT_TRUE(sheet->DoCommand(kBudgetApplyFormulaCommand));
    EXPECT_EQ(Budget(kPosteLogement, 2), 60);
    EXPECT_EQ(Formula(kPosteLogement, 2), "(10+20)*2");
    recordDialogs.budgetFormulaAnswers.push_back(std::nullopt);
    // The command still counts as handled when its dialog is cancelled.
    ASSERT_TRUE(sheet->DoCommand(kBudgetApplyFormulaCommand));
    EXPECT_EQ(Budget(kPosteLogement, 2), 60) << "a cancelled dialog applies nothing";

    ASSERT_TRUE(sheet->DoCommand(kBudgetClearCommand));
    EXPECT_EQ(Budget(kPosteLogement, 2), 0);
    // The cell ends as it does after applying 0: no amount and an empty formula.
    EXPECT_EQ(Formula(kPosteLogement, 2), "");
}

TEST_F(UserBudget, TheRealisedFunctionReadsOnlyTheStatusesShown)
{
    AddPoste(kPosteLogement, "Logement", "Loyer");
    Spend(-300, kLoyer, 4, kOpPointee);
    Spend(-80, kLoyer, 4, kOpEngagee);
    auto sheet = MakeSheet();
    // Shows only the third status, that of the -300. The -80 of the same month is then left out of
    // what the formula reads.
    sheet->SetShowStatus(false, false, true);
    SheetView shown(*sheet);
    shown.Selection().SelectCell(4, 1, 0);
    // The literal is split after \x8E because the a that follows is a hexadecimal digit and would
    // be taken into the escape.
    ASSERT_TRUE(
        sheet->ApplyFormula(PStr("R\x8E"
                                 "alis\x8E()")));
    EXPECT_EQ(Budget(kPosteLogement, 4), -300);
}

// Copies and pastes --------------------------------------------------------------------------

TEST_F(UserBudget, CopyingToTheFarRightWritesTheFollowingMonthsAndFromTheLastMonthNothing)
{
    AddPoste(kPosteLogement, "Logement", "Loyer");
    auto sheet = MakeSheet();
    Totaux().SetBudgetValue(kPosteLogement, 1, 2024, -75);
    SheetView shown(*sheet);
    shown.Selection().SelectCell(1, 1, 0);
    ASSERT_TRUE(sheet->DoCommand(kBudgetCopyMaxRightCommand));
    for (unsigned short month = 2; month <= 12; ++month)
        EXPECT_EQ(Budget(kPosteLogement, month), -75) << month;
    auto* action = dynamic_cast<ORVBudgetAction*>(sheet->GetActionHandler().GetLastAction());
    ASSERT_NE(action, nullptr);
    // February to December: the source cell is not among the items.
    EXPECT_EQ(action->GetItems().size(), 11u);

    // Column 12 is December. The column to its right is Total, which has no month to write to.
    shown.Selection().SelectCell(12, 1, 0);
    ASSERT_TRUE(sheet->DoCommand(kBudgetCopyRightCommand));
    // The handler is left without any last action, although the copy before this one had
    // registered its own.
    EXPECT_EQ(sheet->GetActionHandler().GetLastAction(), nullptr) << "nothing to undo";
}

TEST_F(UserBudget, CopyingToTheFarLeftFromTwoCellsLeavesTheFirstMonthWithTheLaterOnesAmountAndUndoes)
{
    AddPoste(kPosteLogement, "Logement", "Loyer");
    auto sheet = MakeSheet();
    const double before[] = {-1, -2, -3, -4, -5};
    for (unsigned short month = 1; month <= 5; ++month)
        Totaux().SetBudgetValue(kPosteLogement, month, 2024, before[month - 1]);
    SheetView shown(*sheet);
    // February and May of row 1, as column and row pairs.
    shown.SelectCells({{2, 1}, {5, 1}});
    ASSERT_EQ(shown.Selection().GetNbOfItems(), 2);
    // Each selected cell is copied leftwards as far as January, the later one last. February first
    // puts -2 in January, then May writes -5 over months 1 to 4.
    ASSERT_TRUE(sheet->DoCommand(kBudgetCopyMaxLeftCommand));
    EXPECT_EQ(Budget(kPosteLogement, 1), -5);
    EXPECT_EQ(Budget(kPosteLogement, 4), -5);
    EXPECT_EQ(Budget(kPosteLogement, 2), -5);
    EXPECT_EQ(UndoText(*sheet), "Annuler Copier");

    ASSERT_TRUE(sheet->DoCommand(kCPUndoCommand));
    // January returns to -1 and not to the -2 it held in passing, so undo restores the amounts
    // from before the whole action.
    for (unsigned short month = 1; month <= 5; ++month)
        EXPECT_EQ(Budget(kPosteLogement, month), before[month - 1]) << month;
    EXPECT_EQ(UndoText(*sheet), "Refaire Copier");
    // The same command redoes what it has just undone.
    ASSERT_TRUE(sheet->DoCommand(kCPUndoCommand));
    EXPECT_EQ(Budget(kPosteLogement, 1), -5);
    EXPECT_EQ(Budget(kPosteLogement, 3), -5);
    EXPECT_EQ(UndoText(*sheet), "Annuler Copier");
}

TEST_F(UserBudget, PastedNumbersFillOneCellOrACopiedRowAndAnyOtherShapeBeeps)
{
    AddPoste(kPosteLogement, "Logement", "Loyer");
    AddPoste(kPosteVie, "Vie courante", "Courses");
    auto sheet = MakeSheet();
    SheetView shown(*sheet);

    const std::string one = "42,5";
    CPPutToScrap('TEXT', one.data(), static_cast<long>(one.size()));
    // Column 3, row 2: March of the second item.
    shown.Selection().SelectCell(3, 2, 0);
    ASSERT_TRUE(Enabled(*sheet, kBudgetPasteCommand));
    ASSERT_TRUE(sheet->DoCommand(kBudgetPasteCommand));
    EXPECT_EQ(Budget(kPosteVie, 3), 42.5);

    // A row copied from the table (its heading first) onto another row.
    for (unsigned short month = 1; month <= 3; ++month)
        Totaux().SetBudgetValue(kPosteLogement, month, 2024, 10.0 * month);
    sheet->GetTable().CellsChanged();
    shown.Selection().SelectRow(1, 0);
    ASSERT_TRUE(sheet->DoCommand(kBudgetCopyCommand));
    // The copied text starts with the row's heading, yet the 10 is expected in January: the paste
    // onto a row leaves the heading out.
    shown.Selection().SelectRow(2, 0);
    ASSERT_TRUE(sheet->DoCommand(kBudgetPasteCommand));
    EXPECT_EQ(Budget(kPosteVie, 1), 10);
    EXPECT_EQ(Budget(kPosteVie, 2), 20);
    EXPECT_EQ(Budget(kPosteVie, 3), 30);
    // A paste carries the same undo text as a copy between cells.
    EXPECT_EQ(UndoText(*sheet), "Annuler Copier");

    // A block of two records of two fields onto one cell: a beep, nothing.
    const std::string block = "1\t2\r\n3\t4\n";
    CPPutToScrap('TEXT', block.data(), static_cast<long>(block.size()));
    shown.Selection().SelectCell(5, 1, 0);
    // Only the increase is compared, so beeps from earlier steps do not count.
    const int beeps = feedback->beeps;
    sheet->DoCommand(kBudgetPasteCommand);
    EXPECT_EQ(feedback->beeps, beeps + 1);
    EXPECT_EQ(Budget(kPosteLogement, 5), 0);
}

// Needs no fixture: the reader is static and works on plain text.
TEST(BudgetPasteText, RecordsEndAtCrLfOrCrLfAndFieldsAtTabs)
{
    using Records = std::vector<std::vector<std::string>>;
    // Covers each kind of ending: CR after b, CR LF as a single ending after c, then LF after f.
    // The second LF in a row gives a record with one empty field, and g ends with the text.
    const std::string text = "a\tb\rc\r\nd\te\tf\n\ng";
    EXPECT_EQ(ORVBudgetPasteAction::ReadTabCr(text.data(), text.size()),
              (Records{{"a", "b"}, {"c"}, {"d", "e", "f"}, {""}, {"g"}}));
    // No text gives no record at all, not one empty record.
    EXPECT_EQ(ORVBudgetPasteAction::ReadTabCr("", 0), Records{});
}

// The edit field and the notes ------------------------------------------------------------------

TEST_F(UserBudget, TheEditFieldEchoesTheCommonAmountOrTheLastCellsFormula)
{
    AddPoste(kPosteLogement, "Logement", "Loyer");
    auto sheet = MakeSheet();
    Totaux().SetBudgetValue(kPosteLogement, 1, 2024, -20);
    Totaux().SetBudgetValue(kPosteLogement, 2, 2024, -30);
    SheetView shown(*sheet);
    unsigned char empty[1] = {0};
    // Building the field on the sheet is enough to attach it: the sheet returns it at the end of
    // the test without any further call.
    ORVUserBudgetTextField field(*sheet, nullptr, nullptr, kBudgetValidateCommand, nullptr, nullptr, 1, 0, 0, 200, 20,
                                 0, empty, false, -1, false, 0);
    auto FieldText = [&] {
        unsigned char text[256] = {0};
        return Bytes(field.GetText(text, 255));
    };

    shown.Selection().SelectCell(1, 1, 0);
    // The qualified name calls the budget's own method directly, even if the test sheet overrides
    // it.
    sheet->ORVUserBudget::SelectionChanged();
    EXPECT_EQ(FieldText(), "-20,00");
    shown.SelectCells({{1, 1}, {2, 1}});
    sheet->ORVUserBudget::SelectionChanged();
    // -20 and -30 have no common amount, so the field is left empty.
    EXPECT_EQ(FieldText(), "");

    // A last cell with a formula shows it.
    shown.Selection().SelectCell(2, 1, 0);
    ASSERT_TRUE(sheet->ApplyFormula(PStr("-15*2")));
    // SelectCells makes the last pair the selection's last cell, here February, which has the
    // formula. The text is shown although the two amounts differ.
    shown.SelectCells({{1, 1}, {2, 1}});
    sheet->ORVUserBudget::SelectionChanged();
    EXPECT_EQ(FieldText(), "-15*2");
    EXPECT_EQ(sheet->GetTextField(), &field);
}

TEST_F(UserBudget, ANoteNeedsOneCellIsTitledByItsItemAndMonthAndItsRemovalClearsItsId)
{
    AddPoste(kPosteLogement, "Logement", "Loyer");
    ORVRecordingSmallNoteWindows notes;
    ORVRecordingSmallNoteWindows::Scope notesScope(notes);
    auto sheet = MakeSheet();
    SheetView shown(*sheet);
    // With two cells selected, neither note command is available.
    shown.SelectCells({{2, 1}, {3, 1}});
    EXPECT_FALSE(Enabled(*sheet, kBudgetOpenNoteCommand));
    EXPECT_FALSE(Enabled(*sheet, kBudgetRemoveNoteCommand));

    shown.SelectCells({{2, 1}});
    ASSERT_TRUE(Enabled(*sheet, kBudgetOpenNoteCommand));
    ASSERT_TRUE(sheet->DoCommand(kBudgetOpenNoteCommand));
    ASSERT_EQ(notes.windows.size(), 1u);
    unsigned char heading[256] = {0};
    sheet->GetColumns().GetHeaderName(2, heading, nullptr, nullptr);
    // The month part comes from the column's own heading, so the check holds whatever form the
    // month's name takes.
    EXPECT_EQ(notes.windows.begin()->second.title, "Logement-" + Bytes(heading));

    PosteExtraItem extra(2, 2024);
    // The id is written straight into the cell's record, so the cell counts as having a note
    // without one having been saved.
    extra.note = 7;
    Group().SetBudgetExtra(kPosteLogement, 2, 2024, extra);
    EXPECT_TRUE(sheet->GetTable().HasSmallNote(2, 1));
    ASSERT_TRUE(sheet->DoCommand(kBudgetRemoveNoteCommand));
    PosteExtraItem after(2, 2024);
    // The record itself has to survive the removal; only its note id goes back to 0.
    ASSERT_TRUE(Group().GetBudgetExtra(kPosteLogement, 2, 2024, &after));
    EXPECT_EQ(after.note, 0);
    EXPECT_FALSE(sheet->GetTable().HasSmallNote(2, 1));
    EXPECT_TRUE(notes.windows.empty()) << "its window closed";
}

TEST_F(UserBudget, ABudgetDeletedWithoutItsEndingWritesNoSettings)
{
    ORVUserBudgetPrefs before;
    // Read before the sheet exists, for comparison once it has been deleted.
    Group().GetPrefs(&before);
    {
        auto sheet = MakeSheet();
        sheet->SetDisplayMode(kBudgetModePeriodesN2);
    }
    // Deleting the sheet is enough to unregister it; Ending is not needed for that.
    EXPECT_EQ(Group().GetUserBudget(), nullptr);
    ORVUserBudgetPrefs after;
    Group().GetPrefs(&after);
    EXPECT_EQ(after.displayMode, before.displayMode);
    // Makes sure that the settings did not already hold this mode, which would let the comparison
    // above pass for nothing.
    EXPECT_NE(after.displayMode, kBudgetModePeriodesN2);
}

// A cell's note left open is closed, handing its text to the group, as the
// budget ends; deleted without its ending (a teardown), the budget lets the
// window go unsaved.
TEST_F(UserBudget, AnOpenNoteIsClosedAsTheBudgetEndsAndLetGoUnsavedAsItIsDeleted)
{
    AddPoste(kPosteLogement, "Logement", "Loyer");
    ORVRecordingSmallNoteWindows notes;
    ORVRecordingSmallNoteWindows::Scope notesScope(notes);
    for (const bool ended : {false, true}) {
        const std::string road = ended ? "ended" : "deleted";
        auto sheet = MakeSheet();
        {
            // The view lives in an inner scope so that it is detached from the sheet before the
            // sheet is ended or deleted. The note's window stays open after it.
            SheetView shown(*sheet);
            shown.SelectCells({{2, 1}});
            ASSERT_TRUE(sheet->DoCommand(kBudgetOpenNoteCommand));
        }
        ASSERT_EQ(notes.windows.size(), 1u);
        // Copied now, as the window's entry is gone once the sheet is deleted.
        const unsigned long reference = notes.windows.begin()->first;
        if (ended)
            sheet->Ending();
        sheet.reset();
        EXPECT_TRUE(notes.windows.empty()) << road;
        // An ended sheet closes the window and a deleted one kills it; each turn expects the
        // reference in one list and the other list empty.
        EXPECT_EQ(notes.closed, ended ? std::vector<unsigned long>{reference} : std::vector<unsigned long>{}) << road;
        EXPECT_EQ(notes.killed, ended ? std::vector<unsigned long>{} : std::vector<unsigned long>{reference}) << road;
        // The recorder serves both turns, so its lists are emptied before the next one.
        notes.killed.clear();
        notes.closed.clear();
    }
}

TEST_F(UserBudget, TheRegisteredBudgetKeepsItsSettingsInTheGroup)
{
    {
        auto sheet = MakeSheet();
        EXPECT_EQ(Group().GetUserBudget(), sheet.get());
        sheet->SetDisplayMode(kBudgetModePeriodesN2);
        sheet->SetShowAverage(true);
        // This is the call that writes the settings; without it the sheet's deletion leaves the
        // group's copy as it was.
        sheet->Ending();
    }
    EXPECT_EQ(Group().GetUserBudget(), nullptr);
    ORVUserBudgetPrefs prefs;
    Group().GetPrefs(&prefs);
    EXPECT_EQ(prefs.displayMode, kBudgetModePeriodesN2);
    EXPECT_EQ(prefs.showObjectifs, 1);
    // A new sheet takes up the kept mode while it is being set up, with no call to set it here.
    auto again = MakeSheet();
    EXPECT_EQ(again->GetDisplayMode(), kBudgetModePeriodesN2);
    // The module's type is a four-character code, compared as a number.
    EXPECT_EQ(again->GetModuleType(), static_cast<unsigned int>('eBud'));
}

}  // namespace user_budget_testing
