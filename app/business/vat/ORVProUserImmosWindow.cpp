/*
 * Shows a group's fixed-asset register in its own window and adds a rename entry to the menu of an
 * asset's header. Show looks in the group's registry first and builds a window when no register is
 * there. The window object is itself the register module: it leaves window, menu and currency work
 * to mHost and runs the base class's step beside it. The table pane remembers where the rename
 * entry stands between building a header menu and handling the choice.
 */
#include "app/business/vat/ORVProUserImmosWindow.h"

#include "app/application/ORVDocumentInterfaces.h"
#include "app/group/document/ORVGroupAccess.h"
#include "app/group/document/ORVUserModuleRegistry.h"
#include "app/group/document/ORVUserStore.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPStringUtils.h"
#include "framework/lists/CPTableHeaderViews.h"
#include "framework/ui/CPMenu.h"

namespace {

constexpr short kImmosWindowTitles = 360;
constexpr short kImmosWindowTitle = 76;  // "^1 (Immobilisations)"
constexpr short kImmosMenu = 6400;
constexpr short kImmosEditItems = 6401;
constexpr const char* kImmosRenameItem = "Renommer…";

}  // namespace

// Table view ---------------------------------------------------------------------------------------

ORVUserImmosTableView::ORVUserImmosTableView(ORVUserImmos& module,
                                             CPResourceSet_T<CPTableDisplayInfos>& displaySettings,
                                             CPPaneContainer* window, CPPane* parent, unsigned int paneId, long left,
                                             long top, long width, long height, long resizing)
    : ORVTableView(module, module.GetTable(), displaySettings, kORVUserImmosPrintFormat,
                   ORVUserStoreOf(module.GetUserPrefs()).GetWindowPos(),
                   ORVUserStoreOf(module.GetUserPrefs()).GetPageSetup(), module.GetTopLeft(), module.GetColumns(),
                   module.GetRows(), window, parent, paneId, left, top, width, height, resizing),
      mImmos(&module)
{
}

bool ORVUserImmosTableView::IsImmoEntry(CPTableHeaderView& header, int index) const
{
    // Entries count from 1: with 3 assets, indexes 1 to 3 pass, while 0, 4 and the entries of
    // another header do not.
    return header.GetTableHeader() == static_cast<CPTableHeader*>(&mImmos->GetRows()) && index >= 1 &&
           index <= mImmos->GetNbOfImmos();
}

short ORVUserImmosTableView::AddMenuItems(CPTableHeaderView& header, int index, CPMenu& menu)
{
    // The inherited entries come first, and the separator counts as an item. If the base adds 3,
    // the separator is item 4 and the rename entry item 5, so mItemsBefore ends at 4 and 5 is
    // returned; if it adds none, the rename entry is item 1.
    short count = ORVTableView::AddMenuItems(header, index, menu);
    mItemsBefore = count;
    if (!IsImmoEntry(header, index))
        return count;
    if (count > 0) {
        menu.AddSeparator(false);
        ++count;
    }
    unsigned char title[256];
    menu.AddItem(CPUtf8ToPString(kImmosRenameItem, title), true, false, false);
    mItemsBefore = static_cast<short>(count);
    return static_cast<short>(count + 1);
}

void ORVUserImmosTableView::HandleMenuItem(CPTableHeaderView& header, int index, bool fromMainMenu, CPMenu& menu,
                                           short menuID, short item)
{
    // Relies on AddMenuItems having run for this menu, since mItemsBefore dates from the last menu
    // built.
    if (IsImmoEntry(header, index) && item == mItemsBefore + 1) {
        mImmos->RenameImmo(index);
        return;
    }
    ORVTableView::HandleMenuItem(header, index, fromMainMenu, menu, menuID, item);
}

// Window -------------------------------------------------------------------------------------------

ORVUserImmosWindow* ORVUserImmosWindow::Show(ORVUserPreferences& group, CPResourceSet& immobilisations)
{
    if (ORVUserModule* registered = ORVGroupModuleRegistryOf(group).immos) {
        auto* shown = dynamic_cast<ORVUserImmosWindow*>(registered);
        if (shown)
            shown->MoveToFront();
        return shown;
    }
    // Made with new: the window's closing, or the group's, deletes it.
    auto* made = new ORVUserImmosWindow(group, immobilisations);
    try {
        made->Open();
    } catch (...) {
        // The caller gets no pointer when Open throws, so the object is deleted here before the
        // exception goes on.
        delete made;
        throw;
    }
    return made;
}

ORVUserImmosWindow::ORVUserImmosWindow(ORVUserPreferences& group, CPResourceSet& immobilisations)
    : ORVUserImmos(group, immobilisations, true)
{
}

void ORVUserImmosWindow::ModuleEnding()
{
    ORVUserImmos::ModuleEnding();
    mHost.Ending();
}

ORVUserImmosWindow::~ORVUserImmosWindow()
{
    // The base destructor runs after mHost is gone, so the menus and the register's pointer to the
    // table are let go here, while the host still exists.
    CleanUpMenus();
    SetTableView(nullptr);
    mTableView = nullptr;
}

void ORVUserImmosWindow::Open()
{
    ORVUserPreferences& group = GetUserPrefs();
    unsigned char title[256] = {0};
    unsigned char name[256] = {0};
    CPStrGet(kImmosWindowTitles, kImmosWindowTitle, title);
    ORVUserStore& store = ORVUserStoreOf(group);
    CPStrInsertVar(title, 1, store.GetName(name));
    CPWindow* window =
        mHost.Open(*this, ORVUserDocumentOf(group), title, static_cast<ORVUserImmos*>(this), kImmosDeviseCommand);
    // The table pane must exist before IUserImmos starts the register on it, and the window is
    // presented last, once the currency menu shows the register's code.
    mTableView = &mHost.ShowTable<ORVUserImmosTableView>(*this, store.GetTablePrefs());
    SetTableView(mTableView);
    IUserImmos(window);
    SetMenuDevise(GetDeviseCode());
    mHost.Present();
}

void ORVUserImmosWindow::DevisesChanged()
{
    mHost.ReloadDevises();
    ORVUserImmos::DevisesChanged();
    SetMenuDevise(GetDeviseCode());
}

void ORVUserImmosWindow::InstallMenus()
{
    ORVUserImmos::InstallMenus();
    mHost.InstallMenus(kImmosMenu, kImmosEditItems);
}

void ORVUserImmosWindow::CleanUpMenus()
{
    mHost.CleanUpMenus();
    ORVUserImmos::CleanUpMenus();
}
