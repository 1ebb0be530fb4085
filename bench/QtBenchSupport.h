#pragma once
// The Qt host of a benchmark that paints, started once, off screen, under
// the program name given at the first call.

#include "platform/qt/host/QtHost.h"
#include "tests/platform/qt/host/QtHostServices.h"

#include <cstdlib>
#include <string>

inline void StartOffscreenQtHost(const char* programName)
{
    static std::string name = programName;
    static int argc = 1;
    static char* argv[] = {name.data(), nullptr};
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static QtHost host(argc, argv, QtHostServicesForTesting());
}
