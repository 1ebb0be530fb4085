// The group's business dashboard shown in a main window on the recording
// hosts, over a group of 10 accounts of 30,000 operations: 100 cells of the
// result's row chosen one after the other, each building the detail of its
// month's operations below the table; then the same 100 choices with
// the lower pane hidden, which must build no detail at all. A detail should
// take well under 0.2 s.

#include <benchmark/benchmark.h>

#include <memory>
#include <utility>

#include "app/business/displays/ORVBusinessDisplays.h"
#include "app/business/displays/ORVMainWindowGroupeTableauDeBordDisplay.h"
#include "app/details/ORVDetailDisplays.h"
#include "app/displays/ORVDisplayDetails.h"
#include "app/displays/ORVSubDisplays.h"
#include "app/group/window/ORVGroupeDisplays.h"
#include "bench/GroupWorldSupport.h"
#include "framework/core/CPDate.h"
#include "framework/lists/CPTableSelection.h"
#include "framework/ui/CPSplitView.h"
#include "system/Keyring.h"
#include "system/PreferencesDomain.h"
#include "tests/app/mainwindow/MainWindowTestSupport.h"
#include "tests/framework/lists/CPRecordingTableViewHost.h"

namespace {

constexpr int kChoices = 100;

// The recording hosts, settings in memory, the large group in a main
// window and the details as the program installs them.
struct TdBBench {
    TdBBench() : previousHosts(CPSetHostFactory(&hosts)), previousTables(CPSetTableViewHostFactory(&tables))
    {
        previousDomain = InstallPreferencesDomain(MakeMemoryPreferencesDomain());
        previousKeyring = InstallKeyring(MakeMemoryKeyring());
        gGlobalPrefs = &prefs;
        world = std::make_unique<GroupWorld>();
        gUserPrefs = world->world->group.get();
        previousRegistry = ORVSetMainWindowRegistryForTesting(&registry);
        previousDetails = ORVSetDisplayDetailService(&details);
        ORVRegisterGroupeItem(registry);
        ORVRegisterBusinessSegmentBars(registry);
        ORVRegisterBusinessDisplays(registry);
        window = new ORVMainWindow(container, supervisor);
        // A year the members' operations fill (they run from 2014 over ten
        // years).
        ORVUserTdBPrefs tdb;
        world->world->group->GetPrefs(&tdb);
        tdb.period.begin = CPGetDate(1, 1, 2020);
        tdb.period.end = CPGetDate(31, 12, 2020);
        world->world->group->SetPrefs(tdb);
        window->SetUserPreferences(world->world->group.get(), false);
        window->SelectDocumentItem(ORVMainWindow::kGroupDocument, false, true);
        window->SelectDisplay(ORVMainWindowGroupeTableauDeBordDisplay::kDisplayID, false);
    }
    ~TdBBench()
    {
        window->SetUserPreferences(nullptr, false);
        delete window;
        gFrontMainWindow = nullptr;
        ORVSetDisplayDetailService(previousDetails);
        ORVSetMainWindowRegistryForTesting(previousRegistry);
        world.reset();
        gUserPrefs = nullptr;
        gGlobalPrefs = nullptr;
        InstallKeyring(std::move(previousKeyring));
        InstallPreferencesDomain(std::move(previousDomain));
        CPSetTableViewHostFactory(previousTables);
        CPSetHostFactory(previousHosts);
    }
    ORVMainWindowGroupeTableauDeBordDisplay* Display()
    {
        return dynamic_cast<ORVMainWindowGroupeTableauDeBordDisplay*>(window->GetCurrentDisplay());
    }

    CPRecordingHostFactory hosts;
    CPHostFactory* previousHosts;
    CPRecordingTableViewHostFactory tables;
    CPTableViewHostFactory* previousTables;
    std::unique_ptr<PreferencesDomain> previousDomain;
    std::unique_ptr<Keyring> previousKeyring;
    ORV5GlobalPreferences prefs;
    std::unique_ptr<GroupWorld> world;
    TestContainer container;
    CPPlateformWindowOwnerSupervisor supervisor;
    ORVMainWindowRegistry registry;
    ORVMainWindowRegistry* previousRegistry = nullptr;
    ORVDetailsDisplayService details;
    ORVDisplayDetailService* previousDetails = nullptr;
    ORVMainWindow* window = nullptr;
};

TdBBench& TheTdBBench()
{
    static TdBBench bench;
    return bench;
}

// The cell of choice n: a month of the result (every category).
void Choose(ORVMainWindowGroupeTableauDeBordDisplay& display, int n)
{
    display.GetTableView()->GetSelection()->SelectCell(1 + n % 12, kTdBSuivi, 0);
}

void ACellsDetailBelowTheDashboard(benchmark::State& state)
{
    TdBBench& bench = TheTdBBench();
    ORVMainWindowGroupeTableauDeBordDisplay* display = bench.Display();
    if (!display) {
        state.SkipWithError("the dashboard did not show");
        return;
    }
    display->GetSplitView()->UncollapseSubView(2, false);
    double lines = 0;
    for (auto _ : state) {
        for (int n = 0; n < kChoices; ++n) {
            Choose(*display, n);
            auto* detail = dynamic_cast<ORVMainWindowDetailSubDisplay*>(display->GetSubDisplay());
            if (!detail) {
                state.SkipWithError("a cell showed no detail");
                return;
            }
            lines += detail->GetNbOfItems();
        }
    }
    // Seconds a detail.
    state.counters["per_detail"] =
        benchmark::Counter(double(kChoices), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    if (lines == 0)
        state.SkipWithError("the details listed no operation");
    state.counters["detail_lines"] = lines / double(state.iterations()) / kChoices;
    state.counters["operations"] = double(bench.world->Operations());
}
BENCHMARK(ACellsDetailBelowTheDashboard)->Unit(benchmark::kMillisecond)->Iterations(1);

void TheSameChoicesWithTheLowerPaneHidden(benchmark::State& state)
{
    TdBBench& bench = TheTdBBench();
    ORVMainWindowGroupeTableauDeBordDisplay* display = bench.Display();
    if (!display) {
        state.SkipWithError("the dashboard did not show");
        return;
    }
    display->GetSplitView()->CollapseSubView(2, false);
    double details = 0;
    for (auto _ : state) {
        for (int n = 0; n < kChoices; ++n) {
            Choose(*display, n);
            if (dynamic_cast<ORVMainWindowDetailSubDisplay*>(display->GetSubDisplay()))
                ++details;
        }
    }
    if (details != 0)
        state.SkipWithError("a hidden pane built a detail");
    state.counters["details_built"] = details;
}
BENCHMARK(TheSameChoicesWithTheLowerPaneHidden)->Unit(benchmark::kMillisecond);

}  // namespace
