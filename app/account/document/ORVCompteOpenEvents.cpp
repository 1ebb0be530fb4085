// The account's events due at opening: the cycle is the due events' role
// (ORVDueEvents.h), the list's order, the flag of today's events and the
// split-line lists the opening events' (ORVOpeningEvents.h).

#include "app/account/document/ORVCompte.h"
#include "app/account/document/ORVDueEvents.h"
#include "app/account/document/ORVOpeningEvents.h"
#include "app/application/ORVRecordDialogs.h"

// Passes the cycle of events due at opening to two objects: mDueEvents builds the list for a date,
// applies it and turns schedules into operations, while mOpeningEvents keeps the flag of today's
// events and the split-line lists. The list itself belongs to the caller, and the building,
// editing and applying methods all take it by reference.
void ORVCompte::HandleOpenEvents(bool atOpening, unsigned int date)
{
    mDueEvents->HandleOpenEvents(atOpening, date);
}

bool ORVCompte::TodayEventsDisplayed(bool mark)
{
    return mOpeningEvents->TodayEventsDisplayed(mark);
}

bool ORVCompte::EditOpenEventsArray(CPArray_T<ORVOpenEvent>& events)
{
    return ORVCompteEventsDialog(&AsCompteInterface(), events);
}

// The index and context arguments are ignored, so the order rests on the two events passed in.
std::int64_t ORVCompte::sCompareOpenEventsArrayItems(const ORVOpenEvent& a, const ORVOpenEvent& b, unsigned int, void*)
{
    return ORVOpeningEvents::Compare(a, b);
}

// The unnamed flag is ignored: the same date gives the same request whether it is true or false.
void ORVCompte::BuildOpenEventsArray(bool, unsigned int date, CPArray_T<ORVOpenEvent>& events)
{
    mDueEvents->BuildOpenEventsArray(date, events);
}

void ORVCompte::ApplyOpenEventsArray(CPArray_T<ORVOpenEvent>& events)
{
    mDueEvents->ApplyOpenEventsArray(events);
}

bool ORVCompte::AutoToOperation(OperationAuto& schedule, short id, Operation* op, OpStatus status, bool interactive)
{
    return mDueEvents->AutoToOperation(schedule, id, op, status, interactive);
}

// Split-line lists

bool ORVCompte::GetOpAutoSousOpsArray(short listId, CPArray_T<short>& ids)
{
    return mOpeningEvents->GetOpAutoSousOpsArray(listId, ids);
}

void ORVCompte::SetOpAutoSousOpsArray(short listId, unsigned char* name, CPArray_T<short>& ids)
{
    mOpeningEvents->SetOpAutoSousOpsArray(listId, name, ids);
}

bool ORVCompte::GetOpPredSousOpsArray(short listId, CPArray_T<short>& ids)
{
    return mOpeningEvents->GetOpPredSousOpsArray(listId, ids);
}

void ORVCompte::SetOpPredSousOpsArray(short listId, unsigned char* name, CPArray_T<short>& ids)
{
    mOpeningEvents->SetOpPredSousOpsArray(listId, name, ids);
}
