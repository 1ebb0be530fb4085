#pragma once
// The constant form of the menu descriptions, written by generate_menus.py
// from data/menus.txt. A field that an item's kind does not hold stays 0 or
// empty. Titles are UTF-8.

#include <cstddef>
#include <cstdint>
#include <string_view>

enum class ORVMenuItemKind : unsigned char { Line, Separator, SubMenu, Entry };

struct ORVMenuItemData {
    ORVMenuItemKind kind = ORVMenuItemKind::Entry;
    std::string_view title;
    std::int32_t command = 0;
    std::string_view shortcut;  // one key or empty
    std::uint16_t modifier = 0;
    short menu = 0;  // the menu a sub-menu item opens
};

struct ORVMenuData {
    int number = 0;  // what the lookup takes
    std::string_view title;
    int id = 0;                              // the description's "id", the number but for a few menus
    int count = 0;                           // the description's "count", the item count but for a few menus
    const ORVMenuItemData* items = nullptr;  // first to last
    std::size_t itemCount = 0;
};

struct ORVMenuTable {
    const ORVMenuData* menus = nullptr;  // by ascending number
    std::size_t count = 0;
};

const ORVMenuTable& ORVMenuDescriptionTable();
