// The month combos, the scheduled-operation editor and the instalment plan
// run through scripted dialog hosts.
#include <cstring>

#include "app/editors/ORVCompteRuleDialogs.h"
#include "app/editors/ORVEmpruntPlacementEditor.h"
#include "app/editors/ORVMonthCombos.h"
#include "app/editors/ORVOpAutomatiqueDialog.h"
#include "app/records/ORVOperationAuto.h"
#include "tests/app/editors/RecordEditorTestSupport.h"

namespace {

// Drives the schedule, loan and instalment dialogs and the month combos through recording hosts,
// so that scripted steps do the typing and pressing. Each dialog takes one list of steps, queued
// with Next in the order the dialogs open, and Edit returns once the script has closed the
// schedule dialog. Steps copy what the controls show into locals, and the checks run afterwards on
// those and on the records the dialog wrote through pointers. The split lines live in the fixture
// and pass from one Edit to the next, so a looping test resets them itself.
class ScheduleDialog : public RecordEditorTest {
protected:
    // Refills mName first, so a name edited in an earlier run never leaks into this one. The
    // result is true when the script ends on an accepted OK and false when it ends on Cancel;
    // record, hasEmprunt and emprunt are both input and output.
    bool Edit(OperationAuto& record, bool& hasEmprunt, PlacementEmprunt& emprunt, const std::string& name = "Loyer")
    {
        SetPascal(mName, name);
        return ORVRunOpAutomatiqueDialog(group.get(), compte.get(), mName, &record, sousOps, &hasEmprunt, &emprunt);
    }
    // Fills what an accepted OK needs apart from the name, which Edit supplies. The limit and
    // nextDay checks depend on the date of 15 March 2024.
    static OperationAuto Schedule()
    {
        OperationAuto record;
        record.next = CPGetDate(15, 3, 2024);
        SetPascal(record.montant, "100");
        SetPascal(record.libelle, "Loyer");
        return record;
    }
    std::string Name() const { return Bytes(mName); }

    CPArray_T<short> sousOps;

private:
    // Pascal string: byte 0 is the length, which leaves room for 255 characters.
    unsigned char mName[256] = {0};
};

// Month combos -------------------------------------------------------------------

TEST_F(ScheduleDialog, EachMonthComboShowsAndReadsItsRecordsEncoding)
{
    enum Kind { kAuto, kPred, kSsPred, kTelLib };
    struct Case {
        Kind kind;
        short value;
        std::string shown;
        // What GetValue gives right after construction. It can differ from value: a kAuto 0 shows
        // the current month and reads back as -2.
        short read;
    };
    // One number means different things per class: -2 is the current month for kAuto and kPred,
    // the operation's month for kSsPred and the previous month for kTelLib. The first three turn 0
    // into another code, while kTelLib keeps 0 as its code for the next month.
    const Case cases[] = {
        {kAuto, 0, "Mois courant", -2},
        {kAuto, -3, "Mois précédent", -3},
        {kAuto, -2, "Mois courant", -2},
        {kAuto, -1, "Mois suivant", -1},
        {kAuto, 3, "Mars", 3},
        {kAuto, 12, "Décembre", 12},
        {kPred, 0, "Mois suivant", -1},
        {kPred, -2, "Mois courant", -2},
        {kSsPred, -2, "Mois opération", -2},
        {kSsPred, 0, "Mois suivant", -1},
        {kTelLib, 0, "Mois suivant", 0},
        {kTelLib, -1, "Mois courant", -1},
        {kTelLib, -2, "Mois précédent", -2},
        {kTelLib, 3, "Mars", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.kind) + " " + std::to_string(c.value));
        // A new dialog per case, so entries added by one combo cannot be counted in the next.
        CPDialog dialog(1212, nullptr, nullptr, 1, 2, 0, 0, 0);
        auto& h = *static_cast<CPRecordingDialogHost*>(dialog.GetCocoaDialogController());
        std::unique_ptr<ORVRelativeMonthComboItem> combo;
        switch (c.kind) {
            case kAuto:
                combo = std::make_unique<ORVOpAutoMonthComboItem>(&dialog, 14, 15, 0, c.value, &where, false);
                break;
            case kPred:
                combo = std::make_unique<ORVOpPredMonthComboItem>(&dialog, 14, 15, 0, c.value, &where, false);
                break;
            case kSsPred:
                combo = std::make_unique<ORVSsOpPredMonthComboItem>(&dialog, 14, 15, 0, c.value, &where, false);
                break;
            case kTelLib:
                combo = std::make_unique<ORVCompteTelLibMonthItem>(&dialog, 14, 15, 0, c.value, &where, false);
                break;
        }
        EXPECT_EQ(Shown(h, 14), c.shown);
        EXPECT_EQ(combo->GetValue(), c.read);
        // Reading -2 where 0 was given is a change of code, not an edit, so the combo must still
        // count as untouched.
        EXPECT_FALSE(combo->IsDirty());
        // Twelve months plus three relative entries. The combo is then destroyed while the dialog
        // still exists, so the list it leaves behind can be counted.
        EXPECT_EQ(h.Item(14)->EntryCount(), 15);
        combo.reset();
        EXPECT_EQ(h.Item(14)->EntryCount(), 12) << "the fixed entries go with the combo";
    }
}

TEST_F(ScheduleDialog, APickedMonthIsReadInTheRecordsEncoding)
{
    CPDialog dialog(1212, nullptr, nullptr, 1, 2, 0, 0, 0);
    auto& h = *static_cast<CPRecordingDialogHost*>(dialog.GetCocoaDialogController());
    ORVCompteTelLibMonthItem rule(&dialog, 14, 15, 0, -1, &where, false);
    // The pass is queued before WaitForAction, which plays it and returns the item acted on. The
    // test then dispatches that item itself before it reads the combo.
    h.ScriptPass([&h] { PickTitled(14, "Mois suivant")(h); });
    EXPECT_EQ(dialog.WaitForAction(), 14);
    dialog.HandleDefaultAction(14);
    EXPECT_EQ(rule.GetValue(), 0);
    rule.SetValue(3);
    EXPECT_EQ(Shown(h, 14), "Mars");
}

// The scheduled operation -----------------------------------------------------------

TEST_F(ScheduleDialog, OpensWithItsRecordAndStoresTheMonthOfZeroAsTheCurrentOne)
{
    OperationAuto record = Schedule();
    record.mois = 0;
    record.periode = 2;
    record.periodeUnit = kUnitQuarter;
    // Cleared first, so that February and November are the only months left in the filter.
    record.monthFilter = 0;
    record.SetMonthFilter(2, true);
    record.SetMonthFilter(11, true);
    bool hasEmprunt = false;
    PlacementEmprunt emprunt;
    struct Seen {
        std::string mois, unit, next;
        std::vector<long> months;
        std::vector<std::string> tabs;
        bool tiersCaption = false;
        std::string tiersText;
    } seen;
    Next({Look(
        [&](CPRecordingDialogHost& h) {
            seen.mois = Shown(h, kORVAutoMois);
            seen.unit = Shown(h, kORVAutoPeriodeUnit);
            seen.next = h.Item(kORVAutoNext)->Text();
            // The boxes are reached by adding 0 to 11 to kORVAutoJanuary, so their item numbers
            // must stay consecutive and in calendar order.
            for (short m = 0; m < 12; ++m)
                seen.months.push_back(h.Item(static_cast<short>(kORVAutoJanuary + m))->GetValue());
            for (int t = 0; t < h.Item(kORVAutoTabs)->TabCount(); ++t)
                seen.tabs.push_back(MacRomanToUtf8(h.Item(kORVAutoTabs)->TabLabel(t)));
            seen.tiersText = TextOf(h, kORVAutoTiersCaption);
        },
        kORVAutoOK)});
    ASSERT_TRUE(Edit(record, hasEmprunt, emprunt));
    EXPECT_EQ(seen.mois, "Mois courant");
    EXPECT_EQ(seen.unit, "Trimestre(s)");
    EXPECT_EQ(seen.next, DateText(CPGetDate(15, 3, 2024)));
    // Index 0 is January, so months 2 and 11 appear at indexes 1 and 10.
    EXPECT_EQ(seen.months, (std::vector<long>{0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0}));
    EXPECT_EQ(seen.tabs, (std::vector<std::string>{"Génération", "Opération"}));
    EXPECT_EQ(seen.tiersText, "Tiers");
    // The unary plus hands the macro a promoted copy instead of a reference to the record's field,
    // and a small integer then prints as a number.
    EXPECT_EQ(+record.mois, -2);
    EXPECT_EQ(+record.periode, 2);
    EXPECT_EQ(+record.periodeUnit, kUnitQuarter);
    // Schedule sets next but not nextDay; 15 is the day of 15 March 2024.
    EXPECT_EQ(+record.nextDay, 15);
    EXPECT_TRUE(record.IsValidMonth(2));
    EXPECT_FALSE(record.IsValidMonth(3));
    EXPECT_EQ(Name(), "Loyer");
    EXPECT_FALSE(hasEmprunt);
}

TEST_F(ScheduleDialog, TheConversionBoxShowsTheOppositeAndWaitsForTheAdvanceBox)
{
    OperationAuto record = Schedule();
    record.doNotConvert = 1;
    record.createBefore = 0;
    bool hasEmprunt = false;
    PlacementEmprunt emprunt;
    // These three start at values the checks reject, so a step that never ran makes the test fail.
    long shown = -1;
    bool enabledBefore = true;
    bool enabledAfter = false;
    // Then looks before it acts, so the first step sees the box before the tick and the second
    // sees it afterwards.
    Next({Then(
              [&](CPRecordingDialogHost& h) {
                  shown = h.Item(kORVAutoConvert)->GetValue();
                  enabledBefore = h.Item(kORVAutoConvert)->IsEnabled();
              },
              Tick(kORVAutoCreateBefore, true)),
          Look([&](CPRecordingDialogHost& h) { enabledAfter = h.Item(kORVAutoConvert)->IsEnabled(); }, kORVAutoOK)});
    ASSERT_TRUE(Edit(record, hasEmprunt, emprunt));
    EXPECT_EQ(shown, 0);
    EXPECT_FALSE(enabledBefore);
    EXPECT_TRUE(enabledAfter);
    // The unticked box has to come back as a true field; storing the box's own value would reverse
    // the setting.
    EXPECT_TRUE(record.doNotConvert);
    EXPECT_TRUE(record.createBefore);
}

TEST_F(ScheduleDialog, ALimitBeforeTheNextDateIsRefusedOnlyWhileTheLimitIsOn)
{
    for (const bool limitOn : {true, false}) {
        SCOPED_TRACE(limitOn);
        // Both runs share the fixture's alerts; without this the second would still hold the first
        // one's message.
        alerts.shown.clear();
        OperationAuto record = Schedule();
        bool hasEmprunt = false;
        PlacementEmprunt emprunt;
        std::vector<ScriptedHostFactory::Step> steps = {Type(kORVAutoDateLimit, "01/03/2024")};
        if (limitOn)
            steps.push_back(Tick(kORVAutoHasDateLimit, true));
        steps.push_back(Press(kORVAutoOK));
        // A refused OK leaves the dialog open, so this run needs a Cancel to end. With the limit
        // off, OK closes the dialog and a further step would have nothing to act on.
        if (limitOn)
            steps.push_back(Press(kORVAutoCancel));
        Next(steps);
        EXPECT_EQ(Edit(record, hasEmprunt, emprunt), !limitOn);
        if (limitOn) {
            ASSERT_EQ(Messages().size(), 1u);
            EXPECT_NE(Messages()[0].find("La date doit être supérieure ou égale au"), std::string::npos)
                << Messages()[0];
            EXPECT_EQ(+record.dateLimit, 0u) << "nothing written";
        } else {
            EXPECT_TRUE(Messages().empty());
            EXPECT_FALSE(record.hasDateLimit);
            // The typed date is kept even though its flag is off.
            EXPECT_EQ(+record.dateLimit, CPGetDate(1, 3, 2024));
        }
    }
}

TEST_F(ScheduleDialog, AnAcceptedLoanFillsTheScheduleAndOnlyOkKeepsIt)
{
    for (const bool ok : {false, true}) {
        SCOPED_TRACE(ok);
        OperationAuto record = Schedule();
        // Compared byte for byte after Cancel, which covers fields that no other check names.
        const OperationAuto before = record;
        sousOps.Clear();
        sousOps.AddItem(7);
        sousOps.AddItem(3);
        bool hasEmprunt = false;
        PlacementEmprunt emprunt;
        emprunt.taux = 5;
        struct Seen {
            std::string periode, unit, limit, type, montant;
            long limitOn = 0;
            bool cancelOffered = true;
        } seen;
        // This script belongs to the schedule dialog, which opens first. Its loan button opens the
        // second dialog while the first is still running, so the loan's script is queued after it.
        // Tab 1 is the second tab, "Opération".
        Next({[](CPRecordingDialogHost& h) { h.Item(kORVAutoTabs)->UserSelectTab(1); }, Press(kORVAutoEmprunt),
              Look(
                  [&](CPRecordingDialogHost& h) {
                      seen.periode = h.Item(kORVAutoPeriode)->Text();
                      seen.unit = Shown(h, kORVAutoPeriodeUnit);
                      seen.limitOn = h.Item(kORVAutoHasNbrLimit)->GetValue();
                      seen.limit = h.Item(kORVAutoNumberLimit)->Text();
                      seen.type = Shown(h, kORVAutoDebCred);
                      seen.montant = h.Item(kORVAutoMontant)->Text();
                  },
                  ok ? kORVAutoOK : kORVAutoCancel)});
        // The loan dialog: 100 000 at 5 % a year over 15 years.
        Next({Then([&](CPRecordingDialogHost& h) { seen.cancelOffered = Visible(h, kORVPlemCancel); },
                   Type(kORVPlemLoanDuration, "15")),
              Press(kORVPlemCompute), Press(kORVPlemOK)});
        EXPECT_EQ(Edit(record, hasEmprunt, emprunt), ok);
        EXPECT_FALSE(seen.cancelOffered);
        EXPECT_EQ(seen.periode, "1");
        EXPECT_EQ(seen.unit, "Mois");
        EXPECT_EQ(seen.limitOn, 1);
        // Fifteen years of monthly payments make 15 x 12 = 180. At 5 % / 12 a month, 100 000
        // repaid over 180 months costs 790.79 each time.
        EXPECT_EQ(seen.limit, "180");
        EXPECT_EQ(seen.type, "Dépense");
        EXPECT_EQ(seen.montant, "790,79");
        short first = 0;
        sousOps.GetArrayItem(1, &first);
        EXPECT_EQ(sousOps.GetNumItems(), 2u);
        EXPECT_EQ(first, 7) << "the split lines pass through";
        if (ok) {
            EXPECT_TRUE(hasEmprunt);
            EXPECT_EQ(+emprunt.duree, 15);
            EXPECT_NEAR(emprunt.resultat, 790.79, 0.005);
            EXPECT_EQ(+record.periodeUnit, kUnitMonth);
            EXPECT_EQ(+record.numberLimit, 180);
            EXPECT_EQ(Bytes(record.montant), "790,79");
            EXPECT_EQ(+record.next, before.next) << "the next date stays";
        } else {
            // The loan was accepted in its own dialog, yet the outer Cancel drops it: 12 and 0 are
            // what a new PlacementEmprunt holds, as the test sets only its rate.
            EXPECT_FALSE(hasEmprunt);
            EXPECT_EQ(+emprunt.duree, 12);
            EXPECT_EQ(+emprunt.resultat, 0);
            EXPECT_EQ(std::memcmp(&record, &before, sizeof record), 0);
        }
    }
}

TEST_F(ScheduleDialog, ALinkedScheduleKeepsItsLoanWithoutOpeningIt)
{
    OperationAuto record = Schedule();
    bool hasEmprunt = true;
    PlacementEmprunt emprunt;
    emprunt.montant = 5000;
    emprunt.resultat = 120;
    // Only one script is queued, because the loan dialog is not expected to open.
    Next({Press(kORVAutoOK)});
    ASSERT_TRUE(Edit(record, hasEmprunt, emprunt));
    EXPECT_TRUE(hasEmprunt);
    EXPECT_EQ(+emprunt.montant, 5000);
    EXPECT_EQ(+emprunt.resultat, 120);
}

TEST_F(ScheduleDialog, AnEmptyNameOrAmountKeepsTheDialogOpen)
{
    OperationAuto record = Schedule();
    bool hasEmprunt = false;
    PlacementEmprunt emprunt;
    // Each refused OK adds one message and lets the script go on. The amount is repaired before
    // the name is emptied, so the second refusal can only come from the name. The last Cancel
    // drops the typed 12, which is why the record still holds 100.
    Next({Type(kORVAutoMontant, ""), Press(kORVAutoOK), Type(kORVAutoMontant, "12"), Type(kORVAutoName, ""),
          Press(kORVAutoOK), Press(kORVAutoCancel)});
    EXPECT_FALSE(Edit(record, hasEmprunt, emprunt));
    EXPECT_EQ(Messages(), (std::vector<std::string>{"Cette zone de texte est obligatoire.",
                                                    "Cette zone de texte est obligatoire."}));
    EXPECT_EQ(Bytes(record.montant), "100");
}

// The instalment plan ------------------------------------------------------------------

TEST_F(ScheduleDialog, TheInstalmentPlanNeedsADateAndTwoInstalments)
{
    CPDate date = CPGetDate(10, 4, 2026);
    short step = 1;
    TimeUnit unit = kUnitMonth;
    short count = 1;
    std::vector<bool> enabled;
    auto look = [&](CPRecordingDialogHost& h) { enabled.push_back(h.Item(kORVEchelonOK)->IsEnabled()); };
    Next({Then(look, Type(kORVEchelonCount, "3")), Then(look, Type(kORVEchelonDate, "")),
          Then(look, Type(kORVEchelonDate, "12/04/2026")), Then(look, PickTitled(kORVEchelonUnit, "Semaine(s)")),
          Then(look, Press(kORVEchelonOK))});
    ASSERT_TRUE(ORVRunEchelonnementDialog(&date, &step, &unit, &count));
    // Each look runs before its own step's action, so it sees the result of the step before: count
    // 1 is refused, count 3 accepted, an empty date refused, the new date accepted, and the change
    // of unit leaves OK enabled.
    EXPECT_EQ(enabled, (std::vector<bool>{false, true, false, true, true}));
    EXPECT_EQ(date, CPGetDate(12, 4, 2026));
    EXPECT_EQ(count, 3);
    EXPECT_EQ(unit, kUnitWeek);
}

}  // namespace
