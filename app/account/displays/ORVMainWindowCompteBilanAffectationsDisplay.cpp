/*
 * Sets up two of the account's table displays, one by assignment and one crossing categories with
 * assignments. Each constructor hands its constant values to the shared table template and then
 * calls Build, and the command overrides open the matching list display in the same window. Both
 * are registered through the template that passes the account by reference.
 */
#include "app/account/displays/ORVMainWindowCompteBilanAffectationsDisplay.h"

#include "app/account/displays/ORVCompteDisplays.h"

namespace {

constexpr short kCategoriesList = 2902;
constexpr short kAffectationsList = 2903;
// The assignments' own "Suivi" (its "Affectations…", "HT" and "TTC") and
// "Édition" items, not the categories' of the balance sheets.
constexpr ORVCompteTableDisplayValues kAffectationsValues{
    ORVCompteAffectations::kModuleID, 2900, 2901, 1, kAffectationsList, false, true};
// The last two values are left to the struct's own defaults, unlike in the table above.
constexpr ORVCompteTableDisplayValues kCroiseValues{ORVCompteBilanCroise::kModuleID, 3000, 3001, 1, kCategoriesList};

}  // namespace

ORVMainWindowCompteBilanAffectationsDisplay::ORVMainWindowCompteBilanAffectationsDisplay(
    ORVMainWindow* window, short documentID, short displayID, CPContainerView* container, ORVCompte& compte)
    : ORVMainWindowCompteTableDisplay_T<ORVCompteAffectations>(kAffectationsValues, window, documentID, displayID,
                                                               container, compte, true)
{
    // Build is called from this body and not from the base constructor, where virtual calls would
    // not yet reach this class's InitModule.
    Build();
}

void ORVMainWindowCompteBilanAffectationsDisplay::DoCmdAffectations()
{
    ShowListDisplay();
}

ORVMainWindowCompteBilanCroiseDisplay::ORVMainWindowCompteBilanCroiseDisplay(ORVMainWindow* window, short documentID,
                                                                             short displayID,
                                                                             CPContainerView* container,
                                                                             ORVCompte& compte)
    : ORVMainWindowCompteTableDisplay_T<ORVCompteBilanCroise>(kCroiseValues, window, documentID, displayID, container,
                                                              compte, true)
{
    Build();
}

void ORVMainWindowCompteBilanCroiseDisplay::DoCmdCategories()
{
    // This table has two lists to open, so both of its commands name the display they want instead
    // of relying on the one list id in kCroiseValues.
    ShowListDisplay(kCategoriesList);
}

void ORVMainWindowCompteBilanCroiseDisplay::DoCmdAffectations()
{
    ShowListDisplay(kAffectationsList);
}

void ORVRegisterCompteAffectationsDisplays(ORVMainWindowRegistry& registry)
{
    ORVRegisterCompteRefDisplay<ORVMainWindowCompteBilanAffectationsDisplay>(registry);
    ORVRegisterCompteRefDisplay<ORVMainWindowCompteBilanCroiseDisplay>(registry);
}
