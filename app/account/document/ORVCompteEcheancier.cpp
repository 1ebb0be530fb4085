// The account's schedule events, handed to its role (ORVScheduleEvents.h).

#include "app/account/document/ORVCompte.h"
#include "app/account/document/ORVScheduleEvents.h"

// Fills a fresh preferences record at each call and passes it with the totals to the schedule
// role, which collects the events into `items`. The two comparers use no account state, so they go
// straight to the role's class.
void ORVCompte::GetEcheancierEvents(ORVUserEcheancierHeader*, CPArray_T<ORVUserEcheancierItem>& items)
{
    ORVCompteEcheancierPrefs prefs;
    GetPrefs(&prefs);
    mScheduleEvents->Collect(prefs, GetTotaux(), items);
}

bool ORVCompte::sSearchEcheancierSeuilItem(const ORVUserEcheancierItem& a, const ORVUserEcheancierItem& b,
                                           unsigned int index, void* context)
{
    return ORVScheduleEvents::SameSeuilItem(a, b, index, context);
}

bool ORVCompte::sSearchEcheancierItem(const ORVUserEcheancierItem& a, const ORVUserEcheancierItem& b,
                                      unsigned int index, void* context)
{
    return ORVScheduleEvents::SameItem(a, b, index, context);
}
