// The group's outstanding receipts shown in a main window on the recording
// hosts, over a group of 10 business member accounts of 30,000 operations
// of which 3,000 are planned receipts: the display opened to its filled
// list, then 100 of those receipts committed one by one, each taking its
// line out of the live list. Opening should take well under a second, a
// change well under 10 ms. Beside them, a plain baseline: one read of
// every operation of the members.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "app/business/displays/ORVBusinessDisplays.h"
#include "app/business/displays/ORVMainWindowGroupeEncoursDisplays.h"
#include "app/details/ORVDetailDisplays.h"
#include "app/displays/ORVDisplayDetails.h"
#include "app/group/analyses/ORVUserCategorieDetailFilters.h"
#include "app/group/window/ORVGroupeDisplays.h"
#include "app/resources/strings/ORVStrings.h"
#include "bench/RandomOperationsSupport.h"
#include "framework/core/CPDate.h"
#include "framework/persistence/CPMemoryResourceStorage.h"
#include "system/Keyring.h"
#include "system/PreferencesDomain.h"
#include "tests/app/group/document/MemoryGroup.h"
#include "tests/app/mainwindow/MainWindowTestSupport.h"

namespace {

constexpr int kMembers = 10;
constexpr int kOperations = 30000;
constexpr int kPlannedEvery = 100;  // 300 planned receipts a member
constexpr int kChanges = 100;
constexpr short kCategories = 30;
constexpr short kRecette = 1;  // of kind 2: id % 3 == 1

// Everything the three benchmarks share: a group on disk by name only, its member accounts in
// memory, and a main window on the group document. The constructor replaces several process-wide
// objects (host factory, preferences, keyring, registry, detail service) and keeps the previous
// ones, which the destructor puts back once the window and the documents are gone.
struct EncoursBench {
    EncoursBench()
        : previousHosts(CPSetHostFactory(&hosts)),
          root(std::filesystem::temp_directory_path() /
               ("orv-encours-bench-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count())))
    {
        std::filesystem::create_directories(root);
        // Preferences and keyring live in memory during the run, so the user's own are neither
        // read nor changed. The ones replaced are kept for the destructor.
        previousDomain = InstallPreferencesDomain(MakeMemoryPreferencesDomain());
        previousKeyring = InstallKeyring(MakeMemoryKeyring());
        ORVInstallApplicationStringTable();
        gGlobalPrefs = &prefs;
        group = std::make_unique<MemoryGroup>(groupStorage);
        group->groupFile = CPFileSpec(root / "Groupe.grp");
        std::ofstream(root / "Groupe.grp") << "group";
        // The currency pop-up shows the group's reference currency.
        Devise euro;
        CPStrCopy(PStr("Euro"), euro.monnaie);
        group->GetDevises().AddResource(1, PStr("EUR"), euro, nullptr);
        gUserPrefs = &group->AsUserDocument();
        members = std::make_unique<MemberContainer>(group.get());
        // The group starts listening before any member account exists, so it can hear what the
        // container announces about each of them.
        members->AddListener(group.get(), true);
        for (short id = 1; id <= kCategories; ++id) {
            Categorie categorie;
            // The kind cycles with the id: 1 gives 2, 2 gives 3, 3 gives 1, 4 gives 2 again.
            // Category kRecette therefore has kind 2, the one the planned receipts need.
            categorie.type = static_cast<TypeOfCategorie>(id % 3 + 1);
            group->GetCategories().AddResource(id, PStr("Categorie " + std::to_string(id)), categorie, nullptr);
        }
        for (int k = 0; k < kMembers; ++k) {
            const std::filesystem::path file = root / ("Compte" + std::to_string(k + 1) + ".cpt");
            std::ofstream(file) << "account";
            auto compte = std::make_unique<MemoryCompte>("Compte" + std::to_string(k + 1), CPFileSpec(file));
            for (short id = 1; id <= kCategories; ++id) {
                // The members repeat the ids and names of the group's categories, but no kind is
                // set here; only the group's copies carry one.
                Categorie categorie;
                compte->GetCategories().AddResource(id, PStr("Categorie " + std::to_string(id)), &categorie,
                                                    sizeof categorie, nullptr);
            }
            // Restarts at 0 for each member and is captured by reference, so the planned receipts
            // are counted per account.
            int made = 0;
            AddRandomOperations(*compte, kOperations, kCategories, CPGetDate(1, 1, 2020), 4 * 365, unsigned(k + 1),
                                [&made](Operation& op, std::vector<SousOperation>&, std::mt19937&,
                                        std::uniform_int_distribution<int>&, std::uniform_int_distribution<int>&) {
                                    // Committed or reconciled, but every hundredth a planned receipt.
                                    if (op.status == kOpPrevue)
                                        op.status = kOpEngagee;
                                    // The test sees the count before the increment, so operations
                                    // 0, 100, 200 up to 29,900 are taken: 300 a member. The amount
                                    // uses the count after it: the first receipt gets 101, the
                                    // second 201, and the tenth, with made at 901, is back to 101.
                                    // It is always positive.
                                    if (made++ % kPlannedEvery == 0) {
                                        op.status = kOpPrevue;
                                        op.categorie = kRecette;
                                        op.montant = 100 + made % 900;
                                    }
                                });
            MemoryCompte* member = compte.release();  // the container's from now on
            member->ICompte(false, true, false, false);
            comptes.push_back(member);
            short position = 0;
            CPFileSpec spec(file);
            // AddCompte returns an id, while CheckModule takes a position, hence the conversion
            // between them.
            group->GetCompteIndex(group->AddCompte(spec, 0), &position);
            group->CheckModule(position, kORVUserProComptesModule, true);
        }
        // The registry and the detail service are swapped, and the displays registered, before the
        // window is made, so the window finds them from the start.
        previousRegistry = ORVSetMainWindowRegistryForTesting(&registry);
        previousDetails = ORVSetDisplayDetailService(&details);
        ORVRegisterGroupeItem(registry);
        ORVRegisterBusinessSegmentBars(registry);
        ORVRegisterBusinessDisplays(registry);
        window = new ORVMainWindow(container, supervisor);
        window->SetUserPreferences(&group->AsUserDocument(), false);
        // The group must be the selected document before Show can ask for one of its displays.
        window->SelectDocumentItem(ORVMainWindow::kGroupDocument, false, true);
    }
    ~EncoursBench()
    {
        // The window lets go of the preferences and is deleted while the registry, the services
        // and the group it was using are still in place. Only then are the globals cleared and the
        // documents destroyed.
        window->SetUserPreferences(nullptr, false);
        delete window;
        gFrontMainWindow = nullptr;
        ORVSetDisplayDetailService(previousDetails);
        ORVSetMainWindowRegistryForTesting(previousRegistry);
        gUserPrefs = nullptr;
        members.reset();
        group.reset();
        gContainer = nullptr;
        gGlobalPrefs = nullptr;
        InstallKeyring(std::move(previousKeyring));
        InstallPreferencesDomain(std::move(previousDomain));
        CPSetHostFactory(previousHosts);
        std::error_code ec;
        // With an error code, a folder that cannot be removed is ignored and nothing is thrown
        // from the destructor.
        std::filesystem::remove_all(root, ec);
    }
    // Returns null when the display now current is of another type, so callers test the result
    // before using it.
    ORVMainWindowGroupeEncoursDisplay* Show()
    {
        window->SelectDisplay(ORVMainWindowGroupeEncoursDisplay::kRecettesDisplay, false);
        return dynamic_cast<ORVMainWindowGroupeEncoursDisplay*>(window->GetCurrentDisplay());
    }
    // Moves the window to display 1001, so the next Show has to open the receipts again.
    void Leave() { window->SelectDisplay(1001, false); }
    // The first `count` planned receipts of the members, as (member, position).
    std::vector<std::pair<MemoryCompte*, unsigned int>> Planned(int count)
    {
        std::vector<std::pair<MemoryCompte*, unsigned int>> found;
        for (MemoryCompte* compte : comptes) {
            Operation op;
            unsigned int id = 0;
            // Goes through the accounts in order and stops once count is reached. With 100 asked
            // for and 300 planned in each account, all of them come from the first one; the later
            // accounts only have their first operation read.
            for (bool more = compte->GetFirstOperation(&op, &id); more && int(found.size()) < count;
                 more = compte->GetNextOperation(&op, &id))
                if (op.status == kOpPrevue)
                    found.emplace_back(compte, id);
        }
        return found;
    }
    // Reads the operation, changes its status and writes it back whole; a position that cannot be
    // read is left alone. The list is not touched here, so it has to follow the change from the
    // account itself.
    static void SetStatus(MemoryCompte& compte, unsigned int position, OpStatus status)
    {
        Operation op;
        if (!compte.GetOperation(position, &op))
            return;
        op.status = status;
        compte.ModifyOperation(position, op);
    }

    CPRecordingHostFactory hosts;
    CPHostFactory* previousHosts;
    std::filesystem::path root;
    std::unique_ptr<PreferencesDomain> previousDomain;
    std::unique_ptr<Keyring> previousKeyring;
    ORV5GlobalPreferences prefs;
    CPMemoryResourceStorage groupStorage;
    std::unique_ptr<MemoryGroup> group;
    std::unique_ptr<MemberContainer> members;  // deleted before the group
    // Plain pointers, valid only until members is reset.
    std::vector<MemoryCompte*> comptes;        // the container's
    TestContainer container;
    CPPlateformWindowOwnerSupervisor supervisor;
    ORVMainWindowRegistry registry;
    ORVMainWindowRegistry* previousRegistry = nullptr;
    ORVDetailsDisplayService details;
    ORVDisplayDetailService* previousDetails = nullptr;
    ORVMainWindow* window = nullptr;
};

// Built on the first call, before that benchmark's timed loop, and then shared by all three. Each
// benchmark therefore has to leave the receipts as it found them, or the next one would count a
// different list.
EncoursBench& TheEncoursBench()
{
    static EncoursBench bench;
    return bench;
}

void Baseline_ReadEveryOperationOnce(benchmark::State& state)
{
    EncoursBench& bench = TheEncoursBench();
    // Adds up over all runs; its value is not checked and only keeps the reads from being
    // optimised away.
    double planned = 0;
    for (auto _ : state) {
        for (MemoryCompte* compte : bench.comptes) {
            Operation op;
            unsigned int id = 0;
            for (bool more = compte->GetFirstOperation(&op, &id); more; more = compte->GetNextOperation(&op, &id))
                planned += op.status == kOpPrevue ? 1 : 0;
        }
    }
    benchmark::DoNotOptimize(planned);
}
BENCHMARK(Baseline_ReadEveryOperationOnce)->Unit(benchmark::kMillisecond);

void OpenTheOutstandingReceipts(benchmark::State& state)
{
    EncoursBench& bench = TheEncoursBench();
    unsigned int lines = 0;
    for (auto _ : state) {
        // Only the opening is timed. Leaving the display happens with the clock stopped.
        ORVMainWindowGroupeEncoursDisplay* display = bench.Show();
        if (!display) {
            state.SkipWithError("the outstanding receipts did not show");
            return;
        }
        lines = display->GetNbOfItems();
        state.PauseTiming();
        bench.Leave();
        state.ResumeTiming();
    }
    // 10 * 30,000 / 100 = 3,000 lines expected. The check comes after the loop, so it looks at the
    // last opening only.
    if (lines != unsigned(kMembers * kOperations / kPlannedEvery))
        state.SkipWithError("the list does not hold the planned receipts");
    state.counters["lines"] = lines;
    state.counters["operations"] = double(kMembers) * kOperations;
}
BENCHMARK(OpenTheOutstandingReceipts)->Unit(benchmark::kMillisecond);

void CommitPlannedReceiptsOneByOne(benchmark::State& state)
{
    EncoursBench& bench = TheEncoursBench();
    // Opened once, outside the timing: what is measured is a list already on screen following
    // changes.
    ORVMainWindowGroupeEncoursDisplay* display = bench.Show();
    if (!display) {
        state.SkipWithError("the outstanding receipts did not show");
        return;
    }
    // Collected before any change, so the same receipts are committed and then restored in every
    // run. Searching again after the commits would find others.
    const std::vector<std::pair<MemoryCompte*, unsigned int>> planned = bench.Planned(kChanges);
    const unsigned int before = display->GetNbOfItems();
    unsigned int after = before;
    for (auto _ : state) {
        for (const auto& [compte, position] : planned)
            EncoursBench::SetStatus(*compte, position, kOpEngagee);
        // Read before the receipts are restored, so it should be 100 lower than before: 2,900
        // against 3,000.
        after = display->GetNbOfItems();
        state.PauseTiming();
        // Puts the receipts back with the clock stopped. Without this the second run would commit
        // operations already committed, and no line would leave the list.
        for (const auto& [compte, position] : planned)
            EncoursBench::SetStatus(*compte, position, kOpPrevue);
        state.ResumeTiming();
    }
    // Also fails when fewer than 100 receipts were found, since per_change divides by kChanges
    // whatever the real number was.
    if (planned.size() != std::size_t(kChanges) || before - after != unsigned(kChanges))
        state.SkipWithError("a committed receipt stayed in the list");
    // Seconds a change.
    state.counters["per_change"] =
        benchmark::Counter(double(kChanges), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    bench.Leave();
}
BENCHMARK(CommitPlannedReceiptsOneByOne)->Unit(benchmark::kMillisecond);

}  // namespace
