#pragma once
// The group's treasury forecast in a main window ("Trésorerie globale",
// display 1005): the group treasury's curve under its strip (the two
// zooms, the period, the period's dates, the currency), its header and its
// rule, above a lower pane that shows the operations behind the day or the
// range selected on the curve, or a hint. Its layout (the lower pane shown,
// the divider) is kept in the group under the module's number, so it
// comes back in any window and after the group is opened again.

#include "app/group/planning/ORVUserTresor.h"
#include "app/group/window/ORVMainWindowGroupeDisplay.h"
#include "app/mainwindow/ORVGroupeDisplayIDs.h"

#include <memory>

class CPContainerView;
class CPMainWindowPeriodStaticText;
class CPSegmentedControl;
class CPViewToolbarView;
class ORVDevisesPopUpButton;
class ORVPeriodSegmentedControl;
class ORVUserTresorHeaderView;
class ORVUserTresorRuleView;
class ORVUserTresorScrollView;
class ORVUserTresorView;

class ORVMainWindowUserTresoDisplay : public ORVUserTresor, public ORVMainWindowGroupeDisplay_T<ORVUserTresor> {
public:
    static constexpr short kDisplayID = kORVGroupeTresorGlobaleDisplay;
    static constexpr short kPrefsID = 1016;  // its 'MODD' record, the module's number
    static constexpr short kTresorMenu = 5300;

    ORVMainWindowUserTresoDisplay(ORVMainWindow* window, short documentID, short displayID,
                                  CPContainerView* container, ORVUserPreferences& group);
    ~ORVMainWindowUserTresoDisplay() override;

    // The period's dates written again.
    void PeriodChanged() override;
    // The lower pane: the detail of the selection while the pane is shown
    // and something is selected, else the hint.
    void SelectionChanged() override;
    CPMenuControlController* GetDeviseMenuControl() override { return mDeviseControl.get(); }
    // None: the detail takes every status.
    CPMenuControlController* GetDetailMenuControl() override { return nullptr; }
    // The detail in the lower pane, with menu 9000 while the pane is shown;
    // the menu stays until the next detail, another sub-view or the
    // display's menus going.
    void MakeDetail(ORVDetailFilter* filter) override;

    void InstallMenus() override;
    void UninstallMenus() override;
    // The divider and the lower pane as the group keeps them.
    void DefaultState() override;
    void SetState(ORVDisplayState& state) override;
    ORVDisplayState* GetState() override;
    void AddToolbarItems(CPViewToolbarView& toolbar) override;
    virtual void DisplayModeChanged() {}
    void SubViewCollapsed() override { SelectionChanged(); }
    void SubViewBeingUncollapsed() override { SelectionChanged(); }
    // Once the pane is marked shown again its content is chosen again, so
    // that the detail of the selection comes back.
    void SubViewUncollapsed() override { SelectionChanged(); }

    using ORVMainWindowGroupeDisplay_T<ORVUserTresor>::DoCommand;
    using ORVMainWindowGroupeDisplay_T<ORVUserTresor>::GetCommandState;
    using ORVMainWindowGroupeDisplay_T<ORVUserTresor>::HandleKeyDown;
    using ORVMainWindowGroupeDisplay_T<ORVUserTresor>::GetName;

    CPViewToolbarView* GetToolbar() const { return mToolbar.get(); }
    ORVUserTresorHeaderView* GetHeaderView() const { return mHeader.get(); }
    ORVUserTresorScrollView* GetScrollView() const { return mScroller.get(); }
    ORVUserTresorView* GetCurveView() const { return mCurve.get(); }
    ORVUserTresorRuleView* GetRuleView() const { return mRule.get(); }
    ORVPeriodSegmentedControl* GetPeriodControl() const { return mPeriodControl; }
    CPMainWindowPeriodStaticText* GetPeriodText() const { return mPeriodText; }
    long GetTresorMenu() const { return mTresorMenu; }
    long GetSubViewMenu() const { return mSubViewMenu; }

private:
    // The group's record applied to the divider and the lower pane; nothing
    // without one.
    void ApplyModulePrefs();
    // Menu 9000 for the detail shown in the lower pane while the pane is
    // shown and the display's menus are on the bar, once.
    void InsertDetailMenu();

    ORVUserPreferences& mGroupe;
    std::unique_ptr<CPContainerView> mTop;
    std::unique_ptr<CPViewToolbarView> mToolbar;
    std::unique_ptr<ORVUserTresorHeaderView> mHeader;
    std::unique_ptr<ORVUserTresorScrollView> mScroller;
    std::unique_ptr<ORVUserTresorView> mCurve;
    std::unique_ptr<ORVUserTresorRuleView> mRule;
    // The strip's controls, which the strip owns.
    ORVPeriodSegmentedControl* mPeriodControl = nullptr;
    CPSegmentedControl* mHorizZoom = nullptr;
    CPSegmentedControl* mVertZoom = nullptr;
    ORVDevisesPopUpButton* mDevises = nullptr;
    CPMainWindowPeriodStaticText* mPeriodText = nullptr;
    std::unique_ptr<CPMenuControlController> mDeviseControl;
    long mTresorMenu = 0;
    bool mMenusInstalled = false;
};
