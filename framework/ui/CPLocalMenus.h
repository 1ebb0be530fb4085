#pragma once
// The default items of the program's local pop-up menus (menu numbers 13
// to 251), which the application knows and installs at start-up; tests
// install a table of their own. Without a source every menu is empty.

#include <functional>

// Item `item` (from 1) of local menu `menu` into `text` (length-prefixed,
// 256 bytes) and true; false when the menu has no such item. An empty text
// stands for a separator.
using CPLocalMenuItemSource = std::function<bool(short menu, short item, unsigned char* text)>;

// Installs the source (an empty one removes it) and answers the previous one.
CPLocalMenuItemSource CPSetLocalMenuItemSource(CPLocalMenuItemSource source);
// The installed source's answer; false without one.
bool CPGetLocalMenuItem(short menu, short item, unsigned char* text);
