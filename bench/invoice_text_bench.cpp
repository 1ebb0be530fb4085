// The invoices window's text export and import at the size of a busy
// business: 10,000 and 20,000 documents of 5 lines written with the 61
// columns and their names, then read back into an empty group whose list
// follows each document added (each one found, put at its sorted place and
// selected). Both sizes run, so that a cost that grows faster than the
// number of documents shows. Beside them, the plain baseline of the same
// run: a read of the same bytes.

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "app/business/invoicing/ORVUserFactures.h"
#include "app/business/invoicing/ORVUserFacturesImport.h"
#include "app/business/records/ORVFactureDataStructure.h"
#include "app/records/ORVFactureObject.h"
#include "app/resources/strings/ORVStrings.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPMemory.h"
#include "framework/persistence/CPFormattedStream.h"
#include "framework/persistence/CPImExStructure.h"
#include "framework/persistence/CPMemoryResourceStorage.h"
#include "framework/persistence/CPStream.h"
#include "tests/app/business/invoicing/KeyedInvoiceStore.h"
#include "tests/app/group/document/MemoryGroup.h"
#include "tests/framework/core/StringTestSupport.h"

namespace {

// Measures writing invoices as tabbed text and reading that text back. World builds a group with a
// given number of invoices and an invoices module that listens to it; ExportAll turns such a world
// into one string. The import benchmark feeds that string through BenchImport into an empty world,
// a new one for each pass, and the last benchmark only scans it. Each benchmark makes its own
// source world before timing starts.
constexpr unsigned int kLines = 5;

using TextBenchStore = KeyedInvoiceStore<MemoryGroup>;

// Runs the text import on bytes held in memory. It keeps only a reference to the string, which
// must outlive the action.
class BenchImport : public ORVUserFacturesImportAction {
public:
    BenchImport(ORVUserFactures& module, const std::string& bytes)
        : ORVUserFacturesImportAction(module, 406, 7, 406, 6), mBytes(bytes)
    {
    }
    bool DoAction() override
    {
        // Each call makes its own handle and stream, so reading starts at the first byte.
        CPHandleStream stream(CPNewHandle(mBytes.data(), static_cast<long>(mBytes.size())), true);
        return ImportTextStream(&stream, true);
    }

private:
    const std::string& mBytes;
};

struct World {
    // With 0 documents the group stays empty, which is what the import needs as its target.
    explicit World(unsigned int documents)
    {
        ORVInstallApplicationStringTable();
        if (documents > 0) {
            for (unsigned int n = 1; n <= documents; ++n) {
                Facture& facture = group.invoices[n];
                facture.header.header.dataID = n;
                facture.header.etat = kEtatFacture;
                facture.header.date = CPGetDate(1 + n % 28, 1 + n % 12, 2024);
                SetPascal(facture.header.numero, "F-" + std::to_string(n));
                SetPascal(facture.header.libelle, "Travaux " + std::to_string(n));
                // Each line comes to 100, since its quantity l is multiplied by a price of 100 /
                // l, so five lines give the header's 500.
                facture.header.total_ht = facture.header.total_ttc = facture.header.solde = 100.0 * kLines;
                for (unsigned int l = 1; l <= kLines; ++l) {
                    LigneFacture line;
                    SetPascal(line.reference, "R" + std::to_string(l));
                    SetPascal(line.libelle, "Fourniture " + std::to_string(l));
                    line.quantity = l;
                    line.pu = 100.0 / l;
                    facture.lignes.AddItem(line, nullptr);
                }
            }
        }
        // The invoices are already in the group when the module is made and starts listening, so
        // it gets them through Preload and not as documents added one by one.
        module = std::make_unique<ORVUserFactures>(group, false);
        group.AddListener(module.get(), true);
        module->Preload();
    }
    // The module is the first member to be destroyed, so it has to leave the group's listeners
    // here, while both still exist.
    ~World() { group.RemoveListener(module.get()); }

    // The order matters: the group is built on the storage and the module on the group, and they
    // are destroyed the other way round.
    CPMemoryResourceStorage storage;
    TextBenchStore group{storage};
    std::unique_ptr<ORVUserFactures> module;
};

std::string ExportAll(World& world)
{
    ORVFactureDataStructure structure(&world.group.AsUserDocument());
    const CPImExStructure columns(&structure, true);
    CPHandleStream bytes(true, true);
    CPTabCrStream text(&bytes, true);
    world.module->DoEventExportText(columns, text);
    // The bytes are copied out of the stream's handle, so the string stays valid once the stream
    // and the world are gone. Building it from a range also keeps zero bytes.
    const std::vector<unsigned char> data = CPHandleToData(static_cast<Handle>(bytes));
    return std::string(data.begin(), data.end());
}

void BM_ExportText(benchmark::State& state)
{
    World world(static_cast<unsigned int>(state.range(0)));
    std::size_t size = 0;
    for (auto _ : state) {
        // The time covers the copy into the string as well as the export.
        size = ExportAll(world).size();
        benchmark::DoNotOptimize(size);
    }
    state.counters["bytes"] = static_cast<double>(size);
}
BENCHMARK(BM_ExportText)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_ImportText(benchmark::State& state)
{
    const auto documents = static_cast<unsigned int>(state.range(0));
    std::string text;
    {
        // The source world ends with this block. Only its text remains, so the import is not timed
        // with a second full group in memory.
        World source(documents);
        text = ExportAll(source);
    }
    for (auto _ : state) {
        state.PauseTiming();
        // An import adds to its group, so each pass needs an empty one; a reused world would
        // already hold the documents of the pass before. Making it is kept out of the time.
        auto world = std::make_unique<World>(0);
        state.ResumeTiming();
        BenchImport import(*world->module, text);
        benchmark::DoNotOptimize(import.DoAction());
        state.PauseTiming();
        // Compares the number of documents only, not their contents.
        if (world->group.invoices.size() != documents)
            state.SkipWithError("not every document came back");
        world.reset();
        // The timer has to be running again when the pass ends, as the library stops it itself
        // after the last one.
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ImportText)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);

// The baseline: the same bytes read once, fields counted.
void BM_ReadSameBytes(benchmark::State& state)
{
    std::string text;
    {
        World source(static_cast<unsigned int>(state.range(0)));
        text = ExportAll(source);
    }
    for (auto _ : state) {
        std::size_t fields = 0;
        // Tabs end a column and carriage returns end a row, so counting both makes the loop look
        // at every byte without converting anything.
        for (char c : text)
            fields += (c == '\t' || c == '\r') ? 1 : 0;
        benchmark::DoNotOptimize(fields);
    }
}
BENCHMARK(BM_ReadSameBytes)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace
