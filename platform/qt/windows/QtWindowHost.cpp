#include "platform/qt/windows/QtWindowHost.h"

#include "platform/qt/windows/CocoaMenuBar.h"
#include "framework/ui/CPCommandRun.h"
#include "platform/qt/bridge/QtKeys.h"
#include "platform/qt/bridge/QtPixels.h"
#include "platform/qt/views/QtToolbarHost.h"

#include "system/MacRoman.h"
#include "system/RunLoop.h"

#include <QAbstractNativeEventFilter>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QCoreApplication>
#include <QLayout>
#include <QResizeEvent>
#include <QMainWindow>
#include <QPointer>
#include <QMenuBar>
#include <QScreen>
#include <QStyle>
#include <QThread>
#include <QTimer>
#include <QToolBar>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>

#if QT_CONFIG(xcb)
#include <xcb/xcb.h>
#endif

namespace {

constexpr int kContentWidth = 800;
constexpr int kContentHeight = 500;
// The delay before a modal run starts: the code that asked for it returns
// to the event loop first. A start put off because another modal loop runs
// is tried again after the same delay.
constexpr int kModalStartDelay = 100;

// How many event loops run on this thread; a request made before any runs
// is served by the main loop, the first.
int EventLoopLevel()
{
    return std::max(QThread::currentThread()->loopLevel(), 1);
}

// The window that is the main window now: the document window activated
// last and still bound.
CPGuardedHost<QtWindowHost> gMainWindow;

bool IsInputEvent(QEvent::Type type)
{
    switch (type) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel: return true;
        default: return false;
    }
}

// The height the window system gives the title bar above a window's
// content: that of the widget once shown, else that of a window shown
// already, else the style's.
int TitleBarHeight(const QWidget* widget)
{
    const auto above = [](const QWidget* shown) {
        return shown && shown->isVisible() ? shown->geometry().top() - shown->frameGeometry().top() : 0;
    };
    if (const int own = above(widget); own > 0)
        return own;
    for (const QWidget* top : QApplication::topLevelWidgets())
        if (top->isWindow() && top->windowType() == Qt::Window)
            if (const int shown = above(top); shown > 0)
                return shown;
    return QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight);
}

// The window manager's close of a window (its close button, a logout
// closing every window): on X, the message WM_DELETE_WINDOW. Qt drops it
// for a window that a modal window blocks, so that no close event reaches
// it; one that comes while an alert or a question of a running command is
// up would be lost. It is seen here first, and the windows it asks to close
// are named to `blocked`, which carries it out.
class WindowManagerCloses final : public QAbstractNativeEventFilter {
public:
    // Watches the events of the application that runs now (once each).
    static void Watch(std::function<void(WId)> blocked)
    {
        static WindowManagerCloses closes;
        closes.mBlocked = std::move(blocked);
        if (closes.mWatched == qApp)
            return;
        closes.mWatched = qApp;
        closes.mProtocols = closes.mDeleteWindow = 0;
        if (qApp)
            qApp->installNativeEventFilter(&closes);
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
#if QT_CONFIG(xcb)
        if (eventType != "xcb_generic_event_t" || !message)
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & ~0x80) != XCB_CLIENT_MESSAGE)
            return false;
        const auto* client = static_cast<const xcb_client_message_event_t*>(message);
        if (client->format == 32 && KnowsAtoms() && client->type == mProtocols &&
            client->data.data32[0] == mDeleteWindow && mBlocked)
            mBlocked(static_cast<WId>(client->window));
#else
        Q_UNUSED(eventType);
        Q_UNUSED(message);
#endif
        // Qt goes on with the message as it would.
        return false;
    }

private:
#if QT_CONFIG(xcb)
    // The two atoms of the message, asked of the server once.
    bool KnowsAtoms()
    {
        if (mProtocols != 0 && mDeleteWindow != 0)
            return true;
        auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
        xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
        if (!connection)
            return false;
        const auto atom = [connection](const char* name) -> xcb_atom_t {
            const xcb_intern_atom_cookie_t cookie =
                xcb_intern_atom(connection, 1, static_cast<std::uint16_t>(std::strlen(name)), name);
            xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
            const xcb_atom_t found = reply ? reply->atom : 0;
            std::free(reply);
            return found;
        };
        mProtocols = atom("WM_PROTOCOLS");
        mDeleteWindow = atom("WM_DELETE_WINDOW");
        return mProtocols != 0 && mDeleteWindow != 0;
    }
#endif

    QPointer<QCoreApplication> mWatched;
    std::function<void(WId)> mBlocked;
    std::uint32_t mProtocols = 0;
    std::uint32_t mDeleteWindow = 0;
};

}  // namespace

// The top-level widget: it reports closing, activation and the keys left
// to it to its host, which it holds guarded.
class QtWindowWidget final : public QMainWindow {
public:
    QtWindowWidget(QtWindowHost* host, Qt::WindowFlags flags) : QMainWindow(nullptr, flags), mHost(host)
    {
        WindowManagerCloses::Watch(&QtWindowWidget::ClosedWhileBlocked);
    }

    QtWindowHost* Host() const { return mHost.Get(); }

protected:
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::WindowActivate)
            if (QtWindowHost* host = mHost.Get())
                host->Activated();  // may take the host away; the widget stays until later
        if (event->type() == QEvent::WindowBlocked)
            mBlocked = true;
        else if (event->type() == QEvent::WindowUnblocked)
            mBlocked = false;
        return QMainWindow::event(event);
    }

    void closeEvent(QCloseEvent* event) override
    {
        QtWindowHost* host = mHost.Get();
        CPWindow* window = host ? host->Window() : nullptr;
        if (!window || !host->IsClosable()) {
            event->ignore();  // nothing bound says yes, and a window without close box stays
            return;
        }
        if (CPCommandRunning()) {
            // Asked from outside while a command runs (a logout closing every
            // window): the window is asked again once the command returned.
            event->ignore();
            CloseOnceCommandsReturned();
            return;
        }
        if (!CPHostWindowShouldClose(*window)) {
            event->ignore();  // refused, or the window already went with its owner
            return;
        }
        host = mHost.Get();
        if (host && host->Window()) {
            CPHostWindowWillClose(*host->Window());
            if (QtWindowHost* still = mHost.Get())
                still->Unbind();
        }
        event->accept();
    }

    void keyPressEvent(QKeyEvent* event) override
    {
        // Only what the focused widget left reaches the window; panels keep
        // their keys to themselves.
        QtWindowHost* host = mHost.Get();
        CPWindow* window = host ? host->Window() : nullptr;
        if (window && host->IsDocumentWindow()) {
            const unsigned char code = getChar(*event);
            if (code != 0 && CPHostWindowKeyDown(*window, code, keyModifier(event->modifiers()))) {
                event->accept();
                return;
            }
        }
        QMainWindow::keyPressEvent(event);
    }

private:
    void CloseOnceCommandsReturned()
    {
        CPAfterCommands([widget = QPointer<QWidget>(this)] {
            if (widget)
                widget->close();
        });
    }

    // The window manager asked the window `id` to close while a modal window
    // blocked it, which Qt drops: during a command, the window is asked once
    // the command returned, as one the close reached would be.
    static void ClosedWhileBlocked(WId id)
    {
        if (!CPCommandRunning())
            return;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* widget = dynamic_cast<QtWindowWidget*>(top);
                widget && widget->mBlocked && widget->internalWinId() == id)
                widget->CloseOnceCommandsReturned();
    }

    CPGuardedHost<QtWindowHost> mHost;
    // A modal window blocks it (Qt's WindowBlocked until WindowUnblocked).
    bool mBlocked = false;
};

namespace {

// Asks the window's host for a validation of the toolbar after input to any
// widget of the window.
class InputWatcher final : public QObject {
public:
    InputWatcher(QtWindowWidget* window) : QObject(window), mWindow(window) { qApp->installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!IsInputEvent(event->type()) || !watched->isWidgetType())
            return false;
        if (static_cast<QWidget*>(watched)->window() != mWindow)
            return false;
        if (QtWindowHost* host = mWindow->Host())
            host->ScheduleValidation();
        return false;
    }

private:
    QtWindowWidget* mWindow;
};

bool IsPanel(CPWindowKind kind)
{
    return kind == 2 || kind == 3;
}

Qt::WindowFlags FlagsFor(CPWindowKind kind, bool resizable, bool closable, bool minimisable)
{
    Qt::WindowFlags flags = Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    switch (kind) {
        case 2:
        case 3: flags |= Qt::Dialog; break;
        case 4: flags |= Qt::Tool; break;
        default: flags |= Qt::Window; break;
    }
    if (kind == 3)
        flags |= Qt::WindowStaysOnTopHint;
    if (closable)
        flags |= Qt::WindowCloseButtonHint;
    if (minimisable)
        flags |= Qt::WindowMinimizeButtonHint;
    if (resizable && kind != 4)
        flags |= Qt::WindowMaximizeButtonHint;
    return flags;
}

}  // namespace

QtWindowHost::QtWindowHost(CPWindow& window, CPWindowKind kind, long attributes)
    : mKind(kind),
      // Panels read no attribute but one: a modal-level panel that asks to
      // be closable (a step assistant) gets its close box, which window
      // managers here give as the one way out of a dialog; its owner
      // answers the close. A tool window is always closable.
      mResizable(IsPanel(kind) ? false : (attributes & kCPWindowResizable) != 0),
      mClosable(kind == 4 || ((!IsPanel(kind) || kind == 3) && (attributes & kCPWindowClosable) != 0)),
      mMinimisable(kind == 4 ? (attributes & kCPWindowMinimisable) != 0 : true),
      mWidget(new QtWindowWidget(this, FlagsFor(kind, mResizable, mClosable, mMinimisable))),
      mWindow(&window),
      mContent(new QWidget, CPHostRect{0, 0, kContentWidth, kContentHeight})
{
    QMainWindow* widget = mWidget.Get();
    widget->setCentralWidget(mContent.Widget());
    // Document windows show the application's menus; the window grows by
    // the menu bar so that its content keeps its size.
    int menuBarHeight = 0;
    if (CocoaMenuBar* menus = CocoaMenuBar::Shared(); menus && IsDocumentWindow())
        menuBarHeight = menus->AttachTo(*widget)->sizeHint().height();
    widget->resize(kContentWidth, kContentHeight + menuBarHeight);
    new InputWatcher(static_cast<QtWindowWidget*>(widget));
    mContent.SetResizeHook([this] {
        if (mWindow)
            CPHostWindowSizeChanged(*mWindow);
    });
    mToolbar = std::make_unique<QtToolbarHost>(
        *widget, QtToolbarHost::Route{[this](unsigned long command, bool* enabled, bool* checked) {
                                          return CommandState(command, enabled, checked);
                                      },
                                      [this](unsigned long command) { DoCommand(command); }});
    ApplySizeLimits();
}

QtWindowHost::~QtWindowHost()
{
    if (mModalStart)
        mModalStart->stop();
    if (mModalLoop)
        mModalLoop->quit();  // the run returns without touching this host
    mModalLoop = nullptr;
    // The content view releases its widget before the window's goes.
}

bool QtWindowHost::IsDocumentWindow() const
{
    return !IsPanel(mKind) && mKind != 4;
}

QMenuBar* QtWindowHost::MenuBar() const
{
    QMainWindow* widget = Widget();
    return widget ? qobject_cast<QMenuBar*>(widget->menuWidget()) : nullptr;
}

QtWindowHost* QtWindowHost::OfWidget(const QWidget* widget)
{
    if (!widget)
        return nullptr;
    const auto* window = dynamic_cast<const QtWindowWidget*>(widget->window());
    return window ? window->Host() : nullptr;
}

void QtWindowHost::SetCPWindow(CPWindow* window)
{
    if (!window)
        Unbind();
    else
        mWindow = window;
}

void QtWindowHost::Unbind()
{
    mWindow = nullptr;
    if (gMainWindow.Get() == this)
        gMainWindow = CPGuardedHost<QtWindowHost>();
    if (mModalStart)
        mModalStart->stop();
}

void QtWindowHost::SetTitle(const std::string& title)
{
    if (QMainWindow* widget = Widget())
        widget->setWindowTitle(QString::fromStdString(MacRomanToUtf8(title)));
}

std::string QtWindowHost::Title() const
{
    QMainWindow* widget = Widget();
    return widget ? Utf8ToMacRoman(widget->windowTitle().toStdString()) : std::string();
}

void QtWindowHost::Show()
{
    if (QMainWindow* widget = Widget())
        widget->show();
}

bool QtWindowHost::IsVisible() const
{
    QMainWindow* widget = Widget();
    return widget && widget->isVisible();
}

bool QtWindowHost::IsZoomed() const
{
    QMainWindow* widget = Widget();
    return widget && (widget->windowState() & Qt::WindowMaximized);
}

void QtWindowHost::ToggleZoom()
{
    // The state only: a hidden window is not shown by zooming it.
    if (QMainWindow* widget = Widget())
        widget->setWindowState(widget->windowState() ^ Qt::WindowMaximized);
}

void QtWindowHost::Center()
{
    QMainWindow* widget = Widget();
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!widget || !screen)
        return;
    const QRect area = screen->availableGeometry();
    const QRect frame = widget->frameGeometry();
    widget->move(area.x() + (area.width() - frame.width()) / 2, area.y() + (area.height() - frame.height()) / 2);
}

void QtWindowHost::SetMinimumSize(double width, double height)
{
    mMinimumWidth = std::max(0.0, width);
    mMinimumHeight = std::max(0.0, height);
    ApplySizeLimits();
}

void QtWindowHost::ApplySizeLimits()
{
    QMainWindow* widget = Widget();
    if (!widget)
        return;
    if (mResizable) {
        widget->setMinimumSize(Pixels(mMinimumWidth), Pixels(mMinimumHeight));
        widget->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    } else {
        widget->setFixedSize(widget->size());
    }
}

CPHostRect QtWindowHost::Frame() const
{
    QMainWindow* widget = Widget();
    if (!widget)
        return CPHostRect{};
    const QRect r = widget->geometry();
    return CPHostRect{double(r.x()), double(r.y()), double(r.width()), double(r.height())};
}

void QtWindowHost::SetFrame(const CPHostRect& frame)
{
    QMainWindow* widget = Widget();
    if (!widget)
        return;
    const QRect r = PixelRect(frame);
    if (!mResizable) {
        // The window keeps the size it is given here, and only that.
        widget->setMinimumSize(0, 0);
        widget->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
    widget->setGeometry(r);
    ApplySizeLimits();
    // The content takes the new size now, and its panes hear of it, as the
    // panes placed next expect: a hidden window would lay it out and tell of
    // it only when shown, moving what was placed meanwhile against its edges
    // by the difference.
    if (QLayout* layout = widget->layout(); layout && !widget->isVisible()) {
        layout->activate();
        QWidget* content = ContentWidget();
        if (content && content->testAttribute(Qt::WA_PendingResizeEvent)) {
            content->setAttribute(Qt::WA_PendingResizeEvent, false);
            QResizeEvent resized(content->size(), QSize());
            QCoreApplication::sendEvent(content, &resized);
        }
    }
    widget->update();
}

CPHostRect QtWindowHost::WindowsArea() const
{
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return CPHostRect{};
    // Positions are the content's (Frame): the title bar the window system
    // draws above it must stay on the screen too, within reach.
    const int titleBar = TitleBarHeight(Widget());
    const QRect r = screen->availableGeometry().adjusted(0, titleBar, 0, 0);
    return CPHostRect{double(r.x()), double(r.y()), double(r.width()), double(r.height())};
}

void QtWindowHost::Activated()
{
    ScheduleValidation();
    if (!IsDocumentWindow() || !mWindow || gMainWindow.Get() == this)
        return;
    const CPGuardedHost<QtWindowHost> self(this);
    const CPGuardedHost<QtWindowHost> previous = gMainWindow;
    gMainWindow = self;
    if (QtWindowHost* old = previous.Get(); old && old->Window())
        CPHostWindowMovedToBack(*old->Window());
    if (QtWindowHost* host = self.Get(); host && host->Window() && gMainWindow.Get() == host)
        CPHostWindowMovedToFront(*host->Window());
}

// --- Commands ---------------------------------------------------------------

bool QtWindowHost::CommandState(unsigned long command, bool* enabled, bool* checked)
{
    *enabled = false;
    *checked = false;
    return mWindow && CPHostWindowCommandState(*mWindow, command, enabled, checked);
}

bool QtWindowHost::DoCommand(unsigned long command)
{
    if (!mWindow)
        return false;
    const CPGuardedHost<QtWindowHost> self(this);
    const bool handled = CPHostWindowDoCommand(*mWindow, command);
    if (QtWindowHost* host = self.Get())
        host->mToolbar->Validate();
    return handled;
}

void QtWindowHost::ScheduleValidation()
{
    QMainWindow* widget = Widget();
    if (!widget || mValidationPending)
        return;
    mValidationPending = true;
    const CPGuardedHost<QtWindowHost> self(this);
    QTimer::singleShot(0, widget, [self] {
        if (QtWindowHost* host = self.Get()) {
            host->mValidationPending = false;
            host->mToolbar->Validate();
        }
    });
}

// --- Modal runs and sheets --------------------------------------------------

void QtWindowHost::SetModality(Qt::WindowModality modality)
{
    QMainWindow* widget = Widget();
    if (!widget || widget->windowModality() == modality)
        return;
    // Qt takes a new modality at the next show.
    const bool visible = widget->isVisible();
    if (visible)
        widget->hide();
    widget->setWindowModality(modality);
    if (visible)
        widget->show();
}

void QtWindowHost::RunModal()
{
    QMainWindow* widget = Widget();
    if (!widget || mModalLoop)
        return;
    if (!mModalStart) {
        mModalStart = new QTimer(widget);
        mModalStart->setObjectName(QStringLiteral("modalStart"));
        mModalStart->setSingleShot(true);
        QObject::connect(mModalStart.data(), &QTimer::timeout, mModalStart.data(), [this] { StartModalRun(); });
    }
    mModalRequestLevel = EventLoopLevel();
    mModalRequestAbove = QApplication::activeModalWidget();
    mModalStart->start(kModalStartDelay);
}

void QtWindowHost::StartModalRun()
{
    QMainWindow* widget = Widget();
    if (!widget || !mWindow || mModalLoop)
        return;
    // Another modal loop (a panel, a message box, a menu, a drag) began
    // since the run was asked: started inside it, the run would hold that
    // loop, and the code waiting on it, until the run ends. The run starts
    // once that loop has returned. A loop as deep as the one that asked
    // may still be another one (the asking loop ended, a panel came up):
    // a modal window other than the one that was in front when the run
    // was asked tells it.
    const QWidget* front = QApplication::activeModalWidget();
    if (EventLoopLevel() > mModalRequestLevel || (front && front != widget && front != mModalRequestAbove.data())) {
        mModalStart->start(kModalStartDelay);
        return;
    }
    SetModality(Qt::ApplicationModal);
    widget->show();
    widget->raise();
    widget->activateWindow();
    QEventLoop loop;
    mModalLoop = &loop;
    const CPGuardedHost<QtWindowHost> self(this);
    {
        const ModalRun run;
        loop.exec();
    }
    // StopModal or the host's end quit the loop; a later run has its own.
    if (QtWindowHost* host = self.Get(); host && host->mModalLoop == &loop)
        host->mModalLoop = nullptr;
}

void QtWindowHost::StopModal()
{
    if (mModalStart)
        mModalStart->stop();
    if (!mModalLoop)
        return;
    mModalLoop->quit();
    mModalLoop = nullptr;
    SetModality(Qt::NonModal);
}

void QtWindowHost::SetModalParent(CPWindowHost* parent)
{
    QMainWindow* widget = Widget();
    if (!widget)
        return;
    // A transient parent, not a parent widget: the child's widget must never
    // go with another window's.
    QWindow* parentWindow = nullptr;
    if (auto* host = dynamic_cast<QtWindowHost*>(parent); host && host->Widget()) {
        host->Widget()->winId();
        parentWindow = host->Widget()->windowHandle();
    }
    widget->winId();
    if (QWindow* window = widget->windowHandle())
        window->setTransientParent(parentWindow);
}

void QtWindowHost::BeginSheet(CPWindowHost& parent)
{
    QMainWindow* widget = Widget();
    if (!widget || &parent == this)
        return;
    SetModalParent(&parent);
    mSheet = true;
    SetModality(Qt::WindowModal);
    widget->show();
    widget->raise();
    widget->activateWindow();
}

void QtWindowHost::EndSheet()
{
    QMainWindow* widget = Widget();
    if (!widget || !mSheet)
        return;
    mSheet = false;
    widget->hide();
    widget->setWindowModality(Qt::NonModal);
    SetModalParent(nullptr);
}

void QtWindowHost::EnableFullScreen(bool enabled)
{
    mFullScreenEnabled = enabled;
    QMainWindow* widget = Widget();
    if (!widget)
        return;
    if (!mFullScreenAction) {
        mFullScreenAction = new QAction(QStringLiteral("Plein écran"), widget);
        mFullScreenAction->setShortcut(QKeySequence::FullScreen);
        mFullScreenAction->setShortcutContext(Qt::WindowShortcut);
        QObject::connect(mFullScreenAction.data(), &QAction::triggered, widget,
                         [widget] { widget->setWindowState(widget->windowState() ^ Qt::WindowFullScreen); });
        widget->addAction(mFullScreenAction.data());
    }
    mFullScreenAction->setEnabled(enabled);
}

// --- Toolbar ----------------------------------------------------------------

void QtWindowHost::PrepareToolbar(const std::string& identifier)
{
    mToolbar->Prepare(identifier);
}

void QtWindowHost::InstallToolbar()
{
    QMainWindow* widget = Widget();
    const bool wasInstalled = mToolbar->ToolBar() && mToolbar->ToolBar()->isVisibleTo(widget);
    mToolbar->Install();
    QToolBar* toolBar = mToolbar->ToolBar();
    if (!widget || !toolBar || wasInstalled)
        return;
    // The window grows by the toolbar; its content keeps its size.
    const QSize size = widget->size();
    if (!mResizable)
        widget->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    widget->resize(size.width(), size.height() + toolBar->sizeHint().height());
    ApplySizeLimits();
}

void QtWindowHost::ShowToolbar(bool shown)
{
    mToolbar->Show(shown);
}

void QtWindowHost::CustomizeToolbar()
{
    mToolbar->Customize();
}

void QtWindowHost::AddToolbarButton(const std::string& identifier, const std::string& name, const std::string& toolTip,
                                    const std::string& iconName, unsigned long command, bool visible)
{
    mToolbar->AddButton(identifier, name, toolTip, iconName, command, visible);
}

void QtWindowHost::AddToolbarSearch(const std::string& identifier, const std::string& name, unsigned long command,
                                    bool visible)
{
    mToolbar->AddSearch(identifier, name, command, visible);
}

void QtWindowHost::EnableSearchMenu()
{
    mToolbar->EnableSearchMenu();
}

std::string QtWindowHost::SearchString() const
{
    return mToolbar->SearchString();
}

void QtWindowHost::SetSearchString(const std::string& text)
{
    mToolbar->SetSearchString(text);
}

void QtWindowHost::ClearSearchString()
{
    mToolbar->ClearSearchString();
}

void QtWindowHost::AddToolbarPopUp(const std::string& identifier, const std::string& name, unsigned long command,
                                   bool visible)
{
    mToolbar->AddPopUp(identifier, name, command, visible);
}

void QtWindowHost::ClearToolbarPopUpItems(const std::string& identifier)
{
    mToolbar->ClearPopUpItems(identifier);
}

void QtWindowHost::AddToolbarPopUpItem(const std::string& identifier, const std::string& title)
{
    mToolbar->AddPopUpItem(identifier, title);
}

int QtWindowHost::ToolbarPopUpSelection(const std::string& identifier) const
{
    return mToolbar->PopUpSelection(identifier);
}

void QtWindowHost::AddToolbarSegmentedControl(const std::string& identifier, const std::string& name, int,
                                              int selectionMode, int width, bool visible)
{
    // The segments come one by one; the count is only a hint.
    mToolbar->AddSegmentedControl(identifier, name, selectionMode, width, visible);
}

void QtWindowHost::AddSegmentedControlLabel(const std::string& identifier, const std::string& label,
                                            unsigned long command)
{
    mToolbar->AddSegmentLabel(identifier, label, command);
}

void QtWindowHost::AddSegmentedControlImage(const std::string& identifier, const std::string& imageName,
                                            unsigned long command)
{
    mToolbar->AddSegmentImage(identifier, imageName, command);
}

void QtWindowHost::EnableSegmentedControl(const std::string& identifier, bool enabled)
{
    mToolbar->EnableSegmentedControl(identifier, enabled);
}

void QtWindowHost::EnableSegmentedControlSegment(const std::string& identifier, int segment, bool enabled)
{
    mToolbar->EnableSegment(identifier, segment, enabled);
}

void QtWindowHost::SelectSegmentedControlSegment(const std::string& identifier, int segment)
{
    mToolbar->SelectSegment(identifier, segment);
}

void QtWindowHost::AddToolbarSpace(bool visible)
{
    mToolbar->AddSpace(visible);
}
