#pragma once
// The group's business dashboard in a main window (display 3107, under the
// result section's bar): the strip (the lines modes, the period, its text,
// the currency and the table's sizes) over the dashboard's table, and below
// it the selection's detail, chart or the hint. Its menu "Suivi" stands
// before menu 3 and menu 2 holds the dashboard's edit items. An invoice
// figure opened from the table shows those invoices in the invoices display
// of the same window.

#include "app/business/vat/ORVProUserTdB.h"
#include "app/business/displays/ORVMainWindowGroupeBusinessTableDisplay.h"
#include "app/mainwindow/ORVGroupeDisplayIDs.h"

class ORVMainWindowRegistry;

class ORVMainWindowGroupeTableauDeBordDisplay : public ORVMainWindowGroupeBusinessTableDisplay_T<ORVUserTdB> {
public:
    static constexpr short kDisplayID = kORVGroupeTdBDisplay;
    static constexpr short kFacturesDisplayID = kORVGroupeFacturesDisplay;

    ORVMainWindowGroupeTableauDeBordDisplay(ORVMainWindow* window, short documentID, short displayID,
                                            CPContainerView* container, ORVUserPreferences& group);

    // The settings of the window's invoices display, which the window then
    // selects at its next idle time; no invoices window opens.
    void ShowFactures(EtatFacture kind, bool fromDevis, bool unpaid, bool overdue, short article, short client,
                      bool byMonth, unsigned short firstYear, unsigned short firstMonth, unsigned short lastYear,
                      unsigned short lastMonth) override;

protected:
    void InitModule(CPWindow* window) override { IUserTdB(window); }
};

// The dashboard's maker for its display id.
void ORVRegisterGroupeTableauDeBordDisplay(ORVMainWindowRegistry& registry);
