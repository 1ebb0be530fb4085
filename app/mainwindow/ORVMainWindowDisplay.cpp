/*
 * Manages the life of a display and of the sub-display in its lower part, with their menus and
 * commands. SetSubView builds the new sub-display while the old one still stands, then ends and
 * deletes the old one and puts the new one in its place. Commands go down to the sub-display, and
 * a false answer leaves them to the caller. The split view notifies the display around each
 * collapse, and the display asks it for its state before a transition. Displays are deleted before
 * the containers they were built in.
 */
#include "app/mainwindow/ORVMainWindowDisplay.h"

#include "app/application/ORVModule.h"
#include "app/mainwindow/ORVDisplayState.h"
#include "app/mainwindow/ORVMainWindow.h"
#include "app/mainwindow/ORVPaneRelease.h"
#include "framework/core/CPMenuBar.h"
#include "framework/core/CPMenuDescription.h"
#include "framework/drawing/CPPrint.h"
#include "framework/ui/CPView.h"
#include "framework/ui/CPWindow.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

constexpr unsigned int kSubView = 2;
constexpr unsigned int kDivider = 1;
constexpr unsigned int kSubViewPane = 1;
constexpr long kFillParent = 48;

// Menus 1 and 2 and the descriptions a display fills them from.
constexpr long kFileMenu = 1;
constexpr short kFileMenuItems = 129;
constexpr long kEditMenu = 2;
constexpr short kEditMenuItems = 130;

// The group's menu and the sub-menus it shows after its "Trésorerie".
constexpr long kGroupeMenu = 1000;
constexpr long kGroupeInsertBefore = 3;
constexpr long kTresorerieSubMenu = 211;
constexpr long kGroupeMoreSubMenus[] = {207, 208, 1102};

// Commands that act on the main display's module, never on the sub-display:
// page setup, printing, save, backup, import, export, preview.
bool StaysWithTheMainDisplay(unsigned long command)
{
    switch (command) {
    case 8:
    case 9:
    case 17:
    case 18:
    case 500:
    case 501:
    case 930:
        return true;
    default:
        return false;
    }
}

}  // namespace

void ORVFillMenu(CPMenuBar& menuBar, long menuID, short description)
{
    // Stays 0 unless the bar fills it in; both the answer and the reference are tested before the
    // menu is touched.
    long ref = 0;
    if (menuBar.GetMenuByID(menuID, &ref) && ref != 0)
        menuBar.SetMenuItems(ref, description);
}

void ORVRemoveMenu(long& menu)
{
    if (menu != 0 && gMenuBar)
        gMenuBar->RemoveMenu(menu);
    // Cleared even without a menu bar, so a second call with the same variable does nothing.
    menu = 0;
}

long ORVInsertGroupeMenu(CPMenuBar& menuBar, void (*addLines)(CPMenuDescription& menu))
{
    const CPMenuDescription* described = GetCocoaMenuDescription(kGroupeMenu);
    // Without a description the menu is inserted by its number alone, and addLines is not called,
    // having nothing to add to.
    if (!described)
        return menuBar.InsertMenu(static_cast<short>(kGroupeMenu), kGroupeMenu, kGroupeInsertBefore);
    // A copy, so that the lines added below stay out of the shared description and do not pile up
    // from one insertion to the next.
    CPMenuDescription groupe = *described;
    auto place = std::find_if(groupe.items.begin(), groupe.items.end(), [](const CPMenuDescriptionItem& item) {
        return item.type == "sub" && item.menu == kTresorerieSubMenu;
    });
    // Insertion goes before an iterator, hence the step past the match. With no match, place is
    // the end and the sub-menus go last.
    if (place != groupe.items.end())
        ++place;
    // Gathered apart and inserted in one go, because an insertion into groupe.items invalidates
    // place.
    std::vector<CPMenuDescriptionItem> more;
    for (const long id : kGroupeMoreSubMenus) {
        CPMenuDescriptionItem item;
        item.type = "sub";
        item.menu = id;
        if (const CPMenuDescription* sub = GetCocoaMenuDescription(static_cast<int>(id)))
            item.title = sub->title;
        more.push_back(item);
    }
    groupe.items.insert(place, more.begin(), more.end());
    // Indexes count from 1 and must follow the new order: with the match second of four items, the
    // three sub-menus take 3, 4 and 5, and the old third item becomes 6.
    for (std::size_t i = 0; i < groupe.items.size(); ++i)
        groupe.items[i].index = static_cast<long>(i + 1);
    groupe.count = static_cast<long>(groupe.items.size());
    groupe.id = kGroupeMenu;
    // Runs after the renumbering, so a callback that adds items must set their index and the count
    // itself.
    if (addLines)
        addLines(groupe);
    return menuBar.InsertMenu(groupe, kGroupeMenu, kGroupeInsertBefore);
}

ORVMainWindowDisplay::ORVMainWindowDisplay(ORVMainWindow* window, short documentID, short displayID,
                                           CPContainerView* container)
    : mMainWindow(window), mContainerView(container), mDocumentID(documentID), mDisplayID(displayID)
{
}

ORVMainWindowDisplay::~ORVMainWindowDisplay()
{
    // The derived part is already destroyed here: a virtual call made on this display from
    // RemoveDisplay reaches this class's version, not an override.
    if (mMainWindow)
        mMainWindow->RemoveDisplay(*this);
    // From the inside out: the sub-display, its container, the host that holds the container, then
    // the split view.
    mSubDisplay.reset();
    ORVDetachAndDelete(mSubViewContainer);
    ORVDetachAndDelete(mSubViewHost);
    ORVDetachAndDelete(mSplitView);
}

void ORVMainWindowDisplay::EndModules()
{
    for (ORVMainWindowDisplay* display = this; display; display = display->GetSubDisplay()) {
        // The module is another base of the same object, so a cross cast finds it. This needs
        // ORVModule to be a public base of the concrete display.
        if (auto* module = dynamic_cast<ORVModule*>(display)) {
            module->Ending();
        } else if (!display->mEnded) {
            // Set before the call, so a DisplayEnding that throws is not run again by a later
            // EndModules.
            display->mEnded = true;
            display->DisplayEnding();
        }
    }
}

void ORVMainWindowDisplay::SetDisplayInited()
{
    mDisplayInited = true;
}

void ORVMainWindowDisplay::GetName(unsigned char* name)
{
    // A zero length byte makes an empty Pascal string.
    name[0] = 0;
}

short ORVMainWindowDisplay::GetDocumentID()
{
    return mDocumentID;
}

short ORVMainWindowDisplay::GetDisplayID()
{
    return mDisplayID;
}

bool ORVMainWindowDisplay::CanGoHome()
{
    return false;
}

void ORVMainWindowDisplay::DoGoHome() {}

void ORVMainWindowDisplay::InstallMenus()
{
    if (!gMenuBar)
        return;
    ORVFillMenu(*gMenuBar, kFileMenu, kFileMenuItems);
    ORVFillMenu(*gMenuBar, kEditMenu, kEditMenuItems);
}

void ORVMainWindowDisplay::UninstallMenus() {}

void ORVMainWindowDisplay::AddToolbarItems(CPViewToolbarView&) {}

long ORVMainWindowDisplay::GetStateRef()
{
    return 0;
}

void ORVMainWindowDisplay::DefaultState() {}

void ORVMainWindowDisplay::SetState(ORVDisplayState&) {}

ORVDisplayState* ORVMainWindowDisplay::GetState()
{
    return nullptr;
}

bool ORVMainWindowDisplay::HasSubView()
{
    // Tells whether a sub-display exists, even if it is collapsed; IsSubViewVisible looks at the
    // split view instead.
    return mSubDisplay != nullptr;
}

void ORVMainWindowDisplay::ShowSubView(bool show)
{
    if (!mSplitView)
        return;
    if (show)
        mSplitView->UncollapseSubView(kSubView, true);
    else
        mSplitView->CollapseSubView(kSubView, true);
}

bool ORVMainWindowDisplay::IsSubViewVisible()
{
    return mSplitView && !mSplitView->IsSubViewCollapsed(kSubView);
}

void ORVMainWindowDisplay::SubViewBeingCollapsed() {}
void ORVMainWindowDisplay::SubViewCollapsed() {}
void ORVMainWindowDisplay::SubViewBeingUncollapsed() {}
void ORVMainWindowDisplay::SubViewUncollapsed() {}

void ORVMainWindowDisplay::SetSubView(short subViewID, bool animate)
{
    // Done before MakeSubView runs, so a menu that it stores in mSubViewMenu for the new sub-view
    // is kept.
    ORVRemoveMenu(mSubViewMenu);
    CPPaneContainer* window = mMainWindow ? mMainWindow->GetWindow() : nullptr;
    mNewSubViewContainer =
        std::make_unique<CPContainerView>(window, mSubViewHost.get(), kSubViewPane, 0, 0, -1, -1, kFillParent);
    // Cleared first, so that a value found here after MakeSubView was stored by this very call.
    mNewSubDisplay = nullptr;
    ORVMainWindowDisplay* made = nullptr;
    try {
        made = MakeSubView(subViewID, *mNewSubViewContainer);
    } catch (...) {
        // The sub-view as it was: nothing new stays.
        if (mNewSubDisplay != nullptr)
            delete std::exchange(mNewSubDisplay, nullptr);
        // Released after the sub-display, whose panes may lie inside it.
        ORVDetachAndDelete(mNewSubViewContainer);
        throw;
    }
    // What MakeSubView answers wins over what it stored.
    if (mNewSubDisplay != nullptr && mNewSubDisplay != made)
        delete mNewSubDisplay;
    // If MakeSubView stored A and answers B, A is deleted and B kept; if it stored and answers A,
    // A is kept once; if it answers null, a stored A is deleted and the sub-view has no display.
    mNewSubDisplay = made;

    // Both containers must be alive for the transition, so it comes before the old one is deleted.
    // The first sub-view has no old container and appears without one.
    if (animate && mSubViewHost && mSubViewContainer && mNewSubViewContainer &&
        !(mSplitView && mSplitView->IsSubViewExpanding(kSubView)))
        mSubViewHost->Transition(mSubViewContainer.get(), mNewSubViewContainer.get());

    // The old sub-display ends only after the new one has been built, so a MakeSubView that throws
    // leaves it running.
    if (mSubDisplay)
        mSubDisplay->EndModules();
    mSubDisplay.reset();
    ORVDetachAndDelete(mSubViewContainer);

    mSubViewID = subViewID;
    // Ownership moves to the lasting members, which leaves both temporary ones empty for the next
    // call.
    mSubViewContainer = std::move(mNewSubViewContainer);
    mSubDisplay.reset(std::exchange(mNewSubDisplay, nullptr));
}

ORVMainWindowDisplay* ORVMainWindowDisplay::MakeSubView(short, CPContainerView&)
{
    return nullptr;
}

void ORVMainWindowDisplay::AddSubViewToolbarItems(CPViewToolbarView&) {}
void ORVMainWindowDisplay::RemoveSubViewToolbarItems(CPViewToolbarView&) {}
void ORVMainWindowDisplay::BecomeTheTarget() {}

bool ORVMainWindowDisplay::GetCommandState(unsigned long command, bool* enabled, bool* marked)
{
    // False means not handled here; ORVMainWindowDisplay_T then asks its module.
    if (StaysWithTheMainDisplay(command) || !mSubDisplay)
        return false;
    return mSubDisplay->GetCommandState(command, enabled, marked);
}

bool ORVMainWindowDisplay::DoCommand(unsigned long command)
{
    // The last test stops a display that is its own sub-display from calling itself without end.
    if (StaysWithTheMainDisplay(command) || !mSubDisplay || mSubDisplay.get() == this)
        return false;
    return mSubDisplay->DoCommand(command);
}

bool ORVMainWindowDisplay::HandleKeyDown(unsigned char, short)
{
    return false;
}

void ORVMainWindowDisplay::DoPageSetup()
{
    // Made on first use and kept, so DoPrint works with the settings chosen here.
    if (!mPrintFormat)
        mPrintFormat = std::make_unique<CPPrintFormat>();
    mPrintFormat->PageSetup();
}

void ORVMainWindowDisplay::DoPrint()
{
    if (!mContainerView)
        return;
    if (!mPrintFormat)
        mPrintFormat = std::make_unique<CPPrintFormat>();
    CPPrintHandler(*mContainerView, *mPrintFormat).PrintDocument(true);
}

// ORVMainWindowSplitView -----------------------------------------------------

ORVMainWindowSplitView::ORVMainWindowSplitView(ORVMainWindowDisplay& display, CPPaneContainer* window,
                                               CPPane* parent, unsigned int paneID, long left, long top, long width,
                                               long height, long resizing, bool horizontal, short dividerArgument)
    : CPSplitView(window, parent, paneID, left, top, width, height, resizing, horizontal, dividerArgument),
      mDisplay(display)
{
}

void ORVMainWindowSplitView::CollapseSubView(unsigned int index, bool animate)
{
    // Leaves before the first notice, so that each SubViewBeingCollapsed is followed by its
    // SubViewCollapsed.
    if (animate && !mDisplay.GetSubViewContainer())
        return;
    mDisplay.SubViewBeingCollapsed();
    // Read before anything moves the divider, since this is the position GetDividerPosition gives
    // while collapsed.
    mSavedPosition = CPSplitView::GetPosition(kDivider);
    if (animate) {
        mCollapsing = true;
        // Set before the animation starts, so that IsSubViewCollapsed already gives the final
        // state to code that runs during it.
        mCollapsed = true;
        StartCollapseAnimation(index, true);
        mCollapsing = false;
    } else {
        CPSplitView::CollapseSubView(index, false);
        // Down to the bottom edge, past the sub-view's least height.
        SetCollapsing(true);
        CPSplitView::SetPosition(kDivider, GetHeight());
        SetCollapsing(false);
        mCollapsed = true;
    }
    mDisplay.SubViewCollapsed();
}

void ORVMainWindowSplitView::UncollapseSubView(unsigned int index, bool animate)
{
    if (animate && !mDisplay.GetSubViewContainer())
        return;
    mDisplay.SubViewBeingUncollapsed();
    if (animate) {
        // True for the length of the animation call: SetSubView, when called meanwhile, reads it
        // through IsSubViewExpanding and skips its transition.
        mExpanding = true;
        mCollapsed = false;
        StartCollapseAnimation(index, false);
        mExpanding = false;
    } else {
        CPSplitView::UncollapseSubView(index, false);
        mCollapsed = false;
    }
    mDisplay.SubViewUncollapsed();
}

bool ORVMainWindowSplitView::IsSubViewCollapsed(unsigned int)
{
    return mCollapsed;
}

bool ORVMainWindowSplitView::IsSubViewCollapsing(unsigned int)
{
    return mCollapsing;
}

bool ORVMainWindowSplitView::IsSubViewExpanding(unsigned int)
{
    return mExpanding;
}

short ORVMainWindowSplitView::GetDividerPosition()
{
    // With the divider at 300 in a view 500 high, a collapse without animation moves it to 500,
    // yet this still answers 300.
    return mCollapsed ? mSavedPosition : CPSplitView::GetPosition(kDivider);
}
