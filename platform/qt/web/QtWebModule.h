#pragma once
// The entry of the web module (liborvalis_web.so, built from this folder):
// the web engine is mapped only when the first web pane is made, by the
// host factory loading the module (system/Modules.h) and calling this entry.

#include "framework/ui/CPPaneHost.h"
#include "system/Visibility.h"

class CPWebView;

extern "C" {
// A new host of the web pane (owned by the caller); throws what the host's
// construction throws.
ORV_EXPORTED CPWebViewHost* ORVMakeWebViewHost(CPWebView& pane, const CPHostRect& frame);
}

using QtMakeWebViewHostEntry = CPWebViewHost* (*)(CPWebView& pane, const CPHostRect& frame);
inline constexpr const char* kMakeWebViewHostEntry = "ORVMakeWebViewHost";
