#pragma once
// The application's menu bar as the framework sees it. The menus live in the
// platform host, which the widget layer installs at start-up; the menu bar
// keeps no data and forwards to it, and reads the menu descriptions into
// its menus. Menus are named by the reference the host hands out when it
// adds them, or found by their id: 1 to 4 for the menus the program starts
// with, the number of the description they show for the others. A sub-menu
// of the menu with reference r gets id and reference r * 100 + k, k counting
// that menu's sub-menus from 1. Positions of items are 1-based; titles are
// length-prefixed Mac Roman texts.

class CPCommandHandler;
struct CPMenuDescription;

// What the menu bar forwards. Item positions are 1-based.
class CPMenuBarHost {
public:
    virtual ~CPMenuBarHost() = default;

    // The top-level menus.
    virtual int NumberOfMenus() = 0;
    // The reference of the menu at that 0-based position, 0 past the end.
    virtual long MenuAtIndex(int index) = 0;
    // The id of the top-level menu, 0 when the reference names none.
    virtual long GetMenuID(long ref) = 0;
    // The reference of the first top-level menu with that id, 0 when none.
    virtual long GetMenuRef(long id) = 0;
    // Appends a menu; returns its reference.
    virtual long AddMenu(const unsigned char* title, long id) = 0;
    // Inserts a menu just before the menu with id `beforeID`; returns its
    // reference, or 0 (nothing inserted) when no menu has that id.
    virtual long InsertMenu(const unsigned char* title, long id, long beforeID) = 0;
    // False when no top-level menu has that reference. Its sub-menus go too.
    virtual bool RemoveMenu(long ref) = 0;
    // Removes the items of a top-level menu; false when there is none.
    virtual bool ClearMenu(long ref) = 0;
    virtual bool SetMenuTitle(long ref, const unsigned char* title) = 0;
    // The menu's title in the menu bar, for menus that were added.
    virtual void SetMenuEnabled(long ref, bool enabled) = 0;
    // Appends to the menu (any level) an item opening a new, empty sub-menu;
    // returns the sub-menu's reference.
    virtual long AddSubMenu(long parent, const unsigned char* title) = 0;

    // Items of a menu at any level. A null title appends a separator. The
    // host lower-cases the key equivalent (0: none). Returns the new item's
    // position, -1 when the reference names no menu.
    virtual int AddMenuItem(long ref, const unsigned char* title, unsigned long command, unsigned char shortcut,
                            short modifiers) = 0;
    virtual void RemoveMenuItem(long ref, int item) = 0;
    // -1 when the reference names no menu.
    virtual int NumberOfMenuItems(long ref) = 0;
    // The position of the menu's first item with that command, 0 when none.
    virtual int FindMenuItem(long ref, unsigned long command) = 0;
    // The first item, menu by menu in order, that carries the command: its
    // menu and position. Sub-menus are not searched.
    virtual bool FindMenuItem(unsigned long command, long* menu, int* item) = 0;
    // Copies the item's title into `out` (256 bytes); false when there is no
    // such item.
    virtual bool GetMenuItemName(long menu, int item, unsigned char* out) = 0;
    // False when there is no such item.
    virtual bool SetMenuItemName(long menu, int item, const unsigned char* name) = 0;
    // Gives the item a new command and key equivalent (lower-cased).
    virtual void SetMenuItem(long ref, int item, unsigned long command, unsigned char shortcut, short modifiers) = 0;
    // Reads the item; a null output is skipped. False when there is no such
    // item.
    virtual bool GetMenuItem(long ref, int item, unsigned long* command, unsigned char* shortcut, short* modifiers) = 0;
    virtual void SetMenuItemEnabled(long ref, int item, bool enabled, bool checked) = 0;
};

// Installs `host` (not owned; null removes it) and returns the previous one.
CPMenuBarHost* CPSetMenuBarHost(CPMenuBarHost* host);
CPMenuBarHost* CPGetMenuBarHost();

// With no host installed every operation does nothing and reads answer
// "no such menu".
class CPMenuBar {
public:
    CPMenuBar() = default;
    virtual ~CPMenuBar() = default;

    int GetNbOfMenus();
    // The reference of the n-th menu (1-based), 0 when out of range; true.
    bool GetNthMenu(int n, long* ref);
    // 0 when the reference names no menu.
    long GetMenuID(long ref);
    // False (nothing written) when no menu has that id.
    bool GetMenuByID(long id, long* ref);

    // Appends an empty menu; returns its reference.
    long AddMenu(const unsigned char* title, long id);
    // Inserts an empty menu before the menu with id `beforeID`; returns its
    // reference, 0 (nothing inserted) when no menu has that id.
    long InsertMenu(const unsigned char* title, long id, long beforeID);
    // The same, titled and filled from the description.
    long InsertMenu(short description, long id, long beforeID);
    // The same from a description of the caller's making; its sub-menus are
    // filled from the descriptions they name.
    long InsertMenu(const CPMenuDescription& menu, long id, long beforeID);
    void RemoveMenu(long ref);
    // Removes every menu whose id is 128 or more.
    void ClearMenuBar();

    // The description's title; empty when there is no such description.
    void GetCocoaMenuTitle(short description, unsigned char* title);
    // Appends the description's items to the menu; sub-menus are filled from
    // their own descriptions, except one already being filled on the way
    // (a description naming itself), which stays empty.
    void LoadCocoaMenu(short description, long ref);
    // Empties the menu, then loads the description into it.
    void SetMenuItems(long ref, short description);
    void AddMenuItems(long ref, short description);
    void ClearMenu(long ref);
    void SetMenuEnabled(long ref, bool enabled);
    void SetMenuTitle(long ref, const unsigned char* title);
    // Appends an item opening a new, empty sub-menu; returns the sub-menu's
    // reference.
    long AddSubMenu(long ref, const unsigned char* title);
    // The same, filled from the description.
    long AddSubMenu(long ref, const unsigned char* title, short description);

    // An empty title appends a separator; shortcut 0 means no key
    // equivalent. Returns the new item's 0-based position, -1 when the
    // reference names no menu.
    int AddMenuItem(long ref, const unsigned char* title, unsigned long command, unsigned char shortcut,
                    short modifiers);
    void RemoveMenuItem(long ref, int n);
    // -1 when the reference names no menu.
    int GetNbOfMenuItems(long ref);
    bool FindMenuItem(long ref, unsigned long command, int* n);
    // Searches the menus in order, their own items, not their sub-menus.
    bool FindMenuItem(unsigned long command, long* ref, int* n);
    // Copies the item's title into `title` (256 bytes); false when there is
    // no such item.
    bool GetMenuItemName(long ref, int n, unsigned char* title);
    bool SetMenuItemName(long ref, int n, const unsigned char* title);
    void SetMenuItem(long ref, int n, unsigned long command, unsigned char shortcut, short modifiers);
    // A null output is skipped; nothing is written when there is no such item.
    void GetMenuItem(long ref, int n, unsigned long* command, unsigned char* shortcut, short* modifiers);
    void SetMenuItemEnabled(long ref, int n, bool enabled, bool checked);
    // Gives every item the handler knows its state; a menu with an enabled
    // item gets its title enabled (none is disabled here).
    void UpdateMenuItems(CPCommandHandler& handler);
};

// The application's one menu bar, made at start-up; null before and in tests
// that need none.
extern CPMenuBar* gMenuBar;
