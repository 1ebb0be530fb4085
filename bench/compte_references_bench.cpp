// The reference-list walks of an account of 60,000 operations (one in ten
// split in three lines, 50 categories): whether a category nothing names is
// in use (the whole walk, split lines included) and the change of every
// reference of one category to another and back. Each is one pass over the
// operations, each operation's lines read by its number. Beside them, the
// plain baseline of the same run: one walk over the operations and their
// split lines summing their amounts.

#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/records/ORVCategorie.h"
#include "app/resources/strings/ORVStrings.h"
#include "bench/OperationBenchSupport.h"
#include "tests/app/account/document/CompteReferencesTestSupport.h"
#include "tests/framework/core/StringTestSupport.h"

namespace {

constexpr int kOperations = 60000;
constexpr short kCategories = 50;
constexpr short kUnused = kCategories + 1;

struct Bench {
    Bench()
    {
        ORVInstallApplicationStringTable();
        compte = std::make_unique<ReferencesCompte>("Courant");
        Categorie categorie;
        for (short id = 1; id <= kUnused; ++id) {
            PStr name("Categorie " + std::to_string(id));
            compte->GetCategories().AddResource(id, name.bytes, &categorie, sizeof categorie, nullptr);
        }
        std::mt19937 random(11);
        std::uniform_int_distribution<int> day(0, 5 * 365 - 1);
        std::uniform_int_distribution<int> category(1, kCategories);
        std::uniform_int_distribution<int> percent(0, 99);
        std::uniform_int_distribution<int> cents(1, 500000);
        const CPDate first = CPGetDate(1, 1, 2020);
        for (int i = 0; i < kOperations; ++i) {
            Operation op;
            op.date = first + CPDate(day(random)) * 86400;
            op.datePointe = 0;
            op.montant = -cents(random) / 100.0;
            op.categorie = short(category(random));
            std::vector<SousOperation> lines;
            if (percent(random) < 10) {
                for (int k = 0; k < 3; ++k) {
                    SousOperation line;
                    line.montant = op.montant / 3;
                    line.categorie = short(category(random));
                    lines.push_back(line);
                }
            }
            compte->AddWithLines(op, std::move(lines));
        }
    }

    std::unique_ptr<ReferencesCompte> compte;
};

Bench& Shared()
{
    static Bench bench;
    return bench;
}

void BM_PlainWalk(benchmark::State& state)
{
    std::vector<ReferencesCompte*> comptes{Shared().compte.get()};
    for (auto _ : state)
        benchmark::DoNotOptimize(PlainWalk(comptes));
    SetOperationCounters(state, kOperations);
}
BENCHMARK(BM_PlainWalk)->Unit(benchmark::kMillisecond);

void BM_CategorieIsUsed(benchmark::State& state)
{
    ReferencesCompte& compte = *Shared().compte;
    unsigned char where[256];
    for (auto _ : state)
        benchmark::DoNotOptimize(compte.CategorieIsUsed(kUnused, where));
    SetOperationCounters(state, kOperations);
}
BENCHMARK(BM_CategorieIsUsed)->Unit(benchmark::kMillisecond);

// Category 1 to the unused one and back: two changes per iteration, each
// storing about one operation in fifty.
void BM_ChangeCategorie(benchmark::State& state)
{
    ReferencesCompte& compte = *Shared().compte;
    for (auto _ : state) {
        compte.ChangeCategorie(1, kUnused);
        compte.ChangeCategorie(kUnused, 1);
    }
    SetOperationCounters(state, 2 * kOperations);
}
BENCHMARK(BM_ChangeCategorie)->Unit(benchmark::kMillisecond);

}  // namespace
