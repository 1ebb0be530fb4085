#include "app/account/displays/ORVMainWindowCompteTableDisplay.h"

#include <algorithm>

#include "app/account/analyses/ORVCompteAffectations.h"
#include "app/account/analyses/ORVCompteBilan.h"
#include "app/account/analyses/ORVCompteBilanCroise.h"
#include "app/account/analyses/ORVCompteBilanTable.h"
#include "app/account/analyses/ORVCompteFiltres.h"
#include "app/account/analyses/ORVCompteFiltresTable.h"
#include "app/account/displays/ORVCompteDisplayJumps.h"
#include "app/account/displays/ORVCompteDisplaySettings.h"
#include "app/account/document/ORVCompte.h"
#include "app/account/treasury/ORVCompteTitres.h"
#include "app/account/treasury/ORVCompteTitresTable.h"
#include "app/application/ORVDocumentInterfaces.h"
#include "app/application/ORVResourceSets.h"
#include "app/details/ORVDetailDisplayParts.h"
#include "app/displays/ORVDisplayDetails.h"
#include "app/displays/ORVSubDisplays.h"
#include "app/displays/ORVTableSubViews.h"
#include "app/files/ORV3Compte.h"
#include "app/mainwindow/ORVDisplayState.h"
#include "app/mainwindow/ORVDisplayToolbarControls.h"
#include "app/mainwindow/ORVMainWindow.h"
#include "app/mainwindow/ORVPaneRelease.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPMenuBar.h"
#include "framework/core/CPStringUtils.h"
#include "framework/lists/CPTableSelection.h"
#include "framework/persistence/CPMemoryResourceStorage.h"
#include "framework/ui/CPButtons.h"
#include "framework/ui/CPView.h"
#include "framework/ui/CPViewToolbarView.h"
#include "framework/ui/CPWindow.h"

namespace {

constexpr long kTableFollowsBoth = 48;
constexpr long kTableFollowsWidth = 16;
constexpr long kTableKeepsItsPlace = 12;
constexpr short kTableToolbarHeight = 34;
constexpr unsigned int kTableSubView = 2;
constexpr unsigned long kTableSizesCommand = 909;

// The balance sheets and filters show their lines in one of several modes;
// the portfolio has none.
template <class M>
concept TableDisplayHasModes = requires(M& module) { module.GetDisplayMode(); };

CPWindow* WindowOf(ORVMainWindow* window)
{
    return window ? window->GetWindow() : nullptr;
}

ORV3Compte* StoredCompte(ORVCompte* compte)
{
    return dynamic_cast<ORV3Compte*>(compte);
}

// The account's table settings; an account kept in memory only keeps them
// in a set of its own for the display's life.
CPResourceSet_T<CPTableDisplayInfos>& TableSettingsOf(ORVCompte& compte)
{
    if (ORV3Compte* stored = StoredCompte(&compte))
        return stored->GetTablePrefs();
    static CPMemoryResourceStorage storage;
    static ORVTablePrefsSet unsaved(storage);
    return unsaved;
}

}  // namespace

template <class M>
ORVMainWindowCompteTableDisplay_T<M>::~ORVMainWindowCompteTableDisplay_T()
{
    ORVRemoveMenu(mTrackingMenu);
    if (mTable) {
        M::SetTableView(nullptr);
        ORVDetachAndDelete(mTable);
    }
    mDevisesControl.reset();
    mDevises = nullptr;
    mPeriodControl = nullptr;
    mLines = nullptr;
    mPeriodText = nullptr;
    ORVDetachAndDelete(mToolbar);
    ORVDetachAndDelete(mTableArea);
}

template <class M>
void ORVMainWindowCompteTableDisplay_T<M>::Build()
{
    ORVMainWindow* window = this->mMainWindow;
    CPWindow* shown = WindowOf(window);
    M::SetWindow(shown);
    ORVCompte& compte = *this->ORVMainWindowCompteDisplay::mCompte;
    this->mSplitView = std::make_unique<ORVMainWindowSplitView>(*this, shown, this->mContainerView, 1, 0, 0, -1, -1,
                                                                kTableFollowsBoth, true, 2);
    Rect frame{};
    this->mSplitView->GetContainerFrame(&frame);
    mTableArea = std::make_unique<CPContainerView>(shown, this->mSplitView.get(), 2, 0, 0, -1, -1, kTableFollowsWidth);
    mToolbar = std::make_unique<CPViewToolbarView>(shown, mTableArea.get(), 21, 0, 0, -1, kTableToolbarHeight,
                                                   kTableFollowsWidth, false);
    mTable = std::make_unique<ORVMainWindowTableView>(
        this, *this, M::GetTable(), TableSettingsOf(compte), mValues.settingsID, compte.GetWindowPos(),
        compte.GetPageSetup(), M::GetTopLeft(), M::GetColumns(), M::GetRows(), shown, mTableArea.get(),
        mValues.tablePaneID, 0, kTableToolbarHeight, -1, -1, kTableFollowsBoth);
    this->mSubViewHost =
        std::make_unique<CPContainerView>(shown, this->mSplitView.get(), 4, 0, 0, -1, -1, kTableFollowsBoth);
    this->mSubViewContainer =
        std::make_unique<CPContainerView>(shown, this->mSubViewHost.get(), 5, 0, 0, -1, -1, kTableFollowsBoth);
    const long height = frame.bottom - frame.top;
    this->mSplitView->SetPosition(1, static_cast<short>(mValues.dividerAtHalf ? height / 2 : height * 2 / 3));
    mTable->ITableView();
    AddToolbarItems(*mToolbar);
    InitModule(shown);
    M::SetTableView(mTable.get());
    SelectionChanged();
}

// The currency pop-up of the toolbar sends its command to the module, which
// is this object: it must reach the module's table, never the detail shown
// below, which has a currency of its own.
template <class M>
bool ORVMainWindowCompteTableDisplay_T<M>::GetCommandState(unsigned long command, bool* enabled, bool* marked)
{
    if (command == kTableDevisesCommand)
        return M::GetCommandState(command, enabled, marked);
    return ORVMainWindowCompteDisplay_T<M>::GetCommandState(command, enabled, marked);
}

template <class M>
bool ORVMainWindowCompteTableDisplay_T<M>::DoCommand(unsigned long command)
{
    if (command == kTableDevisesCommand)
        return M::DoCommand(command);
    return ORVMainWindowCompteDisplay_T<M>::DoCommand(command);
}

// Toolbar -----------------------------------------------------------------------------

template <class M>
void ORVMainWindowCompteTableDisplay_T<M>::AddToolbarItems(CPViewToolbarView& toolbar)
{
    CPCommandHandler* handler = static_cast<M*>(this);
    if constexpr (TableDisplayHasModes<M>) {
        mLines = new ORVBilanLinesSegmentedControl(handler, nullptr, WindowOf(this->mMainWindow), &toolbar, 1, 0,
                                                   CPViewToolbarSegmentedControlTop(), 250,
                                                   CPViewToolbarSegmentedControlHeight(), kTableKeepsItsPlace, 1, 0, 0);
        toolbar.AddControl(mLines, kORVViewToolbarLeft);
        mLines->SelectDisplay(M::GetDisplayMode());
    }
    AddPeriodAndCurrencyItems(toolbar, handler, 2);
    AddTableSizesItem(toolbar, 5);
}

template <class M>
void ORVMainWindowCompteTableDisplay_T<M>::AddPeriodAndCurrencyItems(CPViewToolbarView& toolbar,
                                                                     CPCommandHandler* handler, unsigned int firstPane)
{
    const ORVPeriodAndCurrencyItems items = ORVAddPeriodAndCurrencyItems(
        toolbar, WindowOf(this->mMainWindow), handler, M::GetPeriod(), ORVCurrentUserDocument(), firstPane);
    mPeriodControl = items.period;
    mPeriodText = items.text;
    mDevises = items.devises;
    if (mDevises)
        mDevisesControl = std::make_unique<CPMenuControlController>(mDevises->GetPlatformMenuControl());
}

template <class M>
void ORVMainWindowCompteTableDisplay_T<M>::AddTableSizesItem(CPViewToolbarView& toolbar, unsigned int pane)
{
    toolbar.AddControl(ORVMakeToolbarImageButton(toolbar, WindowOf(this->mMainWindow), pane,
                                                 "vtb_table_default_presentation.tiff",
                                                 "Ajuster les colonnes et les lignes", kTableSizesCommand,
                                                 mTable.get(), nullptr),
                       kORVViewToolbarRight);
}

// Menus -------------------------------------------------------------------------------

template <class M>
void ORVMainWindowCompteTableDisplay_T<M>::InstallMenus()
{
    ORVMainWindowCompteDisplay::InstallMenus();
    mTrackingMenu = ORVInstallTableDisplayMenus(mValues.editItems, mValues.trackingMenu);
}

template <class M>
void ORVMainWindowCompteTableDisplay_T<M>::UninstallMenus()
{
    ORVUninstallTableDisplayMenus(mTrackingMenu, this->mSubViewMenu);
    ORVMainWindowCompteDisplay::UninstallMenus();
}

// State -------------------------------------------------------------------------------


template <class M>
void ORVMainWindowCompteTableDisplay_T<M>::DefaultState()
{
    if (ORVCompte* compte = this->ORVMainWindowCompteDisplay::mCompte)
        ORVApplyModuleDisplayPrefs(*compte, mValues.settingsID, *this->mSplitView);
    ORVEmptyTableSelection(mTable.get());
    PeriodChanged();
}

template <class M>
void ORVMainWindowCompteTableDisplay_T<M>::SetState(ORVDisplayState& state)
{
    if (ORVCompte* compte = this->ORVMainWindowCompteDisplay::mCompte)
        ORVApplyModuleDisplayPrefs(*compte, mValues.settingsID, *this->mSplitView);
    ORVRestoreTablePlace(mTable.get(), state);
    PeriodChanged();
}

template <class M>
ORVDisplayState* ORVMainWindowCompteTableDisplay_T<M>::GetState()
{
    if (ORVCompte* compte = this->ORVMainWindowCompteDisplay::mCompte)
        ORVStoreModuleDisplayPrefs(*compte, mValues.settingsID, *this->mSplitView);
    auto state = std::make_unique<ORVDisplayState>();
    ORVStoreTablePlace(mTable.get(), *state);
    return state.release();
}

template <class M>
void ORVMainWindowCompteTableDisplay_T<M>::PeriodChanged()
{
    M::PeriodChanged();
    if (mPeriodText)
        mPeriodText->Update();
}

template <class M>
void ORVMainWindowCompteTableDisplay_T<M>::DisplayModeChanged()
{
    if constexpr (TableDisplayHasModes<M>) {
        if (mLines)
            mLines->SelectDisplay(M::GetDisplayMode());
    }
}

// Sub-view ----------------------------------------------------------------------------

template <class M>
void ORVMainWindowCompteTableDisplay_T<M>::SelectionChanged()
{
    const short kind = ORVTableSubViewOf(mTable.get(), this->IsSubViewVisible());
    this->SetSubView(kind, kind != 0 || this->mDisplayInited);
}

template <class M>
void ORVMainWindowCompteTableDisplay_T<M>::SubViewCollapsed()
{
    SelectionChanged();
}

template <class M>
void ORVMainWindowCompteTableDisplay_T<M>::SubViewUncollapsed()
{
    // Once the pane counts as shown, so that the selection's content comes
    // back rather than the message.
    SelectionChanged();
}

template <class M>
ORVMainWindowDisplay* ORVMainWindowCompteTableDisplay_T<M>::DrillDown(short subViewID)
{
    return ORVDrillDownBelow(mTable.get(), subViewID) ? this->mNewSubDisplay : nullptr;
}

template <class M>
ORVMainWindowDisplay* ORVMainWindowCompteTableDisplay_T<M>::MakeMessage(CPContainerView& container,
                                                                        const unsigned char* text)
{
    return ORVMakeTableHint(this->mMainWindow, this->mDocumentID, container, text);
}

template <class M>
ORVMainWindowDisplay* ORVMainWindowCompteTableDisplay_T<M>::MakeSubView(short subViewID, CPContainerView& container)
{
    if (ORVMainWindowDisplay* made = DrillDown(subViewID))
        return made;
    return MakeMessage(container, nullptr);
}

template <class M>
bool ORVMainWindowCompteTableDisplay_T<M>::ViewCell(CPPlateformWindowOwnerSupervisor& supervisor, CPModelObject* model,
                                                    ORVDetailFilter& filter, DeviseCode mainCurrency,
                                                    DeviseCode currency, ListTotauxViewMode mode,
                                                    ORVWindowPosSet& positions, ORVPageSetupSet& pageSetups, bool flag)
{
    return ORVViewCellBelow({this->mNewSubViewContainer.get(), this->mNewSubDisplay, this->mSubViewMenu,
                             this->IsSubViewVisible()},
                            this->mMainWindow, this->mDocumentID, supervisor, model, filter, mainCurrency, currency,
                            mode, positions, pageSetups, flag);
}

template <class M>
bool ORVMainWindowCompteTableDisplay_T<M>::ViewHeader(CPPlateformWindowOwnerSupervisor& supervisor, CPTableView& table,
                                                      CPTableHeaderKind kind, CPGraphicType type, unsigned char* name,
                                                      ORVWindowPosSet& positions)
{
    return ORVViewHeaderBelow({this->mNewSubViewContainer.get(), this->mNewSubDisplay, this->mSubViewMenu,
                               this->IsSubViewVisible()},
                              this->mMainWindow, this->mDocumentID, supervisor, table, kind, type, name, positions);
}

template <class M>
void ORVMainWindowCompteTableDisplay_T<M>::ShowListDisplay(short display)
{
    // The window deletes this display as it switches: nothing of it is read
    // afterwards.
    if (display == 0)
        display = mValues.listDisplay;
    if (this->mMainWindow && display != 0)
        ORVShowCompteDisplay(*this->mMainWindow, *this->ORVMainWindowCompteDisplay::mCompte, display);
}

template class ORVMainWindowCompteTableDisplay_T<ORVCompteBilan>;
template class ORVMainWindowCompteTableDisplay_T<ORVCompteSubBilan>;
template class ORVMainWindowCompteTableDisplay_T<ORVCompteFiltres>;
template class ORVMainWindowCompteTableDisplay_T<ORVCompteAffectations>;
template class ORVMainWindowCompteTableDisplay_T<ORVCompteBilanCroise>;
template class ORVMainWindowCompteTableDisplay_T<ORVCompteTitres>;
