// The bank statements of an account of 60,000 operations over ten years,
// 50,000 of them reconciled over 600 statements: the preload (every
// operation through the hooks, the items sorted once) and the rebuild of
// the statements, then one reconciled operation changed through the
// module's hook (what it does on the account's 'CPTE' 7) and the lazy rebuild at the next read.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "app/account/treasury/ORVCompteReleves.h"
#include "app/resources/strings/ORVStrings.h"
#include "bench/RandomOperationsSupport.h"
#include "tests/app/account/document/CompteTestSupport.h"
#include "tests/framework/ui/CPRecordingHosts.h"

namespace {

constexpr int kOperations = 60000;
// Follows from kOperations, since five operations in six are reconciled: 60000 * 5 / 6. It feeds
// only a reported counter, so it must be changed by hand along with kOperations.
constexpr int kReconciled = 50000;
constexpr int kStatements = 600;
constexpr int kDays = 10 * 365;

// Supplies both menu controls as null, so the module runs without any menu.
class BenchReleves : public ORVCompteReleves {
public:
    using ORVCompteReleves::ORVCompteReleves;
    CPMenuControlController* GetDeviseMenuControl() override { return nullptr; }
    CPMenuControlController* GetDocumentPopUpMenuControl() override { return nullptr; }
};

struct Bench {
    Bench()
    {
        // The recording hosts go in before the account and the modules are made, and the
        // destructor puts the earlier factory back. As hosts is declared before compte, it is
        // destroyed after it.
        previousHosts = CPSetHostFactory(&hosts);
        ORVInstallApplicationStringTable();
        compte = std::make_unique<MemoryCompte>("Courant");
        int made = 0;
        const CPDate first = CPGetDate(1, 1, 2015);
        AddRandomOperations(*compte, kOperations, 50, first, kDays, 7,
                            [&](Operation& op, std::vector<SousOperation>&, std::mt19937&,
                                std::uniform_int_distribution<int>&, std::uniform_int_distribution<int>&) {
                                // Indexes 5, 11, 17 and so on stay unreconciled and get neither a
                                // reconciliation date nor a statement number.
                                if (made++ % 6 == 5) {
                                    op.status = kOpEngagee;
                                    return;
                                }
                                op.status = kOpPointee;
                                op.datePointe = op.date;
                                // Maps the day to a statement from 1 to 600, about six days each.
                                // Day 6 gives 3600 / 3650 = 0, so statement 1; day 7 gives 4200 /
                                // 3650 = 1, so statement 2; day 3649 gives 599 + 1 = 600. The
                                // multiplication must come before the integer division, or every
                                // day would give 1.
                                const int number = int((op.date - first) / 86400) * kStatements / kDays + 1;
                                const std::string text = std::to_string(number);
                                // A length byte followed by the digits, with no terminator:
                                // statement 42 is stored as 2, '4', '2'.
                                op.releve[0] = static_cast<unsigned char>(text.size());
                                text.copy(reinterpret_cast<char*>(op.releve + 1), text.size());
                            });
        compte->ICompte(false, true, false, false);
    }
    ~Bench() { CPSetHostFactory(previousHosts); }

    CPRecordingHostFactory hosts;
    CPHostFactory* previousHosts = nullptr;
    std::unique_ptr<MemoryCompte> compte;
};

Bench& TheBench()
{
    static Bench bench;
    return bench;
}

void RelevesPreloadAndRebuild(benchmark::State& state)
{
    Bench& bench = TheBench();
    unsigned int statements = 0;
    for (auto _ : state) {
        // A new module for each iteration makes every preload start from nothing; its construction
        // and destruction are timed as well.
        BenchReleves module(*bench.compte, false);
        module.Preload();
        module.Update();
        statements = module.GetNbOfReleves();
        benchmark::DoNotOptimize(statements);
    }
    state.counters["statements"] = statements;
    state.counters["items"] = kReconciled;
}
BENCHMARK(RelevesPreloadAndRebuild)->Unit(benchmark::kMillisecond);

void RelevesChangeOneOperationAndRebuild(benchmark::State& state)
{
    Bench& bench = TheBench();
    BenchReleves module(*bench.compte, false);
    module.Preload();
    module.Update();
    std::size_t next = 0;
    for (auto _ : state) {
        // 53 shares no factor with 60000, so the steps 0, 53, 106 and so on reach every index
        // before one repeats. The loop below moves on past unreconciled operations, and ends
        // because most are reconciled.
        auto* stored = &bench.compte->operations[next * 53 % kOperations];
        while (stored->second.status != kOpPointee)
            stored = &bench.compte->operations[++next * 53 % kOperations];
        ++next;
        Operation before = stored->second;
        Operation after = before;
        after.montant -= 1.25;
        // The change stays in the shared account, so an operation met again loses another 1.25.
        // Status and statement number are untouched, which keeps later picks and the grouping the
        // same.
        stored->second = after;
        // What the module hears of the account's 'CPTE' 7.
        module.ModifyOperation(stored->first, before, after);
        module.Update();
        benchmark::DoNotOptimize(module.GetNbOfReleves());
    }
}
BENCHMARK(RelevesChangeOneOperationAndRebuild)->Unit(benchmark::kMicrosecond);

}  // namespace
