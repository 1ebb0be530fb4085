#pragma once
// The group's totals per filter in a main window ("Filtres globaux"):
// display 1301 shows the sheet the group last showed, 1302 to 1399 the
// group's filter sheets by their place. The strip holds the sheet pop-up,
// the filter buttons (which follow the selected filter), the period, its
// text, the currency and the table's sizes; a drill-down the module
// refuses shows its explanation in the sub-view instead of a dialog.

#include "app/group/planning/ORVUserFiltres.h"
#include "app/group/window/ORVMainWindowGroupeTableDisplay.h"
#include "app/mainwindow/ORVGroupeDisplayIDs.h"

class CPPopUpButton;

class ORVMainWindowGroupeFiltresDisplay : public ORVMainWindowGroupeTableDisplay_T<ORVUserFiltres> {
public:
    static constexpr short kBaseDisplayID = kORVGroupeFiltresGlobauxDisplay;
    static constexpr short kLastDisplayID = 1399;

    // Shows sheet `setID` when it is not 0, else the stored sheet.
    ORVMainWindowGroupeFiltresDisplay(ORVMainWindow* window, short documentID, short displayID,
                                      CPContainerView* container, ORVUserPreferences& group, short setID);
    ~ORVMainWindowGroupeFiltresDisplay() override;

    CPMenuControlController* GetFiltersSetsMenuControl() override { return mSetsControl.get(); }
    CPMenu* GetFiltersSetPopUpMenu() override;
    // None here: the actions command (3607) does nothing.
    CPMenuControlController* GetActionsMenuControl() override { return nullptr; }
    // The sheet pop-up, the filter buttons, the period, its text, the
    // currency and the table's sizes.
    void AddToolbarItems(CPViewToolbarView& toolbar) override;
    // 'CMDN' 1 first, so the filter buttons ask again; then the sub-view.
    void SelectionChanged() override;
    // The module's explanation, else the hint, when no drill-down is made.
    ORVMainWindowDisplay* MakeSubView(short subViewID, CPContainerView& container) override;
    // Kept for the sub-view being made; no dialog.
    void DisplayMessage(unsigned char* text) override;
    // The hint below, the sheet (a selection made in another sheet
    // emptied), then the display list told of the sheet.
    void SelectFiltersSet(short id) override;

    CPPopUpButton* GetSetsPopUp() const { return mSets; }
    const unsigned char* GetMessage() const { return mMessage; }

protected:
    void InitModule(CPWindow* window) override { IUserFiltres(window); }

private:
    bool mBuilt = false;
    unsigned char mMessage[256] = {0};
    CPPopUpButton* mSets = nullptr;  // the strip's
    std::unique_ptr<CPMenuControlController> mSetsControl;
};

