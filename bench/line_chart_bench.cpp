// A line chart of three series of 500 entries drawn into a 2,000 × 1,000
// off-screen image (target: under 100 ms a drawing, in Release) as
// three-dimensional ribbons and as flat curves with circles; beside them, a
// plain baseline: the same image with one opaque polyline a serie. Two sets
// of values: jumping across the whole range from one entry to the next (the
// bar chart's benchmark values), and a running balance of small steps.

#include <benchmark/benchmark.h>

#include "bench/QtBenchSupport.h"
#include "framework/charts/graphicClassicalView.h"
#include "framework/drawing/CPGraphicEnv.h"
#include "framework/drawing/CPOffscreenImage.h"

#include <cstdlib>
#include <memory>
#include <string>

namespace {

constexpr int kPoints = 500;
constexpr double kChartWidth = 2000;
constexpr double kChartHeight = 1000;

enum Values { kJumping, kBalance };

float PointValue(Values values, int serie, int i)
{
    const int steps[3] = {37, 53, 71};
    const int offsets[3] = {200, 0, 350};
    if (values == kJumping)
        return float((i * steps[serie]) % 1000 - offsets[serie]);
    // Up and down by a few units around a slow rise.
    return float(100 * serie + i + (i * steps[serie]) % 23 - 11);
}

std::unique_ptr<graphicClassicalView> MakeLineChart(int mode, Values values)
{
    auto view = std::make_unique<graphicClassicalView>(CPFloatRect{0, 0, kChartWidth, kChartHeight});
    view->setTitle3("Épargne");
    view->setTitle2("Recettes");
    view->setTitle("Dépenses");
    if (mode == 6)
        view->setGraphic2D_Pointe(true);
    const CPRGBAColor colors[3] = {{0.8f, 0.1f, 0.1f, 0.8f}, {0.1f, 0.2f, 0.8f, 0.8f}, {0.1f, 0.7f, 0.2f, 0.8f}};
    for (int i = 0; i < kPoints; ++i) {
        auto element = std::make_unique<graphicElementsCharts>();
        const std::string name = "Entrée " + std::to_string(i + 1);
        element->createThreeBarsWithName1(name, name, name, PointValue(values, 0, i), colors[0],
                                          PointValue(values, 1, i), colors[1], PointValue(values, 2, i), colors[2]);
        element->setPrecision(2);
        view->addElement(std::move(element));
    }
    view->selectElement(view->elements()[kPoints / 2].get(), 1);
    return view;
}

void DrawLineChart(benchmark::State& state, int mode)
{
    StartOffscreenQtHost("bench_line_chart");
    std::unique_ptr<graphicClassicalView> view = MakeLineChart(mode, Values(state.range(0)));
    std::unique_ptr<CPOffscreenImage> image = CPMakeOffscreenImage(int(kChartWidth), int(kChartHeight));
    if (!image) {
        state.SkipWithError("no off-screen image");
        return;
    }
    for (auto _ : state) {
        view->drawInEnvironment(image->Environment(), view->bounds());
        benchmark::DoNotOptimize(image->Pixels());
    }
}

void BM_LineChartRibbons(benchmark::State& state)
{
    DrawLineChart(state, 1);
}
// The drawings run on a thread of Qt's pool: their wall time is the figure.
BENCHMARK(BM_LineChartRibbons)->Arg(kJumping)->Arg(kBalance)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LineChartCurvesWithCircles(benchmark::State& state)
{
    DrawLineChart(state, 6);
}
BENCHMARK(BM_LineChartCurvesWithCircles)->Arg(kJumping)->Arg(kBalance)->Unit(benchmark::kMillisecond)->UseRealTime();

// Baseline: one opaque polyline a serie through the same points.
void BM_BaselinePolylines(benchmark::State& state)
{
    StartOffscreenQtHost("bench_line_chart");
    std::unique_ptr<CPOffscreenImage> image = CPMakeOffscreenImage(int(kChartWidth), int(kChartHeight));
    if (!image) {
        state.SkipWithError("no off-screen image");
        return;
    }
    CPGraphicEnv& env = image->Environment();
    const Values values = Values(state.range(0));
    const double slot = (kChartWidth - 145) / kPoints;
    for (auto _ : state) {
        // Painted where the chart is.
        env.DrawAtOnce([&] {
            for (int serie = 0; serie < 3; ++serie) {
                env.BeginPath();
                env.SetLineWidth(2);
                env.SetStrokeColor(CPRGBAColor{0.8f, 0.1f, 0.1f, 1.0f});
                for (int i = 0; i < kPoints; ++i) {
                    const CPFloatPoint p{65 + (i + 0.5) * slot, 600 - PointValue(values, serie, i) / 2};
                    if (i == 0)
                        env.MoveToPoint(p);
                    else
                        env.AddLineToPoint(p);
                }
                env.StrokePath();
            }
        });
        benchmark::DoNotOptimize(image->Pixels());
    }
}
BENCHMARK(BM_BaselinePolylines)->Arg(kJumping)->Arg(kBalance)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
