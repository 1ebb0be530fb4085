/*
 * Makes the group's printed reports: a caller passes the group, the report's settings and the
 * print format, and gets back a new report that it owns as a CPPrintable. Each factory constructs
 * its report in one step, so an exception from the report's constructor reaches the caller, and
 * std::make_unique does not answer null. The maker adds no fields and keeps nothing between calls,
 * so one shared instance serves every group.
 */
#include "app/main/ORVReportMaker.h"

#include "app/business/bookkeeping/ORVCategoriesReport.h"
#include "app/business/bookkeeping/ORVDossierComptable.h"
#include "app/business/bookkeeping/ORVHonorairesReport.h"
#include "app/business/bookkeeping/ORVTVAReport.h"
#include "app/business/bookkeeping/ORVTiersReport.h"
#include "app/business/bookkeeping/ORVUserBalance.h"
#include "app/business/bookkeeping/ORVUserJournaux.h"

std::unique_ptr<CPPrintable> ORVReportMaker::MakeDossierComptable(ORVUserPreferences& group,
                                                                  ORVDossierComptableInfos& infos,
                                                                  CPPrintFormat& format)
{
    return std::make_unique<ORVDossierComptable>(group, infos, format);
}

std::unique_ptr<CPPrintable> ORVReportMaker::MakeJournaux(ORVUserPreferences& group, ORVExportComptableInfos& infos,
                                                          CPPrintFormat& format)
{
    return std::make_unique<ORVUserJournaux>(group, infos, format);
}

std::unique_ptr<CPPrintable> ORVReportMaker::MakeGrandLivre(ORVUserPreferences& group, ORVExportComptableInfos& infos,
                                                            CPPrintFormat& format)
{
    // The journals, the general ledger and the trial balance take the same
    // ORVExportComptableInfos; the class made is what tells them apart.
    return std::make_unique<ORVUserGrandLivre>(group, infos, format);
}

std::unique_ptr<CPPrintable> ORVReportMaker::MakeBalance(ORVUserPreferences& group, ORVExportComptableInfos& infos,
                                                         CPPrintFormat& format)
{
    return std::make_unique<ORVUserBalance>(group, infos, format);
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
    // A fixed answer, not a test of the factories: if one of them comes to return null, this has
    // to be changed by hand.
    return true;
}

ORVReportMaker& ORVTheReportMaker()
{
    // One instance, made on the first call and alive until the program ends, so its address can
    // stay installed.
    static ORVReportMaker maker;
    return maker;
}
