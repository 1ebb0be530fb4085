// Orvalis: the program's entry. It keeps its arguments, installs the
// services the framework calls upward (the wiring table, ORVWiring.h) and
// hands the shell's delegate (app/shell) over to the Qt run loop, which
// installs the table's Qt services once its application object exists and
// returns when the program ends.
#include "app/main/ORVWiring.h"
#include "app/shell/MainController.h"
#include "framework/core/CPStringUtils.h"
#include "platform/qt/host/QtApplicationRun.h"
#include "system/ProcessHeap.h"

#include <cstdio>

int gArgc = 0;
char** gArgv = nullptr;

int main(int argc, char** argv)
{
    SetUpProcessHeap();
    gArgc = argc;
    gArgv = argv;
    ORVInstallWiring();

    unsigned char title[256];
    CPStrGet(257, 3, title);
    if (title[0] == 0) {
        std::fputs("Orvalis: the framework's string lists are missing\n", stderr);
        return 1;
    }
    MainController controller;
    return QtRunApplication(gArgc, gArgv, controller, ORVQtHostSteps());
}
