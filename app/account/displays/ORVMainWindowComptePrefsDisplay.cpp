/*
 * Puts the account's preference form in a scroller and keeps track of its tab. The constructor
 * builds the scroller first because the form lives inside it, and the destructor undoes this in
 * reverse. GetState and SetState carry only a pane id, so values being edited are not part of the
 * state.
 */
#include "app/account/displays/ORVMainWindowComptePrefsDisplay.h"

#include <limits>

#include "app/account/displays/ORVCompteDisplayJumps.h"
#include "app/account/document/ORVCompteAccess.h"
#include "app/account/settings/ORVComptePrefsTabFormView.h"
#include "app/mainwindow/ORVDisplayState.h"
#include "app/mainwindow/ORVPaneRelease.h"
#include "framework/ui/CPScrollingView.h"

namespace {

constexpr unsigned int kPrefsScrollerPane = 2;
constexpr unsigned int kPrefsFormPane = 1;
constexpr long kPrefsScrollerFollowsBoth = 48;
// The form keeps its size and stays centred across the width.
constexpr long kPrefsFormCentred = 14;

}  // namespace

ORVMainWindowComptePrefsDisplay::ORVMainWindowComptePrefsDisplay(ORVMainWindow* window, short documentID,
                                                                 short displayID, CPContainerView* container,
                                                                 ORVCompte* account)
    : CPWindowOwner(ORVCompteWindowOwnerOf(*account)),
      ORVMainWindowCompteDisplay_T<CPWindowOwner>(window, documentID, displayID, container, account, this)
{
    CPWindow* shown = ORVDisplayWindowOf(window);
    SetWindow(shown);
    mScroller =
        std::make_unique<CPScrollerView>(shown, container, kPrefsScrollerPane, 0, 0, -1, -1, kPrefsScrollerFollowsBoth);
    mForm = std::make_unique<ORVComptePrefsTabForWindowFormView>(*account, shown, mScroller.get(), kPrefsFormPane, 0, 0,
                                                                 -1, -1, kPrefsFormCentred, nullptr);
    // Sized before the scroller receives it, so that the scroller starts from the form's final
    // size.
    mForm->AdjustSize(true);
    mScroller->SetScrollingView(mForm.get());
    mForm->BeginEdition();
}

ORVMainWindowComptePrefsDisplay::~ORVMainWindowComptePrefsDisplay()
{
    // The scroller must forget the form before the form is deleted, or it would keep a pointer to
    // a deleted view.
    if (mScroller)
        mScroller->SetScrollingView(nullptr);
    ORVDetachAndDelete(mForm);
    ORVDetachAndDelete(mScroller);
}

void ORVMainWindowComptePrefsDisplay::AddToolbarItems(CPViewToolbarView&) {}

ORVDisplayState* ORVMainWindowComptePrefsDisplay::GetState()
{
    // The caller owns the returned state.
    auto state = std::make_unique<ORVDisplayState>();
    state->paneID = mForm ? mForm->GetPaneID() : 0;
    return state.release();
}

void ORVMainWindowComptePrefsDisplay::SetState(ORVDisplayState& state)
{
    // A pane id is 16 bits wide, kept widened in the state.
    if (!mForm || state.paneID < std::numeric_limits<short>::min() || state.paneID > std::numeric_limits<short>::max())
        return;
    mForm->SetPaneID(static_cast<short>(state.paneID), nullptr);
}
