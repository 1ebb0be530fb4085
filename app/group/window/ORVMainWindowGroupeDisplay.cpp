#include "app/group/window/ORVMainWindowGroupeDisplay.h"

#include "app/account/displays/ORVMainWindowCompteDisplay.h"
#include "app/application/ORVDocumentInterfaces.h"
#include "app/group/document/ORVGroupCommands.h"
#include "app/group/document/ORVUserPreferences.h"
#include "app/group/document/ORVUserPreferencesOf.h"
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

// "Comptabilité": one line a command, each titled as its window, assistant
// or list names itself (with the accents of French, which a few of their own
// titles lack), in the order of the group's command table.
struct ComptabiliteLine {
    const char* title;  // null: a separator
    unsigned long command;
};
constexpr ComptabiliteLine kComptabiliteLines[] = {
    {"TVA", kORVUserShowTVAStatementCommand},
    {"Plan comptable", kORVUserShowPlanCommand},
    {"Dossier comptable…", kORVUserDossierComptableCommand},
    {"État des honoraires versés…", kORVUserHonorairesReportCommand},
    {"Immobilisations", kORVUserShowImmosCommand},
    {"Export comptable…", kORVUserExportComptableCommand},
    {"Grand Livre…", kORVUserGrandLivreCommand},
    {"Balance…", kORVUserBalanceCommand},
    {"Journaux…", kORVUserJournauxCommand},
    {nullptr, 0},
    {"Déclaration de TVA", kORVUserListeDeclarationsTVACommand},
    {"Taux de TVA", kORVUserListeTauxTVACommand},
};

CPMenuDescription ActiviteMenu()
{
    CPMenuDescription activite;
    if (const CPMenuDescription* described = GetCocoaMenuDescription(ORVMainWindowGroupeDisplay::kActiviteMenu))
        activite = *described;
    activite.id = ORVMainWindowGroupeDisplay::kActiviteMenu;
    for (CPMenuDescriptionItem& item : activite.items)
        if (item.command == kUnansweredEncoursRecettes)
            item.command = kORVUserShowEncoursRecettesCommand;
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

constexpr short kUpdateDevisesDisplay = 1909;

constexpr ORVMainWindowGroupeDisplay::Route kRoutes[] = {
    {kORVUserShowEcheancierCommand, 1004, false},
    {kORVUserShowTresorGlobaleCommand, 1005, false},
    {kORVUserShowBilanResultatCommand, 3102, false},
    {kORVUserShowFiltresGlobauxCommand, 1301, false},
    {kORVUserShowTitresGlobauxCommand, 1600, false},
    {kORVUserShowBudgetCommand, 1207, false},
    {kORVUserShowBilanDepensesCommand, 3092, false},
    {kORVUserShowBilanRecettesCommand, 3082, false},
    {kORVUserUpdateDevisesCommand, 1909, false},
    {kORVUserShowTdBCommand, 3107, false},
    {kORVUserShowFacturesCommand, 3012, false},
    {kORVUserShowVentesParArticlesCommand, 3021, false},
    {kORVUserShowComptesCommand, 1001, false},
    {kORVUserShowVentesParClientsCommand, 3022, false},
    {kORVUserShowSuiviTiersCommand, 3052, true},
    {kORVUserShowSuiviClientsCommand, 3032, false},
    {kORVUserShowSuiviFournisseursCommand, 3042, false},
    {kORVUserShowSuiviEmployesCommand, 3055, true},
    {kORVUserShowSuiviAutresTiersCommand, 3059, false},
    {kORVUserShowAffairesCommand, 3062, false},
    {kORVUserShowTVAStatementCommand, 3122, true},
    {kORVUserShowPlanCommand, 3131, true},
    {kORVUserHonorairesReportCommand, 3140, true},
    {kORVUserShowImmosCommand, 3139, true},
    {kORVUserCategoriesReportCommand, 3132, true},
    {kORVUserTiersReportCommand, 3133, true},
    {kORVUserTVAReportCommand, 3123, true},
    {kORVUserShowCompteCourantCommand, 3056, true},
    {kORVUserShowListeClientsCommand, 3031, false},
    {kORVUserShowEncoursClientsCommand, 3033, false},
    {kORVUserShowCompteClientCommand, 3034, false},
    {kORVUserShowListeFournisseursCommand, 3041, false},
    {kORVUserShowEncoursFournisseursCommand, 3043, false},
    {kORVUserShowListeTiersCommand, 3051, false},
    {kORVUserShowListeAffairesCommand, 3061, false},
    {kORVUserShowSuiviAffairesCatCommand, 3063, false},
    {kORVUserShowSuiviAffairesAffCommand, 3064, false},
    {kORVUserShowSuiviAffairesTiersCommand, 3065, false},
    {kORVUserShowDetailAffairesCommand, 3066, true},
    {kORVUserShowListeAffectationsCommand, 3071, false},
    {kORVUserShowAffectationsCommand, 3072, false},
    {kORVUserShowSuiviAffectCatCommand, 3073, false},
    {kORVUserShowSuiviAffectAffCommand, 3074, false},
    {kORVUserShowSuiviAffectTiersCommand, 3075, false},
    {kORVUserShowDetailAffectationCommand, 3076, true},
    {kORVUserShowListeRecettesCommand, 3081, false},
    {kORVUserShowSuiviRecettesAffectationsCommand, 3083, false},
    {kORVUserShowSuiviRecettesAffairesCommand, 3084, false},
    {kORVUserShowSuiviRecettesClientsCommand, 3085, false},
    {kORVUserShowEncoursRecettesCommand, 3086, false},
    {kORVUserShowDetailRecettesCommand, 3087, true},
    {kORVUserShowListeDepensesCommand, 3091, false},
    {kORVUserShowSuiviDepensesAffectationsCommand, 3093, false},
    {kORVUserShowSuiviDepensesAffairesCommand, 3094, false},
    {kORVUserShowSuiviDepensesFournisseursCommand, 3095, false},
    {kORVUserShowEncoursDepensesCommand, 3096, false},
    {kORVUserShowDetailDepenseCommand, 3097, true},
    {kORVUserShowListeCategoriesCommand, 3101, false},
    {kORVUserShowSuiviResultatAffectationsCommand, 3103, false},
    {kORVUserShowSuiviResultatAffairesCommand, 3104, false},
    {kORVUserShowEncoursEpargneCommand, 3105, true},
    {kORVUserShowDetailCategorieCommand, 3106, true},
    {kORVUserShowListeArticlesCommand, 3200, false},
    {kORVUserGrandLivreCommand, 3134, true},
    {kORVUserBalanceCommand, 3135, true},
    {kORVUserComptaDisplayCommand, 3136, true},
    {kORVUserJournauxCommand, 3137, true},
    {kORVUserTiersDisplayCommand, 3054, true},
    {kORVUserShowListeAutresTiersCommand, 3058, false},
    {kORVUserLivreRecettesCommand, 3900, false},
    {kORVUserLivreDepensesCommand, 3901, false},
    {kORVUserDeclarationWebCommand, 3902, false},
    {kORVUserPrefsDevisesCommand, 1902, false},
    {kORVUserPrefsModesCommand, 1907, false},
    {kORVUserPrefsCategoriesCommand, 1903, false},
    {kORVUserPrefsAffectationsCommand, 1904, true},
    {kORVUserPrefsPostesCommand, 1905, false},
};
static_assert(std::size(kRoutes) == 77);

// Routed commands that select their display but show no state here.
bool HasNoState(unsigned long command)
{
    return command == kORVUserUpdateDevisesCommand ||
           (command >= kORVUserFirstPrefsPaneCommand && command <= kORVUserLastPrefsPaneCommand);
}

// The VAT statement, the chart of accounts, the reports the group answers
// itself, with their assistants, the fixed-asset register, the lists of
// third parties and the detail of one category the group opens in windows
// of their own, until their displays are built; and the third
// parties' tracking, whose display the program has none of, for
// which the group prepares the accounts.
bool AnsweredByTheGroup(unsigned long command, short displayID)
{
    switch (command) {
        case kORVUserShowSuiviTiersCommand:
        case kORVUserShowTVAStatementCommand:
        case kORVUserShowPlanCommand:
        case kORVUserHonorairesReportCommand:
        case kORVUserShowImmosCommand:
        case kORVUserCategoriesReportCommand:
        case kORVUserTiersReportCommand:
        case kORVUserShowListeClientsCommand:
        case kORVUserShowListeFournisseursCommand:
        case kORVUserShowListeTiersCommand:
        case kORVUserShowDetailCategorieCommand:
        case kORVUserGrandLivreCommand:
        case kORVUserBalanceCommand:
        case kORVUserJournauxCommand:
        case kORVUserShowListeAutresTiersCommand:
        case kORVUserDeclarationWebCommand: return !ORVMainWindowMakers().FindDisplayMaker(displayID);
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
        case kORVUserPreferencesCommand:
            *enabled = true;
            *marked = selected == 1900;
            return true;
        case kORVUserAssistantCommand: *enabled = true; return true;
        case kORVUserShowSoldeGlobalCommand: *enabled = false; return true;
        case kORVUserDetailCommand:
            *enabled = open;
            *marked = selected == 1500;
            return true;
        case kORVUserFindCommand:
            *enabled = open;
            *marked = selected == 1501;
            return true;
        case kORVUserShowComptesCommand:
            *enabled = open;
            *marked = selected == 1001 || selected == 1002 || selected == 1003;
            return true;
        default: break;
    }
    const Route* route = FindRoute(command);
    if (!route || HasNoState(command))
        return false;
    if (AnsweredByTheGroup(command, route->displayID)) {
        if (command != kORVUserShowDetailCategorieCommand)
            return false;
        // The group's table greys it with the business commands while it
        // keeps no VAT, which the detail of one category does not need.
        *enabled = open;
        *marked = false;
        return true;
    }
    *enabled = open && Buildable(route->displayID);
    if (command == kORVUserShowTVAStatementCommand || command == kORVUserTVAReportCommand)
        *enabled = *enabled && HasTVA(group);
    *marked = selected == route->displayID;
    return true;
}

bool ORVMainWindowGroupeDisplay::sDoCommand(ORVMainWindow* window, unsigned long command)
{
    // Until the rate-update display is built, the group's own updater
    // answers its command, with its assistant.
    if (command == kORVUserUpdateDevisesCommand && !ORVMainWindowMakers().FindDisplayMaker(kUpdateDevisesDisplay))
        return false;
    if (const Route* route = FindRoute(command)) {
        if (AnsweredByTheGroup(command, route->displayID)) {
            if (command != kORVUserShowDetailCategorieCommand)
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
    return command == kORVUserShowSoldeGlobalCommand || command == kORVUserPrefsPane8Command ||
           command == kORVUserPrefsPane10Command;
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
