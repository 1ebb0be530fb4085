// A bank's long statement page: a 5 MB table of 100,000 cells tokenized and
// parsed, 1,000 cell texts read through data regions, and 1,000 cells found
// by their text one after the other, beside a plain read of the same bytes.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "framework/core/CPStringUtils.h"
#include "framework/internet/CPHtmlWebData.h"
#include "framework/internet/CPHtmlWebPage.h"

namespace {

constexpr int kCells = 100000;
constexpr int kCellsPerRow = 10;

std::string CellNumber(int cell)
{
    char digits[16];
    std::snprintf(digits, sizeof digits, "%06d", cell);
    return digits;
}

const std::string& StatementPage()
{
    static const std::string page = [] {
        std::string html = "<html><body><table class=\"releve\">";
        for (int cell = 0; cell < kCells; ++cell) {
            if (cell % kCellsPerRow == 0)
                html += "<tr>";
            html += "<td class=\"montant\"><b>op " + CellNumber(cell) + "</b> 12,50 EUR</td>";
            if (cell % kCellsPerRow == kCellsPerRow - 1)
                html += "</tr>\n";
        }
        return html + "</table></body></html>";
    }();
    return page;
}

// Item index of cell `cell`: the page and the table, then a row before
// every ten cells.
std::int32_t CellItem(int cell)
{
    return cell + cell / kCellsPerRow + 4;
}

CPHtmlWebPage& ParsedStatement()
{
    static CPHtmlWebPage page(CPNewHandle(StatementPage().data(), static_cast<long>(StatementPage().size())));
    static const bool parsed = page.Parse();
    benchmark::DoNotOptimize(parsed);
    return page;
}

void PlainReadOfThePage(benchmark::State& state)
{
    const std::string& html = StatementPage();
    for (auto _ : state) {
        std::uint32_t tags = 0;
        for (const char c : html)
            tags += c == '<';
        benchmark::DoNotOptimize(tags);
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t(html.size()));
}
BENCHMARK(PlainReadOfThePage)->Unit(benchmark::kMillisecond);

void TokenizeAndParse(benchmark::State& state)
{
    const std::string& html = StatementPage();
    CPHtmlWebPage page(CPNewHandle(html.data(), static_cast<long>(html.size())));
    for (auto _ : state) {
        page.Parse();
        benchmark::DoNotOptimize(page.GetNbOfItems());
    }
    state.counters["items"] = page.GetNbOfItems();
    state.counters["page MB"] = double(html.size()) / 1e6;
    state.SetBytesProcessed(state.iterations() * std::int64_t(html.size()));
}
BENCHMARK(TokenizeAndParse)->Unit(benchmark::kMillisecond);

void ReadCellTexts(benchmark::State& state)
{
    CPHtmlWebPage& page = ParsedStatement();
    for (auto _ : state) {
        std::uint32_t bytes = 0;
        for (int k = 0; k < 1000; ++k) {
            CPHtmlWebData cell(page, static_cast<std::uint32_t>(CellItem(k * (kCells / 1000))), 0);
            cell.Parse();
            unsigned char text[256];
            bytes += cell.GetData(0, text, false)[0];
        }
        benchmark::DoNotOptimize(bytes);
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(ReadCellTexts)->Unit(benchmark::kMillisecond);

// Each search goes on from the cell found before, so the 1,000 searches
// walk the table once.
void SearchCellsByText(benchmark::State& state)
{
    CPHtmlWebPage& page = ParsedStatement();
    for (auto _ : state) {
        page.ResetMarker();
        int found = 0;
        for (int k = 0; k < 1000; ++k) {
            unsigned char text[256];
            CPSetPascalBytes(text, "OP " + CellNumber(k * (kCells / 1000) + 99));
            found += page.SetMarker(kCPHtmlDataCellItem, kCPHtmlContains, text, false, kCPHtmlMoveForward);
        }
        if (found != 1000)
            state.SkipWithError("a cell was not found");
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(SearchCellsByText)->Unit(benchmark::kMillisecond);

}  // namespace
