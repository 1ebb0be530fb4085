/*
 * Files each operation or split line of a member account under the group assignment that bears the
 * same name, through a name index shared by both lookups and marked stale whenever the group's
 * assignment set sends a message.
 */
#include "app/group/analyses/ORVUserAffectationsTotaux.h"

#include "app/group/analyses/ORVUserBilan.h"
#include "app/group/document/ORVUserPreferences.h"
#include "app/group/lists/ORVUserResourceSets.h"
#include "app/totals/ORVTotauxCompteInterface.h"

ORVUserAffectationsTotaux::ORVUserAffectationsTotaux(ORVUserPreferences& group)
    : ORVUserModuleOperationTotalizer_T<ORVOperationResTimeTotalizer>(group, kORVUserBilanKind)
{
    mNames.set = &group.GetAffectations();
    SetResourceSet(&group.GetAffectations());
}

short ORVUserAffectationsTotaux::GetResourceID(ORVTotauxCompteInterface& compte, const Operation& op)
{
    return mNames.ToGroup(compte.GetAffectations(), op.affectation);
}

short ORVUserAffectationsTotaux::GetResourceID(ORVTotauxCompteInterface& compte, const Operation&,
                                               const SousOperation& sous)
{
    return mNames.ToGroup(compte.GetAffectations(), sous.affectation);
}

void ORVUserAffectationsTotaux::ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data)
{
    // Only the index is dropped here. The message still goes on to the base class, whatever its
    // source, so the totals can react to it as well.
    if (message == kCPResourceMessage && from == static_cast<CPBroadcaster*>(mNames.set))
        mNames.valid = false;
    ORVUserModuleOperationTotalizer_T<ORVOperationResTimeTotalizer>::ListenTo(from, message, code, data);
}
