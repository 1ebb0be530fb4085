// The register of an account file of 60,000 operations, 10,000 of them
// split in two lines: its preload from the lines stored at the last
// closing (each line checked against the file, the totals read from the
// operations) beside its own preload from the operations, and beside the
// plain baseline of reading the same operations by position and copying
// the lines. The stored preload must stay linear: a small multiple of the
// baseline.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/account/document/ORVCompteTotaux.h"
#include "app/files/ORV3CompteFormat.h"
#include "app/files/ORV3CompteList.h"
#include "app/files/ORV6Container.h"
#include "app/resources/strings/ORVStrings.h"
#include "platform/services/MacFileStream.h"
#include "tests/app/files/OpenedCompte.h"

namespace {

constexpr unsigned int kOperations = 60000;
constexpr unsigned int kEverySplit = 6;  // one operation in six has two split lines

class BenchContainer : public ORV6Container {
public:
    explicit BenchContainer(const CPFileSpec& applicationFile) : ORV6Container(applicationFile) {}
    void BecomeTheTarget() override {}
    CPPlateformWindowOwnerSupervisor& GetWindowOwnerSupervisor() override { return supervisor; }
    CPNullObject* GetPlatformModelObject() const override { return nullptr; }
    CPPlateformWindowOwnerSupervisor supervisor;
};

struct CompteFolder {
    CompteFolder()
    {
        folder =
            std::filesystem::temp_directory_path() /
            ("orv-compte-list-bench-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
        std::filesystem::create_directories(folder);
        file = CPFileSpec(folder / "Compte");
        CMacFileStream(file).Create(kORV3CompteCreator, kORV3CompteFileType, false, true);

        ORV3CompteInfos infos;
        std::vector<std::uint8_t> blocks;
        double sums[3] = {0, 0, 0};
        auto put = [&blocks](const ORV3CompteDataBloc& bloc) {
            blocks.insert(blocks.end(), bloc.data, bloc.data + sizeof bloc.data);
        };
        for (unsigned int n = 1; n <= kOperations; ++n) {
            const bool split = n % kEverySplit == 0;
            ORV3Operation op;
            op.header = ORV3CompteDataHeader(2);
            op.header.dataID = n;
            op.montant = double(n % 997) - 400.0;
            op.status = static_cast<OpStatus>(n % 3);
            if (split) {
                op.sousOpsNbr = 2;
                op.montantSousOp = op.montant;
            }
            sums[n % 3] += op.montant;
            ORV3CompteDataBloc bloc;
            bloc.PutOperation(op);
            put(bloc);
            for (unsigned int line = 1; split && line <= 2; ++line) {
                ORV3SousOperation sous;
                sous.header = ORV3CompteDataHeader(3);
                sous.header.dataID = line;
                sous.operation = static_cast<std::uint16_t>(n);
                sous.montant = op.montant / 2;
                bloc.PutSousOperation(sous);
                put(bloc);
            }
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

// An opened account and the lines of its register's own preload, in
// reverse order (the order a sort would give), as the image keeps them.
struct OpenedRegister {
    OpenedRegister() : container(CPFileSpec(compte.folder / "app" / "Orvalis"))
    {
        ORVInstallApplicationStringTable();
        account = std::make_unique<OpenedCompte>(container, compte.file);
        account->ICompte(false, true, true, false);
        list = new ORV3CompteList(*account);  // the account's from now on
        list->Preload();
        const auto& lines = list->GetLines();
        for (unsigned int i = lines.GetNumItems(); i >= 1; --i) {
            ListDataItem item;
            lines.GetArrayItem(i, &item);
            stored.AddItem(item);
        }
    }
    ~OpenedRegister() { account->CloseFile(); }

    CompteFolder compte;
    BenchContainer container;
    std::unique_ptr<OpenedCompte> account;
    ORV3CompteList* list = nullptr;
    CPBroadcastArray_T<ListDataItem> stored{5};
};

void PreloadFromStoredLines(benchmark::State& state)
{
    OpenedRegister opened;
    for (auto _ : state) {
        state.PauseTiming();
        opened.account->GetTotaux()->SetPreloadListArray(opened.stored);
        state.ResumeTiming();
        opened.list->Preload();
    }
    state.counters["lines"] = opened.list->GetLines().GetNumItems();
    state.counters["operations"] = static_cast<double>(opened.list->GetOperationsNbr());
}
BENCHMARK(PreloadFromStoredLines)->Unit(benchmark::kMillisecond);

void PreloadFromOperations(benchmark::State& state)
{
    OpenedRegister opened;
    for (auto _ : state)
        opened.list->Preload();
    state.counters["lines"] = opened.list->GetLines().GetNumItems();
}
BENCHMARK(PreloadFromOperations)->Unit(benchmark::kMillisecond);

// The baseline: the same operations read by position and the lines copied,
// without checks, totals or messages.
void BaselineReadByPositionAndCopy(benchmark::State& state)
{
    OpenedRegister opened;
    double sum = 0;
    for (auto _ : state) {
        CPArray_T<ListDataItem> copy{5};
        for (unsigned int i = 1; i <= opened.stored.GetNumItems(); ++i) {
            ListDataItem item;
            opened.stored.GetArrayItem(i, &item);
            Operation op;
            if (item.type == kListOperation && opened.account->GetOperation(item.data.op.op, &op))
                sum += op.montant;
            copy.AddItem(item);
        }
        benchmark::DoNotOptimize(copy);
    }
    benchmark::DoNotOptimize(sum);
}
BENCHMARK(BaselineReadByPositionAndCopy)->Unit(benchmark::kMillisecond);

}  // namespace
