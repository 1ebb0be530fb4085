#pragma once
// The button family: push buttons with a title, buttons showing a named
// application image, image buttons that stay pushed until clicked again,
// borderless picture buttons, the small buttons of a view's header bar,
// check boxes, radio buttons and segmented controls whose segments each
// carry a command. Each sends its command to its handler when the user acts
// on it; the handler reads the new value or state from the control.
//
// Constructors follow the pane convention (handler, broadcaster, command,
// window, parent, id, left, top, width, height, resizing) with the class's
// own arguments before or after; a null title or name is an empty one.
// Titles, image names and tool tips are length-prefixed Mac Roman.

#include "framework/core/CPModelObject.h"
#include "framework/ui/CPControl.h"

class CPButtonHost;
class CPSegmentedControlHost;

class CPButton : public CPControl {
public:
    CPButton(CPCommandHandler* handler, CPBroadcaster* broadcaster, unsigned long command, CPPaneContainer* window,
             CPPane* parent, unsigned int paneId, long left, long top, long width, long height, long resizing,
             CPButtonType type, unsigned char* title, CPControlStyle style);

    unsigned char* SetTitle(unsigned char* title) override;
    // Off, on and mixed; any other value changes nothing.
    void SetState(CPButtonState state) override;
    CPButtonState GetState() override;
    // Momentary or push-on/push-off; any other value changes nothing.
    virtual void SetType(CPButtonType type);
    virtual void SetToolTip(unsigned char* text);
    // Sends the button's command.
    virtual bool HandleClick();

    CPButtonHost* GetPlatformButton() const { return mButton; }
    // The button answers Return, or no key.
    void SetDefaultButton(bool flag);
    // The button answers Escape, or no key.
    void SetEscapeButton(bool flag);

private:
    CPButtonHost* mButton = nullptr;
};

class CPImageButton : public CPButton {
public:
    CPImageButton(unsigned char* imageName, unsigned char* toolTip, CPCommandHandler* handler,
                  CPBroadcaster* broadcaster, unsigned long command, CPPaneContainer* window, CPPane* parent,
                  unsigned int paneId, long left, long top, long width, long height, long resizing, CPButtonType type,
                  unsigned char* title, CPControlStyle style);

    virtual void SetBordered(bool flag);
};

// Shows its command's check mark as its pushed state from the start.
class CPPushOnPushOffImageButton : public CPImageButton {
public:
    CPPushOnPushOffImageButton(unsigned char* imageName, unsigned char* toolTip, CPCommandHandler* handler,
                               CPBroadcaster* broadcaster, unsigned long command, CPPaneContainer* window,
                               CPPane* parent, unsigned int paneId, long left, long top, long width, long height,
                               long resizing, CPButtonType type, unsigned char* title, CPControlStyle style);
};

// A borderless toggle showing an image.
class CPPictureButton : public CPButton {
public:
    CPPictureButton(unsigned char* imageName, unsigned char* toolTip, CPCommandHandler* handler,
                    CPBroadcaster* broadcaster, unsigned long command, CPPaneContainer* window, CPPane* parent,
                    unsigned int paneId, long left, long top, long width, long height, long resizing, CPButtonType type,
                    unsigned char* title, CPControlStyle style);
};

// Plain 10-point text on a rounded-rectangle bezel.
class CPViewHeaderButton : public CPButton {
public:
    CPViewHeaderButton(CPCommandHandler* handler, CPBroadcaster* broadcaster, unsigned long command,
                       CPPaneContainer* window, CPPane* parent, unsigned int paneId, long left, long top, long width,
                       long height, long resizing, CPButtonType type, unsigned char* title, CPControlStyle style);
};

class CPViewHeaderImageButton : public CPImageButton {
public:
    CPViewHeaderImageButton(unsigned char* imageName, unsigned char* toolTip, CPCommandHandler* handler,
                            CPBroadcaster* broadcaster, unsigned long command, CPPaneContainer* window, CPPane* parent,
                            unsigned int paneId, long left, long top, long width, long height, long resizing,
                            CPButtonType type, unsigned char* title, CPControlStyle style);
};

// Value 0 unchecked, 1 checked. The state of the control base is kept:
// a refresh follows only the command's enabled flag.
class CPCheckBox : public CPControl {
public:
    CPCheckBox(CPCommandHandler* handler, CPBroadcaster* broadcaster, unsigned long command, CPPaneContainer* window,
               CPPane* parent, unsigned int paneId, long left, long top, long width, long height, long resizing,
               unsigned char* title, bool value, CPControlStyle style);

    unsigned char* SetTitle(unsigned char* title) override;
    // Sends the command after the user changed the value.
    virtual bool HandleValueChanged();

    CPControlHost* GetPlatformCheckBox() const { return GetPlatformControl(); }
};

// Never grouped with others: the owner of several radio buttons for one
// choice sets the values of the others.
class CPRadioButton : public CPControl {
public:
    CPRadioButton(CPCommandHandler* handler, CPBroadcaster* broadcaster, unsigned long command, CPPaneContainer* window,
                  CPPane* parent, unsigned int paneId, long left, long top, long width, long height, long resizing,
                  unsigned char* title, bool value, CPControlStyle style);

    // The title, then fitted.
    unsigned char* SetTitle(unsigned char* title) override;
    virtual bool HandleValueChanged();

    CPControlHost* GetPlatformRadioButton() const { return GetPlatformControl(); }
};

// 0 momentary, 1 one segment selected, 2 any number.
using CPSegmentedControlSelectionMode = unsigned char;
// 1 the top-of-view look, other values the standard one.
using CPSegmentedControlStyle = unsigned char;

// Segments are numbered from 1; each carries its command. The control's
// own command stays 0, so a refresh never changes it: its owner enables it.
class CPSegmentedControl : public CPControl {
public:
    CPSegmentedControl(CPCommandHandler* handler, CPBroadcaster* broadcaster, CPPaneContainer* window, CPPane* parent,
                       unsigned int paneId, long left, long top, long width, long height, long resizing,
                       CPSegmentedControlSelectionMode mode, CPSegmentedControlStyle segmentStyle,
                       CPControlStyle style);

    using CPControl::GetCommand;
    using CPControl::SetCommand;
    // Nothing, or 0, for a segment the control lacks.
    virtual void SetCommand(short segment, unsigned long command);
    virtual unsigned long GetCommand(short segment);
    // Sends the command of the segment; nothing for 0 (no segment selected).
    virtual bool HandleSegmentSelection(short segment);

    CPSegmentedControlHost* GetPlatformSegmentedControl() const { return mSegments; }
    short GetNbOfSegments();
    void AddTextSegment(unsigned char* label, unsigned long command, bool sizeToFit);
    // An image the application lacks gives an image-less segment.
    void AddImageSegment(unsigned char* imageName, unsigned long command, bool sizeToFit);
    // Nothing outside 1 to the segment count.
    void SelectSegment(short segment);
    // 0 when none is selected.
    short GetSelectedSegment();

private:
    CPSegmentedControlHost* mSegments = nullptr;
};

class CPPlatformBevelButton : public CPNullObject {
public:
    CPPlatformBevelButton() : CPNullObject(nullptr, 0) {}
};

// A pane shell of the family that shows nothing and has no host.
class CPBevelButton : public CPPlatformBevelButton, public CPPane {
public:
    CPBevelButton(CPPaneContainer* window, CPPane* parent, unsigned int paneId, long left, long top, long width,
                  long height, long resizing);

    // The region is the frame; the arrow.
    void UpdateCursor(Point where, Rect* region) override;
};
