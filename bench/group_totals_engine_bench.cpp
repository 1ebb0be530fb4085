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
    std::mt19937 random(7);
    std::uniform_int_distribution<int> member(0, kMembers - 1);
    std::uniform_int_distribution<std::size_t> any(0, kOperations - 1);
    std::uniform_int_distribution<int> percent(0, 99);
    std::uniform_int_distribution<int> cents(-150000, 40000);
    std::vector<double> micros;
    for (auto _ : state) {
        micros.clear();
        for (int n = 0; n < 10000; ++n) {
            GroupMemberCompte& compte = *world.comptes[std::size_t(member(random))];
            const std::size_t index = any(random);
            Operation before = compte.OperationAt(index);
            Operation after = before;
            after.montant = cents(random) / 100.0;
            after.montantTva = before.montantTva == 0 ? 0 : after.montant / 6;
            after.categorie = short(percent(random) % world.shape.categories + 1);
            after.tiers = short(percent(random) + 1);
            after.status = OpStatus(percent(random) % 3);
            after.date = before.date - CPDate(percent(random) % 20) * kCPSecondsPerDay;
            compte.Replace(index, after);
            ORVCompteModuleOperation change{before.header.dataID, &before, &after};
            const auto start = std::chrono::steady_clock::now();
            compte.broadcaster.BroadcastMessage(kORVCompteMessage, kORVCompteOperationModified, &change);
            const auto stop = std::chrono::steady_clock::now();
            micros.push_back(std::chrono::duration<double, std::micro>(stop - start).count());
        }
    }
    std::sort(micros.begin(), micros.end());
    state.counters["p50_us"] = micros[micros.size() / 2];
    state.counters["p99_us"] = micros[micros.size() * 99 / 100];
    state.counters["max_us"] = micros.back();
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
