#pragma once
// The group's command services for tests: every call is recorded; a detail
// "opens" as a distinct non-null address unless the test refuses it.
// Install them for a scope with ORVRecordingUserCommandServices::Scope.

#include <memory>
#include <string>
#include <vector>

#include "app/group/document/ORVUserCommandServices.h"
#include "app/records/ORVComptaRecords.h"
#include "framework/drawing/CPPrint.h"

class ORVRecordingUserCommandServices : public ORVUserCommandServices {
public:
    class Scope {
    public:
        explicit Scope(ORVRecordingUserCommandServices& services) : mPrevious(ORVSetUserCommandServices(&services)) {}
        ~Scope() { ORVSetUserCommandServices(mPrevious); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        ORVUserCommandServices* mPrevious;
    };

    struct Preview {
        ORVUserPreferences* group;
        std::unique_ptr<CPPrintable> report;
        CPPrintFormat* format;
    };

    // The details asked for, in order.
    std::vector<ORVUserDetailFilterInfos> details;
    // The group modules' own details asked for: the module and its filter,
    // which stays the caller's (none opens).
    struct ModuleDetail {
        ORVModule* module;
        ORVDetailFilter* filter;
    };
    std::vector<ModuleDetail> moduleDetails;
    // Whether a detail window opens (else the opener answers null).
    bool detailsOpen = true;
    // "convert", "updater", "ecritures", "categories" and "tiers" for the
    // assistants started.
    std::vector<std::string> assistants;
    std::vector<ORVExportComptableInfos> ecritures;
    std::vector<Preview> previews;
    // The list windows asked for, in order.
    std::vector<ORVUserListeKind> listes;
    int immosShown = 0;

    ORVDetail* OpenUserDetail(ORVUserPreferences&, const ORVUserDetailFilterInfos& infos) override
    {
        details.push_back(infos);
        // Never dereferenced: a distinct address per window.
        return detailsOpen ? reinterpret_cast<ORVDetail*>(&mWindows[details.size() % kWindows]) : nullptr;
    }
    ORVDetail* OpenUserDetail(ORVUserPreferences&, ORVModule& module, ORVDetailFilter& filter) override
    {
        moduleDetails.push_back({&module, &filter});
        return nullptr;
    }
    bool OpenUserListe(ORVUserPreferences&, ORVUserListeKind kind) override
    {
        listes.push_back(kind);
        return true;
    }
    bool OpenUserImmos(ORVUserPreferences&) override
    {
        ++immosShown;
        return true;
    }
    void DisplayConvertDeviseAssistant(ORVUserPreferences&) override { assistants.push_back("convert"); }
    void StartDevisesUpdater(ORVUserPreferences&) override { assistants.push_back("updater"); }
    void DisplayEcrituresComptablesAssistant(ORVUserPreferences&, const ORVExportComptableInfos& infos) override
    {
        assistants.push_back("ecritures");
        ecritures.push_back(infos);
    }
    void DisplayCategoriesReportAssistant(ORVUserPreferences&) override { assistants.push_back("categories"); }
    void DisplayTiersReportAssistant(ORVUserPreferences&) override { assistants.push_back("tiers"); }
    void DisplayHonorairesReportAssistant(ORVUserPreferences&) override { assistants.push_back("honoraires"); }
    void ShowUserTVA(ORVUserPreferences&) override { assistants.push_back("tva"); }
    void DisplayDossierComptableAssistant(ORVUserPreferences&) override { assistants.push_back("dossier"); }
    void DisplayComptaReportAssistant(ORVUserPreferences&, ORVComptaReportKind kind) override
    {
        const char* names[] = {"journaux", "grand livre", "balance"};
        assistants.push_back(names[static_cast<int>(kind)]);
    }
    void ShowPrintPreview(ORVUserPreferences& group, std::unique_ptr<CPPrintable> report,
                          CPPrintFormat& format) override
    {
        previews.push_back({&group, std::move(report), &format});
    }

private:
    static constexpr std::size_t kWindows = 16;
    char mWindows[kWindows] = {};
};
