// Sorting a register's operations and converting them to the resource-fork
// form, at the size of a large account.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <vector>

#include "app/records/ORVOperation.h"
#include "tests/app/records/FakeCompte.h"

namespace {

// One iteration of either benchmark handles this many operations, so it is also the factor of the
// items-per-second figures.
constexpr int kOperations = 100000;

// The fixed seed gives both benchmarks the same operations. 100,000 dates fall on at most 1,096
// days, about 91 a day, so ties on the date are common and the comparison by amount gets real
// work.
std::vector<Operation> MakeOperations()
{
    std::mt19937 random(16);
    std::uniform_int_distribution<int> day(0, 3 * 365);
    std::uniform_int_distribution<int> cents(-200000, 200000);
    const CPDate first = CPGetDate(1, 1, 2008);
    std::vector<Operation> operations(kOperations);
    for (Operation& op : operations) {
        op.date = first + static_cast<CPDate>(day(random)) * kCPSecondsPerDay;
        op.montant = cents(random) / 100.0;
        // A length byte of 12, then twelve letters at positions 1 to 12; the end given to fill is
        // exclusive.
        op.libelle[0] = 12;
        std::fill(op.libelle + 1, op.libelle + 13, 'a');
    }
    return operations;
}

// Date, then amount, as a register sorts by default.
void SortByDateThenAmount(benchmark::State& state)
{
    const std::vector<Operation> operations = MakeOperations();
    FakeCompte compte;
    std::vector<int> order(operations.size());
    for (auto _ : state) {
        // Without this reset, the second iteration would sort an order that is already sorted.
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
BENCHMARK(SortByDateThenAmount)->Unit(benchmark::kMillisecond);

void EncodeThenDecodeBigEndian(benchmark::State& state)
{
    std::vector<Operation> operations = MakeOperations();
    const CPMacPowerPCEncoding encoding;
    for (auto _ : state) {
        // Both loops work in place. Decoding brings the native form back, so the next iteration
        // encodes plain values again and not encoded ones.
        for (Operation& op : operations)
            op.Encode(encoding);
        for (Operation& op : operations)
            op.Decode(encoding);
        benchmark::DoNotOptimize(operations.data());
    }
    state.SetItemsProcessed(state.iterations() * kOperations);
}
BENCHMARK(EncodeThenDecodeBigEndian)->Unit(benchmark::kMillisecond);

}  // namespace
