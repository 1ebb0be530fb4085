#pragma once
// The update of the group's exchange rates in a main window (display
// 1909): a web display whose page shows the rate pages the update visits,
// joined to the group's exchange-rate updater. Each visit opens the update
// assistant at once; "Suite" on the result assistant's last panel (done or
// error) shows the currencies list (1902), "Quitter" leaves the page as it
// is. Command 2021 is always enabled here and goes back to the currencies
// list. The display keeps no state; its name and menus are the display
// base's.

#include "app/displays/ORVMainWindowWebDisplay.h"
#include "app/group/assistants/ORVUserDevisesUpdater.h"
#include "app/mainwindow/ORVGroupeDisplayIDs.h"

class ORVUserPreferences;

class ORVMainWindowUpdateDevisesDisplay : public ORVMainWindowWebDisplay, public ORVUserDevisesUpdater {
public:
    static constexpr short kDisplayID = kORVGroupeUpdateDevisesDisplay;
    static constexpr short kDevisesDisplayID = kORVGroupePrefsDevisesDisplay;

    // A blank page under the navigation strip, then the update assistant.
    ORVMainWindowUpdateDevisesDisplay(ORVMainWindow* window, short documentID, short displayID,
                                      CPContainerView* container, ORVUserPreferences& group);

    bool GetCommandState(unsigned long command, bool* enabled, bool* marked) override;
    bool DoCommand(unsigned long command) override;
    // The result assistant left with "Suite": the currencies list replaces
    // the display. Anything else is the updater's.
    void DialogClosed(long id, ORVUserDevisesUpdateParams& params, bool ok) override;
};
