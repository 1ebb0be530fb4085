/*
 * Shows a group's chart of accounts in its own window and adds import, export and automatic
 * numbering to the cell menu. Show looks in the group's module registry first and builds a window
 * only when no chart is registered. Open then creates the host window, puts the table in it, ties
 * the chart to both and presents the result last. The table view turns a chosen menu item back
 * into a command for the chart, using the count it kept when the menu was built.
 */
#include "app/business/vat/ORVProUserPlanWindow.h"

#include "app/application/ORVDocumentInterfaces.h"
#include "app/group/document/ORVGroupAccess.h"
#include "app/group/document/ORVUserModuleRegistry.h"
#include "app/group/document/ORVUserStore.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPStringUtils.h"
#include "framework/ui/CPMenu.h"
#include "framework/ui/CPWindow.h"

namespace {

constexpr short kPlanHostTitles = 360;
constexpr short kPlanHostTitle = 74;  // "^1 (Plan comptable)"
constexpr short kPlanMenu = 5900;
constexpr short kPlanEditItems = 5901;

// The cell menu's own items, in order, with their commands.
struct PlanMenuItem {
    const char* text;
    unsigned long command;
};
constexpr PlanMenuItem kPlanMenuItems[] = {
    {"Import du plan comptable…", kUserPlanImportCommand},
    {"Export du plan comptable…", kUserPlanExportCommand},
    {"Numérotation automatique", kUserPlanNumerotationAutoCommand},
};

}  // namespace

// Table view ---------------------------------------------------------------------------------------

ORVUserPlanTableView::ORVUserPlanTableView(ORVUserPlan& module, CPResourceSet_T<CPTableDisplayInfos>& displaySettings,
                                           CPPaneContainer* window, CPPane* parent, unsigned int paneId, long left,
                                           long top, long width, long height, long resizing)
    : ORVTableView(module, module.GetTable(), displaySettings, kORVUserPlanPrintFormat,
                   ORVUserStoreOf(module.GetUserPrefs()).GetWindowPos(),
                   ORVUserStoreOf(module.GetUserPrefs()).GetPageSetup(), module.GetTopLeft(), module.GetColumns(),
                   module.GetRows(), window, parent, paneId, left, top, width, height, resizing),
      mPlan(&module)
{
}

// Returns the number of items now in the menu, separators included, because HandleMenuItem works
// from positions. The separator is added only when the base class put something above it.
short ORVUserPlanTableView::AddMenuItems(CPCell cell, CPMenu& menu)
{
    short count = ORVTableView::AddMenuItems(cell, menu);
    if (count > 0) {
        menu.AddSeparator(false);
        ++count;
    }
    // With four base items and a separator this is 5, so the first item of kPlanMenuItems becomes
    // item 6.
    mItemsBefore = count;
    unsigned char title[256];
    for (const PlanMenuItem& item : kPlanMenuItems) {
        menu.AddItem(CPUtf8ToPString(item.text, title), true, false, false);
        ++count;
    }
    return count;
}

void ORVUserPlanTableView::HandleMenuItem(CPCell cell, bool fromMainMenu, CPMenu& menu, short menuID, short item)
{
    // Menu items count from 1: with 5 items before, item 6 gives index 0. A negative index is the
    // base class's item or the separator.
    const int own = item - mItemsBefore - 1;
    if (own >= 0 && own < static_cast<int>(std::size(kPlanMenuItems))) {
        mPlan->DoCommand(kPlanMenuItems[own].command);
        return;
    }
    ORVTableView::HandleMenuItem(cell, fromMainMenu, menu, menuID, item);
}

// Window -------------------------------------------------------------------------------------------

ORVUserPlanWindow* ORVUserPlanWindow::Show(ORVUserPreferences& group)
{
    if (ORVUserModule* registered = ORVGroupModuleRegistryOf(group).plan) {
        // The cast gives null when the registered chart is of another class; no second chart is
        // then made.
        auto* shown = dynamic_cast<ORVUserPlanWindow*>(registered);
        if (shown)
            shown->MoveToFront();
        return shown;
    }
    // Made with new: the window's closing, or the group's, deletes it.
    auto* made = new ORVUserPlanWindow(group);
    try {
        made->Open();
    } catch (...) {
        // Nobody else has received the pointer yet, so a failed Open must free it here.
        delete made;
        throw;
    }
    return made;
}

ORVUserPlanWindow::ORVUserPlanWindow(ORVUserPreferences& group) : ORVUserPlan(group) {}

void ORVUserPlanWindow::ModuleEnding()
{
    ORVUserPlan::ModuleEnding();
    mHost.Ending();
}

// The base class must let go of the view here: mHost, which owns it, is destroyed before the
// ORVUserPlan destructor runs.
ORVUserPlanWindow::~ORVUserPlanWindow()
{
    CleanUpMenus();
    SetTableView(nullptr);
    mTableView = nullptr;
}

void ORVUserPlanWindow::Open()
{
    ORVUserPreferences& group = GetUserPrefs();
    unsigned char title[256] = {0};
    unsigned char name[256] = {0};
    CPStrGet(kPlanHostTitles, kPlanHostTitle, title);
    ORVUserStore& store = ORVUserStoreOf(group);
    CPStrInsertVar(title, 1, store.GetName(name));
    // No currency: the chart shows numbers of accounts only.
    CPWindow* window = mHost.Open(*this, ORVUserDocumentOf(group), title, nullptr, 0);
    mTableView = &mHost.ShowTable<ORVUserPlanTableView>(*this, store.GetTablePrefs());
    SetTableView(mTableView);
    IUserPlan(window);
    mHost.Present();
}

void ORVUserPlanWindow::InstallMenus()
{
    ORVUserPlan::InstallMenus();
    mHost.InstallMenus(kPlanMenu, kPlanEditItems);
}

// Undoes InstallMenus in reverse order, the host's menus before the module's.
void ORVUserPlanWindow::CleanUpMenus()
{
    mHost.CleanUpMenus();
    ORVUserPlan::CleanUpMenus();
}
