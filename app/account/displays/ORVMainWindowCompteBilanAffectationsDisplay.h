#pragma once
// The account's table by assignment (display 2105) and its cross table of
// categories by assignment over three years (2106) in a main window, built
// as the balance sheets are: the module's table over the sub-view that
// follows its selection. Their records 1032 and 1033 are their own.

#include "app/account/analyses/ORVCompteAffectations.h"
#include "app/account/analyses/ORVCompteBilanCroise.h"
#include "app/account/displays/ORVMainWindowCompteTableDisplay.h"

class ORVMainWindowRegistry;

class ORVMainWindowCompteBilanAffectationsDisplay : public ORVMainWindowCompteTableDisplay_T<ORVCompteAffectations> {
public:
    static constexpr short kDisplayID = 2105;

    ORVMainWindowCompteBilanAffectationsDisplay(ORVMainWindow* window, short documentID, short displayID,
                                                CPContainerView* container, ORVCompte& compte);

    // Command 4110: the account's assignments (display 2903) in this window.
    void DoCmdAffectations() override;

protected:
    void InitModule(CPWindow* window) override { ICompteAffectations(window); }
};

class ORVMainWindowCompteBilanCroiseDisplay : public ORVMainWindowCompteTableDisplay_T<ORVCompteBilanCroise> {
public:
    static constexpr short kDisplayID = 2106;

    ORVMainWindowCompteBilanCroiseDisplay(ORVMainWindow* window, short documentID, short displayID,
                                          CPContainerView* container, ORVCompte& compte);

    // Commands 4610 and 4612: the account's categories (display 2902) or
    // assignments (2903) in this window.
    void DoCmdCategories() override;
    void DoCmdAffectations() override;

protected:
    void InitModule(CPWindow* window) override { ICompteBilanCroise(window); }
};

// Displays 2105 and 2106.
void ORVRegisterCompteAffectationsDisplays(ORVMainWindowRegistry& registry);
