// The window of customers by month at the size of a large group: 1,000
// customers over 24 months in mode 5 (the period, one and two years
// earlier: three lines a cell) on 10 member accounts of 30,000 operations
// each. A full update of the table's buffer (every cell of every line, the
// Total and Cumul rows included), then the refresh after one operation
// changed, which the group's totals announce with 'TOTO' 9. Beside them, a
// plain read of the same month totals straight from the totals.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/business/parties/ORVProUserTiers.h"
#include "bench/GroupWorldSupport.h"
#include "framework/core/CPDate.h"
#include "framework/persistence/CPSameName.h"

namespace {

constexpr short kCustomers = 1000;
constexpr int kMonths = 24;

class BenchClients : public ORVUserClients {
public:
    using ORVUserClients::ORVUserClients;
    CPMenuControlController* GetDeviseMenuControl() override { return nullptr; }
};

// Each member names the 1,000 customers in its own list; its operations
// name them evenly (one in a thousand and one names none).
GroupWorld& TiersWorld()
{
    static GroupWorld world(CompteShape().categories, [](GroupMemberCompte& compte) {
        for (short id = CompteShape().tiers + 1; id <= kCustomers; ++id)
            FakeCompte::AddNamed(compte.GetTiers(), id, "Tiers" + std::to_string(id));
        for (std::size_t n = 0; n < compte.Count(); ++n) {
            Operation op = compte.OperationAt(n);
            op.tiers = short((n * 7919) % (kCustomers + 1));
            compte.Replace(n, op);
        }
    });
    static bool ready = false;
    if (!ready) {
        ORVUserPreferences& group = *world.world->group;
        auto& tiers = dynamic_cast<CPResourceSet_T<UserTiers>&>(group.GetTiers());
        // The members' parties came into the group as they opened; every
        // one of them a customer.
        for (short n = 1; n <= kCustomers; ++n) {
            const std::string name = "Tiers" + std::to_string(n);
            short id = CPFindSameName(tiers, PStr(name));
            UserTiers record;
            if (id != 0)
                tiers.GetResource(id, &record);
            else
                id = tiers.GetUniqueID();
            record.type = kTiersClient;
            record.objectif = -100;
            if (tiers.ResourceExists(id))
                tiers.SetResource(id, record);
            else
                tiers.AddResource(id, PStr(name), record, nullptr);
        }
        for (int k = 0; k < kMembers; ++k)
            world.world->Check("Compte" + std::to_string(k + 1), kORVUserTiersSuiviModule, true);
        world.Engine().LoadTiers();
        ready = true;
    }
    return world;
}

// The 24 months up to the last operation's, in mode 5, the targets shown.
std::unique_ptr<BenchClients> MakeWindow(GroupWorld& world)
{
    auto window = std::make_unique<BenchClients>(*world.world->group, false);
    window->SetDisplayTTC(false);  // no window of its own: the table alone
    const Operation last = world.comptes.front()->OperationAt(kOperations - 1);
    window->GetPeriod() = CPMonthPeriod(CPGetMonth(last.date), static_cast<unsigned short>(CPGetYear(last.date) - 2),
                                        CPGetMonth(last.date), CPGetYear(last.date));
    window->GetPeriod().SetNbOfMonths(kMonths);
    window->SetDisplayMode(kBilanModePeriodesN2);
    window->SetShowObjectifs(true);
    return window;
}

void FullBufferUpdate(benchmark::State& state)
{
    GroupWorld& world = TiersWorld();
    auto window = MakeWindow(world);
    for (auto _ : state) {
        window->GetTable().CellsChanged();
        benchmark::DoNotOptimize(ReadEveryLine(*window, 3));
    }
    state.counters["rows"] = window->GetRows().GetNbOfDataHeaders();
    state.counters["columns"] = window->GetColumns().GetNbOfHeaders();
}
BENCHMARK(FullBufferUpdate)->Unit(benchmark::kMillisecond);

// One operation's amount changes in a member: the totals send 'TOTO' 9 and
// the next repaint refills the buffer.
void RefreshAfterOneChange(benchmark::State& state)
{
    GroupWorld& world = TiersWorld();
    auto window = MakeWindow(world);
    ReadEveryLine(*window, 3);
    GroupMemberCompte& compte = *world.comptes.front();
    std::size_t index = 0;
    for (auto _ : state) {
        Operation before = compte.OperationAt(index);
        Operation after = before;
        after.montant = before.montant - 1;
        compte.Replace(index, after);
        ORVCompteModuleOperation change{before.header.dataID, &before, &after};
        compte.broadcaster.BroadcastMessage(kORVCompteMessage, kORVCompteOperationModified, &change);
        benchmark::DoNotOptimize(ReadEveryLine(*window, 3));
        index = (index + 7919) % kOperations;
    }
}
BENCHMARK(RefreshAfterOneChange)->Unit(benchmark::kMillisecond);

// Baseline: the same three ranges of month totals of every customer read
// straight from the totals, summed, without the table.
void PlainReadOfTheMonthTotals(benchmark::State& state)
{
    GroupWorld& world = TiersWorld();
    auto window = MakeWindow(world);
    ORVTotaux& totaux = world.Engine();
    unsigned short beginMonth = 0, beginYear = 0, endMonth = 0, endYear = 0;
    window->GetPeriod().GetBeginMonthYear(&beginMonth, &beginYear);
    window->GetPeriod().GetEndMonthYear(&endMonth, &endYear);
    CPResourceSet& tiers = window->GetRowsSet();
    for (auto _ : state) {
        double sum = 0;
        for (short n = 1, count = tiers.GetResourcesCount(); n <= count; ++n) {
            const short id = tiers.GetNthResource(n, true);
            for (unsigned short back = 0; back < 3; ++back) {
                CPArray_T<TiersTotalItem> items;
                ExtMontantSet total;
                totaux.TiersTotauxToArray(id, beginMonth, static_cast<unsigned short>(beginYear - back), endMonth,
                                          static_cast<unsigned short>(endYear - back), items, &total);
                sum += MontantSet(total).pointe;
            }
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(PlainReadOfTheMonthTotals)->Unit(benchmark::kMillisecond);

}  // namespace
