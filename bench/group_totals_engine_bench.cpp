// The group totals engine at the size of a large group: 10 member accounts
// of 30,000 operations each (one kept in dollars), opened in a group. The
// loads of the balance sheet, the budget items, the treasury and 20 saved
// filters over every member; 10,000 changes of one operation, each sent by
// its account and applied at once (p50, p99); a rate change, which rebuilds
// every family that is on. Each load stands beside a plain walk over the
// same operations, measured in the same run.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/OperationBenchSupport.h"
#include "bench/TotauxBenchSupport.h"
#include "bench/GroupWorldSupport.h"

namespace {

template <class Load>
void MeasureLoad(benchmark::State& state, Load load)
{
    GroupWorld& world = World();
    for (auto _ : state)
        load(world.Engine());
    SetOperationCounters(state, world.Operations());
}

void LoadBilan(benchmark::State& state)
{
    MeasureLoad(state, [](ORVUserTotauxEngine& engine) { engine.LoadBilan(); });
}
BENCHMARK(LoadBilan)->Unit(benchmark::kMillisecond);

void LoadBudget(benchmark::State& state)
{
    MeasureLoad(state, [](ORVUserTotauxEngine& engine) { engine.LoadBudget(); });
}
BENCHMARK(LoadBudget)->Unit(benchmark::kMillisecond);

void LoadTresor(benchmark::State& state)
{
    MeasureLoad(state, [](ORVUserTotauxEngine& engine) { engine.LoadTresor(); });
}
BENCHMARK(LoadTresor)->Unit(benchmark::kMillisecond);

void LoadFiltres(benchmark::State& state)
{
    MeasureLoad(state, [](ORVUserTotauxEngine& engine) { engine.LoadFiltres(); });
}
BENCHMARK(LoadFiltres)->Unit(benchmark::kMillisecond);

void PlainWalkOfGroup(benchmark::State& state)
{
    GroupWorld& world = World();
    for (auto _ : state)
        benchmark::DoNotOptimize(PlainWalk(world.comptes));
    SetOperationCounters(state, world.Operations());
}
BENCHMARK(PlainWalkOfGroup)->Unit(benchmark::kMillisecond);

// 10,000 changes (amount, category, third party, status and date) of
// operations of every member, each sent as the account sends it, with the
// four families above on; p50 and p99 of one change.
void ChangeOneOperation(benchmark::State& state)
{
    GroupWorld& world = World();
    std::uniform_int_distribution<int> percent(0, 99);
    std::uniform_int_distribution<int> cents(-150000, 40000);
    MeasureOperationChanges(state, world, [&](Operation& op, std::mt19937& random) {
        const double before = op.montantTva;
        op.montant = cents(random) / 100.0;
        op.montantTva = before == 0 ? 0 : op.montant / 6;
        op.categorie = short(percent(random) % world.shape.categories + 1);
        op.tiers = short(percent(random) + 1);
        op.status = OpStatus(percent(random) % 3);
        op.date = op.date - CPDate(percent(random) % 20) * kCPSecondsPerDay;
    });
}
BENCHMARK(ChangeOneOperation)->Iterations(1)->Unit(benchmark::kMillisecond);

// A new dollar rate: every family that is on is rebuilt.
void RateChange(benchmark::State& state)
{
    GroupWorld& world = World();
    double rate = 0.9;
    for (auto _ : state) {
        rate = rate == 0.9 ? 0.95 : 0.9;
        Devise devise;
        devise.taux = rate;
        world.world->group->GetDevises().SetResource(2, devise);
    }
    SetOperationCounters(state, world.Operations());
}
BENCHMARK(RateChange)->Unit(benchmark::kMillisecond);

}  // namespace
