// A resource file of 20,000 records: opening it and reading every record
// through the resource-fork storage, and writing it back after one change
// (the whole map goes through a temporary file and a rename).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "platform/services/MacResourceStorage.h"
#include "platform/services/MacResources.h"
#include "platform/services/ResourceMap.h"
#include "system/FileSystem.h"

namespace {

constexpr int kNamed = 2000;     // category-like records with names
constexpr int kUnnamed = 18000;  // operation-like records without
constexpr std::size_t kRecordSize = 96;

// The map's 16-bit name offsets leave room for a few thousand names, so most
// records go unnamed, as bulk records do.
std::filesystem::path MakeFile()
{
    ResourceMap map;
    for (int i = 1; i <= kNamed; ++i)
        map.Add('CATE', static_cast<short>(i), "Categorie " + std::to_string(i),
                std::vector<unsigned char>(kRecordSize, static_cast<unsigned char>(i)));
    for (int i = 1; i <= kUnnamed; ++i)
        map.Add('OPER', static_cast<short>(i), std::nullopt,
                std::vector<unsigned char>(kRecordSize, static_cast<unsigned char>(i)));
    const std::vector<unsigned char> image = map.Serialize();
    const auto file = std::filesystem::temp_directory_path() /
                      ("orv-resource-map-bench-" + std::to_string(std::random_device{}()) + ".rsrc");
    WriteFileAtomically(file, image.data(), image.size());
    return file;
}

void ReadAll(MacResourceStorage& storage, unsigned int type, std::vector<unsigned char>& buffer)
{
    const auto set = storage.OpenResourceSet(type);
    const short count = storage.GetResourcesCount(set);
    CPDataEncoding encoding;
    for (short n = 1; n <= count; ++n) {
        const short id = storage.GetNthResource(set, n);
        benchmark::DoNotOptimize(
            storage.GetResource(set, id, &encoding, buffer.data(), static_cast<unsigned int>(buffer.size())));
    }
}

void BM_OpenAndReadEveryRecord(benchmark::State& state)
{
    const auto file = MakeFile();
    std::vector<unsigned char> buffer(kRecordSize);
    for (auto _ : state) {
        MacResourceStorage storage(OpenResourceFile(file, false));
        ReadAll(storage, 'CATE', buffer);
        ReadAll(storage, 'OPER', buffer);
        CloseResFile(storage.GetResRefnum());
    }
    state.SetItemsProcessed(state.iterations() * (kNamed + kUnnamed));
    std::filesystem::remove(file);
}
BENCHMARK(BM_OpenAndReadEveryRecord)->Unit(benchmark::kMillisecond);

void BM_RewriteAfterOneChange(benchmark::State& state)
{
    const auto file = MakeFile();
    MacResourceStorage storage(OpenResourceFile(file, true));
    const auto set = storage.OpenResourceSet('OPER');
    std::vector<unsigned char> record(kRecordSize, 0);
    for (auto _ : state) {
        ++record[0];
        storage.SetResource(set, 500, CPMacPowerPCEncoding(), record.data(), kRecordSize);
    }
    CloseResFile(storage.GetResRefnum());
    std::filesystem::remove(file);
}
BENCHMARK(BM_RewriteAfterOneChange)->Unit(benchmark::kMillisecond);

}  // namespace
