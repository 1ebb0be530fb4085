// The group's schedule over 10 member accounts of 500 alerts each: the
// preload of every member's alerts into the sorted list, one account's
// change reloaded at the next drawing of the month, and the export of all
// 5,000 alerts into the calendar store in memory, which finds its events
// by uid and by calendar; beside a plain sort of the same alerts.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/group/planning/ORVUserEcheancier.h"
#include "app/records/ORVUserRecords.h"
#include "app/resources/strings/ORVStrings.h"
#include "platform/services/CalendarStore.h"
#include "platform/services/MemoryCalendarStore.h"
#include "tests/app/group/document/MemberComptesTestSupport.h"
#include "tests/app/group/document/MemoryGroup.h"
#include "tests/framework/drawing/CPRecordingGraphicEnv.h"
#include "tests/framework/ui/CPRecordingHosts.h"

namespace {

// 10 members of 500 alerts give 5,000 in all, the figure to hold the items counter of the
// benchmarks against.
constexpr int kMembers = 10;
constexpr int kAlerts = 500;

// The group, its members open, the module and its view; made once.
class ScheduleWorld {
public:
    // The steps depend on one another: the folder exists before files are written into it, the
    // host factory is set before the view is made, and the accounts are filled and handed to the
    // container before Preload asks for them. The clock in the folder's name keeps two runs apart.
    ScheduleWorld()
        : mFolder(std::filesystem::temp_directory_path() /
                  ("orv-schedule-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count())))
    {
        std::filesystem::create_directories(mFolder);
        CPSetHostFactory(&hosts);
        ORVInstallApplicationStringTable();
        auto made = std::make_unique<MemoryCalendarStore>();
        // The plain pointer is taken before the move, which leaves made null; the benchmarks need
        // it to count and clear the events.
        store = made.get();
        InstallCalendarStore(std::move(made));
        group = std::make_unique<MemoryGroup>(storage);
        group->groupFile = CPFileSpec(mFolder / "Groupe.grp");
        Write(mFolder / "Groupe.grp");
        container = std::make_unique<MemberContainer>(group.get());
        // The fixed seed gives the same alerts from run to run, so that timings can be compared.
        std::mt19937 random(3);
        std::uniform_int_distribution<int> day(0, 364);
        std::uniform_int_distribution<int> cents(-500000, 500000);
        for (int k = 0; k < kMembers; ++k) {
            const std::string name = "Compte" + std::to_string(k + 1);
            Write(mFolder / name);
            CPFileSpec file(mFolder / name);
            const short id = group->AddCompte(file, 0);
            UserCompte entry;
            // The entry is read, changed and stored back whole, so its other fields keep the
            // values AddCompte gave them.
            group->GetComptes().GetResource(id, &entry);
            entry.echeancier = 1;
            group->GetComptes().SetResource(id, entry);
            auto account = std::make_unique<FakeMemberCompte>(name, file);
            for (int n = 0; n < kAlerts; ++n) {
                ORVUserEcheancierItem item{};
                // 50 of a member's 500 alerts are of the balance type. The multiples of 20 below,
                // 25 of them, fall among these and are the ones with extra at 1.
                item.type = n % 10 == 0 ? kEcheancierSolde : kEcheancierOperation;
                // The date counts in seconds: a draw of 364 adds 364 * 86400 and lands on 30
                // December, as 2024 has 366 days.
                item.date = CPGetDate(1, 1, 2024) + CPDate(day(random)) * 86400u;
                item.montant = cents(random) / 100.0;
                item.status = OpStatus(n % 3);
                item.extra = n % 20 == 0 ? 1 : -1;
                // Numbers run from 1 to 500 in each account and repeat from one account to the
                // next, so a dataID alone does not identify an alert of the group.
                item.dataID = DataID(n + 1);
                // A Pascal string: the length byte first, then six characters without a
                // terminator. A longer text needs both counts changed.
                item.libelle[0] = 6;
                std::copy_n("Alerte", 6, item.libelle + 1);
                account->schedule.push_back(item);
            }
            // Taken before the move below; the account itself stays where it is on the heap, so
            // the pointer holds as long as the container keeps it.
            accounts.push_back(account.get());
            container->prepared[file.GetUtf8Path()] = std::move(account);
        }
        module = std::make_unique<ORVUserEcheancier>(*group, false);
        view = std::make_unique<ORVUserEcheancierView>(*module, nullptr, nullptr, 2, 0, 0, 1400, 1222, 0);
        module->Preload();  // opens every member
    }
    ~ScheduleWorld()
    {
        // Users go before what they were built on: the view refers to the module, the module to
        // the group, and the container holds the group's pointer. The resets are explicit because
        // the members would otherwise die after this body, with the calendar store and the host
        // factory already withdrawn.
        view.reset();
        module.reset();
        container.reset();
        group.reset();
        gContainer = nullptr;
        InstallCalendarStore(nullptr);
        CPSetHostFactory(nullptr);
        std::error_code ec;
        // The error_code form reports a failed removal instead of throwing, which would end the
        // program from a destructor.
        std::filesystem::remove_all(mFolder, ec);
    }

    // Declared ahead of the group built on it, so it is destroyed after it.
    CPMemoryResourceStorage storage;
    CPRecordingHostFactory hosts;
    MemoryCalendarStore* store = nullptr;  // installed
    std::unique_ptr<MemoryGroup> group;
    std::unique_ptr<MemberContainer> container;
    std::vector<FakeMemberCompte*> accounts;  // the container's
    std::unique_ptr<ORVUserEcheancier> module;
    std::unique_ptr<ORVUserEcheancierView> view;

private:
    static void Write(const std::filesystem::path& file) { std::ofstream(file, std::ios::binary) << "file"; }
    std::filesystem::path mFolder;
};

ScheduleWorld& World()
{
    // Made at the first call and shared by the benchmarks below, so the events and the view's date
    // left by one are what the next one finds.
    static ScheduleWorld world;
    return world;
}

void Preload(benchmark::State& state)
{
    ScheduleWorld& world = World();
    for (auto _ : state)
        world.module->Preload();
    state.counters["items"] = double(world.module->GetItems().size());
}
BENCHMARK(Preload)->Unit(benchmark::kMillisecond);

void ChangedAccountAtTheNextDrawing(benchmark::State& state)
{
    ScheduleWorld& world = World();
    const Rect frame{0, 0, 1222, 1400};
    // A month in the middle of the alerts' year, so the drawing has alerts to show.
    world.view->SetDate(CPGetDate(15, 6, 2024));
    for (auto _ : state) {
        world.module->CompteChanged(*world.accounts[3]);
        // A new environment per pass, so what one drawing records does not pile up in the next.
        CPRecordingGraphicEnv env;
        world.view->DrawContents(&env, frame, frame);
    }
    state.counters["items"] = double(world.module->GetItems().size());
}
BENCHMARK(ChangedAccountAtTheNextDrawing)->Unit(benchmark::kMillisecond);

void Synchronize(benchmark::State& state)
{
    ScheduleWorld& world = World();
    // The events of one pass stay in the store, so from the second pass on the previous export is
    // there to be replaced.
    for (auto _ : state)
        world.module->DoUserSynchronize();
    state.counters["events"] = double(world.store->events.size());
}
BENCHMARK(Synchronize)->Unit(benchmark::kMillisecond);

// The same into a calendar emptied beforehand: the export alone, without
// the deletion of the previous export's events.
void SynchronizeIntoAnEmptyCalendar(benchmark::State& state)
{
    ScheduleWorld& world = World();
    for (auto _ : state) {
        // Emptying the store is kept out of the measured time.
        state.PauseTiming();
        world.store->events.clear();
        state.ResumeTiming();
        world.module->DoUserSynchronize();
    }
    state.counters["events"] = double(world.store->events.size());
}
BENCHMARK(SynchronizeIntoAnEmptyCalendar)->Unit(benchmark::kMillisecond);

// The baseline: the same alerts sorted once by the same order.
void SortAlerts(benchmark::State& state)
{
    ScheduleWorld& world = World();
    const std::vector<ORVUserEcheancierItem> items = world.module->GetItems();
    for (auto _ : state) {
        std::vector<ORVUserEcheancierItem> copy = items;
        // The module's list is already in order; reversing it keeps the sort from being handed
        // sorted input. The copy and the reversal are part of the time measured.
        std::reverse(copy.begin(), copy.end());
        std::sort(copy.begin(), copy.end(), [](const ORVUserEcheancierItem& a, const ORVUserEcheancierItem& b) {
            // sSortItems answers with a sign, and std::sort wants a strict "comes before". With <=
            // 0, two equal alerts would each come before the other, which std::sort does not
            // allow.
            return ORVUserEcheancier::sSortItems(a, b) < 0;
        });
        benchmark::DoNotOptimize(copy.data());
    }
}
BENCHMARK(SortAlerts)->Unit(benchmark::kMillisecond);

}  // namespace
