#include "framework/ui/CPControl.h"

#include "framework/core/CPCommand.h"
#include "framework/core/CPStringUtils.h"
#include "framework/ui/CPControlHosts.h"

#include <algorithm>
#include <cstring>
#include <string>

CPControl::CPControl(CPCommandHandler* handler, CPBroadcaster* broadcaster, CPPaneContainer*, CPPane*, unsigned int,
                     long, long, long, long, long, CPControlStyle)
    : mHandler(handler), mBroadcaster(broadcaster)
{
    if (broadcaster)
        broadcaster->AddListener(this, false);
}

CPControl::~CPControl()
{
    // The host must not call back into a control whose derived parts are
    // already gone.
    if (CPPaneHost* host = GetCocoaController())
        host->SetCPPane(nullptr);
}

void CPControl::AttachControlHost(std::unique_ptr<CPControlHost> host)
{
    mControlHost = host.get();
    AttachHost(std::move(host));
}

bool CPControl::GetCommandState(unsigned long command, bool* enabled, bool* checked)
{
    return mHandler ? mHandler->GetCommandState(command, enabled, checked) : false;
}

bool CPControl::SendCommandToHandler(unsigned long command)
{
    return mHandler ? mHandler->DoCommand(command) : false;
}

void CPControl::SetCommand(unsigned long command)
{
    if (mControlHost)
        mControlHost->SetCommand(command);
}

unsigned long CPControl::GetCommand()
{
    return mControlHost ? mControlHost->Command() : 0;
}

unsigned char* CPControl::SetTitle(unsigned char* title)
{
    if (mControlHost)
        mControlHost->SetStringValue(CPPascalBytes(title));
    return title;
}

unsigned char* CPControl::GetTitle(unsigned char* title)
{
    return CPSetPascalBytes(title, mControlHost ? mControlHost->StringValue() : std::string());
}

void CPControl::SetEnabled(bool enabled)
{
    if (mControlHost)
        mControlHost->SetEnabled(enabled);
}

bool CPControl::IsEnabled()
{
    return mControlHost && mControlHost->IsEnabled();
}

void CPControl::UpdateState()
{
    const unsigned long command = GetCommand();
    if (command == 0)
        return;
    bool enabled = false;
    bool checked = false;
    if (!GetCommandState(command, &enabled, &checked))
        return;
    SetEnabled(enabled);
    SetState(checked ? kCPButtonOn : kCPButtonOff);
}

void CPControl::SetMinValue(int) {}

int CPControl::GetMinValue()
{
    return 0;
}

void CPControl::SetMaxValue(int) {}

int CPControl::GetMaxValue()
{
    return 0;
}

void CPControl::SetValue(int value)
{
    if (mControlHost)
        mControlHost->SetIntValue(value);
}

int CPControl::GetValue()
{
    return mControlHost ? mControlHost->IntValue() : 0;
}

void CPControl::SetState(CPButtonState) {}

CPButtonState CPControl::GetState()
{
    return kCPButtonOff;
}

void CPControl::SetStyle(unsigned char bold, unsigned short size, bool sizeToFit)
{
    if (!mControlHost)
        return;
    mControlHost->SetFont(bold != 0, size);
    if (sizeToFit)
        mControlHost->SizeToFit();
}

bool CPControl::TextIsValid(unsigned char*)
{
    return true;
}

void CPControl::ListenTo(CPBroadcaster*, unsigned int message, unsigned int code, void*)
{
    if (message == kCPCommandsChangedMessage && code == kCPCommandStatesChanged)
        UpdateState();
}

bool CPControl::GetControlState()
{
    bool enabled = false;
    bool checked = false;
    return GetCommandState(GetCommand(), &enabled, &checked) && enabled;
}

bool CPControl::DoControlAction()
{
    return SendCommandToHandler(GetCommand());
}

// ---------------------------------------------------------------------------

CPControlController::CPControlController(CPControlHost* control)
    : CPPane(control ? &control->View() : nullptr), mControl(control)
{
}

void CPControlController::SetCommand(unsigned long) {}

unsigned long CPControlController::GetCommand()
{
    return 0;
}

unsigned char* CPControlController::SetTitle(unsigned char* title)
{
    return title;
}

unsigned char* CPControlController::GetTitle(unsigned char* title)
{
    return title;
}

void CPControlController::SetMinValue(int) {}

int CPControlController::GetMinValue()
{
    return 0;
}

void CPControlController::SetMaxValue(int) {}

int CPControlController::GetMaxValue()
{
    return 0;
}

void CPControlController::SetValue(int) {}

int CPControlController::GetValue()
{
    return 0;
}

CPMenuControlController::CPMenuControlController(CPPopUpButtonHost* button)
    : CPControlController(button),
      mButton(button),
      mMenu(std::make_unique<CPMenu>(button ? &button->Menu() : nullptr, button && button->PullsDown()))
{
}

CPMenuControlController::~CPMenuControlController()
{
    mMenu.reset();
}

void CPMenuControlController::SetValue(int value)
{
    if (!mButton || value < 1)
        return;
    mButton->SelectItemAtIndex(mButton->PullsDown() ? value : value - 1);
}

int CPMenuControlController::GetValue()
{
    if (!mButton)
        return 0;
    const int selected = mButton->SelectedIndex();
    if (selected < 0)
        return 0;
    return mButton->PullsDown() ? selected : selected + 1;
}

CPMenu* CPMenuControlController::GetMenu()
{
    return mMenu.get();
}

CPButtonController::CPButtonController(CPButtonHost* button) : CPControlController(button) {}

CPCheckBoxController::CPCheckBoxController(CPControlHost* checkBox) : CPControlController(checkBox) {}

CPRadioButtonController::CPRadioButtonController(CPControlHost* radioButton) : CPControlController(radioButton) {}
