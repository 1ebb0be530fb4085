// Sorting by calendar day, as registers, details and schedules do: 200,000
// dates by day, and 100,000 operations on date then amount. Each sort is
// printed beside the same sort on the raw values, run on the same data.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <utility>
#include <vector>

#include "app/records/ORVOperation.h"
#include "app/records/ORVSortKey.h"
#include "framework/core/CPDate.h"
#include "system/Calendar.h"
#include "tests/app/records/FakeCompte.h"

namespace {

constexpr int kDates = 200000;
constexpr int kOperations = 100000;

// Dates over three years, at any second, so that days and clock changes mix.
std::vector<CPDate> MakeDates()
{
    SetTimeZoneForTesting("Europe/Paris");
    std::mt19937 random(120);
    std::uniform_int_distribution<CPDate> second(0, 3 * 365 * kCPSecondsPerDay);
    const CPDate first = CPGetDate(1, 1, 2022);
    std::vector<CPDate> dates(kDates);
    for (CPDate& date : dates)
        date = first + second(random);
    return dates;
}

void SortDatesByDay(benchmark::State& state)
{
    const std::vector<CPDate> dates = MakeDates();
    std::vector<CPDate> sorted;
    for (auto _ : state) {
        sorted = dates;
        std::sort(sorted.begin(), sorted.end(), [](CPDate a, CPDate b) { return CPCompareDates(a, b, false) < 0; });
        benchmark::DoNotOptimize(sorted.data());
    }
    state.SetItemsProcessed(state.iterations() * kDates);
}
BENCHMARK(SortDatesByDay)->Unit(benchmark::kMillisecond);

// The same order by local day numbers, as a caller that only needs the
// order (not the field difference CPCompareDates returns) can sort.
void SortDatesByDayNumber(benchmark::State& state)
{
    const std::vector<CPDate> dates = MakeDates();
    std::vector<CPDate> sorted;
    for (auto _ : state) {
        sorted = dates;
        std::sort(sorted.begin(), sorted.end(),
                  [](CPDate a, CPDate b) { return CPGetDayNumber(a) < CPGetDayNumber(b); });
        benchmark::DoNotOptimize(sorted.data());
    }
    state.SetItemsProcessed(state.iterations() * kDates);
}
BENCHMARK(SortDatesByDayNumber)->Unit(benchmark::kMillisecond);

// The same order with each date's day number taken once, as a sort of many
// records does through its sort keys.
void SortDatesByDayKeys(benchmark::State& state)
{
    const std::vector<CPDate> dates = MakeDates();
    std::vector<std::pair<long, CPDate>> keyed(dates.size());
    for (auto _ : state) {
        for (std::size_t i = 0; i < dates.size(); ++i)
            keyed[i] = {CPGetDayNumber(dates[i]), dates[i]};
        std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        benchmark::DoNotOptimize(keyed.data());
    }
    state.SetItemsProcessed(state.iterations() * kDates);
}
BENCHMARK(SortDatesByDayKeys)->Unit(benchmark::kMillisecond);

// Baseline: the same values sorted by their raw number.
void SortDatesRaw(benchmark::State& state)
{
    const std::vector<CPDate> dates = MakeDates();
    std::vector<CPDate> sorted;
    for (auto _ : state) {
        sorted = dates;
        std::sort(sorted.begin(), sorted.end());
        benchmark::DoNotOptimize(sorted.data());
    }
    state.SetItemsProcessed(state.iterations() * kDates);
}
BENCHMARK(SortDatesRaw)->Unit(benchmark::kMillisecond);

std::vector<Operation> MakeOperations()
{
    SetTimeZoneForTesting("Europe/Paris");
    std::mt19937 random(16);
    std::uniform_int_distribution<int> day(0, 3 * 365);
    std::uniform_int_distribution<int> cents(-200000, 200000);
    const CPDate first = CPGetDate(1, 1, 2008);
    std::vector<Operation> operations(kOperations);
    for (Operation& op : operations) {
        op.date = first + static_cast<CPDate>(day(random)) * kCPSecondsPerDay;
        op.montant = cents(random) / 100.0;
    }
    return operations;
}

// Date, then amount, through the register's comparison.
void SortOperationsByDateThenAmount(benchmark::State& state)
{
    const std::vector<Operation> operations = MakeOperations();
    FakeCompte compte;
    std::vector<int> order(operations.size());
    for (auto _ : state) {
        std::iota(order.begin(), order.end(), 0);
        std::sort(order.begin(), order.end(), [&](int a, int b) {
            long result = Operation::sCompare(compte, operations[a], compte, operations[b], 0);
            if (result == 0)
                result = Operation::sCompare(compte, operations[a], compte, operations[b], 7);
            return result < 0;
        });
        benchmark::DoNotOptimize(order.data());
    }
    state.SetItemsProcessed(state.iterations() * kOperations);
}
BENCHMARK(SortOperationsByDateThenAmount)->Unit(benchmark::kMillisecond);

// The same order through sort keys made once per operation.
void SortOperationsByKeys(benchmark::State& state)
{
    const std::vector<Operation> operations = MakeOperations();
    FakeCompte compte;
    for (auto _ : state) {
        const std::vector<std::size_t> order = ORVSortedOrder(operations.size(), [&](std::size_t i, ORVSortKey& key) {
            Operation::sAddSortKey(compte, operations[i], 0, key);
            Operation::sAddSortKey(compte, operations[i], 7, key);
        });
        benchmark::DoNotOptimize(order.data());
    }
    state.SetItemsProcessed(state.iterations() * kOperations);
}
BENCHMARK(SortOperationsByKeys)->Unit(benchmark::kMillisecond);

// Baseline: the same order on the raw date and amount.
void SortOperationsRaw(benchmark::State& state)
{
    const std::vector<Operation> operations = MakeOperations();
    std::vector<int> order(operations.size());
    for (auto _ : state) {
        std::iota(order.begin(), order.end(), 0);
        std::sort(order.begin(), order.end(), [&](int a, int b) {
            if (operations[a].date != operations[b].date)
                return operations[a].date < operations[b].date;
            return operations[a].montant < operations[b].montant;
        });
        benchmark::DoNotOptimize(order.data());
    }
    state.SetItemsProcessed(state.iterations() * kOperations);
}
BENCHMARK(SortOperationsRaw)->Unit(benchmark::kMillisecond);

}  // namespace
