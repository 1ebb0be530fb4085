#pragma once
// The host of one kind of pane (see framework/ui/CPPaneHost.h for what
// every host is and does).

#include "framework/ui/CPPaneHost.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// A view that draws itself (CPView): the host draws it whole at every
// paint, passes clicks (kind 1 primary, 2 contextual), keys, cursor and help
// questions to it.
class CPCustomViewHost : public CPPaneHost {
public:
    // True: left clicks get the platform's own handling, not ClickInside.
    virtual void SetHandleMouseDown(bool flag) = 0;
};
