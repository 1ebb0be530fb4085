// The deal window at the size of a large group: 300 deals over 36 months
// in mode 5 (the period, one and two years earlier: three lines a cell) on
// 10 member accounts of 30,000 operations each. A full update of the
// table's buffer (every cell of every line, the Total and Cumul rows
// included), then the refresh after one operation changed, which the
// group's totals announce with 'TOTO' 10. Beside them, a plain read of the
// same month totals straight from the totals.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/business/parties/ORVProUserAffaires.h"
#include "bench/GroupWorldSupport.h"
#include "framework/core/CPDate.h"

namespace {

constexpr short kDeals = 300;
constexpr int kMonths = 36;

class BenchAffaires : public ORVUserAffaires {
public:
    using ORVUserAffaires::ORVUserAffaires;
    CPMenuControlController* GetDeviseMenuControl() override { return nullptr; }
};

// Each member names the 300 deals in its own list; its operations name
// them evenly (one in three hundred and one names none).
GroupWorld& AffairesWorld()
{
    static GroupWorld world(CompteShape().categories, [](GroupMemberCompte& compte) {
        for (short id = CompteShape().affaires + 1; id <= kDeals; ++id)
            FakeCompte::AddNamed(compte.GetAffaires(), id, "Affaire" + std::to_string(id));
        for (std::size_t n = 0; n < compte.Count(); ++n) {
            Operation op = compte.OperationAt(n);
            op.affaire = short((n * 7919) % (kDeals + 1));
            compte.Replace(n, op);
        }
    });
    static bool ready = false;
    if (!ready) {
        for (int k = 0; k < kMembers; ++k)
            world.world->Check("Compte" + std::to_string(k + 1), kORVUserAffairesModule, true);
        world.Engine().LoadAffaires();
        ready = true;
    }
    return world;
}

// The 36 months up to the last operation's, in mode 5, the objectives
// shown.
std::unique_ptr<BenchAffaires> MakeWindow(GroupWorld& world)
{
    auto window = std::make_unique<BenchAffaires>(*world.world->group, false);
    window->SetDisplayTTC(false);  // no window of its own: the table alone
    const Operation last = world.comptes.front()->OperationAt(kOperations - 1);
    window->GetPeriod() = CPMonthPeriod(CPGetMonth(last.date), static_cast<unsigned short>(CPGetYear(last.date) - 3),
                                        CPGetMonth(last.date), CPGetYear(last.date));
    window->GetPeriod().SetNbOfMonths(kMonths);
    window->SetDisplayMode(kBilanModePeriodesN2);
    window->SetShowObjectifs(true);
    return window;
}

void FullBufferUpdate(benchmark::State& state)
{
    GroupWorld& world = AffairesWorld();
    auto window = MakeWindow(world);
    for (auto _ : state) {
        window->GetTable().CellsChanged();
        benchmark::DoNotOptimize(ReadEveryLine(*window, 3));
    }
    state.counters["rows"] = window->GetRows().GetNbOfDataHeaders();
    state.counters["columns"] = window->GetColumns().GetNbOfHeaders();
}
BENCHMARK(FullBufferUpdate)->Unit(benchmark::kMillisecond);

// One operation's amount changes in a member: the totals send 'TOTO' 10
// and the next repaint refills the buffer.
void RefreshAfterOneChange(benchmark::State& state)
{
    GroupWorld& world = AffairesWorld();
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

// Baseline: the same three ranges of month totals of every deal read
// straight from the totals, summed, without the table.
void PlainReadOfTheMonthTotals(benchmark::State& state)
{
    GroupWorld& world = AffairesWorld();
    auto window = MakeWindow(world);
    ORVTotaux& totaux = world.Engine();
    unsigned short beginMonth = 0, beginYear = 0, endMonth = 0, endYear = 0;
    window->GetPeriod().GetBeginMonthYear(&beginMonth, &beginYear);
    window->GetPeriod().GetEndMonthYear(&endMonth, &endYear);
    CPResourceSet& deals = window->GetRowsSet();
    for (auto _ : state) {
        double sum = 0;
        for (short n = 1, count = deals.GetResourcesCount(); n <= count; ++n) {
            const short id = deals.GetNthResource(n, true);
            for (unsigned short back = 0; back < 3; ++back) {
                CPArray_T<AffaireTotalItem> items;
                ExtMontantSet total;
                totaux.AffaireTotauxToArray(id, beginMonth, static_cast<unsigned short>(beginYear - back), endMonth,
                                            static_cast<unsigned short>(endYear - back), items, &total);
                sum += MontantSet(total).pointe;
            }
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(PlainReadOfTheMonthTotals)->Unit(benchmark::kMillisecond);

}  // namespace
