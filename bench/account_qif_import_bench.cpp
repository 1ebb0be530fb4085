// A bank's QIF statement imported through the register of a real account
// file, as "Importer…" does: one operation of many split lines, and many
// operations that each name a payee of their own (each a named record of
// the account's resource file). Both must stay linear: the goals are the
// ratio of the time for twice the lines (at each size to 20,000, on the
// median of rounds that import both sizes side by side) and for twice the
// payees. Beside them, the plain baseline of the same run: the statement's
// bytes read.
//
// ORV_BENCH_ROUNDS sets the rounds of the split lines (7 by default).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/account/actions/ORVCompteListActions.h"
#include "app/account/register/ORVCompteList.h"
#include "app/resources/strings/ORVStrings.h"
#include "bench/FileBenchSupport.h"
#include "bench/GoalSupport.h"
#include "tests/app/files/OpenedCompte.h"
#include "tests/framework/core/CPRecordingDialogs.h"

namespace {

const bool kGoals =
    BenchMedianGoal("twice the split lines (2,500 to 5,000) within 2.5x the time", "lines_5000_2500", 2.5, 7, "x") &&
    BenchMedianGoal("twice the split lines (5,000 to 10,000) within 2.5x the time", "lines_10000_5000", 2.5, 7, "x") &&
    BenchMedianGoal("twice the split lines (10,000 to 20,000) within 2.5x the time", "lines_20000_10000", 2.5, 7,
                    "x") &&
    BenchGoal("twice the payees within 2.5x the time", "payees_2000_ms", "payees_1000_ms", 2.5);

int Rounds()
{
    const char* rounds = std::getenv("ORV_BENCH_ROUNDS");
    return rounds ? std::max(1, std::atoi(rounds)) : 7;
}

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

// Rounds that import the statements of `lines` and of twice as many split
// lines side by side; each round's ratio handed over as a run figure.
void ImportSplitLines(benchmark::State& state)
{
    const int lines = static_cast<int>(state.range(0));
    const std::string smaller = SplitStatement(lines);
    const std::string larger = SplitStatement(2 * lines);
    const std::string figure = "lines_" + std::to_string(2 * lines) + "_" + std::to_string(lines);
    std::vector<double> smallMs;
    std::vector<double> largeMs;
    for (auto _ : state) {
        for (int round = 0; round < Rounds(); ++round) {
            const double small = Folder().Import(smaller, 1);
            const double large = Folder().Import(larger, 1);
            if (small < 0 || large < 0) {
                state.SkipWithError("the statement was not imported whole");
                return;
            }
            smallMs.push_back(small);
            largeMs.push_back(large);
            BenchRunFigure(figure, large / small);
        }
    }
    std::sort(smallMs.begin(), smallMs.end());
    std::sort(largeMs.begin(), largeMs.end());
    state.counters["ms_" + std::to_string(lines)] = smallMs[smallMs.size() / 2];
    state.counters["ms_" + std::to_string(2 * lines)] = largeMs[largeMs.size() / 2];
}
BENCHMARK(ImportSplitLines)->Arg(2500)->Arg(5000)->Arg(10000)->Iterations(1)->Unit(benchmark::kMillisecond);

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
