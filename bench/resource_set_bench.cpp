// Adding, reading and removing records in a set kept in name order.
//
// A set holds at most 32767 records (IDs and counts are 16-bit), so the
// 100,000 records go through one set in four rounds of 25,000. The scaling
// runs show that no step grows faster than n log n.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <numeric>
#include <random>
#include <vector>

#include "framework/persistence/CPMemoryResourceStorage.h"
#include "framework/persistence/CPResourceSetIndex.h"

namespace {

#pragma pack(push, 1)
struct Account {
    short kind = 0;
    int balance = 0;
    char label[32] = {};
};
#pragma pack(pop)

using AccountSet = CPSortedResourceSet_T<Account>;

// IDs 1..n with names in shuffled order, so insertions land all over the order.
std::vector<short> ShuffledIDs(int n)
{
    std::vector<short> ids(static_cast<std::size_t>(n));
    std::iota(ids.begin(), ids.end(), short(1));
    std::shuffle(ids.begin(), ids.end(), std::mt19937(42));
    return ids;
}

void NameOf(short id, unsigned char* name)
{
    name[0] = static_cast<unsigned char>(std::snprintf(reinterpret_cast<char*>(name + 1), 255, "Compte %05d", id));
}

void Round(AccountSet& set, const std::vector<short>& ids)
{
    unsigned char name[256];
    Account account;
    for (short id : ids) {
        NameOf(id, name);
        account.kind = id;
        set.AddResource(id, name, account, nullptr);
    }
    long long total = 0;
    for (short n = 1; n <= set.GetResourcesCount(); ++n) {
        set.GetResource(set.GetNthResource(n, true), &account);
        total += account.kind;
    }
    benchmark::DoNotOptimize(total);
    for (short id : ids)
        set.RemoveResource(id);
}

void BM_AddReadRemove(benchmark::State& state)
{
    const std::vector<short> ids = ShuffledIDs(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        CPMemoryResourceStorage storage;
        AccountSet set(storage, 'CPTE');
        Round(set, ids);
    }
    state.SetComplexityN(state.range(0));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AddReadRemove)->RangeMultiplier(4)->Range(1 << 10, 1 << 14)->Arg(25000)->Complexity(benchmark::oNLogN);

void BM_HundredThousandRecords(benchmark::State& state)
{
    const std::vector<short> ids = ShuffledIDs(25000);
    for (auto _ : state) {
        CPMemoryResourceStorage storage;
        AccountSet set(storage, 'CPTE');
        for (int round = 0; round < 4; ++round)
            Round(set, ids);
    }
    state.SetItemsProcessed(state.iterations() * 100000);
}
BENCHMARK(BM_HundredThousandRecords)->Unit(benchmark::kMillisecond);

// Building the order over records already in the storage.
void BM_BuildNameOrder(benchmark::State& state)
{
    CPMemoryResourceStorage storage;
    {
        CPResourceSet_T<Account> plain(storage, 'CPTE');
        unsigned char name[256];
        for (short id : ShuffledIDs(static_cast<int>(state.range(0)))) {
            NameOf(id, name);
            plain.AddResource(id, name, Account(), nullptr);
        }
    }
    for (auto _ : state) {
        AccountSet set(storage, 'CPTE');
        benchmark::DoNotOptimize(set.GetResourcesCount());
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_BuildNameOrder)->RangeMultiplier(4)->Range(1 << 10, 1 << 14)->Complexity(benchmark::oNLogN);

}  // namespace
