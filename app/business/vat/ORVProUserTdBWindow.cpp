#include "app/business/vat/ORVProUserTdBWindow.h"

#include "app/application/ORVWindow.h"
#include "app/mainwindow/ORVDisplayToolbarControls.h"
#include "app/mainwindow/ORVMainWindowDisplay.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPMenuBar.h"
#include "framework/core/CPStringUtils.h"
#include "framework/ui/CPControl.h"
#include "framework/ui/CPViewToolbarView.h"
#include "framework/ui/CPWindow.h"

namespace {

constexpr short kTdBHostTitles = 360;
constexpr short kTdBHostTitle = 64;  // "^1 (Tableau de Bord)"
constexpr long kTdBFollowsBoth = 48;
constexpr long kTdBFollowsWidth = 16;
constexpr long kTdBKeepsItsPlace = 12;
constexpr short kTdBToolbarHeight = 34;
constexpr short kTdBMenu = 6000;
constexpr short kTdBBeforeWindowsMenu = 3;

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
    SetTableView(nullptr);
    mTableView.reset();
    mDevisesControl.reset();
    mDevises = nullptr;
    mToolbar.reset();
}

void ORVUserTdBWindow::Open()
{
    ORVUserPreferences& group = GetUserPrefs();
    unsigned char title[256] = {0};
    unsigned char name[256] = {0};
    CPStrGet(kTdBHostTitles, kTdBHostTitle, title);
    CPStrInsertVar(title, 1, group.GetName(name));
    CPWindow* window = ORVMakeWindow(group.GetWindowPos(), kModuleWindowID, *this, kModuleWindowKind, title,
                                     kModuleWindowAttributes, nullptr);
    SetWindow(window);
    KillWindowOnDelete(true);
    window->SetName(title);
    window->SetMinimumSize(kModuleWindowMinWidth, kModuleWindowMinHeight);

    mToolbar = std::make_unique<CPViewToolbarView>(window, nullptr, 1, 0, 0, -1, kTdBToolbarHeight,
                                                   kTdBFollowsWidth, false);
    CPCommandHandler* handler = static_cast<ORVUserTdB*>(this);
    mDevises = new ORVDevisesPopUpButton(group, handler, nullptr, kTdBDeviseCommand, window, mToolbar.get(), 2, 0,
                                         CPViewToolbarPopUpButtonTop(), 80, CPViewToolbarPopUpButtonHeight(),
                                         kTdBKeepsItsPlace, 0, 0);
    mToolbar->AddControl(mDevises, kORVViewToolbarRight);
    mDevisesControl = std::make_unique<CPMenuControlController>(mDevises->GetPlatformMenuControl());
    mTableView = std::make_unique<ORVTableView>(*this, GetTable(), group.GetTablePrefs(), kORVUserTdBPrintFormat,
                                                group.GetWindowPos(), group.GetPageSetup(), GetTopLeft(),
                                                GetColumns(), GetRows(), window, nullptr, 3, 0, kTdBToolbarHeight,
                                                -1, -1, kTdBFollowsBoth);
    mTableView->ITableView();
    SetTableView(mTableView.get());
    IUserTdB(window);
    SetMenuDevise(GetDeviseCode());
    if (!window->LoadPosition())
        window->Zoom(true);
    window->Show();
    window->MoveToFront();
}

void ORVUserTdBWindow::DevisesChanged()
{
    if (mDevises)
        mDevises->LoadDevises();
    ORVUserTdB::DevisesChanged();
    SetMenuDevise(GetDeviseCode());
}

void ORVUserTdBWindow::InstallMenus()
{
    ORVUserTdB::InstallMenus();
    if (!gMenuBar)
        return;
    if (mTdBMenu == 0)
        mTdBMenu = gMenuBar->InsertMenu(kTdBMenu, kTdBMenu, kTdBBeforeWindowsMenu);
}

void ORVUserTdBWindow::CleanUpMenus()
{
    if (mTdBMenu != 0) {
        ORVRemoveMenu(mTdBMenu);
        mTdBMenu = 0;
    }
    ORVUserTdB::CleanUpMenus();
}
