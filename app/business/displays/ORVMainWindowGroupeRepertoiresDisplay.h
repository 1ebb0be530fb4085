#pragma once
// The group's directories (1910) in a main window: the strip and the list
// of its links to outside address books, the list's menu "Répertoires" and
// the reference lists' edit items. A directory has no operations: no lower
// pane, no detail, nothing kept in the group; coming back restores the
// list's scroll position and selection.

#include "app/business/parties/ORVUserListeRepertoires.h"
#include "app/group/window/ORVMainWindowGroupeListeDisplays.h"

class ORVMainWindowRegistry;

class ORVMainWindowGroupeRepertoiresDisplay
    : public ORVMainWindowGroupeListeDisplay_T<ORVUserListeRepertoires, ORVUserDataViewer> {
public:
    static constexpr short kDisplayID = 1910;
    static constexpr unsigned long kDetailCommand = 9050;

    ORVMainWindowGroupeRepertoiresDisplay(ORVMainWindow* window, short documentID, short displayID,
                                          CPContainerView* container, ORVUserPreferences& group);

    // "Détail" stays disabled: the list gives no detail of a directory.
    bool GetCommandState(unsigned long command, bool* enabled, bool* marked) override;
    bool DoCommand(unsigned long command) override;
};

void ORVRegisterGroupeRepertoiresDisplay(ORVMainWindowRegistry& registry);
