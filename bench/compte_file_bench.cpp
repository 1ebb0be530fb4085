// An account file of 60,000 operations: opening it by the full check
// (every block scanned, every operation checked, the totals rebuilt from
// the operations) and by the totals image kept at its last closing, each
// followed by the account's balances; and the closing that writes the
// image. The image must be a small part of the full check.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/resources/strings/ORVStrings.h"
#include "bench/FileBenchSupport.h"
#include "tests/app/files/OpenedCompte.h"

namespace {

constexpr unsigned int kOperations = 60000;

// An account file in a folder of its own, removed at the end: 60,000
// operations over the three statuses, with a header that agrees.
struct CompteFolder : BenchFolder {
    CompteFolder() : BenchFolder("orv-compte-file-bench"), folder(path), file(path / "Compte")
    {
        const CPDate today = CPGetDate();
        WriteCompteFileBlocks(file, kOperations, [today](unsigned int n, ORV3Operation& op, auto&) {
            op.montant = double(n % 997) - 400.0;
            op.status = static_cast<OpStatus>(n % 3);
            op.categorie = static_cast<CPResID>(n % 40);
            op.date = today - (n % 700) * 86400;
        });
    }
    const std::filesystem::path folder;
    CPFileSpec file;
};

// Opens with the image, or (`noImage`) with a full check: no image is
// written at closing, so every opening checks.
void OpenCompute(benchmark::State& state, bool noImage)
{
    ORVInstallApplicationStringTable();
    CompteFolder compte;
    WindowlessContainer container(CPFileSpec(compte.folder / "app" / "Orvalis"));
    {
        // A first opening and closing leaves the image.
        OpenedCompte first(container, compte.file, noImage);
        first.ICompte(false, true, true, false);
        first.CloseFile();
    }
    MontantSet balances;
    for (auto _ : state) {
        OpenedCompte account(container, compte.file, noImage);
        account.ICompte(false, true, true, false);
        account.GetSoldesValues(&balances);
        benchmark::DoNotOptimize(balances);
        state.PauseTiming();
        account.CloseFile();
        state.ResumeTiming();
    }
    state.counters["operations"] = kOperations;
    state.counters["balance"] = balances.prevu;
}

void OpenByFullCheck(benchmark::State& state)
{
    OpenCompute(state, true);
}
BENCHMARK(OpenByFullCheck)->Unit(benchmark::kMillisecond);

void OpenByImage(benchmark::State& state)
{
    OpenCompute(state, false);
}
BENCHMARK(OpenByImage)->Unit(benchmark::kMillisecond);

// One operation of the opened account changed: the store writes it and the
// header, and the totals follow the change from its message, without going
// over the other operations. The balances are read after each change.
void ChangeOneOperationIncrementally(benchmark::State& state)
{
    ORVInstallApplicationStringTable();
    CompteFolder compte;
    WindowlessContainer container(CPFileSpec(compte.folder / "app" / "Orvalis"));
    OpenedCompte account(container, compte.file);
    account.ICompte(false, true, true, false);
    Operation op;
    unsigned int position = 0;
    account.FindOperation(kOperations / 2, &op, &position);
    double montant = 25;
    MontantSet balances;
    for (auto _ : state) {
        op.montant = montant;
        montant = -montant;
        account.ModifyOperation(position, op);
        account.GetSoldesValues(&balances);
        benchmark::DoNotOptimize(balances);
    }
    account.CloseFile();
    state.counters["operations"] = kOperations;
    state.counters["balance"] = balances.prevu;
}
BENCHMARK(ChangeOneOperationIncrementally)->Unit(benchmark::kMicrosecond);

// The closing's writes: end block, image and the preference records.
void CloseWritingTheImage(benchmark::State& state)
{
    ORVInstallApplicationStringTable();
    CompteFolder compte;
    WindowlessContainer container(CPFileSpec(compte.folder / "app" / "Orvalis"));
    for (auto _ : state) {
        state.PauseTiming();
        auto account = std::make_unique<OpenedCompte>(container, compte.file);
        account->ICompte(false, true, true, false);
        state.ResumeTiming();
        account->CloseFile();
        state.PauseTiming();
        account.reset();
        state.ResumeTiming();
    }
    state.counters["MB"] = double(std::filesystem::file_size(compte.file.GetPath())) / 1e6;
}
BENCHMARK(CloseWritingTheImage)->Unit(benchmark::kMillisecond);

}  // namespace
