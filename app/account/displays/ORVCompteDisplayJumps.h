#pragma once
// The moves of the account displays to another display of an account: its
// document item selected in the main window, then the display. The window
// may delete the display that asks (it does so later): callers copy what
// they need first and touch nothing of themselves afterwards.

class CPWindow;
class ORVCompte;
class ORVMainWindow;

// Displays of the account's reference lists.
inline constexpr short kORVModesDisplay = 2905;
inline constexpr short kORVLibellesDisplay = 2910;

// Selects the account's document item, then display `displayID`; false when
// the group or the window does not know the account.
bool ORVShowCompteDisplay(ORVMainWindow& window, ORVCompte& compte, short displayID);
// The main window's window, null without a main window.
CPWindow* ORVDisplayWindowOf(ORVMainWindow* window);
// A display's menus: "Édition" (menu 2) filled from description
// `editItems`, then menu `menu` inserted before menu 3; its reference (0
// without a menu bar). The removal puts the plain "Édition" back and takes
// the menu out.
long ORVInsertDisplayMenus(short editItems, short menu);
void ORVRemoveDisplayMenus(long& menu);
