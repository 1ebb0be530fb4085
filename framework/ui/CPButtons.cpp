/*
 * Connects button-like controls to the platform's host objects. Each control with a host builds it
 * through the host factory, hands it over with AttachControlHost and then places itself; the
 * setters and getters after that mostly forward to the host. A user action returns through the
 * callback given to the factory, which calls a Handle method that sends the current command to the
 * handler. The image, picture and view-header buttons reuse the CPButton constructor and then
 * adjust the host it made. Segments are numbered from 1 in this interface and from 0 in the host.
 */
#include "framework/ui/CPButtons.h"

#include "framework/drawing/CPDrawingPlatform.h"
#include "framework/core/CPStringUtils.h"
#include "framework/ui/CPControlHosts.h"
#include "framework/ui/CPHostFrame.h"

#include <string>

namespace {

constexpr const char* kReturnKey = "\r";
constexpr const char* kEscapeKey = "\x1b";

}  // namespace

CPButton::CPButton(CPCommandHandler* handler, CPBroadcaster* broadcaster, unsigned long command,
                   CPPaneContainer* window, CPPane* parent, unsigned int paneId, long left, long top, long width,
                   long height, long resizing, CPButtonType type, unsigned char* title, CPControlStyle style)
    : CPControl(handler, broadcaster, window, parent, paneId, left, top, width, height, resizing, style)
{
    // The callback holds a bare pointer to this control, so the host must not call it after the
    // control is gone. The answer of HandleClick is dropped here.
    auto host = CPGetHostFactory().MakeButtonHost(*this, CPHostFrame(left, top, width, height), CPPascalBytes(title),
                                                  [this] { HandleClick(); });
    // Taken before the move below, which leaves the local pointer empty. mButton does not own the
    // host; it keeps the button's own type at hand for calls the general control interface lacks.
    mButton = host.get();
    AttachControlHost(std::move(host));
    SetCommand(command);
    // Needs mButton, so it cannot move above the lines that make the host.
    SetType(type);
    PlaceAtConstruction(window, parent, paneId, left, top, width, height, resizing);
}

// Hands back the pointer it was given, not a copy of the title the button now shows.
unsigned char* CPButton::SetTitle(unsigned char* title)
{
    mButton->SetStringValue(CPPascalBytes(title));
    return title;
}

// A value outside the three states leaves the button as it is.
void CPButton::SetState(CPButtonState state)
{
    switch (state) {
        case kCPButtonOff: mButton->SetState(0); break;
        case kCPButtonOn: mButton->SetState(1); break;
        case kCPButtonMixed: mButton->SetState(kCPPlatformMixedState); break;
        default: break;
    }
}

// Anything the host reports other than 1 or the mixed state reads as off, so a caller gets one of
// the three states whatever the host says.
CPButtonState CPButton::GetState()
{
    switch (mButton->State()) {
        case 1: return kCPButtonOn;
        case kCPPlatformMixedState: return kCPButtonMixed;
        default: return kCPButtonOff;
    }
}

// Other types are ignored, and the button keeps the behaviour it had. Subclasses that need another
// platform type set it on the host themselves.
void CPButton::SetType(CPButtonType type)
{
    if (type == kCPMomentaryButton)
        mButton->SetButtonType(kCPPlatformMomentaryButton);
    else if (type == kCPPushOnPushOffButton)
        mButton->SetButtonType(kCPPlatformPushOnPushOffButton);
}

void CPButton::SetToolTip(unsigned char* text)
{
    mButton->SetToolTip(CPPascalBytes(text));
}

// The command is looked up at the moment of the click, so a later SetCommand takes effect without
// touching the callback.
bool CPButton::HandleClick()
{
    return SendCommandToHandler(GetCommand());
}

// Shares the button's single key equivalent with SetEscapeButton: the later of the two calls
// replaces what the earlier one set, also when its flag is false. A button therefore cannot answer
// to both keys.
void CPButton::SetDefaultButton(bool flag)
{
    mButton->SetKeyEquivalent(flag ? kReturnKey : "");
}

void CPButton::SetEscapeButton(bool flag)
{
    mButton->SetKeyEquivalent(flag ? kEscapeKey : "");
}

// ---------------------------------------------------------------------------

CPImageButton::CPImageButton(unsigned char* imageName, unsigned char* toolTip, CPCommandHandler* handler,
                             CPBroadcaster* broadcaster, unsigned long command, CPPaneContainer* window, CPPane* parent,
                             unsigned int paneId, long left, long top, long width, long height, long resizing,
                             CPButtonType type, unsigned char* title, CPControlStyle style)
    : CPButton(handler, broadcaster, command, window, parent, paneId, left, top, width, height, resizing, type, title,
               style)
{
    // The CPButton constructor has finished by now, so the host exists and can take the image and
    // the tool tip.
    GetPlatformButton()->SetImageName(CPPascalBytes(imageName));
    GetPlatformButton()->SetToolTip(CPPascalBytes(toolTip));
}

void CPImageButton::SetBordered(bool flag)
{
    GetPlatformButton()->SetBordered(flag);
}

CPPushOnPushOffImageButton::CPPushOnPushOffImageButton(unsigned char* imageName, unsigned char* toolTip,
                                                       CPCommandHandler* handler, CPBroadcaster* broadcaster,
                                                       unsigned long command, CPPaneContainer* window, CPPane* parent,
                                                       unsigned int paneId, long left, long top, long width,
                                                       long height, long resizing, CPButtonType type,
                                                       unsigned char* title, CPControlStyle style)
    : CPImageButton(imageName, toolTip, handler, broadcaster, command, window, parent, paneId, left, top, width, height,
                    resizing, type, title, style)
{
    // Replaces whatever the CPButton constructor set from the type argument, so that argument does
    // not decide how this button behaves. It has to stay in the body, after the base constructors.
    GetPlatformButton()->SetButtonType(kCPPlatformPushOnPushOffButton);
    UpdateState();
}

// Builds on CPButton directly, not on CPImageButton, and so sets image and tool tip itself. The
// toggle type set here overrides the type argument, and the button starts without a border.
CPPictureButton::CPPictureButton(unsigned char* imageName, unsigned char* toolTip, CPCommandHandler* handler,
                                 CPBroadcaster* broadcaster, unsigned long command, CPPaneContainer* window,
                                 CPPane* parent, unsigned int paneId, long left, long top, long width, long height,
                                 long resizing, CPButtonType type, unsigned char* title, CPControlStyle style)
    : CPButton(handler, broadcaster, command, window, parent, paneId, left, top, width, height, resizing, type, title,
               style)
{
    GetPlatformButton()->SetImageName(CPPascalBytes(imageName));
    GetPlatformButton()->SetToolTip(CPPascalBytes(toolTip));
    GetPlatformButton()->SetButtonType(kCPPlatformToggleButton);
    GetPlatformButton()->SetBordered(false);
}

// The style and bezel calls follow the base constructor because they act on the control and host
// it set up. CPViewHeaderImageButton repeats the same two calls, so a change to the look of header
// buttons belongs in both.
CPViewHeaderButton::CPViewHeaderButton(CPCommandHandler* handler, CPBroadcaster* broadcaster, unsigned long command,
                                       CPPaneContainer* window, CPPane* parent, unsigned int paneId, long left,
                                       long top, long width, long height, long resizing, CPButtonType type,
                                       unsigned char* title, CPControlStyle style)
    : CPButton(handler, broadcaster, command, window, parent, paneId, left, top, width, height, resizing, type, title,
               style)
{
    SetStyle(false, 10, false);
    GetPlatformButton()->SetBezelStyle(kCPRoundRectBezel);
}

CPViewHeaderImageButton::CPViewHeaderImageButton(unsigned char* imageName, unsigned char* toolTip,
                                                 CPCommandHandler* handler, CPBroadcaster* broadcaster,
                                                 unsigned long command, CPPaneContainer* window, CPPane* parent,
                                                 unsigned int paneId, long left, long top, long width, long height,
                                                 long resizing, CPButtonType type, unsigned char* title,
                                                 CPControlStyle style)
    : CPImageButton(imageName, toolTip, handler, broadcaster, command, window, parent, paneId, left, top, width, height,
                    resizing, type, title, style)
{
    SetStyle(false, 10, false);
    GetPlatformButton()->SetBezelStyle(kCPRoundRectBezel);
}

// ---------------------------------------------------------------------------

CPCheckBox::CPCheckBox(CPCommandHandler* handler, CPBroadcaster* broadcaster, unsigned long command,
                       CPPaneContainer* window, CPPane* parent, unsigned int paneId, long left, long top, long width,
                       long height, long resizing, unsigned char* title, bool value, CPControlStyle style)
    : CPControl(handler, broadcaster, window, parent, paneId, left, top, width, height, resizing, style)
{
    // Check boxes and radio buttons come from the same factory call; the flag after the initial
    // value tells them apart, false here and true in CPRadioButton. No typed pointer is kept,
    // since the general control interface is enough for the title.
    AttachControlHost(CPGetHostFactory().MakeCheckBoxHost(*this, CPHostFrame(left, top, width, height),
                                                          CPPascalBytes(title), value, false,
                                                          [this] { HandleValueChanged(); }));
    SetCommand(command);
    PlaceAtConstruction(window, parent, paneId, left, top, width, height, resizing);
}

unsigned char* CPCheckBox::SetTitle(unsigned char* title)
{
    GetPlatformControl()->SetStringValue(CPPascalBytes(title));
    return title;
}

// Sends the command alone; the new value does not travel with it, so a handler that needs it has
// to ask the control.
bool CPCheckBox::HandleValueChanged()
{
    return SendCommandToHandler(GetCommand());
}

// Sets up nothing that links it to other radio buttons; it only makes its own host and command.
CPRadioButton::CPRadioButton(CPCommandHandler* handler, CPBroadcaster* broadcaster, unsigned long command,
                             CPPaneContainer* window, CPPane* parent, unsigned int paneId, long left, long top,
                             long width, long height, long resizing, unsigned char* title, bool value,
                             CPControlStyle style)
    : CPControl(handler, broadcaster, window, parent, paneId, left, top, width, height, resizing, style)
{
    AttachControlHost(CPGetHostFactory().MakeCheckBoxHost(*this, CPHostFrame(left, top, width, height),
                                                          CPPascalBytes(title), value, true,
                                                          [this] { HandleValueChanged(); }));
    SetCommand(command);
    PlaceAtConstruction(window, parent, paneId, left, top, width, height, resizing);
}

unsigned char* CPRadioButton::SetTitle(unsigned char* title)
{
    GetPlatformControl()->SetStringValue(CPPascalBytes(title));
    // Unlike a check box, a radio button is fitted to its new title, so its size can change with
    // each call.
    GetPlatformControl()->SizeToFit();
    return title;
}

// Called by the host when the value changes; as with the check box, only the command is sent.
bool CPRadioButton::HandleValueChanged()
{
    return SendCommandToHandler(GetCommand());
}

// ---------------------------------------------------------------------------

CPSegmentedControl::CPSegmentedControl(CPCommandHandler* handler, CPBroadcaster* broadcaster, CPPaneContainer* window,
                                       CPPane* parent, unsigned int paneId, long left, long top, long width,
                                       long height, long resizing, CPSegmentedControlSelectionMode mode,
                                       CPSegmentedControlStyle segmentStyle, CPControlStyle style)
    : CPControl(handler, broadcaster, window, parent, paneId, left, top, width, height, resizing, style)
{
    // The callback passes a segment number that HandleSegmentSelection takes as counting from 1.
    // The control gets no command of its own here, because each segment carries one.
    auto host =
        CPGetHostFactory().MakeSegmentedControlHost(*this, CPHostFrame(left, top, width, height), mode, segmentStyle,
                                                    [this](short segment) { HandleSegmentSelection(segment); });
    // Borrowed before the move hands the host over, as in CPButton; all the segment methods go
    // through this pointer.
    mSegments = host.get();
    AttachControlHost(std::move(host));
    PlaceAtConstruction(window, parent, paneId, left, top, width, height, resizing);
}

// Segments run from 1 to the count, and the host's index is one less: with three segments, segment
// 3 becomes index 2, while 0 and 4 are ignored.
void CPSegmentedControl::SetCommand(short segment, unsigned long command)
{
    if (segment >= 1 && segment <= GetNbOfSegments())
        mSegments->SetCommandForSegment(command, segment - 1);
}

// Answers 0 for a number out of range, which a caller cannot tell from a segment whose command is
// 0.
unsigned long CPSegmentedControl::GetCommand(short segment)
{
    if (segment < 1 || segment > GetNbOfSegments())
        return 0;
    return mSegments->CommandForSegment(segment - 1);
}

bool CPSegmentedControl::HandleSegmentSelection(short segment)
{
    // A click that leaves no segment selected chooses nothing.
    if (segment < 1 || segment > GetNbOfSegments())
        return false;
    // The command is read from the host at this moment, so one changed through SetCommand is used
    // at the next click.
    return SendCommandToHandler(GetCommand(segment));
}

short CPSegmentedControl::GetNbOfSegments()
{
    return static_cast<short>(mSegments->SegmentCount());
}

// Appends at the end. The old count is the new segment's index in the host: with two segments, the
// new one gets index 2 and callers address it as 3.
void CPSegmentedControl::AddTextSegment(unsigned char* label, unsigned long command, bool sizeToFit)
{
    const int segment = mSegments->SegmentCount();
    // The count has to grow first, so that the index exists when the label and command are set.
    mSegments->SetSegmentCount(segment + 1);
    mSegments->SetLabel(CPPascalBytes(label), segment, command);
    if (sizeToFit)
        mSegments->SizeToFit();
}

// Works like AddTextSegment with an image in place of the label, so text and image segments can be
// mixed and are numbered together in the order they were added.
void CPSegmentedControl::AddImageSegment(unsigned char* imageName, unsigned long command, bool sizeToFit)
{
    const int segment = mSegments->SegmentCount();
    mSegments->SetSegmentCount(segment + 1);
    mSegments->SetImage(CPPascalBytes(imageName), segment, command);
    if (sizeToFit)
        mSegments->SizeToFit();
}

// A number out of range changes nothing, so passing 0 does not clear the selection.
void CPSegmentedControl::SelectSegment(short segment)
{
    if (segment >= 1 && segment <= GetNbOfSegments())
        mSegments->SetSelectedSegment(segment - 1);
}

// The reverse of the shift in SelectSegment: index 0 gives 1. An index of -1 gives 0, which lies
// outside the range the other methods accept.
short CPSegmentedControl::GetSelectedSegment()
{
    return static_cast<short>(mSegments->SelectedSegment() + 1);
}

// ---------------------------------------------------------------------------

CPBevelButton::CPBevelButton(CPPaneContainer*, CPPane*, unsigned int, long, long, long, long, long)
    : CPPane(static_cast<CPNullObject*>(nullptr))
{
}

// Ignores the point: wherever it lies, the region becomes this pane's whole frame and the same
// cursor is set.
void CPBevelButton::UpdateCursor(Point, Rect* region)
{
    GetFrame(region);
    CPSetCursor(1);
}
