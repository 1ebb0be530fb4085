// Our side of the peer comparison alone, for quick runs: the generated book
// of 10 accounts of 30,000 operations (with splits and transfers) opened as
// a group and totalled by category, then the same with the monthly totals
// of every category read out. bench/peers/run times the same path against
// the plain-text ledgers.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "bench/FileBenchSupport.h"
#include "bench/peers/PeerBook.h"

namespace {

// The book, written once for every benchmark of the run.
struct PeerFolder : BenchFolder {
    PeerFolder() : BenchFolder("orv-peer-group-bench")
    {
        const PeerBook book = MakePeerBook(PeerBookShape());
        operations = book.OperationCount();
        std::filesystem::create_directories(path / "groupe");
        WritePeerGroup(book, path / "groupe");
        // The first opening leaves the totals images a user's next one finds.
        PeerGroupTotals(path / "groupe");
    }
    std::size_t operations = 0;
};

PeerFolder& Folder()
{
    static PeerFolder folder;
    return folder;
}

void PeerGroupOpenAndCategoryTotals(benchmark::State& state)
{
    PeerFolder& folder = Folder();
    std::size_t categories = 0;
    for (auto _ : state)
        categories = PeerGroupTotals(folder.path / "groupe").size();
    state.counters["operations"] = double(folder.operations);
    state.counters["categories"] = double(categories);
}
BENCHMARK(PeerGroupOpenAndCategoryTotals)->Unit(benchmark::kMillisecond);

void PeerGroupOpenAndMonthlyTotals(benchmark::State& state)
{
    PeerFolder& folder = Folder();
    std::size_t cells = 0;
    for (auto _ : state)
        cells = PeerGroupMonthlyTotals(folder.path / "groupe").first;
    state.counters["operations"] = double(folder.operations);
    state.counters["month_cells"] = double(cells);
}
BENCHMARK(PeerGroupOpenAndMonthlyTotals)->Unit(benchmark::kMillisecond);

}  // namespace
