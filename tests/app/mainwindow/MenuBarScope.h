#pragma once
// A recording menu bar host, a table of menu descriptions and a menu bar,
// installed as the program's for the scope's life and put back after it;
// the ids of the bar's menus and the titles of a menu's items.

#include "framework/core/CPBridge.h"
#include "framework/core/CPMenuBar.h"
#include "framework/core/CPMenuDescription.h"
#include "tests/framework/core/CPRecordingMenuBarHost.h"

#include <string>
#include <utility>
#include <vector>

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

// The ids of the menus on the bar, in order.
inline std::vector<long> MenuIDs(CPMenuBar& bar)
{
    std::vector<long> ids;
    for (int n = 1; n <= bar.GetNbOfMenus(); ++n) {
        long ref = 0;
        if (bar.GetNthMenu(n, &ref))
            ids.push_back(bar.GetMenuID(ref));
    }
    return ids;
}

// The titles of a menu's items.
inline std::vector<std::string> ItemsOf(CPMenuBar& bar, long menuID)
{
    std::vector<std::string> items;
    long ref = 0;
    if (!bar.GetMenuByID(menuID, &ref))
        return items;
    for (int n = 1; n <= bar.GetNbOfMenuItems(ref); ++n) {
        unsigned char title[256] = {0};
        bar.GetMenuItemName(ref, n, title);
        items.push_back(CPPStringToUtf8(title));
    }
    return items;
}
