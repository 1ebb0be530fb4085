#include "app/group/window/ORVUserTVAWindow.h"

#include "app/application/ORVWindow.h"
#include "app/business/vat/ORVUserTVATable.h"
#include "app/displays/ORVTableView.h"
#include "app/group/document/ORVUserPreferences.h"
#include "app/mainwindow/ORVDisplayToolbarControls.h"
#include "app/mainwindow/ORVMainWindowDisplay.h"
#include "app/mainwindow/ORVPaneRelease.h"
#include "framework/core/CPMenuBar.h"
#include "framework/ui/CPControl.h"
#include "framework/ui/CPViewToolbarView.h"
#include "framework/ui/CPWindow.h"

namespace {

constexpr short kTVAToolbarHeight = 34;
constexpr long kTVAFollowsBoth = 48;
constexpr long kTVAFollowsWidth = 16;
constexpr long kTVAKeepsItsPlace = 12;
constexpr short kTVATableSettings = 1021;
constexpr short kTVAMenu = 5600;
constexpr short kTVAEditItems = 5601;
constexpr long kTVAEditMenu = 2;
constexpr short kDefaultEditItems = 130;
constexpr long kBeforeWindowsMenu = 3;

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
    if (mView)
        ORVDetachAndDelete(mView);
    mDeviseControl.reset();
    mDevises = nullptr;
    if (mToolbar)
        ORVDetachAndDelete(mToolbar);
}

void ORVUserTVAWindow::Open()
{
    ORVUserPreferences& group = GetUserPrefs();
    unsigned char empty[1] = {0};
    CPWindow* window = ORVMakeWindow(group.GetWindowPos(), kModuleWindowID, *this, kModuleWindowKind, empty,
                                     kModuleWindowAttributes, nullptr);
    SetWindow(window);
    KillWindowOnDelete(true);
    mToolbar = std::make_unique<CPViewToolbarView>(window, nullptr, 21, 0, 0, -1, kTVAToolbarHeight,
                                                   kTVAFollowsWidth, false);
    mDevises = new ORVDevisesPopUpButton(group, this, nullptr, kUserTVADeviseCommand, window, mToolbar.get(), 1, 0,
                                         CPViewToolbarPopUpButtonTop(), 80, CPViewToolbarPopUpButtonHeight(),
                                         kTVAKeepsItsPlace, 0, 0);
    mToolbar->AddControl(mDevises, kORVViewToolbarRight);
    mDeviseControl = std::make_unique<CPMenuControlController>(mDevises->GetPlatformMenuControl());
    mView = std::make_unique<ORVTableView>(*this, GetTableModel(), group.GetTablePrefs(), kTVATableSettings,
                                           group.GetWindowPos(), group.GetPageSetup(), GetTopLeft(),
                                           GetColumnHeader(), GetRowHeader(), window, nullptr, 1, 0,
                                           kTVAToolbarHeight, -1, -1, kTVAFollowsBoth);
    mView->ITableView();
    SetTableView(mView.get());
    IUserTVA(window);
    SetMenuDevise(GetDeviseCode());
    AdjustWindowName();
    window->LoadPosition();
    window->Show();
}

void ORVUserTVAWindow::DevisesChanged()
{
    if (mDevises)
        mDevises->LoadDevises();
    ORVUserTVA::DevisesChanged();
}

void ORVUserTVAWindow::InstallMenus()
{
    ORVUserTVA::InstallMenus();
    if (!gMenuBar)
        return;
    ORVFillMenu(*gMenuBar, kTVAEditMenu, kTVAEditItems);
    mEditMenu = true;
    mTVAMenu = gMenuBar->InsertMenu(kTVAMenu, kTVAMenu, kBeforeWindowsMenu);
}

void ORVUserTVAWindow::CleanUpMenus()
{
    if (gMenuBar && mEditMenu)
        ORVFillMenu(*gMenuBar, kTVAEditMenu, kDefaultEditItems);
    mEditMenu = false;
    ORVRemoveMenu(mTVAMenu);
    ORVUserTVA::CleanUpMenus();
}
