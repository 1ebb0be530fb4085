// The register actions that change fields of several lines at once:
// applying common values to operations and split lines, adjusting
// operations to their split lines, and moving a dragged split line to
// another operation.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/account/actions/ORVCompteListApplyActions.h"
#include "app/records/ORVCompteRecords.h"
#include "framework/core/CPDate.h"
#include "tests/app/account/actions/FakeCompteRegister.h"
#include "tests/app/account/actions/RegisterActionsTestSupport.h"
#include "tests/app/application/ORVRecordingRecordDialogs.h"
#include "tests/framework/core/StringTestSupport.h"

namespace {

// Checks what the actions that write to several register lines leave in the account. Each test
// stores operations, selects or drags lines in the fake register, posts an action and reads the
// stored records back. Post tells whether the action was carried out, and the handler then keeps
// it for undo. The account, the register and the recorded dialogs are shared through the fixture,
// so a message shown earlier in a test still counts later unless it is cleared. Tests that name
// split lines call list->Load() after the last Store, because the register must know the lines
// before they are selected.
class CompteListApply : public RegisterActionsFixture {
protected:
    // The type is written ::ApplyRecord because this method's name hides it inside the class. The
    // record is built here and not taken from list->applyRecord, so the values applied come from
    // fill alone; each test sets a value together with its same... flag.
    bool ApplyRecord(std::function<void(::ApplyRecord&)> fill)
    {
        ::ApplyRecord record;
        fill(record);
        return Post(std::make_unique<ORVCompteListApplyRecordAction>(*list, record));
    }
    SousOperation StoredLine(unsigned int linePosition)
    {
        // EXPECT_TRUE is used because ASSERT_TRUE returns without a value and so cannot stand in a
        // method that returns one. If the line is missing, the test fails but goes on with this
        // line.
        SousOperation line;
        EXPECT_TRUE(compte->GetSousOperation(linePosition, &line));
        return line;
    }
};

// Applying values ----------------------------------------------------------------

TEST_F(CompteListApply, TheDebitSignTurnsAmountVatAndOriginAmountNegative)
{
    // One positive and one negative case show that the sign is forced, not flipped: 50 becomes
    // -50, while -20 stays -20.
    const struct {
        double montant, tva, origine;
    } cases[] = {{50, 8.33, 60}, {-20, -3, -25}};
    for (const auto& c : cases) {
        Operation op = MakeOperation("Vente", c.montant, c.tva);
        op.montantOrigine = c.origine;
        const unsigned int position = Store(op);
        Select({position});
        ASSERT_TRUE(ApplyRecord([](::ApplyRecord& record) {
            record.sameDebCred = 1;
            record.debCred = kMontantDebit;
        }));
        const Operation applied = Stored(position);
        EXPECT_DOUBLE_EQ(applied.montant, -std::fabs(c.montant));
        EXPECT_DOUBLE_EQ(applied.montantTva, -std::fabs(c.tva));
        EXPECT_DOUBLE_EQ(applied.montantOrigine, -std::fabs(c.origine));
    }
}

TEST_F(CompteListApply, ALongLabelIsCutToTheLengthOfALabel)
{
    const unsigned int position = Store(MakeOperation("Court", -10));
    Select({position});
    // At 120 characters the text is longer than the 99 expected in the stored label, so 21
    // characters have to go.
    const std::string longLabel(120, 'x');
    ASSERT_TRUE(ApplyRecord([&](::ApplyRecord& record) {
        record.sameLibelle = 1;
        SetPascal(record.libelle, longLabel);
    }));
    EXPECT_EQ(Bytes(Stored(position).libelle), longLabel.substr(0, 99));
}

TEST_F(CompteListApply, AVatRateOfZeroClearsTheVatOnlyWhenTheRecalculationIsAccepted)
{
    const struct {
        bool recalculate;
        double expectedTva;
    } cases[] = {{true, 0.0}, {false, -20.0}};
    for (const auto& c : cases) {
        // The rate itself becomes 0 whatever the answer is; only the VAT amount depends on it.
        // With yes -20 becomes 0, with no it stays -20.
        Operation op = MakeOperation("Fournitures", -120, -20);
        op.tva = 1;
        const unsigned int position = Store(op);
        // The split line has a VAT of its own, -8, and is selected next to the other operation,
        // which shows that the one answer governs both kinds of line.
        const unsigned int linePosition = Store(MakeOperation("Support", -50), {MakeLine("Ligne", -50, -8)});
        list->Load();
        list->Select(
            {Line::OperationLine(position), Line::SousOperationLine(linePosition, LinePositions(linePosition)[0])});
        // The messages of the previous round are dropped; otherwise the second round would find
        // two questions where exactly one is expected.
        dialogs.shown.clear();
        dialogs.answers = {c.recalculate};
        ASSERT_TRUE(ApplyRecord([](::ApplyRecord& record) {
            record.sameTva = 1;
            record.tva = 0;
        }));
        EXPECT_EQ(Shown(), (std::vector<std::string>{Text(353, 43)}));
        // The unary plus passes a promoted copy of the field to gtest, which takes its arguments
        // by reference and would print a char-sized field as a character.
        EXPECT_EQ(+Stored(position).tva, 0);
        EXPECT_DOUBLE_EQ(Stored(position).montantTva, c.expectedTva) << c.recalculate;
        EXPECT_DOUBLE_EQ(Lines(linePosition)[0].montantTva, c.recalculate ? 0.0 : -8.0);
    }
}

TEST_F(CompteListApply, AMonthGoesToOperationsAndSplitLinesAStatusToOperationsOnly)
{
    const unsigned int loyer = Store(MakeOperation("Loyer", -700, 0, kOpPrevue));
    const unsigned int courses = Store(MakeOperation("Courses", -30, 0, kOpPrevue), {MakeLine("Pain", -30)});
    const unsigned int linePosition = LinePositions(courses)[0];
    list->Load();
    // The first operation is selected itself, the second only through its split line. That
    // difference is what decides below who receives the status.
    list->Select({Line::OperationLine(loyer), Line::SousOperationLine(courses, linePosition)});
    ASSERT_TRUE(ApplyRecord([](::ApplyRecord& record) {
        record.sameMois = 1;
        record.mois = 7;
        record.sameStatus = 1;
        record.status = kOpEngagee;
    }));
    EXPECT_EQ(+Stored(loyer).mois, 7);
    EXPECT_EQ(+Stored(loyer).status, +kOpEngagee);
    EXPECT_EQ(+StoredLine(linePosition).mois, 7);
    // The month reached the split line, but its operation was not selected and so keeps the status
    // it was stored with.
    EXPECT_EQ(+Stored(courses).status, +kOpPrevue);
}

TEST_F(CompteListApply, AColumnChoiceOnThreeOperationsIsOneActionThatOneUndoTakesBack)
{
    std::vector<unsigned int> positions;
    // The starting values differ so that undo has to give each operation its own value back; one
    // remembered value for all three would fail the checks below.
    for (const short categorie : {4, 5, 6}) {
        Operation op = MakeOperation("Achat", -10);
        op.categorie = categorie;
        positions.push_back(Store(op));
    }
    Select(positions);
    ASSERT_TRUE(ApplyRecord([](::ApplyRecord& record) {
        record.sameCategorie = 1;
        record.categorie = 9;
    }));
    for (const unsigned int position : positions)
        EXPECT_EQ(+Stored(position).categorie, 9);
    // A Pascal string needs at most 256 bytes: one for the length and 255 for the text.
    unsigned char text[256];
    EXPECT_EQ(Bytes(handler.GetLastAction()->GetUndoText(text)), Text(409, 3));
    ASSERT_TRUE(handler.UndoLastAction());
    EXPECT_EQ(+Stored(positions[0]).categorie, 4);
    EXPECT_EQ(+Stored(positions[1]).categorie, 5);
    EXPECT_EQ(+Stored(positions[2]).categorie, 6);
    EXPECT_EQ(list->selection.size(), 3u) << "the lines are selected again";
}

TEST_F(CompteListApply, ASplitLineOfALockedOperationStaysAsItIs)
{
    const unsigned int locked = Store(MakeOperation("Verrouillee", -30), {MakeLine("A", -30)});
    // The lock is set after the operation is stored, so the operation already exists when the lock
    // comes to cover it.
    compte->SetLockDate(CPGetDate(1, 6, 2025));  // the operation is of March 2025
    const unsigned int linePosition = LinePositions(locked)[0];
    list->Load();
    list->Select({Line::SousOperationLine(locked, linePosition)});
    // The split line is judged by the lock on its operation, and the message names that operation.
    // With no other line selected nothing is left to change, so the post fails.
    EXPECT_FALSE(ApplyRecord([](::ApplyRecord& record) {
        record.sameCategorie = 1;
        record.categorie = 9;
    }));
    EXPECT_EQ(+StoredLine(linePosition).categorie, 0);
    EXPECT_EQ(Shown(), (std::vector<std::string>{Text(351, 36, "Verrouillee")}));
}

TEST_F(CompteListApply, TheApplyDialogOpensOnTheRegistersRecordAndAppliesWhatItReturns)
{
    const unsigned int position = Store(MakeOperation("Loyer", -700));
    Select({position});
    // This value is in the register's record before the dialog opens. It must show up in the
    // dialog and then be applied along with what the answer adds, so mode 2 and affaire 3 both
    // reach the operation.
    list->applyRecord.sameMode = 1;
    list->applyRecord.mode = 2;
    // The answers are used in turn: the first edits the record and accepts, the empty one cancels
    // the second dialog.
    recordDialogs.applyAnswers = {std::function<void(::ApplyRecord&)>([](::ApplyRecord& record) {
                                      record.sameAffaire = 1;
                                      record.affaire = 3;
                                  }),
                                  std::nullopt};
    ASSERT_TRUE(Post(std::make_unique<ORVCompteListApplyDialogAction>(*list)));
    ASSERT_EQ(recordDialogs.applyDialogs.size(), 1u);
    EXPECT_EQ(recordDialogs.applyDialogs[0].mode, 2);
    EXPECT_EQ(+Stored(position).mode, 2);
    EXPECT_EQ(+Stored(position).affaire, 3);

    // Cancelled; then nothing usable among the lines: no dialog.
    EXPECT_FALSE(Post(std::make_unique<ORVCompteListApplyDialogAction>(*list)));
    list->selection.clear();
    list->lines.AddItem(Line::GroupLine(1));
    // SelectLine counts lines from 0 while the array counts from 1, so the title just added at the
    // end is at GetNumItems() - 1.
    list->SelectLine(list->lines.GetNumItems() - 1, true);
    EXPECT_FALSE(Post(std::make_unique<ORVCompteListApplyDialogAction>(*list)));
    // Two dialogs are the accepted one and the cancelled one; the third post stopped before
    // opening any.
    EXPECT_EQ(recordDialogs.applyDialogs.size(), 2u);
}

// Adjusting to the split lines -------------------------------------------------

TEST_F(CompteListApply, AnOperationTakesTheSumOfItsSplitLinesAndLosesItsOriginAmount)
{
    // The amounts disagree with the split lines on purpose: -30 and -50 make -80, not -100, and -3
    // and -5 make -8, not -10.
    Operation op = MakeOperation("Courses", -100, -10);
    op.deviseOrigine = 2;
    op.montantOrigine = -120;
    const unsigned int courses = Store(op, {MakeLine("Pain", -30, -3), MakeLine("Fruits", -50, -5)});
    const unsigned int loyer = Store(MakeOperation("Loyer", -700));
    // The operation without split lines keeps its -700 and does not hinder the other. Selected
    // alone, as at the end, it leaves nothing to adjust and the post fails.
    Select({courses, loyer});
    ASSERT_TRUE(Post(std::make_unique<ORVCompteListAjustTotalAction>(*list)));
    const Operation adjusted = Stored(courses);
    EXPECT_DOUBLE_EQ(adjusted.montant, -80);
    EXPECT_DOUBLE_EQ(adjusted.montantTva, -8);
    EXPECT_EQ(+adjusted.deviseOrigine, 0u);
    EXPECT_DOUBLE_EQ(adjusted.montantOrigine, 0);
    EXPECT_DOUBLE_EQ(Stored(loyer).montant, -700);

    Select({loyer});
    EXPECT_FALSE(Post(std::make_unique<ORVCompteListAjustTotalAction>(*list)));
}

// Moving split lines -------------------------------------------------------------

TEST_F(CompteListApply, ASplitLineDraggedOntoAnotherOperationMovesThereUntilUndo)
{
    const unsigned int courses = Store(MakeOperation("Courses", -80), {MakeLine("Pain", -30), MakeLine("Vin", -50)});
    const unsigned int fete = Store(MakeOperation("Fete", -50));
    const unsigned int vin = LinePositions(courses)[1];
    list->Load();
    // The dragged lines are handed to the action as a list of their own; nothing is selected in
    // the register here.
    CPArray_T<ListDataItem> dragged;
    dragged.AddItem(Line::SousOperationLine(courses, vin));
    ASSERT_TRUE(Post(std::make_unique<ORVCompteListMoveSousOpsAction>(*list, dragged, fete)));
    EXPECT_EQ(Lines(courses), (std::vector<LineValues>{{"Pain", -30, 0}}));
    EXPECT_EQ(Lines(fete), (std::vector<LineValues>{{"Vin", -50, 0}}));
    // The target's running total of split lines has to follow the move, not only the lines
    // themselves.
    EXPECT_DOUBLE_EQ(Stored(fete).montantSousOp, -50);

    ASSERT_TRUE(handler.UndoLastAction());
    EXPECT_EQ(Lines(courses), (std::vector<LineValues>{{"Pain", -30, 0}, {"Vin", -50, 0}}));
    EXPECT_TRUE(Lines(fete).empty());
}

TEST_F(CompteListApply, ASplitLineDroppedOnItsOwnOrOnALockedOperationStays)
{
    Operation open = MakeOperation("Courses", -80);
    // This date lies after the lock date set below, so the source is open and the second refusal
    // can come only from the target.
    open.date = CPGetDate(1, 9, 2025);
    const unsigned int courses = Store(open, {MakeLine("Pain", -30)});
    const unsigned int locked = Store(MakeOperation("Verrouillee", -50));
    compte->SetLockDate(CPGetDate(1, 6, 2025));
    const unsigned int pain = LinePositions(courses)[0];
    list->Load();
    CPArray_T<ListDataItem> dragged;
    dragged.AddItem(Line::SousOperationLine(courses, pain));
    EXPECT_FALSE(Post(std::make_unique<ORVCompteListMoveSousOpsAction>(*list, dragged, courses)));
    // A drop on the line's own operation is refused without a word. Checking this before the next
    // drop also ensures that the message found later belongs to the locked target.
    EXPECT_TRUE(Shown().empty());
    EXPECT_FALSE(Post(std::make_unique<ORVCompteListMoveSousOpsAction>(*list, dragged, locked)));
    EXPECT_EQ(Shown(), (std::vector<std::string>{Text(351, 36, "Verrouillee")}));
    EXPECT_EQ(Lines(courses), (std::vector<LineValues>{{"Pain", -30, 0}}));
    EXPECT_TRUE(Lines(locked).empty());
}

}  // namespace
