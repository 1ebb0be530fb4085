#pragma once
// The base of every control pane, and the light wrappers put around a
// platform control that something else made.
//
// A control carries a command number (kept by its host) and a command
// handler: when the user acts on it, it hands the number to the handler's
// DoCommand without asking the command's state first; when its broadcaster
// announces 'CMDN' 1 (command states may have changed), it asks the
// handler's GetCommandState and shows the enabled flag (buttons also the
// check mark). Titles are length-prefixed Mac Roman of at most 255 bytes.

#include "framework/core/CPCollaborators.h"
#include "framework/core/CPCommand.h"
#include "framework/ui/CPMenu.h"
#include "framework/ui/CPPane.h"

class CPButtonHost;
class CPCommandHandler;
class CPControlHost;
class CPPopUpButtonHost;

// 0 off, 1 on, 2 mixed.
using CPButtonState = unsigned char;
inline constexpr CPButtonState kCPButtonOff = 0;
inline constexpr CPButtonState kCPButtonOn = 1;
inline constexpr CPButtonState kCPButtonMixed = 2;

// 0 momentary, 1 push-on/push-off (stays pushed until clicked again).
using CPButtonType = unsigned char;
inline constexpr CPButtonType kCPMomentaryButton = 0;
inline constexpr CPButtonType kCPPushOnPushOffButton = 1;

// Accepted by every control constructor; read by none.
using CPControlStyle = unsigned char;

class CPControl : public CPPane, public CPListener {
public:
    // Only the handler and the broadcaster are used here (the control
    // listens to the broadcaster when given); the concrete classes make the
    // host and place the control.
    CPControl(CPCommandHandler* handler, CPBroadcaster* broadcaster, CPPaneContainer* window, CPPane* parent,
              unsigned int paneId, long left, long top, long width, long height, long resizing, CPControlStyle style);
    // Unbinds the host, then leaves every broadcaster.
    ~CPControl() override;

    // Without a handler: false, flags untouched.
    virtual bool GetCommandState(unsigned long command, bool* enabled, bool* checked);
    // The handler's DoCommand, whatever the command's state; false without.
    virtual bool SendCommandToHandler(unsigned long command);
    // Kept by the host; 0 while there is none.
    virtual void SetCommand(unsigned long command);
    virtual unsigned long GetCommand();
    virtual unsigned char* SetTitle(unsigned char* title);
    virtual unsigned char* GetTitle(unsigned char* title);
    virtual void SetEnabled(bool enabled);
    virtual bool IsEnabled();
    // Enabled flag and state from the command; nothing for command 0 or a
    // command the handler does not know.
    virtual void UpdateState();
    // No range here: the setters do nothing and the getters answer 0.
    virtual void SetMinValue(int value);
    virtual int GetMinValue();
    virtual void SetMaxValue(int value);
    virtual int GetMaxValue();
    virtual void SetValue(int value);
    virtual int GetValue();
    // Nothing / off; buttons keep a state.
    virtual void SetState(CPButtonState state);
    virtual CPButtonState GetState();
    // The system font of that size, bold or plain; then fitted when asked.
    virtual void SetStyle(unsigned char bold, unsigned short size, bool sizeToFit);
    virtual bool TextIsValid(unsigned char* message);
    // 'CMDN' 1 refreshes the state; everything else is ignored.
    void ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data) override;
    // The enabled flag of the control's command; false when unknown.
    virtual bool GetControlState();
    // Sends the control's command.
    virtual bool DoControlAction();

    CPControlHost* GetPlatformControl() const { return mControlHost; }
    CPCommandHandler* GetCommandHandler() const { return mHandler; }

protected:
    // The construction pattern's host step: the pane and the control take
    // the host over.
    void AttachControlHost(std::unique_ptr<CPControlHost> host);

private:
    CPControlHost* mControlHost = nullptr;  // owned by the pane part
    CPCommandHandler* mHandler;
    CPBroadcaster* mBroadcaster;
};

// A pane over a platform control made elsewhere (not owned), read and set
// through pane operations; usually made on the stack for one read or write.
class CPControlController : public CPPane {
public:
    explicit CPControlController(CPControlHost* control);

    // Nothing, or 0; GetTitle answers its buffer unchanged.
    virtual void SetCommand(unsigned long command);
    virtual unsigned long GetCommand();
    virtual unsigned char* SetTitle(unsigned char* title);
    virtual unsigned char* GetTitle(unsigned char* title);
    virtual void SetMinValue(int value);
    virtual int GetMinValue();
    virtual void SetMaxValue(int value);
    virtual int GetMaxValue();
    virtual void SetValue(int value);
    virtual int GetValue();

    CPControlHost* GetPlatformControl() const { return mControl; }

private:
    CPControlHost* mControl;
};

// A pop-up or pull-down button and its menu. Values count the choosable
// items from 1: a pop-up's platform index + 1, a pull-down's index (its
// item 0 is the face).
class CPMenuControlController : public CPControlController {
public:
    explicit CPMenuControlController(CPPopUpButtonHost* button);
    ~CPMenuControlController() override;

    // Values below 1 are ignored.
    void SetValue(int value) override;
    // 0 without a button or a selection.
    int GetValue() override;
    virtual CPMenu* GetMenu();

private:
    CPPopUpButtonHost* mButton;
    std::unique_ptr<CPMenu> mMenu;
};

class CPButtonController : public CPControlController {
public:
    explicit CPButtonController(CPButtonHost* button);
};

class CPCheckBoxController : public CPControlController {
public:
    explicit CPCheckBoxController(CPControlHost* checkBox);
};

class CPRadioButtonController : public CPControlController {
public:
    explicit CPRadioButtonController(CPControlHost* radioButton);
};
