// The undoable account action: recording, undo and redo with records stored
// again at new places, the rollback of a refused action, the follow-ups of
// a modification (scheduled operation, invoice) and the extra steps.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "app/account/actions/ORVCompteAction.h"
#include "app/records/ORVFactureObject.h"
#include "app/records/ORVOperationAuto.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPMemory.h"
#include "framework/core/CPText.h"
#include "tests/app/account/actions/OperationActionsTestSupport.h"
#include "tests/app/account/document/CompteTestSupport.h"
#include "tests/framework/core/StringTestSupport.h"

namespace {

// An action whose work is a function of the test.
class ScriptedAction : public ORVCompteAction {
public:
    // The script takes the derived type, so a test can use whatever ScriptedAction makes
    // reachable, and the action need not exist when the lambda is written.
    ScriptedAction(ORVCompte& compte, std::function<bool(ScriptedAction&)> script)
        : ORVCompteAction(0, 0, 0, 0, compte), mScript(std::move(script))
    {
    }

protected:
    bool RecordAction() override { return mScript(*this); }

private:
    std::function<bool(ScriptedAction&)> mScript;
};

// An extra step that counts what is asked of it.
struct Counters {
    // Kept outside the extra step, so that the deletion can still be read once the step is gone.
    int undone = 0, redone = 0, deleted = 0;
};
// Stands in for a step the action does not know about. The destructor does the counting of
// deletions, which shows when ownership ends.
class CountingExtra : public ORVCompteActionExtra {
public:
    CountingExtra(ORVCompte& compte, Counters& counters) : ORVCompteActionExtra(compte), mCounters(counters) {}
    ~CountingExtra() override { ++mCounters.deleted; }
    void UndoAction() override { ++mCounters.undone; }
    void RedoAction() override { ++mCounters.redone; }

private:
    // The counters must outlive the action that owns this step, since the destructor still writes
    // to them.
    Counters& mCounters;
};

// Compares the whole record byte by byte, so a field that no test names still fails the comparison
// if undo or redo does not restore it.
bool SameBytes(const Operation& a, const Operation& b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

class CompteActions : public CompteFixture {
protected:
    void SetUp() override
    {
        CompteFixture::SetUp();
        group->SetDecimals(2);
        compte = MakeCompte("Courant.cpt");
        // Lets a test see the messages the account sends, in order, through messages.codes.
        compte->AddListener(&messages, true);
    }

    // Taken by value, so whatever AddOperation does to the record does not reach the caller's
    // copy.
    unsigned int Store(Operation op)
    {
        unsigned int position = 0;
        compte->AddOperation(op, &position, false);
        return position;
    }
    // An operation stored with a note; its position, its note's ID in `note`.
    unsigned int StoreWithNote(short* note)
    {
        const unsigned int position = Store(MakeOperation("Courses", -90));
        CPText text;
        ORVSmallNoteInfos infos;
        text.mText = CPDataToHandle(std::vector<unsigned char>{'N'});
        // The note's ID is kept in the operation record, so the record has to be read again after
        // this call to learn it.
        compte->SetNote(kORVNoteOperation, position, 0, text, infos);
        *note = Stored(position).note;
        return position;
    }
    Operation Stored(unsigned int position)
    {
        Operation op;
        EXPECT_TRUE(compte->GetOperation(position, &op));
        return op;
    }
    bool Post(std::function<bool(ScriptedAction&)> script)
    {
        return handler.PostToDoAction(std::make_unique<ScriptedAction>(*compte, std::move(script)));
    }
    // Valid only while the handler has a last action, as the pointer is dereferenced unchecked. If
    // that action is of another type, the cast throws and fails the test.
    ScriptedAction& Last() { return dynamic_cast<ScriptedAction&>(*handler.GetLastAction()); }
    // The three sums are added so that a test can follow the total without regard to the status of
    // each operation.
    double Sum() const { return compte->sums.prevu + compte->sums.engage + compte->sums.pointe; }
    // The questions asked, in order, as their texts.
    std::vector<std::string> Questions() const
    {
        std::vector<std::string> texts;
        for (const auto& shown : dialogs.shown)
            texts.push_back(shown.message);
        return texts;
    }
    // Builds the expected text from the same string list as the account code, with the name put in
    // as the first variable, so the tests do not depend on the wording.
    static std::string Question(short list, short index, const char* name)
    {
        PStr text;
        CPStrGet(list, index, text);
        CPStrInsertVar(text, 1, PStr(name));
        return text.Text();
    }

    std::unique_ptr<MemoryCompte> compte;
    CompteMessages messages;
    CPActionHandler handler{nullptr};  // deleted before the account
};

TEST_F(CompteActions, UndoOfAnActionWithoutItemsStillBracketsTheReplay)
{
    ASSERT_TRUE(Post([](ScriptedAction&) { return true; }));
    // Drops what doing the action sent, so that only the messages of the undo remain.
    messages.codes.clear();
    EXPECT_TRUE(Last().UndoAction());
    // Both messages must come even with nothing to replay: a listener that saw the start alone
    // would be left waiting for the end.
    EXPECT_EQ(messages.codes, (std::vector<unsigned int>{kORVCompteLoadStarts, kORVCompteLoadEnds}));
    messages.codes.clear();
    EXPECT_TRUE(Last().RedoAction());
    EXPECT_EQ(messages.codes, (std::vector<unsigned int>{kORVCompteLoadStarts, kORVCompteLoadEnds}));
}

TEST_F(CompteActions, UndoAndRedoOfAModificationRestoreEachStateExactly)
{
    const unsigned int position = Store(MakeOperation("Loyer", -500));
    const Operation before = Stored(position);
    ASSERT_TRUE(Post([&](ScriptedAction& action) {
        Operation changed = Stored(position);
        SetPascal(changed.libelle, "Loyer de mars");
        changed.montant = -520;
        // The new status moves the amount from one sum to another: engage goes from -500 to 0 and
        // pointe from 0 to -520. A replay that changed the record but not the sums would be
        // caught.
        changed.status = kOpPointee;
        action.ModifyOperation(position, changed, false);
        return true;
    }));
    const Operation after = Stored(position);
    EXPECT_EQ(double(after.montant), -520);
    // Repeated, because each undo and redo has to leave what the next one needs.
    for (int round = 0; round < 3; ++round) {
        ASSERT_TRUE(handler.UndoLastAction());
        EXPECT_TRUE(SameBytes(Stored(position), before)) << round;
        EXPECT_DOUBLE_EQ(compte->sums.engage, -500);
        EXPECT_DOUBLE_EQ(compte->sums.pointe, 0);
        ASSERT_TRUE(handler.RedoLastAction());
        EXPECT_TRUE(SameBytes(Stored(position), after)) << round;
        EXPECT_DOUBLE_EQ(compte->sums.engage, 0);
        EXPECT_DOUBLE_EQ(compte->sums.pointe, -520);
    }
}

// The deletion of an operation keeps its note and enclosure and those of its
// split lines, so that undo brings it back whole; the lines come back on the
// operation stored again. Whether the caller records the lines first or
// leaves them to the deletion, the result is the same. Once the action is
// gone with the records deleted, their resources go too.
TEST_F(CompteActions, UndoOfADeletionBringsTheOperationBackWholeWithItsLines)
{
    // The enclosure needs a real file, which GetEnclosure must find again after each undo.
    Write(root / "Recu.pdf", "pdf");
    CPFileSpec recu(root / "Recu.pdf");
    // Gives an empty string when there is no note, so a lost note shows as a plain text
    // difference.
    auto noteText = [&](std::uint32_t kind, unsigned int op, unsigned int line) {
        CPText text;
        ORVSmallNoteInfos infos;
        if (!compte->GetNote(kind, op, line, text, infos))
            return std::string();
        const auto bytes = CPHandleToData(text.mText);
        return std::string(bytes.begin(), bytes.end());
    };
    for (const bool linesFirst : {true, false}) {
        SCOPED_TRACE(linesFirst ? "lines recorded first" : "lines left to the deletion");
        const unsigned int position = Store(MakeOperation("Courses", -90));
        std::vector<unsigned int> lines;
        for (const char* label : {"Alimentation", "Maison"}) {
            SousOperation line;
            SetPascal(line.libelle, label);
            line.montant = -45;
            unsigned int at = 0;
            compte->AddSousOperation(position, line, &at);
            lines.push_back(at);
        }
        CPText text;
        ORVSmallNoteInfos infos;
        text.mText = CPDataToHandle(std::vector<unsigned char>{'T', 'i', 'c', 'k', 'e', 't'});
        compte->SetNote(kORVNoteOperation, position, 0, text, infos);
        // Only the second line gets a note, so the check after undo also shows that the note
        // returned to the right line.
        compte->SetNote(kORVNoteSousOperation, position, lines[1], text, infos);
        compte->SetEnclosure(position, recu);
        // Read once the lines, the note and the enclosure are in place, so that it holds their IDs
        // and totals.
        const Operation before = Stored(position);
        SousOperation secondLine;
        compte->GetSousOperation(lines[1], &secondLine);
        ASSERT_NE(before.note, 0);
        ASSERT_NE(before.pj, 0);
        const double sum = Sum();

        ASSERT_TRUE(Post([&](ScriptedAction& action) {
            // The lines go before their operation, as they are addressed through its position. In
            // the other case DeleteOperation has to record them itself.
            if (linesFirst)
                for (const unsigned int line : lines)
                    action.DeleteSousOperation(position, line, true);
            action.DeleteOperation(position);
            return true;
        }));
        EXPECT_EQ(compte->GetNbOfOperations(), 0u);
        EXPECT_TRUE(compte->GetSmallNotesText().ResourceExists(before.note)) << "kept for undo";

        for (int round = 0; round < 2; ++round) {
            ASSERT_TRUE(handler.UndoLastAction());
            ASSERT_EQ(compte->GetNbOfOperations(), 1u);
            Operation back;
            // The operation is stored anew by undo and may lie elsewhere, so its position is asked
            // for instead of reusing the old one.
            unsigned int at = 0;
            ASSERT_TRUE(compte->GetFirstOperation(&back, &at));
            EXPECT_EQ(Bytes(back.libelle), "Courses");
            // The same ID as before: the note was kept while the operation was deleted, not made
            // again from a copy.
            EXPECT_EQ(back.note, before.note);
            EXPECT_EQ(back.pj, before.pj);
            EXPECT_EQ(back.sousOpsNbr, 2);
            // The two lines of -45 must be counted once each. Restoring an operation record that
            // already held these totals and then adding its lines would give 4 lines and -180.
            EXPECT_DOUBLE_EQ(back.montantSousOp, -90);
            EXPECT_EQ(noteText(kORVNoteOperation, at, 0), "Ticket");
            CPFileSpec found;
            EXPECT_TRUE(compte->GetEnclosure(at, &found, false, nullptr, nullptr, 0));
            std::vector<std::string> labels;
            SousOperation line;
            unsigned int linePosition = 0;
            for (bool more = compte->GetFirstSousOperation(back, &line, &linePosition); more;
                 more = compte->GetNextSousOperation(back, &line, &linePosition)) {
                labels.push_back(Bytes(line.libelle));
                if (labels.size() == 2) {
                    EXPECT_EQ(line.note, secondLine.note);
                    EXPECT_EQ(noteText(kORVNoteSousOperation, at, linePosition), "Ticket");
                }
            }
            EXPECT_EQ(labels, (std::vector<std::string>{"Alimentation", "Maison"}));
            EXPECT_DOUBLE_EQ(Sum(), sum);

            ASSERT_TRUE(handler.RedoLastAction());
            EXPECT_EQ(compte->GetNbOfOperations(), 0u);
            // The operation of -90 is out of the sum again, which raises the total by 90.
            EXPECT_DOUBLE_EQ(Sum(), sum + 90);
        }
        // The last round ended with a redo, so the records are deleted at this point and nothing
        // can bring them back. Only now may the note of the operation, the note of the line and
        // the enclosure go.
        handler.ClearLastAction();
        EXPECT_FALSE(compte->GetSmallNotesText().ResourceExists(before.note));
        EXPECT_FALSE(compte->GetSmallNotesText().ResourceExists(secondLine.note));
        EXPECT_FALSE(compte->AliasResourceIsPresent(before.pj));
    }
}

TEST_F(CompteActions, ADestroyedActionKeepsTheResourcesOfRecordsItBroughtBack)
{
    short note = 0;
    const unsigned int position = StoreWithNote(&note);
    ASSERT_TRUE(Post([&](ScriptedAction& action) {
        action.DeleteOperation(position);
        return true;
    }));
    ASSERT_TRUE(handler.UndoLastAction());
    // The action is undone at this point, so the note belongs to a live operation again. Dropping
    // it because the action once deleted that operation would lose the user's text.
    handler.ClearLastAction();
    EXPECT_TRUE(compte->GetSmallNotesText().ResourceExists(note));
}

// The notes of the records an action left deleted go as its handler lets
// go of it (a newer action takes its place); an action deleted with its
// handler (a teardown) writes nothing and leaves them.
TEST_F(CompteActions, TheNotesOfDeletedRecordsGoAsTheActionIsLetGoAndNotAsItIsDeleted)
{
    for (const bool letGo : {false, true}) {
        short note = 0;
        const unsigned int position = StoreWithNote(&note);
        {
            // A handler of its own inside a block, so that the test decides when it is destroyed;
            // the fixture's handler lives until the end of the test.
            CPActionHandler own{nullptr};
            ASSERT_TRUE(own.PostToDoAction(std::make_unique<ScriptedAction>(*compte, [&](ScriptedAction& action) {
                action.DeleteOperation(position);
                return true;
            })));
            // An action that does nothing is enough to take the place of the first, which the
            // handler then lets go.
            if (letGo)
                ASSERT_TRUE(own.PostToDoAction(
                    std::make_unique<ScriptedAction>(*compte, [](ScriptedAction&) { return true; })));
            // Checked while the handler is alive, so that a removal seen here comes from the
            // replacement and not from the destructor.
            EXPECT_EQ(compte->GetSmallNotesText().ResourceExists(note), !letGo) << letGo;
        }
        // Checked again after the handler is destroyed: the answer must not change, so a teardown
        // does not remove a note that was still there.
        EXPECT_EQ(compte->GetSmallNotesText().ResourceExists(note), !letGo) << letGo;
    }
}

// A later change of an operation the action added reaches the operation
// stored again by redo, never the deleted one.
TEST_F(CompteActions, RedoOfAddThenModifyChangesTheOperationStoredAgain)
{
    // An operation the action has nothing to do with; it must remain alone after each undo, with
    // the sum at -10.
    Store(MakeOperation("Ancienne", -10));
    ASSERT_TRUE(Post([&](ScriptedAction& action) {
        Operation op = MakeOperation("Nouvelle", -100);
        unsigned int position = 0;
        action.AddOperation(op, &position);
        // Can be read at once because recording also carries out the change: the operation is in
        // the account before the script returns.
        Operation changed = Stored(position);
        changed.montant = -150;
        SetPascal(changed.libelle, "Nouvelle corrigée");
        action.ModifyOperation(position, changed, false);
        SousOperation line;
        line.montant = -150;
        // A third item that depends on the first. On redo the line too has to go to the
        // operation's new position.
        action.AddSousOperation(position, line, nullptr, true);
        return true;
    }));
    for (int round = 0; round < 3; ++round) {
        ASSERT_TRUE(handler.UndoLastAction());
        EXPECT_EQ(compte->GetNbOfOperations(), 1u);
        EXPECT_DOUBLE_EQ(Sum(), -10);
        ASSERT_TRUE(handler.RedoLastAction());
        ASSERT_EQ(compte->GetNbOfOperations(), 2u);
        Operation added;
        unsigned int at = 0;
        // The added operation is fetched by its rank, since its position can change with each
        // redo.
        ASSERT_TRUE(compte->GetNthOperation(2, &added, &at));
        EXPECT_EQ(Bytes(added.libelle), "Nouvelle corrigée");
        EXPECT_DOUBLE_EQ(added.montant, -150);
        EXPECT_EQ(added.sousOpsNbr, 1);
        // The total is -10 - 150 = -160. The first amount of -100 is replaced by the modification,
        // and the split line of -150 does not add to the account's sum.
        EXPECT_DOUBLE_EQ(Sum(), -160) << "counted once";
    }
}

// A refusal, or any failure, in the middle of the action puts back what the
// action had already changed before the error is shown, and leaves nothing
// to undo.
TEST_F(CompteActions, AFailureInTheMiddleLeavesTheAccountAsBefore)
{
    compte->lockDate = CPGetDate(1, 3, 2025);
    const unsigned int first = Store(MakeOperation("Premier", -10));
    // The lock is lifted just long enough to store an operation dated 15 February, before the lock
    // date of 1 March, which would otherwise be refused.
    const unsigned int locked = [&] {
        Operation op = MakeOperation("Verrouillé", -20);
        op.date = CPGetDate(15, 2, 2025);
        compte->lockDate = 0;
        const unsigned int at = Store(op);
        compte->lockDate = CPGetDate(1, 3, 2025);
        return at;
    }();
    const unsigned int third = Store(MakeOperation("Troisième", -30));
    // Whole copies of the records and sums, taken before any action, as the state both cases have
    // to return to.
    const auto records = compte->operations;
    const auto sums = compte->sums;

    struct Case {
        const char* name;
        bool throwsOwnError;
    } cases[] = {{"lock refusal", false}, {"other failure", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.shown.clear();
        // Three changes, the second refused; or a failure after two.
        const bool posted = Post([&](ScriptedAction& action) {
            Operation changed = Stored(first);
            changed.montant = -11;
            action.ModifyOperation(first, changed, false);
            // This failure comes after a modification and an addition, so the rollback must both
            // restore a record and remove one. It is not an account error, which shows that any
            // exception is rolled back.
            if (c.throwsOwnError) {
                Operation added = MakeOperation("Ajoutée", -5);
                action.AddOperation(added, nullptr);
                throw std::runtime_error("failure");
            }
            changed = Stored(locked);
            changed.montant = -21;
            // The lock makes this call throw, so the third change is not reached and only the
            // first has to be put back.
            action.ModifyOperation(locked, changed, false);
            changed = Stored(third);
            changed.montant = -31;
            action.ModifyOperation(third, changed, false);
            return true;
        });
        EXPECT_FALSE(posted);
        EXPECT_EQ(handler.GetLastAction(), nullptr);
        EXPECT_FALSE(handler.CanUndo());
        // Must hold before the loop, which reads both lists by the same index.
        ASSERT_EQ(compte->operations.size(), records.size());
        for (std::size_t i = 0; i < records.size(); ++i) {
            // Positions are compared as well as contents: a rollback that stored a record again
            // elsewhere would leave links to it pointing at the wrong place.
            EXPECT_EQ(compte->operations[i].first, records[i].first);
            EXPECT_TRUE(SameBytes(compte->operations[i].second, records[i].second)) << i;
        }
        EXPECT_DOUBLE_EQ(compte->sums.engage, sums.engage);
        ASSERT_EQ(dialogs.shown.size(), 1u) << "the error is shown";
        if (!c.throwsOwnError) {
            // The text is checked for the lock refusal alone, where it has to name the operation
            // that was refused.
            EXPECT_NE(dialogs.shown[0].message.find(Question(351, 36, "Verrouillé")), std::string::npos);
        }
    }
}

TEST_F(CompteActions, TheLockRulesAnswerAndAlertOnRequest)
{
    compte->lockDate = CPGetDate(1, 3, 2025);
    Operation early = MakeOperation("Ancienne", -5);
    early.date = CPGetDate(1, 2, 2025);
    // Not posted to a handler: the questions can be put to an action that has not run.
    ScriptedAction action(*compte, [](ScriptedAction&) { return true; });
    EXPECT_TRUE(action.CanAddOperation(MakeOperation("Récente", -5), true));
    // With false the answer is the same but no alert is shown, which the next line checks.
    EXPECT_FALSE(action.CanAddOperation(early, false));
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_FALSE(action.CanAddOperation(early, true));
    EXPECT_FALSE(action.CanDeleteOperation(early, true));
    Operation moved = early;
    moved.montant = -6;
    EXPECT_FALSE(action.CanModifyOperation(early, moved, true));
    // One alert for each call made with true, in the order add, delete, modify; each kind has its
    // own text.
    EXPECT_EQ(Questions(), (std::vector<std::string>{Question(351, 35, "Ancienne"), Question(351, 37, "Ancienne"),
                                                     Question(351, 36, "Ancienne")}));
    // The recording operations refuse by throwing, and record nothing.
    EXPECT_THROW(action.AddOperation(early, nullptr), CPException);
    EXPECT_EQ(action.GetNbOfItems(), 0u);
    EXPECT_EQ(compte->GetNbOfOperations(), 0u);
}

class CompteActionFollowUps : public CompteActions {
protected:
    void SetUp() override
    {
        CompteActions::SetUp();
        // At a rate of 20, the VAT contained in 500 is 500 * 20 / 120 = 83.33, the value the
        // operations below are stored with; in 600 it is 100.
        TauxTVA rate;
        rate.taux = 20;
        compte->GetTVAs().AddResource(1, PStr("Normal"), &rate, sizeof rate, nullptr);
        OperationAuto loyer;
        SetPascal(loyer.montant, "500");
        // ID 3 is the link: operations whose automatique is 3 count as generated from this one.
        compte->GetOpAutomatiques().AddResource(3, PStr("Loyer"), &loyer, sizeof loyer, nullptr);
        auto generated = [&](OpStatus status, short automatique) {
            Operation op = MakeOperation("Loyer", -500, 0, status);
            op.automatique = automatique;
            op.tva = 1;
            op.montantTva = -83.33;
            return Store(op);
        };
        // One operation for each case of the follow-up: the one being edited, one that should
        // follow it, one already pointed that must not change, and one with the same label and
        // amount but no link.
        edited = generated(kOpEngagee, 3);
        planned = generated(kOpPrevue, 3);
        pointed = generated(kOpPointee, 3);
        other = generated(kOpPrevue, 0);
    }
    OperationAuto Scheduled()
    {
        OperationAuto loyer;
        compte->GetOpAutomatiques().ReadResource(3, &loyer, sizeof loyer);
        return loyer;
    }
    // Returns nothing because ASSERT_TRUE can only be used in a function returning void. `ask`
    // says whether the follow-up questions may be put to the user.
    void Modify(double montant, bool ask = true)
    {
        Operation changed = Stored(edited);
        changed.montant = montant;
        ASSERT_TRUE(Post([&](ScriptedAction& action) {
            action.ModifyOperation(edited, changed, ask);
            return true;
        }));
    }

    unsigned int edited = 0, planned = 0, pointed = 0, other = 0;
};

TEST_F(CompteActionFollowUps, ASmallChangeOfAmountAsksNothing)
{
    // A difference of 0.00005 does not count as a new amount, although ask is true.
    Modify(-500.00005);
    EXPECT_TRUE(dialogs.shown.empty());
    // Here the amount really changes but the caller wants no questions, so the other generated
    // operations stay as they are.
    Modify(-600, false);
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_DOUBLE_EQ(Stored(planned).montant, -500);
}

TEST_F(CompteActionFollowUps, TheGeneratedOperationsNotPointedTakeTheNewAmount)
{
    // Answers are used in the order of the questions: no to changing the scheduled operation, yes
    // to changing the operations it generated. The two choices do not depend on each other.
    dialogs.answers = {false, true};
    Modify(-600);
    EXPECT_EQ(Questions(), (std::vector<std::string>{Question(353, 94, "Loyer"), Question(353, 95, "Loyer")}));
    EXPECT_EQ(Bytes(Scheduled().montant), "500") << "answered no";
    for (const unsigned int position : {edited, planned}) {
        EXPECT_DOUBLE_EQ(Stored(position).montant, -600);
        // Recalculated from the new amount: 600 * 20 / 120 = 100.
        EXPECT_DOUBLE_EQ(Stored(position).montantTva, -100);
    }
    // The first is left because it is already pointed, the second because it has no link to the
    // scheduled operation.
    EXPECT_DOUBLE_EQ(Stored(pointed).montant, -500);
    EXPECT_DOUBLE_EQ(Stored(other).montant, -500);

    // Undo takes every change back, the follow-ups first.
    ASSERT_TRUE(handler.UndoLastAction());
    // The follow-up changes are items of the same action, so one undo brings back both operations,
    // VAT included.
    for (const unsigned int position : {edited, planned}) {
        EXPECT_DOUBLE_EQ(Stored(position).montant, -500);
        EXPECT_DOUBLE_EQ(Stored(position).montantTva, -83.33);
    }
    ASSERT_TRUE(handler.RedoLastAction());
    EXPECT_DOUBLE_EQ(Stored(edited).montant, -600);
    EXPECT_DOUBLE_EQ(Stored(planned).montantTva, -100);
}

TEST_F(CompteActionFollowUps, TheScheduledOperationTakesTheNewAmountOnYes)
{
    dialogs.answers = {true, false};
    Modify(-1234.5);
    EXPECT_EQ(dialogs.shown.size(), 2u);
    PStr expected;
    // The expected text is made with the group's own thousands separator. It is built from the
    // positive amount, as the sign is kept apart in debCred.
    MacNumToStr(1234.5, expected, 2, group->GetThousands());
    EXPECT_EQ(Bytes(Scheduled().montant), expected.Text());
    EXPECT_EQ(Scheduled().debCred, kMontantDebit);
    EXPECT_DOUBLE_EQ(Stored(planned).montant, -500);

    dialogs.shown.clear();
    dialogs.answers = {true, false};
    // From a debit to a positive amount: the direction in the scheduled operation has to change
    // along with the figure.
    Modify(20);
    EXPECT_EQ(Scheduled().debCred, kMontantCredit);
}

TEST_F(CompteActionFollowUps, AMissingScheduledOperationOnlyClearsTheCallersLink)
{
    Operation changed = Stored(edited);
    changed.automatique = 7;  // no such scheduled operation
    changed.montant = -600;
    // `changed` is captured by reference, so what ModifyOperation writes into its argument can be
    // seen after the action.
    ASSERT_TRUE(Post([&](ScriptedAction& action) {
        action.ModifyOperation(edited, changed, true);
        return true;
    }));
    // The link is cleared in the caller's record after the account has stored its own, which still
    // holds 7. With no scheduled operation to update, no question is asked.
    EXPECT_EQ(changed.automatique, 0);
    EXPECT_EQ(Stored(edited).automatique, 7);
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(CompteActionFollowUps, AnInvoicePaidToWithinATenThousandthIsSettled)
{
    Facture facture;
    // The operation refers to the invoice by this ID; 4096 is only the key under which the test
    // group holds it.
    facture.header.header.dataID = 77;
    SetPascal(facture.header.libelle, "Facture 12");
    facture.header.solde = 100;
    group->invoices[4096] = facture;
    // The question comes only when the operation leaves kOpPrevue, so the last two rows ask
    // nothing. A payment of 99.99995 on 100 leaves 0.00005, which counts as settled and is stored
    // as exactly 0. A payment of 40 leaves 60 open, and answering no leaves the 100 untouched.
    struct Case {
        OpStatus from, to;
        double montant;
        bool answer;
        bool asked;
        double solde;
        bool soldee;
    } cases[] = {
        {kOpPrevue, kOpEngagee, 99.99995, true, true, 0, true}, {kOpPrevue, kOpPointee, 40, true, true, 60, false},
        {kOpPrevue, kOpEngagee, 40, false, true, 100, false},   {kOpEngagee, kOpPointee, 40, true, false, 100, false},
        {kOpPrevue, kOpPrevue, 40, true, false, 100, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.montant);
        // Put back for each case, as a payment recorded in the case before has lowered the balance
        // due.
        group->invoices[4096] = facture;
        group->addressBookCalls.clear();
        dialogs.shown.clear();
        dialogs.answers = {c.answer};
        Operation op = MakeOperation("Règlement", 0, 0, c.from);
        op.facture = 77;
        const unsigned int position = Store(op);
        Operation changed = Stored(position);
        changed.status = c.to;
        changed.montant = c.montant;
        ASSERT_TRUE(Post([&](ScriptedAction& action) {
            // Passing false only silences the questions about scheduled operations; the one about
            // the invoice is still put.
            action.ModifyOperation(position, changed, false);
            return true;
        }));
        ASSERT_EQ(dialogs.shown.size(), c.asked ? 1u : 0u);
        if (c.asked) {
            EXPECT_EQ(dialogs.shown[0].message, Question(606, 44, "Facture 12"));
        }
        EXPECT_EQ(double(group->invoices[4096].header.solde), c.solde);
        EXPECT_EQ(group->invoices[4096].header.soldee != 0, c.soldee);
        // The address book hears of the payment only when the question was asked and answered yes.
        const bool recorded = c.asked && c.answer;
        ASSERT_EQ(group->addressBookCalls.size(), recorded ? 1u : 0u);
        if (recorded) {
            EXPECT_EQ(group->addressBookCalls[0].invoice, 77u);
            EXPECT_FALSE(group->addressBookCalls[0].document);
            EXPECT_TRUE(group->addressBookCalls[0].payment);
            EXPECT_EQ(group->addressBookCalls[0].settled, c.soldee);
            // The amount passed on is the one paid, 99.99995 in the first row, and not the rounded
            // 100.
            EXPECT_DOUBLE_EQ(group->addressBookCalls[0].amount, c.montant);
        }
    }
}

TEST_F(CompteActions, ExtraStepsReplayAndGoWithTheAction)
{
    Counters counters;
    RemiseInfos previous;
    SetPascal(previous.no, "R1");
    compte->SetRemiseInfos(previous);
    RemiseInfos next;
    SetPascal(next.no, "R2");
    next.copyNoPiece = 1;
    ASSERT_TRUE(Post([&](ScriptedAction& action) {
        // The infos in force have to be kept by the action at this point, since undo must bring
        // back "R1" without help from the caller.
        action.SetRemiseInfos(next);
        action.AddExtraAction(std::make_unique<CountingExtra>(*compte, counters));
        return true;
    }));
    EXPECT_EQ(Bytes(compte->remiseInfos.no), "R2");
    ASSERT_TRUE(handler.UndoLastAction());
    EXPECT_EQ(Bytes(compte->remiseInfos.no), "R1");
    EXPECT_EQ(counters.undone, 1);
    ASSERT_TRUE(handler.RedoLastAction());
    EXPECT_EQ(Bytes(compte->remiseInfos.no), "R2");
    EXPECT_EQ(compte->remiseInfos.copyNoPiece, 1);
    EXPECT_EQ(counters.redone, 1);
    // Replaying does not use up the step: the action owns it until it is let go itself.
    EXPECT_EQ(counters.deleted, 0);
    handler.ClearLastAction();
    EXPECT_EQ(counters.deleted, 1);

    // Never replayed, still deleted.
    ASSERT_TRUE(Post([&](ScriptedAction& action) {
        action.AddExtraAction(std::make_unique<CountingExtra>(*compte, counters));
        return true;
    }));
    // Needed before the test returns: the handler outlives the local counters, which the step's
    // destructor writes to.
    handler.ClearLastAction();
    EXPECT_EQ(counters.deleted, 2);
    EXPECT_EQ(counters.undone, 1);
}

TEST_F(CompteActions, AnActionHoldsMoreThan32767Items)
{
    const unsigned int position = Store(MakeOperation("Compteur", 0));
    // Just above 32767, the largest signed 16-bit number, so a count or index held in a short
    // would overflow.
    constexpr int kChanges = 33000;
    ASSERT_TRUE(Post([&](ScriptedAction& action) {
        // One record is changed over and over, so each item starts from the amount left by the
        // item before it.
        Operation changed = Stored(position);
        for (int i = 1; i <= kChanges; ++i) {
            changed.montant = i;
            action.ModifyOperation(position, changed, false);
        }
        return true;
    }));
    EXPECT_EQ(Last().GetNbOfItems(), unsigned(kChanges));
    ASSERT_TRUE(handler.UndoLastAction());
    // Reaches 0 only if the items are undone from last to first, down to the very first one; in
    // any other order an amount in between would remain.
    EXPECT_DOUBLE_EQ(Stored(position).montant, 0);
    ASSERT_TRUE(handler.RedoLastAction());
    // Redo has to run the other way and end on the last item, 33000.
    EXPECT_DOUBLE_EQ(Stored(position).montant, kChanges);
}

}  // namespace
