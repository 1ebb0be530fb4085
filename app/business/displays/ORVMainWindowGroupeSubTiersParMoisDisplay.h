#pragma once
// What the tables of one kind of third parties by month share in a main
// window (the customers', the suppliers', the other parties'): the
// business strip over the table of each party's totals by month, the
// chosen cell's detail, line's or column's chart or the hint below,
// "Suivi" (5700) and its edit items (5701), one layout record for every
// table of third parties. "Tiers…" shows the kind's list (display
// `ListeDisplay`) in its place rather than the group's settings.

#include "app/business/displays/ORVMainWindowGroupeBusinessTableDisplay.h"
#include "app/business/parties/ORVProUserTiers.h"
#include "app/group/analyses/ORVUserBilan.h"

// The family's table settings and the parties' own layout record, the
// divider at two thirds.
inline constexpr ORVGroupeTableDisplayValues kORVSubTiersParMoisValues{
    kORVUserBilanPrintFormat, 5700, 5701, 34, 2, 3, true, kORVUserTiersPrintFormat};

template <class M, short ListeDisplay>
class ORVMainWindowGroupeSubTiersParMoisDisplay_T : public ORVMainWindowGroupeBusinessTableDisplay_T<M> {
public:
    static constexpr short kListeDisplay = ListeDisplay;

    ORVMainWindowGroupeSubTiersParMoisDisplay_T(ORVMainWindow* window, short documentID, short displayID,
                                                CPContainerView* container, ORVUserPreferences& group)
        : ORVMainWindowGroupeBusinessTableDisplay_T<M>(kORVSubTiersParMoisValues, window, documentID, displayID,
                                                       container, group, true)
    {
        this->Build();
    }

    // "Tiers…": the kind's list at the window's next idle time.
    void DoCmdTiers() override { this->ShowNext(kListeDisplay); }

protected:
    void InitModule(CPWindow* window) override { this->IUserTiers(window); }
};
