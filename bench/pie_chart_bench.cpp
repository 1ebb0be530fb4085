// The pie chart of 40 categories over three periods: its scene rendered
// into a 1,600 × 1,600 image (target: well under half a second, in
// Release), then the flat picking rendering and 100 presses read from it,
// and presses that each select another slice;
// beside them, a plain baseline: the same number of flat quadrilaterals
// filled in the same image without the scene's projection, lights or sort.

#include <benchmark/benchmark.h>

#include "framework/charts/camembert.h"
#include "framework/drawing/CPGraphicEnv.h"
#include "framework/drawing/CPOffscreenImage.h"
#include "platform/qt/host/QtHost.h"
#include "tests/platform/qt/host/QtHostServices.h"

#include <cmath>
#include <cstdlib>
#include <memory>
#include <numbers>
#include <string>

namespace {

constexpr int kCategories = 40;
constexpr int kPresses = 100;
// A view of 800 × 800 renders at twice its size.
constexpr double kSide = 800;

void InitQt()
{
    static int argc = 1;
    static char name[] = "bench_pie_chart";
    static char* argv[] = {name, nullptr};
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static QtHost host(argc, argv, QtHostServicesForTesting());
}

std::unique_ptr<camembert> MakePie()
{
    auto view = std::make_unique<camembert>(CPFloatRect{0, 0, kSide, kSide});
    view->setTitle3("2026");
    view->setTitle2("2025");
    view->setTitle("2024");
    float totals[3] = {0, 0, 0};
    for (int i = 0; i < kCategories; ++i)
        for (int p = 0; p < 3; ++p)
            totals[p] += float((i * (37 + 16 * p)) % 100 + 5);
    float before[3] = {0, 0, 0};
    const auto angle = [&](int p, float s) { return float(2 * std::numbers::pi) * s / totals[p]; };
    for (int i = 0; i < kCategories; ++i) {
        float values[3];
        float from[3];
        float to[3];
        for (int p = 0; p < 3; ++p) {
            values[p] = float((i * (37 + 16 * p)) % 100 + 5);
            from[p] = angle(p, before[p]);
            before[p] += values[p];
            to[p] = angle(p, before[p]);
        }
        const std::string name = "Catégorie " + std::to_string(i + 1);
        const CPRGBAColor color{float(i % 7) / 7.0f, float(i % 5) / 5.0f, float(i % 3) / 3.0f, 0.8f};
        auto element = std::make_unique<graphicElementsCamemberts>();
        element->createThreePortionOfCamembertWithName1(name, name, name, values[0], values[1], values[2], from[0],
                                                        to[0], from[1], to[1], from[2], to[2], color);
        element->setPrecision(2);
        view->addElement(std::move(element));
    }
    return view;
}

void BM_PieChartRendering(benchmark::State& state)
{
    InitQt();
    std::unique_ptr<camembert> view = MakePie();
    for (auto _ : state) {
        view->setPourcentages(!view->pourcentages());
        if (!view->createImageGL()) {
            state.SkipWithError("no off-screen image");
            return;
        }
        benchmark::DoNotOptimize(view->getImage()->Pixels());
    }
    state.counters["side"] = double(view->getImage()->Width());
}
BENCHMARK(BM_PieChartRendering)->Unit(benchmark::kMillisecond);

// One flat rendering (the scene changed), then 100 presses read from it.
void BM_PieChartPicking(benchmark::State& state)
{
    InitQt();
    std::unique_ptr<camembert> view = MakePie();
    long hits = 0;
    for (auto _ : state) {
        view->setBackColorRed(0.43f, 0.47f, float(view->renderings() % 2) * 0.01f + 0.65f);
        for (int i = 0; i < kPresses; ++i) {
            // Along the top edge, on the background.
            view->mouseDown(CPFloatPoint{100 + 6.0 * i, 10}, 1);
            hits += view->selectedElement() != nullptr;
        }
    }
    state.counters["hits"] = double(hits);
    state.counters["renderings"] = benchmark::Counter(double(view->renderings()), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PieChartPicking)->Unit(benchmark::kMillisecond);

// Presses that each select another slice, so that each renders the flat
// scene again with the new slice pulled out.
void BM_PieChartSelectingPresses(benchmark::State& state)
{
    InitQt();
    std::unique_ptr<camembert> view = MakePie();
    long hits = 0;
    for (auto _ : state) {
        for (int i = 0; i < 10; ++i) {
            view->mouseDown(CPFloatPoint{i % 2 ? 150.0 : 650.0, kSide / 2}, 1);
            hits += view->selectedElement() != nullptr;
        }
    }
    state.counters["hits"] = double(hits);
}
BENCHMARK(BM_PieChartSelectingPresses)->Unit(benchmark::kMillisecond);

// Baseline: as many flat quadrilaterals as the scene draws, in a row.
void BM_BaselineFlatQuadrilaterals(benchmark::State& state)
{
    InitQt();
    std::unique_ptr<CPOffscreenImage> image = CPMakeOffscreenImage(1600, 1600);
    if (!image) {
        state.SkipWithError("no off-screen image");
        return;
    }
    CPGraphicEnv& env = image->Environment();
    env.SetAntiAliasing(false);
    const int count = kCategories * 3 * 25 * 42 / 2;
    for (auto _ : state) {
        for (int i = 0; i < count; ++i) {
            const double x = (i % 400) * 4.0;
            const double y = (i / 400 % 400) * 4.0;
            env.SetFillColor(CPRGBAColor{float(i % 7) / 7.0f, 0.5f, 0.5f, 1.0f});
            env.BeginPath();
            env.MoveToPoint({x, y});
            env.AddLineToPoint({x + 5, y});
            env.AddLineToPoint({x + 5, y + 5});
            env.AddLineToPoint({x, y + 5});
            env.ClosePath();
            env.FillPath();
        }
        benchmark::DoNotOptimize(image->Pixels());
    }
}
BENCHMARK(BM_BaselineFlatQuadrilaterals)->Unit(benchmark::kMillisecond);

}  // namespace
