// An invoice selection of eight criteria tested against 20,000 invoice
// headers through the saved block (FactureIsSelected), beside the same
// eight conditions written out by hand over the same headers.

#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/group/business/ORVFacturesSelMask.h"
#include "app/records/ORVFacture.h"
#include "app/resources/strings/ORVStrings.h"
#include "framework/core/CPCollections.h"
#include "framework/core/CPDataEncoding.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPStringUtils.h"
#include "framework/languages/CPFormule.h"
#include "tests/app/group/document/MemoryGroup.h"
#include "tests/framework/core/StringTestSupport.h"

namespace {

// Compares the cost of testing invoice headers through a saved selection block with that of the
// same test in plain code. SelectionWorld makes the headers, fills a mask with eight criteria and
// converts it into the block. KeptByHand states the criteria a second time, and its count is both
// the baseline's work and the answer that the block must give. A criterion changed in the mask
// therefore has to be changed in KeptByHand as well.
constexpr int kHeaders = 20000;

struct SelectionWorld {
    SelectionWorld()
    {
        ORVInstallApplicationStringTable();
        // The service is registered by address, so this object has to stay alive as long as
        // selections are made or tested.
        CPSetSelectionService(&service);
        group = std::make_unique<MemoryGroup>(storage);
        auto party = std::make_unique<UserTiers>();
        for (short id = 1; id <= 20; ++id)
            group->GetTiers().AddResource(id, PStr("Client " + std::to_string(id)), party.get(), sizeof(UserTiers),
                                          nullptr);
        limit = CPGetDate(1, 6, 2024);
        // Header 26 is the first to pass: state 3, not settled, due 27 March, total 260, a
        // carrelage label, 2 reminders, month 3 and client 3.
        for (int n = 0; n < kHeaders; ++n) {
            FactureHeader header;
            header.etat = static_cast<EtatFacture>(1 + n % 3);
            header.soldee = n % 4 == 0;
            header.echeance = CPGetDate(static_cast<unsigned short>(1 + n % 28),
                                        static_cast<unsigned short>(1 + n % 12), 2024);
            header.total_ttc = 10.0 * (n % 500);
            CPStrCopy(PStr(n % 5 == 0 ? "Pose de parquet" : "Vente de carrelage"), header.libelle);
            header.relances = static_cast<short>(n % 4);
            header.mois = static_cast<CPMonth>(1 + n % 12);
            // 23 is prime to the other periods, so every mix of the
            // conditions occurs and some headers pass them all.
            header.client = static_cast<CPResID>(n % 23);
            headers.push_back(header);
        }

        // The arrays count from 0 and the values from 1: entries 0 and 1 turn off states 1 and 2,
        // and entries 7 and 8 of mois below turn off months 8 and 9.
        mask.etats[0] = mask.etats[1] = false;
        mask.soldee[0] = false;
        mask.echeance.mode = 7;
        // The same day as limit, written as text with the day first. KeptByHand compares with
        // limit, so both must move together.
        CPStrCopy(PStr("01/06/2024"), mask.echeance.first);
        mask.totalTTC = {4, 100, 4000};
        CPStrCopy(PStr("carrelage"), mask.libelle);
        mask.relances = {7, 2, 0};
        mask.mois[7] = mask.mois[8] = false;
        CPArray_T<short> ids;
        for (short id : {short(0), short(3), short(7)})
            ids.AddItem(id);
        ids.SaveToHandle(&mask.tiers, kCPArrayShortCount);
        // The block is made from the mask as it stands here, so every criterion has to be set
        // before this call.
        mask.ConvertMaskToSelection(&block, encoding, group->AsSetsOwner());
    }
    ~SelectionWorld()
    {
        if (block)
            CPDisposeHandle(block);
    }

    CPFormuleSelectionService service;
    // Stands before the group built on it, so that the group is destroyed first.
    CPMemoryResourceStorage storage;
    std::unique_ptr<MemoryGroup> group;
    std::vector<FactureHeader> headers;
    ORVFacturesSelMask mask;
    CPMacPowerPCEncoding encoding;
    Handle block = nullptr;
    CPDate limit = 0;
};

// One world serves both benchmarks, so they test the same headers. It is built before the timed
// loops.
SelectionWorld& World()
{
    static SelectionWorld world;
    return world;
}

// The baseline: the same conditions on the same headers, in plain code.
int KeptByHand(const SelectionWorld& world)
{
    // A Pascal string: the length byte 9, then the nine letters. The literal is split because c
    // and a are hexadecimal digits and would otherwise be read as part of the escape.
    const unsigned char* word = reinterpret_cast<const unsigned char*>("\x09" "carrelage");
    int kept = 0;
    for (const FactureHeader& h : world.headers) {
        const bool month = h.mois != 8 && h.mois != 9;
        const bool party = h.client == 0 || h.client == 3 || h.client == 7;
        // The tests stop at the first that fails, so the text search runs only for headers that
        // passed the state, balance, date and total. Both ends of the total count: 100 and 4000
        // are kept.
        kept += h.etat == kEtatFacture && !h.soldee && CPCompareDates(h.echeance, world.limit, false) <= 0 &&
                        h.total_ttc >= 100 && h.total_ttc <= 4000 && CPStrFindSubString(h.libelle, word, false) > 0 &&
                        h.relances <= 2 && month && party
                    ? 1
                    : 0;
    }
    return kept;
}

void BM_FactureIsSelected(benchmark::State& state)
{
    SelectionWorld& world = World();
    const int expected = KeptByHand(world);
    // With nothing expected, a block that refused every header would pass the comparison below.
    if (expected == 0) {
        state.SkipWithError("no header meets the eight conditions: the measure would test nothing");
        return;
    }
    for (auto _ : state) {
        int kept = 0;
        for (const FactureHeader& header : world.headers)
            kept += FactureIsSelected(world.group->AsSetsOwner(), header, world.block, world.encoding) ? 1 : 0;
        // Checked in each pass, so a fast but wrong selection gives an error and not a time.
        // SkipWithError does not leave the loop, hence the break.
        if (kept != expected) {
            state.SkipWithError("the saved selection keeps other headers than the same conditions by hand");
            break;
        }
        benchmark::DoNotOptimize(kept);
        state.counters["kept"] = kept;
    }
    state.SetItemsProcessed(state.iterations() * kHeaders);
}
BENCHMARK(BM_FactureIsSelected)->Unit(benchmark::kMillisecond);

void BM_SameConditionsByHand(benchmark::State& state)
{
    SelectionWorld& world = World();
    for (auto _ : state) {
        const int kept = KeptByHand(world);
        benchmark::DoNotOptimize(kept);
        state.counters["kept"] = kept;
    }
    state.SetItemsProcessed(state.iterations() * kHeaders);
}
BENCHMARK(BM_SameConditionsByHand)->Unit(benchmark::kMillisecond);

}  // namespace
