/*
 * Puts the table display together and keeps its lower pane in step with the table. Build makes the
 * panes from the outside in, then the table, the strip's items and the module, and ends with a
 * first SelectionChanged. From then on a change of selection, or the collapsing or reopening of
 * the lower pane, leads back to ChooseSubView, and MakeSubView supplies the drill-down or the
 * hint. The pointers to the strip's controls are borrowed from the toolbar, so they are cleared
 * before it is deleted.
 */
#pragma once
// The definitions of ORVMainWindowTableDisplay_T, for the sources that
// instantiate it (the account's and the group's table displays).

#include "app/displays/ORVMainWindowTableDisplay.h"
#include "app/displays/ORVTableSubViews.h"
#include "app/mainwindow/ORVDisplayState.h"
#include "app/mainwindow/ORVDisplayToolbarControls.h"
#include "app/mainwindow/ORVMainWindow.h"
#include "app/mainwindow/ORVMainWindowDisplay.h"
#include "app/mainwindow/ORVPaneRelease.h"
#include "framework/core/CPException.h"
#include "framework/core/CPMenuBar.h"
#include "framework/ui/CPButtons.h"
#include "framework/ui/CPMenuControls.h"
#include "framework/ui/CPView.h"
#include "framework/ui/CPViewToolbarView.h"
#include "framework/ui/CPWindow.h"


namespace ORVTableDisplayLayout {

constexpr long kFollowsBoth = 48;
constexpr long kFollowsWidth = 16;
constexpr short kStripHeight = 34;
constexpr unsigned long kSizesCommand = 909;

}  // namespace ORVTableDisplayLayout

template <class M, class D>
ORVMainWindowTableDisplay_T<M, D>::~ORVMainWindowTableDisplay_T()
{
    // The members of the derived display are already destroyed when this body runs. One whose
    // settings the table reads must therefore have made this call in its own destructor; here it
    // serves the others.
    ReleaseTableParts();
}

template <class M, class D>
void ORVMainWindowTableDisplay_T<M, D>::ModuleEnding()
{
    CPFirstFailure writes;
    writes.Try([this] { M::ModuleEnding(); });
    // There is no table until Build has made it; the module's ending then runs alone.
    if (mTable)
        writes.Try([this] { mTable->Ending(); });
    writes.Rethrow();
}

// The order follows who points to whom. The module forgets the table before the table is deleted,
// the currency controller goes before the button whose platform control it was built on, and the
// table area goes last because the table and the strip are laid out in it.
template <class M, class D>
void ORVMainWindowTableDisplay_T<M, D>::ReleaseTableParts()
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
    ORVDetachAndDelete(mTableArea);
}

template <class M, class D>
CPWindow* ORVMainWindowTableDisplay_T<M, D>::ShownWindow() const
{
    return this->mMainWindow ? this->mMainWindow->GetWindow() : nullptr;
}

// To be called from the derived constructor's body: AddBars, InitModule, CurrencyGroup and
// SelectionChanged are virtual, and during this template's own constructor the derived versions
// could not be reached.
template <class M, class D>
void ORVMainWindowTableDisplay_T<M, D>::Build(const TablePlace& place)
{
    namespace layout = ORVTableDisplayLayout;
    mMonthsAcross = place.monthsAcross;
    CPWindow* shown = ShownWindow();
    M::SetWindow(shown);
    this->mSplitView = std::make_unique<ORVMainWindowSplitView>(*this, shown, this->mContainerView, 1, 0, 0, -1, -1,
                                                                layout::kFollowsBoth, true, 2);
    Rect frame{};
    this->mSplitView->GetContainerFrame(&frame);
    const long height = frame.bottom - frame.top;
    // Multiplied before dividing, since dividerPart / dividerWhole alone would truncate to 0 in
    // integers. A height of 600 with 2 and 3 gives 1200 / 3 = 400. dividerWhole must not be 0.
    const long share = height * place.dividerPart / place.dividerWhole;
    mTableArea = std::make_unique<CPContainerView>(shown, this->mSplitView.get(), 2, 0, 0, -1,
                                                   place.areaInstead ? share : -1, layout::kFollowsWidth);
    mToolbar = std::make_unique<CPViewToolbarView>(shown, mTableArea.get(), 21, 0, 0, -1, layout::kStripHeight,
                                                   layout::kFollowsWidth, false);
    AddBars(shown);
    // Made after the display's bars and placed at place.top, which has to leave room for them and
    // the strip. The table's corner, columns and rows are those the module gives at this moment,
    // before InitModule.
    mTable = std::make_unique<ORVMainWindowTableView>(this, *this, M::GetTable(), place.settings, mMenus.settingsID,
                                                      place.positions, place.pageSetups, M::GetTopLeft(),
                                                      M::GetColumns(), M::GetRows(), shown, mTableArea.get(),
                                                      place.paneID, 0, place.top, -1, -1, layout::kFollowsBoth);
    this->mSubViewHost =
        std::make_unique<CPContainerView>(shown, this->mSplitView.get(), 4, 0, 0, -1, -1, layout::kFollowsBoth);
    this->mSubViewContainer =
        std::make_unique<CPContainerView>(shown, this->mSubViewHost.get(), 5, 0, 0, -1, -1, layout::kFollowsBoth);
    // The position is a short, so the share must stay within 32767. With areaInstead the share has
    // already gone into the height of the table area.
    if (!place.areaInstead)
        this->mSplitView->SetPosition(1, static_cast<short>(share));
    mTable->ITableView();
    // Through the display: the derived display's strip.
    static_cast<ORVMainWindowDisplay&>(*this).AddToolbarItems(*mToolbar);
    // The module is initialised before it is given the table view. SelectionChanged comes last
    // because it needs the table, the split view and the sub-view's containers.
    InitModule(shown);
    M::SetTableView(mTable.get());
    SelectionChanged();
}

// The strip -------------------------------------------------------------------------------

template <class M, class D>
void ORVMainWindowTableDisplay_T<M, D>::AddPeriodAndCurrencyItems(CPViewToolbarView& toolbar, CPCommandHandler* handler,
                                                                  ORVPeriodAndCurrencyPanes panes)
{
    // All three results may be read later through the members, but the strip holds the controls.
    // Without a currency group there is no pop-up, mDevises stays null and GetDeviseMenuControl
    // answers null.
    const ORVPeriodAndCurrencyItems items =
        ORVAddPeriodAndCurrencyItems(toolbar, ShownWindow(), handler, M::GetPeriod(), CurrencyGroup(), panes);
    mPeriodControl = items.period;
    mPeriodText = items.text;
    mDevises = items.devises;
    if (mDevises)
        mDevisesControl = std::make_unique<CPMenuControlController>(mDevises->GetPlatformMenuControl());
}

template <class M, class D>
void ORVMainWindowTableDisplay_T<M, D>::AddTableSizesItem(CPViewToolbarView& toolbar, unsigned int pane)
{
    // The command goes to the table itself, so mTable must exist when the strip is filled; Build
    // makes it before calling AddToolbarItems.
    toolbar.AddControl(ORVMakeToolbarImageButton(toolbar, ShownWindow(), pane, "vtb_table_default_presentation.tiff",
                                                 "Ajuster les colonnes et les lignes",
                                                 ORVTableDisplayLayout::kSizesCommand, mTable.get(), nullptr),
                       kORVViewToolbarRight);
}

template <class M, class D>
void ORVMainWindowTableDisplay_T<M, D>::PeriodChanged()
{
    // The module comes first, so that the text is refreshed from the new period. A display that
    // added no period items has no text.
    M::PeriodChanged();
    if (mPeriodText)
        mPeriodText->Update();
}

// Menus -----------------------------------------------------------------------------------

template <class M, class D>
void ORVMainWindowTableDisplay_T<M, D>::InstallMenus()
{
    D::InstallMenus();
    mDisplayMenu = ORVInstallTableDisplayMenus(mMenus.editItems, mMenus.displayMenu);
}

template <class M, class D>
void ORVMainWindowTableDisplay_T<M, D>::UninstallMenus()
{
    // Undone in the reverse order of InstallMenus: the menus of the table and the sub-view first,
    // then those of D.
    ORVUninstallTableDisplayMenus(mDisplayMenu, this->mSubViewMenu);
    D::UninstallMenus();
}

// State -----------------------------------------------------------------------------------

template <class M, class D>
void ORVMainWindowTableDisplay_T<M, D>::DefaultState()
{
    ApplyModulePrefs();
    ORVEmptyTableSelection(mTable.get());
    PeriodChanged();
    // Scrolled last, once the selection is emptied and the module has handled its period.
    if (mMonthsAcross)
        ORVShowCurrentMonth(mTable.get(), M::GetPeriod());
}

template <class M, class D>
void ORVMainWindowTableDisplay_T<M, D>::SetState(ORVDisplayState& state)
{
    // No scroll to the current month here, even with months across: the place kept in the state
    // prevails.
    ApplyModulePrefs();
    ORVRestoreTablePlace(mTable.get(), state);
    PeriodChanged();
}

template <class M, class D>
ORVDisplayState* ORVMainWindowTableDisplay_T<M, D>::GetState()
{
    StoreModulePrefs();
    // Held by a unique_ptr while it is filled, so that an exception frees it; the caller then owns
    // the released state.
    auto state = std::make_unique<ORVDisplayState>();
    ORVStoreTablePlace(mTable.get(), *state);
    return state.release();
}

// The sub-view ----------------------------------------------------------------------------

template <class M, class D>
void ORVMainWindowTableDisplay_T<M, D>::ChooseSubView()
{
    // Kind 0 stands for the hint. The second argument is false only for the hint while
    // mDisplayInited is not yet set, as can happen in the call from Build.
    const short kind = ORVTableSubViewOf(mTable.get(), this->IsSubViewVisible());
    this->SetSubView(kind, kind != 0 || this->mDisplayInited);
}

template <class M, class D>
void ORVMainWindowTableDisplay_T<M, D>::SubViewCollapsed()
{
    // Through SelectionChanged rather than ChooseSubView, so that what the derived display adds to
    // it runs too.
    SelectionChanged();
}

template <class M, class D>
void ORVMainWindowTableDisplay_T<M, D>::SubViewUncollapsed()
{
    // Once the pane counts as shown, so that the selection's content comes
    // back rather than the hint.
    SelectionChanged();
}

template <class M, class D>
ORVMainWindowDisplay* ORVMainWindowTableDisplay_T<M, D>::DrillDown(short subViewID)
{
    // The drill-down only answers whether it succeeded; the display itself is picked up from
    // mNewSubDisplay.
    return ORVDrillDownBelow(mTable.get(), subViewID) ? this->mNewSubDisplay : nullptr;
}

template <class M, class D>
ORVMainWindowDisplay* ORVMainWindowTableDisplay_T<M, D>::MakeSubView(short subViewID, CPContainerView& container)
{
    if (ORVMainWindowDisplay* made = DrillDown(subViewID))
        return made;
    return ORVMakeTableHint(this->mMainWindow, this->mDocumentID, container);
}

template <class M, class D>
bool ORVMainWindowTableDisplay_T<M, D>::ViewCell(CPPlateformWindowOwnerSupervisor& supervisor, CPModelObject* model,
                                                 ORVDetailFilter& filter, DeviseCode mainCurrency, DeviseCode currency,
                                                 ListTotauxViewMode mode, ORVWindowPosSet& positions,
                                                 ORVPageSetupSet& pageSetups, bool flag)
{
    // The braces gather the new sub-view's container, display and menu with the pane's visibility,
    // the same four that ViewHeader passes.
    return ORVViewCellBelow(
        {this->mNewSubViewContainer.get(), this->mNewSubDisplay, this->mSubViewMenu, this->IsSubViewVisible()},
        this->mMainWindow, this->mDocumentID, supervisor, model, filter, mainCurrency, currency, mode, positions,
        pageSetups, flag);
}

template <class M, class D>
bool ORVMainWindowTableDisplay_T<M, D>::ViewHeader(CPPlateformWindowOwnerSupervisor& supervisor, CPTableView& table,
                                                   CPTableHeaderKind kind, CPGraphicType type, unsigned char* name,
                                                   ORVWindowPosSet& positions)
{
    return ORVViewHeaderBelow(
        {this->mNewSubViewContainer.get(), this->mNewSubDisplay, this->mSubViewMenu, this->IsSubViewVisible()},
        this->mMainWindow, this->mDocumentID, supervisor, table, kind, type, name, positions);
}
