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
// on the main window (InitModule) and attaches the table. What the
// account's and the group's table displays share is
// ORVMainWindowTableDisplay_T's.

#include <utility>

#include "app/account/displays/ORVMainWindowCompteDisplay.h"
#include "app/displays/ORVMainWindowTableDisplay.h"

class CPContainerView;
class CPImageButton;
class CPMainWindowPeriodStaticText;
class CPMenuControlController;
class CPViewToolbarView;
class ORVBilanLinesSegmentedControl;
class ORVCompte;
class ORVDevisesPopUpButton;
class ORVPeriodSegmentedControl;
class ORVUserDocumentInterface;

// What one kind of table display differs by.
struct ORVCompteTableDisplayValues {
    short settingsID;            // the table's settings and the 'MODD' record
    short trackingMenu;          // the menu inserted before menu 3
    short editItems;             // the items put into menu 2
    unsigned int tablePaneID;    // the table's pane in the table area
    short listDisplay;           // the list display command 4110 shows
    bool dividerAtHalf = false;  // else the table takes two thirds
    bool monthsAcross = false;   // the period's months are the columns
};

template <class M>
class ORVMainWindowCompteTableDisplay_T : public ORVMainWindowTableDisplay_T<M, ORVMainWindowCompteDisplay_T<M>> {
    using Table = ORVMainWindowTableDisplay_T<M, ORVMainWindowCompteDisplay_T<M>>;

public:
    template <class... ModuleArgs>
    ORVMainWindowCompteTableDisplay_T(const ORVCompteTableDisplayValues& values, ORVMainWindow* window,
                                      short documentID, short displayID, CPContainerView* container, ORVCompte& compte,
                                      ModuleArgs&&... moduleArgs)
        : Table({values.settingsID, values.editItems, values.trackingMenu}, window, documentID, displayID, container,
                compte, std::forward<ModuleArgs>(moduleArgs)...),
          mValues(values)
    {
    }

    // Through the account display first, then the module; the toolbar's
    // currency (9200) is the module's alone.
    bool GetCommandState(unsigned long command, bool* enabled, bool* marked) override;
    bool DoCommand(unsigned long command) override;

    // Lines (for a module with display modes), period, period text,
    // currency and the table's sizes.
    void AddToolbarItems(CPViewToolbarView& toolbar) override;
    // The module's hook, for modules with display modes (the lines control
    // follows them); nothing for the others.
    virtual void DisplayModeChanged();
    // The sub-view of the selection: a cell's detail, a column's or a
    // line's chart, else the message.
    void SelectionChanged() override;

    long GetTrackingMenu() const { return this->mDisplayMenu; }

protected:
    // The panes, the toolbar items, the module on the main window, the
    // table attached, the message below.
    void Build();
    // The account's 'MODD' record; nothing for an account closed.
    void ApplyModulePrefs() override;
    void StoreModulePrefs() override;
    // The open group, if any.
    ORVUserDocumentInterface* CurrencyGroup() override;
    // Shows the account's list display of the values (or `display`) in the
    // same window; nothing when the account is not a member of the open
    // group.
    void ShowListDisplay(short display = 0);
    // The message sub-display with `text`, or the help text when empty.
    ORVMainWindowDisplay* MakeMessage(CPContainerView& container, const unsigned char* text);

    ORVCompteTableDisplayValues mValues;
    ORVBilanLinesSegmentedControl* mLines = nullptr;  // the toolbar's
};
