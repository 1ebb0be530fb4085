/*
 * Supplies the group's side of a table display: the settings, layout record, window positions and
 * currencies that the shared table base works with. The derived constructor calls Build, which
 * picks the table settings and hands them to Table::Build with the display's values. Commands take
 * the group display's routing, while keys go straight to the module M. A selection change picks
 * the sub-view first and then reaches the module, and reopening the sub-view takes the same path.
 */
#pragma once
// The definitions of ORVMainWindowGroupeTableDisplay_T, for the sources
// that instantiate it (the group's budget and filters, the business
// tables).

#include "app/displays/ORVMainWindowTableDisplayDefs.h"
#include "app/group/window/ORVMainWindowGroupeTableDisplay.h"
#include "app/account/displays/ORVCompteDisplaySettings.h"
#include "app/application/ORVResourceSets.h"
#include "app/details/ORVDetailDisplayParts.h"
#include "app/displays/ORVMainWindowTableDisplayDefs.h"
#include "app/displays/ORVTableSubViews.h"
#include "app/files/ORV3UserPreferences.h"
#include "app/group/document/ORVUserPreferences.h"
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

// Only passes the arguments on and keeps the values; no pane or table exists until Build runs.
// Build is left to the derived constructor because a virtual call made from here would not reach
// the derived display's overrides. The group is held by reference and must outlive the display.
template <class M>
template <class... ModuleArgs>
ORVMainWindowGroupeTableDisplay_T<M>::ORVMainWindowGroupeTableDisplay_T(const ORVGroupeTableDisplayValues& values,
                                                                        ORVMainWindow* window, short documentID,
                                                                        short displayID, CPContainerView* container,
                                                                        ORVUserPreferences& group,
                                                                        ModuleArgs&&... moduleArgs)
    : Table({values.settingsID, values.editItems, values.displayMenu}, window, documentID, displayID, container, group,
            std::forward<ModuleArgs>(moduleArgs)...),
      mValues(values),
      mGroupe(group)
{
    // The window owns the display: it goes with the window's display,
    // which the window lets go before the group closes.
    group.RemoveLifeDependant(this);
}

// The table goes before the settings of the display's own it reads.
template <class M>
ORVMainWindowGroupeTableDisplay_T<M>::~ORVMainWindowGroupeTableDisplay_T()
{
    // Members of this class are destroyed before those of its base, so the display's own settings
    // would go while the base still held the table that refers to them. Releasing the table here
    // restores the needed order.
    this->ReleaseTableParts();
}

template <class M>
void ORVMainWindowGroupeTableDisplay_T<M>::Build()
{
    // A group kept in memory only keeps its table settings in a set of the
    // display's own.
    CPResourceSet_T<CPTableDisplayInfos>* settings = nullptr;
    // A group of this type lends its stored set, which it goes on owning, and the display
    // allocates nothing.
    if (auto* stored = dynamic_cast<ORV3UserPreferences*>(&mGroupe)) {
        settings = &stored->GetTablePrefs();
    } else {
        // The set is built on the storage, so the storage comes first. It is also declared first
        // in the class and is therefore destroyed after the set.
        mOwnSettingsStorage = std::make_unique<CPMemoryResourceStorage>();
        mOwnSettings = std::make_unique<ORVTablePrefsSet>(*mOwnSettingsStorage);
        settings = mOwnSettings.get();
    }
    // Both branches have set the settings pointer, so it can be dereferenced. With the default
    // parts 1 and 3, a height of 600 gives 200: the divider's position or, with areaInstead, the
    // height of the table area.
    Table::Build({*settings, mGroupe.GetWindowPos(), mGroupe.GetPageSetup(), 1, mValues.tableTop, mValues.dividerPart,
                  mValues.dividerWhole, mValues.areaInstead, mValues.monthsAcross});
}

template <class M>
bool ORVMainWindowGroupeTableDisplay_T<M>::GetCommandState(unsigned long command, bool* enabled, bool* marked)
{
    // The qualified name switches off virtual dispatch; a plain call would come back to this
    // method without end. DoCommand below relies on the same thing.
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
ORVUserDocumentInterface* ORVMainWindowGroupeTableDisplay_T<M>::CurrencyGroup()
{
    return &mGroupe.AsUserDocument();
}

template <class M>
void ORVMainWindowGroupeTableDisplay_T<M>::AddPeriodAndCurrencyItems(CPViewToolbarView& toolbar,
                                                                     ORVPeriodAndCurrencyPanes panes)
{
    // The cast hands over this object's module part, which is what the strip's controls report to.
    Table::AddPeriodAndCurrencyItems(toolbar, static_cast<M*>(this), panes);
}

template <class M>
void ORVMainWindowGroupeTableDisplay_T<M>::DevisesChanged()
{
    // The pop-up may be absent, and the module is told either way. When it exists, its list is
    // renewed before the module reacts.
    if (this->mDevises)
        this->mDevises->LoadDevises();
    M::DevisesChanged();
}

// State -----------------------------------------------------------------------------------

template <class M>
void ORVMainWindowGroupeTableDisplay_T<M>::ApplyModulePrefs()
{
    // LayoutID falls back to settingsID when layoutID is 0: settingsID 10 with layoutID 0 uses
    // record 10, and with layoutID 20 it uses record 20. StoreModulePrefs must use the same id, or
    // a stored layout would not be found again.
    ORVApplyModuleDisplayPrefs(mGroupe.GetModuleDisplayPrefs(), mValues.LayoutID(), *this->mSplitView);
}

template <class M>
void ORVMainWindowGroupeTableDisplay_T<M>::StoreModulePrefs()
{
    // Displays with the same LayoutID write to one record, so the layout stored last replaces the
    // others'.
    ORVStoreModuleDisplayPrefs(mGroupe.GetModuleDisplayPrefs(), mValues.LayoutID(), *this->mSplitView);
}

// The sub-view ----------------------------------------------------------------------------

template <class M>
void ORVMainWindowGroupeTableDisplay_T<M>::SelectionChanged()
{
    this->ChooseSubView();
    M::SelectionChanged();
}

template <class M>
void ORVMainWindowGroupeTableDisplay_T<M>::SubViewBeingUncollapsed()
{
    // Choosing again here fits the sub-view to what is selected now. The module's SelectionChanged
    // runs too, so it must accept being told when the selection has not changed.
    SelectionChanged();
}

template <class M>
ORVMainWindowDisplay* ORVMainWindowGroupeTableDisplay_T<M>::MakeSubView(short subViewID, CPContainerView& container)
{
    // The drill-down's result is returned as it is, so a null leaves the sub-view empty instead of
    // bringing up the hint. Kinds outside 1 to 3, such as 0 or 4, go to the base even with the
    // flag set.
    if (mValues.emptyWithoutDrillDown && subViewID >= 1 && subViewID <= 3)
        return this->DrillDown(subViewID);
    return Table::MakeSubView(subViewID, container);
}
