// The register of an account at its limit of 65,535 operations, sorted by
// date with its titles shown: one operation changed (its date moved by 400
// days, so its line goes to another group; then its amount alone), a screen
// of 40 lines read as the list view draws it (a title first, with its
// group's totals), and a paste of 1,000 operations in one bulk change. Each
// change must cost what it touches, not the register: one change under
// 0.1 ms, a screen under 0.3 ms. Each figure is printed beside the one the
// register gave before it kept its titles' totals (same machine, Release).

#include <benchmark/benchmark.h>

#include <utility>
#include <vector>

#include "app/account/document/ORVCompteAccess.h"
#include "app/account/document/ORVCompteStore.h"
#include "app/account/document/ORVStackCompteLoad.h"
#include "bench/CompteListBenchSupport.h"
#include "framework/core/CPCollaborators.h"

namespace {

using namespace registerbench;
constexpr unsigned int kLimit = 65535;
constexpr unsigned int kScreenLines = 40;
constexpr unsigned int kPasted = 1000;

// What the register gave before (milliseconds, this benchmark on a 15-core
// machine, Release), when a change made every title again and a title
// walked its group: printed beside today's figures.
constexpr double kBeforeDateChange = 19.5;
constexpr double kBeforeAmountChange = 19.0;
constexpr double kBeforeScreen = 2.35;
constexpr double kBeforePaste = 35.1;

struct DateRegister : OpenedRegister {
    DateRegister() : OpenedRegister(kLimit)
    {
        list->ShowGroups(false);
        list->SetClassement(0, true, 0, true);
        list->ShowGroups(true);
    }
};

// The operation of the first operation line at or after `line`.
unsigned int OperationOfLine(DateRegister& opened, unsigned int line)
{
    for (; line <= opened.list->GetLines().GetNumItems(); ++line)
        if (opened.list->GetListItemType(line) == kListOperation) {
            ListDataItem item;
            opened.list->GetListItem(line, &item);
            return item.data.op.op;
        }
    return 0;
}

void Before(benchmark::State& state, double milliseconds)
{
    state.counters["before_ms"] = milliseconds;
}

void ChangeOneDateWithGroups(benchmark::State& state)
{
    DateRegister opened;
    const unsigned int position = OperationOfLine(opened, opened.list->GetLines().GetNumItems() / 2);
    Operation old;
    ORVCompteStoreOf(*opened.account).GetOperation(position, &old);
    Operation changed = old;
    changed.date = old.date + 86400 * 400;
    for (auto _ : state) {
        opened.list->ModifyOperation(position, old, changed);
        std::swap(old, changed);
    }
    state.counters["lines"] = opened.list->GetLines().GetNumItems();
    Before(state, kBeforeDateChange);
}
BENCHMARK(ChangeOneDateWithGroups)->Unit(benchmark::kMicrosecond);

void ChangeOneAmountWithGroups(benchmark::State& state)
{
    DateRegister opened;
    const unsigned int position = OperationOfLine(opened, opened.list->GetLines().GetNumItems() / 3);
    Operation old;
    ORVCompteStoreOf(*opened.account).GetOperation(position, &old);
    Operation changed = old;
    changed.montant = old.montant + 12.5;
    for (auto _ : state) {
        opened.list->ModifyOperation(position, old, changed);
        std::swap(old, changed);
    }
    Before(state, kBeforeAmountChange);
}
BENCHMARK(ChangeOneAmountWithGroups)->Unit(benchmark::kMicrosecond);

// 40 lines from the title nearest the middle, each read for its data and
// its amount.
void ReadScreenFromTitle(benchmark::State& state)
{
    DateRegister opened;
    unsigned int first = opened.list->GetLines().GetNumItems() / 2;
    while (first > 1 && opened.list->GetListItemType(first) != kListGroup)
        --first;
    double sum = 0;
    for (auto _ : state) {
        sum += ReadScreen(*opened.list, first, kScreenLines);
    }
    benchmark::DoNotOptimize(sum);
    state.counters["first_line"] = first;
    Before(state, kBeforeScreen);
}
BENCHMARK(ReadScreenFromTitle)->Unit(benchmark::kMicrosecond);

// 1,000 operations of the account put back into its register in one bulk
// change (as a paste or an import adds them), after their lines were taken
// out outside the timing.
void PasteOperations(benchmark::State& state)
{
    DateRegister opened;
    // The register hears the account's bulk changes, as once shown.
    ORVCompteBroadcasterOf(*opened.account).AddListener(opened.list, false);
    std::vector<std::pair<unsigned int, Operation>> pasted;
    ORVCompteStore& store = ORVCompteStoreOf(*opened.account);
    // One operation in 65, by the ids its lines hold.
    const auto& lines = opened.list->GetLines();
    for (unsigned int line = 1, seen = 0; line <= lines.GetNumItems() && pasted.size() < kPasted; ++line) {
        ListDataItem item;
        lines.GetArrayItem(line, &item);
        Operation op;
        if (item.type == kListOperation && seen++ % 65 == 0 && store.GetOperation(item.data.op.op, &op))
            pasted.emplace_back(item.data.op.op, op);
    }
    for (auto _ : state) {
        state.PauseTiming();
        {
            ORVStackCompteLoad load(*opened.account);
            for (auto& [id, op] : pasted)
                opened.list->DeleteOperation(id, op);
        }
        state.ResumeTiming();
        ORVStackCompteLoad load(*opened.account);
        for (auto& [id, op] : pasted)
            opened.list->AddOperation(id, op);
    }
    state.counters["lines"] = opened.list->GetLines().GetNumItems();
    Before(state, kBeforePaste);
}
BENCHMARK(PasteOperations)->Unit(benchmark::kMillisecond);

}  // namespace
