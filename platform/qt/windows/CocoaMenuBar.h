#pragma once
// The Qt host of the application's menu bar (for the sources and tests of
// platform/qt): the one registry of menus and their items, which the
// framework's CPMenuBar builds and changes.
//
// Menus are known by reference and id. It starts with menus 1 "Fichier",
// 2 "Édition", 3 "Fenêtres" and 4 "Aide" (references 1 to 4); every menu
// added takes the next reference, never given again; the k-th sub-menu of
// the menu with reference r takes r * 100 + k, k counting from 1 again once
// the menu is cleared (its sub-menus go with its items). A number that a
// menu of any level holds is skipped: no two menus share one. An item
// carries its command as tag, its key lower-cased and a modifier mask:
// Command 0x100 is Ctrl, Shift 0x200 Shift, Option 0x800 Alt, Control
// 0x1000 Meta.
//
// Linux has no menu bar of the whole screen: every document window carries
// a QMenuBar showing these same menus (the popup menus and items are shared
// by all of them). A menu without items is not shown. Items are validated
// by the command route when their menu opens and before their shortcut
// runs, and chosen items run through it: the active window's owner when it
// knows the command, else the application's fallback (QtApplicationMenu.h).
// The application items of QtApplicationMenu.h sit below the items of menus
// 1, 2 and 4; clearing a menu leaves them.
//
// The constructor makes the new menu bar the shared one and the destructor
// undoes it; installing it into the framework (CPSetMenuBarHost) is its
// owner's part (the program's wiring does both at start-up). Main thread only.

#include "framework/core/CPMenuBar.h"
#include "platform/qt/windows/QtApplicationMenu.h"

#include <memory>
#include <string>

class QAction;
class QMainWindow;
class QMenu;
class QMenuBar;
class QString;

class CocoaMenuBar final : public CPMenuBarHost {
public:
    CocoaMenuBar();
    ~CocoaMenuBar() override;
    CocoaMenuBar(const CocoaMenuBar&) = delete;
    CocoaMenuBar& operator=(const CocoaMenuBar&) = delete;

    // The menu bar that document windows show; null when there is none.
    static CocoaMenuBar* Shared();

    // Gives the window a menu bar of its own showing these menus.
    QMenuBar* AttachTo(QMainWindow& window);

    // The popup of a menu at any level, null when the reference names none.
    QMenu* Menu(long ref) const;
    // The action of an item (1-based), null when there is none.
    QAction* ItemAction(long ref, int item) const;
    QAction* ApplicationItem(QtApplicationAction action) const;
    // What opening the menu does: its items take their states from the
    // command route.
    void ValidateMenu(long ref);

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
    struct State;
    std::unique_ptr<State> mState;
};
