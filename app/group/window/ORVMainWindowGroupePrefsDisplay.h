#pragma once
// The group's settings in a main window ("Préférences" under "Paramètres du
// groupe", display 1901): the group's nine-tab preference form with
// "Enregistrer" and "Par défaut", in a scroller that fills the display,
// edited and saved in place. No toolbar items, no menus of its own, no
// lower pane; the window keeps the pane id of the tab shown, so that
// coming back shows that tab again.

#include <memory>

#include "app/group/window/ORVMainWindowGroupeDisplay.h"
#include "app/mainwindow/ORVGroupeDisplayIDs.h"
#include "framework/ui/CPWindowOwner.h"

class CPScrollerView;
class ORVUserPreferences;
class ORVUserPrefsTabForWindowFormView;

class ORVMainWindowGroupePrefsDisplay : public CPWindowOwner, public ORVMainWindowGroupeDisplay_T<CPWindowOwner> {
public:
    static constexpr short kDisplayID = kORVGroupePrefsDisplay;

    // The scroller in `container`, the form in it, sized to its content and
    // started on the group's values.
    ORVMainWindowGroupePrefsDisplay(ORVMainWindow* window, short documentID, short displayID,
                                    CPContainerView* container, ORVUserPreferences& group);
    // The form, then the scroller.
    ~ORVMainWindowGroupePrefsDisplay() override;

    using ORVMainWindowGroupeDisplay_T<CPWindowOwner>::GetCommandState;
    using ORVMainWindowGroupeDisplay_T<CPWindowOwner>::DoCommand;
    using ORVMainWindowGroupeDisplay_T<CPWindowOwner>::HandleKeyDown;

    // The pane id of the tab shown.
    ORVDisplayState* GetState() override;
    // The tab of the state's pane id; an id without a tab (0 included)
    // changes nothing.
    void SetState(ORVDisplayState& state) override;

    CPScrollerView* GetScroller() const { return mScroller.get(); }
    ORVUserPrefsTabForWindowFormView* GetForm() const { return mForm.get(); }

private:
    std::unique_ptr<CPScrollerView> mScroller;
    std::unique_ptr<ORVUserPrefsTabForWindowFormView> mForm;
};
