#pragma once
// Runs the program on the Qt run loop as the command line would start it,
// with an application object of the test's making; every alert that comes
// up, from the moment Qt is up, is noted (its text) and closed.

#include "app/main/ORVWiring.h"
#include "app/shell/MainController.h"
#include "app/mainwindow/ORVMainWindow.h"
#include "app/shell/ORVCocoaApplication.h"
#include "platform/qt/host/QtApplicationRun.h"
#include "platform/qt/windows/QtApplicationMenu.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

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
    return code;
}

// Runs the program with the application `make` gives, hands its front main
// window to `started`, then quits; a run that hangs ends after two minutes
// with code 3.
inline int RunOnFrontMainWindow(const std::function<std::unique_ptr<ORVCocoaApplication>()>& make,
                                const std::function<void(ORVMainWindow&)>& started, std::vector<std::string>& alerts)
{
    return RunProgramClosingAlerts(
        {}, make,
        [&](MainController&) {
            QTimer::singleShot(120000, qApp, [] { QCoreApplication::exit(3); });
            if (auto* window = dynamic_cast<ORVMainWindow*>(gFrontMainWindow))
                started(*window);
            else
                ADD_FAILURE() << "no main window";
            QtGetApplicationActions()->DoApplicationAction(QtApplicationAction::Quit);
        },
        alerts);
}
