// The cross table of an account of 60,000 operations over 200 categories by
// 50 assignments: the first count of its three totalizers (the period, one
// and two years earlier) when it is built, a fill over 24 months in mode 5,
// and one step to the next period (the three totalizers recount the account
// over their new months), followed by a read.

#include <benchmark/benchmark.h>

#include <memory>

#include "app/account/analyses/ORVCompteBilanCroise.h"
#include "bench/AnalysisBenchSupport.h"

namespace {

constexpr short kCategories = 200;
constexpr short kAffectations = 50;

using BenchCroise = BenchModule<ORVCompteBilanCroise>;

MemoryCompte& TheCompte()
{
    static std::unique_ptr<MemoryCompte> compte = MakeAnalysisBenchCompte(kCategories, kAffectations, 23);
    return *compte;
}

double ReadTable(ORVCompteBilanCroise& module)
{
    return module.GetTable().GetNumTotal(kAffectations + 2, 1, nullptr, nullptr, nullptr);
}

// Over 2023 and 2024 (the settings' period set before the first count).
std::unique_ptr<BenchCroise> MakeModule()
{
    ORVCompteBilanCroisePrefs prefs;
    TheCompte().GetPrefs(&prefs);
    prefs.period.begin = CPGetDate(1, 1, 2023);
    prefs.period.end = CPGetDate(31, 12, 2024);
    prefs.displayMode = 5;
    TheCompte().SetPrefs(prefs);
    return std::make_unique<BenchCroise>(TheCompte(), false);
}

void FirstCountOfTheThreeTotalizers(benchmark::State& state)
{
    TheCompte();
    for (auto _ : state) {
        auto module = MakeModule();
        benchmark::DoNotOptimize(module->GetTotaux().GetTotalItems().GetNumItems());
        state.PauseTiming();
        module.reset();
        state.ResumeTiming();
    }
    state.counters["operations"] = kAnalysisBenchOperations;
}
BENCHMARK(FirstCountOfTheThreeTotalizers)->Unit(benchmark::kMillisecond);

void FillInModeFive(benchmark::State& state)
{
    auto module = MakeModule();
    module->SetDisplayMode(5);
    for (auto _ : state) {
        module->GetTable().CellsChanged();
        benchmark::DoNotOptimize(ReadTable(*module));
    }
    state.counters["cells"] = double(kCategories + 2) * (kAffectations + 2) * 3;
}
BENCHMARK(FillInModeFive)->Unit(benchmark::kMillisecond);

void PeriodStepThenRead(benchmark::State& state)
{
    auto module = MakeModule();
    module->SetDisplayMode(5);
    ReadTable(*module);
    for (auto _ : state) {
        module->GoToNextPeriod();
        benchmark::DoNotOptimize(ReadTable(*module));
    }
}
BENCHMARK(PeriodStepThenRead)->Unit(benchmark::kMillisecond)->Iterations(4);

}  // namespace
