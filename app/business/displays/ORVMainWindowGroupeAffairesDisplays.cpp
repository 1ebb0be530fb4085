/*
 * Builds the four deal tables of a group's main window and gives the registry a maker for each of
 * their display ids. Each constructor hands a constant settings record down to the shared table
 * display and then calls Build, so the tables differ by their record and their module. The three
 * cross tables share one template, whose constructor is defined and instantiated here.
 */
#include "app/business/displays/ORVMainWindowGroupeAffairesDisplays.h"

#include "app/mainwindow/ORVGroupeDisplayIDs.h"
#include "app/business/displays/ORVBusinessDisplayMaker.h"
#include "app/group/analyses/ORVUserBilan.h"

namespace {

// The family's table settings; the four tables keep the layout record of
// the deals' module; the divider at two thirds.
constexpr ORVGroupeTableDisplayValues kAffairesParMoisValues{
    kORVUserBilanPrintFormat, 5800, 5801, 34, 2, 3, true, kORVUserAffairesPrintFormat};
// Differs from the month record in 6600 and 6601 against 5800 and 5801, and in the closing print
// format; the other values are the same.
constexpr ORVGroupeTableDisplayValues kAffairesCroiseValues{
    kORVUserBilanPrintFormat, 6600, 6601, 34, 2, 3, true, kORVUserAffairesSuiviCroisePrintFormat};

}  // namespace

ORVMainWindowGroupeAffairesParMoisDisplay::ORVMainWindowGroupeAffairesParMoisDisplay(ORVMainWindow* window,
                                                                                     short documentID,
                                                                                     short displayID,
                                                                                     CPContainerView* container,
                                                                                     ORVUserPreferences& group)
    : ORVMainWindowGroupeBusinessTableDisplay_T(kAffairesParMoisValues, window, documentID, displayID, container,
                                                group, true)
{
    // Runs in the constructor body, when the bases are complete, so a virtual call made on the way
    // reaches this class's overrides, InitModule included; from a base constructor it would not.
    Build();
}

template <class M>
ORVMainWindowGroupeAffairesCroiseDisplay_T<M>::ORVMainWindowGroupeAffairesCroiseDisplay_T(
    ORVMainWindow* window, short documentID, short displayID, CPContainerView* container, ORVUserPreferences& group)
    : ORVMainWindowGroupeBusinessTableDisplay_T<M>(kAffairesCroiseValues, window, documentID, displayID, container,
                                                   group, true)
{
    this->Build();
}

// The template's constructor is defined in this source alone, so other sources link against these
// instantiations. A cross table over a further module needs its own line here.
template class ORVMainWindowGroupeAffairesCroiseDisplay_T<ORVUserAffairesCategoriesSuiviCroise>;
template class ORVMainWindowGroupeAffairesCroiseDisplay_T<ORVUserAffairesAffectationsSuiviCroise>;
template class ORVMainWindowGroupeAffairesCroiseDisplay_T<ORVUserAffairesTiersSuiviCroise>;

void ORVRegisterGroupeAffairesDisplays(ORVMainWindowRegistry& registry)
{
    // One class serves both the section's id and the table's own, and each id needs its own call.
    ORVRegisterGroupeBusinessDisplay<ORVMainWindowGroupeAffairesParMoisDisplay>(
        registry, kORVGroupeAffairesSectionDisplay, kORVGroupeAffairesSectionDisplay);
    ORVRegisterGroupeBusinessDisplay<ORVMainWindowGroupeAffairesParMoisDisplay>(registry, kORVGroupeAffairesDisplay,
                                                                                kORVGroupeAffairesDisplay);
    ORVRegisterGroupeBusinessDisplay<ORVMainWindowGroupeAffairesParCategoriesDisplay>(
        registry, kORVGroupeSuiviAffairesCatDisplay, kORVGroupeSuiviAffairesCatDisplay);
    ORVRegisterGroupeBusinessDisplay<ORVMainWindowGroupeAffairesParAffectationsDisplay>(
        registry, kORVGroupeSuiviAffairesAffDisplay, kORVGroupeSuiviAffairesAffDisplay);
    ORVRegisterGroupeBusinessDisplay<ORVMainWindowGroupeAffairesParTiersDisplay>(
        registry, kORVGroupeSuiviAffairesTiersDisplay, kORVGroupeSuiviAffairesTiersDisplay);
}
