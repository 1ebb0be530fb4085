// The actions on an account's operations and split lines: what each asks,
// what it records, and that one undo takes the whole edit back.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/account/actions/ORVCompteOperationActions.h"
#include "app/account/document/ORVPointingDates.h"
#include "app/records/ORVOperationAuto.h"
#include "system/Calendar.h"
#include "system/SystemFeedback.h"
#include "tests/app/account/actions/OperationActionsTestSupport.h"
#include "tests/framework/ui/FeedbackTestSupport.h"

namespace {

// Builds the answer to one operation dialog. The edit overwrites the label, amount and VAT and
// leaves every other field as the dialog presented it. The lambda copies the pointer, not the
// characters, so `libelle` must outlive the answer; string literals do.
OperationAnswer Typed(const char* libelle, double montant, double montantTva = 0)
{
    OperationAnswer answer;
    answer.edit = [=](Operation& op) {
        SetPascal(op.libelle, libelle);
        op.montant = montant;
        op.montantTva = montantTva;
    };
    return answer;
}

// The split line counterpart of Typed. Both amounts are always replaced, so the values a line was
// preset with can only be checked in the recorded dialogs, not in the stored line.
std::function<void(SousOperation&)> LineTyped(const char* libelle, double montant, double montantTva)
{
    return [=](SousOperation& line) {
        SetPascal(line.libelle, libelle);
        line.montant = montant;
        line.montantTva = montantTva;
    };
}

// Lists the item kinds in recorded order. Items are numbered from 1 to GetNbOfItems() inclusive,
// so a loop from 0 would be wrong here.
std::vector<short> Kinds(const ORVCompteAction& action)
{
    std::vector<short> kinds;
    for (unsigned int index = 1; index <= action.GetNbOfItems(); ++index)
        kinds.push_back(action.GetItem(index).kind);
    return kinds;
}

class CompteOperationActions : public OperationActionsFixture {
protected:
    // Call this only after a Post that succeeded: the last action is dereferenced without a check,
    // and it is null when nothing was recorded. An action of another class makes the cast throw
    // std::bad_cast.
    ORVCompteAction& Last() { return dynamic_cast<ORVCompteAction&>(*handler.GetLastAction()); }
};

TEST_F(CompteOperationActions, OperationsAddedUntilCancelFormOneAction)
{
    // The closing nullopt is the cancel that ends the series, which is why two operations need
    // three dialogs. The cancel drops only its own dialog; the two operations confirmed before it
    // stay.
    recordDialogs.operationAnswers = {Typed("Loyer", -500), Typed("Salaire", 2000), std::nullopt};
    ASSERT_TRUE(Post(std::make_unique<ORVCompteAddOperationsAction>(*compte, false)));
    EXPECT_EQ(Labels(), (std::vector<std::string>{"Loyer", "Salaire"}));
    ASSERT_EQ(recordDialogs.operationDialogs.size(), 3u);
    for (const auto& shown : recordDialogs.operationDialogs) {
        EXPECT_TRUE(shown.isNew);
        EXPECT_EQ(shown.position, 0u);
    }
    EXPECT_EQ(Kinds(Last()), (std::vector<short>{kORVActionAddOperation, kORVActionAddOperation}));

    ASSERT_TRUE(handler.UndoLastAction());
    EXPECT_TRUE(Labels().empty());
    // The sum must follow the records both ways: 0 once both operations are gone, then -500 + 2000
    // = 1500 after the redo.
    EXPECT_DOUBLE_EQ(compte->sums.engage, 0);
    ASSERT_TRUE(handler.RedoLastAction());
    EXPECT_EQ(Labels(), (std::vector<std::string>{"Loyer", "Salaire"}));
    EXPECT_DOUBLE_EQ(compte->sums.engage, 1500);
}

// The first operation is acceptable and the second, dated 15 February, falls before the lock date
// of 1 March. The refusal of the second must also remove the first, because the series is one
// action that is recorded whole or not at all.
TEST_F(CompteOperationActions, ALockedNewOperationTakesTheWholeAdditionBack)
{
    compte->lockDate = CPGetDate(1, 3, 2025);
    OperationAnswer locked = Typed("Ancienne", -20);
    // The edit is copied out before it is replaced. The new lambda captures that copy; going
    // through `locked.edit` by reference would make it call itself.
    auto edit = locked.edit;
    locked.edit = [=](Operation& op) {
        edit(op);
        op.date = CPGetDate(15, 2, 2025);
    };
    recordDialogs.operationAnswers = {Typed("Loyer", -500), locked};
    EXPECT_FALSE(Post(std::make_unique<ORVCompteAddOperationsAction>(*compte, false)));
    // The handler reports the refusal.
    ASSERT_EQ(Shown().size(), 1u);
    // Searches for the text inside the message instead of comparing the whole, since this refusal
    // is reported by the handler and may be wrapped in other words.
    EXPECT_NE(Shown()[0].find(Text(351, 35, "Ancienne")), std::string::npos);
    EXPECT_TRUE(Labels().empty());
    // With no last action, there is no undo step left for an addition that did not happen.
    EXPECT_EQ(handler.GetLastAction(), nullptr);
}

// The `true` passed to the constructor shows up as `isATitre` on the operation the dialog opens
// with, so it is set before anything is typed.
TEST_F(CompteOperationActions, ACancelledFirstDialogRecordsNothing)
{
    ASSERT_FALSE(Post(std::make_unique<ORVCompteAddOperationsAction>(*compte, true)));
    ASSERT_EQ(recordDialogs.operationDialogs.size(), 1u);
    EXPECT_NE(recordDialogs.operationDialogs[0].op.isATitre, 0);
    EXPECT_TRUE(Labels().empty());
    EXPECT_EQ(handler.GetLastAction(), nullptr);
}

// Split lines typed by hand open with what is not yet split; when they add
// up to the amount but not to the VAT, an operation without its own rate is
// offered their VAT.
TEST_F(CompteOperationActions, SplitLinesArePresetAndTheirVatIsOffered)
{
    // `rate` goes into the operation's `tva` field, `yes` is the scripted reply, `tvaAfter` the
    // VAT the operation must end with, and `asked` whether the question must have been put.
    struct Case {
        const char* name;
        short rate;
        bool yes;
        double tvaAfter;
        bool asked;
    };
    // Every case splits 100 with VAT 20 into 60 + 40 with VAT 10 + 5. The amounts agree but the
    // VAT adds up to 15. Accepting gives 15 and declining keeps 20. With a rate of its own the
    // operation keeps 20 without a question, even though a yes is ready.
    const Case cases[] = {
        {"no rate, yes", 0, true, 15, true},
        {"no rate, no", 0, false, 20, true},
        {"own rate", 1, true, 20, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fixture lives through all the cases, so the recorders are emptied each time;
        // otherwise the dialog counts and the indexes 0 to 2 below would refer to an earlier case.
        recordDialogs.operationDialogs.clear();
        recordDialogs.sousOperationDialogs.clear();
        dialogs.shown.clear();
        OperationAnswer first = Typed(c.name, 100, 20);
        const short rate = c.rate;
        auto edit = first.edit;
        first.edit = [=](Operation& op) {
            edit(op);
            op.tva = rate;
        };
        // With both flags set, confirming the operation leads to the split line dialogs and then
        // to a second operation dialog. The nullopt answers that second dialog, and cancelling it
        // does not remove the operation already added.
        first.again = true;
        first.splitRequest = true;
        recordDialogs.operationAnswers = {first, std::nullopt};
        recordDialogs.sousOperationAnswers = {LineTyped("Part 1", 60, 10), LineTyped("Part 2", 40, 5), std::nullopt};
        dialogs.answers = {c.yes};

        ASSERT_TRUE(Post(std::make_unique<ORVCompteAddOperationsAction>(*compte, false)));
        // Two lines and the cancel that ends them. The first dialog offers the full 100 and 20;
        // the second offers what the first line left, 100 - 60 = 40 and 20 - 10 = 10.
        ASSERT_EQ(recordDialogs.sousOperationDialogs.size(), 3u);
        EXPECT_DOUBLE_EQ(recordDialogs.sousOperationDialogs[0].line.montant, 100);
        EXPECT_DOUBLE_EQ(recordDialogs.sousOperationDialogs[0].line.montantTva, 20);
        EXPECT_DOUBLE_EQ(recordDialogs.sousOperationDialogs[1].line.montant, 40);
        EXPECT_DOUBLE_EQ(recordDialogs.sousOperationDialogs[1].line.montantTva, 10);
        EXPECT_TRUE(recordDialogs.sousOperationDialogs[1].isNew);

        // The emptiness test must come first: in the "own rate" case there may be no message to
        // index.
        const bool asked = !Shown().empty() && Shown()[0] == Text(629, 22);
        EXPECT_EQ(asked, c.asked);
        const unsigned int position = Find(c.name);
        ASSERT_NE(position, 0u);
        EXPECT_DOUBLE_EQ(Stored(position).montantTva, c.tvaAfter);
        EXPECT_EQ(Lines(position), (std::vector<LineValues>{{"Part 1", 60, 10}, {"Part 2", 40, 5}}));
        // The operation dialog reopened on the operation with its lines.
        ASSERT_EQ(recordDialogs.operationDialogs.size(), 2u);
        EXPECT_FALSE(recordDialogs.operationDialogs[1].isNew);
        // The unary plus gives EXPECT_EQ a temporary value to bind to, not a reference to the
        // field inside the record. The same form is used for the date fields further down.
        EXPECT_EQ(+recordDialogs.operationDialogs[1].op.sousOpsNbr, 2);

        // One undo takes the operation and its lines back.
        ASSERT_TRUE(handler.UndoLastAction());
        EXPECT_EQ(Find(c.name), 0u);
        ASSERT_TRUE(handler.RedoLastAction());
        // The operation is looked up again because the redo stores it anew, and the test does not
        // count on its getting the same position.
        const unsigned int again = Find(c.name);
        ASSERT_NE(again, 0u);
        EXPECT_EQ(Lines(again), (std::vector<LineValues>{{"Part 1", 60, 10}, {"Part 2", 40, 5}}));
        EXPECT_DOUBLE_EQ(Stored(again).montantTva, c.tvaAfter);
    }
}

// The existing line counts in the preset: -90 - (-30) = -60 and -15 - (-5) = -10. Typing VAT -20
// instead brings the lines to -25 against the operation's -15, so the question is put, and
// accepting it writes -25 into the operation.
TEST_F(CompteOperationActions, SplitLinesAddedToAStoredOperation)
{
    const unsigned int position = Store(MakeOperation("Courses", -90, -15), {MakeLine("Pain", -30, -5)});
    recordDialogs.sousOperationAnswers = {LineTyped("Fruits", -60, -20), std::nullopt};
    dialogs.answers = {true};
    ASSERT_TRUE(Post(std::make_unique<ORVCompteAddSsOperationAction>(*compte, position)));
    ASSERT_EQ(recordDialogs.sousOperationDialogs.size(), 2u);
    EXPECT_DOUBLE_EQ(recordDialogs.sousOperationDialogs[0].line.montant, -60);
    EXPECT_DOUBLE_EQ(recordDialogs.sousOperationDialogs[0].line.montantTva, -10);
    EXPECT_EQ(Shown(), (std::vector<std::string>{Text(629, 22)}));
    EXPECT_DOUBLE_EQ(Stored(position).montantTva, -25);
    // Undo takes the VAT taken from the lines back with the lines.
    ASSERT_TRUE(handler.UndoLastAction());
    EXPECT_EQ(Lines(position), (std::vector<LineValues>{{"Pain", -30, -5}}));
    EXPECT_DOUBLE_EQ(Stored(position).montantTva, -15);
    ASSERT_TRUE(handler.RedoLastAction());
    EXPECT_EQ(Lines(position), (std::vector<LineValues>{{"Pain", -30, -5}, {"Fruits", -60, -20}}));
    EXPECT_DOUBLE_EQ(Stored(position).montantTva, -25);
}

TEST_F(CompteOperationActions, ALockedChangeIsShownAndTheDialogReopensOnWhatWasTyped)
{
    const unsigned int position = Store(MakeOperation("Loyer", -500));
    compte->lockDate = CPGetDate(1, 3, 2025);
    // A copy of the record, so the comparison at the end is with the values from before the edit.
    const Operation before = Stored(position);
    OperationAnswer locked;
    // Only the date is touched. The second dialog must then show this date while the stored
    // operation keeps its own; the nullopt gives up there, which makes Post return false.
    locked.edit = [](Operation& op) { op.date = CPGetDate(15, 2, 2025); };
    recordDialogs.operationAnswers = {locked, std::nullopt};

    EXPECT_FALSE(Post(std::make_unique<ORVCompteEditOperationAction>(*compte, position, nullptr)));
    EXPECT_EQ(Shown(), (std::vector<std::string>{Text(351, 36, "Loyer")}));
    ASSERT_EQ(recordDialogs.operationDialogs.size(), 2u);
    EXPECT_EQ(recordDialogs.operationDialogs[0].position, position);
    EXPECT_FALSE(recordDialogs.operationDialogs[0].isNew);
    EXPECT_EQ(+recordDialogs.operationDialogs[1].op.date, CPGetDate(15, 2, 2025));
    EXPECT_EQ(+Stored(position).date, +before.date);
}

TEST_F(CompteOperationActions, AConfirmedEditIsRecordedAndReachesTheScheduledOperation)
{
    // The scheduled operation keeps its amount as a Pascal string, unlike the operation, whose
    // amount is a number.
    OperationAuto loyer;
    SetPascal(loyer.montant, "500");
    compte->GetOpAutomatiques().AddResource(3, PStr("Loyer"), &loyer, sizeof loyer, nullptr);
    Operation op = MakeOperation("Loyer", -500);
    // Must match the number 3 under which the resource was added above; this is the link from the
    // operation to its scheduled one.
    op.automatique = 3;
    const unsigned int position = Store(op);
    OperationAnswer answer = Typed("Loyer", -520);
    answer.move = 1;
    recordDialogs.operationAnswers = {answer};
    // The replies are both no, and the edit of the operation itself is still recorded as -520.
    dialogs.answers = {false, false};
    // Starts at 0 so that the 1 found afterwards can only have come from the answer, through the
    // pointer given to the action. The pointer may be null, as in the locked edit test.
    short move = 0;

    ASSERT_TRUE(Post(std::make_unique<ORVCompteEditOperationAction>(*compte, position, &move)));
    EXPECT_EQ(move, 1);
    ASSERT_FALSE(Shown().empty());
    EXPECT_EQ(Shown()[0], Text(353, 94, "Loyer"));
    EXPECT_DOUBLE_EQ(Stored(position).montant, -520);
    ASSERT_TRUE(handler.UndoLastAction());
    EXPECT_DOUBLE_EQ(Stored(position).montant, -500);
}

TEST_F(CompteOperationActions, EditingASplitLine)
{
    const unsigned int position = Store(MakeOperation("Courses", -90), {MakeLine("Pain", -90)});
    // The action takes the line's own position in storage, not its rank within the operation, so
    // it is read back after storing.
    const unsigned int line = LinePositions(position)[0];
    recordDialogs.sousOperationAnswers = {LineTyped("Pain complet", -90, 0)};
    ASSERT_TRUE(Post(std::make_unique<ORVCompteEditSsOperationAction>(*compte, position, line)));
    EXPECT_FALSE(recordDialogs.sousOperationDialogs[0].isNew);
    EXPECT_EQ(Lines(position), (std::vector<LineValues>{{"Pain complet", -90, 0}}));
    ASSERT_TRUE(handler.UndoLastAction());
    EXPECT_EQ(Lines(position), (std::vector<LineValues>{{"Pain", -90, 0}}));
}

// No reply is scripted and the deletion goes ahead, so an unscripted question counts as accepted.
// One question covers the operation and both its lines.
TEST_F(CompteOperationActions, ADeletedOperationComesBackWithItsLines)
{
    const unsigned int position =
        Store(MakeOperation("Courses", -90), {MakeLine("Pain", -30), MakeLine("Fruits", -60)});
    ASSERT_TRUE(Post(std::make_unique<ORVCompteDeleteOperationAction>(*compte, position)));
    EXPECT_EQ(Shown(), (std::vector<std::string>{Text(353, 53)}));
    EXPECT_FALSE(Exists(position));
    // The lines go before the operation that owns them. The first item also carries
    // `withOperationInAction`, as the deletion of its operation belongs to the same action.
    EXPECT_EQ(Kinds(Last()), (std::vector<short>{kORVActionDeleteSousOperation, kORVActionDeleteSousOperation,
                                                 kORVActionDeleteOperation}));
    EXPECT_TRUE(Last().GetItem(1).withOperationInAction);

    ASSERT_TRUE(handler.UndoLastAction());
    const unsigned int back = Find("Courses");
    ASSERT_NE(back, 0u);
    EXPECT_EQ(Lines(back), (std::vector<LineValues>{{"Pain", -30, 0}, {"Fruits", -60, 0}}));
    // The total of the lines is rebuilt along with them: -30 - 60 = -90.
    EXPECT_DOUBLE_EQ(Stored(back).montantSousOp, -90);
    ASSERT_TRUE(handler.RedoLastAction());
    EXPECT_TRUE(Labels().empty());
}

TEST_F(CompteOperationActions, DeletionsThatAreRefusedOrLockedChangeNothing)
{
    const unsigned int position = Store(MakeOperation("Courses", -90), {MakeLine("Pain", -90)});
    const unsigned int line = LinePositions(position)[0];
    // One no for each of the two deletions. Both are used up before the locked part, where the
    // question is accepted by default and only the lock date stands in the way.
    dialogs.answers = {false, false};
    EXPECT_FALSE(Post(std::make_unique<ORVCompteDeleteOperationAction>(*compte, position)));
    EXPECT_FALSE(Post(std::make_unique<ORVCompteDeleteSousOperationAction>(*compte, position, line)));
    EXPECT_EQ(Lines(position).size(), 1u);

    // 31 March covers the date MakeOperation gives, which the 1 March used in other tests leaves
    // free. The question is shown first and the lock refusal after it, so both texts are expected,
    // in that order.
    compte->lockDate = CPGetDate(31, 3, 2025);
    dialogs.shown.clear();
    EXPECT_FALSE(Post(std::make_unique<ORVCompteDeleteOperationAction>(*compte, position)));
    EXPECT_EQ(Shown(), (std::vector<std::string>{Text(353, 53), Text(351, 37, "Courses")}));
    EXPECT_TRUE(Exists(position));
    EXPECT_EQ(Lines(position).size(), 1u);
}

TEST_F(CompteOperationActions, ADeletedSplitLineComesBack)
{
    const unsigned int position =
        Store(MakeOperation("Courses", -90), {MakeLine("Pain", -30), MakeLine("Fruits", -60)});
    ASSERT_TRUE(
        Post(std::make_unique<ORVCompteDeleteSousOperationAction>(*compte, position, LinePositions(position)[0])));
    EXPECT_EQ(Lines(position), (std::vector<LineValues>{{"Fruits", -60, 0}}));
    ASSERT_TRUE(handler.UndoLastAction());
    // Only the number of lines and their total are checked, because a line put back does not
    // return to its old place.
    EXPECT_EQ(Lines(position).size(), 2u);
    EXPECT_DOUBLE_EQ(Stored(position).montantSousOp, -90);
}

// Lines of a detail window: split lines selected on their own go first;
// a locked operation keeps all its lines; a record selected twice (its line
// and its VAT line) is deleted once and comes back once.
TEST_F(CompteOperationActions, DetailLinesAreDeletedOnceEach)
{
    // A is deleted whole, with one line also selected alone; B loses a single line; C is locked; D
    // has no lines.
    const unsigned int a = Store(MakeOperation("A", -100), {MakeLine("a1", -60), MakeLine("a2", -40)});
    const unsigned int b = Store(MakeOperation("B", -50), {MakeLine("b1", -20), MakeLine("b2", -30)});
    Operation locked = MakeOperation("C", -70);
    locked.date = CPGetDate(15, 2, 2025);
    const unsigned int c = Store(locked, {MakeLine("c1", -35), MakeLine("c2", -35)});
    const unsigned int d = Store(MakeOperation("D", -30));
    compte->lockDate = CPGetDate(1, 3, 2025);
    // Read before the deletion, since the selection and the later checks both name the lines by
    // these positions.
    const unsigned int a1 = LinePositions(a)[0];
    const unsigned int b1 = LinePositions(b)[0];

    // The order is deliberately awkward: A comes first but its line a1 last, and b1, C and D each
    // appear twice, once as themselves and once as their VAT line.
    CPArray_T<DetailItem> selection;
    for (const DetailItem item :
         {DetailItem{kORVDetailOperation, compte.get(), a, 0}, DetailItem{kORVDetailSousOperation, compte.get(), b, b1},
          DetailItem{kORVDetailSousOperationTVA, compte.get(), b, b1},
          DetailItem{kORVDetailOperation, compte.get(), c, 0}, DetailItem{kORVDetailOperationTVA, compte.get(), c, 0},
          DetailItem{kORVDetailOperation, compte.get(), d, 0}, DetailItem{kORVDetailOperationTVA, compte.get(), d, 0},
          DetailItem{kORVDetailSousOperation, compte.get(), a, a1}})
        selection.AddItem(item);

    ASSERT_TRUE(Post(std::make_unique<ORVCompteDeleteDetailItemsAction>(*compte, selection)));
    // A single question for the whole selection, and a single refusal for C although it was
    // selected twice. The refusal does not stop the others, so Post succeeds.
    EXPECT_EQ(Shown(), (std::vector<std::string>{Text(353, 53), Text(351, 37, "C")}));
    EXPECT_EQ(Labels(), (std::vector<std::string>{"B", "C"}));
    EXPECT_EQ(Lines(b), (std::vector<LineValues>{{"b2", -30, 0}}));
    EXPECT_EQ(Lines(c), (std::vector<LineValues>{{"c1", -35, 0}, {"c2", -35, 0}}));
    // The lines selected alone (b1, then a1) before the whole operations.
    const std::vector<short> kinds = Kinds(Last());
    // Eight selected items make five deletions: b1, a1, then a2 as the remaining line of A, then
    // the operations A and D. A second deletion of a1 or b1 would raise the count.
    ASSERT_EQ(kinds.size(), 5u);
    EXPECT_EQ(Last().GetItem(1).sousOpPosition, b1);
    EXPECT_EQ(Last().GetItem(2).sousOpPosition, a1);
    EXPECT_EQ(kinds, (std::vector<short>{kORVActionDeleteSousOperation, kORVActionDeleteSousOperation,
                                         kORVActionDeleteSousOperation, kORVActionDeleteOperation,
                                         kORVActionDeleteOperation}));

    ASSERT_TRUE(handler.UndoLastAction());
    EXPECT_EQ(Labels().size(), 4u);
    // A was deleted and stored again, so it is found by label. B itself was never deleted and its
    // position `b` is still good.
    EXPECT_EQ(Lines(Find("A")), (std::vector<LineValues>{{"a1", -60, 0}, {"a2", -40, 0}}));
    // A split line stored again comes after the others.
    EXPECT_EQ(Lines(b), (std::vector<LineValues>{{"b2", -30, 0}, {"b1", -20, 0}}));
    EXPECT_DOUBLE_EQ(Stored(b).montantSousOp, -50);
    EXPECT_NE(Find("D"), 0u);
    ASSERT_TRUE(handler.RedoLastAction());
    EXPECT_EQ(Labels(), (std::vector<std::string>{"B", "C"}));
    EXPECT_EQ(Lines(b), (std::vector<LineValues>{{"b2", -30, 0}}));
}

// Runs the date adjustments on a fixed clock, 10 June 2025 at 9:15 in Paris, so that "tomorrow" is
// 11 June in every test. Zone and clock are set before the base SetUp, so what it builds already
// sees that date.
class CompteAdjustActions : public CompteOperationActions {
protected:
    void SetUp() override
    {
        SetTimeZoneForTesting("Europe/Paris");
        SetClockForTesting(LocalInstant(2025, 6, 10, 9, 15, 0));
        CompteOperationActions::SetUp();
    }
    void TearDown() override
    {
        CompteOperationActions::TearDown();
        // Without HoldOption there is no previous feedback to put back, and `mPrevious` is null;
        // the flag keeps that null from being installed.
        if (mHeld)
            InstallSystemFeedback(std::move(mPrevious));
        SetClockForTesting(std::nullopt);
        SetTimeZoneForTesting("");
    }
    // Keeps the replaced feedback for TearDown. Call it at most once per test: a second call would
    // overwrite `mPrevious` with the held keys and lose the original.
    void HoldOption()
    {
        mPrevious = InstallSystemFeedback(std::make_unique<HeldKeys>(0x0800));
        mHeld = true;
    }
    // An operation dated `date`, not pointed unless `status` says so.
    unsigned int StoreOn(const char* libelle, double montant, OpStatus status, CPDate date, CPDate datePointe = 0,
                         short mode = 0)
    {
        Operation op = MakeOperation(libelle, montant, 0, status);
        op.date = date;
        op.datePointe = datePointe;
        op.mode = mode;
        return Store(op);
    }
    // Reduces a date to its day, so that moved dates compare equal whatever time of day they
    // carry. Dates that must not have changed are compared exactly instead.
    long Day(CPDate date) const { return CPGetDayNumber(date); }

private:
    std::unique_ptr<SystemFeedback> mPrevious;
    bool mHeld = false;
};

TEST_F(CompteAdjustActions, PointingDatesMovePastTodayAndTheLastPointingDate)
{
    Mode carte;
    carte.debitModeType.Enabled = 1;
    carte.debitModeType.ModeType = kModeTypeDiffered;
    // The mode is stored under number 4, the value the last case puts in its `mode` column.
    carte.debitModeType.Types.Differed = {5, 25};
    compte->GetModes().AddResource(4, PStr("Carte"), &carte, sizeof carte, nullptr);

    struct Case {
        const char* name;
        CPDate lastPointe;
        OpStatus status;
        CPDate date;
        short mode;
        CPDate expected;  // 0: left alone; 1: the mode's deferred date after the last pointing date
    };
    const CPDate today = CPGetDate();
    // A planned operation already due goes to the day after the later of today and the last
    // pointing date: last 1 June gives 11 June, last 11 June gives 12 June, last 20 June gives 21
    // June. A committed one is measured against the last pointing date alone: with 20 June, 15
    // June moves to 21 June and 25 June stays.
    const Case cases[] = {
        {"planned, due", CPGetDate(1, 6, 2025), kOpPrevue, CPGetDate(5, 6, 2025), 0, today + kCPSecondsPerDay},
        {"planned, due today", CPGetDate(1, 6, 2025), kOpPrevue, today, 0, today + kCPSecondsPerDay},
        {"planned, later", CPGetDate(1, 6, 2025), kOpPrevue, CPGetDate(15, 6, 2025), 0, 0},
        {"planned, before the last pointing", CPGetDate(20, 6, 2025), kOpPrevue, CPGetDate(5, 6, 2025), 0,
         CPGetDate(21, 6, 2025)},
        {"planned, tomorrow is the last pointing", today + kCPSecondsPerDay, kOpPrevue, CPGetDate(5, 6, 2025), 0,
         CPGetDate(12, 6, 2025)},
        {"committed, before the last pointing", CPGetDate(20, 6, 2025), kOpEngagee, CPGetDate(15, 6, 2025), 0,
         CPGetDate(21, 6, 2025)},
        {"committed, after the last pointing", CPGetDate(20, 6, 2025), kOpEngagee, CPGetDate(25, 6, 2025), 0, 0},
        {"committed by deferred card", CPGetDate(20, 6, 2025), kOpEngagee, CPGetDate(15, 6, 2025), 4, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts with an empty account and no action left over from the case before; a
        // second pointed operation would blur which pointing date is the last.
        handler.ClearLastAction();
        for (const std::string& label : Labels())
            compte->DeleteOperation(Find(label));
        // Dated two days before it was pointed, so the two dates can be told apart: for 20 June,
        // using the operation's date would give 19 June instead of 21 June.
        StoreOn("Pointee", -10, kOpPointee, c.lastPointe - 2 * kCPSecondsPerDay, c.lastPointe);
        const unsigned int position = StoreOn(c.name, -50, c.status, c.date, 0, c.mode);
        dialogs.shown.clear();

        const bool moved = c.expected != 0;
        // Finding nothing to move makes Post fail, even though the question was asked and
        // accepted.
        EXPECT_EQ(Post(std::make_unique<ORVCompteAdjustDatesPointageAction>(*compte)), moved);
        EXPECT_EQ(Shown(), (std::vector<std::string>{Text(408, 9)}));
        const Operation after = Stored(position);
        if (!moved) {
            EXPECT_EQ(+after.datePointe, 0u);
            continue;
        }
        CPDate expected = c.expected;
        // The 1 in the table only marks the case as moved. The real date comes from the account's
        // own deferred rule, applied to the last pointing date, and it must differ from the plain
        // next day, or this case would prove nothing about the card.
        if (c.mode != 0) {
            expected = compte->PointingDates().DateToDatePointe(c.lastPointe, carte.debitModeType);
            EXPECT_NE(Day(expected), Day(c.lastPointe + kCPSecondsPerDay));
        }
        EXPECT_EQ(Day(after.datePointe), Day(expected));
        ASSERT_TRUE(handler.UndoLastAction());
        EXPECT_EQ(+Stored(position).datePointe, 0u);
    }
}

TEST_F(CompteAdjustActions, TheOptionKeySkipsTheQuestionAndARefusalChangesNothing)
{
    StoreOn("Pointee", -10, kOpPointee, CPGetDate(1, 6, 2025), CPGetDate(2, 6, 2025));
    const unsigned int due = StoreOn("Due", -50, kOpPrevue, CPGetDate(5, 6, 2025));

    // One no for each action, in the order they are posted; each action has its own question text.
    dialogs.answers = {false, false};
    EXPECT_FALSE(Post(std::make_unique<ORVCompteAdjustDatesPointageAction>(*compte)));
    EXPECT_FALSE(Post(std::make_unique<ORVCompteAdjustOpPrevuesAction>(*compte)));
    EXPECT_EQ(Shown(), (std::vector<std::string>{Text(408, 9), Text(408, 14)}));
    EXPECT_EQ(+Stored(due).datePointe, 0u);
    EXPECT_EQ(+Stored(due).date, CPGetDate(5, 6, 2025));

    HoldOption();
    dialogs.shown.clear();
    ASSERT_TRUE(Post(std::make_unique<ORVCompteAdjustDatesPointageAction>(*compte)));
    ASSERT_TRUE(Post(std::make_unique<ORVCompteAdjustOpPrevuesAction>(*compte)));
    EXPECT_TRUE(Shown().empty());
    // The two actions change different fields of the same operation, one `datePointe` and the
    // other `date`, and both arrive at 11 June.
    EXPECT_EQ(Day(Stored(due).datePointe), Day(CPGetDate(11, 6, 2025)));
    EXPECT_EQ(Day(Stored(due).date), Day(CPGetDate(11, 6, 2025)));
}

// With the question skipped and a planned operation overdue, the missing pointed operation is the
// only reason left for the action to do nothing.
TEST_F(CompteAdjustActions, AnAccountWithoutPointedOperationIsLeftAlone)
{
    HoldOption();
    const unsigned int due = StoreOn("Due", -50, kOpPrevue, CPGetDate(5, 6, 2025));
    EXPECT_FALSE(Post(std::make_unique<ORVCompteAdjustDatesPointageAction>(*compte)));
    EXPECT_EQ(+Stored(due).datePointe, 0u);
}

// Only the operation that is both planned and due moves. The later one stays at 15 June and the
// committed one keeps its past date. Unlike the pointing dates, this adjustment needs no pointed
// operation in the account.
TEST_F(CompteAdjustActions, PlannedDatesDueMoveToTomorrow)
{
    HoldOption();
    const unsigned int due = StoreOn("Due", -50, kOpPrevue, CPGetDate(5, 6, 2025));
    const unsigned int later = StoreOn("Later", -50, kOpPrevue, CPGetDate(15, 6, 2025));
    const unsigned int committed = StoreOn("Committed", -50, kOpEngagee, CPGetDate(5, 6, 2025));
    // Drops the messages sent while storing, so that front() and back() belong to the action. The
    // start and end codes must enclose everything else it sends.
    messages.codes.clear();
    ASSERT_TRUE(Post(std::make_unique<ORVCompteAdjustOpPrevuesAction>(*compte)));
    EXPECT_EQ(messages.codes.front(), kORVCompteLoadStarts);
    EXPECT_EQ(messages.codes.back(), kORVCompteLoadEnds);
    EXPECT_EQ(Day(Stored(due).date), Day(CPGetDate(11, 6, 2025)));
    EXPECT_EQ(+Stored(later).date, CPGetDate(15, 6, 2025));
    EXPECT_EQ(+Stored(committed).date, CPGetDate(5, 6, 2025));
    ASSERT_TRUE(handler.UndoLastAction());
    EXPECT_EQ(+Stored(due).date, CPGetDate(5, 6, 2025));
}

}  // namespace
