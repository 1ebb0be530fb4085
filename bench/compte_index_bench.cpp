// The date index of one account at its limit of 65,535 operations (walk
// positions past 32,767): built from operations in random date order,
// walked whole, then 1,000 date changes followed from the account's
// messages. The baseline sorts the same (day, ID) pairs as raw values.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

#include "app/account/datasets/ORVCompteIndex.h"
#include "app/account/datasets/ORVCompteModule.h"

namespace {

constexpr unsigned int kOperations = 65535;
constexpr int kDateChanges = 1000;

// An account held in memory, just enough for the index to walk it and look operations up by ID.
// IDs run from 1 to kOperations and double as positions in the vector.
class BenchCompte : public ORVIndexedCompte {
public:
    BenchCompte()
    {
        // The fixed seed gives the same dates on each run, so timings compare like with like.
        std::mt19937 random(7);
        const CPDate start = CPGetDate(1, 1, 2015);
        // Ten years of seconds, 3650 * 86400 = 315,360,000. That puts about 18 operations on each
        // day, so many share a day and differ by ID alone.
        std::uniform_int_distribution<std::uint32_t> seconds(0, 3650u * 86400u);
        // One slot more than the operations, because slot 0 stays blank and ID 65,535 needs its
        // own place.
        operations.resize(kOperations + 1);
        for (unsigned int id = 1; id <= kOperations; ++id)
            operations[id].date = start + seconds(random);
    }
    CPBroadcaster& GetBroadcaster() override { return broadcaster; }
    bool GetFirstOperation(Operation* op, unsigned int* id) override
    {
        // The cursor belongs to the account, so a new walk restarts any walk still under way.
        mNext = 1;
        return GetNextOperation(op, id);
    }
    bool GetNextOperation(Operation* op, unsigned int* id) override
    {
        // At the end of the walk op and id keep their last values.
        if (mNext > kOperations)
            return false;
        *op = operations[mNext];
        *id = mNext++;
        return true;
    }
    // The ID is not checked: it must not exceed kOperations.
    void GetOperation(unsigned int id, Operation* op) override { *op = operations[id]; }

    CPBroadcaster broadcaster;
    std::vector<Operation> operations;

private:
    unsigned int mNext = 1;
};

BenchCompte& Compte()
{
    // Built on the first call and shared by the benchmarks, so dates changed by one remain changed
    // for those run after it.
    static BenchCompte compte;
    return compte;
}

void BM_BaselineSortRawPairs(benchmark::State& state)
{
    std::vector<std::pair<long, std::uint32_t>> pairs;
    for (unsigned int id = 1; id <= kOperations; ++id)
        pairs.emplace_back(static_cast<long>(Compte().operations[id].date / 86400), id);
    for (auto _ : state) {
        // Sorting works in place, so each iteration needs a fresh unsorted copy; its cost is part
        // of the timing.
        auto copy = pairs;
        std::sort(copy.begin(), copy.end());
        benchmark::DoNotOptimize(copy.data());
    }
}
BENCHMARK(BM_BaselineSortRawPairs)->Unit(benchmark::kMillisecond);

void BM_BuildFromRandomDates(benchmark::State& state)
{
    for (auto _ : state) {
        ORVCompteIndex index(Compte());
        index.Preload();
        benchmark::DoNotOptimize(index.GetNumItems());
    }
}
BENCHMARK(BM_BuildFromRandomDates)->Unit(benchmark::kMillisecond);

void BM_WalkWhole(benchmark::State& state)
{
    ORVCompteIndex index(Compte());
    index.Preload();
    for (auto _ : state) {
        Operation op{};
        op.date = 0;
        unsigned int id = 0;
        std::int32_t position = 0;
        std::uint64_t walked = 0;
        for (bool more = index.GetFirstOperation(0, 0xFFFFFFFF, &op, &id, &position); more;
             more = index.GetNextOperation(0, 0xFFFFFFFF, &op, &id, &position))
            ++walked;
        if (walked != kOperations)
            state.SkipWithError("the walk stopped early");
        benchmark::DoNotOptimize(walked);
    }
}
BENCHMARK(BM_WalkWhole)->Unit(benchmark::kMillisecond);

void BM_ThousandDateChanges(benchmark::State& state)
{
    ORVCompteIndex index(Compte());
    index.Preload();
    std::mt19937 random(11);
    std::uniform_int_distribution<unsigned int> ids(1, kOperations);
    std::uniform_int_distribution<int> shift(-400, 400);
    for (auto _ : state) {
        for (int n = 0; n < kDateChanges; ++n) {
            const unsigned int id = ids(random);
            Operation old = Compte().operations[id];
            Operation changed = old;
            // Moves by whole days and keeps the time of day: a draw of -2 takes off 172,800
            // seconds.
            changed.date = old.date + static_cast<CPDate>(shift(random) * 86400);
            ORVCompteModuleOperation data{id, &old, &changed};
            Compte().broadcaster.BroadcastMessage(kORVCompteMessage, kORVCompteOperationModified, &data);
            // Stored after the message, so that if the same ID is drawn again its old date is the
            // one last announced.
            Compte().operations[id] = changed;
        }
    }
    if (index.GetNumItems() != kOperations)
        state.SkipWithError("entries lost");
}
BENCHMARK(BM_ThousandDateChanges)->Unit(benchmark::kMillisecond);

}  // namespace
