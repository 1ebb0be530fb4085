#pragma once
// The detail of the open group: operation lines of the member accounts its
// filter covers. It is one of the group's open modules for as long as it
// lives, and it runs a new search over the group in its own place
// ("Nouvelle recherche") or in a new window ("Nouvelle fenêtre"), both
// enabled once it holds a search of its own. The group's detail windows
// are made by the ORVDetail::sCreateDetail forms that take the group.

#include "app/details/ORVDetail.h"

class ORVUserPreferences;

class ORVUserDetail : public ORVDetail {
public:
    static constexpr unsigned long kNewSearch = 4400;
    static constexpr unsigned long kNewWindow = 4401;

    // Joins the group's open modules; opens no window (IDetail does).
    ORVUserDetail(ORVUserPreferences& group, CPPlateformWindowOwnerSupervisor& supervisor, CPModelObject* model,
                  ORVDetailFilter& filter, DeviseCode mainCurrency, DeviseCode displayCurrency,
                  ListTotauxViewMode mode, ORVWindowPosSet& positions, ORVPageSetupSet& pageSetups,
                  bool ownsFilter);
    ~ORVUserDetail() override;

    // 4400 and 4401: enabled once the detail has a search of its own.
    bool GetCommandState(unsigned long command, bool* enabled, bool* checked) override;
    // From the current criteria (none before a search): with Option, one
    // of the group's saved selections; otherwise the group's selection
    // dialog titled "Recherche d'opérations". A cancel, or a saved
    // selection gone meanwhile, changes nothing.
    void DoNewDetail() override;
    // The lines of the criteria over every member, in this place, through
    // a filter this detail owns; criteria that cannot be built change
    // nothing.
    void DoNewDetail(const ORVSelectionMask& mask) override;
    // The group's detail command on a copy of this detail's criteria:
    // confirming the new window's dialog leaves this detail's own intact.
    void DoNewWindow() override;

    ORVUserPreferences& GetGroupe() const { return *mGroupe; }

private:
    ORVUserPreferences* mGroupe;  // not owned
};
