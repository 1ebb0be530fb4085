// The payment-mode editor: the rule pop-ups with their fourth entry, the
// parts each kind of mode enables and the defaults it sets, the cheque-book
// link, the card's expiry completed from a month and a year, and the rules
// stored as shown.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/editors/ORVCompteModeDialog.h"
#include "app/records/ORVCompteRecords.h"
#include "tests/app/editors/RecordEditorTestSupport.h"

namespace {

// Title the pop-up gives a deferred rule, type 2, whose MonthDay is -1. The same type with a
// MonthDay of 31 shows plain "Différé", as the credit card test expects.
constexpr const char* kLastDayRule = "Différé le dernier jour ouvré du mois";
// The items of one side are numbered from its tick box: kORVModeDebit is the box itself, and the
// rule pop-up, the day and the stop day lie at fixed offsets from it. The credit side uses the
// same offsets from kORVModeCredit.
constexpr short kDebitRule = kORVModeDebit + kORVModeSideRule;
constexpr short kCreditRule = kORVModeCredit + kORVModeSideRule;

class ModeDialog : public RecordEditorTest {
protected:
    // Runs the editor on the fixture's account and returns whether it was accepted. The steps must
    // be queued with Next() first, and the outcome is read from the same mode object.
    bool Edit(Mode& mode)
    {
        unsigned char name[256];
        SetPascal(name, "Carte");
        return ORVRunModeDialog(*compte, name, &mode, &where);
    }
    // The two numbers go in through Types.Differed whatever the type, and ExpectRule reads them
    // back the same way, so immediate and relative rules are compared on the same two fields.
    static ModeTypeInfo Rule(bool enabled, int type, short first, short second)
    {
        ModeTypeInfo info;
        info.Enabled = enabled;
        info.ModeType = static_cast<TypeOfDebitCredit>(type);
        info.Types.Differed.MonthDay = first;
        info.Types.Differed.StopDay = second;
        return info;
    }
    static void ExpectRule(const ModeTypeInfo& info, bool enabled, int type, short first, short second)
    {
        // Enabled is compared with zero so that a nonzero flag counts as true. The unary plus and
        // short{} below pass gtest a plain value instead of a reference to the field.
        EXPECT_EQ(info.Enabled != 0, enabled);
        EXPECT_EQ(+info.ModeType, type);
        EXPECT_EQ(short{info.Types.Differed.MonthDay}, first);
        EXPECT_EQ(short{info.Types.Differed.StopDay}, second);
    }
};

TEST_F(ModeDialog, TheLastWorkingDayRuleShowsItsStopDayInTheDaysPlace)
{
    Mode mode;
    mode.debitModeType = Rule(true, 2, -1, 20);
    std::string shown;
    // The three visibility flags start opposite to what is expected, so a callback that never ran
    // fails the test. The two left edges start equal and prove something only together with them.
    bool dayShown = true;
    bool dayLabelShown = true;
    bool stopShown = false;
    std::string stop;
    short stopLeft = 0;
    short dayLabelLeft = 0;
    Next({Look(
              [&](CPRecordingDialogHost& h) {
                  shown = Shown(h, kDebitRule);
                  dayShown = Visible(h, kORVModeDebit + kORVModeSideDay);
                  dayLabelShown = Visible(h, kORVModeDebit + kORVModeSideDayLabel);
                  stopShown =
                      Visible(h, kORVModeDebit + kORVModeSideStopLabel) && Visible(h, kORVModeDebit + kORVModeSideStop);
                  stop = TextOf(h, kORVModeDebit + kORVModeSideStop);
                  stopLeft = h.Item(kORVModeDebit + kORVModeSideStopLabel)->GetRect().left;
                  dayLabelLeft = h.Item(kORVModeDebit + kORVModeSideDayLabel)->GetRect().left;
              },
              kORVModeName),
          Press(kORVModeOK)});
    ASSERT_TRUE(Edit(mode));
    EXPECT_EQ(shown, kLastDayRule);
    EXPECT_FALSE(dayShown);
    EXPECT_FALSE(dayLabelShown);
    EXPECT_TRUE(stopShown);
    EXPECT_EQ(stop, "20");
    // The stop day's label takes over the left edge of the hidden day label, so no gap stays where
    // the day was.
    EXPECT_EQ(stopLeft, dayLabelLeft);
    // The -1 must survive the round trip: the hidden day field must not put a number of its own in
    // its place.
    ExpectRule(mode.debitModeType, true, 2, -1, 20);
}

TEST_F(ModeDialog, ACreditCardGetsDeferredRulesAndTheCardTabWithoutChequeBookOrTransfer)
{
    // With a book in the account, the greyed cheque-book list cannot be put down to there being
    // nothing to choose.
    AddBook("", 1000, 25, 1);
    Mode mode;
    // Both links start ticked, so the zeros read later show that choosing the type cleared them.
    mode.askForChequier = true;
    mode.askForVirement = true;
    std::vector<std::string> rules;
    std::vector<std::string> days;
    std::vector<bool> enabled;
    std::vector<long> boxes;
    Next({PickTitled(kORVModeType, "Carte de crédit"),
          Look(
              [&](CPRecordingDialogHost& h) {
                  rules = {Shown(h, kDebitRule), Shown(h, kCreditRule)};
                  days = {TextOf(h, kORVModeDebit + kORVModeSideDay), TextOf(h, kORVModeDebit + kORVModeSideStop),
                          TextOf(h, kORVModeCredit + kORVModeSideDay), TextOf(h, kORVModeCredit + kORVModeSideStop)};
                  // The order here is that of the expected vector: the choices beside the
                  // cheque-book and transfer boxes are greyed, while the card holder's field and
                  // the credit rule are usable.
                  enabled = {h.Item(kORVModeChequier + 1)->IsEnabled(), h.Item(kORVModeVirement + 1)->IsEnabled(),
                             h.Item(kORVModeTitulaire)->IsEnabled(), h.Item(kCreditRule)->IsEnabled()};
                  boxes = {h.Item(kORVModeChequier)->GetValue(), h.Item(kORVModeVirement)->GetValue(),
                           h.Item(kORVModeDebit)->GetValue(), h.Item(kORVModeCredit)->GetValue()};
              },
              kORVModeName),
          Press(kORVModeOK)});
    ASSERT_TRUE(Edit(mode));
    EXPECT_EQ(rules, (std::vector<std::string>{"Différé", "Différé"}));
    EXPECT_EQ(days, (std::vector<std::string>{"31", "25", "31", "25"}));
    EXPECT_EQ(enabled, (std::vector<bool>{false, false, true, true}));
    EXPECT_EQ(boxes, (std::vector<long>{0, 0, 1, 1}));
    EXPECT_EQ(+mode.type, +kModeCarteCredit);
    // Both sides come out enabled as type 2 with day 31 and stop day 25, though the test set
    // neither: the values are those the type change put in the dialog.
    ExpectRule(mode.debitModeType, true, 2, 31, 25);
    ExpectRule(mode.creditModeType, true, 2, 31, 25);
    EXPECT_FALSE(mode.askForChequier);
    EXPECT_EQ(short{mode.chequierID}, 0);
    EXPECT_FALSE(mode.askForVirement);
}

TEST_F(ModeDialog, TheChequeBookLinkIsAskedAtEntryFixedOrNone)
{
    AddBook("", 1000, 25, 1);
    // Positions in the set count from 1, and the account has a single book, so this is the ID the
    // fixed link must store.
    const short book = compte->GetChequiers().GetNthResource(1, true);
    struct Case {
        std::string name;
        std::vector<EditorStep> steps;
        bool ask;
        short id;
    };
    // The flag and the ID exclude each other. Ticking alone stores the flag with ID 0, a chosen
    // book stores its ID with the flag off, and unticking after a choice drops the ID too. The
    // flag is therefore not simply the value of the box.
    const std::vector<Case> cases = {
        {"ticked, left on the fixed entry", {Tick(kORVModeChequier, true)}, true, 0},
        {"a book chosen ticks the box", {PickTitled(kORVModeChequier + 1, "Banque")}, false, book},
        {"unticked", {PickTitled(kORVModeChequier + 1, "Banque"), Tick(kORVModeChequier, false)}, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Mode mode;
        // The case is const, so its steps are copied before the closing OK is added.
        std::vector<EditorStep> steps = c.steps;
        steps.push_back(Press(kORVModeOK));
        Next(steps);
        ASSERT_TRUE(Edit(mode));
        EXPECT_EQ(mode.askForChequier != 0, c.ask);
        EXPECT_EQ(short{mode.chequierID}, c.id);
    }
}

TEST_F(ModeDialog, AMonthAndYearExpiryBecomesTheMonthsLastDay)
{
    Mode mode;
    std::string expiry;
    std::string left;
    // The first look reads the field before the step moves to another item, and the second reads
    // it after. The order matters, because leaving the field is what turns "12/26" into 31
    // December 2026.
    Next({Type(kORVModeExpiration, "12/26"),
          Look([&](CPRecordingDialogHost& h) { expiry = TextOf(h, kORVModeExpiration); }, kORVModeNoAppel),
          Look([&](CPRecordingDialogHost& h) { left = TextOf(h, kORVModeExpiration); }, kORVModeOK)});
    ASSERT_TRUE(Edit(mode));
    EXPECT_EQ(expiry, "12/26") << "completed only once the field is left";
    EXPECT_EQ(left, DateText(CPGetDate(31, 12, 2026))) << "the field shows the date completed";
    EXPECT_EQ(CPDate{mode.expirationCarte}, CPGetLastDayOfMonth(CPGetDate(1, 12, 2026)));
}

TEST_F(ModeDialog, ASideShownImmediateKeepsItsNumbers)
{
    struct Case {
        std::string name;
        ModeTypeInfo stored;
        std::string opensOn;
        int storedType;
    };
    // The first case opens on immediate because its side is disabled, and its type 1 is stored
    // back as 0. Its numbers 3 and 0 stay, like the 7 and 9 of the immediate side, although
    // neither rule shows them.
    const std::vector<Case> cases = {
        {"a disabled side opens immediate", Rule(false, 1, 3, 0), "Immédiat", 0},
        {"an immediate side", Rule(true, 0, 7, 9), "Immédiat", 0},
        {"a relative side", Rule(true, 1, 4, 0), "Relatif", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Mode mode;
        mode.creditModeType = c.stored;
        std::string shown;
        // This look ends on OK, so the title is read and the dialog accepted in one step, with no
        // edit between.
        Next({Look([&](CPRecordingDialogHost& h) { shown = Shown(h, kCreditRule); }, kORVModeOK)});
        ASSERT_TRUE(Edit(mode));
        EXPECT_EQ(shown, c.opensOn);
        ExpectRule(mode.creditModeType, c.stored.Enabled != 0, c.storedType, c.stored.Types.Differed.MonthDay,
                   c.stored.Types.Differed.StopDay);
    }
}

}  // namespace
