// A bar chart of three series of 500 entries drawn into a 2,000 × 1,000
// off-screen image (target: under 100 ms a drawing, in Release), then
// 10,000 clicks hit-tested against its bars; beside them, a plain baseline:
// the same image filled with one rectangle a bar.

#include <benchmark/benchmark.h>

#include "bench/QtBenchSupport.h"
#include "framework/charts/graphicChartsView.h"
#include "framework/drawing/CPGraphicEnv.h"
#include "framework/drawing/CPOffscreenImage.h"

#include <cstdlib>
#include <memory>
#include <string>

namespace {

constexpr int kEntries = 500;
constexpr double kWidth = 2000;
constexpr double kHeight = 1000;
constexpr int kClicks = 10000;

std::unique_ptr<graphicChartsView> MakeChart()
{
    auto view = std::make_unique<graphicChartsView>(CPFloatRect{0, 0, kWidth, kHeight});
    view->setTitle3("Épargne");
    view->setTitle2("Recettes");
    view->setTitle("Dépenses");
    const CPRGBAColor colors[3] = {{0.8f, 0.1f, 0.1f, 0.8f}, {0.1f, 0.2f, 0.8f, 0.8f}, {0.1f, 0.7f, 0.2f, 0.8f}};
    for (int i = 0; i < kEntries; ++i) {
        auto element = std::make_unique<graphicElementsCharts>();
        const std::string name = "Entrée " + std::to_string(i + 1);
        element->createThreeBarsWithName1(name, name, name, float((i * 37) % 1000 - 200), colors[0],
                                          float((i * 53) % 900), colors[1], float((i * 71) % 700 - 350), colors[2]);
        element->setPrecision(2);
        view->addElement(std::move(element));
    }
    return view;
}

void BM_BarChartDrawing(benchmark::State& state)
{
    StartOffscreenQtHost("bench_chart");
    std::unique_ptr<graphicChartsView> view = MakeChart();
    std::unique_ptr<CPOffscreenImage> image = CPMakeOffscreenImage(int(kWidth), int(kHeight));
    if (!image) {
        state.SkipWithError("no off-screen image");
        return;
    }
    for (auto _ : state) {
        view->drawInEnvironment(image->Environment(), view->bounds());
        benchmark::DoNotOptimize(image->Pixels());
    }
}
// The drawing runs on a thread of Qt's pool: its wall time is the figure.
BENCHMARK(BM_BarChartDrawing)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BarChartClicks(benchmark::State& state)
{
    StartOffscreenQtHost("bench_chart");
    std::unique_ptr<graphicChartsView> view = MakeChart();
    std::unique_ptr<CPOffscreenImage> image = CPMakeOffscreenImage(int(kWidth), int(kHeight));
    if (!image) {
        state.SkipWithError("no off-screen image");
        return;
    }
    view->drawInEnvironment(image->Environment(), view->bounds());
    long hits = 0;
    for (auto _ : state) {
        // Alternately a miss left of the plot (every bar tried) and the third
        // bar of an entry.
        for (int i = 0; i < kClicks; ++i) {
            if (i % 2 == 0) {
                view->mouseDown(CPFloatPoint{10, kHeight / 2}, 1);
            } else {
                const CPFloatRect r = view->elements()[std::size_t(i % kEntries)]->rect3();
                view->mouseDown(CPFloatPoint{r.x + r.width / 2, kHeight - (r.y + r.height / 2)}, 1);
                hits += view->selectedElement() != nullptr;
            }
        }
    }
    state.counters["hits"] = double(hits);
}
BENCHMARK(BM_BarChartClicks)->Unit(benchmark::kMillisecond);

// Baseline: one flat rectangle a bar in the same image.
void BM_BaselineFlatRectangles(benchmark::State& state)
{
    StartOffscreenQtHost("bench_chart");
    std::unique_ptr<CPOffscreenImage> image = CPMakeOffscreenImage(int(kWidth), int(kHeight));
    if (!image) {
        state.SkipWithError("no off-screen image");
        return;
    }
    CPGraphicEnv& env = image->Environment();
    const double bar = (kWidth - 145) / kEntries / 3;
    for (auto _ : state) {
        // Painted where the chart is.
        env.DrawAtOnce([&] {
            for (int i = 0; i < kEntries * 3; ++i) {
                const double x = 65 + i * bar;
                env.SetFillColor(CPRGBAColor{0.8f, 0.1f, 0.1f, 0.8f});
                env.BeginPath();
                env.MoveToPoint({x, 950});
                env.AddLineToPoint({x + bar, 950});
                env.AddLineToPoint({x + bar, 950.0 - (i % 800)});
                env.AddLineToPoint({x, 950.0 - (i % 800)});
                env.ClosePath();
                env.FillPath();
            }
        });
        benchmark::DoNotOptimize(image->Pixels());
    }
}
BENCHMARK(BM_BaselineFlatRectangles)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
