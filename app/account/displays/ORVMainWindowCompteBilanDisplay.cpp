/*
 * Sets up the account's general balance sheet and the sheets for a single kind of category. Both
 * classes pass constant values to the shared table template, call Build once their base is
 * complete, and answer the categories command by opening the list display. The general sheet also
 * hands over the account's category set, while the others hand over only their kind.
 */
#include "app/account/displays/ORVMainWindowCompteBilanDisplay.h"

#include "app/account/displays/ORVCompteDisplays.h"
#include "app/account/document/ORVCompteAccess.h"
#include "app/account/document/ORVCompteStore.h"

namespace {

// The general balance sheet's table is pane 2 of its area, the kinds' pane 1.
constexpr ORVCompteTableDisplayValues kBilanValues{1001, 2500, 2501, 2, 2902, false, true};
constexpr ORVCompteTableDisplayValues kSubBilanValues{1001, 2500, 2501, 1, 2902, false, true};

CPResourceSet_T<Categorie>& CategoriesOf(ORVCompte& compte)
{
    // A cast to a reference throws std::bad_cast on a mismatch instead of giving null. As this
    // runs while the base's arguments are being prepared, the exception would leave the
    // constructor before the base exists. The set still belongs to the account's store.
    return dynamic_cast<CPResourceSet_T<Categorie>&>(ORVCompteStoreOf(compte).GetCategories());
}

}  // namespace

ORVMainWindowCompteBilanDisplay::ORVMainWindowCompteBilanDisplay(ORVMainWindow* window, short documentID,
                                                                 short displayID, CPContainerView* container,
                                                                 ORVCompte& compte)
    : ORVMainWindowCompteTableDisplay_T<ORVCompteBilan>(kBilanValues, window, documentID, displayID, container, compte,
                                                        kBilanResultat, CategoriesOf(compte), true)
{
    Build();
}

void ORVMainWindowCompteBilanDisplay::DoCmdCategories()
{
    ShowListDisplay();
}

ORVMainWindowCompteSubBilanDisplay::ORVMainWindowCompteSubBilanDisplay(ORVMainWindow* window, short documentID,
                                                                       short displayID, CPContainerView* container,
                                                                       ORVCompte& compte, TypeOfBilan kind)
    : ORVMainWindowCompteTableDisplay_T<ORVCompteSubBilan>(kSubBilanValues, window, documentID, displayID, container,
                                                           compte, kind, true)
{
    // Build runs before the body of a derived class, so an override added in
    // ORVMainWindowCompteBilanKindDisplay_T would not be reached from it.
    Build();
}

void ORVMainWindowCompteSubBilanDisplay::DoCmdCategories()
{
    ShowListDisplay();
}

void ORVRegisterCompteBilanDisplays(ORVMainWindowRegistry& registry)
{
    // ORVMainWindowCompteSubBilanDisplay can't be registered itself: it has no kDisplayID and
    // needs a kind. The three aliases below supply both.
    ORVRegisterCompteRefDisplay<ORVMainWindowCompteBilanDisplay>(registry);
    ORVRegisterCompteRefDisplay<ORVMainWindowCompteBilanRecettesDisplay>(registry);
    ORVRegisterCompteRefDisplay<ORVMainWindowCompteBilanDepensesDisplay>(registry);
    ORVRegisterCompteRefDisplay<ORVMainWindowCompteBilanEpargneDisplay>(registry);
}
