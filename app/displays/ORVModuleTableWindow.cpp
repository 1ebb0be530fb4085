/*
 * Builds and takes down what surrounds a module's table in a window of its own. Open makes the
 * window and, given a command handler, the strip with its currency pop-up; Present later places
 * and shows the window with whatever it holds. InstallMenus and CleanUpMenus work as a pair
 * through mMenu and mEditMenu, which record what was put in the menu bar. Open comes first, since
 * the other steps rely on the window and panes it keeps.
 */
#include "app/displays/ORVModuleTableWindow.h"

#include "app/application/ORVDocumentInterfaces.h"
#include "app/application/ORVModule.h"
#include "app/application/ORVWindow.h"
#include "app/mainwindow/ORVDisplayToolbarControls.h"
#include "app/mainwindow/ORVMainWindowDisplay.h"
#include "app/mainwindow/ORVPaneRelease.h"
#include "framework/core/CPMenuBar.h"
#include "framework/ui/CPControl.h"
#include "framework/ui/CPViewToolbarView.h"
#include "framework/ui/CPWindow.h"
#include "framework/ui/CPWindowOwner.h"

namespace {

constexpr unsigned int kModuleStripPane = 1;
constexpr unsigned int kModuleDevisesPane = 2;
constexpr long kModuleStripFollowsWidth = 16;
constexpr long kModuleDevisesKeepsItsPlace = 12;
constexpr long kModuleDevisesWidth = 80;
constexpr long kModuleEditMenu = 2;
constexpr short kModuleDefaultEditItems = 130;
constexpr short kModuleBeforeWindowsMenu = 3;

}  // namespace

ORVModuleTableWindow::ORVModuleTableWindow() = default;

ORVModuleTableWindow::~ORVModuleTableWindow()
{
    CleanUpMenus();
    ORVDetachAndDelete(mTable);
    // The controller was built on the platform control of the pop-up, which belongs to the strip,
    // so it goes before the strip does.
    mDevisesControl.reset();
    mDevises = nullptr;
    ORVDetachAndDelete(mStrip);
}

CPWindow* ORVModuleTableWindow::Open(CPWindowOwner& owner, ORVUserDocumentInterface& group,
                                     const unsigned char* title, CPCommandHandler* handler,
                                     unsigned long deviseCommand)
{
    CPWindow* window = ORVMakeWindow(group.GetWindowPos(), ORVModule::kModuleWindowID, owner,
                                     ORVModule::kModuleWindowKind, title, ORVModule::kModuleWindowAttributes, nullptr);
    owner.SetWindow(window);
    owner.KillWindowOnDelete(true);
    mWindow = window;
    if (title[0] != 0)
        window->SetName(title);
    window->SetMinimumSize(ORVModule::kModuleWindowMinWidth, ORVModule::kModuleWindowMinHeight);
    // Without a handler mStrip and mDevises stay null: ShowTable then starts the table at 0
    // instead of 34, and ReloadDevises does nothing.
    if (!handler)
        return window;

    mStrip = std::make_unique<CPViewToolbarView>(window, nullptr, kModuleStripPane, 0, 0, -1, kStripHeight,
                                                 kModuleStripFollowsWidth, false);
    mDevises = new ORVDevisesPopUpButton(group, handler, nullptr, deviseCommand, window, mStrip.get(),
                                         kModuleDevisesPane, 0, CPViewToolbarPopUpButtonTop(), kModuleDevisesWidth,
                                         CPViewToolbarPopUpButtonHeight(), kModuleDevisesKeepsItsPlace, 0, 0);
    mStrip->AddControl(mDevises, kORVViewToolbarRight);
    mDevisesControl = std::make_unique<CPMenuControlController>(mDevises->GetPlatformMenuControl());
    return window;
}

void ORVModuleTableWindow::Ending()
{
    if (mTable)
        mTable->Ending();
}

void ORVModuleTableWindow::Present()
{
    if (!mWindow)
        return;
    // Placed before it is shown, so the window does not appear at one place and then jump to
    // another.
    if (!mWindow->LoadPosition())
        mWindow->Zoom(true);
    mWindow->Show();
    mWindow->MoveToFront();
}

void ORVModuleTableWindow::ReloadDevises()
{
    if (mDevises)
        mDevises->LoadDevises();
}

void ORVModuleTableWindow::InstallMenus(short menuID, short editItems)
{
    if (!gMenuBar)
        return;
    // The flag keeps a second call from filling the menu again; with `editItems` at 0 it stays
    // false, and CleanUpMenus then leaves that menu alone.
    if (editItems != 0 && !mEditMenu) {
        ORVFillMenu(*gMenuBar, kModuleEditMenu, editItems);
        mEditMenu = true;
    }
    if (mMenu == 0)
        mMenu = gMenuBar->InsertMenu(menuID, menuID, kModuleBeforeWindowsMenu);
}

void ORVModuleTableWindow::CleanUpMenus()
{
    // The default items go back only if InstallMenus replaced them. Clearing the flag lets the
    // destructor call this again after an explicit clean-up without refilling the menu.
    if (mEditMenu && gMenuBar)
        ORVFillMenu(*gMenuBar, kModuleEditMenu, kModuleDefaultEditItems);
    mEditMenu = false;
    ORVRemoveMenu(mMenu);
}
