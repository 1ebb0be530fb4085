/*
 * Puts an account's treasury curve on screen, either as a full display above a lower pane or as a
 * pane inside a host display. Both classes are themselves the treasury module, so the views and
 * toolbar controls they build work directly on them. In the full display a change of selection,
 * simulation or pane visibility ends in SelectionChanged, which fills the lower pane with the
 * simulation list, a detail or a hint. These contents share one container, so the old one is
 * removed before the next is built. Panes come down children first, and the toolbar's control
 * pointers are forgotten before the toolbar goes.
 */
#include "app/account/displays/ORVMainWindowCompteTresoDisplay.h"

#include "app/account/displays/ORVCompteDisplayJumps.h"
#include "app/account/displays/ORVCompteDisplaySettings.h"
#include "app/account/document/ORVCompteAccess.h"
#include "app/account/document/ORVCompteStore.h"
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
// 48 is 16 plus 32, the width flag joined to the height flag that ORVMakeTresorViews uses for the
// rule.
constexpr long kTresoFollowsBoth = 48;
constexpr long kTresoKeepsItsPlace = 12;
// Must stay equal to kStripHeight in ORVMakeTresorViews: the header starts at 34, just under the
// toolbar, and the scroll view at 34 + 40 = 74.
constexpr short kTresoToolbarHeight = 34;
constexpr short kTresoRuleWidth = 80;
constexpr short kTresoActionsMenu = 77;
constexpr short kTresoMessageSize = 30;
constexpr long kTresoZoomWidth = 80;
constexpr short kTresoDetailMode = 1;
// The register's offer to adjust the reconciliation dates.
constexpr short kTresoDatesMessage = 1;

constexpr short kTresoEditItems = 2301;
constexpr short kTresoPlainEditItems = 130;
constexpr long kTresoBeforeWindowMenu = 3;
constexpr short kTresoDetailMenu = 9000;

}  // namespace

// The body works from the outside in: split view, its two panes, then the views inside them, since
// a child is given its parent's pointer.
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
    ORVMakeTresorViews(*account, *this, shown, mCurveArea.get(), kTresoRuleWidth, mHeader, mScroller, mCurve, mRule);
    mSubViewHost = std::make_unique<CPContainerView>(shown, mSplitView.get(), 2, 0, 0, -1, -1, kTresoFollowsBoth);
    mSubViewContainer =
        std::make_unique<CPContainerView>(shown, mSubViewHost.get(), 1, 0, 0, -1, -1, kTresoFollowsBoth);
    // The divider starts a third of the way down: a frame 600 high gives 200, one 500 high gives
    // 166 after integer division. A layout recorded in the account can replace this later, through
    // ApplyViewSettings.
    Rect frame{};
    mSplitView->GetContainerFrame(&frame);
    mSplitView->SetPosition(1, static_cast<short>((frame.bottom - frame.top) / 3));

    AddToolbarItems(*mToolbar);
    ICompteTresor(shown);
    // Comes last because it fills the lower pane, which needs the container above and a module
    // that is set up. Inside a constructor the call runs this class's version, not one from a
    // further derived class.
    SelectionChanged();
}

ORVMainWindowCompteTresoDisplay::~ORVMainWindowCompteTresoDisplay()
{
    ORVRemoveMenu(mTresorMenu);
    // The lower pane reads the module: it goes first.
    DeleteSimulationViews();
    mSubDisplay.reset();
    ORVReleaseTresorViews(mHeader, mScroller, mCurve, mRule);
    // The menu controllers wrap platform controls of buttons that the toolbar owns, so they go
    // while those buttons still exist.
    mControls.Forget();
    ORVDetachAndDelete(mToolbar);
    ORVDetachAndDelete(mCurveArea);
}

// Creates the controls with pane numbers 1 to 6 and hands them to the toolbar, which owns them
// from then on. The pointers kept here are for later updates and must not be deleted through this
// struct.
void ORVTresorToolbarControls::Add(CPViewToolbarView& toolbar, ORVCompteTresor& tresor, CPPaneContainer* window)
{
    CPCommandHandler* module = &tresor;
    unsigned char image[256];
    unsigned char toolTip[256];
    period = new ORVPeriodSegmentedControl(module, nullptr, window, &toolbar, 1, 0, CPViewToolbarSegmentedControlTop(),
                                           250, CPViewToolbarSegmentedControlHeight(), kTresoKeepsItsPlace, 1, 0, 0);
    toolbar.AddControl(period, kORVViewToolbarLeft);
    period->SelectPeriod(static_cast<short>(tresor.GetPeriod()->GetNbOfMonths()));
    horizZoom = ORVAddTresorHorizZoom(toolbar, module, window, 2);
    vertZoom = ORVAddTresorVertZoom(toolbar, module, window, 3);
    actions = new CPImagePullDownButton(
        CPUtf8ToPString("vtb_action_arrow.tiff", image),
        CPUtf8ToPString("Actions applicables à la courbe de trésorerie", toolTip), kTresoActionsMenu, module, nullptr,
        kTresorActionsCommand, window, &toolbar, 4, 0, CPViewToolbarPullDownButtonTop(), 46,
        CPViewToolbarPullDownButtonHeight(), kTresoKeepsItsPlace, 0, 0);
    toolbar.AddControl(actions, kORVViewToolbarLeft);
    // Needs the button's platform control, so it is made once the button exists.
    // GetActionsMenuControl gives this controller out.
    actionsControl = std::make_unique<CPMenuControlController>(actions->GetPlatformMenuControl());
    unsigned char empty[1] = {0};
    periodText = new CPMainWindowPeriodStaticText(*tresor.GetPeriod(), module, nullptr, 0, window, &toolbar, 5, 0,
                                                  CPViewToolbarStaticTextTop(), 1024, CPViewToolbarStaticTextHeight(),
                                                  kTresoKeepsItsPlace, empty, 0);
    toolbar.AddControl(periodText, kORVViewToolbarLeft);
    // Without a current user document there is no currency pop-up: `devise` and `deviseControl`
    // stay null and GetDeviseMenuControl returns null.
    if (ORVUserDocumentInterface* group = ORVCurrentUserDocument()) {
        devise = new ORVDevisesPopUpButton(*group, module, nullptr, kTresorDeviseCommand, window, &toolbar, 6, 0,
                                           CPViewToolbarPopUpButtonTop(), 80, CPViewToolbarPopUpButtonHeight(),
                                           kTresoKeepsItsPlace, 0, 0);
        toolbar.AddControl(devise, kORVViewToolbarRight);
        deviseControl = std::make_unique<CPMenuControlController>(devise->GetPlatformMenuControl());
    }
}

// Deletes the two controllers, which are owned here, but merely clears the control pointers, since
// the toolbar deletes the controls. Once periodText is null, a late PeriodChanged skips the label
// instead of touching a deleted control.
void ORVTresorToolbarControls::Forget()
{
    deviseControl.reset();
    actionsControl.reset();
    period = nullptr;
    horizZoom = nullptr;
    vertZoom = nullptr;
    devise = nullptr;
    actions = nullptr;
    periodText = nullptr;
}

void ORVMainWindowCompteTresoDisplay::AddToolbarItems(CPViewToolbarView& toolbar)
{
    mControls.Add(toolbar, *this, ORVDisplayWindowOf(mMainWindow));
}

void ORVMainWindowCompteTresoDisplay::InstallMenus()
{
    ORVMainWindowCompteDisplay::InstallMenus();
    mTresorMenu = ORVInsertDisplayMenus(kTresoEditItems, kTresorMenu);
}

void ORVMainWindowCompteTresoDisplay::UninstallMenus()
{
    ORVRemoveDisplayMenus(mTresorMenu);
    ORVMainWindowCompteDisplay::UninstallMenus();
}

// The curve and its lower pane ----------------------------------------------------------------

void ORVMainWindowCompteTresoDisplay::PeriodChanged()
{
    // The module updates first, so the label is rewritten from the new period.
    ORVCompteTresor::PeriodChanged();
    if (mControls.periodText)
        mControls.periodText->Update();
}

// Can be called again on repeated selection changes: once the list exists it returns at once, so
// the list on show is kept.
void ORVMainWindowCompteTresoDisplay::MakeSimulationViews()
{
    if (mSimuList || !mSubViewContainer)
        return;
    ORVCompte& compte = GetTresorCompte();
    CPWindow* shown = ORVDisplayWindowOf(mMainWindow);
    mSimuList = std::make_unique<ORVCompteTresorSimuListView>(compte, *this, shown, mSubViewContainer.get(), 6, 0, 0,
                                                              -1, -1, kTresoFollowsBoth, &GetSimuHeader());
    // The corner view is given the list, so it is made after it and deleted before it.
    mSimuCorner = std::make_unique<ORVCompteTresorSimuDisplayView>(compte, *this, mSimuList.get(), shown,
                                                                   mSubViewContainer.get(), 4, 0, 0, 16, 16,
                                                                   kTresoKeepsItsPlace);
    // This strip lives in the main window's own bottom view, outside the lower pane, so emptying
    // the pane would not remove it; DeleteSimulationViews has to. Without a main window its parent
    // is null.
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

// Chooses what the lower pane shows, in order of priority: the simulation list, the detail of the
// selection, the hint. With a collapsed pane ORVShowTresorSelection returns false, so even a
// selected day gets the hint; when the pane opens again, SubViewUncollapsed calls this once more
// and the detail comes back.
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
    // On true the module has been asked for its detail, and replacing the pane's content here
    // would undo that.
    if (ORVShowTresorSelection(*this, IsSubViewVisible()))
        return;
    // Menu 9000 goes with the detail that installed it.
    ORVRemoveMenu(mSubViewMenu);
    // An assignment alone would build the new display before destroying the old one, leaving both
    // in the container for a moment.
    mSubDisplay.reset();
    mSubDisplay = ORVMakeTresorHint(mMainWindow, mDocumentID, *mSubViewContainer);
}

// Swaps the pane's content and its menu together. A null filter leaves both as they are.
void ORVMainWindowCompteTresoDisplay::MakeDetail(ORVDetailFilter* filter)
{
    if (!filter || !mSubViewContainer)
        return;
    ORVRemoveMenu(mSubViewMenu);
    mSubDisplay.reset();
    ORVCompte& compte = GetTresorCompte();
    const ORVCompteStore& store = ORVCompteStoreOf(compte);
    mSubDisplay = ORVMakeTresorDetail(mMainWindow, mDocumentID, *mSubViewContainer, ORVCompteWindowOwnerOf(compte),
                                      ORVCompteModelObjectOf(compte), *filter, GetMainDeviseCode(), GetDeviseCode(),
                                      store.GetWindowPos(), store.GetPageSetup());
    // The test for zero keeps the menu from being inserted twice, and relies on ORVRemoveMenu
    // having cleared the variable above. A detail built while the pane is closed gets no menu.
    if (IsSubViewVisible() && mSubViewMenu == 0 && gMenuBar)
        mSubViewMenu = gMenuBar->InsertMenu(kTresoDetailMenu, kTresoDetailMenu, kTresoBeforeWindowMenu);
}

// The content is exchanged before the pane opens, so the list is already in place when it appears.
// Turning the simulation off does not close the pane; the detail or the hint takes the list's
// place.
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
    // The recorded layout may have closed the lower pane; ShowSimulation opens it again so that
    // the simulation can be seen.
    if (hadPrefs && HasSimulation())
        ShowSimulation(true);
}

void ORVMainWindowCompteTresoDisplay::DefaultState()
{
    ApplyViewSettings();
    // SetState gets this refresh from ORVRestoreTresorPlace; the default path has to ask for it
    // itself.
    PeriodChanged();
}

void ORVMainWindowCompteTresoDisplay::SetState(ORVDisplayState& state)
{
    // The layout goes first so that the scroll position is applied to panes of the restored size.
    ApplyViewSettings();
    ORVRestoreTresorPlace(*this, mScroller.get(), state.value1, state.value2, state.calendarDate, state.calendarDay);
}


// Besides filling a state, this writes the current layout into the account, so calling it has a
// lasting effect. The caller owns the returned object.
ORVDisplayState* ORVMainWindowCompteTresoDisplay::GetState()
{
    if (mSplitView)
        ORVStoreModuleDisplayPrefs(GetTresorCompte(), kModuleID, *mSplitView);
    auto state = std::make_unique<ORVDisplayState>();
    // value1 and value2 carry the horizontal and vertical scroll, calendarDate and calendarDay the
    // first and last selected dates. SetState must read them in this same order.
    ORVStoreTresorPlace(*this, mScroller.get(), &state->value1, &state->value2, &state->calendarDate,
                    &state->calendarDay);
    return state.release();
}

// The sub-display ---------------------------------------------------------------------------

ORVMainWindowCompteTresoSubDisplay::ORVMainWindowCompteTresoSubDisplay(ORVMainWindow* window, short documentID,
                                                                       short displayID, CPContainerView* container,
                                                                       ORVCompte* account, ORVMainWindowDisplay* host)
    : ORVCompteTresor(*account, true),
      ORVMainWindowCompteSubDisplay_T<ORVCompteTresor>(window, documentID, displayID, container, account, host, this)
{
    CPWindow* shown = ORVDisplayWindowOf(window);
    SetWindow(shown);
    constexpr short kSubRuleWidth = 60;
    mToolbar = std::make_unique<CPViewToolbarView>(shown, container, 1, 0, 0, -1, kTresoToolbarHeight,
                                                   kTresoFollowsWidth, false);
    ORVMakeTresorViews(*account, *this, shown, container, kSubRuleWidth, mHeader, mScroller, mCurve, mRule);
    // The host's items are added before this display's own, both to the one toolbar.
    if (host)
        host->AddSubViewToolbarItems(*mToolbar);
    AddToolbarItems(*mToolbar);
    ICompteTresor(shown);
}

ORVMainWindowCompteTresoSubDisplay::~ORVMainWindowCompteTresoSubDisplay()
{
    ORVRemoveMenu(mTresorMenu);
    ORVReleaseTresorViews(mHeader, mScroller, mCurve, mRule);
    mControls.Forget();
    ORVDetachAndDelete(mToolbar);
}

void ORVMainWindowCompteTresoSubDisplay::PeriodChanged()
{
    ORVCompteTresor::PeriodChanged();
    if (mControls.periodText)
        mControls.periodText->Update();
}

void ORVMainWindowCompteTresoSubDisplay::AddToolbarItems(CPViewToolbarView& toolbar)
{
    mControls.Add(toolbar, *this, ORVDisplayWindowOf(mMainWindow));
}

void ORVMainWindowCompteTresoSubDisplay::InstallMenus()
{
    ORVMainWindowCompteDisplay::InstallMenus();
    mTresorMenu = ORVInsertDisplayMenus(kTresoPlainEditItems, ORVMainWindowCompteTresoDisplay::kTresorMenu);
}

void ORVMainWindowCompteTresoSubDisplay::UninstallMenus()
{
    ORVRemoveMenu(mTresorMenu);
    ORVMainWindowCompteDisplay::UninstallMenus();
}

void ORVMainWindowCompteTresoSubDisplay::SetState(ORVDisplayState& state)
{
    // The sub-display group: the scroll position as a point, the two
    // selection dates as its values.
    ORVRestoreTresorPlace(*this, mScroller.get(), state.subTableSelectionItem.fColumn, state.subTableSelectionItem.fRow,
                      static_cast<std::uint32_t>(state.subValue1), static_cast<std::uint32_t>(state.subValue2));
}

ORVDisplayState* ORVMainWindowCompteTresoSubDisplay::GetState()
{
    auto state = std::make_unique<ORVDisplayState>();
    // The zeros matter: without a scroll view ORVStoreTresorPlace leaves h and v untouched.
    std::int32_t h = 0;
    std::int32_t v = 0;
    std::uint32_t first = 0;
    std::uint32_t last = 0;
    ORVStoreTresorPlace(*this, mScroller.get(), &h, &v, &first, &last);
    state->subTableSelectionItem = CPTableSelectionItem(h, v);
    // The state's fields are signed and the dates unsigned. The casts keep all 32 bits: 4000000000
    // is held as -294967296, and the cast back in SetState gives 4000000000 again.
    state->subValue1 = static_cast<std::int32_t>(first);
    state->subValue2 = static_cast<std::int32_t>(last);
    return state.release();
}

// What the treasury displays share ------------------------------------------------------------

namespace {

CPSegmentedControl* AddTresorZoom(CPViewToolbarView& toolbar, CPCommandHandler* module, CPPaneContainer* window,
                                  unsigned int pane, const char* down, unsigned long downCommand, const char* up,
                                  unsigned long upCommand)
{
    unsigned char image[256];
    auto* control = new CPSegmentedControl(module, nullptr, window, &toolbar, pane, 0,
                                           CPViewToolbarSegmentedControlTop(), kTresoZoomWidth,
                                           CPViewToolbarSegmentedControlHeight(), kTresoKeepsItsPlace, 0, 0, 0);
    control->AddImageSegment(CPUtf8ToPString(down, image), downCommand, true);
    control->AddImageSegment(CPUtf8ToPString(up, image), upCommand, true);
    toolbar.AddControl(control, kORVViewToolbarLeft);
    return control;
}

}  // namespace

CPSegmentedControl* ORVAddTresorHorizZoom(CPViewToolbarView& toolbar, CPCommandHandler* module,
                                          CPPaneContainer* window, unsigned int pane)
{
    return AddTresorZoom(toolbar, module, window, pane, "vtb_zoom_hor_down.png", kTresorNarrowCommand,
                         "vtb_zoom_hor_up.png", kTresorWidenCommand);
}

CPSegmentedControl* ORVAddTresorVertZoom(CPViewToolbarView& toolbar, CPCommandHandler* module,
                                         CPPaneContainer* window, unsigned int pane)
{
    return AddTresorZoom(toolbar, module, window, pane, "vtb_zoom_vert_down.png", kTresorShorterCommand,
                         "vtb_zoom_vert_up.png", kTresorTallerCommand);
}

bool ORVShowTresorSelection(ORVTresorGraph& module, bool subViewVisible)
{
    if (!subViewVisible)
        return false;
    CPDate first = 0;
    CPDate last = 0;
    // A false result is not enough to mean no selection: with false and a nonzero first date the
    // detail is still shown. The hint's turn comes with false and a first date of 0.
    if (!module.GetSelection(&first, &last) && first == 0)
        return false;
    module.DoCmdDetail(true);
    return true;
}

std::unique_ptr<ORVMainWindowDisplay> ORVMakeTresorDetail(ORVMainWindow* window, short documentID,
                                                          CPContainerView& container,
                                                          CPPlateformWindowOwnerSupervisor& supervisor,
                                                          CPModelObject& model, ORVDetailFilter& filter,
                                                          DeviseCode mainCurrency, DeviseCode currency,
                                                          ORVWindowPosSet& positions, ORVPageSetupSet& pageSetups)
{
    return std::make_unique<ORVMainWindowDetailSubDisplay>(window, documentID, 0, &container, supervisor, &model,
                                                           filter, mainCurrency, currency,
                                                           static_cast<ListTotauxViewMode>(kTresoDetailMode),
                                                           positions, pageSetups, true);
}

std::unique_ptr<ORVMainWindowDisplay> ORVMakeTresorHint(ORVMainWindow* window, short documentID,
                                                        CPContainerView& container)
{
    unsigned char message[256];
    CPUtf8ToPString("Cliquez sur la courbe ou sélectionnez une\rplage de dates pour avoir le détail des opérations.",
                    message);
    return std::make_unique<ORVMainWindowMessageSubDisplay>(window, documentID, 0, &container, message,
                                                            kTresoMessageSize, 0);
}

// Reads the place on the curve into four outputs. h and v are written only when there is a scroll
// view, otherwise the caller's starting values stay; the dates are written in both cases.
void ORVStoreTresorPlace(ORVTresorGraph& module, ORVTresorScrollView* scroller, std::int32_t* h, std::int32_t* v,
                         std::uint32_t* first, std::uint32_t* last)
{
    if (scroller) {
        short sh = 0;
        short sv = 0;
        scroller->GetScrollPosition(&sh, &sv);
        *h = sh;
        *v = sv;
    }
    CPDate from = 0;
    CPDate to = 0;
    // The result is not needed: the dates start at 0, so an absent selection that leaves them
    // alone is stored as 0 and 0.
    module.GetSelection(&from, &to);
    *first = from;
    *last = to;
}

void ORVRestoreTresorPlace(ORVTresorGraph& module, ORVTresorScrollView* scroller, std::int32_t h, std::int32_t v,
                           std::uint32_t first, std::uint32_t last)
{
    if (scroller)
        scroller->ScrollTo(h, v, true);
    module.SetSelection(first, last);
    // Called through the module, so a display's override also rewrites its period label.
    module.PeriodChanged();
}
