// A group exchange file of 10 member accounts of 30,000 operations each
// read into a group in a temporary folder, as its "Importer…" does: the
// file checked whole, each account made a new file beside the group and
// read by the account's reader, then the group's lists and settings. Each
// run imports into the same group; the accounts made leave the group and
// the folder between runs.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/group/interchange/ORVUserListStructures.h"
#include "app/group/interchange/ORVUserXMDExport.h"
#include "app/group/interchange/ORVUserXMDImport.h"
#include "app/resources/strings/ORVStrings.h"
#include "framework/core/CPDate.h"
#include "system/Keyring.h"
#include "tests/app/group/interchange/GroupExchangeImportSupport.h"
#include "tests/framework/core/CPRecordingDialogs.h"
#include "tests/framework/core/StringTestSupport.h"

namespace {

// Builds an exchange file in memory once, then times how long a group takes to read it. The shared
// fixture exports an empty group for the frame of the text and splices ten generated accounts into
// it, so that work stays out of the timings. Each run wraps the same bytes in a new stream,
// imports them, and checks the result against what the container recorded. With the clock paused,
// the fixture then undoes the import, because the next run counts on an empty group and empty
// records.
constexpr int kComptes = 10;
constexpr int kOperations = 30000;

struct Bench {
    Bench()
    {
        ORVInstallApplicationStringTable();
        previousKeyring = InstallKeyring(MakeMemoryKeyring());
        folder = std::filesystem::temp_directory_path() /
                 ("orvalis-group-exchange-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(folder);
        group = std::make_unique<MemoryGroup>(storage);
        group->groupFile = CPFileSpec(folder / "Groupe.grp");
        std::ofstream(folder / "Groupe.grp") << "file";
        gUserPrefs = &group->AsUserDocument();
        container = std::make_unique<ExchangeImportContainer>(group.get());

        // The storage is declared before the group built on it, so it is destroyed after it.
        CPMemoryResourceStorage sourceStorage;
        MemoryGroup source(sourceStorage);
        CPHandleStream written(true, true);
        ORVExportUserXMD(source, written, 1, kCPMacPlatform, false, false, ORVUserBusinessSets{}, nullptr);
        {
            // The lock holds the handle's block in place while its bytes are copied; the inner
            // scope releases it before the stream goes away.
            Handle handle = written;
            CPStackHandleLock lock(handle);
            section.assign(*handle, static_cast<std::size_t>(CPGetHandleSize(handle)));
        }
        std::vector<ExchangeMember> members;
        for (int k = 0; k < kComptes; ++k) {
            MemoryCompte compte("Compte" + std::to_string(k + 1));
            for (int n = 0; n < kOperations; ++n) {
                Operation op;
                // Days stop at 28, so each day and month pair is a real date: n = 29 gives 2 June
                // 2024.
                op.date = CPGetDate(static_cast<unsigned short>(1 + n % 28), static_cast<unsigned short>(1 + n % 12),
                                    2024);
                // Signs alternate and amounts repeat every 500 operations: n = 0 gives -0.75, n =
                // 1 gives 2.25, n = 499 gives 500.25.
                op.montant = (n % 2 ? 1 : -1) * (1 + n % 500) + 0.25;
                SetPascal(op.libelle, sizeof op.libelle, "Achat " + std::to_string(n % 300));
                compte.AddMemoryOperation(op);
            }
            members.push_back({static_cast<short>(k + 1), "Compte" + std::to_string(k + 1), ExchangeCompteBody(compte)});
        }
        // The accounts go in just before the last closing tag, inside the group's element. If the
        // tag were absent, rfind would give npos and insert would throw.
        section.insert(section.rfind("\t</GROUPE>"), ExchangeComptesSection(members));
    }
    ~Bench()
    {
        // The globals must not outlive what they point to, and the container goes before the group
        // whose pointer it was given.
        gUserPrefs = nullptr;
        container.reset();
        group.reset();
        gContainer = nullptr;
        InstallKeyring(std::move(previousKeyring));
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    // The accounts made by the last import leave the group and the folder.
    void Forget()
    {
        // Going from the last account down keeps the numbers still to be removed unchanged.
        for (short n = group->GetNbOfComptes(); n >= 1; --n)
            group->RemoveCompte(n, false);
        for (const std::string& name : container->made)
            std::filesystem::remove(folder / name);
        container->made.clear();
        // The check sums every recorded account, so records left here would make the second run
        // count 600,000 operations instead of 300,000.
        container->closed.clear();
    }

    std::filesystem::path folder;
    CPMemoryResourceStorage storage;
    std::unique_ptr<MemoryGroup> group;
    std::unique_ptr<ExchangeImportContainer> container;
    std::unique_ptr<Keyring> previousKeyring;
    CPRecordingDialogs dialogs;
    // Declared after the recorder it refers to, so it ends first; both exist before the
    // constructor's body runs.
    CPRecordingDialogs::Scope dialogsScope{dialogs};
    std::string section;
};

Bench& Shared()
{
    static Bench bench;
    return bench;
}

void ImportGroupExchangeFile(benchmark::State& state)
{
    Bench& bench = Shared();
    for (auto _ : state) {
        CPHandleStream stream(CPNewHandle(bench.section.data(), static_cast<long>(bench.section.size())), true);
        const bool read = ORVUserXMDImport(*bench.group, ORVUserBusinessSets{}).ImportXMD(stream, kCPMacPlatform);
        state.PauseTiming();
        std::size_t operations = 0;
        for (const auto& [name, closed] : bench.container->closed)
            operations += closed.labels.size();
        // A partial import would look fast, so success alone is not enough: the ten accounts and
        // all 300,000 operations must be there.
        if (!read || bench.group->GetNbOfComptes() != kComptes ||
            operations != std::size_t(kComptes) * kOperations) {
            state.SkipWithError("the file was not imported whole");
            break;
        }
        bench.Forget();
        state.ResumeTiming();
    }
    // Inverting the rate gives seconds per operation: three runs in 6 s make 150,000 operations a
    // second, shown as about 6.7 µs.
    state.counters["per operation"] = benchmark::Counter(double(kComptes) * kOperations,
                                                         benchmark::Counter::kIsIterationInvariantRate |
                                                             benchmark::Counter::kInvert);
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(bench.section.size()));
}
BENCHMARK(ImportGroupExchangeFile)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
