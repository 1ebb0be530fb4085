// A download script's 100,000 lines loaded into an account whose
// downloaded-data file holds 50,000 lines: the held lines saved, the new
// records appended, and the whole file read back and shown, beside the plain
// baseline of reading and writing the same bytes; and a QIF statement of
// 100,000 transactions, a fifth with split lines, recognised, then loaded
// through the detector chain. Target: well under a second.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/account/reconciliation/ORVCompteTel.h"
#include "app/banks/ORVQIFStream.h"
#include "app/banks/loading/ORVBanqueLoader.h"
#include "app/resources/strings/ORVStrings.h"
#include "bench/FileBenchSupport.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPStringUtils.h"
#include "framework/persistence/CPStream.h"
#include "tests/app/account/reconciliation/WindowlessCompteTel.h"
#include "tests/app/files/OpenedCompte.h"
#include "tests/framework/core/StringTestSupport.h"

namespace {

constexpr unsigned int kOperations = 1000;
constexpr unsigned int kHeldLines = 50000;
constexpr unsigned int kNewLines = 100000;

CPDate HeldDate(unsigned int n)
{
    return CPGetDate(static_cast<unsigned short>(1 + n % 28), static_cast<unsigned short>(1 + n % 12), 2020);
}

struct OpenedLoading {
    OpenedLoading()
        : folder("orv-statement-loading-bench"),
          file(folder.path / "Compte"),
          container(CPFileSpec(folder.path / "app" / "Orvalis"))
    {
        ORVInstallApplicationStringTable();
        WriteCompteFileBlocks(file, kOperations, [](unsigned int n, ORV3Operation& op, auto&) {
            op.montant = -double(n % 97);
            op.status = kOpEngagee;
            op.date = HeldDate(n);
            SetPascal(op.libelle, "Op\x8Eration " + std::to_string(n));
        });
        account = std::make_unique<OpenedCompte>(container, file);
        account->ICompte(false, true, true, false);
        account->GetInternetDataFileSpec(&dataFile);
        unsigned char date[256], amount[256];
        for (unsigned int n = 0; n < kHeldLines; ++n) {
            CPDateToStr(HeldDate(n), date);
            MacNumToStr(-double(n % 991) - 0.5, amount, 2, false);
            held += "OPER\t" + CPPascalBytes(date) + "\tPRLV " + std::to_string(n) + "\t" + CPPascalBytes(amount) +
                    "\t\t\r";
        }
        for (unsigned int n = 0; n < kNewLines; ++n) {
            CPComptaReleveItem item;
            item.type = n % 10 == 0 ? CPComptaReleveItem::kCarte : CPComptaReleveItem::kOperation;
            item.date = CPGetDate(static_cast<unsigned short>(1 + n % 28), static_cast<unsigned short>(1 + n % 12),
                                  2021);
            item.montant = -double(n % 997) - 0.25;
            CPSetPascalBytes(item.libelle, "CB PAIEMENT " + std::to_string(n));
            CPSetPascalBytes(item.noPiece, std::to_string(1000000 + n), 14);
            lines.push_back(item);
        }
        module = new WindowlessCompteTel(*account);  // the account's from now on
    }
    ~OpenedLoading() { account->CloseFile(); }

    // A QIF statement of the new lines' size.
    std::string QIFStatement() const
    {
        std::string qif = "!Type:Bank\r\n";
        for (unsigned int n = 0; n < kNewLines; ++n) {
            qif += "D" + std::to_string(1 + n % 28) + "/" + std::to_string(1 + n % 12) + "'21\r\nPCB PAIEMENT " +
                   std::to_string(n) + "\r\nMCourses\r\nN" + std::to_string(1000000 + n) + "\r\nT-1 " +
                   std::to_string(n % 997) + ",25\r\n";
            if (n % 5 == 0)
                qif += "SAlimentation\r\n$-1 000,00\r\nSMaison\r\n$-" + std::to_string(n % 997) + ",25\r\n";
            qif += "^\r\n";
        }
        return qif;
    }

    // The account as it was before a load: the held lines only.
    void Reset()
    {
        std::ofstream(dataFile.GetPath(), std::ios::binary | std::ios::trunc) << held;
        ORVCompteInternetPrefs prefs;
        account->GetPrefs(&prefs);
        prefs.importDate = 0;
        account->SetPrefs(prefs);
        module->ReadData(dataFile);
    }

    BenchFolder folder;
    CPFileSpec file;
    CPFileSpec dataFile;
    WindowlessContainer container;
    std::unique_ptr<OpenedCompte> account;
    WindowlessCompteTel* module = nullptr;
    std::string held;
    std::vector<CPComptaReleveItem> lines;
};

void LoadInternetData(benchmark::State& state)
{
    OpenedLoading opened;
    ORVBanqueLoader loader;
    for (auto _ : state) {
        state.PauseTiming();
        opened.Reset();
        state.ResumeTiming();
        loader.LoadInternetData(*opened.module, opened.dataFile, opened.lines);
    }
    state.counters["lines"] = opened.module->GetAllLines().GetNumItems();
}
BENCHMARK(LoadInternetData)->Unit(benchmark::kMillisecond);

void DetectQIFStatement(benchmark::State& state)
{
    OpenedLoading opened;
    std::string qif = opened.QIFStatement();
    CPPtrStream stream(qif.data(), static_cast<unsigned int>(qif.size()));
    for (auto _ : state) {
        QIF_AccountType type = kQIFUnknown;
        QIFDialect dialect = kQIFPlain;
        QIFEncoding encoding = kQIFWindows;
        bool american = false, securities = false;
        benchmark::DoNotOptimize(
            ORVQIFStream::IsQIFStream(stream, &type, &dialect, &encoding, &american, &securities));
    }
    state.counters["bytes"] = double(qif.size());
}
BENCHMARK(DetectQIFStatement)->Unit(benchmark::kMillisecond);

void LoadQIFStatement(benchmark::State& state)
{
    OpenedLoading opened;
    const CPFileSpec statement(opened.folder.path / "releve.qif");
    ORVBanqueLoader loader;
    bool loaded = false;
    for (auto _ : state) {
        state.PauseTiming();
        opened.Reset();
        std::ofstream(statement.GetPath(), std::ios::binary | std::ios::trunc) << opened.QIFStatement();
        state.ResumeTiming();
        loaded = loader.LoadBanqueFile(*opened.module, opened.dataFile, statement, false, false, false);
    }
    state.counters["lines"] = opened.module->GetAllLines().GetNumItems();
    state.counters["loaded"] = loaded ? 1 : 0;
}
BENCHMARK(LoadQIFStatement)->Unit(benchmark::kMillisecond);

// The baseline: the bytes of the file after a load, read whole and written
// back whole.
void BaselineReadAndWriteBytes(benchmark::State& state)
{
    OpenedLoading opened;
    opened.Reset();
    ORVBanqueLoader loader;
    loader.LoadInternetData(*opened.module, opened.dataFile, opened.lines);
    const std::filesystem::path copy = opened.folder.path / "copy";
    for (auto _ : state) {
        std::ifstream in(opened.dataFile.GetPath(), std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), {}};
        std::ofstream(copy, std::ios::binary | std::ios::trunc) << bytes;
        benchmark::DoNotOptimize(bytes.data());
    }
}
BENCHMARK(BaselineReadAndWriteBytes)->Unit(benchmark::kMillisecond);

}  // namespace
