// The detail of one third party over twelve months in a group of 10 member
// accounts of 30,000 operations each, a third of them with two split lines:
// each member names its 200 parties in its own list (half of the members in
// capitals), the group in its own; the detail is built once and reloaded.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/business/parties/ORVUserTiersFilters.h"
#include "app/details/ORVDetail.h"
#include "app/resources/strings/ORVStrings.h"
#include "bench/RandomOperationsSupport.h"
#include "tests/app/account/document/CompteTestSupport.h"
#include "tests/framework/core/StringTestSupport.h"

namespace {

constexpr int kMembers = 10;
constexpr int kOperations = 30000;
constexpr short kParties = 200;
// An ID in the group's list, where it is "Tiers 17". In the members' lists the same party has ID
// 201 - 17 = 184.
constexpr short kChosen = 17;

// The two forms differ only in case, so a party of an odd-numbered member and its namesake in the
// group are not equal byte for byte.
std::string PartyName(short id, bool capitals)
{
    return (capitals ? "TIERS " : "Tiers ") + std::to_string(id);
}

struct Bench {
    Bench()
    {
        ORVInstallApplicationStringTable();
        folder = std::filesystem::temp_directory_path() /
                 ("orvalis-tiers-detail-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(folder);
        group = std::make_unique<MemoryGroup>(storage);
        group->groupFile = CPFileSpec(folder / "Groupe.grp");
        Touch("Groupe.grp");
        gUserPrefs = &group->AsUserDocument();
        container = std::make_unique<MemberContainer>(group.get());
        container->AddListener(group.get(), true);
        // Must be in place before the members are made, since each of them looks up its currency
        // code by this name.
        group->GetDevises().AddResource(1, PStr("EUR"), Devise(), nullptr);
        CPResourceSet& tiers = group->GetTiers();
        for (short id = 1; id <= kParties; ++id) {
            UserTiers party;
            tiers.AddResource(id, PStr(PartyName(id, false)), &party, sizeof party, nullptr);
        }
        for (int n = 0; n < kMembers; ++n) {
            const std::string file = "Compte" + std::to_string(n) + ".cpt";
            // The file and the group's entry for it come before the account object, which is then
            // built on the same file spec.
            Touch(file);
            CPFileSpec spec(folder / file);
            const short member = group->AddCompte(spec, 0);
            short position = 0;
            group->GetCompteIndex(member, &position);
            group->CheckModule(position, kORVUserTiersSuiviModule, true);
            auto compte = std::make_unique<MemoryCompte>(file, spec);
            compte->devise = group->DeviseNameToCode(PStr("EUR"));
            // The member's own IDs run the other way round.
            for (short id = 1; id <= kParties; ++id) {
                UserTiers party;
                // Party 1 gets ID 200 and party 200 gets ID 1. As 201 is odd, no party has the
                // same ID in a member as in the group, so an ID carried across without going
                // through the name would pick another party.
                compte->GetTiers().AddResource(short(kParties + 1 - id), PStr(PartyName(id, n % 2 == 1)), &party,
                                               sizeof party, nullptr);
            }
            // IDs start at 1, so a draw of 0 matches no party: about one operation in 201 has
            // none.
            std::uniform_int_distribution<int> party(0, kParties);
            AddRandomOperations(*compte, kOperations, 20, CPGetDate(1, 1, 2021), 2 * 365, 41 + n,
                                [&](Operation& op, std::vector<SousOperation>& lines, std::mt19937& random,
                                    std::uniform_int_distribution<int>& percent, std::uniform_int_distribution<int>&) {
                                    // Operation and lines draw their parties independently, so a
                                    // split operation may concern the chosen party through one
                                    // line while naming another itself.
                                    op.tiers = short(party(random));
                                    // Leaving here keeps the operation without lines, and its
                                    // split count and split sum are not touched.
                                    if (percent(random) >= 33)
                                        return;
                                    for (int k = 0; k < 2; ++k) {
                                        SousOperation line;
                                        line.montant = op.montant / 4;
                                        line.mois = op.mois;
                                        line.tiers = short(party(random));
                                        lines.push_back(line);
                                        // The operation carries the sum and the number of its
                                        // lines, and both must agree with what is pushed. For an
                                        // amount of 100, two lines of 25 make a split sum of 50.
                                        op.montantSousOp += line.montant;
                                    }
                                    op.sousOpsNbr = 2;
                                });
            compte->ICompte(false, true, false, false);
            members.push_back(compte.release());  // the container owns it
        }
    }
    ~Bench()
    {
        // Cleared while the group still exists, so the global does not point to freed memory. The
        // container, built on the group, then goes before it.
        gUserPrefs = nullptr;
        container.reset();
        group.reset();
        gContainer = nullptr;
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    // The temporary stream closes at the end of the statement, so the file is complete on disk
    // when the call returns. The folder must exist already.
    void Touch(const std::string& name) const { std::ofstream(folder / name) << "file"; }
    std::unique_ptr<ORVDetail> Open()
    {
        // The chosen party and the months from January to December 2021. The operations are spread
        // over a longer span, so the filter has dates to reject as well as parties.
        auto* filter = new ORVUserTiersTiersMonthsDetailFilter(*group, false, kORVStatusAll, kMontantBoth,
                                                               kTvaFilterTTC, kChosen, 1, 2021, 12, 2021);
        // Position and page setup are borrowed from the first member, so at least one member must
        // have been made.
        auto detail = std::make_unique<ORVDetail>(supervisor, nullptr, *filter, 0, 0, kTotauxByStatus,
                                                  members.front()->GetWindowPos(), members.front()->GetPageSetup(),
                                                  true);
        detail->Reset();
        detail->Preload();
        return detail;
    }

    std::filesystem::path folder;
    CPMemoryResourceStorage storage;
    std::unique_ptr<MemoryGroup> group;
    std::unique_ptr<MemberContainer> container;
    // Plain pointers to accounts released to the container; they are valid until it is reset.
    std::vector<MemoryCompte*> members;
    CPPlateformWindowOwnerSupervisor supervisor;
};

Bench& TheBench()
{
    static Bench bench;
    return bench;
}

void DetailOfOnePartyOverTwelveMonths(benchmark::State& state)
{
    Bench& bench = TheBench();
    unsigned int lines = 0;
    for (auto _ : state) {
        // The detail lives for one iteration, so its construction, loading and destruction are all
        // part of the measured time.
        std::unique_ptr<ORVDetail> detail = bench.Open();
        lines = detail->GetNbOfItems();
        benchmark::DoNotOptimize(lines);
    }
    state.counters["lines"] = lines;
    // Operations in the group, 300,000, without counting split lines. The figure is the size of
    // the data, not the number of lines kept.
    state.counters["operations"] = double(kMembers) * kOperations;
}
BENCHMARK(DetailOfOnePartyOverTwelveMonths)->Unit(benchmark::kMillisecond);

void DetailOfEveryCustomerOverTwelveMonths(benchmark::State& state)
{
    Bench& bench = TheBench();
    unsigned int lines = 0;
    for (auto _ : state) {
        // Takes a kind of party, kTiersClient, where the other filter takes one ID; the months and
        // the remaining choices are the same, so the two timings can be compared.
        auto* filter = new ORVUserTiersAllTiersMonthsDetailFilter(*bench.group, false, kORVStatusAll, kMontantBoth,
                                                                  kTvaFilterTTC, 1, 2021, 12, 2021, kTiersClient);
        ORVDetail detail(bench.supervisor, nullptr, *filter, 0, 0, kTotauxByStatus,
                         bench.members.front()->GetWindowPos(), bench.members.front()->GetPageSetup(), true);
        detail.Reset();
        detail.Preload();
        lines = detail.GetNbOfItems();
        benchmark::DoNotOptimize(lines);
    }
    state.counters["lines"] = lines;
}
BENCHMARK(DetailOfEveryCustomerOverTwelveMonths)->Unit(benchmark::kMillisecond);

}  // namespace
