#pragma once
// The account's filters in a main window: display 2201 shows the base
// sheet, 2202 to 2299 the account's sheets by their place. A toolbar of the
// sheet pop-up and the filter buttons stands over the table; a drill-down
// the module refuses shows its explanation in the sub-view.

#include "app/account/analyses/ORVCompteFiltres.h"
#include "app/account/displays/ORVMainWindowCompteTableDisplay.h"

class ORVMainWindowRegistry;

class ORVMainWindowCompteFiltresDisplay : public ORVMainWindowCompteTableDisplay_T<ORVCompteFiltres> {
public:
    static constexpr short kBaseDisplayID = 2201;
    static constexpr short kLastDisplayID = 2299;

    // Shows sheet `setID` (0: the base sheet).
    ORVMainWindowCompteFiltresDisplay(ORVMainWindow* window, short documentID, short displayID,
                                      CPContainerView* container, ORVCompte& compte, short setID);
    ~ORVMainWindowCompteFiltresDisplay() override;

    CPMenuControlController* GetFiltersSetsMenuControl() override { return mSetsControl.get(); }
    CPPopUpButton* GetFiltersSetPopUpMenu() override { return mSets; }
    // None here.
    CPMenuControlController* GetActionsMenuControl() override { return nullptr; }
    // The sheet pop-up, the five filter buttons, the period, its text, the
    // currency and the table's sizes.
    void AddToolbarItems(CPViewToolbarView& toolbar) override;
    // Modes come from the menu alone.
    void DisplayModeChanged() override {}
    // 'CMDN' 1 first, so the pop-up and the buttons ask again.
    void SelectionChanged() override;
    // The module's explanation, else the help text, when no drill-down is made.
    ORVMainWindowDisplay* MakeSubView(short subViewID, CPContainerView& container) override;
    // Kept for the sub-view.
    void DisplayMessage(unsigned char* text) override;
    // The message below, the sheet, then the sidebar's entry of the sheet.
    void SelectFiltersSet(short id) override;

    const unsigned char* GetMessage() const { return mMessage; }

protected:
    void InitModule(CPWindow* window) override { ICompteFiltres(window); }

private:
    bool mBuilt = false;
    unsigned char mMessage[256] = {0};
    CPPopUpButton* mSets = nullptr;  // the toolbar's
    std::unique_ptr<CPMenuControlController> mSetsControl;
};

// Displays 2201 to 2299.
void ORVRegisterCompteFiltresDisplays(ORVMainWindowRegistry& registry);
