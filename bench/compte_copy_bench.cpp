// A closed account of 60,000 operations (one in four with two split lines):
// read with the closed-file reader (header balances and the walk of the
// operations and their lines), and copied into a new file from a history
// date in the middle of its year. Both must stay linear; the baseline reads
// the same bytes raw.

#include <benchmark/benchmark.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/files/ORV3CompteReader.h"
#include "app/resources/strings/ORVStrings.h"
#include "bench/FileBenchSupport.h"
#include "tests/app/files/OpenedCompte.h"

namespace {

// A synthetic account file is written once, on first use, into a folder that the three benchmarks
// share. One run loads its bytes with a plain stream, one walks its operations and split lines
// through ORV3CompteReader, and one opens it as an account in the container and copies it to
// numbered files beside it. The source file is only read after its creation, so the runs can come
// in any order.
constexpr unsigned int kOperations = 60000;
constexpr CPDate kJan2019 = 3629145600u;
// CPDate counts seconds, so dates are made by adding whole days to the start of 2019.
constexpr CPDate kDay = 86400;

struct CopyFolder : BenchFolder {
    CopyFolder() : BenchFolder("orv-compte-copy-bench"), file(path / "Courant.cpt")
    {
        ORVInstallApplicationStringTable();
        container = std::make_unique<WindowlessContainer>(CPFileSpec(path / "app" / "Orvalis"));
        WriteCompteFileBlocks(file, kOperations,
                             [](unsigned int n, ORV3Operation& op, std::vector<ORV3SousOperation>& lines) {
                                 // The step is 254 modulo 365, which shares no factor with 365, so
                                 // 365 consecutive numbers hit each day once: n = 1, 2, 3 give
                                 // days 254, 143, 32. At n = 60,000 the product is 475,140,000,
                                 // which still fits an unsigned int.
                                 op.date = kJan2019 + (n * 7919u % 365u) * kDay;  // not in date order
                                 op.montant = double(n % 997) - 400.0;
                                 op.status = static_cast<OpStatus>(n % 3);
                                 if (n % 4 == 0) {
                                     // The two halves add up to the operation's amount: n = 4
                                     // gives -396, split into -198 and -198.
                                     lines.resize(2);
                                     lines[0].montant = op.montant / 2;
                                     lines[1].montant = op.montant / 2;
                                 }
                             });
    }
    ~CopyFolder() { container.reset(); }

    CPFileSpec file;
    std::unique_ptr<WindowlessContainer> container;
};

CopyFolder& Folder()
{
    static CopyFolder folder;
    return folder;
}

void ReadRawBytes(benchmark::State& state)
{
    CopyFolder& folder = Folder();
    std::size_t bytes = 0;
    for (auto _ : state) {
        // One read of the whole file into memory of its own.
        std::ifstream in(folder.file.GetPath(), std::ios::binary | std::ios::ate);
        // The stream was opened at its end, so tellg gives the file size; the seek back must come
        // before the read.
        std::vector<char> data(static_cast<std::size_t>(in.tellg()));
        in.seekg(0);
        in.read(data.data(), std::streamsize(data.size()));
        bytes = std::size_t(in.gcount());
        benchmark::DoNotOptimize(data.data());
    }
    state.counters["MB"] = double(bytes) / 1e6;
}
BENCHMARK(ReadRawBytes)->Unit(benchmark::kMillisecond);

void ReadClosedCompte(benchmark::State& state)
{
    CopyFolder& folder = Folder();
    unsigned int operations = 0, lines = 0;
    for (auto _ : state) {
        ORV3CompteReader reader(folder.file);
        MontantSet report, sums;
        reader.GetReportValues(&report);
        reader.GetSumValues(&sums);
        benchmark::DoNotOptimize(report.prevu + sums.prevu);
        // Reset on each pass, so the counters describe one walk and not the sum of all iterations.
        operations = lines = 0;
        Operation op;
        SousOperation line;
        unsigned int position = 0, linePosition = 0;
        for (bool more = reader.GetFirstOperation(&op, &position); more;
             more = reader.GetNextOperation(&op, &position)) {
            ++operations;
            // Split lines are looked up by the operation's dataID and keep their own cursor, so
            // the inner walk leaves the outer position untouched.
            const unsigned int number = op.header.dataID;
            for (bool next = reader.GetFirstSousOperation(number, &line, &linePosition); next;
                 next = reader.GetNextSousOperation(number, &line, &linePosition))
                ++lines;
        }
    }
    state.counters["operations"] = operations;
    state.counters["lines"] = lines;
}
BENCHMARK(ReadClosedCompte)->Unit(benchmark::kMillisecond);

void CopyWithHistoryDate(benchmark::State& state)
{
    CopyFolder& folder = Folder();
    auto source = std::make_unique<OpenedCompte>(*folder.container, folder.file);
    source->ICompte(false, true, true, false);
    int round = 0;
    unsigned int live = 0;
    for (auto _ : state) {
        // A new name on each pass, "Copie 1.cpt" then "Copie 2.cpt", so no copy lands on an
        // earlier one.
        CPFileSpec target(folder.path / ("Copie " + std::to_string(++round) + ".cpt"));
        // Day 182 counted from 0 is 2 July 2019, with 182 of the year's days before it and 182
        // after.
        static_cast<ORV3Compte&>(*source).CopyToFile(target, nullptr, 0, kJan2019 + 182 * kDay);
        // Reading the operation count back from the copy's header is kept out of the copy time.
        state.PauseTiming();
        ORV3CompteReader reader(target);
        CMacFileStream stream(target);
        stream.Open(kCPReadAccess);
        live = ORV3ReadHeaderBloc(stream).nbOfOperations;
        state.ResumeTiming();
    }
    source->CloseFile();
    state.counters["operations"] = kOperations;
    state.counters["live"] = live;
}
// A fixed count bounds the files written: three copies in a run.
BENCHMARK(CopyWithHistoryDate)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
