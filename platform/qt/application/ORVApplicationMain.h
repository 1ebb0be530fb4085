#pragma once
// The program's run, from the Qt application to the end of the event loop:
// the delegate is made and awoken (the application object starts), the
// files named on the command line are handed to it as open-file requests
// once start-up is over, and the program ends when the user quits or
// closes its last window, through the delegate's terminate path.

#include "platform/qt/application/MainController.h"

#include <functional>

struct ORVApplicationRun {
    // Makes the application object; null makes the real one.
    MainController::ApplicationFactory makeApplication;
    // Called once from the event loop after start-up (and after the
    // command line's files), e.g. by tests to look and then quit.
    std::function<void(MainController&)> started;
};

// Returns the event loop's exit code.
int ORVRunApplication(int& argc, char** argv, const ORVApplicationRun& run = {});
