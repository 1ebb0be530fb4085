#pragma once
// The fixed-asset register in a window of its own, titled
// "<group> (Immobilisations)": a strip with the display-currency pop-up over
// the register's table. While the window is in front the menu bar holds
// "Immobilisations" and the register's "Édition"; renaming an asset, which no
// menu holds, is in the menu of an asset's header entry ("Renommer…"). One
// window per group: the register is the group's own while it lives, and the
// window's closing or the group's deletes it.

#include "app/business/vat/ORVProUserImmos.h"
#include "app/displays/ORVModuleTableWindow.h"
#include "app/displays/ORVTableView.h"

// The register's table pane: an asset's header entry also offers
// "Renommer…".
class ORVUserImmosTableView : public ORVTableView {
public:
    ORVUserImmosTableView(ORVUserImmos& module, CPResourceSet_T<CPTableDisplayInfos>& displaySettings,
                          CPPaneContainer* window, CPPane* parent, unsigned int paneId, long left, long top,
                          long width, long height, long resizing);

    using ORVTableView::AddMenuItems;
    using ORVTableView::HandleMenuItem;
    short AddMenuItems(CPTableHeaderView& header, int index, CPMenu& menu) override;
    void HandleMenuItem(CPTableHeaderView& header, int index, bool fromMainMenu, CPMenu& menu, short menuID,
                        short item) override;

private:
    // The entry an asset's, with the number of items before "Renommer…".
    bool IsImmoEntry(CPTableHeaderView& header, int index) const;

    ORVUserImmos* mImmos;  // not owned
    short mItemsBefore = 0;
};

class ORVUserImmosWindow : public ORVUserImmos {
public:
    // Brings the group's register window to the front, or opens it over the
    // group's asset set. Null when the group already has a register shown
    // elsewhere.
    static ORVUserImmosWindow* Show(ORVUserPreferences& group, CPResourceSet& immobilisations);

    // The views go before the register.
    ~ORVUserImmosWindow() override;

    CPMenuControlController* GetDeviseMenuControl() override { return mHost.GetDeviseMenuControl(); }
    // The pop-up reloads the group's currencies.
    void DevisesChanged() override;
    void InstallMenus() override;
    void CleanUpMenus() override;

    ORVUserImmosTableView* GetTableView() const { return mTableView; }
    ORVDevisesPopUpButton* GetDevisesPopUp() const { return mHost.GetDevisesPopUp(); }

protected:
    // The module's own ending, then the table's settings.
    void ModuleEnding() override;

private:
    ORVUserImmosWindow(ORVUserPreferences& group, CPResourceSet& immobilisations);
    // The window, the strip, the table; then the register on them.
    void Open();

    ORVModuleTableWindow mHost;
    ORVUserImmosTableView* mTableView = nullptr;  // the host's
};
