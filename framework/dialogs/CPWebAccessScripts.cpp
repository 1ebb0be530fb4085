#include "framework/dialogs/CPWebAccessScripts.h"

#include "framework/accounting/CPComptaRecords.h"
#include "framework/core/CPBridge.h"
#include "framework/core/CPDate.h"
#include "framework/core/CPDialogs.h"
#include "framework/core/CPException.h"
#include "framework/core/CPStringUtils.h"
#include "framework/internet/CPReleveInternetParam.h"
#include "framework/languages/CPScriptParsing.h"
#include "framework/persistence/CPFilePack.h"
#include "framework/persistence/CPFileStream.h"
#include "framework/persistence/CPFileUtils.h"

#include <string>
#include <vector>

namespace {

[[noreturn]] void WebRefuse(const std::string& reason)
{
    unsigned char message[256];
    throw CPException(short(11), CPUtf8ToPString(reason, message));
}

std::vector<unsigned char> WebReadAll(CPStream* stream)
{
    if (!stream)
        return {};
    stream->SetMarker(0, kCPFromStart);
    std::vector<unsigned char> bytes(stream->GetLength());
    unsigned int count = static_cast<unsigned int>(bytes.size());
    if (count > 0)
        stream->ReadData(bytes.data(), &count);
    bytes.resize(count);
    return bytes;
}

// The script at `address`, empty when none came (a failed request, a
// redirect that is refused).
std::vector<unsigned char> WebFetch(const unsigned char* address)
{
    try {
        CPSimpleScriptRef download(address);
        return WebReadAll(download.GetStream());
    } catch (...) {
        return {};
    }
}

// Replaces the cached copy by `script`; false, the old copy whole, when it
// cannot be written.
bool WebWriteCopy(const CPFileSpec& folder, const unsigned char* name, const std::vector<unsigned char>& script)
{
    try {
        CPFileStream copy(folder, name);
        copy.Create('ttxt', 'TEXT', true, false);
        copy.Open(kCPWriteAccess);
        unsigned int count = static_cast<unsigned int>(script.size());
        copy.WriteData(script.data(), &count);
        copy.Close();
        return true;
    } catch (...) {
        return false;
    }
}

void WebNotHad(const unsigned char* name)
{
    WebRefuse("Le script « " + CPPStringToUtf8(name) + " » n'a pas pu être obtenu.");
}

void WebSetError(unsigned char* error, const unsigned char* text)
{
    if (error)
        CPStrCopy(text, error);
}

// Keeps the characters `keep` accepts, then strips the spaces around.
template <class Keep>
unsigned char* WebCleaned(const unsigned char* value, unsigned char* out, Keep keep)
{
    out[0] = 0;
    for (short i = 1; i <= value[0]; ++i) {
        if (keep(value[i]))
            out[++out[0]] = value[i];
    }
    return CPStrRemoveSpaces(out);
}

bool WebIsLetterOrDigit(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}

bool WebKeptInText(unsigned char c)
{
    return WebIsLetterOrDigit(c) || c == ' ' || c == '/' || c == ',' || c == '.';
}

bool WebKeptInNumber(unsigned char c)
{
    return (c >= '0' && c <= '9') || c == '-' || c == '.' || c == ',';
}

bool WebKeptInDate(unsigned char c)
{
    return (c >= '0' && c <= '9') || c == '/';
}

bool WebNamed(const unsigned char* name, const char* keyword)
{
    unsigned char word[256];
    return CPStrEqual(name, CPSetPascalBytes(word, keyword), false, true);
}

// A script's error row: into the caller's text, or shown when it has none.
void WebReportScriptError(unsigned char* error, const unsigned char* code, const unsigned char* message)
{
    if (error)
        CPStrCopy(message, error);
    else
        CPErrorDialog(static_cast<short>(CPStringToLong(code)), message);
}

// An amount of a statement line, its number copy read whole; a page's
// amount that does not read stops the script, for a line would otherwise
// be delivered with an amount of 0.
void WebAmount(const unsigned char* name, const unsigned char* number, double* amount)
{
    if (number[0] != 0 && CPFileStrToNum(number, amount, CPFileDecimalSign::either, ".,"))
        return;
    unsigned char text[256];
    std::string reason = CPPascalBytes(CPStrGet(258, 11, text));
    reason += " (" + CPPascalBytes(name) + " : \xC7" + CPPascalBytes(number) + "\xC8)";
    throw CPException(1, CPSetPascalBytes(text, reason));
}

void WebSetInput(CPWebAccess& runner, const char* name, const unsigned char* value)
{
    unsigned char variable[256];
    runner.SetVar(0, CPSetPascalBytes(variable, name), value, 0);
}

}  // namespace

void CPRunWebScript(CPSimpleScriptRunner& runner, const CPFileContainer& scripts, const unsigned char* name,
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
        WebRefuse("Script refusé : il ne vient pas d'une adresse https autorisée (" + CPPStringToUtf8(address) +
               ").");
    }
    if (!cacheFolder) {
        CPSimpleScriptRef ref(address);
        CPStream* stream = ref.GetStream();
        if (!stream || stream->GetLength() == 0)
            WebNotHad(name);
        runner.ExecuteScript(&ref);
        return;
    }

    // The cached copy carries the script's name: one that could leave the
    // cache folder is never written nor read there.
    if (!CPIsSafeScriptName(name))
        WebRefuse("Script refusé : nom de script incorrect (" + CPPStringToUtf8(name) + ").");
    CPFileStream cacheFile(*cacheFolder, name);
    CPFileSpec cacheSpec;
    cacheFile.GetFileSpec(&cacheSpec);
    const bool exists = cacheFile.Exists();
    const CPDate created = exists ? CPGetFileCreationDate(cacheSpec) : 0;
    const CPDate now = CPGetDate();
    const bool fresh = created != 0 && created <= now && static_cast<long>(now - created) < lifetime;
    if (!fresh) {
        // A copy is replaced only by a script that came; without one the
        // older copy runs, and with no copy at all there is nothing to run.
        const std::vector<unsigned char> script = WebFetch(address);
        const bool written = !script.empty() && WebWriteCopy(*cacheFolder, name, script);
        if (!written && !exists)
            WebNotHad(name);
    }
    CPSimpleScriptRef ref(*cacheFolder, name);
    runner.ExecuteScript(&ref);
}

bool CPRunWebAccessScript(CPWebAccess& runner, CPFileContainer* scripts, const unsigned char* name,
                          CPFileSpec* cacheFolder, long lifetime, unsigned char* error, CPWebView* view,
                          CPStream* log, const std::function<void(CPWebAccess&)>& inputs)
{
    if (!scripts || !name || name[0] == 0) {
        if (error)
            CPUtf8ToPString("Aucun script n'est indiqué.", error);
        return false;
    }
    runner.SetLogStream(log);
    if (view)
        runner.SetWebView(view);
    runner.SetStandardVar();
    if (inputs)
        inputs(runner);
    try {
        CPRunWebScript(runner, *scripts, name, cacheFolder, lifetime);
    } catch (CPException& exception) {
        WebSetError(error, exception.GetErrorStr());
        return false;
    } catch (short code) {
        if (error)
            CPUtf8ToPString("Erreur " + std::to_string(code) + " pendant le script.", error);
        return false;
    } catch (...) {
        return false;
    }
    return true;
}

// ---------------------------------------------------------------- runners

CPDevisesAccess::CPDevisesAccess(CPCommandHandler* handler, const CPFileContainer* container,
                                 CPDevisesCallBack callBack, long data, unsigned char* error)
    : CPWebAccess(handler, container), mCallBack(callBack), mData(data), mError(error)
{
}

bool CPDevisesAccess::CallBack(CPSimpleScriptCallBackParams& params)
{
    unsigned char action[256] = {0}, code[256] = {0}, name[256] = {0}, rate[256] = {0}, date[256] = {0},
                  errorCode[256] = {0}, message[256] = {0};
    const std::pair<const char*, unsigned char*> kFields[] = {
        {"ACTION", action}, {"CODE", code},          {"DEVISE", name},      {"COURS", rate},
        {"DATE", date},     {"ERREUR", errorCode},   {"MESSAGE", message},
    };
    for (unsigned int i = 1; i <= params.GetNumItems(); ++i) {
        auto* param = static_cast<CPSimpleScriptCallBackParam*>(params.ItemAddress(i));
        unsigned char clean[256];
        WebCleaned(param->fValue, clean, WebKeptInText);
        CPStrCopy(clean, param->fValue);
        for (const auto& [field, value] : kFields) {
            if (WebNamed(param->fName, field))
                CPStrCopy(clean, value);
        }
    }
    if (CPIsKeyword(action, "ERREUR")) {
        WebReportScriptError(mError, errorCode, message);
        return true;
    }
    if (!CPIsKeyword(action, "DEVISE"))
        return true;
    CPDate when = 0;
    double value = 0;
    if (code[0] == 3 && rate[0] > 0 && CPStrToDate(date, &when, false) &&
        CPFileStrToNum(rate, &value, CPFileDecimalSign::either) && mCallBack)
        mCallBack(mData, code, name, when, value);
    return false;
}

CPAccountAccess::CPAccountAccess(CPCommandHandler* handler, const CPFileContainer* container,
                                 CPReleveCallBack callBack, long data, unsigned char* error)
    : CPWebAccess(handler, container), mCallBack(callBack), mData(data), mError(error)
{
}

bool CPAccountAccess::CallBack(CPSimpleScriptCallBackParams& params)
{
    CPComptaReleveItem line;
    unsigned char action[256] = {0}, errorCode[256] = {0}, message[256] = {0};
    for (unsigned int i = 1; i <= params.GetNumItems(); ++i) {
        const auto* param = static_cast<const CPSimpleScriptCallBackParam*>(params.ItemAddress(i));
        unsigned char text[256], number[256], day[256];
        WebCleaned(param->fValue, text, WebKeptInText);
        WebCleaned(param->fValue, number, WebKeptInNumber);
        WebCleaned(param->fValue, day, WebKeptInDate);
        const unsigned char* name = param->fName;
        if (WebNamed(name, "ACTION")) {
            CPStrCopy(text, action);
        } else if (WebNamed(name, "DATE")) {
            CPDate date = line.date;
            if (CPStrToDate(day, &date, false)) {
                // A day and month read in this year that are still to come
                // belong to last year's statement.
                const CPDate now = CPGetDate();
                if (CPCompareDates(date, now, false) > 0)
                    date = CPSetYear(date, static_cast<unsigned short>(CPGetYear(date) - 1));
                line.date = date;
            }
        } else if (WebNamed(name, "LIBELLE")) {
            CPStrCopy(text, line.libelle);
        } else if (WebNamed(name, "DEVISE")) {
            CPStrCopy(text, line.devise, 3);
        } else if (WebNamed(name, "MONTANT")) {
            // A bank page's amount: its own decimal sign, whatever the
            // machine's locale; the other sign groups thousands.
            WebAmount(param->fName, number, &line.montant);
        } else if (WebNamed(name, "EURO")) {
            WebAmount(param->fName, number, &line.montantEuro);
        } else if (WebNamed(name, "NOPIECE")) {
            CPStrCopy(text, line.noPiece, 14);
        } else if (WebNamed(name, "ERREUR")) {
            CPStrCopy(param->fValue, errorCode);
        } else if (WebNamed(name, "MESSAGE")) {
            CPStrCopy(param->fValue, message);
        }
    }
    if (CPIsKeyword(action, "SOLD"))
        line.type = CPComptaReleveItem::kSolde;
    else if (CPIsKeyword(action, "OPER"))
        line.type = CPComptaReleveItem::kOperation;
    else if (CPIsKeyword(action, "ECCB"))
        line.type = CPComptaReleveItem::kCarte;
    if (CPIsKeyword(action, "ERREUR")) {
        WebReportScriptError(mError, errorCode, message);
        return true;
    }
    if (line.type != CPComptaReleveItem::kSolde && line.libelle[0] == 0)
        return true;
    return mCallBack ? mCallBack(mData, line) : false;
}

CPStockExchangeAccess::CPStockExchangeAccess(CPCommandHandler* handler, const CPFileContainer* container)
    : CPWebAccess(handler, container)
{
}

// ---------------------------------------------------------------- service

bool CPInternetScriptRunnerService::UpdateDevises(CPCommandHandler*, CPFileContainer* scripts,
                                                  const unsigned char* scriptName, CPFileSpec* cacheFolder,
                                                  long lifetime, const unsigned char* reference,
                                                  CPDevisesCallBack callBack, long data, unsigned char* error,
                                                  CPWebView* view, CPStream* log)
{
    CPDevisesAccess runner(nullptr, scripts, callBack, data, error);
    return CPRunWebAccessScript(runner, scripts, scriptName, cacheFolder, lifetime, error, view, log,
                                [&](CPWebAccess& access) { WebSetInput(access, "DEVISE_REF", reference); });
}

bool CPInternetScriptRunnerService::GetReleveInternet(CPCommandHandler*, CPFileContainer* scripts,
                                                      const unsigned char* scriptName, CPFileSpec* cacheFolder,
                                                      long lifetime, short count,
                                                      const CPReleveInternetParam* params,
                                                      CPReleveCallBack callBack, long data, unsigned char* error,
                                                      CPStream* log, const bool* secret)
{
    CPAccountAccess runner(nullptr, scripts, callBack, data, error);
    return CPRunWebAccessScript(runner, scripts, scriptName, cacheFolder, lifetime, error, nullptr, log,
                                [&](CPWebAccess& access) {
                                    for (short i = 0; i < count && params; ++i) {
                                        if (secret && secret[i])
                                            access.AddSecretValue(params[i].value);
                                        access.SetVar(0, params[i].name, params[i].value, 0);
                                    }
                                });
}

void CPInstallInternetScriptServiceIfNone()
{
    static CPInternetScriptRunnerService service;
    if (!CPGetInternetScriptService())
        CPSetInternetScriptService(&service);
}
