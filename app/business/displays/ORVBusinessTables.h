#pragma once
// The group's business tables in a main window, each under its section's
// bar: the month tables of receipts (3080, 3082), expenses (3090, 3092) and
// the result (3100, 3102) over the group's categories, and the cross tables
// of receipts, expenses and the result by assignment and by deal (3083,
// 3084, 3093, 3094, 3103, 3104), of receipts by customer (3085) and of
// expenses by supplier (3095). Each shows the business strip over its
// table and the selection's detail or chart below; its list commands show
// the list behind its rows or columns in its place.

#include "app/business/displays/ORVMainWindowGroupeBusinessTableDisplay.h"
#include "app/group/analyses/ORVUserBilan.h"
#include "app/group/analyses/ORVUserBilanTable.h"
#include "app/group/analyses/ORVUserSuiviCroiseVariants.h"

class ORVMainWindowRegistry;

// A month table: its categories' list is display `categoriesDisplay`.
template <class M>
class ORVMainWindowGroupeBilanParMoisDisplay_T : public ORVMainWindowGroupeBusinessTableDisplay_T<M> {
public:
    template <class... ModuleArgs>
    ORVMainWindowGroupeBilanParMoisDisplay_T(short categoriesDisplay, ORVMainWindow* window, short documentID,
                                             short displayID, CPContainerView* container, ORVUserPreferences& group,
                                             ModuleArgs&&... moduleArgs);

    // "Catégories…": the categories of the table in its place.
    void DoCmdCategories() override { this->ShowNext(mCategoriesDisplay); }

protected:
    void InitModule(CPWindow* window) override { this->IUserBilan(window); }

private:
    short mCategoriesDisplay;
};

class ORVMainWindowGroupeRecettesParMoisDisplay : public ORVMainWindowGroupeBilanParMoisDisplay_T<ORVUserSubBilan> {
public:
    ORVMainWindowGroupeRecettesParMoisDisplay(ORVMainWindow* window, short documentID, short displayID,
                                              CPContainerView* container, ORVUserPreferences& group);
};

class ORVMainWindowGroupeDepensesParMoisDisplay : public ORVMainWindowGroupeBilanParMoisDisplay_T<ORVUserSubBilan> {
public:
    ORVMainWindowGroupeDepensesParMoisDisplay(ORVMainWindow* window, short documentID, short displayID,
                                              CPContainerView* container, ORVUserPreferences& group);
};

class ORVMainWindowGroupeResultatParMoisDisplay : public ORVMainWindowGroupeBilanParMoisDisplay_T<ORVUserBilan> {
public:
    ORVMainWindowGroupeResultatParMoisDisplay(ORVMainWindow* window, short documentID, short displayID,
                                              CPContainerView* container, ORVUserPreferences& group);
};

// What one cross table differs by: its table settings and layout record,
// whether its table area takes two thirds of the height instead of the
// divider, and the displays of its two lists.
struct ORVSuiviCroiseDisplayValues {
    short settingsID;
    short layoutID;
    bool areaInstead;
    short rowsDisplay;
    short columnsDisplay;
};

template <class M>
class ORVMainWindowGroupeSuiviCroiseDisplay_T : public ORVMainWindowGroupeBusinessTableDisplay_T<M> {
public:
    ORVMainWindowGroupeSuiviCroiseDisplay_T(const ORVSuiviCroiseDisplayValues& values, ORVMainWindow* window,
                                            short documentID, short displayID, CPContainerView* container,
                                            ORVUserPreferences& group);

    // The rows' list (4610) and the columns' list (4612) in its place.
    void DoCmdEditResource1() override { DoCmdCategories(); }
    void DoCmdEditResource2() override { DoCmdSecondList(); }
    void DoCmdCategories() { this->ShowNext(mLists.rowsDisplay); }
    void DoCmdSecondList() { this->ShowNext(mLists.columnsDisplay); }

protected:
    void InitModule(CPWindow* window) override { this->IUserSuiviCroise(window); }

private:
    ORVSuiviCroiseDisplayValues mLists;
};

#define ORV_SUIVI_CROISE_DISPLAY(Name, Model, SecondList)                                                 \
    class Name : public ORVMainWindowGroupeSuiviCroiseDisplay_T<Model> {                                  \
    public:                                                                                               \
        Name(ORVMainWindow* window, short documentID, short displayID, CPContainerView* container,        \
             ORVUserPreferences& group);                                                                  \
        void SecondList() { DoCmdSecondList(); }                                                                \
    }

ORV_SUIVI_CROISE_DISPLAY(ORVMainWindowGroupeRecettesParAffectationsDisplay, ORVUserRecettesAffectationsSuiviCroise,
                         DoCmdAffectations);
ORV_SUIVI_CROISE_DISPLAY(ORVMainWindowGroupeRecettesParAffairesDisplay, ORVUserRecettesAffairesSuiviCroise,
                         DoCmdAffaires);
ORV_SUIVI_CROISE_DISPLAY(ORVMainWindowGroupeDepensesParAffectationsDisplay, ORVUserDepensesAffectationsSuiviCroise,
                         DoCmdAffectations);
ORV_SUIVI_CROISE_DISPLAY(ORVMainWindowGroupeDepensesParAffairesDisplay, ORVUserDepensesAffairesSuiviCroise,
                         DoCmdAffaires);
ORV_SUIVI_CROISE_DISPLAY(ORVMainWindowGroupeResultatParAffectationsDisplay, ORVUserCategoriesAffectationsSuiviCroise,
                         DoCmdAffectations);
ORV_SUIVI_CROISE_DISPLAY(ORVMainWindowGroupeResultatParAffairesDisplay, ORVUserCategoriesAffairesSuiviCroise,
                         DoCmdAffaires);
ORV_SUIVI_CROISE_DISPLAY(ORVMainWindowGroupeRecettesParClientsDisplay, ORVUserRecettesClientsSuiviCroise,
                         DoCmdClients);
ORV_SUIVI_CROISE_DISPLAY(ORVMainWindowGroupeDepensesParFournisseursDisplay, ORVUserDepensesFournisseursSuiviCroise,
                         DoCmdFournisseurs);

#undef ORV_SUIVI_CROISE_DISPLAY

// The month and cross tables' makers for their display ids.
void ORVRegisterGroupeBusinessTables(ORVMainWindowRegistry& registry);
