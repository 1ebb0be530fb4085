// The journals, the general ledger and the trial balance over a group of
// 10 member accounts of 30,000 operations each over a year, reconciled:
// half of them booked straight to the bank, half through a third party in
// both passes. One pagination of each report (every account's entries
// gathered, merged, sorted and every page laid out), and the drawing of
// one page from its number. Beside them, the baselines: the plain walk of
// the same operations and the entries generator alone over every account,
// which each pagination runs once more (twice with the earlier entries),
// its lines taken one by one as the reports take them; beside it, the same
// lines held in arrays, as an export holds them.
// The cost of an operation should not grow with the book: each report's
// is measured over the full book and over a quarter of it (10 accounts of
// 7,500), each size in a process of its own forked from the same state,
// which makes its book, paginates each report once and then times three
// paginations of it (their median). The sizes run in pairs, the quarter
// then the full book, seven pairs; each pair gives the ratio of the costs.
// The goals, printed met or missed at the end: the entries generator within
// 15x the walk (the median of nine pairs, each a walk's time against the
// generator's just after), each report within 10x the generator, and each
// report's median ratio of a pair, the cost of an operation at 300,000 over
// that at 75,000, within 1.2x.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/business/bookkeeping/ORVExportComptable.h"
#include "app/business/bookkeeping/ORVUserBalance.h"
#include "app/business/bookkeeping/ORVUserJournaux.h"
#include "app/records/ORVCategorie.h"
#include "app/records/ORVComptaRecords.h"
#include "app/records/ORVUserTiers.h"
#include "app/resources/strings/ORVStrings.h"
#include "bench/GoalSupport.h"
#include "bench/OperationBenchSupport.h"
#include "framework/persistence/CPFormattedStream.h"
#include "framework/persistence/CPStream.h"
#include "tests/app/account/document/CompteTestSupport.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/framework/drawing/CPRecordingGraphicEnv.h"
#include "tests/system/MeasuredChildSupport.h"

namespace {

constexpr int kComptes = 10;
constexpr int kOperations = 30000;  // by account
constexpr int kSmallOperations = kOperations / 4;
constexpr int kRepetitions = 7;
constexpr int kSizePairs = 7;
constexpr int kPairs = 9;             // of the walk and the generator
constexpr int kWalksInAPair = 10;     // the walk's time of a pair: their mean
constexpr int kTimedPaginations = 3;  // in each size's process
constexpr short kCategories = 20;
constexpr short kTiers = 40;
constexpr Rect kPage{0, 0, 800, 600};

const bool kGoals = BenchMedianGoal("the entries generator within 15x the walk", "entries/walk", 15, kPairs, "x") &&
                    BenchGoal("the journals within 10x the generator", "journaux_ms", "entries_ms", 10) &&
                    BenchGoal("the general ledger within 10x the generator", "grand_livre_ms", "entries_ms", 10) &&
                    BenchGoal("the trial balance within 10x the generator", "balance_ms", "entries_ms", 10) &&
                    BenchMedianGoal("the journals' cost of an operation at 300k within 1.2x that at 75k",
                                    "journaux 300k/75k", 1.2, kSizePairs, "x") &&
                    BenchMedianGoal("the general ledger's cost of an operation at 300k within 1.2x that at 75k",
                                    "grand_livre 300k/75k", 1.2, kSizePairs, "x") &&
                    BenchMedianGoal("the trial balance's cost of an operation at 300k within 1.2x that at 75k",
                                    "balance 300k/75k", 1.2, kSizePairs, "x");

// The milliseconds one iteration took, handed to the goals.
void Figure(benchmark::State& state, const char* name, std::chrono::steady_clock::duration spent)
{
    if (state.iterations() > 0)
        BenchFigure(name, std::chrono::duration<double, std::milli>(spent).count() / double(state.iterations()));
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t half = values.size() / 2;
    return values.size() % 2 ? values[half] : (values[half - 1] + values[half]) / 2;
}

struct Bench {
    explicit Bench(int operations) : operations(operations)
    {
        ORVInstallApplicationStringTable();
        folder = std::filesystem::temp_directory_path() /
                 ("orv-compta-bench-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
        std::filesystem::create_directories(folder);
        group = std::make_unique<MemoryGroup>(storage);
        group->groupFile = CPFileSpec(folder / "Groupe.grp");
        gUserPrefs = &group->AsUserDocument();
        container = std::make_unique<MemberContainer>(group.get());
        for (int c = 0; c < kComptes; ++c) {
            const std::string name = "Pro" + std::to_string(c) + ".cpt";
            std::ofstream(folder / name) << "account";
            CPFileSpec file(folder / name);
            auto compte = std::make_unique<MemoryCompte>(name, file);
            short position = 0;
            group->GetCompteIndex(group->AddCompte(file, 0), &position);
            group->CheckModule(position, 12, true);
            for (short id = 1; id <= kCategories; ++id) {
                Categorie categorie;
                categorie.type = id % 2 ? kCategorieRecette : kCategorieDepense;
                categorie.dontExportTiers = id % 4 < 2;
                SetPascal(categorie.noCompte, (id % 2 ? "706" : "60") + std::to_string(id));
                AddListRecord(compte->GetCategories(), id, "Categorie " + std::to_string(id), categorie);
            }
            for (short id = 1; id <= kTiers; ++id) {
                UserTiers tiers;
                tiers.type = id % 2 ? kTiersClient : kTiersFournisseur;
                SetPascal(tiers.noCompte, (id % 2 ? "411T" : "401T") + std::to_string(id));
                AddListRecord(compte->GetTiers(), id, "Tiers " + std::to_string(id), tiers);
            }
            ORVExportComptableInfos own(false);
            SetPascal(own.compteBanque.numero, ("5120" + std::to_string(c)).c_str());
            compte->SetPrefs(own);
            for (int n = 0; n < operations; ++n) {
                Operation op;
                op.date = CPGetDate(static_cast<unsigned short>(1 + n % 28), static_cast<unsigned short>(1 + n % 12),
                                    2024);
                op.datePointe = op.date;
                op.status = kOpPointee;
                SetPascal(op.libelle, "Operation " + std::to_string(n));
                op.categorie = static_cast<short>(1 + n % kCategories);
                op.tiers = static_cast<short>(1 + n % kTiers);
                op.montant = (op.categorie % 2 ? 1 : -1) * (10 + n % 1000);
                compte->AddMemoryOperation(op, {});
            }
            // The stand-in account keeps a list of split lines by number;
            // its operations have none, and a stored account finds that an
            // operation has none from a flat table: the stand-in keeps no
            // empty list, so that its own search does not weigh in the
            // generator's figure (the plain walk reads no split lines of an
            // operation without any).
            std::erase_if(compte->sousOperations, [](const auto& entry) { return entry.second.empty(); });
            compte->reports = MontantSet(0, 0, 1000 + c);
            comptes.push_back(compte.get());
            compte.release()->ICompte(false, true, false, false);
        }
        infos = ORVExportComptableInfos(false);
        infos.exportSelection = 0;
        infos.exportFrom = CPGetDate(1, 1, 2024);
        infos.exportUpto = CPGetDate(31, 12, 2024);
        infos.whichComptes = 0;
    }
    ~Bench()
    {
        gUserPrefs = nullptr;
        container.reset();
        group.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    int operations;  // by account
    std::filesystem::path folder;
    CPMemoryResourceStorage storage;
    std::unique_ptr<MemoryGroup> group;
    std::unique_ptr<MemberContainer> container;
    std::vector<MemoryCompte*> comptes;
    ORVExportComptableInfos infos;
};

// The book of the benchmarks that share one. The group and its container
// stand as the program's while they live, so one book is made at a time.
std::unique_ptr<Bench>& HeldBench()
{
    static std::unique_ptr<Bench> bench;
    return bench;
}
Bench& TheBench()
{
    if (!HeldBench())
        HeldBench() = std::make_unique<Bench>(kOperations);
    return *HeldBench();
}

void PlainWalkBaseline(benchmark::State& state)
{
    TheBench();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        benchmark::DoNotOptimize(PlainWalk(TheBench().comptes));
    Figure(state, "walk_ms", std::chrono::steady_clock::now() - start);
    SetOperationCounters(state, kComptes * kOperations);
}
BENCHMARK(PlainWalkBaseline)->Unit(benchmark::kMillisecond);

// The entries of the period of every account, as each report gathers them:
// each line taken as it is made (here its amounts summed), none kept.
void EntriesBaseline(benchmark::State& state)
{
    Bench& bench = TheBench();
    unsigned int lines = 0;
    double sum = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        lines = 0;
        CPHandleStream stream(true, true);
        CPTabCrStream report(&stream, true);
        for (MemoryCompte* compte : bench.comptes)
            ORVExportComptableEcritures(
                *compte, nullptr, bench.infos,
                [&](const CPComptaEcriture& line) {
                    ++lines;
                    sum += line.debit - line.credit;
                },
                report);
        benchmark::DoNotOptimize(sum);
    }
    Figure(state, "entries_ms", std::chrono::steady_clock::now() - start);
    SetOperationCounters(state, kComptes * kOperations);
    state.counters["lines"] = lines;
}
BENCHMARK(EntriesBaseline)->Unit(benchmark::kMillisecond);

// The generator against the walk, in pairs run one after the other, the
// walk first: each pair gives the ratio of their times, so that the goal is
// judged on pairs measured on the machine as it then was.
void EntriesOverWalk(benchmark::State& state)
{
    Bench& bench = TheBench();
    const auto generate = [&] {
        double sum = 0;
        CPHandleStream stream(true, true);
        CPTabCrStream report(&stream, true);
        for (MemoryCompte* compte : bench.comptes)
            ORVExportComptableEcritures(
                *compte, nullptr, bench.infos, [&](const CPComptaEcriture& line) { sum += line.debit - line.credit; },
                report);
        benchmark::DoNotOptimize(sum);
    };
    generate();
    std::vector<double> ratios;
    for (auto _ : state) {
        for (int pair = 0; pair < kPairs; ++pair) {
            auto start = std::chrono::steady_clock::now();
            for (int walk = 0; walk < kWalksInAPair; ++walk)
                benchmark::DoNotOptimize(PlainWalk(bench.comptes));
            const double walkSeconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / kWalksInAPair;
            start = std::chrono::steady_clock::now();
            generate();
            const double entriesSeconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            ratios.push_back(entriesSeconds / walkSeconds);
            BenchRunFigure("entries/walk", ratios.back());
        }
    }
    state.counters["x walk (median)"] = Median(ratios);
}
BENCHMARK(EntriesOverWalk)->Iterations(1)->Unit(benchmark::kMillisecond);

// The same entries held, each account's in an array, as an export holds
// the lines it writes.
void EntriesHeld(benchmark::State& state)
{
    Bench& bench = TheBench();
    unsigned int lines = 0;
    for (auto _ : state) {
        lines = 0;
        CPHandleStream stream(true, true);
        CPTabCrStream report(&stream, true);
        for (MemoryCompte* compte : bench.comptes) {
            CPArray_T<CPComptaEcriture> ecritures;
            ORVExportComptableEcritures(*compte, nullptr, bench.infos, ecritures, report);
            lines += ecritures.GetNumItems();
        }
    }
    SetOperationCounters(state, kComptes * kOperations);
    state.counters["lines"] = lines;
}
BENCHMARK(EntriesHeld)->Unit(benchmark::kMillisecond);

// A pagination of the report over the full book, the report paginated
// once before: the figures are those of a report paginated again.
// `figure` takes the milliseconds of one.
template <class Report>
void Paginate(benchmark::State& state, const char* figure)
{
    Bench& bench = TheBench();
    CPPrintFormat format;
    Report report(*bench.group, bench.infos, format);
    short pages = 0;
    {
        short across = 0;
        bool order = false;
        report.Paginate(kPage, &across, &pages, &order);
    }
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        short across = 0;
        bool order = false;
        report.Paginate(kPage, &across, &pages, &order);
        benchmark::DoNotOptimize(pages);
    }
    Figure(state, figure, std::chrono::steady_clock::now() - start);
    SetOperationCounters(state, std::size_t(kComptes) * kOperations);
    state.counters["pages"] = pages;
}
void PaginateJournaux(benchmark::State& state)
{
    Paginate<ORVUserJournaux>(state, "journaux_ms");
}
void PaginateGrandLivre(benchmark::State& state)
{
    Paginate<ORVUserGrandLivre>(state, "grand_livre_ms");
}
void PaginateBalance(benchmark::State& state)
{
    Paginate<ORVUserBalance>(state, "balance_ms");
}
BENCHMARK(PaginateJournaux)->Repetitions(kRepetitions)->Unit(benchmark::kMillisecond);
BENCHMARK(PaginateGrandLivre)->Repetitions(kRepetitions)->Unit(benchmark::kMillisecond);
BENCHMARK(PaginateBalance)->Repetitions(kRepetitions)->Unit(benchmark::kMillisecond);

// One page in the middle of the journals, drawn from its number.
void DrawJournauxPage(benchmark::State& state)
{
    Bench& bench = TheBench();
    CPPrintFormat format;
    ORVUserJournaux report(*bench.group, bench.infos, format);
    short across = 0, pages = 0;
    bool order = false;
    report.Paginate(kPage, &across, &pages, &order);
    CPPrintSession session(report, format);
    CPPrintDoc doc(session, format, 1, pages, 1, pages);
    const short middle = static_cast<short>(pages / 2 + 1);
    for (auto _ : state) {
        CPPrintPage page(session, doc, format, middle, 1, middle);
        CPRecordingGraphicEnv env;
        report.Print(doc, page, &env, kPage);
        benchmark::DoNotOptimize(env.Log().size());
    }
    state.counters["pages"] = pages;
}
BENCHMARK(DrawJournauxPage)->Unit(benchmark::kMillisecond);

// The reports in the order each size's process paginates them.
constexpr std::array<const char*, 3> kReportNames{"journaux", "grand_livre", "balance"};

// The median cost of an operation, in nanoseconds, of the report's
// pagination over the book, the report paginated once before; then the
// same for each report over a book of `operations` by account.
template <class Report>
double CostOfAnOperation(Bench& bench)
{
    CPPrintFormat format;
    Report report(*bench.group, bench.infos, format);
    short across = 0, pages = 0;
    bool order = false;
    report.Paginate(kPage, &across, &pages, &order);
    std::vector<double> costs;
    for (int run = 0; run < kTimedPaginations; ++run) {
        const auto start = std::chrono::steady_clock::now();
        report.Paginate(kPage, &across, &pages, &order);
        costs.push_back(std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count() /
                        (double(kComptes) * bench.operations));
    }
    return Median(costs);
}
std::array<double, 3> CostsOfAnOperation(int operations)
{
    Bench bench(operations);
    return {CostOfAnOperation<ORVUserJournaux>(bench), CostOfAnOperation<ORVUserGrandLivre>(bench),
            CostOfAnOperation<ORVUserBalance>(bench)};
}

// The cost of an operation at both sizes, pair after pair, each size in a
// process of its own started from this same state: the shared book is let
// go first, so that neither size finds the other's or the benchmarks'
// memory in its heap.
void CostOfAnOperationBySize(benchmark::State& state)
{
    HeldBench().reset();
    std::array<std::vector<double>, 3> small, full;
    for (auto _ : state) {
        for (int pair = 0; pair < kSizePairs; ++pair) {
            std::array<double, 3> smallCosts{}, fullCosts{};
            if (!MeasureInChildProcess<3>([] { return CostsOfAnOperation(kSmallOperations); }, &smallCosts) ||
                !MeasureInChildProcess<3>([] { return CostsOfAnOperation(kOperations); }, &fullCosts)) {
                state.SkipWithError("a size's process did not hand its figures");
                return;
            }
            for (std::size_t r = 0; r < kReportNames.size(); ++r) {
                small[r].push_back(smallCosts[r]);
                full[r].push_back(fullCosts[r]);
                BenchRunFigure(std::string(kReportNames[r]) + " 300k/75k", fullCosts[r] / smallCosts[r]);
            }
        }
    }
    for (std::size_t r = 0; r < kReportNames.size(); ++r) {
        state.counters[std::string(kReportNames[r]) + "_75k_ns"] = Median(small[r]);
        state.counters[std::string(kReportNames[r]) + "_300k_ns"] = Median(full[r]);
    }
}
BENCHMARK(CostOfAnOperationBySize)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
