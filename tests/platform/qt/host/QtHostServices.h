#pragma once
// Steps for a QtHost of tests and benchmarks that show real panes, dialogs
// and menus: they install every Qt service the program installs, as the
// program does, and take them out again.

#include "platform/qt/host/QtHost.h"

QtHostSteps QtHostServicesForTesting();
