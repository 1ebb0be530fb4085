// The deal window at the size of a large group: 300 deals over 36 months
// in mode 5 (the period, one and two years earlier: three lines a cell) on
// 10 member accounts of 30,000 operations each. A full update of the
// table's buffer (every cell of every line, the Total and Cumul rows
// included), then the refresh after one operation changed, which the
// group's totals announce with 'TOTO' 10. Beside them, a plain read of the
// same month totals straight from the totals.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/business/parties/ORVProUserAffaires.h"
#include "bench/GroupWorldSupport.h"
#include "bench/SuiviSheetBenchSupport.h"
#include "framework/core/CPDate.h"

namespace {

constexpr short kDeals = 300;

class BenchAffaires : public ORVUserAffaires {
public:
    using ORVUserAffaires::ORVUserAffaires;
    CPMenuControlController* GetDeviseMenuControl() override { return nullptr; }
};

// Each member names the 300 deals in its own list; its operations name
// them evenly (one in three hundred and one names none).
GroupWorld& AffairesWorld()
{
    static GroupWorld world(CompteShape().categories, [](GroupMemberCompte& compte) {
        for (short id = CompteShape().affaires + 1; id <= kDeals; ++id)
            FakeCompte::AddNamed(compte.GetAffaires(), id, "Affaire" + std::to_string(id));
        for (std::size_t n = 0; n < compte.Count(); ++n) {
            Operation op = compte.OperationAt(n);
            op.affaire = short((n * 7919) % (kDeals + 1));
            compte.Replace(n, op);
        }
    });
    static bool ready = false;
    if (!ready) {
        for (int k = 0; k < kMembers; ++k)
            world.world->Check("Compte" + std::to_string(k + 1), kORVUserAffairesModule, true);
        world.Engine().LoadAffaires();
        ready = true;
    }
    return world;
}

struct AffairesSheet {
    using Window = BenchAffaires;
    static constexpr int kMonths = 36;
    static constexpr int kYearsBack = 3;
    static GroupWorld& World() { return AffairesWorld(); }
    static ExtMontantSet RowTotal(ORVTotaux& totaux, short id, unsigned short m1, unsigned short y1, unsigned short m2,
                                  unsigned short y2)
    {
        CPArray_T<AffaireTotalItem> items;
        ExtMontantSet total;
        totaux.AffaireTotauxToArray(id, m1, y1, m2, y2, items, &total);
        return total;
    }
};

ORV_SUIVI_SHEET_BENCHMARKS(AffairesSheet);

}  // namespace
