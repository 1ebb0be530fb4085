// The schedule events of an account of 65,535 operations (two in three not
// pointed, all past the amount thresholds) whose real and final balances
// cross a threshold almost every day for five years: one walk over the
// operations, and each final crossing compared only with the events of its
// own day.

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>

#include "app/account/document/ORVCompteTotaux.h"
#include "app/records/ORVUserRecords.h"
#include "app/resources/strings/ORVStrings.h"
#include "tests/app/account/document/CompteTestSupport.h"
#include "tests/framework/core/StringTestSupport.h"

namespace {

constexpr int kOperations = 65535;
constexpr int kDays = 5 * 365;

class EcheancierCompte : public MemoryCompte {
public:
    using MemoryCompte::MemoryCompte;
    void GetEcheancierEvents(ORVUserEcheancierHeader* header, CPArray_T<ORVUserEcheancierItem>& items) override
    {
        ORVCompte::GetEcheancierEvents(header, items);
    }
};

struct Bench {
    Bench()
    {
        ORVInstallApplicationStringTable();
        compte = std::make_unique<EcheancierCompte>("Courant");
        std::mt19937 random(7);
        std::uniform_int_distribution<int> day(0, kDays - 1);
        std::uniform_int_distribution<int> cents(2500, 500000);
        const CPDate first = CPGetDate(1, 1, 2020);
        for (int i = 0; i < kOperations; ++i) {
            Operation op;
            SetPascal(op.libelle, "Operation " + std::to_string(i));
            op.date = first + CPDate(day(random)) * 86400;
            op.status = static_cast<OpStatus>(i % 3);
            op.datePointe = op.status == kOpPrevue ? 0 : op.date;
            op.montant = (i % 2 ? -1 : 1) * cents(random) / 100.0;
            compte->AddMemoryOperation(op);
        }
        // Real and final balances swinging between 2000 and -500: a crossing
        // of one threshold or the other every day, on the same days.
        ORVCompteTotaux& totaux = *compte->GetTotaux();
        for (TresorCumul* curve : {&totaux.GetReelTresorCumul(), &totaux.GetFinalTresorCumul()}) {
            curve->Clear();
            for (int d = 0; d < kDays; ++d)
                curve->AddMontant(first + CPDate(d) * 86400, d == 0 ? 2000 : d % 2 ? -2500 : 2500, false);
        }
    }
    std::unique_ptr<EcheancierCompte> compte;
};

Bench& Shared()
{
    static Bench bench;
    return bench;
}

void BM_EcheancierEvents(benchmark::State& state)
{
    Bench& bench = Shared();
    CPArray_T<ORVUserEcheancierItem> items;
    ORVUserEcheancierHeader header;
    for (auto _ : state) {
        bench.compte->GetEcheancierEvents(&header, items);
        benchmark::DoNotOptimize(items.GetNumItems());
    }
    state.counters["events"] = items.GetNumItems();
}
BENCHMARK(BM_EcheancierEvents)->Unit(benchmark::kMillisecond);

}  // namespace
