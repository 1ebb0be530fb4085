#pragma once
// Runs the program on the Qt run loop as the command line would start it,
// with an application object of the test's making; every alert that comes
// up, from the moment Qt is up, is noted (its text) and closed.

#include "app/main/ORVWiring.h"
#include "app/shell/MainController.h"
#include "app/mainwindow/ORVMainWindow.h"
#include "app/shell/ORVCocoaApplication.h"
#include "framework/ui/CPWindow.h"
#include "platform/qt/host/QtApplicationRun.h"
#include "platform/qt/windows/QtApplicationMenu.h"
#include "system/MacRoman.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

// How long a program test waits for the event it expects (a window shown,
// a file written, a signal) before it fails: a limit that only a test that
// hangs reaches, even on a machine whose every core is busy.
constexpr int kProgramEventLimitMs = 120000;
// How long a whole run may take before its fail-safe ends it.
constexpr int kProgramRunLimitMs = 300000;

// Runs the event loop until `happened()` holds or the limit passes;
// whether it held.
// What the screen holds, for a failure's message: the modal window in
// front and every visible window, with its kind, title and modality.
inline std::string DescribeProgramWindows()
{
    auto describe = [](const QWidget* widget) {
        return std::string(widget->metaObject()->className()) + " \"" + widget->windowTitle().toStdString() + "\"" +
               (widget->isModal() ? " (modal)" : "");
    };
    std::string text = "in front: ";
    if (const QWidget* front = QApplication::activeModalWidget())
        text += describe(front);
    else
        text += "no modal window";
    text += "; event loops: " + std::to_string(QThread::currentThread()->loopLevel()) + "; visible windows:";
    for (const QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible())
            text += " [" + describe(widget) + "]";
    return text;
}

// The top-level windows up at one moment, for telling the window a step
// opens from those that were there: each is held by a guarded pointer, so a
// window made later at the address of one deleted meanwhile (the allocator
// hands the place out again) is never taken for one that was there.
class TopLevelWindows {
public:
    TopLevelWindows()
    {
        for (QWidget* window : QApplication::topLevelWidgets())
            mWindows.emplace_back(window);
    }

    bool contains(const QWidget* window) const
    {
        return std::any_of(mWindows.begin(), mWindows.end(),
                           [window](const QPointer<QWidget>& held) { return held.data() == window; });
    }

private:
    std::vector<QPointer<QWidget>> mWindows;
};

template <class Happened>
bool WaitForEvent(Happened happened, int limitMs = kProgramEventLimitMs)
{
    if (QTest::qWaitFor(happened, limitMs))
        return true;
    ADD_FAILURE() << "the awaited event did not come within " << limitMs / 1000 << " s; "
                  << DescribeProgramWindows();
    return false;
}

// Delivers what is already queued (posted events, timers already due, the
// deletions put off to the loop) without waiting on time.
inline void DeliverQueuedEvents()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

// The fail-safe of a run, started once Qt is up: past its limit it fails
// the test by itself and ends the run with code 3, so that no later step
// (the Quit that ends a good run) can hide it. The flag tells the run's
// steps that it fired.
inline std::shared_ptr<bool> StartProgramRunFailSafe(int limitMs = kProgramRunLimitMs)
{
    auto fired = std::make_shared<bool>(false);
    QTimer::singleShot(limitMs, qApp, [fired, limitMs] {
        *fired = true;
        ADD_FAILURE() << "the program's run was still going after " << limitMs / 1000 << " s; "
                      << DescribeProgramWindows();
        QCoreApplication::exit(3);
    });
    return fired;
}

// A run makes Qt's application object itself, as the program does: one an
// earlier test left standing would make two, and Qt's state would not
// survive the second one's end (the tests here take a ScopedQtApplication).
inline void RequireNoQtApplication()
{
    if (QCoreApplication::instance())
        throw std::logic_error("a Qt application object is still there before the program's run");
}

// A test that answers some message boxes itself installs its answerer here:
// the run's watch hands each box to it first and closes only those it
// leaves, so the two never race for a box.
inline std::function<bool(QMessageBox&)>& ProgramBoxAnswerer()
{
    static std::function<bool(QMessageBox&)> answerer;
    return answerer;
}

// Installs an answerer for the lifetime of the object.
class ProgramBoxAnswering {
public:
    explicit ProgramBoxAnswering(std::function<bool(QMessageBox&)> answerer)
    {
        ProgramBoxAnswerer() = std::move(answerer);
    }
    ~ProgramBoxAnswering() { ProgramBoxAnswerer() = nullptr; }
    ProgramBoxAnswering(const ProgramBoxAnswering&) = delete;
    ProgramBoxAnswering& operator=(const ProgramBoxAnswering&) = delete;
};

// A run that ended with a window of the program in modal mode (an
// assistant left up, its modal run asked for but not begun) fails the test
// that ran it: that window would head the modal chain of every later run
// in the process, whose modal windows hand the modal run back to it as
// they end, so that it comes up in the middle of another test. The chain is
// emptied, so that the tests after it start without.
inline void LeaveNoModalWindow()
{
    if (CPWindow* left = CPWindow::sModalWindow) {
        const CPWindowHost* host = left->GetCocoaController();
        ADD_FAILURE() << "the run ended with a window in modal mode: \""
                      << (host ? MacRomanToUtf8(host->Title()) : std::string()) << "\"";
        CPWindow::sModalWindow = nullptr;
    }
}

inline int RunProgramClosingAlerts(std::vector<std::string> arguments,
                                   const std::function<std::unique_ptr<ORVCocoaApplication>()>& make,
                                   const std::function<void(MainController&)>& started,
                                   std::vector<std::string>& alerts)
{
    RequireNoQtApplication();
    arguments.insert(arguments.begin(), "orvalis");
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    int argc = static_cast<int>(arguments.size());
    std::unique_ptr<QTimer> watch;
    // The application object is made once Qt is up, before the files of
    // the command line are opened: the watch starts there.
    MainController controller([&] {
        watch = std::make_unique<QTimer>();
        QObject::connect(watch.get(), &QTimer::timeout, [&alerts] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                if (ProgramBoxAnswerer() && ProgramBoxAnswerer()(*box))
                    return;
                alerts.push_back(box->text().toStdString());
                box->done(QMessageBox::Ok);
            }
        });
        // Stopped while the run's event loop still holds its timers: a
        // timer left registered past the run fires into the next one.
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, watch.get(), &QTimer::stop);
        watch->start(10);
        return make();
    });
    const int code = QtRunApplication(argc, argv.data(), controller, ORVQtHostSteps(), [&] { started(controller); });
    watch.reset();
    LeaveNoModalWindow();
    return code;
}

// Runs the program with the application `make` gives, hands its front main
// window to `started`, then quits; a run that hangs fails the test and ends
// with code 3 (StartProgramRunFailSafe).
inline int RunOnFrontMainWindow(const std::function<std::unique_ptr<ORVCocoaApplication>()>& make,
                                const std::function<void(ORVMainWindow&)>& started, std::vector<std::string>& alerts)
{
    return RunProgramClosingAlerts(
        {}, make,
        [&](MainController&) {
            const std::shared_ptr<bool> hung = StartProgramRunFailSafe();
            if (auto* window = dynamic_cast<ORVMainWindow*>(gFrontMainWindow))
                started(*window);
            else
                ADD_FAILURE() << "no main window";
            if (!*hung)
                QtGetApplicationActions()->DoApplicationAction(QtApplicationAction::Quit);
        },
        alerts);
}
