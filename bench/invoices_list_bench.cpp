// The invoices list over 20,000 documents: every document loaded in its
// order, a quick search over the whole store, and a re-sort on two keys
// (a customer by name, then the amount descending). Beside them, the plain
// baseline of the same run: the same headers sorted by their raw values.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/business/invoicing/ORVUserFactures.h"
#include "app/records/ORVUserTiers.h"
#include "app/resources/strings/ORVStrings.h"
#include "framework/core/CPDate.h"
#include "tests/app/group/document/MemoryGroup.h"
#include "tests/framework/core/StringTestSupport.h"

namespace {

// Times an invoices module over an in-memory group of 20,000 computed headers, against a plain
// sort of the same headers. One world, built at the first call and kept until the program ends,
// holds the group and the module. The module benchmarks therefore work on the same object, and
// each starts from the list, search and sort keys the one before it left. The data depends on the
// index alone, so the expected counts can be checked exactly.
constexpr unsigned int kDocuments = 20000;

// The store as the group file holds it: headers read in place by number.
class HeadersGroup : public MemoryGroup {
public:
    using MemoryGroup::MemoryGroup;
    // Rewinds the single cursor that GetNextFacture advances, so a second walk begun before the
    // first has ended disturbs it.
    bool GetFirstFacture(FactureHeader* out, unsigned* number) override
    {
        mAt = 0;
        return GetNextFacture(out, number);
    }
    // Numbers start at 1: the header at index 0 comes out as number 1. Past the last header the
    // call returns false and leaves both outputs as they were.
    bool GetNextFacture(FactureHeader* out, unsigned* number) override
    {
        if (mAt >= headers.size())
            return false;
        *out = headers[mAt];
        *number = ++mAt;
        return true;
    }
    bool GetFacture(unsigned int number, FactureHeader* out) override
    {
        // Without the test for zero, number - 1 would wrap around to the largest unsigned value
        // and index far past the end.
        if (number == 0 || number > headers.size())
            return false;
        *out = headers[number - 1];
        return true;
    }
    bool GetFacture(unsigned int number, Facture* out) override
    {
        // The store holds headers alone, so lines left in a reused Facture are dropped, even when
        // the number is then refused.
        out->lignes.Clear();
        return GetFacture(number, &out->header);
    }
    unsigned GetNbOfFactures() const override { return static_cast<unsigned>(headers.size()); }

    std::vector<FactureHeader> headers;

private:
    std::size_t mAt = 0;
};

struct ListWorld {
    ListWorld()
    {
        ORVInstallApplicationStringTable();
        group = std::make_unique<HeadersGroup>(storage);
        auto party = std::make_unique<UserTiers>();
        std::vector<short> parties;
        for (int n = 0; n < 60; ++n) {
            const short id = group->GetTiers().GetUniqueID();
            // 37 and 60 share no factor, so the 60 names are distinct but out of creation order:
            // Client 0, 37, 14, 51 and so on.
            group->GetTiers().AddResource(id, PStr("Client " + std::to_string((n * 37) % 60)), party.get(),
                                          sizeof(UserTiers), nullptr);
            parties.push_back(id);
        }
        for (unsigned int n = 0; n < kDocuments; ++n) {
            FactureHeader h;
            h.etat = static_cast<EtatFacture>(1 + n % 3);
            // Days stop at 28 to exist in every month. The dates repeat every 84 documents, so a
            // sort on the date meets long runs of equal keys.
            h.date = h.date_devis = h.date_bl =
                CPGetDate(static_cast<unsigned short>(1 + n % 28), static_cast<unsigned short>(1 + n % 12),
                          static_cast<unsigned short>(2022 + n % 3));
            // Spreads the amounts from -500 to 9,490 in scattered order: n = 1 gives 8,690 and n =
            // 2 gives 7,880.
            h.total_ht = 10.0 * ((n * 7919) % 1000) - 500;
            h.total_ttc = h.total_ht * 1.2;
            h.client = parties[(n * 13) % parties.size()];
            SetPascal(h.libelle, n % 50 == 0 ? "Pose de carrelage" : "Vente de parquet");
            // Equals the number under which the group returns this header.
            h.header.dataID = n + 1;
            group->headers.push_back(h);
        }
        module = std::make_unique<ORVUserFactures>(*group, false);
    }

    CPMemoryResourceStorage storage;
    std::unique_ptr<HeadersGroup> group;
    // Declared last to be destroyed first, while the group it was given still exists; the group in
    // turn goes before its storage.
    std::unique_ptr<ORVUserFactures> module;
};

ListWorld& World()
{
    static ListWorld world;
    return world;
}

void BM_PreloadEveryDocument(benchmark::State& state)
{
    ListWorld& world = World();
    for (auto _ : state) {
        world.module->ShowAll();
        if (world.module->GetFacturesNbr() != kDocuments) {
            state.SkipWithError("the list does not hold every document");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * kDocuments);
}
BENCHMARK(BM_PreloadEveryDocument)->Unit(benchmark::kMillisecond);

void BM_QuickSearchOfALabel(benchmark::State& state)
{
    ListWorld& world = World();
    for (auto _ : state) {
        world.module->SetQuickSearch(PStr("carrelage"));
        if (world.module->GetFacturesNbr() != kDocuments / 50) {
            state.SkipWithError("the search finds other documents than the labels that hold the word");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * kDocuments);
}
BENCHMARK(BM_QuickSearchOfALabel)->Unit(benchmark::kMillisecond);

void BM_SetClassementOnTwoKeys(benchmark::State& state)
{
    ListWorld& world = World();
    // The search benchmark may have left 400 documents in the shared module, while the rate below
    // counts 20,000 a pass.
    world.module->ShowAll();
    bool byCustomer = true;
    for (auto _ : state) {
        // A customer by name then the amount descending, and the label
        // descending then the date: each pass re-sorts the whole list.
        if (byCustomer)
            world.module->SetClassement(4, true, 27, false);
        else
            world.module->SetClassement(3, false, 1, true);
        byCustomer = !byCustomer;
    }
    state.SetItemsProcessed(state.iterations() * kDocuments);
}
BENCHMARK(BM_SetClassementOnTwoKeys)->Unit(benchmark::kMillisecond);

// The baseline: the same headers sorted on raw values of two fields.
void BM_SortRawValuesBaseline(benchmark::State& state)
{
    ListWorld& world = World();
    for (auto _ : state) {
        // A fresh copy each pass keeps the sort from running on sorted input; its cost is part of
        // the measured time.
        std::vector<FactureHeader> headers = world.group->headers;
        std::sort(headers.begin(), headers.end(), [](const FactureHeader& a, const FactureHeader& b) {
            if (a.client != b.client)
                return a.client < b.client;
            if (a.total_ht != b.total_ht)
                return a.total_ht > b.total_ht;
            // Client and amount repeat together every 3,000 documents, so the identifier settles
            // real ties, such as 1 against 3001.
            return a.header.dataID < b.header.dataID;
        });
        benchmark::DoNotOptimize(headers.data());
    }
    state.SetItemsProcessed(state.iterations() * kDocuments);
}
BENCHMARK(BM_SortRawValuesBaseline)->Unit(benchmark::kMillisecond);

}  // namespace
