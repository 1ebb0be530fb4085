#include "app/group/window/ORVMainWindowGroupeListeDisplays.h"

#include <type_traits>

#include "app/account/displays/ORVCompteDisplayJumps.h"
#include "app/account/displays/ORVCompteDisplaySettings.h"
#include "app/details/ORVDetailFilter.h"
#include "app/details/ORVUserDetailFilters.h"
#include "app/displays/ORVDisplayDetails.h"
#include "app/group/analyses/ORVUserAffectationDetailFilters.h"
#include "app/group/analyses/ORVUserCategorieDetailFilters.h"
#include "app/group/document/ORVUserListsAccess.h"
#include "app/group/document/ORVUserPreferences.h"
#include "app/group/lists/ORVUserListViews.h"
#include "app/mainwindow/ORVDisplayState.h"
#include "app/group/window/ORVGroupeDisplays.h"
#include "app/mainwindow/ORVMainWindow.h"
#include "app/mainwindow/ORVMainWindowRegistry.h"
#include "app/records/ORVRecordLayout.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPMenuBar.h"
#include "framework/lists/CPDataViewerViews.h"
#include "framework/ui/CPView.h"
#include "framework/ui/CPViewToolbarView.h"
#include "framework/ui/CPWindow.h"

// What one of the group's reference-list displays differs by.
struct ORVGroupeListeDisplayValues {
    using ListMaker = std::unique_ptr<CPDataViewerListView> (*)(ORVUserPreferences& group, CPDataViewer& viewer,
                                                                CPPaneContainer* window, CPPane* parent,
                                                                unsigned int paneID, long top, CPListHeader* header);
    using FilterMaker = std::unique_ptr<ORVDetailFilter> (*)(ORVUserPreferences& group, short record);

    ORVListeToolbarValues toolbar;
    short editItems;         // menu 2 refilled from
    const char* menuTitle;   // of menu 9200; none inserted without
    unsigned int toolbarPane;  // in the upper pane (or the container)
    unsigned int listPane;
    ListMaker makeList;
    FilterMaker makeFilter;  // null: the list alone, in a single pane
    const char* hint;        // the lower pane's, lines parted by "\r"
};

namespace {

constexpr long kGroupeListeFollowsBoth = 48;
constexpr short kGroupeListeMenu = 9200;
constexpr short kGroupeListeEditItems = 9201;
constexpr short kGroupeListePostesEditItems = 9202;
constexpr short kGroupeListeEditMenu = 2;
constexpr short kGroupeListePlainEditItems = 130;
constexpr short kGroupeListeDetailModule = 1;  // every member takes part
constexpr const char* kGroupeListeHint = "Cliquez sur une ligne pour voir les opérations associées.";
constexpr const char* kGroupeListePostesHint =
    "Cliquez sur une ligne pour voir les opérations associées.\rDouble cliquez dans la colonne Catégories pour "
    "modifier\rla liste des catégories associées à un poste.";

std::unique_ptr<CPDataViewerListView> PlainView(ORVUserPreferences&, CPDataViewer& viewer, CPPaneContainer* window,
                                                CPPane* parent, unsigned int paneID, long top, CPListHeader* header)
{
    return std::make_unique<CPDataViewerListView>(viewer, window, parent, paneID, 0, top, -1, -1,
                                                  kGroupeListeFollowsBoth, header);
}

template <class View>
std::unique_ptr<CPDataViewerListView> GroupeView(ORVUserPreferences& group, CPDataViewer& viewer,
                                                 CPPaneContainer* window, CPPane* parent, unsigned int paneID,
                                                 long top, CPListHeader* header)
{
    if constexpr (std::is_constructible_v<View, ORVUserPreferences&, CPDataViewer&, CPPaneContainer*, CPPane*,
                                          unsigned int, long, long, long, long, long, CPListHeader*>)
        return std::make_unique<View>(group, viewer, window, parent, paneID, 0, top, -1, -1, kGroupeListeFollowsBoth,
                                      header);
    else
        return std::make_unique<View>(ORVGetUserListsAccess(group), viewer, window, parent, paneID, 0, top, -1, -1,
                                      kGroupeListeFollowsBoth, header);
}

std::unique_ptr<ORVDetailFilter> CategorieFilter(ORVUserPreferences& group, short record)
{
    return std::make_unique<ORVUserCategorieDetailFilter>(group, record);
}

std::unique_ptr<ORVDetailFilter> PosteFilter(ORVUserPreferences& group, short record)
{
    return std::make_unique<ORVUserPosteDetailFilter>(group, false, kORVStatusAll, kMontantBoth, kTvaFilterTTC,
                                                      record);
}

std::unique_ptr<ORVDetailFilter> AffectationFilter(ORVUserPreferences& group, short record)
{
    return std::make_unique<ORVUserAffectationDetailFilter>(group, false, kORVStatusAll, kMontantBoth, kTvaFilterTTC,
                                                            record);
}

constexpr ORVListeButton kNoButton{nullptr, nullptr, 0};

const ORVGroupeListeDisplayValues kDevisesValues{
    {"Ajouter une nouvelle devise", "Supprimer une devise", "Modifier une devise", true,
     {"vtb_update_devises.tiff", "Mettre à jour le cours des devises", ORVMainWindowGroupeDevisesDisplay::kUpdateCommand},
     6},
    kGroupeListeEditItems, "Devises", 1, 2, &PlainView, nullptr, nullptr};
const ORVGroupeListeDisplayValues kModesValues{
    {"Ajouter un nouveau mode de paiement", "Supprimer un mode de paiement", "Modifier un mode de paiement", true,
     kNoButton, 5},
    kGroupeListeEditItems, "Modes", 21, 22, &GroupeView<ORVUserModesListView>, nullptr, nullptr};
const ORVGroupeListeDisplayValues kCategoriesValues{
    {"Ajouter une nouvelle catégorie", "Supprimer une catégorie", "Modifier une catégorie", true, kNoButton, 5},
    kGroupeListeEditItems, "Catégories", 21, 22, &GroupeView<ORVUserCategoriesListView>, &CategorieFilter,
    kGroupeListeHint};
const ORVGroupeListeDisplayValues kPostesValues{
    {"Ajouter un nouveau poste budgétaire", "Supprimer un poste budgétaire", "Modifier un poste budgétaire", false,
     kNoButton, 5},
    kGroupeListePostesEditItems, "Postes", 1, 2, &GroupeView<ORVUserPostesListView>, &PosteFilter,
    kGroupeListePostesHint};
const ORVGroupeListeDisplayValues kAffectationsValues{
    {"Ajouter une nouvelle affectation", "Supprimer une affectation", "Modifier une affectation", true, kNoButton, 5},
    kGroupeListeEditItems, "Affectations", 21, 22, &GroupeView<ORVUserAffectationsListView>, &AffectationFilter,
    kGroupeListeHint};
const ORVGroupeListeDisplayValues kColorsValues{{nullptr, nullptr, nullptr, false, kNoButton, 4},
                                                kGroupeListeEditItems,
                                                nullptr,
                                                1,
                                                2,
                                                &GroupeView<ORVUserColorsListView>,
                                                nullptr,
                                                nullptr};

template <class L>
const ORVGroupeListeDisplayValues& ValuesOf()
{
    if constexpr (std::is_same_v<L, ORVUserDevisesListe>)
        return kDevisesValues;
    else if constexpr (std::is_same_v<L, ORVUserModesListe>)
        return kModesValues;
    else if constexpr (std::is_same_v<L, ORVUserListeAllCategories>)
        return kCategoriesValues;
    else if constexpr (std::is_same_v<L, ORVUserPostesListe>)
        return kPostesValues;
    else if constexpr (std::is_same_v<L, ORVUserAffectationsListe>)
        return kAffectationsValues;
    else
        return kColorsValues;
}

// The list module over the group: the budget items take the group itself,
// the shared lists the group's list access.
template <class L>
decltype(auto) ListeGroup(ORVUserPreferences& group)
{
    if constexpr (std::is_constructible_v<L, ORVUserPreferences&>)
        return (group);
    else
        return ORVGetUserListsAccess(group);
}

}  // namespace

// Construction -----------------------------------------------------------------------------------

template <class L, class M>
ORVMainWindowGroupeListeDisplay_T<L, M>::ORVMainWindowGroupeListeDisplay_T(ORVMainWindow* window, short documentID,
                                                                           short displayID,
                                                                           CPContainerView* container,
                                                                           ORVUserPreferences& group)
    : L(ListeGroup<L>(group)),
      ORVMainWindowGroupeDisplay_T<M>(window, documentID, displayID, container, &group, this),
      mValues(ValuesOf<L>()),
      mGroup(group)
{
    CPWindow* shown = ORVDisplayWindowOf(window);
    L::SetWindow(shown);
    const ORVListeDisplayPanes::ListMaker makeList = [this, shown](CPPane* parent, unsigned int paneID, long top) {
        return mValues.makeList(mGroup, *this, shown, parent, paneID, top, &L::GetListHeader());
    };
    if (mValues.makeFilter) {
        mPanes.BuildSplit(*this, *this, shown, container, mValues.toolbarPane, mValues.listPane, makeList,
                          this->mSplitView, this->mSubViewHost, 1, 3);
    } else {
        CPPane* bottom = this->mMainWindow ? this->mMainWindow->GetBottomView() : nullptr;
        mPanes.BuildSinglePane(*this, shown, container, bottom, mValues.toolbarPane, mValues.listPane, makeList);
    }
    AddToolbarItems(*mPanes.GetToolbar());
    L::GetListHeader().CheckColumns();
    L::IDataViewer(shown);
    // The viewer's own list view does not shade its lines itself.
    if (std::is_same_v<L, ORVUserDevisesListe> && mPanes.GetList())
        mPanes.GetList()->SetLinesListing(mGroup.GetLinesListing());
    if (mValues.makeFilter)
        this->SetSubView(kMessageSubView, true);
}

template <class L, class M>
ORVMainWindowGroupeListeDisplay_T<L, M>::~ORVMainWindowGroupeListeDisplay_T()
{
    // The panes go with mPanes, before the list module; the sub-display
    // reads the group, not the list: it goes with the base after them.
    ORVRemoveMenu(mParametersMenu);
}

// Toolbar and menus ------------------------------------------------------------------------------

template <class L, class M>
void ORVMainWindowGroupeListeDisplay_T<L, M>::AddToolbarItems(CPViewToolbarView& toolbar)
{
    mPanes.AddToolbarItems(toolbar, ORVDisplayWindowOf(this->mMainWindow), static_cast<L*>(this),
                           static_cast<CPDataViewer*>(this), mValues.toolbar);
}

template <class L, class M>
void ORVMainWindowGroupeListeDisplay_T<L, M>::InstallMenus()
{
    ORVMainWindowGroupeDisplay::InstallMenus();
    if (!gMenuBar)
        return;
    if (!mValues.menuTitle) {
        ORVFillMenu(*gMenuBar, kGroupeListeEditMenu, mValues.editItems);
        return;
    }
    mParametersMenu = ORVInsertDisplayMenus(mValues.editItems, kGroupeListeMenu);
    if (mParametersMenu != 0) {
        unsigned char title[256];
        gMenuBar->SetMenuTitle(mParametersMenu, CPUtf8ToPString(mValues.menuTitle, title));
    }
}

template <class L, class M>
void ORVMainWindowGroupeListeDisplay_T<L, M>::UninstallMenus()
{
    if (mValues.menuTitle)
        ORVRemoveDisplayMenus(mParametersMenu);
    else if (gMenuBar)
        ORVFillMenu(*gMenuBar, kGroupeListeEditMenu, kGroupeListePlainEditItems);
    ORVMainWindowGroupeDisplay::UninstallMenus();
}

// Selection and lower pane -------------------------------------------------------------------------

template <class L, class M>
short ORVMainWindowGroupeListeDisplay_T<L, M>::SelectedRecord()
{
    return mPanes.SelectedRecord(*this, L::CPDataViewerResourceProvider::GetResourceSet());
}

template <class L, class M>
void ORVMainWindowGroupeListeDisplay_T<L, M>::UserSelectionChanged()
{
    if (mValues.makeFilter) {
        const short subView = ORVListeFollowSelection(SelectedRecord(), mSelected, this->mSubViewID);
        if (subView >= 0)
            this->SetSubView(subView, true);
    }
    L::UserSelectionChanged();
}

template <class L, class M>
ORVMainWindowDisplay* ORVMainWindowGroupeListeDisplay_T<L, M>::MakeSubView(short subViewID,
                                                                          CPContainerView& container)
{
    if (!mValues.makeFilter)
        return nullptr;
    if (subViewID == kDetailSubView && mSelected != 0) {
        // The detail reads the members' operations: the closed ones open.
        mGroup.OpenAllComptes(kGroupeListeDetailModule, false);
        std::unique_ptr<ORVDetailFilter> filter = mValues.makeFilter(mGroup, mSelected);
        filter->SetShowSolde(true);
        const DeviseCode devise = mGroup.GetDeviseRef();
        CPPlateformWindowOwnerSupervisor& supervisor = static_cast<CPWindowOwner&>(*static_cast<L*>(this));
        // The sub-display owns the filter from here on.
        ORVDetailFilter& owned = *filter.release();
        return ORVGetDisplayDetailService()
            .MakeDetailSubDisplay(this->mMainWindow, this->mDocumentID, 0, &container, supervisor,
                                  &mGroup.GetModelObject(), owned, devise, devise, kTotauxBySign,
                                  mGroup.GetWindowPos(), mGroup.GetPageSetup(), true)
            .release();
    }
    return ORVMakeListeHint(this->mMainWindow, this->mDocumentID, container, mValues.hint);
}

// State ----------------------------------------------------------------------------------------------

template <class L, class M>
void ORVMainWindowGroupeListeDisplay_T<L, M>::DefaultState()
{
    if (this->mSplitView)
        ORVApplyModuleDisplayPrefs(mGroup.GetModuleDisplayPrefs(), L::GetWindowID(), *this->mSplitView);
}

template <class L, class M>
void ORVMainWindowGroupeListeDisplay_T<L, M>::SetState(ORVDisplayState& state)
{
    DefaultState();
    mPanes.RestorePlace(state);
}

template <class L, class M>
ORVDisplayState* ORVMainWindowGroupeListeDisplay_T<L, M>::GetState()
{
    if (this->mSplitView)
        ORVStoreModuleDisplayPrefs(mGroup.GetModuleDisplayPrefs(), L::GetWindowID(), *this->mSplitView);
    auto state = std::make_unique<ORVDisplayState>();
    mPanes.StorePlace(*state);
    return state.release();
}

// Currencies -------------------------------------------------------------------------------------

ORVMainWindowGroupeDevisesDisplay::ORVMainWindowGroupeDevisesDisplay(ORVMainWindow* window, short documentID,
                                                                     short displayID, CPContainerView* container,
                                                                     ORVUserPreferences& group)
    : ORVMainWindowGroupeListeDisplay_T<ORVUserDevisesListe, ORVUserDataViewer>(window, documentID, displayID,
                                                                               container, group)
{
}

bool ORVMainWindowGroupeDevisesDisplay::GetCommandState(unsigned long command, bool* enabled, bool* marked)
{
    if (ORVMainWindowGroupeDisplay::GetCommandState(command, enabled, marked))
        return true;
    return ORVUserDataViewer::GetCommandState(command, enabled, marked);
}

bool ORVMainWindowGroupeDevisesDisplay::DoCommand(unsigned long command)
{
    // The window may replace this display while the routing runs: nothing
    // of it is read afterwards.
    if (ORVMainWindowGroupeDisplay::DoCommand(command))
        return true;
    return ORVUserDataViewer::DoCommand(command);
}

// Registration ---------------------------------------------------------------------------------------

namespace {

template <class D>
void RegisterGroupeListe(ORVMainWindowRegistry& registry, short first, short last)
{
    registry.RegisterDisplays(first, last, [](const ORVDisplayMakeArgs& args) -> ORVMainWindowDisplay* {
        auto* group = dynamic_cast<ORVUserPreferences*>(args.group);
        if (!group)
            return nullptr;
        return new D(&args.window, args.documentID, args.displayID, args.container, *group);
    });
}

}  // namespace

void ORVRegisterGroupeListeDisplays(ORVMainWindowRegistry& registry)
{
    RegisterGroupeListe<ORVMainWindowGroupeDevisesDisplay>(registry, 1902, 1902);
    RegisterGroupeListe<ORVMainWindowGroupeCategoriesDisplay>(registry, 1903, 1903);
    RegisterGroupeListe<ORVMainWindowGroupePostesDisplay>(registry, 1905, 1905);
    RegisterGroupeListe<ORVMainWindowGroupeModesDisplay>(registry, 1907, 1907);
    RegisterGroupeListe<ORVMainWindowGroupeColorsDisplay>(registry, 1908, 1908);
    RegisterGroupeListe<ORVMainWindowGroupeAffectationsDisplay>(registry, 3071, 3071);
    RegisterGroupeListe<ORVMainWindowGroupeCategoriesDisplay>(registry, 3101, 3101);
    RegisterGroupeListe<ORVMainWindowGroupeCategoriesDisplay>(registry, 3112, 3112);
    RegisterGroupeListe<ORVMainWindowGroupePostesDisplay>(registry, 3113, 3113);
}

template class ORVMainWindowGroupeListeDisplay_T<ORVUserDevisesListe, ORVUserDataViewer>;
template class ORVMainWindowGroupeListeDisplay_T<ORVUserModesListe, ORVUserDataViewer>;
template class ORVMainWindowGroupeListeDisplay_T<ORVUserListeAllCategories, ORVUserListeAllCategories>;
template class ORVMainWindowGroupeListeDisplay_T<ORVUserPostesListe, ORVUserDataViewer>;
template class ORVMainWindowGroupeListeDisplay_T<ORVUserAffectationsListe, ORVUserAffectationsListe>;
template class ORVMainWindowGroupeListeDisplay_T<ORVUserColorsListe, ORVUserDataViewer>;
