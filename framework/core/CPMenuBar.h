#pragma once
// The application's menu bar as the framework sees it. The menus live in the
// platform host, which the widget layer installs at start-up; the menu bar
// keeps no data and forwards to it. Positions of items are 1-based; titles
// are length-prefixed Mac Roman texts.

class CPMenuBarHost {
public:
    virtual ~CPMenuBarHost() = default;
    virtual bool FindMenuItem(unsigned long command, long* menu, int* item) = 0;
    virtual bool GetMenuItemName(long menu, int item, unsigned char* out) = 0;
    virtual bool SetMenuItemName(long menu, int item, const unsigned char* name) = 0;
};

// Installs `host` (not owned; null removes it) and returns the previous one.
CPMenuBarHost* CPSetMenuBarHost(CPMenuBarHost* host);

class CPMenuBar {
public:
    CPMenuBar() = default;
    virtual ~CPMenuBar() = default;

    // The first item, menu by menu in order, that carries the command: its
    // menu and position. False when no menu has it (or no host is installed).
    bool FindMenuItem(unsigned long command, long* menu, int* item);
    // Copies the item's title into `out` (256 bytes); false when there is no
    // such item.
    bool GetMenuItemName(long menu, int item, unsigned char* out);
    // False when there is no such item.
    bool SetMenuItemName(long menu, int item, const unsigned char* name);
};

// The application's one menu bar, made at start-up; null before and in tests
// that need none.
extern CPMenuBar* gMenuBar;
