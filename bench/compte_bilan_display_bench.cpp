// The account's balance sheet opened in a main window over an account of
// 60,000 operations across 10 or 200 categories, then the detail of one cell below
// it: the display built from the register (panes, toolbar, the module and
// its categories checked over 24 months), every cell of its table read as
// a first drawing does, then the Total cell of the first category selected,
// whose detail walks the account's operations. The whole should stay under
// half a second. Beside it, the plain baseline of the same run: one walk of
// the operations summing the amounts of each category by month.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/account/analyses/ORVCompteBilanTable.h"
#include "app/account/displays/ORVCompteDisplays.h"
#include "app/account/displays/ORVMainWindowCompteBilanDisplay.h"
#include "app/details/ORVDetailDisplays.h"
#include "app/displays/ORVDisplayDetails.h"
#include "app/mainwindow/ORVMainWindowViews.h"
#include "bench/AnalysisBenchSupport.h"
#include "framework/lists/CPTableSelection.h"
#include "system/Keyring.h"
#include "system/PreferencesDomain.h"
#include "tests/app/mainwindow/MainWindowTestSupport.h"
#include "tests/framework/lists/CPRecordingTableViewHost.h"

namespace {

constexpr short kRegister = 2001;

// The account's operations over the four years up to the current month, so
// that the sheet's period holds some.
CPDate FirstDay()
{
    const CPDate now = CPGetDate();
    return CPGetDate(1, 1, static_cast<unsigned short>(CPGetYear(now) - 3));
}

// The world a main window stands in: the recording hosts, settings in
// memory, the global preferences, a group whose one member is the account,
// the register as a display that only notes its calls, the balance sheet
// and the details as the program installs them.
struct Bench {
    explicit Bench(short categories)
        : previousHosts(CPSetHostFactory(&hosts)),
          previousTables(CPSetTableViewHostFactory(&tables)),
          compte(MakeAnalysisBenchCompte(kAnalysisBenchOperations, categories, 0, nullptr, 31, {}, FirstDay()))
    {
        previousDomain = InstallPreferencesDomain(MakeMemoryPreferencesDomain());
        previousKeyring = InstallKeyring(MakeMemoryKeyring());
        gGlobalPrefs = &prefs;
        gContainer = &container;
        previousRegistry = ORVSetMainWindowRegistryForTesting(&registry);
        previousDetails = ORVSetDisplayDetailService(&details);
        registry.RegisterDisplays(kRegister, kRegister, [this](const ORVDisplayMakeArgs& args) {
            return new RecordingDisplay(args, log);
        });
        ORVRegisterCompteItem(registry);
        ORVRegisterCompteBilanDisplays(registry);
        group.members = {{11, "a", &compte->AsDocument()}};
        gUserPrefs = &group;
        window = new ORVMainWindow(container, supervisor);
        window->SetUserPreferences(&group, false);
        window->CompteOpened(compte->AsDocument());
        window->SelectDocumentItem(1001, false, true);
        window->SelectDisplay(kRegister, false);
    }
    ~Bench()
    {
        window->SetUserPreferences(nullptr, false);
        delete window;
        gUserPrefs = nullptr;
        gFrontMainWindow = nullptr;
        ORVSetDisplayDetailService(previousDetails);
        ORVSetMainWindowRegistryForTesting(previousRegistry);
        gContainer = nullptr;
        gGlobalPrefs = nullptr;
        InstallKeyring(std::move(previousKeyring));
        InstallPreferencesDomain(std::move(previousDomain));
        CPSetTableViewHostFactory(previousTables);
        CPSetHostFactory(previousHosts);
    }

    CPRecordingHostFactory hosts;
    CPHostFactory* previousHosts;
    CPRecordingTableViewHostFactory tables;
    CPTableViewHostFactory* previousTables;
    std::unique_ptr<MemoryCompte> compte;
    std::unique_ptr<PreferencesDomain> previousDomain;
    std::unique_ptr<Keyring> previousKeyring;
    TestContainer container;
    CPPlateformWindowOwnerSupervisor supervisor;
    ORV5GlobalPreferences prefs;
    ORVMainWindowRegistry registry;
    ORVMainWindowRegistry* previousRegistry = nullptr;
    ORVDetailsDisplayService details;
    ORVDisplayDetailService* previousDetails = nullptr;
    MemberGroup group;
    std::vector<std::string> log;
    ORVMainWindow* window = nullptr;
};

// One world at a time: the globals it installs are the program's.
Bench& TheBench(short categories)
{
    static std::unique_ptr<Bench> bench;
    static short made = 0;
    if (!bench || made != categories) {
        bench.reset();
        bench = std::make_unique<Bench>(categories);
        made = categories;
    }
    return *bench;
}

// Every cell's text, as the first drawing of the table asks them.
double ReadEveryCell(CPTable& table)
{
    unsigned char text[256];
    RGBColor color{};
    unsigned char face = 0;
    CPHJustif justif{};
    double sum = 0;
    const int columns = table.GetNbOfColumns();
    const int rows = table.GetNbOfRows();
    for (int column = 1; column <= columns; ++column) {
        table.BeforeGettingData(column);
        for (int row = 1; row <= rows; ++row) {
            table.GetStringData(column, row, 1, text, &color, &face, &justif);
            sum += text[0];
        }
        table.AfterGettingData(column);
    }
    return sum;
}

void PlainWalkSummingEachCategoryByMonth(benchmark::State& state)
{
    const auto categories = static_cast<short>(state.range(0));
    Bench& bench = TheBench(categories);
    const unsigned int firstYear = CPGetYear(FirstDay());
    for (auto _ : state) {
        std::vector<double> sums(std::size_t(categories + 1) * 12 * 5);
        for (const auto& [id, op] : bench.compte->operations) {
            const unsigned int month = (CPGetYear(op.date) - firstYear) * 12 + CPGetMonth(op.date) - 1;
            sums[std::size_t(op.categorie) * 60 + month] += op.montant;
        }
        benchmark::DoNotOptimize(sums.data());
    }
    state.counters["operations"] = double(bench.compte->operations.size());
}
BENCHMARK(PlainWalkSummingEachCategoryByMonth)->Arg(10)->Arg(200)->Unit(benchmark::kMillisecond);

// From the register to the balance sheet, its cells read, then the Total
// cell of the first category selected: its detail shows below. Going back
// to the register is left out of the time.
void OpenTheBalanceSheetAndACellsDetail(benchmark::State& state)
{
    Bench& bench = TheBench(static_cast<short>(state.range(0)));
    double lines = 0;
    double cells = 0;
    for (auto _ : state) {
        bench.window->SelectDisplay(ORVMainWindowCompteBilanDisplay::kDisplayID, false);
        auto* display = dynamic_cast<ORVMainWindowCompteBilanDisplay*>(bench.window->GetCurrentDisplay());
        if (!display) {
            state.SkipWithError("the balance sheet did not open");
            return;
        }
        CPTable& table = display->GetTable();
        benchmark::DoNotOptimize(ReadEveryCell(table));
        const int total = static_cast<int>(display->GetPeriod().GetNbOfMonths()) + 1;
        display->GetTableView()->GetSelection()->SelectCell(total, 1, 0);
        display->SelectionChanged();
        auto* detail = dynamic_cast<ORVMainWindowDetailSubDisplay*>(display->GetSubDisplay());
        if (!detail || detail->GetNbOfItems() == 0) {
            state.SkipWithError("the cell's detail did not show its operations");
            return;
        }
        lines = double(detail->GetNbOfItems());
        cells = double(table.GetNbOfColumns()) * table.GetNbOfRows();
        state.PauseTiming();
        bench.window->SelectDisplay(kRegister, false);
        state.ResumeTiming();
    }
    state.counters["cells"] = cells;
    state.counters["detail_lines"] = lines;
}
BENCHMARK(OpenTheBalanceSheetAndACellsDetail)->Arg(10)->Arg(200)->Unit(benchmark::kMillisecond);

}  // namespace
