// The split-line editor run through the scripted dialog host: the rest of
// the operation's amount, the type of a line of 0, the VAT row, predefined
// split lines, label proposals, the VAT amount and formula errors.
#include "app/editors/ORVSsOperationDialog.h"
#include "app/records/ORVOperationAuto.h"
#include "tests/app/editors/EditorTestSupport.h"

namespace {

// Each test drives one split-line dialog from script to result. It builds the dialog, queues the
// passes with Script, then calls EditSousOperation, which plays them and returns true on OK and
// false on cancel. Lambdas inside the passes copy control values into locals while the dialog is
// up, and the expectations after the call compare those copies and the edited SousOperation.
class SsOperationDialog : public EditorTest {
protected:
    // Sets host as a side effect, so the tests call it before Script. The dialog owns that host:
    // the pointer is good only as long as the returned dialog lives, and a second call replaces
    // it.
    std::unique_ptr<ORVSsOperationDialog> MakeSsDialog()
    {
        auto dialog = std::make_unique<ORVSsOperationDialog>(group.get(), compte.get(), &where);
        host = static_cast<CPRecordingDialogHost*>(dialog->GetCocoaDialogController());
        return dialog;
    }
    static SousOperation Line(double montant, const std::string& label = "")
    {
        SousOperation line;
        line.montant = montant;
        line.mois = 3;
        SetPascal(line.libelle, label);
        return line;
    }
    // The amount is a fixed, unsigned "25", so the sign a test sees can only come from debCred and
    // the operation. The id must be drawn from the set before the record is added under it.
    short AddPredefinie(MontantType debCred, bool opCategorie, short categorie, short mois)
    {
        SousOpPredefinie record;
        SetPascal(record.libelle, "Part");
        record.debCred = debCred;
        record.askForMontant = false;
        SetPascal(record.montant, "25");
        record.opCategorie = opCategorie;
        record.categorie = categorie;
        record.mois = mois;
        const short id = compte->GetSousOpPredefinies().GetUniqueID();
        compte->GetSousOpPredefinies().AddResource(id, PStr("Part").bytes, &record, sizeof record, nullptr);
        return id;
    }
};

// The operation is -100 with -60 already split. A new line gets -100 + 60 = -40. An existing line
// of -60 is itself part of that total, so its own share is given back first and the whole -100 is
// left.
TEST_F(SsOperationDialog, TheComplementFillsWhatIsLeftOfTheOperation)
{
    struct Case {
        bool isNew;
        double line;
        std::string shown;
    };
    for (const Case& c : {Case{true, 0, "40,00"}, Case{false, -60, "100,00"}}) {
        SCOPED_TRACE(c.shown);
        Operation op = Op(10, 3, 2026, -100, "Courses");
        op.montantSousOp = -60;
        SousOperation line = Line(c.line);
        auto dialog = MakeSsDialog();
        std::string shown;
        long type = -1;
        Script({Press(kORVSsOpComplement), Then(
                                               [&](CPRecordingDialogHost& h) {
                                                   shown = h.Item(kORVSsOpMontant)->Text();
                                                   type = h.Item(kORVSsOpType)->GetValue();
                                               },
                                               Press(kORVSsOpOK))});
        ASSERT_TRUE(dialog->EditSousOperation(c.isNew, false, op, 0, &line));
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(type, 0) << "the expense entry";
        // The field shows the amount without its sign. The minus comes back from the expense entry
        // when OK stores the line.
        EXPECT_EQ(line.montant, c.isNew ? -40 : -100);
    }
}

// A line of 0 has no sign to choose an entry from, so the operation's amount decides: 50 gives
// receipt, -50 expense. When that is 0 too, a security operation gives receipt and any other
// expense.
TEST_F(SsOperationDialog, ALineOfZeroShowsTheTypeOfItsOperation)
{
    struct Case {
        double op;
        bool titre;
        long entry;  // 0 expense, 1 receipt
    };
    for (const Case& c : {Case{50, false, 1}, Case{-50, false, 0}, Case{0, false, 0}, Case{0, true, 1}}) {
        SCOPED_TRACE(std::to_string(c.op) + (c.titre ? " security" : ""));
        Operation op = Op(10, 3, 2026, c.op);
        op.isATitre = c.titre;
        SousOperation line = Line(0);
        auto dialog = MakeSsDialog();
        long type = -1;
        Script(
            {Then([&](CPRecordingDialogHost& h) { type = h.Item(kORVSsOpType)->GetValue(); }, Press(kORVSsOpCancel))});
        EXPECT_FALSE(dialog->EditSousOperation(false, false, op, 0, &line));
        EXPECT_EQ(type, c.entry);
    }
}

TEST_F(SsOperationDialog, OneDialogRemovesTheVatRowOnceAndClearsTheVatAmount)
{
    auto dialog = MakeSsDialog();
    Operation op = Op(10, 3, 2026, -100, "Courses");
    // Taken before the first run, as the baseline for how far the removed row lets the button
    // rise.
    const Rect before = host->Item(kORVSsOpOK)->GetRect();
    std::vector<Rect> okRects;
    std::vector<bool> vatHidden;
    for (int run = 0; run < 3; ++run) {
        SousOperation line = Line(-10, "Pain");
        // Starts away from 0 so that the clearing shows after OK.
        line.montantTva = 1.5;
        line.tva = 4;
        Script({Then(
            [&](CPRecordingDialogHost& h) {
                okRects.push_back(h.Item(kORVSsOpOK)->GetRect());
                bool hidden = true;
                // Ids in this range may have no control, hence the null test. One visible control
                // is enough to make the result false.
                for (short item = kORVSsOpTvaCaption; item <= kORVSsOpSaisieHT; ++item)
                    if (h.Item(item))
                        hidden = hidden && h.Item(item)->IsHidden();
                vatHidden.push_back(hidden);
            },
            Press(kORVSsOpOK))});
        ASSERT_TRUE(dialog->EditSousOperation(true, false, op, 0, &line));
        EXPECT_EQ(+line.montantTva, 0);
        EXPECT_EQ(line.tva, 4) << "the rate passes through";
        EXPECT_EQ(line.montant, -10);
    }
    ASSERT_EQ(okRects.size(), 3u);
    EXPECT_LT(okRects[0].top, before.top);
    // The button rises on the first run only. A dialog that removed the row again at each run
    // would push it higher here.
    EXPECT_EQ(okRects[1].top, okRects[0].top);
    EXPECT_EQ(okRects[2].top, okRects[0].top);
    EXPECT_EQ(vatHidden, (std::vector<bool>{true, true, true}));
}

TEST_F(SsOperationDialog, APredefinedLineFollowsTheOperationWhereItSaysSo)
{
    Categorie food;
    compte->GetCategories().AddResource(12, PStr("Alimentation").bytes, &food, sizeof food, nullptr);
    compte->GetCategories().AddResource(13, PStr("Loisirs").bytes, &food, sizeof food, nullptr);
    struct Case {
        // 0 makes the line negative and 1 positive whatever the operation, while 2 takes the
        // operation's sign: 25 becomes -25 for -100 and stays 25 for 80.
        MontantType debCred;
        bool opCategorie;
        // A positive value is the month itself. Negative ones count from the operation's budget
        // month: -1 is the next, -2 the same, -3 the one before, so month 1 with -3 wraps round to
        // 12.
        short mois;
        double op;
        double montant;
        short categorie;
        CPMonth month;
    };
    // The operation: category 12, budget month 1.
    const Case cases[] = {{2, true, -1, -100, -25, 12, 2},
                          {2, false, -3, 80, 25, 13, 12},
                          {1, true, -2, -100, 25, 12, 1},
                          {0, false, 6, 80, -25, 13, 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.debCred) + " " + std::to_string(c.mois));
        const short id = AddPredefinie(c.debCred, c.opCategorie, 13, c.mois);
        Operation op = Op(10, 1, 2026, c.op, "Courses");
        op.categorie = 12;
        SousOperation line = Line(0);
        auto dialog = MakeSsDialog();
        std::string label;
        Script({Then([&](CPRecordingDialogHost& h) { label = h.Item(kORVSsOpLibelle)->Text(); }, Press(kORVSsOpOK))});
        ASSERT_TRUE(dialog->EditSousOperation(true, false, op, id, &line));
        EXPECT_EQ(label, "Part");
        EXPECT_EQ(line.montant, c.montant);
        EXPECT_EQ(line.categorie, c.categorie);
        EXPECT_EQ(line.mois, c.month);
    }
}

TEST_F(SsOperationDialog, AProposalNeverChangesTheMonth)
{
    auto dialog = MakeSsDialog();
    Operation op = Op(10, 3, 2026, -100, "Courses");
    SousOperation line = Line(-10, "Pain");
    line.mois = 5;
    long before = -1;
    long after = -1;
    std::string proposed;
    Script({Then(
        [&](CPRecordingDialogHost& h) {
            before = h.Item(kORVSsOpMois)->GetValue();
            SousOperation other = Line(-7, "Pain de mie");
            other.mois = 9;
            // Called from inside the pass, while the dialog is up, with a month that differs from
            // the line's: 9 would show as entry 8 if it were taken over.
            dialog->SetSousOperation(op, other, true);
            after = h.Item(kORVSsOpMois)->GetValue();
            proposed = h.Item(kORVSsOpMontant)->Text();
        },
        Press(kORVSsOpCancel))});
    EXPECT_FALSE(dialog->EditSousOperation(false, false, op, 0, &line));
    EXPECT_EQ(before, 4) << "May";
    EXPECT_EQ(after, before);
    // Shows that the proposal did arrive, so the unchanged month is not just a call without
    // effect.
    EXPECT_EQ(proposed, "7,00");
}

TEST_F(SsOperationDialog, ABadFormulaSelectsItsFaultAndKeepsTheDialogOpen)
{
    auto dialog = MakeSsDialog();
    Operation op = Op(10, 3, 2026, -100, "Courses");
    SousOperation line = Line(-10, "Pain");
    int start = -1;
    int end = -1;
    // The first OK is refused and the script goes on in the same dialog. The selection is read
    // before the new text is typed, since typing may move it.
    Script({Type(kORVSsOpMontant, "12+zz"), Press(kORVSsOpOK),
            Then([&](CPRecordingDialogHost& h) { h.Item(kORVSsOpMontant)->GetSelection(&start, &end); },
                 Type(kORVSsOpMontant, "12+3")),
            Press(kORVSsOpOK)});
    ASSERT_TRUE(dialog->EditSousOperation(false, false, op, 0, &line));
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_NE(Messages()[0].find("Erreur dans formule"), std::string::npos) << Messages()[0];
    // Offsets count from 0: "12+" fills 0 to 2, so "zz" runs from 3 up to 5.
    EXPECT_EQ(start, 3) << "the unknown name is selected";
    EXPECT_EQ(end, 5);
    // 12+3 gives 15, and the line keeps the expense type it had at -10.
    EXPECT_EQ(line.montant, -15);
}

}  // namespace
