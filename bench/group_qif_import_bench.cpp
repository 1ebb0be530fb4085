// A bank's QIF statement of 100,000 lines (20,000 operations of five lines)
// imported by the group into a new member account, as its "Importer…" does:
// the account file made in the group's folder, added to the group, and the
// file read through the account's register. Each run imports into a fresh
// account; the account leaves the group and the folder between runs.
// Beside it, the plain baseline of the same run: the same bytes read.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/account/actions/ORVCompteListActions.h"
#include "app/account/register/ORVCompteList.h"
#include "app/group/interchange/ORVUserQIFImport.h"
#include "app/resources/strings/ORVStrings.h"
#include "tests/app/account/document/CompteTestSupport.h"
#include "tests/app/group/document/MemberComptesTestSupport.h"
#include "tests/framework/core/CPRecordingDialogs.h"

namespace {

constexpr int kQifLines = 100000;
constexpr int kLinesPerOperation = 5;

// A container whose new accounts are memory accounts with their register,
// over an empty file of the account's name.
class QifContainer : public MemberContainer {
public:
    using MemberContainer::MemberContainer;
    ~QifContainer() override { Close(); }

    bool CreateCompte(CPFileSpec spec, ORVCompteDocumentInterface** made, bool) override
    {
        std::ofstream(spec.GetPath(), std::ios::binary);
        compte = new MemoryCompte(spec.GetPath().filename().string(), spec);
        list = std::make_unique<ORVCompteList>(*compte);
        *made = &compte->AsDocument();
        return true;
    }
    void BringCompteToFront(ORVCompteDocumentInterface&) override {}
    void Close()
    {
        list.reset();
        delete compte;
        compte = nullptr;
    }

    MemoryCompte* compte = nullptr;
    std::unique_ptr<ORVCompteList> list;
};

struct Bench {
    Bench()
    {
        ORVInstallApplicationStringTable();
        ORVSetCompteListActionMaker(&ORVGetCompteListActions());
        folder =
            std::filesystem::temp_directory_path() / ("orvalis-group-qif-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(folder / "banque");
        group = std::make_unique<MemoryGroup>(storage);
        group->groupFile = CPFileSpec(folder / "Groupe.grp");
        std::ofstream(folder / "Groupe.grp") << "file";
        gUserPrefs = &group->AsUserDocument();
        container = std::make_unique<QifContainer>(group.get());
        statement = CPFileSpec(folder / "banque" / "Releve.qif");
        std::string text = "!Type:Bank\r\n";
        for (int n = 0; n < kQifLines / kLinesPerOperation; ++n) {
            const int day = 1 + n % 28;
            const int month = 1 + (n / 28) % 12;
            text += "D" + std::string(day < 10 ? "0" : "") + std::to_string(day) + "/" +
                    std::string(month < 10 ? "0" : "") + std::to_string(month) + "/2024\r\n";
            text += "T-" + std::to_string(1 + n % 500) + "." + std::to_string(10 + n % 90) + "\r\n";
            text += "PFournisseur " + std::to_string(n % 300) + "\r\n";
            text += "MAchat " + std::to_string(n) + "\r\n";
            text += "^\r\n";
        }
        std::ofstream(statement.GetPath(), std::ios::binary) << text;
        bytes = text.size();
    }
    // The group is ours: it stops being the current group before the
    // container goes, which would delete the current group itself.
    ~Bench()
    {
        gUserPrefs = nullptr;
        container.reset();
        group.reset();
        gContainer = nullptr;
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    // The account made by the last import leaves the group and the folder.
    void Forget()
    {
        CPFileSpec file;
        if (container->compte)
            container->compte->GetFileSpec(&file);
        short position = 0;
        if (!file.IsEmpty() && group->GetCompteIndex(file, &position))
            group->RemoveCompte(position, false);
        container->Close();
        if (!file.IsEmpty())
            CPDeleteFile(file);
    }

    std::filesystem::path folder;
    CPMemoryResourceStorage storage;
    std::unique_ptr<MemoryGroup> group;
    std::unique_ptr<QifContainer> container;
    CPRecordingDialogs dialogs;
    CPRecordingDialogs::Scope dialogsScope{dialogs};
    CPFileSpec statement;
    std::size_t bytes = 0;
};

Bench& Shared()
{
    static Bench bench;
    return bench;
}

void ImportGroupQIF(benchmark::State& state)
{
    Bench& bench = Shared();
    ORVUserQIFImport import(*bench.group);
    for (auto _ : state) {
        if (!import.ImportQIFFile(bench.statement, nullptr) || !bench.container->compte ||
            bench.container->compte->GetNbOfOperations() != kQifLines / kLinesPerOperation) {
            state.SkipWithError("the statement was not imported whole");
            break;
        }
        state.PauseTiming();
        bench.Forget();
        state.ResumeTiming();
    }
    state.counters["per line"] = benchmark::Counter(
        double(kQifLines), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(bench.bytes));
}
BENCHMARK(ImportGroupQIF)->Unit(benchmark::kMillisecond);

// Baseline: the same file's bytes read whole.
void ReadGroupQIFBytes(benchmark::State& state)
{
    Bench& bench = Shared();
    for (auto _ : state) {
        std::ifstream in(bench.statement.GetPath(), std::ios::binary);
        std::string read((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        benchmark::DoNotOptimize(read.data());
    }
    state.counters["per line"] = benchmark::Counter(
        double(kQifLines), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(bench.bytes));
}
BENCHMARK(ReadGroupQIFBytes)->Unit(benchmark::kMillisecond);

}  // namespace
