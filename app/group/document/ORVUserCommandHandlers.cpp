// What the group's commands run, handed to its commands role
// (ORVGroupCommands.h); the commands with nothing to do at group level.

#include "app/group/document/ORVGroupCommands.h"
#include "app/group/document/ORVUserPreferences.h"

// Gives the group document its command methods, each a plain hand-over to the object behind
// mCommands. The macro stamps out the ones with neither argument nor result, using one name on
// both sides, so a command added to the list needs a method of that name in both classes or the
// file does not compile. Commands that take arguments or answer something are written out by hand
// after the #undef. The last four have empty bodies, so calling them does nothing. mCommands is
// dereferenced without a test throughout, so it must be set before the first command runs.
#define ORV_GROUP_COMMAND(Name)     \
    void ORVUserPreferences::Name() \
    {                               \
        mCommands->Name();          \
    }

// Expands to void ORVUserPreferences::DoUserConvertToDevise() {
// mCommands->DoUserConvertToDevise(); }. The overload further down, with a currency and a reopen
// flag, is a separate method.
ORV_GROUP_COMMAND(DoUserConvertToDevise)
ORV_GROUP_COMMAND(DoUserConvertToEuro)
ORV_GROUP_COMMAND(DoUserDetail)
ORV_GROUP_COMMAND(DoUserFind)
ORV_GROUP_COMMAND(DoUserShowDetailCategorie)
ORV_GROUP_COMMAND(DoUserShowDetailRecettes)
ORV_GROUP_COMMAND(DoUserShowDetailDepense)
ORV_GROUP_COMMAND(DoUserShowDetailAffectation)
ORV_GROUP_COMMAND(DoUserShowDetailAffaires)
ORV_GROUP_COMMAND(DoUserShowCompteCourant)
ORV_GROUP_COMMAND(DoUserShowCompteClient)
ORV_GROUP_COMMAND(DoUserShowCompteFournisseur)
ORV_GROUP_COMMAND(DoUserShowEncoursRecettes)
ORV_GROUP_COMMAND(DoUserShowEncoursDepenses)
ORV_GROUP_COMMAND(DoUserShowEncoursEpargne)
ORV_GROUP_COMMAND(DoUserShowEncoursClients)
ORV_GROUP_COMMAND(DoUserShowEncoursFournisseurs)
ORV_GROUP_COMMAND(DoUserShowAffectations)
ORV_GROUP_COMMAND(DoUserShowFiltresGlobaux)
ORV_GROUP_COMMAND(DoUserShowTresorGlobale)
ORV_GROUP_COMMAND(DoUserShowTitresGlobaux)
ORV_GROUP_COMMAND(DoUserShowBudget)
ORV_GROUP_COMMAND(DoUserShowSuiviRecettesAffectations)
ORV_GROUP_COMMAND(DoUserShowSuiviRecettesAffaires)
ORV_GROUP_COMMAND(DoUserShowSuiviRecettesClients)
ORV_GROUP_COMMAND(DoUserShowSuiviDepensesAffectations)
ORV_GROUP_COMMAND(DoUserShowSuiviDepensesAffaires)
ORV_GROUP_COMMAND(DoUserShowSuiviDepensesFournisseurs)
ORV_GROUP_COMMAND(DoUserShowSuiviResultatAffectations)
ORV_GROUP_COMMAND(DoUserShowSuiviResultatAffaires)
ORV_GROUP_COMMAND(DoUserShowSuiviTiers)
ORV_GROUP_COMMAND(DoUserShowSuiviClients)
ORV_GROUP_COMMAND(DoUserShowSuiviFournisseurs)
ORV_GROUP_COMMAND(DoUserShowSuiviEmployes)
ORV_GROUP_COMMAND(DoUserShowSuiviAffectCat)
ORV_GROUP_COMMAND(DoUserShowSuiviAffectAff)
ORV_GROUP_COMMAND(DoUserShowSuiviAffectTiers)
ORV_GROUP_COMMAND(DoUserShowAffaires)
ORV_GROUP_COMMAND(DoUserShowSuiviAffairesCat)
ORV_GROUP_COMMAND(DoUserShowSuiviAffairesAff)
ORV_GROUP_COMMAND(DoUserShowSuiviAffairesTiers)
ORV_GROUP_COMMAND(DoUserShowPlan)
ORV_GROUP_COMMAND(DoUserShowTdB)
ORV_GROUP_COMMAND(DoUserShowListeTiers)
ORV_GROUP_COMMAND(DoUserShowListeClients)
ORV_GROUP_COMMAND(DoUserShowListeFournisseurs)
ORV_GROUP_COMMAND(DoUserShowListeAutresTiers)
ORV_GROUP_COMMAND(DoUserShowListeAffaires)
ORV_GROUP_COMMAND(DoUserShowTVAStatement)
ORV_GROUP_COMMAND(DoUserShowImmos)
ORV_GROUP_COMMAND(DoUserPreferences)
ORV_GROUP_COMMAND(DoUserAssistant)
ORV_GROUP_COMMAND(DoUserExportComptable)
ORV_GROUP_COMMAND(DoUserJournaux)
ORV_GROUP_COMMAND(DoUserGrandLivre)
ORV_GROUP_COMMAND(DoUserBalance)
ORV_GROUP_COMMAND(DoUserDossierComptable)
ORV_GROUP_COMMAND(DoUserCategoriesReport)
ORV_GROUP_COMMAND(DoUserTiersReport)
ORV_GROUP_COMMAND(DoUserHonorairesReport)

#undef ORV_GROUP_COMMAND

ORVGroupCommands& ORVUserPreferences::GetCommands()
{
    // Hands out the object itself, not a copy, so the reference is good only while the group keeps
    // that same object.
    return *mCommands;
}

void ORVUserPreferences::DoUserSaveAs(bool ask)
{
    mCommands->DoUserSaveAs(ask);
}

// The currency-conversion assistant ends by calling this overload, once the currency is known; the
// one without arguments comes from the macro.
void ORVUserPreferences::DoUserConvertToDevise(DeviseCode currency, bool reopen)
{
    mCommands->DoUserConvertToDevise(currency, reopen);
}

void ORVUserPreferences::DoUserDetail(ORVSelectionMask& mask)
{
    mCommands->DoUserDetail(mask);
}

// The answer can be null, as when no command services are installed, so callers test it before
// use.
ORVDetail* ORVUserPreferences::OpenDetail(ORVSelectionMask& mask, const unsigned char* name, bool detail)
{
    return mCommands->OpenDetail(mask, name, detail);
}

ORVDetail* ORVUserPreferences::OpenDetail(short id, bool detail)
{
    return mCommands->OpenDetail(id, detail);
}

void ORVUserPreferences::DoUserShowBilanGlobal(TypeOfBilan type)
{
    mCommands->DoUserShowBilanGlobal(type);
}

// Unlike the other DoUserShow methods here, this one has a result, which is why the macro cannot
// produce it.
bool ORVUserPreferences::DoUserShowTVA()
{
    return mCommands->DoUserShowTVA();
}

void ORVUserPreferences::DoUserUpdateDevises(CPCommandHandler* handler, CPWebView* view)
{
    mCommands->DoUserUpdateDevises(handler, view);
}

void ORVUserPreferences::DoUserTVAReport(ORVTVAReportInfos& infos)
{
    mCommands->DoUserTVAReport(infos);
}

// The main window's invoices display shows them: its group commands
// answer 2023 before the group.
void ORVUserPreferences::DoUserShowFactures() {}

// The books show in the main window (displays 3900 and 3901), which the
// window's group commands select before the group is asked.
void ORVUserPreferences::DoUserLivreRecettes() {}

// Kept as an empty body like the receipts book above. DoCommand does not look at what a command
// did: it answers true for a table command that is not WindowOnly, even when its run function
// changes nothing.
void ORVUserPreferences::DoUserLivreDepenses() {}

// The main window's group routing selects the declaration display (3902)
// before the group is asked.
void ORVUserPreferences::DoUserDeclarationWeb() {}
