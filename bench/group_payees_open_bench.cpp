// The openings of a group after one of its two members took a bank's QIF
// statement whose every operation names a payee of its own: the first
// opening gives the group the member's payees, the second copies them into
// the other member, the third finds every list as it is. Each opening is
// the program's: the group opened through the container and every member
// opened from it (timed), then everything closed and written (timed apart).
// Each round makes two fresh groups side by side, one whose member names
// more payees than the other's, and times their three openings; the goals
// are judged on the median of the rounds' paired ratios of the openings:
// twice the payees within 2.5x the time at each opening, and a member of
// 5,000 payees within twice the time of one of 50. Beside them, the plain
// baseline of the same run: the group's files read.
//
// ORV_BENCH_ROUNDS sets the rounds (7 by default).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/account/actions/ORVCompteListActions.h"
#include "app/account/register/ORVCompteList.h"
#include "app/application/ORVDocumentInterfaces.h"
#include "app/resources/strings/ORVStrings.h"
#include "bench/FileBenchSupport.h"
#include "bench/GoalSupport.h"
#include "tests/app/files/OpenedCompte.h"
#include "tests/framework/core/CPRecordingDialogs.h"

namespace {

constexpr int kOpenings = 3;
constexpr unsigned int kCourantOperations = 300;
const char* const kOpeningNames[kOpenings] = {"first", "second", "third"};

int Rounds()
{
    const char* rounds = std::getenv("ORV_BENCH_ROUNDS");
    return rounds ? std::max(1, std::atoi(rounds)) : 7;
}

const bool kGoals = [] {
    for (const char* opening : kOpeningNames) {
        const std::string name(opening);
        BenchMedianGoal("twice the payees (1,250 to 2,500) within 2.5x the time, " + name + " opening",
                        "ratio_2500_1250_" + name, 2.5, 7, "x");
        BenchMedianGoal("twice the payees (2,500 to 5,000) within 2.5x the time, " + name + " opening",
                        "ratio_5000_2500_" + name, 2.5, 7, "x");
        BenchMedianGoal("5,000 payees within twice the time of 50, " + name + " opening", "ratio_5000_50_" + name, 2.0,
                        7, "x");
    }
    return true;
}();

std::string PayeesStatement(int operations)
{
    std::string text = "!Type:Bank\r\n";
    for (int n = 1; n <= operations; ++n)
        text += "D01/07/24\r\nT-1.50\r\nPShop " + std::to_string(n) + "\r\nLCourses\r\n^\r\n";
    return text;
}

// A group of two members in a folder of its own: "Courant", of 300
// operations, and "Releve", made by the import of a statement of `payees`
// operations, each naming a payee of its own, into a new account; neither
// the group nor "Courant" knows those payees yet.
class PayeesGroup {
public:
    explicit PayeesGroup(int payees) : mFolder("orv-group-payees-open-bench"), mFiles(mFolder.path)
    {
        gGlobalPrefs = &mFiles.globals;
        CPFileSpec courant(mFolder.path / "Courant");
        std::mt19937 random(static_cast<unsigned int>(payees));
        WriteCompteFileBlocks(courant, kCourantOperations, [&random](unsigned int n, ORV3Operation& op, auto&) {
            op.montant = double(random() % 20000) / 100.0 - 100.0;
            op.date = CPGetDate(static_cast<unsigned short>(1 + n % 28), static_cast<unsigned short>(1 + n % 12), 2024);
            op.mois = static_cast<unsigned short>(1 + n % 12);
        });
        mFiles.comptes.push_back(courant);

        const CPFileSpec qif(mFolder.path / "Releve.qif");
        std::ofstream(qif.GetPath(), std::ios::binary) << PayeesStatement(payees);
        CPFileSpec releve(mFolder.path / "Releve");
        {
            auto compte = std::make_unique<OpenedCompte>(*mFiles.container, releve);
            compte->ICompte(true, true, true, false);
            {
                ORVCompteList list(*compte);
                list.DoUserImport(qif, false);
            }
            const bool whole = compte->GetNbOfOperations() == static_cast<unsigned int>(payees) &&
                               compte->GetTiers().GetResourcesCount() == payees;
            if (!compte->CloseFile() || !whole)
                throw std::runtime_error("the statement was not imported whole");
        }
        mFiles.comptes.push_back(releve);
        mFiles.WriteGroup();
    }
    ~PayeesGroup()
    {
        if (gGlobalPrefs == &mFiles.globals)
            gGlobalPrefs = nullptr;
    }
    PayeesGroup(const PayeesGroup&) = delete;
    PayeesGroup& operator=(const PayeesGroup&) = delete;

    // One opening, as the program's: the group and its members opened,
    // then all of it closed; the milliseconds of each.
    struct Times {
        double open = 0;
        double close = 0;
    };
    Times Open()
    {
        gGlobalPrefs = &mFiles.globals;
        gContainer = mFiles.container.get();
        CPRecordingDialogs dialogs;
        CPRecordingDialogs::Scope scope(dialogs);
        const auto start = std::chrono::steady_clock::now();
        CPFileSpec spec = mFiles.group;
        if (!mFiles.container->ChangeUserPreferences(spec, false, false))
            throw std::runtime_error("the group did not open");
        ORVCurrentUserDocument()->OpenAllComptes(1, false);
        const auto open = std::chrono::steady_clock::now();
        const short members = mFiles.container->GetNbOfComptes();
        mFiles.container->CloseAllComptes();
        mFiles.container->CloseUserPreferences(&gUserPrefs);
        const auto end = std::chrono::steady_clock::now();
        gContainer = nullptr;
        std::string said;
        for (const CPRecordingDialogs::Shown& shown : dialogs.shown)
            if (shown.kind != CPRecordingDialogs::Kind::Progress)
                said += " " + shown.message;
        if (members != 2 || !said.empty())
            throw std::runtime_error("the group's members did not open without a word (" + std::to_string(members) +
                                     " open;" + said + ")");
        return {std::chrono::duration<double, std::milli>(open - start).count(),
                std::chrono::duration<double, std::milli>(end - open).count()};
    }

    std::uintmax_t MemberBytes() const
    {
        std::uintmax_t bytes = 0;
        for (const auto& item : std::filesystem::directory_iterator(mFolder.path))
            if (item.is_regular_file() && item.path().filename().string().rfind("Courant", 0) == 0)
                bytes += item.file_size();
        return bytes;
    }

    const std::filesystem::path& Folder() const { return mFolder.path; }

private:
    BenchFolder mFolder;
    GroupFiles mFiles;
};

struct Openings {
    PayeesGroup::Times times[kOpenings];
    std::uintmax_t courantBytes = 0;
};

Openings OpenThrice(int payees)
{
    PayeesGroup group(payees);
    Openings openings;
    for (PayeesGroup::Times& times : openings.times)
        times = group.Open();
    openings.courantBytes = group.MemberBytes();
    return openings;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

void Setup()
{
    static bool done = false;
    if (done)
        return;
    ORVInstallApplicationStringTable();
    ORVSetCompteListActionMaker(&ORVGetCompteListActions());
    done = true;
}

// Rounds of the groups of `smaller` and `larger` payees made and opened
// side by side; each opening's paired ratio handed over as a run figure.
void PairedOpenings(benchmark::State& state)
{
    Setup();
    const int smaller = static_cast<int>(state.range(0));
    const int larger = static_cast<int>(state.range(1));
    const std::string pair = std::to_string(larger) + "_" + std::to_string(smaller);
    for (auto _ : state) {
        std::map<std::string, std::vector<double>> figures;
        for (int round = 0; round < Rounds(); ++round) {
            Openings small;
            Openings large;
            try {
                small = OpenThrice(smaller);
                large = OpenThrice(larger);
            } catch (const std::exception& failure) {
                state.SkipWithError(failure.what());
                return;
            }
            for (int k = 0; k < kOpenings; ++k) {
                const std::string opening = kOpeningNames[k];
                const double ratio = large.times[k].open / small.times[k].open;
                BenchRunFigure("ratio_" + pair + "_" + opening, ratio);
                figures["ratio_" + opening].push_back(ratio);
                figures["open_ms_" + std::to_string(smaller) + "_" + opening].push_back(small.times[k].open);
                figures["open_ms_" + std::to_string(larger) + "_" + opening].push_back(large.times[k].open);
                figures["close_ms_" + std::to_string(smaller) + "_" + opening].push_back(small.times[k].close);
                figures["close_ms_" + std::to_string(larger) + "_" + opening].push_back(large.times[k].close);
            }
            state.counters["courant_bytes_" + std::to_string(larger)] = double(large.courantBytes);
        }
        for (const auto& [name, values] : figures)
            state.counters[name] = Median(values);
    }
}
BENCHMARK(PairedOpenings)
    ->Args({1250, 2500})
    ->Args({2500, 5000})
    ->Args({50, 5000})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// Baseline: the bytes of a group's files, 5,000 payees copied, read whole.
void ReadGroupFilesBytes(benchmark::State& state)
{
    Setup();
    PayeesGroup group(5000);
    for (int k = 0; k < kOpenings; ++k)
        group.Open();
    for (auto _ : state) {
        std::size_t total = 0;
        for (const auto& item : std::filesystem::directory_iterator(group.Folder())) {
            if (!item.is_regular_file())
                continue;
            std::ifstream in(item.path(), std::ios::binary);
            std::string read((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            total += read.size();
            benchmark::DoNotOptimize(read.data());
        }
        state.counters["bytes"] = double(total);
    }
}
BENCHMARK(ReadGroupFilesBytes)->Unit(benchmark::kMillisecond);

}  // namespace
