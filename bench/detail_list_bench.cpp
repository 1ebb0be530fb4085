// The list of a detail over an account file of 60,000 operations, its
// balance column shown: drawing the last 40 rows (with the balances made
// again after a change of the lines, and as they stand), and writing every
// line as tab/CR text, as the export does. The export should stay under a
// second on one core; drawing the rows far below it.

#include <benchmark/benchmark.h>

#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "app/details/ORVDetail.h"
#include "app/details/ORVDetailFilter.h"
#include "app/details/ORVDetailListHeader.h"
#include "app/details/ORVDetailListView.h"
#include "app/resources/strings/ORVStrings.h"
#include "bench/FileBenchSupport.h"
#include "framework/core/CPDate.h"
#include "framework/persistence/CPFormattedStream.h"
#include "framework/persistence/CPStream.h"
#include "tests/app/files/OpenedCompte.h"
#include "tests/framework/core/StringTestSupport.h"
#include "tests/framework/drawing/CPRecordingGraphicEnv.h"
#include "tests/framework/ui/CPRecordingHosts.h"

namespace {

constexpr unsigned int kOperations = 60000;
constexpr long kDrawnRows = 40;
const std::string kListLabels[] = {"Loyer", "Courses", "Salaire", "Pharmacie", "Essence"};

// The base class is built first, so its path is ready when folder and then file are initialised
// from it.
struct ListFolder : BenchFolder {
    ListFolder() : BenchFolder("orv-detail-list-bench"), folder(path), file(path / "Compte")
    {
        // Each operation depends only on its number n, so every run lists the same data. For n =
        // 1000 the amount is 3 - 400 = -397, the status 1, the date 21/5/2015 and the label "Loyer
        // 0". Days stop at 28, which keeps the date valid in every month.
        WriteCompteFileBlocks(file, kOperations, [](unsigned int n, ORV3Operation& op, auto&) {
            op.montant = double(n % 997) - 400.0;
            op.status = static_cast<OpStatus>(n % 3);
            op.date = CPGetDate(static_cast<unsigned short>(1 + n % 28), static_cast<unsigned short>(1 + n % 12),
                                static_cast<unsigned short>(2015 + n % 10));
            SetPascal(op.libelle, kListLabels[n % std::size(kListLabels)] + (" " + std::to_string(n % 1000)));
        });
    }
    const std::filesystem::path folder;
    CPFileSpec file;
};

class BalanceFilter : public ORVDetailFilter {
public:
    explicit BalanceFilter(ORVCompte& compte)
        : ORVDetailFilter(false, false, 7, kMontantBoth, kTvaFilterTTC), mCompte(compte)
    {
        showSolde = true;
    }
    void Preload() override { PreloadCompte(mCompte); }

private:
    // Held by reference, so the account has to outlive this filter and the detail built on it.
    ORVCompte& mCompte;
};

// An account opened over the generated file, with a loaded detail and a list view on it. Members
// are initialised in declaration order: hosts exists before it is installed as the factory, and
// the folder exists before the container takes a path inside it.
struct OpenedList {
    OpenedList() : previousHosts(CPSetHostFactory(&hosts)), container(CPFileSpec(compte.folder / "app" / "Orvalis"))
    {
        ORVInstallApplicationStringTable();
        account = std::make_unique<OpenedCompte>(container, compte.file);
        account->ICompte(false, true, true, false);
        // The filter is created here and handed over by reference; the struct keeps no pointer to
        // it and never deletes it.
        detail = std::make_unique<ORVDetail>(container.supervisor, nullptr, *new BalanceFilter(*account), 0, 0,
                                             kTotauxByStatus, account->GetWindowPos(), account->GetPageSetup(), true);
        list = new ORVDetailListView(*detail, nullptr, nullptr, 2, 0, 0, 1200, 800, 0, &detail->GetListHeader());
        detail->GetListHeader().ClearColumns();
        detail->Reset();
        detail->Preload();
    }
    ~OpenedList()
    {
        // The detail goes first, because its filter still refers to the account. The account is
        // closed next, and the earlier host factory comes back before the hosts member is
        // destroyed.
        detail.reset();
        account->CloseFile();
        CPSetHostFactory(previousHosts);
    }
    void DrawLastRows()
    {
        CPRecordingGraphicEnv env;
        const long count = static_cast<long>(detail->GetNbOfItems());
        // Lines count from 1, so 60,000 lines give 59,961 to 60,000 inclusive. The detail needs at
        // least kDrawnRows lines, or the first number would fall below 1.
        for (long line = count - kDrawnRows + 1; line <= count; ++line) {
            list->BeforeDrawingLine(line);
            list->DrawLine(&env, line, Rect{0, 0, 17, 1200}, false);
        }
        benchmark::DoNotOptimize(env.Log().size());
    }

    CPRecordingHostFactory hosts;
    CPHostFactory* previousHosts;
    ListFolder compte;
    WindowlessContainer container;
    std::unique_ptr<OpenedCompte> account;
    std::unique_ptr<ORVDetail> detail;
    ORVDetailListView* list = nullptr;  // the detail's
};

// Each run follows a change of the lines, so the balances are made again.
void DrawLastRowsAfterAChange(benchmark::State& state)
{
    OpenedList opened;
    DetailItem line;
    // Read once, outside the timed loop, to serve as the payload of every message below.
    opened.detail->GetDetailItem(1, &line);
    for (auto _ : state) {
        // The line sent is one the detail already holds. Sending the message is part of the
        // measured time, together with the drawing.
        opened.detail->BroadcastMessage(kORVDetailMessage, kORVDetailItemAdded, &line);
        opened.DrawLastRows();
    }
    state.counters["lines"] = opened.detail->GetNbOfItems();
}
BENCHMARK(DrawLastRowsAfterAChange)->Unit(benchmark::kMillisecond);

void DrawLastRows(benchmark::State& state)
{
    OpenedList opened;
    for (auto _ : state)
        opened.DrawLastRows();
    state.counters["lines"] = opened.detail->GetNbOfItems();
}
BENCHMARK(DrawLastRows)->Unit(benchmark::kMillisecond);

void ExportEveryLine(benchmark::State& state)
{
    OpenedList opened;
    // Row numbers here start at 0, so they run from 0 to 59,999, unlike the line numbers given to
    // DrawLine, which start at 1.
    std::vector<long> rows(opened.detail->GetNbOfItems());
    for (std::size_t row = 0; row < rows.size(); ++row)
        rows[row] = static_cast<long>(row);
    unsigned int bytes = 0;
    for (auto _ : state) {
        // A new stream for each run, so bytes ends as the length of one export and not the sum of
        // them all. The text stream writes into this one and is declared after it, so it is
        // destroyed first.
        CPHandleStream stream(true, true);
        CPTabCrStream text(&stream, false);
        opened.list->SelectionToTabCrStream(rows, text);
        bytes = stream.GetLength();
    }
    state.counters["lines"] = double(rows.size());
    state.counters["bytes"] = bytes;
}
BENCHMARK(ExportEveryLine)->Unit(benchmark::kMillisecond);

}  // namespace
