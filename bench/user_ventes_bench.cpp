// The sales by article in "Périodes N, N-1, N-2" over 36 months: 2,000
// articles and 20,000 invoices of 5 lines each spread over the five years
// the three periods read, summed by the group's totals engine. One full
// buffer update (every row's three series fetched from the engine, every
// cell line computed, then the Total and Cumul rows) is timed, beside a
// plain baseline of the same run: the 6,000 fetches from the engine alone,
// which any evaluation has to make. Target: an update under half a second.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "app/business/invoicing/ORVUserVentes.h"
#include "app/records/ORVFactureObject.h"
#include "app/records/ORVUserRecords.h"
#include "tests/app/group/analyses/UserTotauxTestSupport.h"

namespace {

constexpr short kVentesBenchArticles = 2000;
constexpr int kVentesBenchInvoices = 20000;
constexpr int kVentesBenchLines = 5;
constexpr unsigned short kVentesBenchFirstYear = 2024;  // the period: 2024 to 2026

class BenchVentes : public ORVUserVentesParArticles {
public:
    using ORVUserVentesParArticles::ORVUserVentesParArticles;
    CPMenuControlController* GetDeviseMenuControl() override { return nullptr; }
};

struct VentesBench {
    VentesBench()
        : folder(std::filesystem::temp_directory_path() /
                 ("orv_ventes_bench_" + std::to_string(std::random_device()()))),
          made((std::filesystem::create_directories(folder), folder))
    {
        MemoryGroup& group = *made.group;
        for (short id = 1; id <= kVentesBenchArticles; ++id) {
            Article article;
            group.GetArticles().AddResource(id, PStr("Article" + std::to_string(id)), &article, sizeof article,
                                            nullptr);
        }
        std::mt19937 random(29);
        std::uniform_int_distribution<int> article(1, kVentesBenchArticles);
        std::uniform_int_distribution<int> month(1, 12);
        std::uniform_int_distribution<int> year(kVentesBenchFirstYear - 2, kVentesBenchFirstYear + 2);
        std::uniform_int_distribution<int> quantity(1, 20);
        std::uniform_int_distribution<int> cents(100, 50000);
        for (int n = 1; n <= kVentesBenchInvoices; ++n) {
            Facture facture;
            const auto m = static_cast<unsigned short>(month(random));
            facture.header.etat = kEtatFacture;
            facture.header.date = CPGetDate(15, m, static_cast<unsigned short>(year(random)));
            facture.header.date_bl = facture.header.date_devis = facture.header.date;
            facture.header.mois = m;
            for (int k = 0; k < kVentesBenchLines; ++k) {
                LigneFacture line;
                line.article = static_cast<short>(article(random));
                line.quantity = quantity(random);
                line.pu = cents(random) / 100.0;
                facture.lignes.AddItem(line);
            }
            group.invoices[unsigned(n)] = facture;
        }
        const auto start = std::chrono::steady_clock::now();
        made.Engine().LoadVentes();
        loadMillis = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        // The period and the mode as the group keeps them.
        ORVUserVentesParArticlesPrefs prefs;
        prefs.period.begin = CPGetDate(1, 1, kVentesBenchFirstYear);
        prefs.period.end = CPGetDate(31, 12, kVentesBenchFirstYear + 2);
        prefs.displayMode = 6;
        group.SetPrefs(prefs);
        ventes = std::make_unique<BenchVentes>(group, false);
    }
    ~VentesBench()
    {
        ventes.reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    std::filesystem::path folder;
    EngineGroup made;
    std::unique_ptr<BenchVentes> ventes;
    double loadMillis = 0;
};

VentesBench& TheVentesBench()
{
    static VentesBench bench;
    return bench;
}

void FullUpdateOf2000ArticlesBy36MonthsInThreePeriods(benchmark::State& state)
{
    VentesBench& bench = TheVentesBench();
    auto& table = bench.ventes->GetTable();
    double sum = 0;
    for (auto _ : state) {
        table.UpdateBuffer();
        sum += table.GetNumTotal(37, 3, nullptr, nullptr, nullptr);
    }
    benchmark::DoNotOptimize(sum);
    unsigned short month = 0, year = 0;
    bench.ventes->GetPeriod().GetBeginMonthYear(&month, &year);
    state.counters["articles"] = kVentesBenchArticles;
    state.counters["months"] = bench.ventes->GetPeriod().GetNbOfMonths();
    state.counters["first_year"] = year;
    state.counters["invoice_lines"] = double(kVentesBenchInvoices) * kVentesBenchLines;
    state.counters["engine_items"] = double(bench.made.Engine().GetVentesParArticles().GetNumItems());
    state.counters["load_ms"] = bench.loadMillis;
    // The Total row's sum of the period two years before, as a check.
    state.counters["total_n2_keur"] = table.GetNumTotal(37, 3, nullptr, nullptr, nullptr) / 1000;
}
BENCHMARK(FullUpdateOf2000ArticlesBy36MonthsInThreePeriods)->Unit(benchmark::kMillisecond);

// The baseline: the three series of every article read from the engine,
// nothing else.
void BaselineEngineFetchesAlone(benchmark::State& state)
{
    VentesBench& bench = TheVentesBench();
    ORVUserTotauxEngine& engine = bench.made.Engine();
    unsigned short bm = 0, by = 0, em = 0, ey = 0;
    bench.ventes->GetPeriod().GetBeginMonthYear(&bm, &by);
    bench.ventes->GetPeriod().GetEndMonthYear(&em, &ey);
    CPArray_T<VentesTotalItem> items;
    double sum = 0;
    for (auto _ : state) {
        for (short id = 1; id <= kVentesBenchArticles; ++id)
            for (unsigned short shift = 0; shift < 3; ++shift) {
                double amount = 0, quantity = 0;
                engine.VentesParArticlesTotauxToArray(id, bm, static_cast<unsigned short>(by - shift), em,
                                                      static_cast<unsigned short>(ey - shift), items, &amount,
                                                      &quantity);
                sum += amount;
            }
    }
    benchmark::DoNotOptimize(sum);
    state.counters["fetches"] = 3.0 * kVentesBenchArticles;
}
BENCHMARK(BaselineEngineFetchesAlone)->Unit(benchmark::kMillisecond);

}  // namespace
