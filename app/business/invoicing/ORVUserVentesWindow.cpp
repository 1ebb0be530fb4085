/*
 * Puts a sales module and its table in a window, one per group and kind. Show first asks the group
 * for its registered module and builds a window only when there is none. Open then makes the
 * window, places the table in it, hands the view to the module and runs the module's second step
 * before presenting the result. The module is the base class and the host a member, so the host's
 * views are destroyed first.
 */
#include "app/business/invoicing/ORVUserVentesWindow.h"

#include "app/displays/ORVTableView.h"
#include "app/group/document/ORVUserPreferences.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPStringUtils.h"
#include "framework/ui/CPWindow.h"

namespace {

constexpr short kVentesWindowTitles = 360;
constexpr short kVentesParArticlesTitle = 25;  // "^1 (Ventes par articles)"
constexpr const char* kVentesParClientsTitle = "^1 (Ventes par clients)";

}  // namespace

template <class Module>
ORVUserVentesWindow_T<Module>* ORVUserVentesWindow_T<Module>::Show(ORVUserPreferences& group)
{
    if (ORVUserModule* registered = Module::kByClient ? group.GetUserVentesParClients() : group.GetUserVentesParArticles()) {
        // A registered module of another class makes the cast null: the caller gets null and no
        // second module is built.
        auto* shown = dynamic_cast<ORVUserVentesWindow_T*>(registered);
        if (shown)
            shown->MoveToFront();
        return shown;
    }
    // Made with new: the window's closing, or the group's, deletes it.
    auto* made = new ORVUserVentesWindow_T(group);
    try {
        made->Open();
    } catch (...) {
        // The constructor has already registered the module; deleting it clears the registration,
        // so a later Show can try again.
        delete made;
        throw;
    }
    return made;
}

template <class Module>
ORVUserVentesWindow_T<Module>::~ORVUserVentesWindow_T()
{
    CleanUpMenus();
    // The view dies with mHost, before the base module, which must not keep a pointer to it.
    Module::SetTableView(nullptr);
}

template <class Module>
void ORVUserVentesWindow_T<Module>::Open()
{
    ORVUserPreferences& group = Module::GetUserPrefs();
    unsigned char title[256] = {0};
    unsigned char name[256] = {0};
    if constexpr (Module::kByClient)
        CPUtf8ToPString(kVentesParClientsTitle, title);
    else
        CPStrGet(kVentesWindowTitles, kVentesParArticlesTitle, title);
    // For a group named "Atelier", ^1 gives "Atelier (Ventes par clients)".
    CPStrInsertVar(title, 1, group.GetName(name));
    CPWindow* window = mHost.Open(*this, group, title, static_cast<Module*>(this), kVentesDeviseCommand);
    ORVTableView& view = mHost.ShowTable<ORVTableView>(*this, Module::GetTable(), group.GetTablePrefs(),
                                                        Module::kPrintFormat, group.GetWindowPos(),
                                                        group.GetPageSetup(), Module::GetTopLeft(),
                                                        Module::GetColumns(), Module::GetRows());
    // Must precede IUserVentes, which applies the stored display mode to this view.
    Module::SetTableView(&view);
    Module::IUserVentes(window);
    Module::SetMenuDevise(Module::GetDeviseCode());
    mHost.Present();
}

template <class Module>
void ORVUserVentesWindow_T<Module>::DevisesChanged()
{
    mHost.ReloadDevises();
    Module::DevisesChanged();
    Module::SetMenuDevise(Module::GetDeviseCode());
}

template <class Module>
void ORVUserVentesWindow_T<Module>::InstallMenus()
{
    Module::InstallMenus();
    mHost.InstallMenus(kVentesMenu, 0);
}

template <class Module>
void ORVUserVentesWindow_T<Module>::CleanUpMenus()
{
    mHost.CleanUpMenus();
    Module::CleanUpMenus();
}

template class ORVUserVentesWindow_T<ORVUserVentesParArticles>;
template class ORVUserVentesWindow_T<ORVUserVentesParClients>;
