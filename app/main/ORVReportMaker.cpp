#include "app/main/ORVReportMaker.h"

#include "app/business/bookkeeping/ORVCategoriesReport.h"
#include "app/business/bookkeeping/ORVDossierComptable.h"
#include "app/business/bookkeeping/ORVHonorairesReport.h"
#include "app/business/bookkeeping/ORVTVAReport.h"
#include "app/business/bookkeeping/ORVTiersReport.h"

// The journals, the ledger and the trial balance come with their
// bookkeeping issues.

std::unique_ptr<CPPrintable> ORVReportMaker::MakeDossierComptable(ORVUserPreferences& group,
                                                                  ORVDossierComptableInfos& infos,
                                                                  CPPrintFormat& format)
{
    return std::make_unique<ORVDossierComptable>(group, infos, format);
}

std::unique_ptr<CPPrintable> ORVReportMaker::MakeJournaux(ORVUserPreferences&, ORVExportComptableInfos&,
                                                          CPPrintFormat&)
{
    return nullptr;
}

std::unique_ptr<CPPrintable> ORVReportMaker::MakeGrandLivre(ORVUserPreferences&, ORVExportComptableInfos&,
                                                            CPPrintFormat&)
{
    return nullptr;
}

std::unique_ptr<CPPrintable> ORVReportMaker::MakeBalance(ORVUserPreferences&, ORVExportComptableInfos&,
                                                         CPPrintFormat&)
{
    return nullptr;
}

std::unique_ptr<CPPrintable> ORVReportMaker::MakeCategoriesReport(ORVUserPreferences& group,
                                                                  ORVCategoriesReportInfos& infos,
                                                                  CPPrintFormat& format)
{
    return std::make_unique<ORVCategoriesReport>(group, infos, format);
}

std::unique_ptr<CPPrintable> ORVReportMaker::MakeTiersReport(ORVUserPreferences& group, ORVTiersReportInfos& infos,
                                                             CPPrintFormat& format)
{
    return std::make_unique<ORVTiersReport>(group, infos, format);
}

std::unique_ptr<CPPrintable> ORVReportMaker::MakeTVAReport(ORVUserPreferences& group, ORVTVAReportInfos& infos,
                                                           CPPrintFormat& format)
{
    return std::make_unique<ORVTVAReport>(group, infos, format);
}

std::unique_ptr<CPPrintable> ORVReportMaker::MakeHonorairesReport(ORVUserPreferences& group,
                                                                  ORVHonorairesReportInfos& infos,
                                                                  CPPrintFormat& format)
{
    return std::make_unique<ORVHonorairesReport>(group, infos, format);
}

bool ORVReportMaker::MakesEveryReport()
{
    return false;
}

ORVReportMaker& ORVTheReportMaker()
{
    static ORVReportMaker maker;
    return maker;
}
