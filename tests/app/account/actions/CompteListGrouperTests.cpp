// The register actions that restructure operations: grouping operations
// into one whose split lines they become (a new group, or the one operation
// that already has split lines), down payments and instalments, each
// undone and redone.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/account/actions/ORVCompteGroupSteps.h"
#include "app/account/actions/ORVCompteListGrouperActions.h"
#include "app/records/ORVDateOffset.h"
#include "framework/core/CPAction.h"
#include "framework/core/CPDate.h"
#include "tests/app/account/actions/FakeCompteRegister.h"
#include "tests/app/account/actions/RegisterActionsTestSupport.h"
#include "tests/app/application/ORVRecordingRecordDialogs.h"
#include "tests/framework/core/StringTestSupport.h"

namespace {

using GrouperValues = ORVRecordingRecordDialogs::GrouperValues;
using Plan = ORVRecordingRecordDialogs::EchelonnementPlan;

// The VAT is passed as 0, so a test that needs VAT sets it on the returned operation before
// storing it.
Operation DatedOperation(const char* libelle, double montant, CPDate date, short mode = 0, OpStatus status = kOpEngagee)
{
    Operation op = MakeOperation(libelle, montant, 0, status);
    op.date = date;
    op.mode = mode;
    return op;
}

ORVCalendarDay Day(CPDate date)
{
    return ORVCalendarDay::Of(date);
}

// Each helper queues the answer to a dialog and then posts the action, because the dialog is
// answered while Post runs. An action that refuses before its dialog leaves the answer in the
// queue, where a later dialog would find it. The account is then read back as label, amount and
// VAT, which is enough to compare whole states before an action, after it, after undo and after
// redo.
class CompteListGrouper : public RegisterActionsFixture {
protected:
    // An empty edit accepts the dialog's values as offered. The answer has to be queued before the
    // post.
    bool Group(std::function<void(GrouperValues&)> edit = {})
    {
        recordDialogs.grouperAnswers.push_back(std::move(edit));
        return Post(std::make_unique<ORVCompteListGrouperAction>(*list));
    }
    bool DownPayment(const std::string& typed)
    {
        // The text is queued as the user would type it, so parsing and refusing it are part of
        // what is tested.
        dialogs.typed.push_back(typed);
        return Post(std::make_unique<ORVCompteListAcompteAction>(*list));
    }
    bool Instalments(std::function<void(Plan&)> edit)
    {
        recordDialogs.echelonnementAnswers.push_back(std::move(edit));
        return Post(std::make_unique<ORVCompteListEchelonnementAction>(*list));
    }
    // The live operations as label, amount and VAT, in stored order.
    std::vector<LineValues> Operations()
    {
        std::vector<LineValues> values;
        Operation op;
        unsigned int at = 0;
        // The variable at carries the place from one call to the next, and the loop ends with the
        // first call that finds nothing. An empty account gives an empty vector.
        for (bool more = compte->GetFirstOperation(&op, &at); more; more = compte->GetNextOperation(&op, &at))
            values.push_back({Bytes(op.libelle), op.montant, op.montantTva});
        return values;
    }

    // Meant for comparisons after an undo, where operations put back need not stand in their
    // former order. Only labels are compared and std::sort may swap equals, so the labels in such
    // a test have to differ.
    static std::vector<LineValues> Sorted(std::vector<LineValues> values)
    {
        std::sort(values.begin(), values.end(),
                  [](const LineValues& a, const LineValues& b) { return a.libelle < b.libelle; });
        return values;
    }

    const CPDate march = CPGetDate(10, 3, 2026);
};

// Grouping ---------------------------------------------------------------------

TEST_F(CompteListGrouper, OperationsWithoutSplitLinesBecomeTheSplitLinesOfANewOperation)
{
    // The category, tiers and VAT are set on this operation alone, to show that the split line
    // made from it takes them over.
    Operation boulangerie = DatedOperation("Boulangerie", 10, march, 1);
    boulangerie.categorie = 4;
    boulangerie.tiers = 6;
    boulangerie.montantTva = 0.5;
    const unsigned int first = Store(boulangerie);
    const unsigned int second = Store(DatedOperation("Pharmacie", 20, march, 2));
    const unsigned int third = Store(DatedOperation("Librairie", 30.5, march, 1));
    // Kept before the grouping so that the undo can be measured against the whole former state.
    const std::vector<LineValues> before = Operations();
    Select({first, second, third});
    const CPDate chosen = CPGetDate(12, 3, 2026);
    ASSERT_TRUE(Group([&](GrouperValues& values) {
        values.label = "Achats";
        values.date = chosen;
        values.mode = 7;
    }));

    ASSERT_EQ(recordDialogs.grouperDialogs.size(), 1u);
    const auto& shown = recordDialogs.grouperDialogs[0];
    EXPECT_EQ(shown.count, 3);
    // 10, 20 and 30.5 make 60.5. The modes are 1, 2 and 1, so no common one can be offered and the
    // dialog starts at 0.
    EXPECT_DOUBLE_EQ(shown.total, 60.5);
    EXPECT_EQ(shown.values.label, Text(353, 50));
    EXPECT_EQ(shown.values.mode, 0) << "the modes differ";

    ASSERT_EQ(Labels(), (std::vector<std::string>{"Achats"}));
    const unsigned int group = Find("Achats");
    const Operation made = Stored(group);
    EXPECT_DOUBLE_EQ(made.montant, 60.5);
    EXPECT_DOUBLE_EQ(made.montantTva, 0.5);
    EXPECT_EQ(+made.status, +kOpEngagee);
    EXPECT_EQ(+made.date, chosen);
    EXPECT_EQ(+made.datePointe, chosen) << "a mode without rule gives the date itself";
    EXPECT_EQ(made.mode, 7);
    // Each operation becomes one split line with its own label, amount and VAT, in the order of
    // the operations.
    EXPECT_EQ(Lines(group),
              (std::vector<LineValues>{{"Boulangerie", 10, 0.5}, {"Pharmacie", 20, 0}, {"Librairie", 30.5, 0}}));
    SousOperation line;
    ASSERT_TRUE(compte->GetSousOperation(LinePositions(group)[0], &line));
    EXPECT_EQ(line.categorie, 4);
    EXPECT_EQ(line.tiers, 6);

    ASSERT_TRUE(handler.UndoLastAction());
    EXPECT_EQ(Sorted(Operations()), Sorted(before));
    EXPECT_FALSE(Exists(group));
    EXPECT_EQ(Stored(Find("Pharmacie")).mode, 2);
    EXPECT_EQ(list->selection, (std::set<std::int64_t>{0, 1, 2})) << "the captured lines";
    ASSERT_TRUE(handler.RedoLastAction());
    EXPECT_EQ(Labels(), (std::vector<std::string>{"Achats"}));
    // Redo takes the original operations away again instead of leaving them beside the new group.
    EXPECT_FALSE(Exists(first));
}

TEST_F(CompteListGrouper, TheOneOperationWithSplitLinesBecomesTheGroupAndKeepsItsLines)
{
    const unsigned int courses =
        Store(DatedOperation("Courses", 8, march, 3), {MakeLine("Pain", 5), MakeLine("Lait", 3)});
    const unsigned int essence = Store(DatedOperation("Essence", 40, CPGetDate(5, 3, 2026), 4));
    // Split lines alone hold no operation to group.
    list->Load();
    list->Select({Line::SousOperationLine(courses, LinePositions(courses)[0])});
    EXPECT_FALSE(Group());
    EXPECT_TRUE(recordDialogs.grouperDialogs.empty());
    // The refused grouping never asked for its answer, so it is removed here before the next call
    // queues its own.
    recordDialogs.grouperAnswers.clear();

    Select({courses, essence});
    // A split line among the selected lines is not grouped.
    list->SelectLine(list->Find(Line::SousOperationLine(courses, LinePositions(courses)[0])), true);
    ASSERT_TRUE(Group());

    const auto& shown = recordDialogs.grouperDialogs.back();
    EXPECT_EQ(shown.count, 2);
    // The offered values are those of the operation with split lines, not a mix: the other
    // operation's mode 4 and date of 5 March do not count.
    EXPECT_EQ(shown.values.label, "Courses");
    EXPECT_EQ(shown.values.date, march);
    EXPECT_EQ(shown.values.mode, 3);
    EXPECT_EQ(Labels(), (std::vector<std::string>{"Courses"}));
    // The group's 8 grows by the 40 taken in. The grouped operation is appended as one more split
    // line after the two already there.
    EXPECT_DOUBLE_EQ(Stored(courses).montant, 48);
    EXPECT_EQ(Lines(courses), (std::vector<LineValues>{{"Pain", 5, 0}, {"Lait", 3, 0}, {"Essence", 40, 0}}));
    // After the action the group is the one selected line, at the place where it now stands in the
    // register.
    EXPECT_EQ(list->selection, (std::set<std::int64_t>{list->Find(Line::OperationLine(courses))}));
    EXPECT_EQ(list->selectionsShown, 1);

    ASSERT_TRUE(handler.UndoLastAction());
    EXPECT_EQ(Sorted(Operations()), (std::vector<LineValues>{{"Courses", 8, 0}, {"Essence", 40, 0}}));
    EXPECT_EQ(Lines(courses), (std::vector<LineValues>{{"Pain", 5, 0}, {"Lait", 3, 0}}));
    EXPECT_EQ(list->selection.size(), 2u) << "the operation lines only";
}

TEST_F(CompteListGrouper, SplitLinesOfSeveralOperationsAreNamedAfterTheirOperationWithTheirRemainder)
{
    // The length is chosen for the limit of 99: 97 characters plus "/Vis" would be 101, so the
    // name of the split line ends in "/V".
    const std::string longLabel(97, 'x');
    // The split lines make 8 of the 10, so a line of 2 has to stand for the rest. Its VAT is 0
    // less 0.25, that is -0.25, which keeps the total VAT of the operation unchanged.
    const unsigned int courses =
        Store(DatedOperation("Courses", 10, march), {MakeLine("Pain", 5, 0.25), MakeLine("Lait", 3)});
    // This operation is fully split, 30 of 30, so no line for a remainder is expected from it.
    const unsigned int other = Store(DatedOperation(longLabel.c_str(), 30, march), {MakeLine("Vis", 30)});
    Select({courses, other});
    ASSERT_TRUE(Group());

    EXPECT_EQ(recordDialogs.grouperDialogs.back().values.label, longLabel) << "the last with split lines";
    const unsigned int group = Find(longLabel);
    ASSERT_NE(group, 0u);
    // Two operations have split lines, so neither is reused: both disappear into a new one, which
    // only happens to be offered the label of the last.
    EXPECT_EQ(Labels().size(), 1u);
    EXPECT_EQ(
        Lines(group),
        (std::vector<LineValues>{
            {"Courses", 2, -0.25}, {"Courses/Pain", 5, 0.25}, {"Courses/Lait", 3, 0}, {longLabel + "/V", 30, 0}}));
}

TEST_F(CompteListGrouper, ReconciledOperationsGroupOnlyAmongThemselves)
{
    const unsigned int pointee = Store(DatedOperation("Pointee", 10, march, 0, kOpPointee));
    const unsigned int other = Store(DatedOperation("Autre", 20, march));
    Select({pointee, other});
    // The mixture is refused with a message before the dialog opens, and both operations stay.
    EXPECT_FALSE(Group());
    EXPECT_EQ(Shown(), (std::vector<std::string>{Text(353, 49)}));
    EXPECT_TRUE(recordDialogs.grouperDialogs.empty());
    EXPECT_EQ(Labels(), (std::vector<std::string>{"Pointee", "Autre"}));

    const unsigned int second = Store(DatedOperation("Pointee bis", 5, march, 0, kOpPointee));
    Select({pointee, second});
    ASSERT_TRUE(Group());
    const Operation group = Stored(Find(Text(353, 50)));
    // A group made of reconciled operations only is itself reconciled; otherwise its amount would
    // drop out of the reconciled ones.
    EXPECT_EQ(+group.status, +kOpPointee);
    EXPECT_DOUBLE_EQ(group.montant, 15);
}

TEST_F(CompteListGrouper, ALockRefusalComesBeforeAnyChange)
{
    const CPDate february = CPGetDate(10, 2, 2026);
    const struct {
        const char* name;
        bool lockedHasLines;
        CPDate groupDate;  // 0: as offered
        short entry;
        std::string named;
    } cases[] = {
        {"a grouped operation is locked", false, 0, 37, "Verrouillee"},
        {"the reused group is locked", true, 0, 36, "Verrouillee"},
        {"the new group is dated before the lock", false, february, 35, Text(353, 50)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The held action was built on the previous round's register, so it is let go before
        // account and register are replaced.
        handler.ClearLastAction();
        compte = MakeCompte("Verrou.cpt");
        list = std::make_unique<FakeCompteRegister>(*compte);
        dialogs.shown.clear();
        // In the third case this operation is dated in March and so is open; there the date chosen
        // for the group is the only thing before the lock.
        const unsigned int locked = c.lockedHasLines
                                        ? Store(DatedOperation("Verrouillee", 10, february), {MakeLine("A", 10)})
                                        : Store(DatedOperation("Verrouillee", 10, c.groupDate ? march : february));
        // The lock date lies between 10 February and 10 March, so it separates the two dates used.
        // It is set after the first operation is stored, so that one can exist on the locked side.
        compte->SetLockDate(CPGetDate(1, 3, 2026));
        const unsigned int loyer = Store(DatedOperation("Loyer", 700, march));
        Select({locked, loyer});
        // The listener is attached after everything is stored and the codes are emptied, so that
        // what it collects comes from the grouping alone.
        compte->AddListener(&messages, true);
        messages.codes.clear();
        EXPECT_FALSE(Group([&](GrouperValues& values) {
            // A zero group date leaves the date as the dialog offers it.
            if (c.groupDate)
                values.date = c.groupDate;
        }));
        EXPECT_EQ(Shown(), (std::vector<std::string>{Text(351, c.entry, c.named.c_str())}));
        EXPECT_EQ(Operations(), (std::vector<LineValues>{{"Verrouillee", 10, 0}, {"Loyer", 700, 0}}));
        EXPECT_EQ(handler.GetLastAction(), nullptr);
        // No message at all means that the lock was checked first. A grouping begun and then
        // rolled back would have sent some.
        EXPECT_TRUE(messages.codes.empty()) << "not even a change undone";
    }
}

TEST_F(CompteListGrouper, TheGroupTakesTheAverageBudgetMonth)
{
    // November 2024 and January 2025 average to December. A plain mean of the months 11 and 1
    // would give 6, so the years have to count.
    Operation november = DatedOperation("Novembre", 10, CPGetDate(20, 11, 2024));
    november.mois = 11;
    Operation january = DatedOperation("Janvier", 20, CPGetDate(20, 1, 2025));
    january.mois = 1;
    Select({Store(november), Store(january)});
    ASSERT_TRUE(Group());
    EXPECT_EQ(Stored(Find(Text(353, 50))).mois, 12);

    // The budget month's year follows the operation's date.
    const struct {
        // The date tells which year the budget month belongs to. Month 1 on 20 December 2024 means
        // January 2025, and month 12 on 20 January 2025 means December 2024. With no operation
        // added the result is 1.
        std::vector<std::pair<CPDate, CPMonth>> operations;
        CPMonth expected;
    } cases[] = {
        {{{CPGetDate(20, 11, 2024), 11}, {CPGetDate(20, 1, 2025), 1}}, 12},
        {{{CPGetDate(20, 12, 2024), 1}, {CPGetDate(20, 1, 2025), 1}}, 1},
        {{{CPGetDate(20, 1, 2025), 12}, {CPGetDate(20, 12, 2024), 12}}, 12},
        {{{CPGetDate(5, 6, 2025), 7}}, 7},
        {{}, 1},
    };
    for (const auto& c : cases) {
        // A new average for each case, so that no sums carry over from the one before.
        ORVBudgetMonthAverage average;
        for (const auto& [date, mois] : c.operations) {
            Operation op;
            op.date = date;
            op.mois = mois;
            average.Add(op);
        }
        EXPECT_EQ(average.GetMonth(), c.expected) << c.operations.size();
    }
}

// Down payments and instalments -----------------------------------------------

TEST_F(CompteListGrouper, ADownPaymentKeepsTheAmountGivenAndANewOperationTheRest)
{
    const unsigned int facture = Store(DatedOperation("Facture", -100, march));
    Select({facture});
    // The amount is typed without a sign and takes that of the operation: 30 on -100 keeps -30 and
    // leaves -70 for the new operation.
    ASSERT_TRUE(DownPayment("30"));
    EXPECT_EQ(Shown(), (std::vector<std::string>{Text(437, 16)}));
    EXPECT_EQ(Operations(), (std::vector<LineValues>{{"Facture (acompte)", -30, 0}, {"Facture (solde)", -70, 0}}));
    ASSERT_TRUE(handler.UndoLastAction());
    EXPECT_EQ(Operations(), (std::vector<LineValues>{{"Facture", -100, 0}}));

    // Zero, text that is not a number and an amount smaller than a cent are refused alike. The
    // question comes first and the refusal after it, so two texts are expected.
    for (const char* typed : {"0", "abc", "0.001"}) {
        SCOPED_TRACE(typed);
        dialogs.shown.clear();
        Select({facture});
        EXPECT_FALSE(DownPayment(typed));
        EXPECT_EQ(Shown(), (std::vector<std::string>{Text(437, 16), Text(258, 11)}));
        EXPECT_EQ(Operations(), (std::vector<LineValues>{{"Facture", -100, 0}}));
    }

    // More than the operation leaves a balance of the other sign.
    Select({facture});
    // A payment of 150 on -100 is accepted: the operation becomes -150 and the rest is -100 + 150
    // = 50.
    ASSERT_TRUE(DownPayment("150"));
    EXPECT_EQ(Operations(), (std::vector<LineValues>{{"Facture (acompte)", -150, 0}, {"Facture (solde)", 50, 0}}));
}

TEST_F(CompteListGrouper, AnOperationThatCannotBeSplitIsRefusedByBothActions)
{
    Operation fictive = DatedOperation("Fictive", 50, march);
    fictive.fictive = 1;
    Operation titre = DatedOperation("Titre", 50, march);
    titre.isATitre = 1;
    // Each operation fails for one reason only: reconciled, fictive, isATitre set, or an amount
    // too small to be shared out.
    const std::vector<unsigned int> unsuitable{Store(DatedOperation("Pointee", 50, march, 0, kOpPointee)),
                                               Store(fictive), Store(titre),
                                               Store(DatedOperation("Nulle", 0.00001, march))};
    const unsigned int split = Store(DatedOperation("Ventilee", 50, march), {MakeLine("A", 50)});
    const std::vector<LineValues> before = Operations();
    list->Load();
    std::vector<ListDataItem> firsts;
    for (const unsigned int position : unsuitable)
        firsts.push_back(Line::OperationLine(position));
    // The last case selects a split line instead of an operation.
    firsts.push_back(Line::SousOperationLine(split, LinePositions(split)[0]));

    for (const ListDataItem& first : firsts)
        for (const bool instalments : {false, true}) {
            SCOPED_TRACE(testing::Message()
                         << unsigned(first.data.op.op) << (instalments ? " instalments" : " down payment"));
            dialogs.shown.clear();
            list->Select({first});
            EXPECT_FALSE(instalments ? Instalments({}) : DownPayment("10"));
            // The refusal is the only text shown, so it comes before the question for the amount.
            EXPECT_EQ(Shown(), (std::vector<std::string>{Text(437, 17)}));
            EXPECT_EQ(Operations(), before);
        }
    EXPECT_TRUE(recordDialogs.echelonnementDialogs.empty());
}

TEST_F(CompteListGrouper, InstalmentsShareTheAmountAndRedoSplitsAgainWithNewOperations)
{
    Operation op = DatedOperation("Meuble", 100, march);
    // Set so that the checks can tell the operation's own date from those of the plan, which start
    // in January.
    op.datePointe = march;
    const unsigned int meuble = Store(op);
    Select({meuble});
    const CPDate january = CPGetDate(15, 1, 2026);
    ASSERT_TRUE(Instalments([&](Plan& plan) {
        plan.firstDate = january;
        plan.count = 3;
    }));

    ASSERT_EQ(recordDialogs.echelonnementDialogs.size(), 1u);
    const Plan offered = recordDialogs.echelonnementDialogs[0];
    // The difference allows for the clock moving on between the opening of the dialog and this
    // check.
    EXPECT_LE(CPGetDate() - offered.firstDate, 60u) << "today";
    EXPECT_EQ(offered.step, 1);
    EXPECT_EQ(offered.unit, kUnitMonth);
    EXPECT_EQ(offered.count, 12);

    // 100 divided by 3 gives 33.33 after rounding. Two such parts make 66.66, and the last takes
    // the remaining 33.34, so the sum stays exactly 100.
    const std::vector<LineValues> expected{
        {"Meuble (1/3)", 33.33, 0}, {"Meuble (2/3)", 33.33, 0}, {"Meuble (3/3)", 33.34, 0}};
    // The same checks run after the action and after its redo, as both must lead to the same
    // amounts and dates.
    auto check = [&](const char* when) {
        SCOPED_TRACE(when);
        EXPECT_EQ(Operations(), expected);
        EXPECT_EQ(+Stored(meuble).datePointe, march) << "the operation keeps its own dates";
        // The plan's first date goes to the second instalment, as the first is the operation
        // itself with its own date. The third follows one step later, on 15 February.
        EXPECT_EQ(Day(Stored(Find("Meuble (2/3)")).datePointe), (ORVCalendarDay{2026, 1, 15}));
        EXPECT_EQ(Day(Stored(Find("Meuble (3/3)")).datePointe), (ORVCalendarDay{2026, 2, 15}));
    };
    check("done");
    // The positions are noted before the undo. After the redo they must be free: the instalments
    // are made anew, and an undo relying on the old positions would miss them.
    const std::set<unsigned int> made{Find("Meuble (2/3)"), Find("Meuble (3/3)")};

    ASSERT_TRUE(handler.UndoLastAction());
    EXPECT_EQ(Operations(), (std::vector<LineValues>{{"Meuble", 100, 0}}));
    ASSERT_TRUE(handler.RedoLastAction());
    check("redone");
    for (const unsigned int position : made)
        EXPECT_FALSE(Exists(position)) << "new ids";

    // The redo's own changes are those the next undo takes back.
    ASSERT_TRUE(handler.UndoLastAction());
    EXPECT_EQ(Operations(), (std::vector<LineValues>{{"Meuble", 100, 0}}));
    EXPECT_EQ(list->selection, (std::set<std::int64_t>{0}));
}

TEST_F(CompteListGrouper, InstalmentsCancelledOrOfOneChangeNothing)
{
    const unsigned int meuble = Store(DatedOperation("Meuble", 100, march));
    for (const bool cancel : {true, false}) {
        Select({meuble});
        if (cancel)
            recordDialogs.echelonnementAnswers.push_back(std::nullopt);
        else
            recordDialogs.echelonnementAnswers.push_back([](Plan& plan) { plan.count = 1; });
        // Posted directly for both rounds, because the Instalments helper takes only an edit and
        // cannot queue a cancelled dialog. A count of 1 would leave the operation whole, so it
        // counts as no change.
        EXPECT_FALSE(Post(std::make_unique<ORVCompteListEchelonnementAction>(*list))) << cancel;
        EXPECT_EQ(Operations(), (std::vector<LineValues>{{"Meuble", 100, 0}}));
    }
}

TEST_F(CompteListGrouper, TheLastInstalmentMayFallInTheLastMonthADateHolds)
{
    // Dates end in February 2040: no date is reckoned past the last instalment.
    const unsigned int meuble = Store(DatedOperation("Meuble", 90, march));
    Select({meuble});
    ASSERT_TRUE(Instalments([](Plan& plan) {
        // The second instalment falls on 15 December 2039 and the third on 15 January 2040. One
        // step further would be 15 February 2040, which must not be worked out.
        plan.firstDate = CPGetDate(15, 12, 2039);
        plan.count = 3;
    }));
    EXPECT_EQ(Day(Stored(Find("Meuble (3/3)")).datePointe), (ORVCalendarDay{2040, 1, 15}));
    EXPECT_TRUE(dialogs.shown.empty());
}

}  // namespace
