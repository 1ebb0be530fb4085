// A data viewer over 100,000 provider lines of 6 columns: sorting on a text
// column and on a number column, a quick search, and a re-sort that keeps
// 5,000 highlighted lines. The sorts are printed beside a plain sort of the
// same texts' sort keys made once, the baseline of a keyed sort.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "framework/core/CPStringUtils.h"
#include "framework/lists/CPDataViewer.h"
#include "framework/lists/CPDataViewerDataProvider.h"
#include "framework/lists/CPDataViewerViews.h"
#include "framework/persistence/CPDataStructure.h"
#include "tests/framework/ui/CPRecordingHosts.h"

namespace {

// Feeds generated texts from Rows to one viewer, with Types telling it which column holds numbers,
// and times the viewer's operations on them. The benchmarks share that viewer through Shared(), so
// the sort, search or highlight one of them leaves is where the next one starts. Creating the
// viewer and choosing the highlighted rows stay outside the timed loops. The baseline reads the
// same Rows directly and sorts without the viewer.
constexpr unsigned int kLines = 100000;
constexpr unsigned short kColumns = 6;

class Rows : public CPDataViewerDataProvider {
public:
    Rows()
    {
        // The fixed seed keeps the generator's sequence the same from run to run, so timings can
        // be compared.
        std::mt19937 random(22);
        const char* words[] = {"Loyer", "\x83lectricit\x8E", "eau", "Assurance", "t\x8El\x8Ephone", "Imp\x99t"};
        texts.resize(std::size_t(kLines) * kColumns);
        for (unsigned int line = 0; line < kLines; ++line)
            for (unsigned short c = 0; c < kColumns; ++c) {
                // Here c counts from 0, so c == 1 is the column the viewer calls 2, the one Types
                // declares as a number; its texts look like "48213,7". Change both places
                // together.
                std::string text = c == 1 ? std::to_string(random() % 100000) + "," + std::to_string(random() % 100)
                                          : std::string(words[random() % 6]) + " " + std::to_string(random() % 9999);
                texts[std::size_t(line) * kColumns + c] = text;
            }
    }
    unsigned short GetNbOfHeaders() override { return kColumns; }
    unsigned short GetNthHeader(unsigned short n) override { return n; }
    unsigned int GetNbOfLines() override { return kLines; }
    unsigned char* GetNthLine(unsigned int index, unsigned short column, unsigned char* text) override
    {
        const std::string& s = texts[std::size_t(index - 1) * kColumns + (column - 1)];
        // The length must fit in one byte; the longest generated text has 16 characters.
        text[0] = static_cast<unsigned char>(s.size());
        std::copy(s.begin(), s.end(), text + 1);
        return text;
    }
    std::vector<std::string> texts;
};

class Types : public CPDataStructure {
public:
    Types() : CPDataStructure(kColumns) {}
    void GetPropertyInfos(short index, unsigned int* identifier, unsigned int* type, int* offset,
                          unsigned int* size) const override
    {
        *identifier = 'prop';
        *type = index == 2 ? 'num ' : 'pstr';
        *offset = 0;
        *size = 0;
    }
};

class Supervisor : public CPPlateformWindowOwnerSupervisor {};

// Member order matters: hosts must exist before previous is initialised with its address, and
// supervisor before viewer is built on it. Rows and types, declared before viewer, also outlive
// it.
struct Viewer {
    Viewer() : previous(CPSetHostFactory(&hosts))
    {
        list = std::make_unique<CPDataViewerListView>(viewer, nullptr, nullptr, 1, 0, 0, 300, 200, 0,
                                                      &viewer.GetListHeader());
        viewer.SetDataProvider(&rows, false);
        viewer.SetDataStructure(&types, false);
        viewer.IDataViewer(nullptr);
    }
    ~Viewer()
    {
        // The provider is detached and the list destroyed while the recording hosts are still
        // installed; only then does the earlier factory come back.
        viewer.SetDataProvider(nullptr, false);
        list.reset();
        CPSetHostFactory(previous);
    }
    CPRecordingHostFactory hosts;
    CPHostFactory* previous;
    Supervisor supervisor;
    Rows rows;
    Types types;
    CPDataViewer viewer{supervisor};
    std::unique_ptr<CPDataViewerListView> list;
};

Viewer& Shared()
{
    // Built on the first call, which the benchmarks make before their timed loop, so filling
    // 600,000 texts is not measured.
    static Viewer viewer;
    return viewer;
}

void SortOnTextColumn(benchmark::State& state)
{
    Viewer& v = Shared();
    bool ascending = true;
    for (auto _ : state) {
        v.viewer.SetSortColumn(1, ascending, 0, true);
        // Flipping the direction keeps successive iterations from asking for the order already in
        // place.
        ascending = !ascending;
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(SortOnTextColumn)->Unit(benchmark::kMillisecond);

void SortOnNumberColumn(benchmark::State& state)
{
    Viewer& v = Shared();
    bool ascending = true;
    for (auto _ : state) {
        v.viewer.SetSortColumn(2, ascending, 3, true);
        ascending = !ascending;
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(SortOnNumberColumn)->Unit(benchmark::kMillisecond);

// Baseline: the same texts' keys made once per line, then sorted.
void BaselineKeyedTextSort(benchmark::State& state)
{
    Viewer& v = Shared();
    for (auto _ : state) {
        // Declared inside the loop so that making the keys is timed along with sorting them.
        std::vector<std::pair<std::string, unsigned int>> keys;
        keys.reserve(kLines);
        unsigned char text[256];
        for (unsigned int i = 1; i <= kLines; ++i)
            keys.emplace_back(CPStrSortKey(v.rows.GetNthLine(i, 1, text), CPStrStrength::Exact), i);
        // Pairs compare by key, then by line number, so equal texts keep their line order. Ties
        // are certain: 6 words times 9,999 numbers give at most 59,994 different texts for 100,000
        // lines.
        std::sort(keys.begin(), keys.end());
        benchmark::DoNotOptimize(keys.data());
    }
    state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BaselineKeyedTextSort)->Unit(benchmark::kMillisecond);

void QuickSearch(benchmark::State& state)
{
    Viewer& v = Shared();
    // A Pascal string: the length byte 3, then the three letters.
    unsigned char search[] =
        "\x03"
        "loy";
    for (auto _ : state) {
        v.viewer.SetQuickSearch(search);
        benchmark::DoNotOptimize(v.viewer.GetLines().GetNumItems());
    }
    v.viewer.BuildSelection();
    state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(QuickSearch)->Unit(benchmark::kMillisecond);

void ResortKeeping5000Highlighted(benchmark::State& state)
{
    Viewer& v = Shared();
    v.viewer.BuildSelection();
    std::vector<long> rows;
    // Every twentieth row, from 0 to 4,999 * 20 = 99,980, which stays in range only while all
    // 100,000 lines are listed.
    for (long r = 0; r < 5000; ++r)
        rows.push_back(r * 20);
    v.list->SetSelection(rows);
    bool ascending = true;
    for (auto _ : state) {
        v.viewer.SetSortColumn(4, ascending, 0, true);
        ascending = !ascending;
    }
    CPArray_T<unsigned int> kept;
    v.viewer.GetUserSelection(kept);
    // Compares the count only, not which lines are highlighted; a mismatch reports the benchmark
    // as failed.
    if (kept.GetNumItems() != 5000)
        state.SkipWithError("the highlight was not kept");
    state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(ResortKeeping5000Highlighted)->Unit(benchmark::kMillisecond);

}  // namespace
