#pragma once
// Text controls: a label (CPStaticText), a one-line entry field
// (CPTextField), the same with its characters masked for passwords
// (CPSecureTextField) and a multi-line scrolling field (CPEditField).
//
// The entry fields send their command either when the user confirms the
// entry (the default) or after every change of the text
// (SetSendCommandOnValidation(false)); the handler reads the text back with
// GetText. Texts cross as length-prefixed Mac Roman of at most 255
// characters; the edit field also exchanges its whole text as a handle.
// A one-line field refuses typing and pasting past its maximum length
// (255 unless set), so GetText never has to cut what the user typed.

#include "framework/core/CPMemory.h"
#include "framework/ui/CPControl.h"

struct RGBColor;
class CPStaticTextHost;
class CPTextEntryHost;

class CPStaticText : public CPControl {
public:
    // A null text leaves the label empty; a text is shown fitted.
    CPStaticText(CPCommandHandler* handler, CPBroadcaster* broadcaster, unsigned long command, CPPaneContainer* window,
                 CPPane* parent, unsigned int paneId, long left, long top, long width, long height, long resizing,
                 unsigned char* text, CPControlStyle style);

    CPStaticTextHost* GetPlatformStaticText() const { return mLabel; }
    virtual void SetText(unsigned char* text, bool sizeToFit);
    virtual void SetWraps(bool wraps);
    // The same font at that size.
    virtual void SetTextSize(unsigned short size, bool sizeToFit);
    // Each component divided by 65536, opaque.
    virtual void SetTextColor(const RGBColor& color);
    virtual void SetSelectable(bool selectable);
    virtual bool IsSelectable();

private:
    CPStaticTextHost* mLabel = nullptr;
};

// What the three entry fields share; made through them.
class CPTextEntry : public CPControl {
public:
    // With the not-empty flag set, a text of nothing but spaces (code 32)
    // is not valid and the message becomes the reason (list 260, entry 1).
    bool TextIsValid(unsigned char* message) override;
    // A one-line field refuses typing past it; negative: no limit.
    virtual void SetMaxLength(short length);
    virtual void SetNotEmpty(bool notEmpty);
    virtual void SetSendCommandOnValidation(bool onValidation);
    virtual void ClearText();
    // A maximum length of -1 keeps the present one.
    virtual void SetText(unsigned char* text, short maxLength, bool selectAll);
    // The first `max` characters (at most 255) into the buffer, which holds
    // max + 1 bytes.
    virtual unsigned char* GetText(unsigned char* text, short max);
    // Over the selection.
    virtual void InsertText(unsigned char* text);
    virtual void InsertText(unsigned char character);
    // The first selected character's index (from 0) and the one after the
    // last.
    virtual bool GetSelectionPos(short* start, short* end);
    virtual unsigned char* GetSelectedText(unsigned char* text);
    // Characters start to end - 1.
    virtual void SelectText(short start, short end);
    virtual void SelectAllText();
    // The keys typed next go to the field.
    void TakeKeyboardFocus();
    // Whether the field holds the keyboard focus.
    virtual bool IsEditing();
    // Every character is accepted.
    virtual bool CharFilter(short key, unsigned char* text);
    // The host's events.
    virtual void HandleBecomeKeyResponder();
    // Every focus loss, whether or not an editing began; the end of an
    // editing, which runs the checks of a form, comes only after typing.
    virtual void HandleResignKeyResponder();
    virtual bool HandleTextValidation();
    virtual void HandleBeginEditing();
    // `text` is the whole text after the change.
    virtual bool HandleTextChanged(unsigned char* text);
    virtual void HandleEndEditing(unsigned char* text);

    short GetMaxLength() const { return mMaxLength; }
    bool IsNotEmpty() const { return mNotEmpty; }
    bool SendsCommandOnValidation() const { return mSendOnValidation; }
    // Between the begin and end of an editing (one-line fields).
    bool IsInEditing() const { return mEditing; }

protected:
    enum class Kind { field, secureField, editField };

    CPTextEntry(Kind kind, CPCommandHandler* handler, CPBroadcaster* broadcaster, unsigned long command,
                CPPaneContainer* window, CPPane* parent, unsigned int paneId, long left, long top, long width,
                long height, long resizing, unsigned char* text, bool selectAll, short maxLength, CPControlStyle style);

    CPTextEntryHost* Entry() const { return mEntry; }

private:
    short mMaxLength = 255;
    bool mNotEmpty = false;
    bool mSendOnValidation = true;
    bool mEditing = false;
    CPTextEntryHost* mEntry = nullptr;
};

class CPTextField : public CPTextEntry {
public:
    // The last flag has no effect.
    CPTextField(CPCommandHandler* handler, CPBroadcaster* broadcaster, unsigned long command, CPPaneContainer* window,
                CPPane* parent, unsigned int paneId, long left, long top, long width, long height, long resizing,
                unsigned char* text, bool selectAll, short maxLength, bool, CPControlStyle style);

    CPTextEntryHost* GetPlatformTextField() const { return Entry(); }
};

class CPSecureTextField : public CPTextEntry {
public:
    CPSecureTextField(CPCommandHandler* handler, CPBroadcaster* broadcaster, unsigned long command,
                      CPPaneContainer* window, CPPane* parent, unsigned int paneId, long left, long top, long width,
                      long height, long resizing, unsigned char* text, bool selectAll, short maxLength, bool,
                      CPControlStyle style);

    CPTextEntryHost* GetPlatformSecureTextField() const { return Entry(); }
};

// Its host reports only changes and the focus. The command is kept, so an
// edit field that sends its command on every change has one to send.
class CPEditField : public CPTextEntry {
public:
    CPEditField(CPCommandHandler* handler, CPBroadcaster* broadcaster, unsigned long command, CPPaneContainer* window,
                CPPane* parent, unsigned int paneId, long left, long top, long width, long height, long resizing,
                unsigned char* text, bool selectAll, short maxLength, bool, CPControlStyle style);

    using CPTextEntry::GetText;
    using CPTextEntry::SetText;
    // Every byte of the handle (a null handle: nothing) becomes the text.
    virtual void SetText(Handle text, short maxLength, bool selectAll);
    // A new handle, owned by the caller, holding the whole text without a
    // terminator; null when it cannot be made.
    virtual Handle GetText();

    CPTextEntryHost* GetPlatformEditField() const { return Entry(); }
};
