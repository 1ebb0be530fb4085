// The filters table of an account of 60,000 operations with 50 saved
// filters in one sheet, each over four categories, shown over 24 months:
// the first filter totals (the walk that switches them on, then the table's
// fill), the fill once the totals exist, and 1,000 modified operations each
// followed by one read of the table. Beside them, the plain baseline of the
// same run: the month arrays of every filter read from the totals, with no
// table around them.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "app/account/analyses/ORVCompteFiltres.h"
#include "app/account/analyses/ORVCompteFiltresTable.h"
#include "app/account/datasets/ORVSelectionMask.h"
#include "app/account/document/ORVCompteTotaux.h"
#include "app/records/ORVCategorie.h"
#include "app/resources/strings/ORVStrings.h"
#include "bench/AnalysisBenchSupport.h"
#include "bench/RandomOperationsSupport.h"
#include "tests/app/account/document/CompteTestSupport.h"
#include "tests/framework/core/StringTestSupport.h"

namespace {

constexpr int kOperations = 60000;
constexpr short kCategories = 200;
constexpr short kFilters = 50;
constexpr short kSheet = 1;
constexpr int kChanges = 1000;

class BenchFiltres : public ORVCompteFiltres {
public:
    using ORVCompteFiltres::ORVCompteFiltres;
    CPMenuControlController* GetFiltersSetsMenuControl() override { return nullptr; }
    CPPopUpButton* GetFiltersSetPopUpMenu() override { return nullptr; }
    CPMenuControlController* GetActionsMenuControl() override { return nullptr; }
    CPMenuControlController* GetDeviseMenuControl() override { return nullptr; }
};

struct Bench {
    Bench() : compte(MakeAnalysisBenchCompte(kOperations, kCategories, 0, AddFilters)) {}

    // One sheet of filters over four categories each.
    static void AddFilters(MemoryCompte& compte)
    {
        compte.GetFiltersSets().AddResource(kSheet, PStr("Suivi"), nullptr, 0, nullptr);
        auto& masks = dynamic_cast<CPResourceSet_T<ORVSelectionMask>&>(compte.GetFilters());
        for (short id = 1; id <= kFilters; ++id) {
            ORVSelectionMask mask;
            mask.categories.SetIds({static_cast<short>(4 * id - 3), static_cast<short>(4 * id - 2),
                                    static_cast<short>(4 * id - 1), static_cast<short>(4 * id)});
            PStr name("Filtre " + std::to_string(id));
            masks.AddResource(id, name, mask, nullptr);
            compte.GetFiltersSets().SetSupResourceID(id, kSheet);
        }
    }

    void ResetTotals()
    {
        compte->GetTotaux()->Reset();
        compte->GetTotaux()->Preload();
    }

    // A table over 2023 and 2024 in mode 5 with its average, not yet filled.
    std::unique_ptr<BenchFiltres> MakeTable()
    {
        auto module = std::make_unique<BenchFiltres>(*compte, false);
        module->GetPeriod() = CPMonthPeriod(1, 2023, 12, 2024);
        module->SetShowAverage(true);
        module->SetDisplayMode(5);
        module->SelectFiltersSet(kSheet);
        return module;
    }

    std::unique_ptr<MemoryCompte> compte;
};

Bench& TheBench()
{
    static Bench bench;
    return bench;
}

double ReadTable(ORVCompteFiltres& module)
{
    return module.GetTable().GetNumTotal(25, 1, nullptr, nullptr, nullptr);
}

void PlainMonthArraysOfEveryFilter(benchmark::State& state)
{
    Bench& bench = TheBench();
    CPArray_T<FiltreTotalItem> months;
    ExtMontantSet total;
    for (auto _ : state) {
        double sum = 0;
        for (short id = 1; id <= kFilters; ++id)
            for (int back = 0; back < 3; ++back) {
                bench.compte->GetTotaux()->FiltreTotauxToArray(id, 1, static_cast<unsigned short>(2023 - back), 12,
                                                               static_cast<unsigned short>(2024 - back), months,
                                                               &total);
                sum += total;
            }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(PlainMonthArraysOfEveryFilter)->Unit(benchmark::kMillisecond);

void FirstFilterTotalsAndFill(benchmark::State& state)
{
    Bench& bench = TheBench();
    for (auto _ : state) {
        // The walk of the account that makes every total, the filters'
        // included, then the fill.
        bench.ResetTotals();
        auto module = bench.MakeTable();
        benchmark::DoNotOptimize(ReadTable(*module));
        state.PauseTiming();
        module.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(FirstFilterTotalsAndFill)->Unit(benchmark::kMillisecond)->Iterations(3);

void FillOnceTheTotalsExist(benchmark::State& state)
{
    Bench& bench = TheBench();
    ReadTable(*bench.MakeTable());
    TimeFirstReads(
        state, [&] { return bench.MakeTable(); }, ReadTable);
    state.counters["cells"] = double(kFilters) * (24 + 2) * 3;
}
BENCHMARK(FillOnceTheTotalsExist)->Unit(benchmark::kMillisecond);

// Each modified operation is announced as the account does ('CPTE' 7); the
// totals take it in and the table hears one stale mark; the read after it
// refills the table once.
void ThousandChangesEachFollowedByARead(benchmark::State& state)
{
    Bench& bench = TheBench();
    auto module = bench.MakeTable();
    ReadTable(*module);
    for (auto _ : state)
        ChangeOperationsEachFollowedByARead(*bench.compte, kChanges, [&] { return ReadTable(*module); });
    state.counters["changes"] = kChanges;
}
BENCHMARK(ThousandChangesEachFollowedByARead)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
