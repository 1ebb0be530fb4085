/*
 * Opens the group's business dashboard in its own window, or brings the one already registered to
 * the front. Show looks for a registered dashboard first; when there is none, Open builds the
 * window and table view through mHost, then runs IUserTdB, which needs the view already set. Menus
 * pass through both the base class and mHost.
 */
#include "app/business/vat/ORVProUserTdBWindow.h"

#include "framework/core/CPBridge.h"
#include "framework/core/CPStringUtils.h"
#include "framework/ui/CPWindow.h"

namespace {

constexpr short kTdBHostTitles = 360;
constexpr short kTdBHostTitle = 64;  // "^1 (Tableau de Bord)"
constexpr short kTdBMenu = 6000;

}  // namespace

ORVUserTdBWindow* ORVUserTdBWindow::Show(ORVUserPreferences& group)
{
    if (ORVUserModule* registered = group.GetUserTdB()) {
        auto* shown = dynamic_cast<ORVUserTdBWindow*>(registered);
        if (shown)
            shown->MoveToFront();
        return shown;
    }
    // Made with new: the window's closing, or the group's, deletes it.
    auto* made = new ORVUserTdBWindow(group);
    // A failure in Open deletes the half-built object, whose destructor lets go of the views, then
    // passes the exception on.
    try {
        made->Open();
    } catch (...) {
        delete made;
        throw;
    }
    return made;
}

ORVUserTdBWindow::ORVUserTdBWindow(ORVUserPreferences& group) : ORVUserTdB(group, true) {}

ORVUserTdBWindow::~ORVUserTdBWindow()
{
    CleanUpMenus();
    // The base forgets the view before mHost releases it, and both happen while the table, a base
    // member, is still there.
    SetTableView(nullptr);
    mHost.Release();
}

void ORVUserTdBWindow::Open()
{
    ORVUserPreferences& group = GetUserPrefs();
    unsigned char title[256] = {0};
    unsigned char name[256] = {0};
    CPStrGet(kTdBHostTitles, kTdBHostTitle, title);
    CPStrInsertVar(title, 1, group.GetName(name));
    CPWindow* window = mHost.MakeWindow(*this, group, title, static_cast<ORVUserTdB*>(this), kTdBDeviseCommand, 1, 2);
    mHost.AdoptTableView(std::make_unique<ORVTableView>(
        *this, GetTable(), group.GetTablePrefs(), kORVUserTdBPrintFormat, group.GetWindowPos(), group.GetPageSetup(),
        GetTopLeft(), GetColumns(), GetRows(), window, nullptr, 3, 0, ORVTableWindowHost::kTableTop, -1, -1,
        ORVTableWindowHost::kFollowsBoth));
    SetTableView(mHost.GetTableView());
    IUserTdB(window);
    SetMenuDevise(GetDeviseCode());
    mHost.Show(true, true);
}

void ORVUserTdBWindow::DevisesChanged()
{
    mHost.ReloadDevises();
    ORVUserTdB::DevisesChanged();
    // The reload leaves the stored currency to be chosen in the pop-up again.
    SetMenuDevise(GetDeviseCode());
}

void ORVUserTdBWindow::InstallMenus()
{
    ORVUserTdB::InstallMenus();
    mHost.InstallMenus(kTdBMenu, 0);
}

void ORVUserTdBWindow::CleanUpMenus()
{
    mHost.CleanUpMenus();
    ORVUserTdB::CleanUpMenus();
}
