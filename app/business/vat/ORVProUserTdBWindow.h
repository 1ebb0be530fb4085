#pragma once
// The business dashboard in a window of its own, titled
// "<group> (Tableau de Bord)": a strip with the display-currency pop-up over
// the dashboard's table. While the window is in front the menu bar holds
// "Tableau de bord". One window per group: the dashboard is the group's own
// while it lives, and the window's closing or the group's deletes it.

#include <memory>

#include "app/business/vat/ORVProUserTdB.h"
#include "app/displays/ORVTableView.h"
#include "app/displays/ORVTableWindowHost.h"

class ORVUserTdBWindow : public ORVUserTdB {
public:
    // Brings the group's dashboard window to the front, or opens it. Null
    // when the group already has a dashboard shown elsewhere.
    static ORVUserTdBWindow* Show(ORVUserPreferences& group);

    // The views go before the dashboard.
    ~ORVUserTdBWindow() override;

    CPMenuControlController* GetDeviseMenuControl() override { return mHost.GetDeviseControl(); }
    // The pop-up reloads the group's currencies.
    void DevisesChanged() override;
    void InstallMenus() override;
    void CleanUpMenus() override;

    ORVTableView* GetTableView() const { return mHost.GetTableView(); }
    ORVDevisesPopUpButton* GetDevisesPopUp() const { return mHost.GetDevisesPopUp(); }

private:
    explicit ORVUserTdBWindow(ORVUserPreferences& group);
    // The window, the strip, the table; then the dashboard on them.
    void Open();

    ORVTableWindowHost mHost;
};
