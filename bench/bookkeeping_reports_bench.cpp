// The category and third party reports over a group of 10 member accounts
// of 30,000 operations each over a year, a third of them split in two
// lines, each with a category of 5 numbered families and a third party of
// the five kinds: one pagination (collect, sort, lay every page out) of
// each report, and the drawing of one page from its number. Beside them,
// the plain walk of the same operations and split lines, and a sort of as
// many plain keys. Each pagination should stay well under a second.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/business/bookkeeping/ORVCategoriesReport.h"
#include "app/business/bookkeeping/ORVTiersReport.h"
#include "app/resources/strings/ORVStrings.h"
#include "tests/app/business/bookkeeping/ReportsTestSupport.h"

namespace {

constexpr int kComptes = 10;
constexpr int kOperations = 30000;
constexpr short kFamilies = 5;
constexpr short kCategories = 20;
constexpr short kTiers = 40;
constexpr Rect kPage{0, 0, 800, 600};

// The data shared by all benchmarks below: a group with its lists, member accounts opened through
// the container, and the settings of both reports. Construction goes from lists to accounts to
// opening, since each step uses the one before.
struct Bench {
    Bench()
    {
        ORVInstallApplicationStringTable();
        // The process number keeps two runs at the same time from sharing, and then deleting, one
        // folder.
        folder = std::filesystem::temp_directory_path() / ("orv-reports-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        group = std::make_unique<MemoryGroup>(storage);
        container = std::make_unique<MemberContainer>(group.get());
        for (short id = 1; id <= kCategories; ++id) {
            Categorie categorie;
            // Odd numbers are receipts and even ones expenses, ten of each; category 1 gets
            // account 7061 and category 2 gets 602.
            categorie.type = id % 2 ? kCategorieRecette : kCategorieDepense;
            SetPascal(categorie.noCompte, (id % 2 ? "706" : "60") + std::to_string(id));
            group->GetCategories().AddResource(id, PStr("Categorie " + std::to_string(id)).bytes, &categorie,
                                               sizeof categorie, nullptr);
        }
        for (short id = 1; id <= kFamilies; ++id) {
            UserCatFamily family;
            // Families 1 to 5 get the accounts 69 down to 65, so their order by account is the
            // reverse of their order by number.
            SetPascal(family.noCompte, std::to_string(70 - id));
            group->GetCatFamilies().AddResource(short(100 + id), PStr("Famille " + std::to_string(id)).bytes,
                                                &family, sizeof family, nullptr);
        }
        // Runs once the families exist under 101 to 105. The remainder spreads the categories
        // evenly, four to a family: category 4 goes to 105 and category 5 to 101.
        for (short id = 1; id <= kCategories; ++id)
            group->GetCatFamilies().SetSupResourceID(id, short(100 + 1 + id % kFamilies));
        for (short id = 1; id <= kTiers; ++id) {
            UserTiers tiers;
            // The remainder plus one stays within 1 to 5, so each kind gets eight of the 40 third
            // parties.
            tiers.type = static_cast<TypeOfTiers>(id % 5 + 1);
            // Just seven accounts, 40 to 46, for 40 third parties, so several share the same one.
            SetPascal(tiers.noCompte, "4" + std::to_string(id % 7));
            group->GetTiers().AddResource(id, PStr("Tiers " + std::to_string(id)).bytes, &tiers, sizeof tiers,
                                          nullptr);
        }
        // Seeded once, outside the loop over the accounts: the accounts differ from one another,
        // yet the data is the same in each run of a build.
        std::mt19937 random(7);
        for (int c = 0; c < kComptes; ++c) {
            const std::filesystem::path path = folder / ("Compte " + std::to_string(c));
            // The temporary stream closes here, so the file exists with its content before the
            // group is given it.
            std::ofstream(path) << "account";
            CPFileSpec file(path);
            group->AddCompte(file, 0);
            auto made = std::make_unique<ReportCompte>("Compte " + std::to_string(c), file);
            ReportCompte& compte = *made;
            // Keyed by path and put in place before OpenCompte is called below. Moving the pointer
            // does not move the account, so the reference taken above stays valid.
            container->prepared[file.GetUtf8Path()] = std::move(made);
            // The account gets lists of its own with the same numbers and names as the group's, so
            // a category or third party number means the same in every account.
            for (short id = 1; id <= kCategories; ++id) {
                Categorie categorie;
                categorie.type = id % 2 ? kCategorieRecette : kCategorieDepense;
                compte.GetCategories().AddResource(id, PStr("Categorie " + std::to_string(id)).bytes, &categorie,
                                                   sizeof categorie, nullptr);
            }
            for (short id = 1; id <= kTiers; ++id) {
                UserTiers tiers;
                tiers.type = static_cast<TypeOfTiers>(id % 5 + 1);
                compte.GetTiers().AddResource(id, PStr("Tiers " + std::to_string(id)).bytes, &tiers, sizeof tiers,
                                              nullptr);
            }
            for (int n = 0; n < kOperations; ++n) {
                const short categorie = static_cast<short>(1 + random() % kCategories);
                // The date is a random second in the 365 days from 1 January, so it ends on 30
                // December at the latest and falls inside the period set for the reports. Amounts
                // run from 10.00 to 1009.99, positive for odd categories, the receipts, and
                // negative for the others.
                Operation op = ReportCompte::Op(CPGetDate(1, 1, 2024) + CPDate(random() % (365 * 86400)),
                                                (categorie % 2 ? 1 : -1) * (10 + double(random() % 100000) / 100),
                                                "Operation", categorie, static_cast<short>(1 + random() % kTiers));
                std::vector<SousOperation> lines;
                // 10,000 operations of each account are split into two halves that add up to the
                // whole. The lines take the next two categories, wrapping at 20: an operation in
                // category 7 gets lines in 8 and 9, one in 19 gets 20 and 1.
                if (n % 3 == 0)
                    for (int l = 0; l < 2; ++l)
                        lines.push_back(ReportCompte::Split(op.montant / 2, "Ligne",
                                                            static_cast<short>(1 + (categorie + l) % kCategories),
                                                            op.tiers));
                compte.Add(op, lines);
            }
            short position = 0;
            // Opening goes by position in the group, so the position is looked up from the file
            // first.
            group->GetCompteIndex(file, &position);
            group->OpenCompte(position, true, false);
            comptes.push_back(&compte);
        }
        // Here tiers is the member again; inside the loops above, a local record of that name
        // hides it.
        categories.debut = tiers.debut = CPGetDate(1, 1, 2024);
        categories.fin = tiers.fin = CPGetDate(31, 12, 2024);
        categories.whichComptes = tiers.whichComptes = 0;
    }
    // The container was given a pointer to the group, so it goes first, and the global pointer is
    // cleared after it. The error code overload keeps a failed removal from throwing out of a
    // destructor, which would end the program.
    ~Bench()
    {
        container.reset();
        group.reset();
        gContainer = nullptr;
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    std::filesystem::path folder;
    // Declared before the group built on it, so it is destroyed after the group, also when the
    // constructor throws halfway.
    CPMemoryResourceStorage storage;
    std::unique_ptr<MemoryGroup> group;
    std::unique_ptr<MemberContainer> container;
    // Plain pointers that own nothing: the accounts were handed to the container, so these must
    // not be used once it is gone.
    std::vector<ReportCompte*> comptes;
    ORVCategoriesReportInfos categories;
    ORVTiersReportInfos tiers;
    CPPrintFormat format;
};

// Built at the first call and kept to the end of the program, when its destructor removes the
// folder.
Bench& TheBench()
{
    static Bench bench;
    return bench;
}

// Counts one for each operation and one for each of its split lines: 30,000 + 2 x 10,000 = 50,000
// for an account, 500,000 for the ten.
std::size_t Lines()
{
    std::size_t lines = 0;
    for (ReportCompte* compte : TheBench().comptes)
        for (std::size_t n = 0; n < compte->Count(); ++n)
            lines += 1 + compte->LinesAt(n).size();
    return lines;
}

void PlainWalkBaseline(benchmark::State& state)
{
    for (auto _ : state) {
        double sum = 0;
        for (ReportCompte* compte : TheBench().comptes) {
            Operation op;
            unsigned int id = 0;
            // The identifier filled in by the first call is passed back to each next one and
            // carries the place in the walk, as does place in the inner loop.
            for (bool more = compte->GetFirstOperation(&op, &id); more; more = compte->GetNextOperation(&op, &id)) {
                // A split operation is added whole and again through its lines, so the sum is no
                // balance; it just makes the loop use every amount it reads.
                sum += op.montant;
                SousOperation line;
                unsigned int place = 0;
                for (bool split = compte->GetFirstSousOperation(op, &line, &place); split;
                     split = compte->GetNextSousOperation(op, &line, &place))
                    sum += line.montant;
            }
        }
        benchmark::DoNotOptimize(sum);
    }
    state.counters["lines"] = double(Lines());
}
BENCHMARK(PlainWalkBaseline)->Unit(benchmark::kMillisecond);

void PlainSortBaseline(benchmark::State& state)
{
    std::mt19937 random(3);
    // As many keys as the walk has operations and split lines, so the two baselines can be set
    // beside the same report.
    std::vector<unsigned long long> keys(Lines());
    for (auto& key : keys)
        key = random();
    for (auto _ : state) {
        // Sorting in place would leave later iterations a vector already in order, so each sorts a
        // new copy; the copying is part of the time.
        std::vector<unsigned long long> copy = keys;
        std::sort(copy.begin(), copy.end());
        benchmark::DoNotOptimize(copy.data());
    }
}
BENCHMARK(PlainSortBaseline)->Unit(benchmark::kMillisecond);

// The report type comes first because it cannot be deduced; the type of the settings follows from
// the argument.
template <class Report, class Infos>
void PaginateReport(benchmark::State& state, const Infos& infos)
{
    Bench& bench = TheBench();
    // One report serves all iterations and is paginated anew in each; the page and line counters
    // describe its state after the last one.
    Report report(*bench.group, infos, bench.format);
    short pages = 0;
    for (auto _ : state) {
        short across = 0;
        bool acrossFirst = false;
        report.Paginate(kPage, &across, &pages, &acrossFirst);
        benchmark::DoNotOptimize(pages);
    }
    state.counters["pages"] = pages;
    state.counters["lines"] = double(report.GetLines().size());
}

void CategoriesReportPaginate(benchmark::State& state)
{
    PaginateReport<ORVCategoriesReport>(state, TheBench().categories);
}
BENCHMARK(CategoriesReportPaginate)->Unit(benchmark::kMillisecond);

void TiersReportPaginate(benchmark::State& state)
{
    PaginateReport<ORVTiersReport>(state, TheBench().tiers);
}
BENCHMARK(TiersReportPaginate)->Unit(benchmark::kMillisecond);

// One page from the middle of the report, from its number alone.
void CategoriesReportMiddlePage(benchmark::State& state)
{
    Bench& bench = TheBench();
    ORVCategoriesReport report(*bench.group, bench.categories, bench.format);
    short across = 0, pages = 0;
    bool acrossFirst = false;
    // Done once before the loop: the number of pages is needed to choose the middle one, and its
    // cost must not count as drawing.
    report.Paginate(kPage, &across, &pages, &acrossFirst);
    CPPrintSession session(report, bench.format);
    CPPrintDoc doc(session, bench.format, 1, pages, 1, pages);
    // Stays within the report for any count from 1 up: 1 page gives page 1, 9 give page 5 and 10
    // give page 6.
    const short middle = static_cast<short>(pages / 2 + 1);
    for (auto _ : state) {
        CPPrintPage page(session, doc, bench.format, middle, 1, middle);
        // A new recorder for each iteration, so the log holds the drawing of one page and does not
        // grow from turn to turn.
        CPRecordingGraphicEnv env;
        report.PrintContents(doc, page, &env, kPage);
        benchmark::DoNotOptimize(env.Log().size());
    }
    state.counters["pages"] = pages;
}
BENCHMARK(CategoriesReportMiddlePage)->Unit(benchmark::kMicrosecond);

}  // namespace
