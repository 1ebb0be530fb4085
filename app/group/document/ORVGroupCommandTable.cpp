// The group's command table.

#include "app/group/document/ORVGroupCommandTable.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "app/application/ORVDocumentModule.h"
#include "app/group/document/ORVGroupCommands.h"
#include "app/group/document/ORVUserCommandServices.h"
#include "app/group/document/ORVUserPreferences.h"
#include "app/mainwindow/ORVGroupeDisplayIDs.h"
#include "framework/core/CPMenuDescription.h"

namespace {

using Rule = ORVGroupCommandRule;

// A handler runs through the commands role, so that a new command changes
// neither the group's header nor its forwards; a command with nothing to do
// at group level (a main window showing the group selects its display
// instead) runs nothing.
#define ORV_ROLE(call) [](ORVUserPreferences& group) { group.GetCommands().call; }

// A list window of the group, through the installed services.
template <ORVUserListeKind kind>
void OpenListe(ORVUserPreferences& group)
{
    // The kind is a template argument because a row's run pointer receives only the group: each
    // kind becomes a function of its own with that signature. Without installed services the
    // command does nothing.
    if (ORVUserCommandServices* services = ORVGetUserCommandServices())
        services->OpenUserListe(group, kind);
}

// The settings dialog opened on one of its panes.
template <short pane>
void OpenSettingsPane(ORVUserPreferences& group)
{
    // The pane goes through the group because EditParametres gets no pane here; it must be set
    // before the dialog is asked for. OpenSettingsPane<4>, for example, stores 4 and then opens
    // the settings.
    group.SetDefaultPrefsPane(pane);
    group.EditParametres(nullptr);
}

// Short names for the route flags, to keep the rows readable. Each is one bit, so they combine
// with |: NoDisplay | GroupUntilBuilt | NeedsTVA is 1 + 4 + 16 = 21. The seven bits together make
// 127, which leaves one free bit in the unsigned char that carries them.
constexpr unsigned char NoDisplay = kORVRouteNoDisplay;
// Hands only the state back to the group; running the command still follows the route's kind. The
// settings panes use it on Select and on Swallow alike.
constexpr unsigned char NoState = kORVRouteNoState;
// Covers state and run together, so until the display has a maker the row's rule and run pointer
// decide. A row with a null run, such as kORVUserDeclarationWebCommand, then has a state but no
// action of the group's.
constexpr unsigned char GroupUntilBuilt = kORVRouteGroupUntilBuilt;
// The window calls the row's handler directly in this case, so a row with this flag needs a
// non-null run. The category detail is the row that carries it, and it has one.
constexpr unsigned char RunUntilBuilt = kORVRouteRunUntilBuilt;
// Separate from Rule::Tax: the rule shapes the group's answer, this flag the window's. The two
// rows that set it carry both, so the two answers agree about VAT.
constexpr unsigned char NeedsTVA = kORVRouteNeedsTVA;
constexpr unsigned char WithoutGroup = kORVRouteWithoutGroup;
// Set on the accounts row, whose run is null: the window alone acts on that command, and it stays
// enabled with a group open even before its display is built.
constexpr unsigned char EnabledUnbuilt = kORVRouteEnabledUnbuilt;

// Builds the line part of a row for the menu 1103, without a shortcut. The title is kept as a bare
// pointer, so it must outlive the table, as the string literals in the rows do. A row that passes
// {} instead keeps menu 0 and gives no line.
constexpr ORVGroupMenuLine Comptabilite(const char* title, bool separatorBefore = false)
{
    return {kORVGroupeComptabiliteMenu, title, 0, separatorBefore};
}

// The usual route: lastMarked stays 0, so the command is marked on its own display and on no
// range. The flags are a parameter, not written in the braces, because | yields an int: a constant
// converts quietly in the call, and the braces below then receive an unsigned char.
constexpr ORVGroupRoute Select(short display, unsigned char flags = 0)
{
    return {ORVGroupRouteKind::Select, display, 0, flags};
}

// For one command that stands for several displays: it selects the first and is marked on each
// number from display to lastMarked. The displays of the range must therefore keep consecutive
// numbers, with lastMarked not below display.
constexpr ORVGroupRoute SelectThrough(short display, short lastMarked, unsigned char flags = 0)
{
    return {ORVGroupRouteKind::Select, display, lastMarked, flags};
}

// For commands the group runs while the window only reports their state. A display of 0 means no
// mark at all, as in the assistant's row; WithoutGroup there also keeps the command enabled when
// no group is open.
constexpr ORVGroupRoute State(short display, unsigned char flags = 0)
{
    return {ORVGroupRouteKind::State, display, 0, flags};
}

// Carries no display, since nothing is selected or marked. With NoState the group's rule gives the
// state in place of the plain disabled answer, as for the settings panes 8 and 10.
constexpr ORVGroupRoute Swallow(unsigned char flags = 0)
{
    return {ORVGroupRouteKind::Swallow, 0, 0, flags};
}

// The dated save is the document's save command; the plain saves stay
// disabled. The settings commands 3025 to 3031 open the dialog on the panes
// 4 to 10, the lists of VAT returns and rates are its panes 14 and 15.
// clang-format off
constexpr ORVGroupCommand kCommands[] = {
    {kORVUserSaveCommand, Rule::Never, nullptr, {}, {}},
    {kORVUserSaveAsCommand, Rule::Never, nullptr, {}, {}},
    {kORVDocumentSaveCommand, Rule::Always, ORV_ROLE(DoUserSaveAs(true)), {}, {}},
    {kORVUserConvertToDeviseCommand, Rule::Always, ORV_ROLE(DoUserConvertToDevise()), {}, {}},
    {kORVUserConvertToEuroCommand, Rule::NotEuro, ORV_ROLE(DoUserConvertToEuro()), {}, {}},
    {kORVUserSetHistoriqueDateCommand, Rule::Always, nullptr, {}, {}},
    {kORVUserPreferencesCommand, Rule::Always, ORV_ROLE(DoUserPreferences()),
     {}, State(kORVGroupeParametresDisplay, WithoutGroup)},
    {kORVUserAssistantCommand, Rule::Always, ORV_ROLE(DoUserAssistant()), {}, State(0, WithoutGroup)},
    {kORVUserShowEcheancierCommand, Rule::Always, nullptr,
     {}, Select(kORVGroupeEcheancierDisplay)},
    {kORVUserShowSoldeGlobalCommand, Rule::Always, nullptr, {}, Swallow()},
    {kORVUserShowTresorGlobaleCommand, Rule::Always, ORV_ROLE(DoUserShowTresorGlobale()),
     {}, Select(kORVGroupeTresorGlobaleDisplay)},
    {kORVUserShowBilanResultatCommand, Rule::Always, ORV_ROLE(DoUserShowBilanGlobal(0)),
     {}, Select(kORVGroupeBilanResultatDisplay)},
    {kORVUserShowFiltresGlobauxCommand, Rule::Always, ORV_ROLE(DoUserShowFiltresGlobaux()),
     {}, Select(kORVGroupeFiltresGlobauxDisplay)},
    {kORVUserDetailCommand, Rule::Always, ORV_ROLE(DoUserDetail()), {}, State(kORVGroupeDetailDisplay)},
    {kORVUserShowTitresGlobauxCommand, Rule::Always, ORV_ROLE(DoUserShowTitresGlobaux()),
     {}, Select(kORVGroupeTitresGlobauxDisplay)},
    {kORVUserShowBudgetCommand, Rule::Always, ORV_ROLE(DoUserShowBudget()), {}, Select(kORVGroupeBudgetDisplay)},
    {kORVUserShowBilanDepensesCommand, Rule::Always, ORV_ROLE(DoUserShowBilanGlobal(1)),
     {}, Select(kORVGroupeBilanDepensesDisplay)},
    {kORVUserShowBilanRecettesCommand, Rule::Always, ORV_ROLE(DoUserShowBilanGlobal(2)),
     {}, Select(kORVGroupeBilanRecettesDisplay)},
    {kORVUserShowBilanEpargneCommand, Rule::Always, ORV_ROLE(DoUserShowBilanGlobal(3)), {}, {}},
    {kORVUserFindCommand, Rule::Always, ORV_ROLE(DoUserFind()), {}, State(kORVGroupeFindDisplay)},
    {kORVUserUpdateDevisesCommand, Rule::Always, ORV_ROLE(DoUserUpdateDevises(&group, nullptr)),
     {}, Select(kORVGroupeUpdateDevisesDisplay, NoState | GroupUntilBuilt)},
    {kORVUserShowTdBCommand, Rule::Tax, ORV_ROLE(DoUserShowTdB()), {}, Select(kORVGroupeTdBDisplay)},
    {kORVUserShowFacturesCommand, Rule::Tax, nullptr, {}, Select(kORVGroupeFacturesDisplay)},
    {kORVUserShowVentesParArticlesCommand, Rule::Tax, nullptr,
     {}, Select(kORVGroupeVentesParArticlesDisplay)},
    {kORVUserShowComptesCommand, Rule::Always, nullptr,
     {}, SelectThrough(kORVGroupeComptesDisplay, kORVGroupeLastComptesDisplay, EnabledUnbuilt)},
    {kORVUserShowVentesParClientsCommand, Rule::Tax, nullptr,
     {}, Select(kORVGroupeVentesParClientsDisplay)},
    {kORVUserShowSuiviTiersCommand, Rule::Tax, ORV_ROLE(DoUserShowSuiviTiers()),
     {}, Select(kORVGroupeSuiviTiersDisplay, NoDisplay | GroupUntilBuilt)},
    {kORVUserShowSuiviClientsCommand, Rule::Tax, ORV_ROLE(DoUserShowSuiviClients()),
     {}, Select(kORVGroupeSuiviClientsDisplay)},
    {kORVUserShowSuiviFournisseursCommand, Rule::Tax, ORV_ROLE(DoUserShowSuiviFournisseurs()),
     {}, Select(kORVGroupeSuiviFournisseursDisplay)},
    {kORVUserShowSuiviEmployesCommand, Rule::Tax, ORV_ROLE(DoUserShowSuiviEmployes()),
     {}, Select(kORVGroupeSuiviEmployesDisplay, NoDisplay)},
    {kORVUserShowSuiviAutresTiersCommand, Rule::Tax, nullptr,
     {}, Select(kORVGroupeSuiviAutresTiersDisplay)},
    {kORVUserShowAffairesCommand, Rule::Tax, ORV_ROLE(DoUserShowAffaires()), {}, Select(kORVGroupeAffairesDisplay)},
    {kORVUserShowTVAStatementCommand, Rule::Tax, ORV_ROLE(DoUserShowTVAStatement()),
     Comptabilite("TVA"), Select(kORVGroupeTVAStatementDisplay, NoDisplay | GroupUntilBuilt | NeedsTVA)},
    {kORVUserShowPlanCommand, Rule::Always, ORV_ROLE(DoUserShowPlan()),
     Comptabilite("Plan comptable"), Select(kORVGroupePlanDisplay, NoDisplay | GroupUntilBuilt)},
    {kORVUserDossierComptableCommand, Rule::Always, ORV_ROLE(DoUserDossierComptable()),
     Comptabilite("Dossier comptable…"), {}},
    {kORVUserHonorairesReportCommand, Rule::Always, ORV_ROLE(DoUserHonorairesReport()),
     Comptabilite("État des honoraires versés…"), Select(kORVGroupeHonorairesReportDisplay, NoDisplay | GroupUntilBuilt)},
    {kORVUserShowImmosCommand, Rule::Always, ORV_ROLE(DoUserShowImmos()),
     Comptabilite("Immobilisations"), Select(kORVGroupeImmosDisplay, NoDisplay | GroupUntilBuilt)},
    {kORVUserCategoriesReportCommand, Rule::Always, ORV_ROLE(DoUserCategoriesReport()),
     {}, Select(kORVGroupeCategoriesReportDisplay, NoDisplay | GroupUntilBuilt)},
    {kORVUserTiersReportCommand, Rule::Always, ORV_ROLE(DoUserTiersReport()),
     {}, Select(kORVGroupeTiersReportDisplay, NoDisplay | GroupUntilBuilt)},
    {kORVUserTVAReportCommand, Rule::Tax, nullptr,
     {}, Select(kORVGroupeTVAReportDisplay, NoDisplay | NeedsTVA)},
    {kORVUserShowCompteCourantCommand, Rule::Tax, ORV_ROLE(DoUserShowCompteCourant()),
     {}, Select(kORVGroupeCompteCourantDisplay, NoDisplay)},
    {kORVUserShowListeClientsCommand, Rule::Tax, ORV_ROLE(DoUserShowListeClients()),
     {}, Select(kORVGroupeListeClientsDisplay, GroupUntilBuilt)},
    {kORVUserShowEncoursClientsCommand, Rule::Tax, ORV_ROLE(DoUserShowEncoursClients()),
     {}, Select(kORVGroupeEncoursClientsDisplay)},
    {kORVUserShowCompteClientCommand, Rule::Tax, ORV_ROLE(DoUserShowCompteClient()),
     {}, Select(kORVGroupeCompteClientDisplay)},
    {kORVUserShowListeFournisseursCommand, Rule::Tax, ORV_ROLE(DoUserShowListeFournisseurs()),
     {}, Select(kORVGroupeListeFournisseursDisplay, GroupUntilBuilt)},
    {kORVUserShowEncoursFournisseursCommand, Rule::Tax, ORV_ROLE(DoUserShowEncoursFournisseurs()),
     {}, Select(kORVGroupeEncoursFournisseursDisplay)},
    {kORVUserShowCompteFournisseurCommand, Rule::Tax, ORV_ROLE(DoUserShowCompteFournisseur()), {}, {}},
    {kORVUserShowListeTiersCommand, Rule::Tax, ORV_ROLE(DoUserShowListeTiers()),
     {}, Select(kORVGroupeListeTiersDisplay, GroupUntilBuilt)},
    {kORVUserShowListeAffairesCommand, Rule::Tax, ORV_ROLE(DoUserShowListeAffaires()),
     {}, Select(kORVGroupeListeAffairesDisplay)},
    {kORVUserShowSuiviAffairesCatCommand, Rule::Tax, ORV_ROLE(DoUserShowSuiviAffairesCat()),
     {}, Select(kORVGroupeSuiviAffairesCatDisplay)},
    {kORVUserShowSuiviAffairesAffCommand, Rule::Tax, ORV_ROLE(DoUserShowSuiviAffairesAff()),
     {}, Select(kORVGroupeSuiviAffairesAffDisplay)},
    {kORVUserShowSuiviAffairesTiersCommand, Rule::Tax, ORV_ROLE(DoUserShowSuiviAffairesTiers()),
     {}, Select(kORVGroupeSuiviAffairesTiersDisplay)},
    {kORVUserShowDetailAffairesCommand, Rule::Tax, ORV_ROLE(DoUserShowDetailAffaires()),
     {}, Select(kORVGroupeDetailAffairesDisplay, NoDisplay)},
    {kORVUserShowListeAffectationsCommand, Rule::Tax, nullptr,
     {}, Select(kORVGroupeListeAffectationsDisplay)},
    {kORVUserShowAffectationsCommand, Rule::Tax, ORV_ROLE(DoUserShowAffectations()),
     {}, Select(kORVGroupeAffectationsDisplay)},
    {kORVUserShowSuiviAffectCatCommand, Rule::Tax, ORV_ROLE(DoUserShowSuiviAffectCat()),
     {}, Select(kORVGroupeSuiviAffectCatDisplay)},
    {kORVUserShowSuiviAffectAffCommand, Rule::Tax, ORV_ROLE(DoUserShowSuiviAffectAff()),
     {}, Select(kORVGroupeSuiviAffectAffDisplay)},
    {kORVUserShowSuiviAffectTiersCommand, Rule::Tax, ORV_ROLE(DoUserShowSuiviAffectTiers()),
     {}, Select(kORVGroupeSuiviAffectTiersDisplay)},
    {kORVUserShowDetailAffectationCommand, Rule::Tax, ORV_ROLE(DoUserShowDetailAffectation()),
     {}, Select(kORVGroupeDetailAffectationDisplay, NoDisplay)},
    {kORVUserShowListeRecettesCommand, Rule::Tax, nullptr,
     {}, Select(kORVGroupeListeRecettesDisplay)},
    {kORVUserShowSuiviRecettesAffectationsCommand, Rule::Tax, ORV_ROLE(DoUserShowSuiviRecettesAffectations()),
     {}, Select(kORVGroupeSuiviRecettesAffectationsDisplay)},
    {kORVUserShowSuiviRecettesAffairesCommand, Rule::Tax, ORV_ROLE(DoUserShowSuiviRecettesAffaires()),
     {}, Select(kORVGroupeSuiviRecettesAffairesDisplay)},
    {kORVUserShowSuiviRecettesClientsCommand, Rule::Tax, ORV_ROLE(DoUserShowSuiviRecettesClients()),
     {}, Select(kORVGroupeSuiviRecettesClientsDisplay)},
    {kORVUserShowEncoursRecettesCommand, Rule::Tax, ORV_ROLE(DoUserShowEncoursRecettes()),
     {}, Select(kORVGroupeEncoursRecettesDisplay)},
    {kORVUserShowDetailRecettesCommand, Rule::Tax, ORV_ROLE(DoUserShowDetailRecettes()),
     {}, Select(kORVGroupeDetailRecettesDisplay, NoDisplay)},
    {kORVUserShowListeDepensesCommand, Rule::Tax, nullptr,
     {}, Select(kORVGroupeListeDepensesDisplay)},
    {kORVUserShowSuiviDepensesAffectationsCommand, Rule::Tax, ORV_ROLE(DoUserShowSuiviDepensesAffectations()),
     {}, Select(kORVGroupeSuiviDepensesAffectationsDisplay)},
    {kORVUserShowSuiviDepensesAffairesCommand, Rule::Tax, ORV_ROLE(DoUserShowSuiviDepensesAffaires()),
     {}, Select(kORVGroupeSuiviDepensesAffairesDisplay)},
    {kORVUserShowSuiviDepensesFournisseursCommand, Rule::Tax, ORV_ROLE(DoUserShowSuiviDepensesFournisseurs()),
     {}, Select(kORVGroupeSuiviDepensesFournisseursDisplay)},
    {kORVUserShowEncoursDepensesCommand, Rule::Tax, ORV_ROLE(DoUserShowEncoursDepenses()),
     {}, Select(kORVGroupeEncoursDepensesDisplay)},
    {kORVUserShowDetailDepenseCommand, Rule::Tax, ORV_ROLE(DoUserShowDetailDepense()),
     {}, Select(kORVGroupeDetailDepenseDisplay, NoDisplay)},
    {kORVUserShowListeCategoriesCommand, Rule::Tax, nullptr,
     {}, Select(kORVGroupeListeCategoriesDisplay)},
    {kORVUserShowSuiviResultatAffectationsCommand, Rule::Tax, ORV_ROLE(DoUserShowSuiviResultatAffectations()),
     {}, Select(kORVGroupeSuiviResultatAffectationsDisplay)},
    {kORVUserShowSuiviResultatAffairesCommand, Rule::Tax, ORV_ROLE(DoUserShowSuiviResultatAffaires()),
     {}, Select(kORVGroupeSuiviResultatAffairesDisplay)},
    {kORVUserShowEncoursEpargneCommand, Rule::Tax, ORV_ROLE(DoUserShowEncoursEpargne()),
     {}, Select(kORVGroupeEncoursEpargneDisplay, NoDisplay)},
    {kORVUserShowDetailCategorieCommand, Rule::Tax, ORV_ROLE(DoUserShowDetailCategorie()),
     {}, Select(kORVGroupeDetailCategorieDisplay, NoDisplay | RunUntilBuilt)},
    {kORVUserShowListeArticlesCommand, Rule::Tax, nullptr,
     {}, Select(kORVGroupeListeArticlesDisplay)},
    {kORVUserExportComptableCommand, Rule::Always, ORV_ROLE(DoUserExportComptable()),
     Comptabilite("Export comptable…"), {}},
    {kORVUserGrandLivreCommand, Rule::Always, ORV_ROLE(DoUserGrandLivre()),
     Comptabilite("Grand Livre…"), Select(kORVGroupeGrandLivreDisplay, NoDisplay | GroupUntilBuilt)},
    {kORVUserBalanceCommand, Rule::Always, ORV_ROLE(DoUserBalance()),
     Comptabilite("Balance…"), Select(kORVGroupeBalanceDisplay, NoDisplay | GroupUntilBuilt)},
    {kORVUserComptaDisplayCommand, Rule::WindowOnly, nullptr, {}, Select(kORVGroupeComptaDisplay, NoDisplay)},
    {kORVUserJournauxCommand, Rule::Always, ORV_ROLE(DoUserJournaux()),
     Comptabilite("Journaux…"), Select(kORVGroupeJournauxDisplay, NoDisplay | GroupUntilBuilt)},
    {kORVUserTiersDisplayCommand, Rule::WindowOnly, nullptr, {}, Select(kORVGroupeTiersDisplay, NoDisplay)},
    {kORVUserShowListeAutresTiersCommand, Rule::Tax, ORV_ROLE(DoUserShowListeAutresTiers()),
     {}, Select(kORVGroupeListeAutresTiersDisplay, GroupUntilBuilt)},
    {kORVUserLivreRecettesCommand, Rule::Always, nullptr,
     {}, Select(kORVGroupeLivreRecettesDisplay)},
    {kORVUserLivreDepensesCommand, Rule::Always, nullptr,
     {}, Select(kORVGroupeLivreDepensesDisplay)},
    {kORVUserDeclarationWebCommand, Rule::Always, nullptr,
     {}, Select(kORVGroupeDeclarationWebDisplay, GroupUntilBuilt)},
    {kORVUserPrefsUpdateDevisesCommand, Rule::Always, ORV_ROLE(DoUserUpdateDevises(&group, nullptr)), {}, {}},
    {kORVUserPrefsDevisesCommand, Rule::Always, OpenSettingsPane<4>,
     {}, Select(kORVGroupePrefsDevisesDisplay, NoState)},
    {kORVUserPrefsModesCommand, Rule::Always, OpenSettingsPane<5>, {}, Select(kORVGroupePrefsModesDisplay, NoState)},
    {kORVUserPrefsCategoriesCommand, Rule::Always, OpenSettingsPane<6>,
     {}, Select(kORVGroupePrefsCategoriesDisplay, NoState)},
    {kORVUserPrefsAffectationsCommand, Rule::Always, OpenSettingsPane<7>,
     {}, Select(kORVGroupePrefsAffectationsDisplay, NoDisplay | NoState)},
    {kORVUserPrefsPane8Command, Rule::Always, OpenSettingsPane<8>, {}, Swallow(NoState)},
    {kORVUserPrefsPostesCommand, Rule::Always, OpenSettingsPane<9>, {}, Select(kORVGroupePrefsPostesDisplay, NoState)},
    {kORVUserPrefsPane10Command, Rule::Always, OpenSettingsPane<10>, {}, Swallow(NoState)},
    {kORVUserListeDeclarationsTVACommand, Rule::Always, OpenListe<ORVUserListeKind::DeclarationsTVA>,
     Comptabilite("Déclaration de TVA", true), {}},
    {kORVUserListeTauxTVACommand, Rule::Always, OpenListe<ORVUserListeKind::TauxTVA>, Comptabilite("Taux de TVA"), {}},
};
// clang-format on

#undef ORV_ROLE

// Compares each row with the one before it, starting at 1 so that i - 1 exists. The test is >=, so
// a repeated number fails as well as a falling one: 3025, 3026 passes, while 3026, 3026 does not.
// Numbers are thus unique, and a search has at most one row to find.
constexpr bool SortedByNumber()
{
    for (std::size_t i = 1; i < std::size(kCommands); ++i)
        if (kCommands[i - 1].command >= kCommands[i].command)
            return false;
    return true;
}
// Evaluated by the compiler: a row inserted out of order, or with a number already taken, stops
// the build instead of making some commands unfindable at run time.
static_assert(SortedByNumber(), "the command table is searched by halves");

}  // namespace

// The span looks at the constant array itself, which lives as long as the program, so callers may
// keep it or pointers to its rows.
std::span<const ORVGroupCommand> ORVGroupCommandTable()
{
    return kCommands;
}

// Binary search over the sorted rows. The pointer returned leads into the table: it stays valid
// for the whole run and is not the caller's to free. Null means the number has no row, which
// differs from a row whose run is null, a command that is known but runs nothing in the group.
const ORVGroupCommand* ORVFindGroupCommand(unsigned long command)
{
    // Gives the first row whose number is not below the wanted one. The comparison takes the row
    // first and the number second, the order in which lower_bound passes them.
    const auto found =
        std::lower_bound(std::begin(kCommands), std::end(kCommands), command,
                         [](const ORVGroupCommand& row, unsigned long wanted) { return row.command < wanted; });
    // The search can stop on a larger number when the wanted one is absent, hence the equality
    // test. The test against the end has to come first, because a number above the last row leaves
    // found past the array, where it must not be read.
    return found != std::end(kCommands) && found->command == command ? &*found : nullptr;
}

// Changes the caller's menu in place and does not look for lines already there, so a second call
// on the same menu would append them again. The rows' rules play no part: a line is added whether
// its command is enabled or not.
void ORVAddGroupCommandLines(CPMenuDescription& menu)
{
    // Remembers whether any row matched, so that a menu without lines here is left exactly as it
    // came.
    bool added = false;
    for (const ORVGroupCommand& row : kCommands) {
        // The test for 0 is needed beside the comparison: rows without a line hold menu 0 and a
        // null title, and a menu whose id is 0 would otherwise match them all.
        if (row.line.menu == 0 || row.line.menu != menu.id)
            continue;
        // Made anew for each row, so no title or command carries over from the previous one. The
        // same object may be pushed twice, first as the separator and then as the line; push_back
        // copies it, so the later changes do not touch the separator.
        CPMenuDescriptionItem item;
        item.modifier = 0x100;
        // The separator goes in before the title and the command are filled, so it carries
        // neither. The VAT return line, "Déclaration de TVA", is the row that asks for one.
        if (row.line.separatorBefore) {
            item.type = "sep";
            menu.items.push_back(item);
        }
        item.type = "line";
        item.title = row.line.title;
        // The same number that ORVFindGroupCommand searches for, so what the line sends leads back
        // to this row.
        item.command = row.command;
        // A shortcut of 0 must be skipped: std::string(1, 0) would be a string of one null
        // character, not an empty one. Lines made by Comptabilite all pass 0, so their items keep
        // the default shortcut.
        if (row.line.shortcut)
            item.shortcut = std::string(1, row.line.shortcut);
        menu.items.push_back(item);
        added = true;
    }
    // Returns before the renumbering, so the indexes and the count keep the values the menu
    // arrived with. The lines in the table are all made by Comptabilite for the menu 1103, so a
    // menu with the id 210, for instance, leaves here unchanged.
    if (!added)
        return;
    // Indexes start at 1 and cover the whole menu, earlier items and separators included. An empty
    // menu 1103 takes eleven lines and one separator: "TVA" gets 1, "Journaux…" 9, the separator
    // 10, "Déclaration de TVA" 11 and "Taux de TVA" 12.
    for (std::size_t i = 0; i < menu.items.size(); ++i)
        menu.items[i].index = static_cast<long>(i + 1);
    // Kept equal to the number of items, separators counted: 12 in the case above. It is set last,
    // once nothing more is appended.
    menu.count = static_cast<long>(menu.items.size());
}
