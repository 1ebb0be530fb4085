// The register's reconciliation, deposit and grouping dialogs run through
// scripted dialog hosts: what they show from their arguments and what they
// write back.
#include "app/editors/ORVRegisterDialogs.h"
#include "app/group/document/ORVUserPreferences.h"
#include "tests/app/editors/ScriptedEditorTest.h"

namespace {

// Tests derived from this fixture queue a script with Next before the ORVRun call, because the
// script is taken when the dialog is made. The looks write into locals of the test by reference,
// and the assertions read those locals once the run function has returned. Items are addressed by
// number; item 1 accepts and item 2 cancels.
class RegisterDialog : public ScriptedEditorTest {
protected:
    // The passes of the next dialog made.
    void Next(std::vector<ScriptedHostFactory::Step> steps) { factory.scripts.push_back(std::move(steps)); }
    // Goes through the program's own formatter, so expected texts follow its date format instead
    // of repeating it as literals.
    static std::string DateText(CPDate date)
    {
        // Room for the longest Pascal string: one length byte and 255 characters.
        unsigned char text[256];
        return Bytes(CPDateToStr(date, text));
    }

    // The user picks the combo's entry titled `title`.
    static EditorStep PickTitled(short item, const std::string& title)
    {
        // Captured by value because the step runs later, when the dialog is open and the arguments
        // of this call are gone.
        return [item, title](CPRecordingDialogHost& h) {
            // An entry's zero-based position is also the value set. The return stops at the first
            // match, so of two entries with the same title the first is picked.
            for (int p = 0; p < h.Item(item)->EntryCount(); ++p)
                if (h.Item(item)->EntryTitle(p) == title)
                    return h.Item(item)->UserSetValue(p);
            // FAIL returns from this lambda only. The test is marked failed, but the run function
            // carries on with the rest of the script.
            FAIL() << "no entry " << title;
        };
    }

    // The user types `text` key by key into the emptied field.
    static EditorStep Keyed(short item, const std::string& text)
    {
        return [item, text](CPRecordingDialogHost& h) {
            // Emptied first so that the field ends up holding exactly `text`, whatever the dialog
            // had put there.
            h.Item(item)->SetText("");
            EXPECT_TRUE(h.Item(item)->UserType(text));
            // Reports the edit to the host once, after the whole text is in. The label test of the
            // apply dialog depends on the difference: Type leaves the box unticked, Keyed ticks
            // it.
            h.EditFieldDidChange(*h.Item(item));
        };
    }
};

// Reconciliation -------------------------------------------------------------------

TEST_F(RegisterDialog, ReconcilingSeveralOperationsShowsTheirTotalAndAnswersItSigned)
{
    ORVCompteListPrefs prefs;
    struct Seen {
        std::string title, total;
        // Each flag starts at the opposite of what is expected below, so a look that never ran
        // fails the test.
        bool debit = false, credit = true, amount = true, totalShown = false;
    } seen;
    // Look and click share one pass, with the look first, since the click on OK closes the dialog.
    Next({Then(
        [&](CPRecordingDialogHost& h) {
            seen.title = h.WindowTitle();
            seen.total = h.Item(10)->Text();
            seen.debit = !h.Item(7)->IsHidden();
            seen.credit = !h.Item(8)->IsHidden();
            seen.amount = !h.Item(9)->IsHidden();
            seen.totalShown = !h.Item(10)->IsHidden();
        },
        Press(1))});
    double amount = 0;
    const double total = -40 - 25 + 5;
    // The count of 3 makes item 9, the amount field, stay hidden and item 10 show the total
    // instead; with a count of 1, as in the next test, item 9 is visible.
    ASSERT_TRUE(ORVRunPointageDialog(group.get(), compte.get(), CPGetDate(10, 3, 2026), total, 3, &amount, &prefs));
    // The title keeps the sign, while item 10 shows 60,00 without it and the visible item 7 stands
    // for the debit side. The answer is signed again: -60.
    EXPECT_EQ(seen.title, "Pointage (-60,00)");
    EXPECT_EQ(seen.total, "60,00");
    EXPECT_TRUE(seen.debit);
    EXPECT_FALSE(seen.credit);
    EXPECT_FALSE(seen.amount);
    EXPECT_TRUE(seen.totalShown);
    EXPECT_EQ(amount, -60);
}

TEST_F(RegisterDialog, TheAmountReconciledTakesTheSignOfTheTotal)
{
    struct Case {
        double total;
        std::string typed;
        double amount;
    };
    // Only the size of the typed amount counts. For a total of -120.5 both "100" and "-100" answer
    // -100, and for 120.5 "-100" answers 100.
    for (const Case& c :
         {Case{120.5, "100", 100}, Case{-120.5, "100", -100}, Case{-120.5, "-100", -100}, Case{120.5, "-100", 100}}) {
        SCOPED_TRACE(c.typed + " of " + std::to_string(c.total));
        ORVCompteListPrefs prefs;
        bool amountShown = false;
        Next({Then([&](CPRecordingDialogHost& h) { amountShown = !h.Item(9)->IsHidden(); }, Type(9, c.typed)),
              Press(1)});
        double amount = 0;
        ASSERT_TRUE(
            ORVRunPointageDialog(group.get(), compte.get(), CPGetDate(10, 3, 2026), c.total, 1, &amount, &prefs));
        EXPECT_TRUE(amountShown);
        EXPECT_EQ(amount, c.amount);
    }
}

TEST_F(RegisterDialog, TheDateIsStoredButReopensOnlyWhenRemembered)
{
    for (bool keep : {false, true}) {
        SCOPED_TRACE(keep ? "remembered" : "not remembered");
        ORVCompteListPrefs prefs;
        double amount = 0;
        Next({Type(4, DateText(CPGetDate(2, 3, 2026))), Type(6, "R12"), Tick(11, keep), Tick(12, true), Press(1)});
        ASSERT_TRUE(ORVRunPointageDialog(group.get(), compte.get(), CPGetDate(10, 3, 2026), -5, 1, &amount, &prefs));
        // Unary plus hands the assertion a promoted copy, so its reference parameter does not bind
        // to the field itself.
        EXPECT_EQ(+prefs.pointageDate, +CPGetDate(2, 3, 2026));
        EXPECT_EQ(Bytes(prefs.pointageReleve), "R12");
        EXPECT_EQ(+prefs.pointageKeepDate, keep);
        EXPECT_TRUE(prefs.pointageRemoveOp);

        std::string opened;
        std::string releve;
        Next({Then(
            [&](CPRecordingDialogHost& h) {
                opened = h.Item(4)->Text();
                releve = h.Item(6)->Text();
            },
            Press(2))});
        // Same prefs, but a proposed date of 12 March. With the date remembered the field opens on
        // 2 March, otherwise on the 12th. Cancelling is enough here, as only the opening texts
        // matter.
        EXPECT_FALSE(ORVRunPointageDialog(group.get(), compte.get(), CPGetDate(12, 3, 2026), -5, 1, &amount, &prefs));
        EXPECT_EQ(opened, DateText(keep ? CPGetDate(2, 3, 2026) : CPGetDate(12, 3, 2026)));
        // The statement number comes back in both cases; the keep-date box governs the date alone.
        EXPECT_EQ(releve, "R12");
    }
}

// Deposits -------------------------------------------------------------------------

TEST_F(RegisterDialog, ADepositIsAcceptedOnlyWithItsDocumentAndNeverGroups)
{
    ORVRecordDialogs::RemiseChoices choices;
    SetPascal(choices.number, "R7");
    SetPascal(choices.label, "Remise du jour");
    choices.copyNoPiece = true;
    std::vector<bool> okEnabled;
    std::vector<bool> pieceEnabled;
    std::string title;
    // Adds one entry per pass, so the length of the vectors also proves how many passes the dialog
    // took.
    const auto look = [&](CPRecordingDialogHost& h) {
        okEnabled.push_back(h.Item(1)->IsEnabled());
        pieceEnabled.push_back(h.Item(16)->IsEnabled());
        title = h.WindowTitle();
    };
    // OK refused while disabled, then the document box enables it.
    Next({Then(look, Press(1)), Then(look, Tick(17, true)), Then(look, Press(1))});
    ASSERT_TRUE(ORVRunRemiseDialog(group.get(), compte.get(), 250, &choices));
    // Three entries show that the first click on the disabled OK did not close the dialog. OK
    // becomes enabled in the pass after item 17 is ticked.
    EXPECT_EQ(okEnabled, (std::vector<bool>{false, false, true}));
    // Item 16 stays disabled throughout because item 15 is not ticked in this run.
    EXPECT_EQ(pieceEnabled, (std::vector<bool>{false, false, false}));
    EXPECT_EQ(title, "Remise du jour");
    EXPECT_TRUE(choices.edit);
    EXPECT_TRUE(choices.copyNoPiece) << "a disabled box still answers its value";
    EXPECT_FALSE(choices.copyNoRemise);
    EXPECT_EQ(Bytes(choices.number), "R7");

    // The number box enables the cheque-number box; a grouping flag that
    // comes in true enables OK at once and goes back false.
    choices.group = true;
    choices.edit = false;
    // Emptied so that the vectors describe the second dialog alone.
    okEnabled.clear();
    pieceEnabled.clear();
    Next({Then(look, Tick(15, true)), Then(look, Press(1))});
    ASSERT_TRUE(ORVRunRemiseDialog(group.get(), compte.get(), 250, &choices));
    EXPECT_EQ(okEnabled, (std::vector<bool>{true, true}));
    EXPECT_EQ(pieceEnabled, (std::vector<bool>{false, true}));
    EXPECT_FALSE(choices.group);
    EXPECT_TRUE(choices.copyNoRemise);
}

TEST_F(RegisterDialog, ADepositWithoutGroupingOpensWithOkDisabled)
{
    ORVRecordDialogs::RemiseChoices choices;
    bool ok = true;
    bool hidden = false;
    int dialogHeightCut = 0;
    Next({Then(
        [&](CPRecordingDialogHost& h) {
            ok = h.Item(1)->IsEnabled();
            hidden = h.Item(7)->IsHidden() && h.Item(9)->IsHidden() && h.Item(13)->IsHidden();
            // Zero means item 15 starts at the same height as the hidden item 7, so no gap is left
            // where the grouping rows were.
            dialogHeightCut = h.Item(15)->GetRect().top - h.Item(7)->GetRect().top;
        },
        Press(2))});
    EXPECT_FALSE(ORVRunRemiseDialog(group.get(), compte.get(), 250, &choices));
    EXPECT_FALSE(ok);
    EXPECT_TRUE(hidden);
    EXPECT_EQ(dialogHeightCut, 0) << "the options take the place of the grouping rows";
}

// Grouping -------------------------------------------------------------------------

TEST_F(RegisterDialog, GroupingAnswersItsLabelDateAndMode)
{
    Mode cheque;
    // Must be added before the dialog opens, or the combo has no "Cheque" entry to pick.
    compte->GetModes().AddResource(4, PStr("Cheque").bytes, &cheque, sizeof cheque, nullptr);
    unsigned char label[256];
    SetPascal(label, "Courses");
    CPDate date = CPGetDate(1, 3, 2026);
    short mode = 0;
    std::string title;
    Next({Then([&](CPRecordingDialogHost& h) { title = h.WindowTitle(); }, Type(4, "Courses de mars")),
          Type(6, DateText(CPGetDate(4, 3, 2026))), PickTitled(8, "Cheque"), Press(1)});
    // Label and date are both input and output: "Courses" gives the window title and is then
    // replaced by the typed text.
    ASSERT_TRUE(ORVRunGrouperDialog(compte.get(), label, &date, &mode));
    EXPECT_EQ(title, "Courses");
    EXPECT_EQ(Bytes(label), "Courses de mars");
    EXPECT_EQ(+date, +CPGetDate(4, 3, 2026));
    // The answer is the resource ID given above, not the position of the entry in the combo.
    EXPECT_EQ(mode, 4);
}

}  // namespace

// Applying values to a selection --------------------------------------------------

namespace {

// Adds a category and a transfer target for the dialog that applies values to several operations.
// In the record passed in, a flag that is on makes its value show; in the record answered, it
// marks a field the user changed. The same flags thus carry two meanings, before and after the
// run.
class ApplyDialog : public RegisterDialog {
protected:
    void SetUp() override
    {
        // Has to come first, since the lines below use compte.
        RegisterDialog::SetUp();
        Categorie food;
        compte->GetCategories().AddResource(12, PStr("Alimentation").bytes, &food, sizeof food, nullptr);
        CompteTarget savings;
        compte->GetTargets().AddResource(3, PStr("Livret").bytes, &savings, sizeof savings, nullptr);
    }
    // The boxes of the eleven fields, in item order.
    static std::vector<long> Boxes(CPRecordingDialogHost& h)
    {
        std::vector<long> boxes;
        // The numbers skipped belong to other items, such as label field 4 beside box 3 or
        // transfer pop-up 21 beside box 20. The tests compare against eleven zeros, so a box added
        // here changes that count too.
        for (short box : {3, 5, 7, 9, 11, 14, 17, 20, 23, 29, 32})
            boxes.push_back(h.Item(box)->GetValue());
        return boxes;
    }
    // Names the same eleven fields one by one. A new flag has to be added here, or the test that
    // expects all of them off will not notice it.
    static bool AnyFlag(const ApplyRecord& r)
    {
        return r.sameLibelle || r.sameDebCred || r.sameStatus || r.sameMode || r.sameDate || r.sameDatePointe ||
               r.sameReleve || r.sameCategorie || r.sameMois || r.sameVirementId || r.sameTiers;
    }
};

TEST_F(ApplyDialog, FlagsOffShowNothingAndOkAnswersThemOff)
{
    // The values are filled in but their flags stay off, and it is the flags that decide: the
    // fields open empty despite "Loyer" and category 12.
    ApplyRecord record;
    SetPascal(record.libelle, "Loyer");
    record.categorie = 12;
    record.date = CPGetDate(3, 3, 2026);
    std::vector<long> boxes;
    std::vector<std::string> texts;
    Next({Then(
        [&](CPRecordingDialogHost& h) {
            boxes = Boxes(h);
            for (short item : {4, 6, 8, 10})
                texts.push_back(h.Item(item)->Text());
        },
        Press(1))});
    ASSERT_TRUE(ORVRunApplyDialog(compte.get(), &record));
    EXPECT_EQ(boxes, std::vector<long>(11, 0));
    EXPECT_EQ(texts, std::vector<std::string>(4, ""));
    EXPECT_FALSE(AnyFlag(record));
}

TEST_F(ApplyDialog, ASharedValueShowsUntickedAndStaysOffUnlessChanged)
{
    ApplyRecord record;
    record.sameLibelle = true;
    SetPascal(record.libelle, "Loyer");
    record.sameCategorie = true;
    record.categorie = 12;
    std::vector<long> boxes;
    std::string label;
    // Clicking item 15 without picking anything is a hit with no change of value.
    Next({Then(
              [&](CPRecordingDialogHost& h) {
                  boxes = Boxes(h);
                  label = h.Item(4)->Text();
              },
              Press(15)),
          Press(1)});
    ASSERT_TRUE(ORVRunApplyDialog(compte.get(), &record));
    EXPECT_EQ(boxes, std::vector<long>(11, 0));
    EXPECT_EQ(label, "Loyer");
    EXPECT_FALSE(record.sameLibelle);
    EXPECT_FALSE(record.sameCategorie) << "a hit on the category that changes nothing leaves its box";
    EXPECT_EQ(record.categorie, 12);

    // Typing a label ticks its box.
    Next({Type(4, "Loyer d'avril"), Press(1)});
    // The record answered by the first run goes in again, now with its label flag off.
    ASSERT_TRUE(ORVRunApplyDialog(compte.get(), &record));
    EXPECT_FALSE(record.sameLibelle) << "a text set by the program is no change";
    // Same text as in the run before, but entered as keystrokes, which is what turns the flag on.
    Next({Keyed(4, "Loyer d'avril"), Press(1)});
    ASSERT_TRUE(ORVRunApplyDialog(compte.get(), &record));
    EXPECT_TRUE(record.sameLibelle);
    EXPECT_EQ(Bytes(record.libelle), "Loyer d'avril");
}

TEST_F(ApplyDialog, AHitOnTheTransferThatChangesNothingUnticksIt)
{
    ApplyRecord record;
    long ticked = 0;
    // The look comes after the tick and before the hit, so it proves the box was on and that the
    // hit on item 21 turned it off. The category's box, in contrast, is left alone by such a hit.
    Next({Tick(20, true), Then([&](CPRecordingDialogHost& h) { ticked = h.Item(20)->GetValue(); }, Press(21)),
          Press(1)});
    ASSERT_TRUE(ORVRunApplyDialog(compte.get(), &record));
    EXPECT_EQ(ticked, 1);
    EXPECT_FALSE(record.sameVirementId);

    // A pick that does change the value ticks the box by itself, and the answer is the target's
    // resource ID.
    Next({PickTitled(21, "Livret"), Press(1)});
    ASSERT_TRUE(ORVRunApplyDialog(compte.get(), &record));
    EXPECT_TRUE(record.sameVirementId);
    EXPECT_EQ(record.virementId, 3);
}

TEST_F(ApplyDialog, ADayLaterThanTodayGoesBackAMonthAndAnUntickedDateIsStillWritten)
{
    struct Case {
        std::string typed;
        bool ticked;
        CPDate date;
    };
    // The fixture's today is 15 March 2026. A bare "20" is later than the 15th and becomes 20
    // February; "10" stays in March. A full date is kept as typed, even 20 April, which lies
    // ahead.
    for (const Case& c : {Case{"20", true, CPGetDate(20, 2, 2026)}, Case{"10", true, CPGetDate(10, 3, 2026)},
                          Case{DateText(CPGetDate(20, 4, 2026)), false, CPGetDate(20, 4, 2026)}}) {
        SCOPED_TRACE(c.typed);
        ApplyRecord record;
        // The box is set after the typing, so its state on OK is c.ticked whatever the typing did
        // to it.
        Next({Type(6, c.typed), Tick(5, c.ticked), Press(1)});
        ASSERT_TRUE(ORVRunApplyDialog(compte.get(), &record));
        EXPECT_EQ(+record.sameDate, c.ticked);
        // Checked for the unticked case too: the flag is off, yet the date is written. Callers
        // must look at sameDate before using it.
        EXPECT_EQ(+record.date, +c.date);
    }
}

TEST_F(ApplyDialog, CancelLeavesTheRecordAsItWas)
{
    ApplyRecord record;
    record.sameTiers = true;
    record.tiers = 9;
    // Both a text and a box are changed before cancelling, so a dialog that wrote back early would
    // be caught.
    Next({Type(4, "Autre"), Tick(11, true), Press(2)});
    EXPECT_FALSE(ORVRunApplyDialog(compte.get(), &record));
    EXPECT_FALSE(record.sameLibelle);
    EXPECT_TRUE(record.sameTiers);
    EXPECT_EQ(record.tiers, 9);
}

}  // namespace

// Settling -------------------------------------------------------------------------

namespace {

// Helpers for the settling dialog, whose cheque number comes from the book attached to the chosen
// mode.
class SettleDialog : public RegisterDialog {
protected:
    // Returns the new resource ID, which is what the dialog answers in choices.mode.
    short AddPlainMode(const char* name)
    {
        Mode mode;
        const short id = compte->GetModes().GetUniqueID();
        compte->GetModes().AddResource(id, PStr(name).bytes, &mode, sizeof mode, nullptr);
        return id;
    }
    // `choices` goes in with the opening values and comes back with the answers.
    bool Settle(long count, double total, ORVRecordDialogs::ReglementChoices& choices)
    {
        return ORVRunReglementDialog(group.get(), compte.get(), count, total, &choices);
    }
    // Reads the mode and its book from the account on every call, so it shows what the dialog
    // stored there. The mode must exist and have a book.
    Chequier Book(short modeID)
    {
        Mode mode;
        compte->GetModes().GetResource(modeID, &mode, sizeof mode);
        Chequier book;
        compte->GetChequiers().GetResource(mode.chequierID, &book, sizeof book);
        return book;
    }
};

TEST_F(SettleDialog, AModeWithoutBookEmptiesTheNumberAndAsksNoBookQuestion)
{
    const short cheque = AddBook("", 100, 50, 1);
    const short transfer = AddPlainMode("Virement");
    ORVRecordDialogs::ReglementChoices choices;
    choices.mode = cheque;
    std::string before;
    std::string after;
    // The second look sits in the pass after the pick, when the number has already been emptied;
    // "55" is typed only after that.
    Next({Then([&](CPRecordingDialogHost& h) { before = h.Item(10)->Text(); }, PickTitled(7, "Virement")),
          Then([&](CPRecordingDialogHost& h) { after = h.Item(10)->Text(); }, Type(10, "55")), Press(1)});
    ASSERT_TRUE(Settle(2, -30, choices));
    EXPECT_EQ(before, "0000100");
    EXPECT_EQ(after, "");
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(choices.mode, transfer);
    EXPECT_EQ(Bytes(choices.reference), "55");
    EXPECT_EQ(Book(cheque).next, 1) << "the book of a mode left is not touched";
}

TEST_F(SettleDialog, ANumberAlreadyUsedIsSkippedAndMarked)
{
    const short cheque = AddBook("", 100, 50, 1);
    Operation paid = Op(1, 3, 2026, -10, "Boucher");
    // Written with the seven digits the dialog shows, so that it matches the book's first number.
    SetPascal(paid.noCheque, "0000100");
    compte->AddMemoryOperation(paid);
    ORVRecordDialogs::ReglementChoices choices;
    choices.mode = cheque;
    std::string shown;
    Next({Then([&](CPRecordingDialogHost& h) { shown = h.Item(10)->Text(); }, Press(1))});
    ASSERT_TRUE(Settle(1, -80, choices));
    EXPECT_EQ(shown, "0000101");
    EXPECT_EQ(Bytes(choices.reference), "0000101");
    // `next` counts from 1 within the book: 100 is position 1 and 101 is position 2, so marking
    // both moves it from 1 to 3.
    EXPECT_EQ(Book(cheque).next, 3) << "the used number and the settled one are marked";
    EXPECT_TRUE(Messages().empty());
}

TEST_F(SettleDialog, TheAmountPaidTakesTheSignOfTheTotal)
{
    for (const std::string typed : {"50", "-50"}) {
        SCOPED_TRACE(typed);
        ORVRecordDialogs::ReglementChoices choices;
        std::string title;
        bool acompteEnabled = false;
        Next({Then(
                  [&](CPRecordingDialogHost& h) {
                      title = h.WindowTitle();
                      acompteEnabled = h.Item(12)->IsEnabled();
                  },
                  Type(13, typed)),
              Press(1)});
        ASSERT_TRUE(Settle(1, -80, choices));
        EXPECT_EQ(choices.montant, -50);
        EXPECT_TRUE(acompteEnabled);
        // Only the end of the title is checked: the total, with its sign.
        EXPECT_TRUE(title.ends_with(" (-80,00)")) << title;
    }
}

TEST_F(SettleDialog, WithoutModeNoPointingDateAndOkOffersTheDayAfterTheLastStatement)
{
    Operation pointed = Op(2, 3, 2026, -10, "Pain", kOpPointee);
    // The last day of a month, so that the day after, 1 April, also crosses into the next month.
    pointed.datePointe = CPGetDate(31, 3, 2026);
    compte->AddMemoryOperation(pointed);
    for (bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "yes" : "no");
        // Cleared in each round, since exactly one message is expected per run.
        alerts.shown.clear();
        alerts.answers = {yes};
        ORVRecordDialogs::ReglementChoices choices;
        std::string pointing;
        Next({Then([&](CPRecordingDialogHost& h) { pointing = h.Item(16)->Text(); }, Press(1))});
        ASSERT_TRUE(Settle(2, -80, choices));
        EXPECT_EQ(pointing, "");
        // ASSERT rather than EXPECT, because the next line reads the first message.
        ASSERT_EQ(Messages().size(), 1u);
        EXPECT_NE(Messages()[0].find("dernier relevé"), std::string::npos) << Messages()[0];
        // Refusing leaves the date at zero; accepting gives the offered day.
        EXPECT_EQ(+choices.date, yes ? +CPGetDate(1, 4, 2026) : 0u);
        // With no amount typed, the whole total is settled.
        EXPECT_EQ(choices.montant, -80);
    }
}

TEST_F(SettleDialog, UntickingTheKeptDateShowsTodayAndTheChoiceIsStored)
{
    ORVCompteListPrefs prefs;
    prefs.pointageKeepDate = true;
    prefs.pointageDate = CPGetDate(1, 3, 2026);
    // Stored in the account beforehand, because this dialog is given no prefs argument, unlike the
    // reconciliation one.
    compte->SetPrefs(prefs);
    std::string opened;
    std::string unticked;
    Next({Then([&](CPRecordingDialogHost& h) { opened = h.Item(4)->Text(); }, Tick(5, false)),
          Then([&](CPRecordingDialogHost& h) { unticked = h.Item(4)->Text(); }, Press(1))});
    ORVRecordDialogs::ReglementChoices choices;
    ASSERT_TRUE(Settle(2, 40, choices));
    EXPECT_EQ(opened, DateText(CPGetDate(1, 3, 2026)));
    EXPECT_EQ(unticked, DateText(CPGetDate(15, 3, 2026)));
    // Read again, as the local copy still holds the values from before the dialog. The date shown
    // on OK, the 15th, is stored even though it is no longer to be kept.
    compte->GetPrefs(&prefs);
    EXPECT_FALSE(prefs.pointageKeepDate);
    EXPECT_EQ(CPGetDayOfMonth(prefs.pointageDate), 15);
}

}  // namespace
