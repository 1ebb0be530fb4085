// The group's VAT statement over 10 member accounts of 30,000 operations
// each (two of them in dollars), every operation at a VAT rate (goods
// sales, service sales, purchases, EU acquisitions, payments), a tenth of
// them split: its whole preload beside the plain walk of the same
// operations and split parts, then 1,000 change messages of random
// operations, each followed by the statement's Update, with the p50, p99
// and largest time of one message. The preload should stay well under a
// second; one message within 0.1 ms at the median and 80 us at the 99th
// percentile, each judged on the median of the repeated runs (printed met
// or missed at the end).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/business/vat/ORVUserTVA.h"
#include "app/resources/strings/ORVStrings.h"
#include "bench/GoalSupport.h"
#include "bench/RandomOperationsSupport.h"
#include "tests/app/account/document/CompteTestSupport.h"
#include "tests/framework/core/StringTestSupport.h"

namespace {

constexpr int kMembers = 10;
constexpr int kOperations = 30000;
constexpr int kChanges = 1000;
// The runs of the change messages the goals are judged on, each of a set
// number of rounds of kChanges messages: a run is one call, one figure.
constexpr int kRuns = 9;
constexpr int kRunsWanted = 7;
constexpr int kRounds = 20;

const bool kGoals =
    BenchMedianGoal("one change message within 0.1 ms (median)", "message_p50_us", 100, kRunsWanted, " us") &&
    BenchMedianGoal("one change message within 80 us (99th percentile)", "message_p99_us", 80, kRunsWanted, " us");

class BenchTVA : public ORVUserTVA {
public:
    using ORVUserTVA::ORVUserTVA;
    CPMenuControlController* GetDeviseMenuControl() override { return nullptr; }
};

// (affectation, typeOfTaux, typeOfTVA, taux)
constexpr struct {
    AffectationTVA affectation;
    TypeOfTauxTVA typeOfTaux;
    TypeOfTVA typeOfTVA;
    double taux;
} kRates[] = {{1, 1, 1, 20}, {1, 2, 2, 10}, {4, 1, 1, 20}, {5, 1, 1, 20}, {7, 1, 1, 0}};
constexpr short kRateCount = 5;

struct Bench {
    Bench()
    {
        ORVInstallApplicationStringTable();
        folder = std::filesystem::temp_directory_path() / ("orvalis-vat-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(folder);
        group = std::make_unique<MemoryGroup>(storage);
        group->groupFile = CPFileSpec(folder / "Groupe.grp");
        Touch("Groupe.grp");
        gUserPrefs = &group->AsUserDocument();
        container = std::make_unique<MemberContainer>(group.get());
        container->AddListener(group.get(), true);
        auto& devises = group->GetDevises();
        devises.AddResource(1, PStr("EUR"), Devise(), nullptr);
        Devise dollar;
        dollar.taux = 0.8;
        devises.AddResource(2, PStr("USD"), dollar, nullptr);
        ORVUserCalculTVAPrefs prefs;
        group->GetPrefs(&prefs);
        prefs.frequence = 0;  // monthly: 48 periods
        group->SetPrefs(prefs);
        for (int n = 0; n < kMembers; ++n) {
            const std::string file = "Compte" + std::to_string(n) + ".cpt";
            Touch(file);
            CPFileSpec spec(folder / file);
            const short id = group->AddCompte(spec, 0);
            short position = 0;
            group->GetCompteIndex(id, &position);
            group->CheckModule(position, kORVUserTVAModule, true);
            auto compte = std::make_unique<MemoryCompte>(file, spec);
            compte->devise = group->DeviseNameToCode(PStr(n < 2 ? "USD" : "EUR"));
            for (short r = 0; r < kRateCount; ++r) {
                TauxTVA rate;
                rate.affectation = kRates[r].affectation;
                rate.typeOfTaux = kRates[r].typeOfTaux;
                rate.typeOfTVA = kRates[r].typeOfTVA;
                rate.taux = kRates[r].taux;
                AddListRecord(compte->GetTVAs(), static_cast<short>(r + 1), "Taux " + std::to_string(r), rate);
            }
            AddRandomOperations(*compte, kOperations, 20, CPGetDate(1, 1, 2021), 4 * 365, 31 + n,
                                [](Operation& op, std::vector<SousOperation>& lines, std::mt19937& random,
                                   std::uniform_int_distribution<int>& percent, std::uniform_int_distribution<int>&) {
                                    const int draw = percent(random);
                                    op.tva = static_cast<short>(1 + draw % kRateCount);
                                    op.montantTva = op.montant / 6;
                                    if (op.status == kOpPointee)
                                        op.datePointe = op.date + 5 * 86400;
                                    if (draw < 10) {
                                        SousOperation part;
                                        part.montant = op.montant / 2;
                                        part.montantTva = op.montantTva / 2;
                                        part.tva = 3;
                                        part.mois = op.mois;
                                        op.sousOpsNbr = 1;
                                        op.montantSousOp = part.montant;
                                        op.montantTvaSousOp = part.montantTva;
                                        lines.push_back(part);
                                    }
                                });
            compte->ICompte(false, true, false, false);
            members.push_back(compte.release());  // the container owns it
        }
        statement = std::make_unique<BenchTVA>(*group);
    }
    ~Bench()
    {
        statement.reset();
        gUserPrefs = nullptr;
        container.reset();
        group.reset();
        gContainer = nullptr;
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    void Touch(const std::string& name) const { std::ofstream(folder / name) << "file"; }

    std::filesystem::path folder;
    CPMemoryResourceStorage storage;
    std::unique_ptr<MemoryGroup> group;
    std::unique_ptr<MemberContainer> container;
    std::vector<MemoryCompte*> members;
    std::unique_ptr<BenchTVA> statement;
};

Bench& TheBench()
{
    static Bench bench;
    return bench;
}

// The baseline: every operation and split part of every member read once.
void WalkOfTheSameOperations(benchmark::State& state)
{
    Bench& bench = TheBench();
    for (auto _ : state) {
        double sum = 0;
        for (MemoryCompte* compte : bench.members) {
            Operation op;
            unsigned int index = 0;
            for (bool more = compte->GetFirstOperation(&op, &index); more;
                 more = compte->GetNextOperation(&op, &index)) {
                sum += op.montant;
                if (op.sousOpsNbr <= 0)
                    continue;
                SousOperation line;
                unsigned int lineIndex = 0;
                for (bool part = compte->GetFirstSousOperation(op, &line, &lineIndex); part;
                     part = compte->GetNextSousOperation(op, &line, &lineIndex))
                    sum += line.montant;
            }
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(WalkOfTheSameOperations)->Unit(benchmark::kMillisecond);

void PreloadOfTheStatement(benchmark::State& state)
{
    Bench& bench = TheBench();
    for (auto _ : state) {
        bench.statement->Reset();
        bench.statement->Preload();
        benchmark::DoNotOptimize(bench.statement->GetNbOfTVAItems());
    }
    state.counters["periods"] = bench.statement->GetNbOfTVAItems();
    state.counters["operations"] = double(kMembers) * kOperations;
}
BENCHMARK(PreloadOfTheStatement)->Unit(benchmark::kMillisecond);

// Each message changes an operation's amount and date as the account
// announces it; the statement moves its amounts and runs Update. The
// baseline is the same changes while the statement holds no account. Each
// run draws operations of its own, so that no operation drifts run after
// run; its percentiles are those of its messages.
void MeasureChanges(benchmark::State& state, bool loaded)
{
    static unsigned int runs = 0;
    Bench& bench = TheBench();
    bench.statement->Reset();
    if (loaded)
        bench.statement->Preload();
    std::mt19937 random(5 + runs++);
    std::uniform_int_distribution<int> member(0, kMembers - 1);
    std::uniform_int_distribution<int> index(1, kOperations);
    std::vector<double> micros;
    for (auto _ : state) {
        for (int i = 0; i < kChanges; ++i) {
            MemoryCompte& compte = *bench.members[static_cast<std::size_t>(member(random))];
            const auto id = static_cast<unsigned int>(index(random));
            Operation before;
            compte.GetOperation(id, &before);
            Operation after = before;
            after.montant = -before.montant;
            after.montantTva = -before.montantTva;
            after.date = before.date + 40 * 86400;
            const auto start = std::chrono::steady_clock::now();
            compte.ModifyOperation(id, after);
            const auto stop = std::chrono::steady_clock::now();
            micros.push_back(std::chrono::duration<double, std::micro>(stop - start).count());
        }
    }
    std::sort(micros.begin(), micros.end());
    state.counters["p50_us"] = micros[micros.size() / 2];
    state.counters["p99_us"] = micros[micros.size() * 99 / 100];
    state.counters["max_us"] = micros.back();
    if (loaded) {
        BenchRunFigure("message_p50_us", micros[micros.size() / 2]);
        BenchRunFigure("message_p99_us", micros[micros.size() * 99 / 100]);
    }
}

void ThousandChangesNotFollowed(benchmark::State& state)
{
    MeasureChanges(state, false);
}
BENCHMARK(ThousandChangesNotFollowed)->Unit(benchmark::kMillisecond)->Iterations(kRounds)->Repetitions(kRuns);

void ThousandChangeMessages(benchmark::State& state)
{
    MeasureChanges(state, true);
}
BENCHMARK(ThousandChangeMessages)->Unit(benchmark::kMillisecond)->Iterations(kRounds)->Repetitions(kRuns);

}  // namespace
