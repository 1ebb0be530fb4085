// The global detail of a group of 10 member accounts of 30,000 operations
// each, two of them in dollars: its full loading, 1,000 modified operations
// followed by the detail, and the reload when one member closes.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/account/datasets/ORVSelectionMask.h"
#include "app/details/ORVDetail.h"
#include "app/details/ORVUserDetailFilters.h"
#include "app/resources/strings/ORVStrings.h"
#include "bench/RandomOperationsSupport.h"
#include "tests/app/account/document/CompteTestSupport.h"
#include "tests/framework/core/StringTestSupport.h"

namespace {

constexpr int kMembers = 10;
constexpr int kOperations = 30000;
constexpr int kChanges = 1000;

// A group with ten open accounts in memory and one detail over all of them, shared by the three
// benchmarks. Messages sent by an account, or calls on the filter, reach the detail, whose number
// of lines is then read.
struct Bench {
    Bench()
    {
        ORVInstallApplicationStringTable();
        folder =
            std::filesystem::temp_directory_path() / ("orvalis-group-detail-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(folder);
        group = std::make_unique<MemoryGroup>(storage);
        group->groupFile = CPFileSpec(folder / "Groupe.grp");
        Touch("Groupe.grp");
        gUserPrefs = &group->AsUserDocument();
        container = std::make_unique<MemberContainer>(group.get());
        container->AddListener(group.get(), true);
        auto& devises = group->GetDevises();
        devises.AddResource(1, PStr("EUR"), Devise(), nullptr);
        Devise dollar;
        dollar.taux = 0.8;
        devises.AddResource(2, PStr("USD"), dollar, nullptr);
        for (int n = 0; n < kMembers; ++n) {
            const std::string file = "Compte" + std::to_string(n) + ".cpt";
            Touch(file);
            CPFileSpec spec(folder / file);
            group->AddCompte(spec, 0);
            auto compte = std::make_unique<MemoryCompte>(file, spec);
            // Members 0 and 1 are in dollars and the other eight in euros, so the detail covers
            // two currencies.
            compte->devise = group->DeviseNameToCode(PStr(n < 2 ? "USD" : "EUR"));
            // The callback is empty, so the operations stay as generated. The argument 17 + n
            // differs for each member but is the same in every run.
            AddRandomOperations(*compte, kOperations, 20, CPGetDate(1, 1, 2021), 4 * 365, 17 + n,
                                [](Operation&, std::vector<SousOperation>&, std::mt19937&,
                                   std::uniform_int_distribution<int>&, std::uniform_int_distribution<int>&) {});
            compte->ICompte(false, true, false, false);
            members.push_back(compte.release());  // the container owns it
        }
        ORVSelectionMask everything;
        Handle selection = nullptr;
        // The mask is used as constructed, with no criterion set. The conversion needs an account,
        // so at least one member must exist by now.
        everything.ConvertMaskToSelection(&selection, encoding, members.front()->AsCompteInterface());
        filter = new ORVUserDetailDetailFilter(*group, kORVUserDetailModule, selection, encoding,
                                               PStr("personnalisé").bytes);
        // The window position and page setup are borrowed from the first member; the detail itself
        // belongs to no single account.
        detail = std::make_unique<ORVDetail>(supervisor, nullptr, *filter, 0, 0, kTotauxByStatus,
                                             members.front()->GetWindowPos(), members.front()->GetPageSetup(), true);
    }
    ~Bench()
    {
        // The detail goes first and takes its filter with it, while the group and accounts the
        // filter uses still exist. The container follows, then the group.
        detail.reset();
        gUserPrefs = nullptr;
        container.reset();
        group.reset();
        gContainer = nullptr;
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    // Writes a few bytes so that the path exists on disk. The operations themselves are only in
    // memory.
    void Touch(const std::string& name) const { std::ofstream(folder / name) << "file"; }

    std::filesystem::path folder;
    CPMemoryResourceStorage storage;
    std::unique_ptr<MemoryGroup> group;
    std::unique_ptr<MemberContainer> container;
    std::vector<MemoryCompte*> members;
    const CPDataEncoding encoding;
    CPPlateformWindowOwnerSupervisor supervisor;
    ORVUserDetailDetailFilter* filter = nullptr;  // owned by the detail
    std::unique_ptr<ORVDetail> detail;
};

Bench& TheBench()
{
    static Bench bench;
    return bench;
}

// Loads the detail only when it is empty. The benchmarks can be run singly by name, so they cannot
// count on the preload one having run before; when it has, nothing is loaded twice.
void Loaded(Bench& bench)
{
    if (bench.detail->GetNbOfItems() == 0) {
        bench.detail->Reset();
        bench.detail->Preload();
    }
}

void PreloadOfTheGlobalDetail(benchmark::State& state)
{
    Bench& bench = TheBench();
    for (auto _ : state) {
        // Each run starts from an emptied detail, so Preload does the full work every time and
        // lines do not pile up.
        bench.detail->Reset();
        bench.detail->Preload();
        benchmark::DoNotOptimize(bench.detail->GetNbOfItems());
    }
    state.counters["lines"] = bench.detail->GetNbOfItems();
}
BENCHMARK(PreloadOfTheGlobalDetail)->Unit(benchmark::kMillisecond);

void ThousandModifiedOperations(benchmark::State& state)
{
    Bench& bench = TheBench();
    Loaded(bench);
    // A fixed seed gives the same series of changes each time the program is run. The generator
    // stays outside the loop, so successive runs within one measure pick different operations.
    std::mt19937 random(5);
    std::uniform_int_distribution<int> member(0, kMembers - 1);
    // Ids are drawn from 1 to 30,000, both included, matching the operations made for each member.
    std::uniform_int_distribution<int> index(1, kOperations);
    for (auto _ : state) {
        for (int i = 0; i < kChanges; ++i) {
            MemoryCompte& compte = *bench.members[static_cast<size_t>(member(random))];
            const auto id = static_cast<unsigned int>(index(random));
            Operation before;
            compte.GetOperation(id, &before);
            Operation after = before;
            // Only the sign changes: 250 becomes -250. The result is not written to the account,
            // so an operation drawn twice is announced twice with the same before and after.
            after.montant = -before.montant;
            // Holds the addresses of two local variables, so it is good only for the duration of
            // the broadcast.
            ORVCompteModuleOperation changed{id, &before, &after};
            compte.BroadcastMessage(kORVCompteMessage, kORVCompteOperationModified, &changed);
        }
        benchmark::DoNotOptimize(bench.detail->GetNbOfItems());
    }
}
BENCHMARK(ThousandModifiedOperations)->Unit(benchmark::kMillisecond);

void OneMemberClosedAndTheReload(benchmark::State& state)
{
    Bench& bench = TheBench();
    Loaded(bench);
    // The last member is one of the accounts in euros.
    MemoryCompte& closing = *bench.members.back();
    for (auto _ : state) {
        // The filter is told directly and the account itself stays open, so the reference remains
        // valid for the next run.
        bench.filter->UnLoadCompte(closing);
        benchmark::DoNotOptimize(bench.detail->GetNbOfItems());
        state.PauseTiming();
        // Brings the member's operations back with the clock stopped, so each run again starts
        // from ten accounts.
        bench.filter->PreloadCompte(closing);
        state.ResumeTiming();
    }
}
BENCHMARK(OneMemberClosedAndTheReload)->Unit(benchmark::kMillisecond);

}  // namespace
