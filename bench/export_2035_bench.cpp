// The 2035 export file at the size of a busy practice: 10 financial
// accounts and 100,000 operation lines (receipts with one category,
// expenses with a category and the VAT, transfers between accounts, split
// receipts of three categories), read and imported into a memory target.
// Beside it, the plain baseline of the same run: the same bytes split into
// lines and fields with no record made.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "app/business/records/ORVProImportABC2035.h"
#include "framework/persistence/CPStream.h"
#include "system/Calendar.h"
#include "tests/app/business/records/ABC2035MemoryTarget.h"

namespace {

constexpr int kComptes = 10;
constexpr int kLines = 100000;

std::string MakeFile()
{
    std::string text = "#Nom\tCabinet\r\n";
    for (int n = 1; n <= kComptes; ++n)
        text += "C\t\tFinanciers\tCompte " + std::to_string(n) + "\t\t51" + std::to_string(n) + "\t1 000,00\r\n";
    text += "C\t\tRecettes\tHonoraires\t\t706\t\t\t\t\t\tBNC\r\n"
            "C\t\tRecettes\tDivers\t\t708\r\n"
            "C\t\tD\x8E" "penses\tFournitures\t\t606\r\n"
            "C\t\tD\x8E" "penses\tLoyer\t\t613\r\n"
            "C\t\tTiers\tDupont\t\t401\r\n"
            "C\t\tT.V.A.\tTVA20\t\t44566\r\n";
    for (int n = 0; n < kLines; ++n) {
        const std::string date = std::to_string(1 + n % 28) + "/" + std::to_string(1 + n % 12) + "/2024";
        const std::string compte = "Compte " + std::to_string(1 + n % kComptes);
        switch (n % 4) {
            case 0:
                text += "R\t" + date + "\t\tConsultation\t" + compte + "\t60,00\tHonoraires\t60,00\t\t\t\t\t\t\t\t1\r\n";
                break;
            case 1:
                text += "D\t" + date + "\t" + std::to_string(n) + "\tPapier\t" + compte +
                        "\t120,00\tFournitures\t100,00\tTVA20\t20,00\t\t\t\t\t0\r\n";
                break;
            case 2:
                text += "T\t" + date + "\t\tVirement\t" + compte + "\t100,00\tCompte " +
                        std::to_string(1 + (n + 1) % kComptes) + "\t100,00\r\n";
                break;
            default:
                text += "R\t" + date + "\t\tDivers\t" + compte +
                        "\t60,00\tHonoraires\t10,00\tDivers\t20,00\tDupont\t30,00\r\n";
        }
    }
    return text;
}

const std::string& File()
{
    static const std::string file = MakeFile();
    return file;
}

void BM_ReadAndImport2035(benchmark::State& state)
{
    SetTimeZoneForTesting("Europe/Paris");
    std::string bytes = File();
    std::size_t operations = 0;
    for (auto _ : state) {
        CPPtrStream stream(bytes.data(), static_cast<unsigned int>(bytes.size()));
        ABCImportData data;
        std::vector<ABCReadFault> faults;
        ORVProReadABC2035(stream, data, faults);
        ABCMemoryTarget target;
        if (!faults.empty() || !ORVProImportABC2035Data(data, true, target))
            state.SkipWithError("the file did not import");
        operations = 0;
        for (const auto& compte : target.comptes)
            operations += compte->operations.size();
        benchmark::DoNotOptimize(operations);
    }
    state.counters["operations"] = static_cast<double>(operations);
    state.counters["MB"] = static_cast<double>(bytes.size()) / 1e6;
    SetTimeZoneForTesting("");
}
BENCHMARK(BM_ReadAndImport2035)->Unit(benchmark::kMillisecond);

// The baseline: the same bytes cut into lines and fields.
void BM_SplitSameBytes(benchmark::State& state)
{
    const std::string& bytes = File();
    for (auto _ : state) {
        std::size_t fields = 0;
        std::string field;
        for (char c : bytes) {
            if (c == '\t' || c == '\r' || c == '\n') {
                ++fields;
                benchmark::DoNotOptimize(field.data());
                field.clear();
            } else {
                field += c;
            }
        }
        benchmark::DoNotOptimize(fields);
    }
    state.counters["MB"] = static_cast<double>(bytes.size()) / 1e6;
}
BENCHMARK(BM_SplitSameBytes)->Unit(benchmark::kMillisecond);

}  // namespace
