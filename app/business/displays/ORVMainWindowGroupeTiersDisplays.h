#pragma once
// The group's lists of third parties in a main window: every party (3051),
// the customers (3030, 3031, under the customers' bar) and the suppliers
// (3040, 3041, under the suppliers' bar) and the other parties (3057,
// 3058, under the other parties' bar). Each shows its strip and list
// over a lower pane that shows the operation lines of the one selected
// party in every member account, with a running balance, or a hint; the
// divider and lower pane are kept in the group under the list's window id.
// The customers' and suppliers' "Extrait de compte" shows the selected
// party's account statement in the list's place.

#include "app/business/parties/ORVUserListeTiers.h"
#include "app/group/window/ORVMainWindowGroupeListeDisplays.h"
#include "app/mainwindow/ORVGroupeDisplayIDs.h"

class ORVMainWindowRegistry;

class ORVMainWindowGroupeTiersDisplay : public ORVMainWindowGroupeListeWithSubViewDisplay_T<ORVUserListeAllTiers> {
public:
    ORVMainWindowGroupeTiersDisplay(ORVMainWindow* window, short documentID, short displayID,
                                    CPContainerView* container, ORVUserPreferences& group);

    ORVDetailFilter* GetFilter(short tiersID) override;
};

class ORVMainWindowGroupeClientsDisplay : public ORVMainWindowGroupeListeWithSubViewDisplay_T<ORVUserListeClients> {
public:
    static constexpr short kExtraitDisplay = kORVGroupeCompteClientDisplay;

    ORVMainWindowGroupeClientsDisplay(ORVMainWindow* window, short documentID, short displayID,
                                      CPContainerView* container, ORVUserPreferences& group);

    ORVDetailFilter* GetFilter(short tiersID) override;
    // The customer of that data index becomes the window's current id and
    // its statement shows at the window's next idle time.
    void DoOpenExtraitCompte(unsigned int index) override;
};

class ORVMainWindowGroupeFournisseursDisplay
    : public ORVMainWindowGroupeListeWithSubViewDisplay_T<ORVUserListeFournisseurs> {
public:
    static constexpr short kExtraitDisplay = kORVGroupeCompteFournisseurDisplay;

    ORVMainWindowGroupeFournisseursDisplay(ORVMainWindow* window, short documentID, short displayID,
                                           CPContainerView* container, ORVUserPreferences& group);

    ORVDetailFilter* GetFilter(short tiersID) override;
    void DoOpenExtraitCompte(unsigned int index) override;
};

// The other parties: no mail nor statement button, the edit items of the
// group's reference lists.
class ORVMainWindowGroupeAutresTiersDisplay
    : public ORVMainWindowGroupeListeWithSubViewDisplay_T<ORVUserListeAutresTiers> {
public:
    ORVMainWindowGroupeAutresTiersDisplay(ORVMainWindow* window, short documentID, short displayID,
                                          CPContainerView* container, ORVUserPreferences& group);

    ORVDetailFilter* GetFilter(short tiersID) override;
};

// The four lists' makers for their display ids.
void ORVRegisterGroupeTiersDisplays(ORVMainWindowRegistry& registry);
