#pragma once
// The group detail windows the group's commands and reference lists open:
// the filter their description asks for, in a group detail window of its
// own placed and set up from the group's stored window positions and page
// setups; the exchange-rate updater and the currency conversion assistant
// of the group assistants; the accounting-entries assistant of the
// bookkeeping. The business filters (deals, partners', customers' and
// suppliers' accounts, customers' and suppliers' outstanding amounts) and
// the report preview come with their own windows; until then they open
// nothing.

#include <memory>

#include "app/group/document/ORVUserCommandServices.h"

class ORVDetailFilter;

// The filter `infos` describes over `group`, or null for a kind whose
// filter is not built.
std::unique_ptr<ORVDetailFilter> ORVMakeUserDetailFilter(ORVUserPreferences& group,
                                                         const ORVUserDetailFilterInfos& infos);

class ORVUserDetailWindows : public ORVUserCommandServices {
public:
    // Whether a window opens for every kind of group detail.
    static bool OpensEveryKind();

    ORVDetail* OpenUserDetail(ORVUserPreferences& group, const ORVUserDetailFilterInfos& infos) override;
    ORVDetail* OpenUserDetail(ORVUserPreferences& group, ORVModule& module, ORVDetailFilter& filter) override;
    void DisplayConvertDeviseAssistant(ORVUserPreferences& group) override;
    void StartDevisesUpdater(ORVUserPreferences& group) override;
    void DisplayEcrituresComptablesAssistant(ORVUserPreferences& group, const ORVExportComptableInfos& infos) override;
    void ShowPrintPreview(ORVUserPreferences& group, std::unique_ptr<CPPrintable> report,
                          CPPrintFormat& format) override;
};

// The one the program installs.
ORVUserDetailWindows& ORVTheUserDetailWindows();
