#pragma once
// The account's preferences in a main window ("Préférences", display
// 2901): the account's six-tab preference form with "Enregistrer" and "Par
// défaut", in a scroller that fills the display, edited and saved in place.
// No toolbar items, no menus of its own, no lower pane; the window keeps
// the pane id of the tab shown, so that coming back to the same account's
// preferences shows that tab again.

#include <memory>

#include "app/account/displays/ORVMainWindowCompteDisplay.h"
#include "framework/ui/CPWindowOwner.h"

class CPScrollerView;
class ORVComptePrefsTabForWindowFormView;

class ORVMainWindowComptePrefsDisplay : public CPWindowOwner, public ORVMainWindowCompteDisplay_T<CPWindowOwner> {
public:
    static constexpr short kDisplayID = 2901;

    // The scroller in `container`, the form in it, sized to its content and
    // started on the account's values.
    ORVMainWindowComptePrefsDisplay(ORVMainWindow* window, short documentID, short displayID,
                                    CPContainerView* container, ORVCompte* account);
    // The form, then the scroller.
    ~ORVMainWindowComptePrefsDisplay() override;

    using ORVMainWindowCompteDisplay_T<CPWindowOwner>::GetCommandState;
    using ORVMainWindowCompteDisplay_T<CPWindowOwner>::DoCommand;
    using ORVMainWindowCompteDisplay_T<CPWindowOwner>::HandleKeyDown;

    void AddToolbarItems(CPViewToolbarView& toolbar) override;
    // The pane id of the tab shown.
    ORVDisplayState* GetState() override;
    // The tab of the state's pane id; an id without a tab selects nothing.
    void SetState(ORVDisplayState& state) override;

    CPScrollerView* GetScroller() const { return mScroller.get(); }
    ORVComptePrefsTabForWindowFormView* GetForm() const { return mForm.get(); }

private:
    std::unique_ptr<CPScrollerView> mScroller;
    std::unique_ptr<ORVComptePrefsTabForWindowFormView> mForm;
};
