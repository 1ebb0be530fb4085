// The group's cross balance of categories by assignment at the size of a
// large group: 10 member accounts of 30,000 operations each (one kept in
// dollars) over 80 categories crossed with 30 assignments over one year.
// The members name 200 categories; the group keeps the first 80, so that
// the others' lines fall into the undefined row.
// Built from the group's settings, its three totalizers (the year, one and
// two years earlier) walk every member once each; then one full evaluation
// of the table in mode 5 (three lines a cell).

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/group/analyses/ORVUserBilanCroise.h"
#include "bench/CrossTableBenchSupport.h"
#include "bench/GroupWorldSupport.h"
#include "framework/core/CPDate.h"

namespace {

constexpr short kCategories = 80;
constexpr short kAffectations = 30;

class BenchBilanCroise : public ORVUserBilanCroise {
public:
    using ORVUserBilanCroise::ORVUserBilanCroise;
    CPMenuControlController* GetDeviseMenuControl() override { return nullptr; }
};

GroupWorld& CrossWorld()
{
    static GroupWorld world(CompteShape().categories, [](GroupMemberCompte& compte) {
        for (short id = 1; id <= kAffectations; ++id)
            FakeCompte::AddNamed(compte.GetAffectations(), id, "Affectation" + std::to_string(id));
        for (std::size_t n = 0; n < compte.Count(); ++n) {
            Operation op = compte.OperationAt(n);
            op.affectation = short(n % (kAffectations + 1));  // some without assignment
            compte.Replace(n, op);
        }
    });
    static bool ready = false;
    if (!ready) {
        ORVUserPreferences& group = *world.world->group;
        CPResourceSet& categories = group.GetCategories();
        while (categories.GetResourcesCount() > kCategories)
            categories.RemoveResource(categories.GetNthResource(categories.GetResourcesCount(), true));
        ORVCompteBilanCroisePrefs prefs;
        group.GetPrefs(&prefs);
        prefs.period.begin = CPGetDate(1, 1, 2020);
        prefs.period.end = CPGetDate(31, 12, 2020);
        prefs.displayMode = 5;
        group.SetPrefs(prefs);
        ready = true;
    }
    return world;
}

struct BilanCroiseTable {
    using Table = BenchBilanCroise;
    static GroupWorld& World() { return CrossWorld(); }
};

ORV_CROSS_TABLE_BENCHMARKS(BilanCroiseTable);

}  // namespace
