/*
 * Shows a group's VAT statement in a window: Show looks in the group's module registry for one
 * already open, or makes one and calls Open, which builds the window, the table view and the
 * currency menu. ORVUserTVA holds the statement itself, while mHost holds the window side. The
 * overrides here pass their call to both halves, in a fixed order.
 */
#include "app/group/window/ORVUserTVAWindow.h"

#include "app/business/vat/ORVUserTVATable.h"
#include "app/group/document/ORVGroupAccess.h"
#include "app/group/document/ORVUserModuleRegistry.h"
#include "app/group/document/ORVUserStore.h"
#include "framework/ui/CPWindow.h"

namespace {

constexpr short kTVATableSettings = 1021;
constexpr short kTVAMenu = 5600;
constexpr short kTVAEditItems = 5601;

}  // namespace

ORVUserTVA* ORVUserTVAWindow::Show(ORVUserPreferences& group)
{
    if (auto* open = dynamic_cast<ORVUserTVA*>(ORVGroupModuleRegistryOf(group).tva)) {
        if (CPWindow* window = open->GetWindow())
            window->MoveToFront();
        return open;
    }
    // Made with new: closing its window deletes it.
    auto* statement = new ORVUserTVAWindow(group);
    try {
        // Open can throw before there is a window whose closing would delete the statement, so the
        // handler below deletes it.
        statement->Open();
    } catch (...) {
        delete statement;
        throw;
    }
    return statement;
}

ORVUserTVAWindow::ORVUserTVAWindow(ORVUserPreferences& group) : ORVUserTVA(group) {}

void ORVUserTVAWindow::ModuleEnding()
{
    ORVUserTVA::ModuleEnding();
    mHost.Ending();
}

ORVUserTVAWindow::~ORVUserTVAWindow()
{
    // mHost is a member and goes before the ORVUserTVA base, so the menus and the table view are
    // given up while both still exist.
    CleanUpMenus();
    SetTableView(nullptr);
}

void ORVUserTVAWindow::Open()
{
    ORVUserPreferences& group = GetUserPrefs();
    // Titled by the statement, which knows whether it shows the forecast.
    const unsigned char untitled[1] = {0};
    CPWindow* window = mHost.Open(*this, ORVUserDocumentOf(group), untitled, this, kUserTVADeviseCommand);
    ORVUserStore& store = ORVUserStoreOf(group);
    ORVTableView& view = mHost.ShowTable<ORVTableView>(*this, GetTableModel(), store.GetTablePrefs(),
                                                       kTVATableSettings, store.GetWindowPos(), store.GetPageSetup(),
                                                       GetTopLeft(), GetColumnHeader(), GetRowHeader());
    SetTableView(&view);
    IUserTVA(window);
    SetMenuDevise(GetDeviseCode());
    AdjustWindowName();
    // Comes last, once the table, the currency and the title are set.
    mHost.Present();
}

void ORVUserTVAWindow::DevisesChanged()
{
    mHost.ReloadDevises();
    ORVUserTVA::DevisesChanged();
}

void ORVUserTVAWindow::InstallMenus()
{
    ORVUserTVA::InstallMenus();
    mHost.InstallMenus(kTVAMenu, kTVAEditItems);
}

void ORVUserTVAWindow::CleanUpMenus()
{
    // The reverse of InstallMenus: what the host added last goes first.
    mHost.CleanUpMenus();
    ORVUserTVA::CleanUpMenus();
}
