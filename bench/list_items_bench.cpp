// Grouping a large register and sorting a large invoices list, as the lists
// do each time they are shown.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <numeric>
#include <random>
#include <string>
#include <vector>

#include "app/records/ORVFacture.h"
#include "app/records/ORVListItems.h"
#include "tests/app/records/FakeUser.h"

namespace {

// Times the grouping of 100,000 random operations, the date grouping alone, and a two-key sort of
// 10,000 invoice headers. Data is drawn before each timed loop from generators with fixed seeds,
// so repeated calls draw the same sequence. Results go to DoNotOptimize to keep the measured work
// from being removed.
constexpr int kOperations = 100000;
constexpr int kFactures = 10000;
constexpr int kClients = 500;

std::vector<Operation> MakeOperations()
{
    std::mt19937 random(18);
    std::uniform_int_distribution<int> day(0, 4 * 365);
    std::uniform_int_distribution<int> month(1, 12);
    std::uniform_int_distribution<int> id(0, 40);
    // Dates run from 1,095 days before today to 365 days after it, so both past and future dates
    // are grouped. They move with the day of the run, unlike the random draws.
    const CPDate first = CPGetDate() - 3 * 365 * kCPSecondsPerDay;
    std::vector<Operation> operations(kOperations);
    for (Operation& op : operations) {
        op.date = first + static_cast<CPDate>(day(random)) * kCPSecondsPerDay;
        op.mois = static_cast<CPMonth>(month(random));
        op.categorie = static_cast<CPResID>(id(random));
    }
    return operations;
}

// The group of each operation on the date key and on the budget-month key,
// and whether it opens a new group.
void GroupOperations(benchmark::State& state)
{
    const std::vector<Operation> operations = MakeOperations();
    const Classement key = static_cast<Classement>(state.range(0));
    for (auto _ : state) {
        int groups = 0;
        ORVCompteListGroupPref previous;
        for (const Operation& op : operations) {
            const ORVCompteListGroupPref group(key, op, true);
            // Counts changes between neighbours, not distinct groups: the operations are unsorted,
            // so groups A, A, B, A add one at B and one again at the last A. The first operation
            // is compared with a default-constructed group.
            if (!ORVCompteListGroupPref::sEqualItems(group, previous, 0, nullptr))
                ++groups;
            previous = group;
        }
        benchmark::DoNotOptimize(groups);
    }
    state.SetItemsProcessed(state.iterations() * kOperations);
}
BENCHMARK(GroupOperations)->Arg(0)->Arg(6)->Unit(benchmark::kMillisecond);

void DateGroups(benchmark::State& state)
{
    const std::vector<Operation> operations = MakeOperations();
    for (auto _ : state) {
        // Being unsigned, the sum may wrap without harm; it only has to depend on each result.
        unsigned sum = 0;
        for (const Operation& op : operations)
            sum += GetDateGroup(op.date);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kOperations);
}
BENCHMARK(DateGroups)->Unit(benchmark::kMillisecond);

// Customer, then document date, as the invoices list sorts on two keys.
void SortFacturesByClientThenDate(benchmark::State& state)
{
    FakeUser group;
    // The 500 names are distinct but do not follow the identifiers: 1 is Client 919 and 2 is
    // Client 838.
    for (int i = 1; i <= kClients; ++i)
        FakeUser::AddNamed(group.GetTiers(), static_cast<short>(i), "Client " + std::to_string(i * 7919 % 1000));
    std::mt19937 random(4);
    // Zero is drawn too, though the customers added above start at 1, so a few headers name none
    // of them.
    std::uniform_int_distribution<int> client(0, kClients);
    std::uniform_int_distribution<int> day(0, 5 * 365);
    std::uniform_int_distribution<int> etat(1, 3);
    const CPDate first = CPGetDate(1, 1, 2019);
    std::vector<FactureHeader> headers(kFactures);
    for (FactureHeader& h : headers) {
        h.client = static_cast<CPResID>(client(random));
        h.etat = static_cast<EtatFacture>(etat(random));
        const CPDate date = first + static_cast<CPDate>(day(random)) * kCPSecondsPerDay;
        // With the three dates equal, the order does not depend on which of them the comparison
        // reads.
        h.date = h.date_devis = h.date_bl = date;
    }
    std::vector<int> order(headers.size());
    for (auto _ : state) {
        // Restores the order 0, 1, 2 before each sort; otherwise later passes would sort indices
        // already in order. The headers themselves never move.
        std::iota(order.begin(), order.end(), 0);
        std::sort(order.begin(), order.end(), [&](int a, int b) {
            std::int64_t result = FactureHeader::sCompare(group, headers[a], group, headers[b], 4);
            if (result == 0)
                result = FactureHeader::sCompare(group, headers[a], group, headers[b], 1);
            // Must be strictly less: std::sort needs false for equal elements. Headers equal on
            // both keys may end in either order.
            return result < 0;
        });
        benchmark::DoNotOptimize(order.data());
    }
    state.SetItemsProcessed(state.iterations() * kFactures);
}
BENCHMARK(SortFacturesByClientThenDate)->Unit(benchmark::kMillisecond);

}  // namespace
