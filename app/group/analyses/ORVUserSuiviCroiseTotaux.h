#pragma once
// The group's cross totals of two of its lists (rows and columns of a cross
// table) over the member accounts that take part in the balance sheet: an
// operation or split line counts under the pair of group entries bearing
// the names of its own entries, under 0 for a list when it names none there
// or the handler's set has no entry of that name.
//
// Which group entry a name stands for changes when an entry comes or goes in
// either set (a third party joining the customers, say): the totals are then
// counted again, once, however the change came; after a bulk load at its
// end. A rename keeps the entries, the members following it by name.

#include "app/group/analyses/ORVUserMembers.h"
#include "app/group/analyses/ORVUserTotaux_T.h"

class ORVUserResourceHandler;

// Cross tables follow the members of the balance sheet.
inline constexpr ModuleGlobal kORVUserSuiviCroiseTotauxKind = 5;

class ORVUserSuiviCroiseTotaux : public ORVUserModuleOperationTotalizer_T<ORVOperation2ResTotalizer> {
public:
    // No period yet, so nothing counted until SetPeriod.
    ORVUserSuiviCroiseTotaux(ORVUserPreferences& group, ORVUserResourceHandler& handler1,
                             ORVUserResourceHandler& handler2);

    short GetResourceID1(ORVTotauxCompteInterface& compte, const Operation& op) override;
    short GetResourceID2(ORVTotauxCompteInterface& compte, const Operation& op) override;
    short GetResourceID1(ORVTotauxCompteInterface& compte, const Operation& op, const SousOperation& sous) override;
    short GetResourceID2(ORVTotauxCompteInterface& compte, const Operation& op, const SousOperation& sous) override;

    // Without a period there is nothing to take in: the members are walked
    // once it is set.
    void Preload() override;
    void ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data) override;

    ORVUserResourceHandler& GetHandler1() const { return *mHandler1; }
    ORVUserResourceHandler& GetHandler2() const { return *mHandler2; }

private:
    // The message of one of the two sets: its name lookups dropped, and a
    // new count when its entries came or went.
    void SetChanged(ORVUserNameIndex& names, bool& loading, unsigned int code);

    ORVUserResourceHandler* mHandler1;  // not owned
    ORVUserResourceHandler* mHandler2;  // not owned
    ORVUserNameIndex mNames1;
    ORVUserNameIndex mNames2;
    bool mLoading1 = false;
    bool mLoading2 = false;
};
