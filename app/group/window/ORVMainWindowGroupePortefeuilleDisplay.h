#pragma once
// The group's securities portfolio in a main window (display 1600): the
// portfolio's table under a command strip (price update, period, period
// text, currency, table sizes), over a collapsible sub-view that follows
// the selection: a security's quote page for its row header and for the
// columns from "Cours" on, the detail behind a cell of the quantities, the
// purchases and sales, or a hint. Opening a security's row header edits the
// security. One object is at once the module, the group display and the
// cell viewer.

#include <memory>

#include "app/displays/ORVMainWindowCellViewer.h"
#include "app/group/planning/ORVUserTitres.h"
#include "app/group/window/ORVMainWindowGroupeDisplay.h"
#include "app/mainwindow/ORVGroupeDisplayIDs.h"

class CPContainerView;
class CPImageButton;
class CPMainWindowPeriodStaticText;
class CPMemoryResourceStorage;
class CPViewToolbarView;
class ORVDevisesPopUpButton;
class ORVMainWindowRegistry;
class ORVPeriodSegmentedControl;
class ORVTablePrefsSet;

class ORVMainWindowGroupePortefeuilleDisplay : public ORVUserTitres,
                                               public ORVMainWindowGroupeDisplay_T<ORVUserTitres>,
                                               public ORVMainWindowCellViewer {
public:
    static constexpr short kDisplayID = kORVGroupeTitresGlobauxDisplay;
    static constexpr short kTrackingMenu = 5400;
    static constexpr short kEditItems = 5401;

    // Builds the module registered, the panes, the strip and the table, and
    // initialises the module on the main window.
    ORVMainWindowGroupePortefeuilleDisplay(ORVMainWindow* window, short documentID, short displayID,
                                           CPContainerView* container, ORVUserPreferences& group);
    // The table view, the strip and the top container go; the module saves
    // its settings after.
    ~ORVMainWindowGroupePortefeuilleDisplay() override;

    // The display's answer first, then the module's.
    bool GetCommandState(unsigned long command, bool* enabled, bool* checked) override;
    bool DoCommand(unsigned long command) override;

    CPMenuControlController* GetDeviseMenuControl() override { return mDevisesControl.get(); }
    // The currency pop-up reloads the group's currencies.
    void DevisesChanged() override;
    void PeriodChanged() override;
    // The sub-view of the selection: 1 cells, 2 columns, 3 rows, else the
    // hint.
    void SelectionChanged() override;

    void AddToolbarItems(CPViewToolbarView& toolbar) override;
    void InstallMenus() override;
    void UninstallMenus() override;
    // The divider and the lower pane from the 'MODD' record 1017; the
    // table keeps the selection it has.
    void DefaultState() override;
    void SetState(ORVDisplayState& state) override;
    ORVDisplayState* GetState() override;
    void SubViewCollapsed() override;
    void SubViewBeingUncollapsed() override;
    // Once the pane shows again, the sub-view of the selection comes back.
    void SubViewUncollapsed() override;
    ORVMainWindowDisplay* MakeSubView(short subViewID, CPContainerView& container) override;
    bool ViewCell(CPPlateformWindowOwnerSupervisor& supervisor, CPModelObject* model, ORVDetailFilter& filter,
                  DeviseCode mainCurrency, DeviseCode currency, ListTotauxViewMode mode, ORVWindowPosSet& positions,
                  ORVPageSetupSet& pageSetups, bool flag) override;
    // The quote page of the selected security, or the hint.
    bool ViewHeader(CPPlateformWindowOwnerSupervisor& supervisor, CPTableView& table, CPTableHeaderKind kind,
                    CPGraphicType type, unsigned char* name, ORVWindowPosSet& positions) override;
    // The selected security's dialog; no chart window.
    bool OpenHeader(CPPlateformWindowOwnerSupervisor& supervisor, CPTableView& table, CPTableHeaderKind kind,
                    CPGraphicType type, unsigned char* name, ORVWindowPosSet& positions) override;
    // Does nothing.
    virtual void DisplayModeChanged() {}

    ORVMainWindowTableView* GetTableView() const { return mTable.get(); }
    CPViewToolbarView* GetToolbar() const { return mToolbar.get(); }
    CPMainWindowPeriodStaticText* GetPeriodText() const { return mPeriodText; }

private:
    // The quote page of the selected security in the new sub-view
    // container; null when the selection names none.
    ORVMainWindowDisplay* MakeQuotePage(CPContainerView& container);
    ORVMainWindowDisplay* MakeHint(CPContainerView& container);
    // The table's drill-down 905 to 907 in the sub-view.
    ORVMainWindowDisplay* DrillDown(short subViewID);

    std::unique_ptr<CPMemoryResourceStorage> mTableSettingsStorage;
    std::unique_ptr<ORVTablePrefsSet> mTableSettings;  // a group kept in memory keeps none
    std::unique_ptr<CPContainerView> mTopContainer;
    std::unique_ptr<CPViewToolbarView> mToolbar;
    std::unique_ptr<ORVMainWindowTableView> mTable;
    CPImageButton* mUpdateButton = nullptr;               // the strip's
    ORVDevisesPopUpButton* mDevises = nullptr;            // the strip's
    std::unique_ptr<CPMenuControlController> mDevisesControl;
    ORVPeriodSegmentedControl* mPeriodControl = nullptr;  // the strip's
    CPMainWindowPeriodStaticText* mPeriodText = nullptr;  // the strip's
    long mDisplayMenu = 0;
};

// Display 1600 for the main windows.
void ORVRegisterGroupePortefeuilleDisplay(ORVMainWindowRegistry& registry);
