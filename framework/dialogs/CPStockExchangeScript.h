#pragma once
// The stock-exchange service over the web-access scripts: the script of the
// service is run with the security's codes in its variables, and its RATE
// (or ERROR) read back; an information page reaches the web view through
// the script's BROWSER command.
//
// A script from the network is code: it is fetched over https only and runs
// only when its address lies under a source the user trusts
// (CPSetTrustedScriptSources), which is checked before the cache is looked
// at, so a copy kept from an earlier day stops running once its source is no
// longer trusted. The cached copy keeps the script's own name inside the
// cache folder, and a name that could leave that folder is refused.

#include "framework/internet/CPStockExchange.h"

class CPStockExchangeScriptService : public CPStockExchangeService {
public:
    bool GetRate(CPCommandHandler* handler, CPFileContainer* scripts, const unsigned char* scriptName,
                 CPFileSpec* cacheFolder, long lifetime, bool first, const unsigned char* localCode,
                 const unsigned char* isin, double* rate, unsigned char* error, CPStream* log) override;
    bool GetInfos(CPCommandHandler* handler, CPFileContainer* scripts, const unsigned char* scriptName,
                  CPFileSpec* cacheFolder, long lifetime, const unsigned char* localCode, const unsigned char* isin,
                  unsigned char* error, CPWebView* view, CPStream* log) override;
};

// The service of the application, installed on first use when no other one
// (a test double) is: what the account's quote requests call.
void CPInstallStockExchangeScriptServiceIfNone();
