#pragma once
// The account statement of one customer (3034) or one supplier (3044) as a
// print preview in the main window, under the preview's toolbar. The party
// shown is, in this order: the window's pending current id (left by the
// customers' or suppliers' list, read once), the party of the display's
// saved state, or the user's choice in the chooser, which "Réglages" (941)
// opens again at any time. Showing a party opens every member account and
// paginates the statement anew, from page 1.

#include "app/business/displays/ORVMainWindowGroupePrintPreviewDisplay.h"
#include "app/business/parties/ORVCompteTiersReport.h"
#include "app/mainwindow/ORVGroupeDisplayIDs.h"

class ORVMainWindowRegistry;

// The twins' one body; R is the customer or the supplier statement.
template <class R>
class ORVMainWindowGroupeCompteTiersDisplay_T : public ORVMainWindowGroupePrintPreviewDisplay_T<R> {
public:
    void AddToolbarItems(CPViewToolbarView& toolbar) override;
    // The chooser of the parties of the display's kind, on the party shown;
    // a confirmed choice shows the party (again), a cancel changes nothing.
    void DisplaySetupAssistant() override;
    void DefaultState() override;
    // The saved zoom stays; the page gives way to page 1 once a party shows.
    void SetState(ORVDisplayState& state) override;
    // Marked with the party shown, also when none is.
    ORVDisplayState* GetState() override;

protected:
    ORVMainWindowGroupeCompteTiersDisplay_T(ORVMainWindow* window, short documentID, short displayID,
                                            CPContainerView* parentView, ORVUserPreferences* group,
                                            const CPString& title);

private:
    void ShowTiers(CPResID tiers);
    // True when the window had a pending id, which is then shown.
    bool ShowPendingTiers();

    ORVUserPreferences* mGroup;  // not owned
};

class ORVMainWindowGroupeCompteClientDisplay : public ORVMainWindowGroupeCompteTiersDisplay_T<ORVCompteClientReport> {
public:
    static constexpr short kDisplayID = kORVGroupeCompteClientDisplay;
    ORVMainWindowGroupeCompteClientDisplay(ORVMainWindow* window, short documentID, short displayID,
                                           CPContainerView* parentView, ORVUserPreferences* group);
};

class ORVMainWindowGroupeCompteFournisseurDisplay
    : public ORVMainWindowGroupeCompteTiersDisplay_T<ORVCompteFournisseurReport> {
public:
    static constexpr short kDisplayID = kORVGroupeCompteFournisseurDisplay;
    ORVMainWindowGroupeCompteFournisseurDisplay(ORVMainWindow* window, short documentID, short displayID,
                                                CPContainerView* parentView, ORVUserPreferences* group);
};

// The two statements' makers for their display ids.
void ORVRegisterGroupeCompteTiersDisplays(ORVMainWindowRegistry& registry);
