// An account group's sets over a memory storage: building a group of 2,000
// categories, 300 budget items of 24 monthly values and 5,000 dictionary
// words, sorting the categories and the words, and closing it (every order
// record written); and 5,000 lookups by name in a list of 5,000 names. Each
// figure is printed beside a plain baseline of the same run: sorting the
// same names as std::string, and finding them in a hash map.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/resources/strings/ORVStrings.h"
#include "framework/persistence/CPSameName.h"
#include "tests/app/group/document/MemoryGroup.h"

namespace {

constexpr int kCategories = 2000;
constexpr int kPostes = 300;
constexpr int kMonths = 24;
constexpr int kWords = 5000;

// Shuffled names "<prefix> 00001" and on, so sorting has work to do.
std::vector<std::string> Names(const char* prefix, int count)
{
    std::vector<std::string> names;
    for (int k = 1; k <= count; ++k) {
        char text[64];
        std::snprintf(text, sizeof text, "%s %05d", prefix, k);
        names.push_back(text);
    }
    std::shuffle(names.begin(), names.end(), std::mt19937(7));
    return names;
}

void SetName(unsigned char* name, const std::string& text)
{
    name[0] = static_cast<unsigned char>(text.size());
    std::copy(text.begin(), text.end(), name + 1);
}

void Strings()
{
    static bool installed = false;
    if (!installed)
        ORVInstallApplicationStringTable();
    installed = true;
}

void BM_GroupBuildSortClose(benchmark::State& state)
{
    Strings();
    const std::vector<std::string> categories = Names("Cat\x8Egorie", kCategories);
    const std::vector<std::string> postes = Names("Poste", kPostes);
    const std::vector<std::string> words = Names("Mot", kWords);
    CPArray_T<BudgetItem> months;
    for (int k = 0; k < kMonths; ++k) {
        BudgetItem item(static_cast<unsigned short>(k % 12 + 1), static_cast<unsigned short>(2024 + k / 12));
        item.montant = 100.0 * k;
        months.AddItem(item);
    }
    for (auto _ : state) {
        CPMemoryResourceStorage storage{CPMacPowerPCEncoding()};
        MemoryGroup group(storage);
        unsigned char name[256];
        short id = 1;
        for (const std::string& text : categories) {
            SetName(name, text);
            group.GetCategories().AddResource(id++, name, Categorie(), nullptr);
        }
        id = 1;
        for (const std::string& text : postes) {
            SetName(name, text);
            group.GetPostes().AddResource(id++, name, Poste(), months, nullptr);
        }
        id = 1;
        for (const std::string& text : words) {
            SetName(name, text);
            group.GetDico().AddResource(id++, name, CPNullStruct(), nullptr);
        }
        group.GetCategories().SortResources();
        group.GetDico().SortResources();
        group.Close();
    }
}
BENCHMARK(BM_GroupBuildSortClose)->Unit(benchmark::kMillisecond);

// Baseline: the same names sorted as plain strings.
void BM_BaselineSortSameNames(benchmark::State& state)
{
    std::vector<std::string> all = Names("Cat\x8Egorie", kCategories);
    const std::vector<std::string> words = Names("Mot", kWords);
    all.insert(all.end(), words.begin(), words.end());
    for (auto _ : state) {
        std::vector<std::string> copy = all;
        std::sort(copy.begin(), copy.end());
        benchmark::DoNotOptimize(copy.data());
    }
}
BENCHMARK(BM_BaselineSortSameNames)->Unit(benchmark::kMillisecond);

struct Lookups {
    CPMemoryResourceStorage storage;
    CPResourceSet set{storage, 'TIER', kCPVariableSize};
    std::vector<std::string> exact;
    std::vector<std::string> otherCase;
    Lookups()
    {
        Strings();
        exact = Names("Mot", kWords);
        unsigned char name[256];
        short id = 1;
        for (const std::string& text : exact) {
            SetName(name, text);
            set.AddResource(id++, name, nullptr, 0, nullptr);
            std::string upper = text;
            std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
            otherCase.push_back(upper);
        }
    }
};

Lookups& SharedLookups()
{
    static Lookups lookups;
    return lookups;
}

// One lookup at a time: the exact spelling is found by the storage.
void BM_SameNameExactSpelling(benchmark::State& state)
{
    Lookups& l = SharedLookups();
    unsigned char name[256];
    for (auto _ : state)
        for (const std::string& text : l.exact) {
            SetName(name, text);
            benchmark::DoNotOptimize(CPFindSameName(l.set, name));
        }
    state.SetItemsProcessed(state.iterations() * kWords);
}
BENCHMARK(BM_SameNameExactSpelling)->Unit(benchmark::kMillisecond);

// One lookup at a time in another letter case: each walks the set.
void BM_SameNameOtherCaseOneByOne(benchmark::State& state)
{
    Lookups& l = SharedLookups();
    unsigned char name[256];
    for (auto _ : state)
        for (const std::string& text : l.otherCase) {
            SetName(name, text);
            benchmark::DoNotOptimize(CPFindSameName(l.set, name));
        }
    state.SetItemsProcessed(state.iterations() * kWords);
}
BENCHMARK(BM_SameNameOtherCaseOneByOne)->Unit(benchmark::kMillisecond)->Iterations(1);

// The lookup object: names folded once, then one folding per lookup.
void BM_SameNameOtherCaseWithLookup(benchmark::State& state)
{
    Lookups& l = SharedLookups();
    unsigned char name[256];
    for (auto _ : state) {
        CPSameNameLookup lookup(l.set);
        for (const std::string& text : l.otherCase) {
            SetName(name, text);
            benchmark::DoNotOptimize(lookup.Find(name));
        }
    }
    state.SetItemsProcessed(state.iterations() * kWords);
}
BENCHMARK(BM_SameNameOtherCaseWithLookup)->Unit(benchmark::kMillisecond);

// Baseline: the same names found in a hash map.
void BM_BaselineHashLookups(benchmark::State& state)
{
    Lookups& l = SharedLookups();
    std::unordered_map<std::string, short> map;
    short id = 1;
    for (const std::string& text : l.exact)
        map.emplace(text, id++);
    for (auto _ : state)
        for (const std::string& text : l.exact)
            benchmark::DoNotOptimize(map.find(text));
    state.SetItemsProcessed(state.iterations() * kWords);
}
BENCHMARK(BM_BaselineHashLookups)->Unit(benchmark::kMillisecond);

}  // namespace
