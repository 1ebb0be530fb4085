#pragma once
// The account's balance sheets in a main window: the general one (display
// 2101) and those of its receipts (2102), expenses (2103) and savings
// (2104). They share the account's records 1001 of table settings and of
// the divider and sub-view.

#include "app/account/analyses/ORVCompteBilan.h"
#include "app/account/displays/ORVMainWindowCompteTableDisplay.h"

class ORVMainWindowRegistry;

class ORVMainWindowCompteBilanDisplay : public ORVMainWindowCompteTableDisplay_T<ORVCompteBilan> {
public:
    static constexpr short kDisplayID = 2101;

    ORVMainWindowCompteBilanDisplay(ORVMainWindow* window, short documentID, short displayID,
                                    CPContainerView* container, ORVCompte& compte);

    // Command 4110: the account's categories (display 2902) in this window.
    void DoCmdCategories() override;

protected:
    void InitModule(CPWindow* window) override { ICompteBilan(window); }
};

// A balance sheet of one kind of category.
class ORVMainWindowCompteSubBilanDisplay : public ORVMainWindowCompteTableDisplay_T<ORVCompteSubBilan> {
public:
    ORVMainWindowCompteSubBilanDisplay(ORVMainWindow* window, short documentID, short displayID,
                                       CPContainerView* container, ORVCompte& compte, TypeOfBilan kind);

    void DoCmdCategories() override;

protected:
    void InitModule(CPWindow* window) override { ICompteBilan(window); }
};

// The three kinds, each its display id.
template <TypeOfBilan Kind, short DisplayID>
class ORVMainWindowCompteBilanKindDisplay_T : public ORVMainWindowCompteSubBilanDisplay {
public:
    static constexpr short kDisplayID = DisplayID;
    ORVMainWindowCompteBilanKindDisplay_T(ORVMainWindow* window, short documentID, short displayID,
                                          CPContainerView* container, ORVCompte& compte)
        : ORVMainWindowCompteSubBilanDisplay(window, documentID, displayID, container, compte, Kind)
    {
    }
};
using ORVMainWindowCompteBilanRecettesDisplay = ORVMainWindowCompteBilanKindDisplay_T<kBilanRecettes, 2102>;
using ORVMainWindowCompteBilanDepensesDisplay = ORVMainWindowCompteBilanKindDisplay_T<kBilanDepenses, 2103>;
using ORVMainWindowCompteBilanEpargneDisplay = ORVMainWindowCompteBilanKindDisplay_T<kBilanEpargne, 2104>;

// Displays 2101 to 2104.
void ORVRegisterCompteBilanDisplays(ORVMainWindowRegistry& registry);
