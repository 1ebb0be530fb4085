// The register's deposit and payment-file actions: the numbering of
// deposits, the committed operations, the grouped deposit and its split
// lines, cheque numbers in labels, the deposit document and its variables,
// the lock rule asked before anything changes, and the payment files with
// their dates, sequence and settlement.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/account/actions/ORVCompteListRemiserActions.h"
#include "app/account/actions/ORVPaymentFiles.h"
#include "app/records/ORVCompteRecords.h"
#include "framework/core/CPAction.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPStringUtils.h"
#include "framework/languages/CPDocUtils.h"
#include "tests/app/account/actions/FakeCompteRegister.h"
#include "tests/app/account/actions/RegisterActionsTestSupport.h"
#include "tests/app/application/ORVRecordingRecordDialogs.h"
#include "tests/framework/core/CPRecordingDialogs.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/framework/persistence/CPRecordingFilePanels.h"

namespace {

using RemiserChoices = ORVRecordDialogs::RemiseChoices;

// Checks deposits and payment files by posting the real actions with all answers prepared: choices
// for the deposit dialog, picks and typed texts for the simple dialogs, and paths for the save
// panels. The answers are taken in the order in which the action asks, so the tests fix that order
// too. Results are read from the stored operations, the number kept by the account, the files on
// disk and the calls recorded by the fake register. Refusals and cancellations matter as much as
// successes: in those tests the account must be found exactly as it was.
Operation Cheque(const char* libelle, double montant, const char* noCheque = "", OpStatus status = kOpPrevue)
{
    Operation op = MakeOperation(libelle, montant, 0, status);
    SetPascal(op.noCheque, noCheque);
    return op;
}

// The expected text comes from the program's own converter, so the tests do not fix a date format.
// The buffer is local: what is returned is a string of its own.
std::string DateText(CPDate date)
{
    unsigned char text[256];
    return Bytes(CPDateToStr(date, text));
}

// As for dates, the expected amounts are formatted by the program's own routine with two decimals,
// whichever decimal sign it writes.
std::string Amount(double value)
{
    unsigned char text[256];
    return Bytes(MacNumToStr(value, text, 2, false));
}

// Binary mode keeps line ends and bytes as they are on disk. A file that cannot be opened gives an
// empty string, so a missing document shows up as a failed comparison.
std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Fixture shared by deposits and payment files; it adds recorded save panels to the register, the
// account and the dialogs of its base.
class CompteListRemiser : public RegisterActionsFixture {
protected:
    // Posts a deposit whose dialog is answered by `choose` (nullopt cancels).
    bool Deposit(std::optional<std::function<void(RemiserChoices&)>> choose)
    {
        recordDialogs.remiseAnswers.push_back(std::move(choose));
        return Post(std::make_unique<ORVCompteListRemiserAction>(*list));
    }
    // Builds the usual answer from its four options and leaves the number, label, date and mode as
    // the dialog proposed them. The values are captured by copy because the parameters are gone
    // when the callback runs. A test can call the result inside its own callback and then set more
    // fields.
    static std::function<void(RemiserChoices&)> Options(bool group, bool copyNoRemise = false, bool copyNoPiece = false,
                                                        bool edit = false)
    {
        return [=](RemiserChoices& choices) {
            choices.group = group;
            choices.copyNoRemise = copyNoRemise;
            choices.copyNoPiece = copyNoPiece;
            choices.edit = edit;
        };
    }
    void SetNumber(const char* number)
    {
        // Works on a copy of the account's deposit settings, so that changing the number leaves
        // the other remembered options alone.
        RemiseInfos infos = compte->remiseInfos;
        SetPascal(infos.no, number);
        compte->SetRemiseInfos(infos);
    }
    std::string Number() { return Bytes(compte->remiseInfos.no); }
    // The save panels' proposed names, in order.
    std::vector<std::string> ProposedNames() const
    {
        std::vector<std::string> names;
        for (const auto& shown : panels.shown)
            names.push_back(shown.defaultName);
        return names;
    }
    // Must be declared before its scope, which refers to it and is destroyed first.
    CPRecordingFilePanels panels;
    CPRecordingFilePanels::Scope panelsScope{panels};
};

// Numbering ---------------------------------------------------------------------

TEST_F(CompteListRemiser, TheDialogProposesTheNextDepositNumber)
{
    const unsigned int cheque = Store(Cheque("Dupont", 100));
    // Only the digits at the end count, and their width is kept: R0099 gives R0100, and 99 gives
    // 00 because there is no room for a third digit. In A9B19 the first 9 is not touched. Without
    // digits at the end, as in 12A or an empty number, the proposal is the last number itself.
    const struct {
        const char* last;
        const char* proposed;
    } cases[] = {{"R0099", "R0100"}, {"99", "00"}, {"12A", "12A"}, {"R0009", "R0010"}, {"", ""}, {"A9B19", "A9B20"}};
    for (const auto& c : cases) {
        SetNumber(c.last);
        Select({cheque});
        // The cancelled dialog still records what it opened with, which is all this test needs. As
        // the number is not kept, the next case starts from its own.
        EXPECT_FALSE(Deposit(std::nullopt)) << c.last;
        ASSERT_FALSE(recordDialogs.remiseDialogs.empty());
        EXPECT_EQ(Bytes(recordDialogs.remiseDialogs.back().choices.number), c.proposed) << c.last;
        EXPECT_EQ(Number(), c.last) << "a cancelled deposit keeps the number";
    }
    EXPECT_EQ(+Stored(cheque).status, +kOpPrevue);
}

TEST_F(CompteListRemiser, TheAccountKeepsTheNumberAcceptedAndUndoGivesBackThePreviousOne)
{
    const unsigned int dupont = Store(Cheque("Dupont", 100, "1111111"));
    const unsigned int martin = Store(Cheque("Martin", 50, "2222222"));
    SetNumber("R0099");
    Select({dupont, martin});
    // Not grouped, but with the deposit number copied: each operation keeps its own entry and has
    // its cheque number replaced by the same R0100.
    ASSERT_TRUE(Deposit(Options(false, true)));
    EXPECT_EQ(Bytes(recordDialogs.remiseDialogs.back().choices.number), "R0100");
    EXPECT_EQ(Number(), "R0100");
    // The options ticked are stored in the account along with the number, so that they can be
    // remembered from one deposit to the next.
    EXPECT_FALSE(compte->remiseInfos.group);
    EXPECT_TRUE(compte->remiseInfos.copyNoRemise);
    for (const unsigned int position : {dupont, martin}) {
        EXPECT_EQ(Bytes(Stored(position).noCheque), "R0100") << position;
        EXPECT_EQ(+Stored(position).status, +kOpEngagee) << position;
    }

    ASSERT_TRUE(handler.UndoLastAction());
    // The number is part of the undoable action. If it stayed at R0100, the next deposit would
    // propose R0101 and leave a gap.
    EXPECT_EQ(Number(), "R0099");
    EXPECT_EQ(Bytes(Stored(dupont).noCheque), "1111111");
    EXPECT_EQ(+Stored(martin).status, +kOpPrevue);

    // A number typed in the dialog is the one kept.
    handler.ClearLastAction();
    Select({dupont});
    // After the undo the last number is R0099 again and R0100 is proposed; the typed B7 replaces
    // the proposal and becomes the account's last number.
    ASSERT_TRUE(Deposit([](RemiserChoices& choices) {
        Options(false, true)(choices);
        SetPascal(choices.number, "B7");
    }));
    EXPECT_EQ(Number(), "B7");
    EXPECT_EQ(Bytes(Stored(dupont).noCheque), "B7");
}

// Grouped deposit ------------------------------------------------------------------

TEST_F(CompteListRemiser, GroupedChequesBecomeTheSplitLinesOfOneCommittedDeposit)
{
    const unsigned int a = Store(Cheque("Cheque A", 100));
    const unsigned int b = Store(Cheque("Cheque B", 50));
    // Already committed, unlike the two others: a deposit takes both kinds.
    const unsigned int c = Store(Cheque("Cheque C", 25.5, "", kOpEngagee));
    const CPDate date = CPGetDate(14, 3, 2025);
    Select({a, b, c});
    ASSERT_TRUE(Deposit([&](RemiserChoices& choices) {
        Options(true)(choices);
        choices.date = date;
        choices.mode = 4;
    }));

    const auto& shown = recordDialogs.remiseDialogs.back();
    EXPECT_EQ(shown.count, 3);
    // 100 + 50 + 25.5, added up before the dialog opens.
    EXPECT_DOUBLE_EQ(shown.total, 175.5);
    unsigned char today[256];
    EXPECT_EQ(Bytes(shown.choices.label), Text(353, 41, Bytes(CPDateToShortString(CPGetDate(), today)).c_str()));

    // The three cheques no longer exist as operations; the new one, labelled as proposed, is all
    // that remains in the account.
    EXPECT_EQ(Labels(), (std::vector<std::string>{Bytes(shown.choices.label)}));
    const unsigned int deposit = Find(Bytes(shown.choices.label));
    ASSERT_NE(deposit, 0u);
    const Operation stored = Stored(deposit);
    EXPECT_DOUBLE_EQ(stored.montant, 175.5);
    EXPECT_EQ(+stored.status, +kOpEngagee);
    EXPECT_EQ(+stored.date, date);
    EXPECT_EQ(+stored.mode, 4);
    // No value was chosen for this date; it only has to be filled in, as for other committed
    // operations.
    EXPECT_NE(+stored.datePointe, 0u);
    EXPECT_EQ(Bytes(stored.noCheque), "") << "no copy of the deposit number asked";
    // The split lines follow the order of the selection and carry the labels and amounts of the
    // cheques, so their sum is the amount of the deposit.
    EXPECT_EQ(Lines(deposit),
              (std::vector<LineValues>{{"Cheque A", 100, 0}, {"Cheque B", 50, 0}, {"Cheque C", 25.5, 0}}));

    ASSERT_TRUE(handler.UndoLastAction());
    std::vector<std::string> restored = Labels();
    // The cheques are sorted by label because the order in which undo brings them back is not what
    // is being tested.
    std::sort(restored.begin(), restored.end());
    EXPECT_EQ(restored, (std::vector<std::string>{"Cheque A", "Cheque B", "Cheque C"}));
    // Cheque A was planned before the deposit and must be so again: undo restores the earlier
    // status as well as the operation.
    EXPECT_EQ(+Stored(Find("Cheque A")).status, +kOpPrevue) << "committed by the deposit only";
    ASSERT_TRUE(handler.RedoLastAction());
    EXPECT_EQ(Labels().size(), 1u);
}

TEST_F(CompteListRemiser, AGroupedChequeGivesItsSplitLinesAndTheRestNotSplit)
{
    // In the first case the lines of 60 and 40 cover the cheque of 100, so nothing is left over.
    // In the second, 60 leaves 40 not split: this rest comes first, under the cheque's own label,
    // and the line follows as label, slash, line label. Either way the parts add up to 100.
    const struct {
        std::vector<SousOperation> lines;
        std::vector<LineValues> expected;
    } cases[] = {
        {{MakeLine("Loyer", 60), MakeLine("Charges", 40)}, {{"Dupont/Loyer", 60, 0}, {"Dupont/Charges", 40, 0}}},
        {{MakeLine("Loyer", 60)}, {{"Dupont", 40, 0}, {"Dupont/Loyer", 60, 0}}},
    };
    for (const auto& c : cases) {
        const unsigned int dupont = Store(Cheque("Dupont", 100), c.lines);
        Select({dupont});
        ASSERT_TRUE(Deposit(Options(true)));
        const unsigned int deposit = Find(Bytes(recordDialogs.remiseDialogs.back().choices.label));
        EXPECT_EQ(Lines(deposit), c.expected);
        // The cheque lives on only as lines of the deposit; keeping it as well would count its
        // amount twice.
        EXPECT_FALSE(Exists(dupont));
        ASSERT_TRUE(handler.UndoLastAction());
        // The expected lines are rebuilt from the case itself: undo must give back the labels
        // without the prefix and without the added line for the rest.
        std::vector<LineValues> restored;
        for (const SousOperation& line : c.lines)
            restored.push_back({Bytes(line.libelle), line.montant, line.montantTva});
        EXPECT_EQ(Lines(Find("Dupont")), restored);
        EXPECT_EQ(Labels(), (std::vector<std::string>{"Dupont"}));
        // The next case starts from an empty account.
        handler.ClearLastAction();
        // Deleted directly in the account, after the handler has been emptied, so that no kept
        // action refers to an operation that is gone. The search by label is needed because undo
        // may have given it another position.
        compte->DeleteOperation(Find("Dupont"));
    }
}

TEST_F(CompteListRemiser, AGroupedDepositTakesTheAverageBudgetMonth)
{
    Operation november = Cheque("Novembre", 10);
    november.date = CPGetDate(15, 11, 2024);
    november.mois = 11;
    Operation january = Cheque("Janvier", 20);
    january.date = CPGetDate(15, 1, 2025);
    january.mois = 1;
    // The elements of a braced list are evaluated from left to right, so November is stored first.
    Select({Store(november), Store(january)});
    ASSERT_TRUE(Deposit(Options(true)));
    const unsigned int deposit = Find(Bytes(recordDialogs.remiseDialogs.back().choices.label));
    // The years count in the average: November 2024 and January 2025 meet in December. Averaging
    // the bare numbers, (11 + 1) / 2, would give June.
    EXPECT_EQ(+Stored(deposit).mois, 12);
}

TEST_F(CompteListRemiser, ALockedOperationAmongGroupedOnesStopsTheDepositBeforeAnyChange)
{
    Operation old = Cheque("Verrouillee", 30, "", kOpEngagee);
    // Before the lock date of 1 March 2025, so this operation can no longer disappear into a
    // deposit.
    old.date = CPGetDate(10, 2, 2025);
    const unsigned int locked = Store(old);
    const unsigned int dupont = Store(Cheque("Dupont", 100));
    compte->SetLockDate(CPGetDate(1, 3, 2025));
    SetNumber("R0001");
    // A model is at hand, so the count of 0 checked below comes from the early refusal and not
    // from the lack of a model.
    list->remiseModel = CPFileSpec(root / "Modele.txt");
    // The free operation is selected before the locked one: if the action changed operations as it
    // went along, Dupont would already be altered when the refusal came.
    Select({dupont, locked});
    // With all options on, the refusal is tested against everything a deposit could change:
    // grouping, cheque numbers, labels and the document.
    EXPECT_FALSE(Deposit(Options(true, true, true, true)));
    EXPECT_EQ(Shown(), (std::vector<std::string>{Text(351, 37, "Verrouillee")}));
    EXPECT_EQ(Labels(), (std::vector<std::string>{"Verrouillee", "Dupont"})) << "no deposit operation";
    EXPECT_EQ(+Stored(dupont).status, +kOpPrevue);
    EXPECT_EQ(Number(), "R0001");
    EXPECT_EQ(list->remiseModelChoices, 0) << "refused before the model is asked";
    EXPECT_EQ(handler.GetLastAction(), nullptr);
}

// Labels and numbers without grouping ---------------------------------------------

// A deposit whose lock rule refuses any change of the operation labelled
// "Verrouillee", counting the refusals (the handler deletes an action that
// answers false).
class LockingRemiserAction : public ORVCompteListRemiserAction {
public:
    // The counter belongs to the test and is held by reference, so it can still be read after a
    // refused action has been deleted. It must outlive the action.
    LockingRemiserAction(ORVCompteRegister& list, int& refused) : ORVCompteListRemiserAction(list), mRefused(refused) {}
    // Stands in for the lock rule and compares the stored label, not the changed one. It shows no
    // alert when it refuses, which is why the test can expect an empty list of messages.
    bool CanModifyOperation(const Operation& stored, const Operation& changed, bool alert) override
    {
        if (Bytes(stored.libelle) == "Verrouillee") {
            ++mRefused;
            return false;
        }
        return ORVCompteListRemiserAction::CanModifyOperation(stored, changed, alert);
    }

private:
    int& mRefused;
};

TEST_F(CompteListRemiser, AnOperationTheLockKeepsFromChangingStopsTheDepositBeforeAnyChange)
{
    const unsigned int dupont = Store(Cheque("Dupont", 100, "1111111"));
    const unsigned int locked = Store(Cheque("Verrouillee", 50, "2222222", kOpEngagee));
    SetNumber("R0001");
    Select({dupont, locked});
    // Queued by hand because Deposit would post the ordinary action instead of the locking one.
    recordDialogs.remiseAnswers.push_back(Options(false, true));
    int refused = 0;
    EXPECT_FALSE(Post(std::make_unique<LockingRemiserAction>(*list, refused)));
    // One refusal is enough: the action does not come back to the same operation after a no.
    EXPECT_EQ(refused, 1);
    EXPECT_TRUE(Shown().empty()) << "refused before any change: no error to report";
    // Dupont comes first in the selection and is still planned with its own cheque number, so the
    // rule is asked for the whole selection before the first change is made.
    EXPECT_EQ(+Stored(dupont).status, +kOpPrevue) << "not committed";
    EXPECT_EQ(Bytes(Stored(dupont).noCheque), "1111111");
    EXPECT_EQ(Number(), "R0001");
}

TEST_F(CompteListRemiser, ChequeNumbersGoInFrontOfLabelsBeforeTheDepositNumberReplacesThem)
{
    const unsigned int dupont = Store(Cheque("Dupont", 100, "1234567"));
    const unsigned int martin = Store(Cheque("Martin", 50));
    SetNumber("R0007");
    Select({dupont, martin});
    // Both copies are asked, and their order shows in the result. The label must receive 1234567
    // before R0008 takes its place; the other way round it would read [R0008] Dupont and the
    // cheque number would be lost.
    ASSERT_TRUE(Deposit(Options(false, true, true)));
    // Martin has no cheque number, so his label gets no empty brackets.
    EXPECT_EQ(Labels(), (std::vector<std::string>{"[1234567] Dupont", "Martin"}));
    EXPECT_EQ(Bytes(Stored(dupont).noCheque), "R0008");
    EXPECT_EQ(Bytes(Stored(martin).noCheque), "R0008");

    // Without the deposit number, the cheque numbers stay.
    ASSERT_TRUE(handler.UndoLastAction());
    handler.ClearLastAction();
    Select({dupont, martin});
    // The same option without the deposit number: the cheque number then appears in the label and
    // also stays in its field.
    ASSERT_TRUE(Deposit(Options(false, false, true)));
    EXPECT_EQ(Bytes(Stored(dupont).libelle), "[1234567] Dupont");
    EXPECT_EQ(Bytes(Stored(dupont).noCheque), "1234567");
}

TEST_F(CompteListRemiser, ReconciledOperationsAreRefusedAndExpensesAsked)
{
    const unsigned int recu = Store(Cheque("Recu", 100));
    const unsigned int pointee = Store(Cheque("Pointee", 50, "", kOpPointee));
    Select({recu, pointee});
    EXPECT_FALSE(Deposit(Options(true)));
    // One reconciled operation is enough to refuse the whole deposit, before the dialog opens;
    // Recu is left alone too.
    EXPECT_EQ(Shown(), (std::vector<std::string>{Text(353, 39)}));
    EXPECT_TRUE(recordDialogs.remiseDialogs.empty());
    EXPECT_EQ(Labels(), (std::vector<std::string>{"Recu", "Pointee"}));

    const unsigned int depense = Store(Cheque("Depense", -20));
    // An expense is a question and not a refusal: no ends the action before the deposit dialog,
    // yes opens it.
    for (const bool answer : {false, true}) {
        dialogs.shown.clear();
        recordDialogs.remiseDialogs.clear();
        // An action that ends before its dialog leaves its answer in the queue. Without this
        // clearing, a later deposit would take that old answer instead of its own.
        recordDialogs.remiseAnswers.clear();
        dialogs.answers = {answer};
        Select({depense, recu});
        // The result is not read, since the deposit is cancelled in both cases; the number of
        // dialogs opened tells them apart.
        Deposit(std::nullopt);
        EXPECT_EQ(Shown(), (std::vector<std::string>{Text(353, 40)}));
        EXPECT_EQ(recordDialogs.remiseDialogs.size(), answer ? 1u : 0u);
    }
}

// The deposit document ---------------------------------------------------------------

TEST_F(CompteListRemiser, TheLineVariablesWalkTheCapturedLinesAndStayEmptyPastThem)
{
    const unsigned int a = Store(Cheque("Dupont", 100, "1111111"));
    const unsigned int b = Store(Cheque("Martin", 50.5, "2222222"));
    const unsigned int c = Store(Cheque("Durand", 25, ""));
    CPArray_T<ListDataItem> lines;
    for (const unsigned int position : {a, b, c})
        lines.AddItem(Line::OperationLine(position));
    // The context is filled by hand, so the variables can be tested without a model or a file. It
    // holds pointers to the account, the register and the lines, which must stay alive during the
    // calls.
    ORVCompteListRemiserAction::DocContext context;
    context.compte = compte.get();
    context.list = list.get();
    SetPascal(context.infos.no, "R0042");
    context.date = CPGetDate(14, 3, 2025);
    context.total = 175.5;
    context.lines = &lines;

    // Evaluates one variable as the document writer would. The buffer is cleared first, so a
    // variable that writes nothing reads as empty, and it must still be recognised even then.
    auto value = [&](const char* name) {
        PStr text(name);
        unsigned char out[256] = {0};
        EXPECT_TRUE(ORVCompteListRemiserAction::sListDocVariables(text, out, &context, kCPDocVarSameLength)) << name;
        return Bytes(out);
    };
    // N moves to the next line and the other line variables read the current one; until N has been
    // asked, there is no current line.
    EXPECT_EQ(value("NOCHEQUE"), "") << "before the first N";
    std::vector<std::vector<std::string>> rows;
    // Four rounds over three lines: the last N runs past the end, and the whole row must come out
    // blank instead of repeating Durand. The braced list matters, because it is evaluated from
    // left to right and N has to come first.
    for (int row = 0; row < 4; ++row)
        rows.push_back({value("N"), value("NOCHEQUE"), value("LIBELLE"), value("MONTANT")});
    EXPECT_EQ(rows, (std::vector<std::vector<std::string>>{{"1", "1111111", "Dupont", Amount(100)},
                                                           {"2", "2222222", "Martin", Amount(50.5)},
                                                           {"3", "", "Durand", Amount(25)},
                                                           {"", "", "", ""}}));
    // T still gives the number of lines after the walk has gone past the end.
    EXPECT_EQ(value("T"), "3");
    // These names are written in lower or mixed case, unlike those above, and are recognised all
    // the same.
    EXPECT_EQ(value("noremise"), "R0042");
    EXPECT_EQ(value("Total"), Amount(175.5));
    EXPECT_EQ(value("date"), DateText(context.date));

    PStr unknown("PASUNEVARIABLE");
    unsigned char out[256] = {0};
    // False tells the caller that the name is not one of these variables, which differs from a
    // known variable with an empty value.
    EXPECT_FALSE(ORVCompteListRemiserAction::sListDocVariables(unknown, out, &context, kCPDocVarSameLength));
}

TEST_F(CompteListRemiser, TheDepositDocumentIsWrittenFromTheModelWithTheLabelsBeforeTheyChange)
{
    const unsigned int a = Store(Cheque("Dupont", 100, "1111111"));
    const unsigned int b = Store(Cheque("Martin", 50, "2222222"));
    const unsigned int c = Store(Cheque("Durand", 25, "3333333"));
    // One row of the model: four line variables, each between its two marker bytes, separated by
    // semicolons.
    std::string row = "\xC7N\xC8;\xC7NOCHEQUE\xC8;\xC7LIBELLE\xC8;\xC7MONTANT\xC8\n";
    // Four rows for three cheques, so the model has one row too many, as a printed form with a
    // fixed number of lines would. The total count comes last.
    Write(root / "Modele.txt", row + row + row + row + "\xC7T\xC8\n");
    list->remiseModel = CPFileSpec(root / "Modele.txt");
    const std::filesystem::path output = root / "Remise.txt";
    panels.answers = {CPFileSpec(output)};
    Select({a, b, c});
    ASSERT_TRUE(Deposit([](RemiserChoices& choices) {
        Options(false, false, true, true)(choices);
        SetPascal(choices.label, "Remise du 17/03/25 10:30");
    }));

    // Values are padded to the space their variable takes in the model, markers included: N takes
    // 1 + 2 = 3 characters, NOCHEQUE 10, LIBELLE and MONTANT 9. The text must not be longer than
    // the size, as the unsigned subtraction would wrap round.
    auto pad = [](std::string text, std::size_t size) { return text.append(size - text.size(), ' '); };
    std::string expected;
    const std::vector<std::vector<std::string>> values{{"1", "1111111", "Dupont", Amount(100)},
                                                       {"2", "2222222", "Martin", Amount(50)},
                                                       {"3", "3333333", "Durand", Amount(25)},
                                                       {"", "", "", ""}};
    for (const auto& v : values)
        expected += pad(v[0], 3) + ";" + pad(v[1], 10) + ";" + pad(v[2], 9) + ";" + pad(v[3], 9) + "\n";
    // The same rule for T: the digit 3 followed by two spaces.
    expected += "3  \n";
    EXPECT_EQ(ReadFile(output), expected);
    // The stored labels now begin with the cheque numbers while the document holds the plain ones:
    // its lines were captured before the labels were changed.
    EXPECT_EQ(Labels(), (std::vector<std::string>{"[1111111] Dupont", "[2222222] Martin", "[3333333] Durand"}));

    // The save panel proposes the deposit's label, which holds a date: as a
    // name it becomes no path.
    ASSERT_EQ(panels.shown.size(), 1u);
    EXPECT_EQ(panels.shown[0].text, "Remise du 17/03/25 10:30");
    // The slashes and the colon become hyphens in the proposed name, while the panel's text just
    // above keeps the label as typed.
    EXPECT_EQ(ProposedNames(), (std::vector<std::string>{"Remise du 17-03-25 10-30"}));
    // The document is offered with the file type of its model, here the one found for a text file.
    EXPECT_EQ(panels.shown[0].types, (std::vector<unsigned int>{CPGetFileType(CPFileSpec(root / "Modele.txt"))}));
}

TEST_F(CompteListRemiser, WithoutAModelOrAPlaceForTheDocumentNothingChanges)
{
    const unsigned int dupont = Store(Cheque("Dupont", 100, "1111111"));
    Write(root / "Modele.txt", "\xC7N\xC8\n");
    SetNumber("R0001");
    // Each case stops one step later than the one before or at the same step: the first two never
    // reach the save panel, and the third opens it and gets no answer.
    const struct {
        CPFileSpec model;
        int savePanels;
    } cases[] = {
        {CPFileSpec(), 0},                     // no model chosen
        {CPFileSpec(root / "Absent.txt"), 0},  // neither a file nor a package
        {CPFileSpec(root / "Modele.txt"), 1},  // the save panel cancelled
    };
    for (const auto& c : cases) {
        panels.shown.clear();
        list->remiseModel = c.model;
        Select({dupont});
        // Grouping, both copies and the document are asked, so any change made before the document
        // had its place would show in the labels, the status or the number.
        EXPECT_FALSE(Deposit(Options(true, true, true, true)));
        EXPECT_EQ(int(panels.shown.size()), c.savePanels);
        EXPECT_EQ(Labels(), (std::vector<std::string>{"Dupont"}));
        EXPECT_EQ(+Stored(dupont).status, +kOpPrevue);
        EXPECT_EQ(Number(), "R0001");
    }
}

// Payment files -----------------------------------------------------------------------

class CompteListTeletransmission : public CompteListRemiser {
protected:
    // Posts a payment file of the given kind; with kTeletransmissionAsk the action asks for the
    // kind itself.
    bool Transmit(ORVTeletransmissionType kind)
    {
        return Post(std::make_unique<ORVCompteListTeletransmissionAction>(*list, kind));
    }
    std::vector<CPRecordingDialogs::Kind> Kinds() const
    {
        std::vector<CPRecordingDialogs::Kind> kinds;
        for (const auto& shown : dialogs.shown)
            kinds.push_back(shown.kind);
        return kinds;
    }
    // Two distinct dates, so that a file or an operation that took the wrong one is noticed.
    const CPDate presentation = CPGetDate(20, 3, 2025);
    const CPDate due = CPGetDate(30, 4, 2025);
};

TEST_F(CompteListTeletransmission, TheKindIsChosenFirstAndACancelEndsAfterTheCheck)
{
    const unsigned int facture = Store(Cheque("Facture", 80));
    Select({facture});
    // Minus one stands for closing the list without choosing.
    dialogs.picks = {-1};
    EXPECT_FALSE(Transmit(kTeletransmissionAsk));
    ASSERT_EQ(dialogs.shown.size(), 1u) << "no question after the chooser";
    EXPECT_EQ(dialogs.shown[0].message, "Type de t\x8El\x8Etransmission");
    EXPECT_EQ(dialogs.shown[0].rows, (std::vector<std::string>{"Virements", "Pr\x8El\x8Fvements", "LCR"}));
    EXPECT_EQ(dialogs.shown[0].preselected, 0);
    ASSERT_EQ(list->checks.size(), 1u);
    // The register's check receives the kind as posted, still undecided here, and is told that it
    // may show its own alerts.
    EXPECT_EQ(list->checks[0].kind, kTeletransmissionAsk);
    EXPECT_TRUE(list->checkAlerts[0]);

    // A check that refuses (an empty SEPA selection) ends it before anything
    // is asked.
    dialogs.shown.clear();
    list->checkAccepts = false;
    // The kind is fixed this time, so no list is expected; with the check refusing, neither a
    // question nor a save panel may follow.
    EXPECT_FALSE(Transmit(kTeletransmissionPrelevements));
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_TRUE(panels.shown.empty());
}

TEST_F(CompteListTeletransmission, DirectDebitsTakeTheChosenSequenceAndADatedName)
{
    const unsigned int facture = Store(Cheque("Facture", 80));
    Select({facture});
    // Direct debits, then the sequence list left on the row it opens on.
    dialogs.picks = {1, CPRecordingDialogs::kLeaveRow};
    // Taken in the order of the questions: the reference first, then the presentation date.
    dialogs.typed = {"REM0001", DateText(presentation)};
    dialogs.answers = {true, true, false};  // number, date, then no settlement
    const CPFileSpec file(root / "Prelevements.xml");
    panels.answers = {file};
    ASSERT_TRUE(Transmit(kTeletransmissionAsk));

    ASSERT_EQ(list->files.size(), 1u);
    EXPECT_EQ(list->files[0].kind, kTeletransmissionPrelevements);
    // The sequence list was left as it opened, so the recurrent sequence is what it preselects,
    // although it is the second row.
    EXPECT_EQ(list->files[0].sequence, kPrelevementRecurrent);
    EXPECT_EQ(list->files[0].reference, "REM0001");
    EXPECT_EQ(+list->files[0].date, presentation);
    EXPECT_TRUE(CPEqualFileSpec(list->files[0].file, file));
    // The fourth dialog: the kind, the reference and the date come before it. The second label is
    // cut into two literals because a hex escape takes in all the hex digits that follow, and the
    // c of the next letters is one.
    EXPECT_EQ(dialogs.shown[3].rows, (std::vector<std::string>{"Premier (FRST)",
                                                               "R\x8E"
                                                               "current (RCUR)",
                                                               "Dernier (FNAL)", "Ponctuel (OOFF)"}));
    ASSERT_EQ(panels.shown.size(), 1u);
    EXPECT_EQ(panels.shown[0].types, (std::vector<unsigned int>{'XML '}));
    std::string today = DateText(CPGetDate());
    // The current date goes into a file name, where its slashes must not be read as folders.
    for (char& c : today)
        if (c == '/')
            c = '-';
    EXPECT_EQ(ProposedNames(), (std::vector<std::string>{"Pr\x8El\x8Fvements " + today + ".xml"}));
    // The last queued answer was no: the file is written and the operation stays planned.
    EXPECT_EQ(+Stored(facture).status, +kOpPrevue) << "not settled";
    EXPECT_NE(handler.GetLastAction(), nullptr) << "the file is written: the action stays";
}

TEST_F(CompteListTeletransmission, AWrongDateEndsWithItsAlert)
{
    const unsigned int facture = Store(Cheque("Facture", 80));
    // A transfer asks for one date and an LCR for two, so the wrong text is placed second in one
    // case and third in the other, after a valid presentation date. The accented words are cut
    // because a c after a hex escape would be read as part of it.
    const struct {
        ORVTeletransmissionType kind;
        std::vector<std::string> typed;
        std::string alert;
    } cases[] = {
        {kTeletransmissionVirements, {"REM1", "pas une date"}, "Date de pr\x8Esentation incorrecte !"},
        {kTeletransmissionLCR,
         {"REM1", DateText(presentation), "??"},
         "Date d'\x8E"
         "ch\x8E"
         "ance incorrecte !"},
    };
    for (const auto& c : cases) {
        dialogs.shown.clear();
        dialogs.typed = {c.typed.begin(), c.typed.end()};
        Select({facture});
        EXPECT_FALSE(Transmit(c.kind));
        ASSERT_FALSE(dialogs.shown.empty());
        EXPECT_EQ(dialogs.shown.back().message, c.alert);
        EXPECT_EQ(dialogs.shown.back().kind, CPRecordingDialogs::Kind::Alert);
        // The dates are read before the place of the file is asked, so a wrong one ends the action
        // with no panel and no file.
        EXPECT_TRUE(panels.shown.empty());
        EXPECT_TRUE(list->files.empty());
    }
}

TEST_F(CompteListTeletransmission, SettlingAfterTheFileCommitsEachOperationTheLockAllows)
{
    Operation old = Cheque("Verrouillee", 30, "", kOpEngagee);
    old.date = CPGetDate(10, 2, 2025);
    // Kept apart from the due date on purpose: it must still be found unchanged at the end.
    old.datePointe = CPGetDate(12, 2, 2025);
    const unsigned int locked = Store(old);
    compte->SetLockDate(CPGetDate(1, 3, 2025));
    const unsigned int a = Store(Cheque("Client A", 80));
    const unsigned int b = Store(Cheque("Client B", 120, "9"));
    Select({a, locked, b});
    // An LCR takes three texts: the reference, the presentation date and the due date.
    dialogs.typed = {"LCR20250320", DateText(presentation), DateText(due)};
    panels.answers = {CPFileSpec(root / "LCR.txt")};
    ASSERT_TRUE(Transmit(kTeletransmissionLCR));

    ASSERT_EQ(list->files.size(), 1u);
    EXPECT_EQ(list->files[0].reference, "LCR20250320");
    EXPECT_EQ(+list->files[0].date, presentation);
    EXPECT_EQ(+list->files[0].dueDate, due);
    // An LCR is a plain text file, whereas the direct debits above are offered as XML.
    EXPECT_EQ(panels.shown[0].types, (std::vector<unsigned int>{'TEXT'}));
    EXPECT_EQ(ProposedNames()[0].find('/'), std::string::npos);
    EXPECT_EQ(dialogs.shown.back().message, Text(351, 36, "Verrouillee"));
    // The question comes just before the lock alert, so the file is written first and settling is
    // a separate step. No answer is queued, and the settlement goes ahead.
    EXPECT_EQ(dialogs.shown[dialogs.shown.size() - 2].message, "R\x8Egler les op\x8Erations ?");
    for (const unsigned int position : {a, b}) {
        const Operation settled = Stored(position);
        EXPECT_EQ(+settled.status, +kOpEngagee) << position;
        // The field holds fewer characters than the reference typed: LCR20250320 is cut to its
        // first seven, LCR2025. The file received the full reference.
        EXPECT_EQ(Bytes(settled.noCheque), "LCR2025") << position;
        // Operations settled by LCR take the due date, not the date on which the file is
        // presented.
        EXPECT_EQ(+settled.datePointe, due) << position;
    }
    // The lock holds back this operation alone: it keeps its date and its empty cheque number, and
    // the two others are settled all the same.
    EXPECT_EQ(+Stored(locked).datePointe, CPGetDate(12, 2, 2025));
    EXPECT_EQ(Bytes(Stored(locked).noCheque), "");

    // Undo takes back the settlement of both operations, including the cheque number 9 that the
    // reference had replaced.
    ASSERT_TRUE(handler.UndoLastAction());
    EXPECT_EQ(+Stored(a).status, +kOpPrevue);
    EXPECT_EQ(Bytes(Stored(b).noCheque), "9");
}

}  // namespace
