#pragma once
// What the benchmarks of the group's cross tables share: the table made
// from the group's settings (its three totalizers counted) and evaluated
// whole in mode 5, and one full evaluation over counted totals. `Traits`
// gives the table's class and its world.

#include <benchmark/benchmark.h>

#include "bench/GroupWorldSupport.h"

template <class Traits>
void PreloadAndEvaluate(benchmark::State& state)
{
    GroupWorld& world = Traits::World();
    double total = 0;
    int rows = 0, columns = 0;
    for (auto _ : state) {
        typename Traits::Table table(*world.world->group, false);
        table.SetDisplayMode(5);
        columns = table.GetColumns().GetNbOfHeaders();
        rows = table.GetRows().GetNbOfHeaders();
        total = table.GetTable().GetNumTotal(columns, 1, nullptr, nullptr, nullptr);
        benchmark::DoNotOptimize(total);
    }
    state.counters["rows"] = rows;
    state.counters["columns"] = columns;
    state.counters["grand_total"] = total;
    SetOperationCounters(state, world.Operations());
}

// Every row's look-ups, three lines a cell.
template <class Traits>
void EvaluateOnly(benchmark::State& state)
{
    GroupWorld& world = Traits::World();
    typename Traits::Table table(*world.world->group, false);
    table.SetDisplayMode(5);
    const int columns = table.GetColumns().GetNbOfHeaders();
    for (auto _ : state) {
        table.GetTable().CellsChanged();
        benchmark::DoNotOptimize(table.GetTable().GetNumTotal(columns, 1, nullptr, nullptr, nullptr));
    }
}

#define ORV_CROSS_TABLE_BENCHMARKS(Traits)                                            \
    BENCHMARK_TEMPLATE(PreloadAndEvaluate, Traits)->Unit(benchmark::kMillisecond);    \
    BENCHMARK_TEMPLATE(EvaluateOnly, Traits)->Unit(benchmark::kMillisecond)
