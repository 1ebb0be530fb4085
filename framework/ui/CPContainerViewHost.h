#pragma once
// The host of one kind of pane (see framework/ui/CPPaneHost.h for what
// every host is and does).

#include "framework/ui/CPPaneHost.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// A view that only groups sub-panes; while its pane has a content cache it
// shows the cached image instead of its live content.
class CPContainerViewHost : public CPPaneHost {};
