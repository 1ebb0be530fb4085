// The accounting lines of an account of 60,000 operations over a year, a
// third of them split in two lines on other categories, most reconciled,
// each with a category, a third party and a VAT rate: the double-entry
// lines of both passes (and of each pass alone) and the expense and receipt
// book lines. Beside them, two baselines: the plain walk of the same
// operations and split lines, and the appending of as many lines as both
// passes make to a new array, which is what holding the lines whole would
// cost; an export gathers them in the compact holder, as the passes here.
// Both passes should stay well under a second; the goal, printed met or
// missed at the end, is both passes within 20x the walk.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "app/business/bookkeeping/ORVExportComptable.h"
#include "framework/accounting/CPComptaEcritures.h"
#include "app/records/ORVCategorie.h"
#include "app/records/ORVComptaRecords.h"
#include "app/records/ORVCompteRecords.h"
#include "app/records/ORVUserTiers.h"
#include "app/resources/strings/ORVStrings.h"
#include "bench/GoalSupport.h"
#include "bench/OperationBenchSupport.h"
#include "framework/persistence/CPFormattedStream.h"
#include "framework/persistence/CPStream.h"
#include "tests/app/account/document/CompteTestSupport.h"
#include "tests/framework/core/StringTestSupport.h"

namespace {

constexpr int kOperations = 60000;
constexpr short kCategories = 20;  // receipts, expenses and two savings
constexpr short kTiers = 40;
constexpr short kAffectations = 5;
constexpr double kRates[] = {20, 10, 5.5};

const bool kGoals = BenchGoal("both passes of the entries generator within 20x the walk", "both_passes_ms", "walk_ms",
                              20);

// The milliseconds one iteration took, handed to the goals.
void Figure(benchmark::State& state, const char* name, std::chrono::steady_clock::duration spent)
{
    if (state.iterations() > 0)
        BenchFigure(name, std::chrono::duration<double, std::milli>(spent).count() / double(state.iterations()));
}

struct Bench {
    Bench()
    {
        ORVInstallApplicationStringTable();
        compte = std::make_unique<MemoryCompte>("Pro");
        compte->devise = ORVDeviseCode("EUR");
        for (short id = 1; id <= kCategories; ++id) {
            Categorie categorie;
            categorie.type = id <= 2 ? kCategorieEpargne : id % 2 ? kCategorieRecette : kCategorieDepense;
            SetPascal(categorie.noCompte, (categorie.type == kCategorieRecette ? "706" : "60") + std::to_string(id));
            AddListRecord(compte->GetCategories(), id, "Categorie " + std::to_string(id), categorie);
        }
        for (short id = 1; id <= kTiers; ++id) {
            UserTiers tiers;
            tiers.type = static_cast<TypeOfTiers>(id % 5 + 1);
            SetPascal(tiers.noCompte, (id % 2 ? "411T" : "401T") + std::to_string(id));
            AddListRecord(compte->GetTiers(), id, "Tiers " + std::to_string(id), tiers);
        }
        for (short id = 1; id <= 3; ++id) {
            TauxTVA rate;
            rate.taux = kRates[id - 1];
            SetPascal(rate.noCompte, "44571" + std::to_string(id));
            AddListRecord(compte->GetTVAs(), id, "TVA " + std::to_string(id), rate);
        }
        for (short id = 1; id <= kAffectations; ++id)
            AddListRecord(compte->GetAffectations(), id, "A" + std::to_string(id) + " Section " + std::to_string(id),
                          Affectation());

        for (int n = 0; n < kOperations; ++n) {
            Operation op;
            op.date = CPGetDate(static_cast<unsigned short>(1 + n % 28), static_cast<unsigned short>(1 + n % 12), 2024);
            SetPascal(op.libelle, "Facture " + std::to_string(n));
            op.categorie = static_cast<short>(1 + n % kCategories);
            op.tiers = static_cast<short>(1 + n % kTiers);
            op.tva = static_cast<short>(1 + n % 3);
            op.affectation = static_cast<short>(1 + n % kAffectations);
            op.montant = (n % 2 ? 1 : -1) * (10 + n % 1000);
            op.montantTva = op.montant * kRates[n % 3] / (100 + kRates[n % 3]);
            // One in ten still to reconcile, the others reconciled three days on.
            op.status = n % 10 == 0 ? kOpEngagee : kOpPointee;
            if (op.status == kOpPointee)
                op.datePointe = op.date + 3 * kCPSecondsPerDay;
            std::vector<SousOperation> lines;
            if (n % 3 == 0) {
                for (int l = 0; l < 2; ++l) {
                    SousOperation line(op);
                    SetPascal(line.libelle, "Ligne " + std::to_string(l));
                    line.categorie = static_cast<short>(1 + (n + l + 1) % kCategories);
                    line.tiers = op.tiers;
                    line.tva = op.tva;
                    line.montant = op.montant / 2;
                    line.montantTva = op.montantTva / 2;
                    lines.push_back(line);
                }
                op.sousOpsNbr = 2;
                op.montantSousOp = op.montant;
                op.montantTvaSousOp = op.montantTva;
            }
            compte->AddMemoryOperation(op, lines);
        }
        infos = ORVExportComptableInfos(false);
        infos.exportSelection = 0;
        infos.exportFrom = CPGetDate(1, 1, 2024);
        infos.exportUpto = CPGetDate(31, 12, 2024);
    }

    std::unique_ptr<MemoryCompte> compte;
    ORVExportComptableInfos infos;
};

Bench& TheBench()
{
    static Bench bench;
    return bench;
}

void PlainWalkBaseline(benchmark::State& state)
{
    const std::vector<MemoryCompte*> comptes{TheBench().compte.get()};
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        benchmark::DoNotOptimize(PlainWalk(comptes));
    Figure(state, "walk_ms", std::chrono::steady_clock::now() - start);
    SetOperationCounters(state, kOperations);
}
BENCHMARK(PlainWalkBaseline)->Unit(benchmark::kMillisecond);

// As many copies of one line as both passes make, appended one by one to a
// new array of whole lines.
void AppendBaseline(benchmark::State& state)
{
    Bench& bench = TheBench();
    unsigned int lines = 0;
    {
        CPArray_T<CPComptaEcriture> ecritures;
        CPHandleStream stream(true, true);
        CPTabCrStream report(&stream, true);
        ORVExportComptableEcritures(*bench.compte, nullptr, bench.infos, ecritures, report);
        lines = ecritures.GetNumItems();
    }
    const CPComptaEcriture line;
    for (auto _ : state) {
        CPArray_T<CPComptaEcriture> ecritures;
        for (unsigned int n = 0; n < lines; ++n)
            ecritures.AddItem(line);
        benchmark::DoNotOptimize(ecritures.GetNumItems());
        state.PauseTiming();
        ecritures.Clear();
        state.ResumeTiming();
    }
    state.counters["lines"] = lines;
    state.counters["MB"] = double(lines) * sizeof(CPComptaEcriture) / 1e6;
}
BENCHMARK(AppendBaseline)->Unit(benchmark::kMillisecond);

// The double-entry lines with the passes asked for, into a new holder and
// a new report each time, as an export gathers them.
void Ecritures(benchmark::State& state, bool achatVente, bool banque, const char* figure = nullptr)
{
    Bench& bench = TheBench();
    ORVExportComptableInfos infos = bench.infos;
    infos.exportAchatVente = achatVente;
    infos.exportBanque = banque;
    unsigned int lines = 0;
    unsigned int reportBytes = 0;
    std::chrono::steady_clock::duration spent{};
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        CPComptaEcritures ecritures;
        CPHandleStream stream(true, true);
        {
            CPTabCrStream report(&stream, true);
            benchmark::DoNotOptimize(ORVExportComptableEcritures(*bench.compte, nullptr, infos, ecritures, report));
        }
        lines = ecritures.GetNumItems();
        reportBytes = stream.GetLength();
        spent += std::chrono::steady_clock::now() - start;
        state.PauseTiming();
        ecritures.Clear();
        state.ResumeTiming();
    }
    if (figure)
        Figure(state, figure, spent);
    SetOperationCounters(state, kOperations);
    state.counters["lines"] = lines;
    state.counters["report_bytes"] = reportBytes;
}

void BothPasses(benchmark::State& state)
{
    Ecritures(state, true, true, "both_passes_ms");
}
BENCHMARK(BothPasses)->Unit(benchmark::kMillisecond);

void PurchasesAndSalesPass(benchmark::State& state)
{
    Ecritures(state, true, false);
}
BENCHMARK(PurchasesAndSalesPass)->Unit(benchmark::kMillisecond);

void BankPass(benchmark::State& state)
{
    Ecritures(state, false, true);
}
BENCHMARK(BankPass)->Unit(benchmark::kMillisecond);

void BookLines(benchmark::State& state)
{
    Bench& bench = TheBench();
    unsigned int lines = 0;
    for (auto _ : state) {
        CPArray_T<CPComptaDepenseRecette> lignes;
        CPHandleStream stream(true, true);
        {
            CPTabCrStream report(&stream, true);
            benchmark::DoNotOptimize(
                ORVExportComptableDepensesRecettes(*bench.compte, nullptr, bench.infos, lignes, report));
        }
        lines = lignes.GetNumItems();
    }
    SetOperationCounters(state, kOperations);
    state.counters["lines"] = lines;
}
BENCHMARK(BookLines)->Unit(benchmark::kMillisecond);

}  // namespace
