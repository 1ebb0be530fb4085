#pragma once
// The runners of the rate, statement and quote scripts, and the one way
// each of them gets its script.
//
// A script is code: it comes from a folder or a pack of the program, or
// from an https address under a source the user trusts (see
// CPSetTrustedScriptSources); any other address is refused before anything
// is fetched or read from the cache. With a cache folder, the copy of the
// script kept there under its own name is run while it is younger than the
// given age; an older or missing copy is fetched first and replaced, through
// a temporary file, only by a script that came. When none came the older
// copy runs; with no copy the run fails, saying the script could not be had.

#include "framework/dialogs/CPWebAccess.h"
#include "framework/internet/CPInternetScripts.h"

#include <functional>

// Rows "DEVISE" of a rates script go to the rate function; a row "ERREUR"
// gives its message to the error text, or shows the error dialog when the
// caller gave none, and stops the script.
class CPDevisesAccess : public CPWebAccess {
public:
    CPDevisesAccess(CPCommandHandler* handler, const CPFileContainer* container, CPDevisesCallBack callBack,
                    long data, unsigned char* error);
    bool CallBack(CPSimpleScriptCallBackParams& params) override;

private:
    CPDevisesCallBack mCallBack;
    long mData;
    unsigned char* mError;
};

// One statement line per CALLBACK row.
class CPAccountAccess : public CPWebAccess {
public:
    CPAccountAccess(CPCommandHandler* handler, const CPFileContainer* container, CPReleveCallBack callBack,
                    long data, unsigned char* error);
    bool CallBack(CPSimpleScriptCallBackParams& params) override;

private:
    CPReleveCallBack mCallBack;
    long mData;
    unsigned char* mError;
};

class CPStockExchangeAccess : public CPWebAccess {
public:
    CPStockExchangeAccess(CPCommandHandler* handler, const CPFileContainer* container);
};

// Runs the script `name` of `scripts` as described above. Throws CPException
// with the reason when the script is refused or could not be had, and what
// the script's run throws.
void CPRunWebScript(CPSimpleScriptRunner& runner, const CPFileContainer& scripts, const unsigned char* name,
                    CPFileSpec* cacheFolder, long lifetime);

// Prepares the runner (trace, view, today's variables, the caller's inputs
// through `inputs`), runs the script and gives whether it ran to its end;
// false with the failure's text in `error` (when given) otherwise.
bool CPRunWebAccessScript(CPWebAccess& runner, CPFileContainer* scripts, const unsigned char* name,
                          CPFileSpec* cacheFolder, long lifetime, unsigned char* error, CPWebView* view,
                          CPStream* log, const std::function<void(CPWebAccess&)>& inputs);

// The service of the application for rates and statements, installed on
// first use when no other one (a test double) is.
class CPInternetScriptRunnerService : public CPInternetScriptService {
public:
    bool UpdateDevises(CPCommandHandler* handler, CPFileContainer* scripts, const unsigned char* scriptName,
                       CPFileSpec* cacheFolder, long lifetime, const unsigned char* reference,
                       CPDevisesCallBack callBack, long data, unsigned char* error, CPWebView* view,
                       CPStream* log) override;
    bool GetReleveInternet(CPCommandHandler* handler, CPFileContainer* scripts, const unsigned char* scriptName,
                           CPFileSpec* cacheFolder, long lifetime, short count, const CPReleveInternetParam* params,
                           CPReleveCallBack callBack, long data, unsigned char* error, CPStream* log,
                           const bool* secret) override;
};
void CPInstallInternetScriptServiceIfNone();
