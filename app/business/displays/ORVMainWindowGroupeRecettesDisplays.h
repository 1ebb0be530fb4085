#pragma once
// The group's receipt categories (3081, under the receipts' bar), expense
// categories (3091, under the expenses' bar) and deals (3061, under the
// deals' bar) in a main window: the list's strip and list over a lower
// pane that shows the operations of the one selected entry with a running
// balance, or a hint. A category's operations are those of the business
// members (every member opened first); a deal's those of the members that
// follow the deals, which alone are opened. The divider and lower pane are
// kept in the group under the list's window id (1046, 1047, 1037).

#include "app/business/parties/ORVUserAffairesListe.h"
#include "app/group/lists/ORVUserCategoriesListe.h"
#include "app/group/window/ORVMainWindowGroupeListeDisplays.h"
#include "app/mainwindow/ORVGroupeDisplayIDs.h"

class ORVMainWindowRegistry;

class ORVMainWindowGroupeRecettesDisplay
    : public ORVMainWindowGroupeListeDisplay_T<ORVUserListeRecettes, ORVUserListeRecettes> {
public:
    static constexpr short kDisplayID = kORVGroupeListeRecettesDisplay;

    ORVMainWindowGroupeRecettesDisplay(ORVMainWindow* window, short documentID, short displayID,
                                       CPContainerView* container, ORVUserPreferences& group);
};

class ORVMainWindowGroupeDepensesDisplay
    : public ORVMainWindowGroupeListeDisplay_T<ORVUserListeDepenses, ORVUserListeDepenses> {
public:
    static constexpr short kDisplayID = kORVGroupeListeDepensesDisplay;

    ORVMainWindowGroupeDepensesDisplay(ORVMainWindow* window, short documentID, short displayID,
                                       CPContainerView* container, ORVUserPreferences& group);
};

class ORVMainWindowGroupeAffairesDisplay
    : public ORVMainWindowGroupeListeDisplay_T<ORVUserAffairesListe, ORVUserAffairesListe> {
public:
    static constexpr short kDisplayID = kORVGroupeListeAffairesDisplay;

    ORVMainWindowGroupeAffairesDisplay(ORVMainWindow* window, short documentID, short displayID,
                                       CPContainerView* container, ORVUserPreferences& group);
};

// The three lists' makers for their display ids.
void ORVRegisterGroupeRecettesDisplays(ORVMainWindowRegistry& registry);
