/*
 * Joins an account's analysis modules to the shared table display, which does the layout and the
 * choice of sub-view. Build hands over the account's settings and the values of the display kind.
 * The overrides then supply what depends on an account: where the layout is stored, which group
 * gives the currencies, and how to jump to a list display. Commands normally go through the
 * account display, with the currency command sent straight to the module. Modules with display
 * modes also get a lines control, which DisplayModeChanged keeps in step.
 */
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
#include "app/account/treasury/ORVCompteTitres.h"
#include "app/account/treasury/ORVCompteTitresTable.h"
#include "app/application/ORVDocumentInterfaces.h"
#include "app/application/ORVResourceSets.h"
#include "app/details/ORVDetailDisplayParts.h"
#include "app/displays/ORVDisplayDetails.h"
#include "app/displays/ORVMainWindowTableDisplayDefs.h"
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

constexpr long kTableKeepsItsPlace = 12;
constexpr short kTableToolbarHeight = 34;

// The balance sheets and filters show their lines in one of several modes;
// the portfolio has none.
template <class M>
concept TableDisplayHasModes = requires(M& module) { module.GetDisplayMode(); };

ORV3Compte* StoredCompte(ORVCompte* compte)
{
    // Gives null for an account of another kind as well as for a null pointer, so the result must
    // be tested.
    return dynamic_cast<ORV3Compte*>(compte);
}

// The account's table settings; an account kept in memory only keeps them
// in a set of its own for the display's life.
CPResourceSet_T<CPTableDisplayInfos>& TableSettingsOf(ORVCompte& compte)
{
    if (ORV3Compte* stored = StoredCompte(&compte))
        return stored->GetTablePrefs();
    // Both statics are built at the first call that gets here and live until the program ends. The
    // storage comes first because the set is built on it, and for the same reason it is destroyed
    // last.
    static CPMemoryResourceStorage storage;
    static ORVTablePrefsSet unsaved(storage);
    return unsaved;
}

}  // namespace

// Needs a non-null mCompte, which is dereferenced at once. The two numbers chosen by dividerAtHalf
// are a fraction, 1/2 or else 2/3: of a height of 600 the table gets 300 or 400.
template <class M>
void ORVMainWindowCompteTableDisplay_T<M>::Build()
{
    ORVCompte& compte = *this->ORVMainWindowCompteDisplay::mCompte;
    Table::Build({TableSettingsOf(compte), compte.GetWindowPos(), compte.GetPageSetup(), mValues.tablePaneID,
                  kTableToolbarHeight, mValues.dividerAtHalf ? 1 : 2, mValues.dividerAtHalf ? 2 : 3, false,
                  mValues.monthsAcross});
}

// The currency pop-up of the toolbar sends its command to the module, which
// is this object: it must reach the module's table, never the detail shown
// below, which has a currency of its own.
template <class M>
bool ORVMainWindowCompteTableDisplay_T<M>::GetCommandState(unsigned long command, bool* enabled, bool* marked)
{
    // The qualified call is not dispatched virtually: it runs the module's version, without coming
    // back to this override or passing through the account display.
    if (command == kTableDevisesCommand)
        return M::GetCommandState(command, enabled, marked);
    return ORVMainWindowCompteDisplay_T<M>::GetCommandState(command, enabled, marked);
}

template <class M>
bool ORVMainWindowCompteTableDisplay_T<M>::DoCommand(unsigned long command)
{
    // Must single out the same command as GetCommandState, so that the part which reports a
    // command's state is also the one that carries it out.
    if (command == kTableDevisesCommand)
        return M::DoCommand(command);
    return ORVMainWindowCompteDisplay_T<M>::DoCommand(command);
}

// Toolbar -----------------------------------------------------------------------------

template <class M>
void ORVMainWindowCompteTableDisplay_T<M>::AddToolbarItems(CPViewToolbarView& toolbar)
{
    CPCommandHandler* handler = static_cast<M*>(this);
    // Decided at compile time, because the calls to GetDisplayMode would not compile for a module
    // that lacks it. For such a module mLines stays null.
    if constexpr (TableDisplayHasModes<M>) {
        mLines = new ORVBilanLinesSegmentedControl(handler, nullptr, this->ShownWindow(), &toolbar, 1, 0,
                                                   CPViewToolbarSegmentedControlTop(), 250,
                                                   CPViewToolbarSegmentedControlHeight(), kTableKeepsItsPlace, 1, 0, 0);
        toolbar.AddControl(mLines, kORVViewToolbarLeft);
        mLines->SelectDisplay(M::GetDisplayMode());
    }
    // Numbering starts at 2 whether or not the lines control took 1. The period, its text and the
    // currency come before the sizes item, which has 5.
    this->AddPeriodAndCurrencyItems(toolbar, handler, 2);
    this->AddTableSizesItem(toolbar, 5);
}

// State -------------------------------------------------------------------------------

template <class M>
void ORVMainWindowCompteTableDisplay_T<M>::ApplyModulePrefs()
{
    if (ORVCompte* compte = this->ORVMainWindowCompteDisplay::mCompte)
        ORVApplyModuleDisplayPrefs(*compte, mValues.settingsID, *this->mSplitView);
}

template <class M>
void ORVMainWindowCompteTableDisplay_T<M>::StoreModulePrefs()
{
    if (ORVCompte* compte = this->ORVMainWindowCompteDisplay::mCompte)
        ORVStoreModuleDisplayPrefs(*compte, mValues.settingsID, *this->mSplitView);
}

template <class M>
ORVUserDocumentInterface* ORVMainWindowCompteTableDisplay_T<M>::CurrencyGroup()
{
    return ORVCurrentUserDocument();
}

template <class M>
void ORVMainWindowCompteTableDisplay_T<M>::DisplayModeChanged()
{
    if constexpr (TableDisplayHasModes<M>) {
        // The control is missing until AddToolbarItems has run. A mode change before that is not
        // lost, since AddToolbarItems selects the current mode when it makes the control.
        if (mLines)
            mLines->SelectDisplay(M::GetDisplayMode());
    }
}

// Sub-view ----------------------------------------------------------------------------

template <class M>
void ORVMainWindowCompteTableDisplay_T<M>::SelectionChanged()
{
    this->ChooseSubView();
}

template <class M>
ORVMainWindowDisplay* ORVMainWindowCompteTableDisplay_T<M>::MakeMessage(CPContainerView& container,
                                                                        const unsigned char* text)
{
    return ORVMakeTableHint(this->mMainWindow, this->mDocumentID, container, text);
}

template <class M>
void ORVMainWindowCompteTableDisplay_T<M>::ShowListDisplay(short display)
{
    // The window deletes this display as it switches: nothing of it is read
    // afterwards.
    if (display == 0)
        display = mValues.listDisplay;
    // A display still at zero here means that neither the caller nor mValues names one, and
    // nothing is shown.
    if (this->mMainWindow && display != 0)
        ORVShowCompteDisplay(*this->mMainWindow, *this->ORVMainWindowCompteDisplay::mCompte, display);
}

// The shared part of each, then each.
template class ORVMainWindowTableDisplay_T<ORVCompteBilan, ORVMainWindowCompteDisplay_T<ORVCompteBilan>>;
template class ORVMainWindowTableDisplay_T<ORVCompteSubBilan, ORVMainWindowCompteDisplay_T<ORVCompteSubBilan>>;
template class ORVMainWindowTableDisplay_T<ORVCompteFiltres, ORVMainWindowCompteDisplay_T<ORVCompteFiltres>>;
template class ORVMainWindowTableDisplay_T<ORVCompteAffectations, ORVMainWindowCompteDisplay_T<ORVCompteAffectations>>;
template class ORVMainWindowTableDisplay_T<ORVCompteBilanCroise, ORVMainWindowCompteDisplay_T<ORVCompteBilanCroise>>;
template class ORVMainWindowTableDisplay_T<ORVCompteTitres, ORVMainWindowCompteDisplay_T<ORVCompteTitres>>;

// The member functions are defined in this source file and not in the header, so other sources can
// link only with the modules instantiated here. A further module needs a line in both groups.
template class ORVMainWindowCompteTableDisplay_T<ORVCompteBilan>;
template class ORVMainWindowCompteTableDisplay_T<ORVCompteSubBilan>;
template class ORVMainWindowCompteTableDisplay_T<ORVCompteFiltres>;
template class ORVMainWindowCompteTableDisplay_T<ORVCompteAffectations>;
template class ORVMainWindowCompteTableDisplay_T<ORVCompteBilanCroise>;
template class ORVMainWindowCompteTableDisplay_T<ORVCompteTitres>;
