// The group's third parties at 10,000 records: sorting them by kind and
// name, reading each once through the set (which completes records of the
// older layout), and copying one that has both outside identifiers.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/group/lists/ORVUserBusinessSets.h"
#include "app/resources/strings/ORVStrings.h"
#include "tests/app/group/document/MemoryGroup.h"
#include "tests/framework/core/StringTestSupport.h"

namespace {

// Has to stay within the range of a short, at most 32,767, since the record numbers and the
// reading loop are shorts.
constexpr int kTiers = 10000;

// One group shared by all three benchmarks, so whatever a benchmark changes in the set is there
// for the next.
struct TiersWorld {
    TiersWorld()
    {
        ORVInstallApplicationStringTable();
        group = std::make_unique<MemoryGroup>(storage);
        ORVUserTiersSet& tiers = Tiers();
        auto record = std::make_unique<UserTiers>();
        for (int n = 0; n < kTiers; ++n) {
            *record = UserTiers();
            // Neighbouring records differ in kind: the first five get 1, 3, 5, 2 and 4, then the
            // cycle repeats, so sorting by kind has to move them.
            record->type = static_cast<TypeOfTiers>(1 + (n * 7) % 5);
            // One in two of the older layout: the names only in the billing address.
            if (n % 2 == 0) {
                CPStrCopy(PStr("Jean"), record->facturation.prenom);
                CPStrCopy(PStr("Nom " + std::to_string(n)), record->facturation.nom);
            }
            // 7919 shares no factor with 10,000, so each number from 0 to 9999 appears once, in
            // scattered order: record 2 is "Tiers 7919", record 3 "Tiers 5838". Record numbers
            // start at 1.
            tiers.AddResource(static_cast<short>(n + 1), PStr("Tiers " + std::to_string((n * 7919) % kTiers)),
                              *record, nullptr);
        }
        *record = UserTiers();
        // The record is emptied first, so record 1 holds the two identifiers and none of the names
        // left from the loop.
        record->SetPersonExternID(group->GetExternIDs(), PStr("person"));
        record->SetCompanyExternID(group->GetExternIDs(), PStr("company"));
        tiers.SetResource(1, *record);
    }
    // The cast is unchecked: it relies on the group's third party set really being of this class.
    ORVUserTiersSet& Tiers() { return static_cast<ORVUserTiersSet&>(group->GetTiers()); }

    // Must outlive the group, which is built on it, hence its place before it.
    CPMemoryResourceStorage storage;
    std::unique_ptr<MemoryGroup> group;
};

TiersWorld& World()
{
    static TiersWorld world;
    return world;
}

void BM_SortByKindAndName(benchmark::State& state)
{
    ORVUserTiersSet& tiers = World().Tiers();
    for (auto _ : state) {
        tiers.SortResources();
        benchmark::DoNotOptimize(tiers.GetNthResource(1, true));
    }
}
BENCHMARK(BM_SortByKindAndName)->Unit(benchmark::kMillisecond);

void BM_ReadEachOnce(benchmark::State& state)
{
    ORVUserTiersSet& tiers = World().Tiers();
    auto record = std::make_unique<UserTiers>();
    for (auto _ : state) {
        // The numbers given at creation run from 1 to kTiers, so this reaches each record once;
        // all are read into the same buffer.
        for (short n = 1; n <= kTiers; ++n) {
            tiers.GetResource(n, record.get());
            benchmark::DoNotOptimize(record->nom[0]);
        }
    }
}
BENCHMARK(BM_ReadEachOnce)->Unit(benchmark::kMillisecond);

void BM_DuplicateWithIdentifiers(benchmark::State& state)
{
    ORVUserTiersSet& tiers = World().Tiers();
    for (auto _ : state) {
        PStr name("Copie");
        short copy = 0;
        // Copies record 1, the one given both identifiers, and receives the number of the copy,
        // which the removal below needs.
        tiers.DuplicateResource(1, name, false, &copy, nullptr);
        // The copy is removed with the clock stopped, so the set is back at 10,000 records before
        // the next turn and does not grow with the iterations.
        state.PauseTiming();
        tiers.RemoveResource(copy);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_DuplicateWithIdentifiers)->Unit(benchmark::kMillisecond);

}  // namespace
