// The group's securities portfolio at the size of a large holding: 50
// securities over 10 member accounts of 2,000 movements each, one account
// kept in dollars. One full evaluation of a 12-month portfolio (every cell
// and the total row, as a repaint reads them), beside a plain walk of the
// same movements; the target is under 100 ms.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <random>
#include <string>

#include "app/group/planning/ORVUserTitres.h"
#include "app/records/ORVTitre.h"
#include "tests/app/group/analyses/UserTotauxTestSupport.h"

namespace {

constexpr int kTitresMembers = 10;
constexpr int kTitresPerMember = 5;
constexpr int kMovements = 2000;

class BenchTitres : public ORVUserTitres {
public:
    using ORVUserTitres::ORVUserTitres;
    CPMenuControlController* GetDeviseMenuControl() override { return nullptr; }
};

// The group and its members, opened; made once.
class PortfolioWorld {
public:
    PortfolioWorld()
        : mFolder(std::filesystem::temp_directory_path() /
                  ("orv-group-titres-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count())))
    {
        std::filesystem::create_directories(mFolder);
        world = std::make_unique<EngineGroup>(mFolder);
        // The currency must exist before the last account asks for its code further down.
        world->AddDevise(2, "USD", 0.9);
        std::mt19937 random(11);
        // Day offsets 0 to 364 from 1 January 2024, a leap year, reach 30 December, so all
        // movements fall in the twelve months evaluated.
        std::uniform_int_distribution<int> day(0, 364);
        std::uniform_int_distribution<int> which(1, kTitresPerMember);
        std::uniform_int_distribution<int> quantity(1, 20);
        for (int k = 0; k < kTitresMembers; ++k) {
            const std::string name = "Titres" + std::to_string(k + 1);
            GroupMemberCompte& compte = world->AddMember(name);
            for (short id = 1; id <= kTitresPerMember; ++id) {
                Titre titre;
                titre.initialQuantity = 1000;
                // Values differ by security: number 3 starts with 1,000 units at 23, a balance of
                // 23,000, and is quoted at 28.
                titre.initialPAMP = 20 + id;
                titre.initialSolde = 1000 * titre.initialPAMP;
                titre.coursVente = titre.coursAchat = 25 + id;
                // IDs restart at 1 in each account but names run on, from "Titre 1" to "Titre 5"
                // in the first and "Titre 46" to "Titre 50" in the last, which gives fifty
                // distinct names.
                compte.GetTitres().AddResource(id, PStr("Titre " + std::to_string(k * kTitresPerMember + id)),
                                               &titre, sizeof titre, nullptr);
            }
            for (int n = 0; n < kMovements; ++n) {
                const bool purchase = n % 3 != 0;
                const double q = quantity(random);
                // Two movements in three are purchases. Ten units give 240 for a purchase and -260
                // for a sale, while the quantity is stored as a positive 10 both times, so the
                // amount's sign carries the direction. Status uses the same n % 3: sales have
                // value 0 and purchases 1 or 2, so choosing by status also separates them.
                Operation op = MakeOperation(purchase ? q * 24 : -q * 26, 0, 1,
                                             CPGetDate(1, 1, 2024) + CPDate(day(random)) * kCPSecondsPerDay,
                                             static_cast<OpStatus>(n % 3));
                op.isATitre = true;
                op.titre = static_cast<short>(which(random));
                op.quantity = q;
                compte.Add(op);
            }
            if (k == kTitresMembers - 1)
                compte.devise = world->Code("USD");
            comptes.push_back(&compte);
        }
        // Opening waits until each account has its securities, movements and currency, so the
        // group meets them complete. The names must match those given to AddMember above.
        for (int k = 0; k < kTitresMembers; ++k)
            world->Open("Titres" + std::to_string(k + 1));
    }
    ~PortfolioWorld()
    {
        // Reset by hand because members are otherwise destroyed after this body, when the folder
        // would already be gone.
        world.reset();
        std::error_code ec;
        std::filesystem::remove_all(mFolder, ec);
    }

    std::unique_ptr<EngineGroup> world;
    std::vector<GroupMemberCompte*> comptes;

private:
    std::filesystem::path mFolder;
};

PortfolioWorld& Portfolio()
{
    static PortfolioWorld world;
    return world;
}

// Reads cells the way a repaint does, rows and columns counted from 1, then the total row through
// its own call. The bounds are asked of the module on each call, and returning the sum lets the
// caller keep the reads from being optimized away.
double ReadPortfolio(ORVUserTitres& module)
{
    ORVUserTitresTable& table = module.GetTable();
    const int rows = module.GetRows().GetNbOfDataHeaders();
    const int columns = module.GetColumns().GetNbOfHeaders();
    double sum = 0;
    for (int row = 1; row <= rows; ++row)
        for (int column = 1; column <= columns; ++column)
            sum += table.GetNumData(row, column, 1, nullptr, nullptr, nullptr);
    for (int column = 1; column <= columns; ++column)
        sum += table.GetNumTotal(column, 1, nullptr, nullptr, nullptr);
    return sum;
}

void FullEvaluation(benchmark::State& state)
{
    PortfolioWorld& world = Portfolio();
    BenchTitres module(*world.world->group, false);
    module.GetPeriod() = CPMonthPeriod(1, 2024, 12, 2024);
    ReadPortfolio(module);  // the securities totals loaded once
    for (auto _ : state) {
        // Drops the computed cells before each reading; otherwise later iterations could measure
        // the reading of stored values.
        module.GetTable().CellsChanged();
        benchmark::DoNotOptimize(ReadPortfolio(module));
    }
    // The row count shows how many securities the table really holds, to set beside the fifty
    // created.
    state.counters["securities"] = module.GetRows().GetNbOfDataHeaders();
    state.counters["movements"] = double(kTitresMembers) * kMovements;
}
BENCHMARK(FullEvaluation)->Unit(benchmark::kMillisecond);

// The baseline: one walk of every movement of every member.
void PlainWalk(benchmark::State& state)
{
    PortfolioWorld& world = Portfolio();
    for (auto _ : state) {
        double sum = 0;
        for (GroupMemberCompte* compte : world.comptes) {
            Operation op;
            unsigned int id = 0;
            // The ID is the cursor: each call leaves in it the place from which the next one
            // continues. The loop ends on false before using the record, so an account without
            // movements adds nothing.
            for (bool more = compte->GetFirstOperation(&op, &id); more; more = compte->GetNextOperation(&op, &id))
                sum += op.quantity;
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(PlainWalk)->Unit(benchmark::kMillisecond);

}  // namespace
