// The register of an account file of 60,000 operations, one in six split in
// two lines: cutting it into printed pages with the amounts each page
// carries, breaking on the first key, and exporting every operation shown
// with every column as tab/CR text into memory. Each should stay under 1 s
// on one core.

#include <benchmark/benchmark.h>

#include "bench/CompteListBenchSupport.h"
#include "framework/persistence/CPFormattedStream.h"
#include "framework/persistence/CPStream.h"

namespace {

using namespace registerbench;

constexpr Rect kPage{0, 0, 800, 600};

void PaginateRegister(benchmark::State& state)
{
    OpenedRegister opened;
    opened.list->GetPrefs().rupture1 = 1;
    opened.list->SetClassement(kClassementCategorie, true, 0, true);
    short first = 0;
    short last = 0;
    bool flag = false;
    for (auto _ : state)
        opened.list->Paginate(kPage, &first, &last, &flag);
    state.counters["lines"] = opened.list->GetLines().GetNumItems();
    state.counters["pages"] = last;
}
BENCHMARK(PaginateRegister)->Unit(benchmark::kMillisecond);

void ExportRegister(benchmark::State& state)
{
    OpenedRegister opened;
    std::uint64_t bytes = 0;
    for (auto _ : state) {
        CPHandleStream memory(true, true);
        CPTabCrStream text(&memory, true);
        opened.list->DoEventExportText(text);
        bytes = memory.GetLength();
    }
    state.counters["lines"] = opened.list->GetLines().GetNumItems();
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(ExportRegister)->Unit(benchmark::kMillisecond);

}  // namespace
