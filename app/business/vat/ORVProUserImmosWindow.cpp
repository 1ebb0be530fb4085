#include "app/business/vat/ORVProUserImmosWindow.h"

#include "app/application/ORVWindow.h"
#include "app/mainwindow/ORVDisplayToolbarControls.h"
#include "app/mainwindow/ORVMainWindowDisplay.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPMenuBar.h"
#include "framework/core/CPStringUtils.h"
#include "framework/lists/CPTableHeaderViews.h"
#include "framework/ui/CPControl.h"
#include "framework/ui/CPMenu.h"
#include "framework/ui/CPViewToolbarView.h"
#include "framework/ui/CPWindow.h"

namespace {

constexpr short kImmosWindowTitles = 360;
constexpr short kImmosWindowTitle = 76;  // "^1 (Immobilisations)"
constexpr long kImmosFollowsBoth = 48;
constexpr long kImmosFollowsWidth = 16;
constexpr long kImmosKeepsItsPlace = 12;
constexpr short kImmosToolbarHeight = 34;
constexpr short kImmosMenu = 6400;
constexpr short kImmosEditItems = 6401;
constexpr long kImmosEditMenu = 2;
constexpr short kImmosDefaultEditItems = 130;
constexpr short kImmosBeforeWindowsMenu = 3;
constexpr const char* kImmosRenameItem = "Renommer…";

}  // namespace

// Table view ---------------------------------------------------------------------------------------

ORVUserImmosTableView::ORVUserImmosTableView(ORVUserImmos& module,
                                             CPResourceSet_T<CPTableDisplayInfos>& displaySettings,
                                             CPPaneContainer* window, CPPane* parent, unsigned int paneId, long left,
                                             long top, long width, long height, long resizing)
    : ORVTableView(module, module.GetTable(), displaySettings, kORVUserImmosPrintFormat,
                   module.GetUserPrefs().GetWindowPos(), module.GetUserPrefs().GetPageSetup(), module.GetTopLeft(),
                   module.GetColumns(), module.GetRows(), window, parent, paneId, left, top, width, height, resizing),
      mImmos(&module)
{
}

bool ORVUserImmosTableView::IsImmoEntry(CPTableHeaderView& header, int index) const
{
    return header.GetTableHeader() == static_cast<CPTableHeader*>(&mImmos->GetRows()) && index >= 1 &&
           index <= mImmos->GetNbOfImmos();
}

short ORVUserImmosTableView::AddMenuItems(CPTableHeaderView& header, int index, CPMenu& menu)
{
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
    if (IsImmoEntry(header, index) && item == mItemsBefore + 1) {
        mImmos->RenameImmo(index);
        return;
    }
    ORVTableView::HandleMenuItem(header, index, fromMainMenu, menu, menuID, item);
}

// Window -------------------------------------------------------------------------------------------

ORVUserImmosWindow* ORVUserImmosWindow::Show(ORVUserPreferences& group, CPResourceSet& immobilisations)
{
    if (ORVUserModule* registered = group.GetUserImmos()) {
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
        delete made;
        throw;
    }
    return made;
}

ORVUserImmosWindow::ORVUserImmosWindow(ORVUserPreferences& group, CPResourceSet& immobilisations)
    : ORVUserImmos(group, immobilisations, true)
{
}

ORVUserImmosWindow::~ORVUserImmosWindow()
{
    CleanUpMenus();
    SetTableView(nullptr);
    mTableView.reset();
    mDevisesControl.reset();
    mDevises = nullptr;
    mToolbar.reset();
}

void ORVUserImmosWindow::Open()
{
    ORVUserPreferences& group = GetUserPrefs();
    unsigned char title[256] = {0};
    unsigned char name[256] = {0};
    CPStrGet(kImmosWindowTitles, kImmosWindowTitle, title);
    CPStrInsertVar(title, 1, group.GetName(name));
    CPWindow* window = ORVMakeWindow(group.GetWindowPos(), kModuleWindowID, *this, kModuleWindowKind, title,
                                     kModuleWindowAttributes, nullptr);
    SetWindow(window);
    KillWindowOnDelete(true);
    window->SetName(title);
    window->SetMinimumSize(kModuleWindowMinWidth, kModuleWindowMinHeight);

    mToolbar = std::make_unique<CPViewToolbarView>(window, nullptr, 1, 0, 0, -1, kImmosToolbarHeight,
                                                   kImmosFollowsWidth, false);
    CPCommandHandler* handler = static_cast<ORVUserImmos*>(this);
    mDevises = new ORVDevisesPopUpButton(group, handler, nullptr, kImmosDeviseCommand, window, mToolbar.get(), 2, 0,
                                         CPViewToolbarPopUpButtonTop(), 80, CPViewToolbarPopUpButtonHeight(),
                                         kImmosKeepsItsPlace, 0, 0);
    mToolbar->AddControl(mDevises, kORVViewToolbarRight);
    mDevisesControl = std::make_unique<CPMenuControlController>(mDevises->GetPlatformMenuControl());
    mTableView = std::make_unique<ORVUserImmosTableView>(*this, group.GetTablePrefs(), window, nullptr, 3, 0,
                                                         kImmosToolbarHeight, -1, -1, kImmosFollowsBoth);
    mTableView->ITableView();
    SetTableView(mTableView.get());
    IUserImmos(window);
    SetMenuDevise(GetDeviseCode());
    if (!window->LoadPosition())
        window->Zoom(true);
    window->Show();
    window->MoveToFront();
}

void ORVUserImmosWindow::DevisesChanged()
{
    if (mDevises)
        mDevises->LoadDevises();
    ORVUserImmos::DevisesChanged();
    SetMenuDevise(GetDeviseCode());
}

void ORVUserImmosWindow::InstallMenus()
{
    ORVUserImmos::InstallMenus();
    if (!gMenuBar)
        return;
    ORVFillMenu(*gMenuBar, kImmosEditMenu, kImmosEditItems);
    if (mImmosMenu == 0)
        mImmosMenu = gMenuBar->InsertMenu(kImmosMenu, kImmosMenu, kImmosBeforeWindowsMenu);
}

void ORVUserImmosWindow::CleanUpMenus()
{
    if (mImmosMenu != 0) {
        if (gMenuBar)
            ORVFillMenu(*gMenuBar, kImmosEditMenu, kImmosDefaultEditItems);
        ORVRemoveMenu(mImmosMenu);
    }
    ORVUserImmos::CleanUpMenus();
}
