// A detail over memory accounts: the lines its filter lists, their order,
// the totals, the names and the detail's life against its filter.

#include "app/account/register/ORVCompteList.h"
#include "app/details/ORVDetail.h"
#include "app/details/ORVDetailFilter.h"
#include "app/group/lists/ORVUserResourceSets.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPDate.h"
#include "app/details/ORVDetailListHeader.h"
#include "tests/app/account/document/CompteTestSupport.h"
#include "tests/app/details/DetailTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace {

// The base filter over a few accounts, preloading each.
class ComptesFilter : public ORVDetailFilter {
public:
    // The defaults take each status, both signs and the TTC setting, so a test names just the
    // settings it varies. The accounts are borrowed: nothing here deletes them, and lines are
    // matched by account pointer, so an account must outlive the detail that lists it.
    ComptesFilter(std::vector<ORVCompte*> comptes, bool ht, bool sousOps, unsigned short mask = kORVStatusAll,
                  MontantType type = kMontantBoth, TvaFilter tva = kTvaFilterTTC)
        : ORVDetailFilter(ht, sousOps, mask, type, tva), mComptes(std::move(comptes))
    {
    }
    void Preload() override
    {
        for (ORVCompte* compte : mComptes)
            PreloadCompte(*compte);
    }
    // The name comes from the first account alone, even when several are listed. front() is
    // undefined on an empty vector, so a filter asked for its name needs at least one account.
    unsigned char* GetOwnerName(unsigned char* name) override
    {
        mComptes.front()->GetName(name);
        return name;
    }

private:
    std::vector<ORVCompte*> mComptes;
};

class DetailLines : public DetailFixture {};

// Lines ----------------------------------------------------------------------

TEST_F(DetailLines, LineAmountsFollowTheVatAndSplitSettings)
{
    AddOp(*compte, MakeOp(100.00, 16.39), {MakeSousOp(60.00, 9.83), MakeSousOp(40.00, 6.56)});
    struct Case {
        bool ht;
        bool sousOps;
        Shown expected;
    };
    const Case cases[] = {
        {false, false, {{3, 10000}}},
        {false, true, {{5, 6000}, {5, 4000}}},
        {true, false, {{3, 8361}, {4, 1639}}},
        {true, true, {{5, 5017}, {6, 983}, {5, 3344}, {6, 656}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "ht " << c.ht << ", split lines " << c.sousOps);
        auto detail = OpenOwned(new ComptesFilter({compte.get()}, c.ht, c.sousOps));
        EXPECT_EQ(Sorted(LinesOf(*detail)), Sorted(c.expected));
        ExtMontantSet totals;
        detail->GetTotaux(&totals);
        // The settings cut the same 100 differently, so the total must not move: 83.61 + 16.39, or
        // 50.17 + 9.83 + 33.44 + 6.56. The tolerance absorbs the rounding of binary fractions.
        EXPECT_NEAR(double(totals), 100.00, 1e-9);
    }
}

TEST_F(DetailLines, StatusSignAndVatSettingsChooseTheLines)
{
    struct Case {
        const char* what;
        bool ht;
        bool sousOps;
        unsigned short mask;
        MontantType type;
        TvaFilter tva;
        std::vector<std::pair<Operation, std::vector<SousOperation>>> ops;
        Shown expected;
    };
    // The sign is judged on the amount of each line, not on the operation. In the receipts case,
    // 50 with a VAT of -5 keeps its 55 without VAT and drops the VAT line, while -30 with -5 gives
    // -25 and -5 and loses both. The near-zero cases differ too: 0.00005 as an operation gives no
    // line, but as a split line it is listed with 0.
    const Case cases[] = {
        {"mask 0",
         false,
         false,
         0,
         kMontantBoth,
         kTvaFilterTTC,
         {{MakeOp(-10, 0, kOpPrevue), {}}, {MakeOp(-10, 0, kOpPointee), {}}},
         {}},
        {"VAT lines without ht", false, false, 7, kMontantBoth, kTvaFilterTVA, {{MakeOp(-10, -2), {}}}, {}},
        {"ht without VAT lines", true, false, 7, kMontantBoth, kTvaFilterHT, {{MakeOp(-10, -2), {}}}, {{3, -800}}},
        {"a nearly zero operation", false, false, 7, kMontantBoth, kTvaFilterTTC, {{MakeOp(0.00005), {}}}, {}},
        {"a nearly zero split line",
         false,
         true,
         7,
         kMontantBoth,
         kTvaFilterTTC,
         {{MakeOp(10.00005), {MakeSousOp(10, 0), MakeSousOp(0.00005, 0)}}},
         {{5, 1000}, {5, 0}}},
        {"receipts and their VAT",
         true,
         false,
         7,
         kMontantCredit,
         kTvaFilterTTC,
         {{MakeOp(100, 16.39, kOpEngagee, 1), {}}, {MakeOp(50, -5, kOpEngagee, 2), {}}, {MakeOp(-30, -5), {}}},
         {{3, 8361}, {4, 1639}, {3, 5500}}},
        {"committed only",
         false,
         false,
         2,
         kMontantBoth,
         kTvaFilterTTC,
         {{MakeOp(-1, 0, kOpPrevue), {}}, {MakeOp(-2, 0, kOpEngagee, 2), {}}, {MakeOp(-3, 0, kOpPointee), {}}},
         {{3, -200}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh account for each case keeps the operations of earlier cases out. It is declared
        // before the detail, so it is destroyed after the detail that lists it.
        MemoryCompte own("Cas");
        for (const auto& [op, lines] : c.ops)
            AddOp(own, op, lines);
        auto detail = OpenOwned(new ComptesFilter({&own}, c.ht, c.sousOps, c.mask, c.type, c.tva));
        EXPECT_EQ(Sorted(LinesOf(*detail)), Sorted(c.expected));
    }
}

TEST_F(DetailLines, AnOperationModifiedOutOfTheMaskLosesItsLinesAndGetsThemBack)
{
    const Operation listed = MakeOp(-100, -16.39, kOpEngagee);
    const unsigned int index = AddOp(*compte, listed);
    // The test keeps a plain pointer to the filter because it hands changes to the filter
    // directly, with the record before and after.
    auto* filter = new ComptesFilter({compte.get()}, true, false, kORVStatusEngage);
    auto detail = OpenOwned(filter);
    ASSERT_EQ(TypesOf(*detail), (std::vector<int>{3, 4}));
    DetailMessages messages;
    detail->AddListener(&messages, true);

    Operation planned = listed;
    planned.status = kOpPrevue;
    // The account still holds the committed record here, so the lines can disappear only if the
    // filter judges the status from the records it is given. The old record identifies the lines
    // to take out and the new one decides whether any come back.
    filter->ModifyOperation(*compte, index, listed, planned);
    EXPECT_EQ(detail->GetNbOfItems(), 0u);
    // The listener gets one message per line, not one per operation: code 3 twice for the two
    // lines removed, and further down code 2 twice for the two added.
    EXPECT_EQ(messages.codes, (std::vector<unsigned int>{3, 3}));
    ExtMontantSet totals;
    detail->GetTotaux(&totals);
    EXPECT_NEAR(double(totals), 0, 1e-9);

    messages.codes.clear();
    messages.lines.clear();
    filter->ModifyOperation(*compte, index, planned, listed);
    EXPECT_EQ(TypesOf(*detail), (std::vector<int>{3, 4}));
    EXPECT_EQ(messages.codes, (std::vector<unsigned int>{2, 2}));
    ASSERT_EQ(messages.lines.size(), 2u);
    EXPECT_EQ(messages.lines[0].opPosition, index);
    EXPECT_EQ(messages.lines[0].status, kOpEngagee);
    detail->GetTotaux(&totals);
    // The operation line and its VAT line both count as committed expense: -83.61 - 16.39 = -100.
    EXPECT_NEAR(totals.depense.engage, -100, 1e-9);
}

// The lines of the operations a register shows, and of their split lines.
class RegisterFilter : public ORVDetailFilter {
public:
    // The filter keeps a reference to the register, so the register must outlive it. Split lines
    // are asked for and VAT lines are not.
    explicit RegisterFilter(ORVCompteList& list)
        : ORVDetailFilter(false, true, 7, kMontantBoth, kTvaFilterTTC), mList(list)
    {
    }
    void Preload() override { PreloadCompteList(mList); }

private:
    ORVCompteList& mList;
};

TEST_F(DetailLines, ARegisterPreloadsTheOperationsItShows)
{
    Operation rent = MakeOp(-500, 0, kOpEngagee, 1);
    SetPascal(rent.libelle, "Loyer");
    Operation food = MakeOp(-80, 0, kOpEngagee, 2);
    SetPascal(food.libelle, "Courses");
    const unsigned int shown = AddOp(*compte, rent, {MakeSousOp(-300, 0), MakeSousOp(-200, 0)});
    AddOp(*compte, food, {MakeSousOp(-80, 0)});
    ORVCompteList list(*compte);
    // The search must be in place before the detail opens, since opening preloads the lines from
    // what the register shows at that moment. "Loyer" leaves the first operation, so the -80 split
    // line of the other one must not appear.
    list.SetQuickSearch(PStr("Loyer").bytes);
    auto detail = OpenOwned(new RegisterFilter(list));
    EXPECT_EQ(Sorted(LinesOf(*detail)), (Shown{{5, -30000}, {5, -20000}}));
    for (unsigned int i = 1; i <= detail->GetNbOfItems(); ++i) {
        DetailItem line;
        detail->GetDetailItem(i, &line);
        // A split line carries the position of its operation, so both lines give the same index
        // although each has its own amount.
        EXPECT_EQ(line.opPosition, shown);
    }
}

// Order ----------------------------------------------------------------------

TEST_F(DetailLines, SummaryLinesBracketTheOperationsAndDescendingReversesAll)
{
    AddOp(*compte, MakeOp(-5, 0, kOpEngagee, 3));
    AddOp(*compte, MakeOp(-7, 0, kOpEngagee, 1));
    auto detail = OpenOwned(new ComptesFilter({compte.get()}, false, false));
    // The summary types go in out of order, and all with date 0. If the date alone decided, 7, 8
    // and 9 would come before the operations, so their type has to place them last. The status
    // runs through 2, 1, 0 for types 0, 1, 2 and again for 7, 8, 9; type 8, for instance, gives 2
    // - 8 % 7 = 1.
    for (DetailItemType type : {9, 0, 8, 2, 7, 1})
        detail->AddItemToDetail(type, compte.get(), 0, 0, 0, 1, static_cast<OpStatus>(2 - type % 7), false, true);
    const std::vector<int> ascending{0, 1, 2, 3, 3, 7, 8, 9};
    EXPECT_EQ(TypesOf(*detail), ascending);
    DetailItem first;
    detail->GetDetailItem(4, &first);
    EXPECT_EQ(first.date, CPGetDate(1, 3, 2024));

    DetailMessages messages;
    detail->AddListener(&messages, true);
    detail->SetClassement(kClassementDate, false);
    EXPECT_EQ(TypesOf(*detail), (std::vector<int>{9, 8, 7, 3, 3, 2, 1, 0}));
    detail->GetDetailItem(4, &first);
    EXPECT_EQ(first.date, CPGetDate(3, 3, 2024));
    EXPECT_EQ(messages.codes, (std::vector<unsigned int>{kORVDetailClassementChanged}));
    // Both variables start with values the call has to overwrite, so a call that wrote nothing
    // would fail the checks.
    Classement key = 99;
    bool up = true;
    detail->GetClassement(&key, &up);
    EXPECT_EQ(key, kClassementDate);
    EXPECT_FALSE(up);
}

TEST_F(DetailLines, AmountKeysFollowTheShownAmountsAndAnOperationPrecedesItsParts)
{
    // Without VAT A shows 50 and its VAT 50, B shows 80: the raw amounts
    // (100 and 80) would put B first.
    AddOp(*compte, MakeOp(80, 0, kOpEngagee, 1));
    // B has no VAT, so sorting on the VAT of the records would also put B first under the second
    // key. On the shown amounts the three keys agree: 50, 50, 80, and the tie at 50 puts the
    // operation before its VAT.
    AddOp(*compte, MakeOp(100, 50, kOpEngagee, 2));
    for (Classement key : {kClassementMontant, kClassementMontantTva, kClassementMontantHT}) {
        SCOPED_TRACE(int(key));
        auto detail = OpenOwned(new ComptesFilter({compte.get()}, true, false));
        detail->SetClassement(key, true);
        EXPECT_EQ(LinesOf(*detail), (Shown{{3, 5000}, {4, 5000}, {3, 8000}}));
    }

    // Lines equal on the date: the operation, its VAT, its split line and
    // the split line's VAT, whether added one by one or sorted.
    MemoryCompte parts("Parts");
    // The split line covers 60 of the 100, so the operation keeps lines of its own for the rest.
    // That is what brings all four types into one list.
    AddOp(parts, MakeOp(100, 16.39), {MakeSousOp(60, 9.83)});
    auto detail = OpenOwned(new ComptesFilter({&parts}, true, true));
    EXPECT_EQ(TypesOf(*detail), (std::vector<int>{3, 4, 5, 6}));
    detail->SetClassement(kClassementLibelle, true);
    detail->SetClassement(kClassementDate, true);
    EXPECT_EQ(TypesOf(*detail), (std::vector<int>{3, 4, 5, 6}));
}

TEST_F(DetailLines, LinesAddedAfterASortKeepTheOrder)
{
    const char* labels[] = {"Loyer", "Essence", "Courses", "Assurance", "Pharmacie", "Banque"};
    unsigned short day = 1;
    for (const char* label : labels) {
        Operation op = MakeOp(-double(day), 0, kOpEngagee, day);
        SetPascal(op.libelle, label);
        AddOp(*compte, op);
        ++day;
    }
    auto* filter = new ComptesFilter({compte.get()}, false, false);
    auto detail = OpenOwned(filter);
    for (bool ascending : {true, false}) {
        detail->SetClassement(kClassementLibelle, ascending);
        Operation late = MakeOp(-1, 0, kOpEngagee, 20);
        // In ascending order "Dentiste" belongs between "Courses" and "Essence", in the middle of
        // the list; in descending order "Zoo" belongs at the top. A line simply appended would be
        // out of place in both passes.
        SetPascal(late.libelle, ascending ? "Dentiste" : "Zoo");
        filter->AddOperation(*compte, AddOp(*compte, late), late, false);
        std::string previous;
        for (unsigned int i = 1; i <= detail->GetNbOfItems(); ++i) {
            DetailItem line;
            detail->GetDetailItem(i, &line);
            // A detail line does not hold the label, so it is read from the account through the
            // position the line carries.
            Operation op;
            compte->GetOperation(line.opPosition, &op);
            const std::string label = Bytes(op.libelle);
            if (i > 1) {
                // The labels all differ, so one comparison serves both directions: it must be true
                // for each neighbour pair when ascending and false when descending.
                EXPECT_EQ(ascending, previous < label) << previous << " then " << label;
            }
            previous = label;
        }
    }
}

TEST_F(DetailLines, AModifiedOperationMovesToItsPlace)
{
    std::vector<std::pair<unsigned int, Operation>> ops;
    for (unsigned short day = 1; day <= 10; ++day) {
        const Operation op = MakeOp(-day, 0, kOpEngagee, day);
        ops.emplace_back(AddOp(*compte, op), op);
    }
    auto* filter = new ComptesFilter({compte.get()}, false, false);
    auto detail = OpenOwned(filter);
    DetailMessages messages;
    detail->AddListener(&messages, true);
    // Gives the 1-based place of an operation's line. A line that is not found fails the
    // expectation and leaves 0, which is no valid place.
    const auto indexOf = [&](unsigned int position) {
        unsigned int index = 0;
        EXPECT_TRUE(detail->FindItemInDetail(kORVDetailOperation, compte.get(), position, 0, &index));
        return index;
    };
    struct Move {
        unsigned int from;  // of the operations, 0-based
        unsigned short day;
        unsigned int expected;
    };
    // Later than an equal line, then back before the first.
    for (const Move& move : {Move{1, 9, 9}, Move{7, 1, 2}, Move{4, 30, 10}}) {
        // The moves build on each other. Day 2 goes to day 9, behind days 1 and 3 to 9, so it
        // lands in place 9. Day 8 then goes to day 1, behind the line already there, in place 2.
        // Day 5 goes to day 30 and ends last, in place 10.
        auto& [position, op] = ops[move.from];
        Operation moved = op;
        moved.date = CPGetDate(move.day, 3, 2024);
        // Amount and status change with the date, so the old line must be taken out of the totals
        // with its old values and the new one counted with the new values.
        moved.montant = op.montant - 100;
        moved.status = kOpPointee;
        compte->ModifyOperation(moved);
        messages.codes.clear();
        filter->ModifyOperation(*compte, position, op, moved);
        // The stored copy is replaced only after the filter has had it as the old record. As op is
        // a reference, this updates the entry in ops.
        op = moved;
        EXPECT_EQ(indexOf(position), move.expected) << move.day;
        EXPECT_EQ(messages.codes, (std::vector<unsigned int>{kORVDetailItemRemoved, kORVDetailItemAdded}));
    }
    EXPECT_EQ(detail->GetNbOfItems(), 10u);
    for (unsigned int i = 2; i <= detail->GetNbOfItems(); ++i) {
        DetailItem a;
        DetailItem b;
        detail->GetDetailItem(i - 1, &a);
        detail->GetDetailItem(i, &b);
        // Equal neighbours are allowed: after the moves, day 1 and day 9 each have two lines.
        EXPECT_LE(CPCompareDates(a.date, b.date, false), 0) << i;
    }
    ExtMontantSet totals;
    detail->GetTotaux(&totals);
    // The moved operations were -2, -8 and -5, and each lost another 100, so -315 is reconciled.
    // Over all lines, -(1 + ... + 10) = -55 and the three hundreds give -355.
    EXPECT_NEAR(totals.depense.pointe, -2 - 8 - 5 - 300, 1e-9);
    EXPECT_NEAR(double(totals), -55 - 300, 1e-9);
}

// Totals ---------------------------------------------------------------------

TEST_F(DetailLines, RemovingChangesTheTotalsOnlyForALinePresentAndTheFirstOfTwo)
{
    auto detail = OpenOwned(new ComptesFilter({compte.get()}, false, false));
    DetailMessages messages;
    detail->AddListener(&messages, true);
    const CPDate early = CPGetDate(1, 3, 2024);
    const CPDate late = CPGetDate(9, 3, 2024);
    // Two lines share type, account and position 7 and differ in date, amount and status. The
    // later one is added first, so the date order, not the order of adding, makes the early line
    // the first of the two.
    detail->AddItemToDetail(kORVDetailOperation, compte.get(), 7, 0, late, 20, kOpPointee, false, false);
    detail->AddItemToDetail(kORVDetailOperation, compte.get(), 7, 0, early, -5, kOpPrevue, true, false);
    ExtMontantSet before;
    detail->GetTotaux(&before);
    EXPECT_EQ(before.recette.pointe, 20);
    EXPECT_EQ(before.depense.prevu, -5);

    messages.codes.clear();
    // Position 8 matches no line. The amount of -5 passed along must then not be subtracted, and
    // no removal may be announced.
    detail->RemoveItemFromDetail(kORVDetailOperation, compte.get(), 8, 0, early, -5, kOpPrevue, true);
    ExtMontantSet after;
    detail->GetTotaux(&after);
    EXPECT_TRUE(messages.codes.empty());
    EXPECT_EQ(double(after), double(before));

    detail->RemoveItemFromDetail(kORVDetailOperation, compte.get(), 7, 0, early, -5, kOpPrevue, true);
    ASSERT_EQ(detail->GetNbOfItems(), 1u);
    DetailItem left;
    detail->GetDetailItem(1, &left);
    EXPECT_EQ(left.date, late);
    detail->GetTotaux(&after);
    EXPECT_EQ(after.depense.prevu, 0);
    EXPECT_EQ(after.recette.pointe, 20);
    TvaMontant vat;
    detail->GetTvaTotaux(&vat);
    EXPECT_EQ(vat.tva, 0);
    EXPECT_EQ(vat.ht, 20);
    EXPECT_EQ(messages.codes, (std::vector<unsigned int>{kORVDetailItemRemoved}));

    detail->Reset();
    detail->GetTotaux(&after);
    detail->GetTvaTotaux(&vat);
    EXPECT_EQ(detail->GetNbOfItems(), 0u);
    // A zero sum could hide amounts that cancel out, so the separate totals are checked as well.
    EXPECT_EQ(double(after), 0);
    EXPECT_EQ(after.depense.prevu, 0);
    EXPECT_EQ(after.recette.pointe, 0);
    EXPECT_EQ(vat.ht, 0);
    EXPECT_EQ(vat.tva, 0);
}

TEST_F(DetailLines, RecomputedTotalsEqualTheChangesOverTwoCurrencies)
{
    MemoryCompte dollars("Dollars");
    UseEurosAndDollars(dollars);

    const unsigned int ia = AddOp(*compte, MakeOp(-100, -16.39, kOpEngagee), {MakeSousOp(-60, -9.83)});
    const unsigned int ib = AddOp(dollars, MakeOp(250, 40, kOpPointee), {MakeSousOp(100, 10), MakeSousOp(50, 5)});
    AddOp(dollars, MakeOp(-33.33, 0, kOpPrevue));
    // With VAT lines and split lines both on, one operation spreads over several lines. Rounding
    // or conversion errors of single lines would then show up in the totals.
    auto* filter = new ComptesFilter({compte.get(), &dollars}, true, true);
    auto detail = OpenOwned(filter, compte->devise.value());

    ExtMontantSet incremental;
    TvaMontant incrementalVat;
    // The running totals must be read before UpdateTotaux, which replaces them with a fresh sum
    // over the lines. Each later check therefore starts from recomputed totals and tests the
    // change made since.
    const auto check = [&] {
        detail->GetTotaux(&incremental);
        detail->GetTvaTotaux(&incrementalVat);
        detail->UpdateTotaux();
        ExtMontantSet recomputed;
        TvaMontant recomputedVat;
        detail->GetTotaux(&recomputed);
        detail->GetTvaTotaux(&recomputedVat);
        ExpectSameTotals(incremental, recomputed, incrementalVat, recomputedVat);
    };
    check();
    // The dollar lines count converted: the receipts are not the dollars'.
    EXPECT_NEAR(incremental.recette.pointe, detail->ToMainDevise(dollars, 250), 1e-6);
    // Guards the check above: at a rate near 1, an amount that was never converted would pass it
    // too.
    EXPECT_GT(std::abs(detail->ToMainDevise(dollars, 250) - 250), 1);

    Operation stored;
    ASSERT_TRUE(dollars.GetOperation(ib, &stored));
    Operation changed = stored;
    changed.status = kOpPrevue;
    // The split lines stay at 100 + 50 = 150, so the operation's own part grows from 100 to 250
    // while its status moves from reconciled to planned.
    changed.montant = 400;
    dollars.ModifyOperation(changed);
    filter->ModifyOperation(dollars, ib, stored, changed);
    check();
    ASSERT_TRUE(compte->GetOperation(ia, &stored));
    filter->DeleteOperation(*compte, ia, stored);
    check();
}

// Names ----------------------------------------------------------------------

class SumFilter : public ComptesFilter {
public:
    SumFilter(MemoryCompte& compte, TvaFilter tva) : ComptesFilter({&compte}, false, false, 7, kMontantBoth, tva)
    {
        // The kind supplies the words in brackets after the account's name, "(Sommes Compte)".
        filterKind = kORVCompteSumFilterKind;
    }
};

TEST_F(DetailLines, NamesJoinTheSettingsAndTitleTheDetail)
{
    unsigned char name[256];
    // A partial mask names its statuses. The full mask and the empty one both leave them out, as
    // the next checks show, so the name alone does not tell the two apart.
    ORVDetailFilter expenses(false, false, kORVStatusPrevu | kORVStatusEngage, kMontantDebit, kTvaFilterTTC);
    EXPECT_EQ(CPPStringToUtf8(expenses.GetFilterName(name)), "Prévu,Engagé,Dépense,TTC");
    expenses.statusMask = kORVStatusAll;
    EXPECT_EQ(CPPStringToUtf8(expenses.GetFilterName(name)), "Dépense,TTC");
    expenses.statusMask = 0;
    EXPECT_EQ(CPPStringToUtf8(expenses.GetFilterName(name)), "Dépense,TTC");

    SumFilter named(*compte, kTvaFilterTTC);
    EXPECT_EQ(CPPStringToUtf8(named.GetName(name)), "Courant (Sommes Compte) {Détail : TTC}");
    // The value 3 adds no VAT word. With all statuses and both signs there is nothing else to
    // name, so the whole part in braces disappears.
    SumFilter unnamed(*compte, 3);
    EXPECT_EQ(CPPStringToUtf8(unnamed.GetName(name)), "Courant (Sommes Compte)");

    // Byte 0 is the length of a Pascal string, so this empties it. The month helpers append to
    // what the buffer holds, with ", " in between, while GetFilterName starts the name afresh.
    name[0] = 0;
    EXPECT_EQ(CPPStringToUtf8(ORVDetailFilter::AddMonthsToFilterName(name, 3, 2024, 6, 2024)), "Mars 24..Juin 24");
    EXPECT_EQ(CPPStringToUtf8(ORVDetailFilter::AddMonthsToFilterName(name, 3, 2024, 3, 2024)),
              "Mars 24..Juin 24, Mars 24");
    name[0] = 0;
    EXPECT_EQ(CPPStringToUtf8(ORVDetailFilter::AddMonthToFilterName(name, 1, 2005)), "Janvier 05");
}

// An add-on keeping the operations of more than 50 in either direction.
class LargeOnly : public ORVDetailFilterAddOn {
public:
    unsigned char* AddToFilterName(unsigned char* name) override
    {
        CPStrConcat(name, PStr(", Gros").bytes);
        return name;
    }
    bool OperationIsConcerned(ORVTotauxCompteInterface&, unsigned int, const Operation& op) override
    {
        // The limit is strict and ignores the sign: -70 passes, 50 and -50 do not.
        return std::abs(op.montant) > 50;
    }
    bool SousOperationIsConcerned(ORVTotauxCompteInterface&, unsigned int, const Operation&, unsigned int,
                                  const SousOperation& sousOp) override
    {
        return std::abs(sousOp.montant) > 50;
    }
};

TEST_F(DetailLines, AnAddOnChoosesTheLinesAndNamesItsCriterion)
{
    // The first operation passes with 100, but its split lines are judged one by one: -70 stays,
    // as -63 and -7, and -30 goes. The second operation fails with 20.
    AddOp(*compte, MakeOp(-100, -10, kOpEngagee, 1), {MakeSousOp(-70, -7), MakeSousOp(-30, -3)});
    AddOp(*compte, MakeOp(-20, -2, kOpEngagee, 2));
    LargeOnly addOn;
    auto* filter = new ComptesFilter({compte.get()}, true, true, kORVStatusAll, kMontantDebit);
    // The add-on has to be set before the detail opens, because the preload chooses the lines. It
    // is a local declared before the detail, so it outlives it.
    filter->SetFilterAddOn(&addOn);
    auto detail = OpenOwned(filter);
    EXPECT_EQ(Sorted(LinesOf(*detail)), (Shown{{5, -6300}, {6, -700}}));
    unsigned char name[256];
    EXPECT_EQ(CPPStringToUtf8(filter->GetFilterName(name)), "Dépense,TTC, Gros");
}

TEST_F(DetailLines, TheColumnLayoutIsMadeOnceThenRead)
{
    ORVUserListColumnsSet& layouts = group->GetListColumns();
    unsigned char name[256];
    CPStrGet(363, 2, name);
    // A record already in the group would be read instead of created, so it is removed first and
    // the count taken after that.
    if (layouts.ResourceExists(name))
        layouts.RemoveResource(layouts.GetResourceID(name));
    const short before = layouts.GetResourcesCount();

    // The first detail finds none: its default columns become the record.
    auto first = OpenOwned(new ComptesFilter({compte.get()}, false, false));
    first->LoadPreferences();
    ASSERT_TRUE(layouts.ResourceExists(name));
    EXPECT_EQ(layouts.GetResourcesCount(), before + 1);
    const short id = layouts.GetResourceID(name);
    first->LoadPreferences();
    EXPECT_EQ(layouts.GetResourcesCount(), before + 1);
    EXPECT_EQ(layouts.GetResourceID(name), id);

    // The user saves a layout: the next detail reads it.
    first->GetListHeader().SetTextFontAndSize(3, 17);
    // Saving under the same id and name replaces the record, so the count stays at before + 1.
    first->GetListHeader().SaveLayout(layouts, id, name);
    auto second = OpenOwned(new ComptesFilter({compte.get()}, false, false));
    second->LoadPreferences();
    EXPECT_EQ(layouts.GetResourcesCount(), before + 1);
    EXPECT_EQ(second->GetListHeader().GetTextSize(0), 17);

    // A record the header refuses (5 bytes) leaves the columns it had.
    const unsigned char broken[5] = {0, 1, 2, 3, 4};
    layouts.WriteResource(id, name, broken, sizeof broken);
    auto third = OpenOwned(new ComptesFilter({compte.get()}, false, false));
    // ClearColumns goes back to the default columns and not to an empty header, which is why more
    // than 20 are expected right after it.
    third->GetListHeader().ClearColumns();
    const unsigned int defaults = third->GetListHeader().GetNbOfColumns();
    ASSERT_GT(defaults, 20u);
    third->LoadPreferences();
    EXPECT_EQ(third->GetListHeader().GetNbOfColumns(), defaults);
    // 11 is the size the header had before loading. Neither the 17 saved earlier nor anything from
    // the five bytes has reached it.
    EXPECT_EQ(third->GetListHeader().GetTextSize(0), 11);
}

// Life -----------------------------------------------------------------------

TEST_F(DetailLines, APreloadIsAnnouncedOnce)
{
    for (unsigned short n = 0; n < 1000; ++n)
        AddOp(*compte, MakeOp(-1 - n, 0, kOpEngagee, static_cast<unsigned short>(1 + n % 28)));
    auto detail = OpenOwned(new ComptesFilter({compte.get()}, false, false));
    DetailMessages messages;
    detail->AddListener(&messages, true);
    detail->Reset();
    detail->Preload();
    EXPECT_EQ(detail->GetNbOfItems(), 1000u);
    // Neither the reset nor the thousand single additions are announced. A listener gets one
    // message once the lines are in.
    EXPECT_EQ(messages.codes, (std::vector<unsigned int>{kORVDetailPreloaded}));
}

TEST_F(DetailLines, LinesPastThe16BitIndicesAreAddressedAndABatchComesOutSorted)
{
    auto detail = OpenOwned(new ComptesFilter({compte.get()}, false, false));
    constexpr unsigned int kLines = 33000;
    {
        // The load object lives for this block alone, and SettleLines runs before it goes. The
        // lines go in from last to first, one day apart, so the order must be fully reversed. The
        // largest date, 33000 * 86400 = 2,851,200,000, still fits 32 unsigned bits.
        CPStackArrayLoad load(detail->GetLines());
        for (unsigned int n = kLines; n >= 1; --n)
            detail->AddItemToDetail(kORVDetailOperation, compte.get(), n, 0, CPDate(n * 86400u), -1, kOpEngagee, false,
                                    true);
        detail->SettleLines();
    }
    ASSERT_EQ(detail->GetNbOfItems(), kLines);
    // 32767 is the largest signed 16-bit value and 32768 the first beyond it. After the sort, line
    // n is the one added with position n.
    for (unsigned int index : {1u, 32767u, 32768u, kLines}) {
        DetailItem line;
        detail->GetDetailItem(index, &line);
        EXPECT_EQ(line.opPosition, index);
    }
}

// A filter that gives up on any message of the account it listens to.
class DyingFilter : public ComptesFilter {
public:
    DyingFilter(MemoryCompte& compte, bool* deleted) : ComptesFilter({&compte}, false, false), mDeleted(deleted)
    {
        compte.AddListener(this, true);
    }
    // Once the filter is deleted it cannot be asked anything, so it reports its end through a flag
    // that belongs to the test.
    ~DyingFilter() override { *mDeleted = true; }
    void ListenTo(CPBroadcaster*, unsigned int message, unsigned int, void*) override
    {
        if (message == 'TEST')
            MustDie();
    }

private:
    bool* mDeleted;
};

class Counting : public CPListener {
public:
    void ListenTo(CPBroadcaster*, unsigned int message, unsigned int, void*) override { calls += message == 'TEST'; }
    int calls = 0;
};

TEST_F(DetailLines, AFilterGivingUpInsideABroadcastTakesItsDetailAlong)
{
    AddOp(*compte, MakeOp(-10));
    bool deleted = false;
    // One listener registers before the filter and one after it, to show that deleting the filter
    // in the middle of a broadcast neither skips nor repeats its neighbours.
    Counting before;
    Counting after;
    compte->AddListener(&before, true);
    auto* filter = new DyingFilter(*compte, &deleted);
    compte->AddListener(&after, true);
    // Open is used rather than OpenOwned because the detail goes with its filter; an owning
    // pointer would delete it a second time.
    ORVDetail* detail = Open(filter);
    ASSERT_EQ(detail->GetNbOfItems(), 1u);

    compte->BroadcastMessage('TEST', 0, nullptr);
    EXPECT_TRUE(deleted);
    EXPECT_EQ(before.calls, 1);
    EXPECT_EQ(after.calls, 1);
    EXPECT_FALSE(compte->IsListening(filter));
    compte->BroadcastMessage('TEST', 0, nullptr);
    EXPECT_EQ(after.calls, 2);
}

TEST_F(DetailLines, TheDetailIsAModuleOfItsOwnKind)
{
    auto detail = OpenOwned(new ComptesFilter({compte.get()}, false, false));
    EXPECT_EQ(detail->GetModuleType(), static_cast<unsigned int>('eDet'));
    EXPECT_TRUE(detail->GetShowTotaux());
    detail->SetShowTotaux(false);
    EXPECT_FALSE(detail->GetShowTotaux());
    DetailMessages messages;
    // The listener comes after the change of the totals' visibility, so the list of codes covers
    // the display mode and the text size. The new size must reach the list header as well as the
    // detail.
    detail->AddListener(&messages, true);
    detail->SetDisplayMode(kTotauxByTva);
    detail->SetTextSize(14);
    EXPECT_EQ(detail->GetDisplayMode(), kTotauxByTva);
    EXPECT_EQ(detail->GetTextSize(false), 14);
    EXPECT_EQ(detail->GetListHeader().GetTextSize(0), 14);
    EXPECT_EQ(messages.codes, (std::vector<unsigned int>{kORVDetailDisplayModeChanged, kORVDetailTextChanged}));
}

}  // namespace
