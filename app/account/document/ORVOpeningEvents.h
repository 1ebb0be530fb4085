#pragma once
// What an account finds waiting when it opens, or up to a reference date
// (compared by calendar day): occurrences of scheduled operations due or
// inside their window of creation in advance, planned operations made in
// advance that have come due ('GNRT'), transfer events ('VRMT') and the
// securities update. The account lists them, shows the list in the
// due-events dialog and then applies it in one bulk change; making and
// storing the operations are the account's.
//
// These members keep the order of the list, whether the list has been
// offered since the account was opened, and the split-line lists of
// scheduled ('AUSO') and predefined ('PDSO') operations in the store: arrays
// of ids of predefined split lines.

#include <cstdint>
#include <vector>

#include "app/application/ORVOpenEvent.h"
#include "framework/core/CPCollections.h"

class ORVCompteStore;

class ORVOpeningEvents {
public:
    // Not owned.
    explicit ORVOpeningEvents(ORVCompteStore& store) : mStore(store) {}
    ORVOpeningEvents(const ORVOpeningEvents&) = delete;
    ORVOpeningEvents& operator=(const ORVOpeningEvents&) = delete;

    // Earlier calendar day first, then the smaller kind, then the labels.
    static std::int64_t Compare(const ORVOpenEvent& a, const ORVOpenEvent& b);
    // `events` emptied, then `found` in the order of Compare, the label's
    // sort key made once per event; events that compare equal keep the
    // order they were found in (a schedule's occurrences stay in sequence).
    static void Sort(const std::vector<ORVOpenEvent>& found, CPArray_T<ORVOpenEvent>& events);

    // The flag of today's events shown, as it was; set when `mark`.
    bool TodayEventsDisplayed(bool mark);

    // The split-line lists; a Get empties `ids` first and answers whether
    // the list exists.
    bool GetOpAutoSousOpsArray(short listId, CPArray_T<short>& ids);
    void SetOpAutoSousOpsArray(short listId, unsigned char* name, CPArray_T<short>& ids);
    bool GetOpPredSousOpsArray(short listId, CPArray_T<short>& ids);
    void SetOpPredSousOpsArray(short listId, unsigned char* name, CPArray_T<short>& ids);

private:
    ORVCompteStore& mStore;
    bool mTodayEventsDisplayed = false;
};
