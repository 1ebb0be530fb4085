/*
 * Hands each exchange of a group to the function or class that does the work. Two functions
 * received at construction supply the rest: mSets gives the business lists, asked again at each
 * XMD or 2035 exchange, and mSender sends the balances. Either may be empty: default sets are then
 * used, and sending does nothing. The 2035 import alone takes the current group rather than one
 * passed in.
 */
#include "app/group/interchange/ORVUserGroupExchange.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "app/business/records/ORVProDownloadDIVU.h"
#include "app/business/records/ORVProImportABC2035.h"
#include "app/group/document/ORVCurrentGroup.h"
#include "app/group/document/ORVGroupAccess.h"
#include "app/group/document/ORVUserSiteMarchand.h"
#include "app/group/interchange/ORVUserABC2035Target.h"
#include "app/group/interchange/ORVUserQIFImport.h"
#include "app/group/interchange/ORVUserXMDExport.h"
#include "app/group/interchange/ORVUserXMDImport.h"
#include "app/group/interchange/ORVUserXMLExport.h"
#include "framework/core/CPException.h"

ORVUserGroupExchange::ORVUserGroupExchange(BusinessSetsOf sets, SoldesSender sender)
    : mSets(std::move(sets)), mSender(std::move(sender))
{
}

void ORVUserGroupExchange::SendSoldes(ORVUserPreferences& group, bool now)
{
    if (mSender)
        mSender(group, now);
}

void ORVUserGroupExchange::DownloadDIVU(ORVUserPreferences& group)
{
    ORVUserDoDIVU(group, nullptr);
}

bool ORVUserGroupExchange::DownloadsDIVU() const
{
    return ORVGetProDIVUService() != nullptr;
}

bool ORVUserGroupExchange::ExportXMD(ORVUserPreferences& group, bool withComptes, bool compatible)
{
    const ORVUserBusinessSets sets = mSets ? mSets(group) : ORVUserBusinessSets{};
    return ORVExportUserXMD(group, withComptes, compatible, sets);
}

bool ORVUserGroupExchange::ExportXML(ORVUserPreferences& group)
{
    return ORVExportUserXML(group);
}

bool ORVUserGroupExchange::ImportTEXTFile(ORVUserPreferences& group, const CPFileSpec& file)
{
    return ORVUserQIFImport(ORVUserDocumentOf(group)).ImportTEXTFile(file);
}

bool ORVUserGroupExchange::ImportXMD(ORVUserPreferences& group, CPFileSpec& file)
{
    const ORVUserBusinessSets sets = mSets ? mSets(group) : ORVUserBusinessSets{};
    return ORVUserXMDImport(group, sets).ImportXMD(file);
}

bool ORVUserGroupExchange::IsABC2035ImportFile(const CPFileSpec& file)
{
    // A file whose test throws is answered as not being a 2035 file, and nothing is reported.
    try {
        return ORVProIsABC2035ImportFile(file);
    } catch (...) {
        return false;
    }
}

void ORVUserGroupExchange::ImportABC2035File(const CPFileSpec& file)
{
    ORVUserPreferences* group = ORVCurrentGroup();
    if (!group)
        return;
    const ORVUserBusinessSets sets = mSets ? mSets(*group) : ORVUserBusinessSets{};
    // The target keeps a reference to the group and an unowned pointer to its assets, so both must
    // last until the import returns.
    ORVUserABC2035Target target(*group, sets.immobilisations);
    // The method returns nothing, so a failure is reported here rather than passed to the caller.
    try {
        ORVProImportABC2035File(file, target);
    } catch (...) {
        // The file could not be read: nothing was asked nor written.
        CPReportCurrentException();
    }
}
