// A line list of 100,000 lines and six columns on the Qt host, offscreen:
// set the count, scroll to the end and paint one screenful. The list counts
// the cells it is asked to draw, which must stay those of the visible rows
// whatever the count. The baseline formats the same screenful of cell texts
// without any table around them.

#include <benchmark/benchmark.h>

#include "bench/QtBenchSupport.h"
#include "framework/core/CPString.h"
#include "framework/lists/CPListHeader.h"
#include "framework/lists/CPListWithHeaderView.h"

#include <cstdlib>
#include <memory>
#include <string>

namespace {

constexpr unsigned long kLines = 100000;
constexpr int kColumns = 6;
constexpr short kLineHeight = 17;
constexpr long kWidth = 600;
constexpr long kHeight = 400;

void CellText(long line, CPListHeaderColumnID id, unsigned char* text)
{
    const std::string value = std::to_string(line * 10 + id);
    text[0] = static_cast<unsigned char>(value.size());
    value.copy(reinterpret_cast<char*>(text + 1), value.size());
}

class Header : public CPListHeader {
public:
    CPListView* GetList() override { return list; }
    CPListView* list = nullptr;
};

class List : public CPListWithHeaderView {
public:
    explicit List(Header* header)
        : CPListWithHeaderView(nullptr, nullptr, 1, 0, 0, kWidth, kHeight, 0, header), mHeader(header)
    {
        header->list = this;
    }
    CPListHeader* GetHeader() override { return mHeader; }
    void GetLineString(long line, CPListHeaderColumnID id, unsigned char* text) override
    {
        ++cells;
        CellText(line, id, text);
    }
    long cells = 0;

private:
    Header* mHeader;
};

void BM_ListSetScrollPaint(benchmark::State& state)
{
    StartOffscreenQtHost("bench_list_view_host");
    Header header;
    for (int i = 1; i <= kColumns; ++i) {
        unsigned char title[8] = {1, static_cast<unsigned char>('A' + i - 1)};
        header.AddColumn(static_cast<CPListHeaderColumnID>(i), true, 100, 20, 400, title, 0x100);
    }
    auto list = std::make_unique<List>(&header);
    list->SetLineHeight(kLineHeight);
    header.ColumnsChanged();  // the table takes the header's columns
    long paints = 0;
    for (auto _ : state) {
        list->SetNbOfLines(0);
        list->SetNbOfLines(kLines);
        list->ScrollToBottom();
        auto image = list->GetCocoaView()->CacheDisplay();
        benchmark::DoNotOptimize(image.get());
        ++paints;
    }
    const long perPaint = paints > 0 ? list->cells / paints : 0;
    state.counters["cells_per_paint"] = static_cast<double>(perPaint);
    // A screenful, and a partly visible row at each end, never more.
    if (perPaint > (kHeight / kLineHeight + 2) * kColumns)
        state.SkipWithError("cells were drawn outside the visible rows");
    list.reset();
}
BENCHMARK(BM_ListSetScrollPaint)->Unit(benchmark::kMillisecond);

// Baseline: the texts of one screenful of cells, formatted in a plain loop.
void BM_BaselineScreenfulOfCellTexts(benchmark::State& state)
{
    const long rows = kHeight / kLineHeight + 1;
    unsigned char text[256];
    for (auto _ : state) {
        for (long line = kLines - rows + 1; line <= static_cast<long>(kLines); ++line)
            for (int id = 1; id <= kColumns; ++id) {
                CellText(line, static_cast<CPListHeaderColumnID>(id), text);
                benchmark::DoNotOptimize(text);
            }
    }
}
BENCHMARK(BM_BaselineScreenfulOfCellTexts)->Unit(benchmark::kMicrosecond);

}  // namespace
