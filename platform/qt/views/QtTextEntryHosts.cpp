/*
 * Puts a one-line field and a multi-line editor behind the same text entry interface, with Mac
 * Roman strings outside and Qt strings inside. Qt's signals and focus events reach the hosts
 * through guarded references and leave as the callbacks in mEvents, run by way of
 * CPHostControlAction. mProgramChange marks changes made by the program, so that they are not
 * reported as the user's. A callback can destroy its host, so callbacks and texts are copied first
 * and the guard is tested before members are used again. QtFocusedTextEntry goes the other way,
 * from the focused widget to its host.
 */
#include "platform/qt/views/QtTextEntryHosts.h"

#include "platform/qt/bridge/CPQtBridgeQt.h"

#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QPalette>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>
#include <QValidator>

#include <functional>

namespace {

// The editor's lines end with carriage returns outside, new lines inside.
QString EditorText(const std::string& macRoman)
{
    QString text = CPQtStringFromMacRoman(macRoman);
    // The pair goes first: with the single carriage return replaced first, "a\r\nb" would end up
    // with two line ends instead of one.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

// Qt's plain text has new lines between paragraphs, but a cursor's selected text has paragraph
// separators; both must come out as carriage returns.
std::string OutsideText(QString text)
{
    text.replace(QLatin1Char('\n'), QLatin1Char('\r'));
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\r'));
    text.replace(QChar::LineSeparator, QLatin1Char('\r'));
    return CPQtStringToMacRoman(text);
}

bool ClipboardHasText()
{
    const QClipboard* clipboard = QApplication::clipboard();
    return clipboard && !clipboard->text().isEmpty();
}

Qt::Alignment QtHorizontalAlignment(CPTextAlignment alignment)
{
    return alignment == CPTextAlignment::right ? Qt::AlignRight : Qt::AlignLeft;
}

// Tests the one flag because the value can also carry a vertical part; anything without the right
// flag, such as centred, counts as left.
CPTextAlignment EntryAlignment(Qt::Alignment alignment)
{
    return (alignment & Qt::AlignRight) ? CPTextAlignment::right : CPTextAlignment::left;
}

using FocusCallback = std::function<void(bool in, Qt::FocusReason reason)>;

// A focus change that leaves the field its editing: a pop-up (the context
// menu) or another window coming to the front.
bool KeepsEditing(Qt::FocusReason reason)
{
    return reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason;
}

}  // namespace

// Qt handles the focus event first, so the callback sees the field in its new state. The callback
// is empty until the host's constructor sets it.
class QtLineEntryWidget final : public QLineEdit {
public:
    CPGuardedHost<QtTextFieldHost> host;
    FocusCallback focusChanged;

protected:
    void focusInEvent(QFocusEvent* event) override
    {
        QLineEdit::focusInEvent(event);
        if (focusChanged)
            focusChanged(true, event->reason());
    }
    void focusOutEvent(QFocusEvent* event) override
    {
        QLineEdit::focusOutEvent(event);
        if (focusChanged)
            focusChanged(false, event->reason());
    }
};

namespace {

class QtEditorWidget final : public QPlainTextEdit {
public:
    CPGuardedHost<QtEditFieldHost> host;
    FocusCallback focusChanged;

protected:
    void focusInEvent(QFocusEvent* event) override
    {
        QPlainTextEdit::focusInEvent(event);
        if (focusChanged)
            focusChanged(true, event->reason());
    }
    void focusOutEvent(QFocusEvent* event) override
    {
        QPlainTextEdit::focusOutEvent(event);
        if (focusChanged)
            focusChanged(false, event->reason());
    }
};

// Refuses the user's typing and pasting past the field's maximum length;
// a change that does not lengthen the text always passes.
class MaxLengthValidator final : public QValidator {
public:
    MaxLengthValidator(QtTextFieldHost* host, QObject* parent) : QValidator(parent), mHost(host) {}

    // Invalid makes the line edit undo the change. Qt also asks here before it emits
    // returnPressed, so a text the program made longer than the maximum has to pass, which it does
    // because it is no longer than the length kept.
    State validate(QString& input, int&) const override
    {
        QtTextFieldHost* host = mHost.Get();
        return !host || host->Accepts(input) ? Acceptable : Invalid;
    }

private:
    CPGuardedHost<QtTextFieldHost> mHost;
};

// Runs a change of the program's own, which the field must not report.
template <class Change>
void ProgramChange(bool& flag, Change change)
{
    // Putting back the former value, not false, lets one program change run inside another without
    // ending the outer one early.
    const bool previous = flag;
    flag = true;
    change();
    flag = previous;
}

}  // namespace

// ---------------------------------------------------------------------------

QtTextFieldHost::QtTextFieldHost(CPPane& control, const CPHostRect& frame, bool secure, CPTextEntryEvents events)
    : QtControlHost_T<CPTextEntryHost>(control, new QtLineEntryWidget, frame),
      mKind(secure ? CPTextEntryKind::secureField : CPTextEntryKind::field),
      mEvents(std::move(events))
{
    auto* edit = static_cast<QtLineEntryWidget*>(LineEdit());
    edit->host = CPGuardedHost<QtTextFieldHost>(this);
    if (secure)
        edit->setEchoMode(QLineEdit::Password);
    // The widget is the validator's parent and deletes it; the validator itself reaches the host
    // only through a guarded reference.
    edit->setValidator(new MaxLengthValidator(this, edit));
    CPGuardedHost<QtTextFieldHost> self(this);
    edit->focusChanged = [self](bool in, Qt::FocusReason reason) {
        if (QtTextFieldHost* host = self.Get())
            host->FocusChanged(in, reason);
    };
    // textEdited is not emitted for setText, so this is the path of the user's changes.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [self](const QString& text) {
        if (QtTextFieldHost* host = self.Get())
            host->Edited(text);
    });
    // textChanged also comes for program changes, so mLength follows every text. It counts code
    // points: a character outside the basic plane is 1, though it takes two QChars.
    QObject::connect(edit, &QLineEdit::textChanged, edit, [self](const QString& text) {
        if (QtTextFieldHost* host = self.Get())
            host->mLength = text.toUcs4().size();
    });
    QObject::connect(edit, &QLineEdit::returnPressed, edit, [self] {
        if (QtTextFieldHost* host = self.Get())
            host->Report(host->mEvents.validation);
    });
}

QLineEdit* QtTextFieldHost::LineEdit() const
{
    return static_cast<QLineEdit*>(Widget());
}

bool QtTextFieldHost::Accepts(const QString& input) const
{
    // A negative maximum means no limit, and the program may go past any limit.
    if (mMaxLength < 0 || mProgramChange)
        return true;
    // The field's own text is already the new one here: the length before
    // the change is the one kept from the last change.
    const qsizetype length = input.toUcs4().size();
    // With a maximum of 5 and a text of 8 set by the program, deleting down to 7 passes although
    // it is still too long, while a ninth character is refused.
    return length <= mMaxLength || length <= mLength;
}

void QtTextFieldHost::Report(const std::function<void()>& event)
{
    if (event)
        CPHostControlAction(*this, event);
}

// Editing begins with the first change by the user, not with the focus, so a field that was only
// visited reports neither a beginning nor an end.
void QtTextFieldHost::Edited(const QString& text)
{
    if (mProgramChange)
        return;
    CPGuardedHost<QtTextFieldHost> self(this);
    if (!mEditing) {
        mEditing = true;
        Report(mEvents.beginEditing);
        if (!self)
            return;
    }
    const std::string after = CPQtStringToMacRoman(text);
    // The lambda holds its own copies of callback and text, so it does not depend on the host's
    // members while the callback runs. Report always finds a non-empty function here, hence the
    // inner test.
    const auto changed = mEvents.textChanged;
    Report([changed, after] {
        if (changed)
            changed(after);
    });
}

void QtTextFieldHost::FocusChanged(bool in, Qt::FocusReason reason)
{
    if (in) {
        mResponder = true;
        Report(mEvents.becomeKeyResponder);
        return;
    }
    // Leaving mResponder and mEditing as they are keeps InsertText and the selection calls working
    // while a context menu is open.
    if (KeepsEditing(reason))
        return;
    // Both flags are cleared before their callbacks run, so a callback that asks the host already
    // gets the new state. The end of editing is reported before the loss of the focus.
    mResponder = false;
    CPGuardedHost<QtTextFieldHost> self(this);
    if (mEditing) {
        mEditing = false;
        const std::string final = Text();
        const auto end = mEvents.endEditing;
        Report([end, final] {
            if (end)
                end(final);
        });
        if (!self)
            return;
    }
    const auto resign = mEvents.resignKeyResponder;
    Report(resign);
}

void QtTextFieldHost::SetText(const std::string& text)
{
    // The flag lets the text past the maximum length; mLength is still brought up to date through
    // textChanged.
    if (QLineEdit* edit = LineEdit())
        ProgramChange(mProgramChange, [&] { edit->setText(CPQtStringFromMacRoman(text)); });
}

std::string QtTextFieldHost::Text() const
{
    const QLineEdit* edit = LineEdit();
    return edit ? CPQtStringToMacRoman(edit->text()) : std::string();
}

// Null unless the field is the key responder: inserting then does nothing, and the selection reads
// as empty at 0.
QLineEdit* QtTextFieldHost::EditedLine() const
{
    return mResponder ? LineEdit() : nullptr;
}

void QtTextFieldHost::InsertText(const std::string& text)
{
    // Qt treats insert like typing and emits textEdited, so without the flag this would be
    // reported as the user's edit.
    if (QLineEdit* edit = EditedLine())
        ProgramChange(mProgramChange, [&] { edit->insert(CPQtStringFromMacRoman(text)); });
}

void QtTextFieldHost::GetSelection(int* start, int* end) const
{
    *start = *end = 0;
    const QLineEdit* edit = EditedLine();
    if (!edit)
        return;
    // Selecting "ell" in "Hello" gives 1 and 4; without a selection both ends are the cursor
    // position.
    if (edit->hasSelectedText()) {
        *start = static_cast<int>(edit->selectionStart());
        *end = *start + static_cast<int>(edit->selectionLength());
    } else {
        *start = *end = static_cast<int>(edit->cursorPosition());
    }
}

std::string QtTextFieldHost::SelectedText() const
{
    const QLineEdit* edit = EditedLine();
    return edit ? CPQtStringToMacRoman(edit->selectedText()) : std::string();
}

void QtTextFieldHost::SelectText(int start, int end)
{
    QLineEdit* edit = LineEdit();
    if (!edit)
        return;
    const int length = static_cast<int>(edit->text().size());
    // In a text of 5, a request for 3 to 99 selects 3 to 5, and 3 to 1 becomes an empty selection
    // at 3. Unlike GetSelection, this works without the focus.
    const int from = std::clamp(start, 0, length);
    const int to = std::clamp(end, from, length);
    edit->setSelection(from, to - from);
}

void QtTextFieldHost::SelectAllText()
{
    if (QLineEdit* edit = LineEdit())
        edit->selectAll();
}

void QtTextFieldHost::TakeKeyboardFocus()
{
    // A hidden window gives it the focus as it shows.
    if (QLineEdit* edit = LineEdit())
        edit->setFocus(Qt::OtherFocusReason);
}

void QtTextFieldHost::SetAlignment(CPTextAlignment alignment)
{
    // setAlignment replaces both directions, so the vertical centring has to be given again each
    // time.
    if (QLineEdit* edit = LineEdit())
        edit->setAlignment(QtHorizontalAlignment(alignment) | Qt::AlignVCenter);
}

CPTextAlignment QtTextFieldHost::Alignment() const
{
    const QLineEdit* edit = LineEdit();
    return edit ? EntryAlignment(edit->alignment()) : CPTextAlignment::left;
}

// The result tells whether the command is an editing command at all, and enabled whether it can be
// used now. For other commands enabled is left unwritten. A secure field refuses cut and copy,
// which would put its text on the clipboard, but still allows clear and paste.
bool QtTextFieldHost::EditCommandState(unsigned long command, bool* enabled) const
{
    const QLineEdit* edit = LineEdit();
    const bool selection = edit && edit->hasSelectedText();
    const bool secure = mKind == CPTextEntryKind::secureField;
    switch (command) {
        case kCPEditUndoCommand: *enabled = edit && edit->isUndoAvailable(); return true;
        case kCPEditCutCommand:
        case kCPEditCopyCommand: *enabled = selection && !secure; return true;
        case kCPEditClearCommand: *enabled = selection; return true;
        case kCPEditPasteCommand: *enabled = edit && ClipboardHasText(); return true;
        case kCPEditSelectAllCommand: *enabled = edit != nullptr; return true;
        default: return false;
    }
}

bool QtTextFieldHost::DoEditCommand(unsigned long command)
{
    bool enabled = false;
    QLineEdit* edit = LineEdit();
    if (!edit || !EditCommandState(command, &enabled) || !enabled)
        return false;
    // These run without mProgramChange, so a paste is held to the maximum length and reported like
    // typing.
    switch (command) {
        case kCPEditUndoCommand: edit->undo(); break;
        case kCPEditCutCommand: edit->cut(); break;
        case kCPEditCopyCommand: edit->copy(); break;
        case kCPEditPasteCommand: edit->paste(); break;
        case kCPEditClearCommand: edit->del(); break;
        case kCPEditSelectAllCommand: edit->selectAll(); break;
        default: return false;
    }
    return true;
}

// ---------------------------------------------------------------------------

QtEditFieldHost::QtEditFieldHost(CPPane& control, const CPHostRect& frame, CPTextEntryEvents events)
    : QtControlHost_T<CPTextEntryHost>(control, new QtEditorWidget, frame), mEvents(std::move(events))
{
    auto* editor = static_cast<QtEditorWidget*>(Editor());
    editor->host = CPGuardedHost<QtEditFieldHost>(this);
    editor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    editor->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    editor->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    editor->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    editor->setReadOnly(false);
    editor->setFont(CPQtFontWithID(0, 14));
    // Changing a copy of the palette keeps its other colours; only the text is fixed to black.
    QPalette palette = editor->palette();
    palette.setColor(QPalette::Text, Qt::black);
    editor->setPalette(palette);
    CPGuardedHost<QtEditFieldHost> self(this);
    editor->focusChanged = [self](bool in, Qt::FocusReason reason) {
        if (QtEditFieldHost* host = self.Get())
            host->FocusChanged(in, reason);
    };
    // Unlike textEdited of the line edit, this signal also comes for program changes, so Changed
    // has to sort them out by the flag.
    QObject::connect(editor, &QPlainTextEdit::textChanged, editor, [self] {
        if (QtEditFieldHost* host = self.Get())
            host->Changed();
    });
}

QPlainTextEdit* QtEditFieldHost::Editor() const
{
    return static_cast<QPlainTextEdit*>(Widget());
}

void QtEditFieldHost::Report(const std::function<void()>& event)
{
    if (event)
        CPHostControlAction(*this, event);
}

void QtEditFieldHost::Changed()
{
    if (mProgramChange)
        return;
    const std::string after = Text();
    const auto changed = mEvents.textChanged;
    Report([changed, after] {
        if (changed)
            changed(after);
    });
}

// The editor reports only gaining and losing the focus, with no beginning or end of editing; its
// text is reported at each change.
void QtEditFieldHost::FocusChanged(bool in, Qt::FocusReason reason)
{
    if (in) {
        mResponder = true;
        Report(mEvents.becomeKeyResponder);
    } else if (!KeepsEditing(reason)) {
        mResponder = false;
        const auto resign = mEvents.resignKeyResponder;
        Report(resign);
    }
}

void QtEditFieldHost::SetText(const std::string& text)
{
    QPlainTextEdit* editor = Editor();
    if (!editor)
        return;
    ProgramChange(mProgramChange, [&] {
        // One edit, so that an undo puts the previous text back whole.
        QTextCursor cursor = editor->textCursor();
        // Inserting over a full selection keeps the undo history, which setPlainText would clear.
        cursor.beginEditBlock();
        cursor.select(QTextCursor::Document);
        cursor.insertText(EditorText(text));
        cursor.endEditBlock();
        // textCursor returns a copy, so the widget's own cursor moves only when the copy is set
        // back.
        editor->setTextCursor(cursor);
    });
}

std::string QtEditFieldHost::Text() const
{
    const QPlainTextEdit* editor = Editor();
    return editor ? OutsideText(editor->toPlainText()) : std::string();
}

void QtEditFieldHost::InsertText(const std::string& text)
{
    QPlainTextEdit* editor = Editor();
    if (!editor)
        return;
    ProgramChange(mProgramChange, [&] {
        // Replaces the selection if there is one. No focus is needed here, in contrast to the
        // one-line field.
        QTextCursor cursor = editor->textCursor();
        cursor.insertText(EditorText(text));
        editor->setTextCursor(cursor);
    });
}

void QtEditFieldHost::GetSelection(int* start, int* end) const
{
    *start = *end = 0;
    if (const QPlainTextEdit* editor = Editor()) {
        const QTextCursor cursor = editor->textCursor();
        *start = static_cast<int>(cursor.selectionStart());
        *end = static_cast<int>(cursor.selectionEnd());
    }
}

std::string QtEditFieldHost::SelectedText() const
{
    const QPlainTextEdit* editor = Editor();
    return editor ? OutsideText(editor->textCursor().selectedText()) : std::string();
}

void QtEditFieldHost::SelectText(int start, int end)
{
    QPlainTextEdit* editor = Editor();
    if (!editor)
        return;
    // characterCount includes the final paragraph separator: "abc" counts 4, and the last valid
    // position is 3.
    const int length = static_cast<int>(editor->document()->characterCount()) - 1;
    const int from = std::clamp(start, 0, std::max(length, 0));
    const int to = std::clamp(end, from, std::max(length, 0));
    QTextCursor cursor = editor->textCursor();
    cursor.setPosition(from);
    // The first setPosition moves anchor and cursor together; keeping the anchor in the second
    // stretches the selection from one to the other.
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    editor->setTextCursor(cursor);
}

void QtEditFieldHost::SelectAllText()
{
    if (QPlainTextEdit* editor = Editor())
        editor->selectAll();
}

void QtEditFieldHost::TakeKeyboardFocus()
{
    if (QPlainTextEdit* editor = Editor())
        editor->setFocus(Qt::OtherFocusReason);
}

void QtEditFieldHost::SetAlignment(CPTextAlignment alignment)
{
    QPlainTextEdit* editor = Editor();
    if (!editor)
        return;
    // The option is read, changed and put back whole, so that its other settings, such as the
    // wrapping, survive.
    QTextOption option = editor->document()->defaultTextOption();
    option.setAlignment(QtHorizontalAlignment(alignment));
    editor->document()->setDefaultTextOption(option);
}

CPTextAlignment QtEditFieldHost::Alignment() const
{
    const QPlainTextEdit* editor = Editor();
    return editor ? EntryAlignment(editor->document()->defaultTextOption().alignment()) : CPTextAlignment::left;
}

bool QtEditFieldHost::EditCommandState(unsigned long command, bool* enabled) const
{
    const QPlainTextEdit* editor = Editor();
    const bool selection = editor && editor->textCursor().hasSelection();
    switch (command) {
        case kCPEditUndoCommand: *enabled = editor && editor->document()->isUndoAvailable(); return true;
        case kCPEditCutCommand:
        case kCPEditCopyCommand:
        case kCPEditClearCommand: *enabled = selection; return true;
        case kCPEditPasteCommand: *enabled = editor && editor->canPaste(); return true;
        case kCPEditSelectAllCommand: *enabled = editor != nullptr; return true;
        default: return false;
    }
}

bool QtEditFieldHost::DoEditCommand(unsigned long command)
{
    bool enabled = false;
    QPlainTextEdit* editor = Editor();
    // Refuses unknown and currently disabled commands alike, so the caller gets true only when a
    // command was carried out.
    if (!editor || !EditCommandState(command, &enabled) || !enabled)
        return false;
    switch (command) {
        case kCPEditUndoCommand: editor->undo(); break;
        case kCPEditCutCommand: editor->cut(); break;
        case kCPEditCopyCommand: editor->copy(); break;
        case kCPEditPasteCommand: editor->paste(); break;
        case kCPEditClearCommand: {
            // The text edit has no call of its own that only deletes the selection, so a cursor
            // does it; the clipboard stays as it was.
            QTextCursor cursor = editor->textCursor();
            cursor.removeSelectedText();
            editor->setTextCursor(cursor);
            break;
        }
        case kCPEditSelectAllCommand: editor->selectAll(); break;
        default: return false;
    }
    return true;
}

// ---------------------------------------------------------------------------

CPTextEntryHost* QtFocusedTextEntry()
{
    // With no focused widget both casts give null, and so does the function. The result is also
    // null when the widget is still there but its host is gone.
    QWidget* focus = QApplication::focusWidget();
    if (auto* line = dynamic_cast<QtLineEntryWidget*>(focus))
        return line->host.Get();
    if (auto* editor = dynamic_cast<QtEditorWidget*>(focus))
        return editor->host.Get();
    return nullptr;
}
