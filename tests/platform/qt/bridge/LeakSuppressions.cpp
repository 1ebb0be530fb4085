// The PDF library inside QtPdf, the Chromium inside QtWebEngine and
// fontconfig keep a few blocks for the whole process and never free them;
// the leak checker is told so here, for this test program only.

#include "system/Visibility.h"

extern "C" ORV_EXPORTED const char* __lsan_default_suppressions()
{
    return "leak:libQt6Pdf.so\nleak:libfontconfig.so\nleak:libQt6WebEngineCore.so\n";
}
