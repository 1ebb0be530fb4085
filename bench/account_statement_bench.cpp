// The account statement of a third party found in 3,000 of the operations
// of 10 member accounts of 30,000 operations each: the pagination (gathering,
// sorting, lettering, cutting), then every page drawn into a recording
// environment. Beside it, the plain walk over the same operations.

#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/account/document/ORVCompteSides.h"
#include "app/business/parties/ORVCompteTiersReport.h"
#include "framework/core/CPDate.h"
#include "app/totals/ORVTotauxCompteInterface.h"
#include "framework/drawing/CPPrint.h"
#include "tests/app/business/parties/CompteTiersReportTestSupport.h"
#include "tests/framework/drawing/CPRecordingGraphicEnv.h"

namespace {

constexpr int kComptes = 10;
constexpr int kOperations = 30000;
// Within an account the match is `i % kEvery == c`, so this must stay above the highest account
// index, 9, or some accounts would get no match. Each account yields 30000 / 100 = 300 matches,
// and ten accounts yield 3,000.
constexpr int kEvery = 100;  // one operation in 100 is the party's: 3,000 in all
// The group's id for the party. The member accounts list the same name under id 2, so the two ids
// are not interchangeable.
constexpr short kMartin = 3;
constexpr Rect kPage{0, 0, 800, 560};

struct StatementWorld {
    StatementWorld()
        : folder(std::filesystem::temp_directory_path() / "orv-statement-bench")
    {
        // A run that ended before its destructor leaves its folder behind; clearing it first keeps
        // old accounts out of the new group.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        world = std::make_unique<ReportGroup>(folder);
        world->AddGroupTiers(kMartin, "Martin");
        const CPDate start = CPGetDate(1, 1, 2020);
        for (int c = 0; c < kComptes; ++c) {
            const std::string name = "Compte" + std::to_string(c);
            ReportMember& compte = world->AddMember(name, false);
            FakeResourceLists::AddNamed(compte.GetTiers(), 1, "Autre");
            FakeResourceLists::AddNamed(compte.GetTiers(), 2, "Martin");
            for (int i = 0; i < kOperations; ++i) {
                Operation op;
                op.montant = (i % 7 == 0 ? 1 : -1) * (10 + i % 97);
                op.status = static_cast<OpStatus>(i % 3);
                // Dates do not follow insertion order, which gives the report real sorting to do.
                // In account 0 the party's operations, i = 0, 100, 200, 300, fall on days 0, 700,
                // 1400, 600; its 300 matches share only 15 distinct days, so equal dates are
                // common.
                op.date = start + CPDate((i * 7 + c) % 1500) * 86400;
                // Only a reconciled operation carries a reconciliation date, three days after its
                // own; the others keep 0.
                op.datePointe = op.status == kOpPointee ? op.date + 3 * 86400 : 0;
                op.tiers = i % kEvery == c ? 2 : 1;
                // The first byte holds the length, so it must change together with the text and
                // the count copied below.
                op.libelle[0] = 7;
                std::memcpy(op.libelle + 1, "Facture", 7);
                compte.Add(op);
            }
            world->Open(name);
        }
    }
    ~StatementWorld()
    {
        // Members are destroyed after this body runs, so without the explicit reset the group
        // would outlive its folder.
        world.reset();
        std::filesystem::remove_all(folder);
    }

    std::filesystem::path folder;
    std::unique_ptr<ReportGroup> world;
    CPPrintFormat format;
};

StatementWorld& World()
{
    // Built on the first call and shared by the three benchmarks, each of which calls it before
    // its timed loop, so filling 300,000 operations is not measured.
    static StatementWorld world;
    return world;
}

void BM_PaginateAndDrawEveryPage(benchmark::State& state)
{
    StatementWorld& w = World();
    ORVCompteClientReport report(*w.world->group, kMartin, w.format);
    // Declared outside the loop because the page counter reads the last pagination's result.
    short pages = 0;
    for (auto _ : state) {
        short h = 0;
        bool across = false;
        report.Paginate(kPage, &h, &pages, &across);
        CPPrintSession session(report, w.format);
        CPPrintDoc doc(session, w.format, 1, pages, 1, pages);
        CPRecordingGraphicEnv env;
        for (short p = 1; p <= pages; ++p) {
            CPPrintPage page(session, doc, w.format, p, 1, p);
            report.PrintContents(doc, page, &env, kPage);
            // Emptied after each page so that the recording does not grow with the page count.
            env.ClearLog();
        }
    }
    state.counters["lines"] = double(report.GetItems().GetNumItems());
    state.counters["pages"] = pages;
}
BENCHMARK(BM_PaginateAndDrawEveryPage)->Unit(benchmark::kMillisecond);

// The same pagination without the print session or drawing; the gap to the benchmark above is
// their cost.
void BM_PaginateOnly(benchmark::State& state)
{
    StatementWorld& w = World();
    ORVCompteClientReport report(*w.world->group, kMartin, w.format);
    for (auto _ : state) {
        short h = 0, v = 0;
        bool across = false;
        report.Paginate(kPage, &h, &v, &across);
        benchmark::DoNotOptimize(v);
    }
}
BENCHMARK(BM_PaginateOnly)->Unit(benchmark::kMillisecond);

// The baseline: the walk over every operation of the open members, reading
// the third party of each.
void BM_WalkEveryOperation(benchmark::State& state)
{
    StatementWorld& w = World();
    for (auto _ : state) {
        long found = 0;
        for (short n = 1; n <= w.world->group->GetNbOfComptes(); ++n) {
            ORVCompteDocumentInterface* open = nullptr;
            if (!w.world->group->GetNthCompte(n, &open, false) || !open)
                continue;
            auto* walk = ORVTotauxSideOf(open);
            Operation op;
            unsigned int position = 0;
            for (bool more = walk->GetFirstOperation(&op, &position); more; more = walk->GetNextOperation(&op, &position))
                found += op.tiers == 2;
        }
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_WalkEveryOperation)->Unit(benchmark::kMillisecond);

}  // namespace
