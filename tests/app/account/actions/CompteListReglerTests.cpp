// The register actions that settle, reconcile, delete and transfer the
// selected operations: amounts paid and their VAT, down payments, payment
// files written for the operations settled only, reconciliation settings,
// deletion of operations with their split lines under the lock date, and
// transfers with and without link.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/account/actions/ORVCompteListReglerActions.h"
#include "app/account/actions/ORVPaymentFiles.h"
#include "app/records/ORVCompteRecords.h"
#include "framework/core/CPAction.h"
#include "framework/core/CPDate.h"
#include "tests/app/account/actions/FakeCompteRegister.h"
#include "tests/app/account/actions/RegisterActionsTestSupport.h"
#include "tests/app/account/document/VirementTestSupport.h"
#include "tests/app/application/ORVRecordingRecordDialogs.h"
#include "tests/framework/core/StringTestSupport.h"

namespace {

using ReglerChoices = ORVRecordDialogs::ReglementChoices;

// Posts real register actions on a fake register and checks what they leave behind. A test stores
// operations in an account, selects them by position, queues the dialog's answer, then posts the
// action to the handler. What follows is read from three places: the stored operations, the calls
// the fake register has recorded, and the dialogs and alerts that were shown. The selection and
// the queued answer have to be in place before the post, because the action reads both while it
// runs. Transfers use a second fixture with its own handler and register, since they need a target
// account as well.
Operation ScheduledOperation(const char* libelle, double montant, CPDate date, OpStatus status = kOpPrevue,
                             CPDate datePointe = 0)
{
    Operation op = MakeOperation(libelle, montant, 0, status);
    op.date = date;
    op.datePointe = datePointe;
    return op;
}

// Turns recorded register lines into operation positions, in their recorded order, so that a test
// can compare them with the positions Store returned.
std::vector<unsigned int> Positions(const std::vector<ListDataItem>& lines)
{
    std::vector<unsigned int> positions;
    for (const ListDataItem& line : lines) {
        // push_back takes its argument by reference; the local copy keeps a reference from being
        // bound to the record's own field.
        const unsigned int position = line.data.op.op;
        positions.push_back(position);
    }
    return positions;
}

// Counts the recorded steps of one kind inside an undoable action. A null action, or one that is
// no ORVCompteAction, makes the cast give null and the count stays 0. Items are numbered from 1,
// so the loop runs up to and including GetNbOfItems().
int CountItems(CPAction* action, short kind)
{
    auto* recorded = dynamic_cast<ORVCompteAction*>(action);
    int count = 0;
    for (unsigned int index = 1; recorded && index <= recorded->GetNbOfItems(); ++index)
        count += recorded->GetItem(index).kind == kind;
    return count;
}

// Fixture for settling, reconciling and deleting. Settle and Reconcile queue one dialog answer and
// post at once, so one call stands for one complete user gesture; the returned bool tells whether
// the action was accepted.
class CompteListRegler : public RegisterActionsFixture {
protected:
    void SetUp() override
    {
        RegisterActionsFixture::SetUp();
        TauxTVA rate;
        rate.taux = 20;
        // The rate is stored under id 1, which the VAT tests rely on: an operation with tva 1
        // finds 20 percent, while one with tva 7 finds no rate in the account.
        compte->GetTVAs().AddResource(1, PStr("Normal"), &rate, sizeof rate, nullptr);
    }
    // The callback receives the choices as the dialog would open on them and changes some; those
    // it leaves alone keep their proposed values. The answer is queued before the post because the
    // dialog is asked during it.
    bool Settle(std::function<void(ReglerChoices&)> choose)
    {
        recordDialogs.reglementAnswers.push_back(std::move(choose));
        return Post(std::make_unique<ORVCompteListReglerAction>(*list));
    }
    // Without settings the std::function is empty, and calling an empty one throws, so it must be
    // tested before use. The amount counts when one operation is selected; several keep their own,
    // which is why those tests pass 0.
    bool Reconcile(double amount, std::function<void(ORVCompteListPrefs&)> settings = {})
    {
        recordDialogs.pointageAnswers.push_back(ORVRecordingRecordDialogs::PointageAnswer{amount, settings});
        return Post(std::make_unique<ORVCompteListPointerAction>(*list));
    }
    bool Delete() { return Post(std::make_unique<ORVCompteListDeleteAction>(*list)); }

    // March is the date the operations fall due and paid is ten days later, so a test can tell a
    // date taken from the dialog from one left on the operation.
    const CPDate march = CPGetDate(10, 3, 2026);
    const CPDate paid = CPGetDate(20, 3, 2026);
};

// Settling ---------------------------------------------------------------------

TEST_F(CompteListRegler, OneOperationSettledForAnotherAmountTakesTheVatOfItsRateWhileTheAccountHoldsIt)
{
    // Both cases pay 100 on an operation of 120 that holds 20 of VAT. With the rate known, the VAT
    // is worked out again from the amount paid: 100 * 20 / 120 = 16.67, with the minus sign of an
    // expense. With id 7 no rate is found, and the stored -20 stays.
    const struct {
        CPResID tva;
        double expectedTva;
    } cases[] = {{1, -16.67}, {7, -20.0}};
    for (const auto& c : cases) {
        Operation op = ScheduledOperation("Fournitures", -120, march);
        op.tva = c.tva;
        op.montantTva = -20;
        op.mode = 3;
        const unsigned int position = Store(op);
        Select({position});
        // The amount is below the one due but acompte is not set, so this is a changed amount and
        // not a part payment: the operation itself becomes -100 and no balance is created.
        ASSERT_TRUE(Settle([&](ReglerChoices& choices) {
            choices.montant = -100;
            choices.date = paid;
            SetPascal(choices.reference, "CHQ12");
        }));
        const Operation settled = Stored(position);
        EXPECT_DOUBLE_EQ(settled.montant, -100) << c.tva;
        // The narrow tolerance also checks the rounding: the unrounded 16.666... would miss -16.67
        // by far more than 1e-9.
        EXPECT_NEAR(settled.montantTva, c.expectedTva, 1e-9) << c.tva;
        // EXPECT_EQ takes its arguments by const reference. The unary plus passes a plain value
        // instead of the record's field, and shows an enum as a number.
        EXPECT_EQ(+settled.status, +kOpEngagee);
        EXPECT_EQ(+settled.datePointe, paid);
        EXPECT_EQ(+settled.mode, 3) << "the mode found first is kept";
        EXPECT_EQ(Bytes(settled.noCheque), "CHQ12");
        const auto& shown = recordDialogs.reglementDialogs.back();
        EXPECT_EQ(shown.count, 1);
        // The dialog is given the total before settlement, -120, whereas the register is told the
        // amount really paid, -100, a few lines below.
        EXPECT_DOUBLE_EQ(shown.total, -120);
        EXPECT_EQ(shown.choices.mode, 3);
        EXPECT_DOUBLE_EQ(list->reglements.back(), -100);
    }
}

TEST_F(CompteListRegler, SeveralOperationsAreSettledForTheirOwnAmountsWhateverTheAmountPaidOrDownPayment)
{
    const unsigned int loyer = Store(ScheduledOperation("Loyer", -700, march));
    const unsigned int eau = Store(ScheduledOperation("Eau", -45, march));
    Select({loyer, eau});
    // Both an amount and a down payment are asked here, and neither can be shared out between two
    // operations, so the action has to ignore them.
    ASSERT_TRUE(Settle([&](ReglerChoices& choices) {
        choices.montant = -10;
        choices.acompte = true;
        choices.date = paid;
    }));
    EXPECT_DOUBLE_EQ(Stored(loyer).montant, -700);
    EXPECT_DOUBLE_EQ(Stored(eau).montant, -45);
    // Still two labels, unchanged: no balance operation was created and no down payment suffix was
    // added. The empty alert list below shows that the choices are dropped silently.
    EXPECT_EQ(Labels(), (std::vector<std::string>{"Loyer", "Eau"}));
    EXPECT_EQ(list->reglements, (std::vector<double>{-700, -45}));
    EXPECT_TRUE(Shown().empty());
}

TEST_F(CompteListRegler, ADownPaymentIsSettledAndItsBalanceStaysToPay)
{
    // Paying 40 of 100 splits the operation in two: the stored one keeps its position and becomes
    // the committed 40, and a new planned one takes the remaining 60. Two different suffixes on
    // the label tell them apart.
    const unsigned int facture = Store(ScheduledOperation("Facture", 100, march));
    Select({facture});
    ASSERT_TRUE(Settle([&](ReglerChoices& choices) {
        choices.montant = 40;
        choices.acompte = true;
        choices.date = paid;
    }));
    const Operation acompte = Stored(facture);
    EXPECT_DOUBLE_EQ(acompte.montant, 40);
    EXPECT_EQ(Bytes(acompte.libelle), "Facture" + Text(437, 18));
    EXPECT_EQ(+acompte.status, +kOpEngagee);
    const unsigned int solde = Find("Facture" + Text(437, 19));
    // Find answers 0 when no operation has the label; stopping here keeps Stored from being called
    // with a position that does not exist.
    ASSERT_NE(solde, 0u);
    EXPECT_DOUBLE_EQ(Stored(solde).montant, 60);
    EXPECT_EQ(+Stored(solde).status, +kOpPrevue);

    // One undo takes back both halves: the balance disappears and the first operation gets its
    // full amount, its label and its planned status again.
    ASSERT_TRUE(handler.UndoLastAction());
    EXPECT_EQ(Labels(), (std::vector<std::string>{"Facture"}));
    EXPECT_DOUBLE_EQ(Stored(facture).montant, 100);
    EXPECT_EQ(+Stored(facture).status, +kOpPrevue);
}

TEST_F(CompteListRegler, ADownPaymentOnAFictiveOperationIsRefusedAndTheOperationSettledWhole)
{
    Operation op = ScheduledOperation("Estimation", 100, march);
    // This flag alone makes the difference with the previous test, where the same 40 on 100 was
    // accepted as a down payment.
    op.fictive = 1;
    const unsigned int position = Store(op);
    Select({position});
    ASSERT_TRUE(Settle([&](ReglerChoices& choices) {
        choices.montant = 40;
        choices.acompte = true;
    }));
    // The refusal is an alert, not a stop. The action goes on and settles the full 100; the 40
    // typed is dropped with the down payment, and no balance operation appears.
    EXPECT_EQ(Shown(), (std::vector<std::string>{Text(437, 17)}));
    EXPECT_DOUBLE_EQ(Stored(position).montant, 100);
    EXPECT_EQ(+Stored(position).status, +kOpEngagee);
    EXPECT_EQ(Labels().size(), 1u);
}

TEST_F(CompteListRegler, APaymentFileCarriesTheOperationsSettledOnly)
{
    const unsigned int pointee = Store(ScheduledOperation("Pointee", -10, march, kOpPointee, CPGetDate(12, 3, 2026)));
    // Dated in February, this operation falls before the lock date of 1 March set next, while the
    // two planned ones of 10 March fall after it. Its own datePointe of 12 February must survive
    // the settlement.
    const unsigned int verrouillee =
        Store(ScheduledOperation("Verrouillee", -20, CPGetDate(10, 2, 2026), kOpEngagee, CPGetDate(12, 2, 2026)));
    compte->SetLockDate(CPGetDate(1, 3, 2026));
    const unsigned int loyer = Store(ScheduledOperation("Loyer", -700, march));
    const unsigned int eau = Store(ScheduledOperation("Eau", -45, march));
    Select({pointee, verrouillee, loyer, eau});
    const CPFileSpec file(root / "Virements.xml");
    // Kept in a variable because the same answers serve twice: first with a writer that works,
    // then with one that fails.
    auto choose = [&](ReglerChoices& choices) {
        choices.date = paid;
        SetPascal(choices.reference, "VIR1");
        choices.makeFile = true;
        choices.fileKind = kTeletransmissionVirements;
        choices.file = file;
        choices.sendMails = true;
    };
    ASSERT_TRUE(Settle(choose));

    // Two filters act at different moments. Of the four selected, the reconciled one is dropped
    // before the dialog, hence 3; the locked one is dropped afterwards, with an alert, hence two
    // lines in the check, in the file and in the e-mails.
    EXPECT_EQ(recordDialogs.reglementDialogs.back().count, 3) << "the reconciled one is not counted";
    ASSERT_EQ(list->checks.size(), 1u);
    EXPECT_EQ(Positions(list->checks[0].lines), (std::vector<unsigned int>{loyer, eau}));
    EXPECT_EQ(list->checks[0].kind, kTeletransmissionVirements);
    ASSERT_EQ(list->files.size(), 1u);
    EXPECT_EQ(Positions(list->files[0].lines), (std::vector<unsigned int>{loyer, eau}));
    EXPECT_EQ(list->files[0].reference, "VIR1");
    EXPECT_EQ(list->files[0].date, paid);
    EXPECT_TRUE(CPEqualFileSpec(list->files[0].file, file));
    ASSERT_EQ(list->emails.size(), 1u);
    EXPECT_EQ(Positions(list->emails[0]), (std::vector<unsigned int>{loyer, eau}));
    // The reconciled operation is passed over without a word; the locked one is named in an alert.
    EXPECT_EQ(Shown(), (std::vector<std::string>{Text(351, 36, "Verrouillee")}));
    EXPECT_EQ(+Stored(loyer).status, +kOpEngagee);
    EXPECT_EQ(+Stored(eau).status, +kOpEngagee);
    EXPECT_EQ(+Stored(verrouillee).datePointe, CPGetDate(12, 2, 2026));
    EXPECT_EQ(+Stored(pointee).status, +kOpPointee);
    // The register is told of the amounts settled alone: -10 and -20 are missing from the list.
    EXPECT_EQ(list->reglements, (std::vector<double>{-700, -45}));

    // A writer that fails: the alert, and the operations as they were.
    ASSERT_TRUE(handler.UndoLastAction());
    // Emptying the handler gives the last check of this test its meaning: with nothing kept from
    // the first run, a null last action shows that the failed settlement left nothing to undo.
    handler.ClearLastAction();
    dialogs.shown.clear();
    list->reglements.clear();
    // From here the fake register reports that the file could not be written.
    list->filesWritten = false;
    list->Select({Line::OperationLine(pointee), Line::OperationLine(verrouillee), Line::OperationLine(loyer),
                  Line::OperationLine(eau)});
    EXPECT_FALSE(Settle(choose));
    EXPECT_EQ(Shown().back(),
              "Probl\x8Fme rencontr\x8E lors de la g\x8En\x8Eration du fichier de "
              "t\x8El\x8Etransmission de virements !");
    // The order matters to the user: a file that fails must leave no operation marked as paid, so
    // both are still planned and no amount has reached the register.
    for (const unsigned int position : {loyer, eau})
        EXPECT_EQ(+Stored(position).status, +kOpPrevue) << position;
    EXPECT_EQ(+Stored(verrouillee).status, +kOpEngagee);
    EXPECT_EQ(+Stored(pointee).status, +kOpPointee);
    EXPECT_TRUE(list->reglements.empty());
    // The one entry dates from the first, successful run; a second would mean that mails had gone
    // out for a payment file that does not exist.
    EXPECT_EQ(list->emails.size(), 1u) << "no e-mails after a failed file";
    EXPECT_EQ(handler.GetLastAction(), nullptr);
}

TEST_F(CompteListRegler, EachKindOfPaymentFileGetsItsDates)
{
    const unsigned int facture = Store(ScheduledOperation("Facture", 80, march));
    // The same chosen date lands in different places. For direct debits it is the date of the file
    // itself; for LCR it becomes the due date, and the remittance takes the current day.
    for (const ORVTeletransmissionType kind : {kTeletransmissionPrelevements, kTeletransmissionLCR}) {
        Select({facture});
        ASSERT_TRUE(Settle([&](ReglerChoices& choices) {
            choices.date = paid;
            choices.makeFile = true;
            choices.fileKind = kind;
            choices.sequence = kPrelevementRecurrent;
        }));
        const auto& call = list->files.back();
        EXPECT_EQ(call.kind, kind);
        if (kind == kTeletransmissionLCR) {
            // The margin covers a run that passes midnight between the action reading the current
            // date and this line reading it again.
            EXPECT_LE(CPGetDate() - call.date, 2u) << "the remittance is dated today";
            EXPECT_EQ(call.dueDate, paid);
        } else {
            EXPECT_EQ(call.date, paid);
            EXPECT_EQ(call.sequence, kPrelevementRecurrent);
        }
        // Brings the operation back to planned, so that the next kind finds something to settle.
        ASSERT_TRUE(handler.UndoLastAction());
    }
}

TEST_F(CompteListRegler, OnlyReconciledOperationsWithAPaymentFileSettleNothingAndWriteNoFile)
{
    const unsigned int pointee = Store(ScheduledOperation("Pointee", -10, march, kOpPointee, paid));
    Select({pointee});
    // The reconciled operation is dropped from the selection, so nothing is left to settle. The
    // check is still asked once, with an empty list, and the writer is not reached.
    EXPECT_FALSE(Settle([](ReglerChoices& choices) {
        choices.makeFile = true;
        choices.fileKind = kTeletransmissionVirements;
    }));
    ASSERT_EQ(list->checks.size(), 1u);
    EXPECT_TRUE(list->checks[0].lines.empty());
    EXPECT_TRUE(list->files.empty());
    EXPECT_EQ(+Stored(pointee).datePointe, paid);
    // An action that answers false is not kept, so the user gets no undo entry for a settlement
    // that did nothing.
    EXPECT_EQ(handler.GetLastAction(), nullptr);
}

// Reconciling -------------------------------------------------------------------

TEST_F(CompteListRegler, ReconciledOperationsTakeTheChosenDateOrTheirOwn)
{
    // A date of 0 means that no common date was chosen: Loyer then takes its own 5 March and Eau
    // its own 8 March. With 31 March chosen, both take that date.
    const CPDate settings[] = {0, CPGetDate(31, 3, 2026)};
    for (const CPDate date : settings) {
        // One operation is already committed and the other still planned; reconciling accepts both
        // and brings them to the same status. New ones are stored for each setting, since the
        // previous pair is already reconciled.
        const unsigned int loyer = Store(ScheduledOperation("Loyer", -700, CPGetDate(5, 3, 2026), kOpEngagee));
        const unsigned int eau = Store(ScheduledOperation("Eau", -45, CPGetDate(8, 3, 2026)));
        Select({loyer, eau});
        ASSERT_TRUE(Reconcile(0, [&](ORVCompteListPrefs& prefs) {
            prefs.pointageDate = date;
            SetPascal(prefs.pointageReleve, "R12");
        }));
        EXPECT_EQ(recordDialogs.pointageDialogs.back().count, 2);
        EXPECT_DOUBLE_EQ(recordDialogs.pointageDialogs.back().total, -745);
        // The later one's date: a statement holding both is no older.
        EXPECT_EQ(recordDialogs.pointageDialogs.back().date, CPGetDate(8, 3, 2026));
        for (const unsigned int position : {loyer, eau}) {
            const Operation op = Stored(position);
            EXPECT_EQ(+op.status, +kOpPointee);
            // The plus makes both branches of the conditional plain values before they are
            // compared.
            EXPECT_EQ(+op.datePointe, date != 0 ? date : +op.date) << position;
            EXPECT_EQ(Bytes(op.releve), "R12");
            EXPECT_DOUBLE_EQ(op.montant, position == loyer ? -700 : -45) << "several keep their amounts";
        }
    }
    // The hide setting was not touched by these answers, so the reconciled operations stay
    // visible.
    EXPECT_TRUE(list->hidden.empty());
}

TEST_F(CompteListRegler, TheHideOptionTakesReconciledOperationsOutOfTheRegisterOnly)
{
    Operation op = ScheduledOperation("Fournitures", -120, march);
    op.tva = 1;
    op.montantTva = -20;
    const unsigned int position = Store(op);
    Select({position});
    // With a single operation the amount typed replaces its own, and the VAT follows as it does in
    // a settlement: 100 paid at 20 percent gives 16.67.
    ASSERT_TRUE(Reconcile(-100, [](ORVCompteListPrefs& prefs) { prefs.pointageRemoveOp = 1; }));
    EXPECT_EQ(list->hidden, (std::vector<unsigned int>{position}));
    // Find gives -1 for a row that is no longer listed, while the next line still reads the
    // operation from the account: hiding touches the view and not the data.
    EXPECT_EQ(list->Find(Line::OperationLine(position)), -1);
    EXPECT_EQ(+Stored(position).status, +kOpPointee);
    EXPECT_DOUBLE_EQ(Stored(position).montant, -100);
    EXPECT_NEAR(Stored(position).montantTva, -16.67, 1e-9);

    // Nothing left to reconcile: no dialog.
    list->Select({});
    // The hidden row is put back by hand so that the operation, now reconciled, can be selected
    // again.
    list->lines.AddItem(Line::OperationLine(position));
    list->Select({Line::OperationLine(position)});
    EXPECT_FALSE(Reconcile(0));
    // The count stays at the one dialog of the first run: the action ended before asking, and the
    // answer queued by the last call was never used.
    EXPECT_EQ(recordDialogs.pointageDialogs.size(), 1u);
}

// Deleting ----------------------------------------------------------------------

TEST_F(CompteListRegler, AnOperationDeletedWithTwoOfItsSplitLinesGoesOnceWithAllItsLines)
{
    const unsigned int courses = Store(ScheduledOperation("Courses", -90, march),
                                       {MakeLine("Pain", -10), MakeLine("Fruits", -30), MakeLine("Viande", -50)});
    const unsigned int loyer = Store(ScheduledOperation("Loyer", -700, march));
    const std::vector<unsigned int> lines = LinePositions(courses);
    // The register is loaded again so that it lists the split lines, which can then be selected as
    // rows of their own.
    list->Load();
    // The operation is selected together with its first and third lines. These two would be
    // deleted twice if the action added the selected lines to those the operation already brings.
    list->Select({Line::OperationLine(courses), Line::SousOperationLine(courses, lines[0]),
                  Line::SousOperationLine(courses, lines[2])});
    ASSERT_TRUE(Delete());
    EXPECT_EQ(Shown(), (std::vector<std::string>{Text(353, 53)}));
    EXPECT_FALSE(Exists(courses));
    EXPECT_TRUE(Exists(loyer));
    // Three steps for three lines, not five, and one for the operation itself. Recording the lines
    // as steps of their own is what lets undo bring them back.
    EXPECT_EQ(CountItems(handler.GetLastAction(), kORVActionDeleteSousOperation), 3);
    EXPECT_EQ(CountItems(handler.GetLastAction(), kORVActionDeleteOperation), 1);

    ASSERT_TRUE(handler.UndoLastAction());
    // The operation is looked up by label, as nothing says that undo gives it back its former
    // position.
    const unsigned int back = Find("Courses");
    ASSERT_NE(back, 0u);
    EXPECT_EQ(Lines(back), (std::vector<LineValues>{{"Pain", -10, 0}, {"Fruits", -30, 0}, {"Viande", -50, 0}}));
}

TEST_F(CompteListRegler, AReconciledOperationAmongThoseToDeleteStopsEverythingBeforeAnyQuestion)
{
    const unsigned int loyer = Store(ScheduledOperation("Loyer", -700, march));
    const unsigned int pointee = Store(ScheduledOperation("Pointee", -10, march, kOpPointee, paid));
    Select({loyer, pointee});
    EXPECT_FALSE(Delete());
    // This message alone is shown: the selection is examined as a whole before the confirmation,
    // so Loyer, which could have been deleted, stays too.
    EXPECT_EQ(Shown(), (std::vector<std::string>{Text(353, 52)}));
    EXPECT_TRUE(Exists(loyer));
    EXPECT_TRUE(Exists(pointee));

    dialogs.shown.clear();
    // The queued false answers the confirmation. The other deletion tests queue no answer, and
    // there the deletion goes ahead.
    dialogs.answers = {false};
    Select({loyer});
    EXPECT_FALSE(Delete()) << "cancelled";
    EXPECT_TRUE(Exists(loyer));
}

TEST_F(CompteListRegler, ALockedOperationKeepsItsSplitLinesSelectedOrNotWhileTheOthersGo)
{
    const unsigned int verrouillee = Store(ScheduledOperation("Verrouillee", -30, CPGetDate(10, 2, 2026), kOpEngagee),
                                           {MakeLine("A", -10), MakeLine("B", -20)});
    compte->SetLockDate(CPGetDate(1, 3, 2026));
    const unsigned int loyer = Store(ScheduledOperation("Loyer", -700, march), {MakeLine("Charges", -100)});
    const std::vector<unsigned int> locked = LinePositions(verrouillee);
    list->Load();
    const ListDataItem lockedLine = Line::SousOperationLine(verrouillee, locked[1]);
    // Of the locked operation's two lines, one is selected and the other is not. Both must stay:
    // losing a line would change the split of an operation the lock protects.
    list->Select({Line::OperationLine(verrouillee), lockedLine, Line::OperationLine(loyer)});
    ASSERT_TRUE(Delete());
    // The confirmation comes first, then one alert for the locked operation, even though the
    // operation and one of its lines were both selected.
    EXPECT_EQ(Shown(), (std::vector<std::string>{Text(353, 53), Text(351, 37, "Verrouillee")}));
    EXPECT_EQ(Lines(verrouillee), (std::vector<LineValues>{{"A", -10, 0}, {"B", -20, 0}}));
    EXPECT_FALSE(Exists(loyer));
    EXPECT_EQ(Labels(), (std::vector<std::string>{"Verrouillee"}));

    // The lines that stayed are those selected again after undo.
    const std::set<std::int64_t> kept{list->Find(Line::OperationLine(verrouillee)), list->Find(lockedLine)};
    // The rows in kept were read before this undo, so the comparison also needs the locked
    // operation and its line to come back to the same rows.
    ASSERT_TRUE(handler.UndoLastAction());
    EXPECT_EQ(list->selection, kept);
    EXPECT_EQ(Labels(), (std::vector<std::string>{"Verrouillee", "Loyer"}));
}

TEST_F(CompteListRegler, SplitLinesAloneOfAReconciledOperationAreDeleted)
{
    const unsigned int pointee =
        Store(ScheduledOperation("Pointee", -30, march, kOpPointee, paid), {MakeLine("A", -10), MakeLine("B", -20)});
    const std::vector<unsigned int> lines = LinePositions(pointee);
    list->Load();
    // Here the line is selected without its operation. Reconciliation protects the operation from
    // deletion, not its split, so no refusal is shown and line B stays alone.
    list->Select({Line::SousOperationLine(pointee, lines[0])});
    ASSERT_TRUE(Delete());
    EXPECT_EQ(Shown(), (std::vector<std::string>{Text(353, 53)}));
    EXPECT_EQ(Lines(pointee), (std::vector<LineValues>{{"B", -20, 0}}));
}

// Transfers ---------------------------------------------------------------------

// An action whose lock refuses the operation labelled "Verrouillee" (the
// account's own rule lets a locked operation change its transfer).
class LockingVirementAction : public ORVCompteListVirementAction {
public:
    using ORVCompteListVirementAction::ORVCompteListVirementAction;
    // The label is read from the stored operation, so a change to the label cannot get round the
    // refusal. Other operations go through the real rule.
    bool CanModifyOperation(const Operation& stored, const Operation& changed, bool alert) override
    {
        if (Bytes(stored.libelle) == "Verrouillee") {
            ++refused;
            return false;
        }
        return ORVCompteListVirementAction::CanModifyOperation(stored, changed, alert);
    }
    int refused = 0;
};

// Fixture for transfers: the register shows the source account, and the counterparts are read from
// the target one with Mirrors().
class CompteListVirement : public VirementFixture {
protected:
    void SetUp() override
    {
        VirementFixture::SetUp();
        list = std::make_unique<FakeCompteRegister>(*source);
    }
    // Undone in reverse order of dependence: kept actions were built on the register, and the
    // register on the source account. The explicit clearing is needed because handler is declared
    // before list and would otherwise be destroyed after it.
    void TearDown() override
    {
        handler.ClearLastAction();
        list.reset();
        VirementFixture::TearDown();
    }
    unsigned int StorePlain(const char* label, double montant)
    {
        Operation op = MakeOperation(label, montant);
        unsigned int position = 0;
        source->AddOperation(op, &position, false);
        return position;
    }
    void Select(const std::vector<unsigned int>& operations) { list->SelectOperations(operations); }
    // EXPECT_TRUE does not stop the test: a missing operation marks it failed, and the record is
    // returned all the same.
    Operation Stored(unsigned int position)
    {
        Operation op;
        EXPECT_TRUE(source->GetOperation(position, &op));
        return op;
    }

    ORVRecordingRecordDialogs recordDialogs;
    // Declared after the recorder it refers to, so it is destroyed first and never outlives it.
    ORVRecordingRecordDialogs::Scope recordDialogsScope{recordDialogs};
    CPActionHandler handler{nullptr};
    std::unique_ptr<FakeCompteRegister> list;
};

TEST_F(CompteListVirement, SameSignMakesSameSignCounterpartsWithoutLinkAndNothingToUndo)
{
    const unsigned int loyer = StorePlain("Loyer", -50);
    const unsigned int remboursement = StorePlain("Remboursement", 20);
    Select({loyer, remboursement});
    // The first value keeps the sign of the amounts, the second links the two sides. The dialog
    // opened with the link ticked, and this answer takes it off.
    recordDialogs.virementAnswers = {std::pair{true, false}};
    recordDialogs.virementChoices = {ORVRecordingRecordDialogs::VirementChoice{targetId, {}}};
    // False although two counterparts were made: without a link nothing changes in the source
    // account, so this action leaves the user nothing to undo there.
    EXPECT_FALSE(handler.PostToDoAction(std::make_unique<ORVCompteListVirementAction>(*list)));
    ASSERT_EQ(recordDialogs.virementDialogs.size(), 1u);
    EXPECT_TRUE(recordDialogs.virementDialogs[0].second) << "the link opens ticked";
    const std::vector<Operation> mirrors = Mirrors();
    ASSERT_EQ(mirrors.size(), 2u);
    EXPECT_DOUBLE_EQ(mirrors[0].montant, -50);
    EXPECT_DOUBLE_EQ(mirrors[1].montant, 20);
    EXPECT_EQ(+Stored(loyer).virementId, 0);
    EXPECT_EQ(+Stored(remboursement).virementId, 0);
    EXPECT_EQ(handler.GetLastAction(), nullptr);
}

TEST_F(CompteListVirement, ALinkedTransferGivesNoCounterpartToAnOperationTheLockRefuses)
{
    const unsigned int verrouillee = StorePlain("Verrouillee", -30);
    const unsigned int loyer = StorePlain("Loyer", -50);
    Select({verrouillee, loyer});
    recordDialogs.virementAnswers = {std::pair{false, true}};
    recordDialogs.virementChoices = {ORVRecordingRecordDialogs::VirementChoice{targetId, {}}};
    auto action = std::make_unique<LockingVirementAction>(*list);
    // The pointer is taken before the move. It stays usable because the handler keeps an action it
    // accepts, which the ASSERT_TRUE just below makes sure of.
    LockingVirementAction* posted = action.get();
    ASSERT_TRUE(handler.PostToDoAction(std::move(action)));
    EXPECT_EQ(posted->refused, 1);
    const std::vector<Operation> mirrors = Mirrors();
    ASSERT_EQ(mirrors.size(), 1u);
    // Without the same-sign choice the counterpart is reversed: -50 leaves the source and 50
    // enters the target. The refused operation gets none, which would otherwise leave a one-sided
    // transfer.
    EXPECT_DOUBLE_EQ(mirrors[0].montant, 50);
    EXPECT_EQ(+Stored(verrouillee).virementId, 0);
    EXPECT_EQ(+Stored(loyer).virementId, targetId);
    // The link works through keys: the operation's virementKey has to match the virementTargetKey
    // of its counterpart.
    EXPECT_EQ(+Stored(loyer).virementKey, +mirrors[0].virementTargetKey);

    ASSERT_TRUE(handler.UndoLastAction());
    EXPECT_EQ(+Stored(loyer).virementId, 0);
}

TEST_F(CompteListVirement, CancellingTheDialogOrTheTargetChangesNothing)
{
    const unsigned int loyer = StorePlain("Loyer", -50);
    Select({loyer});
    EXPECT_FALSE(handler.PostToDoAction(std::make_unique<ORVCompteListVirementAction>(*list)));
    recordDialogs.virementAnswers = {std::pair{false, true}};
    EXPECT_FALSE(handler.PostToDoAction(std::make_unique<ORVCompteListVirementAction>(*list)));
    // The target was asked for once over two posts: the first, with no answer queued, ended at the
    // options dialog, and the second went one step further before it was cancelled.
    EXPECT_EQ(recordDialogs.chooseVirement.size(), 1u);
    EXPECT_TRUE(Mirrors().empty());
}

}  // namespace
