#pragma once
// The group's outstanding amounts in a main window: the planned lines of
// the business members whose category is a receipt category (3086) or an
// expense category (3096), or whose third party is a customer (3033) or a
// supplier (3043). Each is a live group detail under a strip of four
// (notes, enclosures, then on the right the display currency and the
// original columns), its status line in the window's bottom band, with
// the detail's menus; coming back restores its columns, scroll position,
// selection and a search it showed. "Voir dans la Liste" shows the line in
// its account's register in the same window.

#include "app/group/window/ORVMainWindowGroupeDetailDisplay.h"
#include "app/mainwindow/ORVGroupeDisplayIDs.h"

class ORVMainWindowRegistry;

class ORVMainWindowGroupeEncoursDisplay : public ORVMainWindowGroupeDetailDisplay {
public:
    static constexpr short kRecettesDisplay = kORVGroupeEncoursRecettesDisplay;
    static constexpr short kDepensesDisplay = kORVGroupeEncoursDepensesDisplay;
    static constexpr short kClientsDisplay = kORVGroupeEncoursClientsDisplay;
    static constexpr short kFournisseursDisplay = kORVGroupeEncoursFournisseursDisplay;

    // Over the outstanding filter of `displayID`, one of the four above.
    ORVMainWindowGroupeEncoursDisplay(ORVMainWindow* window, short documentID, short displayID,
                                      CPContainerView* container, ORVUserPreferences& group);

    // No search of their own to start with: "Nouvelle recherche" and
    // "Nouvelle fenêtre" are the detail's to answer.
    bool GetCommandState(unsigned long command, bool* enabled, bool* marked) override;
    bool DoCommand(unsigned long command) override;
    // The detail as it loaded, without asking for criteria.
    void DefaultState() override {}
};

void ORVRegisterGroupeEncoursDisplays(ORVMainWindowRegistry& registry);
