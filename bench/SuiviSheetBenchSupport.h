#pragma once
// What the benchmarks of the group's windows by month (customers, deals)
// share: the window made on the large group over the months up to the last
// operation's in mode 5 with the objectives shown, a full update of its
// buffer, the refresh after one operation changed, and the plain read of
// the same month totals straight from the totals. `Traits` gives the
// window's class, its world, its months and how far back its period
// starts, and the totals' read of one row.

#include <benchmark/benchmark.h>

#include <cstddef>
#include <memory>

#include "bench/GroupWorldSupport.h"
#include "framework/core/CPDate.h"

template <class Traits>
std::unique_ptr<typename Traits::Window> MakeSuiviSheet(GroupWorld& world)
{
    auto window = std::make_unique<typename Traits::Window>(*world.world->group, false);
    window->SetDisplayTTC(false);  // no window of its own: the table alone
    const Operation last = world.comptes.front()->OperationAt(kOperations - 1);
    window->GetPeriod() =
        CPMonthPeriod(CPGetMonth(last.date), static_cast<unsigned short>(CPGetYear(last.date) - Traits::kYearsBack),
                      CPGetMonth(last.date), CPGetYear(last.date));
    window->GetPeriod().SetNbOfMonths(Traits::kMonths);
    window->SetDisplayMode(kBilanModePeriodesN2);
    window->SetShowObjectifs(true);
    return window;
}

template <class Traits>
void FullBufferUpdate(benchmark::State& state)
{
    GroupWorld& world = Traits::World();
    auto window = MakeSuiviSheet<Traits>(world);
    for (auto _ : state) {
        window->GetTable().CellsChanged();
        benchmark::DoNotOptimize(ReadEveryLine(*window, 3));
    }
    state.counters["rows"] = window->GetRows().GetNbOfDataHeaders();
    state.counters["columns"] = window->GetColumns().GetNbOfHeaders();
}

// One operation's amount changes in a member: the totals announce it and
// the next repaint refills the buffer.
template <class Traits>
void RefreshAfterOneChange(benchmark::State& state)
{
    GroupWorld& world = Traits::World();
    auto window = MakeSuiviSheet<Traits>(world);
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

// Baseline: the same three ranges of month totals of every row read
// straight from the totals, summed, without the table.
template <class Traits>
void PlainReadOfTheMonthTotals(benchmark::State& state)
{
    GroupWorld& world = Traits::World();
    auto window = MakeSuiviSheet<Traits>(world);
    ORVTotaux& totaux = world.Engine();
    unsigned short beginMonth = 0, beginYear = 0, endMonth = 0, endYear = 0;
    window->GetPeriod().GetBeginMonthYear(&beginMonth, &beginYear);
    window->GetPeriod().GetEndMonthYear(&endMonth, &endYear);
    CPResourceSet& rows = window->GetRowsSet();
    for (auto _ : state) {
        double sum = 0;
        for (short n = 1, count = rows.GetResourcesCount(); n <= count; ++n) {
            const short id = rows.GetNthResource(n, true);
            for (unsigned short back = 0; back < 3; ++back) {
                const ExtMontantSet total =
                    Traits::RowTotal(totaux, id, beginMonth, static_cast<unsigned short>(beginYear - back), endMonth,
                                     static_cast<unsigned short>(endYear - back));
                sum += MontantSet(total).pointe;
            }
        }
        benchmark::DoNotOptimize(sum);
    }
}

// The three measures of a window, under its traits' name.
#define ORV_SUIVI_SHEET_BENCHMARKS(Traits)                                              \
    BENCHMARK_TEMPLATE(FullBufferUpdate, Traits)->Unit(benchmark::kMillisecond);        \
    BENCHMARK_TEMPLATE(RefreshAfterOneChange, Traits)->Unit(benchmark::kMillisecond);   \
    BENCHMARK_TEMPLATE(PlainReadOfTheMonthTotals, Traits)->Unit(benchmark::kMillisecond)
