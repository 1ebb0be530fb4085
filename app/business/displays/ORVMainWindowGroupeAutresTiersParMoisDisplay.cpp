#include "app/business/displays/ORVMainWindowGroupeAutresTiersParMoisDisplay.h"

#include "app/group/analyses/ORVUserBilan.h"
#include "app/mainwindow/ORVMainWindowRegistry.h"

namespace {

// The balance sheets' table settings, the parties' own layout record,
// "Suivi" (5700) and its edit items (5701), the divider at two thirds.
constexpr ORVGroupeTableDisplayValues kAutresTiersParMoisValues{
    kORVUserBilanPrintFormat, 5700, 5701, 34, 2, 3, true, kORVUserTiersPrintFormat};

}  // namespace

ORVMainWindowGroupeAutresTiersParMoisDisplay::ORVMainWindowGroupeAutresTiersParMoisDisplay(
    ORVMainWindow* window, short documentID, short displayID, CPContainerView* container, ORVUserPreferences& group)
    : ORVMainWindowGroupeBusinessTableDisplay_T(kAutresTiersParMoisValues, window, documentID, displayID, container,
                                                group, true)
{
    Build();
}

void ORVRegisterGroupeAutresTiersParMoisDisplay(ORVMainWindowRegistry& registry)
{
    registry.RegisterDisplays(3059, 3059, [](const ORVDisplayMakeArgs& args) -> ORVMainWindowDisplay* {
        auto* group = dynamic_cast<ORVUserPreferences*>(args.group);
        if (!group)
            return nullptr;
        return new ORVMainWindowGroupeAutresTiersParMoisDisplay(&args.window, args.documentID, args.displayID,
                                                                args.container, *group);
    });
}
