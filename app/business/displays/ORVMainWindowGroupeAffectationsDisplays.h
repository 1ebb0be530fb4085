#pragma once
// The group's tables by assignment in a main window, under the
// assignments' bar: the totals of each assignment by month (3070, 3072)
// and the assignments crossed with the categories (3073), the deals (3074)
// and the third parties (3075). Each shows the business strip over its
// table and the selection's detail or chart below; the four keep one
// layout record. Their list commands show the list behind the rows or the
// columns in their place, at the window's next idle time, rather than the
// group's settings.

#include "app/business/displays/ORVMainWindowGroupeBusinessTableDisplay.h"
#include "app/group/analyses/ORVUserAffectations.h"
#include "app/group/analyses/ORVUserSuiviCroiseVariants.h"
#include "app/mainwindow/ORVGroupeDisplayIDs.h"

class ORVMainWindowRegistry;

inline constexpr short kORVAffectationsListeDisplay = kORVGroupeListeAffectationsDisplay;

class ORVMainWindowGroupeAffectationsParMoisDisplay
    : public ORVMainWindowGroupeBusinessTableDisplay_T<ORVUserAffectations> {
public:
    ORVMainWindowGroupeAffectationsParMoisDisplay(ORVMainWindow* window, short documentID, short displayID,
                                                  CPContainerView* container, ORVUserPreferences& group);

    // "Affectations…": the assignments' list.
    void DoCmdAffectations() override { ShowNext(kORVAffectationsListeDisplay); }

protected:
    void InitModule(CPWindow* window) override { IUserAffectations(window); }
};

// The assignments down, another list across: the rows' edit command (4610)
// shows the assignments' list, the columns' (4612) the other list, each
// through an operation a derived display may redirect.
template <class M>
class ORVMainWindowGroupeAffectationsCroiseDisplay_T : public ORVMainWindowGroupeBusinessTableDisplay_T<M> {
public:
    ORVMainWindowGroupeAffectationsCroiseDisplay_T(ORVMainWindow* window, short documentID, short displayID,
                                                   CPContainerView* container, ORVUserPreferences& group);

    void DoCmdEditResource1() override { DoCmdAffectations(); }
    virtual void DoCmdAffectations() { this->ShowNext(kORVAffectationsListeDisplay); }

protected:
    void InitModule(CPWindow* window) override { this->IUserSuiviCroise(window); }
};

class ORVMainWindowGroupeAffectationsParCategoriesDisplay
    : public ORVMainWindowGroupeAffectationsCroiseDisplay_T<ORVUserAffectationsCategoriesSuiviCroise> {
public:
    static constexpr short kCategoriesDisplay = kORVGroupePrefsCategoriesDisplay;
    using ORVMainWindowGroupeAffectationsCroiseDisplay_T::ORVMainWindowGroupeAffectationsCroiseDisplay_T;

    void DoCmdEditResource2() override { DoCmdCategories(); }
    virtual void DoCmdCategories() { ShowNext(kCategoriesDisplay); }
};

class ORVMainWindowGroupeAffectationsParAffairesDisplay
    : public ORVMainWindowGroupeAffectationsCroiseDisplay_T<ORVUserAffectationsAffairesSuiviCroise> {
public:
    static constexpr short kAffairesDisplay = kORVGroupeListeAffairesDisplay;
    using ORVMainWindowGroupeAffectationsCroiseDisplay_T::ORVMainWindowGroupeAffectationsCroiseDisplay_T;

    void DoCmdEditResource2() override { DoCmdAffaires(); }
    virtual void DoCmdAffaires() { ShowNext(kAffairesDisplay); }
};

class ORVMainWindowGroupeAffectationsParTiersDisplay
    : public ORVMainWindowGroupeAffectationsCroiseDisplay_T<ORVUserAffectationsTiersSuiviCroise> {
public:
    static constexpr short kTiersDisplay = kORVGroupeListeTiersDisplay;
    using ORVMainWindowGroupeAffectationsCroiseDisplay_T::ORVMainWindowGroupeAffectationsCroiseDisplay_T;

    void DoCmdEditResource2() override { DoCmdTiers(); }
    virtual void DoCmdTiers() { ShowNext(kTiersDisplay); }
};

// The four tables' makers for their display ids.
void ORVRegisterGroupeAffectationsDisplays(ORVMainWindowRegistry& registry);
