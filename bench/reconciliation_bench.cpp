// The reconciliation module over an account file of 60,000 operations, of
// which 3,000 wait for reconciliation, and a downloaded-data file of 100,000
// lines: the operations list loaded and sorted, the data file read, rewritten
// unchanged and rewritten with one flag changed, and a strict search for
// every line, the shown lines made again and a card statement checked for
// lines already held, beside the plain baselines of reading the same bytes
// and of sorting the raw dates. Reading and each rewrite should stay under
// a second.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/account/reconciliation/ORVCompteTel.h"
#include "app/resources/strings/ORVStrings.h"
#include "bench/FileBenchSupport.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPStringUtils.h"
#include "tests/app/account/reconciliation/WindowlessCompteTel.h"
#include "tests/app/files/OpenedCompte.h"
#include "tests/framework/core/StringTestSupport.h"

namespace {

constexpr unsigned int kOperations = 60000;
constexpr unsigned int kEveryWaiting = 20;  // 3,000 committed, the others reconciled
constexpr unsigned int kLines = 100000;

double AmountOf(unsigned int n)
{
    return -double(n % 997) - 0.25;
}

CPDate DateOf(unsigned int n)
{
    return CPGetDate(static_cast<unsigned short>(1 + n % 28), static_cast<unsigned short>(1 + n % 12),
                     static_cast<unsigned short>(2015 + n % 10));
}

// The account file, its downloaded-data file, the account opened and the
// module over it (the account's once made).
struct OpenedReconciliation {
    OpenedReconciliation()
        : folder("orv-reconciliation-bench"),
          file(folder.path / "Compte"),
          container(CPFileSpec(folder.path / "app" / "Orvalis"))
    {
        ORVInstallApplicationStringTable();
        WriteCompteFileBlocks(file, kOperations, [](unsigned int n, ORV3Operation& op, auto&) {
            op.montant = AmountOf(n);
            op.status = n % kEveryWaiting == 0 ? kOpEngagee : kOpPointee;
            op.date = DateOf(n);
            SetPascal(op.libelle, "Op\x8Eration " + std::to_string(n));
        });
        account = std::make_unique<OpenedCompte>(container, file);
        account->ICompte(false, true, true, false);
        account->GetInternetDataFileSpec(&dataFile);
        WriteDataFile();
        module = new WindowlessCompteTel(*account);  // the account's from now on
    }
    ~OpenedReconciliation() { account->CloseFile(); }

    void WriteDataFile() const
    {
        std::string bytes;
        unsigned char date[256], amount[256];
        for (unsigned int n = 0; n < kLines; ++n) {
            CPDateToStr(DateOf(n * 7), date);
            MacNumToStr(AmountOf(n * 13), amount, 2, false);
            bytes += "OPER\t" + std::string(reinterpret_cast<char*>(date + 1), date[0]) + "\tCB PAIEMENT " +
                     std::to_string(n) + "\t" + std::string(reinterpret_cast<char*>(amount + 1), amount[0]) +
                     "\t\tCARTE 4970\r";
        }
        std::ofstream(dataFile.GetPath(), std::ios::binary) << bytes;
    }
    // The lines read, shown as the operations view shows them.
    void ShowAllLines() const
    {
        auto& all = module->GetAllLines();
        auto& shown = module->GetShownLines();
        shown.Clear();
        ORVInternetDataItem line;
        for (unsigned int i = 1; i <= all.GetNumItems(); ++i) {
            all.GetArrayItem(i, &line);
            shown.AddItem(line);
        }
    }

    BenchFolder folder;
    CPFileSpec file;
    CPFileSpec dataFile;
    WindowlessContainer container;
    std::unique_ptr<OpenedCompte> account;
    WindowlessCompteTel* module = nullptr;
};

void Preload(benchmark::State& state)
{
    OpenedReconciliation opened;
    for (auto _ : state) {
        opened.module->Reset();
        opened.module->Preload();
    }
    state.counters["waiting"] = opened.module->GetOpList().GetNumItems();
}
BENCHMARK(Preload)->Unit(benchmark::kMillisecond);

// The baseline of the sort: the raw dates of the same operations.
void BaselineSortRawDates(benchmark::State& state)
{
    std::vector<CPDate> dates;
    for (unsigned int n = 0; n < kOperations; ++n)
        dates.push_back(DateOf(n));
    for (auto _ : state) {
        std::vector<CPDate> sorted = dates;
        std::stable_sort(sorted.begin(), sorted.end());
        benchmark::DoNotOptimize(sorted.data());
    }
}
BENCHMARK(BaselineSortRawDates)->Unit(benchmark::kMillisecond);

void ReadData(benchmark::State& state)
{
    OpenedReconciliation opened;
    for (auto _ : state)
        opened.module->ReadData(opened.dataFile);
    state.counters["lines"] = opened.module->GetAllLines().GetNumItems();
}
BENCHMARK(ReadData)->Unit(benchmark::kMillisecond);

// The baseline of reading: the same bytes read whole.
void BaselineReadBytes(benchmark::State& state)
{
    OpenedReconciliation opened;
    for (auto _ : state) {
        std::ifstream in(opened.dataFile.GetPath(), std::ios::binary);
        const std::string bytes{std::istreambuf_iterator<char>(in), {}};
        benchmark::DoNotOptimize(bytes.data());
    }
}
BENCHMARK(BaselineReadBytes)->Unit(benchmark::kMillisecond);

void SaveDataUnchanged(benchmark::State& state)
{
    OpenedReconciliation opened;
    opened.module->ReadData(opened.dataFile);
    for (auto _ : state)
        opened.module->SaveData(opened.dataFile);
}
BENCHMARK(SaveDataUnchanged)->Unit(benchmark::kMillisecond);

// One line forgotten, then remembered: the file is written each time.
void SaveDataOneFlagChanged(benchmark::State& state)
{
    OpenedReconciliation opened;
    opened.module->ReadData(opened.dataFile);
    auto& lines = opened.module->GetAllLines();
    ORVInternetDataItem line;
    for (auto _ : state) {
        lines.GetArrayItem(1, &line);
        line.forgotten = !line.forgotten;
        lines.SetArrayItem(1, line);
        opened.module->SaveData(opened.dataFile);
    }
}
BENCHMARK(SaveDataOneFlagChanged)->Unit(benchmark::kMillisecond);

void StrictSearchForEveryLine(benchmark::State& state)
{
    OpenedReconciliation opened;
    opened.module->Preload();
    opened.module->ReadData(opened.dataFile);
    opened.ShowAllLines();
    unsigned int found = 0;
    for (auto _ : state) {
        found = 0;
        std::vector<long> rows;
        for (unsigned int d = 1; d <= kLines; ++d) {
            unsigned int position = 0;
            found += opened.module->FindFirstValidOperation(d, true, &position, rows) ? 1 : 0;
        }
    }
    state.counters["matched"] = found;
}
BENCHMARK(StrictSearchForEveryLine)->Unit(benchmark::kMillisecond);

// The shown lines made again from every line read, and sorted once.
void LoadData(benchmark::State& state)
{
    OpenedReconciliation opened;
    opened.module->ReadData(opened.dataFile);
    for (auto _ : state)
        opened.module->LoadData();
    state.counters["shown"] = opened.module->GetShownLines().GetNumItems();
}
BENCHMARK(LoadData)->Unit(benchmark::kMillisecond);

// A card statement of 20,000 lines, half of them loaded already, checked
// line by line against the lines held, each new line joining them as the
// readers add it.
void CardStatementChecked(benchmark::State& state)
{
    constexpr unsigned int kCardLines = 20000;
    OpenedReconciliation opened;
    unsigned int accepted = 0;
    for (auto _ : state) {
        state.PauseTiming();
        opened.module->ReadData(opened.dataFile);
        state.ResumeTiming();
        accepted = 0;
        for (unsigned int n = 0; n < kCardLines; ++n) {
            const unsigned int first = n % (kCardLines / 2);
            ORVInternetDataItem line;
            line.kind = kORVInternetCardKind;
            line.date = DateOf(first);
            line.amount = AmountOf(first);
            SetPascal(line.label, "ACHAT " + std::to_string(first));
            SetPascal(line.number, "4970123456789012");
            if (!opened.module->CanLoadEncoursCarte(line))
                continue;
            line.id = -static_cast<int>(n) - 1;
            opened.module->GetAllLines().AddItem(line);
            ++accepted;
        }
    }
    state.counters["accepted"] = accepted;
}
BENCHMARK(CardStatementChecked)->Unit(benchmark::kMillisecond);

}  // namespace
