// fontconfig, the PDF library inside QtPdf and the Chromium inside
// QtWebEngine keep a few blocks for the whole process and never free them,
// and so do the D-Bus library the X platform's theme and accessibility talk
// through and Mesa's OpenGL drivers, which the X platform's contexts load;
// the leak checker is told so here, for this test program only. The
// drivers are unloaded as the process ends, before the leak check, whose
// report would then name no library: they are kept loaded to the end.

#include "system/Visibility.h"

#include <QCoreApplication>
#include <QObject>

#include <dlfcn.h>
#include <link.h>

#include <cstring>

extern "C" ORV_EXPORTED const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\nleak:libQt6Pdf.so\nleak:libQt6WebEngineCore.so\nleak:libdbus-1.so\n"
           "leak:_dri.so\nleak:libGLX_mesa.so\n";
}

namespace {

void KeepDrawingDriversLoaded()
{
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            const char* name = info->dlpi_name;
            if (name != nullptr && (std::strstr(name, "_dri.so") || std::strstr(name, "libGLX_mesa.so")))
                dlopen(name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
            return 0;
        },
        nullptr);
}

// Each run's application, as its loop ends: the drivers were loaded by
// then, and go with its windows.
void KeepDrawingDriversLoadedPastEachRun()
{
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, &KeepDrawingDriversLoaded);
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(KeepDrawingDriversLoadedPastEachRun)
