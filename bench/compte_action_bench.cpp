// One undoable action of 60,000 modifications on an account of 60,000
// operations: doing it, undoing it and redoing it. Beside them, the plain
// baseline of the same run: the same 60,000 modifications stored straight
// through the account, with nothing recorded. Each step also runs on a
// quarter and a half of the operations, to show that it grows linearly.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "app/account/actions/ORVCompteAction.h"
#include "app/resources/strings/ORVStrings.h"
#include "tests/app/account/document/CompteTestSupport.h"
#include "tests/framework/core/StringTestSupport.h"

namespace {

// One lazily built account and one action handler serve all the benchmarks, so amounts changed by
// one run are still there for the next. The do, undo and redo runs each wrap the first
// state.range(0) positions in an action, hand it to the handler and time a single direction,
// keeping the other steps under a paused timer. The plain run walks the same positions but writes
// straight to the account, bypassing the handler.
constexpr int kOperations = 60000;

class ModifyAll : public ORVCompteAction {
public:
    ModifyAll(ORVCompte& compte, const std::vector<unsigned int>& positions, std::size_t count, double delta)
        : ORVCompteAction(0, 0, 0, 0, compte), mPositions(positions), mCount(count), mDelta(delta)
    {
    }

protected:
    bool RecordAction() override
    {
        Operation op;
        for (std::size_t i = 0; i < mCount; ++i) {
            const unsigned int position = mPositions[i];
            GetCompte().GetOperation(position, &op);
            op.montant = op.montant + mDelta;
            // This is the action's own ModifyOperation, not the account's; the plain run calls the
            // account's, and that is the difference being measured.
            ModifyOperation(position, op, false);
        }
        return true;
    }

private:
    // Held by reference: the vector must outlive the action, which the handler may keep after the
    // posting call returns.
    const std::vector<unsigned int>& mPositions;
    std::size_t mCount;
    double mDelta;
};

struct Bench {
    Bench()
    {
        ORVInstallApplicationStringTable();
        compte = std::make_unique<MemoryCompte>("Courant");
        for (int i = 0; i < kOperations; ++i) {
            Operation op;
            SetPascal(op.libelle, "Operation " + std::to_string(i));
            // Amounts run from 0 down to -49.99 and repeat every 5,000 operations: i = 5001 gives
            // -0.01.
            op.montant = -(i % 5000) / 100.0;
            op.status = static_cast<OpStatus>(i % 3);
            positions.push_back(compte->AddMemoryOperation(op));
        }
    }
    std::unique_ptr<MemoryCompte> compte;
    std::vector<unsigned int> positions;
    // Declared last, so destroyed first, while the account and positions its actions refer to
    // still exist.
    CPActionHandler handler{nullptr};
};

Bench& TheBench()
{
    static Bench bench;
    return bench;
}

void Report(benchmark::State& state, double modifications)
{
    // kIsRate divides the total by the measured time: 15,000 modifications over 10 iterations in
    // 0.5 s show as 300,000 per second.
    state.counters["modifications/s"] =
        benchmark::Counter(modifications * double(state.iterations()), benchmark::Counter::kIsRate);
}

std::unique_ptr<ModifyAll> MakeAction(Bench& bench, const benchmark::State& state)
{
    return std::make_unique<ModifyAll>(*bench.compte, bench.positions, std::size_t(state.range(0)), 1);
}

void BM_PlainModifications(benchmark::State& state)
{
    Bench& bench = TheBench();
    Operation op;
    for (auto _ : state) {
        for (const unsigned int position : bench.positions) {
            bench.compte->GetOperation(position, &op);
            op.montant = op.montant + 1;
            bench.compte->ModifyOperation(position, op);
        }
    }
    Report(state, kOperations);
}

void BM_DoAction(benchmark::State& state)
{
    Bench& bench = TheBench();
    for (auto _ : state) {
        if (!bench.handler.PostToDoAction(MakeAction(bench, state)))
            state.SkipWithError("the action failed");
        state.PauseTiming();
        bench.handler.ClearLastAction();
        state.ResumeTiming();
    }
    Report(state, double(state.range(0)));
}

void BM_UndoAction(benchmark::State& state)
{
    Bench& bench = TheBench();
    for (auto _ : state) {
        // An undo needs a done action, so each pass posts a fresh one off the clock.
        state.PauseTiming();
        bench.handler.PostToDoAction(MakeAction(bench, state));
        state.ResumeTiming();
        if (!bench.handler.UndoLastAction())
            state.SkipWithError("undo failed");
    }
    Report(state, double(state.range(0)));
}

void BM_RedoAction(benchmark::State& state)
{
    Bench& bench = TheBench();
    // Done once before the loop; each pass then undoes it untimed and redoes it timed, leaving it
    // done for the next pass.
    bench.handler.PostToDoAction(MakeAction(bench, state));
    for (auto _ : state) {
        state.PauseTiming();
        bench.handler.UndoLastAction();
        state.ResumeTiming();
        if (!bench.handler.RedoLastAction())
            state.SkipWithError("redo failed");
    }
    bench.handler.ClearLastAction();
    Report(state, double(state.range(0)));
}

BENCHMARK(BM_PlainModifications)->Unit(benchmark::kMillisecond);
// The sizes are 15,000, 30,000 and 60,000, so linear cost shows as times that roughly double from
// one to the next.
BENCHMARK(BM_DoAction)->Arg(kOperations / 4)->Arg(kOperations / 2)->Arg(kOperations)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UndoAction)->Arg(kOperations / 4)->Arg(kOperations / 2)->Arg(kOperations)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RedoAction)->Arg(kOperations / 4)->Arg(kOperations / 2)->Arg(kOperations)->Unit(benchmark::kMillisecond);

}  // namespace
