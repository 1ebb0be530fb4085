/*
 * Builds buttons that are a control and a menu at once, both working on the same platform button.
 * The shared constructor makes the button's host, ties the menu part to the button's own menu,
 * adds the default items and then places the pane. A choice comes back through the host's callback
 * or DoMenuItemAction, and the selection is read from the button whenever a value is asked for.
 * The derived classes choose between pop-up and pull-down, pick the local menu and, for the image
 * kind, set the face.
 */
#include "framework/ui/CPMenuControls.h"

#include "framework/core/CPStringUtils.h"
#include "framework/ui/CPControlHosts.h"
#include "framework/ui/CPHostFrame.h"
#include "framework/ui/CPLocalMenus.h"

#include <string>

CPMenuControl::CPMenuControl(CPCommandHandler* handler, CPBroadcaster* broadcaster, CPPaneContainer* window,
                             CPPane* parent, unsigned int paneId, long left, long top, long width, long height,
                             long resizing, CPControlStyle style)
    : CPControl(handler, broadcaster, window, parent, paneId, left, top, width, height, resizing, style)
{
}

// ---------------------------------------------------------------------------

// The menu part starts without a controller and takes over the button's own
// platform menu; only the default items added here are permanent, so the
// fixed part of the control is exactly what its local menu gives.
CPMenuButton::CPMenuButton(bool pullsDown, short localMenu, CPCommandHandler* handler, CPBroadcaster* broadcaster,
                           unsigned long command, CPPaneContainer* window, CPPane* parent, unsigned int paneId,
                           long left, long top, long width, long height, long resizing, CPControlStyle style)
    : CPMenuControl(handler, broadcaster, window, parent, paneId, left, top, width, height, resizing, style),
      CPMenu(true, pullsDown),
      mPullsDown(pullsDown),
      mLocalMenu(localMenu)
{
    // Both callbacks capture this control, so they may run only while it exists.
    auto host = CPGetHostFactory().MakePopUpButtonHost(
        *this, CPHostFrame(left, top, width, height), pullsDown, [this] { DoControlAction(); },
        [this] { return GetControlState(); });
    // The plain pointer is taken before the move, which leaves the local host empty. It does not
    // own the host.
    mButton = host.get();
    AttachControlHost(std::move(host));
    SetCommand(command);
    // Has to come before any item is added: until then the menu part has no controller, and
    // AddItem would raise the permanent count without adding anything.
    SetCocoaMenu(&mButton->Menu());
    // Items keep the enabled state they are given.
    if (CPMenuHost* menuHost = GetMenuHost())
        menuHost->SetAutoenablesItems(false);
    // Number 0 means no local menu, so the item source is not asked at all.
    if (localMenu != 0) {
        unsigned char text[256];
        // Items are asked for from 1 until the first false answer, so a gap in the numbering ends
        // the menu, and a source has to answer false at some number for the loop to end.
        for (short item = 1;; ++item) {
            text[0] = 0;
            if (!CPGetLocalMenuItem(localMenu, item, text))
                break;
            // An empty text takes up a place in either kind of button. The texts "A", "" and "B"
            // make 3 permanent items, and "B" has the value 3 in both a pop-up and a pull-down.
            if (pullsDown && text[0] == 0)
                AddSeparator(true);
            else
                AddItem(text, true, false, false, false, false, true);
        }
    }
    PlaceAtConstruction(window, parent, paneId, left, top, width, height, resizing);
}

CPMenuButton::~CPMenuButton()
{
    // The CPMenu base is destroyed before the CPMenuControl base, so the control outlives its menu
    // part for a moment. Unbinding here keeps the host from reaching the pane in that state.
    if (CPPaneHost* host = GetCocoaController())
        host->SetCPPane(nullptr);
}

int CPMenuButton::ChoosableItems() const
{
    // Counts the platform button's items, less the face of a pull-down: 4 platform items are 3
    // choices. A pull-down with no platform items gives -1, and SetValue then refuses every value.
    return mButton->NumberOfItems() - (mPullsDown ? 1 : 0);
}

void CPMenuButton::SetValue(int value)
{
    // A value out of range leaves the current selection as it is; 0 does not clear it.
    if (value < 1 || value > ChoosableItems())
        return;
    // Button indexes start at 0. Value 2 is index 2 in a pull-down, where the face holds index 0,
    // and index 1 in a pop-up.
    mButton->SelectItemAtIndex(mPullsDown ? value : value - 1);
}

int CPMenuButton::GetValue()
{
    const int selected = mButton->SelectedIndex();
    // A negative index means no selection. A pull-down with its face selected has index 0 and so
    // also gives 0.
    if (selected < 0)
        return 0;
    return mPullsDown ? selected : selected + 1;
}

unsigned char* CPMenuButton::GetValue(unsigned char* title)
{
    // The chosen item, whatever the value of a derived control stands for.
    const int value = CPMenuButton::GetValue();
    // GetItem counts below the title item just as values do, so no shift is needed here. In a
    // pull-down, value 2 becomes platform position 3, which is button index 2.
    if (value > 0)
        GetItem(static_cast<short>(value), title);
    return title;
}

bool CPMenuButton::HandleMenuChanged()
{
    // The answer is whatever sending the command returns. Being virtual, this is the place where a
    // derived control can act on a choice.
    return SendCommandToHandler(GetCommand());
}

bool CPMenuButton::GetMenuItemState(short, bool* enabled, bool* checked)
{
    // Without a command both outputs are written unconditionally, so neither pointer may be null.
    if (const unsigned long command = GetCommand(); command != 0)
        return GetCommandState(command, enabled, checked);
    *enabled = true;
    *checked = false;
    return true;
}

bool CPMenuButton::DoMenuItemAction(short)
{
    // The result of the command is dropped: true is answered even when the handler did not take
    // it.
    HandleMenuChanged();
    return true;
}

// ---------------------------------------------------------------------------

CPPopUpButton::CPPopUpButton(CPCommandHandler* handler, CPBroadcaster* broadcaster, unsigned long command,
                             CPPaneContainer* window, CPPane* parent, unsigned int paneId, long left, long top,
                             long width, long height, long resizing, int, CPControlStyle style)
    : CPMenuButton(false, 0, handler, broadcaster, command, window, parent, paneId, left, top, width, height, resizing,
                   style)
{
}

// The unnamed int is the initial value and has no effect, so a caller that wants a certain item
// chosen calls SetValue after construction.
CPPopUpButton::CPPopUpButton(short menu, CPCommandHandler* handler, CPBroadcaster* broadcaster, unsigned long command,
                             CPPaneContainer* window, CPPane* parent, unsigned int paneId, long left, long top,
                             long width, long height, long resizing, int, CPControlStyle style)
    : CPMenuButton(false, menu, handler, broadcaster, command, window, parent, paneId, left, top, width, height,
                   resizing, style)
{
}

// The true flag does two things: it makes the platform button pull down, and it tells the menu
// part that its first platform item is the title.
CPPullDownButton::CPPullDownButton(CPCommandHandler* handler, CPBroadcaster* broadcaster, unsigned long command,
                                   CPPaneContainer* window, CPPane* parent, unsigned int paneId, long left, long top,
                                   long width, long height, long resizing, int, CPControlStyle style)
    : CPMenuButton(true, 0, handler, broadcaster, command, window, parent, paneId, left, top, width, height, resizing,
                   style)
{
}

// The face is not one of the local menu's items: local item 1 is the choice with value 1, right
// below the face.
CPPullDownButton::CPPullDownButton(short menu, CPCommandHandler* handler, CPBroadcaster* broadcaster,
                                   unsigned long command, CPPaneContainer* window, CPPane* parent, unsigned int paneId,
                                   long left, long top, long width, long height, long resizing, int,
                                   CPControlStyle style)
    : CPMenuButton(true, menu, handler, broadcaster, command, window, parent, paneId, left, top, width, height,
                   resizing, style)
{
}

// Starts with no permanent items, so RemoveItems leaves just the face.
CPImagePullDownButton::CPImagePullDownButton(unsigned char* imageName, unsigned char* toolTip,
                                             CPCommandHandler* handler, CPBroadcaster* broadcaster,
                                             unsigned long command, CPPaneContainer* window, CPPane* parent,
                                             unsigned int paneId, long left, long top, long width, long height,
                                             long resizing, int value, CPControlStyle style)
    : CPPullDownButton(handler, broadcaster, command, window, parent, paneId, left, top, width, height, resizing, value,
                       style)
{
    ShowImage(imageName, toolTip);
}

CPImagePullDownButton::CPImagePullDownButton(unsigned char* imageName, unsigned char* toolTip, short menu,
                                             CPCommandHandler* handler, CPBroadcaster* broadcaster,
                                             unsigned long command, CPPaneContainer* window, CPPane* parent,
                                             unsigned int paneId, long left, long top, long width, long height,
                                             long resizing, int value, CPControlStyle style)
    : CPPullDownButton(menu, handler, broadcaster, command, window, parent, paneId, left, top, width, height, resizing,
                       value, style)
{
    ShowImage(imageName, toolTip);
}

// Needs the button host, which exists only once the CPMenuButton constructor has run; both
// constructors therefore call this from their bodies.
void CPImagePullDownButton::ShowImage(unsigned char* imageName, unsigned char* toolTip)
{
    GetPlatformPullDownButton()->SetImageName(CPPascalBytes(imageName));
    GetPlatformPullDownButton()->SetToolTip(CPPascalBytes(toolTip));
}
