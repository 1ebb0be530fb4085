#pragma once
// The group's totals by assignment and month over the member accounts that
// take part in the balance sheet: an operation or split line counts under
// the group assignment bearing the name of its own assignment, under 0
// when it has none or the group has no assignment of that name.

#include "app/group/analyses/ORVUserMembers.h"
#include "app/group/analyses/ORVUserTotaux_T.h"

class ORVUserAffectationsTotaux : public ORVUserModuleOperationTotalizer_T<ORVOperationResTimeTotalizer> {
public:
    // Over the group's assignments, loaded from the members open now.
    explicit ORVUserAffectationsTotaux(ORVUserPreferences& group);

    short GetResourceID(ORVTotauxCompteInterface& compte, const Operation& op) override;
    short GetResourceID(ORVTotauxCompteInterface& compte, const Operation& op, const SousOperation& sous) override;
    // A message of the group's assignments drops the names looked up.
    void ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data) override;

private:
    ORVUserNameIndex mNames;
};
