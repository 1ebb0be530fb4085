#pragma once
// The definitions of ORVMainWindowGroupeListeDisplay_T, for the sources
// that instantiate it (the group's reference lists, the business lists of
// third parties), with what one of those displays differs by.

#include <memory>
#include <type_traits>

#include "app/account/displays/ORVCompteDisplayJumps.h"
#include "app/account/displays/ORVCompteDisplaySettings.h"
#include "app/details/ORVDetailFilter.h"
#include "app/displays/ORVDisplayDetails.h"
#include "app/group/document/ORVUserListsAccess.h"
#include "app/group/document/ORVUserPreferences.h"
#include "app/group/window/ORVMainWindowGroupeListeDisplays.h"
#include "app/mainwindow/ORVDisplayState.h"
#include "app/mainwindow/ORVMainWindow.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPMenuBar.h"
#include "framework/lists/CPDataViewerViews.h"
#include "framework/ui/CPView.h"
#include "framework/ui/CPViewToolbarView.h"
#include "framework/ui/CPWindow.h"

// What one of the group's list displays differs by.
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
    FilterMaker makeFilter;  // the lower pane's detail; null: the display's MakeFilter
    const char* hint;        // the lower pane's, lines parted by "\r"; null: the list alone, in a single pane
    short detailModule = 1;  // the members opened for a detail (1: every one)
};

namespace ORVGroupeListeParts {

inline constexpr long kFollowsBoth = 48;
inline constexpr short kMenu = 9200;
inline constexpr short kEditMenu = 2;
inline constexpr short kPlainEditItems = 130;

// A list view of class View over the group (or over its list access).
template <class View>
std::unique_ptr<CPDataViewerListView> GroupeView(ORVUserPreferences& group, CPDataViewer& viewer,
                                                 CPPaneContainer* window, CPPane* parent, unsigned int paneID,
                                                 long top, CPListHeader* header)
{
    if constexpr (std::is_constructible_v<View, ORVUserPreferences&, CPDataViewer&, CPPaneContainer*, CPPane*,
                                          unsigned int, long, long, long, long, long, CPListHeader*>)
        return std::make_unique<View>(group, viewer, window, parent, paneID, 0, top, -1, -1, kFollowsBoth, header);
    else
        return std::make_unique<View>(ORVGetUserListsAccess(group), viewer, window, parent, paneID, 0, top, -1, -1,
                                      kFollowsBoth, header);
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

}  // namespace ORVGroupeListeParts

// Construction -----------------------------------------------------------------------------------

template <class L, class M>
ORVMainWindowGroupeListeDisplay_T<L, M>::ORVMainWindowGroupeListeDisplay_T(const ORVGroupeListeDisplayValues& values,
                                                                           ORVMainWindow* window, short documentID,
                                                                           short displayID, CPContainerView* container,
                                                                           ORVUserPreferences& group)
    : L(ORVGroupeListeParts::ListeGroup<L>(group)),
      ORVMainWindowGroupeDisplay_T<M>(window, documentID, displayID, container, &group.AsUserDocument(), this),
      mValues(values),
      mGroup(group)
{
    CPWindow* shown = ORVDisplayWindowOf(window);
    L::SetWindow(shown);
    const ORVListeDisplayPanes::ListMaker makeList = [this, shown](CPPane* parent, unsigned int paneID, long top) {
        return mValues.makeList(mGroup, *this, shown, parent, paneID, top, &L::GetListHeader());
    };
    if (HasLowerPane()) {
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
    if (HasLowerPane())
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
        ORVFillMenu(*gMenuBar, ORVGroupeListeParts::kEditMenu, mValues.editItems);
        return;
    }
    mParametersMenu = ORVInsertDisplayMenus(mValues.editItems, ORVGroupeListeParts::kMenu);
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
        ORVFillMenu(*gMenuBar, ORVGroupeListeParts::kEditMenu, ORVGroupeListeParts::kPlainEditItems);
    ORVMainWindowGroupeDisplay::UninstallMenus();
}

// Selection and lower pane -------------------------------------------------------------------------

template <class L, class M>
bool ORVMainWindowGroupeListeDisplay_T<L, M>::HasLowerPane() const
{
    return mValues.hint != nullptr;
}

template <class L, class M>
short ORVMainWindowGroupeListeDisplay_T<L, M>::SelectedRecord()
{
    return mPanes.SelectedRecord(*this, L::CPDataViewerResourceProvider::GetResourceSet());
}

template <class L, class M>
void ORVMainWindowGroupeListeDisplay_T<L, M>::UserSelectionChanged()
{
    if (HasLowerPane()) {
        const short subView = ORVListeFollowSelection(SelectedRecord(), mSelected, this->mSubViewID);
        if (subView >= 0)
            this->SetSubView(subView, true);
    }
    L::UserSelectionChanged();
}

template <class L, class M>
std::unique_ptr<ORVDetailFilter> ORVMainWindowGroupeListeDisplay_T<L, M>::MakeFilter(short record)
{
    return mValues.makeFilter ? mValues.makeFilter(mGroup, record) : nullptr;
}

template <class L, class M>
ORVMainWindowDisplay* ORVMainWindowGroupeListeDisplay_T<L, M>::MakeSubView(short subViewID,
                                                                          CPContainerView& container)
{
    if (!HasLowerPane())
        return nullptr;
    if (subViewID == kDetailSubView && mSelected != 0) {
        // The detail reads the members' operations: the closed ones open.
        mGroup.OpenAllComptes(mValues.detailModule, false);
        std::unique_ptr<ORVDetailFilter> filter = MakeFilter(mSelected);
        // None: the lower pane stays empty until another entry is chosen.
        if (!filter)
            return nullptr;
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

// Sub-view layer -------------------------------------------------------------------------------------

template <class M>
std::unique_ptr<ORVDetailFilter> ORVMainWindowGroupeListeWithSubViewDisplay_T<M>::MakeFilter(short record)
{
    return std::unique_ptr<ORVDetailFilter>(GetFilter(record));
}
