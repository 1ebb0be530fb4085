#pragma once
// The group's detail ("Détail", display 1500) and operation search
// ("Recherche d'opérations", 1501) in a main window: a group detail shown
// as a display (its strip, menus, state and register jumps), in the
// group's reference currency.

#include "app/details/ORVMainWindowDetailDisplay.h"
#include "app/group/window/ORVMainWindowGroupeDisplay.h"
#include "app/group/window/ORVUserDetail.h"
#include "app/mainwindow/ORVGroupeDisplayIDs.h"

class ORVMainWindowGroupeDetailDisplay
    : public ORVMainWindowDetailDisplay_T<ORVUserDetail, ORVMainWindowGroupeDisplay_T<ORVUserDetail>> {
public:
    static constexpr short kDisplayID = kORVGroupeDetailDisplay;
    static constexpr short kRegisterDisplay = 2001;

    // Over `filter`, owned when asked, in the group's reference currency.
    ORVMainWindowGroupeDetailDisplay(ORVMainWindow* window, short documentID, short displayID,
                                     CPContainerView* container, ORVUserPreferences& group, ORVDetailFilter& filter,
                                     bool ownsFilter,
                                     const char* newWindowHelp = "Ouvrir une nouvelle fenêtre de Détail");
};

// The same over whole operations, the search of the group.
class ORVMainWindowGroupeFindDisplay : public ORVMainWindowGroupeDetailDisplay {
public:
    static constexpr short kDisplayID = kORVGroupeFindDisplay;

    ORVMainWindowGroupeFindDisplay(ORVMainWindow* window, short documentID, short displayID, CPContainerView* container,
                                   ORVUserPreferences& group, ORVDetailFilter& filter, bool ownsFilter);
};
