#pragma once
// The program's run on Qt, from the Qt application to the end of the event
// loop: the delegate is awoken (the application object starts), the files
// named on the command line are handed to it as open-file requests once
// start-up is over, and the program ends when the user quits or closes its
// last window, through the delegate's terminate path. The platform services
// are installed and taken out by the steps given (QtHost).

#include "framework/ui/CPApplicationDelegate.h"
#include "platform/qt/host/QtHost.h"

#include <functional>

// Returns the event loop's exit code, or 1 when start-up failed. `started`
// is called once from the event loop after start-up and the command line's
// files, e.g. by tests to look and then quit.
int QtRunApplication(int& argc, char** argv, CPApplicationDelegate& delegate, QtHostSteps services,
                     const std::function<void()>& started = {});
