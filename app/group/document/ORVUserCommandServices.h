#pragma once
// What the group's user commands ask of the layers above the group: the
// group detail windows, the currency assistants, the accounting-entries
// assistant and the print preview of a report. The layers that own them
// install their implementation at start-up; tests install the doubles of
// ORVRecordingUserCommandServices.h. Without a service nothing opens: the
// detail openers answer null.

#include <memory>
#include <vector>

#include "framework/core/CPDataEncoding.h"
#include "framework/core/CPString.h"

class CPPrintable;
class CPPrintFormat;
class ORVDetail;
class ORVDetailFilter;
class ORVModule;
class ORVUserPreferences;
struct ORVExportComptableInfos;

// The filters a group detail window can be opened over.
enum class ORVUserDetailKind : unsigned char {
    Detail,               // a selection over the members (the global detail)
    Find,                 // the same as a search
    Categorie,            // one category
    Affectation,          // one assignment
    Affaire,              // one deal
    CompteCourant,        // one partner's current account
    CompteClient,         // one customer's account
    CompteFournisseur,    // one supplier's account
    EncoursRecettes,      // outstanding receipts
    EncoursDepenses,      // outstanding expenses
    EncoursEpargne,       // outstanding savings
    EncoursClients,       // outstanding customer amounts
    EncoursFournisseurs,  // outstanding supplier amounts
    Poste,                // one budget item
    Tiers,                // one third party over a module's members
    TauxTVA,              // one VAT rate of the group (the last kind)
};

// The group's list windows the services open.
enum class ORVUserListeKind : unsigned char {
    TauxTVA,          // the VAT rates
    DeclarationsTVA,  // the VAT returns
    Tiers,            // every third party
    Clients,          // the third parties of one kind
    Fournisseurs,
    AutresTiers,
    Affaires,  // the deals
    Articles,  // the article catalogue
};

// The group's printed accounting reports.
enum class ORVComptaReportKind : unsigned char { journaux, grandLivre, balance };
// The group's tables following the deals across another of its lists.
enum class ORVUserSuiviAffairesKind : unsigned char {
    Categories,    // by category (command 2125)
    Affectations,  // by assignment (2126)
    Tiers,         // by third party (2127)
};

// Everything a detail filter of the group is made from.
struct ORVUserDetailFilterInfos {
    ORVUserDetailKind kind = ORVUserDetailKind::Detail;
    unsigned char module = 10;  // the group module whose members it covers
    // Detail and Find: the selection criteria, stored in `encoding`, and the
    // window's name.
    std::vector<char> criteria;
    CPDataEncoding encoding;
    CPString name;
    // The category, assignment, deal, third party or VAT rate chosen.
    short itemID = 0;
    // The running balance column.
    bool showSolde = false;
    // Customer and supplier accounts: whether the Option key was held.
    bool optionKey = false;
    // One third party: operation lines count only what their split lines
    // leave, the split lines listed apart.
    bool sousOpsSeparees = false;
    // Assignment and deal filters.
    bool horsTaxe = false;
    short statusMask = 7;
    short montantKind = 2;
    short tvaFilter = 2;
};

class ORVUserCommandServices {
public:
    virtual ~ORVUserCommandServices() = default;

    // Makes the filter `infos` describes and opens a group detail window
    // over it (totals view mode 1, the group's window positions and page
    // setups); the window owns the filter. Null when none opened.
    virtual ORVDetail* OpenUserDetail(ORVUserPreferences& group, const ORVUserDetailFilterInfos& infos) = 0;
    // A group module's own detail: a group detail window under `module`
    // over the filter it made, in the module's main and display currencies
    // (totals view mode 1, the group's window positions and page setups).
    // The window owns the filter once open; null when none opened, the
    // filter staying the caller's.
    virtual ORVDetail* OpenUserDetail(ORVUserPreferences& group, ORVModule& module, ORVDetailFilter& filter) = 0;
    // A list window of the group, in front; false when none opened.
    virtual bool OpenUserListe(ORVUserPreferences& group, ORVUserListeKind kind) { return false; }
    // The group's fixed-asset register in a window of its own, in front;
    // false when none opened.
    virtual bool OpenUserImmos(ORVUserPreferences& group) { return false; }
    // The group's invoices list in a window of its own, in front; false
    // when none opened.
    virtual bool OpenUserFactures(ORVUserPreferences& group) { return false; }
    // The group's sales by article (by customer with `byClient`) in a
    // window of its own, in front; false when none opened.
    virtual bool OpenUserVentes(ORVUserPreferences& group, bool byClient) { return false; }
    // The currency-conversion assistant, which ends by calling the group's
    // DoUserConvertToDevise(currency, reopen).
    virtual void DisplayConvertDeviseAssistant(ORVUserPreferences& group) = 0;
    // Starts a currency-rate updater for the group; it runs by itself and
    // belongs to the window system.
    virtual void StartDevisesUpdater(ORVUserPreferences& group) = 0;
    // The accounting-entries assistant over the checked export settings.
    virtual void DisplayEcrituresComptablesAssistant(ORVUserPreferences& group,
                                                     const ORVExportComptableInfos& infos) = 0;
    // The settings assistants of the fees, category and third party reports
    // (commands 2111, 2113 and 2114); once the user ends one with "Suite",
    // the settings are kept by the group and the report is previewed.
    virtual void DisplayHonorairesReportAssistant(ORVUserPreferences& group) = 0;
    virtual void DisplayCategoriesReportAssistant(ORVUserPreferences& group) = 0;
    virtual void DisplayTiersReportAssistant(ORVUserPreferences& group) = 0;
    // The group's VAT statement in its window (command 2106), or the open
    // one brought to the front.
    virtual void ShowUserTVA(ORVUserPreferences& group) = 0;
    // The group's chart of accounts in its window (command 2109), or the
    // open one brought to the front. Nothing opens without an
    // implementation.
    virtual void ShowUserPlan(ORVUserPreferences& group) {}
    // The micro-entrepreneur summary (group command 2302), whose link opens
    // the online declaration, in front; false when none opened.
    virtual bool OpenUserSynthese(ORVUserPreferences& group) { return false; }
    // The settings assistant of the accountant's file (group command 2110);
    // once the user ends it with "Fin", the settings are kept by the group
    // and the file is previewed.
    virtual void DisplayDossierComptableAssistant(ORVUserPreferences& group) = 0;
    // The settings assistant of the journals (group command 2160), the
    // general ledger (2156) or the trial balance (2157); once the user ends
    // it with "Suite", the settings are kept by the group and the report is
    // previewed.
    virtual void DisplayComptaReportAssistant(ORVUserPreferences& group, ORVComptaReportKind kind) = 0;
    // The print preview of a report made over the group; the preview takes
    // the report over.
    virtual void ShowPrintPreview(ORVUserPreferences& group, std::unique_ptr<CPPrintable> report,
                                  CPPrintFormat& format) = 0;
};

// Installs `services` (not owned; null removes them) and returns the
// previous ones.
ORVUserCommandServices* ORVSetUserCommandServices(ORVUserCommandServices* services);
// The installed services, or null.
ORVUserCommandServices* ORVGetUserCommandServices();
