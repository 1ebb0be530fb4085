#pragma once
// What the group document asks of the layers above it for its reports and
// its settings: the bookkeeping layer makes the printable reports over a
// group, the assistants layer opens the group settings dialog. Each layer
// installs its service at start-up; tests install the doubles of
// ORVRecordingUserReports.h. Without a service no report is made (the
// makers answer null) and the settings dialog does not open.

#include <memory>

class CPPrintable;
class CPPrintFormat;
class ORVUserPreferences;
struct ORVCategoriesReportInfos;
struct ORVDossierComptableInfos;
struct ORVExportComptableInfos;
struct ORVHonorairesReportInfos;
struct ORVTiersReportInfos;
struct ORVTVAReportInfos;

// Each maker builds a new report over the group with the given settings
// and print format; the caller owns it.
class ORVUserReportMaker {
public:
    virtual ~ORVUserReportMaker() = default;

    virtual std::unique_ptr<CPPrintable> MakeDossierComptable(ORVUserPreferences& group,
                                                              ORVDossierComptableInfos& infos,
                                                              CPPrintFormat& format) = 0;
    virtual std::unique_ptr<CPPrintable> MakeJournaux(ORVUserPreferences& group, ORVExportComptableInfos& infos,
                                                      CPPrintFormat& format) = 0;
    virtual std::unique_ptr<CPPrintable> MakeGrandLivre(ORVUserPreferences& group, ORVExportComptableInfos& infos,
                                                        CPPrintFormat& format) = 0;
    virtual std::unique_ptr<CPPrintable> MakeBalance(ORVUserPreferences& group, ORVExportComptableInfos& infos,
                                                     CPPrintFormat& format) = 0;
    virtual std::unique_ptr<CPPrintable> MakeCategoriesReport(ORVUserPreferences& group,
                                                              ORVCategoriesReportInfos& infos,
                                                              CPPrintFormat& format) = 0;
    virtual std::unique_ptr<CPPrintable> MakeTiersReport(ORVUserPreferences& group, ORVTiersReportInfos& infos,
                                                         CPPrintFormat& format) = 0;
    virtual std::unique_ptr<CPPrintable> MakeTVAReport(ORVUserPreferences& group, ORVTVAReportInfos& infos,
                                                       CPPrintFormat& format) = 0;
    virtual std::unique_ptr<CPPrintable> MakeHonorairesReport(ORVUserPreferences& group,
                                                              ORVHonorairesReportInfos& infos,
                                                              CPPrintFormat& format) = 0;
};

// Installs `maker` (not owned; null removes it) and returns the previous one.
ORVUserReportMaker* ORVSetUserReportMaker(ORVUserReportMaker* maker);
// The installed maker, or null.
ORVUserReportMaker* ORVGetUserReportMaker();

// The group settings dialog.
class ORVUserPrefsDialogService {
public:
    virtual ~ORVUserPrefsDialogService() = default;
    // Opens the settings of `group` on `*pane`, which the dialog keeps up to
    // date with the pane shown; `data` is handed to it. The dialog lives on
    // by itself, as a life dependant of the group: `pane` is the group's.
    virtual void OpenUserPrefsTabFormDialog(ORVUserPreferences& group, short* pane, void* data) = 0;
};

// Installs `service` (not owned; null removes it) and returns the previous one.
ORVUserPrefsDialogService* ORVSetUserPrefsDialogService(ORVUserPrefsDialogService* service);

// Opens the group settings dialog through the installed service; nothing
// without one.
void ORVUserPrefsTabFormDialog(ORVUserPreferences& group, short* pane, void* data);
