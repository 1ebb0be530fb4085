// Converting the amounts of a group of 10 accounts of 30,000 operations
// each (300,000 amounts), each account in its own currency at a
// coefficient other than 1, into the group's reference currency with
// DeviseToMontant; beside it, the plain baseline of the same run: the same
// amounts multiplied by their coefficient, without lookups or rounding.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>
#include <utility>
#include <vector>

#include "app/resources/strings/ORVStrings.h"
#include "tests/app/group/document/MemoryGroup.h"
#include "tests/framework/core/StringTestSupport.h"

namespace {

constexpr int kComptes = 10;
constexpr int kOperations = 30000;

struct Compte {
    DeviseCode devise;
    double coefficient;
    std::vector<double> amounts;
};

void Strings()
{
    static bool installed = false;
    if (!installed)
        ORVInstallApplicationStringTable();
    installed = true;
}

// The group's currencies: the euro as reference and one per account.
void AddDevises(MemoryGroup& group)
{
    Devise euro;
    group.GetDevises().AddResource(1, PStr("EUR"), euro, nullptr);
    for (int c = 0; c < kComptes; ++c) {
        char code[8];
        std::snprintf(code, sizeof code, "D%02d", c);
        Devise devise;
        devise.taux = 0.5 + 0.1234567 * (c + 1);
        devise.base = 1;
        group.GetDevises().AddResource(static_cast<short>(c + 2), PStr(code), devise, nullptr);
    }
}

std::vector<Compte> Comptes(MemoryGroup& group)
{
    std::mt19937 random(11);
    std::uniform_int_distribution<int> cents(-500000, 500000);
    std::vector<Compte> comptes;
    for (int c = 0; c < kComptes; ++c) {
        Compte compte;
        compte.devise = group.DeviseIdToCode(static_cast<short>(c + 2));
        compte.coefficient = group.GetDeviseCoeff(compte.devise);
        for (int o = 0; o < kOperations; ++o)
            compte.amounts.push_back(cents(random) / 100.0);
        comptes.push_back(std::move(compte));
    }
    return comptes;
}

void BM_DeviseToMontant(benchmark::State& state)
{
    Strings();
    CPMemoryResourceStorage storage;
    MemoryGroup group(storage);
    AddDevises(group);
    const std::vector<Compte> comptes = Comptes(group);
    for (auto _ : state) {
        double total = 0;
        for (const Compte& compte : comptes)
            for (double amount : compte.amounts)
                total += group.DeviseToMontant(compte.devise, amount);
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * kComptes * kOperations);
}

void BM_PlainProductBaseline(benchmark::State& state)
{
    Strings();
    CPMemoryResourceStorage storage;
    MemoryGroup group(storage);
    AddDevises(group);
    const std::vector<Compte> comptes = Comptes(group);
    for (auto _ : state) {
        double total = 0;
        for (const Compte& compte : comptes)
            for (double amount : compte.amounts)
                total += amount * compte.coefficient;
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * kComptes * kOperations);
}

}  // namespace

BENCHMARK(BM_DeviseToMontant)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainProductBaseline)->Unit(benchmark::kMillisecond);
