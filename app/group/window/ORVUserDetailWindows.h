#pragma once
// The group detail windows the group's commands and reference lists open:
// the filter their description asks for, in a group detail window of its
// own placed and set up from the group's stored window positions and page
// setups (the business ones among them: deals, partners', customers' and
// suppliers' accounts, customers' and suppliers' outstanding amounts, VAT
// rates); the group's lists of VAT rates, VAT returns and articles; its
// sales tables; its fixed-asset
// register; the currency conversion assistant and the exchange-rate updater
// of the group assistants; the accounting-entries assistant of the
// bookkeeping; the settings assistants of the category and third party
// reports and of the micro-enterprise books, and the preview of a report, in
// a window of its own that owns the report.

#include <memory>

#include "app/group/document/ORVUserCommandServices.h"

class CPPrintPreviewBase;
class CPString;
class ORVDetailFilter;

// The filter `infos` describes over `group`, or null for a kind without a
// filter.
std::unique_ptr<ORVDetailFilter> ORVMakeUserDetailFilter(ORVUserPreferences& group,
                                                         const ORVUserDetailFilterInfos& infos);

class ORVUserDetailWindows : public ORVUserCommandServices {
public:
    // Whether every kind of group detail has its filter.
    static bool OpensEveryKind();

    ORVDetail* OpenUserDetail(ORVUserPreferences& group, const ORVUserDetailFilterInfos& infos) override;
    ORVDetail* OpenUserDetail(ORVUserPreferences& group, ORVModule& module, ORVDetailFilter& filter) override;
    // The group's VAT rates or VAT returns, its third parties (all or of a
    // kind) or its deals in a window of their own (one per group and list:
    // a second call brings it to the front).
    bool OpenUserListe(ORVUserPreferences& group, ORVUserListeKind kind) override;
    // The group file's fixed-asset register (ORVUserImmosWindow), one per
    // group: a second call brings it to the front. False for a group
    // without an asset set of its own.
    bool OpenUserImmos(ORVUserPreferences& group) override;
    // The invoices module in a window of its own (ORVUserFacturesWindow),
    // one per group: a second call brings it to the front.
    bool OpenUserFactures(ORVUserPreferences& group) override;
    // The sales by article or by customer in a window of its own
    // (ORVUserVentesWindow_T), one per group and kind: a second call brings
    // it to the front.
    bool OpenUserVentes(ORVUserPreferences& group, bool byClient) override;
    void DisplayConvertDeviseAssistant(ORVUserPreferences& group) override;
    void StartDevisesUpdater(ORVUserPreferences& group) override;
    void DisplayEcrituresComptablesAssistant(ORVUserPreferences& group, const ORVExportComptableInfos& infos) override;
    void DisplayCategoriesReportAssistant(ORVUserPreferences& group) override;
    void DisplayTiersReportAssistant(ORVUserPreferences& group) override;
    void DisplayHonorairesReportAssistant(ORVUserPreferences& group) override;
    // In a window of its own (ORVUserTVAWindow).
    void ShowUserTVA(ORVUserPreferences& group) override;
    // In a window of its own (ORVUserPlanWindow).
    void ShowUserPlan(ORVUserPreferences& group) override;
    // The summary in a window of its own (ORVUserSyntheseWindow), one per
    // group, until the accounts list hosts it.
    bool OpenUserSynthese(ORVUserPreferences& group) override;
    void DisplayDossierComptableAssistant(ORVUserPreferences& group) override;
    void DisplayComptaReportAssistant(ORVUserPreferences& group, ORVComptaReportKind kind) override;
    // Titled with the group's name.
    void ShowPrintPreview(ORVUserPreferences& group, std::unique_ptr<CPPrintable> report,
                          CPPrintFormat& format) override;
    // The preview window of `report` (owned by it), titled `title`; null
    // without a report.
    CPPrintPreviewBase* ShowReport(ORVUserPreferences& group, std::unique_ptr<CPPrintable> report,
                                   CPPrintFormat& format, const CPString& title);
};

// The one the program installs.
ORVUserDetailWindows& ORVTheUserDetailWindows();
