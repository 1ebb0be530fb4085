// A group file with 10 member accounts of 30,000 operations each over five years: opening
// the group, resolving its members' files, opening every account (by the
// totals image kept at its last closing, or by the full check), then the
// monthly totals by category across the ten accounts. Beside it, in the
// same run, a plain read of the same account files' bytes.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/files/ORV3UserPreferences.h"
#include "app/resources/strings/ORVStrings.h"
#include "app/totals/ORVTotaux.h"
#include "bench/FileBenchSupport.h"
#include "tests/app/files/OpenedCompte.h"
#include "tests/app/group/document/MemoryGroup.h"

namespace {

constexpr int kComptes = 10;
constexpr unsigned int kOperations = 30000;
constexpr int kCategories = 40;

// One account file of `kOperations` operations over five years, the three
// statuses and `kCategories` categories.
void WriteCompteFile(const CPFileSpec& file, unsigned int seed)
{
    std::mt19937 random(seed);
    WriteBenchCompteFile(file, kOperations, [&random](unsigned int, ORV3Operation& op, auto&) {
        op.montant = double(random() % 99700) / 100.0 - 450.0;
        op.status = static_cast<OpStatus>(random() % 3);
        op.categorie = static_cast<CPResID>(1 + random() % kCategories);
        const auto month = static_cast<unsigned short>(1 + random() % 12);
        op.date = CPGetDate(static_cast<unsigned short>(1 + random() % 28), month,
                            static_cast<unsigned short>(2021 + random() % 5));
        op.mois = month;
    });
}

// The totals engine of a group over its open member accounts; the
// reference sets are the first account's.
class GroupTotaux : public ORVTotaux {
public:
    explicit GroupTotaux(std::vector<ORV3Compte*> comptes) : mComptes(std::move(comptes)) {}

    CPResourceSet* GetCategories() override { return &mComptes.front()->GetCategories(); }
    CPResourceSet* GetAffectations() override { return &mComptes.front()->GetAffectations(); }
    CPResourceSet* GetModes() override { return &mComptes.front()->GetModes(); }
    CPResourceSet* GetPostes() override { return nullptr; }
    CPResourceSet* GetFilters() override { return nullptr; }
    ORVFiltreMasksInterface* GetFiltreMasks() override { return nullptr; }
    CPResourceSet* GetFiltersSets() override { return nullptr; }
    CPResourceSet* GetTitres() override { return &mComptes.front()->GetTitres(); }
    CPResourceSet* GetTiers() override { return &mComptes.front()->GetTiers(); }
    CPResourceSet* GetAffaires() override { return &mComptes.front()->GetAffaires(); }
    CPResourceSet* GetTauxTVA() override { return &mComptes.front()->GetTVAs(); }
    void UpdateReportValues() override
    {
        MontantSet sum;
        for (ORV3Compte* compte : mComptes) {
            MontantSet report;
            compte->GetReportValues(&report);
            sum.prevu += report.prevu;
            sum.engage += report.engage;
            sum.pointe += report.pointe;
        }
        SetReportValues(sum);
    }
    // The accounts share the first one's securities.
    using ORVTotaux::AddToTitreTotaux;
    void AddToTitreTotaux(ORVTotauxCompteInterface& compte, short titre, CPDate date, OpStatus status, bool achat,
                          double quantity, double amount, bool silent) override
    {
        ORVTotaux::AddToTitreTotaux(compte, titre, titre, date, status, achat, quantity, amount, silent);
    }
    void PreloadModules(const ORVTotauxModules& modules) override
    {
        BeforePreloadModules(modules);
        for (ORV3Compte* compte : mComptes)
            LoadCompte(compte->AsTotauxCompte(), modules, true, false);
        AfterPreloadModules(modules);
    }

private:
    std::vector<ORV3Compte*> mComptes;
};

// The group file and its ten account files in a folder of their own,
// removed at the end.
struct GroupFolder : BenchFolder {
    GroupFolder() : BenchFolder("orv-group-open-bench"), folder(path)
    {
        container = std::make_unique<BenchContainer>(CPFileSpec(folder / "app" / "Orvalis"));
        group = CPFileSpec(folder / "Groupe");
        for (int n = 0; n < kComptes; ++n) {
            comptes.emplace_back(folder / ("Compte " + std::to_string(n + 1)));
            WriteCompteFile(comptes.back(), unsigned(n));
        }
        CPFileSpec spec = group;
        auto document = std::make_unique<ORV3UserPreferences>(globals, *container, supervisor, spec);
        document->IUserPreferences(true, false, false, false, true);
        for (CPFileSpec& file : comptes)
            if (document->AddCompte(file, 0) == 0)
                throw std::runtime_error("member account not added");
        document->CloseFile();
    }
    const std::filesystem::path folder;
    MemoryGlobalPreferences globals;
    CPPlateformWindowOwnerSupervisor supervisor;
    std::unique_ptr<BenchContainer> container;
    CPFileSpec group;
    std::vector<CPFileSpec> comptes;
};

// What one opening holds: the group, its accounts and the engine.
struct OpenGroup {
    std::unique_ptr<ORV3UserPreferences> group;
    std::vector<std::unique_ptr<OpenedCompte>> comptes;
    std::unique_ptr<GroupTotaux> totaux;

    void Close()
    {
        totaux.reset();
        for (auto& compte : comptes)
            compte->CloseFile();
        comptes.clear();
        group->CloseFile();
        group.reset();
    }
};

OpenGroup OpenAndTotal(GroupFolder& folder, bool noImage)
{
    OpenGroup open;
    CPFileSpec spec = folder.group;
    open.group = std::make_unique<ORV3UserPreferences>(folder.globals, *folder.container, folder.supervisor, spec);
    open.group->IUserPreferences(false, false, false, false, true);
    CPFileSpecArray files;
    if (open.group->GetComptes(files, false) != kComptes)
        throw std::runtime_error("member accounts not resolved");
    std::vector<ORV3Compte*> comptes;
    for (CPFileSpec& file : files) {
        open.comptes.push_back(std::make_unique<OpenedCompte>(*folder.container, file, noImage));
        open.comptes.back()->ICompte(false, true, true, false);
        comptes.push_back(open.comptes.back().get());
    }
    open.totaux = std::make_unique<GroupTotaux>(std::move(comptes));
    open.totaux->LoadBilan();
    open.totaux->PreloadModule(kTotauxCategories);
    return open;
}

// Opens with the images, or (`noImage`) with a full check of every
// account: no image is written at closing, so every opening checks.
void OpenGroupAndTotal(benchmark::State& state, bool noImage)
{
    ORVInstallApplicationStringTable();
    GroupFolder folder;
    OpenAndTotal(folder, noImage).Close();  // the first closing leaves the images
    std::size_t entries = 0;
    for (auto _ : state) {
        OpenGroup open = OpenAndTotal(folder, noImage);
        entries = open.totaux->GetCategoriesTotaux().GetNumItems();
        state.PauseTiming();
        open.Close();
        state.ResumeTiming();
    }
    state.counters["operations"] = double(kComptes) * kOperations;
    state.counters["category_entries"] = double(entries);
}

void GroupOpenByImage(benchmark::State& state)
{
    OpenGroupAndTotal(state, false);
}
BENCHMARK(GroupOpenByImage)->Unit(benchmark::kMillisecond);

void GroupOpenByFullCheck(benchmark::State& state)
{
    OpenGroupAndTotal(state, true);
}
BENCHMARK(GroupOpenByFullCheck)->Unit(benchmark::kMillisecond);

void PlainReadOfTheAccountFiles(benchmark::State& state)
{
    ORVInstallApplicationStringTable();
    GroupFolder folder;
    std::size_t total = 0;
    for (auto _ : state) {
        total = 0;
        for (const CPFileSpec& file : folder.comptes) {
            std::ifstream in(file.GetPath(), std::ios::binary);
            std::vector<char> bytes(std::filesystem::file_size(file.GetPath()));
            in.read(bytes.data(), std::streamsize(bytes.size()));
            total += bytes.size();
            benchmark::DoNotOptimize(bytes.data());
        }
    }
    state.counters["MB"] = double(total) / 1e6;
}
BENCHMARK(PlainReadOfTheAccountFiles)->Unit(benchmark::kMillisecond);

}  // namespace
