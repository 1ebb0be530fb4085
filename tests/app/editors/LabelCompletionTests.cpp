// The label fields' completion: which labels are proposed and in which
// order, what a proposal fills in, and going back to the typed text.
#include "tests/app/editors/EditorTestSupport.h"

namespace {

// Fills an account in memory with past operations, then asks a label field which of them it
// proposes for a prefix and what a proposal writes. The operations come first, then SetModeAuto
// with the record being edited, then SetFilter, and only after that are proposals read or
// displayed. Some tests call the field directly, others act on it from a scripted pass of the
// operation editor. The split-line tests use the same sequence on a field attached to
// RecordingSplitDialog, which notes what it is told to show.
class LabelCompletion : public EditorTest {
protected:
    // Adds the same operation times over, so a test can give a label a number of uses on one day
    // of March 2026.
    void AddOp(int day, const std::string& label, double montant = -10, int times = 1)
    {
        for (int i = 0; i < times; ++i)
            compte->AddMemoryOperation(Op(day, 3, 2026, montant, label));
    }
    // The labels proposed for `prefix` by a fresh dialog's label field.
    std::vector<std::string> Proposals(const std::string& prefix)
    {
        // A new dialog for each prefix, so no earlier filter or displayed proposal influences the
        // next list.
        auto dialog = MakeDialog();
        Operation snapshot = Op(15, 3, 2026, 0);
        ORVOpLibelleTextItem& item = dialog->GetLibelleItem();
        item.SetModeAuto(true, snapshot, false);
        std::vector<std::string> labels;
        // SetFilter returns false when it has nothing to propose, as for a prefix of two letters;
        // the list is then empty.
        if (!item.SetFilter(PStr(prefix).bytes))
            return labels;
        unsigned char text[256];
        // Proposals are numbered from 1, so the last one is GetNbOfItems itself.
        for (short n = 1; n <= item.GetNbOfItems(); ++n)
            labels.push_back(Bytes(item.GetNthItem(n, text)));
        return labels;
    }
};

TEST_F(LabelCompletion, PrefixesMatchIgnoringCaseButNotAccents)
{
    AddOp(10, "SUPERMARCHE");
    // The hex escape stops at the p, which is not a hex digit. Before a letter from a to f the
    // literal would have to be split.
    AddOp(11, "\x83picerie");  // Épicerie
    AddOp(12, "Epinards");
    using Labels = std::vector<std::string>;
    // Two letters propose nothing although SUPERMARCHE begins with them; the third letter opens
    // the list.
    EXPECT_EQ(Proposals("su"), Labels{});
    EXPECT_EQ(Proposals("sup"), Labels{"SUPERMARCHE"});
    // The label with the accented capital is not offered here, and the plain one is not offered
    // for the accented prefix below.
    EXPECT_EQ(Proposals("epi"), Labels{"Epinards"});
    EXPECT_EQ(Proposals("\x83pi"), Labels{"\x83picerie"});
}

TEST_F(LabelCompletion, OnlyExactlyEqualLabelsMerge)
{
    AddOp(10, "Loyer", -500, 3);
    AddOp(11, "LOYER");
    auto dialog = MakeDialog();
    Operation snapshot = Op(15, 3, 2026, 0);
    ORVOpLibelleTextItem& item = dialog->GetLibelleItem();
    item.SetModeAuto(true, snapshot, false);
    ASSERT_TRUE(item.SetFilter(PStr("loy").bytes));
    const auto& proposals = item.GetProposals();
    ASSERT_EQ(proposals.size(), 2u);
    // LOYER was used once, but on the 11th, so it comes before the three of the 10th.
    EXPECT_EQ(Bytes(proposals[0].libelle), "LOYER");
    // Three equal labels give a count of 2: it holds the repeats after the first one, not the
    // number of operations.
    EXPECT_EQ(proposals[1].count, 2);
    // The merged proposal points to the last of the operations bearing it.
    EXPECT_EQ(proposals[1].index, compte->operations[2].first);
}

TEST_F(LabelCompletion, OperationsRankByDayThenUse)
{
    // Ten uses on the 14th lose to a single use on the 15th, since the day is compared first. On
    // the 15th, two uses of Bouquiniste come before the one of Boucherie.
    AddOp(14, "Boulangerie", -2, 10);
    AddOp(15, "Boucherie");
    AddOp(15, "Bouquiniste", -8, 2);
    EXPECT_EQ(Proposals("bou"), (std::vector<std::string>{"Bouquiniste", "Boucherie", "Boulangerie"}));
}

TEST_F(LabelCompletion, AProposalNeverBringsReconciliationTransferOrCheque)
{
    // The past operation carries all that belongs to it alone: a reconciled status and its date, a
    // statement, a cheque number and a transfer.
    Operation found = Op(2, 3, 2026, -42, "Garage", kOpPointee);
    found.datePointe = CPGetDate(5, 3, 2026);
    SetPascal(found.releve, "R12");
    SetPascal(found.noCheque, "1234567");
    found.virementId = 3;
    compte->AddMemoryOperation(found);
    auto dialog = MakeDialog();
    Operation op = Op(15, 3, 2026, 0);
    // The proposal is displayed by a direct call instead of typing, so the script reports the
    // change of the label field itself before OK is pressed.
    Script({Then(
        [&](CPRecordingDialogHost&) {
            ORVOpLibelleTextItem& item = dialog->GetLibelleItem();
            ASSERT_TRUE(item.SetFilter(PStr("gar").bytes));
            item.DisplayNthItem(1);
        },
        [](CPRecordingDialogHost& h) { h.EditFieldDidChange(*h.Item(kORVOpLibelle)); }),
            Press(kORVOpOK)});
    ASSERT_TRUE(Edit(*dialog, op, {}).accepted);
    EXPECT_EQ(Bytes(op.libelle), "Garage");
    EXPECT_EQ(+op.montant, -42);
    // The label and the amount of -42 came over, but the status is that of an operation not
    // reconciled, and the date remains the 15th, not the 2nd.
    EXPECT_EQ(+op.status, kOpEngagee);
    EXPECT_EQ(Bytes(op.releve), "");
    EXPECT_EQ(Bytes(op.noCheque), "");
    EXPECT_EQ(+op.virementId, 0);
    EXPECT_TRUE(CPAreSameDates(+op.date, CPGetDate(15, 3, 2026), false));
}

TEST_F(LabelCompletion, GoingBackToTheTypedTextRestoresTheSnapshot)
{
    AddOp(2, "Garage", -42);
    AddOp(3, "Gare", -7);
    auto dialog = MakeDialog();
    Operation op = Op(15, 3, 2026, -3);
    std::string shownAmount;
    std::string shownLabel;
    Script({Then(
        [&](CPRecordingDialogHost& h) {
            ORVOpLibelleTextItem& item = dialog->GetLibelleItem();
            ASSERT_TRUE(item.SetFilter(PStr("gar").bytes));
            // Two proposals are displayed in turn, so the snapshot must outlast the first. Clear
            // then goes back to the amount of -3, shown unsigned as 3,00, and to the empty label,
            // not to the values of either proposal.
            item.DisplayNthItem(1);
            item.DisplayNthItem(2);
            item.Clear();
            shownAmount = h.Item(kORVOpMontant)->Text();
            shownLabel = h.Item(kORVOpLibelle)->Text();
        },
        Press(kORVOpCancel))});
    Edit(*dialog, op, {});
    EXPECT_EQ(shownAmount, "3,00");
    EXPECT_EQ(shownLabel, "");
}

TEST_F(LabelCompletion, TypingThreeCharactersShowsTheFirstProposal)
{
    AddOp(2, "Garage", -42);
    auto dialog = MakeDialog();
    Operation op = Op(15, 3, 2026, 0);
    std::string shown;
    Script({Then(
        [&](CPRecordingDialogHost& h) {
            // The letters arrive one by one, as from the keyboard. The third reaches the length
            // needed, and the field then shows the whole label.
            for (const char* c : {"g", "a", "r"})
                h.Item(kORVOpLibelle)->UserType(c);
            shown = h.Item(kORVOpLibelle)->Text();
        },
        Press(kORVOpCancel))});
    Edit(*dialog, op, {});
    EXPECT_EQ(shown, "Garage");
}

// Split lines ---------------------------------------------------------------------

// A split-line editor standing in for the real one: it records what it is
// asked to show.
class RecordingSplitDialog : public CPDialog, public ORVSousOperationFiller {
public:
    RecordingSplitDialog() : CPDialog(1202, nullptr, nullptr, 1, 2, 0, 0, 0) {}
    // The values are copied at each call, so a later change to line does not alter what was noted.
    void SetSousOperation(Operation&, SousOperation& line, bool completion) override
    {
        shown.push_back({Bytes(line.libelle), line.montant, completion});
    }
    struct Shown {
        std::string label;
        double montant;
        bool completion;
    };
    std::vector<Shown> shown;
};

TEST_F(LabelCompletion, SplitLinesRankByUseAndFillTheSplitEditor)
{
    // Adds one operation with its split lines. The line count in the operation, the id in each
    // line and the key in sousOperations must agree for the lines to belong to it.
    auto addWithLines = [&](int day, std::vector<std::pair<std::string, double>> lines) {
        Operation op = Op(day, 3, 2026, -100, "Courses");
        op.sousOpsNbr = static_cast<short>(lines.size());
        const unsigned int id = compte->AddMemoryOperation(op);
        for (const auto& [label, montant] : lines) {
            SousOperation line;
            SetPascal(line.libelle, label);
            line.montant = montant;
            line.operation = static_cast<unsigned short>(id);
            compte->sousOperations[id].push_back(line);
        }
    };
    // Fromage appears twice with different amounts, -10 on the 10th and -12 on the 11th, which
    // tells which of the two a merged proposal uses.
    addWithLines(10, {{"Fromage", -10}, {"Fruits", -20}});
    addWithLines(11, {{"Fromage", -12}});
    addWithLines(14, {{"Frites", -3}});
    RecordingSplitDialog split;
    // The double is passed twice, as the dialog and as the filler the field calls to show a line.
    ORVSsOpLibelleTextItem item(&split, &split, 5, PStr("").bytes, true, 99, compte.get());
    Operation op = Op(15, 3, 2026, -50);
    SousOperation line;
    item.SetModeAuto(true, op, line);
    EXPECT_FALSE(item.SetFilter(PStr("fr").bytes));
    EXPECT_TRUE(item.GetProposals().empty());
    ASSERT_TRUE(item.SetFilter(PStr("FRO").bytes));
    // Both Fromage lines merge into one proposal; Fruits and Frites no longer match the third
    // letter.
    ASSERT_EQ(item.GetNbOfItems(), 1);
    item.DisplayNthItem(1);
    ASSERT_EQ(split.shown.size(), 1u);
    EXPECT_EQ(split.shown[0].label, "Fromage");
    // The amount is that of the later line, -12.
    EXPECT_EQ(split.shown[0].montant, -12);
    EXPECT_TRUE(split.shown[0].completion);
    // Clear shows the line given to SetModeAuto again, hence a second call with an empty label.
    item.Clear();
    ASSERT_EQ(split.shown.size(), 2u);
    EXPECT_EQ(split.shown[1].label, "");
}

TEST_F(LabelCompletion, SplitLinesUsedMoreOftenComeFirst)
{
    auto addLine = [&](int day, const std::string& label) {
        Operation op = Op(day, 3, 2026, -10, "Divers");
        op.sousOpsNbr = 1;
        const unsigned int id = compte->AddMemoryOperation(op);
        SousOperation line;
        SetPascal(line.libelle, label);
        line.operation = static_cast<unsigned short>(id);
        compte->sousOperations[id].push_back(line);
    };
    // For split lines use is compared before the day: two uses on the 1st and 2nd come before one
    // use on the 14th. Operations rank the other way round.
    addLine(1, "Pain complet");
    addLine(2, "Pain complet");
    addLine(14, "Pain blanc");
    RecordingSplitDialog split;
    ORVSsOpLibelleTextItem item(&split, &split, 5, PStr("").bytes, true, 99, compte.get());
    Operation op;
    SousOperation line;
    item.SetModeAuto(true, op, line);
    ASSERT_TRUE(item.SetFilter(PStr("pai").bytes));
    unsigned char text[256];
    ASSERT_EQ(item.GetNbOfItems(), 2);
    EXPECT_EQ(Bytes(item.GetNthItem(1, text)), "Pain complet");
    EXPECT_EQ(Bytes(item.GetNthItem(2, text)), "Pain blanc");
}

}  // namespace

namespace {

// A downloaded statement line keeps its label, amount, type and status when
// a proposal fills the rest.
TEST_F(LabelCompletion, InStatementModeAProposalKeepsTheLinesOwnValues)
{
    Operation found = Op(2, 3, 2026, -42, "Garage Dupont");
    found.categorie = 4;
    compte->AddMemoryOperation(found);
    auto dialog = MakeDialog();
    // The line differs from the past operation in label, amount and sign, so a value taken over by
    // mistake would show: the amount would read 42,00 in place of 55,00.
    Operation line = Op(14, 3, 2026, 55, "GARAGE DUP");
    std::string label;
    std::string amount;
    short type = 0;
    Script({Then(
        [&](CPRecordingDialogHost& h) {
            // Read before the filter is set, so it is the line's own label as the dialog opened on
            // it.
            label = h.Item(kORVOpLibelle)->Text();
            ORVOpLibelleTextItem& item = dialog->GetLibelleItem();
            ASSERT_TRUE(item.SetFilter(PStr("gar").bytes));
            item.DisplayNthItem(1);
            amount = h.Item(kORVOpMontant)->Text();
            type = static_cast<short>(h.Item(kORVOpType)->GetValue());
        },
        Press(kORVOpCancel))});
    Edit(*dialog, line, {.statement = true});
    EXPECT_EQ(label, "GARAGE DUP");
    EXPECT_EQ(amount, "55,00");
    EXPECT_EQ(type, 1);  // the receipt, 0-based in the control
}

}  // namespace
