#pragma once
// The table displays of an account's analyses in a main window: the
// module's table over a collapsible sub-view that follows the table's
// selection (the detail of a selected cell, the chart of a selected line or
// column, or a help message). One object is at once the module, the account
// display and the cell viewer; the template holds what the balance sheets,
// the assignments, the cross table and the filters share, and a table of
// values what differs between them.
//
// The derived display builds nothing itself: its constructor calls Build,
// which lays out the panes, adds the toolbar items, initialises the module
// on the main window (InitModule) and attaches the table.

#include <memory>

#include "app/account/displays/ORVMainWindowCompteDisplay.h"
#include "app/displays/ORVMainWindowCellViewer.h"

class CPContainerView;
class CPImageButton;
class CPMainWindowPeriodStaticText;
class CPMenuControlController;
class CPViewToolbarView;
class ORVBilanLinesSegmentedControl;
class ORVCompte;
class ORVDevisesPopUpButton;
class ORVPeriodSegmentedControl;

// What one kind of table display differs by.
struct ORVCompteTableDisplayValues {
    short settingsID;            // the table's settings and the 'MODD' record
    short trackingMenu;          // the menu inserted before menu 3
    short editItems;             // the items put into menu 2
    unsigned int tablePaneID;    // the table's pane in the table area
    short listDisplay;           // the list display command 4110 shows
    bool dividerAtHalf = false;  // else the table takes two thirds
};

template <class M>
class ORVMainWindowCompteTableDisplay_T : public M,
                                          public ORVMainWindowCompteDisplay_T<M>,
                                          public ORVMainWindowCellViewer {
public:
    template <class... ModuleArgs>
    ORVMainWindowCompteTableDisplay_T(const ORVCompteTableDisplayValues& values, ORVMainWindow* window,
                                      short documentID, short displayID, CPContainerView* container, ORVCompte& compte,
                                      ModuleArgs&&... moduleArgs)
        : M(compte, std::forward<ModuleArgs>(moduleArgs)...),
          ORVMainWindowCompteDisplay_T<M>(window, documentID, displayID, container, &compte, this),
          ORVMainWindowCellViewer(this),
          mValues(values)
    {
    }
    // The table, the toolbar and the table area go; the rest is the bases'.
    ~ORVMainWindowCompteTableDisplay_T() override;

    // Through the account display first, then the module; the toolbar's
    // currency (9200) is the module's alone.
    bool GetCommandState(unsigned long command, bool* enabled, bool* marked) override;
    bool DoCommand(unsigned long command) override;

    CPMenuControlController* GetDeviseMenuControl() override { return mDevisesControl.get(); }
    // Lines (for a module with display modes), period, period text,
    // currency and the table's sizes.
    void AddToolbarItems(CPViewToolbarView& toolbar) override;
    void InstallMenus() override;
    void UninstallMenus() override;
    // The divider and the sub-view from the 'MODD' record, the selection
    // emptied (the message below).
    void DefaultState() override;
    void SetState(ORVDisplayState& state) override;
    // Writes the 'MODD' record; the scroll and the selection go into the
    // state.
    ORVDisplayState* GetState() override;
    void PeriodChanged() override;
    // The module's hook, for modules with display modes (the lines control
    // follows them); nothing for the others.
    virtual void DisplayModeChanged();
    // The sub-view of the selection: a cell's detail, a column's or a
    // line's chart, else the message.
    void SelectionChanged() override;
    // Each builds the sub-view again: the message once collapsed, the
    // selection's content once shown again.
    void SubViewCollapsed() override;
    void SubViewUncollapsed() override;
    ORVMainWindowDisplay* MakeSubView(short subViewID, CPContainerView& container) override;
    bool ViewCell(CPPlateformWindowOwnerSupervisor& supervisor, CPModelObject* model, ORVDetailFilter& filter,
                  DeviseCode mainCurrency, DeviseCode currency, ListTotauxViewMode mode, ORVWindowPosSet& positions,
                  ORVPageSetupSet& pageSetups, bool flag) override;
    bool ViewHeader(CPPlateformWindowOwnerSupervisor& supervisor, CPTableView& table, CPTableHeaderKind kind,
                    CPGraphicType type, unsigned char* name, ORVWindowPosSet& positions) override;

    ORVMainWindowTableView* GetTableView() const { return mTable.get(); }
    CPViewToolbarView* GetToolbar() const { return mToolbar.get(); }
    CPMainWindowPeriodStaticText* GetPeriodText() const { return mPeriodText; }
    long GetTrackingMenu() const { return mTrackingMenu; }

protected:
    // The panes, the toolbar items, the module on the main window, the
    // table attached, the message below.
    void Build();
    virtual void InitModule(CPWindow* window) = 0;
    // Shows the account's list display of the values (or `display`) in the
    // same window; nothing when the account is not a member of the open
    // group.
    void ShowListDisplay(short display = 0);
    // The period control, the period text and the currency pop-up, from
    // pane `firstPane` on, with `handler` for their commands.
    void AddPeriodAndCurrencyItems(CPViewToolbarView& toolbar, CPCommandHandler* handler, unsigned int firstPane);
    // The table's sizes button (909), pane `pane`.
    void AddTableSizesItem(CPViewToolbarView& toolbar, unsigned int pane);
    // The message sub-display with `text`, or the help text when empty.
    ORVMainWindowDisplay* MakeMessage(CPContainerView& container, const unsigned char* text);
    // Kinds 1 to 3: the table's drill-down (905 to 907) in the sub-view;
    // the sub-display it left, or null.
    ORVMainWindowDisplay* DrillDown(short subViewID);

    ORVCompteTableDisplayValues mValues;
    std::unique_ptr<CPContainerView> mTableArea;
    std::unique_ptr<CPViewToolbarView> mToolbar;
    std::unique_ptr<ORVMainWindowTableView> mTable;
    ORVDevisesPopUpButton* mDevises = nullptr;  // the toolbar's
    std::unique_ptr<CPMenuControlController> mDevisesControl;
    ORVPeriodSegmentedControl* mPeriodControl = nullptr;  // the toolbar's
    ORVBilanLinesSegmentedControl* mLines = nullptr;      // the toolbar's
    CPMainWindowPeriodStaticText* mPeriodText = nullptr;  // the toolbar's
    long mTrackingMenu = 0;
};
