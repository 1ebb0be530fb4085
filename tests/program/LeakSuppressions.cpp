// fontconfig, the PDF library inside QtPdf and the Chromium inside
// QtWebEngine keep a few blocks for the whole process and never free them;
// the leak checker is told so here, for this test program only.

#include "system/Visibility.h"

extern "C" ORV_EXPORTED const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\nleak:libQt6Pdf.so\nleak:libQt6WebEngineCore.so\n";
}
