/*
 * Keeps one exchange service for the whole program in a file-local pointer and passes the group's
 * requests on to it. Each call tests the pointer afresh, so a service may be installed, replaced
 * or removed between two calls.
 */
#include "app/group/document/ORVUserExchangeServices.h"

#include "app/group/document/ORVUserPreferences.h"

namespace {
// Not owned: nothing here deletes the service, so whoever installs it must keep it alive until it
// is replaced or removed.
ORVUserExchangeService* gExchange = nullptr;
}

ORVUserExchangeService* ORVSetUserExchangeService(ORVUserExchangeService* service)
{
    ORVUserExchangeService* before = gExchange;
    gExchange = service;
    return before;
}

ORVUserExchangeService* ORVGetUserExchangeService()
{
    return gExchange;
}

namespace ORVUserExchange {

bool Installed()
{
    return gExchange != nullptr;
}

bool SendsSoldes()
{
    return gExchange && gExchange->SendsSoldes();
}

bool DownloadsDIVU()
{
    return gExchange && gExchange->DownloadsDIVU();
}

bool ExportXMD(ORVUserPreferences& group, bool withComptes, bool compatible)
{
    return gExchange && gExchange->ExportXMD(group, withComptes, compatible);
}

bool ExportXML(ORVUserPreferences& group)
{
    return gExchange && gExchange->ExportXML(group);
}

bool ImportTEXTFile(ORVUserPreferences& group, const CPFileSpec& file)
{
    return gExchange && gExchange->ImportTEXTFile(group, file);
}

bool ImportXMD(ORVUserPreferences& group, CPFileSpec& file)
{
    if (gExchange)
        return gExchange->ImportXMD(group, file);
    // The false that follows says only that no service did the import, not whether the group's own
    // import succeeded.
    group.ImportXMD(file);
    return false;
}

bool IsABC2035ImportFile(const CPFileSpec& file)
{
    return gExchange && gExchange->IsABC2035ImportFile(file);
}

void ImportABC2035File(const CPFileSpec& file)
{
    if (gExchange)
        gExchange->ImportABC2035File(file);
}

void SendSoldes(ORVUserPreferences& group, bool now)
{
    if (gExchange)
        gExchange->SendSoldes(group, now);
}

void DownloadDIVU(ORVUserPreferences& group)
{
    if (gExchange)
        gExchange->DownloadDIVU(group);
}

}  // namespace ORVUserExchange
