#pragma once
// The group's sales in a main window, under the sales' bar: by article
// (3020, 3021: command 2024) and by customer (3022: command 2030). Each
// shows its strip (amounts or quantities, the years shown, the period,
// its text, the display currency, the table's sizes) over the sales
// table, and puts "Ventes" before menu 3. A segment's command goes
// straight to the model; both mode controls follow whatever mode the
// model settles on. Opening a cell shows the invoices behind it in the
// main window's invoices display. One template is the twins' body.

#include <memory>

#include "app/business/invoicing/ORVUserVentes.h"
#include "app/group/window/ORVMainWindowGroupeDisplay.h"
#include "app/mainwindow/ORVGroupeDisplayIDs.h"
#include "framework/ui/CPButtons.h"

class CPContainerView;
class CPMainWindowPeriodStaticText;
class CPMenuControlController;
class CPViewToolbarView;
class ORVDevisesPopUpButton;
class ORVMainWindowRegistry;
class ORVPeriodSegmentedControl;
class ORVTableView;

// "M", "Q" and "M/Q" (7000 to 7002), 150 pixels wide.
class ORVVentesLinesMQSegmentedControl : public CPSegmentedControl {
public:
    // One segment selected, plain style, whatever is asked.
    ORVVentesLinesMQSegmentedControl(CPCommandHandler* handler, CPBroadcaster* broadcaster, CPPaneContainer* window,
                                     CPPane* parent, unsigned int paneId, long left, long top, long width,
                                     long height, long resizing, CPSegmentedControlSelectionMode mode,
                                     CPSegmentedControlStyle segmentStyle, CPControlStyle style);
    // The segment of display mode 1 to 7; nothing for another.
    void SelectDisplay(short mode);
};

// "N", "N/N-1" and "N/N-2" (9100, 9103, 9104), 150 pixels wide.
class ORVVentesLinesPeriodSegmentedControl : public CPSegmentedControl {
public:
    ORVVentesLinesPeriodSegmentedControl(CPCommandHandler* handler, CPBroadcaster* broadcaster,
                                         CPPaneContainer* window, CPPane* parent, unsigned int paneId, long left,
                                         long top, long width, long height, long resizing,
                                         CPSegmentedControlSelectionMode mode, CPSegmentedControlStyle segmentStyle,
                                         CPControlStyle style);
    void SelectDisplay(short mode);
};

// M is the sales model (by article or by customer), the same object.
template <class M>
class ORVMainWindowGroupeVentesDisplay_T : public M, public ORVMainWindowGroupeDisplay_T<M> {
public:
    // The model registered in the group; the window owns the display.
    ORVMainWindowGroupeVentesDisplay_T(ORVMainWindow* window, short documentID, short displayID,
                                       CPContainerView* container, ORVUserPreferences& group);
    // The table, the strip and the content container go before the model.
    ~ORVMainWindowGroupeVentesDisplay_T() override;

    using ORVMainWindowGroupeDisplay_T<M>::GetCommandState;
    using ORVMainWindowGroupeDisplay_T<M>::DoCommand;
    using ORVMainWindowGroupeDisplay_T<M>::HandleKeyDown;
    using ORVMainWindowGroupeDisplay_T<M>::GetName;

    // The pop-up reloads the group's currencies, then the model's own.
    void DevisesChanged() override;
    // Both mode controls show the model's mode.
    void DisplayModeChanged() override;
    // The period text follows the model's period.
    void PeriodChanged() override;
    // The request in the main window, then its invoices display.
    void ShowFactures(EtatFacture kind, bool fromDevis, bool unpaid, bool overdue, short article, short client,
                      bool bySalesMonth, unsigned short year, unsigned short month, unsigned short endYear,
                      unsigned short endMonth) override;
    // The currency pop-up's, null before the strip is made.
    CPMenuControlController* GetDeviseMenuControl() override;
    void AddToolbarItems(CPViewToolbarView& toolbar) override;
    // The group menus, then "Ventes" before menu 3; menu 2 is left alone.
    void InstallMenus() override;
    void UninstallMenus() override;
    // The table's selection emptied.
    void DefaultState() override;
    // The table's scroll position and selection.
    void SetState(ORVDisplayState& state) override;
    // Writes the group's record (1027, 1074) every time, then the table's
    // place.
    ORVDisplayState* GetState() override;
    // The model's mode, then both mode controls on `mode`.
    virtual void SetDisplayMode(short mode);

    CPContainerView* GetContentContainer() const { return mContent.get(); }
    CPViewToolbarView* GetToolbar() const { return mToolbar.get(); }
    ORVTableView* GetTableView() const { return mTable.get(); }
    ORVVentesLinesMQSegmentedControl* GetAmountsControl() const { return mAmounts; }
    ORVVentesLinesPeriodSegmentedControl* GetYearsControl() const { return mYears; }
    ORVPeriodSegmentedControl* GetPeriodControl() const { return mPeriodControl; }
    CPMainWindowPeriodStaticText* GetPeriodText() const { return mPeriodText; }
    ORVDevisesPopUpButton* GetDevisesPopUp() const { return mDevises; }
    long GetVentesMenu() const { return mVentesMenu; }

protected:
    // Display `displayID` at the window's next idle time, same document.
    void ShowNext(short displayID);

private:
    std::unique_ptr<CPContainerView> mContent;  // by customer only
    std::unique_ptr<CPViewToolbarView> mToolbar;
    // The strip's controls, owned by the strip.
    ORVDevisesPopUpButton* mDevises = nullptr;
    ORVPeriodSegmentedControl* mPeriodControl = nullptr;
    ORVVentesLinesMQSegmentedControl* mAmounts = nullptr;
    ORVVentesLinesPeriodSegmentedControl* mYears = nullptr;
    CPMainWindowPeriodStaticText* mPeriodText = nullptr;
    std::unique_ptr<CPMenuControlController> mDevisesControl;
    std::unique_ptr<ORVTableView> mTable;
    long mVentesMenu = 0;
};

extern template class ORVMainWindowGroupeVentesDisplay_T<ORVUserVentesParArticles>;
extern template class ORVMainWindowGroupeVentesDisplay_T<ORVUserVentesParClients>;

class ORVMainWindowGroupeVentesParArticlesDisplay
    : public ORVMainWindowGroupeVentesDisplay_T<ORVUserVentesParArticles> {
public:
    static constexpr short kSectionID = kORVGroupeVentesSectionDisplay;
    static constexpr short kDisplayID = kORVGroupeVentesParArticlesDisplay;
    static constexpr short kArticlesDisplayID = kORVGroupeListeArticlesDisplay;

    using ORVMainWindowGroupeVentesDisplay_T::ORVMainWindowGroupeVentesDisplay_T;

    // The articles list at the window's next idle time.
    virtual void DoCmdArticles() { ShowNext(kArticlesDisplayID); }
};

class ORVMainWindowGroupeVentesParClientsDisplay : public ORVMainWindowGroupeVentesDisplay_T<ORVUserVentesParClients> {
public:
    static constexpr short kDisplayID = kORVGroupeVentesParClientsDisplay;
    static constexpr short kClientsDisplayID = kORVGroupeListeClientsDisplay;

    using ORVMainWindowGroupeVentesDisplay_T::ORVMainWindowGroupeVentesDisplay_T;

    // The customers list at the window's next idle time.
    virtual void DoCmdClients() { ShowNext(kClientsDisplayID); }
};

// The twins' makers for 3020, 3021 and 3022.
void ORVRegisterGroupeVentesDisplays(ORVMainWindowRegistry& registry);
