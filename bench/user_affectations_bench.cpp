// The group's totalizers at the size of a large group: 10 member accounts
// of 30,000 operations each (one kept in dollars), 40 assignments. The
// totals by assignment and a totalizer of pairs (category, assignment) over
// one year, each preloaded from every member, then 10,000 changes of one
// operation, each sent by its account and applied at once (p50, p99).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/group/analyses/ORVUserAffectationsTotaux.h"
#include "app/group/analyses/ORVUserTotaux_T.h"
#include "bench/GroupWorldSupport.h"

namespace {

constexpr short kAffectations = 40;

// Pairs of the group's category and assignment of the same names.
class PairTotaux : public ORVUserModuleOperationTotalizer_T<ORVOperation2ResTotalizer> {
public:
    explicit PairTotaux(ORVUserPreferences& group) : ORVUserModuleOperationTotalizer_T(group, 5)
    {
        mCategories.set = &group.GetCategories();
        mAffectations.set = &group.GetAffectations();
        SetPeriod(1, 2020, 12, 2020);
        SetResourceSet(&group.GetCategories(), &group.GetAffectations());
    }
    short GetResourceID1(ORVTotauxCompteInterface& compte, const Operation& op) override
    {
        return mCategories.ToGroup(compte.GetCategories(), op.categorie);
    }
    short GetResourceID2(ORVTotauxCompteInterface& compte, const Operation& op) override
    {
        return mAffectations.ToGroup(compte.GetAffectations(), op.affectation);
    }
    short GetResourceID1(ORVTotauxCompteInterface& compte, const Operation&, const SousOperation& sous) override
    {
        return mCategories.ToGroup(compte.GetCategories(), sous.categorie);
    }
    short GetResourceID2(ORVTotauxCompteInterface& compte, const Operation&, const SousOperation& sous) override
    {
        return mAffectations.ToGroup(compte.GetAffectations(), sous.affectation);
    }

private:
    ORVUserNameIndex mCategories;
    ORVUserNameIndex mAffectations;
};

GroupWorld& AssignedWorld()
{
    static GroupWorld world(CompteShape().categories, [](GroupMemberCompte& compte) {
        for (short id = 1; id <= kAffectations; ++id)
            FakeCompte::AddNamed(compte.GetAffectations(), id, "Affectation" + std::to_string(id));
        for (std::size_t n = 0; n < compte.Count(); ++n) {
            Operation op = compte.OperationAt(n);
            op.affectation = short(n % kAffectations + 1);
            compte.Replace(n, op);
        }
    });
    return world;
}

template <class Totaux>
void Preload(benchmark::State& state)
{
    GroupWorld& world = AssignedWorld();
    Totaux totaux(*world.world->group);
    for (auto _ : state)
        totaux.Reload();
    SetOperationCounters(state, world.Operations());
}
void PreloadAffectations(benchmark::State& state)
{
    Preload<ORVUserAffectationsTotaux>(state);
}
BENCHMARK(PreloadAffectations)->Unit(benchmark::kMillisecond);
void PreloadPairs(benchmark::State& state)
{
    Preload<PairTotaux>(state);
}
BENCHMARK(PreloadPairs)->Unit(benchmark::kMillisecond);

// 10,000 changes (amount, assignment, status) of operations of every
// member with both totalizers on; p50 and p99 of one change.
void ChangeOneOperation(benchmark::State& state)
{
    GroupWorld& world = AssignedWorld();
    ORVUserAffectationsTotaux affectations(*world.world->group);
    PairTotaux pairs(*world.world->group);
    std::uniform_int_distribution<int> percent(0, 99);
    std::uniform_int_distribution<int> cents(-150000, 40000);
    MeasureOperationChanges(state, world, [&](Operation& op, std::mt19937& random) {
        op.montant = cents(random) / 100.0;
        op.affectation = short(percent(random) % kAffectations + 1);
        op.status = OpStatus(percent(random) % 3);
    });
}
BENCHMARK(ChangeOneOperation)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
