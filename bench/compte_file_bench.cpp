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

#include "app/files/ORV3CompteFormat.h"
#include "app/files/ORV6Container.h"
#include "app/resources/strings/ORVStrings.h"
#include "platform/services/MacFileStream.h"
#include "tests/app/files/OpenedCompte.h"

namespace {

constexpr unsigned int kOperations = 60000;

class BenchContainer : public ORV6Container {
public:
    explicit BenchContainer(const CPFileSpec& applicationFile) : ORV6Container(applicationFile) {}
    void BecomeTheTarget() override {}
    CPPlateformWindowOwnerSupervisor& GetWindowOwnerSupervisor() override { return supervisor; }
    CPNullObject* GetPlatformModelObject() const override { return nullptr; }
    CPPlateformWindowOwnerSupervisor supervisor;
};

// An account file in a folder of its own, removed at the end: 60,000
// operations over the three statuses, with a header that agrees.
struct CompteFolder {
    CompteFolder()
    {
        folder =
            std::filesystem::temp_directory_path() /
            ("orv-compte-file-bench-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
        std::filesystem::create_directories(folder);
        file = CPFileSpec(folder / "Compte");
        CMacFileStream(file).Create(kORV3CompteCreator, kORV3CompteFileType, false, true);

        ORV3CompteInfos infos;
        std::vector<std::uint8_t> blocks;
        blocks.reserve(std::size_t(kOperations) * kORV3CompteDataBlocSize);
        double sums[3] = {0, 0, 0};
        for (unsigned int n = 1; n <= kOperations; ++n) {
            ORV3Operation op;
            op.header = ORV3CompteDataHeader(2);
            op.header.dataID = n;
            op.montant = double(n % 997) - 400.0;
            op.status = static_cast<OpStatus>(n % 3);
            op.categorie = static_cast<CPResID>(n % 40);
            op.date = CPGetDate() - (n % 700) * 86400;
            sums[n % 3] += op.montant;
            ORV3CompteDataBloc bloc;
            bloc.PutOperation(op);
            blocks.insert(blocks.end(), bloc.data, bloc.data + sizeof bloc.data);
        }
        infos.nbOfOperations = static_cast<std::uint16_t>(kOperations);
        infos.autoIncrement = static_cast<std::uint16_t>(kOperations + 1);
        infos.total = MontantSet(sums[0], sums[1], sums[2]);
        infos.reload = 1;
        ORV3CompteHeaderBloc header;
        header.Put(infos);
        std::ofstream out(file.GetPath(), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(&header), sizeof header);
        out.write(reinterpret_cast<const char*>(blocks.data()), std::streamsize(blocks.size()));
    }
    ~CompteFolder()
    {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    std::filesystem::path folder;
    CPFileSpec file;
};

// Opens with the image, or (`noImage`) with a full check: no image is
// written at closing, so every opening checks.
void OpenCompute(benchmark::State& state, bool noImage)
{
    ORVInstallApplicationStringTable();
    CompteFolder compte;
    BenchContainer container(CPFileSpec(compte.folder / "app" / "Orvalis"));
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
    BenchContainer container(CPFileSpec(compte.folder / "app" / "Orvalis"));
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
    BenchContainer container(CPFileSpec(compte.folder / "app" / "Orvalis"));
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
