// The group's business dashboard over a 24-month period in "Périodes N,
// N-1, N-2": 1,000 refreshes, each fetching the three series from the
// group's dashboard totals and computing every cell line of the 18 rows by
// 25 columns into the table's buffer, with the p50, p99 and largest time of
// one refresh. The totals hold four years of busy months (every sum and
// counter set), so the time is the dashboard's own. A refresh should take
// well under a millisecond.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <random>
#include <vector>

#include "app/business/vat/ORVProUserTdB.h"
#include "app/resources/strings/ORVStrings.h"
#include "framework/core/CPDate.h"
#include "tests/app/account/document/CompteTestSupport.h"
#include "app/group/document/ORVUserTotaux.h"

namespace {

constexpr int kRefreshes = 1000;

// The months of the totals, made once; the fetch copies a range as the
// engine does.
class BenchTdBTotaux : public ORVUserTotaux {
public:
    BenchTdBTotaux()
    {
        const unsigned short year = CPGetCurrentYear();
        // A month's key is year * 12 + month - 1, which makes consecutive months consecutive
        // numbers across a year end. March 2024 is 24290, and 24290 % 12 + 1 gives back 3 and
        // 24290 / 12 gives 2024. The loop covers 48 months, from January three years ago to
        // December of this year.
        for (int key = (year - 3) * 12; key < (year + 1) * 12; ++key) {
            TdBTotalItem item(static_cast<unsigned short>(key % 12 + 1), static_cast<unsigned short>(key / 12));
            for (int s = 0; s < 9; ++s) {
                item.sums[s].recette = MontantSet(100 + s, 200 + key % 7, 300);
                item.sums[s].depense = MontantSet(-50, -60 - s, -70);
            }
            item.factures = 40 + key % 5;
            item.facturesAmount = 12000 + key;
            item.devis = 12;
            item.devisAmount = 5000;
            item.devisConvertis = 7;
            item.devisConvertisAmount = 3100;
            item.impayes = 5;
            item.impayesAmount = 2500;
            item.retards = 2;
            item.retardsAmount = 900;
            months.emplace(key, item);
        }
    }
    // Both ends are included and the output gets one item a month in date order. November 2023 to
    // February 2024 is keys 24286 to 24289, so four items. If the end comes before the start, the
    // array is empty and the total blank.
    void TdBTotauxToArray(unsigned short m1, unsigned short y1, unsigned short m2, unsigned short y2,
                          CPArray_T<TdBTotalItem>& out, TdBTotalItem* total) override
    {
        ++fetches;
        out.Clear();
        *total = TdBTotalItem();
        for (int key = y1 * 12 + m1 - 1; key <= y2 * 12 + m2 - 1; ++key) {
            const auto found = months.find(key);
            // A month outside the prepared years still yields a blank item; skipping it would
            // shift the later months to wrong positions in the array.
            const TdBTotalItem item = found != months.end() ? found->second : TdBTotalItem();
            out.AddItem(item);
            *total = *total + item;
        }
    }
    std::map<int, TdBTotalItem> months;
    long fetches = 0;
};

class BenchGroup : public MemoryGroup {
public:
    using MemoryGroup::MemoryGroup;
    ORVUserTotaux* GetTotaux() const override { return totaux; }
    // Borrowed, and null until the fixture sets it; the object pointed to must outlive the group's
    // use of it.
    ORVUserTotaux* totaux = nullptr;
};

class BenchTdB : public ORVUserTdB {
public:
    using ORVUserTdB::ORVUserTdB;
    CPMenuControlController* GetDeviseMenuControl() override { return nullptr; }
};

struct Bench {
    Bench()
    {
        folder = std::filesystem::temp_directory_path() / ("orv_tdb_bench_" + std::to_string(std::random_device()()));
        std::filesystem::create_directories(folder);
        ORVInstallApplicationStringTable();
        // Held under its own type until the totals are set, because the member it moves into is a
        // MemoryGroup pointer, through which this field can't be reached.
        auto made = std::make_unique<BenchGroup>(storage);
        made->totaux = &totaux;
        group = std::move(made);
        group->groupFile = CPFileSpec(folder / "Groupe.grp");
        std::ofstream(folder / "Groupe.grp") << "group";
        // This global points into the group, so the destructor clears it before the group is
        // freed.
        gUserPrefs = &group->AsUserDocument();
        container = std::make_unique<MemberContainer>(group.get());
        tdb = std::make_unique<BenchTdB>(*group, false);
        tdb->SetDisplayMode(4);
        tdb->DoCmdDefinePeriodLength(24);
    }
    ~Bench()
    {
        // Taken down from the user to the used: the dashboard was built on the group, and so was
        // the container, so both go before it.
        tdb.reset();
        gUserPrefs = nullptr;
        container.reset();
        group.reset();
        gContainer = nullptr;
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    std::filesystem::path folder;
    CPMemoryResourceStorage storage;
    // Declared before the group, which keeps a bare pointer to it, so that it is destroyed later.
    BenchTdBTotaux totaux;
    std::unique_ptr<MemoryGroup> group;
    std::unique_ptr<MemberContainer> container;
    std::unique_ptr<BenchTdB> tdb;
};

Bench& TheBench()
{
    static Bench bench;
    return bench;
}

void ThousandRefreshesOf24MonthsInThreePeriods(benchmark::State& state)
{
    Bench& bench = TheBench();
    ORVUserTdBTable& table = bench.tdb->GetTable();
    std::vector<double> micros;
    double sum = 0;
    long fetches = 0;
    for (auto _ : state) {
        // Samples start afresh on each iteration, so the percentiles describe the last batch of
        // 1,000 refreshes, while the sum runs on over them all.
        micros.clear();
        const long before = bench.totaux.fetches;
        for (int i = 0; i < kRefreshes; ++i) {
            const auto start = std::chrono::steady_clock::now();
            // Invalidating comes first: with a buffer still valid, the test below would skip the
            // update and the sample would time next to nothing.
            table.CellsChanged();
            if (!table.IsBufferValid())
                table.UpdateBuffer();
            const auto stop = std::chrono::steady_clock::now();
            // Read after the clock stops, so it stays out of the per-refresh samples, though the
            // benchmark's own total time includes it. Summing a computed cell keeps the result in
            // use.
            sum += table.GetNumData(kTdBChiffreAffaires, 25, 3, nullptr, nullptr, nullptr);
            micros.push_back(std::chrono::duration<double, std::micro>(stop - start).count());
        }
        fetches = bench.totaux.fetches - before;
    }
    benchmark::DoNotOptimize(sum);
    std::sort(micros.begin(), micros.end());
    // With 1,000 sorted samples these are indexes 500 and 990, and the last one is the largest.
    state.counters["p50_us"] = micros[micros.size() / 2];
    state.counters["p99_us"] = micros[micros.size() * 99 / 100];
    state.counters["max_us"] = micros.back();
    // Fetches of the last batch divided by its refreshes; a rise here means a refresh asks the
    // totals more often than before.
    state.counters["fetches_per_refresh"] = static_cast<double>(fetches) / kRefreshes;
}
BENCHMARK(ThousandRefreshesOf24MonthsInThreePeriods)->Unit(benchmark::kMillisecond);

}  // namespace
