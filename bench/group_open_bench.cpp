// A group file with 10 member accounts of 30,000 operations each over five years: opening
// the group, resolving its members' files, opening every account (by the
// totals image kept at its last closing, or by the full check), then the
// monthly totals by category across the ten accounts; and the closing of
// what was opened, unchanged. Beside them, in the same run, a plain read of
// the same account files' bytes.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/resources/strings/ORVStrings.h"
#include "bench/FileBenchSupport.h"
#include "bench/GroupTotalsSupport.h"

namespace {

constexpr int kComptes = 10;
constexpr unsigned int kOperations = 30000;
constexpr int kCategories = 40;

// One account file of `kOperations` operations over five years, the three
// statuses and `kCategories` categories.
void WriteCompteFile(const CPFileSpec& file, unsigned int seed)
{
    std::mt19937 random(seed);
    WriteCompteFileBlocks(file, kOperations, [&random](unsigned int, ORV3Operation& op, auto&) {
        op.montant = double(random() % 99700) / 100.0 - 450.0;
        op.status = static_cast<OpStatus>(random() % 3);
        op.categorie = static_cast<CPResID>(1 + random() % kCategories);
        const auto month = static_cast<unsigned short>(1 + random() % 12);
        op.date = CPGetDate(static_cast<unsigned short>(1 + random() % 28), month,
                            static_cast<unsigned short>(2021 + random() % 5));
        op.mois = month;
    });
}

// The group file and its ten account files in a folder of their own,
// removed at the end.
struct GroupFolder : BenchFolder {
    GroupFolder() : BenchFolder("orv-group-open-bench"), files(path)
    {
        for (int n = 0; n < kComptes; ++n) {
            files.comptes.emplace_back(files.folder / ("Compte " + std::to_string(n + 1)));
            WriteCompteFile(files.comptes.back(), unsigned(n));
        }
        files.WriteGroup();
    }
    GroupFiles files;
};

// Opens with the images, or (`noImage`) with a full check of every
// account: no image is written at closing, so every opening checks.
void OpenGroupAndTotal(benchmark::State& state, bool noImage)
{
    ORVInstallApplicationStringTable();
    GroupFolder folder;
    OpenAndTotal(folder.files, kComptes, noImage).Close();  // the first closing leaves the images
    std::size_t entries = 0;
    for (auto _ : state) {
        OpenGroup open = OpenAndTotal(folder.files, kComptes, noImage);
        entries = open.totaux->GetCategoriesTotaux().GetNumItems();
        state.PauseTiming();
        open.Close();
        state.ResumeTiming();
    }
    state.counters["operations"] = double(kComptes) * kOperations;
    state.counters["category_entries"] = double(entries);
}

void GroupOpenByImage(benchmark::State& state)
{
    OpenGroupAndTotal(state, false);
}
BENCHMARK(GroupOpenByImage)->Unit(benchmark::kMillisecond);

void GroupOpenByFullCheck(benchmark::State& state)
{
    OpenGroupAndTotal(state, true);
}
BENCHMARK(GroupOpenByFullCheck)->Unit(benchmark::kMillisecond);

// The closing of the group and its accounts, opened by the image, when
// nothing changed since the opening.
void GroupCloseUnchanged(benchmark::State& state)
{
    ORVInstallApplicationStringTable();
    GroupFolder folder;
    OpenAndTotal(folder.files, kComptes).Close();  // the first closing leaves the images
    for (auto _ : state) {
        state.PauseTiming();
        OpenGroup open = OpenAndTotal(folder.files, kComptes);
        state.ResumeTiming();
        open.Close();
    }
}
BENCHMARK(GroupCloseUnchanged)->Unit(benchmark::kMillisecond);

void PlainReadOfTheAccountFiles(benchmark::State& state)
{
    ORVInstallApplicationStringTable();
    GroupFolder folder;
    std::size_t total = 0;
    for (auto _ : state) {
        total = 0;
        for (const CPFileSpec& file : folder.files.comptes) {
            std::ifstream in(file.GetPath(), std::ios::binary);
            std::vector<char> bytes(std::filesystem::file_size(file.GetPath()));
            in.read(bytes.data(), std::streamsize(bytes.size()));
            total += bytes.size();
            benchmark::DoNotOptimize(bytes.data());
        }
    }
    state.counters["MB"] = double(total) / 1e6;
}
BENCHMARK(PlainReadOfTheAccountFiles)->Unit(benchmark::kMillisecond);

}  // namespace
