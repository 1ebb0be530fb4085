#pragma once
// What the display tests share.

#include "framework/core/CPBridge.h"
#include "framework/core/CPGeometry.h"
#include "framework/ui/CPPaneHost.h"
#include "tests/framework/ui/CPRecordingControlHosts.h"
#include "tests/framework/ui/CPRecordingHosts.h"

#include <list>
#include <memory>
#include <string>
#include <vector>

// A rectangle as its top, left, bottom and right, for comparisons.
inline std::vector<short> RectSides(const Rect& r)
{
    return {r.top, r.left, r.bottom, r.right};
}

// A platform frame as its x, y, width and height.
inline std::vector<double> FrameSides(const CPHostRect& r)
{
    return {r.x, r.y, r.width, r.height};
}

// Menus keep their items once closed, and show the choice set beforehand
// (1-based, with a sub-menu item; 0 dismisses).
class KeptMenuHosts : public CPRecordingHostFactory {
public:
    using CPRecordingHostFactory::MakeMenuHost;
    std::unique_ptr<CPMenuHost> MakeMenuHost(CPMenu& menu) override
    {
        CPRecordingPlatformMenu& items = kept.emplace_back();
        auto host = std::make_unique<CPRecordingMenuHost>(menu, items);
        host->SetAutoenablesItems(false);
        host->ChooseOnDisplay(nextChoice, nextSubChoice);
        return host;
    }
    // The items of a menu, separators as "-".
    static std::vector<std::string> Titles(const CPRecordingPlatformMenu& menu)
    {
        std::vector<std::string> titles;
        for (const CPRecordingPlatformMenu::Item& item : menu.items)
        {
            unsigned char text[256] = {static_cast<unsigned char>(item.title.size())};
            item.title.copy(reinterpret_cast<char*>(text + 1), 255);
            titles.push_back(item.separator ? "-" : CPPStringToUtf8(text));
        }
        return titles;
    }
    int nextChoice = 0;
    int nextSubChoice = 0;
    std::list<CPRecordingPlatformMenu> kept;
};
