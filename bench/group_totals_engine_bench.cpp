// The group totals engine at the size of a large group: 10 member accounts
// of 30,000 operations each (one kept in dollars), opened in a group. The
// loads of the balance sheet, the budget items, the treasury and 20 saved
// filters over every member; 10,000 changes of one operation, each sent by
// its account and applied at once (p50, p99); a rate change, which rebuilds
// every family that is on. Each load stands beside a plain walk over the
// same operations, measured in the same run: `x_walk` is its wall time over
// the walk's, beside the figure before the members were walked together and
// the filters' tests on references decided once a reference (`x_before`:
// 20 filters 135x, a rate change 171x). The loads and the rate change run on
// the worker pool (ORV_WORKERS), so they are timed by the wall clock.
// The 20 filters and the rate change are also measured in pairs with the
// walk, on one worker and on all of them: each load or change beside a walk
// (the best of three) measured just before it, the ratio pair by pair, the
// median and the range of the pairs printed and judged.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/GoalSupport.h"
#include "bench/OperationBenchSupport.h"
#include "bench/TotauxBenchSupport.h"
#include "bench/GroupWorldSupport.h"

namespace {

const bool kGoals = BenchGoal("a rate change within 10x the walk", "rate_change_x_walk", "", 10, "x") &&
                    BenchGoal("on one worker, the 20 filters within 12x the walk (median of 9 pairs)",
                              "filtres_one_worker_x_walk", "", 12, "x") &&
                    BenchGoal("on one worker, a rate change within 12x the walk (median of 9 pairs)",
                              "rate_change_one_worker_x_walk", "", 12, "x");

// The plain walk of the group, the best of a few runs, once.
double PlainWalkSeconds(GroupWorld& world)
{
    static const double seconds = [&] {
        double best = 1e9;
        for (int run = 0; run < 20; ++run) {
            const auto start = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(PlainWalk(world.comptes));
            best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        }
        return best;
    }();
    return seconds;
}

// The wall time of one iteration over the plain walk's, and the ratio
// measured before (0: none).
void SetWalkRatio(benchmark::State& state, GroupWorld& world, double seconds, double before)
{
    if (state.iterations() == 0)
        return;
    state.counters["x_walk"] = seconds / double(state.iterations()) / PlainWalkSeconds(world);
    if (before > 0)
        state.counters["x_before"] = before;
}

template <class Load>
void MeasureLoad(benchmark::State& state, Load load, double before = 0)
{
    GroupWorld& world = World();
    PlainWalkSeconds(world);
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        load(world.Engine());
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    SetOperationCounters(state, world.Operations());
    SetWalkRatio(state, world, seconds, before);
}

void LoadBilan(benchmark::State& state)
{
    MeasureLoad(state, [](ORVUserTotauxEngine& engine) { engine.LoadBilan(); });
}
BENCHMARK(LoadBilan)->UseRealTime()->Unit(benchmark::kMillisecond);

void LoadBudget(benchmark::State& state)
{
    MeasureLoad(state, [](ORVUserTotauxEngine& engine) { engine.LoadBudget(); });
}
BENCHMARK(LoadBudget)->UseRealTime()->Unit(benchmark::kMillisecond);

void LoadTresor(benchmark::State& state)
{
    MeasureLoad(state, [](ORVUserTotauxEngine& engine) { engine.LoadTresor(); });
}
BENCHMARK(LoadTresor)->UseRealTime()->Unit(benchmark::kMillisecond);

void LoadFiltres(benchmark::State& state)
{
    MeasureLoad(
        state, [](ORVUserTotauxEngine& engine) { engine.LoadFiltres(); }, 135);
}
BENCHMARK(LoadFiltres)->UseRealTime()->Unit(benchmark::kMillisecond);

void PlainWalkOfGroup(benchmark::State& state)
{
    GroupWorld& world = World();
    for (auto _ : state)
        benchmark::DoNotOptimize(PlainWalk(world.comptes));
    SetOperationCounters(state, world.Operations());
}
BENCHMARK(PlainWalkOfGroup)->Unit(benchmark::kMillisecond);

// The four families the loads above switch on, loaded here when they are
// not (the benchmark run alone or filtered), so that what follows measures
// them in any order.
void LoadFamilies(ORVUserTotauxEngine& engine)
{
    if (!engine.IsModuleLoaded(kTotauxCategories))
        engine.LoadBilan();
    if (!engine.IsModuleLoaded(kTotauxPostes))
        engine.LoadBudget();
    if (!engine.IsModuleLoaded(kTotauxTresor))
        engine.LoadTresor();
    if (!engine.IsModuleLoaded(kTotauxFiltres))
        engine.LoadFiltres();
}

// 10,000 changes (amount, category, third party, status and date) of
// operations of every member, each sent as the account sends it, with the
// four families above on; p50 and p99 of one change.
void ChangeOneOperation(benchmark::State& state)
{
    GroupWorld& world = World();
    LoadFamilies(world.Engine());
    std::uniform_int_distribution<int> percent(0, 99);
    std::uniform_int_distribution<int> cents(-150000, 40000);
    MeasureOperationChanges(state, world, [&](Operation& op, std::mt19937& random) {
        const double before = op.montantTva;
        op.montant = cents(random) / 100.0;
        op.montantTva = before == 0 ? 0 : op.montant / 6;
        op.categorie = short(percent(random) % world.shape.categories + 1);
        op.tiers = short(percent(random) + 1);
        op.status = OpStatus(percent(random) % 3);
        op.date = op.date - CPDate(percent(random) % 20) * kCPSecondsPerDay;
    });
}
BENCHMARK(ChangeOneOperation)->Iterations(1)->Unit(benchmark::kMillisecond);

// A new dollar rate: every family that is on (the four above) is rebuilt.
// The walk the figure is judged against is measured beside each change
// (the best of three, just before it, untimed for the change): the walk
// reads more than the last-level cache holds, so on a shared machine it
// moves with the load as much as the change does, and a walk measured once
// at the start would judge a change against another moment's memory.
void RateChange(benchmark::State& state)
{
    GroupWorld& world = World();
    LoadFamilies(world.Engine());
    double rate = 0.9;
    double seconds = 0;
    double walks = 0;
    for (auto _ : state) {
        state.PauseTiming();
        double walk = 1e9;
        for (int run = 0; run < 3; ++run) {
            const auto start = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(PlainWalk(world.comptes));
            walk = std::min(walk, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        }
        walks += walk;
        state.ResumeTiming();
        rate = rate == 0.9 ? 0.95 : 0.9;
        Devise devise;
        devise.taux = rate;
        const auto start = std::chrono::steady_clock::now();
        world.world->group->GetDevises().SetResource(2, devise);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    SetOperationCounters(state, world.Operations());
    if (state.iterations() == 0)
        return;
    state.counters["x_walk"] = seconds / walks;
    state.counters["x_before"] = 171;
    state.counters["walk_ms"] = walks / double(state.iterations()) * 1e3;
    BenchFigure("rate_change_x_walk", seconds / walks);
}
BENCHMARK(RateChange)->UseRealTime()->Unit(benchmark::kMillisecond);

// The worker count of the pool for a scope: 1, or the default (one a
// core) for 0; the environment is given back as it was.
class WorkersFor {
public:
    explicit WorkersFor(int workers)
    {
        const char* before = std::getenv("ORV_WORKERS");
        mHad = before != nullptr;
        if (mHad)
            mBefore = before;
        if (workers > 0)
            setenv("ORV_WORKERS", std::to_string(workers).c_str(), 1);
        else
            unsetenv("ORV_WORKERS");
    }
    ~WorkersFor()
    {
        if (mHad)
            setenv("ORV_WORKERS", mBefore.c_str(), 1);
        else
            unsetenv("ORV_WORKERS");
    }
    WorkersFor(const WorkersFor&) = delete;
    WorkersFor& operator=(const WorkersFor&) = delete;

private:
    bool mHad = false;
    std::string mBefore;
};

constexpr int kPairs = 9;

// `pairs` pairs of a walk (the best of three) and `action`, in turn; the
// ratio of each pair, its median and its range as counters, the median as
// `figure` (with the worker count in its name).
template <class Action>
void MeasurePairs(benchmark::State& state, const std::string& figure, Action action)
{
    GroupWorld& world = World();
    LoadFamilies(world.Engine());
    const int workers = int(state.range(0));
    WorkersFor scope(workers);
    std::vector<double> ratios;
    for (auto _ : state) {
        ratios.clear();
        for (int pair = 0; pair < kPairs; ++pair) {
            double walk = 1e9;
            for (int run = 0; run < 3; ++run) {
                const auto start = std::chrono::steady_clock::now();
                benchmark::DoNotOptimize(PlainWalk(world.comptes));
                walk = std::min(walk,
                                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
            }
            const auto start = std::chrono::steady_clock::now();
            action(world);
            ratios.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / walk);
        }
    }
    std::sort(ratios.begin(), ratios.end());
    const double median = ratios[ratios.size() / 2];
    state.counters["pairs"] = double(ratios.size());
    state.counters["x_walk_median"] = median;
    state.counters["x_walk_min"] = ratios.front();
    state.counters["x_walk_max"] = ratios.back();
    BenchFigure(figure + (workers == 1 ? "_one_worker" : "_all_workers") + "_x_walk", median);
}

// The 20 filters loaded again (arg: 1 for one worker, 0 for all).
void FiltresPaired(benchmark::State& state)
{
    MeasurePairs(state, "filtres", [](GroupWorld& world) { world.Engine().LoadFiltres(); });
}
BENCHMARK(FiltresPaired)->Arg(1)->Arg(0)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

// A new dollar rate, the four families rebuilt (arg as above).
void RateChangePaired(benchmark::State& state)
{
    double rate = 0.9;
    MeasurePairs(state, "rate_change", [&](GroupWorld& world) {
        rate = rate == 0.9 ? 0.95 : 0.9;
        Devise devise;
        devise.taux = rate;
        world.world->group->GetDevises().SetResource(2, devise);
    });
}
BENCHMARK(RateChangePaired)->Arg(1)->Arg(0)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
