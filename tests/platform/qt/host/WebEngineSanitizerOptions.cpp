// QtWebEngine's Chromium frees some of its objects through a base of another
// size (inside libQt6WebEngineCore, not in our code), which the address
// checker reports as a new/delete size mismatch and aborts on. That one
// check is off for this test program; every other check stays on.

#include "system/Visibility.h"

extern "C" ORV_EXPORTED const char* __asan_default_options()
{
    return "new_delete_type_mismatch=0";
}
