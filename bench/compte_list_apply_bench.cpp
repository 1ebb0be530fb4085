// A category applied from the register to every line of an account of
// 30,000 operations, each with one split line (60,000 selected lines):
// the apply action as the register's column menu posts it. Beside it, the
// plain baseline of the same run: the same 60,000 records changed straight
// through the account, with nothing recorded. The action also runs on a
// quarter and a half of the lines, to show that it grows linearly.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "app/account/actions/ORVCompteListApplyActions.h"
#include "app/resources/strings/ORVStrings.h"
#include "tests/app/account/actions/FakeCompteRegister.h"
#include "tests/app/account/document/CompteTestSupport.h"
#include "tests/framework/core/CPRecordingDialogs.h"
#include "tests/framework/core/StringTestSupport.h"

namespace {

constexpr int kOperations = 30000;

struct Bench {
    Bench()
    {
        ORVInstallApplicationStringTable();
        compte = std::make_unique<MemoryCompte>("Courant");
        for (int i = 0; i < kOperations; ++i) {
            Operation op;
            SetPascal(op.libelle, "Operation " + std::to_string(i));
            op.montant = -(i % 5000) / 100.0;
            SousOperation line;
            SetPascal(line.libelle, "Ligne");
            line.montant = op.montant;
            compte->AddMemoryOperation(op, {line});
        }
        list = std::make_unique<FakeCompteRegister>(*compte);
        list->Load();
    }
    void Select(std::int64_t count)
    {
        list->selection.clear();
        for (std::int64_t position = 0; position < count; ++position)
            list->selection.insert(position);
    }
    std::unique_ptr<MemoryCompte> compte;
    std::unique_ptr<FakeCompteRegister> list;
    CPRecordingDialogs dialogs;
    CPRecordingDialogs::Scope dialogsScope{dialogs};
    CPActionHandler handler{nullptr};
};

Bench& TheBench()
{
    static Bench bench;
    return bench;
}

void Report(benchmark::State& state, double lines)
{
    state.counters["lines/s"] = benchmark::Counter(lines * double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_PlainChanges(benchmark::State& state)
{
    Bench& bench = TheBench();
    for (auto _ : state) {
        for (unsigned int index = 1; index <= bench.list->lines.GetNumItems(); ++index) {
            ListDataItem line;
            bench.list->lines.GetArrayItem(index, &line);
            const ListDataType type = line.type;
            if (type == kListOperation) {
                const unsigned int position = line.data.op.op;
                Operation op;
                bench.compte->GetOperation(position, &op);
                op.categorie = 3;
                bench.compte->ModifyOperation(position, op);
            } else {
                const unsigned int opPosition = line.data.sousOp.op;
                const unsigned int linePosition = line.data.sousOp.sousOp;
                SousOperation sousOp;
                bench.compte->GetSousOperation(linePosition, &sousOp);
                sousOp.categorie = 3;
                bench.compte->ModifySousOperation(opPosition, sousOp, linePosition);
            }
        }
    }
    Report(state, 2.0 * kOperations);
}

void BM_ApplyAction(benchmark::State& state)
{
    Bench& bench = TheBench();
    bench.Select(state.range(0));
    ApplyRecord record;
    record.sameCategorie = 1;
    record.categorie = 4;
    for (auto _ : state) {
        if (!bench.handler.PostToDoAction(std::make_unique<ORVCompteListApplyRecordAction>(*bench.list, record)))
            state.SkipWithError("the action failed");
        state.PauseTiming();
        bench.handler.ClearLastAction();
        state.ResumeTiming();
    }
    Report(state, double(state.range(0)));
}

BENCHMARK(BM_PlainChanges)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ApplyAction)->Arg(kOperations / 2)->Arg(kOperations)->Arg(2 * kOperations)->Unit(benchmark::kMillisecond);

}  // namespace
