#include "app/group/window/ORVUserTVAWindow.h"

#include "app/business/vat/ORVUserTVATable.h"
#include "app/displays/ORVTableView.h"
#include "app/group/document/ORVUserPreferences.h"
#include "framework/ui/CPWindow.h"

namespace {

constexpr short kTVATableSettings = 1021;
constexpr short kTVAMenu = 5600;
constexpr short kTVAEditItems = 5601;

}  // namespace

ORVUserTVA* ORVUserTVAWindow::Show(ORVUserPreferences& group)
{
    if (auto* open = dynamic_cast<ORVUserTVA*>(group.GetUserTVA())) {
        if (CPWindow* window = open->GetWindow())
            window->MoveToFront();
        return open;
    }
    // Made with new: closing its window deletes it.
    auto* statement = new ORVUserTVAWindow(group);
    try {
        statement->Open();
    } catch (...) {
        delete statement;
        throw;
    }
    return statement;
}

ORVUserTVAWindow::ORVUserTVAWindow(ORVUserPreferences& group) : ORVUserTVA(group) {}

ORVUserTVAWindow::~ORVUserTVAWindow()
{
    CleanUpMenus();
    SetTableView(nullptr);
    mHost.Release();
}

void ORVUserTVAWindow::Open()
{
    ORVUserPreferences& group = GetUserPrefs();
    unsigned char empty[1] = {0};
    CPWindow* window = mHost.MakeWindow(*this, group, empty, this, kUserTVADeviseCommand, 21, 1);
    mHost.AdoptTableView(std::make_unique<ORVTableView>(
        *this, GetTableModel(), group.GetTablePrefs(), kTVATableSettings, group.GetWindowPos(), group.GetPageSetup(),
        GetTopLeft(), GetColumnHeader(), GetRowHeader(), window, nullptr, 1, 0, ORVTableWindowHost::kTableTop, -1, -1,
        ORVTableWindowHost::kFollowsBoth));
    SetTableView(mHost.GetTableView());
    IUserTVA(window);
    SetMenuDevise(GetDeviseCode());
    AdjustWindowName();
    mHost.Show(false, false);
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
    mHost.CleanUpMenus();
    ORVUserTVA::CleanUpMenus();
}
