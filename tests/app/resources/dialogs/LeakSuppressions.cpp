// fontconfig, which the Qt widgets load, keeps a few blocks for the whole
// process and never frees them; the leak checker is told so here, for this
// test program only.

#include "system/Visibility.h"

extern "C" ORV_EXPORTED const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}
