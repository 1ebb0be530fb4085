// The group's business dashboard shown in a main window on the recording
// hosts, over a group of 10 member accounts of 30,000 operations: 100 cells of the
// result's row chosen one after the other, each building the detail of its
// month's operations below the table; then the same 100 choices with
// the lower pane hidden, which must build no detail at all. A detail should
// take well under 0.2 s.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>
#include <utility>

#include "app/business/displays/ORVBusinessDisplays.h"
#include "app/business/displays/ORVMainWindowGroupeTableauDeBordDisplay.h"
#include "app/details/ORVDetailDisplays.h"
#include "app/displays/ORVDisplayDetails.h"
#include "app/displays/ORVSubDisplays.h"
#include "app/group/window/ORVGroupeDisplays.h"
#include "bench/RandomOperationsSupport.h"
#include "app/resources/strings/ORVStrings.h"
#include "app/totals/ORVTotaux.h"
#include "framework/core/CPDate.h"
#include "framework/persistence/CPMemoryResourceStorage.h"
#include "framework/lists/CPTableSelection.h"
#include "framework/ui/CPSplitView.h"
#include "system/Keyring.h"
#include "system/PreferencesDomain.h"
#include "tests/app/group/document/MemoryGroup.h"
#include "tests/app/mainwindow/MainWindowTestSupport.h"
#include "tests/framework/lists/CPRecordingTableViewHost.h"
#include "app/group/document/ORVUserPreferences.h"
#include "app/group/document/ORVUserTotaux.h"

namespace {

constexpr int kChoices = 100;
constexpr int kMembers = 10;
constexpr int kOperations = 30000;
constexpr short kCategories = 60;

// Dashboard totals with nothing in them: the details, not the table, are
// measured.
class EmptyTdBTotaux : public ORVUserTotaux {};

// Hands out the empty totals in place of those of MemoryGroup. The member is mutable because
// GetTotaux is const yet returns a pointer through which the totals can be changed.
class TdBBenchGroup : public MemoryGroup {
public:
    using MemoryGroup::MemoryGroup;
    ORVUserTotaux* GetTotaux() const override { return &totaux; }
    mutable EmptyTdBTotaux totaux;
};

// The recording hosts, settings in memory, a group of ten member accounts
// of 30,000 operations over four years from 2020 (each a file of the
// bench's folder, open, taking part in every module) in a main window, and
// the details as the program installs them.
struct TdBBench {
    // Each factory is declared just before the pointer that keeps the one it replaces, so it is
    // fully built when the initializer installs it. The clock's count in the folder's name keeps
    // successive runs from sharing files.
    TdBBench()
        : previousHosts(CPSetHostFactory(&hosts)),
          previousTables(CPSetTableViewHostFactory(&tables)),
          root(std::filesystem::temp_directory_path() /
               ("orv-tdb-display-bench-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count())))
    {
        std::filesystem::create_directories(root);
        // What each Install call replaces is kept and handed back by the destructor, so the bench
        // neither reads nor changes the user's own settings and keys.
        previousDomain = InstallPreferencesDomain(MakeMemoryPreferencesDomain());
        previousKeyring = InstallKeyring(MakeMemoryKeyring());
        ORVInstallApplicationStringTable();
        gGlobalPrefs = &prefs;
        group = std::make_unique<TdBBenchGroup>(groupStorage);
        group->groupFile = CPFileSpec(root / "Groupe.grp");
        std::ofstream(root / "Groupe.grp") << "group";
        gUserPrefs = &group->AsUserDocument();
        members = std::make_unique<MemberContainer>(group.get());
        // The group's categories, which the members' bear by name.
        for (short id = 1; id <= kCategories; ++id) {
            Categorie categorie;
            // The types go round in turn: id 1 gets 2, id 2 gets 3, id 3 gets 1. The members'
            // categories below use the same formula and the same names, so that both sides agree.
            categorie.type = static_cast<TypeOfCategorie>(id % 3 + 1);
            group->GetCategories().AddResource(id, PStr("Categorie " + std::to_string(id)), categorie, nullptr);
        }
        for (int k = 0; k < kMembers; ++k) {
            const std::filesystem::path file = root / ("Compte" + std::to_string(k + 1) + ".cpt");
            std::ofstream(file) << "account";
            auto compte = std::make_unique<MemoryCompte>("Compte" + std::to_string(k + 1), CPFileSpec(file));
            for (short id = 1; id <= kCategories; ++id) {
                Categorie categorie;
                categorie.type = static_cast<TypeOfCategorie>(id % 3 + 1);
                compte->GetCategories().AddResource(id, PStr("Categorie " + std::to_string(id)), &categorie,
                                                    sizeof categorie, nullptr);
            }
            // The seed is the account's rank, so the operations differ from one account to the
            // next but are the same in every run. The span is 1,460 days, one less than the years
            // 2020 to 2023, as 2020 is a leap year. The empty function leaves each operation as it
            // was drawn.
            AddRandomOperations(*compte, kOperations, kCategories, CPGetDate(1, 1, 2020), 4 * 365, unsigned(k + 1),
                                [](Operation&, std::vector<SousOperation>&, std::mt19937&,
                                   std::uniform_int_distribution<int>&, std::uniform_int_distribution<int>&) {});
            compte->ICompte(false, true, false, false);
            compte.release();  // the container's from now on
            short position = 0;
            CPFileSpec spec(file);
            // AddCompte's result is turned into the position that CheckModule needs to switch on
            // the 64 module kinds for this account.
            group->GetCompteIndex(group->AddCompte(spec, 0), &position);
            for (ModuleGlobal kind = 0; kind < 64; ++kind)
                group->CheckModule(position, kind, true);
        }
        // Read, changed and written back, so the other dashboard preferences keep their values.
        // The year 2021 lies wholly inside the span of the operations, which gives each of the
        // twelve months something to list.
        ORVUserTdBPrefs tdb;
        group->GetPrefs(&tdb);
        tdb.period.begin = CPGetDate(1, 1, 2021);
        tdb.period.end = CPGetDate(31, 12, 2021);
        group->SetPrefs(tdb);
        // The registry and the detail service are in place, and the displays registered, before
        // the window is made and asked for the dashboard by its ID.
        previousRegistry = ORVSetMainWindowRegistryForTesting(&registry);
        previousDetails = ORVSetDisplayDetailService(&details);
        ORVRegisterGroupeItem(registry);
        ORVRegisterBusinessSegmentBars(registry);
        ORVRegisterBusinessDisplays(registry);
        window = new ORVMainWindow(container, supervisor);
        // The order matters: the window gets its document, then selects the group in it, and only
        // then the dashboard, which is a display of that group.
        window->SetUserPreferences(&group->AsUserDocument(), false);
        window->SelectDocumentItem(ORVMainWindow::kGroupDocument, false, true);
        window->SelectDisplay(ORVMainWindowGroupeTableauDeBordDisplay::kDisplayID, false);
    }
    // Takes things down from the outside in: the window lets go of the document and is deleted
    // while the services, accounts and group still exist; then come the services, the accounts,
    // the group, and last the hosts and the folder.
    ~TdBBench()
    {
        window->SetUserPreferences(nullptr, false);
        delete window;
        gFrontMainWindow = nullptr;
        ORVSetDisplayDetailService(previousDetails);
        ORVSetMainWindowRegistryForTesting(previousRegistry);
        // The container would delete the current group as it goes.
        gUserPrefs = nullptr;
        members.reset();
        group.reset();
        gContainer = nullptr;
        gGlobalPrefs = nullptr;
        InstallKeyring(std::move(previousKeyring));
        InstallPreferencesDomain(std::move(previousDomain));
        CPSetTableViewHostFactory(previousTables);
        CPSetHostFactory(previousHosts);
        // With an error code, remove_all reports a failure without throwing, which in a destructor
        // would end the program.
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
    // Null when the window shows no display or one of another type; both benchmarks test for this
    // before they start timing.
    ORVMainWindowGroupeTableauDeBordDisplay* Display()
    {
        return dynamic_cast<ORVMainWindowGroupeTableauDeBordDisplay*>(window->GetCurrentDisplay());
    }
    // 10 accounts of 30,000 operations, so 300,000, reported beside the timings.
    std::size_t Operations() const { return std::size_t(kMembers) * kOperations; }

    CPRecordingHostFactory hosts;
    CPHostFactory* previousHosts;
    CPRecordingTableViewHostFactory tables;
    CPTableViewHostFactory* previousTables;
    std::filesystem::path root;
    std::unique_ptr<PreferencesDomain> previousDomain;
    std::unique_ptr<Keyring> previousKeyring;
    ORV5GlobalPreferences prefs;
    CPMemoryResourceStorage groupStorage;
    std::unique_ptr<TdBBenchGroup> group;
    std::unique_ptr<MemberContainer> members;  // deleted before the group
    TestContainer container;
    CPPlateformWindowOwnerSupervisor supervisor;
    ORVMainWindowRegistry registry;
    ORVMainWindowRegistry* previousRegistry = nullptr;
    ORVDetailsDisplayService details;
    ORVDisplayDetailService* previousDetails = nullptr;
    ORVMainWindow* window = nullptr;
};

// Built at the first call and shared by both benchmarks, so the 300,000 operations are made once
// and outside the timed loops. The window keeps its state from one benchmark to the next, which is
// why each sets the lower pane itself.
TdBBench& TheTdBBench()
{
    static TdBBench bench;
    return bench;
}

// The cell of choice n: a month of the result (every category).
void Choose(ORVMainWindowGroupeTableauDeBordDisplay& display, int n)
{
    // Months run from 1 to 12 and start again: n = 0 gives 1, 11 gives 12, 12 gives 1 and 99 gives
    // 4. Two choices in a row never name the same cell, even from the end of one pass to the start
    // of the next, so each one changes the selection.
    display.GetTableView()->GetSelection()->SelectCell(1 + n % 12, kTdBSuivi, 0);
}

// One iteration is 100 choices. The inverted rate divides the time by their number: a pass of 2 s
// gives a per_detail of 0.02 s.
void ACellsDetailBelowTheDashboard(benchmark::State& state)
{
    TdBBench& bench = TheTdBBench();
    ORVMainWindowGroupeTableauDeBordDisplay* display = bench.Display();
    if (!display) {
        state.SkipWithError("the dashboard did not show");
        return;
    }
    // The pane must be open before the first choice, since a hidden one is expected to build no
    // detail.
    display->GetSplitView()->UncollapseSubView(2, false);
    double lines = 0;
    for (auto _ : state) {
        for (int n = 0; n < kChoices; ++n) {
            Choose(*display, n);
            // Asked for again after each choice, as the selection may have replaced the
            // sub-display. A missing detail stops the run, because the time would no longer be
            // that of 100 details.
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
    // Guards against a good figure obtained by building empty details.
    if (lines == 0)
        state.SkipWithError("the details listed no operation");
    // The sum covers all iterations, so it is divided by their number and then by 100 to give the
    // average lines of one detail.
    state.counters["detail_lines"] = lines / double(state.iterations()) / kChoices;
    state.counters["operations"] = double(bench.Operations());
}
// A single pass already averages over 100 details, so the library is not left to repeat it.
BENCHMARK(ACellsDetailBelowTheDashboard)->Unit(benchmark::kMillisecond)->Iterations(1);

void TheSameChoicesWithTheLowerPaneHidden(benchmark::State& state)
{
    TdBBench& bench = TheTdBBench();
    ORVMainWindowGroupeTableauDeBordDisplay* display = bench.Display();
    if (!display) {
        state.SkipWithError("the dashboard did not show");
        return;
    }
    // Hides the pane the other benchmark may have left open; from here on the choices should cost
    // only the selection itself.
    display->GetSplitView()->CollapseSubView(2, false);
    double details = 0;
    for (auto _ : state) {
        for (int n = 0; n < kChoices; ++n) {
            Choose(*display, n);
            // Counts details instead of stopping at the first, so that details_built tells how
            // many appeared over all iterations. Anything but zero marks the run as failed.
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
