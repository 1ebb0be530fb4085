// The treasury's simulation on an account of 60,000 operations over the
// ten years around today, with 200 categories (objectives of -50 to -500 a
// month) and 100 monthly scheduled operations: building the simulation list
// and switching every item on (each over the full five-year horizon, each
// switch storing its state and recalibrating), then one operation changed
// as the account announces it ('CPTE' 7) and one scheduled operation
// changed in its set ('RSRC' 5), with everything on. The baseline is a
// plain copy of the final curve the simulation starts from.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "app/account/document/ORVCompteMessages.h"
#include "app/account/document/ORVCompteTotaux.h"
#include "app/account/treasury/ORVCompteTresor.h"
#include "app/records/ORVCategorie.h"
#include "app/resources/strings/ORVStrings.h"
#include "framework/core/CPStringUtils.h"
#include "bench/RandomOperationsSupport.h"
#include "tests/app/account/document/CompteTestSupport.h"
#include "tests/framework/ui/CPRecordingHosts.h"

namespace {

constexpr int kOperations = 60000;
constexpr short kCategories = 200;
constexpr short kSchedules = 100;
// The span is also halved for the start date: 3650 / 2 = 1825 days before today, so the operations
// run on about as far after today as before it.
constexpr int kDays = 3650;

// One account with its totals, categories and schedules, plus the module currently under test. The
// constructor leaves the module null; BuildAndEnableAll must run before a benchmark reads it.
struct Bench {
    Bench()
    {
        // The recording hosts go in before the account is built, and the factory they replace is
        // kept for the destructor to put back.
        previousHosts = CPSetHostFactory(&hosts);
        ORVInstallApplicationStringTable();
        compte = std::make_unique<MemoryCompte>("Courant");
        const CPDate first = CPGetDate() - CPDate(kDays / 2) * kCPSecondsPerDay;
        AddRandomOperations(*compte, kOperations, kCategories, first, kDays, 7,
                            [](Operation&, std::vector<SousOperation>&, std::mt19937&,
                               std::uniform_int_distribution<int>&, std::uniform_int_distribution<int>&) {});
        compte->ICompte(false, true, false, false);
        compte->GetTotaux()->Reset();
        compte->GetTotaux()->Preload();
        unsigned char name[256];
        for (short i = 1; i <= kCategories; ++i) {
            Categorie category;
            // The factor cycles from 1 to 10: category 1 gets -100, category 9 gets -500 and
            // category 10 is back at -50.
            category.objectif = -50.0 * (1 + i % 10);
            NumToString(i, name);
            compte->GetCategories().AddResource(compte->GetCategories().GetUniqueID(), name, &category, sizeof category,
                                                nullptr);
        }
        for (short i = 1; i <= kSchedules; ++i) {
            OperationAuto schedule;
            // Due dates run from today to 27 days ahead; schedule 28 wraps round to today.
            schedule.next = CPGetDate() + CPDate(i % 28) * kCPSecondsPerDay;
            // One schedule in four is a credit, so 25 of the 100.
            schedule.debCred = i % 4 == 0 ? kMontantCredit : kMontantDebit;
            NumToString(10 * i, schedule.montant);
            NumToString(i, name);
            const short id = compte->GetOpAutomatiques().GetUniqueID();
            compte->GetOpAutomatiques().AddResource(id, name, &schedule, sizeof schedule, nullptr);
            // The set hands out the IDs, so they are kept here for the schedule benchmark to pick
            // from.
            scheduleIDs.push_back(id);
        }
    }
    ~Bench()
    {
        // The module goes first, while the account it refers to and the recording hosts still
        // exist.
        module.reset();
        CPSetHostFactory(previousHosts);
    }

    // A fresh module over the account, its list built and every item on;
    // the stored states of the run before are cleared first.
    void BuildAndEnableAll()
    {
        module.reset();
        CPResourceSet& simulations = compte->GetSimulations();
        // Removal is by position, counted from 1; taking the first each time stays right as the
        // others move up.
        while (simulations.GetResourcesCount() > 0)
            simulations.RemoveResource(simulations.GetNthResource(1, true));
        module = std::make_unique<ORVCompteTresor>(*compte, false);
        module->ShowSimulation(true);
        const auto count = static_cast<short>(module->GetSimuItems().GetNumItems());
        for (short i = 1; i <= count; ++i)
            module->SetSimulationItemState(i, true);
    }

    // Declared before the account and the module, so destroyed after both.
    CPRecordingHostFactory hosts;
    CPHostFactory* previousHosts = nullptr;
    std::unique_ptr<MemoryCompte> compte;
    std::unique_ptr<ORVCompteTresor> module;
    std::vector<short> scheduleIDs;
};

Bench& TheBench()
{
    // Built on the first call, which each benchmark makes ahead of its timed loop. Every benchmark
    // shares this account, so changed amounts carry over from one to the next.
    static Bench bench;
    return bench;
}

void CopyFinalCurveBaseline(benchmark::State& state)
{
    Bench& bench = TheBench();
    for (auto _ : state) {
        TresorCumul copy = bench.compte->GetTotaux()->GetFinalTresorCumul();
        benchmark::DoNotOptimize(copy.GetNumItems());
    }
    state.counters["points"] = bench.compte->GetTotaux()->GetFinalTresorCumul().GetNumItems();
}
BENCHMARK(CopyFinalCurveBaseline)->Unit(benchmark::kMicrosecond);

void SimulationBuildAndEnableAll(benchmark::State& state)
{
    Bench& bench = TheBench();
    for (auto _ : state) {
        // The measured time also covers destroying the previous module and clearing its stored
        // states.
        bench.BuildAndEnableAll();
        benchmark::DoNotOptimize(bench.module->GetSimuTresorCumul().GetNumItems());
    }
    state.counters["items"] = bench.module->GetSimuItems().GetNumItems();
    state.counters["points"] = bench.module->GetSimuTresorCumul().GetNumItems();
}
BENCHMARK(SimulationBuildAndEnableAll)->Unit(benchmark::kMillisecond)->Iterations(3);

void SimulationOneOperationChanged(benchmark::State& state)
{
    Bench& bench = TheBench();
    // Rebuilt here so that this benchmark also works when it is run alone.
    bench.BuildAndEnableAll();
    std::size_t next = 0;
    for (auto _ : state) {
        // 53 shares no factor with 60,000, so every index comes up once before any repeats: 0, 53,
        // 106, up to 59,996, then 49.
        auto& stored = bench.compte->operations[next * 53 % kOperations];
        ++next;
        Operation before = stored.second;
        Operation after = before;
        after.montant -= 1.25;
        ORVCompteModuleOperation change{stored.first, &before, &after};
        // The account holds the new amount before the message goes out, so a listener that reads
        // it back agrees with the change it was sent. The message points to this iteration's local
        // copies.
        stored.second = after;
        bench.compte->GetBroadcaster().BroadcastMessage(kORVCompteMessage, kORVCompteOperationModified, &change);
        benchmark::DoNotOptimize(bench.module->GetSimuTresorCumul().GetNumItems());
    }
}
BENCHMARK(SimulationOneOperationChanged)->Unit(benchmark::kMicrosecond);

void SimulationOneScheduleChanged(benchmark::State& state)
{
    Bench& bench = TheBench();
    bench.BuildAndEnableAll();
    CPResourceSet& schedules = bench.compte->GetOpAutomatiques();
    std::size_t next = 0;
    for (auto _ : state) {
        const short id = bench.scheduleIDs[next++ % bench.scheduleIDs.size()];
        OperationAuto schedule;
        schedules.GetResource(id, &schedule, sizeof schedule);
        // Byte 0 holds the text's length, so this index is the last digit. On the first pass,
        // schedule 1 goes from "10" to "11" and schedule 2 from "20" to "22"; the length stays the
        // same.
        schedule.montant[schedule.montant[0]] = static_cast<unsigned char>('0' + next % 10);
        schedules.SetResource(id, &schedule, sizeof schedule);
        benchmark::DoNotOptimize(bench.module->GetSimuTresorCumul().GetNumItems());
    }
}
BENCHMARK(SimulationOneScheduleChanged)->Unit(benchmark::kMillisecond);

}  // namespace
