// The invoice list's text import at the size of a busy business: 5,000
// invoices of 10 lines, every property of the invoice and line descriptions
// written as text, the client, mode, deal and assignment names found among
// 2,000 third parties and the lines' articles among 500. Beside it, the
// plain baseline of the same run: the same texts copied into the same
// fields with no description in between.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "app/business/records/ORVFactureDataStructure.h"
#include "app/records/ORVFactureObject.h"
#include "app/resources/strings/ORVStrings.h"
#include "framework/core/CPStringUtils.h"
#include "system/LocaleFormat.h"
#include "tests/app/business/records/BusinessTestGroup.h"

namespace {

constexpr int kInvoices = 5000;
constexpr int kLines = 10;
constexpr int kTiers = 2000;
constexpr int kArticles = 500;

struct Fixture {
    Fixture()
    {
        ORVInstallApplicationStringTable();
        // French separators, as the texts are written.
        SetLocaleSeparatorsForTesting({",", "\xC2\xA0"});
        CPResetSystemSeparatorsForTesting();
        for (short id = 1; id <= kTiers; ++id)
            BusinessTestGroup::Add(group.tiers, id, "Client " + std::to_string(id));
        for (short id = 1; id <= kArticles; ++id) {
            Article article;
            SetPascal(article.reference, "REF-" + std::to_string(id));
            BusinessTestGroup::Add(group.articles, id, "Article " + std::to_string(id), article);
        }
        BusinessTestGroup::Add(group.tvas, 1, "Normal");
        BusinessTestGroup::Add(group.modes, 1, "Ch\x8Aque");
        BusinessTestGroup::Add(group.affaires, 1, "Chantier");
        BusinessTestGroup::Add(group.affectations, 1, "Atelier");
    }

    // The text of invoice property `index` for invoice `n`.
    std::string InvoiceText(short index, int n) const
    {
        switch (index) {
            case 1: case 6: case 9: case 37: case 45: case 46: case 47: return "15/03/2024";
            case 5: return "Facture";
            case 8: return "Accept\x8E";
            case 11: return "Client " + std::to_string(1 + (n * 7) % kTiers);
            case 20: case 30: case 39: return "Oui";
            case 29: case 36: case 44: case 52: case 53: return "2";
            case 31: case 32: case 33: case 34: case 38: return "120,50";
            case 40: return "Ch\x8Aque";
            case 41: return "Chantier";
            case 42: return "Atelier";
            case 43: return "mars";
            case 61: return std::to_string(kLines);
            default: return "Texte " + std::to_string(n);
        }
    }
    std::string LineText(short index, int n, int line) const
    {
        switch (index) {
            case 54: return "REF-" + std::to_string(1 + (n * kLines + line) % kArticles);
            case 55: return "Ligne " + std::to_string(line);
            case 56: case 57: case 58: case 59: return "3,25";
            default: return "Normal";
        }
    }

    BusinessTestGroup group;
};

void BM_InvoicesWrittenAsText(benchmark::State& state)
{
    Fixture fixture;
    const ORVFactureDataStructure factures(&fixture.group);
    const ORVLigneFactureDataStructure lines(&fixture.group);
    for (auto _ : state) {
        for (int n = 0; n < kInvoices; ++n) {
            Facture facture;
            for (short index = 1; index <= kORVFacturePropertyCount; ++index) {
                if (index >= 54 && index <= 60)
                    continue;
                PStr text(fixture.InvoiceText(index, n));
                factures.SetProperty(&facture, index, text.bytes);
            }
            for (int line = 0; line < kLines; ++line) {
                LigneFacture record;
                for (short index = 54; index <= 60; ++index) {
                    PStr text(fixture.LineText(index, n, line));
                    lines.SetProperty(&record, index, text.bytes);
                }
                benchmark::DoNotOptimize(record.article);
            }
            benchmark::DoNotOptimize(facture.header.client);
        }
    }
    state.counters["invoices"] = kInvoices;
}
BENCHMARK(BM_InvoicesWrittenAsText)->Unit(benchmark::kMillisecond);

// The same texts made and copied into one field each: what is left when
// nothing is described, converted or looked up.
void BM_PlainCopyBaseline(benchmark::State& state)
{
    Fixture fixture;
    for (auto _ : state) {
        for (int n = 0; n < kInvoices; ++n) {
            Facture facture;
            for (short index = 1; index <= kORVFacturePropertyCount; ++index) {
                if (index >= 54 && index <= 60)
                    continue;
                PStr text(fixture.InvoiceText(index, n));
                CPStrCopy(text.bytes, facture.header.libelle, 99);
            }
            for (int line = 0; line < kLines; ++line) {
                LigneFacture record;
                for (short index = 54; index <= 60; ++index) {
                    PStr text(fixture.LineText(index, n, line));
                    CPStrCopy(text.bytes, record.libelle, 99);
                }
                benchmark::DoNotOptimize(record.libelle[0]);
            }
            benchmark::DoNotOptimize(facture.header.libelle[0]);
        }
    }
}
BENCHMARK(BM_PlainCopyBaseline)->Unit(benchmark::kMillisecond);

}  // namespace
