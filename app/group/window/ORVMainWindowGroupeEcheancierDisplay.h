#pragma once
// The group's schedule in a main window ("Echéancier", display 1004): the
// month grid of every member's alerts under a strip that moves from month
// to month, synchronises the group's calendar in the calendar store and
// names the month on view; the "Echéancier" menu beside "Groupe". The
// month on view and its selected day come back when the display is shown
// again in the same window.

#include "app/group/planning/ORVUserEcheancier.h"
#include "app/group/window/ORVMainWindowGroupeDisplay.h"
#include "app/mainwindow/ORVGroupeDisplayIDs.h"

#include <memory>

class CPContainerView;
class CPImageButton;
class CPSegmentedControl;
class CPStaticText;
class CPViewToolbarView;

class ORVMainWindowGroupeEcheancierDisplay : public ORVUserEcheancier,
                                             public ORVMainWindowGroupeDisplay_T<ORVUserEcheancier> {
public:
    static constexpr short kDisplayID = kORVGroupeEcheancierDisplay;
    static constexpr short kEcheancierMenu = 6700;

    ORVMainWindowGroupeEcheancierDisplay(ORVMainWindow* window, short documentID, short displayID,
                                         CPContainerView* container, ORVUserPreferences& group);
    ~ORVMainWindowGroupeEcheancierDisplay() override;

    // "<month> <year>" of the grid in the strip.
    void UpdateDateDisplay() override;
    void InstallMenus() override;
    void UninstallMenus() override;
    // The grid's month and selected day.
    void SetState(ORVDisplayState& state) override;
    ORVDisplayState* GetState() override;
    void AddToolbarItems(CPViewToolbarView& toolbar) override;

    using ORVMainWindowGroupeDisplay_T<ORVUserEcheancier>::DoCommand;
    using ORVMainWindowGroupeDisplay_T<ORVUserEcheancier>::GetCommandState;
    using ORVMainWindowGroupeDisplay_T<ORVUserEcheancier>::HandleKeyDown;
    using ORVMainWindowGroupeDisplay_T<ORVUserEcheancier>::GetName;

    CPViewToolbarView* GetToolbar() const { return mToolbar.get(); }
    ORVUserEcheancierView* GetGrid() const { return mGrid.get(); }
    CPSegmentedControl* GetMonthControl() const { return mMonths; }
    CPImageButton* GetCalendarButton() const { return mCalendarButton; }
    CPStaticText* GetMonthText() const { return mMonthText; }
    long GetEcheancierMenu() const { return mEcheancierMenu; }

private:
    std::unique_ptr<CPContainerView> mContainer;
    std::unique_ptr<CPViewToolbarView> mToolbar;
    std::unique_ptr<ORVUserEcheancierView> mGrid;
    // The strip's controls, which the strip owns.
    CPSegmentedControl* mMonths = nullptr;
    CPImageButton* mCalendarButton = nullptr;
    CPStaticText* mMonthText = nullptr;
    long mEcheancierMenu = 0;
};
