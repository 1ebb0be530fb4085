#pragma once
// A menu bar host for tests: menus of items that carry a command and a title.

#include "tests/framework/core/CPRecordingMenuBarHost.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

class FakeMenuBarHost : public CPRecordingMenuBarHost {
public:
    struct Item {
        unsigned long command;
        std::string title;  // Mac Roman
    };

    // Installs the host and a menu bar for the scope.
    FakeMenuBarHost() : mPreviousHost(CPSetMenuBarHost(this)), mPreviousBar(gMenuBar) { gMenuBar = &mBar; }
    ~FakeMenuBarHost() override
    {
        CPSetMenuBarHost(mPreviousHost);
        gMenuBar = mPreviousBar;
    }

    std::vector<std::pair<long, std::vector<Item>>> menus;

    std::string Title(long menu, int item)
    {
        const Item* found = Find(menu, item);
        return found ? found->title : "<none>";
    }

    bool FindMenuItem(unsigned long command, long* menu, int* item) override
    {
        for (const auto& [id, items] : menus)
            for (size_t i = 0; i < items.size(); ++i)
                if (items[i].command == command) {
                    *menu = id;
                    *item = int(i) + 1;
                    return true;
                }
        return false;
    }

    bool GetMenuItemName(long menu, int item, unsigned char* out) override
    {
        Item* found = Find(menu, item);
        if (!found)
            return false;
        out[0] = static_cast<unsigned char>(found->title.size());
        found->title.copy(reinterpret_cast<char*>(out + 1), found->title.size());
        return true;
    }

    bool SetMenuItemName(long menu, int item, const unsigned char* name) override
    {
        Item* found = Find(menu, item);
        if (found)
            found->title.assign(reinterpret_cast<const char*>(name + 1), name[0]);
        return found != nullptr;
    }

private:
    Item* Find(long menu, int item)
    {
        for (auto& [id, items] : menus)
            if (id == menu && item >= 1 && item <= int(items.size()))
                return &items[item - 1];
        return nullptr;
    }

    CPMenuBar mBar;
    CPMenuBarHost* mPreviousHost;
    CPMenuBar* mPreviousBar;
};
