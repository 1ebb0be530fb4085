#pragma once
// The treasury forecast of an account shown in a main window ("Courbe de
// trésorerie", display 2002): the treasury module's curve under a toolbar
// (the period, the two zooms, the actions, the period's dates, the
// currency), over a lower pane that shows the operations behind the day or
// the range selected on the curve, the list of simulations while the
// simulation is shown, or a hint. Its layout (the lower pane
// shown, the divider) is kept in the account under the module's number.

#include <cstdint>
#include <memory>

#include "app/account/displays/ORVMainWindowCompteDisplay.h"
#include "app/account/treasury/ORVCompteTresor.h"
#include "app/mainwindow/ORVPaneRelease.h"

class CPContainerView;
class CPImagePullDownButton;
class CPMainWindowPeriodStaticText;
class CPSegmentedControl;
class CPViewToolbarView;
class ORVCompteTresorHeaderView;
class ORVCompteTresorRuleView;
class ORVCompteTresorScrollView;
class ORVCompteTresorSimuBottomView;
class ORVCompteTresorSimuDisplayView;
class ORVCompteTresorSimuListView;
class ORVCompteTresorView;
class ORVDevisesPopUpButton;
class ORVPeriodSegmentedControl;

class ORVMainWindowDisplay;
class ORVTresorGraph;
class ORVTresorScrollView;
class CPModelObject;
class CPPlateformWindowOwnerSupervisor;
class ORVDetailFilter;
class ORVPageSetupSet;
class ORVWindowPosSet;

// What the treasury displays of an account and of the group share: the
// two zooms of the strip (narrower and wider, lower and taller), the hint
// below the curve while no day is chosen, and the curve's scroll position
// and selection kept in a display state's fields and given back (the
// period's text then written again), the detail of the curve's selection
// in the lower pane.
CPSegmentedControl* ORVAddTresorHorizZoom(CPViewToolbarView& toolbar, CPCommandHandler* module,
                                          CPPaneContainer* window, unsigned int pane);
CPSegmentedControl* ORVAddTresorVertZoom(CPViewToolbarView& toolbar, CPCommandHandler* module,
                                         CPPaneContainer* window, unsigned int pane);
std::unique_ptr<ORVMainWindowDisplay> ORVMakeTresorHint(ORVMainWindow* window, short documentID,
                                                        CPContainerView& container);
void ORVStoreTresorPlace(ORVTresorGraph& module, ORVTresorScrollView* scroller, std::int32_t* h, std::int32_t* v,
                         std::uint32_t* first, std::uint32_t* last);
void ORVRestoreTresorPlace(ORVTresorGraph& module, ORVTresorScrollView* scroller, std::int32_t h, std::int32_t v,
                           std::uint32_t first, std::uint32_t last);
// While the lower pane shows and a day or a range is chosen on the curve:
// the module's detail of the chosen day (DoCmdDetail), and true; else
// false, the hint's turn.
bool ORVShowTresorSelection(ORVTresorGraph& module, bool subViewVisible);
// The detail of the operations behind the curve's selection in the lower
// pane, in the totals' first mode; the detail owns `filter`. `document`
// (the account or the group) gives the supervisor, the model, the windows'
// places and the page setups.
std::unique_ptr<ORVMainWindowDisplay> ORVMakeTresorDetail(ORVMainWindow* window, short documentID,
                                                          CPContainerView& container,
                                                          CPPlateformWindowOwnerSupervisor& supervisor,
                                                          CPModelObject& model, ORVDetailFilter& filter,
                                                          DeviseCode mainCurrency, DeviseCode currency,
                                                          ORVWindowPosSet& positions, ORVPageSetupSet& pageSetups);
template <class Document>
std::unique_ptr<ORVMainWindowDisplay> ORVMakeTresorDetail(ORVMainWindow* window, short documentID,
                                                          CPContainerView& container, Document& document,
                                                          ORVDetailFilter& filter, DeviseCode mainCurrency,
                                                          DeviseCode currency)
{
    return ORVMakeTresorDetail(window, documentID, container, document.GetWindowOwnerSupervisor(),
                               document.GetModelObject(), filter, mainCurrency, currency, document.GetWindowPos(),
                               document.GetPageSetup());
}

// The curve's panes in `area`, under its strip: the header (pane 2), and
// the scroll view (3) holding the curve (4) and its rule (5), `ruleWidth`
// wide; each reads `document` (the account or the group) and `module`.
// Released, they go the other way round.
template <class Header, class Scroller, class Curve, class Rule, class Document, class Module>
void ORVMakeTresorViews(Document& document, Module& module, CPPaneContainer* window, CPContainerView* area,
                        short ruleWidth, std::unique_ptr<Header>& header, std::unique_ptr<Scroller>& scroller,
                        std::unique_ptr<Curve>& curve, std::unique_ptr<Rule>& rule)
{
    constexpr short kStripHeight = 34;
    constexpr short kHeaderHeight = 40;
    constexpr long kFollowsWidthAtTop = 20;
    constexpr long kFollowsHeight = 32;
    constexpr long kFollowsBoth = 48;
    header = std::make_unique<Header>(document, module, window, area, 2, 0, kStripHeight, -1, kHeaderHeight,
                                      kFollowsWidthAtTop);
    scroller = std::make_unique<Scroller>(document, module, window, area, 3, 0, kStripHeight + kHeaderHeight, -1, -1,
                                          kFollowsBoth);
    curve = std::make_unique<Curve>(document, module, window, scroller.get(), 4, ruleWidth, 0, -1, -1, kFollowsBoth);
    rule = std::make_unique<Rule>(document, module, window, scroller.get(), 5, 0, 0, ruleWidth, -1, kFollowsHeight);
}
template <class Header, class Scroller, class Curve, class Rule>
void ORVReleaseTresorViews(std::unique_ptr<Header>& header, std::unique_ptr<Scroller>& scroller,
                           std::unique_ptr<Curve>& curve, std::unique_ptr<Rule>& rule)
{
    ORVDetachAndDelete(rule);
    ORVDetachAndDelete(curve);
    ORVDetachAndDelete(scroller);
    ORVDetachAndDelete(header);
}

// The six controls of a treasury toolbar: period, the two zooms, the
// actions, the period's dates and the currency. The toolbar owns them.
struct ORVTresorToolbarControls {
    void Add(CPViewToolbarView& toolbar, ORVCompteTresor& module, CPPaneContainer* window);
    void Forget();

    ORVPeriodSegmentedControl* period = nullptr;
    CPSegmentedControl* horizZoom = nullptr;
    CPSegmentedControl* vertZoom = nullptr;
    ORVDevisesPopUpButton* devise = nullptr;
    CPImagePullDownButton* actions = nullptr;
    CPMainWindowPeriodStaticText* periodText = nullptr;
    std::unique_ptr<CPMenuControlController> deviseControl;
    std::unique_ptr<CPMenuControlController> actionsControl;
};

class ORVMainWindowCompteTresoDisplay : public ORVCompteTresor, public ORVMainWindowCompteDisplay_T<ORVCompteTresor> {
public:
    static constexpr short kDisplayID = 2002;
    static constexpr short kTresorMenu = 2300;

    ORVMainWindowCompteTresoDisplay(ORVMainWindow* window, short documentID, short displayID,
                                    CPContainerView* container, ORVCompte* account);
    ~ORVMainWindowCompteTresoDisplay() override;

    // The period's dates written again.
    void PeriodChanged() override;
    // The lower pane: the simulation list, else the detail of the
    // selection, else the hint.
    void SelectionChanged() override;
    void ShowSimulation(bool show) override;
    CPMenuControlController* GetDeviseMenuControl() override { return mControls.deviseControl.get(); }
    // None: the detail takes every status.
    CPMenuControlController* GetDetailMenuControl() override { return nullptr; }
    CPMenuControlController* GetActionsMenuControl() override { return mControls.actionsControl.get(); }
    // The register's offer to adjust the dates goes too.
    void DoUserAdjustDatesPointe() override;
    // The detail in the lower pane, with menu 9000 while it is shown.
    void MakeDetail(ORVDetailFilter* filter) override;

    void AddToolbarItems(CPViewToolbarView& toolbar) override;
    void InstallMenus() override;
    void UninstallMenus() override;
    void DefaultState() override;
    void SetState(ORVDisplayState& state) override;
    ORVDisplayState* GetState() override;
    void SubViewCollapsed() override { SelectionChanged(); }
    void SubViewBeingUncollapsed() override { SelectionChanged(); }
    // Once the pane is marked shown again, its content is chosen again, so
    // the detail of the selection comes back.
    void SubViewUncollapsed() override { SelectionChanged(); }
    virtual void DisplayModeChanged() {}

    using ORVCompteTresor::DoCommand;
    using ORVCompteTresor::GetCommandState;
    using ORVCompteTresor::HandleKeyDown;
    using ORVMainWindowCompteDisplay_T<ORVCompteTresor>::GetName;
    CPViewToolbarView* GetToolbar() const { return mToolbar.get(); }
    long GetTresorMenu() const { return mTresorMenu; }
    long GetSubViewMenu() const { return mSubViewMenu; }

private:
    // The account's record of the layout, applied when there is one; a
    // simulation shown opens the lower pane whatever it says.
    void ApplyViewSettings();
    // The simulation list, its corner button and its bottom strip.
    void MakeSimulationViews();
    void DeleteSimulationViews();

    std::unique_ptr<CPContainerView> mCurveArea;
    std::unique_ptr<CPViewToolbarView> mToolbar;
    std::unique_ptr<ORVCompteTresorHeaderView> mHeader;
    std::unique_ptr<ORVCompteTresorScrollView> mScroller;
    std::unique_ptr<ORVCompteTresorView> mCurve;
    std::unique_ptr<ORVCompteTresorRuleView> mRule;
    std::unique_ptr<ORVCompteTresorSimuListView> mSimuList;
    std::unique_ptr<ORVCompteTresorSimuDisplayView> mSimuCorner;
    std::unique_ptr<ORVCompteTresorSimuBottomView> mSimuBottom;
    ORVTresorToolbarControls mControls;
    long mTresorMenu = 0;
};

// The same curve in a host display's lower pane: toolbar, header and curve
// with a rule 60 wide, no lower pane of its own. Its state is the
// sub-display part of the host's.
class ORVMainWindowCompteTresoSubDisplay : public ORVCompteTresor,
                                           public ORVMainWindowCompteSubDisplay_T<ORVCompteTresor> {
public:
    ORVMainWindowCompteTresoSubDisplay(ORVMainWindow* window, short documentID, short displayID,
                                       CPContainerView* container, ORVCompte* account, ORVMainWindowDisplay* host);
    ~ORVMainWindowCompteTresoSubDisplay() override;

    void PeriodChanged() override;
    CPMenuControlController* GetDeviseMenuControl() override { return mControls.deviseControl.get(); }
    CPMenuControlController* GetDetailMenuControl() override { return nullptr; }
    CPMenuControlController* GetActionsMenuControl() override { return mControls.actionsControl.get(); }
    void AddToolbarItems(CPViewToolbarView& toolbar) override;
    void InstallMenus() override;
    void UninstallMenus() override;
    void SetState(ORVDisplayState& state) override;
    ORVDisplayState* GetState() override;
    virtual void DisplayModeChanged() {}

    using ORVCompteTresor::DoCommand;
    using ORVCompteTresor::GetCommandState;
    using ORVCompteTresor::HandleKeyDown;
    using ORVMainWindowCompteSubDisplay_T<ORVCompteTresor>::GetName;
    CPViewToolbarView* GetToolbar() const { return mToolbar.get(); }

private:
    std::unique_ptr<CPViewToolbarView> mToolbar;
    std::unique_ptr<ORVCompteTresorHeaderView> mHeader;
    std::unique_ptr<ORVCompteTresorScrollView> mScroller;
    std::unique_ptr<ORVCompteTresorView> mCurve;
    std::unique_ptr<ORVCompteTresorRuleView> mRule;
    ORVTresorToolbarControls mControls;
    long mTresorMenu = 0;
};
