#pragma once
// The account's events of the group's schedule calendar: the unpointed
// operations whose amount passes the alert thresholds, and the days on which
// the real or the final balance crosses a balance threshold, under the
// account's schedule preferences.

#include "app/records/ORVUserRecords.h"
#include "framework/core/CPCollections.h"

class ORVCompteStore;
class ORVTotaux;
struct ORVCompteEcheancierPrefs;

class ORVScheduleEvents {
public:
    // Not owned.
    explicit ORVScheduleEvents(ORVCompteStore& store) : mStore(store) {}
    ORVScheduleEvents(const ORVScheduleEvents&) = delete;
    ORVScheduleEvents& operator=(const ORVScheduleEvents&) = delete;

    // Empties `items` and fills it with the events `prefs` asks for; the
    // balance events need the account's totals engine `totaux` (none
    // without it), of which only the treasury curves are read. Not sorted.
    void Collect(const ORVCompteEcheancierPrefs& prefs, ORVTotaux* totaux,
                 CPArray_T<ORVUserEcheancierItem>& items) const;

    // Match functions of the event array's search: same type, account, data
    // id, day and label (case and accents count); the second also compares
    // the status. The index and context are not read.
    static bool SameSeuilItem(const ORVUserEcheancierItem& a, const ORVUserEcheancierItem& b, unsigned int index,
                              void* context);
    static bool SameItem(const ORVUserEcheancierItem& a, const ORVUserEcheancierItem& b, unsigned int index,
                         void* context);

private:
    ORVCompteStore& mStore;
};
