/*
 * Runs the pass that fills in piece numbers over operations held in memory, then compares piece,
 * label and cheque number of each one. A piece number comes either from the start of the label,
 * before its first hyphen, or from a cheque number that matches an invoice of the group. The fake
 * account counts the modifications and can make one fail, and the fake group counts the walks over
 * its invoices. Dialogs are recorded, because a pass ends with an alert whether it succeeds or
 * not.
 */
#include "app/application/ORVPieceNumbers.h"

#include "app/records/ORVOperation.h"
#include "system/MacRoman.h"
#include "tests/app/records/FakeUser.h"
#include "tests/framework/core/CPRecordingDialogs.h"
#include "tests/framework/core/StringTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// An account of operations in memory; a storage failure can be set for
// the n-th modification.
class FakeOperations : public ORVCompteOperations {
public:
    // Rewinds the cursor that both methods share, so only one walk can be under way at a time.
    bool GetFirstOperation(Operation* out, unsigned int* id) override
    {
        mNext = 0;
        return GetNextOperation(out, id);
    }
    // The id handed out is the position counted from 1: operations[0] has id 1. At the end, `out`
    // and `id` are left untouched.
    bool GetNextOperation(Operation* out, unsigned int* id) override
    {
        if (mNext >= operations.size())
            return false;
        *out = operations[mNext];
        *id = static_cast<unsigned int>(++mNext);
        return true;
    }
    void ModifyOperation(unsigned int id, Operation& op) override
    {
        // The attempt is counted before it may fail, so a failed one is included in
        // `modifications`. The count is at least 1 here, which makes a failAtModification of 0
        // mean that nothing fails.
        if (++modifications == failAtModification)
            throw short(-34);
        // Turns the id back into an index. An id that was never handed out, 0 included, makes at()
        // throw instead of writing outside the vector.
        operations.at(id - 1) = op;
    }

    std::vector<Operation> operations;
    int modifications = 0;
    int failAtModification = 0;

private:
    std::size_t mNext = 0;
};

// A group that counts its walks over the invoices.
class CountingUser : public FakeUser {
public:
    bool GetFirstFacture(FactureHeader* out, unsigned* position) override
    {
        // Counts the starts of a walk, not its steps.
        ++walks;
        return FakeUser::GetFirstFacture(out, position);
    }
    void AddFacture(const char* number)
    {
        FactureHeader header;
        SetPascal(header.numero, Utf8ToMacRoman(number));
        factures.push_back(header);
    }
    int walks = 0;
};

// By default the operation is an expense linked to no invoice, so its cheque number is not taken
// as a piece number and only the label matters.
Operation MakeOperation(const char* label, const char* cheque, double amount = -10, DataID facture = 0)
{
    Operation op;
    SetPascal(op.libelle, Utf8ToMacRoman(label));
    SetPascal(op.noCheque, Utf8ToMacRoman(cheque));
    op.montant = amount;
    op.facture = facture;
    return op;
}

struct After {
    std::string piece;
    std::string label;
    std::string cheque;
};

After Read(const Operation& op)
{
    return {Bytes(op.noPiece), Bytes(op.libelle), Bytes(op.noCheque)};
}

class PieceNumbersTest : public ::testing::Test {
protected:
    // Runs a pass; the closing alert is expected.
    void Pass()
    {
        // Cleared first so that a test can run several passes and still find exactly one alert
        // after each.
        dialogs.shown.clear();
        ORVUpdateNoPiece(group, account);
        ASSERT_EQ(dialogs.shown.size(), 1u);
        EXPECT_EQ(dialogs.shown[0].message, Utf8ToMacRoman("Mise à jour des no de pièce terminée !"));
    }

    CPRecordingDialogs dialogs;
    // Declared after `dialogs`, so it is destroyed first and the recorder outlives its
    // installation.
    CPRecordingDialogs::Scope scope{dialogs};
    CountingUser group;
    FakeOperations account;
};

TEST_F(PieceNumbersTest, LabelsAndChequeNumbersGiveThePieceNumber)
{
    struct Case {
        const char* label;
        const char* cheque;
        double amount;
        DataID facture;
        After expected;
        bool changed;
    };
    // In the first case the text before the hyphen, "FA 2003 ", is trimmed into the piece and " -
    // Loyer" leaves the label "Loyer". In the second only the first hyphen splits, so "042 - EDF"
    // remains. In the third the prefix "ABC042" ends with the cheque number "042", which is then
    // cleared as a repeat. "12" is too short and "Facture" holds no digit, so those operations
    // stay as they are.
    const Case cases[] = {
        {"FA 2003 - Loyer", "", -10, 0, {"FA 2003", "Loyer", ""}, true},
        {"2011-042 - EDF", "", -10, 0, {"2011", "042 - EDF", ""}, true},
        {"ABC042-Loyer", "042", -10, 0, {"ABC042", "Loyer", ""}, true},
        {"12-Loyer", "", -10, 0, {"", "12-Loyer", ""}, false},
        {"Facture-123", "", -10, 0, {"", "Facture-123", ""}, false},
        {"Achat de fournitures - 1234", "", -10, 0, {"", "Achat de fournitures - 1234", ""}, false},
        // Spaces inside the prefix stay; those around it go.
        {" F A 2003 - Loyer ", "", -10, 0, {"F A 2003", "Loyer", ""}, true},
        // The hyphen may be the 12th character, not the 13th.
        {"ABCDEFGH123-X", "", -10, 0, {"ABCDEFGH123", "X", ""}, true},
        {"ABCDEFGHI123-X", "", -10, 0, {"", "ABCDEFGHI123-X", ""}, false},
        // Three characters are not enough.
        {"042 - EDF", "", -10, 0, {"", "042 - EDF", ""}, false},
        // A cheque number that does not end the prefix stays.
        {"ABC042-Loyer", "043", -10, 0, {"ABC042", "Loyer", "043"}, true},
        // A cheque number an invoice bears: taken for a receipt or an
        // invoice-linked operation, never for an unlinked expense.
        {"Vente", "F0042", 120, 0, {"F0042", "Vente", ""}, true},
        {"Avoir", "F0042", -120, 7, {"F0042", "Avoir", ""}, true},
        {"Achat", "F0042", -120, 0, {"", "Achat", "F0042"}, false},
        {"Vente", "F0043", 120, 0, {"", "Vente", "F0043"}, false},
        // Compared exactly: case counts.
        {"Vente", "f0042", 120, 0, {"", "Vente", "f0042"}, false},
    };
    group.AddFacture("F0042");
    for (const Case& c : cases)
        account.operations.push_back(MakeOperation(c.label, c.cheque, c.amount, c.facture));

    Pass();
    int changed = 0;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].label);
        const After after = Read(account.operations[i]);
        EXPECT_EQ(after.piece, cases[i].expected.piece);
        EXPECT_EQ(after.label, cases[i].expected.label);
        EXPECT_EQ(after.cheque, cases[i].expected.cheque);
        // Adds 0 or 1 per case; 8 of the 16 cases change, and that many modifications are
        // expected.
        changed += cases[i].changed;
    }
    EXPECT_EQ(account.modifications, changed);  // unchanged operations are not stored back
    EXPECT_EQ(group.walks, 1);                  // the invoices are read once per pass
}

TEST_F(PieceNumbersTest, ASecondPassTakesTheNextPrefixOnly)
{
    // The piece number is replaced, not kept, when the label still starts with a usable prefix:
    // the first pass gives "2009" and "2010-Loyer", the second "2010" and "Loyer". The second
    // operation has no hyphen and is never stored, hence two modifications over three passes.
    account.operations = {MakeOperation("2009-2010-Loyer", ""), MakeOperation("Loyer", "")};
    Pass();
    EXPECT_EQ(Read(account.operations[0]).piece, "2009");
    EXPECT_EQ(Read(account.operations[0]).label, "2010-Loyer");
    Pass();
    EXPECT_EQ(Read(account.operations[0]).piece, "2010");
    EXPECT_EQ(Read(account.operations[0]).label, "Loyer");
    Pass();  // nothing left to change: the alert still closes the pass
    EXPECT_EQ(account.modifications, 2);
}

TEST_F(PieceNumbersTest, AStorageFailureEndsThePassAndIsReported)
{
    account.operations = {MakeOperation("2001-A", ""), MakeOperation("2002-B", ""), MakeOperation("2003-C", "")};
    account.failAtModification = 2;
    // Called directly because Pass expects the alert of a successful end.
    ORVUpdateNoPiece(group, account);
    EXPECT_EQ(Read(account.operations[0]).piece, "2001");
    EXPECT_EQ(Read(account.operations[1]).label, "2002-B");
    EXPECT_EQ(Read(account.operations[2]).label, "2003-C");  // never reached
    // The first operation and the failed second one; the third is not attempted. The first keeps
    // its new piece number, so a failure does not undo what was already stored.
    EXPECT_EQ(account.modifications, 2);
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_NE(dialogs.shown[0].message, Utf8ToMacRoman("Mise à jour des no de pièce terminée !"));
}

TEST_F(PieceNumbersTest, AnOversizedStoredLengthIsReadWithinItsField)
{
    Operation op = MakeOperation("", "");
    // The length byte claims 200 characters, far more than the field holds. The reading must stop
    // at the field's end, which gives seven digits and so matches the invoice added below.
    op.noCheque[0] = 200;  // a damaged record
    std::fill(op.noCheque + 1, op.noCheque + sizeof op.noCheque, '7');
    // A receipt, so that the cheque number may be taken as the piece number; the empty label
    // offers none.
    op.montant = 5;
    account.operations = {op};
    group.AddFacture("7777777");
    Pass();
    EXPECT_EQ(Read(account.operations[0]).piece, "7777777");
}

}  // namespace
