/*
 * Counts operations and split lines of the member accounts under pairs of group entries, and
 * counts again when that pairing may have changed. The GetResourceID overloads ask a list's
 * handler for the account's own entry, then translate it by name through that list's index.
 * ListenTo hands a message of either set to SetChanged, which drops the index and decides on a
 * reload; other messages go to the base class. The handlers are held by bare pointer and must
 * outlive the object.
 */
#include "app/group/analyses/ORVUserSuiviCroiseTotaux.h"

#include "app/group/lists/ORVUserResourceHandlers.h"
#include "app/totals/ORVTotauxCompteInterface.h"

namespace {

short ToGroup(ORVUserNameIndex& names, ORVUserResourceHandler& handler, ORVTotauxCompteInterface& compte, short id)
{
    // 0 means the line has no entry in this list, so no name is looked up and it stays 0.
    return id == 0 ? 0 : names.ToGroup(handler.GetCompteResourceSet(compte), id);
}

}  // namespace

ORVUserSuiviCroiseTotaux::ORVUserSuiviCroiseTotaux(ORVUserPreferences& group, ORVUserResourceHandler& handler1,
                                                   ORVUserResourceHandler& handler2)
    : ORVUserModuleOperationTotalizer_T<ORVOperation2ResTotalizer>(group, kORVUserSuiviCroiseTotauxKind),
      mHandler1(&handler1),
      mHandler2(&handler2)
{
    mNames1.set = &handler1.GetUserResourceSet();
    mNames2.set = &handler2.GetUserResourceSet();
    SetResourceSet(mNames1.set, mNames2.set);
}

short ORVUserSuiviCroiseTotaux::GetResourceID1(ORVTotauxCompteInterface& compte, const Operation& op)
{
    return ToGroup(mNames1, *mHandler1, compte, mHandler1->GetCompteID(compte, op));
}

short ORVUserSuiviCroiseTotaux::GetResourceID2(ORVTotauxCompteInterface& compte, const Operation& op)
{
    return ToGroup(mNames2, *mHandler2, compte, mHandler2->GetCompteID(compte, op));
}

short ORVUserSuiviCroiseTotaux::GetResourceID1(ORVTotauxCompteInterface& compte, const Operation& op,
                                               const SousOperation& sous)
{
    return ToGroup(mNames1, *mHandler1, compte, mHandler1->GetCompteID(compte, op, sous));
}

short ORVUserSuiviCroiseTotaux::GetResourceID2(ORVTotauxCompteInterface& compte, const Operation& op,
                                               const SousOperation& sous)
{
    return ToGroup(mNames2, *mHandler2, compte, mHandler2->GetCompteID(compte, op, sous));
}

void ORVUserSuiviCroiseTotaux::Preload()
{
    unsigned short firstMonth = 0, firstYear = 0, lastMonth = 0, lastYear = 0;
    GetPeriod(&firstMonth, &firstYear, &lastMonth, &lastYear);
    if (firstMonth == 0) {
        // Calls the engine's own Preload directly, going past the template's override.
        ORVOperation2ResTotalizer::Preload();
        return;
    }
    ORVUserModuleOperationTotalizer_T<ORVOperation2ResTotalizer>::Preload();
}

void ORVUserSuiviCroiseTotaux::SetChanged(ORVUserNameIndex& names, bool& loading, unsigned int code)
{
    // Dropped before any Reload below, which would otherwise translate through names read before
    // the change.
    names.valid = false;
    switch (code) {
        case kCPResourcesLoadingStarts: loading = true; break;
        case kCPResourcesLoadingEnds:
            loading = false;
            Reload();
            break;
        case kCPResourcesReplaced:
        case kCPResourceAdded:
        case kCPResourceRemoved:
            // During a bulk load the recount waits for the end message: 200 entries added make one
            // Reload, not 200.
            if (!loading)
                Reload();
            break;
        default: break;
    }
}

void ORVUserSuiviCroiseTotaux::ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data)
{
    if (message == kCPResourceMessage && from == static_cast<CPBroadcaster*>(mNames1.set)) {
        SetChanged(mNames1, mLoading1, code);
        return;
    }
    if (message == kCPResourceMessage && from == static_cast<CPBroadcaster*>(mNames2.set)) {
        SetChanged(mNames2, mLoading2, code);
        return;
    }
    ORVUserModuleOperationTotalizer_T<ORVOperation2ResTotalizer>::ListenTo(from, message, code, data);
}
