// The operation editor's label completion over an account of 60,000
// operations bearing 1,000 distinct labels: one SetFilter("Sup") walks them
// all, merges equal labels in the sorted list and orders the proposals by
// day and use. It should stay under 50 ms on one core.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/editors/ORVOperationDialog.h"
#include "app/resources/dialogs/ORVDialogDescriptions.h"
#include "app/resources/menus/ORVMenuDescriptions.h"
#include "app/resources/strings/ORVStrings.h"
#include "framework/core/CPMenuDescription.h"
#include "framework/dialogs/CPDialogLog.h"
#include "tests/app/account/document/CompteTestSupport.h"
#include "tests/framework/dialogs/CPRecordingDialogHost.h"

namespace {

// Times the label field of an operation dialog as it filters 60,000 in-memory operations by a
// typed prefix. The setup installs the string table, dialog host and description providers, then
// fills the account, and creates the dialog last. It is rebuilt at each call of the benchmark
// function, outside the timed loop, which only repeats the filter call.
constexpr unsigned int kOperations = 60000;
constexpr unsigned int kLabels = 1000;

struct CompletionSetup {
    CompletionSetup()
    {
        ORVInstallApplicationStringTable();
        InstallRecordingDialogHost();
        CPSetDialogDescriptionProvider(&ORVDialogDescriptionProvider());
        CPSetMenuDescriptionProvider(&ORVMenuDescriptionProvider());
        CPSetDialogLogSink([](const std::string&) {});
        group = std::make_unique<MemoryGroup>(storage);
        gUserPrefs = &group->AsUserDocument();
        compte = std::make_unique<MemoryCompte>();
        for (unsigned int n = 0; n < kOperations; ++n) {
            Operation op;
            op.date = CPGetDate(static_cast<unsigned short>(1 + n % 28), static_cast<unsigned short>(1 + n % 12),
                                static_cast<unsigned short>(2015 + n % 10));
            // 500 divides 1,000, so operations with the same label also share their amount: n =
            // 10, 1010 and 2010 give -10.
            op.montant = -double(n % 500);
            // One label in ten begins with the typed prefix.
            const unsigned int label = n % kLabels;
            // Labels 0, 10, 20 up to 990 take the first form: 100 distinct labels, borne by 6,000
            // operations. The space after the hexadecimal escape also ends it.
            SetPascal(op.libelle, (label % 10 == 0 ? "Supermarch\x8E " : "Boulangerie ") + std::to_string(label));
            compte->AddMemoryOperation(op);
        }
        dialog = std::make_unique<ORVOperationDialog>(group.get(), compte.get(), false, &where);
        Operation snapshot;
        dialog->GetLibelleItem().SetModeAuto(true, snapshot, false);
    }
    ~CompletionSetup()
    {
        // The dialog goes first, as it was given the group, the account and the address of where.
        // The global pointer into the group is cleared before the group is freed.
        dialog.reset();
        compte.reset();
        gUserPrefs = nullptr;
        group.reset();
    }
    CPMemoryResourceStorage storage;
    std::unique_ptr<MemoryGroup> group;
    std::unique_ptr<MemoryCompte> compte;
    std::unique_ptr<ORVOperationDialog> dialog;
    Point where{-1, -1};
};

void BM_SetFilterSup(benchmark::State& state)
{
    CompletionSetup setup;
    ORVOpLibelleTextItem& item = setup.dialog->GetLibelleItem();
    // A Pascal string: the first byte is the length, and no terminator follows.
    const unsigned char prefix[] = {3, 'S', 'u', 'p'};
    for (auto _ : state) {
        const bool found = item.SetFilter(prefix);
        benchmark::DoNotOptimize(found);
    }
    state.counters["proposals"] = item.GetNbOfItems();
}
BENCHMARK(BM_SetFilterSup)->Unit(benchmark::kMillisecond);

}  // namespace
