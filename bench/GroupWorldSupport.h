#pragma once
// A large group for the benchmarks: 10 member accounts of 30,000
// operations each (one kept in dollars), opened in a group whose totals
// engine it hands out, with budget items and 20 saved filters; made once.

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/OperationBenchSupport.h"
#include "bench/TotauxBenchSupport.h"
#include "tests/app/group/analyses/UserTotauxTestSupport.h"

constexpr int kMembers = 10;
constexpr int kOperations = 30000;

// The group, its members opened, its budget items and 20 filters; made once.
class GroupWorld {
public:
    // `prepare` completes each member before it opens.
    explicit GroupWorld(short categories = CompteShape().categories,
                        const std::function<void(GroupMemberCompte&)>& prepare = {})
        : mFolder(std::filesystem::temp_directory_path() /
                  ("orv-group-totals-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count())))
    {
        shape.operations = kOperations;
        shape.categories = categories;
        std::filesystem::create_directories(mFolder);
        world = std::make_unique<EngineGroup>(mFolder);
        world->AddDevise(2, "USD", 0.9);
        for (int k = 0; k < kMembers; ++k) {
            const std::string name = "Compte" + std::to_string(k + 1);
            GroupMemberCompte& compte = world->AddMember(name);
            CompteShape own = shape;
            own.seed = unsigned(k + 1);
            NameLists(compte, own);
            FillCompte(compte, own);
            if (prepare)
                prepare(compte);
            if (k == kMembers - 1)
                compte.devise = world->Code("USD");
            comptes.push_back(&compte);
        }
        for (int k = 0; k < kMembers; ++k)
            world->Open("Compte" + std::to_string(k + 1));
        AddBudget();
        AddFilters();
    }
    ~GroupWorld()
    {
        world.reset();
        std::error_code ec;
        std::filesystem::remove_all(mFolder, ec);
    }

    ORVUserTotauxEngine& Engine() { return world->Engine(); }
    std::size_t Operations() const { return std::size_t(kMembers) * kOperations; }

    CompteShape shape;
    std::unique_ptr<EngineGroup> world;
    std::vector<GroupMemberCompte*> comptes;

private:
    // Budget items over the group's categories, spread as the accounts'.
    void AddBudget()
    {
        ORVUserPostesSet& postes = world->group->GetPostes();
        CPResourceSet& categories = world->group->GetCategories();
        for (short id = 1; id <= shape.postes; ++id)
            postes.AddResource(id, PStr("Poste" + std::to_string(id)), Poste(), nullptr);
        for (short n = 1, count = categories.GetResourcesCount(); n <= count; ++n)
            postes.SetSupResourceID(categories.GetNthResource(n, false), short(n % shape.postes + 1));
    }
    // 20 saved filters: ten on eight categories each, ten on amount ranges.
    void AddFilters()
    {
        CPResourceSet& categories = world->group->GetCategories();
        for (short k = 0; k < 10; ++k) {
            ORVSelectionMask mask;
            std::vector<short> ids;
            for (short c = 0; c < 8; ++c)
                ids.push_back(categories.GetNthResource(short(1 + k * 20 + c), false));
            mask.categories.SetIds(ids);
            world->group->GetFilters().AddResource(short(k + 1), PStr("Categories" + std::to_string(k)), mask, nullptr);
        }
        for (short k = 0; k < 10; ++k) {
            ORVSelectionMask mask;
            mask.montantMode = 4;  // between
            mask.montant1 = -1500 + k * 150;
            mask.montant2 = mask.montant1 + 300;
            world->group->GetFilters().AddResource(short(k + 11), PStr("Montants" + std::to_string(k)), mask, nullptr);
        }
    }

    std::filesystem::path mFolder;
};

// Every cell of a group table by month (its Total and Cumul rows
// included), line 1, summed, as a repaint of the whole table reads them.
template <class Sheet>
double ReadWholeTable(Sheet& sheet)
{
    auto& table = sheet.GetTable();
    const int rows = sheet.GetRows().GetNbOfDataHeaders();
    const int columns = sheet.GetColumns().GetNbOfHeaders();
    double sum = 0;
    for (int row = 1; row <= rows; ++row)
        for (int column = 1; column <= columns; ++column)
            sum += table.GetNumData(row, column, 1, nullptr, nullptr, nullptr);
    for (int column = 1; column <= columns; ++column)
        sum += table.GetNumTotal(column, 1, nullptr, nullptr, nullptr) +
               table.GetNumCumul(column, 1, nullptr, nullptr, nullptr);
    return sum;
}

// The same for every line of each cell (`lines` of them), as a repaint of
// the whole table reads them in modes of two or three lines.
template <class Sheet>
double ReadEveryLine(Sheet& sheet, short lines)
{
    auto& table = sheet.GetTable();
    const int rows = sheet.GetRows().GetNbOfDataHeaders();
    const int columns = sheet.GetColumns().GetNbOfHeaders();
    double sum = 0;
    for (short line = 1; line <= lines; ++line) {
        for (int row = 1; row <= rows; ++row)
            for (int column = 1; column <= columns; ++column)
                sum += table.GetNumData(row, column, line, nullptr, nullptr, nullptr);
        for (int column = 1; column <= columns; ++column)
            sum += table.GetNumTotal(column, line, nullptr, nullptr, nullptr) +
                   table.GetNumCumul(column, line, nullptr, nullptr, nullptr);
    }
    return sum;
}

inline GroupWorld& World()
{
    static GroupWorld world;
    return world;
}

// 10,000 changes of one operation of a random member, each made by `change`
// (given the random source and the percent draw) and sent as the account
// sends it; the p50, p99 and largest time of one change as counters.
inline void MeasureOperationChanges(benchmark::State& state, GroupWorld& world,
                                    const std::function<void(Operation&, std::mt19937&)>& change)
{
    std::mt19937 random(7);
    std::uniform_int_distribution<int> member(0, kMembers - 1);
    std::uniform_int_distribution<std::size_t> any(0, kOperations - 1);
    std::vector<double> micros;
    for (auto _ : state) {
        micros.clear();
        for (int n = 0; n < 10000; ++n) {
            GroupMemberCompte& compte = *world.comptes[std::size_t(member(random))];
            const std::size_t index = any(random);
            Operation before = compte.OperationAt(index);
            Operation after = before;
            change(after, random);
            compte.Replace(index, after);
            ORVCompteModuleOperation sent{before.header.dataID, &before, &after};
            const auto start = std::chrono::steady_clock::now();
            compte.broadcaster.BroadcastMessage(kORVCompteMessage, kORVCompteOperationModified, &sent);
            const auto stop = std::chrono::steady_clock::now();
            micros.push_back(std::chrono::duration<double, std::micro>(stop - start).count());
        }
    }
    std::sort(micros.begin(), micros.end());
    state.counters["p50_us"] = micros[micros.size() / 2];
    state.counters["p99_us"] = micros[micros.size() * 99 / 100];
    state.counters["max_us"] = micros.back();
}
