// The table model at the size of a large cross table: 100,000 rows by 12
// columns, total and cumulated entries on both headers, three values per
// cell. Each figure stands beside a plain walk over the same number of
// doubles, measured in the same run.

#include <benchmark/benchmark.h>

#include <vector>

#include "bench/TableBenchSupport.h"
#include "framework/lists/CPTable.h"

namespace {

using table_bench::Buffer;
using table_bench::Header;
using table_bench::kLines;
using table_bench::Table;

constexpr int kRows = 100000;
constexpr int kColumns = 12;

struct Fixture {
    Fixture() { table.UseBuffer(&buffer); }
    Table table;
    Header columns{table, true, kColumns};
    Header rows{table, false, kRows};
    Buffer buffer;
};

// The baseline: one pass over as many doubles as the buffer holds.
void PlainWalk(benchmark::State& state)
{
    std::vector<double> values(std::size_t(kColumns + 2) * (kRows + 2) * kLines, 1.5);
    for (auto _ : state) {
        double sum = 0;
        for (double value : values)
            sum += value;
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(PlainWalk)->Unit(benchmark::kMillisecond);

void UpdateBuffer(benchmark::State& state)
{
    Fixture fixture;
    for (auto _ : state) {
        fixture.table.UpdateBuffer();
        benchmark::DoNotOptimize(fixture.buffer.GetRowCumul(kRows, 1));
    }
}
BENCHMARK(UpdateBuffer)->Unit(benchmark::kMillisecond);

// What a view does for one screen: 40 rows of every column and line.
void FetchFortyRows(benchmark::State& state)
{
    Fixture fixture;
    unsigned char text[256];
    const int firstRow = kRows / 2;
    for (auto _ : state) {
        for (int c = 1; c <= kColumns + 2; ++c) {
            fixture.columns.BeforeGettingData(c);
            for (int r = firstRow; r < firstRow + 40; ++r)
                for (short line = 1; line <= kLines; ++line) {
                    CPHJustif justif = kCPHJustifLeft;
                    fixture.columns.GetStringData(c, r, line, text, nullptr, nullptr, &justif);
                }
            fixture.columns.AfterGettingData(c);
        }
        benchmark::DoNotOptimize(text[0]);
    }
}
BENCHMARK(FetchFortyRows)->Unit(benchmark::kMicrosecond);

void CellChanged(benchmark::State& state)
{
    Fixture fixture;
    for (auto _ : state)
        fixture.table.CellChanged(CPCell(3, kRows / 3));
}
BENCHMARK(CellChanged)->Unit(benchmark::kMillisecond);

void OneRowAdded(benchmark::State& state)
{
    Fixture fixture;
    for (auto _ : state) {
        ++fixture.rows.count;
        fixture.table.NbOfHeadersChanged(fixture.rows);
    }
}
BENCHMARK(OneRowAdded)->Unit(benchmark::kMillisecond);

}  // namespace
