// The group's budget at the size of a large budget: 200 budget items over
// 24 months, every category of a group of 10 members of 30,000 operations
// each grouped under them. A formula applied to every cell, its undo and
// redo (the same walk over the 4,800 cells written), and the refresh of
// the whole table after a change.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/group/planning/ORVUserBudget.h"
#include "app/totals/ORVTotaux.h"
#include "bench/GroupWorldSupport.h"
#include "framework/lists/CPTableSelection.h"
#include "framework/lists/CPTableView.h"
#include "tests/framework/lists/CPRecordingTableViewHost.h"
#include "tests/framework/ui/CPRecordingHosts.h"

namespace {

class BenchBudget : public ORVUserBudget {
public:
    using ORVUserBudget::ORVUserBudget;
    CPMenuControlController* GetDeviseMenuControl() override { return nullptr; }
};

constexpr short kPostes = 200;
constexpr short kFirstPoste = 1001;
constexpr short kCommandKey = 0x0100;

// The world's budget items replaced by 200 of their own month arrays, the
// categories spread over them.
void UseBudgetItems(GroupWorld& world)
{
    ORVUserPostesSet& postes = world.world->group->GetPostes();
    CPResourceSet& categories = world.world->group->GetCategories();
    for (short n = 1, count = categories.GetResourcesCount(); n <= count; ++n)
        postes.SetSupResourceID(categories.GetNthResource(n, false), 0);
    while (postes.GetResourcesCount() > 0)
        postes.RemoveResource(postes.GetNthResource(1, true));
    for (short k = 0; k < kPostes; ++k) {
        CPArray_T<BudgetItem> months(5);
        postes.AddResource(static_cast<short>(kFirstPoste + k), PStr("Poste" + std::to_string(k + 1)), Poste(), months,
                           nullptr);
    }
    for (short n = 1, count = categories.GetResourcesCount(); n <= count; ++n)
        postes.SetSupResourceID(categories.GetNthResource(n, false), static_cast<short>(kFirstPoste + n % kPostes));
}

struct BudgetFixture {
    BudgetFixture() : previous(CPSetHostFactory(&hosts)), previousTables(CPSetTableViewHostFactory(&tables))
    {
        GroupWorld& world = World();
        UseBudgetItems(world);
        sheet = std::make_unique<BenchBudget>(*world.world->group, false);
        world.Engine().LoadBudget();  // as the budget's window switches it on
        const Operation last = world.comptes.front()->OperationAt(kOperations - 1);
        sheet->GetPeriod() = CPMonthPeriod(CPGetMonth(last.date), static_cast<unsigned short>(CPGetYear(last.date) - 2),
                                           CPGetMonth(last.date), CPGetYear(last.date));
        sheet->GetPeriod().SetNbOfMonths(24);
        view = std::make_unique<CPTableView>(sheet->GetTable(), sheet->GetTopLeft(), sheet->GetColumns(),
                                             sheet->GetRows(), nullptr, nullptr, 1, 0, 0, 1000, 700, 0);
        view->ITableView();
        sheet->SetTableView(view.get());
        for (int row = 1; row <= kPostes; ++row)
            view->GetSelection()->SelectRow(row, kCommandKey);
    }
    ~BudgetFixture()
    {
        sheet->SetTableView(nullptr);
        view.reset();
        sheet.reset();
        CPSetTableViewHostFactory(previousTables);
        CPSetHostFactory(previous);
    }

    CPRecordingHostFactory hosts;
    CPRecordingTableViewHostFactory tables;
    CPHostFactory* previous;
    CPTableViewHostFactory* previousTables;
    std::unique_ptr<BenchBudget> sheet;
    std::unique_ptr<CPTableView> view;
};

BudgetFixture& Fixture()
{
    static BudgetFixture fixture;
    return fixture;
}

// "Budgété()+1" over the 200 rows of 24 months.
void ApplyToEveryCell(benchmark::State& state)
{
    BudgetFixture& fixture = Fixture();
    const unsigned char formula[] =
        "\x0B"
        "Budg\x8Et\x8E()+1";
    for (auto _ : state)
        benchmark::DoNotOptimize(fixture.sheet->ApplyFormula(formula));
    state.counters["cells"] = static_cast<double>(kPostes) * 24;
}
BENCHMARK(ApplyToEveryCell)->Unit(benchmark::kMillisecond);

// A plain number over the same cells, which drops their kept formulas.
void ApplyPlainNumber(benchmark::State& state)
{
    BudgetFixture& fixture = Fixture();
    const unsigned char formula[] =
        "\x03"
        "100";
    for (auto _ : state)
        benchmark::DoNotOptimize(fixture.sheet->ApplyFormula(formula));
}
BENCHMARK(ApplyPlainNumber)->Unit(benchmark::kMillisecond);

// Command 11 alternates: undo, redo, undo ... each one walk of 4,800 cells.
void UndoOrRedo(benchmark::State& state)
{
    BudgetFixture& fixture = Fixture();
    const unsigned char formula[] =
        "\x03"
        "100";
    fixture.sheet->ApplyFormula(formula);
    for (auto _ : state)
        benchmark::DoNotOptimize(fixture.sheet->DoCommand(11));
}
BENCHMARK(UndoOrRedo)->Unit(benchmark::kMillisecond);

// Every cell of the table read after a change, its realised, budgeted and
// Ecart lines.
void RefreshTable(benchmark::State& state)
{
    BudgetFixture& fixture = Fixture();
    for (auto _ : state) {
        fixture.sheet->GetTable().CellsChanged();
        benchmark::DoNotOptimize(ReadWholeTable(*fixture.sheet));
    }
    state.counters["rows"] = fixture.sheet->GetRows().GetNbOfDataHeaders();
    state.counters["columns"] = fixture.sheet->GetColumns().GetNbOfHeaders();
}
BENCHMARK(RefreshTable)->Unit(benchmark::kMillisecond);

// The baseline: the same 4,800 budgeted amounts stored directly, as every
// action stores them.
void BaselineStoreAmounts(benchmark::State& state)
{
    BudgetFixture& fixture = Fixture();
    ORVTotaux& totaux = *fixture.sheet->GetTotaux();
    unsigned short month = 0, year = 0;
    fixture.sheet->GetPeriod().GetBeginMonthYear(&month, &year);
    double value = 0;
    for (auto _ : state) {
        value += 1;
        for (short k = 0; k < kPostes; ++k)
            for (int m = 0; m < 24; ++m)
                totaux.SetBudgetValue(static_cast<short>(kFirstPoste + k),
                                      static_cast<unsigned short>((month - 1 + m) % 12 + 1),
                                      static_cast<unsigned short>(year + (month - 1 + m) / 12), value);
    }
}
BENCHMARK(BaselineStoreAmounts)->Unit(benchmark::kMillisecond);

}  // namespace
