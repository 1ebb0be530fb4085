/*
 * Carries requests from the application down to one platform host, held in mController, and
 * platform events up to the window's owner. Requests test mController first, because a window may
 * be built without a host and must then do nothing or give an empty answer. Events enter through
 * the free functions at the end, which call the window or its owner inside an error wrapper. The
 * modal methods share sModalWindow, the current modal window, from which mPreviousModalWindow
 * links lead back through the suspended ones. Closing goes to the owner if there is one; a window
 * without an owner deletes itself.
 */
#include "framework/ui/CPWindow.h"

#include "framework/core/CPStringUtils.h"
#include "framework/ui/CPDroppingErrors.h"
#include "framework/ui/CPHostFrame.h"
#include "framework/ui/CPWindowOwner.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Toolbar items are numbered here but named by text in the host: 12 becomes "12". Adding an item
// and later addressing it both go through this conversion, so the same number reaches the same
// item.
std::string ItemIdentifier(long id)
{
    return std::to_string(id);
}

}  // namespace

// Not an owning pointer. The destructor takes a window out of the chain, so that this does not go
// on pointing at a deleted one.
CPWindow* CPWindow::sModalWindow = nullptr;

// The host receives this window while it is still being constructed, and the virtual SetPosition
// and SetName calls reach CPWindow's own versions even if a subclass overrides them. The position
// is applied as given, without CheckPosition.
CPWindow::CPWindow(CPWindowOwner& owner, CPWindowKind kind, const unsigned char* title, long attributes,
                   CPWindowPos* position)
    : CPNullObject(nullptr, 0), mOwner(&owner)
{
    mController = CPGetHostFactory().MakeWindowHost(*this, kind, attributes);
    if (position)
        SetPosition(*position);
    if (title)
        SetName(title);
}

// mController stays null for the whole life of such a window; no method here creates a host later.
CPWindow::CPWindow(CPWindowOwner& owner, void*) : CPNullObject(nullptr, 0)
{
    SetWindowOwner(&owner);
}

CPWindow::CPWindow(void*) : CPNullObject(nullptr, 0) {}

CPWindow::~CPWindow()
{
    // Must come first: leaving the chain may stop this window's modal run and resume the previous
    // window's, which needs mController still in place.
    LeaveModalChain();
    // An owner that still points here would be left with a dangling window.
    if (mOwner && mOwner->GetWindow() == this)
        mOwner->SetWindow(nullptr);
    // Unbound before it is released, so that the host does not keep a pointer to a window that is
    // half destroyed.
    if (mController)
        mController->SetCPWindow(nullptr);
    // The platform window may take the views inside it along when it goes.
    DetachSubPanes();
    mController.reset();
}

// Two cases: the current modal window stops in the normal way, and a suspended one is cut out of
// the links. With A, B and C started in that order, deleting B leaves C current and makes A the
// window that C returns to.
void CPWindow::LeaveModalChain()
{
    if (sModalWindow == this)
        StopModalMode();
    // A window deep in the chain is skipped by the one that came after it.
    std::vector<CPWindow*> seen;
    // The links can form a ring: A starts, B starts, then A starts again, so A leads to B and B to
    // A. Remembering the visited windows ends the walk. It also runs after StopModalMode, because
    // in that ring B is current again but still links to the A being deleted.
    for (CPWindow* window = sModalWindow; window && std::find(seen.begin(), seen.end(), window) == seen.end();
         window = window->mPreviousModalWindow) {
        seen.push_back(window);
        if (window->mPreviousModalWindow == this) {
            window->mPreviousModalWindow = mPreviousModalWindow;
            // The host's modal parent has to follow the changed link, or it would still refer to
            // the host of the window that is leaving.
            if (window->mController)
                window->mController->SetModalParent(mPreviousModalWindow && mPreviousModalWindow->mController
                                                        ? mPreviousModalWindow->mController.get()
                                                        : nullptr);
        }
    }
    mPreviousModalWindow = nullptr;
    mInModalMode = false;
}

void CPWindow::GetContainerFrame(Rect* frame)
{
    *frame = mController ? CPHostFrameToRect(mController->ContentView().Frame()) : Rect{};
}

// The pane id is ignored: every pane gets the window's content view, or null without a host.
CPHostView* CPWindow::GetContainerPlatformPane(unsigned int)
{
    return GetCocoaView();
}

CPHostView* CPWindow::GetCocoaView()
{
    return mController ? &mController->ContentView() : nullptr;
}

// The window must have been created with new, and the caller must not touch it afterwards.
void CPWindow::Kill()
{
    Killed();
    delete this;
}

// mController is read after the owner's call, so WindowKilled must not delete this window.
void CPWindow::Killed()
{
    if (mOwner)
        mOwner->WindowKilled();
    if (mController)
        mController->SetCPWindow(nullptr);
}

// The link is stored before SetWindow runs, so the new owner already finds itself in
// GetWindowOwner. A former owner is not told of the change.
void CPWindow::SetWindowOwner(CPWindowOwner* owner)
{
    mOwner = owner;
    if (owner)
        owner->SetWindow(this);
}

CPWindowOwner* CPWindow::GetWindowOwner()
{
    return mOwner;
}

void CPWindow::SetName(const unsigned char* title)
{
    if (mController)
        mController->SetTitle(CPPascalBytes(title));
}

unsigned char* CPWindow::GetName(unsigned char* title)
{
    return CPSetPascalBytes(title, mController ? mController->Title() : std::string());
}

void CPWindow::Show()
{
    if (mController)
        mController->Show();
}

void CPWindow::Hide() {}

bool CPWindow::IsVisible()
{
    return mController && mController->IsVisible();
}

// The host can only toggle, so the states are compared first; otherwise Zoom(true) would unzoom a
// window that is already zoomed.
void CPWindow::Zoom(bool zoomed)
{
    if (mController && mController->IsZoomed() != zoomed)
        mController->ToggleZoom();
}

void CPWindow::Center()
{
    if (mController)
        mController->Center();
}

void CPWindow::SetPosition(CPWindowPos position)
{
    SetPosition(Rect{position.top, position.left, position.bottom, position.right});
}

// Edges become origin and size: top 50, left 100, bottom 450, right 700 is sent as x 100, y 50,
// width 600, height 400.
void CPWindow::SetPosition(Rect position)
{
    if (mController)
        mController->SetFrame(CPHostRect{double(position.left), double(position.top),
                                         double(position.right - position.left),
                                         double(position.bottom - position.top)});
}

// Without a host the caller's values stay untouched. The test precedes the inner call because that
// call would leave r unset.
void CPWindow::GetPosition(CPWindowPos* position)
{
    Rect r;
    if (!mController)
        return;
    GetPosition(&r);
    position->top = r.top;
    position->left = r.left;
    position->bottom = r.bottom;
    position->right = r.right;
}

void CPWindow::GetPosition(Rect* position)
{
    if (mController)
        *position = CPHostFrameToRect(mController->Frame());
}

void CPWindow::GetWindowsArea(Rect* area)
{
    if (mController)
        *area = CPHostFrameToRect(mController->WindowsArea());
}

// Changes only the origin; the caller derives the other edges again. For an area from 0 to 1440
// across and a width of 400, a left of 2000 becomes 1436, and a left of -900 becomes -396, so the
// right edge lies at 4.
void CPKeepOriginInArea(int* left, int* top, int width, const Rect& area)
{
    // At least 4 pixels stay within reach on either side, and the top (where
    // the title bar is) never goes above the area.
    if (*left > area.right - 4)
        *left = area.right - 4;
    if (*left + width < area.left + 4)
        *left = area.left + 4 - width;
    // The test against the top follows this one and so has the last word: in an area less than 4
    // pixels high the window starts at the area's top, not above it.
    if (*top > area.bottom - 4)
        *top = area.bottom - 4;
    if (*top < area.top)
        *top = area.top;
}

void CPWindow::CheckPosition(CPWindowPos* position)
{
    Rect r{position->top, position->left, position->bottom, position->right};
    CheckPosition(&r);
    position->top = r.top;
    position->left = r.left;
    position->bottom = r.bottom;
    position->right = r.right;
}

// The origin is corrected first, then a size that is too small is replaced. With an area ending at
// 1440, left 1500 and right 1560 become 1436 and 1496; the width of 60 is under 100, so right ends
// as 1736. Without a host the rectangle is unchanged.
void CPWindow::CheckPosition(Rect* p)
{
    if (!mController)
        return;
    Rect area;
    GetWindowsArea(&area);
    // In int, so that no step wraps around before the result is stored.
    int top = p->top, left = p->left, bottom = p->bottom, right = p->right;
    // Taken before the origin moves, so that the move keeps the size. Inverted edges give a
    // negative value, which the minimum tests below also replace.
    const int width = right - left;
    const int height = bottom - top;
    CPKeepOriginInArea(&left, &top, width, area);
    right = left + width;
    bottom = top + height;
    if (width < 100)
        right = left + 300;
    if (height < 50)
        bottom = top + 200;
    *p = Rect{CPHostCoordinate(top), CPHostCoordinate(left), CPHostCoordinate(bottom), CPHostCoordinate(right)};
}

void CPWindow::SetMinimumSize(short width, short height)
{
    if (mController)
        mController->SetMinimumSize(width, height);
}

void CPWindow::SavePosition() {}

bool CPWindow::LoadPosition()
{
    return false;
}

void CPWindow::MoveToFront() {}

bool CPWindow::IsInFront()
{
    return false;
}

void CPWindow::MovedToFront()
{
    if (mOwner)
        mOwner->MovedToFront();
}

void CPWindow::MovedToBack()
{
    if (mOwner)
        mOwner->MovedToBack();
}

void CPWindow::SizeChanged()
{
    PaneAreaChanged();
}

bool CPWindow::AssociatesWithFile(CPFileSpec&)
{
    return false;
}

void CPWindow::EnableFullScreen(bool enabled)
{
    if (mController)
        mController->EnableFullScreen(enabled);
}

bool CPWindow::FullScreenEnabled()
{
    return mController && mController->FullScreenEnabled();
}

// Suspends the current modal window, if there is one, and puts this one in front of it. Only the
// front window has mInModalMode set.
void CPWindow::StartModalMode()
{
    if (mInModalMode)
        return;
    mPreviousModalWindow = sModalWindow;
    if (CPWindow* previous = mPreviousModalWindow) {
        if (previous->mController)
            previous->mController->StopModal();
        if (mController && previous->mController)
            mController->SetModalParent(previous->mController.get());
        // A suspended window loses its flag, so its own StopModalMode does nothing until it is
        // current again.
        previous->mInModalMode = false;
    }
    // Set before RunModal, so that a StopModalMode reached from inside that call finds this window
    // as the current one.
    sModalWindow = this;
    mInModalMode = true;
    if (mController)
        mController->RunModal();
}

void CPWindow::StopModalMode()
{
    if (!mInModalMode || sModalWindow != this)
        return;
    if (mController)
        mController->StopModal();
    // Only this window's link is cleared. With A, B and C stacked, stopping C makes B current
    // while B still leads back to A.
    if (CPWindow* previous = mPreviousModalWindow) {
        if (mController)
            mController->SetModalParent(nullptr);
        if (previous->mController)
            previous->mController->RunModal();
        sModalWindow = previous;
        previous->mInModalMode = true;
    } else {
        sModalWindow = nullptr;
    }
    mPreviousModalWindow = nullptr;
    mInModalMode = false;
}

// Needs a host on both sides. The modal chain is not involved, so isInModalMode does not report a
// sheet.
void CPWindow::StartWindowModalMode(CPWindow* parent)
{
    if (mController && parent && parent->mController)
        mController->BeginSheet(*parent->mController);
}

void CPWindow::StopWindowModalMode()
{
    if (mController)
        mController->EndSheet();
}

// False for a window suspended by a later modal one, although it is still in the chain.
bool CPWindow::isInModalMode()
{
    return mInModalMode;
}

// With a null identifier the title at this moment is used, so the name has to be set before; a
// later SetName does not change what was passed.
void CPWindow::EnableToolbar(const unsigned char* identifier)
{
    if (mController)
        mController->PrepareToolbar(identifier ? CPPascalBytes(identifier) : mController->Title());
}

void CPWindow::SetToolbar()
{
    if (mController)
        mController->InstallToolbar();
}

void CPWindow::ShowToolbar(bool shown)
{
    if (mController)
        mController->ShowToolbar(shown);
}

void CPWindow::CustomizeToolbar()
{
    if (mController)
        mController->CustomizeToolbar();
}

void CPWindow::AddToolbarButton(long id, const unsigned char* name, const unsigned char* toolTip,
                                const unsigned char* icon, unsigned long command, bool visible)
{
    if (mController)
        mController->AddToolbarButton(ItemIdentifier(id), CPPascalBytes(name), CPPascalBytes(toolTip),
                                      CPPascalBytes(icon), command, visible);
}

void CPWindow::AddToolbarPopUp(long id, const unsigned char* name, const unsigned char*, unsigned long command,
                               bool visible)
{
    if (mController)
        mController->AddToolbarPopUp(ItemIdentifier(id), CPPascalBytes(name), command, visible);
}

void CPWindow::ClearToolbarPopUpItems(long id)
{
    if (mController)
        mController->ClearToolbarPopUpItems(ItemIdentifier(id));
}

void CPWindow::AddToolbarPopUpItem(long id, const unsigned char* text)
{
    if (mController)
        mController->AddToolbarPopUpItem(ItemIdentifier(id), CPPascalBytes(text));
}

int CPWindow::GetToolbarPopUpSelection(long id)
{
    return mController ? mController->ToolbarPopUpSelection(ItemIdentifier(id)) : 0;
}

void CPWindow::AddToolbarSegmentedControl(long id, const unsigned char* name, const unsigned char*, int segmentCount,
                                          CPSegmentedControlSelectionMode mode, int width, bool visible)
{
    if (mController)
        mController->AddToolbarSegmentedControl(ItemIdentifier(id), CPPascalBytes(name), segmentCount, mode, width,
                                                visible);
}

void CPWindow::AddLabelToSegmentedControl(long id, const unsigned char* label, unsigned long command)
{
    if (mController)
        mController->AddSegmentedControlLabel(ItemIdentifier(id), CPPascalBytes(label), command);
}

void CPWindow::AddImageToSegmentedControl(long id, const unsigned char* imageName, unsigned long command)
{
    if (mController)
        mController->AddSegmentedControlImage(ItemIdentifier(id), CPPascalBytes(imageName), command);
}

void CPWindow::EnableSegmentedControl(long id, bool enabled)
{
    if (mController)
        mController->EnableSegmentedControl(ItemIdentifier(id), enabled);
}

void CPWindow::EnableSegmentedControlSegment(long id, short segment, bool enabled)
{
    if (mController)
        mController->EnableSegmentedControlSegment(ItemIdentifier(id), segment, enabled);
}

void CPWindow::SelectSegmentedControlSegment(long id, short segment)
{
    if (mController)
        mController->SelectSegmentedControlSegment(ItemIdentifier(id), segment);
}

void CPWindow::AddToolbarSearch(long id, const unsigned char* name, const unsigned char*, unsigned long command,
                                bool visible)
{
    if (mController)
        mController->AddToolbarSearch(ItemIdentifier(id), CPPascalBytes(name), command, visible);
}

void CPWindow::EnableRecentSearchMenu()
{
    if (mController)
        mController->EnableSearchMenu();
}

void CPWindow::GetToolbarSearchString(unsigned char* text)
{
    CPSetPascalBytes(text, mController ? mController->SearchString() : std::string());
}

void CPWindow::SetToolbarSearchString(const unsigned char* text)
{
    if (mController)
        mController->SetSearchString(CPPascalBytes(text));
}

void CPWindow::ClearToolbarSearchString()
{
    if (mController)
        mController->ClearSearchString();
}

void CPWindow::AddToolbarSpace(bool visible)
{
    if (mController)
        mController->AddToolbarSpace(visible);
}

CPNullObject* CPWindow::GetPlatformModelObject() const
{
    return const_cast<CPWindow*>(this);
}

// Without an owner the window is already deleted when Kill returns, so the answer is a constant
// and no member may be read after it.
bool CPWindow::WindowShouldClose()
{
    if (mOwner)
        return mOwner->CloseAsked();
    Kill();
    return true;
}

void CPWindow::WindowWillClose()
{
    if (mOwner)
        mOwner->WindowClosed();
    else
        Kill();
}

// ---------------------------------------------------------------------------
// What window hosts call

bool CPHostWindowShouldClose(CPWindow& window)
{
    return CPDroppingErrors([&] { return window.WindowShouldClose(); });
}

// The true inside the lambda only gives the wrapper a result to pass on; it is discarded here and
// in the three functions that follow.
void CPHostWindowWillClose(CPWindow& window)
{
    CPDroppingErrors([&] {
        window.WindowWillClose();
        return true;
    });
}

void CPHostWindowMovedToFront(CPWindow& window)
{
    CPDroppingErrors([&] {
        window.MovedToFront();
        return true;
    });
}

void CPHostWindowMovedToBack(CPWindow& window)
{
    CPDroppingErrors([&] {
        window.MovedToBack();
        return true;
    });
}

void CPHostWindowSizeChanged(CPWindow& window)
{
    CPDroppingErrors([&] {
        window.SizeChanged();
        return true;
    });
}

// Both flags are cleared first, so a window without an owner answers false and the command reads
// as disabled and unchecked.
bool CPHostWindowCommandState(CPWindow& window, unsigned long command, bool* enabled, bool* checked)
{
    *enabled = false;
    *checked = false;
    CPWindowOwner* owner = window.GetWindowOwner();
    return owner && CPDroppingErrors([&] { return owner->GetCommandState(command, enabled, checked); });
}

// A menu command, a toolbar item or a key is where a user action starts:
// what the owner throws is told there. The owner may delete itself and its
// window inside the call, so only the answer is kept.
bool CPHostWindowDoCommand(CPWindow& window, unsigned long command)
{
    CPWindowOwner* owner = window.GetWindowOwner();
    // A local, so it outlives the window. It stays false without an owner, or when DoCommand
    // throws before giving an answer.
    bool handled = false;
    if (owner)
        CPReportingErrors([&] { handled = owner->DoCommand(command); });
    return handled;
}

// As with commands, the owner may be gone after the call, so only the local answer is read then.
bool CPHostWindowKeyDown(CPWindow& window, unsigned char key, short modifiers)
{
    CPWindowOwner* owner = window.GetWindowOwner();
    bool used = false;
    if (owner)
        CPReportingErrors([&] { used = owner->HandleKeyDown(key, modifiers); });
    return used;
}
