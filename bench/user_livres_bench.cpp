// The receipts book over a group of 10 member accounts of 30,000
// operations each over a year, half of them receipts, a fifth of those
// reconciled a few days later: one pagination (select, sort by cash day,
// group by month, lay every page out), and the drawing of one page from its
// number. Beside them, the plain walk of the same operations. The
// pagination should stay well under a second.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/business/microenterprise/ORVUserLivres.h"
#include "app/resources/strings/ORVStrings.h"
#include "tests/app/business/bookkeeping/ReportsTestSupport.h"

namespace {

constexpr int kComptes = 10;
constexpr int kOperations = 30000;
// Odd numbers are receipts and even ones expenses, ten of each, which makes about half of the
// operations receipts.
constexpr short kCategories = 20;
constexpr Rect kPage{0, 0, 800, 600};

// The group, its opened accounts and the book's settings, shared by the three benchmarks. The
// constructor leaves the accounts filled and open; the destructor takes down the container, then
// the group, then the folder.
struct Bench {
    Bench()
    {
        ORVInstallApplicationStringTable();
        folder = std::filesystem::temp_directory_path() / ("orv-livres-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        group = std::make_unique<MemoryGroup>(storage);
        container = std::make_unique<MemberContainer>(group.get());
        // The fixed seed repeats the same operations at each run of the same build, so the page
        // and item counts stay comparable.
        std::mt19937 random(7);
        for (int c = 0; c < kComptes; ++c) {
            const std::filesystem::path path = folder / ("Compte " + std::to_string(c));
            std::ofstream(path) << "account";
            CPFileSpec file(path);
            group->AddCompte(file, 0);
            auto made = std::make_unique<ReportCompte>("Compte " + std::to_string(c), file);
            // The reference is taken before made is moved into the container. The account does not
            // move in memory, so it can still be filled through the reference afterwards.
            ReportCompte& compte = *made;
            container->prepared[file.GetUtf8Path()] = std::move(made);
            for (short id = 1; id <= kCategories; ++id) {
                Categorie categorie;
                categorie.type = id % 2 ? kCategorieRecette : kCategorieDepense;
                compte.GetCategories().AddResource(id, PStr("Categorie " + std::to_string(id)).bytes, &categorie,
                                                   sizeof categorie, nullptr);
            }
            for (int n = 0; n < kOperations; ++n) {
                const short categorie = static_cast<short>(1 + random() % kCategories);
                // The offset is in seconds and stays below 365 days, so the last possible date is
                // 30 December 2024, inside the period set below. The amount's sign follows the
                // category: for category 7 a draw of 25050 gives 10 + 250.50 = 260.50, for
                // category 8 the same draw gives -260.50.
                Operation op = ReportCompte::Op(CPGetDate(1, 1, 2024) + CPDate(random() % (365 * 86400)),
                                                (categorie % 2 ? 1 : -1) * (10 + double(random() % 100000) / 100),
                                                "Operation", categorie);
                // Goes by the operation's rank, not by chance: exactly 6,000 per account. Three
                // days later can pass the year's end: 30 December is reconciled on 2 January 2025,
                // after infos.fin.
                if (n % 5 == 0) {
                    op.status = kOpPointee;
                    op.datePointe = op.date + CPDate(3 * 86400);
                }
                compte.Add(op);
            }
            short position = 0;
            // OpenCompte takes a position in the group, so it is looked up from the file first.
            // The account is opened last, with its categories and operations in place.
            group->GetCompteIndex(file, &position);
            group->OpenCompte(position, true, false);
            comptes.push_back(&compte);
        }
        infos.debut = CPGetDate(1, 1, 2024);
        infos.fin = CPGetDate(31, 12, 2024);
        infos.whichComptes = 0;
    }
    ~Bench()
    {
        // The container was given the group's pointer, so it goes first.
        container.reset();
        group.reset();
        gContainer = nullptr;
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    std::filesystem::path folder;
    CPMemoryResourceStorage storage;
    std::unique_ptr<MemoryGroup> group;
    std::unique_ptr<MemberContainer> container;
    // Not owned: the container holds the accounts, so these pointers are good until it is reset.
    std::vector<ReportCompte*> comptes;
    ORVLivreComptesInfos infos;
    CPPrintFormat format;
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
        for (ReportCompte* compte : TheBench().comptes) {
            Operation op;
            unsigned int id = 0;
            // The id carries the place in the account from one call to the next, so it must not be
            // touched inside the loop. An account without operations would end it at once.
            for (bool more = compte->GetFirstOperation(&op, &id); more; more = compte->GetNextOperation(&op, &id))
                sum += op.montant;
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(PlainWalkBaseline)->Unit(benchmark::kMillisecond);

void LivreRecettesPaginate(benchmark::State& state)
{
    Bench& bench = TheBench();
    // One book serves all the passes, so its construction stays out of the time and each pass
    // paginates again over the same object.
    ORVUserLivreRecettes livre(*bench.group, bench.infos, bench.format);
    short pages = 0;
    for (auto _ : state) {
        // Paginate fills these, but the benchmark has no use for them; pages lives outside the
        // loop because the counter reads it at the end.
        short across = 0;
        bool acrossFirst = false;
        livre.Paginate(kPage, &across, &pages, &acrossFirst);
        benchmark::DoNotOptimize(pages);
    }
    state.counters["pages"] = pages;
    state.counters["items"] = double(livre.GetItems().size());
}
BENCHMARK(LivreRecettesPaginate)->Unit(benchmark::kMillisecond);

void LivreRecettesDrawLastPage(benchmark::State& state)
{
    Bench& bench = TheBench();
    ORVUserLivreRecettes livre(*bench.group, bench.infos, bench.format);
    short across = 0, pages = 0;
    bool acrossFirst = false;
    // Has to come before the document and the page, which are built from the page count it
    // returns; it is not part of the time measured.
    livre.Paginate(kPage, &across, &pages, &acrossFirst);
    CPPrintSession session(livre, bench.format);
    CPPrintDoc doc(session, bench.format, 1, pages, 1, pages);
    // With pages as its number this is the last page, the furthest from the start of the book.
    CPPrintPage page(session, doc, bench.format, pages, 1, pages);
    for (auto _ : state) {
        CPRecordingGraphicEnv env;
        livre.Print(doc, page, &env, kPage);
        // Reading the log's size keeps the drawing's result in use.
        benchmark::DoNotOptimize(env.Log().size());
    }
    state.counters["pages"] = pages;
}
BENCHMARK(LivreRecettesDrawLastPage)->Unit(benchmark::kMillisecond);

}  // namespace
