#pragma once
// The program's one maker of the group's printed reports: each factory
// builds its report over the group, opening the accounts the settings ask
// for. A report whose subsystem is not built yet is not made (null).

#include "app/group/document/ORVUserReports.h"

class ORVReportMaker : public ORVUserReportMaker {
public:
    std::unique_ptr<CPPrintable> MakeDossierComptable(ORVUserPreferences& group, ORVDossierComptableInfos& infos,
                                                      CPPrintFormat& format) override;
    std::unique_ptr<CPPrintable> MakeJournaux(ORVUserPreferences& group, ORVExportComptableInfos& infos,
                                              CPPrintFormat& format) override;
    std::unique_ptr<CPPrintable> MakeGrandLivre(ORVUserPreferences& group, ORVExportComptableInfos& infos,
                                                CPPrintFormat& format) override;
    std::unique_ptr<CPPrintable> MakeBalance(ORVUserPreferences& group, ORVExportComptableInfos& infos,
                                             CPPrintFormat& format) override;
    std::unique_ptr<CPPrintable> MakeCategoriesReport(ORVUserPreferences& group, ORVCategoriesReportInfos& infos,
                                                      CPPrintFormat& format) override;
    std::unique_ptr<CPPrintable> MakeTiersReport(ORVUserPreferences& group, ORVTiersReportInfos& infos,
                                                 CPPrintFormat& format) override;
    std::unique_ptr<CPPrintable> MakeTVAReport(ORVUserPreferences& group, ORVTVAReportInfos& infos,
                                               CPPrintFormat& format) override;
    std::unique_ptr<CPPrintable> MakeHonorairesReport(ORVUserPreferences& group, ORVHonorairesReportInfos& infos,
                                                      CPPrintFormat& format) override;

    // Whether every report has its factory.
    static bool MakesEveryReport();
};

// The one the program installs.
ORVReportMaker& ORVTheReportMaker();
