// The treasury forecast of an account of 60,000 operations over ten years,
// shown over the ten years at one pixel a day: its calibration, one drawing
// of the graph (axis, months, today and the three step curves) into an
// off-screen image, and one changed operation as the account announces it
// ('CPTE' 7): the totals take it in, send 'TOTO' 7, and the graph
// recalibrates.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "app/account/document/ORVCompteMessages.h"
#include "app/account/document/ORVCompteTotaux.h"
#include "app/account/treasury/ORVCompteTresor.h"
#include "app/account/treasury/ORVCompteTresorViews.h"
#include "app/resources/strings/ORVStrings.h"
#include "bench/QtBenchSupport.h"
#include "bench/RandomOperationsSupport.h"
#include "framework/drawing/CPOffscreenImage.h"
#include "tests/app/account/document/CompteTestSupport.h"
#include "tests/framework/ui/CPRecordingHosts.h"

namespace {

constexpr int kOperations = 60000;
constexpr short kCategories = 50;
constexpr int kYears = 10;

struct Bench {
    Bench()
    {
        StartOffscreenQtHost("bench_compte_tresor");
        // The views on recording hosts; the drawing goes to a Qt image.
        previousHosts = CPSetHostFactory(&hosts);
        ORVInstallApplicationStringTable();
        compte = std::make_unique<MemoryCompte>("Courant");
        AddRandomOperations(*compte, kOperations, kCategories, CPGetDate(1, 1, 2015), kYears * 365, 5,
                            [](Operation&, std::vector<SousOperation>&, std::mt19937&,
                               std::uniform_int_distribution<int>&, std::uniform_int_distribution<int>&) {});
        compte->ICompte(false, true, false, false);
        compte->GetTotaux()->Reset();
        compte->GetTotaux()->Preload();

        module = std::make_unique<ORVCompteTresor>(*compte, false);
        root = std::make_unique<CPContainerView>(nullptr, nullptr, 1, 0, 0, 1000, 600, 0);
        scroller =
            std::make_unique<ORVCompteTresorScrollView>(*compte, *module, nullptr, root.get(), 2, 0, 40, 1000, 560, 0);
        graph = std::make_unique<ORVCompteTresorView>(*compte, *module, nullptr, scroller.get(), 3, 80, 0, 920, 560, 0);
        rule = std::make_unique<ORVCompteTresorRuleView>(*compte, *module, nullptr, scroller.get(), 4, 0, 0,
                                                         ORVCompteTresorRuleView::kWidth, 560, 0);
        // Ten years, at the lowest vertical zoom so that the image stays
        // within an off-screen image's size.
        module->GetPeriod()->SetBeginDate(CPGetDate(1, 1, 2015));
        module->DoCmdDefinePeriodLength(12 * kYears);
        module->GetPrefs()->vertZoom = kTresorMinVertZoom;
        // What ICompteTresor does for the graph, without a window.
        module->Calibrate();
        graph->MoveCursorToDate(CPGetDate(15, 6, 2020));
    }
    ~Bench()
    {
        rule.reset();
        graph.reset();
        scroller.reset();
        root.reset();
        module.reset();
        CPSetHostFactory(previousHosts);
    }

    CPRecordingHostFactory hosts;
    CPHostFactory* previousHosts = nullptr;
    std::unique_ptr<MemoryCompte> compte;
    std::unique_ptr<ORVCompteTresor> module;
    std::unique_ptr<CPContainerView> root;
    std::unique_ptr<ORVCompteTresorScrollView> scroller;
    std::unique_ptr<ORVCompteTresorView> graph;
    std::unique_ptr<ORVCompteTresorRuleView> rule;
};

Bench& TheBench()
{
    static Bench bench;
    return bench;
}

void TresorCalibrate(benchmark::State& state)
{
    Bench& bench = TheBench();
    for (auto _ : state) {
        bench.module->Calibrate();
        benchmark::DoNotOptimize(bench.module->GetCalibrateData().height);
    }
    state.counters["width"] = bench.module->GetCalibrateData().width;
    state.counters["height"] = bench.module->GetCalibrateData().height;
}
BENCHMARK(TresorCalibrate)->Unit(benchmark::kMicrosecond);

void TresorDrawGraph(benchmark::State& state)
{
    Bench& bench = TheBench();
    Rect image{};
    bench.graph->GetImageFrame(&image);
    std::unique_ptr<CPOffscreenImage> offscreen =
        CPMakeOffscreenImage(image.right - image.left, std::min<int>(image.bottom - image.top, 4000));
    if (!offscreen) {
        state.SkipWithError("no off-screen image");
        return;
    }
    for (auto _ : state) {
        bench.graph->DrawContents(&offscreen->Environment(), image, image);
        benchmark::DoNotOptimize(offscreen->Pixels());
    }
    state.counters["points"] = bench.compte->GetTotaux()->GetFinalTresorCumul().GetNumItems();
}
BENCHMARK(TresorDrawGraph)->Unit(benchmark::kMillisecond);

void TresorChangeOneOperation(benchmark::State& state)
{
    Bench& bench = TheBench();
    std::size_t next = 0;
    for (auto _ : state) {
        auto& stored = bench.compte->operations[next * 53 % kOperations];
        ++next;
        Operation before = stored.second;
        Operation after = before;
        after.montant -= 1.25;
        ORVCompteModuleOperation change{stored.first, &before, &after};
        stored.second = after;
        bench.compte->GetBroadcaster().BroadcastMessage(kORVCompteMessage, kORVCompteOperationModified, &change);
        benchmark::DoNotOptimize(bench.module->GetCalibrateData().height);
    }
}
BENCHMARK(TresorChangeOneOperation)->Unit(benchmark::kMicrosecond);

}  // namespace
