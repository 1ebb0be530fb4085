#include "framework/dialogs/CPStockExchangeScript.h"

#include "framework/dialogs/CPWebAccessScripts.h"

#include "framework/core/CPBridge.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPException.h"
#include "framework/core/CPStringUtils.h"
#include "framework/languages/CPSimpleScript.h"
#include "framework/persistence/CPFilePack.h"
#include "framework/persistence/CPFileStream.h"
#include "framework/persistence/CPFileUtils.h"
#include "framework/ui/CPWebView.h"

#include <memory>
#include <vector>

namespace {

void SetError(unsigned char* error, const unsigned char* text)
{
    if (error)
        CPStrCopy(text, error);
}

void SetError(unsigned char* error, const std::string& utf8)
{
    if (error)
        CPUtf8ToPString(utf8, error);
}

void SetVariable(CPSimpleScriptRunner& runner, const char* name, const unsigned char* value)
{
    unsigned char variable[256];
    CPUtf8ToPString(name, variable);
    runner.SetVar(0, variable, value, 0);
}

// The answer `name` of the script; false when it did not set it.
bool GetVariable(CPSimpleScriptRunner& runner, const char* name, unsigned char* value)
{
    unsigned char variable[256];
    CPUtf8ToPString(name, variable);
    long level = 0;
    return runner.GetVar(variable, &level, value, 0);
}

void SetCodeVariables(CPSimpleScriptRunner& runner, const unsigned char* localCode, const unsigned char* isin)
{
    unsigned char trimmed[256];
    CPStockCodeWithoutLeadingZeros(localCode, trimmed);
    SetVariable(runner, "SICOVAM", localCode);
    SetVariable(runner, "SICOVAM-NLZ", trimmed);
    SetVariable(runner, "ISIN", isin);
    SetVariable(runner, "CODE", isin[0] ? isin : localCode);
    SetVariable(runner, "CODE-NLZ", isin[0] ? isin : trimmed);
}

// Runs the script with the codes and its own variables; false with the
// failure's text in `error` when it throws.
bool Run(CPStockExchangeAccess& runner, CPFileContainer* scripts, const unsigned char* name, CPFileSpec* cacheFolder,
         long lifetime, const unsigned char* localCode, const unsigned char* isin, const char* start,
         unsigned char* error, CPWebView* view, CPStream* log)
{
    return CPRunWebAccessScript(runner, scripts, name, cacheFolder, lifetime, error, view, log,
                                [&](CPWebAccess& access) {
                                    if (start) {
                                        unsigned char value[256];
                                        SetVariable(access, "START", CPUtf8ToPString(start, value));
                                    }
                                    SetCodeVariables(access, localCode, isin);
                                });
}

void ScriptError(CPSimpleScriptRunner& runner, unsigned char* error)
{
    unsigned char text[256] = {0};
    GetVariable(runner, "ERROR", text);
    SetError(error, text);
}

}  // namespace

bool CPStockExchangeScriptService::GetRate(CPCommandHandler* handler, CPFileContainer* scripts,
                                           const unsigned char* scriptName, CPFileSpec* cacheFolder, long lifetime,
                                           bool first, const unsigned char* localCode, const unsigned char* isin,
                                           double* rate, unsigned char* error, CPStream* log)
{
    (void)handler;
    if (error)
        error[0] = 0;
    CPStockExchangeAccess runner(nullptr, scripts);
    if (!Run(runner, scripts, scriptName, cacheFolder, lifetime, localCode, isin, first ? "FIRST" : "ALL", error,
             nullptr, log))
        return false;
    unsigned char answer[256];
    if (GetVariable(runner, "RATE", answer)) {
        if (CPReadStockRate(answer, rate))
            return true;
        // A quote that is no number is no quote: said so, not read as 0.
        SetError(error, "Le cours reçu n'est pas un nombre : " + CPPStringToUtf8(answer));
        return false;
    }
    ScriptError(runner, error);
    return false;
}

bool CPStockExchangeScriptService::GetInfos(CPCommandHandler* handler, CPFileContainer* scripts,
                                            const unsigned char* scriptName, CPFileSpec* cacheFolder, long lifetime,
                                            const unsigned char* localCode, const unsigned char* isin,
                                            unsigned char* error, CPWebView* view, CPStream* log)
{
    (void)handler;
    if (error)
        error[0] = 0;
    // The page reaches the user through the script's BROWSER command.
    CPStockExchangeAccess runner(nullptr, scripts);
    if (!Run(runner, scripts, scriptName, cacheFolder, lifetime, localCode, isin, nullptr, error, view, log))
        return false;
    unsigned char text[256];
    if (GetVariable(runner, "ERROR", text)) {
        SetError(error, text);
        return false;
    }
    return true;
}

void CPInstallStockExchangeScriptServiceIfNone()
{
    static CPStockExchangeScriptService service;
    if (!CPGetStockExchangeService())
        CPSetStockExchangeService(&service);
}
