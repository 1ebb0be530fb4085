// The group's treasury forecast over a large group: 10 member accounts of
// 30,000 operations each. The calibration of a two-year period at ten
// pixels a day (the range of the three balances over the period), and one
// drawing of the whole graph (months, today, the three step curves) into
// the recording environment, beside a plain walk over the same curves'
// points.

#include <benchmark/benchmark.h>

#include <memory>

#include "app/group/planning/ORVUserTresor.h"
#include "app/group/planning/ORVUserTresorViews.h"
#include "app/records/ORVUserRecords.h"
#include "bench/GroupWorldSupport.h"
#include "tests/framework/drawing/CPRecordingGraphicEnv.h"
#include "tests/framework/ui/CPRecordingHosts.h"

namespace {

// The module and its views as the treasury display lays them out.
struct BenchTresor {
    explicit BenchTresor(GroupWorld& world) : group(*world.world->group)
    {
        previousHosts = CPSetHostFactory(&hosts);
        gUserPrefs = &group.AsUserDocument();
        module = std::make_unique<ORVUserTresor>(group, false);
        root = std::make_unique<CPContainerView>(nullptr, nullptr, 1, 0, 0, 1000, 600, 0);
        header = std::make_unique<ORVUserTresorHeaderView>(group, *module, nullptr, root.get(), 2, 0, 0, 1000, 40, 0);
        scroller =
            std::make_unique<ORVUserTresorScrollView>(group, *module, nullptr, root.get(), 3, 0, 40, 1000, 560, 0);
        graph = std::make_unique<ORVUserTresorView>(group, *module, nullptr, scroller.get(), 4, 80, 0, 920, 560, 0);
        rule = std::make_unique<ORVUserTresorRuleView>(group, *module, nullptr, scroller.get(), 5, 0, 0,
                                                       ORVUserTresorRuleView::kWidth, 560, 0);
        const Operation last = world.comptes.front()->OperationAt(kOperations - 1);
        module->GetPeriod()->SetBeginDate(CPGetDate(1, 1, static_cast<unsigned short>(CPGetYear(last.date) - 1)));
        module->GetPeriod()->SetNbOfMonths(24);
        module->GetPrefs()->horizZoom = 10;
        module->Calibrate();
    }
    ~BenchTresor()
    {
        rule.reset();
        graph.reset();
        scroller.reset();
        header.reset();
        root.reset();
        module.reset();
        gUserPrefs = nullptr;
        CPSetHostFactory(previousHosts);
    }

    ORVUserPreferences& group;
    CPRecordingHostFactory hosts;
    CPHostFactory* previousHosts = nullptr;
    std::unique_ptr<ORVUserTresor> module;
    std::unique_ptr<CPContainerView> root;
    std::unique_ptr<ORVUserTresorHeaderView> header;
    std::unique_ptr<ORVUserTresorScrollView> scroller;
    std::unique_ptr<ORVUserTresorView> graph;
    std::unique_ptr<ORVUserTresorRuleView> rule;
};

void Points(benchmark::State& state, ORVTotaux& totaux)
{
    state.counters["points"] = double(totaux.GetFinalTresorCumul().GetNumItems() +
                                      totaux.GetReelTresorCumul().GetNumItems() +
                                      totaux.GetEnBanqueTresorCumul().GetNumItems());
}

void Calibrate(benchmark::State& state)
{
    BenchTresor tresor(World());
    for (auto _ : state)
        tresor.module->Calibrate();
    state.counters["width"] = tresor.module->GetCalibrateData().width;
    state.counters["height"] = tresor.module->GetCalibrateData().height;
    Points(state, *tresor.module->GetTresorTotaux());
}
BENCHMARK(Calibrate)->Unit(benchmark::kMillisecond);

void DrawGraph(benchmark::State& state)
{
    BenchTresor tresor(World());
    Rect image{};
    tresor.graph->GetImageFrame(&image);
    std::size_t calls = 0;
    for (auto _ : state) {
        CPRecordingGraphicEnv env;
        tresor.graph->DrawContents(&env, image, image);
        calls = env.Log().size();
    }
    state.counters["calls"] = double(calls);
    Points(state, *tresor.module->GetTresorTotaux());
}
BENCHMARK(DrawGraph)->Unit(benchmark::kMillisecond);

// The baseline: every point of the three curves read once.
void WalkPoints(benchmark::State& state)
{
    BenchTresor tresor(World());
    ORVTotaux& totaux = *tresor.module->GetTresorTotaux();
    for (auto _ : state) {
        double sum = 0;
        for (TresorCumul* curve :
             {&totaux.GetFinalTresorCumul(), &totaux.GetReelTresorCumul(), &totaux.GetEnBanqueTresorCumul()})
            for (std::int32_t i = 1, count = curve->GetNumItems(); i <= count; ++i)
                sum += curve->GetItem(i).cumul;
        benchmark::DoNotOptimize(sum);
    }
    Points(state, totaux);
}
BENCHMARK(WalkPoints)->Unit(benchmark::kMillisecond);

}  // namespace
