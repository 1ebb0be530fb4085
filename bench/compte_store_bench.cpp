// The operation store over 60,000 operations with two split lines each:
// adding them all inside a bulk-change bracket, walking the operations and
// their lines, finding each operation by its number, the full data check,
// and one operation changed in the full account (put on disk at once).
// Each pass must be linear; the baseline reads the same bytes raw.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/account/document/ORVStackCompteLoad.h"
#include "app/resources/strings/ORVStrings.h"
#include "bench/FileBenchSupport.h"
#include "tests/app/files/OpenedCompte.h"

namespace {

constexpr unsigned int kOperations = 60000;

struct StoreFolder : BenchFolder {
    StoreFolder() : BenchFolder("orv-compte-store-bench"), folder(path)
    {
        ORVInstallApplicationStringTable();
        container = std::make_unique<WindowlessContainer>(CPFileSpec(folder / "app" / "Orvalis"));
    }
    ~StoreFolder()
    {
        if (compte)
            compte->CloseFile();
        compte.reset();
        container.reset();
    }
    void NewCompte(const std::string& name)
    {
        if (compte)
            compte->CloseFile();
        compte.reset();
        compte = std::make_unique<OpenedCompte>(*container, CPFileSpec(folder / name), true);
        compte->ICompte(true, true, true, false);
    }
    // 60,000 operations of two lines each, in one bulk bracket.
    void Fill()
    {
        ORVStackCompteLoad bulk(*compte);
        for (unsigned int n = 1; n <= kOperations; ++n) {
            Operation op;
            op.montant = double(n % 997) - 400.0;
            op.status = static_cast<OpStatus>(n % 3);
            op.categorie = static_cast<CPResID>(n % 40);
            unsigned int position = 0;
            compte->AddOperation(op, &position, false);
            for (int line = 0; line < 2; ++line) {
                SousOperation sous;
                sous.montant = op.montant / 2;
                unsigned int linePosition = 0;
                compte->AddSousOperation(position, sous, &linePosition);
            }
        }
    }

    const std::filesystem::path folder;
    std::unique_ptr<WindowlessContainer> container;
    std::unique_ptr<OpenedCompte> compte;
};

// The full account, made once for the passes that read it.
StoreFolder& FullCompte()
{
    static StoreFolder full;
    static const bool filled = (full.NewCompte("Plein"), full.Fill(), true);
    benchmark::DoNotOptimize(filled);
    return full;
}

void AddWithTwoLines(benchmark::State& state)
{
    StoreFolder folder;
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        folder.NewCompte("Ajouts " + std::to_string(++round));
        state.ResumeTiming();
        folder.Fill();
    }
    state.counters["operations"] = folder.compte->GetNbOfOperations();
    state.counters["MB"] = double(folder.compte->GetDataArea().size()) / 1e6;
}
BENCHMARK(AddWithTwoLines)->Unit(benchmark::kMillisecond)->Iterations(1);

void WalkOperationsAndLines(benchmark::State& state)
{
    OpenedCompte& compte = *FullCompte().compte;
    unsigned int operations = 0, lines = 0;
    for (auto _ : state) {
        operations = lines = 0;
        Operation op;
        SousOperation line;
        unsigned int position = 0, linePosition = 0;
        for (bool more = compte.GetFirstOperation(&op, &position); more;
             more = compte.GetNextOperation(&op, &position)) {
            ++operations;
            for (bool next = compte.GetFirstSousOperation(op, &line, &linePosition); next;
                 next = compte.GetNextSousOperation(op, &line, &linePosition))
                ++lines;
        }
        benchmark::DoNotOptimize(lines);
    }
    state.counters["operations"] = operations;
    state.counters["lines"] = lines;
}
BENCHMARK(WalkOperationsAndLines)->Unit(benchmark::kMillisecond);

void FindEachOperation(benchmark::State& state)
{
    OpenedCompte& compte = *FullCompte().compte;
    unsigned int found = 0;
    for (auto _ : state) {
        found = 0;
        Operation op;
        unsigned int position = 0;
        // Past 65,535 the numbers go back to the lowest free ones.
        for (unsigned int number = 1; number <= 65535; ++number)
            found += compte.FindOperation(number, &op, &position) ? 1 : 0;
        benchmark::DoNotOptimize(found);
    }
    state.counters["found"] = found;
}
BENCHMARK(FindEachOperation)->Unit(benchmark::kMillisecond);

void CheckTheData(benchmark::State& state)
{
    OpenedCompte& compte = *FullCompte().compte;
    for (auto _ : state)
        compte.CheckCompteData();
    state.counters["operations"] = compte.GetNbOfOperations();
}
BENCHMARK(CheckTheData)->Unit(benchmark::kMillisecond);

// One operation of the full account changed, with its bookkeeping and the
// header, put on disk.
void ChangeOneOperation(benchmark::State& state)
{
    OpenedCompte& compte = *FullCompte().compte;
    Operation op;
    unsigned int position = 0;
    compte.GetNthOperation(kOperations / 2, &op, &position);
    double montant = 1;
    for (auto _ : state) {
        op.montant = montant;
        montant = -montant;
        compte.ModifyOperation(position, op);
    }
    MontantSet sums;
    compte.GetSumsValues(&sums);
    state.counters["engage"] = sums.engage;
}
BENCHMARK(ChangeOneOperation)->Unit(benchmark::kMicrosecond);

// Baseline: the same bytes read raw, summing the amount of each block.
void BaselineReadTheBytes(benchmark::State& state)
{
    const std::vector<std::uint8_t>& area = FullCompte().compte->GetDataArea();
    double total = 0;
    for (auto _ : state) {
        total = 0;
        for (std::size_t offset = 0; offset + kORV3CompteDataBlocSize <= area.size();
             offset += kORV3CompteDataBlocSize) {
            std::uint64_t bits = 0;
            for (int i = 0; i < 8; ++i)
                bits = bits << 8 | area[offset + 124 + i];
            double value;
            std::memcpy(&value, &bits, sizeof value);
            total += value;
        }
        benchmark::DoNotOptimize(total);
    }
    state.counters["MB"] = double(area.size()) / 1e6;
}
BENCHMARK(BaselineReadTheBytes)->Unit(benchmark::kMillisecond);

}  // namespace
