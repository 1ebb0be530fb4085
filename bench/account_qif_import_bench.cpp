// A bank's QIF statement imported through the register of a real account
// file, as "Importer…" does: one operation of many split lines, and many
// operations that each name a payee of their own (each a named record of
// the account's resource file). Both must stay linear: the goals are the
// ratio of the time for twice the lines and for twice the payees. Beside
// them, the plain baseline of the same run: the statement's bytes read.

#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "app/account/actions/ORVCompteListActions.h"
#include "app/account/register/ORVCompteList.h"
#include "app/resources/strings/ORVStrings.h"
#include "bench/FileBenchSupport.h"
#include "bench/GoalSupport.h"
#include "tests/app/files/OpenedCompte.h"
#include "tests/framework/core/CPRecordingDialogs.h"

namespace {

const bool kGoals =
    BenchGoal("twice the split lines within 2.5x the time", "lines_5000_ms", "lines_2500_ms", 2.5) &&
    BenchGoal("twice the payees within 2.5x the time", "payees_2000_ms", "payees_1000_ms", 2.5);

std::string SplitStatement(int lines)
{
    std::string text = "!Type:Bank\r\nD01/07/24\r\nT-" + std::to_string(lines) + ".00\r\nPMagasin\r\n";
    for (int n = 1; n <= lines; ++n)
        text += "SCourses\r\n$-1.00\r\nEligne " + std::to_string(n) + "\r\n";
    return text + "^\r\n";
}

std::string PayeesStatement(int operations)
{
    std::string text = "!Type:Bank\r\n";
    for (int n = 1; n <= operations; ++n)
        text += "D01/07/24\r\nT-1.50\r\nPShop " + std::to_string(n) + "\r\nLCourses\r\n^\r\n";
    return text;
}

struct ImportFolder : BenchFolder {
    ImportFolder() : BenchFolder("orv-account-qif-import-bench")
    {
        ORVInstallApplicationStringTable();
        ORVSetCompteListActionMaker(&ORVGetCompteListActions());
        container = std::make_unique<WindowlessContainer>(CPFileSpec(path / "app" / "Orvalis"));
    }
    ~ImportFolder() { container.reset(); }

    // The statement imported into a new account of its own; the import's
    // milliseconds, or a negative figure when it did not come in whole.
    double Import(const std::string& statement, unsigned int operations)
    {
        const CPFileSpec qif(path / ("Releve " + std::to_string(++round) + ".qif"));
        std::ofstream(qif.GetPath(), std::ios::binary) << statement;
        auto compte = std::make_unique<OpenedCompte>(*container, CPFileSpec(path / ("Compte " + std::to_string(round))));
        compte->ICompte(true, true, true, false);
        double ms = -1;
        {
            ORVCompteList list(*compte);
            const auto start = std::chrono::steady_clock::now();
            list.DoUserImport(qif, false);
            const auto end = std::chrono::steady_clock::now();
            if (compte->GetNbOfOperations() == operations)
                ms = std::chrono::duration<double, std::milli>(end - start).count();
        }
        compte->CloseFile();
        return ms;
    }

    std::unique_ptr<WindowlessContainer> container;
    CPRecordingDialogs dialogs;
    CPRecordingDialogs::Scope dialogsScope{dialogs};
    int round = 0;
};

ImportFolder& Folder()
{
    static ImportFolder folder;
    return folder;
}

void ImportSplitLines(benchmark::State& state)
{
    const int lines = static_cast<int>(state.range(0));
    const std::string statement = SplitStatement(lines);
    double ms = 0;
    for (auto _ : state) {
        ms = Folder().Import(statement, 1);
        if (ms < 0) {
            state.SkipWithError("the statement was not imported whole");
            return;
        }
        state.SetIterationTime(ms / 1000);
    }
    BenchFigure("lines_" + std::to_string(lines) + "_ms", ms);
    state.counters["lines"] = lines;
}
BENCHMARK(ImportSplitLines)->Arg(2500)->Arg(5000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void ImportPayees(benchmark::State& state)
{
    const int operations = static_cast<int>(state.range(0));
    const std::string statement = PayeesStatement(operations);
    double ms = 0;
    for (auto _ : state) {
        ms = Folder().Import(statement, static_cast<unsigned int>(operations));
        if (ms < 0) {
            state.SkipWithError("the statement was not imported whole");
            return;
        }
        state.SetIterationTime(ms / 1000);
    }
    BenchFigure("payees_" + std::to_string(operations) + "_ms", ms);
    state.counters["payees"] = operations;
}
BENCHMARK(ImportPayees)->Arg(1000)->Arg(2000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// Baseline: the larger statement's bytes read whole.
void ReadStatementBytes(benchmark::State& state)
{
    const CPFileSpec qif(Folder().path / "Baseline.qif");
    std::ofstream(qif.GetPath(), std::ios::binary) << PayeesStatement(2000);
    for (auto _ : state) {
        std::ifstream in(qif.GetPath(), std::ios::binary);
        std::string read((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        benchmark::DoNotOptimize(read.data());
    }
}
BENCHMARK(ReadStatementBytes)->Unit(benchmark::kMillisecond);

}  // namespace
