// This test program links the web library itself, to set its hosts' folders,
// and the host also loads the program's web module, made of the same
// objects: the module's references go to this program's copy (it lends the
// module its symbols), so the module's own copy is never used. The address
// checker sees the web view host's globals defined twice; that, and only
// that, is expected here.

#include "system/Visibility.h"

extern "C" ORV_EXPORTED const char* __asan_default_suppressions()
{
    return "odr_violation:QtWebViewHost\n";
}
