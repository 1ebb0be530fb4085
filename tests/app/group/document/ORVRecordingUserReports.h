/*
 * Stands in for the report makers and the settings dialog while a test runs. A Scope installs a
 * recorder through the matching setter and, when it ends, puts back what the setter returned, so
 * nested scopes must end in reverse order and a recorder must outlive its scope. Every public
 * maker goes through one private Make, which notes the kind and returns a report carrying the
 * addresses it was called with; the dialog recorder adds one entry per opening. Only addresses are
 * kept, so the group, settings and format must still be alive if a test reads through them.
 */
#pragma once
// Report makers and settings dialog for tests: each call is recorded; each
// report made is a ORVRecordedReport that says what it was made from.
// Install them for a scope with their Scope classes.

#include <memory>
#include <string>
#include <vector>

#include "app/group/document/ORVUserReports.h"
#include "framework/drawing/CPPrint.h"

class ORVRecordedReport : public CPPrintable {
public:
    // In the initialisers kind names the parameter, so the move empties the argument and not the
    // field.
    ORVRecordedReport(std::string kind, ORVUserPreferences* group, const void* infos, CPPrintFormat* format)
        : kind(std::move(kind)), group(group), infos(infos), format(format)
    {
    }

    std::string kind;  // the report class's name
    ORVUserPreferences* group;
    // Untyped because the makers take different settings types; the address is enough to tell
    // which record was passed.
    const void* infos;  // the settings record it was given
    CPPrintFormat* format;
};

class ORVRecordingUserReportMaker : public ORVUserReportMaker {
public:
    class Scope {
    public:
        explicit Scope(ORVRecordingUserReportMaker& maker) : mPrevious(ORVSetUserReportMaker(&maker)) {}
        ~Scope() { ORVSetUserReportMaker(mPrevious); }
        // A copy would restore the previous maker a second time when it ended.
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        ORVUserReportMaker* mPrevious;
    };

    // The kinds made, in order.
    std::vector<std::string> made;

    std::unique_ptr<CPPrintable> MakeDossierComptable(ORVUserPreferences& group, ORVDossierComptableInfos& infos,
                                                      CPPrintFormat& format) override
    {
        return Make("ORVDossierComptable", group, &infos, format);
    }
    // This maker, MakeGrandLivre and MakeBalance take the same settings type, so the kind string
    // is what tells their reports apart.
    std::unique_ptr<CPPrintable> MakeJournaux(ORVUserPreferences& group, ORVExportComptableInfos& infos,
                                              CPPrintFormat& format) override
    {
        return Make("ORVUserJournaux", group, &infos, format);
    }
    std::unique_ptr<CPPrintable> MakeGrandLivre(ORVUserPreferences& group, ORVExportComptableInfos& infos,
                                                CPPrintFormat& format) override
    {
        return Make("ORVUserGrandLivre", group, &infos, format);
    }
    std::unique_ptr<CPPrintable> MakeBalance(ORVUserPreferences& group, ORVExportComptableInfos& infos,
                                             CPPrintFormat& format) override
    {
        return Make("ORVUserBalance", group, &infos, format);
    }
    std::unique_ptr<CPPrintable> MakeCategoriesReport(ORVUserPreferences& group, ORVCategoriesReportInfos& infos,
                                                      CPPrintFormat& format) override
    {
        return Make("ORVCategoriesReport", group, &infos, format);
    }
    std::unique_ptr<CPPrintable> MakeTiersReport(ORVUserPreferences& group, ORVTiersReportInfos& infos,
                                                 CPPrintFormat& format) override
    {
        return Make("ORVTiersReport", group, &infos, format);
    }
    std::unique_ptr<CPPrintable> MakeTVAReport(ORVUserPreferences& group, ORVTVAReportInfos& infos,
                                               CPPrintFormat& format) override
    {
        return Make("ORVTVAReport", group, &infos, format);
    }
    std::unique_ptr<CPPrintable> MakeHonorairesReport(ORVUserPreferences& group, ORVHonorairesReportInfos& infos,
                                                      CPPrintFormat& format) override
    {
        return Make("ORVHonorairesReport", group, &infos, format);
    }

private:
    std::unique_ptr<CPPrintable> Make(const char* kind, ORVUserPreferences& group, const void* infos,
                                      CPPrintFormat& format)
    {
        // The note outlives the report, so a test may drop the result and still check the order of
        // calls.
        made.push_back(kind);
        return std::make_unique<ORVRecordedReport>(kind, &group, infos, &format);
    }
};

class ORVRecordingUserPrefsDialog : public ORVUserPrefsDialogService {
public:
    class Scope {
    public:
        explicit Scope(ORVRecordingUserPrefsDialog& dialog) : mPrevious(ORVSetUserPrefsDialogService(&dialog)) {}
        ~Scope() { ORVSetUserPrefsDialogService(mPrevious); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        ORVUserPrefsDialogService* mPrevious;
    };

    struct Opened {
        ORVUserPreferences* group;
        // The caller's own pointer, through which a test can change the pane after the call, as a
        // dialog would.
        short* pane;
        short paneShown;  // *pane when opened
        void* data;
    };
    std::vector<Opened> opened;

    void OpenUserPrefsTabFormDialog(ORVUserPreferences& group, short* pane, void* data) override
    {
        // A plain 0 would make the conditional an int, which the braces refuse to narrow to short.
        // A null pane is recorded as 0.
        opened.push_back({&group, pane, pane ? *pane : short(0), data});
    }
};
