#pragma once
// The group's commands, one row each: the number its menus and displays
// send (named in ORVGroupCommands.h), when the group enables it, what the
// group runs, the line a menu of the group's bar takes from the row and how
// a main window showing the group routes it to one of the group's displays
// (named in ORVGroupeDisplayIDs.h). The group's own answers, the main
// window's group routing and the menus built from lines all read this one
// table: a command is added by adding its row.

#include <span>

class ORVUserPreferences;
struct CPMenuDescription;

// The menus of the bar the group window builds after "Groupe": the
// analyses of "Activité" (description 210) and the bookkeeping and VAT of
// "Comptabilité", which no description holds.
inline constexpr long kORVGroupeActiviteMenu = 210;
inline constexpr long kORVGroupeComptabiliteMenu = 1103;

// When the group enables a command.
enum class ORVGroupCommandRule : unsigned char {
    WindowOnly,  // not the group's: only a main window routes it
    Never,       // known, and left disabled
    Always,
    Tax,      // while the group keeps VAT
    NotEuro,  // while the reference currency is not the euro
};

// The line a command adds to a menu built from the table (after what that
// menu's description holds); menu 0 adds none.
struct ORVGroupMenuLine {
    long menu = 0;
    const char* title = nullptr;  // UTF-8
    char shortcut = 0;            // with the Command key; 0: none
    bool separatorBefore = false;
};

// How a main window showing the group answers a command.
enum class ORVGroupRouteKind : unsigned char {
    None,     // not the window's: the group answers it alone
    Select,   // executing it selects its display, a group open or not;
              // enabled with a group open while the display is built,
              // marked while it is selected
    State,    // the window gives its state (marked while its display is
              // selected, when it names one); the group runs it
    Swallow,  // reported executed, doing nothing; disabled
};

// What sets a route apart from the plain answers of its kind.
enum ORVGroupRouteFlag : unsigned char {
    // The window has no display of that number; it is selected all the same
    // (the window shows what it shows for an unknown number).
    kORVRouteNoDisplay = 1 << 0,
    // The state is the group's (Select and Swallow).
    kORVRouteNoState = 1 << 1,
    // While the display has no maker, the group answers it, state and run.
    kORVRouteGroupUntilBuilt = 1 << 2,
    // While the display has no maker, the window runs the row's handler on
    // the group straight and enables it with a group open: the displays
    // whose module hands no command on to the group would drop it.
    kORVRouteRunUntilBuilt = 1 << 3,
    // Enabled only while the group keeps VAT.
    kORVRouteNeedsTVA = 1 << 4,
    // State: enabled without a group open too.
    kORVRouteWithoutGroup = 1 << 5,
    // Select: enabled with a group open, its display built or not.
    kORVRouteEnabledUnbuilt = 1 << 6,
};

struct ORVGroupRoute {
    ORVGroupRouteKind kind = ORVGroupRouteKind::None;
    short display = 0;     // the display it selects or is marked on; 0: none
    short lastMarked = 0;  // when set, marked on display to lastMarked
    unsigned char flags = 0;
};

struct ORVGroupCommand {
    unsigned long command;
    ORVGroupCommandRule rule;
    void (*run)(ORVUserPreferences& group);  // null: the group runs nothing
    ORVGroupMenuLine line;
    ORVGroupRoute route;
};

// Every row, in the order of the numbers.
std::span<const ORVGroupCommand> ORVGroupCommandTable();
// The row of `command`, or null.
const ORVGroupCommand* ORVFindGroupCommand(unsigned long command);
// Adds to `menu` (after what it holds, renumbering its items) the lines the
// rows give for its id, in the order of the table: the menus "Groupe",
// "Activité" and "Comptabilité" of a main window take them.
void ORVAddGroupCommandLines(CPMenuDescription& menu);
