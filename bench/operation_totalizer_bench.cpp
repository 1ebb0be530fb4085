// The operation totalizers at the size of large accounts: totals per
// assignment and month and per (category, assignment) pair, preloaded over
// an account of 60,000 operations and over a group of 10 accounts of 30,000,
// then one changed operation updated incrementally, 10,000 times (p50 and
// p99 of one update). Beside them, a plain walk over the same operations,
// measured in the same run.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/records/ORVOperation.h"
#include "bench/OperationBenchSupport.h"
#include "app/totals/ORVOperationTotalizer.h"
#include "framework/core/CPDate.h"
#include "tests/app/totals/TotalizerTestSupport.h"

namespace {

// The shape of the totals engine's benchmark accounts, with assignments.
struct CompteShape {
    int operations = 60000;
    int years = 10;
    int splitPercent = 20;  // operations with three split lines
    short categories = 200;
    short affectations = 50;
    unsigned int seed = 1;
};

// Operations in date order over the years of the shape: 10 % planned, 30 %
// committed, 60 % reconciled; a third with 20 % VAT; most in the budget
// month of their date, some a month either side.
void FillCompte(AnnouncingCompte& compte, const CompteShape& shape)
{
    for (short id = 1; id <= shape.affectations; ++id)
        FakeCompte::AddNamed(compte.GetAffectations(), id, "Affectation" + std::to_string(id));
    for (short id = 1; id <= shape.categories; ++id)
        FakeCompte::AddNamed(compte.GetCategories(), id, "Cat" + std::to_string(id));
    std::mt19937 random(shape.seed);
    std::uniform_int_distribution<int> percent(0, 99);
    std::uniform_int_distribution<int> cents(-150000, 40000);
    std::uniform_int_distribution<int> category(0, shape.categories);
    std::uniform_int_distribution<int> affectation(0, shape.affectations);
    const CPDate first = CPGetDate(1, 1, 2014);
    const long long days = 365LL * shape.years;
    for (int i = 0; i < shape.operations; ++i) {
        Operation op;
        op.date = first + static_cast<CPDate>(days * i / shape.operations) * kCPSecondsPerDay;
        const int status = percent(random);
        op.status = status < 10 ? kOpPrevue : status < 40 ? kOpEngagee : kOpPointee;
        op.montant = cents(random) / 100.0;
        op.montantTva = percent(random) < 33 ? op.montant / 6 : 0;
        op.categorie = short(category(random));
        op.affectation = short(affectation(random));
        const int shift = percent(random) < 10 ? (percent(random) < 50 ? 11 : 1) : 0;
        op.mois = static_cast<unsigned short>((CPGetMonth(op.date) - 1 + shift) % 12 + 1);
        std::vector<SousOperation> lines;
        if (percent(random) < shape.splitPercent)
            for (int k = 0; k < 3; ++k) {
                SousOperation line(op);
                line.montant = op.montant / 3;
                line.montantTva = op.montantTva / 3;
                line.categorie = short(category(random));
                line.affectation = short(affectation(random));
                line.mois = op.mois;
                lines.push_back(line);
            }
        compte.Add(op, std::move(lines));
    }
}

// One or more accounts and a totalizer of each kind over them; the pair
// totalizer covers the ten years.
struct Bench {
    Bench(int accounts, int operations)
    {
        std::vector<AnnouncingCompte*> all;
        for (int k = 0; k < accounts; ++k) {
            comptes.push_back(std::make_unique<AnnouncingCompte>());
            CompteShape shape;
            shape.operations = operations;
            shape.seed = 1 + unsigned(k);
            FillCompte(*comptes.back(), shape);
            all.push_back(comptes.back().get());
        }
        months = std::make_unique<AffectationsTotaux>(all);
        pairs = std::make_unique<BilanCroiseTotaux>(all);
        pairs->SetPeriod(1, 2014, 12, 2023);
    }
    std::size_t Operations() const
    {
        std::size_t n = 0;
        for (auto& compte : comptes)
            n += compte->Count();
        return n;
    }

    std::vector<std::unique_ptr<AnnouncingCompte>> comptes;
    std::unique_ptr<AffectationsTotaux> months;
    std::unique_ptr<BilanCroiseTotaux> pairs;
};

// Arguments: number of accounts, operations per account.
void PlainWalkOfAccounts(benchmark::State& state)
{
    Bench bench(int(state.range(0)), int(state.range(1)));
    for (auto _ : state)
        benchmark::DoNotOptimize(PlainWalk(bench.comptes));
    SetOperationCounters(state, bench.Operations());
}
BENCHMARK(PlainWalkOfAccounts)->Args({1, 60000})->Args({10, 30000})->Unit(benchmark::kMillisecond);

void PreloadMonthTotalizer(benchmark::State& state)
{
    Bench bench(int(state.range(0)), int(state.range(1)));
    for (auto _ : state)
        bench.months->Reload();
    SetOperationCounters(state, bench.Operations());
    state.counters["totals"] = bench.months->GetTotalItems().GetNumItems();
}
BENCHMARK(PreloadMonthTotalizer)->Args({1, 60000})->Args({10, 30000})->Unit(benchmark::kMillisecond);

void PreloadPairTotalizer(benchmark::State& state)
{
    Bench bench(int(state.range(0)), int(state.range(1)));
    for (auto _ : state)
        bench.pairs->Reload();
    SetOperationCounters(state, bench.Operations());
    state.counters["totals"] = bench.pairs->GetTotalItems().GetNumItems();
}
BENCHMARK(PreloadPairTotalizer)->Args({1, 60000})->Args({10, 30000})->Unit(benchmark::kMillisecond);

// 10,000 changes of one operation of the first account (amount, category,
// assignment, status, date and budget month), each followed by its
// incremental update; p50 and p99 of one update.
template <class Totalizer>
void MeasureChanges(benchmark::State& state, Bench& bench, Totalizer& totalizer)
{
    AnnouncingCompte& compte = *bench.comptes.front();
    std::vector<Operation> current;
    for (std::size_t i = 0; i < compte.Count(); ++i)
        current.push_back(compte.OperationAt(i));

    std::mt19937 random(7);
    std::uniform_int_distribution<std::size_t> any(0, current.size() - 1);
    std::uniform_int_distribution<int> percent(0, 99);
    std::uniform_int_distribution<int> cents(-150000, 40000);
    std::vector<double> micros;
    for (auto _ : state) {
        micros.clear();
        for (int n = 0; n < 10000; ++n) {
            const std::size_t index = any(random);
            const Operation before = current[index];
            Operation after = before;
            after.montant = cents(random) / 100.0;
            after.montantTva = before.montantTva == 0 ? 0 : after.montant / 6;
            after.categorie = short(percent(random) * 2 + 1);
            after.affectation = short(percent(random) / 2 + 1);
            after.status = OpStatus(percent(random) % 3);
            after.date = before.date - CPDate(percent(random) % 20) * kCPSecondsPerDay;
            after.mois = static_cast<unsigned short>(percent(random) % 12 + 1);
            const auto start = std::chrono::steady_clock::now();
            totalizer.ModifyOperation(compte, before, after);
            const auto stop = std::chrono::steady_clock::now();
            micros.push_back(std::chrono::duration<double, std::micro>(stop - start).count());
            current[index] = after;
        }
    }
    std::sort(micros.begin(), micros.end());
    state.counters["operations"] = double(bench.Operations());
    state.counters["totals"] = totalizer.GetTotalItems().GetNumItems();
    state.counters["p50_us"] = micros[micros.size() / 2];
    state.counters["p99_us"] = micros[micros.size() * 99 / 100];
    state.counters["max_us"] = micros.back();
}

void ChangeOneOperationInMonthTotalizer(benchmark::State& state)
{
    Bench bench(int(state.range(0)), int(state.range(1)));
    MeasureChanges(state, bench, *bench.months);
}
BENCHMARK(ChangeOneOperationInMonthTotalizer)
    ->Args({1, 60000})
    ->Args({10, 30000})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

void ChangeOneOperationInPairTotalizer(benchmark::State& state)
{
    Bench bench(int(state.range(0)), int(state.range(1)));
    MeasureChanges(state, bench, *bench.pairs);
}
BENCHMARK(ChangeOneOperationInPairTotalizer)
    ->Args({1, 60000})
    ->Args({10, 30000})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
