#pragma once
// A recording menu bar host, a table of menu descriptions and a menu bar,
// installed as the program's for the scope's life and put back after it.

#include "framework/core/CPMenuBar.h"
#include "framework/core/CPMenuDescription.h"
#include "tests/framework/core/CPRecordingMenuBarHost.h"

#include <utility>

class MenuBarScope {
public:
    MenuBarScope()
        : mPreviousHost(CPSetMenuBarHost(&menus)),
          mPreviousProvider(CPSetMenuDescriptionProvider(&descriptions)),
          mPreviousBar(std::exchange(gMenuBar, &bar))
    {
    }
    ~MenuBarScope()
    {
        gMenuBar = mPreviousBar;
        CPSetMenuDescriptionProvider(mPreviousProvider);
        CPSetMenuBarHost(mPreviousHost);
    }
    MenuBarScope(const MenuBarScope&) = delete;
    MenuBarScope& operator=(const MenuBarScope&) = delete;

    CPRecordingMenuBarHost menus;
    CPMenuDescriptionTable descriptions;
    CPMenuBar bar;

private:
    CPMenuBarHost* mPreviousHost;
    CPMenuDescriptionProvider* mPreviousProvider;
    CPMenuBar* mPreviousBar;
};
