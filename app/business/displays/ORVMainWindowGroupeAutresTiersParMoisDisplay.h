#pragma once
// The group's other third parties by month in a main window (3059), under
// the other parties' bar: the business strip over the table of each other
// party's totals by month, the chosen cell's detail, line's or column's
// chart or the hint below. "Tiers…" shows the other parties' list in its
// place rather than the group's settings.

#include "app/business/displays/ORVMainWindowGroupeBusinessTableDisplay.h"
#include "app/business/parties/ORVProUserTiers.h"

class ORVMainWindowRegistry;

class ORVMainWindowGroupeAutresTiersParMoisDisplay
    : public ORVMainWindowGroupeBusinessTableDisplay_T<ORVUserAutresTiers> {
public:
    static constexpr short kListeDisplay = 3058;

    ORVMainWindowGroupeAutresTiersParMoisDisplay(ORVMainWindow* window, short documentID, short displayID,
                                                 CPContainerView* container, ORVUserPreferences& group);

    // "Tiers…": the other parties' list at the window's next idle time.
    void DoCmdTiers() override { ShowNext(kListeDisplay); }

protected:
    void InitModule(CPWindow* window) override { IUserTiers(window); }
};

void ORVRegisterGroupeAutresTiersParMoisDisplay(ORVMainWindowRegistry& registry);
