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
// sub-view once. What the account's and the group's table displays
// share is ORVMainWindowTableDisplay_T's.

#include <memory>

#include "app/displays/ORVMainWindowTableDisplay.h"
#include "app/group/window/ORVMainWindowGroupeDisplay.h"

class CPContainerView;
class CPMainWindowPeriodStaticText;
class CPMemoryResourceStorage;
class CPMenuControlController;
class CPViewToolbarView;
class ORVDevisesPopUpButton;
class ORVPeriodSegmentedControl;
class ORVTablePrefsSet;
class ORVUserDocumentInterface;
class ORVUserPreferences;

// What one group table display differs by.
struct ORVGroupeTableDisplayValues {
    short settingsID;   // the module's print format: the table's settings and the 'MODD' record
    short displayMenu;  // the menu inserted before menu 3
    short editItems;    // the items put into menu 2
    short tableTop;     // the table's top, under the strip and the display's bars
    // The divider at dividerPart / dividerWhole of the height.
    int dividerPart = 1;
    int dividerWhole = 3;
    // A cell or header that opens nothing leaves the sub-view empty rather
    // than showing the hint (the business tables).
    bool emptyWithoutDrillDown = false;
    // The 'MODD' record when it is not settingsID (tables of one model kind
    // share it while their table settings differ).
    short layoutID = 0;
    // The table area made dividerPart / dividerWhole high, the divider left.
    bool areaInstead = false;
    // The period's months are the columns.
    bool monthsAcross = false;

    short LayoutID() const { return layoutID != 0 ? layoutID : settingsID; }
};

template <class M>
class ORVMainWindowGroupeTableDisplay_T : public ORVMainWindowTableDisplay_T<M, ORVMainWindowGroupeDisplay_T<M>> {
    using Table = ORVMainWindowTableDisplay_T<M, ORVMainWindowGroupeDisplay_T<M>>;

public:
    // The module is built on the group and `moduleArgs` (true last: it is
    // registered in the group); the window owns the display, not the
    // group.
    template <class... ModuleArgs>
    ORVMainWindowGroupeTableDisplay_T(const ORVGroupeTableDisplayValues& values, ORVMainWindow* window,
                                      short documentID, short displayID, CPContainerView* container,
                                      ORVUserPreferences& group, ModuleArgs&&... moduleArgs);
    ~ORVMainWindowGroupeTableDisplay_T() override;

    // The group routing, the display and its sub-display, then the module.
    bool GetCommandState(unsigned long command, bool* enabled, bool* marked) override;
    bool DoCommand(unsigned long command) override;
    // Keys are the module's alone.
    bool HandleKeyDown(unsigned char key, short modifiers) override;

    // The currency pop-up reloads the group's currencies first.
    void DevisesChanged() override;
    // Modes come from the menu alone.
    void DisplayModeChanged() override {}

    // The sub-view of the selection, then the module's own answer.
    void SelectionChanged() override;
    void SubViewBeingUncollapsed() override;
    // Kinds 1 to 3: the table's drill-down, else (emptyWithoutDrillDown)
    // nothing; any other kind: the hint.
    ORVMainWindowDisplay* MakeSubView(short subViewID, CPContainerView& container) override;

    CPContainerView* GetTopContainer() const { return this->mTableArea.get(); }
    ORVDevisesPopUpButton* GetDevisesPopUp() const { return this->mDevises; }
    long GetDisplayMenu() const { return this->mDisplayMenu; }
    long GetSubViewMenu() const { return this->mSubViewMenu; }

protected:
    // The panes, the strip's items, the module on the main window, the
    // table attached, the sub-view chosen.
    void Build();
    // The group's 'MODD' record.
    void ApplyModulePrefs() override;
    void StoreModulePrefs() override;
    ORVUserDocumentInterface* CurrencyGroup() override;
    using Table::AddPeriodAndCurrencyItems;
    // The period control, the period text and the group's currency pop-up,
    // in `panes`, sending to the module.
    void AddPeriodAndCurrencyItems(CPViewToolbarView& toolbar, ORVPeriodAndCurrencyPanes panes);

    ORVGroupeTableDisplayValues mValues;
    ORVUserPreferences& mGroupe;
    std::unique_ptr<CPMemoryResourceStorage> mOwnSettingsStorage;
    std::unique_ptr<ORVTablePrefsSet> mOwnSettings;
};
