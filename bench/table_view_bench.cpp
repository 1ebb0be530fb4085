// The table view over a large cross table (up to 100,000 rows by 12
// columns, total and cumulated entries, three lines a cell) on the
// recording hosts: a screen painted at the end of the table, a column
// selected, 1,000 selected rows copied as text. Painting and selecting are
// measured at two row counts: they must not grow with the table.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "bench/TableBenchSupport.h"
#include "framework/lists/CPTable.h"
#include "framework/lists/CPTableCellsView.h"
#include "framework/lists/CPTableHeaderViews.h"
#include "framework/lists/CPTableSelection.h"
#include "framework/lists/CPTableView.h"
#include "system/Clipboard.h"
#include "tests/framework/drawing/CPRecordingGraphicEnv.h"
#include "tests/framework/lists/CPRecordingTableViewHost.h"
#include "tests/framework/ui/CPRecordingHosts.h"

namespace {

using table_bench::Buffer;
using table_bench::Header;
using table_bench::kLines;
using table_bench::Table;

constexpr int kColumns = 12;
// Passed to SelectRow as the modifiers, so that each row joins the selection instead of replacing
// the row chosen before it.
constexpr short kCommandKey = 0x0100;

// Members are built in the order they are declared: the recording factories come before previous
// and previousTables, whose initializers install them, and the view is made last, in the
// constructor's body, when the table, headers and buffer it uses exist.
struct Fixture {
    explicit Fixture(int rowCount)
        : rows(table, false, rowCount),
          previous(CPSetHostFactory(&hosts)),
          previousTables(CPSetTableViewHostFactory(&tables))
    {
        table.UseBuffer(&buffer);
        // The totals are computed here, once, so that their cost, which grows with the rows, stays
        // out of the timed loops.
        table.UpdateBuffer();
        view = std::make_unique<CPTableView>(table, corner, columns, rows, nullptr, nullptr, 1, 0, 0, 1000, 700, 0);
        view->ITableView();
        view->SetNbOfLines(kLines);
    }
    ~Fixture()
    {
        // The view goes first, while the recording factories are still installed and the table and
        // headers it refers to are alive. The factories then come back in the reverse order of
        // their installation.
        view.reset();
        CPSetTableViewHostFactory(previousTables);
        CPSetHostFactory(previous);
    }

    // Draws the whole of a pane into a fresh recording environment, so calls do not pile up from
    // one paint to the next. Rect takes top, left, bottom, right, hence height before width; both
    // must fit in a short.
    void Paint(CPPane& part)
    {
        CPRecordingGraphicEnv env;
        const CPHostRect frame = part.GetCocoaView()->Frame();
        const Rect whole{0, 0, short(frame.height), short(frame.width)};
        static_cast<CPView&>(part).DrawContents(&env, whole, whole);
        benchmark::DoNotOptimize(env.Calls({"DrawJustifString"}).size());
    }

    CPRecordingHostFactory hosts;
    CPRecordingTableViewHostFactory tables;
    Table table;
    Header columns{table, true, kColumns};
    Header rows;
    Buffer buffer;
    CPTableTopLeft corner{table};
    CPHostFactory* previous;
    CPTableViewHostFactory* previousTables;
    std::unique_ptr<CPTableView> view;
};

void ScrollToTheEndAndPaint(benchmark::State& state)
{
    Fixture fixture(int(state.range(0)));
    CPTableView& view = *fixture.view;
    for (auto _ : state) {
        // Going back to the top first makes the next call a real move in every iteration;
        // otherwise only the first would scroll.
        view.Host()->ScrollTo(0, 0);
        view.Host()->ScrollTo(0, INT32_MAX);
        fixture.Paint(*view.GetCellsView());
        fixture.Paint(*view.GetHeaderView(kCPTableColumnHeaderKind));
        fixture.Paint(*view.GetHeaderView(kCPTableRowHeaderKind));
    }
}
BENCHMARK(ScrollToTheEndAndPaint)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

void SelectAColumn(benchmark::State& state)
{
    Fixture fixture(int(state.range(0)));
    CPTableSelection& selection = *fixture.view->GetSelection();
    for (auto _ : state) {
        selection.SelectColumn(5, 0);
        // Leaves nothing selected, so each iteration selects the column from the same starting
        // state.
        selection.ClearSelection();
    }
}
BENCHMARK(SelectAColumn)->Arg(1000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void CopyAThousandRows(benchmark::State& state)
{
    auto previousClipboard = InstallClipboard(MakeMemoryClipboard());
    {
        // The inner block destroys the fixture before the previous clipboard is put back, and
        // keeps its setup out of the timed loop.
        Fixture fixture(100000);
        CPTableSelection& selection = *fixture.view->GetSelection();
        // Rows 97, 194 and so on up to 97,000: all within the table and no two adjacent, so the
        // selection is 1,000 separate pieces rather than one range.
        for (int row = 1; row <= 1000; ++row)
            selection.SelectRow(row * 97, kCommandKey);
        for (auto _ : state)
            fixture.view->DoCopy(1);
    }
    InstallClipboard(std::move(previousClipboard));
}
BENCHMARK(CopyAThousandRows)->Unit(benchmark::kMillisecond);

}  // namespace
