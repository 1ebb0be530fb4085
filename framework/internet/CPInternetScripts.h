#pragma once
// Currency rates and bank statement lines from a web service, reached
// through a downloaded script of the line script language, as the quotes of
// CPStockExchange.h are. A rates script gets the reference currency in
// DEVISE_REF and hands back one CALLBACK row per currency; a statement
// script gets its parameters as variables and hands back one row per line.
//
// The work is done by a service that the layer which runs scripts installs
// at start-up; tests install a double. Without a service every request
// fails with a message saying so.

struct CPComptaReleveItem;
struct CPReleveInternetParam;
class CPCommandHandler;
class CPFileContainer;
class CPFileSpec;
class CPStream;
class CPWebView;

// One rate: the caller's data, the three-letter code, the currency's name,
// the date of the rate (0 when the script gave none) and the rate. The
// result is not used.
using CPDevisesCallBack = bool (*)(long data, unsigned char* code, unsigned char* name, unsigned int date,
                                   double rate);
// One statement line; true stops the script.
using CPReleveCallBack = bool (*)(long data, CPComptaReleveItem& line);

class CPInternetScriptService {
public:
    virtual ~CPInternetScriptService() = default;
    // See CPUpdateDevises and CPGetReleveInternet.
    virtual bool UpdateDevises(CPCommandHandler* handler, CPFileContainer* scripts, const unsigned char* scriptName,
                               CPFileSpec* cacheFolder, long lifetime, const unsigned char* reference,
                               CPDevisesCallBack callBack, long data, unsigned char* error, CPWebView* view,
                               CPStream* log) = 0;
    virtual bool GetReleveInternet(CPCommandHandler* handler, CPFileContainer* scripts,
                                   const unsigned char* scriptName, CPFileSpec* cacheFolder, long lifetime,
                                   short count, const CPReleveInternetParam* params, CPReleveCallBack callBack,
                                   long data, unsigned char* error, CPStream* log, const bool* secret) = 0;
};

// Installs `service` (not owned; null removes it) and returns the previous one.
CPInternetScriptService* CPSetInternetScriptService(CPInternetScriptService* service);
CPInternetScriptService* CPGetInternetScriptService();

// The rates of the script `scriptName` of `scripts`, against the currency
// `reference`, each handed to `callBack` with `data`. With a cache folder
// the script's copy there is run while younger than `lifetime` seconds and
// fetched again after. True when the script ran to its end; false with the
// reason in `error` (256 bytes, or null). The script's own error row goes
// to `error` too, or to the error dialog without one. `view` shows the
// pages the script asks to show; `log`, when given, receives the trace.
bool CPUpdateDevises(CPCommandHandler* handler, CPFileContainer* scripts, const unsigned char* scriptName,
                     CPFileSpec* cacheFolder, long lifetime, const unsigned char* reference,
                     CPDevisesCallBack callBack, long data, unsigned char* error, CPWebView* view, CPStream* log);

// The statement lines of a bank's script, run with `count` parameters as
// its variables. `secret`, when given, holds one flag per parameter: the
// trace never writes a flagged parameter's value.
bool CPGetReleveInternet(CPCommandHandler* handler, CPFileContainer* scripts, const unsigned char* scriptName,
                         CPFileSpec* cacheFolder, long lifetime, short count, const CPReleveInternetParam* params,
                         CPReleveCallBack callBack, long data, unsigned char* error, CPStream* log,
                         const bool* secret = nullptr);
