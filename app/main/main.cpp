// Orvalis: application entry. The application object and its windows come
// later; for now the program installs the services the framework calls
// upward, checks its string tables and exits.
#include "app/resources/strings/ORVStrings.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPSelection.h"
#include "framework/core/CPStringUtils.h"
#include "framework/languages/CPFormule.h"
#include "platform/qt/QtHost.h"

#include <cstdio>

int main(int argc, char** argv)
{
    QtHost host(argc, argv);
    ORVInstallApplicationStringTable();
    static CPFormuleSelectionService selectionService;
    CPSetSelectionService(&selectionService);

    unsigned char title[256];
    CPStrGet(257, 3, title);
    if (title[0] == 0) {
        std::fputs("Orvalis: the framework's string lists are missing\n", stderr);
        return 1;
    }
    std::printf("Orvalis %s\n", CPPStringToUtf8(title).c_str());
    return 0;
}
