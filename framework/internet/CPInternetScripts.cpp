#include "framework/internet/CPInternetScripts.h"

#include "framework/core/CPBridge.h"

namespace {

CPInternetScriptService* ScriptgService = nullptr;

bool ScriptNoService(unsigned char* error)
{
    if (error)
        CPUtf8ToPString("Le service des scripts Internet n'est pas disponible.", error);
    return false;
}

}  // namespace

CPInternetScriptService* CPSetInternetScriptService(CPInternetScriptService* service)
{
    CPInternetScriptService* previous = ScriptgService;
    ScriptgService = service;
    return previous;
}

CPInternetScriptService* CPGetInternetScriptService()
{
    return ScriptgService;
}

bool CPUpdateDevises(CPCommandHandler* handler, CPFileContainer* scripts, const unsigned char* scriptName,
                     CPFileSpec* cacheFolder, long lifetime, const unsigned char* reference,
                     CPDevisesCallBack callBack, long data, unsigned char* error, CPWebView* view, CPStream* log)
{
    if (!ScriptgService)
        return ScriptNoService(error);
    return ScriptgService->UpdateDevises(handler, scripts, scriptName, cacheFolder, lifetime, reference, callBack, data,
                                   error, view, log);
}

bool CPGetReleveInternet(CPCommandHandler* handler, CPFileContainer* scripts, const unsigned char* scriptName,
                         CPFileSpec* cacheFolder, long lifetime, short count, const CPReleveInternetParam* params,
                         CPReleveCallBack callBack, long data, unsigned char* error, CPStream* log,
                         const bool* secret)
{
    if (!ScriptgService)
        return ScriptNoService(error);
    return ScriptgService->GetReleveInternet(handler, scripts, scriptName, cacheFolder, lifetime, count, params, callBack,
                                       data, error, log, secret);
}
