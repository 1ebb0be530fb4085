// The register of an account file of 60,000 operations, 10,000 of them
// split in two lines: its preload from the lines stored at the last
// closing (each line checked against the file, the totals read from the
// operations) beside its own sorted preload from the operations, and beside
// the plain baseline of reading the same operations by position and copying
// the lines. The stored preload must stay linear: a small multiple of the
// baseline. Then what the user does next on the preloaded register: a
// re-sort by label, one quick search, and reading the 40 lines of a screen.
// Each of the preload and the re-sort should stay under 0.5 s on one core,
// the search under 0.2 s. Last, the groups: titles by date put in, every
// group collapsed, every operation unfolded, and one operation changed with
// the titles shown; each under 0.3 s. One operation added or deleted with
// the titles shown costs what it touches, each printed beside what it cost
// when it made every title again.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/account/document/ORVCompteTotaux.h"
#include "app/files/ORV3CompteList.h"
#include "app/resources/strings/ORVStrings.h"
#include "bench/CompteListBenchSupport.h"
#include "bench/FileBenchSupport.h"
#include "framework/core/CPDate.h"
#include "tests/app/files/OpenedCompte.h"
#include "tests/framework/core/StringTestSupport.h"

namespace {

using namespace registerbench;
constexpr Classement kLabelKey = 3;
constexpr unsigned int kScreenLines = 40;

void PreloadFromStoredLines(benchmark::State& state)
{
    OpenedRegister opened;
    for (auto _ : state) {
        state.PauseTiming();
        opened.account->GetTotaux()->SetPreloadListArray(opened.stored);
        state.ResumeTiming();
        opened.list->Preload();
    }
    state.counters["lines"] = opened.list->GetLines().GetNumItems();
    state.counters["operations"] = static_cast<double>(opened.list->GetOperationsNbr());
}
BENCHMARK(PreloadFromStoredLines)->Unit(benchmark::kMillisecond);

void PreloadFromOperations(benchmark::State& state)
{
    OpenedRegister opened;
    for (auto _ : state)
        opened.list->Preload();
    state.counters["lines"] = opened.list->GetLines().GetNumItems();
}
BENCHMARK(PreloadFromOperations)->Unit(benchmark::kMillisecond);

// A change of the first key: the lines sorted by label, one way then the
// other so that each run sorts.
void ResortByLabel(benchmark::State& state)
{
    OpenedRegister opened;
    bool ascending = true;
    for (auto _ : state) {
        opened.list->SetClassement(kLabelKey, ascending, 0, true);
        ascending = !ascending;
    }
    state.counters["lines"] = opened.list->GetLines().GetNumItems();
}
BENCHMARK(ResortByLabel)->Unit(benchmark::kMillisecond);

// One quick search on a word of one label in ten, typed without its accent
// and in lower case.
void QuickSearchOneWord(benchmark::State& state)
{
    OpenedRegister opened;
    for (auto _ : state)
        opened.list->SetQuickSearch(PStr("electricite"));
    state.counters["lines"] = opened.list->GetLines().GetNumItems();
}
BENCHMARK(QuickSearchOneWord)->Unit(benchmark::kMillisecond);

// The 40 lines of a screen read as the list view draws them, from the
// middle of the register.
void ReadScreenLines(benchmark::State& state)
{
    OpenedRegister opened;
    const unsigned int first = opened.list->GetLines().GetNumItems() / 2;
    double sum = 0;
    for (auto _ : state) {
        sum += ReadScreen(*opened.list, first, kScreenLines);
    }
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(ReadScreenLines)->Unit(benchmark::kMicrosecond);

// The register sorted by date, its titles taken out.
struct DateRegister : OpenedRegister {
    DateRegister()
    {
        list->ShowGroups(false);
        list->SetClassement(0, true, 0, true);
    }
};

void GroupsByDateOn(benchmark::State& state)
{
    DateRegister opened;
    for (auto _ : state) {
        opened.list->ShowGroups(true);
        state.PauseTiming();
        opened.list->ShowGroups(false);
        state.ResumeTiming();
    }
    state.counters["lines"] = opened.list->GetLines().GetNumItems();
}
BENCHMARK(GroupsByDateOn)->Unit(benchmark::kMillisecond);

void CollapseEveryGroup(benchmark::State& state)
{
    DateRegister opened;
    opened.list->ShowGroups(true);
    unsigned int titles = 0;
    for (auto _ : state) {
        titles = 0;
        for (unsigned int line = 1; line <= opened.list->GetLines().GetNumItems(); ++line)
            if (opened.list->GetListItemType(line) == kListGroup && opened.list->CollapseGroup(line, true))
                ++titles;
        state.PauseTiming();
        for (unsigned int line = 1; line <= opened.list->GetLines().GetNumItems(); ++line)
            if (opened.list->GetListItemType(line) == kListGroup)
                opened.list->ExpandGroup(line, true);
        state.ResumeTiming();
    }
    state.counters["groups"] = titles;
}
BENCHMARK(CollapseEveryGroup)->Unit(benchmark::kMillisecond);

void UnfoldEveryOperation(benchmark::State& state)
{
    DateRegister opened;
    opened.list->ShowGroups(true);
    for (auto _ : state) {
        opened.list->ExtendOperations(true);
        state.PauseTiming();
        opened.list->ExtendOperations(false);
        state.ResumeTiming();
    }
    opened.list->ExtendOperations(true);
    state.counters["lines"] = opened.list->GetLines().GetNumItems();
}
BENCHMARK(UnfoldEveryOperation)->Unit(benchmark::kMillisecond);

// One operation of the middle changes its date, its titles shown.
void ModifyOneOperationWithGroups(benchmark::State& state)
{
    DateRegister opened;
    opened.list->ShowGroups(true);
    const unsigned int position = kOperations / 2;
    Operation old;
    opened.account->GetOperation(position, &old);
    Operation changed = old;
    for (auto _ : state) {
        changed.date = old.date + 86400 * 400;
        opened.list->ModifyOperation(position, old, changed);
        std::swap(old, changed);
    }
    state.counters["lines"] = opened.list->GetLines().GetNumItems();
}
BENCHMARK(ModifyOneOperationWithGroups)->Unit(benchmark::kMillisecond);

// What one add and one delete with the titles shown gave before they put
// in or took out their line alone (milliseconds, this benchmark on a
// 15-core machine, Release), when each made every title again.
constexpr double kBeforeAddWithGroups = 8.2;
constexpr double kBeforeDeleteWithGroups = 10.5;

// One operation of the middle added to the register and deleted from it,
// its titles shown: each timed alone, the other step outside the timing.
void AddOrDeleteOneOperationWithGroups(benchmark::State& state, bool add)
{
    DateRegister opened;
    opened.list->ShowGroups(true);
    const unsigned int position = kOperations / 2;
    Operation op;
    opened.account->GetOperation(position, &op);
    for (auto _ : state) {
        if (add) {
            state.PauseTiming();
            opened.list->DeleteOperation(position, op);
            state.ResumeTiming();
            opened.list->AddOperation(position, op);
        } else {
            opened.list->DeleteOperation(position, op);
            state.PauseTiming();
            opened.list->AddOperation(position, op);
            state.ResumeTiming();
        }
    }
    state.counters["lines"] = opened.list->GetLines().GetNumItems();
    state.counters["before_ms"] = add ? kBeforeAddWithGroups : kBeforeDeleteWithGroups;
}

void AddOneOperationWithGroups(benchmark::State& state)
{
    AddOrDeleteOneOperationWithGroups(state, true);
}
BENCHMARK(AddOneOperationWithGroups)->Unit(benchmark::kMicrosecond);

void DeleteOneOperationWithGroups(benchmark::State& state)
{
    AddOrDeleteOneOperationWithGroups(state, false);
}
BENCHMARK(DeleteOneOperationWithGroups)->Unit(benchmark::kMicrosecond);

// The baseline: the same operations read by position and the lines copied,
// without checks, totals or messages.
void BaselineReadByPositionAndCopy(benchmark::State& state)
{
    OpenedRegister opened;
    double sum = 0;
    for (auto _ : state) {
        CPArray_T<ListDataItem> copy{5};
        for (unsigned int i = 1; i <= opened.stored.GetNumItems(); ++i) {
            ListDataItem item;
            opened.stored.GetArrayItem(i, &item);
            Operation op;
            if (item.type == kListOperation && opened.account->GetOperation(item.data.op.op, &op))
                sum += op.montant;
            copy.AddItem(item);
        }
        benchmark::DoNotOptimize(copy);
    }
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BaselineReadByPositionAndCopy)->Unit(benchmark::kMillisecond);

}  // namespace
