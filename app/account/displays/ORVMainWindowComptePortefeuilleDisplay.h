#pragma once
// The securities portfolio of an account in a main window ("Portefeuille",
// display 2400): the portfolio's table over half of the display, under an
// in-view toolbar (quote update, period, period dates, currency, table
// sizes), and below a lower pane that follows the table's selection: the
// operations behind a quantity or total cell, the quote page of the
// selected security, or a message. The object is at once the account's
// portfolio module, the display and the table's cell viewer.
//
// The account's settings command of the portfolio ("Titres…") shows the
// account's securities list (display 2401) in the same window instead.

#include "app/account/displays/ORVMainWindowCompteTableDisplay.h"
#include "app/account/treasury/ORVCompteTitres.h"

#include <memory>

class CPImageButton;
class ORVMainWindowWebDisplay;

class ORVMainWindowComptePortefeuilleDisplay : public ORVMainWindowCompteTableDisplay_T<ORVCompteTitres> {
public:
    static constexpr short kDisplayID = 2400;
    // The hint of the lower pane, two lines.
    static constexpr const char* kHint = "Cliquez sur une ligne de titre\rpour afficher le cours sur Internet.";

    ORVMainWindowComptePortefeuilleDisplay(ORVMainWindow* window, short documentID, short displayID,
                                           CPContainerView* container, ORVCompte* account);

    // The quote update, the period control, the period's dates, then on
    // the right the currency and the table's sizes.
    void AddToolbarItems(CPViewToolbarView& toolbar) override;
    // By the selected cell's column: the message for the prices and the
    // realised gains, the quote page for the quote, the valuation and the
    // latent gains, the operations behind the quantities and totals; a
    // header's view for a selected header; else the message.
    ORVMainWindowDisplay* MakeSubView(short subViewID, CPContainerView& container) override;
    // The selected security's quote page, or the message without one.
    bool ViewHeader(CPPlateformWindowOwnerSupervisor& supervisor, CPTableView& table, CPTableHeaderKind kind,
                    CPGraphicType type, unsigned char* name, ORVWindowPosSet& positions) override;
    // A double click on a header edits the selected security; false with
    // none.
    bool OpenHeader(CPPlateformWindowOwnerSupervisor& supervisor, CPTableView& table, CPTableHeaderKind kind,
                    CPGraphicType type, unsigned char* name, ORVWindowPosSet& positions) override;
    // The operations behind a cell: in the lower pane while it is being
    // built, else in a detail window of their own that goes with the
    // display.
    void MakeDetail(ORVDetailFilter* filter) override;
    // "Titres…": the account's securities list in this window; nothing for
    // an account the group or the window does not list.
    void DoCmdTitres() override;
    // Replaces the lower pane's content by a web page of the selected
    // security's information.
    virtual void DisplayTitreInfos();

    CPImageButton* GetUpdateButton() const { return mUpdateButton; }
    ORVPeriodSegmentedControl* GetPeriodControl() const { return mPeriodControl; }
    ORVDevisesPopUpButton* GetDevisesPopUp() const { return mDevises; }

protected:
    void InitModule(CPWindow* window) override { ICompteTitres(window); }

private:
    // An empty web page with its navigation toolbar in `container`.
    std::unique_ptr<ORVMainWindowWebDisplay> MakeWebDisplay(CPContainerView& container);
    // The selected security's information page there; nothing without one.
    void ShowSelectedTitreInfos(ORVMainWindowWebDisplay& web);
    // The selected security's quote page, else the hint.
    ORVMainWindowDisplay* MakeQuoteDisplay(CPContainerView& container);
    ORVMainWindowDisplay* MakeHint(CPContainerView& container);

    CPImageButton* mUpdateButton = nullptr;  // the toolbar's
};
