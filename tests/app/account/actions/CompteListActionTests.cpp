// The register actions that create operations and split lines: the capture
// of the selection and its return after undo, the operation entry with its
// split lines, VAT, lock date and securities follow-ups, new split lines of
// one operation, and duplication.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "app/account/actions/ORVCompteListAddActions.h"
#include "app/account/document/ORVOpeningEvents.h"
#include "app/application/ORVSmallNotes.h"
#include "app/records/ORVOperationAuto.h"
#include "app/records/ORVTitre.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPException.h"
#include "framework/core/CPMemory.h"
#include "framework/core/CPText.h"
#include "system/Calendar.h"
#include "tests/app/account/actions/FakeCompteRegister.h"
#include "tests/app/account/actions/OperationActionsTestSupport.h"
#include "tests/app/account/actions/RegisterActionsTestSupport.h"
#include "tests/app/account/document/CompteTestSupport.h"
#include "tests/app/application/ORVRecordingRecordDialogs.h"
#include "tests/framework/core/StringTestSupport.h"

namespace {

using LineEdit = std::function<void(SousOperation&)>;

// Builds an operation in memory without recording it; a test passes it to Store when it wants it
// in the account. The default date, 10 March 2026, is the one Fill also writes, and it falls after
// the 1 February lock date some tests set, so a test about locking gives its own date.
Operation NewOperation(const char* libelle, double montant, CPDate date = CPGetDate(10, 3, 2026))
{
    Operation op;
    SetPascal(op.libelle, libelle);
    op.montant = montant;
    op.date = date;
    op.status = kOpEngagee;
    return op;
}

// The VAT and month defaults suit tests that look at neither. The duplication test that shifts
// months passes 11 and 12 explicitly, with a VAT of 0 before them.
SousOperation NewLine(const char* libelle, double montant, double montantTva = 0, CPMonth mois = 1)
{
    SousOperation line;
    SetPascal(line.libelle, libelle);
    line.montant = montant;
    line.montantTva = montantTva;
    line.mois = mois;
    return line;
}

// The editor confirms after `edit`; `split` ends it with the split-line
// button.
OperationAnswer Enter(std::function<void(Operation&)> edit = {}, bool split = false)
{
    // An empty `edit` confirms the dialog with what it already shows. Both flags go up together
    // for a split request; a predefined operation raises `again` alone, so the test that needs
    // this sets it by hand.
    OperationAnswer answer;
    answer.edit = std::move(edit);
    answer.again = split;
    answer.splitRequest = split;
    return answer;
}

// Returns an edit that overwrites the label, amounts, VAT rate and date, and leaves the other
// fields as the dialog offered them. The lambda copies the `libelle` pointer and not its
// characters, so the text must live until the dialog has been answered; string literals do.
std::function<void(Operation&)> Fill(const char* libelle, double montant, double montantTva = 0, CPResID tva = 0)
{
    return [=](Operation& op) {
        SetPascal(op.libelle, libelle);
        op.montant = montant;
        op.montantTva = montantTva;
        op.tva = tva;
        op.date = CPGetDate(10, 3, 2026);
    };
}

// Changes the two amounts and nothing else, so the label, month and links stay as the editor
// offered them. Where a test queues `LineEdit()` instead, the line is accepted exactly as offered.
LineEdit SetLine(double montant, double montantTva)
{
    return [=](SousOperation& line) {
        line.montant = montant;
        line.montantTva = montantTva;
    };
}

// Goes through the 256-byte buffer that a Pascal string needs at most: one length byte and up to
// 255 characters. The result is a copy, so it does not depend on the record afterwards.
std::string Label(const Operation& op)
{
    unsigned char text[256];
    return Bytes(ORVReadTextField(op.libelle, text));
}

std::string Label(const SousOperation& line)
{
    unsigned char text[256];
    return Bytes(ORVReadTextField(line.libelle, text));
}

// A note's text has no length byte of its own: the string takes the size of the data behind the
// handle.
std::string HandleText(Handle handle)
{
    const auto bytes = CPHandleToData(handle);
    return std::string(bytes.begin(), bytes.end());
}

// Shared base of the register action tests. A test queues dialog answers in `records` and
// `dialogs`, posts an action through one of the Post helpers, then reads the account back through
// Operations and Lines.
class CompteListActions : public RegisterActionsFixture {
protected:
    // The clock is process-wide state. Without this reset, a date fixed by SetToday would carry
    // over into the tests that run next.
    void TearDown() override
    {
        RegisterActionsFixture::TearDown();
        SetClockForTesting(std::nullopt);
    }

    // The live operations in the account's order, with their positions.
    std::vector<std::pair<unsigned int, Operation>> Operations()
    {
        // The account fills both `op` and `position`, and the next call continues from them, so
        // the loop must not alter either. The result holds copies: it stays a valid snapshot after
        // later posts and undos, which the failure test relies on.
        std::vector<std::pair<unsigned int, Operation>> ops;
        Operation op;
        unsigned int position = 0;
        for (bool found = compte->GetFirstOperation(&op, &position); found;
             found = compte->GetNextOperation(&op, &position))
            ops.emplace_back(position, op);
        return ops;
    }
    std::vector<std::pair<unsigned int, SousOperation>> Lines(unsigned int position)
    {
        // The operation is read again from the account at this call, so the walk starts from its
        // present state and not from a copy taken before lines were added or undone.
        Operation op = Stored(position);
        std::vector<std::pair<unsigned int, SousOperation>> lines;
        SousOperation line;
        unsigned int linePosition = 0;
        for (bool found = compte->GetFirstSousOperation(op, &line, &linePosition); found;
             found = compte->GetNextSousOperation(op, &line, &linePosition))
            lines.emplace_back(linePosition, line);
        return lines;
    }
    unsigned int PositionOf(const std::string& label)
    {
        // The first match in account order wins, so with two operations of the same label, as
        // after a duplication, the later one cannot be reached this way. ADD_FAILURE does not stop
        // the test: the caller goes on with position 0.
        for (const auto& [position, op] : Operations())
            if (Label(op) == label)
                return position;
        ADD_FAILURE() << "no operation " << label;
        return 0;
    }

    bool PostNewOperations(bool titres = false, short predefined = 0)
    {
        // The result tells whether the action was kept: it is false when the entry ends with
        // nothing recorded or fails part way, and the handler then holds no last action.
        return Post(std::make_unique<ORVCompteListAddOperationsAction>(*list, titres, predefined));
    }
    bool PostNewLines(short predefined = 0)
    {
        return Post(std::make_unique<ORVCompteListAddSsOperationAction>(*list, predefined));
    }
    bool PostDuplicate() { return Post(std::make_unique<ORVCompteListDuplicateAction>(*list)); }

    static void SetToday(unsigned short day, unsigned short month, unsigned short year)
    {
        // Fixes the current day for duplication, which dates its copies with it. TearDown removes
        // the setting.
        SetClockForTesting(CPDateToUnixSeconds(CPGetDate(day, month, year)));
    }

    // A short name for the dialogs recorder of the base fixture. It is the same object, so answers
    // queued here are the ones the actions receive.
    ORVRecordingRecordDialogs& records = recordDialogs;
};

// Capture and undo ----------------------------------------------------------

TEST_F(CompteListActions, TwoOperationsEnteredAreOneActionThatUndoReselectsTheCapturedLinesStillShown)
{
    // Loyer and the split line of Facture are selected so that the undo below has one captured
    // line that is gone and one that is still shown.
    const unsigned int loyer = Store(NewOperation("Loyer", -700));
    const unsigned int facture = Store(NewOperation("Facture", -90), {NewLine("Eau", -90)});
    list->Load();
    const ListDataItem factureLine = FakeCompteRegister::SousOperationLine(facture, Lines(facture)[0].first);
    list->Select({FakeCompteRegister::OperationLine(loyer), factureLine});

    // Courses is confirmed with the split button, which opens the line editor: one line of -50,
    // then a cancel. The second answer confirms the reopened Courses, the third enters Essence and
    // the last cancels the next empty operation. That makes four operation dialogs for two
    // operations.
    records.operationAnswers = {Enter(Fill("Courses", -80), true), Enter(), Enter(Fill("Essence", -40)), std::nullopt};
    records.sousOperationAnswers = {LineEdit(SetLine(-50, 0)), std::nullopt};
    ASSERT_TRUE(PostNewOperations());

    EXPECT_EQ(Labels(), (std::vector<std::string>{"Loyer", "Facture", "Courses", "Essence"}));
    EXPECT_EQ(+Stored(PositionOf("Courses")).sousOpsNbr, 1);
    ASSERT_EQ(records.operationDialogs.size(), 4u);
    EXPECT_TRUE(records.operationDialogs[0].isNew);
    EXPECT_FALSE(records.operationDialogs[0].duplicate);
    EXPECT_TRUE(records.operationDialogs[0].againIn);
    EXPECT_FALSE(records.operationDialogs[1].isNew) << "the operation is opened again once its lines are entered";
    EXPECT_EQ(+records.operationDialogs[1].op.sousOpsNbr, 1);
    EXPECT_EQ(Label(records.operationDialogs[2].op), "") << "the next operation starts empty";
    unsigned char text[256];
    EXPECT_EQ(Bytes(handler.GetLastAction()->GetUndoText(text)), Text(408, 2));

    // The line of Loyer is no longer shown: only the split line is selected
    // again, where it now is.
    list->Remove(FakeCompteRegister::OperationLine(loyer));
    // Puts the selection somewhere else first, so that the check after the undo sees a selection
    // the undo made and not one left from before.
    list->selection = {0};
    ASSERT_TRUE(handler.UndoLastAction());
    EXPECT_EQ(Labels(), (std::vector<std::string>{"Loyer", "Facture"}));
    EXPECT_EQ(Lines(facture).size(), 1u);
    // The index is looked up after the undo because removing the line of Loyer moved the lines
    // behind it; the index from the time of the capture would name another line.
    EXPECT_EQ(list->selection, (std::set<std::int64_t>{list->Find(factureLine)}));

    // Redo must bring back the split line along with its operation. The position of Courses is
    // looked up again by label, so the check does not assume that the operation returns to its
    // former place.
    ASSERT_TRUE(handler.RedoLastAction());
    EXPECT_EQ(Labels(), (std::vector<std::string>{"Loyer", "Facture", "Courses", "Essence"}));
    EXPECT_EQ(Lines(PositionOf("Courses")).size(), 1u);
}

TEST_F(CompteListActions, TheCapturedLinesAreTheSelectedOnesOrTheOthersWhenInverted)
{
    const unsigned int a = Store(NewOperation("A", -1));
    const unsigned int b = Store(NewOperation("B", -2));
    const unsigned int c = Store(NewOperation("C", -3));
    list->Load();
    list->selection = {0, 2, 7};  // 7: a line the register does not hold

    // The actions are built but never posted: the lines can be read straight after construction,
    // since the capture is made there. The last argument asks for the lines outside the selection.
    const ORVCompteListAction selected(0, 0, 0, 0, *list, false);
    const ORVCompteListAction others(0, 0, 0, 0, *list, true);
    auto positions = [](const CPArray_T<ListDataItem>& lines) {
        std::vector<unsigned int> ops;
        // CPArray_T counts its items from 1, so the loop runs up to and including GetNumItems().
        for (unsigned int index = 1; index <= lines.GetNumItems(); ++index) {
            ListDataItem line;
            lines.GetArrayItem(index, &line);
            const OpRefnum op = line.data.op.op;  // a packed field: read by value
            ops.push_back(op);
        }
        return ops;
    };
    EXPECT_EQ(positions(selected.GetCapturedLines()), (std::vector<unsigned int>{a, c}));
    EXPECT_EQ(positions(others.GetCapturedLines()), (std::vector<unsigned int>{b}));
}

TEST_F(CompteListActions, CancellingTheFirstOperationDialogEndsWithNothingHeld)
{
    // The first post uses both answers, one to enter Courses and one to end. The second post then
    // finds no answer queued and ends at its first dialog.
    records.operationAnswers = {Enter(Fill("Courses", -80)), std::nullopt};
    ASSERT_TRUE(PostNewOperations());
    ASSERT_TRUE(handler.CanUndo());

    EXPECT_FALSE(PostNewOperations());
    // Giving up an entry does not put the former action back: the handler is left empty, while the
    // operation that action recorded stays in the account.
    EXPECT_EQ(handler.GetLastAction(), nullptr);
    EXPECT_FALSE(handler.CanUndo()) << "the action posted before can no longer be undone";
    EXPECT_EQ(Labels(), (std::vector<std::string>{"Courses"}));
}

TEST_F(CompteListActions, APredefinedOperationServesTheFirstOperationOnly)
{
    // Three dialogs open: the predefined number 7 goes to the first, and the two after it get 0.
    // The second must also start blank, with neither the label nor the amount of Abonnement.
    records.operationAnswers = {Enter(Fill("Abonnement", -30)), Enter(Fill("Courses", -80)), std::nullopt};
    ASSERT_TRUE(PostNewOperations(false, 7));
    ASSERT_EQ(records.operationDialogs.size(), 3u);
    EXPECT_EQ(records.operationDialogs[0].predefinedOperation, 7);
    EXPECT_EQ(records.operationDialogs[1].predefinedOperation, 0);
    EXPECT_EQ(records.operationDialogs[2].predefinedOperation, 0);
    EXPECT_EQ(Label(records.operationDialogs[1].op), "");
    EXPECT_EQ(+records.operationDialogs[1].op.montant, 0);
}

// Split lines of a new operation ----------------------------------------------

TEST_F(CompteListActions, EachNewSplitLineOpensWithThePartNotYetSplit)
{
    // The operation is 100 with 16.67 of VAT. The first line is offered all of it and takes 60 and
    // 10; the second is offered 40 and 6.67 and is accepted as it stands; the third is offered 0
    // and is cancelled. Two lines are therefore recorded, adding up to 100.
    records.operationAnswers = {Enter(Fill("Facture", 100, 16.67, 1), true), std::nullopt, std::nullopt};
    records.sousOperationAnswers = {LineEdit(SetLine(60, 10)), LineEdit(), std::nullopt};
    ASSERT_TRUE(PostNewOperations());

    ASSERT_EQ(records.sousOperationDialogs.size(), 3u);
    EXPECT_DOUBLE_EQ(+records.sousOperationDialogs[0].line.montant, 100);
    EXPECT_DOUBLE_EQ(+records.sousOperationDialogs[0].line.montantTva, 16.67);
    // The remainders come from subtracting doubles, so they are compared within a tolerance and
    // not exactly.
    EXPECT_NEAR(records.sousOperationDialogs[1].line.montant, 40, 1e-9);
    EXPECT_NEAR(records.sousOperationDialogs[1].line.montantTva, 6.67, 1e-9);
    EXPECT_NEAR(records.sousOperationDialogs[2].line.montant, 0, 1e-9);
    EXPECT_TRUE(records.sousOperationDialogs[0].isNew);
    EXPECT_FALSE(records.sousOperationDialogs[0].duplicate);
    // The reopened editor was cancelled: the operation and its lines stay.
    const Operation stored = Stored(PositionOf("Facture"));
    EXPECT_EQ(+stored.sousOpsNbr, 2);
    EXPECT_NEAR(stored.montantSousOp, 100, 1e-9);
    // The lines carry 10 + 6.67 = 16.67 of VAT, the same as the operation, so there is no
    // difference to ask about.
    EXPECT_EQ(Shown(), std::vector<std::string>{}) << "the split lines' VAT is the operation's";
}

TEST_F(CompteListActions, TheSplitLinesOfAnAcceptedPredefinedOperationAreRecordedWithIt)
{
    // The two amounts, 400 and 50, make up the 450 of the operation entered below. A predefined
    // line holds its amount as text, hence the strings.
    for (const auto& [id, libelle, montant] : {std::tuple<short, const char*, const char*>{1, "Loyer", "400"},
                                               std::tuple<short, const char*, const char*>{2, "Charges", "50"}}) {
        SousOpPredefinie pred;
        SetPascal(pred.libelle, libelle);
        SetPascal(pred.montant, montant);
        pred.debCred = kMontantDebit;
        // With no amount to ask for, the lines can be recorded without a dialog; the test checks
        // further down that no line editor opened.
        pred.askForMontant = 0;
        compte->GetSousOpPredefinies().AddResource(id, PStr(libelle), &pred, sizeof pred, nullptr);
    }
    CPArray_T<short> ids;
    // The order of the ids is the order in which the lines are expected on the operation: Loyer,
    // then Charges.
    ids.AddItem(1);
    ids.AddItem(2);
    compte->OpeningEvents().SetOpPredSousOpsArray(3, PStr("Logement"), ids);

    OperationAnswer predefined = Enter(Fill("Logement", -450));
    // `again` without `splitRequest` tells the action to continue with this operation although the
    // split button was not used. The lines come from list 3, registered above, and the operation
    // is then opened again as an existing one.
    predefined.again = true;
    predefined.predefinedList = 3;
    records.operationAnswers = {predefined, std::nullopt};
    ASSERT_TRUE(PostNewOperations());

    const unsigned int position = PositionOf("Logement");
    std::vector<std::string> labels;
    for (const auto& [linePosition, line] : Lines(position))
        labels.push_back(Label(line));
    EXPECT_EQ(labels, (std::vector<std::string>{"Loyer", "Charges"}));
    EXPECT_TRUE(records.sousOperationDialogs.empty());
    ASSERT_EQ(records.operationDialogs.size(), 2u);
    EXPECT_FALSE(records.operationDialogs[1].isNew);

    // The operation and its predefined lines belong to one action: a single undo empties the
    // account and a single redo restores both lines.
    ASSERT_TRUE(handler.UndoLastAction());
    EXPECT_TRUE(Operations().empty());
    ASSERT_TRUE(handler.RedoLastAction());
    EXPECT_EQ(Lines(PositionOf("Logement")).size(), 2u);
}

TEST_F(CompteListActions, SplitLinesWhoseVatDiffersOfferTheirVatTotal)
{
    // `answer` also says whether a question is expected: without a value, none may be shown.
    // `montantTva` is the VAT the operation must end with.
    struct Case {
        const char* name;
        CPResID tva;
        double second;  // the second line's amount
        std::optional<bool> answer;
        double montantTva;
    };
    // The first line is 60 with 5 of VAT and the second has 3. With a second amount of 40 the
    // lines cover the 100 of the operation, so their VAT of 5 + 3 = 8 is offered in place of its
    // 0. A VAT rate on the operation prevents the question, and so do lines that reach just 60 +
    // 30 = 90.
    const Case cases[] = {
        {"accepted", 0, 40, true, 8},
        {"refused", 0, 40, false, 0},
        {"with a VAT rate", 2, 40, std::nullopt, 0},
        {"lines short of the amount", 0, 30, std::nullopt, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The recorder keeps what earlier cases showed, so it is emptied before the questions of
        // this case are compared.
        dialogs.shown.clear();
        if (c.answer)
            dialogs.answers = {*c.answer};
        records.operationAnswers = {Enter(Fill(c.name, 100, 0, c.tva), true), std::nullopt, std::nullopt};
        records.sousOperationAnswers = {LineEdit(SetLine(60, 5)), LineEdit(SetLine(c.second, 3)), std::nullopt};
        ASSERT_TRUE(PostNewOperations());
        EXPECT_EQ(Shown(), c.answer ? std::vector<std::string>{Text(629, 22)} : std::vector<std::string>{});
        const unsigned int position = PositionOf(c.name);
        EXPECT_NEAR(Stored(position).montantTva, c.montantTva, 1e-9);
        // The operation, its two lines and, when accepted, the VAT taken
        // from them: redo brings the VAT back with the operation.
        auto& action = dynamic_cast<ORVCompteAction&>(*handler.GetLastAction());
        EXPECT_EQ(action.GetNbOfItems(), c.answer.value_or(false) ? 4u : 3u);
        ASSERT_TRUE(handler.UndoLastAction());
        EXPECT_TRUE(Operations().empty());
        ASSERT_TRUE(handler.RedoLastAction());
        EXPECT_NEAR(Stored(PositionOf(c.name)).montantTva, c.montantTva, 1e-9);
        // Leaves the account empty again, as the next case checks that its own undo removes all
        // operations.
        ASSERT_TRUE(handler.UndoLastAction());
    }
}

// Securities --------------------------------------------------------------------

class CompteListTitres : public CompteListActions {
protected:
    // Security 1 is the only one these tests use. It is overwritten if it exists, so a loop can
    // set new quotes for each case without adding a second resource under the same id.
    void SetTitre(double achat, double vente)
    {
        Titre titre;
        titre.coursAchat = achat;
        titre.coursVente = vente;
        if (compte->GetTitres().ResourceExists(1))
            compte->GetTitres().SetResource(1, &titre, sizeof titre);
        else
            compte->GetTitres().AddResource(1, PStr("Alpha"), &titre, sizeof titre, nullptr);
    }
    Titre GetTitre()
    {
        Titre titre;
        compte->GetTitres().GetResource(1, &titre, sizeof titre);
        return titre;
    }
    // Applies Fill first, then names security 1 and the quantity. The price of the trade is the
    // amount without its sign divided by the quantity: 500 for 10 gives 50.
    static std::function<void(Operation&)> Trade(const char* libelle, double montant, double quantity)
    {
        return [=](Operation& op) {
            Fill(libelle, montant)(op);
            op.titre = 1;
            op.quantity = quantity;
        };
    }
};

TEST_F(CompteListTitres, ACashCounterpartTakesTheOppositeAmountAndNoQuoteQuestion)
{
    // This deposit gives the account a cash movement, which is what makes the cash question
    // appear. The test of the quotes below stores none and is not asked it.
    Store(NewOperation("Versement", 1000));
    // The trade price is 500 / 10 = 50, away from both quotes. On its own that would raise the
    // quote question, so a single question shown proves that the cash answer replaced it.
    SetTitre(40, 44);
    dialogs.answers = {true};
    records.operationAnswers = {Enter(Trade("Achat Alpha", -500, 10)), std::nullopt};
    ASSERT_TRUE(PostNewOperations(true));

    EXPECT_TRUE(records.operationDialogs[0].op.isATitre) << "a securities operation is entered";
    EXPECT_EQ(Shown(), std::vector<std::string>{Text(353, 85)});
    EXPECT_EQ(Labels(), (std::vector<std::string>{"Versement", "Achat Alpha", "Achat Alpha" + Text(437, 9)}));
    // The counterpart is found by its label, that of the trade followed by a fixed text. It must
    // be a plain cash operation: no security, no quantity, and +500 against the -500 of the
    // purchase.
    const Operation cash = Stored(PositionOf("Achat Alpha" + Text(437, 9)));
    EXPECT_FALSE(cash.isATitre);
    EXPECT_EQ(+cash.titre, 0);
    EXPECT_EQ(+cash.quantity, 0);
    EXPECT_DOUBLE_EQ(+cash.montant, 500);
    EXPECT_EQ(+GetTitre().coursAchat, 40);
    EXPECT_EQ(+GetTitre().coursVente, 44);

    // The trade and its counterpart are undone together, which leaves the deposit alone.
    ASSERT_TRUE(handler.UndoLastAction());
    EXPECT_EQ(Labels(), (std::vector<std::string>{"Versement"}));
}

TEST_F(CompteListTitres, TheQuotesFollowThePriceOfTheOperationAfterYes)
{
    // No cash movements in this account: only the quote question.
    struct Case {
        // `achat` and `vente` are the quotes before the operation, and `newAchat` and `newVente`
        // those expected after it.
        const char* name;
        double montant, quantity, achat, vente;
        std::optional<bool> answer;  // none: no question
        double newAchat, newVente;
    };
    // The price is compared with the buy quote whatever the sign of the amount: -600 for 10 gives
    // 60, which matches a buy quote of 60 even though the sell quote is 50. After a yes, a
    // positive amount sets the buy quote and scales the other: 50, and 44 × 50 / 40 = 55. A
    // negative amount sets the sell quote: 60, and 40 × 60 / 50 = 48. Two zero quotes cannot be
    // scaled, so both take the price.
    const Case cases[] = {
        {"positive at the buy quote", 500, 10, 50, 48, std::nullopt, 50, 48},
        {"both quotes 0", 500, 10, 0, 0, true, 50, 50},
        {"buy quote scaled", 500, 10, 40, 44, true, 50, 55},
        {"negative against the buy quote", -600, 10, 40, 50, true, 48, 60},
        {"negative at the buy quote", -600, 10, 60, 50, std::nullopt, 60, 50},
        {"equal quotes", -600, 10, 45, 45, true, 60, 60},
        {"refused", 500, 10, 40, 44, false, 40, 44},
        {"no quantity", 500, 0, 40, 44, std::nullopt, 40, 44},
        {"a quantity within the tolerance of 0", 500, 0.00005, 40, 44, std::nullopt, 40, 44},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetTitre(c.achat, c.vente);
        dialogs.shown.clear();
        if (c.answer)
            dialogs.answers = {*c.answer};
        records.operationAnswers = {Enter(Trade(c.name, c.montant, c.quantity)), std::nullopt};
        ASSERT_TRUE(PostNewOperations(true));
        EXPECT_EQ(Shown(), c.answer ? std::vector<std::string>{Text(353, 86, "Alpha")} : std::vector<std::string>{});
        EXPECT_NEAR(GetTitre().coursAchat, c.newAchat, 1e-9);
        EXPECT_NEAR(GetTitre().coursVente, c.newVente, 1e-9);
        // Drops an answer that was not used, so that it cannot reply to a question in the next
        // case. The operations entered so far stay in the account; only the quotes are set anew.
        dialogs.answers.clear();
    }
}

// Lock date and failures ----------------------------------------------------------

TEST_F(CompteListActions, ANewOperationBeforeTheLockDateReopensTheDialogWithWhatWasEntered)
{
    // The first answer is dated 15 January, before this lock date, and is refused. The second
    // changes nothing but the date, to 10 February, and passes, so it also shows that the label
    // and amount survived the reopening. The third cancels the next entry.
    compte->SetLockDate(CPGetDate(1, 2, 2026));
    records.operationAnswers = {Enter([](Operation& op) {
                                    Fill("Ancienne", -20)(op);
                                    // The date is set after Fill, which writes 10 March itself; in
                                    // the other order the operation would not fall before the lock
                                    // date.
                                    op.date = CPGetDate(15, 1, 2026);
                                }),
                                Enter([](Operation& op) { op.date = CPGetDate(10, 2, 2026); }), std::nullopt};
    ASSERT_TRUE(PostNewOperations(false, 4));

    EXPECT_EQ(Shown(), std::vector<std::string>{Text(351, 35, "Ancienne")});
    ASSERT_EQ(records.operationDialogs.size(), 3u);
    EXPECT_EQ(Label(records.operationDialogs[1].op), "Ancienne");
    EXPECT_EQ(+records.operationDialogs[1].op.date, CPGetDate(15, 1, 2026));
    EXPECT_EQ(records.operationDialogs[1].predefinedOperation, 0) << "what was entered is kept";
    const auto ops = Operations();
    ASSERT_EQ(ops.size(), 1u);
    EXPECT_EQ(+ops[0].second.date, CPGetDate(10, 2, 2026));
}

TEST_F(CompteListActions, AFailureAfterRecordedChangesLeavesTheAccountAsItWas)
{
    // An operation with a split line is stored first, so that there is existing data, and not just
    // an empty account, to compare after the failure.
    const unsigned int loyer = Store(NewOperation("Loyer", -700), {NewLine("Charges", -100)});
    const auto before = Operations();
    const auto linesBefore = Lines(loyer);
    // The account's totals are kept apart from the operations: taking the new operation out again
    // without restoring them would leave the lists right and the sums wrong.
    const MontantSet sumsBefore = compte->sums;

    // The operation and a split line are recorded, then the editor fails.
    OperationAnswer failing = Enter([](Operation&) { throw CPException(short(3)); });
    records.operationAnswers = {Enter(Fill("Courses", -80), true), failing};
    records.sousOperationAnswers = {LineEdit(SetLine(-50, 0)), std::nullopt};
    EXPECT_FALSE(PostNewOperations());

    // The failed action is not kept, so there is nothing to undo: the changes must already have
    // been taken back by the time the post returns.
    EXPECT_EQ(handler.GetLastAction(), nullptr);
    EXPECT_FALSE(dialogs.shown.empty()) << "the error is reported";
    const auto after = Operations();
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t index = 0; index < before.size(); ++index) {
        EXPECT_EQ(after[index].first, before[index].first);
        // Whole records are compared byte for byte, so a change in a field this test does not name
        // is caught as well.
        EXPECT_EQ(std::memcmp(&after[index].second, &before[index].second, sizeof(Operation)), 0);
    }
    const auto linesAfter = Lines(loyer);
    ASSERT_EQ(linesAfter.size(), linesBefore.size());
    EXPECT_EQ(std::memcmp(&linesAfter[0].second, &linesBefore[0].second, sizeof(SousOperation)), 0);
    EXPECT_EQ(std::memcmp(&compte->sums, &sumsBefore, sizeof(MontantSet)), 0);
}

// New split lines of one operation ------------------------------------------------

TEST_F(CompteListActions, NewSplitLinesGoToTheOperationOfTheFirstCapturedLine)
{
    const unsigned int facture = Store(NewOperation("Facture", 100), {NewLine("Eau", 30)});
    const unsigned int line = Lines(facture)[0].first;
    struct Case {
        const char* name;
        // The register lines of the case. They are put into the list by hand, which allows a group
        // title or a remainder line without arranging for the register to show one.
        std::vector<ListDataItem> selected;
        bool added;
    };
    const Case cases[] = {
        {"operation line", {FakeCompteRegister::OperationLine(facture)}, true},
        {"split line", {FakeCompteRegister::SousOperationLine(facture, line)}, true},
        {"remainder line", {FakeCompteRegister::RemainderLine(facture)}, true},
        {"group title", {FakeCompteRegister::GroupLine(facture)}, false},
        {"nothing selected", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        list->lines.Clear();
        for (const ListDataItem& each : c.selected)
            list->lines.AddItem(each);
        // Selects whatever the case has put in the list. In the last case the list is empty, so
        // the action captures no line and has no operation to add to.
        list->SelectAllLines(true);
        records.sousOperationDialogs.clear();
        // One line is entered and the next is cancelled, hence two dialogs where lines are
        // accepted. The answers are queued in the refused cases too, so that the absence of a
        // dialog there is the action's own decision.
        records.sousOperationAnswers = {LineEdit(SetLine(10, 0)), std::nullopt};
        EXPECT_EQ(PostNewLines(), c.added);
        EXPECT_EQ(records.sousOperationDialogs.size(), c.added ? 2u : 0u);
        // Facture already has the line Eau: a case that adds must reach two lines, and the others
        // stay at one.
        EXPECT_EQ(Lines(facture).size(), c.added ? 2u : 1u);
        if (c.added) {
            // Brings Facture back to its one line, the state the next case counts from.
            ASSERT_TRUE(handler.UndoLastAction());
        }
        // In the refused cases both answers are still waiting, and they must not reach the next
        // case.
        records.sousOperationAnswers.clear();
    }
}

TEST_F(CompteListActions, NewSplitLinesOpenWithTheUnsplitPartAndThePredefinedLineOnce)
{
    const unsigned int facture = Store(NewOperation("Facture", 100));
    Operation withVat = Stored(facture);
    // NewOperation has no VAT parameters, so the rate and amount are written to the stored
    // operation directly in the account, outside any action. The undo below therefore leaves them
    // alone.
    withVat.tva = 1;
    withVat.montantTva = 16.67;
    compte->ModifyOperation(facture, withVat);
    list->Load();
    list->Select({FakeCompteRegister::OperationLine(facture)});
    records.sousOperationAnswers = {LineEdit(SetLine(60, 10)), LineEdit(), std::nullopt};
    ASSERT_TRUE(PostNewLines(5));

    ASSERT_EQ(records.sousOperationDialogs.size(), 3u);
    EXPECT_EQ(records.sousOperationDialogs[0].predefinedSousOp, 5);
    EXPECT_EQ(records.sousOperationDialogs[1].predefinedSousOp, 0);
    EXPECT_DOUBLE_EQ(+records.sousOperationDialogs[0].line.montant, 100);
    EXPECT_DOUBLE_EQ(+records.sousOperationDialogs[0].line.montantTva, 16.67);
    EXPECT_NEAR(records.sousOperationDialogs[1].line.montant, 40, 1e-9);
    EXPECT_NEAR(records.sousOperationDialogs[1].line.montantTva, 6.67, 1e-9);
    EXPECT_EQ(Lines(facture).size(), 2u);
    unsigned char text[256];
    EXPECT_EQ(Bytes(handler.GetLastAction()->GetUndoText(text)), Text(408, 4));

    list->selection.clear();
    ASSERT_TRUE(handler.UndoLastAction());
    EXPECT_TRUE(Lines(facture).empty());
    EXPECT_EQ(list->selection, (std::set<std::int64_t>{0}));
}

TEST_F(CompteListActions, TheVatTakenFromNewSplitLinesIsUndoneWithThem)
{
    // The operation has neither VAT nor a rate, and the lines below cover its amount with 60 + 40.
    // These are the conditions for offering their VAT, 5 + 3 = 8.
    const unsigned int facture = Store(NewOperation("Facture", 100));
    list->Load();
    list->Select({FakeCompteRegister::OperationLine(facture)});
    dialogs.answers = {true};
    records.sousOperationAnswers = {LineEdit(SetLine(60, 5)), LineEdit(SetLine(40, 3)), std::nullopt};
    ASSERT_TRUE(PostNewLines());
    EXPECT_EQ(Shown(), std::vector<std::string>{Text(629, 22)});
    EXPECT_NEAR(Stored(facture).montantTva, 8, 1e-9);

    // One undo must reverse two kinds of change: the lines added and the VAT written to an
    // operation that existed before the action.
    ASSERT_TRUE(handler.UndoLastAction());
    EXPECT_TRUE(Lines(facture).empty());
    EXPECT_EQ(+Stored(facture).montantTva, 0) << "the operation stays: its VAT comes back";
}

TEST_F(CompteListActions, ALockedOperationTakesNoNewSplitLine)
{
    // Dated 10 January and stored before the lock date is set to 1 February, so the operation is
    // already in the account when it becomes locked.
    const unsigned int facture = Store(NewOperation("Facture", 100, CPGetDate(10, 1, 2026)));
    compte->SetLockDate(CPGetDate(1, 2, 2026));
    list->Load();
    list->Select({FakeCompteRegister::OperationLine(facture)});
    // An answer is ready, so the empty list of line dialogs below shows that the refusal comes
    // before the editor opens and not after the entry.
    records.sousOperationAnswers = {LineEdit(SetLine(60, 0)), std::nullopt};

    EXPECT_FALSE(PostNewLines());
    EXPECT_EQ(Shown(), std::vector<std::string>{Text(351, 36, "Facture")});
    EXPECT_TRUE(records.sousOperationDialogs.empty());
    EXPECT_TRUE(Lines(facture).empty());
    EXPECT_EQ(handler.GetLastAction(), nullptr);
}

// Duplication -----------------------------------------------------------------------

TEST_F(CompteListActions, ADuplicatedReconciledOperationIsACommittedCopyOfTodayWithItsOwnNoteAndFile)
{
    // Today differs from the source's date of 10 January, so the date and the month 3 expected on
    // the copy cannot be leftovers from the source.
    SetToday(15, 3, 2026);
    Operation source = NewOperation("Assurance", -45, CPGetDate(10, 1, 2026));
    // From here on the source is given the values that belong to it alone: its reconciliation,
    // cheque, statement and voucher numbers, and its transfer link. Each is non-empty, so finding
    // it blank in the offered copy proves that it was reset.
    source.status = kOpPointee;
    source.datePointe = CPGetDate(31, 1, 2026);
    source.mois = 1;
    SetPascal(source.noCheque, "1234567");
    SetPascal(source.releve, "R12");
    SetPascal(source.noPiece, "P-9");
    source.virementId = 3;
    source.virementKey = 77;
    source.virementTargetKey = 78;
    const unsigned int position = Store(source);
    CPText note;
    note.mText = CPDataToHandle(std::vector<unsigned char>{'R', 'e', 'l', 'a', 'n', 'c', 'e', 'r'});
    ORVSmallNoteInfos infos;
    // A note and an enclosure are attached by position, so the operation has to be stored first.
    // Both calls change the stored record, which is why `stored` is read after them.
    ASSERT_TRUE(compte->SetNote(kORVNoteOperation, position, 0, note, infos));
    Write(root / "Contrat.pdf", "pdf");
    CPFileSpec contrat(root / "Contrat.pdf");
    compte->SetEnclosure(position, contrat);
    const Operation stored = Stored(position);
    // The copy's note number is later required to differ from this one. If the source had none,
    // that comparison would prove nothing.
    ASSERT_NE(stored.note, 0);
    ASSERT_NE(stored.pj, 0);

    list->Load();
    list->Select({FakeCompteRegister::OperationLine(position)});
    // A duplication opens one dialog for each operation it copies and does not go on to an empty
    // one, so no closing cancel is queued.
    records.operationAnswers = {Enter()};
    ASSERT_TRUE(PostDuplicate());

    ASSERT_EQ(records.operationDialogs.size(), 1u);
    const auto& shown = records.operationDialogs[0];
    EXPECT_TRUE(shown.isNew);
    EXPECT_TRUE(shown.duplicate);
    const Operation& offered = shown.op;
    EXPECT_EQ(offered.status, kOpEngagee);
    EXPECT_TRUE(CPAreSameDates(offered.date, CPGetDate(15, 3, 2026), false));
    EXPECT_EQ(+offered.mois, 3);
    EXPECT_EQ(offered.noCheque[0], 0);
    EXPECT_EQ(offered.releve[0], 0);
    EXPECT_EQ(offered.noPiece[0], 0);
    EXPECT_EQ(+offered.virementId, 0);
    EXPECT_EQ(+offered.virementKey, 0u);
    EXPECT_EQ(+offered.virementTargetKey, 0u);
    // The editor is shown a copy without links; sharing the source's note number would make two
    // operations depend on one note. The note and the enclosure are given to the copy afterwards,
    // as checkCopy verifies.
    EXPECT_EQ(+offered.note, 0);
    EXPECT_EQ(+offered.pj, 0);
    EXPECT_EQ(+offered.datePointe, 0u) << "no longer reconciled: no reconciliation date";
    EXPECT_EQ(Label(offered), "Assurance");
    EXPECT_DOUBLE_EQ(+offered.montant, -45);

    // Run once after the post and once after the redo. It reads the copy's position each time,
    // since the redo records the operation anew. An ASSERT in here leaves the lambda, not the
    // test.
    auto checkCopy = [&] {
        const auto ops = Operations();
        ASSERT_EQ(ops.size(), 2u);
        const unsigned int copy = ops[1].first;
        const Operation copied = ops[1].second;
        EXPECT_NE(+copied.note, 0);
        // The text is the same but the number is not: editing or deleting one note must leave the
        // other as it is. The enclosure, in contrast, leads to the same file from both operations.
        EXPECT_NE(+copied.note, +stored.note) << "a note of its own";
        CPText read;
        ORVSmallNoteInfos readInfos;
        ASSERT_TRUE(compte->GetNote(kORVNoteOperation, copy, 0, read, readInfos));
        EXPECT_EQ(HandleText(read.mText), "Relancer");
        CPFileSpec found;
        ASSERT_TRUE(compte->GetEnclosure(copy, &found, false, nullptr, nullptr, 0));
        EXPECT_TRUE(CPEqualFileSpec(found, contrat));
    };
    checkCopy();
    const Operation sourceAfter = Stored(position);
    EXPECT_EQ(std::memcmp(&sourceAfter, &stored, sizeof stored), 0) << "the source is untouched";

    ASSERT_TRUE(handler.UndoLastAction());
    EXPECT_EQ(Operations().size(), 1u);
    ASSERT_TRUE(handler.RedoLastAction());
    checkCopy();
}

TEST_F(CompteListActions, AnOperationDuplicatedWithOneOfItsSplitLinesCopiesThatLineOnce)
{
    const unsigned int a = Store(NewOperation("A", -100), {NewLine("A1", -60), NewLine("A2", -40)});
    const unsigned int b = Store(NewOperation("B", -10), {NewLine("B1", -10)});
    list->Load();
    const ListDataItem aLine = FakeCompteRegister::SousOperationLine(a, Lines(a)[0].first);
    const ListDataItem bLine = FakeCompteRegister::SousOperationLine(b, Lines(b)[0].first);
    // A is selected with one of its two lines, and B through its line alone. Copying A already
    // brings A1 and A2, so the selected A1 must be passed over; B1 has no selected parent and is
    // copied within B.
    list->Select({FakeCompteRegister::OperationLine(a), aLine, bLine});
    records.operationAnswers = {Enter()};
    records.sousOperationAnswers = {LineEdit()};
    ASSERT_TRUE(PostDuplicate());

    EXPECT_EQ(records.operationDialogs.size(), 1u);
    ASSERT_EQ(records.sousOperationDialogs.size(), 1u) << "only B's line is copied on its own";
    EXPECT_TRUE(records.sousOperationDialogs[0].duplicate);
    EXPECT_EQ(Label(records.sousOperationDialogs[0].line), "B1");
    const auto ops = Operations();
    ASSERT_EQ(ops.size(), 3u);
    std::vector<std::string> copied;
    for (const auto& [position, line] : Lines(ops[2].first))
        copied.push_back(Label(line));
    // Exactly two lines: a second A1 here would mean that the selected line was copied again after
    // its operation.
    EXPECT_EQ(copied, (std::vector<std::string>{"A1", "A2"}));
    EXPECT_EQ(Lines(b).size(), 2u);
    // B now holds B1 twice, so the amount covered by its lines goes from -10 to -20.
    EXPECT_EQ(+Stored(b).montantSousOp, -20);

    // Undo selects again the lines the duplication kept: not A's line.
    list->Load();
    ASSERT_TRUE(handler.UndoLastAction());
    // The selection brought back is smaller than the one made: A1 was dropped from the captured
    // lines, because its copy came with A.
    EXPECT_EQ(list->selection,
              (std::set<std::int64_t>{list->Find(FakeCompteRegister::OperationLine(a)), list->Find(bLine)}));
    EXPECT_EQ(Lines(b).size(), 1u);
}

TEST_F(CompteListActions, ACopiedSplitLineSharesNoNoteWithItsSource)
{
    const unsigned int a = Store(NewOperation("A", -100), {NewLine("A1", -60)});
    const unsigned int source = Lines(a)[0].first;
    CPText note;
    note.mText = CPDataToHandle(std::vector<unsigned char>{'V', 'u'});
    ORVSmallNoteInfos infos;
    ASSERT_TRUE(compte->SetNote(kORVNoteSousOperation, a, source, note, infos));
    // Kept for the end of the test, to check that neither duplication touched the note of the
    // source line.
    const short sourceNote = Lines(a)[0].second.note;
    ASSERT_NE(sourceNote, 0);
    list->Load();

    // The split line alone: the editor shows it without its note, and the
    // copy gets a note of its own, which a redo brings back.
    list->Select({FakeCompteRegister::SousOperationLine(a, source)});
    records.sousOperationAnswers = {LineEdit()};
    ASSERT_TRUE(PostDuplicate());
    ASSERT_EQ(records.sousOperationDialogs.size(), 1u);
    EXPECT_EQ(+records.sousOperationDialogs[0].line.note, 0);
    // The copy is expected after its source, at index 1, under the same operation. It must have a
    // note with the same text under another number.
    auto checkCopy = [&] {
        const auto lines = Lines(a);
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_NE(+lines[1].second.note, 0);
        EXPECT_NE(+lines[1].second.note, +sourceNote);
        CPText read;
        ORVSmallNoteInfos readInfos;
        ASSERT_TRUE(compte->GetNote(kORVNoteSousOperation, a, lines[1].first, read, readInfos));
        EXPECT_EQ(HandleText(read.mText), "Vu");
    };
    checkCopy();
    ASSERT_TRUE(handler.UndoLastAction());
    EXPECT_EQ(Lines(a).size(), 1u);
    ASSERT_TRUE(handler.RedoLastAction());
    checkCopy();

    // With the whole operation, its split lines are copied without links.
    list->Load();
    list->Select({FakeCompteRegister::OperationLine(a)});
    records.operationAnswers = {Enter()};
    ASSERT_TRUE(PostDuplicate());
    // The copy of the operation is the last in the account. Its lines come over without note or
    // enclosure, unlike a line copied on its own, which is given a new note.
    for (const auto& [position, line] : Lines(Operations().back().first)) {
        EXPECT_EQ(+line.note, 0);
        EXPECT_EQ(+line.pj, 0);
    }
    EXPECT_EQ(+Lines(a)[0].second.note, +sourceNote);
}

TEST_F(CompteListActions, DuplicatingInFebruaryMovesTheSplitLinesMonthsAndTheirMonthNames)
{
    // The source is of month 11 and its copy falls in month 2, three months on with the change of
    // year. The lines move by the same distance: 11 becomes 2, and 12 becomes 3.
    SetToday(10, 2, 2026);
    Operation source = NewOperation("Loyer", -800, CPGetDate(5, 11, 2025));
    source.mois = 11;
    const unsigned int position =
        Store(source, {NewLine("Loyer NOVEMBRE", -700, 0, 11), NewLine("Charges", -100, 0, 12)});
    list->Load();
    list->Select({FakeCompteRegister::OperationLine(position)});
    unsigned char name[256];
    // The expected name is taken from the library, so the comparison uses the spelling the library
    // gives to that month.
    const std::string february = Bytes(CPGetMonthName(2, name));

    struct Case {
        bool answer;
        std::vector<CPMonth> months;
        std::string label;
    };
    // After a yes the months are shifted and the month name in the label is replaced; after a no
    // both stay as they were. Charges contains no month name, so its label is the same in either
    // case.
    const Case cases[] = {
        {true, {2, 3}, "Loyer " + february},
        {false, {11, 12}, "Loyer NOVEMBRE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        dialogs.shown.clear();
        dialogs.answers = {c.answer};
        records.operationAnswers = {Enter()};
        ASSERT_TRUE(PostDuplicate());
        EXPECT_EQ(Shown(), std::vector<std::string>{Text(353, 99)});
        // The copies of earlier cases are not undone, so the copy of this case is the last
        // operation of the account.
        const auto copy = Lines(Operations().back().first);
        ASSERT_EQ(copy.size(), 2u);
        EXPECT_EQ(+copy[0].second.mois, c.months[0]);
        EXPECT_EQ(+copy[1].second.mois, c.months[1]);
        EXPECT_EQ(Label(copy[0].second), c.label);
        EXPECT_EQ(Label(copy[1].second), "Charges");
    }
}

TEST_F(CompteListActions, CancellingTheSecondOfThreeDuplicatesKeepsTheFirstAndSkipsTheThird)
{
    const unsigned int a = Store(NewOperation("A", -1));
    const unsigned int b = Store(NewOperation("B", -2));
    const unsigned int c = Store(NewOperation("C", -3));
    list->Load();
    list->Select({FakeCompteRegister::OperationLine(a), FakeCompteRegister::OperationLine(b),
                  FakeCompteRegister::OperationLine(c)});
    // The first copy is confirmed and the second cancelled, which ends the whole duplication. The
    // third answer is there to be left unused: if the action went on to C, a third dialog would
    // open and a copy of C would appear.
    records.operationAnswers = {Enter(), std::nullopt, Enter()};
    ASSERT_TRUE(PostDuplicate());

    EXPECT_EQ(records.operationDialogs.size(), 2u);
    EXPECT_EQ(Labels(), (std::vector<std::string>{"A", "B", "C", "A"}));
    unsigned char text[256];
    EXPECT_EQ(Bytes(handler.GetLastAction()->GetUndoText(text)), Text(406, 9));
    // A cancel part way still leaves an action that can be undone, covering the one copy already
    // made.
    ASSERT_TRUE(handler.UndoLastAction());
    EXPECT_EQ(Labels(), (std::vector<std::string>{"A", "B", "C"}));
}

TEST_F(CompteListActions, ADuplicateFallingBeforeTheLockDateReopensAndAddsNothing)
{
    SetToday(15, 3, 2026);
    // The source itself is dated after the lock date and is not locked. It is the new date of the
    // copy, 15 March, that falls before 1 April.
    const unsigned int position = Store(NewOperation("Abonnement", -30, CPGetDate(10, 4, 2026)));
    compte->SetLockDate(CPGetDate(1, 4, 2026));  // today's copy falls before it
    list->Load();
    list->Select({FakeCompteRegister::OperationLine(position)});
    // Confirming the copy as offered brings the lock message and opens the editor again, still as
    // a duplicate. The cancel then ends the action with nothing recorded, so the post returns
    // false and no action is kept.
    records.operationAnswers = {Enter(), std::nullopt};

    EXPECT_FALSE(PostDuplicate());
    EXPECT_EQ(Shown(), std::vector<std::string>{Text(351, 35, "Abonnement")});
    EXPECT_EQ(records.operationDialogs.size(), 2u);
    EXPECT_TRUE(records.operationDialogs[1].duplicate);
    EXPECT_EQ(Labels(), (std::vector<std::string>{"Abonnement"}));
    EXPECT_EQ(handler.GetLastAction(), nullptr);
}

}  // namespace
