// The account's rules on operations and split lines: the lock date, the
// sums and running totals kept by each stored change, the change messages,
// finding records and the card outstanding amount.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "app/account/document/ORVCompteAccess.h"
#include "app/account/document/ORVOperationBookkeeping.h"
#include "tests/app/account/document/CompteTestSupport.h"
#include "tests/framework/core/StringTestSupport.h"

namespace {

// Dates count seconds, so an hour is added to one as 3600.
constexpr std::int64_t kHour = 3600;

// A day of March 2025 (at noon), `hours` later or earlier.
CPDate March(unsigned short day, int hours = 0)
{
    // Starting from noon, an offset of up to 11 hours either way stays within the same day: 11
    // hours later is 23:00 and 11 hours earlier is 01:00.
    return static_cast<CPDate>(CPGetDate(day, 3, 2025) + hours * kHour);
}

// The default dates, 20 and 21 March, both come after the lock date of 10 March that the tests
// use, so an operation made with them is not locked.
Operation MakeOperation(const char* libelle, double montant, OpStatus status, CPDate date = March(20),
                        CPDate datePointe = March(21))
{
    Operation op;
    SetPascal(op.libelle, libelle);
    op.montant = montant;
    op.status = status;
    op.date = date;
    // A pointing date of 0 means that the operation has not been pointed. The status is set
    // separately, and the two need not agree.
    op.datePointe = datePointe;
    return op;
}

// Opens one account per test with a listener attached from the start, so `messages` holds the
// codes of every change the test makes. The helpers add payment modes and operations and read the
// sums back.
class CompteOperations : public CompteFixture {
protected:
    void SetUp() override
    {
        // The base class has to be set up first, since the account is made and opened through it.
        CompteFixture::SetUp();
        compte = Open(MakeCompte("Courant.cpt"));
        compte->AddListener(&messages, true);
    }

    // A payment mode of the account.
    short AddMode(const char* name, TypeOfMode type, bool enabled, TypeOfDebitCredit debit)
    {
        Mode mode;
        mode.type = type;
        mode.debitModeType.Enabled = enabled;
        mode.debitModeType.ModeType = debit;
        unsigned char text[256];
        SetPascal(text, sizeof text, name);
        // The identifier is asked for before the mode is added and is what the function returns.
        // An operation refers to its mode by this number, not by the position that AddResource
        // reports.
        const short id = compte->GetModes().GetUniqueID();
        short position = 0;
        compte->GetModes().AddResource(id, text, &mode, sizeof mode, &position);
        return id;
    }

    // Takes the operation by value, so whatever the addition writes into the record stays in the
    // copy. The caller can add the same one again, but must read it back to learn its number. A
    // refusal by the lock date passes through as an exception.
    unsigned int Add(Operation op)
    {
        unsigned int position = 0;
        compte->AddOperation(op, &position, false);
        return position;
    }

    // Returns the sums as they are now; a set kept by a test does not follow later changes and can
    // serve for comparison.
    MontantSet Sums()
    {
        MontantSet sums;
        compte->GetSumsValues(&sums);
        return sums;
    }

    // Not owned here: a test may point it at another account without deleting the one before.
    MemoryCompte* compte = nullptr;
    CompteMessages messages;
};

// Lock date 10 March: what may be added or removed.
TEST_F(CompteOperations, OnlyOperationsDatedAndPointedAfterTheLockDateMayBeAddedOrRemoved)
{
    struct Case {
        const char* name;
        CPDate date;
        CPDate datePointe;
        bool allowed;
    };
    // The lock covers whole days, its own day included. 10 March at 23:00 is refused while 11
    // March at 01:00 is accepted, although just two hours separate them. An operation must pass on
    // its date and, when it has one, on its pointing date.
    const Case cases[] = {
        {"dated on the lock day", March(10), March(12), false},
        {"dated on the lock day, late in the day", March(10, 11), March(12), false},
        {"pointed on the lock day", March(11), March(10), false},
        {"dated before", March(2), March(12), false},
        {"not pointed, dated after", March(11), 0, true},
        {"not pointed, dated on the lock day", March(10), 0, false},
        {"dated 11, pointed 12", March(11), March(12), true},
        {"dated early on the 11th, pointed 11", March(11, -11), March(11), true},
    };
    compte->SetLockDate(March(10));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The status is pointed in every case, even where the pointing date is 0, so the result
        // depends on the dates and not on the status.
        const Operation op = MakeOperation("Loyer", -500, kOpPointee, c.date, c.datePointe);
        EXPECT_EQ(compte->CanAddOperation(op), c.allowed);
        EXPECT_EQ(compte->CanDeleteOperation(op), c.allowed);
    }
    // A lock date of 0 means no lock: an operation of 1 March, refused under the lock of 10 March,
    // may now be added, removed or changed.
    compte->SetLockDate(0);
    const Operation locked = MakeOperation("Loyer", -500, kOpPointee, March(1), 0);
    EXPECT_TRUE(compte->CanAddOperation(locked));
    EXPECT_TRUE(compte->CanDeleteOperation(locked));
    EXPECT_TRUE(compte->CanModifyOperation(locked, MakeOperation("Autre", 1, kOpPrevue, March(30), March(30))));
}

TEST_F(CompteOperations, ALockedOperationKeepsItsAmountsAndDatesButItsOtherFieldsMayChange)
{
    struct Case {
        const char* name;
        bool storedLocked;  // stored dated 5 March, pointed 6; else dated 20, pointed 21
        // Each case makes one kind of change to a copy of the stored operation. Lambdas without
        // captures fit this plain function pointer.
        void (*change)(Operation&);
        bool allowed;
    };
    // A locked operation may change its label, category, mode and status, which leave the past
    // balances as they are. For an unlocked one the amount is free, but neither date may be moved
    // to the lock day or earlier; removing the pointing date is allowed.
    const Case cases[] = {
        {"label", true, [](Operation& op) { SetPascal(op.libelle, "Loyer mars"); }, true},
        {"category, mode and status", true,
         [](Operation& op) {
             op.categorie = 4;
             op.mode = 2;
             op.status = kOpEngagee;
         },
         true},
        {"amount", true, [](Operation& op) { op.montant = -501; }, false},
        {"VAT amount", true, [](Operation& op) { op.montantTva = 10; }, false},
        {"VAT rate", true, [](Operation& op) { op.tva = 3; }, false},
        {"split-line sum", true, [](Operation& op) { op.montantSousOp = -100; }, false},
        {"split-line VAT sum", true, [](Operation& op) { op.montantTvaSousOp = 1; }, false},
        {"date 5 to 20 March", true, [](Operation& op) { op.date = March(20); }, false},
        {"pointing date 6 to 20 March", true, [](Operation& op) { op.datePointe = March(20); }, false},
        {"unlocked: date 20 to 5 March", false, [](Operation& op) { op.date = March(5); }, false},
        {"unlocked: pointing date 21 to 8 March", false, [](Operation& op) { op.datePointe = March(8); }, false},
        {"unlocked: unpointed", false, [](Operation& op) { op.datePointe = 0; }, true},
        {"unlocked: date 20 to 22 March", false, [](Operation& op) { op.date = March(22); }, true},
        {"unlocked: amount", false, [](Operation& op) { op.montant = -1000; }, true},
    };
    compte->SetLockDate(March(10));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The stored operation alone decides whether the change starts from a locked state. Both
        // the old and the new version matter: a locked date may not be moved out to 20 March, and
        // a free one may not be moved in.
        const Operation stored = c.storedLocked ? MakeOperation("Loyer", -500, kOpPointee, March(5), March(6))
                                                : MakeOperation("Loyer", -500, kOpPointee);
        Operation changed = stored;
        c.change(changed);
        EXPECT_EQ(compte->CanModifyOperation(stored, changed), c.allowed);
    }
    // An operation not yet pointed, dated after the lock date, is pointed
    // after it but never on or before it.
    const Operation unpointed = MakeOperation("Loyer", -500, kOpEngagee, March(20), 0);
    Operation pointed = unpointed;
    pointed.datePointe = March(22);
    EXPECT_TRUE(compte->CanModifyOperation(unpointed, pointed));
    // 9 March is before the lock date although the operation itself is dated the 20th, so the
    // pointing date alone is enough for a refusal.
    pointed.datePointe = March(9);
    EXPECT_FALSE(compte->CanModifyOperation(unpointed, pointed));

    // A NaN amount never equals, even itself.
    Operation nan = MakeOperation("Loyer", std::numeric_limits<double>::quiet_NaN(), kOpPointee, March(5), March(6));
    // The two arguments are the same object, but its amount compares as different from itself, so
    // a locked operation with such an amount is refused even without a change.
    EXPECT_FALSE(compte->CanModifyOperation(nan, nan));
}

TEST_F(CompteOperations, ARefusedStoreThrowsTheLockMessageAndWritesNothing)
{
    // Added before the lock is set, as an operation dated 5 March would be refused afterwards.
    const unsigned int position = Add(MakeOperation("Loyer", -500, kOpPointee, March(5), March(6)));
    struct LockSeen : CPListener {
        std::vector<CPDate> dates;
        void ListenTo(CPBroadcaster*, unsigned int message, unsigned int code, void* data) override
        {
            // The type behind `data` depends on the message and its code, so both are checked
            // before it is read as a date.
            if (message == kORVCompteMessage && code == kORVCompteLockDateChanged)
                dates.push_back(*static_cast<CPDate*>(data));
        }
    } lockSeen;
    compte->AddListener(&lockSeen, true);
    compte->SetLockDate(March(10));
    EXPECT_EQ(lockSeen.dates, std::vector<CPDate>{March(10)});
    // Counted after the lock date is set, so that a write made by setting it is not taken for one
    // made by the refused calls.
    const int writes = compte->writes;
    const MontantSet sums = Sums();

    try {
        Add(MakeOperation("Courses", -20, kOpEngagee, March(10), March(12)));
        // Reached only if nothing was thrown. Without it, an addition that went through would
        // leave the checks in the handler unrun and unnoticed.
        ADD_FAILURE() << "the addition was not refused";
    } catch (const CPException& error) {
        EXPECT_EQ(Bytes(error.GetErrorStr()),
                  "Impossible d'ajouter l'op\x8e"
                  "ration Courses \x88 une date ant\x8erieure \x88 la date de "
                  "verrouillage.");
    }
    try {
        compte->DeleteOperation(position);
        ADD_FAILURE() << "the removal was not refused";
    } catch (const CPException& error) {
        // The text is compared byte by byte, accents included. The last literal is cut before "e."
        // because a hexadecimal escape takes in every hexadecimal digit that follows, and the
        // letter e is one.
        EXPECT_EQ(Bytes(error.GetErrorStr()),
                  "Impossible de supprimer l'op\x8e"
                  "ration Loyer car verrouill\x8e"
                  "e.");
    }
    // The refusal comes before anything is stored: neither attempt wrote to the account, and the
    // count and the pointed sum are unchanged.
    EXPECT_EQ(compte->writes, writes);
    EXPECT_EQ(compte->GetNbOfOperations(), 1u);
    EXPECT_DOUBLE_EQ(Sums().pointe, sums.pointe);
}

TEST_F(CompteOperations, PlannedToPointedMovesTheAmountBetweenTheSumsAndIntoThePointingTotal)
{
    struct Seen : CPListener {
        std::vector<std::uint32_t> added;
        std::uint32_t modified = 0;
        OpStatus before = 9, after = 9;
        void ListenTo(CPBroadcaster*, unsigned int message, unsigned int code, void* data) override
        {
            if (message != kORVCompteMessage)
                return;
            // The pointer is followed only under the codes for an addition and a modification.
            const auto* change = static_cast<ORVCompteModuleOperation*>(data);
            if (code == kORVCompteOperationAdded)
                added.push_back(change->id);
            if (code != kORVCompteOperationModified)
                return;
            modified = change->id;
            // During a modification `operation` is the version from before and `changed` the new
            // one, so a single message gives both statuses.
            before = change->operation->status;
            after = change->changed->status;
        }
    } seen;
    compte->AddListener(&seen, true);

    const unsigned int position = Add(MakeOperation("Loyer", -500, kOpPrevue));
    EXPECT_EQ(seen.added, std::vector<std::uint32_t>{position});
    EXPECT_DOUBLE_EQ(Sums().prevu, -500);

    ORVOperationBookkeeping& bookkeeping = ORVBookkeepingOf(*compte);
    // Empties this total after the addition, so that what it shows at the end can come only from
    // the modification.
    bookkeeping.EditionTotal().Clear();
    Operation changed;
    // Starts from the stored record, so that the status is the one field that differs.
    ASSERT_TRUE(compte->GetOperation(position, &changed));
    changed.status = kOpPointee;
    compte->ModifyOperation(position, changed);

    EXPECT_EQ(seen.modified, position);
    EXPECT_EQ(seen.before, kOpPrevue);
    EXPECT_EQ(seen.after, kOpPointee);
    EXPECT_DOUBLE_EQ(Sums().prevu, 0);
    // The amount leaves one sum for the other: planned goes from -500 to 0 and pointed from 0 to
    // -500.
    EXPECT_DOUBLE_EQ(Sums().pointe, -500);
    ExtMontant pointage = bookkeeping.PointageTotal();
    const ExtMontant edition = bookkeeping.EditionTotal();
    // The totals keep expenses as positive amounts, so -500 is counted as 500 in `depense`.
    // Pointing adds to the pointing total and leaves the edition total at zero.
    EXPECT_DOUBLE_EQ(pointage.depense, 500);
    EXPECT_DOUBLE_EQ(edition.depense, 0);
    EXPECT_DOUBLE_EQ(edition.recette, 0);

    // The removal takes it out of the pointed sum and the pointing total.
    compte->DeleteOperation(position);
    // The listener has heard the earlier changes too, so just the last code is looked at.
    EXPECT_EQ(messages.codes.back(), static_cast<unsigned int>(kORVCompteOperationDeleted));
    EXPECT_DOUBLE_EQ(Sums().pointe, 0);
    pointage = bookkeeping.PointageTotal();
    // The removal takes the 500 back out of the pointing total, which returns to 0 without being
    // cleared.
    EXPECT_DOUBLE_EQ(pointage.depense, 0);
    EXPECT_EQ(compte->GetNbOfOperations(), 0u);
}

TEST_F(CompteOperations, TheCardOutstandingCountsCommittedDeferredCardDebitsOnly)
{
    struct Case {
        const char* name;
        TypeOfMode type;
        bool enabled;
        TypeOfDebitCredit debit;
        OpStatus status;
        double montant;
        // A credit on the same mode reduces the outstanding amount: -50 with 20 leaves 30. It
        // cannot take it below zero, so -50 with 80 gives 0 and not -30.
        double credit;  // a second committed operation on the same mode (0: none)
        double expected;
    };
    // The first case meets every condition: a card, deferral enabled, debit deferred and the
    // operation committed. The refused cases that follow each break one of them, and a shop card
    // counts like a credit card.
    const Case cases[] = {
        {"credit card, deferred, committed", kModeCarteCredit, true, kModeTypeDiffered, kOpEngagee, -50, 0, 50},
        {"shop card", kModeCarteMagasin, true, kModeTypeDiffered, kOpEngagee, -50, 0, 50},
        {"pointed", kModeCarteCredit, true, kModeTypeDiffered, kOpPointee, -50, 0, 0},
        {"planned", kModeCarteCredit, true, kModeTypeDiffered, kOpPrevue, -50, 0, 0},
        {"immediate debit", kModeCarteCredit, true, kModeTypeDelta, kOpEngagee, -50, 0, 0},
        {"deferral not enabled", kModeCarteCredit, false, kModeTypeDiffered, kOpEngagee, -50, 0, 0},
        {"cheque", kModeCheque, true, kModeTypeDiffered, kOpEngagee, -50, 0, 0},
        {"credits above debits", kModeCarteCredit, true, kModeTypeDiffered, kOpEngagee, -50, 80, 0},
        {"credits below debits", kModeCarteCredit, true, kModeTypeDiffered, kOpEngagee, -50, 20, 30},
        {"a zero amount", kModeCarteCredit, true, kModeTypeDiffered, kOpEngagee, 0.00001, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has its own account, named after the case, so no mode or operation carries
        // over.
        MemoryCompte* account = Open(MakeCompte(std::string(c.name) + ".cpt"));
        compte = account;
        const short mode = AddMode("Carte", c.type, c.enabled, c.debit);
        Operation op = MakeOperation("Achat", c.montant, c.status);
        op.mode = mode;
        account->AddMemoryOperation(op);
        if (c.credit != 0) {
            op.montant = c.credit;
            // The second operation is committed whatever the status under test, so that the credit
            // itself is counted.
            op.status = kOpEngagee;
            account->AddMemoryOperation(op);
        }
        EXPECT_DOUBLE_EQ(account->GetEncoursCartes(), c.expected);
    }
}

TEST_F(CompteOperations, TheCardOutstandingFollowsStoredChangesAndModeChanges)
{
    const short mode = AddMode("Visa", kModeCarteCredit, true, kModeTypeDiffered);
    Operation op = MakeOperation("Achat", -50, kOpEngagee);
    op.mode = mode;
    const unsigned int first = Add(op);  // before the first reading: counted by it
    EXPECT_DOUBLE_EQ(compte->GetEncoursCartes(), 50);

    op.montant = -30;
    const unsigned int second = Add(op);
    // The second purchase adds to the amount already read: 50 and 30 make 80.
    EXPECT_DOUBLE_EQ(compte->GetEncoursCartes(), 80);
    Operation pointed;
    compte->GetOperation(first, &pointed);
    pointed.status = kOpPointee;
    // A pointed operation is no longer outstanding, so its 50 leaves and 30 remains.
    compte->ModifyOperation(first, pointed);
    EXPECT_DOUBLE_EQ(compte->GetEncoursCartes(), 30);
    compte->DeleteOperation(second);
    EXPECT_DOUBLE_EQ(compte->GetEncoursCartes(), 0);

    // `op` still holds -30 and is linked to the same mode, since Add worked on a copy.
    Add(op);
    EXPECT_DOUBLE_EQ(compte->GetEncoursCartes(), 30);
    // The mode turned immediate: nothing is outstanding any more.
    Mode changed;
    ASSERT_TRUE(compte->GetModes().ReadResource(mode, &changed, sizeof changed));
    changed.debitModeType.ModeType = kModeTypeDelta;
    // Only the mode is changed here and no operation is stored again, so the amount has to follow
    // changes to the modes as well. The 30 just counted drops to 0.
    compte->GetModes().SetResource(mode, &changed, sizeof changed);
    EXPECT_DOUBLE_EQ(compte->GetEncoursCartes(), 0);
}

TEST_F(CompteOperations, FindingOperationsAndSplitLinesByNumber)
{
    // Comes first so that the operation searched for is not simply the first in the account.
    Add(MakeOperation("Loyer", -500, kOpPointee));
    Operation courses = MakeOperation("Courses", -80, kOpEngagee);
    const unsigned int position = Add(courses);
    SousOperation line;
    SetPascal(line.libelle, "Pain");
    line.montant = -5;
    unsigned int pain = 0;
    compte->AddSousOperation(position, line, &pain);
    SetPascal(line.libelle, "Lait");
    unsigned int lait = 0;
    compte->AddSousOperation(position, line, &lait);

    Operation found;
    unsigned int at = 0;
    // Add worked on a copy, so `courses` has no number of its own until it is read back. The
    // search then goes by number and has to return the position.
    ASSERT_TRUE(compte->GetOperation(position, &courses));
    ASSERT_TRUE(compte->FindOperation(courses.header.dataID, &found, &at));
    EXPECT_EQ(at, position);
    EXPECT_EQ(Bytes(found.libelle), "Courses");
    // A value that the test can recognise afterwards: an unsuccessful search must return false and
    // leave the position alone, for the number 0 as for an unknown one.
    at = 77;
    EXPECT_FALSE(compte->FindOperation(0, &found, &at));
    EXPECT_FALSE(compte->FindOperation(9999, &found, &at));
    EXPECT_EQ(at, 77u);

    SousOperation foundLine;
    // Lines are searched by their number within the operation: 2 is the second one added, "Lait".
    // There is no third, and that search leaves `at` on the line found before.
    ASSERT_TRUE(compte->FindSousOperation(position, 2, &foundLine, &at));
    EXPECT_EQ(at, lait);
    EXPECT_EQ(Bytes(foundLine.libelle), "Lait");
    EXPECT_FALSE(compte->FindSousOperation(position, 3, &foundLine, &at));
    EXPECT_EQ(at, lait);
}

// What the split-line hooks announce: the operation as re-read, the line's
// position, the stored line beside a change; no sum moves.
TEST_F(CompteOperations, SplitLineChangesAreAnnouncedWithTheOperationAsStored)
{
    const unsigned int position = Add(MakeOperation("Courses", -80, kOpEngagee));
    const MontantSet sums = Sums();
    // Keeps plain values read while the message is being handled, because the pointers it carries
    // need not remain valid or unchanged afterwards.
    struct Seen {
        unsigned int code;
        std::uint32_t opPosition;
        short sousOpsNbr;
        std::uint32_t linePosition;
        double montant;
        double changed;
    };
    struct Recorder : CPListener {
        std::vector<Seen> seen;
        void ListenTo(CPBroadcaster*, unsigned int message, unsigned int code, void* data) override
        {
            // Relies on the three codes for split lines forming one unbroken range, from added to
            // deleted, with modified inside it.
            if (message != kORVCompteMessage || code < kORVCompteSousOpAdded || code > kORVCompteSousOpDeleted)
                return;
            const auto* change = static_cast<ORVCompteModuleSousOperation*>(data);
            // `changed` is null unless the message is about a modification, and is recorded as 0
            // in that case.
            seen.push_back({code, change->operationID, change->operation->sousOpsNbr, change->sousOperationID,
                            change->sousOperation->montant, change->changed ? double(change->changed->montant) : 0});
        }
    } recorder;
    compte->AddListener(&recorder, true);

    SousOperation line;
    line.montant = -30;
    unsigned int linePosition = 0;
    compte->AddSousOperation(position, line, &linePosition);
    SousOperation changed;
    ASSERT_TRUE(compte->GetSousOperation(linePosition, &changed));
    changed.montant = -35;
    compte->ModifySousOperation(position, changed, linePosition);
    compte->DeleteSousOperation(position, linePosition);

    ASSERT_EQ(recorder.seen.size(), 3u);
    const Seen& added = recorder.seen[0];
    EXPECT_EQ(added.code, static_cast<unsigned int>(kORVCompteSousOpAdded));
    EXPECT_EQ(added.opPosition, position);
    // The operation is announced as it stands after the change: its number of lines is already 1
    // on the addition and back to 0 on the deletion.
    EXPECT_EQ(added.sousOpsNbr, 1);
    EXPECT_EQ(added.linePosition, linePosition);
    EXPECT_DOUBLE_EQ(added.montant, -30);
    const Seen& modified = recorder.seen[1];
    EXPECT_EQ(modified.code, static_cast<unsigned int>(kORVCompteSousOpModified));
    EXPECT_DOUBLE_EQ(modified.montant, -30);  // the line still stored
    EXPECT_DOUBLE_EQ(modified.changed, -35);
    const Seen& deleted = recorder.seen[2];
    EXPECT_EQ(deleted.code, static_cast<unsigned int>(kORVCompteSousOpDeleted));
    EXPECT_EQ(deleted.sousOpsNbr, 0);
    // The deleted line is announced with -35, which also shows that the modification before it was
    // stored.
    EXPECT_DOUBLE_EQ(deleted.montant, -35);
    // The operation's own -80 is what counts in the sums, so adding, changing and removing its
    // lines leaves them as they were.
    EXPECT_DOUBLE_EQ(Sums().engage, sums.engage);
}

TEST_F(CompteOperations, DeletingAnOperationDeletesItsSplitLinesFirst)
{
    const unsigned int position = Add(MakeOperation("Courses", -80, kOpEngagee));
    Add(MakeOperation("Loyer", -500, kOpEngagee));
    SousOperation line;
    line.montant = -30;
    unsigned int first = 0, second = 0;
    compte->AddSousOperation(position, line, &first);
    compte->AddSousOperation(position, line, &second);
    // Forgets the codes of the four additions, so that the comparison below covers the deletion
    // alone and in full.
    messages.codes.clear();

    compte->DeleteOperation(position);

    // The lines must go while their operation still exists, since their messages carry it. The
    // operation's own message therefore comes last, after one for each line.
    const std::vector<unsigned int> expected = {kORVCompteSousOpDeleted, kORVCompteSousOpDeleted,
                                                kORVCompteOperationDeleted};
    EXPECT_EQ(messages.codes, expected);
    EXPECT_EQ(compte->GetNbOfOperations(), 1u);
    // The other operation's -500 remains. The sum falls by the -80 of the deleted operation alone,
    // and its two lines of -30 are not taken out a second time.
    EXPECT_DOUBLE_EQ(Sums().engage, -500);
}

}  // namespace
