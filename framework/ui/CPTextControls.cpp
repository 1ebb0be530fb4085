#include "framework/ui/CPTextControls.h"

#include "framework/core/CPStringUtils.h"
#include "framework/core/CPStringUtils.h"
#include "framework/ui/CPControlHosts.h"
#include "framework/ui/CPHostFrame.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

constexpr int kRequiredFieldList = 260;
constexpr int kRequiredFieldEntry = 1;

}  // namespace

CPStaticText::CPStaticText(CPCommandHandler* handler, CPBroadcaster* broadcaster, unsigned long command,
                           CPPaneContainer* window, CPPane* parent, unsigned int paneId, long left, long top,
                           long width, long height, long resizing, unsigned char* text, CPControlStyle style)
    : CPControl(handler, broadcaster, window, parent, paneId, left, top, width, height, resizing, style)
{
    auto host = CPGetHostFactory().MakeStaticTextHost(*this, CPHostFrame(left, top, width, height));
    mLabel = host.get();
    AttachControlHost(std::move(host));
    SetCommand(command);
    PlaceAtConstruction(window, parent, paneId, left, top, width, height, resizing);
    if (text)
        SetText(text, true);
}

void CPStaticText::SetText(unsigned char* text, bool sizeToFit)
{
    mLabel->SetStringValue(CPPascalBytes(text));
    if (sizeToFit)
        mLabel->SizeToFit();
}

void CPStaticText::SetWraps(bool wraps)
{
    mLabel->SetWraps(wraps);
}

void CPStaticText::SetTextSize(unsigned short size, bool sizeToFit)
{
    mLabel->SetFontSize(size);
    if (sizeToFit)
        mLabel->SizeToFit();
}

void CPStaticText::SetTextColor(const RGBColor& color)
{
    mLabel->SetTextColor(color);
}

void CPStaticText::SetSelectable(bool selectable)
{
    mLabel->SetSelectable(selectable);
}

bool CPStaticText::IsSelectable()
{
    return mLabel->IsSelectable();
}

// ---------------------------------------------------------------------------

// The text is set before the whole of it is selected: a selection made
// first would be lost to the text that follows.
CPTextEntry::CPTextEntry(Kind kind, CPCommandHandler* handler, CPBroadcaster* broadcaster, unsigned long command,
                         CPPaneContainer* window, CPPane* parent, unsigned int paneId, long left, long top, long width,
                         long height, long resizing, unsigned char* text, bool selectAll, short maxLength,
                         CPControlStyle style)
    : CPControl(handler, broadcaster, window, parent, paneId, left, top, width, height, resizing, style)
{
    CPTextEntryEvents events;
    events.beginEditing = [this] { HandleBeginEditing(); };
    events.textChanged = [this](const std::string& after) {
        unsigned char pascal[256];
        HandleTextChanged(CPSetPascalBytes(pascal, after));
    };
    events.endEditing = [this](const std::string& final) {
        unsigned char pascal[256];
        HandleEndEditing(CPSetPascalBytes(pascal, final));
    };
    events.validation = [this] { HandleTextValidation(); };
    events.becomeKeyResponder = [this] { HandleBecomeKeyResponder(); };
    events.resignKeyResponder = [this] { HandleResignKeyResponder(); };
    const CPHostRect frame = CPHostFrame(left, top, width, height);
    std::unique_ptr<CPTextEntryHost> host =
        kind == Kind::editField
            ? CPGetHostFactory().MakeEditFieldHost(*this, frame, std::move(events))
            : CPGetHostFactory().MakeTextFieldHost(*this, frame, kind == Kind::secureField, std::move(events));
    mEntry = host.get();
    AttachControlHost(std::move(host));
    SetCommand(command);
    mEntry->SetMaxLength(mMaxLength);
    PlaceAtConstruction(window, parent, paneId, left, top, width, height, resizing);
    if (maxLength >= 0)
        SetMaxLength(maxLength);
    if (text)
        SetText(text, -1, false);
    if (selectAll)
        SelectAllText();
}

bool CPTextEntry::TextIsValid(unsigned char* message)
{
    if (!mNotEmpty)
        return true;
    unsigned char text[256];
    GetText(text, 255);
    const std::string value = CPPascalBytes(text);
    if (value.find_first_not_of(' ') != std::string::npos)
        return true;
    CPStrGet(kRequiredFieldList, kRequiredFieldEntry, message);
    return false;
}

void CPTextEntry::SetMaxLength(short length)
{
    mMaxLength = length;
    mEntry->SetMaxLength(length);
}

void CPTextEntry::SetNotEmpty(bool notEmpty)
{
    mNotEmpty = notEmpty;
}

void CPTextEntry::SetSendCommandOnValidation(bool onValidation)
{
    mSendOnValidation = onValidation;
}

void CPTextEntry::ClearText()
{
    unsigned char empty[1] = {0};
    SetText(empty, -1, false);
}

void CPTextEntry::SetText(unsigned char* text, short maxLength, bool selectAll)
{
    mEntry->SetText(CPPascalBytes(text));
    if (maxLength != -1)
        SetMaxLength(maxLength);
    if (selectAll)
        SelectAllText();
}

unsigned char* CPTextEntry::GetText(unsigned char* text, short max)
{
    return CPSetPascalBytes(text, mEntry->Text(), static_cast<std::size_t>(std::max<short>(max, 0)));
}

void CPTextEntry::InsertText(unsigned char* text)
{
    mEntry->InsertText(CPPascalBytes(text));
}

void CPTextEntry::InsertText(unsigned char character)
{
    mEntry->InsertText(std::string(1, static_cast<char>(character)));
}

bool CPTextEntry::GetSelectionPos(short* start, short* end)
{
    int first = 0;
    int after = 0;
    mEntry->GetSelection(&first, &after);
    *start = static_cast<short>(std::min(first, 0x7FFF));
    *end = static_cast<short>(std::min(after, 0x7FFF));
    return true;
}

unsigned char* CPTextEntry::GetSelectedText(unsigned char* text)
{
    text[0] = 0;
    return CPSetPascalBytes(text, mEntry->SelectedText());
}

void CPTextEntry::SelectText(short start, short end)
{
    mEntry->SelectText(start, end);
}

void CPTextEntry::SelectAllText()
{
    mEntry->SelectAllText();
}

void CPTextEntry::TakeKeyboardFocus()
{
    mEntry->TakeKeyboardFocus();
}

bool CPTextEntry::IsEditing()
{
    return mEntry->IsFirstResponder();
}

bool CPTextEntry::CharFilter(short, unsigned char*)
{
    return true;
}

void CPTextEntry::HandleBecomeKeyResponder() {}

void CPTextEntry::HandleResignKeyResponder() {}

bool CPTextEntry::HandleTextValidation()
{
    return mSendOnValidation && SendCommandToHandler(GetCommand());
}

void CPTextEntry::HandleBeginEditing()
{
    mEditing = true;
}

bool CPTextEntry::HandleTextChanged(unsigned char*)
{
    return !mSendOnValidation && SendCommandToHandler(GetCommand());
}

void CPTextEntry::HandleEndEditing(unsigned char*)
{
    mEditing = false;
}

// ---------------------------------------------------------------------------

CPTextField::CPTextField(CPCommandHandler* handler, CPBroadcaster* broadcaster, unsigned long command,
                         CPPaneContainer* window, CPPane* parent, unsigned int paneId, long left, long top, long width,
                         long height, long resizing, unsigned char* text, bool selectAll, short maxLength, bool,
                         CPControlStyle style)
    : CPTextEntry(Kind::field, handler, broadcaster, command, window, parent, paneId, left, top, width, height,
                  resizing, text, selectAll, maxLength, style)
{
}

CPSecureTextField::CPSecureTextField(CPCommandHandler* handler, CPBroadcaster* broadcaster, unsigned long command,
                                     CPPaneContainer* window, CPPane* parent, unsigned int paneId, long left, long top,
                                     long width, long height, long resizing, unsigned char* text, bool selectAll,
                                     short maxLength, bool, CPControlStyle style)
    : CPTextEntry(Kind::secureField, handler, broadcaster, command, window, parent, paneId, left, top, width, height,
                  resizing, text, selectAll, maxLength, style)
{
}

CPEditField::CPEditField(CPCommandHandler* handler, CPBroadcaster* broadcaster, unsigned long command,
                         CPPaneContainer* window, CPPane* parent, unsigned int paneId, long left, long top, long width,
                         long height, long resizing, unsigned char* text, bool selectAll, short maxLength, bool,
                         CPControlStyle style)
    : CPTextEntry(Kind::editField, handler, broadcaster, command, window, parent, paneId, left, top, width, height,
                  resizing, text, selectAll, maxLength, style)
{
}

void CPEditField::SetText(Handle text, short maxLength, bool selectAll)
{
    std::string bytes;
    if (text && *text) {
        CPStackHandleLock lock(text);
        bytes.assign(static_cast<const char*>(lock), static_cast<std::size_t>(CPGetHandleSize(text)));
    }
    Entry()->SetText(bytes);
    if (maxLength != -1)
        SetMaxLength(maxLength);
    if (selectAll)
        SelectAllText();
}

Handle CPEditField::GetText()
{
    const std::string text = Entry()->Text();
    try {
        return CPNewHandle(text.data(), static_cast<long>(text.size()));
    } catch (const CPException&) {
        return nullptr;
    }
}
