#pragma once
// The account's detail in a main window ("Détail", display 2300): the
// account's detail shown as a display (its strip, menus, state and
// register jumps), in the account's currency.

#include "app/account/displays/ORVMainWindowCompteDisplay.h"
#include "app/details/ORVCompteDetail.h"
#include "app/details/ORVMainWindowDetailDisplay.h"

class ORVMainWindowRegistry;

class ORVMainWindowCompteDetailDisplay
    : public ORVMainWindowDetailDisplay_T<ORVCompteDetail, ORVMainWindowCompteDisplay_T<ORVCompteDetail>> {
public:
    static constexpr short kDisplayID = 2300;

    // Over `filter`, owned when asked.
    ORVMainWindowCompteDetailDisplay(ORVMainWindow* window, short documentID, short displayID,
                                     CPContainerView* container, ORVCompte& compte, ORVDetailFilter& filter,
                                     ListTotauxViewMode mode, bool ownsFilter);

    // The filter can no longer serve (its account is closing): the window
    // forgets this display as its current one, its menus go, and it is
    // deleted once, now, while the account still exists; a display the
    // window has left already is the window's to delete.
    void FilterMustDie() override;
};

// Display 2300 over a filter that chooses no line until a search is made.
void ORVRegisterCompteDetailDisplay(ORVMainWindowRegistry& registry);
