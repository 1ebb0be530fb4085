#pragma once
// The group's deal analyses in a main window, under the deals' bar: the
// totals of each deal by month (3060, 3062) and the deals crossed with the
// categories (3063), the assignments (3064) and the third parties (3065,
// which the bar has no segment for). Each shows the business strip over
// its table and the selection's detail or chart below; the four keep one
// layout record. "Affaires…" of the table by month shows the deals' list
// in its place; the cross tables' list items open the group's settings on
// the list's pane.

#include "app/business/displays/ORVMainWindowGroupeBusinessTableDisplay.h"
#include "app/business/parties/ORVProUserAffaires.h"
#include "app/group/analyses/ORVUserAffairesSuiviCroise.h"
#include "app/mainwindow/ORVGroupeDisplayIDs.h"

class ORVMainWindowRegistry;

class ORVMainWindowGroupeAffairesParMoisDisplay : public ORVMainWindowGroupeBusinessTableDisplay_T<ORVUserAffaires> {
public:
    static constexpr short kListeDisplay = kORVGroupeListeAffairesDisplay;

    ORVMainWindowGroupeAffairesParMoisDisplay(ORVMainWindow* window, short documentID, short displayID,
                                              CPContainerView* container, ORVUserPreferences& group);

    // "Affaires…": the deals' list at the window's next idle time.
    void DoCmdAffaires() override { ShowNext(kListeDisplay); }

protected:
    void InitModule(CPWindow* window) override { IUserAffaires(window); }
};

template <class M>
class ORVMainWindowGroupeAffairesCroiseDisplay_T : public ORVMainWindowGroupeBusinessTableDisplay_T<M> {
public:
    ORVMainWindowGroupeAffairesCroiseDisplay_T(ORVMainWindow* window, short documentID, short displayID,
                                               CPContainerView* container, ORVUserPreferences& group);

protected:
    void InitModule(CPWindow* window) override { this->IUserSuiviCroise(window); }
};

class ORVMainWindowGroupeAffairesParCategoriesDisplay
    : public ORVMainWindowGroupeAffairesCroiseDisplay_T<ORVUserAffairesCategoriesSuiviCroise> {
public:
    using ORVMainWindowGroupeAffairesCroiseDisplay_T::ORVMainWindowGroupeAffairesCroiseDisplay_T;
};

class ORVMainWindowGroupeAffairesParAffectationsDisplay
    : public ORVMainWindowGroupeAffairesCroiseDisplay_T<ORVUserAffairesAffectationsSuiviCroise> {
public:
    using ORVMainWindowGroupeAffairesCroiseDisplay_T::ORVMainWindowGroupeAffairesCroiseDisplay_T;
};

class ORVMainWindowGroupeAffairesParTiersDisplay
    : public ORVMainWindowGroupeAffairesCroiseDisplay_T<ORVUserAffairesTiersSuiviCroise> {
public:
    using ORVMainWindowGroupeAffairesCroiseDisplay_T::ORVMainWindowGroupeAffairesCroiseDisplay_T;
};

// The four tables' makers for their display ids.
void ORVRegisterGroupeAffairesDisplays(ORVMainWindowRegistry& registry);
