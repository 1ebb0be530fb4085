// Orvalis: the program's entry. It keeps its arguments, installs the
// services the framework calls upward and hands the shell's delegate
// (app/shell) over to the Qt run loop, which returns when the program ends.
#include "app/main/ORVPropertyServices.h"
#include "app/records/ORVLocalMenus.h"
#include "app/resources/dialogs/ORVDialogDescriptions.h"
#include "app/resources/menus/ORVMenuDescriptions.h"
#include "app/resources/strings/ORVStrings.h"
#include "app/shell/MainController.h"
#include "framework/core/CPSelection.h"
#include "framework/core/CPStringUtils.h"
#include "framework/languages/CPFormule.h"
#include "framework/ui/CPLocalMenus.h"
#include "platform/qt/QtApplicationRun.h"

#include <cstdio>

int gArgc = 0;
char** gArgv = nullptr;

int main(int argc, char** argv)
{
    gArgc = argc;
    gArgv = argv;
    ORVInstallApplicationStringTable();
    ORVInstallDialogDescriptions();
    ORVInstallMenuDescriptions();
    CPSetLocalMenuItemSource(gGetLocalMenuDefaultItem);
    static CPFormuleSelectionService selectionService;
    CPSetSelectionService(&selectionService);
    ORVInstallPropertyServices();

    unsigned char title[256];
    CPStrGet(257, 3, title);
    if (title[0] == 0) {
        std::fputs("Orvalis: the framework's string lists are missing\n", stderr);
        return 1;
    }
    MainController controller;
    return QtRunApplication(gArgc, gArgv, controller);
}
