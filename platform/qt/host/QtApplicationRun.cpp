#include "platform/qt/host/QtApplicationRun.h"

#include "framework/core/CPException.h"
#include "framework/ui/CPCommandRun.h"
#include "platform/qt/bridge/QtMenuTicks.h"
#include "platform/qt/dialogs/QtFrontWindow.h"
#include "platform/qt/host/QtHost.h"
#include "platform/qt/host/QtShownWindowsDrawn.h"
#include "platform/qt/host/QtTerminationSignal.h"

#include <QApplication>
#include <QFileOpenEvent>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace {

bool IsUserWindowType(Qt::WindowType type)
{
    return type == Qt::Window || type == Qt::Dialog || type == Qt::Sheet || type == Qt::Tool;
}

// A window of the user's, not a menu, a tool tip or the like.
bool IsUserWindow(const QWidget* widget)
{
    return widget->isWindow() && IsUserWindowType(widget->windowType());
}

// Whether a window the user sees is left.
bool HasVisibleWindow()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible() && IsUserWindow(widget))
            return true;
    }
    return false;
}

// Hands the application events of Qt to the delegate: files the system asks
// to open, activation, and the closing of the last window. A window that
// goes with its owner is hidden and released rather than closed, so Qt's
// own last-window signal does not see it: every window hidden is followed,
// one turn of the loop later, by a look at what is left. Losing the last
// window also moves the application's activation; the look at what is left
// comes first, so that the program ends rather than opening a new window.
class ApplicationEvents : public QObject {
public:
    explicit ApplicationEvents(CPApplicationDelegate& delegate) : mDelegate(delegate)
    {
        qApp->installEventFilter(this);
        connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
            if (state != Qt::ApplicationActive)
                return;
            mActivated = true;
            Settle();
        });
        connect(qApp, &QGuiApplication::lastWindowClosed, this, [this] { mDelegate.Terminate(); });
        // An alert, a question or a panel shown before a window just opened
        // has had the focus stands over that window, not over the one
        // active before it.
        QtSetNewestWindowAwaitingFocus([this] { return NewestWindowNeverActive(); });
        // A window shown for a moment (the progress window of an opening)
        // asks for the focus as it comes; the system may hand it over once
        // the window has gone again, and then to nothing when it is
        // released: the keyboard would reach no window until a click.
        // The system may also hand it to a window that is gone by then,
        // which leaves the focus on nothing: the front window takes it.
        // A window of the user's that takes the focus is newer, for the
        // hand-back, than every window shown before: none of those is
        // waiting for the focus any more. An alert, a question or a panel
        // leaves the document windows waiting: one shown as it came (a
        // report's preview made under its question) takes the front once
        // it goes.
        connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* focus) {
            if (focus != nullptr) {
                if (IsUserWindowType(focus->type()) && focus->modality() == Qt::NonModal)
                    mAwaitingFocus.clear();
                else if (IsUserWindowType(focus->type()))
                    mAwaitingFocus.removeIf([](const QPointer<QWindow>& window) {
                        return !window || window->type() != Qt::Window || window->modality() != Qt::NonModal;
                    });
                else
                    mAwaitingFocus.removeAll(focus);
                if (!focus->isVisible())
                    GiveFocusBack();
            } else if (AnAwaitingWindowWent()) {
                TakeFocusBack();
            }
        });
    }
    ~ApplicationEvents() override
    {
        QtSetNewestWindowAwaitingFocus(nullptr);
        qApp->removeEventFilter(this);
    }

    // Until start-up is over, windows that come and go (a welcome dialog
    // before the first main window) end nothing.
    void StartUpDone() { mStarted = true; }

    // Once the command line's files are opened, the front window is made the
    // active one when no modal window is up, so that the menu keys reach it
    // before any click: what opened meanwhile (a group's progress panel, an
    // alert) may have left the focus nowhere, and a window shown before the
    // event loop ran is not always given it.
    void ActivateLaunchWindow()
    {
        if (QApplication::activeModalWidget() != nullptr)
            return;
        if (QWidget* front = FrontWindow())
            Activate(front);
    }

    // A request to end the program from outside (a logout, a shutdown's
    // signal) ends it as "Quitter" does, the documents closed through the
    // program's own road, and waits for a command that runs.
    void EndAsQuitterDoes()
    {
        CPAfterCommands([this] {
            if (!mDelegate.IsTerminated())
                mDelegate.Terminate();
        });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == qApp && event->type() == QEvent::Quit) {
            EndAsQuitterDoes();
            return true;
        }
        if (watched == qApp && event->type() == QEvent::FileOpen) {
            const QString path = static_cast<QFileOpenEvent*>(event)->file();
            mDelegate.OpenFile(path.toStdString());
            return true;
        }
        // A window shown asks for the focus; the system answers later.
        if (event->type() == QEvent::Show && watched->isWidgetType() &&
            IsUserWindow(static_cast<QWidget*>(watched))) {
            if (QWindow* handle = static_cast<QWidget*>(watched)->windowHandle())
                NoteAwaitingFocus(handle);
        }
        if (event->type() == QEvent::WindowActivate && watched->isWidgetType() &&
            IsUserWindow(static_cast<QWidget*>(watched))) {
            auto* window = static_cast<QWidget*>(watched);
            NoteActivated(window);
            // A document window: where alerts go when nothing is in front.
            if (window->windowType() == Qt::Window)
                QtNoteMainWindow(window);
        }
        if (event->type() == QEvent::Hide && watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow()) {
            auto* hidden = static_cast<QWidget*>(watched);
            mWindowHidden = true;
            // A modal window that goes hands the front on itself: to the
            // window shown last that never had the focus (the window
            // manager gives it back to the modal window's parent, under
            // the newer one), else to the front window when nothing holds
            // the focus or is active.
            // Till then the focus that moves as it goes (to nothing, or
            // away from a window that went before it had it) waits for it.
            if (hidden->windowModality() != Qt::NonModal && IsUserWindow(hidden)) {
                ++mFrontsToHand;
                HandFrontToNewestWindow(hidden);
            } else {
                mOtherWindowHidden = true;
                // The window that had the focus goes: the front one takes it.
                const QWindow* handle = hidden->windowHandle();
                if (handle != nullptr && handle == QGuiApplication::focusWindow())
                    GiveFocusBack();
            }
            Settle();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void Settle()
    {
        if (mSettlePending)
            return;
        mSettlePending = true;
        QTimer::singleShot(0, this, [this] {
            mSettlePending = false;
            const bool hidden = std::exchange(mWindowHidden, false);
            const bool otherHidden = std::exchange(mOtherWindowHidden, false);
            const bool activated = std::exchange(mActivated, false);
            if (!mStarted || mDelegate.IsTerminated())
                return;
            if (hidden && !HasVisibleWindow()) {
                mDelegate.Terminate();
                return;
            }
            if (otherHidden)
                ActivateFrontWindow();
            if (activated)
                mDelegate.ApplicationDidBecomeActive();
        });
    }

    // A window that went (an assistant, a window of its own) leaves no
    // window active when the system does not pick the next one: the front
    // window that is left becomes active again, so that its keys and menu
    // keys go on working. A modal window's hand-back does that for it.
    void ActivateFrontWindow()
    {
        if (mFrontsToHand > 0 || QApplication::activeWindow() != nullptr ||
            QApplication::activeModalWidget() != nullptr)
            return;
        if (QWidget* front = FrontWindow())
            Activate(front);
    }

    // The windows shown that have not had the focus yet (a window that went
    // meanwhile is held as null); a few at the most.
    void NoteAwaitingFocus(QWindow* window)
    {
        mAwaitingFocus.removeAll(nullptr);
        if (mAwaitingFocus.contains(window))
            return;
        if (mAwaitingFocus.size() >= kAwaitingFocusHeld)
            mAwaitingFocus.removeFirst();
        mAwaitingFocus.append(window);
    }

    // The newest window shown that has not had the focus yet and is still
    // up, but `except`; null when there is none.
    QWidget* NewestAwaitingWindow(const QWidget* except) const
    {
        for (auto newest = mAwaitingFocus.crbegin(); newest != mAwaitingFocus.crend(); ++newest) {
            const QWindow* window = newest->data();
            if (window == nullptr || !window->isVisible() || window->modality() != Qt::NonModal)
                continue;
            for (QWidget* widget : QApplication::topLevelWidgets())
                if (widget != except && widget->windowHandle() == window && widget->isVisible() &&
                    IsUserWindow(widget))
                    return widget;
        }
        return nullptr;
    }

    // The newest window shown that has not had the focus yet, when it has
    // never been the active one: a window a command just opened, not one
    // shown again (an assistant that ends its modal run shows itself again
    // as it goes, and a panel over it would go with it).
    QWidget* NewestWindowNeverActive() const
    {
        QWidget* newest = NewestAwaitingWindow(nullptr);
        return newest != nullptr && !mActiveWindows.contains(newest) ? newest : nullptr;
    }

    // Once the modal window `going` has gone, when no other modal window
    // has come meanwhile, the window shown last that never had the focus is
    // made the active one and raised; with none, the front window is, when
    // no window is active or the focus lies with no window shown. The
    // newest window is chosen now: the focus the window manager gives back
    // to another window meanwhile ends its wait.
    void HandFrontToNewestWindow(const QWidget* going)
    {
        const QPointer<QWidget> newest = NewestAwaitingWindow(going);
        QTimer::singleShot(0, this, [this, newest] {
            --mFrontsToHand;
            if (!mStarted || mDelegate.IsTerminated() || QApplication::activeModalWidget() != nullptr)
                return;
            if (newest && newest->isVisible()) {
                Activate(newest);
                return;
            }
            const QWindow* focus = QGuiApplication::focusWindow();
            if (QApplication::activeWindow() != nullptr && focus != nullptr && focus->isVisible())
                return;
            if (QWidget* front = FrontWindow())
                Activate(front);
        });
    }

    // Whether a window shown went before it had the focus: the focus of
    // nothing that follows was meant for it, not a move to another
    // application. Those windows are forgotten then; the ones still shown
    // go on waiting.
    bool AnAwaitingWindowWent()
    {
        return mAwaitingFocus.removeIf(
                   [](const QPointer<QWindow>& window) { return !window || !window->isVisible(); }) > 0;
    }

    // One turn of the loop later, when no modal window is up and the focus
    // still lies with no window shown, the front window takes it again.
    void GiveFocusBack()
    {
        if (mFocusPending)
            return;
        mFocusPending = true;
        QTimer::singleShot(0, this, [this] {
            mFocusPending = false;
            TakeFocusBack();
        });
    }

    // At once: when no modal window is up or is still handing the front on,
    // and the focus lies with no window shown, the front window takes it.
    void TakeFocusBack()
    {
        if (mFrontsToHand > 0 || !mStarted || mDelegate.IsTerminated() ||
            QApplication::activeModalWidget() != nullptr)
            return;
        if (const QWindow* focus = QGuiApplication::focusWindow(); focus != nullptr && focus->isVisible())
            return;
        if (QWidget* front = FrontWindow())
            Activate(front);
    }

    // The windows made active, the last one last (a window that went
    // meanwhile is held as null); a few at the most.
    void NoteActivated(QWidget* window)
    {
        mActiveWindows.removeAll(nullptr);
        mActiveWindows.removeAll(window);
        if (mActiveWindows.size() >= kActiveWindowsHeld)
            mActiveWindows.removeFirst();
        mActiveWindows.append(window);
    }

    // The window shown last that has not had the focus yet (the window
    // manager has not handed it over): it came over the others, and the
    // window active before it must never be raised over it. Else the
    // window last active that is still shown (a panel gone leaves the
    // window it stood over, never an older one), else the first one shown.
    QWidget* FrontWindow() const
    {
        for (auto newest = mAwaitingFocus.crbegin(); newest != mAwaitingFocus.crend(); ++newest) {
            const QWindow* window = newest->data();
            if (window == nullptr || !window->isVisible())
                continue;
            for (QWidget* widget : QApplication::topLevelWidgets())
                if (widget->windowHandle() == window && widget->isVisible() && IsUserWindow(widget))
                    return widget;
        }
        for (auto latest = mActiveWindows.crbegin(); latest != mActiveWindows.crend(); ++latest)
            if (QWidget* window = latest->data(); window != nullptr && window->isVisible())
                return window;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->isVisible() && IsUserWindow(widget))
                return widget;
        return nullptr;
    }

    static void Activate(QWidget* window)
    {
        window->raise();
        window->activateWindow();
        QApplication::setActiveWindow(window);
    }

    CPApplicationDelegate& mDelegate;
    static constexpr qsizetype kAwaitingFocusHeld = 8;

    static constexpr qsizetype kActiveWindowsHeld = 16;
    QList<QPointer<QWidget>> mActiveWindows;
    QList<QPointer<QWindow>> mAwaitingFocus;
    bool mStarted = false;
    bool mSettlePending = false;
    bool mFocusPending = false;
    bool mWindowHidden = false;
    bool mOtherWindowHidden = false;
    // The modal windows gone whose hand-back of the front is still to come.
    int mFrontsToHand = 0;
    bool mActivated = false;
};

// The command line's files (what Qt left of the arguments, the program's
// name aside), opened as the system would open them: the delegate tells the
// user why a file was not opened, and the standard error keeps a line.
void OpenCommandLineFiles(CPApplicationDelegate& delegate, const QStringList& files)
{
    std::vector<std::string> paths;
    for (const QString& file : files)
        paths.push_back(file.toStdString());
    const std::vector<bool> opened = delegate.OpenFiles(paths);
    for (qsizetype n = 0; n < files.size(); ++n) {
        if (static_cast<std::size_t>(n) >= opened.size() || !opened[static_cast<std::size_t>(n)])
            std::fprintf(stderr, "Orvalis : « %s » n'a pas été ouvert.\n", files[n].toLocal8Bit().constData());
    }
}

}  // namespace

int QtRunApplication(int& argc, char** argv, CPApplicationDelegate& delegate, QtHostSteps services,
                     const std::function<void()>& started)
{
    QtHost host(argc, argv, services);
    // The delegate ends the run itself, after the application object went.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    QStringList files = QCoreApplication::arguments();
    if (!files.isEmpty())
        files.removeFirst();

    HoldTimerTicksWhileMenusShow();
    ApplicationEvents events(delegate);
    const QtTerminationSignal termination([&events] { events.EndAsQuitterDoes(); });
    try {
        delegate.AwakeFromNib([] { QCoreApplication::exit(0); });
    } catch (...) {
        // The start-up reports what it can; whatever reaches here ends the
        // run with a message rather than a crash.
        CPReportCurrentException();
        delegate.Terminate();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return 1;
    }
    events.StartUpDone();

    // The launch's work (the files given, the last group or the first
    // start's assistant) follows the first window's frame: that window is on
    // the screen first.
    QtRunOnceShownWindowsDrawn(qApp, [&] {
        OpenCommandLineFiles(delegate, files);
        if (!delegate.IsTerminated())
            delegate.ApplicationDidFinishLaunching(!files.isEmpty());
        // What the command line opened may have left the focus nowhere; a
        // launch without files leaves it to the first window or assistant.
        if (!delegate.IsTerminated() && !files.isEmpty())
            events.ActivateLaunchWindow();
        if (started)
            started();
    });
    const int code = QApplication::exec();
    delegate.Terminate();
    // The windows released with the application object go now, while Qt is
    // still there.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return code;
}
