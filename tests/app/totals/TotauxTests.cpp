/*
 * Feeds operations, split lines and budgeted amounts to a totals engine and checks the monthly
 * totals and the messages that come out. The fixture builds one in-memory account, two budget
 * items, the engine and a message counter, switches the modules on and clears the counter, so each
 * test starts from empty totals. Amounts reach the engine either through direct update calls or by
 * being stored in the account and walked by a load. Several tests take both routes and require the
 * same entries. A reload sees only what the account stores, so a test that reloads must add its
 * operation there too.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <tuple>
#include <vector>

#include "app/totals/ORVTotaux.h"
#include "framework/core/CPDate.h"
#include "framework/persistence/CPMemoryResourceStorage.h"
#include "tests/app/totals/EngineTestValues.h"
#include "tests/app/totals/TotauxTestSupport.h"

namespace {

// Budget items, third parties and deals are records of separate sets, so ids need to be unique
// only within their own set. The fixture attaches Santé, Courses and Loisirs to a budget item.
constexpr short kSante = 9;
constexpr short kVoyages = 10;  // outside every budget item
constexpr short kMarchand = 1;
constexpr short kPharmacie = 2;
constexpr short kProjet = 3;
constexpr short kPosteMaison = 20;
constexpr short kPosteBienEtre = 21;

// Sets a third party and a deal on top of the category, so a single operation reaches all four
// dimensions. The amount includes its VAT: -100 with -20 of VAT counts as -80 net.
Operation MakeTotauxOperation(double montant, double tva, short categorie, unsigned short mois, CPDate date,
                              OpStatus status = kOpEngagee)
{
    Operation op;
    op.montant = montant;
    op.montantTva = tva;
    op.categorie = categorie;
    op.mois = mois;
    op.date = date;
    op.status = status;
    op.tiers = kMarchand;
    op.affaire = kProjet;
    return op;
}

// Builds the line from its operation, then overwrites the fields that the tests vary. The deal is
// not written here and stays as the SousOperation constructor leaves it. As for an operation, the
// amount includes VAT: -30 with -5 is -25 net.
SousOperation MakeTotauxLine(const Operation& op, double montant, double tva, short categorie, unsigned short mois,
                             short tiers)
{
    SousOperation line(op);
    line.montant = montant;
    line.montantTva = tva;
    line.categorie = categorie;
    line.mois = mois;
    line.tiers = tiers;
    return line;
}

// Every entry of the four dimensions, to compare two engines or two moments.
using TotalEntries = std::vector<std::tuple<int, short, unsigned short, unsigned short, std::vector<double>>>;

// Appends to the list without clearing it, so several dimensions can share one list, told apart by
// the dimension number. Entries keep the order of the walk and the lists are compared as vectors,
// so two engines must also agree on that order.
template <class Totals>
void Collect(TotalEntries& out, int dimension, const Totals& totals)
{
    totals.ForEach([&](const auto& item) {
        const ExtMontantSet m = item.montant;
        // The year goes before the month here, while the engine's queries take the month first.
        out.emplace_back(dimension, item.GetID(), item.year, item.month,
                         std::vector<double>{m.depense.prevu, m.depense.engage, m.depense.pointe, m.recette.prevu,
                                             m.recette.engage, m.recette.pointe});
    });
}

// Holds one account, its budget items, the engine under test and its listener, all rebuilt for
// each test.
struct TotauxFixture : testing::Test {
    // The account's lists, filled before the budget items take the
    // categories as their sub-records.
    static bool NameLists(FakeTotauxCompte& compte)
    {
        // Voyages is named like the others but never attached to a budget item, which gives the
        // tests a category that budget totals must ignore.
        for (auto [id, name] : {std::pair{kCourses, "Courses"}, std::pair{kLoisirs, "Loisirs"},
                                std::pair{kSante, "Sant\x8E"}, std::pair{kVoyages, "Voyages"}})
            FakeCompte::AddNamed(compte.GetCategories(), id, name);
        FakeCompte::AddNamed(compte.GetTiers(), kMarchand, "March\x8E");
        FakeCompte::AddNamed(compte.GetTiers(), kPharmacie, "Pharmacie");
        FakeCompte::AddNamed(compte.GetAffaires(), kProjet, "Projet");
        return true;
    }

    // Creates the budget items before it attaches categories to them, and calls ITotaux only
    // afterwards, so the engine is not yet listening while the records are set up.
    TotauxFixture()
    {
        Poste poste;
        // The first byte of a name is its length: \x06 for the six letters of Maison.
        unsigned char maison[] = "\x06Maison";
        // The literal is split because a hex escape takes in every hex digit that follows, and the
        // B of Bien would be read as part of it.
        unsigned char bienEtre[] =
            "\x0A"
            "Bien-\x90tre";
        budget.AddResource(kPosteMaison, maison, poste, nullptr);
        budget.AddResource(kPosteBienEtre, bienEtre, poste, nullptr);
        budget.SetSupResourceID(kCourses, kPosteMaison);
        budget.SetSupResourceID(kLoisirs, kPosteMaison);
        budget.SetSupResourceID(kSante, kPosteBienEtre);

        engine.ITotaux();
        // The account holds no operation yet, so the modules are switched on with empty totals.
        engine.LoadBilan();
        engine.LoadBudget();
        engine.LoadTiers();
        engine.LoadAffaires();
        // Drops whatever the setup announced, so that tests can compare whole message sequences
        // from zero.
        counter.Clear();
    }

    // Returns a copy of the amounts for one key. Tests put a unary plus before a field so that
    // EXPECT_EQ binds its references to a temporary value and not to the field itself.
    ExtMontantSet CategorieTotal(short id, unsigned short month, unsigned short year)
    {
        ExtMontantSet m;
        engine.GetCategorieTotaux(id, month, year, &m);
        return m;
    }
    ExtMontantSet TiersTotal(short id, unsigned short month, unsigned short year)
    {
        ExtMontantSet m;
        engine.GetTiersTotaux(id, month, year, &m);
        return m;
    }
    ExtMontantSet PosteTotal(short id, unsigned short month, unsigned short year)
    {
        ExtMontantSet m;
        engine.GetPosteTotaux(id, month, year, &m);
        return m;
    }
    // Numbers the dimensions 1 to 4. Tests that collect from another engine must use the same
    // numbers for the lists to compare equal.
    TotalEntries All()
    {
        TotalEntries entries;
        Collect(entries, 1, engine.GetCategoriesTotaux());
        Collect(entries, 2, engine.GetPostesTotaux());
        Collect(entries, 3, engine.GetTiersTotaux());
        Collect(entries, 4, engine.GetAffairesTotaux());
        return entries;
    }

    // Updates the engine only and stores nothing in the account. An operation passed here alone
    // disappears from the totals at the next reset and reload.
    void Add(const Operation& op, bool silent = false)
    {
        engine.AddOperation(compte, op, true, true, true, true, true, true, true, true, silent, false);
    }
    // Expects the operation to have been counted whole beforehand, because the engine then moves
    // the line's share from the operation's keys to the line's own.
    void AddLine(const Operation& op, const SousOperation& line)
    {
        engine.AddSousOperation(compte, op, line, true, true, true, true, true, true, false, false);
    }

    FakeTotauxCompte compte;
    // The flag exists for its initializer: members are built in declaration order, so the lists
    // are filled after the account exists and before the budget set takes the categories.
    bool named = NameLists(compte);
    CPMemoryResourceStorage budgetStorage;
    CPResourceSet budgetIndex{budgetStorage, 'INDX', kCPVariableSize};
    FakeBudgetSet budget{budgetStorage, budgetIndex, compte.GetCategories()};
    // Declared after the account and the budget set it points to, so it is destroyed before them.
    // The counter below follows the engine for the same reason.
    TestTotaux engine{{&compte}, &budget};
    TotoCounter counter{engine};

    const CPDate m15March2024 = CPGetDate(15, 3, 2024);
};

}  // namespace

TEST_F(TotauxFixture, OperationAndSplitLineMoveTheirNetAmountsAndComeBackToZero)
{
    Operation op = MakeTotauxOperation(-100, -20, kCourses, 3, m15March2024);
    Add(op);
    EXPECT_EQ(+CategorieTotal(kCourses, 3, 2024).depense.engage, -80);
    EXPECT_EQ(double(CategorieTotal(kCourses, 3, 2024)), -80);
    // Third parties count VAT by default: -80 net and -20 of VAT make -100.
    EXPECT_EQ(+TiersTotal(kMarchand, 3, 2024).depense.engage, -100);  // with VAT
    EXPECT_EQ(+PosteTotal(kPosteMaison, 3, 2024).depense.engage, -80);
    EXPECT_EQ(+engine.GetCategoriesTotal().depense.engage, -80);
    EXPECT_EQ(counter.changes.front().second.id, kCourses);

    // The split line's share leaves the operation's keys for its own.
    const SousOperation line = MakeTotauxLine(op, -30, -5, kSante, 4, kPharmacie);
    // Set by hand because this operation never passes through the account double, which would
    // compute these sums. ModifyOperation below relies on them to find the unsplit remainder.
    op.sousOpsNbr = 1;
    op.montantSousOp = -30;
    op.montantTvaSousOp = -5;
    counter.Clear();
    AddLine(op, line);
    // The net share of the line is -30 + 5 = -25, so Courses goes from -80 to -55.
    EXPECT_EQ(+CategorieTotal(kCourses, 3, 2024).depense.engage, -80 + 25);
    EXPECT_EQ(+CategorieTotal(kSante, 4, 2024).depense.engage, -25);
    // The third party loses the net share and its VAT in turn: -100 + 25 + 5 = -70.
    EXPECT_EQ(+TiersTotal(kMarchand, 3, 2024).depense.engage, -100 + 25 + 5);
    EXPECT_EQ(+TiersTotal(kPharmacie, 4, 2024).depense.engage, -25 - 5);
    EXPECT_EQ(+PosteTotal(kPosteBienEtre, 4, 2024).depense.engage, -25);
    // A split only moves amounts between keys, so the overall total must not change.
    EXPECT_EQ(+engine.GetCategoriesTotal().depense.engage, -80);
    // Categories, budget items: two steps each; third parties and deals: net
    // then VAT on each key.
    EXPECT_EQ(counter.Count(kTotauxCategorieChanged), 2);
    EXPECT_EQ(counter.Count(kTotauxPosteChanged), 2);
    EXPECT_EQ(counter.Count(kTotauxTiersChanged), 4);
    EXPECT_EQ(counter.Count(kTotauxAffaireChanged), 4);

    // With the line in place, a change of category moves only the remainder.
    Operation moved = op;
    moved.categorie = kLoisirs;
    engine.ModifyOperation(compte, op, moved, true, true, true, true, true, true, true, true);
    EXPECT_EQ(+CategorieTotal(kCourses, 3, 2024).depense.engage, 0);
    EXPECT_EQ(+CategorieTotal(kLoisirs, 3, 2024).depense.engage, -55);
    EXPECT_EQ(+CategorieTotal(kSante, 4, 2024).depense.engage, -25);
    // Courses and Loisirs both belong to Maison, so the -55 that leaves one comes back through the
    // other and the budget item is unchanged.
    EXPECT_EQ(+PosteTotal(kPosteMaison, 3, 2024).depense.engage, -55);

    // The account removes the lines first, then the operation.
    const unsigned int entries = engine.GetCategoriesTotaux().GetNumItems();
    // Takes the modified operation, because the line's share returns to the category it has now:
    // Loisirs goes from -55 back to -80.
    engine.RemoveSousOperation(compte, moved, line, true, true, true, true, true, true);
    // With the line gone the split sums must be zero too, so that removing the operation takes off
    // its whole -80 and not just a remainder of -55.
    moved.sousOpsNbr = 0;
    moved.montantSousOp = 0;
    moved.montantTvaSousOp = 0;
    engine.RemoveOperation(compte, moved, true, true, true, true, true, true, true, true);
    for (const auto& [dimension, id, year, month, amounts] : All())
        for (double amount : amounts)
            EXPECT_NEAR(amount, 0, 1e-9) << "dimension " << dimension << ", identifier " << id << ", " << month << "/"
                                         << year;
    EXPECT_EQ(engine.GetCategoriesTotaux().GetNumItems(), entries);  // null entries wait for a check
    EXPECT_NEAR(double(engine.GetCategoriesTotal()), 0, 1e-9);
    EXPECT_NEAR(double(engine.GetTiersTotal()), 0, 1e-9);
}

TEST_F(TotauxFixture, ThirdPartiesWithoutVATCountTheNetAmountAfterTheirReload)
{
    // Stored in the account as well as counted, because the change of VAT setting below rebuilds
    // third parties by walking the account.
    const Operation op = compte.Add(MakeTotauxOperation(-100, -20, kCourses, 3, m15March2024));
    Add(op);
    counter.Clear();
    engine.SetTiersTTC(true);  // unchanged: nothing happens
    EXPECT_TRUE(counter.sequence.empty());

    engine.SetTiersTTC(false);
    EXPECT_EQ(+TiersTotal(kMarchand, 3, 2024).depense.engage, -80);
    ASSERT_FALSE(counter.sequence.empty());
    EXPECT_EQ(counter.sequence.front(), kTotauxModulesReset);
    EXPECT_EQ(counter.sequence.back(), kTotauxPreloadDone);
    EXPECT_EQ(counter.Count(kTotauxModulesReset), 1);
    EXPECT_EQ(counter.Count(kTotauxTiersChanged), 0);  // the reload is silent
    // The other modules were neither reset nor loaded twice.
    EXPECT_EQ(+CategorieTotal(kCourses, 3, 2024).depense.engage, -80);

    // Deals have a VAT switch of their own, which the call for third parties left alone: their
    // total was still -100 until now.
    engine.SetAffairesTTC(false);
    ExtMontantSet deal;
    engine.GetAffaireTotaux(kProjet, 3, 2024, &deal);
    EXPECT_EQ(+deal.depense.engage, -80);
}

TEST_F(TotauxFixture, BudgetMonthIsPlacedAroundTheDateAndZeroAddsNothing)
{
    // The year chosen puts the budget month between five months before the date and six after.
    // From July 2024, February is five months back and stays in 2024, while January is six months
    // away on either side and goes to the later year, 2025. From January 2024, August falls in
    // 2023 and July in 2024.
    const struct {
        CPDate date;
        unsigned short month;
        unsigned short year;
    } cases[] = {
        {CPGetDate(20, 1, 2024), 12, 2023}, {CPGetDate(20, 7, 2024), 1, 2025}, {CPGetDate(20, 7, 2024), 2, 2024},
        {CPGetDate(3, 1, 2024), 8, 2023},   {CPGetDate(3, 1, 2024), 7, 2024},
    };
    for (const auto& c : cases) {
        // The boolean before the amount selects the income side; false selects spending. The
        // amount's sign does not decide it in this call.
        engine.AddToCategoriesTotaux(compte, kOpEngagee, kVoyages, c.date, c.month, true, 10, false);
        EXPECT_EQ(+CategorieTotal(kVoyages, c.month, c.year).recette.engage, 10) << c.month << "/" << c.year;
        EXPECT_EQ(counter.changes.back().second.year, c.year);
    }

    counter.Clear();
    const unsigned int entries = engine.GetCategoriesTotaux().GetNumItems();
    engine.AddToCategoriesTotaux(compte, kOpEngagee, kLoisirs, m15March2024, 3, true, 0.0, false);
    // Negative zero compares equal to zero, so it must not create an entry either.
    engine.AddToCategoriesTotaux(compte, kOpEngagee, kLoisirs, m15March2024, 3, false, -0.0, false);
    engine.AddToTiersTotaux(compte, kOpEngagee, kMarchand, m15March2024, 3, false, 0.0, false);
    EXPECT_EQ(engine.GetCategoriesTotaux().GetNumItems(), entries);
    EXPECT_TRUE(engine.GetTiersTotaux().IsEmpty());
    EXPECT_TRUE(counter.sequence.empty());
    // One cent is the counterpart of the zero cases: it must create an entry, under the planned
    // amounts because of its status.
    engine.AddToCategoriesTotaux(compte, kOpPrevue, kLoisirs, m15March2024, 3, true, 0.01, false);
    EXPECT_EQ(engine.GetCategoriesTotaux().GetNumItems(), entries + 1);
    EXPECT_EQ(+CategorieTotal(kLoisirs, 3, 2024).recette.prevu, 0.01);
}

TEST_F(TotauxFixture, MonthRangeGivesOneEntryPerMonthAndTheirSum)
{
    const CPDate date = CPGetDate(10, 12, 2023);
    engine.AddToCategoriesTotaux(compte, kOpPointee, kCourses, date, 12, false, -42.5, false);
    engine.AddToCategoriesTotaux(compte, kOpEngagee, kCourses, date, 12, true, 7, false);
    // Around it: other months and other categories that the range leaves out.
    engine.AddToCategoriesTotaux(compte, kOpEngagee, kCourses, date, 10, true, 1000, false);
    engine.AddToCategoriesTotaux(compte, kOpEngagee, kCourses, date, 3, true, 1000, false);
    engine.AddToCategoriesTotaux(compte, kOpEngagee, kLoisirs, date, 1, true, 1000, false);
    // Category 0 stands for no category and has entries of its own, which must not leak into a
    // query for Courses.
    engine.AddToCategoriesTotaux(compte, kOpEngagee, 0, date, 12, true, 1000, false);

    CPArray_T<CatTotalItem> out;
    ExtMontantSet sum;
    // Both ends of the range are included, and months without any amount still get a null entry:
    // November 2023 to February 2024 gives four.
    engine.CategoriesTotauxToArray(kCourses, 11, 2023, 2, 2024, out, &sum);
    ASSERT_EQ(out.GetNumItems(), 4u);
    const std::pair<unsigned short, unsigned short> months[] = {{11, 2023}, {12, 2023}, {1, 2024}, {2, 2024}};
    for (unsigned int i = 1; i <= 4; ++i) {
        CatTotalItem item;
        out.GetArrayItem(i, &item);
        EXPECT_EQ(+item.month, months[i - 1].first);
        EXPECT_EQ(+item.year, months[i - 1].second);
        EXPECT_EQ(+item.categorie, kCourses);
        // Converting a set to double adds spending and income of every status: -42.5 + 7 = -35.5
        // for December.
        EXPECT_EQ(double(item.montant), i == 2 ? -35.5 : 0.0);
    }
    EXPECT_EQ(+sum.depense.pointe, -42.5);
    EXPECT_EQ(+sum.recette.engage, 7);
    EXPECT_EQ(double(sum), -35.5);

    // A range whose end comes before its start gives nothing. The array and the sum still hold the
    // previous results, so this also checks that both are emptied.
    engine.CategoriesTotauxToArray(kCourses, 3, 2024, 2, 2024, out, &sum);
    EXPECT_EQ(out.GetNumItems(), 0u);
    EXPECT_EQ(double(sum), 0);
    EXPECT_TRUE(sum.IsNull());
}

TEST_F(TotauxFixture, SilentLoadAnnouncesOnlyTheEndAndTheBudgetItemsOfSplitLines)
{
    Operation a = MakeTotauxOperation(-100, -20, kCourses, 3, m15March2024);
    Operation b = MakeTotauxOperation(250, 0, kLoisirs, 4, CPGetDate(2, 4, 2024), kOpPointee);
    b.tiers = kPharmacie;
    const Operation& storedA = compte.Add(
        a, {MakeTotauxLine(a, -30, -5, kSante, 4, kPharmacie), MakeTotauxLine(a, -10, 0, kVoyages, 3, kMarchand)});
    // Copied before the next Add, because the returned reference points into a vector that may
    // reallocate as it grows.
    const Operation storedACopy = storedA;
    compte.Add(b);

    engine.LoadCompte(compte, false);
    EXPECT_EQ(counter.Count(kTotauxCompteLoaded), 1);
    for (unsigned int code : {4u, 6u, 7u, 9u, 10u})
        EXPECT_EQ(counter.Count(code), 0) << "code " << code;
    // Two budget-item steps for each split line; the line in Voyages has no
    // budget item, so only its operation's side counts.
    EXPECT_EQ(counter.Count(kTotauxPosteChanged), 3);
    EXPECT_EQ(counter.sequence.back(), kTotauxCompteLoaded);

    // The load gives what the same updates give one by one.
    const TotalEntries loaded = All();
    // ITotaux is not called on this engine and the counter is not attached to it, so its updates
    // leave the message counts alone.
    TestTotaux incremental({&compte}, &budget);
    // These calls switch modules on without walking the account. It already holds both operations,
    // so a walk here would make the updates below count them twice.
    incremental.LoadBilan();
    incremental.LoadBudget();
    incremental.LoadTiers();
    incremental.LoadAffaires();
    // The operation carries its split sums already, yet it is counted whole at -80; each line
    // added afterwards moves its own share away.
    incremental.AddOperation(compte, storedACopy, true, true, true, true, true, true, true, true, false, false);
    for (const SousOperation& line :
         {MakeTotauxLine(a, -30, -5, kSante, 4, kPharmacie), MakeTotauxLine(a, -10, 0, kVoyages, 3, kMarchand)})
        incremental.AddSousOperation(compte, storedACopy, line, true, true, true, true, true, true, false, false);
    incremental.AddOperation(compte, b, true, true, true, true, true, true, true, true, false, false);
    TotalEntries expected;
    Collect(expected, 1, incremental.GetCategoriesTotaux());
    Collect(expected, 2, incremental.GetPostesTotaux());
    Collect(expected, 3, incremental.GetTiersTotaux());
    Collect(expected, 4, incremental.GetAffairesTotaux());
    EXPECT_EQ(loaded, expected);
    // The two lines take -25 and -10 net out of the operation's -80, which leaves -45.
    EXPECT_EQ(+CategorieTotal(kCourses, 3, 2024).depense.engage, -80 + 25 + 10);
    EXPECT_EQ(+CategorieTotal(kLoisirs, 4, 2024).recette.pointe, 250);
}

TEST_F(TotauxFixture, ResetsAndPreloadsAnnounceThemselves)
{
    compte.Add(MakeTotauxOperation(-100, -20, kCourses, 3, m15March2024));
    engine.Preload();
    // The operation has no split line, so not even a budget-item message comes between the two
    // ends.
    EXPECT_EQ(counter.sequence, (std::vector<unsigned int>{kTotauxCompteLoaded, kTotauxPreloadDone}));
    const TotalEntries loaded = All();

    counter.Clear();
    engine.ResetModule(kTotauxVentes);  // nothing of its own here
    EXPECT_EQ(counter.sequence, std::vector<unsigned int>{kTotauxModulesReset});
    EXPECT_EQ(All(), loaded);

    engine.ResetModule(kTotauxCategories);
    EXPECT_TRUE(engine.GetCategoriesTotaux().IsEmpty());
    EXPECT_FALSE(engine.GetTiersTotaux().IsEmpty());
    EXPECT_TRUE(engine.IsModuleLoaded(kTotauxCategories));  // a reset leaves the switch on
}

TEST_F(TotauxFixture, FailedWalkLeavesNoHalfBuiltTotals)
{
    compte.Add(MakeTotauxOperation(-100, -20, kCourses, 3, m15March2024));
    compte.Add(MakeTotauxOperation(-50, 0, kLoisirs, 3, m15March2024));
    engine.LoadCompte(compte, false);
    ASSERT_FALSE(engine.GetCategoriesTotaux().IsEmpty());

    // The walk delivers the first operation and throws when asked for the second, so -80 has been
    // read by the time the load fails.
    compte.FailAfter(1);
    counter.Clear();
    EXPECT_THROW(engine.LoadCompte(compte, kTotauxCategories, false), std::runtime_error);
    // The failed load must drop the partial -80 and not bring back the earlier totals: the module
    // ends up empty, with its grand total at zero.
    EXPECT_TRUE(engine.GetCategoriesTotaux().IsEmpty());
    EXPECT_EQ(double(engine.GetCategoriesTotal()), 0);
    EXPECT_FALSE(engine.GetTiersTotaux().IsEmpty());  // not part of that load
    // A failed load announces the reset but never the end of a load.
    EXPECT_EQ(counter.sequence, std::vector<unsigned int>{kTotauxModulesReset});
}

TEST_F(TotauxFixture, RemovedRecordsTakeTheirEntriesAlong)
{
    const CPDate date = m15March2024;
    engine.AddToCategoriesTotaux(compte, kOpEngagee, kCourses, date, 3, true, 10, false);
    engine.AddToCategoriesTotaux(compte, kOpEngagee, kSante, date, 3, true, 20, false);
    engine.AddToCategoriesTotaux(compte, kOpEngagee, kSante, date, 4, true, 20, false);
    engine.AddToCategoriesTotaux(compte, kOpEngagee, 0, date, 3, true, 30, false);
    engine.AddToCategoriesTotaux(compte, kOpEngagee, 0, date, 4, true, 5, false);
    engine.AddToCategoriesTotaux(compte, kOpEngagee, 0, date, 4, true, -5, false);  // back to null
    engine.AddToCategoriesTotaux(compte, kOpEngagee, kLoisirs, date, 3, false, -1, false);
    // Leaves 0.00005 in the entry, which the check must treat as null although it is not exactly
    // zero.
    engine.AddToCategoriesTotaux(compte, kOpEngagee, kLoisirs, date, 3, false, 1.00005, false);  // within 0.0001

    const TotalEntries before = All();
    unsigned char name[] = "\x05Sport";
    short position = 0;
    // The literal is two bytes long with its terminator, which matches the size passed.
    compte.GetCategories().AddResource(30, name, "\0", 2, &position);  // 'RSRC' 4: nothing to do
    EXPECT_EQ(All(), before);

    compte.GetCategories().RemoveResource(kSante);  // 'RSRC' 8: the check runs
    std::vector<std::pair<short, unsigned short>> left;
    engine.GetCategoriesTotaux().ForEach(
        [&](const CatTotalItem& item) { left.emplace_back(item.categorie, item.month); });
    // The check drops both months of Santé, the cancelled April entry of category 0 and the
    // near-null one of Loisirs. Category 0 has no record either, but its March entry must survive.
    EXPECT_EQ(left, (std::vector<std::pair<short, unsigned short>>{{0, 3}, {kCourses, 3}}));

    engine.AddToTiersTotaux(compte, kOpEngagee, kPharmacie, date, 3, true, 10, false);
    engine.AddToTiersTotaux(compte, kOpEngagee, kMarchand, date, 3, true, 10, false);
    compte.GetTiers().RemoveResource(kPharmacie);
    EXPECT_EQ(engine.GetTiersTotaux().GetNumItems(), 1u);
    // The probe has only a month, a year and an id, so the entry is found by its key whatever its
    // amount.
    EXPECT_NE(engine.GetTiersTotaux().Find(TiersTotalItem(3, 2024, kMarchand)), nullptr);
}

TEST_F(TotauxFixture, BudgetItemsFollowTheirCategoriesAndKeepTheirBudgetedMonths)
{
    counter.Clear();
    // The call takes a category and looks up its budget item. Voyages has none, so there is
    // neither an entry nor a message.
    engine.AddToPostesTotaux(compte, kOpEngagee, kVoyages, m15March2024, 3, true, 10, false);
    EXPECT_TRUE(engine.GetPostesTotaux().IsEmpty());
    EXPECT_TRUE(counter.sequence.empty());
    engine.AddToPostesTotaux(compte, kOpEngagee, kLoisirs, m15March2024, 3, true, 10, false);
    EXPECT_EQ(+PosteTotal(kPosteMaison, 3, 2024).recette.engage, 10);
    ASSERT_EQ(counter.changes.size(), 1u);
    // The message carries the id of the budget item, not that of the category passed in.
    EXPECT_EQ(counter.changes[0].second.id, kPosteMaison);

    // Budgeted amounts: January and June, then March in between.
    engine.SetBudgetValue(kPosteMaison, 1, 2024, 100);
    engine.SetBudgetValue(kPosteMaison, 6, 2024, 600);
    // March is set last but must be stored between the other two: the array is kept in month
    // order, not in order of entry.
    engine.SetBudgetValue(kPosteMaison, 3, 2024, 300);
    CPArray_T<BudgetItem> stored;
    ASSERT_TRUE(budget.LoadArray(kPosteMaison, stored));
    ASSERT_EQ(stored.GetNumItems(), 3u);
    std::vector<unsigned short> months;
    for (unsigned int i = 1; i <= 3; ++i) {
        BudgetItem item;
        stored.GetArrayItem(i, &item);
        months.push_back(item.month);
    }
    EXPECT_EQ(months, (std::vector<unsigned short>{1, 3, 6}));
    EXPECT_EQ(engine.GetBudgetValue(kPosteMaison, 3, 2024), 300);
    EXPECT_EQ(engine.GetBudgetValue(kPosteMaison, 4, 2024), 0);
    engine.SetBudgetValue(kPosteMaison, 3, 2024, 0);  // replaced, kept
    EXPECT_EQ(engine.GetBudgetValue(kPosteMaison, 3, 2024), 0);
    ASSERT_TRUE(budget.LoadArray(kPosteMaison, stored));
    EXPECT_EQ(stored.GetNumItems(), 3u);
    unsigned char name[256];
    // Setting a month rewrites the record's array, and the name must survive that.
    budget.GetResourceName(kPosteMaison, name);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(name + 1), name[0]), "Maison");

    CPArray_T<BudgetItem> out;
    // Starts at a value no result here can have, so a call that forgot to write the sum would
    // show.
    double sum = -1;
    // December 2023 to June 2024 is seven months. March was set back to 0, so the sum is 100 + 600
    // = 700.
    engine.BudgetToArray(kPosteMaison, 12, 2023, 6, 2024, out, &sum);
    EXPECT_EQ(out.GetNumItems(), 7u);
    EXPECT_EQ(sum, 700);
    engine.BudgetToArray(99, 1, 2024, 12, 2024, out, &sum);
    EXPECT_EQ(out.GetNumItems(), 0u);
    EXPECT_EQ(sum, 0);
    // Setting a month of an unknown budget item is ignored and must not create the record.
    engine.SetBudgetValue(99, 1, 2024, 5);
    EXPECT_FALSE(budget.ResourceExists(99));
    EXPECT_EQ(engine.GetBudgetValue(99, 1, 2024), 0);

    // Categories moved around may have changed budget items: those totals
    // start again; the category totals stay.
    engine.AddToCategoriesTotaux(compte, kOpEngagee, kLoisirs, m15March2024, 3, true, 10, false);
    counter.Clear();
    // Sent straight from the category set, which the engine listens to since ITotaux. The budget
    // totals still hold the 10 added through Loisirs, so finding them empty proves the reset.
    compte.GetCategories().BroadcastMessage(kCPResourceMessage, kCPResourcesMovingEnds, nullptr);
    EXPECT_TRUE(engine.GetPostesTotaux().IsEmpty());
    EXPECT_FALSE(engine.GetCategoriesTotaux().IsEmpty());
    EXPECT_EQ(counter.sequence, std::vector<unsigned int>{kTotauxModulesReset});
}

TEST(Totaux, EngineWithoutBudgetItemsNeverSwitchesThemOn)
{
    FakeTotauxCompte compte;
    // Without a second argument GetPostes returns null, which is the case under test: the budget
    // module must stay off even when asked to load.
    TestTotaux engine({&compte});
    engine.LoadBudget();
    EXPECT_FALSE(engine.IsModuleLoaded(kTotauxPostes));
    engine.AddToPostesTotaux(compte, kOpEngagee, 1, CPGetDate(1, 1, 2024), 1, true, 10, false);
    EXPECT_TRUE(engine.GetPostesTotaux().IsEmpty());
    EXPECT_EQ(engine.GetBudgetValue(1, 1, 2024), 0);
    // A query of a module that is off switches it on.
    ExtMontantSet m;
    EXPECT_FALSE(engine.IsModuleLoaded(kTotauxTiers));
    engine.GetTiersTotaux(1, 1, 2024, &m);
    EXPECT_TRUE(engine.IsModuleLoaded(kTotauxTiers));
}

namespace {

// Every total of every module but the treasury and the securities, without
// the null entries that updates keep and a reload does not make.
TotalEntries NonNullEntries(TestTotaux& engine, std::initializer_list<short> filtres)
{
    TotalEntries entries;
    Collect(entries, 1, engine.GetCategoriesTotaux());
    Collect(entries, 2, engine.GetPostesTotaux());
    Collect(entries, 3, engine.GetTiersTotaux());
    Collect(entries, 4, engine.GetAffairesTotaux());
    for (short filtre : filtres) {
        // Filter totals are walked with a cursor: the index set by the first call must be handed
        // unchanged to each next one. Their entries get dimension 5, after the four that Collect
        // fills.
        unsigned short month = 0, year = 0;
        ExtMontantSet m;
        short index = 0;
        for (bool more = engine.GetFirstFiltreTotaux(filtre, &month, &year, &m, &index); more;
             more = engine.GetNextFiltreTotaux(filtre, &month, &year, &m, &index))
            entries.emplace_back(5, filtre, year, month,
                                 std::vector<double>{m.depense.prevu, m.depense.engage, m.depense.pointe,
                                                     m.recette.prevu, m.recette.engage, m.recette.pointe});
    }
    // Compares with exact zero, which works because the amounts of the test below are whole
    // numbers and cancel exactly. Fractional amounts could leave a residue that would be kept as
    // an entry.
    std::erase_if(entries, [](const auto& entry) {
        const std::vector<double>& amounts = std::get<4>(entry);
        return std::all_of(amounts.begin(), amounts.end(), [](double x) { return x == 0; });
    });
    return entries;
}

}  // namespace

TEST_F(TotauxFixture, ChangedSplitOperationCountsAsAReloadOfItsAccount)
{
    constexpr short kFiltreCourses = 1;  // the operation's category
    constexpr short kFiltreSante = 2;    // a split line's category
    FakeFiltres filtres;
    filtres.Add(kFiltreCourses, "Courses", OnCategory(compte.GetCategories(), kCourses, true));
    filtres.Add(kFiltreSante, "Sant\x8E", OnCategory(compte.GetCategories(), kSante, true));
    // Builds a new engine from what the account stores at the moment of the call, so calling it
    // before and after a change gives the starting point and the reference result.
    auto loaded = [&]() {
        auto totaux = std::make_unique<TestTotaux>(std::vector<FakeTotauxCompte*>{&compte}, &budget, &filtres);
        totaux->LoadBilan();
        totaux->LoadBudget();
        totaux->LoadTiers();
        totaux->LoadAffaires();
        totaux->LoadFiltres();
        totaux->Preload();
        return totaux;
    };

    // Each change alters different keys: the status, the year of every entry, the category, budget
    // item and filter match, or just the unsplit remainder. With -160 that remainder becomes -140
    // + 25 + 10 = -105 net.
    const struct {
        const char* change;
        void (*apply)(Operation&);
    } cases[] = {
        {"reconciled", [](Operation& op) { op.status = kOpPointee; }},
        {"next budget year", [](Operation& op) { op.date = CPGetDate(15, 3, 2025); }},
        {"other category", [](Operation& op) { op.categorie = kVoyages; }},
        {"other amount", [](Operation& op) { op.montant = -160; }},
    };
    // One split operation for each change, its lines in other categories.
    const Operation op = MakeTotauxOperation(-100, -20, kCourses, 3, m15March2024);
    // Each case alters its own operation and the change stays in the account. The untouched
    // operations and the later ones keep both filters populated.
    for (std::size_t n = 0; n < std::size(cases); ++n)
        compte.Add(op, {MakeTotauxLine(op, -30, -5, kSante, 4, kPharmacie),
                        MakeTotauxLine(op, -10, 0, kLoisirs, 2, kMarchand)});

    for (std::size_t n = 0; n < std::size(cases); ++n) {
        SCOPED_TRACE(cases[n].change);
        const auto live = loaded();
        // A copy, because Replace overwrites the stored operation and ModifyOperation needs the
        // old values to take them off.
        const Operation before = compte.OperationAt(n);
        Operation changed = before;
        cases[n].apply(changed);
        compte.Replace(n, changed);  // the account stores before it announces
        live->ModifyOperation(compte, before, compte.OperationAt(n), true, true, true, true, true, true, true, true);

        // The reference engine loads after the change, the live one loaded before it, so any key
        // that ModifyOperation misses or moves twice shows as a difference.
        const TotalEntries expected = NonNullEntries(*loaded(), {kFiltreCourses, kFiltreSante});
        for (short filtre : {kFiltreCourses, kFiltreSante})  // both filters hold something to compare
            EXPECT_TRUE(std::any_of(expected.begin(), expected.end(), [filtre](const auto& entry) {
                return std::get<0>(entry) == 5 && std::get<1>(entry) == filtre;
            }));
        EXPECT_EQ(NonNullEntries(*live, {kFiltreCourses, kFiltreSante}), expected);
    }
}
