#include "app/group/window/ORVMainWindowGroupeDisplay.h"

#include "app/account/displays/ORVMainWindowCompteDisplay.h"
#include "app/application/ORVDocumentInterfaces.h"
#include "app/group/document/ORVGroupAccess.h"
#include "app/group/document/ORVGroupCommandTable.h"
#include "app/group/document/ORVGroupCommands.h"
#include "app/mainwindow/ORVMainWindow.h"
#include "app/mainwindow/ORVMainWindowRegistry.h"
#include "framework/core/CPMenuBar.h"
#include "framework/core/CPMenuDescription.h"

#include <vector>

namespace {

constexpr long kFileMenu = 1;
constexpr short kFileMenuItems = 129;
constexpr long kInsertBefore = 3;

// "Activité"'s "Encours des recettes" is described with a command nothing
// answers; it goes where the item of the same title of "Recettes" goes.
constexpr unsigned long kUnansweredEncoursRecettes = 2029;

CPMenuDescription ActiviteMenu()
{
    CPMenuDescription activite;
    if (const CPMenuDescription* described = GetCocoaMenuDescription(ORVMainWindowGroupeDisplay::kActiviteMenu))
        activite = *described;
    activite.id = ORVMainWindowGroupeDisplay::kActiviteMenu;
    for (CPMenuDescriptionItem& item : activite.items)
        if (item.command == kUnansweredEncoursRecettes)
            item.command = kORVUserShowEncoursRecettesCommand;
    ORVAddGroupCommandLines(activite);
    return activite;
}

// "Comptabilité": every line its commands' rows give, each titled as its
// window, assistant or list names itself (with the accents of French,
// which a few of their own titles lack).
CPMenuDescription ComptabiliteMenu()
{
    CPMenuDescription menu;
    menu.title = "Comptabilité";
    menu.id = ORVMainWindowGroupeDisplay::kComptabiliteMenu;
    ORVAddGroupCommandLines(menu);
    return menu;
}

// Whether the program builds the display: a command of one it does not
// build yet is disabled and does nothing, leaving the window as it was.
bool Buildable(short displayID)
{
    return ORVMainWindowMakers().FindDisplayMaker(displayID) != nullptr;
}

// Whether `selected` is where the route is marked.
bool MarkedOn(const ORVGroupRoute& route, short selected)
{
    if (route.lastMarked)
        return selected >= route.display && selected <= route.lastMarked;
    return selected == route.display;
}

// Whether the group answers a routed command instead of the window: while
// its display has no maker, for the commands of the windows the group opens
// itself until their displays are built.
bool LeftToTheGroup(const ORVGroupRoute& route)
{
    return (route.flags & (kORVRouteGroupUntilBuilt | kORVRouteRunUntilBuilt)) && !Buildable(route.display);
}

bool HasTVA(const ORVUserDocumentInterface* group)
{
    // Only a group document answers, and its answer is its group's.
    return ORVUserPreferencesOf(group) && group->HasTVA();
}

// The routing as the account displays' group commands.
class RoutingCommands : public ORVGroupeDisplayCommands {
public:
    bool GetCommandState(ORVMainWindow& window, unsigned long command, bool* enabled, bool* marked) override
    {
        return ORVMainWindowGroupeDisplay::sGetCommandState(&window, command, enabled, marked);
    }
    bool DoCommand(ORVMainWindow& window, unsigned long command) override
    {
        return ORVMainWindowGroupeDisplay::sDoCommand(&window, command);
    }
};

RoutingCommands gRoutingCommands;
ORVGroupeDisplayCommands* gCommandsBefore = nullptr;
bool gInstalled = false;

}  // namespace

const std::vector<ORVMainWindowGroupeDisplay::Route>& ORVMainWindowGroupeDisplay::Routes()
{
    static const std::vector<Route> routes = [] {
        std::vector<Route> selecting;
        for (const ORVGroupCommand& row : ORVGroupCommandTable())
            if (row.route.kind == ORVGroupRouteKind::Select)
                selecting.push_back({row.command, row.route.display, (row.route.flags & kORVRouteNoDisplay) != 0});
        return selecting;
    }();
    return routes;
}

ORVMainWindowGroupeDisplay::ORVMainWindowGroupeDisplay(ORVMainWindow* window, short documentID, short displayID,
                                                       CPContainerView* view, ORVUserDocumentInterface* group,
                                                       CPCommandHandler* handler)
    : ORVMainWindowDisplay(window, documentID, displayID, view), mGroupe(group), mCommandHandler(handler)
{
}

void ORVMainWindowGroupeDisplay::GetName(unsigned char* name)
{
    name[0] = 0;
    if (mGroupe)
        mGroupe->GetName(name);
}

long ORVMainWindowGroupeDisplay::GetStateRef()
{
    // The address the window forgets the group's states by when it closes.
    return reinterpret_cast<long>(mGroupe);
}

void ORVMainWindowGroupeDisplay::InstallMenus()
{
    if (!gMenuBar)
        return;
    gMenuBar->ClearMenuBar();
    ORVFillMenu(*gMenuBar, kFileMenu, kFileMenuItems);
    mGroupeMenu = ORVInsertGroupeMenu(*gMenuBar, ORVAddGroupCommandLines);
    mActiviteMenu = gMenuBar->InsertMenu(ActiviteMenu(), kActiviteMenu, kInsertBefore);
    mComptabiliteMenu = gMenuBar->InsertMenu(ComptabiliteMenu(), kComptabiliteMenu, kInsertBefore);
}

void ORVMainWindowGroupeDisplay::UninstallMenus()
{
    ORVRemoveMenu(mComptabiliteMenu);
    ORVRemoveMenu(mActiviteMenu);
    ORVRemoveMenu(mGroupeMenu);
}

bool ORVMainWindowGroupeDisplay::GetCommandState(unsigned long command, bool* enabled, bool* marked)
{
    if (sGetCommandState(mMainWindow, command, enabled, marked))
        return true;
    return ORVMainWindowDisplay::GetCommandState(command, enabled, marked);
}

bool ORVMainWindowGroupeDisplay::DoCommand(unsigned long command)
{
    if (sDoCommand(mMainWindow, command))
        return true;
    return ORVMainWindowDisplay::DoCommand(command);
}

bool ORVMainWindowGroupeDisplay::sGetCommandState(ORVMainWindow* window, unsigned long command, bool* enabled,
                                                  bool* marked)
{
    const ORVGroupCommand* row = ORVFindGroupCommand(command);
    if (!row)
        return false;
    const ORVGroupRoute& route = row->route;
    ORVUserDocumentInterface* group = window ? window->GetUserPreferences() : nullptr;
    const bool open = group != nullptr;
    const short selected = window ? window->GetSelectedDisplayItem() : 0;
    switch (route.kind) {
        case ORVGroupRouteKind::None: return false;
        case ORVGroupRouteKind::Swallow:
            if (route.flags & kORVRouteNoState)
                return false;
            *enabled = false;
            return true;
        case ORVGroupRouteKind::State:
            *enabled = open || (route.flags & kORVRouteWithoutGroup);
            if (route.display)
                *marked = MarkedOn(route, selected);
            return true;
        case ORVGroupRouteKind::Select: break;
    }
    if (route.flags & kORVRouteNoState)
        return false;
    if (LeftToTheGroup(route)) {
        if (!(route.flags & kORVRouteRunUntilBuilt))
            return false;
        // The group's rule would grey it with the business commands while
        // the group keeps no VAT, which it does not need.
        *enabled = open;
        *marked = false;
        return true;
    }
    *enabled = open && ((route.flags & kORVRouteEnabledUnbuilt) || Buildable(route.display));
    if (route.flags & kORVRouteNeedsTVA)
        *enabled = *enabled && HasTVA(group);
    *marked = MarkedOn(route, selected);
    return true;
}

bool ORVMainWindowGroupeDisplay::sDoCommand(ORVMainWindow* window, unsigned long command)
{
    const ORVGroupCommand* row = ORVFindGroupCommand(command);
    if (!row)
        return false;
    const ORVGroupRoute& route = row->route;
    switch (route.kind) {
        case ORVGroupRouteKind::None:
        case ORVGroupRouteKind::State: return false;
        case ORVGroupRouteKind::Swallow: return true;
        case ORVGroupRouteKind::Select: break;
    }
    if (LeftToTheGroup(route)) {
        if (!(route.flags & kORVRouteRunUntilBuilt))
            return false;
        // Straight to the group's handler: the displays whose module does
        // not hand commands on to the group would drop it.
        ORVUserPreferences* prefs = ORVUserPreferencesOf(window ? window->GetUserPreferences() : nullptr);
        if (prefs && row->run)
            row->run(*prefs);
        return true;
    }
    if (window && Buildable(route.display))
        window->SelectDisplay(route.display, false);
    return true;
}

void ORVInstallGroupeDisplayCommands()
{
    if (gInstalled)
        return;
    gCommandsBefore = ORVSetGroupeDisplayCommands(&gRoutingCommands);
    gInstalled = true;
}

void ORVRemoveGroupeDisplayCommands()
{
    if (!gInstalled)
        return;
    ORVSetGroupeDisplayCommands(gCommandsBefore);
    gCommandsBefore = nullptr;
    gInstalled = false;
}
