// An account exchange file's list of payees read into a new account file,
// with an operation naming each: 1,000, 2,000 and 4,000 payees, each made
// once under its own name, the account's resource file written once at the
// end. Its goals: twice the payees in at most 2.5 times the time, judged on
// the median of seven rounds' paired ratios. Beside it, the plain baseline
// of the same run: the largest section's bytes read line by line by the
// exchange file's line reader alone.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "app/resources/strings/ORVStrings.h"
#include "bench/FileBenchSupport.h"
#include "bench/GoalSupport.h"
#include "bench/XMDBenchSupport.h"
#include "framework/core/CPMemory.h"
#include "framework/persistence/CPStream.h"
#include "system/Keyring.h"
#include "tests/app/files/OpenedCompte.h"

namespace {

constexpr int kRounds = 7;
const bool kGoals =
    BenchMedianGoal("2,000 payees read in at most 2.5 times the time of 1,000", "2000_over_1000", 2.5, kRounds) &&
    BenchMedianGoal("4,000 payees read in at most 2.5 times the time of 2,000", "4000_over_2000", 2.5, kRounds);

// The account section of an exchange file: its payees, then an operation
// naming each (Mac Roman, CR line ends).
std::string Section(long payees)
{
    std::string text = "\t<COMPTE>\r\t\t<CLFO>\r\t\t\t<COUNT>" + std::to_string(payees) + "</COUNT>\r";
    std::string operations = "\t\t<OPERATIONS>\r\t\t\t<COUNT>" + std::to_string(payees) + "</COUNT>\r";
    for (long n = 1; n <= payees; ++n) {
        const std::string name = "Tiers " + std::to_string(10000 + n);
        text += "\t\t\t<RESOURCE>\r\t\t\t\t<ID>" + std::to_string(n) +
                "</ID>\r\t\t\t\t<DATA>\r\t\t\t\t\t<Identifiant>" + name +
                "</Identifiant>\r\t\t\t\t</DATA>\r\t\t\t</RESOURCE>\r";
        operations += "\t\t\t<OPERATION>\r\t\t\t\t<DATA>\r\t\t\t\t\t<Date>01/07/24</Date>\r\t\t\t\t\t<Tiers>" + name +
                      "</Tiers>\r\t\t\t\t\t<Montant>-2.00</Montant>\r\t\t\t\t</DATA>\r\t\t\t\t<NOTE>\r"
                      "\t\t\t\t\t<COUNT>0</COUNT>\r\t\t\t\t</NOTE>\r\t\t\t\t<SOUSOPS>\r\t\t\t\t\t<COUNT>0</COUNT>\r"
                      "\t\t\t\t</SOUSOPS>\r\t\t\t</OPERATION>\r";
    }
    return text + "\t\t</CLFO>\r" + operations + "\t\t</OPERATIONS>\r\t</COMPTE>\r";
}

struct ListsFolder : BenchFolder {
    ListsFolder() : BenchFolder("orv-account-exchange-lists-bench")
    {
        ORVInstallApplicationStringTable();
        // The section's settings clear the account's bank login there.
        InstallKeyring(MakeMemoryKeyring());
        container = std::make_unique<WindowlessContainer>(CPFileSpec(path / "app" / "Orvalis"));
    }
    ~ListsFolder() { container.reset(); }

    // The ms one read of `section` takes into a new account file; -1 when
    // the account did not take its `payees` whole.
    double Read(const std::string& section, short payees)
    {
        auto compte =
            std::make_unique<OpenedCompte>(*container, CPFileSpec(path / ("Compte " + std::to_string(++files))));
        compte->ICompte(true, true, false, false);
        Handle handle = CPNewHandle(section.data(), static_cast<long>(section.size()));
        CPHandleStream stream(handle, true);
        const auto start = std::chrono::steady_clock::now();
        const bool read = compte->ImportXMD(stream, kCPMacPlatform, false);
        const auto end = std::chrono::steady_clock::now();
        const bool whole = read && compte->GetTiers().GetResourcesCount() == payees;
        compte->CloseFile();
        return whole ? std::chrono::duration<double, std::milli>(end - start).count() : -1;
    }

    std::unique_ptr<WindowlessContainer> container;
    int files = 0;
};

ListsFolder& Folder()
{
    static ListsFolder folder;
    return folder;
}

// Each round reads the three sizes in turn; their ratios are paired.
void ReadPayees(benchmark::State& state)
{
    const std::string sections[] = {Section(1000), Section(2000), Section(4000)};
    for (auto _ : state) {
        const double thousand = Folder().Read(sections[0], 1000);
        const double two = Folder().Read(sections[1], 2000);
        const double four = Folder().Read(sections[2], 4000);
        if (thousand < 0 || two < 0 || four < 0) {
            state.SkipWithError("the section was not read whole");
            return;
        }
        BenchRunFigure("2000_over_1000", two / thousand);
        BenchRunFigure("4000_over_2000", four / two);
        state.counters["ms_1000"] = thousand;
        state.counters["ms_2000"] = two;
        state.counters["ms_4000"] = four;
        state.SetIterationTime((thousand + two + four) / 1000);
    }
}
BENCHMARK(ReadPayees)->Iterations(kRounds)->UseManualTime()->Unit(benchmark::kMillisecond);

// The line reader over the largest section's bytes: what any reader must
// spend.
void ReadLinesBaseline(benchmark::State& state)
{
    const std::string bytes = Section(4000);
    for (auto _ : state)
        benchmark::DoNotOptimize(XMDLinesRead(bytes));
}
BENCHMARK(ReadLinesBaseline)->Unit(benchmark::kMillisecond);

}  // namespace
