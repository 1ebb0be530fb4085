#pragma once
// What the group's user commands run. Windows, details and updaters they
// open belong to the window system; accounts they open stay open. A cancel
// in any chooser, selection dialog or save panel ends the command without
// effect. Every call back into the group goes through the group itself, so
// that what a group file class or a test overrides is what runs.

#include <cstdint>

#include "app/records/ORVPeriodUtils.h"

// The group's command numbers, as its menus and displays send them.

// The plain saves, which the group leaves disabled (its dated save is the
// document's save command, kORVDocumentSaveCommand), the currency
// conversions and the history date.
inline constexpr unsigned long kORVUserSaveCommand = 5;
inline constexpr unsigned long kORVUserSaveAsCommand = 6;
inline constexpr unsigned long kORVUserConvertToDeviseCommand = 1027;
inline constexpr unsigned long kORVUserConvertToEuroCommand = 1033;
inline constexpr unsigned long kORVUserSetHistoriqueDateCommand = 1034;

// The group's windows, displays and entry points.
inline constexpr unsigned long kORVUserPreferencesCommand = 2002;
inline constexpr unsigned long kORVUserAssistantCommand = 2004;
inline constexpr unsigned long kORVUserShowEcheancierCommand = 2009;
inline constexpr unsigned long kORVUserShowSoldeGlobalCommand = 2010;
inline constexpr unsigned long kORVUserShowTresorGlobaleCommand = 2011;
inline constexpr unsigned long kORVUserShowBilanResultatCommand = 2012;
inline constexpr unsigned long kORVUserShowFiltresGlobauxCommand = 2013;
inline constexpr unsigned long kORVUserDetailCommand = 2014;
inline constexpr unsigned long kORVUserShowTitresGlobauxCommand = 2015;
inline constexpr unsigned long kORVUserShowBudgetCommand = 2016;
inline constexpr unsigned long kORVUserShowBilanDepensesCommand = 2017;
inline constexpr unsigned long kORVUserShowBilanRecettesCommand = 2018;
inline constexpr unsigned long kORVUserShowBilanEpargneCommand = 2019;
inline constexpr unsigned long kORVUserFindCommand = 2020;
inline constexpr unsigned long kORVUserUpdateDevisesCommand = 2021;
inline constexpr unsigned long kORVUserShowTdBCommand = 2022;
inline constexpr unsigned long kORVUserShowFacturesCommand = 2023;
inline constexpr unsigned long kORVUserShowVentesParArticlesCommand = 2024;
inline constexpr unsigned long kORVUserShowComptesCommand = 2028;
inline constexpr unsigned long kORVUserShowVentesParClientsCommand = 2030;

// The business bars' displays and lists, and the accounting reports.
inline constexpr unsigned long kORVUserShowSuiviTiersCommand = 2100;
inline constexpr unsigned long kORVUserShowSuiviClientsCommand = 2101;
inline constexpr unsigned long kORVUserShowSuiviFournisseursCommand = 2102;
inline constexpr unsigned long kORVUserShowSuiviEmployesCommand = 2103;
inline constexpr unsigned long kORVUserShowSuiviAutresTiersCommand = 2104;
inline constexpr unsigned long kORVUserShowAffairesCommand = 2105;
inline constexpr unsigned long kORVUserShowTVAStatementCommand = 2106;
inline constexpr unsigned long kORVUserShowPlanCommand = 2109;
inline constexpr unsigned long kORVUserDossierComptableCommand = 2110;
inline constexpr unsigned long kORVUserHonorairesReportCommand = 2111;
inline constexpr unsigned long kORVUserShowImmosCommand = 2112;
inline constexpr unsigned long kORVUserCategoriesReportCommand = 2113;
inline constexpr unsigned long kORVUserTiersReportCommand = 2114;
inline constexpr unsigned long kORVUserTVAReportCommand = 2115;
inline constexpr unsigned long kORVUserShowCompteCourantCommand = 2116;
inline constexpr unsigned long kORVUserShowListeClientsCommand = 2117;
inline constexpr unsigned long kORVUserShowEncoursClientsCommand = 2118;
inline constexpr unsigned long kORVUserShowCompteClientCommand = 2119;
inline constexpr unsigned long kORVUserShowListeFournisseursCommand = 2120;
inline constexpr unsigned long kORVUserShowEncoursFournisseursCommand = 2121;
inline constexpr unsigned long kORVUserShowCompteFournisseurCommand = 2122;
inline constexpr unsigned long kORVUserShowListeTiersCommand = 2123;
inline constexpr unsigned long kORVUserShowListeAffairesCommand = 2124;
inline constexpr unsigned long kORVUserShowSuiviAffairesCatCommand = 2125;
inline constexpr unsigned long kORVUserShowSuiviAffairesAffCommand = 2126;
inline constexpr unsigned long kORVUserShowSuiviAffairesTiersCommand = 2127;
inline constexpr unsigned long kORVUserShowDetailAffairesCommand = 2128;
inline constexpr unsigned long kORVUserShowListeAffectationsCommand = 2129;
inline constexpr unsigned long kORVUserShowAffectationsCommand = 2130;
inline constexpr unsigned long kORVUserShowSuiviAffectCatCommand = 2131;
inline constexpr unsigned long kORVUserShowSuiviAffectAffCommand = 2132;
inline constexpr unsigned long kORVUserShowSuiviAffectTiersCommand = 2133;
inline constexpr unsigned long kORVUserShowDetailAffectationCommand = 2134;
inline constexpr unsigned long kORVUserShowListeRecettesCommand = 2135;
inline constexpr unsigned long kORVUserShowSuiviRecettesAffectationsCommand = 2136;
inline constexpr unsigned long kORVUserShowSuiviRecettesAffairesCommand = 2137;
inline constexpr unsigned long kORVUserShowSuiviRecettesClientsCommand = 2138;
inline constexpr unsigned long kORVUserShowEncoursRecettesCommand = 2139;
inline constexpr unsigned long kORVUserShowDetailRecettesCommand = 2140;
inline constexpr unsigned long kORVUserShowListeDepensesCommand = 2141;
inline constexpr unsigned long kORVUserShowSuiviDepensesAffectationsCommand = 2142;
inline constexpr unsigned long kORVUserShowSuiviDepensesAffairesCommand = 2143;
inline constexpr unsigned long kORVUserShowSuiviDepensesFournisseursCommand = 2144;
inline constexpr unsigned long kORVUserShowEncoursDepensesCommand = 2145;
inline constexpr unsigned long kORVUserShowDetailDepenseCommand = 2146;
inline constexpr unsigned long kORVUserShowListeCategoriesCommand = 2147;
inline constexpr unsigned long kORVUserShowSuiviResultatAffectationsCommand = 2148;
inline constexpr unsigned long kORVUserShowSuiviResultatAffairesCommand = 2149;
inline constexpr unsigned long kORVUserShowEncoursEpargneCommand = 2150;
inline constexpr unsigned long kORVUserShowDetailCategorieCommand = 2151;
inline constexpr unsigned long kORVUserShowListeArticlesCommand = 2152;
inline constexpr unsigned long kORVUserExportComptableCommand = 2154;
inline constexpr unsigned long kORVUserGrandLivreCommand = 2156;
inline constexpr unsigned long kORVUserBalanceCommand = 2157;
inline constexpr unsigned long kORVUserComptaDisplayCommand = 2158;  // routed to its display only
inline constexpr unsigned long kORVUserJournauxCommand = 2160;
inline constexpr unsigned long kORVUserTiersDisplayCommand = 2161;  // routed to its display only
inline constexpr unsigned long kORVUserShowListeAutresTiersCommand = 2162;

// The micro-enterprise's books and return.
inline constexpr unsigned long kORVUserLivreRecettesCommand = 2300;
inline constexpr unsigned long kORVUserLivreDepensesCommand = 2301;
inline constexpr unsigned long kORVUserDeclarationWebCommand = 2302;

// The settings: the currency update, the panes 4 to 10 (one command a
// pane, 3025 to 3031) and the lists of VAT returns and rates.
inline constexpr unsigned long kORVUserPrefsUpdateDevisesCommand = 3024;
inline constexpr unsigned long kORVUserPrefsDevisesCommand = 3025;
inline constexpr unsigned long kORVUserPrefsModesCommand = 3026;
inline constexpr unsigned long kORVUserPrefsCategoriesCommand = 3027;
inline constexpr unsigned long kORVUserPrefsAffectationsCommand = 3028;
inline constexpr unsigned long kORVUserPrefsPane8Command = 3029;
inline constexpr unsigned long kORVUserPrefsPostesCommand = 3030;
inline constexpr unsigned long kORVUserPrefsPane10Command = 3031;
inline constexpr unsigned long kORVUserFirstPrefsPaneCommand = kORVUserPrefsDevisesCommand;
inline constexpr unsigned long kORVUserLastPrefsPaneCommand = kORVUserPrefsPane10Command;
inline constexpr unsigned long kORVUserListeDeclarationsTVACommand = 3035;
inline constexpr unsigned long kORVUserListeTauxTVACommand = 3036;

class CPCommandHandler;
class CPFileSpec;
class CPWebView;
class ORVDetail;
class ORVGroupContext;
class ORVSelectionMask;
class ORVUserPreferences;
struct ORVTVAReportInfos;
using DeviseCode = std::uint32_t;

class ORVGroupCommands {
public:
    // `group` and `context` are not owned and outlive the role. The
    // windows, assistants and details are the context's command services
    // (asked for at each command; nothing is shown without them).
    ORVGroupCommands(ORVUserPreferences& group, ORVGroupContext& context);
    ORVGroupCommands(const ORVGroupCommands&) = delete;
    ORVGroupCommands& operator=(const ORVGroupCommands&) = delete;

    // The group and its members marked for saving, copied into a new folder
    // "YYYY-MM-DD <group>" the user confirms; with `ask` the members are
    // opened first, the user locating missing files. 'USER' 20 and 21
    // frame the copy, even when it fails; copy errors reach the caller,
    // with the system's reason when it refuses the folder. The accounts
    // closed for the copy open again, without being shown, whatever its
    // outcome.
    void DoUserSaveAs(bool ask);
    // The currency-conversion assistant.
    void DoUserConvertToDevise();
    // A copy of the group converted into `currency`, beside the group file,
    // named after it with the currency code in brackets; an existing file
    // is replaced only when the user agrees. With `reopen` the copy becomes
    // the current group.
    void DoUserConvertToDevise(DeviseCode currency, bool reopen);
    // The same into euros, under a name the user confirms; the copy becomes
    // the current group.
    void DoUserConvertToEuro();
    // The global detail: a saved selection when the Option key is held,
    // else `mask` edited in the selection dialog (an empty one without it).
    void DoUserDetail();
    void DoUserDetail(ORVSelectionMask& mask);
    // The search: the same, opening a search window.
    void DoUserFind();
    // A detail (or search) window over every member with the mask's
    // criteria; null when the mask does not convert or nothing opened.
    ORVDetail* OpenDetail(ORVSelectionMask& mask, const unsigned char* name, bool detail);
    // The same over the saved selection `id`; null when there is none.
    ORVDetail* OpenDetail(short id, bool detail);
    // One chosen item's detail with its balance column, the Pro members
    // opened first when the user agrees.
    void DoUserShowDetailCategorie();
    void DoUserShowDetailRecettes();
    void DoUserShowDetailDepense();
    void DoUserShowDetailAffectation();
    void DoUserShowDetailAffaires();
    void DoUserShowCompteCourant();
    void DoUserShowCompteClient();
    void DoUserShowCompteFournisseur();
    // Outstanding amounts, the Pro members opened first when the user agrees.
    void DoUserShowEncoursRecettes();
    void DoUserShowEncoursDepenses();
    void DoUserShowEncoursEpargne();
    void DoUserShowEncoursClients();
    void DoUserShowEncoursFournisseurs();
    // Display preparation: each makes sure the members of its module are
    // open (asking first) or does nothing; none shows a display. The chart
    // opens its members whatever the answer, then shows itself.
    void DoUserShowBilanGlobal(TypeOfBilan type);
    void DoUserShowAffectations();
    void DoUserShowFiltresGlobaux();
    void DoUserShowTresorGlobale();
    void DoUserShowTitresGlobaux();
    void DoUserShowBudget();
    void DoUserShowSuiviRecettesAffectations();
    void DoUserShowSuiviRecettesAffaires();
    void DoUserShowSuiviRecettesClients();
    void DoUserShowSuiviDepensesAffectations();
    void DoUserShowSuiviDepensesAffaires();
    void DoUserShowSuiviDepensesFournisseurs();
    void DoUserShowSuiviResultatAffectations();
    void DoUserShowSuiviResultatAffaires();
    void DoUserShowSuiviTiers();
    void DoUserShowSuiviClients();
    void DoUserShowSuiviFournisseurs();
    void DoUserShowSuiviEmployes();
    void DoUserShowSuiviAffectCat();
    void DoUserShowSuiviAffectAff();
    void DoUserShowSuiviAffectTiers();
    void DoUserShowAffaires();
    void DoUserShowSuiviAffairesCat();
    void DoUserShowSuiviAffairesAff();
    void DoUserShowSuiviAffairesTiers();
    void DoUserShowPlan();
    void DoUserShowTdB();
    // The lists of third parties and deals in windows of their own, for as
    // long as no main-window display hosts them.
    void DoUserShowListeTiers();
    void DoUserShowListeClients();
    void DoUserShowListeFournisseurs();
    void DoUserShowListeAutresTiers();
    void DoUserShowListeAffaires();
    // Confirms, then opens the VAT members; whether they are all open.
    bool DoUserShowTVA();
    // Once every VAT account is open (the group's DoUserShowTVA), the
    // statement's window.
    void DoUserShowTVAStatement();
    // The fixed-asset register's window.
    void DoUserShowImmos();
    // Entry points: the group settings dialog, the new-group assistant, the
    // currency updater (it runs by itself) and the accounting export's
    // assistant over the stored export settings.
    void DoUserPreferences();
    void DoUserAssistant();
    void DoUserUpdateDevises(CPCommandHandler* handler, CPWebView* view);
    void DoUserExportComptable();
    // Page setup of the shared print format, then the VAT report's preview.
    void DoUserTVAReport(ORVTVAReportInfos& infos);
    // The journals', ledger's, trial balance's, accountant's file's and
    // reports' settings assistants.
    void DoUserJournaux();
    void DoUserGrandLivre();
    void DoUserBalance();
    void DoUserDossierComptable();
    void DoUserCategoriesReport();
    void DoUserTiersReport();
    void DoUserHonorairesReport();

private:
    // The copy of the dated save, once the accounts are closed.
    void CopyInto(CPFileSpec& folder, bool replace, bool ask, short n, const unsigned char* groupName);

    ORVUserPreferences& mGroup;
    ORVGroupContext& mContext;
};
