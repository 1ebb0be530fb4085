// Sorted insertion into and sorted search of growable arrays.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

#include "framework/core/CPCollections.h"

namespace {

// Widening to 64 bits before subtracting keeps the sign right over the whole range: key 0 against
// item 4294967295 gives -4294967295, where 32 bits would wrap round to 1.
std::int64_t Ascending(const std::uint32_t& key, const std::uint32_t& item, unsigned int, void*)
{
    return std::int64_t(key) - std::int64_t(item);
}

// The seed is fixed, so a shorter list is the beginning of a longer one and the sizes are compared
// on the same sequence.
std::vector<std::uint32_t> RandomKeys(std::size_t count)
{
    std::mt19937 random(7);
    std::vector<std::uint32_t> keys(count);
    for (auto& key : keys)
        key = random();
    return keys;
}

void SortedInsertion(benchmark::State& state)
{
    const auto keys = RandomKeys(std::size_t(state.range(0)));
    for (auto _ : state) {
        // Each iteration starts from an empty array; otherwise the insertions would go into an
        // ever longer one.
        CPArray_T<std::uint32_t> array(5);
        for (std::uint32_t key : keys)
            array.InsertSortedItem(key, nullptr, Ascending, nullptr);
        benchmark::DoNotOptimize(array.GetNumItems());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(SortedInsertion)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void SortedSearch(benchmark::State& state)
{
    const auto keys = RandomKeys(std::size_t(state.range(0)));
    CPArray_T<std::uint32_t> array(5);
    for (std::uint32_t key : keys)
        array.AddItem(key);
    // The search relies on this order, so both must use the same comparison.
    array.SortArray(nullptr, Ascending);
    for (auto _ : state) {
        unsigned int found = 0;
        // The keys are looked up in their random order, not the sorted one, so successive searches
        // land far apart.
        for (std::uint32_t key : keys) {
            unsigned int index = 0;
            bool exact = false;
            // Adds 1 when the call succeeds and the match is exact, else 0. Every key was added
            // above, so each has an exact match to find.
            found += array.FindSortedItem(key, nullptr, Ascending, &index, &exact) && exact;
        }
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(SortedSearch)->Arg(100000)->Unit(benchmark::kMillisecond);

// No comparison and no moving to a sorted place: a baseline for the cost of growth alone, to set
// beside the insertion of 100,000 keys.
void Appending(benchmark::State& state)
{
    for (auto _ : state) {
        CPArray_T<std::uint32_t> array(5);
        for (std::uint32_t i = 0; i < std::uint32_t(state.range(0)); ++i)
            array.AddItem(i);
        benchmark::DoNotOptimize(array.GetNumItems());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(Appending)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
