// A chart-of-accounts file of one account whose label is 256 KB, then 2 MB
// (eight times as long), read as the chart import reads it, in each layout
// it reads (Ciel Mac, EBP, CEGI and the text layout with its columns),
// beside the plain baseline of a scan of the same bytes for their line
// ends. Each layout prints "x for 8x the bytes", the time of the long label
// over the short one's: linear reading gives about 8, a reading that grows
// with the square of the label 64. Target: at most 12.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

#include "app/business/bookkeeping/ORVPlanComptableImport.h"
#include "framework/accounting/CPComptaStructures.h"
#include "framework/persistence/CPImExStructure.h"
#include "framework/persistence/CPStream.h"

namespace {

constexpr std::size_t kShortLabel = std::size_t(256) << 10;
constexpr std::size_t kLongLabel = kShortLabel * 8;

// The file of one account with a label of that size, in the layout.
std::string ChartFile(CPPlanComptableFormat format, std::size_t size)
{
    const std::string label(size, 'A');
    switch (format) {
        case kCPPlanEBP: return "411000," + label + "\r\n";
        case kCPPlanCEGI: return "P 41100000 " + label + "\r\n";
        case kCPPlanTextePC: return "411000\t" + label + "\r";
        default: return "\t411000\t" + label + "\r";
    }
}

double ReadSeconds(CPPlanComptableFormat format, std::string& bytes)
{
    CPComptaCompteStructure structure;
    const CPImExStructure columns(&structure, false);
    double best = 1e9;
    for (int run = 0; run < 3; ++run) {
        CPPtrStream stream(bytes.data(), static_cast<unsigned int>(bytes.size()));
        std::vector<CPComptaCompte> accounts;
        const auto start = std::chrono::steady_clock::now();
        ORVReadPlanComptable(format, stream, &columns, accounts);
        best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        benchmark::DoNotOptimize(accounts.data());
    }
    return best;
}

void ReadChartLabel(benchmark::State& state)
{
    const auto format = static_cast<CPPlanComptableFormat>(state.range(0));
    std::string shortFile = ChartFile(format, kShortLabel), longFile = ChartFile(format, kLongLabel);
    CPComptaCompteStructure structure;
    const CPImExStructure columns(&structure, false);
    for (auto _ : state) {
        CPPtrStream stream(longFile.data(), static_cast<unsigned int>(longFile.size()));
        std::vector<CPComptaCompte> accounts;
        ORVReadPlanComptable(format, stream, &columns, accounts);
        benchmark::DoNotOptimize(accounts.data());
    }
    state.counters["bytes"] = double(longFile.size());
    state.counters["x for 8x the bytes"] = ReadSeconds(format, longFile) / ReadSeconds(format, shortFile);
    state.counters["goal"] = 12;
}
BENCHMARK(ReadChartLabel)
    ->Arg(kCPPlanCielMac)
    ->Arg(kCPPlanEBP)
    ->Arg(kCPPlanCEGI)
    ->Arg(kCPPlanTextePC)
    ->Unit(benchmark::kMillisecond);

// The baseline: the long file's bytes scanned for their line ends.
void BaselineScanBytes(benchmark::State& state)
{
    const std::string bytes = ChartFile(kCPPlanCielMac, kLongLabel);
    const auto lineEnd = [](char c) { return c == '\r' || c == '\n'; };
    for (auto _ : state)
        benchmark::DoNotOptimize(std::count_if(bytes.begin(), bytes.end(), lineEnd));
}
BENCHMARK(BaselineScanBytes)->Unit(benchmark::kMillisecond);

}  // namespace
