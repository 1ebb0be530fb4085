#pragma once
// The group's table displays in a main window (the budget, the filters,
// the portfolio): the module's table under the command strip (and the
// display's own bars), over a collapsible sub-view that follows the
// table's selection: a cell's detail, a column's or a line's chart, else
// the hint. One object is at once the group module, the group display and
// the cell viewer; the template holds what the displays share, a table of
// values what differs between them.
//
// The derived display builds nothing itself: its constructor calls Build,
// which lays out the panes (AddBars for the display's own bars between the
// strip and the table), adds the strip's items, initialises the module on
// the main window (InitModule), attaches the table and chooses the
// sub-view once.

#include <memory>

#include "app/displays/ORVMainWindowCellViewer.h"
#include "app/group/window/ORVMainWindowGroupeDisplay.h"

class CPContainerView;
class CPMainWindowPeriodStaticText;
class CPMemoryResourceStorage;
class CPMenuControlController;
class CPViewToolbarView;
class ORVDevisesPopUpButton;
class ORVPeriodSegmentedControl;
class ORVTablePrefsSet;
class ORVUserPreferences;

// What one group table display differs by.
struct ORVGroupeTableDisplayValues {
    short settingsID;   // the module's print format: the table's settings and the 'MODD' record
    short displayMenu;  // the menu inserted before menu 3
    short editItems;    // the items put into menu 2
    short tableTop;     // the table's top, under the strip and the display's bars
};

template <class M>
class ORVMainWindowGroupeTableDisplay_T : public M,
                                          public ORVMainWindowGroupeDisplay_T<M>,
                                          public ORVMainWindowCellViewer {
public:
    // The module is built registered in the group; the window owns the
    // display, not the group.
    ORVMainWindowGroupeTableDisplay_T(const ORVGroupeTableDisplayValues& values, ORVMainWindow* window,
                                      short documentID, short displayID, CPContainerView* container,
                                      ORVUserPreferences& group);
    // The table, the strips and the top container go, in this order; the
    // rest is the bases'.
    ~ORVMainWindowGroupeTableDisplay_T() override;

    // The group routing, the display and its sub-display, then the module.
    bool GetCommandState(unsigned long command, bool* enabled, bool* marked) override;
    bool DoCommand(unsigned long command) override;
    // Keys are the module's alone.
    bool HandleKeyDown(unsigned char key, short modifiers) override;

    CPMenuControlController* GetDeviseMenuControl() override { return mDevisesControl.get(); }
    // The currency pop-up reloads the group's currencies first.
    void DevisesChanged() override;
    // The period text follows the module's period.
    void PeriodChanged() override;
    // Modes come from the menu alone.
    void DisplayModeChanged() override {}

    void InstallMenus() override;
    void UninstallMenus() override;
    // The divider and the lower pane from the group's 'MODD' record, the
    // selection emptied.
    void DefaultState() override;
    // The same record, then the table's scroll and selection of the state.
    void SetState(ORVDisplayState& state) override;
    // Writes the 'MODD' record; the scroll and the selection go into the
    // state.
    ORVDisplayState* GetState() override;

    // The sub-view of the selection, then the module's own answer.
    void SelectionChanged() override;
    void SubViewCollapsed() override;
    void SubViewBeingUncollapsed() override;
    // Once the lower pane shows again, the sub-view of the selection comes
    // back instead of the hint.
    void SubViewUncollapsed() override;
    // Kinds 1 to 3: the table's drill-down; else the hint.
    ORVMainWindowDisplay* MakeSubView(short subViewID, CPContainerView& container) override;
    bool ViewCell(CPPlateformWindowOwnerSupervisor& supervisor, CPModelObject* model, ORVDetailFilter& filter,
                  DeviseCode mainCurrency, DeviseCode currency, ListTotauxViewMode mode, ORVWindowPosSet& positions,
                  ORVPageSetupSet& pageSetups, bool flag) override;
    bool ViewHeader(CPPlateformWindowOwnerSupervisor& supervisor, CPTableView& table, CPTableHeaderKind kind,
                    CPGraphicType type, unsigned char* name, ORVWindowPosSet& positions) override;

    ORVMainWindowTableView* GetTableView() const { return mTable.get(); }
    CPContainerView* GetTopContainer() const { return mTop.get(); }
    CPViewToolbarView* GetToolbar() const { return mToolbar.get(); }
    ORVDevisesPopUpButton* GetDevisesPopUp() const { return mDevises; }
    CPMainWindowPeriodStaticText* GetPeriodText() const { return mPeriodText; }
    long GetDisplayMenu() const { return mDisplayMenu; }
    long GetSubViewMenu() const { return this->mSubViewMenu; }

protected:
    // The panes, the strip's items, the module on the main window, the
    // table attached, the sub-view chosen.
    void Build();
    // The display's bars in the top container, under the strip; none here.
    virtual void AddBars(CPWindow* /*window*/) {}
    virtual void InitModule(CPWindow* window) = 0;
    // The sub-view of the selection, without the module's answer.
    void ChooseSubView();
    // The period control, the period text and the currency pop-up, from
    // pane `firstPane` on.
    void AddPeriodAndCurrencyItems(CPViewToolbarView& toolbar, unsigned int firstPane);
    // The table's sizes button (909), pane `pane`.
    void AddTableSizesItem(CPViewToolbarView& toolbar, unsigned int pane);
    // Kinds 1 to 3: the table's drill-down (905 to 907) in the sub-view;
    // the sub-display it left, or null.
    ORVMainWindowDisplay* DrillDown(short subViewID);

    ORVGroupeTableDisplayValues mValues;
    ORVUserPreferences& mGroupe;
    std::unique_ptr<CPMemoryResourceStorage> mOwnSettingsStorage;
    std::unique_ptr<ORVTablePrefsSet> mOwnSettings;
    std::unique_ptr<CPContainerView> mTop;
    std::unique_ptr<CPViewToolbarView> mToolbar;
    std::unique_ptr<ORVMainWindowTableView> mTable;
    ORVDevisesPopUpButton* mDevises = nullptr;  // the strip's
    std::unique_ptr<CPMenuControlController> mDevisesControl;
    ORVPeriodSegmentedControl* mPeriodControl = nullptr;  // the strip's
    CPMainWindowPeriodStaticText* mPeriodText = nullptr;  // the strip's
    long mDisplayMenu = 0;
};
