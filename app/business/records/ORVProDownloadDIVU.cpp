/*
 * Keeps one process-wide pointer to the installed download service and forwards each request to
 * it. The settings are tested before the pointer, so a shop that is switched off never raises the
 * alert.
 */
#include "app/business/records/ORVProDownloadDIVU.h"

#include "app/records/ORVProPrefs.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPBridge.h"

namespace {

ORVProDIVUService* gDIVUService = nullptr;

}  // namespace

ORVProDIVUService* ORVSetProDIVUService(ORVProDIVUService* service)
{
    // The old pointer goes back to the caller, so a temporary replacement can be undone by setting
    // it again.
    ORVProDIVUService* previous = gDIVUService;
    gDIVUService = service;
    return previous;
}

ORVProDIVUService* ORVGetProDIVUService()
{
    return gDIVUService;
}

bool ORVProDownloadDIVUData(ORVUserPreferences& group, ORVUserSiteMarchandPrefs* settings, ORVUserFactures* window,
                            bool keyTest)
{
    if (!settings || settings->divu == 0)
        return false;
    if (!gDIVUService) {
        unsigned char message[256];
        CPAlertDialog(CPUtf8ToPString("La récupération des ventes du site marchand n'est pas disponible dans cette "
                                      "version.",
                                      message));
        return false;
    }
    return gDIVUService->DownloadDIVUData(group, settings, window, keyTest);
}
