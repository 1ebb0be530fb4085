#pragma once
// The text entry hosts on Qt widgets: a QLineEdit for the one-line field
// (password echo for the secure one) and a QPlainTextEdit with a vertical
// scroller for the multi-line field. They report the user's editing to
// their pane and carry out the text operations it asks for; while one of
// their fields holds the focus, the edit menu's commands 11 to 16 act on
// that field (QtFocusedTextEntry). Texts are Mac Roman; the editor's line
// ends are carriage returns.

#include "framework/ui/CPControlHosts.h"
#include "platform/qt/views/QtControlHosts.h"

#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPlainTextEdit>

class QtLineEntryWidget;

class QtTextFieldHost final : public QtControlHost_T<CPTextEntryHost> {
public:
    QtTextFieldHost(CPPane& control, const CPHostRect& frame, bool secure, CPTextEntryEvents events);

    void SetStringValue(const std::string& text) override { SetText(text); }
    std::string StringValue() const override { return Text(); }
    CPTextEntryKind Kind() const override { return mKind; }
    void SetText(const std::string& text) override;
    std::string Text() const override;
    void InsertText(const std::string& text) override;
    void GetSelection(int* start, int* end) const override;
    std::string SelectedText() const override;
    void SelectText(int start, int end) override;
    void SelectAllText() override;
    bool IsFirstResponder() const override { return mResponder; }
    void TakeKeyboardFocus() override;
    void SetMaxLength(int length) override { mMaxLength = length; }
    void SetAlignment(CPTextAlignment alignment) override;
    CPTextAlignment Alignment() const override;
    // A secure field never gives its characters to the clipboard: cut and
    // copy stay disabled.
    bool EditCommandState(unsigned long command, bool* enabled) const override;
    bool DoEditCommand(unsigned long command) override;

    QLineEdit* LineEdit() const;
    int MaxLength() const { return mMaxLength; }
    // Whether `input` may replace the present text as the user's change.
    bool Accepts(const QString& input) const;

private:
    // The line while the field is being edited (it holds the keyboard
    // focus); null otherwise: a field not being edited has no selection and
    // takes no insertion.
    QLineEdit* EditedLine() const;
    void Edited(const QString& text);
    void FocusChanged(bool in, Qt::FocusReason reason);
    void Report(const std::function<void()>& event);

    CPTextEntryKind mKind;
    CPTextEntryEvents mEvents;
    int mMaxLength = -1;
    // The length of the text, in characters, after the last change.
    qsizetype mLength = 0;
    bool mResponder = false;
    bool mEditing = false;
    bool mProgramChange = false;
};

class QtEditFieldHost final : public QtControlHost_T<CPTextEntryHost> {
public:
    QtEditFieldHost(CPPane& control, const CPHostRect& frame, CPTextEntryEvents events);

    void SetStringValue(const std::string& text) override { SetText(text); }
    std::string StringValue() const override { return Text(); }
    CPTextEntryKind Kind() const override { return CPTextEntryKind::editField; }
    void SetText(const std::string& text) override;
    std::string Text() const override;
    void InsertText(const std::string& text) override;
    void GetSelection(int* start, int* end) const override;
    std::string SelectedText() const override;
    void SelectText(int start, int end) override;
    void SelectAllText() override;
    bool IsFirstResponder() const override { return mResponder; }
    void TakeKeyboardFocus() override;
    // The editor has no limit.
    void SetMaxLength(int) override {}
    // Every paragraph of the editor.
    void SetAlignment(CPTextAlignment alignment) override;
    CPTextAlignment Alignment() const override;
    bool EditCommandState(unsigned long command, bool* enabled) const override;
    bool DoEditCommand(unsigned long command) override;

    QPlainTextEdit* Editor() const;

private:
    void Changed();
    void FocusChanged(bool in, Qt::FocusReason reason);
    void Report(const std::function<void()>& event);

    CPTextEntryEvents mEvents;
    bool mResponder = false;
    bool mProgramChange = false;
};

// The host of the entry field holding the application's keyboard focus;
// null when no entry field does. The menu bar asks it first for the edit
// menu's commands.
CPTextEntryHost* QtFocusedTextEntry();
