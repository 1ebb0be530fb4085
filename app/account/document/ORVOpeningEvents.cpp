// The order of the events due at opening, the flag of their offer, and the
// split-line lists of scheduled and predefined operations.

#include "app/account/document/ORVOpeningEvents.h"

#include <algorithm>
#include <string>

#include "app/account/document/ORVCompteStore.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPStringUtils.h"
#include "framework/persistence/CPResourceSet.h"

namespace {

// An event being sorted: its day and label key made once.
struct SortedOpenEvent {
    long day;
    std::string labelKey;
    // Position in `found`, so that sorting moves these small entries and the events themselves are
    // copied only once the order is known.
    std::size_t index;
};

}  // namespace

std::int64_t ORVOpeningEvents::Compare(const ORVOpenEvent& a, const ORVOpenEvent& b)
{
    const std::int64_t days = CPCompareDates(a.date, b.date, false);
    if (days != 0)
        return days < 0 ? -1 : 1;
    if (a.kind != b.kind)
        return a.kind < b.kind ? -1 : 1;
    // The label result is returned as it comes, so callers should rely on its sign and not on -1
    // or 1.
    return CPStrCompare(a.label, b.label);
}

void ORVOpeningEvents::Sort(const std::vector<ORVOpenEvent>& found, CPArray_T<ORVOpenEvent>& events)
{
    std::vector<SortedOpenEvent> order;
    order.reserve(found.size());
    for (std::size_t i = 0; i < found.size(); ++i)
        order.push_back({CPGetDayNumber(found[i].date), CPStrSortKey(found[i].label, CPStrStrength::Exact), i});
    // The same criteria as Compare, on day numbers and prepared keys; a change to one must be made
    // in the other. Stability keeps ties in sequence: three events of days 5, 3, 5, alike in kind
    // and label, come out as indices 1, 0, 2.
    std::stable_sort(order.begin(), order.end(), [&](const SortedOpenEvent& a, const SortedOpenEvent& b) {
        if (a.day != b.day)
            return a.day < b.day;
        if (found[a.index].kind != found[b.index].kind)
            return found[a.index].kind < found[b.index].kind;
        return CPCompareSortKeys(a.labelKey, b.labelKey) < 0;
    });
    std::vector<ORVOpenEvent> sorted;
    sorted.reserve(found.size());
    for (const SortedOpenEvent& entry : order)
        sorted.push_back(found[entry.index]);
    // Emptied even when nothing was found, so an earlier list does not linger; LoadItems is then
    // skipped.
    events.Clear();
    if (!sorted.empty())
        events.LoadItems(static_cast<unsigned int>(sorted.size()), sorted.data());
}

bool ORVOpeningEvents::TodayEventsDisplayed(bool mark)
{
    // The value before marking is what is returned: a first call with `mark` answers false, later
    // ones true. Without `mark` the call only asks. Nothing here sets the flag back, so it lasts
    // as long as this object.
    const bool shown = mTodayEventsDisplayed;
    if (mark)
        mTodayEventsDisplayed = true;
    return shown;
}

// Split-line lists

bool ORVOpeningEvents::GetOpAutoSousOpsArray(short listId, CPArray_T<short>& ids)
{
    // Cleared before the load so that ids of a list read earlier cannot pass for this one's when
    // the load answers false.
    ids.Clear();
    return mStore.GetOpAutoSousOps().LoadArray(listId, ids);
}

void ORVOpeningEvents::SetOpAutoSousOpsArray(short listId, unsigned char* name, CPArray_T<short>& ids)
{
    mStore.GetOpAutoSousOps().SaveArray(listId, name, ids);
}

bool ORVOpeningEvents::GetOpPredSousOpsArray(short listId, CPArray_T<short>& ids)
{
    // Same steps as for scheduled operations but on a separate set of lists, so a listId has
    // meaning only with the Get and Set pair it belongs to.
    ids.Clear();
    return mStore.GetOpPredSousOps().LoadArray(listId, ids);
}

void ORVOpeningEvents::SetOpPredSousOpsArray(short listId, unsigned char* name, CPArray_T<short>& ids)
{
    mStore.GetOpPredSousOps().SaveArray(listId, name, ids);
}
