// The balance sheet of an account of 60,000 operations over 200 categories,
// shown over 24 months in mode 5 (the period, one and two years earlier):
// its first fill, and 1,000 modified operations each followed by one read
// of the sheet. Beside them, the plain baseline of the same run: the month
// arrays of every category read from the totals, with no table around them.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "app/account/analyses/ORVCompteBilan.h"
#include "app/account/analyses/ORVCompteBilanTable.h"
#include "app/account/document/ORVCompteTotaux.h"
#include "app/records/ORVCategorie.h"
#include "app/resources/strings/ORVStrings.h"
#include "bench/AnalysisBenchSupport.h"
#include "bench/RandomOperationsSupport.h"
#include "tests/app/account/document/CompteTestSupport.h"
#include "tests/framework/core/StringTestSupport.h"

namespace {

constexpr int kOperations = 60000;
constexpr short kCategories = 200;
constexpr int kChanges = 1000;

class BenchBilan : public ORVCompteBilan {
public:
    using ORVCompteBilan::ORVCompteBilan;
    CPMenuControlController* GetDeviseMenuControl() override { return nullptr; }
};

struct Bench {
    Bench() : compte(MakeAnalysisBenchCompte(kOperations, kCategories, -100, nullptr)) {}

    // A sheet over 2023 and 2024 in mode 5, not yet filled.
    std::unique_ptr<BenchBilan> MakeSheet()
    {
        auto sheet = std::make_unique<BenchBilan>(
            *compte, kBilanResultat, dynamic_cast<CPResourceSet_T<Categorie>&>(compte->GetCategories()), false);
        sheet->GetPeriod() = CPMonthPeriod(1, 2023, 12, 2024);
        sheet->SetShowObjectifs(true);
        sheet->SetDisplayMode(kBilanModePeriodesN2);
        return sheet;
    }

    std::unique_ptr<MemoryCompte> compte;
};

Bench& TheBench()
{
    static Bench bench;
    return bench;
}

double ReadSheet(ORVCompteBilan& sheet)
{
    return sheet.GetTable().GetNumTotal(25, 1, nullptr, nullptr, nullptr);
}

void PlainMonthArraysOfEveryCategory(benchmark::State& state)
{
    Bench& bench = TheBench();
    CPArray_T<CatTotalItem> months;
    ExtMontantSet total;
    for (auto _ : state) {
        double sum = 0;
        for (short id = 1; id <= kCategories; ++id)
            for (int back = 0; back < 3; ++back) {
                bench.compte->GetTotaux()->CategoriesTotauxToArray(id, 1, static_cast<unsigned short>(2023 - back), 12,
                                                                   static_cast<unsigned short>(2024 - back), months,
                                                                   &total);
                sum += total;
            }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(PlainMonthArraysOfEveryCategory)->Unit(benchmark::kMillisecond);

void FirstFillOfTheSheet(benchmark::State& state)
{
    Bench& bench = TheBench();
    TimeFirstReads(
        state, [&] { return bench.MakeSheet(); }, ReadSheet);
    state.counters["cells"] = double(kCategories) * (24 + 4) * 3;
}
BENCHMARK(FirstFillOfTheSheet)->Unit(benchmark::kMillisecond);

// Each modified operation is announced as the account does ('CPTE' 7),
// which the totals take in and the sheet hears as one stale mark; the read
// after it refills the sheet once.
void ThousandChangesEachFollowedByARead(benchmark::State& state)
{
    Bench& bench = TheBench();
    auto sheet = bench.MakeSheet();
    ReadSheet(*sheet);
    for (auto _ : state)
        ChangeOperationsEachFollowedByARead(*bench.compte, kChanges, [&] { return ReadSheet(*sheet); });
    state.counters["changes"] = kChanges;
}
BENCHMARK(ThousandChangesEachFollowedByARead)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
