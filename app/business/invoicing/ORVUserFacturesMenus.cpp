/*
 * Swaps the invoices' menus into the menu bar and back out, each tracked by its own member so that
 * one can be in place without the other.
 */
#include "app/business/invoicing/ORVUserFacturesMenus.h"

#include "app/mainwindow/ORVMainWindowDisplay.h"
#include "framework/core/CPMenuBar.h"

namespace {

constexpr short kFacturesMenu = 6100;
constexpr short kFacturesEditItems = 6101;
constexpr long kFacturesEditMenu = 2;
constexpr short kFacturesDefaultEditItems = 130;
constexpr long kFacturesBeforeWindowsMenu = 3;

}  // namespace

ORVUserFacturesMenus::~ORVUserFacturesMenus()
{
    Uninstall();
}

void ORVUserFacturesMenus::Install()
{
    if (!gMenuBar)
        return;
    if (!mEditMenu) {
        ORVFillMenu(*gMenuBar, kFacturesEditMenu, kFacturesEditItems);
        mEditMenu = true;
    }
    // A zero from InsertMenu leaves the menu counted as absent, so the next call tries again.
    if (mMenu == 0)
        mMenu = gMenuBar->InsertMenu(kFacturesMenu, kFacturesMenu, kFacturesBeforeWindowsMenu);
}

void ORVUserFacturesMenus::Uninstall()
{
    if (mEditMenu && gMenuBar)
        ORVFillMenu(*gMenuBar, kFacturesEditMenu, kFacturesDefaultEditItems);
    mEditMenu = false;
    ORVRemoveMenu(mMenu);
}
