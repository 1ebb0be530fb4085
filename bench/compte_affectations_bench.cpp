// The assignments analysis of an account of 60,000 operations over 50
// assignments: the totalizer's preload (one walk of the account), a first
// fill over 24 months in mode 5 (the period, one and two years earlier),
// and 1,000 modified operations each followed by one read of the table.

#include <benchmark/benchmark.h>

#include <memory>

#include "app/account/analyses/ORVCompteAffectations.h"
#include "bench/AnalysisBenchSupport.h"

namespace {

constexpr int kOperations = kAnalysisBenchOperations;
constexpr short kAffectations = 50;
constexpr int kChanges = 1000;

using BenchAffectations = BenchModule<ORVCompteAffectations>;

struct Bench {
    Bench() : compte(MakeAnalysisBenchCompte(20, kAffectations, 17)) {}

    // Over 2023 and 2024 in mode 5, with objectives, not yet filled.
    std::unique_ptr<BenchAffectations> MakeModule()
    {
        auto module = std::make_unique<BenchAffectations>(*compte, false);
        module->GetPeriod() = CPMonthPeriod(1, 2023, 12, 2024);
        module->SetShowObjectifs(true);
        module->SetDisplayMode(5);
        return module;
    }

    std::unique_ptr<MemoryCompte> compte;
};

Bench& TheBench()
{
    static Bench bench;
    return bench;
}

double ReadTable(ORVCompteAffectations& module)
{
    return module.GetTable().GetNumTotal(25, 1, nullptr, nullptr, nullptr);
}

void TotalizerPreload(benchmark::State& state)
{
    Bench& bench = TheBench();
    for (auto _ : state) {
        auto totaux = std::make_unique<ORVCompteAffectationsTotaux>(*bench.compte);
        benchmark::DoNotOptimize(totaux->GetTotalItems().GetNumItems());
        state.PauseTiming();
        totaux.reset();
        state.ResumeTiming();
    }
    state.counters["operations"] = kOperations;
}
BENCHMARK(TotalizerPreload)->Unit(benchmark::kMillisecond);

void FirstFillInModeFive(benchmark::State& state)
{
    Bench& bench = TheBench();
    for (auto _ : state) {
        state.PauseTiming();
        auto module = bench.MakeModule();
        state.ResumeTiming();
        benchmark::DoNotOptimize(ReadTable(*module));
        state.PauseTiming();
        module.reset();
        state.ResumeTiming();
    }
    state.counters["cells"] = double(kAffectations + 1) * (24 + 4) * 3;
}
BENCHMARK(FirstFillInModeFive)->Unit(benchmark::kMillisecond);

// Each modified operation is announced as the account does ('CPTE' 7): the
// totalizer takes it in ('TOTO' 21), the table marks itself stale once and
// the read after it refills it.
void ThousandChangesEachFollowedByARead(benchmark::State& state)
{
    Bench& bench = TheBench();
    auto module = bench.MakeModule();
    ReadTable(*module);
    for (auto _ : state) {
        for (int i = 0; i < kChanges; ++i) {
            auto& stored = bench.compte->operations[static_cast<std::size_t>(i) * 53 % kOperations];
            Operation before = stored.second;
            Operation after = before;
            after.montant -= 1.25;
            after.affectation = static_cast<short>(i % kAffectations + 1);
            ORVCompteModuleOperation change{stored.first, &before, &after};
            stored.second = after;
            bench.compte->GetBroadcaster().BroadcastMessage(kORVCompteMessage, kORVCompteOperationModified, &change);
            benchmark::DoNotOptimize(ReadTable(*module));
        }
    }
    state.counters["changes"] = kChanges;
}
BENCHMARK(ThousandChangesEachFollowedByARead)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
