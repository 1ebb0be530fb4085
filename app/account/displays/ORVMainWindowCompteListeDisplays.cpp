/*
 * Builds an account's fifteen reference-list displays, from securities to third parties, out of
 * one template and one table. The template joins a list module L to a main-window display. The
 * table row found by display id supplies the toolbar texts, menu title, pane numbers and the
 * functions that make the list view, the detail filter and the line colours. A row with a filter
 * maker gets a split view, where a selection change leads through SetSubView to MakeSubView and
 * the record's operations, or to a hint. A row without one gets the list alone.
 */
#include "app/account/displays/ORVMainWindowCompteListeDisplays.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "app/account/analyses/ORVCompteAffectationFilters.h"
#include "app/account/displays/ORVCompteDisplayJumps.h"
#include "app/account/displays/ORVCompteDisplaySettings.h"
#include "app/account/displays/ORVCompteDisplays.h"
#include "app/account/settings/ORVCompteListViews.h"
#include "app/application/ORVDocumentInterfaces.h"
#include "app/application/ORVResourceSets.h"
#include "app/details/ORVCompteDetailFilters.h"
#include "app/displays/ORVDisplayDetails.h"
#include "app/displays/ORVSubDisplays.h"
#include "app/files/ORV3Compte.h"
#include "app/group/document/ORVGroupAccess.h"
#include "app/mainwindow/ORVDisplayState.h"
#include "app/mainwindow/ORVDisplayToolbarControls.h"
#include "app/mainwindow/ORVMainWindow.h"
#include "app/mainwindow/ORVMainWindowRegistry.h"
#include "app/mainwindow/ORVPaneRelease.h"
#include "app/records/ORVCategorie.h"
#include "app/records/ORVDisplayPrefs.h"
#include "app/records/ORVOperationAuto.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPMenuBar.h"
#include "framework/core/CPStringUtils.h"
#include "framework/drawing/CPGraphicEnv.h"
#include "framework/lists/CPDataViewerViews.h"
#include "framework/ui/CPButtons.h"
#include "framework/ui/CPView.h"
#include "framework/ui/CPViewToolbarView.h"
#include "framework/ui/CPWindow.h"

// What one reference-list display differs by.
struct ORVCompteListeDisplayValues {
    using ListMaker = std::unique_ptr<CPDataViewerListView> (*)(ORVUserPreferences* group, ORVCompte& compte,
                                                                CPDataViewer& viewer, CPPaneContainer* window,
                                                                CPPane* parent, unsigned int paneID, long top,
                                                                CPListHeader* header);
    using FilterMaker = std::unique_ptr<ORVDetailFilter> (*)(ORVCompte& compte, short record);
    using CategorieOf = short (*)(CPResourceSet& set, short record);
    using Button = ORVListeButton;

    // The key ListeValues searches by; it has to match the id under which the display class is
    // registered, or the lookup ends on the first row.
    short displayID;
    const char* addToolTip;
    const char* deleteToolTip;
    const char* editToolTip;
    // The command travels to the toolbar with the image and the tooltip, so the display or its
    // list module has to answer it: kRepairCommand, for one, is handled by the destinations
    // display below.
    Button extra;            // a fifth button on the left, none without image
    const char* menuTitle;   // of menu 9200
    // These numbers do not tell a split display from a single pane: 2401 and 2906 split with panes
    // 1 and 2, while the other splitting rows use 21 and 22. The choice rests on makeFilter alone.
    unsigned int toolbarPane;  // in the upper pane (or the container)
    unsigned int listPane;
    // Called with a group that may be null, so a maker has to cope with an account opened outside
    // a group.
    ListMaker makeList;
    FilterMaker makeFilter;  // null: the list alone, in a single pane
    CategorieOf categorieOf;  // null: lines in the list's own colours
};

namespace {

// Passed to every list view made here, whichever maker is used, so that the views share one way of
// following their parent's size.
constexpr long kListeFollowsBoth = 48;
constexpr short kListeParametersMenu = 9200;
constexpr short kListeEditItems = 9201;
// Shown in the lower pane of the split displays while no record's operations can be shown there.
constexpr const char* kListeHint = "Cliquez sur une ligne pour voir les opérations associées.";

// The list views. Those that name the group's colours need the group; an
// account opened without one shows the plain list.
template <class View>
std::unique_ptr<CPDataViewerListView> CompteView(ORVUserPreferences*, ORVCompte& compte, CPDataViewer& viewer,
                                                 CPPaneContainer* window, CPPane* parent, unsigned int paneID,
                                                 long top, CPListHeader* header)
{
    // The group parameter is ignored; it is there so that this function has the ListMaker
    // signature and can stand in the table beside the makers that need the group. The top comes
    // from the caller, which knows what lies above the list.
    return std::make_unique<View>(compte, viewer, window, parent, paneID, 0, top, -1, -1, kListeFollowsBoth, header);
}

// For views that take both the group and the account. The group is dereferenced only after the
// null test, and the plain view used instead works on the same viewer, pane number and header, so
// the rest of the display does not notice the difference.
template <class View>
std::unique_ptr<CPDataViewerListView> GroupCompteView(ORVUserPreferences* group, ORVCompte& compte,
                                                      CPDataViewer& viewer, CPPaneContainer* window, CPPane* parent,
                                                      unsigned int paneID, long top, CPListHeader* header)
{
    if (!group)
        return CompteView<ORVCompteDataListView>(group, compte, viewer, window, parent, paneID, top, header);
    return std::make_unique<View>(*group, compte, viewer, window, parent, paneID, 0, top, -1, -1, kListeFollowsBoth,
                                  header);
}

// The views made over the group alone.
template <class View>
std::unique_ptr<CPDataViewerListView> GroupOnlyView(ORVUserPreferences* group, ORVCompte& compte,
                                                    CPDataViewer& viewer, CPPaneContainer* window, CPPane* parent,
                                                    unsigned int paneID, long top, CPListHeader* header)
{
    if (!group)
        return CompteView<ORVCompteDataListView>(group, compte, viewer, window, parent, paneID, top, header);
    // The account is left out here because these views read the group's records; it is still a
    // parameter, since the fallback above is built over the account.
    return std::make_unique<View>(*group, viewer, window, parent, paneID, 0, top, -1, -1, kListeFollowsBoth, header);
}

// The detail filters of a record's operations.
template <class Filter>
std::unique_ptr<ORVDetailFilter> RecordFilter(ORVCompte& compte, short record)
{
    // Fits filters whose constructor takes just the account and the record. Affectations and
    // securities need more arguments, hence their own functions below.
    return std::make_unique<Filter>(compte, record);
}

std::unique_ptr<ORVDetailFilter> AffectationFilter(ORVCompte& compte, short record)
{
    // Restricts by record alone: operations of every status and amounts of both signs are let
    // through, with amounts taken tax included.
    return std::make_unique<ORVCompteAffectationDetailFilter>(compte, false, kORVStatusAll, kMontantBoth,
                                                              kTvaFilterTTC, record);
}

std::unique_ptr<ORVDetailFilter> TitreFilter(ORVCompte& compte, short record)
{
    return std::make_unique<ORVCompteTitresDetailFilter>(compte, false, false, kORVStatusAll, kMontantBoth, record);
}

// The category of an operation list's record, 0 for none or no record.
template <class Record>
short CategorieOfRecord(CPResourceSet& set, short record)
{
    // Zeroed first, and a failed read returns 0 like a missing record, so a caller never gets a
    // category from a partly filled structure. Record can be any type with a categorie field,
    // which is how the three operation lists share this.
    Record read{};
    if (!set.ResourceExists(record) || !set.ReadResource(record, &read, sizeof read))
        return 0;
    return read.categorie;
}

// Its null image is what marks the fifth button as absent. It stands before the table because the
// rows copy it.
constexpr ORVCompteListeDisplayValues::Button kNoButton{nullptr, nullptr, 0};

// One row for each display. Ten rows have a filter maker and split the pane; 2907, 2908, 2910,
// 2911 and 2912 have none and show the list alone. Only 2906, 2907 and 2908 colour their lines by
// category, and 2906 does both. Fields are filled by position, so a field added to the structure
// has to be added at the same place in each row. A new list also needs its registration and its
// template instantiation at the end.
const ORVCompteListeDisplayValues kListeDisplays[] = {
    {2401, "Ajouter un nouveau titre", "Supprimer un titre", "Modifier un titre",
     {"vtb_update_devises.tiff", "Mettre à jour les cours des titres", ORVCompteTitresListe::kUpdateRatesCommand},
     "Titres", 1, 2, &CompteView<ORVCompteTitresListView>, &TitreFilter, nullptr},
    {2902, "Ajouter une nouvelle catégorie", "Supprimer une catégorie", "Modifier une catégorie",
     kNoButton, "Catégories", 21, 22, &GroupCompteView<ORVCompteCategoriesListView>,
     &RecordFilter<ORVCompteCategorieDetailFilter>, nullptr},
    {2903, "Ajouter une nouvelle affectation", "Supprimer une affectation", "Modifier une affectation", kNoButton,
     "Affectations", 21, 22, &GroupOnlyView<ORVCompteAffectationsListView>, &AffectationFilter, nullptr},
    {2904, "Ajouter un nouveau chéquier", "Supprimer un chéquier", "Modifier un chéquier",
     kNoButton, "Chéquiers", 21, 22, &CompteView<ORVCompteChequiersListView>,
     &RecordFilter<ORVCompteChequierDetailFilter>, nullptr},
    {2905, "Ajouter un mode de paiement", "Supprimer un mode de paiement", "Modifier un mode de paiement", kNoButton,
     "Modes", 21, 22, &GroupCompteView<ORVCompteModesListView>, &RecordFilter<ORVCompteModeDetailFilter>, nullptr},
    {2906, "Ajouter une opération automatique", "Supprimer une opération automatique",
     "Modifier une opération automatique", kNoButton, "Opérations automatiques", 1, 2,
     &CompteView<ORVCompteOpAutosListView>, &RecordFilter<ORVCompteAutomatiqueDetailFilter>,
     &CategorieOfRecord<OperationAuto>},
    {2907, "Ajouter une nouvelle opération prédéfinie",
     "Supprimer une opération prédéfinie", "Modifier une opération prédéfinie",
     kNoButton, "Opérations prédéfinies", 1, 2, &CompteView<ORVCompteOpPredsListView>, nullptr,
     &CategorieOfRecord<OpPredefinie>},
    {2908, "Ajouter une sous-opération prédéfinie",
     "Supprimer une sous-opération prédéfinie",
     "Modifier une sous-opération prédéfinie", kNoButton,
     "Sous-opérations prédéfinies", 1, 2, &CompteView<ORVCompteSousOpPredsListView>, nullptr,
     &CategorieOfRecord<SousOpPredefinie>},
    {2909, "Ajouter un nouveau compte de destination de virement", "Supprimer un compte de destination de virement",
     "Modifier un compte de destination de virement",
     {"vtb_repair.tiff", "Réparer", ORVMainWindowCompteDestinationsDisplay::kRepairCommand}, "Destinations", 21,
     22, &CompteView<ORVCompteDestinationsListView>, &RecordFilter<ORVCompteDestinationDetailFilter>, nullptr},
    {2910, "Ajouter un nouveau libellé bancaire", "Supprimer un libellé bancaire",
     "Modifier un libellé bancaire", kNoButton, "Libellés bancaires", 1, 2,
     &CompteView<ORVCompteLibellesBancairesListView>, nullptr, nullptr},
    {2911, "Ajouter une nouvelle sélection", "Supprimer une sélection", "Modifier une sélection",
     kNoButton, "Sélection", 1, 2, &CompteView<ORVCompteSelectionsListView>, nullptr, nullptr},
    {2912, "Ajouter un nouveau mot", "Supprimer un mot", "Modifier un mot", kNoButton, "Dictionnaire", 1, 2,
     &CompteView<ORVCompteDicoListView>, nullptr, nullptr},
    {2920, "Ajouter une nouvelle affaire", "Supprimer une affaire", "Modifier une affaire", kNoButton, "Affaires", 21,
     22, &GroupOnlyView<ORVCompteAffairesListView>, &RecordFilter<ORVCompteAffaireDetailFilter>, nullptr},
    {2921, "Ajouter un nouveau taux de TVA", "Supprimer un taux de TVA", "Modifier un taux de TVA", kNoButton,
     "Taux de TVA", 21, 22, &GroupCompteView<ORVCompteTauxTVAListView>, &RecordFilter<ORVCompteTauxTVADetailFilter>,
     nullptr},
    {2922, "Ajouter un nouveau tiers", "Supprimer un tiers", "Modifier un tiers", kNoButton, "Tiers", 21, 22,
     &GroupOnlyView<ORVCompteTiersListView>, &RecordFilter<ORVCompteTiersDetailFilter>, nullptr},
};

// Returns a reference into the static table, which stays valid for the whole run, so a display can
// hold on to it. For example, 2906 finds the automatic operations row; an id with no row would get
// the securities row, 2401.
const ORVCompteListeDisplayValues& ListeValues(short displayID)
{
    const auto* found = std::find_if(std::begin(kListeDisplays), std::end(kListeDisplays),
                                     [displayID](const ORVCompteListeDisplayValues& v) { return v.displayID == displayID; });
    // The registry makes each class for its own id only.
    return found != std::end(kListeDisplays) ? *found : kListeDisplays[0];
}

// Null when no group's preferences can be had from the current document; the list makers test for
// it. It is looked up at each call, not kept, as the current document can change.
ORVUserPreferences* CurrentGroup()
{
    return ORVUserPreferencesOf(ORVCurrentUserDocument());
}

// Null when the account is not an ORV3Compte, in which case GetState has no stored preferences to
// reset.
ORV3Compte* StoredListeCompte(ORVCompte& compte)
{
    return dynamic_cast<ORV3Compte*>(&compte);
}

}  // namespace

// Construction -----------------------------------------------------------------------------------

template <class L>
ORVMainWindowCompteListeDisplay_T<L>::ORVMainWindowCompteListeDisplay_T(ORVMainWindow* window, short documentID,
                                                                        short displayID, CPContainerView* container,
                                                                        ORVCompte& compte)
    : L(compte),
      ORVMainWindowCompteDisplay_T<L>(window, documentID, displayID, container, &compte, this),
      mValues(ListeValues(displayID))
{
    // The list module gets its window before the panes are built, since the list made below is
    // created over that same window.
    CPWindow* shown = ORVDisplayWindowOf(window);
    L::SetWindow(shown);
    if (mValues.makeFilter) {
        mPanes.BuildSplit(*this, *this, shown, container, mValues.toolbarPane, mValues.listPane, ListMaker(shown),
                          this->mSplitView, this->mSubViewHost, 2, 3);
    } else {
        // Without a main window there is no bottom band, and null is passed on in its place. The
        // split branch takes no bottom pane.
        CPPane* bottom = this->mMainWindow ? this->mMainWindow->GetBottomView() : nullptr;
        mPanes.BuildSinglePane(*this, shown, container, bottom, mValues.toolbarPane, mValues.listPane,
                               ListMaker(shown));
    }
    // From here the order matters. The toolbar is dereferenced, so the panes must already exist,
    // and the list module is started once its view, header and toolbar are there. The lower pane
    // comes last because SetSubView leads to MakeSubView, which reads the account and mValues.
    L::GetListHeader().CheckColumns();
    AddToolbarItems(*mPanes.GetToolbar());
    L::IDataViewer(shown);
    // A split display opens on the hint, and the detail replaces it once a record is selected. A
    // single pane display has no lower pane to fill.
    if (mValues.makeFilter)
        this->SetSubView(kMessageSubView, true);
}

template <class L>
ORVListeDisplayPanes::ListMaker ORVMainWindowCompteListeDisplay_T<L>::ListMaker(CPPaneContainer* window)
{
    // Binds the row's maker to this display, leaving the pane builder to supply the parent, the
    // number and the top. The group is read when the function runs, so that is the moment that
    // decides between the coloured view and the plain one. The view receives a pointer to the
    // module's header, which therefore has to outlive it.
    return [this, window](CPPane* parent, unsigned int paneID, long top) {
        return mValues.makeList(CurrentGroup(), L::GetCompte(), *this, window, parent, paneID, top,
                                &L::GetListHeader());
    };
}

template <class L>
ORVMainWindowCompteListeDisplay_T<L>::~ORVMainWindowCompteListeDisplay_T()
{
    // The panes go with mPanes, before the list module; the sub-display
    // reads the account, not the list: it may go with the base after them.
    ORVRemoveMenu(mParametersMenu);
}

// Toolbar and menus ------------------------------------------------------------------------------

template <class L>
void ORVMainWindowCompteListeDisplay_T<L>::AddToolbarItems(CPViewToolbarView& toolbar)
{
    // Gathers the row's texts and extra button for the shared toolbar code. The display is then
    // passed twice, as its list module and as its data viewer, through explicit casts that pick
    // the right base of this object.
    const ORVListeToolbarValues values{mValues.addToolTip, mValues.deleteToolTip, mValues.editToolTip, true,
                                       mValues.extra};
    mPanes.AddToolbarItems(toolbar, ORVDisplayWindowOf(this->mMainWindow), static_cast<L*>(this),
                           static_cast<CPDataViewer*>(this), values);
}

template <class L>
void ORVMainWindowCompteListeDisplay_T<L>::InstallMenus()
{
    // The account displays' menus go in first and this list's own after them; UninstallMenus takes
    // them out in the opposite order.
    ORVMainWindowCompteDisplay::InstallMenus();
    mParametersMenu = ORVInsertDisplayMenus(kListeEditItems, kListeParametersMenu);
    // A zero id means that no menu was inserted, so there is no title to set. The table's titles
    // are UTF-8 and the menu bar takes a Pascal string: one length byte and up to 255 characters,
    // hence the 256 bytes.
    if (mParametersMenu != 0 && gMenuBar) {
        unsigned char title[256];
        gMenuBar->SetMenuTitle(mParametersMenu, CPUtf8ToPString(mValues.menuTitle, title));
    }
}

template <class L>
void ORVMainWindowCompteListeDisplay_T<L>::UninstallMenus()
{
    ORVRemoveDisplayMenus(mParametersMenu);
    ORVMainWindowCompteDisplay::UninstallMenus();
}

// Selection and lower pane -------------------------------------------------------------------------

template <class L>
short ORVMainWindowCompteListeDisplay_T<L>::SelectedRecord()
{
    // Turns the list's selection into a record id by way of the module's resource set; 0 stands
    // for no record, as MakeSubView's test on mSelected shows.
    return mPanes.SelectedRecord(*this, L::CPDataViewerResourceProvider::GetResourceSet());
}

template <class L>
void ORVMainWindowCompteListeDisplay_T<L>::UserSelectionChanged()
{
    if (mValues.makeFilter) {
        // Compares the new selection with the record and sub-view now shown. A negative answer
        // means the lower pane can stay as it is, which spares rebuilding it. This comes before
        // SetSubView because MakeSubView works from mSelected and does not ask the list again.
        const short subView = ORVListeFollowSelection(SelectedRecord(), mSelected, this->mSubViewID);
        if (subView >= 0)
            this->SetSubView(subView, true);
    }
    // The list module is told in both layouts, after the lower pane has caught up with the
    // selection.
    L::UserSelectionChanged();
}

template <class L>
ORVMainWindowDisplay* ORVMainWindowCompteListeDisplay_T<L>::MakeSubView(short subViewID, CPContainerView& container)
{
    ORVCompte& compte = L::GetCompte();
    // All three conditions are needed for a detail: the detail sub-view asked for, a record
    // selected and a filter maker in the row. Anything else falls through to the hint, so the
    // lower pane is never left without a display.
    if (subViewID == kDetailSubView && mSelected != 0 && mValues.makeFilter) {
        std::unique_ptr<ORVDetailFilter> filter = mValues.makeFilter(compte, mSelected);
        filter->SetShowSolde(true);
        // Ownership leaves this function here: the filter is handed to the detail display by
        // reference, and no smart pointer holds it any more.
        ORVDetailFilter& owned = *filter.release();
        const DeviseCode devise = compte.GetCompteDevise();
        // The account's currency is given twice, so the detail is both read and shown in it, with
        // totals split by sign. The result is released to the caller, which has to take ownership,
        // as with the hint below.
        return ORVGetDisplayDetailService()
            .MakeDetailSubDisplay(this->mMainWindow, this->mDocumentID, 0, &container,
                                  compte.GetWindowOwnerSupervisor(), &compte.GetModelObject(), owned, devise, devise,
                                  kTotauxBySign, compte.GetWindowPos(), compte.GetPageSetup(), true)
            .release();
    }
    return ORVMakeListeHint(this->mMainWindow, this->mDocumentID, container, kListeHint);
}

// State ----------------------------------------------------------------------------------------------

template <class L>
void ORVMainWindowCompteListeDisplay_T<L>::DefaultState()
{
    // A single pane list has no split view, so it has no preferences to apply. The split's are
    // looked up by the module's window id.
    if (this->mSplitView)
        ORVApplyModuleDisplayPrefs(L::GetCompte(), L::GetWindowID(), *this->mSplitView);
}

template <class L>
void ORVMainWindowCompteListeDisplay_T<L>::SetState(ORVDisplayState& state)
{
    // The stored preferences come first and the saved place second, so that the scroll position
    // and selection are put back in a pane that already has its final layout.
    DefaultState();
    mPanes.RestorePlace(state);
}

template <class L>
ORVDisplayState* ORVMainWindowCompteListeDisplay_T<L>::GetState()
{
    ORVCompte& compte = L::GetCompte();
    // Asking for the state also writes to the account: the split's layout is stored there under
    // the window id, while the returned object carries just the place in the list.
    if (this->mSplitView) {
        ORVStoreModuleDisplayPrefs(compte, L::GetWindowID(), *this->mSplitView);
    } else if (ORV3Compte* stored = StoredListeCompte(compte)) {
        // Nothing of a single pane list is kept: the record goes back to its
        // defaults.
        ORVModuleDisplayPrefs defaults;
        unsigned char noName[256] = {0};
        stored->GetModuleDisplayPrefs().WriteResource(L::GetWindowID(), noName, defaults);
    }
    // Held by a smart pointer until it is filled, then released: the caller owns the state and has
    // to delete it.
    auto state = std::make_unique<ORVDisplayState>();
    mPanes.StorePlace(*state);
    return state.release();
}

template <class L>
void ORVMainWindowCompteListeDisplay_T<L>::SetStyle(CPGraphicEnv* env, unsigned int index)
{
    // Rows without a category function leave the drawing style to the list module. For the others
    // that module's SetStyle is not called at all, and the steps below are the whole style.
    if (!mValues.categorieOf) {
        L::SetStyle(env, index);
        return;
    }
    // Looked up at each drawing: a colour changed in the group shows at once.
    CPResourceSet& set = L::CPDataViewerResourceProvider::GetResourceSet();
    // Goes from line to colour in four steps. If index 3 gives record 12 and that record's
    // categorie is 7, category 7 is read from the account and its colorID is looked up in the
    // group. A break at any step leaves the environment's colour untouched, so the line is drawn
    // in the list's own colour.
    const short record = set.GetNthResource(static_cast<short>(index), true);
    const short categorie = record != 0 ? mValues.categorieOf(set, record) : 0;
    if (categorie == 0)
        return;
    CPResourceSet& categories = L::GetCompte().GetCategories();
    Categorie read{};
    if (!categories.ResourceExists(categorie) || !categories.ReadResource(categorie, &read, sizeof read))
        return;
    // The category belongs to the account but its colour to the group, so without an open group,
    // or when the group does not know the colorID, no colour is set.
    ORVUserDocumentInterface* group = ORVCurrentUserDocument();
    RGBColor colour{};
    if (env && group && group->GetColor(read.colorID, &colour, nullptr))
        env->SetForeColor(colour);
}

// Destinations -----------------------------------------------------------------------------------

ORVMainWindowCompteDestinationsDisplay::ORVMainWindowCompteDestinationsDisplay(ORVMainWindow* window,
                                                                               short documentID, short displayID,
                                                                               CPContainerView* container,
                                                                               ORVCompte& compte)
    : ORVMainWindowCompteListeDisplay_T<ORVCompteDestinationsListe>(window, documentID, displayID, container, compte)
{
}

bool ORVMainWindowCompteDestinationsDisplay::GetCommandState(unsigned long command, bool* enabled, bool* marked)
{
    // The repair button stays enabled whatever the selection, since the repair works on the whole
    // account. Returning true tells the caller that the command is known here; other commands go
    // to the base display.
    if (command == kRepairCommand) {
        *enabled = true;
        return true;
    }
    return ORVMainWindowCompteDisplay_T<ORVCompteDestinationsListe>::GetCommandState(command, enabled, marked);
}

bool ORVMainWindowCompteDestinationsDisplay::DoCommand(unsigned long command)
{
    if (command == kRepairCommand) {
        // Acts on the account itself and not on the list, so nothing has to be selected.
        ORVCompteDestinationsListe::GetCompte().RepairDuplicatedTargets();
        return true;
    }
    return ORVMainWindowCompteDisplay_T<ORVCompteDestinationsListe>::DoCommand(command);
}

// Registration ---------------------------------------------------------------------------------------

void ORVRegisterCompteListeDisplays(ORVMainWindowRegistry& registry)
{
    // Each class registered here needs a row in kListeDisplays with its id and an instantiation
    // below for its list module.
    ORVRegisterCompteRefDisplay<ORVMainWindowCompteTitresDisplay>(registry);
    ORVRegisterCompteRefDisplay<ORVMainWindowCompteCategoriesDisplay>(registry);
    ORVRegisterCompteRefDisplay<ORVMainWindowCompteAffectationsDisplay>(registry);
    ORVRegisterCompteRefDisplay<ORVMainWindowCompteChequiersDisplay>(registry);
    ORVRegisterCompteRefDisplay<ORVMainWindowCompteModesDisplay>(registry);
    ORVRegisterCompteRefDisplay<ORVMainWindowCompteOpAutomatiquesDisplay>(registry);
    ORVRegisterCompteRefDisplay<ORVMainWindowCompteOpPredefiniesDisplay>(registry);
    ORVRegisterCompteRefDisplay<ORVMainWindowCompteSousOpPredefiniesDisplay>(registry);
    ORVRegisterCompteRefDisplay<ORVMainWindowCompteDestinationsDisplay>(registry);
    ORVRegisterCompteRefDisplay<ORVMainWindowCompteLibellesBancairesDisplay>(registry);
    ORVRegisterCompteRefDisplay<ORVMainWindowCompteSelectionsDisplay>(registry);
    ORVRegisterCompteRefDisplay<ORVMainWindowCompteDicoDisplay>(registry);
    ORVRegisterCompteRefDisplay<ORVMainWindowCompteAffairesDisplay>(registry);
    ORVRegisterCompteRefDisplay<ORVMainWindowCompteTauxTVADisplay>(registry);
    ORVRegisterCompteRefDisplay<ORVMainWindowCompteTiersDisplay>(registry);
}

// The template's methods are defined in this source file, so other sources can link to them only
// through these instantiations. A list module left out here would compile where its display is
// used and then fail at link time.
template class ORVMainWindowCompteListeDisplay_T<ORVCompteTitresListe>;
template class ORVMainWindowCompteListeDisplay_T<ORVCompteCategoriesListe>;
template class ORVMainWindowCompteListeDisplay_T<ORVCompteAffectationsListe>;
template class ORVMainWindowCompteListeDisplay_T<ORVCompteChequiersListe>;
template class ORVMainWindowCompteListeDisplay_T<ORVCompteModesListe>;
template class ORVMainWindowCompteListeDisplay_T<ORVCompteOpAutosListe>;
template class ORVMainWindowCompteListeDisplay_T<ORVCompteOpPredsListe>;
template class ORVMainWindowCompteListeDisplay_T<ORVCompteSousOpPredsListe>;
template class ORVMainWindowCompteListeDisplay_T<ORVCompteDestinationsListe>;
template class ORVMainWindowCompteListeDisplay_T<ORVCompteLibelleBancaireListe>;
template class ORVMainWindowCompteListeDisplay_T<ORVCompteSelectionsListe>;
template class ORVMainWindowCompteListeDisplay_T<ORVCompteDicoListe>;
template class ORVMainWindowCompteListeDisplay_T<ORVCompteAffairesListe>;
template class ORVMainWindowCompteListeDisplay_T<ORVCompteTauxTVAListe>;
template class ORVMainWindowCompteListeDisplay_T<ORVCompteTiersListe>;
