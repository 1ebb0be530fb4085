#include "app/business/displays/ORVMainWindowGroupeAffectationsDisplays.h"

#include "app/business/displays/ORVBusinessDisplayMaker.h"
#include "app/group/analyses/ORVUserBilan.h"

namespace {

// The family's table settings; the four tables keep the layout record of
// the assignments' module; the divider at two thirds.
constexpr ORVGroupeTableDisplayValues kAffectationsParMoisValues{
    kORVUserBilanPrintFormat, 6500, 6501, 34, 2, 3, true, kORVUserAffectationsPrintFormat};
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
    this->Build();
}

template class ORVMainWindowGroupeAffectationsCroiseDisplay_T<ORVUserAffectationsCategoriesSuiviCroise>;
template class ORVMainWindowGroupeAffectationsCroiseDisplay_T<ORVUserAffectationsAffairesSuiviCroise>;
template class ORVMainWindowGroupeAffectationsCroiseDisplay_T<ORVUserAffectationsTiersSuiviCroise>;

void ORVRegisterGroupeAffectationsDisplays(ORVMainWindowRegistry& registry)
{
    ORVRegisterGroupeBusinessDisplay<ORVMainWindowGroupeAffectationsParMoisDisplay>(registry, 3070, 3070);
    ORVRegisterGroupeBusinessDisplay<ORVMainWindowGroupeAffectationsParMoisDisplay>(registry, 3072, 3072);
    ORVRegisterGroupeBusinessDisplay<ORVMainWindowGroupeAffectationsParCategoriesDisplay>(registry, 3073, 3073);
    ORVRegisterGroupeBusinessDisplay<ORVMainWindowGroupeAffectationsParAffairesDisplay>(registry, 3074, 3074);
    ORVRegisterGroupeBusinessDisplay<ORVMainWindowGroupeAffectationsParTiersDisplay>(registry, 3075, 3075);
}
