// The register's list view over an account file of 60,000 operations with
// the balance column shown: one screen of 40 lines at the end of the
// register (every visible cell's text, the balances included), first right
// after the lines were loaded again, when the balances are built again,
// then right after one operation in the middle changed its amount (the
// balances kept through the change the register tells), then as the next
// screen finds them; and one balance per line, as printing asks for them
// all. Beside them the plain baseline of reading every line's operation
// once. Targets on one core: under 10 ms a screen, under 0.5 s for every
// balance; the screen after a change costs what a screen costs (printed
// met or missed at the end: within twice the screen as found).

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <utility>
#include <vector>

#include "app/account/register/ORVCompteListHeader.h"
#include "app/account/register/ORVCompteListView.h"
#include "bench/CompteListBenchSupport.h"
#include "bench/GoalSupport.h"
#include "framework/core/CPCollaborators.h"
#include "tests/framework/ui/CPRecordingHosts.h"

namespace {

using namespace registerbench;
constexpr long kScreen = 40;

struct RegisterWithView : OpenedRegister {
    RegisterWithView() : previous(CPSetHostFactory(&hosts))
    {
        view = std::make_unique<ORVCompteListView>(*account, *list, nullptr, nullptr, 1, 0, 0, 1200, 700, 0,
                                                   &list->GetHeader());
        ORVCompteListHeader& header = list->GetHeader();
        header.CheckColumns();
        header.ShowColumn(header.IdToColumn(kOperationFieldSolde), true);
        for (unsigned int at = 1; at <= header.GetNbOfColumns(); ++at)
            if (header.ColumnIsVisible(at))
                columns.push_back(header.ColumnToId(at));
    }
    ~RegisterWithView()
    {
        view.reset();
        CPSetHostFactory(previous);
    }
    long Lines() const { return long(list->GetLines().GetNumItems()); }
    // What a change of the line array tells the view.
    void LinesChanged() { view->ListenTo(&list->GetLines(), kCPArrayMessage, kCPArrayLoadingEnds, nullptr); }
    void DrawScreenTexts(long first)
    {
        unsigned char text[256];
        for (long line = first; line < first + kScreen; ++line) {
            view->BeforeDrawingLine(line);
            for (CPListHeaderColumnID id : columns) {
                text[0] = 0;
                view->GetLineString(line, id, text);
                benchmark::DoNotOptimize(text);
            }
        }
    }

    CPRecordingHostFactory hosts;
    CPHostFactory* previous;
    std::unique_ptr<ORVCompteListView> view;
    std::vector<CPListHeaderColumnID> columns;
};

void ScreenAtTheEndAfterAChange(benchmark::State& state)
{
    RegisterWithView opened;
    const long first = opened.Lines() - kScreen + 1;
    for (auto _ : state) {
        opened.LinesChanged();
        opened.DrawScreenTexts(first);
    }
    state.counters["lines"] = double(opened.Lines());
    state.counters["columns"] = double(opened.columns.size());
}
BENCHMARK(ScreenAtTheEndAfterAChange)->Unit(benchmark::kMillisecond);

const bool kGoals =
    BenchGoal("the screen after an operation's change within twice the screen", "screen_after_change_ms", "screen_ms", 2);

// The milliseconds one iteration took, handed to the goals.
template <class Run>
void Timed(benchmark::State& state, const char* figure, Run&& run)
{
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        run();
    if (state.iterations() > 0)
        BenchFigure(figure, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() /
                                double(state.iterations()));
}

// An operation in the middle changes its amount, as the account tells its
// register, and the screen at the end shows every balance after it moved.
void ScreenAtTheEndAfterAnAmountChange(benchmark::State& state)
{
    RegisterWithView opened;
    const long first = opened.Lines() - kScreen + 1;
    ListDataItem item;
    unsigned int line = static_cast<unsigned int>(opened.Lines() / 2);
    while (opened.list->GetListItem(line, &item) && item.type != kListOperation)
        ++line;
    const unsigned int position = item.data.op.op;
    Operation old;
    opened.account->GetOperation(position, &old);
    Operation changed = old;
    changed.montant = old.montant + 12.5;
    opened.DrawScreenTexts(first);
    Timed(state, "screen_after_change_ms", [&] {
        opened.list->ModifyOperation(position, old, changed);
        std::swap(old, changed);
        opened.DrawScreenTexts(first);
    });
    state.counters["lines"] = double(opened.Lines());
}
BENCHMARK(ScreenAtTheEndAfterAnAmountChange)->Unit(benchmark::kMillisecond);

void ScreenAtTheEnd(benchmark::State& state)
{
    RegisterWithView opened;
    const long first = opened.Lines() - kScreen + 1;
    opened.DrawScreenTexts(first);
    Timed(state, "screen_ms", [&] { opened.DrawScreenTexts(first); });
}
BENCHMARK(ScreenAtTheEnd)->Unit(benchmark::kMillisecond);

void EveryBalanceForPrinting(benchmark::State& state)
{
    RegisterWithView opened;
    for (auto _ : state) {
        opened.LinesChanged();
        double sum = 0;
        for (long line = 1; line <= opened.Lines(); ++line) {
            double solde = 0;
            if (opened.view->GetLineSolde(line, &solde))
                sum += solde;
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(EveryBalanceForPrinting)->Unit(benchmark::kMillisecond);

// The floor: each line's operation read once.
void BaselineReadEveryLine(benchmark::State& state)
{
    RegisterWithView opened;
    for (auto _ : state) {
        double sum = 0;
        for (long line = 1; line <= opened.Lines(); ++line) {
            Operation op;
            if (opened.list->GetLineData(static_cast<unsigned int>(line), nullptr, &op, nullptr, nullptr, nullptr,
                                         nullptr, nullptr, nullptr))
                sum += op.montant;
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BaselineReadEveryLine)->Unit(benchmark::kMillisecond);

}  // namespace
