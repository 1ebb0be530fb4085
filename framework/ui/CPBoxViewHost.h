#pragma once
// The host of one kind of pane (see framework/ui/CPPaneHost.h for what
// every host is and does).

#include "framework/ui/CPPaneHost.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// A titled box whose content view receives the sub-panes. Types 0 and 1 make
// a primary box, 2 a secondary one, other values the platform's default.
class CPBoxViewHost : public CPPaneHost {
public:
    // Mac Roman; an empty title shows none.
    virtual void SetTitle(const std::string& title) = 0;
    virtual void SetFontSize(int size) = 0;
};
