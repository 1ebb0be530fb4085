#pragma once
// A large group for the benchmarks: 10 member accounts of 30,000
// operations each (one kept in dollars), opened in a group whose totals
// engine it hands out, with budget items and 20 saved filters; made once.

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/OperationBenchSupport.h"
#include "bench/TotauxBenchSupport.h"
#include "tests/app/group/analyses/UserTotauxTestSupport.h"

constexpr int kMembers = 10;
constexpr int kOperations = 30000;

// The group, its members opened, its budget items and 20 filters; made once.
class GroupWorld {
public:
    explicit GroupWorld(short categories = CompteShape().categories)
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

inline GroupWorld& World()
{
    static GroupWorld world;
    return world;
}
