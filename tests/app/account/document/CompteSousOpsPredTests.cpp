// Split lines made from predefined split lines: the fields taken from the
// operation or the record, the budget month, the amount's formula, question
// and direction, the VAT and label; the lists of them added under an
// operation. Over an account's store in memory and its storing path, the
// VAT and each line answered as the account answers them.

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "app/account/document/ORVCompte.h"
#include "app/account/document/ORVPredefinedSplitLines.h"
#include "app/records/ORVCompteRecords.h"
#include "app/records/ORVOperationAuto.h"
#include "app/resources/strings/ORVStrings.h"
#include "framework/core/CPStringUtils.h"
#include "tests/app/account/document/DisplaySettingsTestSupport.h"
#include "tests/app/account/document/MemoryCompteStore.h"
#include "tests/app/account/document/MemoryCompteStoring.h"
#include "tests/framework/core/CPRecordingDialogs.h"
#include "tests/framework/core/StringTestSupport.h"

namespace {

// The lines as the account builds them, over its store and storing path:
// no providers of the account's own behind the operation's, its VAT at two
// decimals and each line made by the lines themselves.
class CompteSousOpsPred : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The expected messages are read from the application's string lists, so the table must be
        // installed before a test builds one.
        ORVInstallApplicationStringTable();
        store.BuildSets();
        // The second callback reaches the lines through the splitLines member, which is still null
        // while this expression is evaluated; it can only be used once the assignment is done.
        splitLines = std::make_unique<ORVPredefinedSplitLines>(
            store, std::make_unique<ORVPredefinedLinesOfParts>(
                       ORVOperationProvidersAccount{nullptr, nullptr, &store, &display}, storing,
                       [this](double amount, short tvaId, bool amountExcludesVat) {
                           return ORVCompte::CalculateTVA(store, 2, amount, tvaId, amountExcludesVat);
                       },
                       [this](short predId, Operation& op, SousOperation* line) {
                           return splitLines->SousOpPredToSousOp(predId, op, line);
                       }));
        // ID 1 is the rate that MakeOp puts on its operations.
        TauxTVA rate;
        rate.taux = 20;
        store.GetTVAs().AddResource(1, PStr("Normal"), &rate, sizeof rate, nullptr);
    }

    // A record that takes nothing from the operation and asks nothing.
    static SousOpPredefinie Pred(const char* libelle, const char* montant, MontantType debCred)
    {
        // With the op flags at 0 the line takes the record's own codes, and the month 6 is used as
        // it stands, so a test changes only the fields it is about.
        SousOpPredefinie pred;
        SetPascal(pred.libelle, libelle);
        SetPascal(pred.montant, montant);
        pred.debCred = debCred;
        pred.askForMontant = 0;
        pred.opCategorie = pred.opTiers = pred.opAffaire = pred.opTva = pred.opAffectation = 0;
        pred.mois = 6;
        return pred;
    }
    void AddPred(short id, const SousOpPredefinie& pred)
    {
        store.GetSousOpPredefinies().AddResource(id, PStr("Ligne " + std::to_string(id)), &pred, sizeof pred,
                                                 nullptr);
    }
    // The codes 11 to 14 differ from one another and from those the records use, so a field copied
    // from the wrong place shows.
    static Operation MakeOp(double montant)
    {
        Operation op;
        SetPascal(op.libelle, "Courses");
        op.montant = montant;
        op.status = kOpEngagee;
        op.categorie = 11;
        op.affectation = 12;
        op.tiers = 13;
        op.affaire = 14;
        op.tva = 1;
        op.mois = 3;
        return op;
    }
    unsigned int Store(Operation op)
    {
        unsigned int position = 0;
        storing.AddOperation(op, &position, false);
        return position;
    }
    // The live split lines of the operation at `position`, in order.
    std::vector<SousOperation> Lines(unsigned int position)
    {
        // Split lines are filed under the operation's number, not its position, so the operation
        // is read first to get it.
        Operation op;
        EXPECT_TRUE(store.GetOperation(position, &op));
        std::vector<SousOperation> lines;
        SousOperation line;
        unsigned int at = 0;
        const auto number = static_cast<unsigned int>(op.header.dataID);
        for (bool more = store.GetFirstSousOperation(number, &line, &at); more;
             more = store.GetNextSousOperation(number, &line, &at))
            lines.push_back(line);
        return lines;
    }
    static void Fill(CPArray_T<short>& array, std::initializer_list<short> ids)
    {
        for (short id : ids)
            array.AddItem(id);
    }
    // Builds the expected text from a string list entry with the value put in place of its first
    // variable, so that the tests do not depend on the wording.
    static std::string Message(short list, short index, const char* value)
    {
        PStr text;
        CPStrGet(list, index, text);
        CPStrInsertVar(text, 1, PStr(value));
        return text.Text();
    }

    // Declared first because the storing path and the split lines refer to it, and members are
    // destroyed in reverse order.
    MemoryCompteStore store{"Courant"};
    MemoryCompteStoring storing{store};
    DisplaySettings display;
    std::unique_ptr<ORVPredefinedSplitLines> splitLines;
    CPRecordingDialogs dialogs;
    CPRecordingDialogs::Scope dialogsScope{dialogs};
};

// A debit is made negative and a credit positive whatever the sign typed: -12.5 stays -12.5 as a
// debit and becomes 12.5 as a credit. With neither, the formula follows the operation: under -100
// it changes sign, so 12.5 gives -12.5 and -3 gives 3, while an amount of 0 counts as positive and
// leaves -3.
TEST_F(CompteSousOpsPred, TheAmountFollowsTheRecordsDirection)
{
    struct Case {
        MontantType debCred;
        const char* formula;
        double opMontant;
        double expected;
    } cases[] = {
        {kMontantDebit, "12.5", 100, -12.5},   {kMontantDebit, "-12.5", -100, -12.5},
        {kMontantCredit, "-12.5", -100, 12.5}, {kMontantCredit, "2*3", 100, 6},
        {kMontantNeither, "12.5", 100, 12.5},  {kMontantNeither, "12.5", -100, -12.5},
        {kMontantNeither, "-3", -100, 3},      {kMontantNeither, "-3", 0, -3},
    };
    short id = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.formula) + " " + std::to_string(c.debCred) + " " + std::to_string(c.opMontant));
        AddPred(++id, Pred("Part", c.formula, c.debCred));
        Operation op = MakeOp(c.opMontant);
        SousOperation line;
        ASSERT_TRUE(splitLines->SousOpPredToSousOp(id, op, &line));
        EXPECT_DOUBLE_EQ(line.montant, c.expected);
    }
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(CompteSousOpsPred, FieldsComeFromTheOperationOrTheRecordAsItSays)
{
    Operation op = MakeOp(-120);
    op.header.dataID = 7;
    op.sousOpsNbr = 2;

    SousOpPredefinie own = Pred(std::string(120, 'x').c_str(), "120", kMontantNeither);
    own.categorie = 21;
    own.affectation = 22;
    own.tiers = 23;
    own.affaire = 24;
    own.tva = 0;
    AddPred(1, own);
    SousOperation line;
    ASSERT_TRUE(splitLines->SousOpPredToSousOp(1, op, &line));
    // The line is tied to the operation by its data ID.
    EXPECT_EQ(line.operation, 7);
    EXPECT_EQ(line.categorie, 21);
    EXPECT_EQ(line.affectation, 22);
    EXPECT_EQ(line.tiers, 23);
    EXPECT_EQ(line.affaire, 24);
    EXPECT_EQ(line.mois, 6);
    EXPECT_EQ(line.tva, 0);
    EXPECT_DOUBLE_EQ(line.montantTva, 0);
    EXPECT_EQ(Bytes(line.libelle), std::string(99, 'x'));  // cut to the field

    SousOpPredefinie taken = own;
    SetPascal(taken.libelle, "Part");
    taken.opCategorie = taken.opAffectation = taken.opTiers = taken.opAffaire = taken.opTva = 1;
    AddPred(2, taken);
    // The same line is reused, so values left from the first record would show up here.
    ASSERT_TRUE(splitLines->SousOpPredToSousOp(2, op, &line));
    EXPECT_EQ(line.categorie, 11);
    EXPECT_EQ(line.affectation, 12);
    EXPECT_EQ(line.tiers, 13);
    EXPECT_EQ(line.affaire, 14);
    EXPECT_EQ(line.tva, 1);
    EXPECT_DOUBLE_EQ(line.montant, -120);
    // The amount includes the VAT: at 20 % a total of 120 is 100 plus 20, and the VAT takes the
    // sign of the amount.
    EXPECT_DOUBLE_EQ(line.montantTva, -20);
    EXPECT_EQ(Bytes(line.libelle), "Part");

    // The budget month, relative to the operation's for the special values.
    struct Month {
        // -3 is the month before the operation's, -2 the same month and -1 the month after,
        // wrapping at the year's ends: 1 gives 12 and 12 gives 1. A plain month such as 9 ignores
        // the operation's.
        short pred;
        CPMonth op;
        CPMonth expected;
    } months[] = {{-3, 1, 12}, {-3, 5, 4}, {-2, 7, 7}, {-1, 12, 1}, {-1, 3, 4}, {9, 3, 9}};
    short id = 10;
    for (const Month& m : months) {
        SCOPED_TRACE(std::to_string(m.pred) + " " + std::to_string(m.op));
        SousOpPredefinie pred = own;
        pred.mois = m.pred;
        AddPred(++id, pred);
        op.mois = m.op;
        ASSERT_TRUE(splitLines->SousOpPredToSousOp(id, op, &line));
        EXPECT_EQ(line.mois, m.expected);
    }
}

TEST_F(CompteSousOpsPred, AnAskedAmountIsAskedAgainWhileEmptyAndACancelMakesNothing)
{
    SousOpPredefinie pred = Pred("Frais", "999", kMontantDebit);
    pred.askForMontant = 1;
    AddPred(1, pred);
    Operation op = MakeOp(-50);
    const std::string question = Message(353, 8, "Frais");

    // An accepted but empty answer brings the same question back; the 7 typed next becomes -7 by
    // the debit direction, and the record's own 999 is not used.
    dialogs.typed = {"", "7"};
    dialogs.answers = {true, true};
    SousOperation line;
    ASSERT_TRUE(splitLines->SousOpPredToSousOp(1, op, &line));
    EXPECT_DOUBLE_EQ(line.montant, -7);
    ASSERT_EQ(dialogs.shown.size(), 2u);
    EXPECT_EQ(dialogs.shown[0].message, question);
    EXPECT_EQ(dialogs.shown[1].message, question);

    dialogs.shown.clear();
    dialogs.typed = {"8"};
    // The cancel wins over the 8 that was typed.
    dialogs.answers = {false};
    SousOperation untouched;
    SetPascal(untouched.libelle, "avant");
    SousOperation copy = untouched;
    EXPECT_FALSE(splitLines->SousOpPredToSousOp(1, op, &copy));
    // The caller's line is written only on success, so after a refusal it still holds what it had.
    EXPECT_EQ(Bytes(copy.libelle), "avant");
    EXPECT_EQ(dialogs.shown.size(), 1u);
}

TEST_F(CompteSousOpsPred, AMissingRecordOrAFailingFormulaMakesNothing)
{
    AddPred(1, Pred("Part", "1/0", kMontantDebit));
    Operation op = MakeOp(-50);
    SousOperation line;
    SetPascal(line.libelle, "avant");

    // A missing record is passed over silently, while a formula that cannot be worked out shows an
    // alert quoting it.
    EXPECT_FALSE(splitLines->SousOpPredToSousOp(5, op, &line));
    EXPECT_TRUE(dialogs.shown.empty());

    EXPECT_FALSE(splitLines->SousOpPredToSousOp(1, op, &line));
    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.shown[0].kind, CPRecordingDialogs::Kind::Alert);
    EXPECT_EQ(dialogs.shown[0].message, Message(258, 10, "1/0"));
    EXPECT_EQ(Bytes(line.libelle), "avant");
}

TEST_F(CompteSousOpsPred, AListAddsTheLinesThatCanBeMadeUnderTheOperation)
{
    // No record has ID 2, which the list below names.
    AddPred(1, Pred("Loyer", "400", kMontantNeither));
    AddPred(3, Pred("Charges", "50", kMontantNeither));
    const unsigned int position = Store(MakeOp(-450));

    CPArray_T<short> none;
    // Compared afterwards to show that an empty list stores nothing, not even the operation itself
    // again.
    const int writes = storing.writes;
    EXPECT_FALSE(splitLines->CreateListOfSousOps(position, none));
    EXPECT_TRUE(Lines(position).empty());
    EXPECT_EQ(storing.writes, writes);

    CPArray_T<short> ids;
    Fill(ids, {1, 2, 3});
    // The missing record 2 is skipped, the others are still added and the result is still true.
    EXPECT_TRUE(splitLines->CreateListOfSousOps(position, ids));
    const std::vector<SousOperation> lines = Lines(position);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(Bytes(lines[0].libelle), "Loyer");
    // The operation is negative, so the positive 400 and 50 are stored as -400 and -50.
    EXPECT_DOUBLE_EQ(lines[0].montant, -400);
    EXPECT_EQ(Bytes(lines[1].libelle), "Charges");
    EXPECT_DOUBLE_EQ(lines[1].montant, -50);
    Operation op;
    // Read back from the store, because the count and the total of the split lines are kept on the
    // operation: -400 - 50 = -450.
    ASSERT_TRUE(store.GetOperation(position, &op));
    EXPECT_EQ(op.sousOpsNbr, 2);
    EXPECT_DOUBLE_EQ(op.montantSousOp, -450);

    // Only missing records: nothing added, false.
    CPArray_T<short> missing;
    Fill(missing, {7, 8});
    EXPECT_FALSE(splitLines->CreateListOfSousOps(position, missing));
    EXPECT_EQ(Lines(position).size(), 2u);
    // No operation at the position.
    EXPECT_FALSE(splitLines->CreateListOfSousOps(position + 100, ids));
}

}  // namespace
