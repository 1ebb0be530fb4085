#pragma once
// What the group's user commands run. Windows, details and updaters they
// open belong to the window system; accounts they open stay open. A cancel
// in any chooser, selection dialog or save panel ends the command without
// effect. Every call back into the group goes through the group itself, so
// that what a group file class or a test overrides is what runs.

#include <cstdint>
#include <functional>

#include "app/records/ORVPeriodUtils.h"

class CPCommandHandler;
class CPFileSpec;
class CPWebView;
class ORVDetail;
class ORVSelectionMask;
class ORVUserCommandServices;
class ORVUserPreferences;
struct ORVTVAReportInfos;
using DeviseCode = std::uint32_t;

class ORVGroupCommands {
public:
    struct Context {
        // The installed command services, or null (the windows, assistants
        // and details are theirs); asked for at each command.
        std::function<ORVUserCommandServices*()> services;
        // Closes every open account (through the front main window when
        // there is one); a failure is thrown.
        std::function<void()> closeAllComptes;
    };

    // `group` is not owned and outlives the role.
    ORVGroupCommands(ORVUserPreferences& group, Context context);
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
    Context mContext;
};
