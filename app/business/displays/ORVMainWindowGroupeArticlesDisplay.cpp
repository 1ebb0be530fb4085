/*
 * Shows the group's article list in a main window, with its button strip, its own menu and an
 * adapted edit menu. The display is both the list module and a window display, so commands and
 * selection changes arrive at one object, which settles the few it treats differently and passes
 * the rest to its bases. The views are built in the constructor and taken down in reverse order in
 * the destructor. Leaving the display goes through GetState, which also writes the group's layout
 * record. Requests for invoices are left in the main window, which then changes display.
 */
#include "app/business/displays/ORVMainWindowGroupeArticlesDisplay.h"

#include "app/account/displays/ORVCompteDisplayJumps.h"
#include "app/account/displays/ORVCompteDisplaySettings.h"
#include "app/application/ORVResourceSets.h"
#include "app/details/ORVDetailDisplayParts.h"
#include "app/group/document/ORVGroupAccess.h"
#include "app/group/document/ORVUserListsAccess.h"
#include "app/group/document/ORVUserStore.h"
#include "app/mainwindow/ORVDisplayState.h"
#include "app/mainwindow/ORVMainWindow.h"
#include "app/mainwindow/ORVMainWindowRegistry.h"
#include "app/mainwindow/ORVPaneRelease.h"
#include "app/records/ORVDisplayPrefs.h"
#include "framework/core/CPMenuBar.h"
#include "framework/lists/CPDataViewerViews.h"
#include "framework/persistence/CPResourceSet.h"
#include "framework/ui/CPButtons.h"
#include "framework/ui/CPView.h"
#include "framework/ui/CPViewToolbarView.h"
#include "framework/ui/CPWindow.h"

namespace {

constexpr unsigned int kArticlesContentPane = 2;
constexpr unsigned int kArticlesToolbarPane = 21;
constexpr unsigned int kArticlesListPane = 22;
constexpr unsigned int kArticlesCornerPane = 4;
constexpr long kArticlesFollowsWidth = 16;
constexpr long kArticlesFollowsBoth = 48;
constexpr long kArticlesKeepsItsPlace = 12;
// Used twice: as the strip's height and as the list's top, so the list starts at 34, right under
// the strip.
constexpr long kArticlesToolbarHeight = 34;
constexpr long kArticlesCornerSize = 16;
constexpr long kArticlesEditMenu = 2;
// These items fill the edit menu while the display is installed; the plain set, 130, replaces them
// when it is uninstalled.
constexpr short kArticlesEditItems = 9201;
constexpr short kArticlesPlainEditItems = 130;
constexpr short kArticlesMenu = 9200;
constexpr long kArticlesMenuBefore = 3;

// One button of the strip. toTheList decides three things together: the command's handler, whether
// there is a broadcaster, and the side of the strip.
struct ArticlesButton {
    const char* picture;
    const char* toolTip;
    unsigned long command;
    unsigned int pane;
    bool toTheList;  // the default-columns button: the list view's, on the right
};
constexpr ArticlesButton kArticlesButtons[] = {
    {"vtb_add.tiff", "Ajouter un nouvel article", 950, 1, false},
    {"vtb_delete.tiff", "Supprimer un article", 952, 2, false},
    {"vtb_edit.tiff", "Modifier un article", 951, 3, false},
    {"vtb_sort_alpha.tiff", "Trier par ordre alphabétique", 955, 4, false},
    {"vtb_list_default_columns.tiff", "Présentation d'origine", 600, 5, true},
};

// Both tests are needed: an item without a command but with a name is not a separator and must
// stay.
bool IsSeparator(CPMenuBar& bar, long menu, int item)
{
    unsigned long command = 0;
    unsigned char shortcut = 0;
    short modifiers = 0;
    bar.GetMenuItem(menu, item, &command, &shortcut, &modifiers);
    unsigned char name[256] = {0};
    bar.GetMenuItemName(menu, item, name);
    return command == 0 && name[0] == 0;
}

// The first item of the bar carrying `command`, with the separator just
// above it when there is one (the description's item above may be
// anything else: it stays).
void RemoveCommandItem(CPMenuBar& bar, unsigned long command)
{
    long menu = 0;
    int item = 0;
    if (!bar.FindMenuItem(command, &menu, &item) || item < 1)
        return;
    // The item goes before its separator, so that the separator's index still holds. With the
    // command at 5 and a separator at 4, removing 5 leaves 4 in place; the other way round the
    // command would have slid to 4.
    bar.RemoveMenuItem(menu, item);
    // An item at 1 has nothing above it, so the test keeps the index passed on at 1 or more.
    if (item > 1 && IsSeparator(bar, menu, item - 1))
        bar.RemoveMenuItem(menu, item - 1);
}

}  // namespace

void ORVRequestFacturesDisplay(ORVMainWindow* window, EtatFacture kind, bool fromDevis, bool unpaid, bool overdue,
                               short article, short client, bool bySalesMonth, unsigned short year,
                               unsigned short month, unsigned short endYear, unsigned short endMonth)
{
    if (!window)
        return;
    // The request is stored before the display is asked for, since the invoices display is to find
    // it in the window. The change itself waits for idle time, so the display whose command is
    // running is not replaced in the middle of it.
    window->SetFacturesDetail(kind, fromDevis, unpaid, overdue, article, client, bySalesMonth, year, month, endYear,
                              endMonth);
    window->SetNextDocumentAndDisplay(0, ORVMainWindowGroupeArticlesDisplay::kFacturesDisplayID, false);
}

void ORVStoreNoSubViewPrefs(ORVUserPreferences& group, short recordID)
{
    ORVModuleDisplayPrefs prefs;
    prefs.showSecondPane = 0;
    prefs.dividerPos = -1;
    // A set that keeps its names unique may write a numbered name back.
    unsigned char noName[256] = {0};
    ORVUserStoreOf(group).GetModuleDisplayPrefs().WriteResource(recordID, noName, prefs);
}

// The list module is the first base, so it is already built when the second base receives a
// pointer to it. In the body the order matters too: the content container comes before the three
// views placed in it, and the list view before the strip's buttons, one of which takes it as its
// handler.
ORVMainWindowGroupeArticlesDisplay::ORVMainWindowGroupeArticlesDisplay(ORVMainWindow* window, short documentID,
                                                                       short displayID, CPContainerView* container,
                                                                       ORVUserPreferences& group)
    : ORVUserListeArticles(ORVGetUserListsAccess(group)),
      ORVMainWindowGroupeDisplay_T<ORVUserListeArticles>(window, documentID, displayID, container,
                                                         &ORVUserDocumentOf(group), this)
{
    CPWindow* shown = ORVDisplayWindowOf(window);
    SetWindow(shown);
    // Following the window's height too, so that the list does.
    mContent = std::make_unique<CPContainerView>(shown, container, kArticlesContentPane, 0, 0, -1, -1,
                                                 kArticlesFollowsBoth);
    mToolbar = std::make_unique<CPViewToolbarView>(shown, mContent.get(), kArticlesToolbarPane, 0, 0, -1,
                                                   kArticlesToolbarHeight, kArticlesFollowsWidth, false);
    mList = std::make_unique<ORVUserArticlesListView>(group, *this, shown, mContent.get(), kArticlesListPane, 0,
                                                      kArticlesToolbarHeight, -1, -1, kArticlesFollowsBoth,
                                                      &GetListHeader());
    mCorner = std::make_unique<CPDataViewerDisplayView>(*this, shown, mContent.get(), kArticlesCornerPane, 0, 0,
                                                        kArticlesCornerSize, kArticlesCornerSize,
                                                        kArticlesKeepsItsPlace);
    GetListHeader().CheckColumns();
    AddToolbarItems(*mToolbar);
    IDataViewer(shown);
}

ORVMainWindowGroupeArticlesDisplay::~ORVMainWindowGroupeArticlesDisplay()
{
    // Covers a display destroyed while its menu is still in the bar. The views follow, children
    // first and their container last, while the list module they refer to is still alive.
    ORVRemoveMenu(mArticlesMenu);
    ORVDetachAndDelete(mCorner);
    ORVDetachAndDelete(mList);
    ORVDetachAndDelete(mToolbar);
    ORVDetachAndDelete(mContent);
}

void ORVMainWindowGroupeArticlesDisplay::ShowFactures(EtatFacture kind, bool fromDevis, bool unpaid, bool overdue,
                                                      short article, short client, bool bySalesMonth,
                                                      unsigned short year, unsigned short month,
                                                      unsigned short endYear, unsigned short endMonth)
{
    ORVRequestFacturesDisplay(mMainWindow, kind, fromDevis, unpaid, overdue, article, client, bySalesMonth, year,
                              month, endYear, endMonth);
}

void ORVMainWindowGroupeArticlesDisplay::AddToolbarItems(CPViewToolbarView& toolbar)
{
    CPWindow* shown = ORVDisplayWindowOf(mMainWindow);
    for (const ArticlesButton& button : kArticlesButtons) {
        // The list's buttons take the menu's road: this display, then the
        // group's commands, then the list.
        CPCommandHandler* handler =
            button.toTheList ? static_cast<CPCommandHandler*>(mList.get()) : static_cast<ORVUserListeArticles*>(this);
        // The default-columns button gets no broadcaster; the others are tied to the viewer. The
        // cast above selects the command handler reached through the list module.
        CPBroadcaster* broadcaster = button.toTheList ? nullptr : static_cast<CPDataViewer*>(this);
        toolbar.AddControl(ORVMakeToolbarImageButton(toolbar, shown, button.pane, button.picture, button.toolTip,
                                                     button.command, handler, broadcaster),
                           button.toTheList ? kORVViewToolbarRight : kORVViewToolbarLeft);
    }
}

// The base installs its menus first, then the edit menu is filled and trimmed. The trimming takes
// the first match in the whole bar, so it comes before the insertion of the articles' menu, whose
// items it therefore cannot touch.
void ORVMainWindowGroupeArticlesDisplay::InstallMenus()
{
    ORVMainWindowGroupeDisplay::InstallMenus();
    if (!gMenuBar)
        return;
    ORVFillMenu(*gMenuBar, kArticlesEditMenu, kArticlesEditItems);
    RemoveCommandItem(*gMenuBar, kDetailCommand);
    RemoveCommandItem(*gMenuBar, kUpdateComptesCommand);
    mArticlesMenu = gMenuBar->InsertMenu(kArticlesMenu, kArticlesMenu, kArticlesMenuBefore);
    // A zero means that no menu was inserted, and there is then nothing to title. The title is the
    // name of the viewer's resource set.
    if (mArticlesMenu != 0) {
        unsigned char title[256] = {0};
        CPDataViewerResourceProvider::GetResourceSet().GetResourceSetName(title);
        gMenuBar->SetMenuTitle(mArticlesMenu, title);
    }
}

void ORVMainWindowGroupeArticlesDisplay::UninstallMenus()
{
    // Refilling the whole menu also undoes the two removals made at installation, so they need no
    // step of their own.
    if (gMenuBar)
        ORVFillMenu(*gMenuBar, kArticlesEditMenu, kArticlesPlainEditItems);
    ORVRemoveMenu(mArticlesMenu);
    ORVMainWindowGroupeDisplay::UninstallMenus();
}

void ORVMainWindowGroupeArticlesDisplay::UserSelectionChanged()
{
    // Names the list module's version outright, so the selection is handled there and not by the
    // window display's side.
    ORVUserListeArticles::UserSelectionChanged();
}

void ORVMainWindowGroupeArticlesDisplay::DefaultState() {}

void ORVMainWindowGroupeArticlesDisplay::SetState(ORVDisplayState& state)
{
    ORVRestoreListPlace(mList.get(), state.listScroll, &state.listSelection);
}

ORVDisplayState* ORVMainWindowGroupeArticlesDisplay::GetState()
{
    // Asking for the state therefore has a side effect on the group's store, whatever the caller
    // does with the result.
    ORVStoreNoSubViewPrefs(GetGroup(), kWindowID);
    auto state = std::make_unique<ORVDisplayState>();
    ORVStoreListPlace(mList.get(), &state->listScroll, state->listSelection);
    // The caller owns the state from here; until this line the unique_ptr frees it if storing the
    // list's place throws.
    return state.release();
}

bool ORVMainWindowGroupeArticlesDisplay::GetCommandState(unsigned long command, bool* enabled, bool* marked)
{
    // Answers without asking the bases. enabled must point to a bool, and marked is left as the
    // caller set it.
    if (command == kDetailCommand) {
        *enabled = false;
        return true;
    }
    return ORVMainWindowGroupeDisplay_T<ORVUserListeArticles>::GetCommandState(command, enabled, marked);
}

bool ORVMainWindowGroupeArticlesDisplay::DoCommand(unsigned long command)
{
    // Reporting the command as handled stops it here, so the bases never see it even if it comes
    // from somewhere other than the disabled menu item.
    if (command == kDetailCommand)
        return true;
    return ORVMainWindowGroupeDisplay_T<ORVUserListeArticles>::DoCommand(command);
}

void ORVRegisterGroupeArticlesDisplay(ORVMainWindowRegistry& registry)
{
    const auto make = [](const ORVDisplayMakeArgs& args) -> ORVMainWindowDisplay* {
        // Without group preferences behind args.group there is no display to make, and the maker
        // returns null. Otherwise the caller receives a newly allocated object, told through
        // displayID which of the two ids was asked for.
        auto* group = ORVUserPreferencesOf(args.group);
        if (!group)
            return nullptr;
        return new ORVMainWindowGroupeArticlesDisplay(&args.window, args.documentID, args.displayID, args.container,
                                                      *group);
    };
    // Two separate calls, because 3013 and 3200 are far apart and ids between them, such as 3059,
    // belong to other displays.
    registry.RegisterDisplays(ORVMainWindowGroupeArticlesDisplay::kSegmentDisplayID,
                              ORVMainWindowGroupeArticlesDisplay::kSegmentDisplayID, make);
    registry.RegisterDisplays(ORVMainWindowGroupeArticlesDisplay::kDisplayID,
                              ORVMainWindowGroupeArticlesDisplay::kDisplayID, make);
}
