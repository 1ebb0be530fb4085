// The editors of predefined operations and split lines, bank-label rules
// and simulation lines run through scripted dialog hosts.
#include <cstring>

#include "app/application/ORVResourceSets.h"
#include "app/editors/ORVCompteRuleDialogs.h"
#include "app/editors/ORVEmpruntPlacementEditor.h"
#include "app/editors/ORVPredefinieDialogs.h"
#include "app/records/ORVOperationAuto.h"
#include "tests/app/editors/RecordEditorTestSupport.h"

namespace {

// These tests run the template dialogs through free functions that open, play and close a dialog
// in one call. Next queues the passes of one dialog beforehand, and where a dialog opens a second
// one, a second Next supplies its passes, in opening order. The functions return true on OK and
// false on cancel, and they write results into the caller's name buffer, record and id array. The
// tests therefore check both what the controls showed during a pass and what those arguments hold
// afterwards.
class TemplateDialog : public RecordEditorTest {
protected:
    void SetName(const std::string& text) { SetPascal(name, text); }
    // The label goes into both the record and the resource name. The returned id is what a
    // predefined operation's list refers to.
    short AddSplitLine(const std::string& label)
    {
        SousOpPredefinie record;
        SetPascal(record.libelle, label);
        const short id = compte->GetSousOpPredefinies().GetUniqueID();
        compte->GetSousOpPredefinies().AddResource(id, PStr(label).bytes, &record, sizeof record, nullptr);
        return id;
    }
    // CPArray_T counts its items from 1 to GetNumItems() inclusive. The copy into a vector lets a
    // test compare content and order with a single ==.
    static std::vector<short> Ids(const CPArray_T<short>& ids)
    {
        std::vector<short> out;
        for (unsigned int n = 1; n <= ids.GetNumItems(); ++n) {
            short id = 0;
            ids.GetArrayItem(n, &id);
            out.push_back(id);
        }
        return out;
    }

    // A Pascal string: one length byte and up to 255 characters. It is both input and output, as
    // the dialogs may write the edited name back into it.
    unsigned char name[256] = {0};
};

// Predefined operations ------------------------------------------------------------

TEST_F(TemplateDialog, AnAskedDateHidesTheFieldAndKeepsItsDate)
{
    SetName("Courses");
    OpPredefinie record;
    // The box means "has a date", the reverse of askForDate, so a record that asks for its date
    // opens with the box off.
    record.askForDate = 1;
    record.date = CPGetDate(5, 2, 2026);
    // 0 is shown as the next month and comes back from OK as -1, so a plain OK already changes
    // this field.
    record.mois = 0;
    CPArray_T<short> sousOps;
    struct Seen {
        long box = 1;
        // The starting values are the opposite of what is expected, so a pass that never ran would
        // fail the test. The other Seen structs follow the same idea.
        bool field = true, frame = false;
        std::string mois;
    } seen;
    Next({Look(
        [&](CPRecordingDialogHost& h) {
            seen.box = h.Item(kORVPredHasDate)->GetValue();
            seen.field = Visible(h, kORVPredDate);
            seen.frame = Visible(h, kORVPredDateFrame);
            seen.mois = Shown(h, kORVPredMois);
        },
        kORVPredOK)});
    ASSERT_TRUE(ORVRunOpPredefinieDialog(group.get(), compte.get(), name, &record, sousOps));
    EXPECT_EQ(seen.box, 0);
    EXPECT_FALSE(seen.field);
    EXPECT_TRUE(seen.frame);
    EXPECT_EQ(seen.mois, "Mois suivant");
    EXPECT_TRUE(record.askForDate);
    // The field is hidden but the date behind it is kept. Storing must not reset it just because
    // the operation asks for its date.
    EXPECT_EQ(+record.date, CPGetDate(5, 2, 2026));
    EXPECT_EQ(+record.mois, -1);
}

TEST_F(TemplateDialog, AZeroOperationShowsAndStoresZeroAndAnAskedAmountDisablesIt)
{
    SetName("Virement");
    OpPredefinie record;
    record.askForMontant = 0;
    // A formula that OK has to replace: once the zero box is ticked, "0,00" is stored in its
    // place.
    SetPascal(record.montant, "12*3");
    CPArray_T<short> sousOps;
    struct Seen {
        bool zero = false, formula = true;
        std::string zeroText;
        bool fictiveEnabled = true, functionsEnabled = true;
    } seen;
    // The order matters: the zero display is read after the first tick and before the amount box
    // is cleared, because clearing it disables the controls read in the last pass.
    Next({Tick(kORVPredFictive, true),
          Then(
              [&](CPRecordingDialogHost& h) {
                  seen.zero = Visible(h, kORVPredZero);
                  seen.formula = Visible(h, kORVPredMontant);
                  seen.zeroText = h.Item(kORVPredZero)->Text();
              },
              Tick(kORVPredHasMontant, false)),
          Look(
              [&](CPRecordingDialogHost& h) {
                  seen.fictiveEnabled = h.Item(kORVPredFictive)->IsEnabled();
                  seen.functionsEnabled = h.Item(kORVPredFunctions)->IsEnabled();
              },
              kORVPredCancel)});
    EXPECT_FALSE(ORVRunOpPredefinieDialog(group.get(), compte.get(), name, &record, sousOps));
    EXPECT_TRUE(seen.zero);
    EXPECT_FALSE(seen.formula);
    EXPECT_EQ(seen.zeroText, "0,00");
    EXPECT_FALSE(seen.fictiveEnabled);
    EXPECT_FALSE(seen.functionsEnabled);
    EXPECT_FALSE(record.fictive) << "cancel writes nothing";

    // Runs on the same record. The cancelled run left it untouched, so the amount box is on again
    // and the zero box can be ticked.
    Next({Tick(kORVPredFictive, true), Press(kORVPredOK)});
    ASSERT_TRUE(ORVRunOpPredefinieDialog(group.get(), compte.get(), name, &record, sousOps));
    EXPECT_TRUE(record.fictive);
    EXPECT_EQ(Bytes(record.montant), "0,00");
    EXPECT_FALSE(record.askForMontant);
}

TEST_F(TemplateDialog, TheSplitLineIdsComeBackExistingOnceInSetOrder)
{
    SetName("Salaire");
    const short first = AddSplitLine("Net");
    const short second = AddSplitLine("Primes");
    // Exists in the set but is not in the list, so it must not turn up in the result.
    AddSplitLine("Autre");
    OpPredefinie record;
    SetPascal(record.montant, "10");
    CPArray_T<short> sousOps;
    // Covers a wrong order, an id that none of the added lines is meant to have, and a duplicate.
    // The braces in short{99} give the list a single element type, without which the loop would
    // not compile.
    for (const short id : {second, short{99}, first, first})
        sousOps.AddItem(id);
    Next({Press(kORVPredOK)});
    ASSERT_TRUE(ORVRunOpPredefinieDialog(group.get(), compte.get(), name, &record, sousOps));
    // The order is that of the set, where first was added before second, and not that of the array
    // passed in.
    EXPECT_EQ(Ids(sousOps), (std::vector<short>{first, second}));
}

// Predefined split lines --------------------------------------------------------------

TEST_F(TemplateDialog, ASplitLineOfTheOperationsTypeKeepsIt)
{
    SetName("Part");
    SousOpPredefinie record;
    record.debCred = kMontantNeither;
    struct Seen {
        long box = 1;
        std::string type;
        bool frame = false, combo = true;
    } seen;
    Next({Look(
        [&](CPRecordingDialogHost& h) {
            seen.box = h.Item(kORVSsPredHasType)->GetValue();
            seen.type = Shown(h, kORVSsPredType);
            seen.frame = Visible(h, kORVSsPredTypeFrame);
            seen.combo = Visible(h, kORVSsPredType);
        },
        kORVSsPredOK)});
    ASSERT_TRUE(ORVRunSousOpPredefinieDialog(compte.get(), name, &record));
    EXPECT_EQ(seen.box, 0);
    // The hidden combo still stands on an entry. What OK stores must follow the box, or the line
    // would turn into a plain expense.
    EXPECT_EQ(seen.type, "Dépense");
    EXPECT_TRUE(seen.frame);
    EXPECT_FALSE(seen.combo);
    EXPECT_EQ(+record.debCred, kMontantNeither);
}

TEST_F(TemplateDialog, TheTextBesideABoxTicksItWithoutMovingTheFocus)
{
    SetName("Part");
    SousOpPredefinie record;
    // A set flag means "as the operation", so its box starts off, and ticking the box clears the
    // flag when OK stores the record.
    record.opTva = 1;
    record.opTiers = 1;
    struct Seen {
        long tva = 0;
        int tvaSelectsAfterText = -1, tvaSelectsAfterBox = -1, tiersSelects = -1;
        bool tvaCombo = false;
    } seen;
    int start = 0;
    int nameSelects = 0;
    // The count is taken before the tab changes and turned into a difference in the next pass, so
    // selections made while the dialog opened do not matter.
    Next({Then([&](CPRecordingDialogHost& h) { nameSelects = h.Item(kORVSsPredName)->selectCount; },
               [](CPRecordingDialogHost& h) { h.Item(kORVSsPredTabs)->UserSelectTab(1); }),
          Then(
              [&](CPRecordingDialogHost& h) {
                  start = h.Item(kORVSsPredTva)->selectCount;
                  nameSelects = h.Item(kORVSsPredName)->selectCount - nameSelects;
              },
              Press(static_cast<short>(kORVSsPredHasTva + 1))),
          Then(
              [&](CPRecordingDialogHost& h) {
                  // The item pressed was the text, whose id is the box's plus one. It must tick
                  // the box and show the combo just as the box would, but without selecting the
                  // combo.
                  seen.tva = h.Item(kORVSsPredHasTva)->GetValue();
                  seen.tvaCombo = Visible(h, kORVSsPredTva);
                  seen.tvaSelectsAfterText = h.Item(kORVSsPredTva)->selectCount - start;
                  // Holds the count before the tick for now. The next pass subtracts it, leaving
                  // the number of selections the tick caused.
                  seen.tiersSelects = h.Item(kORVSsPredTiers)->selectCount;
              },
              Tick(kORVSsPredHasTiers, true)),
          Look(
              [&](CPRecordingDialogHost& h) {
                  seen.tiersSelects = h.Item(kORVSsPredTiers)->selectCount - seen.tiersSelects;
              },
              kORVSsPredOK)});
    ASSERT_TRUE(ORVRunSousOpPredefinieDialog(compte.get(), name, &record));
    EXPECT_EQ(nameSelects, 1) << "on the second tab with none of its boxes on, the name is selected";
    EXPECT_EQ(seen.tva, 1);
    EXPECT_TRUE(seen.tvaCombo);
    EXPECT_EQ(seen.tvaSelectsAfterText, 0) << "the focus stays";
    EXPECT_EQ(seen.tiersSelects, 1) << "ticking the box itself moves the focus to its combo";
    EXPECT_FALSE(record.opTva);
    EXPECT_FALSE(record.opTiers);
    // Its box was never touched, so the flag stays set. Ticking one box must not clear the flags
    // of the others.
    EXPECT_TRUE(record.opAffaire);
}

// Bank-label rules ----------------------------------------------------------------------

TEST_F(TemplateDialog, ARuleNameSplitsAtItsFirstBackslashAndJoinsWithOne)
{
    // stored is the name passed in, begin and word are what the two fields show, and written is
    // the name after OK.
    struct Case {
        std::string stored, begin, word, written;
    };
    const Case cases[] = {{"CARTE X", "CARTE X", "", "CARTE X\\"},
                          {"PRLV\\", "PRLV", "", "PRLV\\"},
                          {"PRLV\\SEPA\\EDF", "PRLV", "SEPA\\EDF", "PRLV\\SEPA\\EDF"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        SetName(c.stored);
        LibelleTelematique record;
        std::string begin;
        std::string word;
        Next({Look(
            [&](CPRecordingDialogHost& h) {
                begin = h.Item(kORVTelLibBegin)->Text();
                word = h.Item(kORVTelLibWord)->Text();
            },
            kORVTelLibOK)});
        ASSERT_TRUE(ORVRunTelLibelleDialog(compte.get(), name, &record));
        EXPECT_EQ(begin, c.begin);
        EXPECT_EQ(word, c.word);
        // OK joins the fields with a backslash even when the word is empty, so "CARTE X" comes
        // back as "CARTE X\". Only the first backslash separates: "PRLV\SEPA\EDF" keeps its second
        // one inside the word and returns unchanged.
        EXPECT_EQ(Bytes(name), c.written);
    }
}

TEST_F(TemplateDialog, ARuleNameStopsAt255Characters)
{
    // 200 + 1 + 54 = 255 characters, the most the length byte of a Pascal string can hold.
    SetName(std::string(200, 'A') + "\\" + std::string(54, 'B'));
    LibelleTelematique record;
    Next({Type(kORVTelLibWord, std::string(100, 'C')), Press(kORVTelLibOK)});
    ASSERT_TRUE(ORVRunTelLibelleDialog(compte.get(), name, &record));
    // The beginning and the backslash are kept whole and the word gives way: of the 100 characters
    // typed, 255 - 200 - 1 = 54 remain.
    EXPECT_EQ(Bytes(name), std::string(200, 'A') + "\\" + std::string(54, 'C'));
}

TEST_F(TemplateDialog, ARuleStoresItsMonthAndDropsTheHiddenRows)
{
    SetName("CB");
    LibelleTelematique record;
    // In a rule, -1 shows as the current month, whereas a predefined operation shows its -1 as the
    // next one. The two records do not share a coding.
    record.mois = -1;
    struct Seen {
        std::string mois;
        bool tiersCaption = false, affectationCaption = true, tvaRow = true;
        Rect ok{}, tiersCaptionRect{};
    } seen;
    Next({Then(
              [&](CPRecordingDialogHost& h) {
                  seen.mois = Shown(h, kORVTelLibMois);
                  seen.tiersCaption = Visible(h, kORVTelLibTiersCaption);
                  seen.affectationCaption = Visible(h, kORVTelLibAffectationCaption);
                  seen.tvaRow = Visible(h, 28);
                  // Positions are read while the dialog is up, after it has closed the gaps left
                  // by the hidden rows.
                  seen.tiersCaptionRect = h.Item(kORVTelLibTiersCaption)->GetRect();
                  seen.ok = h.Item(kORVTelLibOK)->GetRect();
              },
              PickTitled(kORVTelLibMois, "Mars")),
          Press(kORVTelLibOK)});
    ASSERT_TRUE(ORVRunTelLibelleDialog(compte.get(), name, &record));
    EXPECT_EQ(seen.mois, "Mois courant");
    EXPECT_TRUE(seen.tiersCaption);
    EXPECT_FALSE(seen.affectationCaption);
    EXPECT_FALSE(seen.tvaRow);
    // A named month is stored as its number counted from 1, so "Mars" gives 3.
    EXPECT_EQ(+record.mois, 3);
    // The "Tiers" caption stands on the third party's row, and the buttons
    // came up above where the hidden rows were.
    CPDialog described(1212, nullptr, nullptr, 1, 2, 0, 0, 0);
    Rect affectation;
    Rect ok;
    // This second dialog is only built, never run, so its rectangles are the places the
    // description gives before any row is hidden.
    described.GetItemRect(kORVTelLibAffectationCaption, &affectation);
    described.GetItemRect(kORVTelLibOK, &ok);
    EXPECT_EQ(seen.tiersCaptionRect.top, affectation.top);
    EXPECT_LT(seen.ok.top, ok.top);
}

// Simulation lines ---------------------------------------------------------------------

class SimulationDialog : public TemplateDialog {
protected:
    // A valid amount is all that the dialog needs to accept OK here. The tests change only the
    // fields they are about.
    static Simulation Line()
    {
        Simulation record;
        SetPascal(record.montant, "50");
        return record;
    }
    // The loan dialog's passes: a monthly investment of 200 over 5 years.
    void MonthlyInvestment()
    {
        // Must be queued after the simulation dialog's own passes, since that dialog opens first.
        // The duration is typed as 5 and then switched to years, and Compute comes before OK so
        // that the result handed back belongs to these entries.
        Next({PickTitled(kORVPlemKind, "Placement mensuel"), Type(kORVPlemAmount, "200"), Type(kORVPlemDuration, "5"),
              Press(kORVPlemDurationYears), Press(kORVPlemCompute), Press(kORVPlemOK)});
    }
};

TEST_F(SimulationDialog, ALineWithoutNextDateIsAccepted)
{
    SetName("Epargne");
    Simulation record = Line();
    // 0 stands for no date. It must pass OK without a message and be stored as 0, not replaced by
    // some default day.
    record.next = 0;
    Next({Press(kORVSimuOK)});
    ASSERT_TRUE(ORVRunSimulationDialog(group.get(), compte.get(), name, &record));
    EXPECT_EQ(+record.next, 0u);
    // The day is derived from the date even when there is none, so it is whatever CPGetDayOfMonth
    // gives for 0.
    EXPECT_EQ(+record.nextDay, CPGetDayOfMonth(0));
    EXPECT_TRUE(Messages().empty());
}

TEST_F(SimulationDialog, ALinkedInvestmentFillsTheLineAndIsStoredOnOk)
{
    SetName("Epargne");
    Simulation record = Line();
    struct Seen {
        std::string periode, unit, limit, type, montant;
        long limitOn = 0;
    } seen;
    // Pressing the link button opens the loan dialog and comes back once that is closed. The
    // second pass therefore sees the line as the loan has filled it.
    Next({Press(kORVSimuEmprunt), Look(
                                      [&](CPRecordingDialogHost& h) {
                                          seen.periode = h.Item(kORVSimuPeriode)->Text();
                                          seen.unit = Shown(h, kORVSimuPeriodeUnit);
                                          seen.limitOn = h.Item(kORVSimuHasNbrLimit)->GetValue();
                                          seen.limit = h.Item(kORVSimuNumberLimit)->Text();
                                          seen.type = Shown(h, kORVSimuDebCred);
                                          seen.montant = h.Item(kORVSimuMontant)->Text();
                                      },
                                      kORVSimuOK)});
    MonthlyInvestment();
    ORVPlacementEmpruntSet& loans = compte->GetPlacementsEmprunts();
    ASSERT_TRUE(ORVRunSimulationDialog(group.get(), compte.get(), name, &record));
    EXPECT_EQ(seen.periode, "1");
    EXPECT_EQ(seen.unit, "Mois");
    EXPECT_EQ(seen.limitOn, 1);
    // One instalment a month over 5 years: 5 * 12 = 60.
    EXPECT_EQ(seen.limit, "60");
    EXPECT_EQ(seen.type, "Dépense");
    // This is the loan dialog's computed result. It replaces the 50 the line started with, and it
    // is neither the monthly 200 nor the plain sum of 60 * 200 = 12 000.
    EXPECT_EQ(seen.montant, "13 618,00");
    EXPECT_EQ(+record.numberLimit, 60);
    EXPECT_EQ(Bytes(record.montant), "13 618,00");
    // A hard stop, because the id is used for the lookups below and 0 means that no loan is
    // linked.
    ASSERT_NE(+record.placementEmpruntID, 0);
    ASSERT_TRUE(loans.ResourceExists(record.placementEmpruntID));
    PlacementEmprunt stored;
    loans.GetResource(record.placementEmpruntID, &stored);
    EXPECT_EQ(+stored.type, kORVPlacementMensuel);
    EXPECT_EQ(+stored.montant, 200);
    unsigned char loanName[256];
    loans.GetResourceName(record.placementEmpruntID, loanName);
    // The stored loan takes the name of the simulation line.
    EXPECT_EQ(Bytes(loanName), "Epargne");

    // Linked again: the same loan, rewritten under its id.
    const short id = record.placementEmpruntID;
    Next({Press(kORVSimuEmprunt), Press(kORVSimuOK)});
    Next({Type(kORVPlemAmount, "300"), Press(kORVPlemCompute), Press(kORVPlemOK)});
    ASSERT_TRUE(ORVRunSimulationDialog(group.get(), compte.get(), name, &record));
    EXPECT_EQ(+record.placementEmpruntID, id);
    loans.GetResource(id, &stored);
    EXPECT_EQ(+stored.montant, 300);
    // Still one loan: a second link that stored under a new id would leave the first one behind,
    // with no line pointing to it.
    EXPECT_EQ(loans.GetResourcesCount(), 1);
}

TEST_F(SimulationDialog, TheKindOfTheLinkedLoanChoosesExpenseOrReceipt)
{
    struct Case {
        PlacementEmpruntType type;
        std::string shown;
    };
    for (const Case& c : {Case{kORVPlacementSimple, "Dépense"}, Case{kORVPlacementMensuel, "Dépense"},
                          Case{kORVPlacementRevenus, "Recette"}, Case{kORVEmprunt, "Dépense"}}) {
        SCOPED_TRACE(int{c.type});
        SetName("Ligne");
        Simulation record = Line();
        record.debCred = c.shown == "Recette" ? kMontantDebit : kMontantCredit;  // each link changes it
        std::string shown;
        Next({Press(kORVSimuEmprunt),
              Look([&](CPRecordingDialogHost& h) { shown = Shown(h, kORVSimuDebCred); }, kORVSimuCancel)});
        // The kind is picked by its value, so the test does not depend on the titles. Capturing c
        // by reference is fine, as the passes are played before this turn of the loop ends.
        Next({[&c](CPRecordingDialogHost& h) { h.Item(kORVPlemKind)->UserSetValue(c.type); }, Press(kORVPlemOK)});
        EXPECT_FALSE(ORVRunSimulationDialog(group.get(), compte.get(), name, &record));
        // Only the investment that pays out an income gives a receipt. The other two investments
        // and the loan are money leaving the account.
        EXPECT_EQ(shown, c.shown);
    }
}

TEST_F(SimulationDialog, CancellingAfterALinkWritesNothing)
{
    SetName("Epargne");
    Simulation record = Line();
    // Taken before the run, to compare the record byte by byte afterwards, the loan id included.
    const Simulation before = record;
    Next({Press(kORVSimuEmprunt), Press(kORVSimuCancel)});
    // The loan dialog itself ends with OK. That alone must not store anything: the loan waits for
    // the OK of the simulation dialog, which is cancelled here.
    MonthlyInvestment();
    EXPECT_FALSE(ORVRunSimulationDialog(group.get(), compte.get(), name, &record));
    EXPECT_EQ(std::memcmp(&record, &before, sizeof record), 0);
    // A loan stored too early would stay in the set without a line that refers to it.
    EXPECT_EQ(compte->GetPlacementsEmprunts().GetResourcesCount(), 0);
}

}  // namespace
