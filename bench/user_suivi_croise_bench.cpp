// The group's cross table of income by assignment at the size of a large
// group: 10 member accounts of 30,000 operations each (one kept in
// dollars) over 200 categories, 60 of them income ones crossed with 40
// assignments over one year.
// Built from the group's settings, its three totalizers (the year, one and
// two years earlier) walk every member once each; then one full evaluation
// of the table in mode 5 (three lines a cell). Beside it, a plain walk of
// the same operations summing their amounts.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/group/analyses/ORVUserSuiviCroiseVariants.h"
#include "bench/CrossTableBenchSupport.h"
#include "bench/GroupWorldSupport.h"
#include "framework/core/CPDate.h"

namespace {

constexpr short kCategories = 60;
constexpr short kAffectations = 40;

class BenchRecettesAffectations : public ORVUserRecettesAffectationsSuiviCroise {
public:
    using ORVUserRecettesAffectationsSuiviCroise::ORVUserRecettesAffectationsSuiviCroise;
    CPMenuControlController* GetDeviseMenuControl() override { return nullptr; }
};

GroupWorld& CrossWorld()
{
    static GroupWorld world(CompteShape().categories, [](GroupMemberCompte& compte) {
        for (short id = 1; id <= kAffectations; ++id)
            FakeCompte::AddNamed(compte.GetAffectations(), id, "Affectation" + std::to_string(id));
        for (std::size_t n = 0; n < compte.Count(); ++n) {
            Operation op = compte.OperationAt(n);
            op.affectation = short(n % kAffectations + 1);
            compte.Replace(n, op);
        }
    });
    static bool ready = false;
    if (!ready) {
        // The first 60 categories income ones, the others expenses; a year
        // of the operations.
        ORVUserPreferences& group = *world.world->group;
        CPResourceSet_T<Categorie>& categories = group.GetCategories();
        for (short n = 1, count = categories.GetResourcesCount(); n <= count; ++n) {
            const short id = categories.GetNthResource(n, true);
            Categorie record;
            categories.GetResource(id, &record);
            record.type = n <= kCategories ? 2 : 1;
            categories.SetResource(id, record);
        }
        ORVCompteBilanCroisePrefs prefs;
        group.GetPrefs(&prefs);
        prefs.period.begin = CPGetDate(1, 1, 2020);
        prefs.period.end = CPGetDate(31, 12, 2020);
        prefs.displayMode = 5;
        group.SetPrefs(prefs);
        ready = true;
    }
    return world;
}

struct RecettesAffectationsTable {
    using Table = BenchRecettesAffectations;
    static GroupWorld& World() { return CrossWorld(); }
};

ORV_CROSS_TABLE_BENCHMARKS(RecettesAffectationsTable);

// The baseline: three walks of the same operations, summing amounts.
void PlainWalks(benchmark::State& state)
{
    GroupWorld& world = CrossWorld();
    for (auto _ : state) {
        double sum = 0;
        for (int year = 0; year < 3; ++year)
            for (GroupMemberCompte* compte : world.comptes)
                compte->ForEachOperation(
                    ORVWalkFields::kWhole, [&](const Operation& op) { sum += op.montant; },
                    [&](const Operation&, const SousOperation& line) { sum += line.montant; });
        benchmark::DoNotOptimize(sum);
    }
    SetOperationCounters(state, world.Operations());
}
BENCHMARK(PlainWalks)->Unit(benchmark::kMillisecond);

}  // namespace
