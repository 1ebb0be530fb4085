// The totals of an account of 60,000 operations (one in ten split in three
// lines, two saved filters, one security): built from the operations, read
// from the totals image the account file keeps, and kept current after one
// change of an operation; the image holds a register line per operation.
// Beside them, the plain baseline of the same run:
// one walk over the operations summing their amounts by status.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "app/account/datasets/ORVSelectionMask.h"
#include "app/account/document/ORVCompteTotaux.h"
#include "app/records/ORVCategorie.h"
#include "app/records/ORVTitre.h"
#include "app/resources/strings/ORVStrings.h"
#include "bench/RandomOperationsSupport.h"
#include "tests/app/account/document/CompteTestSupport.h"
#include "tests/framework/core/StringTestSupport.h"

namespace {

constexpr int kOperations = 60000;
constexpr short kCategories = 50;
// Resource id of the one security, used both to add it and to refer to it from operations.
constexpr short kAction = 1;

// Builds the account once, then derives the totals from it and serializes them to image. The
// benchmarks share all three, so those that use the totals first bring them to a known state with
// Reset.
struct Bench {
    Bench()
    {
        ORVInstallApplicationStringTable();
        compte = std::make_unique<MemoryCompte>("Courant");
        Categorie categorie;
        for (short id = 1; id <= kCategories; ++id) {
            PStr name("Categorie " + std::to_string(id));
            compte->GetCategories().AddResource(id, name, &categorie, sizeof categorie, nullptr);
        }
        Titre titre;
        titre.coursVente = 25;
        compte->GetTitres().AddResource(kAction, PStr("Action"), &titre, sizeof titre, nullptr);
        // The first filter names five of the fifty categories; the second is left exactly as its
        // constructor makes it.
        ORVSelectionMask some;
        some.categories.SetIds({1, 2, 3, 4, 5});
        compte->GetFilters().AddResource(1, PStr("Fixes"), &some, sizeof some, nullptr);
        ORVSelectionMask all;
        compte->GetFilters().AddResource(2, PStr("Tout"), &all, sizeof all, nullptr);
        compte->reports = MontantSet(0, 0, 1500);

        AddRandomOperations(*compte, kOperations, kCategories, CPGetDate(1, 1, 2020), 5 * 365, 7,
                            [](Operation& op, std::vector<SousOperation>& lines, std::mt19937& random,
                               std::uniform_int_distribution<int>& percent,
                               std::uniform_int_distribution<int>& category) {
                                if (percent(random) < 1) {
                                    op.isATitre = true;
                                    op.titre = kAction;
                                    op.quantity = 10;
                                } else if (percent(random) < 10) {
                                    // Each line takes a quarter of the amount, so three lines
                                    // leave a quarter uncovered. An operation of -200 gets three
                                    // lines of -50, a montantSousOp of -150 and a remainder of
                                    // -50.
                                    for (int k = 0; k < 3; ++k) {
                                        SousOperation line;
                                        line.montant = op.montant / 4;
                                        line.categorie = short(category(random));
                                        line.mois = op.mois;
                                        lines.push_back(line);
                                    }
                                    // The count and the sum have to agree with the lines pushed
                                    // above; both are set by hand here.
                                    op.sousOpsNbr = 3;
                                    op.montantSousOp = 3 * (op.montant / 4);
                                }
                            });
        compte->ICompte(false, true, false, false);
        totaux = compte->GetTotaux();
        totaux->Reset();
        totaux->Preload();
        // The register's lines, one per operation, kept in the image.
        CPBroadcastArray_T<ListDataItem> lines;
        for (const auto& entry : compte->operations) {
            ListDataItem line;
            line.type = kListOperation;
            // Number 1 gives 512, number 2 gives 768 and number 60000 gives 15360256. Numbers
            // start at 1, hence the subtraction.
            line.data.op.op = 512 + 256 * (entry.first - 1);
            lines.AddItem(line);
        }
        // Must come before PutTo, or the image would be written without these lines.
        totaux->SetPreloadListArray(lines);
        CPHandleStream stream(true, true);
        totaux->PutTo(stream, CPDataEncoding());
        // A handle points to a pointer, so *handle is the start of the bytes. They are copied into
        // image because the stream ends with this constructor.
        const Handle handle = stream;
        const auto* bytes = reinterpret_cast<const unsigned char*>(*handle);
        image.assign(bytes, bytes + stream.GetLength());
    }

    std::unique_ptr<MemoryCompte> compte;
    // Obtained from compte and not owned here; it is never deleted by this struct.
    ORVCompteTotaux* totaux = nullptr;
    std::vector<unsigned char> image;
};

// Built on the first call, outside any timed loop, and kept until the program ends. Whatever one
// benchmark leaves in the account or its totals is what the next one finds.
Bench& TheBench()
{
    static Bench bench;
    return bench;
}

// The library divides the count by the elapsed time: 10 iterations in half a second are 600000
// operations, shown as 1.2 million per second.
void SetOperations(benchmark::State& state)
{
    state.counters["operations/s"] =
        benchmark::Counter(double(state.iterations()) * kOperations, benchmark::Counter::kIsRate);
}

// Reads through the account's own walk, so the cost of fetching each operation is included, but
// split lines are not visited.
void PlainSumOfOperations(benchmark::State& state)
{
    Bench& bench = TheBench();
    for (auto _ : state) {
        MontantSet sums;
        Operation op;
        unsigned int id = 0;
        for (bool more = bench.compte->GetFirstOperation(&op, &id); more;
             more = bench.compte->GetNextOperation(&op, &id))
            sums.Add(op.status, op.montant);
        benchmark::DoNotOptimize(sums);
    }
    SetOperations(state);
}
BENCHMARK(PlainSumOfOperations)->Unit(benchmark::kMillisecond);

void TotalsFromTheOperations(benchmark::State& state)
{
    Bench& bench = TheBench();
    for (auto _ : state) {
        // Without the Reset, each preload would start from the totals of the previous iteration.
        bench.totaux->Reset();
        bench.totaux->Preload();
    }
    SetOperations(state);
    state.counters["category totals"] = bench.totaux->GetCategoriesTotaux().GetNumItems();
}
BENCHMARK(TotalsFromTheOperations)->Unit(benchmark::kMillisecond);

void TotalsImageWritten(benchmark::State& state)
{
    Bench& bench = TheBench();
    // A preload from the operations would not bring back the register lines set when the image was
    // built, so the state is loaded from the image instead. This happens before the loop, leaving
    // only the writing to be timed.
    bench.totaux->Reset();  // the totals and lines of the image, as at closing
    CPPtrStream image(bench.image.data(), unsigned(bench.image.size()));
    bench.totaux->GetFrom(image, CPDataEncoding());
    unsigned int written = 0;
    for (auto _ : state) {
        // A fresh stream each time, so the length read below is that of one image and the growth
        // of its memory is part of the cost.
        CPHandleStream stream(true, true);
        bench.totaux->PutTo(stream, CPDataEncoding());
        written = stream.GetLength();
        benchmark::DoNotOptimize(written);
    }
    state.counters["image bytes"] = double(written);
}
BENCHMARK(TotalsImageWritten)->Unit(benchmark::kMillisecond);

void TotalsFromTheImage(benchmark::State& state)
{
    Bench& bench = TheBench();
    std::vector<unsigned char> image = bench.image;
    for (auto _ : state) {
        bench.totaux->Reset();
        // The stream is made anew so that each read begins at the first byte. No operation is
        // walked here: the totals come from the image alone.
        CPPtrStream stream(image.data(), unsigned(image.size()));
        bench.totaux->GetFrom(stream, CPDataEncoding());
    }
    state.counters["image bytes"] = double(image.size());
}
BENCHMARK(TotalsFromTheImage)->Unit(benchmark::kMillisecond);

// One operation changed back and forth (amount, category, status), each
// change announced as the account does.
void OneOperationUpdated(benchmark::State& state)
{
    Bench& bench = TheBench();
    bench.totaux->Reset();
    bench.totaux->Preload();
    // Taken after the preload, so the totals already include this operation as it stands. An odd
    // number of iterations leaves it in its changed form, and the next run then simply starts from
    // that.
    auto& stored = bench.compte->operations[kOperations / 2];
    Operation before = stored.second;
    Operation after = before;
    after.montant -= 12.5;
    // Always a different category within 1 to 50: 7 becomes 8 and 50 wraps to 1. The status turns
    // the same way, 0 to 1, 1 to 2 and 2 to 0, so each change moves the amount between totals as
    // well as altering it.
    after.categorie = short(before.categorie % kCategories + 1);
    after.status = static_cast<OpStatus>((before.status + 1) % 3);
    bool forth = true;
    for (auto _ : state) {
        // The old and new states swap places on every turn. Each message then starts from the
        // state the previous one ended in, and after two iterations the operation is back where it
        // began.
        ORVCompteModuleOperation change{stored.first, forth ? &before : &after, forth ? &after : &before};
        // Stored before the broadcast, so a listener that reads the account finds the new state.
        stored.second = forth ? after : before;
        bench.compte->GetBroadcaster().BroadcastMessage(kORVCompteMessage, kORVCompteOperationModified, &change);
        forth = !forth;
    }
}
BENCHMARK(OneOperationUpdated)->Unit(benchmark::kMicrosecond);

}  // namespace
