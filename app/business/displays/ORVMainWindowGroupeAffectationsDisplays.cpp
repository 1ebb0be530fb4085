/*
 * Builds the group's four assignment tables and registers their makers, on the same plan as the
 * deal tables: a constant settings record goes down to the shared table display, then Build runs.
 * The month table is a plain class. The cross tables come from one template, instantiated here for
 * the categories, the deals and the third parties, and the registration ties each concrete class
 * to its display id.
 */
#include "app/business/displays/ORVMainWindowGroupeAffectationsDisplays.h"

#include "app/mainwindow/ORVGroupeDisplayIDs.h"
#include "app/business/displays/ORVBusinessDisplayMaker.h"
#include "app/group/analyses/ORVUserBilan.h"

namespace {

// The family's table settings; the four tables keep the layout record of
// the assignments' module; the divider at two thirds.
constexpr ORVGroupeTableDisplayValues kAffectationsParMoisValues{
    kORVUserBilanPrintFormat, 6500, 6501, 34, 2, 3, true, kORVUserAffectationsPrintFormat};
// Only 6600 and 6601 set this apart from the month record; unlike the deals, both records here
// close with the same print format.
constexpr ORVGroupeTableDisplayValues kAffectationsCroiseValues{
    kORVUserBilanPrintFormat, 6600, 6601, 34, 2, 3, true, kORVUserAffectationsPrintFormat};

}  // namespace

ORVMainWindowGroupeAffectationsParMoisDisplay::ORVMainWindowGroupeAffectationsParMoisDisplay(
    ORVMainWindow* window, short documentID, short displayID, CPContainerView* container, ORVUserPreferences& group)
    : ORVMainWindowGroupeBusinessTableDisplay_T(kAffectationsParMoisValues, window, documentID, displayID, container,
                                                group, true)
{
    Build();
}

template <class M>
ORVMainWindowGroupeAffectationsCroiseDisplay_T<M>::ORVMainWindowGroupeAffectationsCroiseDisplay_T(
    ORVMainWindow* window, short documentID, short displayID, CPContainerView* container, ORVUserPreferences& group)
    : ORVMainWindowGroupeBusinessTableDisplay_T<M>(kAffectationsCroiseValues, window, documentID, displayID,
                                                   container, group, true)
{
    // The base depends on M, so the name is found only through this->. While this runs the object
    // is still the template's own type: the overrides of the class derived from it, such as
    // DoCmdEditResource2, take effect only after it returns.
    this->Build();
}

// A module missing from these lines compiles in the header but leaves its display's constructor
// unresolved at link time.
template class ORVMainWindowGroupeAffectationsCroiseDisplay_T<ORVUserAffectationsCategoriesSuiviCroise>;
template class ORVMainWindowGroupeAffectationsCroiseDisplay_T<ORVUserAffectationsAffairesSuiviCroise>;
template class ORVMainWindowGroupeAffectationsCroiseDisplay_T<ORVUserAffectationsTiersSuiviCroise>;

void ORVRegisterGroupeAffectationsDisplays(ORVMainWindowRegistry& registry)
{
    // The month table answers to two ids, so it is registered twice; the cross tables have one
    // each.
    ORVRegisterGroupeBusinessDisplay<ORVMainWindowGroupeAffectationsParMoisDisplay>(
        registry, kORVGroupeAffectationsSectionDisplay, kORVGroupeAffectationsSectionDisplay);
    ORVRegisterGroupeBusinessDisplay<ORVMainWindowGroupeAffectationsParMoisDisplay>(
        registry, kORVGroupeAffectationsDisplay, kORVGroupeAffectationsDisplay);
    ORVRegisterGroupeBusinessDisplay<ORVMainWindowGroupeAffectationsParCategoriesDisplay>(
        registry, kORVGroupeSuiviAffectCatDisplay, kORVGroupeSuiviAffectCatDisplay);
    ORVRegisterGroupeBusinessDisplay<ORVMainWindowGroupeAffectationsParAffairesDisplay>(
        registry, kORVGroupeSuiviAffectAffDisplay, kORVGroupeSuiviAffectAffDisplay);
    ORVRegisterGroupeBusinessDisplay<ORVMainWindowGroupeAffectationsParTiersDisplay>(
        registry, kORVGroupeSuiviAffectTiersDisplay, kORVGroupeSuiviAffectTiersDisplay);
}
