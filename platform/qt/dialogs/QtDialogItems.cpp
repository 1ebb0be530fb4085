/*
 * Puts a Qt widget behind each kind of dialog item and carries calls both ways. The program's
 * calls go through the item to its widget, with text converted between Mac Roman and Qt strings;
 * the user's actions come back through signals and event overrides that call the controller. A
 * controller call may destroy the item, so the callbacks hold a weak token and test it, and
 * several setters raise a flag that keeps program changes from being reported as the user's. In
 * edit fields and combo boxes, typed, composed and pasted text must pass a filter that asks the
 * controller first.
 */
#include "platform/qt/dialogs/QtDialogItems.h"

#include "framework/dialogs/CPDialogItem.h"
#include "framework/dialogs/CPDialogLog.h"
#include "platform/qt/bridge/CPQtBridgeQt.h"
#include "platform/qt/bridge/CPQuartzGraphicEnv.h"
#include "platform/qt/bridge/QtKeys.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QGroupBox>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTabWidget>

#include <algorithm>
#include <climits>
#include <functional>

namespace {

// A tab's title as Qt shows it: Qt takes "&" for the mark of a shortcut
// letter, so each "&" the title holds is doubled to be shown as it stands.
QString TabTitle(const std::string& macRoman)
{
    // "A&B" is handed to Qt as "A&&B"; TabLabel turns it back.
    return CPQtStringFromMacRoman(macRoman).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

QWidget* ContainerWidget(CPDialogContainer* container)
{
    // Null, or a container of another host, gives null, and the item's widget then stays without a
    // parent.
    auto* qt = dynamic_cast<QtDialogContainer*>(container);
    return qt ? qt->Widget() : nullptr;
}

// The heights the controls take whatever the description says.
Rect ButtonPosition(Rect r)
{
    // The described bottom is dropped: with top 100 the bottom becomes 132, whatever it was.
    r.bottom = static_cast<short>(r.top + 32);
    return r;
}

Rect StaticTextPosition(Rect r)
{
    // Only the top moves, so the text area loses one pixel of height.
    r.top = static_cast<short>(r.top + 1);
    return r;
}

Rect TextFieldPosition(Rect r)
{
    r.bottom = static_cast<short>(r.top + 22);
    return r;
}

Rect PopUpPosition(Rect r)
{
    r.bottom = static_cast<short>(r.top + 26);
    return r;
}

Rect ComboBoxPosition(Rect r)
{
    // The bottom is counted from the moved top, so the order matters: top 100 becomes 98 and the
    // bottom 126.
    r.top = static_cast<short>(r.top - 2);
    r.bottom = static_cast<short>(r.top + 28);
    return r;
}

bool IgnoredFocusReason(Qt::FocusReason reason)
{
    // A pop-up list or another window taking the keyboard for a while does
    // not move the dialog's focus.
    return reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason;
}

// How a key press reaches an edit field or a combo box: typed text goes
// through the insertion filter, key commands (Ctrl or Meta held, or the
// keys with a code of their own) through the item's key rules, and the
// rest (a lone modifier, a key without a character) to the widget.
enum class KeyKind { Typed, Command, Other };

KeyKind Classify(const QKeyEvent& event)
{
    // Lone modifiers are sorted out first, because a press of Ctrl may itself report Ctrl as held
    // and would then pass for a command.
    switch (event.key()) {
        case Qt::Key_Shift:
        case Qt::Key_Control:
        case Qt::Key_Meta:
        case Qt::Key_Alt:
        case Qt::Key_AltGr:
        case Qt::Key_CapsLock:
        case Qt::Key_NumLock:
        case Qt::Key_ScrollLock:
        case Qt::Key_Super_L:
        case Qt::Key_Super_R:
        case Qt::Key_Hyper_L:
        case Qt::Key_Hyper_R: return KeyKind::Other;
        default: break;
    }
    // This comes before the look at the text, so a letter with Ctrl or Meta held is a command even
    // if the event carries a printable character.
    if (event.modifiers() & (Qt::ControlModifier | Qt::MetaModifier))
        return KeyKind::Command;
    // In the KeyCommand methods below, 13 and 3 act as Return, 27 as Escape, and 9 and 25 as Tab
    // and back-tab. The other codes are put to the controller.
    switch (getChar(event)) {
        case 1:
        case 3:
        case 4:
        case 8:
        case 9:
        case 11:
        case 12:
        case 13:
        case 25:
        case 27:
        case 28:
        case 29:
        case 30:
        case 31:
        case 127: return KeyKind::Command;
        default: break;
    }
    // One unprintable character is enough to make the whole text not typed, and the key then goes
    // to the widget.
    const QString text = event.text();
    if (!text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c.isPrint(); }))
        return KeyKind::Typed;
    return KeyKind::Other;
}

// The line edit of an edit field and of a combo box. Every way text comes
// in (keys, composition, the clipboard, the selection's middle click, the
// context menu) goes through `filter`; drops are refused.
class FilteredLineEdit final : public QLineEdit {
public:
    FilteredLineEdit()
    {
        setAcceptDrops(false);
        setFrame(true);
    }

    // Refuses with false; may change the text (Mac Roman) in place. Null
    // lets everything in.
    std::function<bool(std::string&)> filter;
    // Key commands; true when dealt with. Null: the line edit's own.
    std::function<bool(QKeyEvent&)> keyCommand;
    std::function<void(bool gained)> focusChanged;
    // Set while a combo box hands on a key it let through.
    bool passThrough = false;

    // Replaces the selection by `text` once the filter took it (an empty
    // text only deletes); false when refused.
    bool InsertFiltered(const QString& text)
    {
        // Deleting the selection is not put to the filter, since nothing comes in.
        if (text.isEmpty() || !filter) {
            insert(text);
            return true;
        }
        // The filter works on Mac Roman and may rewrite it. What goes in is its version converted
        // back, not the text that was typed.
        std::string macRoman = CPQtStringToMacRoman(text);
        // The filter calls out to the dialog, which may destroy this field; the pointer is then
        // null and nothing is inserted.
        const QPointer<FilteredLineEdit> self(this);
        if (!filter(macRoman) || !self)
            return false;
        insert(CPQtStringFromMacRoman(macRoman));
        return true;
    }

    void PasteFiltered(QClipboard::Mode mode = QClipboard::Clipboard)
    {
        // insert() is a program's call that read-only does not hold back, so the test has to be
        // made here.
        if (isReadOnly())
            return;
        QString text = QApplication::clipboard()->text(mode);
        // A single-line field takes the lines as one, as QLineEdit's own
        // paste does.
        text.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
        // Each line-break character became one space, so "a\r\nb" arrives as a, two spaces and b.
        // A refused paste leaves the field as it was.
        InsertFiltered(text);
    }

protected:
    bool event(QEvent* event) override
    {
        // With passThrough set the combo box has already offered the key to its own key command,
        // so it is not offered again here.
        if (event->type() == QEvent::KeyPress && keyCommand && !passThrough) {
            // Tab and back-tab are key commands before Qt moves the focus.
            auto* key = static_cast<QKeyEvent*>(event);
            // A Tab that keyCommand does not claim falls through to QLineEdit, where Qt moves the
            // focus.
            if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) && keyCommand(*key)) {
                key->accept();
                return true;
            }
        }
        return QLineEdit::event(event);
    }

    void keyPressEvent(QKeyEvent* event) override
    {
        // The combo box has let this key through, so the line edit performs it without sorting or
        // filter.
        if (passThrough) {
            QLineEdit::keyPressEvent(event);
            return;
        }
        switch (Classify(*event)) {
            case KeyKind::Command:
                // A command that is not claimed, or that has no handler, becomes the line edit's
                // own editing, such as moving the cursor.
                if (keyCommand && keyCommand(*event)) {
                    event->accept();
                    return;
                }
                break;
            case KeyKind::Typed:
                // The key is accepted even when the filter refuses its text; otherwise it would
                // travel on to the parent widgets.
                if (filter) {
                    InsertFiltered(event->text());
                    event->accept();
                    return;
                }
                break;
            case KeyKind::Other: break;
        }
        QLineEdit::keyPressEvent(event);
    }

    void inputMethodEvent(QInputMethodEvent* event) override
    {
        // Text still being composed is shown as usual; the filter is asked only once something is
        // committed.
        if (!filter || event->commitString().isEmpty()) {
            QLineEdit::inputMethodEvent(event);
            return;
        }
        // The composition ends either way; the committed text comes in only
        // through the filter.
        QInputMethodEvent ended(QString(), {});
        // The range the input method wants replaced is cut out here with an empty commit, because
        // InsertFiltered replaces nothing but the selection.
        ended.setCommitString(QString(), event->replacementStart(), event->replacementLength());
        QLineEdit::inputMethodEvent(&ended);
        InsertFiltered(event->commitString());
        event->accept();
    }

    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // This applies where the platform has a selection clipboard. Elsewhere, or with another
        // button, the release is the line edit's own.
        if (filter && event->button() == Qt::MiddleButton && QApplication::clipboard()->supportsSelection()) {
            PasteFiltered(QClipboard::Selection);
            event->accept();
            return;
        }
        QLineEdit::mouseReleaseEvent(event);
    }

    void contextMenuEvent(QContextMenuEvent* event) override
    {
        if (!filter) {
            QLineEdit::contextMenuEvent(event);
            return;
        }
        // The standard menu with its paste going through the filter. Should
        // the paste action not be found, no menu rather than an unfiltered
        // paste.
        QMenu* menu = createStandardContextMenu();
        bool pasteFound = false;
        for (QAction* action : menu->actions()) {
            // A disconnect by name succeeds only where that connection existed, so it finds the
            // paste action without relying on its label and cuts the unfiltered route in the same
            // step.
            if (QObject::disconnect(action, SIGNAL(triggered()), this, SLOT(paste()))) {
                QObject::connect(action, &QAction::triggered, this, [this] { PasteFiltered(); });
                pasteFound = true;
            }
        }
        if (!pasteFound) {
            // This menu was not shown, so it will not close and delete itself, and has to be
            // deleted here.
            delete menu;
            event->accept();
            return;
        }
        // popup() returns at once, so the menu must outlive this method and delete itself when it
        // closes.
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(event->globalPos());
    }

    void focusInEvent(QFocusEvent* event) override
    {
        // Qt's own handling comes first and the report last, since the report may end the dialog
        // and nothing of this widget is used after it.
        QLineEdit::focusInEvent(event);
        if (focusChanged && !IgnoredFocusReason(event->reason()))
            focusChanged(true);
    }

    void focusOutEvent(QFocusEvent* event) override
    {
        QLineEdit::focusOutEvent(event);
        if (focusChanged && !IgnoredFocusReason(event->reason()))
            focusChanged(false);
    }
};

// The editable combo box: it holds the focus and hands keys to its line
// edit, so the keys are sorted here.
class FilteredComboBox final : public QComboBox {
public:
    explicit FilteredComboBox(FilteredLineEdit* edit) : mEdit(edit)
    {
        // The box takes ownership of the line edit it is given. The completer can be removed only
        // once there is a line edit; left in, it would write completions past the filter. NoInsert
        // keeps typed text from becoming an entry.
        setEditable(true);
        setLineEdit(edit);
        setCompleter(nullptr);
        setInsertPolicy(QComboBox::NoInsert);
        setMaxVisibleItems(20);
    }

    std::function<bool(QKeyEvent&)> keyCommand;
    std::function<void(bool gained)> focusChanged;

protected:
    bool event(QEvent* event) override
    {
        // Tab has to be caught here as well, because the key press arrives at the box and not at
        // its line edit.
        if (event->type() == QEvent::KeyPress && keyCommand) {
            auto* key = static_cast<QKeyEvent*>(event);
            if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) && keyCommand(*key)) {
                key->accept();
                return true;
            }
        }
        return QComboBox::event(event);
    }

    void keyPressEvent(QKeyEvent* event) override
    {
        switch (Classify(*event)) {
            case KeyKind::Command:
                if (keyCommand && keyCommand(*event)) {
                    event->accept();
                    return;
                }
                break;
            case KeyKind::Typed:
                // Typed text goes straight to the line edit's filter, and the key counts as
                // handled even if the text is refused.
                if (mEdit && mEdit->filter) {
                    mEdit->InsertFiltered(event->text());
                    event->accept();
                    return;
                }
                break;
            case KeyKind::Other: break;
        }
        // Let through: the combo box's own handling, which hands editing
        // keys to the line edit unfiltered this once.
        const QPointer<FilteredLineEdit> edit(mEdit);
        if (edit)
            edit->passThrough = true;
        QComboBox::keyPressEvent(event);
        // The base handling may have destroyed the line edit, hence the test before the mark is
        // cleared. Left set, the mark would switch the filter off for later keys.
        if (edit)
            edit->passThrough = false;
    }

    void focusInEvent(QFocusEvent* event) override
    {
        QComboBox::focusInEvent(event);
        if (focusChanged && !IgnoredFocusReason(event->reason()))
            focusChanged(true);
    }

    void focusOutEvent(QFocusEvent* event) override
    {
        QComboBox::focusOutEvent(event);
        if (focusChanged && !IgnoredFocusReason(event->reason()))
            focusChanged(false);
    }

private:
    QPointer<FilteredLineEdit> mEdit;
};

// A line edit that only reports its focus changes, used for the password field: typing, pasting
// and the menu stay Qt's own.
class FocusLineEdit final : public QLineEdit {
public:
    std::function<void(bool gained)> focusChanged;

protected:
    void focusInEvent(QFocusEvent* event) override
    {
        QLineEdit::focusInEvent(event);
        if (focusChanged && !IgnoredFocusReason(event->reason()))
            focusChanged(true);
    }

    void focusOutEvent(QFocusEvent* event) override
    {
        QLineEdit::focusOutEvent(event);
        if (focusChanged && !IgnoredFocusReason(event->reason()))
            focusChanged(false);
    }
};

// The box's contents fill the inside of its frame.
class DialogBox final : public QGroupBox {
public:
    DialogBox() : QGroupBox(QString()) {}
    void SetContent(QWidget* content)
    {
        // The content is placed at once, as no resize need follow, and again after each resize.
        // The pointer becomes null if the content is destroyed elsewhere.
        mContent = content;
        PlaceContent();
    }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QGroupBox::resizeEvent(event);
        PlaceContent();
    }

private:
    void PlaceContent()
    {
        // contentsRect is the area inside the frame, so the geometry the content had before is
        // replaced.
        if (mContent)
            mContent->setGeometry(contentsRect());
    }

    QPointer<QWidget> mContent;
};

// The widget of a user item. Painting is handed to `draw`, which does nothing once the item is
// gone, so the view may outlive its item and stay blank.
class UserItemView final : public QWidget {
public:
    std::function<void(QWidget&)> draw;
    ~UserItemView() override { CPDialogLog("Dealloc CocoaDialogUserItemView"); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (draw)
            draw(*this);
    }
};

// The selection of a line edit, or its insertion point, in characters.
void LineEditSelection(const QLineEdit& field, int* start, int* end)
{
    // The end is the position after the last selected character: "ell" selected in "hello" gives 1
    // and 4, and a bare cursor after "he" gives 2 and 2.
    if (field.hasSelectedText()) {
        *start = field.selectionStart();
        *end = field.selectionEnd();
    } else {
        *start = *end = field.cursorPosition();
    }
}

// Kept within the text; the insertion point ends at `end`.
void SetLineEditSelection(QLineEdit& field, int start, int end)
{
    // In a text of 5 characters, 3 to 99 becomes 3 to 5. A reversed 4 to 2 becomes 4 to 4, which
    // is a cursor at 4.
    const int length = int(field.text().size());
    start = std::clamp(start, 0, length);
    end = std::clamp(end, start, length);
    if (start == end) {
        field.deselect();
        field.setCursorPosition(start);
    } else {
        field.setSelection(start, end - start);
    }
}

// Runs `call` only while the item lives.
template <class Call>
auto WhileAlive(const std::weak_ptr<const bool>& alive, Call call)
{
    // The wrapper returns nothing, so it suits notifications. The filter and key command
    // callbacks, whose answers count, test the token themselves.
    return [alive, call](auto&&... args) {
        if (!alive.expired())
            call(std::forward<decltype(args)>(args)...);
    };
}

}  // namespace

// Containers ---------------------------------------------------------------

QtDialogContainer::QtDialogContainer(QWidget* widget, bool atOrigin) : mWidget(widget), mAtOrigin(atOrigin) {}

CPHostRect QtDialogContainer::Frame() const
{
    const QWidget* widget = mWidget.Get();
    if (!widget)
        return {};
    // For the dialog's window, geometry() would give its place on the screen; items are laid out
    // inside it, so its origin is 0, 0.
    if (mAtOrigin)
        return CPHostRect{0, 0, double(widget->width()), double(widget->height())};
    const QRect g = widget->geometry();
    return CPHostRect{double(g.x()), double(g.y()), double(g.width()), double(g.height())};
}

void QtDialogContainer::SetFrameSize(double width, double height)
{
    if (QWidget* widget = mWidget.Get())
        widget->resize(int(width), int(height));
}

std::vector<CPDialogContainer::Subview> QtDialogContainer::Subviews() const
{
    std::vector<Subview> subviews;
    const QWidget* widget = mWidget.Get();
    if (!widget)
        return subviews;
    for (QObject* child : widget->children()) {
        // Windows owned by the widget, such as pop-up menus, are among its children but not part
        // of its layout.
        if (!child->isWidgetType() || static_cast<QWidget*>(child)->isWindow())
            continue;
        const QRect g = static_cast<QWidget*>(child)->geometry();
        subviews.push_back(Subview{child->metaObject()->className(),
                                   CPHostRect{double(g.x()), double(g.y()), double(g.width()), double(g.height())}});
    }
    return subviews;
}

// The base ------------------------------------------------------------------

CocoaDialogItem::CocoaDialogItem(CPDialogHost* controller, int index, int type, QWidget* view,
                                 CPDialogContainer* container, const Rect& position)
    : CPDialogItemHost(controller, index, type)
{
    // Tab items pass no view. mHostView is then unset, and the base methods below do nothing or
    // give empty answers.
    if (!view)
        return;
    if (QWidget* parent = ContainerWidget(container))
        view->setParent(parent);
    // Without a controller, the zero frame.
    mHostView = std::make_unique<QtHostView>(view, controller ? CPRectToDialogRect(position) : CPHostRect{});
    // setParent leaves a widget hidden, so it has to be shown again. One without a parent would
    // open as a window of its own and therefore stays hidden.
    if (view->parentWidget())
        view->show();
}

CocoaDialogItem::~CocoaDialogItem() = default;

Rect CocoaDialogItem::GetRect() const
{
    const QWidget* view = View();
    // Without a view the rectangle is taken from an empty QRect at 0, 0.
    const QRect g = view ? view->geometry() : QRect();
    return CPDialogRectToRect(CPHostRect{double(g.x()), double(g.y()), double(g.width()), double(g.height())});
}

void CocoaDialogItem::SetRect(const Rect& r)
{
    if (mHostView)
        mHostView->SetFrame(CPRectToDialogRect(r));
}

void CocoaDialogItem::Show()
{
    if (mHostView)
        mHostView->SetHidden(false);
}

void CocoaDialogItem::Hide()
{
    if (mHostView)
        mHostView->SetHidden(true);
}

bool CocoaDialogItem::IsHidden() const
{
    const QWidget* view = View();
    // isHidden tells whether the item itself was hidden: one on a tab page that is not in front
    // does not count as hidden. An item without a view does.
    return view == nullptr || view->isHidden();
}

void CocoaDialogItem::Refresh()
{
    if (QWidget* view = View())
        view->update();
}

void CocoaDialogItem::SetEnabled(bool on)
{
    if (QWidget* view = View())
        view->setEnabled(on);
}

bool CocoaDialogItem::IsEnabled() const
{
    const QWidget* view = View();
    // Qt also answers false while a parent widget is disabled, even if this item was never
    // disabled itself.
    return view != nullptr && view->isEnabled();
}

void CocoaDialogItem::SetTitle(const std::string& title)
{
    // In this base version only buttons, radio buttons and check boxes carry a title; for other
    // widgets the call does nothing.
    if (auto* button = qobject_cast<QAbstractButton*>(View()))
        button->setText(CPQtStringFromMacRoman(title));
}

std::string CocoaDialogItem::Title() const
{
    const auto* button = qobject_cast<const QAbstractButton*>(View());
    return button ? CPQtStringToMacRoman(button->text()) : std::string();
}

namespace {

// The width that shows the whole text of a button or a one-line label; 0
// for other widgets and for a label of several lines, which wraps.
int TextWidthOf(const QWidget& view)
{
    // The size hint includes the frame or the check mark beside the text, so it can be compared
    // with the widget's whole width.
    if (const auto* button = qobject_cast<const QAbstractButton*>(&view))
        return button->text().isEmpty() ? 0 : button->sizeHint().width();
    const auto* label = qobject_cast<const QLabel*>(&view);
    if (!label || label->text().isEmpty() || label->text().contains(QLatin1Char('\n')) ||
        label->text().contains(QLatin1Char('\r')))
        return 0;
    const QFontMetrics metrics = label->fontMetrics();
    if (label->height() >= 2 * metrics.height())
        return 0;
    const QMargins margins = label->contentsMargins();
    // Widths in fractions of a pixel: one more holds the last one whole.
    return metrics.horizontalAdvance(label->text()) + margins.left() + margins.right() + 2 * label->margin() + 1;
}

}  // namespace

void CocoaDialogItem::FitTextWidth()
{
    // Widens the item to the right until its text fits or something is in the way. It never
    // narrows an item, and one without a container is left as it is.
    QWidget* view = View();
    if (!view || !view->parentWidget())
        return;
    const int wanted = TextWidthOf(*view);
    const QRect g = view->geometry();
    if (wanted <= g.width())
        return;
    // Up to the container's margin, and short of the next item on its line:
    // a widened label never lies over another item.
    int right = view->parentWidget()->width() - 5;
    for (const QObject* child : view->parentWidget()->children()) {
        const auto* sibling = qobject_cast<const QWidget*>(child);
        // Hidden siblings do not hold the text back, so an item shown later may find its place
        // partly taken.
        if (!sibling || sibling == view || sibling->isHidden())
            continue;
        const QRect s = sibling->geometry();
        // A sibling counts if it starts at or beyond this item's right edge and shares some of its
        // height. Take an item at x 10, 50 wide, that wants 90 in a container 300 wide: the limit
        // is 295, a neighbour at x 80 lowers it to 80, and the item becomes min(90, 80 - 10) = 70
        // wide.
        if (s.left() >= g.right() && s.top() < g.bottom() && s.bottom() > g.top())
            right = std::min(right, s.left());
    }
    const int width = std::min(wanted, right - g.x());
    if (width <= g.width())
        return;
    // Going through GetRect and SetRect leaves the top, left and bottom alone and uses the same
    // conversions as a caller's own change.
    Rect r = GetRect();
    r.right = static_cast<short>(r.left + width);
    SetRect(r);
}

// Buttons -------------------------------------------------------------------

CocoaDialogButton::CocoaDialogButton(CPDialogHost* controller, int index, int type, const std::string& title,
                                     CPDialogContainer& container, const Rect& position, int buttonType)
    : CocoaDialogItem(controller, index, type, new QPushButton(CPQtStringFromMacRoman(title)), &container,
                      ButtonPosition(position)),
      mButtonType(buttonType)
{
    QPushButton* button = Button();
    // Return and Escape are the dialog's (see CocoaDialogController).
    button->setAutoDefault(false);
    // The dialog window reads this property to find the button for Return (1) or Escape (2); any
    // other type is stored as 0 and answers neither.
    button->setProperty("keyEquivalent", buttonType == 1 || buttonType == 2 ? buttonType : 0);
    // This gives the button the look of the default one; the press by Return comes through the
    // property above.
    if (buttonType == 1)
        button->setDefault(true);
    // The signal also comes from click(), so a button pressed by Return or Escape reaches the
    // controller by the same route as the mouse.
    QObject::connect(button, &QPushButton::clicked, button, WhileAlive(Alive(), [this](bool) {
                         if (CPDialogHost* host = Controller())
                             host->ButtonClick(*this);
                     }));
}

QPushButton* CocoaDialogButton::Button() const
{
    return static_cast<QPushButton*>(View());
}

CocoaDialogRadioButton::CocoaDialogRadioButton(CPDialogHost* controller, int index, int type, const std::string& title,
                                               CPDialogContainer& container, const Rect& position)
    : CocoaDialogItem(controller, index, type, new QRadioButton(CPQtStringFromMacRoman(title)), &container, position)
{
    QRadioButton* radio = RadioButton();
    // Qt would otherwise switch off the other radio buttons in the same parent by itself; which
    // ones belong together is left to the program.
    radio->setAutoExclusive(false);
    QObject::connect(radio, &QRadioButton::clicked, radio, WhileAlive(Alive(), [this](bool) {
                         // Without Qt's grouping, a click on a radio button that is on would
                         // switch it off. It is put back on before the controller hears of the
                         // click, so the handler reads 1.
                         RadioButton()->setChecked(true);
                         if (!mSettingValue && Controller())
                             Controller()->RadioButtonClick(*this);
                     }));
}

QRadioButton* CocoaDialogRadioButton::RadioButton() const
{
    return static_cast<QRadioButton*>(View());
}

void CocoaDialogRadioButton::SetValue(long value)
{
    mSettingValue = true;
    // Any value but 0 switches it on, and GetValue then answers 1, not the value given. The flag
    // around the change keeps it from being reported.
    RadioButton()->setChecked(value != 0);
    mSettingValue = false;
}

long CocoaDialogRadioButton::GetValue() const
{
    return RadioButton()->isChecked() ? 1 : 0;
}

CocoaDialogCheckBox::CocoaDialogCheckBox(CPDialogHost* controller, int index, int type, const std::string& title,
                                         CPDialogContainer& container, const Rect& position)
    : CocoaDialogItem(controller, index, type, new QCheckBox(CPQtStringFromMacRoman(title)), &container, position)
{
    QCheckBox* box = CheckBox();
    // Qt changes the state before it sends this signal, so the controller already reads the new
    // value.
    QObject::connect(box, &QCheckBox::clicked, box, WhileAlive(Alive(), [this](bool) {
                         if (!mSettingValue && Controller())
                             Controller()->CheckBoxClick(*this);
                     }));
}

QCheckBox* CocoaDialogCheckBox::CheckBox() const
{
    return static_cast<QCheckBox*>(View());
}

void CocoaDialogCheckBox::SetValue(long value)
{
    mSettingValue = true;
    // As with the radio button, 5 is read back as 1.
    CheckBox()->setChecked(value != 0);
    mSettingValue = false;
}

long CocoaDialogCheckBox::GetValue() const
{
    return CheckBox()->isChecked() ? 1 : 0;
}

// Texts ---------------------------------------------------------------------

CocoaDialogStaticText::CocoaDialogStaticText(CPDialogHost* controller, int index, int type, const std::string& title,
                                             CPDialogContainer& container, const Rect& position)
    : CocoaDialogItem(controller, index, type, new QLabel, &container, StaticTextPosition(position))
{
    QLabel* label = TextField();
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setText(CPQtStringFromMacRoman(title));
}

QLabel* CocoaDialogStaticText::TextField() const
{
    return static_cast<QLabel*>(View());
}

void CocoaDialogStaticText::SetText(const std::string& text)
{
    TextField()->setText(CPQtStringFromMacRoman(text));
}

std::string CocoaDialogStaticText::Text() const
{
    return CPQtStringToMacRoman(TextField()->text());
}

void CocoaDialogStaticText::SetTextGrey(bool grey)
{
    QLabel* label = TextField();
    QPalette palette = label->palette();
    // The normal colour is taken from the application's palette, because the label's own may still
    // hold the grey from an earlier call.
    palette.setColor(QPalette::WindowText,
                     grey ? QColor(Qt::gray) : QApplication::palette(label).color(QPalette::WindowText));
    label->setPalette(palette);
}

void CocoaDialogStaticText::SetTextJustification(CPHJustif justification)
{
    // A justification other than right or centre gives left. The top flag is added again below
    // because setAlignment replaces both directions.
    Qt::Alignment horizontal = Qt::AlignLeft;
    if (justification == kCPHJustifRight)
        horizontal = Qt::AlignRight;
    else if (justification == kCPHJustifCenter)
        horizontal = Qt::AlignHCenter;
    TextField()->setAlignment(horizontal | Qt::AlignTop);
}

CocoaDialogEditField::CocoaDialogEditField(CPDialogHost* controller, int index, int type, const std::string& title,
                                           CPDialogContainer& container, const Rect& position)
    : CocoaDialogLineField(controller, index, type, new FilteredLineEdit, &container, TextFieldPosition(position))
{
    auto* edit = static_cast<FilteredLineEdit*>(TextField());
    // The first text is set before the callbacks are in place, so neither the filter nor the
    // controller sees it.
    edit->setText(CPQtStringFromMacRoman(title));
    const std::weak_ptr<const bool> alive = Alive();
    // True lets the text in, which is also the answer when there is no controller to ask. If the
    // question destroyed the item, the answer is false and no insertion follows.
    edit->filter = [this, alive](std::string& text) {
        CPDialogHost* host = Controller();
        if (alive.expired() || !host)
            return true;
        // The field being edited is the one the filter is asked for.
        host->SetActiveControl(this);
        return host->ShouldChangeText(text) && !alive.expired();
    };
    // An item that is gone counts the key as dealt with, so the widget does nothing more with it.
    edit->keyCommand = [this, alive](QKeyEvent& event) { return alive.expired() || KeyCommand(event); };
    edit->focusChanged = WhileAlive(alive, [this](bool gained) {
        if (CPDialogHost* host = Controller())
            gained ? host->EditFieldGetFocus(*this) : host->EditFieldLostFocus(*this);
    });
    // textEdited is not sent for setText, so a SetText by the program does not come back as a
    // change by the user.
    QObject::connect(edit, &QLineEdit::textEdited, edit, WhileAlive(alive, [this](const QString&) {
                         if (CPDialogHost* host = Controller())
                             host->EditFieldDidChange(*this);
                     }));
}

QLineEdit* CocoaDialogLineField::TextField() const
{
    return static_cast<QLineEdit*>(View());
}

void CocoaDialogLineField::SetText(const std::string& text)
{
    TextField()->setText(CPQtStringFromMacRoman(text));
}

void CocoaDialogLineField::SelectText()
{
    QLineEdit* field = TextField();
    // OtherFocusReason is not among the ignored reasons, so the controller is told of the focus as
    // if the user had moved it.
    field->setFocus(Qt::OtherFocusReason);
    field->selectAll();
}

std::string CocoaDialogLineField::Text() const
{
    return CPQtStringToMacRoman(TextField()->text());
}

void CocoaDialogLineField::GetSelection(int* start, int* end) const
{
    LineEditSelection(*TextField(), start, end);
}

void CocoaDialogLineField::SetSelection(int start, int end)
{
    SetLineEditSelection(*TextField(), start, end);
}

void CocoaDialogLineField::InsertText(const std::string& text)
{
    // Text from the program replaces the selection without being put to the filter.
    TextField()->insert(CPQtStringFromMacRoman(text));
}

void CocoaDialogLineField::SetTextColour(unsigned short red, unsigned short green, unsigned short blue)
{
    QLineEdit* field = TextField();
    QPalette palette = field->palette();
    // The parts run from 0 to 65535 and are divided by 65536, so 32768 gives 0.5 and the largest
    // stays just below 1.
    palette.setColor(QPalette::Text,
                     QColor::fromRgbF(float(red / 65536.0), float(green / 65536.0), float(blue / 65536.0), 1.0f));
    field->setPalette(palette);
}

// Ctrl-A, X, C and V are done here (V through the filter) and any other
// Ctrl key is swallowed; Return and Escape go to the controller; every other key
// command is asked of the controller, and a refused one is swallowed, save
// Tab and back-tab, which move the focus all the same.
bool CocoaDialogEditField::KeyCommand(QKeyEvent& event)
{
    CPDialogLog("CocoaDialogEditField doCommandBySelector");
    auto* edit = static_cast<FilteredLineEdit*>(TextField());
    CPDialogHost* host = Controller();
    // Ctrl is looked at before Return and Escape, so those keys with Ctrl held do not reach the
    // controller either.
    if (event.modifiers() & Qt::ControlModifier) {
        switch (event.key()) {
            case Qt::Key_X:
                // Nothing selected leaves the clipboard as it was.
                if (edit->hasSelectedText()) {
                    // The text is copied before del() removes the selection; the other order would
                    // leave nothing to copy.
                    QApplication::clipboard()->setText(edit->selectedText());
                    edit->del();
                }
                break;
            case Qt::Key_C:
                if (edit->hasSelectedText())
                    QApplication::clipboard()->setText(edit->selectedText());
                break;
            case Qt::Key_V: edit->PasteFiltered(); break;
            case Qt::Key_A: edit->selectAll(); break;
            default: break;
        }
        // True also for keys that did nothing above, so Ctrl-Z, for one, does not reach the line
        // edit's own undo.
        return true;
    }
    if (!host)
        return false;
    unsigned char key = getChar(event);
    if (key == 13 || key == 3) {
        // The controller may end the dialog in this call, so the method returns without touching
        // the item again; the same goes for Escape below.
        host->DidReceiveReturn();
        return true;
    }
    if (key == 27) {
        host->DidReceiveEscape();
        return true;
    }
    const std::weak_ptr<const bool> alive = Alive();
    host->SetActiveControl(this);
    // The controller may destroy the item while it answers, so the token is tested before the
    // answer is used. A dead item reports the key as dealt with.
    const bool accepted = host->EditFieldDidKeyPressed(*this, &key, keyModifier(event.modifiers()));
    if (alive.expired())
        return true;
    // An accepted key gives false, and the field performs it. A refused 8 gives true and is
    // swallowed; a refused 9 gives false, so the focus still moves.
    return !accepted && key != 9 && key != 25;
}

CocoaDialogPasswordField::CocoaDialogPasswordField(CPDialogHost* controller, int index, int type,
                                                   const std::string& title, CPDialogContainer& container,
                                                   const Rect& position)
    : CocoaDialogLineField(controller, index, type, new FocusLineEdit, &container, TextFieldPosition(position))
{
    // This field is a FocusLineEdit, so the cast to FilteredLineEdit that the edit field uses must
    // not be applied to it.
    auto* edit = static_cast<FocusLineEdit*>(TextField());
    edit->setEchoMode(QLineEdit::Password);
    edit->setText(CPQtStringFromMacRoman(title));
    const std::weak_ptr<const bool> alive = Alive();
    edit->focusChanged = WhileAlive(alive, [this](bool gained) {
        if (CPDialogHost* host = Controller())
            gained ? host->PasswordFieldGetFocus(*this) : host->PasswordFieldLostFocus(*this);
    });
    // Reports go to the controller's password methods, apart from those of the edit field, and
    // there is no question before a change.
    QObject::connect(edit, &QLineEdit::textEdited, edit, WhileAlive(alive, [this](const QString&) {
                         if (CPDialogHost* host = Controller())
                             host->PasswordFieldDidChange(*this);
                     }));
}

// Pop-ups and combo boxes ---------------------------------------------------

CocoaDialogPopUp::CocoaDialogPopUp(CPDialogHost* controller, int index, int type, CPDialogContainer& container,
                                   const Rect& position)
    : CocoaDialogItem(controller, index, type, new QComboBox, &container, PopUpPosition(position))
{
    QComboBox* popUp = PopUpButton();
    // `activated` is the user's choice only, the same entry chosen again
    // included.
    QObject::connect(popUp, &QComboBox::activated, popUp, WhileAlive(Alive(), [this](int) {
                         if (!mSettingValue && Controller())
                             Controller()->PopUpValueChanged(*this);
                     }));
}

QComboBox* CocoaDialogPopUp::PopUpButton() const
{
    return static_cast<QComboBox*>(View());
}

void CocoaDialogPopUp::SetValue(long value)
{
    mSettingValue = true;
    // The range is tested before the cast, which could otherwise turn a value too large for int
    // into a valid position. Such a value, or a negative one, leaves no entry chosen.
    PopUpButton()->setCurrentIndex(value < 0 || value > INT_MAX ? -1 : int(value));
    mSettingValue = false;
}

long CocoaDialogPopUp::GetValue() const
{
    // The answer is -1 while no entry is chosen.
    return PopUpButton()->currentIndex();
}

int CocoaDialogPopUp::EntryCount() const
{
    return PopUpButton()->count();
}

void CocoaDialogPopUp::InsertEntry(int position, const std::string& title)
{
    // A position equal to the count appends. Anything beyond is ignored here, where Qt would
    // append it.
    if (position < 0 || position > EntryCount())
        return;
    mSettingValue = true;
    PopUpButton()->insertItem(position, CPQtStringFromMacRoman(title));
    mSettingValue = false;
}

void CocoaDialogPopUp::InsertSeparator(int position)
{
    if (position < 0 || position > EntryCount())
        return;
    mSettingValue = true;
    // A separator takes a position of its own: put at 2, it moves the entry that was at 2 to 3,
    // and EntryCount goes up by one.
    PopUpButton()->insertSeparator(position);
    mSettingValue = false;
}

void CocoaDialogPopUp::RemoveEntry(int position)
{
    // Here the count itself is out of range, unlike in InsertEntry, since no entry stands there.
    if (position < 0 || position >= EntryCount())
        return;
    mSettingValue = true;
    PopUpButton()->removeItem(position);
    mSettingValue = false;
}

void CocoaDialogPopUp::RemoveAllEntries()
{
    mSettingValue = true;
    PopUpButton()->clear();
    mSettingValue = false;
}

void CocoaDialogPopUp::SetEntryTitle(int position, const std::string& title)
{
    // Positions out of range are ignored, and EntryTitle answers them with an empty text.
    if (position >= 0 && position < EntryCount())
        PopUpButton()->setItemText(position, CPQtStringFromMacRoman(title));
}

std::string CocoaDialogPopUp::EntryTitle(int position) const
{
    return position >= 0 && position < EntryCount() ? CPQtStringToMacRoman(PopUpButton()->itemText(position))
                                                    : std::string();
}

void CocoaDialogPopUp::SetEntryEnabled(int position, bool on)
{
    // A QComboBox keeps its entries in a QStandardItemModel unless given another model. A disabled
    // entry stays in the list but cannot be picked; a position without an entry gives null and
    // nothing happens.
    auto* model = qobject_cast<QStandardItemModel*>(PopUpButton()->model());
    if (QStandardItem* entry = model ? model->item(position) : nullptr)
        entry->setEnabled(on);
}

bool CocoaDialogPopUp::IsEntryEnabled(int position) const
{
    const auto* model = qobject_cast<const QStandardItemModel*>(PopUpButton()->model());
    const QStandardItem* entry = model ? model->item(position) : nullptr;
    // A position without an entry answers false, the same as a disabled one.
    return entry != nullptr && entry->isEnabled();
}

CocoaDialogComboBox::CocoaDialogComboBox(CPDialogHost* controller, int index, int type, CPDialogContainer& container,
                                         const Rect& position)
    : CocoaDialogItem(controller, index, type, new FilteredComboBox(new FilteredLineEdit), &container,
                      ComboBoxPosition(position))
{
    // The work is split between two widgets: the filter sits on the line edit, where text goes in,
    // while the key commands and focus reports sit on the box, which receives them.
    auto* combo = static_cast<FilteredComboBox*>(ComboBox());
    auto* edit = static_cast<FilteredLineEdit*>(combo->lineEdit());
    const std::weak_ptr<const bool> alive = Alive();
    // The answers mean the same as in the edit field: true without a controller, false when the
    // item went during the question.
    edit->filter = [this, alive](std::string& text) {
        CPDialogHost* host = Controller();
        if (alive.expired() || !host)
            return true;
        host->SetActiveControl(this);
        return host->ShouldChangeText(text) && !alive.expired();
    };
    combo->keyCommand = [this, alive](QKeyEvent& event) { return alive.expired() || KeyCommand(event); };
    combo->focusChanged = WhileAlive(alive, [this](bool gained) {
        CPDialogLog(gained ? "CocoaDialogComboBox comboBoxDidBecomeFirstResponder"
                           : "CocoaDialogComboBox comboBoxDidResignFirstResponder");
        if (CPDialogHost* host = Controller())
            gained ? host->ComboBoxGetFocus(*this) : host->ComboBoxLostFocus(*this);
    });
    // Only picking an entry from the list is connected here; plain typing does not reach
    // ComboBoxValueChanged through this signal.
    QObject::connect(combo, &QComboBox::activated, combo, WhileAlive(alive, [this](int) {
                         CPDialogLog("CocoaDialogComboBox comboBoxSelectionDidChange");
                         if (!mSettingValue && Controller())
                             Controller()->ComboBoxValueChanged(*this);
                     }));
}

QComboBox* CocoaDialogComboBox::ComboBox() const
{
    return static_cast<QComboBox*>(View());
}

void CocoaDialogComboBox::SetValue(long value)
{
    mSettingValue = true;
    CPDialogLog("CocoaDialogComboBox setValue " + std::to_string(value));
    // A negative value picks the first entry, unlike in the pop-up, where it picks none: -1 gives
    // 0 here. A value above INT_MAX gives -1.
    ComboBox()->setCurrentIndex(value < 0 ? 0 : value > INT_MAX ? -1 : int(value));
    mSettingValue = false;
}

long CocoaDialogComboBox::GetValue() const
{
    return ComboBox()->currentIndex();
}

void CocoaDialogComboBox::SetText(const std::string& text)
{
    // This changes the text without asking the filter and without choosing an entry, so GetValue
    // may not match the text shown.
    ComboBox()->setEditText(CPQtStringFromMacRoman(text));
}

void CocoaDialogComboBox::SelectText()
{
    QComboBox* box = ComboBox();
    // The focus is given to the box, while the selection is made in its line edit.
    box->setFocus(Qt::OtherFocusReason);
    if (QLineEdit* field = box->lineEdit())
        field->selectAll();
}

std::string CocoaDialogComboBox::Text() const
{
    // In an editable box this is the text in the line edit, which need not be the title of an
    // entry.
    return CPQtStringToMacRoman(ComboBox()->currentText());
}

void CocoaDialogComboBox::GetSelection(int* start, int* end) const
{
    if (const QLineEdit* field = ComboBox()->lineEdit())
        LineEditSelection(*field, start, end);
    else
        *start = *end = 0;
}

void CocoaDialogComboBox::SetSelection(int start, int end)
{
    if (QLineEdit* field = ComboBox()->lineEdit())
        SetLineEditSelection(*field, start, end);
}

void CocoaDialogComboBox::InsertText(const std::string& text)
{
    if (QLineEdit* field = ComboBox()->lineEdit())
        field->insert(CPQtStringFromMacRoman(text));
}

int CocoaDialogComboBox::EntryCount() const
{
    return ComboBox()->count();
}

// Entries change without echo, and the text shown stays as it was: the
// wrapper chooses what the combo box shows.
void CocoaDialogComboBox::InsertEntry(int position, const std::string& title)
{
    if (position < 0 || position > EntryCount())
        return;
    mSettingValue = true;
    // Qt may make the first entry of an empty box the current one and show its title, so the text
    // is read before the insertion and put back after it.
    const QString shown = ComboBox()->currentText();
    ComboBox()->insertItem(position, CPQtStringFromMacRoman(title));
    ComboBox()->setEditText(shown);
    mSettingValue = false;
}

void CocoaDialogComboBox::RemoveEntry(int position)
{
    if (position < 0 || position >= EntryCount())
        return;
    mSettingValue = true;
    const QString shown = ComboBox()->currentText();
    // If the current entry goes, Qt moves to another one and shows its title; the text saved above
    // is then written over it.
    ComboBox()->removeItem(position);
    ComboBox()->setEditText(shown);
    mSettingValue = false;
}

void CocoaDialogComboBox::RemoveAllEntries()
{
    mSettingValue = true;
    const QString shown = ComboBox()->currentText();
    // With no entry left there is no current one, and the text would go with it if it were not put
    // back.
    ComboBox()->clear();
    ComboBox()->setEditText(shown);
    mSettingValue = false;
}

void CocoaDialogComboBox::SetEntryTitle(int position, const std::string& title)
{
    if (position >= 0 && position < EntryCount())
        ComboBox()->setItemText(position, CPQtStringFromMacRoman(title));
}

std::string CocoaDialogComboBox::EntryTitle(int position) const
{
    return position >= 0 && position < EntryCount() ? CPQtStringToMacRoman(ComboBox()->itemText(position))
                                                    : std::string();
}

// Return and Escape go to the controller, Tab and back-tab are performed
// without asking, and every other key command, Ctrl keys included, is asked
// of the controller: refused, it is swallowed; let through, Ctrl-V pastes
// through the filter and the rest is the combo box's own.
bool CocoaDialogComboBox::KeyCommand(QKeyEvent& event)
{
    CPDialogLog("CocoaDialogComboBox doCommandBySelector");
    CPDialogHost* host = Controller();
    // Without a controller the key is left to the box.
    if (!host)
        return false;
    unsigned char key = getChar(event);
    if (key == 13 || key == 3) {
        host->DidReceiveReturn();
        return true;
    }
    if (key == 27) {
        host->DidReceiveEscape();
        return true;
    }
    // False leaves the key to Qt, which moves the focus.
    if (key == 9 || key == 25)
        return false;
    const std::weak_ptr<const bool> alive = Alive();
    host->SetActiveControl(this);
    const bool accepted = host->ComboBoxDidKeyPressed(*this, &key, keyModifier(event.modifiers()));
    // A refused key and an item destroyed by the question both count as dealt with, and the
    // members are not read after the latter.
    if (alive.expired() || !accepted)
        return true;
    if ((event.modifiers() & Qt::ControlModifier) && event.key() == Qt::Key_V) {
        // Left to the box, Ctrl-V would reach the line edit with passThrough set and paste without
        // the filter, so it is done here.
        static_cast<FilteredLineEdit*>(ComboBox()->lineEdit())->PasteFiltered();
        return true;
    }
    // FilteredComboBox now runs its own handling and lets the line edit take the key unfiltered.
    return false;
}

// Progress bar --------------------------------------------------------------

CocoaDialogProgressBar::CocoaDialogProgressBar(CPDialogHost* controller, int index, int type, long max,
                                               CPDialogContainer& container, const Rect& position)
    : CocoaDialogItem(controller, index, type, new QProgressBar, &container, position)
{
    // A negative maximum becomes 0 and one beyond int becomes INT_MAX. With both ends at 0, Qt
    // shows a busy bar without an amount.
    ProgressIndicator()->setRange(0, int(std::clamp<long>(max, 0, INT_MAX)));
    ProgressIndicator()->setValue(0);
}

QProgressBar* CocoaDialogProgressBar::ProgressIndicator() const
{
    return static_cast<QProgressBar*>(View());
}

void CocoaDialogProgressBar::SetValue(long value)
{
    QProgressBar* bar = ProgressIndicator();
    // Qt ignores a value outside the range, so it is brought to the nearest end: 130 with a
    // maximum of 100 fills the bar, where it would otherwise not move.
    bar->setValue(int(std::clamp<long>(value, bar->minimum(), bar->maximum())));
}

long CocoaDialogProgressBar::GetValue() const
{
    return ProgressIndicator()->value();
}

// Tabs ----------------------------------------------------------------------

CocoaDialogTabView::CocoaDialogTabView(CPDialogHost* controller, int index, int type, CPDialogContainer& container,
                                       const Rect& position)
    : CocoaDialogItem(controller, index, type, new QTabWidget, &container, position)
{
    QTabWidget* tabs = TabView();
    QObject::connect(tabs, &QTabWidget::currentChanged, tabs, WhileAlive(Alive(), [this](int position) {
                         // Qt sends this signal for the program's changes too; AddPage, RemoveTab
                         // and SelectTab set the flag so that only the user's choice is reported.
                         if (mProgramChange)
                             return;
                         CPDialogLog("shouldSelectTabViewItem");
                         CPDialogLog("didSelectTabViewItem");
                         if (QWidget* page = TabView()->widget(position)) {
                             for (QObject* child : page->children()) {
                                 if (child->isWidgetType())
                                     CPDialogLog(child->metaObject()->className());
                             }
                         }
                         if (CPDialogHost* host = Controller())
                             host->TabChanged(*this);
                     }));
}

QTabWidget* CocoaDialogTabView::TabView() const
{
    return static_cast<QTabWidget*>(View());
}

void CocoaDialogTabView::AddPage(QWidget* page, const std::string& title, int tabItem)
{
    mProgramChange = true;
    // The first page added becomes the current one and sends the signal, hence the flag around the
    // call.
    const int position = TabView()->addTab(page, TabTitle(title));
    // The tab carries the number of its tab item, so the link stays with the tab when its position
    // changes.
    TabView()->tabBar()->setTabData(position, tabItem);
    mProgramChange = false;
}

int CocoaDialogTabView::TabCount() const
{
    return TabView()->count();
}

void CocoaDialogTabView::RemoveTab(int tab)
{
    if (tab < 0 || tab >= TabCount())
        return;
    mProgramChange = true;
    // Qt takes the tab away but does not delete its page. Tabs after it move down by one, so
    // positions held by a caller are out of date.
    TabView()->removeTab(tab);
    mProgramChange = false;
}

void CocoaDialogTabView::SetTabLabel(int tab, const std::string& label)
{
    if (tab >= 0 && tab < TabCount())
        TabView()->setTabText(tab, TabTitle(label));
}

std::string CocoaDialogTabView::TabLabel(int tab) const
{
    // The doubling made by TabTitle is undone, so "A&&B" is answered as "A&B".
    return tab >= 0 && tab < TabCount()
               ? CPQtStringToMacRoman(TabView()->tabText(tab).replace(QStringLiteral("&&"), QStringLiteral("&")))
               : std::string();
}

void CocoaDialogTabView::SelectTab(int tab)
{
    if (tab < 0 || tab >= TabCount())
        return;
    mProgramChange = true;
    // The controller is not told of a choice made by the program.
    TabView()->setCurrentIndex(tab);
    mProgramChange = false;
}

int CocoaDialogTabView::SelectedTab() const
{
    // The answer is -1 when there are no tabs.
    return TabView()->currentIndex();
}

CocoaDialogTabItem::CocoaDialogTabItem(CPDialogHost* controller, int index, int type, int tabIndex,
                                       QtDialogContainer& page, const std::string& title)
    : CocoaDialogItem(controller, index, type, nullptr, nullptr, Rect{}), mPage(page.Widget())
{
    // The tab view has to be registered under tabIndex before this item is made. If it is missing
    // or of another kind, or the page has no widget, the item still exists but no tab is added.
    auto* tabs = controller ? dynamic_cast<CocoaDialogTabView*>(controller->GetDialogItemAtIndex(tabIndex)) : nullptr;
    if (tabs && mPage)
        tabs->AddPage(mPage, title, index);
    else
        CPDialogLog("CocoaDialogTabItem error = no tab view " + std::to_string(tabIndex));
}

// Box -----------------------------------------------------------------------

CocoaDialogBox::CocoaDialogBox(CPDialogHost* controller, int index, int type, CPDialogContainer& container,
                               const Rect& position)
    : CocoaDialogItem(controller, index, type, new DialogBox, &container, position)
{
}

QGroupBox* CocoaDialogBox::Box() const
{
    return static_cast<QGroupBox*>(View());
}

void CocoaDialogBox::InstallContent(QtDialogContainer& content)
{
    QWidget* widget = content.Widget();
    if (!widget)
        return;
    // Changing the parent hides the widget, so it is shown again once the box has placed it.
    widget->setParent(Box());
    static_cast<DialogBox*>(Box())->SetContent(widget);
    widget->show();
}

// User item -----------------------------------------------------------------

CocoaDialogUserItem::CocoaDialogUserItem(CPDialogHost* controller, int index, int type, CPDialogContainer& container,
                                         const Rect& position)
    : CocoaDialogItem(controller, index, type, new UserItemView, &container, position)
{
    // A paint request may come after the item has gone; the wrapper then skips Draw and the view
    // stays empty.
    static_cast<UserItemView*>(View())->draw = WhileAlive(Alive(), [this](QWidget& view) { Draw(view); });
    // A user item only draws; the mouse reaches the controls it may lie over
    // (a frame drawn around fields must not take their clicks).
    View()->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void CocoaDialogUserItem::Draw(QWidget& view)
{
    CPDialogHost* host = Controller();
    // The wrapper is found through the controller's table, so nothing is painted until the item is
    // registered there and has its wrapper.
    CPDialogItemHost* registered = host ? host->GetDialogItemAtIndex(Index()) : nullptr;
    CPDialogItem* wrapper = registered ? registered->GetDialogItem() : nullptr;
    if (!wrapper)
        return;
    // The order is top, left, bottom, right, so the height comes before the width: a view 200 wide
    // and 50 high gives 0, 0, 50, 200.
    const Rect r{0, 0, CPHostCoordinate(view.height()), CPHostCoordinate(view.width())};
    // The painter is made before the environment that draws through it, and so is destroyed after
    // it.
    QPainter painter(&view);
    CPQuartzGraphicEnv env(painter, r);
    env.PlaceDrawingRect();
    // Nothing the framework throws may reach Qt's event loop; the wrapper
    // reports its own errors.
    try {
        wrapper->Draw(&env, r);
    } catch (...) {
        CPDialogLog("CocoaDialogUserItem drawing failed");
    }
}
