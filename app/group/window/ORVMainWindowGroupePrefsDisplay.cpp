/*
 * Shows the group's preference form in a scroller that fills a main-window display, and opens it
 * for editing as soon as it is built. The factory makes a display only when the request carries a
 * group. GetState and SetState carry the form's pane id out and back, which is how the tab shown
 * is kept. The form is a child of the scroller and the scroller also points to it, so building
 * starts with the scroller and release starts with the form.
 */
#include "app/group/window/ORVMainWindowGroupePrefsDisplay.h"

#include <limits>

#include "app/account/displays/ORVCompteDisplayJumps.h"
#include "app/group/assistants/ORVUserPrefsTabFormView.h"
#include "app/group/document/ORVGroupAccess.h"
#include "app/mainwindow/ORVDisplayState.h"
#include "app/group/window/ORVGroupeDisplays.h"
#include "app/mainwindow/ORVMainWindow.h"
#include "app/mainwindow/ORVMainWindowRegistry.h"
#include "app/mainwindow/ORVPaneRelease.h"
#include "framework/ui/CPScrollingView.h"
#include "framework/ui/CPWindow.h"

namespace {

constexpr unsigned int kGroupePrefsScrollerPane = 2;
constexpr unsigned int kGroupePrefsFormPane = 1;
constexpr long kGroupePrefsScrollerFollowsBoth = 48;
// The form keeps its size and stays centred across the width.
constexpr long kGroupePrefsFormCentred = 14;

}  // namespace

ORVMainWindowGroupePrefsDisplay::ORVMainWindowGroupePrefsDisplay(ORVMainWindow* window, short documentID,
                                                                 short displayID, CPContainerView* container,
                                                                 ORVUserPreferences& group)
    : CPWindowOwner(ORVGroupWindowOwnerOf(group)),
      ORVMainWindowGroupeDisplay_T<CPWindowOwner>(window, documentID, displayID, container, &ORVUserDocumentOf(group),
                                                  this)
{
    CPWindow* shown = ORVDisplayWindowOf(window);
    SetWindow(shown);
    mScroller = std::make_unique<CPScrollerView>(shown, container, kGroupePrefsScrollerPane, 0, 0, -1, -1,
                                                 kGroupePrefsScrollerFollowsBoth);
    mForm = std::make_unique<ORVUserPrefsTabForWindowFormView>(group, shown, mScroller.get(), kGroupePrefsFormPane, 0,
                                                               0, -1, -1, kGroupePrefsFormCentred, nullptr);
    // The form takes the size of its content before the scroller receives it, so the scroller
    // starts from the final size.
    mForm->AdjustSize(true);
    mScroller->SetScrollingView(mForm.get());
    mForm->BeginEdition();
}

ORVMainWindowGroupePrefsDisplay::~ORVMainWindowGroupePrefsDisplay()
{
    // The scroller still holds the plain pointer it was given in the constructor. Clearing it
    // first keeps it from pointing to a deleted form.
    if (mScroller)
        mScroller->SetScrollingView(nullptr);
    ORVDetachAndDelete(mForm);
    ORVDetachAndDelete(mScroller);
}

ORVDisplayState* ORVMainWindowGroupePrefsDisplay::GetState()
{
    // Ownership of the state passes to the caller through release(). Without a form the pane id
    // stays 0, which names no tab.
    auto state = std::make_unique<ORVDisplayState>();
    state->paneID = mForm ? mForm->GetPaneID() : 0;
    return state.release();
}

void ORVMainWindowGroupePrefsDisplay::SetState(ORVDisplayState& state)
{
    // A pane id is 16 bits wide, kept widened in the state.
    if (!mForm || state.paneID < std::numeric_limits<short>::min() || state.paneID > std::numeric_limits<short>::max())
        return;
    // The range test makes this cast exact. 32767 gets here unchanged, while 32768 is turned away,
    // since as a short it would become -32768 and name a different pane.
    mForm->SetPaneID(static_cast<short>(state.paneID), nullptr);
}

void ORVRegisterGroupePrefsDisplay(ORVMainWindowRegistry& registry)
{
    registry.RegisterDisplays(ORVMainWindowGroupePrefsDisplay::kDisplayID, ORVMainWindowGroupePrefsDisplay::kDisplayID,
                              [](const ORVDisplayMakeArgs& args) -> ORVMainWindowDisplay* {
                                  auto* group = ORVUserPreferencesOf(args.group);
                                  // The constructor takes the group by reference, so a request
                                  // without one has to end here with no display.
                                  if (!group)
                                      return nullptr;
                                  return new ORVMainWindowGroupePrefsDisplay(&args.window, args.documentID,
                                                                             args.displayID, args.container, *group);
                              });
}
