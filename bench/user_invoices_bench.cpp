// The invoice store of the group file at the size of a busy business:
// 5,000 invoices of five blocks (header, billing address, three lines) are
// added one by one, each read back whole, then 1,000 of them changed. Every
// add and change is a journaled run on the file. The store runs at three
// sizes, so that a step that grows faster than the number of invoices
// shows; beside it, two plain baselines in the same run: the same blocks
// written one positioned write each, and the same writes with the syncs
// of a journaled run: two (journal on disk, then data on disk), and three
// (then the journal's retirement on disk, as our runs do).
// Everything runs twice: in the build's temporary folder ("disk": the syncs
// set the pace) and in a RAM-backed folder ("ram", /dev/shm: the syncs cost
// next to nothing, what is left is our own work).

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/files/ORV3UserFormat.h"
#include "app/files/ORV3UserPreferences.h"
#include "app/resources/strings/ORVStrings.h"
#include "bench/FileBenchSupport.h"
#include "system/FileSystem.h"
#include "tests/app/group/document/MemoryGroup.h"

namespace {

enum class Medium { Disk, Ram };

// A new folder of the benchmark on `medium`, removed with everything in it
// at the end; `path` stays empty when there is no RAM-backed folder.
struct Folder {
    explicit Folder(Medium medium)
    {
        std::filesystem::path base = std::filesystem::temp_directory_path();
        if (medium == Medium::Ram) {
            std::error_code ec;
            base = "/dev/shm";
            if (!std::filesystem::is_directory(base, ec))
                return;
        }
        path = base /
               ("orv-invoices-bench-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
        std::filesystem::create_directories(path);
    }
    ~Folder()
    {
        std::error_code ec;
        if (!path.empty())
            std::filesystem::remove_all(path, ec);
    }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;

    std::filesystem::path path;
};

// Labels the run with its medium and folder; false (the run skipped) when
// the medium is missing.
bool Label(benchmark::State& state, Medium medium, const Folder& folder)
{
    if (folder.path.empty()) {
        state.SkipWithError("no RAM-backed folder (/dev/shm)");
        return false;
    }
    state.SetLabel(std::string(medium == Medium::Disk ? "disk " : "ram ") + folder.path.parent_path().string());
    return true;
}

Facture Invoice(int n, int lines)
{
    Facture facture;
    const std::string label = "Facture " + std::to_string(n);
    facture.header.libelle[0] = static_cast<unsigned char>(label.size());
    std::memcpy(facture.header.libelle + 1, label.data(), label.size());
    facture.facturation.societe[0] = 6;
    std::memcpy(facture.facturation.societe + 1, "Client", 6);
    for (int k = 1; k <= lines; ++k) {
        LigneFacture ligne;
        ligne.quantity = k;
        ligne.pu = 10.0 * n;
        facture.lignes.AddItem(ligne);
    }
    return facture;
}

double Seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

void AddReadModifyInvoices(benchmark::State& state, Medium medium)
{
    ORVInstallApplicationStringTable();
    const int invoices = int(state.range(0));
    const int changes = invoices / 5;
    double add = 0, read = 0, modify = 0;
    for (auto _ : state) {
        Folder folder(medium);
        if (!Label(state, medium, folder))
            break;
        WindowlessContainer container(CPFileSpec(folder.path / "app" / "Orvalis"));
        MemoryGlobalPreferences globals;
        CPPlateformWindowOwnerSupervisor supervisor;
        CPFileSpec spec(folder.path / "Groupe.soc");
        auto group = std::make_unique<ORV3UserPreferences>(globals, container, supervisor, spec,
                                                           ORVUserPreferences::ProgramContext());
        group->IUserPreferences(true, false, false, false, true);

        std::vector<unsigned> positions(invoices);
        auto start = std::chrono::steady_clock::now();
        for (int n = 0; n < invoices; ++n) {
            Facture facture = Invoice(n, 3);
            group->AddFacture(facture, &positions[n], false);
        }
        add = Seconds(start);

        start = std::chrono::steady_clock::now();
        std::size_t lines = 0;
        for (const unsigned position : positions) {
            Facture facture;
            group->GetFacture(position, &facture);
            lines += facture.lignes.GetNumItems();
        }
        read = Seconds(start);
        if (lines != std::size_t(invoices) * 3)
            state.SkipWithError("invoices not read back whole");

        start = std::chrono::steady_clock::now();
        for (int n = 0; n < changes; ++n) {
            Facture changed = Invoice(n, 3);
            group->ModifyFacture(positions[std::size_t(n) * 5], changed);
        }
        modify = Seconds(start);
        group->CloseFile();
    }
    state.counters["add_ms"] = add * 1e3;
    state.counters["read_ms"] = read * 1e3;
    state.counters["modify_ms"] = modify * 1e3;
    state.counters["add_us_per_invoice"] = add * 1e6 / invoices;
    state.counters["read_us_per_invoice"] = read * 1e6 / invoices;
    state.counters["modify_us_per_invoice"] = modify * 1e6 / changes;
}

// The same 25,000 blocks and 5,000 header writes as plain positioned
// writes, without journal or index.
void PlainWritesOfTheSameBlocks(benchmark::State& state, Medium medium)
{
    const int invoices = int(state.range(0));
    std::vector<std::uint8_t> block(kUserDataBlocSize, 0x5A), header(kUserHeaderBlocSize, 0);
    for (auto _ : state) {
        Folder folder(medium);
        if (!Label(state, medium, folder))
            break;
        const std::string path = (folder.path / "plain").string();
        std::FILE* file = std::fopen(path.c_str(), "w+b");
        long offset = kUserHeaderBlocSize;
        for (int n = 0; n < invoices; ++n) {
            for (int k = 0; k < 5; ++k, offset += kUserDataBlocSize) {
                std::fseek(file, offset, SEEK_SET);
                std::fwrite(block.data(), 1, block.size(), file);
            }
            std::fseek(file, 0, SEEK_SET);
            std::fwrite(header.data(), 1, header.size(), file);
            std::fflush(file);
        }
        std::fclose(file);
    }
}

// The floor of a durable run: the same writes, each invoice's blocks and
// header then two syncs, through the system's file channel; with
// `retirement`, four bytes of a second file written and synced after them.
void PlainSyncedWrites(benchmark::State& state, Medium medium, bool retirement)
{
    const int invoices = int(state.range(0));
    std::vector<std::uint8_t> block(kUserDataBlocSize, 0x5A), header(kUserHeaderBlocSize, 0);
    for (auto _ : state) {
        Folder folder(medium);
        if (!Label(state, medium, folder))
            break;
        const auto path = folder.path / "synced";
        const auto sidePath = folder.path / "side";
        CreateEmptyFile(path);
        CreateEmptyFile(sidePath);
        int channel = -1;
        int side = -1;
        if (OpenFileChannel(path, kFileChannelReadWrite, &channel) != 0 ||
            OpenFileChannel(sidePath, kFileChannelReadWrite, &side) != 0) {
            state.SkipWithError("cannot open the files");
            break;
        }
        std::int64_t offset = kUserHeaderBlocSize;
        std::size_t moved = 0;
        for (int n = 0; n < invoices; ++n) {
            for (int k = 0; k < 5; ++k, offset += kUserDataBlocSize) {
                SeekFileChannel(channel, offset);
                WriteFileChannel(channel, block.data(), block.size(), &moved);
            }
            SyncFileChannel(channel);
            SeekFileChannel(channel, 0);
            WriteFileChannel(channel, header.data(), header.size(), &moved);
            SyncFileChannel(channel);
            if (retirement) {
                SeekFileChannel(side, 0);
                WriteFileChannel(side, header.data(), 4, &moved);
                SyncFileChannel(side);
            }
        }
        CloseFileChannel(channel, false);
        CloseFileChannel(side, false);
    }
}

void PlainWritesWithTwoSyncsPerInvoice(benchmark::State& state, Medium medium)
{
    PlainSyncedWrites(state, medium, false);
}

void PlainWritesWithThreeSyncsPerInvoice(benchmark::State& state, Medium medium)
{
    PlainSyncedWrites(state, medium, true);
}

// The disk figures first, then the same in RAM.
int RegisterBenchmarks()
{
    using Run = void (*)(benchmark::State&, Medium);
    const std::pair<const char*, Run> runs[] = {
        {"AddReadModifyInvoices", AddReadModifyInvoices},
        {"PlainWritesOfTheSameBlocks", PlainWritesOfTheSameBlocks},
        {"PlainWritesWithTwoSyncsPerInvoice", PlainWritesWithTwoSyncsPerInvoice},
        {"PlainWritesWithThreeSyncsPerInvoice", PlainWritesWithThreeSyncsPerInvoice},
    };
    for (const auto& [medium, label] : {std::pair{Medium::Disk, "disk"}, std::pair{Medium::Ram, "ram"}}) {
        for (const auto& [name, run] : runs) {
            benchmark::internal::Benchmark* bench = benchmark::RegisterBenchmark(
                (std::string(name) + "/" + label).c_str(),
                [run = run, medium = medium](benchmark::State& state) { run(state, medium); });
            // The whole benchmark at three sizes; the plain-write floors at the largest.
            if (run == AddReadModifyInvoices)
                bench->Arg(1250)->Arg(2500);
            bench->Arg(5000)->Iterations(1)->Unit(benchmark::kMillisecond);
        }
    }
    return 0;
}
[[maybe_unused]] const int kRegistered = RegisterBenchmarks();

}  // namespace
