#include "framework/dialogs/CPStockExchangeScript.h"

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

std::vector<unsigned char> ReadAll(CPStream& stream)
{
    stream.SetMarker(0, kCPFromStart);
    std::vector<unsigned char> bytes(stream.GetLength());
    unsigned int count = static_cast<unsigned int>(bytes.size());
    if (count > 0)
        stream.ReadData(bytes.data(), &count);
    bytes.resize(count);
    return bytes;
}

// Runs the script `name` of `scripts`: the cached copy while it is fresh,
// else a new download kept in the cache (when a folder is given and the
// download gave something), else the script where it is. Throws what the
// script runner throws, a refused address among them.
void RunScript(CPSimpleScriptRunner& runner, CPFileContainer& scripts, const unsigned char* name,
               CPFileSpec* cacheFolder, long lifetime)
{
    if (scripts.GetKind() != kCPAddressContainer) {
        CPSimpleScriptRef ref(scripts, name);
        runner.ExecuteScript(&ref);
        return;
    }
    unsigned char address[256];
    CPStrCopy(scripts.GetAddress(), address);
    CPStrConcat(address, name);
    if (!CPIsTrustedScriptAddress(address)) {
        throw CPException(short(11), CPUtf8ToPString("Script refusé : il ne vient pas d'une adresse https autorisée (" +
                                                         CPPStringToUtf8(address) + ").",
                                                     address));
    }
    if (!cacheFolder) {
        CPSimpleScriptRef ref(address);
        runner.ExecuteScript(&ref);
        return;
    }

    // The cached copy carries the script's name: one that could leave the
    // cache folder is never written nor read there.
    if (!CPIsSafeScriptName(name)) {
        throw CPException(
            short(11),
            CPUtf8ToPString("Script refusé : nom de script incorrect (" + CPPStringToUtf8(name) + ").", address));
    }
    CPFileStream cacheFile(*cacheFolder, name);
    CPFileSpec cacheSpec;
    cacheFile.GetFileSpec(&cacheSpec);
    const CPDate created = cacheFile.Exists() ? CPGetFileCreationDate(cacheSpec) : 0;
    const CPDate now = CPGetDate();
    const bool fresh = created != 0 && created <= now && static_cast<long>(now - created) < lifetime;
    if (!fresh) {
        CPSimpleScriptRef download(address);
        std::vector<unsigned char> script = ReadAll(*download.GetStream());
        // A failed download runs as an empty script, and is not kept in
        // place of the copy there was.
        if (script.empty())
            return;
        cacheFile.Create('ttxt', 'TEXT', true, false);
        cacheFile.Open(kCPWriteAccess);
        unsigned int count = static_cast<unsigned int>(script.size());
        cacheFile.WriteData(script.data(), &count);
        cacheFile.Close();
    }
    CPSimpleScriptRef ref(*cacheFolder, name);
    runner.ExecuteScript(&ref);
}

// Runs the script with the codes and its own variables; false with the
// failure's text in `error` when it throws.
bool Run(CPCommandHandler* handler, CPFileContainer* scripts, const unsigned char* name, CPFileSpec* cacheFolder,
         long lifetime, const unsigned char* localCode, const unsigned char* isin, const char* start,
         unsigned char* error, CPStream* log, CPSimpleScriptRunner& runner)
{
    (void)handler;
    if (!scripts || !name || name[0] == 0) {
        SetError(error, std::string("Aucun script de cours n'est indiqué."));
        return false;
    }
    runner.SetLogStream(log);
    if (start) {
        unsigned char value[256];
        SetVariable(runner, "START", CPUtf8ToPString(start, value));
    }
    SetCodeVariables(runner, localCode, isin);
    try {
        RunScript(runner, *scripts, name, cacheFolder, lifetime);
    } catch (CPException& exception) {
        SetError(error, exception.GetErrorStr());
        return false;
    } catch (short code) {
        SetError(error, "Erreur " + std::to_string(code) + " pendant le script des cours.");
        return false;
    }
    return true;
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
    CPSimpleScriptRunner runner(handler, scripts);
    if (!Run(handler, scripts, scriptName, cacheFolder, lifetime, localCode, isin, first ? "FIRST" : "ALL", error, log,
             runner))
        return false;
    unsigned char answer[256];
    if (GetVariable(runner, "RATE", answer) && CPReadStockRate(answer, rate))
        return true;
    ScriptError(runner, error);
    return false;
}

bool CPStockExchangeScriptService::GetInfos(CPCommandHandler* handler, CPFileContainer* scripts,
                                            const unsigned char* scriptName, CPFileSpec* cacheFolder, long lifetime,
                                            const unsigned char* localCode, const unsigned char* isin,
                                            unsigned char* error, CPWebView* view, CPStream* log)
{
    CPSimpleScriptRunner runner(handler, scripts);
    if (!Run(handler, scripts, scriptName, cacheFolder, lifetime, localCode, isin, nullptr, error, log, runner))
        return false;
    unsigned char url[256];
    // The page is one of the service's, over https.
    if (view && GetVariable(runner, "URL", url) && CPPStringToUtf8(url).rfind("https://", 0) == 0) {
        view->SetURL(url);
        return true;
    }
    ScriptError(runner, error);
    return false;
}

void CPInstallStockExchangeScriptServiceIfNone()
{
    static CPStockExchangeScriptService service;
    if (!CPGetStockExchangeService())
        CPSetStockExchangeService(&service);
}
