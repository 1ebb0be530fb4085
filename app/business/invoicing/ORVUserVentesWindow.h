#pragma once
// The sales by article and by customer, each in a window of its own titled
// "<group> (Ventes par articles)" ("… (Ventes par clients)"): a strip with
// the display-currency pop-up over the sales table. While the window is in
// front the menu bar holds "Ventes". One window per group and kind: the
// module is the group's own while it lives, and the window's closing or
// the group's deletes it.

#include "app/business/invoicing/ORVUserVentes.h"
#include "app/displays/ORVModuleTableWindow.h"

class ORVTableView;

template <class Module>
class ORVUserVentesWindow_T final : public Module {
public:
    // Brings the group's window of that kind to the front, or opens it.
    // Null when the group's module of the kind is shown elsewhere.
    static ORVUserVentesWindow_T* Show(ORVUserPreferences& group);

    // The views go before the module.
    ~ORVUserVentesWindow_T() override;

    CPMenuControlController* GetDeviseMenuControl() override { return mHost.GetDeviseMenuControl(); }
    // The pop-up reloads the group's currencies.
    void DevisesChanged() override;
    void InstallMenus() override;
    void CleanUpMenus() override;

    ORVTableView* GetTableView() const { return mHost.GetTableView(); }

private:
    explicit ORVUserVentesWindow_T(ORVUserPreferences& group) : Module(group, true) {}
    // The window, the strip, the table; then the module on them.
    void Open();

    ORVModuleTableWindow mHost;
};

extern template class ORVUserVentesWindow_T<ORVUserVentesParArticles>;
extern template class ORVUserVentesWindow_T<ORVUserVentesParClients>;

using ORVUserVentesParArticlesWindow = ORVUserVentesWindow_T<ORVUserVentesParArticles>;
using ORVUserVentesParClientsWindow = ORVUserVentesWindow_T<ORVUserVentesParClients>;
