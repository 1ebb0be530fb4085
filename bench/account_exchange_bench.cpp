// The account exchange file at an account's largest: 60,000 operations, a
// third of them with two split lines, written as the "COMPTE" section and
// read back into an empty account (the reader checks the whole section,
// then applies it). Beside them, the plain baseline of the same run: the
// same bytes read line by line by the XMD line reader alone.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/resources/strings/ORVStrings.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPMemory.h"
#include "framework/persistence/CPStream.h"
#include "framework/persistence/CPXMD.h"
#include "bench/LargeCompteSupport.h"
#include "bench/XMDBenchSupport.h"
#include "tests/app/account/document/CompteTestSupport.h"
#include "tests/framework/core/StringTestSupport.h"

namespace {

std::unique_ptr<MemoryCompte> MakeCompte()
{
    ORVInstallApplicationStringTable();
    return MakeLargeCompte("Courant");
}

std::string Section(ORVCompte& compte)
{
    CPHandleStream stream(true, true);
    compte.ExportXMD(stream, 1, kCPMacPlatform, false);
    Handle handle = stream.GetHandleCopy();
    const auto bytes = CPHandleToData(handle);
    CPDisposeHandle(handle);
    return std::string(bytes.begin(), bytes.end());
}

// The section written into a memory stream, as the file form makes its
// text before writing it in one piece.
void BM_ExportSection(benchmark::State& state)
{
    auto compte = MakeCompte();
    std::size_t size = 0;
    for (auto _ : state) {
        CPHandleStream stream(true, true);
        compte->ExportXMD(stream, 1, kCPMacPlatform, false);
        size = stream.GetLength();
        state.PauseTiming();
        stream.SetLength(0);
        state.ResumeTiming();
    }
    state.counters["bytes"] = static_cast<double>(size);
}
BENCHMARK(BM_ExportSection)->Unit(benchmark::kMillisecond);

void BM_ImportSection(benchmark::State& state)
{
    auto source = MakeCompte();
    const std::string bytes = Section(*source);
    for (auto _ : state) {
        state.PauseTiming();
        auto target = std::make_unique<MemoryCompte>("Copie");
        Handle handle = CPNewHandle(bytes.data(), static_cast<long>(bytes.size()));
        CPHandleStream stream(handle, true);
        state.ResumeTiming();
        if (!target->ImportXMD(stream, kCPMacPlatform, false))
            state.SkipWithError("the section was refused");
        state.PauseTiming();
        target.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ImportSection)->Unit(benchmark::kMillisecond);

// The line reader over the same bytes, once: what any reader must spend.
void BM_LineReaderBaseline(benchmark::State& state)
{
    auto source = MakeCompte();
    const std::string bytes = Section(*source);
    for (auto _ : state)
        benchmark::DoNotOptimize(XMDLinesRead(bytes));
}
BENCHMARK(BM_LineReaderBaseline)->Unit(benchmark::kMillisecond);

}  // namespace
