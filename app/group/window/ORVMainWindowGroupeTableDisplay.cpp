#include "app/group/window/ORVMainWindowGroupeTableDisplay.h"

#include "app/group/planning/ORVUserBudget.h"
#include "app/group/planning/ORVUserFiltres.h"
#include "app/group/window/ORVMainWindowGroupeTableDisplayDefs.h"

// The shared part of each, then each.
template class ORVMainWindowTableDisplay_T<ORVUserBudget, ORVMainWindowGroupeDisplay_T<ORVUserBudget>>;
template class ORVMainWindowTableDisplay_T<ORVUserFiltres, ORVMainWindowGroupeDisplay_T<ORVUserFiltres>>;
template class ORVMainWindowGroupeTableDisplay_T<ORVUserBudget>;
template class ORVMainWindowGroupeTableDisplay_T<ORVUserFiltres>;
// The constructor each display calls, with the module's `true` (registered
// in the group): a template of its own, which the classes above leave out.
template ORVMainWindowGroupeTableDisplay_T<ORVUserBudget>::ORVMainWindowGroupeTableDisplay_T(
    const ORVGroupeTableDisplayValues&, ORVMainWindow*, short, short, CPContainerView*, ORVUserPreferences&, bool&&);
template ORVMainWindowGroupeTableDisplay_T<ORVUserFiltres>::ORVMainWindowGroupeTableDisplay_T(
    const ORVGroupeTableDisplayValues&, ORVMainWindow*, short, short, CPContainerView*, ORVUserPreferences&, bool&&);
