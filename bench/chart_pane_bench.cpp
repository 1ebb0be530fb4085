// The chart pane over a chart model, drawn into an 800 × 500 off-screen
// image (target: under a quarter of a second each, in Release): a model of
// three series of 500 values set one by one, each change announced, then one
// drawing, which loads the chart once; and a pie of 40 entries over three
// series loaded and drawn.

#include <benchmark/benchmark.h>

#include "bench/QtBenchSupport.h"
#include "framework/charts/CocoaGraphView.h"
#include "framework/drawing/CPGraph.h"
#include "framework/drawing/CPGraphicEnv.h"
#include "framework/drawing/CPOffscreenImage.h"

#include <memory>

namespace {

constexpr short kWidth = 800;
constexpr short kHeight = 500;
const Rect kPane{0, 0, kHeight, kWidth};

void Fill(CPGraph& graph, short entries)
{
    for (short k = 1; k <= 3; ++k)
        for (short i = 1; i <= entries; ++i)
            graph.SetValue(k, i, double((i * (17 + 19 * k)) % 900 + 10), RGBColor{0x2000, 0x8000, 0xC000});
}

void BM_ChartPaneFilledValueByValueThenDrawn(benchmark::State& state)
{
    StartOffscreenQtHost("bench_chart_pane");
    std::unique_ptr<CPOffscreenImage> image = CPMakeOffscreenImage(kWidth, kHeight);
    if (!image) {
        state.SkipWithError("no off-screen image");
        return;
    }
    long loads = 0;
    for (auto _ : state) {
        CPGraph graph(3);
        CocoaGraphView pane(&graph, nullptr, nullptr, 0, 0, 0, kWidth, kHeight, 0);
        pane.LoadGraph();
        const long before = pane.GetLoadCount();
        Fill(graph, 500);
        pane.DrawContents(&image->Environment(), kPane, kPane);
        loads += pane.GetLoadCount() - before;
        benchmark::DoNotOptimize(image->Pixels());
    }
    state.counters["loads"] = double(loads) / double(state.iterations());
}
BENCHMARK(BM_ChartPaneFilledValueByValueThenDrawn)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ChartPanePieLoadedAndDrawn(benchmark::State& state)
{
    StartOffscreenQtHost("bench_chart_pane");
    std::unique_ptr<CPOffscreenImage> image = CPMakeOffscreenImage(kWidth, kHeight);
    if (!image) {
        state.SkipWithError("no off-screen image");
        return;
    }
    CPGraph graph(3);
    Fill(graph, 40);
    for (auto _ : state) {
        CocoaGraphView pane(&graph, nullptr, nullptr, 0, 0, 0, kWidth, kHeight, 0);
        pane.SetGraphicType(kCPGraphPie);
        pane.DrawContents(&image->Environment(), kPane, kPane);
        benchmark::DoNotOptimize(image->Pixels());
    }
}
BENCHMARK(BM_ChartPanePieLoadedAndDrawn)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
