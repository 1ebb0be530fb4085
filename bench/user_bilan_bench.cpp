// The group's balance sheet by category at the size of a large group: 300
// categories over 24 months on 10 member accounts of 30,000 operations
// each. The first evaluation of every cell (Total and Cumul rows included),
// then the refresh of the whole table after one operation changed.

#include <benchmark/benchmark.h>

#include <memory>

#include "app/group/analyses/ORVUserBilan.h"
#include "app/group/analyses/ORVUserBilanTable.h"
#include "bench/GroupWorldSupport.h"

namespace {

class BenchSheet : public ORVUserBilan {
public:
    using ORVUserBilan::ORVUserBilan;
    CPMenuControlController* GetDeviseMenuControl() override { return nullptr; }
};

GroupWorld& BilanWorld()
{
    static GroupWorld world(300);
    return world;
}

std::unique_ptr<BenchSheet> MakeSheet(GroupWorld& world)
{
    auto sheet =
        std::make_unique<BenchSheet>(*world.world->group, kBilanResultat, world.world->group->GetCategories(), false);
    world.Engine().LoadBilan();
    // The 24 months the operations cover, up to the last one's.
    const Operation last = world.comptes.front()->OperationAt(kOperations - 1);
    sheet->GetPeriod() =
        CPMonthPeriod(CPGetMonth(last.date), CPGetYear(last.date), CPGetMonth(last.date), CPGetYear(last.date));
    sheet->GetPeriod().SetNbOfMonths(24);
    sheet->GetPeriod().SetBeginMonthYear(CPGetMonth(last.date), static_cast<unsigned short>(CPGetYear(last.date) - 2));
    sheet->GetPeriod().SetNbOfMonths(24);
    return sheet;
}

double ReadAll(ORVUserBilan& sheet)
{
    return ReadWholeTable(sheet);
}

void FirstEvaluation(benchmark::State& state)
{
    GroupWorld& world = BilanWorld();
    auto sheet = MakeSheet(world);
    for (auto _ : state) {
        sheet->GetTable().CellsChanged();
        benchmark::DoNotOptimize(ReadAll(*sheet));
    }
    state.counters["rows"] = sheet->GetRows().GetNbOfDataHeaders();
    state.counters["columns"] = sheet->GetColumns().GetNbOfHeaders();
}
BENCHMARK(FirstEvaluation)->Unit(benchmark::kMillisecond);

void RefreshAfterOneChange(benchmark::State& state)
{
    GroupWorld& world = BilanWorld();
    auto sheet = MakeSheet(world);
    ReadAll(*sheet);
    GroupMemberCompte& compte = *world.comptes.front();
    std::size_t index = 0;
    for (auto _ : state) {
        Operation before = compte.OperationAt(index);
        Operation after = before;
        after.montant = before.montant - 1;
        compte.Replace(index, after);
        ORVCompteModuleOperation change{before.header.dataID, &before, &after};
        compte.broadcaster.BroadcastMessage(kORVCompteMessage, kORVCompteOperationModified, &change);
        benchmark::DoNotOptimize(ReadAll(*sheet));
        index = (index + 7919) % kOperations;
    }
}
BENCHMARK(RefreshAfterOneChange)->Unit(benchmark::kMillisecond);

}  // namespace
