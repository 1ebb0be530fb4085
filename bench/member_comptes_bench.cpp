// Member accounts of a group.
//
// CheckComptes over 10 open member accounts, each holding 2,000 third
// parties and 500 categories: once with a group that already holds them all
// (nothing added), once with a group that lacks half of them (each account
// adds its missing half). Beside them, the plain baseline of the same run:
// reading every name of the same account lists.
//
// Resolving the files of 200 members and counting them for every module
// kind; beside it, reading the 200 entries.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/resources/strings/ORVStrings.h"
#include "tests/app/group/document/MemberComptesTestSupport.h"
#include "tests/app/group/document/MemoryGroup.h"
#include "tests/framework/core/StringTestSupport.h"

namespace {

// Times the member-account work of a group on accounts built in memory, with small placeholder
// files on disk. One fixture opens ten filled accounts in a container for the checks and for
// reading names; the other only registers 200 members, for resolving and counting them. Each
// benchmark makes its own temporary folder, builds its fixture there and removes the folder at the
// end. Group and accounts take their names from the same two functions, so entry n is spelled
// alike on both sides.
constexpr int kComptes = 10;
constexpr int kTiers = 2000;
constexpr int kCategories = 500;
constexpr int kMembers = 200;

// The flag limits the installation to once per process, although each benchmark calls this and the
// library may call a benchmark several times.
void Strings()
{
    static bool installed = false;
    if (!installed)
        ORVInstallApplicationStringTable();
    installed = true;
}

std::filesystem::path Folder(const std::string& name)
{
    // The clock reading keeps folders of separate calls apart; should the name exist already, its
    // old content is removed first.
    const auto folder =
        std::filesystem::temp_directory_path() /
        ("orv-bench-" + name + "-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

std::string TiersName(int n)
{
    return "Tiers " + std::to_string(n);
}

std::string CategorieName(int n)
{
    // The hexadecimal escape ends at the g, which is not a hexadecimal digit; a letter from a to f
    // there would be read as part of it.
    return "Cat\x8Egorie " + std::to_string(n);
}

// A group of 10 member accounts, opened without the group's own check, and
// the group's lists holding every `step`-th entry of the accounts' lists.
struct CheckedGroup {
    // A step of 1 gives the group the full lists. A step of 2 gives it entries 0, 2, 4 and so on:
    // 1,000 of the 2,000 third parties and 250 of the 500 categories. The accounts get the full
    // lists in both cases.
    explicit CheckedGroup(const std::filesystem::path& folder, int step)
    {
        group = std::make_unique<MemoryGroup>(storage);
        group->groupFile = CPFileSpec(folder / "Groupe.grp");
        group->GetDevises().AddResource(1, PStr("EUR"), Devise(), nullptr);
        auto tiers = std::make_unique<UserTiers>();
        Categorie categorie;
        for (int n = 0; n < kTiers; n += step)
            group->GetTiers().AddResource(static_cast<short>(n + 1), PStr(TiersName(n)), tiers.get(), sizeof(UserTiers),
                                          nullptr);
        for (int n = 0; n < kCategories; n += step)
            group->GetCategories().AddResource(static_cast<short>(n + 1), PStr(CategorieName(n)), categorie, nullptr);

        container = std::make_unique<MemberContainer>(nullptr);
        for (int c = 0; c < kComptes; ++c) {
            const auto path = folder / ("Compte " + std::to_string(c) + ".cpt");
            // The temporary stream closes at the end of the statement, so the file is complete on
            // disk before the group is given its path.
            std::ofstream(path) << "account";
            CPFileSpec file(path);
            group->AddCompte(file, 0);
            auto compte = std::make_unique<FakeMemberCompte>("Compte", file);
            for (int n = 0; n < kTiers; ++n)
                compte->GetTiers().AddResource(static_cast<short>(n + 1), PStr(TiersName(n)), tiers.get(),
                                               sizeof(UserTiers), nullptr);
            for (int n = 0; n < kCategories; ++n)
                compte->GetCategories().AddResource(static_cast<short>(n + 1), PStr(CategorieName(n)), &categorie,
                                                    sizeof categorie, nullptr);
            // The account is put under its path before OpenCompte is asked for the same file. The
            // cast below relies on getting back that very FakeMemberCompte.
            container->prepared[path.string()] = std::move(compte);
            ORVCompteDocumentInterface* opened = nullptr;
            container->OpenCompte(file, &opened, false, false);
            comptes.push_back(static_cast<FakeMemberCompte*>(opened));
        }
    }
    ~CheckedGroup()
    {
        // Destroying the container ends the accounts while the group still exists. The raw
        // pointers in comptes dangle from here on and must not be followed.
        container.reset();
        group.reset();
    }

    CPMemoryResourceStorage storage;
    std::unique_ptr<MemoryGroup> group;
    std::unique_ptr<MemberContainer> container;
    std::vector<FakeMemberCompte*> comptes;  // owned by the container
};

void BM_CheckComptesAllKnown(benchmark::State& state)
{
    Strings();
    const auto folder = Folder("known");
    // One fixture serves the whole loop, because a check that adds nothing leaves the group as it
    // was. The count after the loop verifies this for the third parties.
    CheckedGroup fixture(folder, 1);
    for (auto _ : state)
        fixture.group->CheckComptes();
    if (fixture.group->GetTiers().GetResourcesCount() != kTiers)
        state.SkipWithError("the group gained entries it already held");
    state.SetItemsProcessed(state.iterations() * kComptes * (kTiers + kCategories));
    std::filesystem::remove_all(folder);
}

void BM_CheckComptesHalfMissing(benchmark::State& state)
{
    Strings();
    const auto folder = Folder("missing");
    for (auto _ : state) {
        state.PauseTiming();
        // Rebuilt at each pass, since one check fills the group and the next would find nothing
        // missing. Building and destroying it take place with the clock stopped. The files are
        // rewritten under the same paths.
        auto fixture = std::make_unique<CheckedGroup>(folder, 2);
        state.ResumeTiming();
        fixture->group->CheckComptes();
        state.PauseTiming();
        // The ten accounts hold the same names, so the total is 2,000 only if each of the 1,000
        // missing ones was added once, not once per account.
        if (fixture->group->GetTiers().GetResourcesCount() != kTiers)
            state.SkipWithError("the group did not gain the missing third parties");
        fixture.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kComptes * (kTiers + kCategories));
    std::filesystem::remove_all(folder);
}

// Baseline: every name of the same account lists, read once.
void BM_ReadAccountNames(benchmark::State& state)
{
    Strings();
    const auto folder = Folder("names");
    CheckedGroup fixture(folder, 1);
    for (auto _ : state) {
        unsigned int total = 0;
        for (FakeMemberCompte* compte : fixture.comptes) {
            for (CPResourceSet* set : {&compte->GetTiers(), &compte->GetCategories()}) {
                for (short n = 1, count = set->GetResourcesCount(); n <= count; ++n) {
                    unsigned char name[256];
                    // Adds the length byte of the Pascal string, which makes the total depend on
                    // each name read. The buffer has room for that byte and 255 characters.
                    total += set->GetResourceName(set->GetNthResource(n, true), name)[0];
                }
            }
        }
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * kComptes * (kTiers + kCategories));
    std::filesystem::remove_all(folder);
}

// 200 members, every third out of the balances and every fifth out of the
// budget.
struct ManyMembers {
    // The storage is declared before the group, which is built on it, and so also outlives it.
    explicit ManyMembers(const std::filesystem::path& folder) : group(storage)
    {
        group.groupFile = CPFileSpec(folder / "Groupe.grp");
        for (int m = 0; m < kMembers; ++m) {
            const auto path = folder / ("Membre " + std::to_string(m) + ".cpt");
            std::ofstream(path) << "account";
            CPFileSpec file(path);
            group.AddCompte(file, 0);
        }
        // Positions start at 1 and are used once the 200 members are in place. The first test
        // meets 66 of them, the second 40; position 15 is the first to meet both.
        for (short position = 1; position <= kMembers; ++position) {
            if (position % 3 == 0)
                group.CheckModule(position, 3, false);
            if (position % 5 == 0)
                group.CheckModule(position, 8, false);
        }
    }

    CPMemoryResourceStorage storage;
    MemoryGroup group;
};

void BM_ResolveAndCountMembers(benchmark::State& state)
{
    Strings();
    const auto folder = Folder("members");
    ManyMembers members(folder);
    CPFileSpecArray files;
    for (auto _ : state) {
        int total = members.group.GetComptes(files, false);
        // One pass resolves the files once and then counts the members for 26 kinds, 0 to 25. The
        // rate below still takes the pass as 200 items, not 200 per kind.
        for (int kind = 0; kind <= 25; ++kind)
            total += members.group.GetNbOfComptes(static_cast<ModuleGlobal>(kind));
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * kMembers);
    std::filesystem::remove_all(folder);
}

// Baseline: the 200 entries, read once.
void BM_ReadMemberEntries(benchmark::State& state)
{
    Strings();
    const auto folder = Folder("entries");
    ManyMembers members(folder);
    ORVUserComptesSet& comptes = members.group.GetComptes();
    for (auto _ : state) {
        int total = 0;
        for (short n = 1; n <= kMembers; ++n) {
            UserCompte entry;
            comptes.GetResource(comptes.GetNthResource(n, true), &entry);
            // Using a field of the entry ties the result to each read.
            total += entry.solde;
        }
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * kMembers);
    std::filesystem::remove_all(folder);
}

}  // namespace

// The first three report 25,000 names a pass, 10 accounts times 2,500 entries, so their rates
// compare directly. The last two report 200 members a pass and compare only with each other.
BENCHMARK(BM_CheckComptesAllKnown)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CheckComptesHalfMissing)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadAccountNames)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ResolveAndCountMembers)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadMemberEntries)->Unit(benchmark::kMillisecond);
