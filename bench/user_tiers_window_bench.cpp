// The window of customers by month at the size of a large group: 1,000
// customers over 24 months in mode 5 (the period, one and two years
// earlier: three lines a cell) on 10 member accounts of 30,000 operations
// each. A full update of the table's buffer (every cell of every line, the
// Total and Cumul rows included), then the refresh after one operation
// changed, which the group's totals announce with 'TOTO' 9. Beside them, a
// plain read of the same month totals straight from the totals.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/business/parties/ORVProUserTiers.h"
#include "bench/GroupWorldSupport.h"
#include "bench/SuiviSheetBenchSupport.h"
#include "framework/core/CPDate.h"
#include "framework/persistence/CPSameName.h"

namespace {

constexpr short kCustomers = 1000;

class BenchClients : public ORVUserClients {
public:
    using ORVUserClients::ORVUserClients;
    CPMenuControlController* GetDeviseMenuControl() override { return nullptr; }
};

// Each member names the 1,000 customers in its own list; its operations
// name them evenly (one in a thousand and one names none).
GroupWorld& TiersWorld()
{
    static GroupWorld world(CompteShape().categories, [](GroupMemberCompte& compte) {
        for (short id = CompteShape().tiers + 1; id <= kCustomers; ++id)
            FakeCompte::AddNamed(compte.GetTiers(), id, "Tiers" + std::to_string(id));
        for (std::size_t n = 0; n < compte.Count(); ++n) {
            Operation op = compte.OperationAt(n);
            op.tiers = short((n * 7919) % (kCustomers + 1));
            compte.Replace(n, op);
        }
    });
    static bool ready = false;
    if (!ready) {
        ORVUserPreferences& group = *world.world->group;
        auto& tiers = dynamic_cast<CPResourceSet_T<UserTiers>&>(group.GetTiers());
        // The members' parties came into the group as they opened; every
        // one of them a customer.
        for (short n = 1; n <= kCustomers; ++n) {
            const std::string name = "Tiers" + std::to_string(n);
            short id = CPFindSameName(tiers, PStr(name));
            UserTiers record;
            if (id != 0)
                tiers.GetResource(id, &record);
            else
                id = tiers.GetUniqueID();
            record.type = kTiersClient;
            record.objectif = -100;
            if (tiers.ResourceExists(id))
                tiers.SetResource(id, record);
            else
                tiers.AddResource(id, PStr(name), record, nullptr);
        }
        for (int k = 0; k < kMembers; ++k)
            world.world->Check("Compte" + std::to_string(k + 1), kORVUserTiersSuiviModule, true);
        world.Engine().LoadTiers();
        ready = true;
    }
    return world;
}

struct ClientsSheet {
    using Window = BenchClients;
    static constexpr int kMonths = 24;
    static constexpr int kYearsBack = 2;
    static GroupWorld& World() { return TiersWorld(); }
    static ExtMontantSet RowTotal(ORVTotaux& totaux, short id, unsigned short m1, unsigned short y1, unsigned short m2,
                                  unsigned short y2)
    {
        CPArray_T<TiersTotalItem> items;
        ExtMontantSet total;
        totaux.TiersTotauxToArray(id, m1, y1, m2, y2, items, &total);
        return total;
    }
};

ORV_SUIVI_SHEET_BENCHMARKS(ClientsSheet);

}  // namespace
