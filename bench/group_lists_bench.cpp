// The group's small lists.
//
// The securities list rebuilt over 10 open accounts of 500 securities each,
// then rebuilt again by one message of an account's securities set; beside
// it, the plain baseline of the same run: reading every name of the same
// securities.
//
// 2,000 categories of the four kinds sorted by kind and name; beside it,
// sorting the same (rank, name) pairs as std::string.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "app/resources/strings/ORVStrings.h"
#include "tests/app/group/document/MemoryGroup.h"
#include "tests/app/records/FakeCompte.h"

namespace {

constexpr int kComptes = 10;
constexpr int kTitres = 500;
constexpr int kCategories = 2000;

void Strings()
{
    static bool installed = false;
    if (!installed)
        ORVInstallApplicationStringTable();
    installed = true;
}

void SetName(unsigned char* name, const std::string& text)
{
    name[0] = static_cast<unsigned char>(text.size());
    std::copy(text.begin(), text.end(), name + 1);
}

std::vector<std::unique_ptr<FakeCompte>> Comptes()
{
    std::vector<std::unique_ptr<FakeCompte>> comptes;
    for (int c = 0; c < kComptes; ++c) {
        comptes.push_back(std::make_unique<FakeCompte>("Compte " + std::to_string(c)));
        for (short t = 1; t <= kTitres; ++t)
            FakeResourceLists::AddNamed(comptes.back()->GetTitres(), t, "Titre " + std::to_string(t));
    }
    return comptes;
}

void BM_TitresRebuildAndMessage(benchmark::State& state)
{
    Strings();
    std::vector<std::unique_ptr<FakeCompte>> comptes = Comptes();
    CPMemoryResourceStorage storage;
    MemoryGroup group(storage);
    group.titresComptes.emplace();
    for (auto& compte : comptes)
        group.titresComptes->push_back(compte.get());
    CPResourceSet& first = comptes.front()->GetTitres();
    for (auto _ : state) {
        group.GetTitres().Update();
        // Renaming a security to its own name sends one message.
        unsigned char name[256];
        first.SetResourceName(1, first.GetResourceName(1, name));
        benchmark::DoNotOptimize(group.GetTitres().GetResourcesCount());
    }
    state.SetItemsProcessed(state.iterations() * kComptes * kTitres * 2);
}
BENCHMARK(BM_TitresRebuildAndMessage)->Unit(benchmark::kMillisecond);

void BM_TitresBaselineReadNames(benchmark::State& state)
{
    std::vector<std::unique_ptr<FakeCompte>> comptes = Comptes();
    for (auto _ : state) {
        for (int pass = 0; pass < 2; ++pass)
            for (auto& compte : comptes) {
                CPResourceSet& titres = compte->GetTitres();
                for (short n = 1, count = titres.GetResourcesCount(); n <= count; ++n) {
                    unsigned char name[256];
                    benchmark::DoNotOptimize(titres.GetResourceName(titres.GetNthResource(n, true), name));
                }
            }
    }
    state.SetItemsProcessed(state.iterations() * kComptes * kTitres * 2);
}
BENCHMARK(BM_TitresBaselineReadNames)->Unit(benchmark::kMillisecond);

// Shuffled categories "Catégorie 00001" and on, of kinds 0 to 3 in turn.
std::vector<std::pair<TypeOfCategorie, std::string>> CategoriesOfAllKinds()
{
    std::vector<std::pair<TypeOfCategorie, std::string>> categories;
    for (int k = 1; k <= kCategories; ++k) {
        char text[64];
        std::snprintf(text, sizeof text, "Cat\x8Egorie %05d", k);
        categories.emplace_back(static_cast<TypeOfCategorie>(k % 4), text);
    }
    std::shuffle(categories.begin(), categories.end(), std::mt19937(11));
    return categories;
}

void BM_CategoriesSortByKindAndName(benchmark::State& state)
{
    Strings();
    const auto categories = CategoriesOfAllKinds();
    CPMemoryResourceStorage storage;
    MemoryGroup group(storage);
    unsigned char name[256];
    short id = 1;
    for (const auto& [type, text] : categories) {
        Categorie record;
        record.type = type;
        SetName(name, text);
        group.GetCategories().AddResource(id++, name, record, nullptr);
    }
    for (auto _ : state) {
        state.PauseTiming();
        // Back to a shuffled order, so each sort has work to do.
        group.GetCategories().MoveResourceTo(1, kCategories);
        for (short n = 1; n < kCategories; n += 2)
            group.GetCategories().MoveResourceTo(n, static_cast<short>(kCategories - n));
        state.ResumeTiming();
        group.GetCategories().SortResources();
    }
    state.SetItemsProcessed(state.iterations() * kCategories);
}
BENCHMARK(BM_CategoriesSortByKindAndName)->Unit(benchmark::kMillisecond);

void BM_CategoriesBaselineSortPairs(benchmark::State& state)
{
    const auto categories = CategoriesOfAllKinds();
    auto rank = [](TypeOfCategorie type) { return type == 2 ? 1 : type == 1 ? 2 : type == 3 ? 3 : 4; };
    for (auto _ : state) {
        std::vector<std::pair<int, std::string>> keys;
        keys.reserve(categories.size());
        for (const auto& [type, text] : categories)
            keys.emplace_back(rank(type), text);
        std::sort(keys.begin(), keys.end());
        benchmark::DoNotOptimize(keys.data());
    }
    state.SetItemsProcessed(state.iterations() * kCategories);
}
BENCHMARK(BM_CategoriesBaselineSortPairs)->Unit(benchmark::kMillisecond);

}  // namespace
