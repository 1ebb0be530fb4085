#pragma once
// A menu bar host that keeps its menus in memory, for tests without a
// window system. It numbers menus as the platform host does: it starts with
// menus 1 "Fichier", 2 "Édition", 3 "Fenêtres" and 4 "Aide" (references 1
// to 4, no menu-bar item of their own); added menus take the next reference,
// never reused; sub-menus of the menu with reference r take r * 100 + k,
// k from 1 again once the menu is cleared; a number a live menu of any level
// holds is skipped. Key
// equivalents are kept lower-cased. It does not install itself: a test calls
// CPSetMenuBarHost and puts the previous host back.

#include "framework/core/CPMenuBar.h"

#include <string>
#include <vector>

class CPRecordingMenuBarHost : public CPMenuBarHost {
public:
    struct Item {
        std::string title;  // Mac Roman
        unsigned long command = 0;
        unsigned char shortcut = 0;
        short modifiers = 0;
        bool separator = false;
        long subMenu = 0;  // the reference of the sub-menu it opens
        bool enabled = true;
        bool checked = false;
    };
    struct Menu {
        long id = 0;
        long ref = 0;
        std::string title;  // Mac Roman
        bool enabled = true;
        bool hasBarItem = false;
        std::vector<Item> items;
        std::vector<Menu> subMenus;
    };

    CPRecordingMenuBarHost();

    // The ids of the top-level menus, in order.
    std::vector<long> MenuIds() const;
    // The menu with that reference at any level, null when none.
    const Menu* Find(long ref) const;
    // The commands of the menu's items in order (0 for separators and
    // sub-menu items); empty when there is no such menu.
    std::vector<unsigned long> Commands(long ref) const;
    // How many items and sub-menus the host has made so far.
    int ItemsMade() const { return mItemsMade; }

    int NumberOfMenus() override;
    long MenuAtIndex(int index) override;
    long GetMenuID(long ref) override;
    long GetMenuRef(long id) override;
    long AddMenu(const unsigned char* title, long id) override;
    long InsertMenu(const unsigned char* title, long id, long beforeID) override;
    bool RemoveMenu(long ref) override;
    bool ClearMenu(long ref) override;
    bool SetMenuTitle(long ref, const unsigned char* title) override;
    void SetMenuEnabled(long ref, bool enabled) override;
    long AddSubMenu(long parent, const unsigned char* title) override;
    int AddMenuItem(long ref, const unsigned char* title, unsigned long command, unsigned char shortcut,
                    short modifiers) override;
    void RemoveMenuItem(long ref, int item) override;
    int NumberOfMenuItems(long ref) override;
    int FindMenuItem(long ref, unsigned long command) override;
    bool FindMenuItem(unsigned long command, long* menu, int* item) override;
    bool GetMenuItemName(long menu, int item, unsigned char* out) override;
    bool SetMenuItemName(long menu, int item, const unsigned char* name) override;
    void SetMenuItem(long ref, int item, unsigned long command, unsigned char shortcut, short modifiers) override;
    bool GetMenuItem(long ref, int item, unsigned long* command, unsigned char* shortcut, short* modifiers) override;
    void SetMenuItemEnabled(long ref, int item, bool enabled, bool checked) override;

private:
    Menu* FindMenu(long ref);
    Item* FindItem(long ref, int item);
    int TopIndex(long ref) const;

    std::vector<Menu> mMenus;
    // The first number from `from` on that no menu of any level holds, and
    // the number of a new top-level menu, as the platform host gives them.
    long FreeRef(long from) const;
    long NextRef();

    long mLastRef = 4;
    int mItemsMade = 0;
};
