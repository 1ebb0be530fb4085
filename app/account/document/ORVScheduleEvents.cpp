// The account's schedule events: one walk over the operations, then the
// balance curves of the totals engine.

#include "app/account/document/ORVScheduleEvents.h"

#include <cstring>
#include <unordered_map>
#include <vector>

#include "app/account/document/ORVCompteStore.h"
#include "app/records/ORVCompteViewPrefs.h"
#include "app/records/ORVOperation.h"
#include "app/records/ORVUserRecords.h"
#include "app/totals/ORVTotaux.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPStringUtils.h"

namespace {

// Gathers an account's schedule events into one array, in two stages. A single walk over the
// store's operations adds those not pointed whose amount passes a threshold, and finds the latest
// pointing date along the way. That date gives a start balance, from which SoldeWalk follows the
// real curve and then the final one, adding an event where a balance threshold is crossed. The
// real curve has to come first, because the final one is checked against the events already added.
constexpr ORVUserEcheancierType kOperationEvent = 1;
constexpr ORVUserEcheancierType kSoldeEvent = 2;
constexpr short kLibelleLength = 31;

// The balance events of one curve, walked from `start`. Items of `status`
// that match one already in `items` (on the same day) are not added again.
class SoldeWalk {
public:
    SoldeWalk(const ORVCompteEcheancierPrefs& prefs, const unsigned char* label,
              CPArray_T<ORVUserEcheancierItem>& items)
        : mPrefs(prefs), mLabel(label), mItems(items)
    {
    }

    // A crossing is a change of side between two neighbouring points, so a curve that stays beyond
    // a threshold gives one event and not one per point. With a positive threshold of 1000 and a
    // start of 900, the values 1000, 1200 and 1300 give a single event, at 1200, since 1000 itself
    // still counts as the lower side. Points are numbered from 1.
    void Walk(const TresorCumul& curve, double start, OpStatus status, bool checkDuplicates)
    {
        double previous = start;
        const std::int32_t count = curve.GetNumItems();
        for (std::int32_t n = 1; n <= count; ++n) {
            double current = 0;
            if (!curve.GetTresorValue(n, &current))
                break;
            CPDate date = 0;
            const bool dated = curve.GetTresorDate(n, &date);
            std::int32_t extra = 0;
            // The two cases exclude each other, since the first needs a rising balance and the
            // second a falling one. The sign of extra keeps the direction.
            if (mPrefs.hasSeuilSoldePositif && previous <= mPrefs.seuilSoldePositif &&
                current > mPrefs.seuilSoldePositif && dated)
                extra = 1;
            else if (mPrefs.hasSeuilSoldeNegatif && previous >= mPrefs.seuilSoldeNegatif &&
                     current < mPrefs.seuilSoldeNegatif && dated)
                extra = -1;
            if (extra != 0)
                Add(date, current, status, extra, checkDuplicates);
            // Done for undated points as well: they add no event, but the next point is still
            // compared with them.
            previous = current;
        }
    }

private:
    void Add(CPDate date, double amount, OpStatus status, std::int32_t extra, bool checkDuplicates)
    {
        ORVUserEcheancierItem item;
        item.type = kSoldeEvent;
        item.dataID = 0;
        item.date = date;
        CPStrCopy(mLabel, item.libelle, kLibelleLength);
        item.montant = amount;
        item.status = status;
        item.extra = extra;
        const long day = CPGetDayNumber(date);
        // The reference stays valid down to the push_back, because nothing else is inserted in the
        // map in between.
        std::vector<unsigned int>& sameDay = mByDay[day];
        if (checkDuplicates) {
            // Only the balance events of that day can match.
            for (unsigned int index : sameDay) {
                ORVUserEcheancierItem other;
                mItems.GetArrayItem(index, &other);
                // Status, amount and direction are not compared, so a final balance event gives
                // way to a real one of the same day and label.
                if (ORVScheduleEvents::SameSeuilItem(item, other, index, nullptr))
                    return;
            }
        }
        unsigned int index = 0;
        mItems.AddItem(item, &index);
        sameDay.push_back(index);
    }

    const ORVCompteEcheancierPrefs& mPrefs;
    const unsigned char* mLabel;
    CPArray_T<ORVUserEcheancierItem>& mItems;
    // Indexes in mItems of the balance events, by day number. They are kept from one Walk to the
    // next, which is what lets the second curve be checked against the first.
    std::unordered_map<long, std::vector<unsigned int>> mByDay;
};

}  // namespace

void ORVScheduleEvents::Collect(const ORVCompteEcheancierPrefs& prefs, ORVTotaux* totaux,
                                CPArray_T<ORVUserEcheancierItem>& items) const
{
    // Cleared before the early return, so that no event of an earlier call is left when the
    // preferences ask for none.
    items.Clear();

    const bool operationEvents = prefs.hasSeuilOpPositif || prefs.hasSeuilOpNegatif;
    const bool soldeEvents = (prefs.hasSeuilSoldePositif || prefs.hasSeuilSoldeNegatif) && totaux;
    if (!operationEvents && !soldeEvents)
        return;

    // One walk over the operations gives the operation events and the last
    // pointing date (the first met of the latest day).
    CPDate lastPointe = 0;
    long lastPointeDay = 0;
    bool hasPointe = false;
    Operation op;
    unsigned int position = 0;
    for (bool found = mStore.GetFirstOperation(&op, &position); found;
         found = mStore.GetNextOperation(&op, &position)) {
        // A pointed operation does not become an event; it serves to date the start balance.
        if (op.status == kOpPointee) {
            const CPDate pointe = op.GetDatePointe();
            if (pointe != 0) {
                const long day = CPGetDayNumber(pointe);
                if (!hasPointe || day > lastPointeDay) {
                    hasPointe = true;
                    lastPointe = pointe;
                    lastPointeDay = day;
                }
            }
            continue;
        }
        if (!operationEvents)
            continue;
        const double amount = op.montant;
        // Amounts this close to zero are left out even when a threshold is 0.
        if (amount > -0.0001 && amount < 0.0001)
            continue;
        const bool above = prefs.hasSeuilOpPositif && amount > prefs.seuilOpPositif;
        // The negative threshold is held as a magnitude: with 500, an amount of -600 passes and
        // -500 does not.
        const bool below = prefs.hasSeuilOpNegatif && amount < -prefs.seuilOpNegatif;
        if (!above && !below)
            continue;
        ORVUserEcheancierItem item;
        item.type = kOperationEvent;
        item.dataID = op.header.dataID;
        item.date = op.status == kOpPrevue ? op.date : op.GetDatePointe();
        CPStrCopy(op.libelle, item.libelle, kLibelleLength);
        item.montant = amount;
        item.status = op.status;
        items.AddItem(item);
    }

    if (soldeEvents) {
        // The start balance: the in-bank balance at the last pointing date.
        const TresorCumul& enBanque = totaux->GetEnBanqueTresorCumul();
        std::int32_t index = 0;
        enBanque.GetTresorDateIndex(lastPointe, &index);
        double start = 0;
        // With a start of zero the first point can itself be a crossing: for a positive threshold
        // of 100, a first value of 250 gives an event.
        if (!enBanque.GetTresorValue(index, &start))
            start = 0;
        unsigned char name[256] = {0};
        mStore.GetName(name);
        // The walker keeps a pointer to name and a reference to items, so both have to outlive it.
        SoldeWalk walk(prefs, name, items);
        walk.Walk(totaux->GetReelTresorCumul(), start, kOpEngagee, false);
        walk.Walk(totaux->GetFinalTresorCumul(), start, kOpPrevue, true);
    }
}

bool ORVScheduleEvents::SameSeuilItem(const ORVUserEcheancierItem& a, const ORVUserEcheancierItem& b, unsigned int,
                                      void*)
{
    return a.type == b.type && a.compteID == b.compteID && a.dataID == b.dataID &&
           CPAreSameDates(a.date, b.date, false) && CPSameBytes(a.libelle, b.libelle);
}

bool ORVScheduleEvents::SameItem(const ORVUserEcheancierItem& a, const ORVUserEcheancierItem& b, unsigned int index,
                                 void* context)
{
    // Stricter than SameSeuilItem: a real and a final balance event of the same day and label
    // differ here by their status.
    return SameSeuilItem(a, b, index, context) && a.status == b.status;
}
