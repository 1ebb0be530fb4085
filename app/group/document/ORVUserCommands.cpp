// The group's command table and its listening to member accounts and to
// the container.

#include "app/group/document/ORVUserCommands.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "app/application/ORVContainer.h"
#include "app/application/ORVDocumentModule.h"
#include "app/group/document/ORVEuro.h"
#include "app/group/document/ORVGroupCommands.h"
#include "app/group/document/ORVGroupCompteInterface.h"
#include "app/group/document/ORVUserCommandServices.h"
#include "app/group/document/ORVUserPreferences.h"
#include "app/group/document/ORVUserPreferencesFacets.h"
#include "framework/core/CPStringUtils.h"

namespace {

ORVUserCommandServices* gUserCommandServices = nullptr;

// String list 407 entry 9: how the currency-conversion item reads.
constexpr short kCommandNamesList = 407;
constexpr short kChangeDeviseRefName = 9;

// 'CPTE' messages of an account that the group follows.
constexpr unsigned int kCompteMessage = 'CPTE';

// When a known command is enabled.
enum class Rule : unsigned char {
    Never,
    Always,
    Tax,      // while the group keeps VAT
    NotEuro,  // while the reference currency is not the euro
};

using Handler = void (*)(ORVUserPreferences&);

struct Command {
    unsigned long id;
    Rule rule;
    Handler run;  // null: nothing to run
};

#define ORV_RUN(call) [](ORVUserPreferences& group) { group.call; }

// A list window of the group, through the installed services.
void OpenListe(ORVUserPreferences& group, ORVUserListeKind kind)
{
    if (gUserCommandServices)
        gUserCommandServices->OpenUserListe(group, kind);
}

// Every command the group knows but the settings panes (3025 to 3031).
constexpr Command kCommands[] = {
    {kORVUserSaveCommand, Rule::Never, nullptr},
    {kORVUserSaveAsCommand, Rule::Never, nullptr},
    {kORVDocumentSaveCommand, Rule::Always, ORV_RUN(DoUserSaveAs(true))},
    {kORVUserConvertToDeviseCommand, Rule::Always, ORV_RUN(DoUserConvertToDevise())},
    {kORVUserConvertToEuroCommand, Rule::NotEuro, ORV_RUN(DoUserConvertToEuro())},
    {kORVUserSetHistoriqueDateCommand, Rule::Always, ORV_RUN(DoUserSetHistoriqueDate())},
    {kORVUserPreferencesCommand, Rule::Always, ORV_RUN(DoUserPreferences())},
    {kORVUserAssistantCommand, Rule::Always, ORV_RUN(DoUserAssistant())},
    {kORVUserShowEcheancierCommand, Rule::Always, ORV_RUN(DoUserShowEcheancier())},
    {kORVUserShowSoldeGlobalCommand, Rule::Always, ORV_RUN(DoUserShowSoldeGlobal())},
    {kORVUserShowTresorGlobaleCommand, Rule::Always, ORV_RUN(DoUserShowTresorGlobale())},
    {kORVUserShowBilanResultatCommand, Rule::Always, ORV_RUN(DoUserShowBilanGlobal(0))},
    {kORVUserShowFiltresGlobauxCommand, Rule::Always, ORV_RUN(DoUserShowFiltresGlobaux())},
    {kORVUserDetailCommand, Rule::Always, ORV_RUN(DoUserDetail())},
    {kORVUserShowTitresGlobauxCommand, Rule::Always, ORV_RUN(DoUserShowTitresGlobaux())},
    {kORVUserShowBudgetCommand, Rule::Always, ORV_RUN(DoUserShowBudget())},
    {kORVUserShowBilanDepensesCommand, Rule::Always, ORV_RUN(DoUserShowBilanGlobal(1))},
    {kORVUserShowBilanRecettesCommand, Rule::Always, ORV_RUN(DoUserShowBilanGlobal(2))},
    {kORVUserShowBilanEpargneCommand, Rule::Always, ORV_RUN(DoUserShowBilanGlobal(3))},
    {kORVUserFindCommand, Rule::Always, ORV_RUN(DoUserFind())},
    {kORVUserUpdateDevisesCommand, Rule::Always, ORV_RUN(DoUserUpdateDevises(&group, nullptr))},
    {kORVUserShowTdBCommand, Rule::Tax, ORV_RUN(DoUserShowTdB())},
    {kORVUserShowFacturesCommand, Rule::Tax, ORV_RUN(DoUserShowFactures())},
    {kORVUserShowVentesParArticlesCommand, Rule::Tax, ORV_RUN(DoUserShowVentesParArticles())},
    {kORVUserShowComptesCommand, Rule::Always, ORV_RUN(DoUserShowComptes())},
    {kORVUserShowVentesParClientsCommand, Rule::Tax, ORV_RUN(DoUserShowVentesParClients())},
    {kORVUserShowSuiviTiersCommand, Rule::Tax, ORV_RUN(DoUserShowSuiviTiers())},
    {kORVUserShowSuiviClientsCommand, Rule::Tax, ORV_RUN(DoUserShowSuiviClients())},
    {kORVUserShowSuiviFournisseursCommand, Rule::Tax, ORV_RUN(DoUserShowSuiviFournisseurs())},
    {kORVUserShowSuiviEmployesCommand, Rule::Tax, ORV_RUN(DoUserShowSuiviEmployes())},
    {kORVUserShowSuiviAutresTiersCommand, Rule::Tax, ORV_RUN(DoUserShowSuiviAutresTiers())},
    {kORVUserShowAffairesCommand, Rule::Tax, ORV_RUN(DoUserShowAffaires())},
    {kORVUserShowTVAStatementCommand, Rule::Tax, ORV_RUN(DoUserShowTVAStatement())},
    {kORVUserShowPlanCommand, Rule::Always, ORV_RUN(DoUserShowPlan())},
    {kORVUserDossierComptableCommand, Rule::Always, ORV_RUN(DoUserDossierComptable())},
    {kORVUserHonorairesReportCommand, Rule::Always, ORV_RUN(DoUserHonorairesReport())},
    {kORVUserShowImmosCommand, Rule::Always, ORV_RUN(DoUserShowImmos())},
    {kORVUserCategoriesReportCommand, Rule::Always, ORV_RUN(DoUserCategoriesReport())},
    {kORVUserTiersReportCommand, Rule::Always, ORV_RUN(DoUserTiersReport())},
    {kORVUserTVAReportCommand, Rule::Tax, ORV_RUN(DoUserTVAReport())},
    {kORVUserShowCompteCourantCommand, Rule::Tax, ORV_RUN(DoUserShowCompteCourant())},
    {kORVUserShowListeClientsCommand, Rule::Tax, ORV_RUN(DoUserShowListeClients())},
    {kORVUserShowEncoursClientsCommand, Rule::Tax, ORV_RUN(DoUserShowEncoursClients())},
    {kORVUserShowCompteClientCommand, Rule::Tax, ORV_RUN(DoUserShowCompteClient())},
    {kORVUserShowListeFournisseursCommand, Rule::Tax, ORV_RUN(DoUserShowListeFournisseurs())},
    {kORVUserShowEncoursFournisseursCommand, Rule::Tax, ORV_RUN(DoUserShowEncoursFournisseurs())},
    {kORVUserShowCompteFournisseurCommand, Rule::Tax, ORV_RUN(DoUserShowCompteFournisseur())},
    {kORVUserShowListeTiersCommand, Rule::Tax, ORV_RUN(DoUserShowListeTiers())},
    {kORVUserShowListeAffairesCommand, Rule::Tax, ORV_RUN(DoUserShowListeAffaires())},
    {kORVUserShowSuiviAffairesCatCommand, Rule::Tax, ORV_RUN(DoUserShowSuiviAffairesCat())},
    {kORVUserShowSuiviAffairesAffCommand, Rule::Tax, ORV_RUN(DoUserShowSuiviAffairesAff())},
    {kORVUserShowSuiviAffairesTiersCommand, Rule::Tax, ORV_RUN(DoUserShowSuiviAffairesTiers())},
    {kORVUserShowDetailAffairesCommand, Rule::Tax, ORV_RUN(DoUserShowDetailAffaires())},
    {kORVUserShowListeAffectationsCommand, Rule::Tax, ORV_RUN(DoUserShowListeAffectations())},
    {kORVUserShowAffectationsCommand, Rule::Tax, ORV_RUN(DoUserShowAffectations())},
    {kORVUserShowSuiviAffectCatCommand, Rule::Tax, ORV_RUN(DoUserShowSuiviAffectCat())},
    {kORVUserShowSuiviAffectAffCommand, Rule::Tax, ORV_RUN(DoUserShowSuiviAffectAff())},
    {kORVUserShowSuiviAffectTiersCommand, Rule::Tax, ORV_RUN(DoUserShowSuiviAffectTiers())},
    {kORVUserShowDetailAffectationCommand, Rule::Tax, ORV_RUN(DoUserShowDetailAffectation())},
    {kORVUserShowListeRecettesCommand, Rule::Tax, ORV_RUN(DoUserShowListeRecettes())},
    {kORVUserShowSuiviRecettesAffectationsCommand, Rule::Tax, ORV_RUN(DoUserShowSuiviRecettesAffectations())},
    {kORVUserShowSuiviRecettesAffairesCommand, Rule::Tax, ORV_RUN(DoUserShowSuiviRecettesAffaires())},
    {kORVUserShowSuiviRecettesClientsCommand, Rule::Tax, ORV_RUN(DoUserShowSuiviRecettesClients())},
    {kORVUserShowEncoursRecettesCommand, Rule::Tax, ORV_RUN(DoUserShowEncoursRecettes())},
    {kORVUserShowDetailRecettesCommand, Rule::Tax, ORV_RUN(DoUserShowDetailRecettes())},
    {kORVUserShowListeDepensesCommand, Rule::Tax, ORV_RUN(DoUserShowListeDepenses())},
    {kORVUserShowSuiviDepensesAffectationsCommand, Rule::Tax, ORV_RUN(DoUserShowSuiviDepensesAffectations())},
    {kORVUserShowSuiviDepensesAffairesCommand, Rule::Tax, ORV_RUN(DoUserShowSuiviDepensesAffaires())},
    {kORVUserShowSuiviDepensesFournisseursCommand, Rule::Tax, ORV_RUN(DoUserShowSuiviDepensesFournisseurs())},
    {kORVUserShowEncoursDepensesCommand, Rule::Tax, ORV_RUN(DoUserShowEncoursDepenses())},
    {kORVUserShowDetailDepenseCommand, Rule::Tax, ORV_RUN(DoUserShowDetailDepense())},
    {kORVUserShowListeCategoriesCommand, Rule::Tax, ORV_RUN(DoUserShowListeCategories())},
    {kORVUserShowSuiviResultatAffectationsCommand, Rule::Tax, ORV_RUN(DoUserShowSuiviResultatAffectations())},
    {kORVUserShowSuiviResultatAffairesCommand, Rule::Tax, ORV_RUN(DoUserShowSuiviResultatAffaires())},
    {kORVUserShowEncoursEpargneCommand, Rule::Tax, ORV_RUN(DoUserShowEncoursEpargne())},
    {kORVUserShowDetailCategorieCommand, Rule::Tax, ORV_RUN(DoUserShowDetailCategorie())},
    {kORVUserShowListeArticlesCommand, Rule::Tax, ORV_RUN(DoUserShowListeArticles())},
    {kORVUserExportComptableCommand, Rule::Always, ORV_RUN(DoUserExportComptable())},
    {kORVUserGrandLivreCommand, Rule::Always, ORV_RUN(DoUserGrandLivre())},
    {kORVUserBalanceCommand, Rule::Always, ORV_RUN(DoUserBalance())},
    {kORVUserJournauxCommand, Rule::Always, ORV_RUN(DoUserJournaux())},
    {kORVUserShowListeAutresTiersCommand, Rule::Tax, ORV_RUN(DoUserShowListeAutresTiers())},
    {kORVUserLivreRecettesCommand, Rule::Always, ORV_RUN(DoUserLivreRecettes())},
    {kORVUserLivreDepensesCommand, Rule::Always, ORV_RUN(DoUserLivreDepenses())},
    {kORVUserDeclarationWebCommand, Rule::Always, ORV_RUN(DoUserDeclarationWeb())},
    {kORVUserPrefsUpdateDevisesCommand, Rule::Always, ORV_RUN(DoUserUpdateDevises(&group, nullptr))},
    // The lists of VAT returns and VAT rates (the settings' panes 14 and 15
    // after the reference lists' 4 to 10).
    {kORVUserListeDeclarationsTVACommand, Rule::Always,
     [](ORVUserPreferences& group) { OpenListe(group, ORVUserListeKind::DeclarationsTVA); }},
    {kORVUserListeTauxTVACommand, Rule::Always,
     [](ORVUserPreferences& group) { OpenListe(group, ORVUserListeKind::TauxTVA); }},
};

#undef ORV_RUN

// The settings commands choose the pane (4 to 10) the dialog opens on.
constexpr unsigned long kPaneCommandOffset = 3021;

const Command* FindCommand(unsigned long id)
{
    const auto found =
        std::lower_bound(std::begin(kCommands), std::end(kCommands), id,
                         [](const Command& command, unsigned long wanted) { return command.id < wanted; });
    return found != std::end(kCommands) && found->id == id ? &*found : nullptr;
}

constexpr bool SortedByID()
{
    for (std::size_t i = 1; i < std::size(kCommands); ++i)
        if (kCommands[i - 1].id >= kCommands[i].id)
            return false;
    return true;
}
static_assert(SortedByID(), "the command table is searched by halves");

unsigned char* AppendDecimal(unsigned char* text, unsigned value, int width)
{
    char digits[16];
    std::snprintf(digits, sizeof digits, "%0*u", width, value);
    for (const char* c = digits; *c; ++c)
        CPStrConcat(text, *c);
    return text;
}

void TrimBlanks(unsigned char* text)
{
    while (text[0] > 0 && text[text[0]] == ' ')
        --text[0];
    short lead = 0;
    while (lead < text[0] && text[1 + lead] == ' ')
        ++lead;
    if (lead > 0)
        CPStrDelete(text, 1, lead);
}

void AppendCut(unsigned char* out, const unsigned char* text)
{
    const short room = static_cast<short>(kORVUserCopyNameMax - out[0]);
    const short taken = std::min<short>(room, text[0]);
    if (taken <= 0)
        return;
    std::memcpy(out + 1 + out[0], text + 1, static_cast<std::size_t>(taken));
    out[0] = static_cast<unsigned char>(out[0] + taken);
}

}  // namespace

ORVUserCommandServices* ORVSetUserCommandServices(ORVUserCommandServices* services)
{
    ORVUserCommandServices* previous = gUserCommandServices;
    gUserCommandServices = services;
    return previous;
}

ORVUserCommandServices* ORVGetUserCommandServices()
{
    return gUserCommandServices;
}

// Names

unsigned char* ORVDatedSaveName(unsigned short year, unsigned short month, unsigned short day,
                                const unsigned char* groupName, unsigned char* out)
{
    out[0] = 0;
    AppendDecimal(out, year, 4);
    CPStrConcat(out, '-');
    AppendDecimal(out, month, 2);
    CPStrConcat(out, '-');
    AppendDecimal(out, day, 2);
    CPStrConcat(out, ' ');
    // Mac Roman holds one character per byte: a cut never splits one.
    AppendCut(out, groupName);
    return out;
}

unsigned char* ORVFileSafeDeviseCode(const unsigned char* code, unsigned char* out)
{
    unsigned char safe[256];
    safe[0] = 0;
    for (short i = 1; i <= code[0]; ++i) {
        unsigned char c = code[i];
        if (c == ' ')
            continue;
        if (c == '/' || c < 0x20 || c == 0x7F || (c == '.' && safe[0] == 0))
            c = '_';
        safe[++safe[0]] = c;
    }
    return CPStrCopy(safe, out);
}

unsigned char* ORVDeviseCopyName(const unsigned char* name, const unsigned char* separator, const unsigned char* code,
                                 unsigned char* out)
{
    unsigned char base[256];
    CPStrCopy(name, base);
    const short open = CPStrPos(base, '[', false);
    if (open > 0 && open + 4 <= base[0] && base[open + 4] == ']')
        base[0] = static_cast<unsigned char>(open - 1);
    TrimBlanks(base);

    unsigned char suffix[256];
    CPStrCopy(separator, suffix);
    unsigned char safeCode[256];
    CPStrConcat(suffix, ORVFileSafeDeviseCode(code, safeCode));
    CPStrConcat(suffix, ']');

    // The suffix always survives; the name gives way.
    out[0] = 0;
    const short room = static_cast<short>(kORVUserCopyNameMax - std::min<short>(suffix[0], kORVUserCopyNameMax));
    if (base[0] > room)
        base[0] = static_cast<unsigned char>(room);
    AppendCut(out, base);
    AppendCut(out, suffix);
    return out;
}

// The command table

bool ORVUserPreferences::GetCommandState(unsigned long command, bool* enabled, bool*)
{
    bool on = true;
    if (command < kORVUserFirstPrefsPaneCommand || command > kORVUserLastPrefsPaneCommand) {
        const Command* known = FindCommand(command);
        if (!known)
            return false;
        switch (known->rule) {
            case Rule::Never: on = false; break;
            case Rule::Always: on = true; break;
            case Rule::Tax: on = HasTVA(); break;
            case Rule::NotEuro: on = GetDeviseRef() != DeviseNameToCode(kORVEuroName); break;
        }
    }
    if (enabled)
        *enabled = on;
    // The item of the file menu reads as the change of reference currency
    // whatever its description says.
    if (command == kORVUserConvertToDeviseCommand) {
        unsigned char name[256];
        SetCommandName(command, CPStrGet(kCommandNamesList, kChangeDeviseRefName, name));
    }
    return true;
}

bool ORVUserPreferences::DoCommand(unsigned long command)
{
    if (command >= kORVUserFirstPrefsPaneCommand && command <= kORVUserLastPrefsPaneCommand) {
        SetDefaultPrefsPane(static_cast<short>(command - kPaneCommandOffset));
        EditParametres(nullptr);
        return true;
    }
    const Command* known = FindCommand(command);
    if (!known)
        return false;
    if (known->run)
        known->run(*this);
    return true;
}

// Messages of the members and of the container

void ORVUserPreferences::ListenToComptes(CPBroadcaster* from, unsigned int message, unsigned int code, void* data)
{
    if (message == kORVContainerMessage) {
        // Only these two codes carry an account: the others carry a group
        // or nothing, which is not to be looked at as an account.
        if (code != kORVCompteOpened && code != kORVCompteClosed)
            return;
        auto* document = static_cast<ORVCompteDocumentInterface*>(data);
        auto* compte = dynamic_cast<ORVGroupCompteInterface*>(document);
        if (!compte)
            return;
        if (code == kORVCompteOpened)
            CompteOpened(*compte);
        else
            CompteBeingClosed(*compte);
        return;
    }
    if (message != kCompteMessage || !from)
        return;
    // Only the codes below concern the group: the others (every edit of an
    // operation above all) cost no search through the member files.
    switch (code) {
        case 2:
        case 3:
        case 15:
        case 16:
        case 17:
        case 18:
        case 19:
        case 22:
        case 23:
        case 24: break;
        default: return;
    }
    ORVGroupCompteInterface* compte = nullptr;
    for (unsigned int n = 1; n <= mFacets->listenedComptes.GetNumItems() && !compte; ++n) {
        ORVGroupCompteInterface* listened = mFacets->listenedComptes.GetObject(n);
        if (&listened->GetBroadcaster() == from)
            compte = listened;
    }
    short position = 0;
    if (!compte || !GetCompteIndex(*compte, &position))
        return;
    switch (code) {
        case 2:   // bank information
        case 3:   // owner's address
        case 18:  // account type
        case 19:  // securities flag
            SaveCompteInfos(*compte, position);
            break;
        case 15:  // a category, assignment, payment mode, VAT rate, third
        case 16:  // party or deal joined the account's lists
        case 17:
        case 22:
        case 23:
        case 24: CheckCompte(*compte); break;
        default: break;
    }
}
