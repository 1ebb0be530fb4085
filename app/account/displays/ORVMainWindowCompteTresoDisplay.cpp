#include "app/account/displays/ORVMainWindowCompteTresoDisplay.h"

#include "app/account/displays/ORVCompteDisplayJumps.h"
#include "app/account/displays/ORVCompteDisplaySettings.h"
#include "app/account/document/ORVCompte.h"
#include "app/account/treasury/ORVCompteTresorSimuViews.h"
#include "app/account/treasury/ORVCompteTresorViews.h"
#include "app/application/ORVDocumentInterfaces.h"
#include "app/details/ORVDetailDisplays.h"
#include "app/displays/ORVSubDisplays.h"
#include "app/mainwindow/ORVDisplayState.h"
#include "app/mainwindow/ORVDisplayToolbarControls.h"
#include "app/mainwindow/ORVMainWindow.h"
#include "app/mainwindow/ORVPaneRelease.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPMenuBar.h"
#include "framework/core/CPStringUtils.h"
#include "framework/ui/CPButtons.h"
#include "framework/ui/CPMenuControls.h"
#include "framework/ui/CPViewToolbarView.h"
#include "framework/ui/CPWindow.h"

namespace {

constexpr long kTresoFollowsWidth = 16;
constexpr long kTresoFollowsWidthAtTop = 20;
constexpr long kTresoFollowsBoth = 48;
constexpr long kTresoFollowsHeight = 32;
constexpr long kTresoKeepsItsPlace = 12;
constexpr short kTresoToolbarHeight = 34;
constexpr short kTresoHeaderHeight = 40;
constexpr short kTresoRuleWidth = 80;
constexpr short kTresoActionsMenu = 77;
constexpr unsigned int kTresoSubView = 2;
constexpr short kTresoMessageSize = 30;
constexpr short kTresoDetailMode = 1;
// The register's offer to adjust the reconciliation dates.
constexpr short kTresoDatesMessage = 1;

constexpr long kTresoEditMenu = 2;
constexpr short kTresoEditItems = 2301;
constexpr short kTresoPlainEditItems = 130;
constexpr long kTresoBeforeWindowMenu = 3;
constexpr short kTresoDetailMenu = 9000;

}  // namespace

ORVMainWindowCompteTresoDisplay::ORVMainWindowCompteTresoDisplay(ORVMainWindow* window, short documentID,
                                                                 short displayID, CPContainerView* container,
                                                                 ORVCompte* account)
    : ORVCompteTresor(*account, true),
      ORVMainWindowCompteDisplay_T<ORVCompteTresor>(window, documentID, displayID, container, account, this)
{
    CPWindow* shown = ORVDisplayWindowOf(window);
    SetWindow(shown);
    mSplitView = std::make_unique<ORVMainWindowSplitView>(*this, shown, container, 1, 0, 0, -1, -1,
                                                          kTresoFollowsBoth, true, 2);
    mCurveArea = std::make_unique<CPContainerView>(shown, mSplitView.get(), 1, 0, 0, -1, -1, kTresoFollowsWidth);
    mToolbar = std::make_unique<CPViewToolbarView>(shown, mCurveArea.get(), 1, 0, 0, -1, kTresoToolbarHeight,
                                                   kTresoFollowsWidth, false);
    mHeader = std::make_unique<ORVCompteTresorHeaderView>(*account, *this, shown, mCurveArea.get(), 2, 0,
                                                          kTresoToolbarHeight, -1, kTresoHeaderHeight,
                                                          kTresoFollowsWidthAtTop);
    mScroller = std::make_unique<ORVCompteTresorScrollView>(*account, *this, shown, mCurveArea.get(), 3, 0,
                                                            kTresoToolbarHeight + kTresoHeaderHeight, -1, -1,
                                                            kTresoFollowsBoth);
    mCurve = std::make_unique<ORVCompteTresorView>(*account, *this, shown, mScroller.get(), 4, kTresoRuleWidth, 0, -1,
                                                   -1, kTresoFollowsBoth);
    mRule = std::make_unique<ORVCompteTresorRuleView>(*account, *this, shown, mScroller.get(), 5, 0, 0,
                                                      kTresoRuleWidth, -1, kTresoFollowsHeight);
    mSubViewHost = std::make_unique<CPContainerView>(shown, mSplitView.get(), 2, 0, 0, -1, -1, kTresoFollowsBoth);
    mSubViewContainer =
        std::make_unique<CPContainerView>(shown, mSubViewHost.get(), 1, 0, 0, -1, -1, kTresoFollowsBoth);
    Rect frame{};
    mSplitView->GetContainerFrame(&frame);
    mSplitView->SetPosition(1, static_cast<short>((frame.bottom - frame.top) / 3));

    AddToolbarItems(*mToolbar);
    ICompteTresor(shown);
    SelectionChanged();
}

ORVMainWindowCompteTresoDisplay::~ORVMainWindowCompteTresoDisplay()
{
    ORVRemoveMenu(mTresorMenu);
    // The lower pane reads the module: it goes first.
    DeleteSimulationViews();
    mSubDisplay.reset();
    ORVDetachAndDelete(mRule);
    ORVDetachAndDelete(mCurve);
    ORVDetachAndDelete(mScroller);
    ORVDetachAndDelete(mHeader);
    mDeviseControl.reset();
    mActionsControl.reset();
    mPeriodControl = nullptr;
    mHorizZoom = nullptr;
    mVertZoom = nullptr;
    mDevisePopUp = nullptr;
    mActions = nullptr;
    mPeriodText = nullptr;
    ORVDetachAndDelete(mToolbar);
    ORVDetachAndDelete(mCurveArea);
}

void ORVMainWindowCompteTresoDisplay::AddToolbarItems(CPViewToolbarView& toolbar)
{
    CPPaneContainer* window = ORVDisplayWindowOf(mMainWindow);
    CPCommandHandler* module = static_cast<ORVCompteTresor*>(this);
    unsigned char image[256];
    unsigned char toolTip[256];
    mPeriodControl = new ORVPeriodSegmentedControl(module, nullptr, window, &toolbar, 1, 0,
                                                   CPViewToolbarSegmentedControlTop(), 250,
                                                   CPViewToolbarSegmentedControlHeight(), kTresoKeepsItsPlace, 1, 0, 0);
    toolbar.AddControl(mPeriodControl, kORVViewToolbarLeft);
    mPeriodControl->SelectPeriod(static_cast<short>(GetPeriod()->GetNbOfMonths()));
    const auto zoom = [&](unsigned int pane, const char* down, unsigned long downCommand, const char* up,
                          unsigned long upCommand) {
        auto* control = new CPSegmentedControl(module, nullptr, window, &toolbar, pane, 0,
                                               CPViewToolbarSegmentedControlTop(), 80,
                                               CPViewToolbarSegmentedControlHeight(), kTresoKeepsItsPlace, 0, 0, 0);
        control->AddImageSegment(CPUtf8ToPString(down, image), downCommand, true);
        control->AddImageSegment(CPUtf8ToPString(up, image), upCommand, true);
        toolbar.AddControl(control, kORVViewToolbarLeft);
        return control;
    };
    mHorizZoom = zoom(2, "vtb_zoom_hor_down.png", kTresorNarrowCommand, "vtb_zoom_hor_up.png", kTresorWidenCommand);
    mVertZoom = zoom(3, "vtb_zoom_vert_down.png", kTresorShorterCommand, "vtb_zoom_vert_up.png", kTresorTallerCommand);
    mActions = new CPImagePullDownButton(
        CPUtf8ToPString("vtb_action_arrow.tiff", image),
        CPUtf8ToPString("Actions applicables à la courbe de trésorerie", toolTip), kTresoActionsMenu, module, nullptr,
        kTresorActionsCommand, window, &toolbar, 4, 0, CPViewToolbarPullDownButtonTop(), 46,
        CPViewToolbarPullDownButtonHeight(), kTresoKeepsItsPlace, 0, 0);
    toolbar.AddControl(mActions, kORVViewToolbarLeft);
    mActionsControl = std::make_unique<CPMenuControlController>(mActions->GetPlatformMenuControl());
    unsigned char empty[1] = {0};
    mPeriodText = new CPMainWindowPeriodStaticText(*GetPeriod(), module, nullptr, 0, window, &toolbar, 5, 0,
                                                   CPViewToolbarStaticTextTop(), 1024, CPViewToolbarStaticTextHeight(),
                                                   kTresoKeepsItsPlace, empty, 0);
    toolbar.AddControl(mPeriodText, kORVViewToolbarLeft);
    if (ORVUserDocumentInterface* group = ORVCurrentUserDocument()) {
        mDevisePopUp = new ORVDevisesPopUpButton(*group, module, nullptr, kTresorDeviseCommand, window, &toolbar, 6, 0,
                                                 CPViewToolbarPopUpButtonTop(), 80, CPViewToolbarPopUpButtonHeight(),
                                                 kTresoKeepsItsPlace, 0, 0);
        toolbar.AddControl(mDevisePopUp, kORVViewToolbarRight);
        mDeviseControl = std::make_unique<CPMenuControlController>(mDevisePopUp->GetPlatformMenuControl());
    }
}

void ORVMainWindowCompteTresoDisplay::InstallMenus()
{
    ORVMainWindowCompteDisplay::InstallMenus();
    if (!gMenuBar)
        return;
    ORVFillMenu(*gMenuBar, kTresoEditMenu, kTresoEditItems);
    mTresorMenu = gMenuBar->InsertMenu(kTresorMenu, kTresorMenu, kTresoBeforeWindowMenu);
}

void ORVMainWindowCompteTresoDisplay::UninstallMenus()
{
    if (gMenuBar)
        ORVFillMenu(*gMenuBar, kTresoEditMenu, kTresoPlainEditItems);
    ORVRemoveMenu(mTresorMenu);
    ORVMainWindowCompteDisplay::UninstallMenus();
}

// The curve and its lower pane ----------------------------------------------------------------

void ORVMainWindowCompteTresoDisplay::PeriodChanged()
{
    ORVCompteTresor::PeriodChanged();
    if (mPeriodText)
        mPeriodText->Update();
}

void ORVMainWindowCompteTresoDisplay::MakeSimulationViews()
{
    if (mSimuList || !mSubViewContainer)
        return;
    ORVCompte& compte = GetTresorCompte();
    CPWindow* shown = ORVDisplayWindowOf(mMainWindow);
    mSimuList = std::make_unique<ORVCompteTresorSimuListView>(compte, *this, shown, mSubViewContainer.get(), 6, 0, 0,
                                                              -1, -1, kTresoFollowsBoth, &GetSimuHeader());
    mSimuCorner = std::make_unique<ORVCompteTresorSimuDisplayView>(compte, *this, mSimuList.get(), shown,
                                                                   mSubViewContainer.get(), 4, 0, 0, 16, 16,
                                                                   kTresoKeepsItsPlace);
    mSimuBottom = std::make_unique<ORVCompteTresorSimuBottomView>(
        compte, *this, shown, mMainWindow ? mMainWindow->GetBottomView() : nullptr, 1, 0, 0, -1, -1,
        kTresoFollowsBoth, false);
}

void ORVMainWindowCompteTresoDisplay::DeleteSimulationViews()
{
    ORVDetachAndDelete(mSimuBottom);
    ORVDetachAndDelete(mSimuCorner);
    ORVDetachAndDelete(mSimuList);
}

void ORVMainWindowCompteTresoDisplay::SelectionChanged()
{
    ORVCompteTresor::SelectionChanged();
    if (!mSubViewContainer)
        return;
    if (HasSimulation()) {
        // The list replaces the detail, and the detail's menu goes with it.
        ORVRemoveMenu(mSubViewMenu);
        mSubDisplay.reset();
        MakeSimulationViews();
        return;
    }
    DeleteSimulationViews();
    if (IsSubViewVisible()) {
        CPDate first = 0;
        CPDate last = 0;
        if (GetSelection(&first, &last) || first != 0) {
            DoCmdDetail(true);
            return;
        }
    }
    // Menu 9000 goes with the detail that installed it.
    ORVRemoveMenu(mSubViewMenu);
    mSubDisplay.reset();
    unsigned char message[256];
    CPUtf8ToPString("Cliquez sur la courbe ou sélectionnez une\rplage de dates pour avoir le détail des opérations.",
                    message);
    mSubDisplay = std::make_unique<ORVMainWindowMessageSubDisplay>(mMainWindow, mDocumentID, 0,
                                                                   mSubViewContainer.get(), message,
                                                                   kTresoMessageSize, 0);
}

void ORVMainWindowCompteTresoDisplay::MakeDetail(ORVDetailFilter* filter)
{
    if (!filter || !mSubViewContainer)
        return;
    ORVRemoveMenu(mSubViewMenu);
    mSubDisplay.reset();
    ORVCompte& compte = GetTresorCompte();
    mSubDisplay = std::make_unique<ORVMainWindowDetailSubDisplay>(
        mMainWindow, mDocumentID, 0, mSubViewContainer.get(), compte.GetWindowOwnerSupervisor(),
        &compte.GetModelObject(), *filter, GetMainDeviseCode(), GetDeviseCode(),
        static_cast<ListTotauxViewMode>(kTresoDetailMode), compte.GetWindowPos(), compte.GetPageSetup(), true);
    if (IsSubViewVisible() && mSubViewMenu == 0 && gMenuBar)
        mSubViewMenu = gMenuBar->InsertMenu(kTresoDetailMenu, kTresoDetailMenu, kTresoBeforeWindowMenu);
}

void ORVMainWindowCompteTresoDisplay::ShowSimulation(bool show)
{
    ORVCompteTresor::ShowSimulation(show);
    SelectionChanged();
    if (show && !IsSubViewVisible())
        ShowSubView(true);
}

void ORVMainWindowCompteTresoDisplay::DoUserAdjustDatesPointe()
{
    ORVCompteTresor::DoUserAdjustDatesPointe();
    if (mMainWindow && mMainWindow->MessageVisible() && mMainWindow->GetMessageID() == kTresoDatesMessage)
        mMainWindow->HideMessage();
}

// State ---------------------------------------------------------------------------------------

void ORVMainWindowCompteTresoDisplay::ApplyViewSettings()
{
    if (!mSplitView)
        return;
    const bool hadPrefs = ORVApplyModuleDisplayPrefs(GetTresorCompte(), kModuleID, *mSplitView, !HasSimulation());
    if (hadPrefs && HasSimulation())
        ShowSimulation(true);
}

void ORVMainWindowCompteTresoDisplay::DefaultState()
{
    ApplyViewSettings();
    PeriodChanged();
}

void ORVMainWindowCompteTresoDisplay::SetState(ORVDisplayState& state)
{
    ApplyViewSettings();
    if (mScroller)
        mScroller->ScrollTo(state.value1, state.value2, true);
    SetSelection(state.calendarDate, state.calendarDay);
    PeriodChanged();
}

ORVDisplayState* ORVMainWindowCompteTresoDisplay::GetState()
{
    if (mSplitView)
        ORVStoreModuleDisplayPrefs(GetTresorCompte(), kModuleID, *mSplitView);
    auto state = std::make_unique<ORVDisplayState>();
    if (mScroller) {
        short h = 0;
        short v = 0;
        mScroller->GetScrollPosition(&h, &v);
        state->value1 = h;
        state->value2 = v;
    }
    CPDate first = 0;
    CPDate last = 0;
    GetSelection(&first, &last);
    state->calendarDate = first;
    state->calendarDay = last;
    return state.release();
}
