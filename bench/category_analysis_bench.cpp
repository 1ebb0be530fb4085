// The category-guessing grid over 10,000 everyday operations of the past
// year: 3125 combinations of weights, each ranking the categories of every
// operation's date. Beside it, the plain baseline of the same run: one walk
// of the account's operations reading their dates.

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>

#include "app/account/document/ORVCategoryAnalysis.h"
#include "app/records/ORVCategorie.h"
#include "app/records/ORVCompteRecords.h"
#include "app/resources/strings/ORVStrings.h"
#include "framework/core/CPDate.h"
#include "framework/persistence/CPFormattedStream.h"
#include "framework/persistence/CPStream.h"
#include "tests/app/account/document/CompteTestSupport.h"
#include "tests/framework/core/StringTestSupport.h"

namespace {

// Builds an in-memory account of six categories, one mode and 10,000 generated operations, which
// both benchmarks make anew before their loops so that only the analysis or the walk is timed. The
// string table is installed before the account is created. The generator's seed is fixed, so both
// benchmarks draw the same amounts, categories and day offsets, while the dates themselves follow
// the current day.
std::unique_ptr<MemoryCompte> MakeCompte()
{
    ORVInstallApplicationStringTable();
    auto compte = std::make_unique<MemoryCompte>("Courant");
    const char* names[] = {"Alimentaire", "Essence", "Loisirs", "Maison", "Restaurant", "Transport"};
    // The ids run from 1 to 6, the same range the operations draw their category from, so every
    // operation refers to a category that was added.
    for (short id = 1; id <= 6; ++id) {
        Categorie categorie;
        PStr name(names[id - 1]);
        compte->GetCategories().AddResource(id, name.bytes, &categorie, sizeof categorie, nullptr);
    }
    Mode mode;
    PStr cb("CB");
    compte->GetModes().AddResource(1, cb.bytes, &mode, sizeof mode, nullptr);
    std::mt19937 random(5);
    const CPDate today = CPGetDate();
    for (int n = 0; n < 10000; ++n) {
        Operation op;
        // Goes back 0 to 359 whole days from today, so no operation lies in the future.
        op.date = today - static_cast<CPDate>(random() % 360) * 86400;
        op.categorie = static_cast<short>(1 + random() % 6);
        op.mode = 1;
        // The draw is unsigned, so it is converted before the sign changes: 12345 gives -123.45.
        // Amounts run from -139.99 to zero.
        op.montant = -static_cast<double>(random() % 14000) / 100.0;
        SetPascal(op.libelle, "Achat " + std::to_string(n % 50));
        compte->AddMemoryOperation(op);
    }
    return compte;
}

void BM_CategoryGrid(benchmark::State& state)
{
    auto compte = MakeCompte();
    for (auto _ : state) {
        // A new stream for each iteration, so that the text of one grid does not pile up on the
        // last.
        CPHandleStream stream(true, true);
        CPTabCrStream text(&stream, true);
        compte->CategoryAnalysis().TestCategories(text);
        benchmark::DoNotOptimize(stream.GetLength());
    }
}
BENCHMARK(BM_CategoryGrid)->Unit(benchmark::kMillisecond);

void BM_OperationWalkBaseline(benchmark::State& state)
{
    auto compte = MakeCompte();
    for (auto _ : state) {
        Operation op;
        // The walk's cursor: GetFirstOperation sets it and GetNextOperation moves it on, so the
        // same variable must go to both.
        unsigned int position = 0;
        unsigned long sum = 0;
        for (bool more = compte->GetFirstOperation(&op, &position); more;
             more = compte->GetNextOperation(&op, &position))
            sum += op.date;
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_OperationWalkBaseline)->Unit(benchmark::kMillisecond);

}  // namespace
