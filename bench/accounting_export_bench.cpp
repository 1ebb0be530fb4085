// Writing 100,000 journal entries, as an accounting export of a busy year
// makes them, into a memory stream: as FEC (tab records, Windows
// characters, CR LF), as Ciel Mac (tab records, Mac Roman, CR) and in each
// fixed-width layout (Ciel PC, CEGID PRN, Quadratus, CEGI, Pomo); and
// 100,000 lines of an expense and receipt book as FEC Libéral. Each run
// writes the header, every record and the end, as the export does.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

#include "framework/accounting/CPComptaExport.h"
#include "framework/core/CPBridge.h"
#include "framework/persistence/CPStream.h"

namespace {

// Shared by both builders and by the counters in WriteAll, so the reported number of entries holds
// only while each builder returns exactly this many.
constexpr int kEcritures = 100000;

// Builds the journal on the first call and hands the same vector to each later one, so every
// format is measured on equal data. The caller evaluates it before WriteAll starts its loop, which
// keeps the building out of the timing.
const std::vector<CPComptaEcriture>& Ecritures()
{
    static const std::vector<CPComptaEcriture> ecritures = [] {
        std::vector<CPComptaEcriture> all(kEcritures);
        const CPDate start = CPGetDate(1, 1, 2024);
        unsigned char text[256];
        for (int i = 0; i < kEcritures; ++i) {
            CPComptaEcriture& e = all[i];
            // The days wrap after 365 entries: entry 364 falls on 30 December, as 2024 is a leap
            // year, and entry 365 is back on 1 January. Dates therefore rise within a run of 365
            // but not over the whole vector.
            e.date = start + static_cast<CPDate>(i % 365) * kCPSecondsPerDay;
            // The integer division gives two neighbours one movement number: entries 6 and 7 both
            // get 6.
            e.mouvement = static_cast<std::uint32_t>(2 * (i / 2));
            CPComptaSetText(e.journal, CPUtf8ToPString(i % 3 ? "BQ" : "VE", text));
            char number[64];
            // The addition binds tighter than the conditional, so odd entries all use 5120000 and
            // even ones 7060000 plus i % 50. With i even that makes 25 accounts: entry 52 gets
            // 7060002.
            std::snprintf(number, sizeof number, "%d", i % 2 ? 5120000 : 7060000 + i % 50);
            CPComptaSetText(e.compte.numero, CPUtf8ToPString(number, text));
            CPComptaSetText(e.compte.intitule, CPUtf8ToPString("Ventes de marchandises \u00E9t\u00E9", text));
            // The degree sign and the accented letter take two bytes each in UTF-8, so the longest
            // label is 33 bytes and the closing zero, well within the 64 of the buffer.
            std::snprintf(number, sizeof number, "Facture n\u00B0 %d, client fid\u00E8le", i);
            CPComptaSetText(e.libelle, CPUtf8ToPString(number, text));
            // Entries 0, 4, 8 and so on get an empty piece number, so the writers meet both filled
            // and blank fields.
            if (i % 4)
                std::snprintf(number, sizeof number, "F%d", i);
            else
                number[0] = 0;
            CPComptaSetText(e.noPiece, CPUtf8ToPString(number, text));
            CPComptaSetText(e.devise, CPUtf8ToPString("EUR", text));
            (i % 2 ? e.credit : e.debit) = 12.34 * (i % 1000 + 1);
            // One signed amount for both sides: debits, on even entries, count as positive and
            // credits as negative.
            e.montantEuro = e.debit - e.credit;
        }
        return all;
    }();
    return ecritures;
}

// Built once like the journal, but with the other record type, which carries a signed amount, VAT
// and a reconciliation date in place of debit and credit.
const std::vector<CPComptaDepenseRecette>& Recettes()
{
    static const std::vector<CPComptaDepenseRecette> recettes = [] {
        std::vector<CPComptaDepenseRecette> all(kEcritures);
        const CPDate start = CPGetDate(1, 1, 2024);
        unsigned char text[256];
        char buffer[64];
        for (int i = 0; i < kEcritures; ++i) {
            CPComptaDepenseRecette& r = all[i];
            r.date = start + static_cast<CPDate>(i % 365) * kCPSecondsPerDay;
            r.mouvement = static_cast<std::uint32_t>(i + 1);
            CPComptaSetText(r.journal, CPUtf8ToPString("BQ", text));
            std::snprintf(buffer, sizeof buffer, "Honoraires n\u00B0 %d, patient fid\u00E8le", i);
            CPComptaSetText(r.libelle, CPUtf8ToPString(buffer, text));
            CPComptaSetText(r.compte.numero, CPUtf8ToPString(i % 2 ? "706000" : "622600", text));
            CPComptaSetText(r.compte.intitule, CPUtf8ToPString("Honoraires r\u00E9trocession", text));
            // Odd records are receipts on 706000 and even ones expenses on 622600, told apart by
            // the sign: record 1 is 24.68, record 2 is -37.02.
            r.montant = (i % 2 ? 1 : -1) * 12.34 * (i % 1000 + 1);
            // The amount includes VAT at 20 %, so the tax is 20/120, or one sixth, of it, with the
            // same sign and no rounding.
            r.montantTva = r.montant / 6;
            r.tauxTva = 20;
            if (i % 4) {
                std::snprintf(buffer, sizeof buffer, "C%d", i);
                CPComptaSetText(r.noPiece, CPUtf8ToPString(buffer, text));
            }
            r.pointe = i % 3 == 0;
            // Set on every record, also on the two in three that are not marked as reconciled.
            r.datePointe = r.date + 2 * kCPSecondsPerDay;
            CPComptaSetText(r.nomTiers, CPUtf8ToPString("Soci\u00E9t\u00E9 Dupont", text));
        }
        return all;
    }();
    return recettes;
}

// Works for both record types, as long as the writing call accepts the type; the format passed in
// has to suit the records.
template <class Record>
void WriteAll(benchmark::State& state, CPExportComptaFormat format, const std::vector<Record>& ecritures)
{
    std::size_t bytes = 0;
    for (auto _ : state) {
        // A new stream for each iteration keeps the length that of a single export. Its creation,
        // growth and release are part of the time measured.
        CPHandleStream stream(true, true);
        CPComptaExportEcrituresWriteHeader(format, stream, nullptr);
        for (const Record& e : ecritures)
            CPComptaExportEcrituresWriteEcriture(e, format, stream, nullptr);
        CPComptaExportEcrituresWriteEnd(format, stream, nullptr);
        // Read after the end is written, so that it counts too; the counter below shows the size
        // from the last iteration.
        bytes = stream.GetLength();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["entries"] = kEcritures;
    state.counters["bytes"] = static_cast<double>(bytes);
    state.SetItemsProcessed(state.iterations() * kEcritures);
}

void BM_Ecritures(benchmark::State& state, CPExportComptaFormat format)
{
    WriteAll(state, format, Ecritures());
}
// The second argument becomes part of the benchmark's name, as in BM_Ecritures/FEC, and the third
// is passed on as the format.
BENCHMARK_CAPTURE(BM_Ecritures, FEC, kCPExportFEC)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Ecritures, CielMac, kCPExportCielMac)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Ecritures, CielPC, kCPExportCielPC)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Ecritures, CegidPRN, kCPExportCegidPRN)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Ecritures, Quadratus, kCPExportQuadratus)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Ecritures, CEGI, kCPExportCEGI)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Ecritures, Pomo, kCPExportPomo)->Unit(benchmark::kMillisecond);

void BM_FECLiberal(benchmark::State& state)
{
    WriteAll(state, kCPExportFECLiberal, Recettes());
}
BENCHMARK(BM_FECLiberal)->Unit(benchmark::kMillisecond);

}  // namespace
