// The micro-entrepreneur's figures over a group of 10 professional accounts
// of 30,000 operations each over two years, a tenth of them with two split
// lines, on the fixed categories (sales, services, purchases, contributions)
// and others: one whole calculation, and the cached answer of the model.
// Beside them, the plain walk of the same operations and split lines. The
// calculation should stay well under a second.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/business/microenterprise/ORVUserSynthese.h"
#include "app/records/ORVAutoEntPrefs.h"
#include "app/resources/strings/ORVStrings.h"
#include "tests/app/business/bookkeeping/ReportsTestSupport.h"

namespace {

constexpr int kComptes = 10;
constexpr int kOperations = 30000;

struct Bench {
    Bench()
    {
        ORVInstallApplicationStringTable();
        // The process ID in the name keeps two runs at the same time from sharing a folder, which
        // matters because the destructor deletes it whole.
        folder = std::filesystem::temp_directory_path() / ("orv-synthese-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        group = std::make_unique<MemoryGroup>(storage);
        container = std::make_unique<MemberContainer>(group.get());
        ORVUserAutoEntActivitePrefs activite;
        activite.dateCreation = CPGetDate(1, 2, 2015);
        activite.activiteCommerciale = 1;
        activite.prestationServicesBIC = 2;
        activite.periodiciteDeclaration = 1;
        activite.formationProfessionnelle = 1;
        group->SetPrefs(activite);
        // Position sets the ID: entry i becomes category i + 1 in each account. The split lines
        // below refer to IDs 2 and 7, here "706BIC" and "625", so reordering the table changes
        // what they fall on.
        const struct {
            TypeOfCategorie type;
            const char* number;
        } categories[] = {
            {kCategorieRecette, "700VEN"}, {kCategorieRecette, "706BIC"}, {kCategorieDepense, "600ACH"},
            {kCategorieDepense, "646SOC"}, {kCategorieDepense, "635TCH"}, {kCategorieDepense, "631FOR"},
            {kCategorieDepense, "625"},    {kCategorieDepense, "626"},    {kCategorieRecette, "706"},
            {kCategorieEpargne, ""},
        };
        const short count = static_cast<short>(std::size(categories));
        // A fixed seed repeats the same draws from run to run, so timings stay comparable. One
        // generator serves the ten accounts in turn, which gives them different operations.
        std::mt19937 random(11);
        for (int c = 0; c < kComptes; ++c) {
            const std::filesystem::path path = folder / ("Compte " + std::to_string(c));
            std::ofstream(path) << "account";
            CPFileSpec file(path);
            group->AddCompte(file, 0);
            auto made = std::make_unique<ReportCompte>("Compte " + std::to_string(c), file);
            // Taken before the move below. Moving the unique_ptr hands over the pointer and leaves
            // the object where it is, so the reference stays good for the rest of the loop.
            ReportCompte& compte = *made;
            container->prepared[file.GetUtf8Path()] = std::move(made);
            for (short id = 1; id <= count; ++id) {
                Categorie categorie;
                categorie.type = categories[id - 1].type;
                SetPascal(categorie.noCompte, categories[id - 1].number);
                compte.GetCategories().AddResource(id, PStr("Categorie " + std::to_string(id)).bytes, &categorie,
                                                   sizeof categorie, nullptr);
            }
            for (int n = 0; n < kOperations; ++n) {
                const short categorie = static_cast<short>(1 + random() % count);
                const bool receipt = categories[categorie - 1].type == kCategorieRecette;
                // The offset is in seconds and stays under 730 days, so dates run from 1 January
                // 2024 to 30 December 2025. Amounts go from 10 to 1009.99, positive for a receipt
                // category and negative for the others, savings included.
                Operation op = ReportCompte::Op(CPGetDate(1, 1, 2024) + CPDate(random() % (730 * 86400)),
                                                (receipt ? 1 : -1) * (10 + double(random() % 100000) / 100),
                                                "Operation", categorie);
                op.mois = CPGetMonth(op.date);
                // Status and clearing date follow separate cycles so that they mix: operation 4 is
                // kOpPointee with a date, 3 is kOpEngagee without one, and 12 is kOpEngagee with
                // one.
                op.status = n % 3 ? kOpPointee : kOpEngagee;
                if (n % 4 == 0)
                    op.datePointe = op.date + CPDate(3 * 86400);
                std::vector<SousOperation> lines;
                if (n % 10 == 0) {
                    // Each line takes a quarter of the amount, so an operation of 100 carries two
                    // lines of 25 that cover half of it. They keep the operation's sign whatever
                    // their own category's type.
                    lines.push_back(ReportCompte::Split(op.montant / 4, "Ligne", 2));
                    lines.push_back(ReportCompte::Split(op.montant / 4, "Ligne", 7));
                    for (SousOperation& line : lines)
                        line.mois = op.mois;
                }
                compte.Add(op, std::move(lines));
            }
            short position = 0;
            group->GetCompteIndex(file, &position);
            group->OpenCompte(position, true, false);
            group->CheckModule(position, 12, true);
            comptes.push_back(&compte);
        }
    }
    ~Bench()
    {
        // The container was built on the group's address, so it goes first. Both go before the
        // folder holding their files is removed.
        container.reset();
        group.reset();
        gContainer = nullptr;
        // With an error code the removal reports failure without throwing, and an exception
        // leaving a destructor would end the program.
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    std::filesystem::path folder;
    // Declared before the group that is built on it, so it is destroyed after it.
    CPMemoryResourceStorage storage;
    std::unique_ptr<MemoryGroup> group;
    std::unique_ptr<MemberContainer> container;
    // Borrowed pointers: the accounts were handed to the container's prepared entries, and these
    // must not be used once it is reset.
    std::vector<ReportCompte*> comptes;
};

Bench& TheBench()
{
    static Bench bench;
    return bench;
}

void PlainWalkBaseline(benchmark::State& state)
{
    for (auto _ : state) {
        double sum = 0;
        // Split lines are added on top of their operation, so 100 with two lines of 25 counts as
        // 150. The sum measures the work of the walk and is not a balance.
        for (ReportCompte* compte : TheBench().comptes)
            compte->ForEachOperation(
                ORVWalkFields::kWhole, [&sum](const Operation& op) { sum += op.montant; },
                [&sum](const Operation&, const SousOperation& line) { sum += line.montant; });
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(PlainWalkBaseline)->Unit(benchmark::kMillisecond);

void SyntheseCalculate(benchmark::State& state)
{
    // Fetched before the loop, so that building the world on a first call stays out of the timing.
    Bench& bench = TheBench();
    ORVAutoEntSyntheseInfos infos;
    bool nonPointees = false;
    for (auto _ : state) {
        // A fixed date inside the operations' two years makes each run calculate the same thing,
        // whatever the day.
        ORVUserSynthese::sCalculate(*bench.group, nullptr, CPGetDate(15, 10, 2025), false, &infos, &nonPointees);
        // The record by its address: the benchmark library's DoNotOptimize of
        // a double may hand back another value.
        benchmark::DoNotOptimize(&infos);
        benchmark::ClobberMemory();
    }
    // The counters come from the last calculation and let a reader see that the figures did not
    // change along with the time.
    state.counters["ventesN"] = infos.totalN.ventes;
    state.counters["moisDeclaration"] = infos.moisDeclaration;
}
BENCHMARK(SyntheseCalculate)->Unit(benchmark::kMillisecond);

void SyntheseCachedInfos(benchmark::State& state)
{
    Bench& bench = TheBench();
    ORVUserSynthese synthese(*bench.group);
    ORVAutoEntSyntheseInfos infos;
    bool nonPointees = false;
    // This first call pays for the calculation before timing starts, leaving the loop to measure
    // the repeated answer.
    synthese.GetInfos(false, &infos, &nonPointees);
    for (auto _ : state) {
        synthese.GetInfos(false, &infos, &nonPointees);
        // The record by its address: the benchmark library's DoNotOptimize of
        // a double may hand back another value.
        benchmark::DoNotOptimize(&infos);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(SyntheseCachedInfos)->Unit(benchmark::kMicrosecond);

}  // namespace
