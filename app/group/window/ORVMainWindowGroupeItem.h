#pragma once
// The open group's entries in the displays column of a main window: the
// sections "Comptes", "Facturation", "Site marchand" (while the web shop
// link is on), "Activité", "Tiers", "Déclaration", "Impressions" and
// "Paramètres du groupe" with their displays, the sections left open kept
// in the group, and the choice of the group display that matches the one
// the window was on.

#include "app/mainwindow/ORVMainWindowItems.h"

#include <vector>

class ORVUserPreferences;

class ORVMainWindowGroupeItem : public ORVMainWindowDocumentItem {
public:
    // The group's preferences array of the open sections.
    static constexpr short kOutlineStateID = 10039;

    // Listens to the group, which tells when it closes.
    ORVMainWindowGroupeItem(ORVMainWindow& window, ORVMainWindowDisplayView& displays, ORVUserPreferences* group);
    ~ORVMainWindowGroupeItem() override;

    // Adds the rows, "Comptes" open and the settings as the window left
    // them unless the group kept its open sections, then shows the group
    // display matching the one the window was on (forced).
    void Install(bool selectDisplay, short previousDocumentID, short previousDisplayID) override;
    // Keeps the open sections in the group (unless it closed), then
    // removes the rows.
    void Uninstall() override;
    // 1301 selects the entry `selectID` when there is one.
    void RefreshSubDisplayList(short displayID, short selectID) override;
    // The group closing ('USER' 1): the open sections are kept once, and
    // the group forgotten.
    void ListenTo(CPBroadcaster* from, unsigned int message, unsigned int code, void* data) override;

    // The group display shown for what the window showed before.
    static short FirstDisplay(short previousDocumentID, short previousDisplayID);
    ORVUserPreferences* GetGroupe() const { return mGroupe; }

private:
    void SaveState();
    void RemoveRows();

    ORVUserPreferences* mGroupe;
    // The top-level rows Install added, as it added them: each section's
    // spacer and group row, whichever sections the group shows.
    std::vector<long> mRows;
    long mComptesGroup = 0;
    long mSettingsGroup = 0;
    long mComptesEntry = 0;
};
