#include "app/group/window/ORVMainWindowGroupeTableDisplay.h"

#include "app/account/displays/ORVCompteDisplaySettings.h"
#include "app/application/ORVResourceSets.h"
#include "app/details/ORVDetailDisplayParts.h"
#include "app/displays/ORVTableSubViews.h"
#include "app/files/ORV3UserPreferences.h"
#include "app/group/document/ORVUserPreferences.h"
#include "app/group/planning/ORVUserBudget.h"
#include "app/group/planning/ORVUserFiltres.h"
#include "app/mainwindow/ORVDisplayState.h"
#include "app/mainwindow/ORVDisplayToolbarControls.h"
#include "app/mainwindow/ORVMainWindow.h"
#include "app/mainwindow/ORVPaneRelease.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPMenuBar.h"
#include "framework/lists/CPTableSelection.h"
#include "framework/persistence/CPMemoryResourceStorage.h"
#include "framework/ui/CPButtons.h"
#include "framework/ui/CPMenuControls.h"
#include "framework/ui/CPView.h"
#include "framework/ui/CPViewToolbarView.h"
#include "framework/ui/CPWindow.h"

namespace {

constexpr long kGroupeTableFollowsBoth = 48;
constexpr long kGroupeTableFollowsWidth = 16;
constexpr short kGroupeTableStripHeight = 34;
constexpr unsigned long kGroupeTableSizes = 909;

CPWindow* ShownWindowOf(ORVMainWindow* window)
{
    return window ? window->GetWindow() : nullptr;
}

}  // namespace

template <class M>
ORVMainWindowGroupeTableDisplay_T<M>::ORVMainWindowGroupeTableDisplay_T(const ORVGroupeTableDisplayValues& values,
                                                                        ORVMainWindow* window, short documentID,
                                                                        short displayID, CPContainerView* container,
                                                                        ORVUserPreferences& group)
    : M(group, true),
      ORVMainWindowGroupeDisplay_T<M>(window, documentID, displayID, container, &group, this),
      ORVMainWindowCellViewer(this),
      mValues(values),
      mGroupe(group)
{
    // The window owns the display: it goes with the window's display,
    // which the window lets go before the group closes.
    group.RemoveLifeDependant(this);
}

template <class M>
ORVMainWindowGroupeTableDisplay_T<M>::~ORVMainWindowGroupeTableDisplay_T()
{
    ORVRemoveMenu(mDisplayMenu);
    if (mTable) {
        M::SetTableView(nullptr);
        ORVDetachAndDelete(mTable);
    }
    mDevisesControl.reset();
    mDevises = nullptr;
    mPeriodControl = nullptr;
    mPeriodText = nullptr;
    ORVDetachAndDelete(mToolbar);
    ORVDetachAndDelete(mTop);
}

template <class M>
void ORVMainWindowGroupeTableDisplay_T<M>::Build()
{
    CPWindow* shown = ShownWindowOf(this->mMainWindow);
    M::SetWindow(shown);
    this->mSplitView = std::make_unique<ORVMainWindowSplitView>(*this, shown, this->mContainerView, 1, 0, 0, -1, -1,
                                                                kGroupeTableFollowsBoth, true, 2);
    Rect frame{};
    this->mSplitView->GetContainerFrame(&frame);
    mTop = std::make_unique<CPContainerView>(shown, this->mSplitView.get(), 2, 0, 0, -1, -1, kGroupeTableFollowsWidth);
    mToolbar = std::make_unique<CPViewToolbarView>(shown, mTop.get(), 21, 0, 0, -1, kGroupeTableStripHeight,
                                                   kGroupeTableFollowsWidth, false);
    AddBars(shown);
    // A group kept in memory only keeps its table settings in a set of the
    // display's own.
    CPResourceSet_T<CPTableDisplayInfos>* settings = nullptr;
    if (auto* stored = dynamic_cast<ORV3UserPreferences*>(&mGroupe)) {
        settings = &stored->GetTablePrefs();
    } else {
        mOwnSettingsStorage = std::make_unique<CPMemoryResourceStorage>();
        mOwnSettings = std::make_unique<ORVTablePrefsSet>(*mOwnSettingsStorage);
        settings = mOwnSettings.get();
    }
    mTable = std::make_unique<ORVMainWindowTableView>(
        this, *this, M::GetTable(), *settings, mValues.settingsID, mGroupe.GetWindowPos(), mGroupe.GetPageSetup(),
        M::GetTopLeft(), M::GetColumns(), M::GetRows(), shown, mTop.get(), 1, 0, mValues.tableTop, -1, -1,
        kGroupeTableFollowsBoth);
    this->mSubViewHost =
        std::make_unique<CPContainerView>(shown, this->mSplitView.get(), 4, 0, 0, -1, -1, kGroupeTableFollowsBoth);
    this->mSubViewContainer =
        std::make_unique<CPContainerView>(shown, this->mSubViewHost.get(), 5, 0, 0, -1, -1, kGroupeTableFollowsBoth);
    this->mSplitView->SetPosition(1, static_cast<short>((frame.bottom - frame.top) / 3));
    mTable->ITableView();
    this->AddToolbarItems(*mToolbar);
    InitModule(shown);
    M::SetTableView(mTable.get());
    SelectionChanged();
}

template <class M>
bool ORVMainWindowGroupeTableDisplay_T<M>::GetCommandState(unsigned long command, bool* enabled, bool* marked)
{
    return ORVMainWindowGroupeDisplay_T<M>::GetCommandState(command, enabled, marked);
}

template <class M>
bool ORVMainWindowGroupeTableDisplay_T<M>::DoCommand(unsigned long command)
{
    return ORVMainWindowGroupeDisplay_T<M>::DoCommand(command);
}

template <class M>
bool ORVMainWindowGroupeTableDisplay_T<M>::HandleKeyDown(unsigned char key, short modifiers)
{
    return M::HandleKeyDown(key, modifiers);
}

// The strip -------------------------------------------------------------------------------

template <class M>
void ORVMainWindowGroupeTableDisplay_T<M>::AddPeriodAndCurrencyItems(CPViewToolbarView& toolbar,
                                                                     unsigned int firstPane)
{
    const ORVPeriodAndCurrencyItems items = ORVAddPeriodAndCurrencyItems(
        toolbar, ShownWindowOf(this->mMainWindow), static_cast<M*>(this), M::GetPeriod(), &mGroupe, firstPane);
    mPeriodControl = items.period;
    mPeriodText = items.text;
    mDevises = items.devises;
    mDevisesControl = std::make_unique<CPMenuControlController>(mDevises->GetPlatformMenuControl());
}

template <class M>
void ORVMainWindowGroupeTableDisplay_T<M>::AddTableSizesItem(CPViewToolbarView& toolbar, unsigned int pane)
{
    toolbar.AddControl(ORVMakeToolbarImageButton(toolbar, ShownWindowOf(this->mMainWindow), pane,
                                                 "vtb_table_default_presentation.tiff",
                                                 "Ajuster les colonnes et les lignes", kGroupeTableSizes,
                                                 mTable.get(), nullptr),
                       kORVViewToolbarRight);
}

template <class M>
void ORVMainWindowGroupeTableDisplay_T<M>::DevisesChanged()
{
    if (mDevises)
        mDevises->LoadDevises();
    M::DevisesChanged();
}

template <class M>
void ORVMainWindowGroupeTableDisplay_T<M>::PeriodChanged()
{
    M::PeriodChanged();
    if (mPeriodText)
        mPeriodText->Update();
}

// Menus -----------------------------------------------------------------------------------

template <class M>
void ORVMainWindowGroupeTableDisplay_T<M>::InstallMenus()
{
    ORVMainWindowGroupeDisplay::InstallMenus();
    mDisplayMenu = ORVInstallTableDisplayMenus(mValues.editItems, mValues.displayMenu);
}

template <class M>
void ORVMainWindowGroupeTableDisplay_T<M>::UninstallMenus()
{
    ORVUninstallTableDisplayMenus(mDisplayMenu, this->mSubViewMenu);
    ORVMainWindowGroupeDisplay::UninstallMenus();
}

// State -----------------------------------------------------------------------------------

template <class M>
void ORVMainWindowGroupeTableDisplay_T<M>::DefaultState()
{
    ORVApplyModuleDisplayPrefs(mGroupe.GetModuleDisplayPrefs(), mValues.settingsID, *this->mSplitView);
    ORVEmptyTableSelection(mTable.get());
    PeriodChanged();
}

template <class M>
void ORVMainWindowGroupeTableDisplay_T<M>::SetState(ORVDisplayState& state)
{
    ORVApplyModuleDisplayPrefs(mGroupe.GetModuleDisplayPrefs(), mValues.settingsID, *this->mSplitView);
    ORVRestoreTablePlace(mTable.get(), state);
    PeriodChanged();
}

template <class M>
ORVDisplayState* ORVMainWindowGroupeTableDisplay_T<M>::GetState()
{
    ORVStoreModuleDisplayPrefs(mGroupe.GetModuleDisplayPrefs(), mValues.settingsID, *this->mSplitView);
    auto state = std::make_unique<ORVDisplayState>();
    ORVStoreTablePlace(mTable.get(), *state);
    return state.release();
}

// The sub-view ----------------------------------------------------------------------------

template <class M>
void ORVMainWindowGroupeTableDisplay_T<M>::ChooseSubView()
{
    const short kind = ORVTableSubViewOf(mTable.get(), this->IsSubViewVisible());
    this->SetSubView(kind, kind != 0 || this->mDisplayInited);
}

template <class M>
void ORVMainWindowGroupeTableDisplay_T<M>::SelectionChanged()
{
    ChooseSubView();
    M::SelectionChanged();
}

template <class M>
void ORVMainWindowGroupeTableDisplay_T<M>::SubViewCollapsed()
{
    SelectionChanged();
}

template <class M>
void ORVMainWindowGroupeTableDisplay_T<M>::SubViewBeingUncollapsed()
{
    SelectionChanged();
}

template <class M>
void ORVMainWindowGroupeTableDisplay_T<M>::SubViewUncollapsed()
{
    SelectionChanged();
}

template <class M>
ORVMainWindowDisplay* ORVMainWindowGroupeTableDisplay_T<M>::DrillDown(short subViewID)
{
    return ORVDrillDownBelow(mTable.get(), subViewID) ? this->mNewSubDisplay : nullptr;
}

template <class M>
ORVMainWindowDisplay* ORVMainWindowGroupeTableDisplay_T<M>::MakeSubView(short subViewID, CPContainerView& container)
{
    if (ORVMainWindowDisplay* made = DrillDown(subViewID))
        return made;
    return ORVMakeTableHint(this->mMainWindow, this->mDocumentID, container);
}

template <class M>
bool ORVMainWindowGroupeTableDisplay_T<M>::ViewCell(CPPlateformWindowOwnerSupervisor& supervisor,
                                                    CPModelObject* model, ORVDetailFilter& filter,
                                                    DeviseCode mainCurrency, DeviseCode currency,
                                                    ListTotauxViewMode mode, ORVWindowPosSet& positions,
                                                    ORVPageSetupSet& pageSetups, bool flag)
{
    return ORVViewCellBelow({this->mNewSubViewContainer.get(), this->mNewSubDisplay, this->mSubViewMenu,
                             this->IsSubViewVisible()},
                            this->mMainWindow, this->mDocumentID, supervisor, model, filter, mainCurrency, currency,
                            mode, positions, pageSetups, flag);
}

template <class M>
bool ORVMainWindowGroupeTableDisplay_T<M>::ViewHeader(CPPlateformWindowOwnerSupervisor& supervisor,
                                                      CPTableView& table, CPTableHeaderKind kind, CPGraphicType type,
                                                      unsigned char* name, ORVWindowPosSet& positions)
{
    return ORVViewHeaderBelow({this->mNewSubViewContainer.get(), this->mNewSubDisplay, this->mSubViewMenu,
                               this->IsSubViewVisible()},
                              this->mMainWindow, this->mDocumentID, supervisor, table, kind, type, name, positions);
}

template class ORVMainWindowGroupeTableDisplay_T<ORVUserBudget>;
template class ORVMainWindowGroupeTableDisplay_T<ORVUserFiltres>;
