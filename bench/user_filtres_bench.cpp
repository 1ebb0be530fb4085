// The group's totals per filter at the size of a large group: 30 saved
// filters over 24 months on 10 member accounts of 30,000 operations each.
// The evaluation of every cell of the table (Total and Cumul rows
// included), then one filter's edit, which the engine brings up to date
// for that filter alone, followed by the table's refresh.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/group/planning/ORVUserFiltres.h"
#include "bench/GroupWorldSupport.h"

namespace {

class BenchSheet : public ORVUserFiltres {
public:
    using ORVUserFiltres::ORVUserFiltres;
    CPMenuControlController* GetDeviseMenuControl() override { return nullptr; }
};

constexpr short kFilters = 30;

// The world's 20 filters and 10 more on one category each, all on the
// base sheet.
void AddFilters(GroupWorld& world)
{
    ORVUserFiltersSet& filters = world.world->group->GetFilters();
    CPResourceSet& categories = world.world->group->GetCategories();
    for (short id = static_cast<short>(filters.GetResourcesCount() + 1); id <= kFilters; ++id) {
        ORVSelectionMask mask;
        mask.categories.SetIds({categories.GetNthResource(static_cast<short>(id), false)});
        filters.AddResource(id, PStr("Suivi" + std::to_string(id)), mask, nullptr);
    }
}

std::unique_ptr<BenchSheet> MakeSheet(GroupWorld& world)
{
    AddFilters(world);
    auto sheet = std::make_unique<BenchSheet>(*world.world->group, false);
    world.Engine().LoadFiltres();
    const Operation last = world.comptes.front()->OperationAt(kOperations - 1);
    sheet->GetPeriod() = CPMonthPeriod(CPGetMonth(last.date), static_cast<unsigned short>(CPGetYear(last.date) - 2),
                                       CPGetMonth(last.date), CPGetYear(last.date));
    sheet->GetPeriod().SetNbOfMonths(24);
    return sheet;
}

double ReadAll(ORVUserFiltres& sheet)
{
    return ReadWholeTable(sheet);
}

void Evaluation(benchmark::State& state)
{
    GroupWorld& world = World();
    auto sheet = MakeSheet(world);
    for (auto _ : state) {
        sheet->GetTable().CellsChanged();
        benchmark::DoNotOptimize(ReadAll(*sheet));
    }
    state.counters["filters"] = sheet->GetRows().GetNbOfDataHeaders();
    state.counters["columns"] = sheet->GetColumns().GetNbOfHeaders();
}
BENCHMARK(Evaluation)->Unit(benchmark::kMillisecond);

// One filter's criteria changed, as the filter editor stores them: the
// engine recounts that filter over every member, the table refreshes.
void EditOneFilter(benchmark::State& state)
{
    GroupWorld& world = World();
    auto sheet = MakeSheet(world);
    ReadAll(*sheet);
    ORVUserFiltersSet& filters = world.world->group->GetFilters();
    ORVSelectionMask mask;
    filters.GetResource(1, &mask);
    int step = 0;
    for (auto _ : state) {
        mask.montantMode = (++step % 2) != 0 ? 4 : 1;  // between, or any amount
        mask.montant1 = -1000;
        mask.montant2 = 0;
        filters.SetResource(1, mask);
        benchmark::DoNotOptimize(ReadAll(*sheet));
    }
}
BENCHMARK(EditOneFilter)->Unit(benchmark::kMillisecond);

}  // namespace
