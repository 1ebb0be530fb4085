#include "app/group/window/ORVMainWindowGroupeDisplay.h"

#include "app/account/displays/ORVMainWindowCompteDisplay.h"
#include "app/application/ORVDocumentInterfaces.h"
#include "app/group/document/ORVUserPreferences.h"
#include "app/mainwindow/ORVMainWindow.h"
#include "app/mainwindow/ORVMainWindowRegistry.h"
#include "framework/core/CPMenuBar.h"
#include "framework/core/CPMenuDescription.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr long kFileMenu = 1;
constexpr short kFileMenuItems = 129;
constexpr long kInsertBefore = 3;

// "Activité"'s "Encours des recettes" is described with a command nothing
// answers; it goes where the item of the same title of "Recettes" goes.
constexpr unsigned long kUnansweredEncoursRecettes = 2029;
constexpr unsigned long kEncoursRecettes = 2139;

// "Comptabilité": one line a command, each titled as its window, assistant
// or list names itself (with the accents of French, which a few of their own
// titles lack), in the order of the group's command table.
struct ComptabiliteLine {
    const char* title;  // null: a separator
    unsigned long command;
};
constexpr ComptabiliteLine kComptabiliteLines[] = {
    {"TVA", 2106},
    {"Plan comptable", 2109},
    {"Dossier comptable…", 2110},
    {"État des honoraires versés…", 2111},
    {"Immobilisations", 2112},
    {"Export comptable…", 2154},
    {"Grand Livre…", 2156},
    {"Balance…", 2157},
    {"Journaux…", 2160},
    {nullptr, 0},
    {"Déclaration de TVA", 3035},
    {"Taux de TVA", 3036},
};

CPMenuDescription ActiviteMenu()
{
    CPMenuDescription activite;
    if (const CPMenuDescription* described = GetCocoaMenuDescription(ORVMainWindowGroupeDisplay::kActiviteMenu))
        activite = *described;
    activite.id = ORVMainWindowGroupeDisplay::kActiviteMenu;
    for (CPMenuDescriptionItem& item : activite.items)
        if (item.command == kUnansweredEncoursRecettes)
            item.command = kEncoursRecettes;
    return activite;
}

CPMenuDescription ComptabiliteMenu()
{
    CPMenuDescription menu;
    menu.title = "Comptabilité";
    menu.id = ORVMainWindowGroupeDisplay::kComptabiliteMenu;
    for (const ComptabiliteLine& line : kComptabiliteLines) {
        CPMenuDescriptionItem item;
        item.index = static_cast<long>(menu.items.size() + 1);
        item.type = line.title ? "line" : "sep";
        item.title = line.title ? line.title : "";
        item.command = line.command;
        item.modifier = 0x100;
        menu.items.push_back(item);
    }
    menu.count = static_cast<long>(menu.items.size());
    return menu;
}

constexpr unsigned long kUpdateDevisesCommand = 2021;
constexpr short kUpdateDevisesDisplay = 1909;

constexpr ORVMainWindowGroupeDisplay::Route kRoutes[] = {
    {2009, 1004, false}, {2011, 1005, false}, {2012, 3102, false}, {2013, 1301, false}, {2015, 1600, false},
    {2016, 1207, false}, {2017, 3092, false}, {2018, 3082, false}, {2021, 1909, false}, {2022, 3107, false},
    {2023, 3012, false}, {2024, 3021, false}, {2028, 1001, false}, {2030, 3022, false}, {2100, 3052, true},
    {2101, 3032, false}, {2102, 3042, false}, {2103, 3055, true},  {2104, 3059, false}, {2105, 3062, false},
    {2106, 3122, true},  {2109, 3131, true},  {2111, 3140, true},  {2112, 3139, true},  {2113, 3132, true},
    {2114, 3133, true},  {2115, 3123, true},  {2116, 3056, true},  {2117, 3031, false}, {2118, 3033, false},
    {2119, 3034, false}, {2120, 3041, false}, {2121, 3043, false}, {2123, 3051, false}, {2124, 3061, false},
    {2125, 3063, false}, {2126, 3064, false}, {2127, 3065, false}, {2128, 3066, true},  {2129, 3071, false},
    {2130, 3072, false}, {2131, 3073, false}, {2132, 3074, false}, {2133, 3075, false}, {2134, 3076, true},
    {2135, 3081, false}, {2136, 3083, false}, {2137, 3084, false}, {2138, 3085, false}, {2139, 3086, false},
    {2140, 3087, true},  {2141, 3091, false}, {2142, 3093, false}, {2143, 3094, false}, {2144, 3095, false},
    {2145, 3096, false}, {2146, 3097, true},  {2147, 3101, false}, {2148, 3103, false}, {2149, 3104, false},
    {2150, 3105, true},  {2151, 3106, true},  {2152, 3200, false}, {2156, 3134, true},  {2157, 3135, true},
    {2158, 3136, true},  {2160, 3137, true},  {2161, 3054, true},  {2162, 3058, false}, {2300, 3900, false},
    {2301, 3901, false}, {2302, 3902, false}, {3025, 1902, false}, {3026, 1907, false}, {3027, 1903, false},
    {3028, 1904, true},  {3030, 1905, false},
};
static_assert(std::size(kRoutes) == 77);

// Routed commands that select their display but show no state here.
bool HasNoState(unsigned long command)
{
    return command == kUpdateDevisesCommand || (command >= 3025 && command <= 3031);
}

// "Activité > Détail d'une catégorie…": the group asks for the category and
// shows its operations in a detail window of their own.
constexpr unsigned long kDetailCategorie = 2151;

// The VAT statement, the chart of accounts, the reports the group answers
// itself, with their assistants, the fixed-asset register, the lists of
// third parties and the detail of one category the group opens in windows
// of their own, until their displays are built; and the third
// parties' tracking (2100), whose display the program has none of, for
// which the group prepares the accounts.
bool AnsweredByTheGroup(unsigned long command, short displayID)
{
    switch (command) {
        case 2100:
        case 2106:
        case 2109:
        case 2111:
        case 2112:
        case 2113:
        case 2114:
        case 2117:
        case 2120:
        case 2123:
        case 2151:
        case 2156:
        case 2157:
        case 2160:
        case 2162:
        case 2302: return !ORVMainWindowMakers().FindDisplayMaker(displayID);
        default: return false;
    }
}

const ORVMainWindowGroupeDisplay::Route* FindRoute(unsigned long command)
{
    const auto found = std::lower_bound(std::begin(kRoutes), std::end(kRoutes), command,
                                        [](const auto& route, unsigned long c) { return route.command < c; });
    return found != std::end(kRoutes) && found->command == command ? found : nullptr;
}

// Whether the program builds the display: a command of one it does not
// build yet is disabled and does nothing, leaving the window as it was.
bool Buildable(short displayID)
{
    return ORVMainWindowMakers().FindDisplayMaker(displayID) != nullptr;
}

bool HasTVA(const ORVUserDocumentInterface* group)
{
    const auto* prefs = ORVUserPreferencesOf(group);
    return prefs && prefs->HasTVA();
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

std::span<const ORVMainWindowGroupeDisplay::Route> ORVMainWindowGroupeDisplay::Routes()
{
    return kRoutes;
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
    mGroupeMenu = ORVInsertGroupeMenu(*gMenuBar);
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
    ORVUserDocumentInterface* group = window ? window->GetUserPreferences() : nullptr;
    const bool open = group != nullptr;
    const short selected = window ? window->GetSelectedDisplayItem() : 0;
    switch (command) {
        case 2002:
            *enabled = true;
            *marked = selected == 1900;
            return true;
        case 2004: *enabled = true; return true;
        case 2010: *enabled = false; return true;
        case 2014:
            *enabled = open;
            *marked = selected == 1500;
            return true;
        case 2020:
            *enabled = open;
            *marked = selected == 1501;
            return true;
        case 2028:
            *enabled = open;
            *marked = selected == 1001 || selected == 1002 || selected == 1003;
            return true;
        default: break;
    }
    const Route* route = FindRoute(command);
    if (!route || HasNoState(command))
        return false;
    if (AnsweredByTheGroup(command, route->displayID)) {
        if (command != kDetailCategorie)
            return false;
        // The group's table greys it with the business commands while it
        // keeps no VAT, which the detail of one category does not need.
        *enabled = open;
        *marked = false;
        return true;
    }
    *enabled = open && Buildable(route->displayID);
    if (command == 2106 || command == 2115)
        *enabled = *enabled && HasTVA(group);
    *marked = selected == route->displayID;
    return true;
}

bool ORVMainWindowGroupeDisplay::sDoCommand(ORVMainWindow* window, unsigned long command)
{
    // Until the rate-update display is built, the group's own updater
    // answers its command, with its assistant.
    if (command == kUpdateDevisesCommand && !ORVMainWindowMakers().FindDisplayMaker(kUpdateDevisesDisplay))
        return false;
    if (const Route* route = FindRoute(command)) {
        if (AnsweredByTheGroup(command, route->displayID)) {
            if (command != kDetailCategorie)
                return false;
            // Straight to the group's handler: the displays whose module
            // does not hand commands on to the group would drop it.
            if (ORVUserPreferences* prefs = ORVUserPreferencesOf(window ? window->GetUserPreferences() : nullptr))
                prefs->DoUserShowDetailCategorie();
            return true;
        }
        if (window && Buildable(route->displayID))
            window->SelectDisplay(route->displayID, false);
        return true;
    }
    return command == 2010 || command == 3029 || command == 3031;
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
