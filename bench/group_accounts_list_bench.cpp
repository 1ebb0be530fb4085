// The group's accounts list over 200 member accounts, half of them open:
// rebuilding its rows in each of the five classifications (and once after
// an entry changed, which resolves every member's file again), and preparing
// every line of one repaint (each account line from its account or its
// entry, each caption line and the total line summing theirs).

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/application/ORVWindow.h"
#include "app/group/window/ORVUserComptes.h"
#include "app/group/window/ORVUserComptesViews.h"
#include "app/resources/strings/ORVStrings.h"
#include "framework/ui/CPStandardViews.h"
#include "tests/app/group/document/MemberComptesTestSupport.h"
#include "tests/app/group/document/MemoryGroup.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/framework/ui/CPRecordingHosts.h"

namespace {

constexpr int kMembers = 200;

// Installed as the window factory below, so every window requested through it is a plain
// ORVWindow, whatever its ID or kind.
class BenchWindows : public ORVWindowFactory {
public:
    CPWindow* MakeWindow(ORVWindowPosSet& positions, short windowID, CPWindowOwner& owner, CPWindowKind kind,
                         const unsigned char* title, long attributes, CPWindowPos* position) override
    {
        return new ORVWindow(positions, windowID, owner, kind, title, attributes, position);
    }
};

// The group, its members (one in three in dollars, each with an owner and a
// bank among ten), the open half, and the list over them.
struct ComptesWorld {
    ComptesWorld()
    {
        ORVInstallApplicationStringTable();
        CPSetHostFactory(&hosts);
        ORVSetWindowFactory(&windows);
        folder = std::filesystem::temp_directory_path() /
                 ("orv-bench-comptes-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
        std::filesystem::create_directories(folder);
        group = std::make_unique<MemoryGroup>(storage);
        group->groupFile = CPFileSpec(folder / "Groupe.grp");
        Devise euro;
        group->GetDevises().AddResource(1, PStr("EUR"), euro, nullptr);
        Devise dollar;
        // The dollar has a rate of its own, while the euro keeps the default values of Devise. The
        // resource ids 1 and 2 are the values stored in entry.devise below.
        dollar.taux = 0.9;
        group->GetDevises().AddResource(2, PStr("USD"), dollar, nullptr);
        container = std::make_unique<MemberContainer>(group.get());
        gUserPrefs = &group->AsUserDocument();
        for (int n = 0; n < kMembers; ++n) {
            const std::string name = "Compte " + std::to_string(n);
            const auto path = folder / name;
            std::ofstream(path) << "account";
            CPFileSpec file(path);
            const short id = group->AddCompte(file, 0);
            short position = 0;
            // The id from AddCompte is turned into a position, which the entry calls and
            // OpenCompte work with.
            group->GetCompteIndex(id, &position);
            UserCompte entry;
            // The entry is read before it is changed, so the fields not set here keep what
            // AddCompte put in them.
            group->GetCompteInfos(position, &entry);
            // Member 12, for example, gets type 6, dollars, sums of 12, 24 and 36, "Titulaire 2"
            // and "Banque 2". Types run from 1 to 7, and 67 of the 200 members are in dollars.
            entry.type = static_cast<ORVTypeOfCompte>(1 + n % 7);
            entry.devise = n % 3 == 0 ? 2 : 1;
            entry.sums = MontantSet(n, 2 * n, 3 * n);
            SetPascal(entry.ownerName, "Titulaire " + std::to_string(n % 10));
            SetPascal(entry.bankName, "Banque " + std::to_string(n % 10));
            group->SetCompteInfos(position, entry);
            if (n % 2 == 0) {
                // Even members get an account with the same sums as their entry. It is stored
                // under the file's path before OpenCompte is called, so that the container has it
                // ready when the group opens that file.
                auto compte = std::make_unique<FakeMemberCompte>(name, file);
                compte->sums = MontantSet(n, 2 * n, 3 * n);
                // An open account holds a currency code, not the resource id used in the entry.
                // Here 0 stands for the members in euros.
                compte->devise = entry.devise == 2 ? group->DeviseNameToCode(PStr("USD")) : 0;
                container->prepared[file.GetUtf8Path()] = std::move(compte);
                group->OpenCompte(position, false, false);
            }
        }
        // Made once all members are in the group and half of them are open, so the first rows
        // already cover the full set.
        module = std::make_unique<ORVUserComptes>(*group);
        module->IUserComptes(nullptr);
        root = std::make_unique<CPContainerView>(module->GetWindow(), nullptr, 90, 0, 0, 800, 600, 0);
        list = std::make_unique<ORVUserComptesListView>(*module, module->GetWindow(), root.get(), 1, 0, 0, -1, -1, 48,
                                                        &module->GetHeader());
    }
    ~ComptesWorld()
    {
        // Taken down in the reverse order of construction: the list refers to the module and sits
        // in root, root uses the module's window, and the module refers to the group.
        list.reset();
        root.reset();
        module.reset();
        gUserPrefs = nullptr;
        container.reset();
        group.reset();
        std::filesystem::remove_all(folder);
    }

    CPRecordingHostFactory hosts;
    BenchWindows windows;
    std::filesystem::path folder;
    CPMemoryResourceStorage storage;
    std::unique_ptr<MemoryGroup> group;
    std::unique_ptr<MemberContainer> container;
    std::unique_ptr<ORVUserComptes> module;
    std::unique_ptr<CPContainerView> root;
    std::unique_ptr<ORVUserComptesListView> list;
};

// One world serves every benchmark here, so the sort order left by one is what the next one finds.
// Each sets its own order before measuring.
ComptesWorld& World()
{
    static ComptesWorld world;
    return world;
}

void BM_RebuildRows(benchmark::State& state)
{
    ComptesWorld& world = World();
    const auto order = static_cast<UserComptesSortOrder>(state.range(0));
    for (auto _ : state) {
        // The same order is set in every run, so the figure depends on the rows being made again
        // even when the order does not change.
        world.module->SetSortOrder(order);
        benchmark::DoNotOptimize(world.module->GetRows().GetNumItems());
    }
    state.counters["rows"] = static_cast<double>(world.module->GetRows().GetNumItems());
}
// Five measures, one for each argument from 0 to 4, which is cast to the sort order.
BENCHMARK(BM_RebuildRows)->DenseRange(0, 4)->Unit(benchmark::kMillisecond);

// The same after an entry changed: every member's file is resolved again.
void BM_RebuildRowsAfterAnEntryChange(benchmark::State& state)
{
    ComptesWorld& world = World();
    UserCompte entry;
    world.group->GetCompteInfos(1, &entry);
    for (auto _ : state) {
        // The entry goes back exactly as it was read. The write itself counts as the change, and
        // the group's data stay the same from run to run.
        world.group->SetCompteInfos(1, entry);
        world.module->SetSortOrder(0);
        // Asking for the account behind a row brings the search for member files into the measured
        // time.
        benchmark::DoNotOptimize(world.module->OpenedCompte(world.module->GetRow(2).id));
    }
}
BENCHMARK(BM_RebuildRowsAfterAnEntryChange)->Unit(benchmark::kMillisecond);

void BM_PrepareEveryLine(benchmark::State& state)
{
    ComptesWorld& world = World();
    world.module->SetSortOrder(static_cast<UserComptesSortOrder>(state.range(0)));
    // Counted after the order is set, because caption lines depend on the classification.
    const long rows = static_cast<long>(world.module->GetRows().GetNumItems());
    for (auto _ : state) {
        double sum = 0;
        // Rows are numbered from 1, with the last one included.
        for (long row = 1; row <= rows; ++row) {
            // Prepare fills the one result that Prepared returns, so it is read before the next
            // row is prepared.
            world.list->Prepare(row);
            sum += world.list->Prepared().soldes.prevu;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.counters["lines"] = static_cast<double>(rows);
}
BENCHMARK(BM_PrepareEveryLine)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
