// Writing 100,000 journal entries, as an accounting export of a busy year
// makes them, into a memory stream: as FEC (tab records, Windows
// characters, CR LF) and as Ciel Mac (tab records, Mac Roman, CR). Each
// run writes the header, every entry and the end, as the export does.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include "framework/accounting/CPComptaExport.h"
#include "framework/core/CPBridge.h"
#include "framework/persistence/CPStream.h"

namespace {

constexpr int kEcritures = 100000;

const std::vector<CPComptaEcriture>& Ecritures()
{
    static const std::vector<CPComptaEcriture> ecritures = [] {
        std::vector<CPComptaEcriture> all(kEcritures);
        const CPDate start = CPGetDate(1, 1, 2024);
        unsigned char text[256];
        for (int i = 0; i < kEcritures; ++i) {
            CPComptaEcriture& e = all[i];
            e.date = start + static_cast<CPDate>(i % 365) * kCPSecondsPerDay;
            e.mouvement = static_cast<std::uint32_t>(2 * (i / 2));
            CPComptaSetText(e.journal, CPUtf8ToPString(i % 3 ? "BQ" : "VE", text));
            char number[64];
            std::snprintf(number, sizeof number, "%d", i % 2 ? 5120000 : 7060000 + i % 50);
            CPComptaSetText(e.compte.numero, CPUtf8ToPString(number, text));
            CPComptaSetText(e.compte.intitule, CPUtf8ToPString("Ventes de marchandises \u00E9t\u00E9", text));
            std::snprintf(number, sizeof number, "Facture n\u00B0 %d, client fid\u00E8le", i);
            CPComptaSetText(e.libelle, CPUtf8ToPString(number, text));
            if (i % 4)
                std::snprintf(number, sizeof number, "F%d", i);
            else
                number[0] = 0;
            CPComptaSetText(e.noPiece, CPUtf8ToPString(number, text));
            CPComptaSetText(e.devise, CPUtf8ToPString("EUR", text));
            (i % 2 ? e.credit : e.debit) = 12.34 * (i % 1000 + 1);
            e.montantEuro = e.debit - e.credit;
        }
        return all;
    }();
    return ecritures;
}

void WriteAll(benchmark::State& state, CPExportComptaFormat format)
{
    const std::vector<CPComptaEcriture>& ecritures = Ecritures();
    std::size_t bytes = 0;
    for (auto _ : state) {
        CPHandleStream stream(true, true);
        CPComptaExportEcrituresWriteHeader(format, stream, nullptr);
        for (const CPComptaEcriture& e : ecritures)
            CPComptaExportEcrituresWriteEcriture(e, format, stream, nullptr);
        CPComptaExportEcrituresWriteEnd(format, stream, nullptr);
        bytes = stream.GetLength();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["entries"] = kEcritures;
    state.counters["bytes"] = static_cast<double>(bytes);
    state.SetItemsProcessed(state.iterations() * kEcritures);
}

void BM_FEC(benchmark::State& state)
{
    WriteAll(state, kCPExportFEC);
}
BENCHMARK(BM_FEC)->Unit(benchmark::kMillisecond);

void BM_CielMac(benchmark::State& state)
{
    WriteAll(state, kCPExportCielMac);
}
BENCHMARK(BM_CielMac)->Unit(benchmark::kMillisecond);

}  // namespace
