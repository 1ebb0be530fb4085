// The operation editor run through the scripted dialog host: its amount
// rules, the defaults of new operations, cheque numbers, months, the step
// buttons, predefined operations, currencies, variables, dates, voucher
// numbers and the transfer box.
#include "app/editors/ORVEditorDialogs.h"
#include "app/records/ORVOperationAuto.h"
#include "app/records/ORVUserRecords.h"
#include "framework/core/CPException.h"
#include "tests/app/editors/EditorTestSupport.h"
#include "tests/framework/dialogs/ListTestSupport.h"
#include "app/records/ORVProPrefs.h"

namespace {

class OperationDialog : public EditorTest {};

// Whether OK and "Sous-opération" are enabled.
std::pair<bool, bool> OkAndSplit(CPRecordingDialogHost& h)
{
    // OK comes first and the split button second; the callers rely on that order.
    return {h.Item(kORVOpOK)->IsEnabled(), h.Item(kORVOpSplit)->IsEnabled()};
}

TEST_F(OperationDialog, AZeroAmountKeepsOkAndSplitDisabledUnlessZeroOperationOrSecurity)
{
    struct Case {
        std::string amount;
        bool fictive;
        bool titre;
        bool enabled;
    };
    // Blank, "0" and "0,00" all count as no amount. The next two rows lift the rule, one by the
    // zero-operation box and one by a security, and the last by a real amount.
    const Case cases[] = {{"", false, false, false},   {"0", false, false, false},  {"0,00", false, false, false},
                          {"", true, false, true},     {"0,00", false, true, true}, {"12", false, false, true}};
    Titre titre;
    // Saved under ID 7, which the operations of the security case refer to.
    compte->GetTitres().AddResource(7, PStr("Orvalis SA").bytes, &titre, sizeof titre, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount + (c.fictive ? " fictive" : "") + (c.titre ? " titre" : ""));
        // A new dialog for each case, so that nothing typed or ticked in one carries over to the
        // next.
        auto dialog = MakeDialog();
        Operation op = Op(10, 3, 2026, 0, "Loyer");
        op.isATitre = c.titre;
        op.titre = c.titre ? 7 : 0;
        std::pair<bool, bool> seen;
        Script({Type(kORVOpMontant, c.amount), Then([&](CPRecordingDialogHost& h) { seen = OkAndSplit(h); },
                                                    c.fictive ? Tick(kORVOpFictive, true) : Press(kORVOpCancel))});
        // In the zero-operation case the first look runs before the box is ticked, so its reading
        // is too early. This added step looks again after the tick, overwrites it and cancels.
        if (c.fictive)
            Script({Then([&](CPRecordingDialogHost& h) { seen = OkAndSplit(h); }, Press(kORVOpCancel))});
        EXPECT_FALSE(Edit(*dialog, op, {}).accepted);
        EXPECT_EQ(seen.first, c.enabled);
        EXPECT_EQ(seen.second, c.enabled);
    }
}

TEST_F(OperationDialog, ZeroOperationWritesZeroAndSavesZero)
{
    for (bool untick : {false, true}) {
        auto dialog = MakeDialog();
        Operation op = Op(10, 3, 2026, -40, "Don");
        // One round starts unticked at -40 and ticks the box, the other starts ticked and unticks
        // it. The amount reads "0,00" both times: ticking replaces the -40, and unticking does not
        // bring back an amount.
        op.fictive = untick;
        std::string shown;
        // The unticking round is cancelled, since with no amount and the box off OK would be
        // disabled.
        Script({Tick(kORVOpFictive, !untick),
                Then([&](CPRecordingDialogHost& h) { shown = h.Item(kORVOpMontant)->Text(); },
                     untick ? Press(kORVOpCancel) : Press(kORVOpOK))});
        const Run run = Edit(*dialog, op, {.isNew = false});
        EXPECT_EQ(shown, "0,00");
        if (!untick) {
            ASSERT_TRUE(run.accepted);
            EXPECT_EQ(+op.montant, 0);
            EXPECT_TRUE(op.fictive);
        }
    }
}

TEST_F(OperationDialog, AReconciledOperationShowsItsAmountReadOnly)
{
    auto dialog = MakeDialog();
    Operation op = Op(2, 3, 2026, -25, "Essence", kOpPointee);
    op.datePointe = op.date;
    // Both flags start opposite to the expected result, so a look that did not run fails the test.
    bool staticShown = false;
    bool editShown = true;
    Script({Then(
        [&](CPRecordingDialogHost& h) {
            staticShown = !h.Item(kORVOpMontantStatic)->IsHidden();
            editShown = !h.Item(kORVOpMontant)->IsHidden();
        },
        Press(kORVOpOK))});
    ASSERT_TRUE(Edit(*dialog, op, {.isNew = false, .index = 1}).accepted);
    EXPECT_TRUE(staticShown);
    EXPECT_FALSE(editShown);
    EXPECT_EQ(+op.montant, -25);
}

TEST_F(OperationDialog, NewOperationsTakeTheDefaultsOfCashAndNonBankAccounts)
{
    {
        // A new operation in an account of type 5 starts out reconciled, with its own date as the
        // reconciliation date. Its amount can still be typed, unlike that of the reconciled
        // operation reopened in the test above.
        compte->type = 5;
        auto dialog = MakeDialog();
        Operation op = Op(12, 3, 2026, 0);
        bool editable = false;
        Script({Then([&](CPRecordingDialogHost& h) { editable = !h.Item(kORVOpMontant)->IsHidden(); },
                     Press(kORVOpCancel))});
        Edit(*dialog, op, {});
        // These values are read after a cancel, so the defaults reach the record without waiting
        // for OK.
        EXPECT_EQ(+op.status, kOpPointee);
        EXPECT_EQ(+op.datePointe, +op.date);
        EXPECT_TRUE(editable);
    }
    {
        compte->type = 7;
        // The amount proposed is the opposite of the middle total, -25, so the operation brings
        // that total to zero: -25 + 25 = 0. The first total, -3, is set apart to show it is not
        // the one used.
        compte->totaux = MontantSet(-3, -25, 0);
        auto dialog = MakeDialog();
        Operation op = Op(12, 3, 2026, 0);
        Script({Press(kORVOpOK)});
        ASSERT_TRUE(Edit(*dialog, op, {}).accepted);
        EXPECT_EQ(+op.status, kOpEngagee);
        EXPECT_EQ(+op.montant, 25);
    }
}

// Cheque numbers -------------------------------------------------------------------

class ChequeNumbers : public EditorTest {
protected:
    void SetUp() override
    {
        // The base has to run first, because the account the operations are added to comes from
        // it.
        EditorTest::SetUp();
        Operation paid = Op(1, 3, 2026, -10, "Boucher");
        SetPascal(paid.noCheque, "1234567");
        compte->AddMemoryOperation(paid);
        Operation small = Op(1, 3, 2026, -10, "Fleurs");
        // One digit long and really in use, so the test that expects no warning for "7" is not
        // passing for want of a match.
        SetPascal(small.noCheque, "7");
        compte->AddMemoryOperation(small);
    }
};

TEST_F(ChequeNumbers, AnEditedOperationNeverFindsItsOwnNumberUsed)
{
    auto dialog = MakeDialog();
    // A copy of the stored operation, edited under its own index. The index is what lets the check
    // leave out this operation when it looks for the number in the account.
    Operation op = compte->operations[0].second;
    Script({Type(kORVOpNoCheque, "1234567"), Press(kORVOpOK)});
    ASSERT_TRUE(Edit(*dialog, op, {.isNew = false, .index = compte->operations[0].first}).accepted);
    EXPECT_TRUE(alerts.shown.empty());
}

TEST_F(ChequeNumbers, AOneDigitNumberIsNeverChecked)
{
    auto dialog = MakeDialog();
    Operation op = Op(3, 3, 2026, -5, "Pain");
    Script({Type(kORVOpNoCheque, "7"), Press(kORVOpOK)});
    ASSERT_TRUE(Edit(*dialog, op, {}).accepted);
    EXPECT_TRUE(alerts.shown.empty());
    EXPECT_EQ(Bytes(op.noCheque), "7");
}

TEST_F(ChequeNumbers, AUsedNumberIsConfirmedOnOkAndARefusalKeepsTheDialogOpen)
{
    auto dialog = MakeDialog();
    Operation op = Op(3, 3, 2026, -5, "Pain");
    // The first answer refuses and the second agrees. The second OK can be pressed only because
    // the refusal left the dialog open, and the question is then put again, hence two messages.
    alerts.answers = {false, true};
    Script({Type(kORVOpNoCheque, "1234567"), Press(kORVOpOK), Press(kORVOpOK)});
    ASSERT_TRUE(Edit(*dialog, op, {}).accepted);
    ASSERT_EQ(Messages().size(), 2u);
    EXPECT_EQ(Messages()[0], "Attention, ce numéro de chèque est déjà utilisé, voulez-vous continuer ?");
    EXPECT_EQ(Bytes(op.noCheque), "1234567");
}

TEST_F(ChequeNumbers, LeavingAUsedNumberForAnotherFieldIsOnlyTold)
{
    auto dialog = MakeDialog();
    Operation op = Op(3, 3, 2026, -5, "Pain");
    // Typing in the statement field leaves the cheque number, which sets off the check. The
    // message here is a plain warning with another text, and the cancel that follows asks nothing.
    Script({Type(kORVOpNoCheque, "1234567"), Type(kORVOpReleve, "R1"), Press(kORVOpCancel)});
    EXPECT_FALSE(Edit(*dialog, op, {}).accepted);
    EXPECT_EQ(Messages(), std::vector<std::string>{"Attention, ce numéro de chèque est déjà utilisé !"});
}

// Months --------------------------------------------------------------------------

TEST_F(OperationDialog, TheNextMonthRuleOnADecemberDateGivesJanuary)
{
    ORVCompteDefaultValues defaults;
    // With this default the month follows the one of the date. For 20 December, 12 + 1 has to wrap
    // to 1, not give 13.
    defaults.mois = -1;
    compte->SetDefaultValues(defaults);
    auto dialog = MakeDialog();
    Operation op = Op(10, 3, 2026, -5, "Cadeaux");
    Script({Type(kORVOpDate, "20/12/2026"), Press(kORVOpOK)});
    ASSERT_TRUE(Edit(*dialog, op, {}).accepted);
    EXPECT_EQ(+op.mois, 1);
}

TEST_F(OperationDialog, AMonthChosenByHandStopsAutomaticMonthsForTheRun)
{
    ORVCompteDefaultValues defaults;
    defaults.mois = -2;
    compte->SetDefaultValues(defaults);
    auto dialog = MakeDialog();
    Operation op = Op(10, 3, 2026, -5, "Cadeaux");
    // The month is picked before the date is typed. A date entered afterwards would normally set
    // the month again, so the 7 that remains shows the choice by hand wins.
    Script({Pick(kORVOpMois, 7), Type(kORVOpDate, "20/12/2026"), Press(kORVOpOK)});
    ASSERT_TRUE(Edit(*dialog, op, {}).accepted);
    EXPECT_TRUE(dialog->MonthChosenByHand());
    EXPECT_EQ(+op.mois, 7);
}

// Steps and predefined operations -------------------------------------------------

TEST_F(OperationDialog, PreviousAndNextAcceptAndWriteTheStep)
{
    // Each button gives the direction to move in the list: -1 for the previous operation, 1 for
    // the next.
    for (const auto& [item, expected] : {std::pair{kORVOpPrevious, -1}, std::pair{kORVOpNext, 1}}) {
        auto dialog = MakeDialog();
        Operation op = Op(10, 3, 2026, -5, "Pain");
        Script({Press(static_cast<short>(item))});
        const Run run = Edit(*dialog, op, {.isNew = false, .withStep = true});
        EXPECT_TRUE(run.accepted);
        EXPECT_EQ(run.step, expected);
    }
    // Run again without the step option, both buttons must be disabled, so the flags start at
    // true.
    auto dialog = MakeDialog();
    Operation op = Op(10, 3, 2026, -5, "Pain");
    bool previous = true;
    bool next = true;
    Script({Then(
        [&](CPRecordingDialogHost& h) {
            previous = h.Item(kORVOpPrevious)->IsEnabled();
            next = h.Item(kORVOpNext)->IsEnabled();
        },
        Press(kORVOpCancel))});
    Edit(*dialog, op, {.isNew = false});
    EXPECT_FALSE(previous);
    EXPECT_FALSE(next);
}

class PredefinedOperations : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        OpPredefinie model(5);
        SetPascal(model.libelle, "Courses");
        // The amount is asked for when the model is used, which is why the tests queue a typed
        // answer. The date is not asked for and comes with the model.
        model.askForMontant = 1;
        model.askForDate = 0;
        model.date = CPGetDate(1, 3, 2026);
        compte->GetOpPredefinies().AddResource(5, PStr("Courses").bytes, &model, sizeof model, nullptr);
        SousOpPredefinie line;
        compte->GetSousOpPredefinies().AddResource(9, PStr("Fruits").bytes, &line, sizeof line, nullptr);
        CPArray_T<short> ids;
        ids.AddItem(short{9});
        // The array of split-line IDs is saved under the ID of the model, 5, and that shared ID
        // ties the lines to the model.
        compte->GetOpPredSousOps().SaveArray(5, PStr("Courses").bytes, ids);
    }
};

// No step is scripted: the run has to end on the two answers alone.
TEST_F(PredefinedOperations, YesToTheSplitLinesEndsTheRunAtOnce)
{
    auto dialog = MakeDialog();
    Operation op = Op(10, 3, 2026, 0);
    alerts.typed = {"30"};
    // The first answer accepts the amount typed, the second agrees to the split lines.
    alerts.answers = {true, true};
    const Run run = Edit(*dialog, op, {.predefined = 5});
    ASSERT_TRUE(run.accepted);
    // The three results together tell the caller what to do next: run again, not for the split
    // editor, but with the lines of model 5. The split button gives the opposite pair, split set
    // and list 0.
    EXPECT_TRUE(run.again);
    EXPECT_FALSE(run.split);
    EXPECT_EQ(run.predefinedList, 5);
    EXPECT_EQ(Bytes(op.libelle), "Courses");
    // The 30 typed without a sign is stored as an expense, -30.
    EXPECT_EQ(+op.montant, -30);
}

TEST_F(PredefinedOperations, NoToTheSplitLinesKeepsTheDialogOpenWithTheValues)
{
    auto dialog = MakeDialog();
    Operation op = Op(10, 3, 2026, 0);
    alerts.typed = {"30"};
    // The second answer declines the split lines. The dialog then stays open with the model's
    // values filled in, and the OK scripted below is what ends it.
    alerts.answers = {true, false};
    std::string label;
    Script({Then([&](CPRecordingDialogHost& h) { label = h.Item(kORVOpLibelle)->Text(); }, Press(kORVOpOK))});
    const Run run = Edit(*dialog, op, {.predefined = 5});
    ASSERT_TRUE(run.accepted);
    EXPECT_EQ(label, "Courses");
    EXPECT_FALSE(run.again);
    EXPECT_EQ(run.predefinedList, 0);
}

// Currencies, variables, dates ----------------------------------------------------

TEST_F(OperationDialog, AnAmountWithACurrencySymbolKeepsTheTypedAmount)
{
    Devise dollar;
    dollar.taux = 2;
    SetPascal(dollar.symbol, "$");
    group->GetDevises().AddResource(300, PStr("USD").bytes, &dollar, sizeof dollar, nullptr);
    // Operations and accounts refer to a currency by this code, so it is looked up by name instead
    // of using the resource ID 300.
    const DeviseCode usd = group->DeviseNameToCode(PStr("USD").bytes);
    // The account's currency is not restored between rounds, so the round in dollars has to come
    // last.
    for (bool accountInDollars : {false, true}) {
        SCOPED_TRACE(accountInDollars);
        if (accountInDollars)
            compte->devise = usd;
        auto dialog = MakeDialog();
        Operation op = Op(10, 3, 2026, 0, "Livre");
        Script({Type(kORVOpMontant, "12,50 $"), Press(kORVOpOK)});
        ASSERT_TRUE(Edit(*dialog, op, {}).accepted);
        EXPECT_EQ(+op.deviseOrigine, usd);
        EXPECT_DOUBLE_EQ(+op.montantOrigine, -12.5);
        // With the account itself in dollars no conversion applies, and the two amounts must be
        // equal. In the other round only the typed amount and its currency are checked.
        if (accountInDollars) {
            EXPECT_DOUBLE_EQ(+op.montant, -12.5);
        }
    }
}

TEST_F(OperationDialog, AVariableInTheLabelIsSavedWithItsValue)
{
    auto dialog = MakeDialog();
    Operation op = Op(10, 3, 2026, -5);
    // «TypeOp» in Mac Roman.
    Script({Type(kORVOpLibelle, "Paye \xC7TypeOp\xC8"), Type(kORVOpMontant, "5"), Press(kORVOpOK)});
    ASSERT_TRUE(Edit(*dialog, op, {}).accepted);
    const std::string label = Bytes(op.libelle);
    // An opening quotation mark left in the label would mean the variable was saved as typed.
    EXPECT_EQ(label.find('\xC7'), std::string::npos) << label;
    EXPECT_EQ(label.rfind("Paye ", 0), 0u) << label;
    // "Paye " alone takes 5 characters, so anything longer shows the variable gave a value that is
    // not empty. The value itself is not fixed here.
    EXPECT_GT(label.size(), 5u);
}

TEST_F(OperationDialog, ADayAfterTodayIsReadInThePreviousMonthWhenDatesDefaultToThePast)
{
    ORVCompteListPrefs prefs;
    // The day typed, 20, has not come yet in the month of today, 15 March 2026, so with this
    // preference it is read as 20 February. The operation's own date, 10 March, does not decide
    // it.
    prefs.dateParDefautPassee = 1;
    compte->SetPrefs(prefs);
    auto dialog = MakeDialog();
    Operation op = Op(10, 3, 2026, -5, "Pain");
    Script({Type(kORVOpDate, "20"), Press(kORVOpOK)});
    ASSERT_TRUE(Edit(*dialog, op, {}).accepted);
    EXPECT_TRUE(CPAreSameDates(+op.date, CPGetDate(20, 2, 2026), false));
}

TEST_F(OperationDialog, APointingDateBeforeTheLastStatementMovesToTheNextCalendarDay)
{
    ORVCompteListPrefs prefs;
    prefs.controleDatePointage = 1;
    compte->SetPrefs(prefs);
    // The last statement at midnight, Paris time, of the day summer time
    // ends: that day lasts 25 hours.
    Operation pointed = Op(25, 10, 2026, -8, "Tabac", kOpPointee);
    pointed.datePointe = CPDateFromUnixSeconds(1792879200);  // 2026-10-25 00:00 CEST
    compte->AddMemoryOperation(pointed);
    for (bool yes : {true, false}) {
        auto dialog = MakeDialog();
        Operation op = Op(10, 3, 2026, -5, "Pain");
        alerts.shown.clear();
        // The operation dated 10 March comes before the statement of 25 October, so the question
        // is asked in both rounds.
        alerts.answers = {yes};
        Script({Press(kORVOpOK)});
        ASSERT_TRUE(Edit(*dialog, op, {}).accepted);
        ASSERT_EQ(Messages().size(), 1u);
        EXPECT_EQ(Messages()[0],
                  "La date de pointage estimée est antérieure à la date du dernier relevé, l'ajuster ?");
        // Adding 24 hours to that midnight would give 23:00 on the 25th, still the same day. The
        // 26th is reached only by stepping the calendar day.
        if (yes)
            EXPECT_TRUE(CPAreSameDates(+op.datePointe, CPGetDate(26, 10, 2026), false));
        else
            EXPECT_TRUE(CPAreSameDates(op.GetDatePointe(), +op.date, false));
    }
}

TEST_F(OperationDialog, AFormulaDividingByZeroIsRefusedAndTheDialogStays)
{
    auto dialog = MakeDialog();
    Operation op = Op(10, 3, 2026, -5, "Pain");
    // The first OK fails on the division and leaves the dialog open for the second formula: 10/4
    // is 2.5, stored as an expense of -2.5.
    Script({Type(kORVOpMontant, "10/0"), Press(kORVOpOK), Type(kORVOpMontant, "10/4"), Press(kORVOpOK)});
    ASSERT_TRUE(Edit(*dialog, op, {.isNew = false}).accepted);
    // Stops the test when there is no message, since the next line reads the first one.
    ASSERT_FALSE(alerts.shown.empty());
    EXPECT_NE(Messages()[0].find("Erreur de formule"), std::string::npos);
    EXPECT_DOUBLE_EQ(+op.montant, -2.5);
}

TEST_F(OperationDialog, TheHitTraceIsOffUnlessTurnedOn)
{
    for (bool on : {false, true}) {
        log.clear();
        // The trace setting is global to the program, so the former value is kept and put back
        // after the run, to leave the other tests as they were.
        const bool previous = ORVSetOperationDialogTrace(on);
        auto dialog = MakeDialog();
        Operation op = Op(10, 3, 2026, -5, "Pain");
        Script({Press(kORVOpCancel)});
        Edit(*dialog, op, {});
        ORVSetOperationDialogTrace(previous);
        // Looks for the whole line, so a change in its wording breaks the round with the trace on.
        const bool traced = std::find(log.begin(), log.end(), "GetDialogItem : 2, previous item -1") != log.end();
        EXPECT_EQ(traced, on);
    }
}

}  // namespace

namespace {

// Cheque books ---------------------------------------------------------------------

class ChequeBooks : public EditorTest {
protected:
    // The cheque number a new expense of that mode shows, then after the
    // steps.
    std::pair<std::string, std::string> Numbers(short mode, std::vector<EditorStep> steps)
    {
        // Reads the cheque number before the first step and again after the last, then cancels.
        // With no steps the first look is followed by the cancel, so only the first string means
        // anything.
        auto dialog = MakeDialog();
        Operation op = Op(10, 3, 2026, -5, "Pain");
        op.mode = mode;
        std::string first;
        std::string last;
        Script({Then([&](CPRecordingDialogHost& h) { first = h.Item(kORVOpNoCheque)->Text(); },
                     steps.empty() ? Press(kORVOpCancel) : steps.front())});
        // Starts at 1 because step 0 already went in with the first look.
        for (std::size_t i = 1; i < steps.size(); ++i)
            Script({steps[i]});
        Script({Then([&](CPRecordingDialogHost& h) { last = h.Item(kORVOpNoCheque)->Text(); }, Press(kORVOpCancel))});
        Edit(*dialog, op, {});
        return {first, last};
    }
};

TEST_F(ChequeBooks, AUsedUpBookProposesQuestionMarks)
{
    // A book starting at 1 with 4 cheques has nothing left at position 5. Seven question marks
    // take the place of the seven-character number.
    const short mode = AddBook("", 1, 4, 5);
    EXPECT_EQ(Numbers(mode, {}).first, "???????");
}

TEST_F(ChequeBooks, BackToPlannedClearsOnlyTheBooksNextNumber)
{
    // Starting at 1200, position 5 gives 1200 + 5 - 1 = 1204, padded with a zero so that the
    // prefix and digits make seven characters: "AB01204".
    const short mode = AddBook("AB", 1200, 50, 5);
    const auto proposed = Numbers(mode, {Pick(kORVOpStatus, 1)});
    EXPECT_EQ(proposed.first, "AB01204");
    EXPECT_EQ(proposed.second, "");
    // The number 1230 also lies in the book, which runs to 1249, but it is not the one proposed.
    // It counts as the user's own and stays when the status changes.
    const auto typed = Numbers(mode, {Type(kORVOpNoCheque, "AB01230"), Pick(kORVOpStatus, 1)});
    EXPECT_EQ(typed.second, "AB01230");
}

// Layout ---------------------------------------------------------------------------

TEST_F(OperationDialog, WithoutVatOrVouchersTheThirdPartyStandsRightOfTheMonth)
{
    auto dialog = MakeDialog();
    Operation op = Op(10, 3, 2026, -5, "Pain");
    Rect mois{};
    Rect moisCombo{};
    Rect tiers{};
    Rect mode{};
    Rect tvaBefore{};
    std::vector<bool> hidden;
    // Taken before the dialog runs, because the layout moves items when it starts. It gives the
    // row the mode is expected to move up to.
    tvaBefore = host->Item(kORVOpTvaCaption)->GetRect();
    Script({Then(
        [&](CPRecordingDialogHost& h) {
            mois = h.Item(kORVOpMoisCaption)->GetRect();
            moisCombo = h.Item(kORVOpMois)->GetRect();
            tiers = h.Item(kORVOpTiersCaption)->GetRect();
            mode = h.Item(kORVOpModeCaption)->GetRect();
            for (short item : {kORVOpTvaCaption, kORVOpSaisieHT, kORVOpPieceCaption, kORVOpPiece,
                               kORVOpAffectationCaption, kORVOpAffaireCaption})
                hidden.push_back(h.Item(item)->IsHidden());
        },
        Press(kORVOpCancel))});
    Edit(*dialog, op, {});
    EXPECT_EQ(tiers.top, mois.top);
    EXPECT_GT(tiers.left, moisCombo.right);
    // The mode takes the row left free by the hidden VAT caption.
    EXPECT_EQ(mode.top, tvaBefore.top);
    EXPECT_EQ(hidden, std::vector<bool>(6, true));
}

}  // namespace

namespace {

// The callers' editor reaches this one through the installed service.
TEST_F(OperationDialog, TheCallersEditorRunsThisDialogOnceInstalled)
{
    ScriptedHostFactory factory;
    CPDialogHostFactory* previousFactory = &CPGetDialogHostFactory();
    // This factory is a local object, so the former one must be installed again before the
    // function ends.
    CPSetDialogHostFactory(&factory);
    std::string title;
    // The script goes through the whole chain: the callers' class finds the installed service,
    // which opens this editor on a host of the factory.
    factory.scripts.push_back(
        {Type(kORVOpMontant, "12"), Then([&](CPRecordingDialogHost& h) { title = h.WindowTitle(); }, Press(kORVOpOK))});
    ORVRecordDialogs* previous = ORVSetRecordDialogs(&ORVGetEditorDialogs());
    ORVCompteOperationDialog shell(&group->AsUserDocument(), &compte->AsCompteInterface(), false, &where);
    Operation op = Op(10, 3, 2026, 0, "Pain");
    bool again = false;
    bool split = false;
    short list = 0;
    const bool accepted =
        shell.EditOperation(true, false, false, 0, 0, &op, &again, &split, &list, nullptr, nullptr, nullptr, nullptr,
                            nullptr);
    // Both globals are restored before the assertion, which returns early on failure and would
    // leave the program pointing at a factory that no longer exists.
    ORVSetRecordDialogs(previous);
    CPSetDialogHostFactory(previousFactory);
    ASSERT_TRUE(accepted);
    EXPECT_EQ(+op.montant, -12);
    // The window title is compared as raw Mac Roman bytes, in which \x8E is the e with an acute
    // accent.
    EXPECT_EQ(title, "Nouvelle op\x8Eration");
}

}  // namespace

namespace {

TEST_F(ChequeNumbers, EveryButtonThatAcceptsAsksForAUsedNumber)
{
    for (short item : {kORVOpOK, kORVOpSplit, kORVOpNext}) {
        SCOPED_TRACE(item);
        auto dialog = MakeDialog();
        Operation op = Op(3, 3, 2026, -5, "Pain");
        alerts.shown.clear();
        alerts.answers = {false};
        // The refusal keeps the dialog open, so the cancel is reached and the run reports false.
        // If the button accepted in spite of the answer, the run would report true.
        Script({Type(kORVOpNoCheque, "1234567"), Press(item), Press(kORVOpCancel)});
        // The step option is on because the button to the next operation is disabled without it.
        EXPECT_FALSE(Edit(*dialog, op, {.withStep = true}).accepted);
        EXPECT_EQ(Messages(),
                  std::vector<std::string>{"Attention, ce numéro de chèque est déjà utilisé, voulez-vous continuer ?"});
    }
}

TEST_F(OperationDialog, ReturnWhileOkIsDisabledAcceptsNothing)
{
    auto dialog = MakeDialog();
    Operation op = Op(10, 3, 2026, 0, "Pain");
    // Return goes straight to the host and does not pass through a click on the button, so the
    // disabled state of OK has to be respected on this path too.
    Script({Type(kORVOpMontant, "0"), [](CPRecordingDialogHost& h) { h.DidReceiveReturn(); }, Press(kORVOpCancel)});
    EXPECT_FALSE(Edit(*dialog, op, {}).accepted);
}

TEST_F(OperationDialog, ARefusedAmountLeavesTheRecordAsItWasWhenCancelled)
{
    auto dialog = MakeDialog();
    Operation op = Op(10, 3, 2026, -5, "Pain");
    SetPascal(op.noCheque, "12");
    // The number and label are changed before the amount fails. The failed OK must not leave them
    // in the record, or the cancel would come back with half of the edits.
    Script({Type(kORVOpNoCheque, "98"), Type(kORVOpLibelle, "Croissants"), Type(kORVOpMontant, "10/0"),
            Press(kORVOpOK), Press(kORVOpCancel)});
    EXPECT_FALSE(Edit(*dialog, op, {.isNew = false}).accepted);
    EXPECT_EQ(Bytes(op.noCheque), "12");
    EXPECT_EQ(Bytes(op.libelle), "Pain");
    EXPECT_EQ(+op.montant, -5);
}

}  // namespace

namespace {

TEST_F(OperationDialog, ASecuritysQuantityIsAskedAgainUntilItReadsAndSetsAmountAndTitle)
{
    Titre titre;
    // The two prices differ so that the wrong one would show: 3 at the purchase price of 10 is 30,
    // at the selling price it would be 27.
    titre.coursAchat = 10;
    titre.coursVente = 9;
    compte->GetTitres().AddResource(7, PStr("Orvalis SA").bytes, &titre, sizeof titre, nullptr);
    auto dialog = MakeDialog();
    Operation op = Op(10, 3, 2026, -18, "");
    op.isATitre = 1;
    op.titre = 7;
    // The operation opens as a sale: -2 at 9 makes the -18 above. The positive 3 typed turns it
    // into a purchase, which changes the price used, the sign of the amount and the window title.
    op.quantity = -2;
    alerts.typed = {"abc", "3"};
    // Three boxes appear in turn: the quantity prompt given "abc", the error message, and the
    // prompt again given "3". Each takes one answer, while only the prompts take a typed text.
    alerts.answers = {true, true, true};
    std::string title;
    std::string amount;
    Script({Press(kORVOpQuantity), Then(
                                       [&](CPRecordingDialogHost& h) {
                                           title = h.WindowTitle();
                                           amount = h.Item(kORVOpMontant)->Text();
                                       },
                                       Press(kORVOpOK))});
    ASSERT_TRUE(Edit(*dialog, op, {.isNew = false}).accepted);
    EXPECT_EQ(title, "Achat de 3 Orvalis SA");
    EXPECT_EQ(amount, "30");
    EXPECT_EQ(+op.quantity, 3);
    EXPECT_EQ(+op.montant, 30);
    ASSERT_EQ(Messages().size(), 3u);
    EXPECT_EQ(Messages()[1], "Quantité incorrecte !");
}

}  // namespace

namespace {

TEST_F(OperationDialog, TheSplitButtonAcceptsAndAsksForTheSplitEditor)
{
    auto dialog = MakeDialog();
    Operation op = Op(10, 3, 2026, -60, "Courses");
    Script({Press(kORVOpSplit)});
    const Run run = Edit(*dialog, op, {});
    ASSERT_TRUE(run.accepted);
    // Both flags are needed: one asks the caller for another run, the other says it is for the
    // split editor. A list of 0 means no predefined lines are involved.
    EXPECT_TRUE(run.again);
    EXPECT_TRUE(run.split);
    EXPECT_EQ(run.predefinedList, 0);
    // Without split lines allowed, the button is greyed and OK alone ends.
    auto other = MakeDialog();
    bool enabled = true;
    Script({Then([&](CPRecordingDialogHost& h) { enabled = h.Item(kORVOpSplit)->IsEnabled(); }, Press(kORVOpOK))});
    // The operation just accepted is opened again, so its amount is not zero and only the option
    // can account for the greyed button.
    const Run plain = Edit(*other, op, {.isNew = false, .splitAllowed = false});
    EXPECT_FALSE(enabled);
    EXPECT_TRUE(plain.accepted);
    EXPECT_FALSE(plain.again);
    EXPECT_FALSE(plain.split);
}

}  // namespace

// Voucher numbers ------------------------------------------------------------------

namespace {

class VoucherNumbers : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        // The voucher field is in use only for an account with this flag.
        compte->hasNoPiece = true;
        ORVUserAchatsPrefs achats;
        // The literal is cut after \xC7 because a hexadecimal escape takes in all the hexadecimal
        // digits that follow it, and the two letters A would become part of the character code.
        SetPascal(achats.format1,
                  "A\xC7"
                  "AA\xC8\xC7MM\xC8\xC7NNNN\xC8");  // A«AA»«MM»«NNNN»
        achats.next1 = 41;
        group->SetPrefs(achats);
    }
    std::int32_t Next1() const
    {
        // Reads the preferences from the group at each call, so it sees what the dialog has stored
        // by that moment.
        ORVUserAchatsPrefs achats;
        group->GetPrefs(&achats);
        return achats.next1;
    }
};

TEST_F(VoucherNumbers, LeavingTheVoucherProposesTheNumberOfTheSequenceItBegins)
{
    auto dialog = MakeDialog();
    Operation op = Op(10, 3, 2026, 0);
    std::string shown;
    // Typing in the label field leaves the voucher, and that is when the number is completed. The
    // small "a" is enough to recognise the sequence, and the proposal comes with the capital of
    // the format: A, 26, 03, then 41 on four digits.
    Script({Type(kORVOpPiece, "a"), Type(kORVOpLibelle, "Fournitures"), Type(kORVOpMontant, "12"),
            Then([&](CPRecordingDialogHost& h) { shown = h.Item(kORVOpPiece)->Text(); }, Press(kORVOpOK))});
    ASSERT_TRUE(Edit(*dialog, op, {}).accepted);
    // Today is 15 March 2026.
    EXPECT_EQ(shown, "A26030041");
    EXPECT_EQ(Bytes(op.noPiece), "A26030041");
    EXPECT_EQ(Next1(), 42) << "the number accepted is used";
}

TEST_F(VoucherNumbers, OnlyTheSequencesCurrentNumberMovesItOnWhenTheOperationIsAccepted)
{
    // The sequence moves on only for its current number, 41, and letter case does not matter for
    // the match: "a26030041" counts but is stored as typed. Number 40, one behind, and "B12", of
    // no known sequence, leave it at 41.
    const struct {
        const char* typed;
        bool refuseFirst;  // a formula error before the acceptance
        const char* stored;
        std::int32_t next;
    } cases[] = {
        {"A26030041", false, "A26030041", 42},
        {"a26030041", true, "a26030041", 42},  // counted once, when accepted
        {"A26030040", false, "A26030040", 41},
        {"B12", false, "B12", 41},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        ORVUserAchatsPrefs achats;
        // The preferences are read before they are written so that the format stays as it was;
        // only the counter, moved by an earlier case, goes back to 41.
        group->GetPrefs(&achats);
        achats.next1 = 41;
        group->SetPrefs(achats);
        auto dialog = MakeDialog();
        Operation op = Op(10, 3, 2026, 0, "Fournitures");
        // The refused amount comes between the voucher and the acceptance. The look after the
        // first OK checks that the counter is still 41, so it cannot be moved by an attempt that
        // fails and then again by the one that succeeds.
        if (c.refuseFirst)
            Script({Type(kORVOpPiece, c.typed), Type(kORVOpMontant, "10/0"), Press(kORVOpOK),
                    Then([&](CPRecordingDialogHost&) { EXPECT_EQ(Next1(), 41); }, Type(kORVOpMontant, "12")),
                    Press(kORVOpOK)});
        else
            Script({Type(kORVOpPiece, c.typed), Type(kORVOpMontant, "12"), Press(kORVOpOK)});
        ASSERT_TRUE(Edit(*dialog, op, {}).accepted);
        EXPECT_EQ(Bytes(op.noPiece), c.stored);
        EXPECT_EQ(Next1(), c.next);
    }
}

TEST_F(VoucherNumbers, ACancelledOperationLeavesTheSequenceAlone)
{
    auto dialog = MakeDialog();
    Operation op = Op(10, 3, 2026, 0, "Fournitures");
    // The dialog is cancelled after an OK that failed, so the attempt must not have used up the
    // number proposed.
    Script({Type(kORVOpPiece, "A"), Type(kORVOpMontant, "10/0"), Press(kORVOpOK), Press(kORVOpCancel)});
    EXPECT_FALSE(Edit(*dialog, op, {}).accepted);
    EXPECT_EQ(Next1(), 41);
}

}  // namespace

// The transfer box -----------------------------------------------------------------

namespace {

// An account whose transfer chooser answers `chosen` (0: cancelled).
class TransferCompte : public EditorCompte {
public:
    using EditorCompte::EditorCompte;
    // Without ask, the target is set to 0 and the call returns false. With ask, it gives the
    // chosen account, and a chosen value of 0 returns false like a cancelled chooser.
    bool GetVirementTarget(short* targetId, Point*, bool ask) override
    {
        // Counts every call, including those that do not ask.
        ++asked;
        *targetId = ask ? chosen : 0;
        return ask && chosen != 0;
    }
    short chosen = 0;
    int asked = 0;
};

class TransferBox : public EditorTest {
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        // Replaces the account made by the base with one whose chooser is scripted. It has to
        // happen before a dialog is made, and Transfers() depends on it.
        compte = std::make_unique<TransferCompte>("Courant", CPFileSpec(root / "Courant.cpt"));
        CompteTarget target;
        // The name is in Mac Roman, where \x83 is the capital E with an acute accent; Title()
        // converts it for the comparisons.
        compte->GetTargets().AddResource(kTarget, PStr("\x83pargne").bytes, &target, sizeof target, nullptr);
    }
    // The cast is not checked at run time. It holds because SetUp() put a TransferCompte in this
    // pointer.
    TransferCompte& Transfers() { return static_cast<TransferCompte&>(*compte); }
    static std::string Title(CPRecordingDialogHost& h) { return MacRomanToUtf8(h.WindowTitle()); }

    static constexpr short kTarget = 7;
};

TEST_F(TransferBox, TickingTakesTheChosenTargetAndUntickingDropsIt)
{
    Transfers().chosen = kTarget;
    {
        auto dialog = MakeDialog();
        Operation op = Op(10, 3, 2026, 0, "Virement");
        std::string title;
        // The title is read after the tick, once the chooser has answered, and names the target by
        // its title in the account's list.
        Script({Type(kORVOpMontant, "100"), Tick(kORVOpVirement, true),
                Then([&](CPRecordingDialogHost& h) { title = Title(h); }, Press(kORVOpOK))});
        ASSERT_TRUE(Edit(*dialog, op, {}).accepted);
        EXPECT_EQ(+op.virementId, kTarget);
        EXPECT_EQ(title, "Nouvelle opération [Virement sur Épargne]");
    }
    {
        auto dialog = MakeDialog();
        Operation op = Op(10, 3, 2026, -100, "Virement");
        op.virementId = kTarget;
        // The link has two halves, the target and a key. Unticking must clear both, so the key
        // starts at a value other than zero.
        op.virementKey = 99;
        std::string before;
        std::string after;
        // The first look comes before the box is unticked and the second after, so the suffix is
        // seen to leave the title while the dialog is still open.
        Script({Then([&](CPRecordingDialogHost& h) { before = Title(h); }, Tick(kORVOpVirement, false)),
                Then([&](CPRecordingDialogHost& h) { after = Title(h); }, Press(kORVOpOK))});
        ASSERT_TRUE(Edit(*dialog, op, {.isNew = false, .index = 1}).accepted);
        EXPECT_EQ(before, "Modification d'opération [Virement sur Épargne]");
        EXPECT_EQ(after, "Modification d'opération");
        EXPECT_EQ(+op.virementId, 0);
        EXPECT_EQ(+op.virementKey, 0u);
    }
}

TEST_F(TransferBox, ACancelledChooserLeavesTheBoxUnticked)
{
    auto dialog = MakeDialog();
    Operation op = Op(10, 3, 2026, 0, "Virement");
    // Neither ticked nor unticked, so a look that did not run cannot pass for an empty box.
    long shown = -1;
    // The chooser keeps its default answer of 0, a cancel. The tick is taken back, but the dialog
    // goes on, and OK saves the operation without a transfer.
    Script({Type(kORVOpMontant, "100"), Tick(kORVOpVirement, true),
            Then([&](CPRecordingDialogHost& h) { shown = h.Item(kORVOpVirement)->GetValue(); }, Press(kORVOpOK))});
    ASSERT_TRUE(Edit(*dialog, op, {}).accepted);
    // One call in the whole run: neither opening the dialog nor accepting it consults the chooser
    // again.
    EXPECT_EQ(Transfers().asked, 1);
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(+op.virementId, 0);
}

}  // namespace
