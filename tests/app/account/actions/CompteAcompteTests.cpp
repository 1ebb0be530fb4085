// The cut of an operation into a deposit and a balance: amounts, VAT and
// split lines shared out, labels, instalments, and undo and redo of the
// whole cut.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/application/ORVSmallNotes.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPText.h"
#include "tests/app/account/actions/OperationActionsTestSupport.h"

namespace {

// An account action whose work is a lambda supplied by the test. RecordAction hands the action to
// the lambda, which calls AddAcompte on it, so each cut is recorded, undone and redone through the
// same base class as any other account action. The lambda's bool is the result of the recording: a
// cut that answers false leaves the handler without a last action.
class CutAction : public ORVCompteAction {
public:
    CutAction(ORVCompte& compte, std::function<bool(ORVCompteAction&)> script)
        : ORVCompteAction(0, 0, 0, 0, compte), mScript(std::move(script))
    {
    }

protected:
    // The script receives the action as an argument because the lambda is built before the action
    // exists and so cannot capture it.
    bool RecordAction() override { return mScript(*this); }

private:
    std::function<bool(ORVCompteAction&)> mScript;
};

// What a test compares of an operation after a cut.
struct OperationValues {
    std::string libelle;
    double montant;
    double montantTva;
    std::vector<LineValues> lines;
    // The label and the two amounts are wrapped in a LineValues on each side, so an operation is
    // held to the same comparison as its split lines.
    bool operator==(const OperationValues& other) const
    {
        return LineValues{libelle, montant, montantTva} == LineValues{other.libelle, other.montant, other.montantTva} &&
               lines == other.lines;
    }
};
// Lets gtest print both sides of a failed EXPECT_EQ in readable form, for example {credit
// (acompte), 30, 5, []} for an operation without lines.
std::ostream& operator<<(std::ostream& out, const OperationValues& op)
{
    out << '{' << op.libelle << ", " << op.montant << ", " << op.montantTva << ", [";
    for (const LineValues& line : op.lines)
        out << line;
    return out << "]}";
}

// Store, Stored, Lines, Labels, Find and Post come from the shared fixture, as do the account and
// the handler; this class adds the cut itself and the comparisons made after it.
class CompteAcompte : public OperationActionsFixture {
protected:
    // Cuts the operation at `position` in a new action; the balance's
    // position, 0 when the cut was refused.
    unsigned int Cut(unsigned int position, double amount, const char* label = nullptr, short number = 0,
                     short count = 0, unsigned int date = 0)
    {
        // Stays 0 when the cut is refused, so a test checks this value before it uses the
        // balance's position.
        unsigned int balance = 0;
        // The lambda refers to the locals of Cut, while the action stays in the handler for undo
        // after Cut has returned. The script must therefore run only inside Post; undo and redo
        // have to work from what was recorded.
        Post(std::make_unique<CutAction>(*compte, [&](ORVCompteAction& action) {
            // The label must stay alive for the whole call, because AddAcompte gets a bare pointer
            // to its bytes. Without a label the pointer is null, and the parts are then named with
            // " (acompte)" and " (solde)" rather than with a number.
            std::optional<PStr> text;
            if (label)
                text.emplace(label);
            return action.AddAcompte(position, amount, date, text ? static_cast<unsigned char*>(*text) : nullptr,
                                     number, count, &balance);
        }));
        return balance;
    }
    OperationValues Values(unsigned int position)
    {
        const Operation op = Stored(position);
        return {Bytes(op.libelle), op.montant, op.montantTva, Lines(position)};
    }
    // The split totals the storage keeps agree with the lines.
    void ExpectSplitTotals(unsigned int position)
    {
        // Lines are added up afresh and set against the count and the two totals kept in the
        // operation record, so a line that was moved or resized without its operation being
        // updated shows here. An operation without lines must have 0 in all three.
        const Operation op = Stored(position);
        double montant = 0;
        double tva = 0;
        const std::vector<LineValues> lines = Lines(position);
        for (const LineValues& line : lines) {
            montant += line.montant;
            tva += line.montantTva;
        }
        // The unary plus makes a temporary copy of the field's value, so EXPECT_EQ binds its
        // reference to that copy and not to the field inside the record.
        EXPECT_EQ(+op.sousOpsNbr, static_cast<short>(lines.size()));
        // A tolerance is used because totals kept up to date by adding and subtracting doubles can
        // differ in the last bits from a fresh sum.
        EXPECT_NEAR(op.montantSousOp, montant, 1e-9);
        EXPECT_NEAR(op.montantTvaSousOp, tva, 1e-9);
    }
};

TEST_F(CompteAcompte, AnOperationWithoutLinesIsCutInProportion)
{
    struct Case {
        const char* name;
        double montant, montantTva, amount;
        OperationValues deposit, balance;
    };
    // VAT follows the ratio of the amounts and the balance takes what is left. In "credit", 16.67
    // * 30 / 100 = 5.001 gives 5 to the deposit and 16.67 - 5 = 11.67 to the balance. The deposit
    // takes the sign of the operation, so 30 and -30 cut a debit alike. In "rounded", 33.333
    // becomes 33.33 and its VAT 6.67. A deposit of 150 out of 100 is allowed and leaves a balance
    // of -50.
    const Case cases[] = {
        {"credit", 100, 16.67, 30, {"credit (acompte)", 30, 5, {}}, {"credit (solde)", 70, 11.67, {}}},
        {"debit", -100, -20, 30, {"debit (acompte)", -30, -6, {}}, {"debit (solde)", -70, -14, {}}},
        {"debit, negative amount",
         -100,
         -20,
         -30,
         {"debit, negative amount (acompte)", -30, -6, {}},
         {"debit, negative amount (solde)", -70, -14, {}}},
        {"rounded", 100, 20, 33.333, {"rounded (acompte)", 33.33, 6.67, {}}, {"rounded (solde)", 66.67, 13.33, {}}},
        {"larger deposit",
         100,
         20,
         150,
         {"larger deposit (acompte)", 150, 30, {}},
         {"larger deposit (solde)", -50, -10, {}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case name is also the label, which gives the expected labels of both parts.
        // Operations of earlier cases stay in the account; they do not interfere because each
        // check goes by position.
        const unsigned int position = Store(MakeOperation(c.name, c.montant, c.montantTva));
        const unsigned int balance = Cut(position, c.amount);
        ASSERT_NE(balance, 0u);
        EXPECT_EQ(Values(position), c.deposit);
        EXPECT_EQ(Values(balance), c.balance);
        // Checked apart from the table: rounding must not create or lose money, so 33.33 and 66.67
        // have to give 100 again.
        EXPECT_NEAR(Stored(position).montant + Stored(balance).montant, c.montant, 1e-9);
    }
}

TEST_F(CompteAcompte, TheBalanceTakesNoLinkOfItsOwn)
{
    // Each field that ties the operation to something else gets a non-zero value, so that a field
    // left uncleared or wrongly copied is visible after the cut.
    Operation op = MakeOperation("Facture", 100, 20);
    op.virementId = 2;
    op.virementKey = 77;
    // A four-character constant, hence the trailing space.
    op.deviseOrigine = 'USD ';
    op.montantOrigine = 110;
    op.note = 5;
    op.pj = 6;
    op.status = kOpPrevue;
    op.datePointe = CPGetDate(1, 4, 2025);
    const unsigned int position = Store(op);
    // The date given here goes to the balance alone; the deposit keeps the one it was stored with.
    const unsigned int balance = Cut(position, 40, nullptr, 0, 0, CPGetDate(1, 5, 2025));
    ASSERT_NE(balance, 0u);
    const Operation rest = Stored(balance);
    const Operation deposit = Stored(position);
    // Both parts lose these fields, the deposit included. The original amount of 110 was set for
    // the whole 100, and would fit neither the 40 nor the 60.
    for (const Operation* each : {&rest, &deposit}) {
        EXPECT_EQ(+each->virementId, 0);
        EXPECT_EQ(+each->virementKey, 0u);
        EXPECT_EQ(+each->deviseOrigine, 0u);
        EXPECT_EQ(double(each->montantOrigine), 0);
    }
    // The note and enclosure stay with the deposit alone.
    EXPECT_EQ(+deposit.note, 5);
    EXPECT_EQ(+rest.note, 0);
    EXPECT_EQ(+rest.pj, 0);
    EXPECT_EQ(+rest.datePointe, CPGetDate(1, 5, 2025));
    EXPECT_EQ(+deposit.datePointe, CPGetDate(1, 4, 2025));
    // The status is not a link: the balance takes it over from the operation that was cut.
    EXPECT_EQ(+rest.status, kOpPrevue);
}

TEST_F(CompteAcompte, CuttingAgainWithoutLabel)
{
    // The amounts go 1000 to 300 and 700, then the 700 to 300 and 400, and last the first 300 to
    // 100 and 200. An operation that is cut keeps its position and becomes the deposit; the new
    // record is the balance.
    const unsigned int first = Store(MakeOperation("Travaux", 1000));
    const unsigned int balance = Cut(first, 300);
    ASSERT_NE(balance, 0u);
    // The balance cut again loses " (solde)" and the new balance has it once.
    const unsigned int second = Cut(balance, 300);
    ASSERT_NE(second, 0u);
    EXPECT_EQ(Bytes(Stored(balance).libelle), "Travaux (acompte)");
    EXPECT_EQ(Bytes(Stored(second).libelle), "Travaux (solde)");
    // A deposit cut again only gains " (acompte)" once more.
    const unsigned int third = Cut(first, 100);
    ASSERT_NE(third, 0u);
    EXPECT_EQ(Bytes(Stored(first).libelle), "Travaux (acompte) (acompte)");
    EXPECT_EQ(Bytes(Stored(third).libelle), "Travaux (acompte) (solde)");
    EXPECT_DOUBLE_EQ(Stored(first).montant, 100);
    EXPECT_DOUBLE_EQ(Stored(third).montant, 200);
}

TEST_F(CompteAcompte, InstalmentsAreNumberedOnTheirNewPartOnly)
{
    const unsigned int first = Store(MakeOperation("Abonnement", 300));
    // The number passed is that of the new part. With 2 of 3, the balance becomes "(2/3)" and the
    // operation being cut becomes "(1/3)".
    const unsigned int second = Cut(first, 100, "Abonnement", 2, 3, CPGetDate(10, 4, 2025));
    ASSERT_NE(second, 0u);
    EXPECT_EQ(Bytes(Stored(first).libelle), "Abonnement (1/3)");
    EXPECT_EQ(Bytes(Stored(second).libelle), "Abonnement (2/3)");
    // The next instalment is cut from the balance of the last one: 300 gave 100 and 200, and the
    // 200 now gives 100 and 100. The label is passed bare again, and "(2/3)" must still stand only
    // once on the operation cut.
    const unsigned int third = Cut(second, 100, "Abonnement", 3, 3, CPGetDate(10, 5, 2025));
    ASSERT_NE(third, 0u);
    EXPECT_EQ(Labels(), (std::vector<std::string>{"Abonnement (1/3)", "Abonnement (2/3)", "Abonnement (3/3)"}));
    EXPECT_DOUBLE_EQ(Stored(second).montant, 100);
    EXPECT_DOUBLE_EQ(Stored(third).montant, 100);
    // The second cut must not disturb the date that the first cut gave to this part; its own date
    // belongs to the third part.
    EXPECT_EQ(+Stored(second).datePointe, CPGetDate(10, 4, 2025));
    EXPECT_EQ(+Stored(third).datePointe, CPGetDate(10, 5, 2025));

    // A label that fills the field is cut to the field's length.
    const std::string longLabel(99, 'x');
    const unsigned int longOp = Store(MakeOperation("Long", 300));
    const unsigned int longRest = Cut(longOp, 100, longLabel.c_str(), 2, 3);
    ASSERT_NE(longRest, 0u);
    // The 99 characters leave no room for " (2/3)", so the label is stored without any part of the
    // suffix.
    EXPECT_EQ(Bytes(Stored(longRest).libelle), longLabel);
}

TEST_F(CompteAcompte, SplitLinesAreSharedAtTheDeposit)
{
    struct Case {
        const char* name;
        double amount;
        OperationValues deposit, balance;
    };
    const Case cases[] = {
        {"crossing line",
         60,
         {"crossing line (acompte)", 60, 12, {{"L1", 50, 10}, {"L2", 10, 2}}},
         {"crossing line (solde)", 40, 8, {{"L2", 20, 4}, {"L3", 20, 4}}}},
        {"line ending at the deposit",
         50,
         {"line ending at the deposit (acompte)", 50, 10, {{"L1", 50, 10}, {"L2", 0, 0}}},
         {"line ending at the deposit (solde)", 50, 10, {{"L2", 30, 6}, {"L3", 20, 4}}}},
        {"deposit in the first line",
         20,
         {"deposit in the first line (acompte)", 20, 4, {{"L1", 20, 4}}},
         {"deposit in the first line (solde)", 80, 16, {{"L1", 30, 6}, {"L2", 30, 6}, {"L3", 20, 4}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The lines add up to the operation in amount (50 + 30 + 20 = 100) and in VAT (10 + 6 + 4
        // = 20), so the lines of each part must add up to that part as well.
        const unsigned int position = Store(MakeOperation(c.name, 100, 20),
                                            {MakeLine("L1", 50, 10), MakeLine("L2", 30, 6), MakeLine("L3", 20, 4)});
        const unsigned int balance = Cut(position, c.amount);
        ASSERT_NE(balance, 0u);
        EXPECT_EQ(Values(position), c.deposit);
        EXPECT_EQ(Values(balance), c.balance);
        // A cut shrinks one line, adds its other part and moves the rest, so the totals kept on
        // both operations have to change with it.
        ExpectSplitTotals(position);
        ExpectSplitTotals(balance);
    }
}

TEST_F(CompteAcompte, LinesOfMixedSignsMoveOnlyWhileTheyCross)
{
    // Running sums 70, 40, 100: the second line falls back below 60 and
    // stays with the deposit; the third crosses again and moves.
    const unsigned int position =
        Store(MakeOperation("Mixte", 100), {MakeLine("L1", 70), MakeLine("L2", -30), MakeLine("L3", 60)});
    const unsigned int balance = Cut(position, 60);
    ASSERT_NE(balance, 0u);
    // L1 passes 60 at once and is split into 60 and 10. When L3 passes 60 again it moves whole,
    // since the split has already been made. The four lines still add up to 100: 60 - 30 + 10 +
    // 60.
    EXPECT_EQ(Lines(position), (std::vector<LineValues>{{"L1", 60, 0}, {"L2", -30, 0}}));
    EXPECT_EQ(Lines(balance), (std::vector<LineValues>{{"L1", 10, 0}, {"L3", 60, 0}}));
}

// A line moved whole takes its note along, which outlives the action
// whether the cut is kept or undone; the part of a crossing line given to
// the balance shares nothing with the part the deposit keeps.
TEST_F(CompteAcompte, NotesOfSplitLinesStayWithOneLineEach)
{
    for (const bool undone : {false, true}) {
        SCOPED_TRACE(undone ? "undone" : "kept");
        const unsigned int position = Store(MakeOperation(undone ? "Undone" : "Kept", 100),
                                            {MakeLine("L1", 50), MakeLine("L2", 30), MakeLine("L3", 20)});
        // Read before the cut. The part of L2 that the deposit keeps stays at its position, so
        // lines[1] remains usable afterwards.
        const std::vector<unsigned int> lines = LinePositions(position);
        // With a deposit of 60, L2 is the line that gets split and L3 the one moved whole, so the
        // two notes cover both cases.
        for (const unsigned int line : {lines[1], lines[2]}) {
            CPText text;
            ORVSmallNoteInfos infos;
            text.mText = CPDataToHandle(std::vector<unsigned char>{'N', 'o', 't', 'e'});
            ASSERT_TRUE(compte->SetNote(kORVNoteSousOperation, position, line, text, infos));
        }
        const unsigned int balance = Cut(position, 60);
        ASSERT_NE(balance, 0u);
        const std::vector<unsigned int> balanceLines = LinePositions(balance);
        // The balance must hold the part of L2 first and then L3; the reads by index below depend
        // on that count and order.
        ASSERT_EQ(balanceLines.size(), 2u);
        SousOperation part;
        SousOperation moved;
        SousOperation kept;
        compte->GetSousOperation(balanceLines[0], &part);
        compte->GetSousOperation(balanceLines[1], &moved);
        compte->GetSousOperation(lines[1], &kept);
        // The note of L2 stays with the part the deposit keeps. If both parts carried the same
        // note, deleting one line could take the note from the other.
        EXPECT_EQ(+part.note, 0);
        EXPECT_NE(+kept.note, 0);
        EXPECT_NE(+moved.note, 0);
        if (undone) {
            ASSERT_TRUE(handler.UndoLastAction());
        }
        // Letting go of the action drops the notes of records it left deleted. The note of L3 has
        // to survive this whether L3 now stands under the balance or is back under the first
        // operation.
        handler.ClearLastAction();

        // The text is compared only when GetNote succeeds; a note that is found but has other
        // bytes counts as missing.
        auto hasNote = [&](unsigned int op, unsigned int line) {
            CPText text;
            ORVSmallNoteInfos infos;
            return compte->GetNote(kORVNoteSousOperation, op, line, text, infos) &&
                   CPHandleToData(text.mText) == std::vector<unsigned char>{'N', 'o', 't', 'e'};
        };
        // After undo the label is "Undone" again without a suffix, so the operation can be found
        // by it. When the cut is kept, L3 belongs to the balance.
        const unsigned int owner = undone ? Find("Undone") : balance;
        const std::vector<unsigned int> now = LinePositions(owner);
        ASSERT_FALSE(now.empty());
        // The last line is L3 in both cases: the second line of the balance, or the third line of
        // the restored operation.
        EXPECT_TRUE(hasNote(owner, now.back()));
        EXPECT_TRUE(hasNote(position, lines[1]));
    }
}

TEST_F(CompteAcompte, OperationsThatCannotBeCutAreLeftAlone)
{
    struct Case {
        const char* name;
        std::function<void(Operation&)> make;
    };
    // Each case changes one field of an otherwise ordinary operation of 100. An amount of 0.004
    // rounds to 0 at two decimals, which leaves no total to take a share of.
    const Case cases[] = {
        {"fictive", [](Operation& op) { op.fictive = 1; }},
        {"securities", [](Operation& op) { op.isATitre = 1; }},
        {"amount rounding to 0", [](Operation& op) { op.montant = 0.004; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Operation op = MakeOperation(c.name, 100);
        c.make(op);
        const unsigned int position = Store(op);
        const Operation before = Stored(position);
        // Counted after the store, so any operation added by the refused cut would make the number
        // differ.
        const std::size_t count = Labels().size();
        EXPECT_EQ(Cut(position, 30), 0u);
        EXPECT_EQ(Labels().size(), count);
        EXPECT_EQ(+Stored(position).montant, +before.montant);
        // A refused action must not stay in the handler, or undo would offer a step that changed
        // nothing. As the cases share one handler, a cut that went through would also show here.
        EXPECT_EQ(handler.GetLastAction(), nullptr);
    }
}

TEST_F(CompteAcompte, UndoAndRedoOfACutOverThreeLines)
{
    const unsigned int position = Store(MakeOperation("Chantier", 100, 20),
                                        {MakeLine("L1", 50, 10), MakeLine("L2", 30, 6), MakeLine("L3", 20, 4)});
    const OperationValues before = Values(position);
    const unsigned int balance = Cut(position, 60);
    ASSERT_NE(balance, 0u);
    const OperationValues deposit = Values(position);
    const OperationValues rest = Values(balance);
    // Taken after the cut, as the reference that each redo has to reach again.
    const double sum = compte->sums.engage;

    // The second round undoes records that redo stored, not those of the first run, so it fails if
    // redo does not keep track of the new positions.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(handler.UndoLastAction());
        EXPECT_EQ(Labels(), (std::vector<std::string>{"Chantier"}));
        EXPECT_EQ(Values(position), before);
        ExpectSplitTotals(position);
        ASSERT_TRUE(handler.RedoLastAction());
        EXPECT_EQ(Labels(), (std::vector<std::string>{"Chantier (acompte)", "Chantier (solde)"}));
        EXPECT_EQ(Values(position), deposit);
        // Redo stores the balance as a new record, so its old position may no longer hold; it is
        // looked up by label instead. The deposit was changed in place and keeps its position.
        const unsigned int restAgain = Find("Chantier (solde)");
        ASSERT_NE(restAgain, 0u);
        EXPECT_EQ(Values(restAgain), rest);
        ExpectSplitTotals(position);
        ExpectSplitTotals(restAgain);
        // A balance counted twice, or a deposit whose old amount was not taken out, would shift
        // this sum from one round to the next.
        EXPECT_DOUBLE_EQ(compte->sums.engage, sum);
    }
}

// Instalments made in one action, the second cut working on the balance of
// the first: redo stores that balance again and the second cut follows it.
TEST_F(CompteAcompte, UndoAndRedoOfInstalmentsInOneAction)
{
    const unsigned int position =
        Store(MakeOperation("Abonnement", 300, 60), {MakeLine("L1", 150, 30), MakeLine("L2", 150, 30)});
    // The second cut needs the position written by the first. The && makes a refused first cut
    // stop the script before `second` is used, and the whole action is then refused.
    ASSERT_TRUE(Post(std::make_unique<CutAction>(*compte, [&](ORVCompteAction& action) {
        PStr label("Abonnement");
        unsigned int second = 0;
        unsigned int third = 0;
        return action.AddAcompte(position, 100, 0, label, 2, 3, &second) &&
               action.AddAcompte(second, 100, 0, label, 3, 3, &third);
    })));
    std::vector<OperationValues> after;
    for (const std::string& label : Labels())
        after.push_back(Values(Find(label)));
    // Must hold before the elements are read by index below.
    ASSERT_EQ(after.size(), 3u);
    // The first cut at 100 splits L1 into 100 and 50 and moves L2 whole. The second works on lines
    // of 50 and 150: L1 stays, and L2 is split into 50 and 100. VAT follows, so the 30 of L2
    // becomes 10 and 20.
    EXPECT_EQ(after[0], (OperationValues{"Abonnement (1/3)", 100, 20, {{"L1", 100, 20}}}));
    EXPECT_EQ(after[1], (OperationValues{"Abonnement (2/3)", 100, 20, {{"L1", 50, 10}, {"L2", 50, 10}}}));
    EXPECT_EQ(after[2], (OperationValues{"Abonnement (3/3)", 100, 20, {{"L2", 100, 20}}}));

    ASSERT_TRUE(handler.UndoLastAction());
    EXPECT_EQ(Labels(), (std::vector<std::string>{"Abonnement"}));
    EXPECT_EQ(Lines(position), (std::vector<LineValues>{{"L1", 150, 30}, {"L2", 150, 30}}));
    ASSERT_TRUE(handler.RedoLastAction());
    std::vector<OperationValues> again;
    for (const std::string& label : Labels())
        again.push_back(Values(Find(label)));
    // The values were gathered by label, so records that redo stored at other positions still
    // compare equal.
    EXPECT_EQ(again, after);
}

}  // namespace
