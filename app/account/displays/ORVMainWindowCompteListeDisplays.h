#pragma once
// The displays of an account's reference lists in a main window: the
// categories, assignments, cheque books, payment modes, scheduled,
// predefined and predefined split operations, transfer destinations, bank
// labels, saved selections, dictionary, securities, deals, VAT rates and
// third parties. Each object is at
// once the list (its data viewer) and the display.
//
// Most show their list under an in-view toolbar above a lower pane that
// shows the operations of the one selected record, or a hint; the bank
// labels, selections, dictionary and predefined operations and split lines
// show their list alone, with the viewer's status bar in the window's
// bottom band. One template builds them all; a table of values in the
// source says what each one differs by. The three operation lists draw
// each line in the colour of its record's category.

#include <memory>

#include "app/account/analyses/ORVCompteAffectationsListe.h"
#include "app/account/analyses/ORVCompteCategoriesListe.h"
#include "app/account/displays/ORVListeDisplayParts.h"
#include "app/account/displays/ORVMainWindowCompteDisplay.h"
#include "app/account/settings/ORVCompteListes.h"
#include "app/business/parties/ORVCompteTiersListes.h"
#include "app/business/vat/ORVCompteTauxTVAListe.h"

class CPViewToolbarView;
class ORVMainWindowRegistry;
struct ORVCompteListeDisplayValues;

template <class L>
class ORVMainWindowCompteListeDisplay_T : public L, public ORVMainWindowCompteDisplay_T<L> {
public:
    static constexpr short kMessageSubView = 0;
    static constexpr short kDetailSubView = 1;

    // Builds the panes, the toolbar and the list's lines; the lower pane,
    // when the list has one, shows the hint.
    ORVMainWindowCompteListeDisplay_T(ORVMainWindow* window, short documentID, short displayID,
                                      CPContainerView* container, ORVCompte& compte);
    // The status bar, the corner and the list go before the list module.
    ~ORVMainWindowCompteListeDisplay_T() override;
    // The display leaves the window: the list ends (its columns, sort and
    // page setup written).
    void DisplayEnding() override { L::Ending(); }

    using ORVMainWindowCompteDisplay_T<L>::GetCommandState;
    using ORVMainWindowCompteDisplay_T<L>::DoCommand;
    using ORVMainWindowCompteDisplay_T<L>::HandleKeyDown;
    using ORVMainWindowCompteDisplay_T<L>::GetName;

    // The four buttons to the list, the extra one when the list has one,
    // then "Présentation d'origine" on the right to the list view.
    void AddToolbarItems(CPViewToolbarView& toolbar) override;
    // "Édition" from description 9201, the list's menu 9200 (titled after
    // the list) before menu 3.
    void InstallMenus() override;
    void UninstallMenus() override;
    // The lower pane follows the one selected record: its operations when
    // it changes, the hint when no single record is selected.
    void UserSelectionChanged() override;
    ORVMainWindowDisplay* MakeSubView(short subViewID, CPContainerView& container) override;
    // The saved divider (at least 50) and hidden lower pane; the single
    // pane lists read their record and apply nothing.
    void DefaultState() override;
    // The same, then the list's scroll position and selection.
    void SetState(ORVDisplayState& state) override;
    // Writes the record (the defaults for a single pane list), then the
    // list's scroll position and selection into a new state.
    ORVDisplayState* GetState() override;
    // The operation lists colour each line after its record's category.
    void SetStyle(CPGraphicEnv* env, unsigned int index) override;

    short GetSelectedRecord() const { return mSelected; }
    CPViewToolbarView* GetToolbar() const { return mPanes.GetToolbar(); }
    CPDataViewerListView* GetListView() const { return mPanes.GetList(); }
    CPDataViewerBottomView* GetStatusBar() const { return mPanes.GetStatusBar(); }
    long GetParametersMenu() const { return mParametersMenu; }
    const ORVCompteListeDisplayValues& GetValues() const { return mValues; }

private:
    ORVListeDisplayPanes::ListMaker ListMaker(CPPaneContainer* window);
    // The one record the list's selection holds, 0 for none.
    short SelectedRecord();

    const ORVCompteListeDisplayValues& mValues;
    ORVListeDisplayPanes mPanes;
    short mSelected = 0;
    long mParametersMenu = 0;
};

// The display classes, one for each list, with its display id.
template <class L, short DisplayID>
class ORVMainWindowCompteListeKindDisplay_T : public ORVMainWindowCompteListeDisplay_T<L> {
public:
    static constexpr short kDisplayID = DisplayID;
    ORVMainWindowCompteListeKindDisplay_T(ORVMainWindow* window, short documentID, short displayID,
                                          CPContainerView* container, ORVCompte& compte)
        : ORVMainWindowCompteListeDisplay_T<L>(window, documentID, displayID, container, compte)
    {
    }
};

// The window itself goes to the register when the account stops holding
// securities while they show.
using ORVMainWindowCompteTitresDisplay = ORVMainWindowCompteListeKindDisplay_T<ORVCompteTitresListe, 2401>;
using ORVMainWindowCompteCategoriesDisplay = ORVMainWindowCompteListeKindDisplay_T<ORVCompteCategoriesListe, 2902>;
using ORVMainWindowCompteAffectationsDisplay =
    ORVMainWindowCompteListeKindDisplay_T<ORVCompteAffectationsListe, 2903>;
using ORVMainWindowCompteChequiersDisplay = ORVMainWindowCompteListeKindDisplay_T<ORVCompteChequiersListe, 2904>;
using ORVMainWindowCompteModesDisplay = ORVMainWindowCompteListeKindDisplay_T<ORVCompteModesListe, 2905>;
using ORVMainWindowCompteOpAutomatiquesDisplay = ORVMainWindowCompteListeKindDisplay_T<ORVCompteOpAutosListe, 2906>;
using ORVMainWindowCompteOpPredefiniesDisplay = ORVMainWindowCompteListeKindDisplay_T<ORVCompteOpPredsListe, 2907>;
using ORVMainWindowCompteSousOpPredefiniesDisplay =
    ORVMainWindowCompteListeKindDisplay_T<ORVCompteSousOpPredsListe, 2908>;
using ORVMainWindowCompteLibellesBancairesDisplay =
    ORVMainWindowCompteListeKindDisplay_T<ORVCompteLibelleBancaireListe, 2910>;
using ORVMainWindowCompteSelectionsDisplay = ORVMainWindowCompteListeKindDisplay_T<ORVCompteSelectionsListe, 2911>;
using ORVMainWindowCompteDicoDisplay = ORVMainWindowCompteListeKindDisplay_T<ORVCompteDicoListe, 2912>;
using ORVMainWindowCompteAffairesDisplay = ORVMainWindowCompteListeKindDisplay_T<ORVCompteAffairesListe, 2920>;
using ORVMainWindowCompteTauxTVADisplay = ORVMainWindowCompteListeKindDisplay_T<ORVCompteTauxTVAListe, 2921>;
using ORVMainWindowCompteTiersDisplay = ORVMainWindowCompteListeKindDisplay_T<ORVCompteTiersListe, 2922>;

// The destinations also answer 959, "Réparer", on every face: always
// enabled, it merges the account's duplicated transfer targets, asking and
// telling nothing.
class ORVMainWindowCompteDestinationsDisplay : public ORVMainWindowCompteListeDisplay_T<ORVCompteDestinationsListe> {
public:
    static constexpr short kDisplayID = 2909;
    static constexpr unsigned long kRepairCommand = 959;

    ORVMainWindowCompteDestinationsDisplay(ORVMainWindow* window, short documentID, short displayID,
                                           CPContainerView* container, ORVCompte& compte);

    bool GetCommandState(unsigned long command, bool* enabled, bool* marked) override;
    bool DoCommand(unsigned long command) override;
};

// Displays 2401, 2902 to 2912 and 2920 to 2922.
void ORVRegisterCompteListeDisplays(ORVMainWindowRegistry& registry);
