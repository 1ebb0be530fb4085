#pragma once
// What the benchmarks over generated accounts share: the plain walk that
// stands beside each figure as its baseline, and the per-operation counters.

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>

#include "app/records/ORVOperation.h"

// The baseline: a walk over the operations and split lines of the accounts
// (a range of pointers to accounts), summing the amounts.
template <class Comptes>
double PlainWalk(const Comptes& comptes)
{
    double sum = 0;
    for (auto& compte : comptes) {
        Operation op;
        SousOperation line;
        unsigned int id = 0;
        unsigned int position = 0;
        for (bool more = compte->GetFirstOperation(&op, &id); more; more = compte->GetNextOperation(&op, &id)) {
            sum += op.montant - op.montantTva;
            if (op.sousOpsNbr > 0)
                for (bool l = compte->GetFirstSousOperation(op, &line, &position); l;
                     l = compte->GetNextSousOperation(op, &line, &position))
                    sum += line.montant;
        }
    }
    return sum;
}

inline void SetOperationCounters(benchmark::State& state, std::size_t operations)
{
    state.SetItemsProcessed(state.iterations() * std::int64_t(operations));
    state.counters["operations"] = double(operations);
    state.counters["ns_per_operation"] = benchmark::Counter(
        double(operations), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
