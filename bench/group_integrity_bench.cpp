// The shared lists' integrity over a group's business records.
//
// A group of 5,000 stored invoices of 10 lines each and 2,000 articles, no
// member accounts: TauxTVAIsUsed of a rate nothing uses (every line and every
// article is read), and ChangeTauxTVA of a rate that half the invoices use
// (those are written back). Beside them, the plain baseline of the same run:
// reading every invoice whole once.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/resources/strings/ORVStrings.h"
#include "tests/app/group/document/MemoryGroup.h"
#include "tests/framework/core/StringTestSupport.h"

namespace {

constexpr unsigned kInvoices = 5000;
constexpr unsigned kLines = 10;
constexpr short kArticles = 2000;
constexpr short kUsedRate = 1;
constexpr short kOtherRate = 2;
constexpr short kUnusedRate = 3;
constexpr short kNewRate = 4;

struct Fixture {
    CPMemoryResourceStorage storage;
    std::unique_ptr<MemoryGroup> group;

    Fixture()
    {
        static bool installed = false;
        if (!installed)
            ORVInstallApplicationStringTable();
        installed = true;
        group = std::make_unique<MemoryGroup>(storage);
        CPResourceSet& rates = group->GetTVAs();
        for (short id : {kUsedRate, kOtherRate, kUnusedRate, kNewRate}) {
            const TauxTVA rate{};
            rates.AddResource(id, PStr("Taux " + std::to_string(id)), &rate, sizeof rate, nullptr);
        }
        CPResourceSet& articles = group->GetArticles();
        for (short id = 1; id <= kArticles; ++id) {
            Article article;
            article.tva = id % 2 ? kUsedRate : kOtherRate;
            articles.AddResource(id, PStr("Article " + std::to_string(id)), &article, sizeof article, nullptr);
        }
        for (unsigned number = 1; number <= kInvoices; ++number) {
            Facture facture;
            for (unsigned n = 0; n < kLines; ++n) {
                LigneFacture ligne;
                ligne.article = static_cast<short>(1 + (number * kLines + n) % kArticles);
                ligne.tauxTVA = number % 2 ? kUsedRate : kOtherRate;
                facture.lignes.AddItem(ligne);
            }
            group->invoices[number] = facture;
        }
    }
};

Fixture& Shared()
{
    static Fixture fixture;
    return fixture;
}

void BM_TauxTVAIsUsedOfAnUnusedRate(benchmark::State& state)
{
    MemoryGroup& group = *Shared().group;
    for (auto _ : state) {
        unsigned char where[256] = {0};
        benchmark::DoNotOptimize(group.TauxTVAIsUsed(kUnusedRate, where));
    }
    state.SetItemsProcessed(state.iterations() * kInvoices * kLines);
}
BENCHMARK(BM_TauxTVAIsUsedOfAnUnusedRate)->Unit(benchmark::kMillisecond);

// Each run moves the rate there and back, so each change finds its lines.
void BM_ChangeTauxTVA(benchmark::State& state)
{
    MemoryGroup& group = *Shared().group;
    bool forth = true;
    for (auto _ : state) {
        group.ChangeTauxTVA(forth ? kUsedRate : kNewRate, forth ? kNewRate : kUsedRate);
        forth = !forth;
        state.PauseTiming();
        group.invoicesModified.clear();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kInvoices * kLines);
}
BENCHMARK(BM_ChangeTauxTVA)->Unit(benchmark::kMillisecond);

// Baseline: every invoice read whole, once, through the same store.
void BM_BaselineReadEveryInvoice(benchmark::State& state)
{
    MemoryGroup& group = *Shared().group;
    for (auto _ : state) {
        unsigned lines = 0;
        FactureHeader header;
        unsigned number = 0;
        for (bool more = group.GetFirstFacture(&header, &number); more; more = group.GetNextFacture(&header, &number)) {
            Facture facture;
            group.GetFacture(number, &facture);
            lines += facture.lignes.GetNumItems();
        }
        benchmark::DoNotOptimize(lines);
    }
    state.SetItemsProcessed(state.iterations() * kInvoices * kLines);
}
BENCHMARK(BM_BaselineReadEveryInvoice)->Unit(benchmark::kMillisecond);

}  // namespace
