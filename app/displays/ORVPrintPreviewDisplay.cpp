/*
 * Builds a print preview as a page view inside a scroller, in a window handed in or one it
 * creates, and answers a few commands itself before leaving the rest to the framework class. No
 * view exists until IPrintPreview has run. The main-window variant adds the display role to the
 * same preview, so page and zoom travel through an ORVDisplayState: GetState writes them and
 * SetState replays them.
 */
#include "app/displays/ORVPrintPreviewDisplay.h"

#include "app/application/ORVContainer.h"
#include "app/application/ORVContainerCommandIDs.h"
#include "app/application/ORVWindow.h"
#include "app/mainwindow/ORVDisplayState.h"
#include "app/mainwindow/ORVMainWindow.h"
#include "framework/core/CPStringUtils.h"

#include <algorithm>

namespace {

constexpr short kPreviewWindowID = 1015;
constexpr CPWindowKind kPreviewWindowKind = 1;
constexpr long kPreviewWindowAttributes = 14;
constexpr short kPreviewMinimumWidth = 1000;
constexpr short kPreviewMinimumHeight = 500;
constexpr long kPreviewFollowsBoth = 48;
constexpr unsigned long kPreviewHelpCommand = 100;
constexpr short kPreviewTitleList = 360;
constexpr short kPreviewTitleIndex = 72;

// GetCommandState reports these commands disabled without asking the base class, so a new command
// that creates or opens a document must be added here to be covered.
bool IsDocumentCreation(unsigned long command)
{
    switch (command) {
        case 2:     // new account
        case 3:     // open an account
        case kORVNewGroupeCommand:       // new account group
        case kORVOpenGroupeCommand:      // open an account group
        case kORVMakeNewComptesCommand:  // quick creation of accounts
            return true;
        default: return false;
    }
}

// Limits the value to the range of short before narrowing: 40000 becomes 32767, where a bare cast
// would wrap to -25536.
short ToShort(std::int32_t value)
{
    return static_cast<short>(std::clamp<std::int32_t>(value, SHRT_MIN, SHRT_MAX));
}

}  // namespace

ORVPrintPreview::ORVPrintPreview(CPPlateformWindowOwnerSupervisor& supervisor, CPLifeControler& controller,
                                 CPPrintable* printable, const CPPrintFormat& format, const CPString& title,
                                 ORVWindowPosSet& positions)
    : CPPrintPreview(supervisor, printable, format, title), CPLifeDependant(controller), mWindowPositions(&positions)
{
}

ORVPrintPreview::~ORVPrintPreview()
{
    // The page view was built on the scroller and the scroller on the pane, so the innermost goes
    // first and none outlives its parent.
    mPageView.reset();
    mScroller.reset();
    mHostPane.reset();
}

void ORVPrintPreview::IPrintPreview(CPWindow* window, CPPane* pane, bool make)
{
    mHostPane.reset(pane);
    if (window) {
        SetWindow(window);
        KillWindowOnDelete(false);
    } else {
        auto* own = new ORVWindow(*mWindowPositions, kPreviewWindowID, *this, kPreviewWindowKind, nullptr,
                                  kPreviewWindowAttributes, nullptr);
        SetWindow(own);
        KillWindowOnDelete(true);
        own->SetMinimumSize(kPreviewMinimumWidth, kPreviewMinimumHeight);
    }
    CPWindow* shown = GetWindow();
    // The scroller must exist before the page view, which takes it as its parent.
    mScroller = std::make_unique<CPPrintPreviewScrollerView>(*this, shown, pane, 1, 0, 0, -1, -1, kPreviewFollowsBoth);
    mPageView =
        std::make_unique<CPPrintPreviewView>(*this, shown, mScroller.get(), 2, 0, 0, -1, -1, kPreviewFollowsBoth);
    // The title replaces variable 1 of the list's string. It is read before SetTitle overwrites
    // it, so running this method twice would wrap the title twice.
    CPString title(kPreviewTitleList, kPreviewTitleIndex);
    CPStrInsertVar(title, 1, GetTitle());
    SetTitle(title);
    // The base class receives the caller's `window`, still null when the window was made here; the
    // new one is known through SetWindow.
    CPPrintPreview::IPrintPreview(window, pane, make);
}

bool ORVPrintPreview::GetCommandState(unsigned long command, bool* enabled, bool* checked)
{
    if (IsDocumentCreation(command)) {
        *enabled = false;
        return true;
    }
    // With no container the test stops before the call, and help is reported disabled.
    if (command == kPreviewHelpCommand) {
        *enabled = gContainer && gContainer->HelpAvailable(kORVPrintPreviewHelp);
        return true;
    }
    return CPPrintPreview::GetCommandState(command, enabled, checked);
}

bool ORVPrintPreview::DoCommand(unsigned long command)
{
    // Counts as handled even with no container, so the base class does not see the command.
    if (command == kPreviewHelpCommand) {
        if (gContainer)
            gContainer->DisplayHelp(kORVPrintPreviewHelp);
        return true;
    }
    return CPPrintPreview::DoCommand(command);
}

// ---------------------------------------------------------------------------

ORVMainWindowPrintPreviewDisplay::ORVMainWindowPrintPreviewDisplay(ORVMainWindow* window, short documentID,
                                                                   short displayID, CPContainerView* container,
                                                                   CPPlateformWindowOwnerSupervisor& supervisor,
                                                                   CPLifeControler& controller, CPPrintable* printable,
                                                                   const CPPrintFormat& format, const CPString& title,
                                                                   ORVWindowPosSet& positions)
    : ORVPrintPreview(supervisor, controller, printable, format, title, positions),
      ORVMainWindowDisplay_T<ORVPrintPreview>(window, documentID, displayID, container, this)
{
    // The window is borrowed from the main window object, which must not be null, so deleting the
    // preview must leave it open.
    SetWindow(window->GetWindow());
    KillWindowOnDelete(false);
}

void ORVMainWindowPrintPreviewDisplay::DefaultState() {}

void ORVMainWindowPrintPreviewDisplay::SetState(ORVDisplayState& state)
{
    GoToPage(ToShort(state.previewPage));
    ZoomTo(ToShort(state.previewZoom));
}

ORVDisplayState* ORVMainWindowPrintPreviewDisplay::GetState()
{
    // The inherited part may give no state; one is then allocated so that page and zoom are still
    // recorded. Leaving on page 3 stores 3, and SetState later calls GoToPage(3).
    ORVDisplayState* state = ORVMainWindowDisplay::GetState();
    if (!state)
        state = new ORVDisplayState;
    state->previewPage = GetCurrentPage();
    state->previewZoom = GetZoom();
    return state;
}
