/*
 * Builds a module's table window in steps and takes it apart again. MakeWindow comes first,
 * because the table view handed to AdoptTableView is made over its window and strip; Show then
 * places the window. InstallMenus and CleanUpMenus form a pair, with mMenu and mEditMenu recording
 * what there is to undo. Release, which the destructor also runs, takes down everything but the
 * window, which is the module's.
 */
#include "app/displays/ORVTableWindowHost.h"

#include "app/application/ORVModule.h"
#include "app/application/ORVWindow.h"
#include "app/displays/ORVTableView.h"
#include "app/mainwindow/ORVDisplayToolbarControls.h"
#include "app/mainwindow/ORVMainWindowDisplay.h"
#include "app/mainwindow/ORVPaneRelease.h"
#include "framework/core/CPMenuBar.h"
#include "framework/ui/CPControl.h"
#include "framework/ui/CPViewToolbarView.h"
#include "framework/ui/CPWindow.h"

namespace {

constexpr long kTableHostFollowsWidth = 16;
constexpr long kTableHostKeepsItsPlace = 12;
constexpr short kTableHostPopUpWidth = 80;
constexpr long kTableHostEditMenu = 2;
constexpr short kTableHostDefaultEditItems = 130;
constexpr long kTableHostBeforeWindowsMenu = 3;

}  // namespace

ORVTableWindowHost::ORVTableWindowHost() = default;

ORVTableWindowHost::~ORVTableWindowHost()
{
    Release();
}

CPWindow* ORVTableWindowHost::MakeWindow(ORVModule& module, ORVUserDocumentInterface& group,
                                         const unsigned char* title, CPCommandHandler* handler,
                                         unsigned long deviseCommand, unsigned int stripPane, unsigned int popUpPane)
{
    mWindow = ORVMakeWindow(group.GetWindowPos(), ORVModule::kModuleWindowID, module, ORVModule::kModuleWindowKind,
                            title, ORVModule::kModuleWindowAttributes, nullptr);
    module.SetWindow(mWindow);
    module.KillWindowOnDelete(true);
    mWindow->SetName(title);
    mWindow->SetMinimumSize(ORVModule::kModuleWindowMinWidth, ORVModule::kModuleWindowMinHeight);
    // The strip is kTableTop high, the same constant that places table views, so the two meet at
    // 34.
    mToolbar = std::make_unique<CPViewToolbarView>(mWindow, nullptr, stripPane, 0, 0, -1, kTableTop,
                                                   kTableHostFollowsWidth, false);
    mDevises = new ORVDevisesPopUpButton(group, handler, nullptr, deviseCommand, mWindow, mToolbar.get(), popUpPane, 0,
                                         CPViewToolbarPopUpButtonTop(), kTableHostPopUpWidth,
                                         CPViewToolbarPopUpButtonHeight(), kTableHostKeepsItsPlace, 0, 0);
    mToolbar->AddControl(mDevises, kORVViewToolbarRight);
    // The controller works on the pop-up's platform control, so the pop-up is made before it, and
    // Release drops the controller before the strip.
    mDeviseControl = std::make_unique<CPMenuControlController>(mDevises->GetPlatformMenuControl());
    return mWindow;
}

void ORVTableWindowHost::AdoptTableView(std::unique_ptr<ORVTableView> view)
{
    // Stored before its second step, so that the host already owns the view if ITableView throws.
    // A null view is accepted.
    mTableView = std::move(view);
    if (mTableView)
        mTableView->ITableView();
}

void ORVTableWindowHost::Show(bool zoom, bool front)
{
    if (!mWindow)
        return;
    // LoadPosition comes first in the test so that it runs whatever `zoom` says; zooming is only
    // for a window with no stored place. Both happen before Show, so the window appears where it
    // belongs.
    if (!mWindow->LoadPosition() && zoom)
        mWindow->Zoom(true);
    mWindow->Show();
    if (front)
        mWindow->MoveToFront();
}

void ORVTableWindowHost::InstallMenus(short menu, short editItems)
{
    if (!gMenuBar)
        return;
    if (editItems != 0) {
        ORVFillMenu(*gMenuBar, kTableHostEditMenu, editItems);
        mEditMenu = true;
    }
    // A second call without CleanUpMenus between does not insert the menu twice, though the edit
    // menu is filled again.
    if (mMenu == 0)
        mMenu = gMenuBar->InsertMenu(menu, menu, kTableHostBeforeWindowsMenu);
}

void ORVTableWindowHost::CleanUpMenus()
{
    // The default items are put back only if InstallMenus replaced them; a host that passed 0
    // leaves the edit menu alone.
    if (gMenuBar && mEditMenu)
        ORVFillMenu(*gMenuBar, kTableHostEditMenu, kTableHostDefaultEditItems);
    mEditMenu = false;
    ORVRemoveMenu(mMenu);
}

void ORVTableWindowHost::ReloadDevises()
{
    if (mDevises)
        mDevises->LoadDevises();
}

void ORVTableWindowHost::Release()
{
    CleanUpMenus();
    ORVDetachAndDelete(mTableView);
    mDeviseControl.reset();
    // The pop-up belongs to the strip deleted next. Clearing the pointer makes a later
    // ReloadDevises do nothing.
    mDevises = nullptr;
    ORVDetachAndDelete(mToolbar);
}
