/*
 * Puts the group's treasury curve at the top of a split view and keeps the pane below in step with
 * its selection. The object is both the treasury module and the window's display, so a new period
 * or selection lands here and refreshes the strip or the lower pane. That pane holds one thing at
 * a time, a hint or the detail built by MakeDetail. The detail's menu depends on the display's own
 * menus being installed, which may happen after the detail is made. GetState writes the layout
 * into the group; DefaultState and SetState read it back.
 */
#include "app/group/window/ORVMainWindowUserTresoDisplay.h"

#include "app/account/displays/ORVCompteDisplayJumps.h"
#include "app/account/displays/ORVMainWindowCompteTresoDisplay.h"
#include "app/application/ORVResourceSets.h"
#include "app/details/ORVDetailDisplays.h"
#include "app/details/ORVDetailFilter.h"
#include "app/group/document/ORVUserPreferences.h"
#include "app/group/planning/ORVUserTresorViews.h"
#include "app/mainwindow/ORVDisplayState.h"
#include "app/mainwindow/ORVDisplayToolbarControls.h"
#include "app/mainwindow/ORVMainWindow.h"
#include "app/mainwindow/ORVPaneRelease.h"
#include "app/records/ORVDisplayPrefs.h"
#include "framework/core/CPMenuBar.h"
#include "framework/ui/CPButtons.h"
#include "framework/ui/CPMenuControls.h"
#include "framework/ui/CPViewToolbarView.h"
#include "framework/ui/CPWindow.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr long kUserTresoFollowsWidth = 16;
constexpr long kUserTresoFollowsBoth = 48;
constexpr long kUserTresoKeepsItsPlace = 12;
constexpr short kUserTresoStripHeight = 34;
constexpr short kUserTresoRuleWidth = 80;
constexpr short kUserTresoPeriodWidth = 250;
constexpr short kUserTresoPeriodTextWidth = 1024;
constexpr short kUserTresoDevisesWidth = 80;
constexpr short kUserTresoLeastDivider = 50;
constexpr unsigned int kUserTresoSubView = 2;

constexpr short kUserTresoPlainEditItems = 130;
constexpr short kUserTresoDetailMenu = 9000;
constexpr long kUserTresoBeforeMenu = 3;

}  // namespace

ORVMainWindowUserTresoDisplay::ORVMainWindowUserTresoDisplay(ORVMainWindow* window, short documentID, short displayID,
                                                             CPContainerView* container, ORVUserPreferences& group)
    : ORVUserTresor(group, true),
      ORVMainWindowGroupeDisplay_T<ORVUserTresor>(window, documentID, displayID, container, &group.AsUserDocument(),
                                                  this),
      mGroupe(group)
{
    // The window owns the display: it goes with the window's display,
    // which the window lets go before the group closes.
    group.RemoveLifeDependant(this);
    CPWindow* shown = ORVDisplayWindowOf(window);
    // The window is set before the strip is filled, since AddToolbarItems takes it from
    // GetWindow().
    SetWindow(shown);
    mSplitView = std::make_unique<ORVMainWindowSplitView>(*this, shown, container, 1, 0, 0, -1, -1,
                                                          kUserTresoFollowsBoth, true, 2);
    mTop = std::make_unique<CPContainerView>(shown, mSplitView.get(), 1, 0, 0, -1, -1, kUserTresoFollowsWidth);
    mToolbar = std::make_unique<CPViewToolbarView>(shown, mTop.get(), 1, 0, 0, -1, kUserTresoStripHeight,
                                                   kUserTresoFollowsWidth, false);
    ORVMakeTresorViews(group, *this, shown, mTop.get(), kUserTresoRuleWidth, mHeader, mScroller, mCurve, mRule);
    mSubViewHost = std::make_unique<CPContainerView>(shown, mSplitView.get(), 2, 0, 0, -1, -1, kUserTresoFollowsBoth);
    mSubViewContainer =
        std::make_unique<CPContainerView>(shown, mSubViewHost.get(), 5, 0, 0, -1, -1, kUserTresoFollowsBoth);
    // The two panes start level: a split view from 0 to 600 puts the divider at 300. The group's
    // record, when there is one, moves it later in ApplyModulePrefs.
    Rect frame{};
    mSplitView->GetFrame(&frame);
    mSplitView->SetPosition(1, static_cast<short>((frame.bottom - frame.top) / 2));

    // The strip comes before IUserTresor so that GetDeviseMenuControl already has a controller to
    // give while the module starts. SelectionChanged comes last and fills the lower pane for the
    // first time.
    AddToolbarItems(*mToolbar);
    IUserTresor(shown);
    SelectionChanged();
}

ORVMainWindowUserTresoDisplay::~ORVMainWindowUserTresoDisplay()
{
    ORVRemoveMenu(mTresorMenu);
    // The lower pane reads the module: it goes first.
    ORVRemoveMenu(mSubViewMenu);
    mSubDisplay.reset();
    ORVReleaseTresorViews(mHeader, mScroller, mCurve, mRule);
    // This controller was made on the currency pop-up's platform control, so it goes while the
    // strip that owns the pop-up still stands.
    mDeviseControl.reset();
    mPeriodControl = nullptr;
    mHorizZoom = nullptr;
    mVertZoom = nullptr;
    mDevises = nullptr;
    mPeriodText = nullptr;
    // The strip lies inside mTop and is deleted before it. The pointers to its controls are
    // cleared by now, as the strip owns what they point to.
    ORVDetachAndDelete(mToolbar);
    ORVDetachAndDelete(mTop);
}

void ORVMainWindowUserTresoDisplay::AddToolbarItems(CPViewToolbarView& toolbar)
{
    // The controls send their commands to the treasury side of this object; the cast names the
    // base they are to reach.
    CPCommandHandler* module = static_cast<ORVUserTresor*>(this);
    CPWindow* window = GetWindow();
    mHorizZoom = ORVAddTresorHorizZoom(toolbar, module, window, 1);
    mVertZoom = ORVAddTresorVertZoom(toolbar, module, window, 2);
    mPeriodControl = new ORVPeriodSegmentedControl(module, nullptr, window, &toolbar, 3, 0,
                                                   CPViewToolbarSegmentedControlTop(), kUserTresoPeriodWidth,
                                                   CPViewToolbarSegmentedControlHeight(), kUserTresoKeepsItsPlace, 1,
                                                   0, 0);
    mPeriodControl->SelectPeriod(static_cast<short>(GetPeriod()->GetNbOfMonths()));
    toolbar.AddControl(mPeriodControl, kORVViewToolbarLeft);
    unsigned char empty[1] = {0};
    mPeriodText = new CPMainWindowPeriodStaticText(*GetPeriod(), module, nullptr, 0, window, &toolbar, 4, 0,
                                                   CPViewToolbarStaticTextTop(), kUserTresoPeriodTextWidth,
                                                   CPViewToolbarStaticTextHeight(), kUserTresoKeepsItsPlace, empty, 0);
    toolbar.AddControl(mPeriodText, kORVViewToolbarLeft);
    mDevises = new ORVDevisesPopUpButton(mGroupe, module, nullptr, kTresorDeviseCommand, window, &toolbar, 5, 0,
                                         CPViewToolbarPopUpButtonTop(), kUserTresoDevisesWidth,
                                         CPViewToolbarPopUpButtonHeight(), kUserTresoKeepsItsPlace, 0, 0);
    toolbar.AddControl(mDevises, kORVViewToolbarRight);
    mDeviseControl = std::make_unique<CPMenuControlController>(mDevises->GetPlatformMenuControl());
}

void ORVMainWindowUserTresoDisplay::InstallMenus()
{
    ORVMainWindowGroupeDisplay::InstallMenus();
    mTresorMenu = ORVInsertDisplayMenus(kUserTresoPlainEditItems, kTresorMenu);
    mMenusInstalled = true;
    // The detail made before the menu bar was ours gets its menu now.
    InsertDetailMenu();
}

void ORVMainWindowUserTresoDisplay::UninstallMenus()
{
    // The detail's menu goes with the display's: the next display may
    // leave the bar as it is.
    ORVRemoveMenu(mSubViewMenu);
    // From here a detail made by a late selection brings no menu to a bar that is no longer the
    // display's.
    mMenusInstalled = false;
    ORVRemoveDisplayMenus(mTresorMenu);
    ORVMainWindowGroupeDisplay::UninstallMenus();
}

void ORVMainWindowUserTresoDisplay::InsertDetailMenu()
{
    // A menu number other than 0 means the menu is already there, which keeps a second call from
    // inserting it twice. The cast fails for an empty pane too, so the menu comes only with a
    // detail.
    if (mMenusInstalled && mSubViewMenu == 0 && gMenuBar && IsSubViewVisible() &&
        dynamic_cast<ORVMainWindowDetailSubDisplay*>(mSubDisplay.get()))
        mSubViewMenu = gMenuBar->InsertMenu(kUserTresoDetailMenu, kUserTresoDetailMenu, kUserTresoBeforeMenu);
}

// The curve and its lower pane ----------------------------------------------------------------

void ORVMainWindowUserTresoDisplay::PeriodChanged()
{
    ORVUserTresor::PeriodChanged();
    if (mPeriodText)
        mPeriodText->Update();
}

void ORVMainWindowUserTresoDisplay::SelectionChanged()
{
    ORVUserTresor::SelectionChanged();
    // No lower pane yet: a call made while the constructor is still building the views ends here.
    if (!mSubViewContainer)
        return;
    // When this returns true the pane needs no hint. Otherwise the old content goes before the
    // hint is made, as both sit in mSubViewContainer.
    if (ORVShowTresorSelection(*this, IsSubViewVisible()))
        return;
    // The detail's menu stays until the next detail, another sub-view or
    // the clearing of the menu bar.
    mSubDisplay.reset();
    mSubDisplay = ORVMakeTresorHint(mMainWindow, mDocumentID, *mSubViewContainer);
}

void ORVMainWindowUserTresoDisplay::MakeDetail(ORVDetailFilter* filter)
{
    if (!filter)
        return;
    // The filter belongs to this method from here until the detail takes it: a missing pane, or an
    // exception while the detail is made, deletes it.
    std::unique_ptr<ORVDetailFilter> owned(filter);
    if (!mSubViewContainer)
        return;
    ORVRemoveMenu(mSubViewMenu);
    mSubDisplay.reset();
    auto detail = ORVMakeTresorDetail(mMainWindow, mDocumentID, *mSubViewContainer, mGroupe, *owned,
                                      GetMainDeviseCode(), GetDeviseCode());
    owned.release();  // the detail's now
    mSubDisplay = std::move(detail);
    InsertDetailMenu();
}

// State ---------------------------------------------------------------------------------------

void ORVMainWindowUserTresoDisplay::ApplyModulePrefs()
{
    ORVModuleDisplayPrefs prefs;
    if (!mSplitView || !mGroupe.GetModuleDisplayPrefs().ReadResource(kPrefsID, &prefs, sizeof(prefs)))
        return;
    const std::int32_t divider = prefs.dividerPos;  // a packed field: read by value
    // A divider kept at 20 comes back at 50, one kept at 300 stays at 300.
    mSplitView->SetPosition(1, static_cast<short>(std::max<std::int32_t>(divider, kUserTresoLeastDivider)));
    // A record can only fold the pane: a nonzero value leaves it as it is and does not open a
    // folded one.
    if (prefs.showSecondPane == 0)
        mSplitView->CollapseSubView(kUserTresoSubView, false);
}

void ORVMainWindowUserTresoDisplay::DefaultState()
{
    ApplyModulePrefs();
    PeriodChanged();
}

void ORVMainWindowUserTresoDisplay::SetState(ORVDisplayState& state)
{
    ApplyModulePrefs();
    ORVRestoreTresorPlace(*this, mScroller.get(), state.value1, state.value2, state.calendarDate, state.calendarDay);
}

ORVDisplayState* ORVMainWindowUserTresoDisplay::GetState()
{
    // Asking for the state also saves the layout: the divider and the fold go to the group, while
    // the place on the curve goes into the object returned. The caller owns that object.
    if (mSplitView) {
        ORVModuleDisplayPrefs prefs;
        prefs.showSecondPane = mSplitView->IsSubViewCollapsed(kUserTresoSubView) ? 0 : 1;
        prefs.dividerPos = mSplitView->GetDividerPosition();
        unsigned char noName[1] = {0};
        mGroupe.GetModuleDisplayPrefs().WriteResource(kPrefsID, noName, &prefs, sizeof(prefs));
    }
    auto state = std::make_unique<ORVDisplayState>();
    ORVStoreTresorPlace(*this, mScroller.get(), &state->value1, &state->value2, &state->calendarDate,
                        &state->calendarDay);
    return state.release();
}
