/*
 * Puts the framework's control panes on Qt widgets: setters become widget properties, and the
 * user's actions go back through stored callbacks. A widget event reaches its host through a
 * CPGuardedHost; the host updates any state it keeps and then calls the callback inside
 * CPHostControlAction. The base template holds the widget in a QPointer, so methods fetch it again
 * and check it for null. For segmented controls the widget keeps labels, images and commands and
 * does the painting and hit testing, while the host keeps the selection; both must have the same
 * segment count. The pop-up host copies its selected item, or the pull-down's face, onto the
 * button.
 */
#include "platform/qt/views/QtControlHosts.h"

#include "framework/ui/CPPane.h"
#include "platform/qt/bridge/CPQtBridgeQt.h"

#include "system/MacRoman.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFontDatabase>
#include <QHash>
#include <QIcon>
#include <QKeySequence>
#include <QMenu>
#include <QMouseEvent>
#include <QPalette>
#include <QPainter>
#include <QPixmap>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// A text shown on a button: '&' is a character, not a mnemonic.
QString ButtonText(const std::string& macRoman)
{
    // "R&D" becomes "R&&D", which Qt draws as "R&D". The hosts' mTitle keeps the text undoubled.
    return CPQtStringFromMacRoman(macRoman).replace(QLatin1Char('&'), QStringLiteral("&&"));
}

QIcon IconOf(const std::string& name)
{
    const QImage image = QtApplicationImage(CPQtStringFromMacRoman(name));
    // A null image gives an empty icon, so setting such a name clears the icon shown before.
    return image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image));
}

// The images of the top-of-view look.
const char* const kTopOfViewBack = "topOfViewSegmentedControl_back.png";
const char* const kTopOfViewLeft = "topOfViewSegmentedControl_left.png";
const char* const kTopOfViewRight = "topOfViewSegmentedControl_right.png";
const char* const kTopOfViewPushed = "topOfViewSegmentedControl_pushed.png";
const char* const kTopOfViewPushedArrow = "topOfViewSegmentedControl_pushedarrow.png";
// Widths in pixels of the strips painted over a segment's edges; the arrow strip lies at the right
// of a selected segment.
constexpr int kArrowStripWidth = 14;
constexpr int kEdgeStripWidth = 2;

// Room around a segment's label or image.
constexpr int kSegmentPadding = 10;
// Least width of a segment, padding included: a label 3 pixels wide would come to 3 + 2 * 10 = 23
// and is raised to 24.
constexpr int kSmallestSegment = 24;

}  // namespace

// ---------------------------------------------------------------------------

template <class Kind>
void QtControlHost_T<Kind>::SetToolTip(const std::string& text)
{
    if (mWidget)
        mWidget->setToolTip(CPQtStringFromMacRoman(text));
}

template <class Kind>
void QtControlHost_T<Kind>::SetFont(bool bold, double size)
{
    if (!mWidget)
        return;
    // Starts from the application's font, not the widget's, so each call replaces an earlier size;
    // a size of 0 or less leaves the application's size.
    QFont font = QApplication::font();
    // The framework's points are pixels on the screen.
    if (size > 0)
        font.setPixelSize(std::max(1, int(std::lround(size))));
    // Bold is set either way, so passing false also removes a bold set before.
    font.setBold(bold);
    mWidget->setFont(font);
}

template <class Kind>
void QtControlHost_T<Kind>::SizeToFit()
{
    if (!mWidget)
        return;
    const QSize hint = mWidget->sizeHint();
    // Only the size changes; the frame's origin stays where the layout put it.
    CPHostRect frame = this->HostView().Frame();
    frame.width = hint.width();
    frame.height = hint.height();
    this->HostView().SetFrame(frame);
}

// The template's longer methods are defined in this source, so each kind of host needs its
// instantiation here; a new kind without one would fail to link where those methods are used.
template class QtControlHost_T<CPButtonHost>;
template class QtControlHost_T<CPControlHost>;
template class QtControlHost_T<CPSegmentedControlHost>;
template class QtControlHost_T<CPPopUpButtonHost>;
template class QtControlHost_T<CPStaticTextHost>;
template class QtControlHost_T<CPTextEntryHost>;

// ---------------------------------------------------------------------------

QtButtonHost::QtButtonHost(CPPane& control, const CPHostRect& frame, const std::string& title,
                           std::function<void()> click)
    : QtControlHost_T<CPButtonHost>(control, new QPushButton, frame), mClick(std::move(click))
{
    QPushButton* button = Button();
    // Otherwise a button in a dialog could become the default just by taking the focus; here
    // SetKeyEquivalent alone decides that.
    button->setAutoDefault(false);
    SetStringValue(title);
    // The connection lives as long as the button, which may outlast the host, so the lambda holds
    // a guard instead of a bare pointer to the host.
    CPGuardedHost<QtButtonHost> self(this);
    QObject::connect(button, &QPushButton::clicked, button, [self] {
        if (QtButtonHost* host = self.Get())
            host->Clicked();
    });
}

QPushButton* QtButtonHost::Button() const
{
    // The constructor made the widget a QPushButton, so the cast holds; it gives null once the
    // widget is gone, which callers must check.
    return static_cast<QPushButton*>(Widget());
}

void QtButtonHost::Clicked()
{
    // Qt has already flipped a checkable button when clicked arrives. The new state is stored
    // before the callback runs, so that an action asking State() gets the value after the click.
    if (QPushButton* button = Button(); button && button->isCheckable())
        mState = button->isChecked() ? 1 : 0;
    CPHostControlAction(*this, mClick);
}

void QtButtonHost::SetStringValue(const std::string& text)
{
    mTitle = text;
    if (QPushButton* button = Button())
        button->setText(ButtonText(text));
}

void QtButtonHost::SetButtonType(int type)
{
    mType = type;
    QPushButton* button = Button();
    if (!button)
        return;
    // The button must be checkable before setChecked, which Qt ignores on a button that is not.
    button->setCheckable(type == kCPPlatformPushOnPushOffButton || type == kCPPlatformToggleButton);
    // Restores a state set before the type. A stored state other than 0 or 1 stays in mState but
    // shows as off; a click then turns the button on and stores 1.
    button->setChecked(button->isCheckable() && mState == 1);
}

void QtButtonHost::SetState(int state)
{
    mState = state;
    // setChecked does not emit clicked, so setting a state from code never runs the action.
    if (QPushButton* button = Button(); button && button->isCheckable())
        button->setChecked(state == 1);
}

void QtButtonHost::SetKeyEquivalent(const std::string& key)
{
    mKey = key;
    QPushButton* button = Button();
    if (!button)
        return;
    // Return is handled by making this the default button, not by a shortcut; any other key takes
    // the default role away again.
    button->setDefault(key == "\r");
    if (key == "\x1b")
        button->setShortcut(QKeySequence(Qt::Key_Escape));
    else if (key.empty() || key == "\r")
        button->setShortcut(QKeySequence());
    else
        button->setShortcut(QKeySequence(CPQtStringFromMacRoman(key)));
}

void QtButtonHost::SetImageName(const std::string& name)
{
    QPushButton* button = Button();
    if (!button)
        return;
    button->setIcon(IconOf(name));
    // An image button, as a strip's, leaves the keyboard focus where a
    // click finds it: the field its command acts on keeps its editing (Tab
    // still reaches the button).
    button->setFocusPolicy(Qt::TabFocus);
}

void QtButtonHost::SetBordered(bool bordered)
{
    if (QPushButton* button = Button())
        button->setFlat(!bordered);
}

// ---------------------------------------------------------------------------

namespace {

QAbstractButton* MakeCheckBox(bool radio)
{
    if (!radio)
        return new QCheckBox;
    auto* button = new QRadioButton;
    // With auto-exclusion on, Qt would uncheck the other radio buttons of the same parent by
    // itself, changing values the framework did not set.
    button->setAutoExclusive(false);
    return button;
}

}  // namespace

QtCheckBoxHost::QtCheckBoxHost(CPPane& control, const CPHostRect& frame, const std::string& title, bool value,
                               bool radio, std::function<void()> valueChanged)
    : QtControlHost_T<CPControlHost>(control, MakeCheckBox(radio), frame), mValueChanged(std::move(valueChanged))
{
    SetStringValue(title);
    SetIntValue(value ? 1 : 0);
    QAbstractButton* button = Button();
    CPGuardedHost<QtCheckBoxHost> self(this);
    // Only the user's clicks are reported, never the values set here.
    QObject::connect(button, &QAbstractButton::clicked, button, [self] {
        if (QtCheckBoxHost* host = self.Get())
            host->ValueChanged();
    });
    // The frame passed in gives only the position; its size is replaced by the size hint, which
    // needs the title set above.
    SizeToFit();
    // Installed after the first fit, so that frames set later are held to the title's width too.
    HostView().SetResizeHook([this] { KeepTitleWidth(); });
    button->update();
}

void QtCheckBoxHost::KeepTitleWidth()
{
    QAbstractButton* button = Button();
    if (!button)
        return;
    CPHostRect frame = HostView().Frame();
    // The hint depends on both text and font, which is why both setters end with this check.
    const double needed = button->sizeHint().width();
    // Also ends the recursion: the SetFrame below may come back here through the resize hook, and
    // by then the width is enough. The frame only grows: if a title needs 120, a frame of 80
    // becomes 120, and a later title needing 60 leaves it at 120.
    if (frame.width >= needed)
        return;
    frame.width = needed;
    HostView().SetFrame(frame);
}

void QtCheckBoxHost::SetFont(bool bold, double size)
{
    QtControlHost_T<CPControlHost>::SetFont(bold, size);
    KeepTitleWidth();
}

QAbstractButton* QtCheckBoxHost::Button() const
{
    return static_cast<QAbstractButton*>(Widget());
}

void QtCheckBoxHost::ValueChanged()
{
    CPHostControlAction(*this, mValueChanged);
}

void QtCheckBoxHost::SetStringValue(const std::string& text)
{
    mTitle = text;
    if (QAbstractButton* button = Button())
        button->setText(ButtonText(text));
    KeepTitleWidth();
}

// The value lives in the widget's checked state and not in the base's integer, so a user's click
// needs no copying and IntValue cannot fall out of step.
void QtCheckBoxHost::SetIntValue(int value)
{
    if (QAbstractButton* button = Button())
        button->setChecked(value != 0);
}

int QtCheckBoxHost::IntValue() const
{
    QAbstractButton* button = Button();
    // Reads as unchecked once the widget is gone.
    return button && button->isChecked() ? 1 : 0;
}

// ---------------------------------------------------------------------------

// Draws the segments side by side from the left, each as wide as its label
// or image needs, and reports a click released on the segment it started.
class QtSegmentedWidget final : public QWidget {
public:
    // What one segment shows and the command it stands for; the selection is not kept here but in
    // the host.
    struct Segment {
        QString label;
        QImage image;
        unsigned long command = 0;
    };

    explicit QtSegmentedWidget(bool topOfView) : mTopOfView(topOfView)
    {
        // Set on the widget itself, so that the widths measured with fontMetrics() match the font
        // the label is painted in.
        if (topOfView) {
            QFont font(QStringLiteral("Helvetica"));
            font.setPointSizeF(13);
            font.setBold(true);
            setFont(font);
        }
    }

    // Called after construction, because the widget is made while the host's base is still being
    // built. Until then mHost is empty and nothing is drawn as selected.
    void Bind(QtSegmentedControlHost* host) { mHost = CPGuardedHost<QtSegmentedControlHost>(host); }

    // Resized by the host's SetSegmentCount together with its selection; changing the size
    // elsewhere would break the index checks made against SegmentCount().
    std::vector<Segment> segments;

    int SegmentWidth(int segment) const
    {
        const Segment& s = segments[static_cast<std::size_t>(segment)];
        // An image, when there is one, decides the width alone, even if the label is longer. A
        // label 30 pixels wide gives 30 + 2 * 10 = 50.
        const int content = s.image.isNull() ? fontMetrics().horizontalAdvance(s.label) : s.image.width();
        return std::max(kSmallestSegment, content + 2 * kSegmentPadding);
    }

    // Positions are summed from the left on each call, so a changed label moves all segments after
    // it. With widths 50, 24 and 40, segment 2 starts at x = 74. An invalid index gives an empty
    // rectangle.
    QRect SegmentRect(int segment) const
    {
        if (segment < 0 || segment >= static_cast<int>(segments.size()))
            return QRect();
        int x = 0;
        for (int n = 0; n < segment; ++n)
            x += SegmentWidth(n);
        return QRect(x, 0, SegmentWidth(segment), height());
    }

    int SegmentAt(const QPoint& point) const
    {
        // Neighbours do not overlap: with a first width of 50, x = 49 is segment 0 and x = 50 is
        // segment 1. Space to the right of the last segment gives -1.
        for (int n = 0; n < static_cast<int>(segments.size()); ++n)
            if (SegmentRect(n).contains(point))
                return n;
        return -1;
    }

    QSize sizeHint() const override
    {
        int width = 0;
        for (int n = 0; n < static_cast<int>(segments.size()); ++n)
            width += SegmentWidth(n);
        // The present height counts as a minimum, so SizeToFit adjusts the width but never lowers
        // the control.
        return QSize(width, std::max(height(), fontMetrics().height() + 8));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QtSegmentedControlHost* host = mHost.Get();
        QPainter painter(this);
        for (int n = 0; n < static_cast<int>(segments.size()); ++n) {
            const bool selected = host && host->IsSegmentSelected(n);
            if (mTopOfView)
                PaintTopOfView(painter, n, selected);
            else
                PaintStandard(painter, n, selected);
        }
    }

    void mousePressEvent(QMouseEvent* event) override
    {
        // A press of another button, or one beside the segments, forgets a press already under
        // way.
        mPressed = event->button() == Qt::LeftButton ? SegmentAt(event->position().toPoint()) : -1;
    }

    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // Cleared before the report, since the callback can run arbitrary framework code; nothing
        // of the widget is touched after that call.
        const int pressed = mPressed;
        mPressed = -1;
        // Sliding off the pressed segment before letting go cancels the click, even if the release
        // lands on another segment.
        if (event->button() != Qt::LeftButton || pressed < 0 || SegmentAt(event->position().toPoint()) != pressed)
            return;
        if (QtSegmentedControlHost* host = mHost.Get())
            host->Clicked(pressed);
    }

private:
    void PaintStandard(QPainter& painter, int segment, bool selected)
    {
        const Segment& s = segments[static_cast<std::size_t>(segment)];
        QStyleOptionButton option;
        option.initFrom(this);
        // Must follow initFrom, which sets the rectangle to the whole widget.
        option.rect = SegmentRect(segment);
        option.text = s.label;
        if (!s.image.isNull()) {
            option.icon = QIcon(QPixmap::fromImage(s.image));
            option.iconSize = s.image.size();
        }
        // Added to the flags initFrom took from the widget, so enabled and focus states are kept.
        option.state |= selected ? (QStyle::State_On | QStyle::State_Sunken) : QStyle::State_Raised;
        style()->drawControl(QStyle::CE_PushButton, &option, &painter, this);
    }

    // The segment's images stretched over its rectangle and strips, then its
    // label in white, one pixel lower.
    void PaintTopOfView(QPainter& painter, int segment, bool selected)
    {
        const Segment& s = segments[static_cast<std::size_t>(segment)];
        const QRect r = SegmentRect(segment);
        auto draw = [&painter](const char* name, const QRect& target) {
            const QImage image = QtApplicationImage(QString::fromLatin1(name));
            // An image that is not found is left out, and the label is still drawn.
            if (!image.isNull())
                painter.drawImage(target, image);
        };
        painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
        painter.setOpacity(1.0);
        if (selected) {
            draw(kTopOfViewPushed, r);
            // The strip covers the last 14 pixels: for a segment at x = 50 and 60 wide it starts
            // at 50 + 60 - 14 = 96.
            draw(kTopOfViewPushedArrow,
                 QRect(r.x() + r.width() - kArrowStripWidth, r.y(), kArrowStripWidth, r.height()));
        } else {
            // The background comes first, as the two edge strips are painted over it.
            draw(kTopOfViewBack, r);
            draw(kTopOfViewLeft, QRect(r.x(), r.y(), kEdgeStripWidth, r.height()));
            draw(kTopOfViewRight, QRect(r.x() + r.width() - kEdgeStripWidth, r.y(), kEdgeStripWidth, r.height()));
        }
        if (!s.image.isNull()) {
            const QRect place(QPoint(0, 0), s.image.size());
            // Centres the image at its own size, without scaling, and then lowers it by one pixel
            // like the label.
            painter.drawImage(place.translated(r.center() - place.center() + QPoint(0, 1)), s.image);
        }
        painter.setPen(Qt::white);
        painter.setFont(font());
        painter.drawText(r.translated(0, 1), Qt::AlignCenter, s.label);
    }

    bool mTopOfView;
    CPGuardedHost<QtSegmentedControlHost> mHost;
    // Segment where the left button went down, or -1 when no click is under way.
    int mPressed = -1;
};

QtSegmentedControlHost::QtSegmentedControlHost(CPPane& control, const CPHostRect& frame, int selectionMode, int style,
                                               std::function<void(short)> selection)
    : QtControlHost_T<CPSegmentedControlHost>(control, new QtSegmentedWidget(style == kCPTopOfViewSegmentStyle), frame),
      mSelection(selectionMode),
      mTopOfView(style == kCPTopOfViewSegmentStyle),
      mReport(std::move(selection))
{
    // The body is the first place where the host is complete enough to be handed to its widget.
    Control()->Bind(this);
}

QtSegmentedWidget* QtSegmentedControlHost::Control() const
{
    return static_cast<QtSegmentedWidget*>(Widget());
}

int QtSegmentedControlHost::SegmentCount() const
{
    return mSelection.Count();
}

void QtSegmentedControlHost::SetSegmentCount(int count)
{
    // A negative count would turn into a huge size in the cast below, so it counts as none.
    count = std::max(0, count);
    mSelection.Resize(count);
    if (QtSegmentedWidget* widget = Control()) {
        widget->segments.resize(static_cast<std::size_t>(count));
        widget->update();
    }
}

void QtSegmentedControlHost::SetLabel(const std::string& label, int segment, unsigned long command)
{
    QtSegmentedWidget* widget = Control();
    // Checking against the selection's count is enough, because SetSegmentCount sizes both
    // together.
    if (!widget || segment < 0 || segment >= SegmentCount())
        return;
    widget->segments[static_cast<std::size_t>(segment)].label = CPQtStringFromMacRoman(label);
    // SetLabel and SetImage each store the command passed with them, so for a segment given both,
    // the later call decides.
    widget->segments[static_cast<std::size_t>(segment)].command = command;
    widget->update();
}

void QtSegmentedControlHost::SetImage(const std::string& imageName, int segment, unsigned long command)
{
    QtSegmentedWidget* widget = Control();
    if (!widget || segment < 0 || segment >= SegmentCount())
        return;
    widget->segments[static_cast<std::size_t>(segment)].image = QtApplicationImage(CPQtStringFromMacRoman(imageName));
    widget->segments[static_cast<std::size_t>(segment)].command = command;
    widget->update();
}

void QtSegmentedControlHost::SetCommandForSegment(unsigned long command, int segment)
{
    QtSegmentedWidget* widget = Control();
    if (widget && segment >= 0 && segment < SegmentCount())
        widget->segments[static_cast<std::size_t>(segment)].command = command;
}

unsigned long QtSegmentedControlHost::CommandForSegment(int segment) const
{
    QtSegmentedWidget* widget = Control();
    // 0 also stands for a segment whose command was never set, so callers cannot tell the two
    // apart.
    if (!widget || segment < 0 || segment >= SegmentCount())
        return 0;
    return widget->segments[static_cast<std::size_t>(segment)].command;
}

void QtSegmentedControlHost::SetSelectedSegment(int segment)
{
    // Changes the selection and repaints without calling the callback; only Clicked reports.
    mSelection.Select(segment);
    if (QtSegmentedWidget* widget = Control())
        widget->update();
}

QRect QtSegmentedControlHost::SegmentRect(int segment) const
{
    QtSegmentedWidget* widget = Control();
    return widget ? widget->SegmentRect(segment) : QRect();
}

void QtSegmentedControlHost::Clicked(int segment)
{
    // IsEnabled() is false as well when the widget is gone.
    if (segment < 0 || segment >= SegmentCount() || !IsEnabled())
        return;
    // Applied before the report, so that an action asking for the selected segment gets the one
    // after this click.
    mSelection.Click(segment);
    if (QtSegmentedWidget* widget = Control())
        widget->update();
    // The callback gets a 1-based number, while segments are 0-based here: selected segment 2 is
    // reported as 3. It is the selection, not the clicked index, that is passed.
    const short reported = static_cast<short>(mSelection.Selected() + 1);
    CPGuardedHost<QtSegmentedControlHost> self(this);
    // A copy, because the action may destroy this host and mReport with it while the function is
    // still running.
    const std::function<void(short)> report = mReport;
    CPHostControlAction(*this, [report, reported] { report(reported); });
    // After the action no member may be used until the guard shows that the host still exists.
    if (!self)
        return;
    // Comes after the action, which must still see the selection the click made; the repaint then
    // shows what is left.
    mSelection.EndClick();
    if (QtSegmentedWidget* widget = Control())
        widget->update();
}

// ---------------------------------------------------------------------------

QtPopUpButtonHost::QtPopUpButtonHost(CPPane& control, const CPHostRect& frame, bool pullsDown,
                                     std::function<void()> faceAction, std::function<bool()> faceState)
    : QtControlHost_T<CPPopUpButtonHost>(control, new QPushButton, frame),
      mPullsDown(pullsDown),
      mFaceAction(std::move(faceAction)),
      mFaceState(std::move(faceState))
{
    QPushButton* button = Button();
    button->setAutoDefault(false);
    // A child of the button, so Qt deletes the menu along with it.
    auto* menu = new QMenu(button);
    button->setMenu(menu);
    mPlatformMenu = std::make_unique<QtPlatformMenu>(menu);
    CPGuardedHost<QtPopUpButtonHost> self(this);
    mPlatformMenu->willChoose = [self](QAction* item) {
        if (QtPopUpButtonHost* host = self.Get())
            host->Select(item);
    };
    // Items that no menu controller made select themselves too.
    QObject::connect(menu, &QMenu::triggered, button, [self](QAction* item) {
        // The face is a command and not a choice, so it must not become the selected item. For
        // other items a second Select with the same item changes nothing.
        if (QtPopUpButtonHost* host = self.Get(); host && item != host->FaceItem())
            host->Select(item);
    });
    if (pullsDown) {
        auto* face = new QAction(menu);
        face->setEnabled(true);
        face->setCheckable(false);
        // The face is what the button shows, not a choice of its menu.
        face->setVisible(false);
        // Added while the menu is empty, since SetTitle and SetImageName take the first action as
        // the face. It therefore has index 0 in a pull-down.
        menu->addAction(face);
        mFace = face;
        QObject::connect(face, &QAction::triggered, button, [self] {
            if (QtPopUpButtonHost* host = self.Get())
                host->FaceChosen();
        });
        QObject::connect(menu, &QMenu::aboutToShow, button, [self] {
            if (QtPopUpButtonHost* host = self.Get())
                host->ValidateFace();
        });
    }
}

QtPopUpButtonHost::~QtPopUpButtonHost()
{
    // The menu goes with the button; its controller holds it guarded.
    mPlatformMenu->willChoose = nullptr;
}

QPushButton* QtPopUpButtonHost::Button() const
{
    return static_cast<QPushButton*>(Widget());
}

QMenu* QtPopUpButtonHost::QtMenu() const
{
    return mPlatformMenu->Menu();
}

int QtPopUpButtonHost::NumberOfItems() const
{
    QMenu* menu = QtMenu();
    // Counts every action of the menu, including separators and a pull-down's hidden face.
    return menu ? static_cast<int>(menu->actions().size()) : 0;
}

int QtPopUpButtonHost::SelectedIndex() const
{
    QMenu* menu = QtMenu();
    // mSelected turns null when its item is deleted, so the index falls back to -1 instead of
    // naming another item. An item taken out of the menu but not deleted also gives -1, through
    // indexOf.
    if (!menu || !mSelected)
        return -1;
    return static_cast<int>(menu->actions().indexOf(mSelected.data()));
}

void QtPopUpButtonHost::SelectItemAtIndex(int index)
{
    QMenu* menu = QtMenu();
    // An index out of range is ignored and the old selection stays.
    if (!menu || index < 0 || index >= NumberOfItems())
        return;
    Select(menu->actions().at(index));
}

void QtPopUpButtonHost::Select(QAction* item)
{
    QMenu* menu = QtMenu();
    // Only the menu's own actions can be selected. QMenu also reports items chosen in submenus,
    // and those end here.
    if (!menu || !item || !menu->actions().contains(item))
        return;
    mSelected = item;
    ShowFace();
}

void QtPopUpButtonHost::ShowFace()
{
    QPushButton* button = Button();
    if (!button)
        return;
    // A pull-down can hold a selection too, but its button goes on showing the face; a pop-up
    // takes over only the item's text.
    if (mPullsDown) {
        button->setText(mFace ? mFace->text() : QString());
        button->setIcon(mFace ? mFace->icon() : QIcon());
    } else {
        button->setText(mSelected ? mSelected->text() : QString());
    }
}

std::string QtPopUpButtonHost::StringValue() const
{
    QPushButton* button = Button();
    // Undoes the doubling that keeps '&' from being a mnemonic: "Cut && Paste" is returned as "Cut
    // & Paste".
    return button ? Utf8ToMacRoman(button->text().replace(QStringLiteral("&&"), QStringLiteral("&")).toStdString())
                  : std::string();
}

void QtPopUpButtonHost::SetTitle(const std::string& title)
{
    QMenu* menu = QtMenu();
    if (!menu || menu->actions().isEmpty())
        return;
    // In a pop-up this renames the first item, whichever is selected; the button changes only if
    // that item is the selected one.
    menu->actions().front()->setText(CocoaMenuItemText(title));
    ShowFace();
}

void QtPopUpButtonHost::SetImageName(const std::string& name)
{
    QMenu* menu = QtMenu();
    if (!menu || menu->actions().isEmpty())
        return;
    // The button takes the icon over only in a pull-down.
    menu->actions().front()->setIcon(IconOf(name));
    ShowFace();
}

void QtPopUpButtonHost::FaceChosen()
{
    CPHostControlAction(*this, mFaceAction);
}

void QtPopUpButtonHost::ValidateFace()
{
    if (!mFace)
        return;
    // The face is enabled only on a clear yes: no pane, no state function or an exception all
    // leave it disabled.
    bool enabled = false;
    if (Pane() && mFaceState) {
        try {
            enabled = mFaceState();
        } catch (...) {
            // The call comes from a Qt signal, and an exception must not travel through Qt's event
            // code.
            enabled = false;
        }
    }
    // Checked again, because the state function may have changed the menu and deleted the face.
    if (mFace)
        mFace->setEnabled(enabled);
}

// ---------------------------------------------------------------------------

QtStaticTextHost::QtStaticTextHost(CPPane& control, const CPHostRect& frame)
    : QtControlHost_T<CPStaticTextHost>(control, new QLabel, frame)
{
    QLabel* label = Label();
    label->setFrameShape(QFrame::NoFrame);
    label->setAutoFillBackground(false);
    // By default QLabel guesses the format, and a text that looks like markup would be shown as
    // rich text.
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::NoTextInteraction);
}

QLabel* QtStaticTextHost::Label() const
{
    return static_cast<QLabel*>(Widget());
}

void QtStaticTextHost::SetStringValue(const std::string& text)
{
    mText = text;
    // No doubling of '&' here: a QLabel without a buddy shows it as it is.
    if (QLabel* label = Label())
        label->setText(CPQtStringFromMacRoman(text));
}

void QtStaticTextHost::SetFontSize(int size)
{
    QLabel* label = Label();
    if (!label || size <= 0)
        return;
    // Starts from the label's own font, so bold is kept, unlike in SetFont.
    QFont font = label->font();
    font.setPixelSize(size);  // the framework's points are pixels on the screen
    label->setFont(font);
}

void QtStaticTextHost::SetSelectable(bool selectable)
{
    if (QLabel* label = Label())
        label->setTextInteractionFlags(selectable ? Qt::TextSelectableByMouse : Qt::NoTextInteraction);
}

bool QtStaticTextHost::IsSelectable() const
{
    QLabel* label = Label();
    // Read from the label's flags, so there is no separate field to keep in step.
    return label && (label->textInteractionFlags() & Qt::TextSelectableByMouse);
}

void QtStaticTextHost::SetWraps(bool wraps)
{
    if (QLabel* label = Label())
        label->setWordWrap(wraps);
}

void QtStaticTextHost::SetTextColor(const RGBColor& color)
{
    QLabel* label = Label();
    if (!label)
        return;
    QPalette palette = label->palette();
    // Sets the colour for the active, inactive and disabled groups alike, so a disabled label is
    // not greyed through this role.
    palette.setColor(QPalette::WindowText, CPQtColor(color, 1.0));
    label->setPalette(palette);
}
